#pragma once
// The built-in player: between frames it presses what a person would on the real screens, by
// the console's click paths (Play on the main menu, a card of the skill choice as its policy
// says, the revive, the result screen's way back, the upgrades panel between runs, what each
// tutorial prompt asks for), and keeps
// a record of every run it plays. The demo plays it with the `first` policy and no end; the
// autoplay mode with a policy and a number of runs.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoSpellCaster.h"
#include "app/PlayPolicy.h"
#include "app/SceneCarousel.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/RunDamageRecord.h"

namespace app {

/// What one run from the main menu to its result screen came to.
struct RunRecord {
    struct Level {
        int number = 0;         // 1-based inside the scene
        double gameSeconds = 0;  // from its start to its win
        double coins = 0;        // added to the run's purse while it was played
    };
    int scene = 0;  // 1-based
    int levelsWon = 0;
    bool victory = false;
    std::optional<int> levelLost;  // 1-based inside the scene
    double secondsPlayed = 0;      // real seconds, Play to the result screen
    double gameSeconds = 0;        // game seconds, the same span at the game's speed
    int kills = 0;
    std::array<double, game::RunDamageRecord::kSources> damage{};
    int64_t coins = 0;  // paid into the profile by the result screen
    int64_t diamonds = 0;
    std::vector<std::string> cards;
    int spellsCast = 0;
    int revives = 0;
    std::vector<Level> levels;
    /// Coins spent on upgrades before this run, and the levels bought.
    int64_t coinsSpent = 0;
    int upgradesBought = 0;

    nlohmann::ordered_json ToJson() const;
};

class AutoPlayer {
public:
    /// Plays `runs` whole runs, or without end when none is given.
    AutoPlayer(PlayPolicy policy, std::optional<int> runs);

    /// Every run is played on scene `scene` (1-based), turned to on the menu's carousel.
    void PlayScene(std::optional<int> scene) { _carousel.Choose(scene); }

    /// Called after every frame.
    void AfterFrame();
    /// The runs asked for are all over (never, without a number of runs).
    bool done() const { return _runs && _finished.size() + _taken >= static_cast<size_t>(*_runs) && !_inRun; }
    /// Hands over the records of the runs that ended since the last call.
    std::vector<RunRecord> TakeFinished();

    int runsStarted() const { return _started; }
    int levelsWon() const { return _levelsWon; }
    int revives() const { return _revives; }
    int victories() const { return _victories; }
    int defeats() const { return _defeats; }
    bool inRun() const { return _inRun; }
    const PlayPolicy& policy() const { return _policy; }

private:
    void Track(game::GameManager& gm);
    bool PressOnTop(game::GameManager& gm);
    /// Does what the tutorial prompt on screen asks, as a player would.
    bool FollowGuide(game::GameManager& gm);
    void BeginRun(game::GameManager& gm);
    void EndRun(game::GameManager& gm, bool victory);
    /// Spends the profile's coins on the menu's upgrade page, as the policy orders the rows.
    void SpendCoins();

    PlayPolicy _policy;
    AutoSpellCaster _spells;
    SceneCarousel _carousel;
    std::optional<int> _runs;
    std::vector<RunRecord> _finished;
    size_t _taken = 0;
    RunRecord _current;
    bool _inRun = false;
    bool _spentSinceRun = false;
    bool _spending = false;
    int _spendWaits = 0;
    int _lessonWaits = 0;
    int64_t _pendingSpent = 0;
    int _pendingBought = 0;
    int64_t _moneyAtStart = 0;
    int64_t _diamondsAtStart = 0;
    double _realAtStart = 0;
    double _gameAtStart = 0;
    double _levelStart = 0;
    double _purseAtLevelStart = 0;
    int _lastKills = 0;
    double _nextPress = 0;
    game::GameType _lastType = game::GameType::None;
    int _started = 0;
    int _levelsWon = 0;
    int _revives = 0;
    int _victories = 0;
    int _defeats = 0;
};

}  // namespace app
