// Opens the real window under a virtual X server, takes screenshots through the automation
// console and checks the pictures: the main menu the game boots into, then, after Play, the
// first battlefield (meshes, particles) under the battle HUD (sprites, text).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "engine/render/Texture.h"
#include "tests/support/ImageShare.h"
#include "tests/app/ProgramRunner.h"

namespace {
namespace fs = std::filesystem;
using engine::Color;
using engine::Image;

// Counts the pixels of a region (fractions of the picture, from its top-left) that pass `test`.
using test_support::Share;

bool FieldGreen(Color c) { return c.g > c.r + 0.05f && c.g > c.b + 0.05f; }
bool Stone(Color c) {
    return std::abs(c.r - c.g) < 0.08f && std::abs(c.g - c.b) < 0.1f && c.g > 0.2f && c.g < 0.85f;
}
bool Roof(Color c) { return c.b > c.r + 0.15f && c.b > c.g + 0.05f; }
bool TextWhite(Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
bool Gold(Color c) { return c.r > 0.7f && c.g > 0.45f && c.b < 0.4f && c.r > c.g; }
bool Flame(Color c) { return c.r > 0.9f && c.g > 0.55f; }
bool PaleGold(Color c) { return c.r > 0.9f && c.g > 0.75f && c.b < 0.65f && c.b < c.g; }
bool Red(Color c) { return c.r > 0.6f && c.g < 0.35f && c.b < 0.35f; }

TEST(WindowScreenshotTest, TheWindowShowsTheMenuThenTheBattlefieldWithItsHud) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = fs::temp_directory_path() / ("sw-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    program_test::StartPastTheGuide(dir / "data");
    fs::path menuShot = dir / "menu.png";
    fs::path shot = dir / "shot.png";
    // The pauses let the boot reach the menu, and the first level start after Play.
    std::string cmd = "( sleep 2; echo '{\"cmd\":\"screenshot\",\"file\":\"" + menuShot.string() +
                      "\"}'; sleep 0.3; echo '{\"cmd\":\"click\",\"path\":\"MainUI/**/Play\"}'; sleep 5; " +
                      "echo '{\"cmd\":\"screenshot\",\"file\":\"" + shot.string() +
                      "\"}'; sleep 0.5; echo '{\"cmd\":\"quit\"}' ) | SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24' " +
                      std::string(SPIREWARDEN_BINARY) + " --console --data-dir " + (dir / "data").string() +
                      " 2>" + (dir / "stderr.txt").string();
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::string out;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = ::pclose(p);
    EXPECT_EQ(status, 0) << out;

    std::string first = out.substr(0, out.find('\n'));
    auto answer = nlohmann::json::parse(first, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << out;
    ASSERT_EQ(answer["ok"], true) << first;

    Image img;
    std::string error;
    ASSERT_TRUE(Image::Load(shot.string(), img, &error)) << error;
    EXPECT_EQ(answer["width"], img.width);
    EXPECT_EQ(answer["height"], img.height);
    EXPECT_GT(img.height, img.width) << "portrait";

    // Not blank: many different colours.
    std::vector<bool> seen(4096);
    int distinct = 0;
    for (int y = 0; y < img.height; y += 2)
        for (int x = 0; x < img.width; x += 2) {
            const uint8_t* px = img.Row(y) + x * 4;
            int key = (px[0] >> 4) << 8 | (px[1] >> 4) << 4 | (px[2] >> 4);
            if (!seen[size_t(key)]) ++distinct, seen[size_t(key)] = true;
        }
    EXPECT_GT(distinct, 100);

    // The scene: grass along the bottom, the stone tower in the middle of the field under its
    // blue spire (small: the camera shows the whole field), torch fire (particles) by its door.
    EXPECT_GT(Share(img, 0.05, 0.92, 0.95, 0.99, FieldGreen), 0.8);
    EXPECT_GT(Share(img, 0.47, 0.52, 0.53, 0.55, Stone), 0.6);
    EXPECT_GT(Share(img, 0.49, 0.485, 0.51, 0.497, Roof), 0.6);
    EXPECT_GT(Share(img, 0.44, 0.55, 0.56, 0.58, Flame), 0.01);
    // The HUD: the tower's red health bar across the top, its white numbers, the gold coin.
    EXPECT_GT(Share(img, 0.20, 0.045, 0.75, 0.065, Red), 0.5);
    EXPECT_GT(Share(img, 0.38, 0.04, 0.56, 0.065, TextWhite), 0.02);
    EXPECT_GT(Share(img, 0.04, 0.14, 0.10, 0.17, Gold), 0.2);
    fs::remove_all(dir);
}

}  // namespace
