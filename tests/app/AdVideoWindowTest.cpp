// Opens the real window under a virtual X server, plays a rewarded video through the console and
// checks the screenshot: the dark video screen over the game, the turning emblem in the middle
// and the countdown below it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "engine/render/Texture.h"
#include "tests/support/ImageShare.h"

namespace {
namespace fs = std::filesystem;
using engine::Color;
using engine::Image;

using test_support::Share;

bool Dark(Color c) { return c.r < 0.12f && c.g < 0.12f && c.b < 0.15f; }
bool Warm(Color c) { return c.r > 0.8f && c.g > 0.5f && c.r > c.b + 0.3f; }
bool AdWhite(Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }

TEST(AdVideoWindowTest, ARewardedVideoCoversTheGameWithItsClipAndCountdown) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = fs::temp_directory_path() / ("sw-advideo-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path shot = dir / "shot.png";
    // The first second loads a video; the shot comes a second and a half into it.
    std::string cmd = "( sleep 2.5; echo '{\"cmd\":\"ads\",\"action\":\"show\"}'; sleep 1.5; echo '{\"cmd\":\"screenshot\",\"file\":\"" +
                      shot.string() + "\"}'; sleep 0.3; echo '{\"cmd\":\"quit\"}' ) | SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24' " +
                      std::string(SPIREWARDEN_BINARY) + " --console --data-dir " + (dir / "data").string() + " 2>" +
                      (dir / "stderr.txt").string();
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::string out;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    EXPECT_EQ(::pclose(p), 0) << out;

    auto shown = nlohmann::json::parse(out.substr(0, out.find('\n')), nullptr, false);
    ASSERT_TRUE(shown.is_object()) << out;
    ASSERT_EQ(shown["ads"]["showing"], true) << out;

    Image img;
    std::string error;
    ASSERT_TRUE(Image::Load(shot.string(), img, &error)) << error << "\n" << out;
    // The video screen hides the game below the clip; the emblem sits in the middle of the clip;
    // the countdown's white text lies under it.
    EXPECT_GT(Share(img, 0.02, 0.88, 0.98, 0.98, Dark), 0.9);
    // The emblem turns, so only its heart is sure to be under the same pixels.
    EXPECT_GT(Share(img, 0.46, 0.43, 0.54, 0.47, Warm), 0.6);
    EXPECT_GT(Share(img, 0.25, 0.79, 0.75, 0.85, AdWhite), 0.03);
    fs::remove_all(dir);
}

}  // namespace
