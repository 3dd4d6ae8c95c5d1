// The point store: the subset flags and extents that the terrain-model and network subsets work with, the
// thinning step that deletes one of two close points, the user slots and the summaries of the object
// information.

#include "points/KxPointArray.h"

#include "utilities/KxLargeMemory.h"
#include "utilities/KxStringList.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
bool IsSlot(int slot)
{
    return slot >= 0 && slot <= 5;
}

/// The 1-based number of the last "|"-separated field that holds a character other than a blank, at
/// most MAXATT.
int UsedAttributes(const tag_OBJINFO& info)
{
    const int maxAtt = KxObjectTypes::GetMaxAtt();
    for (int i = maxAtt; i > 0; --i)
        if (!KxObjectTypes::GetValueOfAtt(info, i - 1).trimmed().isEmpty())
            return i;
    return 0;
}
} // namespace

void KxPointArray::InvalidateSubsetTables()
{
    ++m_changeStamp;
    m_dtmSubset.Invalidate();
    m_netSubset.Invalidate();
}

// ---- Subset flags -----------------------------------------------------------------------------------

int KxPointArray::SetSubsetFlag(std::int64_t index, int on, std::uint32_t bit, std::int64_t& subsetCount)
{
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

void KxPointArray::ClearSubsetFlags(std::uint32_t bit)
{
    for (const auto& block : m_blocks)
        for (Point& p : block->points)
            p.validity &= ~bit;
}

void KxPointArray::SubsetExtent(KxRect* rect, std::uint32_t bit) const
{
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

// ---- Thinning ---------------------------------------------------------------------------------------

int KxPointArray::RemoveNeighbor(Point& p, Point& q, int usePriority, double heightTolerance)
{
    if (usePriority >= 0 && SlotOf(p, 3) != SlotOf(q, 3)) {
        Point& loser = SlotOf(p, 3) > SlotOf(q, 3) ? q : p;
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

// ---- User slots ---------------------------------------------------------------------------------------

KxPointArray::Point* KxPointArray::UserPoint(std::int64_t index)
{
    const std::int64_t at = index == -1 ? m_iterPos : index;
    return Contains(at) ? &At(at) : nullptr;
}

const KxPointArray::Point* KxPointArray::UserPoint(std::int64_t index) const
{
    const std::int64_t at = index == -1 ? m_iterPos : index;
    return Contains(at) ? &At(at) : nullptr;
}

namespace
{
/// Room for twice the rows, when they are full. A load that sets a second slot of every point fills a row per point:
/// the room is advised for large pages before the rows are copied over, so that neither the copy nor the rows that
/// follow fault page by page.
template <class Row>
void GrowSlotRows(std::vector<Row>& rows)
{
    std::vector<Row> grown;
    KxLargeMemory::Reserve(grown, std::max<std::size_t>(16, 2 * rows.size()));
    grown.insert(grown.end(), rows.begin(), rows.end());
    rows.swap(grown);
}
} // namespace

KxPointArray::SlotRow& KxPointArray::RowOf(Point& point)
{
    if (!point.slotRow) {
        if (m_slotRows.size() == m_slotRows.capacity())
            GrowSlotRows(m_slotRows);
        m_slotRows.push_back({point.slot0, 0, 0, 0, 0, 0});
        point.slotRow = static_cast<std::uint32_t>(m_slotRows.size());
    }
    return m_slotRows[point.slotRow - 1];
}

void KxPointArray::SlotsOf(const Point& point, std::uint64_t out[6]) const
{
    for (int i = 0; i < 6; ++i)
        out[i] = SlotOf(point, i);
}

void KxPointArray::SetUserData(std::int64_t index, std::uint64_t value, int slot)
{
    if (IsSlot(slot) && Contains(index))
        SetSlot(At(index), slot, value);
}

std::uint64_t KxPointArray::GetUserData(std::int64_t index, int slot) const
{
    const Point* p = IsSlot(slot) ? UserPoint(index) : nullptr;
    return p ? SlotOf(*p, slot) : 0;
}

std::uint32_t KxPointArray::GetPositionAndSlot0(std::int64_t index, double* x, double* y, std::uint64_t* slot0) const
{
    if (!Contains(index)) return 0;
    const Point& p = At(index);
    *x = p.x;
    *y = p.y;
    *slot0 = SlotOf(p, 0);
    return p.validity;
}

namespace kxpointarraysubsets
{
/// How many records ahead a run of positions asks for.
constexpr std::size_t kReadAhead = 48;
} // namespace kxpointarraysubsets

std::int64_t KxPointArray::GetPositionsAndSlot0(std::int64_t first, std::int64_t count, double* x, double* y,
                                                double* z, std::uint32_t* validity, std::uint64_t* slot0) const
{
    if (first < 0 || count <= 0 || first >= m_count) return 0;
    const std::int64_t n = std::min(count, m_count - first);
    const Place place = PlaceOf(first);
    std::size_t slot = static_cast<std::size_t>(place.slot);
    std::int64_t k = 0;
    for (std::size_t block = static_cast<std::size_t>(place.block); k < n; ++block, slot = 0) {
        const PointVector& points = m_blocks[block]->points;
        const std::size_t end = std::min(points.size(), slot + static_cast<std::size_t>(n - k));
        for (; slot < end; ++slot, ++k) {
            // The records are wide and a large store is read from memory: the read asks for the record some
            // points ahead, so that its wait overlaps the copies of the points before it.
            if (slot + kxpointarraysubsets::kReadAhead < points.size()) {
                const Point& ahead = points[slot + kxpointarraysubsets::kReadAhead];
                __builtin_prefetch(&ahead.x);
                __builtin_prefetch(&ahead.slot0);
            }
            const Point& p = points[slot];
            x[k] = p.x;
            y[k] = p.y;
            if (z) z[k] = (p.validity & kHeight) ? p.z : 0.0;
            validity[k] = p.validity;
            slot0[k] = SlotOf(p, 0);
        }
    }
    return n;
}

void KxPointArray::SetUserDouble(std::int64_t index, double value, int slot)
{
    SetUserData(index, std::bit_cast<std::uint64_t>(value), slot);
}

double KxPointArray::GetUserDouble(std::int64_t index, int slot) const
{
    return std::bit_cast<double>(GetUserData(index, slot));
}

char16_t* KxPointArray::GetUserBuff(std::int64_t index, int slot, std::int64_t* bytes)
{
    Point* p = IsSlot(slot) ? UserPoint(index) : nullptr;
    if (bytes)
        *bytes = p ? (6 - slot) * 8 : 0;
    return p ? reinterpret_cast<char16_t*>(&RowOf(*p)[static_cast<std::size_t>(slot)]) : nullptr;
}

void KxPointArray::SetUserSlot(std::uint64_t value, int slot)
{
    if (!IsSlot(slot))
        return;
    if (slot != 0 && value == 0) {
        // Slots 1 to 5 of a point without a row read 0 already: clearing touches the rows only.
        for (SlotRow& row : m_slotRows)
            row[static_cast<std::size_t>(slot)] = 0;
        return;
    }
    for (const auto& block : m_blocks)
        for (Point& p : block->points)
            SetSlot(p, slot, value);
}

std::int64_t KxPointArray::MoveUserSlot(int from, int to)
{
    if (!IsSlot(from) || !IsSlot(to))
        return 0;
    std::int64_t moved = 0;
    for (const auto& block : m_blocks)
        for (Point& p : block->points) {
            const std::uint64_t value = SlotOf(p, from);
            moved += value != 0 ? 1 : 0;
            SetSlot(p, to, value);
            SetSlot(p, from, 0);
        }
    return moved;
}

// ---- Object summaries ----------------------------------------------------------------------------------

int KxPointArray::GetMaxUsedAttribs()
{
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
