#pragma once
// Base of a part of a screen that handles its own buttons (a tab, a list item). It binds its
// "ui_" fields by name when created and hears every press of a button beneath it; a button
// beneath both a screen and its sub-view reaches both. The screen calls OnOpen on its active
// sub-views each time it opens.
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

class UIViewBase : public BaseBehaviour {
public:
    engine::ui::RectTransform* rectTransform = nullptr;

    /// Creation; extend it and call the base first.
    void Awake() override;
    virtual void OnOpen();
    virtual void OnButtonClick(engine::ui::Button* item);

    static void Reflect(engine::Reflector<UIViewBase>& r);
};

}  // namespace game
