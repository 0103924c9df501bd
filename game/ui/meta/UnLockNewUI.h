#pragma once
// The new-scene screen, shown on the menu after a run unlocked the next scene: the scene's
// icon, its name and the icons of what it brings.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/SceneUnlockInfo.h"
#include "game/core/ui/UIBase.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class UnLockNewUI : public UIBase {
public:
    /// Template of one item icon (kept hidden).
    engine::ui::Image* mDefaultItem = nullptr;
    engine::ui::Button* ui_Close = nullptr;
    engine::ui::Image* ui_Icon = nullptr;
    /// The new scene's name.
    engine::ui::Text* mNameText = nullptr;
    int32_t _unlockId = 0;
    std::vector<engine::ui::Image*> _items;
    /// Addresses of the SceneUnlockInfo assets: entry k describes scene k + 2.
    std::vector<std::string> mUnlockInfos;

    void Awake() override;
    void OnOpen(UIType _type, std::any userData) override;
    void OnClose() override;
    void OnButtonClick(engine::ui::Button* item) override;
    void Update() override;

    static void Reflect(engine::Reflector<UnLockNewUI>& r);

private:
    void ShowInfo(const SceneUnlockInfo& info);
};

}  // namespace game
