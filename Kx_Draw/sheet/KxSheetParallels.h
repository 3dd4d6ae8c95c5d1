#pragma once
// KxSheetParallels: parallels of vertex lists with bulges - the offset line at a signed distance, its clean-up at
// the crossings of its own segments, and the segments of a vertex list as lists of their own. Plan units. Static
// functions and the working records of the clean-up; KxDrawSheet offers them as its own.

#include "drawing/KxPolyVertex.h"
#include "geometry/KxRect.h"

#include <cstdint>
#include <vector>

class KxFeedback;
class KxPoint;

class KxSheetParallels
{
public:
    /// The parallel of a vertex list (with bulges) at the signed distance, positive to the right of its
    /// direction: straight legs moved sideways, arcs concentric with the radius changed by the distance, each
    /// vertex where its two offset neighbours meet; legs that run backwards are cut out by extending their
    /// neighbours, the line is cut at its crossings and the stretches running closer to the input than the
    /// distance are removed; a closed input stays closed. 1 when a usable line results (more than two vertices,
    /// or two at least the tolerance apart); 0 otherwise, with the result emptied, or, when a vertex cannot be
    /// placed, with the vertices made so far; 0 with an empty result, too, when a leg of the cleaned line would
    /// still come nearer to the input than the distance (an inner hairpin narrower than twice the distance), the
    /// problem vertex naming that leg's input vertex. Every step is traced while tracing is on. Where the
    /// parallel falls apart (the inward parallel of a dumbbell), `runStarts` receives the index at which each run
    /// begins (each loop then starts and ends at a crossing point), else 0; without `runStarts` the result is the first
    /// run alone (a line that crosses itself then stays one run). `problem` receives the input vertex where placing
    /// failed or a reversed leg remained, else -1; `indexMap` the input vertex of each result vertex. Every output may
    /// be null.
    static int CalcParallel(const std::vector<tagPOLYVERTEX>& vertices, double distance,
                            std::vector<tagPOLYVERTEX>* result, std::vector<std::int64_t>* runStarts,
                            std::int64_t* problem, std::vector<std::int64_t>* indexMap = nullptr);
    /// The same with progress: for more than 1000 input vertices the crossings are collected under the text
    /// "Berechne Parallele" with their share in percent; a stop there ends it with 0 and an empty result.
    static int CalcParallel(const std::vector<tagPOLYVERTEX>& vertices, double distance,
                            std::vector<tagPOLYVERTEX>* result, std::vector<std::int64_t>* runStarts,
                            std::int64_t* problem, std::vector<std::int64_t>* indexMap, KxFeedback& feedback);
    /// Segment `index` of the vertex list as its own list: the vertices index and index + 1 (x, y, z; the first
    /// keeps its bulge, the second gets 0; gap and arc-point flag 0), with `approximate` the arc replaced by its
    /// chord points (tolerance 0.001). `length` receives the arc length (straight: the 2D distance), `radius` and
    /// `largeArc` the arc's signed radius and flag (0 and 0 straight), `normal` the right-hand unit normal of the
    /// chord, `centre` the arc's centre (the chord's midpoint straight); `box` grows by both ends. Every output but
    /// `segment` may be null. 0 with an empty segment when the list has no segment `index`, else 1.
    static int GetVertexSegment(const std::vector<tagPOLYVERTEX>& vertices, std::int64_t index,
                                std::vector<tagPOLYVERTEX>* segment, double* length, double* radius, unsigned* largeArc,
                                int approximate, KxPoint* normal, KxPoint* centre, KxRect* box);

    /// A crossing of two segments of a parallel (segment k runs from vertex k to k + 1): the segments and the
    /// lengths from their starts to the crossing.
    struct ParaCrossing
    {
        std::int64_t i = 0, j = 0;
        double alongI = 0.0, alongJ = 0.0;
    };
    /// A parallel under clean-up: its vertices and per vertex its kind (0 ordinary, 1 the segment starting here
    /// runs against its input, 2 to be deleted, negative a crossing identifier shared by the two copies of one
    /// crossing) and its input vertex.
    struct ParaLine
    {
        std::vector<tagPOLYVERTEX> vertices;
        std::vector<int> kinds;
        std::vector<std::int64_t> indexMap;
    };
    /// How IntersectPara searches: segment i, extended (0 not, 1 before its start, 2 beyond its end), against the
    /// segments j from `firstJ` (-1: i + 2 forward, i - 2 backward) in the direction (+1, -1); `collect` only
    /// measures and lists, `resolve` inserts the crossing and cuts out what lies between, neither inserts both
    /// copies; without `keepSearching` the search ends at the first j that does not meet i at all.
    struct ParaSearch
    {
        std::int64_t i = 0;
        int extension = 0;
        int direction = 1;
        std::int64_t firstJ = -1;
        int collect = 0;
        int resolve = 0;
        int keepSearching = 0;
    };
    /// What IntersectPara reports: the extension needed (collect mode; 0 when the crossing lies inside i), the
    /// accepted j, the first removed place and the place of segment i after a removal (resolve mode); -1 unset.
    struct ParaHit
    {
        double distance = 0.0;
        std::int64_t j = -1;
        std::int64_t removalStart = -1;
        std::int64_t vertex = -1;
    };
    /// Meets segment i of the line with the segments j of the search (exactly, arcs as arcs): a j whose kind is 1
    /// or that is shorter than the tolerance is skipped; j = 0 may be extended before its start and the last
    /// segment beyond its end; crossings within the tolerance of a segment's end and, when i is extended,
    /// crossings not on the extension are refused; of two meetings with an arc the first along i that is not
    /// refused counts. Collect mode lists a crossing inside both segments in
    /// `crossings` (once per pair). Otherwise the crossing point X (height the mean of both segments' heights
    /// when all four are set, else 1e100; arcs split with new bulges) is inserted after vertex i and after vertex
    /// j with the next identifier of `nextId` (counting down) when it lies inside either segment; in resolve
    /// mode only into the segments it lies inside, and the vertices between go (X before the line's start or
    /// beyond its end takes that end's place); the crossing list follows the changed numbering. A reversed mark
    /// next to an extended segment is lifted when X lies outside i. The number of meeting points with the
    /// accepted j, 0 when none was accepted (then nothing changes). `crossings`, `nextId` and `hit` may be null.
    static std::int64_t IntersectPara(ParaLine& line, const ParaSearch& search, std::vector<ParaCrossing>* crossings,
                                      int* nextId, ParaHit* hit);
};
