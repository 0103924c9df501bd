#include "game/core/ads/RewardedVideo.h"

#include <utility>

namespace game {

RewardedVideo::Provider& RewardedVideo::Current() {
    static Provider provider;
    return provider;
}

std::string_view& RewardedVideo::CurrentCaller() {
    static std::string_view caller;
    return caller;
}

std::string_view RewardedVideo::Caller() { return CurrentCaller(); }

void RewardedVideo::Show(Action onNotAvailable, Action onShowSuccess, Action onShowFail, CloseAction onAdClose,
                         std::string_view caller) {
    // Copied first: a provider that replaces itself while it runs stays alive for this call.
    Provider provider = Current();
    if (!provider) {
        if (onNotAvailable) onNotAvailable();
        return;
    }
    // The name is only good for this call; restored after it, so a Show from inside a provider
    // does not leave its name behind for the outer one.
    const std::string_view outer = std::exchange(CurrentCaller(), caller);
    provider(std::move(onNotAvailable), std::move(onShowSuccess), std::move(onShowFail), std::move(onAdClose));
    CurrentCaller() = outer;
}

void RewardedVideo::SetProvider(Provider provider) { Current() = std::move(provider); }

bool RewardedVideo::HasProvider() { return static_cast<bool>(Current()); }

}  // namespace game
