/*
 * Draws the legends of a plan onto pages: the point list, the object types in use, and the height
 * steps and slope classes of the terrain model. The first two lay out their rows themselves and
 * turn pages through PageSeries, which pairs each started page with its end and counts it. The
 * other two hand title, layer and sizes to the model and pass its result on. Page layout is in
 * centimetres, derived from the text height and, for the object types, the row spacing.
 */
#include "plangen/KxPlanLegend.h"

#include "api/KxDtm.h"
#include "api/KxPlanPages.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxObjectTypePro.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawResources.h"
#include "geometry/KxRect.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace kxplanlegend
{
/// Text alignments of the sheets: left and right, both vertically centred.
constexpr int kLeft = 21;
constexpr int kRight = 23;
/// The width of a character as a share of the text height.
constexpr double kCharWidth = 0.7;
/// The row pitch of the point list as a multiple of the text height.
constexpr double kPointPitch = 1.7;
/// A symbol fills at most this share of the row spacing.
constexpr double kSymbolShare = 0.95;
/// Validity bits of a point: east, north, height.
constexpr std::uint32_t kValidPosition = 1u | 2u;
constexpr std::uint32_t kValidHeight = 4u;

// The order matters: the titles are split at the bar and then addressed by index 0 to 3.
const QString kColumnTitles = QStringLiteral("Punktname|Rechtswert|Hochwert|Höhe");

/// One listed point, formatted once.
struct PointRow
{
    QString name;
    QString east;
    QString north;
    QString height; ///< empty when the point has no height
};

/// The x positions of the point list (cm): the columns' right edges and the box's right edge.
struct PointColumns
{
    double name = 0.0;
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
    double box = 0.0;
};

/// One series of pages of a legend: its title, the page number and the free rectangle of the open page.
class PageSeries
{
public:
    PageSeries(KxPlanPages& pages, const QString& title, const QString& layer)
        : m_pages(pages), m_title(title), m_layer(layer)
    {}
    /// Starts the next page; null when it cannot be started.
    KxDrawBase* Next()
    {
        // The number grows after a successful start, so a failed page is neither counted nor left
        // open for End.
        m_sheet = m_pages.StartPage(m_title, m_layer, &m_area, m_number + 1);
        if (m_sheet) ++m_number;
        return m_sheet;
    }
    void End()
    {
        // Without an open page this does nothing, so a loop may end its page early and the closing
        // call can still follow.
        if (!m_sheet) return;
        m_pages.EndPage();
        m_sheet = nullptr;
    }
    const KxRect& Area() const { return m_area; }
    /// The pages started.
    int Count() const { return m_number; }

private:
    KxPlanPages& m_pages;
    QString m_title;
    QString m_layer;
    KxRect m_area;
    KxDrawBase* m_sheet = nullptr;
    int m_number = 0;
};

/// The listed points in name order with the widths (characters) of their columns, taken in the same pass.
struct PointTable
{
    std::vector<PointRow> rows;
    qsizetype nameWidth = 0;
    qsizetype coordWidth = 0;
    qsizetype heightWidth = 0;
};

PointTable CollectPoints(KxCoorBase& project, const QStringList& titles, bool selectedOnly, int eastDecimals,
                         int heightDecimals, bool withHeights)
{
    PointTable table;
    // The widths start from the titles, so no column is narrower than its heading. With heights
    // off, the height column keeps its title's width and the box still includes it.
    table.nameWidth = titles[0].size();
    table.coordWidth = std::max(titles[1].size(), titles[2].size());
    table.heightWidth = titles[3].size();
    KxPointArray* store = project.GetPointArray();
    // Without a point store the table has no rows, and DrawPointList draws a box with the headings
    // alone.
    if (!store) return table;
    const std::int64_t count = store->GetCount();
    table.rows.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t real = store->GetRealIndex(static_cast<std::uint64_t>(i), 0);
        if (real < 0 || (selectedOnly && !project.IsSelPoint(real))) continue;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        const std::uint32_t validity = store->GetPoint(real, &x, &y, &z);
        // Both bits must be set; a point with just one of the two coordinates counts as unsure.
        const bool position = (validity & kValidPosition) == kValidPosition;
        PointRow row;
        const QString name = store->GetName(real);
        qsizetype blanks = 0;
        // Leading blanks go, because they would widen the name column; trailing ones stay and
        // count.
        while (blanks < name.size() && name[blanks] == u' ')
            ++blanks;
        row.name = name.mid(blanks);
        row.east = FormatDouble(x, eastDecimals);
        row.north = FormatDouble(y, eastDecimals);
        if (validity & kValidHeight) row.height = FormatDouble(z, heightDecimals);
        // The widths go by the formatted values, before an unsure position is shortened and bracketed.
        table.nameWidth = std::max(table.nameWidth, row.name.size());
        table.coordWidth = std::max({table.coordWidth, row.east.size(), row.north.size()});
        if (withHeights) table.heightWidth = std::max(table.heightWidth, row.height.size());
        // Brackets add two characters and the shortening removes up to two, so the text can
        // outgrow the measured width by at most two. The two spare characters per column in
        // PointGeometry take that up.
        row.east = KxPlanLegend::CoordinateText(row.east, eastDecimals, position);
        row.north = KxPlanLegend::CoordinateText(row.north, eastDecimals, position);
        table.rows.push_back(std::move(row));
    }
    return table;
}

/// The columns for the widths (characters) of the names, the coordinates and the heights.
PointColumns PointGeometry(double x0, double h, qsizetype nameWidth, qsizetype coordWidth, qsizetype heightWidth)
{
    PointColumns c;
    const double step = kCharWidth * h;
    // Each column is its widest text plus two characters. With x0 = 1, h = 0.2 and 9 characters
    // the names end at 1 + 0.4 + 11 * 0.14 = 2.94.
    c.name = x0 + 2.0 * h + double(nameWidth + 2) * step;
    c.east = c.name + double(coordWidth + 2) * step;
    c.north = c.east + double(coordWidth + 2) * step;
    c.height = c.north + double(heightWidth + 2) * step;
    // The same sum as for the height column plus two characters of margin on the right. The 1.4 is
    // twice kCharWidth, for the two coordinate columns, so both have to change together.
    c.box = x0 + 2.0 * h + (double(nameWidth + heightWidth + 6) * kCharWidth + double(coordWidth + 2) * 1.4) * h;
    return c;
}

void CloseBox(KxDrawBase& sheet, double x0, double xr, double yt, double yb)
{
    // The 0 begins a new line and the 1s continue it; the last point returns to the first corner.
    sheet.AddToLine(x0, yt, 0);
    sheet.AddToLine(xr, yt, 1);
    sheet.AddToLine(xr, yb, 1);
    sheet.AddToLine(x0, yb, 1);
    sheet.AddToLine(x0, yt, 1);
    sheet.Close();
}

/// The pen of an object-type row on the legend layer: the type's pen, its missing colour or weight taken from the
/// type's layer.
std::uint32_t ComposedPen(const KxObjectType& type)
{
    const std::uint32_t pen = type.GetPen();
    const bool ownColor = (pen & kPenOwnColor) != 0;
    const bool ownWeight = (pen & kPenOwnWeight) != 0;
    const KxLayer* layer = type.GetLayer();
    // A complete pen needs nothing from the layer, and without a layer there is nothing to fill
    // the gaps with. Otherwise the gaps must be filled here, since on the legend layer the pen
    // could no longer refer to the type's own layer.
    if ((ownColor && ownWeight) || !layer) return pen;
    const std::uint32_t color = ownColor ? (pen & kPenColorMask) : layer->GetColor();
    // The weight sits from bit 24 upwards, hence the shift after masking.
    const int weight = ownWeight ? int((pen & kPenWeightMask) >> 24) : layer->GetWeight();
    return KxLayer::ComposeWeightColor(color, 0, weight, 0, 1);
}
} // namespace kxplanlegend

QString KxPlanLegend::PointTitle()
{
    return QStringLiteral("Legende / Punkte");
}

QString KxPlanLegend::ObjectTypeTitle()
{
    return QStringLiteral("Legende / Symbole, Linienarten und Flächenmuster");
}

QString KxPlanLegend::HeightStepTitle()
{
    return QStringLiteral("Legende / Höhenstufen");
}

QString KxPlanLegend::SlopeTitle()
{
    return QStringLiteral("Legende / Neigungen");
}

KxPlanLegend::KxPlanLegend(KxCoorBase& project, KxPlanPages& pages, const QString& layer)
    : m_project(project), m_pages(pages), m_layer(layer)
{}

QString KxPlanLegend::CoordinateText(const QString& formatted, int decimals, bool validPosition)
{
    if (validPosition) return formatted;
    // The last digits of an unsure coordinate are dropped: with three decimals "4512.345" becomes
    // "(4512.3)". Whole numbers keep their digits and just get the brackets.
    const qsizetype cut = decimals <= 0 ? 0 : (decimals == 1 ? 1 : 2);
    return u'(' + formatted.left(std::max<qsizetype>(formatted.size() - cut, 0)) + u')';
}

int KxPlanLegend::DrawPointList(double h, int eastDecimals, int heightDecimals, bool withHeights)
{
    using namespace kxplanlegend;
    const QStringList titles = kColumnTitles.split(u'|');
    const PointTable table =
        CollectPoints(m_project, titles, m_selectedOnly, eastDecimals, heightDecimals, withHeights);
    const std::vector<PointRow>& rows = table.rows;

    PageSeries series(m_pages, PointTitle(), m_layer);
    KxDrawBase* sheet = series.Next();
    if (!sheet) return 0;
    // This copy of the first page's rectangle sets the layout of the later pages too.
    const KxRect area = series.Area();
    const double x0 = area.left;
    const double y0 = area.bottom;
    const double y1 = area.top;
    const PointColumns c = PointGeometry(x0, h, table.nameWidth, table.coordWidth, table.heightWidth);
    // The box starts two text heights below the top, which leaves room for the project line above
    // it.
    const double yt = y1 - 2.0 * h;
    const double p = kPointPitch * h;
    const QString head = QStringLiteral("Punkte von Projekt: %1").arg(m_project.GetName(0));
    // Repeated on each page. It ends with right alignment, which the rows rely on because they set
    // none themselves.
    const auto pageHead = [&](KxDrawBase& s) {
        s.SetTextAlign(kLeft);
        s.AddText(x0, y1 - h, h, head);
        s.SetTextAlign(kRight);
        s.AddText(c.name, yt - p, h, titles[0]);
        s.AddText(c.east, yt - p, h, titles[1]);
        s.AddText(c.north, yt - p, h, titles[2]);
        if (withHeights) s.AddText(c.height, yt - p, h, titles[3]);
    };
    pageHead(*sheet);
    int row = 0; // rows on the open page
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The headings stand one pitch below the top of the box, so row 0 stands two below it.
        const double y = yt - double(row + 2) * p;
        const PointRow& r = rows[i];
        sheet->AddText(c.name, y, h, r.name);
        sheet->AddText(c.east, y, h, r.east);
        sheet->AddText(c.north, y, h, r.north);
        if (withHeights && !r.height.isEmpty()) sheet->AddText(c.height, y, h, r.height);
        ++row;
        // The test follows the drawing, so each page takes at least one row however small it is.
        // The page ends when the next row would fall below the area.
        if (!(y - p < y0)) continue;
        CloseBox(*sheet, x0, c.box, yt, y - p);
        series.End();
        sheet = nullptr;
        row = 0;
        // If the last point filled the page, no empty page is started; the null sheet then skips
        // the closing block below.
        if (i + 1 == rows.size()) break;
        sheet = series.Next();
        // When a further page fails, the pages already finished still count.
        if (!sheet) return series.Count();
        pageHead(*sheet);
    }
    if (sheet) {
        // The counter already includes the last row, so the box ends one pitch below that row, as
        // on a full page.
        CloseBox(*sheet, x0, c.box, yt, yt - double(row + 2) * p);
        series.End();
    }
    return series.Count();
}

int KxPlanLegend::DrawObjectTypes(double h, double g, bool fixed, double s, bool onObjectLayer)
{
    using namespace kxplanlegend;
    KxUIntArray points;
    KxUIntArray lines;
    // Fills both arrays with the use of each type by points and by lines, at the same index as the
    // type.
    const std::int64_t count = m_project.GetObjTypeCount(&points, 1, &lines);
    PageSeries series(m_pages, ObjectTypeTitle(), m_layer);
    KxDrawBase* sheet = series.Next();
    if (!sheet) return 0;
    const KxRect area = series.Area();
    const double x0 = area.left;
    const double y0 = area.bottom;
    const double y1 = area.top;
    double y = y1 - h;
    for (std::int64_t i = 0; i < count; ++i) {
        KxObjectTypePro* entry = m_project.GetObjType(i);
        KxObjectType* type = entry ? entry->GetObjectType() : nullptr;
        const bool byPoints = points.GetAt(i) > 0;
        const bool byLines = lines.GetAt(i) > 0;
        if (!type || (!byPoints && !byLines)) continue;
        // Here the page turns before a row is drawn, so a new page starts just when another used
        // type needs it.
        if (y < y0) {
            series.End();
            sheet = series.Next();
            if (!sheet) return series.Count();
            y = y1 - h;
        }
        // On the type's own layer its pen can stay as it is; on the legend layer the parts it
        // would take from its layer are written into it.
        if (onObjectLayer) {
            sheet->SetLayer(entry->GetLayerName(), 0);
            sheet->SetPen(type->GetPen());
        } else {
            sheet->SetLayer(m_layer, 0);
            sheet->SetPen(ComposedPen(*type));
        }
        if (byPoints) {
            double size = 0.0;
            double rotation = 0.0;
            const QString symbol = type->GetSymbol(&size, &rotation);
            // The cap keeps symbols out of the neighbouring rows: with g = 1 a size of 1.4 is
            // drawn as 0.95.
            const double drawn = std::min(kSymbolShare * g, fixed ? s : size);
            // A refused symbol ends the list, but the open page is still closed and counted below.
            // A type without a symbol keeps its row.
            if (!symbol.isEmpty() && !sheet->AddSymbol(symbol, x0 + 10.0 * h, y, drawn, rotation)) break;
        }
        if (byLines) {
            sheet->SetLineStyle(type->GetLineType(0), 1.0);
            // The columns are multiples of the text height: symbol at 10, line sample from 15 to
            // 32.5, pattern field from 35 to 42.5, texts at 0, 45 and 65.
            sheet->AddToLine(x0 + 15.0 * h, y, 0);
            sheet->AddToLine(x0 + 32.5 * h, y, 1);
            double factor = 1.0;
            double rotation = 0.0;
            const QString pattern = type->GetPattern(&factor, &rotation);
            if (type->HasPattern()) {
                sheet->SetPattern(KxDrawResources::GetPattern(pattern, -1), factor, rotation, 1);
                // The field reaches 0.4 of the row spacing up and down, which leaves a fifth of it
                // free between two rows.
                sheet->AddToLine(x0 + 35.0 * h, y - 0.4 * g, 0);
                sheet->AddToLine(x0 + 42.5 * h, y - 0.4 * g, 1);
                sheet->AddToLine(x0 + 42.5 * h, y + 0.4 * g, 1);
                sheet->AddToLine(x0 + 35.0 * h, y + 0.4 * g, 1);
                sheet->AddToLine(x0 + 35.0 * h, y - 0.4 * g, 1);
            }
            sheet->Close();
            // Resets the style, so that it does not carry over into a following row that has
            // points alone.
            sheet->SetLineStyle(nullptr, 1.0);
        }
        sheet->SetTextAlign(kLeft);
        sheet->AddText(x0, y, h, entry->GetCode());
        sheet->AddText(x0 + 45.0 * h, y, h, entry->GetDesc());
        sheet->AddText(x0 + 65.0 * h, y, h, entry->GetLayerName());
        // Reached for drawn rows alone, so skipped types leave no gap.
        y -= g;
    }
    series.End();
    return series.Count();
}

int KxPlanLegend::DrawHeightSteps(double h, double g, int stepsPerRow, int decimals)
{
    // Without a valid model the result is 0, like a legend with no page. The model draws this
    // legend itself, so PageSeries is not involved.
    if (!m_project.IsValidDtm()) return 0;
    KxDtm* dtm = m_project.GetDtm(0);
    return dtm ? dtm->DrawColorGradientLegend(HeightStepTitle(), m_layer, h, g, stepsPerRow, decimals) : 0;
}

int KxPlanLegend::DrawSlopeClasses(double h, double g, double angleStep, int decimals)
{
    // The same guard as for the height steps, with an angle step in place of the steps per row.
    if (!m_project.IsValidDtm()) return 0;
    KxDtm* dtm = m_project.GetDtm(0);
    return dtm ? dtm->DrawSlopeShadingLegend(SlopeTitle(), m_layer, h, g, angleStep, decimals) : 0;
}
