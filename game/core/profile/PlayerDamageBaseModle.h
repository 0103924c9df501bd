#pragma once
// The hero's permanent base stats and upgrade levels, kept in the player profile and saved with
// it. The saved form is an object of the public fields below, in this order, by name.
// A level is a row of the develop table; the stat beside it holds that row's value of the same
// code (an absolute value per level, not an increment).
#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>

#include "game/core/profile/StatField.h"

namespace game {

class SaveFieldReader;

class PlayerDamageBaseModle {
public:
    PlayerDamageBaseModle() = default;
    PlayerDamageBaseModle(const PlayerDamageBaseModle&) = default;
    PlayerDamageBaseModle& operator=(const PlayerDamageBaseModle&) = default;
    virtual ~PlayerDamageBaseModle() = default;

    float ATK = 10.0f;
    float ATR = 1.0f;
    float ASP = 1.0f;
    float ARA = 13.5f;
    float HP = 20.0f;
    float HR = 0.01f;
    float CRI = 0.1f;
    float CRF = 1.5f;
    float Bonus = 1.0f;
    int32_t ATKLevel = 0;
    int32_t ASPLevel = 0;
    int32_t ARALevel = 0;
    int32_t HPLevel = 0;
    int32_t HRLevel = 0;
    int32_t CRILevel = 0;
    int32_t CRFLevel = 0;
    int32_t BonusLevel = 0;
    int32_t Mana = 100;
    float MSP = 0.01f;

    /// Refunds every upgrade bought (the develop table's running totals of the levels held) to
    /// the player's coins and puts every field back to its default.
    virtual void ResetToBase();

    /// The public stat fields, in their declared (and saved) order.
    static std::span<const StatField<PlayerDamageBaseModle>> Fields();

    /// The saved form of the public fields.
    nlohmann::ordered_json ToSaveJson() const;
    /// Fills the fields from their saved form; fields missing or unreadable keep their values.
    void ReadSave(SaveFieldReader& reader);
};

}  // namespace game
