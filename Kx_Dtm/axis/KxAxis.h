#pragma once
// KxAxis: one alignment of a project - the least of it that the terrain model's sections need: a name and a plan
// polyline of straight elements, stationed from its first vertex onwards. Every vertex between two elements is a
// kink. The parallel at an offset is the polyline of the elements' own parallels (at a kink they leave a gap on the
// outer side and overlap on the inner one).
//
// Stations, offsets and coordinates in metres, x east, y north; an offset is positive to the right of the direction
// of stationing; bearings in gon, clockwise from north. UI thread only.

#include "geometry/KxPoint.h"

#include <QString>

#include <vector>

class KxRect;

class KxAxis
{
public:
    /// Results of GetPosition besides the element index (0 or more).
    static constexpr int kBeforeStart = -1;
    static constexpr int kBeyondEnd = -2;
    static constexpr int kNoGeometry = -3;
    static constexpr int kKink = -5;

    /// The alignment of the name along the vertices (at least two, none repeated) from the station of its first one.
    KxAxis(const QString& name, std::vector<KxPoint> vertices, double startStation = 0.0);

    const QString& GetName() const { return m_name; }

    /// The plan position (x, y) at the station and offset and the direction there: sine and cosine of the bearing,
    /// the bearing (gon) and the curvature (1/m, 0 on a straight). The index of the element (0 or more); kKink on a
    /// vertex between two elements (within 1e-9 m; the direction of the element that begins there); kBeforeStart or
    /// kBeyondEnd outside the stations, extrapolated along the first or last element when mode is not 0 (nothing
    /// written with mode 0); kNoGeometry without two vertices.
    int GetPosition(double station, double offset, double* x, double* y, double direction[4], int mode) const;
    /// The first and last station (m); 0 without two vertices, else 1.
    int GetMinMaxStation(double* first, double* last, int unused) const;
    /// The bounding rectangle of the parallel at the offset between the stations (limited to the alignment's own),
    /// widened by the margin (m).
    void GetMinMaxBox(KxRect& rect, double margin, double offset, double first, double last) const;
    /// The crossings of the segment (x1, y1) - (x2, y2) with the parallel at the offset between the stations: per
    /// crossing the station and the plan distance from (x1, y1), appended in the order of the elements. Their
    /// number; -1 for a segment of no length or an alignment without two vertices.
    int IntersectLine(double x1, double y1, double x2, double y2, std::vector<double>& stations,
                      std::vector<double>& distances, double offset, double first, double last) const;

private:
    /// The element holding the station (the last one beyond the end, the first before the start).
    std::size_t ElementAt(double station) const;

    QString m_name;
    std::vector<KxPoint> m_vertices;
    /// The station of each vertex.
    std::vector<double> m_stations;
};
