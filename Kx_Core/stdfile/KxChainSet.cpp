/*
 * Keeps a set of polylines that start as one line per segment and are merged end to end without
 * copying points. Each line is a doubly linked chain of nodes held by index, and for each point a
 * sorted list names the lines that end there. A caller asks FirstTouching for a later line sharing
 * an end, hands both ids to Join, and finally collects what is left with LivePoints. Join must
 * keep nodes, line ends and end lists in step, since the next search reads only the lists.
 * PrepareAhead merely loads memory early and changes no result.
 */
#include "stdfile/KxChainSet.h"

#include "utilities/KxLargeMemory.h"

#include <algorithm>

namespace
{
/// How many ids ahead PrepareAhead loads a line's end lists and then the ids in them, finds the line that
/// touches it and loads that line, and then that line's end nodes and end lists: each stage reads what the one
/// before loaded.
constexpr std::int64_t kChainListsAhead = 16;
constexpr std::int64_t kChainIdsAhead = 8;
// The distances must shrink from stage to stage, and the one for joining must stay below this one,
// because that stage reads the slot this one filled for the same id two calls earlier.
constexpr std::int64_t kChainTouchingAhead = 4;
constexpr std::int64_t kChainJoinAhead = 2;
/// The lines LivePoints walks side by side.
constexpr std::size_t kChainWalks = 16;
/// Fewer lines than this stay in the caches: the reads ahead would then only cost.
constexpr std::size_t kChainPrepareFrom = std::size_t{1} << 15;
} // namespace

KxChainSet::KxChainSet(const std::vector<Segment>& segments, std::int64_t points)
{
    KxLargeMemory::Reserve(m_endLists, static_cast<size_t>(points));
    KxLargeMemory::Reserve(m_nodes, 2 * segments.size());
    KxLargeMemory::Reserve(m_lines, segments.size());
    m_endLists.resize(static_cast<size_t>(points));
    m_nodes.resize(2 * segments.size());
    m_lines.resize(segments.size());
    for (size_t id = 0; id < segments.size(); ++id) {
        const auto first = static_cast<Index>(segments[id].first);
        const auto second = static_cast<Index>(segments[id].second);
        const auto node = static_cast<Index>(2 * id);
        // Segment 3, for example, owns nodes 6 and 7, each linked to the other. The link -1 marks
        // the free side of an end node, which Join later fills.
        m_nodes[2 * id] = {first, {static_cast<Index>(node + 1), -1}};
        m_nodes[2 * id + 1] = {second, {node, -1}};
        m_lines[id] = {node, static_cast<Index>(node + 1), first, second};
        ++m_endLists[static_cast<size_t>(first)].count;
        ++m_endLists[static_cast<size_t>(second)].count;
    }
    // Lists too long for their in-place room get consecutive ranges of one shared array. If two
    // ids fitted in place, counts of 1, 3 and 4 would give the last two lists the starts 0 and 3
    // and the array a size of 7. The count is then set back to zero because AddEnd counts again
    // while filling.
    Index start = 0;
    for (EndList& list : m_endLists) {
        if (list.count > static_cast<Index>(list.inPlace.size())) {
            list.start = start;
            start += list.count;
        }
        list.count = 0;
    }
    m_endIds.resize(static_cast<size_t>(start));
    // Ids arrive in ascending order, so each AddEnd here appends and shifts nothing.
    for (size_t id = 0; id < segments.size(); ++id) {
        AddEnd(static_cast<Index>(segments[id].first), static_cast<Index>(id));
        AddEnd(static_cast<Index>(segments[id].second), static_cast<Index>(id));
    }
}

std::int64_t KxChainSet::FirstTouching(std::int64_t id) const
{
    const auto line = static_cast<Index>(id);
    const std::int64_t atBack = NextAt(m_lines[static_cast<size_t>(id)].backPoint, line);
    const std::int64_t atFront = NextAt(m_lines[static_cast<size_t>(id)].frontPoint, line);
    // With -1 for "none", the larger value is the one hit, or -1 when both ends are free: 7 and -1
    // give 7. Only with two hits does the smaller id win.
    if (atBack < 0 || atFront < 0) return std::max(atBack, atFront);
    return std::min(atBack, atFront);
}

void KxChainSet::Join(std::int64_t id, std::int64_t other)
{
    const auto lineId = static_cast<Index>(id);
    const auto otherId = static_cast<Index>(other);
    Ends& line = m_lines[static_cast<size_t>(id)];
    Ends& joining = m_lines[static_cast<size_t>(other)];
    // All four entries go before anything is relinked, while the stored end points still match the
    // lists. It also makes room: a list's shared range is only as long as its first count, and a
    // join takes two entries from the shared point and puts the outer ends back, so no list
    // outgrows its range.
    RemoveEnd(line.frontPoint, lineId);
    RemoveEnd(line.backPoint, lineId);
    RemoveEnd(joining.frontPoint, otherId);
    RemoveEnd(joining.backPoint, otherId);
    if (joining.frontPoint == line.backPoint) {
        Attach(line.back, joining.front);
        SetBack(line, joining.back);
    } else if (joining.backPoint == line.backPoint) {
        Attach(line.back, joining.back);
        SetBack(line, joining.front);
    } else if (joining.backPoint == line.frontPoint) {
        Attach(line.front, joining.back);
        SetFront(line, joining.front);
    } else {
        Attach(line.front, joining.front);
        SetFront(line, joining.back);
    }
    // Clearing the entry retires the id; ids are never reused or renumbered, so callers can go on
    // counting through them.
    joining = {};
    AddEnd(line.frontPoint, lineId);
    AddEnd(line.backPoint, lineId);
}

std::vector<std::vector<std::int64_t>> KxChainSet::LivePoints() const
{
    struct Walk
    {
        Index node;
        Index previous;
        Index back;
        // An index, not a pointer, because the result vector may move as further lines are
        // started. It is given out in id order, so the output order does not depend on which walk
        // ends first.
        std::size_t line;
    };
    std::vector<std::vector<std::int64_t>> lines;
    std::vector<Walk> walks;
    size_t next = 0;
    for (;;) {
        for (; walks.size() < kChainWalks && next < m_lines.size(); ++next) {
            const Ends& line = m_lines[next];
            if (line.front < 0)
                continue;
            walks.push_back({line.front, -1, line.back, lines.size()});
            lines.emplace_back();
            __builtin_prefetch(&m_nodes[static_cast<size_t>(line.front)]);
        }
        if (walks.empty())
            return lines;
        // One node of every walk per round; a finished walk gives its place to the last one.
        for (size_t w = 0; w < walks.size();) {
            Walk& walk = walks[w];
            const Node& node = m_nodes[static_cast<size_t>(walk.node)];
            lines[walk.line].push_back(node.point);
            // Compares nodes, not points, so a closed line is written in full: segments 1-2, 2-3
            // and 3-1 come out as 1, 2, 3, 1.
            if (walk.node == walk.back) {
                walk = walks.back();
                walks.pop_back();
                continue;
            }
            // Links have no fixed direction after joins, so the way on is the link that does not
            // lead back. At the front node the previous node is -1, which matches its free link.
            const Index following = node.links[0] == walk.previous ? node.links[1] : node.links[0];
            walk.previous = walk.node;
            walk.node = following;
            __builtin_prefetch(&m_nodes[static_cast<size_t>(following)]);
            ++w;
        }
    }
}

void KxChainSet::PrepareAhead(std::int64_t id)
{
    if (m_lines.size() < kChainPrepareFrom)
        return;
    const auto lines = static_cast<std::int64_t>(m_lines.size());
    const auto live = [this, lines](std::int64_t ahead) { return ahead < lines && Alive(ahead); };
    const auto slot = [this](std::int64_t ahead) -> Index& {
        return m_touchingAhead[static_cast<size_t>(ahead) % m_touchingAhead.size()];
    };
    const auto loadLists = [this](const Ends& line) {
        __builtin_prefetch(&m_endLists[static_cast<size_t>(line.frontPoint)]);
        __builtin_prefetch(&m_endLists[static_cast<size_t>(line.backPoint)]);
    };
    if (live(id + kChainListsAhead))
        loadLists(m_lines[static_cast<size_t>(id + kChainListsAhead)]);
    if (live(id + kChainIdsAhead)) {
        const Ends& line = m_lines[static_cast<size_t>(id + kChainIdsAhead)];
        __builtin_prefetch(IdsOf(m_endLists[static_cast<size_t>(line.frontPoint)]));
        __builtin_prefetch(IdsOf(m_endLists[static_cast<size_t>(line.backPoint)]));
    }
    if (id + kChainTouchingAhead < lines) {
        const std::int64_t ahead = id + kChainTouchingAhead;
        // A dead line stores -1, so that no older entry in the slot is taken for its neighbour.
        // The answer serves as a hint only, as joins made before this id's turn can change it.
        const auto touching = static_cast<Index>(live(ahead) ? FirstTouching(ahead) : -1);
        slot(ahead) = touching;
        if (touching >= 0)
            __builtin_prefetch(&m_lines[static_cast<size_t>(touching)]);
    }
    // The line found two stages ago may have been joined since: the hint is then merely wasted.
    const Index touching = id + kChainJoinAhead < lines ? slot(id + kChainJoinAhead) : -1;
    // At ids 0 and 1 the slots for 2 and 3 have not been written in this pass, so the entry may be
    // stale.
    if (touching >= 0 && Alive(touching)) {
        const Ends& other = m_lines[static_cast<size_t>(touching)];
        loadLists(other);
        __builtin_prefetch(&m_nodes[static_cast<size_t>(other.front)]);
        __builtin_prefetch(&m_nodes[static_cast<size_t>(other.back)]);
    }
}

// The one neighbour of a line's end node (every line has two nodes or more).
KxChainSet::Index KxChainSet::Neighbour(Index endNode) const
{
    const auto& links = m_nodes[static_cast<size_t>(endNode)].links;
    return links[0] >= 0 ? links[0] : links[1];
}

void KxChainSet::Relink(Index node, Index from, Index to)
{
    auto& links = m_nodes[static_cast<size_t>(node)].links;
    // Expects `from` to be one of the two links; otherwise the second would be overwritten.
    links[links[0] == from ? 0 : 1] = to;
}

// Links the end node `end` of one line to the neighbour of the end node `dropped` of the other, whose
// point is the same; `dropped` leaves the line.
void KxChainSet::Attach(Index end, Index dropped)
{
    // Must be read before the links of `dropped` are cleared below.
    const Index neighbour = Neighbour(dropped);
    Relink(neighbour, dropped, end);
    Relink(end, -1, neighbour);
    m_nodes[static_cast<size_t>(dropped)].links = {-1, -1};
}

void KxChainSet::SetFront(Ends& line, Index node) const
{
    line.front = node;
    line.frontPoint = PointOf(node);
}

void KxChainSet::SetBack(Ends& line, Index node) const
{
    line.back = node;
    line.backPoint = PointOf(node);
}

void KxChainSet::AddEnd(Index point, Index id)
{
    EndList& list = m_endLists[static_cast<size_t>(point)];
    auto* const first = IdsOf(list);
    auto* const last = first + list.count;
    auto* const place = std::upper_bound(first, last, id);
    // Writes one place past the current end, so the list needs a free place. A line closed to a
    // ring has its id in the same list twice, side by side.
    std::move_backward(place, last, last + 1);
    *place = id;
    ++list.count;
}

void KxChainSet::RemoveEnd(Index point, Index id)
{
    EndList& list = m_endLists[static_cast<size_t>(point)];
    auto* const first = IdsOf(list);
    auto* const last = first + list.count;
    auto* const found = std::lower_bound(first, last, id);
    // Takes out one entry per call, so a ring needs both of Join's calls, one for each end.
    if (found == last || *found != id) return;
    std::move(found + 1, last, found);
    --list.count;
}

KxChainSet::Index KxChainSet::NextAt(Index point, Index id) const
{
    const EndList& list = m_endLists[static_cast<size_t>(point)];
    const auto* const first = IdsOf(list);
    const auto* const last = first + list.count;
    // Searching past `id` skips the line's own entries, even the double one of a ring, and all
    // earlier lines.
    const auto* const next = std::upper_bound(first, last, id);
    return next == last ? -1 : *next;
}
