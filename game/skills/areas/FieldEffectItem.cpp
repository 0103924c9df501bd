/*
 * Refits one visual part to the field radius whenever a pick ends, as long as FRA is above 1. The
 * isParticle flag selects scaling of the whole transform; without it, the emitter in mEffect gets
 * the radius directly.
 */
#include "game/skills/areas/FieldEffectItem.h"

#include "engine/core/GameObject.h"
#include "game/battle/stats/PlayerDamgaInfoModle.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/util/RandomUtil.h"
#include "game/skills/projectiles/SkillContext.h"

namespace game {

SW_COMPONENT(game::FieldEffectItem)

void FieldEffectItem::Reflect(engine::Reflector<FieldEffectItem>& r) {
    r.Field("mEffect", &FieldEffectItem::mEffect).Field("isParticle", &FieldEffectItem::isParticle);
}

void FieldEffectItem::Awake() { GameEvent::OnChooseEnd.Add(this, &FieldEffectItem::OnChooseEnd); }

void FieldEffectItem::OnDestroy() {
    GameEvent::OnChooseEnd.Remove(this, &FieldEffectItem::OnChooseEnd);
    _scale.Kill();
}

void FieldEffectItem::OnChooseEnd(const SkillBean& choose) {
    (void)choose;
    const PlayerDamgaInfoModle* stats = SkillContext::Stats();
    if (!stats || stats->FRA <= 1) return;
    if (isParticle) {
        _scale.Kill();
        // FRA 4 gives a scale of 4 / 10 * 2.75 = 1.1, reached in 0.35 seconds.
        _scale = engine::Tweens::DoScale(transform(), stats->FRA / 10 * 2.75f, 0.35f);
    } else if (mEffect) {
        mEffect->shapeRadius = stats->FRA;
        // One draw serves both axes, so the particles keep equal width and height.
        const float size = RandomUtil::RandomFromRange(0.2f, 1.0f);
        mEffect->startSize = engine::Vector2{size, size};
    }
}

}  // namespace game
