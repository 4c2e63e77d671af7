/*
 * Collects each benchmark's seconds per iteration while passing every run on to the console
 * report. After the run, printRatio sets pairs of figures against each other.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Errored or empty runs record nothing, so ratios involving them are skipped.
        if (run.error_occurred || run.iterations == 0) continue;
        const std::string& name = run.run_name.function_name;
        const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
        // Of the aggregates only the median is kept; plain repetitions keep their fastest.
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median") medians_[name] = perIteration;
            continue;
        }
        const auto [it, added] = fastest_.try_emplace(name, perIteration);
        if (!added) it->second = std::min(it->second, perIteration);
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::seconds(const std::string& name) const {
    if (const auto m = medians_.find(name); m != medians_.end()) return m->second;
    if (const auto f = fastest_.find(name); f != fastest_.end()) return f->second;
    return 0;
}

void RatioReporter::printRatio(const std::string& real, const std::string& floor,
                               double goal) const {
    const double r = seconds(real);
    const double f = seconds(floor);
    // 12 ms against 4 ms prints 3.00, with MISSED only when that exceeds the goal.
    if (r <= 0 || f <= 0) return;
    const double ratio = r / f;
    std::printf("ratio %s / %s = %.2f (goal <= %g)%s\n", real.c_str(), floor.c_str(), ratio, goal,
                ratio <= goal ? "" : "  MISSED");
}
