#include "pipecomp/KxPipeVectorDiagrams.h"

#include "adjust/KxNetSheetTarget.h"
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
constexpr int kTextPen = 28;
constexpr int kVectorPen = 58;
constexpr int kArrowSymbol = 44;
constexpr double kMinimumWidth = 17.4;

QString VectorString(unsigned id, int part = -1)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return part < 0 ? text : text.split(u'|').value(part);
}

void VectorLine(KxDrawBase& sheet, double x1, double y1, double x2, double y2)
{
    sheet.AddToLine(x1, y1, 0);
    sheet.AddToLine(x2, y2, 1);
    sheet.AddNewPolyLine();
}

void VectorBox(KxDrawBase& sheet, double x1, double y1, double x2, double y2)
{
    sheet.AddToLine(x1, y1, 0);
    for (const auto& [x, y] : {std::pair{x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}})
        sheet.AddToLine(x, y, 1);
    sheet.AddNewPolyLine();
}

void VectorText(KxDrawBase& sheet, double x, double y, double height, const QString& text, int align)
{
    sheet.SetTextAlign(align);
    sheet.AddText(x, y, height, text);
}
} // namespace kxpipevectordiagrams

KXW_REGISTER_RESOURCES(KxPipeVectorDiagrams)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    using namespace kxpipevectordiagrams;
    r.AddString(module, static_cast<int>(kLayers), QStringLiteral("FRAME|GRID"));
    r.AddString(module, static_cast<int>(kScaleLines), QStringLiteral("Scale of displacements|Scale of velocities"));
    r.AddString(module, static_cast<int>(kLegendPosition), QStringLiteral("Position"));
    r.AddString(module, static_cast<int>(kPointLines),
                QStringLiteral("Displacement of point %s in %s|Velocity of point %s in %s"));
    r.AddString(module, static_cast<int>(kVectorName), QStringLiteral("Vector %s"));
    r.AddString(module, static_cast<int>(kLegendDate), QStringLiteral("Date"));
    r.AddString(module, static_cast<int>(kLegendProject), QStringLiteral("Project"));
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
    if (m_order.types.empty() || m_order.points.empty()) return true;
    const double perType = span / static_cast<double>(m_order.types.size());
    double at = start;
    for (const int type : m_order.types) {
        // The vector plans of all selected items are drawn by their own family.
        if (type != 0) {
            at += perType;
            if (!feedback.Progress(at)) return false;
            continue;
        }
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
    const double w = KxEpochDiagramOps::ToPlanLength(path.Width(), unit, vs);
    const double h = KxEpochDiagramOps::ToPlanLength(path.Height(), unit, vs);
    const int n = m_data.Points().GetCount(1);
    const double width = std::max(kMinimumWidth, w + 1);
    const double legend = 0.5 * n + 0.7;
    const double bottom = legend + 0.5, top = bottom + h + 1, sheetTop = top + 2.5;
    double x1 = 0, y1 = 0;
    m_data.Points().GetFirstPoint(row, &x1, &y1, nullptr, nullptr);
    // The first position at the middle of the sheet, the path's lowest point half a centimetre above the box.
    const double q = KxEpochDiagramOps::ToPlanLength(path.bottom, unit, vs);
    const double placement[8] = {x1 - (width / 2 + 0.5) * vs / 100, y1 + (q - 1 - legend) * vs / 100,
                                 100 / vs, 0, 0, 100 / vs, width, sheetTop};
    const QString name = m_data.Points().GetRowName(row).trimmed();
    KxDrawBase* sheet =
        m_sheets.StartSheet(placement, 1, 3, SheetName(VectorString(kVectorName).replace(QStringLiteral("%s"), name)));
    if (!sheet) return true;
    sheet->SetLayer(VectorString(kLayers, 0), 0);
    sheet->SetOldPen(kTextPen);
    DrawTitleBlock(*sheet, width, sheetTop, name);
    VectorBox(*sheet, 0, bottom, width, top);
    DrawLegendBox(*sheet, width, legend);
    const double g = KxEpochDiagramOps::ToPlanLength(1, unit, vs);
    DrawGrid(*sheet, (x1 - placement[0]) * 100 / vs, (y1 - placement[1]) * 100 / vs, g, width, bottom, top);
    DrawPath(*sheet, row, placement, legend);
    m_sheets.EndSheet();
    return true;
}

void KxPipeVectorDiagrams::DrawTitleBlock(KxDrawBase& sheet, double width, double top, const QString& name) const
{
    using namespace kxpipevectordiagrams;
    const int dimension = m_data.GetVectorDimension();
    const int unit = m_data.GetVectorUnit();
    VectorBox(sheet, 0, top - 2, width, top);
    VectorText(sheet, width / 2, top - 0.4, 0.35, m_order.title, 22);
    VectorLine(sheet, 0, top - 0.8, width, top - 0.8);
    const QString unitText = KxCompareLists::GetUnitText(dimension, unit, m_data.GetTimeUnit(), false,
                                                         KxCompareLists::kPipeUnitTexts);
    QString line = VectorString(kPointLines, dimension);
    line.replace(line.indexOf(QStringLiteral("%s")), 2, name);
    line.replace(QStringLiteral("%s"), unitText);
    VectorText(sheet, 1, top - 1.3, 0.25, line, 11);
    const double vs = m_order.vectorScale;
    VectorText(sheet, 1, top - 1.8, 0.25,
               VectorString(kScaleLines, dimension) + u' ' + KxDrawBase::FormatScale(1 / vs, 1), 11);
    KxPipeSheetOps::DrawScaleBar(sheet, KxEpochDiagramOps::Paper{}, width / 2, width - 1, top - 1.8, vs, unit,
                                 nullptr);
}

void KxPipeVectorDiagrams::DrawLegendBox(KxDrawBase& sheet, double width, double height) const
{
    using namespace kxpipevectordiagrams;
    VectorBox(sheet, 0, 0, width, height);
    const double x3 = m_data.Points().HasTimes() ? 6 : 5;
    VectorText(sheet, 1, height - 0.5, 0.25, VectorString(kLegendPosition), 11);
    VectorText(sheet, 3, height - 0.5, 0.25, VectorString(kLegendDate), 11);
    VectorText(sheet, x3, height - 0.5, 0.25, VectorString(kLegendProject), 11);
}

void KxPipeVectorDiagrams::DrawGrid(KxDrawBase& sheet, double gx, double gy, double g, double width, double bottom,
                                    double top) const
{
    using namespace kxpipevectordiagrams;
    if (!(g > 0.01)) return;
    sheet.SetLayer(VectorString(kLayers, 1), 0);
    sheet.SetPen(KxLayer::ComposeWeightColor(0xC0C0C0, 0, 2, 0, 1));
    const double kFirst = std::floor(-gx / g), kLast = std::ceil((width - gx) / g);
    for (double k = kFirst; k <= kLast; k += 1)
        if (const double x = gx + k * g; x > 0 && x < width) VectorLine(sheet, x, bottom, x, top);
    const double lFirst = std::floor((bottom - gy) / g), lLast = std::ceil((top - gy) / g);
    for (double k = lFirst; k <= lLast; k += 1)
        if (const double y = gy + k * g; y > bottom && y < top) VectorLine(sheet, 0, y, width, y);
    sheet.SetLayer(VectorString(kLayers, 0), 0);
    sheet.SetOldPen(kTextPen);
}

void KxPipeVectorDiagrams::DrawPath(KxDrawBase& sheet, std::int64_t row, const double placement[8],
                                    double legendTop) const
{
    using namespace kxpipevectordiagrams;
    KxEpochSet& points = m_data.Points();
    const bool spatial = m_data.GetDimension() == 7;
    const bool withTimes = points.HasTimes();
    const KxCompareLists::Units units{m_data.GetVectorDimension(), m_data.GetVectorUnit(), m_data.GetTimeUnit()};
    const QString suffix = KxCompareLists::GetDisplacementSuffix(units.dimension, units.lengthUnit, units.timeUnit,
                                                                 true, spatial, KxCompareLists::kPipeUnitTexts);
    const double vs = m_order.vectorScale, size = m_order.symbolSize;
    const KxEpochDiagramOps::Paper paper;
    const double columns[3] = {1, 3, withTimes ? 6.0 : 5.0};
    double legendY = legendTop - 0.9;
    bool started = false;
    double px = 0, py = 0, last[3] = {0, 0, 0}, lastTime = 0, z0 = 0;
    const QString name = points.GetRowName(row).trimmed();
    for (int e = 0; e < points.GetCount(1); ++e) {
        KxProject* project = points.GetProject(e, 1);
        const int k = e % KxEpochDiagramOps::kEpochSymbols;
        sheet.SetLayer(KxEpochDiagramOps::GetEpochLayerName(project->GetTime(), withTimes), 0);
        const std::int64_t index = points.GetPointIndex(row, e);
        if (index >= 0) {
            double at[3] = {0, 0, 0};
            KxEpochSet::GetPoint(project, index, &at[0], &at[1], &at[2]);
            double markerZ = spatial ? at[2] : 0;
            if (!started) {
                px = (at[0] - placement[0]) * 100 / vs;
                py = (at[1] - placement[1]) * 100 / vs;
                z0 = at[2];
                started = true;
            } else {
                const double dx = at[0] - last[0], dy = at[1] - last[1], dz = spatial ? at[2] - last[2] : 0;
                const double d = std::sqrt(dx * dx + dy * dy + dz * dz), dh = std::hypot(dx, dy);
                const double v = KxCompareLists::ConvertDisplacement(d, project->GetTime() - lastTime,
                                                                     units.dimension, units.lengthUnit, units.timeUnit,
                                                                     nullptr, 1, false, false,
                                                                     KxCompareLists::kPipeUnitTexts);
                const double length = KxEpochDiagramOps::ToPlanLength(v, units.lengthUnit, vs);
                const double tx = d > 1e-10 ? px + length * dx / d : px, ty = d > 1e-10 ? py + length * dy / d : py;
                const double drawn = d > 1e-10 ? length * dh / d : 0;
                const double tipZ = spatial && d > 1e-10 ? z0 + (at[2] - z0) * length / d : 0;
                if (drawn > size) {
                    sheet.SetOldPen(kVectorPen);
                    sheet.AddToLine(px, py, 0);
                    sheet.AddToLine(tx, ty, 1);
                    sheet.AddNewPolyLine();
                    sheet.SetOldPen(kTextPen);
                    if (dh > m_order.tolerance)
                        KxEpochVectorDiagrams::AddVectorCaption(sheet, paper,
                                                                KxCompareLists::FormatDisplacement(v, 1, suffix), px,
                                                                py, tx, ty, m_order.labelHeight, false);
                    if (drawn > size + 0.4)
                        KxEpochVectorDiagrams::AddVectorArrow(sheet, paper, px, py, tx, ty, kArrowSymbol, 0.4,
                                                              size / 2, tipZ);
                    if (spatial) markerZ = tipZ;
                }
                px = tx;
                py = ty;
            }
            sheet.AddSymbol(KxEpochDiagramOps::EpochSymbol(k), px, py, size, 0, markerZ, &name);
            std::copy(at, at + 3, last);
            lastTime = project->GetTime();
        }
        KxEpochDiagramOps::DrawLegendRow(sheet, paper, e, project->GetTime(), withTimes, *project, columns, legendY,
                                         k, size);
    }
}
