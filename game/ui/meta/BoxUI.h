#pragma once
// The chest opening screen. Opening rolls the chest and credits its cards at once (a quit from
// here on keeps them), then the chest drops in ("Box"), opens ("Box1") and waits for Open,
// which flips the cards face up ("Fanpai"); the coins show after the flip and fly to the purse
// when the screen is closed. A diamond chest (store type 7) offers buying another one right
// there.
//
// Opened with a list of two or three: the store row (const shopBean*), true for the tutorial
// chest, and optionally a callback run when the player closes the screen.
#include <functional>
#include <string>
#include <vector>

#include "game/core/ui/UIBase.h"
#include "game/ui/meta/ChestRoll.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class BoxUIItem;
struct ChestBean;
struct shopBean;

class BoxUI : public UIBase {
public:
    /// The slots; slot 1 is the centre one, used alone for a single card.
    std::vector<BoxUIItem*> mItems;
    engine::ui::Text* ui_MoneyText = nullptr;
    engine::ui::Image* ui_MoneyBg = nullptr;
    engine::ui::Button* ui_Open = nullptr;
    engine::ui::Button* ui_Close = nullptr;
    engine::ui::Image* ui_lv1 = nullptr;
    engine::ui::Image* ui_lv2 = nullptr;
    /// The chest and cards animation: states "Box", "Box1" and "Fanpai".
    engine::Animator* ui_Bg = nullptr;
    engine::GameObject* ui_MoneyList = nullptr;
    engine::ui::Button* ui_UseDiamond = nullptr;
    engine::ui::Text* ui_DiamondText = nullptr;
    /// Point of the "Box" animation at which the chest sound plays.
    float mOpenBoxAudioProgress = 0.5f;

    const shopBean* _shopBean = nullptr;
    const ChestBean* _data = nullptr;
    ChestRoll _roll;
    int32_t _coinCount = 0;
    bool _isOnGuide = false;
    std::function<void()> _onClose;
    std::string _cardsIds;
    std::string _cardsCounts;

    void OnOpen(UIType _type, std::any userData) override;
    void OnButtonClick(engine::ui::Button* item) override;
    void Update() override;

    /// Rolls the chest, fills the slots and credits the cards; false (and the screen closes)
    /// when the table has no chest of the row's kind.
    bool PrepareDataInfo();

    static void Reflect(engine::Reflector<BoxUI>& r);

private:
    enum class Watch { None, Box, Flip };
    void PlayBox();
    void TurnFacesUp();
    void ShowResult();

    Watch _watch = Watch::None;
    bool _isPlayBoxOpenAudio = false;
    bool _facesTurned = false;
};

}  // namespace game
