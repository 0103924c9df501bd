#include "game/core/config/SkillManager.h"

namespace game {

template class ConfigBase<SkillManager, SkillBean>;

const SkillBean* SkillManager::GetDataWithId(int id) const {
    for (const SkillBean& row : _data)
        if (row.ID == id) return &row;
    return nullptr;
}

void SkillManager::UpdateSkillDatas(const SkillBean& choose) { (void)choose; }

}  // namespace game
