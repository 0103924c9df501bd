/*
 * Advances tweens and sequences held in two chunked slot pools. OnUpdate walks the top-level
 * entries and moves each due clock through Seek, which works out loop and position and passes them
 * to SeekInner. There a tween eases and writes its value, while a sequence seeks its children,
 * which come back through Seek. User callbacks run in the middle of this and may kill, restart or
 * create nodes, so Seek checks after them that the node is still alive and unmoved. Kill retires a
 * handle at once, while BusyGuard delays reuse of the slot.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Pools grow by whole chunks, so asking for 200 tweens gives 4 chunks, 256 slots. A chunk never
// moves once made, which lets TweenNode references survive growth during a callback.
constexpr uint32_t kChunk = 64;
// Frame times are floats summed into doubles: an end that is missed by less than this is
// reached, so a 0.2 s tween ends after 12 frames of 1/60 s and not one frame later.
constexpr double kSnap = 1e-5;

Quaternion SlerpUnclamped(const Quaternion& a, Quaternion b, float t) {
    // Overshooting eases (Back, Elastic) need t outside [0, 1], so no clamping here.
    float cosom = Quaternion::Dot(a, b);
    // q and -q are the same rotation; flipping one when the dot is negative makes the blend take
    // the shorter arc.
    if (cosom < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosom = -cosom;
    }
    float s0, s1;
    // Nearly equal rotations would divide by a sine close to zero, so plain linear weights are
    // used and the final normalize restores unit length.
    if (cosom > 0.9995f) {
        s0 = 1.0f - t;
        s1 = t;
    } else {
        float omega = std::acos(std::min(cosom, 1.0f));
        float sinom = std::sin(omega);
        s0 = std::sin((1.0f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Quaternion{a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1}.normalized();
}

int Components(tween_detail::ValueKind kind) {
    switch (kind) {
        case tween_detail::ValueKind::Float: return 1;
        case tween_detail::ValueKind::Vector2: return 2;
        case tween_detail::ValueKind::Vector3: return 3;
        default: return 4;
    }
}

Quaternion AsQuaternion(const float* v) { return {v[0], v[1], v[2], v[3]}; }
void Store(const Quaternion& q, float* v) {
    v[0] = q.x;
    v[1] = q.y;
    v[2] = q.z;
    v[3] = q.w;
}

}  // namespace

// Keeps a node's slot from being reused while its callbacks or seeks are on the stack; the
// last one out frees it if it was killed meanwhile.
struct TweenRunner::BusyGuard {
    TweenRunner& runner;
    TweenNode& node;
    BusyGuard(TweenRunner& r, TweenNode& n) : runner(r), node(n) { ++node.busy; }
    ~BusyGuard() {
        if (--node.busy == 0 && node.pendingFree) runner.Free(node);
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
};

TweenRunner& TweenRunner::Get() {
    static TweenRunner runner;
    return runner;
}

TweenRunner::TweenRunner() {
    // Must be set before SetCapacity: Grow reads it to stamp kSequenceBit and isSequence into each
    // new node.
    _sequences.sequences = true;
    SetCapacity(200, 50);
    World::Get().AddSystem(this);
}

TweenRunner::~TweenRunner() { World::Get().RemoveSystem(this); }

// ---------------------------------------------------------------- pools

TweenNode& TweenRunner::At(uint32_t index) {
    Pool& pool = (index & kSequenceBit) ? _sequences : _tweens;
    uint32_t i = index & ~kSequenceBit;
    return pool.chunks[i / kChunk][i % kChunk];
}

TweenNode* TweenRunner::Resolve(uint32_t index, uint32_t generation) {
    if (generation == 0) return nullptr;
    const Pool& pool = (index & kSequenceBit) ? _sequences : _tweens;
    if ((index & ~kSequenceBit) >= pool.size) return nullptr;
    TweenNode& n = At(index);
    // A slot reused since the handle was made carries another generation, so the old handle finds
    // nothing instead of the new tenant.
    return n.alive && n.generation == generation ? &n : nullptr;
}

void TweenRunner::Grow(Pool& pool, uint32_t atLeast) {
    while (pool.size < atLeast) {
        auto chunk = std::make_unique<TweenNode[]>(kChunk);
        const uint32_t base = pool.size;
        for (uint32_t i = 0; i < kChunk; ++i) {
            TweenNode& n = chunk[i];
            n.self = (base + i) | (pool.sequences ? kSequenceBit : 0u);
            n.isSequence = pool.sequences;
            if (pool.sequences) n.items.reserve(8);
        }
        pool.chunks.push_back(std::move(chunk));
        pool.size += kChunk;
        pool.free.reserve(pool.size);
        for (uint32_t i = kChunk; i-- > 0;) pool.free.push_back(base + i);  // lowest index out first
    }
    pool.capacity = std::max(pool.capacity, pool.size);
    const size_t slots = static_cast<size_t>(_tweens.size) + _sequences.size;
    if (_active.capacity() < 2 * slots) _active.reserve(2 * slots);
}

// Pools only grow: a request below the present size just re-arms the overflow warnings.
void TweenRunner::SetCapacity(int tweens, int sequences) {
    Grow(_tweens, static_cast<uint32_t>(std::max(0, tweens)));
    Grow(_sequences, static_cast<uint32_t>(std::max(0, sequences)));
    _tweens.warned = _sequences.warned = false;
}

int TweenRunner::PoolSize(bool sequence) const {
    return static_cast<int>(sequence ? _sequences.size : _tweens.size);
}

// Leaves generation alone, because starting it over would let handles of an earlier tenant match
// again.
void TweenRunner::ResetNode(TweenNode& n) {
    n.parent = kNoParent;
    n.alive = false;
    n.paused = n.started = n.unscaled = n.relative = n.fromApplied = false;
    n.pendingFree = n.hasTarget = n.hasId = false;
    n.busy = 0;
    n.createdFrame = 0;
    n.elapsed = 0;
    n.delay = n.duration = 0;
    n.loops = 1;
    n.loopType = LoopType::Restart;
    n.ease = defaultEase;
    n.easeA = n.easeB = kEaseDefault;
    n.easeCurve.Reset();
    n.kind = tween_detail::ValueKind::Float;
    n.hasValue = false;
    std::fill(std::begin(n.start), std::end(n.start), 0.0f);
    std::fill(std::begin(n.end), std::end(n.end), 0.0f);
    n.getter.Reset();
    n.setter.Reset();
    n.target.Reset();
    n.id = 0;
    for (auto& cb : n.callbacks) cb.Reset();
    n.items.clear();
    n.timeline = 0;
    n.innerPos = -1;
    n.lastAddedStart = 0;
}

TweenNode& TweenRunner::Allocate(bool sequence) {
    Pool& pool = sequence ? _sequences : _tweens;
    if (pool.free.empty()) {
        if (!pool.warned) {
            pool.warned = true;
            Log::Warning("tweens: more than {} {} alive at once; the pool grows (raise Tweens::SetCapacity)",
                         pool.capacity, sequence ? "sequences" : "tweens");
        }
        Grow(pool, pool.size + 1);
    }
    const uint32_t i = pool.free.back();
    pool.free.pop_back();
    TweenNode& n = At(i | (sequence ? kSequenceBit : 0u));
    ResetNode(n);
    n.alive = true;
    n.createdFrame = Time::frameCount();
    ++_live;
    // A full list is first cleared of dead entries. During a walk the positions must not shift, so
    // the vector grows instead.
    if (_active.size() == _active.capacity() && _updating == 0) Compact();
    _active.push_back({n.self, n.generation});
    return n;
}

void TweenRunner::Free(TweenNode& n) {
    n.pendingFree = false;
    n.getter.Reset();
    n.setter.Reset();
    n.easeCurve.Reset();
    for (auto& cb : n.callbacks) cb.Reset();
    n.items.clear();
    n.target.Reset();
    Pool& pool = (n.self & kSequenceBit) ? _sequences : _tweens;
    pool.free.push_back(n.self & ~kSequenceBit);
}

// Keeps the surviving entries in order, so tweens update in the order they were made. Children's
// entries go too, since their sequence drives them.
void TweenRunner::Compact() {
    if (_updating > 0) return;
    size_t w = 0;
    for (size_t r = 0; r < _active.size(); ++r) {
        Entry e = _active[r];
        TweenNode& n = At(e.index);
        if (n.alive && n.generation == e.generation && n.parent == kNoParent) _active[w++] = e;
    }
    _active.resize(w);
}

// ---------------------------------------------------------------- frame

void TweenRunner::OnUpdate() {
    Compact();
    ++_updating;
    const double dt = Time::deltaTime();
    const double unscaledDt = Time::unscaledDeltaTime();
    const uint64_t frame = Time::frameCount();
    // Tweens made by callbacks during this walk land past `count` and wait for the next frame.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry e = _active[i];
        TweenNode& n = At(e.index);
        if (!n.alive || n.generation != e.generation || n.parent != kNoParent || n.paused) continue;
        // A tween made earlier in this same frame waits for the next one, so it is not charged
        // with time that passed before it existed.
        if (n.createdFrame == frame) continue;
        Seek(n, n.elapsed + (n.unscaled ? unscaledDt : dt));
    }
    --_updating;
    Compact();
}

void TweenRunner::OnWorldReset() {
    // Everything the tweens point at is gone: drop them without calling anyone.
    for (Pool* pool : {&_tweens, &_sequences}) {
        for (uint32_t i = 0; i < pool->size; ++i) {
            TweenNode& n = At(i | (pool->sequences ? kSequenceBit : 0u));
            if (!n.alive) continue;
            // The new generation makes outstanding handles fail. A node whose callback is still on
            // the stack keeps its slot until its last BusyGuard goes.
            n.alive = false;
            if (++n.generation == 0) n.generation = 1;
            if (n.busy == 0)
                Free(n);
            else
                n.pendingFree = true;
        }
    }
    _active.clear();
    _live = 0;
    defaultEase = Ease::OutQuad;
}

bool TweenRunner::TargetGone(const TweenNode& n) const {
    if (!n.hasTarget) return false;
    const Object* o = n.target.Get();
    return !o || o->isDestroying();
}

// ---------------------------------------------------------------- callbacks and kills

void TweenRunner::Fire(TweenNode& n, int slot) {
    if (!n.callbacks[slot]) return;
    // Without the guard, a callback that kills its own node would have Free destroy the function
    // that is still running.
    BusyGuard guard(*this, n);
    n.callbacks[slot]();
}

void TweenRunner::Kill(TweenNode& n, bool callbacks) {
    if (!n.alive) return;
    // Marked dead before any callback or child is touched, so a nested Kill of the same node
    // returns at once and is not counted twice.
    n.alive = false;
    if (++n.generation == 0) n.generation = 1;
    --_live;
    BusyGuard guard(*this, n);
    n.pendingFree = true;  // freed when the guard goes, after OnKill
    if (n.isSequence) {
        for (size_t i = 0; i < n.items.size(); ++i)
            if (TweenNode* c = Resolve(n.items[i].child, n.items[i].childGeneration)) Kill(*c, callbacks);
    }
    if (callbacks && n.callbacks[tween_detail::kOnKill]) n.callbacks[tween_detail::kOnKill]();
}

// ---------------------------------------------------------------- seeking

float TweenRunner::Progress(TweenNode& n, float t) {
    // Only the input is clamped: an overshooting ease may still return values outside [0, 1].
    t = std::clamp(t, 0.0f, 1.0f);
    if (n.easeCurve) return n.easeCurve(t);
    return EvaluateEase(n.ease, t, n.easeA, n.easeB);
}

void TweenRunner::Capture(TweenNode& n) {
    // Must run once per node: with relative set, end turns from an offset into an absolute value
    // (start 2, end 3 becomes end 5), and a second pass would add start again.
    n.getter(n.start);
    if (!n.relative) return;
    if (n.kind == tween_detail::ValueKind::Quaternion) {
        Store(AsQuaternion(n.start) * AsQuaternion(n.end), n.end);
    } else {
        for (int c = 0, k = Components(n.kind); c < k; ++c) n.end[c] += n.start[c];
    }
}

void TweenRunner::Apply(TweenNode& n, float e, int64_t loop) {
    float out[4] = {0, 0, 0, 0};
    if (n.kind == tween_detail::ValueKind::Quaternion) {
        if (e == 0.0f)
            std::copy(std::begin(n.start), std::end(n.start), out);
        else if (e == 1.0f)
            std::copy(std::begin(n.end), std::end(n.end), out);
        else
            Store(SlerpUnclamped(AsQuaternion(n.start), AsQuaternion(n.end), e), out);
    } else {
        // Incremental moves the whole range on by one change per finished loop: from 0 to 10, loop
        // 2 at e 0.5 gives 20 + 5 = 25. Rotations do not take this path.
        const bool shifted = n.loopType == LoopType::Incremental && loop > 0;
        for (int c = 0, k = Components(n.kind); c < k; ++c) {
            const float change = n.end[c] - n.start[c];
            if (!shifted) {
                out[c] = e == 1.0f ? n.end[c] : (e == 0.0f ? n.start[c] : n.start[c] + change * e);
            } else {
                const float base = n.start[c] + change * static_cast<float>(loop);
                out[c] = base + change * e;
            }
        }
    }
    n.setter(out);
}

void TweenRunner::SeekInner(TweenNode& n, double q, int64_t loop) {
    if (n.isSequence) {
        SeekSequence(n, q);
        return;
    }
    if (!n.hasValue) return;
    const double len = n.duration;
    Apply(n, Progress(n, len > 0 ? static_cast<float>(q / len) : 1.0f), loop);
}

// target is an absolute time on the node's clock, delay included, and may lie before or after the
// present one. The steps run in fixed order: start, loops finished on the way, new position,
// OnUpdate, completion.
void TweenRunner::Seek(TweenNode& n, double target) {
    if (!n.alive) return;
    if (TargetGone(n)) {
        Kill(n, false);
        return;
    }
    BusyGuard guard(*this, n);
    const uint32_t gen = n.generation;
    const uint32_t seek = ++n.seek;
    // False once a callback has killed this node or moved it by another Seek or a Restart. The
    // state then belongs to that later call, so this one must stop.
    auto here = [&] { return n.alive && n.generation == gen && n.seek == seek; };

    const double len = LoopLength(n);
    bool infinite = n.loops < 0;
    int64_t loops = infinite ? std::numeric_limits<int64_t>::max() : std::max(1, n.loops);
    // With no length there is nothing to repeat, so even an endless node plays once and completes.
    if (len <= 0) {
        infinite = false;
        loops = 1;
    }
    const double full = infinite ? std::numeric_limits<double>::infinity() : n.delay + len * static_cast<double>(loops);
    target = std::clamp(target, 0.0, full);
    if (!infinite && target > full - kSnap) target = full;
    const double prev = n.elapsed;
    // No movement means no writes and no callbacks. The exception is an unstarted node already at
    // its end: with no delay and no length, target, prev and full are all 0, and it still has to
    // start and complete.
    if (target == prev && (n.started || target < full)) return;
    n.elapsed = target;

    double local = target - n.delay;
    if (std::fabs(local) < kSnap && target < full) local = 0;
    if (local < 0) {
        if (n.started && prev > target) SeekInner(n, 0, 0);  // rewound into the delay: back at the start
        return;
    }
    if (!n.started) {
        // The start value is read when the delay is over, not at creation. started stays set
        // through a Restart, so neither the capture nor OnStart happens again.
        n.started = true;
        if (n.hasValue && !n.fromApplied) {
            Capture(n);
            if (!here()) return;
        }
        Fire(n, tween_detail::kOnStart);
        if (!here()) return;
    }

    const bool yoyo = n.loopType == LoopType::Yoyo;
    auto split = [&](double l, int64_t& loop, double& pos) {
        if (len <= 0) {
            loop = 0;
            pos = 0;
            return;
        }
        // For len 2 and 3 loops, l = 5 gives loop 2 at pos 1. At l = 6 the quotient is 3, so the
        // result is loop 2 at pos 2: the end of the last loop, not the start of a fourth.
        const double k = std::floor(l / len);
        if (!infinite && k >= static_cast<double>(loops)) {
            loop = loops - 1;
            pos = len;
            return;
        }
        loop = static_cast<int64_t>(k);
        pos = l - k * len;
    };
    // Odd yoyo loops run backwards: with len 2, loop 1 at pos 0.5 means position 1.5.
    auto mirrored = [&](int64_t loop, double pos) { return yoyo && (loop & 1) ? len - pos : pos; };

    int64_t prevLoop = 0;
    if (prev - n.delay > 0) {
        double ignored;
        split(prev - n.delay, prevLoop, ignored);
    }
    int64_t loop;
    double pos;
    split(local, loop, pos);

    // Loops ended on the way: each one finishes (its children too) and reports.
    if (loop > prevLoop && (n.isSequence || n.callbacks[tween_detail::kOnStepComplete])) {
        // One long step can pass several loops. A plain tween without a step callback skips this
        // and goes straight to its new position. The last loop is never among these; it reports
        // below.
        for (int64_t k = prevLoop; k < loop; ++k) {
            SeekInner(n, mirrored(k, len), k);
            if (!here()) return;
            Fire(n, tween_detail::kOnStepComplete);
            if (!here()) return;
            if (n.isSequence) {
                // Other loop types need the children back at their start before the next pass.
                // Under yoyo the odd pass has already played them back.
                if (!yoyo)
                    RewindSequence(n);
                else if ((k + 1) % 2 == 0)
                    n.innerPos = -1;  // a forward pass again: its callbacks run again
                if (!here()) return;
            }
        }
    }

    SeekInner(n, len > 0 ? mirrored(loop, pos) : 0, loop);
    if (!here()) return;
    Fire(n, tween_detail::kOnUpdate);
    if (!here()) return;
    if (!infinite && target >= full) {
        Fire(n, tween_detail::kOnStepComplete);
        if (!here()) return;
        Fire(n, tween_detail::kOnComplete);
        if (!here()) return;
        // Children of a sequence stay: the sequence may loop and play them again.
        if (n.parent == kNoParent) Kill(n, true);
    }
}

void TweenRunner::SeekSequence(TweenNode& s, double q) {
    const uint32_t gen = s.generation;
    const uint32_t seek = s.seek;
    auto here = [&] { return s.alive && s.generation == gen && s.seek == seek; };
    const double from = s.innerPos;
    s.innerPos = q;
    // The items cannot change while the sequence is busy (AddToSequence refuses), so indexing
    // them across callbacks is safe.
    if (q >= from) {
        // Items are sorted by start, so going forward the later child writes last when two share a
        // value; the backward branch walks in reverse and leaves the earliest child's value
        // standing.
        for (size_t i = 0; i < s.items.size(); ++i) {
            SequenceItem& it = s.items[i];
            if (it.child == kNoParent) {
                // Open at the lower end, so a callback at 1.0 runs when the pass goes from 0.9 to
                // 1.0 and not again from 1.0 to 1.1.
                if (it.start > from && it.start <= q && it.callback) it.callback();
            } else if (TweenNode* c = Resolve(it.child, it.childGeneration)) {
                const double local = q - it.start;
                if (local >= 0)
                    Seek(*c, local);
                else if (c->started)
                    Seek(*c, 0);
            }
            if (!here()) return;
        }
    } else {
        for (size_t i = s.items.size(); i-- > 0;) {
            SequenceItem& it = s.items[i];
            if (it.child == kNoParent) continue;
            TweenNode* c = Resolve(it.child, it.childGeneration);
            if (!c || !c->started) continue;
            Seek(*c, std::max(0.0, q - it.start));
            if (!here()) return;
        }
    }
}

void TweenRunner::RewindSequence(TweenNode& s) {
    const uint32_t gen = s.generation;
    for (size_t i = s.items.size(); i-- > 0;) {
        SequenceItem& it = s.items[i];
        if (it.child == kNoParent) continue;
        TweenNode* c = Resolve(it.child, it.childGeneration);
        if (c && c->started) Seek(*c, 0);
        if (!s.alive || s.generation != gen) return;
    }
    // Not 0 but -1, since the next pass fires only callbacks that lie after innerPos, and one at 0
    // would be missed.
    s.innerPos = -1;
}

// ---------------------------------------------------------------- control

void TweenRunner::Complete(TweenNode& n) {
    if (!n.alive || n.parent != kNoParent) return;
    if (n.loops < 0) {
        // An endless loop finishes the loop it is in.
        const double len = LoopLength(n);
        const double played = n.elapsed - n.delay;
        const double current = len > 0 && played > 0 ? std::floor(played / len) : 0;
        // With len 2 and 5 seconds played, two loops are done and loops becomes 3, so Seek ends at
        // 6 plus the delay. The cap keeps the cast within int.
        n.loops = static_cast<int>(std::min(current + 1, static_cast<double>(std::numeric_limits<int>::max())));
    }
    Seek(n, std::numeric_limits<double>::infinity());
}

void TweenRunner::Restart(TweenNode& n) {
    if (!n.alive || n.parent != kNoParent) return;
    if (TargetGone(n)) {
        Kill(n, false);
        return;
    }
    BusyGuard guard(*this, n);
    // Makes here() fail in a Seek that is still on the stack, as when a callback restarts its own
    // node; otherwise that Seek would carry on from the old time.
    ++n.seek;
    n.paused = false;
    n.elapsed = 0;
    if (!n.started) return;
    if (n.isSequence)
        RewindSequence(n);
    else
        SeekInner(n, 0, 0);
}

void TweenRunner::From(TweenNode& n, bool relative) {
    if (!n.alive || !n.hasValue || n.started || n.fromApplied) return;
    if (TargetGone(n)) {
        Kill(n, false);
        return;
    }
    BusyGuard guard(*this, n);
    float present[4] = {0, 0, 0, 0};
    n.getter(present);
    if (!n.alive) return;
    // The given end becomes the start and the present value the end: at 5 with end 2, it runs from
    // 2 to 5, or from 7 to 5 when relative.
    relative = relative || n.relative;
    if (n.kind == tween_detail::ValueKind::Quaternion) {
        Quaternion given = AsQuaternion(n.end);
        Store(relative ? AsQuaternion(present) * given : given, n.start);
    } else {
        for (int c = 0; c < 4; ++c) n.start[c] = relative ? present[c] + n.end[c] : n.end[c];
    }
    std::copy(std::begin(present), std::end(present), n.end);
    n.fromApplied = true;
    n.relative = false;
    // Written at once, so the start value already shows during a delay.
    n.setter(n.start);
}

// ---------------------------------------------------------------- sequences

double TweenRunner::SpanInSequence(TweenNode& n) {
    if (n.loops < 0) {
        Log::Warning("tweens: an endless loop inside a sequence plays once");
        // Changed on the node itself, so Seek agrees with the span returned here.
        n.loops = 1;
    }
    return n.delay + LoopLength(n) * std::max(1, n.loops);
}

void TweenRunner::AddToSequence(TweenNode& seq, int mode, double at, TweenNode* child, TweenCallback fn) {
    // Once nested, a sequence's span has been counted into its parent's timeline, so it must not
    // grow any more.
    if (seq.busy > 0 || seq.started || seq.parent != kNoParent) {
        Log::Warning("tweens: a sequence can only be built before it starts playing");
        return;
    }
    double length = 0;
    SequenceItem item;
    if (child) {
        bool nestsInChild = false;
        for (uint32_t p = seq.parent; p != kNoParent; p = At(p).parent) nestsInChild |= p == child->self;
        if (child == &seq || nestsInChild || child->parent != kNoParent || child->started || child->elapsed > 0) {
            Log::Warning("tweens: only a fresh tween that belongs to no sequence can be added to one");
            return;
        }
        length = SpanInSequence(*child);
        item.child = child->self;
        item.childGeneration = child->generation;
    } else {
        item.callback = std::move(fn);
    }

    double start = 0;
    // Append A (2 s), append B (1 s), join C (3 s): A starts at 0, B and C at 2, and the timeline
    // grows to 5.
    switch (mode) {
        case tween_detail::kAppend: start = seq.timeline; break;
        case tween_detail::kJoin: start = seq.lastAddedStart; break;
        case tween_detail::kAt: start = std::max(0.0, at); break;
        case tween_detail::kPrepend:
            for (auto& it : seq.items) it.start += length;
            seq.timeline += length;
            start = 0;
            break;
        default: break;
    }
    item.start = start;
    item.length = length;
    // From here OnUpdate passes the child over and Compact drops its list entry; time reaches it
    // only through the sequence.
    if (child) child->parent = seq.self;
    // upper_bound places a new item after those with an equal start, so items at the same time
    // play in the order they were added.
    auto pos = mode == tween_detail::kPrepend
                   ? seq.items.begin()
                   : std::upper_bound(seq.items.begin(), seq.items.end(), start,
                                      [](double s, const SequenceItem& it) { return s < it.start; });
    seq.items.insert(pos, std::move(item));
    seq.lastAddedStart = start;
    seq.timeline = std::max(seq.timeline, start + length);
}

void TweenRunner::AddInterval(TweenNode& seq, float seconds, bool prepend) {
    if (seq.busy > 0 || seq.started || seq.parent != kNoParent) {
        Log::Warning("tweens: a sequence can only be built before it starts playing");
        return;
    }
    const double s = std::max(0.0f, seconds);
    if (prepend) {
        for (auto& it : seq.items) it.start += s;
        // Shifted as well, so a later Join still lines up with the item added last.
        seq.lastAddedStart += s;
    }
    seq.timeline += s;
}

}  // namespace engine
