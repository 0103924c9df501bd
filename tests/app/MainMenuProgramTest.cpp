// The main menu through the real program, driven by the console as a QA driver does: the tabs
// by touch and by the arrow keys, the scene carousel and its locked scenes, the settings kept
// across a restart, and what the menu records for analytics.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// Each test queues console commands as JSON lines; Run feeds the whole queue to one launch of the
// program and returns the parsed answers, so the index Add hands out is where that command's
// answer sits. Run also empties the queue, so indices start again at 0 for the next launch and fit
// only the answers of their own run. Launches within a test share one data directory, which is how
// settings and recorded events carry over. PrepareProfile edits the save between launches, and
// MenuEvents reads the event database once a launch has ended.
class MainMenuProgramTest : public testing::Test {
protected:
    // One console command a line; answers come back by the index of the command.
    size_t Add(ordered_json command) {
        _lines.push_back(command.dump());
        // The index matches the answer as long as the program prints one line per command. Steps
        // and keys take an index too, even where the caller drops it.
        return _lines.size() - 1;
    }
    size_t Click(const std::string& path) { return Add({{"cmd", "click"}, {"path", path}}); }
    size_t Find(const std::string& path) { return Add({{"cmd", "find"}, {"path", path}}); }
    size_t Key(const std::string& key) { return Add({{"cmd", "key"}, {"key", key}}); }
    size_t Step(double seconds) { return Add({{"cmd", "step"}, {"seconds", seconds}}); }
    size_t State() { return Add({{"cmd", "state"}}); }
    size_t AtMenu() {
        // Two commands are queued, but the index returned is that of the wait for the menu, not of
        // the half second after it.
        size_t i = Add({{"cmd", "stepuntil"}, {"gameType", "Main"}, {"screen", "MainUI"}});
        Step(0.5);
        return i;
    }

    // Runs the program over the commands added so far (and forgets them).
    std::vector<ordered_json> Run() {
        std::string input;
        for (const std::string& l : _lines) input += l + "\n";
        input += "{\"cmd\":\"quit\"}\n";
        // Counted before the queue is cleared, and without the quit line, which is appended to the
        // input alone.
        const size_t count = _lines.size();
        _lines.clear();
        program_test::StartPastTheGuide(DataDir());
        const program_test::Run r = program_test::RunProgram(
            "--headless --console --data-dir '" + DataDir().string() + "'", input, scratch.path());
        EXPECT_EQ(r.status, 0) << r.errors;
        EXPECT_GE(r.lines.size(), count) << r.errors;
        std::vector<ordered_json> answers;
        // With exceptions off, a line that is not JSON becomes a discarded value in its place, so
        // the answers after it keep their indices.
        for (const std::string& l : r.lines) answers.push_back(ordered_json::parse(l, nullptr, false));
        // The extra slot is for the quit command. If the program stopped early, the missing
        // answers are filled with null, so a test's index stays inside the vector and its checks
        // fail instead of reading past the end.
        answers.resize(count + 1);
        return answers;
    }

    // A first launch writes the save; `change` edits it as the next launch reads it.
    template <class Change>
    void PrepareProfile(Change change) {
        Step(0.5);
        Add({{"cmd", "focus"}, {"lost", true}});
        // This launch plays whatever is queued and drops the answers, so PrepareProfile has to be
        // called before a test queues commands for its next run.
        Run();
        const fs::path save = DataDir() / "UserData";
        nlohmann::json profile = nlohmann::json::parse(std::ifstream(save), nullptr, false);
        // A save that is missing or does not parse gives a discarded value, which is not an
        // object, so the edit is never applied to it.
        ASSERT_TRUE(profile.is_object());
        change(profile);
        // The temporary stream closes at the end of this statement, so the whole save is on disk
        // before the next launch reads it.
        std::ofstream(save, std::ios::trunc) << profile.dump();
    }

    // The menu's events as recorded by the event service, in order.
    std::vector<std::string> MenuEvents() {
        std::vector<std::string> names;
        sqlite3* db = nullptr;
        // Opening read-only does not create a missing database; the caller then gets an empty
        // list. SQLite can hand back a handle even when opening fails, so it is closed on that
        // path as well.
        if (sqlite3_open_v2((DataDir() / "analytics.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return names;
        }
        sqlite3_stmt* q = nullptr;
        // The query has no limit by launch, so events from earlier runs in the same data directory
        // come first. If preparing fails, q stays null and the loop is skipped.
        sqlite3_prepare_v2(db, "SELECT name FROM events WHERE service = 'event' AND name LIKE 'Main_%' ORDER BY id", -1, &q,
                           nullptr);
        while (q && sqlite3_step(q) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
        // The statement goes first, because sqlite3_close refuses to close a connection that still
        // has one open.
        sqlite3_finalize(q);
        sqlite3_close(db);
        return names;
    }

    fs::path DataDir() const { return scratch.path() / "data"; }
    static bool On(const ordered_json& found) { return found["on"] == true; }

    // The test framework builds a new fixture for each test, so launches inside one test share
    // this folder while separate tests do not.
    program_test::ScratchFolder scratch{"sw-main-menu"};

private:
    std::vector<std::string> _lines;
};

TEST_F(MainMenuProgramTest, TabsTurnByTouchAndByArrowKeysAndLockedTabsStayShut) {
    AtMenu();
    const size_t start = Find("MainUI/**/PlayTab");
    const size_t store = Click("MainUI/**/StoreTab");
    // The key command itself is answered with ok even though the tab is locked, so the proof that
    // nothing moved is the lookup of PlayTab after the wait.
    const size_t heroesByKey = Key("Left");
    Step(0.6);
    const size_t stillPlay = Find("MainUI/**/PlayTab");
    Key("Right");
    Step(0.6);
    const size_t upgrades = Find("MainUI/**/UpgradeTab");
    Key("Right");  // the last panel is never selected
    Step(0.6);
    const size_t notLast = Find("MainUI/**/UpgradeTab");
    const size_t last = Find("MainUI/**/LastTab");
    Key("Left");
    Step(0.6);
    const size_t backToPlay = Find("MainUI/**/PlayTab");
    Click("MainUI/**/UpgradeTab");
    Step(0.6);
    const size_t touched = Find("MainUI/**/UpgradeTab");
    Click("MainUI/**/PlayTab");
    Step(0.6);
    auto a = Run();
    EXPECT_TRUE(On(a[start])) << a[start];
    EXPECT_EQ(a[store]["ok"], false);
    EXPECT_NE(a[store]["error"].get<std::string>().find("not interactable"), std::string::npos) << a[store];
    EXPECT_EQ(a[heroesByKey]["ok"], true);
    EXPECT_TRUE(On(a[stillPlay])) << "the heroes and store tabs are locked on a new profile";
    EXPECT_TRUE(On(a[upgrades])) << a[upgrades];
    EXPECT_TRUE(On(a[notLast])) << a[notLast];
    EXPECT_FALSE(On(a[last]));
    EXPECT_EQ(a[last]["interactable"], false);
    EXPECT_TRUE(On(a[backToPlay])) << a[backToPlay];
    EXPECT_TRUE(On(a[touched])) << a[touched];
    // One entry for the menu opening on Play, then one per tab change: Right to Develop, Left back
    // to Play, a touch on Upgrade, a touch on Play. The refused store click, the first Left and
    // the second Right add nothing.
    EXPECT_EQ(MenuEvents(), (std::vector<std::string>{"Main_Enter_Play", "Main_Enter_Develop", "Main_Enter_Play",
                                                      "Main_Enter_Develop", "Main_Enter_Play"}));

    // Once the store is unlocked the keys reach the heroes and the store, and the coin counter
    // opens the store.
    PrepareProfile([](nlohmann::json& p) { p["mIsUnlockShop"] = true; });
    AtMenu();
    Key("Left");
    Step(0.6);
    const size_t heroes = Find("MainUI/**/HeroTab");
    Key("Left");
    Step(0.6);
    const size_t shop = Find("MainUI/**/StoreTab");
    Click("MainUI/**/PlayTab");
    Step(0.6);
    const size_t coins = Click("MainUI/**/CoinArea/Btn");
    Step(0.6);
    const size_t byCounter = Find("MainUI/**/StoreTab");
    a = Run();
    EXPECT_TRUE(On(a[heroes])) << a[heroes];
    EXPECT_TRUE(On(a[shop])) << a[shop];
    EXPECT_EQ(a[coins]["ok"], true) << a[coins];
    EXPECT_TRUE(On(a[byCounter])) << a[byCounter];
    const auto events = MenuEvents();
    ASSERT_GE(events.size(), 3u);
    // The database still holds the events of the earlier launches, so just the tail is compared:
    // Left, Left, the touch on Play, and the coin counter, which records the same event as
    // reaching the store by key.
    EXPECT_EQ(std::vector<std::string>(events.end() - 4, events.end()),
              (std::vector<std::string>{"Main_BtnClick_Hero", "Main_BtnClick_Shop", "Main_Enter_Play", "Main_BtnClick_Shop"}));
}

TEST_F(MainMenuProgramTest, TheCarouselShowsEveryScenesPictureAndLockAndLockedScenesRefusePlay) {
    AtMenu();
    const size_t first = Find("MainUI/**/PlayView/Name");
    const size_t left = Find("MainUI/**/PlayView/Left");
    const size_t open0 = Find("MainUI/**/Scene0/LockImg");
    const size_t locked1 = Find("MainUI/**/Scene1/LockImg");
    const size_t picture1 = Find("MainUI/**/Scene1/Top");
    const size_t name4 = Find("MainUI/**/Scene4/Name");
    Click("MainUI/**/PlayView/Right");
    Step(0.6);
    const size_t second = Find("MainUI/**/PlayView/Name");
    const size_t playLocked = Find("MainUI/**/PlayView/Play");
    const size_t refused = Click("MainUI/**/PlayView/Play");
    Key("Return");  // the keyboard's Play is refused as well
    Step(0.3);
    // Taken after both the refused click and the refused Return, so it covers the two ways of
    // pressing Play.
    const size_t stayed = State();
    // One press a frame, as a keyboard gives them; the last one finds no scene further on.
    for (int i = 0; i < 4; ++i) {
        Key("Down");
        Step(0.15);
    }
    Step(0.6);
    const size_t lastScene = Find("MainUI/**/PlayView/Name");
    const size_t right = Find("MainUI/**/PlayView/Right");
    // Exactly four presses lead from scene 4 back to scene 0. Had the extra Down been remembered,
    // this would end on scene 1.
    for (int i = 0; i < 4; ++i) {
        Key("Up");
        Step(0.15);
    }
    Step(0.6);
    const size_t back = Find("MainUI/**/PlayView/Play");
    const size_t backName = Find("MainUI/**/PlayView/Name");
    Key("Return");
    Step(0.5);
    const size_t played = State();
    auto a = Run();
    EXPECT_EQ(a[first]["text"], "Greenwood Vale");
    EXPECT_EQ(a[left]["active"], false) << "the first scene has nothing to its left";
    EXPECT_EQ(a[open0]["active"], false);
    EXPECT_EQ(a[locked1]["active"], true);
    EXPECT_EQ(a[picture1]["sprite"], "scene_sunscorch");
    EXPECT_EQ(a[name4]["text"], "Shadow Abyss");
    EXPECT_EQ(a[second]["text"], "Sunscorch Dunes");
    EXPECT_EQ(a[playLocked]["interactable"], false);
    EXPECT_EQ(a[refused]["ok"], false);
    EXPECT_NE(a[stayed]["gameType"], "None") << "no run was started";
    bool menuOpen = false;
    for (const auto& s : a[stayed]["screens"]) menuOpen |= s == "MainUI";
    EXPECT_TRUE(menuOpen);
    // The carousel is showing scene 1 at this moment, yet the profile keeps index 0: looking at a
    // locked scene does not select it.
    EXPECT_EQ(a[stayed]["profile"]["mCurrentIdx"], 0);
    EXPECT_EQ(a[lastScene]["text"], "Shadow Abyss");
    EXPECT_EQ(a[right]["active"], false) << "the last scene has nothing to its right";
    EXPECT_EQ(a[backName]["text"], "Greenwood Vale") << a[backName];
    EXPECT_EQ(a[back]["interactable"], true);
    for (const auto& s : a[played]["screens"]) EXPECT_NE(s, "MainUI") << "Return pressed Play on the open scene";
    const auto events = MenuEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "Main_BtnClick_Play");
    // Play was pressed three times in all, twice on the locked scene and once on the open one, and
    // just the last may be recorded.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Main_BtnClick_Play"), 1) << "refused presses record nothing";
}

TEST_F(MainMenuProgramTest, SettingsSwitchesAreKeptAcrossARestart) {
    AtMenu();
    Click("MainUI/**/Setting");
    Step(0.5);
    const size_t opened = State();
    const size_t version = Find("SettingUI/**/VersionText");
    const size_t soundOn = Find("SettingUI/**/SoundBtn");
    Click("SettingUI/**/SoundBtn");
    Click("SettingUI/**/ShakeBtn");
    // Looked up straight after the clicks with no time stepped, so the pictures have to change at
    // once. Music is not touched and serves as the control.
    const size_t soundOff = Find("SettingUI/**/SoundBtn");
    const size_t shakeOff = Find("SettingUI/**/ShakeBtn");
    const size_t musicOn = Find("SettingUI/**/MusicBtn");
    Key("Escape");
    Step(0.5);
    const size_t closed = State();
    auto a = Run();
    auto has = [](const ordered_json& state, const char* name) {
        for (const auto& s : state["screens"]) if (s == name) return true;
        return false;
    };
    EXPECT_TRUE(has(a[opened], "SettingUI")) << a[opened]["screens"];
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The next check asks for at least one character after the 14 of the prefix.
    EXPECT_EQ(a[version]["text"].get<std::string>().rfind("GAME VERSION: ", 0), 0u) << a[version];
    EXPECT_GT(a[version]["text"].get<std::string>().size(), std::string("GAME VERSION: ").size());
    EXPECT_EQ(a[soundOn]["sprite"], "Setting_button_on");
    EXPECT_EQ(a[soundOff]["sprite"], "Setting_button_off");
    EXPECT_EQ(a[shakeOff]["sprite"], "Setting_button_off");
    EXPECT_EQ(a[musicOn]["sprite"], "Setting_button_on");
    EXPECT_FALSE(has(a[closed], "SettingUI"));

    // A second launch on the same data directory. Its answers replace the first run's, so the
    // indices taken above no longer apply.
    AtMenu();
    Click("MainUI/**/Setting");
    Step(0.5);
    const size_t sound = Find("SettingUI/**/SoundBtn");
    const size_t music = Find("SettingUI/**/MusicBtn");
    const size_t shake = Find("SettingUI/**/ShakeBtn");
    // Pressing the restored switch must turn it on, which shows that the kept value drives the
    // switch and not just its picture.
    Click("SettingUI/**/SoundBtn");
    const size_t soundAgain = Find("SettingUI/**/SoundBtn");
    a = Run();
    EXPECT_EQ(a[sound]["sprite"], "Setting_button_off") << "sound stays off after a restart";
    EXPECT_EQ(a[music]["sprite"], "Setting_button_on");
    EXPECT_EQ(a[shake]["sprite"], "Setting_button_off");
    EXPECT_EQ(a[soundAgain]["sprite"], "Setting_button_on");
}

TEST_F(MainMenuProgramTest, TheNewSceneScreenShowsTheUnlockedScenesPictureNameAndItems) {
    // Theme ids count from 1 while the carousel's scenes count from 0, so id 3 is the scene found
    // below as Scene2.
    PrepareProfile([](nlohmann::json& p) { p["mMaxThemeId"] = 3; });
    AtMenu();
    // The screen is opened by command, so the test does not have to play until a scene is
    // unlocked.
    Add({{"cmd", "show"}, {"screen", "UnLockNewUI"}});
    Step(0.5);
    const size_t name = Find("UnLockNewUI/**/Name");
    const size_t icon = Find("UnLockNewUI/**/Icon");
    // The star matches every child of Items, and the answer's match count is what gets checked:
    // one template plus three icons makes 4.
    const size_t items = Find("UnLockNewUI/**/Items/*");
    Click("UnLockNewUI/**/Close");
    Step(0.5);
    const size_t closed = State();
    const size_t third = Find("MainUI/**/Scene2/LockImg");
    auto a = Run();
    EXPECT_EQ(a[name]["text"], "Frostpeak Pass");
    EXPECT_EQ(a[icon]["sprite"], "scene_frostpeak");
    EXPECT_EQ(a[items]["matches"], 4) << "the hidden template and the scene's three item icons";
    for (const auto& s : a[closed]["screens"]) EXPECT_NE(s, "UnLockNewUI");
    EXPECT_EQ(a[third]["active"], false) << "the third scene is open on this profile";
}

}  // namespace
