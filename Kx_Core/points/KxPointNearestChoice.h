#pragma once
// KxPointNearestChoice: the choice of the nearest point of a store as the scan of its x-order makes it, for the
// indexes that hand it their candidates in an order of their own (KxPointTree, KxPointNearestGrid). The scan:
// - looks at every rank (the x-order is sorted within a tolerance, so x may step back behind a larger x and no window
//   of x bounds the points within the distance);
// - of the points within maxDistance (std::hypot, metres) keeps the first nearest in rank order, preferring one with
//   a full position and height (validity 0x7) whose height lies within maxHeightDifference;
// - stops at the first such point that improves on the ones before it and lies within 1e-8 m in plan and height.
// The choice gives the same answer whatever order the candidates come in, as long as every point of the x-order
// that lies within the current radius (Radius2) is offered once. It reads a point's height and validity only where
// they can change the answer.
//
//     KxPointNearestChoice choice(span, query, recordAt);
//     if (!choice.CanFind()) return -1;
//     if (!choice.HasRadius()) return choice.ChooseWithoutRadius();
//     for (each point within choice.Radius2() of the query) choice.Consider(rank, x, y);
//     return choice.Answer();

#include <cstdint>
#include <functional>
#include <vector>

class KxPointNearestChoice
{
public:
    /// One point as the store holds it now (coordinates in metres).
    struct Record
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        std::uint32_t validity = 0;
    };
    /// The point at an x-order rank.
    using RecordAt = std::function<Record(std::int64_t rank)>;
    /// A search: the position, the radius and the height limit (metres), tolerances already added.
    struct Query
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        double maxDistance = 0.0;
        double maxHeightDifference = 0.0;
    };
    /// What the choice needs of the x-order itself.
    struct Span
    {
        std::int64_t count = 0;
        double frontX = 0.0;
        double backX = 0.0;
        /// How far x steps back at most behind the largest x of the ranks before (0 when x never decreases;
        /// infinite with a coordinate that is not finite).
        double spread = 0.0;

        /// The span of the x-order whose rank r has the x value xs[r].
        static Span Of(const std::vector<double>& xs);
    };

    KxPointNearestChoice(const Span& span, const Query& query, const RecordAt& recordAt);
    KxPointNearestChoice(const KxPointNearestChoice&) = delete;
    KxPointNearestChoice& operator=(const KxPointNearestChoice&) = delete;

    /// False when the scan finds nothing whatever the points: the x-window misses the store, or the position sought
    /// is not finite.
    bool CanFind() const;
    /// Without a radius (not a number) the scan looks at the last two ranks only and nothing stops it.
    bool HasRadius() const;
    std::int64_t ChooseWithoutRadius();
    /// The squared radius (m², with a relative margin of 1e-12 above the rounding of std::hypot) outside which no
    /// point can change the answer any more; negative when none can. It shrinks as points with height are found.
    double Radius2() const { return m_radius2; }
    /// Offers the point of that rank at (x, y), metres.
    void Consider(std::int64_t rank, double x, double y);
    /// The same, reading the point where needed as recordOf(key) instead of by its rank.
    void Consider(std::int64_t rank, double x, double y, const RecordAt& recordOf, std::int64_t key);
    /// The rank the scan answers after every candidate was offered, -1 for none.
    std::int64_t Answer();

private:
    struct Best
    {
        double t = 1e20; ///< the scan's start value: only nearer points are chosen
        std::int64_t rank = -1;
    };
    struct Close
    {
        double t;
        double u;
        std::int64_t rank;
    };

    void Offer(std::int64_t rank, double x, double y, const RecordAt& recordOf, std::int64_t key);
    void SetRadius(double radius);
    static bool Better(double t, std::int64_t rank, const Best& best);

    const Span& m_span;
    const Query& m_query;
    const RecordAt& m_recordAt;
    double m_radius2 = 0.0;
    Best m_height;
    Best m_plan;
    std::vector<Close> m_close;
};
