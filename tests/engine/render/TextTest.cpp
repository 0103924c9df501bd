// Rich-text parsing and text layout; both run without any renderer (the UI layout needs them
// headless).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Catalogue.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"

namespace {
using namespace engine;

TEST(TextTest, RichTextSplitsIntoColouredRunsAndSprites) {
    struct Case {
        const char* text;
        std::vector<std::string> runs;  // "text", "#RRGGBB:text" for coloured runs, "[name]" for sprites
    };
    // Folds a run into one string so that a whole parse can be compared as a list. A sprite run is
    // shown by its name alone.
    auto describe = [](const TextRun& r) {
        if (!r.sprite.empty()) return "[" + r.sprite + "]";
        if (!r.colored) return r.text;
        // Room for the seven characters of "#RRGGBB" and the ending zero. Adding 0.5 below rounds
        // to the nearest byte, so a channel that comes back as 15.999 still prints as 10 in hex.
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", int(r.color.r * 255 + 0.5f), int(r.color.g * 255 + 0.5f),
                      int(r.color.b * 255 + 0.5f));
        return std::string(hex) + ":" + r.text;
    };
    // Closing a nested colour returns to the one around it. Tags that are unknown, have a bad
    // colour or never end stay in the text as written, while a closing tag with nothing open is
    // dropped.
    const Case cases[] = {
        {"plain", {"plain"}},
        {"a <color=#FF0000>red</color> b", {"a ", "#FF0000:red", " b"}},
        {"<color=#00FF00>g<color=#0000FF>b</color>g</color>", {"#00FF00:g", "#0000FF:b", "#00FF00:g"}},
        {"<color=\"#102030\">q</color>", {"#102030:q"}},
        {"x<sprite name=\"Coin\">y", {"x", "[Coin]", "y"}},
        {"<sprite name=Coin><sprite=\"Gem\">", {"[Coin]", "[Gem]"}},
        {"1 < 2 and <b>bold</b>", {"1 < 2 and <b>bold</b>"}},
        {"<color=notacolour>kept", {"<color=notacolour>kept"}},
        {"open <color=#FFFFFF", {"open <color=#FFFFFF"}},
        {"stray </color>end", {"stray end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> got;
        for (const TextRun& r : ParseRichText(c.text)) got.push_back(describe(r));
        EXPECT_EQ(got, c.runs);
    }
    // With false as the second argument tags are not read, and the whole string comes back as one
    // run.
    auto plain = ParseRichText("<color=#FF0000>x</color>", false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, "<color=#FF0000>x</color>");
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, which matters
        // because the bodies use Font::Default() without checking it.
        ASSERT_NE(Font::Default(), nullptr) << "the UI font is missing from the built content";
    }
};

// The font comes with the content, so a machine without it in its font folder (a browser, a
// desktop without DejaVu) still shows text; and nothing falls back to the system's copy.
TEST(ShippedFontTest, LoadsFromTheContentRootsAndOnlyFromThem) {
    std::string error;
    EXPECT_NE(Font::LoadShipped(&error), nullptr) << error;

    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "sw-no-font-content";
    std::filesystem::create_directories(empty);
    // The only root is now an empty folder, so a font found anywhere else would make the next load
    // succeed and the test fail.
    Catalogue::Get().SetRoots({empty});
    // Emptied so that the address looked for below can only come from the load that has to fail.
    error.clear();
    EXPECT_EQ(Font::LoadShipped(&error), nullptr);
    EXPECT_NE(error.find(Font::kShippedAddress), std::string::npos) << error;
    // The catalogue is shared by the whole process, so the roots must be put back for later tests.
    // The checks above do not end the test when they fail, so this still runs.
    Catalogue::Get().ResetToDefaults();
    std::filesystem::remove_all(empty);
}

TEST_F(TextLayoutTest, MeasuresGrowWithTextAndSizeAndTagsTakeNoRoom) {
    TextStyle style;
    style.size = 40;
    Vector2 one = MeasureText("Spire", style);
    Vector2 two = MeasureText("SpireSpire", style);
    EXPECT_GT(one.x, 40.0f);
    EXPECT_NEAR(two.x, 2 * one.x, 2.0f);
    // Had the tags been measured as text, the width would be several times larger.
    EXPECT_NEAR(MeasureText("<color=#FF0000>Spire</color>", style).x, one.x, 0.01f);
    style.size = 80;
    EXPECT_NEAR(MeasureText("Spire", style).x, 2 * one.x, 3.0f);
    EXPECT_EQ(MeasureText("", style).x, 0.0f);
    // The style is still at size 80 here, so the second line must add exactly the line height for
    // 80.
    EXPECT_NEAR(MeasureText("a\nb", style).y, MeasureText("a", style).y + Font::Default()->LineHeight(80), 0.01f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndAlignsEachLine) {
    TextStyle style;
    style.size = 30;
    style.wrap = true;
    const float word = MeasureText("word", style).x;
    // Two words and the space between them fit into 2.5 word widths, but a third does not, which
    // gives two lines.
    TextLayout layout = LayoutText("word word word", style, {word * 2.5f, 500});
    EXPECT_EQ(layout.lineCount, 2);
    EXPECT_LE(layout.size.x, word * 2.5f);

    TextLayout longWord = LayoutText("incomprehensibilities", style, {word, 500});
    EXPECT_GT(longWord.lineCount, 1) << "a word longer than the line breaks inside it";

    // Centred and right-aligned lines sit in the box; top alignment hangs from the box's top.
    style.wrap = false;
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        style.align = align;
        TextLayout l = LayoutText("word", style, {400, 100});
        ASSERT_FALSE(l.glyphs.empty());
        float left = l.glyphs.front().rect.x, right = l.glyphs.back().rect.xMax();
        // The middle of the word in a box 400 wide: half a word from the left edge, at 200, or
        // half a word from the right edge. The slack is there because glyph rectangles need not
        // fill the measured width.
        float expectedMid = align == TextAlign::Left ? word / 2 : align == TextAlign::Center ? 200 : 400 - word / 2;
        EXPECT_NEAR((left + right) / 2, expectedMid, 4.0f) << int(align);
        for (const PlacedGlyph& g : l.glyphs) EXPECT_LE(g.rect.yMax(), 100.0f + 1.0f);
        // Heights count upwards and the box's top is at 100, so at size 30 the first glyph has to
        // reach above 70.
        EXPECT_GT(l.glyphs.front().rect.yMax(), 100 - style.size);
    }
}

TEST_F(TextLayoutTest, ColoursGlyphsAndPlacesInlineSpritesOneLineHigh) {
    Texture atlasTexture(Image{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)});
    // The texture lives on the stack, so the shared pointer gets a deleter that does nothing. The
    // atlas is declared after the texture and is therefore destroyed before it.
    auto atlas = SpriteAtlas::FromJson(R"({"sprites":{"Coin":{"x":0,"y":0,"w":32,"h":16}}})",
                                       std::shared_ptr<Texture>(&atlasTexture, [](Texture*) {}));
    ASSERT_TRUE(atlas);
    TextStyle style;
    style.size = 40;
    style.color = {0.5f, 0.5f, 0.5f, 1};
    style.sprites = atlas.get();
    TextLayout l = LayoutText("a<sprite name=\"Coin\"><color=#FF0000>b</color><sprite name=\"Missing\">", style, {0, 0});
    // The letters and the Coin make three; a sprite name the atlas does not hold places no glyph.
    ASSERT_EQ(l.glyphs.size(), 3u);
    EXPECT_EQ(l.glyphs[0].color, style.color);
    EXPECT_FALSE(l.glyphs[0].sprite);
    EXPECT_TRUE(l.glyphs[1].sprite);
    EXPECT_EQ(l.glyphs[1].texture, &atlasTexture);
    const float line = Font::Default()->Ascent(40) - Font::Default()->Descent(40);
    // The Coin is 32 by 16 in the atlas, so at one line high it has to be two lines wide.
    EXPECT_NEAR(l.glyphs[1].rect.height, line, 0.01f);
    EXPECT_NEAR(l.glyphs[1].rect.width, 2 * line, 0.01f) << "the sprite keeps its proportions";
    EXPECT_EQ(l.glyphs[2].color, (Color{1, 0, 0, 1}));
    // One unit of overlap is allowed, since a glyph's rectangle may begin slightly left of its pen
    // position.
    EXPECT_GT(l.glyphs[2].rect.x, l.glyphs[1].rect.xMax() - 1);
    // Glyph images really are in the atlas where their coordinates point.
    const Texture* glyphs = l.glyphs[0].texture;
    const UvRect& uv = l.glyphs[0].uv;
    // Counts the pixels more than half opaque inside the glyph's rectangle. Rows run from v1 to v0
    // because v1 is the top edge and v counts down from the image's top. A rectangle pointing at
    // an empty part of the atlas would count none.
    int covered = 0;
    for (int y = int(uv.v1 * glyphs->height()); y < int(uv.v0 * glyphs->height()); ++y)
        for (int x = int(uv.u0 * glyphs->width()); x < int(uv.u1 * glyphs->width()); ++x)
            covered += glyphs->image().GetPixel(x, y).a > 0.5f;
    EXPECT_GT(covered, 20);
}

TEST(SpriteAtlasTest, ReadsRectanglesIntoTextureCoordinatesAndRefusesBadOnes) {
    auto tex = std::make_shared<Texture>(Image{200, 100, std::vector<uint8_t>(200 * 100 * 4, 0)});
    auto atlas = SpriteAtlas::FromJson(
        R"({"texture":"MainUI.png","sprites":{"btn":{"x":20,"y":10,"w":50,"h":40,"border":[4,5,6,7]}}})", tex);
    ASSERT_TRUE(atlas);
    const Sprite* s = atlas->Find("btn");
    ASSERT_TRUE(s);
    // Pixels divided by the 200 by 100 image: 20 / 200 is 0.1, (20 + 50) / 200 is 0.35, (10 + 40)
    // / 100 is 0.5 and 10 / 100 is 0.1.
    EXPECT_FLOAT_EQ(s->uv.u0, 0.1f);
    EXPECT_FLOAT_EQ(s->uv.u1, 0.35f);
    EXPECT_FLOAT_EQ(s->uv.v0, 0.5f) << "the bottom edge, counted from the image's top";
    EXPECT_FLOAT_EQ(s->uv.v1, 0.1f);
    EXPECT_EQ(s->border, (Vector4{4, 5, 6, 7}));
    EXPECT_EQ(atlas->Find("nope"), nullptr);
    // The first reaches x = 190 + 20 = 210 in an image 200 wide, the second lacks its other sides,
    // the third has no sprite list, and the last does not parse. Each must give no atlas and a
    // message.
    for (const char* bad : {R"({"sprites":{"a":{"x":190,"y":0,"w":20,"h":10}}})", R"({"sprites":{"a":{"x":0}}})",
                            R"({"nosprites":1})", "not json"}) {
        std::string error;
        EXPECT_FALSE(SpriteAtlas::FromJson(bad, tex, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
