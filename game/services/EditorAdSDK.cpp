/*
 * Plays out a whole successful ad inside the call: success first, then close with true, so both
 * callbacks have run before the method returns.
 */
#include "game/services/EditorAdSDK.h"

#include "engine/core/Time.h"

namespace game {

void EditorAdSDK::ShowRewardedVideo(Callback, Callback onShowSuccess, Callback, CloseCallback onAdClose,
                                    std::string_view) {
    if (onShowSuccess) onShowSuccess();
    if (onAdClose) onAdClose(true);
    // A rewarded video stamps both times, an interstitial only its own.
    lastRewardAdTime = engine::Time::time();
    lastInsAdTime = engine::Time::time();
}

void EditorAdSDK::ShowInterstitial(Callback, Callback onShowSuccess, Callback, CloseCallback onAdClose) {
    if (onShowSuccess) onShowSuccess();
    if (onAdClose) onAdClose(true);
    lastInsAdTime = engine::Time::time();
}

}  // namespace game
