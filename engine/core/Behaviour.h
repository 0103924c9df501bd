#pragma once
// Base of every component. Hooks run in this order over an object's life:
//   Awake        once, when the object is first active in the hierarchy (after a prefab's
//                references are wired)
//   OnEnable     each time the component becomes enabled and active in the hierarchy
//   Start        once, before the component's first FixedUpdate or Update
//   FixedUpdate  every fixed step (0.02 s of game time), before physics and triggers
//   Update       every frame
//   LateUpdate   every frame, after routines and tweens
//   OnDisable    each time it stops being enabled and active
//   OnDestroy    once, at the end of the frame in which it was destroyed (if it had awoken)
// Trigger notifications arrive after the physics step of a fixed step.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Behaviour : public Object {
public:
    Behaviour() = default;
    ~Behaviour() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    /// Runs the routine now up to its first wait; it then resumes from the frame loop.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// The registered type name (set by the component registry); empty for unregistered types.
    const char* typeName() const { return _typeName; }
    /// Set by the component registry when it creates the component; `name` must outlive it.
    void SetTypeName(const char* name) { _typeName = name ? name : ""; }

private:
    friend class GameObject;
    friend class World;

    enum HookFlags : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };

    GameObject* _gameObject = nullptr;
    const char* _typeName = "";
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _registered = false;   // in the world's per-frame lists
    uint8_t _hooks = 0;
    int32_t _listIndex[3] = {-1, -1, -1};
};

}  // namespace engine
