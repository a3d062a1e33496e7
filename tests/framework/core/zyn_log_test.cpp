/*
 * Checks that a message reaches the runtime's log sink unchanged and at Info level while the log
 * is on, and is dropped while it is off. The switch is static, so the test leaves it off when it
 * ends.
 */
#include "framework/core/zyn_log.h"

#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ZYNLog, WritesExactlyWhatItIsGivenOnlyWhileSwitchedOn) {
    engine::Runtime rt;
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    rt.setLogSink(
        [&](engine::LogLevel level, std::string_view m) { lines.emplace_back(level, std::string(m)); });

    ZYNLog::disable();
    ZYNLog::log("hidden");
    EXPECT_TRUE(lines.empty());

    ZYNLog::enable();
    ZYNLog::log("  spaced: 50% {braces} \"quotes\"  ");
    ZYNLog::disable();
    ZYNLog::log("hidden again");

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, engine::LogLevel::Info);
    EXPECT_EQ(lines[0].second, "  spaced: 50% {braces} \"quotes\"  ");
}

} // namespace
