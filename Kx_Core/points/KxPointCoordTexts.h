#pragma once
// KxPointCoordTexts: the coordinate texts of the point store, and the validity read back from such texts.
// East and north print with the decimals of positions, the height with those of heights (the core services'
// settings; 4 and 5 for a store made outside a suite application); a provisional position prints in brackets
// with one decimal. Values in metres. It holds no state: the point store is a KxPointCoordTexts, so that callers
// write KxPointArray::FormatX.

#include <QString>

class KxPointCoordTexts
{
public:
    /// East (north) of a full position with the position decimals less `fewer` and up to `strip` trailing zeros
    /// stripped; of a provisional position "(value)" with one decimal, empty for 0. A separator other than '.'
    /// replaces the decimal point, and the brackets become "[" and "]".
    static QString FormatX(double value, unsigned validity, int fewer, char16_t separator, int strip);
    static QString FormatY(double value, unsigned validity, int fewer, char16_t separator, int strip);
    /// The height with the height decimals; empty without a height (validity 0x4).
    static QString FormatZ(double value, unsigned validity, int fewer, char16_t separator, int strip);
    /// The position validity of an east and a north text: 3 when both are numbers without brackets, 1 when
    /// the weaker one is bracketed, 0 without a digit.
    static unsigned GetValidity(const char16_t* eastText, const char16_t* northText);
    /// 0x4 when the height text is a number without brackets, else 0.
    static unsigned GetValidity(const char16_t* heightText);
};
