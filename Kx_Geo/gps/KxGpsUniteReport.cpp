/*
 * Writes a head and then one block per united station, each with the baselines that belong to it.
 * The rows are not searched: Write holds a cursor into them that WriteStation moves on from head
 * to head, so heads and rows must come in the same station order. A value that is missing is
 * written as an empty text.
 */
#include "gps/KxGpsUniteReport.h"

#include "app/KxReports.h"
#include "gps/KxGpsDataTexts.h"
#include "utilities/KxTime.h"

#include <cmath>
#include <optional>

namespace kxgpsunitereport
{
/// The message of several stations made one.
constexpr unsigned kUnited = 21302;

// Sets the field in both cases, so that no row depends on what an earlier one left in it.
void SetNumber(KxReports& reports, const QString& field, std::optional<double> value)
{
    if (value)
        reports.SetListValue(field, *value);
    else
        reports.SetListValue(field, QString());
}

/// A day count as a date (dateNotTime) or as a time of day; empty without the value.
QString DayText(double day, bool present, bool dateNotTime)
{
    if (!present) return QString();
    KxTime time;
    time.SetTime(day, 0);
    return dateNotTime ? time.FormatDate() : time.FormatTime();
}
} // namespace kxgpsunitereport

bool KxGpsUniteReport::Write(KxReports& reports, double tolerance, const QList<KxGpsUniteHead>& heads,
                             const QList<KxGpsUniteRow>& rows)
{
    using namespace kxgpsunitereport;
    if (heads.isEmpty() || !reports.LoadTemplate(QStringLiteral("Gps.Unite1"), 1)) return false;
    SetNumber(reports, QStringLiteral("TOL"), tolerance >= 0 ? std::optional(tolerance) : std::nullopt);
    reports.OutputList(1);
    qsizetype next = 0;
    for (const KxGpsUniteHead& head : heads)
        WriteStation(reports, head, rows, next);
    return true;
}

void KxGpsUniteReport::WriteStation(KxReports& reports, const KxGpsUniteHead& head, const QList<KxGpsUniteRow>& rows,
                                    qsizetype& next)
{
    using namespace kxgpsunitereport;
    // The rows of a reference point follow each other, in the order of the heads.
    const qsizetype first = next;
    // Takes the run of rows that bear this head's name. With rows A, A, B the head A gets rows 0
    // and 1 and leaves the cursor at 2 for B. A row that matches no head would hold the cursor,
    // and the heads after it would get no rows.
    while (next < rows.size() && KxGpsStation::CompareName(rows[next].station.trimmed(), head.name) == 0)
        ++next;
    // Tested after the cursor has moved, so that a station without its template does not leave its
    // rows to the next one.
    if (!reports.LoadTemplate(QStringLiteral("Gps.Unite2"), 0)) return;
    reports.SetListValue(QStringLiteral("$NAMES"), head.name);
    const char* const axes[3] = {"XWGS", "YWGS", "ZWGS"};
    for (int c = 0; c < 3; ++c)
        SetNumber(reports, QString::fromLatin1(axes[c]), head.wgs ? std::optional((*head.wgs)[c]) : std::nullopt);
    reports.SetListValue(QStringLiteral("$UNITE"), head.united ? kxgps::Text(kUnited) : QString());
    for (qsizetype i = first; i < next; ++i)
        SetBaseline(reports, rows[i]);
    reports.OutputList(1);
}

void KxGpsUniteReport::SetBaseline(KxReports& reports, const KxGpsUniteRow& row)
{
    using namespace kxgpsunitereport;
    const KxGpsTarget& t = row.target;
    const bool sigmas = t.flags & kxGpsSigmas;
    reports.SetListValue(QStringLiteral("$NAME2"), t.name.trimmed());
    const char* const values[3] = {"XDIFF", "YDIFF", "ZDIFF"};
    const char* const deviations[3] = {"XSIGMA", "YSIGMA", "ZSIGMA"};
    for (int c = 0; c < 3; ++c) {
        reports.SetListValue(QString::fromLatin1(values[c]), t.d[c]);
        SetNumber(reports, QString::fromLatin1(deviations[c]), sigmas ? std::optional(t.s[c]) : std::nullopt);
    }
    // The length of the three deviations taken together: 2, 3 and 6 mm give 7 mm.
    const double sigma = std::sqrt(t.s[0] * t.s[0] + t.s[1] * t.s[1] + t.s[2] * t.s[2]);
    SetNumber(reports, QStringLiteral("SIGMA"), sigmas ? std::optional(sigma) : std::nullopt);
    const bool start = t.flags & kxGpsStart;
    reports.SetListValue(QStringLiteral("$DATE"), DayText(t.start, start, true));
    reports.SetListValue(QStringLiteral("$TIME"), DayText(t.start, start, false));
    // A duration is a day count too: 0.0625 stands for 1 h 30 min.
    reports.SetListValue(QStringLiteral("$ELAPS"), DayText(t.duration, t.flags & kxGpsDuration, false));
    SetNumber(reports, QStringLiteral("RATIO"), t.flags & kxGpsRatio ? std::optional(t.ratio) : std::nullopt);
    reports.SetListValue(QStringLiteral("$REMARK"), row.remark);
}
