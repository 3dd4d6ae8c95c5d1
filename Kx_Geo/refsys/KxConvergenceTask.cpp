/*
 * Computes the meridian convergence of grid positions and reports the collected ones. Compute
 * serves single positions and also each report row, so both apply the same checks. Collect fills
 * m_positions, which WriteReport reads without clearing.
 */
#include "refsys/KxConvergenceTask.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxconvergencetask
{
/// Degrees per gon as the reports divide.
constexpr double kDegreesPerGon = 0.9;

const char* const kNoGeographic = "Die Position %.3f / %.3f lässt sich im Koordinatensystem nicht in geographische "
                                  "Koordinaten umrechnen.";
} // namespace kxconvergencetask

KxConvergenceTask::KxConvergenceTask(KxProject* project, KxDatum* datum) : m_project(project), m_datum(datum) {}

KxFeedback& KxConvergenceTask::Feedback() const
{
    return m_feedback ? *m_feedback : KxFeedback::Silent();
}

// `result` is written only on success. `unit` affects the convergence alone; longitude and
// latitude stay in degrees.
int KxConvergenceTask::Compute(double east, double north, int unit, Result& result) const
{
    if (!m_datum) return 0;
    double grid[3] = {east, north, 0.0}, geo[3] = {};
    // The return code is not enough: non-finite coordinates and latitudes of 90 degrees or more
    // count as failed too.
    const bool converted = m_datum->TerrestrialToGeo(grid, geo, 1, 0, nullptr) != 0 && std::isfinite(geo[0]) &&
                           std::isfinite(geo[1]) && std::fabs(geo[1]) < 90.0;
    if (!converted) {
        Feedback().Ask(QStringLiteral("Datum"), 0, 1090, 0, QString::fromUtf8(kxconvergencetask::kNoGeographic), east,
                       north);
        return 0;
    }
    result.convergence = m_datum->CalcConvergence(east, north, unit == 1 ? 1 : 0);
    result.longitude = KxDatum::ModifyWestTurn(geo[0]);
    result.latitude = geo[1];
    return 1;
}

void KxConvergenceTask::Collect(std::int64_t point, double east, double north)
{
    // A point number is taken once, with its first coordinates. Negative numbers stand for
    // positions without a point and are added each time, even when repeated.
    const bool listed = point >= 0 && std::any_of(m_positions.begin(), m_positions.end(),
                                                  [point](const Position& p) { return p.point == point; });
    if (!listed) m_positions.push_back({point, east, north});
}

int KxConvergenceTask::WriteReport(KxReports& reports) const
{
    // Everything is checked before the first output, so an empty list writes nothing. The datum's
    // own report goes between the two templates.
    if (m_positions.empty() || !m_datum || !reports.LoadTemplate(QStringLiteral("Datum.CalcConvergence1"), 1)) return 0;
    reports.OutputList(1);
    m_datum->Report(reports, QString(), 1);
    if (!reports.LoadTemplate(QStringLiteral("Datum.CalcConvergence2"), 0)) return 0;
    for (const Position& p : m_positions) {
        Result gon;
        // A position that cannot be converted loses its row, after Compute's message; the others
        // still appear.
        if (!Compute(p.east, p.north, 1, gon)) continue;
        const QString name = p.point >= 0 && m_project ? m_project->GetPointName(p.point, 1) : QString();
        reports.SetListValue(QStringLiteral("$NAME"), name);
        reports.SetListValue(QStringLiteral("EAST"), p.east);
        reports.SetListValue(QStringLiteral("NORTH"), p.north);
        // Degrees become gon here: 9 / 0.9 = 10. The convergence below is not divided, as Compute
        // was called with unit 1.
        reports.SetListValue(QStringLiteral("LONG"), gon.longitude / kxconvergencetask::kDegreesPerGon);
        reports.SetListValue(QStringLiteral("LAT"), gon.latitude / kxconvergencetask::kDegreesPerGon);
        reports.SetListValue(QStringLiteral("CONVERG"), gon.convergence);
    }
    return reports.OutputList(1);
}
