/*
 * Converts an instrument record to and from the text cells of a two-column list, driven by one
 * table that gives each row its label, the record value behind it and the kind of conversion.
 * Insert builds the rows, Show rewrites only the second column, and Read takes the cells back
 * through the inverse conversions. Read reports no bad text, so FirstRowNotANumber has to be asked
 * before it where such text must be refused. The angle unit is looked up anew on each call and not
 * stored with the cells, so filling and reading must happen under the same setting.
 */
#include "tachy/ui/KxInstrumentRows.h"

#include "app/ui/KxCoreApp.h"
#include "controls/ui/KxHexEdit.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxFormat.h"
#include "tachy/KxInstrument.h"
#include "tachy/KxTachyTexts.h"
#include "tachy/ui/KxListRefresh.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <cmath>

namespace
{
/// How a row shows its value.
enum class InstrumentRowKind { Name, Number, Angle, Index, Integer, Month };

struct InstrumentRow
{
    unsigned label;
    int value; ///< KxInstrument::Value, -1 for the name
    InstrumentRowKind kind;
    const char* format;
};

// The position in this table is the list's row number, so moving an entry also means changing
// kNameRow, kFirstHeightRow or kDateRow: h1 is at index 14, the month at 20. The format is used
// for the Number and Integer kinds and stays empty for the rest.
constexpr InstrumentRow kInstrumentRows[KxInstrumentRows::kRowCount] = {
    {21745, -1, InstrumentRowKind::Name, ""},
    {21725, KxInstrument::kAdd, InstrumentRowKind::Number, "%.1lf"},
    {21726, KxInstrument::kPpm, InstrumentRowKind::Number, "%.2lf"},
    {21727, KxInstrument::kCorr, InstrumentRowKind::Number, "%.2lf"},
    {21728, KxInstrument::kCyc11, InstrumentRowKind::Number, "%.1lf"},
    {21729, KxInstrument::kCyc21, InstrumentRowKind::Number, "%.1lf"},
    {21730, KxInstrument::kCyc12, InstrumentRowKind::Number, "%.1lf"},
    {21731, KxInstrument::kCyc22, InstrumentRowKind::Number, "%.1lf"},
    {21732, KxInstrument::kWave, InstrumentRowKind::Number, "%.4lf"},
    {21733, KxInstrument::kBbi, InstrumentRowKind::Number, "%.2lf"},
    {21734, KxInstrument::kSigma1, InstrumentRowKind::Number, "%.1lf"},
    {21735, KxInstrument::kSigma2, InstrumentRowKind::Number, "%.1lf"},
    {21736, KxInstrument::kSigHz, InstrumentRowKind::Angle, ""},
    {21737, KxInstrument::kSigVt, InstrumentRowKind::Angle, ""},
    {21738, KxInstrument::kH1, InstrumentRowKind::Number, "%.1lf"},
    {21739, KxInstrument::kH2, InstrumentRowKind::Number, "%.1lf"},
    {21740, KxInstrument::kH3, InstrumentRowKind::Number, "%.1lf"},
    {21741, KxInstrument::kAngleDiv, InstrumentRowKind::Integer, "%02d"},
    {21742, KxInstrument::kDistUnit, InstrumentRowKind::Integer, "%d"},
    {21743, KxInstrument::kIndex, InstrumentRowKind::Index, ""},
    {21744, KxInstrument::kCalDate, InstrumentRowKind::Month, ""},
};

/// Arc seconds per milligon.
constexpr double kSecondsPerMgon = 3.24;

/// The label text without a unit in parentheses that the string may carry (the reports' form).
QString InstrumentBareLabel(unsigned id)
{
    QString text = kxtachy::Text(id);
    const qsizetype open = text.lastIndexOf(QStringLiteral(" ("));
    // lastIndexOf gives -1 when there is no " (", and the text is then returned whole.
    if (open > 0 && text.endsWith(u')'))
        text.truncate(open);
    return text;
}
} // namespace

bool KxInstrumentRows::InDegrees()
{
    // Without an application object the answer is false, so values are shown and read in mgon.
    KxCoreApp* app = KxCoreApp::GetCoreApp();
    return app && app->GetSetting(KxCoreApp::kAngle) == 1;
}

QString KxInstrumentRows::Label(int row)
{
    const InstrumentRow& r = kInstrumentRows[row];
    if (r.kind != InstrumentRowKind::Angle && r.kind != InstrumentRowKind::Index)
        return kxtachy::Text(r.label);
    const QString unit = InDegrees() ? QStringLiteral("\"") : kxtachy::Text(21759);
    return kxw::Format(QStringLiteral("%s (%s)"), InstrumentBareLabel(r.label), unit);
}

QString KxInstrumentRows::FormatMonth(double day)
{
    if (day < 1)
        return QString(); // no calibration date (day 0 would read as December 1949)
    KxTime time;
    time.SetTime(day, 0);
    return time.Format(QStringLiteral("%3B/%4Y"));
}

double KxInstrumentRows::ReadMonth(const QString& text)
{
    KxTime time;
    time.SetTime(1950, 1, 1, 0, 0, 0);
    // Blank or unreadable text gives 0, which FormatMonth turns into an empty cell again, so a
    // missing date survives being shown and read back.
    if (text.trimmed().isEmpty() || time.SetTime(text, QStringLiteral("my")) != 1)
        return 0;
    return time.GetTime(0);
}

QString KxInstrumentRows::Value(KxInstrument& record, int row)
{
    const InstrumentRow& r = kInstrumentRows[row];
    switch (r.kind) {
    case InstrumentRowKind::Name:
        // Record number 0 shows a fixed text instead of its own name; Read therefore skips the
        // name of that record, or the fixed text would be stored as its name.
        return record.GetNumber() == 0 ? kxtachy::Text(21747) : record.GetName();
    case InstrumentRowKind::Number:
        return kxw::Format(QString::fromLatin1(r.format), record.GetValue(r.value));
    case InstrumentRowKind::Integer:
        // Values are held as double, so this one must become an int before it meets a %d format.
        return kxw::Format(QString::fromLatin1(r.format), int(IntOfDouble(record.GetValue(r.value))));
    case InstrumentRowKind::Angle:
        return KxHexEdit::MgonToUser(record.GetValue(r.value), 2, 0);
    case InstrumentRowKind::Index:
        // The record holds gon while MgonToUser expects mgon: 0.002 gon goes in as 2 mgon, which
        // is 6.48 arc seconds for a user of degrees.
        return KxHexEdit::MgonToUser(record.GetValue(r.value) * 1000, 2, 0);
    case InstrumentRowKind::Month:
        return FormatMonth(record.GetValue(r.value));
    }
    return QString();
}

void KxInstrumentRows::Insert(KxListCtrl& list, KxInstrument& record)
{
    // Old rows go first, so that the list row and the table index agree from 0 on.
    list.DeleteAllItems();
    for (int row = 0; row < kRowCount; ++row)
        list.InsertItem(row, Label(row) + u'|' + Value(record, row));
}

void KxInstrumentRows::Show(KxListCtrl& list, KxInstrument& record)
{
    // The second bound keeps the loop inside a list with fewer rows than the table, an empty one
    // included.
    for (int row = 0; row < kRowCount && row < list.GetItemCount(); ++row)
        list.SetItemText(row, 1, Value(record, row));
    KxListRefresh::Rows(list);
}

int KxInstrumentRows::FirstRowNotANumber(KxListCtrl& list)
{
    for (int row = 0; row < kRowCount && row < list.GetItemCount(); ++row) {
        // The name is free text and the month has its own parser, so these two kinds are exempt
        // from the number test.
        const InstrumentRowKind kind = kInstrumentRows[row].kind;
        if (kind != InstrumentRowKind::Name && kind != InstrumentRowKind::Month &&
            !KxNumberField::IsNumber(list.GetItemText(row, 1), 1))
            return row;
    }
    return -1;
}

void KxInstrumentRows::Read(KxListCtrl& list, KxInstrument& record)
{
    // Asked once before the loop, so that the angle rows and the index of one pass are converted
    // with the same unit.
    const bool degrees = InDegrees();
    for (int row = 0; row < kRowCount && row < list.GetItemCount(); ++row) {
        const InstrumentRow& r = kInstrumentRows[row];
        const QString text = list.GetItemText(row, 1);
        switch (r.kind) {
        case InstrumentRowKind::Name:
            if (record.GetNumber() != 0)
                record.SetName(text.trimmed());
            break;
        case InstrumentRowKind::Number:
        case InstrumentRowKind::Integer:
            record.SetValue(r.value, GetDouble(text, 0, 0, 1));
            break;
        case InstrumentRowKind::Angle:
            record.SetValue(r.value, GetDouble(text, 0, 0, 1) / (degrees ? kSecondsPerMgon : 1.0));
            break;
        case InstrumentRowKind::Index:
            // Inverse of Value: 3240 is 3.24 arc seconds per mgon times 1000 mgon per gon, so 6.48
            // arc seconds become 0.002 gon, as do 2 mgon times 0.001.
            record.SetValue(r.value, degrees ? GetDouble(text, 0, 0, 1) / 3240.0 : GetDouble(text, 0, 0, 1) * 0.001);
            break;
        case InstrumentRowKind::Month:
            record.SetValue(r.value, ReadMonth(text));
            break;
        }
    }
}
