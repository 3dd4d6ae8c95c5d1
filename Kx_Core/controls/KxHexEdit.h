#pragma once
// KxHexEdit: the angle texts of the suite. Angles are computed in gon; the user sees and types them in
// the unit of the core setting ANGLE (1 degrees, 2 gon) and, for degrees, in the format of AFACE
// (1 decimal degrees, 2 degrees and decimal minutes, 3 degrees, minutes and decimal seconds).
// Degree texts separate with "°" (which also stands for the decimal point of decimal degrees), "'"
// after the minutes and "\"" after the seconds: 12°30'15"5 is 12 degrees 30 minutes 15.5 seconds.
// Outside a suite application the defaults hold: gon, format 3, five decimals for directions.

#include <QString>

class KxHexEdit
{
public:
    static constexpr char16_t kDegreeSign = u'°';
    static constexpr char16_t kMinuteSign = u'\'';
    static constexpr char16_t kSecondSign = u'"';

    /// Decimal degrees from a degree text.
    static double ReadAngle(const QString& text);
    /// Gon from a text in the user's unit.
    static double UserToGon(const QString& text);
    /// The text of a gon value in the user's unit; negative decimals ask for the default (−11 one
    /// fewer, −12 two fewer, ...); with `withUnit` "gon" follows a gon value.
    static QString GonToUser(double gon, int decimals, int withUnit);
    /// The text of a small angle in milligon: milligon, or arc seconds in degrees.
    static QString MgonToUser(double mgon, int decimals, int withUnit);
    /// The degree text of `degrees` with `digits` digits after the degree sign; format 0 takes AFACE.
    static QString FormatAngle(double degrees, int digits, int format, int trim);
    /// Empties a text made only of separators ("°", "'", "\"", ":", ".", ",") and blanks.
    static void CompressText(QString& text);

private:
    static QString FormatHex(double degrees, QString mask, double full, int format, int trim);
    static int AngleUnit();
    static int DegreeFormat();
    static int DefaultDecimals(int decimals, int fewer);
};
