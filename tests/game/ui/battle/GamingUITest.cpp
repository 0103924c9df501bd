// The battle HUD on its shipped layout: the level markers (a boss level, the scene's last
// level), the boss bar, the speed panel's steps and the automatic-choice button, each shown
// only once unlocked, and the speed text format.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/ui/battle/GamingUI.h"
#include "tests/game/core/flow/FlowFixture.h"

namespace {

using game::GamingUI;
using game::UIType;

// Opens the battle HUD through the UI manager, changes the level or the profile, raises
// OnGameBegin by hand and then reads the HUD's pictures, texts and visibility. Hud has to come
// before Begin, because the checks depend on an open HUD reacting to that event. A change to an
// unlock flag or to the level is likewise followed by a new raise before it is checked, while
// button presses are expected to show at once.
class GamingUITest : public flow_test::FlowTest {
protected:
    GamingUI* Hud() {
        game::UIManager::Instance()->ShowUI(UIType::GamingUI);
        StepFrames(3);
        // The result is null when the screen is not loaded or is of another class, so each test
        // asserts on it before going on.
        game::UICache* cache = game::UIManager::Instance()->GetUI(UIType::GamingUI);
        return cache && cache->UI() ? dynamic_cast<GamingUI*>(cache->UI()) : nullptr;
    }
    void Begin(int wave) {
        // The wave counts from zero: Begin(3) starts level 4.
        StartLevel(wave);
        game::GameEvent::OnGameBegin.Raise();
    }
};

TEST_F(GamingUITest, BossAndLastLevelsChangeTheMarkersAndTheBossBar) {
    GamingUI* hud = Hud();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->ui_NextIcon, nullptr);
    Begin(3);  // level 4: an ordinary level before a boss
    EXPECT_EQ(hud->ui_CurrentIcon->spriteName(), "Game_img_guan");
    EXPECT_EQ(hud->ui_CurrentTxt->text(), "4");
    // The marker shows what comes next, and a boss is shown by its picture alone, so the number
    // beside it is hidden.
    EXPECT_EQ(hud->ui_NextIcon->spriteName(), "Game_icon_boss");
    EXPECT_FALSE(hud->ui_NextTxt->gameObject()->activeSelf());
    EXPECT_FALSE(hud->ui_BossHealth->gameObject()->activeSelf());

    gm->NextLevel(true);  // level 5: the boss
    game::GameEvent::OnGameBegin.Raise();
    EXPECT_EQ(hud->ui_CurrentIcon->spriteName(), "Game_icon_boss");
    EXPECT_FALSE(hud->ui_CurrentTxt->gameObject()->activeSelf());
    EXPECT_TRUE(hud->ui_BossHealth->gameObject()->activeSelf());
    // The bar's value is a fraction, so 1 is a boss at full health.
    EXPECT_FLOAT_EQ(hud->ui_BossHealth->value(), 1);

    // Fifteen wins from level 5 reach level 20. The assertion that follows ties this to the
    // scene's End, so a changed level table fails there and not in the marker checks.
    for (int i = 0; i < 15; ++i) gm->NextLevel(true);  // level 20, the scene's last
    ASSERT_EQ(gm->mLevelBean().Id, Scene().End);
    game::GameEvent::OnGameBegin.Raise();
    EXPECT_EQ(hud->ui_NextIcon->spriteName(), "Game_img_wiin");
    EXPECT_FALSE(hud->ui_NextTxt->gameObject()->activeSelf());
}

TEST_F(GamingUITest, SpeedStepsRunFromOneAndAHalfToTheLastStep) {
    GamingUI* hud = Hud();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->ui_TimeScaleBg, nullptr);
    profile->isUnlockAddSpeed = false;
    Begin(0);
    EXPECT_FALSE(hud->ui_TimeScaleBg->activeSelf()) << "locked";

    profile->isUnlockAddSpeed = true;
    // The index counts half steps above 1.5, so 0 is 1.5x and also the lowest speed, which is why
    // the left button is disabled.
    profile->mTimeScaleIdx = 0;
    game::GameEvent::OnGameBegin.Raise();
    EXPECT_TRUE(hud->ui_TimeScaleBg->activeSelf());
    EXPECT_EQ(hud->ui_ScaleText->text(), "1.5x");
    EXPECT_FALSE(hud->ui_TL->interactable());
    EXPECT_TRUE(hud->ui_TR->interactable());
    // This value is the highest index, not the number of speeds: indices 0 to steps give steps + 1
    // speeds.
    const int32_t steps = gm->GameConfig()->mGameTimeSpeedCount;
    // Three presses more than needed. They call the handler directly, so the limit has to hold
    // even after ui_TR has stopped being interactable.
    for (int i = 0; i < steps + 3; ++i) hud->OnButtonClick(hud->ui_TR);
    EXPECT_EQ(profile->mTimeScaleIdx, steps) << "never past the last step";
    EXPECT_FALSE(hud->ui_TR->interactable());
    EXPECT_EQ(hud->ui_ScaleText->text(), GamingUI::SpeedText(1.5f + 0.5f * static_cast<float>(steps)));
    // One step down from the top must make the right button usable again.
    hud->OnButtonClick(hud->ui_TL);
    EXPECT_EQ(profile->mTimeScaleIdx, steps - 1);
    EXPECT_TRUE(hud->ui_TR->interactable());
    // The new speed is the game's when it next resumes.
    gm->RestartGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), profile->TimeScale());

    // A whole speed keeps its decimal, so the text has the same form at each step.
    EXPECT_EQ(GamingUI::SpeedText(2.0f), "2.0x");
    EXPECT_EQ(GamingUI::SpeedText(2.5f), "2.5x");
}

TEST_F(GamingUITest, TheAutomaticChoiceButtonShowsOnceUnlockedAndFlipsTheSwitch) {
    GamingUI* hud = Hud();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->ui_AutoChoose, nullptr);
    profile->isUnlockAutoChoose = false;
    Begin(0);
    EXPECT_FALSE(hud->ui_AutoChoose->gameObject()->activeSelf());
    profile->isUnlockAutoChoose = true;
    profile->isAutoChoose = false;
    game::GameEvent::OnGameBegin.Raise();
    auto* picture = hud->ui_AutoChoose->gameObject()->GetComponent<engine::ui::Image>();
    EXPECT_TRUE(hud->ui_AutoChoose->gameObject()->activeSelf());
    EXPECT_EQ(picture->spriteName(), "Game_button_off");
    // No event is raised after the press: the handler itself must change both the saved switch and
    // the picture.
    hud->OnButtonClick(hud->ui_AutoChoose);
    EXPECT_TRUE(profile->isAutoChoose);
    EXPECT_EQ(picture->spriteName(), "Game_button_on");
}

}  // namespace
