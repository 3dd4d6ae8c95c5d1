#include "stdfile/KxChainSet.h"

#include <algorithm>

KxChainSet::KxChainSet(const std::vector<Segment>& segments, std::int64_t points)
    : m_endLists(static_cast<size_t>(points))
{
    m_nodes.resize(2 * segments.size());
    m_lines.resize(segments.size());
    for (size_t id = 0; id < segments.size(); ++id) {
        const auto [first, second] = segments[id];
        const auto node = static_cast<std::int64_t>(2 * id);
        m_nodes[2 * id] = {first, {node + 1, -1}};
        m_nodes[2 * id + 1] = {second, {node, -1}};
        m_lines[id] = {node, node + 1, first, second};
        ++m_endLists[static_cast<size_t>(first)].count;
        ++m_endLists[static_cast<size_t>(second)].count;
    }
    std::int64_t start = 0;
    for (EndList& list : m_endLists) {
        list.start = start;
        start += list.count;
        list.count = 0;
    }
    m_endIds.resize(static_cast<size_t>(start));
    for (size_t id = 0; id < segments.size(); ++id) {
        AddEnd(segments[id].first, static_cast<std::int64_t>(id));
        AddEnd(segments[id].second, static_cast<std::int64_t>(id));
    }
}

std::int64_t KxChainSet::FirstTouching(std::int64_t id) const
{
    const std::int64_t atBack = NextAt(Back(id), id);
    const std::int64_t atFront = NextAt(Front(id), id);
    if (atBack < 0 || atFront < 0) return std::max(atBack, atFront);
    return std::min(atBack, atFront);
}

void KxChainSet::Join(std::int64_t id, std::int64_t other)
{
    Ends& line = m_lines[static_cast<size_t>(id)];
    Ends& joining = m_lines[static_cast<size_t>(other)];
    RemoveEnd(line.frontPoint, id);
    RemoveEnd(line.backPoint, id);
    RemoveEnd(joining.frontPoint, other);
    RemoveEnd(joining.backPoint, other);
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
    joining = {};
    AddEnd(line.frontPoint, id);
    AddEnd(line.backPoint, id);
}

std::vector<std::int64_t> KxChainSet::Points(std::int64_t id) const
{
    std::vector<std::int64_t> points;
    const Ends& line = m_lines[static_cast<size_t>(id)];
    std::int64_t previous = -1;
    for (std::int64_t node = line.front;;) {
        points.push_back(PointOf(node));
        if (node == line.back) break;
        const auto& links = m_nodes[static_cast<size_t>(node)].links;
        const std::int64_t next = links[0] == previous ? links[1] : links[0];
        previous = node;
        node = next;
    }
    return points;
}

// The one neighbour of a line's end node (every line has two nodes or more).
std::int64_t KxChainSet::Neighbour(std::int64_t endNode) const
{
    const auto& links = m_nodes[static_cast<size_t>(endNode)].links;
    return links[0] >= 0 ? links[0] : links[1];
}

void KxChainSet::Relink(std::int64_t node, std::int64_t from, std::int64_t to)
{
    auto& links = m_nodes[static_cast<size_t>(node)].links;
    links[links[0] == from ? 0 : 1] = to;
}

// Links the end node `end` of one line to the neighbour of the end node `dropped` of the other, whose
// point is the same; `dropped` leaves the line.
void KxChainSet::Attach(std::int64_t end, std::int64_t dropped)
{
    const std::int64_t neighbour = Neighbour(dropped);
    Relink(neighbour, dropped, end);
    Relink(end, -1, neighbour);
    m_nodes[static_cast<size_t>(dropped)].links = {-1, -1};
}

void KxChainSet::SetFront(Ends& line, std::int64_t node) const
{
    line.front = node;
    line.frontPoint = PointOf(node);
}

void KxChainSet::SetBack(Ends& line, std::int64_t node) const
{
    line.back = node;
    line.backPoint = PointOf(node);
}

void KxChainSet::AddEnd(std::int64_t point, std::int64_t id)
{
    EndList& list = m_endLists[static_cast<size_t>(point)];
    auto* const first = m_endIds.data() + list.start;
    auto* const last = first + list.count;
    auto* const place = std::upper_bound(first, last, id);
    std::move_backward(place, last, last + 1);
    *place = id;
    ++list.count;
}

void KxChainSet::RemoveEnd(std::int64_t point, std::int64_t id)
{
    EndList& list = m_endLists[static_cast<size_t>(point)];
    auto* const first = m_endIds.data() + list.start;
    auto* const last = first + list.count;
    auto* const found = std::lower_bound(first, last, id);
    if (found == last || *found != id) return;
    std::move(found + 1, last, found);
    --list.count;
}

std::int64_t KxChainSet::NextAt(std::int64_t point, std::int64_t id) const
{
    const EndList& list = m_endLists[static_cast<size_t>(point)];
    const auto* const first = m_endIds.data() + list.start;
    const auto* const last = first + list.count;
    const auto* const next = std::upper_bound(first, last, id);
    return next == last ? -1 : *next;
}
