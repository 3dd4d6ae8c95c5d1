// KxLineDefReduction: distances of the constructions into the plane of the coordinates and back.

#include "linecons/KxLineDefReduction.h"

#include "api/KxDatum.h"
#include "linecons/KxLineDefLine.h"

#include <cmath>

double KxLineDefReduction::ReduceDist(const double point[3], double distance, double bearing, int direction)
{
    // Callers need no check of their own: without a usable reference system the distance comes
    // back unchanged.
    if (!m_datum || !m_datum->CanReduce()) return distance;
    return m_datum->ReduceDist(point, distance, bearing, direction);
}

double KxLineDefReduction::HeightOr(const std::optional<double>& mean) const
{
    // Tests for presence, not value, so a mean height of 0.0 is used as it is.
    if (mean) return *mean;
    return m_datum ? m_datum->GetSiteLevel() : 0.0;
}

double KxLineDefReduction::ReduceAcross(const KxLineDefLine& line, double distance, int direction)
{
    const KxLineDefLine::Vertex& a = line.SegmentStart(0);
    const KxLineDefLine::Vertex& b = line.SegmentEnd(0);
    // Adding 100 to a bearing between -200 and 200 gives -100 to 300, so only the negative side
    // needs wrapping: -150 becomes -50 and then 350.
    double across = std::atan2(b.x - a.x, b.y - a.y) * 63.66197723 + 100.0;
    if (across < 0.0) across += 400.0;
    const double point[3] = {a.x, a.y, HeightOr(line.MeanHeight())};
    return ReduceDist(point, distance, across, direction);
}
