/*
 * Turns a raw polyline into evenly spaced samples in one walk along its path, then centres and
 * scales them in place. PathLength is measured first, because it sets the spacing and feeds the
 * rejection tests.
 */
#include "engine/input/gesture/StrokeNormalizer.h"

#include <cmath>

namespace engine {

float StrokeNormalizer::PathLength(std::span<const Vector2> points) {
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) length += Vector2::Distance(points[i - 1], points[i]);
    return length;
}

bool StrokeNormalizer::Normalize(std::span<const Vector2> in, std::span<Vector2> out, float minPathLength) {
    const size_t n = out.size();
    if (n < 2 || in.size() < 2) return false;
    const float length = PathLength(in);
    // Written as a negation so that a NaN length is turned away too; isfinite stops a length that
    // overflowed.
    if (!(length > 0.0f) || !std::isfinite(length) || length < minPathLength) return false;

    // Walk the polyline once, dropping a point every `step` of path length.
    const float step = length / static_cast<float>(n - 1);
    out[0] = in[0];
    size_t written = 1;
    float carried = 0.0f;  // path length walked since the last point written
    Vector2 prev = in[0];
    for (size_t i = 1; i < in.size() && written < n; ++i) {
        Vector2 cur = in[i];
        float segment = Vector2::Distance(prev, cur);
        // One segment can yield several samples: with step 2 and carried 0.5, a segment of 5
        // writes points 1.5 and 3.5 along it and carries 1.5 into the next.
        while (segment > 0.0f && carried + segment >= step && written < n) {
            const float t = (step - carried) / segment;
            const Vector2 q = prev + (cur - prev) * t;
            out[written++] = q;
            segment -= step - carried;
            prev = q;
            carried = 0.0f;
        }
        carried += segment;
        prev = cur;
    }
    // Rounding can leave the last sample unwritten; it belongs at the stroke's end.
    while (written < n) out[written++] = in.back();

    Vector2 mean{};
    for (const Vector2& p : out) mean += p;
    mean = mean / static_cast<float>(n);
    float sumSq = 0.0f;
    for (Vector2& p : out) {
        p -= mean;
        sumSq += p.sqrMagnitude();
    }
    const float rms = std::sqrt(sumSq / static_cast<float>(n));
    // The limit scales with the path length, so it works alike in any unit, and it keeps the
    // division below from blowing up.
    if (!(rms > 1e-6f * length)) return false;
    const float inv = 1.0f / rms;
    for (Vector2& p : out) p *= inv;
    return true;
}

}  // namespace engine
