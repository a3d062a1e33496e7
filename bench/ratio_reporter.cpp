/*
 * Keeps one time per benchmark name as runs are reported, and divides the times of each pair when
 * the ratios are printed.
 */
#include "ratio_reporter.h"

#include <cstdio>

namespace bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const std::string name = run.run_name.str();
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // Mean, deviation and other aggregates would overwrite the time kept under the same name.
        if (run.run_type == Run::RT_Aggregate && !median) continue;
        // A median, once there, stands for the repetitions; otherwise the latest run does.
        if (!median && fromMedian_[name]) continue;
        times_[name] = run.GetAdjustedRealTime();
        fromMedian_[name] = median;
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::timeOf(const std::string& name) const {
    const auto it = times_.find(name);
    return it == times_.end() ? 0.0 : it->second;
}

void RatioReporter::printRatios() const {
    for (const Pair& p : pairs_) {
        const double a = timeOf(p.numerator), b = timeOf(p.denominator);
        // timeOf gives 0 for a benchmark with no recorded time; such a pair prints nothing, which
        // also keeps zero out of the division.
        if (a > 0.0 && b > 0.0) std::printf("%s: %.2fx\n", p.label.c_str(), a / b);
    }
}

} // namespace bench
