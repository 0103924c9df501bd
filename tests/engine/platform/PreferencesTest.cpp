/*
 * Exercises the preference store against a JSON file, with a fresh folder for each test: saving,
 * restarting, broken files and running without a folder. The store is reached through static calls
 * and keeps its values between them, so the fixture resets it once the data path is set and again
 * on the way out. Values change in memory and reach the file on Save; Restart drops the memory, so
 * the next read has to load the file. Files that cannot be used are found again by the '.corrupt-'
 * in their names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"

namespace {
namespace fs = std::filesystem;
using engine::Preferences;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir = fs::temp_directory_path() / ("sw-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        // The reset follows the new data path, so the first access of the test loads from this
        // folder and not from values held earlier.
        Preferences::ResetForTests();
    }
    void TearDown() override {
        // The calendar test leaves its silent sink in place and relies on this line to take it
        // out.
        engine::Log::SetSink(nullptr);
        engine::Application::SetPersistentDataPath({});
        Preferences::ResetForTests();
        fs::remove_all(dir);
    }
    /// As if the game started again: the values come from the file only.
    void Restart() { Preferences::ResetForTests(); }
    fs::path file() const { return dir / Preferences::kFileName; }
    std::vector<fs::path> KeptAside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
        return out;
    }
    fs::path dir;
};

TEST_F(PreferencesTest, ValuesSurviveARestartOnlyOnceSaved) {
    Preferences::SetInt("Key_Sound", 0);
    Preferences::SetFloat("volume", 0.25f);
    Preferences::SetString("name", "Ärger \"quoted\"");
    Preferences::SetInt("gone", 7);
    // The key is set and deleted before the save, so it must not appear in the file at all.
    Preferences::DeleteKey("gone");
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("unsaved", 1);
    Restart();

    EXPECT_EQ(Preferences::GetInt("Key_Sound", 1), 0);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("name"), "Ärger \"quoted\"");
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_FALSE(Preferences::HasKey("unsaved"));
    EXPECT_FALSE(fs::exists(dir / (std::string(Preferences::kFileName) + ".tmp")));
    // A value of another kind reads as the default.
    EXPECT_EQ(Preferences::GetInt("name", 5), 5);
    // The stored value is the integer 0; it is not converted to the text "0".
    EXPECT_EQ(Preferences::GetString("Key_Sound", "x"), "x");
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideAndDefaultsServe) {
    // The first text is JSON cut short; the second is valid JSON but a list instead of an object.
    // Both must be treated as unreadable.
    for (std::string text : {std::string("{\"Key_Sound\": 0,"), std::string("[1, 2, 3]")}) {
        SCOPED_TRACE(text);
        // The pass before leaves its copy in the folder, which would make the count below two.
        for (const auto& p : KeptAside()) fs::remove(p);
        std::ofstream(file()) << text;
        // Without this the second pass would be answered from memory, where Key_Sound is still 0.
        Restart();
        std::vector<std::string> errors;
        // The sink refers to a vector that lives for one pass of the loop, so it is taken out
        // again right after the read.
        engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        // This read is what loads the file: it moves the bad one aside, logs the error and gives
        // back the default.
        EXPECT_EQ(Preferences::GetInt("Key_Sound", 1), 1);
        engine::Log::SetSink(nullptr);

        std::vector<fs::path> aside = KeptAside();
        ASSERT_EQ(aside.size(), 1u);
        std::stringstream kept;
        kept << std::ifstream(aside[0]).rdbuf();
        EXPECT_EQ(kept.str(), text);  // untouched, for whoever wants to look at it
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(aside[0].filename().string()), std::string::npos) << errors[0];

        // The next save writes a fresh store; the kept copy stays.
        Preferences::SetInt("Key_Sound", 0);
        ASSERT_TRUE(Preferences::Save());
        Restart();
        EXPECT_EQ(Preferences::GetInt("Key_Sound", 1), 0);
        EXPECT_EQ(KeptAside().size(), 1u);
    }
}

TEST_F(PreferencesTest, WithoutADataFolderValuesLiveInMemoryOnly) {
    engine::Application::SetPersistentDataPath({});
    Preferences::SetInt("Key_Music", 0);
    // Having nowhere to write counts as success, so callers need no special case for it.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(Preferences::GetInt("Key_Music", 1), 0);
    // The folder set by the fixture stays empty, so the store does not fall back to the earlier
    // path.
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_EQ(Preferences::FilePath(), "");
}

}  // namespace

namespace {

TEST_F(PreferencesTest, AStaleTemporaryLinkIsNotWrittenThrough) {
    // The target lies beside the test's folder, where TearDown does not reach it, so the test
    // removes it itself after reading it.
    const fs::path outside = dir.parent_path() / (dir.filename().string() + "-outside");
    std::ofstream(outside) << "not the game's";
    fs::create_symlink(outside, dir / (std::string(Preferences::kFileName) + ".tmp"));
    Preferences::SetInt("Key_Sound", 0);
    ASSERT_TRUE(Preferences::Save());
    std::stringstream kept;
    kept << std::ifstream(outside).rdbuf();
    fs::remove(outside);
    EXPECT_EQ(kept.str(), "not the game's");
    Restart();
    EXPECT_EQ(Preferences::GetInt("Key_Sound", 1), 0);
}

TEST_F(PreferencesTest, AnUnreadableFileIsStampedWithTheGamesCalendar) {
    engine::LocalDateTime start;
    ASSERT_TRUE(engine::LocalDateTime::TryParseIso8601("2031-05-06T07:08:09+00:00", start, 0));
    engine::VirtualClock ticks;
    // Nothing advances the tick source, so the calendar stays at the start time and the stamp can
    // be given exactly: 20310506-070809.
    engine::OffsetCalendarClock calendar(start, ticks);
    engine::Time::SetCalendar(&calendar);
    std::ofstream(file()) << "{";
    Restart();
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    EXPECT_EQ(Preferences::GetInt("Key_Sound", 1), 1);
    // The calendar is a local object, so it must be unregistered before the test returns, but only
    // after the read above has used it for the stamp.
    engine::Time::SetCalendar(nullptr);
    EXPECT_TRUE(fs::exists(dir / (std::string(Preferences::kFileName) + ".corrupt-20310506-070809")));
}

}  // namespace
