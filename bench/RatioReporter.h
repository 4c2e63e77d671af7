#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The console report, plus each benchmark's fastest time per iteration, so that every
// real figure can be set against its floor once the run is over.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Prints "ratio REAL / FLOOR = R (goal <= G)"; nothing when either was not run.
    void printRatio(const std::string& real, const std::string& floor, double goal) const;

  private:
    std::map<std::string, double> seconds_;
};
