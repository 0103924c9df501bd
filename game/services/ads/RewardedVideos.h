#pragma once
// The one door to rewarded videos. With no ad back-end installed every request is "not
// available" (reported on the next frame, as a real back-end would), so a screen that offers a
// video behaves as when none is loaded.
#include <memory>

#include "game/services/ads/RewardedVideoService.h"

namespace game {

class RewardedVideos {
public:
    /// Makes `service` the back-end (nullptr: none).
    static void Install(std::unique_ptr<RewardedVideoService> service);
    static bool Installed();
    static void Show(RewardedVideoCallbacks callbacks);
};

}  // namespace game
