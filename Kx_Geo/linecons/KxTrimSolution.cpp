// KxTrimSolution: the crossings of a clicked polyline with the cutting line and the sides chosen for a trim or an
// extension.

#include "linecons/KxTrimSolution.h"

#include "api/KxProject.h"

#include <algorithm>
#include <cmath>

namespace kxtrimsolution
{
/// Parameters within this much of a segment's ends still count as on the segment (rounding of the crossing).
constexpr double kParamSlack = 1e-12;
/// Crossings within this much (m) of the line's start or end lie on the vertex, not strictly inside.
constexpr double kStationSlack = 1e-9;
/// Segments whose direction determinant is at most this are parallel.
constexpr double kParallel = 1e-9;

bool Has(double value)
{
    return value != KxTrimSolution::kNoValue;
}

struct Segment
{
    double ax, ay, bx, by;
    double DX() const { return bx - ax; }
    double DY() const { return by - ay; }
    double Length() const { return std::hypot(DX(), DY()); }
};

Segment SegmentOf(const KxTrimSolution::Line& line, std::size_t k)
{
    const auto& a = line.vertices[k];
    const auto& b = line.vertices[k + 1];
    return {a.x, a.y, b.x, b.y};
}

/// Whether the boxes of the two segments lie apart (by more than the rounding of a crossing on their edges).
bool Apart(const Segment& a, const Segment& b)
{
    constexpr double slack = 1e-9;
    return std::max(a.ax, a.bx) < std::min(b.ax, b.bx) - slack || std::max(b.ax, b.bx) < std::min(a.ax, a.bx) - slack ||
           std::max(a.ay, a.by) < std::min(b.ay, b.by) - slack || std::max(b.ay, b.by) < std::min(a.ay, a.by) - slack;
}

/// Whether the segment parameter t lies on segment k of n, the first and last prolonged when asked.
bool OnSegment(double t, std::size_t k, std::size_t n, bool prolong)
{
    const bool before = t >= -kParamSlack;
    const bool after = t <= 1.0 + kParamSlack;
    if (!prolong) return before && after;
    return (before || k == 0) && (after || k + 1 == n);
}
} // namespace kxtrimsolution

double KxTrimSolution::Line::Length() const
{
    return vertices.size() < 2 ? 0.0 : StationOfSegment(vertices.size() - 1);
}

bool KxTrimSolution::Line::IsClosed() const
{
    if (vertices.size() < 3) return false;
    const Vertex& a = vertices.front();
    const Vertex& b = vertices.back();
    return (a.point >= 0 && a.point == b.point) || (a.x == b.x && a.y == b.y);
}

bool KxTrimSolution::Line::IsFull3D() const
{
    return !vertices.empty() &&
           std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return kxtrimsolution::Has(v.z); });
}

bool KxTrimSolution::Line::IsEqual(const Line& other) const
{
    if (index != other.index || vertices.size() != other.vertices.size()) return false;
    for (std::size_t k = 0; k < vertices.size(); ++k)
        if (vertices[k].point != other.vertices[k].point || vertices[k].x != other.vertices[k].x ||
            vertices[k].y != other.vertices[k].y)
            return false;
    return true;
}

double KxTrimSolution::Line::StationOfSegment(std::size_t segment) const
{
    double station = 0.0;
    for (std::size_t k = 0; k < segment && k + 1 < vertices.size(); ++k)
        station += kxtrimsolution::SegmentOf(*this, k).Length();
    return station;
}

void KxTrimSolution::Line::PositionAt(double station, double& x, double& y) const
{
    const std::size_t n = vertices.size() - 1;
    std::size_t k = 0;
    double start = 0.0;
    while (k + 1 < n && start + kxtrimsolution::SegmentOf(*this, k).Length() < station) {
        start += kxtrimsolution::SegmentOf(*this, k).Length();
        ++k;
    }
    const kxtrimsolution::Segment s = kxtrimsolution::SegmentOf(*this, k);
    const double t = s.Length() > 0.0 ? (station - start) / s.Length() : 0.0;
    x = s.ax + t * s.DX();
    y = s.ay + t * s.DY();
}

std::optional<double> KxTrimSolution::Line::StationOf(double x, double y) const
{
    if (vertices.size() < 2) return std::nullopt;
    const std::size_t n = vertices.size() - 1;
    const bool prolong = !IsClosed();
    std::optional<double> best;
    double bestDistance = 0.0;
    double start = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const kxtrimsolution::Segment s = kxtrimsolution::SegmentOf(*this, k);
        const double length = s.Length();
        if (length > 0.0) {
            double t = ((x - s.ax) * s.DX() + (y - s.ay) * s.DY()) / (length * length);
            if (!(prolong && k == 0 && t < 0.0)) t = std::max(t, 0.0);
            if (!(prolong && k + 1 == n && t > 1.0)) t = std::min(t, 1.0);
            const double distance = std::hypot(s.ax + t * s.DX() - x, s.ay + t * s.DY() - y);
            if (!best || distance < bestDistance) {
                best = start + t * length;
                bestDistance = distance;
            }
        }
        start += length;
    }
    return best;
}

std::optional<KxTrimSolution::Line> KxTrimSolution::ReadLine(const KxProject& project, std::int64_t index)
{
    if (index < 0 || index >= project.GetLineCount(0)) return std::nullopt;
    std::vector<std::int64_t> entries;
    std::vector<double> radii;
    project.GetLineEntries(index, entries, radii);
    Line line;
    line.index = index;
    line.name = project.GetLineName(index);
    line.info = project.GetLineObjInfo(index);
    line.hasArcs = !radii.empty();
    for (const std::int64_t entry : entries) {
        if (entry < 0) continue;
        const KxPoint3D p = project.GetPoint3D(entry);
        if (!kxtrimsolution::Has(p.x) || !kxtrimsolution::Has(p.y)) return std::nullopt;
        line.vertices.push_back({p.x, p.y, p.z, entry});
    }
    if (line.vertices.size() < 2 || line.Length() <= 0.0) return std::nullopt;
    return line;
}

std::vector<KxTrimSolution::Crossing> KxTrimSolution::Intersect(const Line& line, const Line& cut, bool extendLine)
{
    using namespace kxtrimsolution;
    std::vector<Crossing> found;
    if (line.vertices.size() < 2 || cut.vertices.size() < 2) return found;
    const std::size_t n = line.vertices.size() - 1;
    const std::size_t m = cut.vertices.size() - 1;
    const bool prolongLine = extendLine && !line.IsClosed();
    const bool prolongCut = !cut.IsClosed();
    double lineStart = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Segment a = SegmentOf(line, i);
        double cutStart = 0.0;
        for (std::size_t j = 0; j < m; ++j) {
            const Segment b = SegmentOf(cut, j);
            const bool bounded = !(prolongLine && (i == 0 || i + 1 == n)) && !(prolongCut && (j == 0 || j + 1 == m));
            if (bounded && Apart(a, b)) {
                cutStart += b.Length();
                continue;
            }
            const double det = a.DX() * b.DY() - a.DY() * b.DX();
            if (std::abs(det) > kParallel) {
                const double ex = b.ax - a.ax, ey = b.ay - a.ay;
                const double t = (ex * b.DY() - ey * b.DX()) / det;
                const double u = (ex * a.DY() - ey * a.DX()) / det;
                if (OnSegment(t, i, n, prolongLine) && OnSegment(u, j, m, prolongCut))
                    found.push_back(
                        {a.ax + t * a.DX(), a.ay + t * a.DY(), lineStart + t * a.Length(), cutStart + u * b.Length()});
            }
            cutStart += b.Length();
        }
        lineStart += a.Length();
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Crossing& p, const Crossing& q) { return p.lineStation < q.lineStation; });
    return found;
}

KxTrimSolution::KxTrimSolution(Line line, Line cut, double clickX, double clickY, int mode, std::int64_t firstRow,
                               std::int64_t number)
    : m_line(std::move(line)), m_cut(std::move(cut)), m_clickX(clickX), m_clickY(clickY), m_firstRow(firstRow),
      m_number(number), m_mode(mode == kExtend ? kExtend : kTrim)
{}

int KxTrimSolution::Search()
{
    if (m_startSide != -1) return int(m_crossings.size());
    m_crossings.clear();
    m_endSide = -1;
    if (m_line.hasArcs || m_cut.hasArcs) return 0;
    Accept(Intersect(m_line, m_cut, m_mode == kExtend));
    if (!m_crossings.empty()) ChooseSides();
    return int(m_crossings.size());
}

int KxTrimSolution::Renew(const Line& cut)
{
    m_cut = cut;
    m_startSide = -1;
    return Search();
}

void KxTrimSolution::Accept(const std::vector<Crossing>& found)
{
    using namespace kxtrimsolution;
    const double length = m_line.Length();
    for (const Crossing& c : found) {
        const bool near = std::any_of(m_crossings.begin(), m_crossings.end(), [&](const Crossing& a) {
            return std::hypot(a.x - c.x, a.y - c.y) < kSameCrossing;
        });
        if (near) continue;
        const bool inside = c.lineStation > kStationSlack && c.lineStation < length - kStationSlack;
        const bool onLine = c.lineStation >= -kStationSlack && c.lineStation <= length + kStationSlack;
        if (m_mode == kTrim ? !inside : onLine) continue;
        m_crossings.push_back(c);
    }
}

void KxTrimSolution::ChooseSides()
{
    const std::optional<double> click = m_line.StationOf(m_clickX, m_clickY);
    if (!click) return;
    const double s = *click;
    const std::int64_t count = std::int64_t(m_crossings.size());
    if (m_mode == kTrim) {
        for (std::int64_t k = 0; k < count; ++k) {
            const double station = m_crossings[std::size_t(k)].lineStation;
            if (station < s) m_startSide = k;
            if (station > s && m_endSide < 0) m_endSide = k;
        }
        return;
    }
    const double length = m_line.Length();
    auto lastBeforeStart = [&] {
        std::int64_t found = -1;
        for (std::int64_t k = 0; k < count; ++k)
            if (m_crossings[std::size_t(k)].lineStation < 0.0) found = k;
        return found;
    };
    if (s < length / 2.0) m_startSide = lastBeforeStart();
    if (m_startSide < 0 || s >= length / 2.0) {
        for (std::int64_t k = 0; k < count && m_endSide < 0; ++k)
            if (m_crossings[std::size_t(k)].lineStation > length) m_endSide = k;
        if (m_endSide >= 0)
            m_startSide = -1;
        else
            m_startSide = lastBeforeStart();
    }
}

int KxTrimSolution::Get3DCode() const
{
    return (m_cut.IsFull3D() ? 1 : 0) + (m_line.IsFull3D() ? 2 : 0);
}

double KxTrimSolution::HeightAt(bool alongLine, int crossing) const
{
    if (crossing < 0 || crossing >= int(m_crossings.size())) return kNoValue;
    const Line& p = alongLine ? m_line : m_cut;
    const double t =
        alongLine ? m_crossings[std::size_t(crossing)].lineStation : m_crossings[std::size_t(crossing)].cutStation;
    std::vector<double> stations(1, 0.0);
    for (std::size_t k = 0; k + 1 < p.vertices.size(); ++k)
        stations.push_back(stations.back() + kxtrimsolution::SegmentOf(p, k).Length());
    // The segment the station lies on: the first or last one outside the line.
    const std::size_t n = p.vertices.size() - 1;
    const auto after = std::lower_bound(stations.begin() + 1, stations.end() - 1, t);
    const std::size_t k = std::min(n - 1, std::size_t(after - stations.begin()) - 1);
    const Vertex& a = p.vertices[k];
    const Vertex& b = p.vertices[k + 1];
    if (!kxtrimsolution::Has(a.z) || !kxtrimsolution::Has(b.z)) return kNoValue;
    const double t1 = stations[k];
    const double t2 = stations[k + 1];
    if (t2 == t1) return a.z;
    return a.z + (b.z - a.z) * (t - t1) / std::abs(t2 - t1);
}

double KxTrimSolution::PointHeight(int heightMode, bool interpolate, int crossing) const
{
    if (!interpolate || heightMode < kCutHeight || heightMode > kMeanHeight || Get3DCode() < heightMode)
        return kNoValue;
    if (heightMode == kCutHeight) return HeightAt(false, crossing);
    if (heightMode == kLineHeight) return HeightAt(true, crossing);
    const double a = HeightAt(false, crossing);
    const double b = HeightAt(true, crossing);
    return kxtrimsolution::Has(a) && kxtrimsolution::Has(b) ? (a + b) / 2.0 : kNoValue;
}
