#pragma once
// KxProfileParallel: the parallel of a profile line, a polyline of straight segments in profile coordinates
// (x the horizontal value to the right, y the elevation up), at a signed distance positive to the right of its
// direction of travel - the layer of a given thickness over a horizon, the outer line of an Elling ring.
//
// Each segment is moved sideways by the distance and each vertex placed where its two moved neighbours meet
// (collinear neighbours: the moved vertex). A moved segment that runs against its input (the distance is larger
// than the room at a sharp inner corner) is cut out by letting its neighbours meet directly; its two vertices
// become one. A closed line (first vertex on the last) stays closed. Crossings of legs that are not neighbours are
// not cut out. Metres.

#include "geometry/KxPoint.h"

#include <cstdint>
#include <vector>

class KxProfileParallel
{
public:
    /// The parallel of the vertices at the signed distance (m). 1 with the result and, when asked for, the index
    /// of the input vertex each result vertex came from; 0 (result emptied) for fewer than two distinct vertices
    /// or when cutting out reversed segments leaves no line.
    static int Calc(const std::vector<KxPoint>& vertices, double distance, std::vector<KxPoint>& result,
                    std::vector<std::int64_t>* indexMap);
};
