/*
 * Registers a page that adds no behaviour to its base view.
 */
#include "game/ui/meta/MainLastView.h"

#include "engine/assets/Reflect.h"

namespace game {

void MainLastView::Reflect(engine::Reflector<MainLastView>& r) { r.Base<UIViewBase>(); }

}  // namespace game

SW_COMPONENT(game::MainLastView)
