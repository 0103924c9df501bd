#include "app/AutoSpellCaster.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PlayPolicy.h"
#include "engine/console/Console.h"
#include "engine/core/Time.h"
#include "game/battle/level/EnemyControl.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/flow/GameManager.h"
#include "game/skills/mana/GestureShapes.h"
#include "game/skills/mana/PlayerManaCtrl.h"
#include "game/skills/mana/SpellPattern.h"

namespace app {

namespace {

/// Game seconds between two looks at the pool: a spell's effect plays out meanwhile, and the
/// look stays off the frames in between.
constexpr double kLookGap = 0.5;
/// Where on the screen a thumb draws: the middle of the battlefield, in reference coordinates.
constexpr float kCentreX = 540, kCentreY = 900, kSize = 520;

// The hand's drawing, fitted into a square of kSize around the centre (its proportions kept).
nlohmann::ordered_json OnScreen(const std::vector<engine::Vector2>& stroke) {
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const engine::Vector2& p : stroke) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const float scale = kSize / std::max({maxX - minX, maxY - minY, 1e-3f});
    const float midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (const engine::Vector2& p : stroke) points.push_back({kCentreX + (p.x - midX) * scale, kCentreY + (p.y - midY) * scale});
    return points;
}

}  // namespace

AutoSpellCaster::AutoSpellCaster(uint32_t seed) : _hand(seed, game::StrokeJitter::Style{}) {}

int AutoSpellCaster::AfterFrame(game::GameManager& gm, PlayPolicy& policy) {
    if (!policy.CastsSpells() || gm.currentGameType() != game::GameType::Gameing || gm.isPauseGame || gm.mIsOnGuide)
        return 0;
    const double now = engine::Time::timeAsDouble();
    if (now < _nextLook) return 0;
    _nextLook = now + kLookGap;
    const auto* level = dynamic_cast<game::LevelBase*>(gm.mLevel);
    game::PlayerManaCtrl* pool = game::PlayerManaCtrl::Current();
    // A spell on an empty field is wasted.
    if (!level || !pool || !level->mEnemyCtrl || level->mEnemyCtrl->mCurrenLevelEnemies().empty()) return 0;
    const game::SpellPattern* spell = policy.ChooseSpell(pool->mCurrentMana);
    if (!spell) return 0;
    const std::vector<game::GestureShape> drawings = game::GestureShapes::Drawings(spell->mId);
    if (drawings.empty()) return 0;
    const float before = pool->mCurrentMana;
    const nlohmann::ordered_json answer =
        engine::Console::Get().ExecuteJson({{"cmd", "draw"}, {"points", OnScreen(_hand.Draw(drawings.front()))}});
    // A stroke the recogniser took for something else costs nothing; only a paid spell counts.
    const auto pattern = answer.find("pattern");
    if (!answer.value("ok", false) || pattern == answer.end() || !pattern->is_object()) return 0;
    game::PlayerManaCtrl* after = game::PlayerManaCtrl::Current();
    return after == pool && pool->mCurrentMana < before ? 1 : 0;
}

}  // namespace app
