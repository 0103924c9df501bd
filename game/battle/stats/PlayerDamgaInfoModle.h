#pragma once
// The hero's battle stats for one run: rebuilt from the profile's base block and the player's
// heroes when a run starts, then grown by every skill card picked during the run. Every weapon,
// field, spell and health rule of the battle reads its numbers from here.
#include <cstdint>
#include <map>
#include <vector>

#include "game/core/config/SkillBean.h"
#include "game/core/config/SkillPickRecord.h"
#include "game/core/profile/PlayerDamageBaseModle.h"

namespace game {

class UserInfoModel;

class PlayerDamgaInfoModle : public PlayerDamageBaseModle, public SkillPickRecord {
public:
    /// The profile's base block this block was built from (none until InitDataInfo).
    PlayerDamageBaseModle* _DamageBase = nullptr;
    float BTD = 1.0f;   // damage factor of every shot weapon, part of BaseATK
    float BTS = 30.0f;  // flight speed of the hero's shots
    bool SW = false;    // shock wave on
    float ST = 0.0f;    // shock wave interval, seconds
    float STR = 0.0f;   // maximum-health bonus fraction
    float BLD = 0.0f;   // life steal fraction
    float BNU = 0.0f;   // bounces of the main shot
    float BDA = 1.0f;   // factor on the bounce damage drop
    float BRA = 8.0f;   // bounce search radius
    float BDP = 0.0f;   // bounce damage drop
    float TNU = 0.0f;   // ring volley size, eight arrows per whole unit
    float TCD = 4.0f;   // ring volley interval, seconds
    float TDA = 0.0f;   // damage reduction of secondary shots
    float ONU = 0.0f;   // orbiting balls
    float OSP = 50.0f;  // orbit speed, degrees per second
    float ODA = 0.0f;   // orbiting ball damage factor
    float OSW = 0.0f;   // slow of an orbiting ball hit
    bool OKL = false;   // orbiting balls finish off weak enemies
    float FRA = 0.0f;   // damage field radius
    float FDA = 0.0f;   // field damage, fraction of the hero's current health
    float FSW = 0.0f;   // slow inside the field
    bool FDR = false;   // kills inside the field raise maximum health
    float FAK = 0.0f;   // field damage, multiple of attack
    bool RIC = false;   // rebound ball on
    float RDA = 0.0f;   // damage reduction of the rebound ball
    int32_t MST = 0;    // pairs of side arrows per main shot
    float BMCD = 5.0f;  // time bomb interval, seconds
    int32_t BMN = 0;    // time bombs per interval
    bool ARS = false;   // arrow shower on
    float ASR = 5.0f;   // arrow shower radius
    bool TGB = false;   // triangle field on
    int32_t BHN = 0;    // black holes per interval

    /// Rebuilds the block for a new run: the profile's base stats, the bonus rows of every owned
    /// hero and the skill row of the hero in use. Not called between the levels of a run.
    void InitDataInfo();
    /// Back to the battle defaults, with no picks recorded.
    void ClearDataInfo();
    /// Applies one picked skill card and announces it on GameEvent::OnChooseEnd.
    void UpdateInfo(SkillBean bean);
    /// Times the skill with this id was picked in this run; 1 for an id that is no Skill row,
    /// so that a missing prerequisite (id 0) counts as met.
    int32_t GetSkillCountWithId(int32_t id) const override;

    /// ATK x BTD x ATR, as last computed (a pick updates it after its announcement).
    float BaseATK() const { return _BaseATK; }
    /// Every picked row of this run in pick order, repeats included.
    const std::vector<SkillBean>& mAllChooseInfo() const override { return _allChoose; }

private:
    void UpdateBaseATK() { _BaseATK = ATK * BTD * ATR; }
    void AddHeroBonuses(const UserInfoModel& profile);

    float _BaseATK = 0.0f;
    std::map<int32_t, std::vector<SkillBean>> mSkillsInfo;
    std::vector<SkillBean> _allChoose;
};

}  // namespace game
