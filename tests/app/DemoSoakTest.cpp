// A short soak: ten minutes of the headless demo, which plays real levels through the real
// screens (Play, cards, revives, defeats, the way back to the menu), run after run. In the
// sanitized tree the program itself runs under AddressSanitizer and UBSan, so any memory fault
// or undefined behaviour on that path ends here; `make soak` runs a thousand of these.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/ProgramRunner.h"

namespace {

using nlohmann::json;

TEST(DemoSoakTest, TenMinutesOfDemoPlayEndCleanWithASave) {
    program_test::ScratchFolder scratch("sw-demo-soak");
    const std::filesystem::path data = scratch.path() / "data";
    program_test::StartPastTheGuide(data);
    const program_test::Run r =
        program_test::RunProgram("--headless --demo 600 --seed 11 --data-dir '" + data.string() + "'", "", scratch.path());
    EXPECT_EQ(r.status, 0) << r.errors.substr(r.errors.size() > 4000 ? r.errors.size() - 4000 : 0);
    for (const char* fault : {"runtime error:", "Sanitizer"})
        EXPECT_EQ(r.errors.find(fault), std::string::npos) << r.errors.substr(r.errors.find(fault), 4000);
    ASSERT_FALSE(r.lines.empty()) << r.errors;
    const json summary = json::parse(r.lines.back(), nullptr, false);
    EXPECT_EQ(summary.value("demo", ""), "finished") << r.lines.back();
    EXPECT_GE(summary.value("runs", 0), 3) << "several runs, each back through the menu: " << r.lines.back();
    EXPECT_GT(summary.value("levelsWon", 0), 0) << r.lines.back();
    std::ifstream save(data / "UserData");
    EXPECT_TRUE(json::parse(save, nullptr, false).is_object()) << "the demo quits with a save";
}

}  // namespace
