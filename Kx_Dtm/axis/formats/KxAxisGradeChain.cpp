#include "axis/formats/KxAxisGradeChain.h"

#include "axis/KxAxis.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxaxisgradechain
{
constexpr double kMinRadius = 0.0002;
constexpr int kDecimals = 4;

using Record = KxAxisGradeChain::Record;
using Vertex = KxAxisGradeChain::Vertex;

/// The point 1 m before the record's start on its grade.
Vertex Before(const Record& r)
{
    return {r.station - 1.0, r.elevation - r.grade / 1000.0, 0.0};
}

/// The intersection point of a rounding that starts at the record with the grade q (per mille) at its end: T along
/// its start tangent.
Vertex Intersection(const Record& r, double q)
{
    const double a = std::atan(r.grade / 1000.0);
    const double b = std::atan(q / 1000.0);
    const double t = std::tan(std::fabs(b - a) / 2.0) * std::fabs(r.radius);
    return {r.station + t * std::cos(a), r.elevation + t * std::sin(a), r.radius};
}

/// The vertices that close a chain ending with the rounding: its intersection point and the point 1 m after it
/// on its end slope; only the end of its start grade when the circle does not reach the record's end.
void CloseWithRounding(const Record& r, std::vector<Vertex>& vertices)
{
    const double a = std::atan(r.grade / 1000.0);
    const double cx = r.station + r.radius * std::sin(a);
    const double cy = r.elevation - r.radius * std::cos(a);
    const double end = r.station + r.length;
    const double sigma = r.radius < 0.0 ? -1.0 : 1.0;
    const double w = sigma * std::sqrt(r.radius * r.radius - (cx - end) * (cx - end));
    if (!std::isfinite(w) || std::fabs(w) < 1e-12) {
        vertices.push_back({end, r.elevation + r.grade * r.length / 1000.0, 0.0});
        return;
    }
    const double slope = (cx - end) / w;
    vertices.push_back(Intersection(r, slope * 1000.0));
    vertices.push_back({end + 1.0, cy + w + slope, 0.0});
}
} // namespace kxaxisgradechain

std::vector<KxAxisGradeChain::Vertex> KxAxisGradeChain::Vertices(const std::vector<Record>& records)
{
    using namespace kxaxisgradechain;
    std::vector<Vertex> vertices;
    if (records.empty()) return vertices;
    vertices.reserve(records.size() + 2);
    if (records.front().rounding) vertices.push_back(Before(records.front()));
    for (std::size_t j = 0; j + 1 < records.size(); ++j) {
        const Record& p = records[j];
                if (p.rounding)
            vertices.push_back(Intersection(p, records[j + 1].grade));
        else if (j == 0 || !records[j - 1].rounding)
            vertices.push_back({p.station, p.elevation, 0.0});
    }
    const Record& last = records.back();
    if (last.rounding) {
        CloseWithRounding(last, vertices);
        return vertices;
    }
    if (records.size() == 1 || !records[records.size() - 2].rounding)
        vertices.push_back({last.station, last.elevation, 0.0});
    vertices.push_back({last.station + last.length, last.elevation + last.grade * last.length / 1000.0, 0.0});
    return vertices;
}

int KxAxisGradeChain::Build(KxAxis& axis, const std::vector<Vertex>& vertices, bool allOrNothing)
{
    using namespace kxaxisgradechain;
    axis.SetGradientArc(1);
    const std::int64_t before = axis.GetVtElementCount();
    auto curvature = [](double radius) { return std::fabs(radius) > kMinRadius ? 1.0 / std::fabs(radius) : 0.0; };
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const Vertex& a = vertices[i];
        const Vertex& b = vertices[i + 1];
        if (axis.AddVtElement(Round(a.elevation, kDecimals), Round(b.elevation, kDecimals),
                              Round(a.station, kDecimals), Round(b.station, kDecimals), curvature(a.radius),
                              curvature(b.radius)))
            continue;
        if (!allOrNothing) break;
        while (axis.GetVtElementCount() > before)
            axis.DeleteVtElement(axis.GetVtElementCount() - 1);
        return 0;
    }
    return axis.GetVtElementCount() > before ? 1 : 0;
}
