#pragma once
// Alpha and input switches for a whole subtree: the alpha multiplies everything drawn
// beneath, `interactable` false makes every selectable beneath non-interactable, and
// `blocksRaycasts` false lets pointer rays pass through everything beneath.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class Reflector;
}

namespace engine::ui {

class CanvasGroup final : public Behaviour {
public:
    float alpha() const { return mAlpha; }
    void SetAlpha(float a) { mAlpha = a; }
    bool interactable() const { return mInteractable; }
    void SetInteractable(bool v) { mInteractable = v; }
    bool blocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool v) { mBlocksRaycasts = v; }
    /// Starts afresh instead of combining with the groups above.
    bool ignoreParentGroups() const { return mIgnoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { mIgnoreParentGroups = v; }

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(Reflector<CanvasGroup>& r);

private:
    float mAlpha = 1.0f;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
    bool mIgnoreParentGroups = false;
};

}  // namespace engine::ui
