#pragma once
// The game's tuning asset: one instance, loaded by the game flow. A fresh instance holds the
// defaults; the asset sets the values the game uses, and fields it leaves out keep the defaults.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/config/TableReader.h"

namespace game {

struct GameConfigBean {
    float ToastShowBetween = 0.2f;
    float ToastShowTime = 3;
    float WaitForNextLevelTime = 2;
    int32_t FirstLauncherMoney = 10;
    float mReviveInvincibleTime = 5;
    std::vector<int32_t> mUpgradeUnlockMoney;
    float mPlayerChooseEffectTimeBetween = 1;
    int32_t mReRollDiamondCount = 10;
    int32_t mReSetSkillDiamondCount = 200;
    int32_t mMaxStoreWatchAdForBox = 5;
    float FirLineGuideTime = 10;
    int32_t mFirLineGuideLevelId = 1;
    int32_t mFirLineGuideWaveId = 1;
    float BookGuideTime = 10;
    int32_t mBookGuideGuideLevelId = 1;
    int32_t mBookGuideGuideWaveId = 1;
    float SecLineGuideTime = 30;
    int32_t mSecLineGuideGuideLevelId = 1;
    int32_t mSecLineGuideGuideWaveId = 1;
    int32_t mUnlockShopThemeId = 2;
    int32_t mUnlockShopThemeLevelId = 2;
    int32_t mDailyAllFinishDiamondCount = 15;
    int32_t mAutoChooseWaitTime = 3;
    int32_t mGameTimeSpeedCount = 4;

    template <class V>
    static void Columns(V& v) {
        using Self = GameConfigBean;
        TABLE_COLUMN_IN(ToastShowBetween, ColumnRange::Seconds(3600));
        TABLE_COLUMN_IN(ToastShowTime, ColumnRange::Interval(3600));
        TABLE_COLUMN_IN(WaitForNextLevelTime, ColumnRange::Seconds(3600));
        TABLE_COLUMN_IN(FirstLauncherMoney, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(mReviveInvincibleTime, ColumnRange::Seconds(3600));
        TABLE_COLUMN_IN(mUpgradeUnlockMoney, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(mPlayerChooseEffectTimeBetween, ColumnRange::Seconds(3600));
        TABLE_COLUMN_IN(mReRollDiamondCount, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(mReSetSkillDiamondCount, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(mMaxStoreWatchAdForBox, ColumnRange::Count(0, 1000));
        TABLE_COLUMN_IN(FirLineGuideTime, ColumnRange::Seconds(3600)); TABLE_COLUMN(mFirLineGuideLevelId);
        TABLE_COLUMN(mFirLineGuideWaveId); TABLE_COLUMN_IN(BookGuideTime, ColumnRange::Seconds(3600));
        TABLE_COLUMN(mBookGuideGuideLevelId); TABLE_COLUMN(mBookGuideGuideWaveId);
        TABLE_COLUMN_IN(SecLineGuideTime, ColumnRange::Seconds(3600)); TABLE_COLUMN(mSecLineGuideGuideLevelId);
        TABLE_COLUMN(mSecLineGuideGuideWaveId); TABLE_COLUMN(mUnlockShopThemeId);
        TABLE_COLUMN(mUnlockShopThemeLevelId);
        TABLE_COLUMN_IN(mDailyAllFinishDiamondCount, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(mAutoChooseWaitTime, ColumnRange::Seconds(3600));
        TABLE_COLUMN_IN(mGameTimeSpeedCount, ColumnRange::Count(1, 100));
    }

    /// Reads the asset text (a JSON object of the fields). Faults are appended to `errors`, one
    /// line each naming `file` and the field, and logged; every field that reads is kept.
    static GameConfigBean FromText(std::string_view text, std::string_view file, std::vector<std::string>& errors);
};

}  // namespace game
