/*
 * Plays state machines of animation clips on game objects. Enabled animators sit in the list of
 * one shared AnimatorSystem, which calls Advance on each of them once a frame. For every layer
 * Advance moves the time on, takes at most one transition and then samples the current clip,
 * writing its curves to the objects that Bound finds by path. Layers, parameters and bindings are
 * addressed by the controller's own indices, so SetController has to resize them all together.
 * Disabling an animator takes it off the list and puts its states and parameters back to their
 * defaults.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/assets/Reflect.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

// Steps every enabled animator once a frame.
class AnimatorSystem final : public FrameSystem {
public:
    // The system is created and registered with the World on first use, so a program without
    // animators never adds it.
    static AnimatorSystem& Get() {
        static AnimatorSystem* s = [] {
            auto* sys = new AnimatorSystem();
            World::Get().AddSystem(sys);
            return sys;
        }();
        return *s;
    }
    int order() const override { return 0; }
    // An _index of 0 or more means the animator is already listed, which makes a second Add
    // harmless. One added during a pass lands at the end of the list and is still advanced in that
    // pass.
    void Add(Animator& a) {
        if (a._index >= 0) return;
        a._index = int32_t(_list.size());
        _list.push_back(&a);
    }
    void Remove(Animator& a) {
        if (a._index < 0) return;
        // Leaving a hole keeps the other animators at their positions while OnUpdate walks the
        // list. Closing the gap at once would make the loop skip the next one.
        _list[size_t(a._index)] = nullptr;  // compacted after the pass (a clip may switch objects off)
        a._index = -1;
        _holes = true;
        if (!_running) Compact();
    }
    void OnUpdate() override {
        _running = true;
        const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
        // The loop goes by index and reads the size afresh each time, because Advance can switch
        // objects on and off and so grow the list, which would invalidate iterators.
        for (size_t i = 0; i < _list.size(); ++i)
            if (Animator* a = _list[i]) a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
        _running = false;
        if (_holes) Compact();
    }
    void OnWorldReset() override {
        // The indices are cleared along with the list, so a later Remove or destructor does not
        // reach into an empty one.
        for (Animator* a : _list)
            if (a) a->_index = -1;
        _list.clear();
        _holes = false;
    }

private:
    // Closes the holes and keeps the order: [A, null, B] becomes [A, B], and B's index goes from 2
    // to 1. It must not run during a pass.
    void Compact() {
        size_t w = 0;
        for (size_t r = 0; r < _list.size(); ++r)
            if (Animator* a = _list[r]) {
                a->_index = int32_t(w);
                _list[w++] = a;
            }
        _list.resize(w);
        _holes = false;
    }
    std::vector<Animator*> _list;
    bool _running = false;
    bool _holes = false;
};

Animator::~Animator() {
    if (_index >= 0) AnimatorSystem::Get().Remove(*this);
}

void Animator::Awake() {
    // A controller already given through SetController takes precedence over the path in the
    // controller field.
    if (_controller || controller.empty()) return;
    std::string error;
    auto c = AnimatorController::Load(controller, &error);
    if (!c) {
        Log::Error("Animator on {}: {}", gameObject()->name(), error);
        return;
    }
    SetController(std::move(c));
}

void Animator::OnEnable() { AnimatorSystem::Get().Add(*this); }

void Animator::OnDisable() {
    AnimatorSystem::Get().Remove(*this);
    // An animator that is enabled again therefore starts from its default states, with triggers
    // and bools set earlier forgotten.
    ResetToDefaults();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    _controller = std::move(c);
    // Old bindings are dropped because their numbers mean something only within the previous
    // controller. Clearing the states also lets paths that were not found before be searched
    // again.
    _bindings.assign(_controller ? _controller->bindingCount() : 0, ObjectRef<GameObject>());
    _bindingState.assign(_bindings.size(), 0);
    ResetToDefaults();
}

void Animator::ResetToDefaults() {
    // With both lists empty, layerCount is 0 and Advance has nothing to index.
    if (!_controller) {
        _layers.clear();
        _params.clear();
        return;
    }
    _layers.resize(_controller->layers().size());
    for (size_t i = 0; i < _layers.size(); ++i) _layers[i] = {_controller->layers()[i].defaultState, 0.0f};
    _params.resize(_controller->parameters().size());
    for (size_t i = 0; i < _params.size(); ++i) _params[i] = _controller->parameters()[i].defaultValue ? 1 : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    int p = _controller ? _controller->FindParameter(name) : -1;
    if (p < 0) {
        Log::Warning("Animator on {}: no parameter {}", gameObject() ? gameObject()->name() : "?", name);
        return;
    }
    _params[size_t(p)] = value ? 1 : 0;
}
bool Animator::GetBool(std::string_view name) const {
    int p = _controller ? _controller->FindParameter(name) : -1;
    return p >= 0 && _params[size_t(p)];
}
// Triggers share the storage of bools. A trigger stays set until a transition that tests it is
// taken, ResetTrigger is called or the defaults are restored.
void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

int Animator::layerCount() const { return int(_layers.size()); }

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!_controller) return;
    const auto& defs = _controller->layers();
    for (size_t l = 0; l < defs.size(); ++l) {
        // A negative layer searches all of them, and the first layer that has the state plays it.
        if (layer >= 0 && size_t(layer) != l) continue;
        int s = defs[l].FindState(state);
        if (s < 0) continue;
        LayerState& ls = _layers[l];
        // Negative infinity stands for "no time given": a different state starts at 0, while the
        // state already playing keeps its time. The pose itself changes only at the next Advance.
        if (std::isinf(normalizedTime) && normalizedTime < 0) {
            if (ls.state != s) ls.normalizedTime = 0;
        } else {
            ls.normalizedTime = normalizedTime;
        }
        ls.state = s;
        return;
    }
    Log::Warning("Animator on {}: no state {}", gameObject() ? gameObject()->name() : "?", state);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!_controller || layer < 0 || size_t(layer) >= _layers.size()) return info;
    const AnimatorLayerDef& def = _controller->layers()[size_t(layer)];
    const LayerState& ls = _layers[size_t(layer)];
    // This points into the controller, so the result must not outlive it.
    info.state = &def.states[size_t(ls.state)];
    info.normalizedTime = ls.normalizedTime;
    info.speed = info.state->speed * speed;
    if (info.state->clip >= 0) {
        const AnimationClip& clip = _controller->clips()[size_t(info.state->clip)];
        info.length = clip.length;
        info.loop = clip.loop;
    }
    return info;
}

// Decides whether a transition may be taken in a step from prev to now: all its conditions must
// match, and its exit time, if it has one, must have been passed.
bool Animator::Holds(const AnimatorTransition& t, float prev, float now) const {
    for (const AnimatorCondition& c : t.conditions)
        if ((_params[size_t(c.parameter)] != 0) != c.wanted) return false;
    if (!t.hasExitTime) return true;
    // The step must cross the exit time. With e = 0.75, going from 1.6 to 1.8 counts, as
    // floor(1.05) = 1 exceeds floor(0.85) = 0. An exit time of 1 or more counts only in the step
    // that first reaches it.
    const float e = t.exitTime;
    if (now < e) return false;
    if (prev < e) return true;
    // A looping pass: exit times below 1 come round once per loop.
    return e < 1.0f && std::floor(now - e) > std::floor(prev - e);
}

void Animator::Advance(float dt) {
    if (!_controller) return;
    const auto& clips = _controller->clips();
    for (size_t l = 0; l < _layers.size(); ++l) {
        const AnimatorLayerDef& def = _controller->layers()[l];
        LayerState& ls = _layers[l];
        const AnimatorStateDef* st = &def.states[size_t(ls.state)];
        // A state without a clip gets length 1, so its normalized time runs in seconds.
        float length = st->clip >= 0 ? clips[size_t(st->clip)].length : 1.0f;
        float prev = ls.normalizedTime;
        // Normalized time counts whole clip lengths: 0.02 s of a 0.5 s clip at normal speed adds
        // 0.04. It is not wrapped here, since Holds needs the loop count.
        ls.normalizedTime += dt * speed * st->speed / length;

        // The order of the transitions is their priority: the first that holds is taken and the
        // rest wait for the next frame.
        for (const AnimatorTransition& t : def.transitions) {
            if (t.from >= 0 && t.from != ls.state) continue;
            // A negative from matches any state, but such a transition does not lead back into the
            // current one. Otherwise it would restart the state every frame while its conditions
            // held.
            if (t.from < 0 && t.to == ls.state) continue;
            if (!Holds(t, prev, ls.normalizedTime)) continue;
            // Only the transition that is taken uses up its triggers. Parameters are shared, so
            // later layers in this pass already see them cleared.
            for (const AnimatorCondition& c : t.conditions)
                if (_controller->parameters()[size_t(c.parameter)].type == AnimatorParameterDef::Type::Trigger)
                    _params[size_t(c.parameter)] = 0;
            ls.state = t.to;
            ls.normalizedTime = t.offset;
            st = &def.states[size_t(ls.state)];
            break;
        }
        // Sampling comes after the transition, so the new state's pose shows in the same frame.
        // Where layers drive the same property, the later one overwrites the earlier.
        if (st->clip >= 0) Sample(clips[size_t(st->clip)], ls.normalizedTime);
    }
}

// Finds the object for a binding and remembers the outcome in _bindingState: 0 is not looked up
// yet, 1 is found, 2 is missing. A found object that has since gone is looked up again.
GameObject* Animator::Bound(size_t b) {
    if (_bindingState[b] == 1) {
        if (GameObject* go = _bindings[b].Get()) return go;
        _bindingState[b] = 0;
    }
    if (_bindingState[b] == 2) return nullptr;
    const std::string& path = _controller->bindingPath(b);
    Transform* t = path.empty() ? transform() : transform()->Find(path);
    if (!t) {
        // A missing child is remembered, so the search and the warning happen once rather than
        // every frame.
        _bindingState[b] = 2;
        Log::Warning("Animator on {}: no child {}", gameObject()->name(), path);
        return nullptr;
    }
    _bindings[b] = t->gameObject();
    _bindingState[b] = 1;
    return t->gameObject();
}

void Animator::Sample(const AnimationClip& clip, float nt) {
    // A looping clip uses only the fraction: 2.25 in a 2 s clip gives 0.5 s. Other clips are
    // clamped and hold their last pose.
    float t = clip.loop ? (nt - std::floor(nt)) * clip.length : std::clamp(nt, 0.0f, 1.0f) * clip.length;
    for (const AnimationCurve& c : clip.curves) {
        GameObject* go = Bound(c.binding);
        if (!go) continue;
        // The value at t: the segment holding t, linear inside it (steps for activation).
        auto it = std::upper_bound(c.times.begin(), c.times.end(), t);
        // k is the first key later than t. With keys at 0, 1 and 2, t = 1 gives k = 2, so a time
        // exactly on a key starts the next segment.
        size_t k = size_t(it - c.times.begin());
        Vector3 v;
        if (k == 0) v = c.values.front();
        else if (k == c.times.size()) v = c.values.back();
        else if (c.property == AnimationCurve::Property::Active) v = c.values[k - 1];
        else {
            float t0 = c.times[k - 1], t1 = c.times[k];
            v = Vector3::LerpUnclamped(c.values[k - 1], c.values[k], t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f);
        }
        Transform& tr = go->transform();
        switch (c.property) {
            case AnimationCurve::Property::LocalPosition: tr.SetLocalPosition(v); break;
            case AnimationCurve::Property::LocalEulerAngles: tr.SetLocalEulerAngles(v); break;
            case AnimationCurve::Property::LocalScale: tr.SetLocalScale(v); break;
            case AnimationCurve::Property::Active:
                // Activation is kept in x. SetActive is called only on a change, not on every
                // frame the clip plays.
                if (go->activeSelf() != (v.x != 0)) go->SetActive(v.x != 0);
                break;
        }
    }
}

SW_ENUM(AnimatorUpdateMode, {{AnimatorUpdateMode::Normal, "Normal"}, {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"}})

void Animator::Reflect(Reflector<Animator>& r) {
    // Only the settings are listed. The loaded controller, the layers and the parameters are
    // runtime state, rebuilt by Awake and ResetToDefaults.
    r.Field("controller", &Animator::controller).Field("speed", &Animator::speed).Field("updateMode", &Animator::updateMode);
}
SW_COMPONENT(Animator)

}  // namespace engine
