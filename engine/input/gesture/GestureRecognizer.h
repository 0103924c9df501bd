#pragma once
// A template matcher for single strokes, in the family of the $1 recogniser and Protractor
// (Wobbrock et al. 2007, Li 2010), made for strokes drawn fast and sloppily:
//
// - Every stroke is resampled and normalised (StrokeNormalizer); each template is compared
//   point by point after the best rotation, found in closed form as Protractor does, but held
//   within `maxRotationDegrees`: a tilted shape still matches, a "v" never passes for a caret.
// - Closed shapes can be registered once and matched from any start point and in either
//   direction (the variants are generated here, not searched at recognition time).
// - The closest candidates are compared again with dynamic time warping in a narrow band, which
//   forgives the uneven proportions of a quick drawing (a short side, a cut corner) that a
//   point-to-point comparison punishes.
// - A stroke is only matched when it is close enough (`maxDistance`), clearly closer to one
//   label than to any other (`maxAmbiguity`), and its nearest template is not one that stands for
//   "none of these" (templates registered with `rejects`): callers teach the recogniser what
//   their shapes are not, as well as what they are.
//
// Coordinates may use any unit and either axis direction, but strokes and templates must use the
// same one: orientation matters within the rotation limit.
// Recognising allocates nothing and is not safe to call from two threads at once.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/input/gesture/GestureMatch.h"
#include "engine/math/Vector.h"

namespace engine {

class GestureRecognizer {
public:
    enum class Method : uint8_t {
        Protractor,  // the closed-form point-to-point comparison alone (the literature's baseline)
        Warped,      // Protractor's shortlist, then the banded time warp on the closest candidates
    };

    struct Settings {
        int32_t points = 64;                   // samples per normalised stroke
        float maxRotationDegrees = 30.0f;      // 180 makes matching rotation-invariant
        float minPathLength = 0.0f;            // caller's units; shorter strokes are TooShort
        float maxDistance = 1.0f;              // unit-radius terms; a farther best match is TooFar
        float maxAmbiguity = 1.0f;             // best / runner-up above this is Ambiguous (1: off)
        Method method = Method::Warped;
        int32_t shortlist = 16;                // candidates the time warp compares again
        int32_t band = 6;                      // how far (in samples) the warp may shift a point
        float directionWeight = 0.5f;          // the warp also compares the line's heading, this much
    };

    struct TemplateOptions {
        bool closed = false;        // the shape ends where it began
        int32_t startPoints = 1;    // closed shapes: this many evenly spaced start points
        bool bothDirections = false;// also register the shape drawn backwards
        bool rejects = false;       // the label stands for "none of these": never Matched
    };

    explicit GestureRecognizer(const Settings& settings);

    /// Registers `points` (and the variants `options` asks for) under `label` (any value but
    /// GestureMatch::kNone). Returns false and registers nothing for a degenerate shape.
    bool AddTemplate(int32_t label, std::span<const Vector2> points, const TemplateOptions& options);
    bool AddTemplate(int32_t label, std::span<const Vector2> points) { return AddTemplate(label, points, TemplateOptions{}); }

    /// Puts `points` as drawn (no variants) in place of the template at `index`, under `label`:
    /// how a caller keeps a bounded set of templates it learns as it goes. Returns false and
    /// changes nothing for a degenerate shape or an index past the end. Allocates nothing.
    bool ReplaceTemplate(size_t index, int32_t label, std::span<const Vector2> points, bool rejects = false);

    /// Forgets every template from `count` on (those registered last).
    void TruncateTemplates(size_t count);

    GestureMatch Recognize(std::span<const Vector2> stroke) const;

    const Settings& settings() const { return _settings; }
    size_t templateCount() const { return _labels.size(); }
    /// The template at `index` as it is compared: `settings().points` samples, normalised.
    std::span<const Vector2> TemplatePoints(size_t index) const;

private:
    struct Candidate {
        float distance;
        float rotation;  // radians applied to the stroke (infinite: the best turn, not yet worked out)
        uint32_t index;
    };

    void Store(int32_t label, bool rejects, std::span<const Vector2> normalised);
    void StoreAt(size_t index, int32_t label, bool rejects, std::span<const Vector2> normalised);
    Candidate Align(uint32_t index, std::span<const Vector2> stroke) const;
    float Warp(uint32_t index, float rotation, float abandonAbove) const;

    Settings _settings;
    float _maxRotation;  // radians
    float _cosMaxRotation, _sinMaxRotation;
    std::vector<Vector2> _points;  // templateCount × points, normalised
    std::vector<Vector2> _headings;  // templateCount × points: unit direction of the line there
    std::vector<int32_t> _labels;
    std::vector<uint8_t> _rejects;
    // Scratch kept between calls so that recognising allocates nothing.
    mutable std::vector<Vector2> _stroke;
    mutable std::vector<Vector2> _rotated;
    mutable std::vector<Vector2> _rotatedHeadings;
    mutable std::vector<Candidate> _shortlist;
    mutable std::vector<float> _rowA, _rowB;
};

}  // namespace engine
