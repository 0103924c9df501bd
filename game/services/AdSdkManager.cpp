/*
 * Builds the ad component on a persistent object when the stored reference yields nothing, and
 * otherwise returns the existing one.
 */
#include "game/services/AdSdkManager.h"

#include "game/services/MediationAdSdk.h"

namespace game {

BaseAdSdk* AdSdkManager::instance() {
    if (BaseAdSdk* live = _adSdk.Get()) return live;
    engine::GameObject* root = engine::GameObject::Create("adSDK");
    engine::GameObject::DontDestroyOnLoad(root);
    rootObj = root;
    BaseAdSdk* sdk = root->AddComponent<MediationAdSdk>();
    _adSdk = sdk;
    return sdk;
}

}  // namespace game
