/*
 * Lays out a row in two passes over the same children. The first adds up widths, spacing and
 * flexible shares; from these come the spare room and how it is used: growing the children,
 * spreading them out or shifting the whole row. The second pass measures again and places each
 * child. Both passes must call Measured with the same arguments, or the totals would not match the
 * children placed.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEnumNames.h"

namespace engine::ui {
namespace {

struct Measure {
    RectTransform* rt = nullptr;
    float width = 0, height = 0, flexible = 0;
};

// False means the child takes no slot and no spacing; m then holds nothing to use.
bool Measured(Transform* child, bool controlW, bool controlH, bool expandW, Measure& m) {
    GameObject* go = child->gameObject();
    if (!go->activeInHierarchy()) return false;
    RectTransform* rt = RectTransform::Of(go);
    if (!rt) return false;
    const LayoutElement* le = go->GetComponent<LayoutElement>();
    if (le && le->isActiveAndEnabled() && le->ignoreLayout()) return false;
    m.rt = rt;
    const Vector2 own = rt->size();
    Vector2 wanted = own;
    if (controlW || controlH) {
        const Graphic* g = go->GetComponent<Graphic>();
        // A controlled child without an enabled graphic wants zero, unless its LayoutElement gives
        // a size.
        wanted = g && g->isActiveAndEnabled() ? g->PreferredSize() : Vector2{};
        if (le && le->isActiveAndEnabled()) {
            if (le->preferredWidth() >= 0) wanted.x = le->preferredWidth();
            if (le->preferredHeight() >= 0) wanted.y = le->preferredHeight();
        }
    }
    m.width = controlW ? wanted.x : own.x;
    m.height = controlH ? wanted.y : own.y;
    // An explicit 0 keeps a child from growing even when force expand is on.
    m.flexible = (le && le->isActiveAndEnabled() && le->flexibleWidth() >= 0) ? le->flexibleWidth() : (expandW ? 1.0f : 0.0f);
    return true;
}

}  // namespace

void HorizontalLayoutGroup::Arrange(RectTransform& self) {
    const Vector2 size = self.size();
    const float innerW = size.x - mPadding.x - mPadding.y;
    const float innerH = size.y - mPadding.z - mPadding.w;
    const auto& children = self.transform()->children();

    int count = 0;
    float total = 0, flex = 0;
    Measure m;
    for (Transform* c : children) {
        if (!Measured(c, mChildControlWidth, mChildControlHeight, mChildForceExpandWidth, m)) continue;
        ++count;
        total += m.width;
        flex += m.flexible;
    }
    if (count == 0) return;
    total += mSpacing * static_cast<float>(count - 1);
    const float spare = innerW - total;
    // With 300 inside, two children of 100 and spacing 20, spare is 80; shares of 1 and 3 make
    // them 120 and 160, which fills the row exactly.
    const bool grow = mChildControlWidth && spare > 0 && flex > 0;

    // Relies on the enum running row by row, three to a row: 5 gives column 2 (right) and row 1
    // (middle).
    const int a = static_cast<int>(mChildAlignment);
    const float alignX = (a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const float alignY = (a / 3) * 0.5f;  // 0 top, 0.5 middle, 1 bottom
    // A row too long for the room starts at the left padding and runs over on the right, whatever
    // the alignment.
    float x = mPadding.x + (grow || spare <= 0 ? 0 : spare * alignX);
    // Without size control, force expand spreads the children out over the spare room.
    const float extraGap =
        (!mChildControlWidth && mChildForceExpandWidth && spare > 0 && count > 0) ? spare / static_cast<float>(count) : 0;
    // The gaps use up all the spare room. Three children of 50 in 210 without spacing get slots of
    // 70 and sit centred in them, at 10, 80 and 150.
    if (extraGap > 0) x = mPadding.x;

    for (Transform* c : children) {
        if (!Measured(c, mChildControlWidth, mChildControlHeight, mChildForceExpandWidth, m)) continue;
        float w = m.width + (grow ? spare * m.flexible / flex : 0);
        float h = m.height;
        if (mChildControlHeight && mChildForceExpandHeight) h = std::max(h, innerH);
        const float slot = w + extraGap;
        // A child taller than the room stays at the top padding instead of moving up past it.
        const float y = mPadding.z + std::max(0.0f, innerH - h) * alignY;
        RectTransform& rt = *m.rt;
        // Set before the size: with both anchors at one point the size delta is the size itself.
        rt.SetAnchors({0, 1}, {0, 1});
        if (mChildControlWidth || mChildControlHeight) rt.SetSizeDelta({w, h});
        const Vector2 pivot = rt.pivot();
        const float cx = x + (slot - w) * 0.5f;
        // The position is that of the pivot, with y negative going down: a 100 by 40 child at 10,
        // 5 with a centred pivot lands at (60, -25).
        const Vector2 pos{cx + pivot.x * w, -(y + (1 - pivot.y) * h)};
        if (!(rt.anchoredPosition() == pos)) rt.SetAnchoredPosition(pos);
        x += slot + mSpacing;
    }
}

void HorizontalLayoutGroup::Reflect(Reflector<HorizontalLayoutGroup>& r) {
    r.Field("mPadding", &HorizontalLayoutGroup::mPadding)
        .Field("mSpacing", &HorizontalLayoutGroup::mSpacing)
        .Field("mChildAlignment", &HorizontalLayoutGroup::mChildAlignment)
        .Field("mChildControlWidth", &HorizontalLayoutGroup::mChildControlWidth)
        .Field("mChildControlHeight", &HorizontalLayoutGroup::mChildControlHeight)
        .Field("mChildForceExpandWidth", &HorizontalLayoutGroup::mChildForceExpandWidth)
        .Field("mChildForceExpandHeight", &HorizontalLayoutGroup::mChildForceExpandHeight);
}

void LayoutElement::Reflect(Reflector<LayoutElement>& r) {
    r.Field("mIgnoreLayout", &LayoutElement::mIgnoreLayout)
        .Field("mPreferredWidth", &LayoutElement::mPreferredWidth)
        .Field("mPreferredHeight", &LayoutElement::mPreferredHeight)
        .Field("mFlexibleWidth", &LayoutElement::mFlexibleWidth);
}

}  // namespace engine::ui

SW_COMPONENT(engine::ui::HorizontalLayoutGroup)
SW_COMPONENT(engine::ui::LayoutElement)
