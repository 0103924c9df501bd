/*
 * Checks the two logging layers. UtilsLog drops its lines unless isDebug is set, otherwise adds a
 * prefix and passes them to PlatformLog, which hands them with their level to the installed sink.
 * The fixture's sink records these pairs for comparison. Both the flag and the sink are global and
 * must be restored after a test.
 */
#include "game/core/util/UtilsLog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/util/PlatformLog.h"

namespace game {
namespace {

class UtilsLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The view is copied into a string because the text behind it may be gone after the call.
        PlatformLog::SetSink([this](PlatformLogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    }
    void TearDown() override {
        UtilsLog::isDebug = false;
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        PlatformLog::SetSink(nullptr);
    }

    std::vector<std::pair<PlatformLogLevel, std::string>> lines;
};

TEST_F(UtilsLogTest, SilentUntilDebugIsOn) {
    EXPECT_FALSE(UtilsLog::isDebug);
    UtilsLog::Log("a");
    UtilsLog::LogWarning("b");
    UtilsLog::LogError("c");
    EXPECT_TRUE(lines.empty());
}

TEST_F(UtilsLogTest, DebugLinesArePrefixedAndKeepTheirLevel) {
    UtilsLog::isDebug = true;
    UtilsLog::Log("没有找到音效:Click");
    UtilsLog::LogWarning(" spaced");
    // An empty message still produces a line, made of the prefix alone.
    UtilsLog::LogError("");
    const std::vector<std::pair<PlatformLogLevel, std::string>> expected{
        {PlatformLogLevel::Normal, "[APP]:没有找到音效:Click"},
        {PlatformLogLevel::Warning, "[APP]: spaced"},
        {PlatformLogLevel::Error, "[APP]:"},
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(UtilsLogTest, PlatformLinesAreAlwaysWrittenWithoutPrefix) {
    // isDebug is still false here, which shows that the flag does not gate this layer.
    PlatformLog::Log("direct");
    PlatformLog::LogError("broken");
    const std::vector<std::pair<PlatformLogLevel, std::string>> expected{
        {PlatformLogLevel::Normal, "direct"},
        {PlatformLogLevel::Error, "broken"},
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(UtilsLogTest, SinkMayLogAndSwapTheSinkWhileWriting) {
    std::vector<std::string> second;
    // The running sink replaces itself and then logs again. PlatformLog must therefore keep the
    // running function alive during the call and not hold a non-recursive lock around it. The
    // inner line goes to the new sink, giving "echo first".
    PlatformLog::SetSink([&](PlatformLogLevel, std::string_view line) {
        PlatformLog::SetSink([&](PlatformLogLevel, std::string_view inner) { second.emplace_back(inner); });
        PlatformLog::Log(std::string("echo ") + std::string(line));
    });
    PlatformLog::Log("first");
    EXPECT_EQ(second, std::vector<std::string>{"echo first"});
}

}  // namespace
}  // namespace game
