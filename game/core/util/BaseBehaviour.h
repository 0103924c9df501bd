#pragma once
// The empty base of the game's scene components.
#include "engine/core/Behaviour.h"

namespace game {

class BaseBehaviour : public engine::Behaviour {};

}  // namespace game
