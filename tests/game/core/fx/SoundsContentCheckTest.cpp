// The sounds' part of --validate-content: each kind's clip must be there in the format the
// game asks for, readable and not empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/fx/AudioSourceType.h"
#include "game/core/fx/SoundsContentCheck.h"
#include "tests/engine/audio/AudioFixture.h"

namespace {

using testing_support::OggBytes;
using testing_support::WavBytes;

TEST(SoundsContentCheckTest, EveryKindNeedsAReadableClipInItsOwnFormat) {
    testing_support::ScratchContent content;
    const std::string clips = "UIKit/Res/AudioClips/";
    for (const auto& member : game::EnumMembers<game::AudioSourceType>::values) {
        const std::string kind(member.name);
        const bool ogg = game::ClipExtension(kind) == ".ogg";
        content.Write(clips + kind + (ogg ? ".ogg" : ".wav"), ogg ? OggBytes(30.0) : WavBytes(0.5));
    }
    EXPECT_EQ(game::SoundsContentCheck::Check(content.root()), std::vector<std::string>{});

    // Music left as WAV (a tree from before the switch), a cut Ogg, an empty WAV.
    std::filesystem::remove(content.root() / (clips + "MainMusic.ogg"));
    content.Write(clips + "MainMusic.wav", WavBytes(30.0));
    content.Write(clips + "SceneMusic1.ogg", OggBytes(30.0).substr(0, 70));
    content.Write(clips + "Time.wav", WavBytes(0.0));
    const std::vector<std::string> problems = game::SoundsContentCheck::Check(content.root());
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].rfind("Assets/UIKit/Res/AudioClips/MainMusic.ogg (sound MainMusic): missing", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1],
              "Assets/UIKit/Res/AudioClips/SceneMusic1.ogg (sound SceneMusic1): the Ogg stream has no whole last page "
              "(cut short?)");
    EXPECT_EQ(problems[2], "Assets/UIKit/Res/AudioClips/Time.wav (sound Time): holds no sound");
}

}  // namespace
