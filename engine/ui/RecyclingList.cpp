/*
 * Turns a scroll position into the range of rows the viewport overlaps and keeps a pool of cells
 * matched to that range. ReloadData asks the source for the row count and sizes and builds the
 * prefix table of starts, which the position, jump and range calculations read. Dragging, the
 * wheel, jumps and the inertia in Update all move the list through SetScrollPosition, which ends
 * in Refresh. Refresh hides cells that left the range and asks the source for those that entered,
 * and the source is expected to call back into GetCellView. A cell sits in either the active or
 * the recycled list, and changed data shows up only after ReloadData or RefreshActiveCellViews.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Prefab.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

SW_ENUM(ScrollDirection, {{ScrollDirection::Vertical, "Vertical"}, {ScrollDirection::Horizontal, "Horizontal"}})

void RecyclingCell::Reflect(Reflector<RecyclingCell>& r) { r.Field("mCellIdentifier", &RecyclingCell::mCellIdentifier); }

void RecyclingList::Awake() {
    if (!gameObject()->GetComponent<RectMask>()) gameObject()->AddComponent<RectMask>();
    if (!mContent) {
        mContent = RectTransform::Create("Container", RectTransform::Ensure(gameObject()));
    }
    _active.reserve(32);
    _recycled.reserve(32);
}

// The jump tween's callbacks capture this list, so it must not outlive it.
void RecyclingList::OnDestroy() { _jump.Kill(); }

float RecyclingList::ViewportLength() const {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return 0;
    const Vector2 s = rt->size();
    return mScrollDirection == ScrollDirection::Vertical ? s.y : s.x;
}

// The last start already holds the leading padding and every gap, so only the last size and the
// end padding are added.
float RecyclingList::ContentLength() const {
    if (_sizes.empty()) return mPaddingStart + mPaddingEnd;
    return _starts.back() + _sizes.back() + mPaddingEnd;
}

float RecyclingList::scrollSize() const { return std::max(0.0f, ContentLength() - ViewportLength()); }

// Content that fits the viewport has nothing to scroll, so it reports 0 instead of dividing by
// zero.
float RecyclingList::normalizedScrollPosition() const {
    const float s = scrollSize();
    return s > 0 ? std::clamp(_position / s, 0.0f, 1.0f) : 0.0f;
}

float RecyclingList::CellPosition(int i, bool beforeSpacing) const {
    if (i < 0 || i >= static_cast<int>(_starts.size())) return 0;
    const float p = _starts[static_cast<size_t>(i)];
    return beforeSpacing && i > 0 ? p - mSpacing : p;
}

// Resolved once and cached, so changing mCellIdentifier or renaming the object later does not
// alter which cells match.
const std::string& RecyclingList::IdentifierOf(RecyclingCell* cell) {
    if (cell->_identifier.empty())
        cell->_identifier = cell->mCellIdentifier.empty() ? cell->gameObject()->name() : cell->mCellIdentifier;
    return cell->_identifier;
}

RecyclingCell* RecyclingList::GetCellView(RecyclingCell* prefab) {
    if (!prefab) return nullptr;
    const std::string& id = IdentifierOf(prefab);
    for (size_t i = 0; i < _recycled.size(); ++i) {
        RecyclingCell* c = _recycled[i];
        if (IdentifierOf(c) != id) continue;
        _recycled.erase(_recycled.begin() + static_cast<long>(i));
        c->gameObject()->SetActive(true);
        return c;
    }
    GameObject* copy = Instantiate(prefab->gameObject(), mContent ? mContent->transform() : transform());
    if (!copy) return nullptr;
    copy->SetActive(true);
    ++_created;
    auto* cell = copy->GetComponent<RecyclingCell>();
    // The copy takes the template's identifier, so matching does not depend on the copy's own
    // object name.
    if (cell) cell->_identifier = id;
    return cell;
}

// Leaves _active alone: callers loop over that list and must remove the cell themselves.
void RecyclingList::Recycle(RecyclingCell* cell) {
    cell->dataIndex = -1;
    cell->gameObject()->SetActive(false);
    _recycled.push_back(cell);
}

void RecyclingList::Place(RecyclingCell* cell, int i) {
    RectTransform* rt = RectTransform::Ensure(cell->gameObject());
    if (mContent && cell->transform()->parent() != mContent->transform())
        cell->transform()->SetParent(mContent->transform(), false);
    const float start = _starts[static_cast<size_t>(i)], size = _sizes[static_cast<size_t>(i)];
    if (mScrollDirection == ScrollDirection::Vertical) {
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, size});
        // Y points up, so a row further down has a more negative y. The content moves up by the
        // scroll position: a row starting at 110 with the position at 105 lies 5 units below the
        // viewport's top.
        rt->SetAnchoredPosition({0, -start});
    } else {
        rt->SetAnchors({0, 0}, {0, 1});
        rt->SetPivot({0, 0.5f});
        rt->SetSizeDelta({size, 0});
        rt->SetAnchoredPosition({start, 0});
    }
}

void RecyclingList::ReloadData(float normalized) {
    // A running jump aims at an offset in the old table and would overwrite the position set
    // below.
    _jump.Kill();
    for (RecyclingCell* c : _active) Recycle(c);
    _active.clear();
    _first = 0;
    _last = -1;
    // No source, or a negative count, gives an empty list.
    const int n = _source ? std::max(0, _source->GetNumberOfCells(*this)) : 0;
    _sizes.resize(static_cast<size_t>(n));
    _starts.resize(static_cast<size_t>(n));
    // With start padding 10, spacing 5 and sizes 100 and 50, the starts are 10 and 115. The gap
    // added after the last row is not part of ContentLength.
    float at = mPaddingStart;
    for (int i = 0; i < n; ++i) {
        _sizes[static_cast<size_t>(i)] = _source->GetCellViewSize(*this, i);
        _starts[static_cast<size_t>(i)] = at;
        at += _sizes[static_cast<size_t>(i)] + mSpacing;
    }
    if (mContent) {
        if (mScrollDirection == ScrollDirection::Vertical) {
            mContent->SetAnchors({0, 1}, {1, 1});
            mContent->SetPivot({0.5f, 1});
            mContent->SetSizeDelta({0, ContentLength()});
        } else {
            mContent->SetAnchors({0, 0}, {0, 1});
            mContent->SetPivot({0, 0.5f});
            mContent->SetSizeDelta({ContentLength(), 0});
        }
    }
    _velocity = 0;
    // Needs the new tables, since scrollSize is computed from them.
    _position = std::clamp(normalized, 0.0f, 1.0f) * scrollSize();
    Refresh();
}

// Does not clamp, because dragging and inertia may go past the ends; callers that must stay inside
// clamp first.
void RecyclingList::SetScrollPosition(float p) {
    _position = p;
    Refresh();
}

// Shows the rows the viewport overlaps, reusing the cells of rows that left it.
void RecyclingList::Refresh() {
    _viewport = ViewportLength();
    if (mContent) {
        if (mScrollDirection == ScrollDirection::Vertical) mContent->SetAnchoredPosition({0, _position});
        else mContent->SetAnchoredPosition({-_position, 0});
    }
    const int n = static_cast<int>(_sizes.size());
    int first = 0, last = -1;
    if (n > 0) {
        // Rows of 100 with spacing 10 start at 0, 110 and 220. At position 105 in a viewport of
        // 120, the search gives row 0, which ends at 100 and is stepped over, so first is 1; the
        // last start before 225 is row 2.
        const float lo = _position, hi = _position + ViewportLength();
        // First row whose end is past the top, last row whose start is before the bottom.
        first = static_cast<int>(std::upper_bound(_starts.begin(), _starts.end(), lo) - _starts.begin()) - 1;
        first = std::clamp(first, 0, n - 1);
        if (_starts[static_cast<size_t>(first)] + _sizes[static_cast<size_t>(first)] <= lo && first + 1 < n) ++first;
        last = static_cast<int>(std::lower_bound(_starts.begin(), _starts.end(), hi) - _starts.begin()) - 1;
        last = std::clamp(last, first, n - 1);
    }
    // While the range is unchanged, moving the content is enough and no cell is touched.
    if (first == _first && last == _last) return;

    // Leaving cells are recycled before new ones are requested, so the incoming rows can reuse
    // them. The index stays put after an erase because the next cell slides into its place.
    for (size_t i = 0; i < _active.size();) {
        RecyclingCell* c = _active[i];
        if (c->dataIndex < first || c->dataIndex > last) {
            Recycle(c);
            _active.erase(_active.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    for (int d = first; d <= last; ++d) {
        if (d >= _first && d <= _last) continue;  // already shown
        RecyclingCell* c = _source ? _source->GetCellView(*this, d, d) : nullptr;
        if (!c) continue;
        c->dataIndex = d;
        c->cellIndex = d;
        Place(c, d);
        _active.push_back(c);
    }
    _first = first;
    _last = last;
}

void RecyclingList::RefreshActiveCellViews() {
    for (RecyclingCell* c : _active) c->RefreshCellView();
}

void RecyclingList::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                                    float seconds, Ease ease, std::function<void()> done) {
    _jump.Kill();
    _velocity = 0;
    if (_sizes.empty()) {
        if (done) done();
        return;
    }
    dataIndex = std::clamp(dataIndex, 0, static_cast<int>(_sizes.size()) - 1);
    // With spacing, a row brought to the start keeps the gap before it in view.
    const float cellStart = CellPosition(dataIndex, useSpacing && dataIndex > 0 && scrollerOffset <= 0 && cellOffset <= 0);
    // Offsets of 0.5 and 0.5 centre a row: start 1000, size 100 and viewport 400 give 1000 + 50 -
    // 200 = 850. Clamping keeps rows near the ends from pulling the list past its edge.
    const float target = std::clamp(cellStart + cellOffset * _sizes[static_cast<size_t>(dataIndex)] -
                                        scrollerOffset * ViewportLength(),
                                    0.0f, scrollSize());
    if (seconds <= 0) {
        SetScrollPosition(target);
        if (done) done();
        return;
    }
    _jump = Tweens::To([this] { return _position; }, [this](float v) { SetScrollPosition(v); }, target, seconds)
                .SetEase(ease)
                .SetUpdate(true)
                .SetTarget(this);
    if (done) _jump.OnComplete([done = std::move(done)] { done(); });
}

void RecyclingList::OnBeginDrag(PointerEventData&) {
    _jump.Kill();
    _dragging = true;
    _velocity = 0;
    _dragAccum = 0;
}

void RecyclingList::OnDrag(PointerEventData& e) {
    if (!_dragging) return;
    const RectTransform* rt = RectTransform::Of(gameObject());
    // Divides the pointer's movement by the pixel scale to get canvas units: 30 at a scale of 2
    // moves the list 15. A zero scale gives no movement.
    const Vector2 k = rt ? rt->pixelScale() : Vector2{1, 1};
    // Pulling up (or left) moves on through the rows.
    float d = mScrollDirection == ScrollDirection::Vertical ? (k.y != 0 ? e.delta.y / k.y : 0)
                                                             : (k.x != 0 ? -e.delta.x / k.x : 0);
    if (_position < 0 || _position > scrollSize()) d *= 0.5f;  // resistance past the ends
    _dragAccum += d;
    SetScrollPosition(_position + d);
}

void RecyclingList::OnScroll(PointerEventData& e) {
    if (_dragging) return;
    _jump.Kill();
    _velocity = 0;
    // Turning the wheel away from the user goes back toward the start (up a vertical list);
    // a horizontal list also takes a sideways wheel.
    const float notches = mScrollDirection == ScrollDirection::Vertical ? e.scrollDelta.y
                                                                         : (e.scrollDelta.x != 0 ? e.scrollDelta.x : -e.scrollDelta.y);
    const float step = mScrollDirection == ScrollDirection::Vertical ? -notches : notches;
    // With sensitivity 160, one notch away from the user takes a vertical list from 500 to 340.
    SetScrollPosition(std::clamp(_position + step * mScrollSensitivity, 0.0f, scrollSize()));
}

void RecyclingList::OnEndDrag(PointerEventData&) {
    const float dt = Time::unscaledDeltaTime();
    // Folds in movement that arrived after the last Update; if Update has already taken it, the
    // sum is 0 and the velocity stands.
    if (dt > 0 && _dragAccum != 0) _velocity = _velocity * 0.4f + (_dragAccum / dt) * 0.6f;
    _dragging = false;
}

void RecyclingList::Update() {
    // A viewport that grew or shrank (the screen laid out after the rows were loaded, a window
    // resized) shows a different set of rows.
    if (ViewportLength() != _viewport) {
        // An empty range makes Refresh treat no row as shown, which must go together with
        // recycling every active cell.
        _first = 0;
        _last = -1;
        for (RecyclingCell* c : _active) Recycle(c);
        _active.clear();
        Refresh();
    }
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    if (_dragging) {
        // Smooths the speed over frames: 10 units in 0.02 s is 500 per second, giving 300 on the
        // first frame and 420 on the next. Holding still shrinks it to 0.4 of itself each frame,
        // so a pause before release kills the fling.
        _velocity = _velocity * 0.4f + (_dragAccum / dt) * 0.6f;
        _dragAccum = 0;
        return;
    }
    // An active jump owns the position, so neither spring nor inertia may move it.
    if (_jump.IsActive()) return;
    const float max = scrollSize();
    if (_position < 0 || _position > max) {
        // Spring back to the edge.
        const float edge = _position < 0 ? 0.0f : max;
        // Covers a share of the remaining distance that depends on the frame time: with elasticity
        // 0.1 and a 1/60 s frame, about 28%. The approach never quite arrives by itself, hence the
        // snap within half a unit.
        const float t = 1.0f - std::exp(-dt / std::max(0.01f, mElasticity) * 2.0f);
        float p = _position + (edge - _position) * t;
        if (std::abs(p - edge) < 0.5f) p = edge;
        _velocity = 0;
        SetScrollPosition(p);
        return;
    }
    if (std::abs(_velocity) < 1.0f) {
        _velocity = 0;
        return;
    }
    // The rate is the share of speed left after one second, whatever the frame rate: at 0.135,
    // 1000 drops to 135.
    _velocity *= std::pow(mDecelerationRate, dt);
    // Inertia may overshoot by a tenth of the viewport; the next Update then finds the position
    // outside, drops the velocity and springs back.
    SetScrollPosition(std::clamp(_position + _velocity * dt, -ViewportLength() * 0.1f, max + ViewportLength() * 0.1f));
}

// Registers the settings only; the row tables and the shown range are runtime state that
// ReloadData rebuilds.
void RecyclingList::Reflect(Reflector<RecyclingList>& r) {
    r.Field("mScrollDirection", &RecyclingList::mScrollDirection)
        .Field("mSpacing", &RecyclingList::mSpacing)
        .Field("mPaddingStart", &RecyclingList::mPaddingStart)
        .Field("mPaddingEnd", &RecyclingList::mPaddingEnd)
        .Field("mDecelerationRate", &RecyclingList::mDecelerationRate)
        .Field("mElasticity", &RecyclingList::mElasticity)
        .Field("mScrollSensitivity", &RecyclingList::mScrollSensitivity)
        .Field("mContent", &RecyclingList::mContent);
}

}  // namespace engine::ui

SW_COMPONENT(engine::ui::RecyclingList)
SW_COMPONENT(engine::ui::RecyclingCell)
