#pragma once
// The game-flow state machine and its keeper: the tuning asset, the running battle scene, the
// level being played and its index inside the scene, the run's moves from level to level, its
// end, the revive, pause and resume of game time, the day watch and the review request.
//
// The battle scene is held through BattleScene (the flow sits below the battle); LevelBase
// registers itself when created and unregisters when destroyed.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"
#include "game/core/config/GameConfigBean.h"
#include "game/core/config/LevelBean.h"
#include "game/core/flow/BattleScene.h"
#include "game/core/flow/ReviewPrompt.h"
#include "game/core/util/EnumDisplayAttribute.h"
#include "game/core/util/LocalDateTime.h"
#include "game/core/util/SingleBehaviour.h"

namespace engine {
class GameObject;
}

namespace game {

enum class GameType : int32_t {
    None = 0,
    Main = 1,
    Gameing = 2,
    GameSuccess = 3,
    GameEnd = 4,
    GameFailure = 5,
    GameFailureEnd = 6,
    GameRevive = 7,
};

template <>
struct EnumMembers<GameType> {
    static constexpr EnumMember<GameType> values[] = {
        GAME_ENUM_MEMBER(GameType, None),        GAME_ENUM_MEMBER(GameType, Main),
        GAME_ENUM_MEMBER(GameType, Gameing),     GAME_ENUM_MEMBER(GameType, GameSuccess),
        GAME_ENUM_MEMBER(GameType, GameEnd),     GAME_ENUM_MEMBER(GameType, GameFailure),
        GAME_ENUM_MEMBER(GameType, GameFailureEnd), GAME_ENUM_MEMBER(GameType, GameRevive),
    };
};

class GameManager : public SingleBehaviour<GameManager> {
public:
    using TimeSpan = LocalDateTime::Ticks;

    /// The loaded battle scene's root, or null (set by the scene itself; cleared by the menu
    /// when another scene is chosen, and when the scene goes).
    BattleScene* mLevel = nullptr;
    /// Hero models already loaded, by the Hero row's `Hero_name`; each object carries the
    /// hero's PlayerConfig. They outlive runs.
    std::map<std::string, engine::ObjectRef<engine::GameObject>> mHeros;
    /// A tutorial step is on screen.
    bool mIsOnGuide = false;
    /// Id of the last tutorial step that was closed.
    int32_t mLastGuideId = -1;
    /// Id of the step the open tutorial screen shows (kept by that screen; -1 for none).
    int32_t mGuideStepOnScreen = -1;
    /// Game logic is paused (set with time scale 0, cleared when play resumes).
    bool isPauseGame = true;
    /// The run that just ended unlocked a new scene.
    bool isUnlock = false;

    /// The tuning asset once it has been loaded (it arrives on a later frame after start).
    std::optional<GameConfigBean> _gameInitBean;

    GameType currentGameType() const { return _gameType; }
    const GameConfigBean* GameConfig() const { return _gameInitBean ? &*_gameInitBean : nullptr; }
    /// The Level row being played (the scene's first until a level is loaded).
    const LevelBean& mLevelBean() const { return _levelBean; }
    /// 0-based index of the current level inside the scene.
    int32_t mWave() const { return _wave; }
    /// Time left until the end of the current calendar day.
    TimeSpan mTimeSpan() const { return _timeSpan; }

    /// Stores `type`, then runs its entry action. `isUnlock` goes to the main menu on entering
    /// Main; `isSuccess` is not read.
    void SetGameState(GameType type, bool isSuccess = false, bool isUnlock = false);
    /// Game time scale 0 and isPauseGame true.
    void PauseGame();
    /// Game time at the profile's speed (1.5 + 0.5 x speed step) and isPauseGame false.
    void RestartGame();
    /// When `isFiniesh`, on to the next level index; then enters None.
    void NextLevel(bool isFiniesh);
    /// Ends the run and returns to the main menu (a victory may unlock the next scene).
    void LastLevel(bool isSuccess);
    /// Leaving from the pause screen: banks the purse, records the levels fully won, ends the run.
    void BackToMain();
    /// Revives the hero tower with `rate` x its HP.
    void Revive(float rate);
    /// Raises CloseGuide when a tutorial step is on screen and its id is `id`.
    void CheckGuideAndSetEnd(int32_t id);
    /// The tutorial steps taught inside a battle (the two drawing lessons and the spell book):
    /// only a level being fought can finish them.
    static constexpr bool IsBattleLesson(int32_t id) { return id >= 1 && id <= 3; }
    /// Asks the review prompt for a store review.
    void OpenReview();
    /// A battle is on screen: its HUD is up and the main menu is not.
    bool BattleOnScreen() const;

    /// Called by the battle scene's root when it is created / destroyed.
    void RegisterLevel(BattleScene* level);
    void UnregisterLevel(BattleScene* level);

    /// The review prompt in use (made on the first review request; tests may set their own).
    ReviewPrompt* reviewPrompt() const { return _reviewManager.get(); }
    void SetReviewPrompt(std::unique_ptr<ReviewPrompt> prompt) { _reviewManager = std::move(prompt); }

    static void Reflect(engine::Reflector<GameManager>& r);

    /// Starts the day watch, loads the tuning asset (a first launch then gets its starting
    /// coins) and listens for the level's coins arriving.
    void Start() override;
    void OnDestroy() override;

private:
    void LoadScene();
    /// Sent to the background (focus lost, minimised): a battle being fought stops behind the
    /// pause screen, as it would under the player's own pause. A battle that starts running
    /// again before focus comes back (the next level, a revive) stops the same way, once.
    void OnApplicationFocus(bool focused);
    void PauseIfUnfocused();
    void OnGameEnd(bool isFinish);
    void OnCoinFlyEnd();
    void OnChooseEnd();
    /// Calls `then` after `seconds` of real time, as a tween of a dummy value that ignores the
    /// time scale; dropped when this manager goes.
    void AfterRealSeconds(float seconds, std::function<void()> then);
    float WaitForNextLevelTime() const;
    engine::Routine WaitForNextLevel(bool isFinish);
    engine::Routine CheckTodayTime();
    void TickTodayTime();
    /// Local midnight that ends the day the daily quests belong to.
    static LocalDateTime NextDayStart(const LocalDateTime& now);
    engine::Routine BeginOpenReview();

    GameType _gameType = GameType::None;
    LevelBean _levelBean;
    int32_t _wave = 0;
    TimeSpan _timeSpan{0};
    LocalDateTime _current;
    LocalDateTime _todayEnd;
    /// The day watch's tick, real seconds.
    float _seconds = 1.0f;
    /// WaitForNextLevelTime, real seconds; set when the tuning asset has loaded.
    std::optional<float> _wait;
    /// Focus went while a battle was on screen and the pause screen has not yet been opened for it.
    bool _pauseOwed = false;
    std::unique_ptr<ReviewPrompt> _reviewManager;
    std::optional<ReviewInfo> _reviewInfo;
};

}  // namespace game
