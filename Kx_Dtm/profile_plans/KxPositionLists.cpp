// KxPosition: the position's part of the computation list - head, intervals, limits, stations and their areas.

#include "profile_plans/KxPosition.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "platform/KxStringTable.h"
#include "profile_plans/KxEllingGeometry.h"
#include "profile_plans/KxEllingIntegration.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kxpositionlists
{
// Writes one position's share of the computation list as a series of report blocks: each template
// is loaded by name, filled value by value and then output, and a block whose template does not
// load is left out. ListHead writes the head and the intervals; ListLimit and ListStation write
// the row of a limit or station from values their caller has already computed, together with
// m_volume as it stands at the call. ListStation first has ListAreas write the area points when
// the list kind asks for them. Radius supplies the axis radius and may write a warning to the same
// reports, so its calls are kept apart from the filling of a block.
constexpr int kWarning = 2;
// A correction factor counts as changed only above this difference: 1.000 to 1.008 gives no second
// row, 1.000 to 1.020 does.
constexpr double kFactorChange = 0.01;
// A partial area below this is skipped in the point list and takes no number.
constexpr double kSmallestArea = 0.001;

/// Loads the template; false when the data set has none (nothing is listed then).
bool Load(KxReports* reports, const char* name)
{
    // The null test comes first, so callers may use the reports without a check of their own once
    // this returned true.
    return reports && reports->LoadTemplate(QString::fromLatin1(name), 0) == 1;
}

/// The three characters of an area point: the side letter of the tens digit and "x" when it has one, the side
/// letter of the units digit.
QString PointText(std::int64_t code, const QString& letters)
{
    // A negative code marks the last point of an area, so the sign goes before the digits are
    // split: -23 gives the second letter, "x" and the third letter; 3 gives two blanks and the
    // third letter.
    const std::int64_t value = std::llabs(code);
    // A digit outside 1 to 4 becomes a blank, which keeps the columns aligned.
    const auto letter = [&](std::int64_t digit) { return digit >= 1 && digit <= 4 ? letters.mid(digit - 1, 1) : QStringLiteral(" "); };
    const QString tens = value >= 10 ? letter(value / 10) + u'x' : QStringLiteral("  ");
    return tens + letter(value % 10);
}

// Two digits name two sides. The sign is ignored because the closing point of an area may be a
// corner too.
bool IsCorner(std::int64_t code)
{
    return std::llabs(code) >= 10;
}
} // namespace kxpositionlists

// Returns 0.0 without an axis. A station outside the axis still returns what GetAxisRadius
// delivered; the warning is written in addition, and again at each further call for such a
// station.
double KxPosition::Radius(const CalcOptions& options, double station)
{
    if (!options.axis) return 0.0;
    bool outside = false;
    const double radius = KxEllingGeometry::GetAxisRadius(options.axis, station, &outside);
    if (outside && options.reports)
        options.reports->WriteError(kxpositionlists::kWarning, Module(), KxEllingIntegration::kOutsideText,
                                    options.axis->GetName(), station);
    return radius;
}

void KxPosition::ListHead(const CalcOptions& options) const
{
    using namespace kxpositionlists;
    KxReports* reports = options.reports;
    if (Load(reports, "Profile.Volume2")) {
        reports->SetListValue(QStringLiteral("$AXNAME"), options.axis ? options.axis->GetName() : QString());
        reports->SetListValue(QStringLiteral("$AXDESC"), options.axis ? options.axis->GetDescription() : QString());
        reports->SetListValue(QStringLiteral("$NAME"), m_name);
        reports->SetListValue(QStringLiteral("COUNT"), static_cast<std::int64_t>(m_intervals.size()));
        // Starting from the first interval instead of 0 keeps a position from 500 to 800 from
        // being listed as beginning at 0; without intervals both values are 0.
        double begin = m_intervals.empty() ? 0.0 : m_intervals.front().begin;
        double end = m_intervals.empty() ? 0.0 : m_intervals.front().end;
        // The intervals need not be sorted: 200 to 300 followed by 50 to 120 gives 50 to 300.
        for (const Interval& interval : m_intervals) {
            begin = std::min(begin, interval.begin);
            end = std::max(end, interval.end);
        }
        reports->SetListValue(QStringLiteral("BEGIN"), begin);
        reports->SetListValue(QStringLiteral("END"), end);
        reports->OutputList(1);
    }
    // An index into the horizon list gives that horizon's name and kAutoVertical a fixed text; any
    // other index gives an empty name, which also suppresses the extension below.
    const auto sideName = [&](int index) {
        if (index >= 0 && index < static_cast<int>(m_horizons.size()))
            return m_horizons[static_cast<std::size_t>(index)].name;
        return index == kAutoVertical ? AutoVerticalText() : QString();
    };
    for (std::size_t k = 0; k < m_intervals.size(); ++k) {
        if (!Load(reports, "Profile.Volume2a")) break;
        const Interval& interval = m_intervals[k];
        reports->SetListValue(QStringLiteral("$NAME"), m_name);
        reports->SetListValue(QStringLiteral("NR"), static_cast<std::int64_t>(k + 1));
        reports->SetListValue(QStringLiteral("BEGIN"), interval.begin);
        reports->SetListValue(QStringLiteral("END"), interval.end);
        // Upper, lower, left and right as $NAME1 to $NAME4 with EXT1 to EXT4.
        const int order[] = {kUpper, kLower, kLeft, kRight};
        for (int n = 0; n < kSides; ++n) {
            const std::size_t side = static_cast<std::size_t>(order[n]);
            const QString name = sideName(interval.horizons[side]);
            reports->SetListValue(QStringLiteral("$NAME%1").arg(n + 1), name);
            if (!name.isEmpty())
                reports->SetListValue(QStringLiteral("EXT%1").arg(n + 1), interval.extensions[side]);
        }
        reports->OutputList(1);
    }
    // Written once after the interval blocks, even when there are no intervals.
    if (Load(reports, "Profile.Volume3")) reports->OutputList(1);
}

// A zero profile is listed with the factor before it and, if the factor changes there, a second
// row with the factor after it. The other kinds of limit get one row with the radius and no
// factor.
void KxPosition::ListLimit(const CalcOptions& options, const Limit& limit, double at, double distance, double before,
                           double after) const
{
    using namespace kxpositionlists;
    KxReports* reports = options.reports;
    if (limit.kind == kZeroProfile) {
        if (Load(reports, "Profile.Volume8")) {
            reports->SetListValue(QStringLiteral("STAT"), at);
            reports->SetListValue(QStringLiteral("DSTAT"), distance);
            reports->SetListValue(QStringLiteral("KFACT"), before);
            reports->SetListValue(QStringLiteral("VOLUME"), m_volume);
            reports->OutputList(1);
        }
        if (options.axis && std::fabs(after - before) > kFactorChange && Load(reports, "Profile.Volume12")) {
            reports->SetListValue(QStringLiteral("STAT"), at);
            reports->SetListValue(QStringLiteral("KFACT"), after);
            reports->OutputList(1);
        }
        return;
    }
    // Fetched before the template is loaded, so that a warning from Radius is written before this
    // block is begun and not while it is being filled.
    const double radius = Radius(options, at);
    if (!Load(reports, "Profile.Volume9")) return;
    reports->SetListValue(QStringLiteral("STAT"), at);
    reports->SetListValue(QStringLiteral("DSTAT"), distance);
    reports->SetListValue(QStringLiteral("RADIUS"), radius);
    reports->SetListValue(QStringLiteral("VOLUME"), m_volume);
    reports->OutputList(1);
}

void KxPosition::ListStation(const CalcOptions& options, const KxStationAreas::Areas& areas, double at,
                             double distance, double before, double after) const
{
    using namespace kxpositionlists;
    KxReports* reports = options.reports;
    if (!reports) return;
    // ListAreas loads a template of its own and must therefore be finished before the station's
    // template is loaded.
    if (options.listKind == 1 || options.listKind == 2) ListAreas(options, areas);
    // The radius is taken a small step before the station, to match the factor before it; at the
    // station itself the axis may change its curvature. The second row below steps to the other
    // side in the same way.
    const double radius = Radius(options, at - KxEllingIntegration::kFactorStep);
    if (Load(reports, "Profile.Volume4")) {
        reports->SetListValue(QStringLiteral("STAT"), at);
        reports->SetListValue(QStringLiteral("CEAST"), areas.centroid.x);
        reports->SetListValue(QStringLiteral("CNORTH"), areas.centroid.y);
        reports->SetListValue(QStringLiteral("AREA"), areas.area);
        reports->SetListValue(QStringLiteral("DSTAT"), distance);
        reports->SetListValue(QStringLiteral("RADIUS"), radius);
        reports->SetListValue(QStringLiteral("KFACT"), before);
        reports->SetListValue(QStringLiteral("VOLUME"), m_volume);
        reports->OutputList(1);
    }
    if (!options.axis || std::fabs(after - before) <= kFactorChange) return;
    const double radiusAfter = Radius(options, at + KxEllingIntegration::kFactorStep);
    if (!Load(reports, "Profile.Volume12")) return;
    reports->SetListValue(QStringLiteral("STAT"), at);
    reports->SetListValue(QStringLiteral("RADIUS"), radiusAfter);
    reports->SetListValue(QStringLiteral("KFACT"), after);
    reports->OutputList(1);
}

// The points of all partial areas lie one after another, and a negative code closes each area: the
// codes 12, 3, -14, 21, 3, -23 are two areas, points 0 to 2 and 3 to 5. List kind 1 shows corners
// only, kind 2 every point.
void KxPosition::ListAreas(const CalcOptions& options, const KxStationAreas::Areas& areas) const
{
    using namespace kxpositionlists;
    KxReports* reports = options.reports;
    const char* name = options.listKind == 1 ? "Profile.Volume6" : "Profile.Volume7";
    if (!Load(reports, name)) return;
    const QString letters = kxw::LoadString(kSideLettersText);
    std::int64_t number = 0;
    std::size_t first = 0;
    for (std::size_t k = 0; k < areas.codes.size(); ++k) {
        if (areas.codes[k] >= 0) continue;
        const std::size_t last = k;
        const std::size_t begin = first;
        // Moved on before the size test, so that a skipped area does not leave its points to the
        // next one.
        first = k + 1;
        KxPoint centroid;
        const double area = KxStationAreas::CalcAreaAndCentroid(areas.points, begin, last, centroid);
        if (area < kSmallestArea) continue;
        // The first area that counts opens the list. Waiting until here means that a station
        // without such an area outputs nothing. The increment also makes the numbers start at 1.
        if (number++ == 0) {
            reports->OutputList(reports->GotListValues(1));
            reports->LoadTemplate(QString::fromLatin1(name), 0);
        }
        const auto row = [&](std::size_t point, const QString& areaText) {
            reports->SetListValue(QStringLiteral("$HOR"), PointText(areas.codes[point], letters));
            reports->SetListValue(QStringLiteral("EAST"), areas.points.x[point]);
            reports->SetListValue(QStringLiteral("NORTH"), areas.points.y[point]);
            reports->SetListValue(QStringLiteral("$AREA"), areaText);
            reports->SetListValue(QStringLiteral("AREANO"), number);
        };
        const bool all = options.listKind == 2;
        // Each row is held back until the next listed point is known, because the area belongs on
        // the last listed row only. With kind 1 the codes 12, 3, 34, -4 give the row for 12
        // without an area and the row for 34 with it. An area without a corner lists no row.
        std::int64_t pending = all || IsCorner(areas.codes[begin]) ? static_cast<std::int64_t>(begin) : -1;
        for (std::size_t p = begin + 1; p <= last; ++p) {
            if (!all && !IsCorner(areas.codes[p])) continue;
            if (pending >= 0) row(static_cast<std::size_t>(pending), QString());
            pending = static_cast<std::int64_t>(p);
        }
        if (pending >= 0) row(static_cast<std::size_t>(pending), FormatDouble(area, 6));
    }
    if (number > 0) reports->OutputList(1);
}
