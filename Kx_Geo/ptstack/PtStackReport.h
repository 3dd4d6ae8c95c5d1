#pragma once
// PtStackReport: the list of one point of the point stack - the point with its accuracy and the orientation of the
// directions measured at it, the known points it is tied to, then every observation of the plain table beside its
// working (reduced) value, the value computed from the coordinates and the difference, "???" where the working
// record is switched off. Templates "Geo.CalcPointStack2" (new list) and "Geo.CalcPointStack3" (distances, height
// and coordinate differences), "Geo.CalcPointStack4" or, with the list style flag, "Geo.CalcPointStack5"
// (directions and zenith angles, differences in angle units or as lateral deviations in metres).
//
// The plain and the working table hold the same observations in the same order (PtStack::Calculate). Metres and
// gon. UI thread only (the report writer).

#include "ptstack/PtStack.h"

#include <QString>

class KxObsTable;
class KxPointArray;
class KxReports;

class PtStackReport
{
public:
    /// The string of the observation type texts ("Strecke|Richtung|...|D-Höhe").
    static constexpr unsigned kTypeTexts = 24222;

    /// Lists the point `name` computed as `result` (first solution) for the component mask; `reduced`: the working
    /// table holds reduced distances and directions; `listStyle` 1 lists directions and zenith angles with
    /// "Geo.CalcPointStack5". False when a template cannot be loaded (nothing is written when the first one fails).
    static bool ReportPoint(KxReports& reports, const QString& name, KxPointArray& points, const KxObsTable& plain,
                            const KxObsTable& working, int reduced, const PTSTACKPOS& result, unsigned mask,
                            const PTSTACKSTAT& stat, int listStyle);

    /// Part `kind` 3..8, or for kind 9 the component 1..3, of the type texts.
    static QString TypeText(int kind, int component);
    /// The orientation (gon, 0..400) of the directions measured at `position` (kind 4, from = 0) to targets with a
    /// position, as the mean of bearing minus direction, and the standard deviation of that mean (gon); 0 and 0
    /// without such a direction.
    static void Orientation(KxPointArray& points, const KxObsTable& table, const double position[3],
                            double& orientation, double& sigma);
};
