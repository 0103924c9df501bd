#pragma once
// Names of the toolkit enums more than one component reads from prefabs (each .cpp that
// reflects such a field includes this, so the names are the same everywhere).
#include "engine/assets/Reflect.h"
#include "engine/ui/Text.h"

namespace engine::ui {

SW_ENUM(TextAnchor, {{TextAnchor::UpperLeft, "UpperLeft"},
                     {TextAnchor::UpperCenter, "UpperCenter"},
                     {TextAnchor::UpperRight, "UpperRight"},
                     {TextAnchor::MiddleLeft, "MiddleLeft"},
                     {TextAnchor::MiddleCenter, "MiddleCenter"},
                     {TextAnchor::MiddleRight, "MiddleRight"},
                     {TextAnchor::LowerLeft, "LowerLeft"},
                     {TextAnchor::LowerCenter, "LowerCenter"},
                     {TextAnchor::LowerRight, "LowerRight"}})

}  // namespace engine::ui
