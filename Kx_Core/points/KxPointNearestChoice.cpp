// The nearest-point choice of the point store's indexes. Every candidate is judged with the scan's own arithmetic
// (std::hypot of the same differences, the same comparisons); ties in distance go to the lower rank, which the scan
// meets first, so the order of the candidates does not matter.

#include "points/KxPointNearestChoice.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double kNearestChoiceStart = 1e20;   // the scan's start value: only nearer points are chosen
constexpr double kNearestChoiceExact = 1e-8;   // the scan stops at a point this close in plan and height
constexpr double kNearestChoiceMargin = 1e-12; // relative margin of the squared radius
constexpr std::uint32_t kNearestChoiceFull = 0x7;
} // namespace

KxPointNearestChoice::Span KxPointNearestChoice::Span::Of(const std::vector<double>& xs)
{
    Span span;
    span.count = static_cast<std::int64_t>(xs.size());
    if (xs.empty()) return span;
    span.frontX = xs.front();
    span.backX = xs.back();
    double runningMax = -std::numeric_limits<double>::infinity(), spread = 0.0;
    for (double x : xs) {
        if (!std::isfinite(x)) {
            span.spread = std::numeric_limits<double>::infinity();
            return span;
        }
        if (x > runningMax)
            runningMax = x;
        else
            spread = std::max(spread, runningMax - x);
    }
    // The difference is rounded; the next double above it bounds the true one.
    span.spread = spread > 0.0 ? std::nextafter(spread, std::numeric_limits<double>::infinity()) : 0.0;
    return span;
}

KxPointNearestChoice::KxPointNearestChoice(const Span& span, const Query& query, const RecordAt& recordAt)
    : m_span(span), m_query(query), m_recordAt(recordAt)
{
    SetRadius(query.maxDistance);
}

bool KxPointNearestChoice::CanFind() const
{
    // Every rank's x lies at least the spread below the first one's and at most the spread above the last one's.
    const double low = m_query.x - m_query.maxDistance, high = m_query.x + m_query.maxDistance;
    if (m_span.count == 0 || m_span.frontX - m_span.spread > high || m_span.backX + m_span.spread < low) return false;
    return std::isfinite(m_query.x) && std::isfinite(m_query.y); // else every distance is infinite or not a number
}

bool KxPointNearestChoice::HasRadius() const
{
    return !std::isnan(m_query.maxDistance);
}

std::int64_t KxPointNearestChoice::ChooseWithoutRadius()
{
    // The scan's binary search ends on the last but one rank.
    for (std::int64_t rank = std::max<std::int64_t>(0, m_span.count - 2); rank < m_span.count; ++rank) {
        const Record record = m_recordAt(rank);
        Offer(rank, record.x, record.y, m_recordAt, rank);
    }
    return Answer();
}

void KxPointNearestChoice::SetRadius(double radius)
{
    m_radius2 = radius < 0.0 ? -1.0 : radius * radius * (1.0 + kNearestChoiceMargin);
}

bool KxPointNearestChoice::Better(double t, std::int64_t rank, const Best& best)
{
    return best.rank < 0 || t < best.t || (t == best.t && rank < best.rank);
}

void KxPointNearestChoice::Consider(std::int64_t rank, double x, double y)
{
    Offer(rank, x, y, m_recordAt, rank);
}

void KxPointNearestChoice::Consider(std::int64_t rank, double x, double y, const RecordAt& recordOf, std::int64_t key)
{
    Offer(rank, x, y, recordOf, key);
}

void KxPointNearestChoice::Offer(std::int64_t rank, double x, double y, const RecordAt& recordOf, std::int64_t key)
{
    const double t = std::hypot(x - m_query.x, y - m_query.y);
    if (t > m_query.maxDistance || !(t < kNearestChoiceStart)) return;
    const bool heightOpen = m_height.rank < 0 || t <= m_height.t || t < kNearestChoiceExact;
    const bool planOpen = m_height.rank < 0 && Better(t, rank, m_plan);
    if (!heightOpen && !planOpen) return;
    const Record record = recordOf(key);
    const double u = std::fabs(record.z - m_query.z);
    if ((record.validity & kNearestChoiceFull) == kNearestChoiceFull && u <= m_query.maxHeightDifference) {
        if (t < kNearestChoiceExact) m_close.push_back({t, u, rank});
        if (Better(t, rank, m_height)) {
            m_height = {t, rank};
            SetRadius(std::min(m_query.maxDistance, std::max(t, kNearestChoiceExact)));
        }
    }
    if (Better(t, rank, m_plan)) m_plan = {t, rank};
}

std::int64_t KxPointNearestChoice::Answer()
{
    // The scan stops at the first point (in rank order) that improves on the heighted points before it and lies
    // within 1e-8 m; those before it that improve lie within 1e-8 m as well, so the close ones decide alone.
    std::sort(m_close.begin(), m_close.end(), [](const Close& a, const Close& b) { return a.rank < b.rank; });
    double best = kNearestChoiceStart;
    for (const Close& close : m_close) {
        if (!(close.t < best)) continue;
        best = close.t;
        if (close.u < kNearestChoiceExact) return close.rank;
    }
    return m_height.rank >= 0 ? m_height.rank : m_plan.rank;
}
