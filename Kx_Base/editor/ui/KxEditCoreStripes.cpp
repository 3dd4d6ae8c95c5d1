/*
 * Paints the coloured column and line stripes behind the text, from the areas that the buffer's
 * colour method gives for the visible cells. Columns are filled first, then the line bands over
 * them, and where the two meet the column colour returns as a cross pattern. Cell numbers are
 * 1-based while the scroll position is 0-based, so the queries and the conversion to pixels both
 * shift by one.
 */
#include "editor/KxBkColorMethod.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCore.h"

#include <QBrush>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <vector>

namespace KxEditCoreStripesNames
{
constexpr unsigned kBkColorShow = 27;

/// The pixels of the 1-based cells first .. last (cells of the given size, `hidden` cells scrolled out before the
/// origin), across the whole text part.
QRect CellSpan(std::int64_t first, std::int64_t last, std::int64_t hidden, int origin, int size, bool horizontal,
               const QRect& text)
{
    // With origin 17, size 8 and 10 hidden cells, cells 11 to 12 give a = 17 and b = 33, the
    // pixels 17 to 32.
    const std::int64_t a = origin + (first - hidden - 1) * size;
    const std::int64_t b = origin + (last - hidden) * size;
    // An area may reach far beyond the screen; half the int range leaves room for the hi - 1 and
    // for the width that QRect computes.
    const auto lo = static_cast<int>(std::clamp<std::int64_t>(a, INT_MIN / 2, INT_MAX / 2));
    const auto hi = static_cast<int>(std::clamp<std::int64_t>(b, INT_MIN / 2, INT_MAX / 2));
    const QRect span = horizontal ? QRect(QPoint(lo, text.top()), QPoint(hi - 1, text.bottom()))
                                  : QRect(QPoint(text.left(), lo), QPoint(text.right(), hi - 1));
    return span & text;
}
} // namespace KxEditCoreStripesNames

void KxEditCore::PaintBkStripes(QPainter& painter, const QRect& text)
{
    using namespace KxEditCoreStripesNames;
    // The temporary line of the last paint goes first, so the band follows the caret line and
    // vanishes when the mode is no longer 2.
    m_pBase->RemoveTempBkLine();
    if (GetCurLineMode() == 2) m_pBase->SetTempBkLine(m_Line);
    const KxBkColorMethod* method = m_pBase->GetBkColorMethod();
    if (!method) return;
    const int rules = EditParam(kBkColorShow) ? KxBkColorMethod::kPermanent : 0;
    const int columnMode = (method->HasTempColor(0) ? KxBkColorMethod::kTemporary : 0) + rules;
    const int lineMode =
        (method->HasTempLayer(0) || GetCurLineMode() == 2 ? KxBkColorMethod::kTemporary : 0) + rules;
    if (columnMode == 0 && lineMode == 0) return;
    // The range goes one cell beyond the right edge, so a partly visible column is coloured too.
    // The character width must not be 0 here, nor the line height below.
    const std::vector<KxBkHighlight> columns = method->GetTempColorAreas(
        KxBkColorMethod::kColumns + columnMode, m_LeftCol + (text.left() - m_LeftMargin) / m_CharWidth + 1,
        m_LeftCol + (text.right() - m_LeftMargin) / m_CharWidth + 2);
    const std::vector<KxBkHighlight> lines = method->GetTempColorAreas(
        KxBkColorMethod::kLines + lineMode, m_TopLine + (text.top() - m_TopMargin) / m_LineHeight + 1,
        m_TopLine + (text.bottom() - m_TopMargin) / m_LineHeight + 2);
    // Stays parallel to columns: entry i is the rectangle of columns[i], which the crossing loop
    // relies on.
    std::vector<QRect> columnRects;
    for (const KxBkHighlight& area : columns) {
        columnRects.push_back(CellSpan(area.start, area.end, m_LeftCol, m_LeftMargin, m_CharWidth, true, text));
        painter.fillRect(columnRects.back(), ToQColor(area.colour));
    }
    for (const KxBkHighlight& line : lines) {
        const QRect band = CellSpan(line.start, line.end, m_TopLine, m_TopMargin, m_LineHeight, false, text);
        painter.fillRect(band, ToQColor(line.colour));
        for (size_t i = 0; i < columns.size(); ++i)
            painter.fillRect(band & columnRects[i], QBrush(ToQColor(columns[i].colour), Qt::DiagCrossPattern));
    }
}
