// The services join the boot from here: the game's foundation makes its services without naming
// the layers above it, so this file hands it the step that makes the analytics catalogue.
#include <memory>

#include "game/core/flow/DataManager.h"
#include "game/core/flow/ReviewPrompt.h"
#include "game/services/PlatformReviewPrompt.h"
#include "game/services/SDKManager.h"
#include "game/services/ServiceConsoleCommands.h"

namespace game {
namespace {

void MakeServices() {
    DataManager::_SDKManager = SDKManager::Instance();
    ReviewPrompt::SetFactory([] { return std::make_unique<PlatformReviewPrompt>(); });
    RegisterServiceConsoleCommands();
}

[[maybe_unused]] const bool g_hooked = (DataManager::MakeServices = &MakeServices, true);

}  // namespace
}  // namespace game
