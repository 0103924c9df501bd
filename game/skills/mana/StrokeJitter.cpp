/*
 * Produces point lists for gesture shapes, either evenly traced or distorted by seeded random
 * numbers. Draw works in a fixed sequence: corners are moved, the outline is resampled by Trace,
 * and the result is wavered, smoothed, shortened or extended at its end, then sheared, stretched
 * and tilted. All random values come from one generator, so adding, removing or reordering draws
 * changes the strokes that follow.
 */
#include "game/skills/mana/StrokeJitter.h"

#include <algorithm>
#include <cmath>

#include "engine/input/gesture/StrokeNormalizer.h"
#include "engine/math/Mathf.h"

namespace game {
namespace {
using engine::Vector2;
constexpr size_t kSamples = 96;
}  // namespace

StrokeJitter::StrokeJitter(uint32_t seed, const Style& style) : _random(seed), _style(style) {}

std::vector<Vector2> StrokeJitter::Trace(const GestureShape& shape) {
    std::vector<Vector2> out(kSamples);
    // When normalising fails the result is an empty vector, which Draw hands on unchanged.
    if (!engine::StrokeNormalizer::Normalize(shape.points, out, 0.0f)) return {};
    return out;
}

std::vector<Vector2> StrokeJitter::Draw(const GestureShape& shape) {
    GestureShape moved = shape;
    if (!shape.curved) {
        // Scale the corner spread to the shape's size before it is normalised.
        float extent = 0.0f;
        for (const Vector2& p : shape.points) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
        // In the shape's own units: extent 2 with a wobble of 0.10 gives a spread of 0.1. The
        // floor of 0.5 keeps some spread for tiny shapes.
        const float spread = _style.cornerWobble * 0.5f * std::max(extent, 0.5f);
        for (Vector2& p : moved.points) p += Vector2{Normal(spread), Normal(spread)};
        // The two ends were moved by different amounts; joining them again keeps the outline
        // closed.
        if (shape.closed && moved.points.size() > 1) moved.points.back() = moved.points.front();
    }
    std::vector<Vector2> pts = Trace(moved);
    if (pts.empty()) return pts;
    const size_t n = pts.size();

    // A slow waver along the line.
    for (int k = 0; k < 2; ++k) {
        const float fx = Uniform(0.5f, 2.5f), fy = Uniform(0.5f, 2.5f);
        const float px = Uniform(0.0f, 6.2832f), py = Uniform(0.0f, 6.2832f);
        const float ax = Normal(_style.wobble), ay = Normal(_style.wobble);
        for (size_t i = 0; i < n; ++i) {
            // Runs from 0 to a full turn over the stroke, so fx and fy are the number of waves
            // along it.
            const float u = 6.2832f * static_cast<float>(i) / static_cast<float>(n - 1);
            pts[i] += Vector2{ax * std::sin(fx * u + px), ay * std::sin(fy * u + py)};
        }
    }

    // A quick hand rounds its corners: average over a short window of the path.
    const int window = static_cast<int>(Uniform(0.0f, _style.cornerCut) * static_cast<float>(n));
    // With 96 points and a cut of 0.05 the window is at most 4, so up to 9 points are averaged; a
    // window of 0 leaves the corners sharp.
    if (window >= 1) {
        std::vector<Vector2> smooth(n);
        for (size_t i = 0; i < n; ++i) {
            Vector2 sum{};
            int count = 0;
            for (int d = -window; d <= window; ++d) {
                long j = static_cast<long>(i) + d;
                if (shape.closed) {
                    // The last point stands for the first again, so indices wrap on n - 1: with 96
                    // points, -1 becomes 94. The added n - 1 is needed because % keeps the sign of
                    // a negative j.
                    j = ((j % static_cast<long>(n - 1)) + static_cast<long>(n - 1)) % static_cast<long>(n - 1);
                } else if (j < 0 || j >= static_cast<long>(n)) {
                    continue;
                }
                sum += pts[static_cast<size_t>(j)];
                ++count;
            }
            smooth[i] = sum / static_cast<float>(count);
        }
        pts.swap(smooth);
    }

    // A closed shape stops short of its start or runs past it.
    if (shape.closed) {
        const int gap = static_cast<int>(Uniform(-_style.closureGap, _style.closureGap) * static_cast<float>(n));
        if (gap < 0) {
            pts.resize(n - static_cast<size_t>(-gap));
        } else {
            for (int i = 1; i <= gap; ++i) pts.push_back(pts[static_cast<size_t>(i)]);
        }
    }

    const float tilt = Uniform(-_style.tiltDegrees, _style.tiltDegrees) * engine::Mathf::Deg2Rad;
    // The exponential keeps both factors positive: a draw of 0.12 stretches by about 1.13, and
    // -0.12 shrinks to about 0.89.
    const float sx = std::exp(Normal(_style.stretch)), sy = std::exp(Normal(_style.stretch));
    const float shear = Uniform(-_style.shear, _style.shear);
    const float c = std::cos(tilt), s = std::sin(tilt);
    for (Vector2& p : pts) {
        const Vector2 q{(p.x + shear * p.y) * sx, p.y * sy};
        p = {q.x * c - q.y * s, q.x * s + q.y * c};
    }
    return pts;
}

}  // namespace game
