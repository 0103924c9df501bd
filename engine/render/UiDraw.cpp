/*
 * Collects coloured, textured triangles for 2D drawing and sorts them into draw batches. The Add
 * calls drop empty or fully transparent shapes, then take a command from Begin and append vertices
 * to it; a command covers one unbroken vertex range with one texture, order and clip. BuildBatches
 * leaves the collected commands as they are and copies their ranges out in drawing order, joining
 * neighbours that share state. Textures are held as raw pointers and not owned, so they must stay
 * alive until the batches are drawn.
 */
#include "engine/render/UiDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Text.h"

namespace engine {

// Rects that don't overlap give a size of 0, not a negative one: x spans 0..10 and 20..30 give x =
// 20 and width 0.
UiRect UiRect::Intersect(const UiRect& a, const UiRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UiDrawList& UiDrawList::Screen() {
    static UiDrawList list;
    static uint64_t frame = ~0ull;
    // The first call in a new frame empties the list, and later calls in that frame share what has
    // been added so far.
    if (frame != Time::frameCount()) {
        frame = Time::frameCount();
        list.Clear();
    }
    return list;
}

void UiDrawList::Clear() {
    _vertices.clear();
    _commands.clear();
    _sequence = 0;
}

uint32_t UiDrawList::PackColor(Color c) {
    // Clamping first keeps a channel from spilling into the next one's bits; 0.5 becomes 128. Red
    // ends up in the lowest byte.
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return ch(c.r) | (ch(c.g) << 8) | (ch(c.b) << 16) | (ch(c.a) << 24);
}

// Reuses only the last command, since only its vertex range ends where the next vertex goes. The
// reference is good until the next Begin, which may grow the vector.
UiCommand& UiDrawList::Begin(const Texture* texture, int order, const UiRect* scissor) {
    if (!_commands.empty()) {
        UiCommand& last = _commands.back();
        bool sameClip = last.scissored == (scissor != nullptr) && (!scissor || last.scissor == *scissor);
        if (last.texture == texture && last.order == order && sameClip) return last;
    }
    UiCommand cmd;
    cmd.texture = texture;
    cmd.order = order;
    cmd.sequence = _sequence++;
    cmd.scissored = scissor != nullptr;
    if (scissor) cmd.scissor = *scissor;
    cmd.firstVertex = static_cast<uint32_t>(_vertices.size());
    _commands.push_back(cmd);
    return _commands.back();
}

void UiDrawList::PushVertex(UiCommand& cmd, Vector2 p, Vector2 uv, uint32_t color) {
    _vertices.push_back({p, uv, color});
    ++cmd.vertexCount;
}

void UiDrawList::PushQuad(UiCommand& cmd, const UiRect& r, const UvRect& uv, uint32_t color) {
    // Y points up, so a, b, c, d run counterclockwise from the bottom left; a-b-c and a-c-d share
    // the diagonal.
    Vector2 a{r.x, r.y}, b{r.xMax(), r.y}, c{r.xMax(), r.yMax()}, d{r.x, r.yMax()};
    Vector2 ta{uv.u0, uv.v0}, tb{uv.u1, uv.v0}, tc{uv.u1, uv.v1}, td{uv.u0, uv.v1};
    PushVertex(cmd, a, ta, color);
    PushVertex(cmd, b, tb, color);
    PushVertex(cmd, c, tc, color);
    PushVertex(cmd, a, ta, color);
    PushVertex(cmd, c, tc, color);
    PushVertex(cmd, d, td, color);
}

void UiDrawList::AddQuad(const UiRect& rect, const UvRect& uv, Color color, const Texture* texture, int order,
                         const UiRect* scissor) {
    if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
    UiCommand& cmd = Begin(texture, order, scissor);
    PushQuad(cmd, rect, uv, PackColor(color));
}

void UiDrawList::AddSprite(const UiRect& rect, const Sprite& sprite, Color color, int order, const UiRect* scissor) {
    AddQuad(rect, sprite.uv, color, sprite.texture, order, scissor);
}

void UiDrawList::AddNineSlice(const UiRect& rect, const Sprite& sprite, Color color, int order,
                              const UiRect* scissor, float borderScale) {
    if (!sprite.hasBorder()) {
        AddSprite(rect, sprite, color, order, scissor);
        return;
    }
    if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
    // Screen sizes of the borders, shrunk together when the rect is too small for them.
    float l = sprite.border.x * borderScale, b = sprite.border.y * borderScale;
    float r = sprite.border.z * borderScale, t = sprite.border.w * borderScale;
    // Borders of 10 + 10 in a width of 10 get k = 0.5 and become 5 + 5, so the corner cells don't
    // overlap. The uv cuts below stay at the full border, so the corners are squeezed, not
    // cropped.
    if (l + r > rect.width) {
        float k = rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > rect.height) {
        float k = rect.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {rect.x, rect.x + l, rect.xMax() - r, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + b, rect.yMax() - t, rect.yMax()};
    // The uv step per sprite pixel: borders are given in those pixels, without borderScale.
    const float du = (sprite.uv.u1 - sprite.uv.u0) / sprite.size.x, dv = (sprite.uv.v1 - sprite.uv.v0) / sprite.size.y;
    const float us[4] = {sprite.uv.u0, sprite.uv.u0 + sprite.border.x * du, sprite.uv.u1 - sprite.border.z * du,
                         sprite.uv.u1};
    const float vs[4] = {sprite.uv.v0, sprite.uv.v0 + sprite.border.y * dv, sprite.uv.v1 - sprite.border.w * dv,
                         sprite.uv.v1};
    UiCommand& cmd = Begin(sprite.texture, order, scissor);
    uint32_t packed = PackColor(color);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            UiRect cell{xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]};
            // The middle column or row vanishes when the borders fill the rect.
            if (cell.width <= 0 || cell.height <= 0) continue;
            PushQuad(cmd, cell, {us[x], vs[y], us[x + 1], vs[y + 1]}, packed);
        }
}

void UiDrawList::AddFilled(const UiRect& rect, const Sprite& sprite, Color color, FillMethod method, float amount,
                           FillOrigin origin, bool clockwise, int order, const UiRect* scissor) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0 || rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
    const UvRect& uv = sprite.uv;
    auto uvAt = [&](Vector2 p) {
        float fx = (p.x - rect.x) / rect.width, fy = (p.y - rect.y) / rect.height;
        return Vector2{uv.u0 + (uv.u1 - uv.u0) * fx, uv.v0 + (uv.v1 - uv.v0) * fy};
    };
    // A quarter fill from the right of a 200-wide rect draws the last 50 pixels with the last
    // quarter of the uv range, so the image is cut, not squashed. `clockwise` has no effect here.
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        UiRect part = rect;
        UvRect puv = uv;
        if (method == FillMethod::Horizontal) {
            part.width = rect.width * amount;
            if (origin == FillOrigin::Right) part.x = rect.xMax() - part.width;
            puv.u0 = uvAt({part.x, rect.y}).x;
            puv.u1 = uvAt({part.xMax(), rect.y}).x;
        } else {
            part.height = rect.height * amount;
            if (origin == FillOrigin::Top) part.y = rect.yMax() - part.height;
            puv.v0 = uvAt({rect.x, part.y}).y;
            puv.v1 = uvAt({rect.x, part.yMax()}).y;
        }
        AddQuad(part, puv, color, sprite.texture, order, scissor);
        return;
    }

    // Radial: a fan from the centre out to the rect's edge, with a point on every corner the
    // sweep passes so that the edges stay straight.
    const Vector2 c = rect.center();
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    float start = 0;
    switch (origin) {
        case FillOrigin::Bottom: start = -90; break;
        case FillOrigin::Right: start = 0; break;
        case FillOrigin::Top: start = 90; break;
        case FillOrigin::Left: start = 180; break;
    }
    const float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
    // Follows the ray from the centre to whichever side it meets first; 1e30 stands for the
    // distance to a side the ray runs parallel to.
    auto edgePoint = [&](float deg) {
        float a = deg * Mathf::Deg2Rad;
        Vector2 d{std::cos(a), std::sin(a)};
        float sx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
        float sy = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
        return c + d * std::min(sx, sy);
    };
    // Holds the start, up to four corners and the end: six at most.
    float angles[8];
    int n = 0;
    angles[n++] = start;
    // Angle of the top-right corner, 45 degrees for a square; the others mirror it.
    const float cornerDeg = std::atan2(hh, hw) * Mathf::Rad2Deg;
    const float corners[4] = {cornerDeg, 180 - cornerDeg, 180 + cornerDeg, 360 - cornerDeg};
    // Corners in sweep order: measure each as an offset along the sweep direction.
    float offsets[4];
    int m = 0;
    for (float k : corners) {
        // Adding 720 keeps fmod's argument positive. For a square filled a quarter clockwise from
        // the top, start is 90 and sweep -90: the corner at 45 has offset 45 and stays, while the
        // others give 315, 225 and 135 and drop out. The angles become 90, 45, 0, which makes two
        // triangles.
        float off = clockwise ? std::fmod(start - k + 720.0f, 360.0f) : std::fmod(k - start + 720.0f, 360.0f);
        // The tolerance drops a corner that coincides with either end, which would add an empty
        // triangle.
        if (off > 1e-4f && off < std::fabs(sweep) - 1e-4f) offsets[m++] = off;
    }
    for (int i = 1; i < m; ++i)  // at most four: insertion sort
        for (int k = i; k > 0 && offsets[k - 1] > offsets[k]; --k) std::swap(offsets[k - 1], offsets[k]);
    for (int i = 0; i < m; ++i) angles[n++] = start + (clockwise ? -offsets[i] : offsets[i]);
    angles[n++] = start + sweep;

    UiCommand& cmd = Begin(sprite.texture, order, scissor);
    uint32_t packed = PackColor(color);
    for (int i = 0; i + 1 < n; ++i) {
        Vector2 p0 = edgePoint(angles[i]), p1 = edgePoint(angles[i + 1]);
        PushVertex(cmd, c, uvAt(c), packed);
        PushVertex(cmd, p0, uvAt(p0), packed);
        PushVertex(cmd, p1, uvAt(p1), packed);
    }
}

void UiDrawList::AddText(const TextLayout& layout, Vector2 origin, Color tint, int order, const UiRect* scissor) {
    for (const PlacedGlyph& g : layout.glyphs) {
        UiRect r{origin.x + g.rect.x, origin.y + g.rect.y, g.rect.width, g.rect.height};
        // Sprites in the layout are white, so the tint alone colours them.
        AddQuad(r, g.uv, g.color * tint, g.texture, order, scissor);
    }
}

void UiDrawList::BuildBatches(std::vector<UiVertex>& vertices, std::vector<UiBatch>& batches) const {
    vertices.clear();
    batches.clear();
    auto& idx = _sortScratch;
    idx.resize(_commands.size());
    for (uint32_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // Equal orders keep submission order through the index tie-break; std::stable_sort
    // would do the same but takes a scratch buffer from the heap on every call.
    std::sort(idx.begin(), idx.end(), [&](uint32_t a, uint32_t b) {
        if (_commands[a].order != _commands[b].order) return _commands[a].order < _commands[b].order;
        return a < b;
    });
    for (uint32_t i : idx) {
        const UiCommand& cmd = _commands[i];
        if (cmd.vertexCount == 0) continue;
        // Order needn't match, because the commands already come in drawing order: textures A, B,
        // A with orders 0, 1, 0 sort to A, A, B and need two batches if their clips agree.
        bool merge = !batches.empty() && batches.back().texture == cmd.texture &&
                     batches.back().scissored == cmd.scissored && (!cmd.scissored || batches.back().scissor == cmd.scissor);
        if (!merge) {
            UiBatch b;
            b.texture = cmd.texture;
            b.scissored = cmd.scissored;
            b.scissor = cmd.scissor;
            b.firstVertex = static_cast<uint32_t>(vertices.size());
            batches.push_back(b);
        }
        vertices.insert(vertices.end(), _vertices.begin() + cmd.firstVertex,
                        _vertices.begin() + cmd.firstVertex + cmd.vertexCount);
        batches.back().vertexCount += cmd.vertexCount;
    }
}

}  // namespace engine
