#pragma once
// Owns the player's profile for the whole process: loads it at boot, hands it out through
// `_data`, changes the currencies and hero cards (announcing each change on GameEvent), keeps
// the daily counters and writes the save: when the app loses focus, and at the end of every
// frame in which something the player owns changed (RequestSave).
//
// A scene-wide component: the first Instance() makes it, and it reads the profile from the app's
// data folder as it wakes. One made on its own (tools, tests) loads only when told to (LoadData).
#include "game/core/config/QuestBean.h"
#include "game/core/profile/UserInfoModel.h"
#include "game/core/util/SingleBehaviour.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

class UserInfoManager : public SingleBehaviour<UserInfoManager> {
public:
    /// The parts of the game this manager calls into but does not own. The boot sequence
    /// connects them; one left empty is skipped.
    struct Partners {
        /// The game flow's 0-based level index within the scene (`GameManager::mWave`).
        std::function<int32_t()> currentWave;
        /// Opens the "not enough diamonds" notice (`GemsUI`).
        std::function<void()> showGemsNotice;
        /// Refreshes the main menu's daily-quest marker (`MainPlay::CheckQuestDot`).
        std::function<void()> refreshQuestDot;
        /// Shows the player a short notice (`UIManager::ShowNotice`).
        std::function<void(const std::string&)> showNotice;
    };

    /// The profile is loaded.
    bool isInit = false;
    /// Where the save file lives.
    std::string dataStoragePath;
    /// The profile.
    UserInfoModel _data;
    Partners partners;

    /// Reads the profile from the app's data folder (Application::persistentDataPath) and starts
    /// saving it whenever the app loses focus.
    void Awake() override;
    void OnDestroy() override;

    /// Loads the save under `dataFolder` (a fresh profile when there is none), then starts a
    /// new day's counters when the saved ones are from an earlier day. A save that cannot be
    /// read is moved aside, never overwritten, and a fresh profile starts; when it cannot even
    /// be moved aside, saving is off for the session (savingOff). With no folder at all the
    /// profile is fresh and cannot be saved.
    void LoadData(const std::string& dataFolder);

    int64_t money() const { return _data.money; }
    int32_t isFirstLoad() const { return _data.isFirstLoad; }
    const std::optional<std::string>& currentVersion() const { return _data.currentVersion; }

    void AddMoney(int64_t money);
    /// Pays `use` coins and calls `success` when the purse holds them, else calls `failure`.
    void UseMoney(int64_t use, const std::function<void()>& success = {}, const std::function<void()>& failure = {});
    void SetMoney(int64_t money);
    void AddDiamond(int32_t value);
    /// Pays `use` diamonds and calls `success`; when short, shows the diamond notice and calls `failure`.
    void UseDiamond(int32_t use, const std::function<void()>& success = {}, const std::function<void()>& failure = {});
    /// Adds cards to the hero at 0-based position `id`; its first cards make the hero owned.
    void AddCard(int32_t id, int32_t count);
    /// Spends `count` cards of the hero at `id` on one level; `isSuccess` hears whether it could.
    void LevelUpHeroWithId(int32_t id, int32_t count, const std::function<void(bool)>& isSuccess = {});
    /// Clears today's video-chest count and stamps the start of the previous day.
    void ResetTodayStoreWatchAd();
    /// A video paid for a chest: one more of today's, stamped now so that the count still
    /// holds after a restart the same day.
    void AddTodayStoreWatchAd();
    /// Moves the current scene's progress on by `level` after a won level.
    void NextLevel(int32_t level);
    /// Starts a new day's quests: claims and counters cleared.
    void ResetDailyQuest();
    /// When `now` falls on a later local date than the last daily refresh: starts the new
    /// day's quests and moves the rotation on, and returns true. A clock set back never
    /// refreshes what was already claimed; the quests wait for a day after the last refresh.
    bool StartNewDayIfLater(const LocalDateTime& now);
    /// Keeps each scene's level record within its `levelsPerScene` (by scene position), with a
    /// warning for every value that was not, once the scene table is known.
    void KeepLevelsInScenes(const std::vector<int32_t>& levelsPerScene);
    void OnDailyAddProgress(QuestType type);
    /// Something the player owns changed (a purchase, a reward, a won level, the end of a run):
    /// the save is written once at the end of this frame, however many changes it holds.
    void RequestSave() { _saveRequested = true; }
    bool saveRequested() const { return _saveRequested; }
    /// Writes the save now when one was requested; frame ends call it.
    void SaveIfRequested();
    /// Whether the moments of change save (default) or only focus losses and quits do: a data
    /// folder that is thrown away when the program ends (an autoplay's own) keeps nothing for
    /// a later start, and its durable writes would only slow the runs down.
    static void SetSaveAtChanges(bool on) { _saveAtChanges = on; }
    /// Writes the save file. False (the old save untouched, the reason in `why` when given)
    /// when it could not be written or saving is off.
    bool SaveUserInfo(std::string* why = nullptr);
    /// Why this session does not save ("" while it does): a save is on disk that could be
    /// neither read nor kept aside, and writing would destroy it.
    const std::string& savingOff() const { return _savingOff; }
    /// What the player is told when saving is off.
    static constexpr const char* kSavingOffNotice =
        "Your saved progress could not be read. It is kept untouched, and this session will not be saved.";
    /// What the player is told when a save fails (a full disk, a read-only folder): once, until
    /// a save goes through again.
    static constexpr const char* kSaveFailedNotice =
        "Your progress cannot be saved right now. The last save is kept, and the game saves again as soon as it can.";

private:
    void CheckNewDay();
    void SwitchSavingOff(std::string reason);
    std::string _savingOff;
    /// A save failed and none has gone through since: the failure was said, it is not said again.
    bool _saveFailing = false;
    bool _saveRequested = false;
    static inline bool _saveAtChanges = true;
    void OnApplicationFocus(bool focus);
};

}  // namespace game
