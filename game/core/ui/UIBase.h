#pragma once
// Base of every screen.
//
// A screen binds its "ui_" fields to its children by name and routes the presses of every
// button beneath it (inactive ones included) to OnButtonClick once, when it is created. Opening
// puts it on top of the stack of open screens, sets the layer of its particles, opens its
// active sub-views and slides its "content" child up from below the screen; closing slides the
// content back down and has the screen manager hide the screen.
//
// Hooks, as subclasses use them:
//   Awake()                  creation; extend it and call the base first
//   OnOpen(type, userData)   call the base first, then read the user data and refresh
//   OnOpenAnimationEnd()     the content has arrived (at once when there is no "content")
//   OnButtonClick(button)    every press of a button beneath the screen
//   Close()                  own work first, then the base
//   OnClose()                while being hidden; the base takes the screen off the stack
//   OnShow(show)             false when covered by a newly opened screen, true when on top again
#include <any>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/tween/Tweens.h"
#include "game/core/ui/UIType.h"
#include "game/core/util/BaseBehaviour.h"

namespace engine {
template <class T>
class Reflector;
}
namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace game {

class ParticleExtension;
class UIViewBase;

class UIBase : public BaseBehaviour {
public:
    /// How long the content takes to slide in or out, real seconds.
    static constexpr float kSlideSeconds = 0.2f;

    /// The screen's own rectangle.
    engine::ui::RectTransform* rectTransform = nullptr;
    /// The running open animation.
    engine::Tween tweener;
    /// The open screens in opening order; the last one is the top.
    static inline std::vector<engine::ObjectRef<UIBase>> UIQueues;
    /// The kind it was opened as.
    UIType mType = UIType::MainUI;

    void Awake() override;
    void OnDestroy() override;

    virtual void OnShow(bool show);
    virtual void OnOpen(UIType _type, std::any userData);
    virtual void OnClose();
    virtual void Close();
    virtual void OnButtonClick(engine::ui::Button* item);
    virtual void OnOpenAnimationEnd();

    /// The "content" child found at the last opening, if any.
    engine::ui::RectTransform* contenView() const;
    /// The open screens from the bottom to the top (dead entries skipped).
    static std::vector<UIBase*> OpenScreens();

    static void Reflect(engine::Reflector<UIBase>& r);

protected:
    /// The distance the content travels: the screen's height in canvas units.
    float ScreenHeight() const;
    /// Moves the content to the anchored position (0, y).
    void PlaceContent(float y);

    engine::ObjectRef<engine::ui::RectTransform> _contenView;
    std::vector<engine::ObjectRef<ParticleExtension>> _particles;
    std::vector<engine::ObjectRef<UIViewBase>> _viewBases;

private:
    void PushOnStack();
    void RemoveFromStack();

    bool _particlesCollected = false;
    engine::Tween _closing;
};

}  // namespace game
