/*
 * Puts the public tween calls on top of the runner. A handle is an index and a generation, which
 * each Ops call resolves anew, so a stale one makes the call do nothing or return false or zero.
 * Pausing, restarting, completing and killing go through FindTopLevel, because a child's time
 * belongs to its sequence, while settings and queries also reach children. The Tweens functions
 * allocate nodes and fill them in, or walk the top-level list to act on many at once.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {
TweenRunner& R() { return TweenRunner::Get(); }
TweenNode* FindNode(uint32_t i, uint32_t g) { return R().Resolve(i, g); }
// Controls that only the owning sequence may use on its children.
TweenNode* FindTopLevel(uint32_t i, uint32_t g) {
    TweenNode* n = FindNode(i, g);
    return n && n->parent == kNoParent ? n : nullptr;
}
}  // namespace

namespace tween_detail {

bool Ops::IsActive(uint32_t i, uint32_t g) { return FindNode(i, g) != nullptr; }

bool Ops::IsPlaying(uint32_t i, uint32_t g) {
    TweenNode* n = FindNode(i, g);
    return n && !n->paused;
}

void Ops::SetDelay(uint32_t i, uint32_t g, float seconds) {
    if (TweenNode* n = FindNode(i, g)) n->delay = std::max(0.0f, seconds);
}

void Ops::SetLoops(uint32_t i, uint32_t g, int loops, LoopType type) {
    if (TweenNode* n = FindNode(i, g)) {
        // Negative means endless and is stored as -1; 0 becomes 1, so a finite node plays at least
        // once.
        n->loops = loops < 0 ? -1 : std::max(1, loops);
        n->loopType = type;
    }
}

void Ops::SetUpdate(uint32_t i, uint32_t g, bool unscaled) {
    if (TweenNode* n = FindNode(i, g)) n->unscaled = unscaled;
}

void Ops::SetId(uint32_t i, uint32_t g, uintptr_t id) {
    if (TweenNode* n = FindNode(i, g)) {
        n->id = id;
        n->hasId = true;
    }
}

void Ops::SetTarget(uint32_t i, uint32_t g, Object* target) {
    if (TweenNode* n = FindNode(i, g)) {
        n->target = target;
        // Kept apart from the reference so that TargetGone can tell a node that never had a target
        // from one whose target has since gone.
        n->hasTarget = target != nullptr;
    }
}

void Ops::SetCallback(uint32_t i, uint32_t g, int which, TweenCallback fn) {
    if (which < 0 || which >= kCallbackSlots) return;
    if (TweenNode* n = FindNode(i, g)) n->callbacks[which] = std::move(fn);
}

void Ops::Kill(uint32_t i, uint32_t g, bool complete) {
    TweenNode* n = FindTopLevel(i, g);
    if (!n) return;
    // Reaching the end already kills a top-level node, so the handle is looked up again; it still
    // resolves only if something cut the completion short, for example a callback restarting the
    // node.
    if (complete) R().Complete(*n);
    if (TweenNode* still = FindTopLevel(i, g)) R().Kill(*still, true);
}

void Ops::Pause(uint32_t i, uint32_t g) {
    if (TweenNode* n = FindTopLevel(i, g)) n->paused = true;
}

void Ops::Play(uint32_t i, uint32_t g) {
    if (TweenNode* n = FindTopLevel(i, g)) n->paused = false;
}

void Ops::Restart(uint32_t i, uint32_t g) {
    if (TweenNode* n = FindTopLevel(i, g)) R().Restart(*n);
}

void Ops::Complete(uint32_t i, uint32_t g) {
    if (TweenNode* n = FindTopLevel(i, g)) R().Complete(*n);
}

float Ops::Elapsed(uint32_t i, uint32_t g) {
    TweenNode* n = FindNode(i, g);
    return n ? static_cast<float>(std::max(0.0, n->elapsed - n->delay)) : 0.0f;
}

float Ops::Duration(uint32_t i, uint32_t g, bool includeLoops) {
    TweenNode* n = FindNode(i, g);
    if (!n) return 0.0f;
    const double len = TweenRunner::LoopLength(*n);
    if (!includeLoops) return static_cast<float>(len);
    if (n->loops < 0) return -1.0f;
    return static_cast<float>(len * n->loops);
}

int Ops::CompletedLoops(uint32_t i, uint32_t g) {
    TweenNode* n = FindNode(i, g);
    if (!n) return 0;
    const double len = TweenRunner::LoopLength(*n);
    const double played = n->elapsed - n->delay;
    if (played <= 0 || len <= 0) return 0;
    // The small addend makes up for rounding in the division: a quotient of 2.9999999999 counts as
    // 3 loops done.
    const double done = std::floor(played / len + 1e-9);
    return n->loops < 0 ? static_cast<int>(done) : static_cast<int>(std::min<double>(done, n->loops));
}

void Ops::SetEase(uint32_t i, uint32_t g, Ease ease, float a, float p) {
    if (TweenNode* n = FindNode(i, g)) {
        n->ease = ease;
        n->easeA = a;
        n->easeB = p;
        // Progress prefers a custom curve, so a leftover one would hide the ease set here.
        n->easeCurve.Reset();
    }
}

void Ops::SetEaseFunction(uint32_t i, uint32_t g, EaseFunction fn) {
    if (TweenNode* n = FindNode(i, g)) n->easeCurve = std::move(fn);
}

void Ops::SetRelative(uint32_t i, uint32_t g, bool relative) {
    // Too late once the node has started or From was applied: end is an absolute value by then.
    if (TweenNode* n = FindNode(i, g); n && !n->started && !n->fromApplied) n->relative = relative;
}

void Ops::From(uint32_t i, uint32_t g, bool relative) {
    if (TweenNode* n = FindNode(i, g)) R().From(*n, relative);
}

void Ops::Insert(uint32_t seqI, uint32_t seqG, double at, uint32_t i, uint32_t g, int mode) {
    TweenNode* seq = FindNode(seqI, seqG);
    if (!seq || !seq->isSequence) return;
    TweenNode* child = FindNode(i, g);
    if (!child) {
        Log::Warning("tweens: a dead tween was added to a sequence");
        return;
    }
    R().AddToSequence(*seq, mode, at, child, nullptr);
}

void Ops::InsertCallback(uint32_t seqI, uint32_t seqG, double at, TweenCallback fn, int mode) {
    TweenNode* seq = FindNode(seqI, seqG);
    if (!seq || !seq->isSequence) return;
    R().AddToSequence(*seq, mode, at, nullptr, std::move(fn));
}

void Ops::AddInterval(uint32_t seqI, uint32_t seqG, float seconds, bool prepend) {
    TweenNode* seq = FindNode(seqI, seqG);
    if (seq && seq->isSequence) R().AddInterval(*seq, seconds, prepend);
}

}  // namespace tween_detail

// ---------------------------------------------------------------- Tweens

Tween Tweens::Create(Kind kind, const float* end, float seconds, Getter getter, Setter setter) {
    TweenNode& n = R().Allocate(false);
    n.kind = kind;
    n.hasValue = true;
    // Reads four floats whatever the kind, so end must point to at least four.
    std::copy(end, end + 4, n.end);
    n.duration = std::max(0.0f, seconds);
    n.getter = std::move(getter);
    n.setter = std::move(setter);
    return Tween(n.self, n.generation);
}

Tween Tweens::ToFloat(float* value, float end, float seconds, Object* owner) {
    if (!value) return {};
    // The lambdas hold the raw pointer. With an owner, Seek kills the tween before touching the
    // value once that owner is gone; without one, the float must outlive the tween.
    return To([value] { return *value; }, [value](float v) { *value = v; }, end, seconds).SetTarget(owner);
}

Tween Tweens::DelayedCall(float seconds, TweenCallback fn, bool unscaled) {
    // The wait is held as duration, with no value to write, and the function runs as OnComplete. A
    // plain kill drops it; Complete runs it early.
    TweenNode& n = R().Allocate(false);
    n.duration = std::max(0.0f, seconds);
    n.unscaled = unscaled;
    n.callbacks[tween_detail::kOnComplete] = std::move(fn);
    return Tween(n.self, n.generation);
}

::engine::Sequence Tweens::Sequence() {
    // Allocate stamps the current frame, so OnUpdate leaves the new sequence alone until the next
    // one and there is time to add its items.
    TweenNode& n = R().Allocate(true);
    return ::engine::Sequence(n.self, n.generation);
}

int Tweens::KillById(uintptr_t id, bool complete) {
    return R().ForEachTopLevel([&](TweenNode& n) {
        // hasId is needed because 0 can be set as an id like any other.
        if (!n.hasId || n.id != id) return false;
        // Compact waits until the walk is over, so killing here shifts no entries.
        tween_detail::Ops::Kill(n.self, n.generation, complete);
        return true;
    });
}

int Tweens::KillAll(Object* target, bool complete) {
    if (!target) return 0;
    const ObjectRef<Object> ref(target);
    return R().ForEachTopLevel([&](TweenNode& n) {
        if (!n.hasTarget || !(n.target == ref)) return false;
        tween_detail::Ops::Kill(n.self, n.generation, complete);
        return true;
    });
}

int Tweens::KillAll(bool complete) {
    return R().ForEachTopLevel([&](TweenNode& n) {
        tween_detail::Ops::Kill(n.self, n.generation, complete);
        return true;
    });
}

int Tweens::PauseById(uintptr_t id, bool pause) {
    return R().ForEachTopLevel([&](TweenNode& n) {
        if (!n.hasId || n.id != id) return false;
        n.paused = pause;
        return true;
    });
}

bool Tweens::IsTweeningId(uintptr_t id) {
    return R().ForEachTopLevel([&](TweenNode& n) { return n.hasId && n.id == id; }) > 0;
}

bool Tweens::IsTweeningTarget(const Object* target) {
    if (!target) return false;
    const ObjectRef<Object> ref(const_cast<Object*>(target));
    return R().ForEachTopLevel([&](TweenNode& n) { return n.hasTarget && n.target == ref; }) > 0;
}

void Tweens::SetCapacity(int tweens, int sequences) { R().SetCapacity(tweens, sequences); }
// Read when a slot is handed out, so it affects only tweens made later; a world reset puts OutQuad
// back.
void Tweens::SetDefaultEase(Ease ease) { R().defaultEase = ease; }
Ease Tweens::DefaultEase() { return R().defaultEase; }
// Counts children and paused nodes too, not just running top-level ones.
int Tweens::ActiveCount() { return R().liveCount(); }
int Tweens::TweenPoolSize() { return R().PoolSize(false); }
int Tweens::SequencePoolSize() { return R().PoolSize(true); }

}  // namespace engine
