#pragma once
// A part of the damage field's look that follows the field's radius after every pick: scaled
// as a whole, or by its particle emitter's radius.
#include "engine/assets/Reflect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/core/config/SkillBean.h"
#include "game/core/util/BaseBehaviour.h"

namespace game {

class FieldEffectItem : public BaseBehaviour {
public:
    engine::ParticleSystem* mEffect = nullptr;
    bool isParticle = false;

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(engine::Reflector<FieldEffectItem>& r);

private:
    void OnChooseEnd(const SkillBean& choose);
    engine::Tween _scale;
};

}  // namespace game
