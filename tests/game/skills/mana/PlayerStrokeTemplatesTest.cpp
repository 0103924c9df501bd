// The player's own spell strokes: learnt from what the drawing areas recognise, written to the
// preference store when a level starts or the game loses focus, back after a restart, and a
// stored set that is not one the game wrote refused with a warning.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/core/flow/GameEvent.h"
#include "game/skills/mana/PlayerStrokeTemplates.h"
#include "tests/support/EngineTest.h"

namespace {
namespace fs = std::filesystem;
using engine::Preferences;
using engine::Vector2;
using game::PlayerStrokeTemplates;

// A circle a little squashed, about 400 reference units across: recognised with confidence.
std::vector<Vector2> SquashedCircle(float phase) {
    std::vector<Vector2> pts;
    for (int i = 0; i <= 48; ++i) {
        const float a = phase + static_cast<float>(i) / 48.0f * 6.2832f;
        pts.push_back({540.0f + 200.0f * std::cos(a), 960.0f + 180.0f * std::sin(a)});
    }
    return pts;
}

class PlayerStrokeTemplatesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = fs::temp_directory_path() / ("sw-strokes-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        Preferences::ResetForTests();
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::Application::SetPersistentDataPath({});
        Preferences::ResetForTests();
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    // As if the game started again: nothing in memory, the preference file as it was left.
    void Restart() {
        PlayerStrokeTemplates::Depose();
        Preferences::ResetForTests();
    }
    fs::path dir;
    std::vector<std::string> warnings;
};

TEST_F(PlayerStrokeTemplatesTest, StrokesLearntInPlayAreBackAfterARestart) {
    for (int k = 0; k < 3; ++k) {
        const auto r = PlayerStrokeTemplates::instance()->RecognizeAndLearn(SquashedCircle(0.2f * static_cast<float>(k)));
        ASSERT_FALSE(r.IsEmpty());
    }
    EXPECT_EQ(PlayerStrokeTemplates::instance()->recognizer().learntCount(), 3);
    EXPECT_FALSE(Preferences::HasKey(PlayerStrokeTemplates::kPreferenceKey)) << "written in the middle of a fight";
    engine::Application::SetFocus(false);
    Restart();
    EXPECT_EQ(PlayerStrokeTemplates::instance()->recognizer().learntCount(), 3);

    // A level's start writes them too.
    engine::Application::SetFocus(true);
    PlayerStrokeTemplates::instance()->RecognizeAndLearn(SquashedCircle(1.0f));
    game::GameEvent::OnGameBegin.Raise();
    Restart();
    EXPECT_EQ(PlayerStrokeTemplates::instance()->recognizer().learntCount(), 4);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(PlayerStrokeTemplatesTest, AStoredSetTheGameDidNotWriteIsRefusedWithAWarning) {
    const std::string refused[] = {
        "{not json",
        R"({"points":64,"strokes":[{"spell":"circle","points":[1,2]}]})",
        std::string(1 << 20, '{'),
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text.substr(0, 40));
        warnings.clear();
        Preferences::SetString(PlayerStrokeTemplates::kPreferenceKey, text);
        ASSERT_TRUE(Preferences::Save());
        Restart();
        const auto r = PlayerStrokeTemplates::instance()->RecognizeAndLearn(SquashedCircle(0.0f));
        ASSERT_FALSE(r.IsEmpty()) << "the game's own shapes still cast";
        EXPECT_EQ(r.pattern()->mId, "circle");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("refused"), std::string::npos) << warnings[0];
        EXPECT_EQ(PlayerStrokeTemplates::instance()->recognizer().learntCount(), 1) << "only the new stroke";
        Restart();
    }
}
}  // namespace
