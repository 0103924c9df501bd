#pragma once
// Numbers in console commands come from outside: a whole number that does not fit its field, a
// fraction where a count is meant, or a size no game could hold must be refused with the range
// named, never cut to fit (4294967297 read as an int is 1) nor turned into an infinity (1e39 as
// a float). Every command reads its numbers through these.
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct IntegerRange {
    int64_t min, max;
};

struct NumberRange {
    double min, max;
    bool aboveMin = false;  // the minimum itself is refused ("above 0")
};

/// `value` as a whole number within `range`; `what` names it in the error ("\"id\"", "point 3").
int64_t ReadInteger(const nlohmann::ordered_json& value, std::string_view what, IntegerRange range);
/// `value` as a finite number within `range`.
double ReadNumber(const nlohmann::ordered_json& value, std::string_view what, NumberRange range);

/// The field `field` of `command`, required.
int64_t IntegerField(const nlohmann::ordered_json& command, const char* field, IntegerRange range);
double NumberField(const nlohmann::ordered_json& command, const char* field, NumberRange range);
/// The same, or nullopt when the command does not have the field.
std::optional<int64_t> OptionalIntegerField(const nlohmann::ordered_json& command, const char* field, IntegerRange range);
std::optional<double> OptionalNumberField(const nlohmann::ordered_json& command, const char* field, NumberRange range);

}  // namespace engine
