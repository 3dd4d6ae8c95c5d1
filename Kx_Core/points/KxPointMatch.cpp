// KxPointMatch: merging same-named points into a new store, merging a second store in by position, pairing
// points by name and attaching the points of a second store through a user slot.

#include "points/KxPointMatch.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "platform/KxTrace.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxArrays.h"
#include "utilities/KxLargeMemory.h"

#include <cmath>
#include <functional>
#include <limits>

namespace
{
// Relates points by name or by position and records links in the stores themselves. Work by name
// walks the sorted name order, where equal names are neighbours; work by position uses the store's
// nearest search or a batch built from the x-order. A link is a point index in a user slot, and
// all bits set mean none, because 0 is a valid index. Adding or deleting points can make such
// indices stale, so the merge checks for this at its end and finds them again.
constexpr std::uint64_t kNoLink = ~std::uint64_t{0}; // -1 in a user slot

bool HasFullPositionPointArrayMatch(std::uint32_t validity)
{
    return (validity & KxPointArray::kPosition) == KxPointArray::kPosition;
}

// The sign decides: index 0 is a link, while kNoLink reads as -1 and is none.
bool IsLink(std::uint64_t slot)
{
    return static_cast<std::int64_t>(slot) >= 0;
}

/// A pair of same-named points counts for kind 3 (full positions), 4 (heights) or 7 (either).
bool PairCounts(std::uint32_t common, unsigned kind)
{
    // common is the AND of both validities, so a bit counts when both points have it. A kind other
    // than these three accepts no pair.
    switch (kind) {
    case 3:
        return HasFullPositionPointArrayMatch(common);
    case 4:
        return (common & KxPointArray::kHeight) != 0;
    case 7:
        return HasFullPositionPointArrayMatch(common) || (common & KxPointArray::kHeight);
    default:
        return false;
    }
}
} // namespace

namespace kxpointmatch
{
/// How many points ahead of a scatter into the x-order their place is fetched.
constexpr std::size_t kFetchAhead = 16;
} // namespace kxpointmatch

// ---- Merging same-named points into a new store -----------------------------------------------------

std::unique_ptr<KxPointArray> KxPointMatch::CopyAndMerge(double hzTolerance, double vtTolerance)
{
    if (m_points.m_count == 0) return nullptr;
    auto target = std::make_unique<KxPointArray>(1000, 0);
    // Work marks have to be gone before the merge, since a marked point is skipped as already
    // taken; the second call clears those set on the way.
    m_points.ClearReserved();
    m_points.EnsureNameOrder();
    std::int64_t first = 0;
    // k runs one past the last point so that the final run of equal names is closed too. For A, A,
    // B the runs 0..1 and 2..2 are handed on at k = 2 and k = 3.
    for (std::int64_t k = 1; k <= m_points.m_count; ++k) {
        const bool sameName =
            k < m_points.m_count && KxPointArray::CompareName(m_points.At(m_points.m_nameOrder.RealIndex(k)).name,
                                                              m_points.At(m_points.m_nameOrder.RealIndex(k - 1)).name,
                                                              kNameLength, m_points.m_nameOrderRule) == 0;
        if (sameName) continue;
        // A point that cannot be added ends the merge, and the target is returned with what it
        // holds by then.
        if (!MergeAndAddTo(target.get(), first, k - 1, hzTolerance, vtTolerance)) break;
        first = k;
    }
    m_points.ClearReserved();
    return target;
}

// Splits one run of equal names into groups and adds one averaged point per group. The first
// unmarked point leads a group and takes later ones that fit; the rest wait for a later p. With
// full positions at x = 0, 0.02 and 0.05, equal y, no heights and a tolerance of 0.03, the first
// two become x = 0.01 and the third stays a point of its own.
int KxPointMatch::MergeAndAddTo(KxPointArray* target, std::int64_t firstPos, std::int64_t lastPos, double hzTolerance,
                                double vtTolerance)
{
    for (std::int64_t p = firstPos; p <= lastPos; ++p) {
        Point& first = m_points.At(m_points.m_nameOrder.RealIndex(p));
        if (first.validity & kWorkMark) continue;
        tagPTITEM item;
        m_points.ItemFromPoint(first, &item);
        item.z = first.z;
        // Just the position and height bits go into the new point; other flags of the validity
        // stay behind.
        item.validity = first.validity & 0x7;
        first.validity |= kWorkMark;
        const bool full = HasFullPositionPointArrayMatch(first.validity);
        const bool height = (first.validity & kHeight) != 0;
        double sumX = full ? first.x : 0.0, sumY = full ? first.y : 0.0, positionWeight = full ? 1.0 : 0.0;
        double sumZ = height ? first.z : 0.0, heightWeight = height ? 1.0 : 0.0;
        for (std::int64_t q = p + 1; q <= lastPos; ++q) {
            Point& other = m_points.At(m_points.m_nameOrder.RealIndex(q));
            if (other.validity & kWorkMark) continue;
            const bool samePositionBits = (other.validity & kPosition) == (item.validity & kPosition);
            if (HasFullPositionPointArrayMatch(item.validity) && samePositionBits &&
                std::hypot(other.x - first.x, other.y - first.y) > hzTolerance)
                continue;
            // A negative tolerance switches the height test off.
            if (vtTolerance >= 0 && (item.validity & kHeight) && (other.validity & kHeight) &&
                std::fabs(other.z - first.z) > vtTolerance)
                continue;
            if (HasFullPositionPointArrayMatch(other.validity)) {
                sumX += other.x;
                sumY += other.y;
                positionWeight += 1.0;
                item.validity |= kPosition;
            }
            if (other.validity & kHeight) {
                sumZ += other.z;
                heightWeight += 1.0;
                item.validity |= kHeight;
            }
            other.validity |= kWorkMark;
        }
        // The weights count contributing points, so the comparison with 0.5 means at least one;
        // without any, the item keeps the leader's values. Heights of 10.00 and 10.04 give 10.02.
        if (positionWeight > 0.5) {
            item.x = sumX / positionWeight;
            item.y = sumY / positionWeight;
        }
        if (heightWeight > 0.5) item.z = sumZ / heightWeight;
        if (target->AddPoint(&item, -1, nullptr, 0) < 0) return 0;
    }
    return 1;
}

// ---- Merging a second store in by position ----------------------------------------------------------

int KxPointMatch::MergeArray(KxPointArray* other, KxFeedback& feedback, double progressStart, double progressRange)
{
    // Slot 3 of the other store receives the index of each point's partner in this store; its
    // earlier contents are lost.
    other->SetUserSlot(kNoLink, 3);
    const double hz = m_points.PositionTolerance(0);
    const double vt = m_points.HeightTolerance(0);
    kxw::WaitCursor wait;
    // Gaps are dropped before any index is handed out, so the indices written below stay valid.
    m_points.InitFastLoad();

    const std::int64_t n = other->GetCount();
    other->SortPoints(1);
    const std::vector<std::int64_t> otherOrder = other->m_keyOrder;
    // The searches are over before the first point is added, so points of the other store are
    // matched with the former contents of this store and not with each other.
    for (std::int64_t i = 0; i < n; ++i) {
        Point& q = other->At(otherOrder[static_cast<std::size_t>(i)]);
        if ((q.validity & 0x7) != 0) {
            const std::int64_t found = FindPositionPartner(q, hz, vt);
            if (found >= 0) {
                // Completing comes before the link is written: CompleteFrom reads the slots of q
                // and could otherwise carry the new index from slot 3 into this store.
                CompleteFrom(m_points.At(found), *other, q);
                other->SetSlot(q, 3, static_cast<std::uint64_t>(found));
            }
        }
        if ((i + 1) % 50 == 0 && !feedback.Progress(progressStart + progressRange / 2 * static_cast<double>(i + 1) / n))
            return 0;
    }

    const std::int64_t before = m_points.m_count;
    std::int64_t added = 0;
    int result = 1;
    for (std::int64_t i = 0; i < n && result; ++i) {
        Point& q = other->At(i);
        // A point without partner is added if it has a position bit; one with just a height is
        // left out and stays without a link.
        if ((q.validity & kPosition) != 0 && !IsLink(other->SlotOf(q, 3))) {
            std::uint64_t carried[6];
            other->SlotsOf(q, carried);
            const std::int64_t index = m_points.AddPoint(q.name, q.x, q.y, q.z, q.validity, &q.info, carried);
            other->SetSlot(q, 3, static_cast<std::uint64_t>(index));
            ++added;
        }
        if ((i + 1) % 50 == 0 &&
            !feedback.Progress(progressStart + progressRange / 2 + progressRange / 2 * static_cast<double>(i + 1) / n))
            result = 0;
    }
    m_points.FinishFastLoad(feedback);
    // A different count means that points were merged or deleted while finishing: 100 before and
    // 20 added should give 120, so 118 sends the links through Relink.
    if (m_points.m_count != before + added) Relink(other, before, hz, vt);
    return result;
}

// Fills gaps and lets p win: what it already has stays, and each addition resets the cached data
// that depends on it.
void KxPointMatch::CompleteFrom(Point& p, const KxPointArray& other, const Point& q)
{
    if (!(p.validity & kHeight) && (q.validity & kHeight)) {
        p.z = q.z;
        p.validity |= kHeight;
        // A new height makes the stored count of heights stale, and the sort order too if it is
        // the one of criterion 3.
        m_points.m_heightCount = -1;
        if (m_points.m_keyCriterion == 3) m_points.m_keyCriterion = -1;
    }
    if ((q.validity & kDtmPoint) && !(p.validity & kDtmPoint)) {
        p.validity |= kDtmPoint;
        m_points.m_dtmSubset.PointAdded(kDtmPoint);
        m_points.m_dtmSubset.Invalidate();
    }
    if ((q.validity & kNetPoint) && !(p.validity & kNetPoint)) {
        p.validity |= kNetPoint;
        m_points.m_netSubset.PointAdded(kNetPoint);
        m_points.m_netSubset.Invalidate();
    }
    if (KxObjectTypes::CompleteInfo(&p.info, q.info)) m_points.m_maxUsedAttributes = -1;
    // A slot of 0 counts as empty and takes whatever q holds there.
    for (int i = 0; i < 6; ++i)
        if (m_points.SlotOf(p, i) == 0) m_points.SetSlot(p, i, other.SlotOf(q, i));
}

std::int64_t KxPointMatch::FindPositionPartner(const Point& q, double hzTolerance, double vtTolerance)
{
    return (q.validity & kHeight) ? m_points.GetNearestPoint(q.x, q.y, q.z, hzTolerance, vtTolerance, true)
                                  : m_points.GetNearestPoint(q.x, q.y, hzTolerance, true);
}

void KxPointMatch::Relink(KxPointArray* other, std::int64_t firstAdded, double hzTolerance, double vtTolerance)
{
    // Finishing the load merged or deleted points, so real indices moved: each linked point of the other
    // store is found again, a matched one by position, an added one by name and position.
    for (std::int64_t i = 0; i < other->GetCount(); ++i) {
        Point& q = other->At(i);
        if (!IsLink(other->SlotOf(q, 3))) continue;
        // Indices below firstAdded were matched, the others added: with firstAdded = 100 a link of
        // 42 is searched by position, one of 103 through its name and coordinates.
        const std::int64_t found = static_cast<std::int64_t>(other->SlotOf(q, 3)) < firstAdded
                                       ? FindPositionPartner(q, hzTolerance, vtTolerance)
                                       : m_points.GetIndex(q.name, q.x, q.y, q.z, q.validity);
        other->SetSlot(q, 3, found >= 0 ? static_cast<std::uint64_t>(found) : kNoLink);
    }
}

// ---- Pairing by name --------------------------------------------------------------------------------

void KxPointMatch::ForEachNamePair(KxPointArray* other, const std::function<bool(std::int64_t, std::int64_t)>& visit)
{
    // Both stores must be in name order for this walk: the side with the smaller name advances,
    // and equal names advance both. A point is therefore in at most one pair; A, A, B against A, B
    // pairs the first A and the B and passes over the second A. visit must not change the order or
    // count of either store, since both are read anew at each step.
    m_points.EnsureNameOrder();
    other->EnsureNameOrder();
    const KxPointArray::NameRule rule = KxPointArray::CurrentNameRule();
    std::int64_t i = 0, j = 0;
    while (i < m_points.m_count && j < other->m_count) {
        const std::int64_t mine = m_points.m_nameOrder.RealIndex(i);
        const std::int64_t theirs = other->m_nameOrder.RealIndex(j);
        const int order = KxPointArray::CompareName(m_points.At(mine).name, other->At(theirs).name, kNameLength, rule);
        if (order < 0) {
            ++i;
        } else if (order > 0) {
            ++j;
        } else {
            if (!visit(mine, theirs)) return;
            ++i;
            ++j;
        }
    }
}

// The two lists grow together, so entry k of one belongs to entry k of the other. Former contents
// are cleared even when no pair is found.
std::int64_t KxPointMatch::FindControlPoints(KxPointArray* other, KxIntArray* thisIndices, KxIntArray* otherIndices,
                                             unsigned kind)
{
    thisIndices->RemoveAll();
    otherIndices->RemoveAll();
    if (m_points.m_count == 0) return 0;
    ForEachNamePair(other, [&](std::int64_t mine, std::int64_t theirs) {
        // Returning true passes over this pair and goes on; a failed Add returns false and ends
        // the walk.
        if (!PairCounts(m_points.At(mine).validity & other->At(theirs).validity, kind)) return true;
        return thisIndices->Add(mine) >= 0 && otherIndices->Add(theirs) >= 0;
    });
    return thisIndices->GetCount();
}

// The offset is this store minus the other, averaged over pairs with full positions, and the mean
// is that of the other store's points. For x of 105 and 207 here against 100 and 200 there, the
// mean is 150 and the offset 6.
std::int64_t KxPointMatch::DetectOffset(KxPointArray* other, double* meanX, double* meanY, double* offsetX,
                                        double* offsetY)
{
    double sums[4] = {0.0, 0.0, 0.0, 0.0};
    std::int64_t pairs = 0;
    ForEachNamePair(other, [&](std::int64_t mine, std::int64_t theirs) {
        const Point& a = m_points.At(mine);
        const Point& b = other->At(theirs);
        if (HasFullPositionPointArrayMatch(a.validity) && HasFullPositionPointArrayMatch(b.validity)) {
            sums[0] += b.x;
            sums[1] += b.y;
            sums[2] += a.x - b.x;
            sums[3] += a.y - b.y;
            ++pairs;
        }
        return true;
    });
    // Dividing by 1 leaves zeros when there is no pair; the returned count of 0 tells this from a
    // real offset of zero.
    const double n = pairs > 0 ? static_cast<double>(pairs) : 1.0;
    *meanX = sums[0] / n;
    *meanY = sums[1] / n;
    *offsetX = sums[2] / n;
    *offsetY = sums[3] / n;
    return pairs;
}

// ---- Attaching the points of a second store ----------------------------------------------------------

std::int64_t KxPointMatch::AttachPartner(KxPointArray* other, std::int64_t otherIndex, int mode)
{
    const Point& q = other->At(otherIndex);
    std::int64_t range[2];
    const std::int64_t first = m_points.GetIndex(q.name, range);
    if (first < 0 || range[0] == range[1]) return first;
    if (mode == 0) {
        if (KxReports* reports = m_points.Reports())
            reports->WriteError(1, QStringLiteral("PtArray"),
                                QStringLiteral("Punkt %1 ist mehrdeutig und kann deshalb nicht eindeutig zugeordnet "
                                               "werden.")
                                    .arg(QString::fromUtf16(q.name, kNameLength)));
        return first;
    }
    std::int64_t nearest = first;
    double best = 1e300;
    // range holds positions in the name order, both ends included, so each goes through RealIndex
    // to become a point index. At equal distance the earlier one stays.
    for (std::int64_t k = range[0]; k <= range[1]; ++k) {
        const Point& p = m_points.At(m_points.m_nameOrder.RealIndex(k));
        const double distance = std::hypot(p.x - q.x, p.y - q.y);
        if (distance < best) {
            best = distance;
            nearest = m_points.m_nameOrder.RealIndex(k);
        }
    }
    return nearest;
}

int KxPointMatch::AttachPoints(KxPointArray* other, int slot, int mode, double hzTolerance, double vtTolerance,
                               KxFeedback& feedback, double progressStart, double progressRange)
{
    // User slots run from 0 to 5; another number is refused before either store is changed.
    if (slot < 0 || slot > 5) return 0;
    // Both sides begin without links, so a point that finds no partner needs no write later.
    m_points.SetUserSlot(kNoLink, slot);
    other->SetUserSlot(kNoLink, slot);
    const int goOn =
        mode >= 2 ? AttachByPosition(other, slot, hzTolerance, vtTolerance, feedback, progressStart, progressRange)
                  : AttachByName(other, slot, mode, feedback, progressStart, progressRange);
    if (m_points.CoreServices()) kxw::Trace(QStringLiteral("PtArray.AttachPoints: Continue=%d"), goOn);
    return goOn ? 1 : 0;
}

int KxPointMatch::AttachByName(KxPointArray* other, int slot, int mode, KxFeedback& feedback, double progressStart,
                               double progressRange)
{
    const std::int64_t n = other->GetCount();
    int goOn = 1;
    for (std::int64_t i = 0; i < n && goOn; ++i) {
        const std::int64_t found = AttachPartner(other, i, mode);
        if (found >= 0) {
            Point& p = m_points.At(found);
            const Point& q = other->At(i);
            const std::uint64_t held = m_points.SlotOf(p, slot);
            // A point of this store holds a single partner, which a later candidate replaces only
            // when strictly nearer: with distances of 0.5 and then 0.2 the second takes over, and
            // at equal distance the first stays.
            const bool nearer = !IsLink(held) || std::hypot(q.x - p.x, q.y - p.y) <
                                                     std::hypot(other->At(static_cast<std::int64_t>(held)).x - p.x,
                                                                other->At(static_cast<std::int64_t>(held)).y - p.y);
            if (nearer) {
                // The displaced point loses its mark, or it would claim a partner that no longer
                // refers to it.
                if (IsLink(held)) other->SetSlot(other->At(static_cast<std::int64_t>(held)), slot, kNoLink);
                m_points.SetSlot(p, slot, static_cast<std::uint64_t>(i));
                other->SetSlot(other->At(i), slot, 1);
            }
        }
        // After a cancel the links made so far stay in both stores.
        goOn = feedback.Progress(progressStart + progressRange * static_cast<double>(i + 1) / n);
    }
    return goOn;
}

int KxPointMatch::AttachByPosition(KxPointArray* other, int slot, double hzTolerance, double vtTolerance,
                                   KxFeedback& feedback, double progressStart, double progressRange)
{
    // The partners are searched all at once; linking then goes through the other store in its order, as each
    // point was linked after its own search: of the points with the same partner the nearer one wins, at equal
    // distance the first.
    const std::vector<KxPointNearestBatch::Found> partners = FindPositionPartners(other, hzTolerance, vtTolerance);
    const std::int64_t n = other->GetCount();
    // winner is indexed by the points of this store and linked by those of the other, both in
    // storage order. The contest is settled in these arrays, and the slots are written once at the
    // end.
    std::vector<std::int64_t> winner =
        KxLargeMemory::Filled(static_cast<std::size_t>(m_points.m_count), std::int64_t{-1});
    std::vector<std::uint8_t> linked = KxLargeMemory::Filled(static_cast<std::size_t>(n), std::uint8_t{0});
    int goOn = 1;
    for (std::int64_t i = 0; i < n && goOn; ++i) {
        const KxPointNearestBatch::Found& found = partners[static_cast<std::size_t>(i)];
        if (found.key >= 0) {
            std::int64_t& held = winner[static_cast<std::size_t>(found.key)];
            if (held < 0 || found.distance < partners[static_cast<std::size_t>(held)].distance) {
                if (held >= 0) linked[static_cast<std::size_t>(held)] = 0;
                held = i;
                linked[static_cast<std::size_t>(i)] = 1;
            }
        }
        goOn = feedback.Progress(progressStart + progressRange * static_cast<double>(i + 1) / n);
    }
    // This runs after a cancel as well, so the links settled by then are kept.
    WriteLinks(other, slot, winner, linked);
    return goOn;
}

std::vector<KxPointNearestBatch::Found> KxPointMatch::FindPositionPartners(KxPointArray* other, double hzTolerance,
                                                                           double vtTolerance)
{
    const auto n = static_cast<std::size_t>(other->GetCount());
    if (n == 0 || m_points.m_count == 0) return std::vector<KxPointNearestBatch::Found>(n);
    // A point with position and height is sought with its height, any other in plan alone.
    std::vector<KxPointNearestBatch::Query> queries;
    KxLargeMemory::Reserve(queries, n);
    for (const auto& block : other->m_blocks)
        for (const Point& q : block->points) {
            const bool full = (q.validity & 0x7) == 0x7;
            // The limit of 1e20 takes the height out of play, so the z of 0 passed for such a
            // point rules out no partner.
            queries.push_back({q.x, q.y, full ? q.z : 0.0, hzTolerance, full ? vtTolerance : 1e20});
        }
    // GatherXOrder reads the order this call leaves behind, so the sort has to come first.
    m_points.SortPoints(1);
    KxPointNearestBatch batch;
    std::vector<KxPointNearestBatch::Site> sites;
    // If one of these steps fails, the queries are all marked unanswered and the loop below takes
    // them one by one, so the result still has one entry per query.
    const bool built = queries.size() == n && GatherXOrder(sites) && batch.Build(std::move(sites));
    std::vector<KxPointNearestBatch::Found> found =
        built ? batch.Nearest(queries)
              : std::vector<KxPointNearestBatch::Found>(queries.size(), {KxPointNearestBatch::kUnanswered, 0.0});
    // What the grid leaves open the store's own search answers.
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i].key != KxPointNearestBatch::kUnanswered) continue;
        const KxPointNearestBatch::Query& q = queries[i];
        // The store's search returns an index alone, so the plan distance is worked out
        // afterwards; AttachByPosition needs it to choose between two points with the same
        // partner.
        found[i] = {m_points.GetNearestPoint(q.x, q.y, q.z, q.maxDistance, q.maxHeightDifference, true), 0.0};
        if (found[i].key < 0) continue;
        const Point& p = m_points.At(found[i].key);
        found[i].distance = std::hypot(q.x - p.x, q.y - p.y);
    }
    return found;
}

bool KxPointMatch::GatherXOrder(std::vector<KxPointNearestBatch::Site>& sites) const
{
    // The batch needs the x-order to be a permutation of the points; it is one unless the order is stale, and then
    // the store's own search answers as before.
    const std::vector<std::int64_t>& order = m_points.m_keyOrder;
    const std::int64_t total = m_points.m_count;
    const auto count = static_cast<std::size_t>(total);
    // The largest 32-bit value serves as the mark for no rank, so the count has to stay below it.
    if (order.size() != count || count >= std::numeric_limits<std::uint32_t>::max()) return false;
    constexpr std::uint32_t noRank = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> rankOf = KxLargeMemory::Filled(count, noRank);
    // As many entries as points, each in range and none repeated, make a permutation. The order 2,
    // 0, 1 gives point 2 rank 0, point 0 rank 1 and point 1 rank 2.
    for (std::size_t rank = 0; rank < count; ++rank) {
        const std::int64_t index = order[rank];
        if (index < 0 || index >= total || rankOf[static_cast<std::size_t>(index)] != noRank) return false;
        rankOf[static_cast<std::size_t>(index)] = static_cast<std::uint32_t>(rank);
    }
    // Storage order reads the blocks one after the other; the points land at their ranks.
    sites = KxLargeMemory::Filled(count, KxPointNearestBatch::Site{});
    std::uint32_t index = 0;
    for (const auto& block : m_points.m_blocks)
        for (const Point& p : block->points) {
            // The blocks must hold exactly count points: one more ends here before rankOf is read
            // past its end, and fewer fail the final comparison.
            if (index == count) return false;
            // rankOf is read in sequence, but the writes into sites jump about, so a later target
            // is requested ahead of time. The bound keeps the look-ahead within rankOf.
            if (index + kxpointmatch::kFetchAhead < count)
                __builtin_prefetch(&sites[rankOf[index + kxpointmatch::kFetchAhead]], 1);
            sites[rankOf[index]] = {p.x, p.y, p.z, p.validity, index};
            ++index;
        }
    return index == count;
}

void KxPointMatch::WriteLinks(KxPointArray* other, int slot, const std::vector<std::int64_t>& winner,
                              const std::vector<std::uint8_t>& linked)
{
    // Both stores in their order: a point here holds the index of its partner, a point there 1 when it has one.
    std::size_t index = 0;
    for (const auto& block : m_points.m_blocks)
        for (Point& p : block->points) {
            // index runs on across the blocks and so matches the storage index used in winner. A
            // point without partner is not written and keeps the kNoLink from AttachPoints.
            const std::int64_t partner = index < winner.size() ? winner[index] : -1;
            if (partner >= 0) m_points.SetSlot(p, slot, static_cast<std::uint64_t>(partner));
            ++index;
        }
    index = 0;
    for (const auto& block : other->m_blocks)
        for (Point& q : block->points) {
            // The 1 is a flag and no index, so a link can be followed from this store to the other
            // but not back.
            if (index < linked.size() && linked[index]) other->SetSlot(q, slot, 1);
            ++index;
        }
}
