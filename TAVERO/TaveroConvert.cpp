/*
 * Converts the text in a selected column to another unit or notation and writes it back line by
 * line as one undo group. Each line's column is cut out as text, read as a number or a time,
 * converted and laid into a copy of the event's mask, which then replaces the column. The
 * conversion number steers the path: a table tells how the decimal character is used, a switch
 * does the arithmetic, and times and sub-unit carries have branches of their own. The conversion
 * itself keeps no state between calls; what varies comes from the event.
 */
#include "TaveroConvert.h"

#include "KxConvertEvent.h"
#include "TaveroCaseTools.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditView.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace TaveroConvertParts
{
using Use = TaveroConvert::Decimal;
using ConvertRow = TaveroConvert::Row;

// clang-format off
constexpr std::array<ConvertRow, TaveroConvert::kRows> kConversionTable{{
    {1, 2, Use::Write, 2},  {2, 1, Use::Write, 1},  {3, 0, Use::Write, 0},  {4, 0, Use::None, 0},
    {5, 0, Use::Read, 2},   {6, 0, Use::Read, 1},   {7, 0, Use::Read, 0},   {8, 0, Use::None, 0},
    {9, 4, Use::Write, 4},  {10, 3, Use::Write, 3}, {11, 0, Use::Read, 4},  {12, 0, Use::Read, 3},
    {13, 0, Use::Read, 0},  {14, 0, Use::Write, 0}, {15, 5, Use::None, 0},  {16, 5, Use::None, 0},
    {17, 5, Use::None, 0},  {18, 0, Use::None, 0},  {19, 0, Use::None, 0},  {20, 0, Use::None, 0},
}};
// clang-format on

constexpr double kGonPerRadian = 63.66197723;
constexpr double kMetresPerFoot = 0.3048;

// Writing and reading share this setup, so conversions 15 to 17 and 18 to 20 work with the same
// formats and orders of the event.
KxTime TimeOfEvent(const KxConvertEvent& event)
{
    KxTime time;
    time.SetDateFormat(event.GetDateFormat());
    time.SetTimeFormat(event.GetTimeFormat());
    time.SetDateOrder(event.GetDateOrder());
    time.SetTimeOrder(event.GetTimeOrder());
    return time;
}

/// The date or time text a time value gives (conversions 15 to 17).
QString TimeText(int number, double value, const KxConvertEvent& event)
{
    KxTime time = TimeOfEvent(event);
    time.SetTime(value, 0);
    if (number == 15) return time.Format(event.GetDateFormat());
    if (number == 17) return time.Format(event.GetTimeFormat());
    return time.Format(event.GetDateFormat()) + QLatin1Char(' ') + time.Format(event.GetTimeFormat());
}

/// The time value a date or time text gives (conversions 18 to 20).
double TimeValue(int number, const QString& text, const KxConvertEvent& event)
{
    KxTime time = TimeOfEvent(event);
    // Conversion 19 expects the date before the time, the sequence in which TimeText writes them
    // for 16.
    const QString order = number == 18   ? event.GetDateOrder()
                          : number == 19 ? event.GetDateOrder() + event.GetTimeOrder()
                                         : event.GetTimeOrder();
    time.SetTime(text, order);
    const double value = time.GetTime(0);
    // Conversion 20 keeps the fraction alone: 3.25 gives 0.25. Because of the floor a negative
    // value lands between 0 and 1 too: -0.25 gives 0.75.
    return number == 20 ? value - std::floor(value) : value;
}

/// Metres as whole feet and inches in hundredths (F.II).
double FeetAndInches(double metres)
{
    // 1.6764 m are 5.5 feet: whole is 5, the half foot is 6 inches, and the result is 5.06.
    // Truncating towards zero treats negative lengths alike, so -1.6764 gives -5.06.
    const double feet = metres / kMetresPerFoot;
    const double whole = std::trunc(feet);
    return whole + (feet - whole) * 12.0 / 100.0;
}

// The pairs 1 and 5, 2 and 6, 3 and 7, 4 and 8, 9 and 11, 10 and 12, 13 and 14 undo each other, so
// a factor changed in one must change in its partner. The arithmetic uses w; 18 to 20 use text,
// since a date cannot be taken from one number. ConvertValue answers 15 to 17 before it gets here,
// and an unknown number gives 0.
double ConvertedValue(int number, double w, const QString& text, const KxConvertEvent& event)
{
    switch (number) {
    case 1:
        return DecToHex(w, 1, 9, 360.0);
    case 2:
        return DecToHex(w * 0.9, 3, 9, 360.0);
    case 3:
        return w * 0.9;
    case 4:
        return w / kGonPerRadian;
    case 5:
        return HexToDec(w, 1);
    case 6:
        return HexToDec(w, 3) / 0.9;
    case 7:
        return w / 0.9;
    case 8:
        return w * kGonPerRadian;
    case 9:
        return FeetAndInches(w);
    case 10:
        return w / kMetresPerFoot;
    // The way back from FeetAndInches: 5.06 splits into 5 and 0.06, 0.06 / 0.12 is half a foot,
    // and 5.5 feet give 1.6764 m. The variable inches holds the whole feet.
    case 11: {
        const double inches = std::trunc(w);
        return ((w - inches) / 0.12 + inches) * kMetresPerFoot;
    }
    case 12:
        return w * kMetresPerFoot;
    case 13:
        return w * 9.0 / 5.0 + 32.0;
    case 14:
        return (w - 32.0) * 0.5555555555555556;
    case 18:
    case 19:
    case 20:
        return TimeValue(number, text, event);
    default:
        return 0.0;
    }
}

/// The text written into the field of the mask from its first to its last "#", "<" or ">": right-aligned when a
/// ">" is among them, the rest of the field blanks; the characters outside the field stay.
void WriteTextField(QString& out, const QString& text)
{
    qsizetype first = -1, last = -1;
    bool right = false;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (c != u'#' && c != u'<' && c != u'>') continue;
        if (first < 0) first = i;
        last = i;
        right = right || c == u'>';
    }
    // A mask without a field character is left as it is, so its plain text becomes the result.
    if (first < 0) return;
    // data() gives out a buffer of its own before the write, so a mask string shared with the
    // event stays unchanged. The pointer holds only until out is next modified.
    char16_t* field = reinterpret_cast<char16_t*>(out.data()) + first;
    StrEntry(field, last - first + 1, text, 0, right ? 0 : 1, 1, 0);
}

/// The mask with the decimal character d written as "."; the place of the last one, or -1.
qsizetype WrittenMask(QString& out, QChar d)
{
    qsizetype kept = -1;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (out[i] == d) {
            // With "," as d the mask "###,##" becomes "###.##" and kept is 3.
            out[i] = u'.';
            kept = i;
        }
    return kept;
}

/// The sub-unit bases ReformatHex carries with for the sexagesimal and feet-and-inches conversions (base 0: none).
std::array<int, 2> CarryBases(int number)
{
    // Rounding to the mask can fill a sub-unit completely: 5.999 feet are 5.11988 in feet and
    // inches, which two decimals show as 5.12. Base 12 carries that to 6.00.
    if (number == 1) return {60, 60};
    if (number == 2) return {60, 0};
    if (number == 9) return {12, 0};
    return {0, 0};
}
} // namespace TaveroConvertParts
using namespace TaveroConvertParts;

const TaveroConvert::Row& TaveroConvert::RowAt(int index)
{
    // The index counts from 0 while conversion numbers count from 1; an index outside the table
    // gives the first or last row.
    return kConversionTable[size_t(std::clamp(index, 0, kRows - 1))];
}

const TaveroConvert::Row* TaveroConvert::FindRow(int number)
{
    const auto* row = std::find_if(kConversionTable.begin(), kConversionTable.end(),
                                   [number](const ConvertRow& r) { return r.number == number; });
    return row == kConversionTable.end() ? nullptr : row;
}

bool TaveroConvert::IsTimeConversion(int number)
{
    return number >= 15 && number <= 20;
}

QString TaveroConvert::ConvertValue(const QString& input, const KxConvertEvent& event)
{
    const int number = event.GetConversion();
    const Row* row = FindRow(number);
    const Decimal use = row ? row->decimal : Decimal::None;
    const QChar d = event.GetDecimal().isEmpty() ? QChar(u'.') : event.GetDecimal().at(0);
    QString text = input;
    // Needed before GetDouble, which gets "3,5" as "3.5" this way.
    if (use == Decimal::Read) text.replace(d, QLatin1Char('.'));
    const double w = GetDouble(text, 0, 0, 1, nullptr);
    QString out = event.GetFormat();
    if (number >= 15 && number <= 17) {
        WriteTextField(out, TimeText(number, w, event));
        return out;
    }
    const qsizetype kept = use == Decimal::Write && d != u'.' ? WrittenMask(out, d) : -1;
    if (out.isEmpty()) return out;
    SetDouble(ConvertedValue(number, w, text, event), out, -1, 0, 0);
    const std::array<int, 2> bases = CarryBases(number);
    if (bases[0] != 0) {
        const qsizetype start = std::max<qsizetype>(0, std::find_if(out.begin(), out.end(), [](QChar c) {
                                                           return c.isDigit() || c == u'-' || c == u'.';
                                                       }) - out.begin());
        // Has to run while the number still has its "."; the event's decimal character returns
        // afterwards.
        ReformatHex(out, bases[0], bases[1], int(start), 0);
    }
    // The search begins at the remembered place, so a "." standing earlier in the mask is not
    // taken for the decimal point.
    if (kept >= 0)
        if (const qsizetype point = out.indexOf(QLatin1Char('.'), kept); point >= 0) out[point] = d;
    return out;
}

int TaveroConvert::ExecuteConvertEvent(KxEditView& view, const KxConvertEvent& event, KxFeedback* progress, int warn)
{
    KxEditBase* base = view.GetBase();
    if (!base) return 0;
    if (base->GetReadOnly()) {
        view.WarningBeep();
        return 0;
    }
    const unsigned flags = event.GetMarkedOnly() ? unsigned(KxEditBase::kScopeMarkedBlock) : 2u;
    std::int64_t first = 0, last = 0;
    const std::int64_t count = view.GetExecuteCount(flags, &first, &last, warn);
    if (count <= 0) return 1;
    std::int64_t line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    view.GetSel(&line1, &column1, &line2, &column2);
    // The columns of the selection's two ends hold for every line in the range, which makes the
    // converted area a rectangle.
    const std::int64_t width = column2 - column1;
    if (width <= 0 || !view.CheckSelection(flags)) return 1;
    if (!base->StartUndoGroup(count)) return 0;
    std::int64_t state[5];
    view.RememberState(state, 1);
    const bool markedOnly = event.GetMarkedOnly() != 0;
    int result = 1;
    std::int64_t done = 0;
    for (std::int64_t line = first; line <= last; ++line) {
        if (!TaveroCaseTools::InScope(*base, line, markedOnly)) continue;
        const std::u16string text = TaveroCaseTools::LineText(*base, line);
        const std::int64_t length = std::int64_t(text.size());
        // substr throws when it starts beyond the end, hence the min. With columns 10 to 15 and a
        // line of 12 characters it yields 2, and the padding below adds 3 blanks.
        QString column = QString::fromStdU16String(text.substr(size_t(std::min(column1, length)), size_t(width)));
        column = column.leftJustified(qsizetype(width), QLatin1Char(' '));
        QString converted = ConvertValue(column, event);
        // A line that ends before the column is filled up to it: with column1 10 and length 6,
        // four blanks go in front and the whole is inserted at 6.
        if (length < column1) converted.prepend(QString(qsizetype(column1 - length), QLatin1Char(' ')));
        const std::int64_t from = std::min(column1, length);
        base->SelReplace(line, from, line, std::min(length, column1 + width),
                         reinterpret_cast<const char16_t*>(converted.utf16()), converted.size(), 1);
        ++done;
        // Asked after the line is replaced, so a stopped run keeps the lines done so far, and they
        // belong to the undo group closed below.
        if (progress && !progress->Progress(double(done) * 100.0 / double(count))) {
            result = 0;
            break;
        }
    }
    base->CloseUndoGroup();
    view.RestoreState(state);
    view.Clear();
    return result;
}
