// mokado_soak: N autoplayed runs in one process, failing on a runaway body, a stuck run, an engine
// error or a heap that grows from run to run (sanitizers, in the asan build, fail it on their own).
#include "soak.h"

#include "runner/game_setup.h"
#include "runner/options.h"

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Holds what the command line sets. The game's own options sit nested in `run`, so that the
// `--seed` and `--assets` rows of the runner's table can be reused through `nestedOption` instead
// of being parsed a second time here.
struct SoakOptions {
    unsigned long long runs = 10;
    std::vector<std::string> scenes; // empty: every scenario
    bool help = false;
    runner::Options run; // --seed and --assets, read as mokado reads them
};

// Built once, on the first call, and shared by the parser, the synopsis and the help text, so a
// row added here shows up in all three.
const runner::OptionTable<SoakOptions>& soakOptions() {
    static const runner::OptionTable<SoakOptions> table = [] {
        runner::OptionTable<SoakOptions> t{
            {"--runs", "N", "how many runs, the scenarios in turn (default 10)", "a positive number",
             [](const std::string& v, SoakOptions& o) {
                 unsigned long long n = 0;
                 const char* end = v.data() + v.size();
                 // `from_chars` stops at the first character that is no digit, so "5x" is caught
                 // by `ptr != end`. Empty text, a minus sign and a number too large for the type
                 // are reported through `ec`.
                 auto [ptr, ec] = std::from_chars(v.data(), end, n);
                 if (ec != std::errc{} || ptr != end || n == 0) return false;
                 o.runs = n;
                 return true;
             }},
            {"--scenes", "a,b,...", "the scenarios to run, by name (default: every one)",
             "scenario names separated by commas",
             [](const std::string& v, SoakOptions& o) {
                 std::stringstream list(v);
                 // Empty pieces are dropped: "fight,,boxing" gives two names, and "," gives none,
                 // which later means every scenario. Names are checked in `main`, not here.
                 for (std::string name; std::getline(list, name, ',');)
                     if (!name.empty()) o.scenes.push_back(name);
                 return true;
             }},
        };
        // A copy of the runner's row, so its help can be reworded for many runs without touching
        // the runner's table. The lookup result is dereferenced unchecked: that table must keep a
        // `--seed` row, and likewise `--assets` below.
        runner::OptionRow<SoakOptions> seed =
            runner::nestedOption(*runner::findOption(runner::optionTable(), "--seed"), &SoakOptions::run);
        seed.help = "the first run's seed; each later run takes the next (default: a random one)";
        t.push_back(seed);
        t.push_back(
            runner::nestedOption(*runner::findOption(runner::optionTable(), "--assets"), &SoakOptions::run));
        t.push_back({"--help", "", "print this text", "",
                     [](const std::string&, SoakOptions& o) {
                         o.help = true;
                         return true;
                     },
                     "-h"});
        return t;
    }();
    return table;
}

std::string usageText() {
    return "usage: mokado_soak " + runner::optionSynopsis(soakOptions()) + "\n" +
           runner::describeOptions(soakOptions());
}

int usage(const std::string& error) {
    std::cerr << "mokado_soak: " << error << "\n" << usageText();
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    SoakOptions options;
    if (const std::string error = runner::parseOptionList(
            soakOptions(), std::vector<std::string>(argv + 1, argv + argc), 0, options);
        !error.empty())
        return usage(error);
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    const unsigned long long runs = options.runs;
    std::vector<std::string> names = options.scenes;
    // The map yields names in alphabetical order, so the default 10 runs play all seven scenarios
    // and then boxing, fight and platformer again.
    if (names.empty())
        for (const auto& [name, scenario] : soak::scenarios())
            names.push_back(name);
    // Checking every name before the first run means that a typo costs no playing time and that
    // `at(name)` in the loop finds its entry.
    for (const std::string& name : names)
        if (!soak::scenarios().count(name)) return usage("no soak scenario named \"" + name + "\"");
    const std::uint32_t base = options.run.seed ? *options.run.seed : std::random_device{}();
    const std::filesystem::path assets = runner::findAssets(options.run.assets);
    std::cout << "soak: " << runs << " runs of";
    for (const std::string& name : names)
        std::cout << ' ' << name;
    std::cout << ", first seed " << base << std::endl;

    // Caches fill during the first run of each scene; from then on the heap between runs must stay.
    constexpr std::size_t Tolerance = 1024 * 1024;
    std::size_t baseline = 0;
    bool failed = false;
    for (unsigned long long i = 0; i < runs; ++i) {
        const std::string& name = names[i % names.size()];
        // Unsigned arithmetic wraps: after seed 4294967295 comes 0.
        const std::uint32_t runSeed = base + static_cast<std::uint32_t>(i);
        const soak::RunResult r = soak::runOnce(soak::scenarios().at(name), assets, runSeed, std::cout);
        // Measured once `runOnce` has returned, when its local runtime is already destroyed, so
        // what counts is memory that outlives a run.
        const std::size_t heap = soak::heapInUse();
        std::cout << "run " << i + 1 << "/" << runs << " " << name << " seed " << runSeed << ": " << r.frames
                  << " frames, heap " << heap / 1024 << " KB";
        // With 3 names the baseline is taken after run 3 and compared from run 4 on. It then stays
        // fixed, so slow growth adds up until it passes the tolerance. With no more runs than
        // names, nothing is compared.
        if (i + 1 == names.size() || (i + 1 < names.size() && i + 1 == runs)) baseline = heap;
        std::string failure = r.failure;
        // A run that already failed keeps its own, more specific message.
        if (r.ok && r.errors > 0) failure = std::to_string(r.errors) + " engine errors";
        if (failure.empty() && i >= names.size() && heap > baseline + Tolerance)
            failure = "heap grew from " + std::to_string(baseline / 1024) + " KB to " +
                      std::to_string(heap / 1024) + " KB";
        if (!failure.empty()) {
            std::cout << ": FAILED: " << failure << " (again: mokado_soak --runs 1 --scenes " << name
                      << " --seed " << runSeed << ")\n";
            failed = true;
            break;
        }
        std::cout << '\n';
    }
    std::cout << (failed ? "soak: FAILED" : "soak: passed") << std::endl;
    return failed ? 1 : 0;
}
