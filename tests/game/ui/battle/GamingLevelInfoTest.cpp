// The HUD's level strip: one cell per level of the scene, boss levels wider and numbered, the
// pictures of won, current and coming levels, and the scroll that brings the level five before
// the current one to the start from the sixth level on.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "game/ui/battle/GamingLevelInfo.h"
#include "game/ui/battle/GamingLevelInfoItem.h"
#include "tests/game/core/flow/FlowFixture.h"

namespace {

using game::GamingLevelInfo;
using game::GamingLevelInfoItem;
using game::LevelBean;

// Builds a level strip by hand from bare game objects, moves the fixture's game manager from level
// to level, and reads back what the strip made of it. MakeStrip comes first in each test, and
// RefreshUI is called after each level change, because the scroll target and the list of levels
// are read from its result. The picture rules are checked without any running level, through
// PictureFor and through SetData on the template cell.
class LevelStripTest : public flow_test::FlowTest {
protected:
    GamingLevelInfo* MakeStrip() {
        engine::GameObject* root = engine::GameObject::Create("LevelInfo");
        // Kept inactive until mScroller and mNormalCell are assigned below, so the strip never
        // becomes active with those references still empty.
        root->SetActive(false);
        engine::ui::RectTransform::Ensure(root)->SetSizeDelta({600, 60});
        auto* list = root->AddComponent<engine::ui::RecyclingList>();
        list->SetScrollDirection(engine::ui::ScrollDirection::Horizontal);
        engine::GameObject* cellGo = engine::GameObject::Create("Cell", &root->transform());
        engine::ui::RectTransform::Ensure(cellGo);
        auto* cell = cellGo->AddComponent<GamingLevelInfoItem>();
        engine::GameObject* iconGo = engine::GameObject::Create("Icon", &cellGo->transform());
        engine::ui::RectTransform::Ensure(iconGo);
        cell->mIcon = iconGo->AddComponent<engine::ui::Image>();
        engine::GameObject* textGo = engine::GameObject::Create("Text", &cellGo->transform());
        engine::ui::RectTransform::Ensure(textGo);
        cell->mBossLevelText = textGo->AddComponent<engine::ui::Text>();
        auto* strip = root->AddComponent<GamingLevelInfo>();
        strip->mScroller = list;
        strip->mNormalCell = cell;
        root->SetActive(true);
        StepFrames(1);
        return strip;
    }
};

TEST_F(LevelStripTest, TheTwelfthLevelBringsTheSeventhToTheStartAndTheThirdDoesNotScroll) {
    GamingLevelInfo* strip = MakeStrip();
    StartLevel(2);
    // StartLevel counts from zero within the scene, so 2 is the third level, Star + 2.
    ASSERT_EQ(gm->mLevelBean().Id, Scene().Star + 2);
    strip->RefreshUI();
    // A target of -1 means no scroll: at index 2 there is no level five places earlier.
    EXPECT_EQ(strip->JumpTarget(), -1);

    // Nine wins move the index from 2 to 11, the twelfth level. The target is then 11 - 5 = 6,
    // which is the seventh cell because cells count from zero.
    for (int i = 0; i < 9; ++i) gm->NextLevel(true);
    ASSERT_EQ(gm->mLevelBean().Id, Scene().Star + 11);
    strip->RefreshUI();
    EXPECT_EQ(strip->JumpTarget(), 6);
    // End belongs to the scene, hence the + 1.
    EXPECT_EQ(static_cast<int32_t>(strip->_beans.size()), Scene().End - Scene().Star + 1);
    EXPECT_EQ(strip->_beans.front().Id, Scene().Star);
    StepSeconds(1.0);  // the bouncing move has ended
    // The list cannot scroll further than scrollSize, so when the cells after the target do not
    // fill the view, the end of the list is the expected position instead.
    EXPECT_NEAR(strip->mScroller->scrollPosition(),
                std::min(strip->mScroller->CellPosition(6), strip->mScroller->scrollSize()), 1.0f);

}

TEST_F(LevelStripTest, BossLevelsAreWiderAndNumberedAndPicturesFollowTheCurrentLevel) {
    GamingLevelInfo* strip = MakeStrip();
    StartLevel(0);
    strip->RefreshUI();
    engine::ui::RecyclingList& list = *strip->mScroller;
    for (int i = 0; i < static_cast<int>(strip->_beans.size()); ++i)
        EXPECT_FLOAT_EQ(strip->GetCellViewSize(list, i), strip->_beans[i].BOSS_Id > 0 ? 52.0f : 22.0f) << i;

    LevelBean level;
    // The level stays at 5 while the current one varies: 6 makes it won, 5 current and 4 still to
    // come. The sprite names must match exactly, odd spellings included.
    level.Id = 5;
    struct Case {
        int32_t boss, current;
        const char* picture;
    };
    const Case cases[] = {{0, 6, "Gmae_icon_green"}, {0, 5, "Game_icon_huang"}, {0, 4, "Game_icon_hui"},
                          {7, 6, "Game_icon_lv"},    {7, 5, "Game_icon_yellor"}, {7, 4, "Game_icon_grey"}};
    for (const Case& c : cases) {
        level.BOSS_Id = c.boss;
        EXPECT_EQ(GamingLevelInfoItem::PictureFor(level, c.current), c.picture) << c.boss << " " << c.current;
    }
    game::SceneinfoBean scene;
    // With the scene starting at 1, the level's place in it, 5 - 1 + 1, is the same as its Id.
    scene.Star = 1;
    auto* cell = strip->mNormalCell;
    level.BOSS_Id = 7;
    cell->SetData(level, scene, 5);
    EXPECT_TRUE(cell->mBossLevelText->gameObject()->activeSelf());
    EXPECT_EQ(cell->mBossLevelText->text(), "5");
    EXPECT_EQ(cell->mIcon->spriteName(), "Game_icon_yellor");
    // The same cell is filled again, as happens in a recycling list, so SetData has to hide the
    // number left by the boss level.
    level.BOSS_Id = 0;
    cell->SetData(level, scene, 5);
    EXPECT_FALSE(cell->mBossLevelText->gameObject()->activeSelf());
}

}  // namespace
