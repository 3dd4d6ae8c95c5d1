// KxTrimSolution: the crossings of a clicked polyline with the cutting line and the sides chosen for a trim or an
// extension.

#include "linecons/KxTrimSolution.h"

#include "api/KxProject.h"
#include "linecons/KxTrimLegs.h"

#include <algorithm>
#include <cmath>

namespace kxtrimsolution
{
/// Crossings within this much (m) of the line's start or end lie on the vertex, not strictly inside.
constexpr double kStationSlack = 1e-9;
/// The arc markers of KxProject::GetLineEntries.
constexpr std::int64_t kShortArcMarker = -1;
constexpr std::int64_t kLongArcMarker = -2;

// Exact comparison on purpose: 1e100 is a marker for a missing value, not a measured number, so no
// tolerance applies.
bool Has(double value)
{
    return value != KxTrimSolution::kNoValue;
}
} // namespace kxtrimsolution

double KxTrimSolution::Line::Length() const
{
    return KxTrimLegs(*this).Length();
}

// Fewer than three vertices never count as closed, so a line that runs out and back between two
// points has to have at least one vertex between equal ends. The ends match by the same project
// point or by exactly equal coordinates; two unset point indices (-1) do not match each other.
bool KxTrimSolution::Line::IsClosed() const
{
    if (vertices.size() < 3) return false;
    const Vertex& a = vertices.front();
    const Vertex& b = vertices.back();
    return (a.point >= 0 && a.point == b.point) || (a.x == b.x && a.y == b.y);
}

bool KxTrimSolution::Line::IsFull3D() const
{
    // The test for empty is needed because all_of is true for an empty range.
    return !vertices.empty() &&
           std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return kxtrimsolution::Has(v.z); });
}

// Compares index and plane geometry exactly. Heights, name and object type do not count, so two
// copies that differ only in a vertex height are equal.
bool KxTrimSolution::Line::IsEqual(const Line& other) const
{
    if (index != other.index || vertices.size() != other.vertices.size()) return false;
    for (std::size_t k = 0; k < vertices.size(); ++k)
        if (vertices[k].point != other.vertices[k].point || vertices[k].x != other.vertices[k].x ||
            vertices[k].y != other.vertices[k].y || vertices[k].radius != other.vertices[k].radius ||
            vertices[k].longArc != other.vertices[k].longArc)
            return false;
    return true;
}

double KxTrimSolution::Line::StationOfSegment(std::size_t segment) const
{
    // A segment index past the end is clamped and gives the station of the last vertex.
    const std::vector<double> stations = KxTrimLegs(*this).VertexStations();
    return stations[std::min(segment, stations.size() - 1)];
}

void KxTrimSolution::Line::PositionAt(double station, double& x, double& y) const
{
    KxTrimLegs(*this).PositionAt(station, x, y);
}

std::optional<double> KxTrimSolution::Line::StationOf(double x, double y) const
{
    if (vertices.size() < 2) return std::nullopt;
    return KxTrimLegs(*this).StationOf(x, y, !IsClosed());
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
    std::size_t radius = 0;
    std::int64_t marker = 0;
    // A marker applies to the next vertex, and radii are used up in marker order. Entries 5, -2, 8
    // with radii {12.5} give vertex 5 radius 0 and vertex 8 radius 12.5 with longArc set.
    for (const std::int64_t entry : entries) {
        if (entry == kxtrimsolution::kShortArcMarker || entry == kxtrimsolution::kLongArcMarker) {
            marker = entry;
            continue;
        }
        // Other negative entries are skipped without clearing a pending marker, which then goes to
        // the next real vertex.
        if (entry < 0) continue;
        const KxPoint3D p = project.GetPoint3D(entry);
        // One vertex without a position rejects the whole line; leaving it out would change the
        // shape and shift all later stations.
        if (!kxtrimsolution::Has(p.x) || !kxtrimsolution::Has(p.y)) return std::nullopt;
        Vertex v{p.x, p.y, p.z, entry};
        if (marker && radius < radii.size() && !line.vertices.empty()) {
            v.radius = radii[radius];
            v.longArc = marker == kxtrimsolution::kLongArcMarker;
        }
        // The radius is counted even when the vertex could not take it (a marker before the first
        // vertex), so that later markers keep their own radii.
        if (marker) ++radius;
        marker = 0;
        line.vertices.push_back(v);
    }
    if (line.vertices.size() < 2 || line.Length() <= 0.0) return std::nullopt;
    return line;
}

std::vector<KxTrimSolution::Crossing> KxTrimSolution::Intersect(const Line& line, const Line& cut, bool extendLine)
{
    if (line.vertices.size() < 2 || cut.vertices.size() < 2) return {};
    return KxTrimLegs::Intersect(KxTrimLegs(line), extendLine && !line.IsClosed(), KxTrimLegs(cut), !cut.IsClosed());
}

KxTrimSolution::KxTrimSolution(Line line, Line cut, double clickX, double clickY, int mode, std::int64_t firstRow,
                               std::int64_t number)
    : m_line(std::move(line)), m_cut(std::move(cut)), m_clickX(clickX), m_clickY(clickY), m_firstRow(firstRow),
      m_number(number), m_mode(mode == kExtend ? kExtend : kTrim)
{}

// A chosen start side makes this return the earlier result. With only an end side or no side
// chosen the search runs again from scratch, so m_endSide is cleared first: ChooseSides fills it
// only while it is negative.
int KxTrimSolution::Search()
{
    if (m_startSide != -1) return int(m_crossings.size());
    m_crossings.clear();
    m_endSide = -1;
    Accept(Intersect(m_line, m_cut, m_mode == kExtend));
    if (!m_crossings.empty()) ChooseSides();
    return int(m_crossings.size());
}

int KxTrimSolution::Renew(const Line& cut)
{
    m_cut = cut;
    // Without this reset Search would return the crossings of the previous cutting line.
    m_startSide = -1;
    return Search();
}

// Keeps the order of the input, sorted by line station, which ChooseSides relies on. Of crossings
// closer than kSameCrossing, as where the cutting line passes through a vertex and meets both
// legs, the first accepted one stays.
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
        // Trimming needs crossings strictly inside the line, extending needs them strictly
        // outside. On a line of length 10, station 4 counts only for a trim, -3 and 12 only for an
        // extension, and 10 for neither.
        if (m_mode == kTrim ? !inside : onLine) continue;
        m_crossings.push_back(c);
    }
}

void KxTrimSolution::ChooseSides()
{
    const std::optional<double> click = m_line.StationOf(m_clickX, m_clickY);
    // Both sides stay -1 here, although Search still returns the number of crossings.
    if (!click) return;
    const double s = *click;
    const std::int64_t count = std::int64_t(m_crossings.size());
    if (m_mode == kTrim) {
        // The last station below the click and the first above it win. With crossings at 2, 5 and
        // 8 and the click at 6, the start side is index 1 and the end side index 2. A crossing
        // exactly at the click is taken for neither side.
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
    // An extension chooses one side at most. With length 10 and crossings at -7, -3 and 14, a
    // click at 2 takes index 1 (-3) and a click at 8 takes index 2 (14). A click exactly at the
    // middle tries the end first.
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
    const std::vector<double> stations = KxTrimLegs(p).VertexStations();
    // The segment the station lies on: the first or last one outside the line.
    const std::size_t n = p.vertices.size() - 1;
    // Only inner vertices are searched, so stations outside the line fall on the first or last
    // segment. With stations 0, 10, 30: t = -3 gives k = 0, t = 12 gives k = 1, and t = 10 still
    // belongs to k = 0.
    const auto after = std::lower_bound(stations.begin() + 1, stations.end() - 1, t);
    const std::size_t k = std::min(n - 1, std::size_t(after - stations.begin()) - 1);
    const Vertex& a = p.vertices[k];
    const Vertex& b = p.vertices[k + 1];
    if (!kxtrimsolution::Has(a.z) || !kxtrimsolution::Has(b.z)) return kNoValue;
    const double t1 = stations[k];
    const double t2 = stations[k + 1];
    // A segment of zero length would divide by zero below.
    if (t2 == t1) return a.z;
    // Outside the line this extrapolates the slope of the end segment: heights 100 at station 0
    // and 101 at 10 give 99.7 at -3.
    return a.z + (b.z - a.z) * (t - t1) / std::abs(t2 - t1);
}

// The code must reach the mode: the line's height needs 2, the mean needs 3. Code 2 also passes
// for the cutting line's height; HeightAt then decides by the two vertices around the crossing.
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
