#pragma once
// KxFacadePlanDrawing: the facade elevation control plan drawn into a sheet's element store in the plan's own
// units (metres of the facade: x = station, y = height) - on layer "RAHMEN" the title block, the base band with the
// reference height and the stations of the ticks, a vertical line at every tick and a line at the top height; on
// layer "PUNKTE" every facade point as a symbol with its name and offset; on layer "GITTER" a cross every 5 m.
// The first element the store refuses ends the drawing.
//
// No UI; any thread.

#include "linecons/KxFacadePlan.h"

#include <QString>
#include <optional>
#include <vector>

class KxDrawBase;

class KxFacadePlanDrawing
{
public:
    /// A facade point of the plan.
    struct Point
    {
        QString name;
        QString objInfo; ///< the point's attribute text
        double station = 0.0;
        double height = 0.0;
        double offset = 0.0;
    };

    /// The plan of the points on the layout; `lowest` marks the lowest elevation of an alignment facade.
    KxFacadePlanDrawing(const KxFacadePlan::Layout& layout, std::vector<Point> points, const QString& facadeName,
                        std::optional<double> lowest = std::nullopt);

    /// The sheet parameters for KxSheetOutput::StartSheet: origin, unit matrix, width and height.
    void GetSheetParams(double params[8]) const;
    /// Draws the plan; false at the first element the store refused.
    bool Draw(KxDrawBase& sheet) const;

private:
    bool DrawFrame(KxDrawBase& sheet) const;
    bool DrawTicks(KxDrawBase& sheet) const;
    bool DrawLowest(KxDrawBase& sheet) const;
    bool DrawPoints(KxDrawBase& sheet) const;
    bool DrawGrid(KxDrawBase& sheet) const;
    bool Polyline(KxDrawBase& sheet, const std::vector<std::pair<double, double>>& sheetPoints) const;
    bool Line(KxDrawBase& sheet, double x1, double y1, double x2, double y2) const;
    double PlanX(double sheetX) const { return sheetX + m_layout.x0; }
    double PlanY(double sheetY) const { return sheetY + m_layout.y0; }

    KxFacadePlan::Layout m_layout;
    std::vector<Point> m_points;
    QString m_name;
    std::optional<double> m_lowest;
};
