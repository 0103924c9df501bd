/*
 * Turns bar or line series into one self-contained SVG text. The setters only collect series,
 * targets and scale; Svg then works out the layout afresh on each call and changes nothing in the
 * object. Top fixes the y scale first, and the grid, data and targets share it through one
 * mapping. Bars decide the kind of chart: lines are drawn only when no series has a bar. Later
 * elements paint over earlier ones, so the grid comes first and the axes last. Caller text is
 * escaped as it is written out, not when it is stored.
 */
#include "app/SvgChart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace app {

namespace {

// The plot runs from x 66 to 642 and y 72 to 288, which is 576 by 216 units. The wide right margin
// holds the target labels, and the space above holds title, note and legend.
constexpr int kWidth = 760, kHeight = 340;
constexpr int kLeft = 66, kRight = kWidth - 118, kTop = 72, kBottom = kHeight - 52;
constexpr std::array<const char*, 6> kColours = {"#3478c6", "#e67e22", "#2ea05a", "#8e44ad", "#c0392b", "#7f8c8d"};

std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

/// A tick step of 1, 2 or 5 times a power of ten giving about five ticks up to `span`.
double TickStep(double span, bool whole) {
    // Written as a negation so that NaN is caught along with zero and negative spans, none of
    // which the logarithm below can take.
    if (!(span > 0)) return 1;
    const double raw = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double m = raw / power;
    // For a span of 90 the raw step is 18, which is 1.8 times 10, so the step becomes 20.
    double step = (m <= 1 ? 1 : m <= 2 ? 2 : m <= 5 ? 5 : 10) * power;
    // Whole ticks never go below 1: a span of 1 gives 0.2, which rounds to 0 and would stall the
    // tick loops.
    if (whole) step = std::max(1.0, std::round(step));
    return step;
}

// With `percent` the value is a fraction, so 0.25 prints as "25 %".
std::string TickText(double v, double step, bool percent) {
    char text[32];
    if (percent) std::snprintf(text, sizeof text, "%.0f %%", v * 100);
    else if (step >= 1) std::snprintf(text, sizeof text, "%.0f", v);
    else std::snprintf(text, sizeof text, "%g", std::round(v / step) * step);
    return text;
}

}  // namespace

SvgChart::SvgChart(std::string title, std::string xLabel, std::string yLabel)
    : _title(std::move(title)), _xLabel(std::move(xLabel)), _yLabel(std::move(yLabel)) {}

// A `top` of 0 or less leaves the scale to be worked out from the data.
void SvgChart::SetScale(double top, bool percent) {
    _top = top;
    _percent = percent;
}

void SvgChart::AddTarget(double value, std::string label) { _targets.push_back({value, std::move(label)}); }

void SvgChart::AddBars(std::string name, std::vector<ChartBar> bars) { _series.push_back({std::move(name), std::move(bars), {}, false}); }

void SvgChart::AddLine(std::string name, std::vector<ChartPoint> points, bool faint) {
    _series.push_back({std::move(name), {}, std::move(points), faint});
}

// Goes through the text once, so an added "&amp;" is not escaped again; calling it on text already
// escaped would show the entities to the reader.
std::string SvgChart::Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Looks at bars, the upper ends of their ranges, line points and targets, so an automatic scale
// leaves none of them above the plot. A highest value of 90 has a step of 20 and gives a top of
// 100.
double SvgChart::Top() const {
    if (_top > 0) return _top;
    double top = 0;
    for (const Series& s : _series) {
        for (const ChartBar& b : s.bars) top = std::max({top, b.value, b.high.value_or(0)});
        for (const ChartPoint& p : s.points) top = std::max(top, p.y);
    }
    for (const Target& t : _targets) top = std::max(top, t.value);
    if (!(top > 0)) return 1;
    const double step = TickStep(top, _wholeTicks);
    // The small subtraction keeps a quotient that rounding left just above a whole number from
    // adding an empty step.
    return std::ceil(top / step - 1e-9) * step;
}

std::string SvgChart::Svg() const {
    const double top = Top();
    const double plotW = kRight - kLeft, plotH = kBottom - kTop;
    // SVG's y grows downwards, hence the subtraction: with a top of 100, a value of 25 lies at 288
    // - 0.25 * 216 = 234. Values beyond a fixed top are held at the plot's edge.
    auto yOf = [&](double v) { return kBottom - std::clamp(v / top, 0.0, 1.0) * plotH; };
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" viewBox=\"0 0 " << kWidth << ' ' << kHeight
        << "\" width=\"" << kWidth << "\" height=\"" << kHeight << "\" role=\"img\" aria-label=\"" << Escape(_title)
        << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">"
        << "<rect x=\"0\" y=\"0\" width=\"" << kWidth << "\" height=\"" << kHeight << "\" fill=\"#fff\"/>"
        << "<text x=\"" << kWidth / 2 << "\" y=\"20\" text-anchor=\"middle\" font-size=\"15\" font-weight=\"bold\">"
        << Escape(_title) << "</text>";
    if (!_note.empty())
        svg << "<text x=\"" << kWidth / 2 << "\" y=\"38\" text-anchor=\"middle\" fill=\"#444\">" << Escape(_note) << "</text>";

    // The legend: one entry per named bold series, and what an uncertain bar looks like.
    int legendX = kLeft;
    bool anyUncertain = false;
    // Bars with a note do not count, since they are drawn as text and never in the uncertain
    // style.
    for (const Series& s : _series)
        for (const ChartBar& b : s.bars) anyUncertain |= b.samples < _minSamples && b.note.empty();
    size_t colour = 0;
    for (const Series& s : _series) {
        if (s.faint) continue;
        // The colour is taken before the name is tested, so an unnamed series uses up its colour
        // and later entries stay in step with the series.
        const char* fill = kColours[colour++ % kColours.size()];
        if (s.name.empty()) continue;
        svg << "<rect x=\"" << legendX << "\" y=\"48\" width=\"12\" height=\"12\" fill=\"" << fill << "\"/><text x=\""
            << legendX + 16 << "\" y=\"58\">" << Escape(s.name) << "</text>";
        // Text cannot be measured here, so its width is estimated at 7 units a byte: a name of 5
        // letters moves the next entry on by 63.
        legendX += 28 + 7 * static_cast<int>(s.name.size());
    }
    if (anyUncertain) {
        svg << "<rect x=\"" << legendX << "\" y=\"48\" width=\"12\" height=\"12\" fill=\"#3478c6\" fill-opacity=\"0.2\" "
               "stroke=\"#3478c6\" stroke-dasharray=\"3 2\"/><text x=\""
            << legendX + 16 << "\" y=\"58\">fewer than " << _minSamples << ' ' << Escape(_sampleUnit) << ": uncertain</text>";
    }

    // Grid, y ticks and the y label.
    const double step = TickStep(top, _wholeTicks);
    // The tolerance keeps the topmost tick when repeated addition lands slightly above `top`.
    for (double v = 0; v <= top + step * 1e-6; v += step) {
        const double y = yOf(v);
        svg << "<line x1=\"" << kLeft << "\" x2=\"" << kRight << "\" y1=\"" << Num(y) << "\" y2=\"" << Num(y)
            << "\" stroke=\"#e4e4e4\"/><line x1=\"" << kLeft - 5 << "\" x2=\"" << kLeft << "\" y1=\"" << Num(y) << "\" y2=\""
            << Num(y) << "\" stroke=\"#333\"/><text x=\"" << kLeft - 8 << "\" y=\"" << Num(y + 4)
            << "\" text-anchor=\"end\">" << TickText(v, step, _percent) << "</text>";
    }
    svg << "<text transform=\"translate(16 " << (kTop + kBottom) / 2 << ") rotate(-90)\" text-anchor=\"middle\">"
        << Escape(_yLabel) << "</text>";

    // The data.
    size_t groups = 0;
    for (const Series& s : _series) groups = std::max(groups, s.bars.size());
    size_t barSeries = 0;
    for (const Series& s : _series) barSeries += s.bars.empty() ? 0 : 1;
    if (groups > 0) {
        // Bars fill 80 % of a group, leaving a tenth free on each side. Twelve groups of two
        // series make groups of 48 units and bars of 19.2.
        const double groupW = plotW / static_cast<double>(groups);
        const double barW = groupW * 0.8 / static_cast<double>(barSeries);
        // Allows about 34 units for each label: 40 groups need 1360 of the 576 available, so every
        // third one is labelled.
        const size_t every = std::max<size_t>(1, static_cast<size_t>(std::ceil(static_cast<double>(groups) * 34.0 / plotW)));
        size_t si = 0;
        for (const Series& s : _series) {
            if (s.bars.empty()) continue;
            const char* fill = kColours[si % kColours.size()];
            for (size_t g = 0; g < s.bars.size(); ++g) {
                const ChartBar& b = s.bars[g];
                const double x = kLeft + groupW * static_cast<double>(g) + groupW * 0.1 + barW * static_cast<double>(si);
                const double y = yOf(b.value);
                const bool uncertain = b.samples < _minSamples;
                // The note stands in the bar's place, and its value is not drawn.
                if (!b.note.empty()) {
                    svg << "<text x=\"" << Num(x + barW / 2) << "\" y=\"" << kBottom - 6 << "\" text-anchor=\"middle\" fill=\"#555\">"
                        << Escape(b.note) << "</text>";
                    continue;
                }
                // One unit is left as a gap between neighbours, but a very narrow bar keeps a
                // width of 1 so that it stays visible.
                svg << "<rect x=\"" << Num(x) << "\" y=\"" << Num(y) << "\" width=\"" << Num(std::max(1.0, barW - 1))
                    << "\" height=\"" << Num(kBottom - y) << "\" fill=\"" << fill << '"';
                if (uncertain) svg << " fill-opacity=\"0.2\" stroke=\"" << fill << "\" stroke-dasharray=\"3 2\"";
                svg << "><title>" << Escape(s.name.empty() ? b.label : s.name + " " + b.label) << ": "
                    << (_percent ? Num(b.value * 100) + " %" : Num(b.value)) << ", " << b.samples << " runs</title></rect>";
                // The range is drawn only when both ends are known. Its caps reach at most a third
                // of the bar's width to either side, so they stay within their own bar.
                if (b.low && b.high) {
                    const double cx = x + barW / 2, y0 = yOf(*b.low), y1 = yOf(*b.high);
                    const double cap = std::min(4.0, barW / 3);
                    svg << "<path d=\"M" << Num(cx) << ' ' << Num(y0) << "V" << Num(y1) << "M" << Num(cx - cap) << ' '
                        << Num(y0) << "H" << Num(cx + cap) << "M" << Num(cx - cap) << ' ' << Num(y1) << "H" << Num(cx + cap)
                        << "\" stroke=\"#222\" stroke-width=\"1.2\" fill=\"none\"" << (uncertain ? " stroke-dasharray=\"2 2\"" : "")
                        << "/>";
                }
            }
            ++si;
        }
        const Series* labels = nullptr;  // the longest series names the groups
        for (const Series& s : _series)
            if (!s.bars.empty() && (!labels || s.bars.size() > labels->bars.size())) labels = &s;
        for (size_t g = 0; labels && g < labels->bars.size(); g += every) {
            const double cx = kLeft + groupW * (static_cast<double>(g) + 0.5);
            svg << "<line x1=\"" << Num(cx) << "\" x2=\"" << Num(cx) << "\" y1=\"" << kBottom << "\" y2=\"" << kBottom + 5
                << "\" stroke=\"#333\"/><text x=\"" << Num(cx) << "\" y=\"" << kBottom + 18 << "\" text-anchor=\"middle\">"
                << Escape(labels->bars[g].label) << "</text>";
        }
    } else {
        double low = _xLow.value_or(0), high = _xHigh.value_or(0);
        if (!_xHigh)
            for (const Series& s : _series)
                for (const ChartPoint& p : s.points) high = std::max(high, p.x);
        // Keeps the division in xOf from being by zero when there are no points or they share one
        // x at the low end.
        if (!(high > low)) high = low + 1;
        // Unlike yOf this does not clamp, so points outside a fixed x range land outside the plot.
        auto xOf = [&](double v) { return kLeft + (v - low) / (high - low) * plotW; };
        size_t colour = 0;
        for (const Series& s : _series) {
            if (s.points.empty()) continue;
            // Faint lines take no colour from the palette, just as the legend passes over them.
            const char* stroke = s.faint ? "#9aa4ad" : kColours[colour++ % kColours.size()];
            svg << "<polyline fill=\"none\" stroke=\"" << stroke << "\" stroke-width=\"" << (s.faint ? "1" : "2.5") << '"'
                << (s.faint ? " stroke-opacity=\"0.6\"" : "") << " points=\"";
            for (const ChartPoint& p : s.points) svg << Num(xOf(p.x)) << ',' << Num(yOf(p.y)) << ' ';
            svg << "\"><title>" << Escape(s.name) << "</title></polyline>";
        }
        // Ticks fall on multiples of a whole step, not on the range's start: from 1 to 20 the step
        // is 5 and the first tick is 5.
        const double xStep = TickStep(high - low, true);
        for (double v = std::ceil(low / xStep) * xStep; v <= high + 1e-9; v += xStep)
            svg << "<line x1=\"" << Num(xOf(v)) << "\" x2=\"" << Num(xOf(v)) << "\" y1=\"" << kBottom << "\" y2=\""
                << kBottom + 5 << "\" stroke=\"#333\"/><text x=\"" << Num(xOf(v)) << "\" y=\"" << kBottom + 18
                << "\" text-anchor=\"middle\">" << TickText(v, xStep, false) << "</text>";
    }

    // Target labels from the top down, each at least a line below the one above it.
    std::vector<Target> targets = _targets;
    std::sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) { return a.value > b.value; });
    double labelY = -1e9;
    for (const Target& t : targets) {
        const double y = yOf(t.value);
        // The line stays at its true height and only the label moves: targets at y 100 and 105 get
        // labels at 104 and 117. The very low starting value leaves the first label unmoved.
        labelY = std::max(y + 4, labelY + 13);
        svg << "<line x1=\"" << kLeft << "\" x2=\"" << kRight << "\" y1=\"" << Num(y) << "\" y2=\"" << Num(y)
            << "\" stroke=\"#c8102e\" stroke-width=\"1.5\" stroke-dasharray=\"6 3\"/><text x=\"" << kRight + 4 << "\" y=\""
            << Num(labelY) << "\" fill=\"#c8102e\">" << Escape(t.label) << "</text>";
    }
    // The axes over everything, and the x label.
    svg << "<path d=\"M" << kLeft << ' ' << kTop << "V" << kBottom << "H" << kRight << "\" stroke=\"#333\" fill=\"none\"/>"
        << "<text x=\"" << (kLeft + kRight) / 2 << "\" y=\"" << kHeight - 12 << "\" text-anchor=\"middle\">"
        << Escape(_xLabel) << "</text></svg>";
    return svg.str();
}

}  // namespace app
