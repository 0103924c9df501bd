#pragma once
// How a root canvas maps canvas units to screen pixels. With ScaleWithScreenSize the canvas
// keeps the reference resolution's proportions: match 0 fits the width, 1 the height, in
// between a blend on a log scale (so halving one side and doubling the other cancel out).
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace engine {
template <class T>
class Reflector;
}

namespace engine::ui {

enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode : uint8_t { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler final : public Behaviour {
public:
    ScaleMode uiScaleMode() const { return mUiScaleMode; }
    void SetUiScaleMode(ScaleMode m) { mUiScaleMode = m; }
    Vector2 referenceResolution() const { return mReferenceResolution; }
    void SetReferenceResolution(Vector2 r) { mReferenceResolution = r; }
    ScreenMatchMode screenMatchMode() const { return mScreenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode m) { mScreenMatchMode = m; }
    float matchWidthOrHeight() const { return mMatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { mMatchWidthOrHeight = m; }
    float constantScaleFactor() const { return mScaleFactor; }
    void SetConstantScaleFactor(float f) { mScaleFactor = f; }

    /// Canvas units to pixels on a screen of this size.
    float ScaleFactorFor(Vector2 screenSize) const;

    static void Reflect(Reflector<CanvasScaler>& r);

private:
    ScaleMode mUiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 mReferenceResolution{1080, 1920};
    ScreenMatchMode mScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float mMatchWidthOrHeight = 0.0f;
    float mScaleFactor = 1.0f;
};

}  // namespace engine::ui
