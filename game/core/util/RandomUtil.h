#pragma once
// The game's random functions over the one generator the whole process shares.
//
// Runs are reproducible with a fixed seed (the `--seed N` option, tests): Seed(N) sets the
// generator, and from then on SetSeed leaves it alone instead of re-seeding it from the clock.
#include <cstddef>
#include <cstdint>
#include <random>

namespace game {

class RandomUtil {
public:
    /// False until SetSeed has run.
    static inline bool isSetSeed = false;

    /// Uniform whole number with min <= r < max; min when max <= min.
    static int RandomFromRange(int min, int max);
    /// Uniform fraction between min and max, both ends possible.
    static float RandomFromRange(float min, float max);

    /// A uniformly drawn element, or nullptr when the list is absent or empty. The generator is
    /// seeded first (SetSeed) if that has not happened yet, whatever the list holds.
    template <typename List>
    static auto GetRandomItemFromList(List* list) -> decltype(&(*list)[0]) {
        if (!isSetSeed) SetSeed();
        if (list == nullptr || list->empty()) return nullptr;
        return &(*list)[static_cast<std::size_t>(RandomFromRange(0, static_cast<int>(list->size())))];
    }
    template <typename List>
    static auto GetRandomItemFromList(List& list) -> decltype(&list[0]) {
        return GetRandomItemFromList(&list);
    }

    /// Re-seeds the shared generator with the seconds (0 to 59) of the local calendar clock
    /// (LocalClock) and sets isSetSeed. After Seed(N) only the flag is set.
    static void SetSeed();

    /// Seeds the shared generator with a fixed value and keeps it: SetSeed no longer re-seeds.
    static void Seed(uint32_t seed);
    /// True when a fixed seed was given.
    static bool HasFixedSeed();

    /// The shared generator itself, for code that needs other distributions. Main loop only.
    static std::mt19937& Generator();

    /// Back to the start-up state: a freshly (randomly) seeded generator, no fixed seed,
    /// isSetSeed false.
    static void Reset();
};

}  // namespace game
