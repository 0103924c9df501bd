// The console's screen commands: through the real program on the shipped screens (the loading
// screen at start and gone after its second, find, a bad key and a bad path answered while the
// game goes on), and in-process on a fixture menu for click.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/console/Console.h"
#include "engine/ui/Button.h"
#include "game/core/ui/ScreenConsoleCommands.h"
#include "game/core/ui/UIManager.h"
#include "tests/app/ProgramRunner.h"
#include "tests/support/EngineTest.h"

namespace {

using nlohmann::ordered_json;

// Drives the console's screen commands in two ways. One test feeds a whole script of JSON lines to
// the real program and reads the replies by position, so input line n, counted from 0, is answered
// at index n and an inserted command shifts the later indices. Answer parses one reply, giving
// null past the end and a discarded value for a line that is not JSON, without throwing. The other
// test calls the console in-process on a fixture MainUI, where it can hang its own listener on a
// button and count real presses.
ordered_json Answer(const program_test::Run& r, size_t i) {
    if (i >= r.lines.size()) return {};
    return ordered_json::parse(r.lines[i], nullptr, false);
}

TEST(ScreenConsoleProgramTest, TheLoadingScreenIsOpenAtStartAndGoneAfterItsSecond) {
    program_test::ScratchFolder scratch("sw-screen-console");
    // The two timed steps add up to 1.1 seconds: the first stops about halfway through the loading
    // second and the next passes its end.
    const std::string input =
        "{\"cmd\":\"step\",\"frames\":2}\n"
        "{\"cmd\":\"state\"}\n"
        "{\"cmd\":\"step\",\"seconds\":0.5}\n"
        "{\"cmd\":\"find\",\"path\":\"LoginUI/Bar/Fill\"}\n"
        "{\"cmd\":\"find\",\"path\":\"LoginUI/**/Title\"}\n"
        "{\"cmd\":\"key\",\"key\":\"Esc\"}\n"
        "{\"cmd\":\"click\",\"path\":\"LoginUI//Bar\"}\n"
        "{\"cmd\":\"key\",\"key\":\"Escape\"}\n"
        "{\"cmd\":\"step\",\"seconds\":0.6}\n"
        "{\"cmd\":\"state\"}\n"
        "{\"cmd\":\"click\",\"path\":\"LoginUI/**\"}\n";
    program_test::StartPastTheGuide(scratch.path() / "data");
    const program_test::Run r =
        program_test::RunProgram("--headless --console --data-dir '" + (scratch.path() / "data").string() + "'",
                                 input, scratch.path());
    ASSERT_EQ(r.status, 0) << r.errors;
    // Refused commands are answered too, so eleven lines in give eleven out. The index reads below
    // depend on that.
    ASSERT_EQ(r.lines.size(), 11u) << r.errors;

    // The boot waits only for the profile and the essential tables, so the menu opens behind
    // the loading screen within the first frames.
    EXPECT_EQ(Answer(r, 1)["screens"],
              ordered_json::array({"ToastUI", "LoginUI", "DamageUI", "CoineAndDiamondFlyUI", "MainUI"}));
    EXPECT_FLOAT_EQ(Answer(r, 1)["time"]["scale"].get<float>(), 1.0f) << "isPauseGame starts true, so the loading screen leaves the scale as it is";

    // Half a second into a one-second fill the bar is near 0.5; the band of 0.4 to 0.6 leaves room
    // for the two frames stepped earlier.
    const ordered_json bar = Answer(r, 3);
    EXPECT_EQ(bar["path"], "LoginUI/Bar/Fill");
    EXPECT_EQ(bar["active"], true);
    EXPECT_GT(bar["value"].get<double>(), 0.4);
    EXPECT_LT(bar["value"].get<double>(), 0.6);
    EXPECT_EQ(Answer(r, 4)["text"], "Spirewarden");

    // Key names must match in full: "Esc" is refused here, while "Escape" at index 7 is accepted,
    // after both refusals.
    EXPECT_EQ(Answer(r, 5)["ok"], false);
    EXPECT_NE(Answer(r, 5)["error"].get<std::string>().find("unknown key \"Esc\""), std::string::npos);
    EXPECT_EQ(Answer(r, 6)["ok"], false);
    EXPECT_NE(Answer(r, 6)["error"].get<std::string>().find("empty name"), std::string::npos);
    // The whole reply is compared, so an extra field, or another order in ordered_json, fails.
    EXPECT_EQ(Answer(r, 7), (ordered_json{{"ok", true}, {"key", "Escape"}}));

    const ordered_json after = Answer(r, 9);
    EXPECT_EQ(after["screens"], ordered_json::array({"ToastUI", "DamageUI", "CoineAndDiamondFlyUI", "MainUI"}));
    EXPECT_FLOAT_EQ(after["time"]["scale"].get<float>(), 1.5f) << "play resumed at the profile's speed";
    EXPECT_EQ(Answer(r, 10)["ok"], false) << "the loading screen has no button";
}

class ScreenClickTest : public testing_support::EngineTest {
protected:
    // The roots must be set before ShowUI, so that MainUI is built with the fixture folder first
    // in the list. The default roots stay listed behind it.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Catalogue& catalogue = engine::Catalogue::Get();
        catalogue.ResetToDefaults();
        std::vector<std::filesystem::path> roots = catalogue.roots();
        roots.insert(roots.begin(), std::filesystem::path(SPIREWARDEN_TEST_FIXTURES) / "console-screens");
        catalogue.SetRoots(roots);
        game::RegisterScreenConsoleCommands();
        game::UIManager::Instance()->ShowUI(game::UIType::MainUI);
        StepFrames(2);
    }
    // The catalogue is shared by the whole process, so the fixture root would otherwise stay in
    // place for later tests.
    void TearDown() override {
        EngineTest::TearDown();
        engine::Catalogue::Get().ResetToDefaults();
    }
    static ordered_json Run(const std::string& line) {
        return ordered_json::parse(engine::Console::Get().Execute(line), nullptr, false);
    }
};

TEST_F(ScreenClickTest, ClickPressesTheFirstLiveButtonAndNamesWhatItCannotPress) {
    // Counted by the button's own event, so a reply that claims a press without making one is
    // caught.
    int played = 0;
    engine::Transform* play = game::UIManager::Instance()->mMain->transform()->Find("Bottom/Play");
    ASSERT_NE(play, nullptr);
    play->gameObject()->GetComponent<engine::ui::Button>()->onClick.Add([&] { ++played; });

    struct Case {
        const char* path;
        bool ok;
        // The exact full path when ok is true, otherwise a piece of the error text.
        const char* clickedOrError;
    };
    const Case cases[] = {
        {"MainUI/Bottom/Play", true, "MainUI/Bottom/Play"},
        {"MainUI/*/Play", true, "MainUI/Bottom/Play"},
        {"**/Play", true, "MainUI/Bottom/Play"},
        {"MainUI/**", true, "MainUI/Bottom/Play"},  // the hidden one is passed over
        {"MainUI/Bottom/Locked", false, "not interactable"},
        {"MainUI/Bottom/Hidden", false, "hidden"},
        {"MainUI/Nope", false, "no button matches"},
    };
    int expectedPlays = 0;
    for (const Case& c : cases) {
        const ordered_json a = Run(std::string("{\"cmd\":\"click\",\"path\":\"") + c.path + "\"}");
        EXPECT_EQ(a["ok"], c.ok) << c.path << ": " << a.dump();
        if (c.ok) {
            EXPECT_EQ(a["clicked"], c.clickedOrError) << c.path;
            ++expectedPlays;
        } else {
            EXPECT_NE(a["error"].get<std::string>().find(c.clickedOrError), std::string::npos) << a.dump();
        }
    }
    // The four accepted cases must give exactly four presses; a refused click that still pressed
    // Play would show here.
    EXPECT_EQ(played, expectedPlays);

    const ordered_json locked = Run("{\"cmd\":\"find\",\"path\":\"MainUI/Bottom/Locked\"}");
    EXPECT_EQ(locked["interactable"], false);
    EXPECT_EQ(Run("{\"cmd\":\"find\",\"path\":\"MainUI/Bottom/Play\"}")["text"], "Play");
    EXPECT_EQ(Run("{\"cmd\":\"click\"}")["ok"], false);
}

}  // namespace
