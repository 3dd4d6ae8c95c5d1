#include "stdfile/KxChainJoin.h"

#include "stdfile/KxChainSet.h"

#include "utilities/KxLargeMemory.h"

#include <algorithm>
#include <limits>

namespace
{
/// The walks that go on side by side: enough that the links a walk loaded ahead arrive before its next step.
constexpr std::size_t kChainJoinWalks = 64;
/// How many segments ahead the linking loads the points' links.
constexpr std::size_t kChainJoinLinkAhead = 16;
/// Segment ids are kept doubled in 32 bits, point indices in 32 bits.
constexpr std::int64_t kChainJoinIdLimit = std::int64_t{1} << 30;
} // namespace

std::vector<KxChainJoin::Line> KxChainJoin::Join(const std::vector<Segment>& segments, std::int64_t points,
                                                 const std::vector<int>* codes)
{
    if (codes || segments.empty() || static_cast<std::int64_t>(segments.size()) >= kChainJoinIdLimit ||
        points >= kChainJoinIdLimit)
        return ByPasses(segments, points, codes);
    std::vector<std::uint8_t> degrees;
    const std::vector<Links> links = LinkPoints(segments, points, degrees);
    std::vector<std::uint8_t> taken(segments.size(), 0);
    std::vector<Path> paths = WalkPaths(links, degrees, taken);
    const std::vector<std::int32_t> pathOrder = PathsInIdOrder(paths, segments.size());
    // The other groups through the passes, in their ids' order.
    std::vector<Segment> rest;
    std::vector<std::int64_t> restIds;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        if (taken[s]) continue;
        rest.push_back(segments[s]);
        restIds.push_back(static_cast<std::int64_t>(s));
    }
    std::vector<std::int64_t> remaining;
    std::vector<Line> restLines;
    if (!rest.empty()) restLines = Passes(rest, points, nullptr, &remaining);
    std::vector<Line> lines;
    lines.reserve(paths.size() + restLines.size());
    std::size_t p = 0, r = 0;
    while (p < pathOrder.size() || r < restLines.size()) {
        Path* next = p < pathOrder.size() ? &paths[static_cast<std::size_t>(pathOrder[p])] : nullptr;
        const bool path =
            next && (r == restLines.size() || next->id < restIds[static_cast<std::size_t>(remaining[r])]);
        if (path)
            ++p;
        lines.push_back(path ? std::move(next->points) : std::move(restLines[r++]));
    }
    return lines;
}

// The ids of the paths are distinct segment ids, so each path's place in id order follows from its id, without
// a sort, which at 10^5 paths and more costs more than the placing.
std::vector<std::int32_t> KxChainJoin::PathsInIdOrder(const std::vector<Path>& paths, std::size_t segments)
{
    std::vector<std::int32_t> atId = KxLargeMemory::Filled(segments, std::int32_t{-1});
    for (std::size_t p = 0; p < paths.size(); ++p)
        atId[static_cast<std::size_t>(paths[p].id)] = static_cast<std::int32_t>(p);
    std::vector<std::int32_t> order;
    order.reserve(paths.size());
    for (const std::int32_t p : atId)
        if (p >= 0)
            order.push_back(p);
    return order;
}

std::vector<KxChainJoin::Line> KxChainJoin::ByPasses(const std::vector<Segment>& segments, std::int64_t points,
                                                     const std::vector<int>* codes)
{
    std::vector<std::int64_t> ids;
    return Passes(segments, points, codes, &ids);
}

std::vector<KxChainJoin::Links> KxChainJoin::LinkPoints(const std::vector<Segment>& segments, std::int64_t points,
                                                        std::vector<std::uint8_t>& degrees)
{
    std::vector<Links> links = KxLargeMemory::Filled(static_cast<std::size_t>(points), Links{});
    degrees = KxLargeMemory::Filled(static_cast<std::size_t>(points), std::uint8_t{0});
    const auto link = [&](std::int64_t point, std::int32_t code, std::int64_t other) {
        std::uint8_t& degree = degrees[static_cast<std::size_t>(point)];
        Links& at = links[static_cast<std::size_t>(point)];
        if (degree < 2) {
            at.segment[degree] = code;
            at.other[degree] = static_cast<std::int32_t>(other);
        } else {
            at.segment[0] = kBranch;
        }
        degree = static_cast<std::uint8_t>(std::min(degree + 1, 3));
    };
    for (std::size_t s = 0; s < segments.size(); ++s) {
        if (s + kChainJoinLinkAhead < segments.size()) {
            const Segment& ahead = segments[s + kChainJoinLinkAhead];
            __builtin_prefetch(&links[static_cast<std::size_t>(ahead.first)]);
            __builtin_prefetch(&links[static_cast<std::size_t>(ahead.second)]);
            __builtin_prefetch(&degrees[static_cast<std::size_t>(ahead.first)]);
            __builtin_prefetch(&degrees[static_cast<std::size_t>(ahead.second)]);
        }
        const auto code = static_cast<std::int32_t>(2 * s);
        link(segments[s].first, code + 1, segments[s].second);
        link(segments[s].second, code, segments[s].first);
    }
    return links;
}

// Each walk starts at a point with one segment and follows the points with two until it reaches the other end
// (an open path) or a point with three segments or more (a group left to the passes). A path is kept by the walk
// from its lower end; the other end is marked so that no walk starts there, and where one had started already it
// ends at the lower end and is dropped.
std::vector<KxChainJoin::Path> KxChainJoin::WalkPaths(const std::vector<Links>& links,
                                                      std::vector<std::uint8_t>& degrees,
                                                      std::vector<std::uint8_t>& taken)
{
    struct Walk
    {
        std::int64_t start;
        std::int64_t at;
        std::int32_t previous;
        std::int32_t least;
        bool leastForward;
        std::size_t slot;
    };
    std::vector<Path> paths;
    std::vector<Walk> walks;
    std::vector<Line> points(kChainJoinWalks);
    std::vector<std::vector<std::int32_t>> crossed(kChainJoinWalks);
    std::vector<std::size_t> free;
    for (std::size_t slot = kChainJoinWalks; slot-- > 0;)
        free.push_back(slot);
    const auto finish = [&](const Walk& walk, bool keep) {
        Line& line = points[walk.slot];
        if (keep) {
            degrees[static_cast<std::size_t>(walk.at)] = 0;
            for (const std::int32_t segment : crossed[walk.slot])
                taken[static_cast<std::size_t>(segment)] = 1;
            // The walk's buffer stays for the next walk; the path gets storage of its own length.
            paths.push_back({walk.least, walk.leastForward ? Line(line.begin(), line.end())
                                                          : Line(line.rbegin(), line.rend())});
        }
        line.clear();
        crossed[walk.slot].clear();
        free.push_back(walk.slot);
    };
    const std::size_t count = links.size();
    std::size_t next = 0;
    for (;;) {
        for (; walks.size() < kChainJoinWalks && next < count; ++next) {
            if (degrees[next] != 1) continue;
            const std::size_t slot = free.back();
            free.pop_back();
            points[slot].push_back(static_cast<std::int64_t>(next));
            walks.push_back({static_cast<std::int64_t>(next), static_cast<std::int64_t>(next), -1,
                             std::numeric_limits<std::int32_t>::max(), true, slot});
        }
        if (walks.empty()) return paths;
        // One point of every walk per round; a finished walk gives its place to the last one.
        for (std::size_t w = 0; w < walks.size();) {
            Walk& walk = walks[w];
            const Links& at = links[static_cast<std::size_t>(walk.at)];
            const bool end = walk.previous >= 0 && at.segment[1] < 0;
            if (at.segment[0] == kBranch || end) {
                finish(walk, end && walk.start < walk.at);
                walk = walks.back();
                walks.pop_back();
                continue;
            }
            const int k = walk.previous >= 0 && at.segment[0] >> 1 == walk.previous ? 1 : 0;
            const std::int32_t segment = at.segment[k] >> 1;
            if (segment < walk.least) {
                walk.least = segment;
                walk.leastForward = (at.segment[k] & 1) != 0;
            }
            walk.previous = segment;
            walk.at = at.other[k];
            crossed[walk.slot].push_back(segment);
            points[walk.slot].push_back(walk.at);
            __builtin_prefetch(&links[static_cast<std::size_t>(walk.at)]);
            ++w;
        }
    }
}

// Passes until one joins nothing: each line in id order (when no codes are given or its ends have the same code)
// takes the first later line that shares one of its ends. KxChainSet keeps the lines as linked point nodes and
// indexes them by end point, so a join costs the same at any size.
std::vector<KxChainJoin::Line> KxChainJoin::Passes(const std::vector<Segment>& segments, std::int64_t points,
                                                   const std::vector<int>* codes, std::vector<std::int64_t>* ids)
{
    const auto sameCode = [codes](std::int64_t a, std::int64_t b) {
        return (*codes)[static_cast<std::size_t>(a)] == (*codes)[static_cast<std::size_t>(b)];
    };
    KxChainSet chains(segments, points);
    for (bool joined = true; joined;) {
        joined = false;
        for (std::int64_t id = 0; id < chains.Size(); ++id) {
            chains.PrepareAhead(id);
            if (!chains.Alive(id) || (codes && !sameCode(chains.Front(id), chains.Back(id)))) continue;
            const std::int64_t other = chains.FirstTouching(id);
            if (other < 0) continue;
            chains.Join(id, other);
            joined = true;
        }
    }
    ids->clear();
    for (std::int64_t id = 0; id < chains.Size(); ++id)
        if (chains.Alive(id)) ids->push_back(id);
    return chains.LivePoints();
}
