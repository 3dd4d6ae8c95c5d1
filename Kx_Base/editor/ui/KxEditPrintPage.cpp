// KxEditPrintPage: the header and the text lines of a printed page of the editor.

#include "editor/ui/KxEditPrintPage.h"

#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCore.h"
#include "framework/CPrintParams.h"
#include "platform/KxTrace.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <vector>

namespace KxEditPrintPageNs
{
constexpr int kMaxHeaderChars = 2048;
constexpr unsigned kSelStream = 1;
constexpr unsigned kSelBlock = 2;
constexpr unsigned kMarkedLines = 16;
constexpr unsigned kColumnShown = 2;
constexpr unsigned kParamLineNumberColor = 38;
} // namespace KxEditPrintPageNs

// Text wider than the rectangle is not clipped to it. The width is kept at 1 or more for an x at
// or beyond the right edge of the device.
void KxEditPrintPage::DrawCells(QPainter& painter, int x, int y, int height, const QString& text)
{
    if (text.isEmpty())
        return;
    painter.drawText(QRect(x, y, std::max(1, painter.device()->width() - x), height),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
}

// Relies on m_nTopPrinted, which PrintHeader sets, so the header of the page must be drawn before.
// With top 100, line height 40 and two framed header lines the text starts at 100 + 4 * 40 = 260;
// the frame ends at 220, which leaves one line free.
int KxEditPrintPage::TextTop(const CPrintParams& params, const tagPAGETABLE& record)
{
    const int header = HeaderOf(params, record);
    const std::int64_t headerLines =
        params.m_bHead[header] ? params.m_nTopPrinted[header] + (params.m_bFrame[header] ? 2 : 0) : 0;
    return params.m_nTopPx + int(headerLines) * params.m_nLineHeight1;
}

int KxEditPrintPage::LeftEdge(const CPrintParams& params, std::int64_t index)
{
    // The index is 0-based, so odd ones are the even-numbered pages, the backs: page 2 has index 1
    // and starts at the right margin's width.
    const bool backPage = params.m_nDuplex > 1 && params.m_bLeftRight && index % 2 == 1;
    return backPage ? params.m_nRightPx : params.m_nLeftPx;
}

int KxEditPrintPage::HeaderOf(const CPrintParams& params, const tagPAGETABLE& record)
{
    return params.m_bEqualTop || record.TopType != 0 ? 1 : 0;
}

// Pages count from 1. Null for an empty table or a number outside it, so callers need no range
// check of their own.
const tagPAGETABLE* KxEditPrintPage::Record(CPrintParams& params, std::int64_t page)
{
    tagPAGETABLE* table = params.GetPageTableSize() > 0 ? params.GetPageTable() : nullptr;
    if (!table || page - 1 < 0 || page - 1 >= params.GetPageTableSize())
        return nullptr;
    return table + (page - 1);
}

QString KxEditPrintPage::NextHeaderLine(const QString& text, qsizetype& at)
{
    const qsizetype start = at;
    while (at < text.size() && text[at] != u'\r' && text[at] != u'\n')
        ++at;
    const QString line = text.mid(start, at - start);
    // A carriage return swallows every line feed behind it, while a lone line feed ends just one
    // line: "A\\r\\n\\nB" gives A and B, but "A\\n\\nB" gives A, an empty line and B.
    if (at < text.size() && text[at] == u'\r') {
        ++at;
        while (at < text.size() && text[at] == u'\n')
            ++at;
    } else if (at < text.size()) {
        ++at;
    }
    return line;
}

// Filled-in keywords can bring line breaks, so one header line may take several rows. y moves on
// for the caller, and the result is the number of rows; an empty line still counts as one.
std::int64_t KxEditPrintPage::WriteHeaderLine(QPainter& painter, const CPrintParams& params, const QString& line,
                                              int x, int& y)
{
    const QStringList parts = line.split(QStringLiteral("\r\n"));
    for (const QString& part : parts) {
        DrawCells(painter, x, y, params.m_nLineHeight1, part);
        y += params.m_nLineHeight1;
    }
    return parts.size();
}

void KxEditPrintPage::PrintTop(QPainter& painter, std::int64_t page)
{
    const QString docName = m_window.GetEditBase() ? m_window.GetEditBase()->GetDocName() : QString();
    PrintHeader(painter, m_params, page, docName);
}

void KxEditPrintPage::PrintHeader(QPainter& painter, CPrintParams& params, std::int64_t page, const QString& docName)
{
    const tagPAGETABLE* record = Record(params, page);
    if (!record || record->Batch == 0)
        return;
    const int header = HeaderOf(params, *record);
    if (!params.m_bHead[header])
        return;
    painter.save();
    if (params.m_Font1)
        painter.setFont(*params.m_Font1);
    painter.setPen(Qt::black);
    const bool frame = params.m_bFrame[header] != 0;
    const int x0 = LeftEdge(params, page - 1);
    const int hh = params.m_nLineHeight1;
    int x = x0;
    int y = params.m_nTopPx;
    std::int64_t take = std::min(params.m_nCharsPerLine1, KxEditPrintPageNs::kMaxHeaderChars);
    if (frame) {
        // The frame costs one character cell on each side, hence two fewer characters per line,
        // and half a line above the text.
        x += params.m_nCharWidth1;
        y += hh / 2;
        take -= 2;
    }
    const QString& text = params.m_strTop[header];
    qsizetype at = 0;
    std::int64_t written = 0;
    for (std::int64_t i = 0; i < params.m_nTopLines[header]; ++i) {
        // The cut to the line width happens before the keywords are filled in, so it limits the
        // template and not the finished text. When the header text runs out, the remaining lines
        // are written empty and the header keeps its height.
        QString line = at < text.size() ? NextHeaderLine(text, at).left(std::max<std::int64_t>(0, take)) : QString();
        params.UpdateKeywords(line, line.size(), page - 1, docName, std::max<std::int64_t>(1, params.m_nTopWidth[header]));
        written += WriteHeaderLine(painter, params, line, x, y);
    }
    // Rows really written, which can exceed m_nTopLines; TextTop derives the start of the body
    // from it.
    params.m_nTopPrinted[header] = written;
    if (frame) {
        painter.setPen(QPen(Qt::black, 2, Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        // One line more than the text: half a line above it and half below.
        painter.drawRect(x0, params.m_nTopPx, params.m_nCharsPerLine1 * params.m_nCharWidth1,
                         int(written + 1) * hh);
    }
    painter.restore();
}

void KxEditPrintPage::WriteLine(QPainter& painter, std::int64_t line, std::int64_t from, std::int64_t to, int x, int y)
{
    KxEditBase* base = m_window.GetEditBase();
    // Also protects the buffer size below, which a negative difference would turn into a huge
    // number.
    if (to <= from)
        return;
    std::vector<char16_t> cells(static_cast<size_t>(to - from));
    base->TextOfLine(line, cells.data(), to - from, from, -1, 0, 0);
    // A form feed (12) becomes a blank, so it still fills its one cell.
    std::replace(cells.begin(), cells.end(), char16_t(12), char16_t(u' '));
    const QString text = QString::fromUtf16(cells.data(), static_cast<qsizetype>(cells.size()));
    DrawCells(painter, x, y, m_params.m_nLineHeight2, text);
    kxw::Trace(QStringLiteral("EditCore.PrintPage: y=%Id Text=%s"), y, text);
}

void KxEditPrintPage::WriteLineNumber(QPainter& painter, std::int64_t line, int x, int y)
{
    const QString number = QString::number(line + 1) + u' ';
    const QColor color = m_params.m_bColored
                             ? KxEditCore::ToQColor(m_window.EditParam(KxEditPrintPageNs::kParamLineNumberColor))
                             : QColor(Qt::black);
    painter.save();
    painter.setPen(color);
    // The number ends right before the text: line index 41 gives "42 ", three cells, drawn three
    // character widths left of x. A number too wide for the margin starts at 1 instead of off the
    // page.
    DrawCells(painter, std::max(1, x - int(number.size()) * m_params.m_nCharWidth2), y,
                                 m_params.m_nLineHeight2, number);
    painter.restore();
}

void KxEditPrintPage::PrintPage(QPainter& painter, std::int64_t page)
{
    using namespace KxEditPrintPageNs;
    const tagPAGETABLE* record = Record(m_params, page);
    KxEditBase* base = m_window.GetEditBase();
    if (!record || !base || record->Batch <= 0 || record->FirstLine < 0)
        return;
    const std::int64_t a = record->FirstLine;
    const std::int64_t b = std::min(record->LastLine, base->LinesInDoc());
    const std::int64_t block = m_params.m_nBlock;
    // Decides where the gaps fall: with blocks of 5, a BlockLine of 5 gives phase 0 and gaps after
    // rows 5 and 10, a BlockLine of 2 gives gaps after rows 2, 7 and 12.
    const std::int64_t phase = record->BlockLine == block ? 0 : record->BlockLine;

    const unsigned kind = m_params.GetSelType();
    // Marked lines are cut to the column range as well when only selected text is wanted and the
    // window shows a column selection.
    const bool columns = kind == kSelBlock ||
                         (kind == kMarkedLines && m_params.OnlySelText() && (m_window.GetSelFlags() & kColumnShown));
    KxEditCore::int64 selLine1 = 0, s1 = 0, selLine2 = 0, s2 = 0;
    if (kind == kSelStream || kind == kSelBlock || columns)
        m_window.GetSel(&selLine1, &s1, &selLine2, &s2);

    const int x0 = LeftEdge(m_params, page - 1);
    int y = TextTop(m_params, *record);

    painter.save();
    if (m_params.m_Font2)
        painter.setFont(*m_params.m_Font2);
    const QColor text = m_params.m_bColored ? KxEditCore::ToQColor(m_window.m_ColorText) : QColor(Qt::black);
    std::int64_t printed = 0;
    for (std::int64_t u = a; u <= b; ++u) {
        // Unmarked lines take no row and do not count towards the block gaps.
        if (kind == kMarkedLines && !base->Marks().GetLineMark(u))
            continue;
        const std::int64_t length = base->LineLength(u, 1);
        // A long line can be split between pages, so the first line starts at FirstChar and the
        // last one stops at LastChar.
        std::int64_t from = u == a ? record->FirstChar : 0;
        std::int64_t to = u == b && record->LastChar < length ? record->LastChar : length;
        if (columns) {
            // The page's split is combined with the column range: for columns 10 to 50, a first
            // line continued at 30 prints from 30, and a last line broken at 40 stops there.
            from = u == a && s1 < record->FirstChar ? record->FirstChar : s1;
            to = u == b && record->LastChar < s2 ? record->LastChar : s2;
        }
        painter.setPen(text);
        WriteLine(painter, u, std::max<std::int64_t>(0, from), to, x0, y);
        if (m_params.m_bIndex)
            WriteLineNumber(painter, u, x0, y);
        y += m_params.m_nLineHeight2;
        ++printed;
        // Testing block first avoids a division by zero when no gaps are wanted.
        if (block > 0 && printed % block == phase)
            y += m_params.m_nLineHeight2;
    }
    painter.restore();
}
