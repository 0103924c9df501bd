#pragma once
// One row of the Common table. It ships with the game and is loaded, but nothing reads it.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/config/TableReader.h"

namespace game {

struct CommonBean {
    static constexpr std::string_view RowClassName = "CommonBean";

    int32_t ID = 0;
    std::string Des;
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
    float ONU = 0;
    float OSP = 0;
    float ODA = 0;
    float OSW = 0;
    bool OKL = false;
    float FRA = 0;
    float FDA = 0;
    float FSW = 0;
    bool FDR = false;
    std::string Describe;

    template <class V>
    static void Columns(V& v) {
        using Self = CommonBean;
        TABLE_COLUMN(ID); TABLE_COLUMN(Des);
        TABLE_COLUMN(ATK); TABLE_COLUMN(ASP); TABLE_COLUMN(ARA); TABLE_COLUMN(HP); TABLE_COLUMN(STR); TABLE_COLUMN(HR);
        TABLE_COLUMN(CRI); TABLE_COLUMN(CRF); TABLE_COLUMN(Bonus); TABLE_COLUMN(BTD); TABLE_COLUMN(BTS); TABLE_COLUMN(SW);
        TABLE_COLUMN(ST); TABLE_COLUMN(BLD); TABLE_COLUMN(BNU); TABLE_COLUMN(BDA); TABLE_COLUMN(BRA); TABLE_COLUMN(BDP);
        TABLE_COLUMN(TNU); TABLE_COLUMN(TDA); TABLE_COLUMN(ONU); TABLE_COLUMN(OSP); TABLE_COLUMN(ODA); TABLE_COLUMN(OSW);
        TABLE_COLUMN(OKL); TABLE_COLUMN(FRA); TABLE_COLUMN(FDA); TABLE_COLUMN(FSW); TABLE_COLUMN(FDR);
        TABLE_COLUMN(Describe);
    }
};

}  // namespace game
