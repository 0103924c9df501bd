/*
 * Holds the single ad back-end and passes requests to it.
 */
#include "game/services/ads/RewardedVideos.h"

#include "engine/core/World.h"

namespace game {

namespace {
// Built on first use, so Install works even from another file's static initialiser.
std::unique_ptr<RewardedVideoService>& Service() {
    static std::unique_ptr<RewardedVideoService> service;
    return service;
}
}  // namespace

void RewardedVideos::Install(std::unique_ptr<RewardedVideoService> service) { Service() = std::move(service); }

bool RewardedVideos::Installed() { return Service() != nullptr; }

void RewardedVideos::Show(RewardedVideoCallbacks callbacks) {
    if (RewardedVideoService* service = Service().get()) {
        service->ShowRewardedVideo(std::move(callbacks));
        return;
    }
    // Only this callback is kept; the others are dropped. An empty one is allowed.
    engine::World::Get().Post([notAvailable = std::move(callbacks.onNotAvailable)] {
        if (notAvailable) notAvailable();
    });
}

}  // namespace game
