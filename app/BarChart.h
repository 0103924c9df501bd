#pragma once
// A plain bar chart drawn into an RGBA picture for the balance report: groups of bars side by
// side, one colour per series, light grid lines at quarters of the scale and optional level
// lines across (prices, targets). No text: the page around it carries the labels.
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace app {

class BarChart {
public:
    BarChart(int width, int height) : _width(width), _height(height) {}

    /// One value per group; every series has as many values as there are groups.
    void AddSeries(std::vector<double> values) { _series.push_back(std::move(values)); }
    /// A level line across the whole chart.
    void AddLevel(double value) { _levels.push_back(value); }
    /// The top of the scale; by default the largest value or level.
    void SetTop(double top) { _top = top; }

    /// The colour of series `i`, as CSS, for the page's legend.
    static std::string CssColour(size_t i);

    engine::Image Draw() const;
    bool SavePng(const std::string& path, std::string* error) const { return Draw().SavePng(path, error); }

private:
    int _width;
    int _height;
    double _top = 0;
    std::vector<std::vector<double>> _series;
    std::vector<double> _levels;
};

}  // namespace app
