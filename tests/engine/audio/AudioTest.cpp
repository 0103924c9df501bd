/*
 * Takes sound from raw header bytes up to playing sources. The two header tables hand byte strings
 * straight to the WAV and Ogg Vorbis parsers and expect either a length or a refusal with an error
 * text. The NullAudioTest cases write such bytes into a scratch folder that the catalogue
 * searches, load them as clips by address and step the engine by hand to see when playback ends
 * and when asynchronous loads arrive. The last tests talk to an SDL mixer device directly and are
 * skipped where it cannot be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OggInfo.h"
#include "engine/audio/WavInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using testing_support::OggBytes;
using testing_support::OggPage;
using testing_support::VorbisIdHeader;
using testing_support::WavBytes;

// ------------------------------------------------------------------ WAV headers

std::string WithChunkBeforeData(std::string wav, std::string_view id, std::string body) {
    // The size field counts the body alone, not the pad byte: "abc" is stored with size 3 but
    // takes 4 + 4 + 3 + 1 = 12 bytes. A reader that skipped just the 3 counted bytes would look
    // for the data chunk one byte too early.
    std::string chunk(id);
    uint32_t n = static_cast<uint32_t>(body.size());
    for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    chunk += body;
    if (body.size() % 2) chunk.push_back('\0');  // chunks are padded to even sizes
    wav.insert(36, chunk);                        // right after the 16-byte format chunk
    return wav;
}

// One row of the WAV table. A fileSize that differs from the bytes' size plays the part of a long
// file of which only the start was read.
struct WavCase {
    const char* name;
    std::string bytes;
    uint64_t fileSize;  // 0: the bytes' size
    double length;      // < 0: refused
};

// Works on the 44-byte header that WavBytes writes: 12 bytes of RIFF and WAVE, 24 of format chunk,
// then 8 that open the data chunk. The cuts at 12, 36 and 44 below rest on that layout.
TEST(WavHeader, LengthsAndRefusals) {
    std::string half = WavBytes(0.5);
    // Mono 16-bit sound at 8000 Hz takes 16000 bytes a second, so 1600 bytes of samples last 0.1
    // s. The expected length comes from what the file really holds, not from the 8000 bytes its
    // header claims.
    std::string cut = half.substr(0, 44 + 1600);  // header says 0.5 s, the file holds 0.1 s
    std::string noData = half.substr(0, 36);
    // Keeps the RIFF opening, then puts the data chunk's 8-byte head before the format chunk.
    // Without a format the data size cannot be turned into seconds, so this order has to be
    // refused.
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
        // The size matters when the header promises more than the bytes given: the first 64 bytes
        // with a file size of 8044 still mean 0.5 s, while the cut file, whose size is just its
        // own 1644 bytes, means 0.1 s.
        auto info = engine::ParseWavHeader(c.bytes, c.fileSize ? c.fileSize : c.bytes.size(), error);
        if (c.length < 0) {
            EXPECT_FALSE(info);
            EXPECT_FALSE(error.empty());
        } else {
            ASSERT_TRUE(info) << error;
            EXPECT_NEAR(info->length(), c.length, 1e-6);
        }
    }
}

// ------------------------------------------------------------------ Ogg Vorbis headers

struct OggCase {
    const char* name;
    // Parsing needs two places of a file, the identification header at the start and the last page
    // at the end, so a case can give them as separate pieces.
    std::string head, tail;  // tail empty: the same bytes as head
    double length;           // < 0: refused
    int channels = 1;
};

TEST(OggHeader, LengthsAndRefusals) {
    using namespace std::string_literals;
    // At 8000 Hz this is three pages of 58, 33 and 33 bytes. The last one carries position 4000,
    // and 4000 / 8000 gives the 0.5 s.
    const std::string half = OggBytes(0.5);
    const std::string firstPage = OggPage(2, 0, 0, VorbisIdHeader(8000, 1));
    // The 40-byte tail below holds the whole 33-byte last page and 7 stray bytes of the page
    // before, so the reader must find the page start itself. With 2 bytes cut off the end the file
    // is refused, even though the middle page is still complete: its position is only half the
    // length.
    const std::vector<OggCase> cases = {
        {"mono", half, "", 0.5},
        {"stereo 44.1 kHz", OggBytes(36.0, 44100, 2), "", 36.0, 2},
        // Compressed audio may hold the bytes of a page start; only a whole last page counts.
        {"page marker inside the last page", OggBytes(1.0, 8000, 1, "xxOggS\0\4yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy"s), "", 1.0},
        {"first and last page read apart", firstPage, half.substr(half.size() - 40), 0.5},
        {"last page cut short", half.substr(0, half.size() - 2), "", -1},
        {"no page after the header", firstPage.substr(0, 20), "", -1},
        {"not Vorbis", OggPage(2, 0, 0, "OpusHead\1\1\0\0\x80\xbb\0\0\0\0\0"s) + OggPage(4, 8000, 1, "a"), "", -1},
        {"no channels", OggPage(2, 0, 0, VorbisIdHeader(8000, 0)) + OggPage(4, 8000, 1, "a"), "", -1},
        {"a WAV file", WavBytes(0.5), "", -1},
        {"empty", "", "", -1},
    };
    for (const OggCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto info = engine::ParseOggVorbis(c.head, c.tail.empty() ? c.head : c.tail, error);
        // A refusal must also say why: the result is empty and the error text is not.
        if (c.length < 0) {
            EXPECT_FALSE(info);
            EXPECT_FALSE(error.empty());
        } else {
            ASSERT_TRUE(info) << error;
            EXPECT_NEAR(info->length(), c.length, 1e-3);
            EXPECT_EQ(info->channels, c.channels);
        }
    }
}

// ------------------------------------------------------------------ the null device

class NullAudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Audio::UseBackend(nullptr);
    }
    // Each call makes its own game object, so stopping or deactivating one source leaves the
    // others alone.
    AudioSource* NewSource() { return engine::GameObject::Create("Player")->AddComponent<AudioSource>(); }
    testing_support::ScratchContent content;
};

// Checks just before and just after the 0.5 s end: at 0.4 s the single play still runs, at 0.6 s
// it is over. The looped source is still playing at 3.6 s, after seven full rounds, and ends only
// when stopped.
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
    // At the last check 0.6 s have passed since the first Play but 0.3 s since this one. A Play
    // that left the running sound where it was would have ended at 0.5 s and failed there.
    once->Play();
    StepSeconds(0.3);
    EXPECT_TRUE(once->isPlaying());
    once->gameObject()->SetActive(false);
    EXPECT_FALSE(once->isPlaying());
}

TEST_F(NullAudioTest, ClipNamedInDataLoadsOnALaterFrameAndPlaysOnAwake) {
    content.WriteWav("Sounds/Tick.wav", 1.0);
    engine::GameObject* go = engine::GameObject::Create("Ticker");
    // The object is inactive while the component is added and given its address, so that the
    // address is already set when the object is switched on.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->mClipAddress = "Assets/Sounds/Tick.wav";
    go->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
    // Switching the object on only starts the load, which is why nothing plays before these frames
    // have run.
    StepFrames(2);
    ASSERT_TRUE(source->clip());
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(NullAudioTest, MissingOrBrokenClipsReportNothingOnALaterFrameWithALogLine) {
    content.Write("Sounds/Broken.wav", "RIFF....not really");
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    // A null clip is also the starting value, so `arrived` is needed to tell a load that reported
    // nothing from one that has not reported yet.
    struct Result {
        bool arrived = false;
        std::shared_ptr<const AudioClip> clip;
    };
    Result missing, broken;
    AudioClip::LoadAsync("Assets/Sounds/Nope.wav", [&](auto c) { missing = {true, c}; });
    AudioClip::LoadAsync("Assets/Sounds/Broken.wav", [&](auto c) { broken = {true, c}; });
    EXPECT_FALSE(missing.arrived);  // never inside the call
    StepFrames(1);
    // The sink writes into the local `lines`, so it is removed before the first ASSERT: a failed
    // one returns at once and would leave the log holding a reference to a dead vector.
    engine::Log::SetSink(nullptr);
    EXPECT_TRUE(missing.arrived && !missing.clip);
    EXPECT_TRUE(broken.arrived && !broken.clip);
    // One line for each failed load, in the order the loads were asked for.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Assets/Sounds/Nope.wav"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Assets/Sounds/Broken.wav"), std::string::npos) << lines[1];
}

TEST_F(NullAudioTest, OggClipsReportTheirLengthAndBrokenOnesAreLogged) {
    content.WriteOgg("Sounds/Music.ogg", 2.5);
    // 60 bytes keep the 58-byte header page whole and 2 bytes of the next one, so the format is
    // readable but no later page gives a length.
    content.Write("Sounds/Cut.ogg", OggBytes(2.5).substr(0, 60));
    auto music = AudioClip::Load("Assets/Sounds/Music.ogg");
    ASSERT_TRUE(music);
    EXPECT_NEAR(music->length(), 2.5f, 1e-3);
    AudioSource* player = NewSource();
    player->SetClip(music);
    player->Play();
    // 2.4 s and then 2.6 s lie on either side of the clip's 2.5 s end.
    StepSeconds(2.4);
    EXPECT_TRUE(player->isPlaying());
    StepSeconds(0.2);
    EXPECT_FALSE(player->isPlaying());

    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(AudioClip::Load("Assets/Sounds/Cut.ogg"));
    engine::Log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Assets/Sounds/Cut.ogg"), std::string::npos) << lines[0];
}

// ------------------------------------------------------------------ SDL2_mixer

// The shipped music is Ogg Vorbis: a real mixer decodes it, and the headless device, which
// reads only its first and last pages, reports the same length.
TEST_F(NullAudioTest, ShippedMusicIsDecodedByTheMixerAndTheNullDeviceAgreesOnItsLength) {
    std::string error;
    std::shared_ptr<engine::AudioDevice> sdl = engine::CreateSdlAudioDevice(error, "dummy");
    if (!sdl) GTEST_SKIP() << error;
    std::unique_ptr<engine::AudioDevice> null = engine::CreateNullAudioDevice();
    const std::filesystem::path clips = std::filesystem::path(SPIREWARDEN_GENERATED_CONTENT_DIR) / "UIKit/Res/AudioClips";
    for (const char* kind : {"MainMusic", "SceneMusic1", "SceneMusic2", "SceneMusic3", "SceneMusic4", "SceneMusic5"}) {
        SCOPED_TRACE(kind);
        const std::string file = (clips / (std::string(kind) + ".ogg")).string();
        // Despite its name, LoadWav is given Ogg files here, and both devices have to accept them.
        auto decoded = sdl->LoadWav(file, error);
        ASSERT_TRUE(decoded) << error;
        auto counted = null->LoadWav(file, error);
        ASSERT_TRUE(counted) << error;
        // Guards the comparison below, which two equally wrong lengths near zero would also pass.
        EXPECT_GT(counted->length(), 20.0f);
        EXPECT_NEAR(counted->length(), decoded->length(), 0.002f);
        EXPECT_EQ(counted->channels(), 2);
    }
}

// SDL never picks its "dummy" driver by itself; asking for it by name gives a real mixer
// without sound hardware.
TEST_F(NullAudioTest, SdlMixerOnTheDummyDriverKeepsVoicesApart) {
    std::string error;
    std::shared_ptr<engine::AudioDevice> device = engine::CreateSdlAudioDevice(error, "dummy");
    if (!device) GTEST_SKIP() << error;
    EXPECT_STREQ(device->name(), "sdl");
    // Five seconds is long enough that a voice found silent below was stopped, not simply
    // finished.
    auto file = content.WriteWav("Sounds/Long.wav", 5.0);
    auto sound = device->LoadWav(file.string(), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_NEAR(sound->length(), 5.0f, 0.01f);

    std::vector<engine::VoiceId> voices;
    for (int i = 0; i < 20; ++i) voices.push_back(device->Play(sound, 0.5f, false));  // more than the first channels
    // Checked once all twenty have started, so a later Play that took over an earlier voice's
    // channel would show up.
    for (const auto& v : voices) EXPECT_TRUE(device->IsPlaying(v));
    device->Stop(voices[0]);
    EXPECT_FALSE(device->IsPlaying(voices[0]));
    engine::VoiceId next = device->Play(sound, 1.0f, true);
    EXPECT_EQ(next.slot, voices[0].slot);  // the freed channel is reused...
    EXPECT_FALSE(device->IsPlaying(voices[0]));  // ...but the old voice stays stopped
    // Both ids name the same slot. Stopping through the old one must not silence the new sound, so
    // a slot number alone cannot identify a voice.
    device->Stop(voices[0]);
    EXPECT_TRUE(device->IsPlaying(next));

    EXPECT_FALSE(device->LoadWav((content.root() / "missing.wav").string(), error));
    EXPECT_FALSE(error.empty());
    // Playing no sound gives a voice id that tests false.
    EXPECT_FALSE(device->Play(nullptr, 1.0f, false));
}

}  // namespace
