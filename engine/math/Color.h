/*
 * Holds a colour as four floats, with componentwise arithmetic, blending and conversion from
 * packed integers. The operators do not clamp, so sums and scaled colours can leave 0..1.
 */
#pragma once
// Linear RGBA colour, components 0..1.
#include <cstdint>

#include "engine/math/Mathf.h"

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha along with the colour channels; to dim a colour but keep its opacity, multiply
    // by a Color whose alpha is 1.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }

    static Color Lerp(const Color& x, const Color& y, float t) {
        // Outside 0..1 the result stays at the nearer end colour.
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    /// From 0xRRGGBB or 0xRRGGBBAA style integers.
    static constexpr Color FromRGB(uint32_t rgb, float alpha = 1.0f) {
        // Red comes from bits 16 to 23, green from 8 to 15, blue from 0 to 7, and alpha from its
        // own argument: 0xFF8000 gives 1, 0.502, 0.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    /// Parses "#RRGGBB" or "#RRGGBBAA"; false when the text is not a colour.
    static bool TryParseHtml(const char* text, Color& out);

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
};

}  // namespace engine
