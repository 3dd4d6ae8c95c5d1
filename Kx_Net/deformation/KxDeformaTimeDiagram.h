#pragma once
// KxDeformaTimeDiagram: the deformation wizard's time-distance diagrams: over a calendar or logarithmic time axis,
// how one component (1 easting, 2 northing, 4 elevation, 3 plan distance, 7 spatial distance) of matched points
// changed from epoch to epoch, in the wizard's units (lengths since the first epoch holding the point, or
// velocities since the previous one). One sheet 17.4 cm wide for all chosen rows, or one per row. The time span
// covers 16.4 cm from x = 1; a calendar axis gets 5 % of the span at both ends, a logarithmic one only at its end.
// In a deformation analysis that labels its significant points, their curves go to "SIGNIFICANT".
//
// Sheet lengths are centimetres, the sheet's y upwards from its lower edge; a sheet's world x is the days since the
// axis start. UI thread only.

#include "deformation/KxCompareLists.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxDrawBase;
class KxEpochSet;
class KxNetSheetTarget;

class KxDeformaTimeDiagram
{
public:
    /// What every time-distance diagram shares: the title (and whether it goes in front of the sheet names), the
    /// units, the logarithmic time axis and the scale denominator of the changes.
    struct Settings
    {
        QString title;
        bool titleInNames = false;
        KxCompareLists::Units units;
        bool logarithmic = false;
        double scale = 1;
    };
    /// The time axis of the epochs: its start and end (days) and the days per 100 sheet centimetres.
    struct TimeSpan
    {
        double t0 = 0;
        double t1 = 1;
        double axisScale = 1;
        bool logarithmic = false;
    };

    /// Over the epoch set, drawing onto new sheets of the target (both must outlive the diagram).
    KxDeformaTimeDiagram(KxEpochSet& set, KxNetSheetTarget& sheets, Settings settings);

    /// The time axis the diagrams draw; a logarithmic one over a day or less has no decade to show and is a
    /// calendar axis.
    TimeSpan GetTimeSpan() const;
    /// The sheet x of a time (days) on the axis whose logarithmic factor (cm per decade) is given.
    static double TimePosition(const TimeSpan& span, double factor, double time);
    /// The smallest and largest change of the component of the row (both from 0); largest minus smallest.
    double GetChangeRange(std::int64_t row, int component, double& smallest, double& largest) const;
    /// One diagram of all rows; 1 when its sheet was made, 0 without a sheet.
    int DrawTimeDistDiagram(const std::vector<std::int64_t>& rows, int component);
    /// One diagram of the row; 1 when its sheet was made, 0 without a sheet.
    int DrawPointTimeDistDiagram(std::int64_t row, int component);

private:
    /// Where a diagram's parts lie: change 0, the span of the time axis and its logarithmic factor.
    struct Layout;
    /// The change of the row in an epoch holding it, with the epoch's time (days).
    struct Sample
    {
        double time;
        double change;
    };
    std::vector<Sample> Samples(std::int64_t row, int component) const;
    /// The coordinates (easting, northing, height) of the row in the first epoch holding it.
    QString ZeroValues(std::int64_t row, int component) const;
    Layout Prepare(const std::vector<std::int64_t>& rows, int component) const;
    KxDrawBase* Start(Layout& layout, double height, const QString& name) const;
    void DrawHeader(KxDrawBase& sheet, const Layout& layout, double bottom, double top, const QString& text) const;
    /// The plot frame from bottom to top with the foot of the change area, the value axis with its title and
    /// ticks, and the time axis in the band of 2 cm below bandTop.
    void DrawPlotFrame(KxDrawBase& sheet, Layout& layout, const double frame[3], double bandTop, double titleX,
                       int component) const;
    double SheetLength(double value) const;

    KxEpochSet& m_set;
    KxNetSheetTarget& m_sheets;
    Settings m_settings;
};
