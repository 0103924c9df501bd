#include "game/core/ads/RewardedVideo.h"

#include <utility>

namespace game {

RewardedVideo::Provider& RewardedVideo::Current() {
    static Provider provider;
    return provider;
}

void RewardedVideo::Show(Action onNotAvailable, Action onShowSuccess, Action onShowFail, CloseAction onAdClose) {
    // Copied first: a provider that replaces itself while it runs stays alive for this call.
    Provider provider = Current();
    if (!provider) {
        if (onNotAvailable) onNotAvailable();
        return;
    }
    provider(std::move(onNotAvailable), std::move(onShowSuccess), std::move(onShowFail), std::move(onAdClose));
}

void RewardedVideo::SetProvider(Provider provider) { Current() = std::move(provider); }

bool RewardedVideo::HasProvider() { return static_cast<bool>(Current()); }

}  // namespace game
