/*
 * Draws the chart into an RGBA pixel buffer using filled rectangles alone. Draw picks a scale,
 * maps values to rows through yOf and paints back to front: quarter lines, bars, level lines, then
 * the two axes. Later shapes cover earlier ones, so the order of the calls decides what stays
 * visible.
 */
#include "app/BarChart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

struct Rgb {
    uint8_t r, g, b;
};

constexpr std::array<Rgb, 6> kPalette = {{{52, 120, 198}, {230, 126, 34}, {46, 160, 90}, {192, 57, 43}, {142, 68, 173}, {127, 140, 141}}};

// Paints the half-open box from x0, y0 up to but not including x1, y1. Clamping to the picture
// keeps the writes inside the buffer, and a reversed box paints nothing.
void Fill(engine::Image& image, int x0, int y0, int x1, int y1, Rgb c) {
    x0 = std::clamp(x0, 0, image.width);
    x1 = std::clamp(x1, 0, image.width);
    y0 = std::clamp(y0, 0, image.height);
    y1 = std::clamp(y1, 0, image.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
}

}  // namespace

std::string BarChart::CssColour(size_t i) {
    const Rgb c = kPalette[i % kPalette.size()];
    char css[8];
    std::snprintf(css, sizeof css, "#%02x%02x%02x", c.r, c.g, c.b);
    return css;
}

engine::Image BarChart::Draw() const {
    engine::Image image;
    image.width = _width;
    image.height = _height;
    image.rgba.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 255);
    constexpr int kMargin = 10;
    const int left = kMargin, right = _width - kMargin, top = kMargin, bottom = _height - kMargin;
    double scale = _top;
    if (scale <= 0) {
        for (const auto& s : _series)
            for (double v : s) scale = std::max(scale, v);
        for (double v : _levels) scale = std::max(scale, v);
    }
    // With no data or only zeros the scale would be 0, and yOf would divide by it.
    if (!(scale > 0)) scale = 1;
    // Rows count downwards: in a picture 240 high with scale 1, 0.95 gives 230 - 209 = row 21.
    // Values past the top are cut at it.
    auto yOf = [&](double v) { return bottom - static_cast<int>(std::lround(std::clamp(v / scale, 0.0, 1.0) * (bottom - top))); };
    for (int q = 1; q <= 4; ++q) Fill(image, left, yOf(scale * q / 4), right, yOf(scale * q / 4) + 1, {225, 225, 225});
    size_t groups = 0;
    for (const auto& s : _series) groups = std::max(groups, s.size());
    if (groups > 0 && !_series.empty()) {
        const double groupWidth = static_cast<double>(right - left) / static_cast<double>(groups);
        const double barWidth = groupWidth * 0.8 / static_cast<double>(_series.size());
        for (size_t g = 0; g < groups; ++g)
            for (size_t s = 0; s < _series.size(); ++s) {
                if (g >= _series[s].size()) continue;
                // Bars take the middle 80 % of a group: 620 pixels, 10 groups and 3 series give
                // groups of 62 and bars of about 16.5, so the first starts at 10 + 6 = 16.
                const int x0 = left + static_cast<int>(groupWidth * static_cast<double>(g) + groupWidth * 0.1 +
                                                      barWidth * static_cast<double>(s));
                const int x1 = std::max(x0 + 1, static_cast<int>(x0 + barWidth) - 1);
                Fill(image, x0, yOf(_series[s][g]), x1, bottom, kPalette[s % kPalette.size()]);
            }
    }
    for (double v : _levels) Fill(image, left, yOf(v) - 1, right, yOf(v) + 1, {200, 40, 40});
    Fill(image, left, bottom, right, bottom + 2, {60, 60, 60});
    Fill(image, left - 2, top, left, bottom + 2, {60, 60, 60});
    return image;
}

}  // namespace app
