#pragma once
// The balance report's charts, drawn as SVG text the page carries inline (it opens from disk
// with nothing else to fetch): a title and a note inside the picture, axes with ticks and
// labels, bars with 95 % whiskers or lines, labelled target lines, and a legend. A bar resting
// on few samples is drawn hatched and pale so it reads as uncertain.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ChartBar {
    std::string label;  // the x-axis label of its group (the first series' labels are used)
    double value = 0;
    /// The 95 % interval drawn as a whisker; none when unknown.
    std::optional<double> low, high;
    /// The runs behind the value; a bar with fewer than the chart's minimum is drawn uncertain.
    int samples = 0;
    /// A word written over the bar's place (a value that does not exist, "never").
    std::string note = {};
};

struct ChartPoint {
    double x = 0, y = 0;
};

class SvgChart {
public:
    SvgChart(std::string title, std::string xLabel, std::string yLabel);

    /// The y axis runs from 0 to `top`; `percent` shows its ticks as percentages of 1.
    void SetScale(double top, bool percent);
    /// A line across the plot at `value`, with its label at the right end.
    void AddTarget(double value, std::string label);
    /// A second line of text under the title (sample sizes, seeds, what the whiskers are).
    void SetNote(std::string note) { _note = std::move(note); }
    /// Bars with fewer samples than this are drawn uncertain (default 10 runs); `unit` names
    /// what a sample is in the legend.
    void SetMinimumSamples(int samples, std::string unit = "runs") {
        _minSamples = samples;
        _sampleUnit = std::move(unit);
    }

    /// Bar charts: one series per colour, bars of a group side by side.
    void AddBars(std::string name, std::vector<ChartBar> bars);
    /// Line charts: `faint` lines are drawn thin and grey (one per campaign), the others bold.
    void AddLine(std::string name, std::vector<ChartPoint> points, bool faint = false);
    /// The x axis of a line chart from `low` to `high`.
    void SetXRange(double low, double high) { _xLow = low, _xHigh = high; }
    /// The y ticks of a line chart at whole numbers only (scenes).
    void SetWholeTicks(bool whole) { _wholeTicks = whole; }

    /// The chart as an `<svg>` element.
    std::string Svg() const;

    static std::string Escape(const std::string& text);

private:
    struct Series {
        std::string name;
        std::vector<ChartBar> bars;
        std::vector<ChartPoint> points;
        bool faint = false;
    };
    struct Target {
        double value;
        std::string label;
    };

    double Top() const;

    std::string _title, _xLabel, _yLabel, _note;
    double _top = 0;
    bool _percent = false;
    int _minSamples = 10;
    std::string _sampleUnit = "runs";
    std::optional<double> _xLow, _xHigh;
    bool _wholeTicks = false;
    std::vector<Series> _series;
    std::vector<Target> _targets;
};

}  // namespace app
