/*
 * Deals skill card offers by weighted draw from the rows the run may still take. Each offer
 * rebuilds the eligible pools, copies them into working pools, and moves drawn cards from there
 * into _randomInfo. The pools hold pointers into the table, so they are good only while its rows
 * stay in place. Both offer methods return the same list, which the next offer overwrites.
 */
#include "game/core/config/SkillManager.h"

#include "game/core/profile/UserInfoManager.h"
#include "game/core/util/RandomUtil.h"
#include "game/core/util/UtilsLog.h"

namespace game {

template class ConfigBase<SkillManager, SkillBean>;

const SkillBean* SkillManager::GetDataWithId(int id) const {
    for (const SkillBean& row : _data)
        if (row.ID == id) return &row;
    return nullptr;
}

void SkillManager::RandomLevelSkill() {
    _idxs = {0, 1, 2, 3, 4};
    _newIdxs = _idxs;
    mLevelSkillInfo.fill(false);
    for (int i = 0; i < 2; ++i) {
        // Erasing each drawn position prevents a repeat: drawing index 1 twice marks position 1,
        // then position 2 from the remaining 0, 2, 3, 4.
        const int at = RandomUtil::RandomFromRange(0, static_cast<int>(_newIdxs.size()));
        mLevelSkillInfo[static_cast<size_t>(_newIdxs[static_cast<size_t>(at)])] = true;
        _newIdxs.erase(_newIdxs.begin() + at);
    }
}

void SkillManager::UpdateSkillDatas(const SkillBean& choose) { (void)choose; }

int32_t SkillManager::Picks(int32_t id) const {
    if (_picks) return _picks->GetSkillCountWithId(id);
    // Without a pick record a known skill counts as untaken, while an id with no row counts as
    // taken once, so a prerequisite naming a missing skill does not lock its card.
    return GetDataWithId(id) ? 0 : 1;
}

bool SkillManager::IsEligible(const SkillBean& row) const {
    if (Picks(row.ID) >= row.Cards) return false;
    if (row.SkillKey != 0 && Picks(row.SkillKey) <= 0) return false;
    const int32_t levelsDone = UserInfoManager::HasInstance() ? UserInfoManager::Instance()->_data.mTotalLevelCount : 0;
    if (levelsDone < row.Levels) return false;
    // One pick was already checked through SkillKey, so counting is needed only above 1. With
    // KeyNum 3, the prerequisite must appear three times among the picks.
    if (row.KeyNum > 1) {
        int32_t count = 0;
        if (_picks)
            for (const SkillBean& taken : _picks->mAllChooseInfo())
                if (taken.ID == row.SkillKey) ++count;
        if (count < row.KeyNum) return false;
    }
    return true;
}

void SkillManager::ResetCurrenData() {
    _normalSkills.clear();
    _skillSkills.clear();
    for (const SkillBean& row : _data) {
        if (!IsEligible(row)) continue;
        (row.Type == 1 || row.Type == 2 ? _normalSkills : _skillSkills).push_back(&row);
    }
}

size_t SkillManager::RandomWith(const std::vector<const SkillBean*>& pool, std::vector<float>& sums, float r) {
    sums.clear();
    float total = 0;
    for (const SkillBean* row : pool) {
        total += row->Order;
        sums.push_back(total);
    }
    // Orders 1, 2, 1 give sums 1, 3, 4, so a draw of 1 picks the second row. A draw equal to the
    // full total exceeds no sum and falls back to the first row.
    for (size_t i = 0; i < sums.size(); ++i)
        if (sums[i] > r) return i;
    return 0;
}

bool SkillManager::DrawInto(std::vector<const SkillBean*>& from) {
    if (from.empty()) return false;
    _totalWeight = 0;
    for (const SkillBean* row : from) _totalWeight += row->Order;
    _randomCount = RandomUtil::RandomFromRange(0.0f, _totalWeight);
    const size_t at = RandomWith(from, _weightInfo, _randomCount);
    _randomInfo.push_back(*from[at]);
    // Removing the row from the working pool keeps it from appearing twice in an offer; the pools
    // behind NormalPool and SpecialPool are separate copies and stay whole.
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

const std::vector<SkillBean>& SkillManager::GetRandomItems(bool isAllCards, bool isGuide) {
    _randomInfo.clear();
    ResetCurrenData();
    _normalUseSkills = _normalSkills;
    _skillUseSkills = _skillSkills;
    // A pool that has run dry lends from the other, so the offer stays full while any card is left.
    for (int i = 0; i < 2; ++i)
        if (!DrawInto(_normalUseSkills)) DrawInto(_skillUseSkills);
    if (isGuide) {
        if (const SkillBean* tutorial = GetDataWithId(101))
            _randomInfo.push_back(*tutorial);
        else
            UtilsLog::LogError("SkillManager: the Skill table has no row with ID 101 for the guided offer");
    } else if (isAllCards) {
        if (!DrawInto(_skillUseSkills)) DrawInto(_normalUseSkills);
    } else {
        if (!DrawInto(_normalUseSkills)) DrawInto(_skillUseSkills);
    }
    _normalUseSkills.clear();
    _skillUseSkills.clear();
    if (_randomInfo.size() < 3)
        UtilsLog::LogWarning("SkillManager: only " + std::to_string(_randomInfo.size()) + " cards can be offered");
    return _randomInfo;
}

const std::vector<SkillBean>& SkillManager::RandomItemWhenUseDiamond() {
    _randomInfo.clear();
    ResetCurrenData();
    _normalUseSkills = _normalSkills;
    // Merging the pools makes all eligible cards compete by Order alone, whatever their Type.
    _normalUseSkills.insert(_normalUseSkills.end(), _skillSkills.begin(), _skillSkills.end());
    for (int i = 0; i < 3; ++i) DrawInto(_normalUseSkills);
    _normalUseSkills.clear();
    _skillUseSkills.clear();
    if (_randomInfo.size() < 3)
        UtilsLog::LogWarning("SkillManager: only " + std::to_string(_randomInfo.size()) + " cards can be offered");
    return _randomInfo;
}

}  // namespace game
