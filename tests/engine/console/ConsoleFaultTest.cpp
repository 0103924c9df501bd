// A command that throws something other than its own refusal is answered and logged with the
// command's name; the answer is valid UTF-8 whatever bytes the message carried.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/console/Utf8Escape.h"
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

namespace {
using nlohmann::ordered_json;

// Collects the log lines of level Error while a test runs, so a case can tell a logged fault from
// a plain refusal.
class ConsoleFaultTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is removed before the fixture goes away. The
        // commands live in the shared console and would otherwise stay registered for later tests.
        engine::Log::SetSink(nullptr);
        for (const char* name : {"throws-std", "throws-int", "throws-bytes", "refuses", "answers", "reads-missing"}) engine::Console::Get().Unregister(name);
        EngineTest::TearDown();
    }
    std::vector<std::string> errors;
};

// Separates two kinds of failure. Exceptions the console does not expect are answered and logged
// as errors; a ConsoleError, or a field the command could not read, is the caller's mistake and is
// answered only.
TEST_F(ConsoleFaultTest, ACommandThatThrowsIsAnsweredAndLoggedByName) {
    engine::Console& console = engine::Console::Get();
    console.Register("throws-std", [](const ordered_json&, ordered_json&) { throw std::runtime_error("out of cheese"); });
    // An int carries no message, so the answer has to fall back on a general text.
    console.Register("throws-int", [](const ordered_json&, ordered_json&) { throw 7; });
    console.Register("throws-bytes", [](const ordered_json&, ordered_json&) { throw std::runtime_error("bad \xff byte"); });
    // The command line has no "count", so the JSON library throws from at(). The console must
    // treat this as a bad request, although the exception is not a ConsoleError.
    console.Register("reads-missing", [](const ordered_json& cmd, ordered_json&) { (void)cmd.at("count").get<int>(); });
    console.Register("refuses", [](const ordered_json&, ordered_json&) { throw engine::ConsoleError("not now"); });
    struct Case {
        const char* name;
        const char* answerMentions;
        bool logged;
    };
    for (Case c : {Case{"throws-std", "out of cheese", true}, Case{"throws-int", "unknown error", true},
                   Case{"throws-bytes", "bad \\xFF byte", true}, Case{"refuses", "not now", false},
                   Case{"reads-missing", "missing or not of the kind", false}}) {
        // Emptied for each case so that the count below belongs to this command alone.
        errors.clear();
        const std::string line = console.Execute(std::string("{\"cmd\":\"") + c.name + "\"}");
        // Parses without exceptions: an answer that isn't valid JSON becomes a discarded value,
        // which fails the is_object check with the line shown.
        const ordered_json a = ordered_json::parse(line, nullptr, false);
        ASSERT_TRUE(a.is_object()) << line;
        EXPECT_EQ(a["ok"], false) << line;
        EXPECT_NE(a["error"].get<std::string>().find(c.answerMentions), std::string::npos) << line;
        EXPECT_EQ(errors.size(), c.logged ? 1u : 0u) << c.name;
        // The count above is only an EXPECT, so the list may still be empty here.
        if (c.logged && !errors.empty()) {
            EXPECT_NE(errors[0].find(c.name), std::string::npos) << errors[0];
        }
    }
    console.Register("answers", [](const ordered_json&, ordered_json& answer) { answer["fine"] = true; });
    EXPECT_EQ(ordered_json::parse(console.Execute("{\"cmd\":\"answers\"}"))["fine"], true) << "the console goes on";
}

// Well-formed text of one to four bytes per character passes unchanged, and each offending byte
// becomes a backslash, an x and two capital hex digits.
TEST(Utf8EscapeTest, OnlyBytesOutsideWellFormedSequencesAreEscaped) {
    struct Case {
        std::string in, out;
    };
    // Bytes are escaped one by one, and reading resumes right after a bad one: in "\xc3(" only the
    // lead byte is replaced and the bracket stays. Sequences with the right shape but a forbidden
    // value, such as ED A0 80 for U+D800, are escaped in full. The last case gives its length of 6
    // because a plain literal would end at the embedded zero.
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae"},
        {"\xff", "\\xFF"},
        {"a\xc3", "a\\xC3"},              // cut short at the end
        {"\xc3(", "\\xC3("},              // a lead byte without its continuation
        {"\xc0\xaf", "\\xC0\\xAF"},       // an overlong '/'
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // an encoded surrogate
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
        {std::string("nul\0ok", 6), std::string("nul\0ok", 6)},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::EscapeInvalidUtf8(c.in), c.out) << c.out;
}

}  // namespace
