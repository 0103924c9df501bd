// The kind lists that content refers to by name and number: screen kinds with their dimming
// texts, drawing orders and asset addresses, effect and sound kinds, and the address roots.
// Prefabs, tables and saves name these values, so a renamed or renumbered entry breaks content.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>

#include "game/core/assets/AddressPathConfig.h"
#include "game/core/fx/AudioSourceType.h"
#include "game/core/fx/EffctType.h"
#include "game/core/fx/EffectManager.h"
#include "game/core/ui/UICache.h"
#include "game/core/ui/UIType.h"
#include "game/core/util/EnumExtentions.h"

namespace game {
namespace {

// Each name is looked up first and its number compared afterwards, so a renamed kind stops at the
// lookup and a renumbered one fails on the value.
TEST(KindTablesTest, ScreenKindsKeepTheirNumbersDimmingTextsOrdersAndAddresses) {
    struct Case {
        // Also the base of the drawing order, so renumbering moves a screen in front of or behind
        // others.
        int value;
        const char* name;
        bool dims;
    };
    const Case cases[] = {
        {0, "MainUI", false},          {1, "GamingUI", false},         {2, "ChooseUI", true},
        {3, "GamePause", true},        {4, "ReviveUI", false},         {5, "FailureUI", true},
        {6, "HeroInfoUI", true},       {7, "BoxNoticeUI", true},       {8, "LevelRewardsUI", true},
        {9, "LevelRewardAuto", true},  {10, "LevelRewardHeroUI", true}, {11, "BoxUI", true},
        {12, "MagicHelpUI", true},     {13, "GuideUI", false},         {14, "UnLockNewUI", false},
        {15, "GemsUI", true},          {16, "NormalStoreUI", true},    {17, "DailyQuestUI", true},
        {19, "DamageUI", false},       {20, "ToastUI", false},         {21, "CoineAndDiamondFlyUI", false},
        {22, "SettingUI", true},       {23, "LoginUI", false},         {24, "DebugUI", false},
    };
    // A kind added to the enum without a row here fails on the count, before the rows are
    // compared.
    ASSERT_EQ(EnumNames<UIType>::All().size(), std::size(cases));
    for (const Case& c : cases) {
        const std::optional<UIType> type = EnumNames<UIType>::FromName(c.name);
        ASSERT_TRUE(type.has_value()) << c.name;
        EXPECT_EQ(static_cast<int>(*type), c.value) << c.name;
        // Display gives the dimming as text, and DimsBehind must give the same answer as a bool.
        EXPECT_EQ(EnumExtentions::Display(*type), c.dims ? "true" : "false") << c.name;
        EXPECT_EQ(DimsBehind(*type), c.dims) << c.name;
        // Neighbouring numbers lie 100 apart: ChooseUI draws at 200, DebugUI at 2400.
        EXPECT_EQ(SortingOrderOf(*type), c.value * 100) << c.name;
        // The address is formed from the name, so a renamed kind needs its asset renamed with it:
        // BoxUI ends in BoxUI.lvobj.
        EXPECT_EQ(UICache(*type).Address(), std::string("Assets/UIKit/Res/Lvobjs/UI/") + c.name + ".lvobj");
    }
    // The numbers jump from 17 to 19, and a value in the gap yields an empty name instead of a
    // neighbour's.
    EXPECT_EQ(EnumNames<UIType>::Name(static_cast<UIType>(18)), "") << "18 is no screen kind";
}

TEST(KindTablesTest, EffectKindsAreNumberedInOrderAndNameTheirAssets) {
    // The position in this list is the expected number: Boom_Des is 8, and an entry put in before
    // it would shift it and all that follow. The spelling counts too, as in mana01 beside Mana02,
    // because the name becomes the file name.
    const char* const names[] = {
        "ARA_Des",  "ASP_Des",    "ASR_Des",   "ATK_Des",    "BDA_Des",       "BHN_Des", "BombRing",
        "Bonus_Des", "Boom_Des",  "Bounce_Des", "BRA_Des",   "CardEpic",      "CardLeg", "CardNor",
        "Column",   "CRF_Des",    "CRI_Des",   "FDA_Des",    "FDR_Des",       "Field_Des", "FRA_Des",
        "GoldGems", "HP_Des",     "HR_Des",    "Lifesteal_Des", "mana01",     "Mana02",  "Mana03",
        "MST_Des",  "ODA_Des",    "OKL_Des",   "Orbs_Des",   "OSP_Des",       "RIC_Des", "Shower_Des",
        "Slows_Des", "SOT_Des",   "ST_Des",    "SW_Des",     "TGB_Des",       "Tower_Des",
    };
    ASSERT_EQ(EnumNames<EffctType>::All().size(), std::size(names));
    for (int value = 0; value < static_cast<int>(std::size(names)); ++value) {
        const auto type = static_cast<EffctType>(value);
        EXPECT_EQ(EnumNames<EffctType>::Name(type), names[value]) << value;
        EXPECT_EQ(EffectManager::AddressOf(type),
                  std::string("Assets/UIKit/Res/Lvobjs/Effects/") + names[value] + ".lvobj");
    }
}

TEST(KindTablesTest, SoundKindsAreNumberedInOrder) {
    // Numbered by position again: SceneMusic1 to SceneMusic5 are 20 to 24.
    const char* const names[] = {
        "Arrow_Attack", "Arrow_Shoot", "Boss_Warning", "Box_Appear",   "Box_Reward",  "Button_Choose",
        "Button_Click", "Card_Get",    "Card_Spin",    "Field_Attack", "Field_Loop",  "Get_Skill",
        "Gold_Gain",    "GUI_Choose",  "Hero_Choose",  "Hero_Levelup", "LowHealth",   "Magic_Shoot",
        "MainMusic",    "NewBest",     "SceneMusic1",  "SceneMusic2",  "SceneMusic3", "SceneMusic4",
        "SceneMusic5",  "Time",        "Tower_Destroy", "Upgrade",
    };
    // The sizes are compared first, because an entry added at the end would pass the loop unseen.
    ASSERT_EQ(EnumNames<AudioSourceType>::All().size(), std::size(names));
    for (int value = 0; value < static_cast<int>(std::size(names)); ++value)
        EXPECT_EQ(EnumNames<AudioSourceType>::Name(static_cast<AudioSourceType>(value)), names[value]) << value;
}

TEST(KindTablesTest, AddressRoots) {
    struct Case {
        // Held as std::string, so that EXPECT_EQ compares the text and not two pointers.
        const std::string& address;
        const char* expected;
    };
    const Case cases[] = {
        {AddressPathConfig::GlobaleConfig, "Assets/UIKit/Res/ScriptableObjects/GameConfigBean.asset"},
        {AddressPathConfig::MainTexturePath, "Assets/UIKit/Res/UIDesign/MainUI.spriteatlas"},
        {AddressPathConfig::ScenesPath, "Assets/UIKit/Res/Scenes/"},
        {AddressPathConfig::HerosPath, "Assets/UIKit/Res/Lvobjs/Heroes/"},
        {AddressPathConfig::AudioClipPath, "Assets/UIKit/Res/AudioClips/"},
    };
    // The first two name a single asset. The other three are folders and keep their closing slash,
    // so that a name can be appended directly.
    for (const Case& c : cases) EXPECT_EQ(c.address, c.expected);
}

}  // namespace
}  // namespace game
