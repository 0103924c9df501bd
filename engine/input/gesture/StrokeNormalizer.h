#pragma once
// Brings a stroke into the one frame every comparison works in: a fixed number of points spaced
// evenly along the drawn path (so drawing speed and the device's sample rate drop out), centred
// on their mean and scaled to unit root-mean-square radius (so size and position drop out).
// Orientation is kept: whether a "v" may pass for a caret is the matcher's decision.
#include <span>

#include "engine/math/Vector.h"

namespace engine {

class StrokeNormalizer {
public:
    /// Fills all of `out` (at least 2 points). Returns false, leaving `out` unspecified, when
    /// the stroke's path is shorter than `minPathLength` (in the caller's units) or has no
    /// extent at all: a tap, one point, or every point in one place. Allocates nothing.
    static bool Normalize(std::span<const Vector2> in, std::span<Vector2> out, float minPathLength);

    /// Length of the polyline through `points`.
    static float PathLength(std::span<const Vector2> points);
};

}  // namespace engine
