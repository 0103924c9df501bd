/*
 * Maps a stat's short code to a constant row of member pointers and an event name, so one piece of
 * upgrade code can serve all the stats.
 */
#include "game/ui/meta/UpgradeStat.h"

#include "game/core/config/developBean.h"
#include "game/core/profile/PlayerDamageBaseModle.h"

namespace game {

namespace {
using P = PlayerDamageBaseModle;
using D = developBean;
// The member pointers hold no data: a caller applies them to its own profile block and table row,
// as in profile.*(s->level).
constexpr UpgradeStat kStats[] = {
    {"ATK", &P::ATKLevel, &P::ATK, &D::ATK, &D::ATK_cost, "LogEventDevelop_Levelup_Damage"},
    {"ASP", &P::ASPLevel, &P::ASP, &D::ASP, &D::ASP_cost, "LogEventDevelop_Levelup_ATSP"},
    {"ARA", &P::ARALevel, &P::ARA, &D::ARA, &D::ARA_cost, "LogEventDevelop_Levelup_ATR"},
    {"HP", &P::HPLevel, &P::HP, &D::HP, &D::HP_cost, "LogEventDevelop_Levelup_Health"},
    {"HR", &P::HRLevel, &P::HR, &D::HR, &D::HR_cost, "LogEventDevelop_Levelup_HR"},
    {"CRI", &P::CRILevel, &P::CRI, &D::CRI, &D::CRI_cost, "LogEventDevelop_Levelup_CRC"},
    {"CRF", &P::CRFLevel, &P::CRF, &D::CRF, &D::CRF_cost, "LogEventDevelop_Levelup_CRF"},
    {"Bonus", &P::BonusLevel, &P::Bonus, &D::Bonus, &D::Bonus_cost, "LogEventDevelop_Levelup_Bonus"},
};
}  // namespace

// Compares the whole code, case included, so "atk" finds nothing. The result points into the
// constant table and must not be freed.
const UpgradeStat* UpgradeStat::Find(std::string_view code) {
    for (const UpgradeStat& s : kStats)
        if (s.code == code) return &s;
    return nullptr;
}

}  // namespace game
