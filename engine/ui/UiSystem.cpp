/*
 * Flattens the canvas trees into a list of screen rectangles, sorts it, and uses that one order
 * both for drawing and for finding what a pointer hits. Pass empties the lists, then Visit fills
 * them from parent to child, handing position, scale, opacity, clipping and sorting group down in
 * a Walk. Drawing reads the order forwards and ray casts read it backwards, so what was drawn last
 * is hit first. Ray casts rebuild the lists before searching, except while pointer events are
 * being delivered, when the layout made just before is used.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

UiSystem& UiSystem::Get() {
    // Never destroyed: components unregister while the process tears the world down.
    static UiSystem* system = [] {
        auto* s = new UiSystem();
        s->_items.reserve(1024);
        s->_order.reserve(1024);
        s->_groups.reserve(64);
        World::Get().AddSystem(s);
        return s;
    }();
    return *system;
}

namespace {
// Joins the frame loop at start-up, not only when the first canvas appears, so that pointer
// state is kept from the first frame.
const bool g_registered = (UiSystem::Get(), true);
}  // namespace

void UiSystem::AddCanvas(Canvas* c) {
    if (std::find(_canvases.begin(), _canvases.end(), c) == _canvases.end()) _canvases.push_back(c);
}

void UiSystem::RemoveCanvas(Canvas* c) { std::erase(_canvases, c); }

Vector2 UiSystem::screenSize() const { return Input::screenSize(); }

void UiSystem::OnWorldReset() {
    _items.clear();
    _order.clear();
    _groups.clear();
    _drawn = 0;
    EventSystem::Get().Reset();
}

void UiSystem::OnFrameStart() {
    // Layout comes first so that events are tested against current rectangles. While the flag is
    // set, ray casts reuse this pass instead of walking the canvases again for each query.
    Pass(false);
    _dispatching = true;
    EventSystem::Get().Process(Input::pointerEvents());
    EventSystem::Get().Tick();
    _dispatching = false;
}

void UiSystem::OnLateUpdate() { Pass(true); }

void UiSystem::Refresh(bool draw) { Pass(draw); }

// ---------------------------------------------------------------- the walk

void UiSystem::Visit(RectTransform& rt, const Walk& parent, bool isRoot) {
    // Each element works on its own copy, so a group, mask or nested canvas affects its
    // descendants but not its siblings.
    Walk w = parent;
    Vector2 pivot, scale;
    if (isRoot) {
        const Vector2 screen = screenSize();
        const CanvasScaler* scaler = rt.gameObject()->GetComponent<CanvasScaler>();
        const float factor = scaler && scaler->isActiveAndEnabled() ? scaler->ScaleFactorFor(screen) : 1.0f;
        // The canvas size is the screen in canvas units: 1920 x 1080 pixels at factor 1.5 gives
        // 1280 x 720. The rectangle is marked dirty only when this size changes, so a steady
        // screen is not recalculated.
        const Vector2 size = factor > 0 ? screen / factor : screen;
        if (!rt._drivenBySize || !(rt._drivenSize == size)) {
            rt._drivenBySize = true;
            rt._drivenSize = size;
            rt._dirty = true;
        }
        if (rt.NeedsRecalculate()) rt.Recalculate();
        pivot = Vector2::Scale(rt.mPivot, size);
        scale = {1, 1};
        w = Walk{{}, {1, 1}, factor, 1.0f, {}, false, true, true, 0};
        // The index of a group is also its discovery number, which later settles ties between
        // equal sorting orders.
        w.group = static_cast<int>(_groups.size());
        _groups.push_back({rt._canvas->sortingOrder(), w.group, 0, 0});
        rt._canvas->_scaleFactor = factor;
    } else {
        if (rt.NeedsRecalculate()) rt.Recalculate();
        const Vector3 lp = rt.transform()->localPosition();
        const Vector3 ls = rt.transform()->localScale();
        // A child's position is relative to its parent's pivot and stretched by the parent's
        // accumulated scale: pivot 640, scale 2 and local x 10 give 660. Rotation is not carried
        // along, so the rectangles stay aligned to the screen's axes.
        pivot = parent.pivot + Vector2::Scale(parent.scale, {lp.x, lp.y});
        scale = Vector2::Scale(parent.scale, {ls.x, ls.y});
        if (Canvas* c = rt._canvas; c && c->isActiveAndEnabled()) {
            c->_scaleFactor = w.factor;
            // An overriding canvas opens a new sorting group for itself and its descendants, yet
            // still inherits the factor, opacity and clipping of its parent.
            if (c->overrideSorting()) {
                w.group = static_cast<int>(_groups.size());
                _groups.push_back({c->sortingOrder(), w.group, 0, 0});
            }
        }
    }

    // A rect inset past nothing (a bar's fill at zero inside its frame's margin) is empty, not
    // turned inside out: it draws nothing and takes no touch.
    const Vector2 size{std::max(rt._size.x, 0.0f), std::max(rt._size.y, 0.0f)};
    const float lx = -rt.mPivot.x * size.x, ly = -rt.mPivot.y * size.y;
    // Edges are found in canvas units and then turned into pixels. With pivot x 100, width 200,
    // mPivot.x 0.5, scale 1 and factor 1.5, lx is -100 and the edges are 0 and 300.
    float x0 = (pivot.x + scale.x * lx) * w.factor, x1 = (pivot.x + scale.x * (lx + size.x)) * w.factor;
    float y0 = (pivot.y + scale.y * ly) * w.factor, y1 = (pivot.y + scale.y * (ly + size.y)) * w.factor;
    // A negative scale puts the edges in reverse order; swapping them keeps width and height from
    // going negative.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    rt._screen = {x0, y0, x1 - x0, y1 - y0};
    rt._canvasPivot = pivot;
    rt._pixelScale = scale * w.factor;

    // Applied before the element is recorded, so a group also affects the graphic on its own
    // object. Nested opacities multiply, 0.5 inside 0.5 giving 0.25, unless the group ignores its
    // parents and starts afresh.
    if (CanvasGroup* g = rt._group; g && g->isActiveAndEnabled()) {
        if (g->ignoreParentGroups()) {
            w.alpha = g->alpha();
            w.interactable = g->interactable();
            w.blocks = g->blocksRaycasts();
        } else {
            w.alpha *= g->alpha();
            w.interactable = w.interactable && g->interactable();
            w.blocks = w.blocks && g->blocksRaycasts();
        }
    }
    if (Selectable* s = rt._selectable; s && s->isActiveAndEnabled()) s->UpdateVisual(w.interactable);
    if (Graphic* g = rt._graphic; g && g->isActiveAndEnabled()) {
        _items.push_back({g, rt._screen, w.clip, rt._pixelScale, w.factor, w.alpha, w.group, w.clipped,
                          g->raycastTarget() && w.blocks});
    }
    // The mask takes effect after the element's own graphic was recorded, so it clips the
    // descendants only. Nested masks narrow the clip to their overlap.
    if (RectMask* m = rt._mask; m && m->isActiveAndEnabled()) {
        w.clip = w.clipped ? UiRect::Intersect(w.clip, rt._screen) : rt._screen;
        w.clipped = true;
    }
    // Children must be arranged before they are visited, so that the walk below picks up their new
    // places in this same pass.
    if (LayoutGroup* l = rt._layout; l && l->isActiveAndEnabled()) l->Arrange(rt);

    w.pivot = pivot;
    w.scale = scale;
    const auto& children = rt.transform()->children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject* child = children[i]->gameObject();
        if (!child->activeInHierarchy()) continue;
        // A child without a RectTransform ends the walk on that branch, and nothing beneath it is
        // laid out.
        if (RectTransform* crt = RectTransform::Of(child)) Visit(*crt, w, false);
    }
}

void UiSystem::Pass(bool draw) {
    _items.clear();
    _groups.clear();
    for (size_t i = 0; i < _canvases.size(); ++i) {
        Canvas* c = _canvases[i];
        // Nested canvases are reached through their root in Visit; starting from them here as well
        // would record their elements twice.
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        RectTransform* rt = c->rectTransform();
        if (!rt) continue;
        Visit(*rt, Walk{}, true);
    }

    // Drawing order: canvases by sorting order, ties in the order they were met; elements of
    // one canvas keep their hierarchy order (a counting sort keeps it stable for free).
    const int ng = static_cast<int>(_groups.size());
    _fill.resize(static_cast<size_t>(ng));
    for (int g = 0; g < ng; ++g) _fill[static_cast<size_t>(g)] = g;
    std::sort(_fill.begin(), _fill.end(), [this](int a, int b) {
        const Group& ga = _groups[static_cast<size_t>(a)];
        const Group& gb = _groups[static_cast<size_t>(b)];
        // Falling back on discovery leaves no two groups equal, which matters because std::sort
        // does not keep the order of equal elements.
        return ga.sortingOrder != gb.sortingOrder ? ga.sortingOrder < gb.sortingOrder : ga.discovery < gb.discovery;
    });
    _groupRank.resize(static_cast<size_t>(ng));
    for (int r = 0; r < ng; ++r) _groupRank[static_cast<size_t>(_fill[static_cast<size_t>(r)])] = r;
    for (Group& g : _groups) g.count = 0;
    for (const Item& it : _items) ++_groups[static_cast<size_t>(it.group)].count;
    int at = 0;
    for (int r = 0; r < ng; ++r) {
        Group& g = _groups[static_cast<size_t>(_fill[static_cast<size_t>(r)])];
        g.first = at;
        at += g.count;
        // The count is reset to serve as the write position while _order is filled, and ends at
        // its total again. Groups holding 2 and 3 items start at 0 and 2, so the second group's
        // items land in slots 2, 3 and 4.
        g.count = 0;
    }
    _order.resize(_items.size());
    for (size_t i = 0; i < _items.size(); ++i) {
        Group& g = _groups[static_cast<size_t>(_items[i].group)];
        _order[static_cast<size_t>(g.first + g.count++)] = static_cast<int>(i);
    }

    // The order is complete even when nothing is drawn, because ray casts need it too. _drawn then
    // keeps the number from the last drawing pass.
    if (!draw) return;
    _drawn = 0;
    UiDrawList& list = UiDrawList::Screen();
    const Vector2 screen = screenSize();
    const UiRect screenRect{0, 0, screen.x, screen.y};
    for (int idx : _order) {
        const Item& it = _items[static_cast<size_t>(idx)];
        // What lies off the screen or outside its mask (content slid away, list cells
        // scrolled out) is not drawn at all.
        const UiRect visible = UiRect::Intersect(it.rect, it.clipped ? UiRect::Intersect(it.clip, screenRect) : screenRect);
        if (visible.width <= 0 || visible.height <= 0 || it.alpha <= 0) continue;
        DrawContext ctx{list,          it.rect,     it.clipped ? &it.clip : nullptr,
                        it.alpha,      _groups[static_cast<size_t>(it.group)].sortingOrder,
                        it.pixelScale, it.scaleFactor};
        it.graphic->Populate(ctx);
        ++_drawn;
    }
}

// ---------------------------------------------------------------- ray casts

bool UiSystem::HitsItem(const Item& it, Vector2 p) const {
    if (!it.raycast || !it.rect.Contains(p)) return false;
    if (it.clipped && !it.clip.Contains(p)) return false;
    Graphic* g = it.graphic;
    // The recorded flag dates from the last pass. The graphic is asked again because an event
    // handler may have disabled it, or stopped it taking rays, since then.
    return g->isActiveAndEnabled() && g->raycastTarget() && g->IsRaycastLocationValid(p);
}

RaycastHit UiSystem::Raycast(Vector2 p) {
    if (!_dispatching) Pass(false);
    // Testing k before lowering it lets the unsigned index reach 0 without wrapping round, and an
    // empty list skips the loop.
    for (size_t k = _order.size(); k-- > 0;) {
        const Item& it = _items[static_cast<size_t>(_order[k])];
        if (HitsItem(it, p))
            return {it.graphic, it.graphic->gameObject(), _groups[static_cast<size_t>(it.group)].sortingOrder};
    }
    return {};
}

void UiSystem::RaycastAll(Vector2 p, std::vector<RaycastHit>& out) {
    out.clear();
    if (!_dispatching) Pass(false);
    for (size_t k = _order.size(); k-- > 0;) {
        const Item& it = _items[static_cast<size_t>(_order[k])];
        if (HitsItem(it, p))
            out.push_back({it.graphic, it.graphic->gameObject(), _groups[static_cast<size_t>(it.group)].sortingOrder});
    }
}

}  // namespace engine::ui
