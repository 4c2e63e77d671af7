#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
            continue;
        const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
        const auto [it, added] = seconds_.try_emplace(run.run_name.function_name, perIteration);
        if (!added) it->second = std::min(it->second, perIteration);
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::printRatio(const std::string& real, const std::string& floor,
                               double goal) const {
    const auto r = seconds_.find(real);
    const auto f = seconds_.find(floor);
    if (r == seconds_.end() || f == seconds_.end() || f->second <= 0) return;
    const double ratio = r->second / f->second;
    std::printf("ratio %s / %s = %.2f (goal <= %g)%s\n", real.c_str(), floor.c_str(), ratio, goal,
                ratio <= goal ? "" : "  MISSED");
}
