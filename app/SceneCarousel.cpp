#include "app/SceneCarousel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/ui/meta/MainPlay.h"
#include "game/ui/meta/MainUI.h"

namespace app {

namespace {
/// More presses than the carousel has scenes twice over: the arrows are not moving it.
constexpr int kMaxPresses = 16;
}  // namespace

bool SceneCarousel::TurnTowards() {
    if (!_scene || _presses >= kMaxPresses) return false;
    const game::MainUI* menu = game::MainUI::Current();
    const game::MainPlay* carousel = menu ? menu->ui_PlayView : nullptr;
    if (!carousel) return false;
    // A locked scene is looked at, not played: the newest unlocked one stands in for it.
    const int target = std::min(*_scene, game::UserInfoManager::Instance()->_data.mMaxThemeId);
    const int shown = carousel->mSelecetIdx + 1;
    if (shown == target) return false;
    ++_presses;
    const char* arrow = shown > target ? "MainUI/**/PlayView/Left" : "MainUI/**/PlayView/Right";
    return engine::Console::Get().ExecuteJson({{"cmd", "click"}, {"path", arrow}}).value("ok", false);
}

}  // namespace app
