#pragma once
// KxChainJoin: joins the lines that connecting points make (one line per segment, first point the connecting
// point) by passes until one joins nothing: each live line in id order, when no codes are given or its two
// ends carry the same code, takes in the first later line that shares one of its ends (KxChainSet). The lines
// that remain come out in id order.
//
// The passes never join lines of different groups of connected segments, so each group ends as it would
// alone. A group that is an open path (no point with more than two segments, two ends) ends as one line
// without codes: the line of its smallest id takes in all the others and keeps its own direction, so the path
// is walked once from end to end instead of joined pass by pass. Every other group (a ring, a point with three
// segments or more) and every group where codes decide still goes through the passes.
//
// The walks go on side by side, so that their reads of points scattered over a large store overlap.

#include <cstdint>
#include <utility>
#include <vector>

class KxChainJoin
{
public:
    using Segment = std::pair<std::int64_t, std::int64_t>;
    using Line = std::vector<std::int64_t>;

    /// The joined lines of the segments (points are indices below `points`); codes, when given, one class
    /// per point: a line whose ends differ in class takes in no other.
    static std::vector<Line> Join(const std::vector<Segment>& segments, std::int64_t points,
                                  const std::vector<int>* codes);
    /// The same lines by the passes over all segments: the reference that Join answers as.
    static std::vector<Line> ByPasses(const std::vector<Segment>& segments, std::int64_t points,
                                      const std::vector<int>* codes);

private:
    /// A point's first two segments, each as 2 * id + 1 where the point is the segment's first point (2 * id
    /// otherwise), and the other point of each; a point with three segments or more is marked a branch.
    struct Links
    {
        std::int32_t segment[2] = {-1, -1};
        std::int32_t other[2] = {-1, -1};
    };
    /// An open path found by walking, as its smallest segment's line.
    struct Path
    {
        std::int64_t id;
        Line points;
    };
    static constexpr std::int32_t kBranch = -2;

    static std::vector<Links> LinkPoints(const std::vector<Segment>& segments, std::int64_t points,
                                         std::vector<std::uint8_t>& degrees);
    /// The open paths, each walked from its lower end; taken receives 1 for each of their segments.
    static std::vector<Path> WalkPaths(const std::vector<Links>& links, std::vector<std::uint8_t>& degrees,
                                       std::vector<std::uint8_t>& taken);
    /// The places of the paths in the order of their ids (each below `segments`).
    static std::vector<std::int32_t> PathsInIdOrder(const std::vector<Path>& paths, std::size_t segments);
    /// The passes over the segments; ids receives the id of each line that remains.
    static std::vector<Line> Passes(const std::vector<Segment>& segments, std::int64_t points,
                                    const std::vector<int>* codes, std::vector<std::int64_t>* ids);
};
