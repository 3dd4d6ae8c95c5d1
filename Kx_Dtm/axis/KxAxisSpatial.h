#pragma once
// KxAxisSpatial: an alignment with its gradient as a curve in space, and its stations in the reduced system of a
// datum. Lengths in space along the rounded gradient and their inverse, the spatial perpendicular of a 3D point
// (station, height above the tangent, lateral offset, distance), the point at a spatial station with an offset and
// a height perpendicular to the tangent, distances and stations reduced to the datum's horizon element by element,
// and the station of an alignment's point on a reference alignment.
//
// Units and conventions: metres, gon; the slope angle at a station is atan(grade / 100), the zenith angle of the
// tangent atan2(100, grade) in gon (100 for a level tangent). An alignment without gradient counts as level: its
// length in space is the station difference from its start; the spatial perpendicular and the point at a spatial
// station need a gradient and give nothing without one.
//
// The object only reads the alignment it is made for (which must outlive it). UI thread only.

#include <cstdint>

class KxAxis;
class KxDatum;
class KxReports;

class KxAxisSpatial
{
public:
    /// Station that operations answer when they find none.
    static constexpr double kNoStation = 1e100;

    explicit KxAxisSpatial(const KxAxis& axis) : m_axis(axis) {}

    /// The length in space along the rounded gradient from its first vertex to the station (m); before the
    /// gradient the (negative) station difference, beyond its last vertex the horizontal difference is added.
    double GetLength3D(double station) const;
    /// The station whose length in space is the given one, within 1e-4 m.
    double GetStation(double length3D) const;
    /// The component of (point - alignment point at the station) along the unit tangent in space; distance the
    /// spatial distance, offset the horizontal offset (right positive). Outputs may be null.
    double MultiplyByTang3D(double station, const double point[3], double* distance, double* offset) const;
    /// The spatial perpendicular foot of the point (validity bits 1, 2 and 4 needed) with a horizontal offset in
    /// [dMin, dMax]: 1 when found. extremes (may be null) widens [0] min, [1] max offset, [2] min, [3] max height
    /// above the tangent, [4] max distance; foot (may be null) receives the foot (x, y, z). With reports the fields
    /// "XEAST" to "XDIST" are set (empty texts when nothing is found).
    int OffsetSpatial(const double point[3], std::uint32_t validity, double dMin, double dMax, double extremes[5],
                      KxReports* reports, double foot[3]) const;
    /// The point at the spatial station and the point at the horizontal offset moved by the height perpendicular
    /// to the tangent: result [0..2] alignment point, [3] station, [4] direction (gon, -200..200), [5] zenith angle,
    /// [6..8] offset point, [9..11] the point above it. 1, or 0 where the alignment gives no point.
    int TransSpatial(double length3D, double offset, double height, double result[12], KxReports* reports) const;
    /// The distance reduced to the datum's horizon at the alignment's mean location (back with inverse); without
    /// datum unchanged.
    double GetReducedDist(double distance, KxDatum* datum, int inverse) const;
    /// The station reduced element by element (with inverse: the coordinate station of a reduced one); without
    /// datum unchanged.
    double GetReducedStation(double station, KxDatum* datum, int inverse) const;
    /// The station on the reference alignment of this alignment's point at the station; kNoStation when its
    /// perpendicular foot lies farther than 50 m or beyond 1000 m past the reference's ends. Without reference the
    /// station itself.
    double GetRefStation(const KxAxis* reference, double station) const;
    /// The station of this alignment where the perpendicular of the reference alignment at refStation (offsets
    /// -50 to 50 m) crosses it; kNoStation without reference, where the reference gives no point, or unless there
    /// is exactly one crossing.
    double GetStationFromRefStation(const KxAxis* reference, double refStation) const;

private:
    struct Foot
    {
        double station = 0.0;
        double distance = 1e300;
    };
    double GradientStart() const;
    bool SearchRange(double* from, double* to, double* step) const;
    void ConsiderFoot(double station, const double point[3], double dMin, double dMax, Foot& best) const;
    double Bisect(double a, double ra, double b, const double point[3]) const;
    void ReportFoot(const Foot& best, const double point[3], double extremes[5], KxReports* reports,
                    double foot[3]) const;
    double ElementElevation(double from, double to, KxDatum& datum) const;
    double ReduceAt(const double point[2], double elevation, double length, double bearing, KxDatum& datum,
                    int inverse) const;
    double ReducedStationForward(double station, KxDatum& datum) const;
    double ReducedStationInverse(double station, KxDatum& datum) const;
    double ReducedPart(std::int64_t index, double from, double reach, double distance, KxDatum& datum,
                       int inverse) const;

    const KxAxis& m_axis;
};
