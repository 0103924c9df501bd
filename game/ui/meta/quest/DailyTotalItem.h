#pragma once
// The all-done row of the quest screen: a diamond reward once all of the day's quests reach
// their targets, whether their own rewards were taken or not.
#include <cstdint>

#include "game/core/ui/UIViewBase.h"

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class DailyQuestUI;

class DailyTotalItem : public UIViewBase {
public:
    engine::ui::Text* ui_Title = nullptr;
    engine::ui::Slider* ui_Slider = nullptr;
    engine::ui::Text* ui_Progress = nullptr;
    engine::ui::Image* ui_Icon = nullptr;
    engine::ui::Text* ui_Count = nullptr;
    engine::ui::Button* ui_Claim = nullptr;

    void RefreshData(DailyQuestUI* parent);
    void CheckInfo();
    void OnButtonClick(engine::ui::Button* item) override;

    static void Reflect(engine::Reflector<DailyTotalItem>& r);

private:
    DailyQuestUI* _parent = nullptr;
    int32_t _finishCount = 0;
};

}  // namespace game
