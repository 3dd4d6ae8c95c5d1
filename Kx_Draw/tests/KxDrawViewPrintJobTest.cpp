// Tests of the print job of the plan view onto PDF pages, read back with poppler (pdfinfo for the pages and their
// size, pdftoppm for the ink on each page): a sheet at true scale tiled over A4, chosen pages of several sheets in
// sheet order, paper cut to the sheet, and a stopped job. Skipped only when poppler-utils is missing.

#include "KxDrawViewTestSupport.h"
#include "app/ui/KxCoreApp.h"
#include "engine/KxPdfPrintTarget.h"
#include "engine/KxPrintTarget.h"
#include "engine/KxPrintInfo.h"
#include "engine/ui/KxSheetView.h"
#include "files/ui/KxFileDialog.h"
#include "platform/KxIds.h"
#include "platform/KxPrinterService.h"
#include "plot/ui/KxDrawPrintDialog.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <vector>

using kxviewtest::RedLine;

namespace
{
/// pdfinfo's answer for a file: its page count and the size of its first page (mm); -1 pages when unreadable.
struct KxPrintedPdf
{
    int pages = -1;
    QSizeF pageMm;
};

KxPrintedPdf ReadPrintedPdf(const QString& file)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {file});
    KxPrintedPdf result;
    if (!pdfinfo.waitForFinished(10000) || pdfinfo.exitCode() != 0) return result;
    const QString text = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(text);
    if (pages.hasMatch()) result.pages = pages.captured(1).toInt();
    // Points of 1/72 inch to millimetres.
    if (size.hasMatch()) result.pageMm = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()) * 25.4 / 72.0;
    return result;
}

/// A PDF target on A4 paper whose printer tells of a page half as wide and high (A5 in the upper left corner):
/// what is drawn beyond that page shows on the paper.
class KxHalfPagePrintTarget : public KxPdfPrintTarget
{
public:
    explicit KxHalfPagePrintTarget(const QString& file) : KxPdfPrintTarget(file, QSizeF(210.0, 297.0), 72) {}
    QSizeF PageSizeMm() const override { return KxPdfPrintTarget::PageSizeMm() / 2.0; }
    QSize PageSizePixels() const override { return KxPdfPrintTarget::PageSizePixels() / 2; }
};

class KxDrawViewPrintJobTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) is not installed";
    }

    /// A site plan of width x height cm at 1 : 500.
    KxDrawSheet* SizedSheet(const QString& name, double width, double height)
    {
        const double params[8] = {0.0, 0.0, 100.0 / 500, 0.0, 0.0, 100.0 / 500, width, height};
        doc.StartSheet(params, 0, kSheetSitePlan, name, -1);
        doc.EndSheet();
        return doc.GetSheet(doc.GetSheetCount(-1) - 1);
    }

    /// The job of the sheets at true scale, orientation given, on A4 written to the file.
    int Print(const std::vector<KxDrawSheet*>& sheets, int orientation, const QString& file)
    {
        view.m_arrPrnSheets = sheets;
        view.m_nPrnOrient = short(orientation);
        view.m_nPrnScale = 0;
        view.m_nPrnExtent = 0;
        KxPdfPrintTarget target(file, QSizeF(210.0, 297.0), 72);
        KxPrintInfo info;
        return view.PrintJob(target, info, feedback);
    }

    /// Rows (pixels from the top at 20 dots per inch) of the page (1-based) that hold ink; empty for a blank page.
    std::vector<int> InkRows(const QString& file, int page) const { return Ink(file, page, false); }
    /// The same for columns (pixels from the left).
    std::vector<int> InkColumns(const QString& file, int page) const { return Ink(file, page, true); }

    std::vector<int> Ink(const QString& file, int page, bool columns) const
    {
        const QString base = temp.filePath(QStringLiteral("page"));
        const QString number = QString::number(page);
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-gray"), QStringLiteral("-f"),
                           number, QStringLiteral("-l"), number, QStringLiteral("-singlefile"), file, base});
        const QImage image(base + QStringLiteral(".pgm"));
        QFile::remove(base + QStringLiteral(".pgm"));
        std::vector<int> lines;
        const int outer = columns ? image.width() : image.height();
        const int inner = columns ? image.height() : image.width();
        for (int a = 0; a < outer; ++a)
            for (int b = 0; b < inner; ++b)
                if (qGray(columns ? image.pixel(a, b) : image.pixel(b, a)) < 200) {
                    lines.push_back(a);
                    break;
                }
        return lines;
    }

    QString Pdf(const char* name) const { return temp.filePath(QString::fromUtf8(name) + QStringLiteral(".pdf")); }

    QTemporaryDir temp;
    KxRecordingFeedback feedback;
};

/// The job started from the view's print command: an application with its installation and a PDF printer on A4,
/// the print dialog scripted.
class KxDrawViewPrintCommandTest : public KxDrawViewPrintJobTest
{
protected:
    void SetUp() override
    {
        processDir = QDir::currentPath();
        KxDrawViewPrintJobTest::SetUp();
        if (IsSkipped()) return;
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + QStringLiteral("/install/")).work.isEmpty());
        auto backend = std::make_unique<kxw::PdfPrinterBackend>();
        backend->AddPrinter(kxw::FakePrinter(QStringLiteral("PDF"), 72, QPageSize::A4, false, Pdf("command")));
        printers = std::make_unique<kxw::PrinterService::Scoped>(std::move(backend));
    }
    // The installation and the file dialog leave the process in folders that go with the test.
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        QDir::setCurrent(processDir);
        KxDrawViewPrintJobTest::TearDown();
    }

    /// The document's sheet list, which names the sheets to print (the selected one when none is checked).
    void OpenSheetList()
    {
        ASSERT_TRUE(list.CreateView(&mainWindow, 1));
        doc.AddView(&list);
        list.OnInitialUpdate();
    }

    QString processDir;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    KxSheetView list;
    std::unique_ptr<kxw::PrinterService::Scoped> printers;
    kxw::test::ModalDriver modal;
};
} // namespace

// 60 x 40 cm on A4 portrait: 3 columns and 2 rows. A line in the top left corner of the sheet lands on page 1, one
// in the bottom right corner on page 6; the pages between stay blank. The screen factors come back.
TEST_F(KxDrawViewPrintJobTest, TrueScaleSheetTilesOverSixA4Pages)
{
    KxDrawSheet* sheet = SizedSheet(QStringLiteral("Lageplan"), 60.0, 40.0);
    RedLine(sheet, {{2.0, 38.0}, {8.0, 38.0}});
    RedLine(sheet, {{50.0, 2.0}, {58.0, 2.0}});
    OpenView(sheet);
    const double screenFactor = view.m_xCmToPixelFact;
    const QString file = Pdf("tiles");

    ASSERT_EQ(Print({sheet}, 1, file), 1);

    const KxPrintedPdf pdf = ReadPrintedPdf(file);
    EXPECT_EQ(pdf.pages, 6);
    EXPECT_NEAR(pdf.pageMm.width(), 210.0, 0.5);
    EXPECT_NEAR(pdf.pageMm.height(), 297.0, 0.5);
    EXPECT_EQ(view.m_nPagesX, 3);
    EXPECT_EQ(view.m_nPagesY, 2);
    EXPECT_FALSE(InkRows(file, 1).empty());
    EXPECT_FALSE(InkRows(file, 6).empty());
    for (int blank : {2, 3, 5}) EXPECT_TRUE(InkRows(file, blank).empty()) << "page " << blank;

    EXPECT_EQ(feedback.Texts(), QStringList{QStringLiteral("Drucke...")});
    EXPECT_EQ(feedback.Percents().size(), 6);
    EXPECT_EQ(view.IsPrinting(), 0);
    EXPECT_DOUBLE_EQ(view.m_xCmToPixelFact, screenFactor);
}

// A line across the lower row of pages is drawn whole on each of them, whatever clip the page before left on the
// printer's painter (at 20 dots per inch a page is 165 pixels wide).
TEST_F(KxDrawViewPrintJobTest, EveryPageIsDrawnWhole)
{
    KxDrawSheet* sheet = SizedSheet(QStringLiteral("Lageplan"), 60.0, 40.0);
    RedLine(sheet, {{0.5, 39.5}, {59.5, 39.5}});
    RedLine(sheet, {{0.5, 5.0}, {59.5, 5.0}});
    OpenView(sheet);
    const QString file = Pdf("across");
    ASSERT_EQ(Print({sheet}, 1, file), 1);
    // The pages of the first two columns are crossed wholly.
    for (int page : {1, 2, 4, 5}) EXPECT_GT(InkColumns(file, page).size(), 150u) << "page " << page;
}

// One chosen page (column 1, row 0) of three sheets: the job's pages 1 to 3 are that page of the first, second and
// third sheet - each sheet's mark, lower on each further sheet, is on its own page.
TEST_F(KxDrawViewPrintJobTest, ChosenPagesOfSeveralSheetsFollowInSheetOrder)
{
    std::vector<KxDrawSheet*> sheets;
    for (int k = 0; k < 3; ++k) {
        KxDrawSheet* sheet = SizedSheet(QStringLiteral("Plan %1").arg(k + 1), 60.0, 40.0);
        const double y = 36.0 - 8.0 * k;
        RedLine(sheet, {{25.0, y}, {38.0, y}});
        sheets.push_back(sheet);
    }
    OpenView(sheets.front());
    view.m_pPrnPages = {1};
    const QString file = Pdf("sheets");
    ASSERT_EQ(Print(sheets, 1, file), 1);

    EXPECT_EQ(ReadPrintedPdf(file).pages, 3);
    int previous = -1;
    for (int page = 1; page <= 3; ++page) {
        const std::vector<int> rows = InkRows(file, page);
        ASSERT_FALSE(rows.empty()) << "page " << page;
        EXPECT_GT(rows.front(), previous) << "page " << page;
        previous = rows.front();
    }
}

// A job whose first sheet lies on one A4 page gives every sheet one page: a further sheet of 60 x 40 cm at true
// scale prints whole on it, fitted (0.35 of its size), with both of its far corners, not only its part on the first
// page of its own grid.
TEST_F(KxDrawViewPrintJobTest, LargerFurtherSheetPrintsWholeFittedOnItsOnePage)
{
    KxDrawSheet* first = SizedSheet(QStringLiteral("Plan 1"), 20.0, 28.0);
    RedLine(first, {{2.0, 26.0}, {8.0, 26.0}});
    KxDrawSheet* large = SizedSheet(QStringLiteral("Plan 2"), 60.0, 40.0);
    RedLine(large, {{2.0, 38.0}, {8.0, 38.0}});
    RedLine(large, {{50.0, 2.0}, {58.0, 2.0}});
    OpenView(first);
    const QString file = Pdf("fitted");
    ASSERT_EQ(Print({first, large}, 1, file), 1);

    EXPECT_EQ(ReadPrintedPdf(file).pages, 2);
    // At 20 dots per inch the page is 165 x 234 pixels; fitted, the sheet is 21 x 14 cm (165 x 110 pixels) and the
    // lines lie about 0.7 and 13.3 cm from its top, 0.7 to 2.8 and 17.5 to 20.3 cm from its left edge.
    const std::vector<int> rows = InkRows(file, 2);
    const std::vector<int> columns = InkColumns(file, 2);
    ASSERT_FALSE(rows.empty());
    ASSERT_FALSE(columns.empty());
    EXPECT_LT(rows.front(), 15);
    EXPECT_GT(rows.back(), 95);
    EXPECT_LT(rows.back(), 115);
    EXPECT_LT(columns.front(), 15);
    EXPECT_GT(columns.back(), 150);
    EXPECT_LE(columns.back(), 165);
}

// An A1 sheet (84.1 x 59.4 cm) in landscape with the paper cut to it: one page of 843 x 596 mm.
TEST_F(KxDrawViewPrintJobTest, AdaptedPaperFitsTheSheetPlusTwoMillimetres)
{
    KxDrawSheet* sheet = SizedSheet(QStringLiteral("A1"), 84.1, 59.4);
    RedLine(sheet, {{1.0, 1.0}, {83.0, 58.0}});
    OpenView(sheet);
    view.m_bPrnAdaptPaper = 1;
    view.m_pPrnPages = {0};
    const QString file = Pdf("adapted");
    ASSERT_EQ(Print({sheet}, 2, file), 1);

    const KxPrintedPdf pdf = ReadPrintedPdf(file);
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_NEAR(pdf.pageMm.width(), 843.0, 0.5);
    EXPECT_NEAR(pdf.pageMm.height(), 596.0, 0.5);
}

// A stop asked for at the progress of the first or a later page drops the document: no file is left.
TEST_F(KxDrawViewPrintJobTest, StoppedJobLeavesNoFile)
{
    KxDrawSheet* sheet = SizedSheet(QStringLiteral("Lageplan"), 60.0, 40.0);
    RedLine(sheet, {{2.0, 38.0}, {8.0, 38.0}});
    OpenView(sheet);
    for (int stop : {1, 2, 4}) {
        feedback = KxRecordingFeedback();
        feedback.StopAtProgress(stop);
        const QString file = Pdf("stopped");
        EXPECT_EQ(Print({sheet}, 1, file), 0) << "stop " << stop;
        EXPECT_FALSE(QFile::exists(file)) << "stop " << stop;
        EXPECT_EQ(view.IsPrinting(), 0);
    }
}

// The print command shows the print dialog; landscape with the first page alone marked prints that one page in
// landscape, and the application's orientation is portrait again afterwards.
TEST_F(KxDrawViewPrintCommandTest, PrintCommandPrintsThePagesMarkedInTheDialog)
{
    KxDrawSheet* sheet = SizedSheet(QStringLiteral("Lageplan"), 60.0, 40.0);
    // A frame filling the sheet: its area needs no fitting.
    RedLine(sheet, {{0.5, 0.5}, {59.5, 0.5}, {59.5, 39.5}, {0.5, 39.5}, {0.5, 0.5}});
    OpenView(sheet);
    OpenSheetList();
    ASSERT_EQ(app.GetPrinterName(0), QStringLiteral("PDF"));
    app.SetPrintingOrientation(1);
    modal.onModal(KxDrawPrintDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxDrawPrintDialog*>(d.dialog());
        ASSERT_TRUE(dialog);
        d.click(KxDrawPrintDialog::kLandscapeCheck);
        dialog->MarkPageAt(dialog->PageRect(0, 0).center(), false);
        EXPECT_EQ(dialog->GetPageCount(), 1);
        d.click(IDOK);
    });
    view.SendMessage(kxm::WM_COMMAND, KxDrawView::kPrintCommand, 0);

    const KxPrintedPdf pdf = ReadPrintedPdf(Pdf("command"));
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_GT(pdf.pageMm.width(), pdf.pageMm.height());
    EXPECT_FALSE(InkRows(Pdf("command"), 1).empty());
    EXPECT_EQ(app.GetPrintingOrientation(), 1);
    EXPECT_EQ(view.IsPrinting(), 0);
}

// The pages (row 0, column 1) and (row 1, column 2) of the 2 x 3 grid of a 60 x 40 cm sheet on A4 portrait, marked
// in the dialog, are the indices 1 and 5 and the two printed pages: each holds the line of its tile and no other.
// Tile k (row-major) has a line 1 + 1.5k cm below its top edge, from 5 to 15 cm right of its left edge; at 20 dots
// per inch a centimetre is 7.87 pixels.
TEST_F(KxDrawViewPrintCommandTest, TheTwoMarkedPagesOfTheGridAreExactlyThePrintedTiles)
{
    KxDrawSheet* sheet = SizedSheet(QStringLiteral("Lageplan"), 60.0, 40.0);
    for (int k = 0; k < 6; ++k) {
        const double left = (k % 3) * 21.0;
        const double y = 40.0 - (k / 3) * 29.7 - (1.0 + 1.5 * k);
        RedLine(sheet, {{left + 5.0, y}, {left + 15.0, y}});
    }
    OpenView(sheet);
    OpenSheetList();
    // The lines fill the sheet only in part: its area stays as it is ("&Nein").
    modal.onBoxContaining(QStringLiteral("Soll die Planfläche angepasst werden"), -2);
    std::vector<int> indices;
    modal.onModal(KxDrawPrintDialog::kTemplateId, [&indices](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxDrawPrintDialog*>(d.dialog());
        ASSERT_TRUE(dialog);
        dialog->MarkPageAt(dialog->PageRect(0, 1).center(), false);
        dialog->MarkPageAt(dialog->PageRect(1, 2).center(), true);
        indices = dialog->GetPageIndices();
        d.click(IDOK);
    });
    view.SendMessage(kxm::WM_COMMAND, KxDrawView::kPrintCommand, 0);
    EXPECT_EQ(indices, (std::vector<int>{1, 5}));

    const KxPrintedPdf pdf = ReadPrintedPdf(Pdf("command"));
    ASSERT_EQ(pdf.pages, 2);
    EXPECT_NEAR(pdf.pageMm.width(), 210.0, 0.5);
    EXPECT_NEAR(pdf.pageMm.height(), 297.0, 0.5);
    const int tiles[] = {1, 5};
    for (int page = 1; page <= 2; ++page) {
        const double row = (1.0 + 1.5 * tiles[page - 1]) * 20.0 / 2.54;
        const std::vector<int> rows = InkRows(Pdf("command"), page);
        ASSERT_FALSE(rows.empty()) << "page " << page;
        EXPECT_NEAR(rows.front(), row, 2.0) << "page " << page;
        EXPECT_NEAR(rows.back(), row, 2.0) << "page " << page;
        const std::vector<int> columns = InkColumns(Pdf("command"), page);
        ASSERT_FALSE(columns.empty());
        EXPECT_NEAR(columns.front(), 5.0 * 20.0 / 2.54, 2.0);
        EXPECT_NEAR(columns.back(), 15.0 * 20.0 / 2.54, 2.0);
    }
}

// Leaving the dialog prints nothing.
TEST_F(KxDrawViewPrintCommandTest, CancelledDialogPrintsNothing)
{
    KxDrawSheet* sheet = SizedSheet(QStringLiteral("Lageplan"), 60.0, 40.0);
    OpenView(sheet);
    OpenSheetList();
    bool shown = false;
    modal.onModal(KxDrawPrintDialog::kTemplateId, [&shown](kxw::test::UiProbe& d) {
        shown = true;
        d.click(IDCANCEL);
    });
    view.SendMessage(kxm::WM_COMMAND, KxDrawView::kPrintCommand, 0);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(QFile::exists(Pdf("command")));
    EXPECT_EQ(view.IsPrinting(), 0);
}

// "Drucke auf Datei": the marked pages go into the file chosen on OK, as a PDF of the printer's pages, and nothing
// goes to the printer.
TEST_F(KxDrawViewPrintCommandTest, PrintToFileWritesTheChosenFile)
{
    KxDrawSheet* sheet = SizedSheet(QStringLiteral("Lageplan"), 60.0, 40.0);
    RedLine(sheet, {{0.5, 0.5}, {59.5, 0.5}, {59.5, 39.5}, {0.5, 39.5}, {0.5, 0.5}});
    OpenView(sheet);
    OpenSheetList();
    const QString target = temp.filePath(QStringLiteral("plan.PRN"));
    modal.onModal(KxFileDialog::kTemplateId, [&target](kxw::test::UiProbe& ui) {
        ui.type(1156, target);
        ui.click(IDOK); // the dialog moves into the typed folder first
        ui.click(IDOK);
    });
    int marked = 0;
    modal.onModal(KxDrawPrintDialog::kTemplateId, [&marked](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxDrawPrintDialog*>(d.dialog());
        ASSERT_TRUE(dialog);
        marked = dialog->GetPageCount();
        d.click(KxDrawPrintDialog::kFileCheck);
        d.click(IDOK);
    });
    view.SendMessage(kxm::WM_COMMAND, KxDrawView::kPrintCommand, 0);
    const KxPrintedPdf pdf = ReadPrintedPdf(target);
    EXPECT_GT(marked, 1);
    EXPECT_EQ(pdf.pages, marked);
    EXPECT_FALSE(InkRows(target, 1).empty());
    EXPECT_FALSE(QFile::exists(Pdf("command"))) << "nothing went to the printer";
}

// The preview draws the pages of the last print: as many, with the same ink on the same pages.
TEST_F(KxDrawViewPrintJobTest, PreviewShowsThePagesOfThePrint)
{
    KxDrawSheet* sheet = SizedSheet(QStringLiteral("Lageplan"), 60.0, 40.0);
    RedLine(sheet, {{2.0, 38.0}, {8.0, 38.0}});
    RedLine(sheet, {{50.0, 2.0}, {58.0, 2.0}});
    OpenView(sheet);
    ASSERT_EQ(Print({sheet}, 1, Pdf("print")), 1);

    std::unique_ptr<QPrintPreviewDialog> preview = view.MakePrintPreview();
    ASSERT_TRUE(preview);
    QPrinter* printer = preview->printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(Pdf("preview"));
    emit preview->paintRequested(printer);
    EXPECT_EQ(ReadPrintedPdf(Pdf("preview")).pages, 6);
    for (int page = 1; page <= 6; ++page)
        EXPECT_EQ(InkRows(Pdf("preview"), page).empty(), InkRows(Pdf("print"), page).empty()) << "page " << page;
    EXPECT_FALSE(InkRows(Pdf("preview"), 1).empty());
    EXPECT_EQ(view.IsPrinting(), 0);
}

// Each page is clipped to its page: a line across the whole sheet leaves no ink beyond the page on any paper (at 20
// dots per inch the half page is 82 x 117 pixels).
TEST_F(KxDrawViewPrintJobTest, NothingIsDrawnBeyondThePage)
{
    KxDrawSheet* sheet = SizedSheet(QStringLiteral("Lageplan"), 30.0, 20.0);
    RedLine(sheet, {{0.5, 19.0}, {29.5, 19.0}});
    OpenView(sheet);
    view.m_arrPrnSheets = {sheet};
    view.m_nPrnOrient = 1;
    const QString file = Pdf("half");
    {
        KxHalfPagePrintTarget target(file);
        KxPrintInfo info;
        ASSERT_EQ(view.PrintJob(target, info, feedback), 1);
    }
    // 30 / 10.5 -> 3 columns, 20 / 14.85 -> 2 rows.
    ASSERT_EQ(ReadPrintedPdf(file).pages, 6);
    for (int page = 1; page <= 3; ++page) {
        const std::vector<int> columns = InkColumns(file, page);
        const std::vector<int> rows = InkRows(file, page);
        ASSERT_FALSE(columns.empty()) << "page " << page;
        EXPECT_LE(columns.back(), 83) << "page " << page;
        EXPECT_LE(rows.back(), 118) << "page " << page;
    }
}
