/*
 * Fans each event out to two back-ends that are made on first need, so events may be logged before
 * InitData starts them.
 */
#include "game/services/AnalyticsSdkManager.h"

#include "engine/core/GameObject.h"

namespace game {

void AnalyticsSdkManager::MakeBackends() {
    // Each pointer is tested by itself, so a back-end made by an early event is kept when InitData
    // runs.
    if (!_Sdk) _Sdk = std::make_unique<EventAnalytics>();
    if (!_appSdk) _appSdk = std::make_unique<AttributionAnalytics>();
}

void AnalyticsSdkManager::InitData() {
    if (isInit) return;
    isInit = true;
    engine::GameObject* root = engine::GameObject::Create("Analytics");
    engine::GameObject::DontDestroyOnLoad(root);
    MakeBackends();
    _Sdk->Init();
    _appSdk->Init();
}

void AnalyticsSdkManager::LogEvent(std::string_view EventName, const AnalyticsInfo* info) {
    MakeBackends();
    _Sdk->LogEvent(EventName, info);
    _appSdk->LogEvent(EventName, info);
}

}  // namespace game
