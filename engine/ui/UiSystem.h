#pragma once
// The UI pass. Once at the start of every frame (before Update, so a button's onClick runs in
// the frame its pointer went up) it lays out every canvas and delivers the frame's pointer
// events; once after LateUpdate it lays out again and adds every visible element to the
// screen's draw list, canvases in sorting order (ties in hierarchy order), elements within a
// canvas in hierarchy order.
//
// Layout work is proportional to what changed; the walk over the visible elements is linear
// and allocation-free once its buffers have grown.
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/math/Vector.h"
#include "engine/render/UiDraw.h"

namespace engine {
class GameObject;
class Transform;
}

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

struct RaycastHit {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
    int sortingOrder = 0;
};

class UiSystem final : public FrameSystem {
public:
    static UiSystem& Get();

    int order() const override { return -900; }  // just after input
    void OnFrameStart() override;
    void OnLateUpdate() override;
    void OnWorldReset() override;

    /// Lays every canvas out now; with `draw`, also fills the screen's draw list.
    void Refresh(bool draw = false);
    /// The topmost element at a screen point that takes rays, or nullptr.
    RaycastHit Raycast(Vector2 screenPoint);
    /// Every element at the point that takes rays, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastHit>& out);
    /// The screen size the UI lays out for, pixels.
    Vector2 screenSize() const;
    /// Elements drawn by the last pass (graphics that were visible).
    int drawnCount() const { return _drawn; }
    int elementCount() const { return static_cast<int>(_items.size()); }

    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);

private:
    UiSystem() = default;

    struct Item {
        Graphic* graphic;
        UiRect rect;
        UiRect clip;
        Vector2 pixelScale;
        float scaleFactor;
        float alpha;
        int group;
        bool clipped;
        bool raycast;
    };
    struct Group {
        int sortingOrder;
        int discovery;
        int first;  // first index in _order
        int count;
    };
    struct Walk {
        Vector2 pivot;   // parent's pivot, root-canvas units
        Vector2 scale;   // accumulated transform scale
        float factor;    // canvas scaler factor
        float alpha;
        UiRect clip;
        bool clipped;
        bool interactable;
        bool blocks;
        int group;
    };

    void Pass(bool draw);
    void Visit(RectTransform& rt, const Walk& parent, bool isRoot);
    bool HitsItem(const Item& it, Vector2 p) const;

    std::vector<Canvas*> _canvases;
    std::vector<Item> _items;
    std::vector<Group> _groups;
    std::vector<int> _groupRank;
    std::vector<int> _order;       // item indices in drawing order
    std::vector<int> _fill;
    int _drawn = 0;
    bool _dispatching = false;
};

}  // namespace engine::ui
