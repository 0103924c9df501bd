#pragma once
// Images and textures. Pixels live on the CPU side (so headless runs and tests can read and
// make them); the renderer uploads a texture the first time it draws with it and again
// whenever its version changes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// RGBA, 8 bits a channel, row 0 at the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    Color GetPixel(int x, int y) const;
    const uint8_t* Row(int y) const { return rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4; }

    /// Decodes a PNG (or any format stb_image reads) from a file or from memory.
    static bool Load(const std::string& path, Image& out, std::string* error = nullptr);
    static bool Decode(const void* data, size_t size, Image& out, std::string* error = nullptr);
    bool SavePng(const std::string& path, std::string* error = nullptr) const;
    /// The PNG file's bytes, for writers that open the file themselves.
    bool EncodePng(std::vector<uint8_t>& out, std::string* error = nullptr) const;
};

class Texture {
public:
    enum class Filter : uint8_t { Linear, Nearest };

    explicit Texture(Image image, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// A texture by asset address ("Assets/…") or by file path, cached while anyone holds it.
    /// nullptr (and one log line) when it cannot be read.
    static std::shared_ptr<Texture> Load(std::string_view addressOrPath);
    /// The 1 x 1 white texture that untextured quads and meshes draw with.
    static Texture* White();

    const std::string& name() const { return _name; }
    int width() const { return _image.width; }
    int height() const { return _image.height; }
    const Image& image() const { return _image; }
    /// Changes pixels in place; call MarkChanged when done so the renderer uploads them again.
    Image& editableImage() { return _image; }
    void MarkChanged() { ++_version; }
    Filter filter = Filter::Linear;

    /// Unique per texture; the renderer's GPU-side table keys on it.
    uint32_t id() const { return _id; }
    uint32_t version() const { return _version; }

    /// Ids of textures destroyed since the last call (the renderer frees their GPU copies).
    static void TakeReleased(std::vector<uint32_t>& out);

private:
    Image _image;
    std::string _name;
    uint32_t _id;
    uint32_t _version = 1;
};

}  // namespace engine
