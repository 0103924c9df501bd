#pragma once
// A scroll list that keeps only the visible cells alive: cells that scroll out are hidden and
// handed out again for the rows that scroll in. A data source says how many rows there are,
// how long each one is and which cell shows a row; the source asks the list for a cell of a
// given template (GetCellView), which reuses a hidden one made from the same template or
// makes a copy.
//
// The list's own rectangle is the viewport (a mask is added when it has none); cells live
// under `content` (made when not set). Vertical lists run top to bottom, horizontal ones
// left to right. Dragging scrolls, with inertia and a springy edge; JumpToDataIndex moves at
// once or eases there on real time.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"

namespace engine {
template <class T>
class Reflector;
}

namespace engine::ui {

class RectTransform;
class RecyclingList;

/// A cell view. Game cells derive from it (and reflect Base<RecyclingCell>()).
class RecyclingCell : public Behaviour {
public:
    /// Cells with the same identifier are interchangeable; empty: the template's object name.
    std::string mCellIdentifier;
    int dataIndex = -1;
    int cellIndex = -1;
    /// Called by RefreshActiveCellViews.
    virtual void RefreshCellView() {}
    static void Reflect(Reflector<RecyclingCell>& r);

private:
    friend class RecyclingList;
    std::string _identifier;  // resolved when the list first hands the cell out
};

class IRecyclingListSource {
public:
    virtual ~IRecyclingListSource() = default;
    virtual int GetNumberOfCells(RecyclingList& list) = 0;
    /// Length along the scroll direction, canvas units.
    virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
    virtual RecyclingCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) = 0;
};

enum class ScrollDirection : uint8_t { Vertical, Horizontal };

class RecyclingList final : public Behaviour,
                            public IBeginDragHandler,
                            public IDragHandler,
                            public IEndDragHandler,
                            public IScrollHandler {
public:
    IRecyclingListSource* source() const { return _source; }
    void SetSource(IRecyclingListSource* s) { _source = s; }
    /// Asks the source again for everything; the scroll position becomes `normalizedPosition`
    /// (0 the start, 1 the end) of the new length.
    void ReloadData(float normalizedPosition = 0);
    /// A hidden cell made from `prefab`'s template, or a new copy of it.
    RecyclingCell* GetCellView(RecyclingCell* prefab);
    /// Brings row `dataIndex` to the viewport: `cellOffset` of the way into the cell lands
    /// `scrollerOffset` of the way down (across) the viewport. `seconds` 0 moves at once.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0, bool useSpacing = true,
                         float seconds = 0, Ease ease = Ease::Linear, std::function<void()> done = {});
    void RefreshActiveCellViews();

    float scrollPosition() const { return _position; }
    void SetScrollPosition(float p);
    /// How far it can scroll: the content's length less the viewport's.
    float scrollSize() const;
    float normalizedScrollPosition() const;
    int numberOfCells() const { return static_cast<int>(_sizes.size()); }
    /// Where row `dataIndex` starts along the content (padding and spacing included).
    float CellPosition(int dataIndex, bool beforeSpacing = false) const;
    const std::vector<RecyclingCell*>& activeCells() const { return _active; }
    /// Copies made so far (reuse keeps this at about the number of rows that fit).
    int cellsCreated() const { return _created; }
    RectTransform* content() const { return mContent; }
    ScrollDirection scrollDirection() const { return mScrollDirection; }
    void SetScrollDirection(ScrollDirection d) { mScrollDirection = d; }
    float spacing() const { return mSpacing; }
    void SetSpacing(float s) { mSpacing = s; }
    void SetPadding(float start, float end) {
        mPaddingStart = start;
        mPaddingEnd = end;
    }
    bool isDragging() const { return _dragging; }
    float velocity() const { return _velocity; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    /// The wheel moves `mScrollSensitivity` canvas units a notch, within the ends.
    void OnScroll(PointerEventData& e) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(Reflector<RecyclingList>& r);

private:
    float ViewportLength() const;
    float ContentLength() const;
    void Refresh();
    void Recycle(RecyclingCell* cell);
    void Place(RecyclingCell* cell, int dataIndex);
    static const std::string& IdentifierOf(RecyclingCell* cell);

    ScrollDirection mScrollDirection = ScrollDirection::Vertical;
    float mSpacing = 0;
    float mPaddingStart = 0;
    float mPaddingEnd = 0;
    float mDecelerationRate = 0.135f;
    float mElasticity = 0.1f;
    float mScrollSensitivity = 160.0f;
    RectTransform* mContent = nullptr;

    IRecyclingListSource* _source = nullptr;
    std::vector<float> _sizes;
    std::vector<float> _starts;  // start of each row along the content
    std::vector<RecyclingCell*> _active;
    std::vector<RecyclingCell*> _recycled;
    int _first = 0, _last = -1;
    float _position = 0;
    float _velocity = 0;
    float _dragAccum = 0;
    bool _dragging = false;
    int _created = 0;
    float _viewport = -1;  // the viewport's length at the last refresh
    Tween _jump;
};

}  // namespace engine::ui
