#pragma once
// Every singleton that gets created signs up here with its reset function, so that tests (and
// anything else that needs a clean slate) can throw them all away at once.
#include <cstddef>

namespace game {

class SingletonRegistry {
public:
    using Reset = void (*)();

    /// Remembers `reset`; signing up the same function again is harmless.
    static void Register(Reset reset);
    /// Runs every remembered reset, the most recently created singleton first, and forgets them.
    /// A singleton that a destructor creates again while this runs is reset too.
    static void ResetAll();
    /// How many singletons are currently signed up.
    static std::size_t Count();
};

}  // namespace game
