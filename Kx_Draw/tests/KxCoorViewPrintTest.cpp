// Tests of project view printing: page tiles, fitted scale, the seven positions of a one-page print and the paper
// cut to the plot; PDF prints of a project view checked with pdfinfo.

#include "KxCoorDisplayTestSupport.h"
#include "platform/KxPrinterDC.h"
#include "platform/KxPrinterService.h"
#include "project/KxCoorPrintLayout.h"
#include "project/ui/KxMainView.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <vector>

namespace
{
// Fills the page with A4 portrait in centimetres and leaves the area, window and alignment at the
// defaults of Input, so a test sets only what it is about. The scale is a plain ratio: 0.01 stands
// for 1:100.
KxCoorPrintLayout::Input CoorPrintA4(int extent, int scaleMode, double scale)
{
    KxCoorPrintLayout::Input in;
    in.extent = extent;
    in.scaleMode = scaleMode;
    in.scale = scale;
    in.pageWidthCm = 21.0;
    in.pageHeightCm = 29.7;
    return in;
}
} // namespace

TEST(KxCoorPrintLayoutTest, TilesAtTheCurrentScale)
{
    struct Case
    {
        // The extent decides which pair counts: the area in metres for the whole project, the
        // window in centimetres for the visible window. The pair not in use stays 0.
        int extent;
        double areaW, areaH, windowW, windowH;
        // Page counts are the plot divided by the page, rounded up. 30 / 21 gives 2 across and 20
        // / 29.7 gives 1 down; 50 m at 1:100 are 50 cm, so 50 / 21 gives 3, and 40 / 29.7 gives 2.
        int pagesX, pagesY;
    } const cases[] = {
        {KxCoorPrintLayout::kVisibleWindow, 0, 0, 30.0, 20.0, 2, 1}, // 30 x 20 cm window
        {KxCoorPrintLayout::kWholeProject, 50.0, 40.0, 0, 0, 3, 2},  // 50 x 40 m at 1:100
        {KxCoorPrintLayout::kWholeProject, 10.0, 5.0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        KxCoorPrintLayout::Input in = CoorPrintA4(c.extent, KxCoorPrintLayout::kCurrentScale, 0.01);
        in.areaWidth = c.areaW;
        in.areaHeight = c.areaH;
        in.windowWidthCm = c.windowW;
        in.windowHeightCm = c.windowH;
        const KxCoorPrintLayout::Result out = KxCoorPrintLayout::Compute(in);
        EXPECT_EQ(c.pagesX, out.pagesX) << c.areaW << " " << c.windowW;
        EXPECT_EQ(c.pagesY, out.pagesY) << c.areaW << " " << c.windowW;
        // At the current scale more paper is used instead of a smaller plot, so the scale must
        // come back untouched.
        EXPECT_DOUBLE_EQ(0.01, out.scale);
    }
    // The window's plan size follows from the scale: 30 cm at 1:100 are 30 m.
    KxCoorPrintLayout::Input in = CoorPrintA4(KxCoorPrintLayout::kVisibleWindow, KxCoorPrintLayout::kCurrentScale, 0.01);
    in.windowWidthCm = 30.0;
    in.windowHeightCm = 20.0;
    const KxCoorPrintLayout::Result out = KxCoorPrintLayout::Compute(in);
    EXPECT_DOUBLE_EQ(30.0, out.printWidth);
    EXPECT_DOUBLE_EQ(20.0, out.printHeight);
    EXPECT_EQ(0.0, out.offX) << "several tiles are not aligned";
}

TEST(KxCoorPrintLayoutTest, FittedCentredPrintHasEqualMargins)
{
    // The 0.01 passed in must not survive: with kFitted the scale is worked out from the area and
    // the page.
    KxCoorPrintLayout::Input in = CoorPrintA4(KxCoorPrintLayout::kWholeProject, KxCoorPrintLayout::kFitted, 0.01);
    in.areaWidth = 50.0;
    in.areaHeight = 40.0;
    in.align = 3;
    const KxCoorPrintLayout::Result out = KxCoorPrintLayout::Compute(in);
    EXPECT_EQ(1, out.pagesX);
    EXPECT_EQ(1, out.pagesY);
    // The tighter direction decides: 21 / 50 = 0.42 cm per metre across against 29.7 / 40 = 0.74
    // down. The smaller one is taken, otherwise the plot would need a second page.
    EXPECT_DOUBLE_EQ(0.01 * 21.0 / 50.0, out.scale);
    // The print sizes and offsets of the result are in metres of the plan; this factor turns them
    // into centimetres on paper, here 0.42 cm per metre.
    const double cm = out.scale * 100.0;
    EXPECT_NEAR(21.0, cm * out.printWidth, 1e-9) << "the width fills the page";
    const double top = cm * out.offY;
    // 40 m become 16.8 cm, which leaves 12.9 cm of the page height and so 6.45 cm above and below.
    const double bottom = 29.7 - top - cm * out.printHeight;
    EXPECT_NEAR(top, bottom, 1e-9);
    EXPECT_GT(top, 0.0);
}

TEST(KxCoorPrintLayoutTest, SevenPositionsOfTheDialog)
{
    // A 10 x 5 cm plot on A4 portrait leaves 11 cm across and 24.7 cm down.
    struct Case
    {
        // 0 to 2 run down the left edge (top, middle, bottom), 3 is the centre of the page, and 4
        // to 6 run down the right edge. 7 lands in the top left corner like 0.
        int align;
        double left, top;
    } const cases[] = {{0, 0, 0},    {1, 0, 12.35},    {2, 0, 24.7},  {3, 5.5, 12.35},
                       {4, 11.0, 0}, {5, 11.0, 12.35}, {6, 11.0, 24.7}, {7, 0, 0}};
    for (const Case& c : cases) {
        KxCoorPrintLayout::Input in = CoorPrintA4(KxCoorPrintLayout::kWholeProject, KxCoorPrintLayout::kCurrentScale, 0.01);
        in.areaWidth = 10.0;
        in.areaHeight = 5.0;
        in.align = c.align;
        const KxCoorPrintLayout::Result out = KxCoorPrintLayout::Compute(in);
        // Offsets are in metres of the plan, but at 1:100 one metre is one centimetre on paper, so
        // they compare directly with the centimetres of the table.
        EXPECT_NEAR(c.left, out.offX, 1e-9) << c.align;
        EXPECT_NEAR(c.top, out.offY, 1e-9) << c.align;
    }
}

TEST(KxCoorPrintLayoutTest, AdaptedPaperIsThePlotPlusTwoMillimetres)
{
    // The paper follows from the scale and the print size alone, so a result filled by hand is
    // enough and Compute is not needed.
    KxCoorPrintLayout::Result plot;
    plot.scale = 0.01;
    plot.printWidth = 50.0;
    plot.printHeight = 40.0;
    QSizeF paper;
    ASSERT_TRUE(KxCoorPrintLayout::AdaptedPaperMm(plot, QSizeF(5000, 5000), &paper));
    // 50 m at 1:100 are 500 mm, and the 2 mm are added once to each dimension, not once per side.
    EXPECT_NEAR(502.0, paper.width(), 1e-9);
    EXPECT_NEAR(402.0, paper.height(), 1e-9);

    // A long section beyond 3.27 m keeps its size (no 16-bit tenths of a millimetre) ...
    plot.printWidth = 400.0;
    ASSERT_TRUE(KxCoorPrintLayout::AdaptedPaperMm(plot, QSizeF(5000, 5000), &paper));
    EXPECT_NEAR(4002.0, paper.width(), 1e-9);
    // ... and is refused beyond the printer's largest paper, as is an empty plot.
    EXPECT_FALSE(KxCoorPrintLayout::AdaptedPaperMm(plot, QSizeF(3000, 5000), &paper));
    // One dimension of 0 is enough to make the plot empty, although the width is still 400 m.
    plot.printHeight = 0.0;
    EXPECT_FALSE(KxCoorPrintLayout::AdaptedPaperMm(plot, QSizeF(5000, 5000), &paper));
}

TEST(KxCoorPrintLayoutTest, PageSequenceOfARange)
{
    struct Case
    {
        // Both ends are held within 1 to count before the pages are listed, so 0 to 9 of 2 pages
        // becomes 1 to 2. A first page above the last one counts down, and a count of 0 gives an
        // empty list even for 1 to 1.
        int from, to, count;
        std::vector<int> pages;
    } const cases[] = {
        {1, 0xFFFF, 4, {1, 2, 3, 4}}, // the whole range
        {2, 3, 4, {2, 3}},
        {3, 1, 4, {3, 2, 1}},         // downwards
        {0, 9, 2, {1, 2}},            // held within the job
        {4, 4, 4, {4}},
        {1, 1, 0, {}},                // no pages
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pages, KxCoorPrintLayout::PageSequence(c.from, c.to, c.count)) << c.from << "-" << c.to;
}

namespace
{
/// A project view printed to a PDF file, checked with pdfinfo.
class KxCoorViewPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The points span 100 to 160 by 200 to 230, and point 3 at (130, 215) is exactly in the
        // middle, which the centring test relies on. The height 1e100 marks a point without a
        // height.
        project.AddPoints({{"1", 100.0, 200.0, 50.0, "A"}, {"2", 160.0, 230.0, 1e100, "A"}, {"3", 130.0, 215.0, 51.0, "B"}});
        ASSERT_TRUE(view.CreateView(nullptr, 0, &project));
    }

    /// Sizes the window to the centimetres on the screen and fits the project.
    void WindowCm(double width, double height)
    {
        // m_dScreenPixel counts pixels per metre, so a hundredth of it is pixels per centimetre.
        // The size is then rounded to whole pixels, which is why sizes on paper are compared with
        // a tolerance.
        const double perCm = view.m_dScreenPixel / 100.0;
        const int cx = int(width * perCm + 0.5), cy = int(height * perCm + 0.5);
        view.GetWidget()->resize(cx, cy);
        // OnSize is called directly so that the view knows the new client size without waiting for
        // a resize event. It has to come before hint 7, which fits the project to that size.
        view.OnSize(cx, cy);
        view.RefreshView(7, 0, nullptr);
    }

    // Returns what PrintOn returns, 1 for a print and 0 for a refusal, or -1 if no device context
    // could be made, so a failed setup is not mistaken for a refusal. The device context is gone
    // when this returns, before a test reads the PDF.
    int Print(int extent, int scaleMode, int adapt, int align = 0)
    {
        const kxw::PrinterInfo printer =
            kxw::FakePrinter(QStringLiteral("PDF"), 150, QPageSize::A4, false, dir.filePath(QStringLiteral("plan.pdf")));
        std::unique_ptr<kxw::PrinterDC> dc = backend.CreateDC(printer, printer.devMode);
        return dc ? view.PrintOn(*dc, extent, scaleMode, align, adapt, feedback) : -1;
    }

    /// pdfinfo's "Pages" and "Page size" lines.
    QString PdfInfo()
    {
        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("plan.pdf"))});
        // A tool that cannot start or takes longer than ten seconds gives an empty string, which
        // then fails the caller's comparison.
        if (!pdfinfo.waitForFinished(10000)) return QString();
        QStringList wanted;
        // simplified() reduces the column padding of pdfinfo to single blanks, so the result has a
        // fixed form such as "Pages: 2|Page size: 595 x 842 pts (A4)".
        for (const QString& line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(u'\n'))
            if (line.startsWith(u"Pages:") || line.startsWith(u"Page size:")) wanted << line.simplified();
        return wanted.join(u'|');
    }

    /// The first page rendered in grey at the resolution.
    QImage PdfPage(int dpi)
    {
        const QString base = dir.filePath(QStringLiteral("page"));
        // The call waits for the tool to end. With -singlefile the name gets no page number and
        // with -gray the suffix is .pgm, so the file is page.pgm. The exit code is not looked at:
        // a failed run shows as a null image, which the caller must check.
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                           dir.filePath(QStringLiteral("plan.pdf")), base});
        return QImage(base + QStringLiteral(".pgm"));
    }

    QTemporaryDir dir;
    // Declared before the view, which is given a pointer to it: members are destroyed in reverse
    // order, so the project outlives the view.
    kxcoordisplaytest::KxTestProject project;
    KxMainView view;
    kxw::PdfPrinterBackend backend;
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxCoorViewPrintTest, WindowAtTheCurrentScaleOnA4GivesTwoTiles)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "pdfinfo missing";
    WindowCm(30.0, 20.0);
    // Printing works on the same view that serves the screen, so its scale and scroll position are
    // noted here and must be exactly the same afterwards.
    const double scale = view.GetScale();
    const QPoint scroll = view.GetScrollPosition();
    ASSERT_EQ(1, Print(KxCoorPrintLayout::kVisibleWindow, KxCoorPrintLayout::kCurrentScale, 0));
    // The 30 cm window needs two pages of 21 cm across, and its 20 cm fit into one page height.
    EXPECT_EQ(QStringLiteral("Pages: 2|Page size: 595 x 842 pts (A4)"), PdfInfo());
    EXPECT_EQ(scale, view.GetScale()) << "the screen mapping is restored";
    EXPECT_EQ(scroll, view.GetScrollPosition());
    EXPECT_EQ(0, view.IsPrinting());
}

TEST_F(KxCoorViewPrintTest, AdaptedPaperIsCutToThePlot)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "pdfinfo missing";
    WindowCm(50.0, 40.0);
    ASSERT_EQ(1, Print(KxCoorPrintLayout::kVisibleWindow, KxCoorPrintLayout::kCurrentScale, 1));
    const QString info = PdfInfo();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages: 1\\|Page size: ([0-9.]+) x ([0-9.]+) pts")).match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    // Points are 1/72 inch: 502 mm are about 1423 points. The half millimetre allows for the
    // window's rounding to pixels and for rounding in the PDF size.
    EXPECT_NEAR(502.0, m.captured(1).toDouble() / 72.0 * 25.4, 0.5);
    EXPECT_NEAR(402.0, m.captured(2).toDouble() / 72.0 * 25.4, 0.5);
}

TEST_F(KxCoorViewPrintTest, PaperBeyondThePrintersLargestIsRefused)
{
    WindowCm(30.0, 20.0);
    // At 1:5 the project of about 90 m is 18 m on paper.
    view.SetScales(0.2);
    // 0 and not -1: the device context was made, and it is the print itself that was refused.
    EXPECT_EQ(0, Print(KxCoorPrintLayout::kWholeProject, KxCoorPrintLayout::kCurrentScale, 1));
    EXPECT_EQ(1, feedback.Notes().size());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("plan.pdf"))));
}

// Paper cut to a 30 x 20 cm plot (302 x 202 mm) against the printer's largest paper: refused beyond it either way
// round, accepted when it fits turned; without a size from the printer the largest PDF page holds.
TEST_F(KxCoorViewPrintTest, AdaptedPaperAgainstThePrintersLargest)
{
    struct Case
    {
        // The default QSizeF stands for a printer that states no largest paper.
        QSizeF largest;
        int printed;
        const char* note;
    } const cases[] = {
        {QSizeF(), 1, ""},
        {QSizeF(297, 420), 1, ""}, // A3 takes it turned
        {QSizeF(210, 297), 0,
         "CoorView: Das Papier für den Plan (300 x 200 mm) ist größer als das größte Papier des Druckers (210 x 297 mm)."},
    };
    WindowCm(30.0, 20.0);
    for (const Case& c : cases) {
        // A new recorder for each row keeps the note of one case out of the comparison of the
        // next.
        KxRecordingFeedback notes;
        // The printer is built here instead of through Print(), which has no way to set the
        // largest paper.
        kxw::PrinterInfo printer =
            kxw::FakePrinter(QStringLiteral("PDF"), 150, QPageSize::A4, false, dir.filePath(QStringLiteral("plan.pdf")));
        printer.maxPaperMm = c.largest;
        std::unique_ptr<kxw::PrinterDC> dc = backend.CreateDC(printer, printer.devMode);
        ASSERT_TRUE(dc);
        EXPECT_EQ(c.printed, view.PrintOn(*dc, KxCoorPrintLayout::kVisibleWindow, KxCoorPrintLayout::kCurrentScale, 0, 1,
                                          notes))
            << c.largest.width();
        EXPECT_EQ(c.printed == 1, QFile::exists(dir.filePath(QStringLiteral("plan.pdf"))));
        // A successful print must leave no note at all. The text holds umlauts, so it is read as
        // UTF-8, and it names the plot without the 2 mm.
        EXPECT_EQ(*c.note ? QStringList{QString::fromUtf8(c.note)} : QStringList(), notes.Notes());
        // Without this the file of an accepted case would still be there when the refused case
        // checks that none was written.
        QFile::remove(dir.filePath(QStringLiteral("plan.pdf")));
    }
}

TEST_F(KxCoorViewPrintTest, FittedCentredPrintPutsTheProjectsCentreOnThePagesCentre)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) GTEST_SKIP() << "pdftoppm missing";
    WindowCm(15.0, 10.0);
    ASSERT_EQ(1, Print(KxCoorPrintLayout::kWholeProject, KxCoorPrintLayout::kFitted, 0, 3));
    // At 30 dpi an A4 page is about 248 x 351 pixels, so two pixels are less than 2 mm on paper.
    const QImage page = PdfPage(30);
    ASSERT_FALSE(page.isNull());
    // Point 3 lies in the middle of the extent: ink within two pixels of the page's centre.
    const QPoint centre(page.width() / 2, page.height() / 2);
    // One dark pixel in the 5 x 5 block is enough, because a symbol need not cover the exact
    // centre.
    bool inked = false;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            inked = inked || qGray(page.pixel(centre + QPoint(dx, dy))) < 128;
    EXPECT_TRUE(inked);
    // The project is wider than tall, so the fitted print fills the page width and leaves blank
    // strips above and below. Row 3 is about 2.5 mm from the top edge.
    EXPECT_GT(qGray(page.pixel(centre.x(), 3)), 128) << "the margin above the plot stays blank";
}
