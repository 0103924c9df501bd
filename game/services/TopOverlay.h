#pragma once
// The services' full-screen overlays (the video, the review dialog) sit above every screen
// kind: stretched over the UI root with a canvas of their own at a fixed sorting order.
namespace engine {
class GameObject;
}

namespace game {

void PlaceAsTopOverlay(engine::GameObject* go, int sortingOrder);

}  // namespace game
