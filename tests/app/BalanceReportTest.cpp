// The balance report through the real program: one run a cell writes a page that links only
// charts it wrote, each a real PNG, with a table for every profile and policy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "tests/app/ProgramRunner.h"
#include "tests/support/TextFiles.h"

namespace {
using test_support::ReadFile;

namespace fs = std::filesystem;

// The names of the cells are built here independently of the page and then looked up in it; their
// number also gives the number of charts to expect.
TEST(BalanceReportTest, WritesAPageWithEveryCellAndTheChartsItLinks) {
    program_test::ScratchFolder scratch("sw-balance");
    const fs::path out = scratch.path() / "report";
    const auto run = program_test::RunProgram("--balance-report '" + out.string() + "' --runs 1 --seed 4", "", scratch.path());
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string page = ReadFile(out / "index.html");
    ASSERT_FALSE(page.empty());
    // Ends up with 14 names: 2 profiles times 3 policies, 1 for the first scene, 2 upgrade levels
    // and heroes 2 to 6.
    std::vector<std::string> cells;
    for (const char* profile : {"fresh", "upgraded"})
        for (const char* policy : {"first", "greedy", "random"}) cells.push_back(std::string(profile) + ", " + policy);
    // The upgraded profile back on the first scene, upgrades bought to given levels, and every
    // hero but the first (the fresh cells').
    cells.push_back("upgraded, scene 1, greedy");
    for (const char* level : {"5", "10"}) cells.push_back("upgrades at " + std::string(level) + ", greedy");
    for (int hero = 2; hero <= 6; ++hero) cells.push_back("hero " + std::to_string(hero) + ", greedy");
    // The heading tags are part of the search, so a name that occurs only in running text or
    // inside a longer heading does not count.
    for (const std::string& cell : cells) EXPECT_NE(page.find("<h3>" + cell + "</h3>"), std::string::npos) << cell;
    for (const char* section : {"Targets", "Win rate per level", "Time and coins per level", "Damage share per weapon",
                                "scene 1 cleared after the coins of 10 greedy runs went into upgrades"})
        EXPECT_NE(page.find(section), std::string::npos) << section;
    // The first group captures the path between the quotes, which is resolved against the report
    // folder below.
    const std::regex image("src=\"([^\"]+)\"");
    int charts = 0;
    // The counter advances with the iterator, so every linked image is counted even when loading
    // it fails.
    for (auto it = std::sregex_iterator(page.begin(), page.end(), image); it != std::sregex_iterator(); ++it, ++charts) {
        engine::Image chart;
        std::string error;
        EXPECT_TRUE(engine::Image::Load((out / (*it)[1].str()).string(), chart, &error)) << (*it)[1] << ": " << error;
        EXPECT_FALSE(chart.empty());
    }
    // With the 14 cells this is 2 * 14 + 2 = 30. The exact count catches a chart left out, which
    // checking the links alone would not.
    EXPECT_EQ(charts, 2 * static_cast<int>(cells.size()) + 2) << "win rate and damage share of each cell, time and coins per level";
}

// The two refusals have different statuses: 1 when the options are sound but the folder cannot be
// used, 2 when the options contradict each other.
TEST(BalanceReportTest, ABadFolderOrOptionStopsWithAMessage) {
    program_test::ScratchFolder scratch("sw-balance-bad");
    // An ordinary file where the report folder should go, so the folder cannot be created there.
    std::ofstream(scratch.path() / "file") << "x";
    const auto onFile = program_test::RunProgram("--balance-report '" + (scratch.path() / "file").string() + "' --runs 1", "",
                                                 scratch.path());
    EXPECT_EQ(onFile.status, 1);
    EXPECT_NE(onFile.errors.find("cannot use report folder"), std::string::npos) << onFile.errors;
    const auto both = program_test::RunProgram("--headless --autoplay --balance-report x", "", scratch.path());
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.errors.find("two different runs"), std::string::npos) << both.errors;
}

}  // namespace
