#pragma once
// Binds screen fields to child elements by name: a reflected field named "ui_Play" of a
// button type gets the first button beneath the screen (inactive ones included) whose object
// is named "Play". Fields with no match keep their value.
#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

class AutoLinkUtil {
public:
    /// Links every reflected field of `obj` whose name contains `mark`; returns how many were
    /// bound. `obj`'s class must be a registered component (SW_COMPONENT).
    static int AutoLinkUIProperties(engine::Behaviour& obj, std::string_view mark);
    template <typename T>
    static int AutoLinkUIProperties(T* obj, std::string_view mark) {
        return AutoLinkUIProperties(static_cast<engine::Behaviour&>(*obj), mark);
    }
};

}  // namespace game
