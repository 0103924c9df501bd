#pragma once
// Clips the drawing of everything beneath to this element's rectangle, and pointer rays with
// it (scroll views and page views use one on their viewport).
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class Reflector;
}

namespace engine::ui {

class RectMask final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(Reflector<RectMask>& r);
};

}  // namespace engine::ui
