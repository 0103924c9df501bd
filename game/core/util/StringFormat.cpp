/*
 * Formats values through decimal text instead of printf rounding. TryFormat walks a pattern, cuts
 * each placeholder into index, alignment and specifier, and passes the argument to TryFormatValue,
 * which picks a standard specifier or hands the text to CustomText. Except for "R" on fractions,
 * numbers become a Decimal first; the rounding helpers then work on its digits, and the digit
 * helpers print them. Rounding has to come before printing, because both the sign and the fraction
 * are read from the rounded digits. Failures travel back as false plus a reason, which FormatArgs
 * turns into visible text.
 */
#include "game/core/util/StringFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace game {

namespace {

// A number as decimal digits: value = 0.d1d2d3... x 10^point, no leading zeros in `digits`,
// empty digits for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // May be negative or exceed the digit count: 0.00123 is "123" with point -2, and 1200 is "12"
    // with point 4.
    int point = 0;
};

// Dropped zeros lose nothing, since `point` holds the magnitude and DigitAt supplies them again.
// Zero must end with point 0, or IntegerDigits would print one '0' for each place the point still
// claims.
void TrimTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
}

// `significant` digits of a finite value, correctly rounded from its binary value.
Decimal FromFloating(double value, int significant) {
    // The value must be finite, as the exponent is searched for in the text; TryFormatValue
    // answers NaN and infinity before coming here.
    Decimal d;
    d.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0) return d;
    // One digit stands before the point, so the precision is one less than the digits wanted.
    const std::string text = fmt::format("{:.{}e}", magnitude, significant - 1);  // d.ddde+XX
    const auto e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') d.digits.push_back(text[i]);
    }
    // Scientific text has one digit before the point and Decimal has none, hence the extra 1: 1.25
    // gives "1.25e+00", so digits "125" and point 1.
    d.point = std::atoi(text.c_str() + e + 1) + 1;
    TrimTrailingZeros(d);
    return d;
}

Decimal FromUnsigned(uint64_t magnitude, bool negative) {
    Decimal d;
    d.negative = negative;
    if (magnitude == 0) return d;
    d.digits = std::to_string(magnitude);
    // Taken before trimming, while the length still equals the number of integer digits.
    d.point = static_cast<int>(d.digits.size());
    TrimTrailingZeros(d);
    return d;
}

// Keeps `decimals` digits after the point, rounding half away from zero on the decimal digits.
void RoundToDecimals(Decimal& d, int decimals) {
    // Number of leading digits that survive. For 1.25 with 1 decimal, point 1 gives keep 2; the
    // next digit is '5', so "12" becomes "13", which reads 1.3.
    const int keep = d.point + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The first digit lies beyond the one that decides the rounding, so the result is zero: 0.004
    // with 1 decimal gives keep -1. With keep 0 the value can still round up, as 0.06 does to 0.1.
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // Carries through nines. 9.96 with 1 decimal keeps "99", which turns into "00"; no digit
        // is left to raise, so a '1' goes in front and the point moves to 2, giving 10.
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    TrimTrailingZeros(d);
}

void RoundToSignificant(Decimal& d, int significant) {
    // Makes `keep` equal to `significant`. The decimals may be negative: 12345 to 3 digits asks
    // for -2 and leaves "123" with point 5, or 12300.
    if (!d.digits.empty()) RoundToDecimals(d, significant - d.point);
}

// Negative positions are fraction places, -1 being the first. Places outside the stored digits
// read as '0', which covers trimmed zeros and padding alike.
char DigitAt(const Decimal& d, int position) {  // position 0 = first digit before the point
    const int index = d.point - 1 - position;
    if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(index)];
}

// The integer digits, at least `minDigits` of them (none at all for 0 with minDigits 0).
std::string IntegerDigits(const Decimal& d, int minDigits, bool grouping) {
    // `point` is zero or negative for values below 1, so there minDigits alone decides how many
    // zeros appear.
    const int count = std::max(d.point, minDigits);
    std::string out;
    for (int position = count - 1; position >= 0; --position) {
        out.push_back(DigitAt(d, position));
        // Padding zeros are grouped too: 12 with four digits and grouping comes out as "0,012".
        if (grouping && position > 0 && position % 3 == 0) out.push_back(',');
    }
    return out;
}

// Cuts without rounding, so the value must already be rounded to `decimals`.
std::string FractionDigits(const Decimal& d, int decimals) {
    std::string out;
    for (int i = 1; i <= decimals; ++i) out.push_back(DigitAt(d, -i));
    return out;
}

bool IsZero(const Decimal& d) { return d.digits.empty(); }

// Call it after rounding: -0.04 with "F1" has no digits left by then and prints "0.0" without a
// minus.
std::string SignFor(const Decimal& d) { return d.negative && !IsZero(d) ? "-" : ""; }

std::string FixedText(Decimal d, int decimals, bool grouping) {
    RoundToDecimals(d, decimals);
    std::string out = SignFor(d) + IntegerDigits(d, 1, grouping);
    if (decimals > 0) out += "." + FractionDigits(d, decimals);
    return out;
}

// Rounds first, because rounding can raise the exponent that chooses between plain and scientific
// form.
std::string GeneralText(Decimal d, int significant) {
    RoundToSignificant(d, significant);
    if (IsZero(d)) return "0";
    const int exponent = d.point - 1;
    std::string out = SignFor(d);
    // Exponents from -4 to significant - 1 stay plain: 0.0001 prints as it is, 0.00001 becomes
    // "1E-05", and 1234567 with 3 digits becomes "1.23E+06".
    if (exponent > -5 && exponent < significant) {
        // Only the stored digits right of the point are shown, so there are no trailing zeros;
        // whole numbers such as 1200 give a negative count, raised to 0.
        const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.point);
        out += IntegerDigits(d, 1, false);
        if (decimals > 0) out += "." + FractionDigits(d, decimals);
        return out;
    }
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out;
}

// Parses the digits after a standard specifier letter ("F1" -> 1); nullopt when absent.
bool ParsePrecision(std::string_view text, std::optional<int>& precision) {
    // Success with `precision` left unset lets each specifier apply its own default, such as 2 for
    // "F" and 1 for "D".
    if (text.empty()) return true;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        // Checked after each digit, so a long run of digits cannot overflow `value`. A false
        // result sends the whole specifier to CustomText.
        if (value > 99) return false;
    }
    precision = value;
    return true;
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Reads a numeric argument according to its kind. It keeps only a reference, so it must not
// outlive the Arg; bools and texts are answered before one is made.
struct Value {
    const StringFormat::Arg& arg;
    bool integral() const {
        return arg.kind() == StringFormat::Arg::Kind::Int || arg.kind() == StringFormat::Arg::Kind::UInt;
    }
    // Call it for fractions only, since an integer argument would be read through the wrong union
    // member.
    double floating() const {
        return arg.kind() == StringFormat::Arg::Kind::Float ? static_cast<double>(arg.asFloat()) : arg.asDouble();
    }
    // Seven digits hide the noise of widening a float: 0.1f is about 0.100000001 as a double and
    // still prints "0.1". Twenty digits hold the largest uint64_t, so integers are not rounded by
    // default.
    int defaultSignificant() const {
        switch (arg.kind()) {
            case StringFormat::Arg::Kind::Float: return 7;
            case StringFormat::Arg::Kind::Double: return 15;
            default: return 20;
        }
    }
    Decimal decimal() const {
        switch (arg.kind()) {
            case StringFormat::Arg::Kind::Int: {
                const int64_t v = arg.asInt();
                // Negating as unsigned also works for the smallest int64_t, whose magnitude does
                // not fit the signed type.
                const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
                return FromUnsigned(magnitude, v < 0);
            }
            case StringFormat::Arg::Kind::UInt: return FromUnsigned(arg.asUInt(), false);
            default: return FromFloating(floating(), defaultSignificant());
        }
    }
};

// Custom patterns: literal prefix, integer placeholders (0 # and grouping commas), an optional
// point with fraction placeholders, literal suffix; '%' anywhere scales by 100.
bool CustomText(const Value& value, std::string_view spec, std::string& out, std::string& error) {
    std::string prefix, suffix;
    // minInt counts the integer placeholders from the first '0' onwards, so "#0#" demands two
    // digits. minFrac and maxFrac bound the fraction: "0.0##" prints one to three places.
    int intPlaceholders = 0, minInt = 0, minFrac = 0, maxFrac = 0;
    bool seenZero = false, grouping = false, seenPoint = false, inSuffix = false, percent = false;
    int pendingComma = 0;
    auto literal = [&](std::string_view text) {
        // The first literal after a placeholder or point starts the suffix; from then on further
        // placeholders, points and commas are refused, as in "0-0".
        if (intPlaceholders > 0 || seenPoint) inSuffix = true;
        (inSuffix ? suffix : prefix) += text;
    };
    for (std::size_t i = 0; i < spec.size(); ++i) {
        const char c = spec[i];
        const bool placeholder = c == '0' || c == '#';
        if ((placeholder || c == '.' || c == ',') && inSuffix) {
            error = "digit placeholders after literal text in custom format " + Quote(spec) + " are not supported";
            return false;
        }
        if (placeholder) {
            if (seenPoint) {
                ++maxFrac;
                // A '0' also forces every place before it, so ".#0" always prints two.
                if (c == '0') minFrac = maxFrac;
            } else {
                // A comma means grouping only once another integer placeholder follows it, as in
                // "#,##0". One still pending at the point, a literal or the end is refused below.
                if (pendingComma > 0) grouping = true;
                pendingComma = 0;
                ++intPlaceholders;
                if (c == '0') seenZero = true;
                if (seenZero) ++minInt;
            }
        } else if (c == '.') {
            if (seenPoint) {
                literal(".");
            } else {
                seenPoint = true;
            }
        } else if (c == ',') {
            if (intPlaceholders == 0) {
                literal(",");
            } else {
                ++pendingComma;
            }
        } else if (c == '%') {
            percent = true;
            literal("%");
        } else if (c == '\\') {
            // The escaped character is skipped as well, so it is not read as a placeholder; a
            // backslash at the very end adds nothing.
            if (i + 1 < spec.size()) literal(spec.substr(++i, 1));
        } else if (c == '\'' || c == '"') {
            const auto end = spec.find(c, i + 1);
            if (end == std::string_view::npos) {
                error = "unterminated quote in custom format " + Quote(spec);
                return false;
            }
            literal(spec.substr(i + 1, end - i - 1));
            // Continues behind the closing quote, so the quoted characters are not interpreted.
            i = end;
        } else if (c == ';' || ((c == 'E' || c == 'e') && i + 1 < spec.size() &&
                                (spec[i + 1] == '+' || spec[i + 1] == '-' || spec[i + 1] == '0'))) {
            error = "sections and exponents in custom format " + Quote(spec) + " are not supported";
            return false;
        } else {
            literal(spec.substr(i, 1));
        }
        if (pendingComma > 0 && (seenPoint || inSuffix)) {
            error = "scaling commas in custom format " + Quote(spec) + " are not supported";
            return false;
        }
    }
    if (pendingComma > 0) {
        error = "scaling commas in custom format " + Quote(spec) + " are not supported";
        return false;
    }
    // Plain words such as "abc" also arrive here and are reported instead of being printed in
    // place of the number.
    if (intPlaceholders == 0 && maxFrac == 0) {
        error = "unknown format specifier " + Quote(spec);
        return false;
    }
    Decimal d = value.decimal();
    // Moving the point multiplies by 100 without touching the digits: 0.125 becomes 12.5. Zero
    // must keep point 0, or it would print as "00".
    if (percent && !IsZero(d)) d.point += 2;
    RoundToDecimals(d, maxFrac);
    // Starts with all maxFrac places and drops trailing zeros down to minFrac: 1.5 with "0.0##"
    // goes from "500" to "5".
    std::string fraction = FractionDigits(d, maxFrac);
    while (static_cast<int>(fraction.size()) > minFrac && fraction.back() == '0') fraction.pop_back();
    // The sign precedes the literal prefix, so -5 with "Lv0" gives "-Lv5". With minInt 0, values
    // below 1 have no integer digit: 0.5 with "#.0" is ".5".
    out = SignFor(d) + prefix + IntegerDigits(d, minInt, grouping);
    // The point disappears along with an empty fraction, so 2 with "0.##" is "2".
    if (!fraction.empty()) out += "." + fraction;
    out += suffix;
    return true;
}

}  // namespace

bool StringFormat::TryFormatValue(const Arg& arg, std::string_view spec, std::string& out, std::string& error) {
    switch (arg.kind()) {
        case Arg::Kind::Bool: out = arg.asBool() ? "True" : "False"; return true;
        case Arg::Kind::Text: out = std::string(arg.asText()); return true;  // texts ignore the specifier
        default: break;
    }
    const Value value{arg};
    // These have no decimal digits, so they must return before decimal() is called, whatever the
    // specifier.
    if (!value.integral()) {
        const double v = value.floating();
        if (std::isnan(v)) { out = "NaN"; return true; }
        if (std::isinf(v)) { out = v < 0 ? "-Infinity" : "Infinity"; return true; }
    }
    if (spec.empty()) {
        out = GeneralText(value.decimal(), value.defaultSignificant());
        return true;
    }
    // Clearing this bit is only meaningful for letters; `letter` is used only after the check
    // below has confirmed one.
    const char letter = static_cast<char>(spec[0] & ~0x20);  // upper case
    std::optional<int> precision;
    // A letter alone or with a number up to 99 is standard, so "x5" fails as unknown, while "Lv0"
    // goes on to CustomText.
    const bool standard = ((spec[0] >= 'A' && spec[0] <= 'Z') || (spec[0] >= 'a' && spec[0] <= 'z')) &&
                          ParsePrecision(spec.substr(1), precision);
    if (!standard) return CustomText(value, spec, out, error);
    switch (letter) {
        case 'G': {
            const int significant = precision.value_or(0) > 0 ? *precision : value.defaultSignificant();
            // decimal() has already cut the value to its default digits, so a longer request
            // returns to the binary value: 0.1 with "G17" gives "0.10000000000000001".
            Decimal d = value.integral() || significant <= value.defaultSignificant()
                            ? value.decimal()
                            : FromFloating(value.floating(), significant);
            out = GeneralText(std::move(d), significant);
            return true;
        }
        case 'R':
            // fmt's default form is the shortest text that reads back as the same value; the float
            // is passed unwidened so that 0.1f stays "0.1".
            out = value.integral() ? GeneralText(value.decimal(), 20)
                  : arg.kind() == Arg::Kind::Float ? fmt::format("{}", arg.asFloat())
                                                   : fmt::format("{}", arg.asDouble());
            return true;
        case 'F': out = FixedText(value.decimal(), precision.value_or(2), false); return true;
        case 'N': out = FixedText(value.decimal(), precision.value_or(2), true); return true;
        case 'P': {
            Decimal d = value.decimal();
            if (!IsZero(d)) d.point += 2;
            out = FixedText(std::move(d), precision.value_or(2), true) + "%";
            return true;
        }
        case 'D': {
            if (!value.integral()) {
                error = "format " + Quote(spec) + " needs a whole number";
                return false;
            }
            const Decimal d = value.decimal();
            // The sign does not count towards the width: -42 with "D5" is "-00042". At least one
            // digit is kept, so 0 with "D0" is still "0".
            out = SignFor(d) + IntegerDigits(d, std::max(1, precision.value_or(1)), false);
            return true;
        }
        default:
            error = "unknown format specifier " + Quote(spec);
            return false;
    }
}

bool StringFormat::TryFormat(std::string_view pattern, std::span<const Arg> args, std::string& out, std::string& error) {
    // After a failure `out` holds the text built so far, so use it only when the result is true.
    out.clear();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            error = fmt::format("unmatched '}}' at {} in {}", i, Quote(pattern));
            return false;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        // The first '}' ends the placeholder, even inside quotes of a custom pattern.
        const auto close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            error = fmt::format("unterminated '{{' at {} in {}", i, Quote(pattern));
            return false;
        }
        const std::string_view item = pattern.substr(i + 1, close - i - 1);
        // Splitting at the first colon keeps later colons in the specifier, and looking for the
        // comma only in the head keeps "{0:#,##0}" from being read as an alignment.
        const auto colon = item.find(':');
        const std::string_view head = item.substr(0, colon);
        const std::string_view spec = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
        const auto comma = head.find(',');
        const std::string_view indexText = head.substr(0, comma);
        std::size_t index = 0;
        // At most five digits and nothing else: "{ 0}" and "{}" are errors.
        bool indexOk = !indexText.empty() && indexText.size() < 6;
        for (char d : indexText) {
            if (d < '0' || d > '9') indexOk = false;
            else index = index * 10 + static_cast<std::size_t>(d - '0');
        }
        if (!indexOk) {
            error = fmt::format("bad placeholder {{{}}} in {}", item, Quote(pattern));
            return false;
        }
        if (index >= args.size()) {
            error = fmt::format("placeholder {{{}}} has no argument ({} given) in {}", item, args.size(), Quote(pattern));
            return false;
        }
        int width = 0;
        bool left = false;
        if (comma != std::string_view::npos) {
            // Spaces may precede the width, and a minus puts the padding on the right: "{0, -3}"
            // with 5 gives "5" and two spaces.
            std::string_view w = head.substr(comma + 1);
            while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
            if (!w.empty() && w.front() == '-') {
                left = true;
                w.remove_prefix(1);
            }
            bool widthOk = !w.empty() && w.size() < 4;
            for (char d : w) {
                if (d < '0' || d > '9') widthOk = false;
                else width = width * 10 + (d - '0');
            }
            if (!widthOk) {
                error = fmt::format("bad alignment in {{{}}} in {}", item, Quote(pattern));
                return false;
            }
        }
        std::string text, reason;
        if (!TryFormatValue(args[index], spec, text, reason)) {
            error = fmt::format("{} (placeholder {{{}}} in {})", reason, item, Quote(pattern));
            return false;
        }
        // The width is a minimum; longer text is kept whole.
        if (static_cast<int>(text.size()) < width) {
            const std::string pad(static_cast<std::size_t>(width) - text.size(), ' ');
            text = left ? text + pad : pad + text;
        }
        out += text;
        i = close;
    }
    return true;
}

// The error becomes the returned text, so a bad pattern shows up where the result is displayed.
std::string StringFormat::FormatArgs(std::string_view pattern, std::span<const Arg> args) {
    std::string out, error;
    if (TryFormat(pattern, args, out, error)) return out;
    return "<format error: " + error + ">";
}

std::string StringFormat::Fixed(double value, int decimals) {
    std::string out, error;
    // The clamp keeps the precision within what ParsePrecision accepts, so the specifier is valid
    // and the result needs no check.
    TryFormatValue(Arg(value), "F" + std::to_string(std::clamp(decimals, 0, 99)), out, error);
    return out;
}

// Keeps the float kind and its 7 digits: 2.675f with 2 decimals is "2.68", whereas widened to
// double it would be 2.67499995 and give "2.67".
std::string StringFormat::Fixed(float value, int decimals) {
    std::string out, error;
    TryFormatValue(Arg(value), "F" + std::to_string(std::clamp(decimals, 0, 99)), out, error);
    return out;
}

}  // namespace game
