// KxNASWrite: the geometry of the delivery file and the plausibility checks of the survey: points that lie on no
// line, crossings of two outlines between their positions, building parts outside every building and special
// building lines of more than two positions. The crossings are looked for among the segments of one grid cell, so
// that a survey of many outlines costs little more than its number of segments.
#include "nas/KxNASWrite.h"

#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace
{
constexpr double kNASCheckSame = 1e-6;
constexpr double kNASCheckShared = 0.001;
constexpr double kNASCheckCrossing = 0.01;

struct NASCheckSegment
{
    std::size_t line;
    std::size_t index;
    double x1, y1, x2, y2;
    double MinX() const { return std::min(x1, x2); }
    double MaxX() const { return std::max(x1, x2); }
};

/// The positions of a line as segments.
void NASCheckSegments(const tagNASLINEX& line, std::size_t number, std::vector<NASCheckSegment>& segments)
{
    const KxNASVertexX* previous = nullptr;
    std::size_t index = 0;
    for (const KxNASVertexX& v : line.m_Vertices) {
        if (!v.IsPosition()) continue;
        if (previous) segments.push_back({number, index++, previous->x, previous->y, v.x, v.y});
        previous = &v;
    }
}

/// The crossing of two segments within the tolerance at their ends; false for parallel or apart segments.
bool NASCheckCross(const NASCheckSegment& a, const NASCheckSegment& b, double& x, double& y)
{
    const double dax = a.x2 - a.x1, day = a.y2 - a.y1;
    const double dbx = b.x2 - b.x1, dby = b.y2 - b.y1;
    const double denominator = dax * dby - day * dbx;
    const double la = std::hypot(dax, day), lb = std::hypot(dbx, dby);
    if (la <= 0.0 || lb <= 0.0 || std::fabs(denominator) <= 1e-12 * la * lb) return false;
    const double t = ((b.x1 - a.x1) * dby - (b.y1 - a.y1) * dbx) / denominator;
    const double u = ((b.x1 - a.x1) * day - (b.y1 - a.y1) * dax) / denominator;
    const double ta = kNASCheckCrossing / la, tb = kNASCheckCrossing / lb;
    if (t < -ta || t > 1.0 + ta || u < -tb || u > 1.0 + tb) return false;
    x = a.x1 + t * dax;
    y = a.y1 + t * day;
    return true;
}

/// Hands each pair of segments whose boxes (widened by the crossing tolerance) overlap to `visit`, once: the
/// segments go into the cells of a grid of about one segment per cell, and a pair is visited in the cell that holds
/// the lower left corner of the overlap of its two boxes. The cells are one array: the members of a cell stand
/// together, so that neither the filling nor the walk allocates per cell.
template <class Visit> void NASCheckEachNearPair(const std::vector<NASCheckSegment>& segments, Visit visit)
{
    if (segments.empty()) return;
    double minX = segments[0].MinX(), minY = std::min(segments[0].y1, segments[0].y2);
    double maxX = segments[0].MaxX(), maxY = std::max(segments[0].y1, segments[0].y2);
    double length = 0.0;
    for (const NASCheckSegment& s : segments) {
        minX = std::min(minX, s.MinX());
        maxX = std::max(maxX, s.MaxX());
        minY = std::min(minY, std::min(s.y1, s.y2));
        maxY = std::max(maxY, std::max(s.y1, s.y2));
        length += std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    }
    // About one segment per cell of the area they cover; no cell shorter than the mean segment, none more along a
    // side than there are segments.
    const double n = static_cast<double>(segments.size());
    const double width = maxX - minX, height = maxY - minY;
    const double cell = std::max({std::sqrt(width * height / n), length / n, std::max(width, height) / n,
                                  2.0 * kNASCheckCrossing});
    const auto index = [&](double v, double origin) { return static_cast<std::int64_t>(std::floor((v - origin) / cell)); };
    const std::int64_t i0 = index(minX - kNASCheckCrossing, minX), j0 = index(minY - kNASCheckCrossing, minY);
    const std::int64_t columns = index(maxX + kNASCheckCrossing, minX) - i0 + 1;
    const std::int64_t rows = index(maxY + kNASCheckCrossing, minY) - j0 + 1;
    const auto eachCell = [&](const NASCheckSegment& s, auto take) {
        for (std::int64_t i = index(s.MinX() - kNASCheckCrossing, minX); i <= index(s.MaxX() + kNASCheckCrossing, minX); ++i)
            for (std::int64_t j = index(std::min(s.y1, s.y2) - kNASCheckCrossing, minY);
                 j <= index(std::max(s.y1, s.y2) + kNASCheckCrossing, minY); ++j)
                take(static_cast<std::size_t>((i - i0) * rows + (j - j0)));
    };
    std::vector<std::size_t> starts(static_cast<std::size_t>(columns * rows) + 1, 0);
    for (const NASCheckSegment& s : segments)
        eachCell(s, [&](std::size_t c) { ++starts[c + 1]; });
    for (std::size_t c = 1; c < starts.size(); ++c)
        starts[c] += starts[c - 1];
    std::vector<const NASCheckSegment*> members(starts.back());
    std::vector<std::size_t> filled(starts.begin(), starts.end() - 1);
    for (const NASCheckSegment& s : segments)
        eachCell(s, [&](std::size_t c) { members[filled[c]++] = &s; });
    for (std::int64_t i = 0; i < columns; ++i)
        for (std::int64_t j = 0; j < rows; ++j) {
            const auto c = static_cast<std::size_t>(i * rows + j);
            for (std::size_t a = starts[c]; a < starts[c + 1]; ++a)
                for (std::size_t b = a + 1; b < starts[c + 1]; ++b) {
                    const NASCheckSegment* s = members[a];
                    const NASCheckSegment* t = members[b];
                    const double lowX = std::max(s->MinX(), t->MinX()) - kNASCheckCrossing;
                    const double lowY = std::max(std::min(s->y1, s->y2), std::min(t->y1, t->y2)) - kNASCheckCrossing;
                    if (lowX > std::min(s->MaxX(), t->MaxX()) + kNASCheckCrossing
                        || lowY > std::min(std::max(s->y1, s->y2), std::max(t->y1, t->y2)) + kNASCheckCrossing)
                        continue;
                    if (index(lowX, minX) != i + i0 || index(lowY, minY) != j + j0) continue;
                    visit(s, t);
                }
        }
}

/// The cells that the building points look at, as bits of a table about 32 per cell: a cell that was added answers
/// true, one that was not mostly false, so that positions no point can find are not indexed.
class NASCheckLookedAt
{
public:
    explicit NASCheckLookedAt(std::size_t cells)
    {
        std::size_t bits = 1024;
        while (bits < 32 * cells) bits *= 2;
        m_words.assign(bits / 64, 0);
        m_mask = bits - 1;
    }
    void Add(std::int64_t i, std::int64_t j)
    {
        const std::size_t bit = Bit(i, j);
        m_words[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    bool MayHold(std::int64_t i, std::int64_t j) const
    {
        const std::size_t bit = Bit(i, j);
        return (m_words[bit / 64] >> (bit % 64)) & 1;
    }

private:
    std::size_t Bit(std::int64_t i, std::int64_t j) const
    {
        std::uint64_t h = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<std::uint64_t>(j) * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 31;
        return static_cast<std::size_t>(h) & m_mask;
    }
    std::vector<std::uint64_t> m_words;
    std::size_t m_mask = 0;
};

bool NASCheckIsPosition(const tagNASLINEX& line, double x, double y, double tolerance)
{
    return std::any_of(line.m_Vertices.begin(), line.m_Vertices.end(), [&](const KxNASVertexX& v) {
        return v.IsPosition() && std::fabs(v.x - x) <= tolerance && std::fabs(v.y - y) <= tolerance;
    });
}

std::size_t NASCheckPositions(const tagNASLINEX& line)
{
    return static_cast<std::size_t>(std::count_if(line.m_Vertices.begin(), line.m_Vertices.end(),
                                                  [](const KxNASVertexX& v) { return v.IsPosition(); }));
}

void NASCheckNote(KxFeedback& feedback, const QString& text)
{
    feedback.Note(QStringLiteral("NASWrite"), text);
}
} // namespace

int KxNASWrite::PosToLine(double x, double y, const tagNASLINEX& line)
{
    if (NASCheckIsPosition(line, x, y, kNASCheckSame)) return -1;
    int crossings = 0;
    const KxNASVertexX* previous = nullptr;
    for (const KxNASVertexX& v : line.m_Vertices) {
        if (!v.IsPosition()) continue;
        if (previous) {
            const double x1 = previous->x, y1 = previous->y, x2 = v.x, y2 = v.y;
            const bool rising = x2 > x1 + kNASCheckSame && x1 < x && x < x2;
            const bool falling = x2 < x1 - kNASCheckSame && x2 < x && x < x1;
            if ((rising || falling) && y < y1 + (y2 - y1) * (x - x1) / (x2 - x1)) ++crossings;
        }
        previous = &v;
    }
    return crossings % 2;
}

bool KxNASWrite::ArcMiddle(double px, double py, double qx, double qy, double r, double marker, double& mx, double& my)
{
    const double c = std::hypot(qx - px, qy - py);
    const double radius = std::fabs(r);
    if (c <= 0.0 || c > 2.0 * radius) return false;
    const double rise = std::sqrt(std::max(0.0, radius * radius - c * c / 4.0));
    // the short arc's sagitta, or for an arc over a half circle the long arc's
    const double sagitta = marker <= -2.0 ? radius + rise : radius - rise;
    const double side = r > 0.0 ? 1.0 : -1.0;
    const double nx = -(qy - py) / c, ny = (qx - px) / c;
    mx = (px + qx) / 2.0 + side * sagitta * nx;
    my = (py + qy) / 2.0 + side * sagitta * ny;
    return true;
}

void KxNASWrite::CheckPoints(const std::vector<tagNASLINEX>& lines, const std::vector<tagNASPOINTX>& points,
                             KxFeedback& feedback)
{
    // The positions of the lines in cells of ten times the tolerance: a point looks at the cells its tolerance
    // square touches, mostly its own.
    constexpr double cell = 10.0 * kNASCheckSame;
    const auto index = [](double v) { return static_cast<std::int64_t>(std::floor(v / cell)); };
    const auto key = [&index](double x, double y) { return std::make_pair(index(x), index(y)); };
    // Each cell names its last position; each position the one before it in its cell (0: none, else index + 1).
    // Only the positions in a cell that some point looks at are kept (NASCheckLookedAt): the others no point finds.
    const auto building = [](const tagNASPOINTX& p) {
        return p.m_Class == QStringLiteral("AX_BesondererGebaeudepunkt");
    };
    const auto buildingPoints = static_cast<std::size_t>(std::count_if(points.begin(), points.end(), building));
    NASCheckLookedAt lookedAt(buildingPoints);
    for (const tagNASPOINTX& p : points)
        if (building(p))
            for (std::int64_t i = index(p.m_X - kNASCheckSame); i <= index(p.m_X + kNASCheckSame); ++i)
                for (std::int64_t j = index(p.m_Y - kNASCheckSame); j <= index(p.m_Y + kNASCheckSame); ++j)
                    lookedAt.Add(i, j);
    QHash<std::pair<std::int64_t, std::int64_t>, std::size_t> cells;
    std::vector<std::pair<const KxNASVertexX*, std::size_t>> chain;
    cells.reserve(static_cast<qsizetype>(2 * buildingPoints));
    chain.reserve(2 * buildingPoints);
    for (const tagNASLINEX& line : lines)
        for (const KxNASVertexX& v : line.m_Vertices) {
            if (!v.IsPosition()) continue;
            const auto at = key(v.x, v.y);
            if (!lookedAt.MayHold(at.first, at.second)) continue;
            std::size_t& last = cells[at];
            chain.emplace_back(&v, last);
            last = chain.size();
        }
    for (const tagNASPOINTX& p : points) {
        if (!building(p)) continue;
        bool onLine = false;
        for (std::int64_t i = index(p.m_X - kNASCheckSame); i <= index(p.m_X + kNASCheckSame) && !onLine; ++i)
            for (std::int64_t j = index(p.m_Y - kNASCheckSame); j <= index(p.m_Y + kNASCheckSame) && !onLine; ++j)
                for (std::size_t at = cells.value({i, j}, 0); at != 0 && !onLine; at = chain[at - 1].second) {
                    const KxNASVertexX* v = chain[at - 1].first;
                    onLine = std::fabs(v->x - p.m_X) <= kNASCheckSame && std::fabs(v->y - p.m_Y) <= kNASCheckSame;
                }
        if (!onLine) NASCheckNote(feedback, kxw::Format(kxw::LoadString(7546), p.m_Name.trimmed()));
    }
}

void KxNASWrite::CheckLines(const std::vector<tagNASLINEX>& lines, KxFeedback& feedback)
{
    std::vector<NASCheckSegment> segments;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].m_Class.contains(QStringLiteral("AX_"))) NASCheckSegments(lines[i], i, segments);
    // (first line, second line, segment of the first, segment of the second, x, y): the pairs in record order
    std::vector<std::tuple<std::size_t, std::size_t, std::size_t, std::size_t, double, double>> found;
    NASCheckEachNearPair(segments, [&](const NASCheckSegment* s, const NASCheckSegment* t) {
        if (s->line == t->line) return;
        if (s->line > t->line) std::swap(s, t);
        double x = 0.0, y = 0.0;
        if (!NASCheckCross(*s, *t, x, y)) return;
        if (NASCheckIsPosition(lines[s->line], x, y, kNASCheckShared)
            && NASCheckIsPosition(lines[t->line], x, y, kNASCheckShared))
            return;
        found.emplace_back(s->line, t->line, s->index, t->index, x, y);
    });
    std::sort(found.begin(), found.end());
    for (const auto& f : found)
        NASCheckNote(feedback, kxw::Format(kxw::LoadString(7545), std::get<4>(f), std::get<5>(f)));

    for (const tagNASLINEX& part : lines) {
        if (part.m_Class != QStringLiteral("AX_Bauteil") || part.m_Construction == 2000 || part.m_Construction == 2100)
            continue;
        const bool inside = std::any_of(lines.begin(), lines.end(), [&](const tagNASLINEX& building) {
            if (building.m_Class != QStringLiteral("AX_Gebaeude")) return false;
            return std::all_of(part.m_Vertices.begin(), part.m_Vertices.end(), [&](const KxNASVertexX& v) {
                return !v.IsPosition() || PosToLine(v.x, v.y, building) != 0;
            });
        });
        if (!inside) NASCheckNote(feedback, kxw::Format(kxw::LoadString(7547), part.m_Name));
    }
    for (const tagNASLINEX& line : lines)
        if (line.m_Class == QStringLiteral("AX_BesondereGebaeudelinie") && NASCheckPositions(line) > 2)
            NASCheckNote(feedback, kxw::Format(kxw::LoadString(7549), line.m_Name));
}
