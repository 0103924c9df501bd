/*
 * Checks on a real temporary folder how taking a data folder's lock turns out. A first taking
 * holds it and writes the process number into the lock file, a second is told who holds it, and a
 * link or folder in the lock file's place is refused. Each test starts on an emptied folder, and
 * TearDown lets go of the lock before deleting it, because the hold is ended by a static call and
 * not by the fixture going away.
 */
#include "engine/platform/DataFolderLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::DataFolderLock;

std::string TextOf(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DataFolderLockTest : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        DataFolderLock::Release();
        fs::remove_all(folder);
    }
    fs::path LockFile() const { return folder / DataFolderLock::kFileName; }
    // The process number keeps test runs going on at the same time apart; tests within one process
    // share the path, which is why SetUp empties it.
    fs::path folder = fs::temp_directory_path() / ("sw-folder-lock-" + std::to_string(::getpid()));
};

// flock locks belong to an open file, so a second taking in the same process meets the first
// as a second game would.
TEST_F(DataFolderLockTest, TheHolderIsNamedToTheNextUntilItLetsGo) {
    const DataFolderLock::Result first = DataFolderLock::Acquire(folder.string());
    ASSERT_EQ(first.outcome, DataFolderLock::Outcome::Held) << first.message;
    EXPECT_EQ(TextOf(LockFile()), std::to_string(::getpid()) + "\n");

    const DataFolderLock::Result second = DataFolderLock::Acquire(folder.string());
    EXPECT_EQ(second.outcome, DataFolderLock::Outcome::InUse);
    EXPECT_EQ(second.holder, ::getpid());
    EXPECT_EQ(second.message, "the data folder " + folder.string() + " is in use by another game (process " +
                                  std::to_string(::getpid()) + ")");

    DataFolderLock::Release();
    // This succeeds only if Release really let go, and TearDown ends this new hold.
    EXPECT_EQ(DataFolderLock::Acquire(folder.string()).outcome, DataFolderLock::Outcome::Held);
}

TEST_F(DataFolderLockTest, SomethingElseInTheLockFilesPlaceIsNeitherFollowedNorTouched) {
    const fs::path elsewhere = folder / "elsewhere.txt";
    // The unnamed stream closes at the end of the statement, so the text is on disk before Acquire
    // meets the link.
    std::ofstream(elsewhere) << "not the game's";
    fs::create_symlink(elsewhere, LockFile());
    const DataFolderLock::Result linked = DataFolderLock::Acquire(folder.string());
    EXPECT_EQ(linked.outcome, DataFolderLock::Outcome::Refused);
    EXPECT_NE(linked.message.find("is a symbolic link"), std::string::npos) << linked.message;
    EXPECT_EQ(TextOf(elsewhere), "not the game's");

    // Removing a link leaves its target alone and frees the name for the folder made next.
    fs::remove(LockFile());
    fs::create_directory(LockFile());
    const DataFolderLock::Result folderInPlace = DataFolderLock::Acquire(folder.string());
    EXPECT_EQ(folderInPlace.outcome, DataFolderLock::Outcome::Refused);
    EXPECT_NE(folderInPlace.message.find("is not a regular file"), std::string::npos) << folderInPlace.message;
}

}  // namespace
