// KxDrawBase: measuring vertex lists with arcs - enclosed area with centroid, length and turning; the
// intersections of two lines with their stations and segments (optionally with the lines prolonged along
// their end tangents); area and arc length in UTM coordinates.
//
// Area: a fan of triangles from the first vertex (positive for clockwise turning) plus, for every arc, its
// circular segment R L / 2 - (R - s) c / 2, added for a clockwise arc and subtracted for a counter-clockwise
// one. The centroid of an arc segment is taken at 4 R sin(theta / 2) / (3 theta) from the centre, which is
// the centroid distance of the circular sector, not of the segment: this is the suite's convention and
// its numbers are kept.
//
// Intersections: the chords of both lines are intersected as bounded segments in the order (segment of
// line 1, segment of line 2); a crossing on an arc is then moved onto the arc by shifting the chords
// parallel until both deviations fall below a tenth of the position tolerance. Lines of 1e4 vertices and
// more are common, so the pairs of chords come from a uniform grid over the second line (boxes grown by
// the 1e-4 touch distance of collinear chords), sorted per segment of line 1 so that the order found is
// the one of the plain double loop, and the 1e-5 duplicate test looks only at crossings of neighbouring
// cells of a hash grid.

#include "drawing/KxDrawBase.h"

#include "app/KxCoreServices.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace
{
constexpr double kMeasureStraightBulge = 1e-16;
/// Crossings nearer than this to an earlier one are the same crossing.
constexpr double kMeasureDuplicate = 1e-5;
/// Margin of the chord boxes: collinear chords meet where ends lie within 1e-4.
constexpr double kMeasureBoxMargin = 2e-4;
constexpr int kMeasureMaxRefinements = 1000;
/// Below this many chord pairs the plain double loop is quicker than building the grid.
constexpr std::int64_t kMeasurePlainPairs = 4096;

using MeasureLine = std::vector<tagPOLYVERTEX>;

/// One result: position, stations and segment indices on both lines.
struct MeasureHit
{
    double x = 0.0;
    double y = 0.0;
    double station1 = 0.0;
    double station2 = 0.0;
    std::int64_t segment1 = 0;
    std::int64_t segment2 = 0;
};

/// A raw crossing of two chords with their entry indices.
struct MeasureCrossing
{
    KxPoint point;
    std::int64_t entry1 = 0;
    std::int64_t entry2 = 0;
};

/// The prolongations of a line that its extension mode asks for.
struct MeasureEnds
{
    KxLine start;
    KxLine end;
    bool asked = false; ///< the mode asks for a prolongation, whether or not the line gives one
    bool hasStart = false;
    bool hasEnd = false;
};

KxLine MeasureChord(const MeasureLine& line, std::int64_t entry)
{
    const tagPOLYVERTEX& a = line[static_cast<size_t>(entry)];
    const tagPOLYVERTEX& b = line[static_cast<size_t>(entry) + 1];
    return KxLine(a.x, a.y, b.x, b.y);
}

/// Remembers accepted crossings in cells of twice the duplicate distance, so that a point within that
/// distance of an accepted one lies in the same or a neighbouring cell.
class MeasureSeenPoints
{
public:
    /// True when the point lies 1e-5 or more from every remembered one; it is remembered then.
    bool AddIfNew(const KxPoint& p)
    {
        const double cx = std::floor(p.x / kCell);
        const double cy = std::floor(p.y / kCell);
        if (!(std::fabs(cx) < kMaxCell && std::fabs(cy) < kMaxCell)) return AddFar(p);
        const auto ix = static_cast<std::int64_t>(cx);
        const auto iy = static_cast<std::int64_t>(cy);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto found = m_cells.find(Key(ix + dx, iy + dy));
                if (found == m_cells.end()) continue;
                for (const KxPoint& q : found->second)
                    if (q.DistTo(p) < kMeasureDuplicate) return false;
            }
        m_cells[Key(ix, iy)].push_back(p);
        return true;
    }

private:
    static constexpr double kCell = 2.0 * kMeasureDuplicate;
    static constexpr double kMaxCell = 1e15;

    static std::uint64_t Key(std::int64_t ix, std::int64_t iy)
    {
        return static_cast<std::uint64_t>(ix) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(iy);
    }
    /// Points too far out for the cells (or not finite) are compared with each other only.
    bool AddFar(const KxPoint& p)
    {
        for (const KxPoint& q : m_far)
            if (q.DistTo(p) < kMeasureDuplicate) return false;
        m_far.push_back(p);
        return true;
    }

    std::unordered_map<std::uint64_t, std::vector<KxPoint>> m_cells;
    std::vector<KxPoint> m_far;
};

struct MeasureBox
{
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;

    bool Overlaps(const MeasureBox& other) const
    {
        return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
    }
};

MeasureBox MeasureChordBox(const MeasureLine& line, std::int64_t entry)
{
    const tagPOLYVERTEX& a = line[static_cast<size_t>(entry)];
    const tagPOLYVERTEX& b = line[static_cast<size_t>(entry) + 1];
    return {std::min(a.x, b.x) - kMeasureBoxMargin, std::min(a.y, b.y) - kMeasureBoxMargin,
            std::max(a.x, b.x) + kMeasureBoxMargin, std::max(a.y, b.y) + kMeasureBoxMargin};
}

/// Uniform grid of the chords of a line: for each cell the chords whose box touches it.
class MeasureChordGrid
{
public:
    /// False when the line's coordinates do not allow a grid (not finite).
    bool Build(const MeasureLine& line)
    {
        const auto chords = static_cast<std::int64_t>(line.size()) - 1;
        m_boxes.resize(static_cast<size_t>(chords));
        MeasureBox all{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (std::int64_t j = 0; j < chords; ++j) {
            const MeasureBox box = MeasureChordBox(line, j);
            if (!std::isfinite(box.minX) || !std::isfinite(box.minY) || !std::isfinite(box.maxX) ||
                !std::isfinite(box.maxY))
                return false;
            m_boxes[static_cast<size_t>(j)] = box;
            all = {std::min(all.minX, box.minX), std::min(all.minY, box.minY), std::max(all.maxX, box.maxX),
                   std::max(all.maxY, box.maxY)};
        }
        m_all = all;
        const double width = all.maxX - all.minX;
        const double height = all.maxY - all.minY;
        // About one chord per cell, cells roughly square.
        const double cell = std::sqrt(width * height / static_cast<double>(chords));
        m_columns = CellCount(width, cell, chords);
        m_rows = CellCount(height, cell, chords);
        m_cellWidth = width / static_cast<double>(m_columns);
        m_cellHeight = height / static_cast<double>(m_rows);
        Fill(chords);
        return true;
    }

    const MeasureBox& Box(std::int64_t chord) const { return m_boxes[static_cast<size_t>(chord)]; }

    /// The chords whose cells the box touches, ascending and without repeats; `stamp` and `mark` keep
    /// repeats out (stamp sized to the chord count).
    void Candidates(const MeasureBox& box, std::vector<std::int64_t>& stamp, std::int64_t mark,
                    std::vector<std::int64_t>& out) const
    {
        out.clear();
        if (!box.Overlaps(m_all)) return;
        const std::int64_t c0 = Column(box.minX);
        const std::int64_t c1 = Column(box.maxX);
        const std::int64_t r0 = Row(box.minY);
        const std::int64_t r1 = Row(box.maxY);
        for (std::int64_t r = r0; r <= r1; ++r)
            for (std::int64_t c = c0; c <= c1; ++c) {
                const auto cellIndex = static_cast<size_t>(r * m_columns + c);
                for (std::int64_t k = m_starts[cellIndex]; k < m_starts[cellIndex + 1]; ++k) {
                    const std::int64_t chord = m_chords[static_cast<size_t>(k)];
                    if (stamp[static_cast<size_t>(chord)] == mark) continue;
                    stamp[static_cast<size_t>(chord)] = mark;
                    out.push_back(chord);
                }
            }
        std::sort(out.begin(), out.end());
    }

private:
    static std::int64_t CellCount(double extent, double cell, std::int64_t chords)
    {
        const std::int64_t limit = std::max<std::int64_t>(1, std::min<std::int64_t>(chords, 4096));
        if (!(cell > 0.0) || !(extent > 0.0)) return 1;
        const double count = std::ceil(extent / cell);
        return count >= static_cast<double>(limit) ? limit : std::max<std::int64_t>(1, std::int64_t(count));
    }
    std::int64_t Column(double x) const { return Clamp((x - m_all.minX) / m_cellWidth, m_columns); }
    std::int64_t Row(double y) const { return Clamp((y - m_all.minY) / m_cellHeight, m_rows); }
    static std::int64_t Clamp(double cell, std::int64_t count)
    {
        if (!(cell > 0.0)) return 0;
        return cell >= static_cast<double>(count - 1) ? count - 1 : static_cast<std::int64_t>(cell);
    }
    /// Two passes: count the chords per cell, then place them (compressed rows).
    void Fill(std::int64_t chords)
    {
        const auto cells = static_cast<size_t>(m_columns * m_rows);
        m_starts.assign(cells + 1, 0);
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<std::int64_t> next;
            if (pass == 1) {
                for (size_t i = 0; i < cells; ++i)
                    m_starts[i + 1] += m_starts[i];
                m_chords.resize(static_cast<size_t>(m_starts[cells]));
                next.assign(m_starts.begin(), m_starts.end() - 1);
            }
            for (std::int64_t j = 0; j < chords; ++j) {
                const MeasureBox& box = m_boxes[static_cast<size_t>(j)];
                for (std::int64_t r = Row(box.minY); r <= Row(box.maxY); ++r)
                    for (std::int64_t c = Column(box.minX); c <= Column(box.maxX); ++c) {
                        const auto cellIndex = static_cast<size_t>(r * m_columns + c);
                        if (pass == 0)
                            ++m_starts[cellIndex + 1];
                        else
                            m_chords[static_cast<size_t>(next[cellIndex]++)] = j;
                    }
            }
        }
    }

    std::vector<MeasureBox> m_boxes;
    MeasureBox m_all;
    std::int64_t m_columns = 1;
    std::int64_t m_rows = 1;
    double m_cellWidth = 1.0;
    double m_cellHeight = 1.0;
    std::vector<std::int64_t> m_starts;
    std::vector<std::int64_t> m_chords;
};

/// Tests one pair of chords and records a new crossing.
void MeasureTestPair(const MeasureLine& line1, const MeasureLine& line2, std::int64_t i, std::int64_t j,
                     MeasureSeenPoints& seen, std::vector<MeasureCrossing>& out)
{
    const KxPoint p = MeasureChord(line1, i).Intersect(MeasureChord(line2, j), 0, 0.0);
    if (p.Valid() && seen.AddIfNew(p)) out.push_back({p, i, j});
}

/// Crossings of the chords of both lines, bounded, in the order of the double loop (line 1 outer).
std::vector<MeasureCrossing> MeasureRawCrossings(const MeasureLine& line1, const MeasureLine& line2)
{
    std::vector<MeasureCrossing> out;
    const auto chords1 = static_cast<std::int64_t>(line1.size()) - 1;
    const auto chords2 = static_cast<std::int64_t>(line2.size()) - 1;
    if (chords1 < 1 || chords2 < 1) return out;
    MeasureSeenPoints seen;
    MeasureChordGrid grid;
    if (chords1 * chords2 <= kMeasurePlainPairs || !grid.Build(line2)) {
        for (std::int64_t i = 0; i < chords1; ++i)
            for (std::int64_t j = 0; j < chords2; ++j)
                MeasureTestPair(line1, line2, i, j, seen, out);
        return out;
    }
    std::vector<std::int64_t> stamp(static_cast<size_t>(chords2), -1);
    std::vector<std::int64_t> candidates;
    for (std::int64_t i = 0; i < chords1; ++i) {
        const MeasureBox box = MeasureChordBox(line1, i);
        grid.Candidates(box, stamp, i, candidates);
        for (const std::int64_t j : candidates)
            if (box.Overlaps(grid.Box(j))) MeasureTestPair(line1, line2, i, j, seen, out);
    }
    return out;
}

/// A line prepared for refinement and stations: per entry the real vertex at or before it and the real
/// vertex after it, per real vertex its station.
class MeasureLineIndex
{
public:
    explicit MeasureLineIndex(const MeasureLine& line) : m_line(line)
    {
        const size_t size = line.size();
        m_realBefore.assign(size, -1);
        m_realIndex.assign(size, -1);
        m_realAfter.assign(size, -1);
        std::int64_t last = -1;
        std::int64_t real = -1;
        for (size_t i = 0; i < size; ++i) {
            if (!line[i].arcPoint) {
                last = static_cast<std::int64_t>(i);
                ++real;
            }
            m_realBefore[i] = last;
            m_realIndex[i] = real;
        }
        std::int64_t next = -1;
        for (size_t i = size; i-- > 0;) {
            m_realAfter[i] = next;
            if (!line[i].arcPoint) next = static_cast<std::int64_t>(i);
        }
        KxDrawBase::GetStationsOfVertices(line, m_stations);
    }

    const MeasureLine& Line() const { return m_line; }
    double FirstStation() const { return m_stations.front(); }
    double LastStation() const { return m_stations.back(); }
    std::int64_t LastEntry() const { return static_cast<std::int64_t>(m_line.size()) - 1; }

    /// The segment of a raw crossing on this line: its real start vertex, the arc it lies on (when it
    /// does) and the chord between the entries.
    struct Segment
    {
        std::int64_t realIndex = 0;
        const tagPOLYVERTEX* start = nullptr;
        KxLine chord;
        bool arc = false;
        double radius = 0.0; ///< signed, positive for a clockwise arc
        double cx = 0.0;
        double cy = 0.0;
    };

    Segment SegmentAt(std::int64_t entry) const
    {
        Segment s;
        s.chord = MeasureChord(m_line, entry);
        const std::int64_t first = m_realBefore[static_cast<size_t>(entry)];
        const std::int64_t second = m_realAfter[static_cast<size_t>(entry)];
        if (first < 0) return s;
        s.realIndex = m_realIndex[static_cast<size_t>(first)];
        s.start = &m_line[static_cast<size_t>(first)];
        if (second < 0 || !(std::fabs(s.start->bulge) > kMeasureStraightBulge)) return s;
        const tagPOLYVERTEX& end = m_line[static_cast<size_t>(second)];
        KxDrawBase::BulgeToRadius(s.start->x, s.start->y, end.x, end.y, s.start->bulge, &s.radius, nullptr, &s.cx,
                                  &s.cy);
        s.arc = s.radius != 0.0;
        return s;
    }

    /// Deviation of the point from the segment's arc (0 on a straight segment), positive to the right.
    static double Deviation(const Segment& s, const KxPoint& p)
    {
        if (!s.arc) return 0.0;
        const double u = std::fabs(s.radius) - std::hypot(p.x - s.cx, p.y - s.cy);
        return s.radius >= 0.0 ? -u : u;
    }

    /// Station of a point on the segment.
    double StationOf(const Segment& s, const KxPoint& p) const
    {
        if (!s.start) return FirstStation();
        const double base = m_stations[static_cast<size_t>(s.realIndex)];
        if (!s.arc) return base + std::hypot(p.x - s.start->x, p.y - s.start->y);
        const double from = std::atan2(s.start->y - s.cy, s.start->x - s.cx);
        const double to = std::atan2(p.y - s.cy, p.x - s.cx);
        // Counter-clockwise angle from the start, or clockwise for a clockwise arc.
        double angle = s.radius > 0.0 ? from - to : to - from;
        angle = std::fmod(angle + 4.0 * std::numbers::pi, 2.0 * std::numbers::pi);
        return base + std::fabs(s.radius) * angle;
    }

private:
    const MeasureLine& m_line;
    std::vector<std::int64_t> m_realBefore;
    std::vector<std::int64_t> m_realIndex;
    std::vector<std::int64_t> m_realAfter;
    std::vector<double> m_stations;
};

/// Moves a raw crossing onto the arcs of its segments; false when it moves away from an arc.
bool MeasureRefine(const MeasureLineIndex::Segment& s1, const MeasureLineIndex::Segment& s2, double tolerance,
                   KxPoint& p)
{
    double u1 = MeasureLineIndex::Deviation(s1, p);
    double u2 = MeasureLineIndex::Deviation(s2, p);
    const double first1 = std::fabs(u1);
    const double first2 = std::fabs(u2);
    double offset1 = 0.0;
    double offset2 = 0.0;
    for (int i = 0; i < kMeasureMaxRefinements && (std::fabs(u1) > tolerance || std::fabs(u2) > tolerance); ++i) {
        offset1 += u1;
        offset2 += u2;
        const KxLine moved1 = offset1 != 0.0 ? s1.chord.CalcParallel(offset1) : s1.chord;
        const KxLine moved2 = offset2 != 0.0 ? s2.chord.CalcParallel(offset2) : s2.chord;
        const KxPoint next = moved1.Intersect(moved2, 1, 0.0);
        if (!next.Valid()) return true;
        const bool settled = next.DistTo(p) < tolerance;
        p = next;
        if (settled) return true;
        u1 = MeasureLineIndex::Deviation(s1, p);
        u2 = MeasureLineIndex::Deviation(s2, p);
        if (std::fabs(u1) > first1 || std::fabs(u2) > first2) return false;
    }
    return true;
}

/// Results of two lines with the given prolongations; false when a refinement failed (the results so
/// far are kept).
bool MeasureIntersect(const MeasureLine& line1, const MeasureLine& line2, const MeasureEnds& ends1,
                      const MeasureEnds& ends2, double minDistance, bool sortByStation, std::vector<MeasureHit>& hits);

/// Each prolongation of one line against the other line. `first` tells whether the prolongations belong
/// to line 1.
bool MeasureProlongationAgainstLine(const MeasureLineIndex& own, const MeasureEnds& ends, const MeasureLine& other,
                                    bool first, std::vector<MeasureHit>& hits)
{
    const KxLine* lines[2] = {ends.hasStart ? &ends.start : nullptr, ends.hasEnd ? &ends.end : nullptr};
    for (int tag = 0; tag < 2; ++tag) {
        if (!lines[tag]) continue;
        MeasureLine prolongation(2);
        prolongation[0].x = lines[tag]->x1;
        prolongation[0].y = lines[tag]->y1;
        prolongation[1].x = lines[tag]->x2;
        prolongation[1].y = lines[tag]->y2;
        std::vector<MeasureHit> found;
        const bool done = first ? MeasureIntersect(prolongation, other, {}, {}, 0.0, false, found)
                                : MeasureIntersect(other, prolongation, {}, {}, 0.0, false, found);
        for (MeasureHit hit : found) {
            double& station = first ? hit.station1 : hit.station2;
            std::int64_t& segment = first ? hit.segment1 : hit.segment2;
            station = tag == 0 ? own.FirstStation() - station : own.LastStation() + station;
            segment = tag == 0 ? -1 : own.LastEntry();
            hits.push_back(hit);
        }
        if (!done) return false;
    }
    return true;
}

void MeasureProlongationPairs(const MeasureLineIndex& index1, const MeasureEnds& ends1, const MeasureLineIndex& index2,
                              const MeasureEnds& ends2, std::vector<MeasureHit>& hits)
{
    const KxLine* lines1[2] = {ends1.hasStart ? &ends1.start : nullptr, ends1.hasEnd ? &ends1.end : nullptr};
    const KxLine* lines2[2] = {ends2.hasStart ? &ends2.start : nullptr, ends2.hasEnd ? &ends2.end : nullptr};
    for (int tag1 = 0; tag1 < 2; ++tag1)
        for (int tag2 = 0; tag2 < 2; ++tag2) {
            if (!lines1[tag1] || !lines2[tag2]) continue;
            const KxPoint p = lines1[tag1]->Intersect(*lines2[tag2], 0, 0.0);
            if (!p.Valid()) continue;
            const double along1 = p.DistTo(lines1[tag1]->Start());
            const double along2 = p.DistTo(lines2[tag2]->Start());
            MeasureHit hit;
            hit.x = p.x;
            hit.y = p.y;
            hit.station1 = tag1 == 0 ? index1.FirstStation() - along1 : index1.LastStation() + along1;
            hit.station2 = tag2 == 0 ? index2.FirstStation() - along2 : index2.LastStation() + along2;
            hit.segment1 = tag1 == 0 ? -1 : index1.LastEntry();
            hit.segment2 = tag2 == 0 ? -1 : index2.LastEntry();
            hits.push_back(hit);
        }
}

/// Drops every result nearer than the distance to the result kept before it.
void MeasureDropNear(std::vector<MeasureHit>& hits, double minDistance)
{
    if (hits.size() < 2) return;
    size_t kept = 1;
    for (size_t i = 1; i < hits.size(); ++i) {
        const MeasureHit& before = hits[kept - 1];
        if (std::hypot(hits[i].x - before.x, hits[i].y - before.y) < minDistance) continue;
        hits[kept++] = hits[i];
    }
    hits.resize(kept);
}

bool MeasureIntersect(const MeasureLine& line1, const MeasureLine& line2, const MeasureEnds& ends1,
                      const MeasureEnds& ends2, double minDistance, bool sortByStation, std::vector<MeasureHit>& hits)
{
    const std::vector<MeasureCrossing> raw = MeasureRawCrossings(line1, line2);
    const bool prolong = ends1.asked || ends2.asked;
    if (raw.empty() && !prolong) return true;
    const MeasureLineIndex index1(line1);
    const MeasureLineIndex index2(line2);
    const double tolerance = KxCoreServices::Get().GetTolerance(0, 1);
    for (const MeasureCrossing& crossing : raw) {
        const MeasureLineIndex::Segment s1 = index1.SegmentAt(crossing.entry1);
        const MeasureLineIndex::Segment s2 = index2.SegmentAt(crossing.entry2);
        KxPoint p = crossing.point;
        if (!MeasureRefine(s1, s2, tolerance, p)) return false;
        hits.push_back({p.x, p.y, index1.StationOf(s1, p), index2.StationOf(s2, p), s1.realIndex, s2.realIndex});
    }
    if (!prolong) return true;
    MeasureProlongationPairs(index1, ends1, index2, ends2, hits);
    if (!MeasureProlongationAgainstLine(index1, ends1, line2, true, hits) ||
        !MeasureProlongationAgainstLine(index2, ends2, line1, false, hits))
        return false;
    if (minDistance > 1e-20) MeasureDropNear(hits, minDistance);
    if (sortByStation)
        std::stable_sort(hits.begin(), hits.end(),
                         [](const MeasureHit& a, const MeasureHit& b) { return a.station1 < b.station1; });
    return true;
}

/// The prolongations that the extension mode asks for (1 start, 2 end, 3 both; others none).
/// The prolongations that the extension mode asks for (1 start, 2 end, 3 both; others none). An end whose
/// tangent cannot be taken (a value list with arc points next to it) has none; the other end keeps its own.
template <class List> MeasureEnds MeasureEndsOf(const List& list, int mode)
{
    MeasureEnds ends;
    if (mode < 1 || mode > 3) return ends;
    ends.asked = true;
    KxDrawBase::GetTangentialExtensions(list, &ends.start, &ends.end);
    ends.hasStart = (mode & 1) != 0 && ends.start.Valid();
    ends.hasEnd = (mode & 2) != 0 && ends.end.Valid();
    return ends;
}

MeasureLine MeasureCopy(const KxPolyVertexArray& list)
{
    MeasureLine line;
    line.reserve(static_cast<size_t>(list.GetSize()));
    for (const tagPOLYVERTEX* vertex : list)
        line.push_back(*vertex);
    return line;
}

/// Adds the triangle of the fan from p0 over q to p: its signed area (positive clockwise) and its
/// centroid weighted by it.
void MeasureFanTriangle(const KxPoint& p0, const KxPoint& q, const KxPoint& p, double& area, double& sumX, double& sumY)
{
    const double a = ((p.y - q.y) * p0.x + (p0.y - p.y) * q.x + (q.y - p0.y) * p.x) / 2.0;
    area += a;
    sumX += a * (p0.x + q.x + p.x) / 3.0;
    sumY += a * (p0.y + q.y + p.y) / 3.0;
}
} // namespace

double KxDrawBase::CalcArea(const KxPolyVertexArray& vertices, KxPoint* centroid, double* length, int* clockwise)
{
    const std::int64_t count = vertices.GetSize();
    if (count < 2) return 0.0;
    const KxPoint p0(vertices[0]->x, vertices[0]->y);
    double straight = 0.0;
    double sumX = 0.0;
    double sumY = 0.0;
    for (std::int64_t i = 2; i < count; ++i)
        MeasureFanTriangle(p0, KxPoint(vertices[i - 1]->x, vertices[i - 1]->y), KxPoint(vertices[i]->x, vertices[i]->y),
                           straight, sumX, sumY);
    double arcs = 0.0;
    double total = 0.0;
    for (std::int64_t i = 0; i + 1 < count; ++i) {
        const tagPOLYVERTEX& a = *vertices[i];
        const tagPOLYVERTEX& b = *vertices[i + 1];
        const double chord = std::hypot(b.x - a.x, b.y - a.y);
        if (!(std::fabs(a.bulge) > kMeasureStraightBulge)) {
            total += chord;
            continue;
        }
        double radius = 0.0;
        double arcLength = 0.0;
        double cx = 0.0;
        double cy = 0.0;
        BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &radius, nullptr, &cx, &cy, &arcLength);
        total += arcLength;
        if (radius == 0.0) continue;
        const double r = std::fabs(radius);
        const double sagitta = std::fabs(chord / 2.0 * a.bulge);
        const double sign = radius > 0.0 ? 1.0 : -1.0;
        const double segment = sign * (r * arcLength / 2.0 - (r - sagitta) * chord / 2.0);
        // The arc bulges to the left of the chord when clockwise, to the right otherwise.
        const double theta = 4.0 * std::atan(std::fabs(a.bulge));
        const double distance = 4.0 * r * std::sin(theta / 2.0) / (3.0 * theta);
        const double nx = -(b.y - a.y) / chord * sign;
        const double ny = (b.x - a.x) / chord * sign;
        arcs += segment;
        sumX += segment * (cx + distance * nx);
        sumY += segment * (cy + distance * ny);
    }
    const double area = straight + arcs;
    if (centroid) *centroid = std::fabs(area) >= 1e-8 ? KxPoint(sumX / area, sumY / area) : KxPoint(sumX, sumY);
    if (length) *length = total;
    if (clockwise) *clockwise = straight > 0.0 ? 1 : 0;
    return std::fabs(area);
}

std::int64_t KxDrawBase::CalcIntersection(const KxPolyVertexArray& line1, const KxPolyVertexArray& line2,
                                          KxDoubleArray* xs, KxDoubleArray* ys, int extension1, int extension2,
                                          KxDoubleArray* stations1, KxDoubleArray* stations2, double minDistance,
                                          KxIntArray* segments1, KxIntArray* segments2)
{
    std::vector<MeasureHit> hits;
    const bool done = MeasureIntersect(MeasureCopy(line1), MeasureCopy(line2), MeasureEndsOf(line1, extension1),
                                       MeasureEndsOf(line2, extension2), minDistance, stations1 && stations2, hits);
    const auto count = static_cast<std::int64_t>(hits.size());
    const auto fill = [&hits, count](auto* array, auto value) {
        if (!array) return;
        array->RemoveAll();
        array->SetSize(count);
        for (std::int64_t i = 0; i < count; ++i)
            (*array)[i] = value(hits[static_cast<size_t>(i)]);
    };
    fill(xs, [](const MeasureHit& h) { return h.x; });
    fill(ys, [](const MeasureHit& h) { return h.y; });
    fill(stations1, [](const MeasureHit& h) { return h.station1; });
    fill(stations2, [](const MeasureHit& h) { return h.station2; });
    fill(segments1, [](const MeasureHit& h) { return h.segment1; });
    fill(segments2, [](const MeasureHit& h) { return h.segment2; });
    return done ? count : 0;
}

std::int64_t KxDrawBase::CalcIntersection(const std::vector<tagPOLYVERTEX>& line1,
                                          const std::vector<tagPOLYVERTEX>& line2, std::vector<KxPoint>& points,
                                          int extension1, int extension2, std::vector<double>* stations1,
                                          std::vector<double>* stations2, double minDistance,
                                          std::vector<std::int64_t>* segments1, std::vector<std::int64_t>* segments2)
{
    std::vector<MeasureHit> hits;
    const bool done = MeasureIntersect(line1, line2, MeasureEndsOf(line1, extension1), MeasureEndsOf(line2, extension2),
                                       minDistance, stations1 && stations2, hits);
    const auto fill = [&hits](auto* array, auto value) {
        if (!array) return;
        array->clear();
        array->reserve(hits.size());
        for (const MeasureHit& h : hits)
            array->push_back(value(h));
    };
    fill(&points, [](const MeasureHit& h) { return KxPoint(h.x, h.y); });
    fill(stations1, [](const MeasureHit& h) { return h.station1; });
    fill(stations2, [](const MeasureHit& h) { return h.station2; });
    fill(segments1, [](const MeasureHit& h) { return h.segment1; });
    fill(segments2, [](const MeasureHit& h) { return h.segment2; });
    return done ? static_cast<std::int64_t>(hits.size()) : 0;
}

double KxDrawBase::ApproxUtmArea(const tagDRAWDESC* e, KxPoint* centroid) const
{
    if (!e || !KxDrawDesc::IsLine(e->nType)) return 0.0;
    const std::int64_t count = KxDrawDesc::VertexCount(e);
    const double* d = KxDrawDesc::Slots(e);
    std::vector<KxPoint> utm;
    utm.reserve(static_cast<size_t>(count) + 1);
    for (std::int64_t i = 0; i < count; ++i) {
        KxPoint p;
        if (!PlanToUtm(d[4 * i], d[4 * i + 1], &p.x, &p.y)) return 0.0;
        utm.push_back(p);
    }
    const bool closed = count >= 3 && std::hypot(d[0] - d[4 * (count - 1)], d[1] - d[4 * (count - 1) + 1]) < 1e-6;
    if (!closed && count > 0) utm.push_back(utm.front());
    double area = 0.0;
    double sumX = 0.0;
    double sumY = 0.0;
    for (size_t i = 2; i < utm.size(); ++i)
        MeasureFanTriangle(utm[0], utm[i - 1], utm[i], area, sumX, sumY);
    if (centroid && std::fabs(area) >= 1e-4) *centroid = KxPoint(sumX / area, sumY / area);
    return std::fabs(area);
}

double KxDrawBase::ApproxUtmLength(double x1, double y1, double x2, double y2, double bulge) const
{
    std::vector<double> xs{x1, x2};
    std::vector<double> ys{y1, y2};
    int count = 2;
    if (bulge != 0.0) {
        const std::vector<double> chord = ApproxBulge(x1, y1, 0.0, x2, y2, 0.0, bulge, &count, 1.0);
        xs.assign(chord.begin(), chord.begin() + count);
        ys.assign(chord.begin() + count, chord.begin() + 2 * count);
    }
    double length = 0.0;
    KxPoint previous;
    for (int i = 0; i < count; ++i) {
        KxPoint p;
        if (!PlanToUtm(xs[static_cast<size_t>(i)], ys[static_cast<size_t>(i)], &p.x, &p.y)) return 0.0;
        if (i > 0) length += p.DistTo(previous);
        previous = p;
    }
    return length;
}
