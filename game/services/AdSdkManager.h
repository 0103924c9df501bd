#pragma once
// Makes and hands out the one ad back-end: a MediationAdSdk on an "adSDK" object that survives
// scene loads.
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "game/services/BaseAdSdk.h"

namespace game {

class AdSdkManager {
public:
    static inline engine::ObjectRef<BaseAdSdk> _adSdk;
    static inline engine::ObjectRef<engine::GameObject> rootObj;

    /// The back-end, made on first use (again after the world was emptied).
    static BaseAdSdk* instance();
};

}  // namespace game
