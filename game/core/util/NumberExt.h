#pragma once
// Short number texts for coins, diamonds, prices and damage: 999, 1.5K, 2.0M, 3.1B, 1.0P.
//
// Each overload keeps the arithmetic of its own type: the float forms divide and compare in
// single precision and print 7 significant digits, the double form prints 15; the fixed-point
// text is then rounded half away from zero (see StringFormat). A `precise` outside 0..99 is
// taken as the nearest of the two.
#include <string>

namespace game {

class NumberExt {
public:
    static std::string FormatKM(int value, int precise);
    static std::string FormatKM(double value, int precise);
    static std::string FormatKM(float value, int precise);
    /// The double form with one decimal.
    static std::string FormatKM(float value);

    /// "hh:mm:ss" with at least two digits per field; hours may run past 99.
    static std::string FormatHHMMSS(int seconds);
};

}  // namespace game
