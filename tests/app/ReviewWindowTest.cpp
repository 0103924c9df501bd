// Opens the real window under a virtual X server, brings up the store review prompt through the
// console and checks the screenshots: the parchment dialog with its green and grey buttons over
// the menu, and the menu alone again once "Not now" is pressed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/render/Texture.h"
#include "tests/support/ImageShare.h"

namespace {
namespace fs = std::filesystem;
using engine::Color;
using engine::Image;

using test_support::Share;

bool Parchment(Color c) { return c.r > 0.85f && c.g > 0.78f && c.b > 0.6f && c.r > c.b + 0.05f; }
bool DialogGreen(Color c) { return c.g > 0.55f && c.g > c.r + 0.2f && c.g > c.b + 0.2f; }
bool Grey(Color c) { return c.r > 0.45f && std::abs(c.r - c.b) < 0.12f && std::abs(c.r - c.g) < 0.12f; }

TEST(ReviewWindowTest, TheReviewPromptIsAParchmentDialogOverTheMenuUntilAnswered) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = fs::temp_directory_path() / ("sw-review-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path shown = dir / "shown.png", answered = dir / "answered.png";
    const std::string cmd =
        "( sleep 2.5; echo '{\"cmd\":\"review\",\"action\":\"open\"}'; sleep 1.5; echo '{\"cmd\":\"screenshot\",\"file\":\"" +
        shown.string() + "\"}'; sleep 0.3; echo '{\"cmd\":\"click\",\"path\":\"ReviewUI/**/Later\"}'; sleep 1; " +
        "echo '{\"cmd\":\"state\"}'; echo '{\"cmd\":\"screenshot\",\"file\":\"" + answered.string() +
        "\"}'; sleep 0.3; echo '{\"cmd\":\"quit\"}' ) | SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 540x960x24' " +
        std::string(SPIREWARDEN_BINARY) + " --console --data-dir " + (dir / "data").string() + " 2>" +
        (dir / "stderr.txt").string();
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::string out;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    EXPECT_EQ(::pclose(p), 0) << out;

    std::istringstream lines(out);
    std::string line;
    std::vector<nlohmann::json> answers;
    while (std::getline(lines, line)) answers.push_back(nlohmann::json::parse(line, nullptr, false));
    ASSERT_GE(answers.size(), 4u) << out;
    EXPECT_EQ(answers[2]["clicked"], "ReviewUI/Dialog/Later") << out;
    EXPECT_EQ(answers[3]["review"]["lastOutcome"], "not-now") << out;

    Image img;
    std::string error;
    ASSERT_TRUE(Image::Load(shown.string(), img, &error)) << error << "\n" << out;
    // The parchment beside the star, the green "Rate" on the left and the grey "Not now" on the right.
    EXPECT_GT(Share(img, 0.15, 0.36, 0.35, 0.40, Parchment), 0.8);
    EXPECT_GT(Share(img, 0.18, 0.60, 0.47, 0.65, DialogGreen), 0.5);
    EXPECT_GT(Share(img, 0.53, 0.60, 0.82, 0.65, Grey), 0.5);

    ASSERT_TRUE(Image::Load(answered.string(), img, &error)) << error << "\n" << out;
    EXPECT_LT(Share(img, 0.15, 0.36, 0.35, 0.40, Parchment), 0.1) << "the dialog stays after its answer";
    fs::remove_all(dir);
}

}  // namespace
