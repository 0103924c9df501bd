/*
 * Saves the rendered picture as a PNG at a path given by the caller, confined to a few folders.
 * The path's text is checked first; the file is then opened or written through the confined-file
 * helpers against link-resolved roots, so both steps must name the same folders. Taking a
 * screenshot checks, captures, encodes and writes in that order and stops at the first failure. A
 * console command wraps this and is registered during static initialization.
 */
#include "engine/render/Screenshot.h"

#include <filesystem>
#include <vector>

#include "engine/console/Console.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/ConfinedFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The folders a screenshot may land in, with their links resolved: a link inside one of them
// must not carry the file out.
std::vector<fs::path> AllowedRoots(const fs::path& p) {
    std::vector<fs::path> roots;
    std::error_code ec;
    auto add = [&](const fs::path& folder) {
        // A folder that is missing or cannot be resolved sets ec and is left out, so the returned
        // list can be empty.
        fs::path real = fs::canonical(folder, ec);
        if (!ec) roots.push_back(real);
    };
    if (p.is_relative()) {
        add(fs::current_path(ec));
    } else {
        add("/tmp");
        fs::path data = Application::persistentDataPath();
        if (data.is_absolute()) add(data);
    }
    return roots;
}

const char* ScreenshotRootsName(const fs::path& p) { return p.is_relative() ? "the current folder" : "/tmp and the data folder"; }

}  // namespace

int OpenScreenshotFile(const std::string& path, std::string& error) {
    if (!IsAllowedScreenshotPath(path, &error)) return -1;
    const fs::path p(path);
    return OpenConfinedForWrite(path, AllowedRoots(p), ScreenshotRootsName(p), error);
}

bool IsAllowedScreenshotPath(const std::string& path, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (path.empty()) return refuse("the file name is empty");
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and count
    // as control characters.
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return refuse("the file name has control characters");
    if (path.find('\\') != std::string::npos) return refuse("the file name has a backslash");
    std::filesystem::path p(path);
    // Whole components are compared, so "a..b.png" passes while "shots/../a.png" is refused.
    for (const auto& part : p)
        if (part == "..") return refuse("the path may not go up with \"..\"");
    // The match is case-sensitive: "shot.PNG" is refused, and so is a bare ".png", which has no
    // extension by the filesystem rules.
    if (p.extension() != ".png") return refuse("the file name must end in .png");
    if (p.is_absolute()) {
        std::filesystem::path data = Application::persistentDataPath();
        if (!StrictlyWithinFolder(p, "/tmp") && !(data.is_absolute() && StrictlyWithinFolder(p, data)))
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
    // Checked before the capture, so a refused name costs no extra draw.
    if (!IsAllowedScreenshotPath(path, &error)) return false;
    Image image;
    if (!renderer->Capture(image, error)) return false;
    std::vector<uint8_t> png;
    if (!image.EncodePng(png, &error)) return false;
    const fs::path p(path);
    if (!WriteConfinedFile(path, png, AllowedRoots(p), ScreenshotRootsName(p), error)) return false;
    // The sizes are set only once the file is written; on failure the caller's values stay as they
    // were. Either pointer may be null.
    if (width) *width = image.width;
    if (height) *height = image.height;
    return true;
}

// Runs while statics are initialised, so registering must not rely on startup work; the handler
// looks up the renderer only when the command is called.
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
[[maybe_unused]] const bool g_screenshotRegistered = (RegisterScreenshotCommand(), true);
}  // namespace

}  // namespace engine
