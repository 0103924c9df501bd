/*
 * Turns each attack event into a floating number. OnShowItem converts the hit's world position to
 * the layer's space, takes an item from the free list or copies the template, starts its animation
 * and then shifts it into the play area. An item sits in the in-use list until it reports its end
 * through OnDamageItemShowEnd, which moves it to the free list.
 */
#include "game/ui/battle/DamageUI.h"

#include <algorithm>

#include "engine/assets/Prefab.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/util/Vector3Util.h"
#include "game/ui/battle/DamageItem.h"

namespace game {

void DamageUI::Reflect(engine::Reflector<DamageUI>& r) { r.Base<UIBase>().Field("mDefaultItem", &DamageUI::mDefaultItem).Field("mPlayArea", &DamageUI::mPlayArea);
}

void DamageUI::Awake() {
    UIBase::Awake();
    // Room for a busy battle's numbers up front: a hit then takes a number without allocating.
    _onUseItems.reserve(256);
    _freeItems.reserve(256);
    if (mDefaultItem) mDefaultItem->gameObject()->SetActive(false);
    GameEvent::OnCharacterGetAttack.Add(this, &DamageUI::OnShowItem);
}

// Undoes the subscription made in Awake, so that the event does not call a layer that is gone.
void DamageUI::OnDestroy() {
    GameEvent::OnCharacterGetAttack.Remove(this, &DamageUI::OnShowItem);
    UIBase::OnDestroy();
}

void DamageUI::OnOpen(UIType _type, std::any userData) { UIBase::OnOpen(_type, userData); }

void DamageUI::OnShowItem(const CharacterAttackInfo& data) {
    if (!mDefaultItem) return;
    const engine::Camera* camera = engine::Camera::main();
    auto* rt = engine::ui::RectTransform::Of(gameObject());
    if (!camera || !rt) return;
    const engine::Vector3 pos = Vector3Util::WorldToUILoaclPos(data.localPos, *camera, rt->size());
    DamageItem* item = getFreeItem();
    if (!item) return;
    item->ShowDamageItem(pos, data.damage, data.fontType);
    // Both rectangles are measured from the layer's centre, where the numbers are placed from.
    const engine::ui::RectTransform* area = mPlayArea ? mPlayArea : rt;
    const engine::Vector2 centre = area == rt ? engine::Vector2{} : area->anchoredPosition();
    const engine::Vector2 half = area->size() * 0.5f;
    // Must follow ShowDamageItem, since the fit is measured from the text and font type set there.
    // An area of 600 x 1000 centred at (0, -100) gives a box from (-300, -600) to (300, 400).
    item->KeepInside(centre - half, centre + half);
}

// Needs mDefaultItem to be set; OnShowItem checks it first. Returns null when the template cannot
// be copied or the copy has no DamageItem.
DamageItem* DamageUI::getFreeItem() {
    DamageItem* item = nullptr;
    if (!_freeItems.empty()) {
        item = _freeItems.front();
        _freeItems.erase(_freeItems.begin());
    } else {
        engine::GameObject* copy = engine::Instantiate(mDefaultItem->gameObject(), mDefaultItem->gameObject()->transform().parent());
        item = copy ? copy->GetComponent<DamageItem>() : nullptr;
        if (!item) return nullptr;
        item->InitParent(this);
    }
    engine::Transform& t = item->gameObject()->transform();
    const engine::Transform& tpl = mDefaultItem->gameObject()->transform();
    t.SetLocalScale(tpl.localScale());
    t.SetLocalRotation(tpl.localRotation());
    item->gameObject()->SetActive(true);
    _onUseItems.push_back(item);
    return item;
}

void DamageUI::OnDamageItemShowEnd(DamageItem* item) {
    const auto it = std::find(_onUseItems.begin(), _onUseItems.end(), item);
    // An item not in use is ignored, so a repeated report cannot put it in the free list twice and
    // give one object to two hits.
    if (it == _onUseItems.end()) return;
    _onUseItems.erase(it);
    _freeItems.push_back(item);
}

}  // namespace game

SW_COMPONENT(game::DamageUI)
