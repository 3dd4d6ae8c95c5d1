/*
 * Draws how matched points moved from epoch to epoch as chains of vectors: one point alone, many
 * points on a plan, or points seen along an axis. The three drawing methods work alike: they
 * measure the chains, size the sheet from that, start it, then add frame, header, legs, symbols
 * and legend, and close it through Finish. A chain is carried by a running end position in sheet
 * centimetres. Its start is placed from world coordinates, and DrawLeg then adds the moves at the
 * vector scale, so later symbols do not stand at their true plan positions.
 */
#include "deformation/KxDeformaVectorDiagrams.h"

#include "adjust/KxNetSheetTarget.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "deformation/KxAxisReference.h"
#include "deformation/KxEpochDiagramOps.h"
#include "deformation/KxEpochSet.h"
#include "deformation/KxEpochVectorDiagrams.h"
#include "drawing/KxDrawBase.h"
#include "geometry/KxRect.h"
#include "objects/KxLayer.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <algorithm>
#include <cmath>

KXW_REGISTER_RESOURCES(KxDeformaVectorDiagrams)
{
    using D = KxDeformaVectorDiagrams;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kPosition, QStringLiteral("Position"));
    r.AddString(module, D::kPlanScaleText, QStringLiteral("Scale of plan"));
    // Starts with a space because DrawVectorPlan appends it straight to the count and unit text of
    // its first header line.
    r.AddString(module, D::kEllipseNote,
                QStringLiteral(" (the scale of the relative confidence ellipse is equal to the scale of the vector)"));
}

namespace kxdeformavectordiagrams
{
constexpr int kFramePen = 28;
constexpr int kVectorPen = 58;
constexpr int kArrowSymbol = 44;
// Also decides whether an arrow fits: with a symbol size of 0.3, DrawLeg adds one to legs longer
// than 0.7 cm on the sheet.
constexpr double kArrowSize = 0.4;
constexpr double kNameHeight = 0.18;
constexpr double kLineHeight = 0.25;
// Lower limit for the sheet width, so that header, scale bars and legend keep their room when the
// points or moves take little space.
constexpr double kMinWidth = 17.4;
// Texts shared with the epoch comparison's vector diagrams (registered there).
constexpr unsigned kPlanName = 29280;
constexpr unsigned kPlanCount = 29281;
// Split at "|" and indexed by the dimension of the units, like the vector scale and point line
// texts. The order of the alternatives in those strings must therefore follow the dimension
// values.
constexpr unsigned kPlanUnits = 29282;
constexpr unsigned kPlanKinds = 29283;
constexpr unsigned kVectorScaleText = 29284;
constexpr unsigned kPointLines = 29286;
constexpr unsigned kPointName = 29287;
constexpr unsigned kAxisPlanName = 29302;
constexpr unsigned kAxisPlanTitle = 29303;
constexpr unsigned kAxisViews = 29304;
// The line diagrams' legend titles.
constexpr unsigned kDateTitle = 28858;
constexpr unsigned kProjectTitle = 28859;

// Returns the alternative with the given zero-based index from a text split at "|". An index
// beyond the last alternative gives an empty string, not an error.
QString Part(unsigned id, int part)
{
    return kxw::LoadString(id).section(u'|', part, part);
}

// Strips leading spaces but no tabs or other white space; a text made of spaces alone becomes
// empty.
QString TrimmedLeft(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ') ++start;
    return text.mid(start);
}

// Handed to the shared drawing helpers together with coordinates that are already sheet
// centimetres.
const KxEpochDiagramOps::Paper kCentimetres{};
} // namespace kxdeformavectordiagrams

// The set and the sheet target are kept by reference and must outlive this object. The ellipse
// callback may be empty; it is tested before it is called.
KxDeformaVectorDiagrams::KxDeformaVectorDiagrams(KxEpochSet& set, KxNetSheetTarget& sheets, Settings settings,
                                                 EllipseOf ellipseOf)
    : m_set(set), m_sheets(sheets), m_settings(std::move(settings)), m_ellipseOf(std::move(ellipseOf))
{
}

// Collects the row's positions in epoch order and leaves out epochs that lack the point.
// Neighbouring stops can thus be several epochs apart: a point held in epochs 0 and 3 gives two
// stops and one leg, which is why each stop keeps its epoch number and time.
std::vector<KxDeformaVectorDiagrams::Stop> KxDeformaVectorDiagrams::StopsOf(std::int64_t row) const
{
    std::vector<Stop> stops;
    for (int e = 0; e < m_set.GetCount(1); ++e) {
        const std::int64_t index = m_set.GetPointIndex(row, e);
        if (index < 0) continue;
        KxProject* project = m_set.GetProject(e, 1);
        Stop stop;
        stop.epoch = e;
        KxEpochSet::GetPoint(project, index, &stop.at[0], &stop.at[1], &stop.at[2]);
        stop.time = project->GetTime();
        stops.push_back(stop);
    }
    return stops;
}

// Extent of the chain drawn from these stops, in display units; callers turn it into centimetres
// with SheetLength. The height flag asks for the extent of the height chain in place of the plan
// chain.
KxRect KxDeformaVectorDiagrams::PathExtent(const std::vector<Stop>& stops, bool height) const
{
    std::vector<KxEpochVectorDiagrams::PathStop> path;
    for (const Stop& s : stops)
        path.push_back({{s.at[0], s.at[1], s.at[2]}, s.time});
    return KxEpochVectorDiagrams::GetPathExtent(path, m_settings.units, height);
}

QString KxDeformaVectorDiagrams::SheetName(const QString& name) const
{
    return m_settings.titleInNames ? m_settings.title + QStringLiteral(" - ") + name : name;
}

QString KxDeformaVectorDiagrams::EpochLayer(int epoch) const
{
    return KxEpochDiagramOps::GetEpochLayerName(m_set.GetProject(epoch, 1)->GetTime(), m_set.HasTimes());
}

// Turns a value in display units into sheet centimetres at the given scale denominator. World
// coordinates do not go through here; they are multiplied by 100 / scale directly.
double KxDeformaVectorDiagrams::SheetLength(double value, double scale) const
{
    return KxEpochDiagramOps::ToPlanLength(value, m_settings.units.lengthUnit, scale);
}

// Height of the legend box: half a centimetre per epoch plus 0.7 for the title line, so 3 epochs
// need 2.2 cm. DrawFrame, DrawLegendRowOnce and the sheet sizes all build on it and must change
// together.
double KxDeformaVectorDiagrams::LegendHeight() const
{
    return 0.5 * m_set.GetCount(1) + 0.7;
}

// Draws three boxes from the bottom up with gaps of 0.5 cm: the legend, the plot area up to
// plotTop, and the header with the title. Callers choose the height so that their header lines,
// which start 1.3 below the top edge, fit into the last box.
void KxDeformaVectorDiagrams::DrawFrame(KxDrawBase& sheet, double width, double height, double plotTop) const
{
    using namespace kxdeformavectordiagrams;
    const double f = LegendHeight();
    const auto rectangle = [&sheet](double x1, double y1, double x2, double y2) {
        sheet.AddToLine(x1, y1, 0);
        for (const auto& [x, y] : {std::pair{x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}})
            sheet.AddToLine(x, y, 1);
        sheet.AddNewPolyLine();
    };
    sheet.SetLayer(Part(29260, 0), 0);
    sheet.SetOldPen(kFramePen);
    rectangle(0, plotTop + 0.5, width, height);
    sheet.SetTextAlign(22);
    sheet.AddText(width / 2, height - 0.4, 0.35, m_settings.title);
    KxEpochDiagramOps::DrawLine(sheet, kCentimetres, 0, height - 0.8, width, height - 0.8);
    rectangle(0, f + 0.5, width, plotTop);
    rectangle(0, 0, width, f);
    sheet.SetTextAlign(11);
    sheet.AddText(1, f - 0.5, kLineHeight, kxw::LoadString(kPosition));
    sheet.AddText(3, f - 0.5, kLineHeight, kxw::LoadString(kDateTitle));
    // This column moves right when times are shown, to leave room for the longer date.
    // DrawLegendRowOnce uses the same x positions for its rows.
    sheet.AddText(m_set.HasTimes() ? 6 : 5, f - 0.5, kLineHeight, kxw::LoadString(kProjectTitle));
}

// Sets layer, pen and alignment again on each call, since the scale bar or other drawing in
// between may have changed them.
void KxDeformaVectorDiagrams::DrawHeaderLine(KxDrawBase& sheet, double y, const QString& text) const
{
    sheet.SetLayer(kxdeformavectordiagrams::Part(29260, 0), 0);
    sheet.SetOldPen(kxdeformavectordiagrams::kFramePen);
    sheet.SetTextAlign(11);
    sheet.AddText(1, y, kxdeformavectordiagrams::kLineHeight, text);
}

// Writes the scale as text in the left half and as a bar from the middle to 1 cm before the right
// edge. The scale is a denominator, hence the reciprocal for the text.
void KxDeformaVectorDiagrams::DrawScaleLine(KxDrawBase& sheet, double width, double y, const QString& text,
                                            double scale, int lengthUnit) const
{
    DrawHeaderLine(sheet, y, text + u' ' + KxDrawBase::FormatScale(1 / scale, 1));
    KxEpochDiagramOps::DrawScaleBar(sheet, kxdeformavectordiagrams::kCentimetres, width / 2, width - 1, y, scale,
                                    lengthUnit, nullptr);
}

// Adds the epoch's legend row on the first call and does nothing afterwards. The plans walk
// through the epochs again for each row and pass, so without the flags the same legend row would
// be drawn over and over. The vector needs one entry per epoch of the set.
void KxDeformaVectorDiagrams::DrawLegendRowOnce(KxDrawBase& sheet, int epoch, std::vector<bool>& drawn) const
{
    if (drawn[static_cast<std::size_t>(epoch)]) return;
    drawn[static_cast<std::size_t>(epoch)] = true;
    const double columns[3] = {1, 3, m_set.HasTimes() ? 6.0 : 5.0};
    // With 3 epochs the rows lie at 1.3, 0.8 and 0.3. The last row ends up 0.3 above the lower
    // edge for any number of epochs, because LegendHeight grows by the same 0.5 per epoch.
    double y = LegendHeight() - 0.9 - 0.5 * epoch;
    sheet.SetLayer(EpochLayer(epoch), 0);
    const KxProject* project = m_set.GetProject(epoch, 1);
    KxEpochDiagramOps::DrawLegendRow(sheet, kxdeformavectordiagrams::kCentimetres, epoch, project->GetTime(),
                                     m_set.HasTimes(), *project, columns, y, epoch,
                                     m_settings.points.symbolSize);
}

// Draws one leg of a chain and moves the end position on. The differences are in world units and
// the two heights are already scaled by the caller. The result tells whether a line was drawn, not
// whether the end moved.
bool KxDeformaVectorDiagrams::DrawLeg(KxDrawBase& sheet, const LegStyle& style, const QString& labelLayer, double dx,
                                      double dy, double dz, double days, End& end, double zFrom, double zTo) const
{
    using namespace kxdeformavectordiagrams;
    const KxCompareLists::Units& u = m_settings.units;
    const double d2 = std::hypot(dx, dy);
    const double d3 = style.spatial ? std::sqrt(dx * dx + dy * dy + dz * dz) : d2;
    QString caption;
    // The value can be a length or a velocity over the given days, depending on the units. It sets
    // the drawn length, and the caption comes from the same call, so both describe the same
    // quantity.
    const double value = KxCompareLists::ConvertDisplacement(d3, days, u.dimension, u.lengthUnit, u.timeUnit, &caption,
                                                             style.decimals, true, style.spatial);
    const double len = SheetLength(value, style.scales->vector);
    // The threshold has two meanings: with wholeLength it is compared with the converted value in
    // display units, otherwise with the true move in world units.
    const bool moves = style.wholeLength ? std::fabs(value) > style.leastMove : d3 > style.leastMove;
    if (!moves) return false;
    // Guards the divisions by d3 below when the threshold alone would let a zero move through.
    if (!(d3 > 0)) return false;
    // Length of the leg as seen in plan. For a move of 3, 4, 12 the plan length is 5 and the
    // spatial one 13; a spatial vector of 2.6 cm then shows as 1.0 cm.
    const double lp = style.wholeLength ? len : len * d2 / d3;
    const End from = end;
    // Dividing by the spatial length keeps the inclination: in the same example the end moves by
    // 0.6 and 0.8 cm, which is again 1.0 cm in plan.
    end.x += len * dx / d3;
    end.y += len * dy / d3;
    end.z = zTo;
    const double size = style.scales->symbolSize;
    // A leg no longer than the symbol gets no line, caption or arrow, but the end has already
    // moved. The next symbol therefore still stands at the shifted position and small moves add up
    // along the chain.
    if (lp <= size) return false;
    sheet.SetLayer(labelLayer, 0);
    sheet.SetOldPen(kVectorPen);
    sheet.AddToLine(from.x, from.y, 0, zFrom, size);
    sheet.AddToLine(end.x, end.y, 1, zTo, size);
    sheet.AddNewPolyLine();
    sheet.SetOldPen(kFramePen);
    // The tolerance is compared with the true move in world units, not with the drawn length, so
    // changing the vector scale does not change which legs are labelled.
    if ((style.captionOnTrueLength ? d3 : d2) > style.tolerance)
        KxEpochVectorDiagrams::AddVectorCaption(sheet, kCentimetres, caption, from.x, from.y, end.x, end.y,
                                                style.scales->captionHeight, style.beside);
    if (lp > size + kArrowSize)
        KxEpochVectorDiagrams::AddVectorArrow(sheet, kCentimetres, from.x, from.y, end.x, end.y, kArrowSymbol,
                                              kArrowSize, size / 2, zTo);
    return true;
}

// Draws a confidence ellipse at the vector scale, so that it can be compared directly with the
// vectors around it. The axes are metres: 0.01 at a scale denominator of 0.5 gives 2 cm.
void KxDeformaVectorDiagrams::DrawEllipse(KxDrawBase& sheet, double x, double y, double major, double minor,
                                          double bearing, double vectorScale) const
{
    sheet.SetLineStyle(1, 1.0);
    // Turns a clockwise bearing from north in gon into a counter-clockwise angle from the x axis
    // in degrees: 0 becomes 90, 50 becomes 45 and 100 becomes 0.
    sheet.AddCircle(x, y, major * 100 / vectorScale, minor * 100 / vectorScale, 90 - bearing * 0.9, 0, 360);
    sheet.AddNewPolyLine();
}

// Ends the pending line before the sheet is closed. Once StartSheet has delivered a sheet, the
// ways out of the drawing methods lead through here; the result is the number of sheets made.
int KxDeformaVectorDiagrams::Finish(KxDrawBase& sheet)
{
    sheet.AddNewPolyLine();
    m_sheets.EndSheet();
    return 1;
}

// Draws the chain of a single point, with the vector scale also used for the sheet's world
// coordinates. Returns 0 without starting a sheet when no epoch holds the point.
int KxDeformaVectorDiagrams::DrawPointVectorDiagram(std::int64_t row)
{
    using namespace kxdeformavectordiagrams;
    const std::vector<Stop> stops = StopsOf(row);
    if (stops.empty()) return 0;
    const Scales& scales = m_settings.points;
    const KxCompareLists::Units& u = m_settings.units;
    const KxRect moves = PathExtent(stops, false);
    const double g = LegendHeight() + 0.5;
    // The extra centimetre here and in the height leaves a margin of 0.5 on both sides of the
    // chain.
    const double width = std::max(kMinWidth, SheetLength(moves.Width(), scales.vector) + 1);
    const double d = g + SheetLength(moves.Height(), scales.vector) + 1;
    const double height = d + 2.5;
    const QString rowName = TrimmedLeft(m_set.GetRowName(row));
    const Stop& first = stops.front();
    // The first position at the middle of the width (0.5 to the right) and above the chain's lowest point.
    const double factor = 100 / scales.vector;
    const double sx = width / 2 + 0.5;
    // The bottom of the extent is measured from the first position and is zero or negative, so
    // this lifts the start. With g = 2.7 and moves from -2 to 3 cm, the start lies at 5.2, the
    // lowest point at 3.2, and d is 8.7.
    const double sy = g + 0.5 - SheetLength(moves.bottom, scales.vector);
    // World coordinates of the sheet's lower left corner, the world-to-sheet matrix and the sheet
    // size. The corner is chosen so that the first position falls exactly on sx, sy.
    const double placement[8] = {first.at[0] - sx / factor, first.at[1] - sy / factor, factor, 0, 0, factor, width,
                                 height};
    KxDrawBase* sheet = m_sheets.StartSheet(placement, 1, 3, SheetName(kxw::Format(Part(kPointName, 0), rowName)));
    if (!sheet) return 0;
    DrawFrame(*sheet, width, height, d);
    const QString unitText = KxCompareLists::GetUnitText(u.dimension, u.lengthUnit, u.timeUnit, false);
    DrawHeaderLine(*sheet, height - 1.3, kxw::Format(Part(kPointLines, u.dimension), rowName, unitText));
    DrawScaleLine(*sheet, width, height - 1.8, Part(kVectorScaleText, u.dimension), scales.vector, u.lengthUnit);
    // The grid: one display unit at the vector scale, through the first position.
    sheet->SetLayer(Part(29260, 1), 0);
    sheet->SetPen(KxLayer::ComposeWeightColor(0xC0C0C0, 0, 2, 0, 1));
    // A spacing of zero would keep the loops below from ever reaching the edge, hence the test
    // against 1e-6 in their conditions. The loops towards the left and the bottom start at 1 so
    // that the lines through the first position are not drawn twice.
    const double spacing = SheetLength(1, scales.vector);
    for (int k = 0; spacing > 1e-6 && sx + k * spacing < width; ++k)
        KxEpochDiagramOps::DrawLine(*sheet, kCentimetres, sx + k * spacing, g, sx + k * spacing, d);
    for (int k = 1; spacing > 1e-6 && sx - k * spacing > 0; ++k)
        KxEpochDiagramOps::DrawLine(*sheet, kCentimetres, sx - k * spacing, g, sx - k * spacing, d);
    for (int k = 0; spacing > 1e-6 && sy + k * spacing < d; ++k)
        KxEpochDiagramOps::DrawLine(*sheet, kCentimetres, 0, sy + k * spacing, width, sy + k * spacing);
    for (int k = 1; spacing > 1e-6 && sy - k * spacing > g; ++k)
        KxEpochDiagramOps::DrawLine(*sheet, kCentimetres, 0, sy - k * spacing, width, sy - k * spacing);
    sheet->SetOldPen(kFramePen);
    // Heights take part only when all three components are compared; otherwise the legs are plane
    // and z stays 0.
    const bool heights = (m_settings.compareMask & 7) == 7;
    LegStyle style;
    style.scales = &scales;
    style.spatial = heights;
    style.tolerance = m_settings.planTolerance;
    const double z0 = first.at[2];
    End end{sx, sy, heights ? z0 : 0};
    std::vector<bool> legend(static_cast<std::size_t>(m_set.GetCount(1)), false);
    // Cursor into the stops. It advances only in epochs that hold the point, while the loop still
    // visits the others for their legend rows.
    std::size_t next = 0;
    for (int e = 0; e < m_set.GetCount(1); ++e) {
        const QString layer = EpochLayer(e);
        sheet->SetLayer(layer, 0);
        if (next < stops.size() && stops[next].epoch == e) {
            const Stop& stop = stops[next];
            bool drawn = false;
            if (next > 0) {
                const Stop& previous = stops[next - 1];
                const double dx = stop.at[0] - previous.at[0], dy = stop.at[1] - previous.at[1];
                const double dz = heights ? stop.at[2] - previous.at[2] : 0;
                const double d3 = heights ? std::sqrt(dx * dx + dy * dy + dz * dz) : std::hypot(dx, dy);
                QString ignored;
                // The same conversion as in DrawLeg, needed beforehand because the heights passed
                // to it must be stretched by the same factor as the plan components.
                const double len = SheetLength(
                    KxCompareLists::ConvertDisplacement(d3, stop.time - previous.time, u.dimension, u.lengthUnit,
                                                        u.timeUnit, &ignored, 1, true, heights),
                    scales.vector);
                // Sheet length per world unit of this leg; a leg without movement gets 0 instead
                // of a division by zero.
                const double ratio = d3 > 1e-10 ? len / d3 : 0;
                // Stretches the height difference to the first stop. With z0 = 100, a difference
                // of 0.004 and a ratio of 200, the drawn height is 100.8.
                const double zFrom = heights ? z0 + (previous.at[2] - z0) * ratio : 0;
                const double zTo = heights ? z0 + (stop.at[2] - z0) * ratio : 0;
                drawn = DrawLeg(*sheet, style, m_set.GetRowLabel(layer, row), dx, dy, dz, stop.time - previous.time,
                                end, zFrom, zTo);
            }
            // The stretched height is valid only if the leg was drawn; the first stop and legs
            // without a line use the measured height.
            const double z = drawn ? end.z : (heights ? stop.at[2] : 0);
            sheet->SetOldPen(kFramePen);
            sheet->AddSymbol(KxEpochDiagramOps::EpochSymbol(e), end.x, end.y, scales.symbolSize, 0, z, &rowName);
            sheet->SetLayer(layer, 0);
            ++next;
        }
        DrawLegendRowOnce(*sheet, e, legend);
    }
    double major = 0, minor = 0, bearing = 0;
    // A point without an ellipse is still a complete diagram here, unlike in DrawVectorPlan.
    if (m_settings.ellipses && m_ellipseOf && m_ellipseOf(row, major, minor, bearing)) {
        sheet->SetLayer(m_set.GetRowLabel(EpochLayer(m_set.GetCount(1) - 1), row), 0);
        DrawEllipse(*sheet, sx, sy, major, minor, bearing, scales.vector);
    }
    return Finish(*sheet);
}

// Draws the chains of many points, each starting at its true position at the plan scale and
// continuing at the vector scale. Bits 1 and 2 of the mask ask for the plan chains, bit 4 for the
// height chains, and both can share one sheet.
int KxDeformaVectorDiagrams::DrawVectorPlan(const std::vector<std::int64_t>& rows, int mask, bool spatial)
{
    using namespace kxdeformavectordiagrams;
    const Scales& scales = m_settings.points;
    const KxCompareLists::Units& u = m_settings.units;
    KxRect points;
    bool pointsStarted = false;
    KxRect moves;
    // Starting with the origin keeps the first position of a point inside the extent, and gives a
    // zero extent when nothing moved.
    moves.AddPoint(0, 0, 1);
    std::vector<std::vector<Stop>> chains;
    for (std::int64_t row : rows) {
        // An entry is stored even for a row without stops, so that chains and rows keep the same
        // index in the loops below.
        chains.push_back(StopsOf(row));
        if (chains.back().empty()) continue;
        const Stop& first = chains.back().front();
        // The last argument starts a new extent for the first point found and extends it for the
        // following ones.
        points.AddPoint(first.at[0], first.at[1], pointsStarted ? 0 : 1);
        pointsStarted = true;
        for (bool height : {false, true}) {
            // Leaves out the pass the mask does not ask for, so that its moves do not enlarge the
            // sheet.
            if (height ? !(mask & 4) : !(mask & 3)) continue;
            const KxRect r = PathExtent(chains.back(), height);
            moves.AddPoint(r.left, r.bottom, 0);
            moves.AddPoint(r.right, r.top, 0);
        }
    }
    const double g = LegendHeight() + 0.5;
    const double plan = 100 / scales.plan;
    // Adds the largest moves of any chain to the spread of the points, so that even a point at the
    // edge has room for its vectors. Points spread over 10 cm with moves from -1 to 2 cm need 14
    // cm, which the minimum raises to 17.4.
    const double width = std::max(kMinWidth, points.Width() * plan + SheetLength(moves.Width(), scales.vector) + 1);
    const double d = g + points.Height() * plan + SheetLength(moves.Height(), scales.vector) + 1;
    const double height = d + 3.5;
    // Distance of the leftmost point from the sheet edge. With moves reaching 1 cm to the left it
    // is 1.5, which leaves 0.5 free even if that very point has the longest move.
    const double left = 0.5 - SheetLength(moves.left, scales.vector);
    const double bottom = g + 0.5 - SheetLength(moves.bottom, scales.vector);
    const double placement[8] = {points.left - left / plan, points.bottom - bottom / plan, plan, 0, 0, plan, width,
                                 height};
    const QString name = Part(kPlanName, 0) + u' ' + KxDrawBase::FormatScale(1 / scales.plan, 1);
    KxDrawBase* sheet = m_sheets.StartSheet(placement, 1, 3, SheetName(name));
    if (!sheet) return 0;
    // Applies the same corner and scale as the placement given to StartSheet, so that drawn
    // positions agree with the sheet's world coordinates.
    const auto toSheet = [&](const double at[3], double& x, double& y) {
        x = (at[0] - placement[0]) * plan;
        y = (at[1] - placement[1]) * plan;
    };
    DrawFrame(*sheet, width, height, d);
    const QString unitText = KxCompareLists::GetUnitText(u.dimension, u.lengthUnit, u.timeUnit, false);
    QString first = kxw::Format(kxw::LoadString(kPlanCount), static_cast<std::int64_t>(rows.size())) +
                    kxw::Format(Part(kPlanUnits, u.dimension), unitText);
    if (m_settings.ellipses) first += kxw::LoadString(kEllipseNote);
    DrawHeaderLine(*sheet, height - 1.3, first);
    // Selects the text for the drawn kind: 0 and 1 for plan chains without and with spatial
    // lengths, 2 for heights alone, 3 and 4 for both together without and with spatial lengths.
    const int kind = mask == 3 ? (spatial ? 1 : 0) : mask == 4 ? 2 : (spatial ? 4 : 3);
    DrawHeaderLine(*sheet, height - 1.8, Part(kPlanKinds, kind));
    DrawScaleLine(*sheet, width, height - 2.3, kxw::LoadString(kPlanScaleText), scales.plan, 0);
    DrawScaleLine(*sheet, width, height - 2.8, Part(kVectorScaleText, u.dimension), scales.vector, u.lengthUnit);
    sheet->SetLayer(Part(29260, 0), 0);
    sheet->SetTextAlign(21);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (chains[i].empty()) continue;
        double x = 0, y = 0;
        toSheet(chains[i].front().at, x, y);
        sheet->AddText(x + 0.3, y, kNameHeight, TrimmedLeft(m_set.GetRowName(rows[i])));
    }
    std::vector<bool> legend(static_cast<std::size_t>(m_set.GetCount(1)), false);
    // Spatial lengths need both the caller's wish and all three components in the comparison.
    const bool planHeights = (m_settings.compareMask & 7) == 7 && spatial;
    // Plan chains come first, then height chains from the same starting points. The legend flags
    // are shared by both passes.
    for (bool heightPass : {false, true}) {
        if (heightPass ? !(mask & 4) : !(mask & 3)) continue;
        LegStyle style;
        style.scales = &scales;
        style.spatial = !heightPass && planHeights;
        style.decimals = heightPass ? 2 : 1;
        style.beside = heightPass;
        style.captionOnTrueLength = true;
        style.tolerance = heightPass ? m_settings.heightTolerance : m_settings.planTolerance;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::vector<Stop>& stops = chains[i];
            if (stops.empty()) continue;
            End end;
            // The one use of the plan scale for a chain; from here on DrawLeg moves the end at the
            // vector scale. Both passes start from this position again.
            toSheet(stops.front().at, end.x, end.y);
            const double z0 = stops.front().at[2];
            end.z = planHeights && !heightPass ? z0 : 0;
            std::size_t next = 0;
            for (int e = 0; e < m_set.GetCount(1); ++e) {
                const QString layer = EpochLayer(e);
                sheet->SetLayer(layer, 0);
                if (next < stops.size() && stops[next].epoch == e) {
                    const Stop& stop = stops[next];
                    bool drawn = false;
                    if (next > 0) {
                        const Stop& previous = stops[next - 1];
                        const double days = stop.time - previous.time;
                        double dx = stop.at[0] - previous.at[0], dy = stop.at[1] - previous.at[1], dz = 0;
                        double zFrom = 0, zTo = 0;
                        if (heightPass) {
                            // A height change is drawn as a move along the sheet's y axis, upwards
                            // for a rise, with the plan components left out.
                            dx = 0;
                            dy = stop.at[2] - previous.at[2];
                        } else if (planHeights) {
                            dz = stop.at[2] - previous.at[2];
                            const double d3 = std::sqrt(dx * dx + dy * dy + dz * dz);
                            QString ignored;
                            const double len = SheetLength(
                                KxCompareLists::ConvertDisplacement(d3, days, u.dimension, u.lengthUnit, u.timeUnit,
                                                                    &ignored, 1, true, true),
                                scales.vector);
                            const double ratio = d3 > 1e-10 ? len / d3 : 0;
                            zFrom = z0 + (previous.at[2] - z0) * ratio;
                            zTo = z0 + (stop.at[2] - z0) * ratio;
                        }
                        drawn = DrawLeg(*sheet, style, m_set.GetRowLabel(layer, rows[i]), dx, dy, dz, days, end, zFrom,
                                        zTo);
                    }
                    // The plan pass of a plan with both puts the start symbol; the height pass adds none there.
                    if (!(heightPass && (mask & 3) && next == 0)) {
                        // The height pass is flat, so its symbols have z = 0. In a spatial plan
                        // pass the stretched height applies after a drawn leg and the measured one
                        // otherwise.
                        const double z = !planHeights || heightPass ? 0 : drawn ? end.z : stop.at[2];
                        const QString label = TrimmedLeft(
                            KxEpochSet::GetPointName(m_set.GetProject(e, 1), m_set.GetPointIndex(rows[i], e)));
                        sheet->SetOldPen(kFramePen);
                        sheet->AddSymbol(KxEpochDiagramOps::EpochSymbol(e), end.x, end.y, scales.symbolSize, 0, z,
                                         &label);
                        sheet->SetLayer(layer, 0);
                    }
                    // Must also advance when the start symbol was left out, or the height pass
                    // would never get past its first stop.
                    ++next;
                }
                DrawLegendRowOnce(*sheet, e, legend);
            }
        }
    }
    if (m_settings.ellipses) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (chains[i].empty()) continue;
            double major = 0, minor = 0, bearing = 0;
            // Outside a deformation analysis there is no ellipse: the plan is ended and counts as failed.
            if (!m_ellipseOf || !m_ellipseOf(rows[i], major, minor, bearing)) {
                Finish(*sheet);
                return 0;
            }
            double x = 0, y = 0;
            toSheet(chains[i].front().at, x, y);
            // The ellipse goes to the point's layer of the last epoch, but it is centred on the
            // first position, where the chain begins.
            sheet->SetLayer(m_set.GetRowLabel(EpochLayer(m_set.GetCount(1) - 1), rows[i]), 0);
            DrawEllipse(*sheet, x, y, major, minor, bearing, scales.vector);
        }
    }
    return Finish(*sheet);
}

// Draws the chains of all rows in the axis system of the reference. The horizontal coordinate is
// the station; what the vertical one means depends on the view. The view stays set on the
// reference afterwards.
int KxDeformaVectorDiagrams::DrawAxisVectorPlan(KxAxisReference& reference, int view)
{
    using namespace kxdeformavectordiagrams;
    const Scales& scales = m_settings.alignments;
    const KxCompareLists::Units& u = m_settings.units;
    // Has to come first, because the extents and points read below depend on the chosen view.
    reference.SetProfileMode(view);
    KxRect extent;
    reference.GetExtent(extent);
    KxRect moves;
    moves.AddPoint(0, 0, 1);
    for (std::int64_t row = 0; row < m_set.GetRowCount(); ++row) {
        KxRect r;
        reference.GetPathExtent(row, r, false);
        moves.AddPoint(r.left, r.bottom, 0);
        moves.AddPoint(r.right, r.top, 0);
    }
    const double g = LegendHeight() + 0.5;
    const double plan = 100 / scales.plan;
    const double width = std::max(kMinWidth, extent.Width() * plan + SheetLength(moves.Width(), scales.vector) + 1);
    const double d = g + extent.Height() * plan + SheetLength(moves.Height(), scales.vector) + 1;
    const double height = d + 3.0;
    const double left = 0.5 - SheetLength(moves.left, scales.vector);
    const double bottom = g + 0.5 - SheetLength(moves.bottom, scales.vector);
    const double placement[8] = {extent.left - left / plan, extent.bottom - bottom / plan, plan, 0, 0, plan, width,
                                 height};
    const QString name = Part(kAxisPlanName, 0) + u' ' + KxDrawBase::FormatScale(1 / scales.plan, 1);
    KxDrawBase* sheet = m_sheets.StartSheet(placement, 1, 3, SheetName(name));
    if (!sheet) return 0;
    const auto toSheet = [&](double a, double b, double& x, double& y) {
        x = (a - placement[0]) * plan;
        y = (b - placement[1]) * plan;
    };
    DrawFrame(*sheet, width, height, d);
    const QString unitText = KxCompareLists::GetUnitText(u.dimension, u.lengthUnit, u.timeUnit, false);
    const QString axisName = reference.GetAxisName();
    DrawHeaderLine(*sheet, height - 1.3,
                   kxw::Format(Part(kAxisPlanTitle, 0), axisName) + Part(kAxisViews, view) +
                       kxw::Format(Part(kPlanUnits, u.dimension), unitText));
    DrawScaleLine(*sheet, width, height - 1.8, kxw::LoadString(kPlanScaleText), scales.plan, 0);
    DrawScaleLine(*sheet, width, height - 2.3, Part(kVectorScaleText, u.dimension), scales.vector, u.lengthUnit);
    sheet->SetLayer(Part(29260, 0), 0);
    sheet->SetTextAlign(21);
    for (std::int64_t row = 0; row < m_set.GetRowCount(); ++row) {
        double a = 0, b = 0, z = 0;
        // Rows without a first point in the axis system get no name.
        if (!reference.GetFirstPoint(row, &a, &b, &z, nullptr, true)) continue;
        double x = 0, y = 0;
        toSheet(a, b, x, y);
        sheet->AddText(x + 0.3, y, kNameHeight, TrimmedLeft(m_set.GetRowName(row)));
    }
    // The background between the stations at the sheet's edges.
    const double s0 = placement[0];
    // Station at the right edge of the sheet: at a plan scale of 500 one metre is 0.2 cm, so a
    // width of 17.4 cm covers 87 m.
    const double s1 = placement[0] + width / plan;
    sheet->SetLayer(axisName, 0);
    sheet->SetOldPen(kFramePen);
    const KxProfile* section = reference.GetProfile();
    // View 1 shows the section's profile line if there is one, view 0 the axis itself; other cases
    // have no background.
    if (view == 1 && section) {
        KxEpochVectorDiagrams::DrawProfileLine(*section, s0, s1, [&](double a, double b, int draw) {
            double x = 0, y = 0;
            toSheet(a, b, x, y);
            sheet->AddToLine(x, y, draw);
        });
        sheet->AddNewPolyLine();
    } else if (view == 0) {
        double from = 0, to = 0;
        reference.GetStationRange(from, to);
        // Cuts the axis to the stations the sheet covers, so that a long axis does not run beyond
        // the frame.
        from = std::max(from, s0);
        to = std::min(to, s1);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // The axis lies at a vertical coordinate of 0, since view 0 measures that coordinate from
        // it.
        toSheet(from, 0, x1, y1);
        toSheet(to, 0, x2, y2);
        sheet->SetLineStyle(3, 1.0);
        KxEpochDiagramOps::DrawLine(*sheet, kCentimetres, x1, y1, x2, y2);
        // Restores the line style at once; otherwise the vectors drawn later would inherit that of
        // the axis.
        sheet->SetLineStyle(0, 1.0);
        sheet->SetTextAlign(11);
        sheet->AddText(x1 + 0.3, y1 + 0.3, kLineHeight, axisName);
    }
    LegStyle style;
    style.scales = &scales;
    style.tolerance = m_settings.planTolerance;
    // Compared with the converted value, because wholeLength is set, so it is a limit in display
    // units. It filters out moves that are only rounding noise.
    style.leastMove = 1e-6;
    style.wholeLength = true;
    std::vector<bool> legend(static_cast<std::size_t>(m_set.GetCount(1)), false);
    for (std::int64_t row = 0; row < m_set.GetRowCount(); ++row) {
        const QString rowName = TrimmedLeft(m_set.GetRowName(row));
        bool started = false;
        double last[2] = {0, 0};
        double lastTime = 0;
        End end;
        for (int e = 0; e < m_set.GetCount(1); ++e) {
            const QString layer = EpochLayer(e);
            sheet->SetLayer(layer, 0);
            const std::int64_t index = reference.GetPointIndex(row, e);
            if (index >= 0) {
                KxProject* project = m_set.GetProject(e, 1);
                double a = 0, b = 0, z = 0;
                // A failure ends the chain of this row, as a later leg would have no valid
                // previous position; the remaining rows go on.
                if (!reference.GetPoint(project, index, &a, &b, &z, true)) break;
                if (!started) {
                    // The first position found sets the start at the plan scale and has no leg.
                    toSheet(a, b, end.x, end.y);
                    started = true;
                } else {
                    DrawLeg(*sheet, style, m_set.GetRowLabel(layer, row), a - last[0], b - last[1], 0,
                            project->GetTime() - lastTime, end, 0, 0);
                }
                // Remembered in axis coordinates, not as the shifted sheet position, so the next
                // leg is again a true difference. This happens even if the leg was too short to be
                // drawn.
                last[0] = a;
                last[1] = b;
                lastTime = project->GetTime();
                sheet->SetOldPen(kFramePen);
                sheet->AddSymbol(KxEpochDiagramOps::EpochSymbol(e), end.x, end.y, scales.symbolSize, 0, 0, &rowName);
                sheet->SetLayer(layer, 0);
            }
            DrawLegendRowOnce(*sheet, e, legend);
        }
    }
    return Finish(*sheet);
}
