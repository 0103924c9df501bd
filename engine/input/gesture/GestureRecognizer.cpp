#include "engine/input/gesture/GestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/gesture/StrokeNormalizer.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
// Align leaves the angle to the time warp when the limit did not bind: few candidates get there.
constexpr float kUnknownRotation = kInf;

// The line's heading at each sample, from its neighbours: corners show as quick turns, curves as
// slow ones, which positions alone tell apart poorly once a hasty hand has rounded the corners.
void Headings(std::span<const Vector2> points, std::span<Vector2> out) {
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // Interior samples span both neighbours; the two ends fall back to a one-sided difference.
        const Vector2 d = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        out[i] = d.normalized();
    }
}

// The two best labels seen so far, never the same label twice.
struct BestTwo {
    int32_t label = GestureMatch::kNone;
    float distance = kInf;
    uint32_t index = 0;
    float runnerUp = kInf;
    int32_t runnerUpLabel = GestureMatch::kNone;

    void Offer(int32_t l, float d, uint32_t i) {
        if (d < distance) {
            // With A best at 0.2 and B second at 0.3, a new A at 0.1 leaves B second, while a C at
            // 0.1 pushes A down to second.
            if (l != label) {
                runnerUp = distance;
                runnerUpLabel = label;
            }
            label = l;
            distance = d;
            index = i;
        } else if (l != label && d < runnerUp) {
            runnerUp = d;
            runnerUpLabel = l;
        }
    }
};
}  // namespace

GestureRecognizer::GestureRecognizer(const Settings& settings) : _settings(settings) {
    _settings.points = std::max<int32_t>(_settings.points, 8);
    _settings.shortlist = std::max<int32_t>(_settings.shortlist, 1);
    _settings.band = std::max<int32_t>(_settings.band, 0);
    _maxRotation = Mathf::Clamp(_settings.maxRotationDegrees, 0.0f, 180.0f) * Mathf::Deg2Rad;
    _cosMaxRotation = std::cos(_maxRotation);
    _sinMaxRotation = std::sin(_maxRotation);
    const size_t n = static_cast<size_t>(_settings.points);
    _stroke.resize(n);
    _rotated.resize(n);
    _rotatedHeadings.resize(n);
    _shortlist.reserve(static_cast<size_t>(_settings.shortlist) + 1);
    _rowA.resize(n + 1);
    _rowB.resize(n + 1);
}

bool GestureRecognizer::AddTemplate(int32_t label, std::span<const Vector2> points, const TemplateOptions& options) {
    // kNone marks an empty slot in BestTwo, so no template may carry it.
    if (label == GestureMatch::kNone) return false;
    const size_t n = static_cast<size_t>(_settings.points);
    std::vector<Vector2> base(n);
    if (!StrokeNormalizer::Normalize(points, base, 0.0f)) return false;

    std::vector<Vector2> variant(n), shifted(n);
    const int32_t starts = options.closed ? std::max<int32_t>(options.startPoints, 1) : 1;
    for (int32_t s = 0; s < starts; ++s) {
        if (s == 0) {
            variant = base;
        } else {
            // A closed path's last sample repeats its first, so the cycle has n - 1 samples.
            const size_t cycle = n - 1;
            // Spreads the starts evenly: with 64 points and 4 starts the cycle is 63 and the
            // offsets are 15, 31 and 47.
            const size_t offset = static_cast<size_t>(s) * cycle / static_cast<size_t>(starts);
            for (size_t i = 0; i < cycle; ++i) shifted[i] = base[(i + offset) % cycle];
            shifted[cycle] = shifted[0];
            if (!StrokeNormalizer::Normalize(shifted, variant, 0.0f)) continue;
        }
        Store(label, options.rejects, variant);
        if (options.bothDirections) {
            // Reversing in place is fine: the next pass overwrites variant, and Store computes
            // headings for the new direction.
            std::reverse(variant.begin(), variant.end());
            Store(label, options.rejects, variant);
        }
    }
    return true;
}

void GestureRecognizer::Store(int32_t label, bool rejects, std::span<const Vector2> normalised) {
    _points.insert(_points.end(), normalised.begin(), normalised.end());
    _headings.resize(_points.size());
    _labels.push_back(label);
    _rejects.push_back(rejects ? 1 : 0);
    StoreAt(_labels.size() - 1, label, rejects, normalised);
}

void GestureRecognizer::StoreAt(size_t index, int32_t label, bool rejects, std::span<const Vector2> normalised) {
    const size_t n = normalised.size();
    std::copy(normalised.begin(), normalised.end(), _points.begin() + static_cast<std::ptrdiff_t>(index * n));
    Headings(normalised, std::span<Vector2>(_headings).subspan(index * n, n));
    _labels[index] = label;
    _rejects[index] = rejects ? 1 : 0;
}

bool GestureRecognizer::ReplaceTemplate(size_t index, int32_t label, std::span<const Vector2> points, bool rejects) {
    if (label == GestureMatch::kNone || index >= _labels.size()) return false;
    // The recogniser's own scratch: replacing never runs inside a recognition.
    if (!StrokeNormalizer::Normalize(points, _rotated, 0.0f)) return false;
    StoreAt(index, label, rejects, _rotated);
    return true;
}

void GestureRecognizer::TruncateTemplates(size_t count) {
    if (count >= _labels.size()) return;
    const size_t n = static_cast<size_t>(_settings.points);
    _points.resize(count * n);
    _headings.resize(count * n);
    _labels.resize(count);
    _rejects.resize(count);
}

std::span<const Vector2> GestureRecognizer::TemplatePoints(size_t index) const {
    const size_t n = static_cast<size_t>(_settings.points);
    if (index >= _labels.size()) return {};
    return std::span<const Vector2>(_points).subspan(index * n, n);
}

GestureRecognizer::Candidate GestureRecognizer::Align(uint32_t index, std::span<const Vector2> stroke) const {
    const size_t n = stroke.size();
    const Vector2* t = _points.data() + static_cast<size_t>(index) * n;
    float a = 0.0f, b = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        a += t[i].x * stroke[i].x + t[i].y * stroke[i].y;
        b += t[i].x * stroke[i].y - t[i].y * stroke[i].x;
    }
    // Turning the stroke by r gives a·cos r − b·sin r; its best turn is −atan2(b, a), held to the
    // limit. Within the limit that best value is simply |(a, b)|, with no angle to work out (the
    // time warp works it out for the few candidates it compares).
    float rotation, similarity;
    const float length = std::sqrt(a * a + b * b);
    if (a >= _cosMaxRotation * length) {  // |atan2(b, a)| within the limit
        rotation = kUnknownRotation;
        similarity = length / static_cast<float>(n);
    } else {
        // Beyond the limit the turn is the limit itself, on the side of −atan2(b, a).
        rotation = b >= 0.0f ? -_maxRotation : _maxRotation;
        similarity = (a * _cosMaxRotation + std::fabs(b) * _sinMaxRotation) / static_cast<float>(n);
    }
    // Both sides have unit mean square radius, so the mean squared point distance is 2 − 2·similarity.
    return {std::sqrt(std::max(0.0f, 2.0f - 2.0f * similarity)), rotation, index};
}

float GestureRecognizer::Warp(uint32_t index, float rotation, float abandonAbove) const {
    const size_t n = _stroke.size();
    const Vector2* t = _points.data() + static_cast<size_t>(index) * n;
    if (rotation == kUnknownRotation) {
        float a = 0.0f, b = 0.0f;
        for (size_t i = 0; i < n; ++i) {
            a += t[i].x * _stroke[i].x + t[i].y * _stroke[i].y;
            b += t[i].x * _stroke[i].y - t[i].y * _stroke[i].x;
        }
        rotation = -std::atan2(b, a);
    }
    const Vector2* th = _headings.data() + static_cast<size_t>(index) * n;
    const float c = std::cos(rotation), s = std::sin(rotation);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 p = _stroke[i];
        _rotated[i] = {p.x * c - p.y * s, p.x * s + p.y * c};
    }
    Headings(_rotated, _rotatedHeadings);
    const float w = _settings.directionWeight;
    const long band = _settings.band;
    const float abandonSum = abandonAbove * abandonAbove * static_cast<float>(n);
    float* prev = _rowA.data();
    float* cur = _rowB.data();
    std::fill(prev, prev + n + 1, kInf);
    prev[0] = 0.0f;
    for (size_t i = 1; i <= n; ++i) {
        std::fill(cur, cur + n + 1, kInf);
        const long lo = std::max<long>(1, static_cast<long>(i) - band);
        const long hi = std::min<long>(static_cast<long>(n), static_cast<long>(i) + band);
        float rowBest = kInf;
        const Vector2 p = _rotated[i - 1];
        const Vector2 h = _rotatedHeadings[i - 1];
        for (long j = lo; j <= hi; ++j) {
            const float cost = (p - t[j - 1]).sqrMagnitude() + w * (h - th[j - 1]).sqrMagnitude();
            const float best = std::min({prev[j - 1], prev[j], cur[j - 1]});
            cur[j] = cost + best;
            rowBest = std::min(rowBest, cur[j]);
        }
        // Every path through this row already costs more than a match worth keeping.
        if (rowBest > abandonSum) return kInf;
        std::swap(prev, cur);
    }
    return std::sqrt(prev[n] / static_cast<float>(n));
}

GestureMatch GestureRecognizer::Recognize(std::span<const Vector2> stroke) const {
    GestureMatch match;
    if (!StrokeNormalizer::Normalize(stroke, _stroke, _settings.minPathLength)) {
        match.outcome = GestureMatch::Outcome::TooShort;
        return match;
    }
    if (_labels.empty()) {
        match.outcome = GestureMatch::Outcome::NoTemplates;
        return match;
    }

    const size_t shortlistSize = static_cast<size_t>(_settings.shortlist);
    const bool warped = _settings.method == Method::Warped;
    _shortlist.clear();
    BestTwo aligned;
    for (uint32_t i = 0; i < _labels.size(); ++i) {
        const Candidate c = Align(i, _stroke);
        aligned.Offer(_labels[i], c.distance, i);
        if (!warped) continue;
        if (_shortlist.size() == shortlistSize && c.distance >= _shortlist.back().distance) continue;
        auto at = std::upper_bound(_shortlist.begin(), _shortlist.end(), c.distance,
                                   [](float d, const Candidate& k) { return d < k.distance; });
        _shortlist.insert(at, c);  // capacity reserved: never reallocates
        if (_shortlist.size() > shortlistSize) _shortlist.pop_back();
    }

    BestTwo best = aligned;
    if (warped) {
        BestTwo w;
        for (const Candidate& c : _shortlist) {
            const float limit = _labels[c.index] == w.label ? w.distance : w.runnerUp;
            const float d = Warp(c.index, c.rotation, std::isfinite(limit) ? limit : kInf);
            if (std::isfinite(d)) w.Offer(_labels[c.index], d, c.index);
        }
        // A label left off the shortlist is far from the stroke anyway: the runner-up is the
        // best other label the warp saw.
        if (w.label != GestureMatch::kNone) {
            best = w;
        }
    }

    match.label = best.label;
    match.distance = best.distance;
    match.runnerUp = best.runnerUp;
    match.templateIndex = static_cast<int32_t>(best.index);
    if (best.distance > _settings.maxDistance) {
        match.outcome = GestureMatch::Outcome::TooFar;
    } else if (_rejects[best.index]) {
        match.outcome = GestureMatch::Outcome::Rejected;
    } else if (best.distance > _settings.maxAmbiguity * best.runnerUp) {
        match.outcome = GestureMatch::Outcome::Ambiguous;
    } else {
        match.outcome = GestureMatch::Outcome::Matched;
    }
    return match;
}

}  // namespace engine
