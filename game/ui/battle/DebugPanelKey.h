#pragma once
// The one way into the developer panel: the F1 key (a keyboard's, or the console's "key"
// command) shows it, and hides it when it is shown. Touch input never reaches this.
#include "game/core/util/BaseBehaviour.h"

namespace game {

class DebugPanelKey : public BaseBehaviour {
public:
    /// Puts the key watcher in the world for the whole session.
    static void Install();

    void Update() override;
};

}  // namespace game
