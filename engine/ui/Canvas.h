#pragma once
// A canvas: the root of a tree of UI elements drawn together, or a nested canvas that sorts
// on its own (override sorting). Canvases are drawn in sorting order, ties in hierarchy
// order; everything beneath a canvas is drawn in hierarchy order. A root canvas covers the
// screen: its rectangle is the screen's size divided by its scaler's factor.
//
// Both screen-space modes lay out and draw the same way (the canvas covers the screen); the
// camera of camera space is kept for turning world points into canvas points.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace engine {
template <class T>
class Reflector;
class Camera;
}

namespace engine::ui {

class RectTransform;

enum class RenderMode : uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Behaviour {
public:
    RenderMode renderMode() const { return mRenderMode; }
    void SetRenderMode(RenderMode m) { mRenderMode = m; }
    Camera* worldCamera() const { return mWorldCamera; }
    void SetWorldCamera(Camera* c) { mWorldCamera = c; }
    float planeDistance() const { return mPlaneDistance; }
    void SetPlaneDistance(float d) { mPlaneDistance = d; }
    bool overrideSorting() const { return mOverrideSorting; }
    void SetOverrideSorting(bool v) { mOverrideSorting = v; }
    int sortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int v) { mSortingOrder = v; }
    const std::string& sortingLayerName() const { return mSortingLayerName; }
    void SetSortingLayerName(std::string n) { mSortingLayerName = std::move(n); }
    int additionalShaderChannels() const { return mAdditionalShaderChannels; }
    void SetAdditionalShaderChannels(int mask) { mAdditionalShaderChannels = mask; }

    /// No enabled canvas above it.
    bool isRootCanvas() const;
    /// The outermost enabled canvas above (itself when it is a root).
    Canvas* rootCanvas();
    /// The order it draws with: its own when it is a root or overrides sorting, else its
    /// parent canvas's.
    int effectiveSortingOrder() const;
    /// Canvas units to pixels, from the last UI pass (roots; nested ones report their root's).
    float scaleFactor() const;
    RectTransform* rectTransform() const;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(Reflector<Canvas>& r);

private:
    friend class UiSystem;
    Canvas* parentCanvas() const;

    RenderMode mRenderMode = RenderMode::ScreenSpaceOverlay;
    Camera* mWorldCamera = nullptr;
    float mPlaneDistance = 100.0f;
    bool mOverrideSorting = false;
    int mSortingOrder = 0;
    std::string mSortingLayerName = "UI";
    int mAdditionalShaderChannels = 0;

    float _scaleFactor = 1.0f;
};

}  // namespace engine::ui
