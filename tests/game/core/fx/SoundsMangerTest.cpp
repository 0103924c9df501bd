/*
 * Exercises the sound manager against generated clips: effects on a pool of players, looping music
 * on a player of its own, the three saved switches and vibration. A request does not start its
 * sound at once but on a following frame, so the tests step a frame before asking what plays. The
 * fixture keeps clips and preferences in a scratch folder, and its helpers read the manager's
 * player list and the preference file directly. A test that wants stored switches writes them
 * before it first calls Instance(), because the manager has to start from them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/core/fx/SoundsManger.h"
#include "game/core/util/PlatformLog.h"
#include "game/core/util/UtilsLog.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/EngineTest.h"

namespace {
namespace fs = std::filesystem;
using engine::AudioSource;
using game::AudioSourceType;
using game::SoundsManger;

// A platform that only counts vibrations.
class VibrationCounter final : public engine::Platform {
public:
    bool Start(const engine::WindowSettings&, std::string&) override { return true; }
    bool PumpEvents() override { return true; }
    void Present() override {}
    void Stop() override {}
    engine::Vector2 drawableSize() const override { return {}; }
    bool hasWindow() const override { return false; }
    // Hands out a reference to a member, so the clock lives exactly as long as this platform.
    engine::IClock& clock() override { return _clock; }
    std::string defaultDataPath() const override { return {}; }
    void Vibrate(int ms) override { vibrations.push_back(ms); }
    // One entry per call, in call order, holding the length asked for, so one comparison checks
    // both count and duration.
    std::vector<int> vibrations;

private:
    engine::VirtualClock _clock;
};

// Gives each test an empty preference store and a small fixed set of clips; a sound kind that
// SetUp does not write counts as a missing file.
class SoundsMangerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Audio::UseBackend(nullptr);
        dataDir = content.root() / "data";
        fs::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir.string());
        // Has to follow the change of path, so that the next read of the store comes from the new,
        // still empty folder.
        engine::Preferences::ResetForTests();
        // The effects last half a second: a frame or two later they still play, while a step of
        // one second ends them.
        for (const char* kind : {"Button_Click", "Arrow_Shoot", "Gold_Gain"})
            content.WriteWav(std::string("UIKit/Res/AudioClips/") + kind + ".wav", 0.5);
        content.WriteOgg("UIKit/Res/AudioClips/MainMusic.ogg", 2.0);
    }
    void TearDown() override {
        // The sink and the haptics platform can refer to locals of the finished test body, so both
        // are detached before the engine teardown runs.
        game::PlatformLog::SetSink(nullptr);
        game::UtilsLog::isDebug = false;
        engine::Haptics::SetPlatform(nullptr);
        EngineTest::TearDown();
        engine::Application::SetPersistentDataPath({});
        // Resetting again once the path is cleared keeps values read from this test's folder out
        // of the next test.
        engine::Preferences::ResetForTests();
    }
    void WritePreferences(const nlohmann::json& values) {
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before the store is reset.
        std::ofstream(dataDir / engine::Preferences::kFileName) << values.dump();
        engine::Preferences::ResetForTests();
    }
    nlohmann::json SavedPreferences() const {
        std::ifstream in(dataDir / engine::Preferences::kFileName);
        // Parsing without exceptions turns a missing or broken file into a discarded value, which
        // equals no object, so the test's comparison fails instead of throwing.
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Copies the list in its own order, which the tests use to tell which player took a sound. A
    // copy does not show players added later, so it is taken anew after each request.
    std::vector<AudioSource*> Players(SoundsManger* m) const {
        std::vector<AudioSource*> out;
        for (const auto& p : m->mPlayers) out.push_back(p.Get());
        return out;
    }
    int Playing(SoundsManger* m) const {
        int n = 0;
        for (AudioSource* p : Players(m)) n += p && p->isPlaying();
        return n;
    }

    testing_support::ScratchContent content;
    fs::path dataDir;
};

TEST_F(SoundsMangerTest, SoundsTakeFreePlayersAndTheListOnlyGrows) {
    SoundsManger* m = SoundsManger::Instance();
    m->PlaySound(AudioSourceType::Button_Click);
    m->PlaySound(AudioSourceType::Arrow_Shoot);  // same frame: its clip has not arrived for the first
    StepFrames(1);
    ASSERT_EQ(m->mPlayers.size(), 2u);
    EXPECT_EQ(Playing(m), 2);
    // Different clips show that the second request did not take over the player still waiting for
    // the first one's clip.
    EXPECT_NE(Players(m)[0]->clip()->name(), Players(m)[1]->clip()->name());

    m->PlaySound(AudioSourceType::Gold_Gain);  // both still playing
    StepFrames(1);
    EXPECT_EQ(m->mPlayers.size(), 3u);
    EXPECT_EQ(Playing(m), 3);

    StepSeconds(1.0);
    EXPECT_EQ(Playing(m), 0);
    m->PlaySound(AudioSourceType::Gold_Gain);
    StepFrames(1);
    // The half-second clips have all ended, so the request reuses the first player, index 0, and
    // the list stays at three.
    EXPECT_EQ(m->mPlayers.size(), 3u);
    EXPECT_TRUE(Players(m)[0]->isPlaying());
    EXPECT_FALSE(Players(m)[0]->loop());
}

// A kind's clip is kept after its first load, but a clip holds a sound of the device that
// decoded it: after the device changes, the next sound loads its clip anew.
TEST_F(SoundsMangerTest, KeptClipsServeLaterSoundsUntilTheAudioDeviceChanges) {
    SoundsManger* m = SoundsManger::Instance();
    m->PlaySound(AudioSourceType::Gold_Gain);
    StepFrames(1);
    // Holding the first clip keeps its address from being reused, so the pointer comparison at the
    // end really tells two clips apart.
    const std::shared_ptr<const engine::AudioClip> first = Players(m)[0]->clip();
    ASSERT_TRUE(first);
    m->PlaySound(AudioSourceType::Gold_Gain);
    EXPECT_FALSE(Players(m)[1]->isPlaying()) << "a kept clip still starts on the next frame";
    StepFrames(1);
    EXPECT_TRUE(Players(m)[1]->isPlaying());
    EXPECT_EQ(Players(m)[1]->clip(), first);

    engine::Audio::UseBackend(nullptr);  // a new device
    m->PlaySound(AudioSourceType::Gold_Gain);
    StepFrames(1);
    // Players 0 and 1 are still taken, so the sound on the new device lands at index 2.
    ASSERT_EQ(m->mPlayers.size(), 3u);
    EXPECT_TRUE(Players(m)[2]->isPlaying());
    ASSERT_TRUE(Players(m)[2]->clip());
    EXPECT_NE(Players(m)[2]->clip(), first);
}

TEST_F(SoundsMangerTest, SwitchesStartFromThePreferenceStoreAndAreSavedAsOneOrZero) {
    WritePreferences({{"Key_Sound", 0}, {"Key_Shake", 0}});
    SoundsManger* m = SoundsManger::Instance();
    EXPECT_FALSE(m->EnableSound());
    EXPECT_TRUE(m->EnableMusic());  // absent: on
    EXPECT_FALSE(m->EnableShake());

    m->EnableSound(true);
    m->EnableMusic(false);
    m->EnableShake(true);
    // The whole object is compared: in this library the numbers 1 and 0 do not equal true and
    // false, and no further key may be present. The setters have to reach the file themselves, as
    // no save is called here.
    EXPECT_EQ(SavedPreferences(), nlohmann::json({{"Key_Sound", 1}, {"Key_Music", 0}, {"Key_Shake", 1}}));
}

TEST_F(SoundsMangerTest, WithSoundOffSoundsPlayAtVolumeZeroUntilSoundIsTurnedOn) {
    WritePreferences({{"Key_Sound", 0}});
    SoundsManger* m = SoundsManger::Instance();
    m->PlaySound(AudioSourceType::Button_Click, true, 0.7f);
    m->PlaySound(AudioSourceType::Arrow_Shoot, true, 0.7f);
    StepFrames(1);
    ASSERT_EQ(m->mPlayers.size(), 2u);
    for (AudioSource* p : Players(m)) {
        EXPECT_TRUE(p->isPlaying());
        EXPECT_EQ(p->volume(), 0.0f);
    }
    m->EnableSound(true);
    // Turning sound on lifts the existing players to 1.0, not to the 0.7 they were started with;
    // the sound started afterwards does get its 0.7.
    for (AudioSource* p : Players(m)) EXPECT_EQ(p->volume(), 1.0f);
    m->PlaySound(AudioSourceType::Gold_Gain, true, 0.7f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Players(m)[2]->volume(), 0.7f);
}

TEST_F(SoundsMangerTest, MusicLoopsOnTheBackgroundPlayerAndFollowsTheMusicSwitch) {
    SoundsManger* m = SoundsManger::Instance();
    AudioSource* music = m->mMusicAdSource.Get();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->gameObject()->name(), "BackGround");
    EXPECT_EQ(music->transform()->parent(), m->transform());

    m->PlayMusic(AudioSourceType::MainMusic);
    StepFrames(1);
    StepSeconds(5.0);  // longer than the clip
    EXPECT_TRUE(music->isPlaying());
    ASSERT_TRUE(music->clip());
    EXPECT_NEAR(music->clip()->length(), 2.0f, 1e-3);  // the music is Ogg Vorbis
    EXPECT_TRUE(music->loop());
    EXPECT_EQ(music->volume(), SoundsManger::BGVolume);
    m->EnableMusic(false);
    EXPECT_EQ(music->volume(), 0.0f);
    EXPECT_TRUE(m->mPlayers.empty());  // music never takes a sound player
}

TEST_F(SoundsMangerTest, MissingAndUnknownSoundsAreLoggedAndSkipped) {
    game::UtilsLog::isDebug = true;
    std::vector<std::string> lines;
    // The view need not outlive the call, so each line is copied into a string.
    game::PlatformLog::SetSink([&](game::PlatformLogLevel, std::string_view line) { lines.emplace_back(line); });
    SoundsManger* m = SoundsManger::Instance();
    m->PlaySound(AudioSourceType::Box_Reward);  // no file
    m->PlayMusic(AudioSourceType::SceneMusic3);
    // A value outside the named kinds is logged by its number and takes no player: the list ends
    // with one entry, the one Box_Reward had claimed.
    m->PlaySound(static_cast<AudioSourceType>(99));
    StepFrames(1);
    EXPECT_EQ(Playing(m), 0);
    EXPECT_FALSE(m->mMusicAdSource->isPlaying());
    auto has = [&](std::string_view text) {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    // The two texts say that a sound effect and a background sound were not found, each followed
    // by the name of the kind.
    EXPECT_TRUE(has("[APP]:没有找到音效:Box_Reward"));
    EXPECT_TRUE(has("[APP]:没有找到背景声音:SceneMusic3"));
    EXPECT_TRUE(has("unknown sound kind 99"));

    // The player that waited for the missing clip is free again.
    m->PlaySound(AudioSourceType::Button_Click);
    StepFrames(1);
    EXPECT_EQ(m->mPlayers.size(), 1u);
}

TEST_F(SoundsMangerTest, ShakeVibratesOnlyWhileVibrationIsOn) {
    VibrationCounter platform;
    engine::Haptics::SetPlatform(&platform);
    SoundsManger* m = SoundsManger::Instance();
    m->Shake();
    m->EnableShake(false);
    m->Shake();
    // Two shakes but one entry: vibration is on when nothing is stored, and the second call comes
    // after it was switched off.
    EXPECT_EQ(platform.vibrations, std::vector<int>{SoundsManger::ShakeMilliseconds});
}

}  // namespace
