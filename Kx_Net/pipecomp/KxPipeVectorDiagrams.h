#pragma once
// KxPipeVectorDiagrams: the vector diagrams of the pipe comparison, each on a new sheet of the sheet target: the
// path of one point's successive displacements from epoch to epoch, drawn at the vector scale from its first
// position over a grid of display units, and the vector plan of every point and pipe head of the order at the plan
// scale with its legs at the vector scale (plan legs, height legs drawn upwards, or both), each with the title
// block, the legend of the epochs and a marker per epoch. A leg is the change to the previous epoch that holds the
// item (a pipe: its first shift record placed on the pipe's first epoch), converted to the comparison's dimension
// and units over the time between them; legs whose drawn length is at most the symbol size leave only the marker.
//
// Sheet lengths in cm, y up from the lower edge. UI thread only.

#include <QString>
#include <cstdint>
#include <vector>

class KxDrawBase;
class KxFeedback;
class KxNetSheetTarget;
class KxPipeComparison;
class KxRect;

class KxPipeVectorDiagrams
{
public:
    /// The vector order: the point and pipe rows, the diagram types (0 one diagram per point, 1-5 a vector plan of
    /// every item: 2D, 3D, heights, 2D and heights, 3D and heights), the plan and the vector scale denominator, the symbol size and the label height (cm; 0 no labels), the analysis title and whether it
    /// heads the sheet names, and the plan tolerance (m) below which a leg gets no label.
    struct Order
    {
        std::vector<std::int64_t> points;
        std::vector<int> pipes;
        std::vector<int> types;
        double planScale = 1000;
        double vectorScale = 1;
        double symbolSize = 0.25;
        double labelHeight = 0;
        QString title;
        bool titleInNames = false;
        double tolerance = 0.0001;
        double heightTolerance = 0.0001;
    };

    /// Over the comparison's epochs and tables, drawing onto the target; both must outlive this.
    KxPipeVectorDiagrams(KxPipeComparison& data, KxNetSheetTarget& sheets, Order order);

    /// Every diagram of the order with progress from start over span; false when a sheet fails or the user stops.
    bool DrawVectorDiagrams(double start, double span, KxFeedback& feedback);
    /// The diagram of one point row; false when no sheet can be made.
    bool DrawPointVectorDiagram(std::int64_t row);
    /// The vector plan of every item of the order for the code (3 plan, 4 height, 7 both) with 3D plan legs; false
    /// when no sheet can be made.
    bool DrawVectorPlan(int code, bool spatial);
    /// The plan extent of the items' first positions and of both ends of each pipe's first occurrence.
    KxRect GetVectorPlanExtent() const;
    /// The sheet name of a diagram: the name, with the title option the analysis title and " - " before it.
    QString SheetName(const QString& name) const;

private:
    void DrawTitleBlock(KxDrawBase& sheet, double width, double top, const QString& name) const;
    void DrawPlanTitle(KxDrawBase& sheet, double width, double top, int code, bool spatial) const;
    void DrawPipeOutlines(KxDrawBase& sheet, const double placement[8]) const;
    void DrawGrid(KxDrawBase& sheet, double gx, double gy, double g, double width, double bottom, double top) const;
    /// An item's position in each epoch (present: the epoch holds it) and the epoch's time.
    struct Stop
    {
        bool present = false;
        double at[3] = {0, 0, 0};
        double time = 0;
    };
    /// How a chain of legs is drawn: height legs upwards (beside labels), 3D lengths, the decimals of the values,
    /// whether the true or the plan length must exceed the tolerance for a label, and whether the first position
    /// gets a marker.
    struct Chain
    {
        bool height = false;
        bool spatial = false;
        int decimals = 1;
        bool trueLength = false;
        double tolerance = 0;
        bool firstMarker = true;
    };
    std::vector<Stop> PointStops(std::int64_t row) const;
    std::vector<Stop> PipeStops(int row) const;
    /// The legs of the stops from the paper point (px, py) of the first present one, with a marker per epoch.
    void DrawChain(KxDrawBase& sheet, const std::vector<Stop>& stops, const QString& name, double px, double py,
                   const Chain& chain) const;

    KxPipeComparison& m_data;
    KxNetSheetTarget& m_sheets;
    Order m_order;
};
