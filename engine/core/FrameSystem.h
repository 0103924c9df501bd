#pragma once
// An engine service that does per-frame work over its own data (physics, tweens, animation,
// rendering...). Components stay thin and talk to their system through handles.
namespace engine {

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    /// Lower runs first within each phase.
    virtual int order() const { return 0; }
    /// Start of the frame, after posted results (input collection).
    virtual void OnFrameStart() {}
    /// Each fixed step, after the behaviours' FixedUpdate (physics, triggers).
    virtual void OnFixedStep(float /*dt*/) {}
    /// After Update and routines (tweens, animators, navigation).
    virtual void OnUpdate() {}
    /// After LateUpdate (camera rigs, UI layout).
    virtual void OnLateUpdate() {}
    /// Last (drawing).
    virtual void OnRender() {}
    /// The world is being emptied: drop every reference into it.
    virtual void OnWorldReset() {}
};

}  // namespace engine
