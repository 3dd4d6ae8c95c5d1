/*
 * Turns an array of undulation points into a triangulation and reads heights back from it.
 * Triangulate first flags the points, thins close groups through the flags of the array's subset
 * and then hands the rest to the model. GetUndulation asks the model for the plane height and
 * falls back on a scan of the line table when the position lies outside. The lookup relies on the
 * lines that the triangulation left in the model, so Triangulate has to come first.
 */
#include "facade/KxDtmGeoid.h"

#include "model/KxDtmBase.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"

#include <cmath>
#include <utility>
#include <vector>

namespace kxdtmgeoid
{
/// The distance of the position from the side P1 -> P2 and the side's value there: the end point's beyond an end,
/// else the value linear along the side at the foot of the perpendicular.
double SideDistance(double x, double y, const double p1[3], const double p2[3], double* value)
{
    const double dx = p2[0] - p1[0];
    const double dy = p2[1] - p1[1];
    const double length = std::hypot(dx, dy);
    // Signed length along the side from P1. A side of zero length gets -1, so it is treated as the
    // point P1 and the divisions further down are never reached with zero. For P1 (0, 0, 40), P2
    // (10, 0, 42) and position (4, 3) it is 4, which gives the value 40.8 and the distance 3.
    const double along = length > 0.0 ? ((x - p1[0]) * dx + (y - p1[1]) * dy) / length : -1.0;
    if (along < 0.0) {
        *value = p1[2];
        return std::hypot(x - p1[0], y - p1[1]);
    }
    if (along > length) {
        *value = p2[2];
        return std::hypot(x - p2[0], y - p2[1]);
    }
    *value = p1[2] + (p2[2] - p1[2]) * along / length;
    return std::fabs((x - p1[0]) * dy - (y - p1[1]) * dx) / length;
}
} // namespace kxdtmgeoid

int KxDtmGeoid::Triangulate(KxFeedback& feedback)
{
    KxPointDtmSubset& subset = m_points.DtmSubset();
    // Sets every flag again, so points dropped by an earlier run take part in the grouping anew.
    for (std::int64_t k = 0; k < m_points.GetCount(); ++k)
        subset.SetFlag(k, 1);
    if (KeepFirstOfGroups() <= 2) return 0;
    return m_base.TriangulateAll(1, feedback, kTolerance, 1) != 0 ? 1 : 0;
}

std::int64_t KxDtmGeoid::KeepFirstOfGroups()
{
    KxPointDtmSubset& subset = m_points.DtmSubset();
    const std::int64_t count = subset.GetCount();
    std::vector<std::int64_t> groups(static_cast<std::size_t>(count), 0);
    const std::int64_t groupCount = count > 0 ? subset.GetNearPoints(groups.data(), kMergeDistance) : 0;
    if (groupCount == 0) return count;
    // The members as (store index, group), and per group the store index it keeps: the lowest, first in array order.
    std::vector<std::pair<std::int64_t, std::int64_t>> members;
    // Group 0 means that a point has no close neighbour, and real groups count from 1, hence the
    // extra element. A group with store indices 12, 5 and 9 keeps 5.
    std::vector<std::int64_t> kept(static_cast<std::size_t>(groupCount + 1), -1);
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t group = groups[static_cast<std::size_t>(i)];
        if (group == 0) continue;
        const std::int64_t real = subset.GetRealIndex(i);
        members.emplace_back(real, group);
        std::int64_t& first = kept[static_cast<std::size_t>(group)];
        if (first < 0 || real < first) first = real;
    }
    // Flags are cleared only after all subset indices have been translated to store indices, so no
    // translation depends on a subset that is already shrinking.
    for (const auto& [real, group] : members)
        if (real != kept[static_cast<std::size_t>(group)]) subset.SetFlag(real, 0);
    return subset.GetCount();
}

int KxDtmGeoid::GetUndulation(double x, double y, double* undulation)
{
    double z = 0.0;
    const int found = m_base.InterpolateElevation(x, y, &z, kTolerance);
    // Results 0 and 1 both carry a usable plane height and -1 gives up; any other result goes on
    // to the hull search.
    if (found == 0 || found == 1) {
        *undulation = z;
        return 1;
    }
    if (found == -1) return 0;
    const double distance = NearestHullValue(x, y, undulation);
    kxw::Trace(QStringLiteral("Dtm.GetUndulation: X=%f Y=%f dMin=%f Height=%f"), x, y, distance, *undulation);
    return 1;
}

double KxDtmGeoid::NearestHullValue(double x, double y, double* value) const
{
    std::int64_t rows = 0;
    const std::int64_t* table = m_base.GetLineTable(&rows);
    double nearest = 1e20;
    for (std::int64_t r = 0; table && r < rows; ++r) {
        const std::int64_t* row = table + 5 * r;
        // Columns 2 and 3 hold the triangles on the two sides of the line; with both filled it
        // lies inside and is skipped. Columns 0 and 1 count points from 1 while GetPoint counts
        // from 0, hence the subtraction below.
        if (row[2] != 0 && row[3] != 0) continue;
        double p1[3] = {};
        double p2[3] = {};
        m_base.GetPoint(row[0] - 1, &p1[0], &p1[1], &p1[2], nullptr, nullptr);
        m_base.GetPoint(row[1] - 1, &p2[0], &p2[1], &p2[2], nullptr, nullptr);
        double sideValue = 0.0;
        const double distance = kxdtmgeoid::SideDistance(x, y, p1, p2, &sideValue);
        // Strictly smaller, so of two sides equally near the first row of the table wins.
        if (distance < nearest) {
            nearest = distance;
            *value = sideValue;
        }
    }
    return nearest;
}
