/*
 * Stretches an object over its whole parent and gives it a sorting order of its own.
 */
#include "game/services/TopOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PlaceAsTopOverlay(engine::GameObject* go, int sortingOrder) {
    engine::ui::RectTransform* rt = engine::ui::RectTransform::Ensure(go);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    // An existing canvas is reused, so placing the same object again only updates its order.
    auto* canvas = go->GetComponent<engine::ui::Canvas>();
    if (!canvas) canvas = go->AddComponent<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
}

}  // namespace game
