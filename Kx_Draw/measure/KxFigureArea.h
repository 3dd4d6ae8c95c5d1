#pragma once
// KxFigureArea: the world area of a polyline or area element of a sheet and the plan point its label refers to,
// and the label text in one of the ten area units (string 12232). An open figure counts as closed by the side from
// its last vertex to its first. With equal horizontal and vertical scales, or without arcs, the plan area (arcs as
// circular segments) is scaled to square metres; otherwise the outline is converted point by point.

#include "geometry/KxPoint.h"

#include <QString>

class KxDatum;
class KxDrawSheet;
struct tagDRAWDESC;

class KxFigureArea
{
public:
    /// "(m²)|m²|qm|km²|qkm|ar|ha|sq.ft.|sq.yd.|acres"
    static constexpr unsigned kAreaUnits = 12232;
    static constexpr int kUnitCount = 10;

    struct Result
    {
        /// Square metres.
        double area = 0.0;
        /// Plan coordinates.
        KxPoint labelPoint;
        bool corrected = false;
    };

    /// The area of the element on the sheet; corrected by `datum` when it is given.
    static Result Of(const KxDrawSheet& sheet, const tagDRAWDESC* e, KxDatum* datum);
    /// Square metres times this factor give the unit's value (1 for unknown codes).
    static double UnitFactor(int unit);
    /// The label: the value in the unit with `decimals` (0 to 10), for every unit but 0 a blank and the unit's
    /// text, " (k)" when corrected.
    static QString Label(double squareMetres, int decimals, int unit, bool corrected);
};
