#include "game/battle/PlayerDamageBaseModle.h"

#include <string>
#include <string_view>
#include <type_traits>

#include "game/battle/StatFields.h"
#include "game/core/SaveFieldReader.h"
#include "game/core/UserInfoManager.h"
#include "game/core/config/developManager.h"

namespace game {

namespace {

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

void PlayerDamageBaseModle::ResetToBase() {
    static constexpr std::string_view kLevelSuffix = "Level";
    // The _total columns are whole coins written as fractions; summing in double keeps a long
    // row of them exact before the sum is cut to whole coins.
    double refund = 0.0;
    const developManager* develop = developManager::Instance();
    for (const StatField<PlayerDamageBaseModle>& f : StatFields::Base()) {
        const auto* level = std::get_if<int32_t PlayerDamageBaseModle::*>(&f.member);
        if (level == nullptr || !f.code.ends_with(kLevelSuffix)) continue;
        // ATKLevel -> ATK_total: what was paid in all to reach the level held.
        std::string column(f.code.substr(0, f.code.size() - kLevelSuffix.size()));
        column += "_total";
        refund += DevelopColumn(develop->GetDataBuyId(this->**level), column);
    }
    StatFields::CopyAll(StatFields::Base(), Defaults(), *this);
    UserInfoManager::Instance()->AddMoney(static_cast<int64_t>(refund));
}

nlohmann::ordered_json PlayerDamageBaseModle::ToSaveJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const StatField<PlayerDamageBaseModle>& f : StatFields::Base())
        std::visit([&](auto member) { j[std::string(f.code)] = this->*member; }, f.member);
    return j;
}

void PlayerDamageBaseModle::ReadSave(SaveFieldReader& reader) {
    for (const StatField<PlayerDamageBaseModle>& f : StatFields::Base())
        std::visit([&](auto member) { reader.Read(f.code, this->*member); }, f.member);
}

}  // namespace game
