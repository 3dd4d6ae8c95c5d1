#pragma once
// KxPipeSectionDiagrams: the vector plans of the pipe comparison referred to alignments, each on a new sheet of the
// sheet target: one per corridor and view. The plan view shows station to the right and the negated offset upwards,
// the section view station and height with the alignment's longitudinal profile; both show the displacement vectors
// of the corridor's points at the vector scale. The section view also draws every pipe of the corridor with its
// outline and one displacement line per epoch through its shift records, across the pipe's axis: the differences
// of the displacements or their rate along the pipe (distortion).
//
// Sheet lengths in cm, y up from the lower edge. UI thread only.

#include "pipecomp/KxAxisCorridor.h"

#include <QString>
#include <memory>
#include <vector>

class KxDrawBase;
class KxFeedback;
class KxNetSheetTarget;
class KxPipeComparison;
class KxPipeFace;
class KxRect;

class KxPipeSectionDiagrams
{
public:
    /// The section order: the corridors, the views (0 plan, 1 section), the plan and the vector scale
    /// denominator, the symbol size and the label height (cm; 0 no labels), the displacement mode (1 3D, 2
    /// lateral, 3 longitudinal, 4 vector length) and the displacement line (0 differences, 1 distortion).
    struct Order
    {
        std::vector<std::unique_ptr<KxAxisCorridor>> corridors;
        std::vector<int> types;
        double planScale = 1000;
        double vectorScale = 1;
        double symbolSize = 0.25;
        double labelHeight = 0;
        int mode = 2;
        int lineType = 0;
    };
    /// What the run adds to the order: the analysis title and whether it heads the sheet names, and the plan
    /// tolerance (m) below which a vector or a pipe's value gets no label.
    struct Run
    {
        QString title;
        bool titleInNames = false;
        double tolerance = 0.0001;
    };

    /// Over the comparison, drawing onto the target; all three must outlive this.
    KxPipeSectionDiagrams(KxPipeComparison& data, KxNetSheetTarget& sheets, const Order& order, Run run);

    /// The number of sheets the order asks for: views x corridors.
    static int CountSheets(const Order& order);
    /// Every sheet of the order that the comparison's dimension allows (the plan view needs plan positions), with
    /// progress from start over span; false when the user stops.
    bool DrawSectionDiagrams(double start, double span, KxFeedback& feedback);
    /// The plan of the corridor in the view; true also when the target gives no sheet.
    bool DrawAlignmentVectorPlan(KxAxisCorridor& corridor, int view);

private:
    /// The sheet's placement: world (s, o) of its lower left corner and cm per metre.
    struct Place
    {
        double x0 = 0, y0 = 0, f = 1;
        double X(double s) const { return (s - x0) * f; }
        double Y(double o) const { return (o - y0) * f; }
    };
    void DrawTitleBlock(KxDrawBase& sheet, const KxAxisCorridor& corridor, int view, double width, double top) const;
    void DrawAlignmentLine(KxDrawBase& sheet, const KxAxisCorridor& corridor, int view, const Place& place,
                           double width) const;
    void DrawPointVectors(KxDrawBase& sheet, const KxAxisCorridor& corridor, const Place& place) const;
    void DrawPipe(KxDrawBase& sheet, const KxAxisCorridor& corridor, const Place& place, int row) const;

    KxPipeComparison& m_data;
    KxNetSheetTarget& m_sheets;
    const Order& m_order;
    Run m_run;
};
