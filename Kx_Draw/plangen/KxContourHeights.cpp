/*
 * Edits two parallel lists owned by the caller, heights and their categories, and computes
 * interval, range and label density proposals for them. A sorted multimap from height to list
 * position serves the lookups and the ordered output, while the lists themselves stay in order of
 * insertion. Whatever changes the lists must keep that index in step, so they must not be altered
 * from outside while an object is in use. The proposal functions are static and touch none of this
 * state.
 */
#include "plangen/KxContourHeights.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kxcontourheights
{
constexpr double kIntervals[] = {0.02, 0.05, 0.1, 0.2, 0.25, 0.5, 1, 1.5, 2, 2.5, 5, 10, 20, 25, 50, 100, 200, 500};
// Smaller intervals count as none, which also keeps Snap from dividing by zero.
constexpr double kNoInterval = 0.0000001;
constexpr double kDenseFactor = 3.0;
constexpr std::size_t kCategoryCount = 3;

/// The multiple of the interval nearest to the value (int truncating, as the range proposal rounds).
double Snap(double value, double interval)
{
    if (value >= 0.0) return std::trunc(value / interval + 0.5) * interval;
    return -std::trunc(0.5 - value / interval) * interval;
}
} // namespace kxcontourheights

KxContourHeights::KxContourHeights(std::vector<double>& heights, std::vector<std::uint32_t>& categories)
    : m_heights(heights), m_categories(categories)
{
    Reindex();
}

// A multimap, since the caller's lists may already hold equal heights.
void KxContourHeights::Reindex()
{
    m_index.clear();
    for (std::size_t i = 0; i < m_heights.size(); ++i)
        m_index.emplace(m_heights[i], i);
}

int KxContourHeights::AddHeight(double height, std::uint32_t category)
{
    // The nearest entries lie just below and at or above the height.
    auto above = m_index.lower_bound(height - kSame);
    for (auto it = above; it != m_index.end() && it->first < height + kSame; ++it) {
        // The search window can include an entry exactly kSame away, which counts as a different
        // height.
        if (std::fabs(it->first - height) >= kSame) continue;
        std::uint32_t& entry = m_categories[it->second];
        // A lower number is the higher rank. Adding 100.00005 as category 0 to an entry 100.0 of
        // category 2 leaves the height at 100.0 and makes the category 0.
        if (category < entry) entry = category;
        return 1;
    }
    try {
        m_heights.push_back(height);
        m_categories.push_back(category);
        m_index.emplace(height, m_heights.size() - 1);
    } catch (const std::bad_alloc&) {
        // If only the first push_back succeeded, the lists differ in length; cutting to the
        // shorter one pairs them again.
        m_heights.resize(std::min(m_heights.size(), m_categories.size()));
        m_categories.resize(m_heights.size());
        return 0;
    }
    return 1;
}

int KxContourHeights::AddSeries(double from, double to, double interval, std::uint32_t category)
{
    // The negated comparisons also turn away NaN.
    if (!(interval > kSame) || !(to > from + interval)) return -1;
    int added = 0;
    // Each height from its own multiple, so that a long series does not drift.
    for (std::int64_t k = 0;; ++k) {
        const double height = from + double(k) * interval;
        // The kSame margin keeps the end value despite rounding: 100 to 101 by 0.25 gives five
        // heights, 101 included.
        if (!(height < to + kSame)) break;
        if (!AddHeight(height, category)) break;
        ++added;
    }
    return added;
}

int KxContourHeights::DeleteCategory(std::uint32_t category)
{
    // Compacts both lists in place, keeping their order. Later entries move down, so the stored
    // positions are stale and the index is rebuilt.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_heights.size(); ++i) {
        if (m_categories[i] == category) continue;
        m_heights[kept] = m_heights[i];
        m_categories[kept] = m_categories[i];
        ++kept;
    }
    const int removed = int(m_heights.size() - kept);
    m_heights.resize(kept);
    m_categories.resize(kept);
    if (removed) Reindex();
    return removed;
}

void KxContourHeights::Clear()
{
    m_heights.clear();
    m_categories.clear();
    m_index.clear();
}

std::vector<std::size_t> KxContourHeights::SortedIndices() const
{
    std::vector<std::size_t> sorted;
    sorted.reserve(m_index.size());
    for (const auto& entry : m_index)
        sorted.push_back(entry.second);
    return sorted;
}

double KxContourHeights::AutoInterval(double lowest, double highest)
{
    const double wanted = (highest - lowest) / 5.0;
    double best = kxcontourheights::kIntervals[0];
    // The table ascends and the comparison is strict, so a tie keeps the smaller interval. A range
    // of 12 m wants 2.4 and gets 2.5.
    for (double interval : kxcontourheights::kIntervals)
        if (std::fabs(interval - wanted) < std::fabs(best - wanted)) best = interval;
    return best;
}

bool KxContourHeights::ProposeRange(double lowest, double highest, double* interval, double* from, double* to)
{
    using kxcontourheights::Snap;
    double x = *interval;
    if (std::fabs(x) < kxcontourheights::kNoInterval) return false;
    if (x < 0.0) x = AutoInterval(lowest, highest);
    // Snapping may land outside the range, so the ends are stepped inward. For 101 to 118 with
    // interval 5, Snap gives 100 and 120, which become 105 and 115.
    double low = Snap(lowest, x);
    while (low < lowest)
        low += x;
    double high = Snap(highest, x);
    while (high > highest)
        high -= x;
    *interval = x;
    *from = low;
    *to = high;
    return true;
}

std::vector<int> KxContourHeights::DenseCategories(const std::vector<std::uint32_t>& categories,
                                                   const std::array<double, 3>& sizes,
                                                   const std::array<double, 3>& spacings)
{
    std::array<bool, kxcontourheights::kCategoryCount> used{};
    std::size_t seen = 0;
    // Only whether a category occurs matters, so the scan stops once all three are found; numbers
    // above 2 are skipped.
    for (auto it = categories.rbegin(); it != categories.rend() && seen < used.size(); ++it) {
        if (*it >= used.size() || used[*it]) continue;
        used[*it] = true;
        ++seen;
    }
    std::vector<int> dense;
    for (std::size_t c = 0; c < used.size(); ++c) {
        const double threeSizes = kxcontourheights::kDenseFactor * sizes[c];
        // With a label size of 0.3 the limit is 0.9, so a spacing of 0.8 is dense and 0.9 is not.
        // A size or spacing of 0 never reports.
        if (used[c] && threeSizes > 0.0 && spacings[c] > 0.0 && spacings[c] < threeSizes) dense.push_back(int(c));
    }
    return dense;
}
