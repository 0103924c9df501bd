/*
 * Lays the active children of the content side by side and slides the content so that page i is in
 * view at x = -i * width. A drag moves the content directly; its release, like GoToScreen, sets
 * _target and _settling, and Update then eases the content there until ArriveAt ends the move.
 * _current follows the content's position through TrackCurrent, while _target is where the view is
 * heading.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Inactive children are not pages, so page indices count active children and shift when one is
// toggled.
int PageView::pageCount() const {
    if (!mContent) return 0;
    int n = 0;
    for (Transform* c : mContent->transform()->children()) n += c->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

float PageView::PageWidth() const {
    RectTransform* rt = RectTransform::Of(gameObject());
    return rt ? rt->size().x : 0;
}

void PageView::LayoutPages() {
    if (!mContent) return;
    const float w = PageWidth();
    const int n = pageCount();
    // Runs every frame through Update, so it does nothing until the width or the page count
    // changes.
    if (w == _laidOutWidth && n == _laidOutCount) return;
    _laidOutWidth = w;
    _laidOutCount = n;
    int i = 0;
    for (Transform* c : mContent->transform()->children()) {
        if (!c->gameObject()->activeSelf()) continue;
        RectTransform* page = RectTransform::Ensure(c->gameObject());
        page->SetAnchors({0, 0}, {0, 1});
        page->SetPivot({0.5f, 0.5f});
        page->SetSizeDelta({w, 0});
        // Pages are centred on their pivot, measured from the content's left edge: at width 400,
        // page 1 sits at 600 and spans 400 to 800.
        page->SetAnchoredPosition({w * (static_cast<float>(i) + 0.5f), 0});
        ++i;
    }
    const float x = ContentX();
    mContent->SetAnchors({0, 0}, {0, 1});
    mContent->SetPivot({0, 0.5f});
    mContent->SetSizeDelta({w * static_cast<float>(n), 0});
    // At rest the view stays on its page after a resize. During a drag or a move x is kept, and
    // Update works out the goal from the new width.
    if (!_dragging && !_settling) SetContentX(-w * static_cast<float>(_current));
    else SetContentX(x);
}

float PageView::ContentX() const { return mContent ? mContent->anchoredPosition().x : 0; }
void PageView::SetContentX(float x) {
    if (mContent) mContent->SetAnchoredPosition({x, 0});
}

void PageView::Start() {
    if (mPrevButton) mPrevButton->onClick.Add(this, &PageView::PreviousScreen);
    if (mNextButton) mNextButton->onClick.Add(this, &PageView::NextScreen);
    const int n = pageCount();
    // A screen may have turned the view before its first frame; that wins over the default.
    if (!_turnedBeforeStart) _current = _target = n > 0 ? std::clamp(mStartingScreen, 0, n - 1) : 0;
    _started = true;
    LayoutPages();
    // Needed even after LayoutPages, which may have returned early or kept the old x.
    SetContentX(-PageWidth() * static_cast<float>(_current));
}

void PageView::OnDestroy() {
    if (mPrevButton) mPrevButton->onClick.RemoveAll(this);
    if (mNextButton) mNextButton->onClick.RemoveAll(this);
    onPanelChanged.Clear();
    onPanelSelected.Clear();
    onSelectionChangeStart.Clear();
}

void PageView::TrackCurrent() {
    const float w = PageWidth();
    const int n = pageCount();
    if (w <= 0 || n == 0) return;
    // At width 400, x = -620 is 1.55 pages along and rounds to page 2.
    const int page = std::clamp(static_cast<int>(std::lround(-ContentX() / w)), 0, n - 1);
    if (page != _current) {
        _current = page;
        onPanelChanged.Raise(page);
    }
}

// The state is settled before the events, so an onPanelSelected handler can start a new move
// without having it cancelled here. onPanelChanged, if due, comes first.
void PageView::ArriveAt(int page) {
    _settling = false;
    _velocity = 0;
    SetContentX(-PageWidth() * static_cast<float>(page));
    TrackCurrent();
    onPanelSelected.Raise(page);
}

// Does nothing without pages. Cancels a drag, whose later events are then ignored. Retargeting a
// move in progress raises no second onSelectionChangeStart, and an immediate turn raises none.
void PageView::GoToScreen(int page, bool immediate) {
    const int n = pageCount();
    if (n == 0) return;
    page = std::clamp(page, 0, n - 1);
    if (!_started) _turnedBeforeStart = true;
    LayoutPages();
    _target = page;
    _dragging = false;
    if (immediate) {
        ArriveAt(page);
        return;
    }
    if (!_settling) onSelectionChangeStart.Raise();
    _settling = true;
}

void PageView::OnBeginDrag(PointerEventData&) {
    LayoutPages();
    _dragging = true;
    _settling = false;
    _velocity = 0;
    _dragAccum = 0;
    _dragStartPage = _current;
    onSelectionChangeStart.Raise();
}

void PageView::OnDrag(PointerEventData& e) {
    if (!_dragging || !mContent) return;
    const float k = mContent->pixelScale().x;
    // The pointer delta is in pixels; a zero scale gives no movement instead of a division by
    // zero.
    const float dx = k != 0 ? e.delta.x / k : 0;
    const float w = PageWidth();
    const float minX = -w * static_cast<float>(std::max(0, pageCount() - 1));
    float x = ContentX() + dx;
    // Past either end the pages follow at half speed and no further than a quarter page.
    if (x > 0 || x < minX) x = ContentX() + dx * 0.5f;
    // With three pages of 400, minX is -800 and x stays within -900 to 100.
    x = std::clamp(x, minX - w * 0.25f, w * 0.25f);
    SetContentX(x);
    _dragAccum += dx;
    TrackCurrent();
}

void PageView::OnEndDrag(PointerEventData&) {
    if (!_dragging) return;
    _dragging = false;
    const float w = PageWidth();
    const int n = pageCount();
    if (w <= 0 || n == 0) return;
    // The release velocity includes the last frame's motion.
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0 && _dragAccum != 0) _velocity = _velocity * 0.4f + (_dragAccum / dt) * 0.6f;
    const float pos = -ContentX() / w;
    int target = static_cast<int>(std::lround(pos));
    if (std::abs(_velocity) > mSwipeVelocityThreshold) {
        // Negative velocity moves the content left, to the next page: from 1.2 a flick gives 2, or
        // 1 the other way. The clamp holds a flick to one page from where the drag began, while a
        // slow drag may cross several.
        target = _velocity < 0 ? static_cast<int>(std::floor(pos)) + 1 : static_cast<int>(std::ceil(pos)) - 1;
        target = std::clamp(target, _dragStartPage - 1, _dragStartPage + 1);
    }
    _target = std::clamp(target, 0, n - 1);
    _settling = true;
}

void PageView::Update() {
    LayoutPages();
    const float dt = Time::unscaledDeltaTime();
    if (_dragging) {
        // Blends in 60% of the newest speed. A pointer held still lets it decay, 1000 to 400 to
        // 160, so a pause before release does not count as a flick.
        if (dt > 0) _velocity = _velocity * 0.4f + (_dragAccum / dt) * 0.6f;
        _dragAccum = 0;
        return;
    }
    if (!_settling) return;
    const float goal = -PageWidth() * static_cast<float>(_target);
    const float x = ContentX();
    // Exponential easing covers the same share of the distance per unit of time at any frame rate:
    // speed 10 over 0.1 s covers about 63%. It never quite lands, hence the snap within half a
    // unit.
    const float t = 1.0f - std::exp(-mTransitionSpeed * dt);
    const float next = x + (goal - x) * t;
    if (std::abs(goal - next) < 0.5f) {
        ArriveAt(_target);
        return;
    }
    SetContentX(next);
    TrackCurrent();
}

void PageView::Reflect(Reflector<PageView>& r) {
    r.Field("mContent", &PageView::mContent)
        .Field("mStartingScreen", &PageView::mStartingScreen)
        .Field("mTransitionSpeed", &PageView::mTransitionSpeed)
        .Field("mSwipeVelocityThreshold", &PageView::mSwipeVelocityThreshold)
        .Field("mPrevButton", &PageView::mPrevButton)
        .Field("mNextButton", &PageView::mNextButton);
}

}  // namespace engine::ui

SW_COMPONENT(engine::ui::PageView)
