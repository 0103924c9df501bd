#pragma once
// What the card dealer needs to know of the run's picks: how often a skill was taken and every
// taken row in order. The hero's battle stat block keeps them; the dealer only reads them.
#include <cstdint>
#include <vector>

#include "game/core/config/SkillBean.h"

namespace game {

class SkillPickRecord {
public:
    virtual ~SkillPickRecord() = default;
    /// Times the skill with this id was picked in this run; 1 for an id that is no Skill row.
    virtual int32_t GetSkillCountWithId(int32_t id) const = 0;
    /// Every picked row of this run in pick order.
    virtual const std::vector<SkillBean>& mAllChooseInfo() const = 0;

protected:
    SkillPickRecord() = default;
    SkillPickRecord(const SkillPickRecord&) = default;
    SkillPickRecord& operator=(const SkillPickRecord&) = default;
};

}  // namespace game
