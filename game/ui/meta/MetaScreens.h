#pragma once
// Connects the progression screens to the rest of the game once, after boot: the profile's
// "not enough diamonds" prompt, the chest preview's rewarded videos (through the ad back-end),
// and the console's `panel` command, which shows a main-menu
// panel on its own for automation and screenshots:
//   {"cmd":"panel","name":"MainUpgrade"}   (MainStore, MainHero, MainUpgrade; "" hides them)
// The panels then sit under the screen object "MainPanels", so `click` and `find` reach them
// as "MainPanels/**/UpgradeView/**/Upgrade".
namespace game {

class MetaScreens {
public:
    static void Install();
};

}  // namespace game
