#pragma once
// Screen kinds. The value is also the drawing order: a screen is drawn with sorting order
// value x 100, so a higher value lies above a lower one. The display text says whether the
// screen dims everything behind it ("true") or not ("false"); the screen manager reads it when
// it decides who owns the dimming layer. A screen's asset is UICache::mUIPath + name + ".lvobj".
#include <cstdint>

#include "game/core/util/EnumDisplayAttribute.h"
#include "game/core/util/EnumExtentions.h"

namespace game {

enum class UIType : int32_t {
    MainUI = 0,
    GamingUI = 1,
    ChooseUI = 2,
    GamePause = 3,
    ReviveUI = 4,
    FailureUI = 5,
    HeroInfoUI = 6,
    BoxNoticeUI = 7,
    LevelRewardsUI = 8,
    LevelRewardAuto = 9,
    LevelRewardHeroUI = 10,
    BoxUI = 11,
    MagicHelpUI = 12,
    GuideUI = 13,
    UnLockNewUI = 14,
    GemsUI = 15,
    NormalStoreUI = 16,
    DailyQuestUI = 17,
    DamageUI = 19,
    ToastUI = 20,
    CoineAndDiamondFlyUI = 21,
    SettingUI = 22,
    LoginUI = 23,
    DebugUI = 24,
};

template <>
struct EnumMembers<UIType> {
    static constexpr EnumMember<UIType> values[] = {
        GAME_ENUM_DISPLAY(UIType, MainUI, "false"),
        GAME_ENUM_DISPLAY(UIType, GamingUI, "false"),
        GAME_ENUM_DISPLAY(UIType, ChooseUI, "true"),
        GAME_ENUM_DISPLAY(UIType, GamePause, "true"),
        GAME_ENUM_DISPLAY(UIType, ReviveUI, "false"),
        GAME_ENUM_DISPLAY(UIType, FailureUI, "true"),
        GAME_ENUM_DISPLAY(UIType, HeroInfoUI, "true"),
        GAME_ENUM_DISPLAY(UIType, BoxNoticeUI, "true"),
        GAME_ENUM_DISPLAY(UIType, LevelRewardsUI, "true"),
        GAME_ENUM_DISPLAY(UIType, LevelRewardAuto, "true"),
        GAME_ENUM_DISPLAY(UIType, LevelRewardHeroUI, "true"),
        GAME_ENUM_DISPLAY(UIType, BoxUI, "true"),
        GAME_ENUM_DISPLAY(UIType, MagicHelpUI, "true"),
        GAME_ENUM_DISPLAY(UIType, GuideUI, "false"),
        GAME_ENUM_DISPLAY(UIType, UnLockNewUI, "false"),
        GAME_ENUM_DISPLAY(UIType, GemsUI, "true"),
        GAME_ENUM_DISPLAY(UIType, NormalStoreUI, "true"),
        GAME_ENUM_DISPLAY(UIType, DailyQuestUI, "true"),
        GAME_ENUM_DISPLAY(UIType, DamageUI, "false"),
        GAME_ENUM_DISPLAY(UIType, ToastUI, "false"),
        GAME_ENUM_DISPLAY(UIType, CoineAndDiamondFlyUI, "false"),
        GAME_ENUM_DISPLAY(UIType, SettingUI, "true"),
        GAME_ENUM_DISPLAY(UIType, LoginUI, "false"),
        GAME_ENUM_DISPLAY(UIType, DebugUI, "false"),
    };
};

/// The sorting order a screen of this kind is drawn with.
constexpr int SortingOrderOf(UIType type) { return static_cast<int>(type) * 100; }

/// Whether screens of this kind dim what lies behind them (their display text holds "true").
constexpr bool DimsBehind(UIType type) {
    return EnumExtentions::Display(type).find("true") != std::string_view::npos;
}

}  // namespace game
