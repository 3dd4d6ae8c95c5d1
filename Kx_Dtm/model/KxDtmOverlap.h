#pragma once
// KxDtmOverlap: the common part of two triangles of two terrain models (KxDtmBase::ClipTrianglePair), split along
// the line where both surfaces have the same height, with the prism volumes and areas of its two parts.
//
// Vertices are numbered from 1 in the descriptions (index + 1). The first part is vertices 1 to count, the
// second part count to split (0: not split, no second part). A vertex's value is the height difference D = later
// minus earlier surface, except at the ends of the zero line (vertices count and split when split >= 1), which hold
// the earlier triangle plane's height. A vertex's rank is the edge priority of the edge from it to the next.

#include <cstdint>

/// One triangle of a model for the overlay: plan position (m), height (shift included) and the edge priority of
/// the edge from each vertex to the next (KxDtmBase::GetEdgeRank).
struct KxDtmPrismTriangle
{
    double x[3];
    double y[3];
    double z[3];
    std::int64_t rank[3];
};

struct KxDtmOverlap
{
    static constexpr int kCapacity = 24;
    double x[kCapacity];
    double y[kCapacity];
    double value[kCapacity];
    std::int64_t rank[kCapacity];
    int count = 0;
    int split = 0;
    /// Per part: the horizontal area (m²), the area in space on the earlier and on the later triangle's plane and
    /// the prism volume (m³, signed: positive where the later surface lies higher).
    double area[2] = {0.0, 0.0};
    double area3dEarlier[2] = {0.0, 0.0};
    double area3dLater[2] = {0.0, 0.0};
    double volume[2] = {0.0, 0.0};
};
