// KxNivCheck: the two-set-up test of a level's line of sight.

#include "niv/KxNivCheck.h"

#include "app/KxReports.h"
#include "niv/KxNivTexts.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxnivcheck
{
// This floor also covers four empty readings and keeps at least one decimal in the results: 3 - 2
// = 1.
constexpr int kLeastLength = 3;

struct CheckString
{
    unsigned id;
    const char* text;
};

const CheckString kStrings[] = {
    {KxNivCheck::kNominalText, "Der Sollwert des zweiten Vorblicks beträgt %s m."},
    {KxNivCheck::kToleratedText, "Die Abweichung von %s m kann toleriert werden."},
    {KxNivCheck::kAdjustText, "Das Fadenkreuz ist auf den Sollwert zu verschieben."},
    {KxNivCheck::kDistanceText, " ca. 25 m "},
    {KxNivCheck::kSightLetters, "RV"},
};

/// The value with the decimals, without a minus sign when it rounds to zero.
QString Shown(double value, int decimals)
{
    QString text = FormatDouble(value, decimals);
    // A text such as "-0.000" reads back as zero and loses its sign, while "-0.001" keeps it. The
    // test uses the rounded text, since the value itself may be a small non-zero number.
    if (text.startsWith(u'-') && GetDouble(text) == 0.0) text.remove(0, 1);
    return text;
}

bool Typed(const QString& a, const QString& b)
{
    // This tests only that something was typed, not that it reads as a number.
    return !a.isEmpty() && !b.isEmpty();
}
} // namespace kxnivcheck

KXW_REGISTER_RESOURCES(KxNivCheck)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxnivcheck::CheckString& s : kxnivcheck::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

int KxNivCheck::LongestReading(const Readings& readings)
{
    // The length counts every character, including the decimal separator and the digits before it,
    // so "1.234" and "12.34" both give 5 and therefore 3 decimals. The cast gives all five list
    // items the one type that std::max needs.
    return int(std::max({qsizetype(kxnivcheck::kLeastLength), readings.back1.size(), readings.fore1.size(),
                         readings.back2.size(), readings.fore2.size()}));
}

double KxNivCheck::Tolerance(const Readings& readings)
{
    // The shortest length of 3 gives the widest tolerance, 2 × 10^-1 = 0.2 m; each further
    // character divides it by ten.
    return 2.0 * std::pow(10.0, 2 - LongestReading(readings));
}

KxNivCheck::Result KxNivCheck::Evaluate(const Readings& readings)
{
    Result result;
    const int length = LongestReading(readings);
    result.decimals = length - 2;
    result.tolerance = Tolerance(readings);
    result.row1 = kxnivcheck::Typed(readings.back1, readings.fore1);
    result.row2 = kxnivcheck::Typed(readings.back2, readings.fore2);
    if (result.row1) {
        result.rise1 = GetDouble(readings.back1) - GetDouble(readings.fore1);
        result.rise1Text = kxnivcheck::Shown(result.rise1, result.decimals);
    }
    if (result.row2) {
        result.rise2 = GetDouble(readings.back2) - GetDouble(readings.fore2);
        result.rise2Text = kxnivcheck::Shown(result.rise2, result.decimals);
    }
    // A single complete row already shows its height difference, but the nominal value and the
    // verdict need both.
    if (!result.row1 || !result.row2) return result;
    // With readings 1.500 and 1.200 in the middle, rise1 is 0.300; a second back reading of 1.600
    // then gives a nominal 1.300.
    const double nominal = GetDouble(readings.back2) - result.rise1;
    result.nominalLine = kxw::Format(kxniv::Text(kNominalText), kxnivcheck::Shown(nominal, result.decimals));
    // The user is still typing the second fore reading while it is shorter than the others.
    if (readings.fore2.size() < length) return result;
    // This equals the second fore reading minus the nominal one. With a nominal 1.300, reading
    // 1.301 gives 0.001 and is tolerated at t = 0.002, while 1.303 gives 0.003 and calls for
    // adjustment.
    const double deviation = result.rise1 - result.rise2;
    if (std::abs(deviation) < result.tolerance) {
        result.verdict = kToleratedText;
        result.verdictLine = kxw::Format(kxniv::Text(kToleratedText), kxnivcheck::Shown(deviation, result.decimals));
    } else {
        result.verdict = kAdjustText;
        result.verdictLine = kxniv::Text(kAdjustText);
    }
    return result;
}

int KxNivCheck::WriteReport(KxReports& reports, const Readings& readings)
{
    if (reports.LoadTemplate(QStringLiteral("Niv.CheckInstrument1"), 1) != 1) return 0;
    const double back1 = GetDouble(readings.back1);
    const double fore1 = GetDouble(readings.fore1);
    const double back2 = GetDouble(readings.back2);
    const double fore2 = GetDouble(readings.fore2);
    reports.SetListValue(QStringLiteral("BACK1"), back1);
    reports.SetListValue(QStringLiteral("FORE1"), fore1);
    reports.SetListValue(QStringLiteral("RISE1"), back1 - fore1);
    reports.SetListValue(QStringLiteral("BACK2"), back2);
    reports.SetListValue(QStringLiteral("FORE2"), fore2);
    reports.SetListValue(QStringLiteral("RISE2"), back2 - fore2);
    reports.OutputList(1);
    // The deviation is worked out again from the texts, without Evaluate's checks for typed rows
    // or for the length of fore2, so the caller decides when the readings are complete.
    const double deviation = (back1 - fore1) - (back2 - fore2);
    if (std::abs(deviation) < Tolerance(readings)) {
        // The first block has already been put out by now, so a failure to load the second
        // template still returns 1.
        if (reports.LoadTemplate(QStringLiteral("Niv.CheckInstrument2"), 0) != 1) return 1;
        reports.SetListValue(QStringLiteral("DIFF"), deviation);
    } else {
        if (reports.LoadTemplate(QStringLiteral("Niv.CheckInstrument3"), 0) != 1) return 1;
        reports.SetListValue(QStringLiteral("FORE3"), back2 - (back1 - fore1));
    }
    reports.OutputList(1);
    return 1;
}
