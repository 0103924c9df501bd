#pragma once
// Damage dealt in the current run, per source of damage. Every damaging weapon adds what it
// dealt; the console's battle state reports it; the run's end (OnLevleFailed) and the start
// of a new run empty it. A fixed table, so adding costs no allocation.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace game {

enum class DamageSource : int32_t {
    shot = 0,
    ring,
    side,
    rebound,
    bomb,
    shower,
    blackhole,
    field,
    triangle,
    orb,
    shockwave,
    spell,
    Count,
};

class RunDamageRecord {
public:
    static constexpr size_t kSources = static_cast<size_t>(DamageSource::Count);

    static void Add(DamageSource source, double damage) {
        if (damage > 0) Totals()[static_cast<size_t>(source)] += damage;
    }
    static double Get(DamageSource source) { return Totals()[static_cast<size_t>(source)]; }
    static void Clear() { Totals().fill(0.0); }
    /// The source's name as the console reports it ("shot", "ring", ...).
    static std::string_view Name(DamageSource source);

private:
    static std::array<double, kSources>& Totals() {
        static std::array<double, kSources> totals{};
        return totals;
    }
};

}  // namespace game
