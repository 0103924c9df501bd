#pragma once
// The heroes panel of the main menu: every hero of the Hero table as a card, and the count of
// heroes owned. Hero records are made here, lazily and in hero order: the first hero owned at
// level 1, the others not owned and without cards.
#include <vector>

#include "game/core/ui/UIViewBase.h"

namespace engine::ui {
class Text;
}

namespace game {

class MainHeroItem;

class MainHero : public UIViewBase {
public:
    std::vector<MainHeroItem*> mItems;
    engine::ui::Text* ui_HTopText = nullptr;
    int32_t _totalGet = 0;

    void Awake() override;
    void OnDestroy() override;
    void OnOpen() override;
    void RefreshUI();
    void OnMoneyChanged(double);
    void OnCardsChanged(int32_t);

    static void Reflect(engine::Reflector<MainHero>& r);
};

}  // namespace game
