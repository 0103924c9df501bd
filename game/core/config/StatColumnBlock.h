#pragma once
// The stat columns that Skill, HeroSkill and Common rows share: one field per stat code, each
// holding the amount that row adds to the battle stat of the same code (a flag switches it on).
// Listed once here; a row derives from the block and lists it among its own columns with
// StatColumnBlock::Columns<Row>(v). A table leaves out the columns it does not use, and they
// keep 0 (or false), which changes nothing.
#include <cstdint>

namespace game {

struct StatColumnBlock {
    float Mana = 0;
    float MSP = 0;
    float ATR = 0;
    float ATK = 0;
    float ASP = 0;
    float ARA = 0;
    float HP = 0;
    float STR = 0;
    float HR = 0;
    float CRI = 0;
    float CRF = 0;
    float Bonus = 0;
    float BTD = 0;
    float BTS = 0;
    bool SW = false;
    float ST = 0;
    float BLD = 0;
    float BNU = 0;
    float BDA = 0;
    float BRA = 0;
    float BDP = 0;
    float TNU = 0;
    float TDA = 0;
    float TCD = 0;
    bool RIC = false;
    float RDA = 0;
    int32_t MST = 0;
    float BMCD = 0;
    int32_t BMN = 0;
    bool ARS = false;
    float ASR = 0;
    bool TGB = false;
    int32_t BHN = 0;
    float ONU = 0;
    float OSP = 0;
    float ODA = 0;
    float OSW = 0;
    bool OKL = false;
    float FRA = 0;
    float FDA = 0;
    float FSW = 0;
    bool FDR = false;
    float FAK = 0;

    /// The stat columns, in table order, as members of the row class `Row`.
    template <class Row, class V>
    static void Columns(V& v) {
#define STAT_COLUMN(code) v(#code, static_cast<decltype(StatColumnBlock::code) Row::*>(&StatColumnBlock::code))
        STAT_COLUMN(Mana); STAT_COLUMN(MSP); STAT_COLUMN(ATR); STAT_COLUMN(ATK); STAT_COLUMN(ASP);
        STAT_COLUMN(ARA); STAT_COLUMN(HP); STAT_COLUMN(STR); STAT_COLUMN(HR); STAT_COLUMN(CRI);
        STAT_COLUMN(CRF); STAT_COLUMN(Bonus); STAT_COLUMN(BTD); STAT_COLUMN(BTS); STAT_COLUMN(SW);
        STAT_COLUMN(ST); STAT_COLUMN(BLD); STAT_COLUMN(BNU); STAT_COLUMN(BDA); STAT_COLUMN(BRA);
        STAT_COLUMN(BDP); STAT_COLUMN(TNU); STAT_COLUMN(TDA); STAT_COLUMN(TCD); STAT_COLUMN(RIC);
        STAT_COLUMN(RDA); STAT_COLUMN(MST); STAT_COLUMN(BMCD); STAT_COLUMN(BMN); STAT_COLUMN(ARS);
        STAT_COLUMN(ASR); STAT_COLUMN(TGB); STAT_COLUMN(BHN); STAT_COLUMN(ONU); STAT_COLUMN(OSP);
        STAT_COLUMN(ODA); STAT_COLUMN(OSW); STAT_COLUMN(OKL); STAT_COLUMN(FRA); STAT_COLUMN(FDA);
        STAT_COLUMN(FSW); STAT_COLUMN(FDR); STAT_COLUMN(FAK);
#undef STAT_COLUMN
    }
};

}  // namespace game
