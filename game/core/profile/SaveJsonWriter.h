#pragma once
// Writes the save file's JSON text. The profile's fractions are 32-bit floats, and the file
// carries each one in its shortest form that reads back to the same float, always with a
// decimal point ("1.0", "0.01", "13.5"); a general-purpose writer would print the double
// widening of 0.01f as 0.009999999776482582, or drop the point from whole values.
#include <nlohmann/json.hpp>

#include <string>

namespace game {

class SaveJsonWriter {
public:
    /// Compact JSON (no spaces or line breaks), keys in their stored order. Every JSON
    /// fraction in `value` must hold the exact widening of a 32-bit float.
    static std::string Write(const nlohmann::ordered_json& value);
    /// The text of one fraction: fixed notation, never an exponent, always a decimal point.
    /// Infinities and NaN have no JSON form; they are written as null.
    static std::string Fraction(float value);

private:
    static void Append(const nlohmann::ordered_json& value, std::string& out);
};

}  // namespace game
