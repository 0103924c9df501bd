#pragma once
// The UI drawing layer: a list of textured, tinted quads (and fans for radial fills) in
// screen pixels, origin at the bottom-left, Y up. Producers add to a list in any order with a
// drawing order; the renderer draws them sorted by order (ties keep the order they were
// added) and merges neighbours that share a texture and scissor into one draw call.
//
// Each frame's screen list is UiDrawList::Screen(): it empties itself on the first use in a
// new frame, so producers only add and never clear, and headless runs (nobody draws) do not
// pile up quads.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"

namespace engine {

class Texture;
struct TextLayout;

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < xMax() && p.y < yMax(); }
    /// The overlap of two rectangles (zero-sized when they do not meet).
    static UiRect Intersect(const UiRect& a, const UiRect& b);
    bool operator==(const UiRect&) const = default;
};

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
/// Where a fill starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 any.
enum class FillOrigin : uint8_t { Bottom, Right, Top, Left };

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    uint32_t color;  // RGBA8, red in the low byte
};

/// A run of vertices (triangles) with one texture, order and scissor.
struct UiCommand {
    const Texture* texture = nullptr;
    int order = 0;
    uint32_t sequence = 0;
    bool scissored = false;
    UiRect scissor;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

/// What the renderer issues: vertices [firstVertex, firstVertex + vertexCount) of the
/// batched vertex array with one texture and scissor.
struct UiBatch {
    const Texture* texture = nullptr;
    bool scissored = false;
    UiRect scissor;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

class UiDrawList {
public:
    /// This frame's list for the screen.
    static UiDrawList& Screen();

    void Clear();
    bool empty() const { return _commands.empty(); }

    /// A quad; `texture` nullptr draws flat colour. `scissor` clips it (nullptr: no clip).
    void AddQuad(const UiRect& rect, const UvRect& uv, Color color, const Texture* texture, int order,
                 const UiRect* scissor = nullptr);
    /// The whole sprite stretched over `rect`.
    void AddSprite(const UiRect& rect, const Sprite& sprite, Color color, int order, const UiRect* scissor = nullptr);
    /// Corners keep their size (the sprite's border times `borderScale`), edges stretch one
    /// way, the middle both. Borders larger than the rect shrink to fit.
    void AddNineSlice(const UiRect& rect, const Sprite& sprite, Color color, int order,
                      const UiRect* scissor = nullptr, float borderScale = 1.0f);
    /// The part `amount` (0..1) of the sprite: a bar (Horizontal, Vertical) or a pie
    /// (Radial360, sweeping clockwise or not from `origin`).
    void AddFilled(const UiRect& rect, const Sprite& sprite, Color color, FillMethod method, float amount,
                   FillOrigin origin, bool clockwise, int order, const UiRect* scissor = nullptr);
    /// Laid-out text with the box's bottom-left corner at `origin` (see Text.h).
    void AddText(const TextLayout& layout, Vector2 origin, Color tint, int order, const UiRect* scissor = nullptr);

    const std::vector<UiVertex>& vertices() const { return _vertices; }
    const std::vector<UiCommand>& commands() const { return _commands; }

    /// The vertices in drawing order and the batches over them. Both outputs are reused
    /// buffers: steady frames allocate nothing.
    void BuildBatches(std::vector<UiVertex>& vertices, std::vector<UiBatch>& batches) const;

    static uint32_t PackColor(Color c);

private:
    UiCommand& Begin(const Texture* texture, int order, const UiRect* scissor);
    void PushQuad(UiCommand& cmd, const UiRect& r, const UvRect& uv, uint32_t color);
    void PushVertex(UiCommand& cmd, Vector2 p, Vector2 uv, uint32_t color);

    std::vector<UiVertex> _vertices;
    std::vector<UiCommand> _commands;
    uint32_t _sequence = 0;
    mutable std::vector<uint32_t> _sortScratch;
};

}  // namespace engine
