#pragma once
// One row of the Skill table: a skill card, with the amounts it adds to the battle stats.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/config/TableReader.h"

namespace game {

struct SkillBean {
    static constexpr std::string_view RowClassName = "SkillBean";

    int32_t ID = 0;
    std::string Name;
    std::string Des;
    std::string Describe;
    int32_t Levels = 0;  // least mTotalLevelCount for the card to be offered
    int32_t Cards = 0;   // times the card can be taken in one run
    std::string Card_Bg;
    int32_t SkillKey = 0;  // id of a skill that must be taken first, 0 for none
    int32_t KeyNum = 0;
    int32_t Type = 0;  // 1 and 2 ordinary cards, others level skill cards
    bool UI_dif = false;
    bool is_SSS = false;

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

    float Order = 0;  // pick weight among the candidate cards
    std::string EffectName;

    template <class V>
    static void Columns(V& v) {
        using Self = SkillBean;
        TABLE_COLUMN(ID); TABLE_COLUMN(Name); TABLE_COLUMN(Des); TABLE_COLUMN(Describe);
        TABLE_COLUMN_IN(Levels, ColumnRange::Count(0, 1000000));
        TABLE_COLUMN_IN(Cards, ColumnRange::Count(0, 1000)); TABLE_COLUMN(Card_Bg); TABLE_COLUMN(SkillKey);
        TABLE_COLUMN_IN(KeyNum, ColumnRange::Count(0, 1000)); TABLE_COLUMN(Type); TABLE_COLUMN(UI_dif);
        TABLE_COLUMN(is_SSS); TABLE_COLUMN(Mana); TABLE_COLUMN(MSP); TABLE_COLUMN(ATR); TABLE_COLUMN(ATK);
        TABLE_COLUMN(ASP); TABLE_COLUMN(ARA); TABLE_COLUMN(HP); TABLE_COLUMN(STR); TABLE_COLUMN(HR);
        TABLE_COLUMN(CRI); TABLE_COLUMN(CRF); TABLE_COLUMN(Bonus); TABLE_COLUMN(BTD); TABLE_COLUMN(BTS);
        TABLE_COLUMN(SW); TABLE_COLUMN(ST); TABLE_COLUMN(BLD); TABLE_COLUMN(BNU); TABLE_COLUMN(BDA);
        TABLE_COLUMN(BRA); TABLE_COLUMN(BDP); TABLE_COLUMN(TNU); TABLE_COLUMN(TDA); TABLE_COLUMN(TCD);
        TABLE_COLUMN(RIC); TABLE_COLUMN(RDA); TABLE_COLUMN(MST); TABLE_COLUMN(BMCD); TABLE_COLUMN(BMN);
        TABLE_COLUMN(ARS); TABLE_COLUMN(ASR); TABLE_COLUMN(TGB); TABLE_COLUMN(BHN); TABLE_COLUMN(ONU);
        TABLE_COLUMN(OSP); TABLE_COLUMN(ODA); TABLE_COLUMN(OSW); TABLE_COLUMN(OKL); TABLE_COLUMN(FRA);
        TABLE_COLUMN(FDA); TABLE_COLUMN(FSW); TABLE_COLUMN(FDR); TABLE_COLUMN(FAK);
        TABLE_COLUMN_IN(Order, ColumnRange::AtLeastZero()); TABLE_COLUMN(EffectName);
    }
};

}  // namespace game
