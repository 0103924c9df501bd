#include "game/battle/stats/PlayerDamgaInfoModle.h"

#include <utility>

#include "game/battle/stats/StatColumnApplier.h"
#include "game/battle/stats/StatFields.h"
#include "game/core/config/HeroManager.h"
#include "game/core/config/HeroSkillManager.h"
#include "game/core/config/SkillManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/profile/UserInfoManager.h"

namespace game {

namespace {

const PlayerDamgaInfoModle& BattleDefaults() {
    static const PlayerDamgaInfoModle defaults;
    return defaults;
}

// The Hero row of a held hero's current level (`start` is the 1-based first row of the hero).
const HeroBean& CurrentHeroRow(const HeroInfoModel& hero) {
    return HeroManager::Instance()->GetDataBuyId(hero.start + hero.level - 2);
}

// A HeroSkill row named by its 1-based row number.
const HeroSkillBean& HeroSkillRow(int32_t number) { return HeroSkillManager::Instance()->GetDataBuyId(number - 1); }

}  // namespace

void PlayerDamgaInfoModle::ClearDataInfo() {
    const PlayerDamgaInfoModle& defaults = BattleDefaults();
    StatFields::CopyAll(StatFields::Battle(), defaults, *this);
    _DamageBase = defaults._DamageBase;

    mSkillsInfo.clear();
    for (const SkillBean& row : SkillManager::Instance()->GetAllData()) mSkillsInfo[row.ID];
    _allChoose.clear();
}

void PlayerDamgaInfoModle::InitDataInfo() {
    ClearDataInfo();

    UserInfoModel& profile = UserInfoManager::Instance()->_data;
    _DamageBase = &profile.mBaseModel;
    StatFields::CopyAll(StatFields::Base(), profile.mBaseModel, static_cast<PlayerDamageBaseModle&>(*this));

    AddHeroBonuses(profile);

    UpdateBaseATK();
    HP = HP * (1.0f + STR);
}

void PlayerDamgaInfoModle::AddHeroBonuses(const UserInfoModel& profile) {
    for (const HeroInfoModel& hero : profile.mHeroInfo) {
        if (hero.level <= 0) continue;
        StatColumnApplier::Apply(HeroSkillRow(CurrentHeroRow(hero).Common_id), *this, StatColumns::FractionsOnly);
    }

    // The hero in use adds its unlocked skill on top of its passive bonus above. A profile whose
    // heroes panel has not been opened yet holds no hero records at all, and a hero not owned has
    // no current row (its level-0 index would land on the previous hero's last row): both start
    // the run without a hero skill.
    const int32_t chosen = profile.mHeroChooseId;
    if (chosen < 0 || static_cast<size_t>(chosen) >= profile.mHeroInfo.size()) return;
    const HeroInfoModel& hero = profile.mHeroInfo[static_cast<size_t>(chosen)];
    if (hero.level <= 0) return;
    StatColumnApplier::Apply(HeroSkillRow(CurrentHeroRow(hero).Skill_id), *this, StatColumns::FractionsOnly);
}

void PlayerDamgaInfoModle::UpdateInfo(SkillBean bean) {
    _allChoose.push_back(bean);
    mSkillsInfo[bean.ID].push_back(bean);

    StatColumnApplier::Apply(bean, *this, StatColumns::All);
    SkillManager::Instance()->UpdateSkillDatas(bean);

    // Listeners read the stats already grown by this pick, but BaseATK still from before it.
    GameEvent::OnChooseEnd.Raise(bean);
    UpdateBaseATK();
}

int32_t PlayerDamgaInfoModle::GetSkillCountWithId(int32_t id) const {
    const auto it = mSkillsInfo.find(id);
    if (it == mSkillsInfo.end()) return 1;
    return static_cast<int32_t>(it->second.size());
}

}  // namespace game
