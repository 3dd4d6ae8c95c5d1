// The terrain-model subset of the point store: its flags, its order by x and the operations on it,
// including the thinning of close points before a terrain model is built.
//
// The terrain-model order holds real indices (the design's block/slot places, which move whenever a
// block shifts); the store reaches a point by real index in constant time, so reads stay O(1).

#include "points/KxPointDtmSubset.h"

#include "geometry/KxRect.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"
#include "utilities/KxLargeMemory.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Moves the count alone; the tables become stale through Invalidate, not here.
void KxPointDtmSubset::PointAdded(std::uint32_t validity)
{
    m_count += (validity & KxPointArray::kDtmPoint) ? 1 : 0;
}

// Needs the validity the point had while it still counted: with the bit already cleared, the count
// would stay too high.
void KxPointDtmSubset::PointRemoved(std::uint32_t validity)
{
    m_count -= (validity & KxPointArray::kDtmPoint) ? 1 : 0;
}

// ---- Flags ------------------------------------------------------------------------------------------

int KxPointDtmSubset::SetFlag(std::int64_t index, int on)
{
    // The tables go stale whatever the outcome, so a refused index costs a rebuild at the next
    // read as well.
    Invalidate();
    return m_points.SetSubsetFlag(index, on, KxPointArray::kDtmPoint, m_count);
}

int KxPointDtmSubset::SetFlags(const KxIntArray* indices, int on)
{
    // A null list counts as an empty one and returns 1.
    const std::int64_t n = indices ? indices->GetCount() : 0;
    for (std::int64_t i = 0; i < n; ++i)
        if (!SetFlag(indices->GetAt(i), on)) return 0;
    Invalidate();
    return 1;
}

void KxPointDtmSubset::ClearFlags()
{
    m_points.ClearSubsetFlags(KxPointArray::kDtmPoint);
    m_count = 0;
    Invalidate();
}

// An order already built keeps its coordinates; the new setting takes effect when BuildPlaceTable
// next builds the order.
int KxPointDtmSubset::SetRound(int on)
{
    const int former = m_round;
    m_round = on;
    return former;
}

// ---- Tables -----------------------------------------------------------------------------------------

void KxPointDtmSubset::BuildPlaceTable()
{
    // With an empty subset nothing is built and m_place keeps its former content, so readers have
    // to test m_count or Contains before they use the table.
    if (m_count == 0 || m_placeValid) return;
    if (m_round) {
        if (m_points.CoreServices())
            kxw::Trace(QStringLiteral("KxPointArray.BuildDtmPlaceTable(): Round coordinates for DTM"));
        for (const auto& block : m_points.m_blocks)
            for (KxPointArray::Point& p : block->points)
                if (p.validity & KxPointArray::kDtmPoint) {
                    // Rounds the store's own points, not a copy: 12.34567 becomes 12.3457 for
                    // every later reader of the store. z stays as it is.
                    p.x = Round(p.x, 4);
                    p.y = Round(p.y, 4);
                }
        // x and y may have changed, so the store's extent is stale, and the new stamp makes tables
        // built from older coordinates detectable. The stamp has to rise before m_positionsStamp
        // takes it over below.
        m_points.m_boxValid = 0;
        ++m_points.m_changeStamp;
    }
    // Drops the remembered criterion so that the sort by key 1 starts from the present coordinates
    // and does not rely on an earlier order.
    m_points.m_keyCriterion = -1;
    m_points.SortPoints(1);
    m_place.clear();
    m_placeX.clear();
    m_placeY.clear();
    // Written from start to end: on large pages.
    KxLargeMemory::Reserve(m_place, static_cast<std::size_t>(m_count));
    KxLargeMemory::Reserve(m_placeX, static_cast<std::size_t>(m_count));
    KxLargeMemory::Reserve(m_placeY, static_cast<std::size_t>(m_count));
    // Filtering the sorted store keeps its order, so the place in m_place is the terrain-model
    // index and needs no sort of its own.
    for (std::int64_t index : m_points.m_keyOrder) {
        const KxPointArray::Point& p = m_points.At(index);
        if (!(p.validity & KxPointArray::kDtmPoint)) continue;
        m_place.push_back(index);
        m_placeX.push_back(p.x);
        m_placeY.push_back(p.y);
    }
    // The count is set to what was really found. Contains and the loops up to m_count index
    // m_place by it, so the two must agree.
    m_count = static_cast<std::int64_t>(m_place.size());
    m_placeValid = true;
    // The reverse table was made from the former order and has to be derived again.
    m_indexValid = false;
    m_positionsStamp = m_points.m_changeStamp;
    m_positionsValid = true;
}

void KxPointDtmSubset::BuildPlacePositions()
{
    BuildPlaceTable();
    // Directly after a build of the order the positions are current and nothing is read twice. The
    // rest serves the case where the order still holds but the store's stamp has moved on.
    if (m_positionsValid && m_positionsStamp == m_points.m_changeStamp) return;
    m_placeX.resize(m_place.size());
    m_placeY.resize(m_place.size());
    // Only the coordinates are taken again; the order of m_place is kept. Sorting anew after moved
    // points is the work of UpdateIndices.
    for (std::size_t k = 0; k < m_place.size(); ++k) {
        const KxPointArray::Point& p = m_points.At(m_place[k]);
        m_placeX[k] = p.x;
        m_placeY[k] = p.y;
    }
    m_positionsStamp = m_points.m_changeStamp;
    m_positionsValid = true;
}

void KxPointDtmSubset::BuildIndexTable()
{
    if (m_indexValid) return;
    BuildPlaceTable();
    // Written from start to end: a larger table on large pages.
    if (m_realToDtm.capacity() < static_cast<std::size_t>(m_points.m_count))
        KxLargeMemory::Reserve(m_realToDtm, static_cast<std::size_t>(m_points.m_count));
    // Inverts m_place: with five points in the store and m_place {4, 1} the table becomes {-1, 1,
    // -1, -1, 0}.
    m_realToDtm.assign(static_cast<std::size_t>(m_points.m_count), -1);
    // With an empty subset m_place may still hold an earlier order, which must not enter the
    // table.
    if (m_count > 0)
        for (std::size_t i = 0; i < m_place.size(); ++i)
            m_realToDtm[static_cast<std::size_t>(m_place[i])] = static_cast<std::int64_t>(i);
    m_indexValid = true;
}

// ---- Reads ------------------------------------------------------------------------------------------

void KxPointDtmSubset::GetPoint(std::int64_t dtmIndex, double* x, double* y, double* z, char16_t* name,
                                tag_OBJINFO* info)
{
    const std::int64_t realIndex = GetRealIndex(dtmIndex);
    // Outside the subset the outputs keep what the caller had in them.
    if (realIndex < 0) return;
    const KxPointArray::Point& p = m_points.At(realIndex);
    if (x) *x = p.x;
    if (y) *y = p.y;
    if (z) *z = p.z;
    if (name) {
        std::copy(p.name, p.name + KxPointArray::kNameLength, name);
        name[KxPointArray::kNameLength] = 0;
    }
    if (info) *info = p.info;
}

KxPoint KxPointDtmSubset::GetPoint(std::int64_t dtmIndex)
{
    const std::int64_t realIndex = GetRealIndex(dtmIndex);
    if (realIndex < 0) return KxPoint();
    const KxPointArray::Point& p = m_points.At(realIndex);
    return KxPoint(p.x, p.y);
}

// The store's points lie in terrain-model order at random places: the place of a point some steps ahead
// and the point a few steps ahead are fetched early, so that the misses of the two lookups overlap.
template <typename Take> void KxPointDtmSubset::ReadInOrder(Take&& take)
{
    BuildPlaceTable();
    const auto count = static_cast<std::size_t>(m_count);
    if (count == 0) return;
    // The store's own table of block and slot per real index must stand before the reference to it
    // is used in the loop.
    m_points.BuildPlaceTable();
    const std::vector<KxPointArray::Place>& places = m_points.m_placeTable;
    const auto pointAt = [&](std::size_t k) -> const KxPointArray::Point& {
        const KxPointArray::Place place = places[static_cast<std::size_t>(m_place[k])];
        return m_points.m_blocks[static_cast<std::size_t>(place.block)]->points[static_cast<std::size_t>(place.slot)];
    };
    // At step k the place entry for k + 16 and the point for k + 8 are requested. Finding the
    // address of point k + 8 reads its place entry, which was requested eight steps earlier and so
    // should have arrived. Both bounds are needed because forming the addresses already reads
    // m_place.
    constexpr std::size_t kAhead = 8;
    for (std::size_t k = 0; k < count; ++k) {
        if (k + 2 * kAhead < count) __builtin_prefetch(&places[static_cast<std::size_t>(m_place[k + 2 * kAhead])]);
        if (k + kAhead < count) __builtin_prefetch(&pointAt(k + kAhead).x);
        take(k, pointAt(k));
    }
}

void KxPointDtmSubset::GetPositions(std::vector<KxPoint>& positions)
{
    // The build comes before the sizing because it may correct m_count.
    BuildPlaceTable();
    positions.resize(static_cast<std::size_t>(m_count));
    ReadInOrder([&](std::size_t k, const KxPointArray::Point& p) { positions[k] = KxPoint(p.x, p.y); });
}

void KxPointDtmSubset::GetCoordinates(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z)
{
    BuildPlaceTable();
    const auto count = static_cast<std::size_t>(m_count);
    x.resize(count);
    y.resize(count);
    z.resize(count);
    ReadInOrder([&](std::size_t k, const KxPointArray::Point& p) {
        x[k] = p.x;
        y[k] = p.y;
        z[k] = p.z;
    });
}

bool KxPointDtmSubset::GetPlacePositions(const double** x, const double** y, bool take)
{
    *x = *y = nullptr;
    // Asks for an order that already stands, so the call does not set off a sort; without `take`
    // it does not read the store's points either.
    if (!m_placeValid || m_count == 0) return false;
    if (!take && !(m_positionsValid && m_positionsStamp == m_points.m_changeStamp)) return false;
    // The pointers lead into the member vectors, so a later rebuild can move or overwrite what
    // they show.
    BuildPlacePositions();
    *x = m_placeX.data();
    *y = m_placeY.data();
    return true;
}

std::int64_t KxPointDtmSubset::GetRealIndex(std::int64_t dtmIndex)
{
    // Builds before the range test, since the build may correct the m_count that Contains compares
    // with.
    BuildPlaceTable();
    if (!Contains(dtmIndex)) return -1;
    return m_place[static_cast<std::size_t>(dtmIndex)];
}

std::int64_t KxPointDtmSubset::GetIndex(std::int64_t realIndex)
{
    if (!m_points.Contains(realIndex)) return -1;
    BuildIndexTable();
    // For a point of the store outside the subset the table itself yields the -1.
    return m_realToDtm[static_cast<std::size_t>(realIndex)];
}

int KxPointDtmSubset::RealToDtm(std::int64_t* indices, std::int64_t count)
{
    if (count <= 0) return 1;
    if (m_points.m_count == 0 || m_count == 0) return 0;
    // An index outside the store or the subset becomes -1 and the call still returns 1; callers
    // have to look at the entries.
    for (std::int64_t i = 0; i < count; ++i)
        indices[i] = GetIndex(indices[i]);
    return 1;
}

std::int64_t KxPointDtmSubset::GetMinMaxHeight(double* minimum, double* maximum)
{
    *minimum = 1e20;
    *maximum = -1e20;
    // Walks the blocks directly, so no order is built. A z that is not a number changes neither
    // bound, because its comparisons fail. An empty subset leaves the minimum above the maximum.
    for (const auto& block : m_points.m_blocks)
        for (const KxPointArray::Point& p : block->points)
            if (p.validity & KxPointArray::kDtmPoint) {
                *minimum = std::min(*minimum, p.z);
                *maximum = std::max(*maximum, p.z);
            }
    return m_count;
}

std::int64_t KxPointDtmSubset::GetMinMaxRect(KxRect* rect)
{
    m_points.SubsetExtent(rect, KxPointArray::kDtmPoint);
    return m_count;
}

// Entry i of the top holds the x compared in the state that the steps leading to i leave; the states are walked
// breadth first, and a state where the halving has ended gets no comparison of its own (its entries stay unread).
void KxPointDtmSubset::BuildSearchTop()
{
    // The count is compared too, because the middle of every step depends on it and not on the
    // coordinates alone.
    if (m_searchTopValid && m_searchTopStamp == m_positionsStamp && m_searchTopCount == m_count) return;
    constexpr std::size_t entries = (std::size_t(1) << kSearchTopLevels) - 1;
    m_searchTop.assign(entries, 0.0);
    // The initial {0, 0} counts as an ended state, so whatever lies below an ended state is
    // skipped as well.
    std::vector<std::pair<std::int64_t, std::int64_t>> states(entries, {0, 0});
    states[0] = {0, m_count - 1};
    for (std::size_t i = 0; i < entries; ++i) {
        const auto [lo, hi] = states[i];
        if (lo >= hi - 1) continue;
        const std::int64_t mid = (lo + hi) / 2;
        m_searchTop[i] = m_placeX[static_cast<std::size_t>(mid)];
        // Entries of the last level have no successors in the table.
        if (2 * i + 2 >= entries) continue;
        // Must split exactly as GetLowerIndex does. With ten points entry 0 covers 0 to 9 and
        // compares place 4; entry 1 then covers 4 to 9 and entry 2 covers 0 to 3.
        states[2 * i + 1] = {mid, hi};
        states[2 * i + 2] = {lo, mid - 1};
    }
    m_searchTopStamp = m_positionsStamp;
    m_searchTopCount = m_count;
    m_searchTopValid = true;
}

// Halves until at most two places are left and returns the lower one. For x values 0, 10, 20, 30,
// 40, 50 and x = 25, place 2 (20) raises lo to 2, place 3 (30) lowers hi to 2, and the result is
// 2. An x before all points gives 0.
std::int64_t KxPointDtmSubset::GetLowerIndex(double x)
{
    BuildPlacePositions();
    if (m_points.m_count == 0 || m_count == 0) return -1;
    // So few points are simply scanned from the start.
    if (m_count <= 3) return 0;
    BuildSearchTop();
    std::int64_t lo = 0, hi = m_count - 1;
    std::size_t entry = 0;
    // `entry` follows lo and hi through the table; a step that changed one without the other would
    // compare the x of a different place.
    for (int level = 0; level < kSearchTopLevels && lo < hi - 1; ++level) {
        const std::int64_t mid = (lo + hi) / 2;
        if (m_searchTop[entry] <= x) {
            lo = mid;
            entry = 2 * entry + 1;
        } else {
            hi = mid - 1;
            entry = 2 * entry + 2;
        }
    }
    // Goes on in m_placeX where the top levels end: of a million points about 61 places are left
    // by then.
    while (lo < hi - 1) {
        const std::int64_t mid = (lo + hi) / 2;
        if (m_placeX[static_cast<std::size_t>(mid)] <= x)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

double KxPointDtmSubset::NearestReach(double radius) const
{
    return radius + m_points.PositionTolerance(0);
}

std::int64_t KxPointDtmSubset::GetNearestPoint(double x, double y, double radius)
{
    const double search = NearestReach(radius);
    const std::int64_t start = GetLowerIndex(x - search);
    if (start < 0 || start >= m_count) return -1;
    std::int64_t nearest = -1;
    // Starting at the reach itself turns away points beyond it without a separate test. Because of
    // the <= below, the later of two equally distant points in the order wins.
    double best = search;
    for (std::int64_t i = start; i < m_count; ++i) {
        const double px = m_placeX[static_cast<std::size_t>(i)], py = m_placeY[static_cast<std::size_t>(i)];
        // x ascends along the order, so nothing further on is expected within reach.
        if (px > x + search) break;
        // Spares the distance computation for points outside the square around the position.
        if (py < y - search || py > y + search) continue;
        const double distance = std::hypot(px - x, py - y);
        if (distance <= best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

std::vector<std::int64_t> KxPointDtmSubset::GetPointsInRects(const KxRect* rects, int count)
{
    BuildPlacePositions();
    if (m_points.m_count == 0 || m_count == 0) return {};
    // The cells belong to the copied positions, hence the comparison with m_positionsStamp, which
    // BuildPlacePositions has just brought up to date.
    if (!m_cellsValid || m_cellsStamp != m_positionsStamp) {
        m_cells.Build(m_placeX.data(), m_placeY.data(), m_placeX.size());
        m_cellsStamp = m_positionsStamp;
        m_cellsValid = true;
    }
    return m_cells.InRects(rects, count, m_placeX.data(), m_placeY.data());
}

std::vector<std::int64_t> KxPointDtmSubset::GetFinitePointsInRects(const KxRect* rects, int count)
{
    BuildPlacePositions();
    if (m_points.m_count == 0 || m_count == 0) return {};
    std::vector<std::int64_t> indices;
    // A false from the band walk leaves `indices` empty, so the answer from the cells replaces
    // nothing.
    if (BuildXBounds() && FinitePointsInBand(rects, count, indices)) return indices;
    indices = GetPointsInRects(rects, count);
    // The cells also return points whose position is not a number; the band walk leaves them out
    // by itself.
    std::erase_if(indices, [this](std::int64_t i) {
        return !std::isfinite(m_placeX[static_cast<std::size_t>(i)]) ||
               !std::isfinite(m_placeY[static_cast<std::size_t>(i)]);
    });
    return indices;
}

bool KxPointDtmSubset::BuildXBounds()
{
    // An unusable result is remembered too, so an x that is not a number is searched for once per
    // set of positions.
    if (m_xOrderValid && m_xOrderStamp == m_positionsStamp) return m_xBoundsUsable;
    // Rounds up, so the last run may be short: 600 points make three runs, the third with 88
    // entries.
    const std::size_t n = m_placeX.size(), blocks = (n + kXBlock - 1) / kXBlock;
    m_xPrefixMax.assign(blocks, 0.0);
    m_xSuffixMin.assign(blocks, 0.0);
    m_xBoundsUsable = true;
    for (std::size_t b = 0; b < blocks && m_xBoundsUsable; ++b) {
        const auto first = m_placeX.begin() + static_cast<std::ptrdiff_t>(b * kXBlock);
        const auto last = m_placeX.begin() + static_cast<std::ptrdiff_t>(std::min(n, (b + 1) * kXBlock));
        // Not-a-number values have no order, which would spoil the minima, maxima and halving. The
        // loop ends at the first such run, and the bounds then go unread.
        m_xBoundsUsable = std::none_of(first, last, [](double x) { return std::isnan(x); });
        const auto [low, high] = std::minmax_element(first, last);
        m_xPrefixMax[b] = b > 0 ? std::max(m_xPrefixMax[b - 1], *high) : *high;
        m_xSuffixMin[b] = *low;
    }
    // Carries the minima from back to front: run minima 3, 1, 5 become 1, 1, 5. The maxima were
    // carried forward above, 4, 6, 5 becoming 4, 6, 6.
    for (std::size_t b = blocks; b-- > 1;)
        m_xSuffixMin[b - 1] = std::min(m_xSuffixMin[b - 1], m_xSuffixMin[b]);
    m_xOrderStamp = m_positionsStamp;
    m_xOrderValid = true;
    return m_xBoundsUsable;
}

// A rectangle with its edges crossed (or not numbers) holds nothing, as in the cells; the band runs from the
// smallest left to the largest right edge of the others.
bool KxPointDtmSubset::FinitePointsInBand(const KxRect* rects, int count, std::vector<std::int64_t>& indices) const
{
    std::vector<KxRect> open;
    for (int r = 0; r < count; ++r)
        if (rects[r].left <= rects[r].right && rects[r].bottom <= rects[r].top) open.push_back(rects[r]);
    // No rectangle can hold a point, so the empty list is already the full answer and the cells
    // are not needed.
    if (open.empty()) return true;
    double left = open.front().left, right = open.front().right;
    for (const KxRect& rect : open) {
        left = std::min(left, rect.left);
        right = std::max(right, rect.right);
    }
    // Before the run `firstRun` every x is below left (their largest is); from the run `lastRun` on every x is
    // beyond right.
    const auto firstRun = std::lower_bound(m_xPrefixMax.begin(), m_xPrefixMax.end(), left) - m_xPrefixMax.begin();
    // For a band from 100 to 125, largest values 80, 120, 150 and smallest values 10, 75, 130 give
    // firstRun 1 and lastRun 2, so places 256 to 511 are walked.
    const auto lastRun = std::upper_bound(m_xSuffixMin.begin(), m_xSuffixMin.end(), right) - m_xSuffixMin.begin();
    const auto block = static_cast<std::int64_t>(kXBlock);
    const std::int64_t first = firstRun * block;
    const std::int64_t last = std::min<std::int64_t>(lastRun * block, static_cast<std::int64_t>(m_placeX.size()));
    // The difference can be negative: a band beyond all of 600 points gives first 768 and last
    // 600. It then counts as no work and the walk is empty. The limit allows 65536 places for one
    // rectangle, 16384 for four.
    if (std::max<std::int64_t>(last - first, 0) * static_cast<std::int64_t>(open.size()) > kBandWork) return false;
    for (std::int64_t k = first; k < last; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const double x = m_placeX[i], y = m_placeY[i];
        // An infinite coordinate could otherwise pass the test against an infinite edge.
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        for (const KxRect& rect : open)
            if (x >= rect.left && x <= rect.right && y >= rect.bottom && y <= rect.top) {
                // Leaving at the first hit lists a point in overlapping rectangles once; the
                // rising k keeps the result ascending.
                indices.push_back(k);
                break;
            }
    }
    return true;
}

std::int64_t KxPointDtmSubset::GetNearPoints(std::int64_t* groups, double tolerance)
{
    BuildPlaceTable();
    // The caller's array needs room for GetCount() entries, and it is zeroed even when the
    // tolerance lets no group arise.
    std::fill(groups, groups + m_count, 0);
    if (tolerance <= 0 || m_count == 0) return 0;
    std::int64_t groupCount = 0;
    for (std::int64_t i = 0; i < m_count; ++i) {
        if (groups[i] != 0) continue;
        const KxPointArray::Point& a = m_points.At(m_place[static_cast<std::size_t>(i)]);
        for (std::int64_t j = i + 1; j < m_count; ++j) {
            const KxPointArray::Point& b = m_points.At(m_place[static_cast<std::size_t>(j)]);
            // The difference in x alone already reaches the tolerance, and it does not shrink
            // further along the order.
            if (b.x - a.x >= tolerance) break;
            if (std::hypot(b.x - a.x, b.y - a.y) >= tolerance) continue;
            // A number is drawn when the first neighbour turns up, so a lone point uses up none.
            if (groups[i] == 0) groups[i] = ++groupCount;
            groups[j] = groups[i];
        }
    }
    return groupCount;
}

void KxPointDtmSubset::DistinctPoints(double tolerance)
{
    BuildPlaceTable();
    if (m_count < 3) return;
    bool moved = true;
    // A moved point can come close to another one, so the passes repeat until one moves nothing,
    // ten at most.
    for (int pass = 0; pass < 10 && moved; ++pass) {
        moved = false;
        for (std::int64_t j = 0; j < m_count; ++j) {
            const KxPointArray::Point& a = m_points.At(m_place[static_cast<std::size_t>(j)]);
            for (std::int64_t k = j + 1; k < m_count; ++k) {
                KxPointArray::Point& b = m_points.At(m_place[static_cast<std::size_t>(k)]);
                if (b.x > a.x + tolerance) break;
                if (std::hypot(b.x - a.x, b.y - a.y) >= tolerance) continue;
                // Sets y relative to a, wherever b lay before: with tolerance 0.5 and a at y =
                // 100, a b at 100.2 or at 99.8 goes to 100.5001. The y difference alone then
                // exceeds the tolerance, whatever the x.
                b.y = a.y + tolerance + 0.0001;
                moved = true;
            }
        }
    }
    // x stays, so the terrain-model order stays valid; the store's extent, key order and grid do not.
    m_points.m_boxValid = 0;
    // The raised stamp also makes BuildPlacePositions read the changed y again.
    ++m_points.m_changeStamp;
    m_points.m_keyCriterion = -1;
}

std::vector<std::int64_t> KxPointDtmSubset::GetSortIndices(int key)
{
    if (m_count == 0 || key == 1) return {};
    // Has to come before the sort by the wanted key: building the order sorts the store by key 1
    // and would overwrite m_keyOrder.
    BuildIndexTable();
    if (key == 0)
        m_points.EnsureNameOrder();
    else
        m_points.SortPoints(key);
    const std::vector<std::int64_t>& order = key == 0 ? m_points.m_nameOrder.Indices() : m_points.m_keyOrder;
    std::vector<std::int64_t> result;
    result.reserve(static_cast<std::size_t>(m_count));
    // Translates the store's order and drops points outside the subset: order {3, 0, 2} with the
    // table {1, -1, -1, 0} yields {0, 1}.
    for (std::int64_t index : order)
        if (m_realToDtm[static_cast<std::size_t>(index)] >= 0)
            result.push_back(m_realToDtm[static_cast<std::size_t>(index)]);
    return result;
}

std::vector<std::int64_t> KxPointDtmSubset::UpdateIndices()
{
    if (m_count <= 2) return {};
    // A copy, because the rebuild overwrites m_place.
    const std::vector<std::int64_t> before = m_place;
    Invalidate();
    BuildIndexTable();
    if (before == m_place) return {};
    // Former order {5, 2, 7} and new order {2, 5, 7} give {1, 0, 2}. A point that has left the
    // subset or the store keeps -1.
    std::vector<std::int64_t> mapping(before.size(), -1);
    for (std::size_t k = 0; k < before.size(); ++k)
        if (m_points.Contains(before[k])) mapping[k] = m_realToDtm[static_cast<std::size_t>(before[k])];
    return mapping;
}

// ---- Thinning ---------------------------------------------------------------------------------------

void KxPointDtmSubset::RemoveNeighborPoints(double distance, int usePriority, KxFeedback& feedback,
                                            double progressStart, double progressRange)
{
    // The thinning runs over the whole store, not just the points with the terrain-model bit; the
    // order by x lets the inner loop stop early.
    m_points.SortPoints(1);
    const double heightTolerance = m_points.HeightTolerance(0);
    const std::int64_t count = m_points.m_count;
    bool removed = false;
    for (std::int64_t i = 0; i < count; ++i) {
        KxPointArray::Point& p = m_points.At(m_points.m_keyOrder[static_cast<std::size_t>(i)]);
        // The validity of p is tested at each step, because RemoveNeighbor may have changed it in
        // the step before.
        for (std::int64_t k = i + 1; p.validity != 0 && k < count; ++k) {
            KxPointArray::Point& q = m_points.At(m_points.m_keyOrder[static_cast<std::size_t>(k)]);
            if (q.x - p.x > distance) break;
            // Points exactly at the distance still count as neighbours; entries with validity 0
            // are passed over.
            if (q.validity == 0 || std::hypot(q.x - p.x, q.y - p.y) > distance) continue;
            removed = true;
            if (m_points.RemoveNeighbor(p, q, usePriority, heightTolerance)) break;
        }
        // Reports after every 50 points: with start 0.2, range 0.5 and 1000 points, the hundredth
        // reports 0.25. A refusal ends the thinning early.
        if ((i + 1) % 50 == 0 &&
            !feedback.Progress(progressStart + progressRange * static_cast<double>(i + 1) / static_cast<double>(count)))
            break;
    }
    // Waits until the loop is over, since the loop relies on the indices in m_keyOrder and on
    // `count`. It also runs after an early end, for the points removed until then.
    if (removed) m_points.Compress();
}
