/*
 * Runs one floating number off a single clock. ShowDamageItem fills the text that fits the font
 * type and sets the elapsed time to zero, Update advances that time, and Apply turns it into
 * position, scale and opacity. The three curves depend only on their arguments, so KeepInside can
 * ask for the final scale before the animation gets there. At the end the item switches its object
 * off and reports to mParent, which may hand it out again.
 */
#include "game/ui/battle/DamageItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/util/NumberExt.h"
#include "game/ui/battle/DamageUI.h"
#include "game/ui/battle/FontManager.h"

namespace game {

void DamageItem::Reflect(engine::Reflector<DamageItem>& r) {
    r.Field("mParent", &DamageItem::mParent)
        .Field("mDamageText", &DamageItem::mDamageText)
        .Field("mDamageBg", &DamageItem::mDamageBg)
        .Field("mAmountText", &DamageItem::mAmountText);
}

float DamageItem::ScaleAt(FontType t, float seconds) {
    float target = 1.5f, duration = 0.5f;
    if (t != FontType::Normal) {
        // The enum's number drives both values: 0 gives scale 1.5 in 0.8 s, 1 gives 2.0 in 0.4 s.
        // Reordering FontType changes the animation.
        const float k = static_cast<float>(static_cast<int>(t));
        target = 1.5f + 0.5f * k;
        duration = 0.8f / (k + 1.0f);
    }
    const float f = std::clamp(seconds / duration, 0.0f, 1.0f);
    return 1.0f + (target - 1.0f) * f;
}

float DamageItem::RiseAt(float seconds) { return kRise * std::clamp(seconds / kRiseSeconds, 0.0f, 1.0f); }

float DamageItem::AlphaAt(float seconds) {
    const float in = std::clamp(seconds / kTextFadeInSeconds, 0.0f, 1.0f);
    // Stays 1 until the rise ends, then falls: at 0.65 s it is 0.5. The smaller of the two ramps
    // wins, so at 0.1 s the fade-in gives 0.5.
    const float out = 1.0f - std::clamp((seconds - kRiseSeconds) / kFadeSeconds, 0.0f, 1.0f);
    return std::min(in, out);
}

void DamageItem::ShowDamageItem(engine::Vector3 localPos, float damage, FontType t) {
    _type = t;
    _start = {localPos.x, localPos.y};
    _elapsed = 0;
    _showing = true;
    if (t == FontType::Normal) {
        if (mAmountText) {
            mAmountText->gameObject()->SetActive(true);
            _text.assign("+ ").append(NumberExt::FormatKM(damage));
            mAmountText->SetText(_text);
        }
        // A reused item may have shown the other kind last time, so the text not needed is
        // switched off.
        if (mDamageText) mDamageText->gameObject()->SetActive(false);
    } else {
        if (mAmountText) mAmountText->gameObject()->SetActive(false);
        if (mDamageText) {
            mDamageText->gameObject()->SetActive(true);
            const std::string amount = "-" + NumberExt::FormatKM(damage, 1);
            FontManager::FetchTextWithFontType(t, amount, _text);
            mDamageText->SetText(_text);
            mDamageText->SetNativeSize();
        }
    }
    if (damage < 0) engine::Log::Error("这次伤害显示不正确");
    Apply();
}

void DamageItem::KeepInside(engine::Vector2 min, engine::Vector2 max) {
    const engine::ui::Text* shown = _type == FontType::Normal ? mAmountText : mDamageText;
    if (!shown) return;
    const engine::Vector2 size = shown->PreferredSize();
    const float scale = ScaleAt(_type, kRiseSeconds + kFadeSeconds);
    const float halfW = 0.5f * size.x * scale, halfH = 0.5f * size.y * scale;
    // std::clamp needs lo <= hi; a number larger than the box would break that, so it gets the
    // midpoint instead.
    auto fit = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : 0.5f * (lo + hi); };
    _start.x = fit(_start.x, min.x + halfW, max.x - halfW);
    // The rise is taken off the upper limit: with max.y 400 and halfH 30 the start is at most 230,
    // and the risen number's top edge ends at 400.
    _start.y = fit(_start.y, min.y + halfH, max.y - kRise - halfH);
    Apply();
}

void DamageItem::Apply() {
    if (auto* rt = engine::ui::RectTransform::Of(gameObject()))
        rt->SetAnchoredPosition({_start.x, _start.y + RiseAt(_elapsed)});
    const float s = ScaleAt(_type, _elapsed);
    gameObject()->transform().SetLocalScale({s, s, 1});
    const float a = AlphaAt(_elapsed);
    if (mDamageText) mDamageText->SetAlpha(a);
    if (mAmountText) mAmountText->SetAlpha(a);
    if (mDamageBg) mDamageBg->SetAlpha(a);
}

void DamageItem::Update() {
    if (!_showing) return;
    _elapsed += engine::Time::unscaledDeltaTime();
    Apply();
    if (_elapsed < kRiseSeconds + kFadeSeconds) return;
    // The item is finished and hidden before the parent hears of it, because from that call on it
    // counts as free.
    _showing = false;
    gameObject()->SetActive(false);
    if (mParent) mParent->OnDamageItemShowEnd(this);
}

}  // namespace game

SW_COMPONENT(game::DamageItem)
