/*
 * Converts between gon values and the angle texts the user reads and types. The unit and degree
 * format come from the application's settings, or from fixed defaults when there is no application
 * object. Degree output goes through a mask of "#" places, which is filled with the number and
 * then given its degree sign; reading splits the text at the separators instead.
 */
#include "controls/ui/KxHexEdit.h"

#include "app/ui/KxCoreApp.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned kAface = 46;
constexpr unsigned kDirections = 3;
constexpr int kMaskLength = 31;
constexpr char16_t kSeparators[] = {KxHexEdit::kDegreeSign, KxHexEdit::kMinuteSign, KxHexEdit::kSecondSign, 0};

double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1);
}
} // namespace

int KxHexEdit::AngleUnit()
{
    KxCoreApp* app = KxCoreApp::GetCoreApp();
    return app ? app->GetSetting(KxCoreApp::kAngle) : 2;
}

int KxHexEdit::DegreeFormat()
{
    KxCoreApp* app = KxCoreApp::GetCoreApp();
    return app ? app->GetSetting(kAface) : 3;
}

// A negative count asks for the decimals of directions less `fewer`; below −10 one more fewer for
// each step (−11 one, −12 two); never below 0.
int KxHexEdit::DefaultDecimals(int decimals, int fewer)
{
    // With five decimals for directions and `fewer` 3, −1 gives 2, −11 gives 1 and −13 is held at
    // 0.
    if (decimals >= 0)
        return decimals;
    KxCoreApp* app = KxCoreApp::GetCoreApp();
    int result = (app ? app->GetDecimals(kDirections) : 5) - fewer;
    if (decimals < -10)
        result += 10 + decimals;
    return std::max(result, 0);
}

// The separators present choose the reading: 12°5 is 12.5, 12°30'15 is 12 + 30.15/60, and
// 12°30'15"5 is 12 + (60·30 + 15.5)/3600, about 12.5043.
double KxHexEdit::ReadAngle(const QString& text)
{
    auto part = [&](int index) { return StrPart(text, index, kSeparators, 1); };
    const QString degreesText = part(0);
    double fraction = 0.0;
    if (!text.contains(kMinuteSign)) {
        fraction = Number(QStringLiteral("0.") + part(1));
    } else if (!text.contains(kSecondSign)) {
        fraction = (Number(part(1)) + Number(QStringLiteral("0.") + part(2))) / 60.0;
    } else {
        const double seconds = Number(part(2) + u'.' + part(3));
        fraction = (60.0 * Number(part(1)) + seconds) / 3600.0;
    }
    // The sign is taken from the text, because the number read from "-0" cannot carry it: -0°30'
    // must give −0.5.
    const double value = std::fabs(Number(degreesText)) + fraction;
    return degreesText.contains(u'-') ? -value : value;
}

double KxHexEdit::UserToGon(const QString& text)
{
    if (AngleUnit() == 2)
        return GetDouble(text);
    return ReadAngle(text) / 0.9;
}

QString KxHexEdit::GonToUser(double gon, int decimals, int withUnit)
{
    const int d = DefaultDecimals(decimals, 0);
    if (AngleUnit() == 2) {
        QString text = FormatDouble(gon, d);
        if (withUnit)
            text += u' ' + kxframework::Text(6233, QStringLiteral("gon"));
        return text;
    }
    // Here the decimals count all digits after the degree sign, so 5 in format 3 means minutes,
    // seconds and one decimal.
    return FormatAngle(gon * 0.9, d, DegreeFormat(), 1);
}

QString KxHexEdit::MgonToUser(double mgon, int decimals, int withUnit)
{
    const int d = DefaultDecimals(decimals, 3);
    if (AngleUnit() == 2) {
        QString text = FormatDouble(mgon, d);
        if (withUnit == 1)
            text += u' ' + kxframework::Text(6234, QStringLiteral("mgon"));
        return text;
    }
    // One milligon is 3.24 arc seconds; with the unit wanted, the second sign takes the place of
    // the point, as in 3"24. A text without decimals has no point and so gets no sign.
    QString text = FormatDouble(mgon / 1000.0 * 0.9 * 3600.0, d);
    if (withUnit == 1)
        text.replace(u'.', kSecondSign);
    return text;
}

QString KxHexEdit::FormatAngle(double degrees, int digits, int format, int trim)
{
    if (format == 0)
        format = DegreeFormat();
    QString mask = QStringLiteral("####.");
    int further = digits;
    if (format == 3) {
        mask += QStringLiteral("##'##\"");
        // Minutes and seconds use up four digits: 5 leaves one decimal, and fewer than 4 still
        // show both in full.
        further = digits - 4;
    } else if (format == 2) {
        mask += QStringLiteral("##'");
        further = digits - 2;
    }
    mask += QString(std::max(further, 0), u'#');
    return FormatHex(degrees, mask.left(kMaskLength), 360.0, format, trim);
}

QString KxHexEdit::FormatHex(double degrees, QString mask, double full, int format, int trim)
{
    // The remainder keeps its sign: 370 becomes 10, −370 becomes −10 and 360 becomes 0.
    if (std::fabs(degrees) >= full)
        degrees = std::fmod(degrees, full);
    const qsizetype sign = mask.indexOf(u'.');
    int places = 0;
    for (qsizetype i = sign + 1; i < mask.size(); ++i)
        places += mask[i] == u'#' || mask[i] == u'*' ? 1 : 0;
    double number = degrees;
    if (format == 3)
        number = DecToHex(degrees, 2, places, full);
    else if (format == 2)
        number = DecToHex(degrees, 3, places, full);
    // The mask is overwritten in place and is the result text from here on.
    SetDouble(number, mask);
    if (format == 3)
        ReformatHex(mask, 60, 60);
    else if (format == 2)
        ReformatHex(mask, 60, 0);
    if (sign >= 0 && sign < mask.size() && mask[sign] == u'.')
        mask[sign] = kDegreeSign;
    if (!trim)
        return mask;
    // Blanks in front are dropped only on request; otherwise they stay in the text.
    qsizetype first = 0;
    while (first < mask.size() && mask[first] == u' ')
        ++first;
    return mask.mid(first);
}

void KxHexEdit::CompressText(QString& text)
{
    const QString separators = QStringLiteral("°'\":., ");
    // A minus sign is not in the list, so a lone "-" is kept.
    const bool onlySeparators =
        std::all_of(text.cbegin(), text.cend(), [&](QChar c) { return separators.contains(c); });
    if (onlySeparators)
        text.clear();
}
