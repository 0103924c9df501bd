#pragma once
// The chest preview: what a chest may hold (coin range, number of cards) and how to get it:
// free (the first chest), for a rewarded video, or for diamonds. Getting it opens the chest
// screen and closes the preview; a video that is not available, fails or is closed early, or
// diamonds that do not cover the price, change nothing and say so.
//
// Opened with a list of three: true for the free chest, the store row (const shopBean*) and a
// callback (may be empty) run when the preview closes.
#include <functional>

#include "engine/tween/Tweens.h"
#include "game/core/ui/UIBase.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct ChestBean;
struct shopBean;

class BoxNoticeUI : public UIBase {
public:
    /// Said when no video can be shown, or it did not play to its end.
    static constexpr const char* kVideoNotAvailable = "No video is available right now. Please try again later.";
    static constexpr const char* kVideoLimitReached = "Today's video chests are all opened. New ones arrive at midnight.";
    static constexpr const char* kVideoNotFinished = "The video did not finish, so the chest stays closed.";

    engine::ui::Image* ui_Bg = nullptr;
    engine::ui::Image* ui_Icon = nullptr;
    engine::ui::Button* ui_Close = nullptr;
    engine::ui::Text* ui_MoneyText = nullptr;
    engine::ui::Text* ui_CardsText = nullptr;
    engine::ui::Text* ui_DiamondText = nullptr;
    engine::ui::Button* ui_FreeBtn = nullptr;
    engine::ui::Button* ui_UseDiamond = nullptr;
    engine::ui::Button* ui_WatchAdBtn = nullptr;
    bool _isFree = false;
    const shopBean* _shopBean = nullptr;
    const ChestBean* _chestBean = nullptr;
    std::function<void()> _onClose;

    void OnOpen(UIType _type, std::any userData) override;
    void OnOpenAnimationEnd() override;
    void OnClose() override;
    void OnButtonClick(engine::ui::Button* item) override;

    static void Reflect(engine::Reflector<BoxNoticeUI>& r);

private:
    void OpenChest(bool tutorial);
    void OnVideoEnded(bool rewarded);

    engine::Tween _iconTweener;
    // A request in flight; a second press waits for it.
    bool _waitingForVideo = false;
};

}  // namespace game
