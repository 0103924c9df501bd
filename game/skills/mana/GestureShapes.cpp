#include "game/skills/mana/GestureShapes.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace game {
namespace {
using engine::Vector2;

constexpr std::string_view kNames[] = {
    "arrow", "caret", "check", "circle", "delete_mark", "left_curly_brace", "left_sq_bracket", "pigtail",
    "question_mark", "rectangle", "right_curly_brace", "right_sq_bracket", "star", "triangle", "v", "x",
};

GestureShape Corners(std::initializer_list<Vector2> points, bool closed = false) {
    return {std::vector<Vector2>(points), closed, false};
}

GestureShape MirrorX(GestureShape s) {
    for (Vector2& p : s.points) p.x = 1.0f - p.x;
    return s;
}

GestureShape Rotate(GestureShape s, float degrees) {
    const float r = degrees * engine::Mathf::Deg2Rad, c = std::cos(r), n = std::sin(r);
    for (Vector2& p : s.points) p = {p.x * c - p.y * n, p.x * n + p.y * c};
    return s;
}

// Counter-clockwise from the top, the way most people start a circle.
GestureShape Circle() {
    GestureShape s{{}, true, true};
    constexpr int kSteps = 64;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = engine::Mathf::PI * 0.5f + 2.0f * engine::Mathf::PI * static_cast<float>(i) / kSteps;
        s.points.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    return s;
}

// Up from the lower left, one loop over the top, down to the lower right: a prolate trochoid.
GestureShape Pigtail() {
    GestureShape s{{}, false, true};
    constexpr int kSteps = 64;
    constexpr float kLoop = 2.0f;  // above 1 the curve loops
    for (int i = 0; i <= kSteps; ++i) {
        const float t = engine::Mathf::PI * (1.0f + 2.0f * static_cast<float>(i) / kSteps);
        s.points.push_back({(t - kLoop * std::sin(t)) / 6.3f, (kLoop * std::cos(t) + kLoop) / 4.0f});
    }
    return s;
}

// Over the top from the left, round to the middle, then straight down.
GestureShape QuestionMark() {
    GestureShape s{{}, false, true};
    constexpr int kSteps = 40;
    for (int i = 0; i <= kSteps; ++i) {
        const float deg = 170.0f - 260.0f * static_cast<float>(i) / kSteps;
        const float a = deg * engine::Mathf::Deg2Rad;
        s.points.push_back({0.5f + 0.3f * std::cos(a), 0.7f + 0.3f * std::sin(a)});
    }
    for (int i = 1; i <= 8; ++i) s.points.push_back({0.5f, 0.4f - 0.04f * static_cast<float>(i)});
    return s;
}

// The brace opening to the right, from its top end down to its bottom end.
GestureShape LeftCurlyBrace() {
    GestureShape s{{}, false, true};
    const Vector2 keys[] = {{0.70f, 1.00f}, {0.50f, 0.97f}, {0.42f, 0.85f}, {0.42f, 0.65f}, {0.36f, 0.54f},
                            {0.20f, 0.50f}, {0.36f, 0.46f}, {0.42f, 0.35f}, {0.42f, 0.15f}, {0.50f, 0.03f},
                            {0.70f, 0.00f}};
    s.points.assign(std::begin(keys), std::end(keys));
    return s;
}

// Shaft from the lower left to the tip, then the head: one barb, back to the tip, the other barb.
GestureShape Arrow(bool upperBarbFirst) {
    const Vector2 upper{0.68f, 0.22f}, lower{0.68f, -0.22f};
    GestureShape s = Corners({{0.0f, 0.0f}, {1.0f, 0.0f}, upperBarbFirst ? upper : lower, {1.0f, 0.0f},
                              upperBarbFirst ? lower : upper});
    return s;
}
}  // namespace

std::span<const std::string_view> GestureShapes::Names() { return kNames; }

std::vector<GestureShape> GestureShapes::Drawings(std::string_view name) {
    if (name == "circle") return {Circle()};
    if (name == "triangle") return {Corners({{0.5f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}}, true)};
    if (name == "rectangle")
        return {Corners({{0.0f, 0.75f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.75f}, {0.0f, 0.75f}}, true)};
    if (name == "star") {
        // Five points, each stroke skipping one: the pentagram drawn without lifting.
        std::vector<Vector2> pts;
        for (int k = 0; k <= 5; ++k) {
            const float deg = 234.0f + 144.0f * static_cast<float>(k);  // lower left point first
            const float a = deg * engine::Mathf::Deg2Rad;
            pts.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        return {GestureShape{pts, true, false}};
    }
    if (name == "pigtail") return {Pigtail(), MirrorX(Pigtail())};
    if (name == "v") return {Corners({{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}})};
    if (name == "caret") return {Corners({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}})};
    if (name == "check") return {Corners({{0.0f, 0.45f}, {0.3f, 0.0f}, {1.0f, 1.0f}})};
    if (name == "x") {
        GestureShape x = Corners({{0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}});
        return {x, MirrorX(x)};
    }
    if (name == "delete_mark") {
        GestureShape d = Corners({{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}});
        return {d, MirrorX(d)};
    }
    if (name == "left_sq_bracket") return {Corners({{0.4f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.4f, 0.0f}})};
    if (name == "right_sq_bracket") return {Corners({{0.0f, 1.0f}, {0.4f, 1.0f}, {0.4f, 0.0f}, {0.0f, 0.0f}})};
    if (name == "left_curly_brace") return {LeftCurlyBrace()};
    if (name == "right_curly_brace") return {MirrorX(LeftCurlyBrace())};
    if (name == "question_mark") return {QuestionMark()};
    if (name == "arrow") return {Rotate(Arrow(true), 35.0f), Rotate(Arrow(false), 35.0f), Arrow(true), Arrow(false)};
    return {};
}

}  // namespace game
