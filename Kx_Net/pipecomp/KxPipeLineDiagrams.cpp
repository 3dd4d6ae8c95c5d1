/*
 * Draws one sheet with a long section of point changes for each ordered line and component.
 * DrawLineDiagrams walks the order and calls DrawLineDiagram, which takes length, vertices and
 * changes from m_lines and the epochs from m_data. The heights of the sheet are worked out from
 * the change range before the sheet is started, because StartSheet needs its size and world
 * placement. The same heights then go to the title, frame and legend helpers, so the parts fit
 * together. Layer and pen are state of the sheet, so each step must leave them as the next one
 * expects.
 */
#include "pipecomp/KxPipeLineDiagrams.h"

#include "adjust/KxNetSheetTarget.h"
#include "api/KxProject.h"
#include "deformation/KxCompareLists.h"
#include "deformation/KxEpochDiagramOps.h"
#include "deformation/KxEpochSet.h"
#include "drawing/KxDrawBase.h"
#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/KxPipeSheetOps.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointCoordTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxpipelinediagrams
{
constexpr unsigned kProfileLine = 29042;
constexpr unsigned kLineScale = 29043;
constexpr unsigned kDifferenceScale = 29044;
constexpr unsigned kPointName = 29047;
constexpr unsigned kZeroValue = 29048;
// LineComponentIndex is added to this id and to kCaptions, so the three texts of each group must
// keep consecutive ids in the order easting, northing, elevation.
constexpr unsigned kChanges = 29049;   // 29049 eastings, 29050 northings, 29051 elevations
constexpr unsigned kRelating = 29054;
constexpr unsigned kCaptions = 29055;  // 29055 eastings, 29056 northings, 29057 elevations
constexpr unsigned kLegendDate = 29045;
constexpr unsigned kLegendProject = 29046;
// The text pen is the resting state: code that switches to kLinePen for a polyline or a legend
// sample switches back before it draws symbols or labels.
constexpr int kTextPen = 28;
constexpr int kLinePen = 58;

// Loads the text afresh on each call. A part of 0 or more picks one piece between the bars, and a
// part beyond the last piece gives an empty string, so a text is then left out without an error.
QString LineString(unsigned id, int part = -1)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return part < 0 ? text : text.split(u'|').value(part);
}

/// 0 eastings, 1 northings, 2 elevations of the component code.
int LineComponentIndex(int component)
{
    return component == 1 ? 0 : component == 2 ? 1 : 2;
}
} // namespace kxpipelinediagrams

KXW_REGISTER_RESOURCES(KxPipeLineDiagrams)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    using namespace kxpipelinediagrams;
    // The %s in a text is replaced by the unit when the title or caption is drawn, and the bar in
    // the kRelating text separates the variants that LineString picks by number, so both marks
    // must survive a change of wording.
    const std::pair<unsigned, const char*> texts[] = {
        {kProfileLine, "Profile line"},
        {kLineScale, "Scale of line"},
        {kDifferenceScale, "Scale of differences"},
        {kPointName, "Point name"},
        {kZeroValue, "Zero value"},
        {kChanges, "Easting changes in %s"},
        {kChanges + 1, "Northing changes in %s"},
        {kChanges + 2, "Elevation changes in %s"},
        {kRelating, " (relating to first epoch)| (relating to previous epoch)"},
        {kCaptions, "Easting change (%s)"},
        {kCaptions + 1, "Northing change (%s)"},
        {kCaptions + 2, "Elevation change (%s)"},
    };
    for (const auto& [id, text] : texts)
        r.AddString(module, static_cast<int>(id), QString::fromLatin1(text));
}

// The order is moved into m_order first, and m_lines is then built from m_order, never from the
// emptied parameter. This works because m_order is declared before m_lines in the class; swapping
// the two declarations would hand m_lines the title and scales of an order not yet constructed.
// Dimension and units are read from the comparison here for m_lines, while the drawing methods ask
// for them again.
KxPipeLineDiagrams::KxPipeLineDiagrams(KxPipeComparison& data, KxNetSheetTarget& sheets, Order order)
    : m_data(data), m_sheets(sheets), m_order(std::move(order)),
      m_lines(data.Points(), sheets,
              {m_order.title, m_order.titleInNames,
               {data.GetVectorDimension(), data.GetVectorUnit(), data.GetTimeUnit()}, m_order.longitudinalScale,
               m_order.verticalScale, false})
{
}

bool KxPipeLineDiagrams::DrawLineDiagrams(double start, double span, KxFeedback& feedback)
{
    // An empty order counts as done, not as stopped, and the test also keeps the division below
    // from dividing by zero.
    if (m_order.types.empty() || m_order.lines.empty()) return true;
    // Each sheet gets an equal share of the span: 2 lines with 3 components and a span of 0.6
    // advance the progress by 0.1 per sheet.
    const double step = span / static_cast<double>(m_order.lines.size() * m_order.types.size());
    double at = start;
    for (const std::int64_t line : m_order.lines)
        for (const int type : m_order.types) {
            // The order numbers components 0, 1, 2, while the drawing uses the codes 1, 2, 4;
            // anything other than 0 or 1 is drawn as elevation.
            if (!DrawLineDiagram(line, type == 0 ? 1 : type == 1 ? 2 : 4)) return false;
            at += step;
            if (!feedback.Progress(at)) return false;
        }
    return true;
}

bool KxPipeLineDiagrams::DrawLineDiagram(std::int64_t line, int component)
{
    using namespace kxpipelinediagrams;
    KxEpochSet& points = m_data.Points();
    const int unit = m_data.GetVectorUnit();
    const double ls = m_order.longitudinalScale, hs = m_order.verticalScale;
    const double length = m_lines.GetLineLength(line);
    double m0 = 0, m1 = 0;
    const double b = m_lines.GetLineChangeRange(line, component, m0, m1);
    // The extra 1 cm is the room between the lowest change and the lower edge of the band, which
    // zeroY relies on.
    double f = KxEpochDiagramOps::ToPlanLength(b, unit, hs) + 1;
    // A flat band is widened once by a tenth of its range each way.
    if (f < 2) {
        // A tenth of a zero range would widen nothing, so ranges below 0.00001 use a fixed 0.00001
        // instead. The limits m0 and m1 move too, since the ticks and zeroY are taken from them.
        const double g = b < 0.00001 ? 0.1 * 0.0001 : 0.1 * b;
        m0 -= g;
        m1 += g;
        f = KxEpochDiagramOps::ToPlanLength(m1 - m0, unit, hs) + 2;
    }
    const int n = points.GetCount(1);
    // Keeps 1 cm free at either end of the line and never goes below 17.4 cm. At 1:1000 a line of
    // 500 m gives 50 + 2 = 52 cm, while one of 100 m would give 12 and gets 17.4.
    const double width = std::max(17.4, length * 100 / ls + 2);
    // Heights stacked from the lower edge up: legend top e, frame bottom t after a gap of 0.5,
    // band bottom v above the two text rows, band top u, sheet top. With 3 epochs e = 2.2, t = 2.7
    // and v = 6.354. The share of 0.5 per epoch in e matches the row step of the legend, whose
    // last row thus stands 0.3 above the sheet's edge.
    const double e = 0.5 * n + 0.7, t = e + 0.5, v = t + 3.654, u = v + f, top = u + 2.5;
    // Chosen so that a change of m0 lands exactly at v + 1; with a negative m0 the zero line moves
    // up accordingly.
    const double zeroY = v + 1 - KxEpochDiagramOps::ToPlanLength(m0, unit, hs);
    // Distance 0 along the line at x = 1, the zero change at zeroY; the world's x is the distance, y the change.
    const double placement[8] = {-1 * ls / 100, -zeroY * hs / 100, 100 / ls, 0, 0, 100 / hs, width, top};
    // Line and vertex indices belong to the current project. The epochs have indices of their own,
    // so points are matched across projects by name.
    KxProject* current = points.GetProject(0, 0);
    const QString lineName = current->GetLineName(line);
    KxDrawBase* sheet = m_sheets.StartSheet(
        placement, 1, 3, m_order.titleInNames ? m_order.title + QStringLiteral(" - ") + lineName : lineName);
    // Without a sheet this diagram is skipped and still reported as true, so DrawLineDiagrams goes
    // on with the next one. EndSheet is called only for a sheet that was started.
    if (!sheet) return true;
    sheet->SetLayer(QStringLiteral("FRAME"), 0);
    sheet->SetOldPen(kTextPen);
    DrawTitleBlock(*sheet, width, top, lineName, component);
    DrawFrame(*sheet, width, t, v, u, component);
    int decimals = 0;
    const double s = KxPipeSheetOps::GetNiceStep(hs, unit, &decimals);
    const KxEpochDiagramOps::Paper paper;
    // The ticks run in two loops outwards from zero, so that zero gets a tick whenever the range
    // reaches it; the second loop starts at -s to avoid drawing it twice. The small tolerances
    // keep a tick at the very limit despite rounding. Both loops need a step above 0 to end.
    for (double c = 0; c < m1 + 0.001; c += s)
        KxEpochDiagramOps::DrawAxisTick(*sheet, paper, 1, zeroY + KxEpochDiagramOps::ToPlanLength(c, unit, hs), 1, c,
                                         decimals);
    for (double c = -s; c > m0 - 0.00001; c -= s)
        KxEpochDiagramOps::DrawAxisTick(*sheet, paper, 1, zeroY + KxEpochDiagramOps::ToPlanLength(c, unit, hs), 1, c,
                                         decimals);
    std::vector<std::int64_t> vertices;
    m_lines.GetLineVertices(line, vertices);
    const std::vector<double> chainages = m_lines.GetChainages(vertices);
    // Keeps the sheet position of each vertex, index for index, for the polylines of all epochs
    // further down.
    std::vector<double> xs;
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        const double x = 1 + chainages[k] * 100 / ls;
        xs.push_back(x);
        KxPipeSheetOps::DrawSegment(*sheet, x, v, x, u);
        const QString name = current->GetPointName(vertices[k], 1);
        KxPipeSheetOps::DrawLabel(*sheet, x, (t + 1.638 + v) / 2, 0.18, name.trimmed(), 22, -90);
        double at[3] = {0, 0, 0};
        KxEpochSet::GetPoint(current, vertices[k], &at[0], &at[1], &at[2]);
        // Looked up with the name as the project returns it; trimming is for the labels only, here
        // and in the polyline loop.
        const std::int64_t row = points.FindRow(name);
        QString zero;
        // The zero value comes from the first epoch that holds the point. If epoch 0 lacks it and
        // epoch 1 has it, the coordinate of epoch 1 is shown; a point without a table row keeps an
        // empty label.
        for (int epoch = 0; row >= 0 && epoch < n && zero.isEmpty(); ++epoch)
            if (const std::int64_t index = points.GetPointIndex(row, epoch); index >= 0) {
                KxEpochSet::GetPoint(points.GetProject(epoch, 1), index, &at[0], &at[1], &at[2]);
                zero = component == 4 ? KxPointCoordTexts::FormatZ(at[2], 4, 0, u'.', 0)
                       : component == 2 ? KxPointCoordTexts::FormatY(at[1], 3, 0, u'.', 0)
                                        : KxPointCoordTexts::FormatX(at[0], 3, 0, u'.', 0);
            }
        KxPipeSheetOps::DrawLabel(*sheet, x, t + 0.819, 0.18, zero, 22, -90);
    }
    DrawLegendBox(*sheet, width, e);
    const bool withTimes = points.HasTimes();
    // Must equal the column used by DrawLegendBox, so that project names stand under their
    // heading; dates with times need the extra centimetre.
    const double projectColumn = withTimes ? 9 : 8;
    double legendY = e - 0.9;
    for (int epoch = 0; epoch < n; ++epoch) {
        KxProject* project = points.GetProject(epoch, 1);
        // The polyline, symbols and legend row of an epoch share the layer set here, which
        // replaces the FRAME layer left by DrawLegendBox.
        sheet->SetLayer(KxEpochDiagramOps::GetEpochLayerName(project->GetTime(), withTimes), 0);
        bool placed = false;
        double lastX = 0, lastY = 0;
        for (std::size_t k = 0; k < vertices.size(); ++k) {
            double change = 0;
            const QString name = current->GetPointName(vertices[k], 1);
            // A vertex without a change in this epoch is passed over and lastX and lastY stay, so
            // the polyline runs straight from the vertex before the gap to the one after it. An
            // epoch without any change still gets its legend row.
            if (!m_lines.GetChange(name, component, epoch, change)) continue;
            const double y = zeroY + KxEpochDiagramOps::ToPlanLength(change, unit, hs);
            if (placed) {
                sheet->SetOldPen(kLinePen);
                KxPipeSheetOps::DrawSegment(*sheet, lastX, lastY, xs[k], y);
                sheet->SetOldPen(kTextPen);
            }
            const QString label = name.trimmed();
            sheet->AddSymbol(KxEpochDiagramOps::EpochSymbol(static_cast<int>(k) % KxEpochDiagramOps::kEpochSymbols),
                             xs[k], y, 0.1, 0, 0, &label);
            placed = true;
            lastX = xs[k];
            lastY = y;
        }
        sheet->SetOldPen(kLinePen);
        KxPipeSheetOps::DrawSegment(*sheet, 1, legendY, 5, legendY);
        sheet->SetOldPen(kTextPen);
        sheet->AddSymbol(3, 1, legendY, 0.1, 0);
        sheet->AddSymbol(3, 5, legendY, 0.1, 0);
        KxPipeSheetOps::DrawLabel(*sheet, 6, legendY, 0.18, KxEpochDiagramOps::FormatEpochDate(project->GetTime(), withTimes), 21);
        KxPipeSheetOps::DrawLabel(*sheet, projectColumn, legendY, 0.18, project->GetName(0), 21);
        legendY -= 0.5;
    }
    m_sheets.EndSheet();
    return true;
}

// Fills the top 2 cm of the sheet: the title above the line at top - 0.8, then two rows with a
// left and a middle column each. The block ends 0.5 cm above the frame, because top is u + 2.5.
void KxPipeLineDiagrams::DrawTitleBlock(KxDrawBase& sheet, double width, double top, const QString& lineName,
                                        int component) const
{
    using namespace kxpipelinediagrams;
    const int dimension = m_data.GetVectorDimension();
    KxPipeSheetOps::DrawBox(sheet, 0, top - 2, width, top);
    KxPipeSheetOps::DrawLabel(sheet, width / 2, top - 0.4, 0.35, m_order.title, 22);
    KxPipeSheetOps::DrawSegment(sheet, 0, top - 0.8, width, top - 0.8);
    KxPipeSheetOps::DrawLabel(sheet, 1, top - 1.3, 0.25, LineString(kProfileLine) + QStringLiteral(": ") + lineName, 11);
    KxPipeSheetOps::DrawLabel(sheet, width / 2, top - 1.3, 0.25,
             LineString(kLineScale) + u' ' + KxDrawBase::FormatScale(1 / m_order.longitudinalScale, 1), 11);
    const QString unitText = KxCompareLists::GetUnitText(dimension, m_data.GetVectorUnit(), m_data.GetTimeUnit(),
                                                         false, KxCompareLists::kPipeUnitTexts);
    const unsigned changes = kChanges + static_cast<unsigned>(LineComponentIndex(component));
    // The dimension doubles as the part number of the kRelating text: 0 appends the remark on the
    // first epoch, 1 the one on the previous epoch. The unit is put in before the remark is
    // appended.
    KxPipeSheetOps::DrawLabel(sheet, 1, top - 1.8, 0.25,
             LineString(changes).replace(QStringLiteral("%s"), unitText) + LineString(kRelating, dimension), 11);
    KxPipeSheetOps::DrawLabel(sheet, width / 2, top - 1.8, 0.25,
             LineString(kDifferenceScale) + u' ' + KxDrawBase::FormatScale(1 / m_order.verticalScale, 1), 11);
}

// Draws the band from v to u and below it the rows for names and zero values. The row border at t
// + 1.638 and the label centres repeat the numbers DrawLineDiagram uses for the vertex labels, so
// they have to change together.
void KxPipeLineDiagrams::DrawFrame(KxDrawBase& sheet, double width, double t, double v, double u,
                                   int component) const
{
    using namespace kxpipelinediagrams;
    KxPipeSheetOps::DrawBox(sheet, 0, t, width, u);
    KxPipeSheetOps::DrawSegment(sheet, 0, v, width, v);
    KxPipeSheetOps::DrawSegment(sheet, 0, t + 1.638, width, t + 1.638);
    KxPipeSheetOps::DrawLabel(sheet, 0.3, (t + 1.638 + v) / 2, 0.18, LineString(kPointName), 22, -90);
    KxPipeSheetOps::DrawLabel(sheet, 0.3, t + 0.819, 0.18, LineString(kZeroValue), 22, -90);
    // Separates the row captions from the vertex labels, which begin at x = 1, and ends at v so as
    // not to cut through the band.
    KxPipeSheetOps::DrawSegment(sheet, 0.6, t, 0.6, v);
    const QString shortUnit = KxCompareLists::GetUnitText(m_data.GetVectorDimension(), m_data.GetVectorUnit(),
                                                          m_data.GetTimeUnit(), true, KxCompareLists::kPipeUnitTexts);
    const unsigned caption = kCaptions + static_cast<unsigned>(LineComponentIndex(component));
    KxPipeSheetOps::DrawLabel(sheet, 1.2, u - 0.2, 0.18, LineString(caption).replace(QStringLiteral("%s"), shortUnit), 31);
}

// Draws only the box and its headings; DrawLineDiagram adds the epoch rows from e - 0.9 downwards.
// The layer goes back to FRAME here and stays so for the caller.
void KxPipeLineDiagrams::DrawLegendBox(KxDrawBase& sheet, double width, double e) const
{
    using namespace kxpipelinediagrams;
    sheet.SetLayer(QStringLiteral("FRAME"), 0);
    KxPipeSheetOps::DrawBox(sheet, 0, 0, width, e);
    KxPipeSheetOps::DrawLabel(sheet, 1, e - 0.5, 0.25, LineString(kProfileLine), 11);
    KxPipeSheetOps::DrawLabel(sheet, 6, e - 0.5, 0.25, LineString(kLegendDate), 11);
    KxPipeSheetOps::DrawLabel(sheet, m_data.Points().HasTimes() ? 9 : 8, e - 0.5, 0.25, LineString(kLegendProject), 11);
}
