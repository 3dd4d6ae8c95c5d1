/*
 * Searches a set of points for pairs that fit a given distance, height difference or coordinate
 * vector, and for points that lie along a direction. Each search works on an index list of the
 * points with the coordinates it needs, narrows the candidates by a sorted key or a grid where it
 * can, and then tests the exact condition. Hits go through a Collector, whose Add can end the
 * search; the matches taken up to then are still returned. The order of the hits is fixed by
 * sorting, because it decides which ones are kept when the search stops at the limit.
 */
#include "obstasks/KxObsPointSearch.h"

#include "obstasks/KxPlanGrid.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Has asks for all the bits of a mask, so a spatial search, which combines this with the height
// bit, takes only points with mask 7 complete.
constexpr std::uint32_t kSeekPosition = 0x3;
constexpr std::uint32_t kSeekHeight = 0x4;
constexpr double kSeekGonPerRadian = 200.0 / std::numbers::pi;
/// "Es wurden mehr als 1000 passende Möglichkeiten gefunden. Soll die Suche fortgesetzt werden?|&Ja|&Abbrechen"
constexpr unsigned kSeekTooManyText = 22433;
constexpr unsigned kSeekQuestionPicture = 1080;
} // namespace

/// Takes the matches in order and asks once, at the first match over the limit, whether to go on.
class KxObsPointSearch::Collector
{
public:
    explicit Collector(KxFeedback& feedback) : m_feedback(feedback) {}
    /// False when the search is to end (the match is then not taken).
    bool Add(const Match& match)
    {
        // The question comes when the list is full and one more match arrives, so exactly
        // kMatchLimit matches raise none. Any answer but 1 stops the search; after a 1 the list
        // grows without further questions.
        if (m_matches.size() == kMatchLimit && !m_asked) {
            m_asked = true;
            m_stopped = m_feedback.Ask(QStringLiteral("SeekDlg"), 0, kSeekQuestionPicture, 0, kSeekTooManyText) != 1;
        }
        // Once stopped, every later call is refused as well, so a caller may leave its loops at
        // the first false.
        if (m_stopped) return false;
        m_matches.append(match);
        return true;
    }
    // Moves the list out, so it is to be called once, at the end of a search.
    QList<Match> Take() { return std::move(m_matches); }

private:
    KxFeedback& m_feedback;
    QList<Match> m_matches;
    bool m_asked = false;
    bool m_stopped = false;
};

std::vector<KxObsPointSearch::Point> KxObsPointSearch::FromPointArray(KxPointArray& points)
{
    // Each point keeps its array index, including those without coordinates, so the indices in a
    // match can be used on the point array directly.
    std::vector<Point> out(static_cast<std::size_t>(points.GetCount()));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].validity = points.GetPoint(static_cast<std::int64_t>(i), &out[i].x, &out[i].y, &out[i].z);
    return out;
}

bool KxObsPointSearch::Has(std::int64_t index, std::uint32_t validity) const
{
    return index >= 0 && index < static_cast<std::int64_t>(m_points.size()) &&
           (m_points[index].validity & validity) == validity;
}

std::vector<std::int64_t> KxObsPointSearch::SortedBy(std::uint32_t validity, double Point::*key) const
{
    std::vector<std::int64_t> order;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(m_points.size()); ++i) {
        if (Has(i, validity)) order.push_back(i);
    }
    // The stable sort leaves points with equal keys in index order, which keeps the results
    // repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::int64_t a, std::int64_t b) { return m_points[a].*key < m_points[b].*key; });
    return order;
}

namespace
{
double SeekSpan(const KxObsPointSearch::Point& a, const KxObsPointSearch::Point& b, bool spatial)
{
    const double dx = b.x - a.x, dy = b.y - a.y, dz = spatial ? b.z - a.z : 0.0;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
} // namespace

// Point a must have the coordinates asked for, which SeekDistance checks before the call. The
// partners come in index order, and false means that the collector ended the search.
bool KxObsPointSearch::SeekDistanceFrom(std::int64_t a, double lower, double upper, bool spatial, double distance,
                                        Collector& out) const
{
    const std::uint32_t validity = spatial ? kSeekPosition | kSeekHeight : kSeekPosition;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(m_points.size()); ++i) {
        if (i == a || !Has(i, validity)) continue;
        const double d = SeekSpan(m_points[a], m_points[i], spatial);
        if (d >= lower && d <= upper && !out.Add({a, i, d, distance - d, 0})) return false;
    }
    return true;
}

void KxObsPointSearch::SweepDistances(double lower, double upper, bool spatial, double distance, Collector& out) const
{
    const std::vector<std::int64_t> order = SortedBy(spatial ? kSeekPosition | kSeekHeight : kSeekPosition, &Point::x);
    // The rank is a point's place in x order. It lets each pair be taken once, from its
    // lower-ranked point, and points left out of the order keep -1.
    std::vector<std::int64_t> rank(m_points.size(), -1);
    std::vector<double> xs(m_points.size()), ys(m_points.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        rank[order[k]] = static_cast<std::int64_t>(k);
        xs[order[k]] = m_points[order[k]].x;
        ys[order[k]] = m_points[order[k]].y;
    }
    const KxPlanGrid grid(xs, ys, order, 2.0 * (upper - lower));
    // A slope distance is never shorter than its plan distance, so the plan ring of a slope search has no hole.
    const double inner = spatial ? 0.0 : lower;
    std::vector<std::pair<std::int64_t, double>> found;
    for (std::int64_t a : order) {
        found.clear();
        const Point& p = m_points[a];
        grid.ForRing(p.x, p.y, inner, upper, [&](std::int64_t b) {
            if (rank[b] <= rank[a]) return;
            const double d = SeekSpan(p, m_points[b], spatial);
            // The ring only preselects by plan position, so the exact distance is tested again,
            // with the height included in a spatial search.
            if (d >= lower && d <= upper) found.emplace_back(b, d);
        });
        // The matches are put into x order here, so their sequence does not depend on the order in
        // which the grid visits its cells.
        std::sort(found.begin(), found.end(),
                  [&](const auto& u, const auto& v) { return rank[u.first] < rank[v.first]; });
        for (const auto& [b, d] : found) {
            if (!out.Add({a, b, d, distance - d, 0})) return;
        }
    }
}

QList<KxObsPointSearch::Match> KxObsPointSearch::SeekDistance(double distance, double tolerance, bool spatial,
                                                              std::int64_t reference, KxFeedback& feedback) const
{
    Collector out(feedback);
    // The lower bound is held at 0: a distance of 0.05 with a tolerance of 0.1 searches from 0 to
    // 0.15.
    const double lower = distance < tolerance ? 0.0 : distance - tolerance;
    const double upper = distance + tolerance;
    // Written as a negation so that a NaN bound ends the search too, as a negative upper bound
    // does.
    if (!(upper >= 0)) return {};
    // A negative reference means all pairs. A reference point without the needed coordinates gives
    // an empty result instead of falling back to all pairs.
    if (reference < 0)
        SweepDistances(lower, upper, spatial, distance, out);
    else if (Has(reference, spatial ? kSeekPosition | kSeekHeight : kSeekPosition))
        SeekDistanceFrom(reference, lower, upper, spatial, distance, out);
    return out.Take();
}

QList<KxObsPointSearch::Match> KxObsPointSearch::SeekHeightDifference(double rise, double tolerance,
                                                                      std::int64_t reference,
                                                                      KxFeedback& feedback) const
{
    Collector out(feedback);
    const double t = std::abs(tolerance);
    const std::vector<std::int64_t> order = SortedBy(kSeekHeight, &Point::z);
    if (reference >= 0 && !Has(reference, kSeekHeight)) return {};
    // Holds the heights in the same order as the index list, so that position k means the same
    // point in both and the binary search can run on plain numbers.
    std::vector<double> heights(order.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        heights[k] = m_points[order[k]].z;
    for (std::int64_t a : order) {
        if (reference >= 0 && a != reference) continue;
        // The rise is signed from a to b: from height 100 with rise 2 and t 0.05 the partners lie
        // between 101.95 and 102.05. A pair is therefore found from its lower point for a positive
        // rise and from its upper one for a negative rise.
        const double lo = m_points[a].z + rise - t, hi = m_points[a].z + rise + t;
        // The second point in index order with a reference point, in height order without.
        std::vector<std::int64_t> partners;
        for (auto k = std::lower_bound(heights.begin(), heights.end(), lo) - heights.begin();
             k < static_cast<std::ptrdiff_t>(order.size()) && heights[k] <= hi; ++k) {
            // With a rise inside the tolerance the window includes the point itself.
            if (order[k] != a) partners.push_back(order[k]);
        }
        if (reference >= 0) std::sort(partners.begin(), partners.end());
        for (std::int64_t b : partners) {
            const double r = m_points[b].z - m_points[a].z;
            if (!out.Add({a, b, r, rise - r, 0})) return out.Take();
        }
    }
    return out.Take();
}

QList<KxObsPointSearch::Match> KxObsPointSearch::SeekVector(const double delta[3], const double tolerance[3],
                                                            std::int64_t reference, KxFeedback& feedback) const
{
    Collector out(feedback);
    const double t[3] = {std::abs(tolerance[0]), std::abs(tolerance[1]), std::abs(tolerance[2])};
    const std::vector<std::int64_t> order = SortedBy(kSeekPosition | kSeekHeight, &Point::x);
    std::vector<double> xs(order.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        xs[k] = m_points[order[k]].x;
    for (std::int64_t a : order) {
        // A reference that lacks a coordinate is absent from the order, so the loop passes over
        // every point and the result is empty.
        if (reference >= 0 && a != reference) continue;
        const Point& p = m_points[a];
        const double hi = p.x + delta[0] + t[0];
        // Only the x window is cut out by binary search; y and z are tested one by one below, each
        // against its own tolerance.
        for (auto k = std::lower_bound(xs.begin(), xs.end(), p.x + delta[0] - t[0]) - xs.begin();
             k < static_cast<std::ptrdiff_t>(order.size()) && xs[k] <= hi; ++k) {
            const std::int64_t b = order[k];
            const Point& q = m_points[b];
            const double d[3] = {delta[0] - (q.x - p.x), delta[1] - (q.y - p.y), delta[2] - (q.z - p.z)};
            if (b == a || std::abs(d[0]) > t[0] || std::abs(d[1]) > t[1] || std::abs(d[2]) > t[2]) continue;
            // The fourth value is the length of the remaining deviation: deviations of 0.03, 0.04
            // and 0 give 0.05.
            if (!out.Add({a, b, 0, std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), 0})) return out.Take();
        }
    }
    return out.Take();
}

QList<KxObsPointSearch::Match> KxObsPointSearch::SeekDirection(std::int64_t station, double bearing, double tolerance,
                                                               KxFeedback& feedback) const
{
    Collector out(feedback);
    if (!Has(station, kSeekPosition)) return {};
    // The bearing is in gon and counts from the y axis towards the x axis, so the sine belongs to
    // x and the cosine to y.
    const double sine = std::sin(bearing / kSeekGonPerRadian), cosine = std::cos(bearing / kSeekGonPerRadian);
    const Point& s = m_points[station];
    for (std::int64_t j = 0; j < static_cast<std::int64_t>(m_points.size()); ++j) {
        if (j == station || !Has(j, kSeekPosition)) continue;
        const double dx = m_points[j].x - s.x, dy = m_points[j].y - s.y;
        const double along = dx * sine + dy * cosine;
        // For bearing 100 and a point at dx = 10, dy = 0.1, along is 10 and across is -0.1. A
        // positive across lies on the side of growing bearings.
        const double across = dx * cosine - dy * sine;
        // Points behind the station are dropped. The tolerance is a sideways length and not an
        // angle, so the accepted strip is equally wide at any distance.
        if (along < 0 || std::abs(across) > tolerance) continue;
        // The sign makes this the given bearing minus the bearing to the point: the example above
        // gives about 0.64 gon, as the point lies at about 99.36.
        double angle = -std::atan2(across, along) * kSeekGonPerRadian;
        if (angle <= -200.0) angle += 400.0;
        // Only one point is found per match, so the second index is -1. Matches come in index
        // order, not by distance.
        if (!out.Add({j, -1, std::hypot(along, across), across, angle})) break;
    }
    return out.Take();
}
