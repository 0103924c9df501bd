#pragma once
// Base of the components that place their children (the UI pass calls Arrange on the way
// down, after the group's own rectangle is known and before its children are placed).
#include "engine/core/Behaviour.h"

namespace engine::ui {

class RectTransform;

class LayoutGroup : public Behaviour {
public:
    virtual void Arrange(RectTransform& self) = 0;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
