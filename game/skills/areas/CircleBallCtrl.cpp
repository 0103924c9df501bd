/*
 * Keeps the ring of balls in step with the player's stats. Each finished skill choice compares the
 * wanted count with the one already open and spreads the balls anew only on a change, while the
 * fixed update turns the parent, which carries its child balls round.
 */
#include "game/skills/areas/CircleBallCtrl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/battle/stats/PlayerDamgaInfoModle.h"
#include "game/core/flow/GameEvent.h"
#include "game/skills/areas/CircleBallItem.h"
#include "game/skills/projectiles/SkillContext.h"

namespace game {

SW_COMPONENT(game::CircleBallCtrl)

void CircleBallCtrl::Reflect(engine::Reflector<CircleBallCtrl>& r) { r.Field("mItems", &CircleBallCtrl::mItems); }

// Open(0) switches the whole pool off until a choice raises ONU to 1 or more.
void CircleBallCtrl::Awake() {
    GameEvent::OnChooseEnd.Add(this, &CircleBallCtrl::OnChooseEnd);
    Open(0);
}

// Without this the event would still call into the destroyed object.
void CircleBallCtrl::OnDestroy() { GameEvent::OnChooseEnd.Remove(this, &CircleBallCtrl::OnChooseEnd); }

void CircleBallCtrl::OpenBalls(std::vector<CircleBallItem*>& items, int32_t n, float radius) {
    for (size_t a = 0; a < items.size(); ++a) {
        CircleBallItem* ball = items[a];
        if (!ball) continue;
        if (n > 0) {
            // With n = 3 the balls stand at 0, 120 and 240 degrees. The n > 0 test above also
            // keeps this from dividing by zero.
            const float theta = static_cast<float>(a) * 360.0f / static_cast<float>(n) * 3.1415927f / 180.0f;
            const float y = ball->transform()->localPosition().y;
            ball->MoveToPos(engine::Vector3{std::cos(theta) * radius, y, std::sin(theta) * radius});
        }
        ball->gameObject()->SetActive(static_cast<int32_t>(a) < n);
    }
}

void CircleBallCtrl::Open(int32_t n) {
    mIsOpen = true;
    mOpenCount = static_cast<float>(n);
    OpenBalls(mItems, n, 10.0f);
}

void CircleBallCtrl::OnChooseEnd(const SkillBean& choose) {
    (void)choose;
    const PlayerDamgaInfoModle* stats = SkillContext::Stats();
    if (!stats) return;
    if (stats->ONU < 1) {
        mIsOpen = false;
        return;
    }
    // With ONU at 3 the ring wants 4 balls; a choice that leaves ONU alone finds 4 already open
    // and does not restart their moves.
    const int32_t want = static_cast<int32_t>(stats->ONU + 1);
    if (want != static_cast<int32_t>(mOpenCount)) Open(static_cast<int32_t>(stats->ONU) + 1);
}

void CircleBallCtrl::FixedUpdate() {
    const PlayerDamgaInfoModle* stats = SkillContext::Stats();
    if (!stats || !mIsOpen || !SkillContext::IsPlaying()) return;
    transform()->Rotate(engine::Vector3{0, 1, 0}, stats->OSP * engine::Time::fixedDeltaTime());
}

// The zeroed count makes the next choice with ONU of at least 1 open the ring again, since it
// wants 2 or more.
void CircleBallCtrl::ResetData() {
    mOpenCount = 0;
    mIsOpen = false;
    _localPos = engine::Vector3{};
    transform()->SetLocalRotation(engine::Quaternion::identity());
    for (CircleBallItem* ball : mItems) {
        if (!ball) continue;
        // Stopped before the position is set, or a move still running would carry the ball off
        // again.
        ball->StopMove();
        ball->transform()->SetLocalPosition(engine::Vector3{});
        ball->gameObject()->SetActive(false);
    }
}

}  // namespace game
