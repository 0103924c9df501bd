/*
 * Works out when a particle effect has finished and tells its owner. Start picks the emitting
 * system that plays longest and hooks an end callback onto that system's object; the callback,
 * like disabling, leads to ReportStopped, while destruction has its own callback.
 */
#include "game/core/fx/EffectAutoDestroy.h"

#include <algorithm>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/fx/EffectAutoDestroyItem.h"
#include "game/core/util/UtilsLog.h"

namespace game {

SW_COMPONENT(game::EffectAutoDestroy)

bool EffectAutoDestroy::Emits(const engine::ParticleSystem& system) {
    // A system with neither a rate nor bursts produces nothing, so Start ignores it, even if it is
    // set to loop.
    return system.rateOverTime > 0 || !system.bursts.empty();
}

// With delay 0.5, duration 4 and lifetimes 1 to 3, a steady emitter gives 0.5 + 4 = 4.5, while a
// burst-only one gives 0.5 + 3 = 3.5.
float EffectAutoDestroy::PlayLength(const engine::ParticleSystem& system) {
    const float lifetime = std::max(system.startLifetime.x, system.startLifetime.y);
    if (system.rateOverTime <= 0) return system.startDelay + lifetime;
    return system.startDelay + std::max(system.duration, lifetime);
}

void EffectAutoDestroy::Start() {
    std::vector<engine::ParticleSystem*> systems;
    gameObject()->GetComponentsInChildren(systems, true);
    engine::ParticleSystem* longest = nullptr;
    float length = 0;
    for (engine::ParticleSystem* system : systems) {
        if (!Emits(*system)) continue;
        // One emitting loop means the effect has no end: the length becomes -1 and no end callback
        // is hooked, leaving OnDisable to report the stop.
        if (system->looping) {
            _playLength = -1;
            UtilsLog::LogError("this Effect contains loop, can not auto destory, " + gameObject()->name());
            return;
        }
        float l = PlayLength(*system);
        // The null test lets a system of length 0 be chosen, and on a tie the first one found
        // stays.
        if (!longest || l > length) {
            longest = system;
            length = l;
        }
    }
    _playLength = length;
    if (!longest) return;
    engine::GameObject* holder = longest->gameObject();
    auto* item = holder->GetComponent<EffectAutoDestroyItem>();
    if (!item) item = holder->AddComponent<EffectAutoDestroyItem>();
    // The item may sit on another object and outlive this component, so the callback checks the
    // reference instead of capturing a bare pointer.
    engine::ObjectRef<EffectAutoDestroy> self(this);
    item->mEndCallBack = [self] {
        if (EffectAutoDestroy* effect = self.Get()) effect->ReportStopped();
    };
}

// Can run more than once, at the end of play and again on disable, so the owner's handler must
// tolerate repeats.
void EffectAutoDestroy::ReportStopped() {
    if (OnStopped) OnStopped(this);
}

void EffectAutoDestroy::OnDisable() { ReportStopped(); }

void EffectAutoDestroy::OnDestroy() {
    // Copied first: the owner may clear or replace the callbacks while it is told.
    auto destroyed = OnDestory;
    // Both are emptied before the owner is told, so a stop reported from here on reaches nobody.
    OnStopped = nullptr;
    OnDestory = nullptr;
    if (destroyed) destroyed(this);
}

}  // namespace game
