/*
 * Maps "Assets/..." addresses to files under an ordered list of root folders and reads them as
 * text, JSON or prefabs. An address is first normalised as text, then resolved against each root
 * in turn, then read; the JSON and prefab readers build on the text reader. Parsed prefabs are
 * shared through a cache that is emptied whenever the roots change. The text, JSON and prefab
 * loaders and Instantiate read during the call itself and post only the callback to the world.
 */
#include "engine/assets/Catalogue.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/World.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kPrefix = "Assets/";
constexpr std::uintmax_t kMaxFileSize = 64u << 20;  // no content file comes near this

// Compares whole path components, so "/data/content2" is not inside "/data/content" as a string
// prefix test would claim. Both paths must already be canonical for the answer to mean anything.
bool Inside(const fs::path& root, const fs::path& candidate) {
    auto r = root.begin(), c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (c == candidate.end() || *r != *c) return false;
    }
    return true;
}

// Keeps a log entry to one line of bounded length: at most 200 bytes, with control characters
// shown as '?'. Bytes above 0x7f pass unchanged, so UTF-8 text stays readable, though the cut may
// split a character.
std::string Printable(std::string_view address) {
    std::string out;
    for (char ch : address.substr(0, 200)) {
        auto u = static_cast<unsigned char>(ch);
        out += (u < 0x20 || u == 0x7f) ? '?' : ch;
    }
    return out;
}
}  // namespace

Catalogue& Catalogue::Get() {
    static Catalogue catalogue;
    return catalogue;
}

Catalogue::Catalogue() { ResetToDefaults(); }

void Catalogue::ResetToDefaults() {
    // Order matters: the first root that holds a file wins.
    _roots = {fs::path(SPIREWARDEN_CONTENT_DIR), fs::path(SPIREWARDEN_GENERATED_CONTENT_DIR)};
    _prefabs.clear();
}

void Catalogue::SetRoots(std::vector<fs::path> roots) {
    _roots = std::move(roots);
    // Cached prefabs were read from the old roots and could differ under the new ones.
    _prefabs.clear();
}

// Replaces only the first root; later ones stay as fallbacks.
void Catalogue::SetContentDir(fs::path dir) {
    if (_roots.empty())
        _roots.push_back(std::move(dir));
    else
        _roots[0] = std::move(dir);
    _prefabs.clear();
}

// Works on the text alone, without touching the disk, and returns the path relative to a root:
// "Assets/./ui/a.json" becomes "ui/a.json".
std::optional<std::string> Catalogue::Normalise(std::string_view address, std::string* why) {
    auto refuse = [&](const char* reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (!address.starts_with(kPrefix)) return refuse("an asset address starts with \"Assets/\"");
    for (char ch : address) {
        // Plain char may be signed, in which case UTF-8 bytes would be negative and pass for
        // control characters.
        auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u == 0x7f) return refuse("control characters in the address");
        // On Windows a backslash separates folders and a colon can follow a drive letter, neither
        // of which the split on '/' below would notice.
        if (ch == '\\') return refuse("backslashes in the address");
        if (ch == ':') return refuse("colons in the address");
    }
    std::string_view rest = address.substr(kPrefix.size());
    std::string out;
    while (true) {
        size_t slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        // Also catches a bare "Assets/" and a trailing slash, since both leave an empty last
        // segment.
        if (segment.empty()) return refuse("an empty path segment (absolute path or \"//\")");
        if (segment == "..") return refuse("\"..\" leaves the content folder");
        if (segment != ".") {
            if (!out.empty()) out += '/';
            out += segment;
        }
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    // Reached when every segment was ".", as in "Assets/.".
    if (out.empty()) return refuse("the address names no file");
    return out;
}

// Splits "Assets/ui/icons.png[sword]" into the file and "sword". The file part is not checked
// here.
std::optional<SpriteAddress> Catalogue::ParseSpriteAddress(std::string_view address) {
    if (!address.ends_with(']')) return std::nullopt;
    size_t open = address.find('[');
    if (open == std::string_view::npos || open == 0) return std::nullopt;
    // The text ends in ']' and `open` is at a '[', so the length cannot go below zero. "a[]" gives
    // an empty name and "a[b][c]" gives "b][c"; both are refused next.
    std::string_view sprite = address.substr(open + 1, address.size() - open - 2);
    if (sprite.empty() || sprite.find_first_of("[]") != std::string_view::npos) return std::nullopt;
    return SpriteAddress{std::string(address.substr(0, open)), std::string(sprite)};
}

std::optional<fs::path> Catalogue::Resolve(std::string_view address, std::string* why) const {
    std::optional<std::string> rel = Normalise(address, why);
    if (!rel) return std::nullopt;
    for (const fs::path& root : _roots) {
        std::error_code ec;
        // A root that doesn't exist is skipped, not treated as an error.
        if (!fs::is_directory(root, ec)) continue;
        fs::path canonicalRoot = fs::canonical(root, ec);
        if (ec) continue;
        // Follows symbolic links in the part that exists but tolerates a missing file, so the test
        // below sees the real location.
        fs::path candidate = fs::weakly_canonical(canonicalRoot / fs::path(*rel), ec);
        if (ec) continue;
        // Ends the search at once; later roots are not tried.
        if (!Inside(canonicalRoot, candidate)) {
            if (why) *why = "the address resolves outside the content folder";
            return std::nullopt;
        }
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    if (why) *why = "no such asset";
    return std::nullopt;
}

std::optional<std::string> Catalogue::ReadText(std::string_view address) const {
    std::string why;
    std::optional<fs::path> file = Resolve(address, &why);
    if (!file) {
        Log::Warning("asset '{}' not loaded: {}", Printable(address), why);
        return std::nullopt;
    }
    std::error_code ec;
    // The size is checked before reading so that a huge file is never pulled into memory.
    auto size = fs::file_size(*file, ec);
    if (ec || size > kMaxFileSize) {
        Log::Warning("asset '{}' not loaded: unreadable or too large", Printable(address));
        return std::nullopt;
    }
    // Binary mode keeps the bytes as stored, with no newline translation.
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Warning("asset '{}' not loaded: cannot open {}", Printable(address), file->string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

std::optional<nlohmann::json> Catalogue::ReadJson(std::string_view address) const {
    std::optional<std::string> text = ReadText(address);
    if (!text) return std::nullopt;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("asset '{}' is not valid JSON", Printable(address));
        return std::nullopt;
    }
    return doc;
}

std::shared_ptr<const Prefab> Catalogue::GetPrefab(std::string_view address) {
    std::string why;
    std::optional<std::string> key = Normalise(address, &why);
    // The normalised address is the cache key, so different spellings of one address share a
    // prefab. Failures are not stored and are tried again.
    if (!key) {
        Log::Warning("asset '{}' not loaded: {}", Printable(address), why);
        return nullptr;
    }
    if (auto it = _prefabs.find(*key); it != _prefabs.end()) return it->second;
    std::optional<std::string> text = ReadText(address);
    if (!text) return nullptr;
    std::string error;
    std::shared_ptr<const Prefab> prefab = Prefab::Parse(*text, std::string(address), &error);
    if (!prefab) {
        Log::Error("{}", error);
        return nullptr;
    }
    _prefabs.emplace(*key, prefab);
    return prefab;
}

void Catalogue::LoadText(std::string_view address, std::function<void(std::optional<std::string>)> done) {
    auto text = ReadText(address);
    // The text moves into the closure, and from there to the callback, which is why the lambda is
    // mutable. A failed read still calls back, with an empty optional.
    World::Get().Post([done = std::move(done), text = std::move(text)]() mutable {
        if (done) done(std::move(text));
    });
}

void Catalogue::LoadJson(std::string_view address, std::function<void(std::optional<nlohmann::json>)> done) {
    auto doc = ReadJson(address);
    World::Get().Post([done = std::move(done), doc = std::move(doc)]() mutable {
        if (done) done(std::move(doc));
    });
}

void Catalogue::LoadPrefab(std::string_view address, std::function<void(std::shared_ptr<const Prefab>)> done) {
    auto prefab = GetPrefab(address);
    World::Get().Post([done = std::move(done), prefab = std::move(prefab)] {
        if (done) done(prefab);
    });
}

void Catalogue::Instantiate(std::string_view address, Transform* parent, std::function<void(GameObject*)> done) {
    auto prefab = GetPrefab(address);
    if (prefab && prefab->isScene()) {
        Log::Error("asset '{}' is a scene, not a prefab", Printable(address));
        // From here a scene is handled like a failed load: nothing is placed and the callback gets
        // null.
        prefab = nullptr;
    }
    // The parent may be destroyed before the posted work runs, so it is held by reference object,
    // not by raw pointer.
    ObjectRef<GameObject> parentRef(parent ? parent->gameObject() : nullptr);
    // `hadParent` separates "no parent wanted", which places the object without one, from "parent
    // gone", which places nothing. The label is copied because the address is only a view and may
    // not outlive this call.
    World::Get().Post([done = std::move(done), prefab = std::move(prefab), parentRef, hadParent = parent != nullptr,
                       label = Printable(address)] {
        GameObject* root = nullptr;
        if (prefab) {
            GameObject* p = parentRef.Get();
            if (hadParent && (!p || p->isDestroying()))
                Log::Warning("asset '{}' not placed: its parent is gone", label);
            else
                root = engine::Instantiate(*prefab, p ? &p->transform() : nullptr);
        }
        if (done) done(root);
    });
}

void Catalogue::LoadScene(std::string_view address, std::function<void(Scene*)> done) {
    SceneLoader::LoadScene(address, std::move(done));
}

}  // namespace engine
