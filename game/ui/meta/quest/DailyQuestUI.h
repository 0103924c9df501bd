#pragma once
// The daily quest screen: the day's three quests from the rotation, the all-done reward and the
// time left until the quests refresh at midnight.
#include <any>
#include <string>
#include <vector>

#include "game/core/config/QuestBean.h"
#include "game/core/ui/UIBase.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class DailyQuestUIItem;
class DailyTotalItem;

class DailyQuestUI : public UIBase {
public:
    DailyTotalItem* mTopItem = nullptr;
    std::vector<DailyQuestUIItem*> mItems;
    engine::ui::Button* ui_Close = nullptr;
    engine::ui::Text* ui_RefreshText = nullptr;

    /// Today's quest `i` of `perDay`: the Quest row at (i + rotation x perDay) modulo the rows.
    static const QuestBean* TodayQuest(int i, int perDay);
    /// Refreshes the menu's quest dot when the menu has said how.
    static void CheckQuestDot();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnOpen(UIType _type, std::any userData) override;
    void RefreshUI();
    void OnTodayEnd();
    void OnButtonClick(engine::ui::Button* item) override;

    static void Reflect(engine::Reflector<DailyQuestUI>& r);

private:
    int64_t _shownSeconds = -1;
    std::string _refreshText;
};

}  // namespace game
