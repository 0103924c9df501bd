#pragma once
// Places its active children in a row, left to right: padding inside the edges, spacing
// between, the row aligned by `childAlignment` when it is shorter than the room. With
// control size on, a child's width (height) is its preferred size (a LayoutElement's, else
// what its graphic wants), widened to share the spare room when force expand is on; with it
// off the child keeps its own size. Children are anchored to the group's top-left corner.
#include "engine/math/Vector.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T>
class Reflector;
}

namespace engine::ui {

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    /// left, right, top, bottom
    Vector4 padding() const { return mPadding; }
    void SetPadding(Vector4 p) { mPadding = p; }
    float spacing() const { return mSpacing; }
    void SetSpacing(float s) { mSpacing = s; }
    TextAnchor childAlignment() const { return mChildAlignment; }
    void SetChildAlignment(TextAnchor a) { mChildAlignment = a; }
    void SetChildControl(bool width, bool height) {
        mChildControlWidth = width;
        mChildControlHeight = height;
    }
    void SetChildForceExpand(bool width, bool height) {
        mChildForceExpandWidth = width;
        mChildForceExpandHeight = height;
    }

    void Arrange(RectTransform& self) override;
    static void Reflect(Reflector<HorizontalLayoutGroup>& r);

private:
    Vector4 mPadding{0, 0, 0, 0};
    float mSpacing = 0;
    TextAnchor mChildAlignment = TextAnchor::UpperLeft;
    bool mChildControlWidth = false;
    bool mChildControlHeight = false;
    bool mChildForceExpandWidth = true;
    bool mChildForceExpandHeight = true;
};

/// Per-child layout settings; -1 leaves a size to the element itself.
class LayoutElement final : public Behaviour {
public:
    bool ignoreLayout() const { return mIgnoreLayout; }
    void SetIgnoreLayout(bool v) { mIgnoreLayout = v; }
    float preferredWidth() const { return mPreferredWidth; }
    float preferredHeight() const { return mPreferredHeight; }
    void SetPreferredSize(float w, float h) {
        mPreferredWidth = w;
        mPreferredHeight = h;
    }
    float flexibleWidth() const { return mFlexibleWidth; }
    void SetFlexibleWidth(float f) { mFlexibleWidth = f; }

    static void Reflect(Reflector<LayoutElement>& r);

private:
    bool mIgnoreLayout = false;
    float mPreferredWidth = -1;
    float mPreferredHeight = -1;
    float mFlexibleWidth = -1;
};

}  // namespace engine::ui
