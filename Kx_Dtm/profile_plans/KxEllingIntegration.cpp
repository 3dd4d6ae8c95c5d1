// KxEllingIntegration: average end areas with the curvature correction, station by station.

#include "profile_plans/KxEllingIntegration.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "profile_plans/KxEllingGeometry.h"

// Works on the interval that ends at this section, using the state kept from the one before.
// Without an alignment, value 10 at station 100 and 20 at 120 give 0 and then 15 · 20 = 300.
KxEllingIntegration::Row KxEllingIntegration::Add(const Section& section)
{
    const double s = section.station;
    // The first station becomes its own predecessor, so its interval and quantity are 0.
    if (!m_started) m_previousStation = s;
    m_started = true;
    KxPoint centroid = section.centroid;
    if (section.takesNeighbour) centroid.x = m_previousCentroid.x;
    // The previous factor was computed with a centroid that is now replaced, so it must be renewed
    // before the quantity below uses it. The row already returned for that station does not
    // change.
    if (m_previousTakesNeighbour) {
        m_previousCentroid.x = centroid.x;
        m_previousFactor = Factor(m_previousStation + kFactorStep, m_previousCentroid.x);
    }
    Row row;
    row.station = s;
    row.interval = s - m_previousStation;
    row.centroid = centroid;
    row.factorBefore = Factor(s - kFactorStep, centroid.x);
    row.quantity = (section.value + m_previousValue) * 0.5 * row.interval * (row.factorBefore + m_previousFactor) * 0.5;
    m_total += row.quantity;
    row.total = m_total;
    row.factorAfter = Factor(s + kFactorStep, centroid.x);
    m_previousFactor = row.factorAfter;
    m_previousValue = section.value;
    m_previousCentroid = centroid;
    m_previousStation = s;
    m_previousTakesNeighbour = section.takesNeighbour;
    return row;
}

double KxEllingIntegration::Factor(double station, double offset) const
{
    if (!m_axis) return 1.0;
    bool outside = false;
    const double radius = KxEllingGeometry::GetAxisRadius(m_axis, station, &outside);
    if (outside && m_reports) m_reports->WriteError(2, QStringLiteral("ProfVol"), kOutsideText, m_axis->GetName(), station);
    return KxEllingGeometry::GetCurvatureFactor(radius, offset);
}
