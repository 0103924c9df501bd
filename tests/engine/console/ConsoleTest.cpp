/*
 * Sends JSON command lines to the console and checks the parsed answers and their effect on time,
 * calendar and application state. Each line goes through Run, which takes the same Execute path as
 * the other console tests and returns the answer as ordered JSON. Commands change shared engine
 * state, so a test builds on its own earlier lines: it sets a scale or a clock, steps frames, then
 * asks for the result.
 */
#include "engine/console/Console.h"

#include <gtest/gtest.h>

#include "engine/console/BuiltinCommands.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "tests/support/EngineTest.h"

using nlohmann::ordered_json;

namespace {
class ConsoleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterBuiltinConsoleCommands();
        // Focus and quit state is static, so it is reset both before and after each test; the quit
        // test would otherwise leave its request standing.
        engine::Application::ResetForTests();
    }
    void TearDown() override {
        engine::Application::ResetForTests();
        EngineTest::TearDown();
    }
    // The parse throws on malformed JSON, so an answer that isn't JSON fails the calling test.
    ordered_json Run(const std::string& line) { return ordered_json::parse(engine::Console::Get().Execute(line)); }
};
}  // namespace

TEST_F(ConsoleTest, MalformedCommandsAnswerWithAnErrorNamingTheProblem) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    // The rows go from broken syntax, through a wrong shape and an unknown command, to missing,
    // out-of-range, conflicting and wrongly typed arguments.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[1,2]", "JSON object"},
        {"{\"cmd\":5}", "cmd"},
        {"{\"cmd\":\"fly\"}", "fly"},
        {"{\"cmd\":\"step\"}", "frames"},
        {"{\"cmd\":\"step\",\"frames\":-1}", "frames"},
        {"{\"cmd\":\"step\",\"frames\":2,\"seconds\":1}", "either"},
        {"{\"cmd\":\"clock\",\"set\":\"soon\"}", "soon"},
        {"{\"cmd\":\"focus\"}", "lost"},
        {"{\"cmd\":\"focus\",\"lost\":\"yes\"}", "wrong type"},
    };
    for (const Case& c : cases) {
        ordered_json a = Run(c.line);
        EXPECT_FALSE(a["ok"].get<bool>()) << c.line;
        EXPECT_NE(a["error"].get<std::string>().find(c.mentions), std::string::npos) << c.line << " -> " << a.dump();
    }
}

TEST_F(ConsoleTest, StepRunsFramesOfRealTimeAndGameTimeFollowsTheScale) {
    engine::Time::SetTimeScale(0.5f);
    ordered_json a = Run("{\"cmd\":\"step\",\"seconds\":2}");
    // 2 s of real time made 120 frames, which is 60 per second; the time scale of 0.5 leaves that
    // count alone and halves only game time.
    EXPECT_EQ(a["frame"], 120);
    ordered_json s = Run("{\"cmd\":\"state\"}");
    EXPECT_NEAR(s["time"]["real"].get<double>(), 2.0, 1e-6);
    EXPECT_NEAR(s["time"]["game"].get<double>(), 1.0, 1e-3);
    // ordered_json keeps insertion order, so the first key is the one the console wrote first.
    EXPECT_EQ(s.begin().key(), "ok") << "answers lead with ok";
}

TEST_F(ConsoleTest, ClockSetMovesTheCalendarWhichThenRunsWithTheFrames) {
    Run("{\"cmd\":\"clock\",\"set\":\"2027-01-01T23:59:30+00:00\"}");
    Run("{\"cmd\":\"step\",\"seconds\":60}");
    ordered_json a = Run("{\"cmd\":\"clock\"}");
    // 23:59:30 plus 60 s is 00:00:30 the next day. The first 17 characters stop before the
    // seconds.
    EXPECT_EQ(a["now"].get<std::string>().substr(0, 17), "2027-01-02T00:00:") << "the day rolled over";
}

TEST_F(ConsoleTest, FocusAndQuitRaiseOneFocusLossBeforeTheEnd) {
    int losses = 0;
    // Counts losses only; the regained focus between the two adds 0.
    auto token = engine::Application::OnFocusChanged.Add([&](bool focused) { losses += focused ? 0 : 1; });
    Run("{\"cmd\":\"focus\",\"lost\":true}");
    EXPECT_EQ(losses, 1);
    Run("{\"cmd\":\"focus\",\"lost\":false}");
    Run("{\"cmd\":\"quit\"}");
    // Quitting while focused raises a loss of its own, so listeners that save on focus loss also
    // get their turn at the end.
    EXPECT_EQ(losses, 2);
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Application::OnFocusChanged.Remove(token);
}
