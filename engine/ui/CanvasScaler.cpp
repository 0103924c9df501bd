/*
 * Turns a screen size into one canvas scale factor, either fixed or derived from the ratios of the
 * screen to a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflect.h"

namespace engine::ui {

SW_ENUM(ScaleMode, {{ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                    {ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}})
SW_ENUM(ScreenMatchMode, {{ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
                          {ScreenMatchMode::Expand, "Expand"},
                          {ScreenMatchMode::Shrink, "Shrink"}})

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    // A zero or negative size also takes the fixed factor, which keeps the divisions and
    // logarithms below valid; a factor that is not positive becomes 1.
    if (mUiScaleMode == ScaleMode::ConstantPixelSize || mReferenceResolution.x <= 0 || mReferenceResolution.y <= 0 ||
        screen.x <= 0 || screen.y <= 0)
        return mScaleFactor > 0 ? mScaleFactor : 1.0f;
    const float sx = screen.x / mReferenceResolution.x;
    const float sy = screen.y / mReferenceResolution.y;
    switch (mScreenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float m = std::clamp(mMatchWidthOrHeight, 0.0f, 1.0f);
    // Blends in log space, so opposite ratios cancel: 2 and 0.5 at m = 0.5 give 1, where a plain
    // average gives 1.25. At m = 0 only width counts, at m = 1 only height.
    return std::exp2(std::log2(sx) * (1 - m) + std::log2(sy) * m);
}

void CanvasScaler::Reflect(Reflector<CanvasScaler>& r) {
    r.Field("mUiScaleMode", &CanvasScaler::mUiScaleMode)
        .Field("mReferenceResolution", &CanvasScaler::mReferenceResolution)
        .Field("mScreenMatchMode", &CanvasScaler::mScreenMatchMode)
        .Field("mMatchWidthOrHeight", &CanvasScaler::mMatchWidthOrHeight)
        .Field("mScaleFactor", &CanvasScaler::mScaleFactor);
}

}  // namespace engine::ui

SW_COMPONENT(engine::ui::CanvasScaler)
