#pragma once
// A text element: TrueType text (rich text with <color> and <sprite> tags) laid out in the
// rectangle. The layout is redone only when the text, its look or the rectangle's size in
// pixels changes, so a steady screen of texts costs nothing to keep.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Text.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode : uint8_t { Wrap, Overflow };
enum class VerticalWrapMode : uint8_t { Truncate, Overflow };

class Text final : public Graphic {
public:
    const std::string& text() const { return mText; }
    void SetText(std::string_view text);
    int fontSize() const { return mFontSize; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return mAlignment; }
    void SetAlignment(TextAnchor a);
    bool supportRichText() const { return mRichText; }
    void SetSupportRichText(bool v);
    /// Best fit: the text is drawn at the largest size from `mMinSize` to `mFontSize` at which
    /// it fits its rectangle (wrapped when wrapping); below the minimum it keeps the minimum.
    bool resizeTextForBestFit() const { return mBestFit; }
    void SetResizeTextForBestFit(bool v);
    int resizeTextMinSize() const { return mMinSize; }
    void SetResizeTextMinSize(int size);
    /// The font size the text is drawn at in a `box` of canvas units: `mFontSize`, or with best
    /// fit the largest size that fits.
    int FittedFontSize(Vector2 box) const;
    /// Whether the text at its drawn size fits its rectangle (canvas units of the last layout).
    bool FitsRect() const;
    HorizontalWrapMode horizontalOverflow() const { return mHorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return mVerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m) { mVerticalOverflow = m; }
    float lineSpacing() const { return mLineSpacing; }
    void SetLineSpacing(float v);
    /// Where <sprite> tags find their sprites (an atlas address; "" for none).
    const std::string& spriteAtlas() const { return mSpriteAtlas; }
    void SetSpriteAtlas(std::string_view address);

    /// The size the text needs at its font size, canvas units (wrapped at the rect's width
    /// when wrapping).
    Vector2 PreferredSize() const override;
    float preferredWidth() const { return PreferredSize().x; }
    float preferredHeight() const { return PreferredSize().y; }
    /// Sizes the rectangle to the text (the "natural size").
    void SetNativeSize();

    void Populate(DrawContext& ctx) override;
    void Awake() override;
    static void Reflect(Reflector<Text>& r);

private:
    TextStyle Style(float pixelSize) const;
    void Invalidate() { _layoutValid = false; _preferredValid = false; }
    bool Fits(int size, Vector2 box) const;

    std::string mText;
    int mFontSize = 32;
    TextAnchor mAlignment = TextAnchor::UpperLeft;
    bool mRichText = true;
    bool mBestFit = false;
    int mMinSize = 10;
    HorizontalWrapMode mHorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode mVerticalOverflow = VerticalWrapMode::Truncate;
    float mLineSpacing = 1.0f;
    std::string mSpriteAtlas;

    std::shared_ptr<SpriteAtlas> _atlas;
    TextLayout _layout;
    TextLayout _scaled;
    bool _layoutValid = false;
    float _layoutPixels = 0;
    Vector2 _layoutBox{};
    int _fittedSize = 0;
    Color _layoutColor{};
    mutable Vector2 _preferred{};
    mutable float _preferredWidthFor = -1;
    mutable bool _preferredValid = false;
};

}  // namespace engine::ui
