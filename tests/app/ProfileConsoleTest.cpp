// The profile through the real program: read from the data folder at start, shown in the console
// state exactly as saved, written on focus loss and on quit, and a broken save kept aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "tests/support/ProgramLines.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// Each test runs the program one or more times on one data folder and compares the JSON answers,
// the UserData file and the error log. The folder outlives a single run, so what one run saves is
// what the next one reads, and tests that loop clear it at the start of each round. To get an
// altered but complete save, a test lets the program write one on focus loss, changes a few keys
// and writes it back before the next run.
const char* const kState = "{\"cmd\":\"state\"}\n";
using test_support::kFocusLost;
using test_support::kQuit;

class ProfileConsoleTest : public testing::Test {
protected:
    // A subfolder of the scratch folder, so the stdin.txt and stderr.txt that RunProgram keeps
    // there do not mix with the program's data, and a test can delete the data folder alone.
    fs::path DataDir() const { return scratch.path() / "data"; }
    fs::path SaveFile() const { return DataDir() / "UserData"; }

    program_test::Run Console(const std::string& input) {
        return program_test::RunProgram("--headless --console --data-dir '" + DataDir().string() + "'", input,
                                        scratch.path());
    }

    // Does not throw on bad output: a line that is not there gives null, and one that is not JSON
    // gives a discarded value, for which is_object() is false.
    static ordered_json Answer(const program_test::Run& r, size_t i) {
        if (i >= r.lines.size()) return {};
        return ordered_json::parse(r.lines[i], nullptr, false);
    }
    // A save that does not exist reads as an empty stream and also ends as a discarded value, so
    // callers can test is_object() for both cases.
    ordered_json ReadSave() const {
        std::ifstream in(SaveFile(), std::ios::binary);
        return ordered_json::parse(in, nullptr, false);
    }
    void WriteSave(const std::string& text) const {
        // The corrupt-save test writes before any run has made the folder.
        fs::create_directories(DataDir());
        // The temporary stream closes at the end of the statement, so the whole text is in the
        // file before the next run starts.
        std::ofstream(SaveFile(), std::ios::binary | std::ios::trunc) << text;
    }
    // Gives the names in document order, which ordered_json keeps; plain json would sort them and
    // hide a change of order.
    static std::vector<std::string> Keys(const ordered_json& object) {
        std::vector<std::string> keys;
        for (const auto& item : object.items()) keys.push_back(item.key());
        return keys;
    }

    program_test::ScratchFolder scratch{"sw-profile-console"};
};

TEST_F(ProfileConsoleTest, StateShowsTheProfileExactlyAsFocusLossSavesIt) {
    const program_test::Run r = Console(std::string(kState) + kFocusLost);
    ASSERT_EQ(r.status, 0) << r.errors;
    const ordered_json state = Answer(r, 0);
    ASSERT_TRUE(state["profile"].is_object()) << r.lines.at(0);
    ASSERT_TRUE(fs::exists(SaveFile()));

    const ordered_json saved = ReadSave();
    // Compares names and their order alone, so a failure here points at the layout and one on the
    // next line at a value.
    EXPECT_EQ(Keys(state["profile"]), Keys(saved));
    EXPECT_EQ(state["profile"], saved);
    const std::vector<std::string> keys = Keys(saved);
    // Guards front(), keys[1] and back() below against a list that is too short.
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(keys.front(), "currentVersion");
    EXPECT_EQ(keys[1], "isFirstLoad");
    EXPECT_EQ(keys.back(), "TimeScale");
    EXPECT_EQ(saved["money"], 0);
    EXPECT_EQ(saved["mMaxThemeId"], 1);
}

TEST_F(ProfileConsoleTest, ANextRunReadsTheSaveBackAndQuitSavesItAgain) {
    ASSERT_EQ(Console(kFocusLost).status, 0);
    ordered_json save = ReadSave();
    save["money"] = 1234;
    save["mDiamond"] = 7;
    // Replaces the list with a single entry, so the value 5 must come back at index 0.
    save["mthemeInfo"] = ordered_json::array({{{"mThemeId", 0}, {"leveleId", 3}, {"maxLevelId", 5}}});
    WriteSave(save.dump());

    const program_test::Run r = Console(std::string(kState) + kQuit);
    ASSERT_EQ(r.status, 0) << r.errors;
    const ordered_json profile = Answer(r, 0)["profile"];
    EXPECT_EQ(profile["money"], 1234);
    EXPECT_EQ(profile["mDiamond"], 7);
    EXPECT_EQ(profile["mthemeInfo"][0]["maxLevelId"], 5);
    // Quit went through a focus loss: the file is the game's own writing of the same profile.
    EXPECT_EQ(ReadSave(), profile);
}

TEST_F(ProfileConsoleTest, SavedValuesOutOfRangeStartSaneAndAreNamedInTheLog) {
    struct Case {
        const char* key;
        int value;
        int sane;
        const char* warning;
    };
    // The third column is what the profile must show after loading, and the fourth is text that
    // must appear in the log of that same run.
    const Case cases[] = {
        {"money", -42, 0, "money is -42, below 0; set to 0"},
        {"mDiamond", -3, 0, "mDiamond is -3, below 0; set to 0"},
        {"mCurrentIdx", 7, 1, "mCurrentIdx is 7, not one of the unlocked scenes 0 to 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Without this, a round would start from the save the round before had altered.
        fs::remove_all(DataDir());
        ASSERT_EQ(Console(kFocusLost).status, 0);
        ordered_json save = ReadSave();
        // Sets the limit for the mCurrentIdx case: with 2 here the unlocked scenes are 0 and 1, so
        // 7 is out of range and 1 is expected.
        save["mMaxThemeId"] = 2;
        save[c.key] = c.value;
        WriteSave(save.dump());

        const program_test::Run r = Console(kState);
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(Answer(r, 0)["profile"][c.key], c.sane);
        EXPECT_NE(r.errors.find(c.warning), std::string::npos) << r.errors;
    }
}

TEST_F(ProfileConsoleTest, QuitAndTheEndOfInputBothSave) {
    for (const std::string& input : {std::string(kQuit), std::string()}) {
        SCOPED_TRACE(input.empty() ? "end of input" : "quit");
        // Clears the save of the round before, so the one read below can only come from this run.
        fs::remove_all(DataDir());
        ASSERT_EQ(Console(input).status, 0);
        EXPECT_TRUE(ReadSave().is_object());
    }
}

TEST_F(ProfileConsoleTest, ACorruptSaveIsKeptAsideAndAFreshProfileStarts) {
    // Cut off after a key, so it cannot be parsed, yet it names 99 coins. The check for 0 coins
    // below shows that nothing was taken from the readable part.
    const std::string corrupt = "{\"money\": 99, \"mDiamond\": ";
    WriteSave(corrupt);

    const program_test::Run r = Console(std::string(kState) + kQuit);
    ASSERT_EQ(r.status, 0) << r.errors;
    const ordered_json profile = Answer(r, 0)["profile"];
    EXPECT_EQ(profile["money"], 0);
    EXPECT_NE(r.errors.find("UserData"), std::string::npos) << "the log names the save it could not read";

    // The file is found by its prefix, as the rest of its name is not fixed here. Exactly one is
    // expected, holding the same bytes that were written.
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(DataDir()))
        if (entry.path().filename().string().starts_with("UserData.corrupt-")) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), corrupt);
    EXPECT_EQ(ReadSave(), profile) << "the fresh profile was saved on quit";
}

}  // namespace
