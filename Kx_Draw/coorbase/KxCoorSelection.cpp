// KxCoorSelection: the active item, the point selection, the selected polylines, the watching of the edit lock.
//
// The selection flag of a point lives in user slot 1 of the point store; m_state.selPoints counts the flags set and
// every change of a flag here adjusts it. Polylines carry their own flag.

#include "coorbase/KxCoorSelection.h"

#include "coorbase/KxCoorPointAccess.h"

#include "coorbase/KxCoorLine.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxRect.h"
#include "platform/KxBeep.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "points/KxPointReports.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxInvalidArgument.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace kxcoorselection
{
constexpr int kSelectionSlot = 1;
constexpr int kPolygonSlot = 2;
constexpr std::int64_t kCriticalPointLimit = 10000;
constexpr double kCriticalTolerance = 0.3;
constexpr unsigned kCriticalHelp = 11140;
constexpr unsigned kCriticalPicture = 1055;
constexpr unsigned kNothingDoneText = 1004;
constexpr unsigned kNothingDonePicture = 1050;
/// The model of an activation kind 2 to 5 and the item kind that shows it.
struct ActiveModel
{
    KxCoorFacadeKind facade;
    unsigned shownKind;
};

ActiveModel ModelOfActiveKind(int kind)
{
    switch (kind) {
    case KxCoorSelection::kActiveDtmLine:
        return {KxCoorFacadeKind::Dtm, 8};
    case KxCoorSelection::kActiveAxis:
        return {KxCoorFacadeKind::Axes, 12};
    case KxCoorSelection::kActiveProfile:
        return {KxCoorFacadeKind::Profiles, 13};
    default:
        return {KxCoorFacadeKind::Objects3D, 15};
    }
}

QString SelectedPointsText()
{
    return kxframework::Text(11406);
}

QString CriticalLimitText()
{
    return kxframework::Text(11401);
}

QString NoCriticalPointText()
{
    return kxframework::Text(11402);
}

/// One edge of the selection polygon with its turn flag.
struct PolygonEdge
{
    double x1, y1, x2, y2;
    bool turn;
    /// The x range in which the edge counts, widened by the tolerance.
    double low, high;
    /// Below `under` a point lies clearly below the edge's line over that range, above `over` clearly above it,
    /// in both cases farther than the tolerance: the line height need not be computed there.
    double under, over;

    PolygonEdge(double xi, double yi, double xj, double yj, bool turnsBack, double t)
        : x1(xi), y1(yi), x2(xj), y2(yj), turn(turnsBack), low(std::min(xi, xj) - t), high(std::max(xi, xj) + t)
    {
        if (xi == xj) {
            under = -1e300;
            over = 1e300;
            return;
        }
        const double a = LineHeight(low);
        const double b = LineHeight(high);
        const double margin = 1e-9 * (1.0 + std::max(std::fabs(a), std::fabs(b)));
        under = std::min(a, b) - t - margin;
        over = std::max(a, b) + t + margin;
    }

    double LineHeight(double px) const { return y1 + (px - x1) * (y2 - y1) / (x2 - x1); }
};

/// The edges of the polygon (the last vertex dropped when it repeats the first within the tolerance).
std::vector<PolygonEdge> PolygonEdges(const std::vector<KxPoint>& polygon, double tolerance)
{
    std::size_t m = polygon.size();
    if (m > 1 && polygon.front().DistTo(polygon.back().x, polygon.back().y) < tolerance) --m;
    std::vector<PolygonEdge> edges;
    edges.reserve(m);
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t j = (i + 1) % m;
        const double xi = polygon[i].x;
        const double xj = polygon[j].x;
        bool turn = true;
        if (xi != xj) {
            // The next vertex after j whose x differs from x[j] tells whether the boundary turns back at j.
            std::size_t k = (j + 1) % m;
            for (std::size_t step = 0; step < m && polygon[k].x == xj; ++step)
                k = (k + 1) % m;
            const double xk = polygon[k].x;
            turn = !((xi < xj && xj < xk) || (xi > xj && xj > xk));
        }
        edges.emplace_back(xi, polygon[i].y, xj, polygon[j].y, turn, tolerance);
    }
    return edges;
}

/// The edges of the polygon in strips of x: every edge is listed in the strips that its x range, widened by the
/// tolerance, reaches, so that a point meets only the edges that can count for it. Strips follow the rounding of
/// (x - x0) / width, which is monotone, so an edge whose widened range holds a point's x is in that point's strip.
/// An edge that runs across a whole inner strip (no end inside it) is kept apart in that strip, ordered by the lowest
/// height its line takes there, with key heights that point into that order: the edges clearly above a point are
/// counted at once, those clearly below are passed over, and only the few whose band holds the point are tested one
/// by one - the count and the boundary test are those of the edge-by-edge test.
class PolygonStrips
{
public:
    PolygonStrips(const std::vector<PolygonEdge>& edges, double t) : m_edges(edges), m_t(t)
    {
        double low = 1e300;
        double high = -1e300;
        for (const PolygonEdge& e : edges) {
            low = std::min({low, e.x1, e.x2});
            high = std::max({high, e.x1, e.x2});
        }
        m_x0 = low - t;
        // A strip for every two edges: the edges running across a strip multiply with the strips, the edges ending in
        // a strip, each tested on its own, fall with them; the points of a strip come one after the other.
        const std::size_t strips = std::clamp<std::size_t>(edges.size() / 2, 1, 65536);
        m_width = std::max((high + t - m_x0) / static_cast<double>(strips), 1e-9);
        m_strips.resize(strips);
        std::vector<Span> spans;
        std::vector<std::uint32_t> spanStrip;
        for (std::size_t k = 0; k < edges.size(); ++k) {
            const std::size_t first = Strip(edges[k].low);
            const std::size_t last = Strip(edges[k].high);
            for (std::size_t s = first; s <= last; ++s) {
                Span span;
                if (SpanOf(s, static_cast<std::uint32_t>(k), &span)) {
                    spans.push_back(span);
                    spanStrip.push_back(static_cast<std::uint32_t>(s));
                } else {
                    m_strips[s].push_back(static_cast<std::uint32_t>(k));
                }
            }
        }
        OrderSpans(spans, spanStrip);
        SeparateSlopingEdges();
    }

    std::size_t StripCount() const { return m_strips.size(); }

    /// The strip of a point's x.
    std::size_t Strip(double x) const
    {
        const double s = std::floor((x - m_x0) / m_width);
        const std::size_t last = m_strips.size() - 1;
        if (!(s > 0.0)) return 0;
        return s >= static_cast<double>(last) ? last : static_cast<std::size_t>(s);
    }

    /// The crossing count of a point in that strip (Strip(px)) with the edges above it, or -1 when it lies on the
    /// boundary within the tolerance. Odd counts are inside.
    std::int64_t Count(std::size_t strip, double px, double py) const
    {
        std::int64_t count = 0;
        for (const std::uint32_t k : m_strips[strip]) {
            const int crossing = Crossing(m_edges[k], px, py);
            if (crossing < 0) return -1;
            count += crossing;
        }
        // Crossing of the sloping edges: a point clearly below or above the edge's band over the strip needs no line
        // height, and is counted without a branch (the ray meets these edges at random); within the band the line's
        // height decides as in Crossing.
        bool onEdge = false;
        for (std::size_t i = m_slopingStart[strip]; i < m_slopingStart[strip + 1]; ++i) {
            const SlopingEdge& e = m_sloping[i];
            const bool inRange = (e.low < px) & (px < e.high);
            const bool counted = ((e.left < px) & (px < e.right)) | (px == e.x1) | (e.turn & (px == e.x2));
            const bool below = py < e.under;
            if (inRange & !below & !(py > e.over)) [[unlikely]] {
                const double ly = e.y1 + (px - e.x1) * e.dy / e.dx;
                const bool near = std::fabs(ly - py) < m_t;
                onEdge |= near;
                count += !near & (py < ly) & counted;
                continue;
            }
            count += inRange & below & counted;
        }
        if (onEdge) return -1;
        const std::size_t begin = m_spanStart[strip];
        const std::size_t end = m_spanStart[strip + 1];
        const std::size_t above = Above(strip, begin, end, py);
        count += static_cast<std::int64_t>(end - above);
        for (std::size_t i = above; i-- > begin && m_bands[i].maxOver >= py;) {
            if (m_bands[i].over < py) continue;
            const int crossing = Crossing(m_edges[m_bands[i].edge], px, py);
            if (crossing < 0) return -1;
            count += crossing;
        }
        return count;
    }

private:
    /// The band of an edge's line across one strip.
    struct Span
    {
        double under = 0.0, over = 0.0;
        std::uint32_t edge = 0;
    };

    /// The band of edge k across strip s when the edge runs across the whole inner strip; false when the edge ends
    /// inside the strip, is vertical or the strip is the first or the last.
    bool SpanOf(std::size_t s, std::uint32_t k, Span* span) const
    {
        const PolygonEdge& e = m_edges[k];
        if (e.x1 == e.x2 || s == 0 || s + 1 >= m_strips.size()) return false;
        // A guard against the rounding of a point's strip at the strip's sides.
        const double guard = 1e-6 * (m_width + 1.0);
        const double a = m_x0 + static_cast<double>(s) * m_width - guard;
        const double b = m_x0 + static_cast<double>(s + 1) * m_width + guard;
        if (!(a > std::min(e.x1, e.x2) && b < std::max(e.x1, e.x2))) return false;
        const double ya = e.LineHeight(a);
        const double yb = e.LineHeight(b);
        const double margin = 1e-9 * (1.0 + std::max(std::fabs(ya), std::fabs(yb)));
        span->under = std::min(ya, yb) - m_t - margin;
        span->over = std::max(ya, yb) + m_t + margin;
        span->edge = k;
        return true;
    }

    /// The edges that end inside a strip (or reach the first or the last) and are not vertical move from the strip's
    /// list into m_sloping, strip by strip.
    void SeparateSlopingEdges()
    {
        m_slopingStart.assign(m_strips.size() + 1, 0);
        for (std::size_t s = 0; s < m_strips.size(); ++s) {
            std::vector<std::uint32_t>& list = m_strips[s];
            for (const std::uint32_t k : list) {
                const PolygonEdge& e = m_edges[k];
                if (e.x1 == e.x2) continue;
                double under = e.under;
                double over = e.over;
                StripBand(s, e, &under, &over);
                m_sloping.push_back(SlopingEdge{e.low, e.high, e.x1, e.y1, e.x2, e.y2 - e.y1, e.x2 - e.x1,
                                                std::min(e.x1, e.x2), std::max(e.x1, e.x2), under, over, e.turn});
            }
            std::erase_if(list, [this](std::uint32_t k) { return m_edges[k].x1 != m_edges[k].x2; });
            m_slopingStart[s + 1] = m_sloping.size();
        }
    }

    /// Narrows the band of a sloping edge to the part of its widened x range inside inner strip s (with the guard
    /// of SpanOf against the rounding of a point's strip); the first and the last strip keep the whole band.
    void StripBand(std::size_t s, const PolygonEdge& e, double* under, double* over) const
    {
        if (s == 0 || s + 1 >= m_strips.size()) return;
        const double guard = 1e-6 * (m_width + 1.0);
        const double a = std::max(e.low, m_x0 + static_cast<double>(s) * m_width - guard);
        const double b = std::min(e.high, m_x0 + static_cast<double>(s + 1) * m_width + guard);
        if (!(a < b)) return;
        const double ya = e.LineHeight(a);
        const double yb = e.LineHeight(b);
        const double margin = 1e-9 * (1.0 + std::max(std::fabs(ya), std::fabs(yb)));
        *under = std::max(*under, std::min(ya, yb) - m_t - margin);
        *over = std::min(*over, std::max(ya, yb) + m_t + margin);
    }

    /// The bands strip by strip in one run, each strip's ascending by `under`, with the running highest `over`.
    void OrderSpans(const std::vector<Span>& spans, const std::vector<std::uint32_t>& spanStrip)
    {
        m_spanStart.assign(m_strips.size() + 1, 0);
        for (const std::uint32_t s : spanStrip)
            ++m_spanStart[s + 1];
        for (std::size_t s = 0; s < m_strips.size(); ++s)
            m_spanStart[s + 1] += m_spanStart[s];
        std::vector<Span> ordered(spans.size());
        std::vector<std::size_t> next(m_spanStart.begin(), m_spanStart.end() - 1);
        for (std::size_t i = 0; i < spans.size(); ++i)
            ordered[next[spanStrip[i]]++] = spans[i];
        m_bands.resize(spans.size());
        m_unders.resize(spans.size());
        m_keys.assign(m_strips.size(), Keys());
        for (std::size_t s = 0; s < m_strips.size(); ++s) {
            const auto first = ordered.begin() + static_cast<std::ptrdiff_t>(m_spanStart[s]);
            const auto last = ordered.begin() + static_cast<std::ptrdiff_t>(m_spanStart[s + 1]);
            std::sort(first, last, [](const Span& a, const Span& b) { return a.under < b.under; });
            double highest = -1e300;
            for (std::size_t i = m_spanStart[s]; i < m_spanStart[s + 1]; ++i) {
                highest = std::max(highest, ordered[i].over);
                m_unders[i] = ordered[i].under;
                m_bands[i] = Band{ordered[i].over, highest, ordered[i].edge};
            }
            KeyStrip(s);
        }
    }

    /// The key heights of a strip: where the bands of each of kKeys equal steps of `under` begin.
    void KeyStrip(std::size_t s)
    {
        const std::size_t begin = m_spanStart[s];
        const std::size_t end = m_spanStart[s + 1];
        if (end - begin < 2) return;
        Keys& keys = m_keys[s];
        keys.low = m_unders[begin];
        keys.step = std::max((m_unders[end - 1] - keys.low) / static_cast<double>(kKeys), 1e-12);
        std::size_t i = begin;
        for (std::size_t k = 0; k <= kKeys; ++k) {
            const double y = keys.low + static_cast<double>(k) * keys.step;
            while (i < end && m_unders[i] <= y)
                ++i;
            keys.start[k] = static_cast<std::uint32_t>(i);
        }
    }

    /// The first index in [begin, end) of strip s whose band lies wholly above y (end when none): the key
    /// heights narrow the search to the bands of three key steps (one to either side against rounding), which are
    /// halved without a branch (their heights crowd where many edges run close together).
    std::size_t Above(std::size_t s, std::size_t begin, std::size_t end, double y) const
    {
        if (end - begin >= 2) {
            const Keys& keys = m_keys[s];
            const double k = std::floor((y - keys.low) / keys.step);
            if (k < -1.0) return begin;
            if (k > static_cast<double>(kKeys)) return end;
            const std::size_t key = static_cast<std::size_t>(std::max(k, 0.0));
            begin = key == 0 ? begin : keys.start[key - 1];
            end = key + 2 > kKeys ? end : keys.start[key + 2];
        }
        std::size_t n = end - begin;
        if (n == 0) return begin;
        // Every band before `begin` lies at or below y, every band from begin + n on above it.
        while (n > 1) {
            const std::size_t half = n / 2;
            begin = m_unders[begin + half] <= y ? begin + half : begin;
            n -= half;
        }
        return begin + (m_unders[begin] <= y ? 1 : 0);
    }

    /// 1 when the edge crosses the upward ray from the point, 0 when not, -1 when the point lies on it within the
    /// tolerance.
    int Crossing(const PolygonEdge& e, double px, double py) const
    {
        const double t = m_t;
        if (e.x1 == e.x2) {
            const bool along = e.x1 - t < px && px < e.x1 + t;
            return along && py > std::min(e.y1, e.y2) - t && py < std::max(e.y1, e.y2) + t ? -1 : 0;
        }
        if (!(e.low < px && px < e.high) || py > e.over) return 0;
        if (!(py < e.under)) {
            const double ly = e.LineHeight(px);
            if (std::fabs(ly - py) < t) return -1;
            if (!(py < ly)) return 0;
        }
        if (e.x1 < e.x2) return px >= e.x1 && (px < e.x2 || (px == e.x2 && e.turn)) ? 1 : 0;
        return px <= e.x1 && (px > e.x2 || (px == e.x2 && e.turn)) ? 1 : 0;
    }

    const std::vector<PolygonEdge>& m_edges;
    double m_t;
    double m_x0 = 0.0;
    double m_width = 1.0;
    /// The vertical edges that end inside each strip (or reach the first or the last).
    std::vector<std::vector<std::uint32_t>> m_strips;
    /// A sloping edge as the strips test it: its x range widened by the tolerance, the line through its ends, and the
    /// x range in which the upward ray crosses it (x1 included, x2 where the boundary turns back there).
    struct SlopingEdge
    {
        double low, high, x1, y1, x2, dy, dx, left, right;
        /// The edge's band over its part in the strip, as PolygonEdge's over its whole x range.
        double under, over;
        bool turn;
    };
    /// The sloping edges of strip s: [m_slopingStart[s], m_slopingStart[s + 1]).
    std::vector<std::size_t> m_slopingStart;
    std::vector<SlopingEdge> m_sloping;
    /// A band in its strip's order (its `under` in m_unders), with the highest `over` of its strip's bands up to it.
    struct Band
    {
        double over, maxOver;
        std::uint32_t edge;
    };
    static constexpr std::size_t kKeys = 64;
    /// start[k]: the first band of the strip whose `under` exceeds low + k * step.
    struct Keys
    {
        double low = 0.0, step = 1.0;
        std::uint32_t start[kKeys + 1] = {};
    };
    /// The bands of the edges across each strip: strip s holds [m_spanStart[s], m_spanStart[s + 1]).
    std::vector<std::size_t> m_spanStart;
    std::vector<Band> m_bands;
    /// The `under` of each band, apart from the rest: the search for a point's place among a strip's bands reads
    /// only these (a strip's fit in a few cache lines).
    std::vector<double> m_unders;
    std::vector<Keys> m_keys;
};
/// The polygon test over a run of points read from the store at once: those in the polygon's reach (and the height
/// range) are sorted by their strip and tested strip by strip, so that a strip's edges and bands serve its points
/// one after the other while they are in the cache (in store order they would be fetched anew for nearly every
/// point); which points the polygon takes is then read in store order.
class PointRun
{
public:
    static constexpr std::int64_t kPoints = 16384;

    /// A run for up to `points` points (at most kPoints).
    PointRun(const PolygonStrips& strips, const KxRect& reach, const double* heightRange, std::int64_t points)
        : m_strips(strips), m_reach(reach), m_heightRange(heightRange), m_stripStart(strips.StripCount() + 1)
    {
        const auto n = static_cast<std::size_t>(std::clamp<std::int64_t>(points, 0, kPoints));
        m_x.resize(n);
        m_y.resize(n);
        m_z.resize(heightRange ? n : 0);
        m_validity.resize(n);
        m_slot0.resize(n);
        m_taken.resize(n);
        m_candidate.resize(n);
        m_strip.resize(n);
        m_sortedX.resize(n);
        m_sortedY.resize(n);
        m_sortedPoint.resize(n);
    }

    /// Reads and tests the points first .. first + count - 1 (count at most the run's size); the number read.
    std::int64_t Test(const KxPointArray& store, std::int64_t first, std::int64_t count)
    {
        const std::int64_t n = store.GetPositionsAndSlot0(first, count, m_x.data(), m_y.data(),
                                                          m_heightRange ? m_z.data() : nullptr, m_validity.data(),
                                                          m_slot0.data());
        std::fill(m_taken.begin(), m_taken.begin() + n, 0);
        const std::size_t candidates = Candidates(static_cast<std::size_t>(n));
        SortByStrip(candidates);
        for (std::size_t s = 0; s + 1 < m_stripStart.size(); ++s) {
            for (std::uint32_t i = m_stripStart[s]; i < m_stripStart[s + 1]; ++i) {
                const std::int64_t crossings = m_strips.Count(s, m_sortedX[i], m_sortedY[i]);
                m_taken[m_sortedPoint[i]] = crossings < 0 || crossings % 2 != 0 ? 1 : 0;
            }
        }
        return n;
    }

    /// Whether the polygon takes point k of the run, and its user slot 0.
    bool Taken(std::size_t k) const { return m_taken[k] != 0; }
    std::uint64_t Slot0(std::size_t k) const { return m_slot0[k]; }

private:
    /// The points in the reach and the height range, each with its strip; their number.
    std::size_t Candidates(std::size_t n)
    {
        const double left = m_reach.left, right = m_reach.right, bottom = m_reach.bottom, top = m_reach.top;
        std::size_t candidates = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const double x = m_x[k];
            const double y = m_y[k];
            if (!(left <= x && x <= right && bottom <= y && y <= top)) continue;
            if (m_heightRange &&
                (!(m_validity[k] & KxPointArray::kHeight) || m_z[k] < m_heightRange[0] || m_z[k] > m_heightRange[1]))
                continue;
            m_candidate[candidates] = static_cast<std::uint32_t>(k);
            m_strip[candidates] = static_cast<std::uint32_t>(m_strips.Strip(x));
            ++candidates;
        }
        return candidates;
    }

    /// The candidates' positions in the order of their strips (a counting sort; m_stripStart[s] the first of strip s).
    void SortByStrip(std::size_t candidates)
    {
        std::fill(m_stripStart.begin(), m_stripStart.end(), 0);
        for (std::size_t i = 0; i < candidates; ++i)
            ++m_stripStart[m_strip[i] + 1];
        for (std::size_t s = 1; s < m_stripStart.size(); ++s)
            m_stripStart[s] += m_stripStart[s - 1];
        m_next.assign(m_stripStart.begin(), m_stripStart.end() - 1);
        for (std::size_t i = 0; i < candidates; ++i) {
            const std::uint32_t at = m_next[m_strip[i]]++;
            const std::uint32_t k = m_candidate[i];
            m_sortedX[at] = m_x[k];
            m_sortedY[at] = m_y[k];
            m_sortedPoint[at] = k;
        }
    }

    const PolygonStrips& m_strips;
    const KxRect& m_reach;
    const double* m_heightRange;
    std::vector<double> m_x, m_y, m_z;
    std::vector<std::uint32_t> m_validity;
    std::vector<std::uint64_t> m_slot0;
    std::vector<unsigned char> m_taken;
    std::vector<std::uint32_t> m_candidate, m_strip;
    std::vector<std::uint32_t> m_stripStart, m_next;
    std::vector<double> m_sortedX, m_sortedY;
    std::vector<std::uint32_t> m_sortedPoint;
};
} // namespace kxcoorselection

// ---- Activation ---------------------------------------------------------------------------------------------

KxCoorSelection::KxCoorSelection(State state, Reads reads, KxCoorPointAccess& access, Calls calls)
    : m_state(state), m_reads(reads), m_access(access), m_calls(std::move(calls))
{}

void KxCoorSelection::ActivateItem(unsigned kind, std::int64_t index)
{
    m_state.activeKind = static_cast<int>(kind);
    m_state.active = index;
}

std::int64_t KxCoorSelection::ActivateItem(double x, double y, double tolerance, unsigned* kind)
{
    m_calls.clearActivated();
    double distance = 1e20;
    std::int64_t found = m_access.GetNearestPoint(x, y, &distance, -1, 0.0);
    if (found >= 0 && distance < tolerance) {
        ActivateItem(static_cast<unsigned>(kActivePoint), found);
    } else {
        for (int k = kActiveLine; k <= kActiveObject3D; ++k) {
            found = k == kActiveLine ? GetNearestLine(x, y, tolerance, -1) : NearestModelItem(k, x, y, tolerance, -1);
            if (found >= 0) {
                ActivateItem(static_cast<unsigned>(k), found);
                break;
            }
        }
    }
    if (!kind) return found;
    *kind = static_cast<unsigned>(m_state.activeKind);
    return m_state.active;
}

std::int64_t KxCoorSelection::NearestModelItem(int kind, double x, double y, double tolerance, std::int64_t start)
{
    if (kind < kActiveDtmLine || kind > kActiveObject3D) return -1;
    const kxcoorselection::ActiveModel model = kxcoorselection::ModelOfActiveKind(kind);
    const KxCoorFacade* facade = m_calls.facade(model.facade);
    if (!facade || !m_calls.showOfItem(model.shownKind)) return -1;
    return facade->GetNearestItem(x, y, tolerance, start);
}

bool KxCoorSelection::FindItemOfKind(int kind, double x, double y, double tolerance, std::int64_t start,
                                     std::int64_t* index)
{
    std::int64_t found = -1;
    if (kind == kActivePoint) {
        double distance = 1e20;
        found = m_access.GetNearestPoint(x, y, &distance, start, tolerance);
        if (distance > tolerance) found = -1;
    } else if (kind == kActiveLine) {
        found = GetNearestLine(x, y, tolerance, start);
    } else {
        found = NearestModelItem(kind, x, y, tolerance, start);
    }
    if (found < 0) return false;
    *index = found;
    return true;
}

int KxCoorSelection::FindNextItem(double x, double y, double tolerance, unsigned* kind, std::int64_t* index,
                                  int extraPasses)
{
    int firstKind = static_cast<int>(*kind);
    std::int64_t start = *index + 1;
    if (firstKind < kActivePoint || firstKind > kActiveObject3D) {
        firstKind = kActivePoint;
        start = 0;
    }
    for (int pass = 0; pass <= std::max(extraPasses, 0); ++pass) {
        for (int k = pass == 0 ? firstKind : kActivePoint; k <= kActiveObject3D; ++k) {
            const std::int64_t from = pass == 0 && k == firstKind ? start : 0;
            std::int64_t found = -1;
            if (FindItemOfKind(k, x, y, tolerance, from, &found)) {
                *kind = static_cast<unsigned>(k);
                *index = found;
                return 1;
            }
        }
    }
    return 0;
}

std::int64_t KxCoorSelection::ActivatePoint(double x, double y, double tolerance)
{
    m_calls.clearActivated();
    double distance = 1e20;
    const std::int64_t found = m_access.GetNearestPoint(x, y, &distance, -1, 0.0);
    if (found < 0 || distance > tolerance) return -1;
    return ActivatePoint(found);
}

std::int64_t KxCoorSelection::ActivatePoint(std::int64_t index)
{
    ActivateItem(static_cast<unsigned>(kActivePoint), index);
    return index;
}

std::int64_t KxCoorSelection::ActivateLine(const KxCoorLine* line)
{
    m_calls.clearActivated();
    const std::int64_t index = m_calls.lineIndex(line);
    if (index >= 0) ActivateItem(static_cast<unsigned>(kActiveLine), index);
    return index;
}

std::int64_t KxCoorSelection::GetActivePoint() const
{
    return m_state.activeKind == kActivePoint ? m_state.active : -1;
}

KxCoorLine* KxCoorSelection::GetActiveLine() const
{
    if (m_state.activeKind != kActiveLine || m_state.active < 0 ||
        m_state.active >= static_cast<std::int64_t>(m_reads.lines.size()))
        return nullptr;
    return m_reads.lines[static_cast<std::size_t>(m_state.active)];
}

int KxCoorSelection::GetMinMaxOfPoint(std::int64_t index, KxRect* rect) const
{
    if (!m_reads.points || index < 0 || index >= m_reads.points->GetCount()) return 0;
    const KxPoint p = m_access.GetPoint(index);
    rect->SetRect(p.x, p.y, p.x, p.y);
    return 1;
}

int KxCoorSelection::GetMinMaxOfLine(std::int64_t index, KxRect* rect) const
{
    if (index < 0 || index >= static_cast<std::int64_t>(m_reads.lines.size()))
        throw kx::InvalidArgument("KxCoorBase::GetMinMaxOfLine: line index outside the line table");
    return m_reads.lines[static_cast<std::size_t>(index)]->GetMinMaxBox(rect);
}

std::int64_t KxCoorSelection::IsHotItem(double x, double y, double tolerance)
{
    if (m_state.active < 0 || !m_reads.points ||
        (m_state.activeKind != kActivePoint && m_state.activeKind != kActiveLine))
        return -1;
    int visible = 1;
    if (m_state.activeKind == kActivePoint) {
        const KxPoint p = m_access.GetPoint(m_state.active);
        if (p.DistTo(x, y) > tolerance) return -1;
        visible = m_access.IsVisiblePoint(m_state.active);
    } else {
        KxCoorLine* line = GetActiveLine();
        if (!line || line->GetNearestPos(x, y, nullptr, nullptr) > tolerance) return -1;
        visible = m_access.IsVisibleLine(m_state.active);
    }
    if (!visible) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        m_calls.clearActivated();
    }
    return m_state.active;
}

std::int64_t KxCoorSelection::GetNearestLine(double x, double y, double tolerance, std::int64_t start)
{
    if (!m_calls.showOfItem(7)) return -1;
    std::int64_t best = -1;
    double bestDistance = 1e20;
    const std::int64_t n = static_cast<std::int64_t>(m_reads.lines.size());
    for (std::int64_t i = std::max<std::int64_t>(start, 0); i < n; ++i) {
        if (!m_access.IsVisibleLine(i)) continue;
        KxCoorLine* line = m_reads.lines[static_cast<std::size_t>(i)];
        KxRect extent;
        if (!line->GetMinMaxBox(&extent)) continue;
        extent.InflateRect(tolerance, tolerance);
        if (!extent.PtInRect(x, y)) continue;
        const double distance = line->GetNearestPos(x, y, nullptr, nullptr);
        if (!(distance < tolerance)) continue;
        if (start >= 0) return i;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// ---- Selection ----------------------------------------------------------------------------------------------

int KxCoorSelection::StorePointSel(std::int64_t index, int flag)
{
    // Any non-zero slot value counts as selected (slots moved in by SelectUserPoints may hold other values).
    const std::uint64_t value = flag ? 1 : 0;
    if ((m_reads.points->GetUserData(index, kxcoorselection::kSelectionSlot) != 0) == (value != 0)) return 0;
    m_reads.points->SetUserData(index, value, kxcoorselection::kSelectionSlot);
    m_state.selPoints += value ? 1 : -1;
    return 1;
}

std::int64_t KxCoorSelection::SelectPoints(const std::vector<KxPoint>& polygon, double tolerance,
                                           const double* heightRange, int select, KxFeedback& feedback)
{
    if (!m_reads.points || m_reads.points->GetCount() == 0) return 0;
    const std::vector<kxcoorselection::PolygonEdge> edges = kxcoorselection::PolygonEdges(polygon, tolerance);
    const kxcoorselection::PolygonStrips strips(edges, tolerance);
    KxRect reach;
    for (const kxcoorselection::PolygonEdge& e : edges)
        reach.AddPoint(e.x1, e.y1, reach.IsRectEmpty());
    reach.InflateRect(tolerance, tolerance);

    std::int64_t taken = 0;
    const std::int64_t n = edges.empty() ? 0 : std::min(m_reads.visibleCount, m_reads.points->GetCount());
    // The visibility as IsVisiblePoint gives it, from the entry in slot 0 read with the position; points of one
    // entry follow each other, so the entry's visibility is asked again only when the entry changes.
    const bool allShown = m_calls.showOfItem(6) != 0;
    int entry = -1;
    bool entryVisible = true;
    kxcoorselection::PointRun run(strips, reach, heightRange, n);
    for (std::int64_t first = 0; first < n;) {
        const std::int64_t count =
            run.Test(*m_reads.points, first, std::min(n - first, kxcoorselection::PointRun::kPoints));
        for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
            if (!run.Taken(k)) continue;
            const int pointEntry = static_cast<int>(static_cast<std::int64_t>(run.Slot0(k)));
            if (!allShown && pointEntry != entry) {
                entry = pointEntry;
                entryVisible = m_access.IsVisibleEntry(entry) != 0;
            }
            if (!allShown && !entryVisible) continue;
            ++taken;
            StorePointSel(first + static_cast<std::int64_t>(k), select);
        }
        if (count == 0) break;
        first += count;
    }
    // The counts are kept apart from the store; its scratch slot is left at 0 as the polygon test leaves it.
    m_reads.points->SetUserSlot(0, kxcoorselection::kPolygonSlot);
    if (taken == 0)
        feedback.Ask(QStringLiteral("CoorBase"), 0, kxcoorselection::kNothingDonePicture, 0,
                     kxcoorselection::kNothingDoneText);
    return m_state.selPoints;
}

std::int64_t KxCoorSelection::SelectPoints(KxCoorLine* line, double tolerance, int select, KxFeedback& feedback)
{
    if (!m_reads.points || !line || line->GetVertexCount() < 3) return 0;
    std::vector<tagPOLYVERTEX> vertices;
    if (!line->GetPolyVertices(vertices, nullptr, 1)) return 0;
    std::vector<KxPoint> polygon;
    polygon.reserve(vertices.size());
    for (const tagPOLYVERTEX& v : vertices)
        polygon.emplace_back(v.x, v.y);
    return SelectPoints(polygon, tolerance, nullptr, select, feedback);
}

std::int64_t KxCoorSelection::SelectUserPoints(int slot)
{
    m_state.editLocked = 0;
    if (!m_reads.points) return 0;
    m_state.selPoints = m_reads.points->MoveUserSlot(slot, kxcoorselection::kSelectionSlot);
    return m_state.selPoints;
}

std::int64_t KxCoorSelection::GetSelPointCount(QString* text) const
{
    if (text) {
        *text = m_state.selPoints == 0
                    ? QString()
                    : kxw::Format(kxcoorselection::SelectedPointsText(), m_state.selPoints, m_calls.pointCount());
    }
    return m_state.selPoints;
}

std::int64_t KxCoorSelection::GetSel3DPointCount() const
{
    if (!m_reads.points) return 0;
    std::int64_t count = 0;
    const std::int64_t n = m_reads.points->GetCount();
    for (std::int64_t i = 0; i < n; ++i) {
        if (m_reads.points->GetUserData(i, kxcoorselection::kSelectionSlot) && (m_reads.points->GetValidity(i) & 0x7))
            ++count;
    }
    return count;
}

std::int64_t KxCoorSelection::GetSel3DLineCount(int selectedOnly) const
{
    if (!m_reads.points) return 0;
    std::int64_t count = 0;
    for (const KxCoorLine* line : m_reads.lines) {
        if (selectedOnly && !line->IsSelected()) continue;
        bool full = true;
        const std::int64_t vertices = line->GetVertexCount();
        for (std::int64_t n = 0; n < vertices && full; ++n)
            full = (m_reads.points->GetValidity(line->GetIndexOfVertex(n)) & 0x7) == 0x7;
        count += full ? 1 : 0;
    }
    return count;
}

std::int64_t KxCoorSelection::GetSelLineCount() const
{
    return std::count_if(m_reads.lines.begin(), m_reads.lines.end(),
                         [](const KxCoorLine* line) { return line->IsSelected(); });
}

int KxCoorSelection::ClearLineSel()
{
    int any = 0;
    for (KxCoorLine* line : m_reads.lines) {
        any |= line->IsSelected() ? 1 : 0;
        line->Select(0);
    }
    return any;
}

int KxCoorSelection::SetPointSel(std::int64_t index, int flag)
{
    if (!m_reads.points || index < 0 || index >= m_reads.points->GetCount() || !StorePointSel(index, flag)) return 0;
    if (m_state.watch) m_state.watched = kWatchPointSel;
    return 1;
}

int KxCoorSelection::IsSelPoint(std::int64_t index) const
{
    if (!m_reads.points || index < 0 || index >= m_reads.visibleCount) return 0;
    return m_reads.points->GetUserData(index, kxcoorselection::kSelectionSlot) ? 1 : 0;
}

int KxCoorSelection::ClearPointSel()
{
    if (m_state.selPoints == 0) return 0;
    if (m_reads.points) m_reads.points->SetUserSlot(0, kxcoorselection::kSelectionSlot);
    m_state.selPoints = 0;
    return 1;
}

std::unique_ptr<std::int64_t[]> KxCoorSelection::GetSelIndices(int kind, std::int64_t reserve, std::int64_t* count,
                                                               int byOrder, int order)
{
    std::vector<std::int64_t> indices;
    if (kind == 0 && GetActivePoint() >= 0) {
        indices.push_back(GetActivePoint());
    } else if (kind == 1 && m_reads.points) {
        const std::int64_t n = m_reads.points->GetCount();
        for (std::int64_t k = 0; k < n; ++k) {
            const std::int64_t i = byOrder ? m_reads.points->GetRealIndex(static_cast<std::uint64_t>(k), order) : k;
            if (i >= 0 && m_reads.points->GetUserData(i, kxcoorselection::kSelectionSlot)) indices.push_back(i);
        }
    }
    const std::int64_t n = static_cast<std::int64_t>(indices.size());
    if (count) *count = n;
    reserve = std::max<std::int64_t>(reserve, 0);
    if (reserve + n == 0) return nullptr;
    std::unique_ptr<std::int64_t[]> result(new std::int64_t[static_cast<std::size_t>(reserve + n)]());
    std::copy(indices.begin(), indices.end(), result.get() + reserve);
    return result;
}

std::int64_t KxCoorSelection::SelectPointsOnObjType(int entry, int flag)
{
    if (!m_reads.points) return 0;
    const std::int64_t before = m_state.selPoints;
    const std::int64_t n = m_reads.points->GetCount();
    for (std::int64_t i = 0; i < n; ++i) {
        if (static_cast<std::int64_t>(m_reads.points->GetUserData(i, 0)) == entry) StorePointSel(i, flag);
    }
    return m_state.selPoints - before;
}

int KxCoorSelection::SelectPointsOnLine(const KxCoorLine* line, int withEnds, int flag)
{
    if (!m_reads.points || !line) return 0;
    const std::int64_t vertices = line->GetVertexCount();
    const std::int64_t first = withEnds == 1 ? 0 : 1;
    const std::int64_t last = withEnds == 1 ? vertices : vertices - 1;
    int changed = 0;
    for (std::int64_t n = first; n < last; ++n) {
        const std::int64_t index = line->GetIndexOfVertex(n);
        if (index >= 0) changed |= m_calls.setPointSel(index, flag);
    }
    return changed;
}

int KxCoorSelection::SelectPointsInDtm(int flag)
{
    if (!m_reads.points) return 0;
    KxPointDtmSubset& dtm = m_reads.points->DtmSubset();
    int changed = 0;
    const std::int64_t n = dtm.GetCount();
    for (std::int64_t i = 0; i < n; ++i)
        changed |= m_calls.setPointSel(dtm.GetRealIndex(i), flag);
    return changed;
}

int KxCoorSelection::SelectPointsInNet(int flag)
{
    if (!m_reads.points) return 0;
    KxPointNetSubset& net = m_reads.points->NetSubset();
    int changed = 0;
    const std::int64_t n = net.GetCount();
    for (std::int64_t i = 0; i < n; ++i)
        changed |= m_calls.setPointSel(net.GetPoint(i, nullptr, nullptr, nullptr, nullptr, nullptr), flag);
    return changed;
}

int KxCoorSelection::ListCriticalPoints(int messages, int select, int list, int listOption, KxFeedback& feedback)
{
    if (!m_reads.points) return 0;
    const QString module = QStringLiteral("CoorBase");
    if (m_reads.points->GetCount() > kxcoorselection::kCriticalPointLimit) {
        if (messages)
            feedback.Ask(module, kxcoorselection::kCriticalHelp, kxcoorselection::kCriticalPicture, 0,
                         kxcoorselection::CriticalLimitText(), kxcoorselection::kCriticalPointLimit);
        return 0;
    }
    KxSilentFeedback quiet;
    std::unique_ptr<KxPointArray> critical =
        KxPointReports(*m_reads.points)
            .ExtractCriticalPoints(kxcoorselection::kCriticalTolerance, kxcoorselection::kCriticalTolerance, quiet, 0.0,
                                   100.0);
    if (!critical || critical->GetCount() == 0) {
        if (messages)
            feedback.Ask(module, kxcoorselection::kCriticalHelp, kxcoorselection::kCriticalPicture, 0,
                         kxcoorselection::NoCriticalPointText());
        return 0;
    }
    if (select) {
        ClearPointSel();
        const std::int64_t n = critical->GetCount();
        for (std::int64_t i = 0; i < n; ++i)
            m_calls.setPointSel(static_cast<std::int64_t>(critical->GetUserData(i, 0)), 1);
        m_calls.refreshView(kWatchPointSel);
    }
    if (list)
        KxPointReports(*critical).ListCriticalPoints(kxcoorselection::kCriticalTolerance,
                                                     kxcoorselection::kCriticalTolerance, listOption, 1);
    return 1;
}

// ---- Locks ----------------------------------------------------------------------------------------------------

void KxCoorSelection::WatchEdit(int watch)
{
    m_state.watch = watch;
    if (watch) m_state.watched = 0;
}

void KxCoorSelection::SetWatched(unsigned code)
{
    if (m_state.watch && m_state.watched == 0) m_state.watched = code;
}
