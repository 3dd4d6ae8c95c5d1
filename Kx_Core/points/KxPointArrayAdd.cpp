// The point store: adding one point in name order, merging into a point of the same name, the clash
// decision and its report, and the block list.

#include "points/KxPointArray.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "files/KxPersistence.h"
#include "utilities/KxLargeMemory.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <algorithm>
#include <cmath>

namespace
{
// All bits of the mask have to be set. Other places test validity & kPosition alone, which is
// already true when a single bit of the mask is set, so the two tests are not interchangeable.
bool HasFullPosition(std::uint32_t validity)
{
    return (validity & KxPointArray::kPosition) == KxPointArray::kPosition;
}
} // namespace

// ---- Blocks -----------------------------------------------------------------------------------------

KxPointArray::Block* KxPointArray::AppendBlock()
{
    return InsertBlock(m_blocks.size());
}

// Opens an empty block before index at. The blocks are held by unique_ptr, so an insertion in the
// middle moves pointers and no points, and the returned pointer stays good when m_blocks grows
// later.
KxPointArray::Block* KxPointArray::InsertBlock(std::size_t at)
{
    auto block = std::make_unique<Block>(&m_blockPool);
    // The full capacity is reserved first, because Advise needs the final address and byte size of
    // the memory.
    block->points.reserve(static_cast<std::size_t>(m_blockSize));
    KxLargeMemory::Advise(block->points.data(), block->points.capacity() * sizeof(Point));
    return m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(at), std::move(block))->get();
}

// Makes room in a full block by moving its last point to the front of the next block. With a block
// size of 4, blocks of 4, 4 and 2 points become 3, 1, 4 and 2 for block 0. The start of the given
// block does not change.
void KxPointArray::ShiftUp(std::size_t block)
{
    // Where the next block is full too, a new block behind this one takes the point: an insertion into full
    // blocks moves one point, not one point of every block up to the end.
    if (block + 1 == m_blocks.size() || static_cast<std::int64_t>(m_blocks[block + 1]->points.size()) >= m_blockSize)
        InsertBlock(block + 1);
    // The references are taken after InsertBlock, which may reallocate m_blocks.
    PointVector& from = m_blocks[block]->points;
    PointVector& to = m_blocks[block + 1]->points;
    to.insert(to.begin(), std::move(from.back()));
    from.pop_back();
    PlacesMoved();
}

// Finds the block and slot for a new point and leaves a free place in that block, opening or
// shifting blocks where needed. It does not store the point or change m_count; StoreAt does both.
// A negative position, or one at or past m_count, means behind the last point.
KxPointArray::Place KxPointArray::PlaceForInsert(std::int64_t position)
{
    if (position < 0 || position >= m_count) {
        if (m_blocks.empty() || static_cast<std::int64_t>(m_blocks.back()->points.size()) >= m_blockSize)
            AppendBlock();
        return {static_cast<std::int32_t>(m_blocks.size() - 1),
                static_cast<std::int32_t>(m_blocks.back()->points.size())};
    }
    // The sizes of the blocks from their first real indices, which stand side by side. The blocks that end before
    // the position are passed over by a search: an insertion costs no walk over every block of a large store.
    BuildBlockStarts();
    // Gives the first block whose end reaches the position. A block ending exactly there counts
    // too, as the point may still go in at its tail.
    std::size_t b = static_cast<std::size_t>(
        std::lower_bound(m_blockStarts.begin() + 1, m_blockStarts.end(), position) - (m_blockStarts.begin() + 1));
    std::int64_t sum = m_blockStarts[b];
    // Settles the boundary case: a block that ends exactly at the position is taken if it has
    // room, otherwise the point goes to the front of the next one. With block size 4, starts 0, 4,
    // 7 and 9 points, position 7 gives block 1, slot 3, while position 4 passes the full block 0
    // and gives block 1, slot 0. The loop breaks at the latest in the last block, since the
    // position is below m_count here.
    for (; b < m_blocks.size(); ++b) {
        const std::int64_t end = b + 1 < m_blockStarts.size() ? m_blockStarts[b + 1] : m_count;
        const std::int64_t size = end - m_blockStarts[b];
        if (sum + size >= position) {
            if (size < m_blockSize || sum + size > position)
                break;
        }
        sum += size;
    }
    // Only a position inside a full block gets here, so the slot is at most the block's last one
    // and is still valid as an insertion point once that last point has moved up.
    if (static_cast<std::int64_t>(m_blocks[b]->points.size()) >= m_blockSize)
        ShiftUp(b);
    return {static_cast<std::int32_t>(b), static_cast<std::int32_t>(position - sum)};
}

// Puts the point into its block and returns its real index. The name order is not touched, so the
// caller has to enter the index there afterwards.
std::int64_t KxPointArray::StoreAt(std::int64_t position, Point&& point)
{
    // Has to be worked out before m_count grows, with the same condition as in PlaceForInsert.
    const bool appended = position < 0 || position >= m_count;
    const Place place = PlaceForInsert(position);
    if (!appended)
        BuildBlockStarts();
    PointVector& points = m_blocks[place.block]->points;
    InsertPointAt(points, static_cast<std::size_t>(place.slot), std::move(point));
    InvalidateSubsetTables();
    if (appended) {
        // The point stands behind all others: its real index is the old count, and a valid place table
        // only grows by its place.
        if (m_placeTableValid) {
            m_placeTable.push_back(place);
            // The computed place is kept in use only while it agrees with the place really taken
            // and the count stays below 2^31. One mismatch, such as a point behind a block that
            // was left partly filled, switches it off.
            const Place uniform = m_uniformBlock ? UniformPlace(m_count) : Place{};
            if (m_uniformBlock && (m_count + 1 >= (std::int64_t{1} << 31) || uniform.block != place.block ||
                                   uniform.slot != place.slot))
                m_uniformBlock = 0;
        }
        return m_count++;
    }
    // The starts were rebuilt after PlaceForInsert, because a shift may have added a block. The
    // new point itself does not move the start of its own block, so start plus slot is its real
    // index.
    const std::int64_t realIndex = m_blockStarts[static_cast<std::size_t>(place.block)] + place.slot;
    ++m_count;
    BlockResized(static_cast<std::size_t>(place.block), 1);
    return realIndex;
}

// Brings a point to the empty state. The name is filled with blanks, not zeros, since names have a
// fixed length and are padded.
void KxPointArray::ClearPoint(Point& point)
{
    std::fill(point.name, point.name + kNameLength, u' ');
    KxObjectTypes::ResetObjInfo(&point.info);
    point.x = point.y = point.z = 0.0;
    point.validity = 0;
    point.slotRow = 0;
    point.slot0 = 0;
}

// Overwrites coordinates and validity in every case, but leaves the object info or the user slots
// as they are when their pointer is null. The name is not touched.
void KxPointArray::AssignPoint(Point& point, std::uint32_t validity, double x, double y, double z,
                               const tag_OBJINFO* info, const std::uint64_t* userSlots)
{
    if (info)
        point.info = *info;
    point.x = x;
    point.y = y;
    point.z = z;
    point.validity = validity;
    if (userSlots)
        for (int i = 0; i < 6; ++i)
            SetSlot(point, i, userSlots[i]);
}

void KxPointArray::FillPoint(Point& point, const char16_t name[16], std::uint32_t validity, double x, double y,
                             double z, const tag_OBJINFO* info, const std::uint64_t* userSlots)
{
    // Clearing comes first so that a null info or null userSlots leaves reset values instead of
    // whatever the point held before.
    ClearPoint(point);
    std::copy(name, name + kNameLength, point.name);
    AssignPoint(point, validity, x, y, z, info, userSlots);
}

// Enters a stored point into the name order. It must run after StoreAt, since the test below
// relies on m_count already including the point: with 5 points and an insertion at real index 2,
// m_count is 6 and 3 < 6 reports the shift. The entry goes in after that, so it is not taken for
// one of the moved points.
void KxPointArray::InsertIntoNameOrder(std::int64_t realIndex, std::int64_t sortPosition, const NameKey& key)
{
    NameKeysChanged();
    // A point appended behind all others moves no real index: only its entry goes in.
    if (realIndex + 1 < m_count)
        m_nameOrder.PointInserted(realIndex);
    m_nameOrder.Insert(sortPosition, realIndex, key.value);
}

// ---- Adding -------------------------------------------------------------------------------------------

std::int64_t KxPointArray::AddPoint(const char16_t* name, std::uint32_t validity, double x, double y, double z,
                                    const tag_OBJINFO* info, const std::uint64_t* userSlots, std::int64_t position,
                                    int* mode, int noMerge)
{
    char16_t adapted[kNameLength + 1] = {};
    NormaliseName(name, adapted);
    NameKey sought = MakeNameKey(adapted);
    std::int64_t insertPosition = 0;
    const std::int64_t last = m_count > 0 ? FindSortPosition(sought, &insertPosition) : -1;
    // With noMerge set, both the merge and the clash decision are skipped, and a further point of
    // the same name is added.
    if (last >= 0 && !noMerge) {
        // Walks back through the run of equal names from its last entry. The first point that
        // accepts the merge ends the call, and no point is added.
        for (std::int64_t k = last; k >= 0 && SameNameAt(k, sought); --k)
            if (MergeInto(At(m_nameOrder.RealIndex(k)), validity, x, y, z, info, userSlots))
                return m_nameOrder.RealIndex(k);
        if (m_askUniqueNames && Setting(KxCoreServices::kUnique, 0) == 1) {
            int localMode = 10;
            // Without a mode from the caller, 10 is used; its last digit 0 makes DecideOldNew ask.
            int* decisionMode = mode ? mode : &localMode;
            tag_OBJINFO decidedInfo;
            if (info)
                decidedInfo = *info;
            const int decision = DecideOldNew(adapted, &x, &y, &z, &validity, &decidedInfo, decisionMode);
            // A negative decision cancels the addition: the store is unchanged and the caller gets
            // -1.
            if (decision < 0)
                return -1;
            if (decision == 0)
                return GetIndex(adapted);
            if (decision == 2) {
                // DecideOldNew writes the stored name into adapted, so the lookup uses that name.
                const std::int64_t old = GetIndex(adapted);
                OverwritePoint(old, validity, x, y, z, decidedInfo);
                return old;
            }
            // The name buffer was open to change during the decision, so the key and the sort
            // position found earlier may no longer fit it.
            sought = MakeNameKey(adapted);
            FindSortPosition(sought, &insertPosition);
        }
    }
    // Storing comes before the name order because the entry needs the real index. insertPosition
    // counts in name order, not in real indices, so storing the point does not make it stale.
    const std::int64_t realIndex = StoreNewPoint(adapted, validity, x, y, z, info, userSlots, position);
    InsertIntoNameOrder(realIndex, insertPosition, sought);
    return realIndex;
}

// Stores the point and updates or resets the values derived from the point set. A value of -1
// marks a count or criterion to be worked out again.
std::int64_t KxPointArray::StoreNewPoint(const char16_t adapted[kNameLength], std::uint32_t validity, double x,
                                         double y, double z, const tag_OBJINFO* info, const std::uint64_t* userSlots,
                                         std::int64_t position)
{
    Point point;
    FillPoint(point, adapted, validity, x, y, z, info, userSlots);
    const std::int64_t realIndex = StoreAt(position, std::move(point));
    if (info)
        m_maxUsedAttributes = -1;
    m_dtmSubset.PointAdded(validity);
    m_netSubset.PointAdded(validity);
    m_multipleNames = -1;
    m_keyCriterion = -1;
    m_heightCount = -1;
    // A point without position bits still counts as located if its coordinates are clearly not
    // zero. A height-only point at 0, 0 therefore leaves the box alone.
    const bool located = (validity & kPosition) || std::fabs(x) + std::fabs(y) > PositionTolerance(1);
    // The box stays valid for a point inside it; one outside drops it instead of widening it here.
    if (m_boxValid && located && !m_box.PtInRect(x, y))
        m_boxValid = 0;
    return realIndex;
}

std::int64_t KxPointArray::AddPoint(const char16_t* name, std::uint32_t validity, const KxPoint& position, double z,
                                    const tag_OBJINFO* info, const std::uint64_t* userSlots, std::int64_t insertAt,
                                    int* mode, int noMerge)
{
    return AddPoint(name, validity, position.x, position.y, z, info, userSlots, insertAt, mode, noMerge);
}

std::int64_t KxPointArray::AddPoint(const tagPTITEM* item, std::int64_t position, int* mode, int noMerge)
{
    return AddPoint(item->name, item->validity, item->x, item->y, item->z, &item->info, item->userSlots, position, mode,
                    noMerge);
}

std::int64_t KxPointArray::AddPoint(const KxCoorRecord& record, std::int64_t position, int* mode, int noMerge)
{
    // A record brings no user slots: a new point keeps them at zero, and a merge leaves the stored
    // ones as they are.
    return AddPoint(record.name, record.validity, record.x, record.y, record.z, &record.info, nullptr, position, mode,
                    noMerge);
}

void KxPointArray::OverwritePoint(std::int64_t index, std::uint32_t validity, double x, double y, double z,
                                  const tag_OBJINFO& info)
{
    tagPTITEM item;
    // The whole point is read first so that its name and user slots go back unchanged through
    // Replace.
    GetPoint(index, &item);
    item.validity = validity;
    item.x = x;
    item.y = y;
    item.z = z;
    item.info = info;
    Replace(index, &item, nullptr);
}

// Completes a stored point from a new one at an equal position. Returns 0 with nothing changed if
// the positions differ. Values already present win: the new data only fills gaps, and the name
// stays, so the name order needs no update.
int KxPointArray::MergeInto(Point& stored, std::uint32_t validity, double x, double y, double z,
                            const tag_OBJINFO* info, const std::uint64_t* userSlots)
{
    if (!IsEqualPos(stored.x, stored.y, stored.z, stored.validity, x, y, z, validity))
        return 0;
    // Both flags are taken before stored.validity changes below, as the later steps depend on the
    // state before the merge.
    const bool storedFull = HasFullPosition(stored.validity);
    const bool newFull = HasFullPosition(validity);
    if (!storedFull && (newFull || std::fabs(x) + std::fabs(y) > PositionTolerance(1))) {
        stored.x = x;
        stored.y = y;
    }
    if (!(stored.validity & kHeight))
        stored.z = z;
    if (storedFull || newFull)
        stored.validity |= kPosition;
    stored.validity |= validity & kHeight;
    // Only bits the stored point did not have yet are passed to the subsets, so a point is not
    // counted twice. If it has kDtmPoint and the new one brings kDtmPoint and kNetPoint, gained is
    // kNetPoint alone.
    const std::uint32_t gained = validity & ~stored.validity & (kDtmPoint | kNetPoint);
    stored.validity |= gained;
    m_dtmSubset.PointAdded(gained);
    m_netSubset.PointAdded(gained);
    if (info)
        KxObjectTypes::CompleteInfo(&stored.info, *info);
    if (userSlots)
        for (int i = 0; i < 6; ++i)
            if (SlotOf(stored, i) == 0)
                SetSlot(stored, i, userSlots[i]);
    // A point that gained a position or a height changes the extent and the key order.
    m_boxValid = 0;
    m_heightCount = -1;
    m_keyCriterion = -1;
    InvalidateSubsetTables();
    return 1;
}

// ---- Clash decision and its report ---------------------------------------------------------------

int KxPointArray::ReportSwitch() const
{
    KxCoreServices* core = CoreServices();
    KxPersistence* persist = core ? core->ProgramServices().GetPersist() : nullptr;
    // The report is on by default, also when there are no core services or no persistence to read
    // the key from.
    int on = 1;
    if (persist)
        persist->LoadKey(2, QStringLiteral("MultiplePointDialog"), QStringLiteral("LIST"), &on);
    return on != 0 ? 1 : 0;
}

// Decides what happens to a new point whose name is already stored: -1 cancels, 0 keeps the old
// point, 1 adds the new one, 2 overwrites the old one. The last digit of mode selects the answer.
// This method does not change the store itself.
int KxPointArray::DecideOldNew(char16_t* name, double* x, double* y, double* z, std::uint32_t* validity,
                               tag_OBJINFO* info, int* mode)
{
    if (!mode)
        return 1;
    // Keeps the last digit and forces the range 10 to 19, so 2 becomes 12. In that range the test
    // below for names that already occur more than once is skipped.
    if (m_askUniqueNames && Setting(KxCoreServices::kUnique, 0) == 1)
        *mode = *mode % 10 + 10;
    if ((*mode < 10 || *mode > 19) && GetMultipleNames(nullptr) > 0)
        return 1;
    const std::int64_t old = GetIndex(name);
    if (old < 0)
        return 1;
    tagPTITEM oldItem;
    GetPoint(old, &oldItem);
    std::copy(oldItem.name, oldItem.name + kNameLength, name);
    tagPTITEM newItem;
    std::copy(name, name + kNameLength, newItem.name);
    newItem.x = *x;
    newItem.y = *y;
    newItem.z = *z;
    newItem.validity = *validity;
    newItem.info = *info;
    // At equal positions nothing is asked or reported. If the low three validity bits agree, the
    // old point is enough; old 0x3 against new 0x7 differ by 0x4, so the new point is added.
    if (IsEqualPos(oldItem.x, oldItem.y, oldItem.z, oldItem.validity, *x, *y, *z, *validity))
        return ((oldItem.validity ^ *validity) & 0x7) == 0 ? 0 : 1;
    int result = 1;
    switch (*mode % 10) {
    case 1:
        result = 0;
        break;
    case 2:
        result = 2;
        break;
    case 4:
        return -1;
    case 0:
        // Leaves directly, so the report below is written only for answers fixed by the mode.
        return AskOldNew(name, x, y, z, validity, info, mode, oldItem);
    default:
        result = 1;
        break;
    }
    if (!ReportSwitch())
        return result;
    if (result == 1)
        ReportMergedPoint(name, nullptr, nullptr, newItem);
    else
        ReportMergedPoint(name, &oldItem, &newItem, result == 0 ? oldItem : newItem);
    return result;
}

// The caller must have checked that Reports() is not null. The suffix tells the points apart:
// EAST1 and EAST2 for the compared points, EAST for the result.
void KxPointArray::SetReportPointFields(const tagPTITEM& item, const QString& suffix)
{
    KxReports* reports = Reports();
    const KxObjectType* type = item.info.pObjType;
    reports->SetListValue(QStringLiteral("EAST") + suffix, FormatX(item.x, item.validity, 0, u'.', 0));
    reports->SetListValue(QStringLiteral("NORTH") + suffix, FormatY(item.y, item.validity, 0, u'.', 0));
    reports->SetListValue(QStringLiteral("HEIGHT") + suffix, FormatZ(item.z, item.validity, 0, u'.', 0));
    // Without an object type the fields are set to empty text, not skipped, so they hold no value
    // from another point.
    reports->SetListValue(QStringLiteral("$INFO") + suffix, type ? type->GetCode() : QString());
    reports->SetListValue(QStringLiteral("$TEXT") + suffix, type ? type->GetDescription() : QString());
    reports->SetListValue(QStringLiteral("$LAYER") + suffix, type ? type->GetLayerName() : QString());
}

// Writes one list entry. With both points given it shows the comparison and the distances to the
// result; if either is null, only the result with its name.
void KxPointArray::ReportMergedPoint(const char16_t* name, const tagPTITEM* first, const tagPTITEM* second,
                                     const tagPTITEM& result)
{
    KxReports* reports = Reports();
    if (!reports)
        return;
    const bool both = first && second;
    if (!reports->LoadTemplate(both ? QStringLiteral("PtArray.MergePoint1") : QStringLiteral("PtArray.MergePoint2"),
                               1))
        return;
    // The length is passed because names are padded to kNameLength and need no terminating zero;
    // trimmed takes the padding off.
    reports->SetListValue(QStringLiteral("$NAME"), QString::fromUtf16(name, kNameLength).trimmed());
    if (both) {
        SetReportPointFields(*first, QStringLiteral("1"));
        SetReportPointFields(*second, QStringLiteral("2"));
    } else {
        reports->SetListValue(QStringLiteral("$OLDNAME"), QString::fromUtf16(result.name, kNameLength).trimmed());
    }
    SetReportPointFields(result, QString());
    if (both) {
        const tagPTITEM* compared[2] = {first, second};
        for (int i = 0; i < 2; ++i) {
            const QString number = QString::number(i + 1);
            const tagPTITEM& p = *compared[i];
            // Distance of each compared point from the result. With an old point at 0, 0 and a new
            // one at 3, 4 that was kept, HZDIFF1 is 5 and HZDIFF2 is 0.
            if (p.validity & kPosition)
                reports->SetListValue(QStringLiteral("HZDIFF") + number,
                                      FormatX(std::hypot(p.x - result.x, p.y - result.y), 3, 0, u'.', 0));
            if (p.validity & kHeight)
                reports->SetListValue(QStringLiteral("VTDIFF") + number, FormatZ(p.z - result.z, 4, 0, u'.', 0));
        }
    }
    reports->OutputList(1);
}

// ---- Merge helpers for other computations -----------------------------------------------------------

std::int64_t KxPointArray::GetMergePoint(tagPTITEM* item, int* identical)
{
    if (identical)
        *identical = 0;
    std::int64_t range[2];
    if (m_count == 0 || GetIndex(item->name, range) < 0)
        return -1;
    std::vector<std::int64_t> run;
    run.reserve(static_cast<std::size_t>(range[1] - range[0] + 1));
    // The range counts in name order, while MergePointOfRun expects real indices.
    for (std::int64_t k = range[0]; k <= range[1]; ++k)
        run.push_back(m_nameOrder.RealIndex(k));
    return MergePointOfRun(item, identical, run);
}

std::int64_t KxPointArray::MergePointOfRun(tagPTITEM* item, int* identical, const std::vector<std::int64_t>& run)
{
    if (identical)
        *identical = 0;
    const double heightTolerance = HeightTolerance(0);
    std::int64_t found = -1;
    // Goes from the back, so the last fitting point of the run wins, as in AddPoint. An empty run
    // ends with -1.
    for (auto k = run.rbegin(); k != run.rend() && found < 0; ++k) {
        const Point& p = At(*k);
        const bool sameBits = (p.validity & kPosition) == (item->validity & kPosition);
        // Where the positions cannot be compared, because the stored one is incomplete or the
        // position bits differ, the heights alone decide, and a missing height on either side is
        // no obstacle.
        if (!HasFullPosition(p.validity) || !sameBits) {
            const bool bothHeights = (p.validity & kHeight) && (item->validity & kHeight);
            if (!bothHeights || std::fabs(p.z - item->z) <= heightTolerance)
                found = *k;
        } else if (IsEqualPos(p.x, p.y, p.z, p.validity, item->x, item->y, item->z, item->validity)) {
            found = *k;
        }
    }
    if (found < 0)
        return -1;
    tagPTITEM stored;
    GetPoint(found, &stored);
    // Compared before the item is filled below; afterwards the completed values would hide
    // differences.
    if (identical)
        *identical = IsEqual(&stored, item, 0, 1);
    if (!HasFullPosition(item->validity) && HasFullPosition(stored.validity)) {
        item->x = stored.x;
        item->y = stored.y;
        item->validity |= kPosition;
    }
    if (!(item->validity & kHeight) && (stored.validity & kHeight)) {
        item->z = stored.z;
        item->validity |= kHeight;
    }
    KxObjectTypes::CompleteInfo(&item->info, stored.info);
    return found;
}

// Takes a stored point into the running mean held in item. The two counts say how many positions
// and heights are already averaged, and they grow separately because a point may have only one of
// them. The tests that return 0 all come before the first write, so a refused point leaves item
// and counts as they were.
int KxPointArray::MergePoint(tagPTITEM* item, std::int64_t index, double maxDistance, double maxHeightDifference,
                             double* positionCount, double* heightCount, int requireFull)
{
    tagPTITEM p;
    if (!GetPoint(index, &p))
        return 0;
    const bool pointFull = HasFullPosition(p.validity);
    const bool pointHeight = (p.validity & kHeight) != 0;
    // With a count of 0 there is no mean yet, so the distance is not tested and the first point is
    // accepted from anywhere.
    if (*positionCount > 0.5 && pointFull && std::hypot(p.x - item->x, p.y - item->y) > maxDistance)
        return 0;
    if (requireFull) {
        if ((item->validity & 0x7) != 0x7 || (p.validity & 0x7) != 0x7)
            return 0;
    } else if (*heightCount > 0.5 && pointHeight && std::fabs(p.z - item->z) > maxHeightDifference) {
        return 0;
    }
    if (pointFull) {
        // The old mean weighs as much as the points in it: a mean of 10 from 2 points and a new 13
        // give (2 * 10 + 13) / 3 = 11. With count 0 the previous value of item drops out.
        item->x = (*positionCount * item->x + p.x) / (*positionCount + 1);
        item->y = (*positionCount * item->y + p.y) / (*positionCount + 1);
        *positionCount += 1;
    }
    if (pointHeight) {
        item->z = (*heightCount * item->z + p.z) / (*heightCount + 1);
        *heightCount += 1;
    }
    item->validity |= p.validity;
    KxObjectTypes::CompleteInfo(&item->info, p.info);
    // The first non-zero value of a slot stays; later points fill only slots that are still zero.
    for (int i = 0; i < 6; ++i)
        if (item->userSlots[i] == 0)
            item->userSlots[i] = p.userSlots[i];
    return 1;
}
