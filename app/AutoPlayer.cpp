#include "app/AutoPlayer.h"

#include <string>
#include <utility>

#include "engine/console/Console.h"
#include "engine/core/Time.h"
#include "engine/ui/PageView.h"
#include "game/battle/level/EnemyControl.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/ui/battle/ChooseUI.h"
#include "game/ui/battle/FailureUI.h"
#include "game/ui/meta/MainUI.h"

namespace app {

namespace {

/// Real seconds between two presses, so a screen sliding out is not pressed twice.
constexpr double kPressGap = 0.6;
/// A pass over the upgrade rows buys at most one level of each; this many passes is more than
/// any purse pays for, and bounds the spending should a row never refuse.
constexpr int kMaxSpendPasses = 500;
/// Presses of the upgrade tab before the run starts without spending, should its page never show.
constexpr int kMaxSpendWaits = 10;
/// The skill card a guided offer deals third, and the presses to wait for its lesson.
constexpr int32_t kTutorialCard = 101;
constexpr int kMaxLessonWaits = 10;

nlohmann::ordered_json Command(nlohmann::ordered_json command) { return engine::Console::Get().ExecuteJson(command); }

bool Press(const std::string& path) { return Command({{"cmd", "click"}, {"path", path}}).value("ok", false); }

std::string TouchableScreen() {
    const std::vector<std::string> names = game::UIManager::OpenScreenNames();
    // The tutorial's layer covers every screen, whichever opened last: while it is up only its
    // prompt can be touched, and between two prompts of a chain there is nothing to touch.
    for (const std::string& name : names)
        if (name == "GuideUI") return name;
    // The always-there layers never take a press.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        if (*it != "DamageUI" && *it != "CoineAndDiamondFlyUI" && *it != "ToastUI") return *it;
    return {};
}

/// The main menu's pages, as its tab bar numbers them.
constexpr int kUpgradePage = 3, kPlayPage = 2;

int MenuPage() {
    const game::MainUI* menu = game::MainUI::Current();
    return menu && menu->mScrollView ? menu->mScrollView->currentPage() : -1;
}

game::LevelBase* CurrentLevel(game::GameManager& gm) { return dynamic_cast<game::LevelBase*>(gm.mLevel); }

template <class T>
T* ScreenOf(game::UIType type) {
    game::UICache* cache = game::UIManager::Instance()->GetUI(type);
    return cache ? dynamic_cast<T*>(cache->UI()) : nullptr;
}

const char* const kSlots[] = {"ChooseUI/**/First/**/Btn", "ChooseUI/**/Second/**/Btn", "ChooseUI/**/Third/**/Btn"};

/// Per tutorial prompt, what a player presses on it: the lifted element, or a control under it.
/// The drawing lessons (1 and 3) take a stroke instead of a press.
constexpr const char* kGuideTaps[] = {
    "GuideUI/**/Play",          "",                           "GuideUI/**/Book",
    "",                         "GuideUI/**/Third/**/Btn",    "GuideUI/**/UpgradeTab",
    "GuideUI/**/Upgrade",       "GuideUI/**/StoreTab",        "GuideUI/**/HeroTab",
    "GuideUI/**/Box1/**/ItemBtn", "GuideUI/**/FreeBtn",       "GuideUI/**/Hero1/**/HSelectBtn",
    "GuideUI/**/Hero1/**/HLevelUp", "GuideUI/**/LevelUp",
};

/// A stroke across the middle of the reference screen, where the drawing area lies.
nlohmann::ordered_json LessonStroke() {
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (int x = 340; x <= 740; x += 40) points.push_back({x, 960});
    return {{"cmd", "draw"}, {"points", points}};
}

/// Screens a tutorial chain leaves open over the menu, and their way back; and the pause screen
/// a focus loss opens over a level (a demo in a window plays on when its window is left).
struct Closer {
    const char* screen;
    const char* path;
};
constexpr Closer kClosers[] = {
    {"MagicHelpUI", "MagicHelpUI/**/Resume"},
    {"HeroInfoUI", "HeroInfoUI/**/Close"},
    {"GamePause", "GamePause/**/Resume"},
};

}  // namespace

nlohmann::ordered_json RunRecord::ToJson() const {
    nlohmann::ordered_json line;
    line["scene"] = scene;
    line["levels_won"] = levelsWon;
    line["victory"] = victory;
    line["level_lost"] = levelLost ? nlohmann::ordered_json(*levelLost) : nlohmann::ordered_json(nullptr);
    line["seconds_played"] = secondsPlayed;
    line["game_seconds"] = gameSeconds;
    line["kills"] = kills;
    nlohmann::ordered_json bySource = nlohmann::ordered_json::object();
    for (size_t i = 0; i < damage.size(); ++i)
        if (damage[i] > 0)
            bySource[std::string(game::RunDamageRecord::Name(static_cast<game::DamageSource>(i)))] = damage[i];
    line["damage"] = bySource;
    line["coins"] = coins;
    line["diamonds"] = diamonds;
    line["cards"] = cards;
    line["spells_cast"] = spellsCast;
    line["revives"] = revives;
    nlohmann::ordered_json perLevel = nlohmann::ordered_json::array();
    for (const Level& level : levels)
        perLevel.push_back({{"level", level.number}, {"game_seconds", level.gameSeconds}, {"coins", level.coins}});
    line["levels"] = perLevel;
    line["coins_spent_before"] = coinsSpent;
    line["upgrades_bought_before"] = upgradesBought;
    return line;
}

AutoPlayer::AutoPlayer(PlayPolicy policy, std::optional<int> runs)
    : _policy(std::move(policy)), _spells(_policy.seed()), _runs(runs) {}

std::vector<RunRecord> AutoPlayer::TakeFinished() {
    _taken += _finished.size();
    return std::exchange(_finished, {});
}

void AutoPlayer::AfterFrame() {
    if (!game::GameManager::HasInstance()) return;
    game::GameManager& gm = *game::GameManager::Instance();
    Track(gm);
    if (_inRun) _current.spellsCast += _spells.AfterFrame(gm, _policy);
    // A level being fought has nothing to press; the screens are looked at only outside it, or
    // when something stopped it (a tutorial prompt, the spell book it opens).
    if (gm.currentGameType() == game::GameType::Gameing && gm.mLevel && !gm.isPauseGame) return;
    const double now = engine::Time::unscaledTimeAsDouble();
    if (now >= _nextPress && PressOnTop(gm)) _nextPress = now + kPressGap;
}

// Cheap and allocation-free: runs on every frame.
void AutoPlayer::Track(game::GameManager& gm) {
    const game::GameType type = gm.currentGameType();
    game::LevelBase* level = _inRun ? CurrentLevel(gm) : nullptr;
    if (level && level->mEnemyCtrl) {
        const int kills = level->mEnemyCtrl->mCurrentKillCount;
        // The count starts again with every level.
        if (kills < _lastKills) _current.kills += _lastKills;
        _lastKills = kills;
    }
    if (type == _lastType) return;
    _lastType = type;
    if (type != game::GameType::GameSuccess) return;
    ++_levelsWon;
    if (!_inRun) return;
    ++_current.levelsWon;
    const double t = engine::Time::timeAsDouble();
    const double purse = level ? level->mCurrentCoin : 0.0;
    _current.levels.push_back({gm.mWave() + 1, t - _levelStart, purse - _purseAtLevelStart});
    _levelStart = t;
    _purseAtLevelStart = purse;
}

bool AutoPlayer::PressOnTop(game::GameManager& gm) {
    const std::string top = TouchableScreen();
    if (top == "GuideUI") return FollowGuide(gm);
    // The boot's loading screen leaves the flow in Gameing under the menu until the first Play.
    const bool onMenu = gm.currentGameType() == game::GameType::Main ||
                        (gm.currentGameType() == game::GameType::Gameing && !gm.mLevel);
    if (top == "MainUI" && onMenu && !_inRun) {
        // The menu's prompt is on its way (its screen still loading): nothing is touched before it.
        if (gm.mIsOnGuide) return false;
        if (_runs && _started >= *_runs) return false;
        if (!_spentSinceRun) {
            // Coins are spent on the upgrade page, reached through its tab as a player does.
            if (!_spending) {
                if (!_policy.SpendsNow()) {
                    _spentSinceRun = true;
                } else {
                    _spending = true;
                    _spendWaits = 0;
                    if (MenuPage() != kUpgradePage) return Press("MainUI/**/BottomView/UpgradeTab");
                }
            }
            if (_spending) {
                const bool there = MenuPage() == kUpgradePage;
                // The page can be left before it is reached: on a save part-way through the
                // tutorial, the tab's press starts the menu's tour, which ends on another page.
                // The tab is pressed again rather than waited for.
                if (!there && ++_spendWaits < kMaxSpendWaits) {
                    Press("MainUI/**/BottomView/UpgradeTab");
                    return true;
                }
                if (there) SpendCoins();
                _spending = false;
                _spentSinceRun = true;
                return true;
            }
        }
        // Play is on its own page; the scene is turned to there before it is pressed.
        if (MenuPage() != kPlayPage) return Press("MainUI/**/BottomView/PlayTab");
        if (_carousel.TurnTowards()) return true;
        if (!Press("MainUI/**/PlayView/**/Play")) return false;
        _carousel.Reset();
        BeginRun(gm);
        return true;
    }
    if (top == "ChooseUI") {
        const auto* choose = ScreenOf<game::ChooseUI>(game::UIType::ChooseUI);
        if (!choose || choose->mInfo().empty()) return false;
        // A guided offer (the tutorial card third) is followed by the card lesson once its cards
        // are in: a player waits for it rather than picking under it.
        const bool guided = !game::UserInfoManager::Instance()->_data.mGuideStep.contains(4) &&
                            choose->mInfo().size() >= 3 && choose->mInfo()[2].ID == kTutorialCard;
        if (guided && ++_lessonWaits < kMaxLessonWaits) return true;
        _lessonWaits = 0;
        size_t slot = _policy.ChooseCard(choose->mInfo());
        if (slot >= std::size(kSlots) || slot >= choose->mInfo().size()) slot = 0;
        const std::string name = choose->mInfo()[slot].Name;
        if (!Press(kSlots[slot])) return false;
        if (_inRun) _current.cards.push_back(name);
        return true;
    }
    if (top == "ReviveUI") {
        if (!Press("ReviveUI/**/SRevive")) return false;
        ++_revives;
        if (_inRun) ++_current.revives;
        return true;
    }
    // A chest is tapped open, its cards turn, then its result is closed.
    if (top == "BoxUI") return Press("BoxUI/**/Open") || Press("BoxUI/**/Close");
    for (const Closer& closer : kClosers)
        if (top == closer.screen) return Press(closer.path);
    // A won scene opens the next one; its announcement is closed as a player would.
    if (top == "UnLockNewUI") return Press("UnLockNewUI/**/Close");
    if (top == "FailureUI") {
        const auto* result = ScreenOf<game::FailureUI>(game::UIType::FailureUI);
        const bool victory = result && result->_isSucceess;
        // What the run came to is read before the way back empties the damage record.
        if (_inRun) {
            if (game::LevelBase* level = CurrentLevel(gm); level && level->mEnemyCtrl) _lastKills = level->mEnemyCtrl->mCurrentKillCount;
            for (size_t i = 0; i < _current.damage.size(); ++i)
                _current.damage[i] = game::RunDamageRecord::Get(static_cast<game::DamageSource>(i));
            if (!victory) _current.levelLost = gm.mWave() + 1;
            _current.secondsPlayed = engine::Time::unscaledTimeAsDouble() - _realAtStart;
            _current.gameSeconds = engine::Time::timeAsDouble() - _gameAtStart;
        }
        if (!Press("FailureUI/**/Back")) return false;
        ++(victory ? _victories : _defeats);
        EndRun(gm, victory);
        return true;
    }
    return false;
}

bool AutoPlayer::FollowGuide(game::GameManager& gm) {
    const int32_t id = gm.mGuideStepOnScreen;
    // Between two prompts of a chain the screen waits for the next; there is nothing to press.
    if (!gm.mIsOnGuide || id < 0 || static_cast<size_t>(id) >= std::size(kGuideTaps)) return false;
    if (id == 1 || id == 3) return Command(LessonStroke()).value("ok", false);
    // The card lesson's pick is the run's card like any other.
    std::string card;
    if (id == 4)
        if (const auto* choose = ScreenOf<game::ChooseUI>(game::UIType::ChooseUI); choose && choose->mInfo().size() >= 3)
            card = choose->mInfo()[2].Name;
    if (!Press(kGuideTaps[id])) return false;
    // The first prompt is on the Play button: pressing it starts the run.
    if (id == 0 && !_inRun) BeginRun(gm);
    if (!card.empty() && _inRun) _current.cards.push_back(card);
    return true;
}

void AutoPlayer::BeginRun(game::GameManager&) {
    const game::UserInfoModel& profile = game::UserInfoManager::Instance()->_data;
    ++_started;
    _current = RunRecord{};
    _current.scene = profile.mCurrentIdx + 1;
    _current.coinsSpent = std::exchange(_pendingSpent, 0);
    _current.upgradesBought = std::exchange(_pendingBought, 0);
    _moneyAtStart = profile.money;
    _diamondsAtStart = profile.mDiamond;
    _realAtStart = engine::Time::unscaledTimeAsDouble();
    _gameAtStart = engine::Time::timeAsDouble();
    _levelStart = _gameAtStart;
    _purseAtLevelStart = 0;
    _lastKills = 0;
    _inRun = true;
}

void AutoPlayer::EndRun(game::GameManager&, bool victory) {
    _spentSinceRun = false;
    if (!_inRun) return;
    _inRun = false;
    const game::UserInfoModel& profile = game::UserInfoManager::Instance()->_data;
    _current.victory = victory;
    _current.kills += _lastKills;
    _lastKills = 0;
    _current.coins = profile.money - _moneyAtStart;
    _current.diamonds = profile.mDiamond - _diamondsAtStart;
    _finished.push_back(std::move(_current));
}

void AutoPlayer::SpendCoins() {
    game::UserInfoManager* profile = game::UserInfoManager::Instance();
    const int64_t before = profile->money();
    const std::vector<std::string> order = _policy.UpgradeOrder();
    // A press that pays nothing (too few coins, a row at its top level) buys nothing: only
    // the purse tells what was bought.
    auto buy = [&](const std::string& path) {
        const int64_t purse = profile->money();
        return Press(path) && profile->money() < purse;
    };
    for (int pass = 0; pass < kMaxSpendPasses; ++pass) {
        // A further stage of rows first: it opens two stats at once.
        bool bought = buy("MainUI/**/UpgradeView/**/UnlockBtn" + std::to_string(profile->_data.UnlockUpgradeCount));
        for (const std::string& row : order)
            if (buy("MainUI/**/UpgradeView/**/" + row + "/**/Upgrade")) {
                bought = true;
                ++_pendingBought;
            }
        if (!bought) break;
    }
    _pendingSpent += before - profile->money();
}

}  // namespace app
