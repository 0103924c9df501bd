// Time per stroke of the game's stroke recogniser, alone and learning the player's hand as the
// game does, its heap allocations per stroke (the goal is none), and its scores: on the unistroke logs when they are present, otherwise on strokes the
// game draws itself. The plain Protractor runs beside it on the same templates for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/StrokeEvaluation.h"
#include "bench/support/AllocationCounter.h"
#include "game/skills/mana/GestureShapes.h"
#include "game/skills/mana/StrokeJitter.h"

namespace {
using game::SpellRecognizer;

// The set is built on the first call and then shared by every benchmark in the process, so all
// variants are timed and scored on the same strokes. Building it lazily also keeps the file access
// out of static initialisation.
const std::vector<app::StrokeSample>& Strokes() {
    static const std::vector<app::StrokeSample> strokes = [] {
        std::vector<app::StrokeSample> out;
        std::string error;
        // Both steps must succeed: a file that exists but does not load falls through to the drawn
        // strokes as well.
        if (std::filesystem::exists(SPIREWARDEN_UNISTROKE_DEV) &&
            app::StrokeEvaluation::Load(SPIREWARDEN_UNISTROKE_DEV, out, error))
            return out;
        std::fprintf(stderr, "unistroke logs not found (%s): scoring the game's own sloppy strokes\n",
                     SPIREWARDEN_UNISTROKE_DEV);
        // A failed load may have left some samples behind, and they must not mix with the drawn
        // ones.
        out.clear();
        game::StrokeJitter hand(7, game::StrokeJitter::Style{});
        for (std::string_view name : game::GestureShapes::Names())
            for (const game::GestureShape& shape : game::GestureShapes::Drawings(name))
                for (int k = 0; k < 40; ++k) {
                    app::StrokeSample s;
                    s.gesture = std::string(name);
                    // The drawn points are scaled up by 150, so (0.5, 1) becomes (75, 150).
                    for (engine::Vector2 p : hand.Draw(shape)) s.points.push_back(p * 150.0f);
                    out.push_back(std::move(s));
                }
        return out;
    }();
    return strokes;
}

// Shared body of all the variants, which differ only in the settings they pass. It times each
// recognition on its own, then scores the same recogniser over the whole set.
void Run(benchmark::State& state, const SpellRecognizer::Settings& settings) {
    const SpellRecognizer recognizer(settings);
    const auto& strokes = Strokes();
    // This call comes before the allocation counter is first read, so buffers that grow on first
    // use are not charged to the strokes. It needs at least one stroke in the set.
    recognizer.Recognize(strokes.front().points);  // scratch warmed
    size_t done = 0;
    double us = 0;
    // Allocations are counted across the whole loop and divided by the strokes done, unlike the
    // time, which is summed stroke by stroke.
    const uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state) {
        // The index wraps round, so any number of iterations works: with 400 strokes, iteration
        // 401 takes the first one again.
        const auto& s = strokes[done % strokes.size()];
        const auto start = std::chrono::steady_clock::now();
        // Without this the compiler could drop a call whose result is not used.
        benchmark::DoNotOptimize(recognizer.Recognize(s.points));
        us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        ++done;
    }
    const uint64_t allocs = bench::AllocationCount() - allocsBefore;
    // Scoring runs after the allocation total has been taken, so what it allocates stays out of
    // allocs_per_stroke.
    const auto report = app::StrokeEvaluation::Evaluate(strokes, recognizer);
    state.counters["templates"] = static_cast<double>(recognizer.recognizer().templateCount());
    state.counters["us_per_stroke"] = us / static_cast<double>(done);
    state.counters["allocs_per_stroke"] = static_cast<double>(allocs) / static_cast<double>(done);
    state.counters["spell_accuracy"] = report["spell_accuracy"].get<double>();
    state.counters["rejection"] = report["rejection"].get<double>();
}

void BM_Game(benchmark::State& state) { Run(state, SpellRecognizer::Defaults()); }

// As the game plays: each stroke recognised, then learnt from when the recogniser was sure, each
// subject with their own templates (a new subject starts from the game's own alone).
void BM_GameLearning(benchmark::State& state) {
    SpellRecognizer recognizer;
    const auto& strokes = Strokes();
    size_t done = 0;
    double us = 0;
    uint64_t allocs = 0;
    for (auto _ : state) {
        const auto& s = strokes[done % strokes.size()];
        if (done % strokes.size() == 0 || s.subject != strokes[(done - 1) % strokes.size()].subject)
            recognizer.ForgetLearnt();
        const uint64_t allocsBefore = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        const game::RecognitionResult r = recognizer.Recognize(s.points);
        benchmark::DoNotOptimize(recognizer.Learn(s.points, r));
        us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        allocs += bench::AllocationCount() - allocsBefore;
        ++done;
    }
    SpellRecognizer fresh;
    const auto report = app::StrokeEvaluation::EvaluateLearning(strokes, fresh);
    state.counters["templates"] = static_cast<double>(recognizer.recognizer().templateCount());
    state.counters["us_per_stroke"] = us / static_cast<double>(done);
    // Only while a spell's set is still filling: a full set is replaced in place.
    state.counters["allocs_per_stroke"] = static_cast<double>(allocs) / static_cast<double>(done);
    state.counters["spell_accuracy"] = report["spell_accuracy"].get<double>();
    state.counters["rejection"] = report["rejection"].get<double>();
}

// Only the method changes here. The rotation limit and the rejection thresholds stay at the game's
// defaults, so a difference from BM_Game comes from the method alone.
void BM_ProtractorBoundedRotation(benchmark::State& state) {
    SpellRecognizer::Settings s = SpellRecognizer::Defaults();
    s.method = engine::GestureRecognizer::Method::Protractor;
    Run(state, s);
}

// Protractor as published: every rotation allowed, nearest template wins.
void BM_Protractor(benchmark::State& state) {
    SpellRecognizer::Settings s = SpellRecognizer::Defaults();
    s.method = engine::GestureRecognizer::Method::Protractor;
    s.maxRotationDegrees = 180.0f;
    // A limit this large keeps distance from ruling out a match in practice.
    s.maxDistance = 1e9f;
    s.maxAmbiguity = 1.0f;
    Run(state, s);
}

// The same, taught only the careful drawing of each shape (one template per variant).
void BM_ProtractorCarefulTemplates(benchmark::State& state) {
    SpellRecognizer::Settings s = SpellRecognizer::Defaults();
    s.method = engine::GestureRecognizer::Method::Protractor;
    s.maxRotationDegrees = 180.0f;
    s.maxDistance = 1e9f;
    s.sloppyCopies = 0;
    Run(state, s);
}

// The game's own settings without sloppy copies. Set against BM_Game, it shows what those extra
// templates cost in time and bring in accuracy.
void BM_GameCarefulTemplates(benchmark::State& state) {
    SpellRecognizer::Settings s = SpellRecognizer::Defaults();
    s.sloppyCopies = 0;
    Run(state, s);
}
}  // namespace

BENCHMARK(BM_Game);
BENCHMARK(BM_GameLearning);
BENCHMARK(BM_GameCarefulTemplates);
BENCHMARK(BM_ProtractorCarefulTemplates);
BENCHMARK(BM_ProtractorBoundedRotation);
BENCHMARK(BM_Protractor);
