#pragma once
// 95 % intervals for the balance report's figures: Wilson's score interval for a rate (sound
// at 0 and 1 and for small samples, where the plain normal one is not) and the normal one for
// a mean.
#include <cmath>
#include <vector>

namespace app {

struct Interval {
    double value = 0, low = 0, high = 0;
    int samples = 0;
};

/// `hits` of `samples` with its 95 % Wilson interval; all zero for no samples.
inline Interval WilsonInterval(int hits, int samples) {
    Interval r;
    r.samples = samples;
    if (samples <= 0) return r;
    constexpr double z = 1.959964;
    const double n = samples, p = hits / n;
    const double denominator = 1 + z * z / n;
    const double centre = (p + z * z / (2 * n)) / denominator;
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denominator;
    r.value = p;
    r.low = std::max(0.0, centre - half);
    r.high = std::min(1.0, centre + half);
    return r;
}

/// The mean of `values` with its 95 % normal interval (the interval is the mean alone for
/// fewer than two values).
inline Interval MeanInterval(const std::vector<double>& values) {
    Interval r;
    r.samples = static_cast<int>(values.size());
    if (values.empty()) return r;
    double sum = 0;
    for (double v : values) sum += v;
    r.value = sum / static_cast<double>(values.size());
    r.low = r.high = r.value;
    if (values.size() < 2) return r;
    double squares = 0;
    for (double v : values) squares += (v - r.value) * (v - r.value);
    const double half = 1.959964 * std::sqrt(squares / static_cast<double>(values.size() - 1) / static_cast<double>(values.size()));
    r.low = r.value - half;
    r.high = r.value + half;
    return r;
}

}  // namespace app
