// Tests of the print job of a project view on the application's printer (a PDF printer): the set-up dialog's
// tiles and a page range, a cancelled job, a set-up without a marked page, print to a file, and the preview, whose
// pages are the printed ones.

#include "KxCoorDisplayTestSupport.h"
#include "engine/KxPrintInfo.h"
#include "files/ui/KxFileDialog.h"
#include "platform/KxIds.h"
#include "platform/KxPrinterService.h"
#include "plot/ui/KxDrawPrintDialog.h"
#include "project/ui/KxMainView.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include <memory>

namespace
{
using PrintDlg = KxDrawPrintDialog;

class KxCoorViewPrintJobTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        processDir = QDir::currentPath();
        KxDataFoldersFixture::SetUp();
        auto backend = std::make_unique<kxw::PdfPrinterBackend>();
        backend->AddPrinter(kxw::FakePrinter(QStringLiteral("PDF"), 72, QPageSize::A4, false, Pdf("plan")));
        printers = std::make_unique<kxw::PrinterService::Scoped>(std::move(backend));
        project.AddPoints(
            {{"1", 100.0, 200.0, 50.0, "A"}, {"2", 160.0, 230.0, 1e100, "A"}, {"3", 130.0, 215.0, 51.0, "B"}});
        view = std::make_unique<KxMainView>();
        ASSERT_TRUE(view->CreateView(nullptr, 0, &project));
    }

    // The file dialog leaves the process in the installation's working folder, which goes with the test.
    void TearDown() override { QDir::setCurrent(processDir); }

    QString Pdf(const char* name) const { return temp.filePath(QString::fromUtf8(name) + QStringLiteral(".pdf")); }

    /// Sizes the window to the centimetres on the screen and fits the project.
    void WindowCm(double width, double height)
    {
        const double perCm = view->m_dScreenPixel / 100.0;
        const int cx = int(width * perCm + 0.5), cy = int(height * perCm + 0.5);
        view->GetWidget()->resize(cx, cy);
        view->OnSize(cx, cy);
        view->RefreshView(7, 0, nullptr);
    }

    /// The set-up confirmed with the visible window at the current scale.
    void ConfirmWindow()
    {
        modal.onModal(PrintDlg::kTemplateId, [](kxw::test::UiProbe& d) {
            d.select(PrintDlg::kExtentList, 1);
            d.click(PrintDlg::kCurrentScale);
            d.click(IDOK);
        });
    }

    /// pdfinfo's page count of the file; -1 without pdfinfo or file.
    static int PdfPages(const QString& file)
    {
        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdfinfo"), {file});
        if (!pdfinfo.waitForFinished(10000) || pdfinfo.exitCode() != 0) return -1;
        for (const QString& line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(u'\n'))
            if (line.startsWith(u"Pages:")) return line.mid(6).trimmed().toInt();
        return -1;
    }

    /// The page (1-based) of the file rendered in grey at 20 dots per inch.
    QImage PdfPage(const QString& file, int page) const
    {
        const QString base = temp.filePath(QStringLiteral("page"));
        const QString number = QString::number(page);
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-gray"), QStringLiteral("-f"),
                           number, QStringLiteral("-l"), number, QStringLiteral("-singlefile"), file, base});
        QImage image(base + QStringLiteral(".pgm"));
        QFile::remove(base + QStringLiteral(".pgm"));
        return image;
    }

    static bool HavePoppler()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
               !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
    }

    QString processDir;
    std::unique_ptr<kxw::PrinterService::Scoped> printers;
    kxw::test::ModalDriver modal;
    kxcoordisplaytest::KxTestProject project;
    std::unique_ptr<KxMainView> view;
    KxRecordingFeedback feedback;
};
} // namespace

// A window of 30 x 40 cm on A4 portrait is a 2 x 2 tiling; the pages 2 to 3 of the job are two pages.
TEST_F(KxCoorViewPrintJobTest, PageRangeOfTheTiles)
{
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
    WindowCm(30.0, 40.0);
    ConfirmWindow();
    KxPrintInfo info;
    info.nFromPage = 2;
    info.nToPage = 3;
    ASSERT_EQ(1, view->PrintJob(info, feedback));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), view->GetPrintTiles());
    EXPECT_EQ(4, info.nMaxPage);
    EXPECT_EQ(2, PdfPages(Pdf("plan")));
    EXPECT_EQ(QStringList{QStringLiteral("Drucke...")}, feedback.Texts());
    EXPECT_EQ((QList<double>{0.0, 50.0}), feedback.Percents());
    EXPECT_EQ(0, view->IsPrinting());
}

// A stop at the progress text, before the first or before the second page: nothing is printed and no file is
// left behind.
TEST_F(KxCoorViewPrintJobTest, CancelLeavesNoFile)
{
    WindowCm(30.0, 40.0);
    for (int stop : {1, 2, 3}) {
        ConfirmWindow();
        KxRecordingFeedback stopping;
        stopping.StopAtProgress(stop);
        KxPrintInfo info;
        EXPECT_EQ(0, view->PrintJob(info, stopping)) << stop;
        EXPECT_FALSE(QFile::exists(Pdf("plan"))) << stop;
        EXPECT_EQ(0, view->IsPrinting());
    }
}

// OK without a marked page prints nothing: the message of an operation not carried out, and the printer's
// orientation as before.
TEST_F(KxCoorViewPrintJobTest, SetUpWithoutPagesIsRefused)
{
    WindowCm(15.0, 10.0);
    ASSERT_EQ(QStringLiteral("PDF"), app.GetPrinterName(0));
    app.SetPrintingOrientation(1);
    modal.onModal(PrintDlg::kTemplateId, [](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<PrintDlg*>(d.dialog());
        ASSERT_TRUE(dialog);
        d.click(PrintDlg::kLandscapeCheck);
        dialog->MarkPageAt(dialog->PageRect(0, 0).center(), true);
        EXPECT_EQ(0, dialog->GetPageCount());
        d.click(IDOK);
    });
    modal.onBox(
        u"Die gewünschte(n) Operation(en) wurde(n) nicht ausgeführt.\n\nPrüfen Sie bitte Ihre Einstellungen usw. "
        u"oder überlegen Sie, warum nichts ausgeführt werden konnte.",
        1);
    KxPrintInfo info;
    EXPECT_EQ(0, view->PrintJob(info, feedback));
    EXPECT_EQ(1, modal.boxes().size());
    EXPECT_FALSE(QFile::exists(Pdf("plan")));
    EXPECT_EQ(1, app.GetPrintingOrientation());
}

// The preview paints the pages of the print: the same number of pages, and each page looks the same.
TEST_F(KxCoorViewPrintJobTest, PreviewShowsThePrintedPages)
{
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
    WindowCm(30.0, 20.0);
    ConfirmWindow();
    KxPrintInfo info;
    ASSERT_EQ(1, view->PrintJob(info, feedback));
    ASSERT_EQ(2, PdfPages(Pdf("plan")));

    std::unique_ptr<QPrintPreviewDialog> preview = view->MakePrintPreview();
    ASSERT_TRUE(preview);
    QPrinter* printer = preview->printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(Pdf("preview"));
    emit preview->paintRequested(printer);
    ASSERT_EQ(2, PdfPages(Pdf("preview")));
    int inked = 0;
    for (int page = 1; page <= 2; ++page) {
        const QImage printed = PdfPage(Pdf("plan"), page);
        const QImage previewed = PdfPage(Pdf("preview"), page);
        ASSERT_FALSE(printed.isNull());
        EXPECT_EQ(printed.size(), previewed.size()) << page;
        EXPECT_TRUE(printed == previewed) << page;
        for (int y = 0; y < printed.height(); ++y)
            for (int x = 0; x < printed.width(); ++x)
                inked += qGray(printed.pixel(x, y)) < 128;
    }
    EXPECT_GT(inked, 0) << "the plan is on the pages";
}

// Print to a file: the printer's pages go into the file chosen on OK, not to the printer; without a chosen file
// the set-up stays open.
TEST_F(KxCoorViewPrintJobTest, PrintToFileWritesTheChosenFile)
{
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
    WindowCm(30.0, 20.0);
    const QString target = temp.filePath(QStringLiteral("plan.PRN"));
    modal.onModal(KxFileDialog::kTemplateId, [](kxw::test::UiProbe& ui) { ui.pressKey(Qt::Key_Escape); });
    modal.onModal(KxFileDialog::kTemplateId, [&target](kxw::test::UiProbe& ui) {
        EXPECT_EQ(QStringLiteral("Ausgabedatei für Druck"), ui.caption());
        ui.type(1156, target);
        ui.click(IDOK); // the dialog moves into the typed folder first
        ui.click(IDOK);
    });
    modal.onModal(PrintDlg::kTemplateId, [](kxw::test::UiProbe& d) {
        d.select(PrintDlg::kExtentList, 1);
        d.click(PrintDlg::kCurrentScale);
        EXPECT_TRUE(d.enabled(PrintDlg::kFileCheck));
        d.click(PrintDlg::kFileCheck);
        d.click(IDOK);
        EXPECT_TRUE(d.window()->IsWindowVisible()) << "no file chosen";
        d.click(IDOK);
    });
    KxPrintInfo info;
    ASSERT_EQ(1, view->PrintJob(info, feedback));
    EXPECT_EQ(2, PdfPages(target));
    EXPECT_FALSE(QFile::exists(Pdf("plan"))) << "nothing went to the printer";
}
