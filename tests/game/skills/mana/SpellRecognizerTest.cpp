// The game's spell shapes through its recogniser, in reference coordinates (y up).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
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
    // Strokes are built around the origin, moved to screen coordinates by OnScreen and given to a
    // recogniser, whose result is compared with the spell table. The plain recognition tests share
    // one const recogniser, while the learning tests make their own, because Learn and LoadLearnt
    // change what it knows. Learn takes a stroke together with the result of recognising it, so
    // the two calls go in that order. Jittered strokes come from fixed seeds, which keeps the
    // counted results repeatable. The last tests cover the stored text of learnt strokes and the
    // spell table itself.
    for (Vector2& p : pts) p = Vector2{540.0f + p.x * 200.0f, 960.0f + flipY * p.y * 200.0f};
    // With flipY at -1 the point (0, 1) lands at (540, 760) instead of (540, 1160), so the drawing
    // is turned over about the middle of the screen.
    return pts;
}

// Made on the first call and kept for later ones. It is handed out as const, so no test can teach
// it strokes that would change another test's result.
const SpellRecognizer& Recognizer() {
    static const SpellRecognizer r;
    return r;
}

TEST(SpellRecognizerTest, EveryCarefulDrawingGivesItsSpellOrTheEmptyResult) {
    for (std::string_view name : GestureShapes::Names()) {
        // A null result marks a known shape that is no spell, such as the rectangle. Its drawings
        // have to come back empty instead of casting the nearest spell.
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

TEST(SpellRecognizerTest, HurriedDrawingsTheTemplatesNeverSawMostlyCastTheirSpell) {
    // One generator serves all the drawings, so the order of the loops is part of what the seed
    // reproduces.
    StrokeJitter hand(4242, StrokeJitter::Style{});
    int strokes = 0, cast = 0, wrong = 0;
    for (const SpellPattern& spell : SpellPatterns::All())
        for (const GestureShape& shape : GestureShapes::Drawings(spell.mId))
            for (int k = 0; k < 60; ++k) {
                const RecognitionResult r = Recognizer().Recognize(OnScreen(hand.Draw(shape)));
                ++strokes;
                // An empty result only lowers the share of casts, while another spell's result
                // counts as wrong, and not one of those is allowed.
                if (!r.IsEmpty()) (r.pattern() == &spell ? cast : wrong) += 1;
            }
    EXPECT_EQ(wrong, 0);
    // The limit is worked out in whole numbers: 180 strokes, for example, would need 171 casts.
    EXPECT_GE(cast, strokes * 95 / 100) << cast << " of " << strokes;
}

TEST(SpellRecognizerTest, UpsideDownTriangleIsNoSpellButCircleAndStarStillAre) {
    auto first = [](std::string_view name) { return StrokeJitter::Trace(GestureShapes::Drawings(name).front()); };
    // A triangle standing on its point must not pass as the upright one, so the recogniser has to
    // respect direction. The circle and the star keep their spell when turned over.
    EXPECT_TRUE(Recognizer().Recognize(OnScreen(first("triangle"), -1.0f)).IsEmpty());
    for (std::string_view name : {"circle", "star"}) {
        const RecognitionResult r = Recognizer().Recognize(OnScreen(first(name), -1.0f));
        ASSERT_FALSE(r.IsEmpty()) << name;
        EXPECT_EQ(r.pattern()->mId, name);
    }
}

TEST(SpellRecognizerTest, TapsAndScratchesAreEmpty) {
    // No points, a single point, and three points spanning just 10 units. The outcome is checked
    // too, so that they are turned away for their size and not for their distance from the shapes.
    const std::vector<std::vector<Vector2>> strokes = {{}, {{540, 960}}, {{540, 960}, {545, 962}, {550, 960}}};
    for (const auto& s : strokes) {
        const RecognitionResult r = Recognizer().Recognize(s);
        EXPECT_TRUE(r.IsEmpty());
        EXPECT_EQ(r.match().outcome, engine::GestureMatch::Outcome::TooShort);
    }
}

std::vector<Vector2> Spiral(float turns) {
    std::vector<Vector2> pts;
    for (int i = 0; i <= 120; ++i) {
        // The radius grows from 0 to 1 while the angle runs through all the turns. With 2.5 turns
        // the last point is about (-1, 0).
        const float t = static_cast<float>(i) / 120.0f, a = t * turns * 6.2832f;
        pts.push_back({t * std::cos(a), t * std::sin(a)});
    }
    return pts;
}

// Nearest to a spell and still no spell: the distance alone turns these away.
TEST(SpellRecognizerTest, StrokesFarFromEveryShapeCastNothing) {
    for (const float turns : {2.5f, 4.0f}) {
        SCOPED_TRACE(std::to_string(turns) + " turns of a spiral");
        const RecognitionResult r = Recognizer().Recognize(OnScreen(Spiral(turns)));
        EXPECT_TRUE(r.IsEmpty());
        EXPECT_EQ(r.match().outcome, engine::GestureMatch::Outcome::TooFar);
        // If the nearest label were a shape that is no spell, the result would be empty for that
        // reason and the distance limit would go untested.
        EXPECT_NE(SpellPatterns::Find(Recognizer().GestureName(r.match().label)), nullptr)
            << "nearest to " << Recognizer().GestureName(r.match().label) << ", no spell: the case shows nothing";
    }
}

// A player's hand: triangles drawn squat, leaning and with rounded corners, more than the
// game's own drawings allow for.
std::vector<std::vector<Vector2>> PlayersTriangles(uint32_t seed, int count) {
    StrokeJitter::Style hand;
    hand.tiltDegrees = 4.0f;
    hand.stretch = 0.05f;
    StrokeJitter jitter(seed, hand);
    GestureShape squat = GestureShapes::Drawings("triangle").front();
    // Doubles the width and leans the shape by its height: (1, 1) becomes (2.6, 1) and (1, 0)
    // becomes (2, 0).
    for (Vector2& p : squat.points) p = {p.x * 2.0f + p.y * 0.6f, p.y};
    std::vector<std::vector<Vector2>> out;
    for (int i = 0; i < count; ++i) out.push_back(OnScreen(jitter.Draw(squat)));
    return out;
}

// Counts the strokes that give this very spell; empty results and other spells both add nothing.
// The recogniser is const here, so counting teaches it nothing and can be repeated before and
// after learning.
int Cast(const SpellRecognizer& r, const std::vector<std::vector<Vector2>>& strokes, std::string_view spell) {
    int cast = 0;
    for (const auto& s : strokes) {
        const RecognitionResult result = r.Recognize(s);
        cast += !result.IsEmpty() && result.pattern()->mId == spell;
    }
    return cast;
}

TEST(SpellLearningTest, ThePlayersOwnStrokesTeachTheirHand) {
    SpellRecognizer r;
    // These strokes use another seed than the ones learnt from, so a better count shows that the
    // hand was learnt and not the single strokes.
    const auto later = PlayersTriangles(77, 60);
    const int before = Cast(r, later, "triangle");
    int learnt = 0;
    // Each stroke is recognised with what the earlier ones have already taught, and Learn's answer
    // adds 1 only when the stroke was taken.
    for (const auto& s : PlayersTriangles(5, 12)) learnt += r.Learn(s, r.Recognize(s));
    ASSERT_GT(learnt, 0) << "none was sure enough to learn from";
    EXPECT_GT(Cast(r, later, "triangle"), before);
    EXPECT_EQ(Cast(r, later, "triangle"), 60);
    // What the game's own drawings say stays as it was.
    StrokeJitter other(4242, StrokeJitter::Style{});
    for (std::string_view name : GestureShapes::Names())
        for (const GestureShape& shape : GestureShapes::Drawings(name)) {
            const RecognitionResult res = r.Recognize(OnScreen(StrokeJitter::Trace(shape)));
            // An empty result and a shape without a spell both become "none", so one comparison
            // covers spells and other shapes alike.
            EXPECT_EQ(res.IsEmpty() ? std::string_view("none") : res.pattern()->mId,
                      SpellPatterns::Find(name) ? name : std::string_view("none"));
        }
}

TEST(SpellLearningTest, OnlySureMatchesAreLearntAndTheOldestGiveWay) {
    SpellRecognizer::Settings settings = SpellRecognizer::Defaults();
    // A small limit lets the five circles below overflow it by two.
    settings.learntPerSpell = 3;
    SpellRecognizer r(settings);
    // The phase moves the starting point round the circle, which gives strokes of one shape that
    // still differ in their stored points.
    const auto circle = [](float phase) {
        std::vector<Vector2> pts;
        for (int i = 0; i <= 48; ++i) {
            const float a = phase + static_cast<float>(i) / 48.0f * 6.2832f;
            pts.push_back({std::cos(a), std::sin(a) * 0.9f});
        }
        return OnScreen(pts);
    };
    // No spell, too far, ambiguous: nothing to learn from.
    for (const auto& s : {OnScreen(StrokeJitter::Trace(GestureShapes::Drawings("rectangle").front())), OnScreen(Spiral(4.0f))})
        EXPECT_FALSE(r.Learn(s, r.Recognize(s)));
    // This match is made by hand, with the runner-up at 0.33 close behind 0.3. The same stroke is
    // learnt below with its own result, so it is the doubtful match that causes the refusal.
    engine::GestureMatch doubtful;
    doubtful.outcome = engine::GestureMatch::Outcome::Matched;
    doubtful.distance = 0.3f;
    doubtful.runnerUp = 0.33f;  // matched, but only just closer to circles than to anything else
    EXPECT_FALSE(r.Learn(circle(0.0f), RecognitionResult::Of(*SpellPatterns::Find("circle"), doubtful)));
    EXPECT_EQ(r.learntCount(), 0);

    std::vector<std::string> texts;
    for (int k = 0; k < 5; ++k) {
        const auto s = circle(0.3f * static_cast<float>(k));
        ASSERT_TRUE(r.Learn(s, r.Recognize(s))) << k;
        texts.push_back(r.LearntText());
    }
    EXPECT_EQ(r.learntCount(), 3);
    // The set kept after five is the last three, oldest first: what the set of strokes 2, 3, 4 is.
    SpellRecognizer fresh(settings);
    for (int k = 2; k < 5; ++k) {
        const auto s = circle(0.3f * static_cast<float>(k));
        fresh.Learn(s, fresh.Recognize(s));
    }
    EXPECT_EQ(r.LearntText(), fresh.LearntText());
}

TEST(SpellLearningTest, TheStoredSetComesBackAsItWasAndABadOneIsRefusedWhole) {
    SpellRecognizer r;
    for (const auto& s : PlayersTriangles(5, 6)) r.Learn(s, r.Recognize(s));
    ASSERT_GT(r.learntCount(), 0);
    const std::string text = r.LearntText();

    SpellRecognizer restored;
    std::string error;
    ASSERT_TRUE(restored.LoadLearnt(text, error)) << error;
    EXPECT_EQ(restored.learntCount(), r.learntCount());
    const auto later = PlayersTriangles(77, 30);
    EXPECT_EQ(Cast(restored, later, "triangle"), Cast(r, later, "triangle"));
    // Refused texts are measured against this reading and not against the first text, which may
    // differ from it by rounding.
    const std::string loaded = restored.LearntText();  // as read back: within the stored rounding

    nlohmann::json doc = nlohmann::json::parse(text);
    // Works on a copy of the valid document, so each case carries one defect and the next starts
    // from a sound text.
    auto with = [&](auto change) {
        nlohmann::json d = doc;
        change(d);
        return d.dump();
    };
    std::string flat;
    // 128 numbers are 64 points of two coordinates, the right amount, but all the points fall on
    // one spot and the stroke has no size.
    for (int i = 0; i < 128; ++i) flat += (i ? "," : "") + std::string("0.5");
    struct Case {
        const char* what;
        std::string text;
    };
    // The oversized row is the valid text followed by spaces, which JSON allows, so its length
    // alone has to get it refused.
    const Case cases[] = {
        {"not JSON", "{\"points\":64,"},
        {"not an object", "[1,2]"},
        {"another sample count", with([](nlohmann::json& d) { d["points"] = 32; })},
        {"no list", with([](nlohmann::json& d) { d.erase("strokes"); })},
        {"no spell", with([](nlohmann::json& d) { d["strokes"][0]["spell"] = "rectangle"; })},
        {"a point short", with([](nlohmann::json& d) { d["strokes"][0]["points"].erase(0); })},
        {"a point out of range", with([](nlohmann::json& d) { d["strokes"][0]["points"][3] = 1e30; })},
        {"a point not a number", with([](nlohmann::json& d) { d["strokes"][0]["points"][3] = "x"; })},
        {"no extent", with([&](nlohmann::json& d) { d["strokes"][0]["points"] = nlohmann::json::parse("[" + flat + "]"); })},
        {"more than the limit of one spell", with([](nlohmann::json& d) {
             // Nine copies join at least one stroke of the same spell, making ten or more.
             for (int i = 0; i < 9; ++i) d["strokes"].push_back(d["strokes"][0]);
         })},
        {"oversized", text + std::string(restored.maxLearntTextBytes(), ' ')},
    };
    // One recogniser takes all the cases in turn while still holding its learnt strokes, so a load
    // that was applied in part would show in the comparison.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(restored.LoadLearnt(c.text, why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(restored.LearntText(), loaded) << "a refused set changes nothing";
    }
}

TEST(SpellPatternsTest, EachSpellIsAKnownGestureWithItsOwnEffectAndACost) {
    std::set<std::string_view> ids;
    std::set<EffctType> effects;
    for (const SpellPattern& p : SpellPatterns::All()) {
        // insert reports false for a value already present, so this catches two spells sharing a
        // name, and the next line two sharing an effect.
        EXPECT_TRUE(ids.insert(p.mId).second) << p.mId;
        EXPECT_TRUE(effects.insert(p.mEffectType).second) << p.mId;
        EXPECT_FALSE(GestureShapes::Drawings(p.mId).empty()) << p.mId;
        EXPECT_GT(p.mManaCoast, 0) << p.mId;
        // Find has to return the entry of this table and not an equal copy, since other tests
        // compare patterns by address.
        EXPECT_EQ(SpellPatterns::Find(p.mId), &p);
    }
    // The rectangle has drawings, as the learning test uses them, yet it must not be found as a
    // spell.
    EXPECT_EQ(SpellPatterns::Find("rectangle"), nullptr);
    EXPECT_GE(ids.size(), 3u);
}
}  // namespace
