#pragma once
// The player's profile: all progress that outlives a run. SaveFields lists the keys of the save
// file, in file order (UserInfoSaveCodec).
#include "game/core/profile/HeroInfoModel.h"
#include "game/core/profile/PlayerDamageBaseModle.h"
#include "game/core/profile/ThemeModel.h"
#include "game/core/util/LocalDateTime.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

class SaveFieldReader;

class UserInfoModel {
public:
    /// Written as null; the game never sets it.
    std::optional<std::string> currentVersion;
    /// 0 until the first-launch coins were given, then 1.
    int32_t isFirstLoad = 0;
    /// 0-based position of the current scene.
    int32_t mCurrentIdx = 0;
    /// 1-based number of the furthest unlocked scene.
    int32_t mMaxThemeId = 1;
    int32_t mDiamond = 0;
    /// Tutorial steps done, by step id.
    std::map<int32_t, int32_t> mGuideStep;
    int64_t money = 0;
    PlayerDamageBaseModle mBaseModel;
    /// One entry per scene, in scene order.
    std::vector<ThemeModel> mthemeInfo;
    int32_t UnlockUpgradeCount = 1;
    /// One entry per hero, at position `Hero_id` - 1.
    std::vector<HeroInfoModel> mHeroInfo;
    /// 0-based position of the hero in use.
    int32_t mHeroChooseId = 0;
    bool isFirstGetBox = true;
    int32_t mTodayWatchAdCount = 0;
    /// When mTodayWatchAdCount was last reset.
    LocalDateTime mLastWatchAdTime;
    int32_t mTotalLevelCount = 1;
    bool mIsUnlockShop = false;
    std::vector<int32_t> mGetNomalRewardCount;
    std::vector<int32_t> mGetPayRewardCount;
    bool isOpenReview = false;
    int32_t todayPlayTimes = 0;
    int32_t todayUpgradeTimes = 0;
    int32_t todayKillEnemies = 0;
    int32_t todayChestsTimes = 0;
    int32_t todayKillBossTimes = 0;
    LocalDateTime lastRefreshDailyTime;
    /// Count of daily resets; picks the day's quests.
    int32_t lastRefreshDailyPos = 0;
    bool isTodayGetAll = false;
    /// Quest ID -> its reward was claimed today.
    std::map<int32_t, bool> todayDailyInfo;
    int32_t mTimeScaleIdx = 0;
    bool isAutoChoose = false;
    bool isAutoChooseGetAll = false;
    bool isUnlockAutoChoose = false;
    bool isUnlockAddSpeed = false;

    /// A new player's profile: the defaults above, with the watch-ad stamp at today's local
    /// midnight and the daily stamp at `now`.
    static UserInfoModel CreateFresh(const LocalDateTime& now);

    /// The game time scale while a level is played: 1.5 + 0.5 per speed step.
    float TimeScale() const { return 1.5f + 0.5f * static_cast<float>(mTimeScaleIdx); }

    /// The saved keys, in file order (SaveRecord). TimeScale follows them, written only.
    template <class V>
    static void SaveFields(V& v) {
        v("currentVersion", &UserInfoModel::currentVersion);
        v("isFirstLoad", &UserInfoModel::isFirstLoad);
        v("mCurrentIdx", &UserInfoModel::mCurrentIdx);
        v("mMaxThemeId", &UserInfoModel::mMaxThemeId);
        v("mDiamond", &UserInfoModel::mDiamond);
        v("mGuideStep", &UserInfoModel::mGuideStep);
        v("money", &UserInfoModel::money);
        v("mBaseModel", &UserInfoModel::mBaseModel);
        v("mthemeInfo", &UserInfoModel::mthemeInfo);
        v("UnlockUpgradeCount", &UserInfoModel::UnlockUpgradeCount);
        v("mHeroInfo", &UserInfoModel::mHeroInfo);
        v("mHeroChooseId", &UserInfoModel::mHeroChooseId);
        v("isFirstGetBox", &UserInfoModel::isFirstGetBox);
        v("mTodayWatchAdCount", &UserInfoModel::mTodayWatchAdCount);
        v("mLastWatchAdTime", &UserInfoModel::mLastWatchAdTime);
        v("mTotalLevelCount", &UserInfoModel::mTotalLevelCount);
        v("mIsUnlockShop", &UserInfoModel::mIsUnlockShop);
        v("mGetNomalRewardCount", &UserInfoModel::mGetNomalRewardCount);
        v("mGetPayRewardCount", &UserInfoModel::mGetPayRewardCount);
        v("isOpenReview", &UserInfoModel::isOpenReview);
        v("todayPlayTimes", &UserInfoModel::todayPlayTimes);
        v("todayUpgradeTimes", &UserInfoModel::todayUpgradeTimes);
        v("todayKillEnemies", &UserInfoModel::todayKillEnemies);
        v("todayChestsTimes", &UserInfoModel::todayChestsTimes);
        v("todayKillBossTimes", &UserInfoModel::todayKillBossTimes);
        v("lastRefreshDailyTime", &UserInfoModel::lastRefreshDailyTime);
        v("lastRefreshDailyPos", &UserInfoModel::lastRefreshDailyPos);
        v("isTodayGetAll", &UserInfoModel::isTodayGetAll);
        v("todayDailyInfo", &UserInfoModel::todayDailyInfo);
        v("mTimeScaleIdx", &UserInfoModel::mTimeScaleIdx);
        v("isAutoChoose", &UserInfoModel::isAutoChoose);
        v("isAutoChooseGetAll", &UserInfoModel::isAutoChooseGetAll);
        v("isUnlockAutoChoose", &UserInfoModel::isUnlockAutoChoose);
        v("isUnlockAddSpeed", &UserInfoModel::isUnlockAddSpeed);
    }

    /// The saved form: the fields in order, then TimeScale.
    nlohmann::ordered_json ToSaveJson() const;
    /// Fills the fields from their saved form; TimeScale and unknown keys are ignored. Values
    /// no play can reach (negative coins or diamonds, a current scene that is not unlocked) are
    /// noted as problems and replaced by the nearest sane value.
    void ReadSave(SaveFieldReader& reader);

private:
    void KeepInRange(SaveFieldReader& reader);
};

}  // namespace game
