#pragma once
// Runs the real program with arguments and a standard input, and hands back its exit status and
// its standard output line by line (standard error is kept apart).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace program_test {

struct Run {
    int status = -1;
    std::vector<std::string> lines;
    std::string errors;
};

inline std::vector<std::string> SplitLines(const std::string& all) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < all.size()) {
        size_t nl = all.find('\n', start);
        if (nl == std::string::npos) nl = all.size();
        lines.push_back(all.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

/// `scratch` is a folder the caller owns; the input and the error output are kept there.
inline Run RunProgram(const std::string& args, const std::string& input, const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch);
    const std::filesystem::path in = scratch / "stdin.txt";
    const std::filesystem::path err = scratch / "stderr.txt";
    std::ofstream(in, std::ios::binary | std::ios::trunc) << input;
    const std::string cmd = std::string(SPIREWARDEN_BINARY) + " " + args + " < '" + in.string() + "' 2> '" +
                            err.string() + "'";
    Run r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::string all;
    char buf[65536];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) all.append(buf, n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.lines = SplitLines(all);
    std::ifstream e(err, std::ios::binary);
    r.errors.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
    return r;
}

/// Makes `dataDir` hold a profile whose tutorial is done (the rest as a first launch makes it),
/// unless it holds a save already: a test that is not about the tutorial meets no prompt.
inline void StartPastTheGuide(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    const std::filesystem::path save = dataDir / "UserData";
    if (std::filesystem::exists(save)) return;
    std::filesystem::copy_file(std::filesystem::path(SPIREWARDEN_TEST_FIXTURES) / "save" / "guide-done.json", save);
}

/// A fresh folder under the system's temporary folder, removed when the test ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : _path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(_path); }
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace program_test
