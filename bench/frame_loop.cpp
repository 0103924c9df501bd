// The engine's frame loop under a battle-sized load: 10 000 active behaviours, 2 000
// running routines and 1 500 running tweens. Reports the time per live object and the heap
// allocations of a steady frame (the goal is none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {
using namespace engine;

class Spinner : public Behaviour {
public:
    float angle = 0;
    void Update() override {
        angle += 90.0f * Time::deltaTime();
        transform()->SetLocalEulerAngles({0, angle, 0});
    }
};

// Start launches one routine per component. Beat never returns, so the number of running routines
// stays constant through the measurement.
class Pulser : public Behaviour {
public:
    int beats = 0;
    void Start() override { StartRoutine(Beat()); }

private:
    Routine Beat() {
        for (;;) {
            ++beats;
            // The wait depends on the object's index, from 0.1 s up to 0.149 s (index 57 gives 57
            // % 50 = 7, so 0.107 s). This spreads the wake-ups over many frames instead of
            // resuming all routines in one.
            co_await Wait::Seconds(0.1f + 0.001f * static_cast<float>(handleIndex() % 50));
            co_await Wait::NextFrame{};
        }
    }
};

void BM_FrameLoop(benchmark::State& state) {
    World::Reset();
    World& world = World::Get();
    constexpr int kBehaviours = 10000, kRoutines = 2000, kTweens = 1500;
    // Room is reserved before the tweens are created, with 64 to spare over the 1 500 that are
    // started.
    Tweens::SetCapacity(kTweens + 64, 16);
    std::vector<GameObject*> objects;
    for (int i = 0; i < kBehaviours; ++i) {
        GameObject* go = GameObject::Create("o");
        go->AddComponent<Spinner>();
        // The first 2 000 objects carry both components, so the 10 000 objects hold 12 000
        // behaviours.
        if (i < kRoutines) go->AddComponent<Pulser>();
        objects.push_back(go);
    }
    for (int i = 0; i < kTweens; ++i) {
        // Indexing is in range only while kTweens does not exceed kBehaviours.
        Transform* t = &objects[static_cast<size_t>(i)]->transform();
        // Durations run from 1.00 to 1.06 s, so the yoyos drift apart rather than all turning on
        // the same frame.
        Tweens::DoLocalMove(t, {static_cast<float>(i % 10), 1, 0}, 1.0f + 0.01f * static_cast<float>(i % 7))
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutQuad);
    }
    world.StepFrames(120);  // warm up: pools and lists reach their steady size

    uint64_t allocs = 0;
    int64_t frames = 0;
    double ns = 0;
    for (auto _ : state) {
        // The allocation counter is read outside the two clock reads, so its own cost is not
        // timed.
        uint64_t before = bench::AllocationCount();
        auto t0 = std::chrono::steady_clock::now();
        world.StepFrames(1);
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        allocs += bench::AllocationCount() - before;
        ++frames;
    }
    // The divisor is 10 000 + 2 000 + 1 500 = 13 500. A Pulser is counted once, through its
    // routine.
    const double objectsPerFrame = kBehaviours + kRoutines + kTweens;
    state.counters["ns_per_object"] = ns / (static_cast<double>(frames) * objectsPerFrame);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    World::Reset();
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMillisecond);
}  // namespace
