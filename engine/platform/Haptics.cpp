/*
 * Forwards requests through one atomic pointer, loaded once so the null check and the call agree.
 */
#include "engine/platform/Haptics.h"

#include <algorithm>
#include <atomic>

#include "engine/platform/Platform.h"

namespace engine {
namespace {
std::atomic<Platform*> gPlatform{nullptr};
}

void Haptics::SetPlatform(Platform* platform) { gPlatform.store(platform); }

void Haptics::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    // A request of 7000 is cut to 5000.
    if (Platform* p = gPlatform.load()) p->Vibrate(std::min(milliseconds, 5000));
}

}  // namespace engine
