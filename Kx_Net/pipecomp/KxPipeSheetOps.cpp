/*
 * Turns values, scales and epochs into drawing calls on a sheet. The axis and scale bar steps come
 * from fixed ascending tables, searched for the first entry that is large enough, so labels show
 * round numbers. An epoch's place in the list selects its colour and line type, written once to
 * its layers; the legend rows then select an epoch's layer before drawing on it. The functions
 * keep no state of their own, but they change the sheet's current layer and text alignment and
 * leave them changed.
 */
#include "pipecomp/KxPipeSheetOps.h"

#include "api/KxProject.h"
#include "deformation/KxEpochSet.h"
#include "drawing/KxDrawBase.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "platform/KxStringTable.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace kxpipesheetops
{
struct NiceStep
{
    double step;
    int decimals;
};

// Must stay ascending, because the search takes the first step that is large enough. The decimals
// are those needed to print the step exactly: 2 for 0.25, 1 for 2.5.
constexpr NiceStep kNiceSteps[] = {{0.1, 1}, {0.2, 1}, {0.25, 2}, {0.5, 1}, {1, 0},   {2, 0},   {2.5, 1},
                                   {5, 0},   {10, 0},  {20, 0},   {25, 0},  {50, 0},  {100, 0}, {200, 0},
                                   {250, 0}, {500, 0}, {1000, 0}};
constexpr double kUnitDivisors[] = {1, 10, 100, 1000, 1000000};
// Red in the lowest byte; 0xC080FF stands twice.
constexpr std::array<std::uint32_t, 15> kPipeEpochColours = {0x0000FF, 0x00FF00, 0xFF0000, 0x0080FF, 0xFF00FF,
                                                             0xFFFF00, 0x80C000, 0x00C0FF, 0xC080FF, 0x00C0C0,
                                                             0xFF0080, 0x80C0FF, 0xFFC000, 0xC080FF, 0x80C080};
constexpr double kScaleSteps[] = {0.1, 0.2, 0.5,  1,    2,    5,     10,    20,    50,    100,
                                  200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000};
constexpr unsigned kPipeShortLengthUnits = 29012;

/// The layer of the name, when it exists and has no colour yet, with the line type and colour.
void StyleFreshLayer(KxLayers& layers, KxLineTypes& lineTypes, const QString& name, int lineType, std::uint32_t colour)
{
    // Colour 0 counts as not yet styled, so a layer deliberately set to 0 is styled again. Since
    // no colour in the cycle is 0, a second run leaves these layers alone. A missing line type
    // does not stop the colour from being set.
    KxLayer* layer = layers.GetLayer(name, 0);
    if (!layer || layer->GetColor() != 0) return;
    if (KxLineType* type = lineTypes.GetLineType(lineType, 0)) layer->SetStyle(type);
    layer->SetColor(colour);
}

} // namespace kxpipesheetops

double KxPipeSheetOps::GetNiceStep(double value, int unit, int* decimals)
{
    using namespace kxpipesheetops;
    const double divisor = unit >= 0 && unit <= 4 ? kUnitDivisors[unit] : 1;
    // The result is in the divided unit, not in that of the value: 30 with unit 1 gives 4 * 30 /
    // 10 = 12, hence step 20 with no decimals. Zero gives the smallest step, 0.1.
    const double wanted = 4 * value / divisor;
    const NiceStep* found = std::find_if(std::begin(kNiceSteps), std::end(kNiceSteps),
                                         [wanted](const NiceStep& s) { return s.step >= wanted; });
    if (found == std::end(kNiceSteps)) found = std::end(kNiceSteps) - 1;
    if (decimals) *decimals = found->decimals;
    return found->step;
}

std::uint32_t KxPipeSheetOps::EpochColour(int index)
{
    const auto n = static_cast<int>(kxpipesheetops::kPipeEpochColours.size());
    // The second modulo keeps a negative index inside the table: -1 gives 14, the last colour.
    return kxpipesheetops::kPipeEpochColours[static_cast<std::size_t>(((index % n) + n) % n)];
}

void KxPipeSheetOps::InitEpochLayers(KxLayers& layers, KxLineTypes& lineTypes, const QStringList& epochLayers)
{
    // Epochs 8 and 13 get the same colour, so only the line type can tell them apart.
    for (qsizetype i = 0; i < epochLayers.size(); ++i) {
        const int lineType = KxEpochDiagramOps::EpochLineType(static_cast<int>(i));
        const std::uint32_t colour = EpochColour(static_cast<int>(i));
        kxpipesheetops::StyleFreshLayer(layers, lineTypes, epochLayers[i], lineType, colour);
        kxpipesheetops::StyleFreshLayer(layers, lineTypes, epochLayers[i] + QStringLiteral("_PIPE"), lineType, colour);
    }
}

double KxPipeSheetOps::FindScaleStep(double reducedScale, double* planStep)
{
    double value = 0, length = 0;
    for (const double v : kxpipesheetops::kScaleSteps) {
        value = v;
        // Thousandths of a metre to centimetres on paper. At a reduced scale of 3, step 10 gives
        // 0.33 cm and is too short; step 20 gives 0.67 cm and is taken.
        length = v / 1000 * 100 / reducedScale;
        if (length > 0.5) break;
    }
    if (planStep) *planStep = length;
    return value;
}

void KxPipeSheetOps::DrawScaleBar(KxDrawBase& drawing, const Paper& paper, double from, double to, double y,
                                  double scale, int lengthUnit, const QString* unitText)
{
    double step = 0;
    const double value = FindScaleStep(KxEpochDiagramOps::ReduceScale(scale, lengthUnit), &step);
    double labelStep = value;
    QString unit = unitText ? *unitText : QString();
    if (!unitText) {
        // Metric: the step in metres, in tenths or thousandths while it is below one (centimetres are never used).
        static const double toMetres[] = {0.001, 0.01, 0.1, 1, 1000};
        labelStep = value * (lengthUnit >= 0 && lengthUnit <= 4 ? toMetres[lengthUnit] : 1);
        int count = 0;
        // The tolerance stops a product that rounds to just under 1 from being multiplied once
        // more. With value 20 in unit 0, 0.02 becomes 2 at count 2, then 20 at count 3 below. Only
        // the label changes; the step on paper stays the same.
        while (labelStep < 0.99999 && count < 3) {
            labelStep *= 10;
            ++count;
        }
        if (count == 2) {
            labelStep *= 10;
            count = 3;
        }
        // The unit names stand in the string from smallest to largest, so count 0 reads field 3
        // and count 3 reads field 0.
        unit = kxw::LoadString(kxpipesheetops::kPipeShortLengthUnits).section(u'|', 3 - count, 3 - count);
    }
    KxEpochDiagramOps::DrawScaleBarSteps(drawing, paper, from, to, y, step, labelStep, u' ' + unit);
}

void KxPipeSheetOps::DrawSegment(KxDrawBase& sheet, double x1, double y1, double x2, double y2)
{
    sheet.AddToLine(x1, y1, 0);
    sheet.AddToLine(x2, y2, 1);
    sheet.AddNewPolyLine();
}

void KxPipeSheetOps::DrawBox(KxDrawBase& sheet, double x1, double y1, double x2, double y2)
{
    sheet.AddToLine(x1, y1, 0);
    // The first element names std::pair so that the type of the list can be deduced for the bare
    // braces after it. Ending on the starting corner closes the outline.
    for (const auto& [x, y] : {std::pair{x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}})
        sheet.AddToLine(x, y, 1);
    sheet.AddNewPolyLine();
}

void KxPipeSheetOps::DrawLabel(KxDrawBase& sheet, double x, double y, double height, const QString& text, int align,
                               double angle)
{
    sheet.SetTextAlign(align);
    sheet.AddText(x, y, height, text, angle);
}

void KxPipeSheetOps::DrawLegendBox(KxDrawBase& sheet, double width, double height, bool withTimes)
{
    DrawBox(sheet, 0, 0, width, height);
    // These columns must match those in DrawLegendRows, and withTimes must agree with the epoch
    // set's HasTimes(), or the rows will not line up under their headers.
    const double columns[3] = {1, 3, withTimes ? 6.0 : 5.0};
    const unsigned headers[3] = {29066, 29045, 29046};
    for (int k = 0; k < 3; ++k)
        DrawLabel(sheet, columns[k], height - 0.5, 0.25, kxw::LoadString(headers[k]), 11);
}

void KxPipeSheetOps::DrawLegendRows(KxDrawBase& sheet, KxEpochSet& epochs, double legendTop, double symbolSize)
{
    const bool withTimes = epochs.HasTimes();
    const double columns[3] = {1, 3, withTimes ? 6.0 : 5.0};
    // The rows start 0.4 cm below the header texts, which DrawLegendBox puts 0.5 cm under the top
    // edge.
    double y = legendTop - 0.9;
    for (int e = 0; e < epochs.GetCount(1); ++e) {
        KxProject* project = epochs.GetProject(e, 1);
        sheet.SetLayer(KxEpochDiagramOps::GetEpochLayerName(project->GetTime(), withTimes), 0);
        KxEpochDiagramOps::DrawLegendRow(sheet, Paper{}, e, project->GetTime(), withTimes, *project, columns, y,
                                         e % KxEpochDiagramOps::kEpochSymbols, symbolSize);
    }
}
