/*
 * Runs the hero content check twice: on the shipped content, which must raise no problem, and on a
 * temporary copy with five planted faults. The copy is edited as text, so each fault is a single
 * changed value or a deleted file, and the report must name the file and the part for each.
 */
#include "game/battle/hero/HeroContentCheck.h"
#include "tests/support/TextFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

TEST(HeroContentCheckTest, ShippedHeroAndDropModelsAreSound) {
    const auto problems = game::HeroContentCheck::Check(SPIREWARDEN_CONTENT_DIR);
    // gtest evaluates the message only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

using test_support::Mentions;

// A copy of the shipped content with one fault per hero model, each named by file and part.
TEST(HeroContentCheckTest, BrokenModelsAreNamedByFileAndPart) {
    const fs::path root = fs::temp_directory_path() / "hero_content_check";
    // Clears what an earlier run may have left if it stopped before its own cleanup.
    fs::remove_all(root);
    fs::create_directories(root / "UIKit/Res/Lvobjs");
    const fs::path shipped = SPIREWARDEN_CONTENT_DIR;
    for (const char* dir : {"JsonText", "Lvobjs/Heroes", "Lvobjs/Drops"})
        fs::copy(shipped / "UIKit/Res" / dir, root / "UIKit/Res" / dir,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    auto edit = [&](const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(root / file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const size_t at = text.find(from);
        // A failed ASSERT leaves only this lambda; the test itself goes on.
        ASSERT_NE(at, std::string::npos) << file << ": " << from;
        text.replace(at, from.size(), to);
        std::ofstream(root / file) << text;
    };
    // The models are named after the heroes (the Hero table's Hero_name).
    const nlohmann::json heroes = nlohmann::json::parse(std::ifstream(shipped / "UIKit/Res/JsonText/Hero.txt"));
    auto model = [&](int hero) {
        for (const auto& row : heroes)
            if (row["Hero_id"] == hero) return row["Hero_name"].get<std::string>();
        return std::string("?");
    };
    // Hero 2's shot takes the id of hero 1, so the fault is a clash between two files.
    edit("UIKit/Res/Lvobjs/Heroes/" + model(2) + ".lvobj", "\"mId\": 2", "\"mId\": 1");
    edit("UIKit/Res/Lvobjs/Heroes/" + model(3) + ".lvobj", "\"mCheck\": \"Check\"", "\"mCheck\": \"Nowhere\"");
    edit("UIKit/Res/Lvobjs/Heroes/" + model(4) + ".controller", "\"name\": \"Attack\"", "\"name\": \"Swing\"");
    fs::remove(root / "UIKit/Res/Lvobjs/Heroes" / (model(5) + ".lvobj"));
    edit("UIKit/Res/Lvobjs/Drops/Diamond.lvobj", "\"mIsCoin\": false", "\"mIsCoin\": true");

    const auto problems = game::HeroContentCheck::Check(root);
    EXPECT_TRUE(Mentions(problems, "mId 1", model(2))) << ::testing::PrintToString(problems);
    EXPECT_TRUE(Mentions(problems, model(3) + ".lvobj", "mCheck"));
    EXPECT_TRUE(Mentions(problems, model(4) + ".controller", "Attack"));
    EXPECT_TRUE(Mentions(problems, model(5) + ".lvobj", "missing"));
    EXPECT_TRUE(Mentions(problems, "Diamond.lvobj", "mIsCoin"));
    // Exactly five: no fault is reported twice and the untouched parts raise nothing.
    EXPECT_EQ(problems.size(), 5u) << ::testing::PrintToString(problems);
    fs::remove_all(root);
}

}  // namespace
