/*
 * Holds the rules behind the choice of a target system: which target to propose, which height
 * modes to offer and how a height shift becomes an integer. The start is only read and must
 * outlive the decision; a proposal is an independent copy that the caller may change.
 */
#include "datumtrans/KxTransDatumDecision.h"

#include "api/KxDatum.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <limits>

namespace kxtransdatumdecision
{
constexpr double kMicrometre = 0.000001;

QString Title(bool zoneChange)
{
    return zoneChange ? QStringLiteral("Streifenwechsel") : QStringLiteral("Datums-Transformation");
}
} // namespace kxtransdatumdecision

KxTransDatumDecision::KxTransDatumDecision(const KxDatum* start, bool zoneChange, KxFeedback& feedback)
    : KxDecision(kTemplateId, kxtransdatumdecision::Title(zoneChange)), m_start(start), m_zoneChange(zoneChange),
      m_feedback(feedback)
{}

KxTransDatumDecision::~KxTransDatumDecision() = default;

bool KxTransDatumDecision::HasValidStart() const
{
    return m_start && m_start->IsValid(1);
}

std::unique_ptr<KxDatum> KxTransDatumDecision::ProposeTarget() const
{
    if (!HasValidStart()) return nullptr;
    std::unique_ptr<KxDatum> proposal = m_start->Copy();
    // Without a zone change, or when the system has no zones, the plain copy is the proposal.
    if (!m_zoneChange || !m_start->IsZoneSystem()) return proposal;
    double params[6] = {};
    m_start->GetProjection(params);
    double centre[2] = {};
    // With a false easting of 500000 and a centre at 420000 the difference is -80000, so the
    // proposal goes west: longitude 9 with strips of 6 degrees becomes 3. Without a centre point
    // it goes east.
    const bool west = m_start->GetCenterPoint(centre, 0, -1.0, 1, m_feedback) && centre[0] - params[3] < 0.0;
    const double width = m_start->GetStripWidth();
    proposal->SetUtmLongitude(m_start->GetUtmLongitude() + (west ? -width : width));
    return proposal;
}

bool KxTransDatumDecision::OffersHeightMode(const KxDatum& target, int mode) const
{
    // These two modes need no start; the transformed mode is refused without one.
    if (mode == kHeightsKept || mode == kHeightsShifted) return true;
    if (mode != kHeightsTransformed || !m_start) return false;
    QString startGeoid;
    QString targetGeoid;
    m_start->GetDefinition(startGeoid);
    target.GetDefinition(targetGeoid);
    return m_start->Compare(target) == 2 || startGeoid != targetGeoid;
}

bool KxTransDatumDecision::ShiftMicrometres(double metres, int* micrometres)
{
    // Rounding comes before the cast, which would cut off a quotient just below a whole number:
    // 0.0015 m gives 1500. The limit is about 2147.48 m either way; beyond it, or for a value that
    // is not finite, the output stays untouched.
    const double value = std::round(metres / kxtransdatumdecision::kMicrometre);
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<int>::max()) return false;
    *micrometres = static_cast<int>(value);
    return true;
}
