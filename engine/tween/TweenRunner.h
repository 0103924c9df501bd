#pragma once
// The tween runner: pools of tween and sequence slots, the list of running top-level tweens
// and the per-frame update. Private to engine/tween; game code uses Tweens.h.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRef.h"
#include "engine/tween/Tweens.h"

namespace engine {

inline constexpr uint32_t kSequenceBit = 0x80000000u;
inline constexpr uint32_t kNoParent = 0xFFFFFFFFu;

struct TweenNode;

/// One entry on a sequence's timeline: a child tween or sequence, or a callback.
struct SequenceItem {
    double start = 0;
    double length = 0;
    uint32_t child = kNoParent;  // handle index of the child; kNoParent for a callback
    uint32_t childGeneration = 0;
    TweenCallback callback;
};

struct TweenNode {
    // Identity.
    uint32_t self = 0;        // handle index (with kSequenceBit in the sequence pool)
    uint32_t generation = 1;  // bumped on every kill
    uint32_t parent = kNoParent;
    bool alive = false;
    bool isSequence = false;

    // State.
    bool paused = false;
    bool started = false;
    bool unscaled = false;
    bool relative = false;
    bool fromApplied = false;
    bool pendingFree = false;
    bool hasTarget = false;
    bool hasId = false;
    uint8_t busy = 0;     // inside a callback or a seek of this node: the slot must not be reused
    uint32_t seek = 0;    // bumped by every seek, so an outer seek sees a callback moved it
    uint64_t createdFrame = 0;
    double elapsed = 0;   // seconds on the node's clock, delay included

    // Timing.
    float delay = 0;
    float duration = 0;   // one loop of a tween
    int loops = 1;
    LoopType loopType = LoopType::Restart;

    // Easing.
    Ease ease = Ease::OutQuad;
    float easeA = kEaseDefault, easeB = kEaseDefault;
    EaseFunction easeCurve;

    // Value.
    tween_detail::ValueKind kind{};
    bool hasValue = false;
    float start[4] = {0, 0, 0, 0};
    float end[4] = {0, 0, 0, 0};
    InlineFunction<void(float*)> getter;
    InlineFunction<void(const float*)> setter;

    ObjectRef<Object> target;
    uintptr_t id = 0;
    TweenCallback callbacks[tween_detail::kCallbackSlots];

    // Sequences.
    std::vector<SequenceItem> items;  // sorted by start
    double timeline = 0;              // length of one pass
    double innerPos = -1;             // last timeline position sought (-1: before everything)
    double lastAddedStart = 0;
};

class TweenRunner final : public FrameSystem {
public:
    static TweenRunner& Get();
    ~TweenRunner() override;

    int order() const override { return -50; }  // before animators, so animation wins a clash
    void OnUpdate() override;
    void OnWorldReset() override;

    // Pools.
    TweenNode* Resolve(uint32_t index, uint32_t generation);
    TweenNode& At(uint32_t index);
    TweenNode& Allocate(bool sequence);
    void SetCapacity(int tweens, int sequences);
    int PoolSize(bool sequence) const;
    int liveCount() const { return _live; }
    Ease defaultEase = Ease::OutQuad;

    // Operations.
    void Seek(TweenNode& n, double target);
    void Kill(TweenNode& n, bool callbacks);
    void Complete(TweenNode& n);
    void Restart(TweenNode& n);
    void From(TweenNode& n, bool relative);
    void AddToSequence(TweenNode& seq, int mode, double at, TweenNode* child, TweenCallback fn);
    void AddInterval(TweenNode& seq, float seconds, bool prepend);
    template <typename F>
    int ForEachTopLevel(F&& f);  // f(TweenNode&) -> bool counted

    static double LoopLength(const TweenNode& n) { return n.isSequence ? n.timeline : n.duration; }
    /// Delay plus all loops (infinite loops count once), as a sequence places a child.
    double SpanInSequence(TweenNode& n);
    bool TargetGone(const TweenNode& n) const;

private:
    TweenRunner();
    struct Pool {
        std::vector<std::unique_ptr<TweenNode[]>> chunks;
        std::vector<uint32_t> free;
        uint32_t size = 0;
        uint32_t capacity = 0;
        bool warned = false;
        bool sequences = false;
    };
    struct Entry {
        uint32_t index;
        uint32_t generation;
    };
    struct BusyGuard;

    void Grow(Pool& pool, uint32_t atLeast);
    void Free(TweenNode& n);
    void ResetNode(TweenNode& n);
    void Fire(TweenNode& n, int slot);
    void Compact();
    void SeekInner(TweenNode& n, double q, int64_t loop);
    void SeekSequence(TweenNode& n, double q);
    void RewindSequence(TweenNode& n);
    void Apply(TweenNode& n, float progress, int64_t loop);
    void Capture(TweenNode& n);
    static float Progress(TweenNode& n, float t);

    Pool _tweens, _sequences;
    std::vector<Entry> _active;
    int _updating = 0;
    int _live = 0;
};

template <typename F>
int TweenRunner::ForEachTopLevel(F&& f) {
    // Callbacks may add to the list while it is walked; only the entries there now are visited.
    int count = 0;
    ++_updating;
    const size_t n = _active.size();
    for (size_t i = 0; i < n; ++i) {
        Entry e = _active[i];
        TweenNode& node = At(e.index);
        if (!node.alive || node.generation != e.generation || node.parent != kNoParent) continue;
        if (f(node)) ++count;
    }
    --_updating;
    Compact();
    return count;
}

}  // namespace engine
