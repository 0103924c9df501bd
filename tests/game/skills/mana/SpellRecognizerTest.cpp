// The game's spell shapes through its recogniser, in reference coordinates (y up).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/skills/mana/GestureShapes.h"
#include "game/skills/mana/SpellPatterns.h"
#include "game/skills/mana/SpellRecognizer.h"
#include "game/skills/mana/StrokeJitter.h"

namespace {
using engine::Vector2;
using namespace game;

// A drawing about 400 reference units across, in the middle of the portrait screen.
std::vector<Vector2> OnScreen(std::vector<Vector2> pts, float flipY = 1.0f) {
    // Shape units are scaled by 200 around the point (540, 960), so (0.5, 1) lands on (640, 1160).
    // A flipY of -1 mirrors the drawing top to bottom and puts the same point on (640, 760).
    for (Vector2& p : pts) p = Vector2{540.0f + p.x * 200.0f, 960.0f + flipY * p.y * 200.0f};
    return pts;
}

// The recogniser is built on first use and shared by the tests after that.
const SpellRecognizer& Recognizer() {
    static const SpellRecognizer r;
    return r;
}

// Shapes without a spell are drawn as well: for those Find returns null, and the recogniser must
// answer with an empty result instead of the nearest spell.
TEST(SpellRecognizerTest, EveryCarefulDrawingGivesItsSpellOrTheEmptyResult) {
    for (std::string_view name : GestureShapes::Names()) {
        const SpellPattern* spell = SpellPatterns::Find(name);
        for (const GestureShape& shape : GestureShapes::Drawings(name)) {
            const RecognitionResult r = Recognizer().Recognize(OnScreen(StrokeJitter::Trace(shape)));
            if (spell) {
                ASSERT_FALSE(r.IsEmpty()) << name << ": " << engine::ToString(r.match().outcome);
                EXPECT_EQ(r.pattern(), spell) << name;
            } else {
                EXPECT_TRUE(r.IsEmpty()) << name << " cast " << (r.IsEmpty() ? "" : r.pattern()->mId);
            }
        }
    }
}

// The seed is fixed so that a failing set of strokes can be drawn again.
TEST(SpellRecognizerTest, HurriedDrawingsTheTemplatesNeverSawMostlyCastTheirSpell) {
    StrokeJitter hand(4242, StrokeJitter::Style{});
    int strokes = 0, cast = 0, wrong = 0;
    for (const SpellPattern& spell : SpellPatterns::All())
        for (const GestureShape& shape : GestureShapes::Drawings(spell.mId))
            for (int k = 0; k < 60; ++k) {
                const RecognitionResult r = Recognizer().Recognize(OnScreen(hand.Draw(shape)));
                ++strokes;
                // An empty result counts as neither cast nor wrong; it only lowers the share of
                // casts.
                if (!r.IsEmpty()) (r.pattern() == &spell ? cast : wrong) += 1;
            }
    // The two limits differ on purpose: up to 5 in 100 strokes may give nothing, so 60 strokes
    // need 57 casts, but not one may cast a different spell.
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(cast, strokes * 95 / 100) << cast << " of " << strokes;
}

TEST(SpellRecognizerTest, UpsideDownTriangleIsNoSpellButCircleAndStarStillAre) {
    auto first = [](std::string_view name) { return StrokeJitter::Trace(GestureShapes::Drawings(name).front()); };
    EXPECT_TRUE(Recognizer().Recognize(OnScreen(first("triangle"), -1.0f)).IsEmpty());
    for (std::string_view name : {"circle", "star"}) {
        const RecognitionResult r = Recognizer().Recognize(OnScreen(first(name), -1.0f));
        ASSERT_FALSE(r.IsEmpty()) << name;
        EXPECT_EQ(r.pattern()->mId, name);
    }
}

TEST(SpellRecognizerTest, TapsAndScratchesAreEmpty) {
    // No point, a single point, and a scratch 10 units wide where a real drawing spans about 400.
    // These are screen positions already, so OnScreen isn't applied.
    const std::vector<std::vector<Vector2>> strokes = {{}, {{540, 960}}, {{540, 960}, {545, 962}, {550, 960}}};
    for (const auto& s : strokes) {
        const RecognitionResult r = Recognizer().Recognize(s);
        EXPECT_TRUE(r.IsEmpty());
        EXPECT_EQ(r.match().outcome, engine::GestureMatch::Outcome::TooShort);
    }
}

// insert reports false for a value already in the set, which is how a repeated id or effect shows
// up.
TEST(SpellPatternsTest, EachSpellIsAKnownGestureWithItsOwnEffectAndACost) {
    std::set<std::string_view> ids;
    std::set<EffctType> effects;
    for (const SpellPattern& p : SpellPatterns::All()) {
        EXPECT_TRUE(ids.insert(p.mId).second) << p.mId;
        EXPECT_TRUE(effects.insert(p.mEffectType).second) << p.mId;
        // A spell without drawings would slip through the hurried test above, whose loop would
        // simply have nothing to draw.
        EXPECT_FALSE(GestureShapes::Drawings(p.mId).empty()) << p.mId;
        EXPECT_GT(p.mManaCoast, 0) << p.mId;
        EXPECT_EQ(SpellPatterns::Find(p.mId), &p);
    }
    EXPECT_EQ(SpellPatterns::Find("rectangle"), nullptr);
    EXPECT_GE(ids.size(), 3u);
}
}  // namespace
