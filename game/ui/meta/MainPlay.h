#pragma once
// The play panel of the main menu: the carousel of scenes (locked ones can be looked at but not
// played), Play, the level-reward progress bar with its dot and the daily-quest dot.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/core/config/LevelRewardBean.h"
#include "game/core/config/QuestBean.h"
#include "game/core/ui/UIViewBase.h"

namespace engine::ui {
class Button;
class Image;
class PageView;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class MainPlayItem;

class MainPlay : public UIViewBase {
public:
    /// Starts a run.
    engine::ui::Button* ui_Play = nullptr;
    /// Index of the scene shown.
    int32_t mSelecetIdx = 0;
    /// The carousel and its cards, one per scene in scene order.
    engine::ui::PageView* mScrollView = nullptr;
    std::vector<MainPlayItem*> mScenes;
    engine::ui::Slider* ui_exp = nullptr;
    engine::ui::Image* ui_expDot = nullptr;
    engine::ui::Image* ui_QuestDot = nullptr;
    /// Carousel arrows (the page view turns on their press; they are only shown and hidden here).
    engine::ui::Button* ui_Left = nullptr;
    engine::ui::Button* ui_Right = nullptr;
    engine::ui::Button* ui_LR = nullptr;
    engine::ui::Button* ui_Quest = nullptr;
    /// The shown scene's name above the carousel.
    engine::ui::Text* mTitle = nullptr;
    bool _isFirst = false;
    bool _isShowdot = false;
    std::optional<LevelRewardBean> _payRewardBean;
    std::optional<LevelRewardBean> _freeRewardBean;
    std::vector<QuestBean> _currentQuestData;
    QuestType _type = QuestType::playGames;
    int32_t _finishCount = 0;

    void Awake() override;
    void OnDestroy() override;

    void RefresUI();
    void CheckQuestDot();
    void RefreshProgress();
    /// After a scene unlock: turns the carousel to the new scene and shows the unlock screen.
    void SetSceneViewSelect();
    /// The carousel now shows scene `p`.
    void OnItemChange(int32_t p);
    void OnButtonClick(engine::ui::Button* item) override;
    void OnLevelRewardClose() { RefreshProgress(); }
    void OnTodayEnd() { CheckQuestDot(); }
    /// Target reached for today's quest (its reward may or may not be taken).
    bool CheckProgress(const QuestBean& quest);

    /// The keyboard's way through the carousel, as the arrows do.
    void TurnScene(int step);

    static void Reflect(engine::Reflector<MainPlay>& r);

private:
    int32_t SceneCount() const;
};

}  // namespace game
