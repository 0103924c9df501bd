#pragma once
// The game-flow state and the switch between paused and running game time.
//
// For now this holds only what the screens need: the state itself, PauseGame / RestartGame,
// the entry action of Gameing (resume game time at the profile's speed) and a place for the
// tuning asset. The other entry actions, loading the tuning asset, the level loading, the run's
// end, revive, the day watch and the review prompt come with the battle flow.
#include <cstdint>
#include <optional>

#include "engine/assets/Reflect.h"
#include "engine/core/Routine.h"
#include "engine/platform/review/ReviewPrompt.h"
#include "game/core/config/GameConfigBean.h"
#include "game/core/util/EnumDisplayAttribute.h"
#include "game/core/util/SingleBehaviour.h"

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
    /// Game logic is paused (set with time scale 0, cleared when play resumes).
    bool isPauseGame = true;

    /// The tuning asset once it has been loaded (it arrives on a later frame after start).
    std::optional<GameConfigBean> _gameInitBean;

    GameType currentGameType() const { return _gameType; }
    const GameConfigBean* GameConfig() const { return _gameInitBean ? &*_gameInitBean : nullptr; }

    /// Stores `type`, then runs its entry action. `isUnlock` is for the main menu; `isSuccess`
    /// is not read.
    void SetGameState(GameType type, bool isSuccess = false, bool isUnlock = false);
    /// Game time scale 0 and isPauseGame true.
    void PauseGame();
    /// Game time at the profile's speed (1.5 + 0.5 x speed step) and isPauseGame false.
    void RestartGame();

    /// Asks for a store review: a request step, then the prompt itself. Once a prompt has run the
    /// profile remembers it (isOpenReview); a failed step is logged and the next victory asks again.
    void OpenReview();

    static void Reflect(engine::Reflector<GameManager>& r);

    /// Loads the tuning asset; a first launch then gets its starting coins.
    void Start() override;

private:
    engine::Routine BeginOpenReview();

    GameType _gameType = GameType::None;
    /// The pending review request's info, between the request and the launch.
    std::optional<engine::ReviewInfo> _reviewInfo;
    struct ReviewStep {
        bool done = false;
        engine::ReviewErrorCode code = engine::ReviewErrorCode::NoError;
        std::optional<engine::ReviewInfo> info;
    };
    ReviewStep _reviewStep;
};

}  // namespace game
