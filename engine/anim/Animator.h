#pragma once
// Runs an AnimatorController on an object: each frame (after Update and routines) every
// layer's current state advances by the frame time x the animator's speed x the state's
// speed, its transitions are checked, and its clip is written to the bound child transforms.
// Parameters, the current states and their times go back to their defaults whenever the
// object is switched off, so a pooled object comes back fresh.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ObjectRef.h"

namespace engine {

template <class T>
class Reflector;
class GameObject;

struct AnimatorStateInfo {
    const AnimatorStateDef* state = nullptr;
    /// Loops completed plus the fraction of the current one (runs past 1 for clips that
    /// don't loop, too).
    float normalizedTime = 0;
    /// Seconds of one pass of the state's clip.
    float length = 0;
    float speed = 1;
    bool loop = false;
    /// Matches "Run" and "Base Layer.Run".
    bool IsName(std::string_view name) const {
        return state && (state->name == name || state->fullName == name);
    }
};

enum class AnimatorUpdateMode : uint8_t { Normal, UnscaledTime };

class Animator : public Behaviour {
public:
    /// Asset address of the controller file (loaded when the object wakes).
    std::string controller;
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void SetController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* runtimeController() const { return _controller.get(); }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Switches `layer` (-1: the first layer that has the state) to `state`, starting at
    /// `normalizedTime`; the default keeps the time when the state is already playing and
    /// starts it from 0 otherwise. Takes effect at once.
    void Play(std::string_view state, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int layerCount() const;

    /// Advances by `dt` seconds (before the speed factors) and writes the pose; the
    /// animation system calls it every frame.
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Animator() override;

    static void Reflect(Reflector<Animator>& r);

private:
    friend class AnimatorSystem;
    struct LayerState {
        int state = 0;
        float normalizedTime = 0;
    };
    void ResetToDefaults();
    bool Holds(const AnimatorTransition& t, float prev, float now) const;
    void Sample(const AnimationClip& clip, float normalizedTime);
    GameObject* Bound(size_t binding);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<LayerState> _layers;
    std::vector<uint8_t> _params;
    std::vector<ObjectRef<GameObject>> _bindings;
    std::vector<uint8_t> _bindingState;  // 0 not looked up, 1 found, 2 missing
    int32_t _index = -1;
};

}  // namespace engine
