#pragma once
// The Skill table: the skill cards, looked up by position or by skill id; and the dealer of
// the cards offered after a won level. The dealer sorts the rows the run may still take (pick
// limits, prerequisites, progress) into the normal pool (Type 1 and 2) and the special pool
// (every other Type), and draws cards by their Order weight without repeating one in an offer.
#include <array>
#include <cstdint>
#include <vector>

#include "game/core/config/ConfigBase.h"
#include "game/core/config/SkillBean.h"
#include "game/core/config/SkillPickRecord.h"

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
    /// so there is nothing to keep here.
    void UpdateSkillDatas(const SkillBean& choose);

    /// The run's picks the offers are dealt against (the hero's battle block); none: no picks.
    void SetPickRecord(const SkillPickRecord* record) { _picks = record; }
    /// Rebuilds the two pools from the table, the picks and the profile's completed levels.
    void ResetCurrenData();
    /// Two normal cards and a third: card 101 for the guide, else a special card when
    /// `isAllCards`, else a normal one. The same list object on every call.
    const std::vector<SkillBean>& GetRandomItems(bool isAllCards, bool isGuide);
    /// Three cards drawn from both pools together.
    const std::vector<SkillBean>& RandomItemWhenUseDiamond();

    /// The pools as last rebuilt, in table order.
    const std::vector<const SkillBean*>& NormalPool() const { return _normalSkills; }
    const std::vector<const SkillBean*>& SpecialPool() const { return _skillSkills; }
    /// Index of the row drawn from `pool` by weight (running sums above a draw in [0, total];
    /// the first row when none is). `pool` must not be empty.
    static size_t RandomWith(const std::vector<const SkillBean*>& pool, std::vector<float>& sums, float r);

private:
    int32_t Picks(int32_t id) const;
    bool IsEligible(const SkillBean& row) const;
    /// Draws one row out of `from` into the offer; false when `from` is empty.
    bool DrawInto(std::vector<const SkillBean*>& from);

    const SkillPickRecord* _picks = nullptr;
    std::vector<int32_t> _idxs;
    std::vector<int32_t> _newIdxs;
    int32_t _getSkillCount = 0;
    std::vector<const SkillBean*> _normalSkills, _skillSkills;
    std::vector<const SkillBean*> _normalUseSkills, _skillUseSkills;
    std::vector<SkillBean> _randomInfo;
    float _totalWeight = 0;
    std::vector<float> _weightInfo;
    float _randomCount = 0;
};

extern template class ConfigBase<SkillManager, SkillBean>;

}  // namespace game
