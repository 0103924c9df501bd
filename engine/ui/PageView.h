#pragma once
// A horizontal page view that snaps: the children of `content` are pages as wide as this
// element (the viewport), side by side. Dragging moves them with the pointer; on release a
// fast flick turns to the next or previous page and a slow one settles on the nearest, easing
// in on real time. Give the viewport (or the pages) a graphic that takes rays, or nothing
// reaches it to drag.
//
// Events: onPanelChanged when the page nearest the middle changes (during a drag or a
// move), onPanelSelected when the view comes to rest on a page, onSelectionChangeStart when
// a drag or a move begins.
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class Reflector;
}

namespace engine::ui {

class RectTransform;
class Button;

class PageView final : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Event<int> onPanelChanged;
    Event<int> onPanelSelected;
    Event<> onSelectionChangeStart;

    int currentPage() const { return _current; }
    int pageCount() const;
    bool isMoving() const { return _settling || _dragging; }
    /// Turns to a page (clamped), easing there or at once.
    void GoToScreen(int page, bool immediate = false);
    void NextScreen() { GoToScreen(_target + 1); }
    void PreviousScreen() { GoToScreen(_target - 1); }
    RectTransform* content() const { return mContent; }
    void SetContent(RectTransform* c) { mContent = c; }
    float transitionSpeed() const { return mTransitionSpeed; }
    void SetTransitionSpeed(float s) { mTransitionSpeed = s; }
    /// Canvas units per second above which a release turns the page whatever the distance.
    float swipeVelocityThreshold() const { return mSwipeVelocityThreshold; }
    void SetSwipeVelocityThreshold(float v) { mSwipeVelocityThreshold = v; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(Reflector<PageView>& r);

private:
    float PageWidth() const;
    /// Places the pages and the content for the viewport's width.
    void LayoutPages();
    float ContentX() const;
    void SetContentX(float x);
    void TrackCurrent();
    void ArriveAt(int page);

    RectTransform* mContent = nullptr;
    int mStartingScreen = 0;
    float mTransitionSpeed = 10.0f;
    float mSwipeVelocityThreshold = 300.0f;
    Button* mPrevButton = nullptr;
    Button* mNextButton = nullptr;

    int _current = 0;
    int _target = 0;
    int _dragStartPage = 0;
    bool _dragging = false;
    bool _settling = false;
    bool _started = false;
    bool _turnedBeforeStart = false;
    float _velocity = 0;
    float _dragAccum = 0;
    float _laidOutWidth = -1;
    int _laidOutCount = -1;
};

}  // namespace engine::ui
