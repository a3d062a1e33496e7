// What `mokado` answers to good and bad command lines, through the same entry point as main().
#include "runner/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome run(std::vector<std::string> args) {
    args.insert(args.end(), {"--assets", MOKADO_TEST_ASSETS});
    std::ostringstream out, err;
    const int code = runner::runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(CommandLine, RejectsBadOptionsWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--frames"}, "--frames needs"},
        {{"--frames", "-3"}, "--frames needs"},
        {{"--frames", "12x"}, "--frames needs"},
        {{"--seconds", "nan"}, "--seconds needs"},
        {{"--seed", "99999999999"}, "--seed needs"},
        {{"--frames", "1", "--seconds", "1"}, "not both"},
        {{"--headless", "--scene", "no_such_scene"}, "no scene named \"no_such_scene\""},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.args);
        EXPECT_EQ(o.code, 2) << c.args.front();
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_TRUE(o.out.empty());
    }
}

TEST(CommandLine, HelpListsTheOptions) {
    const Outcome o = run({"--help"});
    EXPECT_EQ(o.code, 0);
    for (const char* option :
         {"--headless", "--scene", "--frames", "--seconds", "--seed", "--dump", "--help"})
        EXPECT_NE(o.out.find(option), std::string::npos) << option;
}

TEST(CommandLine, DumpPrintsOneJsonLinePerObject) {
    const Outcome o = run({"--headless", "--scene", "sandbox", "--frames", "1", "--dump"});
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_NE(o.out.find("{\"path\":\"Floor\",\"active\":true,\"x\":0.0,\"y\":-0.5,\"rot\":0.0}\n"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("{\"path\":\"Ragdoll/body\",\"active\":true,"), std::string::npos);
    EXPECT_NE(o.out.find("{\"path\":\"Ragdoll/body/lLegTop/lKneeBone/lFoot\","), std::string::npos);
}

TEST(CommandLine, BrokenSceneFileIsReportedNotRun) {
    const std::filesystem::path bad = std::filesystem::temp_directory_path() / "mokado_broken_scene.json";
    std::ofstream(bad)
        << R"({"objects": [{"name": "Crate", "components": [{"type": "Rigidbody2D", "mass": "heavy"}]}]})";
    const Outcome o = run({"--headless", "--scene", bad.string(), "--frames", "5", "--dump"});
    std::filesystem::remove(bad);
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("mokado_broken_scene.json"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("/objects/0/components/0/mass"), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty()) << "nothing half-built is dumped";
}

} // namespace
