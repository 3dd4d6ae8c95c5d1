/*
 * Draws how the points of a line moved: chainage across, the change of one coordinate component
 * up, one line per epoch. GetLineRows matches the line's vertices with rows of the epoch set by
 * point name, and the vertices, rows, chainages and columns made from them share the index k
 * throughout Draw. Draw derives the layout from the range of the changes before it starts the
 * sheet, then draws frames, columns, legend and epochs and ends the sheet. Layer, pen and text
 * alignment are states of the sheet, set ahead of the calls they apply to.
 */
#include "deformation/KxDeformaLineDiagram.h"

#include "adjust/KxNetSheetTarget.h"
#include "api/KxProject.h"
#include "deformation/KxEpochDiagramOps.h"
#include "deformation/KxEpochSet.h"
#include "drawing/KxDrawBase.h"
#include "points/KxPointCoordTexts.h"
#include "utilities/KxNumbers.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <algorithm>
#include <cmath>

// Texts with bars hold alternatives that Part picks by number, and %s gives way to the unit's name
// when drawn. The order is easting, northing, elevation in 28852 and 28857; in 28853 it follows
// the dimension, length before velocity.
KXW_REGISTER_RESOURCES(KxDeformaLineDiagram)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 28850, QStringLiteral("Profile line"));
    r.AddString(module, 28851, QStringLiteral("Scale of line"));
    r.AddString(module, 28852,
                QStringLiteral("Representation of Easting changes in %s|Representation of Northing changes in "
                               "%s|Representation of Elevation changes in %s"));
    r.AddString(module, 28853, QStringLiteral(" (relating to first epoch)| (relating to previous epoch)"));
    r.AddString(module, 28854, QStringLiteral("Scale of differences"));
    r.AddString(module, 28855, QStringLiteral("Point name"));
    r.AddString(module, 28856, QStringLiteral("Zero value"));
    r.AddString(module, 28857,
                QStringLiteral("Change in Easting (%s)|Change in Northing (%s)|Change in Elevation (%s)"));
    r.AddString(module, 28858, QStringLiteral("Date"));
    r.AddString(module, 28859, QStringLiteral("Project"));
}

namespace kxdeformalinediagram
{
/// The epoch symbols: the vertex k of a line takes entry k modulo 11.
constexpr int kSymbols[11] = {1, 33, 35, 29, 24, 36, 2, 4, 30, 32, 31};
// Frames, texts and symbols use this pen. Code that switches to kChangePen for a line of changes
// switches back right after it, since the following calls rely on the frame pen.
constexpr int kFramePen = 28;
constexpr int kChangePen = 58;
// Serves both as the layer of the marks in the strip and as the label by which Draw recognizes a
// significant row, so the two uses must keep the same text.
const QString kSignificant = QStringLiteral("SIGNIFICANT");

/// The component of the epoch set's values: 1 easting, 2 northing, 3 height.
int ValueComponent(int component)
{
    // Height arrives as component 4, the value ZeroValue tests for, and becomes 3 here;
    // GetRowChange subtracts 1 to index x, y, z.
    return component == 1 ? 1 : component == 2 ? 2 : 3;
}

/// The part of the text of the component: 0 easting, 1 northing, 2 elevation.
int ComponentPart(int component)
{
    return component == 1 ? 0 : component == 2 ? 1 : 2;
}

QString Part(unsigned id, int part)
{
    // Part(28857, 1) gives "Change in Northing (%s)".
    return kxw::LoadString(id).section(u'|', part, part);
}
} // namespace kxdeformalinediagram

KxDeformaLineDiagram::KxDeformaLineDiagram(KxEpochSet& set, KxNetSheetTarget& sheets, Settings settings)
    : m_set(set), m_sheets(sheets), m_settings(std::move(settings))
{
}

std::int64_t KxDeformaLineDiagram::GetLineVertices(std::int64_t line, std::vector<std::int64_t>& vertices) const
{
    std::vector<std::int64_t> rows;
    GetLineRows(line, vertices, rows);
    return static_cast<std::int64_t>(vertices.size());
}

// Both lists grow together, so entry k of one belongs to entry k of the other. A vertex without an
// index, or whose name has no row in the set, is dropped from both.
void KxDeformaLineDiagram::GetLineRows(std::int64_t line, std::vector<std::int64_t>& vertices,
                                       std::vector<std::int64_t>& rows) const
{
    vertices.clear();
    rows.clear();
    // Without a current project both lists stay empty, which in turn keeps GetChainages from using
    // its project pointer.
    if (m_set.GetCount(0) < 1) return;
    const KxProject* current = m_set.GetProject(0, 0);
    for (std::int64_t n = 0; n < current->GetLineVertexCount(line); ++n) {
        const std::int64_t vertex = current->GetLineVertex(line, n);
        if (vertex < 0) continue;
        const std::int64_t row = RowOf(current->GetPointName(vertex, 1));
        if (row < 0) continue;
        vertices.push_back(vertex);
        rows.push_back(row);
    }
}

// Sums the horizontal distances in the current project, not in the epochs, so the columns stand at
// the same place for every epoch. Points (0,0), (3,4), (3,10) give 0, 5, 11. A dropped vertex is
// cut across by the straight distance between its neighbours.
std::vector<double> KxDeformaLineDiagram::GetChainages(const std::vector<std::int64_t>& vertices) const
{
    std::vector<double> chainages;
    KxProject* current = m_set.GetProject(0, 0);
    double at = 0;
    double lastX = 0;
    double lastY = 0;
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        double x = 0;
        double y = 0;
        KxEpochSet::GetPoint(current, vertices[k], &x, &y, nullptr);
        if (k > 0) at += std::hypot(x - lastX, y - lastY);
        chainages.push_back(at);
        lastX = x;
        lastY = y;
    }
    return chainages;
}

double KxDeformaLineDiagram::GetLineLength(std::int64_t line) const
{
    std::vector<std::int64_t> vertices;
    GetLineVertices(line, vertices);
    const std::vector<double> chainages = GetChainages(vertices);
    // The last chainage is the length, the same value from which Draw takes the sheet width; one
    // vertex alone gives 0.
    return chainages.empty() ? 0 : chainages.back();
}

std::int64_t KxDeformaLineDiagram::RowOf(const QString& name) const
{
    // The map of names is filled at the first lookup and used as it is from then on, so the rows
    // of the set must not change afterwards. Of rows with the same trimmed name the first is kept.
    if (m_rows.empty())
        for (std::int64_t row = 0; row < m_set.GetRowCount(); ++row)
            m_rows.emplace(m_set.GetRowName(row).trimmed(), row);
    const auto at = m_rows.find(name.trimmed());
    return at == m_rows.end() ? -1 : at->second;
}

// Returns false, leaving change untouched, when the epoch itself lacks the point. When the epoch
// has it but no earlier one does, the change is 0 and the result true, so the point's first epoch
// is drawn on the zero line.
bool KxDeformaLineDiagram::GetRowChange(std::int64_t row, int component, int epoch, double& change) const
{
    const auto value = [this, row, component](int e, double& v) {
        const std::int64_t index = m_set.GetPointIndex(row, e);
        if (index < 0) return false;
        double at[3] = {};
        KxEpochSet::GetPoint(m_set.GetProject(e, 1), index, &at[0], &at[1], &at[2]);
        v = at[kxdeformalinediagram::ValueComponent(component) - 1];
        return true;
    };
    double own = 0;
    if (!value(epoch, own)) return false;
    // The reference: the first epoch holding the point, for velocities the nearest earlier one.
    const bool velocity = m_settings.units.dimension == 1;
    int from = -1;
    double reference = own;
    // One loop runs in two directions. Take heights 10.000, none, 10.004, 10.010 at days 0, 30,
    // 60, 90 and the last epoch: as a length the search goes up from epoch 0 and gives 10 mm; as a
    // velocity it goes down from epoch 2 and gives 6 mm over 30 days, 0.2 mm/d.
    for (int e = velocity ? epoch - 1 : 0; velocity ? e >= 0 : e < epoch; e += velocity ? -1 : 1) {
        double held = 0;
        if (!value(e, held)) continue;
        from = e;
        reference = held;
        break;
    }
    // With no reference the time is 0, so the conversion does not divide and the zero difference
    // stays zero.
    const double days = from < 0 ? 0 : m_set.GetProject(epoch, 1)->GetTime() - m_set.GetProject(from, 1)->GetTime();
    const KxCompareLists::Units& u = m_settings.units;
    change = KxCompareLists::ConvertDisplacement(own - reference, days, u.dimension, u.lengthUnit, u.timeUnit,
                                                 nullptr, 0, false, false);
    return true;
}

bool KxDeformaLineDiagram::GetChange(const QString& name, int component, int epoch, double& change) const
{
    const std::int64_t row = RowOf(name);
    // An unknown name gives false before any epoch is looked at, just as a missing position does.
    return row >= 0 && GetRowChange(row, component, epoch, change);
}

double KxDeformaLineDiagram::GetLineChangeRange(std::int64_t line, int component, double& smallest,
                                                double& largest) const
{
    std::vector<std::int64_t> vertices;
    std::vector<std::int64_t> rows;
    GetLineRows(line, vertices, rows);
    // Uses the same table and range as Draw, so the answer fits the diagram before Draw widens a
    // flat one.
    return ChangeRange(GetRowChanges(rows, component), smallest, largest);
}

std::vector<std::optional<double>> KxDeformaLineDiagram::GetRowChanges(const std::vector<std::int64_t>& rows,
                                                                       int component) const
{
    const int epochs = m_set.GetCount(1);
    // One block of epochs per vertex: with 3 epochs, vertex 2 in epoch 1 is entry 2 * 3 + 1 = 7.
    // Draw indexes the table by the same rule. Entries without a position stay empty, which
    // differs from a change of 0.
    std::vector<std::optional<double>> changes(rows.size() * static_cast<std::size_t>(std::max(epochs, 0)));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        for (int e = 0; e < epochs; ++e) {
            double change = 0;
            if (GetRowChange(rows[k], component, e, change)) changes[k * epochs + e] = change;
        }
    }
    return changes;
}

double KxDeformaLineDiagram::ChangeRange(const std::vector<std::optional<double>>& changes, double& smallest,
                                         double& largest)
{
    // Starting from 0 keeps the zero line inside the range: changes of 3 and 5 give 0 to 5, not 3
    // to 5. Without a change both ends and the result are 0.
    smallest = largest = 0;
    for (const std::optional<double>& change : changes) {
        if (!change) continue;
        smallest = std::min(smallest, *change);
        largest = std::max(largest, *change);
    }
    return largest - smallest;
}

double KxDeformaLineDiagram::SheetLength(double value, double scale) const
{
    // The value is in the chosen length unit, as the conversion returned it, not in metres, which
    // is why the unit goes along with the scale.
    return KxEpochDiagramOps::ToPlanLength(value, m_settings.units.lengthUnit, scale);
}

void KxDeformaLineDiagram::Pen::Line(double x1, double y1, double x2, double y2) const
{
    // The last argument is 0 for the point where a line starts and 1 for a point drawn to, so each
    // call begins a stroke of its own.
    sheet.AddToLine(x1, y1, 0);
    sheet.AddToLine(x2, y2, 1);
}

void KxDeformaLineDiagram::Pen::Rectangle(double x1, double y1, double x2, double y2) const
{
    sheet.AddToLine(x1, y1, 0);
    // Naming the type of the first corner is enough; the element type of the braced list is
    // deduced from it. The last corner repeats the start to close the outline.
    for (const auto& [x, y] : {std::pair{x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}})
        sheet.AddToLine(x, y, 1);
    sheet.AddNewPolyLine();
}

void KxDeformaLineDiagram::Pen::Text(double x, double y, double height, const QString& text, int align,
                                     double angle) const
{
    // The alignment stays on the sheet after the text, so it is set anew for each one.
    sheet.SetTextAlign(align);
    sheet.AddText(x, y, height, text, angle);
}

void KxDeformaLineDiagram::Pen::Symbol(int number, double x, double y, double size, const QString& label) const
{
    sheet.AddSymbol(number, x, y, size, 0, 0, &label);
}

void KxDeformaLineDiagram::DrawHeader(const Pen& pen, double width, double top, const QString& lineName,
                                      int component) const
{
    using namespace kxdeformalinediagram;
    const KxCompareLists::Units& u = m_settings.units;
    // The rows are placed downwards from the top edge. The box that Draw frames for them is 2
    // high, so the last row, 1.8 below the top, still lies inside.
    pen.Text(width / 2, top - 0.4, 0.35, m_settings.title, 22);
    pen.Line(0, top - 0.8, width, top - 0.8);
    pen.Text(1, top - 1.3, 0.25, kxw::LoadString(28850) + QStringLiteral(": ") + lineName, 11);
    pen.Text(width / 2, top - 1.3, 0.25,
             kxw::LoadString(28851) + u' ' + KxDrawBase::FormatScale(1 / m_settings.longitudinalScale, 1), 11);
    const QString unit = KxCompareLists::GetUnitText(u.dimension, u.lengthUnit, u.timeUnit, false);
    // The dimension picks the addition "first epoch" or "previous epoch", in step with the
    // reference GetRowChange takes for lengths and for velocities.
    pen.Text(1, top - 1.8, 0.25,
             Part(28852, ComponentPart(component)).replace(QStringLiteral("%s"), unit) + Part(28853, u.dimension), 11);
    pen.Text(width / 2, top - 1.8, 0.25,
             kxw::LoadString(28854) + u' ' + KxDrawBase::FormatScale(1 / m_settings.verticalScale, 1), 11);
}

void KxDeformaLineDiagram::DrawLegendRow(const Pen& pen, int epoch, double y, double projectColumn) const
{
    using namespace kxdeformalinediagram;
    const KxProject* project = m_set.GetProject(epoch, 1);
    // The sample line shows the pen of the changes; its end marks are drawn with the frame pen, as
    // the symbols in the diagram are. The frame pen is left set for the next drawing.
    pen.sheet.SetOldPen(kChangePen);
    pen.Line(1, y, 5, y);
    pen.sheet.SetOldPen(kFramePen);
    pen.Symbol(3, 1, y, 0.1, QString());
    pen.Symbol(3, 5, y, 0.1, QString());
    pen.Text(6, y, 0.18, KxEpochDiagramOps::FormatEpochDate(project->GetTime(), m_set.HasTimes()), 21);
    pen.Text(projectColumn, y, 0.18, project->GetName(0), 21);
}

void KxDeformaLineDiagram::DrawValueTicks(const Pen& pen, double lo, double hi, double zeroY) const
{
    int decimals = 0;
    const double step = KxEpochDiagramOps::GetTickStep(m_settings.verticalScale, m_settings.units.lengthUnit, &decimals);
    // Written as a negation so that NaN is caught too; a step that is not positive would keep the
    // loops below from ending.
    if (!(step > 0)) return;
    const auto tick = [&](double value) {
        const double y = zeroY + SheetLength(value, m_settings.verticalScale);
        pen.Line(1, y, 0.7, y);
        pen.Text(0.6, y, 0.18, FormatDouble(value, decimals), 23);
    };
    // Counting from 0 both ways puts a tick on the zero line and the others on multiples of the
    // step: with a range of -3 to 5 and a step of 2 they are 0, 2, 4 and -2. The small margins
    // keep a tick that falls on the limit despite summing errors.
    for (double value = 0; value < hi + 0.001; value += step)
        tick(value);
    for (double value = -step; value > lo - 1e-5; value -= step)
        tick(value);
}

QString KxDeformaLineDiagram::ZeroValue(std::int64_t row, int component) const
{
    // The coordinate printed under a column comes from the first epoch that holds the point, also
    // when the diagram shows velocities, whose changes refer to the epoch before. A point held by
    // no epoch gives an empty text.
    for (int e = 0; e < m_set.GetCount(1); ++e) {
        const std::int64_t index = m_set.GetPointIndex(row, e);
        if (index < 0) continue;
        double at[3] = {};
        KxEpochSet::GetPoint(m_set.GetProject(e, 1), index, &at[0], &at[1], &at[2]);
        if (component == 4) return KxPointCoordTexts::FormatZ(at[2], 4, 0, u'.', 0);
        if (component == 2) return KxPointCoordTexts::FormatY(at[1], 3, 0, u'.', 0);
        return KxPointCoordTexts::FormatX(at[0], 3, 0, u'.', 0);
    }
    return QString();
}

void KxDeformaLineDiagram::DrawSignificanceStrip(const Pen& pen, double width, double top,
                                                 const std::vector<double>& columns,
                                                 const std::vector<bool>& significant) const
{
    pen.sheet.SetLayer(QStringLiteral("FRAME"), 0);
    pen.sheet.SetLineStyle(1, 1.0);
    pen.sheet.SetOldPen(kxdeformalinediagram::kFramePen);
    // Three sides are enough: the upper edge of the diagram frame, at top, closes the box below.
    pen.Line(0, top, 0, top + 1);
    pen.Line(0, top + 1, width, top + 1);
    pen.Line(width, top + 1, width, top);
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (!significant[k]) continue;
        // The frame is finished before the first mark, so the layer need not be set back between
        // marks. columns and significant have to be of equal length, since k indexes both.
        pen.sheet.SetLayer(kxdeformalinediagram::kSignificant, 0);
        pen.sheet.AddSymbol(44, columns[k], top + 0.5, 0.3, 180);
        pen.Line(columns[k], top + 0.8, columns[k], top + 0.5);
    }
}

int KxDeformaLineDiagram::Draw(std::int64_t line, int component)
{
    using namespace kxdeformalinediagram;
    std::vector<std::int64_t> vertices;
    std::vector<std::int64_t> rows;
    GetLineRows(line, vertices, rows);
    const std::vector<double> chainages = GetChainages(vertices);
    const double length = chainages.empty() ? 0 : chainages.back();
    // Every change is looked up once: the range and the epochs' lines take them from the table.
    const std::vector<std::optional<double>> changes = GetRowChanges(rows, component);
    double lo = 0;
    double hi = 0;
    const double range = ChangeRange(changes, lo, hi);
    const double changeScale = m_settings.verticalScale;
    const double lineScale = m_settings.longitudinalScale;
    // The height is the range at the vertical scale plus 1 for the room below the lowest change.
    double h = SheetLength(range, changeScale) + 1;
    // A flat line gets some room above and below its changes.
    if (h < 2) {
        // Applies when the range takes less than 1 on the sheet. Both ends move out by a tenth of
        // the range, or by 0.00001 when there is practically none, so that hi and lo differ; lo
        // and hi also limit the ticks, so they are changed before those are drawn.
        const double step = range < 1e-5 ? 1e-5 : 0.1 * range;
        hi += step;
        lo -= step;
        h = SheetLength(hi - lo, changeScale) + 2;
    }
    const int n = m_set.GetCount(1);
    // The sheet is in centimetres: a line of 500 m at 1:1000 takes 50, plus 1 at either end, which
    // makes 52. Short lines still get 17.4.
    const double width = std::max(17.4, length * 100 / lineScale + 2);
    // The bands are stacked from the bottom up, each built on the one below: legend up to u, a gap
    // of 0.5, zero values from v to s, point names from s to r, the diagram from r to p. With 4
    // epochs u is 2.7, v 3.2, s 4.838 and r 6.854.
    const double u = 0.5 * n + 0.7;
    const double v = u + 0.5;
    const double s = v + 1.638;
    const double r = s + 2.016;
    const double p = r + h;
    const double strip = m_settings.significant ? 1 : 0;
    // The 2.5 is a gap of 0.5 and the header box of 2.
    const double height = p + strip + 2.5;
    // lo is 0 or negative, so subtracting its length lifts the zero line until the lowest change
    // stands 1 above r.
    const double zeroY = r + 1 - SheetLength(lo, changeScale);
    KxProject* current = m_set.GetProject(0, 0);
    const QString lineName = current->GetLineName(line);
    const QString name = m_settings.titleInNames ? m_settings.title + QStringLiteral(" - ") + lineName : lineName;
    // The world: chainage (m) across and the changes up, chainage 0 at x = 1 and change 0 at zeroY.
    const double xs = 100 / lineScale;
    const double ys = 100 / changeScale;
    // The first two entries are the world position of the sheet's lower left corner. At 1:1000 xs
    // is 0.1, so the corner lies at chainage -10 and chainage 0 falls on x = 1, where the columns
    // begin.
    const double placement[8] = {-1 / xs, -zeroY / ys, xs, 0, 0, ys, width, height};
    KxDrawBase* sheet = m_sheets.StartSheet(placement, 1, 3, name);
    // Nothing has been drawn at this point, so returning 0 leaves no sheet to end; after a
    // successful start the path must reach EndSheet.
    if (!sheet) return 0;
    const Pen pen{*sheet};
    sheet->SetLayer(QStringLiteral("FRAME"), 0);
    sheet->SetOldPen(kFramePen);
    pen.Rectangle(0, p + strip + 0.5, width, height);
    DrawHeader(pen, width, height, lineName, component);
    pen.Rectangle(0, v, width, p);
    pen.Line(0, r, width, r);
    pen.Line(0, s, width, s);
    pen.Line(0.6, r, 0.6, v);
    pen.Text(0.3, (r + s) / 2, 0.18, kxw::LoadString(28855), 22, -90);
    pen.Text(0.3, (s + v) / 2, 0.18, kxw::LoadString(28856), 22, -90);
    const KxCompareLists::Units& units = m_settings.units;
    const QString shortUnit = KxCompareLists::GetUnitText(units.dimension, units.lengthUnit, units.timeUnit, true);
    pen.Text(1.2, p - 0.2, 0.18, Part(28857, ComponentPart(component)).replace(QStringLiteral("%s"), shortUnit), 31);
    DrawValueTicks(pen, lo, hi, zeroY);
    std::vector<double> columns;
    std::vector<bool> significant;
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        const double x = 1 + chainages[k] * xs;
        // When significance is shown, the row's label becomes the layer of its column line and
        // texts, with FRAME as the default passed in. Otherwise the set is not asked.
        const QString layer = m_settings.significant
                                  ? m_set.GetRowLabel(QStringLiteral("FRAME"), rows[k])
                                  : QStringLiteral("FRAME");
        sheet->SetLayer(layer, 0);
        pen.Line(x, r, x, p);
        pen.Text(x, (r + s) / 2, 0.18, current->GetPointName(vertices[k], 0).trimmed(), 22, -90);
        pen.Text(x, (s + v) / 2, 0.18, ZeroValue(rows[k], component), 22, -90);
        // columns and significant get one entry per vertex, marked or not, because the strip reads
        // them by the same index.
        columns.push_back(x);
        significant.push_back(layer == kSignificant);
    }
    sheet->SetLayer(QStringLiteral("FRAME"), 0);
    pen.Rectangle(0, 0, width, u);
    // The project names start further right when the set has times.
    const double projectColumn = m_set.HasTimes() ? 9 : 8;
    pen.Text(1, u - 0.5, 0.25, kxw::LoadString(28850), 11);
    pen.Text(6, u - 0.5, 0.25, kxw::LoadString(28858), 11);
    pen.Text(projectColumn, u - 0.5, 0.25, kxw::LoadString(28859), 11);
    // The symbols' labels, one per vertex for all epochs.
    std::vector<QString> labels;
    labels.reserve(vertices.size());
    for (const std::int64_t vertex : vertices)
        labels.push_back(current->GetPointName(vertex, 1).trimmed());
    for (int e = 0; e < n; ++e) {
        sheet->SetLayer(KxEpochDiagramOps::GetEpochLayerName(m_set.GetProject(e, 1)->GetTime(), m_set.HasTimes()), 0);
        bool placed = false;
        double lastX = 0;
        double lastY = 0;
        for (std::size_t k = 0; k < vertices.size(); ++k) {
            // n is the same epoch count by which GetRowChanges laid out the table, so this picks
            // vertex k in epoch e.
            const std::optional<double>& change = changes[k * n + e];
            if (!change) continue;
            const double x = 1 + chainages[k] * xs;
            const double y = zeroY + SheetLength(*change, changeScale);
            // A vertex missing in this epoch is skipped without breaking the line: the next one
            // held is joined to the last one drawn. The first one held has nothing to join and
            // gets just its symbol.
            if (placed) {
                sheet->SetOldPen(kChangePen);
                pen.Line(lastX, lastY, x, y);
                sheet->SetOldPen(kFramePen);
            }
            // The symbol depends on the vertex and not on the epoch, so a point can be followed
            // from line to line; from the twelfth vertex on the symbols repeat.
            pen.Symbol(kSymbols[k % 11], x, y, 0.1, labels[k]);
            placed = true;
            lastX = x;
            lastY = y;
        }
        // Rows go down by 0.5 from 0.9 below the top of the legend. As u is 0.5 * n + 0.7, the
        // last one always ends 0.3 above the bottom, whatever the number of epochs.
        DrawLegendRow(pen, e, u - 0.9 - 0.5 * e, projectColumn);
    }
    // Drawn upwards from p into the height kept free by strip, so both must depend on the same
    // setting.
    if (m_settings.significant) DrawSignificanceStrip(pen, width, p, columns, significant);
    // Ends the last stroke, which Pen::Line leaves open, before the sheet is handed back.
    sheet->AddNewPolyLine();
    m_sheets.EndSheet();
    return 1;
}
