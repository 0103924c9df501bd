#pragma once
// One milestone of the level reward track: the level it opens at, the free reward on one side
// and the second reward on the other, each claimed once, and the progress toward the next row.
// The cell is recycled by the track's list: SetData fills it for whichever row it shows.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/RecyclingList.h"
#include "game/core/config/LevelRewardBean.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class LevelRewardsItem : public engine::ui::RecyclingCell {
public:
    engine::ui::Text* ui_PayRewardText = nullptr;
    engine::ui::Image* ui_PayIcon = nullptr;
    engine::ui::Image* ui_PayLock = nullptr;
    engine::ui::Image* ui_CenterBg = nullptr;
    engine::ui::Text* ui_CneterTxt = nullptr;
    engine::ui::Text* ui_NormalRewardText = nullptr;
    engine::ui::Image* ui_NormalIcon = nullptr;
    engine::ui::Image* ui_NormalLock = nullptr;
    engine::ui::Button* ui_PayBtn = nullptr;
    engine::ui::Button* ui_NormalBtn = nullptr;
    engine::ui::Image* ui_NormalGet = nullptr;
    engine::ui::Image* ui_PayGet = nullptr;
    engine::ui::Slider* ui_Slider = nullptr;
    /// The reward highlights of each column (found under "PayEffects" / "FreeEffects") and glows.
    std::vector<engine::GameObject*> mPayEffects;
    std::vector<engine::GameObject*> mFreeEffects;
    engine::GameObject* mPayRewardEffect = nullptr;
    engine::GameObject* mFreeRewardEffect = nullptr;

    /// The amount a column shows: later reward kinds override earlier ones, switches show none.
    static int32_t ShownAmount(const LevelRewardBean& row, bool isPay);

    void SetData(const LevelRewardBean& data, int32_t idx);
    void OnButtonClick(engine::ui::Button* item);
    void OnPayBoxOpenEnd();
    void OnNormalBoxOpenEnd();

    void Awake() override;
    static void Reflect(engine::Reflector<LevelRewardsItem>& r);

private:
    void CheckLockInfo();
    void HiddenAll(bool isPay, int32_t showIdx);
    void Claim(bool isPay);
    void MarkTaken(bool isPay, int32_t idx);

    LevelRewardBean _data;
    LevelRewardBean _lastdata;
    bool _hasLast = false;
    int32_t _idx = -1;
    int32_t _normalshowCount = 0;
    int32_t _payshowCount = 0;
    engine::Event<>::Token _normalClick = 0;
    engine::Event<>::Token _payClick = 0;
};

}  // namespace game
