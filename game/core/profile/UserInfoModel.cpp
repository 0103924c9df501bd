#include "game/core/profile/UserInfoModel.h"

#include "game/core/profile/SaveFieldReader.h"

namespace game {

namespace {

template <typename V>
nlohmann::ordered_json KeyedByNumber(const std::map<int32_t, V>& map) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [key, value] : map) j[std::to_string(key)] = value;
    return j;
}

template <typename T>
nlohmann::ordered_json Records(const std::vector<T>& items) {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const T& item : items) j.push_back(item.ToSaveJson());
    return j;
}

}  // namespace

UserInfoModel UserInfoModel::CreateFresh(const LocalDateTime& now) {
    UserInfoModel profile;
    profile.mLastWatchAdTime = now.StartOfDay();
    profile.lastRefreshDailyTime = now;
    return profile;
}

nlohmann::ordered_json UserInfoModel::ToSaveJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["currentVersion"] = currentVersion ? nlohmann::ordered_json(*currentVersion) : nlohmann::ordered_json(nullptr);
    j["isFirstLoad"] = isFirstLoad;
    j["mCurrentIdx"] = mCurrentIdx;
    j["mMaxThemeId"] = mMaxThemeId;
    j["mDiamond"] = mDiamond;
    j["mGuideStep"] = KeyedByNumber(mGuideStep);
    j["money"] = money;
    j["mBaseModel"] = mBaseModel.ToSaveJson();
    j["mthemeInfo"] = Records(mthemeInfo);
    j["UnlockUpgradeCount"] = UnlockUpgradeCount;
    j["mHeroInfo"] = Records(mHeroInfo);
    j["mHeroChooseId"] = mHeroChooseId;
    j["isFirstGetBox"] = isFirstGetBox;
    j["mTodayWatchAdCount"] = mTodayWatchAdCount;
    j["mLastWatchAdTime"] = mLastWatchAdTime.ToIso8601();
    j["mTotalLevelCount"] = mTotalLevelCount;
    j["mIsUnlockShop"] = mIsUnlockShop;
    j["mGetNomalRewardCount"] = mGetNomalRewardCount;
    j["mGetPayRewardCount"] = mGetPayRewardCount;
    j["isOpenReview"] = isOpenReview;
    j["todayPlayTimes"] = todayPlayTimes;
    j["todayUpgradeTimes"] = todayUpgradeTimes;
    j["todayKillEnemies"] = todayKillEnemies;
    j["todayChestsTimes"] = todayChestsTimes;
    j["todayKillBossTimes"] = todayKillBossTimes;
    j["lastRefreshDailyTime"] = lastRefreshDailyTime.ToIso8601();
    j["lastRefreshDailyPos"] = lastRefreshDailyPos;
    j["isTodayGetAll"] = isTodayGetAll;
    j["todayDailyInfo"] = KeyedByNumber(todayDailyInfo);
    j["mTimeScaleIdx"] = mTimeScaleIdx;
    j["isAutoChoose"] = isAutoChoose;
    j["isAutoChooseGetAll"] = isAutoChooseGetAll;
    j["isUnlockAutoChoose"] = isUnlockAutoChoose;
    j["isUnlockAddSpeed"] = isUnlockAddSpeed;
    j["TimeScale"] = TimeScale();
    return j;
}

void UserInfoModel::ReadSave(SaveFieldReader& reader) {
    reader.Read("currentVersion", currentVersion);
    reader.Read("isFirstLoad", isFirstLoad);
    reader.Read("mCurrentIdx", mCurrentIdx);
    reader.Read("mMaxThemeId", mMaxThemeId);
    reader.Read("mDiamond", mDiamond);
    reader.Read("mGuideStep", mGuideStep);
    reader.Read("money", money);
    reader.ReadObject("mBaseModel", mBaseModel);
    reader.ReadObjects("mthemeInfo", mthemeInfo);
    reader.Read("UnlockUpgradeCount", UnlockUpgradeCount);
    reader.ReadObjects("mHeroInfo", mHeroInfo);
    reader.Read("mHeroChooseId", mHeroChooseId);
    reader.Read("isFirstGetBox", isFirstGetBox);
    reader.Read("mTodayWatchAdCount", mTodayWatchAdCount);
    reader.Read("mLastWatchAdTime", mLastWatchAdTime);
    reader.Read("mTotalLevelCount", mTotalLevelCount);
    reader.Read("mIsUnlockShop", mIsUnlockShop);
    reader.Read("mGetNomalRewardCount", mGetNomalRewardCount);
    reader.Read("mGetPayRewardCount", mGetPayRewardCount);
    reader.Read("isOpenReview", isOpenReview);
    reader.Read("todayPlayTimes", todayPlayTimes);
    reader.Read("todayUpgradeTimes", todayUpgradeTimes);
    reader.Read("todayKillEnemies", todayKillEnemies);
    reader.Read("todayChestsTimes", todayChestsTimes);
    reader.Read("todayKillBossTimes", todayKillBossTimes);
    reader.Read("lastRefreshDailyTime", lastRefreshDailyTime);
    reader.Read("lastRefreshDailyPos", lastRefreshDailyPos);
    reader.Read("isTodayGetAll", isTodayGetAll);
    reader.Read("todayDailyInfo", todayDailyInfo);
    reader.Read("mTimeScaleIdx", mTimeScaleIdx);
    reader.Read("isAutoChoose", isAutoChoose);
    reader.Read("isAutoChooseGetAll", isAutoChooseGetAll);
    reader.Read("isUnlockAutoChoose", isUnlockAutoChoose);
    reader.Read("isUnlockAddSpeed", isUnlockAddSpeed);
}

}  // namespace game
