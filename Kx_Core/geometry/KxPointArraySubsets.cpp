// The point store: the terrain-model and network subsets with their index tables, the thinning of close
// points before a terrain model is built, the user slots and the summaries of the object information.
//
// The terrain-model order holds real indices (the design's block/slot places, which move whenever a
// block shifts); At() reaches a point by real index in constant time, so reads stay O(1).

#include "geometry/KxPointArray.h"

#include "app/KxCoreServices.h"
#include "platform/KxTrace.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStringList.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
constexpr double kOutsideTolerancePointArraySubsets = 0.001;

// The upper bound goes with the six user slots of a point; GetUserBuff() relies on it when it
// works out how many bytes are left behind a slot.
bool IsSlot(int slot)
{
    return slot >= 0 && slot <= 5;
}

/// The 1-based number of the last "|"-separated field that holds a character other than a blank, at
/// most MAXATT.
int UsedAttributes(const tag_OBJINFO& info)
{
    const int maxAtt = KxObjectTypes::GetMaxAtt();
    // Counting down from the end means that blank fields in the middle still count: with four
    // fields "12||7| " the blank fourth is passed over and the result is 3.
    for (int i = maxAtt; i > 0; --i)
        if (!KxObjectTypes::GetValueOfAtt(info, i - 1).trimmed().isEmpty())
            return i;
    return 0;
}

// Copies the full fixed width and adds the terminator itself, so the target needs room for
// kNameLength + 1 characters and the stored name needs no terminator.
void CopyName(const char16_t* from, char16_t* to)
{
    std::copy(from, from + KxPointArray::kNameLength, to);
    to[KxPointArray::kNameLength] = 0;
}

/// Hands out a stored point's position with the given height, its name and object information; null
/// targets are skipped.
template <class StoredPoint>
void CopyOut(const StoredPoint& p, double height, double* x, double* y, double* z, char16_t* name, tag_OBJINFO* info)
{
    if (x)
        *x = p.x;
    if (y)
        *y = p.y;
    if (z)
        *z = height;
    if (name)
        CopyName(p.name, name);
    if (info)
        *info = p.info;
}
} // namespace

// Only drops the validity marks; the next read that needs a table rebuilds it. The subset counts
// and the flags in the records stay as they are.
void KxPointArray::InvalidateSubsetTables()
{
    m_dtmPlaceValid = false;
    m_dtmIndexValid = false;
    m_netTableValid = false;
}

// ---- Terrain-model flags --------------------------------------------------------------------------

int KxPointArray::SetSubsetFlag(std::int64_t index, int on, std::uint32_t bit, std::int64_t& subsetCount)
{
    // The count moves only when the bit really changes, so setting the same flag twice counts the
    // point once and clearing an unset flag takes nothing off. Both repeats still return 1; 0
    // means only that the index lies outside the store.
    if (!Contains(index))
        return 0;
    Point& p = At(index);
    const bool had = (p.validity & bit) != 0;
    if (on && !had) {
        p.validity |= bit;
        ++subsetCount;
    } else if (!on && had) {
        p.validity &= ~bit;
        --subsetCount;
    }
    return 1;
}

// Leaves the subset count alone, so a caller has to zero its own count as well, as ClearDtmFlags()
// and ClearNetFlags() do.
void KxPointArray::ClearSubsetFlags(std::uint32_t bit)
{
    for (const auto& block : m_blocks)
        for (Point& p : block->points)
            p.validity &= ~bit;
}

int KxPointArray::SetDtmFlag(std::int64_t index, int on)
{
    m_dtmPlaceValid = false;
    m_dtmIndexValid = false;
    return SetSubsetFlag(index, on, kDtmPoint, m_dtmCount);
}

// Stops at the first index outside the store and returns 0, with the flags before it already
// changed. A null or empty list counts as success.
int KxPointArray::SetDtmFlags(const KxIntArray* indices, int on)
{
    const std::int64_t n = indices ? indices->GetCount() : 0;
    for (std::int64_t i = 0; i < n; ++i)
        if (!SetDtmFlag(indices->GetAt(i), on))
            return 0;
    m_dtmPlaceValid = false;
    m_dtmIndexValid = false;
    return 1;
}

void KxPointArray::ClearDtmFlags()
{
    ClearSubsetFlags(kDtmPoint);
    m_dtmCount = 0;
    m_dtmPlaceValid = false;
    m_dtmIndexValid = false;
}

// Returns the former setting so that a caller can restore it. Tables that are already built stay
// valid, so the new setting takes effect when the order is next rebuilt.
int KxPointArray::SetDtmRound(int on)
{
    const int former = m_dtmRound;
    m_dtmRound = on;
    return former;
}

// ---- Terrain-model tables -------------------------------------------------------------------------

void KxPointArray::BuildDtmPlaceTable()
{
    if (m_dtmCount == 0 || m_dtmPlaceValid)
        return;
    // Rounding writes into the stored coordinates, not into a copy. It has to come before the
    // sort, because the order must match the x values that GetLowerDtmIndex() later searches, and
    // it makes the cached extent stale.
    if (m_dtmRound) {
        if (CoreServices())
            kxw::Trace(QStringLiteral("KxPointArray.BuildDtmPlaceTable(): Round coordinates for DTM"));
        for (const auto& block : m_blocks)
            for (Point& p : block->points)
                if (p.validity & kDtmPoint) {
                    p.x = Round(p.x, 4);
                    p.y = Round(p.y, 4);
                }
        m_boxValid = 0;
    }
    // The coordinates may just have changed, so the remembered sort key is dropped before sorting
    // by key 1, the x order that the searches below depend on.
    m_keyCriterion = -1;
    SortPoints(1);
    m_dtmPlace.clear();
    m_dtmPlace.reserve(static_cast<std::size_t>(m_dtmCount));
    // Filtering the complete key order keeps the subset sorted without a sort of its own. The
    // count is then taken from the table, so that both agree exactly.
    for (std::int64_t index : m_keyOrder)
        if (At(index).validity & kDtmPoint)
            m_dtmPlace.push_back(index);
    m_dtmCount = static_cast<std::int64_t>(m_dtmPlace.size());
    m_dtmPlaceValid = true;
    // The reverse table is derived from this one and is out of date as soon as this one is
    // rebuilt.
    m_dtmIndexValid = false;
}

// Builds the reverse of m_dtmPlace, one entry per stored point and -1 for points outside the
// terrain model. With m_dtmPlace = {7, 2}, entry 7 becomes 0 and entry 2 becomes 1.
void KxPointArray::BuildDtmIndexTable()
{
    if (m_dtmIndexValid)
        return;
    BuildDtmPlaceTable();
    m_realToDtm.assign(static_cast<std::size_t>(m_count), -1);
    // With an empty subset BuildDtmPlaceTable() returns early and may leave old entries in
    // m_dtmPlace, so these must not be read.
    if (m_dtmCount > 0)
        for (std::size_t i = 0; i < m_dtmPlace.size(); ++i)
            m_realToDtm[static_cast<std::size_t>(m_dtmPlace[i])] = static_cast<std::int64_t>(i);
    m_dtmIndexValid = true;
}

// ---- Terrain-model reads ----------------------------------------------------------------------------

void KxPointArray::GetDtmPoint(std::int64_t dtmIndex, double* x, double* y, double* z, char16_t* name,
                               tag_OBJINFO* info)
{
    const std::int64_t realIndex = GetDtmRealIndex(dtmIndex);
    // For an index outside the subset the targets keep their former contents; nothing is reported
    // to the caller.
    if (realIndex < 0)
        return;
    const Point& p = At(realIndex);
    CopyOut(p, p.z, x, y, z, name, info);
}

KxPoint KxPointArray::GetDtmPoint(std::int64_t dtmIndex)
{
    const std::int64_t realIndex = GetDtmRealIndex(dtmIndex);
    if (realIndex < 0)
        return KxPoint();
    const Point& p = At(realIndex);
    return KxPoint(p.x, p.y);
}

std::int64_t KxPointArray::GetDtmRealIndex(std::int64_t dtmIndex)
{
    // The table must be built before the range check, since building it can correct m_dtmCount.
    BuildDtmPlaceTable();
    if (!ContainsDtm(dtmIndex))
        return -1;
    return m_dtmPlace[static_cast<std::size_t>(dtmIndex)];
}

std::int64_t KxPointArray::GetDtmIndex(std::int64_t realIndex)
{
    if (!Contains(realIndex))
        return -1;
    BuildDtmIndexTable();
    return m_realToDtm[static_cast<std::size_t>(realIndex)];
}

// Converts the array in place. Real indices outside the store or the terrain model become -1 and
// the result is still 1; 0 is returned only for a non-empty request on an empty store or subset,
// and then the array is unchanged.
int KxPointArray::RealToDtm(std::int64_t* indices, std::int64_t count)
{
    if (count <= 0)
        return 1;
    if (m_count == 0 || m_dtmCount == 0)
        return 0;
    for (std::int64_t i = 0; i < count; ++i)
        indices[i] = GetDtmIndex(indices[i]);
    return 1;
}

// Scans the records directly, so it needs no table. Without terrain-model points the limits stay
// at 1e20 and -1e20, which a caller recognises by the returned count of 0.
std::int64_t KxPointArray::GetDtmMinMaxHeight(double* minimum, double* maximum)
{
    *minimum = 1e20;
    *maximum = -1e20;
    for (const auto& block : m_blocks)
        for (const Point& p : block->points)
            if (p.validity & kDtmPoint) {
                *minimum = std::min(*minimum, p.z);
                *maximum = std::max(*maximum, p.z);
            }
    return m_dtmCount;
}

std::int64_t KxPointArray::GetDtmMinMaxRect(KxRect* rect)
{
    SubsetExtent(rect, kDtmPoint);
    return m_dtmCount;
}

void KxPointArray::SubsetExtent(KxRect* rect, std::uint32_t bit) const
{
    // Starts inverted so that the first matching point sets all four edges. If no point carries
    // the bit, the rectangle stays inverted, with left above right.
    rect->left = rect->bottom = 1e20;
    rect->right = rect->top = -1e20;
    for (const auto& block : m_blocks)
        for (const Point& p : block->points)
            if (p.validity & bit) {
                rect->left = std::min(rect->left, p.x);
                rect->bottom = std::min(rect->bottom, p.y);
                rect->right = std::max(rect->right, p.x);
                rect->top = std::max(rect->top, p.y);
            }
}

// Gives a starting place for a scan towards larger x, not an exact hit: the scan itself must skip
// points still too far left. For x values 1, 2, 3, 4, 5 and x = 3.5 the search narrows (0, 4) to
// (2, 4) to (2, 2) and returns 2. For x = 10 it stops at 3, one before the last place. Place 0 is
// also returned when every point lies right of x.
std::int64_t KxPointArray::GetLowerDtmIndex(double x)
{
    BuildDtmPlaceTable();
    if (m_count == 0 || m_dtmCount == 0)
        return -1;
    if (m_dtmCount <= 3)
        return 0;
    std::int64_t lo = 0, hi = m_dtmCount - 1;
    while (lo < hi - 1) {
        const std::int64_t mid = (lo + hi) / 2;
        if (At(m_dtmPlace[static_cast<std::size_t>(mid)]).x <= x)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

std::int64_t KxPointArray::GetNearestDtmPoint(double x, double y, double radius)
{
    // The position tolerance widens the radius, so that a point on the circle is not lost to
    // rounding. The result is a terrain-model index, not a real one.
    const double search = radius + PositionTolerance(0);
    const std::int64_t start = GetLowerDtmIndex(x - search);
    if (start < 0 || start >= m_dtmCount)
        return -1;
    std::int64_t nearest = -1;
    double best = search;
    for (std::int64_t i = start; i < m_dtmCount; ++i) {
        const Point& p = At(m_dtmPlace[static_cast<std::size_t>(i)]);
        // The order is ascending in x, so no later point can come back into reach. The y test may
        // only skip, because y is not sorted across the whole table.
        if (p.x > x + search)
            break;
        if (p.y < y - search || p.y > y + search)
            continue;
        const double distance = std::hypot(p.x - x, p.y - y);
        // With <= a point exactly at the search distance is still found, and of several points
        // equally near the last in the order wins.
        if (distance <= best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

// The caller provides one entry per terrain-model point. Group numbers start at 1 and 0 stands for
// no group: with equal y, tolerance 0.5 and x values 0, 0.3, 0.9 the entries become 1, 1, 0 and
// the result is 1.
std::int64_t KxPointArray::GetDtmNearPoints(std::int64_t* groups, double tolerance)
{
    BuildDtmPlaceTable();
    std::fill(groups, groups + m_dtmCount, 0);
    if (tolerance <= 0 || m_dtmCount == 0)
        return 0;
    std::int64_t groupCount = 0;
    for (std::int64_t i = 0; i < m_dtmCount; ++i) {
        if (groups[i] != 0)
            continue;
        const Point& a = At(m_dtmPlace[static_cast<std::size_t>(i)]);
        for (std::int64_t j = i + 1; j < m_dtmCount; ++j) {
            const Point& b = At(m_dtmPlace[static_cast<std::size_t>(j)]);
            if (b.x - a.x >= tolerance)
                break;
            if (std::hypot(b.x - a.x, b.y - a.y) >= tolerance)
                continue;
            // A number is handed out only once a first neighbour is found, so points without one
            // use up no number.
            if (groups[i] == 0)
                groups[i] = ++groupCount;
            groups[j] = groups[i];
        }
    }
    return groupCount;
}

void KxPointArray::DistinctDtmPoints(double tolerance)
{
    BuildDtmPlaceTable();
    if (m_dtmCount < 3)
        return;
    bool moved = true;
    // Moving a point can bring it too close to another one, so the passes repeat until nothing
    // moves, but at most ten times; after the tenth, close pairs may remain.
    for (int pass = 0; pass < 10 && moved; ++pass) {
        moved = false;
        for (std::int64_t j = 0; j < m_dtmCount; ++j) {
            const Point& a = At(m_dtmPlace[static_cast<std::size_t>(j)]);
            for (std::int64_t k = j + 1; k < m_dtmCount; ++k) {
                Point& b = At(m_dtmPlace[static_cast<std::size_t>(k)]);
                if (b.x > a.x + tolerance)
                    break;
                if (std::hypot(b.x - a.x, b.y - a.y) >= tolerance)
                    continue;
                // The extra 0.0001 puts the point clearly beyond the tolerance test above. With
                // tolerance 0.01 and a.y = 5, b.y becomes 5.0101. Only y changes, and in the
                // stored record itself.
                b.y = a.y + tolerance + 0.0001;
                moved = true;
            }
        }
    }
    // x stays, so the terrain-model order stays valid; the store's extent and key order do not.
    m_boxValid = 0;
    m_keyCriterion = -1;
}

std::vector<std::int64_t> KxPointArray::GetDtmSortIndices(int key)
{
    // Key 1 is the terrain-model order itself, so there is nothing to translate; the empty result
    // stands for that case as well as for an empty subset.
    if (m_dtmCount == 0 || key == 1)
        return {};
    // This must come before the sort below: building the tables may itself sort by key 1 and would
    // replace the requested order in m_keyOrder.
    BuildDtmIndexTable();
    if (key == 0)
        EnsureNameOrder();
    else
        SortPoints(key);
    const std::vector<std::int64_t>& order = key == 0 ? m_nameOrder : m_keyOrder;
    std::vector<std::int64_t> result;
    result.reserve(static_cast<std::size_t>(m_dtmCount));
    for (std::int64_t index : order)
        if (m_realToDtm[static_cast<std::size_t>(index)] >= 0)
            result.push_back(m_realToDtm[static_cast<std::size_t>(index)]);
    return result;
}

// Returns for each former terrain-model index the new one, or -1 when the point has left the
// subset. If the real indices were {4, 1, 3} and are now {1, 4, 3}, the result is {1, 0, 2}. An
// empty result means that the order is unchanged or that there are at most two points.
std::vector<std::int64_t> KxPointArray::UpdateDtmIndices()
{
    if (m_dtmCount <= 2)
        return {};
    // The copy has to be taken before the rebuild, which overwrites m_dtmPlace.
    const std::vector<std::int64_t> before = m_dtmPlace;
    m_dtmPlaceValid = false;
    m_dtmIndexValid = false;
    BuildDtmIndexTable();
    if (before == m_dtmPlace)
        return {};
    std::vector<std::int64_t> mapping(before.size(), -1);
    // The store may have become smaller since the former order was built, so an old real index is
    // checked before it is looked up.
    for (std::size_t k = 0; k < before.size(); ++k)
        if (Contains(before[k]))
            mapping[k] = m_realToDtm[static_cast<std::size_t>(before[k])];
    return mapping;
}

// ---- Thinning ---------------------------------------------------------------------------------------

int KxPointArray::RemoveNeighbor(Point& p, Point& q, int usePriority, double heightTolerance)
{
    // With priorities in use, the point with the larger value in user slot 3 stays; equal values
    // fall through to the height test. The result 1 tells the caller that p itself is gone and
    // needs no further neighbours.
    if (usePriority >= 0 && p.userSlots[3] != q.userSlots[3]) {
        Point& loser = p.userSlots[3] > q.userSlots[3] ? q : p;
        MarkDeleted(loser);
        return &loser == &p ? 1 : 0;
    }
    if (std::fabs(p.z) >= heightTolerance && std::fabs(q.z) < heightTolerance) {
        MarkDeleted(p);
        return 1;
    }
    MarkDeleted(q);
    return 0;
}

void KxPointArray::RemoveNeighborPoints(double distance, int usePriority, KxFeedback& feedback, double progressStart,
                                        double progressRange)
{
    SortPoints(1);
    const double heightTolerance = HeightTolerance(0);
    bool removed = false;
    // Works from left to right, and a point already deleted removes no others. With distance 0.5,
    // equal y, no priorities and heights of 0, x values 0, 0.4, 0.8 lose only 0.4: 0.8 is too far
    // from 0, and 0.4 no longer counts.
    for (std::int64_t i = 0; i < m_count; ++i) {
        Point& p = At(m_keyOrder[static_cast<std::size_t>(i)]);
        for (std::int64_t k = i + 1; p.validity != 0 && k < m_count; ++k) {
            Point& q = At(m_keyOrder[static_cast<std::size_t>(k)]);
            if (q.x - p.x > distance)
                break;
            if (q.validity == 0 || std::hypot(q.x - p.x, q.y - p.y) > distance)
                continue;
            removed = true;
            if (RemoveNeighbor(p, q, usePriority, heightTolerance))
                break;
        }
        // Progress is reported every 50 points. When the user cancels, the loop ends, but the
        // points removed so far stay removed.
        if ((i + 1) % 50 == 0 &&
            !feedback.Progress(progressStart +
                               progressRange * static_cast<double>(i + 1) / static_cast<double>(m_count)))
            break;
    }
    // Compressing waits until the loop is over, because m_keyOrder holds real indices that would
    // no longer fit once records shift.
    if (removed)
        Compress();
}

// ---- Network subset -----------------------------------------------------------------------------------

int KxPointArray::SetNetFlag(std::int64_t index, int on)
{
    m_netTableValid = false;
    return SetSubsetFlag(index, on, kNetPoint, m_netCount);
}

void KxPointArray::ClearNetFlags()
{
    ClearSubsetFlags(kNetPoint);
    m_netCount = 0;
    m_netTableValid = false;
}

// Lists the network points in name order, which FindNetName() needs for its binary search. As with
// the terrain model, the count is taken again from the finished table.
void KxPointArray::BuildNetIndexTable()
{
    EnsureNameOrder();
    if (m_netCount == 0 || m_netTableValid)
        return;
    m_netTable.clear();
    m_netTable.reserve(static_cast<std::size_t>(m_netCount));
    for (std::int64_t index : m_nameOrder)
        if (At(index).validity & kNetPoint)
            m_netTable.push_back(index);
    m_netCount = static_cast<std::int64_t>(m_netTable.size());
    m_netTableValid = true;
}

std::int64_t KxPointArray::GetNetPoint(std::int64_t netIndex, double* x, double* y, double* z, char16_t* name,
                                       tag_OBJINFO* info)
{
    BuildNetIndexTable();
    if (netIndex < 0 || netIndex >= m_netCount)
        return -1;
    const std::int64_t realIndex = m_netTable[static_cast<std::size_t>(netIndex)];
    const Point& p = At(realIndex);
    // A point without a height hands out 0.0 instead of whatever its z field holds. The result is
    // the real index, or -1 with all targets untouched.
    CopyOut(p, (p.validity & kHeight) ? p.z : 0.0, x, y, z, name, info);
    return realIndex;
}

std::int64_t KxPointArray::GetNetMinMaxRect(KxRect* rect)
{
    SubsetExtent(rect, kNetPoint);
    return m_netCount;
}

std::int64_t KxPointArray::FindNetName(const char16_t name[16])
{
    BuildNetIndexTable();
    if (m_netCount == 0)
        return -1;
    // The search must compare by the same rule that ordered the names, or it would miss entries.
    // It lands on the first of several equal names, which GetNetIndex() uses as the start of its
    // run.
    const auto first = std::partition_point(m_netTable.begin(), m_netTable.end(), [&](std::int64_t index) {
        return CompareName(At(index).name, name, kNameLength, m_nameOrderRule) < 0;
    });
    if (first == m_netTable.end() || CompareName(At(*first).name, name, kNameLength, m_nameOrderRule) != 0)
        return -1;
    return first - m_netTable.begin();
}

std::int64_t KxPointArray::GetNetIndex(std::int64_t realIndex)
{
    if (!Contains(realIndex))
        return -1;
    // A point outside the network can share its name with one inside, so finding the name is not
    // enough: the run of equal names is searched for the real index itself.
    const std::int64_t first = FindNetName(At(realIndex).name);
    if (first < 0)
        return -1;
    // Several network points may share the name: the one with this real index is meant.
    for (std::int64_t k = first; k < m_netCount; ++k) {
        const std::int64_t index = m_netTable[static_cast<std::size_t>(k)];
        if (index == realIndex)
            return k;
        if (CompareName(At(index).name, At(realIndex).name, kNameLength, m_nameOrderRule) != 0)
            break;
    }
    return -1;
}

std::int64_t KxPointArray::GetNetIndex(const char16_t* name)
{
    if (m_count == 0)
        return -1;
    char16_t adapted[kNameLength];
    // The name is brought into the stored form first. The buffer has no room for a terminator, and
    // the comparison gets by with kNameLength instead.
    NormaliseName(name, adapted);
    return FindNetName(adapted);
}

std::int64_t KxPointArray::GetNearestNetPoint(double x, double y, double radius, double z, double heightRadius)
{
    BuildNetIndexTable();
    if (m_count == 0 || m_netCount == 0)
        return -1;
    const double planReach = radius + PositionTolerance(0);
    const double heightReach = heightRadius + HeightTolerance(0);
    std::int64_t nearest = -1;
    double best = 1e300;
    // The table is ordered by name, not by position, so every network point has to be looked at.
    for (std::int64_t k = 0; k < m_netCount; ++k) {
        const Point& p = At(m_netTable[static_cast<std::size_t>(k)]);
        const double dz = std::fabs(p.z - z);
        const bool height = (p.validity & kHeight) != 0;
        double distance = -1.0;
        if ((p.validity & kPosition) == kPosition) {
            const double d = std::hypot(p.x - x, p.y - y);
            // A height within reach adds to the distance, one out of reach is ignored: for d = 3
            // and dz = 4 the distance is 5 with a height reach of 6, but 3 with a reach of 2.
            // Points without a full position are judged by height alone.
            if (d <= planReach)
                distance = height && dz < heightReach ? std::hypot(d, dz) : d;
        } else if (height && dz <= heightReach) {
            distance = dz;
        }
        if (distance >= 0 && distance < best) {
            best = distance;
            nearest = k;
        }
    }
    return nearest;
}

// ---- User slots ---------------------------------------------------------------------------------------

KxPointArray::Point* KxPointArray::UserPoint(std::int64_t index)
{
    // Index -1 stands for the current iterator position. That position may lie outside the store
    // too, so it goes through the same check.
    const std::int64_t at = index == -1 ? m_iterPos : index;
    return Contains(at) ? &At(at) : nullptr;
}

const KxPointArray::Point* KxPointArray::UserPoint(std::int64_t index) const
{
    const std::int64_t at = index == -1 ? m_iterPos : index;
    return Contains(at) ? &At(at) : nullptr;
}

void KxPointArray::SetUserData(std::int64_t index, std::uint64_t value, int slot)
{
    if (IsSlot(slot) && Contains(index))
        At(index).userSlots[slot] = value;
}

std::uint64_t KxPointArray::GetUserData(std::int64_t index, int slot) const
{
    // A bad slot or index gives 0, which a caller can't tell from a stored 0.
    const Point* p = IsSlot(slot) ? UserPoint(index) : nullptr;
    return p ? p->userSlots[slot] : 0;
}

void KxPointArray::SetUserDouble(std::int64_t index, double value, int slot)
{
    // Stores the bit pattern, not a converted number, so the value must be read back with
    // GetUserDouble(); GetUserData() would return the raw bits.
    SetUserData(index, std::bit_cast<std::uint64_t>(value), slot);
}

double KxPointArray::GetUserDouble(std::int64_t index, int slot) const
{
    return std::bit_cast<double>(GetUserData(index, slot));
}

char16_t* KxPointArray::GetUserBuff(std::int64_t index, int slot, std::int64_t* bytes)
{
    Point* p = IsSlot(slot) ? UserPoint(index) : nullptr;
    // The buffer runs from the given slot to the end of the slots, 8 bytes each: slot 2 leaves 32
    // bytes, or 16 characters. Longer text therefore overwrites the slots behind it, including
    // slot 3, which thinning reads as priority.
    if (bytes)
        *bytes = p ? (6 - slot) * 8 : 0;
    return p ? reinterpret_cast<char16_t*>(&p->userSlots[slot]) : nullptr;
}

void KxPointArray::SetUserSlot(std::uint64_t value, int slot)
{
    if (!IsSlot(slot))
        return;
    for (const auto& block : m_blocks)
        for (Point& p : block->points)
            p.userSlots[slot] = value;
}

// Every point's target slot is overwritten, also with 0; the result counts only the points whose
// source value was not 0.
std::int64_t KxPointArray::MoveUserSlot(int from, int to)
{
    if (!IsSlot(from) || !IsSlot(to))
        return 0;
    std::int64_t moved = 0;
    for (const auto& block : m_blocks)
        for (Point& p : block->points) {
            moved += p.userSlots[from] != 0 ? 1 : 0;
            p.userSlots[to] = p.userSlots[from];
            p.userSlots[from] = 0;
        }
    return moved;
}

// ---- Object summaries ----------------------------------------------------------------------------------

int KxPointArray::GetMaxUsedAttribs()
{
    // A negative value marks the cached result as unknown; otherwise the costly pass over all
    // attribute strings is spared.
    if (m_maxUsedAttributes >= 0)
        return m_maxUsedAttributes;
    int most = 0;
    for (const auto& block : m_blocks)
        for (const Point& p : block->points)
            if (!p.info.attributes.isEmpty())
                most = std::max(most, UsedAttributes(p.info));
    m_maxUsedAttributes = most;
    return most;
}

void KxPointArray::GetUsedObjCodes(KxStringList* codes, unsigned mask)
{
    for (const auto& block : m_blocks)
        for (const Point& p : block->points)
            if ((p.validity & mask) == mask && p.info.pObjType)
                codes->IndexOfString(p.info.pObjType->GetCode(), 1);
}
