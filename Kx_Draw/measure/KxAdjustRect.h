#pragma once
// KxAdjustRect: the rectangle that a drawing sheet's task fits to three points - typed in or clicked, for example
// three measured corners of a building - by the seven completions of the geodetic library's plane geometry
// (KxRectCompletion::GetRect3P: 0 to 2 on the long side, 3 to 5 on the short side, 6 the best-fit rectangle), the closed
// polyline that carries it and the offsets of the three points from their nearest corners.
//
// Plan coordinates (centimetres on the sheet) or any other plane system, x to the right, y up; a coordinate of
// 1e100 is not set. No UI; any thread.

#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class KxFeedback;
struct tagDRAWDESC;

class KxAdjustRect
{
public:
    static constexpr int kSolutionCount = 7;

    /// A fitted rectangle.
    struct Result
    {
        /// In order around the rectangle.
        std::array<KxPoint, 4> corners;
        /// From a given point to the corner it determines; unset where the solution has fewer.
        std::array<KxLine, 3> residuals;
    };

    /// The rectangle of the solution (0 to 6) through the three points; none with an unset point, two equal
    /// points (closer than 1e-7), a solution outside 0 to 6 or a best fit that does not settle (the feedback is
    /// told).
    static std::optional<Result> Compute(int solution, const std::array<KxPoint, 3>& points, KxFeedback& feedback);
    /// The seven entries of the solution list from the "|"-separated parts; parts 0, 2, 3 and 5 are formatted with
    /// the number (1 to 3) of the point they name: the start of the long side, the far point of the long side, the
    /// start of the short side and the far point of the short side. Empty when a point is unset.
    static QStringList SolutionLabels(const QString& parts, const std::array<KxPoint, 3>& points);
    /// The index of the corner nearest to the point (the first one on equal distances).
    static int NearestCorner(const Result& result, const KxPoint& point);
    /// The point minus its nearest corner.
    static KxPoint Residual(const Result& result, const KxPoint& point);
    /// A closed polyline of five vertices: the corners and the first one again, at height 0, without arcs. The
    /// caller owns it; null when it cannot be allocated.
    static tagDRAWDESC* CreateElement(const Result& result);
};
