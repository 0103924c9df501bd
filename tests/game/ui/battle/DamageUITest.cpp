// Floating damage numbers on the shipped damage layer: glyph text per kind of number, the
// rise, growth and fade of ordinary and critical hits, numbers reused from the pool, and numbers
// kept inside the play area below the HUD's top band.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/ui/UIManager.h"
#include "game/ui/battle/DamageItem.h"
#include "game/ui/battle/DamageUI.h"
#include "game/ui/battle/FontManager.h"
#include "tests/game/core/flow/FlowFixture.h"

namespace {

using game::DamageItem;
using game::FontManager;
using game::FontType;
using game::UIType;
using DamageUITest = flow_test::FlowTest;

// Compares whole strings, so tag order, the absence of separators and the sheet name exactly as
// spelled, "Blodd" included, all count. A space stays a plain space between tags, and Normal text
// comes back unchanged.
TEST(FontManagerTest, EachCharacterBecomesAGlyphOfItsSheet) {
    struct Case {
        FontType type;
        const char* text;
        const char* glyphs;
    };
    const Case cases[] = {
        {FontType::CriticalFont, "-12",
         R"(<sprite="CriticalFont" name="CriticalFont_-"><sprite="CriticalFont" name="CriticalFont_1">)"
         R"(<sprite="CriticalFont" name="CriticalFont_2">)"},
        {FontType::Blood, "-1.5K",
         R"(<sprite="Blodd" name="Blodd_-"><sprite="Blodd" name="Blodd_1"><sprite="Blodd" name="Blodd_.">)"
         R"(<sprite="Blodd" name="Blodd_5"><sprite="Blodd" name="Blodd_K">)"},
        {FontType::Blood, "1 2", R"(<sprite="Blodd" name="Blodd_1"> <sprite="Blodd" name="Blodd_2">)"},
        {FontType::Normal, "+ 5", "+ 5"},  // no sheet: plain text
    };
    for (const Case& c : cases) EXPECT_EQ(FontManager::FetchTextWithFontType(c.type, c.text), c.glyphs) << c.text;
}

TEST(DamageItemTest, CriticalNumbersGrowFasterAndLargerAndAllRiseThenFade) {
    EXPECT_FLOAT_EQ(DamageItem::ScaleAt(FontType::CriticalFont, 0.4f), 2.0f);
    EXPECT_FLOAT_EQ(DamageItem::ScaleAt(FontType::CriticalFont, 0.2f), 1.5f);
    EXPECT_FLOAT_EQ(DamageItem::ScaleAt(FontType::Blood, 0.4f), 1.25f);
    EXPECT_FLOAT_EQ(DamageItem::ScaleAt(FontType::Blood, 0.8f), 1.5f);
    // Normal has its own pace: on Blood's line it would be only about 1.31 at 0.5 s.
    EXPECT_FLOAT_EQ(DamageItem::ScaleAt(FontType::Normal, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(DamageItem::RiseAt(0.5f), 140.0f);
    // The rise has stopped by 0.5 s, so later samples stay at 140.
    EXPECT_FLOAT_EQ(DamageItem::RiseAt(0.7f), 140.0f);
    EXPECT_FLOAT_EQ(DamageItem::AlphaAt(0.0f), 0.0f);  // fades in over 0.2 s
    EXPECT_FLOAT_EQ(DamageItem::AlphaAt(0.3f), 1.0f);
    // Halfway through the fade from 0.5 s to 0.8 s: (0.8 - 0.65) / 0.3 = 0.5, with a tolerance for
    // float rounding.
    EXPECT_NEAR(DamageItem::AlphaAt(0.65f), 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(DamageItem::AlphaAt(0.8f), 0.0f);
}

class DamageLayerTest : public DamageUITest {
protected:
    // Sets up a camera, then opens the layer. Returns null when the screen is missing or of
    // another type, so callers assert on it first.
    game::DamageUI* Layer() {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 20, -20});
        // A 45 degree pitch from 20 up and 20 back aims the view axis at the world origin, so the
        // default hit point lies near the centre of the view.
        cam->transform().SetEulerAngles({45, 0, 0});
        cam->AddComponent<engine::Camera>();
        game::UIManager::Instance()->ShowUI(UIType::DamageUI);
        StepFrames(3);
        game::UICache* cache = game::UIManager::Instance()->GetUI(UIType::DamageUI);
        return cache && cache->UI() ? dynamic_cast<game::DamageUI*>(cache->UI()) : nullptr;
    }
    // Goes through the game event, not the layer, so the layer's subscription is tested too. The
    // number is in use as soon as this returns; callers read it without stepping a frame.
    static void Hit(float damage, FontType type, engine::Vector3 at = {0, 1, 0}) {
        game::CharacterAttackInfo info;
        info.damage = damage;
        info.localPos = at;
        info.fontType = type;
        game::GameEvent::OnCharacterGetAttack.Raise(info);
    }
};

TEST_F(DamageLayerTest, ACriticalHitShowsItsGlyphsAndEndsBackInThePool) {
    game::DamageUI* layer = Layer();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->mDefaultItem, nullptr);
    // Damage is passed as a positive amount; the minus sign is added on display, so 12 reads
    // "-12".
    Hit(12, FontType::CriticalFont);
    ASSERT_EQ(layer->_onUseItems.size(), 1u);
    DamageItem* item = layer->_onUseItems[0];
    ASSERT_NE(item->mDamageText, nullptr);
    EXPECT_TRUE(item->mDamageText->gameObject()->activeSelf());
    EXPECT_FALSE(item->mAmountText->gameObject()->activeSelf());
    EXPECT_EQ(item->mDamageText->text(), FontManager::FetchTextWithFontType(FontType::CriticalFont, "-12"));
    // 0.45 s is past the 0.4 s growth but before the number ends, so the full scale can still be
    // read.
    StepSeconds(0.45);
    EXPECT_NEAR(item->gameObject()->transform().localScale().x, 2.0f, 1e-4);
    StepSeconds(0.5);
    EXPECT_TRUE(layer->_onUseItems.empty());
    ASSERT_EQ(layer->_freeItems.size(), 1u);
    // The pointer is still usable here because a finished number is switched off and kept, not
    // destroyed.
    EXPECT_FALSE(item->gameObject()->activeSelf());
}

TEST_F(DamageLayerTest, NumbersAreReusedOnceTheirAnimationEnds) {
    game::DamageUI* layer = Layer();
    ASSERT_NE(layer, nullptr);
    // No time passes between these hits, so none can finish and six separate items are needed.
    for (int i = 0; i < 5; ++i) Hit(10.0f + i, FontType::Blood);
    Hit(3, FontType::Normal);
    ASSERT_EQ(layer->_onUseItems.size(), 6u);
    EXPECT_EQ(layer->_onUseItems[5]->mAmountText->text(), "+ 3.0");
    StepSeconds(1.0);
    ASSERT_EQ(layer->_freeItems.size(), 6u);
    // Counted once the pool holds six items; the total includes the template, so only a change in
    // it matters.
    const size_t made = layer->mDefaultItem->gameObject()->transform().parent()->children().size();
    // One of the six pooled items last showed a Normal number, so the pool is shared between kinds
    // and the text must be rewritten on reuse.
    for (int i = 0; i < 6; ++i) Hit(1500, FontType::Blood);
    EXPECT_EQ(layer->_onUseItems.size(), 6u);
    EXPECT_TRUE(layer->_freeItems.empty());
    EXPECT_EQ(layer->mDefaultItem->gameObject()->transform().parent()->children().size(), made);  // no new copies
    EXPECT_EQ(layer->_onUseItems[0]->mDamageText->text(), FontManager::FetchTextWithFontType(FontType::Blood, "-1.5K"));
}

TEST_F(DamageLayerTest, NumbersStayOnScreenAndBelowTheTopBand) {
    game::DamageUI* layer = Layer();
    ASSERT_NE(layer, nullptr);
    auto* screen = engine::ui::RectTransform::Of(layer->gameObject());
    ASSERT_NE(screen, nullptr);
    // Positions are measured from the canvas centre, so the limits are plus and minus half its
    // size.
    const engine::Vector2 half = screen->size() * 0.5f;
    constexpr float kBand = 480;  // the HUD's top band, canvas units
    struct Case {
        const char* where;
        engine::Vector3 at;  // the camera stands at (0, 20, -20) looking north and down
    };
    const Case cases[] = {{"left edge", {-30, 1, 0}}, {"right edge", {30, 1, 0}}, {"under the band", {0, 1, 40}},
                          {"bottom edge", {0, 1, -8}}, {"far corner", {40, 1, 60}}};
    for (const Case& c : cases) {
        Hit(1500, FontType::CriticalFont, c.at);
        DamageItem* item = layer->_onUseItems.back();
        // The rise ends at 0.5 s and critical growth at 0.4 s, while the fade lasts until 0.8 s,
        // so the item is at its largest and highest and still in use.
        StepSeconds(0.55);  // risen and grown to full size
        const engine::Vector2 pos = engine::ui::RectTransform::Of(item->gameObject())->anchoredPosition();
        // The preferred size leaves out the item's scale, which is 2 by now, so it is multiplied
        // in to get the extent on the canvas.
        const engine::Vector2 size = item->mDamageText->PreferredSize() * item->gameObject()->transform().localScale().x;
        EXPECT_GE(pos.x - size.x / 2, -half.x) << c.where;
        EXPECT_LE(pos.x + size.x / 2, half.x) << c.where;
        // The top limit is lowered by the band: with a half height of 960, for example, the upper
        // edge must stay at or below 480.
        EXPECT_LE(pos.y + size.y / 2, half.y - kBand) << c.where;
        EXPECT_GE(pos.y - size.y / 2, -half.y) << c.where;
        // Brings the total to 1.05 s, past the end of the animation, so the next case starts with
        // no number showing.
        StepSeconds(0.5);
    }
}

}  // namespace
