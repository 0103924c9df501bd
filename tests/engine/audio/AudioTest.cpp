/*
 * Checks WAV header parsing, clip loading and source playback, then the SDL mixer device. The
 * header tests feed byte strings straight to the parser, while the fixture tests write real files
 * into scratch content, load them by an "Assets/" address and move time on by stepping frames.
 * Most playback runs on the null device, so what is heard is judged only through isPlaying and the
 * stepped clock. The last test bypasses sources and drives a device directly through voice ids.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using testing_support::WavBytes;

// ------------------------------------------------------------------ WAV headers

std::string WithChunkBeforeData(std::string wav, std::string_view id, std::string body) {
    // Builds the chunk as id, four-byte little-endian size, body and padding. The size counts the
    // body alone: "abc" gives 3, though the chunk takes 4 + 4 + 3 + 1 = 12 bytes. A parser that
    // skips by the stated size without the padding byte would land one byte short of the data
    // chunk.
    std::string chunk(id);
    uint32_t n = static_cast<uint32_t>(body.size());
    for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    chunk += body;
    if (body.size() % 2) chunk.push_back('\0');  // chunks are padded to even sizes
    wav.insert(36, chunk);                        // right after the 16-byte format chunk
    return wav;
}

struct WavCase {
    const char* name;
    std::string bytes;
    // Lets a case pass only the front of a file while stating how long the whole file is, as a
    // loader that reads just the header would.
    uint64_t fileSize;  // 0: the bytes' size
    double length;      // < 0: refused
};

TEST(WavHeader, LengthsAndRefusals) {
    std::string half = WavBytes(0.5);
    // The 44 bytes are the headers, and 1600 bytes for 0.1 s means 16000 bytes per second, so the
    // full half second holds 8000.
    std::string cut = half.substr(0, 44 + 1600);  // header says 0.5 s, the file holds 0.1 s
    std::string noData = half.substr(0, 36);
    // Reorders the pieces: 12 bytes of RIFF header, the 8-byte data chunk header, then the 24-byte
    // format chunk. The length can't be worked out when data comes before the format that gives
    // its byte rate.
    std::string dataFirst = half.substr(0, 12) + half.substr(36, 8) + half.substr(12, 24);
    const std::vector<WavCase> cases = {
        {"mono", WavBytes(0.5), 0, 0.5},
        {"stereo 44.1 kHz", WavBytes(0.25, 44100, 2), 0, 0.25},
        {"odd-sized chunk before the data", WithChunkBeforeData(WavBytes(1.0), "LIST", "abc"), 0, 1.0},
        {"data cut short", cut, 0, 0.1},
        {"only the header read, file complete", half.substr(0, 64), half.size(), 0.5},
        {"not RIFF", "hello world, not a sound file", 0, -1},
        {"no data chunk", noData, 0, -1},
        {"data before format", dataFirst, 0, -1},
        {"empty", "", 0, -1},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // The data length is bounded by the file size given here, not by the bytes at hand. With
        // 64 bytes passed and the full size stated, the answer is still 0.5 s; with the cut file's
        // own size it drops to 0.1 s.
        auto info = engine::ParseWavHeader(c.bytes, c.fileSize ? c.fileSize : c.bytes.size(), error);
        if (c.length < 0) {
            EXPECT_FALSE(info);
            EXPECT_FALSE(error.empty());
        } else {
            // ASSERT rather than EXPECT, because the next line dereferences the result.
            ASSERT_TRUE(info) << error;
            EXPECT_NEAR(info->length(), c.length, 1e-6);
        }
    }
}

// ------------------------------------------------------------------ the null device

class NullAudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to follow the base SetUp, so that the choice of no backend is made on the engine
        // state the test will use.
        engine::Audio::UseBackend(nullptr);
    }
    AudioSource* NewSource() { return engine::GameObject::Create("Player")->AddComponent<AudioSource>(); }
    testing_support::ScratchContent content;
};

TEST_F(NullAudioTest, PlaysForTheClipsLengthThenStops) {
    content.WriteWav("Sounds/Half.wav", 0.5);
    auto clip = AudioClip::Load("Assets/Sounds/Half.wav");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4);
    EXPECT_EQ(clip->name(), "Half");

    AudioSource* once = NewSource();
    AudioSource* looped = NewSource();
    once->SetClip(clip);
    looped->SetClip(clip);
    looped->SetLoop(true);
    once->Play();
    looped->Play();
    StepSeconds(0.4);
    EXPECT_TRUE(once->isPlaying());
    StepSeconds(0.2);
    EXPECT_FALSE(once->isPlaying());
    StepSeconds(3.0);
    EXPECT_TRUE(looped->isPlaying());
    looped->Stop();
    EXPECT_FALSE(looped->isPlaying());

    // Playing again starts from the beginning; deactivating the player silences it.
    once->Play();
    StepSeconds(0.3);
    // The second Play comes 0.3 s into the clip. Without a restart the sound would end at 0.5 s
    // and be silent at the check 0.6 s after the first Play; with it, only 0.3 s have been played.
    once->Play();
    StepSeconds(0.3);
    EXPECT_TRUE(once->isPlaying());
    once->gameObject()->SetActive(false);
    EXPECT_FALSE(once->isPlaying());
}

TEST_F(NullAudioTest, ClipNamedInDataLoadsOnALaterFrameAndPlaysOnAwake) {
    content.WriteWav("Sounds/Tick.wav", 1.0);
    engine::GameObject* go = engine::GameObject::Create("Ticker");
    // The object is switched off before the component is added, so Awake waits until the clip
    // address has been filled in. Added to an active object, the source would wake with no
    // address.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->mClipAddress = "Assets/Sounds/Tick.wav";
    go->SetActive(true);
    // Activation only begins the load, so there is no sound yet. The clip and the playback both
    // turn up within the next two frames.
    EXPECT_FALSE(source->isPlaying());
    StepFrames(2);
    ASSERT_TRUE(source->clip());
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(NullAudioTest, MissingOrBrokenClipsReportNothingOnALaterFrameWithALogLine) {
    content.Write("Sounds/Broken.wav", "RIFF....not really");
    std::vector<std::string> lines;
    // The sink holds a reference to the local list, so it is taken away before the first ASSERT,
    // which could otherwise leave the test with the sink still pointing at a dead vector.
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    struct Result {
        bool arrived = false;
        std::shared_ptr<const AudioClip> clip;
    };
    Result missing, broken;
    // A failed load still calls back, with a null clip. The arrived flag tells that apart from a
    // callback that has not come yet.
    AudioClip::LoadAsync("Assets/Sounds/Nope.wav", [&](auto c) { missing = {true, c}; });
    AudioClip::LoadAsync("Assets/Sounds/Broken.wav", [&](auto c) { broken = {true, c}; });
    EXPECT_FALSE(missing.arrived);  // never inside the call
    StepFrames(1);
    engine::Log::SetSink(nullptr);
    EXPECT_TRUE(missing.arrived && !missing.clip);
    EXPECT_TRUE(broken.arrived && !broken.clip);
    // One line per failure, in the order of the requests.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Assets/Sounds/Nope.wav"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Assets/Sounds/Broken.wav"), std::string::npos) << lines[1];
}

// ------------------------------------------------------------------ SDL2_mixer

// SDL never picks its "dummy" driver by itself; asking for it by name gives a real mixer
// without sound hardware.
TEST_F(NullAudioTest, SdlMixerOnTheDummyDriverKeepsVoicesApart) {
    std::string error;
    std::shared_ptr<engine::AudioDevice> device = engine::CreateSdlAudioDevice(error, "dummy");
    // A build or machine that can't open the mixer skips the test instead of failing it.
    if (!device) GTEST_SKIP() << error;
    EXPECT_STREQ(device->name(), "sdl");
    auto file = content.WriteWav("Sounds/Long.wav", 5.0);
    auto sound = device->LoadWav(file.string(), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_NEAR(sound->length(), 5.0f, 0.01f);

    std::vector<engine::VoiceId> voices;
    // The clip lasts 5 s and no time is stepped, so a voice found silent here was cut off by a
    // later Play, not finished. The device has to add channels rather than steal one.
    for (int i = 0; i < 20; ++i) voices.push_back(device->Play(sound, 0.5f, false));  // more than the first channels
    for (const auto& v : voices) EXPECT_TRUE(device->IsPlaying(v));
    device->Stop(voices[0]);
    EXPECT_FALSE(device->IsPlaying(voices[0]));
    // Looped, so it can't end by itself before the last check on it.
    engine::VoiceId next = device->Play(sound, 1.0f, true);
    EXPECT_EQ(next.slot, voices[0].slot);  // the freed channel is reused...
    EXPECT_FALSE(device->IsPlaying(voices[0]));  // ...but the old voice stays stopped
    // Stopping a stale id must do nothing. Both ids share a slot, so a device that looked at the
    // slot alone would silence the new voice here.
    device->Stop(voices[0]);
    EXPECT_TRUE(device->IsPlaying(next));

    EXPECT_FALSE(device->LoadWav((content.root() / "missing.wav").string(), error));
    EXPECT_FALSE(error.empty());
    // Playing no sound gives an id that tests false.
    EXPECT_FALSE(device->Play(nullptr, 1.0f, false));
}

}  // namespace
