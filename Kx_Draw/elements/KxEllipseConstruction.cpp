// KxEllipseConstruction: the vertices of an ellipse or elliptic arc at a fixed parameter step.

#include "elements/KxEllipseConstruction.h"

#include "api/KxDatum.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxCurveTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxellipseconstruction
{
constexpr double kDegree = 57.2957795130823208768;
constexpr double kMinStep = 0.001;
constexpr double kMinAxis = 1e-6;

double Tan(double degrees)
{
    return std::tan(degrees / kDegree);
}

double Atan(double value)
{
    return std::atan(value) * kDegree;
}
} // namespace kxellipseconstruction

// Datum and frame are kept as a pair: if either is null, both members become null and ReduceLength
// returns lengths unchanged.
void KxEllipseConstruction::SetReduction(KxDatum* datum, const KxDrawBase* frame, double elevation)
{
    m_pDatum = frame ? datum : nullptr;
    m_pFrame = datum ? frame : nullptr;
    m_dElevation = elevation;
}

double KxEllipseConstruction::ReduceLength(const KxPoint& centre, double length, double direction, int toGrid) const
{
    if (!m_pDatum || !m_pFrame) return length;
    const double angle = direction / kxellipseconstruction::kDegree;
    const KxPoint from = m_pFrame->PlanToUtm(centre.x, centre.y);
    const KxPoint to = m_pFrame->PlanToUtm(centre.x + length * std::cos(angle), centre.y + length * std::sin(angle));
    if (!from.Valid() || !to.Valid()) return length;
    const double bearing = from.BearingTo(to, 2, 1);
    const double height = m_dElevation != 0.0 ? m_dElevation : m_pDatum->GetSiteLevel();
    const double point[3] = {from.x, from.y, height};
    // ReduceDist gets the magnitude and the sign is put back afterwards. The bearing already
    // points the way a negative length runs, because the far point was built from the signed
    // length. A bearing of 1e100 means none and is passed on as 0.
    const double reduced = m_pDatum->ReduceDist(point, std::fabs(length), bearing == 1e100 ? 0.0 : bearing, toGrid);
    return length < 0.0 ? -reduced : reduced;
}

double KxEllipseConstruction::ProposeAngleStep(double radius)
{
    if (radius < 1e-4) return -1.0;
    // R = 10 gives sqrt(0.008) = 0.0894 rad, about 5.12 degrees; R = 2 gives 0.2 rad = 11.46
    // degrees and is cut to 10.
    return std::min(10.0, std::sqrt(0.08 / radius) * kxellipseconstruction::kDegree);
}

// On the ellipse tan a = (minor / major) tan t, hence the factor k. The angle is folded into the
// first quadrant before the arctangent and unfolded after it: semi-axes 10 and 5 turn 45 into atan
// 2 = 63.43 and 135 into 180 - 63.43 = 116.57. The tangent has no value at 90 and 270, so these
// are returned directly. The minor semi-axis must not be zero; an angle outside 0 .. 360 gives 0.
double KxEllipseConstruction::ParameterOfAngle(double a, double major, double minor)
{
    using namespace kxellipseconstruction;
    const double k = major / minor;
    if (a >= 0.0 && a < 90.0) return Atan(k * Tan(a));
    if (a == 90.0) return 90.0;
    if (a > 90.0 && a <= 180.0) return 180.0 - Atan(k * Tan(180.0 - a));
    if (a > 180.0 && a < 270.0) return 180.0 + Atan(k * Tan(a - 180.0));
    if (a == 270.0) return 270.0;
    if (a > 270.0 && a <= 360.0) return 360.0 - Atan(k * Tan(360.0 - a));
    return 0.0;
}

int KxEllipseConstruction::Construct(const Entries& e, bool ask, std::vector<tagPOLYVERTEX>* vertices)
{
    using namespace kxellipseconstruction;
    if (!vertices) return 0;
    vertices->clear();
    double major = e.major;
    double minor = e.minor;
    if (m_pDatum && e.centre.Valid()) {
        major = ReduceLength(e.centre, major, e.direction, 1);
        minor = ReduceLength(e.centre, minor, e.direction + 90.0, 1);
    }
    if (ask && (major <= kMinAxis || minor <= kMinAxis))
        m_feedback.Ask(kxcurvetexts::Module(), 0, kxcurvetexts::kStopPicture, 0, kAxesNotPositive);
    if (ask && major < minor)
        m_feedback.Ask(kxcurvetexts::Module(), 0, kxcurvetexts::kStopPicture, 0, kMajorBelowMinor);
    // The refusal applies with or without ask, and to the semi-axes after reduction. It also keeps
    // a zero minor semi-axis out of the division in ParameterOfAngle.
    if (e.step < kMinStep || major < minor || major <= 0.0 || minor <= 0.0 || !e.centre.Valid()) return 0;

    double a1 = e.startAngle;
    double a2 = e.endAngle;
    AdaptCyclically(180.0, &a1, 360.0, 180.0);
    AdaptCyclically(180.0, &a2, 360.0, 180.0);
    // Both angles at zero mean the whole ellipse; without this the sweep would be 0.
    if (std::fabs(a1) < 1e-5 && std::fabs(a2) < 1e-5) a2 = 360.0;
    const double t1 = ParameterOfAngle(a1, major, minor);
    const double t2 = ParameterOfAngle(a2, major, minor);
    // An arc that passes the major axis has t1 above t2: from 350 to 10 the sweep is 360 - 340 =
    // 20.
    const double sweep = t1 > t2 ? 360.0 - std::fabs(t2 - t1) : std::fabs(t2 - t1);
    const double whole = std::floor(sweep / e.step);
    // Whole steps, one more for a remainder, and one for the start vertex: a sweep of 100 at step
    // 30 gives 3 + 1 + 1 = 5 vertices, at 0, 30, 60, 90 and 100 from the start.
    const std::int64_t count =
        std::max<std::int64_t>(2, static_cast<std::int64_t>(whole) + (sweep > whole * e.step ? 1 : 0) + 1);

    const double theta = e.direction / kDegree;
    const bool turned = std::fabs(e.direction) > 1e-6;
    vertices->reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = (i == count - 1 ? t1 + sweep : t1 + static_cast<double>(i) * e.step) / kDegree;
        const double x = major * std::cos(t);
        const double y = minor * std::sin(t);
        tagPOLYVERTEX v;
        v.x = turned ? x * std::cos(theta) - y * std::sin(theta) : x;
        v.y = turned ? x * std::sin(theta) + y * std::cos(theta) : y;
        // The centre is added after the turn, so the ellipse rotates about its own centre and not
        // about the plan origin.
        v.x += e.centre.x;
        v.y += e.centre.y;
        v.z = e.z;
        vertices->push_back(v);
    }
    return 1;
}

tagDRAWDESC* KxEllipseConstruction::BuildPolyline(const std::vector<tagPOLYVERTEX>& vertices)
{
    // The empty list left by a refused Construct ends here too.
    if (vertices.size() < 2) return nullptr;
    return KxDrawBase::CreateItemFromVertices(vertices, 1, 0);
}
