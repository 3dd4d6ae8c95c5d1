// Tests of the print set-up: the page grid of plans and project views, the stored choices brought into range,
// paper cut to the plan, page marks, and the dialog: its choices kept in "DrawPrintSettings", the captions and
// controls of a project view, and a grid of too many pages that cannot be confirmed.

#include "plot/ui/KxDrawPrintDialog.h"
#include "engine/KxPrintInfo.h"
#include "files/KxPersistence.h"
#include "platform/KxIds.h"
#include "platform/KxPrinterService.h"
#include "plot/KxDrawPrintSetup.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

#include <memory>

using PrintSetup = KxDrawPrintSetup;

// Page grids on A4 portrait (21 x 29.7 cm): plans and project views alike get the smallest grid that covers the
// plot, the one the print jobs print.
TEST(KxDrawPrintSetupTest, PageGrid)
{
    struct Case
    {
        int planFlag, extent, scale;
        double width, height; ///< sheet, cm
        int clientW, clientH; ///< pixels at 10 px per cm
        int columns, rows;
        double plotW, plotH, outputScale;
    } const cases[] = {
        // A plan 2.4 pages wide and 1.6 pages high at its own scale: 3 x 2; one of exactly 2 x 1 pages: 2 x 1.
        {1, 0, 0, 2.4 * 21.0, 1.6 * 29.7, 0, 0, 3, 2, 2.4 * 21.0, 1.6 * 29.7, 0.001},
        {1, 0, 0, 2.0 * 21.0, 29.7, 0, 0, 2, 1, 2.0 * 21.0, 29.7, 0.001},
        // 1.4 pages wide: two columns for a plan ...
        {1, 0, 1, 1.4 * 21.0, 10.0, 0, 0, 2, 1, 1.4 * 21.0, 10.0, 0.001},
        // ... and two tiles for a project view.
        {0, 0, 1, 1.4 * 21.0, 10.0, 0, 0, 2, 1, 1.4 * 21.0, 10.0, 0.001},
        // A window of 30 x 20 cm of a project view: 2 x 1.
        {0, 1, 1, 500.0, 500.0, 300, 200, 2, 1, 30.0, 20.0, 0.001},
        // Fitted: one page, the width fills it.
        {0, 0, 2, 42.0, 20.0, 0, 0, 1, 1, 21.0, 10.0, 0.0005},
        {0, 1, 2, 500.0, 500.0, 300, 200, 1, 1, 21.0, 14.0, 0.0007},
    };
    for (const Case& c : cases) {
        PrintSetup::Sheet sheet;
        sheet.width = c.width;
        sheet.height = c.height;
        sheet.scale = 0.001;
        sheet.clientWidth = c.clientW;
        sheet.clientHeight = c.clientH;
        sheet.pixelPerCm = 10.0;
        sheet.planFlag = c.planFlag;
        const PrintSetup::Grid grid = PrintSetup::ComputeGrid(sheet, c.extent, c.scale, 21.0, 29.7);
        SCOPED_TRACE(testing::Message() << c.planFlag << c.extent << c.scale << " " << c.width);
        EXPECT_EQ(c.columns, grid.columns);
        EXPECT_EQ(c.rows, grid.rows);
        EXPECT_NEAR(c.plotW, grid.plotWidth, 1e-9);
        EXPECT_NEAR(c.plotH, grid.plotHeight, 1e-9);
        EXPECT_NEAR(c.outputScale, grid.outputScale, 1e-12);
    }
}

// The one page count of the set-up and the print jobs: the quotient rounded up, after a tolerance of 1e-6 page.
TEST(KxDrawPrintSetupTest, PageCountCoversThePlot)
{
    struct Case
    {
        double plot, page;
        int pages;
    } const cases[] = {
        {0.0, 21.0, 1},
        {20.9, 21.0, 1},
        {21.0, 21.0, 1},
        {21.0 * (1 + 5e-7), 21.0, 1}, // within the tolerance
        {21.0 * (1 + 2e-6), 21.0, 2}, // beyond it
        {1.4 * 21.0, 21.0, 2},        // the nearest whole number would drop 0.4 pages
        {2.4 * 29.7, 29.7, 3},
        {100.0, 0.0, 1},              // no page
        {-5.0, 21.0, 1},
        {1e300, 1e-300, 46340},       // bounded, so that columns x rows stays an int
        {1e6, 1.0, 46340},
    };
    for (const Case& c : cases) EXPECT_EQ(c.pages, PrintSetup::PageCount(c.plot, c.page)) << c.plot << " " << c.page;
}

// The dialog opens fitted when the sheet at its own scale takes 50 pages or more across or down.
TEST(KxDrawPrintSetupTest, FittingFromFiftyPages)
{
    struct Case
    {
        double pagesAcross, pagesDown;
        bool fit;
    } const cases[] = {{49.9, 1.0, false}, {50.0, 1.0, true}, {1.0, 50.0, true}, {0.0, 0.0, false}};
    for (const Case& c : cases) {
        PrintSetup::Sheet sheet;
        sheet.width = c.pagesAcross * 21.0;
        sheet.height = c.pagesDown * 29.7;
        EXPECT_EQ(c.fit, PrintSetup::NeedsFitting(sheet, 21.0, 29.7)) << c.pagesAcross << " " << c.pagesDown;
    }
}

TEST(KxDrawPrintSetupTest, StoredChoicesAreBroughtIntoRange)
{
    struct Case
    {
        int planFlag, planCount, extent, scale, align, orient;
        int extentOut, scaleOut, alignOut, orientOut;
    } const cases[] = {
        {0, 1, 1, 0, 3, 2, 1, 1, 3, 2}, // a project view has no own scale
        {1, 1, 1, 0, 6, 1, 1, 0, 6, 1}, // a plan keeps it
        {1, 2, 1, 1, 0, 1, 0, 1, 0, 1}, // several plans: the whole plan only
        {1, 1, 5, 7, 9, 0, 0, 1, 0, 1}, // unknown values
    };
    for (const Case& c : cases) {
        PrintSetup::Choices choices;
        choices.extent = c.extent;
        choices.scale = c.scale;
        choices.align = c.align;
        choices.orient = c.orient;
        PrintSetup::Sheet sheet;
        sheet.planFlag = c.planFlag;
        sheet.planCount = c.planCount;
        PrintSetup::Normalize(choices, sheet);
        EXPECT_EQ(c.extentOut, choices.extent) << c.extent;
        EXPECT_EQ(c.scaleOut, choices.scale) << c.scale;
        EXPECT_EQ(c.alignOut, choices.align) << c.align;
        EXPECT_EQ(c.orientOut, choices.orient) << c.orient;
    }
}

// Paper cut to the plan only for one plan at "Links oben" and not fitted, whatever ADAPT holds.
TEST(KxDrawPrintSetupTest, AdaptMode)
{
    struct Case
    {
        int align, scale, planCount, adapt, mode;
    } const cases[] = {{0, 1, 1, 1, 1}, {0, 1, 1, 0, 0}, {3, 1, 1, 1, 0}, {0, 2, 1, 1, 0}, {0, 0, 2, 1, 0}};
    for (const Case& c : cases) {
        PrintSetup::Choices choices;
        choices.align = c.align;
        choices.scale = c.scale;
        choices.adapt = c.adapt;
        EXPECT_EQ(c.mode, PrintSetup::AdaptMode(choices, c.planCount)) << c.align << c.scale << c.planCount;
    }
}

// Landscape swaps a page that is not yet wider than high; portrait one that is.
TEST(KxDrawPrintSetupTest, OrientedPageAndPlotPosition)
{
    EXPECT_EQ(QSizeF(297, 210), PrintSetup::OrientedPageSize(QSizeF(210, 297), 2));
    EXPECT_EQ(QSizeF(297, 210), PrintSetup::OrientedPageSize(QSizeF(297, 210), 2));
    EXPECT_EQ(QSizeF(210, 297), PrintSetup::OrientedPageSize(QSizeF(297, 210), 1));
    EXPECT_EQ(QSizeF(210, 297), PrintSetup::OrientedPageSize(QSizeF(210, 297), 1));
    EXPECT_EQ(QSizeF(297, 210), PrintSetup::OrientedPageSize(QSizeF(297, 210), 0));
    // A 10 x 5 plot on 21 x 29.7 paper.
    const QSizeF offsets[] = {{0, 0}, {0, 12.35}, {0, 24.7}, {5.5, 12.35}, {11, 0}, {11, 12.35}, {11, 24.7}};
    for (int align = 0; align < PrintSetup::kAlignments; ++align) {
        const QSizeF offset = PrintSetup::PlotOffset(align, QSizeF(21.0, 29.7), QSizeF(10.0, 5.0));
        EXPECT_NEAR(offsets[align].width(), offset.width(), 1e-9) << align;
        EXPECT_NEAR(offsets[align].height(), offset.height(), 1e-9) << align;
    }
}

TEST(KxDrawPrintSetupTest, PageMarks)
{
    PrintSetup setup;
    ASSERT_TRUE(setup.SetGrid(3, 2));
    EXPECT_EQ(6, setup.GetPageCount());
    // A click without Ctrl leaves one page marked; Ctrl toggles; a click outside changes nothing.
    EXPECT_TRUE(setup.ClickPage(0, 1, false));
    EXPECT_TRUE(setup.ClickPage(1, 2, true));
    EXPECT_FALSE(setup.ClickPage(2, 0, false));
    EXPECT_FALSE(setup.ClickPage(0, 3, true));
    EXPECT_EQ((std::vector<int>{1, 5}), setup.GetPageIndices());
    EXPECT_TRUE(setup.ClickPage(0, 1, true));
    EXPECT_EQ((std::vector<int>{5}), setup.GetPageIndices());
    // Beyond 2500 pages nothing can be marked.
    EXPECT_TRUE(setup.SetGrid(50, 50));
    EXPECT_EQ(2500, setup.GetPageCount());
    EXPECT_FALSE(setup.SetGrid(51, 50));
    EXPECT_EQ(0, setup.GetPageCount());
    EXPECT_FALSE(setup.ClickPage(0, 0, false));
}

namespace
{
using PrintDlg = KxDrawPrintDialog;

/// The dialog on an application whose printer writes PDF files of A4.
class KxDrawPrintDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        auto backend = std::make_unique<kxw::PdfPrinterBackend>();
        backend->AddPrinter(kxw::FakePrinter(QStringLiteral("PDF"), 150, QPageSize::A4, false));
        backend->AddPrinter(kxw::FakePrinter(QStringLiteral("A3"), 150, QPageSize::A3, false));
        backend->AddPrinter(
            kxw::FakePrinter(QStringLiteral("Datei"), 150, QPageSize::A4, false, QStringLiteral("FILE:")));
        printers = std::make_unique<kxw::PrinterService::Scoped>(std::move(backend));
    }

    /// A project view's dialog for a sheet of width x height cm at 1 : 1000 and a window of 300 x 200 pixels.
    int Run(double width, double height, const kxw::test::ModalDriver::DialogScript& script)
    {
        modal.onModal(PrintDlg::kTemplateId, script);
        dialog = std::make_unique<PrintDlg>(width, height, 0.001, 1.0, 1.0, QSize(300, 200), &info, 0, 1, nullptr);
        return int(dialog->DoModal());
    }

    int Stored(const char* key)
    {
        int value = -1;
        app.GetPersist()->LoadKey(1, QString::fromUtf16(PrintDlg::kSection), QString::fromUtf8(key), &value);
        return value;
    }

    std::unique_ptr<kxw::PrinterService::Scoped> printers;
    kxw::test::ModalDriver modal;
    KxPrintInfo info;
    std::unique_ptr<PrintDlg> dialog;
};
} // namespace

// The defaults of a project view, the choices stored on OK and shown again at the next opening.
TEST_F(KxDrawPrintDialogTest, ChoicesAreStoredAndReadBack)
{
    ASSERT_EQ(IDOK, Run(30.0, 20.0, [](kxw::test::UiProbe& d) {
                  EXPECT_EQ(QStringLiteral("Druck / Plot von Projekt"), d.caption());
                  EXPECT_EQ((QStringList{QStringLiteral("Ganzer Plan"), QStringLiteral("Aktueller Ausschnitt")}),
                            d.comboItems(PrintDlg::kExtentList));
                  EXPECT_EQ(7, d.comboItems(PrintDlg::kAlignList).size());
                  EXPECT_EQ(0, d.comboSel(PrintDlg::kExtentList));
                  EXPECT_FALSE(d.enabled(PrintDlg::kOwnScale)) << "a project has no own plan scale";
                  EXPECT_FALSE(d.enabled(PrintDlg::kOptionsButton)) << "the drawing options are not a project's";
                  EXPECT_EQ(1, d.check(PrintDlg::kCurrentScale));
                  EXPECT_EQ(0, d.check(PrintDlg::kLandscapeCheck));
                  EXPECT_EQ(QStringLiteral("PDF ( 210mm x 297mm )"), d.text(PrintDlg::kPrinterText));
                  // 30 x 20 cm on A4 portrait: two tiles across, so no position and no cut paper.
                  EXPECT_EQ(QStringLiteral("30.0 x 20.0 cm"), d.text(PrintDlg::kPlotSizeText));
                  EXPECT_EQ(QStringLiteral("1 : 1000"), d.text(PrintDlg::kScaleText));
                  EXPECT_FALSE(d.enabled(PrintDlg::kAlignList));
                  d.click(PrintDlg::kLandscapeCheck);
                  // Landscape: 29.7 cm across, still two tiles for 30 cm.
                  EXPECT_EQ(QStringLiteral("PDF ( 297mm x 210mm )"), d.text(PrintDlg::kPrinterText));
                  d.click(PrintDlg::kFittedScale);
                  EXPECT_TRUE(d.enabled(PrintDlg::kAlignList));
                  EXPECT_FALSE(d.enabled(PrintDlg::kAdaptCheck)) << "no cut paper for a fitted plot";
                  d.select(PrintDlg::kAlignList, 3);
                  d.select(PrintDlg::kExtentList, 1);
                  d.click(IDOK);
              }));
    EXPECT_EQ(1, dialog->GetExtent());
    EXPECT_EQ(2, dialog->GetScale());
    EXPECT_EQ(2, dialog->GetOrientation());
    EXPECT_EQ(3, dialog->GetAlign());
    EXPECT_EQ(1, dialog->GetPageCount());
    EXPECT_EQ(1, Stored("EXTENT"));
    EXPECT_EQ(2, Stored("SCALE"));
    EXPECT_EQ(2, Stored("ORIENT"));
    EXPECT_EQ(3, Stored("ALIGN"));
    EXPECT_EQ(0, Stored("ADAPT"));
    EXPECT_EQ(9, Stored("PAPER"));

    Run(30.0, 20.0, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(1, d.comboSel(PrintDlg::kExtentList));
        EXPECT_EQ(1, d.check(PrintDlg::kFittedScale));
        EXPECT_EQ(1, d.check(PrintDlg::kLandscapeCheck));
        EXPECT_EQ(3, d.comboSel(PrintDlg::kAlignList));
        d.click(IDCANCEL);
    });
    // Without showing it the dialog has the same choices.
    PrintDlg loaded(30.0, 20.0, 0.001, 1.0, 1.0, QSize(300, 200), &info, 0, 1, nullptr);
    loaded.LoadSettings();
    EXPECT_EQ(1, loaded.GetExtent());
    EXPECT_EQ(2, loaded.GetScale());
    EXPECT_EQ(3, loaded.GetAlign());
}

// Several plans offer only "Ganzer Plan" (a stored section becomes the whole plan) under the caption of the count; a
// plan 50 pages wide opens fitted when its own or the current scale was stored, and keeps a stored fitted scale.
TEST_F(KxDrawPrintDialogTest, SeveralPlansPrintWholeAndAWidePlanOpensFittedUnlessFittedWasStored)
{
    const QString section = QString::fromUtf16(PrintDlg::kSection);
    int extent = 1;
    int scale = 0;
    app.GetPersist()->SaveKey(1, section, QStringLiteral("EXTENT"), &extent);
    app.GetPersist()->SaveKey(1, section, QStringLiteral("SCALE"), &scale);
    modal.onModal(PrintDlg::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(QStringLiteral("Druck / Plot von 3 gewählten Plänen"), d.caption());
        EXPECT_EQ(QStringList{QStringLiteral("Ganzer Plan")}, d.comboItems(PrintDlg::kExtentList));
        EXPECT_EQ(0, d.comboSel(PrintDlg::kExtentList));
        EXPECT_EQ(1, d.check(PrintDlg::kOwnScale));
        EXPECT_TRUE(d.enabled(PrintDlg::kOptionsButton));
        d.click(IDCANCEL);
    });
    PrintDlg several(40.0, 20.0, 0.001, 1.0, 1.0, QSize(300, 200), &info, 1, 3, nullptr);
    several.DoModal();
    EXPECT_EQ(0, several.GetExtent());

    struct Case
    {
        int pagesAcross, stored, opened;
    } const cases[] = {{50, 0, 2}, {50, 1, 2}, {50, 2, 2}, {49, 0, 0}, {49, 1, 1}};
    for (const Case& c : cases) {
        int stored = c.stored;
        app.GetPersist()->SaveKey(1, section, QStringLiteral("SCALE"), &stored);
        modal.onModal(PrintDlg::kTemplateId, [&c](kxw::test::UiProbe& d) {
            EXPECT_EQ(1, d.check(PrintDlg::kOwnScale + c.opened)) << c.pagesAcross << " pages, stored " << c.stored;
            EXPECT_EQ(2, d.comboItems(PrintDlg::kExtentList).size()) << "one plan: both extents";
            d.click(IDCANCEL);
        });
        // The plan's width in pages of A4 across at its own scale.
        PrintDlg wide(c.pagesAcross * 21.0, 20.0, 0.001, 1.0, 1.0, QSize(300, 200), &info, 1, 1, nullptr);
        wide.DoModal();
    }
}

// A project 60 pages wide opens fitted onto one page; at the current scale its grid has more than 2500 pages,
// which cannot be marked or confirmed.
TEST_F(KxDrawPrintDialogTest, TooManyPagesCannotBeConfirmed)
{
    Run(60 * 21.0, 60 * 29.7, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(1, d.check(PrintDlg::kFittedScale));
        EXPECT_EQ(PrintDlg::kFittedScale, d.focusId());
        EXPECT_TRUE(d.enabled(IDOK));
        d.click(PrintDlg::kCurrentScale);
        EXPECT_FALSE(d.enabled(IDOK));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(0, dialog->GetPageCount());
    EXPECT_EQ(-1, Stored("SCALE")) << "nothing stored on cancel";
}

// Clicks into the preview: without Ctrl one page stays marked, Ctrl toggles, outside nothing changes.
TEST_F(KxDrawPrintDialogTest, PagesMarkedByClicks)
{
    ASSERT_EQ(IDOK, Run(2.4 * 21.0, 1.6 * 29.7, [this](kxw::test::UiProbe& d) {
                  PrintDlg& dlg = *dialog;
                  ASSERT_EQ(3, dlg.GetGrid().columns);
                  ASSERT_EQ(2, dlg.GetGrid().rows);
                  EXPECT_EQ(6, dlg.GetPageCount());
                  dlg.MarkPageAt(dlg.PageRect(0, 1).center(), false);
                  dlg.MarkPageAt(dlg.PageRect(1, 2).center(), true);
                  dlg.MarkPageAt(dlg.PageRect(1, 2).bottomRight() + QPoint(40, 40), false);
                  EXPECT_EQ((std::vector<int>{1, 5}), dlg.GetPageIndices());
                  d.click(IDOK);
              }));
    EXPECT_EQ((std::vector<int>{1, 5}), dialog->GetPageIndices());
}

// Another printer chosen in the printer set-up: its page makes the grid; its name is stored on OK.
TEST_F(KxDrawPrintDialogTest, PrinterSetUpChangesThePages)
{
    modal.onFileDialog([](kxw::FileDialogRecord& record) {
        EXPECT_EQ(kxw::FileDialogRecord::Kind::PrintSetup, record.kind);
        EXPECT_EQ(QStringLiteral("PDF"), record.fileName);
        record.fileName = QStringLiteral("A3");
        return true;
    });
    ASSERT_EQ(IDOK, Run(25.0, 20.0, [this](kxw::test::UiProbe& d) {
                  // 25 cm across: two A4 tiles, one A3 page.
                  EXPECT_EQ(2, dialog->GetGrid().columns);
                  EXPECT_FALSE(d.enabled(PrintDlg::kAlignList));
                  d.click(PrintDlg::kPrinterSetupButton);
                  EXPECT_EQ(QStringLiteral("A3 ( 297mm x 420mm )"), d.text(PrintDlg::kPrinterText));
                  EXPECT_EQ(1, dialog->GetGrid().columns);
                  EXPECT_TRUE(d.enabled(PrintDlg::kAlignList));
                  EXPECT_TRUE(d.enabled(PrintDlg::kAdaptCheck));
                  d.click(IDOK);
              }));
    QString stored;
    app.GetPersist()->LoadKey(1, QString::fromUtf16(PrintDlg::kSection), QStringLiteral("PNAME"), &stored);
    EXPECT_EQ(QStringLiteral("A3"), stored);
    EXPECT_EQ(QStringLiteral("A3"), app.GetPrinterName(0));
}

// A printer on the port "FILE:" prints to a file only: the box is ticked and locked.
TEST_F(KxDrawPrintDialogTest, FilePortForcesPrintToFile)
{
    ASSERT_EQ(1, app.SetPrinterName(QStringLiteral("Datei")));
    Run(25.0, 20.0, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(1, d.check(PrintDlg::kFileCheck));
        EXPECT_FALSE(d.enabled(PrintDlg::kFileCheck));
        d.click(IDCANCEL);
    });
}
