#pragma once
// KxPipeSheetOps: the small operations of the pipe comparison's sheets that its diagrams share beside the epoch
// comparisons' (KxEpochDiagramOps, whose symbol and line-type cycles, layer names, legend rows and value ticks they
// use as they are, as they use the vector captions and arrows of KxEpochVectorDiagrams): the step of a value axis from
// the largest value to show, the pipe comparison's own colour cycle and epoch layers with their "_PIPE" twins, and its
// scale bar.
//
// Paper positions and sizes in sheet cm; text heights too. Length units: 0 mm, 1 cm, 2 dm, 3 m, 4 km.

#include "deformation/KxEpochDiagramOps.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class KxDrawBase;
class KxEpochSet;
class KxLayers;
class KxLineTypes;

class KxPipeSheetOps
{
public:
    using Paper = KxEpochDiagramOps::Paper;
    /// The colour (red in the lowest byte) of epoch i in the cycle of 15.
    static std::uint32_t EpochColour(int index);
    /// Gives each epoch's layer (names in time order) and its twin with "_PIPE" that has no colour yet the line
    /// type and colour of its place in the cycles (6 line types, 15 colours); a coloured layer keeps its style.
    static void InitEpochLayers(KxLayers& layers, KxLineTypes& lineTypes, const QStringList& epochLayers);
    /// The scale bar's step at the reduced scale denominator: the first of 0.1, 0.2, 0.5, 1, 2, 5, ..., 100000
    /// (display units) whose plan length exceeds 0.5 cm, else the last; its plan length (cm) in planStep. The
    /// value in the display unit.
    static double FindScaleStep(double reducedScale, double* planStep);
    /// A scale bar from x `from` to `to` at height y for 1:scale in the length unit: with a unit text the labels in
    /// the display unit followed once by that text; without one metric, in m, dm or mm as the step needs.
    static void DrawScaleBar(KxDrawBase& drawing, const Paper& paper, double from, double to, double y, double scale,
                             int lengthUnit, const QString* unitText);
    /// The first step of 0.1, 0.2, 0.25, 0.5, 1, 2, 2.5, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000 that is at
    /// least four times the value reduced by its unit (divided by 1, 10, 100, 1000 or 1000000 for units 0 to 4);
    /// 1000 when none is. decimals (may be null) gets the decimals of the step's labels.
    static double GetNiceStep(double value, int unit, int* decimals);
    /// A segment, a closed rectangle and a text in the alignment (sheet cm, angle in degrees) on the sheet as it is.
    static void DrawSegment(KxDrawBase& sheet, double x1, double y1, double x2, double y2);
    static void DrawBox(KxDrawBase& sheet, double x1, double y1, double x2, double y2);
    static void DrawLabel(KxDrawBase& sheet, double x, double y, double height, const QString& text, int align,
                          double angle = 0);
    /// The legend box from the lower edge to the height over the width with its header "Position", "Date" and
    /// "Project" (that one further right with times of day).
    static void DrawLegendBox(KxDrawBase& sheet, double width, double height, bool withTimes);
    /// One legend row per epoch of the set on its epoch layer, from below the header of the box of that height.
    static void DrawLegendRows(KxDrawBase& sheet, KxEpochSet& epochs, double legendTop, double symbolSize);
};
