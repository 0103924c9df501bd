#pragma once
// One entry of the store: a diamond pack, a coin pack, a diamond chest or the video chest,
// shown from its shop row. The video chest is free the first time, then costs one rewarded
// video, at most mMaxStoreWatchAdForBox a day; when the day's are used up the entry counts
// down to midnight.
#include <cstdint>

#include "game/core/ui/UIViewBase.h"
#include "game/core/util/LocalDateTime.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct shopBean;

class MainStoreItem : public UIViewBase {
public:
    /// The shop row type this entry shows (3 gems, 5 coins, 7 diamond chest, 8 video chest).
    int32_t mType = 0;
    engine::ui::Button* ui_ItemBtn = nullptr;
    engine::ui::Image* ui_AdView = nullptr;
    engine::ui::Text* ui_FreeView = nullptr;
    engine::ui::Text* ui_CountDown = nullptr;
    engine::ui::Text* ui_AdCount = nullptr;
    engine::ui::Text* ui_DiamondText = nullptr;
    engine::ui::Text* ui_Value = nullptr;
    const shopBean* _bean = nullptr;
    bool _isCountDown = false;
    LocalDateTime _todayEnd;
    /// The entry belongs to the diamond store screen.
    bool mIsNormalUI = false;
    /// The entry can be taken now (the store tab's dot reads it).
    bool mIsCanBuy = false;

    void OnButtonClick(engine::ui::Button* item) override;
    void Update() override;
    void RefreshUI(const shopBean* bean);

    static void Reflect(engine::Reflector<MainStoreItem>& r);

private:
    void OpenPreview();
    int64_t _shownSeconds = -1;
};

}  // namespace game
