#pragma once
// KxDxfNumber: dxflib's conversion of a group value into a real number (DL_Dxf::toReal) without its cost for the
// numbers writers put out. The library replaces every "," by "." and reads the text through a string stream of the
// classic locale (leading white space skipped, the longest number at the start taken, 0 without one, the largest
// double of its sign beyond the range); building that stream for each value is most of the time a drawing import
// spends in the library. A plain decimal number (an optional "-", digits with at most one ".", an optional
// exponent, nothing before or after) is converted here with the same correct rounding; every other text goes to
// the library, so that the result is the library's for any text. An empty or blank value, for which the
// library's stream leaves its result unset (whatever the stack held), gives 0 as a text without a number does.
//
// Pure; any thread.

#include <string>

class KxDxfNumber
{
public:
    /// The real number of the group value `text`, bit for bit as the library's `DL_Dxf::toReal(text)`; 0 for an
    /// empty or blank text.
    static double Real(const std::string& text);

private:
    /// True when `text` holds nothing but white space of the classic locale.
    static bool IsBlank(const std::string& text);
    /// True when `text` is a plain decimal number (see above).
    static bool IsPlain(const std::string& text);
};
