/*
 * Polls one particle system every frame and calls mEndCallBack on the frame it goes from alive to
 * not alive, so one that never came alive reports nothing.
 */
#include "game/core/fx/EffectAutoDestroyItem.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

SW_COMPONENT(game::EffectAutoDestroyItem)

void EffectAutoDestroyItem::Start() {
    _system = gameObject()->GetComponent<engine::ParticleSystem>();
    if (_system) _system->looping = false;
}

// Every showing of a pooled effect is watched afresh.
void EffectAutoDestroyItem::OnEnable() { _wasAlive = false; }

void EffectAutoDestroyItem::Update() {
    if (!_system) return;
    const bool alive = _system->IsAlive();
    const bool stopped = _wasAlive && !alive;
    // Stored before the callback, which may disable this object.
    _wasAlive = alive;
    if (stopped && mEndCallBack) mEndCallBack();
}

}  // namespace game
