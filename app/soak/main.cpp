// mokado_soak: N autoplayed runs in one process, failing on a runaway body, a stuck run, an engine
// error or a heap that grows from run to run (sanitizers, in the asan build, fail it on their own).
#include "soak.h"

#include "runner/game_setup.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns the command line into a list of scenes, a run count and a first seed, then plays the
// scenes in rotation within one process. Each run's result and the heap left after it decide
// whether the loop goes on, and the first failure ends it. The exit status is 0 for a pass, 1 for
// a failed run and 2 for a bad command line.
int usage(const std::string& error) {
    std::cerr << "mokado_soak: " << error << "\n"
              << "usage: mokado_soak [--runs N] [--scenes a,b,...] [--seed S] [--assets DIR]\n";
    return 2;
}

// Takes digits only, so signs and spaces are refused. At most 18 digits keeps the value below
// 2^64, so stoull cannot throw. On failure `out` is left as it was.
bool parseNumber(const std::string& text, unsigned long long& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18)
        return false;
    out = std::stoull(text);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    unsigned long long runs = 10;
    std::optional<unsigned long long> seed;
    std::vector<std::string> names;
    std::string assetsOption;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Each option takes a value, so a lone last argument is reported here before its name is
        // checked.
        if (i + 1 >= argc) return usage("missing value after " + a);
        const std::string v = argv[++i];
        unsigned long long n = 0;
        if (a == "--runs") {
            if (!parseNumber(v, n) || n == 0) return usage("--runs needs a positive number");
            runs = n;
        } else if (a == "--seed") {
            if (!parseNumber(v, n)) return usage("--seed needs a number");
            seed = n;
        } else if (a == "--scenes") {
            std::stringstream list(v);
            for (std::string name; std::getline(list, name, ',');)
                if (!name.empty()) names.push_back(name);
        } else if (a == "--assets") {
            assetsOption = v;
        } else {
            return usage("unknown option " + a);
        }
    }
    // Also reached when --scenes held nothing but commas.
    if (names.empty())
        for (const auto& [name, scenario] : soak::scenarios())
            names.push_back(name);
    for (const std::string& name : names)
        if (!soak::scenarios().count(name)) return usage("no soak scenario named \"" + name + "\"");
    // Only the low 32 bits of a given seed count: 4294967296 runs as 0.
    const std::uint32_t base = seed ? static_cast<std::uint32_t>(*seed) : std::random_device{}();
    const std::filesystem::path assets = runner::findAssets(assetsOption);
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
        // Run i adds i to the first seed, wrapping at 32 bits, so one run started with the printed
        // seed gets the same seed again.
        const std::uint32_t runSeed = base + static_cast<std::uint32_t>(i);
        const soak::RunResult r = soak::runOnce(soak::scenarios().at(name), assets, runSeed, std::cout);
        const std::size_t heap = soak::heapInUse();
        std::cout << "run " << i + 1 << "/" << runs << " " << name << " seed " << runSeed << ": " << r.frames
                  << " frames, heap " << heap / 1024 << " KB";
        // With three scenes the baseline is the heap after run 3, once each list entry has been
        // played.
        if (i + 1 == names.size() || (i + 1 < names.size() && i + 1 == runs)) baseline = heap;
        std::string failure = r.failure;
        // A run that already failed keeps its own message; logged errors fail only a run that
        // otherwise passed.
        if (r.ok && r.errors > 0) failure = std::to_string(r.errors) + " engine errors";
        // With two scenes and a 10 MB baseline, checking starts at run 3, which fails above 11 MB.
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
