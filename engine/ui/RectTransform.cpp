/*
 * Turns anchors, pivot, size delta and anchored position into a size and a Transform local
 * position, and takes direct writes to the Transform back into the anchored position. A changed
 * property goes through MarkDirty, which cleans the ancestors, then this rectangle, then the
 * children affected. _written and _parentSeen remember the last placement, so that outside moves
 * and reparenting can be told apart. The screen conversions instead use _screen and _pixelScale,
 * which hold the last UI pass.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::ui {

RectTransform* RectTransform::Of(const GameObject* object) {
    if (!object) return nullptr;
    const auto& cs = object->components();
    // Rect transforms are almost always first (prefabs list them first, Ensure adds them
    // before anything else needs them); typeid is far cheaper than a search by cast.
    if (!cs.empty()) {
        const Behaviour& first = *cs[0];
        // The class is final, so an exact typeid match is enough for the static_cast. One being
        // destroyed falls through to the ordinary search.
        if (typeid(first) == typeid(RectTransform) && !first.isDestroying())
            return static_cast<RectTransform*>(cs[0].get());
    }
    return object->GetComponent<RectTransform>();
}

RectTransform* RectTransform::Ensure(GameObject* object) {
    if (!object) return nullptr;
    if (RectTransform* rt = Of(object)) return rt;
    return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent ? parent->transform() : nullptr);
    return go->AddComponent<RectTransform>();
}

void RectTransform::Awake() { MarkDirty(); }

void RectTransform::OnDestroy() {
    _graphic = nullptr;
    _canvas = nullptr;
    _group = nullptr;
    _mask = nullptr;
    _layout = nullptr;
    _selectable = nullptr;
}

// Looks at the direct parent alone: an object without a rect transform in between cuts the element
// off from the rectangles above.
RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform()->parent();
    return p ? Of(p->gameObject()) : nullptr;
}

// ---------------------------------------------------------------- lazy layout

void RectTransform::MarkDirty() {
    _dirty = true;
    // Brought up to date at once, with whatever hangs off it, so that the Transforms below
    // are right for anyone who reads them before the next pass.
    EnsureClean();
    UpdateChildren();
}

// Descends only below a child that had to be recomputed. Its parent is already clean here, as
// Recalculate requires.
void RectTransform::UpdateChildren() const {
    for (Transform* c : transform()->children())
        if (RectTransform* rt = Of(c->gameObject()); rt && rt->NeedsRecalculate()) {
            rt->Recalculate();
            rt->UpdateChildren();
        }
}

void RectTransform::MarkChildrenDirty() const {
    for (Transform* c : transform()->children())
        if (RectTransform* rt = Of(c->gameObject())) rt->_dirty = true;
}

// A local position other than the one last written means that someone moved the Transform
// directly.
bool RectTransform::NeedsRecalculate() const {
    if (_dirty || transform()->parent() != _parentSeen) return true;
    Vector3 lp = transform()->localPosition();
    return lp.x != _written.x || lp.y != _written.y;
}

// Ancestors come first, because the size and anchor point are derived from the parent's rectangle.
void RectTransform::EnsureClean() const {
    if (RectTransform* p = parentRect()) p->EnsureClean();
    if (NeedsRecalculate()) Recalculate();
}

void RectTransform::SyncFromTransform() const {
    // After a reparent _anchorRef still belongs to the old parent, so the difference would mean
    // nothing; Recalculate handles that case.
    if (!_placed || transform()->parent() != _parentSeen) return;
    Vector3 lp = transform()->localPosition();
    if (lp.x != _written.x || lp.y != _written.y) {
        mAnchoredPosition = {lp.x - _anchorRef.x, lp.y - _anchorRef.y};
        _written = {lp.x, lp.y};
    }
}

void RectTransform::WriteLocalPosition(Vector2 p) const {
    Transform* t = transform();
    Vector3 lp = t->localPosition();
    if (lp.x != p.x || lp.y != p.y) t->SetLocalPosition({p.x, p.y, lp.z});
    // Recorded even when nothing was written, so that our own placement is not taken for an
    // outside move.
    _written = p;
}

void RectTransform::Recalculate() const {
    const Transform* parent = transform()->parent();
    const bool reparented = parent != _parentSeen;
    // Must precede the write below, which would otherwise put the Transform back and lose an
    // outside move.
    if (!reparented) SyncFromTransform();
    const Vector2 oldSize = _size;

    if (_drivenBySize) {
        // A root canvas covers the screen; where its Transform sits is the owner's business.
        _size = _drivenSize;
        _anchorRef = {};
        // Accepts the Transform's present place as written, or NeedsRecalculate would keep
        // reporting a move.
        _written = {transform()->localPosition().x, transform()->localPosition().y};
    } else {
        UiRect pr{};
        if (RectTransform* p = parentRect()) pr = p->rect();
        const Vector2 aMin{pr.x + mAnchorMin.x * pr.width, pr.y + mAnchorMin.y * pr.height};
        const Vector2 aMax{pr.x + mAnchorMax.x * pr.width, pr.y + mAnchorMax.y * pr.height};
        // In a parent spanning x -200 to 200, anchors 0 and 1 with a size delta of -20 give a
        // width of 380; with pivot 0.5 the reference point is 0.
        _size = (aMax - aMin) + mSizeDelta;
        _anchorRef = aMin + Vector2::Scale(aMax - aMin, mPivot);
        // On first placement it goes the other way: the stored anchored position decides and the
        // Transform is written from it.
        if (reparented && _placed) {
            // The Transform kept its place when it moved (or was put where it belongs after
            // the move): the anchored position is taken from it against the new parent.
            Vector3 lp = transform()->localPosition();
            mAnchoredPosition = {lp.x - _anchorRef.x, lp.y - _anchorRef.y};
        }
        WriteLocalPosition(_anchorRef + mAnchoredPosition);
    }
    _placed = true;
    _parentSeen = parent;
    _dirty = false;
    // Children are placed relative to the pivot, so a mere move carries them along and just a new
    // size makes them stale.
    if (!(oldSize == _size)) MarkChildrenDirty();
}

// ---------------------------------------------------------------- properties

Vector2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return mAnchoredPosition;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    SyncFromTransform();
    if (mAnchorMin == v) return;
    mAnchorMin = v;
    MarkDirty();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    SyncFromTransform();
    if (mAnchorMax == v) return;
    mAnchorMax = v;
    MarkDirty();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void RectTransform::SetPivot(Vector2 v) {
    SyncFromTransform();
    if (mPivot == v) return;
    mPivot = v;
    // Recalculate marks children for a new size alone, yet a pivot change shifts the rectangle's
    // origin: at width 200, going from 0.5 to 0 moves its left edge from -100 to 0. Marked before
    // MarkDirty, whose downward pass picks the flags up.
    MarkChildrenDirty();  // children hang off the pivot
    MarkDirty();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    SyncFromTransform();
    if (mSizeDelta == v) return;
    mSizeDelta = v;
    MarkDirty();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Absorbs a pending outside move first; otherwise a later sync would replace `v` with that
    // move.
    SyncFromTransform();
    mAnchoredPosition = v;
    // Keep the Transform in step at once when nothing else is pending.
    if (!NeedsRecalculate()) WriteLocalPosition(_anchorRef + v);
    else MarkDirty();
}

Vector2 RectTransform::offsetMin() const {
    Vector2 ap = anchoredPosition();
    return ap - Vector2::Scale(mSizeDelta, mPivot);
}

Vector2 RectTransform::offsetMax() const {
    Vector2 ap = anchoredPosition();
    return ap + Vector2::Scale(mSizeDelta, Vector2::one() - mPivot);
}

// Moves the lower-left corner and keeps the upper-right one. With size delta 100, pivot 0.5 and
// position 0, going from -50 to -30 gives size delta 80 and position 10, so the upper offset is
// still 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    Vector2 ap = anchoredPosition();
    SetSizeDelta(mSizeDelta - offset);
    SetAnchoredPosition(ap + Vector2::Scale(offset, Vector2::one() - mPivot));
}

// The mirror case: growth is shared out by the pivot itself, which keeps the lower-left corner in
// place.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    Vector2 ap = anchoredPosition();
    SetSizeDelta(mSizeDelta + offset);
    SetAnchoredPosition(ap + Vector2::Scale(offset, mPivot));
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

UiRect RectTransform::rect() const {
    EnsureClean();
    return {-mPivot.x * _size.x, -mPivot.y * _size.y, _size.x, _size.y};
}

Vector2 RectTransform::size() const {
    EnsureClean();
    return _size;
}

// Solves size = anchored span + size delta for the delta: in a parent 400 wide, anchors 0.25 and
// 0.75 span 200, so a width of 150 needs -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    UiRect pr{};
    if (RectTransform* p = parentRect()) pr = p->rect();
    const float parentSpan = i == 0 ? pr.width : pr.height;
    const float anchorSpan = (i == 0 ? mAnchorMax.x - mAnchorMin.x : mAnchorMax.y - mAnchorMin.y) * parentSpan;
    Vector2 sd = mSizeDelta;
    (i == 0 ? sd.x : sd.y) = size - anchorSpan;
    SetSizeDelta(sd);
}

Vector2 RectTransform::ScreenToLocal(Vector2 p) const {
    const Vector2 pivotScreen{_screen.x + mPivot.x * _screen.width, _screen.y + mPivot.y * _screen.height};
    return {_pixelScale.x != 0 ? (p.x - pivotScreen.x) / _pixelScale.x : 0,
            _pixelScale.y != 0 ? (p.y - pivotScreen.y) / _pixelScale.y : 0};
}

Vector2 RectTransform::LocalToScreen(Vector2 p) const {
    const Vector2 pivotScreen{_screen.x + mPivot.x * _screen.width, _screen.y + mPivot.y * _screen.height};
    return {pivotScreen.x + p.x * _pixelScale.x, pivotScreen.y + p.y * _pixelScale.y};
}

// Just the five inputs are listed; size, reference point and the rest are derived from them again.
void RectTransform::Reflect(Reflector<RectTransform>& r) {
    r.Field("mAnchorMin", &RectTransform::mAnchorMin)
        .Field("mAnchorMax", &RectTransform::mAnchorMax)
        .Field("mPivot", &RectTransform::mPivot)
        .Field("mSizeDelta", &RectTransform::mSizeDelta)
        .Field("mAnchoredPosition", &RectTransform::mAnchoredPosition);
}

}  // namespace engine::ui

SW_COMPONENT(engine::ui::RectTransform)
