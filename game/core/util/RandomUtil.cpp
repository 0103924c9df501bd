#include "game/core/util/RandomUtil.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "game/core/util/LocalClock.h"

namespace game {

namespace {

struct SharedRandom {
    std::mt19937 generator{std::random_device{}()};
    bool fixedSeed = false;
};

SharedRandom& Shared() {
    static SharedRandom shared;
    return shared;
}

// Maps the generator's 32-bit words onto [0, range) without bias. Done by hand rather than with
// std::uniform_int_distribution so that one seed gives the same run with every standard library.
uint32_t UniformBelow(std::mt19937& generator, uint64_t range) {
    if (range > 0xFFFFFFFFull) return static_cast<uint32_t>(generator());  // a full 32-bit span
    const uint32_t bound = static_cast<uint32_t>(range);
    const uint32_t limit = static_cast<uint32_t>(0x100000000ull - (0x100000000ull % bound));  // 0 means "all"
    for (;;) {
        const uint32_t word = generator();
        if (limit == 0 || word < limit) return word % bound;
    }
}

}  // namespace

int RandomUtil::RandomFromRange(int min, int max) {
    if (max <= min) return min;
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return static_cast<int>(static_cast<int64_t>(min) + UniformBelow(Shared().generator, range));
}

float RandomUtil::RandomFromRange(float min, float max) {
    // Dividing by 2^32 - 1 makes both 0 and 1 reachable, so both ends can come out.
    const double unit = static_cast<double>(Shared().generator()) / 4294967295.0;
    const float value = static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * unit);
    if (std::isnan(value)) return value;
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

void RandomUtil::SetSeed() {
    SharedRandom& shared = Shared();
    if (!shared.fixedSeed) {
        // The seconds of the local wall-clock reading, counted from local 1970-01-01 00:00.
        const auto local = LocalClock::Now().LocalTime().time_since_epoch();
        const int64_t seconds = std::chrono::floor<std::chrono::seconds>(local).count();
        const int64_t second = ((seconds % 60) + 60) % 60;
        shared.generator.seed(static_cast<uint32_t>(second));
    }
    isSetSeed = true;
}

void RandomUtil::Seed(uint32_t seed) {
    SharedRandom& shared = Shared();
    shared.generator.seed(seed);
    shared.fixedSeed = true;
}

bool RandomUtil::HasFixedSeed() { return Shared().fixedSeed; }

std::mt19937& RandomUtil::Generator() { return Shared().generator; }

void RandomUtil::Reset() {
    SharedRandom& shared = Shared();
    shared.generator.seed(std::random_device{}());
    shared.fixedSeed = false;
    isSetSeed = false;
}

}  // namespace game
