/*
 * Fetches texts through the asset loader or straight from a file, and maps an asset address to its
 * place under a content folder.
 */
#include "game/core/config/ConfigTextLoader.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "game/core/assets/AssetLoader.h"

namespace game {

void ConfigTextLoader::LoadText(const std::string& address, Done done) {
    AssetLoader::LoadAssetAsync<std::string>(address, [done = std::move(done)](AssetLoader::Asset<std::string> text) {
        if (done) done(text.get());
    });
}

std::filesystem::path ConfigTextLoader::FileForAddress(const std::filesystem::path& contentRoot,
                                                       std::string_view address) {
    constexpr std::string_view prefix = "Assets/";
    if (address.substr(0, prefix.size()) != prefix) return {};
    // Normalising first resolves inner steps: "Assets/a/../b.txt" becomes "b.txt" and passes,
    // while "Assets/../b.txt" keeps its leading ".." and is refused below.
    const std::filesystem::path relative = std::filesystem::path(address.substr(prefix.size())).lexically_normal();
    if (relative.empty() || relative.is_absolute()) return {};
    for (const auto& part : relative)
        if (part == "..") return {};
    return contentRoot / relative;
}

std::string ConfigTextLoader::ReaderFault(const std::exception& error) {
    std::string what = error.what();
    // "[json.exception.out_of_range.406] number overflow parsing '1e999'"
    if (what.starts_with("[json.exception.")) {
        if (const size_t close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
    }
    return what;
}

bool ConfigTextLoader::ReadFile(const std::filesystem::path& file, std::string& text) {
    // Binary mode keeps the bytes as stored, without line-ending conversion.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // An empty file sets the fail bit on `buffer`, but the text is then just empty and the result
    // still true.
    buffer << in.rdbuf();
    text = std::move(buffer).str();
    return true;
}

}  // namespace game
