/*
 * Sends command lines to the console as JSON text and checks the JSON answers: the error texts for
 * bad input, the effect of stepping on game time and calendar, and the focus and quit events.
 * Every line goes through the fixture's Run, which executes it and parses the reply. The console
 * and the application are shared by the whole process, so the fixture resets the application
 * around each test, and a test that registers a command of its own unregisters it at the end.
 */
#include "engine/console/Console.h"

#include <gtest/gtest.h>

#include "engine/console/BuiltinCommands.h"
#include "engine/console/NumberFields.h"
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
        engine::Application::ResetForTests();
    }
    // The quit test ends with a quit requested, so the application is reset after a test as well
    // as before the next.
    void TearDown() override {
        engine::Application::ResetForTests();
        EngineTest::TearDown();
    }
    // The parse throws if the reply is not valid JSON, which fails the test. The ordered kind
    // keeps the keys as they were written; plain nlohmann::json would sort them and hide which
    // came first.
    ordered_json Run(const std::string& line) { return ordered_json::parse(engine::Console::Get().Execute(line)); }
};
}  // namespace

TEST_F(ConsoleTest, MalformedCommandsAnswerWithAnErrorNamingTheProblem) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    // Each row pairs a bad line with a piece its error must contain: the field at fault, the value
    // that was refused or the rule that was broken.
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
    // Two seconds come to 120 frames, so one stepped frame is 1/60 s of real time. At scale 0.5
    // the game clock moves half as far, 1.0 s.
    EXPECT_EQ(a["frame"], 120);
    ordered_json s = Run("{\"cmd\":\"state\"}");
    EXPECT_NEAR(s["time"]["real"].get<double>(), 2.0, 1e-6);
    EXPECT_NEAR(s["time"]["game"].get<double>(), 1.0, 1e-3);
    EXPECT_EQ(s.begin().key(), "ok") << "answers lead with ok";
}

TEST_F(ConsoleTest, ClockSetMovesTheCalendarWhichThenRunsWithTheFrames) {
    Run("{\"cmd\":\"clock\",\"set\":\"2027-01-01T23:59:30+00:00\"}");
    Run("{\"cmd\":\"step\",\"seconds\":60}");
    ordered_json a = Run("{\"cmd\":\"clock\"}");
    // 23:59:30 plus 60 s is 00:00:30 on the next day. The first 17 characters end after the
    // minutes, so the exact second is not checked.
    EXPECT_EQ(a["now"].get<std::string>().substr(0, 17), "2027-01-02T00:00:") << "the day rolled over";
}

TEST_F(ConsoleTest, FocusAndQuitRaiseOneFocusLossBeforeTheEnd) {
    int losses = 0;
    // Counts losses only; gaining focus adds 0.
    auto token = engine::Application::OnFocusChanged.Add([&](bool focused) { losses += focused ? 0 : 1; });
    Run("{\"cmd\":\"focus\",\"lost\":true}");
    EXPECT_EQ(losses, 1);
    // Focus is given back first, so that quitting has a focus to lose and brings the count to 2.
    Run("{\"cmd\":\"focus\",\"lost\":false}");
    Run("{\"cmd\":\"quit\"}");
    EXPECT_EQ(losses, 2);
    EXPECT_TRUE(engine::Application::quitRequested());
    // The handler refers to the local `losses`, so it must be gone before the test returns.
    engine::Application::OnFocusChanged.Remove(token);
}

// The one reader of numbers every command uses: a value that does not fit its field, a fraction
// for a whole number, a text for a number are refused with the field, its range and what came.
TEST_F(ConsoleTest, NumberFieldsRefuseWhatDoesNotFitTheirRangeNamingIt) {
    engine::Console& console = engine::Console::Get();
    // A throwaway command with one required and two optional fields. Both ends of a range are
    // allowed, as 1 and 100 are for "count", except that the `true` for "scale" shuts out the
    // lower end: 0 is refused while 1e-300 passes.
    console.Register("numbers", [](const ordered_json& cmd, ordered_json& answer) {
        answer["count"] = engine::IntegerField(cmd, "count", {1, 100});
        answer["small"] = engine::OptionalIntegerField(cmd, "small", {INT32_MIN, INT32_MAX}).value_or(0);
        answer["scale"] = engine::OptionalNumberField(cmd, "scale", {0, 10, true}).value_or(1.0);
    });
    struct Case {
        const char* line;
        const char* mentions;  // nullptr: accepted
    };
    // The huge counts catch a range check made after narrowing: 4294967297 is 2^32 + 1, which cut
    // to 32 bits would be 1 and pass as valid. 18446744073709551615 must be shown as sent, not as
    // the -1 it would be in a signed 64-bit number. 7.0 is refused although its value is whole,
    // because it is written as a fraction.
    const Case cases[] = {
        {R"({"cmd":"numbers","count":7})", nullptr},
        {R"({"cmd":"numbers","count":100,"small":-2147483648,"scale":10})", nullptr},
        {R"({"cmd":"numbers","count":1,"scale":1e-300})", nullptr},
        {R"({"cmd":"numbers"})", "missing field \"count\""},
        {R"({"cmd":"numbers","count":0})", "\"count\" must be a whole number from 1 to 100, not 0"},
        {R"({"cmd":"numbers","count":4294967297})", "not 4294967297"},
        {R"({"cmd":"numbers","count":18446744073709551615})", "not 18446744073709551615"},
        {R"({"cmd":"numbers","count":-9223372036854775808})", "from 1 to 100"},
        {R"({"cmd":"numbers","count":7.0})", "whole number"},
        {R"({"cmd":"numbers","count":"7"})", "not \"7\""},
        {R"({"cmd":"numbers","count":[7]})", "whole number"},
        {R"({"cmd":"numbers","count":5,"small":2147483648})", "\"small\" must be a whole number from -2147483648 to 2147483647"},
        {R"({"cmd":"numbers","count":5,"scale":0})", "\"scale\" must be a number above 0, at most 10, not 0"},
        {R"({"cmd":"numbers","count":5,"scale":10.5})", "at most 10"},
        {R"({"cmd":"numbers","count":5,"scale":1e39})", "not 1e+39"},
        {R"({"cmd":"numbers","count":5,"scale":null})", "not null"},
    };
    for (const Case& c : cases) {
        const ordered_json a = Run(c.line);
        EXPECT_EQ(a["ok"], c.mentions == nullptr) << c.line << " -> " << a.dump();
        if (c.mentions) {
            EXPECT_NE(a.value("error", "").find(c.mentions), std::string::npos) << c.line << " -> " << a.dump();
        }
    }
    console.Unregister("numbers");
}

TEST_F(ConsoleTest, EveryLineIsAnsweredAndANulInAnErrorIsShownNotCut) {
    engine::Console& console = engine::Console::Get();
    // The handler throws; the console turns that into an answer and puts the command's name and a
    // colon before the text.
    console.Register("echo-refusal", [](const ordered_json& cmd, ordered_json&) {
        throw engine::ConsoleError("cannot use \"" + cmd["what"].get<std::string>() + "\"");
    });
    // Blank lines get an answer too, so a caller can match answers to lines one to one. A lone
    // "\r" is what remains of an empty line with Windows line ends.
    for (const char* blank : {"", " ", "\t\r", "\r"}) {
        const ordered_json a = Run(blank);
        EXPECT_EQ(a["ok"], false) << "'" << blank << "'";
        EXPECT_NE(a.value("error", "").find("empty line"), std::string::npos) << a.dump();
    }
    const ordered_json a = Run(R"({"cmd":"echo-refusal","what":"left\u0000right"})");
    EXPECT_EQ(a["error"], "echo-refusal: cannot use \"left\\x00right\"") << a.dump();
    const ordered_json b = Run(R"({"cmd":"no\u0000such"})");
    EXPECT_EQ(b["error"], "unknown command \"no\\x00such\"") << b.dump();
    console.Unregister("echo-refusal");
}
