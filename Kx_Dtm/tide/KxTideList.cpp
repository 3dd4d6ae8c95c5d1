/*
 * Fills the report lists from tides and merged times that KxTideCorrection has computed. Each list
 * goes the same way: load its template, set the fields row by row, then finish with OutputList.
 * WriteGauges writes the gauges and then their readings over time, while WritePoints joins results
 * to their points by index. Fields for a single gauge end in its number from 1, whereas the arrays
 * behind them count from 0.
 */
#include "tide/KxTideList.h"

#include "app/KxReports.h"
#include "files/KxFullName.h"
#include "tide/KxGauge.h"
#include "utilities/KxTime.h"

#include <cmath>
#include <unordered_map>

namespace kxtidelist
{
constexpr int kFileWidth = 42;
// A point needs the bits of both position and height to get a row; one of the two is not enough.
constexpr std::uint32_t kPlacedWithHeight = KxGauge::kValidPosition | KxGauge::kValidHeight;

QString Fixed3(double value)
{
    return QString::asprintf("%.3f", value);
}

// Builds the field name of one gauge: "VALUE" and 2 give "VALUE2".
QString Numbered(const char* field, std::size_t number)
{
    return QString::fromLatin1(field) + QString::number(number);
}

void SetTime(KxReports& reports, const QString& dateField, const QString& timeField, double time)
{
    KxTime when;
    when.SetTime(time, 0);
    reports.SetListValue(dateField, when.FormatDate());
    reports.SetListValue(timeField, when.FormatTime());
}
} // namespace kxtidelist

// The gauges must be those the tide was given, in the same order and without null entries: reading
// k of a merged row is an index into gauges[k]. SetGauges skips nulls, so a null in this list
// would shift the numbers against the tide's.
int KxTideList::WriteGauges(KxReports& reports, const KxTideCorrection& tide, const std::vector<const KxGauge*>& gauges,
                            double centreX, double centreY)
{
    using namespace kxtidelist;
    if (reports.LoadTemplate(QStringLiteral("Sonar.CorrectTidalEffect1"), 1) != 1) return 0;
    for (std::size_t number = 1; number <= gauges.size(); ++number) {
        const KxGauge& gauge = *gauges[number - 1];
        reports.SetListValue(QStringLiteral("NO"), static_cast<std::int64_t>(number));
        reports.SetListValue(QStringLiteral("$FILE"), KxFullName(gauge.GetFileName()).GetName(kFileWidth));
        reports.SetListValue(QStringLiteral("$NAME"), gauge.GetName());
        double x = 0.0;
        double y = 0.0;
        const bool placed = gauge.GetPosition(&x, &y) != 0;
        reports.SetListValue(QStringLiteral("EAST"), placed ? Fixed3(x) : QString());
        reports.SetListValue(QStringLiteral("NORTH"), placed ? Fixed3(y) : QString());
        reports.SetListValue(QStringLiteral("DIST"), placed ? Fixed3(std::hypot(x - centreX, y - centreY)) : QString());
    }
    reports.OutputList(1);
    // The gauge list is already out here, so the result stays 1 even when the time table is left
    // out.
    if (reports.LoadTemplate(QStringLiteral("Sonar.CorrectTidalEffect2"), 1) != 1) return 1;
    for (const KxTideCorrection::TimeRow& row : tide.MergedTimes()) {
        SetTime(reports, QStringLiteral("$DATE"), QStringLiteral("$TIME"), row.time);
        for (std::size_t k = 0; k < KxTideCorrection::kMaxGauges; ++k) {
            const QString date = Numbered("$DATE", k + 1);
            const QString time = Numbered("$TIME", k + 1);
            const QString value = Numbered("VALUE", k + 1);
            // The second test keeps gauges[k] inside the list when fewer than three gauges are
            // active.
            if (row.reading[k] < 0 || k >= gauges.size()) {
                reports.SetListValue(date, QString());
                reports.SetListValue(time, QString());
                reports.SetListValue(value, QString());
                continue;
            }
            // Shows the gauge's own reading time, which may differ from the row's time by up to
            // kSameRow.
            SetTime(reports, date, time, gauges[k]->GetTime(row.reading[k]));
            reports.SetListValue(value, QString::asprintf("%.2f", gauges[k]->GetValue(row.reading[k])));
        }
    }
    reports.OutputList(1);
    return 1;
}

// Entry i of result.indices and entry i of result.tides belong to the same point, so both must
// have the same length.
int KxTideList::WritePoints(KxReports& reports, const std::vector<KxTideCorrection::Point>& points,
                            const KxTideCorrection::Result& result)
{
    using namespace kxtidelist;
    if (reports.LoadTemplate(QStringLiteral("Sonar.CorrectTidalEffect3"), 1) != 1) return 0;
    // Holds addresses of elements of points, which stays unchanged during the call. When several
    // points share an index the first one is kept, as emplace leaves an existing key alone.
    std::unordered_map<std::int64_t, const KxTideCorrection::Point*> byIndex;
    for (const KxTideCorrection::Point& point : points)
        if ((point.validity & kPlacedWithHeight) == kPlacedWithHeight) byIndex.emplace(point.index, &point);
    for (std::size_t i = 0; i < result.indices.size(); ++i) {
        const auto found = byIndex.find(result.indices[i]);
        if (found == byIndex.end()) continue;
        const KxTideCorrection::Point& point = *found->second;
        const KxTideCorrection::PointTide& tide = result.tides[i];
        for (std::size_t k = 0; k < KxTideCorrection::kMaxGauges; ++k) {
            reports.SetListValue(Numbered("DIST", k + 1), tide.DistanceText(k));
            reports.SetListValue(Numbered("TIDE", k + 1), tide.LevelText(k));
        }
        // A time that could not be read appears as the point's own texts, so the list shows what
        // was not understood.
        if (tide.timeRead) {
            SetTime(reports, QStringLiteral("$DATE"), QStringLiteral("$TIME"), tide.time);
        } else {
            reports.SetListValue(QStringLiteral("$DATE"), point.date);
            reports.SetListValue(QStringLiteral("$TIME"), point.time);
        }
        reports.SetListValue(QStringLiteral("$NAME"), point.name.trimmed());
        reports.SetListValue(QStringLiteral("EAST"), point.x);
        reports.SetListValue(QStringLiteral("NORTH"), point.y);
        reports.SetListValue(QStringLiteral("HOLD"), point.z);
        reports.SetListValue(QStringLiteral("TIDE"), tide.tide);
        // An old height of -12.5 with a tide of 1.25 gives -11.25. The sum takes the tide field,
        // not the correction field.
        reports.SetListValue(QStringLiteral("HNEW"), point.z + tide.tide);
        reports.SetListValue(QStringLiteral("$STAT"), tide.Status());
    }
    // Rows may have been set by now, but with no point counted the caller gets the same 0 as for a
    // template that did not load.
    if (result.counted == 0) {
        reports.OutputList(0);
        return 0;
    }
    reports.OutputList(1);
    return 1;
}
