// The data-file service against what a crash, a hostile leftover or a link can put in the data
// folder: the write lands in the folder, nowhere else, and never fails for a leftover.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Clock.h"
#include "engine/platform/DataFile.h"

namespace {
namespace fs = std::filesystem;
using engine::DataFile;

// A missing file reads as an empty string, so a comparison with the expected text fails instead of
// throwing.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The members are public because the lambdas in the case table reach them through a plain fixture
// reference, which protected access would not allow.
class DataFileTest : public ::testing::Test {
public:
    void SetUp() override {
        static int counter = 0;
        root = fs::temp_directory_path() / ("sw-datafile-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        // This file lies beside the data folder, so a write that follows a planted link shows up
        // as changed text here.
        std::ofstream(outside(), std::ios::binary) << "not the game's";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path file() const { return root / "data" / "UserData"; }
    // The planted leftovers are only in the way if this is the name DataFile uses for its
    // temporary; with another name the cases would pass without testing anything.
    fs::path temporary() const { return root / "data" / "UserData.tmp"; }
    fs::path outside() const { return root / "elsewhere.txt"; }
    fs::path root;
};

TEST_F(DataFileTest, AStaleTemporaryNameNeitherLeadsOutOfTheFolderNorBlocksTheWrite) {
    struct Case {
        const char* what;
        void (*plant)(const DataFileTest&);
    };
    const Case cases[] = {
        {"a link to a file outside", [](const DataFileTest& t) { fs::create_symlink(t.outside(), t.temporary()); }},
        {"a dangling link", [](const DataFileTest& t) { fs::create_symlink(t.root / "nothing", t.temporary()); }},
        {"an empty folder", [](const DataFileTest& t) { fs::create_directory(t.temporary()); }},
        {"a folder with files", [](const DataFileTest& t) {
             // A folder with something in it cannot be deleted by a plain remove, so the write has
             // to succeed with this name still taken.
             fs::create_directory(t.temporary());
             std::ofstream(t.temporary() / "keep") << "x";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file());
        // The case before may have left its obstacle behind, and planting a link or a file over it
        // would fail.
        fs::remove_all(temporary());
        c.plant(*this);
        // The first write meets the obstacle with no saved file present; the second must also
        // replace an existing file, with whatever is left of the obstacle.
        for (const std::string text : {"first save", "second"}) {
            std::string error;
            ASSERT_TRUE(DataFile(file().string()).WriteText(text, &error)) << error;
            EXPECT_EQ(Read(file()), text);
            // If the planted link itself were renamed into place, reading through it could still
            // give the right text, so the kind of file is checked separately.
            EXPECT_FALSE(fs::is_symlink(file()));
        }
        EXPECT_EQ(Read(outside()), "not the game's");
        // Writing through the dangling link would have created this target.
        EXPECT_FALSE(fs::exists(root / "nothing"));
        // Only what was planted (when it is not ours to remove) and the file itself remain.
        for (const auto& e : fs::directory_iterator(root / "data")) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name == "UserData" || name == "UserData.tmp") << name;
        }
    }
}

TEST_F(DataFileTest, ALinkInPlaceOfTheFileIsNotReadThroughAndTheWriteReplacesOnlyTheLink) {
    fs::create_symlink(outside(), file());
    const DataFile data(file().string());
    const DataFile::ReadResult read = data.ReadText();
    // The target exists and is readable, so the failure comes from the link and not from a missing
    // file.
    EXPECT_EQ(read.status, DataFile::ReadStatus::Failed);
    EXPECT_NE(read.error.find("link"), std::string::npos) << read.error;

    // Moved aside, it stays a link (what it points to is not copied nor touched).
    const std::optional<std::string> aside = data.MoveAside("20261224-080000");
    ASSERT_TRUE(aside);
    EXPECT_TRUE(fs::is_symlink(*aside));
    ASSERT_TRUE(data.WriteText("mine"));
    EXPECT_EQ(Read(file()), "mine");
    EXPECT_EQ(Read(outside()), "not the game's");
}

TEST_F(DataFileTest, StampIsTheLocalTimeOfTheClockGiven) {
    engine::LocalDateTime now;
    ASSERT_TRUE(engine::LocalDateTime::TryParseIso8601("2026-12-23T23:40:05+02:00", now, 0));
    // 23:40:05 at +02:00 is 21:40:05 in UTC; the stamp keeps the local 234005 and drops the
    // offset.
    EXPECT_EQ(DataFile::Stamp(now), "20261223-234005");
}

}  // namespace
