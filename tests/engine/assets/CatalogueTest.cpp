/*
 * Exercises the shared Catalogue: how it normalises addresses, searches its roots, delivers loads
 * and caches parsed prefabs. The address tests call static functions and need no fixture. The
 * others replace the roots of the process-wide instance, either with the prefab fixtures or with a
 * temporary tree, and judge failures by the lines collected in `logged`. Loads asked for with a
 * callback are checked twice, right after the calls and again after a frame has been stepped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/Catalogue.h"
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The catalogue and the log sink outlive a test, so whatever SetUp changes here TearDown has to
// put back, or the next test would start with foreign roots.
class CatalogueTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Catalogue::Get().SetRoots({fs::path(SPIREWARDEN_TEST_FIXTURES) / "prefabs"});
        // The sink captures `this`, so it must be gone before the fixture object is; TearDown
        // clears it first.
        Log::SetSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        Catalogue::Get().ResetToDefaults();
        EngineTest::TearDown();
    }
    std::vector<std::string> logged;
};

/// A scratch folder with two content roots and a file outside both.
struct Sandbox {
    // The process id keeps test processes that run side by side out of each other's folder. As a
    // member initialiser this is set before the constructor body uses it.
    fs::path base = fs::temp_directory_path() / ("sw-catalogue-" + std::to_string(::getpid()));
    Sandbox() {
        // Clears what an aborted run with the same id may have left; creating the links below
        // would throw if they already existed.
        fs::remove_all(base);
        fs::create_directories(base / "source/UIKit");
        fs::create_directories(base / "generated/UIKit");
        fs::create_directories(base / "outside");
        // The same relative path holds different text under the two roots, so the text that is
        // read tells which root was used.
        Write("source/UIKit/Both.txt", "source");
        Write("generated/UIKit/Both.txt", "generated");
        Write("generated/UIKit/Built.txt", "built");
        Write("outside/secret.txt", "secret");
        // Both links have paths that look as if they lie inside the source root. Their targets
        // show it to be otherwise, so a check of the address text alone would accept them.
        fs::create_directory_symlink(base / "outside", base / "source/UIKit/Escape");
        fs::create_symlink(base / "outside/secret.txt", base / "source/UIKit/secret.txt");
    }
    // Removing the tree deletes the links themselves and does not follow them.
    ~Sandbox() { fs::remove_all(base); }
    // The temporary stream closes at the end of the statement, so the text is on disk when Write
    // returns. The parent folder must exist already.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(base / rel) << text; }
};

}  // namespace

TEST(CatalogueAddress, RefusesAddressesThatCouldLeaveTheContentFolder) {
    struct Case {
        std::string address;
        std::optional<std::string> normalised;  // nullopt: refused
    };
    // Accepted addresses lose the "Assets/" prefix and their "." parts:
    // "Assets/./UIKit/./Res/a.txt" gives "UIKit/Res/a.txt". A ".." is refused even where it would
    // stay inside, as in "Assets/UIKit/..", and the prefix is case-sensitive. The entry with the
    // NUL passes its length, 25, because a plain literal would end at the NUL and look like a
    // valid address.
    const std::vector<Case> cases = {
        {"Assets/UIKit/Res/JsonText/Level.txt", "UIKit/Res/JsonText/Level.txt"},
        {"Assets/./UIKit/./Res/a.txt", "UIKit/Res/a.txt"},
        {"Assets/../etc/passwd", std::nullopt},
        {"Assets/UIKit/../../etc/passwd", std::nullopt},
        {"Assets/UIKit/..", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"Assets//etc/passwd", std::nullopt},
        {"Assets/UIKit/", std::nullopt},
        {"Assets/UIKit\\..\\..\\x", std::nullopt},
        {std::string("Assets/UIKit/a.txt\0.lvobj", 25), std::nullopt},
        {"Assets/C:/Windows/win.ini", std::nullopt},
        {"Assets/UIKit/a\nb", std::nullopt},
        {"UIKit/Res/a.txt", std::nullopt},
        {"assets/UIKit/a.txt", std::nullopt},
        {"Assets/", std::nullopt},
        {"Assets/.", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by an earlier refusal cannot satisfy the check
        // below.
        std::string why;
        EXPECT_EQ(Catalogue::Normalise(c.address, &why), c.normalised) << "address: " << c.address;
        if (!c.normalised) {
            EXPECT_FALSE(why.empty()) << c.address;
        }
    }
}

TEST(CatalogueAddress, SplitsSpriteAddressesIntoAtlasAndSprite) {
    auto s = Catalogue::ParseSpriteAddress("Assets/UIKit/Res/UIDesign/MainUI.spriteatlas[Coin_1]");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->atlas, "Assets/UIKit/Res/UIDesign/MainUI.spriteatlas");
    EXPECT_EQ(s->sprite, "Coin_1");
    // In order: no brackets, an empty sprite name, an empty atlas, a bracket inside the name, and
    // text after the closing bracket.
    for (const char* bad : {"Assets/UIKit/Res/UIDesign/MainUI.spriteatlas", "Assets/a.spriteatlas[]", "[Coin]",
                            "Assets/a.spriteatlas[Co[in]", "Assets/a.spriteatlas[Coin]x"})
        EXPECT_FALSE(Catalogue::ParseSpriteAddress(bad)) << bad;
}

TEST_F(CatalogueTest, SearchesTheRootsInOrderAndRefusesLinksOutOfThem) {
    Sandbox box;
    Catalogue& cat = Catalogue::Get();
    cat.SetRoots({box.base / "source", box.base / "generated"});

    EXPECT_EQ(cat.ReadText("Assets/UIKit/Both.txt"), "source") << "the source folder comes first";
    EXPECT_EQ(cat.ReadText("Assets/UIKit/Built.txt"), "built") << "then the generated one";

    std::string why;
    // The target file exists, so the refusal comes from where it lies and not from a failed
    // lookup.
    EXPECT_FALSE(cat.Resolve("Assets/UIKit/Escape/secret.txt", &why)) << "a linked folder leads outside";
    EXPECT_NE(why.find("outside"), std::string::npos) << why;
    EXPECT_FALSE(cat.Resolve("Assets/UIKit/secret.txt")) << "a linked file leads outside";
    EXPECT_FALSE(cat.Resolve("Assets/UIKit")) << "a folder is not an asset";

    // Drops whatever the refusals above logged, so that the count covers the one failed read.
    logged.clear();
    EXPECT_FALSE(cat.ReadText("Assets/UIKit/Missing.txt"));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Assets/UIKit/Missing.txt"), std::string::npos) << logged[0];

    // The roots are now the outside folder and the generated one. The file refused through the
    // links above becomes readable, since its own folder is a root.
    cat.SetContentDir(box.base / "outside");
    EXPECT_EQ(cat.ReadText("Assets/secret.txt"), "secret") << "--content-dir replaces the source root";
    EXPECT_EQ(cat.ReadText("Assets/UIKit/Built.txt"), "built") << "and keeps the generated one";
}

TEST_F(CatalogueTest, LoadsReportOnALaterFrameNeverInsideTheCall) {
    Catalogue& cat = Catalogue::Get();
    std::vector<std::string> events;
    cat.LoadText("Assets/Note.txt", [&](std::optional<std::string> text) { events.push_back("text:" + text.value_or("-")); });
    cat.LoadText("Assets/Nope.txt", [&](std::optional<std::string> text) { events.push_back(text ? "?" : "text:none"); });
    cat.LoadJson("Assets/NotJson.lvobj", [&](std::optional<nlohmann::json> doc) { events.push_back(doc ? "?" : "json:none"); });
    cat.LoadPrefab("Assets/Arrow.lvobj", [&](std::shared_ptr<const Prefab> p) { events.push_back(p ? "prefab:" + p->name() : "?"); });
    cat.LoadPrefab("Assets/../Arrow.lvobj", [&](std::shared_ptr<const Prefab> p) { events.push_back(p ? "?" : "prefab:none"); });
    // Counted just before Instantiate, so an object made inside that call would show as a
    // difference.
    const size_t objects = world().objectCount();
    cat.Instantiate("Assets/Missing.lvobj", nullptr, [&](GameObject* go) { events.push_back(go ? "?" : "object:none"); });
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(world().objectCount(), objects) << "nothing is made inside the call";

    // One frame delivers the six results, successes and failures alike, in the order of the
    // requests.
    StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"text:hello\n", "text:none", "json:none", "prefab:Arrow", "prefab:none",
                                                "object:none"}));
    // A callback learns just that nothing came, so the log has to name the address, in the form
    // the caller wrote it.
    for (const char* address : {"Assets/Nope.txt", "Assets/NotJson.lvobj", "Assets/../Arrow.lvobj", "Assets/Missing.lvobj"}) {
        bool named = false;
        for (const std::string& line : logged) named |= line.find(address) != std::string::npos;
        EXPECT_TRUE(named) << "no log line names " << address;
    }
}

TEST_F(CatalogueTest, InstantiateDropsTheResultWhenItsParentIsGoneMeanwhile) {
    GameObject* parent = GameObject::Create("Parent");
    // Starts non-null, so the final null check proves that the callback ran and passed null.
    GameObject* made = parent;
    bool called = false;
    Catalogue::Get().Instantiate("Assets/Arrow.lvobj", &parent->transform(), [&](GameObject* go) {
        called = true;
        made = go;
    });
    // Destroyed between the request and its delivery, which leaves the result without the parent
    // it was meant for.
    GameObject::Destroy(parent);
    StepFrames(2);
    EXPECT_TRUE(called);
    EXPECT_EQ(made, nullptr);
}

TEST_F(CatalogueTest, CachesParsedPrefabsUntilTheRootsChange) {
    Catalogue& cat = Catalogue::Get();
    auto a = cat.GetPrefab("Assets/Arrow.lvobj");
    ASSERT_TRUE(a);
    // The spelling with "./" finds the same entry, so two forms of an address share one parsed
    // prefab.
    EXPECT_EQ(cat.GetPrefab("Assets/./Arrow.lvobj"), a);
    // Setting the same roots again is enough to drop the cache.
    cat.SetRoots(cat.roots());
    EXPECT_NE(cat.GetPrefab("Assets/Arrow.lvobj"), a);
}
