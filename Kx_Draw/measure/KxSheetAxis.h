#pragma once
// KxSheetAxis: a polyline of a sheet taken as an alignment - its straight legs and circular arcs (exactly as the
// bulges give them, not by chords) stationed along the line from a start station, with the heights of its vertices
// as a gradient. A point gets its foot (the perpendicular on a leg or an arc, the vertex for a point in the wedge
// outside a corner, or the foot on a prolongation of an open line along its end tangents), its station and its
// offset, positive to the right of the line's direction.
//
// The units are those of the vertices: plan centimetres for a sheet's polyline, metres for its world copy.
// Directions are degrees counter-clockwise from the x axis.

#include <vector>

class KxDatum;
struct tagPOLYVERTEX;

class KxSheetAxis
{
public:
    /// One real vertex: position, height (0: none) and the bulge of the arc to the next vertex.
    struct Vertex
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        double bulge = 0.0;
    };

    /// A place on the alignment: the point and the direction of the line there.
    struct Place
    {
        double x = 0.0;
        double y = 0.0;
        double direction = 0.0;
    };

    /// A foot point: its station, the signed offset of the point and the foot's position.
    struct Foot
    {
        double station = 0.0;
        double offset = 0.0;
        double x = 0.0;
        double y = 0.0;
    };

    KxSheetAxis() = default;
    /// The alignment of the real vertices (arc points are left out); repeated positions count once. It is empty
    /// with fewer than two distinct positions.
    explicit KxSheetAxis(const std::vector<tagPOLYVERTEX>& vertices);
    explicit KxSheetAxis(const std::vector<Vertex>& vertices);

    bool IsEmpty() const { return m_elements.empty(); }
    /// The number of horizontal elements (legs and arcs).
    int ElementCount() const { return int(m_elements.size()); }
    double FirstStation() const { return m_dStart; }
    double LastStation() const { return m_dStart + m_dLength; }
    double Length() const { return m_dLength; }
    /// Closed: the last vertex lies on the first (no prolongations then).
    bool IsClosed() const { return m_bClosed; }

    /// Keeps element `side` (1 the first; above the count the last) alone and starts it at station 0.
    void KeepSide(int side);
    /// Runs the alignment the other way (same start station).
    void Reverse();
    void SetStartStation(double station) { m_dStart = station; }

    /// The place at the station; before the first and beyond the last station on the end tangents.
    Place At(double station) const;
    /// The foot of (x, y) with the smallest absolute offset whose station lies in [sMin, sMax] and offset in
    /// [dMin, dMax]; false when there is none.
    bool FindFoot(double x, double y, double sMin, double sMax, double dMin, double dMax, Foot* foot) const;
    /// The gradient's height at a station of the line (linear between the vertex heights); false outside the line
    /// or when no vertex has a height.
    bool Elevation(double station, double* height) const;
    /// The station reduced into the measuring horizon through the reference system: each element's part up to
    /// the station reduced at the part's start at the mean height of the part (the site level without heights),
    /// stations before the start along the start tangent. The alignment must be in world units.
    double ReducedStation(double station, KxDatum& datum) const;
    /// Points along the alignment between two stations, arcs by points at most `step` radians apart.
    std::vector<Place> Trace(double from, double to, double step) const;

private:
    struct Element
    {
        double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
        double za = 0.0, zb = 0.0;
        /// Station of the start relative to the alignment's start, and the length.
        double s0 = 0.0, length = 0.0;
        double bulge = 0.0;
        bool arc = false;
        /// Arc: centre, radius, angle of the start seen from the centre, signed sweep (radians).
        double cx = 0.0, cy = 0.0, r = 0.0, phi = 0.0, sweep = 0.0;
    };

    void Build(const std::vector<Vertex>& vertices);
    static Element MakeElement(const Vertex& a, const Vertex& b);
    void Restation();
    /// The place `along` from the element's start (may lie outside 0 .. length on a leg).
    static Place PlaceOn(const Element& e, double along);
    void Consider(const Foot& candidate, double sMin, double sMax, double dMin, double dMax, Foot* best,
                  bool* found) const;
    double ElementHeight(const Element& e, double from, double to, KxDatum& datum) const;

    std::vector<Element> m_elements;
    double m_dStart = 0.0;
    double m_dLength = 0.0;
    bool m_bClosed = false;
    bool m_bHeights = false;
};
