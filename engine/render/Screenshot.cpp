#include "engine/render/Screenshot.h"

#include <filesystem>

#include "engine/console/Console.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

bool UnderFolder(const std::filesystem::path& p, const std::filesystem::path& folder) {
    if (folder.empty()) return false;
    auto pi = p.begin(), fi = folder.begin();
    for (; fi != folder.end(); ++fi, ++pi) {
        if (fi->empty()) continue;  // a trailing separator
        if (pi == p.end() || *pi != *fi) return false;
    }
    return pi != p.end();
}

}  // namespace

bool IsAllowedScreenshotPath(const std::string& path, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (path.empty()) return refuse("the file name is empty");
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return refuse("the file name has control characters");
    if (path.find('\\') != std::string::npos) return refuse("the file name has a backslash");
    std::filesystem::path p(path);
    for (const auto& part : p)
        if (part == "..") return refuse("the path may not go up with \"..\"");
    if (p.extension() != ".png") return refuse("the file name must end in .png");
    if (p.is_absolute()) {
        std::filesystem::path data = Application::persistentDataPath();
        if (!UnderFolder(p, "/tmp") && !(data.is_absolute() && UnderFolder(p, data)))
            return refuse("an absolute path must be under /tmp or the data folder");
    }
    return true;
}

bool TakeScreenshot(const std::string& path, std::string& error, int* width, int* height) {
    Renderer* renderer = Renderer::Active();
    if (!renderer) {
        error = "no renderer in a headless run";
        return false;
    }
    if (!IsAllowedScreenshotPath(path, &error)) return false;
    Image image;
    if (!renderer->Capture(image, error)) return false;
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!image.SavePng(path, &error)) return false;
    if (width) *width = image.width;
    if (height) *height = image.height;
    return true;
}

void RegisterScreenshotCommand() {
    Console::Get().Register(
        "screenshot",
        [](const nlohmann::ordered_json& cmd, nlohmann::ordered_json& answer) {
            auto fail = [&](std::string error) {
                answer["ok"] = false;
                answer["error"] = std::move(error);
            };
            // Headless runs say so before looking at the arguments.
            if (!Renderer::Active()) return fail("no renderer in a headless run");
            std::string file = RequireField<std::string>(cmd, "file");
            std::string error;
            int w = 0, h = 0;
            if (!TakeScreenshot(file, error, &w, &h)) return fail(std::move(error));
            answer["file"] = file;
            answer["width"] = w;
            answer["height"] = h;
        },
        "saves the picture on screen as a PNG: {\"file\":\"shot.png\"}");
}

namespace {
// The command exists in every run, windowed or headless, without the front ends knowing.
[[maybe_unused]] const bool g_registered = (RegisterScreenshotCommand(), true);
}  // namespace

}  // namespace engine
