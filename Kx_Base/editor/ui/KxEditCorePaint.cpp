// KxEditCore: painting of the client area: the column ruler, the text, the current-line band, the user tab
// stops, the current selection, the stick selection and the marked lines, and the margin with its line
// marks, bookmarks, current-line triangle and line numbers; the painter of one text line and the symbols.
//
// Only the rows that reach into the paint area are drawn, and of each line only the painted columns are read
// from the buffer (at most 2048). Qt's backing store is the memory bitmap: a paint draws into it and the
// platform copies the painted area to the screen. Inversions are raster operations on what is painted:
// the selection inverts the destination, the stick selection and the marked lines exclusive-or their
// pattern colour with it, so that text stays readable.
//
// The colour runs of the buffer's syntax-colouring method are worked out per painted line from the stored
// state of the line above it, so a paint costs the visible lines and the stale run above them only.
//
// Not drawn because nothing provides them yet: background bands of a colour method (the current-line band of
// the line display is drawn directly), and the page breaks of the printout (the buffer holds no print parameters, so the page extent is empty).

#include "editor/ui/KxEditCore.h"

#include "editor/KxColorMethod.h"
#include "editor/KxEditBase.h"
#include "editor/SynColor.h"
#include "editor/ui/KxEditCellText.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDC.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace KxEditCorePaintNames
{
constexpr int kMaxPaintColumns = 2048;
constexpr unsigned kBinVisible = 4;
constexpr unsigned kColorCaret = 22;
constexpr unsigned kColorStick = 24;
constexpr unsigned kColorTabStop = 25;
constexpr unsigned kColorLinesBack = 37;
constexpr unsigned kColorLines = 38;
constexpr unsigned kMaxWidth = 41;
constexpr int kLeftMarginPoints = 20;
constexpr int kBookMarkPoints = 7;

/// The decimal digits of a positive number as characters; answers their number.
int PaintDigits(std::int64_t number, char16_t* digits)
{
    char16_t reversed[24];
    int n = 0;
    do {
        reversed[n++] = static_cast<char16_t>(u'0' + number % 10);
        number /= 10;
    } while (number > 0);
    for (int i = 0; i < n; ++i)
        digits[i] = reversed[n - 1 - i];
    return n;
}

/// A code the editor shows as a blank cell; characters above 255 are tested against the cell width apart.
bool PaintIsControl(char16_t c, bool unicodeText)
{
    if (c < 32 || c == 127) return true;
    if (c == 129 || c == 141 || c == 143 || c == 144 || c == 157) return true;
    return unicodeText && c >= 128 && c <= 159;
}
} // namespace KxEditCorePaintNames

void KxEditCore::CellTextDeleter::operator()(KxEditCellText* text) const
{
    delete text;
}

KxEditCellText& KxEditCore::CellText()
{
    if (!m_pCellText) m_pCellText.reset(new KxEditCellText);
    m_pCellText->SetFont(m_Font, m_CharWidth);
    return *m_pCellText;
}

bool KxEditCore::PaintDisabled() const
{
    return !isEnabled() || !m_bEnabled;
}

QColor KxEditCore::PaintBackColor() const
{
    return PaintDisabled() ? kxw::GetSysColor(kxw::COLOR_BTNFACE) : ToQColor(m_ColorBkText);
}

QColor KxEditCore::PaintTextColor() const
{
    return PaintDisabled() ? kxw::GetSysColor(kxw::COLOR_GRAYTEXT) : ToQColor(m_ColorText);
}

// ---- The paint ---------------------------------------------------------------------------------

void KxEditCore::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_bReplaying || m_bPrintFont) {
        painter.drawPixmap(QRect(0, 0, ClientRight(), ClientBottom()), m_ScreenCapture);
        return;
    }
    const int oldMargin = m_LeftMargin;
    PaintArea(painter, event->rect());
    if (m_LeftMargin != oldMargin) {
        // The margin grew or shrank with the line numbers: the rest of the window and the caret follow.
        update();
        UpdateCaretPos();
    }
    PaintCaret(painter);
}

void KxEditCore::PaintArea(QPainter& painter, const QRect& area)
{
    const QRect paint = area & QRect(0, 0, ClientRight(), ClientBottom());
    if (paint.isEmpty()) return;
    if (!m_pBase || m_CharWidth <= 0 || m_LineHeight <= 0) {
        // No text to show yet: an empty text area rather than what the backing store held.
        painter.fillRect(paint, PaintBackColor());
        return;
    }
    UpdatePaintMargins();
    const PaintFrame frame = MakePaintFrame(paint);
    painter.save();
    painter.setClipRect(paint, Qt::IntersectClip);
    painter.setFont(m_Font);
    CellText();
    if (m_TopMargin > 0 && paint.top() < m_TopMargin) PaintRuler(painter, paint);
    const QRect text(QPoint(std::max(paint.left(), m_LeftMargin), std::max(paint.top(), m_TopMargin)),
                     paint.bottomRight());
    if (text.isValid()) {
        painter.fillRect(text, PaintBackColor());
        PaintBkStripes(painter, text);
    }
    const int firstRow = paint.top() > m_TopMargin ? (paint.top() - m_TopMargin) / m_LineHeight : 0;
    const int bottom = paint.top() + paint.height();
    for (int row = firstRow, y = m_TopMargin + firstRow * m_LineHeight; y < bottom; ++row, y += m_LineHeight)
        PaintRow(painter, paint, frame, m_TopLine + row, y);
    painter.restore();
}

void KxEditCore::UpdatePaintMargins()
{
    using namespace KxEditCorePaintNames;
    m_LineNumWidth = GetLineNumberWidth();
    if (m_LeftMargin > 1) m_LeftMargin = PointsToPixels(kLeftMarginPoints, 1) + m_LineNumWidth;
}

KxEditCore::PaintFrame KxEditCore::MakePaintFrame(const QRect& area)
{
    using namespace KxEditCorePaintNames;
    PaintFrame frame;
    const int x0 = std::max(area.left(), m_LeftMargin);
    frame.first = m_LeftCol + (x0 - m_LeftMargin) / m_CharWidth;
    frame.count = std::clamp((area.left() + area.width() - x0) / m_CharWidth + 2, 0, kMaxPaintColumns);
    if (m_bSelection && m_SelType > 0) {
        frame.selLine1 = m_SelLine1;
        frame.selCol1 = m_SelCol1;
        frame.selLine2 = m_SelLine2;
        frame.selCol2 = m_SelCol2;
        if (NormalizeSel(frame.selLine1, frame.selCol1, frame.selLine2, frame.selCol2)) frame.selType = m_SelType;
    }
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    frame.stickType = GetStickSelection(&line1, &column1, &line2, &column2) & 3;
    if (frame.stickType) {
        // The stored bounds are not ordered: a stream orders them as positions, a block line and column apart.
        const bool swapPositions = frame.stickType == 1 && ComparePos(line1, column1, line2, column2) < 0;
        frame.stickLine1 = std::min(line1, line2);
        frame.stickLine2 = std::max(line1, line2);
        frame.stickCol1 = swapPositions ? column2 : frame.stickType == 1 ? column1 : std::min(column1, column2);
        frame.stickCol2 = swapPositions ? column1 : frame.stickType == 1 ? column2 : std::max(column1, column2);
    }
    return frame;
}

void KxEditCore::PaintRuler(QPainter& painter, const QRect& area)
{
    const QColor ruler = ToQColor(m_ColorRuler);
    painter.fillRect(QRect(0, 0, ClientRight(), m_TopMargin), ToQColor(m_ColorBkRuler));
    painter.setPen(QPen(ruler, 0));
    KxEditCellText& cells = CellText();
    const int y = m_TopMargin - 2;
    const int tick = m_CharWidth / 2;
    // A number reaches (digits - 1) / 2 cells to either side of its column: only the cells within that reach of
    // the area can draw into it.
    const int reach = 10;
    const int skip = std::max(0, (area.left() - m_LeftMargin) / m_CharWidth - reach);
    int64 column = m_LeftCol + 1 + skip;
    const int right = std::min(ClientRight(), area.left() + area.width() + reach * m_CharWidth);
    for (int x = m_LeftMargin + skip * m_CharWidth; x < right; x += m_CharWidth, ++column) {
        // GDI lines end before their end point: the line covers x + 1 .. x + m_CharWidth - 2.
        if (m_CharWidth > 2) painter.drawLine(x + 1, y, x + m_CharWidth - 2, y);
        if (column % 10 == 0) {
            if (m_CharHeight / 4 > 0) painter.drawLine(x + tick, y, x + tick, y - m_CharHeight / 4 + 1);
            char16_t digits[24];
            const int n = KxEditCorePaintNames::PaintDigits(column, digits);
            cells.Draw(painter, x - (n - 1) * m_CharWidth / 2, 0, digits, n, ruler);
            painter.setPen(QPen(ruler, 0));
        } else if (column % 5 == 0 && m_TopMargin / 2 > 0) {
            painter.drawLine(x + tick, y, x + tick, y - m_TopMargin / 2 + 1);
        }
    }
}

void KxEditCore::PaintRow(QPainter& painter, const QRect& area, const PaintFrame& frame, int64 line, int y)
{
    const int64 lastLine = m_pBase->LinesInDoc();
    const int marked = line <= lastLine ? m_pBase->Marks().GetLineMark(line) : 0;
    if (area.left() + area.width() >= m_LeftMargin) {
        const int64 shown = line <= lastLine ? PaintRowText(painter, frame, line, y) : 0;
        if (m_TabStopCount > 0) PaintTabStops(painter, frame, y);
        if (frame.selType) PaintRowSelection(painter, frame, line, y, shown);
        if (frame.stickType || marked) PaintRowStick(painter, frame, line, y, shown, marked);
    }
    if (m_LeftMargin > 0 && area.left() < m_LeftMargin) PaintRowMargin(painter, line, y, marked);
}

KxEditCore::int64 KxEditCore::PaintRowText(QPainter& painter, const PaintFrame& frame, int64 line, int y)
{
    if (frame.count <= 0) return 0;
    m_PaintLine.resize(static_cast<size_t>(frame.count));
    const int64 shown = m_pBase->TextOfLine(line, m_PaintLine.data(), frame.count, frame.first, 0, 0, 0);
    const int64 x = m_LeftMargin + (frame.first - m_LeftCol) * m_CharWidth;
    PaintColorRuns(frame, line, m_PaintRuns);
    DrawTextLine(m_PaintLine.data(), frame.count, painter, static_cast<int>(x), y, m_PaintRuns);
    return shown;
}

void KxEditCore::PaintColorRuns(const PaintFrame& frame, int64 line, std::vector<ColorRun>& runs)
{
    runs.clear();
    if (PaintDisabled() || !m_pBase->IsSyntaxColorActivated()) return;
    const auto* method = dynamic_cast<const KxColorMethod*>(m_pBase->GetSyntaxColorMethod());
    if (!method) return;
    const int64 length = m_pBase->LineLength(line, 0);
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    m_pBase->TextOfLine(line, text.data(), length + 1, 0, -1, method->IsCaseSensitive() ? 0 : 1, 0);
    const unsigned previous = line > 0 ? m_pBase->GetSyntaxColorFlag(line - 1) : 0;
    const unsigned state = m_pBase->GetSyntaxColorFlag(line);
    std::vector<KxColorArea> areas;
    SynColor::GetTextLineColors(*method, text.data(), length + 1, length, line, frame.first, frame.count, areas,
                                previous, state, m_ColorText);
    int covered = 0;
    for (const KxColorArea& area : areas) {
        const int n = static_cast<int>(std::min<int64>(area.length, frame.count - covered));
        if (n <= 0) break;
        runs.push_back({n, area.color});
        covered += n;
    }
    if (!runs.empty() && covered < frame.count) runs.push_back({frame.count - covered, m_ColorText});
}

void KxEditCore::PaintTabStops(QPainter& painter, const PaintFrame& frame, int y)
{
    using namespace KxEditCorePaintNames;
    painter.setPen(QPen(ToQColor(EditParam(kColorTabStop)), 0, Qt::DotLine));
    for (int64 i = 0; i < m_TabStopCount; ++i) {
        const int64 stop = m_TabStops[static_cast<size_t>(i)];
        if (stop < frame.first || stop > frame.first + frame.count) continue;
        const int x = static_cast<int>(m_LeftMargin + (stop - m_LeftCol) * m_CharWidth);
        painter.drawLine(x, y, x, y + m_LineHeight - 1);
    }
}

void KxEditCore::PaintRowSelection(QPainter& painter, const PaintFrame& frame, int64 line, int y, int64 shown)
{
    if (line < frame.selLine1 || line > frame.selLine2) return;
    if (frame.selType == 2) {
        InvertCells(painter, frame, frame.selCol1, frame.selCol2, y, nullptr);
        return;
    }
    const int64 from = line == frame.selLine1 ? frame.selCol1 : 0;
    const int64 to = line == frame.selLine2 ? frame.selCol2 : frame.first + shown;
    InvertCells(painter, frame, from, to, y, nullptr);
}

void KxEditCore::PaintRowStick(QPainter& painter, const PaintFrame& frame, int64 line, int y, int64 shown, int marked)
{
    const QColor stick = ToQColor(m_ColorInvert);
    const QColor marks = m_ChangeMode ? ToQColor(m_ChangeColor) : stick;
    const QRect width(m_LeftMargin, y, ClientRight() - m_LeftMargin, m_LineHeight);
    const bool inside = frame.stickType && line >= frame.stickLine1 && line <= frame.stickLine2;
    if (marked || !inside) {
        // A marked line shows only its own pattern, inside the stick selection as well.
        if (marked) InvertBand(painter, width, &marks);
        return;
    }
    if (frame.stickType == 2) {
        InvertCells(painter, frame, frame.stickCol1, frame.stickCol2, y, &stick);
        return;
    }
    const int64 from = line == frame.stickLine1 ? frame.stickCol1 : 0;
    const int64 to = line == frame.stickLine2 ? frame.stickCol2 : frame.first + shown;
    InvertCells(painter, frame, from, to, y, &stick);
}

void KxEditCore::InvertCells(QPainter& painter, const PaintFrame& frame, int64 from, int64 to, int y,
                             const QColor* pattern)
{
    const int64 begin = std::max<int64>(from - frame.first, 0);
    const int64 end = std::min<int64>(to - frame.first, frame.count);
    if (end <= begin) return;
    const int64 x = m_LeftMargin + (frame.first - m_LeftCol + begin) * m_CharWidth;
    InvertBand(painter, QRect(static_cast<int>(x), y, static_cast<int>((end - begin) * m_CharWidth), m_LineHeight),
               pattern);
}

void KxEditCore::InvertBand(QPainter& painter, const QRect& band, const QColor* pattern)
{
    if (band.isEmpty()) return;
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(pattern ? QPainter::RasterOp_SourceXorDestination : QPainter::RasterOp_NotDestination);
    painter.fillRect(band, pattern ? *pattern : QColor(Qt::white));
    painter.setCompositionMode(mode);
}

void KxEditCore::PaintRowMargin(QPainter& painter, int64 line, int y, int marked)
{
    using namespace KxEditCorePaintNames;
    const int64 lastLine = m_pBase->LinesInDoc();
    const int left = m_LeftMargin - m_LineNumWidth;
    // A margin switched off (0 or 1 pixel wide) leaves no room for the mark bar or the line numbers.
    if (left <= 0) return;
    const QRect bar(0, y, left, m_LineHeight);
    painter.fillRect(bar, ToQColor(m_ColorSpace));
    if (m_LineNumWidth < m_OnePoint)
        painter.fillRect(QRect(m_LeftMargin - m_OnePoint, y, m_OnePoint - m_LineNumWidth, m_LineHeight),
                         ToQColor(m_ColorBkText));
    if (m_pBase->Marks().IsBookMarkInLine(line, lastLine)) DrawBookMark(painter, bar);
    DrawLineMark(painter, bar, marked, line == m_Line && GetCurLineMode() == 1);
    if (m_LineNumWidth <= 0) return;
    painter.fillRect(QRect(left, y, m_LineNumWidth, m_LineHeight), ToQColor(EditParam(kColorLinesBack)));
    if (line > lastLine) return;
    char16_t digits[24];
    const int n = PaintDigits(line + 1, digits);
    const int x = std::max(m_LeftMargin - (n * m_CharWidth + 2), left);
    CellText().Draw(painter, x, y, digits, n, ToQColor(EditParam(kColorLines)));
}

// ---- The painters of one line and of the symbols -------------------------------------------------

int KxEditCore::DrawTextLine(char16_t* characters, int count, QPainter& painter, int x, int y,
                             const std::vector<ColorRun>& runs)
{
    using namespace KxEditCorePaintNames;
    if (count <= 0) return 1;
    KxEditCellText& cells = CellText();
    const int encoding = m_pBase ? m_pBase->GetEncoding() : 0;
    const bool unicodeText = encoding >= 1 && encoding <= 3;
    const bool maxWidth = EditParam(kMaxWidth) != 0;
    m_PaintBinPositions.clear();
    for (int i = 0; i < count; ++i) {
        const char16_t c = characters[i];
        const bool blank =
            PaintIsControl(c, unicodeText) || (c > 255 && !maxWidth && (QChar::isSurrogate(c) || !cells.FitsCell(c)));
        if (!blank) continue;
        characters[i] = u' ';
        m_PaintBinPositions.push_back(i);
    }
    const QColor text = PaintTextColor();
    if (runs.empty()) {
        cells.Draw(painter, x, y, characters, count, text);
        painter.setPen(text);
        DrawBinChars(painter, x, y, m_PaintBinPositions, 0, count, m_CharWidth, m_CharHeight);
    } else {
        int first = 0;
        int runX = x;
        for (const ColorRun& run : runs) {
            const int n = std::min(run.count, count - first);
            if (n <= 0) break;
            cells.Draw(painter, runX, y, characters + first, n, ToQColor(run.color));
            painter.setPen(ToQColor(run.color));
            DrawBinChars(painter, runX, y, m_PaintBinPositions, first, n, m_CharWidth, m_CharHeight);
            first += n;
            runX += n * m_CharWidth;
        }
    }
    if (m_CharHeight < m_LineHeight)
        painter.fillRect(QRect(x, y + m_CharHeight, count * m_CharWidth, m_LineHeight - m_CharHeight),
                         PaintBackColor());
    return 1;
}

void KxEditCore::DrawBinChars(QPainter& painter, int x, int y, const std::vector<int>& positions, int first, int count,
                              int cellWidth, int cellHeight)
{
    using namespace KxEditCorePaintNames;
    if (positions.empty() || !EditParam(kBinVisible)) return;
    const int halfCell = cellWidth / 2;
    const int r = std::max(1, static_cast<int>(std::lround(halfCell * 0.2)));
    const int h = std::max(1, halfCell - r);
    const QColor color = painter.pen().color();
    const auto begin = std::lower_bound(positions.begin(), positions.end(), first);
    for (auto it = begin; it != positions.end() && *it < first + count; ++it) {
        const int cx = x + halfCell + cellWidth * (*it - first);
        const int cy = y + cellHeight / 2;
        painter.fillRect(QRect(cx - h, cy - h, 2 * h, 2 * h), color);
    }
}

void KxEditCore::DrawBookMark(QPainter& painter, const QRect& row)
{
    using namespace KxEditCorePaintNames;
    long cx = 16;
    long cy = 15;
    if (m_pApp) m_pApp->GetImageSize(&cx, &cy);
    const int top = row.top() + row.height() / 2 - PointsToPixels(kBookMarkPoints, 2);
    // The bookmark picture: a dark blue flag of the application's image size with a notch at its foot.
    const int w = static_cast<int>(cx) * 2 / 3;
    const int h = static_cast<int>(cy);
    const int left = (static_cast<int>(cx) - w) / 2;
    const QPolygon flag({QPoint(left, top), QPoint(left + w, top), QPoint(left + w, top + h),
                         QPoint(left + w / 2, top + h - w / 2), QPoint(left, top + h)});
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    painter.drawPolygon(flag);
    painter.restore();
}

void KxEditCore::DrawLineMark(QPainter& painter, const QRect& row, int marked, int current)
{
    using namespace KxEditCorePaintNames;
    const int rowTop = row.top();
    const int rowBottom = row.top() + row.height();
    painter.save();
    if (marked) {
        const int left = PointsToPixels(2, 1);
        const int right = m_MarkBarWidth - PointsToPixels(2, 1);
        const int top = PointsToPixels(2, 2) + (rowTop + rowBottom - m_MarkBarWidth) / 2;
        const int bottom = (m_MarkBarWidth + rowTop + rowBottom) / 2 - PointsToPixels(2, 2);
        const int middle = (top + bottom) / 2;
        if (!m_ChangeMode) {
            const QColor dot = ToQColor(EditParam(kColorStick));
            painter.setPen(dot);
            painter.setBrush(dot);
            painter.drawEllipse(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
        } else {
            painter.setPen(QPen(ToQColor(m_ColorText), 0));
            painter.setBrush(Qt::NoBrush);
            const int point = PointsToPixels(1, 1);
            if (m_ChangeMode == 1)
                painter.drawPolyline(
                    QPolygon({QPoint(right - point, top), QPoint(left, middle), QPoint(right, bottom)}));
            else
                painter.drawPolyline(
                    QPolygon({QPoint(left + point, top), QPoint(right, middle), QPoint(left, bottom)}));
        }
    }
    if (current && !(m_pBase && m_pBase->GetReadOnly())) {
        const QColor caret = ToQColor(EditParam(kColorCaret));
        const int middle = (rowTop + rowBottom) / 2;
        const int base = m_MarkBarWidth - PointsToPixels(2, 1);
        painter.setPen(caret);
        painter.setBrush(caret);
        painter.drawPolygon(
            QPolygon({QPoint(m_LeftMargin - m_LineNumWidth - PointsToPixels(2, 1), middle),
                      QPoint(base, middle - PointsToPixels(6, 2)), QPoint(base, middle + PointsToPixels(6, 2))}));
    }
    painter.restore();
}
