#pragma once
// The Skill table: the skill cards, looked up by position or by skill id.
#include <array>

#include "game/core/config/ConfigBase.h"
#include "game/core/config/SkillBean.h"

namespace game {

class SkillManager : public ConfigBase<SkillManager, SkillBean> {
public:
    /// Which level positions (0 to 4 in a block of five levels) get the special third card.
    std::array<bool, 5> mLevelSkillInfo{};

    /// Rolls mLevelSkillInfo: two of the five positions, drawn without repeating.
    void RandomLevelSkill();
    /// The first row whose `ID` is `id`, or null when none is.
    const SkillBean* GetDataWithId(int id) const;
    /// Told of every card the player takes. The offers read the picks from the battle block,
    /// so there is nothing to keep here yet.
    void UpdateSkillDatas(const SkillBean& choose);
};

extern template class ConfigBase<SkillManager, SkillBean>;

}  // namespace game
