#pragma once
// What GameEvent::OnUserDrawEnd carries: the recogniser's verdict on one finished stroke.
#include "game/skills/mana/RecognitionResult.h"

namespace game {

struct GestureResult {
    RecognitionResult recognition = RecognitionResult::Empty();
    /// The stroke was ended by a screen opening over the drawing area, not by the finger.
    bool cutShort = false;
};

}  // namespace game
