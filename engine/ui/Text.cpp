/*
 * Measures and lays out a string, then adds its glyphs to the draw list. Setters only mark cached
 * results stale; the work happens later, in Populate for the drawn layout and in PreferredSize for
 * the measured size. Both take their settings from Style, so measuring and drawing agree on
 * wrapping, spacing and sprites. Populate lays out in unscaled pixels and stretches the result
 * when transforms scale the element.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEnumNames.h"

namespace engine::ui {

SW_ENUM(HorizontalWrapMode, {{HorizontalWrapMode::Wrap, "Wrap"}, {HorizontalWrapMode::Overflow, "Overflow"}})
SW_ENUM(VerticalWrapMode, {{VerticalWrapMode::Truncate, "Truncate"}, {VerticalWrapMode::Overflow, "Overflow"}})

void Text::Awake() {
    // Reflected fields are bound directly to the members, not through SetSpriteAtlas, so an
    // address set that way is loaded here.
    if (!mSpriteAtlas.empty()) _atlas = SpriteAtlas::Load(mSpriteAtlas);
}

void Text::SetText(std::string_view text) {
    if (mText == text) return;
    mText.assign(text);
    Invalidate();
}

void Text::SetFontSize(int size) {
    if (mFontSize == size) return;
    mFontSize = size;
    Invalidate();
}

void Text::SetAlignment(TextAnchor a) {
    if (mAlignment == a) return;
    mAlignment = a;
    // The cached preferred size is kept, because alignment moves the lines without changing the
    // room they need.
    _layoutValid = false;
}

void Text::SetSupportRichText(bool v) {
    if (mRichText == v) return;
    mRichText = v;
    Invalidate();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    if (mHorizontalOverflow == m) return;
    mHorizontalOverflow = m;
    Invalidate();
}

void Text::SetResizeTextForBestFit(bool v) {
    if (mBestFit == v) return;
    mBestFit = v;
    Invalidate();
}

void Text::SetResizeTextMinSize(int size) {
    if (mMinSize == size) return;
    mMinSize = size;
    Invalidate();
}

bool Text::Fits(int size, Vector2 box) const {
    const bool wrap = mHorizontalOverflow == HorizontalWrapMode::Wrap;
    const Vector2 need = MeasureText(mText, Style(static_cast<float>(size)), wrap ? box.x : 0);
    // Half a unit of slack: a measure that lands on the edge fits.
    return need.x <= box.x + 0.5f && need.y <= box.y + 0.5f;
}

int Text::FittedFontSize(Vector2 box) const {
    if (!mBestFit || mText.empty()) return mFontSize;
    // Keeps the lower bound at 1 or more and no higher than mFontSize, even if the minimum is set
    // above it.
    const int lo = std::max(1, std::min(mMinSize, mFontSize));
    if (Fits(mFontSize, box)) return mFontSize;
    // The largest size that fits: sizes that fit form a run from the smallest up.
    int good = lo, bad = mFontSize;
    if (!Fits(lo, box)) return lo;
    // Here `good` fits and `bad` does not, and the loop keeps it so. If 17 is the largest fit
    // between 10 and 32, mid goes 21, 15, 18, 16, 17 and the search ends with good 17 and bad 18.
    while (bad - good > 1) {
        const int mid = (good + bad) / 2;
        (Fits(mid, box) ? good : bad) = mid;
    }
    return good;
}

bool Text::FitsRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt || mText.empty()) return true;
    const Vector2 box = rt->size();
    // With best fit on, this is false only when even the smallest allowed size is too big for the
    // rectangle.
    return Fits(FittedFontSize(box), box);
}

void Text::SetLineSpacing(float v) {
    if (mLineSpacing == v) return;
    mLineSpacing = v;
    Invalidate();
}

void Text::SetSpriteAtlas(std::string_view address) {
    mSpriteAtlas.assign(address);
    _atlas = address.empty() ? nullptr : SpriteAtlas::Load(address);
    Invalidate();
}

TextStyle Text::Style(float pixelSize) const {
    TextStyle s;
    s.size = pixelSize;
    // Alpha is left at 1 because Populate applies it through the tint, so fading a text needs no
    // new layout.
    s.color = {mColor.r, mColor.g, mColor.b, 1.0f};
    // Relies on TextAnchor listing three columns per row: LowerCenter is 7, and 7 % 3 = 1 gives
    // Center while 7 / 3 = 2 gives Bottom. Reordering the enum would break this.
    const int a = static_cast<int>(mAlignment);
    s.align = a % 3 == 0 ? TextAlign::Left : a % 3 == 1 ? TextAlign::Center : TextAlign::Right;
    s.verticalAlign = a / 3 == 0 ? TextVerticalAlign::Top : a / 3 == 1 ? TextVerticalAlign::Middle : TextVerticalAlign::Bottom;
    s.lineSpacing = mLineSpacing;
    s.wrap = mHorizontalOverflow == HorizontalWrapMode::Wrap;
    s.richText = mRichText;
    s.sprites = _atlas.get();
    return s;
}

Vector2 Text::PreferredSize() const {
    const bool wrap = mHorizontalOverflow == HorizontalWrapMode::Wrap;
    float width = 0;
    if (wrap)
        if (RectTransform* rt = rectTransform()) width = rt->size().x;
    // The cache is keyed by width alone; other inputs must clear _preferredValid when they change.
    // The measure uses mFontSize even when best fit draws smaller.
    if (!_preferredValid || width != _preferredWidthFor) {
        _preferred = MeasureText(mText, Style(static_cast<float>(mFontSize)), width);
        _preferredWidthFor = width;
        _preferredValid = true;
    }
    return _preferred;
}

void Text::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    HorizontalWrapMode keep = mHorizontalOverflow;
    mHorizontalOverflow = HorizontalWrapMode::Overflow;  // the natural size is one unbroken line per line
    // The cache does not record the wrap mode, so it is dropped before measuring unwrapped and
    // again after the mode is restored. Otherwise a size from one mode could be returned for the
    // other.
    _preferredValid = false;
    Vector2 size = PreferredSize();
    mHorizontalOverflow = keep;
    _preferredValid = false;
    // With both anchors at the same point the size delta is the size itself, not an offset from
    // the parent's size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(size);
}

void Text::Populate(DrawContext& ctx) {
    if (mText.empty()) return;
    Color tint = _tint;
    tint.a *= mColor.a * ctx.alpha;
    if (tint.a <= 0) return;

    // Glyphs are baked at the canvas's pixel size so they stay crisp; scales from transforms
    // (a button pressed to 0.9) stretch the laid-out quads instead of baking new sizes.
    const Vector2 k{ctx.scaleFactor > 0 ? ctx.pixelScale.x / ctx.scaleFactor : 1,
                    ctx.scaleFactor > 0 ? ctx.pixelScale.y / ctx.scaleFactor : 1};
    // The box is the rectangle with the transform scale divided out. With a canvas factor of 2 and
    // a pixel scale of 1.8, k is 0.9 and a rectangle 180 pixels wide gives a box of 200, so
    // animating the scale keeps the layout size.
    const Vector2 box{k.x != 0 ? ctx.rect.width / k.x : 0, k.y != 0 ? ctx.rect.height / k.y : 0};
    // Best fit is measured in canvas units (the box over the canvas scale) and only when the
    // layout is stale, so a steady text costs nothing.
    if (mBestFit && (!_layoutValid || !(box == _layoutBox))) {
        const float s = ctx.scaleFactor > 0 ? ctx.scaleFactor : 1.0f;
        // FittedFontSize expects canvas units, hence the division. This must run before the layout
        // below, which sets _layoutValid and _layoutBox.
        _fittedSize = FittedFontSize({box.x / s, box.y / s});
    }
    const int size = mBestFit ? _fittedSize : mFontSize;
    const float pixels = std::max(1.0f, std::round(static_cast<float>(size) * ctx.scaleFactor));
    const Color rgb{mColor.r, mColor.g, mColor.b, 1.0f};
    // The colour is compared here because it is baked into the layout, unlike alpha and _tint.
    if (!_layoutValid || pixels != _layoutPixels || !(box == _layoutBox) || !(rgb == _layoutColor)) {
        LayoutText(mText, Style(pixels), box, _layout);
        _layoutPixels = pixels;
        _layoutBox = box;
        _layoutColor = rgb;
        _layoutValid = true;
    }
    const Vector2 origin{ctx.rect.x, ctx.rect.y};
    if (std::abs(k.x - 1) < 1e-4f && std::abs(k.y - 1) < 1e-4f) {
        ctx.list.AddText(_layout, origin, tint, ctx.order, ctx.scissor);
        return;
    }
    // The stretched copy goes into _scaled so that _layout stays unscaled for later frames;
    // scaling it in place would compound. Glyph positions are relative to the origin, so they
    // scale along with their sizes.
    _scaled.size = {_layout.size.x * k.x, _layout.size.y * k.y};
    _scaled.lineCount = _layout.lineCount;
    _scaled.glyphs.resize(_layout.glyphs.size());
    for (size_t i = 0; i < _layout.glyphs.size(); ++i) {
        PlacedGlyph g = _layout.glyphs[i];
        g.rect = {g.rect.x * k.x, g.rect.y * k.y, g.rect.width * k.x, g.rect.height * k.y};
        _scaled.glyphs[i] = g;
    }
    ctx.list.AddText(_scaled, origin, tint, ctx.order, ctx.scissor);
}

// Only settings are registered; the layout and measurement caches are rebuilt from them.
void Text::Reflect(Reflector<Text>& r) {
    r.Base<Graphic>()
        .Field("mText", &Text::mText)
        .Field("mFontSize", &Text::mFontSize)
        .Field("mAlignment", &Text::mAlignment)
        .Field("mRichText", &Text::mRichText)
        .Field("mBestFit", &Text::mBestFit)
        .Field("mMinSize", &Text::mMinSize)
        .Field("mHorizontalOverflow", &Text::mHorizontalOverflow)
        .Field("mVerticalOverflow", &Text::mVerticalOverflow)
        .Field("mLineSpacing", &Text::mLineSpacing)
        .Field("mSpriteAtlas", &Text::mSpriteAtlas);
}

}  // namespace engine::ui

SW_COMPONENT(engine::ui::Text)
