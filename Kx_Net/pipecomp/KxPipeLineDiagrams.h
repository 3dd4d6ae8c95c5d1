#pragma once
// KxPipeLineDiagrams: the line diagrams of the pipe comparison, each on a new sheet of the sheet target: for a line
// of the current project, the change of one coordinate component of its table points from epoch to epoch as a long
// section - the distance along the line to the right at the longitudinal scale, the change upwards at the vertical
// scale, one polyline per epoch - with the rows of the points' names and zero values below, the title block above and
// the legend of the epochs at the bottom. The line's points, length and change range are the deformation line
// diagrams' (KxDeformaLineDiagram) over the same epochs.
//
// Sheet lengths in cm, y up from the lower edge. UI thread only.

#include "deformation/KxDeformaLineDiagram.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxDrawBase;
class KxFeedback;
class KxNetSheetTarget;
class KxPipeComparison;

class KxPipeLineDiagrams
{
public:
    /// The line order: lines of the current project, the components (0 eastings, 1 northings, 2 elevations), the
    /// longitudinal and the vertical scale denominator, the analysis title and whether it heads the sheet names.
    struct Order
    {
        std::vector<std::int64_t> lines;
        std::vector<int> types;
        double longitudinalScale = 1000;
        double verticalScale = 1;
        QString title;
        bool titleInNames = false;
    };

    /// Over the comparison's epochs and tables, drawing onto the target; both must outlive this.
    KxPipeLineDiagrams(KxPipeComparison& data, KxNetSheetTarget& sheets, Order order);

    /// Every line with every component, progress from start over span after each sheet; false when the user stops.
    bool DrawLineDiagrams(double start, double span, KxFeedback& feedback);
    /// The diagram of the line for the component code (1 easting, 2 northing, 4 elevation).
    bool DrawLineDiagram(std::int64_t line, int component);

private:
    void DrawTitleBlock(KxDrawBase& sheet, double width, double top, const QString& lineName, int component) const;
    void DrawFrame(KxDrawBase& sheet, double width, double t, double v, double u, int component) const;
    void DrawLegendBox(KxDrawBase& sheet, double width, double e) const;

    KxPipeComparison& m_data;
    KxNetSheetTarget& m_sheets;
    Order m_order;
    KxDeformaLineDiagram m_lines;
};
