#pragma once
// On an effect's root: tells its owner when the effect has finished (OnStopped) or is being
// destroyed (OnDestory).
//
// On its first frame it measures the effect over the particle systems that emit: a looping
// one means the effect never ends by itself (logged, and nothing more is done); otherwise the
// system that runs longest (start delay + lifetime without a rate, + the longer of duration
// and lifetime with one) gets an EffectAutoDestroyItem that reports the end. Deactivating the
// effect reports it stopped too.
#include <functional>

#include "game/core/util/BaseBehaviour.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class EffectAutoDestroy : public BaseBehaviour {
public:
    std::function<void(EffectAutoDestroy*)> OnStopped;
    std::function<void(EffectAutoDestroy*)> OnDestory;

    /// Seconds one showing of `system` lasts (never counting loops).
    static float PlayLength(const engine::ParticleSystem& system);
    /// Whether `system` emits anything at all.
    static bool Emits(const engine::ParticleSystem& system);
    /// The effect's length as measured on its first frame: -1 when it loops, 0 before.
    float playLength() const { return _playLength; }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReportStopped();
    float _playLength = 0;
};

}  // namespace game
