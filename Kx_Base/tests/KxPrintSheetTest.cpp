// KxPrintDialog with its pages: the layout step on a fixed printer, the lines-per-page formula, OK's
// checks (no printable line 1551, an even first page in duplex 1552, margins without room for a line),
// typed page strings and "Seiten neu", the pages chosen for output, Cancel, the titles and the settings.

#include "print/ui/KxPrintDialog.h"

#include "KxPrintSheetTestHelpers.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxPrinterDC.h"
#include "print/ui/KxPrintPrinter.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

using namespace kxw;

namespace
{
// Edit controls of m_Page3. The tests type whole millimetres into them and read the result back
// from params or from the lines per page.
constexpr int kTopMarginId = 1491;
constexpr int kBottomMarginId = 1495;
constexpr int kLeftMarginId = 1493;

// Box and dialog scripts are registered before DoModal, which returns once a handler has closed
// the sheet. TearDown of the base class fails on unused scripts, so scripting a box also demands
// that it appears.
class KxPrintSheetTest : public kxtest::PrintSheetFixture
{
protected:
    /// The sheet on the parameters of the general setup for an editor whose text has `lines` lines.
    void Open(std::int64_t lines, int preview = 1)
    {
        // Comes before SetParameters, which lays out with the loaded values. The tests that set
        // m_nCopies or m_nFirstPage before Open rely on LoadINI(0) keeping them.
        params.LoadINI(0);
        editor = kxtest::EditorWithLines(lines);
        // A failing ASSERT_EQ returns from Open alone; the calling test goes on with the failure
        // recorded.
        ASSERT_EQ(sheet.SetParameters(&params, editor.get(), KxPrintDialog::EditView, preview, 1), 1);
    }
    // Counts the entries of the page table that were given to one pass. The cast removes the const
    // that this const method puts on params; nothing is written through it.
    std::int64_t Batches(int batch) const
    {
        std::int64_t n = 0;
        for (std::int64_t i = 0; i < const_cast<CPrintParams&>(params).GetPageTableSize(); ++i)
            n += const_cast<CPrintParams&>(params).GetPageTable()[i].Batch == batch;
        return n;
    }

    // Members are destroyed in reverse order, so the sheet goes before the params and the editor
    // whose addresses SetParameters received.
    std::unique_ptr<KxEditCtrl> editor;
    CPrintParams params;
    KxPrintDialog sheet{nullptr};
};
} // namespace

TEST(KxPrintLayout, LinesPerPageFollowTheHeaderAndTheMargins)
{
    // Hand calculation: (printable height − header − bottom − top) / text line height − reserved lines,
    // header = (lines + 2 with a frame) × header line height when the header is printed.
    struct Case
    {
        // The field order is that of the rows and of the arguments of LinesPerPage. The division
        // cuts toward zero before the reserved lines come off: in the row expecting -1, 1000 − 400
        // − 690 = −90, −90 / 100 = 0, and 0 − 1 = −1. A text height of 0 must give 0 instead of a
        // division by zero.
        int height, top, bottom, headerLines, frame, headOn, headerHeight, textHeight, reserved, expected;
    } cases[] = {
        {7000, 460, 230, 3, 1, 1, 80, 100, 0, 59},  // (7000 − 400 − 690) / 100
        {7000, 460, 230, 3, 0, 1, 80, 100, 0, 60},  // no frame: (7000 − 240 − 690) / 100
        {7000, 460, 230, 3, 1, 0, 80, 100, 0, 63},  // no header
        {7000, 460, 230, 3, 1, 0, 80, 100, 2, 61},  // two lines of column headings
        {7000, 460, 230, 5, 1, 1, 100, 100, 0, 56}, // first-page header of five lines
        {7000, 3000, 3600, 3, 1, 1, 80, 100, 0, 0}, // margins leave nothing
        {1000, 460, 230, 3, 1, 1, 80, 100, 1, -1},  // less than nothing
        {7000, 460, 230, 3, 1, 1, 80, 0, 0, 0},     // no text font measured
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxPrintDialog::LinesPerPage(c.height, c.top, c.bottom, c.headerLines, c.frame, c.headOn,
                                              c.headerHeight, c.textHeight, c.reserved),
                  c.expected)
            << c.height << " " << c.top << " " << c.bottom << " " << c.headerLines;
}

TEST_F(KxPrintSheetTest, LayoutStepMeasuresThePrinter)
{
    // No DoModal follows in this test: SetParameters itself has to run the layout step, and it
    // does so without an editor.
    params.LoadINI(0);
    params.m_bAsText1 = 1; // header in the text font: both kinds of page differ by header lines only
    ASSERT_EQ(sheet.SetParameters(&params, nullptr, KxPrintDialog::FileSource, 0, 0), 1);
    // 600 dpi: int(600 × 0.3937 / 10) = 23 pixels per millimetre; margins 20, 10, 22, 12 mm.
    EXPECT_EQ(params.m_nTopPx, 460);
    // The pixels per millimetre are cut to a whole number before the multiplication: 10 × 23 =
    // 230, where 10 × 23.62 would give 236.
    EXPECT_EQ(params.m_nBottomPx, 230);
    EXPECT_EQ(params.m_nLeftPx, 506);
    EXPECT_EQ(params.m_nRightPx, 276);
    // A second device context on the current printer supplies the expected page size, so the test
    // needs no fixed pixel counts.
    const auto dc = KxPrintPrinter::CreateDC();
    ASSERT_TRUE(dc);
    EXPECT_EQ(params.m_nPageWidth, dc->GetDeviceCaps(HORZRES));
    EXPECT_EQ(params.m_nPageHeight, dc->GetDeviceCaps(VERTRES));
    // With both heights at 0 the next comparison would hold without anything having been measured.
    ASSERT_GT(params.m_nLineHeight2, 0);
    EXPECT_EQ(params.m_nLineHeight1, params.m_nLineHeight2);
    // Header 0 has five lines, header 1 three: page 0 has two text lines less.
    EXPECT_EQ(params.m_nLinesPerPage[1] - params.m_nLinesPerPage[0], 2);
    // 9 points at 600 dpi are 75 pixels high: an A4 page holds between 60 and 80 such lines.
    EXPECT_GT(params.m_nLinesPerPage[1], 60);
    EXPECT_LT(params.m_nLinesPerPage[1], 80);
    EXPECT_EQ(params.m_nCharsPerLine2, (params.m_nPageWidth - 506 - 276) / params.m_nCharWidth2);
}

TEST_F(KxPrintSheetTest, TitleNamesTheCaller)
{
    struct Case
    {
        int kind, preview;
        const char16_t* title;
    } cases[] = {{KxPrintDialog::FileSource, 0, u"Druck-Optionen"},
                 {KxPrintDialog::EditView, 0, u"Drucken"},
                 {KxPrintDialog::EditControl, 1, u"Druckvorschau"}};
    for (const Case& c : cases) {
        // Fresh parameters and a fresh dialog for each row, so that no title or binding carries
        // over from the row before.
        CPrintParams p;
        p.LoadINI(0);
        KxPrintDialog dialog(nullptr);
        ASSERT_EQ(dialog.SetParameters(&p, nullptr, c.kind, c.preview, 1), 1);
        modal.onModal(KxPrintDialog::kTemplateId, [&](test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QString::fromUtf16(c.title));
            EXPECT_EQ(d.text(ID_APPLY_NOW), "Seiten neu");
            // Nothing has been edited yet; the button becomes available once a layout no longer
            // matches typed page strings.
            EXPECT_FALSE(d.enabled(ID_APPLY_NOW));
            d.click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST_F(KxPrintSheetTest, NoPrintableLineKeepsTheSheetOpen)
{
    // A text without lines gives OK nothing to print.
    Open(0);
    modal.onBox(KxPrintDialog::NoLinesText(), 1);
    modal.onModal(KxPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        d.click(IDOK);
        // EXPECT instead of ASSERT, so that the handler still reaches the Cancel click that ends
        // DoModal.
        EXPECT_TRUE(sheet.IsWindow());
        d.click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].tag, "PrintDlg");
    EXPECT_EQ(modal.boxes()[0].helpId, 1470u);
    EXPECT_EQ(modal.boxes()[0].picture, 1050u);
}

TEST_F(KxPrintSheetTest, EvenFirstPageInDuplexShowsTheExtrasPage)
{
    params.m_nFirstPage = 2;
    params.m_nDuplex = 3;
    Open(500);
    modal.onBox(KxPrintDialog::EvenFirstPageText(), 1);
    modal.onModal(KxPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        d.click(IDOK);
        ASSERT_TRUE(sheet.IsWindow());
        // The refused OK brings up the page holding edit 1478, the first page number. After 3 is
        // typed there, the second OK passes without another box.
        EXPECT_EQ(sheet.GetActivePage(), &sheet.m_Page2);
        test::UiProbe extras(&sheet.m_Page2);
        extras.type(1478, "3");
        d.click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(params.m_nFirstPage, 3);
}

TEST_F(KxPrintSheetTest, MarginsWithoutRoomForALineAreRefused)
{
    Open(200);
    modal.onBox(KxPrintDialog::NoRoomText(), 1);
    modal.onModal(KxPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        sheet.SetActivePage(&sheet.m_Page3);
        test::UiProbe margins(&sheet.m_Page3);
        // 260 mm is accepted by the edit itself, so the check made by OK is the one that answers.
        // Top and bottom come to 2 × 260 × 23 = 11960 pixels, more than an A4 page has at 600 dpi.
        margins.type(kTopMarginId, "260");
        margins.type(kBottomMarginId, "260");
        d.click(IDOK);
        ASSERT_TRUE(sheet.IsWindow());
        EXPECT_EQ(sheet.GetActivePage(), &sheet.m_Page3);
        EXPECT_LT(params.m_nLinesPerPage[1], 1);
        EXPECT_EQ(params.m_nPages, 0u); // nothing laid out: no page per line
        margins.type(kTopMarginId, "20");
        margins.type(kBottomMarginId, "10");
        d.click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_GT(params.m_nPages, 0u);
}

TEST_F(KxPrintSheetTest, MarginsOutsideTheirRangeAreRefusedByThePage)
{
    Open(200);
    modal.onBox(DataExchange::MsgIntRange(0, 200), 1);
    // The last argument lets this script answer twice, once for 0 and once for 32001. With the box
    // for the margin of 201 that makes three.
    modal.onBox(DataExchange::MsgIntRange(1, 32000), 1, 2);
    modal.onModal(KxPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        sheet.SetActivePage(&sheet.m_Page3);
        test::UiProbe margins(&sheet.m_Page3);
        margins.type(kLeftMarginId, "201");
        // Leaving a page checks its edits: a refused value makes SetActivePage return false. The
        // limit itself, 200, passes below.
        EXPECT_FALSE(sheet.SetActivePage(&sheet.m_Page1));
        margins.type(kLeftMarginId, "200");
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_Page2));
        test::UiProbe extras(&sheet.m_Page2);
        for (const char* number : {"0", "32001"}) {
            extras.type(1478, number);
            EXPECT_FALSE(sheet.SetActivePage(&sheet.m_Page1)) << number;
        }
        extras.type(1478, "1");
        d.click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(modal.boxes().size(), 3);
}

TEST_F(KxPrintSheetTest, TypedPageStringsSurviveALayoutUntilSeitenNeu)
{
    params.m_nDuplex = 0;
    Open(500);
    modal.onModal(KxPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        test::UiProbe general(&sheet.m_Page1);
        const QString generated = general.text(KxPrintDlg1::kFirstPassId);
        // Without duplex all pages belong to the first pass, so the generated string runs from 1
        // to the page count.
        EXPECT_EQ(generated, QStringLiteral("1-%1").arg(params.m_nPages));
        general.type(KxPrintDlg1::kFirstPassId, "2-3");
        sheet.SetActivePage(&sheet.m_Page3);
        test::UiProbe margins(&sheet.m_Page3);
        // The new margin takes effect on the page change and causes a new layout. The typed "2-3"
        // stays, and the button offers to replace it.
        margins.type(kTopMarginId, "40");
        sheet.SetActivePage(&sheet.m_Page1);
        EXPECT_EQ(general.text(KxPrintDlg1::kFirstPassId), "2-3");
        EXPECT_TRUE(d.enabled(ID_APPLY_NOW));
        d.click(ID_APPLY_NOW);
        EXPECT_EQ(general.text(KxPrintDlg1::kFirstPassId), QStringLiteral("1-%1").arg(params.m_nPages));
        EXPECT_FALSE(d.enabled(ID_APPLY_NOW));
        // 500 lines fill far fewer than 99 pages; the number that does not exist is passed over
        // without a box.
        general.type(KxPrintDlg1::kFirstPassId, "2-3,99");
        d.click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(params.m_nTop, 40);
    // Preview: no question, the pages 2 and 3 (indexes 1 and 2) go out.
    EXPECT_EQ(Batches(1), 2);
    EXPECT_EQ(params.GetPageTable()[1].Batch, 1);
    EXPECT_EQ(params.GetPageTable()[2].Batch, 1);
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxPrintSheetTest, ManualDuplexPrintsBackPagesInTheSecondPass)
{
    params.m_nDuplex = 3;
    params.m_LineSelection.clear();
    Open(1); // one line: one page, its back blank
    modal.onModal(KxPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        test::UiProbe general(&sheet.m_Page1);
        EXPECT_EQ(general.text(KxPrintDlg1::kFirstPassId), "1");
        EXPECT_EQ(general.text(KxPrintDlg1::kSecondPassId), "Leerseite");
        EXPECT_TRUE(general.enabled(KxPrintDlg1::kSecondPassId));
        d.click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(params.GetPageTable()[0].Batch, 1);
    EXPECT_EQ(params.GetPageTable()[1].Batch, 2);
    // The blank back has an entry of its own in the table, with −1 in place of a line index, and
    // goes out in pass 2.
    EXPECT_EQ(params.GetPageTable()[1].FirstLine, -1);
}

TEST_F(KxPrintSheetTest, CancelRestoresThePrinterAndReloadsTheSetup)
{
    params.LoadINI(0);
    // Saved as 25 so that the reload after Cancel can be told from the default of 20 and from the
    // 30 typed later.
    params.m_nTop = 25;
    params.SaveINI();
    Open(200, 0);
    modal.onFileDialog([](FileDialogRecord& record) {
        record.fileName = kxtest::kPlainPrinter;
        return true;
    });
    modal.onModal(KxPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        test::UiProbe general(&sheet.m_Page1);
        general.click(KxPrintDlg1::kPrinterId);
        EXPECT_EQ(general.text(KxPrintDlg1::kPrinterNameId), kxtest::kPlainPrinter);
        // The choice reaches the application while the sheet is still open, which is why Cancel
        // has to put the former printer back.
        EXPECT_EQ(env.app.GetPrinterName(0), kxtest::kPlainPrinter);
        sheet.SetActivePage(&sheet.m_Page3);
        test::UiProbe margins(&sheet.m_Page3);
        margins.type(kTopMarginId, "30");
        sheet.SetActivePage(&sheet.m_Page1);
        EXPECT_EQ(params.m_nTop, 30);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(env.app.GetPrinterName(0), kxtest::kDuplexPrinter);
    EXPECT_EQ(params.m_nTop, 25);
    EXPECT_TRUE(params.m_strSection.isEmpty()); // the binding is dropped again
}

TEST_F(KxPrintSheetTest, SettingsReachThePagesAndOkSavesThem)
{
    // A font size of 40 in the settings is loaded as 32; setup 9 is the general setup.
    params.LoadINI(0);
    params.m_nFontSize1 = 40;
    params.m_nBlock = 5;
    params.SaveINI();
    params.ReleaseINI();
    // Number 9 is kept as the setup's number, while values are read from, and later saved to, the
    // general setup.
    params.LoadINI(9);
    EXPECT_EQ(params.GetMyPrint(), 9);
    editor = kxtest::EditorWithLines(100);
    ASSERT_EQ(sheet.SetParameters(&params, editor.get(), KxPrintDialog::EditView, 1, 1), 1);
    EXPECT_EQ(sheet.m_Page4.m_FontSize[0], 32);
    EXPECT_EQ(sheet.m_Page2.m_Block, 1);
    EXPECT_EQ(sheet.m_Page2.m_LinesPerBlock, 5);
    modal.onModal(KxPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        sheet.SetActivePage(&sheet.m_Page2);
        test::UiProbe extras(&sheet.m_Page2);
        EXPECT_TRUE(extras.enabled(1474));
        extras.click(1473); // no blank lines: the count stays in the edit, BLOCK is saved as 0
        EXPECT_FALSE(extras.enabled(1474));
        EXPECT_FALSE(extras.enabled(1475));
        EXPECT_EQ(extras.text(1474), "5");
        d.click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(params.m_nBlock, 0);
    // A separate object shows what was stored, not what params still holds in memory.
    CPrintParams reread;
    reread.LoadINI(0);
    EXPECT_EQ(reread.m_nBlock, 0);
    EXPECT_EQ(reread.m_nFontSize1, 32);
    EXPECT_TRUE(QFileInfo::exists(UserFolder() + QStringLiteral("PRINT.HDR")));
    EXPECT_FALSE(QFileInfo::exists(UserFolder() + QStringLiteral("MY9PRINT.HDR")));
}

TEST_F(KxPrintSheetTest, CopiesAreAskedBeforeTheJobSummary)
{
    params.m_nCopies = 3;
    Open(300, 0);
    // Two scripts for the same text are used in order: the first OK is declined, the second
    // accepted and followed by the job summary, three boxes in all. Preview is 0 here, since a
    // preview asks nothing.
    modal.onBoxContaining(QStringLiteral("Es werden 3 Exemplare gedruckt"), -2); // "Abbrechen"
    modal.onBoxContaining(QStringLiteral("Es werden 3 Exemplare gedruckt"), 1);
    modal.onBoxContaining(QStringLiteral("Druckauftrag mit"), 1); // "Start"
    modal.onModal(KxPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        // Starts from another page, so that the return to m_Page1 after declining can be seen.
        sheet.SetActivePage(&sheet.m_Page3);
        d.click(IDOK);
        ASSERT_TRUE(sheet.IsWindow()); // declined: the sheet stays on the general page
        EXPECT_EQ(sheet.GetActivePage(), &sheet.m_Page1);
        d.click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(modal.boxes().size(), 3);
    CPrintParams reread;
    reread.LoadINI(0);
    EXPECT_EQ(reread.m_nCopies, 3); // OK saved the job's settings
}
