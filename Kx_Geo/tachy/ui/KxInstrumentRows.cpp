#include "tachy/ui/KxInstrumentRows.h"

#include "app/ui/KxCoreApp.h"
#include "controls/ui/KxHexEdit.h"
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
enum class RowKind { Name, Number, Angle, Index, Integer, Month };

struct InstrumentRow
{
    unsigned label;
    int value; ///< KxInstrument::Value, -1 for the name
    RowKind kind;
    const char* format;
};

constexpr InstrumentRow kInstrumentRows[KxInstrumentRows::kRowCount] = {
    {21745, -1, RowKind::Name, ""},
    {21725, KxInstrument::kAdd, RowKind::Number, "%.1lf"},
    {21726, KxInstrument::kPpm, RowKind::Number, "%.2lf"},
    {21727, KxInstrument::kCorr, RowKind::Number, "%.2lf"},
    {21728, KxInstrument::kCyc11, RowKind::Number, "%.1lf"},
    {21729, KxInstrument::kCyc21, RowKind::Number, "%.1lf"},
    {21730, KxInstrument::kCyc12, RowKind::Number, "%.1lf"},
    {21731, KxInstrument::kCyc22, RowKind::Number, "%.1lf"},
    {21732, KxInstrument::kWave, RowKind::Number, "%.4lf"},
    {21733, KxInstrument::kBbi, RowKind::Number, "%.2lf"},
    {21734, KxInstrument::kSigma1, RowKind::Number, "%.1lf"},
    {21735, KxInstrument::kSigma2, RowKind::Number, "%.1lf"},
    {21736, KxInstrument::kSigHz, RowKind::Angle, ""},
    {21737, KxInstrument::kSigVt, RowKind::Angle, ""},
    {21738, KxInstrument::kH1, RowKind::Number, "%.1lf"},
    {21739, KxInstrument::kH2, RowKind::Number, "%.1lf"},
    {21740, KxInstrument::kH3, RowKind::Number, "%.1lf"},
    {21741, KxInstrument::kAngleDiv, RowKind::Integer, "%02d"},
    {21742, KxInstrument::kDistUnit, RowKind::Integer, "%d"},
    {21743, KxInstrument::kIndex, RowKind::Index, ""},
    {21744, KxInstrument::kCalDate, RowKind::Month, ""},
};

/// Arc seconds per milligon.
constexpr double kSecondsPerMgon = 3.24;

/// The label text without a unit in parentheses that the string may carry (the reports' form).
QString BareLabel(unsigned id)
{
    QString text = kxtachy::Text(id);
    const qsizetype open = text.lastIndexOf(QStringLiteral(" ("));
    if (open > 0 && text.endsWith(u')'))
        text.truncate(open);
    return text;
}
} // namespace

bool KxInstrumentRows::InDegrees()
{
    KxCoreApp* app = KxCoreApp::GetCoreApp();
    return app && app->GetSetting(KxCoreApp::kAngle) == 1;
}

QString KxInstrumentRows::Label(int row)
{
    const InstrumentRow& r = kInstrumentRows[row];
    if (r.kind != RowKind::Angle && r.kind != RowKind::Index)
        return kxtachy::Text(r.label);
    const QString unit = InDegrees() ? QStringLiteral("\"") : kxtachy::Text(21759);
    return kxw::Format(QStringLiteral("%s (%s)"), BareLabel(r.label), unit);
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
    if (text.trimmed().isEmpty() || time.SetTime(text, QStringLiteral("my")) != 1)
        return 0;
    return time.GetTime(0);
}

QString KxInstrumentRows::Value(KxInstrument& record, int row)
{
    const InstrumentRow& r = kInstrumentRows[row];
    switch (r.kind) {
    case RowKind::Name:
        return record.GetNumber() == 0 ? kxtachy::Text(21747) : record.GetName();
    case RowKind::Number:
        return kxw::Format(QString::fromLatin1(r.format), record.GetValue(r.value));
    case RowKind::Integer:
        return kxw::Format(QString::fromLatin1(r.format), int(IntOfDouble(record.GetValue(r.value))));
    case RowKind::Angle:
        return KxHexEdit::MgonToUser(record.GetValue(r.value), 2, 0);
    case RowKind::Index:
        return KxHexEdit::MgonToUser(record.GetValue(r.value) * 1000, 2, 0);
    case RowKind::Month:
        return FormatMonth(record.GetValue(r.value));
    }
    return QString();
}

void KxInstrumentRows::Insert(KxListCtrl& list, KxInstrument& record)
{
    list.DeleteAllItems();
    for (int row = 0; row < kRowCount; ++row)
        list.InsertItem(row, Label(row) + u'|' + Value(record, row));
}

void KxInstrumentRows::Show(KxListCtrl& list, KxInstrument& record)
{
    for (int row = 0; row < kRowCount && row < list.GetItemCount(); ++row)
        list.SetItemText(row, 1, Value(record, row));
    KxListRefresh::Rows(list);
}

void KxInstrumentRows::Read(KxListCtrl& list, KxInstrument& record)
{
    const bool degrees = InDegrees();
    for (int row = 0; row < kRowCount && row < list.GetItemCount(); ++row) {
        const InstrumentRow& r = kInstrumentRows[row];
        const QString text = list.GetItemText(row, 1);
        switch (r.kind) {
        case RowKind::Name:
            if (record.GetNumber() != 0)
                record.SetName(text.trimmed());
            break;
        case RowKind::Number:
        case RowKind::Integer:
            record.SetValue(r.value, GetDouble(text, 0, 0, 1));
            break;
        case RowKind::Angle:
            record.SetValue(r.value, GetDouble(text, 0, 0, 1) / (degrees ? kSecondsPerMgon : 1.0));
            break;
        case RowKind::Index:
            record.SetValue(r.value, degrees ? GetDouble(text, 0, 0, 1) / 3240.0 : GetDouble(text, 0, 0, 1) * 0.001);
            break;
        case RowKind::Month:
            record.SetValue(r.value, ReadMonth(text));
            break;
        }
    }
}
