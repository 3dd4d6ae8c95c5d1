#pragma once
// KxEpochTimeDiagrams: the time-distance diagrams of the epoch comparison: over a calendar or logarithmic time
// axis, how one component of the selected points changed from epoch to epoch (mask 1 first coordinate, 2 second, 3
// plan distance, 4 height, 7 spatial distance; along an alignment station and offset), relative to the first epoch
// (displacement) or the previous one (velocity). One diagram for all selected points or one per point, each a sheet
// with its plan frame. The world x of a sheet is the days since the axis start, its y the change in metres.
//
// UI thread only.

#include "deformation/KxEpochDiagramOps.h"
#include "deformation/KxEpochVectorDiagrams.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxDrawBase;
class KxEpochSet;
class KxEpochSheetTarget;
class KxReports;

class KxEpochTimeDiagrams
{
public:
    enum : unsigned
    {
        kTooHigh = 29199,
    };
    /// The band of a time axis on the sheet (cm): left edge, top, width and height.
    struct Band
    {
        double x0, top, width, height;
    };

    KxEpochTimeDiagrams(const KxEpochVectorDiagrams::Setup& setup, KxEpochSheetTarget& target, KxReports& reports);

    /// One diagram of all selected rows for the mask; 1 when made.
    int DrawTimeDistDiagram(int mask);
    /// One diagram of the row for the mask; 1 when made.
    int DrawPointTimeDistDiagram(std::int64_t row, int mask);
    int HasDiagrams() const { return m_made; }
    int Warnings() const { return m_warnings; }

    /// The smallest and largest converted change of the row (both from 0); largest - smallest.
    double GetChangeRange(std::int64_t row, int mask, double* smallest, double* largest) const;
    /// The change of p against the reference in the component of the mask: 1 easting, 2 northing, 4 height,
    /// 3 the 2D distance, otherwise the 3D distance.
    static double Change(const double p[3], const double reference[3], int mask);
    /// A calendar axis from t0 to t1 (days) in the band: years, with months and days when there is room.
    static void DrawCalendarAxis(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, double t0, double t1,
                                 const Band& band);
    /// A logarithmic axis of the days since t0 in the band with day, month and year ticks; its factor (cm per
    /// decade).
    static double DrawLogTimeAxis(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, double t0, double t1,
                                  const Band& band);

private:
    struct Layout;
    double Param(int index) const;
    bool WithTimes() const;
    int Draw(std::int64_t row, int mask);
    /// The coordinates (first, second, height) of the row in the epoch; false when absent.
    bool RowPoint(std::int64_t row, int epoch, double p[3]) const;
    /// The boxes, the value and time axes, the legend head and the epoch lines.
    void DrawAxes(KxDrawBase& sheet, Layout& layout, std::int64_t row, int mask);
    void DrawCurves(KxDrawBase& sheet, const Layout& layout, const std::vector<std::int64_t>& rows, int mask);

    KxEpochVectorDiagrams::Setup m_setup;
    KxEpochSet& m_epochs;
    KxEpochSheetTarget& m_target;
    KxReports& m_reports;
    int m_made = 0;
    int m_warnings = 0;
};
