#include "game/core/profile/UserInfoManager.h"

#include "engine/core/FrameSystem.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/profile/SaveFileStore.h"
#include "game/core/profile/UserInfoSaveCodec.h"
#include "game/core/util/LocalClock.h"
#include "game/core/util/PlatformLog.h"
#include "game/core/util/UtilsLog.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace game {

namespace {

// The last thing a frame does: a change made anywhere in it (a press, a landing reward, the
// flow) is on disk before the next frame starts, and a frame of many changes writes once.
class ProfileSaveAtFrameEnd : public engine::FrameSystem {
public:
    int order() const override { return 1'000'000; }  // after drawing
    void OnRender() override {
        if (UserInfoManager::HasInstance()) UserInfoManager::Instance()->SaveIfRequested();
    }
};

ProfileSaveAtFrameEnd& FrameEndSaver() {
    static ProfileSaveAtFrameEnd saver;
    return saver;
}

// The local date of `stamp`, read on `now`'s clock, is before `now`'s: a day has begun since.
bool IsLaterLocalDate(const LocalDateTime& now, const LocalDateTime& stamp) {
    return stamp.WithOffset(now.Offset()).LocalDate() < now.LocalDate();
}

}  // namespace

void UserInfoManager::Awake() {
    LoadData(engine::Application::persistentDataPath());
    engine::Application::OnFocusChanged.Add(this, &UserInfoManager::OnApplicationFocus);
    engine::World::Get().AddSystem(&FrameEndSaver());
}

void UserInfoManager::OnDestroy() {
    engine::Application::OnFocusChanged.Remove(this, &UserInfoManager::OnApplicationFocus);
    engine::World::Get().RemoveSystem(&FrameEndSaver());
}

// A phone app may be killed in the background without notice: a focus loss saves whatever
// changed since the last save point.
void UserInfoManager::OnApplicationFocus(bool focus) {
    if (focus) return;
    std::string error;
    if (!SaveUserInfo(&error)) engine::Application::ReportSaveFailure("the profile was not saved: " + error);
}

// A save that decodes becomes the profile, and a missing one gives a fresh profile with nothing to
// protect. A file that fails to read or decode also gives a fresh profile, but it must be moved
// aside, and if that fails saving is switched off.
void UserInfoManager::LoadData(const std::string& dataFolder) {
    const LocalDateTime now = LocalClock::Now();
    if (dataFolder.empty()) {
        // "/UserData" at the file system's root is nobody's save; play on with a fresh profile.
        PlatformLog::LogError("No data folder is set; the profile starts fresh and will not be saved");
        // The empty path is what makes SaveUserInfo refuse later.
        dataStoragePath.clear();
        _data = UserInfoModel::CreateFresh(now);
        CheckNewDay();
        isInit = true;
        return;
    }
    dataStoragePath = dataFolder + "/UserData";
    _savingOff.clear();
    const SaveFileStore store(dataStoragePath);
    const SaveFileStore::ReadResult file = store.ReadText();

    std::optional<UserInfoSaveCodec::Decoded> decoded;
    std::string why;
    switch (file.status) {
        case SaveFileStore::ReadStatus::Missing:
            break;
        case SaveFileStore::ReadStatus::Read:
            decoded = UserInfoSaveCodec::Read(file.text, now, &why);
            break;
        case SaveFileStore::ReadStatus::Failed:
            why = "it cannot be read: " + file.error;
            break;
    }

    if (decoded) {
        _data = std::move(decoded->profile);
        for (const std::string& problem : decoded->problems)
            PlatformLog::LogWarning(fmt::format("Save file {}: {}", dataStoragePath, problem));
    } else {
        _data = UserInfoModel::CreateFresh(now);
        if (file.status != SaveFileStore::ReadStatus::Missing) {
            // The next save would replace it, so keep it where a player or support can find it.
            std::string error;
            if (const auto aside = store.MoveAside(now, &error))
                PlatformLog::LogError(fmt::format(
                    "Save file {} is unreadable ({}); kept it as {} and started a new profile", dataStoragePath, why,
                    *aside));
            else
                SwitchSavingOff(fmt::format("the save file {} is unreadable ({}) and could not be kept aside ({})",
                                            dataStoragePath, why, error));
        }
    }

    // Runs on loaded and fresh profiles alike, after _data is in place, since it compares the
    // dates stored there.
    CheckNewDay();
    isInit = true;
}

void UserInfoManager::SwitchSavingOff(std::string reason) {
    // Said once, here: every later save is refused quietly and only reported to the caller.
    PlatformLog::LogError(fmt::format("Saving is off for this session: {}; a new profile started and it will not "
                                      "be written over the old save",
                                      reason));
    // The reason doubles as the switch: SaveUserInfo refuses while this text is not empty.
    _savingOff = std::move(reason);
}

void UserInfoManager::CheckNewDay() {
    const LocalDateTime now = LocalClock::Now();
    // Only a later date starts a new day: a clock set back finds today's chests and claims as
    // they were, instead of handing them out again.
    if (IsLaterLocalDate(now, _data.mLastWatchAdTime)) ResetTodayStoreWatchAd();
    StartNewDayIfLater(now);
}

bool UserInfoManager::StartNewDayIfLater(const LocalDateTime& now) {
    if (!IsLaterLocalDate(now, _data.lastRefreshDailyTime)) return false;
    ResetDailyQuest();
    _data.lastRefreshDailyPos += 1;
    return true;
}

void UserInfoManager::KeepLevelsInScenes(const std::vector<int32_t>& levelsPerScene) {
    for (size_t i = 0; i < _data.mthemeInfo.size() && i < levelsPerScene.size(); ++i) {
        ThemeModel& theme = _data.mthemeInfo[i];
        const int32_t levels = std::max(1, levelsPerScene[i]);
        auto keep = [&](const char* key, int32_t& field) {
            if (field <= levels) return;
            PlatformLog::LogWarning(fmt::format("Save file {}: mthemeInfo[{}].{} is {}, beyond the {} levels of scene {}; "
                                                "set to {}",
                                                dataStoragePath, i, key, field, levels, i + 1, levels));
            field = levels;
        };
        keep("leveleId", theme.leveleId);
        keep("maxLevelId", theme.maxLevelId);
    }
}

void UserInfoManager::AddMoney(int64_t amount) {
    _data.money += amount;
    RequestSave();
    GameEvent::OnUserCoinChanged.Raise(static_cast<double>(_data.money));
}

void UserInfoManager::UseMoney(int64_t use, const std::function<void()>& success, const std::function<void()>& failure) {
    if (_data.money >= use) {
        _data.money -= use;
        // Written at the frame's end, after `success` has handed over what was bought.
        RequestSave();
        GameEvent::OnUserCoinChanged.Raise(static_cast<double>(_data.money));
        if (success) success();
    } else if (failure) {
        failure();
    }
}

void UserInfoManager::SetMoney(int64_t amount) {
    _data.money = amount;
    RequestSave();
    GameEvent::OnUserCoinChanged.Raise(static_cast<double>(_data.money));
}

void UserInfoManager::AddDiamond(int32_t value) {
    _data.mDiamond += value;
    RequestSave();
    GameEvent::OnUserDiamondChanged.Raise(_data.mDiamond);
}

void UserInfoManager::UseDiamond(int32_t use, const std::function<void()>& success,
                                 const std::function<void()>& failure) {
    if (_data.mDiamond >= use) {
        _data.mDiamond -= use;
        RequestSave();
        GameEvent::OnUserDiamondChanged.Raise(_data.mDiamond);
        if (success) success();
        return;
    }
    if (partners.showGemsNotice) partners.showGemsNotice();
    if (failure) failure();
}

void UserInfoManager::AddCard(int32_t id, int32_t count) {
    HeroInfoModel& hero = _data.mHeroInfo[static_cast<size_t>(id)];
    hero.count += count;
    RequestSave();
    if (hero.count > 0 && hero.level == 0) {
        hero.level = 1;
        GameEvent::OnGetNewHero.Raise();
    }
    GameEvent::OnUserCarNumberChanged.Raise(count);
}

void UserInfoManager::LevelUpHeroWithId(int32_t id, int32_t count, const std::function<void(bool)>& isSuccess) {
    HeroInfoModel& hero = _data.mHeroInfo[static_cast<size_t>(id)];
    const bool enough = hero.count >= count;
    if (enough) {
        hero.count -= count;
        hero.level += 1;
        RequestSave();
    }
    if (isSuccess) isSuccess(enough);
}

void UserInfoManager::ResetTodayStoreWatchAd() {
    _data.mTodayWatchAdCount = 0;
    // A time 24 hours before today's midnight is not on today's date, so CheckNewDay repeats this
    // reset until a later time is stored.
    _data.mLastWatchAdTime = LocalClock::Now().StartOfDay() - std::chrono::hours{24};
}

void UserInfoManager::AddTodayStoreWatchAd() {
    _data.mTodayWatchAdCount += 1;
    _data.mLastWatchAdTime = LocalClock::Now();
}

void UserInfoManager::NextLevel(int32_t level) {
    ThemeModel& theme = _data.mthemeInfo[static_cast<size_t>(_data.mCurrentIdx)];
    const int32_t wave = partners.currentWave ? partners.currentWave() : 0;
    if (wave < theme.leveleId) return;
    theme.leveleId += level;
    if (theme.leveleId >= theme.maxLevelId) theme.maxLevelId = theme.leveleId;
    RequestSave();
}

void UserInfoManager::ResetDailyQuest() {
    _data.todayDailyInfo.clear();
    _data.todayPlayTimes = 0;
    _data.todayUpgradeTimes = 0;
    _data.todayKillEnemies = 0;
    _data.todayChestsTimes = 0;
    _data.todayKillBossTimes = 0;
    _data.isTodayGetAll = false;
    _data.lastRefreshDailyTime = LocalClock::Now();
}

void UserInfoManager::OnDailyAddProgress(QuestType type) {
    switch (type) {
        case QuestType::playGames: ++_data.todayPlayTimes; break;
        case QuestType::upgrades: ++_data.todayUpgradeTimes; break;
        case QuestType::killEnemies: ++_data.todayKillEnemies; break;
        case QuestType::openChests: ++_data.todayChestsTimes; break;
        case QuestType::killBosses: ++_data.todayKillBossTimes; break;
    }
    if (partners.refreshQuestDot) partners.refreshQuestDot();
}

void UserInfoManager::SaveIfRequested() {
    if (!_saveRequested || !_saveAtChanges) return;
    _saveRequested = false;
    // Without a folder, or with saving off, the reason was said at load; a failed write says
    // itself once (SaveUserInfo) and the next save point tries again.
    if (dataStoragePath.empty() || !_savingOff.empty()) return;
    SaveUserInfo();
}

bool UserInfoManager::SaveUserInfo(std::string* why) {
    // Everything changed so far goes into this write.
    _saveRequested = false;
    const std::string text = UserInfoSaveCodec::Write(_data);
    UtilsLog::LogError("数据存储位置信息：" + dataStoragePath);
    if (dataStoragePath.empty()) {
        PlatformLog::LogError("Could not save the profile: no data folder is set");
        if (why) *why = "no data folder is set";
        return false;
    }
    if (!_savingOff.empty()) {
        if (why) *why = "saving is off: " + _savingOff;
        return false;
    }
    std::string error;
    if (!SaveFileStore(dataStoragePath).WriteText(text, &error)) {
        // A full disk or a read-only folder fails every save alike: said once, not at every
        // focus loss, and every later save tries again.
        if (!_saveFailing) {
            PlatformLog::LogError(fmt::format(
                "Could not save the profile; the previous save is kept, and every later save tries again ({})", error));
            if (partners.showNotice) partners.showNotice(kSaveFailedNotice);
            _saveFailing = true;
        }
        if (why) *why = std::move(error);
        return false;
    }
    if (_saveFailing) {
        PlatformLog::Log(fmt::format("The profile is saved again to {}", dataStoragePath));
        _saveFailing = false;
    }
    return true;
}

}  // namespace game
