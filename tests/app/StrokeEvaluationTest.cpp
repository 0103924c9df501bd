// spirewarden --evaluate-strokes: one JSON report on standard output, or an error naming the
// file and line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/ProgramRunner.h"

namespace {
using program_test::RunProgram;
using program_test::ScratchFolder;

// CI sets CI=true; there the development logs are part of the build and must be present.
bool UnistrokeLogsRequired() {
    // `getenv` gives null when the variable is unset. Only the exact text "true" counts, so CI=1
    // leaves the logs optional.
    const char* ci = std::getenv("CI");
    return ci && std::string_view(ci) == "true";
}

// A failed `ASSERT_` leaves only this function, not the test that called it. That is why the
// callers look at the status and the lines again before they parse.
void ExpectReportShape(const program_test::Run& r) {
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(r.lines.size(), 1u);
    const nlohmann::json j = nlohmann::json::parse(r.lines[0], nullptr, false);
    ASSERT_TRUE(j.is_object()) << r.lines[0];
    for (const char* key : {"strokes", "spell_accuracy", "rejection", "us_per_stroke", "per_shape"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_TRUE(j["per_shape"].is_object());
}

// A circle drawn on a y-down screen, one log line.
std::string CircleLine(const char* gesture, int subject = 1) {
    nlohmann::json pts = nlohmann::json::array();
    for (int i = 0; i <= 40; ++i) {
        // 6.2832 is a full turn to four decimals, so the last of the 41 points lies almost on the
        // first. The minus on y turns the circle for a y-down screen: step 10 gives about (200,
        // 120), above the centre.
        const double a = 6.2832 * i / 40.0;
        pts.push_back({200 + 80 * std::cos(a), 200 - 80 * std::sin(a), i * 10});
    }
    // The label is independent of the drawing, so a test can call this circle a rectangle and get
    // a stroke that ought to be rejected but is not.
    return nlohmann::json{{"subject", subject}, {"speed", "fast"}, {"gesture", gesture}, {"rep", 1}, {"points", pts}}.dump();
}

TEST(StrokeEvaluationTest, ScoresTheDevelopmentLogs) {
    if (!std::filesystem::exists(SPIREWARDEN_UNISTROKE_DEV)) {
        // A build machine that lost the logs must not pass this silently.
        if (UnistrokeLogsRequired()) FAIL() << "no unistroke logs at " << SPIREWARDEN_UNISTROKE_DEV << " (CI=true)";
        GTEST_SKIP() << "no unistroke logs at " << SPIREWARDEN_UNISTROKE_DEV;
    }
    ScratchFolder dir("sw-strokes-dev");
    // The floors are the goals, well under today's figures: a recogniser that loosened its
    // thresholds, or learnt what it should not, falls through them.
    for (const char* learn : {"", " --learn"}) {
        SCOPED_TRACE(learn);
        const auto r = RunProgram(std::string("--evaluate-strokes '") + SPIREWARDEN_UNISTROKE_DEV + "'" + learn, "", dir.path());
        ExpectReportShape(r);
        if (r.status != 0 || r.lines.empty()) continue;
        const auto j = nlohmann::json::parse(r.lines[0]);
        EXPECT_GT(j["strokes"].get<int>(), 0);
        // `*learn` is the first character of the option: the terminating zero for the plain run,
        // which gives the floor 0.985, and a space for " --learn", which gives 0.99.
        EXPECT_GE(j["spell_accuracy"].get<double>(), *learn ? 0.99 : 0.985);
        EXPECT_GE(j["rejection"].get<double>(), 0.99);
        EXPECT_EQ(j.contains("learn"), *learn != 0);
    }
}

TEST(StrokeEvaluationTest, ScoresASmallFileOfBothKinds) {
    ScratchFolder dir("sw-strokes-small");
    const auto file = dir.path() / "strokes.jsonl";
    // The empty line between the two strokes must be passed over: the report counts two strokes.
    std::ofstream(file) << CircleLine("circle") << "\n\n" << CircleLine("rectangle") << "\n";
    const auto r = RunProgram("--evaluate-strokes '" + file.string() + "'", "", dir.path());
    ExpectReportShape(r);
    if (r.status != 0 || r.lines.empty()) return;
    const auto j = nlohmann::json::parse(r.lines[0]);
    EXPECT_EQ(j["strokes"], 2);
    EXPECT_EQ(j["spell_accuracy"], 1.0);  // the circle casts the circle spell
    EXPECT_EQ(j["rejection"], 0.0);       // labelled a rectangle, it cast one too
}

TEST(StrokeEvaluationTest, LearningScoresEachSubjectAfterTheirFirstFiveOfASpell) {
    ScratchFolder dir("sw-strokes-learn");
    const auto file = dir.path() / "strokes.jsonl";
    {
        std::ofstream out(file);
        // Six circles for subject 1 and two circles and a rectangle for subject 2 make nine
        // strokes fed.
        for (int i = 0; i < 6; ++i) out << CircleLine("circle", 1) << "\n";
        for (int i = 0; i < 2; ++i) out << CircleLine("circle", 2) << "\n";
        out << CircleLine("rectangle", 2) << "\n";
    }
    const auto r = RunProgram("--evaluate-strokes '" + file.string() + "' --learn", "", dir.path());
    ExpectReportShape(r);
    if (r.status != 0 || r.lines.empty()) return;
    const auto j = nlohmann::json::parse(r.lines[0]);
    EXPECT_EQ(j["strokes"], 2);  // subject 1's sixth circle, subject 2's rectangle
    EXPECT_EQ(j["learn"]["fed"], 9);
    // The warm-up takes five circles of subject 1 and both of subject 2, 5 + 2 = 7. The other 9 -
    // 7 = 2 are scored.
    EXPECT_EQ(j["learn"]["warm_up"], 7);
    EXPECT_EQ(j["learn"]["subjects"], 2);
    EXPECT_GE(j["learn"]["learnt"].get<int>(), 1);
    // Status 2 marks a wrong command line, while a file that cannot be used gives 1.
    EXPECT_EQ(RunProgram("--learn", "", dir.path()).status, 2) << "--learn alone";
}

TEST(StrokeEvaluationTest, BadFilesNameTheFileAndLine) {
    ScratchFolder dir("sw-strokes-bad");
    struct Case {
        const char* name;
        std::string content;
        const char* where;
    };
    std::string manyPoints = R"({"gesture":"v","points":[)";
    // Counts from 0 to 4096 inclusive, which is 4097 points, one more than allowed. The text grows
    // as [0,1],[1,1] and so on.
    for (int i = 0; i <= 4096; ++i) manyPoints += (i ? ",[" : "[") + std::to_string(i) + ",1]";
    manyPoints += "]}";
    const Case cases[] = {
        {"garbled.jsonl", CircleLine("circle") + "\n{not json\n", "garbled.jsonl:2"},
        // No newline for over a mebibyte: refused at the limit, never read whole.
        {"longline.jsonl", CircleLine("circle") + "\n" + std::string((1 << 20) + 1, ' ') + "\n", "longline.jsonl:2: the line is longer than"},
        {"manypoints.jsonl", manyPoints, "manypoints.jsonl:1: a stroke has at most 4096 points"},
        {"huge.jsonl", R"({"gesture":"v","points":[[1,2,0],[1e308,4,5],[7,8,9]]})", "huge.jsonl:1: point 1 lies outside"},
        {"far.jsonl", R"({"gesture":"v","points":[[1,2,0],[3,-2e6,5]]})", "far.jsonl:1: point 1 lies outside"},
        {"nogesture.jsonl", R"({"points":[[1,2,0],[3,4,5]]})", "nogesture.jsonl:1"},
        {"badpoint.jsonl", CircleLine("v") + "\n" + R"({"gesture":"v","points":[[1,2,0],["a",4]]})", "badpoint.jsonl:2"},
        {"empty.jsonl", "", "empty.jsonl"},
    };
    for (const Case& c : cases) {
        const auto file = dir.path() / c.name;
        // The temporary stream closes here, so the whole content is on disk before the program
        // opens it.
        std::ofstream(file) << c.content;
        const auto r = RunProgram("--evaluate-strokes '" + file.string() + "'", "", dir.path());
        EXPECT_EQ(r.status, 1) << c.name;
        // Even when the first line was good, no partial report may reach standard output.
        EXPECT_TRUE(r.lines.empty()) << c.name;
        EXPECT_NE(r.errors.find(c.where), std::string::npos) << c.name << ": " << r.errors;
    }
    const auto missing = RunProgram("--evaluate-strokes '" + (dir.path() / "absent.jsonl").string() + "'", "", dir.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.errors.find("absent.jsonl"), std::string::npos) << missing.errors;
    // The option without its file is a usage error, hence 2, while the absent file above gives 1.
    EXPECT_EQ(RunProgram("--evaluate-strokes", "", dir.path()).status, 2);
}
}  // namespace
