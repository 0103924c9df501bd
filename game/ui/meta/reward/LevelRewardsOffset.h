#pragma once
// The empty spacer at each end of the reward track, so the first and last rows can scroll to
// the middle of the screen.
#include "engine/ui/RecyclingList.h"

namespace game {

class LevelRewardsOffset : public engine::ui::RecyclingCell {
public:
    static void Reflect(engine::Reflector<LevelRewardsOffset>& r);
};

}  // namespace game
