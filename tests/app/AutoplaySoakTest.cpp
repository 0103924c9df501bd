// Fifty whole autoplay runs, in five parts that ctest runs side by side. In the tree built with
// AddressSanitizer and UBSan this is the soak of `make test`: any report of theirs fails the
// part that made it, with the report. Mostly the first policy from a new profile (it loses
// early, so the runs are short); one part plays random, which draws spells, buys upgrades and
// moves on to later scenes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "tests/app/ProgramRunner.h"

namespace {

struct Part {
    const char* policy;
    int seed;
};

void PrintTo(const Part& part, std::ostream* out) { *out << part.policy << " policy, seed " << part.seed; }

class AutoplaySoakTest : public testing::TestWithParam<Part> {};

constexpr int kRunsPerPart = 10;

TEST_P(AutoplaySoakTest, TenRunsEndCleanlyWithNoSanitizerReport) {
    const Part part = GetParam();
    program_test::ScratchFolder scratch("sw-autoplay-soak-" + std::string(part.policy) + std::to_string(part.seed));
    const auto run = program_test::RunProgram("--headless --autoplay --runs " + std::to_string(kRunsPerPart) + " --seed " +
                                                  std::to_string(part.seed) + " --policy " + part.policy + " --data-dir '" +
                                                  (scratch.path() / "data").string() + "'",
                                              "", scratch.path());
    for (const char* report : {"runtime error:", "Sanitizer"})
        EXPECT_EQ(run.errors.find(report), std::string::npos) << run.errors.substr(0, 20000);
    ASSERT_EQ(run.status, 0) << run.errors.substr(0, 20000);
    int lines = 0;
    for (const std::string& line : run.lines) {
        if (line.empty()) continue;
        const auto parsed = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(parsed.is_object()) << line;
        EXPECT_EQ(parsed["run"], ++lines);
    }
    EXPECT_EQ(lines, kRunsPerPart);
}

INSTANTIATE_TEST_SUITE_P(FiftyRuns, AutoplaySoakTest,
                         testing::Values(Part{"first", 1}, Part{"first", 2}, Part{"first", 3}, Part{"first", 4},
                                         Part{"random", 5}),
                         [](const testing::TestParamInfo<Part>& info) {
                             return std::string(info.param.policy) + std::to_string(info.param.seed);
                         });

}  // namespace
