#include "game/battle/PlayerDamageBaseModle.h"

#include "game/core/SaveFieldReader.h"

namespace game {

nlohmann::ordered_json PlayerDamageBaseModle::ToSaveJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["ATK"] = ATK;
    j["ATR"] = ATR;
    j["ASP"] = ASP;
    j["ARA"] = ARA;
    j["HP"] = HP;
    j["HR"] = HR;
    j["CRI"] = CRI;
    j["CRF"] = CRF;
    j["Bonus"] = Bonus;
    j["ATKLevel"] = ATKLevel;
    j["ASPLevel"] = ASPLevel;
    j["ARALevel"] = ARALevel;
    j["HPLevel"] = HPLevel;
    j["HRLevel"] = HRLevel;
    j["CRILevel"] = CRILevel;
    j["CRFLevel"] = CRFLevel;
    j["BonusLevel"] = BonusLevel;
    j["Mana"] = Mana;
    j["MSP"] = MSP;
    return j;
}

void PlayerDamageBaseModle::ReadSave(SaveFieldReader& reader) {
    reader.Read("ATK", ATK);
    reader.Read("ATR", ATR);
    reader.Read("ASP", ASP);
    reader.Read("ARA", ARA);
    reader.Read("HP", HP);
    reader.Read("HR", HR);
    reader.Read("CRI", CRI);
    reader.Read("CRF", CRF);
    reader.Read("Bonus", Bonus);
    reader.Read("ATKLevel", ATKLevel);
    reader.Read("ASPLevel", ASPLevel);
    reader.Read("ARALevel", ARALevel);
    reader.Read("HPLevel", HPLevel);
    reader.Read("HRLevel", HRLevel);
    reader.Read("CRILevel", CRILevel);
    reader.Read("CRFLevel", CRFLevel);
    reader.Read("BonusLevel", BonusLevel);
    reader.Read("Mana", Mana);
    reader.Read("MSP", MSP);
}

}  // namespace game
