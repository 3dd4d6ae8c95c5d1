/*
 * Draws the movements of points and pipes as chains of vectors, either one point per sheet with a
 * grid or all selected items on a plan. PointStops and PipeStops turn an item into one Stop per
 * epoch, and DrawChain draws such a list leg by leg from a start position on the paper. The sheet
 * size is settled before StartSheet from the extents of the paths, so that the chains fit into the
 * box. The plan works with two scales: positions use the plan scale, movements the vector scale.
 */
#include "pipecomp/KxPipeVectorDiagrams.h"

#include "adjust/KxNetSheetTarget.h"
#include "api/KxPipeFace.h"
#include "api/KxProject.h"
#include "deformation/KxCompareLists.h"
#include "deformation/KxEpochDiagramOps.h"
#include "deformation/KxEpochSet.h"
#include "deformation/KxEpochVectorDiagrams.h"
#include "drawing/KxDrawBase.h"
#include "geometry/KxRect.h"
#include "objects/KxLayer.h"
#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/KxPipeSheetOps.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxpipevectordiagrams
{
constexpr unsigned kLayers = 29039;
constexpr unsigned kScaleLines = 29065;
constexpr unsigned kLegendPosition = 29066;
constexpr unsigned kPointLines = 29067;
constexpr unsigned kVectorName = 29068;
constexpr unsigned kLegendDate = 29045;
constexpr unsigned kLegendProject = 29046;
constexpr unsigned kPlanName = 29060;
constexpr unsigned kPlanCount = 29061;
constexpr unsigned kPlanUnits = 29062;
constexpr unsigned kPlanKinds = 29063;
constexpr unsigned kPlanScaleText = 29064;
constexpr int kTextPen = 28;
constexpr int kVectorPen = 58;
constexpr int kArrowSymbol = 44;
constexpr double kMinimumWidth = 17.4;

// Without a part the whole text is returned, otherwise the piece between the bars, counted from 0:
// part 1 of "FRAME|GRID" is "GRID". A part that does not exist gives an empty string.
QString VectorString(unsigned id, int part = -1)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return part < 0 ? text : text.split(u'|').value(part);
}
} // namespace kxpipevectordiagrams

KXW_REGISTER_RESOURCES(KxPipeVectorDiagrams)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    using namespace kxpipevectordiagrams;
    r.AddString(module, static_cast<int>(kLayers), QStringLiteral("FRAME|GRID"));
    r.AddString(module, static_cast<int>(kScaleLines), QStringLiteral("Scale of displacements|Scale of velocities"));
    r.AddString(module, static_cast<int>(kLegendPosition), QStringLiteral("Position"));
    // In both variants the point name comes first and the unit second, and DrawTitleBlock fills
    // them in this order.
    r.AddString(module, static_cast<int>(kPointLines),
                QStringLiteral("Displacement of point %s in %s|Velocity of point %s in %s"));
    r.AddString(module, static_cast<int>(kVectorName), QStringLiteral("Vector %s"));
    r.AddString(module, static_cast<int>(kLegendDate), QStringLiteral("Date"));
    r.AddString(module, static_cast<int>(kLegendProject), QStringLiteral("Project"));
    r.AddString(module, static_cast<int>(kPlanName), QStringLiteral("Vector Plan"));
    r.AddString(module, static_cast<int>(kPlanCount), QStringLiteral("Vector plan with %Id points"));
    r.AddString(module, static_cast<int>(kPlanUnits), QStringLiteral(" (displacements in %s)| (velocities in %s)"));
    // The order of the five variants is fixed by the kind computed in DrawPlanTitle, which serves
    // as the part number.
    r.AddString(module, static_cast<int>(kPlanKinds),
                QStringLiteral("Diagram with plan vectors (2D)|Diagram with spatial vectors (3D)|Diagram with Z-vectors|"
                               "Diagram with plan vectors (2D) and Z-vectors|Diagram with spatial vectors (3D) and "
                               "Z-vectors"));
    r.AddString(module, static_cast<int>(kPlanScaleText), QStringLiteral("Scale of plan"));
}

KxPipeVectorDiagrams::KxPipeVectorDiagrams(KxPipeComparison& data, KxNetSheetTarget& sheets, Order order)
    : m_data(data), m_sheets(sheets), m_order(std::move(order))
{
}

QString KxPipeVectorDiagrams::SheetName(const QString& name) const
{
    return m_order.titleInNames ? m_order.title + QStringLiteral(" - ") + name : name;
}

bool KxPipeVectorDiagrams::DrawVectorDiagrams(double start, double span, KxFeedback& feedback)
{
    if (m_order.types.empty() || (m_order.points.empty() && m_order.pipes.empty())) return true;
    const double perType = span / static_cast<double>(m_order.types.size());
    double at = start;
    for (const int type : m_order.types) {
        if (type != 0) {
            static constexpr int codes[6] = {0, 3, 3, 4, 7, 7};
            // Bits 1 and 2 of a code ask for plan vectors and bit 4 for height vectors, so the
            // types 1 and 2 give plan vectors, 3 heights, and 4 and 5 both. Type 3 becomes code 0
            // when HasPlanSpread is false, and DrawVectorPlan then runs neither vector pass.
            const int code = type == 3 && !m_data.HasPlanSpread() ? 0 : codes[std::clamp(type, 0, 5)];
            if (!DrawVectorPlan(code, type == 2 || type == 5)) return false;
            at += perType;
            if (!feedback.Progress(at)) return false;
            continue;
        }
        if (m_order.points.empty()) continue;
        // The share of a type is divided among its points: a span of 100 with two types and five
        // points advances by 10 per point.
        const double perPoint = perType / static_cast<double>(m_order.points.size());
        for (const std::int64_t row : m_order.points) {
            if (!DrawPointVectorDiagram(row)) return false;
            at += perPoint;
            if (!feedback.Progress(at)) return false;
        }
    }
    return true;
}

bool KxPipeVectorDiagrams::DrawPointVectorDiagram(std::int64_t row)
{
    using namespace kxpipevectordiagrams;
    const KxRect path = m_data.GetPointPathExtent(row, false);
    const int unit = m_data.GetVectorUnit();
    const double vs = m_order.vectorScale;
    // The path's extent is in the vector unit, so ToPlanLength brings it to centimetres at the
    // vector scale before it enters the layout.
    const double w = KxEpochDiagramOps::ToPlanLength(path.Width(), unit, vs);
    const double h = KxEpochDiagramOps::ToPlanLength(path.Height(), unit, vs);
    const int n = m_data.Points().GetCount(1);
    const double width = std::max(kMinimumWidth, w + 1);
    // Half a centimetre per epoch row and 0.7 for the heading. Four epochs give a legend up to 2.7
    // and a box from 3.2; a path 5 cm high then puts the top at 9.2 and the sheet's upper edge at
    // 11.7.
    const double legend = 0.5 * n + 0.7;
    const double bottom = legend + 0.5, top = bottom + h + 1, sheetTop = top + 2.5;
    double x1 = 0, y1 = 0;
    m_data.Points().GetFirstPoint(row, &x1, &y1, nullptr, nullptr);
    // The first position at the middle of the sheet, the path's lowest point half a centimetre above the box.
    const double q = KxEpochDiagramOps::ToPlanLength(path.bottom, unit, vs);
    // Chosen so that the first position lands at y = legend + 1 - q. With a legend of 2.7 and a
    // path reaching 2 cm below its start, q is -2, the start stands at 5.7 and the lowest point at
    // 3.7, above the box edge at 3.2.
    const double placement[8] = {x1 - (width / 2 + 0.5) * vs / 100, y1 + (q - 1 - legend) * vs / 100,
                                 100 / vs, 0, 0, 100 / vs, width, sheetTop};
    const QString name = m_data.Points().GetRowName(row).trimmed();
    KxDrawBase* sheet =
        m_sheets.StartSheet(placement, 1, 3, SheetName(VectorString(kVectorName).replace(QStringLiteral("%s"), name)));
    // A sheet that is not given skips this diagram and lets the run continue, since false stands
    // for a stop by the user.
    if (!sheet) return true;
    sheet->SetLayer(VectorString(kLayers, 0), 0);
    sheet->SetOldPen(kTextPen);
    DrawTitleBlock(*sheet, width, sheetTop, name);
    KxPipeSheetOps::DrawBox(*sheet, 0, bottom, width, top);
    KxPipeSheetOps::DrawLegendBox(*sheet, width, legend, m_data.Points().HasTimes());
    // The paper length of one vector unit is the grid spacing. The grid runs through the first
    // position, so movements can be read off in whole units from there.
    const double g = KxEpochDiagramOps::ToPlanLength(1, unit, vs);
    DrawGrid(*sheet, (x1 - placement[0]) * 100 / vs, (y1 - placement[1]) * 100 / vs, g, width, bottom, top);
    const std::vector<Stop> stops = PointStops(row);
    const auto first = std::find_if(stops.begin(), stops.end(), [](const Stop& stop) { return stop.present; });
    // A point that no epoch holds still gets its frame, grid and legend, but no chain.
    if (first != stops.end()) {
        Chain chain;
        chain.spatial = m_data.GetDimension() == 7;
        chain.tolerance = m_order.tolerance;
        DrawChain(*sheet, stops, name, (first->at[0] - placement[0]) * 100 / vs, (first->at[1] - placement[1]) * 100 / vs,
                  chain);
    }
    KxPipeSheetOps::DrawLegendRows(*sheet, m_data.Points(), legend, m_order.symbolSize);
    m_sheets.EndSheet();
    return true;
}

void KxPipeVectorDiagrams::DrawTitleBlock(KxDrawBase& sheet, double width, double top, const QString& name) const
{
    using namespace kxpipevectordiagrams;
    const int dimension = m_data.GetVectorDimension();
    const int unit = m_data.GetVectorUnit();
    KxPipeSheetOps::DrawBox(sheet, 0, top - 2, width, top);
    KxPipeSheetOps::DrawLabel(sheet, width / 2, top - 0.4, 0.35, m_order.title, 22);
    KxPipeSheetOps::DrawSegment(sheet, 0, top - 0.8, width, top - 0.8);
    const QString unitText = KxCompareLists::GetUnitText(dimension, unit, m_data.GetTimeUnit(), false,
                                                         KxCompareLists::kPipeUnitTexts);
    QString line = VectorString(kPointLines, dimension);
    // Only the first "%s" takes the name. The next line replaces what remains with the unit, so
    // the two steps cannot change places.
    line.replace(line.indexOf(QStringLiteral("%s")), 2, name);
    line.replace(QStringLiteral("%s"), unitText);
    KxPipeSheetOps::DrawLabel(sheet, 1, top - 1.3, 0.25, line, 11);
    const double vs = m_order.vectorScale;
    KxPipeSheetOps::DrawLabel(sheet, 1, top - 1.8, 0.25,
               VectorString(kScaleLines, dimension) + u' ' + KxDrawBase::FormatScale(1 / vs, 1), 11);
    KxPipeSheetOps::DrawScaleBar(sheet, KxEpochDiagramOps::Paper{}, width / 2, width - 1, top - 1.8, vs, unit,
                                 nullptr);
}

void KxPipeVectorDiagrams::DrawGrid(KxDrawBase& sheet, double gx, double gy, double g, double width, double bottom,
                                    double top) const
{
    using namespace kxpipevectordiagrams;
    // A spacing of 0.01 cm or less would fill the box with lines, and zero would be a divisor
    // below. The negated test also turns away a value that is not a number.
    if (!(g > 0.01)) return;
    sheet.SetLayer(VectorString(kLayers, 1), 0);
    sheet.SetPen(KxLayer::ComposeWeightColor(0xC0C0C0, 0, 2, 0, 1));
    // The line numbers count from the first position, rounded outwards, and the test in the loop
    // drops lines on or beyond the border. For gx = 9.2, g = 2 and a width of 17.4, k runs from -5
    // to 5, of which -4 (1.2 cm) to 4 (17.2 cm) are drawn.
    const double kFirst = std::floor(-gx / g), kLast = std::ceil((width - gx) / g);
    for (double k = kFirst; k <= kLast; k += 1)
        if (const double x = gx + k * g; x > 0 && x < width) KxPipeSheetOps::DrawSegment(sheet, x, bottom, x, top);
    const double lFirst = std::floor((bottom - gy) / g), lLast = std::ceil((top - gy) / g);
    for (double k = lFirst; k <= lLast; k += 1)
        if (const double y = gy + k * g; y > bottom && y < top) KxPipeSheetOps::DrawSegment(sheet, 0, y, width, y);
    // Back to the frame layer and text pen, which the caller had set before the grid.
    sheet.SetLayer(VectorString(kLayers, 0), 0);
    sheet.SetOldPen(kTextPen);
}

// Returns one stop for every epoch, present or not, because DrawChain uses the index in the list
// as epoch number when it picks the symbol.
std::vector<KxPipeVectorDiagrams::Stop> KxPipeVectorDiagrams::PointStops(std::int64_t row) const
{
    KxEpochSet& points = m_data.Points();
    std::vector<Stop> stops(static_cast<std::size_t>(points.GetCount(1)));
    for (int e = 0; e < points.GetCount(1); ++e) {
        const std::int64_t index = points.GetPointIndex(row, e);
        Stop& stop = stops[static_cast<std::size_t>(e)];
        // The time is filled in before the test for a missing point, since DrawChain names the
        // layer from it for absent stops as well.
        stop.time = points.GetProject(e, 1)->GetTime();
        if (index < 0) continue;
        KxEpochSet::GetPoint(points.GetProject(e, 1), index, &stop.at[0], &stop.at[1], &stop.at[2]);
        stop.present = true;
    }
    return stops;
}

std::vector<KxPipeVectorDiagrams::Stop> KxPipeVectorDiagrams::PipeStops(int row) const
{
    KxEpochSet& points = m_data.Points();
    std::vector<Stop> stops(static_cast<std::size_t>(points.GetCount(1)));
    // The first pipe of the row serves as the common reference for the shifts of all epochs. If
    // there is none, all stops stay absent and only their times are set.
    KxPipeFace* base = m_data.GetFirstPipe(row, nullptr);
    for (int e = 0; e < points.GetCount(1); ++e) {
        Stop& stop = stops[static_cast<std::size_t>(e)];
        stop.time = points.GetProject(e, 1)->GetTime();
        KxPipeFace* pipe = base ? m_data.GetPipe(e, row) : nullptr;
        // A pipe that exists can still give an absent stop, when GetShiftPosition returns false.
        stop.present = pipe && m_data.GetShiftPosition(0, *pipe, base, stop.at, 1, nullptr);
    }
    return stops;
}

// Moves the paper position px, py from stop to stop. Each leg is the difference to the last
// present stop, converted to a displacement or velocity and drawn at the vector scale, and starts
// where the previous one ended. The caller supplies the paper position of the first present stop.
void KxPipeVectorDiagrams::DrawChain(KxDrawBase& sheet, const std::vector<Stop>& stops, const QString& name,
                                     double px, double py, const Chain& chain) const
{
    using namespace kxpipevectordiagrams;
    KxEpochSet& points = m_data.Points();
    const bool withTimes = points.HasTimes();
    const KxCompareLists::Units units{m_data.GetVectorDimension(), m_data.GetVectorUnit(), m_data.GetTimeUnit()};
    const QString suffix = KxCompareLists::GetDisplacementSuffix(units.dimension, units.lengthUnit, units.timeUnit,
                                                                 true, chain.spatial, KxCompareLists::kPipeUnitTexts);
    const double vs = m_order.vectorScale, size = m_order.symbolSize;
    const KxEpochDiagramOps::Paper paper;
    const Stop* last = nullptr;
    double z0 = 0;
    for (std::size_t e = 0; e < stops.size(); ++e) {
        const Stop& stop = stops[e];
        // An absent epoch selects its layer but changes neither the position nor last, so the next
        // leg spans the gap and its time difference covers all of it.
        sheet.SetLayer(KxEpochDiagramOps::GetEpochLayerName(stop.time, withTimes), 0);
        if (!stop.present) continue;
        // The symbol follows the epoch number and not the count of drawn stops, so all items show
        // the same symbol for the same epoch.
        const int k = static_cast<int>(e) % KxEpochDiagramOps::kEpochSymbols;
        double markerZ = chain.spatial ? stop.at[2] : 0;
        if (!last) {
            z0 = stop.at[2];
        } else {
            // In the height pass the paper's y direction stands for elevation: a leg goes straight
            // up or down by the height difference and has no x part.
            const double dx = chain.height ? 0 : stop.at[0] - last->at[0];
            const double dy = chain.height ? stop.at[2] - last->at[2] : stop.at[1] - last->at[1];
            const double dz = chain.spatial ? stop.at[2] - last->at[2] : 0;
            // d is the whole length of the movement and dh the part that lies in the paper.
            // Differences of 0.003, 0.004 and 0.012 in a spatial chain give d = 0.013 and dh =
            // 0.005.
            const double d = std::sqrt(dx * dx + dy * dy + dz * dz), dh = std::hypot(dx, dy);
            const double v = KxCompareLists::ConvertDisplacement(d, stop.time - last->time, units.dimension,
                                                                 units.lengthUnit, units.timeUnit, nullptr,
                                                                 chain.decimals, false, false,
                                                                 KxCompareLists::kPipeUnitTexts);
            const double length = KxEpochDiagramOps::ToPlanLength(v, units.lengthUnit, vs);
            // The leg is the paper's share of the scaled length. With the differences above and a
            // length of 1.3 cm the tip moves by 0.3 and 0.4, so 0.5 cm are drawn. A movement of
            // practically zero has no direction and would divide by zero, so the tip stays where
            // it is.
            const double tx = d > 1e-10 ? px + length * dx / d : px, ty = d > 1e-10 ? py + length * dy / d : py;
            const double drawn = d > 1e-10 ? length * dh / d : 0;
            // The height above the first stop is enlarged by the same factor, length / d, as the
            // leg itself.
            const double tipZ = chain.spatial && d > 1e-10 ? z0 + (stop.at[2] - z0) * length / d : 0;
            // A leg no longer than the symbol is not drawn, as the marker would hide it. The
            // position still moves on to the tip, so small movements add up and later legs start
            // at the right place.
            if (drawn > size) {
                sheet.SetOldPen(kVectorPen);
                sheet.AddToLine(px, py, 0);
                sheet.AddToLine(tx, ty, 1);
                sheet.AddNewPolyLine();
                sheet.SetOldPen(kTextPen);
                // The tolerance is compared with the coordinate difference and not with the
                // converted value v, so it means the same for displacements and velocities.
                if ((chain.trueLength ? d : dh) > chain.tolerance)
                    KxEpochVectorDiagrams::AddVectorCaption(
                        sheet, paper, KxCompareLists::FormatDisplacement(v, chain.decimals, suffix), px, py, tx, ty,
                        m_order.labelHeight, chain.height);
                // The arrow needs another 0.4 cm of line. With a symbol size of 0.3 a leg of 0.25
                // shows nothing, one of 0.5 a line and one of 0.8 a line with an arrow.
                if (drawn > size + 0.4)
                    KxEpochVectorDiagrams::AddVectorArrow(sheet, paper, px, py, tx, ty, kArrowSymbol, 0.4, size / 2,
                                                          tipZ);
                if (chain.spatial) markerZ = tipZ;
            }
            px = tx;
            py = ty;
        }
        // The first marker can be left out, but all later ones are placed even when their leg was
        // too short to draw.
        if (last || chain.firstMarker)
            sheet.AddSymbol(KxEpochDiagramOps::EpochSymbol(k), px, py, size, 0, markerZ, &name);
        last = &stop;
    }
}

// Covers the first positions of the points and both ends of the pipes, without their movements.
// DrawVectorPlan adds the space for those itself, because they are drawn at another scale.
KxRect KxPipeVectorDiagrams::GetVectorPlanExtent() const
{
    KxRect extent;
    bool any = false;
    const auto add = [&](double x, double y) {
        // The 1 marks the first point, which starts the rectangle, and the 0 those that extend it.
        // Without it the rectangle's initial corner could count as an item.
        extent.AddPoint(x, y, any ? 0 : 1);
        any = true;
    };
    for (const std::int64_t row : m_order.points) {
        double x = 0, y = 0;
        if (m_data.Points().GetFirstPoint(row, &x, &y, nullptr, nullptr)) add(x, y);
    }
    for (const int row : m_order.pipes)
        if (KxPipeFace* pipe = m_data.GetFirstPipe(row, nullptr))
            for (const int head : {1, 0}) {
                double x = 0, y = 0, z = 0;
                pipe->GetPosition(&x, &y, &z, head);
                add(x, y);
            }
    return extent;
}

bool KxPipeVectorDiagrams::DrawVectorPlan(int code, bool spatial)
{
    using namespace kxpipevectordiagrams;
    const KxRect extent = GetVectorPlanExtent();
    // Starts as a rectangle at the origin, which stands for an item's own first position, because
    // the paths are movements relative to it.
    KxRect paths(0, 0, 0, 0);
    for (const bool height : {false, true}) {
        // The same test appears at the vector passes below. Both have to agree, or space would be
        // reserved for vectors that are not drawn, or missing for those that are.
        if (height ? !(code & 4) : !(code & 3)) continue;
        for (const std::int64_t row : m_order.points)
            paths.AddRect(m_data.GetPointPathExtent(row, height));
        for (const int row : m_order.pipes)
            paths.AddRect(m_data.GetPipePathExtent(row, height));
    }
    const int unit = m_data.GetVectorUnit();
    const double ps = m_order.planScale, vs = m_order.vectorScale;
    const double w = KxEpochDiagramOps::ToPlanLength(paths.Width(), unit, vs);
    const double h = KxEpochDiagramOps::ToPlanLength(paths.Height(), unit, vs);
    const int n = m_data.Points().GetCount(1);
    // The items at the plan scale, the paths at the vector scale and half a centimetre on each
    // side. Items 80 m apart at 1:500 take 16 cm, and with 2 cm of paths the sheet is 19 cm wide;
    // anything below 17.4 is widened to that.
    const double width = std::max(kMinimumWidth, extent.Width() * 100 / ps + w + 1);
    const double legend = 0.5 * n + 0.7;
    const double bottom = legend + 0.5, top = bottom + extent.Height() * 100 / ps + h + 1, sheetTop = top + 3.5;
    // The items' lowest corner so far inside the box that the paths' lowest legs stay in it.
    const double qx = KxEpochDiagramOps::ToPlanLength(paths.left, unit, vs);
    const double qy = KxEpochDiagramOps::ToPlanLength(paths.bottom, unit, vs);
    // Puts the leftmost item at x = 0.5 - qx. If the paths reach 1 cm to the left, qx is -1 and
    // the item stands at 1.5 cm, so that a leg of that reach ends 0.5 cm from the edge. The y
    // direction works the same from the bottom of the box.
    const double placement[8] = {extent.left - (0.5 - qx) * ps / 100, extent.bottom - (bottom + 0.5 - qy) * ps / 100,
                                 100 / ps, 0, 0, 100 / ps, width, sheetTop};
    const QString name = VectorString(kPlanName) + u' ' + KxDrawBase::FormatScale(1 / ps, 1);
    KxDrawBase* sheet = m_sheets.StartSheet(placement, 1, 3, SheetName(name));
    if (!sheet) return true;
    sheet->SetLayer(VectorString(kLayers, 0), 0);
    sheet->SetOldPen(kTextPen);
    DrawPlanTitle(*sheet, width, sheetTop, code, spatial);
    KxPipeSheetOps::DrawBox(*sheet, 0, bottom, width, top);
    const auto paperOf = [&](const double at[3], double* px, double* py) {
        *px = (at[0] - placement[0]) * 100 / ps;
        *py = (at[1] - placement[1]) * 100 / ps;
    };
    // The stops are collected once and serve the labels and both vector passes. Points come first,
    // then pipes.
    std::vector<std::pair<QString, std::vector<Stop>>> items;
    for (const std::int64_t row : m_order.points)
        items.emplace_back(m_data.Points().GetRowName(row).trimmed(), PointStops(row));
    for (const int row : m_order.pipes)
        items.emplace_back(m_data.GetPipeName(row), PipeStops(row));
    // The names have a loop of their own, so that an item is labelled once even when both the plan
    // and the height vectors are drawn, or neither.
    for (const auto& [itemName, stops] : items) {
        const auto first = std::find_if(stops.begin(), stops.end(), [](const Stop& stop) { return stop.present; });
        if (first == stops.end()) continue;
        double px = 0, py = 0;
        paperOf(first->at, &px, &py);
        KxPipeSheetOps::DrawLabel(*sheet, px + 0.3, py, 0.18, itemName, 21);
    }
    KxPipeSheetOps::DrawLegendBox(*sheet, width, legend, m_data.Points().HasTimes());
    DrawPipeOutlines(*sheet, placement);
    // Spatial legs need both the diagram type that asks for them and a comparison in three
    // dimensions.
    const bool spatialLegs = spatial && m_data.GetDimension() == 7;
    // Plan vectors come first, then heights. Both chains of an item start from the same paper
    // position, that of its first present stop.
    for (const bool height : {false, true}) {
        if (height ? !(code & 4) : !(code & 3)) continue;
        Chain chain;
        chain.height = height;
        chain.spatial = !height && spatialLegs;
        chain.decimals = height ? 2 : 1;
        chain.trueLength = true;
        chain.tolerance = height ? m_order.heightTolerance : m_order.tolerance;
        // With code 7 the plan pass has already marked the starting position, so the height pass
        // leaves its first marker out. With code 4 there is no plan pass and the height pass draws
        // it.
        chain.firstMarker = !(height && (code & 3));
        for (const auto& [itemName, stops] : items) {
            const auto first = std::find_if(stops.begin(), stops.end(), [](const Stop& stop) { return stop.present; });
            if (first == stops.end()) continue;
            double px = 0, py = 0;
            paperOf(first->at, &px, &py);
            DrawChain(*sheet, stops, itemName, px, py, chain);
        }
    }
    KxPipeSheetOps::DrawLegendRows(*sheet, m_data.Points(), legend, m_order.symbolSize);
    m_sheets.EndSheet();
    return true;
}

void KxPipeVectorDiagrams::DrawPlanTitle(KxDrawBase& sheet, double width, double top, int code, bool spatial) const
{
    using namespace kxpipevectordiagrams;
    const int dimension = m_data.GetVectorDimension();
    const int unit = m_data.GetVectorUnit();
    // The title takes the upper 3 cm of the sheet. DrawVectorPlan adds 3.5 cm above the diagram
    // box, which leaves half a centimetre between the two.
    KxPipeSheetOps::DrawBox(sheet, 0, top - 3, width, top);
    KxPipeSheetOps::DrawLabel(sheet, width / 2, top - 0.4, 0.35, m_order.title, 22);
    KxPipeSheetOps::DrawSegment(sheet, 0, top - 0.8, width, top - 0.8);
    // Pipes count as points in this text: three points and two pipes give "Vector plan with 5
    // points".
    const int count = static_cast<int>(m_order.points.size() + m_order.pipes.size());
    const QString unitText = KxCompareLists::GetUnitText(dimension, unit, m_data.GetTimeUnit(), false,
                                                         KxCompareLists::kPipeUnitTexts);
    KxPipeSheetOps::DrawLabel(sheet, 1, top - 1.3, 0.25,
               VectorString(kPlanCount).replace(QStringLiteral("%Id"), QString::number(count)) +
                   VectorString(kPlanUnits, dimension).replace(QStringLiteral("%s"), unitText),
               11);
    // Picks the variant of the kind text: code 3 gives 0 or 1 and code 7 gives 3 or 4, the higher
    // one for spatial vectors, while code 4 gives 2 either way.
    const int kind = code == 3 ? (spatial ? 1 : 0) : code == 4 ? 2 : code == 7 ? (spatial ? 4 : 3) : 0;
    KxPipeSheetOps::DrawLabel(sheet, 1, top - 1.8, 0.25, VectorString(kPlanKinds, kind), 11);
    const double ps = m_order.planScale, vs = m_order.vectorScale;
    KxPipeSheetOps::DrawLabel(sheet, 1, top - 2.3, 0.25, VectorString(kPlanScaleText) + u' ' + KxDrawBase::FormatScale(1 / ps, 1), 11);
    KxPipeSheetOps::DrawScaleBar(sheet, KxEpochDiagramOps::Paper{}, width / 2, width - 1, top - 2.3, ps, 0, nullptr);
    KxPipeSheetOps::DrawLabel(sheet, 1, top - 2.8, 0.25,
               VectorString(kScaleLines, dimension) + u' ' + KxDrawBase::FormatScale(1 / vs, 1), 11);
    const QString shortUnit = KxCompareLists::GetUnitText(dimension, unit, m_data.GetTimeUnit(), true,
                                                          KxCompareLists::kPipeUnitTexts);
    KxPipeSheetOps::DrawScaleBar(sheet, KxEpochDiagramOps::Paper{}, width / 2, width - 1, top - 2.8, vs, unit,
                                 &shortUnit);
}

// Draws each pipe as a long rectangle around the line between its two ends, taken from the first
// pipe of the row. The placement must be the one the sheet was started with, so that the outlines
// meet the vectors.
void KxPipeVectorDiagrams::DrawPipeOutlines(KxDrawBase& sheet, const double placement[8]) const
{
    using namespace kxpipevectordiagrams;
    sheet.SetLayer(VectorString(kLayers, 0), 0);
    for (const int row : m_order.pipes) {
        KxPipeFace* pipe = m_data.GetFirstPipe(row, nullptr);
        if (!pipe) continue;
        double head[3] = {0, 0, 0}, end[3] = {0, 0, 0}, azimuth = 0, diameter = 0;
        pipe->GetPosition(&head[0], &head[1], &head[2], 1);
        pipe->GetPosition(&end[0], &end[1], &end[2], 0);
        pipe->GetParams(&azimuth, &diameter);
        const double dx = end[0] - head[0], dy = end[1] - head[1], length = std::hypot(dx, dy);
        // Half the diameter, drawn ten times as wide so that the pipe shows at plan scales.
        const double half = diameter * 0.005;
        // The offset stands at a right angle to the pipe in plan. A pipe whose ends coincide in
        // plan has no direction, so it is offset along x and shows as a short line instead of
        // dividing by zero.
        const double nx = length > 1e-10 ? -dy / length * half : half, ny = length > 1e-10 ? dx / length * half : 0;
        const auto paper = [&](double x, double y, int draw) {
            // The same conversion to paper as paperOf in DrawVectorPlan. All corners take the
            // height of the head.
            sheet.AddToLine((x - placement[0]) * placement[2], (y - placement[1]) * placement[5], draw, head[2]);
        };
        // Runs along one side, across the far end and back along the other side. The side at the
        // head stays open.
        paper(head[0] + nx, head[1] + ny, 0);
        paper(end[0] + nx, end[1] + ny, 1);
        paper(end[0] - nx, end[1] - ny, 1);
        paper(head[0] - nx, head[1] - ny, 1);
        sheet.AddNewPolyLine();
    }
}
