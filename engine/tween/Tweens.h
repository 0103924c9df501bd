#pragma once
// Tweens: values animated over time with named eases, delays, loops and callbacks, on game time
// or real time; helpers for transforms; sequences of tweens.
//
//   Tweens::DoLocalMove(panel, {0, 0, 0}, 0.2f).SetEase(Ease::Linear).SetUpdate(true)
//       .OnComplete([this] { OnOpenAnimationEnd(); });
//
//   auto seq = Tweens::Sequence();
//   seq.Append(Tweens::DoScale(button, 0.9f * baseScale, 0.2f).SetEase(Ease::Linear))
//      .Append(Tweens::DoScale(button, baseScale, 0.5f).SetEase(Ease::OutElastic));
//
// Frame rules:
//  - All tweens advance in the tween phase of the frame (after Update and routines, before
//    LateUpdate), in the order they were created. Scaled tweens move by Time::deltaTime(),
//    tweens with SetUpdate(true) by Time::unscaledDeltaTime(), so they run while the time scale
//    is 0. A delay counts on the tween's own clock.
//  - A tween made during frame F first moves in the tween phase of frame F + 1, whatever phase
//    it was made in; settings chained right after creation are therefore always in place.
//  - The start value is read from the getter when the tween starts (after its delay), not when
//    it is made, so tweens queued one after the other pick up where the last one ended.
//  - Completing sets exactly the end value (the start value after an even number of yoyo loops),
//    then calls OnComplete, then the tween is killed (OnKill). A finished handle goes dead: every
//    call on a dead handle does nothing and IsActive() is false.
//  - Callbacks may make, kill, complete or restart any tween, themselves included.
//  - A tween with a target (SetTarget, or made by a helper) is killed silently, with no
//    callbacks at all, once the target is destroyed or is being destroyed. A world reset drops
//    every tween the same way.
//
// Memory: tweens live in pools; SetCapacity sizes them up front so that a frame with that many
// tweens running (and making new ones with small callbacks) allocates nothing. A callback's
// captures are stored inline up to 48 bytes (a pointer and a few values, or a std::function).
//
// UI helpers are the generic form with a target, e.g. for a canvas group:
//   Tweens::To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, 0.0f, 0.3f)
//       .SetTarget(g);
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"

namespace engine {

class Object;
class Transform;

enum class LoopType : uint8_t {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every second loop runs backwards
    Incremental,  // each loop continues from where the last ended (tweens only; sequences restart)
};

using TweenCallback = InlineFunction<void()>;
using EaseFunction = InlineFunction<float(float)>;

namespace tween_detail {

/// Operations behind the handles; each one does nothing when the handle is dead.
struct Ops {
    static bool IsActive(uint32_t i, uint32_t g);
    static bool IsPlaying(uint32_t i, uint32_t g);
    static void SetDelay(uint32_t i, uint32_t g, float seconds);
    static void SetLoops(uint32_t i, uint32_t g, int loops, LoopType type);
    static void SetUpdate(uint32_t i, uint32_t g, bool unscaled);
    static void SetId(uint32_t i, uint32_t g, uintptr_t id);
    static void SetTarget(uint32_t i, uint32_t g, Object* target);
    static void SetCallback(uint32_t i, uint32_t g, int which, TweenCallback fn);
    static void Kill(uint32_t i, uint32_t g, bool complete);
    static void Pause(uint32_t i, uint32_t g);
    static void Play(uint32_t i, uint32_t g);
    static void Restart(uint32_t i, uint32_t g);
    static void Complete(uint32_t i, uint32_t g);
    static float Elapsed(uint32_t i, uint32_t g);
    static float Duration(uint32_t i, uint32_t g, bool includeLoops);
    static int CompletedLoops(uint32_t i, uint32_t g);
    // Tweens only.
    static void SetEase(uint32_t i, uint32_t g, Ease ease, float a, float p);
    static void SetEaseFunction(uint32_t i, uint32_t g, EaseFunction fn);
    static void SetRelative(uint32_t i, uint32_t g, bool relative);
    static void From(uint32_t i, uint32_t g, bool relative);
    // Sequences only.
    static void Insert(uint32_t seqI, uint32_t seqG, double at, uint32_t i, uint32_t g, int mode);
    static void InsertCallback(uint32_t seqI, uint32_t seqG, double at, TweenCallback fn, int mode);
    static void AddInterval(uint32_t seqI, uint32_t seqG, float seconds, bool prepend);
};

enum class ValueKind : uint8_t { Float, Vector2, Vector3, Color, Quaternion };

enum CallbackSlot { kOnStart, kOnUpdate, kOnStepComplete, kOnComplete, kOnKill, kCallbackSlots };
enum InsertMode { kAppend, kJoin, kPrepend, kAt };

/// The controls shared by tweens and sequences. `Self` is the handle type returned for chaining.
template <typename Self>
class Controls {
public:
    /// Alive: not finished, not killed. A dead handle ignores every call.
    bool IsActive() const { return Ops::IsActive(_index, _generation); }
    /// Alive and not paused (also true while its delay runs).
    bool IsPlaying() const { return Ops::IsPlaying(_index, _generation); }
    /// Seconds played since the delay ended, over all loops.
    float Elapsed() const { return Ops::Elapsed(_index, _generation); }
    /// One loop, or all loops (-1 when they are infinite); the delay is not included.
    float Duration(bool includeLoops = true) const { return Ops::Duration(_index, _generation, includeLoops); }
    int CompletedLoops() const { return Ops::CompletedLoops(_index, _generation); }

    /// Seconds to wait before starting (on the tween's own clock). Set it before the tween starts.
    Self& SetDelay(float seconds) { Ops::SetDelay(_index, _generation, seconds); return self(); }
    /// Number of loops, -1 for ever. Inside a sequence an infinite loop counts as one.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Ops::SetLoops(_index, _generation, loops, type);
        return self();
    }
    /// true: advance on real time (Time::unscaledDeltaTime), unaffected by the time scale.
    Self& SetUpdate(bool unscaled) { Ops::SetUpdate(_index, _generation, unscaled); return self(); }
    /// Groups tweens for Tweens::Kill(id) and friends.
    Self& SetId(int id) { Ops::SetId(_index, _generation, static_cast<uintptr_t>(static_cast<intptr_t>(id))); return self(); }
    Self& SetId(const void* id) { Ops::SetId(_index, _generation, reinterpret_cast<uintptr_t>(id)); return self(); }
    /// The object the tween works on (a game object or a component): the tween dies with it and
    /// Tweens::KillAll(target) finds it.
    Self& SetTarget(Object* target) { Ops::SetTarget(_index, _generation, target); return self(); }

    /// Once, when the tween first starts (after its delay), after the start value is read.
    Self& OnStart(TweenCallback fn) { Ops::SetCallback(_index, _generation, kOnStart, std::move(fn)); return self(); }
    /// Every time the tween moves, after the new value is set.
    Self& OnUpdate(TweenCallback fn) { Ops::SetCallback(_index, _generation, kOnUpdate, std::move(fn)); return self(); }
    /// At the end of every loop, the last included.
    Self& OnStepComplete(TweenCallback fn) {
        Ops::SetCallback(_index, _generation, kOnStepComplete, std::move(fn));
        return self();
    }
    /// When the last loop ends, with the end value set.
    Self& OnComplete(TweenCallback fn) { Ops::SetCallback(_index, _generation, kOnComplete, std::move(fn)); return self(); }
    /// When the tween dies, whether it completed or was killed (not when its target died).
    Self& OnKill(TweenCallback fn) { Ops::SetCallback(_index, _generation, kOnKill, std::move(fn)); return self(); }

    /// Stops the tween where it is (or, with `complete`, at its end, calling OnComplete).
    /// A tween inside a sequence is controlled through its sequence: these calls ignore it.
    void Kill(bool complete = false) { Ops::Kill(_index, _generation, complete); }
    void Pause() { Ops::Pause(_index, _generation); }
    void Play() { Ops::Play(_index, _generation); }
    /// Back to the start (delay included), playing. The start value read earlier is kept.
    void Restart() { Ops::Restart(_index, _generation); }
    /// Jumps to the end and finishes (an infinite loop finishes its current loop).
    void Complete() { Ops::Complete(_index, _generation); }

    bool operator==(const Controls& o) const { return _index == o._index && _generation == o._generation; }

protected:
    Controls() = default;
    Controls(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}
    Self& self() { return static_cast<Self&>(*this); }
    uint32_t _index = 0;
    uint32_t _generation = 0;  // 0 never names a live tween
    friend struct engine::tween_detail::Ops;
};

}  // namespace tween_detail

class Sequence;

/// A handle on a tween: cheap to copy, safe to keep after the tween ended.
class Tween : public tween_detail::Controls<Tween> {
public:
    Tween() = default;

    /// The curve; `overshootOrAmplitude` is the overshoot of Back eases and the amplitude of
    /// Elastic ones, `period` the period of Elastic ones (kEaseDefault: the ease's default).
    Tween& SetEase(Ease ease, float overshootOrAmplitude = kEaseDefault, float period = kEaseDefault) {
        tween_detail::Ops::SetEase(_index, _generation, ease, overshootOrAmplitude, period);
        return *this;
    }
    /// A curve of the caller's own (an authored easing curve): progress at t in [0, 1].
    Tween& SetEase(EaseFunction curve) {
        tween_detail::Ops::SetEaseFunction(_index, _generation, std::move(curve));
        return *this;
    }
    /// The end value is an offset from the start value (a rotation applied after it).
    Tween& SetRelative(bool relative = true) {
        tween_detail::Ops::SetRelative(_index, _generation, relative);
        return *this;
    }
    /// Plays backwards: the value jumps now to the given end (an offset from the present value
    /// with `relative`) and tweens to the present value.
    Tween& From(bool relative = false) {
        tween_detail::Ops::From(_index, _generation, relative);
        return *this;
    }

private:
    friend class Tweens;
    friend class Sequence;
    friend struct tween_detail::Ops;
    Tween(uint32_t index, uint32_t generation) : Controls(index, generation) {}
};

/// A timeline of tweens, intervals and callbacks, played as one tween. The tweens added are
/// owned by the sequence: they move only with it and die with it. Build the sequence in the
/// frame it is made; a tween added must be fresh (made this frame, not in another sequence).
class Sequence : public tween_detail::Controls<Sequence> {
public:
    Sequence() = default;

    /// At the end of the sequence so far.
    Sequence& Append(const Tween& t) { return Add(tween_detail::kAppend, 0, t._index, t._generation); }
    Sequence& Append(const Sequence& s) { return Add(tween_detail::kAppend, 0, s._index, s._generation); }
    /// At the same time as the tween or callback added last.
    Sequence& Join(const Tween& t) { return Add(tween_detail::kJoin, 0, t._index, t._generation); }
    Sequence& Join(const Sequence& s) { return Add(tween_detail::kJoin, 0, s._index, s._generation); }
    /// At `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, const Tween& t) { return Add(tween_detail::kAt, seconds, t._index, t._generation); }
    Sequence& Insert(float seconds, const Sequence& s) {
        return Add(tween_detail::kAt, seconds, s._index, s._generation);
    }
    /// At the start, pushing everything else later by its length.
    Sequence& Prepend(const Tween& t) { return Add(tween_detail::kPrepend, 0, t._index, t._generation); }
    Sequence& AppendInterval(float seconds) {
        tween_detail::Ops::AddInterval(_index, _generation, seconds, false);
        return *this;
    }
    Sequence& PrependInterval(float seconds) {
        tween_detail::Ops::AddInterval(_index, _generation, seconds, true);
        return *this;
    }
    /// Callbacks run when the sequence passes their time going forwards (each loop).
    Sequence& AppendCallback(TweenCallback fn) {
        tween_detail::Ops::InsertCallback(_index, _generation, 0, std::move(fn), tween_detail::kAppend);
        return *this;
    }
    Sequence& InsertCallback(float seconds, TweenCallback fn) {
        tween_detail::Ops::InsertCallback(_index, _generation, seconds, std::move(fn), tween_detail::kAt);
        return *this;
    }

private:
    friend class Tweens;
    friend struct tween_detail::Ops;
    Sequence(uint32_t index, uint32_t generation) : Controls(index, generation) {}
    Sequence& Add(int mode, double at, uint32_t i, uint32_t g) {
        tween_detail::Ops::Insert(_index, _generation, at, i, g, mode);
        return *this;
    }
};

class Tweens {
public:
    // ------------------------------------------------------------ generic tweens
    /// Tweens whatever `getter` reads and `setter` writes to `end` in `seconds`.
    template <typename G, typename S>
    static Tween To(G getter, S setter, float end, float seconds) {
        return Make<float>(std::move(getter), std::move(setter), end, seconds);
    }
    template <typename G, typename S>
    static Tween To(G getter, S setter, Vector2 end, float seconds) {
        return Make<Vector2>(std::move(getter), std::move(setter), end, seconds);
    }
    template <typename G, typename S>
    static Tween To(G getter, S setter, Vector3 end, float seconds) {
        return Make<Vector3>(std::move(getter), std::move(setter), end, seconds);
    }
    template <typename G, typename S>
    static Tween To(G getter, S setter, Color end, float seconds) {
        return Make<Color>(std::move(getter), std::move(setter), end, seconds);
    }
    /// Rotations take the shortest way (spherical interpolation).
    template <typename G, typename S>
    static Tween To(G getter, S setter, Quaternion end, float seconds) {
        return Make<Quaternion>(std::move(getter), std::move(setter), end, seconds);
    }
    /// Tweens a float that `owner` keeps (the tween dies with the owner; nullptr: no owner, the
    /// caller keeps `value` alive).
    static Tween ToFloat(float* value, float end, float seconds, Object* owner = nullptr);
    /// A value of no one's: `onValue` receives it from `from` to `to`.
    template <typename F>
    static Tween Virtual(float from, float to, float seconds, F onValue) {
        return Make<float>([from] { return from; }, std::move(onValue), to, seconds);
    }
    /// Calls `fn` after `seconds` (a tween with nothing to move; OnComplete is `fn`).
    static Tween DelayedCall(float seconds, TweenCallback fn, bool unscaled = false);
    static ::engine::Sequence Sequence();

    // ------------------------------------------------------------ transforms
    // Each one targets the transform's game object.
    static Tween DoMove(Transform* t, Vector3 to, float seconds);
    static Tween DoMoveX(Transform* t, float to, float seconds);
    static Tween DoMoveY(Transform* t, float to, float seconds);
    static Tween DoMoveZ(Transform* t, float to, float seconds);
    static Tween DoLocalMove(Transform* t, Vector3 to, float seconds);
    static Tween DoLocalMoveX(Transform* t, float to, float seconds);
    static Tween DoLocalMoveY(Transform* t, float to, float seconds);
    static Tween DoLocalMoveZ(Transform* t, float to, float seconds);
    /// Local scale.
    static Tween DoScale(Transform* t, Vector3 to, float seconds);
    static Tween DoScale(Transform* t, float to, float seconds) { return DoScale(t, Vector3{to, to, to}, seconds); }
    static Tween DoScaleX(Transform* t, float to, float seconds);
    static Tween DoScaleY(Transform* t, float to, float seconds);
    /// World rotation to the given Euler angles, the shortest way.
    static Tween DoRotate(Transform* t, Vector3 euler, float seconds);
    static Tween DoLocalRotate(Transform* t, Vector3 euler, float seconds);
    static Tween DoRotateQuaternion(Transform* t, Quaternion to, float seconds);
    /// Local Euler angles tweened as numbers, so turns of more than 360 degrees are possible.
    static Tween DoLocalRotateBeyond360(Transform* t, Vector3 euler, float seconds);
    /// Swings the local scale (position) out by `punch` and back, `vibrato` times, damped;
    /// `elasticity` (0..1) is how far it swings past the start the other way. Ends where it began.
    static Tween DoPunchScale(Transform* t, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1);
    static Tween DoPunchPosition(Transform* t, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1);
    /// Jitters the local position by up to `strength`, `vibrato` times a second, fading out;
    /// ends where it began.
    static Tween DoShakePosition(Transform* t, float seconds, Vector3 strength, int vibrato = 10);
    static Tween DoShakePosition(Transform* t, float seconds, float strength, int vibrato = 10) {
        return DoShakePosition(t, seconds, Vector3{strength, strength, strength}, vibrato);
    }

    // ------------------------------------------------------------ control by id and target
    /// Kills every tween (and sequence) with this id; returns how many. Tweens inside sequences
    /// are not looked at.
    static int Kill(int id, bool complete = false) { return KillById(FromInt(id), complete); }
    static int Kill(const void* id, bool complete = false) { return KillById(reinterpret_cast<uintptr_t>(id), complete); }
    static int KillAll(Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Pause(int id) { return PauseById(FromInt(id), true); }
    static int Pause(const void* id) { return PauseById(reinterpret_cast<uintptr_t>(id), true); }
    static int Play(int id) { return PauseById(FromInt(id), false); }
    static int Play(const void* id) { return PauseById(reinterpret_cast<uintptr_t>(id), false); }
    static bool IsTweening(int id) { return IsTweeningId(FromInt(id)); }
    static bool IsTweening(const void* id) { return IsTweeningId(reinterpret_cast<uintptr_t>(id)); }
    static bool IsTweeningTarget(const Object* target);

    // ------------------------------------------------------------ settings
    /// Sizes the pools for this many tweens and sequences alive at once (never shrinks). Beyond
    /// it the pools grow, with one warning in the log.
    static void SetCapacity(int tweens, int sequences);
    /// The ease of new tweens (OutQuad unless changed; a world reset restores OutQuad).
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
    /// Live tweens and sequences, those inside sequences included.
    static int ActiveCount();
    /// Slots the pools hold (tweens, sequences).
    static int TweenPoolSize();
    static int SequencePoolSize();

private:
    using Kind = tween_detail::ValueKind;
    using Getter = InlineFunction<void(float*)>;
    using Setter = InlineFunction<void(const float*)>;

    template <typename T>
    static constexpr Kind KindOf() {
        if constexpr (std::is_same_v<T, float>) return Kind::Float;
        else if constexpr (std::is_same_v<T, Vector2>) return Kind::Vector2;
        else if constexpr (std::is_same_v<T, Vector3>) return Kind::Vector3;
        else if constexpr (std::is_same_v<T, Color>) return Kind::Color;
        else return Kind::Quaternion;
    }
    template <typename T, typename G, typename S>
    static Tween Make(G getter, S setter, T end, float seconds) {
        static_assert(sizeof(T) <= 4 * sizeof(float));
        Getter get = [g = std::move(getter)](float* out) mutable {
            T v = static_cast<T>(g());
            std::memcpy(out, static_cast<const void*>(&v), sizeof(T));
        };
        Setter set = [s = std::move(setter)](const float* in) mutable {
            T v;
            std::memcpy(static_cast<void*>(&v), in, sizeof(T));
            s(v);
        };
        float e[4] = {0, 0, 0, 0};
        std::memcpy(e, static_cast<const void*>(&end), sizeof(T));
        return Create(KindOf<T>(), e, seconds, std::move(get), std::move(set));
    }
    static Tween Create(Kind kind, const float* end, float seconds, Getter getter, Setter setter);
    static uintptr_t FromInt(int id) { return static_cast<uintptr_t>(static_cast<intptr_t>(id)); }
    static int KillById(uintptr_t id, bool complete);
    static int PauseById(uintptr_t id, bool pause);
    static bool IsTweeningId(uintptr_t id);
    friend class TweenRunner;
};

}  // namespace engine
