/*
 * Answers a reward event by launching several icons and adding the reward to the profile through
 * one of them. OnGetCoinOrDiamond checks the amount, takes icons from _cacheItems or clones the
 * template, scatters them round the start point and starts each flight. The icon asks TargetFor
 * where to go, and on landing runs its callback, if it has one, and returns through OnItemHidden
 * to the cache. Start and target are both converted to the local space of the template's parent,
 * under which the clones are created.
 */
#include "game/ui/meta/CoineAndDiamondFlyUI.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Prefab.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/RandomUtil.h"
#include "game/core/util/UtilsLog.h"
#include "game/ui/meta/CoineAndDiamondItem.h"
#include "game/ui/meta/MainCoinArea.h"
#include "game/ui/meta/MianDiamondArea.h"

namespace game {

void CoineAndDiamondFlyUI::Reflect(engine::Reflector<CoineAndDiamondFlyUI>& r) {
    r.Base<UIBase>()
        .Field("ui_CoinArea", &CoineAndDiamondFlyUI::ui_CoinArea)
        .Field("ui_MianDiamondArea", &CoineAndDiamondFlyUI::ui_MianDiamondArea)
        .Field("ui_DefaultItem", &CoineAndDiamondFlyUI::ui_DefaultItem)
        .Field("ui_Setting", &CoineAndDiamondFlyUI::ui_Setting);
}

void CoineAndDiamondFlyUI::Start() {
    GameEvent::OnGetCoinOrDiamondKey.Add(this, &CoineAndDiamondFlyUI::OnGetCoinOrDiamond);
    _subscribed = true;
}

void CoineAndDiamondFlyUI::OnDestroy() {
    // Start may not have run when the object is destroyed, so the handler is removed only if it
    // was added.
    if (_subscribed) GameEvent::OnGetCoinOrDiamondKey.Remove(this, &CoineAndDiamondFlyUI::OnGetCoinOrDiamond);
    UIBase::OnDestroy();
}

void CoineAndDiamondFlyUI::OnShow(bool show) {
    UIBase::OnShow(show);
    if (ui_DefaultItem) ui_DefaultItem->gameObject()->SetActive(false);
}

void CoineAndDiamondFlyUI::OnButtonClick(engine::ui::Button* item) {
    if (item && item == ui_Setting) UIManager::Instance()->ShowUI(UIType::SettingUI);
}

void CoineAndDiamondFlyUI::FindCounters() {
    // The counters are the menu's own; the layer finds them there once the menu exists.
    UIBase* menu = UIManager::Instance()->mMain.Get();
    if (!menu) return;
    // Only empty fields are filled, so counters set beforehand win and the search is not repeated
    // once both are found.
    if (!ui_CoinArea) ui_CoinArea = menu->gameObject()->GetComponentInChildren<MainCoinArea>(true);
    if (!ui_MianDiamondArea) ui_MianDiamondArea = menu->gameObject()->GetComponentInChildren<MianDiamondArea>(true);
}

engine::Vector3 CoineAndDiamondFlyUI::TargetFor(bool isCoin, const engine::Transform* space) {
    FindCounters();
    const engine::ui::Image* icon = isCoin ? (ui_CoinArea ? ui_CoinArea->ui_Icon : nullptr)
                                           : (ui_MianDiamondArea ? ui_MianDiamondArea->ui_Icon : nullptr);
    // Without a counter icon the flight still takes place, towards the local origin, so the
    // reward's callback runs all the same.
    if (!icon) return {};
    const engine::Vector3 world = icon->gameObject()->transform().position();
    engine::Vector3 local = space ? space->InverseTransformPoint(world) : world;
    local.z = 0;
    return local;
}

CoineAndDiamondItem* CoineAndDiamondFlyUI::TakeItem() {
    while (!_cacheItems.empty()) {
        CoineAndDiamondItem* item = _cacheItems.front();
        _cacheItems.pop_front();
        if (item) return item;
    }
    if (!ui_DefaultItem) return nullptr;
    engine::GameObject* copy =
        engine::Instantiate(ui_DefaultItem->gameObject(), ui_DefaultItem->gameObject()->transform().parent());
    auto* item = copy ? copy->GetComponent<CoineAndDiamondItem>() : nullptr;
    // Set only on new clones: a cached icon came back through its mParent and so has it already.
    // The icon needs it both to find its target and to return here.
    if (item) item->mParent = this;
    return item;
}

void CoineAndDiamondFlyUI::OnGetCoinOrDiamond(const CoinOrDiamondKey& obj) {
    // An amount that is not a number, or a negative one, is the caller's mistake: say so and
    // credit nothing rather than fly it.
    if (!std::isfinite(obj.amount) || obj.amount < 0) {
        UtilsLog::Log("参数不正确");
        return;
    }
    // The upper bound is exclusive: 12 to 15 icons for a big burst, otherwise 4 to 7.
    const int n = obj.bigBurst ? RandomUtil::RandomFromRange(12, 16) : RandomUtil::RandomFromRange(4, 8);
    const engine::Transform* space = ui_DefaultItem ? ui_DefaultItem->gameObject()->transform().parent() : nullptr;
    engine::Vector3 start = space ? space->InverseTransformPoint(obj.startPos) : obj.startPos;
    start.z = 0;
    for (int i = 0; i < n; ++i) {
        CoineAndDiamondItem* item = TakeItem();
        if (!item) return;
        item->gameObject()->transform().SetLocalPosition(
            start + engine::Vector3{static_cast<float>(RandomUtil::RandomFromRange(-120, 120)),
                                    static_cast<float>(RandomUtil::RandomFromRange(-100, 100)), 0});
        // Each icon carries the full amount, but only the first gets the callback; a reward of 100
        // on 5 icons therefore adds 100, not 500.
        item->BeginToFly(static_cast<float>(obj.amount), obj.isCoin,
                         i == 0 ? CoineAndDiamondItem::EndCallBack(&CoineAndDiamondFlyUI::OnAnimationEndCallBack)
                                : CoineAndDiamondItem::EndCallBack());
    }
}

void CoineAndDiamondFlyUI::OnItemHidden(CoineAndDiamondItem* item) {
    // The check keeps an icon from being queued twice, which would let TakeItem hand it to two
    // flights at once.
    if (std::find(_cacheItems.begin(), _cacheItems.end(), item) == _cacheItems.end()) _cacheItems.push_back(item);
}

void CoineAndDiamondFlyUI::OnAnimationEndCallBack(bool isCoin, float amount) {
    if (isCoin)
        UserInfoManager::Instance()->AddMoney(static_cast<int64_t>(amount));
    else
        UserInfoManager::Instance()->AddDiamond(static_cast<int32_t>(amount));
}

}  // namespace game

SW_COMPONENT(game::CoineAndDiamondFlyUI)
