#pragma once
// One hero card of the heroes panel: locked, owned or in use, with its cards toward the next
// level. Selecting it opens an action bar (level up or info, and use); the level up and info
// buttons open the hero screen.
#include "engine/math/Vector.h"
#include "engine/tween/Tweens.h"
#include "game/core/profile/HeroInfoModel.h"
#include "game/core/ui/UIViewBase.h"

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

struct HeroBean;

class MainHeroItem : public UIViewBase {
public:
    static constexpr float kSelectSeconds = 0.15f;
    static constexpr float kUseSeconds = 0.2f;

    engine::ui::Image* ui_HSelect = nullptr;
    engine::ui::Image* ui_HIttemBg = nullptr;
    engine::GameObject* ui_HLock = nullptr;
    engine::ui::Image* ui_HMask = nullptr;
    engine::ui::Image* ui_HInUse = nullptr;
    engine::ui::Image* ui_HIcon = nullptr;
    engine::ui::Slider* ui_HSlider = nullptr;
    engine::ui::Text* ui_HCards = nullptr;
    engine::ui::Text* ui_HLevelTxt = nullptr;
    engine::ui::Text* ui_HName = nullptr;
    /// Shown while the hero can be levelled now.
    engine::ui::Image* ui_HUpdate = nullptr;
    engine::ui::Button* ui_HSelectBtn = nullptr;
    engine::ui::Button* ui_HLevelUp = nullptr;
    engine::ui::Button* ui_HInfo = nullptr;
    engine::ui::Button* ui_HUse = nullptr;
    engine::GameObject* ui_GuidePoint = nullptr;
    engine::ui::Image* ui_IconBg = nullptr;

    HeroInfoModel _info;
    const HeroBean* _bean = nullptr;
    bool _isSelect = false;
    engine::Vector3 _bgNormalScale{0.8f, 0.8f, 0.8f};

    void Awake() override;
    void OnDestroy() override;
    void OnButtonClick(engine::ui::Button* item) override;

    void RefreshData(const HeroInfoModel& record);
    void OnSelectBtnEvent();
    /// Another card was selected (null: close this card's bar whatever happens).
    void OnItemSlecelt(MainHeroItem* item);
    void OnUseButtonCallBack(MainHeroItem& item);
    void OnInfoUIClose();

    static void Reflect(engine::Reflector<MainHeroItem>& r);

private:
    void OpenInfo(bool forLevelUp);
    void OnOtherSelected(MainHeroItem& item) { OnItemSlecelt(&item); }

    engine::Tween _useTween;
    engine::Tween _selectTween;
    engine::Tween _bgTween;
};

}  // namespace game
