#pragma once
// KxTideList: the lists of the tide correction: the active gauges ("Sonar.CorrectTidalEffect1"), their merged time
// table ("Sonar.CorrectTidalEffect2") and the points with their tides ("Sonar.CorrectTidalEffect3"). Gauge numbers
// are the places in the list of active gauges; a template that does not load leaves its list out.

#include "tide/KxTideCorrection.h"

#include <vector>

class KxReports;

class KxTideList
{
public:
    /// The gauge rows (file, station, position and distance to the centre when placed) and the merged time table.
    /// 1 when the gauge list was written.
    static int WriteGauges(KxReports& reports, const KxTideCorrection& tide, const std::vector<const KxGauge*>& gauges,
                           double centreX, double centreY);
    /// One row per computed point (its time, position, old height, tide, new height, the gauges that gave a level
    /// and each gauge's distance and level); rows of points without a time read are written without tide.
    /// 1 when the point list was written.
    static int WritePoints(KxReports& reports, const std::vector<KxTideCorrection::Point>& points,
                           const KxTideCorrection::Result& result);
};
