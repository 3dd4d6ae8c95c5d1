#pragma once
// KxAxisIntersections: the crossings of an alignment (KxAxis) with another alignment, with a straight line and with
// perpendiculars at its stations, and the area that the alignment at an offset encloses with the chord from its end
// back to its start. The element geometry is KxHzElement's (Intersect, GetExtent, AddAreaPart).
//
// Units and conventions: metres, x east, y north; offsets positive to the right of the direction of stationing;
// an area is positive for a clockwise figure before its size is taken.
//
// Results: the crossing operations answer the number of values in their first result array, -1 when an array
// refuses a value (the values added so far stay). Result arrays insert in order when they were made sorted.
//
// Speed: two alignments are intersected pair by pair only where the cached extents of their elements overlap; the
// extents of the other alignment are kept in a tree over consecutive elements, so each element of this alignment
// meets only the few elements near it (and not all pairs). A line is tested against the elements whose extent
// overlaps its box.
//
// Areas: area, centroid and perimeter are boundary integrals along the offset lines (Gauss-Legendre over pieces
// that turn at most 0.1 rad) closed by chords, exact to well below 1e-4 m² also on transitions at an offset; the
// element rows of the list are those of KxHzElement::AddAreaPart.
//
// Lists: IntersectOrtho and CalculateArea write the templates "Axis.IntersectOrtho" and "Axis.CalculateArea" to the
// reports given (null: no lists). UI thread only.

#include "geometry/KxPoint.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxAxis;
class KxDoubleArray;
class KxReports;

/// A point of a perpendicular crossing: plan position and elevation (m; 1e100 when the alignment has none).
struct KxAxisCrossPoint
{
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
};

class KxAxisIntersections
{
public:
    /// Extension flags of IntersectAxis: lengthen before the first element, after the last one.
    static constexpr int kExtendStart = 1;
    static constexpr int kExtendEnd = 2;
    /// How far a perpendicular reaches beyond the other alignment's ends (m).
    static constexpr double kPerpendicularReach = 1000.0;

    /// The operations on the alignment (not owned); lists go to the reports (not owned; null: no lists).
    explicit KxAxisIntersections(const KxAxis& axis, KxReports* reports = nullptr);

    /// The crossings of this alignment at `offset` with the other at `otherOffset`: per crossing the station on
    /// this alignment in `stations` and on the other in `otherStations`. The extension flags lengthen an alignment
    /// along its end tangents by the larger of 1000 m and half its station length. Equal element pairs are
    /// skipped. The number of values in `stations`, -1 when an array refused one.
    int IntersectAxis(const KxAxis& other, KxDoubleArray& stations, KxDoubleArray& otherStations, double offset,
                      double otherOffset, int extend, int otherExtend) const;
    /// The crossings of the line from (x1, y1) to (x2, y2) with the alignment at the offset: the alignment's
    /// stations and (when given) the distances from point 1 along the line. A `from` below the first station
    /// lengthens the first element backwards to it, a `to` beyond the last station the last element forwards
    /// (1e100: not lengthened). The number of values in `stations`; 0 for a line shorter than 1e-4 m, -1 when an
    /// array refused a value.
    int IntersectLine(double x1, double y1, double x2, double y2, KxDoubleArray& stations, KxDoubleArray* distances,
                      double offset, double from, double to) const;
    /// The crossings of the perpendicular at the station, from offset a to offset b, with the other alignment at
    /// `otherOffset` (lengthened by 1000 m at both ends): the stations on the other (the array is emptied first).
    /// point and tangent (may be null) receive this alignment's point and unit tangent at the station. The number
    /// of crossings.
    int IntersectOrthoSingle(const KxAxis& other, double station, double offsetA, double offsetB,
                             KxDoubleArray& otherStations, KxPoint* point, KxPoint* tangent, double otherOffset) const;
    /// The perpendiculars at the stations (in their order) crossing the other alignment within this alignment's
    /// station range ±0.001 m and the other's ±1000.001 m: per crossing the point on this alignment at `distance`
    /// (height 0) and its station, and where the other has an element there the point on it at `otherDistance`
    /// with its elevation; with `list` the rows of "Axis.IntersectOrtho". The number of points on the other.
    std::int64_t IntersectOrtho(const KxAxis& other, const KxDoubleArray& stations, double offsetA, double offsetB,
                                std::vector<KxAxisCrossPoint>& points, std::vector<KxAxisCrossPoint>& otherPoints,
                                KxDoubleArray& pointStations, int list, double distance, double otherDistance) const;
    /// The area enclosed by the alignment at the offset and the chord from its end back to its start (m², not
    /// negative) with its centroid and perimeter (outputs may be null; set to 0 first and left so for an area below
    /// 0.001 m²). With a list number of 1 or more the rows of "Axis.CalculateArea" under the title (null or blank:
    /// the alignment's name).
    double CalculateArea(double* east, double* north, double* perimeter, double offset, const QString* title,
                         int listNumber) const;

private:
    int AddCrossings(const std::vector<double>& own, const std::vector<double>& theirs, KxDoubleArray& stations,
                     KxDoubleArray* otherStations) const;
    void ListCrossing(KxReports& reports, double station, double otherStation, const KxAxisCrossPoint& q1,
                      const KxAxisCrossPoint& q2, const KxAxis& other) const;

    const KxAxis& m_axis;
    KxReports* m_reports = nullptr;
};
