#pragma once
// KxPlanSurface: one pavement book of a project as the plan generation draws it - the lanes left and right of its
// alignment (KxPlanLane) with their defining points, widths, edge offsets, rises and crossfalls, and the book's main
// drawing description (eleven "|" fields: drawn, left and right lane counts, from and to station, crossfall
// decimals and unit, super-elevation of the wedges, width decimals, text height in mm, station labels). The
// pavement library implements it over its books (KxProfiles::GetPlanSurface); the plan builder sees nothing else.
//
// Stations and offsets in m along and across the alignment (offsets signed, negative left), widths unsigned,
// crossfalls in percent. UI thread only.

#include <QString>

class KxPlanLane
{
public:
    /// A width transition of a span between two lane points: its start station, length and curvature (1/m).
    struct Transition
    {
        double station = 0.0;
        double length = 0.0;
        double curvature = 0.0;
    };

    virtual ~KxPlanLane() = default;
    /// 0 plain, 1 with a unit text of its own (GetTypeUnit).
    virtual int GetType() const = 0;
    virtual QString GetTypeUnit() const = 0;
    virtual int GetPointCount() const = 0;
    virtual double GetPointStation(int point) const = 0;
    virtual double GetPointWidth(int point) const = 0;
    /// The transitions at the start and at the end of the span from the point to the next one.
    virtual Transition GetStart(int point) const = 0;
    virtual Transition GetEnd(int point) const = 0;
    /// The lane's width at the station.
    virtual double GetWidth(double station) const = 0;
    /// The offset of the lane's outer edge at the station; exact: at a lane point its stored width, unrounded.
    virtual double GetOffset(double station, int exact) const = 0;
    /// The height of the lane's outer edge above the alignment at the station.
    virtual double GetRise(double station) const = 0;
    /// The crossfall at the station in percent, at a lane point as stored (a kerb: its height in m).
    virtual double GetCrossfall(double station) const = 0;
};

class KxPlanSurface
{
public:
    virtual ~KxPlanSurface() = default;
    virtual QString GetAxisName() const = 0;
    virtual int IsSelected() const = 0;
    virtual void Select(int mark) = 0;
    /// The main drawing description; a book without one gets "1|L|R|first|last|" and the six defaults (crossfall
    /// decimals, unit, super-elevation, width decimals, text height, station flag; null: 3, 0, 1, 2, 1.6, 1).
    virtual QString GetDrawInfo(const double* defaults) = 0;
    virtual void SetMainDrawInfo(const QString& text) = 0;
    virtual int GetLlaneCount() const = 0;
    virtual int GetRlaneCount() const = 0;
    /// The lane of the signed number (negative left, positive right, from 1); null for none.
    virtual const KxPlanLane* GetLane(int number) const = 0;
    /// The surface's height above the alignment at the station and offset.
    virtual double GetRise(double station, double offset) const = 0;
};
