// KxPrintView: one page (header, title lines, lines of the print file) and the print job.

#include "KxPrintView.h"

#include "NkTexts.h"
#include "editor/ui/KxEditPrintJob.h"
#include "editor/ui/KxEditPrintPage.h"
#include "framework/CPrintParams.h"
#include "framework/ui/KxWaitPane.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPainter>
#include <algorithm>

namespace KxPrintViewPagesNs
{
const QString kModule = QStringLiteral("PrntView");
constexpr int kMaxTitle = 1024;
constexpr unsigned kHelpId = 31760;

/// The page-table entry of page p (from 1) when it is printed and holds lines; else null.
const tagPAGETABLE* PrintedEntry(CPrintParams* params, std::int64_t page)
{
    if (!params || page <= 0 || page > params->GetPageTableSize() || !params->GetPageTable())
        return nullptr;
    const tagPAGETABLE& entry = params->GetPageTable()[page - 1];
    return entry.Batch >= 1 && entry.FirstLine >= 0 ? &entry : nullptr;
}

/// Fills the run of "#" or "*" after the keyword (looked for ignoring case) with the text, left-aligned.
void FillText(QString& line, const QString& keyword, const QString& text)
{
    std::int64_t run = 0;
    const std::int64_t at = CPrintParams::SeekKeyWord(line.toUpper(), keyword, run);
    if (at < 0)
        return;
    // Padding to the full run keeps the length of the line, so the columns to the right stay in
    // place. A run of 8 with "P1" gives "P1" and 6 blanks; a run of 20 takes at most 16 characters
    // and then 4 blanks.
    const QString cut = text.left(std::min<std::int64_t>(run, 16));
    line.replace(at, run, cut + QString(run - cut.size(), u' '));
}
} // namespace KxPrintViewPagesNs

void KxPrintView::PrintHeader(QPainter& painter, std::int64_t page)
{
    CPrintParams* params = GetPrintParams();
    params->m_nDocLines = m_LineCount;
    const tagPAGETABLE* entry = KxPrintViewPagesNs::PrintedEntry(params, page);
    if (!entry)
        return;
    KxEditPrintPage::PrintHeader(painter, *params, page, GetFileNameOfLine(entry->FirstLine));
}

// Compares the line with the ranges recorded by WriteDataFile. A feed between two groups belongs
// to neither and gives -1, as does a type without groups.
int KxPrintView::FindGroupOfLine(std::int64_t line) const
{
    if (!KxPrintFormat::IsGrouped(m_Type))
        return -1;
    for (size_t g = 0; g < m_Groups.size(); ++g)
        if (m_Groups[g].FirstLine > 0 && m_Groups[g].FirstLine <= line && line <= m_Groups[g].LastLine)
            return int(g);
    return -1;
}

void KxPrintView::FillGroupFields(QString& titleLine, int group) const
{
    using namespace KxPrintViewPagesNs;
    if (group < 0 || group >= int(m_Groups.size()))
        return;
    const tagPRINTGROUP& g = m_Groups[size_t(group)];
    // Each keyword is tried; one that does not occur in the title leaves it unchanged.
    for (const char* keyword : {"POINT:", "CURVE:", "LINE:", "NAME:", "DESCRIPTION:"})
        FillText(titleLine, QString::fromLatin1(keyword), g.Name.trimmed());
    static const char* const sections[] = {"Single Points", "Curve Profile", "Cross Section", "Creased Section"};
    // The low byte selects the section: flags 0x122 give 0x22, which is 34, so sections[1], "Curve
    // Profile", is used. Values outside 33 to 36 leave the field as it stands.
    const unsigned kind = g.Flags & 0xFF;
    if (kind >= 33 && kind <= 36)
        FillText(titleLine, QStringLiteral("SECTION:"), QString::fromLatin1(sections[kind - 33]));
    std::int64_t run = 0;
    const std::int64_t at = CPrintParams::SeekKeyWord(titleLine.toUpper(), QStringLiteral("STATION:"), run);
    if (at >= 0)
        SetDouble(g.Values[1], titleLine, at, 0);
}

// Draws the title lines and then the selected lines of the page's range, moving y down as it goes.
// The group for the titles is that of the page's first line. Font and pen are set between save and
// restore, so the caller's painter state survives.
void KxPrintView::PrintPage(QPainter& painter, std::int64_t page)
{
    using namespace KxPrintViewPagesNs;
    CPrintParams* params = GetPrintParams();
    const tagPAGETABLE* entry = PrintedEntry(params, page);
    if (!entry || !m_PrintFile.IsOpen())
        return;
    kxw::Trace(QStringLiteral("PrntView::PrintPage: Page=%Id Batch=%d StartLine=%Id EndLine=%Id"), page, entry->Batch,
               entry->FirstLine, entry->LastLine);
    painter.save();
    if (params->m_Font2)
        painter.setFont(*params->m_Font2);
    painter.setPen(Qt::black);
    const int x = KxEditPrintPage::LeftEdge(*params, page - 1);
    const int height = params->m_nLineHeight2;
    int y = KxEditPrintPage::TextTop(*params, *entry);
    const int group = FindGroupOfLine(entry->FirstLine);
    const int titles = m_pFormat ? m_pFormat->GetTitleLineCount() : 0;
    for (int i = 0; i < titles; ++i) {
        // left() returns a copy, so the keywords stay in the format and can be filled for another
        // group on the next page.
        QString title = m_pFormat->GetTitleLine(i).left(kMaxTitle);
        if (group >= 0)
            FillGroupFields(title, group);
        KxEditPrintPage::DrawCells(painter, x, y, height, title);
        y += height;
    }
    const std::int64_t block = params->m_nBlock;
    // The phase shifts the gaps when a page starts inside a block. With a block of 5, BlockLine 5
    // gives phase 0 and gaps after the 5th and 10th line; BlockLine 2 gives gaps after the 2nd and
    // 7th.
    const std::int64_t phase = entry->BlockLine == block ? 0 : entry->BlockLine;
    const std::vector<std::int16_t>& selection = params->m_LineSelection;
    std::int64_t counted = 0;
    QString text;
    for (std::int64_t line = entry->FirstLine; line <= entry->LastLine && m_PrintFile.ReadLine(line, text); ++line) {
        // The selection is indexed by the line number itself, m_LineRecords by the number less 1.
        // A line beyond the end of the selection is printed; a deselected one takes no height and
        // does not count for the blocks.
        if (size_t(line) < selection.size() && selection[size_t(line)] == 0)
            continue;
        ++counted;
        // Blank lines and feeds draw nothing but still take their height below.
        if (!text.isEmpty() && text[0] != QChar(12))
            KxEditPrintPage::DrawCells(painter, x, y, height, text);
        const unsigned record = size_t(line - 1) < m_LineRecords.size() ? m_LineRecords[size_t(line - 1)] : 0;
        if (params->m_bIndex && record > 0) {
            // The number ends where the text begins: with x at 100 and characters 8 wide, "42 "
            // has 3 characters and starts at 76. The lower limit of 1 keeps a long number from
            // starting left of the page.
            const QString number = QString::number(record) + u' ';
            KxEditPrintPage::DrawCells(painter, std::max(1, x - int(number.size()) * params->m_nCharWidth2), y,
                                       height, number);
        }
        y += height;
        if (block > 0 && counted % block == phase)
            y += height;
    }
    painter.restore();
}

int KxPrintView::OnFilePrint()
{
    using namespace KxPrintViewPagesNs;
    CPrintParams* params = GetPrintParams();
    KxWinApp* app = KxWinApp::Current();
    if (!m_bFilesLoaded || !params || !app || params->GetPageTableSize() == 0)
        return 0;
    // The page table may hold entries and still leave nothing to print; the user is told so before
    // any job starts.
    if (params->AdjustPageTable() <= 0) {
        Feedback().Ask(kModule, kHelpId, 1085, 1, nk::Text(nk::kNoPrintPages));
        return 0;
    }
    if (params->ConfirmPrintStart(1, 0, Feedback()) != 1)
        return 0;
    if (app->GetPrintingDuplex() != 0)
        app->SetPrintingDuplex(params->m_nDuplex == 2 ? 1 : 0, short(params->m_nDupNeed));
    kxw::Trace(QStringLiteral("PrntView::OnFilePrint"));
    std::int64_t pages = 0;
    bool backPages = false;
    for (std::int64_t i = 0; i < params->GetPageTableSize(); ++i) {
        // Batch 1 goes out in the first pass, batch 2 in the second; smaller values are not
        // counted as pages.
        const int batch = params->GetPageTable()[i].Batch;
        pages += batch > 0 ? 1 : 0;
        backPages = backPages || batch == 2;
    }
    KxWaitPane pane(QStringLiteral("Printing..."), nullptr, -1, 0);
    // The share of the progress for one page of one copy: 5 pages in 2 copies give 100 / 10 = 10.
    // The maximum of 1 prevents a division by zero.
    const double step = 100.0 / double(std::max<std::int64_t>(1, pages * std::max(1, params->m_nCopies)));
    double progress = 0.0;
    int sent = 0;
    // The job counts pages from 0, PrintHeader and PrintPage from 1.
    const KxEditPrintJob::PageDrawer draw = [this](QPainter& painter, std::int64_t index) {
        PrintHeader(painter, index + 1);
        PrintPage(painter, index + 1);
    };
    const bool firstDone =
        KxEditPrintJob::SendPass(*params, 1, QStringLiteral("NK Printing"), pane, progress, step, sent, draw);
    const QString turnStack = nk::Text(nk::kTurnStack);
    // The back sides need a finished first pass, at least one page of batch 2 and the user's
    // answer that the stack is turned. Both passes share progress and sent, so the second goes on
    // from the first.
    if (firstDone && backPages && Feedback().Ask(kModule, kHelpId, 1050, 1, turnStack) == 1)
        KxEditPrintJob::SendPass(*params, 2, QStringLiteral("NK Printing (BackSides)"), pane, progress, step, sent,
                                 draw);
    kxw::Trace(QStringLiteral("PrntView::OnEndPrinting"));
    // The job marked the passes in the page table: the previews get their pages back.
    m_bRebuildPages = true;
    RunThePrintView();
    return sent;
}
