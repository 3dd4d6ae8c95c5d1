#pragma once
// KxMiddleLineReport: the list "CoorLine.MidLine" of a middle line: the height rule, the names of line 1, line 2 and
// the middle line, then per pair the vertex of line 1, the vertex of line 2 and the new point, each with its
// position, height and the radius of the arc to the next pair (empty for a straight segment and for the last pair),
// and the plane distance between the paired vertices. Numbers go to the list as texts of 8 decimals.
//
// No UI; the project's thread.

#include "linecons/KxMiddleLine.h"

#include <QString>
#include <QStringList>
#include <vector>

class KxReports;

class KxMiddleLineReport
{
public:
    struct Input
    {
        QString heightText;
        QString line1;
        QString line2;
        QString middle;
        QStringList names; ///< the names of the new points, one per pair
    };

    /// Writes and outputs the list and shows it; 0 when the template cannot be loaded (nothing written).
    static int Write(KxReports& reports, const Input& input, const std::vector<KxMiddleLine::Pair>& pairs);
};
