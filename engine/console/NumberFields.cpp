/*
 * Checks numbers taken from console commands against a range and refuses a misfit with an error
 * naming the field, the range and the value sent. The field functions look a name up in the
 * command and pass its value to the matching reader, which does the checking. The optional forms
 * add only a test for absence in front of the required ones.
 */
#include "engine/console/NumberFields.h"

#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "engine/console/Console.h"

namespace engine {
namespace {

using NumberJson = nlohmann::ordered_json;

// What the caller sent, short enough for an error line.
std::string ShownNumberInput(const NumberJson& value) {
    // The replace handler keeps invalid UTF-8 in a text value from making dump throw while the
    // error is being built.
    std::string text = value.dump(-1, ' ', false, NumberJson::error_handler_t::replace);
    constexpr size_t kShown = 40;
    // Counts bytes, so the cut may split a multi-byte character.
    if (text.size() > kShown) text = text.substr(0, kShown) + "...";
    return text;
}

std::string QuotedFieldName(const char* field) { return std::string("\"") + field + "\""; }

}  // namespace

int64_t ReadInteger(const NumberJson& value, std::string_view what, IntegerRange range) {
    // Builds the error without throwing it; the value is dumped and formatted only once a check
    // has failed.
    const auto refuse = [&] {
        return ConsoleError(fmt::format("{} must be a whole number from {} to {}, not {}", what, range.min, range.max,
                                        ShownNumberInput(value)));
    };
    // An unsigned beyond int64 would wrap; a float is no whole number even when it looks like one.
    if (value.is_number_unsigned()) {
        // The JSON parser stores whole numbers without a minus sign as unsigned, so ordinary
        // counts take this branch.
        const uint64_t u = value.get<uint64_t>();
        // A negative maximum must be caught first: cast to unsigned, -1 becomes
        // 18446744073709551615 and would let every value through.
        if (range.max < 0 || u > static_cast<uint64_t>(range.max)) throw refuse();
        // The value is at most range.max by now, so the cast to signed cannot wrap.
        if (static_cast<int64_t>(u) < range.min) throw refuse();
        return static_cast<int64_t>(u);
    }
    // Refuses texts, null and floats; 3.0 counts as a float.
    if (!value.is_number_integer()) throw refuse();
    const int64_t n = value.get<int64_t>();
    if (n < range.min || n > range.max) throw refuse();
    return n;
}

double ReadNumber(const NumberJson& value, std::string_view what, NumberRange range) {
    const auto refuse = [&] {
        const std::string from = range.aboveMin ? fmt::format("above {}, at most {}", range.min, range.max)
                                                : fmt::format("from {} to {}", range.min, range.max);
        return ConsoleError(fmt::format("{} must be a number {}, not {}", what, from, ShownNumberInput(value)));
    };
    if (!value.is_number()) throw refuse();
    const double d = value.get<double>();
    // NaN fails every comparison, so the range tests alone would accept it. With aboveMin and a
    // minimum of 0, 0 is refused and 0.001 passes.
    if (!std::isfinite(d) || d < range.min || d > range.max || (range.aboveMin && d == range.min)) throw refuse();
    return d;
}

int64_t IntegerField(const NumberJson& command, const char* field, IntegerRange range) {
    const auto it = command.find(field);
    if (it == command.end()) throw ConsoleError("missing field " + QuotedFieldName(field));
    return ReadInteger(*it, QuotedFieldName(field), range);
}

double NumberField(const NumberJson& command, const char* field, NumberRange range) {
    const auto it = command.find(field);
    if (it == command.end()) throw ConsoleError("missing field " + QuotedFieldName(field));
    return ReadNumber(*it, QuotedFieldName(field), range);
}

// Only an absent field gives nullopt; one that is present but null goes on to the reader and is
// refused.
std::optional<int64_t> OptionalIntegerField(const NumberJson& command, const char* field, IntegerRange range) {
    if (!command.contains(field)) return std::nullopt;
    return IntegerField(command, field, range);
}

std::optional<double> OptionalNumberField(const NumberJson& command, const char* field, NumberRange range) {
    if (!command.contains(field)) return std::nullopt;
    return NumberField(command, field, range);
}

}  // namespace engine
