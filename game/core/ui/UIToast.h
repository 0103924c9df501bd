#pragma once
// The toast screen: short messages that rise and fade one after the other, at least
// ToastShowBetween real seconds apart, so that they also come while game time is stopped.
#include <deque>
#include <string>

#include "engine/math/Vector.h"
#include "game/core/ui/UIBase.h"

namespace engine {
struct Sprite;
}

namespace game {

class UIToastItem;
struct GameConfigBean;

class UIToast : public UIBase {
public:
    /// How far a toast rises while it fades, canvas units.
    static constexpr float kRise = 100.0f;

    /// The template toast (the first idle item once the screen runs).
    UIToastItem* ui_Toast = nullptr;
    std::deque<engine::ObjectRef<UIToastItem>> _freeItems;
    std::deque<engine::ObjectRef<UIToastItem>> _noticeItems;
    /// Seconds until the next toast may start.
    float timeBetween = 0;

    void Awake() override;
    void Update() override;

    /// Prepares a toast (transparent, at `localPos`) and queues it.
    void ShowUIToast(const std::string& notice, const engine::Sprite* icon, engine::Vector3 localPos);

    static void Reflect(engine::Reflector<UIToast>& r);

private:
    void StartToast(UIToastItem* item, const GameConfigBean& config);
    UIToastItem* TakeIdleItem();
};

}  // namespace game
