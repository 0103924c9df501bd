#pragma once
// The way the menu's side screens raise a tutorial prompt: the chest offer, the chest result,
// the hero card and the hero screen each open the next prompt of their chain. The prompt counts
// as showing from the moment it is asked for, so no other opener raises one over it while the
// guide screen loads; a build without the guide screen raises nothing.
#include <cstdint>

namespace game {

class GuidePrompt {
public:
    /// Shows prompt `id` when no prompt is showing; true when it was asked for.
    static bool Open(int32_t id);
    /// The profile has not recorded prompt `id` as done.
    static bool Pending(int32_t id);
};

}  // namespace game
