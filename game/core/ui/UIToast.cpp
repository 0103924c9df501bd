/*
 * Shows short notices one after another from a stock of reusable items. ShowUIToast takes an idle
 * item, fills it and leaves it active but transparent in _noticeItems; Update starts the front one
 * once timeBetween has run out, and StartToast moves and fades it with two tweens. When the fade
 * completes, the item joins _freeItems, so the template and its copies circulate between the two
 * queues.
 */
#include "game/core/ui/UIToast.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/config/GameConfigBean.h"
#include "game/core/flow/GameManager.h"
#include "game/core/ui/UIToastItem.h"
#include "game/core/util/PlatformLog.h"

namespace game {

namespace {
// Until the tuning asset has arrived a toast uses the asset's defaults.
const GameConfigBean& ToastConfig() {
    // Static because the function returns a reference, which must stay valid after the call.
    static const GameConfigBean defaults;
    if (GameManager::HasInstance())
        if (const GameConfigBean* config = GameManager::Instance()->GameConfig()) return *config;
    return defaults;
}
}  // namespace

void UIToast::Awake() {
    UIBase::Awake();
    if (ui_Toast) _freeItems.emplace_back(ui_Toast);
    else PlatformLog::LogError("ToastUI: no toast template named \"Toast\" with a UIToastItem");
}

UIToastItem* UIToast::TakeIdleItem() {
    // Entries whose object has gone are dropped on the way. Only when no idle item is left is the
    // template copied, so the stock grows to the number of toasts pending or showing at once.
    while (!_freeItems.empty()) {
        UIToastItem* item = _freeItems.front().Get();
        _freeItems.pop_front();
        if (item) return item;
    }
    if (!ui_Toast) return nullptr;
    engine::GameObject* copy = engine::Instantiate(ui_Toast->gameObject(), transform());
    return copy ? copy->GetComponent<UIToastItem>() : nullptr;
}

void UIToast::ShowUIToast(const std::string& notice, const engine::Sprite* icon, engine::Vector3 localPos) {
    UIToastItem* item = TakeIdleItem();
    if (!item) return;
    // Activation comes before SetAlpha, which does nothing while the item has no canvas group.
    item->gameObject()->SetActive(true);
    item->SetItem(NoticeItem{notice, icon, localPos});
    item->SetAlpha(0);
    _noticeItems.emplace_back(item);
}

void UIToast::Update() {
    // The wait is set anew at each start, not added to, so a late frame never shortens the next
    // gap: with a wait of 0.5 and frames of 0.2, the next toast starts after 0.6. It keeps falling
    // below zero while the queue is empty, so a toast after a quiet spell starts at the next
    // Update.
    timeBetween -= engine::Time::unscaledDeltaTime();
    if (timeBetween > 0) return;
    while (!_noticeItems.empty()) {
        UIToastItem* item = _noticeItems.front().Get();
        _noticeItems.pop_front();
        // A vanished item costs no waiting time; the loop goes straight on to the next.
        if (!item) continue;
        const GameConfigBean& config = ToastConfig();
        StartToast(item, config);
        timeBetween = config.ToastShowBetween;
        return;
    }
}

void UIToast::StartToast(UIToastItem* item, const GameConfigBean& config) {
    item->SetAlpha(1);
    engine::Transform* t = item->transform();
    const engine::Vector3 from = t->localPosition();
    // The rise runs on real time like the fade: a toast shown over a paused game still rises.
    engine::Tweens::DoLocalMove(t, from + engine::Vector3{0, kRise, 0}, config.ToastShowTime)
        .SetEase(engine::Ease::OutQuart)
        .SetUpdate(true);
    engine::ObjectRef<UIToast> self(this);
    engine::ObjectRef<UIToastItem> toast(item);
    // With these easings the toast rises early and fades late: at half of ToastShowTime it has
    // risen about 94 of 100 units and its alpha is still about 0.94. The callbacks hold ObjectRefs
    // because the item or the screen may be gone before the tween ends.
    engine::Tweens::To([toast] { return toast ? toast->alpha() : 0.0f; },
                       [toast](float a) {
                           if (UIToastItem* i = toast.Get()) i->SetAlpha(a);
                       },
                       0.0f, config.ToastShowTime)
        .SetTarget(item)
        .SetEase(engine::Ease::InQuart)
        .SetUpdate(true)
        .OnComplete([self, toast] {
            // A tween completes once, so the item comes back to the idle queue once.
            if (UIToast* screen = self.Get()) screen->_freeItems.push_back(toast);
        });
}

void UIToast::Reflect(engine::Reflector<UIToast>& r) {
    r.Base<UIBase>().Field("ui_Toast", &UIToast::ui_Toast);
}

}  // namespace game

SW_COMPONENT(game::UIToast)
