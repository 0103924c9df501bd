#pragma once
// One stat row of the upgrades panel: the stat's level and value, the coin price of its next
// level and the level-up button. A click buys one level; holding the button buys one level
// every 0.1 s of real time until the press ends or the stat reaches its top level. Every
// attempt counts toward the daily "upgrades" quest, paid or not.
//
// Which stat the row sells is set in the prefab (`mStat`: ATK, ASP, ARA, HP, HR, CRI, CRF or
// Bonus); the level field, the stat field and the develop columns follow from it.
#include <cstdint>
#include <string>

#include "engine/core/Routine.h"
#include "game/core/ui/UIViewBase.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class MainUpgrade;
struct developBean;
struct UpgradeStat;

class MainUpgradeItem : public UIViewBase {
public:
    /// Seconds of real time between two level-ups of a hold.
    static constexpr float kRepeatSeconds = 0.1f;

    engine::ui::Text* ui_Title = nullptr;
    engine::ui::Image* ui_Icon = nullptr;
    engine::ui::Button* ui_Upgrade = nullptr;
    engine::ui::Text* ui_UpgradeValue = nullptr;
    engine::ui::Text* ui_Vaule = nullptr;
    engine::ui::Text* ui_Level = nullptr;
    /// True shows the value as a plain number, false as a percentage.
    bool mIsNormal = true;
    MainUpgrade* mParent = nullptr;
    /// The stat code this row sells.
    std::string mStat;

    const developBean* _currentBean = nullptr;
    const developBean* _nextBean = nullptr;
    /// The next level is affordable now (the upgrades tab's dot reads it).
    bool mIsCanUpgrade = false;
    /// A hold is repeating level-ups.
    bool isOnLongPress = false;

    void Awake() override;
    void OnDestroy() override;
    void OnButtonClick(engine::ui::Button* item) override;

    void RefreshUI();
    void OnLevelUpButtonEvent();
    void OnLongPress();
    void OnPressEnd();
    void OnMoneyChanged(double);

    /// The row's current level (0 when the stat code is unknown).
    int32_t Level() const;

    static void Reflect(engine::Reflector<MainUpgradeItem>& r);

private:
    engine::Routine Repeat();
    void StopRepeat();

    const UpgradeStat* _stat = nullptr;
    engine::RoutineHandle _repeat{};
    bool _inRepeat = false;
    // The release that ends a hold also reaches the button as a click; that one buys nothing.
    uint64_t _pressEndFrame = UINT64_MAX;
};

}  // namespace game
