#pragma once
// One of the day's quests: its title, the progress toward its target, the reward and the claim
// button, which is offered once the target is reached and turns into a check mark once taken.
#include <cstdint>

#include "game/core/config/QuestBean.h"
#include "game/core/ui/UIViewBase.h"

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class DailyQuestUI;

class DailyQuestUIItem : public UIViewBase {
public:
    engine::ui::Text* ui_Title = nullptr;
    engine::ui::Slider* ui_Slider = nullptr;
    engine::ui::Text* ui_Progress = nullptr;
    /// The reward's currency.
    engine::ui::Image* ui_Icon = nullptr;
    /// The reward's amount; its coins fly from here.
    engine::ui::Text* ui_Count = nullptr;
    engine::ui::Button* ui_Claim = nullptr;
    /// The quest's picture.
    engine::ui::Image* ui_LeftIcon = nullptr;

    void RefreshData(const QuestBean& bean, DailyQuestUI* parent);
    /// The target is reached, whether the reward was taken or not.
    bool mIsFinish() const { return _isFinish; }
    const QuestBean& bean() const { return _bean; }
    void OnButtonClick(engine::ui::Button* item) override;

    static void Reflect(engine::Reflector<DailyQuestUIItem>& r);

private:
    void CheckInfo();
    void CheckProgress();
    void FillInfo();

    QuestBean _bean;
    DailyQuestUI* _parent = nullptr;
    QuestType _type = QuestType::playGames;
    float _progress = 0;
    bool _isFinish = false;
    int32_t _currentCount = 0;
};

}  // namespace game
