// The balance report through the real program: one run a cell and one short campaign write one
// page that carries every chart inline (axes, ticks, labels, title, sample, whiskers, labelled
// targets) and needs nothing from the network; a real browser draws it; and no file of it is
// written through a link planted in its folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "tests/app/ProgramRunner.h"
#include "tests/support/TextFiles.h"

namespace {
using test_support::ReadFile;

namespace fs = std::filesystem;

const char* const kSmallReport = " " SPIREWARDEN_SMALL_REPORT_ARGS;

/// One small report for the tests that read its page. Under ctest every test is a process of
/// its own, and a report takes minutes under the sanitizers: there ctest makes it once, before
/// these tests (the BalanceReportPageMade fixture), and names its folder in
/// SPIREWARDEN_BALANCE_REPORT. Run by hand, the suite makes its own.
class BalanceReportPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch = new program_test::ScratchFolder("sw-balance");
        if (const char* made = std::getenv("SPIREWARDEN_BALANCE_REPORT"); made && *made) {
            out = made;
            run = new program_test::Run();
            page = ReadFile(out / "index.html");
            run->status = page.empty() ? 1 : 0;
            if (page.empty()) run->errors = "no report page in " + out.string() + " (ctest's BalanceReportPageMade makes it)";
            return;
        }
        out = scratch->path() / "report";
        run = new program_test::Run(
            program_test::RunProgram("--balance-report '" + out.string() + "'" + kSmallReport, "", scratch->path()));
        page = ReadFile(out / "index.html");
    }
    static void TearDownTestSuite() {
        delete run;
        delete scratch;
    }
    static inline program_test::ScratchFolder* scratch = nullptr;
    static inline program_test::Run* run = nullptr;
    static inline fs::path out;
    static inline std::string page;
};

std::vector<std::string> Charts(const std::string& page) {
    std::vector<std::string> charts;
    const std::regex svg("<svg[^]*?</svg>");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), svg); it != std::sregex_iterator(); ++it)
        charts.push_back(it->str());
    return charts;
}

TEST_F(BalanceReportPage, HoldsEveryCellTheCampaignAndChartsThatCanBeRead) {
    ASSERT_EQ(run->status, 0) << run->errors;
    ASSERT_FALSE(page.empty());
    std::vector<std::string> cells;
    for (const char* profile : {"fresh", "upgraded"})
        for (const char* policy : {"first", "greedy", "random"}) cells.push_back(std::string(profile) + ", " + policy);
    // The upgraded profile back on the first scene, upgrades bought to given levels, and every
    // hero but the first (the fresh cells').
    cells.push_back("upgraded, scene 1, greedy");
    for (const char* level : {"5", "10"}) cells.push_back("upgrades at " + std::string(level) + ", greedy");
    for (int hero = 2; hero <= 6; ++hero) cells.push_back("hero " + std::to_string(hero) + ", greedy");
    for (const std::string& cell : cells) EXPECT_NE(page.find("<h3>" + cell + "</h3>"), std::string::npos) << cell;
    for (const char* section : {"Targets", "Campaign", "Per scene", "Win rate per level", "Time and coins per level",
                                "Damage share per weapon", "scene 1 cleared after the coins of 10 greedy runs went into upgrades",
                                "longest row of runs lost at levels 1&ndash;3", "campaign runs over within 60 s"})
        EXPECT_NE(page.find(section), std::string::npos) << section;

    // One page, nothing fetched: no pictures, scripts, styles or links from elsewhere.
    for (const char* outside : {"src=", "<link", "http://", "https://", "url("}) {
        std::string withoutNamespaces = std::regex_replace(page, std::regex("xmlns=\"http://www.w3.org/2000/svg\""), "");
        EXPECT_EQ(withoutNamespaces.find(outside), std::string::npos) << outside;
    }
    for (const char* left : {".png", "winrate_"}) EXPECT_EQ(page.find(left), std::string::npos) << left;

    const std::vector<std::string> charts = Charts(page);
    // Win rate and damage share of each cell, time and coins per level, and the campaign's three.
    EXPECT_EQ(charts.size(), 2 * cells.size() + 2 + 3);
    for (const std::string& chart : charts) {
        EXPECT_NE(chart.find("font-weight=\"bold\""), std::string::npos) << "no title inside the picture";
        EXPECT_NE(chart.find("rotate(-90)"), std::string::npos) << "no y-axis label";
        int ticks = 0;  // the y ticks' labels stand right-aligned against the axis
        for (size_t at = chart.find("text-anchor=\"end\""); at != std::string::npos; at = chart.find("text-anchor=\"end\"", at + 1))
            ++ticks;
        EXPECT_GE(ticks, 3)
            << "fewer than three y ticks";
    }
    // The win-rate charts: a percent axis, whiskers, a labelled target, the sample, and every
    // bar of one run drawn as uncertain.
    const std::string& winRate = charts.at(3);
    EXPECT_NE(winRate.find("Win rate per level: fresh, first"), std::string::npos);
    for (const char* part : {">100 %<", ">60 %<", "95 % target", "1 runs", "Wilson", "stroke-dasharray=\"3 2\"",
                             "fewer than 10 runs: uncertain", "level of the scene"})
        EXPECT_NE(winRate.find(part), std::string::npos) << part;
    EXPECT_NE(winRate.find("<path d=\"M"), std::string::npos) << "no whisker";
    EXPECT_NE(page.find("Scene played, run by run"), std::string::npos);
    EXPECT_NE(page.find("Runs each scene's first clear took"), std::string::npos);
    EXPECT_NE(page.find("Hours of play each scene's first clear took"), std::string::npos);
    EXPECT_NE(page.find(">never<"), std::string::npos) << "a scene the short campaign never cleared says so";
}

/// The first of the browsers Debian ships under these names, or empty.
std::string Browser() {
    for (const char* name : {"chromium", "chromium-browser"}) {
        const std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
        if (std::system(cmd.c_str()) == 0) return name;
    }
    return {};
}

TEST_F(BalanceReportPage, ARealBrowserDrawsThePageFromDisk) {
    ASSERT_EQ(run->status, 0) << run->errors;
    const std::string browser = Browser();
    if (browser.empty()) {
        if (std::getenv("CI")) FAIL() << "chromium is missing; scripts/install-deps installs it";
        GTEST_SKIP() << "no chromium here (scripts/install-deps installs it)";
    }
    const fs::path shot = scratch->path() / "page.png";
    // Its own profile folder, no network, no sandbox (tests may run as root).
    const std::string cmd = browser + " --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run"
                                      " --user-data-dir='" + (scratch->path() / "browser").string() +
                            "' --window-size=1000,4000 --screenshot='" + shot.string() + "' 'file://" +
                            (out / "index.html").string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    engine::Image image;
    std::string error;
    ASSERT_TRUE(engine::Image::Load(shot.string(), image, &error)) << error;
    ASSERT_EQ(image.width, 1000);
    // Not blank: much of it is drawn, in many colours, with the charts' bar blue and target red.
    size_t drawn = 0, blue = 0, red = 0;
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const uint8_t r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
        if (r < 235 || g < 235 || b < 235) ++drawn;
        if (colours.size() < 100000) colours.insert(uint32_t(r) << 16 | uint32_t(g) << 8 | b);
        blue += std::abs(r - 0x34) < 16 && std::abs(g - 0x78) < 16 && std::abs(b - 0xc6) < 16;
        red += r > 150 && r - g > 80 && r - b > 60;  // the dashed target lines, antialiased
    }
    const size_t pixels = image.rgba.size() / 4;
    EXPECT_GT(drawn, pixels / 20) << "the page is nearly blank";
    EXPECT_GT(colours.size(), 50u);
    EXPECT_GT(blue, 200u) << "no chart bars drawn";
    EXPECT_GT(red, 50u) << "no target line drawn";
}

// A link planted in the report folder is never written through, and a file that is someone
// else's (a second hard link) is never emptied: the report refuses and says which file.
TEST(BalanceReportTest, NeverWritesThroughAPlantedLink) {
    struct Case {
        const char* planted;
        bool hardLink;
        const char* said;
    };
    const Case cases[] = {{"index.html", false, "symbolic link"},
                          {"index.html", true, "not a plain file of its own"},
                          {"profiles/hero2.save", false, "symbolic link"},
                          {"profiles/upgrades5.save", true, "not a plain file of its own"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.planted) + (c.hardLink ? " (hard link)" : " (symbolic link)"));
        program_test::ScratchFolder scratch("sw-balance-link");
        const fs::path out = scratch.path() / "report";
        const fs::path victim = scratch.path() / "victim.txt";
        std::ofstream(victim) << "not the report's";
        fs::create_directories(out / "profiles");
        if (c.hardLink) fs::create_hard_link(victim, out / c.planted);
        else fs::create_symlink(victim, out / c.planted);
        const auto run = program_test::RunProgram("--balance-report '" + out.string() + "'" + kSmallReport, "", scratch.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
        EXPECT_EQ(ReadFile(victim), "not the report's");
    }
    // The profiles folder itself a link out of the report folder.
    program_test::ScratchFolder scratch("sw-balance-link-dir");
    const fs::path out = scratch.path() / "report";
    const fs::path elsewhere = scratch.path() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(out);
    fs::create_directory_symlink(elsewhere, out / "profiles");
    const auto run = program_test::RunProgram("--balance-report '" + out.string() + "'" + kSmallReport, "", scratch.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("leads out of the report folder"), std::string::npos) << run.errors;
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST(BalanceReportTest, ABadFolderOrOptionStopsWithAMessage) {
    program_test::ScratchFolder scratch("sw-balance-bad");
    std::ofstream(scratch.path() / "file") << "x";
    const auto onFile = program_test::RunProgram("--balance-report '" + (scratch.path() / "file").string() + "' --runs 1", "",
                                                 scratch.path());
    EXPECT_EQ(onFile.status, 1);
    EXPECT_NE(onFile.errors.find("cannot use report folder"), std::string::npos) << onFile.errors;
    struct Case {
        const char* args;
        const char* said;
    };
    const Case cases[] = {{"--headless --autoplay --balance-report x", "two different runs"},
                          {"--balance-report x --jobs 0", "--jobs takes a whole number from 1 to 64"},
                          {"--balance-report x --campaigns -1", "--campaigns takes a whole number from 0 to 1000"},
                          {"--headless --autoplay --campaigns 3", "go with --balance-report"},
                          {"--headless --until-cleared 5", "go with --autoplay"},
                          {"--headless --autoplay --until-cleared 0", "--until-cleared takes a scene number"}};
    for (const Case& c : cases) {
        const auto run = program_test::RunProgram(c.args, "", scratch.path());
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_NE(run.errors.find(c.said), std::string::npos) << c.args << ": " << run.errors;
    }
}

}  // namespace
