#pragma once
// The page after the upgrades: it only gives the page view room to bounce; its tab never turns on.
#include "game/core/ui/UIViewBase.h"

namespace game {

class MainLastView : public UIViewBase {
public:
    static void Reflect(engine::Reflector<MainLastView>& r);
};

}  // namespace game
