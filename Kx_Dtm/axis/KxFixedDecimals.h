#pragma once
// KxFixedDecimals: the fixed form of a double with 0 to 9 decimals, as FormatDouble(value, decimals) writes it
// (the exact binary value rounded half to even, a minus sign for every negative value, -0 included), made in a few
// integer steps: the mantissa times 10^decimals in 128 bits, shifted by the exponent with the rounding, then the
// digits. Values that this does not cover (magnitudes from 2^53 on or below 2^-70, infinities, NaN, results beyond
// 64 bits) take FormatDouble itself. A list row formats several such values.

#include <QString>

class KxFixedDecimals
{
public:
    /// FormatDouble(value, decimals) for decimals 0 to 9; other decimals are handed to FormatDouble.
    static QString Format(double value, int decimals);

private:
    /// Writes the fixed form into out (room for 48 characters); its length, 0 when the value is not covered.
    static int Write(double value, int decimals, char* out);
};
