#pragma once
// KxRect3Points: the rectangle through three measured corners of a building or a plot, as the task "Rechteck durch
// 3 Punkte" offers it: the seven completions of KxGeometry::GetRect3P (0 to 2 on the long side, 3 to 5 on the
// short side, 6 the best-fit rectangle), the new fourth corner, where each measured point has to move and the
// labels of the solution list, numbered with the measured points they refer to.
//
// Metres, x east, y north; a coordinate of 1e100 is not set. No UI; any thread.

#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"

#include <QString>
#include <QStringList>
#include <optional>

class KxFeedback;

class KxRect3Points
{
public:
    static constexpr int kSolutionCount = 7;
    /// "Ausgleichendes Rechteck": every measured point moves; the fourth corner is c4.
    static constexpr int kFittedSolution = 6;

    /// A completed rectangle.
    struct Result
    {
        KxPoint corners[4]; ///< c1 to c4 in order around the rectangle (m)
        KxLine shifts[3];   ///< from a measured point to its corner; unset where nothing moves
        KxPoint fourth;     ///< the new corner: c3, in the best-fit rectangle c4
    };

    /// The rectangle of the solution (0 to 6) through the three points; none when GetRect3P refuses (an unset or
    /// two equal points, a best fit that does not settle, which the feedback is told).
    static std::optional<Result> Compute(int solution, const KxPoint points[3], KxFeedback& feedback);
    /// The shift line that starts at the measured point, null when the point keeps its place.
    static const KxLine* ShiftOf(const Result& result, const KxPoint& point);
    /// Where the measured point goes: the end of its shift line, else the point itself.
    static KxPoint Target(const Result& result, const KxPoint& point);
    /// The seven labels of the solution list from the "|"-separated parts, parts 0, 2, 3 and 5 formatted with the
    /// number (1 to 3) of the point they name: the start and the far point of the long side, the start and the far
    /// point of the short side (a point equal to neither point 1 nor point 2 is number 3). Empty when a point is
    /// unset.
    static QStringList Labels(const QString& parts, const KxPoint points[3]);
};
