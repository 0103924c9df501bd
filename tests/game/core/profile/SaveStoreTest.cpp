/*
 * Runs SaveFileStore against real files in the fixture's scratch folder. A write goes to a
 * temporary file that is then renamed over the save, so the tests look at the save's content and
 * at the folder listing after success, after failure and after an earlier crash. Moving a bad save
 * aside and the statuses of a read are covered too.
 */
#include "game/core/profile/SaveFileStore.h"
#include "SaveTestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace game {
namespace {

using save_test::ReadFile;
using save_test::WriteFile;

// The suite name is part of the scratch folder's name, which keeps these tests apart from other
// suites.
class SaveStoreTest : public save_test::SaveTest {};

// A file-size limit below the new text stands in for a full disk (root writes through
// permission bits): the write fails before the rename.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write return an error instead, so this has to come before the limit is lowered.
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &_old);
        rlimit limit = _old;
        // Only the soft limit drops; the hard limit stays, so the destructor may raise the soft
        // one again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &_old);
        // Restored after the limit, so the default action is not back in force while the small
        // limit still holds.
        std::signal(SIGXFSZ, _oldHandler);
    }

private:
    rlimit _old{};
    void (*_oldHandler)(int) = nullptr;
};

TEST_F(SaveStoreTest, AFailedWriteLeavesTheOldSaveWhole) {
    WriteFile(SavePath(), "old progress");
    const SaveFileStore store(SavePath().string());

    std::string error;
    bool written = true;
    {
        // The limit covers the whole process, so the scope ends before anything is checked or
        // reported. Four bytes are fewer than the 12 of the new text.
        FileSizeLimit full(4);
        written = store.WriteText("new progress", &error);
    }
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("UserData.tmp"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(SavePath()), "old progress");
}

TEST_F(SaveStoreTest, AWriteReplacesTheSaveAndLeavesNoTemporaryFile) {
    const SaveFileStore store(SavePath().string());
    // The second text is shorter, so a leftover tail of the first would be seen.
    for (const std::string text : {"first, and longer than the second", "second"}) {
        ASSERT_TRUE(store.WriteText(text));
        EXPECT_EQ(ReadFile(SavePath()), text);
        EXPECT_EQ(FolderContents(), std::vector<std::string>{"UserData"});
    }
}

TEST_F(SaveStoreTest, AStaleTemporaryFileFromACrashDoesNotGetInTheWay) {
    const SaveFileStore store(SavePath().string());
    WriteFile(store.TemporaryPath(), "half a save from a crash, much longer than the new one");
    ASSERT_TRUE(store.WriteText("whole"));
    EXPECT_EQ(ReadFile(SavePath()), "whole");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"UserData"});
}

TEST_F(SaveStoreTest, MovingAsideNeverReplacesAnEarlierCopy) {
    const SaveFileStore store(SavePath().string());
    // The copy's name has whole seconds, cut and not rounded: 08:40:00.9 gives 084000. All three
    // moves share this time, so their names collide and the later ones get -1 and -2.
    now = save_test::Dec23(8, 40, 0) + std::chrono::milliseconds{900};
    for (const std::string text : {"a", "b", "c"}) {
        WriteFile(SavePath(), text);
        ASSERT_TRUE(store.MoveAside(now));
    }
    EXPECT_EQ(FolderContents(), (std::vector<std::string>{"UserData.corrupt-20261223-084000",
                                                          "UserData.corrupt-20261223-084000-1",
                                                          "UserData.corrupt-20261223-084000-2"}));
    EXPECT_EQ(ReadFile(folder / "UserData.corrupt-20261223-084000"), "a");
    EXPECT_EQ(ReadFile(folder / "UserData.corrupt-20261223-084000-2"), "c");
}

TEST_F(SaveStoreTest, ReadingTellsMissingFromUnreadable) {
    const SaveFileStore store(SavePath().string());
    EXPECT_EQ(store.ReadText().status, SaveFileStore::ReadStatus::Missing);
    // A directory in the save's place exists but cannot be read as a file, and this holds for root
    // too, whom permission bits would not stop.
    std::filesystem::create_directory(SavePath());
    EXPECT_EQ(store.ReadText().status, SaveFileStore::ReadStatus::Failed);
}

}  // namespace
}  // namespace game
