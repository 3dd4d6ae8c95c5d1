// KxPrintDialog: the layout step (fonts, margins and lines per page measured on the printer) and the page
// step (the page table filled from the text).

#include "print/ui/KxPrintDialog.h"

#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCore.h"
#include "framework/CPrintParams.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxPrinterDC.h"
#include "print/ui/KxPrintPrinter.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <algorithm>

using namespace kxw;

namespace
{
/// A font as the layout makes it: the height in device pixels from the size in points.
QFont PrinterFont(const QString& name, int size, int bold, int dpiY)
{
    QFont font(name);
    // A point is 1/72 inch: size 10 at 600 dpi gives 6000 / 72 = 83 pixels. The lower bound of 1
    // is needed because Qt does not accept a pixel size of 0.
    font.setPixelSize(std::max(1, size * dpiY / 72));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setFixedPitch(true);
    // Steers font substitution to a monospaced face, since the characters per line are computed
    // from one width.
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

struct Measured
{
    QFont font;
    int charWidth = 0;
    int lineHeight = 0;
};

Measured Measure(const QString& name, int size, int bold, int extra, const PrinterDC& dc)
{
    Measured m;
    m.font = PrinterFont(name, size, bold, dc.GetDeviceCaps(LOGPIXELSY));
    // Measured against the printer device; screen metrics would not match its resolution.
    const QFontMetrics metrics(m.font, dc.Device());
    m.charWidth = metrics.averageCharWidth();
    m.lineHeight = metrics.height() + metrics.leading() + extra;
    return m;
}
} // namespace

int KxPrintDialog::LinesPerPage(int printableHeight, int topPx, int bottomPx, int headerLines, int frame, int headOn,
                                int headerLineHeight, int textLineHeight, int reservedLines)
{
    if (textLineHeight <= 0)
        return 0;
    // Only a frame value of exactly 1 adds the two extra lines.
    const int header = headOn ? (headerLines + (frame == 1 ? 2 : 0)) * headerLineHeight : 0;
    // Example: height 6600, margins of 300 each, 2 framed header lines and both line heights 100
    // give (6600 - 400 - 600) / 100 = 56, less 1 reserved line = 55. Large margins can make the
    // result negative, which HasRoomForText treats as no room.
    return (printableHeight - header - bottomPx - topPx) / textLineHeight - reservedLines;
}

int KxPrintDialog::PrinterLineHeight(const QString& name, int size, int bold)
{
    const auto dc = KxPrintPrinter::CreateDC();
    if (!dc || !dc->Device())
        return 0;
    return Measure(name, size, bold, 0, *dc).lineHeight;
}

int KxPrintDialog::InitPrinting()
{
    const auto dc = KxPrintPrinter::CreateDC();
    return InitPrinting(dc.get());
}

int KxPrintDialog::InitPrinting(PrinterDC* dc)
{
    CPrintParams* p = m_pParams;
    if (m_pApp && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("PrintDlg.InitPrinting"));
    if (!p || !dc || !dc->Device())
        return 0;
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    const bool viewText = p->m_bAsView2 && p->m_bViewFont;
    // Extra line spacing in device pixels: a spacing of 2 at 600 dpi gives 1200 / 75 = 16.
    const int viewExtra = p->m_nViewSpacing * dpiY / 75;
    const Measured text = viewText ? Measure(p->m_strViewFont, p->m_nViewSize, p->m_bViewBold, viewExtra, *dc)
                                   : Measure(p->m_strFont2, p->m_nFontSize2, p->m_bBold2, 0, *dc);
    p->m_nPageWidth = dc->GetDeviceCaps(HORZRES);
    p->m_nPageHeight = dc->GetDeviceCaps(VERTRES);
    p->m_Font2 = text.font;
    p->m_nCharWidth2 = text.charWidth;
    p->m_nLineHeight2 = text.lineHeight;

    // The view font takes precedence over m_bAsText1; the last case reuses the measured text font,
    // including any extra spacing.
    Measured header;
    if (p->m_bAsView1 && p->m_bViewFont)
        header = Measure(p->m_strViewFont, p->m_nViewSize, p->m_bViewBold, viewExtra, *dc);
    else if (!p->m_bAsText1)
        header = Measure(p->m_strFont1, p->m_nFontSize1, p->m_bBold1, 0, *dc);
    else
        header = text;
    p->m_Font1 = header.font;
    p->m_nCharWidth1 = header.charWidth;
    p->m_nLineHeight1 = header.lineHeight;

    // Whole pixels per millimetre, cut off before multiplying: 600 dpi gives 23.6, so 23, and a
    // margin of 10 becomes 230 pixels.
    const int perMmY = int(dpiY * 0.3937 / 10);
    const int perMmX = int(dpiX * 0.3937 / 10);
    p->m_nTopPx = perMmY * p->m_nTop;
    p->m_nBottomPx = perMmY * p->m_nBottom;
    p->m_nLeftPx = perMmX * p->m_nLeft;
    p->m_nRightPx = perMmX * p->m_nRight;
    // One result for each of the two headers, which may differ in lines, frame and use. Both line
    // heights must be set before this loop.
    for (int type = 0; type < 2; ++type)
        p->m_nLinesPerPage[type] =
            LinesPerPage(p->m_nPageHeight, p->m_nTopPx, p->m_nBottomPx, int(p->m_nTopPrinted[type]), p->m_bFrame[type],
                         p->m_bHead[type], p->m_nLineHeight1, p->m_nLineHeight2, p->m_nReservedLines);
    const int width = p->m_nPageWidth - p->m_nLeftPx - p->m_nRightPx;
    // The check prevents a division by zero when a font reports no width. A width of 4600 pixels
    // with characters of 50 gives 92.
    p->m_nCharsPerLine1 = p->m_nCharWidth1 > 0 ? width / p->m_nCharWidth1 : 0;
    p->m_nCharsPerLine2 = p->m_nCharWidth2 > 0 ? width / p->m_nCharWidth2 : 0;
    p->UpdateStartEnd();
    return 1;
}

bool KxPrintDialog::HasRoomForText() const
{
    const CPrintParams* p = m_pParams;
    if (!p)
        return false;
    // Page 0 carries header 0 only while the headers differ; every other page carries header 1.
    return p->m_nLinesPerPage[1] >= 1 && (p->m_bEqualTop || p->m_nLinesPerPage[0] >= 1);
}

std::int64_t KxPrintDialog::BuildPageTable()
{
    CPrintParams* p = m_pParams;
    if (!p)
        return 0;
    // Without room for a text line every line would become a page of its own: no layout then.
    if (!HasRoomForText()) {
        // An old table is emptied and the count set to 0, so results of an earlier layout cannot
        // be taken for current ones.
        if (p->GetPageTable())
            p->ClearPageTable();
        p->m_nPages = 0;
        return 0;
    }
    // With no editor, or an editor without a text buffer, the parameters build the table
    // themselves.
    if (HasEditor() && m_pCaller && m_pCaller->GetEditBase())
        return BuildEditorPageTable();
    return p->BuildPageTable(KxFeedback::Default());
}

std::int64_t KxPrintDialog::BuildEditorPageTable()
{
    KxEditCore::int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    m_pCaller->GetSel(&line1, &column1, &line2, &column2);
    // The buffer receives only the columns of the selection. A negative result is returned as 0
    // pages.
    return std::max<std::int64_t>(0, m_pCaller->GetEditBase()->BuildPageTable(*m_pParams, column1, column2));
}
