#pragma once
// KxDtmLineCrossings: the check of the polylines that the line import builds into a terrain model - where they cross
// one another.
//
// The result is that of the plain pair loop: for every pair of lines (i, then j > i, in the order the lines were
// handed in) the intersections of the two lines proper (KxDrawBase::CalcIntersection without prolongations, arcs
// included) in the order that function gives them; an intersection counts unless a project point lies within
// kTolerance (0.0001 m) of it or it lies within kTolerance of the start or end of either line, so lines that share a
// point or touch at an end do not cross. Only the pairs whose extents overlap are intersected: they come from a
// sweep over the lines' extents in x, so that many short breaklines cost about n log n instead of n². The
// error-file listing and the question go through the feedback. Coordinates in metres, x east and y north. Any
// thread.

#include "drawing/KxPolyVertex.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class KxFeedback;

/// One crossing of two lines: their indices (first < second) and the position (m).
struct KxDtmLineCrossing
{
    std::int64_t first = 0;
    std::int64_t second = 0;
    double x = 0.0;
    double y = 0.0;
};

class KxDtmLineCrossings
{
public:
    /// The distance (m) within which an intersection is a shared point and no crossing.
    static constexpr double kTolerance = 0.0001;
    /// The strings of the listing: heading, column header, the question.
    static constexpr unsigned kHeading = 16304;
    static constexpr unsigned kColumns = 16305;
    static constexpr unsigned kGoOnAnyway = 16306;

    /// Whether a project point lies within the tolerance (m) of the position.
    using NearPoint = std::function<bool(double x, double y, double tolerance)>;

    /// The crossings among the lines (vertices as polyline vertices with arcs), in the order of the pair loop. The
    /// feedback shows the progress i × 100 / count every 20th line of the sweep; false when it was stopped (the
    /// crossings are then incomplete).
    static bool Find(const std::vector<std::vector<tagPOLYVERTEX>>& lines, const NearPoint& nearPoint,
                     std::vector<KxDtmLineCrossing>& crossings, KxFeedback& feedback);
    /// Writes the crossings to the error file under the heading and the column header, one line per crossing with
    /// both (trimmed) line names and east and north, and asks whether the lines shall be imported anyway; true for
    /// "Ja" (and when there is no crossing).
    static bool ReportAndAsk(const std::vector<KxDtmLineCrossing>& crossings, const std::vector<QString>& names,
                             KxFeedback& feedback);
};
