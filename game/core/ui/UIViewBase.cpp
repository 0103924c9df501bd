/*
 * Binds a view's fields and forwards the clicks of its child buttons to the virtual OnButtonClick,
 * which subclasses override. Awake does both, so an override that skips it gets neither links nor
 * clicks.
 */
#include "game/core/ui/UIViewBase.h"

#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/util/AutoLinkUtil.h"

namespace game {

using engine::ui::Button;

void UIViewBase::Awake() {
    rectTransform = engine::ui::RectTransform::Ensure(gameObject());
    AutoLinkUtil::AutoLinkUIProperties(*this, "ui_");
    // Unlike a screen, a sub-view hears only the buttons that are active when it is created.
    std::vector<Button*> buttons;
    gameObject()->GetComponentsInChildren(buttons, false);
    for (Button* button : buttons) {
        // The listener holds ObjectRefs, so a click that arrives after the view has gone does
        // nothing.
        engine::ObjectRef<UIViewBase> self(this);
        engine::ObjectRef<Button> pressed(button);
        button->onClick.Add([self, pressed] {
            if (UIViewBase* view = self.Get()) view->OnButtonClick(pressed.Get());
        });
    }
}

void UIViewBase::OnOpen() {}

void UIViewBase::OnButtonClick(Button*) {}

void UIViewBase::Reflect(engine::Reflector<UIViewBase>&) {}

}  // namespace game

SW_COMPONENT(game::UIViewBase)
