// The approximate position of the point stack engine: candidate positions from every usable combination of the
// active observations - two oriented directions, two directions with their distances, GNSS baselines, an oriented
// direction with a direction pair or a distance, two distances, and while candidates are few a direction pair with
// a distance and three directions - pooled; the largest pool is the first solution, the second largest the second.

#include "ptstack/PtStack.h"

#include "obs/KxObsTable.h"
#include "obsmodel/KxPools.h"
#include "ptcalc/KxCut2Dist.h"
#include "ptcalc/KxPtCalcTolerances.h"
#include "ptcalc/KxResection.h"
#include "ptcalc/KxSection.h"
#include "ptcalc/KxStationFromTwoTargets.h"
#include "ptstack/PtStackObs.h"

#include <QList>
#include <cmath>

namespace
{
/// One active observation whose known end has a position.
struct StackApproxObs
{
    qsizetype index = 0;
    std::int64_t known = 0; ///< point number of the known end
    // 0 when measured at the computed point, else the number of the station it was measured at.
    std::int64_t from = 0;
    int set = -1;
    double value = 0;
    KxPoint at;
};

// Sorts the usable observations into lists once, on construction, then turns their combinations
// into candidate positions and pools them. Wrong or mirrored solutions tend to scatter while right
// ones gather, so the largest pool marks the likely position. Points and table are held by
// reference and must outlive the object.
class StackCandidates
{
public:
    StackCandidates(KxPointArray& points, const KxObsTable& table, unsigned mask, double poolTolerance,
                    const KxPtCalcTolerances& precision)
        : m_points(points), m_table(table), m_mask(mask), m_precision(precision), m_pools(2, 10, 10)
    {
        // East and north are pooled with the same tolerance.
        const double tolerances[2] = {poolTolerance, poolTolerance};
        m_pools.SetTolerances(tolerances);
        Collect();
    }

    // To be called once per object, since candidates accumulate in the pools. The returned
    // reference is valid only as long as the object.
    KxPools& Build()
    {
        FromOrientedPairs();
        FromDirectionPairsWithDistances();
        FromBaselines();
        FromOrientedWithDirectionPairs();
        FromDistancePairs();
        FromOrientedWithDistances();
        // The last two combinations run only while candidates are few, and the count is tested
        // again between them. They are the costly ones: ten directions of one set alone form 120
        // triples.
        if (m_pools.GetCount() < 4)
            FromDirectionPairsWithDistance();
        if (m_pools.GetCount() < 4)
            FromDirectionTriples();
        return m_pools;
    }

private:
    void Collect()
    {
        CollectKind(kxNetDistance, m_distances);
        CollectKind(kxNetBearing, m_oriented);
        QList<StackApproxObs> directions;
        CollectKind(kxNetDirection, directions);
        // Keeps only directions measured at the computed point itself; their differences are the
        // angles that the pair and triple combinations use.
        for (const StackApproxObs& o : directions) {
            if (o.from == 0)
                m_atPoint.append(o);
        }
        // The intersections start a ray at the known end, so the direction must have been measured
        // there. Stepping back after a removal makes the loop visit the record that moved into the
        // gap: removing at 2 sets i to 1, and the increment returns to 2.
        for (qsizetype i = 0; i < m_oriented.size(); ++i) {
            if (m_oriented[i].from <= 0)
                m_oriented.remove(i--);
        }
    }
    void CollectKind(int kind, QList<StackApproxObs>& list) const
    {
        const qsizetype start = m_table.GetStartOf(kind);
        const qsizetype end = start + m_table.GetCountOf(kind);
        for (qsizetype k = start; k < end; ++k) {
            const KxNetObs& o = m_table.GetObs(k);
            const PtStackObs::Known p = PtStackObs::Point(m_points, PtStackObs::KnownEnd(o));
            // The lists hold only active observations with a known position at the other end, so
            // the combinations need not test this again.
            if (!PtStackObs::IsActive(o) || !p.HasPosition())
                continue;
            list.append({k, PtStackObs::KnownEnd(o), o.from, m_table.GetStationIndex(k), o.value, KxPoint(p.x, p.y)});
        }
    }
    // Only directions with the same station and set share an orientation; a difference across sets
    // would not be an angle.
    static bool SameSet(const StackApproxObs& a, const StackApproxObs& b) { return a.from == b.from && a.set == b.set; }

    void Add(const KxPoint& p)
    {
        // A construction without a solution arrives here as an invalid point and must not reach
        // the pools.
        if (!p.Valid())
            return;
        const double c[2] = {p.x, p.y};
        m_pools.Add(c, 1.0);
    }
    // Takes the solution count of a construction, 0 to 2; a point beyond that count is not read.
    void AddSome(int count, const KxPoint& s1, const KxPoint& s2)
    {
        if (count > 0)
            Add(s1);
        if (count > 1)
            Add(s2);
    }

    // Each pair is formed once, so four oriented directions give six candidates.
    void FromOrientedPairs()
    {
        for (qsizetype i = 0; i < m_oriented.size(); ++i) {
            for (qsizetype j = i + 1; j < m_oriented.size(); ++j)
                Add(KxSection::ForwardIntersect(m_oriented[i].at, m_oriented[j].at, m_oriented[i].value,
                                                m_oriented[j].value, 0.01, nullptr));
        }
    }

    /// The distances to two targets, by a scan over all distances in table order that stops once both exceed
    /// the limit.
    bool DistancesTo(std::int64_t a, std::int64_t b, double limit, double& da, double& db) const
    {
        // 0 stands for no distance found so far.
        da = 0;
        db = 0;
        const qsizetype start = m_table.GetStartOf(kxNetDistance);
        const qsizetype end = start + m_table.GetCountOf(kxNetDistance);
        for (qsizetype k = start; k < end; ++k) {
            const KxNetObs& o = m_table.GetObs(k);
            if (!PtStackObs::IsActive(o))
                continue;
            // The distance counts whichever end it was measured from. A later record replaces an
            // earlier one until the scan stops: 50.00 and 50.02 to the first target, then 80.00 to
            // the second, return 50.02 and 80.00.
            if (o.from == a || o.to == a)
                da = o.value;
            if (o.from == b || o.to == b)
                db = o.value;
            // Distances not above the limit count as missing, so a target with only such a
            // distance makes the result false.
            if (da > limit && db > limit)
                return true;
        }
        return false;
    }
    void FromDirectionPairsWithDistances()
    {
        // Ten times the least distance that separates candidates; shorter sights are not used for
        // this construction.
        const double limit = 10 * m_precision.distance;
        for (qsizetype i = 0; i < m_atPoint.size(); ++i) {
            for (qsizetype j = i + 1; j < m_atPoint.size(); ++j) {
                const StackApproxObs& a = m_atPoint[i];
                const StackApproxObs& b = m_atPoint[j];
                double da = 0;
                double db = 0;
                // The set is tested first, which saves the scan over all distances for pairs that
                // cannot be combined.
                if (!SameSet(a, b) || !DistancesTo(a.known, b.known, limit, da, db))
                    continue;
                KxPoint station;
                double scale = 0;
                Add(StationFromTwoTargets(station, a.at, b.at, a.value, b.value, da, db, scale, 0.001, 0.04));
            }
        }
    }

    void FromBaselines()
    {
        const unsigned m = m_mask & 7;
        // A height-only mask loads no east and north records, so there is nothing to build a
        // position from.
        if (m == 4)
            return;
        // Records per baseline, which must agree with GetComponentRange: two for mask 3, three
        // otherwise. With mask 7 and six records the loop visits the first and the fourth.
        const qsizetype step = m == 3 ? 2 : 3;
        const qsizetype start = m_table.GetStartOf(kxNetBaseline);
        const qsizetype end = start + m_table.GetCountOf(kxNetBaseline);
        // The bound k + 1 keeps the read of the north record inside the kind's records.
        for (qsizetype k = start; k + 1 < end; k += step) {
            const KxNetObs& east = m_table.GetObs(k);
            const KxNetObs& north = m_table.GetObs(k + 1);
            const PtStackObs::Known p = PtStackObs::Point(m_points, PtStackObs::KnownEnd(east));
            // Both plan components must be active; the state of a height record plays no part
            // here.
            if (!PtStackObs::IsActive(east) || !PtStackObs::IsActive(north) || !p.HasPosition())
                continue;
            // The sign turns the difference so that it leads from the known end to the point. From
            // east 1000, a sign of -1 and a value of -25 give 1025.
            const double s = PtStackObs::Sign(east);
            Add(KxPoint(p.x + s * east.value, p.y + s * north.value));
        }
    }

    void FromOrientedWithDirectionPairs()
    {
        for (const StackApproxObs& o : m_oriented) {
            for (qsizetype i = 0; i < m_atPoint.size(); ++i) {
                for (qsizetype j = i + 1; j < m_atPoint.size(); ++j) {
                    if (!SameSet(m_atPoint[i], m_atPoint[j]))
                        continue;
                    KxPoint s1;
                    KxPoint s2;
                    // The angle between the two directions puts the point on a circle through both
                    // targets; the bearing can cut it twice, hence up to two candidates.
                    AddSome(KxSection::IntersectBearingCircle(o.at, m_atPoint[i].at, m_atPoint[j].at, o.value,
                                                              m_atPoint[i].value, m_atPoint[j].value, s1, s2, 0.02),
                            s1, s2);
                }
            }
        }
    }

    void FromDistancePairs()
    {
        const double tolerance = KxCut2Dist::DistanceTolerance(m_precision);
        for (qsizetype i = 0; i < m_distances.size(); ++i) {
            for (qsizetype j = i + 1; j < m_distances.size(); ++j) {
                const StackApproxObs& a = m_distances[i];
                const StackApproxObs& b = m_distances[j];
                // Two circles meet on both sides of the line between their centres, and swapping
                // the ends yields the other side. Three distances thus give up to six candidates,
                // of which normally three agree near the true point.
                Add(KxCut2Dist::Intersect(a.at, b.at, a.value, b.value, nullptr, 0.01, tolerance, nullptr));
                Add(KxCut2Dist::Intersect(b.at, a.at, b.value, a.value, nullptr, 0.01, tolerance, nullptr));
            }
        }
    }

    void FromOrientedWithDistances()
    {
        for (const StackApproxObs& o : m_oriented) {
            for (const StackApproxObs& d : m_distances) {
                KxPoint s1;
                KxPoint s2;
                // The ray can cut the circle around the distance's target twice, so both points
                // are offered and the pools decide.
                AddSome(KxSection::IntersectBearingDist(o.at, d.at, o.value, d.value, s1, s2, 0.02), s1, s2);
            }
        }
    }

    void FromDirectionPairsWithDistance()
    {
        for (qsizetype i = 0; i < m_atPoint.size(); ++i) {
            for (qsizetype j = i + 1; j < m_atPoint.size(); ++j) {
                if (!SameSet(m_atPoint[i], m_atPoint[j]))
                    continue;
                // Each distance is tried, also one to either of the two targets; it picks the
                // points on the circle that the angle defines.
                for (const StackApproxObs& d : m_distances) {
                    KxPoint s1;
                    KxPoint s2;
                    AddSome(KxResection::ResectCircleDist(m_atPoint[i].at, m_atPoint[j].at, d.at, m_atPoint[i].value,
                                                          m_atPoint[j].value, d.value, s1, s2, 0.02, m_precision),
                            s1, s2);
                }
            }
        }
    }

    void FromDirectionTriples()
    {
        const qsizetype n = m_atPoint.size();
        for (qsizetype i = 0; i < n; ++i) {
            for (qsizetype j = i + 1; j < n; ++j) {
                for (qsizetype k = j + 1; k < n; ++k) {
                    const StackApproxObs& a = m_atPoint[i];
                    const StackApproxObs& b = m_atPoint[j];
                    const StackApproxObs& c = m_atPoint[k];
                    // Comparing both with the first direction is enough, since membership of a set
                    // carries over from one to the other.
                    if (!SameSet(a, b) || !SameSet(a, c))
                        continue;
                    Add(KxResection::Resect(a.at, b.at, c.at, a.value, b.value, c.value, 0.02, 0.02, nullptr));
                }
            }
        }
    }

    KxPointArray& m_points;
    const KxObsTable& m_table;
    unsigned m_mask;
    // Held by value, unlike the points and the table, so it does not depend on the caller's
    // object.
    const KxPtCalcTolerances m_precision;
    KxPools m_pools;
    QList<StackApproxObs> m_distances;
    QList<StackApproxObs> m_oriented;
    QList<StackApproxObs> m_atPoint;
};

/// Whether the second pool has as much support as the first.
bool StackIsAmbiguous(qsizetype f, qsizetype g)
{
    // An empty second pool is no rival.
    if (g <= 0)
        return false;
    // Above two candidates a lead of one still counts as a tie: 5 against 4 is ambiguous, 5
    // against 3 is not. With one or two, only equal numbers are, so 2 against 1 is decided.
    return f > 2 ? g >= f - 1 : g == f;
}
} // namespace

int PtStack::FindApproxPosition(const QString& /*name*/, KxPointArray& points, KxObsTable& table, PTSTACKPOS& result,
                                unsigned mask, const double* tolerances, const KxPtCalcTolerances& precision)
{
    // Candidates spread more than single observations, hence the factor: a tolerance of 0.3 m
    // pools with 1.5 m. The constant for a null pointer is used without the factor.
    const double poolTolerance = tolerances ? 5 * tolerances[0] : PtStackObs::kPositionTolerance;
    // Must stay alive until the end of the method, because pools refers into it.
    StackCandidates candidates(points, table, mask, poolTolerance, precision);
    KxPools& pools = candidates.Build();
    if (pools.GetPoolCount() == 0)
        return 0;
    double mean[2];
    const qsizetype f = pools.GetPoolMean(mean, 0);
    result.x1 = mean[0];
    result.y1 = mean[1];
    // In this case x2 and y2 keep their values from entry.
    if (pools.GetPoolCount() == 1)
        return 1;
    const qsizetype g = pools.GetPoolMean(mean, 1);
    // Written before the ambiguity is judged, so x2 and y2 may change even when the result is 1;
    // they are a second solution only with the result 2.
    result.x2 = mean[0];
    result.y2 = mean[1];
    if (!StackIsAmbiguous(f, g))
        return 1;
    // CheckObs switches records off in the table it gets. Working on copies gives both solutions
    // the same starting state and leaves the caller's table unchanged.
    KxObsTable first = table;
    KxObsTable second = table;
    const double p1[3] = {result.x1, result.y1, result.z1};
    const double p2[3] = {result.x2, result.y2, result.z2};
    const std::int64_t off1 = CheckObs(points, first, p1, 3, mask, 0, nullptr);
    const std::int64_t off2 = CheckObs(points, second, p2, 3, mask, 0, nullptr);
    // The pools are equally strong and the observations contradict both solutions equally often,
    // so the choice is left to the caller.
    if (off1 == off2)
        return 2;
    // Fewer contradictions win: with 3 switched off for the first and 1 for the second, the second
    // becomes the result. It also stays in x2 and y2, so both solutions are then equal.
    if (off2 < off1) {
        result.x1 = result.x2;
        result.y1 = result.y2;
        result.z1 = result.z2;
    }
    return 1;
}
