/*
 * Asks for a guide screen only while none is running, with mIsOnGuide on GameManager as the shared
 * lock, and tells from the profile's recorded steps whether a prompt is still due.
 */
#include "game/ui/meta/GuidePrompt.h"

#include <any>
#include <functional>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"

namespace game {

bool GuidePrompt::Open(int32_t id) {
    GameManager* gm = GameManager::Instance();
    if (gm->mIsOnGuide) return false;
    // Checked before the flag is set: a refusal after it would leave mIsOnGuide true and block
    // later prompts.
    const UICache* cache = UIManager::Instance()->GetUI(UIType::GuideUI);
    if (!cache || !engine::Catalogue::Get().Exists(cache->Address())) return false;
    gm->mIsOnGuide = true;
    // The chains' openers need nothing back when their prompt ends.
    std::vector<std::any> data{id, std::function<void(int32_t)>([](int32_t) {})};
    UIManager::Instance()->ShowUI(UIType::GuideUI, std::any(std::move(data)));
    return true;
}

bool GuidePrompt::Pending(int32_t id) { return !UserInfoManager::Instance()->_data.mGuideStep.contains(id); }

}  // namespace game
