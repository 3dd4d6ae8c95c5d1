#include "display/KxDtmContourMesh.h"

#include "display/KxDtmContourJoiner.h"
#include "display/KxDtmContours.h"
#include "display/KxDtmTriangleWalk.h"
#include "model/KxDtmBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
/// The corners of the sides 1-2, 1-3, 2-3: the order in which a segment takes its crossings.
constexpr int kMeshSides[3][2] = {{0, 1}, {0, 2}, {1, 2}};
/// The other two sides of each side.
constexpr int kMeshOtherSides[3][2] = {{1, 2}, {0, 2}, {0, 1}};
/// The smallest height difference along a side (m) and the longest segment the joiner joins into one point (m).
constexpr double kMeshMinimalRise = 0.0001;
constexpr double kMeshShort = 0.0001;

bool MeshShort(const double a[2], const double b[2])
{
    const double dx = a[0] - b[0];
    const double dy = a[1] - b[1];
    return dx * dx + dy * dy <= kMeshShort * kMeshShort;
}

/// The first level not below the height, or with above the first one above it, by halving without branches.
std::size_t MeshHalvedLevel(const std::vector<double>& levels, double z, bool above)
{
    std::size_t n = levels.size();
    if (n == 0) return 0;
    const double* base = levels.data();
    const auto before = [&](double level) { return above ? level <= z : level < z; };
    while (n > 1) {
        const std::size_t half = n / 2;
        base = before(base[half - 1]) ? base + half : base;
        n -= half;
    }
    return static_cast<std::size_t>(base - levels.data()) + (before(*base) ? 1 : 0);
}

/// Sets the mark; false when it was set already.
bool MeshMark(std::vector<std::uint64_t>& marks, std::int64_t mark)
{
    std::uint64_t& word = marks[static_cast<std::size_t>(mark >> 6)];
    const std::uint64_t bit = std::uint64_t{1} << (mark & 63);
    if (word & bit) return false;
    word |= bit;
    return true;
}
} // namespace

KxDtmContourMesh::KxDtmContourMesh(KxDtmBase& model, const KxDtmTriangleWalk& walk, const std::vector<double>& levels)
    : m_levels(levels), m_walk(walk)
{
    m_lines = model.GetLineTable(&m_lineCount);
    m_pointCount = walk.PointCount();
    // Faces are numbered with two bits to spare.
    constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max() / 8;
    if (!m_lines || m_lineCount != walk.LineCount() || m_lineCount >= most || m_pointCount >= most ||
        levels.size() > std::numeric_limits<std::uint16_t>::max())
        return;
    m_usable = CheckHeights() && CheckRows() && AddFaces();
}

bool KxDtmContourMesh::CheckHeights()
{
    for (std::size_t k = 1; k < m_levels.size(); ++k) {
        if (!(m_levels[k - 1] <= m_levels[k])) return false;
    }
    if (m_levels.empty() || !(std::isfinite(m_levels.front()) && std::isfinite(m_levels.back()))) return false;
    for (std::int64_t i = 0; i < m_pointCount; ++i) {
        if (!std::isfinite(m_walk.Z(i))) return false;
    }
    const double range = m_levels.back() - m_levels.front();
    m_levelScale = range > 0.0 ? static_cast<double>(m_levels.size() - 1) / range : 0.0;
    return true;
}

std::size_t KxDtmContourMesh::FirstLevel(double z, bool above) const
{
    // A guess from the levels' mean step, which is right at once for levels at even steps, corrected by a few
    // steps; a list far from even steps is halved.
    const std::size_t n = m_levels.size();
    const double guess = std::ceil((z - m_levels.front()) * m_levelScale);
    std::size_t k = guess <= 0.0 ? 0 : (guess >= static_cast<double>(n) ? n : static_cast<std::size_t>(guess));
    const auto before = [&](std::size_t i) { return above ? m_levels[i] <= z : m_levels[i] < z; };
    for (int step = 0; step < 4; ++step) {
        if (k > 0 && !before(k - 1)) {
            --k;
        } else if (k < n && before(k)) {
            ++k;
        } else {
            return k;
        }
    }
    return MeshHalvedLevel(m_levels, z, above);
}

bool KxDtmContourMesh::CheckRows()
{
    // The rows must run by their lower model index, then by the higher, so that the lines of a point are found
    // among the few rows where its own begin.
    m_firstRow.assign(static_cast<std::size_t>(m_pointCount + 1), m_lineCount);
    std::int64_t point = 0;
    for (std::int64_t r = 0; r < m_lineCount; ++r) {
        const std::int64_t* row = m_lines + 5 * r;
        if (row[0] < 1 || row[0] >= row[1] || row[1] > m_pointCount) return false;
        if (r > 0 && (row[0] < row[-5] || (row[0] == row[-5] && row[1] <= row[-4]))) return false;
        for (; point < row[0]; ++point)
            m_firstRow[static_cast<std::size_t>(point)] = r;
    }
    return true;
}

std::int64_t KxDtmContourMesh::FindRow(std::int64_t lo, std::int64_t hi) const
{
    const std::int64_t end = m_firstRow[static_cast<std::size_t>(lo + 1)];
    for (std::int64_t r = m_firstRow[static_cast<std::size_t>(lo)]; r < end; ++r) {
        if (m_lines[5 * r + 1] == hi + 1) return r;
    }
    return -1;
}

bool KxDtmContourMesh::AddFaces()
{
    // A half is one of the two slots of a row: the triangle on that side of its line, as its number times four plus
    // its side. A triangle with levels claims the half of each of its sides that holds its opposite corner; the later
    // of the two triangles of a line links both.
    std::vector<std::int32_t> halves(static_cast<std::size_t>(2 * m_lineCount), -1);
    m_faces.reserve(static_cast<std::size_t>(2 * m_lineCount / 3 + 1));
    for (std::int64_t r = 0; r < m_lineCount; ++r) {
        const std::int64_t* row = m_lines + 5 * r;
        Prefetch(r, halves);
        for (int slot = 2; slot <= 3; ++slot) {
            if (row[slot] <= row[1] || row[slot] > m_pointCount) continue;
            const std::int64_t tri[3] = {row[0] - 1, row[1] - 1, row[slot] - 1};
            const double z[3] = {m_walk.Z(tri[0]), m_walk.Z(tri[1]), m_walk.Z(tri[2])};
            const std::size_t from = FirstLevel(std::min({z[0], z[1], z[2]}), false);
            const std::size_t to = FirstLevel(std::max({z[0], z[1], z[2]}), true);
            const auto id = static_cast<std::int32_t>(m_faces.size());
            Face face{{static_cast<std::int32_t>(tri[0]), static_cast<std::int32_t>(tri[1]),
                       static_cast<std::int32_t>(tri[2])},
                      {-1, -1, -1},
                      static_cast<std::uint16_t>(from),
                      0,
                      static_cast<std::int32_t>(m_marks)};
            if (from < to && m_walk.Invisible(tri) == 0) face.count = static_cast<std::uint16_t>(to - from);
            m_marks += face.count;
            if (m_marks > std::numeric_limits<std::int32_t>::max()) return false;
            m_faces.push_back(face);
            if (face.count > 0 && !ClaimSides(id, r, halves)) return false;
        }
    }
    return true;
}

void KxDtmContourMesh::Prefetch(std::int64_t row, const std::vector<std::int32_t>& halves) const
{
    // The rows of the second point's lines lie a few hundred rows ahead, each met once at a place the processor
    // cannot foresee: where they begin is fetched 16 rows ahead, the rows themselves and their halves 8 ahead.
    if (row + 16 < m_lineCount)
        __builtin_prefetch(&m_firstRow[static_cast<std::size_t>(m_lines[5 * (row + 16) + 1] - 1)]);
    if (row + 8 >= m_lineCount) return;
    const std::int64_t* ahead = m_lines + 5 * (row + 8);
    const std::int64_t first = m_firstRow[static_cast<std::size_t>(ahead[1] - 1)];
    __builtin_prefetch(m_lines + 5 * first);
    __builtin_prefetch(m_lines + 5 * first + 8);
    __builtin_prefetch(&halves[static_cast<std::size_t>(2 * first)]);
    for (int slot = 2; slot <= 3; ++slot) {
        if (ahead[slot] > 0 && ahead[slot] <= m_pointCount) __builtin_prefetch(m_walk.Heights() + ahead[slot] - 1);
    }
}

bool KxDtmContourMesh::ClaimSides(std::int32_t id, std::int64_t row, std::vector<std::int32_t>& halves)
{
    Face& face = m_faces[static_cast<std::size_t>(id)];
    const std::int64_t sideRows[3] = {row, FindRow(face.corner[0], face.corner[2]),
                                      FindRow(face.corner[1], face.corner[2])};
    for (int s = 0; s < 3; ++s) {
        if (sideRows[s] < 0) return false;
        const std::int64_t* sideRow = m_lines + 5 * sideRows[s];
        const std::int64_t opposite = face.corner[2 - s] + 1;
        const int place = sideRow[3] == opposite ? 1 : 0;
        if (sideRow[2 + place] != opposite) return false;
        const auto half = static_cast<std::size_t>(2 * sideRows[s] + place);
        if (halves[half] >= 0) return false;
        halves[half] = id << 2 | s;
        const std::int32_t other = halves[half ^ 1];
        if (other < 0) continue;
        face.next[s] = other;
        m_faces[static_cast<std::size_t>(other >> 2)].next[other & 3] = halves[half];
    }
    return true;
}

bool KxDtmContourMesh::Crosses(const Face& face, int side, double level) const
{
    const double za = m_walk.Z(face.corner[kMeshSides[side][0]]);
    const double zb = m_walk.Z(face.corner[kMeshSides[side][1]]);
    return (za < level) != (zb < level);
}

void KxDtmContourMesh::Crossing(const Face& face, int side, double level, double point[2]) const
{
    const std::int32_t a = face.corner[kMeshSides[side][0]];
    const std::int32_t b = face.corner[kMeshSides[side][1]];
    KxDtmContours::SideCrossing(m_walk.X(a), m_walk.Y(a), m_walk.Z(a), m_walk.X(b), m_walk.Y(b), m_walk.Z(b), level,
                                kMeshMinimalRise, point);
}

void KxDtmContourMesh::Trace(std::size_t part, std::size_t parts,
                             std::vector<std::vector<std::vector<double>>>& polylines, std::vector<char>& left) const
{
    for (std::size_t k = part; k < m_levels.size(); k += parts)
        left[k] = 0;
    std::vector<std::uint64_t> marks(static_cast<std::size_t>((m_marks + 63) / 64), 0);
    // Per level the triangle where the joiner starts each polyline, and whether one starts later than its piece.
    std::vector<std::vector<std::int32_t>> starts(m_levels.size());
    std::vector<char> late(m_levels.size(), 0);
    Path path;
    const auto faces = static_cast<std::int32_t>(m_faces.size());
    for (std::int32_t t = 0; t < faces; ++t) {
        const Face& face = m_faces[static_cast<std::size_t>(t)];
        const auto from = static_cast<std::size_t>(face.from);
        const std::size_t end = from + static_cast<std::size_t>(face.count);
        const std::size_t skip = parts == 1 ? 0 : (parts - from % parts + part) % parts;
        for (std::size_t k = from + skip; k < end; k += parts) {
            const std::int64_t mark = face.mark + static_cast<std::int64_t>(k - from);
            if (left[k] || (marks[static_cast<std::size_t>(mark >> 6)] >> (mark & 63) & 1)) continue;
            std::vector<double> line;
            std::int32_t start = t;
            if (!Follow(t, k, marks, path, line, start)) {
                left[k] = 1;
                polylines[k].clear();
                continue;
            }
            if (line.empty()) continue;
            late[k] |= start != t ? 1 : 0;
            starts[k].push_back(start);
            polylines[k].push_back(std::move(line));
        }
    }
    for (std::size_t k = part; k < m_levels.size(); k += parts) {
        if (late[k] && !left[k]) OrderByStart(starts[k], polylines[k]);
    }
}

void KxDtmContourMesh::OrderByStart(const std::vector<std::int32_t>& starts, std::vector<std::vector<double>>& lines)
{
    std::vector<std::size_t> order(lines.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return starts[a] < starts[b]; });
    std::vector<std::vector<double>> sorted;
    sorted.reserve(lines.size());
    for (const std::size_t i : order)
        sorted.push_back(std::move(lines[i]));
    lines.swap(sorted);
}

bool KxDtmContourMesh::Follow(std::int32_t first, std::size_t k, std::vector<std::uint64_t>& marks, Path& path,
                              std::vector<double>& out, std::int32_t& start) const
{
    const double level = m_levels[k];
    const Face& face = m_faces[static_cast<std::size_t>(first)];
    for (const std::int32_t corner : face.corner) {
        if (m_walk.Z(corner) == level) return false;
    }
    int sides[2] = {0, 0};
    int found = 0;
    for (int s = 0; s < 3 && found <= 2; ++s) {
        if (Crosses(face, s, level)) sides[found++] = s;
    }
    double a[2];
    double b[2];
    if (found != 2) return false;
    Crossing(face, sides[0], level, a);
    Crossing(face, sides[1], level, b);
    MeshMark(marks, face.mark + static_cast<std::int64_t>(k - static_cast<std::size_t>(face.from)));
    path.hasShort = MeshShort(a, b);
    path.ahead.assign({a[0], a[1], b[0], b[1]});
    path.aheadFaces.assign(1, first);
    path.aheadForward.assign(1, 1);
    path.behind.clear();
    path.behindFaces.clear();
    path.behindForward.clear();
    const int ring = Walk(first, sides[1], b, k, first, sides[0], marks, path, true);
    if (ring < 0) return false;
    if (ring == 1) {
        // The last point is the first one again, from the ring's last triangle.
        path.ahead.resize(path.ahead.size() - 2);
        if (path.aheadFaces.size() < 3) return false;
        if (path.hasShort) return JoinPiece(path, true, out, start);
        const std::size_t m = path.aheadFaces.size();
        const std::size_t seam = Seam(path.aheadFaces, path.aheadForward, path.lows);
        out.reserve(2 * (m + 1));
        out.insert(out.end(), path.ahead.begin() + static_cast<std::ptrdiff_t>(2 * seam), path.ahead.end());
        out.insert(out.end(), path.ahead.begin(), path.ahead.begin() + static_cast<std::ptrdiff_t>(2 * seam + 2));
        return true;
    }
    if (Walk(first, sides[0], a, k, first, -1, marks, path, false) != 0) return false;
    if (path.hasShort) return JoinPiece(path, false, out, start);
    out.reserve(path.behind.size() + path.ahead.size());
    for (std::size_t i = path.behind.size(); i >= 2; i -= 2) {
        out.push_back(path.behind[i - 2]);
        out.push_back(path.behind[i - 1]);
    }
    out.insert(out.end(), path.ahead.begin(), path.ahead.end());
    return true;
}

int KxDtmContourMesh::Walk(std::int32_t face, int side, const double start[2], std::size_t k, std::int32_t first,
                           int closing, std::vector<std::uint64_t>& marks, Path& path, bool ahead) const
{
    const double level = m_levels[k];
    std::vector<double>& points = ahead ? path.ahead : path.behind;
    std::vector<std::int32_t>& faces = ahead ? path.aheadFaces : path.behindFaces;
    std::vector<char>& forward = ahead ? path.aheadForward : path.behindForward;
    double from[2] = {start[0], start[1]};
    for (;;) {
        const Face& f = m_faces[static_cast<std::size_t>(face)];
        if (f.next[side] < 0) return 0;
        const std::int32_t beyond = f.next[side] >> 2;
        const int entry = f.next[side] & 3;
        if (beyond == first) return ahead && entry == closing ? 1 : -1;
        const Face& g = m_faces[static_cast<std::size_t>(beyond)];
        // The walk goes on into one of the two triangles beyond the other sides: both are fetched early.
        for (const int other : kMeshOtherSides[entry]) {
            if (g.next[other] >= 0) __builtin_prefetch(&m_faces[static_cast<std::size_t>(g.next[other] >> 2)]);
        }
        const auto offset = static_cast<std::int64_t>(k) - g.from;
        if (offset < 0 || offset >= g.count || !MeshMark(marks, g.mark + offset)) return -1;
        // A corner on the level makes a segment end there: the joiner's case.
        if (m_walk.Z(g.corner[2 - entry]) == level) return -1;
        const int exit = Crosses(g, kMeshOtherSides[entry][0], level) ? kMeshOtherSides[entry][0]
                                                                      : kMeshOtherSides[entry][1];
        double point[2];
        Crossing(g, exit, level, point);
        path.hasShort = path.hasShort || MeshShort(from, point);
        points.push_back(point[0]);
        points.push_back(point[1]);
        faces.push_back(beyond);
        forward.push_back(entry < exit ? 1 : 0);
        from[0] = point[0];
        from[1] = point[1];
        face = beyond;
        side = exit;
    }
}

bool KxDtmContourMesh::JoinPiece(const Path& path, bool ring, std::vector<double>& out, std::int32_t& start) const
{
    // The piece's crossings numbered along it (the ones behind its first segment reversed, then the ones ahead),
    // each segment given from its first point to its second, in the walk's order: what the joiner makes of them.
    const std::size_t behind = path.behind.size() / 2;
    const std::size_t points = behind + path.ahead.size() / 2;
    const auto x = [&](std::size_t key) {
        key %= points;
        return key < behind ? path.behind.data() + 2 * (behind - 1 - key) : path.ahead.data() + 2 * (key - behind);
    };
    struct PieceSegment
    {
        std::int32_t face;
        std::size_t a;
        std::size_t b;
    };
    std::vector<PieceSegment> segments;
    for (std::size_t i = 0; i < behind; ++i) {
        const std::size_t later = behind - i;
        const bool forward = !path.behindForward[i];
        segments.push_back({path.behindFaces[i], forward ? later - 1 : later, forward ? later : later - 1});
    }
    for (std::size_t i = 0; i < path.aheadFaces.size(); ++i) {
        const std::size_t earlier = behind + i;
        const bool forward = path.aheadForward[i] != 0;
        segments.push_back({path.aheadFaces[i], forward ? earlier : earlier + 1, forward ? earlier + 1 : earlier});
    }
    std::sort(segments.begin(), segments.end(),
              [](const PieceSegment& p, const PieceSegment& q) { return p.face < q.face; });
    KxDtmContourJoiner joiner;
    joiner.Start(segments.size());
    bool started = false;
    for (const PieceSegment& s : segments) {
        const double* a = x(s.a);
        const double* b = x(s.b);
        if (!started && !MeshShort(a, b)) {
            start = s.face;
            started = true;
        }
        joiner.Add(ring ? s.a % points : s.a, a[0], a[1], ring ? s.b % points : s.b, b[0], b[1]);
    }
    std::vector<std::vector<double>> lines = joiner.Finish();
    if (lines.size() > 1) return false;
    if (!lines.empty()) out = std::move(lines.front());
    return true;
}

std::size_t KxDtmContourMesh::Seam(const std::vector<std::int32_t>& faces, const std::vector<char>& forward,
                                   std::vector<std::size_t>& lows)
{
    // The joiner starts a piece at each segment that comes before both its neighbours in the walk (a valley of
    // the walk's order along the ring); every other segment grows the piece of its earlier neighbour, one that
    // comes after both grows the earlier of the two pieces. With one piece, the ring closes at its last segment,
    // which then starts it. Otherwise the first piece takes, of the two pieces beside its ends, always the earlier
    // one; the piece it takes last closes the ring at the end where that piece's own first segment points.
    const std::size_t m = faces.size();
    lows.resize(m + 1);
    std::size_t r = 0;
    std::size_t highest = 0;
    for (std::size_t i = 0; i < m; ++i) {
        const std::int32_t before = faces[i == 0 ? m - 1 : i - 1];
        const std::int32_t after = faces[i + 1 == m ? 0 : i + 1];
        lows[r] = i;
        r += static_cast<std::size_t>((faces[i] < before) & (faces[i] < after));
        highest = faces[i] > faces[highest] ? i : highest;
    }
    if (r <= 1) return highest;
    // The ring starts at its first segment in the walk: lows[0] is 0, and the stretch after the last valley ends
    // at the ring's end.
    lows[r] = m;
    std::size_t ahead = 1;
    std::size_t behind = r - 1;
    while (ahead != behind) {
        const bool earlier = faces[lows[ahead]] < faces[lows[behind]];
        ahead += earlier ? 1 : 0;
        behind -= earlier ? 0 : 1;
    }
    const std::size_t last = ahead;
    const std::int32_t own = faces[lows[last]];
    const std::size_t left = Highest(faces, lows[last - 1] + 1, lows[last]);
    const std::size_t right = Highest(faces, lows[last] + 1, lows[last + 1]);
    const std::size_t start = own < faces[lows[last - 1]] ? left : left + 1;
    const std::size_t end = own < faces[lows[last + 1 < r ? last + 1 : 0]] ? right + 1 : right;
    return (forward[lows[last]] ? end : start) % m;
}

std::size_t KxDtmContourMesh::Highest(const std::vector<std::int32_t>& faces, std::size_t from, std::size_t to)
{
    std::size_t highest = from;
    for (std::size_t i = from + 1; i < to; ++i)
        highest = faces[i] > faces[highest] ? i : highest;
    return highest;
}
