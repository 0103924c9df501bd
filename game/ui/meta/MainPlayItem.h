#pragma once
// One scene card of the play panel's carousel: the scene's picture and name, the best level
// reached in it, the lock cover while it is locked and the seal once every level is passed.
#include <cstdint>

#include "game/core/config/SceneinfoBean.h"
#include "game/core/ui/UIViewBase.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class MainPlayItem : public UIViewBase {
public:
    engine::ui::Text* ui_Level = nullptr;
    engine::ui::Text* ui_Name = nullptr;
    engine::ui::Image* ui_Top = nullptr;
    engine::ui::Image* ui_Lock = nullptr;
    engine::ui::Image* ui_LockImg = nullptr;
    engine::ui::Image* ui_Pass = nullptr;
    /// The best-level line, and what a locked card says in its place.
    engine::GameObject* mLevelLine = nullptr;
    engine::GameObject* mLockedLine = nullptr;
    int32_t _idx = 0;
    SceneinfoBean _data;

    /// Shows scene `idx`; `isUnlock` is true while the scene is still locked.
    void RefresUI(int32_t idx, bool isUnlock);

    static void Reflect(engine::Reflector<MainPlayItem>& r);
};

}  // namespace game
