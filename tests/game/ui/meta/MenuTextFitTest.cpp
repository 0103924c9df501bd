// The shipped card texts as a phone shows them: every skill's name and description fits its
// box on the skill card, clear of the card's border, at a readable size and contrast (WCAG AA,
// 4.5:1, against the plate behind it over any card colour); on the upgrade rows the title and
// the level keep boxes of their own and fit them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/config/SkillManager.h"
#include "game/ui/battle/ChooseUI.h"
#include "game/ui/battle/ChooseUIItem.h"
#include "game/ui/meta/MainUpgrade.h"
#include "game/ui/meta/MainUpgradeItem.h"
#include "tests/game/ui/meta/MetaScreenTest.h"

namespace {

using engine::Color;
using engine::UiRect;

double Channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(const Color& c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }
double Contrast(const Color& a, const Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Color Over(const Color& top, const Color& under) {
    return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
            top.b * top.a + under.b * (1 - top.a), 1};
}
bool Inside(const UiRect& in, const UiRect& out, float margin) {
    return in.x >= out.x + margin && in.y >= out.y + margin && in.xMax() <= out.xMax() - margin &&
           in.yMax() <= out.yMax() - margin;
}
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// A child's rectangle in its parent's space (origin at the parent's lower left), from its
// anchors, which the rows' texts keep at one point.
UiRect InParent(const engine::ui::RectTransform& rt, engine::Vector2 parent) {
    const engine::Vector2 size = rt.size(), pos = rt.anchoredPosition();
    const float x = rt.anchorMin().x * parent.x + pos.x - rt.pivot().x * size.x;
    const float y = rt.anchorMin().y * parent.y + pos.y - rt.pivot().y * size.y;
    return {x, y, size.x, size.y};
}

class MenuTextFitTest : public meta_test::MetaScreenTest {};

TEST_F(MenuTextFitTest, EverySkillCardsNameAndDescriptionFitReadablyInsideTheCard) {
    auto* choose = Show<game::ChooseUI>(game::UIType::ChooseUI);
    ASSERT_NE(choose, nullptr);
    game::ChooseUIItem* card = choose->ui_First;
    ASSERT_TRUE(card && card->ui_Name && card->ui_Detail);
    const auto* cardRect = engine::ui::RectTransform::Of(card->gameObject());
    // The screen's pixels per reference unit on a 540-wide phone.
    constexpr float kPixelsPerUnit = 0.5f;
    for (engine::ui::Text* text : {card->ui_Name, card->ui_Detail}) {
        SCOPED_TRACE(text->gameObject()->name());
        // Behind the text: a plate of its own colour, over whatever colour the card has.
        const auto* plate = text->transform()->parent()->gameObject()->GetComponent<engine::ui::Image>();
        ASSERT_NE(plate, nullptr) << "the text sits on a plate";
        EXPECT_EQ(plate->sprite(), nullptr) << "a plain plate, whose colour is the one measured";
        for (const Color& card : {Color::white(), Color::black()})
            EXPECT_GE(Contrast(text->color(), Over(plate->color(), card)), 4.5);
        EXPECT_GE(text->resizeTextMinSize() * kPixelsPerUnit, 13.0f) << "never smaller than 13 px on the phone";
    }
    for (const game::SkillBean& skill : game::SkillManager::Instance()->GetAllData()) {
        SCOPED_TRACE(skill.Name);
        card->ui_Name->SetText(skill.Name);
        card->ui_Detail->SetText(skill.Describe);
        engine::ui::UiSystem::Get().Refresh();
        for (engine::ui::Text* text : {card->ui_Name, card->ui_Detail}) {
            EXPECT_TRUE(text->FitsRect()) << text->text();
            const auto* rt = engine::ui::RectTransform::Of(text->gameObject());
            // Clear of the border: 8 units (4 px) of the card's own edge kept free.
            EXPECT_TRUE(Inside(rt->screenRect(), cardRect->screenRect(), 8 * kPixelsPerUnit)) << text->text();
        }
    }
}

TEST_F(MenuTextFitTest, UpgradeRowsKeepTitleValueAndLevelApartAndInsideTheirBoxes) {
    auto* panel = LoadPanel<game::MainUpgrade>(game::MainPanel::Upgrade);
    ASSERT_NE(panel, nullptr);
    profile->_data.UnlockUpgradeCount = 4;
    panel->UpdateUI();
    engine::ui::UiSystem::Get().Refresh();
    for (game::MainUpgradeItem* item : panel->mItems) {
        ASSERT_TRUE(item && item->ui_Title && item->ui_Level && item->ui_Vaule);
        SCOPED_TRACE(item->ui_Title->text());
        const engine::ui::Text* texts[] = {item->ui_Title, item->ui_Level, item->ui_Vaule};
        for (const engine::ui::Text* t : texts) EXPECT_TRUE(t->FitsRect()) << t->text();
        const engine::Vector2 card = engine::ui::RectTransform::Of(item->gameObject())->size();
        for (size_t i = 0; i < 3; ++i) {
            const UiRect a = InParent(*engine::ui::RectTransform::Of(texts[i]->gameObject()), card);
            EXPECT_TRUE(Inside(a, {0, 0, card.x, card.y}, 20)) << texts[i]->text() << " keeps off the card's border";
            for (size_t j = i + 1; j < 3; ++j)
                EXPECT_FALSE(Overlap(a, InParent(*engine::ui::RectTransform::Of(texts[j]->gameObject()), card)))
                    << texts[i]->text() << " and " << texts[j]->text();
        }
    }
}

}  // namespace
