#pragma once
// One floating damage number: rises 140 units over half a second, then fades out in 0.3 s and
// goes back to its layer (DamageUI). Ordinary damage grows to 1.5 in 0.8 s, critical damage to
// 2 in 0.4 s, both in the glyph sheets; a "+" amount grows to 1.5 in plain text. All in real
// time, and without allocating once its text buffer has grown.
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/math/Vector.h"
#include "game/core/flow/FontType.h"
#include "game/core/util/BaseBehaviour.h"

namespace engine::ui {
class Image;
class Text;
class RectTransform;
}  // namespace engine::ui

namespace game {

class DamageUI;

class DamageItem : public BaseBehaviour {
public:
    DamageUI* mParent = nullptr;
    /// The glyph text (rich text with inline sprites).
    engine::ui::Text* mDamageText = nullptr;
    engine::ui::Image* mDamageBg = nullptr;
    /// The plain "+" amount.
    engine::ui::Text* mAmountText = nullptr;

    static constexpr float kRise = 140.0f;
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kTextFadeInSeconds = 0.2f;

    void InitParent(DamageUI* par) { mParent = par; }
    /// Shows `damage` at `localPos` (the layer's canvas space, from its centre).
    void ShowDamageItem(engine::Vector3 localPos, float damage, FontType t);

    /// Moves the number's start so that, risen and grown to its full size, it stays inside the
    /// box from `min` to `max` (the layer's canvas space, from its centre); centred in the box
    /// on an axis it does not fit.
    void KeepInside(engine::Vector2 min, engine::Vector2 max);

    /// Scale, rise and opacity the animation has reached `seconds` after it began.
    static float ScaleAt(FontType t, float seconds);
    static float RiseAt(float seconds);
    static float AlphaAt(float seconds);

    void Update() override;
    static void Reflect(engine::Reflector<DamageItem>& r);

private:
    void Apply();

    engine::Vector2 _start;
    FontType _type = FontType::Blood;
    float _elapsed = 0;
    bool _showing = false;
    std::string _text;
};

}  // namespace game
