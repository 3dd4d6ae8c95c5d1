/*
 * Draws the lines of the terrain model and its triangle numbers, and counts or chains lines by
 * kind. The work runs over the model's line table with five values per row: two point numbers from
 * 1, the third points of the adjoining triangles, and the info bits. Draw settles the pens and the
 * point range, passes the lines through a batch and then has the numbers written on top.
 * GetDtmLines also writes to the model, marking the lines it takes.
 */
#include "display/KxDtmLineDrawing.h"

#include "display/KxDtmDrawArea.h"
#include "display/KxDtmLineBatch.h"
#include "display/KxDtmViewSettings.h"
#include "model/KxDtmBase.h"
#include "platform/KxDC.h"
#include "utilities/KxBitmap.h"

#include <QFont>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

namespace
{
/// The kind of pen a line is drawn with (KxDtmViewSettings' order).
int LineDrawingKind(std::int64_t info)
{
    // The order decides for lines with several bits: a hidden border line is drawn as hidden, and
    // a border that is also a breakline as border.
    if (info & KxDtmCore::kHidden) return KxDtmViewSettings::kHiddenLines;
    if (info & KxDtmCore::kOuterBorder) return KxDtmViewSettings::kBorder;
    if (info & KxDtmCore::kHoleBorder) return KxDtmViewSettings::kHoles;
    if (info & KxDtmCore::kBreakLine) return KxDtmViewSettings::kBreaklines;
    return KxDtmViewSettings::kOtherLines;
}

/// Whether a line of the 0-based kind of GetDtmLines (1 border, 2 hole, 3 breakline, 4 any) may be taken.
bool LineDrawingTakes(std::int64_t info, int kind)
{
    // Marked lines were taken before; leaving them out is what lets GetDtmLines come to an end.
    if (info & (KxDtmCore::kHidden | KxDtmCore::kMark)) return false;
    switch (kind) {
    case 1:
        return (info & KxDtmCore::kOuterBorder) != 0;
    case 2:
        return (info & KxDtmCore::kHoleBorder) != 0;
    case 3:
        return (info & KxDtmCore::kBreakLine) != 0;
    case 4:
        return true;
    default:
        return false;
    }
}

/// The triangle numbers of the rows in the point range (DrawLines, step 6); false when stopped.
bool DrawTriangleNumbers(KxDtmBase& model, KxDtmDrawArea& area, const KxDtmLineRequest& request, std::int64_t first,
                         std::int64_t last, std::uint32_t color)
{
    kxw::DC& dc = area.Dc();
    QFont font(QStringLiteral("Arial"));
    // Eight points in pixels, rounded before and after the factor: at 96 dpi 10.67 becomes 11, and
    // a factor of 1.5 makes it 17.
    const double height = std::round(std::round(8.0 * request.screenResolution / 72.0) * request.numberFactor);
    font.setPixelSize(std::max(1, static_cast<int>(height)));
    font.setWeight(QFont::Medium);
    const QFont oldFont = dc.SelectFont(font);
    const QColor oldText = dc.SetTextColor(KxBitmap::ToQColor(color));
    const QColor oldBack = dc.SetBkColor(KxBitmap::ToQColor(request.backgroundColor));
    const unsigned oldAlign = dc.SetTextAlign(kxw::TA_CENTER | kxw::TA_TOP);
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    std::int64_t running = 0;
    bool goOn = true;
    for (std::int64_t r = 0; r < count && goOn; ++r) {
        const std::int64_t* row = table + 5 * r;
        // Ending the loop here relies on rows sorted by their first point number.
        if (row[0] - 1 >= last) break;
        for (int slot = 2; slot <= 3 && goOn; ++slot) {
            // Counts a triangle at just one of its three sides, the one whose third point has the
            // highest number. Triangle 3, 5, 8 counts at row 3-5, as 8 > 5, but not at 3-8 or 5-8.
            if (row[slot] <= row[1]) continue;
            // Must be counted before the range and line filters, since GetTriangleNumber is asked
            // by the position among all triangles of the table.
            ++running;
            if (row[1] - 1 < first || (request.line >= 0 && request.line != r) || row[slot] - 1 <= first) continue;
            const std::int64_t number = model.GetTriangleNumber(running);
            if (number <= 0) continue;
            const KxPoint a = model.GetPoint(row[0] - 1);
            const KxPoint b = model.GetPoint(row[1] - 1);
            const KxPoint c = model.GetPoint(row[slot] - 1);
            const QPoint at = area.Map((a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0);
            // The text is aligned by its top, so half the height is taken off to centre it on the
            // triangle's centroid.
            dc.ExtTextOut(at.x(), at.y() - static_cast<int>(height) / 2, 0, QRect(), QString::number(number));
            goOn = area.GoOn(100.0 * static_cast<double>(r) / static_cast<double>(count));
        }
    }
    dc.SetTextAlign(oldAlign);
    dc.SetBkColor(oldBack);
    dc.SetTextColor(oldText);
    dc.SelectFont(oldFont);
    return goOn;
}
} // namespace

// Returns 0 only when GoOn stopped the drawing; having nothing to draw is a success with 1.
int KxDtmLineDrawing::Draw(KxDtmBase& model, KxDtmDrawArea& area, KxDtmViewSettings& settings,
                           const KxDtmLineRequest& request)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    if (!table || count < 3) return 1;
    // Has to come before the reads of fastDraw, lineShown and lineColor below.
    settings.LoadLineView();
    const bool fast = settings.fastDraw != 0;
    bool drawn[KxDtmViewSettings::kLineKinds];
    for (int k = 0; k < KxDtmViewSettings::kLineKinds; ++k)
        drawn[k] = settings.lineShown[k] != 0 && !(fast && k >= KxDtmViewSettings::kOtherLines);
    // Fast drawing leaves out the kinds from kOtherLines upwards but shows the border even if it
    // is switched off.
    drawn[KxDtmViewSettings::kBorder] = drawn[KxDtmViewSettings::kBorder] || fast;
    bool any = false;
    for (const bool d : drawn)
        any = any || d;
    if (!any) return 1;
    // A kind without a pen is not shown, and the row loop tests just that. Triangle numbers need
    // no pen.
    std::optional<QPen> pens[KxDtmViewSettings::kTriangleNumbers];
    for (int k = 0; k < KxDtmViewSettings::kTriangleNumbers; ++k) {
        if (!drawn[k]) continue;
        std::uint32_t color = area.Contrast(static_cast<std::uint32_t>(settings.lineColor[k]));
        // A request for one line replaces the colour of its kind, but the line still appears only
        // if that kind is shown.
        if (request.line >= 0) color = request.marked ? request.previewColor : request.activeColor;
        QPen pen(KxBitmap::ToQColor(color), 1);
        if (k == KxDtmViewSettings::kHiddenLines || (request.line >= 0 && request.marked)) pen.setStyle(Qt::DotLine);
        pens[k] = pen;
    }
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!area.PointRange(model, &first, &last)) return 1;
    kxw::DC& dc = area.Dc();
    const QPen before = dc.GetPen();
    int selected = -1;
    int result = 1;
    KxDtmLineBatch batch(dc);
    // The positions of the points in the range, taken once (each point ends about six lines).
    const std::int64_t pointCount = model.GetPointCount(0);
    const std::int64_t lastPoint = std::min(last, pointCount - 1);
    std::vector<KxPoint> positions;
    // A single line needs two points at most, so the positions are not collected for it.
    if (request.line < 0) {
        positions.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, lastPoint - first + 1)));
        for (std::int64_t i = first; i <= lastPoint; ++i)
            positions.push_back(model.GetPoint(i));
    }
    // A line may cross the edge of the range; its end outside is then read from the model.
    const auto position = [&](std::int64_t number) {
        const std::int64_t i = number - 1;
        return i >= first && i <= lastPoint && !positions.empty() ? positions[static_cast<std::size_t>(i - first)]
                                                                  : model.GetPoint(i);
    };
    const std::int64_t from = request.line >= 0 ? request.line : 0;
    const std::int64_t to = request.line >= 0 ? std::min(request.line + 1, count) : count;
    for (std::int64_t r = from; r < to; ++r) {
        const std::int64_t* row = table + 5 * r;
        // Drops lines whose two ends lie on the same side of the range. With first 10 and last 20,
        // row 5-8 is skipped, 5-15 is kept and 21-30 ends the loop.
        if (row[0] - 1 >= last) break;
        if (row[1] - 1 <= first) continue;
        const KxPoint a = position(row[0]);
        const KxPoint b = position(row[1]);
        if (area.IsLineCulled(a.x, a.y, b.x, b.y)) continue;
        const int kind = LineDrawingKind(row[4]);
        if (!pens[kind]) continue;
        // Selecting a pen flushes the batch, so it is done only when the kind changes.
        if (kind != selected) {
            batch.SelectPen(*pens[kind]);
            selected = kind;
        }
        batch.Add(area.Map(a.x, a.y), area.Map(b.x, b.y));
        if (!area.GoOn(100.0 * static_cast<double>(r) / static_cast<double>(count))) {
            result = 0;
            break;
        }
    }
    // Needed before the numbers, so that they lie above the lines, and before the old pen returns,
    // with which the remaining lines would otherwise be drawn. After a stop it still draws what
    // was collected.
    batch.Flush();
    const bool numbers = drawn[KxDtmViewSettings::kTriangleNumbers] && request.numberFactor > 1e-6;
    if (result && numbers &&
        !DrawTriangleNumbers(
            model, area, request, first, last,
            area.Contrast(static_cast<std::uint32_t>(settings.lineColor[KxDtmViewSettings::kTriangleNumbers]))))
        result = 0;
    dc.SelectPen(before);
    return result;
}

void KxDtmLineDrawing::CheckFastDraw(KxDtmBase& model, KxDtmViewSettings& settings)
{
    // Only ever switches fast drawing on; a smaller model later does not switch it off here.
    if (settings.fastDraw || !model.GetPointArray()) return;
    if (model.GetPointCount(0) >= kFastDrawPoints && (model.GetContentFlags() & 1u)) settings.fastDraw = 1;
}

std::int64_t KxDtmLineDrawing::CountLines(KxDtmBase& model, const int enable[4], std::int64_t counts[4])
{
    std::int64_t found[4] = {0, 0, 0, 0};
    static constexpr std::int64_t bits[3] = {KxDtmCore::kOuterBorder, KxDtmCore::kHoleBorder, KxDtmCore::kBreakLine};
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    for (std::int64_t r = 0; table && r < count; ++r) {
        const std::int64_t info = table[5 * r + 4];
        if (info & KxDtmCore::kHidden) continue;
        int kind = -1;
        // The first enabled kind that matches gets the line, so each line counts once. With the
        // border disabled, a border line that is also a breakline counts as breakline, and a plain
        // border line falls to the fourth kind if enabled.
        for (int k = 0; k < 3 && kind < 0; ++k) {
            if (enable[k] > 0 && (info & bits[k])) kind = k;
        }
        if (kind < 0 && enable[3] > 0) kind = 3;
        if (kind >= 0) ++found[kind];
    }
    if (counts) std::copy(found, found + 4, counts);
    return found[0] + found[1] + found[2] + found[3];
}

// Gives one connected chain of 0-based points per call. The marks stay set, so the next call finds
// another chain, and an empty result means that no line of the kind is left.
int KxDtmLineDrawing::GetDtmLines(KxDtmBase& model, int kind, std::vector<std::int64_t>& points)
{
    points.clear();
    std::deque<std::int64_t> chain;
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    // Repeats the pass until nothing fits, since a row may join only after a later one. Rows 1-2,
    // 3-4, 2-3 give 0, 1, 2 in the first pass, and 3 follows in the second.
    for (bool took = true; took && table;) {
        took = false;
        for (std::int64_t r = 0; r < count; ++r) {
            const std::int64_t info = table[5 * r + 4];
            if (!LineDrawingTakes(info, kind)) continue;
            const std::int64_t a = table[5 * r] - 1;
            const std::int64_t b = table[5 * r + 1] - 1;
            if (chain.empty()) {
                chain = {a, b};
            } else if (a == chain.back()) {
                // A closed ring repeats its first point at the end: rows 1-2, 2-3, 1-3 give 0, 1,
                // 2, 0.
                chain.push_back(b);
            } else if (b == chain.back()) {
                chain.push_back(a);
            } else if (a == chain.front()) {
                chain.push_front(b);
            } else if (b == chain.front()) {
                chain.push_front(a);
            } else {
                continue;
            }
            // Lines are numbered from 1 here, unlike the row index.
            model.SetLineInfo(r + 1, info | KxDtmCore::kMark);
            took = true;
        }
    }
    points.assign(chain.begin(), chain.end());
    return 1;
}
