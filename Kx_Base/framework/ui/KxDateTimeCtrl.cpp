// KxDateTimeCtrl: the picker in the user's format, values as day counts.

#include "framework/ui/KxDateTimeCtrl.h"

#include "framework/KxTimeFormat.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDialog.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxTime.h"

#include <QDateTime>

namespace
{
/// A year the picker refuses with a message, or 0 when the year passes.
unsigned RangeMessage(int year, int fileTimeRange)
{
    if (fileTimeRange)
        return year < 1970 || year > 2038 ? 1056 : 0;
    return year <= 1600 || year > 30827 ? 1057 : 0;
}

QString RangeText(unsigned id)
{
    if (id == 1056)
        return kxframework::Text(1056, QStringLiteral("Beachten Sie bitte, dass die Dateizeit nur zwischen den "
                                                      "Jahren 1970 und 2038 gültig ist."));
    return kxframework::Text(1057, QStringLiteral("Beachten Sie bitte, dass das Datum nur zwischen den Jahren 1601 "
                                                  "und 30827 gültig ist."));
}

double DayCount(const QDate& date, const QTime& time)
{
    KxTime value;
    value.SetTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
    return value.GetTime(0);
}
} // namespace

int KxDateTimeCtrl::Create(kxw::Dialog* parent, unsigned id, int isDate)
{
    m_bDate = isDate;
    std::uint32_t style = kxw::ws::Child | kxw::ws::Visible | kxw::ws::Border | kxw::ws::TabStop;
    if (!isDate)
        style |= kxw::DTS_TIMEFORMAT;
    if (!parent || !parent->ReplaceControl(static_cast<int>(id), this, style))
        return 0;
    KxWinApp* app = KxWinApp::Current();
    if (app)
        SetFormat(isDate ? app->GetDateFormatW() : app->GetTimeFormatW());
    return 1;
}

void KxDateTimeCtrl::SetFormat(const QString& format)
{
    if (!m_bDate) {
        const QDateTime now = QDateTime::currentDateTime();
        kxw::DateTimeCtrl::SetTime(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), 0)));
    }
    kxw::DateTimeCtrl::SetFormat(KxTimeFormat::PickerFormat(format, m_bDate != 0));
}

double KxDateTimeCtrl::GetTime(int check, int fileTimeRange)
{
    QDateTime picked;
    if (!kxw::DateTimeCtrl::GetTime(picked))
        return 1e100;
    if (check) {
        if (const unsigned message = RangeMessage(picked.date().year(), fileTimeRange)) {
            QueryBox(QStringLiteral("Time"), 1170, 1090, 0, RangeText(message));
            return kRefused;
        }
    }
    const double midnight = DayCount(picked.date(), QTime(0, 0));
    if (m_bDate)
        return midnight;
    return DayCount(picked.date(), picked.time()) - midnight;
}

void KxDateTimeCtrl::SetTime(double value)
{
    KxTime time;
    time.SetTime(value, 0);
    const int year = time.GetYear();
    const QDate date(year, time.GetMonth(), time.GetDay());
    const QTime clock(time.GetHour(), time.GetMinute(), time.GetSecond());
    const bool representable = year >= 100 && year <= 9999 && date.isValid() && clock.isValid();
    kxw::DateTimeCtrl::SetTime(representable ? QDateTime(date, clock) : QDateTime());
}
