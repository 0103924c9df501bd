/*
 * Keeps pixels on the CPU as 8-bit RGBA, converts them from and to image files through stb, and
 * gives them an identity as textures. A texture gets its id from a global counter when made, and
 * its destructor queues that id until TakeReleased hands it over, so GPU copies can be freed apart
 * from the object's own lifetime. Loading goes through a cache of weak pointers, which shares a
 * live texture but doesn't keep one alive.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "engine/assets/Catalogue.h"
#include "engine/core/Log.h"

// stb stays private to this file so that no other part of the program can clash with it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {
std::atomic<uint32_t> g_nextTextureId{1};
std::mutex g_releasedMutex;
// Ids waiting for TakeReleased; both the push and the drain hold g_releasedMutex.
std::vector<uint32_t> g_released;

std::unordered_map<std::string, std::weak_ptr<Texture>>& TextureCache() {
    static std::unordered_map<std::string, std::weak_ptr<Texture>> cache;
    return cache;
}
}  // namespace

// A coordinate outside the image reads as transparent and doesn't touch memory.
Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    const uint8_t* p = Row(y) + static_cast<size_t>(x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Image::Decode(const void* data, size_t size, Image& out, std::string* error) {
    int w = 0, h = 0, n = 0;
    // The last argument forces four channels whatever the source has, which the `w * h * 4` copy
    // relies on; `n` only receives the source's own count. `out` changes only on success.
    stbi_uc* px = stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &w, &h, &n, 4);
    if (!px) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode the image";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(px);
    return true;
}

bool Image::Load(const std::string& path, Image& out, std::string* error) {
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!px) {
        if (error) *error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read the image");
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(px);
    return true;
}

bool Image::SavePng(const std::string& path, std::string* error) const {
    if (empty()) {
        if (error) *error = "the image is empty";
        return false;
    }
    // The stride is width * 4 because rows are packed without padding.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

bool Image::EncodePng(std::vector<uint8_t>& out, std::string* error) const {
    out.clear();
    if (empty()) {
        if (error) *error = "the image is empty";
        return false;
    }
    // stb takes a plain function pointer, so the lambda captures nothing and gets `out` through
    // `context`.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = "the image cannot be encoded as PNG";
        return false;
    }
    return true;
}

Texture::Texture(Image image, std::string name)
    : _image(std::move(image)), _name(std::move(name)), _id(g_nextTextureId.fetch_add(1)) {}

Texture::~Texture() {
    std::lock_guard lock(g_releasedMutex);
    g_released.push_back(_id);
}

// Appends to `out` without clearing it, then empties the queue, so an id is handed over once.
void Texture::TakeReleased(std::vector<uint32_t>& out) {
    std::lock_guard lock(g_releasedMutex);
    out.insert(out.end(), g_released.begin(), g_released.end());
    g_released.clear();
}

std::shared_ptr<Texture> Texture::Load(std::string_view addressOrPath) {
    std::string key(addressOrPath);
    auto& cache = TextureCache();
    // An expired entry fails to lock and falls through to a fresh load, which overwrites it on
    // success.
    if (auto it = cache.find(key); it != cache.end())
        if (auto live = it->second.lock()) return live;
    std::string path = key;
    // Only keys beginning with "Assets/" go through the catalogue; others are opened as file
    // paths. The cache key stays the string as given.
    if (key.rfind("Assets/", 0) == 0) {
        std::string why;
        auto resolved = Catalogue::Get().Resolve(key, &why);
        if (!resolved) {
            Log::Warning("texture '{}' not found{}{}", key, why.empty() ? "" : ": ", why);
            return nullptr;
        }
        path = resolved->string();
    }
    Image image;
    std::string error;
    if (!Image::Load(path, image, &error)) {
        Log::Warning("texture '{}': {}", key, error);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(std::move(image), key);
    cache[key] = texture;
    return texture;
}

Texture* Texture::White() {
    static Texture* white = [] {
        Image img;
        img.width = img.height = 1;
        img.rgba = {255, 255, 255, 255};
        return new Texture(std::move(img), "white");  // lives for the whole run
    }();
    return white;
}

}  // namespace engine
