#pragma once
// Sits on the particle system of an effect that runs longest and reports when that system
// has stopped: not emitting any more and its last particle gone. It turns the system's
// looping off on its first frame, so a looping system still ends.
#include <functional>

#include "game/core/util/BaseBehaviour.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class EffectAutoDestroyItem : public BaseBehaviour {
public:
    std::function<void()> mEndCallBack;

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::ParticleSystem* _system = nullptr;
    bool _wasAlive = false;
};

}  // namespace game
