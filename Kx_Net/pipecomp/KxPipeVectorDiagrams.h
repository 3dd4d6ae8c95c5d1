#pragma once
// KxPipeVectorDiagrams: the vector diagrams of the pipe comparison, each on a new sheet of the sheet target: the
// path of one point's successive displacements from epoch to epoch, drawn at the vector scale from its first
// position over a grid of display units, with the title block, the legend of the epochs and a marker per epoch.
// A leg is the change to the previous epoch that holds the point, converted to the comparison's dimension and units
// over the time between them; legs whose drawn length is at most the symbol size leave only the marker.
//
// Sheet lengths in cm, y up from the lower edge. UI thread only.

#include <QString>
#include <cstdint>
#include <vector>

class KxDrawBase;
class KxFeedback;
class KxNetSheetTarget;
class KxPipeComparison;

class KxPipeVectorDiagrams
{
public:
    /// The vector order: the point rows of the diagrams, the diagram types (0 one diagram per point), the vector
    /// scale denominator, the symbol size and the label height (cm; 0 no labels), the analysis title and whether it
    /// heads the sheet names, and the plan tolerance (m) below which a leg gets no label.
    struct Order
    {
        std::vector<std::int64_t> points;
        std::vector<int> types;
        double vectorScale = 1;
        double symbolSize = 0.25;
        double labelHeight = 0;
        QString title;
        bool titleInNames = false;
        double tolerance = 0.0001;
    };

    /// Over the comparison's epochs and tables, drawing onto the target; both must outlive this.
    KxPipeVectorDiagrams(KxPipeComparison& data, KxNetSheetTarget& sheets, Order order);

    /// Every diagram of the order with progress from start over span; false when a sheet fails or the user stops.
    bool DrawVectorDiagrams(double start, double span, KxFeedback& feedback);
    /// The diagram of one point row; false when no sheet can be made.
    bool DrawPointVectorDiagram(std::int64_t row);
    /// The sheet name of a diagram: the name, with the title option the analysis title and " - " before it.
    QString SheetName(const QString& name) const;

private:
    void DrawTitleBlock(KxDrawBase& sheet, double width, double top, const QString& name) const;
    void DrawLegendBox(KxDrawBase& sheet, double width, double height) const;
    void DrawGrid(KxDrawBase& sheet, double gx, double gy, double g, double width, double bottom, double top) const;
    void DrawPath(KxDrawBase& sheet, std::int64_t row, const double placement[8], double legendTop) const;

    KxPipeComparison& m_data;
    KxNetSheetTarget& m_sheets;
    Order m_order;
};
