// The autopilot's matches skip the knock-out's moment unless --replays asks for it, and either way the
// match plays and reports the same.
#include "command_line_run.h"

#include "common/file_bytes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What one run leaves behind for comparison, picked out of its output lines.
struct Seen {
    std::vector<nlohmann::json> reports;
    std::set<std::string> shownScreens; // the active UI objects named ...Panel, at the run's end
};

// Plays one match with a fixed seed and its own data folder, so two calls differ only in
// --replays.
Seen play(bool replays) {
    std::vector<std::string> args = {"--headless", "--autoplay",
                                     "--matches",  "1",
                                     "--report",   "--seed",
                                     "5",          "--dump",
                                     "--data-dir", test_files::freshTestFolder("ko_autoplay_").string()};
    if (replays) args.push_back("--replays");
    const cli_test::Outcome o = cli_test::run(args);
    EXPECT_EQ(o.code, 0) << o.err;
    Seen seen;
    std::istringstream in(o.out);
    for (std::string line; std::getline(in, line);) {
        // Every output line has to be JSON on its own, since parse() throws on anything else. The
        // keys tell the kinds apart: "match" marks a report, "ui" a dumped UI object.
        const nlohmann::json j = nlohmann::json::parse(line);
        if (j.contains("match")) seen.reports.push_back(j);
        if (j.contains("ui") && j["active"] == true) {
            const std::string path = j["ui"];
            const std::string name = path.substr(path.rfind('/') + 1);
            // Equal first and last slash positions mean at most one slash, so panels nested deeper
            // are left out. The size check drops an object named just "Panel".
            if (name.size() > 5 && name.ends_with("Panel") && path.find('/') == path.rfind('/'))
                seen.shownScreens.insert(name);
        }
    }
    return seen;
}

TEST(KnockOutUnderAutoplay, OffUnlessReplaysAreAskedForAndTheReportIsTheSameEitherWay) {
    const Seen plain = play(false);
    const Seen shown = play(true);
    ASSERT_EQ(plain.reports.size(), 1u);
    EXPECT_EQ(shown.reports, plain.reports);
    // The expected screen is derived from the report, so the test holds whoever wins with this
    // seed.
    const std::string result = plain.reports[0]["winner"] == "player" ? "WinMatchPanel" : "LooseMatchPanel";
    EXPECT_EQ(plain.shownScreens, std::set<std::string>{result})
        << "the result screen follows the blow at once";
    EXPECT_EQ(shown.shownScreens, std::set<std::string>{"KnockOutPanel"})
        << "a moment after the result, the knock-out still plays";
}

} // namespace
