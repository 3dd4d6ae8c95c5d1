#pragma once
// KxRelativePoint: the new point of the relative-coordinates entry of the polyline tasks, computed from the base
// point (the last vertex), the vertex before it and the values the user typed: polar (angle and distance) or
// rectangular (two offsets), in the grid directions or relative to the direction of the last segment at the base
// point, with the height from one of four height modes. With the reduction on, typed lengths are in the
// measurement horizon and enter the grid through the datum's distance reduction.
//
// Conventions: metres, x east, y north, 1e100 for a value not set; angles and bearings in gon, clockwise from
// north; an offset across the segment is positive to the right of its direction. Radii are signed (positive for
// a clockwise arc), the arc type "x" marks the longer of the two arcs.
//
// No user interface: the dialog KxPolyEnterCoordsDlg shows and reads the values.

#include "geometry/KxPoint.h"
#include "geometry/KxPoint3D.h"

#include <QString>
#include <cstdint>

class KxDatum;

class KxRelativePoint
{
public:
    static constexpr double kNotSet = 1e100;
    enum EntryMode : int { kPolar = 0, kRectangular = 1 };
    enum HeightMode : int { kHeight = 0, kHeightDifference = 1, kGradient = 2, kSlope = 3 };
    /// Validity bits of the new point.
    static constexpr std::uint32_t kPositionValid = 3;
    static constexpr std::uint32_t kHeightValid = 4;

    /// The two offsets as the dialog shows them: grid mode east (DX) and north (DY); segment mode along the
    /// segment (DL) and across it (DQ, positive to the right).
    struct Offsets
    {
        double first = 0.0;
        double second = 0.0;
    };
    /// A height of the new point (m, 1e100 for none) and its validity (4 for a height, 0 for none).
    struct Height
    {
        double z = kNotSet;
        std::uint32_t validity = 0;
    };

    /// The bearing (gon, 0 to 400) of the tangent at `end` of the segment from `start` with the signed radius
    /// and arc type; a straight segment for |radius| <= 1e-4. 1e100 when either point is unset, the points
    /// coincide or the radius is shorter than half the chord.
    static double TangentBearing(const KxPoint& start, double radius, const QString& type, const KxPoint& end);

    /// Re-bases: base (the last vertex), previous vertex (unset when none) with the radius and type of the
    /// segment from it to the base. Without a tangent bearing the values are relative to the grid.
    void SetBase(const KxPoint3D& base, const KxPoint3D& previous, double radius, const QString& type);
    const KxPoint3D& Base() const { return m_base; }
    /// 1e100 when there is no previous vertex or no tangent.
    double TangentBearing() const { return m_tangentBearing; }
    bool HasTangent() const { return m_tangentBearing != kNotSet; }

    /// 1: values relative to the last segment (only with a tangent); 0: relative to the grid.
    void SetSegmentRelative(int relative) { m_segmentRelative = relative && HasTangent() ? 1 : 0; }
    int SegmentRelative() const { return m_segmentRelative; }
    /// The height rule: the mode and its value (the Z height, the height difference, or the slope as rise over
    /// run) with the validity of its text (0 for an empty text). Modes 2 and 3 need base heights (Offered).
    void SetHeightRule(int mode, double value, std::uint32_t validity);
    /// 1 when the height mode can be used at the current base: "Z" always, "DZ" and "Neig." with a base height,
    /// "Verl." with the base and the previous vertex both having heights.
    int Offered(int mode) const;
    /// The datum and whether typed lengths are in the measurement horizon; without a datum nothing is reduced.
    void SetReduction(KxDatum* datum, int reduction);
    bool Reduces() const { return m_datum && m_reduction; }

    /// The height of a new point at the plan distance (m) from the base.
    Height HeightAt(double distance) const;

    /// The new point of rectangular offsets typed in the current horizon.
    KxPoint FromOffsets(const Offsets& typed) const;
    /// The new point of the angle (gon; relative to the segment in segment mode) and the distance typed in the
    /// current horizon.
    KxPoint FromPolar(double angle, double distance) const;
    /// The offsets of a new point in the current horizon; zero when the point is unset.
    Offsets OffsetsOf(const KxPoint& point) const;
    /// The angle (gon, 0 to 400; relative to the segment in segment mode) of a new point; 1e100 when it lies
    /// within 1e-5 m of the base.
    double AngleOf(const KxPoint& point) const;
    /// The distance of a new point from the base in the current horizon.
    double DistanceOf(const KxPoint& point) const;

    /// One length between the grid (toGrid 1: value in the measurement horizon to the grid; 0: back) at the
    /// new point's height rule and direction from the base; unchanged without a reduction or new point. The
    /// sign of the value is kept.
    double Convert(double value, const KxPoint& point, int toGrid) const;
    /// Both offsets between the horizons (switching the reduction: toGrid 0 grid to measurement horizon, 1
    /// back), each with the direction of its own axis, at the height of the new point they give; unchanged
    /// without a datum.
    Offsets ConvertOffsets(const Offsets& offsets, int toGrid) const;

private:
    /// The grid bearing (gon) of an offset's axis: 0 the first offset (east, or along the segment), 1 the second
    /// (north, or across the segment to the right).
    double AxisBearing(int axis) const;
    /// The grid vector of offsets along and across the segment, or east and north.
    KxPoint VectorOf(const Offsets& offsets) const;
    /// The height the reduction works at for a new point at the plan distance.
    double ReductionHeight(double distance) const;
    /// The length reduced at the base with that height along the bearing (gon) by the datum (toGrid as
    /// KxDatum::ReduceDist); the sign of the length kept, unchanged without a datum.
    double Reduce(double length, double bearing, double height, int toGrid) const;

    KxPoint3D m_base;
    KxPoint3D m_previous;
    double m_tangentBearing = kNotSet;
    int m_segmentRelative = 0;
    int m_heightMode = kHeight;
    double m_heightValue = kNotSet;
    std::uint32_t m_heightValidity = 0;
    KxDatum* m_datum = nullptr;
    int m_reduction = 0;
};
