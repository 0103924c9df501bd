#pragma once
// What part of a screenshot's region passes a pixel test: window tests read what is on screen
// by colour, with the region given as fractions of the image.
#include "engine/render/Texture.h"

namespace test_support {

template <typename Test>
double Share(const engine::Image& img, double x0, double y0, double x1, double y1, Test test) {
    int hits = 0, all = 0;
    for (int y = int(y0 * img.height); y < int(y1 * img.height); ++y)
        for (int x = int(x0 * img.width); x < int(x1 * img.width); ++x, ++all) hits += test(img.GetPixel(x, y)) ? 1 : 0;
    return all ? double(hits) / all : 0.0;
}

}  // namespace test_support
