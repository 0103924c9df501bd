/*
 * Keeps the stack of open screens and runs each screen's opening and closing. OnOpen puts the
 * screen on top of UIQueues, looks up its parts again and slides the content up. Close slides it
 * down and only then calls UIManager::CloseUI, which comes back through OnClose to take the screen
 * off the stack, so a screen sliding out still counts as open. Starting either slide stops the
 * other. The stack is shared by all screens and its references can go dead, so dead entries are
 * dropped or skipped before use.
 */
#include "game/core/ui/UIBase.h"

#include <algorithm>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/fx/ParticleExtension.h"
#include "game/core/ui/UIManager.h"
#include "game/core/ui/UIViewBase.h"
#include "game/core/util/AutoLinkUtil.h"

namespace game {

using engine::ui::Button;
using engine::ui::RectTransform;

void UIBase::Awake() {
    rectTransform = RectTransform::Ensure(gameObject());
    AutoLinkUtil::AutoLinkUIProperties(*this, "ui_");
    std::vector<Button*> buttons;
    gameObject()->GetComponentsInChildren(buttons, true);
    for (Button* button : buttons) {
        // The handler holds references, not pointers, so a press that comes after the screen is
        // gone does nothing.
        engine::ObjectRef<UIBase> self(this);
        engine::ObjectRef<Button> pressed(button);
        button->onClick.Add([self, pressed] {
            if (UIBase* screen = self.Get()) screen->OnButtonClick(pressed.Get());
        });
    }
}

void UIBase::OnDestroy() {
    // Gone for good (the manager went with the world): no one is told.
    std::erase_if(UIQueues, [this](const engine::ObjectRef<UIBase>& e) { return !e || e.Get() == this; });
}

void UIBase::OnShow(bool) {}

void UIBase::OnOpen(UIType _type, std::any) {
    // Set before the push, because OnShow runs inside it and may read the kind; the particle layer
    // below depends on it too.
    mType = _type;
    PushOnStack();

    // Done at the first opening only: particles added later are not collected, and the layer stays
    // that of the first kind.
    if (!_particlesCollected) {
        _particlesCollected = true;
        std::vector<ParticleExtension*> found;
        gameObject()->GetComponentsInChildren(found, true);
        for (ParticleExtension* particle : found) {
            _particles.emplace_back(particle);
            particle->SetUIParticleLayer(SortingOrderOf(mType));
        }
    }

    // Searched again at each opening. Only direct children count, and the first one named
    // "content" wins.
    _contenView.Reset();
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() == "content") {
            _contenView = RectTransform::Ensure(child->gameObject());
            break;
        }
    }

    // The list is complete before any sub-view opens, and each reference is checked again because
    // one view's OnOpen may destroy another.
    _viewBases.clear();
    std::vector<UIViewBase*> views;
    gameObject()->GetComponentsInChildren(views, false);
    for (UIViewBase* view : views) _viewBases.emplace_back(view);
    for (auto& view : _viewBases)
        if (UIViewBase* v = view.Get()) v->OnOpen();

    // A screen opened again while it slides out stays open.
    _closing.Kill();
    tweener.Kill();
    RectTransform* content = _contenView.Get();
    // Here the hook runs before this base call returns, so a subclass has not yet read its user
    // data.
    if (!content) {
        OnOpenAnimationEnd();
        return;
    }
    // Starts one screen height down: at a height of 1920 the content moves from y = -1920 to 0 in
    // 0.2 s.
    PlaceContent(-ScreenHeight());
    engine::ObjectRef<UIBase> self(this);
    tweener = engine::Tweens::To([content] { return content->anchoredPosition(); },
                                 [content](engine::Vector2 p) { content->SetAnchoredPosition(p); },
                                 engine::Vector2{0, 0}, kSlideSeconds)
                  .SetTarget(content)
                  .SetEase(engine::Ease::Linear)
                  .SetUpdate(true)
                  .OnComplete([self] {
                      if (UIBase* screen = self.Get()) screen->OnOpenAnimationEnd();
                  });
}

void UIBase::OnClose() { RemoveFromStack(); }

void UIBase::Close() {
    // A second close while the content slides out would hide the screen twice.
    if (_closing.IsActive()) return;
    // Otherwise the opening slide would keep pulling the content up against the closing one.
    tweener.Kill();
    RectTransform* content = _contenView.Get();
    if (!content) {
        UIManager::Instance()->CloseUI(mType);
        return;
    }
    // The kind is copied so that the completion needs nothing from the screen itself.
    const UIType type = mType;
    _closing = engine::Tweens::To([content] { return content->anchoredPosition(); },
                                  [content](engine::Vector2 p) { content->SetAnchoredPosition(p); },
                                  engine::Vector2{0, -ScreenHeight()}, kSlideSeconds)
                   .SetTarget(content)
                   .SetEase(engine::Ease::Linear)
                   .SetUpdate(true)
                   .OnComplete([type] { UIManager::Instance()->CloseUI(type); });
}

void UIBase::OnButtonClick(Button*) {}

void UIBase::OnOpenAnimationEnd() {}

RectTransform* UIBase::contenView() const { return _contenView.Get(); }

std::vector<UIBase*> UIBase::OpenScreens() {
    std::vector<UIBase*> out;
    for (const auto& entry : UIQueues)
        if (UIBase* screen = entry.Get()) out.push_back(screen);
    return out;
}

// Usable before Awake has set rectTransform. A missing rectangle or a height of zero falls back to
// 1920, the manager's reference height.
float UIBase::ScreenHeight() const {
    const RectTransform* rt = rectTransform ? rectTransform : RectTransform::Of(gameObject());
    const float h = rt ? rt->size().y : 0.0f;
    return h > 0 ? h : 1920.0f;
}

void UIBase::PlaceContent(float y) {
    if (RectTransform* content = _contenView.Get()) content->SetAnchoredPosition({0, y});
}

// A screen is on the stack at most once. With A, B, C open, opening A again tells C it is covered
// and gives B, C, A. Dropping dead entries first keeps back() valid.
void UIBase::PushOnStack() {
    std::erase_if(UIQueues, [this](const engine::ObjectRef<UIBase>& e) { return !e || e.Get() == this; });
    if (!UIQueues.empty()) UIQueues.back()->OnShow(false);
    UIQueues.emplace_back(this);
    OnShow(true);
}

// With A, B, C open, closing C calls OnShow(false) on C, then OnShow(true) on B; closing B instead
// calls neither. A screen not on the stack is left alone, so a repeated OnClose does nothing.
void UIBase::RemoveFromStack() {
    std::erase_if(UIQueues, [](const engine::ObjectRef<UIBase>& e) { return !e; });
    auto it = std::find_if(UIQueues.begin(), UIQueues.end(),
                           [this](const engine::ObjectRef<UIBase>& e) { return e.Get() == this; });
    if (it == UIQueues.end()) return;
    // Must be worked out before the erase, which invalidates the iterator.
    const bool wasTop = std::next(it) == UIQueues.end();
    if (wasTop) OnShow(false);
    UIQueues.erase(it);
    // Only a screen that comes back to the top is told; one closed from the middle of the stack
    // leaves the top as it was.
    if (wasTop && !UIQueues.empty()) UIQueues.back()->OnShow(true);
}

void UIBase::Reflect(engine::Reflector<UIBase>& r) { r.Field("mType", &UIBase::mType); }

}  // namespace game

SW_COMPONENT(game::UIBase)
