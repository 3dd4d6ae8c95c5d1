#pragma once
// PolygonAreaWithLabelPoint: the signed area of a polygon and a point inside it where its label can stand. Volume
// and section hatchings label each area with its size; the label must lie inside the area even where the outline
// is bent (a sliver between two profiles that crosses itself on a hill leaves its centroid outside).
//
// The label point is the centroid when that lies inside and at least `tolerance` from every side; otherwise the
// middle of the widest stretch inside the polygon on one of eight horizontal lines (through the centroid and at the
// inner eighths of the height). A polygon without area (|area| at most tolerance²) is labelled at the mean of its
// vertices.
//
// No state; any thread.

#include "geometry/KxPoint.h"

#include <cstdint>

/// The area (m², positive for counter-clockwise vertices) of the polygon of the `count` vertices (xs[k], ys[k])
/// from index `start` (closed implicitly; a repeated first vertex at the end changes nothing), and its label point
/// into `point` (unset for fewer than three vertices, the area then 0).
double PolygonAreaWithLabelPoint(const double* xs, const double* ys, std::int64_t start, std::int64_t count,
                                 KxPoint& point, double tolerance);
