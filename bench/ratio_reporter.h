// A reporter that shows the runs as the command line's --benchmark_format asks (console, json, csv)
// and also keeps their times, to print the ratios of paired benchmarks of this run afterwards.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::BenchmarkReporter {
public:
    struct Pair {
        std::string label;
        std::string numerator, denominator; // benchmark names
    };
    /// `argv` before benchmark::Initialize takes the flags out of it: "--benchmark_format=json" (or
    /// csv) chooses the reporter runs are shown by, the console table otherwise.
    RatioReporter(std::vector<Pair> pairs, int argc, char** argv);

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    /// Real time per iteration of a benchmark of this run (its median when repeated), in its unit;
    /// 0 when it did not run.
    double timeOf(const std::string& name) const;
    /// One line per pair that ran: "label: 1.08x", to notes().
    void printRatios() const;
    /// Where lines beside the table go: standard output under the console table, standard error
    /// when standard output carries JSON or CSV for a tool to read.
    std::FILE* notes() const { return console_ ? stdout : stderr; }

private:
    std::vector<Pair> pairs_;
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
    bool console_ = true;
    std::map<std::string, double> times_;
    std::map<std::string, bool> fromMedian_;
};

} // namespace bench
