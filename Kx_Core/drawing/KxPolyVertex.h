#pragma once
// tagPOLYVERTEX: one vertex of a polyline or area as the suite reads and builds lines with arcs, and the
// pointer list that holds such vertices.
//
// Arc convention: the bulge of a vertex is tan(theta / 4) of the arc that starts at it (theta its central
// angle), positive for a counter-clockwise turn, |bulge| < 1 less than a half circle, 0 a straight segment.
// An element stores each arc twice: as chord points (arc points) among its vertices and as a triple
// (first vertex index, last vertex index, bulge) in its arc table. In a vertex list the arc points carry
// arcPoint 1; all other entries are real vertices. The real index of a real vertex is its position among
// the real vertices, its stored index its position in the full list.
//
// Lists come as a pointer list (KxPolyVertexArray: entries allocated one by one with new and released with
// KxDrawBase::FreePolyVertices; an index outside it raises kx::InvalidArgument) or as a value list
// (std::vector<tagPOLYVERTEX>), with the same meaning.

#include "utilities/KxArrays.h"

#include <cstdint>

struct tagPOLYVERTEX
{
    double x = 0.0;         ///< east (plan units)
    double y = 0.0;         ///< north (plan units)
    double z = 0.0;         ///< height
    double bulge = 0.0;     ///< of the arc that starts here; an arc point carries the bulge of its arc
    double gap = 0.0;       ///< diameter of the gap left in the drawn line around the vertex; 0 none
    std::int32_t arcPoint = 0; ///< 1 for an arc point, 0 for a real vertex
};

/// Pointer list of vertices; the list does not free its entries (KxDrawBase::FreePolyVertices does).
class KxPolyVertexArray : public KxArray<tagPOLYVERTEX*>
{
public:
    /// Appends the pointer; returns its index.
    std::int64_t Add(tagPOLYVERTEX* vertex) { return InsertAt(GetSize(), vertex); }
};
