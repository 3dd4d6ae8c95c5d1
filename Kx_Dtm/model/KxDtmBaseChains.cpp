// KxDtmBase: the outer-border, hole and breakline lines of the model joined into polylines for the writers.

#include "model/KxDtmBase.h"

#include <deque>

namespace kxdtmbasechains
{
/// The two points of a signed entry in running order.
struct Leg
{
    std::int64_t from;
    std::int64_t to;
};
} // namespace kxdtmbasechains

// Fills entries with 1-based line numbers, chain after chain; a negative one is run from its
// second point to its first. ends holds the index after each chain's last entry: entries 4, 7, -2
// with ends 1, 3 are the chains 4 and 7, -2. Returns 0 without lines or on a stop.
int KxDtmBase::BuildLineChains(KxDtmLineChains& chains, KxFeedback& feedback, double start, double range)
{
    chains.entries.clear();
    chains.ends.clear();
    if (m_nLineCount == 0)
        return 0;
    chains.entries.reserve(static_cast<std::size_t>(m_nLineCount));
    bool stopped = false;
    for (std::int64_t r = 0; r < m_nLineCount; ++r) {
        std::int64_t* row = Row(r);
        if (GetLineType(row[4]) == kOtherKind) {
            // The mark says that a row already belongs to a chain; a line of this kind is a chain
            // by itself.
            row[4] |= kMark;
            chains.entries.push_back(r + 1);
            chains.ends.push_back(static_cast<std::int64_t>(chains.entries.size()));
        } else {
            // A mark left from an earlier run would keep the row out of the chains.
            row[4] &= ~kMark;
        }
        if (r % 10 == 0 && !feedback.Progress(start + 0.25 * range * static_cast<double>(r) / m_nLineCount))
            stopped = true;
    }
    if (stopped)
        return 0;
    for (std::int64_t r = 0; r < m_nLineCount; ++r) {
        const std::int64_t info = Row(r)[4];
        const int kind = GetLineType(info);
        if ((info & kMark) || kind < kBorderKind || kind > kBreakLineKind)
            continue;
        BuildOneChain(r, chains);
        const double done = static_cast<double>(chains.entries.size()) / static_cast<double>(m_nLineCount);
        if (!feedback.Progress(start + 0.25 * range + 0.75 * range * done))
            return 0;
    }
    return 1;
}

// Grows a chain at both ends with unmarked rows of the same kind. Rows 2-9, 3-6 and 6-9 give the
// entries 1, -3, -2 and so the points 2, 9, 6, 3; row 3-6 fits in the second pass, once 6-9 has
// been added.
void KxDtmBase::BuildOneChain(std::int64_t startRow, KxDtmLineChains& chains)
{
    const int kind = GetLineType(Row(startRow)[4]);
    Row(startRow)[4] |= kMark;
    std::deque<std::int64_t> chain{startRow + 1};
    std::int64_t front = Row(startRow)[0];
    std::int64_t back = Row(startRow)[1];
    const auto touches = [&](std::int64_t point, std::size_t from) {
        // The point among the chain's lines from entry `from` on, other than its last entry.
        for (std::size_t k = from; k + 1 < chain.size(); ++k) {
            const std::int64_t* row = Row((chain[k] < 0 ? -chain[k] : chain[k]) - 1);
            if (row[0] == point || row[1] == point)
                return true;
        }
        return false;
    };
    bool givenBack = false;
    bool closed = false;
    for (bool added = true; added && !givenBack && !closed;) {
        added = false;
        // Earlier rows need no look: BuildLineChains goes upwards, so those of this kind are in
        // chains already.
        for (std::int64_t r = startRow + 1; r < m_nLineCount && !closed; ++r) {
            std::int64_t* row = Row(r);
            if ((row[4] & kMark) || GetLineType(row[4]) != kind)
                continue;
            const bool atBack = row[0] == back || row[1] == back;
            if (!atBack && row[0] != front && row[1] != front)
                continue;
            row[4] |= kMark;
            if (atBack) {
                const std::int64_t former = back;
                chain.push_back(row[0] == back ? r + 1 : -(r + 1));
                back = row[0] == back ? row[1] : row[0];
                closed = back == front;
                // A line leading back to a point within the chain would make it touch itself. The
                // row is given back unmarked for a later chain; the current pass is still
                // finished, but no further one follows.
                if (!closed && chain.size() > 2 && touches(back, 0)) {
                    chain.pop_back();
                    row[4] &= ~kMark;
                    back = former;
                    givenBack = true;
                    continue;
                }
            } else {
                const std::int64_t former = front;
                chain.push_front(row[1] == front ? r + 1 : -(r + 1));
                front = row[1] == front ? row[0] : row[1];
                closed = back == front;
                // The search starts at entry 2, because entry 0 is the new line and entry 1 its
                // neighbour, which shares the former front.
                if (!closed && chain.size() > 2 && touches(front, 2)) {
                    chain.pop_front();
                    row[4] &= ~kMark;
                    front = former;
                    givenBack = true;
                    continue;
                }
            }
            added = true;
        }
    }
    chains.entries.insert(chains.entries.end(), chain.begin(), chain.end());
    chains.ends.push_back(static_cast<std::int64_t>(chains.entries.size()));
}

// Gives the points of one chain in running order, one more than its lines, so a closed chain ends
// with its first point again. kind is written on success alone and must not be null then.
int KxDtmBase::GetChainPoints(std::int64_t chain, const KxDtmLineChains& chains, std::vector<std::int64_t>& points,
                              int* kind) const
{
    points.clear();
    if (m_nLineCount == 0 || chain < 0 || chain >= static_cast<std::int64_t>(chains.ends.size()))
        return 0;
    const std::int64_t first = chain == 0 ? 0 : chains.ends[static_cast<std::size_t>(chain - 1)];
    const std::int64_t end = chains.ends[static_cast<std::size_t>(chain)];
    if (end <= first)
        return 0;
    for (std::int64_t k = first; k < end; ++k) {
        const std::int64_t entry = chains.entries[static_cast<std::size_t>(k)];
        const std::int64_t* row = Row((entry < 0 ? -entry : entry) - 1);
        const kxdtmbasechains::Leg leg = entry > 0 ? kxdtmbasechains::Leg{row[0], row[1]}
                                                   : kxdtmbasechains::Leg{row[1], row[0]};
        if (k == first)
            points.push_back(GetRealIndex(leg.from - 1));
        // Each line begins where the one before ended, so just its end is added.
        points.push_back(GetRealIndex(leg.to - 1));
    }
    // The lines of a chain share one kind, so the first entry stands for them.
    const std::int64_t head = chains.entries[static_cast<std::size_t>(first)];
    *kind = GetLineType(Row((head < 0 ? -head : head) - 1)[4]);
    return 1;
}
