#pragma once
// KxLinePart: the part of a project line that the line part selection hands to the polyline dialog: the rows of
// the line's vertices in the chosen direction (each with the arc of the leg to the next row), the marks of the
// rows, which live in user slot 2 of the point store (1 take the point, 0 leave it), and the marked run in that
// direction. Reading the line backwards never changes it: the rows are turned around here, each arc moving to
// the row at the other end of its leg with its sign flipped.
//
// Radii are signed (positive clockwise, metres); arc type 1 is the long arc ("x"). No user interface.

#include "geometry/KxPoint3D.h"

#include <cstdint>
#include <vector>

class KxCoorLine;
class KxDatum;
class KxPointArray;

class KxLinePart
{
public:
    /// The user slot of the point store that holds the marks.
    static constexpr int kMarkSlot = 2;

    /// One vertex row: its point index, and the arc (radius 0 for none) of the leg to the next row.
    struct Row
    {
        std::int64_t point = -1;
        double radius = 0.0;
        unsigned arcType = 0;
    };

    /// The vertex rows of the line, against its direction when reversed; holes are skipped.
    static std::vector<Row> Rows(const KxCoorLine& line, int reversed);
    /// Sets the marks of all points of the line to 1 (a fresh pick takes the whole line).
    static void MarkAll(const KxCoorLine& line, KxPointArray& points);
    static bool IsMarked(const KxPointArray& points, std::int64_t point);
    /// The marked rows in their order. A row keeps its arc only when the next row is marked too (the leg is
    /// taken whole); the last marked row has none.
    static std::vector<Row> MarkedRun(const std::vector<Row>& rows, const KxPointArray& points);
    /// The number of marked rows.
    static int MarkedCount(const std::vector<Row>& rows, const KxPointArray& points);
    /// The radius shown in the measurement horizon: reduced at the middle of the arc's end points with the mean
    /// of their heights (the one height when only one has it, else the datum's site level); the sign kept.
    static double ReducedRadius(double radius, const KxPoint3D& from, const KxPoint3D& to, KxDatum& datum);
};
