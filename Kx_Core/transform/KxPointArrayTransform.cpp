// The point store: identifying the congruent part of two stores by their geometry alone, and transforming
// the coordinates of a store through a KxTransformation. These members sit beside the transformations, above
// the point store (points/), so that the store includes no transformation.
//
// IdentifyPoints takes the store with fewer points as A. Every base of two A candidates is tried against
// every base of two candidates of the other store B whose length agrees with the scale, in both
// orientations; the similarity transformation the two bases define maps every A candidate, and a point
// of B within the tolerances of the mapped position is its partner. The number of bases grows with the
// square of each candidate count; bases up to ten times the plan tolerance, bases whose lengths disagree
// with the scale and counts that can no longer beat the best one are passed over early, and the search
// ends once every candidate of one store has a partner.
//
// Large stores make that search a matter of hours. Once the pairs of bases to compare exceed
// kFullSearchWork, the search tries short bases only: a sample of kSampledPoints A candidates, spread
// over the store, each joined to its nearest neighbour, against the bases of B from a point to its nearest
// or second nearest neighbour whose length suits the scale. A mapping is counted only when it also finds a
// partner for the second nearest neighbour of the sampled point. Sets with the same points around the
// sampled ones pair as before; a mapping that only a long base would reveal is not found there.
//
// The scale is the one from this store to the other; when the other store is A the search uses its
// reciprocal, so that the bases are compared in the direction they are mapped. Within one count a point
// of B is the partner of one A point only, so that two close points of A cannot both count on it.

#include "points/KxPointArray.h"

#include "app/KxCoreServices.h"
#include "platform/KxTrace.h"
#include "transform/KxNeighbourBases.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace
{
constexpr double kRadiansPerGon = std::numbers::pi / 200.0;
/// Bases shorter than this (m) have no bearing.
constexpr double kShortestBase = 1e-6;
/// Pairs of bases (A bases times B bases) up to which every pair is compared.
constexpr double kFullSearchWork = 1e10;
/// A candidates whose nearest-neighbour bases the search of large stores tries.
constexpr std::size_t kSampledPoints = 64;

bool HasFullPositionPointArrayTransform(std::uint32_t validity)
{
    return (validity & KxPointArray::kPosition) == KxPointArray::kPosition;
}

/// A point taking part in the search: real index, position and height (m).
struct Candidate
{
    std::int64_t index;
    double x, y, z;
    bool hasHeight;
};

/// One store in the search: its candidates, and whether only its selected points take part.
struct Side
{
    KxPointArray* store;
    bool selectedOnly;
    std::vector<Candidate> points;

    bool Permits(std::int64_t index) const { return !selectedOnly || store->IsSelPoint(index); }

    /// The point as a candidate: it has a full position and is permitted.
    std::optional<Candidate> CandidateAt(std::int64_t index) const
    {
        double x, y, z;
        const std::uint32_t validity = store->GetPoint(index, &x, &y, &z);
        if (!HasFullPositionPointArrayTransform(validity) || !Permits(index))
            return std::nullopt;
        return Candidate{index, x, y, z, (validity & KxPointArray::kHeight) != 0};
    }
};

/// A store with selected points takes part with those only when selectedOnly is set.
Side CollectCandidates(KxPointArray* store, int selectedOnly)
{
    Side side{store, selectedOnly != 0 && store->GetSelCount() > 0, {}};
    for (std::int64_t i = 0; i < store->GetCount(); ++i)
        if (const std::optional<Candidate> candidate = side.CandidateAt(i))
            side.points.push_back(*candidate);
    return side;
}

double Distance(const Candidate& a, const Candidate& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

double Bearing(const Candidate& from, const Candidate& to)
{
    return KxPoint(from.x, from.y).BearingTo(to.x, to.y, 2, 0);
}

/// The similarity transformation that maps the base point `from` onto `to`, turned clockwise by the
/// difference of the bearings of the two bases and scaled by f; heights move by zTo - zFrom.
struct Similarity
{
    Candidate from, to;
    double f, cosine, sine;

    static Similarity FromBases(const Candidate& ps, const Candidate& pe, const Candidate& qs, const Candidate& qe,
                                double f)
    {
        const double omega = (Bearing(qs, qe) - Bearing(ps, pe)) * kRadiansPerGon;
        return {ps, qs, f, std::cos(omega), std::sin(omega)};
    }

    double MapX(double x, double y) const
    {
        return to.x + f * ((x - from.x) * cosine + (y - from.y) * sine);
    }
    double MapY(double x, double y) const
    {
        return to.y + f * ((y - from.y) * cosine - (x - from.x) * sine);
    }
    double MapZ(double z) const { return z + to.z - from.z; }
};

/// Finds the partners of mapped points among the candidates of one store; a partner found stays taken
/// until Release.
class PartnerFinder
{
public:
    PartnerFinder(const Side& partners, double hzTolerance, double vtTolerance)
        : m_partners(partners), m_hz(hzTolerance), m_vt(vtTolerance),
          m_taken(static_cast<std::size_t>(partners.store->GetCount()), 0)
    {
    }

    /// The real index of the partner of p under the mapping, -1 for none.
    std::int64_t Find(const Candidate& p, const Similarity& mapping)
    {
        const double x = mapping.MapX(p.x, p.y), y = mapping.MapY(p.x, p.y), z = mapping.MapZ(p.z);
        const std::int64_t found = m_partners.store->GetNearestPoint(x, y, z, m_hz, m_vt, true);
        if (found < 0)
            return -1;
        ++m_examinations;
        const std::optional<Candidate> q = m_partners.CandidateAt(found);
        if (!q || m_taken[static_cast<std::size_t>(found)])
            return -1;
        if (m_vt >= 0 && !(p.hasHeight && q->hasHeight && std::fabs(q->z - z) <= m_vt))
            return -1;
        m_taken[static_cast<std::size_t>(found)] = 1;
        m_takenList.push_back(found);
        return found;
    }

    void Release()
    {
        for (std::int64_t index : m_takenList)
            m_taken[static_cast<std::size_t>(index)] = 0;
        m_takenList.clear();
    }

    std::int64_t Examinations() const { return m_examinations; }

private:
    const Side& m_partners;
    double m_hz, m_vt;
    std::vector<char> m_taken;
    std::vector<std::int64_t> m_takenList;
    std::int64_t m_examinations = 0;
};

/// Two bases, one in A and one in B, given by their start and end points.
struct Bases
{
    Candidate p1, p2, qs, qe;
};

/// The search for the base pair under which most candidates of A find a partner in B.
class CongruenceSearch
{
public:
    CongruenceSearch(const Side& a, const Side& b, double scale, double hzTolerance, PartnerFinder& finder)
        : m_a(a), m_b(b), m_scale(scale), m_hz(hzTolerance), m_finder(finder)
    {
    }

    /// The best count; `best` receives its bases. A stop through the feedback ends the search early.
    std::int64_t Run(Bases* best, KxFeedback& feedback, double progressStart, double progressRange)
    {
        const std::size_t n = m_a.points.size();
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t k = i + 1; k < n; ++k)
                if (TryBase(m_a.points[i], m_a.points[k], best))
                    return m_best;
            if (!feedback.Progress(progressStart + progressRange * static_cast<double>(i + 1) / n))
                break;
        }
        return m_best;
    }

    /// The best count over the nearest-neighbour bases of a sample of A candidates (large stores).
    std::int64_t RunSampled(Bases* best, KxFeedback& feedback, double progressStart, double progressRange)
    {
        const KxNeighbourBases inA = NeighbourBasesOf(m_a);
        const KxNeighbourBases inB = NeighbourBasesOf(m_b);
        const std::size_t n = m_a.points.size();
        const std::size_t samples = std::min(n, kSampledPoints);
        for (std::size_t s = 0; s < samples; ++s) {
            const std::uint32_t place = static_cast<std::uint32_t>(s * n / samples);
            if (TrySampledBase(inA, inB, place, best))
                return m_best;
            if (!feedback.Progress(progressStart + progressRange * static_cast<double>(s + 1) / samples))
                break;
        }
        return m_best;
    }

private:
    KxNeighbourBases NeighbourBasesOf(const Side& side) const
    {
        std::vector<std::pair<double, double>> positions;
        positions.reserve(side.points.size());
        for (const Candidate& c : side.points)
            positions.emplace_back(c.x, c.y);
        KxNeighbourBases bases;
        bases.Build(positions, std::max(10.0 * m_hz, kShortestBase));
        return bases;
    }

    /// The sampled A point with its nearest neighbour against the B bases of a suitable length.
    bool TrySampledBase(const KxNeighbourBases& inA, const KxNeighbourBases& inB, std::uint32_t place, Bases* best)
    {
        const std::uint32_t near = inA.Neighbour(place, 0);
        if (near == KxNeighbourBases::kNone)
            return false;
        const std::uint32_t probe = inA.Neighbour(place, 1);
        const Candidate& p1 = m_a.points[place];
        const Candidate& p2 = m_a.points[near];
        const double d = Distance(p1, p2);
        const double slack = 2.0 * m_hz + kShortestBase;
        const auto [first, last] = inB.BasesBetween(m_scale * d - slack, m_scale * d + slack);
        for (const KxNeighbourBases::Base* base = first; base != last; ++base) {
            const Candidate& qs = m_b.points[base->from];
            const Candidate& qe = m_b.points[base->to];
            const double e = Distance(qs, qe);
            if (std::fabs(e / d - m_scale) > 2.0 * m_hz / (e + d))
                continue;
            if (TryProbedOrientation({p1, p2, qs, qe}, probe, best) ||
                TryProbedOrientation({p1, p2, qe, qs}, probe, best))
                return true;
        }
        return false;
    }

    /// TryOrientation for a mapping under which the probe A candidate (when there is one) finds a partner.
    bool TryProbedOrientation(const Bases& bases, std::uint32_t probe, Bases* best)
    {
        if (probe != KxNeighbourBases::kNone) {
            const Similarity mapping = Similarity::FromBases(bases.p1, bases.p2, bases.qs, bases.qe, m_scale);
            const bool partnered = m_finder.Find(m_a.points[probe], mapping) >= 0;
            m_finder.Release();
            if (!partnered)
                return false;
        }
        return TryOrientation(bases, best);
    }

    /// Tries the A base against every B base of a length that suits the scale; true when every
    /// candidate of one store has found a partner.
    bool TryBase(const Candidate& p1, const Candidate& p2, Bases* best)
    {
        const double d = Distance(p1, p2);
        if (d <= 10.0 * m_hz || d < kShortestBase)
            return false;
        const std::vector<Candidate>& q = m_b.points;
        for (std::size_t i = 0; i < q.size(); ++i) {
            for (std::size_t k = i + 1; k < q.size(); ++k) {
                const double e = Distance(q[i], q[k]);
                if (e < 10.0 * m_hz || e < kShortestBase || std::fabs(e / d - m_scale) > 2.0 * m_hz / (e + d))
                    continue;
                if (TryOrientation({p1, p2, q[i], q[k]}, best) || TryOrientation({p1, p2, q[k], q[i]}, best))
                    return true;
            }
        }
        return false;
    }

    bool TryOrientation(const Bases& bases, Bases* best)
    {
        const std::int64_t count = Count(Similarity::FromBases(bases.p1, bases.p2, bases.qs, bases.qe, m_scale));
        if (count > m_best) {
            m_best = count;
            *best = bases;
        }
        return m_best == static_cast<std::int64_t>(m_a.points.size()) ||
               m_best == static_cast<std::int64_t>(m_b.points.size());
    }

    /// The partners found for the A candidates; ends early once the best count is out of reach.
    std::int64_t Count(const Similarity& mapping)
    {
        const std::int64_t n = static_cast<std::int64_t>(m_a.points.size());
        std::int64_t count = 0;
        for (std::int64_t k = 0; k < n && count + (n - k) > m_best; ++k)
            if (m_finder.Find(m_a.points[static_cast<std::size_t>(k)], mapping) >= 0)
                ++count;
        m_finder.Release();
        return count;
    }

    const Side& m_a;
    const Side& m_b;
    double m_scale;
    double m_hz;
    PartnerFinder& m_finder;
    std::int64_t m_best = 0;
};

/// Calls visit(index) for each given index inside the store, or for every index when none are given.
template <class Visit>
void ForEachTarget(const std::int64_t* indices, std::int64_t count, std::int64_t size, Visit visit)
{
    if (!indices || count <= 0) {
        for (std::int64_t i = 0; i < size; ++i)
            visit(i);
        return;
    }
    for (std::int64_t k = 0; k < count; ++k)
        if (indices[k] >= 0 && indices[k] < size)
            visit(indices[k]);
}
} // namespace

// ---- Identifying congruent points ----------------------------------------------------------------------

std::int64_t KxPointArray::IdentifyPoints(KxPointArray* other, KxIntArray* matches, KxTransformation* transformation,
                                          double hzTolerance, double vtTolerance, const double* scale,
                                          int selectedOnly, KxFeedback& feedback, double progressStart,
                                          double progressRange)
{
    const double f = scale ? *scale : 1.0;
    if (!other || !matches || !transformation || !(f > 0.0 && std::isfinite(f)) || !(hzTolerance >= 0.0))
        return 0;
    const Side mine = CollectCandidates(this, selectedOnly);
    const Side theirs = CollectCandidates(other, selectedOnly);
    const bool mineIsA = GetCount() <= other->GetCount();
    const Side& a = mineIsA ? mine : theirs;
    const Side& b = mineIsA ? theirs : mine;

    PartnerFinder inB(b, hzTolerance, vtTolerance);
    Bases found{};
    CongruenceSearch search(a, b, mineIsA ? f : 1.0 / f, hzTolerance, inB);
    const double pairsA = 0.5 * static_cast<double>(a.points.size()) * static_cast<double>(a.points.size());
    const double pairsB = 0.5 * static_cast<double>(b.points.size()) * static_cast<double>(b.points.size());
    const std::int64_t best = pairsA * pairsB <= kFullSearchWork
                                  ? search.Run(&found, feedback, progressStart, progressRange)
                                  : search.RunSampled(&found, feedback, progressStart, progressRange);
    if (best <= 2)
        return best;

    const Candidate& ps = mineIsA ? found.p1 : found.qs;
    const Candidate& pe = mineIsA ? found.p2 : found.qe;
    const Candidate& os = mineIsA ? found.qs : found.p1;
    const Candidate& oe = mineIsA ? found.qe : found.p2;
    if (CoreServices())
        kxw::Trace(QStringLiteral("PtArray.IdentifyPoints: Number of examinations=%Id Max congruence=%Id"),
                   static_cast<qint64>(inB.Examinations()), static_cast<qint64>(best));

    const Similarity mapping = Similarity::FromBases(ps, pe, os, oe, f);
    PartnerFinder inOther(theirs, hzTolerance, vtTolerance);
    matches->RemoveAll();
    for (std::int64_t i = 0; i < GetCount(); ++i) {
        const std::optional<Candidate> p = mine.CandidateAt(i);
        matches->Add(p ? inOther.Find(*p, mapping) : -1);
    }

    double params[8];
    transformation->GetParams(params, 8);
    params[KxTransformation::kTx] = mapping.MapX(0.0, 0.0);
    params[KxTransformation::kTy] = mapping.MapY(0.0, 0.0);
    params[KxTransformation::kA11] = f * mapping.cosine;
    params[KxTransformation::kA12] = f * mapping.sine;
    params[KxTransformation::kA21] = -f * mapping.sine;
    params[KxTransformation::kA22] = f * mapping.cosine;
    if (vtTolerance > 0.0) {
        transformation->SetType(3);
        params[KxTransformation::kTz] = os.z - ps.z;
        params[KxTransformation::kA33] = 1.0;
    }
    transformation->SetParams(params, 8);
    return best;
}

// ---- Transforming the coordinates ---------------------------------------------------------------------

void KxPointArray::TransCoords(const KxTransformation& transformation, const std::int64_t* indices,
                               std::int64_t count)
{
    ForEachTarget(indices, count, m_count, [&](std::int64_t index) {
        Point& p = At(index);
        const KxPoint moved = transformation.TransPoint(p.x, p.y);
        p.x = moved.x;
        p.y = moved.y;
        if (p.validity & kHeight)
            p.z = transformation.TransHeight(p.z);
    });
    CoordinatesEdited(m_dtmSubset.GetCount() > 0);
}

void KxPointArray::TransSpatial(const KxTransformation& transformation, const std::int64_t* indices,
                                std::int64_t count)
{
    ForEachTarget(indices, count, m_count, [&](std::int64_t index) {
        Point& p = At(index);
        if ((p.validity & 0x7) != 0x7)
            return;
        double moved[3];
        transformation.TransPoint(p.x, p.y, p.z, moved, 7);
        p.x = moved[0];
        p.y = moved[1];
        p.z = moved[2];
    });
    CoordinatesEdited(m_dtmSubset.GetCount() > 0);
}

KxPoint KxPointArray::GetTransPoint(const KxTransformation* transformation, std::int64_t index) const
{
    if (!Contains(index))
        return KxPoint();
    const Point& p = At(index);
    return transformation ? transformation->TransPoint(p.x, p.y) : KxPoint(p.x, p.y);
}
