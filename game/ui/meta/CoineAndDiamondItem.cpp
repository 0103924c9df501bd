/*
 * Moves one icon along a curve and then hands it back. BeginToFly takes the icon's current local
 * position as the start, so the caller must place it first; it picks a random bend, asks mParent
 * for the end point once and runs a tween from 0 to 1. Land then reports the amount and returns
 * the icon for reuse.
 */
#include "game/ui/meta/CoineAndDiamondItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/assets/AddressPathConfig.h"
#include "game/core/util/RandomUtil.h"
#include "game/ui/meta/CoineAndDiamondFlyUI.h"

namespace game {

void CoineAndDiamondItem::Reflect(engine::Reflector<CoineAndDiamondItem>& r) {
    r.Field("mTypeImge", &CoineAndDiamondItem::mTypeImge).Field("mParent", &CoineAndDiamondItem::mParent);
}

void CoineAndDiamondItem::OnDestroy() { _fly.Kill(); }

engine::Vector3 CoineAndDiamondItem::Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t) {
    // The three weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25.
    const float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * t * u) + p2 * (t * t);
}

void CoineAndDiamondItem::BeginToFly(float count, bool isCoine, EndCallBack callBack) {
    _amount = count;
    _isCoine = isCoine;
    endCallBack = std::move(callBack);
    if (mTypeImge)
        mTypeImge->SetSprite(AddressPathConfig::MainTexturePath + (isCoine ? "[Asd_icon_gold]" : "[Store_icon_gems1]"));
    gameObject()->SetActive(true);

    engine::Transform& t = gameObject()->transform();
    const engine::Vector3 p0 = t.localPosition();
    engine::Vector3 p2 = p0;
    if (mParent) p2 = mParent->TargetFor(isCoine, t.parent());
    const engine::Vector3 p1 = p0 + engine::Vector3{static_cast<float>(RandomUtil::RandomFromRange(-150, 150)),
                                                    static_cast<float>(RandomUtil::RandomFromRange(-50, 300)), 0};
    _fly.Kill();
    // The tween's callbacks hold an ObjectRef and look it up at each step, so they do nothing once
    // the icon is gone.
    engine::ObjectRef<CoineAndDiamondItem> self(this);
    _fly = engine::Tweens::Virtual(0.0f, 1.0f, kFlySeconds,
                                   [self, p0, p1, p2](float v) {
                                       if (CoineAndDiamondItem* me = self.Get())
                                           me->gameObject()->transform().SetLocalPosition(Bezier(p0, p1, p2, v));
                                   })
               .SetEase(engine::Ease::Linear)
               .SetUpdate(true)
               .SetTarget(this)
               .OnComplete([self] {
                   if (CoineAndDiamondItem* me = self.Get()) me->Land();
               });
}

void CoineAndDiamondItem::Land() {
    // Taken out before the call, so one flight can run it only once. The icon is handed back last,
    // when it is already hidden and free for the next flight.
    EndCallBack done = std::move(endCallBack);
    endCallBack = nullptr;
    if (done) done(_isCoine, _amount);
    gameObject()->SetActive(false);
    if (mParent) mParent->OnItemHidden(this);
}

}  // namespace game

SW_COMPONENT(game::CoineAndDiamondItem)
