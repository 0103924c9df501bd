// A busy screen: 500 UI elements (panels, sliced frames, icons, bars, labels, buttons) on
// five screens of their own sorting order, one of them sliding and one bar filling every
// frame. Reports the time of a frame (UI layout, pointer dispatch and the draw-list build)
// and its heap allocations (the goal is none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {
using namespace engine;
using namespace engine::ui;

// Creates one named child of parent with its whole rectangle set, so that each element of the
// screen below takes a single call.
RectTransform* Rect(RectTransform* parent, const char* name, Vector2 aMin, Vector2 aMax, Vector2 pos, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetAnchors(aMin, aMax);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

// Holds the two elements of a screen that the benchmark can change while it runs. The pointers do
// not own anything, and they are used only until the World::Reset that ends the benchmark.
struct Screen {
    RectTransform* content = nullptr;
    Slider* bar = nullptr;
};

// 101 elements: a backdrop, a content panel, 14 rows of (frame, icon, label, bar with
// fill, button with label), and a title.
Screen BuildScreen(RectTransform* root, int index) {
    // The returned value starts with null pointers: content is filled in just below, and bar in
    // the first pass of the row loop.
    Screen s;
    RectTransform* screen = Rect(root, "Screen", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Canvas* canvas = screen->gameObject()->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    // The five screens get the orders 0, 100, 200, 300 and 400, so no two of them share one.
    canvas->SetSortingOrder(index * 100);
    Image* back = screen->gameObject()->AddComponent<Image>();
    back->SetColor({0, 0, 0, 0.3f});
    s.content = Rect(screen, "content", {0, 0}, {1, 1}, {0, 0}, {-40, -40});
    s.content->gameObject()->AddComponent<Image>()->SetType(ImageType::Sliced);
    // Each row adds seven elements: frame, icon, label, bar, fill, button and caption. Fourteen
    // rows make 98, and the screen, its content and the title bring the total to 101.
    for (int row = 0; row < 14; ++row) {
        // Rows are 110 apart and 100 high, which leaves a gap of 10. Row 0 sits at -80 and row 13
        // at -1510.
        const float y = -80.0f - 110.0f * static_cast<float>(row);
        RectTransform* frame = Rect(s.content, "Row", {0, 1}, {1, 1}, {0, y}, {-40, 100});
        frame->gameObject()->AddComponent<Image>()->SetType(ImageType::Sliced);
        Rect(frame, "Icon", {0, 0.5f}, {0, 0.5f}, {60, 0}, {80, 80})->gameObject()->AddComponent<Image>();
        Text* label = Rect(frame, "Label", {0, 0}, {0.5f, 1}, {150, 0}, {-150, 0})->gameObject()->AddComponent<Text>();
        // The colour tag puts markup into every row label, so plain text is not the only kind
        // measured. Row 3 reads "Row 3 x30" with the "x30" coloured.
        label->SetText("Row " + std::to_string(row) + " <color=#ffcc00>x" + std::to_string(row * 10) + "</color>");
        label->SetFontSize(36);
        label->SetAlignment(TextAnchor::MiddleLeft);
        RectTransform* barRt = Rect(frame, "Bar", {0.5f, 0.3f}, {0.8f, 0.7f}, {0, 0}, {0, 0});
        barRt->gameObject()->AddComponent<Image>();
        RectTransform* fill = Rect(barRt, "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        Image* fillImage = fill->gameObject()->AddComponent<Image>();
        fillImage->SetColor({0.2f, 0.9f, 0.3f, 1});
        Slider* slider = barRt->gameObject()->AddComponent<Slider>();
        slider->SetFillRect(fill);
        // Each bar gets a different value, from 0 in row 0 to 13/14, about 0.93, in row 13.
        slider->SetValue(static_cast<float>(row) / 14.0f);
        // Only the first row's slider is handed back. The other thirteen keep the value set here.
        if (row == 0) s.bar = slider;
        RectTransform* button = Rect(frame, "Button", {1, 0.5f}, {1, 0.5f}, {-90, 0}, {140, 80});
        button->gameObject()->AddComponent<Image>()->SetType(ImageType::Sliced);
        button->gameObject()->AddComponent<Button>();
        Text* caption = Rect(button, "Caption", {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Text>();
        caption->SetText("Go");
        caption->SetAlignment(TextAnchor::MiddleCenter);
    }
    Text* title = Rect(s.content, "Title", {0, 1}, {1, 1}, {0, -20}, {0, 40})->gameObject()->AddComponent<Text>();
    title->SetText("Screen " + std::to_string(index));
    return s;
}

void BM_UiScreen(benchmark::State& state) {
    // The benchmark library may call this function several times while it settles the number of
    // iterations, so each call starts from an empty world.
    World::Reset();
    World& world = World::Get();
    // A portrait screen 1080 wide, which puts the pointer moves below, at x = 540, on its vertical
    // centre line.
    Input::SetScreenSize({1080, 2340});
    RectTransform* root = RectTransform::Create("UIRoot");
    root->gameObject()->AddComponent<Canvas>();
    root->gameObject()->AddComponent<CanvasScaler>();
    std::vector<Screen> screens;
    for (int i = 0; i < 5; ++i) screens.push_back(BuildScreen(root, i));
    // These frames run before any counter is read, so first-use costs do not show up in the
    // figures.
    world.StepFrames(30);  // warm up: glyphs baked, buffers grown
    const int elements = UiSystem::Get().elementCount();

    uint64_t allocs = 0;
    int64_t frames = 0;
    double us = 0;
    float t = 0;
    for (auto _ : state) {
        // What a live screen does every frame: content sliding in, a bar moving.
        t += 1.0f / 60.0f;
        // The fraction of t rises from 0 to 1 and then jumps back, so the content slides from x =
        // -200 to 0 once every 60 frames. At t = 1.25 the fraction is 0.25 and x is -200 * 0.75 =
        // -150. Since t advances by a fixed step, the motion does not depend on how fast the
        // machine runs.
        screens[4].content->SetAnchoredPosition({0, -200.0f * (1.0f - (t - static_cast<int>(t)))});
        screens[0].bar->SetValue(t - static_cast<int>(t));
        // The pointer creeps from y = 1000 towards 1010 in step with the slide, so nearly every
        // frame has a new position to dispatch.
        Input::PushPointer({PointerEvent::Kind::Move, 0, {540, 1000 + 10.0f * (t - static_cast<int>(t))}});
        // The changes above are made before the counter and the clock are read. Only the work they
        // cause inside StepFrames is measured, not the setters themselves.
        uint64_t before = bench::AllocationCount();
        auto t0 = std::chrono::steady_clock::now();
        world.StepFrames(1);
        us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        allocs += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["elements"] = elements;
    state.counters["us_per_frame"] = us / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    World::Reset();
}
BENCHMARK(BM_UiScreen)->Unit(benchmark::kMicrosecond);
}  // namespace
