#pragma once
// KxRect3PointsReport: the list "Geo.Rect3P" of a rectangle through three points: one row per corner 1 to 4 with
// its name, the point as typed (the fourth: its computed corner), its place in the rectangle and the shift between
// them (m), then the mean shifts SIGMAE, SIGMAN over the four corners and SIGMA from both. Coordinates and shifts
// are written with the project's coordinate decimals.
//
// No UI; the UI thread (the report writer).

#include "linecons/KxRect3Points.h"

#include <QString>

class KxReports;

class KxRect3PointsReport
{
public:
    /// One corner of the list.
    struct Row
    {
        QString name;
        KxPoint typed; ///< as typed; the fourth corner: its computed position (m)
    };

    /// Writes the list; 0 when the template cannot be loaded (nothing written then). A shift that rounds to zero
    /// at the position decimals of the precision level is written as 0.
    static int Write(KxReports& reports, const Row rows[4], const KxRect3Points::Result& result,
                     int positionDecimals);
};
