#pragma once
// A back-end that grants every video at once without showing anything (development builds).
#include "game/services/BaseAdSdk.h"

namespace game {

class EditorAdSDK : public BaseAdSdk {
public:
    bool IsRewardedVideoAvailable() override { return true; }
    bool IsInterstitialReady() override { return true; }
    void ShowRewardedVideo(Callback onNotAvailable, Callback onShowSuccess, Callback onShowFail,
                           CloseCallback onAdClose, std::string_view caller = {}) override;
    void ShowInterstitial(Callback onNotAvailable, Callback onShowSuccess, Callback onShowFail,
                          CloseCallback onAdClose) override;
};

}  // namespace game
