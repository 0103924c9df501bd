#pragma once
// An atlas sprite (or a flat colour when it has none) stretched over the rectangle, sliced
// by the sprite's border, or partly filled as a bar or a pie.
//
// The sprite is named by its address, "Assets/…/MainUI.spriteatlas[Coin]"; the atlas loads
// on first use and stays while any image holds it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/UiDraw.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType : uint8_t { Simple, Sliced, Filled };

class Image final : public Graphic {
public:
    const Sprite* sprite() const { return _sprite; }
    /// The sprite's name within its atlas, or "" without one.
    const std::string& spriteName() const;
    const std::string& spriteAddress() const { return mSprite; }
    /// Uses a sprite already looked up (nullptr: none). Keep its atlas alive elsewhere.
    void SetSprite(const Sprite* sprite);
    /// Looks a sprite up by address; false (and no sprite) when it cannot be found.
    bool SetSprite(std::string_view address);

    ImageType type() const { return mType; }
    void SetType(ImageType t) { mType = t; }
    float fillAmount() const { return mFillAmount; }
    void SetFillAmount(float v);
    FillMethod fillMethod() const { return mFillMethod; }
    void SetFillMethod(FillMethod m) { mFillMethod = m; }
    FillOrigin fillOrigin() const { return mFillOrigin; }
    void SetFillOrigin(FillOrigin o) { mFillOrigin = o; }
    bool fillClockwise() const { return mFillClockwise; }
    void SetFillClockwise(bool v) { mFillClockwise = v; }
    bool preserveAspect() const { return mPreserveAspect; }
    void SetPreserveAspect(bool v) { mPreserveAspect = v; }

    /// Sizes the rectangle to the sprite's pixels (one canvas unit per pixel).
    void SetNativeSize();

    Vector2 PreferredSize() const override;
    void Populate(DrawContext& ctx) override;
    void Awake() override;
    static void Reflect(Reflector<Image>& r);

private:
    std::string mSprite;
    ImageType mType = ImageType::Simple;
    bool mPreserveAspect = false;
    FillMethod mFillMethod = FillMethod::Horizontal;
    FillOrigin mFillOrigin = FillOrigin::Left;
    float mFillAmount = 1.0f;
    bool mFillClockwise = true;

    const Sprite* _sprite = nullptr;
    std::shared_ptr<SpriteAtlas> _atlas;
};

}  // namespace engine::ui
