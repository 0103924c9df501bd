#include "engine/render/Screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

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

namespace fs = std::filesystem;

bool WithinFolder(const fs::path& p, const fs::path& folder) { return p == folder || UnderFolder(p, folder); }

// The folders a screenshot may land in, with their links resolved: a link inside one of them
// must not carry the file out.
std::vector<fs::path> AllowedRoots(const fs::path& p) {
    std::vector<fs::path> roots;
    std::error_code ec;
    auto add = [&](const fs::path& folder) {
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

bool InsideRoots(const fs::path& real, const std::vector<fs::path>& roots) {
    for (const fs::path& root : roots)
        if (WithinFolder(real, root)) return true;
    return false;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return _fd; }
    int release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

}  // namespace

int OpenScreenshotFile(const std::string& path, std::string& error) {
    if (!IsAllowedScreenshotPath(path, &error)) return -1;
    const fs::path p(path);
    const std::vector<fs::path> roots = AllowedRoots(p);
    const fs::path parent = fs::absolute(p).parent_path();
    const std::string outside = "'" + path + "' leads outside " +
                                std::string(p.is_relative() ? "the current folder" : "/tmp and the data folder") +
                                " through a symbolic link";
    // The deepest folder that exists is resolved before anything is created below it.
    std::error_code ec;
    fs::path existing = parent;
    while (!fs::exists(existing, ec) && existing.has_relative_path()) existing = existing.parent_path();
    fs::path real = fs::canonical(existing, ec);
    if (ec || !InsideRoots(real, roots)) {
        error = ec ? "cannot resolve '" + existing.string() + "': " + ec.message() : outside;
        return -1;
    }
    if (existing != parent) {
        fs::create_directories(parent, ec);
        if (ec) {
            error = "cannot create the folder '" + parent.string() + "': " + ec.message();
            return -1;
        }
    }
    real = fs::canonical(parent, ec);
    if (ec || !InsideRoots(real, roots)) {
        error = ec ? "cannot resolve '" + parent.string() + "': " + ec.message() : outside;
        return -1;
    }
    FileDescriptor folder(::open(real.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0) {
        error = "cannot open the folder '" + real.string() + "': " + std::strerror(errno);
        return -1;
    }
    // No O_TRUNC: what is there is looked at before anything of it is lost.
    FileDescriptor file(::openat(folder.get(), p.filename().c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.get() < 0) {
        error = errno == ELOOP ? "'" + path + "' is a symbolic link; a screenshot is never written through one"
                               : "cannot open '" + path + "': " + std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink > 1) {
        error = "'" + path + "' is not a plain file of its own; it is left as it is";
        return -1;
    }
    if (::ftruncate(file.get(), 0) != 0) {
        error = "cannot empty '" + path + "': " + std::strerror(errno);
        return -1;
    }
    return file.release();
}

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
    std::vector<uint8_t> png;
    if (!image.EncodePng(png, &error)) return false;
    FileDescriptor file(OpenScreenshotFile(path, error));
    if (file.get() < 0) return false;
    for (size_t done = 0; done < png.size();) {
        const ssize_t n = ::write(file.get(), png.data() + done, png.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write '" + path + "': " + std::strerror(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::close(file.release()) != 0) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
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
