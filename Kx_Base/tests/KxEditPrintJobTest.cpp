// The editor's print job on the PDF test printer, read back with poppler's pdfinfo (pages) and pdftotext (text,
// word boxes): the page table's pages, form feeds, blocks, a printed selection, the last empty line, the headers of
// the first and the following pages, line numbers, a column selection, manual duplex in two passes, copies in reverse
// order, the mirrored margins of back pages, and the refusals. Skipped only without poppler-utils.

#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCtrl.h"
#include "editor/ui/KxEditKeys.h"
#include "editor/ui/KxEditPrintJob.h"
#include "editor/ui/KxEditPrintPreview.h"
#include "editor/ui/KxEditView.h"
#include "platform/KxWnd.h"
#include "framework/CPrintParams.h"
#include "framework/ui/KxTextView.h"
#include "KxPrintTestHelpers.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxPrinterDC.h"
#include "print/ui/KxMyPrintDialog.h"
#include "print/ui/KxPrintDialog.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QFile>
#include <QPrinter>
#include <functional>

namespace
{
// Runs the editor's print job from stored configuration to finished PDF and judges it by the words
// and pages read back from that file. A test first writes a configuration with Store, loads a
// text, registers the answers for the dialogs it expects with modal, and only then prints, since
// the dialogs open inside the print call. Every run on the test printer writes to the same output
// file, so a second pass or job replaces the pages of the one before. The later tests take the
// same job through a text view, a document view and the preview.
const QString kPrinter = QStringLiteral("Fake A4 600");
// Start of the question between the two passes of manual duplex; PrintStored recognises the box by
// it.
const QString kTurnStack = QStringLiteral("Wenn der Drucker alle Vorderseiten bedruckt hat");

using kxtest::PdfPages;
using kxtest::RunPoppler;
using kxtest::PdfText;
using kxtest::FirstWords;

/// The left edge (points) of the first occurrence of the word in the PDF.
double WordLeft(const QString& pdf, const QString& text)
{
    // With -bbox pdftotext lists each word with its own box, so the text looked for has to be a
    // single word; "-" sends the list to standard output.
    const QString boxes = RunPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>%1<").arg(text)).match(boxes);
    // -1 stands for a word that was not found. Callers check for a positive value before they
    // compare two positions.
    return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
}

QString Numbered(int count, const QString& format)
{
    // The number replaces %1 and counts from 0, so "Punkt 10%1" gives "Punkt 100" first. Each line
    // is closed with a line end, so the text has an empty last line.
    QString text;
    for (int i = 0; i < count; ++i)
        text += format.arg(i) + QStringLiteral("\r\n");
    return text;
}

/// Five pages, each begun by a form feed: "S1" ... "S5".
QString FivePages()
{
    // Each form feed stands at the start of a line, so a page ends behind a complete line and the
    // next begins with its "S".
    return QStringLiteral("S1\r\n\fS2\r\n\fS3\r\n\fS4\r\n\fS5\r\n");
}

class KxEditPrintJobTest : public kxtest::PrintParamsFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, because root and app are used below.
        kxtest::PrintParamsFixture::SetUp();
        // Skipping here keeps the test body from running. TearDown still runs and then finds an
        // editor that was not created, which reset accepts.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) is not installed";
        output = root + QStringLiteral("editor.pdf");
        firstPass = root + QStringLiteral("vorderseiten.pdf");
        // The test printer must be in place before it is chosen by name in the next step.
        pdf = std::make_unique<kxw::PrinterService::Scoped>(kxtest::FakePrinters(output));
        ASSERT_EQ(app.SetPrinterName(kPrinter), 1);
        app.m_bPrinterChanged = 0;
        editor = std::make_unique<KxEditCtrl>(&app);
    }
    void TearDown() override
    {
        // The editor was given the address of app, so it goes before the base takes its
        // surroundings down.
        editor.reset();
        kxtest::PrintParamsFixture::TearDown();
    }
    /// Stores configuration n (0 general, 1 to 8 a stored set-up) on the PDF printer with one header line for
    /// the first page and one for the following ones, changed as the test says.
    void Store(int configuration, const std::function<void(CPrintParams&)>& change = {})
    {
        CPrintParams p;
        // A second Store in a test starts from what the first one saved. Tests that loop over an
        // option therefore set it in every round, also back to 0.
        p.LoadINI(configuration);
        p.m_strPrinter = kPrinter;
        p.m_strTop[0] = QStringLiteral("ERSTE Seite: ###\r\n");
        p.m_strTop[1] = QStringLiteral("FOLGE Seite: ###\r\n");
        for (int header = 0; header < 2; ++header)
            p.m_nTopLines[header] = p.m_nTopPrinted[header] = 1;
        // The change comes after the printer and the headers are set, so a test can replace these
        // as well.
        if (change)
            change(p);
        // The job does not get this object; it loads the configuration from the settings, so what
        // is not saved here has no effect on it.
        p.SaveINI();
        p.ReleaseINI();
    }
    void Text(const QString& text) { ASSERT_EQ(editor->LoadText(text, 0, 0), 1); }
    /// Prints at once with the general configuration; the pages sent.
    int PrintDirect() { return editor->PrintWithSetup(KxEditPrintJob::kPrintDirect); }
    /// Prints with a stored set-up, confirming its dialog; the front pages' file is kept aside when question 1934
    /// comes, which is answered with `turn` (0: the question is not expected).
    int PrintStored(int setup, int turn = 1)
    {
        // Registered before PrintWithSetup, which returns only after the dialog has been closed.
        modal.onModal(KxMyPrintDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
        if (turn == 0)
            return editor->PrintWithSetup(setup);
        modal.onBoxMatching(
            [this](const kxw::MessageBoxRecord& box) {
                // Returning false leaves a different box to other handlers.
                if (!box.format.startsWith(kTurnStack))
                    return false;
                // QFile::copy does not replace an existing file, so the copy of an earlier round
                // has to go first. The copy is made while the question is open, because the second
                // pass writes its back pages to the same output.
                QFile::remove(firstPass);
                return QFile::copy(output, firstPass);
            },
            turn);
        return editor->PrintWithSetup(setup);
    }
    // The parameters the editor itself printed with, so that the page count and the released table
    // can be checked after the job.
    CPrintParams& Params() { return *editor->GetBase()->GetPrintParams(); }
    /// Text lines on a following page of the general configuration's layout on the PDF printer.
    int LinesPerPage()
    {
        // The line count follows from printer, margins and header, so one small job is printed to
        // have it worked out. This needs a stored general configuration, replaces the output file
        // and leaves the editor empty; call it before loading the text of the test.
        Text(QStringLiteral("x"));
        EXPECT_EQ(PrintDirect(), 1);
        editor->Empty();
        return Params().m_nLinesPerPage[1];
    }

    QString output, firstPass;
    std::unique_ptr<kxw::PrinterService::Scoped> pdf;
    std::unique_ptr<KxEditCtrl> editor;
};
} // namespace

TEST_F(KxEditPrintJobTest, FormFeedSplitsTheLineAndIsPrintedNowhere)
{
    Store(0);
    Text(QStringLiteral("abc\fdef"));
    EXPECT_EQ(PrintDirect(), 2);
    // The pages reported, those in the file and the count in the parameters are checked
    // separately, as they could drift apart.
    EXPECT_EQ(PdfPages(output), 2);
    EXPECT_EQ(Params().m_nPages, 2u);
    const QStringList pages = PdfText(output);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("abc")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("def")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("def")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("abc")));
    EXPECT_EQ(Params().GetPageTableSize(), 0) << "the page table is released after the job";
}

TEST_F(KxEditPrintJobTest, PageCountsFollowTheLayout)
{
    Store(0);
    const int lines = LinesPerPage();
    // Leaves room for several blocks of 5 on one page, which the last case relies on.
    ASSERT_GT(lines, 20);
    struct Case
    {
        const char* what;
        QString text;
        // Lines to a block, 0 for none. If a page held 50 lines, blocks of 5 would begin at 5, 10
        // and so on to 45, adding 9 blank lines: 59 rows and therefore two pages.
        int block;
        int pages;
    } cases[] = {
        {"a page full of lines and an empty last line", Numbered(lines, QStringLiteral("Zeile %1")), 0, 1},
        {"one line more", Numbered(lines, QStringLiteral("Zeile %1")) + QStringLiteral("x"), 0, 2},
        {"blank lines of blocks of 5 push the last lines over", Numbered(lines, QStringLiteral("Zeile %1")), 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored anew in each round, so the block size of one case does not reach the next.
        Store(0, [&c](CPrintParams& p) { p.m_nBlock = c.block; });
        editor->Empty();
        Text(c.text);
        EXPECT_EQ(PrintDirect(), c.pages);
        EXPECT_EQ(PdfPages(output), c.pages);
        EXPECT_EQ(Params().m_nPages, std::uint32_t(c.pages));
    }
}

TEST_F(KxEditPrintJobTest, BlockOfFiveEndsWithABlankLine)
{
    Store(0, [](CPrintParams& p) { p.m_nBlock = 5; });
    Text(Numbered(12, QStringLiteral("Zeile %1")));
    ASSERT_EQ(PrintDirect(), 1);
    const QStringList rows = PdfText(output).value(0).split(u'\n');
    // The pattern has to match the whole row, hence the \s* for the indent that the left margin
    // may leave.
    const qsizetype four = rows.indexOf(QRegularExpression(QStringLiteral("\\s*Zeile 4\\s*")));
    const qsizetype five = rows.indexOf(QRegularExpression(QStringLiteral("\\s*Zeile 5\\s*")));
    const qsizetype six = rows.indexOf(QRegularExpression(QStringLiteral("\\s*Zeile 6\\s*")));
    ASSERT_GE(four, 0);
    // Neighbouring lines are one row apart; the blank line between two blocks makes it two.
    EXPECT_EQ(five - four, 2) << "a blank line before line 5";
    EXPECT_EQ(six - five, 1);
}

TEST_F(KxEditPrintJobTest, SelectionFromLineSevenPrintsOnlyItsText)
{
    // Separate headers for the first and the following pages; with equal ones the check for
    // "FOLGE" below would prove nothing.
    Store(0, [](CPrintParams& p) { p.m_bEqualTop = 0; });
    Text(Numbered(30, QStringLiteral("Zeile %1")));
    editor->SetSel(7, 0, 9, 4, 1, 0);
    EXPECT_EQ(PrintDirect(), 1);
    EXPECT_EQ(PdfPages(output), 1);
    const QString page = PdfText(output).value(0);
    EXPECT_TRUE(page.contains(QStringLiteral("Zeile 7")));
    EXPECT_TRUE(page.contains(QStringLiteral("Zeile 8")));
    EXPECT_FALSE(page.contains(QStringLiteral("Zeile 6")));
    EXPECT_FALSE(page.contains(QStringLiteral("Zeile 9"))) << "the selection ends after \"Zeil\" of line 9";
    // "Zeil" has to end its row, so a complete "Zeile" does not match.
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("\\bZeil\\s*$"), QRegularExpression::MultilineOption)));
    // Its first page is laid out with the following pages' line count: it carries their header, so that the text
    // stays above the bottom margin.
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("FOLGE Seite:\\s+1\\b")))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("ERSTE")));
}

TEST_F(KxEditPrintJobTest, FirstAndFollowingPagesCarryTheirHeaders)
{
    for (int equalTop : {0, 1}) {
        SCOPED_TRACE(equalTop);
        // With m_bEqualTop 1 the first page carries the header of the following pages too; with 0
        // it has its own.
        Store(0, [equalTop](CPrintParams& p) { p.m_bEqualTop = equalTop; });
        editor->Empty();
        Text(QStringLiteral("A\r\n\fB\r\n"));
        ASSERT_EQ(PrintDirect(), 2);
        const QStringList pages = PdfText(output);
        ASSERT_EQ(pages.size(), 2);
        const QRegularExpression first(QStringLiteral("ERSTE Seite:\\s+1\\b"));
        // The ### of the header has become the page number, counted from 1.
        const QRegularExpression following(QStringLiteral("FOLGE Seite:\\s+1\\b"));
        EXPECT_EQ(pages[0].contains(first), equalTop == 0) << pages[0].toStdString();
        EXPECT_EQ(pages[0].contains(following), equalTop == 1) << pages[0].toStdString();
        EXPECT_TRUE(pages[1].contains(QRegularExpression(QStringLiteral("FOLGE Seite:\\s+2\\b"))))
            << pages[1].toStdString();
    }
}

TEST_F(KxEditPrintJobTest, LineNumbersStandInTheLeftMargin)
{
    Store(0, [](CPrintParams& p) { p.m_bIndex = 1; });
    Text(Numbered(12, QStringLiteral("Punkt 10%1")));
    ASSERT_EQ(PrintDirect(), 1);
    const QString page = PdfText(output).value(0);
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("\\b10\\s+Punkt 109\\b")))) << page.toStdString();
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("\\b1\\s+Punkt 100\\b"))));
}

TEST_F(KxEditPrintJobTest, ColumnSelectionPrintsItsColumnsFromTheLeftMargin)
{
    Store(0);
    Text(Numbered(6, QStringLiteral("0123456789ABCDEFGHIJ%1KLMNOPQRST")));
    editor->SetSel(1, 10, 3, 20, 2, 0);
    ASSERT_EQ(PrintDirect(), 1);
    const QString page = PdfText(output).value(0);
    int rows = 0;
    // Trimmed, because the row may be indented by the margin; the header row does not match and is
    // not counted.
    for (const QString& row : page.split(u'\n'))
        rows += row.trimmed() == QStringLiteral("ABCDEFGHIJ") ? 1 : 0;
    EXPECT_EQ(rows, 3) << page.toStdString();
    // Column 9 holds "9" and column 20 the line's number, so these pairs would appear if the cut
    // were one column too wide on either side.
    EXPECT_FALSE(page.contains(QStringLiteral("9A")));
    EXPECT_FALSE(page.contains(QStringLiteral("J1")));
}

TEST_F(KxEditPrintJobTest, ManualDuplexPrintsTheBacksAfterTheStackIsTurned)
{
    struct Case
    {
        int mode;
        // The expected back pages in printing order, "-" for the blank one. Mode 3 prints them
        // from the front of the text, mode 4 from its end, so the blank back of page 5 comes last
        // or first.
        QStringList backs;
    } cases[] = {
        {3, {"S2", "S4", "-"}},
        {4, {"-", "S4", "S2"}},
    };
    // The recorded boxes pile up over both rounds, so the expected number grows by one in each.
    qsizetype asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Store(1, [&c](CPrintParams& p) { p.m_nDuplex = c.mode; });
        editor->Empty();
        Text(FivePages());
        EXPECT_EQ(PrintStored(1), 6) << "three fronts, two backs and the blank back of page 5";
        // The fronts are in the copy made during the question; the output file holds only the
        // second pass by now.
        EXPECT_EQ(FirstWords(firstPass, QStringLiteral("S\\d")), QStringList({"S1", "S3", "S5"}));
        EXPECT_EQ(FirstWords(output, QStringLiteral("S\\d")), c.backs);
        ASSERT_EQ(modal.boxes().size(), ++asked) << "question 1934 once";
        EXPECT_EQ(modal.boxes().last().tag, "EditCore");
        EXPECT_EQ(modal.boxes().last().helpId, 1450u);
    }
}

TEST_F(KxEditPrintJobTest, RefusedTurnPrintsTheFrontsOnly)
{
    Store(1, [](CPrintParams& p) { p.m_nDuplex = 3; });
    Text(FivePages());
    // The answer 2 declines the second pass. The result counts the three fronts, and they are
    // still in the output because nothing was written over them.
    EXPECT_EQ(PrintStored(1, 2), 3);
    EXPECT_EQ(FirstWords(output, QStringLiteral("S\\d")), QStringList({"S1", "S3", "S5"}));
}

TEST_F(KxEditPrintJobTest, CopiesOfAReversedJobRepeatTheWholeRun)
{
    Store(2, [](CPrintParams& p) {
        // Mode 1 prints in one pass, from the last page to the first.
        p.m_nDuplex = 1;
        p.m_nCopies = 2;
    });
    Text(FivePages());
    // Five pages in two copies. The 0 says that no question is expected, so no answer is
    // registered for one.
    EXPECT_EQ(PrintStored(2, 0), 10);
    // The second copy begins after S1 of the first; pages are not doubled one by one, so the
    // sheets come out as complete sets.
    EXPECT_EQ(FirstWords(output, QStringLiteral("S\\d")),
              QStringList({"S5", "S4", "S3", "S2", "S1", "S5", "S4", "S3", "S2", "S1"}));
    EXPECT_TRUE(modal.boxes().isEmpty()) << "one pass: no question";
}

TEST_F(KxEditPrintJobTest, BackPagesSwapTheMarginsWithLeftRi)
{
    for (int swap : {1, 0}) {
        SCOPED_TRACE(swap);
        Store(3, [swap](CPrintParams& p) {
            // Manual duplex puts fronts and backs into separate files, so one of each can be
            // measured.
            p.m_nDuplex = 3;
            p.m_nLeft = 40;
            p.m_nRight = 5;
            p.m_bLeftRight = swap;
        });
        editor->Empty();
        Text(FivePages());
        ASSERT_EQ(PrintStored(3), 6);
        // S3 is on a front and S4 on a back. Both begin their line, so their left edges show the
        // left margin in use: 40 mm for S3 and, with the swap, 5 mm for S4.
        const double front = WordLeft(firstPass, QStringLiteral("S3"));
        const double back = WordLeft(output, QStringLiteral("S4"));
        // Two missing words would both give -1 and pass as equal margins in the round without the
        // swap.
        ASSERT_GT(front, 0.0);
        ASSERT_GT(back, 0.0);
        // 40 mm and 5 mm from the printable area's edge: 35 mm = 99 points apart.
        if (swap)
            EXPECT_NEAR(front - back, 35.0 / 25.4 * 72.0, 3.0);
        else
            EXPECT_NEAR(front, back, 0.5);
    }
}

TEST_F(KxEditPrintJobTest, EmptyTextOrCancelledDialogPrintsNothing)
{
    Store(1);
    // No answer is registered for a dialog here, as the job has to end before one opens.
    EXPECT_EQ(editor->PrintWithSetup(1), 0) << "an empty text: no dialog";
    Text(QStringLiteral("Inhalt"));
    modal.onModal(KxMyPrintDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    EXPECT_EQ(editor->PrintWithSetup(1), 0);
    // Neither the refused nor the cancelled job may have started the printer, which would have
    // left a file.
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(Params().GetPageTableSize(), 0);
    EXPECT_EQ(Params().m_bLoaded, 0u) << "the next job loads its configuration anew";
}

TEST_F(KxEditPrintJobTest, GeneralSheetConfirmedPrintsWithTheViewsText)
{
    Store(0);
    Text(Numbered(3, QStringLiteral("Zeile %1")));
    // Set-up 0 opens the general print sheet, and a box naming the number of pages is confirmed
    // after it. Stored set-ups use the other dialog, and kPrintDirect uses none.
    modal.onModal(KxPrintDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    modal.onBoxContaining(QStringLiteral("Druckauftrag mit 1 Seiten"), 1);
    EXPECT_EQ(editor->PrintWithSetup(0), 1);
    EXPECT_TRUE(PdfText(output).value(0).contains(QStringLiteral("Zeile 2")));
}

TEST_F(KxEditPrintJobTest, TextViewPrintsThroughItsEditorByButtonAndKeys)
{
    Store(0);
    // The text goes into the header of the following pages, yet is looked for on page 1: both
    // kinds share it unless m_bEqualTop is 0.
    Store(3, [](CPrintParams& p) { p.m_strTop[1] = QStringLiteral("SATZ DREI\r\n"); });
    auto view = std::make_unique<KxTextView>(QString(), 1, &mainWindow, KxTextView::kAllControls, 0, 1);
    view->EnableTopControls(1);
    ASSERT_TRUE(view->GetDlgItem(1626)->IsWindowVisible()) << "the Print button is shown";
    view->AppendLine(QStringLiteral("Punkt 1001"), -1, 0, 1);

    modal.onModal(KxPrintDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    modal.onBoxContaining(QStringLiteral("Druckauftrag mit 1 Seiten"), 1);
    view->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(1626));
    ASSERT_EQ(PdfPages(output), 1);
    EXPECT_TRUE(PdfText(output).value(0).contains(QStringLiteral("Punkt 1001")));
    // Without this the next check could read the file of the button's job.
    QFile::remove(output);

    // Ctrl+3: stored set-up 3 with its own header; Ctrl+P the plain print again.
    const auto ctrl = [&view](char key) {
        // The view takes Ctrl from the shared key state and not from the message. It is therefore
        // set before the call and released again right after it, so that it does not stay down for
        // later keys.
        kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
        kxw::Msg msg{view->GetSafeHwnd(), kxm::WM_KEYDOWN, kxw::WPARAM(key), 0, 0, {}};
        const bool taken = view->PreTranslateMessage(msg);
        kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
        return taken;
    };
    modal.onModal(KxMyPrintDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    EXPECT_TRUE(ctrl('3'));
    EXPECT_TRUE(PdfText(output).value(0).contains(QStringLiteral("SATZ DREI")));
    modal.onModal(KxPrintDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    EXPECT_TRUE(ctrl('P'));
    // One dialog each for the button, Ctrl+3 and Ctrl+P; the last was cancelled but still counts.
    EXPECT_EQ(modal.dialogs().size(), 3);
    view->DestroyWindow();
}

TEST_F(KxEditPrintJobTest, PreviewLetsTheFrameworkDrawThePagesInUse)
{
    Store(1);
    Text(FivePages());
    KxEditPrintJob job(*editor);
    modal.onModal(KxMyPrintDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), "Druckvorschau - Konfiguration 1");
        d.click(IDOK);
    });
    // Confirms the dialog and builds the page table, but prints nothing. Drawing is left to the
    // caller, page by page, until EndPrinting.
    CPrintParams* params = job.PreparePreview(KxEditPrintJob::kFromControl, 1);
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->m_nPages, 5u);

    std::unique_ptr<kxw::PrinterDC> dc;
    ASSERT_EQ(app.GetPrinterDC(dc), 1);
    ASSERT_GT(dc->StartDoc(QStringLiteral("Vorschau")), 0);
    // Page numbers count from 1, and pages can be asked for in any order, here the last one first.
    for (int n = 5; n >= 4; --n) {
        ASSERT_GT(dc->StartPage(), 0);
        // Only draws on the given painter; starting and ending the page is the caller's part.
        EXPECT_EQ(job.PrintFramePage(*dc->Painter(), n), 1);
        ASSERT_GT(dc->EndPage(), 0);
    }
    EXPECT_EQ(job.PrintFramePage(*dc->Painter(), 6), 0) << "no sixth page in use";
    ASSERT_GT(dc->EndDoc(), 0);
    // The printer is let go before its file is read.
    dc.reset();
    EXPECT_EQ(FirstWords(output, QStringLiteral("S\\d")), QStringList({"S5", "S4"}));
    EXPECT_EQ(editor->m_bFramePrinting, 1);

    // Ends the drawing and releases the page table, but keeps the loaded configuration. Only the
    // cancelled dialog further down gives that up as well.
    job.EndPrinting();
    EXPECT_EQ(editor->m_bFramePrinting, 0);
    EXPECT_EQ(params->GetPageTableSize(), 0);
    EXPECT_EQ(params->m_bLoaded, 1u) << "the configuration stays prepared while the framework printed";

    // A cancelled preview dialog ends the job.
    modal.onModal(KxMyPrintDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    EXPECT_EQ(job.PreparePreview(KxEditPrintJob::kFromControl, 1), nullptr);
    EXPECT_EQ(params->m_bLoaded, 0u);
}

TEST_F(KxEditPrintJobTest, PrintCommandOfTheEditorOpensThePrintSheet)
{
    Store(0);
    Text(QStringLiteral("Zeile"));
    modal.onModal(KxPrintDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), "Drucken");
        d.click(IDCANCEL);
    });
    // The result 1 says that the command was handled, not that anything was printed: the sheet is
    // cancelled.
    EXPECT_EQ(editor->Keys().OnCommand(1852), 1);
    EXPECT_EQ(modal.dialogs(), QList<unsigned>{KxPrintDialog::kTemplateId});
    EXPECT_FALSE(QFile::exists(output));
}

TEST_F(KxEditPrintJobTest, TheDocumentViewPrintsItsBufferThroughTheJob)
{
    Store(0);
    KxEditBase base;
    base.InitEdit();
    const std::u16string text = u"abc\fdef";
    // The form feed gives two pages from a single line, so the result shows that the view's own
    // buffer went through the page table.
    ASSERT_EQ(base.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1), 1);
    KxEditView view(&app);
    kxw::Wnd host;
    host.Create(&view);
    view.SetEditBase(&base);
    ASSERT_EQ(view.InitView(), 0);
    // DoFilePrint is judged by the file alone, as its result is not used here.
    view.DoFilePrint(KxEditPrintJob::kPrintDirect);
    EXPECT_EQ(PdfPages(output), 2);
    EXPECT_TRUE(PdfText(output).value(1).contains(QStringLiteral("def")));
    // The window goes while the view and its buffer still exist.
    host.DestroyWindow();
}

namespace
{
/// The document view of a buffer holding the text, in a host window.
struct PreviewedView
{
    // The buffer is filled first, then the view gets its window, and only then is it joined to the
    // buffer and initialised.
    explicit PreviewedView(KxWinApp& app, const std::u16string& text) : view(&app)
    {
        base.InitEdit();
        base.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1);
        host.Create(&view);
        view.SetEditBase(&base);
        view.InitView();
    }
    // Runs before the members are destroyed, so view and buffer outlive the window.
    ~PreviewedView() { host.DestroyWindow(); }
    /// The preview window while it is shown.
    KxEditPrintPreview* Preview() { return view.findChild<KxEditPrintPreview*>(); }
    /// Triggers the command of the preview's bar with that text.
    void Command(const QString& text)
    {
        // Works only while the preview is shown. The text is compared in full, with the "&" of the
        // shortcut. The function returns straight after the trigger, because a command such as
        // closing ends the preview whose actions are being walked.
        for (QAction* action : Preview()->findChildren<QAction*>())
            if (action->text() == text)
                return action->trigger();
        ADD_FAILURE() << "no command " << text.toStdString();
    }

    // Declared before the view that uses it and so destroyed after it.
    KxEditBase base;
    KxEditView view;
    kxw::Wnd host;
};
} // namespace

TEST_F(KxEditPrintJobTest, ThePreviewShowsThePrintedPagesAndPrintsThroughTheJob)
{
    Store(1);
    PreviewedView doc(app, FivePages().toStdU16String());
    const QString previewed = root + QStringLiteral("vorschau.pdf");
    modal.onModal(KxMyPrintDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), "Druckvorschau - Konfiguration 1");
        d.click(IDOK);
    });
    modal.onModal(KxEditPrintPreview::kTemplateId, [&](kxw::test::UiProbe&) {
        // This runs inside DoFilePrintPreview while the preview is open, the only time its pages
        // and commands can be reached.
        KxEditPrintPreview* preview = doc.Preview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->PageCount(), 5) << "the pages of the page table";
        EXPECT_EQ(preview->StatusText(), QStringLiteral("Seite 1 von 5"));
        doc.Command(QStringLiteral("&Nächste Seite"));
        EXPECT_EQ(preview->StatusText(), QStringLiteral("Seite 2 von 5"));
        // The preview's pages written out as a file.
        preview->Printer()->setOutputFileName(previewed);
        // Goes to a file of its own, since printing from the preview is about to write the output
        // file.
        preview->PaintPages(preview->Printer());
        doc.Command(QStringLiteral("&Drucken..."));
    });
    // Print in the preview: the print command with the previewed set-up, its dialog once more.
    modal.onModal(KxMyPrintDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        // The same dialog is expected twice. Its answers are used in the order they were
        // registered: the first for the preview, this one for the print that follows.
        EXPECT_EQ(d.caption(), "Drucken - Konfiguration 1");
        d.click(IDOK);
    });
    // One call runs the whole chain: set-up dialog, preview, and the print dialog after the print
    // command.
    doc.view.DoFilePrintPreview(1);
    EXPECT_EQ(modal.dialogs(), QList<unsigned>({KxMyPrintDialog::kTemplateId, KxEditPrintPreview::kTemplateId,
                                                KxMyPrintDialog::kTemplateId}));
    const QStringList printed = PdfText(output);
    ASSERT_EQ(printed.size(), 5);
    // Compares the text of all pages, headers and page numbers included, so preview and print must
    // agree in more than their page count.
    EXPECT_EQ(PdfText(previewed), printed) << "each preview page as printed";
    EXPECT_EQ(FirstWords(output, QStringLiteral("S\\d")), QStringList({"S1", "S2", "S3", "S4", "S5"}));
    EXPECT_EQ(Params().m_bLoaded, 0u);
}

TEST_F(KxEditPrintJobTest, ClosingThePreviewEndsTheJob)
{
    Store(0);
    Store(2, [](CPrintParams& p) { p.m_strTop[1] = QStringLiteral("SATZ ZWEI\r\n"); });
    PreviewedView doc(app, u"Zeile 1\r\n\fZeile 2\r\n");
    // The empty text stands for Escape, which calls reject instead of a command. Both rounds use
    // the same view, so the second also shows that the first left it ready for another preview.
    for (const QString& close : {QStringLiteral("&Schließen"), QString()}) {
        SCOPED_TRACE(close.isEmpty() ? "Escape" : "Schließen");
        modal.onModal(KxPrintDialog::kTemplateId, [](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.caption(), "Druckvorschau");
            d.click(IDOK);
        });
        modal.onModal(KxEditPrintPreview::kTemplateId, [&](kxw::test::UiProbe&) {
            ASSERT_NE(doc.Preview(), nullptr);
            EXPECT_EQ(doc.Preview()->PageCount(), 2);
            if (close.isEmpty())
                doc.Preview()->reject();
            else
                doc.Command(close);
        });
        doc.view.DoFilePrintPreview(0);
        EXPECT_EQ(doc.Preview(), nullptr) << "the window is gone";
        EXPECT_EQ(Params().GetPageTableSize(), 0);
        EXPECT_EQ(Params().m_bLoaded, 0u) << "the next job loads its own configuration";
        EXPECT_EQ(doc.view.m_bFramePrinting, 0);
    }
    EXPECT_FALSE(QFile::exists(output)) << "nothing printed";
    // The next job is set-up 2's, not the previewed general one.
    modal.onModal(KxMyPrintDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    // Had the preview kept its configuration loaded, this job would print with the general headers
    // and "SATZ ZWEI" would be missing.
    doc.view.DoFilePrint(2);
    EXPECT_TRUE(PdfText(output).value(0).contains(QStringLiteral("SATZ ZWEI")));
}
