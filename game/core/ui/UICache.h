#pragma once
// What the screen manager knows of one screen kind: where its asset is, the screen once it
// has arrived, whether it is shown, whether the dimming layer belongs to it, and the user data
// of the last show request.
#include <any>
#include <string>

#include "engine/core/ObjectRef.h"
#include "game/core/ui/UIType.h"

namespace game {

class UIBase;

class UICache {
public:
    UICache() = default;
    explicit UICache(UIType type) : mType(type) {}

    /// The folder of every screen asset.
    std::string mUIPath = "Assets/UIKit/Res/Lvobjs/UI/";
    UIType mType = UIType::MainUI;
    /// The screen component once it has arrived.
    engine::ObjectRef<UIBase> mUI;
    /// The dimming layer currently belongs to this screen.
    bool IsIncludeMask = false;
    /// The screen is shown.
    bool isActive = false;
    /// The user data of the last show request.
    std::any mUSerdata;
    /// The asset has been asked for (set at the request, before it arrives).
    bool loaded = false;

    UIBase* UI() const;
    bool isLoaded() const { return UI() != nullptr; }
    bool IsActive() const { return isActive; }
    /// mUIPath + the kind's name + ".lvobj".
    std::string Address() const;
};

}  // namespace game
