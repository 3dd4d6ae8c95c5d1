// KxTextFilePrint: the direct print of a text file with the general print setup.

#include "framework/ui/KxTextFilePrint.h"

#include "files/KxFile.h"
#include "framework/CPrintParams.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxPrinterDC.h"
#include "print/ui/KxPrintDialog.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Caps the header line length, the wrap width handed to UpdateKeywords and the width of the frame
// alike.
constexpr int kTextPrintMaxHeaderWidth = 1024;  ///< characters of a header line at most
constexpr QChar kTextPrintFormFeed(12);

/// Lines of a text file (the last one counts also without its line end); sizes the page table.
std::int64_t TextPrintLineCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    std::int64_t lines = 0;
    // Starting with a line end makes an empty file count 0 lines. "a\nb" gives 1 + 1 = 2, and
    // "a\nb\n" gives 2 + 0 = 2.
    char last = '\n';
    while (!file.atEnd()) {
        const QByteArray block = file.read(1 << 16);
        lines += block.count('\n');
        if (!block.isEmpty())
            last = block.back();
    }
    return lines + (last != '\n' ? 1 : 0);
}

/// Draws one line of text with its top at y.
void TextPrintLine(QPainter& painter, int x, int y, int height, const QString& text)
{
    // The text is clipped at the right edge of the device, and the width stays at least 1 even
    // when x lies beyond that edge.
    painter.drawText(QRect(x, y, std::max(1, painter.device()->width() - x), height),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}
} // namespace

int KxTextFilePrint::LeftEdge(const CPrintParams& params, std::int64_t index)
{
    // The index is 0-based, so odd values are the back pages: index 1 is the second page of the
    // table. It is the table index and not the print order, so reversed output or repeated copies
    // don't change the side.
    const bool backPage = params.m_nDuplex >= 2 && params.m_bLeftRight && index % 2 == 1;
    return backPage ? params.m_nRightPx : params.m_nLeftPx;
}

int KxTextFilePrint::DrawHeader(QPainter& painter, CPrintParams& params, const tagPAGETABLE& page, std::int64_t index,
                                const QString& docName)
{
    // With m_bEqualTop every page takes header set 1; otherwise TopType 0 selects set 0 and every
    // other value set 1.
    const int type = params.m_bEqualTop ? 1 : (page.TopType == 0 ? 0 : 1);
    int y = params.m_nTopPx;
    if (!params.m_bHead[type])
        return y;
    const int x0 = LeftEdge(params, index);
    const int lineHeight = params.m_nLineHeight1;
    const int charWidth = params.m_nCharWidth1;
    const bool frame = params.m_bFrame[type] == 1;
    // The frame encloses the whole header width with a character's room on each side, so that the
    // last characters of a full-width line (the page number, the time) are not cut off.
    const int width = int(std::min<std::int64_t>(params.m_nTopWidth[type], kTextPrintMaxHeaderWidth));
    int x = x0;
    if (frame) {
        // Moves the text one character right and half a line down, away from the frame's border.
        x += charWidth;
        y += lineHeight / 2;
    }
    if (params.m_Font1)
        painter.setFont(*params.m_Font1);
    QStringList lines = params.m_strTop[type].split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the text ends with a line end
    std::int64_t printed = 0;
    for (QString line : std::as_const(lines)) {
        // The cut applies to the raw setup line, before the placeholders are filled.
        // UpdateKeywords may then put line ends into the text, which is why the result is split
        // again and each part is counted in printed.
        line.truncate(std::max(0, width));
        params.UpdateKeywords(line, line.size(), index, docName, std::max(1, width));
        for (const QString& part : line.split(QStringLiteral("\r\n"))) {
            TextPrintLine(painter, x, y, lineHeight, part);
            y += lineHeight;
            ++printed;
        }
    }
    // The next layout reserves the lines this header took (a wrapped file name takes more).
    params.m_nTopPrinted[type] = printed;
    // Without a frame the body starts directly below the last header line.
    if (!frame)
        return params.m_nTopPx + int(printed) * lineHeight;
    painter.save();
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(x0, params.m_nTopPx, (width + 2) * charWidth, int(printed + 1) * lineHeight);
    painter.restore();
    // The box is one line taller than the text, and one more line separates it from the body. With
    // top 100, line height 50 and 2 lines, the text stands at 125 and 175, the box reaches from
    // 100 to 250 and the body starts at 300.
    return params.m_nTopPx + int(printed + 2) * lineHeight;
}

void KxTextFilePrint::DrawBody(QPainter& painter, const CPrintParams& params, const tagPAGETABLE& page,
                               std::int64_t index, KxFile& source, int y)
{
    if (params.m_Font2)
        painter.setFont(*params.m_Font2);
    const int x = LeftEdge(params, index);
    const int lineHeight = params.m_nLineHeight2;
    const int block = params.m_nBlock;
    int position = 0;  // on the page, from 1, the blank lines of the blocks included
    QString text;
    // LastLine is inclusive, and a negative FirstLine prints no lines at all.
    for (std::int64_t line = page.FirstLine; line >= 0 && line <= page.LastLine; ++line) {
        if (source.Read(text, std::uint64_t(line), 0) < 0)
            break;
        // Skipped before position and y advance, so a form-feed line takes no room on the page and
        // doesn't count towards a block.
        if (text.startsWith(kTextPrintFormFeed))
            continue;
        const auto selected = std::size_t(line);
        // Only lines the selection covers can be switched off; lines beyond its end, or all lines
        // when it is empty, print.
        if (selected < params.m_LineSelection.size() && params.m_LineSelection[selected] == 0)
            continue;
        ++position;
        // An empty line draws no text but still takes its height, its number and its place in the
        // block.
        if (!text.isEmpty())
            TextPrintLine(painter, x, y, lineHeight, text);
        if (params.m_bIndex) {
            const QString number = QString::number(line) + QLatin1Char(' ');
            TextPrintLine(painter, std::max(1, x - int(number.size()) * params.m_nCharWidth2), y, lineHeight, number);
        }
        y += lineHeight;
        const bool blankFollows = block > 0 && page.BlockLine > 0 && position >= page.BlockLine &&
                                  (position - page.BlockLine) % (block + 1) == 0;
        if (blankFollows) {
            y += lineHeight;
            ++position;
        }
    }
}

int KxTextFilePrint::Print(const QString& path)
{
    KxWinApp* app = KxWinApp::Current();
    KxFile source;
    // The file stays open for the whole job, because params keeps a pointer to it and DrawBody
    // reads each line from it.
    if (!app || !QFileInfo(path).isFile() || source.Open(path, 0, 13, 26) != 1)
        return 0;
    CPrintParams params;
    params.LoadINI(0);
    params.m_nDocLines = TextPrintLineCount(path);
    params.m_pPrintFile = &source;
    // The orientation and duplex settings go to the application before GetPrinterDC is called
    // below.
    app->SetPrintingOrientation(short(params.m_nOrientation));
    if (params.m_nDuplex == 2 && app->GetPrintingDuplex() != 0)
        app->SetPrintingDuplex(1, short(params.m_nDupNeed));

    // The print sheet's layout and page steps, without showing the sheet.
    KxPrintDialog layout(nullptr);
    // The order matters: the parameters must be in place before the page table is built, and the
    // table must exist before it is adjusted.
    if (!layout.SetParameters(&params, nullptr, KxPrintDialog::FileSource, 0, 0) || layout.BuildPageTable() <= 0 ||
        params.AdjustPageTable() <= 0)
        return 0;
    std::vector<std::int64_t> pages;
    // GetPageOf maps the running number n, from 1, to a page table index; the first negative
    // answer ends the list.
    for (std::int64_t n = 1; params.GetPageOf(n) >= 0; ++n)
        pages.push_back(params.GetPageOf(n));
    if (params.m_nDuplex == 1)
        std::reverse(pages.begin(), pages.end());

    std::unique_ptr<kxw::PrinterDC> dc;
    app->GetPrinterDC(dc);
    if (!dc || dc->StartDoc(path) <= 0)
        return 0;
    int sent = 0;
    // A copy count below 1 still prints once. Copies follow each other as complete sets, and sent
    // counts all of them: 3 pages in 2 copies answer 6.
    for (int copy = 0; copy < std::max(1, params.m_nCopies); ++copy) {
        for (const std::int64_t index : pages) {
            const tagPAGETABLE& page = params.GetPageTable()[index];
            // A page that can't be started aborts the whole job and answers 0, even if earlier
            // pages had been drawn.
            if (dc->StartPage() <= 0 || !dc->Painter()) {
                dc->AbortDoc();
                return 0;
            }
            QPainter& painter = *dc->Painter();
            const int y = DrawHeader(painter, params, page, index, path);
            DrawBody(painter, params, page, index, source, y);
            if (dc->EndPage() <= 0) {
                dc->AbortDoc();
                return 0;
            }
            ++sent;
        }
    }
    params.ReleasePageTable();
    return dc->EndDoc() > 0 ? sent : 0;
}
