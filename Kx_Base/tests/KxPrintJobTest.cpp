// A print job end to end on the PDF printer: the print parameters lay out a file source, a small
// print loop writes every page in use with its header (placeholders filled per page) and its lines,
// and poppler's pdfinfo and pdftotext read the file back. Skipped only when poppler-utils is missing.

#include "KxPrintTestHelpers.h"
#include "KxSettingsFileHelpers.h"
#include "files/KxFile.h"
#include "framework/CPrintParams.h"
#include "platform/KxPrinterDC.h"

#include <QFontMetrics>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace
{
// Returns the tool's standard output, or an empty string when it can't start, runs past 30 seconds
// or exits with a nonzero code. An empty result then makes the caller's content checks fail.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Prints every page in use: the header of the page's type, then its lines, one text line each.
int PrintPages(CPrintParams& params, KxFile& source, kxw::PrinterDC& dc, const QString& docName)
{
    if (dc.StartDoc(docName) <= 0)
        return 0;
    QFont font(QStringLiteral("Courier New"), 9);
    // Measured against the printer device, not the screen, so the line step is in the units the
    // painter draws with.
    const int lineHeight = QFontMetrics(font, dc.Device()).height();
    // n counts the pages in use from 1, and GetPageOf turns it into a page table index; a negative
    // result ends the loop.
    for (std::int64_t n = 1; params.GetPageOf(n) >= 0; ++n) {
        const std::int64_t index = params.GetPageOf(n);
        const tagPAGETABLE& page = params.GetPageTable()[index];
        if (dc.StartPage() <= 0)
            return 0;
        QPainter& painter = *dc.Painter();
        painter.setFont(font);
        int y = lineHeight;
        // Each line is a copy, so filling its placeholders leaves the template in m_strTop intact
        // for the next page. SkipEmptyParts drops the empty piece after the closing line break.
        for (QString line : params.m_strTop[page.TopType].split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            params.UpdateKeywords(line, line.size(), index, docName, params.m_nTopWidth[page.TopType]);
            painter.drawText(0, y, line);
            y += lineHeight;
        }
        QString text;
        // LastLine is inclusive, and a negative FirstLine prints no text lines at all.
        for (std::int64_t line = page.FirstLine; line >= 0 && line <= page.LastLine; ++line) {
            // y moves on before drawing, which leaves a blank line under the header: with one
            // header line at y = h, the loop above ends at 2h and the first text line lands at 3h.
            // A failed read takes up no space.
            if (source.Read(text, static_cast<std::uint64_t>(line), 0) >= 0)
                painter.drawText(0, y += lineHeight, text);
        }
        dc.EndPage();
    }
    return dc.EndDoc();
}
} // namespace

class KxPrintJobTest : public kxtest::PrintParamsFixture
{
};

TEST_F(KxPrintJobTest, JobOnThePdfPrinterHasThePagesAndFilledHeaders)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) is not installed";

    const QString output = root + QStringLiteral("auftrag.pdf");
    kxw::PrinterService::Scoped pdf(kxtest::FakePrinters(output));
    const QString sourcePath = root + QStringLiteral("messung.txt");
    QByteArray content;
    // Gives Punkt 1001 to Punkt 1045, so a point number minus 1000 is its line in the file,
    // counted from 1.
    for (int i = 1; i <= 45; ++i)
        content += "Punkt " + QByteArray::number(1000 + i) + "  x=" + QByteArray::number(i * 3) + "\r\n";
    kxtest::WriteFile(sourcePath, content);

    CPrintParams params;
    // Loaded first, so that the values set below replace what it read.
    params.LoadINI(0);
    // With this off, the first page uses entry 0 of the headers and line counts, and later pages
    // use entry 1.
    params.m_bEqualTop = 0;
    params.m_nFirstPage = 11;
    params.m_strTop[0] = QStringLiteral("Deckblatt $$$$$$$$$$$$$$$$$ Seite:###\r\n");
    params.m_strTop[1] = QStringLiteral("Folgeseite Seite:### Datei: ##############\r\n");
    params.m_nLinesPerPage[0] = 10;
    params.m_nLinesPerPage[1] = 20;
    KxFile source;
    ASSERT_EQ(source.Open(sourcePath, 0, 13, 26), 1);
    // Has to match the lines written above, and be set before the page table is built from it.
    params.m_nDocLines = 45;
    params.m_pPrintFile = &source;
    ASSERT_EQ(params.BuildPageTable(KxFeedback::Default()), 3);  // 10 + 20 + 15 lines
    ASSERT_EQ(params.AdjustPageTable(), 3);

    std::unique_ptr<kxw::PrinterDC> dc;
    ASSERT_EQ(app.GetPrinterName(0), QStringLiteral("Fake A4 600"));
    ASSERT_EQ(app.GetPrinterDC(dc), 1);
    ASSERT_GT(PrintPages(params, source, *dc, sourcePath), 0);
    // Releases the printer device before the tools open its output file.
    dc.reset();

    const QString info = RunTool(pdfinfo, {output});
    // The word boundary stops a count such as 30 from passing as 3.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+.*messung.txt")))) << info.toStdString();
    const QString text = RunTool(pdftotext, {QStringLiteral("-layout"), output, QStringLiteral("-")});
    // pdftotext ends each page with a form feed (character 12), so the split leaves an extra piece
    // after the last page; hence the check for at least 3.
    const QStringList pages = text.split(QChar(12));
    ASSERT_GE(pages.size(), 3) << text.toStdString();
    // The number fills the three-character ### field right-aligned, giving "Seite: 11" from
    // m_nFirstPage.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Deckblatt Vermessung Muster Seite: 11"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Punkt 1010"))) << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Punkt 1011")));
    // The job was given the full path, yet the header shows just the file name.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Folgeseite Seite: 12 Datei: messung.txt"))) << pages[1].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Punkt 1030")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Seite: 13")));
    EXPECT_TRUE(pages[2].contains(QRegularExpression(QStringLiteral("Punkt 1045\\s+x=135")))) << pages[2].toStdString();
}
