// KxNetwork: inserting, deleting, replacing and swapping records, standard-error factors and direction sets.

#include "network/KxNetwork.h"

#include "framework/KxUndoMemory.h"

#include <algorithm>
#include <cmath>
#include <new>

// Edits the observation table and keeps the record counts per type and the sizes of the direction
// sets in step with it. The edits that take an undo memory log what is needed to reverse them
// through LogRecord, which does nothing when that memory is null. InsertObs and DeleteObs pass
// their set argument on to AdjustSets, and DeleteSet is a run of DeleteObs calls. Results computed
// from the old table are dropped after an edit, except by ExchangeObs, which leaves that to its
// caller.
void KxNetwork::LogRecord(KxUndoMemory* undo, std::uint64_t pos, std::int64_t before, std::int64_t after, void* data,
                          unsigned kind)
{
    if (!undo)
        return;
    undo->SaveRecord(pos, before, after, data, kind);
    // The deformation analysis takes back the changes of the table and of the network indices.
    if (m_temporary && (kind == kUndoObs || kind == kUndoIndices))
        ++m_temporaryCount;
}

// setArg is the set's number from 1, its sign telling whether the set itself comes or goes; 0
// means no set is involved. On insertion 3 creates a set of one record at index 2 and -3 adds a
// record to the set there. On deletion both take one record off, and 3 also removes the set.
void KxNetwork::AdjustSets(std::int64_t setArg, int delta)
{
    if (setArg == 0)
        return;
    if (delta > 0 && setArg > 0) {
        // A number beyond the end appends the new set instead of inserting past it.
        const std::size_t at = std::min(static_cast<std::size_t>(setArg - 1), m_setSizes.size());
        m_setSizes.insert(m_setSizes.begin() + static_cast<std::ptrdiff_t>(at), 1u);
        return;
    }
    const std::size_t set = static_cast<std::size_t>(std::llabs(setArg) - 1);
    if (set >= m_setSizes.size())
        return;
    if (delta > 0) {
        ++m_setSizes[set];
        return;
    }
    if (m_setSizes[set] > 0)
        --m_setSizes[set];
    if (setArg > 0)
        m_setSizes.erase(m_setSizes.begin() + static_cast<std::ptrdiff_t>(set));
}

// n may equal the record count, which appends. Records of one type must lie together, as the loops
// over GetObsBlock rely on it; only the range of n is tested here, so the caller must choose a
// place within the type's block.
bool KxNetwork::InsertObs(std::int64_t n, const KxNetObs& record, std::int64_t setArg, KxUndoMemory* undo)
{
    if (record.type < 1 || record.type > 9 || n < 0 || n > GetObsCount())
        return false;
    if (GetObsCount() >= m_capacity && !AllocObsTable(m_capacity + kGrowth))
        return false;
    KxNetObs* logged = nullptr;
    if (undo) {
        // The copy for the log is made before the table changes, so a failed allocation leaves
        // records, counts and sets as they were.
        logged = new (std::nothrow) KxNetObs(record);
        if (!logged)
            return false;
    }
    m_table.insert(m_table.begin() + static_cast<std::ptrdiff_t>(n), record);
    ++m_typeCounts[record.type - 1];
    if (record.type == kxNetDistance)
        m_reduced = 1;
    AdjustSets(setArg, +1);
    LogRecord(undo, static_cast<std::uint64_t>(n), +1, setArg, logged, kUndoObs);
    Discard();
    return true;
}

bool KxNetwork::DeleteObs(std::int64_t n, std::int64_t setArg, KxUndoMemory* undo)
{
    if (n < 0 || n >= GetObsCount())
        return false;
    // Copied because the erase destroys the record, while its type is still needed for the count.
    const KxNetObs record = m_table[static_cast<std::size_t>(n)];
    if (undo) {
        KxNetObs* logged = new (std::nothrow) KxNetObs(record);
        if (!logged)
            return false;
        LogRecord(undo, static_cast<std::uint64_t>(n), -1, setArg, logged, kUndoObs);
    }
    m_table.erase(m_table.begin() + static_cast<std::ptrdiff_t>(n));
    --m_typeCounts[record.type - 1];
    AdjustSets(setArg, -1);
    Discard();
    return true;
}

// On success record holds the old contents of the table's row, as ExchangeObs swaps the two.
bool KxNetwork::ReplaceObs(std::int64_t n, KxNetObs& record, KxUndoMemory* undo, bool keepDatumPoints)
{
    if (!ExchangeObs(n, record, undo))
        return false;
    InvalidateResults(false, keepDatumPoints);
    return true;
}

// RecordDeweightings relies on the results staying valid here, since it only brings the table up
// to the sigmas the loop already used. The type counts are not adjusted, so the new record must
// have the old one's type.
bool KxNetwork::ExchangeObs(std::int64_t n, KxNetObs& record, KxUndoMemory* undo)
{
    if (n < 0 || n >= GetObsCount())
        return false;
    KxNetObs* logged = nullptr;
    if (undo) {
        logged = new (std::nothrow) KxNetObs();
        if (!logged)
            return false;
    }
    // After the swap record is the old row, and that is what the log receives.
    std::swap(m_table[static_cast<std::size_t>(n)], record);
    if (logged) {
        *logged = record;
        LogRecord(undo, static_cast<std::uint64_t>(n), 0, -1, logged, kUndoObs);
    }
    return true;
}

void KxNetwork::SwapRecords(std::int64_t lo, std::int64_t hi, std::int64_t a, std::int64_t b)
{
    // Records lo..lo+a-1 and hi..hi+b-1 change places; what lies between them moves by b - a.
    auto first = m_table.begin() + static_cast<std::ptrdiff_t>(lo);
    auto second = m_table.begin() + static_cast<std::ptrdiff_t>(hi);
    auto end = m_table.begin() + static_cast<std::ptrdiff_t>(hi + b);
    // The ranges must not overlap. With lo 0, a 2, hi 5, b 3, the rows 0 1 2 3 4 5 6 7 become 5 6
    // 7 0 1 2 3 4, and the second rotation gives 5 6 7 2 3 4 0 1.
    std::rotate(first, second, end);                        // the second item now leads: [B][A][between]
    std::rotate(first + b, first + b + a, end);             // [B][between][A]
}

bool KxNetwork::SwapSets(std::int64_t& i, std::int64_t& j)
{
    const std::int64_t setI = GetSetOfObs(i);
    const std::int64_t setJ = GetSetOfObs(j);
    if (setI < 0 || setJ < 0 || setI == setJ)
        return false;
    const std::int64_t lowSet = std::min(setI, setJ);
    const std::int64_t highSet = std::max(setI, setJ);
    std::int64_t a = 0;
    std::int64_t b = 0;
    const std::int64_t lo = GetSetStart(lowSet, &a);
    const std::int64_t hi = GetSetStart(highSet, &b);
    SwapRecords(lo, hi, a, b);
    // The sizes follow their records; otherwise sets of different length would be cut at the wrong
    // rows.
    std::swap(m_setSizes[static_cast<std::size_t>(lowSet)], m_setSizes[static_cast<std::size_t>(highSet)]);
    // The record names the starts of the two sets, from which the replay finds them again.
    i = lo;
    j = hi;
    return true;
}

void KxNetwork::SwapObs(int type, std::int64_t i, std::int64_t j, KxUndoMemory* undo)
{
    if (i == j || i < 0 || j < 0 || i >= GetObsCount() || j >= GetObsCount())
        return;
    std::int64_t lo = std::min(i, j);
    std::int64_t hi = std::max(i, j);
    // Both numbers are the first rows of triples: less than 3 apart the triples would overlap, and
    // the later one must fit into the table.
    if (type == kxNetBaseline && (hi - lo < 3 || hi + 3 > GetObsCount()))
        return;
    if (type == kxNetDirection) {
        if (!SwapSets(lo, hi))
            return;
    } else if (type == kxNetBaseline)
        SwapRecords(lo, hi, 3, 3);
    else
        std::swap(m_table[static_cast<std::size_t>(lo)], m_table[static_cast<std::size_t>(hi)]);
    LogRecord(undo, static_cast<std::uint64_t>(type), lo, hi, nullptr, kUndoSwap);
    // The results refer to the records by their positions.
    Discard();
}

std::int64_t KxNetwork::UndoSwapPartner(std::int64_t lo, std::int64_t hi) const
{
    // After a swap of sets of sizes a (at lo) and b (at hi) the set from lo ends at hi + b - 1, where b is the size
    // of the set that now starts at lo.
    std::int64_t b = 0;
    if (GetSetStart(GetSetOfObs(lo), &b) < 0)
        return hi;
    // For sizes 2 at 0 and 3 at 5, the set now at 0 has 3 rows, so the result is 7, the last row
    // of the set that was moved back.
    return hi + b - 1;
}

void KxNetwork::FactorSigmas(int code, int group, int factor, KxUndoMemory* undo)
{
    if (factor == 0 || code < 1 || code > 11)
        return;
    // The factor counts in ten-thousandths, and a negative one divides: 15000 gives 1.5, -15000
    // gives 1 / 1.5.
    const double f = factor > 0 ? std::abs(factor) * 0.0001 : 1.0 / (std::abs(factor) * 0.0001);
    const int type = code >= 9 ? kxNetBaseline : code;
    std::int64_t count = 0;
    const std::int64_t start = GetObsBlock(type, &count);
    for (std::int64_t i = start; i < start + count; ++i) {
        KxNetObs& obs = m_table[static_cast<std::size_t>(i)];
        // Code 1 selects its records by their to number instead of the group, and applies no lower
        // limit.
        if (code == 1) {
            if (obs.to == group)
                obs.sigma *= f;
            continue;
        }
        if (obs.group != group)
            continue;
        // Codes 9, 10 and 11 each scale one component of the baselines: code 10 takes the second
        // row of each triple.
        if (code >= 9 && (i - start) % 3 != code - 9)
            continue;
        // A deweighted observation keeps its mark, the sign.
        const double magnitude = std::max(kMinSigma, f * std::abs(obs.sigma));
        obs.sigma = obs.sigma < 0 ? -magnitude : magnitude;
    }
    LogRecord(undo, static_cast<std::uint64_t>(code), group, factor, nullptr, kUndoFactor);
    Discard();
}

std::int64_t KxNetwork::ScaleDistances(double scale, double constant, bool forward)
{
    std::int64_t count = 0;
    const std::int64_t start = GetObsBlock(kxNetDistance, &count);
    // A scale of 0 is refused because the backward direction divides by it. Forward, 100 with
    // scale 1.0001 and constant 0.02 becomes 100.03; backward, 100.03 becomes 100 again.
    if (count == 0 || !(std::isfinite(scale) && scale != 0.0) || !std::isfinite(constant))
        return 0;
    for (std::int64_t i = start; i < start + count; ++i) {
        double& d = m_table[static_cast<std::size_t>(i)].value;
        d = forward ? d * scale + constant : (d - constant) / scale;
    }
    Discard();
    return count;
}

bool KxNetwork::DeleteSet(std::int64_t n, KxUndoMemory* undo)
{
    std::int64_t size = 0;
    const std::int64_t start = GetSetStart(n, &size);
    if (start < 0)
        return false;
    if (size == 0) {
        m_setSizes.erase(m_setSizes.begin() + static_cast<std::ptrdiff_t>(n));
        return true;
    }
    for (std::int64_t k = size; k > 0; --k) {
        // The rows after it move up, so the next one to delete is again at start. For n = 4 and
        // three rows the arguments are -5, -5, 5: only the last removes the set. Inserted again in
        // reverse order, the 5 creates the set and the others join it.
        if (!DeleteObs(start, k == 1 ? n + 1 : -(n + 1), undo))
            return false;
    }
    return true;
}
