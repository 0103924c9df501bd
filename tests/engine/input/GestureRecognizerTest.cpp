// The gesture matcher: what it must forgive (size, place, speed, start point, direction, a
// slight tilt) and what it must not (a shape it was told is no match, a shape turned upside
// down, a tap, a shape nothing resembles).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/input/gesture/GestureRecognizer.h"
#include "engine/input/gesture/StrokeNormalizer.h"
#include "engine/math/Mathf.h"

namespace {
using engine::GestureMatch;
using engine::GestureRecognizer;
using engine::Vector2;
using Outcome = GestureMatch::Outcome;

// Unscoped with an int32_t base, so the values pass straight into AddTemplate and compare with
// GestureMatch::label without casts.
enum Label : int32_t { kCircle = 0, kTriangle = 1, kV = 2, kCaret = 3 };

// Each segment adds its start and the points after it but not its end, so inner corners aren't
// doubled; the final corner is added once at the end. Four corners at 12 per segment give 3 * 12 +
// 1 = 37 points, and perSegment 1 gives just the corners. The list must not be empty, since back()
// is read.
std::vector<Vector2> Polyline(std::initializer_list<Vector2> corners, int perSegment = 12) {
    std::vector<Vector2> c(corners), out;
    for (size_t i = 0; i + 1 < c.size(); ++i)
        for (int k = 0; k < perSegment; ++k) out.push_back(c[i] + (c[i + 1] - c[i]) * (static_cast<float>(k) / perSegment));
    out.push_back(c.back());
    return out;
}

// Unit circle of steps + 1 points whose last point falls on the first again, so the stroke closes.
// It starts at the top by default (90 degrees), and a clockwise one sweeps through -360 instead of
// +360.
std::vector<Vector2> Circle(float startDeg = 90.0f, bool clockwise = false, int steps = 48) {
    std::vector<Vector2> out;
    for (int i = 0; i <= steps; ++i) {
        const float a = (startDeg + (clockwise ? -360.0f : 360.0f) * static_cast<float>(i) / steps) * engine::Mathf::Deg2Rad;
        out.push_back({std::cos(a), std::sin(a)});
    }
    return out;
}

std::vector<Vector2> Triangle() { return Polyline({{0.5f, 1}, {0, 0}, {1, 0}, {0.5f, 1}}); }
std::vector<Vector2> V() { return Polyline({{0, 1}, {0.5f, 0}, {1, 1}}); }
std::vector<Vector2> Reversed(std::vector<Vector2> pts) { return {pts.rbegin(), pts.rend()}; }

// Turns about the origin first, then scales, then shifts, so the offset is applied in final units
// whatever the scale or angle. A half turn takes the V's tip (0.5, 0) to (-0.5, 0) and its arms to
// y = -1, which leaves the tip on top: a caret.
std::vector<Vector2> Transformed(std::vector<Vector2> pts, float scale, Vector2 offset, float degrees = 0.0f) {
    const float r = degrees * engine::Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    for (Vector2& p : pts) p = Vector2{p.x * c - p.y * s, p.x * s + p.y * c} * scale + offset;
    return pts;
}

class GestureRecognizerTest : public ::testing::Test {
protected:
    // The closed shapes may be begun at eight places and drawn either way round; the open ones
    // have fixed ends but may also be drawn from either. `notOne` is copied from `open`, so the
    // caret keeps both directions and adds the rejecting flag.
    GestureRecognizerTest() : recognizer(Settings()) {
        GestureRecognizer::TemplateOptions closed;
        closed.closed = true;
        closed.startPoints = 8;
        closed.bothDirections = true;
        GestureRecognizer::TemplateOptions open;
        open.bothDirections = true;
        GestureRecognizer::TemplateOptions notOne = open;
        notOne.rejects = true;
        EXPECT_TRUE(recognizer.AddTemplate(kCircle, Circle(), closed));
        EXPECT_TRUE(recognizer.AddTemplate(kTriangle, Triangle(), closed));
        EXPECT_TRUE(recognizer.AddTemplate(kV, V(), open));
        EXPECT_TRUE(recognizer.AddTemplate(kCaret, Polyline({{0, 0}, {0.5f, 1}, {1, 0}}), notOne));
    }
    static GestureRecognizer::Settings Settings() {
        GestureRecognizer::Settings s;
        // Applies to the strokes being recognised, not to templates: the triangle above has a path
        // of only about 3.2 units and still has to register.
        s.minPathLength = 10.0f;
        s.maxDistance = 0.6f;
        s.maxAmbiguity = 0.95f;
        return s;
    }
    GestureRecognizer recognizer;
};

TEST_F(GestureRecognizerTest, ForgivesSizePlaceSpeedStartDirectionAndTilt) {
    // Bunched samples at the start stand for a stroke that began slowly and sped up.
    std::vector<Vector2> uneven;
    for (int i = 0; i <= 60; ++i) {
        // The power 2.5 crowds the early samples: the first step covers about 0.01 degrees of the
        // circle and the last about 15. A matcher that paired samples by index without respacing
        // them would see a very different shape.
        const float t = std::pow(static_cast<float>(i) / 60.0f, 2.5f);
        const float a = (90.0f + 360.0f * t) * engine::Mathf::Deg2Rad;
        uneven.push_back({std::cos(a), std::sin(a)});
    }
    struct Case {
        const char* what;
        std::vector<Vector2> stroke;
        int32_t label;
    };
    // The tiny triangle keeps a path of about 39 units (12 * 3.2), clear of the minimum of 10, so
    // size alone can't turn it into TooShort. The one with few samples has just its four corner
    // points, leaving the matcher to fill in the sides.
    const Case cases[] = {
        {"tiny, far off", Transformed(Triangle(), 12.0f, {-5000, 7000}), kTriangle},
        {"huge", Transformed(Triangle(), 4000.0f, {0, 0}), kTriangle},
        {"tilted 20 degrees", Transformed(Triangle(), 100.0f, {5, 5}, 20.0f), kTriangle},
        {"few samples", Transformed(Polyline({{0.5f, 1}, {0, 0}, {1, 0}, {0.5f, 1}}, 1), 100.0f, {}), kTriangle},
        {"drawn backwards", Transformed(Reversed(Triangle()), 50.0f, {}), kTriangle},
        {"circle from the right, clockwise", Transformed(Circle(0.0f, true), 80.0f, {300, 300}), kCircle},
        {"circle sampled unevenly", Transformed(uneven, 80.0f, {}), kCircle},
        {"wide v", Transformed(Polyline({{0, 1}, {0.5f, 0}, {1, 1}}), 100.0f, {}), kV},
    };
    for (const Case& c : cases) {
        const GestureMatch m = recognizer.Recognize(c.stroke);
        EXPECT_EQ(m.outcome, Outcome::Matched) << c.what << ": " << engine::ToString(m.outcome);
        EXPECT_EQ(m.label, c.label) << c.what;
    }
}

TEST_F(GestureRecognizerTest, OrientationBeyondTheTiltLimitIsAnotherShape) {
    // Upside down, a V is the caret the caller said is no match; on its side it is no V either.
    const GestureMatch caret = recognizer.Recognize(Transformed(V(), 100.0f, {}, 180.0f));
    // Rejected differs from a plain miss: the label still says which unwanted shape the stroke
    // resembled.
    EXPECT_EQ(caret.outcome, Outcome::Rejected);
    EXPECT_EQ(caret.label, kCaret);
    EXPECT_FALSE(recognizer.Recognize(Transformed(V(), 100.0f, {}, 90.0f)).matched());
    // A circle is a circle any way up.
    EXPECT_TRUE(recognizer.Recognize(Transformed(Circle(), 100.0f, {}, 180.0f)).matched());
}

TEST_F(GestureRecognizerTest, ShapesNothingResemblesAreTooFar) {
    std::vector<Vector2> zigzag;
    // Each leg is about 41 units long, some 1600 in all, and the straight line below is 300. Both
    // are far over the minimum length, so the refusal has to come from the distance to the
    // templates.
    for (int i = 0; i < 40; ++i) zigzag.push_back({static_cast<float>(i) * 10.0f, (i % 2) ? 40.0f : 0.0f});
    for (const auto& stroke : {Polyline({{0, 0}, {300, 0}}), zigzag}) {
        const GestureMatch m = recognizer.Recognize(stroke);
        EXPECT_FALSE(m.matched());
        EXPECT_EQ(m.outcome, Outcome::TooFar) << engine::ToString(m.outcome) << " d=" << m.distance;
    }
}

TEST_F(GestureRecognizerTest, DegenerateStrokesAreTooShortAndNeverCrash) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // No points, one point, fifty points in one place, a path of 4 + 3 = 7 against the minimum of
    // 10, and a NaN coordinate. The NaN makes the path length NaN, which compares false with
    // everything, so a bare "length < minimum" test would let that stroke through.
    const std::vector<std::vector<Vector2>> strokes = {
        {},
        {{5, 5}},
        std::vector<Vector2>(50, Vector2{3, 3}),
        {{0, 0}, {4, 0}, {4, 3}},  // shorter than the minimum
        {{0, 0}, {nan, 1}, {30, 30}},
    };
    for (const auto& s : strokes) EXPECT_EQ(recognizer.Recognize(s).outcome, Outcome::TooShort) << s.size();
}

TEST(GestureRecognizerSetup, RefusesDegenerateTemplatesAndAnswersWithoutAny) {
    GestureRecognizer r({});
    // The stroke itself is good, so the answer is about the empty template set and not about the
    // stroke.
    EXPECT_EQ(r.Recognize(Transformed(Triangle(), 100.0f, {})).outcome, Outcome::NoTemplates);
    // Eight copies of one point have no length to resample or scale by.
    EXPECT_FALSE(r.AddTemplate(0, std::vector<Vector2>(8, Vector2{1, 1})));
    // kNone can't serve as a template's label, even with a good shape; the count below shows that
    // a refused template leaves nothing behind.
    EXPECT_FALSE(r.AddTemplate(GestureMatch::kNone, Triangle()));
    EXPECT_EQ(r.templateCount(), 0u);
}

TEST(GestureRecognizerSetup, TwoLabelsForOneShapeAreAmbiguous) {
    GestureRecognizer::Settings s;
    s.maxAmbiguity = 0.9f;
    s.maxRotationDegrees = 0.0f;  // so that the stroke lies halfway between the two
    GestureRecognizer r(s);
    // The templates are turned 8 degrees to either side of the upright stroke, so both lie equally
    // far from it and neither can win by the margin that maxAmbiguity asks for.
    r.AddTemplate(0, Transformed(Triangle(), 1.0f, {}, -8.0f));
    r.AddTemplate(1, Transformed(Triangle(), 1.0f, {}, 8.0f));
    const GestureMatch m = r.Recognize(Transformed(Triangle(), 100.0f, {}));
    EXPECT_EQ(m.outcome, Outcome::Ambiguous);
}

// Callers register several sloppy copies of one shape; the runner-up a match is weighed against
// is the best template of another label, never a second copy of its own.
TEST(GestureRecognizerSetup, TheRunnerUpIsTheBestTemplateOfAnotherLabel) {
    for (const auto method : {GestureRecognizer::Method::Protractor, GestureRecognizer::Method::Warped}) {
        SCOPED_TRACE(method == GestureRecognizer::Method::Warped ? "warped" : "protractor");
        GestureRecognizer::Settings s;
        s.method = method;
        s.maxAmbiguity = 0.9f;
        GestureRecognizer copies(s), others(s);
        for (const float tilt : {0.0f, -3.0f, 3.0f, -6.0f, 6.0f})
            copies.AddTemplate(kTriangle, Transformed(Triangle(), 1.0f, {}, tilt));
        for (GestureRecognizer* r : {&copies, &others}) {
            r->AddTemplate(kV, V());
            r->AddTemplate(kCircle, Circle());
        }
        const std::vector<Vector2> stroke = Transformed(Triangle(), 90.0f, {40, 40}, 1.0f);
        const GestureMatch m = copies.Recognize(stroke);
        EXPECT_EQ(m.outcome, Outcome::Matched) << engine::ToString(m.outcome);
        EXPECT_EQ(m.label, kTriangle);
        // Without any triangle the best match is what the runner-up had to be.
        EXPECT_FLOAT_EQ(m.runnerUp, others.Recognize(stroke).distance);
    }
}

TEST(GestureRecognizerSetup, ProtractorAloneStillRecognisesCleanShapes) {
    GestureRecognizer::Settings s;
    s.method = GestureRecognizer::Method::Protractor;
    GestureRecognizer r(s);
    // Added with default options, so the strokes below start where their templates start and run
    // the same way.
    r.AddTemplate(kTriangle, Triangle());
    r.AddTemplate(kV, V());
    EXPECT_EQ(r.Recognize(Transformed(V(), 70.0f, {9, 9}, 10.0f)).label, kV);
    EXPECT_EQ(r.Recognize(Transformed(Triangle(), 70.0f, {9, 9})).label, kTriangle);
}

TEST(StrokeNormalizerTest, EvenlySpacedCentredUnitRadiusEndsKept) {
    const std::vector<Vector2> in = {{100, 100}, {101, 100}, {400, 100}, {400, 250}};  // uneven sampling
    // The size of the output buffer sets how many samples come out: 16 points, hence 15 gaps.
    std::vector<Vector2> out(16);
    ASSERT_TRUE(engine::StrokeNormalizer::Normalize(in, out, 0.0f));
    Vector2 mean{};
    float sq = 0.0f;
    for (const Vector2& p : out) {
        mean += p;
        sq += p.sqrMagnitude();
    }
    EXPECT_NEAR(mean.x / 16, 0.0f, 1e-4f);
    EXPECT_NEAR(mean.y / 16, 0.0f, 1e-4f);
    // The mean of the squared distances is 1, so the radius is a root mean square: single points
    // may lie nearer or farther than 1.
    EXPECT_NEAR(sq / 16, 1.0f, 1e-4f);
    // The path is 300 + 150 = 450 long, so a gap is 30 before scaling and the corner at 300 falls
    // exactly on a sample. That is why straight distances can be compared: a corner between two
    // samples would be cut short and its gap would measure less than the others.
    const float step = Vector2::Distance(out[0], out[1]);
    for (size_t i = 1; i < out.size(); ++i) EXPECT_NEAR(Vector2::Distance(out[i - 1], out[i]), step, 1e-3f) << i;
    // The last sample is the stroke's end (the corner at (400, 250), one step past the previous).
    EXPECT_GT(out.back().y, out.front().y);
}
}  // namespace
