#pragma once
// Sound kinds. A kind's name is also its sound asset's name (AudioClipPath + name + ".ogg" for
// the kinds in OggClipKinds, + ".wav" for the others), and the Sceneinfo table names a scene's
// music by it.
#include <algorithm>
#include <iterator>
#include <string_view>

#include "game/core/util/EnumDisplayAttribute.h"

namespace game {

// Values are written out, so moving a line does not renumber a sound. Renaming one changes the
// file looked for: Arrow_Attack stands for AudioClipPath + "Arrow_Attack.wav".
enum class AudioSourceType {
    Arrow_Attack = 0,
    Arrow_Shoot = 1,
    Boss_Warning = 2,
    Box_Appear = 3,
    Box_Reward = 4,
    Button_Choose = 5,
    Button_Click = 6,
    Card_Get = 7,
    Card_Spin = 8,
    Field_Attack = 9,
    Field_Loop = 10,
    Get_Skill = 11,
    Gold_Gain = 12,
    GUI_Choose = 13,
    Hero_Choose = 14,
    Hero_Levelup = 15,
    LowHealth = 16,
    Magic_Shoot = 17,
    MainMusic = 18,
    NewBest = 19,
    // Scene tables refer to music by these names, so a rename here must be matched in the table's
    // text as well as in the asset's file name.
    SceneMusic1 = 20,
    SceneMusic2 = 21,
    SceneMusic3 = 22,
    SceneMusic4 = 23,
    SceneMusic5 = 24,
    Time = 25,
    Tower_Destroy = 26,
    Upgrade = 27,
};

// A specialisation has to be declared before the first use that would instantiate the template for
// this enum, which is why it sits beside the enum.
template <>
struct EnumMembers<AudioSourceType> {
    static constexpr EnumMember<AudioSourceType> values[] = {
        GAME_ENUM_MEMBER(AudioSourceType, Arrow_Attack),
        GAME_ENUM_MEMBER(AudioSourceType, Arrow_Shoot),
        GAME_ENUM_MEMBER(AudioSourceType, Boss_Warning),
        GAME_ENUM_MEMBER(AudioSourceType, Box_Appear),
        GAME_ENUM_MEMBER(AudioSourceType, Box_Reward),
        GAME_ENUM_MEMBER(AudioSourceType, Button_Choose),
        GAME_ENUM_MEMBER(AudioSourceType, Button_Click),
        GAME_ENUM_MEMBER(AudioSourceType, Card_Get),
        GAME_ENUM_MEMBER(AudioSourceType, Card_Spin),
        GAME_ENUM_MEMBER(AudioSourceType, Field_Attack),
        GAME_ENUM_MEMBER(AudioSourceType, Field_Loop),
        GAME_ENUM_MEMBER(AudioSourceType, Get_Skill),
        GAME_ENUM_MEMBER(AudioSourceType, Gold_Gain),
        GAME_ENUM_MEMBER(AudioSourceType, GUI_Choose),
        GAME_ENUM_MEMBER(AudioSourceType, Hero_Choose),
        GAME_ENUM_MEMBER(AudioSourceType, Hero_Levelup),
        GAME_ENUM_MEMBER(AudioSourceType, LowHealth),
        GAME_ENUM_MEMBER(AudioSourceType, Magic_Shoot),
        GAME_ENUM_MEMBER(AudioSourceType, MainMusic),
        GAME_ENUM_MEMBER(AudioSourceType, NewBest),
        GAME_ENUM_MEMBER(AudioSourceType, SceneMusic1),
        GAME_ENUM_MEMBER(AudioSourceType, SceneMusic2),
        GAME_ENUM_MEMBER(AudioSourceType, SceneMusic3),
        GAME_ENUM_MEMBER(AudioSourceType, SceneMusic4),
        GAME_ENUM_MEMBER(AudioSourceType, SceneMusic5),
        GAME_ENUM_MEMBER(AudioSourceType, Time),
        GAME_ENUM_MEMBER(AudioSourceType, Tower_Destroy),
        GAME_ENUM_MEMBER(AudioSourceType, Upgrade),
    };
};

/// The kinds shipped as Ogg Vorbis: the music, which as WAV was most of the content's bytes.
/// The content build makes these names Ogg too (ogg_kinds in tools/content_assets).
inline constexpr std::string_view OggClipKinds[] = {"MainMusic",   "SceneMusic1", "SceneMusic2",
                                                    "SceneMusic3", "SceneMusic4", "SceneMusic5"};

/// The file extension of a kind's sound asset, dot included.
constexpr std::string_view ClipExtension(std::string_view kindName) {
    return std::find(std::begin(OggClipKinds), std::end(OggClipKinds), kindName) != std::end(OggClipKinds) ? ".ogg"
                                                                                                          : ".wav";
}

}  // namespace game
