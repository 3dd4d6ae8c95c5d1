#pragma once
// KxDatumChangeRecord: the data of an undo record of a change of the project's reference system (kind 6). It keeps
// the system the project does not have at the moment and, so that undo and redo give back exactly the
// coordinates and radii they replace (a conversion back would differ by fractions of a millimetre), the positions
// of the converted points and the radii of the polylines' arcs before and after the change.

#include <cstdint>
#include <memory>
#include <vector>

class KxDatum;

struct KxDatumChangeRecord
{
    /// One converted point: its store index and its position and height (m) before and after.
    struct Point
    {
        std::int64_t index = 0;
        double before[3] = {};
        double after[3] = {};
        std::uint32_t validity = 0;
    };
    /// The radii (m) of the arcs of one polyline of the line table before and after.
    struct Radii
    {
        std::int64_t line = 0;
        std::vector<double> before;
        std::vector<double> after;
    };

    std::unique_ptr<KxDatum> datum;
    std::vector<Point> points;
    std::vector<Radii> lines;
};
