#pragma once
// The address roots of the game's assets.
#include <string>

namespace game {

struct AddressPathConfig {
    /// The tuning asset.
    static inline const std::string GlobaleConfig = "Assets/UIKit/Res/ScriptableObjects/GameConfigBean.asset";
    /// The sprite atlas of all screens; a sprite is this + "[" + name + "]".
    static inline const std::string MainTexturePath = "Assets/UIKit/Res/UIDesign/MainUI.spriteatlas";
    /// Battle scenes.
    static inline const std::string ScenesPath = "Assets/UIKit/Res/Scenes/";
    /// Hero models.
    static inline const std::string HerosPath = "Assets/UIKit/Res/Lvobjs/Heroes/";
    /// Sounds: this + the sound kind's name + its ClipExtension (".ogg" for music, ".wav" otherwise).
    static inline const std::string AudioClipPath = "Assets/UIKit/Res/AudioClips/";
};

}  // namespace game
