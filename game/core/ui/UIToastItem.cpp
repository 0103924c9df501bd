/*
 * Displays one notice at a time and is refilled for the next. Awake secures the canvas group
 * through which alpha and SetAlpha work, and SetItem overwrites what the previous notice left
 * behind.
 */
#include "game/core/ui/UIToastItem.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void UIToastItem::Awake() {
    UIViewBase::Awake();
    _canvasGroup = gameObject()->GetComponent<engine::ui::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject()->AddComponent<engine::ui::CanvasGroup>();
    // A toast is only something to look at; it never takes a press meant for the screen below.
    _canvasGroup->SetBlocksRaycasts(false);
}

void UIToastItem::SetItem(const NoticeItem& item) {
    mitem = item;
    if (ui_Icon) {
        if (item.mIcon) {
            // A previous notice without an icon may have hidden this object, so it is switched on
            // again.
            ui_Icon->gameObject()->SetActive(true);
            ui_Icon->SetSprite(item.mIcon);
            ui_Icon->SetNativeSize();
        } else {
            ui_Icon->gameObject()->SetActive(false);
        }
    }
    if (ui_Notices) ui_Notices->SetText(item.mNotice);
    transform()->SetLocalPosition(item.mLocalPos);
}

// Without a canvas group, as before Awake, this reads as opaque and SetAlpha is ignored.
float UIToastItem::alpha() const { return _canvasGroup ? _canvasGroup->alpha() : 1.0f; }

void UIToastItem::SetAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

void UIToastItem::Reflect(engine::Reflector<UIToastItem>& r) {
    r.Base<UIViewBase>().Field("ui_Icon", &UIToastItem::ui_Icon).Field("ui_Notices", &UIToastItem::ui_Notices);
}

}  // namespace game

SW_COMPONENT(game::UIToastItem)
