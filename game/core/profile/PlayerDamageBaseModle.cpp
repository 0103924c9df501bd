#include "game/core/profile/PlayerDamageBaseModle.h"

#include <string>
#include <string_view>
#include <type_traits>

#include "game/core/config/developManager.h"
#include "game/core/profile/SaveFieldReader.h"
#include "game/core/profile/UserInfoManager.h"

namespace game {

namespace {

using Base = PlayerDamageBaseModle;

#define STAT_FIELD(code) StatField<Base>{#code, &Base::code}

const StatField<Base> kFields[] = {
    STAT_FIELD(ATK),      STAT_FIELD(ATR),      STAT_FIELD(ASP),      STAT_FIELD(ARA),      STAT_FIELD(HP),
    STAT_FIELD(HR),       STAT_FIELD(CRI),      STAT_FIELD(CRF),      STAT_FIELD(Bonus),    STAT_FIELD(ATKLevel),
    STAT_FIELD(ASPLevel), STAT_FIELD(ARALevel), STAT_FIELD(HPLevel),  STAT_FIELD(HRLevel),  STAT_FIELD(CRILevel),
    STAT_FIELD(CRFLevel), STAT_FIELD(BonusLevel), STAT_FIELD(Mana),   STAT_FIELD(MSP),
};

#undef STAT_FIELD

const PlayerDamageBaseModle& Defaults() {
    static const PlayerDamageBaseModle defaults;
    return defaults;
}

// The develop row's fraction column of that name; 0 when the row has none.
float DevelopColumn(const developBean& row, std::string_view name) {
    float found = 0.0f;
    auto visit = [&](const char* column, auto member) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(row.*member)>, float>)
            if (name == column) found = row.*member;
    };
    developBean::Columns(visit);
    return found;
}

}  // namespace

std::span<const StatField<PlayerDamageBaseModle>> PlayerDamageBaseModle::Fields() { return kFields; }

void PlayerDamageBaseModle::ResetToBase() {
    static constexpr std::string_view kLevelSuffix = "Level";
    // The _total columns are whole coins written as fractions; summing in double keeps a long
    // row of them exact before the sum is cut to whole coins.
    double refund = 0.0;
    const developManager* develop = developManager::Instance();
    for (const StatField<PlayerDamageBaseModle>& f : Fields()) {
        const auto* level = std::get_if<int32_t PlayerDamageBaseModle::*>(&f.member);
        if (level == nullptr || !f.code.ends_with(kLevelSuffix)) continue;
        // ATKLevel -> ATK_total: what was paid in all to reach the level held.
        std::string column(f.code.substr(0, f.code.size() - kLevelSuffix.size()));
        column += "_total";
        refund += DevelopColumn(develop->GetDataBuyId(this->**level), column);
    }
    CopyStatFields(Fields(), Defaults(), *this);
    UserInfoManager::Instance()->AddMoney(static_cast<int64_t>(refund));
}

nlohmann::ordered_json PlayerDamageBaseModle::ToSaveJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const StatField<PlayerDamageBaseModle>& f : Fields())
        std::visit([&](auto member) { j[std::string(f.code)] = this->*member; }, f.member);
    return j;
}

void PlayerDamageBaseModle::ReadSave(SaveFieldReader& reader) {
    for (const StatField<PlayerDamageBaseModle>& f : Fields())
        std::visit([&](auto member) { reader.Read(f.code, this->*member); }, f.member);
}

}  // namespace game
