// The point store: deleting, compressing and replacing points.

#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>

// Removes points from the store and overwrites them in place, keeping blocks, name order, subset
// counts and cached statistics in step. A single deletion takes the point out of its block and the
// name order at once. Bulk deletions first set the validity to 0, the mark of a deleted point, and
// leave it to Compress to drop the marked points, refill thin blocks and sort the names again.
// Replacing keeps the index where it can: a changed name moves its entry in the name order, and
// deleting and adding again is the fallback.
void KxPointArray::RemoveFromNameOrder(std::int64_t realIndex)
{
    // The entry is found by its name where the order stands as the name rule sorts it; the later real indices
    // then move down by one.
    const bool sorted = m_nameOrder.Size() == m_count && CurrentNameRule() == m_nameOrderRule;
    // SortPositionOf reads the name through the real index, so the point must still be in its
    // block and counted in m_count here. An order sorted by another rule can't be searched by name
    // and is scanned for the index instead.
    const std::int64_t found = sorted ? SortPositionOf(realIndex) : m_nameOrder.Find(realIndex);
    if (found >= 0)
        m_nameOrder.Erase(found);
    // The name table holds real indices: the later ones move down.
    NameKeysChanged();
    m_nameOrder.PointRemoved(realIndex);
}

// The index isn't checked here; callers test it with Contains first. The validity is read and the
// name entry removed before the point is erased, since both need the point itself. A block left
// empty stays until RemoveGaps.
void KxPointArray::DeleteAt(std::int64_t index)
{
    const Place place = PlaceOf(index);
    PointVector& points = m_blocks[place.block]->points;
    const std::uint32_t validity = points[place.slot].validity;
    m_dtmSubset.PointRemoved(validity);
    m_netSubset.PointRemoved(validity);
    RemoveFromNameOrder(index);
    ErasePointAt(points, static_cast<std::size_t>(place.slot));
    --m_count;
    BlockResized(static_cast<std::size_t>(place.block), -1);
    InvalidateSubsetTables();
    // The values -1 and 0 mark the caches stale, so the key order, height range and extent are
    // worked out again at their next use.
    m_keyCriterion = -1;
    m_multipleNames = -1;
    m_heightCount = -1;
    m_boxValid = 0;
}

int KxPointArray::DeletePoint(std::int64_t index)
{
    if (!Contains(index))
        return 0;
    DeleteAt(index);
    return 1;
}

// The subset counters need the old flags, so they are told before the validity is cleared. The
// point keeps its place and its index until Compress runs.
void KxPointArray::MarkDeleted(Point& point)
{
    m_dtmSubset.PointRemoved(point.validity);
    m_netSubset.PointRemoved(point.validity);
    point.validity = 0;
}

void KxPointArray::DeletePoints(const std::int64_t* indices, std::int64_t n)
{
    // Marking instead of erasing keeps the remaining indices of the list right. With {3, 3, 7} the
    // second 3 finds validity 0 and is skipped, so the subset counters are lowered once.
    for (std::int64_t i = 0; i < n; ++i)
        if (Contains(indices[i]) && At(indices[i]).validity != 0)
            MarkDeleted(At(indices[i]));
    Compress();
    InvalidateCaches();
}

// Deletes the points whose user slot holds the value and returns their number. A value of 0
// matches points with a zero slot; a slot outside 0 to 5 deletes nothing.
std::int64_t KxPointArray::DeletePoints(std::uint64_t value, int slot)
{
    if (slot < 0 || slot > 5)
        return 0;
    std::int64_t deleted = 0;
    for (const auto& block : m_blocks)
        for (Point& p : block->points)
            if (SlotOf(p, slot) == value) {
                MarkDeleted(p);
                ++deleted;
            }
    Compress();
    InvalidateCaches();
    return deleted;
}

// Drops the points with validity 0 and keeps the storage order of the others. Real indices move
// but the name order isn't adjusted, so a caller has to sort the names afterwards, as Compress and
// FinishFastLoad do.
std::int64_t KxPointArray::RemoveGaps()
{
    std::int64_t removed = 0;
    for (auto& block : m_blocks) {
        PointVector& points = block->points;
        const auto kept =
            std::stable_partition(points.begin(), points.end(), [](const Point& p) { return p.validity != 0; });
        removed += points.end() - kept;
        points.erase(kept, points.end());
    }
    // The place table holds block numbers: dropping an empty block (left by single deletions) moves
    // the later blocks, so the table is rebuilt then too.
    const std::size_t blocksBefore = m_blocks.size();
    std::erase_if(m_blocks, [](const std::unique_ptr<Block>& block) { return block->points.empty(); });
    m_count = 0;
    for (const auto& block : m_blocks)
        m_count += static_cast<std::int64_t>(block->points.size());
    CountSubsets();
    if (removed > 0 || m_blocks.size() != blocksBefore) {
        PlacesMoved();
        m_keyCriterion = -1;
        InvalidateSubsetTables();
    }
    return removed;
}

int KxPointArray::Compress()
{
    const std::int64_t removed = RemoveGaps();
    const std::int64_t least = m_blockSize * 7 / 10;
    bool thin = false;
    // The last block may be thin, as it is still being filled. With a block size of 1000, blocks
    // of 1000, 650 and 300 points are repacked, because 650 is below 700, into 1000 and 950.
    for (std::size_t b = 0; b + 1 < m_blocks.size(); ++b)
        thin = thin || static_cast<std::int64_t>(m_blocks[b]->points.size()) < least;
    if (thin) {
        std::vector<Point> all;
        all.reserve(static_cast<std::size_t>(m_count));
        for (auto& block : m_blocks)
            std::move(block->points.begin(), block->points.end(), std::back_inserter(all));
        m_blocks.clear();
        for (Point& p : all) {
            if (m_blocks.empty() || static_cast<std::int64_t>(m_blocks.back()->points.size()) >= m_blockSize)
                AppendBlock();
            m_blocks.back()->points.push_back(std::move(p));
        }
        PlacesMoved();
        m_keyCriterion = -1;
    }
    SortNames();
    // Returns 1 when points were dropped or repacked; losing only empty blocks returns 0.
    return thin || removed > 0 ? 1 : 0;
}

// Returns the index of the replaced point, -1 for an index outside the store, or AddPoint's result
// when the rename in place fails. The mode is used only in that last case.
std::int64_t KxPointArray::Replace(std::int64_t index, const tagPTITEM* item, int* mode)
{
    if (!Contains(index))
        return -1;
    char16_t adapted[kNameLength];
    NormaliseName(item->name, adapted);
    EnsureNameOrder();
    Point& p = At(index);
    if (CompareName(p.name, adapted, kNameLength, m_nameOrderRule) != 0) {
        if (RenameInPlace(index, item, adapted))
            return index;
        DeleteAt(index);
        return AddPoint(item, index, mode, 1);
    }
    const bool oldHeight = (p.validity & kHeight) != 0;
    const bool newHeight = (item->validity & kHeight) != 0;
    if (m_boxValid && !m_box.PtInRect(item->x, item->y))
        m_boxValid = 0;
    // A point on the edge of the height range may have been what set it, so the range is
    // recomputed. With a range of 100 to 120, replacing 110 by 115 keeps it, while replacing 120
    // or setting 125 drops it.
    if (m_heightCount >= 0 && oldHeight && (p.z <= m_minHeight || p.z >= m_maxHeight))
        m_heightCount = -1;
    if (m_heightCount >= 0) {
        const bool outside = item->z < m_minHeight || item->z > m_maxHeight;
        if (newHeight && outside)
            m_heightCount = -1;
        else if (oldHeight && !newHeight)
            --m_heightCount;
        else if (!oldHeight && newHeight)
            ++m_heightCount;
    }
    const bool movedX = std::fabs(item->x - p.x) > PositionTolerance(0);
    const bool movedY = std::fabs(item->y - p.y) > PositionTolerance(0);
    const bool movedZ = std::fabs(item->z - p.z) > HeightTolerance(0);
    // The key order survives when its leading coordinate moves by no more than the tolerance. Key
    // 4 sorts by object info, which may change here, so it is dropped without a test.
    if ((m_keyCriterion == 1 && movedX) || (m_keyCriterion == 2 && movedY) || (m_keyCriterion == 3 && movedZ) ||
        m_keyCriterion == 4)
        m_keyCriterion = -1;
    m_nearestSearch.Drop();
    m_dtmSubset.PointRemoved(p.validity);
    m_dtmSubset.PointAdded(item->validity);
    m_netSubset.PointRemoved(p.validity);
    m_netSubset.PointAdded(item->validity);
    // Names that compare equal under the rule can still differ in their text, so the new text is
    // stored here too.
    std::copy(adapted, adapted + kNameLength, p.name);
    if (KxObjectTypes::CompareObjInfo(p.info, item->info) != 0 || p.info.attributes != item->info.attributes) {
        p.info = item->info;
        m_maxUsedAttributes = -1;
    }
    TakeSlotsAndPosition(p, item);
    InvalidateSubsetTables();
    return index;
}

// Takes over the six slots, zeros included, and the validity. The old validity is lost here, so
// callers must take the point out of the subset counts beforehand.
void KxPointArray::TakeSlotsAndPosition(Point& p, const tagPTITEM* item)
{
    for (int i = 0; i < 6; ++i)
        SetSlot(p, i, item->userSlots[i]);
    p.x = item->x;
    p.y = item->y;
    p.z = item->z;
    p.validity = item->validity;
}

std::int64_t KxPointArray::SortPositionOf(std::int64_t realIndex)
{
    // The run of the point's name holds it while the order is consistent; else a scan finds it.
    const NameKey key = MakeNameKey(At(realIndex).name);
    // Equal names stand side by side, so the walk goes down through the run until it meets the
    // entry with this real index.
    for (std::int64_t k = FindSortPosition(key, nullptr); k >= 0 && SameNameAt(k, key); --k)
        if (m_nameOrder.RealIndex(k) == realIndex)
            return k;
    return m_nameOrder.Find(realIndex);
}

// Returns false before anything is changed, so Replace can still delete and add. On success the
// point keeps its block, its place and its real index.
bool KxPointArray::RenameInPlace(std::int64_t index, const tagPTITEM* item, const char16_t adapted[kNameLength])
{
    if (m_nameOrder.Size() != m_count)
        return false;
    // This must come before the new name is stored, because the search uses the name still held by
    // the point.
    const std::int64_t from = SortPositionOf(index);
    if (from < 0)
        return false;
    // The new place is searched in the order without the entry, as the deletion would leave it; the entries
    // between the old and the new place move by one.
    const NameKey sought = MakeNameKey(adapted);
    std::int64_t to = 0;
    FindSortPosition(sought, &to, from);
    // Renaming A to E in the order A, C, D searches only C, D and gives place 2, so the result is
    // C, D, E.
    m_nameOrder.Move(from, to, sought.value);
    NameKeysChanged();

    Point& p = At(index);
    m_dtmSubset.PointRemoved(p.validity);
    m_netSubset.PointRemoved(p.validity);
    std::copy(adapted, adapted + kNameLength, p.name);
    p.info = item->info;
    TakeSlotsAndPosition(p, item);
    m_dtmSubset.PointAdded(p.validity);
    m_netSubset.PointAdded(p.validity);
    InvalidateSubsetTables();
    m_keyCriterion = -1;
    m_multipleNames = -1;
    m_heightCount = -1;
    m_boxValid = 0;
    m_maxUsedAttributes = -1;
    return true;
}

// Writes only the coordinates whose flags the point already has and leaves the validity alone, so
// the subset counts stay right.
std::int64_t KxPointArray::ReplaceCoords(std::int64_t index, double x, double y, double z)
{
    if (!Contains(index))
        return -1;
    Point& p = At(index);
    if (p.validity & 0x1)
        p.x = x;
    if (p.validity & 0x2)
        p.y = y;
    if (p.validity & kHeight)
        p.z = z;
    m_keyCriterion = -1;
    m_boxValid = 0;
    m_heightCount = -1;
    InvalidateSubsetTables();
    return index;
}

void KxPointArray::SetPointPos(std::int64_t index, const double position[3], std::uint32_t validity)
{
    if (!Contains(index))
        return;
    Point& p = At(index);
    if (validity != 0) {
        if (validity & kPosition) {
            p.x = position[0];
            p.y = position[1];
        }
        if (validity & kHeight)
            p.z = position[2];
        // The given flags replace the three coordinate bits, while the point's other flags stay.
        // With a validity of 0 the flags are kept, x and y are always written, and z only where
        // the point has a height.
        p.validity = (p.validity & ~0x7u) | validity;
    } else {
        p.x = position[0];
        p.y = position[1];
        if (p.validity & kHeight)
            p.z = position[2];
    }
    m_keyCriterion = -1;
    m_boxValid = 0;
    m_heightCount = -1;
    InvalidateSubsetTables();
}
