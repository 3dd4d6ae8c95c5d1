#pragma once
// KxAxisGradeChain: a gradient given as a chain of straight-grade and circular-rounding records (Toporail 2 "EP",
// Toporail 3 "d"/"c"), each starting where the one before ends, turned into the intersection-point form of the
// model: vertices (station, elevation, rounding radius) and gradient elements between them.
//
// Vertices: the start of a straight that follows no rounding; the intersection point of each rounding with its
// radius; for a chain that begins with a rounding a first vertex 1 m before it on its start grade, for one that
// ends with a straight its end, for one that ends with a rounding a last vertex 1 m after it on its end slope.
// The intersection point of a rounding of radius R from grade angle a to grade angle b (the grade at the start of
// the record after it) lies at T = |R|·tan(|b − a|/2) along its start tangent from its start (s, z): the circle is
// fixed by its start, both grades and its radius, which the files give to many more places than the end point
// that the next record starts at (the design's mean of both tangents equals it for exact data and adds the
// rounding of that end point). The end of the last rounding comes from its circle: centre (s + R·sin a,
// z − R·cos a), a radius signed negative in a sag.
// Elements: between consecutive vertices, stations and elevations rounded to 4 decimals, curvature 1/|R| for
// |R| > 0.0002 m, circular roundings.
//
// A straight after a straight gives its start as a vertex in both formats (the Toporail 3 rules of the design
// would drop that grade break); a single rounding gets the vertex before it in both.

#include <vector>

class KxAxis;

class KxAxisGradeChain
{
public:
    /// One record: start station (m), start elevation (m), grade at its start (per mille), radius (m, signed:
    /// negative in a sag; 0 for a straight), length along the stationing (m), whether it is a rounding.
    struct Record
    {
        double station = 0.0;
        double elevation = 0.0;
        double grade = 0.0;
        double radius = 0.0;
        double length = 0.0;
        bool rounding = false;
    };
    /// A vertex: station (m), elevation (m), rounding radius (m, signed as read).
    struct Vertex
    {
        double station = 0.0;
        double elevation = 0.0;
        double radius = 0.0;
    };

    /// The vertices of the chain (none for an empty chain).
    static std::vector<Vertex> Vertices(const std::vector<Record>& records);
    /// Appends the gradient elements between the vertices and makes the roundings circular. A refused element
    /// (start station not below its end) ends the building: with allOrNothing every element is removed again and
    /// the result is 0; otherwise what was built before stays and the result is 1 when an element was built.
    static int Build(KxAxis& axis, const std::vector<Vertex>& vertices, bool allOrNothing);
};
