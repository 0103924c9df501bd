#pragma once
// Shared pieces of the profile and save tests: the save fixtures, a scratch data folder, a
// fixed local clock and a capture of the log.
#include "game/core/util/LocalClock.h"
#include "game/core/util/PlatformLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace game::save_test {

inline std::filesystem::path FixturePath(const std::string& name) {
#ifdef SPIREWARDEN_TEST_FIXTURES
    return std::filesystem::path(SPIREWARDEN_TEST_FIXTURES) / "save" / name;
#else
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fixtures" / "save" / name;
#endif
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

/// A fixture file's text without the line break that ends the file.
inline std::string Fixture(const std::string& name) {
    std::string text = ReadFile(FixturePath(name));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

/// 2026-12-23 at the given local time, two hours ahead of UTC (the moment the fixtures were made).
inline LocalDateTime Dec23(int hour, int minute, int second = 0) {
    return LocalDateTime::FromLocal(2026, 12, 23, hour, minute, second, std::chrono::minutes{120});
}

/// Each test gets an empty data folder, a local clock that reads `now`, and the log lines.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        folder = std::filesystem::temp_directory_path() / ("spirewarden-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        LocalClock::SetSource([this] { return now; });
        PlatformLog::SetSink([this](PlatformLogLevel level, std::string_view line) {
            lines.push_back({level, std::string(line)});
        });
    }
    void TearDown() override {
        LocalClock::SetSource({});
        PlatformLog::SetSink({});
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path SavePath() const { return folder / "UserData"; }

    /// Names of the files now in the data folder, sorted.
    std::vector<std::string> FolderContents() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    struct Line {
        PlatformLogLevel level;
        std::string text;
    };

    std::filesystem::path folder;
    LocalDateTime now = Dec23(8, 40);
    std::vector<Line> lines;
};

}  // namespace game::save_test
