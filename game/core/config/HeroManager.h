#pragma once
// The Hero table: every level of every hero, grouped by hero.
#include "game/core/config/ConfigBase.h"
#include "game/core/config/HeroBean.h"

namespace game {

class HeroManager : public ConfigBase<HeroManager, HeroBean> {};

extern template class ConfigBase<HeroManager, HeroBean>;

}  // namespace game
