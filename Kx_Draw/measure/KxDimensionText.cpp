/*
 * Formats lengths, grades and angles as label text. The formatters convert the value to its unit
 * and mostly fill a picture of '#' places through SetDouble or SetInt, then strip the leading
 * blanks and add unit names and marks. Names and marks come from string resources registered here,
 * each a "|"-separated list read by part index through DimensionTextPart.
 */
#include "measure/KxDimensionText.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kxdimensiontext
{
struct DimensionString
{
    unsigned id;
    const char* text;
};

// The order of the parts is fixed by the code: FormatLength uses the unit code as index into the
// length units, and MarkText uses parts 0 to 2 of the marks.
const DimensionString kDimensionStrings[] = {
    {KxDimensionTextIds::kLengthUnits, "(m)|m|km|mm|cm|Fuß|#'##|#'##''##"},
    {KxDimensionTextIds::kMarks, "3D|k|dH|r = "},
    {KxDimensionTextIds::kAngleUnits, "(gon)|gon|Altgrad, dezimal|Altgrad, Min|Altgrad, Min, Sek"},
    {KxDimensionTextIds::kInfinite, "unendlich"},
    {KxDimensionTextIds::kGradeForms, "Prozent|Promille|1 : n"},
};

constexpr int kMaxLengthDecimals = 6;
constexpr int kMaxGradeDecimals = 10;
constexpr int kMaxAngleDecimals = 8;
// Places before the separator; unused ones are trimmed from the result.
constexpr int kIntegerPlaces = 20;
constexpr double kFoot = 0.3048;

double LengthInUnit(double metres, int unit)
{
    // Codes 5, 6 and 7 all give decimal feet; they differ only in how the digits are written. Code
    // 0 and unknown codes stay in metres.
    switch (unit) {
    case 2:
        return metres / 1000.0;
    case 3:
        return metres * 1000.0;
    case 4:
        return metres * 100.0;
    case 5:
    case 6:
    case 7:
        return metres / kFoot;
    default:
        return metres;
    }
}

QString LengthPicture(int signedUnit, int decimals, int places)
{
    QString picture(kIntegerPlaces, u'#');
    // Only the positive codes 6 and 7 put a foot mark in place of the decimal point.
    if (signedUnit > 5)
        picture += u'\'';
    else if (decimals > 0)
        picture += u'.';
    if (std::abs(signedUnit) == 7) picture += QStringLiteral("##\"");
    picture += QString(places, u'#');
    return picture;
}

/// Feet with the decimals as one whole number of the last decimal place.
std::int64_t FeetDigits(double feet, int places)
{
    // SetInt fills the picture with digits alone, so the decimals become part of the number: 5.25
    // feet with two places is 525, written 5'25.
    return IntOfDouble(Round(feet, places) * std::pow(10.0, places));
}

/// Feet times 100 plus the inches as one whole number of the last inch decimal; inches that round up to 12
/// carry into the feet.
std::int64_t FeetInchDigits(double feet, int places)
{
    // Split without the sign, which is put back at the end, so that the carry below works the same
    // way for negative lengths.
    const double magnitude = std::fabs(feet);
    const double whole = std::trunc(magnitude);
    const double scale = std::pow(10.0, places);
    std::int64_t digits = IntOfDouble(Round(whole * 100.0 + (magnitude - whole) * 12.0, places) * scale);
    const std::int64_t perFoot = IntOfDouble(100.0 * scale);
    // 5.999 feet without decimals rounds to 512, that is 5 feet 12 inches; adding 100 - 12 = 88
    // gives 600, or 6 feet 0 inches.
    if (digits % perFoot >= IntOfDouble(12.0 * scale)) digits += perFoot - IntOfDouble(12.0 * scale);
    return feet < 0.0 ? -digits : digits;
}

QString TrimLeading(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && text[first] == u' ')
        ++first;
    return text.mid(first);
}

QString MarkText(int mark3D, int markCorrected, int markHeightDiff)
{
    if (!mark3D && !markCorrected && !markHeightDiff) return QString();
    // A height difference displaces the other marks. Otherwise 3D and corrected combine to "
    // (3D/k)", and corrected alone gives " (k)".
    QString mark;
    if (markHeightDiff)
        mark = DimensionTextPart(KxDimensionTextIds::kMarks, 2);
    else if (mark3D) {
        mark = DimensionTextPart(KxDimensionTextIds::kMarks, 0);
        if (markCorrected) mark += u'/' + DimensionTextPart(KxDimensionTextIds::kMarks, 1);
    } else
        mark = DimensionTextPart(KxDimensionTextIds::kMarks, 1);
    return QStringLiteral(" (") + mark + u')';
}

QString CorrectedMark(int corrected)
{
    return corrected ? MarkText(0, 1, 0) : QString();
}

/// The number with `places` decimals and a point, without leading blanks.
QString DecimalText(double value, int places)
{
    QString picture(kIntegerPlaces, u'#');
    if (places > 0) picture += u'.' + QString(places, u'#');
    // Adding 0.0 turns a negative zero into a positive one, so no stray minus sign is written.
    SetDouble(value + 0.0, picture);
    return TrimLeading(picture);
}

/// The degree text of the angle edit: degrees within one turn, then minutes and seconds by the mode (1 decimal
/// degrees, 2 degrees and minutes, 3 degrees, minutes and seconds), the degree sign in place of the point.
QString DegreeText(double degrees, int digits, int mode)
{
    QString mask = QStringLiteral("####.");
    int further = digits;
    if (mode == 3) {
        mask += QStringLiteral("##'##\"");
        // The digits include those for minutes and seconds: 6 leave two decimals of a second.
        // Fewer than 4 still show whole seconds, because the remainder is held at 0 below.
        further = digits - 4;
    } else if (mode == 2) {
        mask += QStringLiteral("##'");
        further = digits - 2;
    }
    mask += QString(std::max(further, 0), u'#');
    mask = mask.left(31);
    // Keeps the sign: -370 becomes -10.
    if (std::fabs(degrees) >= 360.0) degrees = std::fmod(degrees, 360.0);
    const qsizetype point = mask.indexOf(u'.');
    int places = 0;
    // Counts the places after the point without the minute and second signs, as DecToHex needs the
    // number of digits and not the length of the mask.
    for (qsizetype i = point + 1; i < mask.size(); ++i)
        places += mask[i] == u'#' ? 1 : 0;
    double number = degrees;
    if (mode == 3)
        number = DecToHex(degrees, 2, places, 360.0);
    else if (mode == 2)
        number = DecToHex(degrees, 3, places, 360.0);
    SetDouble(number, mask);
    if (mode == 3)
        ReformatHex(mask, 60, 60);
    else if (mode == 2)
        ReformatHex(mask, 60, 0);
    // Comes last because the steps before work on a mask with a point; its position was noted
    // before the mask was filled.
    if (mask[point] == u'.') mask[point] = u'°';
    return TrimLeading(mask);
}
} // namespace kxdimensiontext

KXW_REGISTER_RESOURCES(KxDimensionText)
{
    // The table texts are UTF-8 and have to be converted as such for the umlaut to survive.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxdimensiontext::DimensionString& s : kxdimensiontext::kDimensionStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

QString DimensionTextPart(unsigned stringId, int index)
{
    return StrPart(kxw::LoadString(stringId), index, u'|');
}

QString& FormatLength(QString& result, double value, int decimals, int hyphens, int unit, int mark3D, int markCorrected,
                      int markHeightDiff)
{
    using namespace kxdimensiontext;
    // Negative decimals count as 0. A negative unit converts like its positive counterpart but
    // gets no unit name.
    decimals = std::max(decimals, 0);
    const int u = std::abs(unit);
    const double converted = LengthInUnit(value, u);
    const int places = std::min(decimals, kMaxLengthDecimals);
    QString picture = LengthPicture(unit, decimals, places);
    if (u == 6)
        SetInt(FeetDigits(converted, places), picture);
    else if (u == 7)
        SetInt(FeetInchDigits(converted, places), picture);
    else
        SetDouble(Round(converted, places) + 0.0, picture);
    // The value was rounded before 0.0 was added, so a small negative length that rounds to zero
    // loses its sign as well.
    result = TrimLeading(picture);
    // Unit 0 is metres without a name; 6 and 7 already carry their signs in the picture.
    if (unit >= 1 && unit <= 5) result += u' ' + DimensionTextPart(KxDimensionTextIds::kLengthUnits, unit);
    result += MarkText(mark3D, markCorrected, markHeightDiff);
    // The hyphens enclose the unit and marks too, so they are added last.
    if (hyphens) result = QStringLiteral("- ") + result + QStringLiteral(" -");
    return result;
}

QString& FormatGrade(QString& result, double gradient, int decimals, int form, int corrected)
{
    using namespace kxdimensiontext;
    const int places = std::clamp(decimals, 0, kMaxGradeDecimals);
    // A gradient of 0.025 with one decimal gives "2.5 %", "25.0 ‰" or "1 : 40.0". Gradients below
    // 1e-8 in size are written as infinite, which avoids dividing by zero.
    if (form == 0)
        result = DecimalText(gradient * 100.0, places) + QStringLiteral(" %");
    else if (form == 1)
        result = DecimalText(gradient * 1000.0, places) + QStringLiteral(" ‰");
    else if (std::fabs(gradient) < 1e-8)
        result = QStringLiteral("1 : ") + kxw::LoadString(KxDimensionTextIds::kInfinite);
    else
        result = QStringLiteral("1 : ") + DecimalText(1.0 / gradient, places);
    result += CorrectedMark(corrected);
    return result;
}

QString FormatAngleText(double degrees, int decimals, int unit, int mark)
{
    using namespace kxdimensiontext;
    const int places = std::clamp(decimals, 0, kMaxAngleDecimals);
    // Codes 3 and 4 become modes 2 and 3 of DegreeText; other codes above 1 give decimal degrees.
    if (unit > 1) return DegreeText(degrees, places, unit == 3 || unit == 4 ? unit - 1 : 1);
    // The quotient of the two factors is 10/9, so 90 degrees give 100 gon.
    const double gon = Round(degrees * 63.66197723 / 57.2957795, places);
    QString text;
    if (places > 0)
        text = DecimalText(gon, places);
    else
        text = QString::number(static_cast<long long>(std::trunc(gon)));
    if (unit == 1) text += QStringLiteral(" gon");
    return text + CorrectedMark(mark);
}
