/*
 * Draws vector plans of points and pipes along alignments, one sheet for each pairing of view type
 * and corridor. DrawSectionDiagrams switches through the pairings, and DrawAlignmentVectorPlan
 * sizes a sheet from the corridor's extent and the displacement paths, then fills it. Positions
 * are drawn at the plan scale and displacements at the much larger vector scale, so chains of
 * vectors are built in sheet cm. The corridor's view must be set before anything is asked of it,
 * as its coordinates depend on it. Drawing steps leave their layer and pen selected, so each step
 * sets its own.
 */
#include "pipecomp/KxPipeSectionDiagrams.h"

#include "adjust/KxNetSheetTarget.h"
#include "api/KxLineAxis.h"
#include "api/KxPipeFace.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "deformation/KxCompareLists.h"
#include "deformation/KxEpochDiagramOps.h"
#include "deformation/KxEpochSet.h"
#include "deformation/KxEpochVectorDiagrams.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawScales.h"
#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/KxPipeSheetOps.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxAngles.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxpipesectiondiagrams
{
constexpr unsigned kFrameLayer = 29039;
constexpr unsigned kPlanUnits = 29062;
constexpr unsigned kPlanScaleText = 29064;
constexpr unsigned kScaleLines = 29065;
constexpr unsigned kMetre = 29016;
constexpr unsigned kSheetName = 29079;
constexpr unsigned kTitle = 29080;
constexpr unsigned kViews = 29081;
constexpr unsigned kPipeLines = 29082;
constexpr unsigned kPipeModes = 29083;
constexpr int kTextPen = 28;
constexpr int kVectorPen = 58;
constexpr int kArrowSymbol = 44;
constexpr int kPipeSymbol = 1;
// The least sheet width in cm; a short alignment would otherwise leave too little room for the
// title block and its scale bars.
constexpr double kMinimumWidth = 17.4;

// A negative part returns the whole text, else the piece between bars counted from 0; a part out
// of range gives an empty string.
QString SectionString(unsigned id, int part = -1)
{
    const QString text = kxw::LoadString(id);
    return part < 0 ? text : text.split(u'|').value(part);
}
} // namespace kxpipesectiondiagrams

KXW_REGISTER_RESOURCES(KxPipeSectionDiagrams)
{
    using namespace kxpipesectiondiagrams;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, static_cast<int>(kMetre), QStringLiteral("m"));
    r.AddString(module, static_cast<int>(kSheetName), QStringLiteral("Vector Plan Referenced to Alignment"));
    r.AddString(module, static_cast<int>(kTitle), QStringLiteral("Vector Plan for Alignment %s"));
    // The view constant itself is the part number, so the order must match the constants of
    // KxAxisCorridor. The leading blanks belong to the texts, which are joined without a
    // separator.
    r.AddString(module, static_cast<int>(kViews), QStringLiteral(" in Plan View| in Section View"));
    // Chosen by the line type, where 1 stands for distortion here and in DrawPipe.
    r.AddString(module, static_cast<int>(kPipeLines),
                QStringLiteral("Pipes have differences of | Pipes have distortion rate of "));
    // Chosen by mode - 1, so modes count from 1: mode 3 gives the longitudinal displacements.
    r.AddString(module, static_cast<int>(kPipeModes),
                QStringLiteral("3D displacements (projected)|lateral displacements (projected)|longitudinal "
                               "displacements|total length of displacements"));
}

KxPipeSectionDiagrams::KxPipeSectionDiagrams(KxPipeComparison& data, KxNetSheetTarget& sheets, const Order& order,
                                             Run run)
    : m_data(data), m_sheets(sheets), m_order(order), m_run(std::move(run))
{}

// Two types and three corridors give 6. The number divides the progress span and includes pairings
// that the dimension later rules out.
int KxPipeSectionDiagrams::CountSheets(const Order& order)
{
    return static_cast<int>(order.types.size() * order.corridors.size());
}

// Returns false when Progress refuses to go on. A plan whose sheet could not be started still
// counts as done, so the next corridors are tried.
bool KxPipeSectionDiagrams::DrawSectionDiagrams(double start, double span, KxFeedback& feedback)
{
    const int count = CountSheets(m_order);
    // Leaves before the span is divided by the count.
    if (count == 0) return true;
    // A bit mask: bits 1 and 2 are the plan components. A mask of 4 skips the plan views but still
    // draws the section views.
    const int mask = m_data.GetDimension();
    const double step = span / count;
    double at = start;
    for (const int type : m_order.types) {
        const int view = type == 1 ? KxAxisCorridor::kSectionView : KxAxisCorridor::kPlanView;
        // The plan view needs plan positions; the section view any dimension.
        const bool drawn = view == KxAxisCorridor::kSectionView ? mask != 0 : (mask & 3) != 0;
        for (const auto& corridor : m_order.corridors) {
            if (!drawn) continue;
            if (!DrawAlignmentVectorPlan(*corridor, view)) return false;
            // Skipped pairings do not advance the progress. With a span of 100, two types and two
            // corridors, each sheet adds 25; if only the section view is possible, the last report
            // is 50.
            at += step;
            if (!feedback.Progress(at)) return false;
        }
    }
    return true;
}

// Measures first and draws afterwards, because the sheet size has to be known when the sheet is
// started. Plan and section view share the route; pipes are drawn in the section view only.
bool KxPipeSectionDiagrams::DrawAlignmentVectorPlan(KxAxisCorridor& corridor, int view)
{
    using namespace kxpipesectiondiagrams;
    // Must come first: the extents, stations and points asked for below are those of the view set
    // here. The setting stays on the corridor after the return.
    corridor.SetCorridorView(view);
    KxRect extent = corridor.GetCorridorExtent();
    // Without an extent the sheet falls back to the alignment's stations with no height, so at
    // least the line itself can be shown.
    if (extent.IsRectEmpty()) {
        double from = 0, to = 0;
        corridor.GetCorridorStations(from, to);
        extent = KxRect(from, 0, to, 0);
    }
    KxEpochSet& points = m_data.Points();
    // Collects how far the displacement chains of points and pipes reach from their starting
    // positions. These reaches are scaled with the vector scale, not the plan scale, and are
    // therefore kept apart from the extent.
    KxRect paths(0, 0, 0, 0);
    for (std::int64_t row = 0; row < points.GetRowCount(); ++row)
        paths.AddRect(corridor.GetCorridorPointPathExtent(row));
    for (int row = 0; row < m_data.GetPipeCount(); ++row)
        paths.AddRect(corridor.GetCorridorPipePathExtent(row, m_order.mode, true));
    const int unit = m_data.GetVectorUnit();
    const double aps = m_order.planScale, avs = m_order.vectorScale;
    const double w = KxEpochDiagramOps::ToPlanLength(paths.Width(), unit, avs);
    const double h = KxEpochDiagramOps::ToPlanLength(paths.Height(), unit, avs);
    // 100 / aps is the cm per metre: at 1:1000 a corridor of 200 m takes 20 cm. With 2 cm of
    // vectors and 0.5 cm of margin on both sides the sheet is 23 cm wide.
    const double width = std::max(kMinimumWidth, extent.Width() * 100 / aps + w + 1);
    // Half a centimetre for each epoch plus a fixed 0.7, so four epochs need 2.7 cm.
    const double legend = 0.5 * points.GetCount(1) + 0.7;
    // The drawing box starts 0.5 above the legend. With the legend at 2.7, 5 cm of corridor height
    // and 1 cm of vectors, it reaches from 3.2 to 10.2.
    const double bottom = legend + 0.5, top = bottom + extent.Height() * 100 / aps + h + 1;
    // The section view needs half a centimetre more, as DrawTitleBlock adds a line about the pipes
    // there.
    const double sheetTop = top + (view == KxAxisCorridor::kPlanView ? 3.0 : 3.5);
    // The corridor's lowest corner so far inside the box that the paths' lowest legs stay in it.
    const double qx = KxEpochDiagramOps::ToPlanLength(paths.left, unit, avs);
    const double qy = KxEpochDiagramOps::ToPlanLength(paths.bottom, unit, avs);
    Place place;
    place.f = 100 / aps;
    // The world position of the sheet's left edge. With extent.left = 100, 0.1 cm per metre and
    // paths reaching 0.5 cm to the left, x0 is 100 - 1 / 0.1 = 90. Station 100 then lies at 1 cm,
    // and its longest leg to the left still ends 0.5 cm inside the box.
    place.x0 = extent.left - (0.5 - qx) / place.f;
    place.y0 = extent.bottom - (bottom + 0.5 - qy) / place.f;
    const double params[8] = {place.x0, place.y0, place.f, 0, 0, place.f, width, sheetTop};
    QString name = SectionString(kSheetName) + u' ' + KxDrawScales::FormatScale(1 / aps, 1);
    if (m_run.titleInNames) name = m_run.title + QStringLiteral(" - ") + name;
    KxDrawBase* sheet = m_sheets.StartSheet(params, 1, 3, name);
    // No sheet is not treated as a stop, so the caller goes on with the next corridor.
    if (!sheet) return true;
    sheet->SetLayer(SectionString(kFrameLayer, 0), 0);
    sheet->SetOldPen(kTextPen);
    DrawTitleBlock(*sheet, corridor, view, width, sheetTop);
    KxPipeSheetOps::DrawBox(*sheet, 0, bottom, width, top);
    // Names stand beside the first known position of each point. They are drawn before the
    // vectors, while the frame layer is still selected.
    for (std::int64_t row = 0; row < points.GetRowCount(); ++row) {
        double s = 0, o = 0;
        if (corridor.GetCorridorFirstPoint(row, &s, &o, nullptr))
            KxPipeSheetOps::DrawLabel(*sheet, place.X(s) + 0.3, place.Y(o), 0.18, corridor.GetCorridorRowName(row), 21);
    }
    KxPipeSheetOps::DrawLegendBox(*sheet, width, legend, points.HasTimes());
    DrawAlignmentLine(*sheet, corridor, view, place, width);
    DrawPointVectors(*sheet, corridor, place);
    if (view == KxAxisCorridor::kSectionView) {
        // The alignment and the point vectors have changed the layer and possibly the pen, so both
        // are set again for the pipe names.
        sheet->SetLayer(SectionString(kFrameLayer, 0), 0);
        sheet->SetOldPen(kTextPen);
        for (int row = 0; row < m_data.GetPipeCount(); ++row) {
            double s = 0, o = 0;
            if (corridor.GetCorridorFirstPipe(row, &s, &o))
                KxPipeSheetOps::DrawLabel(*sheet, place.X(s) + 0.3, place.Y(o), 0.18, m_data.GetPipeName(row), 21);
        }
        // A loop of its own, because DrawPipe switches to epoch layers; drawing name and pipe in
        // turn would put later names on the wrong layer.
        for (int row = 0; row < m_data.GetPipeCount(); ++row)
            DrawPipe(*sheet, corridor, place, row);
    }
    KxPipeSheetOps::DrawLegendRows(*sheet, points, legend, m_order.symbolSize);
    m_sheets.EndSheet();
    return true;
}

// Lays out its lines downwards from the top edge: the title at 0.4, a rule at 0.8, then text rows
// every 0.5 from 1.3 on. The box is 2.5 high, or 3.0 in the section view with its fourth row,
// which leaves 0.5 free above the drawing box in either case.
void KxPipeSectionDiagrams::DrawTitleBlock(KxDrawBase& sheet, const KxAxisCorridor& corridor, int view, double width,
                                           double top) const
{
    using namespace kxpipesectiondiagrams;
    const int dimension = m_data.GetVectorDimension(), unit = m_data.GetVectorUnit();
    const bool section = view == KxAxisCorridor::kSectionView;
    KxPipeSheetOps::DrawBox(sheet, 0, top - (section ? 3.0 : 2.5), width, top);
    KxPipeSheetOps::DrawLabel(sheet, width / 2, top - 0.4, 0.35, m_run.title, 22);
    KxPipeSheetOps::DrawSegment(sheet, 0, top - 0.8, width, top - 0.8);
    const QString longUnit =
        KxCompareLists::GetUnitText(dimension, unit, m_data.GetTimeUnit(), false, KxCompareLists::kPipeUnitTexts);
    // Joined from three resources: the alignment's name in the title, the view, and the long unit
    // in the text for the vector dimension.
    KxPipeSheetOps::DrawLabel(sheet, 1, top - 1.3, 0.25,
                SectionString(kTitle).replace(QStringLiteral("%s"), corridor.GetCorridorName()) +
                    SectionString(kViews, view) +
                    SectionString(kPlanUnits, dimension).replace(QStringLiteral("%s"), longUnit),
                11);
    const double aps = m_order.planScale, avs = m_order.vectorScale;
    KxPipeSheetOps::DrawLabel(sheet, 1, top - 1.8, 0.25, SectionString(kPlanScaleText) + u' ' + KxDrawScales::FormatScale(1 / aps, 1),
                11);
    KxPipeSheetOps::DrawScaleBar(sheet, KxEpochDiagramOps::Paper{}, width / 2, width - 1, top - 1.8, aps, 0, nullptr);
    KxPipeSheetOps::DrawLabel(sheet, 1, top - 2.3, 0.25,
                SectionString(kScaleLines, dimension) + u' ' + KxDrawScales::FormatScale(1 / avs, 1), 11);
    QString shortUnit =
        KxCompareLists::GetUnitText(dimension, unit, m_data.GetTimeUnit(), true, KxCompareLists::kPipeUnitTexts);
    // Distortions are changes per metre of pipe, so the scale bar's unit gets the metre added,
    // just as the labels in DrawPipe do.
    if (section && m_order.lineType == 1) shortUnit += u'/' + SectionString(kMetre);
    KxPipeSheetOps::DrawScaleBar(sheet, KxEpochDiagramOps::Paper{}, width / 2, width - 1, top - 2.3, avs, unit,
                                 &shortUnit);
    if (section)
        KxPipeSheetOps::DrawLabel(sheet, 1, top - 2.8, 0.25,
                    SectionString(kPipeLines, m_order.lineType) + SectionString(kPipeModes, m_order.mode - 1), 11);
}

// In the section view the alignment is its height profile, in the plan view a straight line at
// offset 0, since corridor coordinates are measured from it.
void KxPipeSectionDiagrams::DrawAlignmentLine(KxDrawBase& sheet, const KxAxisCorridor& corridor, int view,
                                              const Place& place, double width) const
{
    using namespace kxpipesectiondiagrams;
    // The stations the sheet shows, from its left to its right edge.
    const double left = place.x0, right = place.x0 + width / place.f;
    sheet.SetLayer(corridor.GetCorridorName(), 0);
    sheet.SetOldPen(kTextPen);
    if (view == KxAxisCorridor::kSectionView) {
        // An alignment may have no profile; then no points are collected and the vectors stand
        // without a ground line.
        if (const KxProfile* profile = corridor.GetCorridorProfile())
            KxEpochVectorDiagrams::DrawProfileLine(*profile, left, right, [&](double s, double z, int draw) {
                sheet.AddToLine(place.X(s), place.Y(z), draw);
            });
        sheet.AddNewPolyLine();
        return;
    }
    double from = 0, to = 0;
    corridor.GetCorridorStations(from, to);
    // Cuts the line to the stations on the sheet. An alignment from 0 to 500 on a sheet showing 90
    // to 320 is drawn from 90 to 320, and its name starts at the visible end.
    from = std::max(from, left);
    to = std::min(to, right);
    sheet.SetLineStyle(3, 1.0);
    KxPipeSheetOps::DrawSegment(sheet, place.X(from), place.Y(0), place.X(to), place.Y(0));
    // The line style stays in force on the sheet, so it is put back before anything else is drawn.
    sheet.SetLineStyle(0, 1.0);
    KxPipeSheetOps::DrawLabel(sheet, place.X(from) + 0.3, place.Y(0) + 0.3, 0.25, corridor.GetCorridorName(), 11);
}

// Chains the epochs of each point: the first symbol stands at the true position, and each later
// one at the tip of a vector from the symbol before. px and py hold that tip in sheet cm. It
// cannot be computed from the coordinates, because the displacements are enlarged by the vector
// scale.
void KxPipeSectionDiagrams::DrawPointVectors(KxDrawBase& sheet, const KxAxisCorridor& corridor,
                                             const Place& place) const
{
    using namespace kxpipesectiondiagrams;
    KxEpochSet& points = m_data.Points();
    const int dimension = m_data.GetVectorDimension(), unit = m_data.GetVectorUnit(), time = m_data.GetTimeUnit();
    const double size = m_order.symbolSize;
    const KxEpochDiagramOps::Paper paper;
    for (std::int64_t row = 0; row < points.GetRowCount(); ++row) {
        if (!corridor.CorridorHasPoint(row)) continue;
        const QString name = corridor.GetCorridorRowName(row);
        bool placed = false;
        double px = 0, py = 0;
        for (int e = 0; e < points.GetCount(1); ++e) {
            KxProject* project = points.GetProject(e, 1);
            sheet.SetLayer(KxEpochDiagramOps::GetEpochLayerName(project->GetTime(), points.HasTimes()), 0);
            const std::int64_t index = corridor.GetCorridorPointIndex(row, e);
            // An epoch without the point is passed over and the chain stays open, so the next
            // vector runs from the last epoch that has it.
            if (index < 0) continue;
            double s = 0, o = 0, ps = 0, po = 0;
            if (!corridor.GetCorridorPoint(project, index, &s, &o)) break;
            // The previous position is asked for only when a symbol has been placed. If there is
            // none, the point starts anew at its own position.
            KxProject* previous = placed ? corridor.GetCorridorPreviousPoint(row, e, &ps, &po) : nullptr;
            if (!previous) {
                px = place.X(s);
                py = place.Y(o);
            } else {
                const double dx = s - ps, dy = o - po, d = std::hypot(dx, dy);
                QString text;
                // The time between the two epochs is passed along for dimensions that are rates.
                // The call also fills the text for the caption.
                const double value =
                    KxCompareLists::ConvertDisplacement(d, project->GetTime() - previous->GetTime(), dimension, unit,
                                                        time, &text, 1, true, false, KxCompareLists::kPipeUnitTexts);
                double length = KxEpochDiagramOps::ToPlanLength(value, unit, m_order.vectorScale);
                if (length <= 1e-6) length = 0;
                // The direction comes from the real displacement, the length from the scaled
                // value. For dx = 0.003, dy = 0.004 and a length of 2 cm, the tip moves by 1.2 and
                // 1.6. Without displacement it stays put, which also avoids dividing by 0.
                const double tx = d > 0 ? px + length * dx / d : px, ty = d > 0 ? py + length * dy / d : py;
                // A vector no longer than the symbol would vanish beneath it, so the line is left
                // out. The symbol still moves to the tip.
                if (length > size) {
                    sheet.SetOldPen(kVectorPen);
                    sheet.AddToLine(px, py, 0, 0, size);
                    sheet.AddToLine(tx, ty, 1, 0, size);
                    sheet.AddNewPolyLine();
                    sheet.SetOldPen(kTextPen);
                    // The tolerance is compared with the displacement in coordinate units, before
                    // conversion, so it does not depend on the display unit.
                    if (d > m_run.tolerance)
                        KxEpochVectorDiagrams::AddVectorCaption(sheet, paper, text, px, py, tx, ty, m_order.labelHeight,
                                                                false);
                    // The arrow is 0.4 long and needs that much line beyond the symbols.
                    if (length > size + 0.4)
                        KxEpochVectorDiagrams::AddVectorArrow(sheet, paper, px, py, tx, ty, kArrowSymbol, 0.4, size / 2,
                                                              0);
                }
                px = tx;
                py = ty;
            }
            placed = true;
            // The symbol follows the epoch's index, not the count of symbols placed, so an epoch
            // keeps its symbol when others are missing. The symbols repeat after kEpochSymbols
            // epochs.
            sheet.AddSymbol(KxEpochDiagramOps::EpochSymbol(e % KxEpochDiagramOps::kEpochSymbols), px, py, size, 0, 0,
                            &name);
        }
    }
}

// Draws the pipe's outline and axis, then works through the records of its first measurement. For
// each record the epochs are followed in order, and every displaced point is stored under its
// epoch. The epochs' lines are drawn last, when all points are known.
void KxPipeSectionDiagrams::DrawPipe(KxDrawBase& sheet, const KxAxisCorridor& corridor, const Place& place,
                                     int row) const
{
    using namespace kxpipesectiondiagrams;
    double as = 0, ao = 0;
    KxPipeFace* first = corridor.GetCorridorFirstPipe(row, &as, &ao);
    if (!first) return;
    double end[3] = {}, bs = 0, bo = 0, azimuth = 0, diameter = 0;
    first->GetPosition(&end[0], &end[1], &end[2], 0);
    corridor.ToCorridor(end[0], end[1], end[2], &bs, &bo, nullptr);
    first->GetParams(&azimuth, &diameter);
    // The outline: both parallels at the pipe's radius, from the head's side to the far end's and back.
    const double length = std::hypot(bs - as, bo - ao), half = 0.005 * diameter;
    // The vector across the axis, as long as the radius; 0.005 turns a diameter of 80 into 0.4.
    // For an upright pipe with bs = as and bo below ao, it is (half, 0). A pipe without length in
    // this view gets the same direction, which avoids a division by 0.
    const double ns = length > 0 ? -(bo - ao) / length * half : half, no = length > 0 ? (bs - as) / length * half : 0;
    sheet.SetLayer(SectionString(kFrameLayer, 0), 0);
    sheet.SetOldPen(kTextPen);
    sheet.AddToLine(place.X(as + ns), place.Y(ao + no), 0);
    sheet.AddToLine(place.X(bs + ns), place.Y(bo + no), 1);
    sheet.AddToLine(place.X(bs - ns), place.Y(bo - no), 1);
    sheet.AddToLine(place.X(as - ns), place.Y(ao - no), 1);
    sheet.AddNewPolyLine();
    const QString name = m_data.GetPipeName(row);
    sheet.AddSymbol(kPipeSymbol, place.X(as), place.Y(ao), m_order.symbolSize, 0, 0, &name);
    KxPipeSheetOps::DrawSegment(sheet, place.X(as), place.Y(ao), place.X(bs), place.Y(bo));
    // This axis is in sheet cm, so CalcPoint takes offsets across and along the pipe that are
    // already scaled for paper.
    const KxLine axis(place.X(as), place.Y(ao), place.X(bs), place.Y(bo));

    KxEpochSet& points = m_data.Points();
    const int epochs = points.GetCount(1);
    const int dimension = m_data.GetVectorDimension(), unit = m_data.GetVectorUnit(), time = m_data.GetTimeUnit();
    // In dimension 0 the displacements of successive epochs are added up into a chain. In the
    // others each epoch's value is plotted from the axis on its own.
    const bool lengths = dimension == 0, distortion = m_order.lineType == 1;
    const QString suffix = distortion ? u'/' + SectionString(kMetre) : QString();
    // Per epoch: its displaced points and the value and along position of its previous record.
    std::vector<std::vector<KxPoint>> lines(static_cast<std::size_t>(epochs));
    std::vector<double> lastValue(static_cast<std::size_t>(epochs), 0), lastAlong(lines.size(), 0);
    std::vector<bool> hasRecord(lines.size(), false);
    for (int r = 0; r < first->GetCount(); ++r) {
        double along = 0;
        // Called without a reference pipe, this only fetches the position along the pipe. A record
        // that has none is skipped for all epochs.
        if (!corridor.GetCorridorShiftValues(*first, nullptr, r, &along, nullptr, nullptr, 0)) continue;
        const double foot = along * place.f;
        // Starts again for each record, since the comparison with the previous epoch is made at
        // one and the same depth.
        bool seen = false;
        double previous[2] = {0, 0}, previousTime = 0, running[2] = {0, 0};
        for (int e = 0; e < epochs; ++e) {
            KxPipeFace* pipe = corridor.GetCorridorPipe(e, row);
            double shift[2] = {0, 0}; // cross, along (mm)
            if (!pipe || !corridor.GetCorridorShiftValues(*pipe, first, r, nullptr, &shift[1], &shift[0], m_order.mode))
                continue;
            const auto k = static_cast<std::size_t>(e);
            const double epochTime = points.GetProject(e, 1)->GetTime();
            // The shifts are in mm and become metres here. The first epoch with data has nothing
            // before it and gets 0, so its points lie on the axis.
            const double dc = seen ? (shift[0] - previous[0]) * 0.001 : 0,
                         da = seen ? (shift[1] - previous[1]) * 0.001 : 0;
            const double c = std::hypot(dc, da);
            double value = c;
            if (distortion) {
                const double span = along - lastAlong[k];
                // The change of the displacement per metre from one record to the next of the same
                // epoch. From 0.001 to 0.003 over 2 m gives 0.001. The first record has no
                // predecessor and a span near zero cannot be divided by, so both give 0.
                value = hasRecord[k] && std::abs(span) > 1e-12 ? (c - lastValue[k]) / span : 0;
            }
            QString text;
            const double converted =
                KxCompareLists::ConvertDisplacement(value, seen ? epochTime - previousTime : 0, dimension, unit, time,
                                                    &text, 1, true, false, KxCompareLists::kPipeUnitTexts);
            double l = KxEpochDiagramOps::ToPlanLength(converted, unit, m_order.vectorScale);
            // Uses the absolute value, because a distortion can be negative and must keep its
            // sign.
            if (std::abs(l) <= 1e-6) l = 0;
            double offset[2] = {0, 0};
            if (distortion)
                offset[0] = l;
            else if (c > 0 && l != 0) {
                // Splits the paper length in the ratio of the components: 2 cm with dc = 0.003 and
                // da = 0.004 become 1.2 across and 1.6 along. A distortion has no direction of its
                // own and is plotted wholly across the axis.
                offset[0] = l * dc / c;
                offset[1] = l * da / c;
            }
            const KxPoint before = lengths ? axis.CalcPoint(running[0], foot + running[1]) : axis.CalcPoint(0, foot);
            // For offsets of 1.0 and then 0.5 across, the chained form puts the points at 1.0 and
            // 1.5, the other at 1.0 and 0.5. The point before the change was taken above, as it
            // needs the old sums.
            if (lengths) {
                running[0] += offset[0];
                running[1] += offset[1];
            } else {
                running[0] = offset[0];
                running[1] = offset[1];
            }
            const KxPoint displaced = axis.CalcPoint(running[0], foot + running[1]);
            // Vector and label are drawn for a single record, which keeps the plan readable. For
            // distortion it is record 1, because record 0 always has the value 0.
            if (r == (distortion ? 1 : 0)) {
                sheet.SetLayer(
                    KxEpochDiagramOps::GetEpochLayerName(epochTime, points.HasTimes()) + QStringLiteral("_PIPE"), 0);
                sheet.SetOldPen(kVectorPen);
                KxPipeSheetOps::DrawSegment(sheet, before.x, before.y, displaced.x, displaced.y);
                const double dx = displaced.x - before.x, dy = displaced.y - before.y, n = std::hypot(dx, dy);
                // The length n is a divisor below, so a vector without length gets no label.
                if (m_order.labelHeight > 0.001 && std::abs(value) > m_run.tolerance && n > 0) {
                    const double alpha = ArcTan(-std::abs(dx), dy, KxAngleDegree, 1);
                    const double sign = dx >= 0 ? -1 : 1, move = m_order.labelHeight / 2 / n;
                    KxPipeSheetOps::DrawLabel(sheet, (before.x + displaced.x) / 2 + sign * move * dy,
                                (before.y + displaced.y) / 2 + sign * move * dx, m_order.labelHeight, text + suffix, 32,
                                alpha + 90);
                }
            }
            lines[k].push_back(displaced);
            // Keeps the displacement itself, not the distortion derived from it, since the next
            // record needs the difference of displacements.
            lastValue[k] = c;
            lastAlong[k] = along;
            hasRecord[k] = true;
            // Set only for epochs with data, so after a gap the next epoch is compared with the
            // last one that had values.
            previous[0] = shift[0];
            previous[1] = shift[1];
            previousTime = epochTime;
            seen = true;
        }
    }
    // Done after all records because a sheet collects one polyline at a time, and the vectors
    // drawn in the loop above would have mixed with it.
    for (int e = 0; e < epochs; ++e) {
        const std::vector<KxPoint>& line = lines[static_cast<std::size_t>(e)];
        if (line.size() < 2) continue;
        // The suffix keeps the pipe lines on layers apart from the point vectors of the same
        // epoch.
        sheet.SetLayer(KxEpochDiagramOps::GetEpochLayerName(points.GetProject(e, 1)->GetTime(), points.HasTimes()) +
                           QStringLiteral("_PIPE"),
                       0);
        sheet.SetOldPen(kVectorPen);
        for (std::size_t i = 0; i < line.size(); ++i)
            sheet.AddToLine(line[i].x, line[i].y, i == 0 ? 0 : 1);
        sheet.AddNewPolyLine();
    }
}
