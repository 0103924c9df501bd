#pragma once
// The reward-flight layer shown with the main menu: for every announced reward (GameEvent::OnGetCoinOrDiamondKey) a handful of icons flying from
// where it appeared to its counter. The reward is credited once, when the first icon lands.
#include <any>
#include <deque>

#include "engine/math/Vector.h"
#include "game/core/ui/UIBase.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
}

namespace game {

class CoineAndDiamondItem;
class MainCoinArea;
class MianDiamondArea;
struct CoinOrDiamondKey;

class CoineAndDiamondFlyUI : public UIBase {
public:
    /// The menu's counters (found in the menu when not set).
    MainCoinArea* ui_CoinArea = nullptr;
    MianDiamondArea* ui_MianDiamondArea = nullptr;
    /// The icon template (inactive).
    CoineAndDiamondItem* ui_DefaultItem = nullptr;
    /// Opens the settings; absent until a settings screen exists.
    engine::ui::Button* ui_Setting = nullptr;
    std::deque<CoineAndDiamondItem*> _cacheItems;

    /// A reward to fly and credit.
    void OnGetCoinOrDiamond(const CoinOrDiamondKey& obj);
    /// An icon that has landed waits for the next reward.
    void OnItemHidden(CoineAndDiamondItem* item);
    /// Credits a whole reward (the first icon's landing).
    static void OnAnimationEndCallBack(bool isCoin, float amount);
    /// The counter icon of a kind, in the local space of `space`.
    engine::Vector3 TargetFor(bool isCoin, const engine::Transform* space);

    void Start() override;
    void OnDestroy() override;
    void OnShow(bool show) override;
    void OnButtonClick(engine::ui::Button* item) override;
    static void Reflect(engine::Reflector<CoineAndDiamondFlyUI>& r);

private:
    CoineAndDiamondItem* TakeItem();
    void FindCounters();
    bool _subscribed = false;
};

}  // namespace game
