#include "game/core/config/SkillManager.h"

#include <vector>

#include "game/core/util/RandomUtil.h"

namespace game {

template class ConfigBase<SkillManager, SkillBean>;

const SkillBean* SkillManager::GetDataWithId(int id) const {
    for (const SkillBean& row : _data)
        if (row.ID == id) return &row;
    return nullptr;
}

void SkillManager::RandomLevelSkill() {
    std::vector<int> idxs = {0, 1, 2, 3, 4};
    mLevelSkillInfo.fill(false);
    for (int i = 0; i < 2; ++i) {
        const int at = RandomUtil::RandomFromRange(0, static_cast<int>(idxs.size()));
        mLevelSkillInfo[static_cast<size_t>(idxs[static_cast<size_t>(at)])] = true;
        idxs.erase(idxs.begin() + at);
    }
}

void SkillManager::UpdateSkillDatas(const SkillBean& choose) { (void)choose; }

}  // namespace game
