/*
 * Empty defaults: a back-end that leaves one of these as it is runs none of the callbacks.
 */
#include "game/services/BaseAdSdk.h"

namespace game {

void BaseAdSdk::ShowRewardedVideo(Callback, Callback, Callback, CloseCallback, std::string_view) {}
void BaseAdSdk::LoadInterstitial(Callback) {}
void BaseAdSdk::ShowInterstitial(Callback, Callback, Callback, CloseCallback) {}
void BaseAdSdk::LoadBanner(AdBannerPosition) {}

}  // namespace game
