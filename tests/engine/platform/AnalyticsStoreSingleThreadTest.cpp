// The analytics store where the platform has no threads (the browser build): no writer thread
// starts, rows wait in the queue until a flush point or a full batch, and then reach the
// database on the caller's thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Threads.h"
#include "engine/platform/analytics/AnalyticsStore.h"
#include "tests/support/AnalyticsRows.h"
#include "tests/support/EngineTest.h"

namespace {

size_t ThreadsOfThisProcess() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

class AnalyticsStoreSingleThreadTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("sw-analytics-st-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::AnalyticsStore::Get().Close();
        engine::Threads::SetAvailableForTests(false);
        engine::Application::SetPersistentDataPath(folder.string());
    }
    void TearDown() override {
        engine::AnalyticsStore::Get().Close();
        engine::Threads::SetAvailableForTests(true);
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(folder);
        EngineTest::TearDown();
    }
    size_t Rows() const {
        const std::string db = (folder / engine::AnalyticsStore::kFileName).string();
        if (!std::filesystem::exists(db)) return 0;
        return testing_support::ReadAnalyticsRows(db).size();
    }
    std::filesystem::path folder;
};

TEST_F(AnalyticsStoreSingleThreadTest, WritesOnTheCallersThreadAtFlushPointsAndFullBatches) {
    engine::AnalyticsStore& store = engine::AnalyticsStore::Get();
    const size_t threadsBefore = ThreadsOfThisProcess();
    const engine::AnalyticsParams level{{"Level_Id", "3"}};
    for (int i = 0; i < 3; ++i) store.Record("event", "Level_Enter", &level);
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
    EXPECT_EQ(Rows(), 0u);  // nothing is written between flush points
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Rows(), 3u);

    // A full batch goes out by itself, so a long battle never holds many rows in memory.
    for (int i = 0; i < 256; ++i) store.Record("event", "Level_Enter", &level);
    EXPECT_EQ(Rows(), 259u);

    // A focus loss (a phone's page hidden, a quit) is a flush point too.
    store.Record("event", "End_Show", nullptr);
    engine::Application::SetFocus(false);
    engine::Application::SetFocus(true);
    EXPECT_EQ(Rows(), 260u);
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
    EXPECT_EQ(store.droppedRows(), 0u);

    // Closing writes what is left, and the next session starts as on the desktop.
    store.Record("event", "End_Show", nullptr);
    store.Close();
    EXPECT_EQ(Rows(), 261u);
}

}  // namespace
