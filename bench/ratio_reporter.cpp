/*
 * Wraps one of the library's own reporters, chosen once in the constructor, and passes every batch
 * of runs on to it unchanged. On the way through, ReportRuns() stores one time per benchmark name,
 * and printRatios() later divides those stored times. It must therefore be called after the
 * benchmarks have run, since a pair missing either time prints nothing.
 */
#include "ratio_reporter.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace bench {

namespace {

/// The value of --benchmark_format=VALUE, the last one given; "console" when there is none.
std::string formatFlag(int argc, char** argv) {
    constexpr std::string_view Flag = "--benchmark_format=";
    std::string format = "console";
    // The environment replaces the default and a flag replaces both: BENCHMARK_FORMAT=csv with
    // --benchmark_format=json gives "json".
    if (const char* fromEnvironment = std::getenv("BENCHMARK_FORMAT")) format = fromEnvironment;
    for (int i = 1; i < argc; ++i)
        if (std::string_view arg = argv[i]; arg.starts_with(Flag))
            format = std::string(arg.substr(Flag.size()));
    return format;
}

} // namespace

RatioReporter::RatioReporter(std::vector<Pair> pairs, int argc, char** argv) : pairs_(std::move(pairs)) {
    const std::string format = formatFlag(argc, argv);
    // Must agree with the branches below, where an unknown value such as "xml" also ends at the
    // console; otherwise notes() would mix ratio lines into JSON or CSV output.
    console_ = format != "json" && format != "csv";
    if (format == "json")
        shown_ = std::make_unique<benchmark::JSONReporter>();
    else if (format == "csv") {
        // Still the library's own choice for this flag, deprecated or not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        shown_ = std::make_unique<benchmark::CSVReporter>();
#pragma GCC diagnostic pop
    } else
        shown_ = std::make_unique<benchmark::ConsoleReporter>(isatty(STDOUT_FILENO)
                                                                  ? benchmark::ConsoleReporter::OO_Defaults
                                                                  : benchmark::ConsoleReporter::OO_Tabular);
}

bool RatioReporter::ReportContext(const Context& context) {
    // The library hands its streams to the reporter it was given: this one.
    shown_->SetOutputStream(&GetOutputStream());
    shown_->SetErrorStream(&GetErrorStream());
    return shown_->ReportContext(context);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const std::string name = run.run_name.str();
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // Other aggregates, such as the mean or standard deviation, must not overwrite a time.
        if (run.run_type == Run::RT_Aggregate && !median) continue;
        // A median, once there, stands for the repetitions; otherwise the latest run does.
        if (!median && fromMedian_[name]) continue;
        times_[name] = run.GetAdjustedRealTime();
        // Repetitions of 10, 11 and 14 leave 14 here until their median, 11, replaces it and
        // stays.
        fromMedian_[name] = median;
    }
    shown_->ReportRuns(runs);
}

void RatioReporter::Finalize() {
    shown_->Finalize();
    GetOutputStream().flush();
}

double RatioReporter::timeOf(const std::string& name) const {
    const auto it = times_.find(name);
    return it == times_.end() ? 0.0 : it->second;
}

void RatioReporter::printRatios() const {
    std::fflush(stdout);
    for (const Pair& p : pairs_) {
        const double a = timeOf(p.numerator), b = timeOf(p.denominator);
        // timeOf() gives 0 for an unknown name, so this test also prevents a division by zero.
        // Both times need the same unit, as only the bare numbers are divided.
        if (a > 0.0 && b > 0.0) std::fprintf(notes(), "%s: %.2fx\n", p.label.c_str(), a / b);
    }
}

} // namespace bench
