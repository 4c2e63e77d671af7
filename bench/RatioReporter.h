#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The console report, plus each benchmark's time per iteration (the median of its
// repetitions, or its one run), so that every real figure can be set against its floor
// once the run is over.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Prints "ratio REAL / FLOOR = R (goal <= G)"; nothing when either was not run.
    void printRatio(const std::string& real, const std::string& floor, double goal) const;

  private:
    // Seconds per iteration; 0 when the benchmark was not run.
    double seconds(const std::string& name) const;

    std::map<std::string, double> medians_;
    std::map<std::string, double> fastest_;
};
