/*
 * Draws a sprite, or a flat coloured quad when there is none, as a simple, nine-slice or partly
 * filled element. The sprite comes either from a pointer or from an address string, which is split
 * into atlas and name and then looked up. mSprite is the reflected text and _sprite the resolved
 * pointer, which Awake restores from the text. Populate fades the colour, fits the rectangle to
 * the sprite's proportions if asked, then picks the draw call by type.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/assets/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {
SW_ENUM(FillMethod, {{FillMethod::Horizontal, "Horizontal"},
                     {FillMethod::Vertical, "Vertical"},
                     {FillMethod::Radial360, "Radial360"}})
SW_ENUM(FillOrigin, {{FillOrigin::Bottom, "Bottom"},
                     {FillOrigin::Right, "Right"},
                     {FillOrigin::Top, "Top"},
                     {FillOrigin::Left, "Left"}})
}  // namespace engine

namespace engine::ui {

SW_ENUM(ImageType, {{ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}})

namespace {
const std::string kNoName;

// "Assets/…/X.spriteatlas[Name]" → the atlas address and the sprite name.
bool SplitAddress(std::string_view address, std::string_view& atlas, std::string_view& name) {
    // The last bracket opens the name: for "a[b]" open is 1 and the name is 4 - 1 - 2 = 1
    // character long. An empty part on either side is refused.
    const size_t open = address.rfind('[');
    if (open == std::string_view::npos || address.empty() || address.back() != ']') return false;
    atlas = address.substr(0, open);
    name = address.substr(open + 1, address.size() - open - 2);
    return !atlas.empty() && !name.empty();
}
}  // namespace

void Image::Awake() {
    // A sprite set by pointer before this is kept; its mSprite is a bare name that would not parse
    // as an address.
    if (!mSprite.empty() && !_sprite) SetSprite(std::string_view(mSprite));
}

const std::string& Image::spriteName() const { return _sprite ? _sprite->name : kNoName; }

// Takes no hold on an atlas, so the caller must keep the sprite alive.
void Image::SetSprite(const Sprite* sprite) {
    _sprite = sprite;
    // Only the name is known here; it is what the console and the content checks read.
    mSprite = sprite ? sprite->name : std::string();
}

// An empty address clears the sprite and counts as success. On failure the sprite is null, but
// mSprite keeps the address asked for.
bool Image::SetSprite(std::string_view address) {
    std::string_view atlasAddress, name;
    _sprite = nullptr;
    mSprite.assign(address);
    if (address.empty()) return true;
    if (!SplitAddress(address, atlasAddress, name)) return false;
    // Hold the atlas: a sprite lives only as long as its atlas does.
    auto atlas = SpriteAtlas::Load(atlasAddress);
    if (!atlas) return false;
    // May release the previous atlas; _sprite was cleared above, so it does not point into it.
    _atlas = std::move(atlas);
    _sprite = _atlas->Find(name);
    return _sprite != nullptr;
}

void Image::SetFillAmount(float v) { mFillAmount = std::clamp(v, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !_sprite) return;
    // Brings the anchors together so that the size delta becomes the full size instead of an
    // addition to the parent's stretch.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(_sprite->size);
}

Vector2 Image::PreferredSize() const { return _sprite ? _sprite->size : Vector2{}; }

void Image::Populate(DrawContext& ctx) {
    Color c = drawColor();
    c.a *= ctx.alpha;
    if (c.a <= 0) return;
    UiRect r = ctx.rect;
    // Sliced images skip this because their middle is meant to stretch. The size checks guard the
    // divisions below.
    if (mPreserveAspect && _sprite && mType != ImageType::Sliced && _sprite->size.x > 0 && _sprite->size.y > 0 &&
        r.width > 0 && r.height > 0) {
        const float want = _sprite->size.x / _sprite->size.y;
        const float have = r.width / r.height;
        // Too wide a rectangle is narrowed and centred: a 200 by 100 sprite in 300 by 100 gets
        // width 200 and moves right by 50.
        if (have > want) {
            const float w = r.height * want;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / want;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    if (!_sprite) {
        // Radial360 has no flat version here, so the whole quad is drawn whatever the amount.
        if (mType == ImageType::Filled) {
            // A flat bar still fills (progress bars without art).
            if (mFillMethod == FillMethod::Horizontal) {
                const float w = r.width * mFillAmount;
                // Keeps the right edge in place: 200 wide at 0.25 leaves 50, moved right by 150.
                if (mFillOrigin == FillOrigin::Right) r.x += r.width - w;
                r.width = w;
            } else if (mFillMethod == FillMethod::Vertical) {
                const float h = r.height * mFillAmount;
                if (mFillOrigin == FillOrigin::Top) r.y += r.height - h;
                r.height = h;
            }
            if (r.width <= 0 || r.height <= 0) return;
        }
        ctx.list.AddQuad(r, UvRect::Full(), c, nullptr, ctx.order, ctx.scissor);
        return;
    }
    switch (mType) {
        case ImageType::Simple: ctx.list.AddSprite(r, *_sprite, c, ctx.order, ctx.scissor); break;
        case ImageType::Sliced:
            // Without borders there is nothing to slice, and the sprite is stretched whole.
            if (_sprite->hasBorder())
                ctx.list.AddNineSlice(r, *_sprite, c, ctx.order, ctx.scissor, ctx.pixelScale.x);
            else
                ctx.list.AddSprite(r, *_sprite, c, ctx.order, ctx.scissor);
            break;
        case ImageType::Filled:
            if (mFillAmount <= 0) return;
            ctx.list.AddFilled(r, *_sprite, c, mFillMethod, mFillAmount, mFillOrigin, mFillClockwise, ctx.order,
                               ctx.scissor);
            break;
    }
}

void Image::Reflect(Reflector<Image>& r) {
    // Colour and raycast target come in through the base. The resolved sprite and its atlas are
    // not listed, only the text they are found by.
    r.Base<Graphic>()
        .Field("mSprite", &Image::mSprite)
        .Field("mType", &Image::mType)
        .Field("mPreserveAspect", &Image::mPreserveAspect)
        .Field("mFillMethod", &Image::mFillMethod)
        .Field("mFillOrigin", &Image::mFillOrigin)
        .Field("mFillAmount", &Image::mFillAmount)
        .Field("mFillClockwise", &Image::mFillClockwise);
}

}  // namespace engine::ui

SW_COMPONENT(engine::ui::Image)
