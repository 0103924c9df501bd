// Hostile console lines and command lines through the real program: every bad line gets a clear
// answer in valid UTF-8 and the game goes on; impossible dates, huge paths and absurd demo lengths
// are refused rather than wrapped, clamped or left to run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"

namespace {

using nlohmann::json;

// Each console test builds one input text, lets the program run through all of it, and only then
// matches answers to lines by position, so answer i belongs to input line i. That pairing holds
// only while every line gets exactly one answer, which is why the answer count is asserted before
// anything is indexed. Refusals are recognised by a fragment of their error text, and commands
// sent around the bad lines show whether state survived. The demo test passes its values on the
// command line instead and judges by exit status and error output.
program_test::Run RunConsole(const program_test::ScratchFolder& scratch, const std::string& input) {
    return program_test::RunProgram("--headless --console --data-dir '" + (scratch.path() / "data").string() + "'",
                                    input, scratch.path());
}

// `line` carries no newline, because the code that builds the input adds it; one inside it would
// make two console lines and shift every later answer. `mentions` is searched for in the error
// after JSON decoding, so "\\xFF" here means the four visible characters \xFF, not the byte
// itself.
struct LineCase {
    std::string line;
    const char* mentions;  // a part of the error
};

// Runs `cases` in one session followed by a state command; each answer must be valid UTF-8 JSON.
void ExpectRefusedAndGoingOn(const std::vector<LineCase>& cases, const char* scratchName) {
    program_test::ScratchFolder scratch(scratchName);
    std::string input;
    for (const LineCase& c : cases) input += c.line + "\n";
    input += "{\"cmd\":\"state\"}\n";
    const program_test::Run r = RunConsole(scratch, input);
    // A failed ASSERT returns from this helper only, so a test that calls it carries on with its
    // own next statements.
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(r.lines.size(), cases.size() + 1) << r.errors;
    for (size_t i = 0; i < cases.size(); ++i) {
        // With exceptions off, a parse failure gives a discarded value, which is not an object, so
        // the next check reports the case instead of the test ending in a throw.
        const json a = json::parse(r.lines[i], nullptr, false);  // strict: invalid UTF-8 fails here
        ASSERT_TRUE(a.is_object()) << cases[i].line.substr(0, 80) << " -> " << r.lines[i].substr(0, 200);
        EXPECT_EQ(a["ok"], false) << cases[i].line.substr(0, 80);
        const std::string error = a.value("error", "");
        EXPECT_NE(error.find(cases[i].mentions), std::string::npos) << cases[i].line.substr(0, 80) << " -> " << error;
    }
    EXPECT_EQ(json::parse(r.lines.back())["ok"], true) << "the game answers after them";
}

std::string Repeat(const std::string& part, size_t times) {
    std::string s;
    s.reserve(part.size() * times);
    for (size_t i = 0; i < times; ++i) s += part;
    return s;
}

TEST(ConsoleHardeningTest, LinesThatAreNotUsableJsonAreAnsweredWithTheBadBytesEscaped) {
    // The cases fail at different stages. \xff can never occur in UTF-8, and \xc3 opens a two-byte
    // sequence that the closing quote cuts short. 1e400 is good JSON syntax but beyond a double,
    // whose largest value is about 1.8e308. The 100000 nested arrays are well formed, so their
    // refusal has to be about not being an object, and the parser has to get through that depth
    // first.
    ExpectRefusedAndGoingOn(
        {
            {"\xff", "\\xFF"},
            {"{\"cmd\":\"st\xfe\"}", "\\xFE"},
            {"{\"cmd\":\"clock\",\"set\":\"2026-01-01\xc3\"}", "\\xC3"},
            {"{\"cmd\":\"state\",\"x\":\"\xed\xa0\x80\"}", "\\xED"},  // an encoded surrogate
            {"{\"cmd\":\"step\",\"seconds\":1e400}", "out of range"},
            {"{\"x\":-1e999}", "out of range"},
            {"[1e400]", "out of range"},
            {Repeat("[", 100000) + Repeat("]", 100000), "JSON object"},
        },
        "sw-console-bytes");
}

// In battle, where the numbers would take effect: a number that does not fit its field, a
// fraction for a count, an infinity in the making are refused naming the field and what came;
// an empty line is answered; a NUL in what an error names is shown, not left to end the text.
TEST(ConsoleHardeningTest, NumbersOutsideTheirFieldsAreRefusedOnEveryCommandAndEveryLineIsAnswered) {
    program_test::ScratchFolder scratch("sw-console-numbers");
    program_test::StartPastTheGuide(scratch.path() / "data");
    // All of these must succeed, or the cases would be refused for want of a battle rather than
    // for their numbers. The state command stays last: its answer is the baseline that the end of
    // the test compares with.
    const std::vector<std::string> lead = {
        R"({"cmd":"stepuntil","screen":"MainUI","gameType":"Main"})",
        R"({"cmd":"click","path":"MainUI/**/Play"})",
        R"({"cmd":"stepuntil","gameType":"Gameing","battle":true})",
        R"({"cmd":"state"})",
    };
    const LineCase cases[] = {
        {R"({"cmd":"card","id":4294967297})", "not 4294967297"},  // once read as card 1
        {R"({"cmd":"card","id":18446744073709551615})", "not 18446744073709551615"},
        {R"({"cmd":"card","id":-4294967295})", "from -2147483648 to 2147483647"},
        {R"({"cmd":"card","id":1.5})", "\"id\" must be a whole number"},
        {R"({"cmd":"hurt","damage":1e39})", "\"damage\" must be a number from 0 to 1000000000, not 1e+39"},
        {R"({"cmd":"hurt","damage":1e308})", "\"damage\" must be a number"},
        {R"({"cmd":"hurt","damage":-1})", "\"damage\" must be a number"},
        {R"({"cmd":"hurt","damage":"5"})", "\"damage\" must be a number"},
        {R"({"cmd":"open","screen":"GuideUI","guide":2.5})", "\"guide\" must be a whole number from 0 to 13"},
        {R"({"cmd":"open","screen":"GuideUI","guide":1e300})", "\"guide\" must be a whole number"},
        {R"({"cmd":"step","frames":1e20})", "\"frames\" must be a whole number from 0 to 1000000"},
        {R"({"cmd":"step","frames":4294967297})", "not 4294967297"},
        {R"({"cmd":"step","seconds":1e39})", "\"seconds\" must be a number from 0 to 3600"},
        {R"({"cmd":"stepuntil","battle":true,"seconds":1e39})", "\"seconds\" must be a number above 0, at most 3600"},
        {R"({"cmd":"stepuntil","battle":true,"seconds":0})", "above 0"},
        {R"({"cmd":"draw","points":[[1e39,0],[10,10]]})", "point 0's x must be a number"},
        {R"({"cmd":"draw","points":[[0,0],[10,-1e7]]})", "point 1's y must be a number"},
        {"", "empty line"},
        {" \t\r", "empty line"},
        {R"({"cmd":"key","key":"Esc\u0000ape"})", "unknown key \"Esc\\x00ape\""},
        {R"({"cmd":"show","screen":"Main\u0000UI"})", "\"Main\\x00UI\""},
        {R"({"cmd":"no\u0000pe"})", "unknown command \"no\\x00pe\""},
    };
    std::string input;
    for (const std::string& line : lead) input += line + "\n";
    for (const LineCase& c : cases) input += c.line + "\n";
    input += "{\"cmd\":\"state\"}\n";
    const program_test::Run r = RunConsole(scratch, input);
    ASSERT_EQ(r.status, 0) << r.errors;
    // Four lead lines, 22 cases and the closing state make 27 answers: 0 to 3 are the lead, 4 to
    // 25 the cases, 26 the final state. An unanswered empty line would break this count.
    ASSERT_EQ(r.lines.size(), lead.size() + std::size(cases) + 1) << "one answer a line: " << r.errors;
    for (size_t i = 0; i < lead.size(); ++i) ASSERT_EQ(json::parse(r.lines[i])["ok"], true) << r.lines[i];
    for (size_t i = 0; i < std::size(cases); ++i) {
        const json a = json::parse(r.lines[lead.size() + i], nullptr, false);
        ASSERT_TRUE(a.is_object()) << cases[i].line << " -> " << r.lines[lead.size() + i];
        EXPECT_EQ(a["ok"], false) << cases[i].line << " -> " << a.dump();
        EXPECT_NE(a.value("error", "").find(cases[i].mentions), std::string::npos) << cases[i].line << " -> " << a.dump();
    }
    // Index 3, the lead's own state answer, taken before the first bad line.
    const json before = json::parse(r.lines[lead.size() - 1])["battle"];
    const json after = json::parse(r.lines.back())["battle"];
    ASSERT_TRUE(after.is_object()) << r.lines.back();
    // JSON has no infinity and the library writes one as null, so a health that overflowed would
    // fail this type check.
    EXPECT_TRUE(after["hero"]["health"].is_number()) << "never infinite (null): " << after["hero"].dump();
    EXPECT_EQ(after["hero"]["health"], before["hero"]["health"]) << "no blow landed";
    EXPECT_EQ(after["weapons"], before["weapons"]) << "no card was taken";
}

TEST(ConsoleHardeningTest, PathsAreBoundedAndRepeatedAnyDepthCollapses) {
    const std::string manyAny = Repeat("**/", 3000) + "Title";
    ExpectRefusedAndGoingOn(
        {
            {"{\"cmd\":\"find\",\"path\":\"LoginUI/" + manyAny + "\"}", "characters long"},
            {"{\"cmd\":\"click\",\"path\":\"" + Repeat("**/", 1000000) + "Play\"}", "characters long"},
            {"{\"cmd\":\"find\",\"path\":\"LoginUI/" + Repeat("*/", 40) + "Title\"}", "levels"},
            {"{\"cmd\":\"find\",\"path\":\"" + Repeat("x", 5000) + "\"}", "characters long"},
        },
        "sw-console-paths");

    // Collapsed, a short run of "**" is one "**" and still finds what it names.
    program_test::ScratchFolder scratch("sw-console-collapse");
    const program_test::Run r = RunConsole(scratch,
                                           "{\"cmd\":\"step\",\"frames\":2}\n"
                                           "{\"cmd\":\"find\",\"path\":\"LoginUI/**/**/**/Title\"}\n"
                                           "{\"cmd\":\"find\",\"path\":\"**/**/Logo/Title\"}\n"
                                           "{\"cmd\":\"find\",\"path\":\"LoginUI/**/Bar/**/Fill\"}\n");
    ASSERT_EQ(r.lines.size(), 4u) << r.errors;
    // Answer 0 belongs to the step. Both patterns must reach the same node, and `matches` must be
    // 1: repeated "**" may not count one node once for each way of reaching it.
    for (size_t i : {1u, 2u}) {
        const json a = json::parse(r.lines[i]);
        EXPECT_EQ(a["path"], "LoginUI/Logo/Title") << r.lines[i];
        EXPECT_EQ(a["matches"], 1) << r.lines[i];
    }
    // The two "**" here are kept apart by a name, and each matches zero levels, since Fill sits
    // directly under Bar and Bar directly under LoginUI.
    EXPECT_EQ(json::parse(r.lines[3])["path"], "LoginUI/Bar/Fill") << r.lines[3];
}

TEST(ConsoleHardeningTest, ClockSetRefusesImpossibleDatesAndOffsetsAndKeepsTheClock) {
    struct Case {
        const char* set;
        const char* mentions;  // nullptr: accepted and read back as set
    };
    // Offsets are tested on both sides of their limits: +14:00 and -12:00 are accepted, +14:30 and
    // -12:01 refused, and +01:75 fails on its minutes. February 29 is accepted in 2024, a leap
    // year, and refused in 2025.
    const Case cases[] = {
        {"9999-12-31T23:59:59+14:00", "year 9999"},
        {"1500-01-01T00:00:00Z", "year 1500"},
        {"2026-02-30", "no day 30"},
        {"2025-02-29T12:00:00Z", "no day 29"},
        {"2026-04-31T08:00:00+01:00", "no day 31"},
        {"2026-01-01T00:00:00+99:00", "offset"},
        {"2026-01-01T00:00:00+14:30", "offset"},
        {"2026-01-01T00:00:00-12:01", "offset"},
        {"2026-01-01T00:00:00+01:75", "offset"},
        {"2026-01-01T-1:00:00Z", "ISO 8601"},
        {"2024-02-29T12:00:00Z", nullptr},
        {"2026-12-31T23:59:59+14:00", nullptr},
        {"2026-06-01T00:00:00-12:00", nullptr},
    };
    program_test::ScratchFolder scratch("sw-console-clock");
    // A known time is set first, so that the refused cases, which come before any accepted one,
    // have something to preserve. Each case then sends two lines, a set and a read, so case i has
    // its answers at 1 + 2i and 2 + 2i.
    std::string input = "{\"cmd\":\"clock\",\"set\":\"2026-07-01T10:00:00+00:00\"}\n";
    for (const Case& c : cases)
        input += std::string("{\"cmd\":\"clock\",\"set\":\"") + c.set + "\"}\n{\"cmd\":\"clock\"}\n";
    const program_test::Run r = RunConsole(scratch, input);
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(r.lines.size(), 1 + 2 * std::size(cases)) << r.errors;
    // Carries over from case to case and moves only when a set is accepted, so a refused set must
    // read back the last accepted time.
    std::string expectedNow = "2026-07-01T10:00:00";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const json set = json::parse(r.lines[1 + 2 * i]);
        const json read = json::parse(r.lines[2 + 2 * i]);
        if (c.mentions) {
            EXPECT_EQ(set["ok"], false) << c.set << " -> " << set.dump();
            EXPECT_NE(set.value("error", "").find(c.mentions), std::string::npos) << c.set << " -> " << set.dump();
        } else {
            EXPECT_EQ(set["ok"], true) << c.set << " -> " << set.dump();
            // The first 19 characters are the date and time to the second, without the offset.
            // "2026-12-31T23:59:59+14:00" must therefore read back as 23:59:59, the time as
            // written, not 09:59:59 in UTC.
            expectedNow = std::string(c.set).substr(0, 19);
        }
        EXPECT_EQ(read["now"].get<std::string>().substr(0, 19), expectedNow) << "after " << c.set;
    }
}

TEST(ConsoleHardeningTest, DemoLengthMustBeASaneDuration) {
    struct Case {
        const char* seconds;
        int status;
    };
    program_test::ScratchFolder scratch("sw-console-demo");
    const std::string data = " --data-dir '" + (scratch.path() / "data").string() + "'";
    // Besides infinities, NaN and huge values, this covers 1e-9, which is positive but far shorter
    // than a frame, and 86401, one second more than a day. Only 0.5 is expected to run.
    for (Case c : {Case{"1e9", 2}, Case{"1e300", 2}, Case{"inf", 2}, Case{"nan", 2}, Case{"1e-9", 2}, Case{"0", 2},
                   Case{"86401", 2}, Case{"-inf", 2}, Case{"0.5", 0}}) {
        const program_test::Run r =
            program_test::RunProgram(std::string("--headless --demo ") + c.seconds + data, "", scratch.path());
        EXPECT_EQ(r.status, c.status) << c.seconds << ": " << r.errors;
        // A refusal has to name the option in the error output. The accepted run reports its
        // frames on its last output line: half a second at 60 frames a second is 30.
        if (c.status == 2) EXPECT_NE(r.errors.find("--demo"), std::string::npos) << c.seconds << ": " << r.errors;
        else EXPECT_EQ(json::parse(r.lines.back())["frames"], 30) << c.seconds;
    }
    const program_test::Run help = program_test::RunProgram("--help", "", scratch.path());
    std::string text;
    for (const std::string& line : help.lines) text += line + "\n";
    const size_t demo = text.find("--demo");
    ASSERT_NE(demo, std::string::npos);
    // Cuts out the help from "--demo" up to "--data-dir", so wording about other options can't
    // decide the checks below. This relies on "--data-dir" first appearing after "--demo";
    // otherwise the slice runs on to the end of the help.
    const std::string demoHelp = text.substr(demo, text.find("--data-dir") - demo);
    EXPECT_NE(demoHelp.find("real time"), std::string::npos) << demoHelp;
    EXPECT_EQ(demoHelp.find("game time"), std::string::npos) << demoHelp;
}

}  // namespace
