// A console reporter that also prints, after the runs, the ratios of paired benchmarks in this run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Pair {
        std::string label;
        std::string numerator, denominator; // benchmark names
    };
    explicit RatioReporter(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override;

    /// Real time per iteration of a benchmark of this run (its median when repeated), in its unit;
    /// 0 when it did not run.
    double timeOf(const std::string& name) const;
    /// One line per pair that ran: "label: 1.08x".
    void printRatios() const;

private:
    std::vector<Pair> pairs_;
    std::map<std::string, double> times_;
    std::map<std::string, bool> fromMedian_;
};

} // namespace bench
