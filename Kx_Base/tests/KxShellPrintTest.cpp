// The print commands of the shell ("/p" file, "/pt" file printer driver port): the file is opened through
// the document manager and printed at once with the general print setup on the default or the named PDF
// test printer; poppler's pdfinfo and pdftotext read the output back. Skipped only without poppler-utils.

#include "framework/KxDocManager.h"
#include "framework/ui/KxTextFilePrint.h"
#include "KxPrintTestHelpers.h"
#include "platform/KxCmdLineInfo.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace
{
using kxtest::PdfPages;
using kxtest::RunPoppler;

// Sends print commands through the application's command-line path to fake printers that write PDF
// files, then reads those files back. SetUp provides a default printer and a named one with
// separate output files, a document manager with one text template, and a source of 150 numbered
// lines. Run answers 0 after a failed command as well as after a successful one, so the tests look
// at which output files exist and what they contain.
class ShellPrintTest : public kxtest::PrintParamsFixture
{
protected:
    void SetUp() override
    {
        kxtest::PrintParamsFixture::SetUp();
        // Skipping in SetUp also keeps the test body from running, so no test gets as far as
        // calling a missing tool.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) is not installed";
        defaultOutput = root + QStringLiteral("standard.pdf");
        plotterOutput = root + QStringLiteral("plotter.pdf");
        auto backend = kxtest::FakePrinters(defaultOutput);
        backend->AddPrinter(kxw::FakePrinter(QStringLiteral("Plotter A3"), 300, QPageSize::A3, false, plotterOutput));
        // The scoped object puts the fake printers in place of the printer service for as long as
        // the fixture holds it.
        pdf = std::make_unique<kxw::PrinterService::Scoped>(std::move(backend));
        auto manager = std::make_unique<KxDocManager>(root + QStringLiteral("share"));
        manager->AddDocTemplate(std::make_unique<KxMultiDocTemplate>(
            10020, QStringLiteral("\nText\nText\nTexte\n.TXT\nTavero.Text\nTAVERO-Text")));
        app.SetDocManager(std::move(manager));
        source = root + QStringLiteral("messung.txt");
        QByteArray content;
        // The lines run from "Punkt 1001  x=3" to "Punkt 1150  x=450". The first and last of them
        // are looked for in the output.
        for (int i = 1; i <= 150; ++i)
            content += "Punkt " + QByteArray::number(1000 + i) + "  x=" + QByteArray::number(i * 3) + "\r\n";
        kxtest::WriteFile(source, content);
    }
    int Run(const QStringList& arguments)
    {
        // A new CmdLineInfo for each call keeps arguments of an earlier command out of the next
        // one.
        kxw::CmdLineInfo info;
        info.Parse(arguments);
        return app.ProcessShellCommand(info);
    }

    QString defaultOutput, plotterOutput, source;
    std::unique_ptr<kxw::PrinterService::Scoped> pdf;
};
} // namespace

TEST_F(ShellPrintTest, PrintCommandPrintsTheFileOnTheDefaultPrinter)
{
    EXPECT_EQ(Run({QStringLiteral("/p"), source}), 0) << "the program ends after printing";
    EXPECT_FALSE(QFileInfo::exists(plotterOutput));
    const int pages = PdfPages(defaultOutput);
    ASSERT_GE(pages, 2) << "150 lines do not fit one A4 page in 9 points";
    // pdftotext ends a page with a form feed, character 12, so splitting there gives one string
    // per page and possibly an empty one after the last.
    const QStringList text =
        RunPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), defaultOutput, QStringLiteral("-")})
            .split(QChar(12));
    // This has to hold before the pages are indexed. The last page is taken as pages - 1 because
    // the final string may be empty.
    ASSERT_GE(text.size(), pages);
    EXPECT_TRUE(text[0].contains(QStringLiteral("Punkt 1001"))) << text[0].toStdString();
    EXPECT_TRUE(text[0].contains(QStringLiteral("Vermessung Muster"))) << "the owner name fills the $ run";
    EXPECT_TRUE(text[0].contains(QRegularExpression(QStringLiteral("Seite:\\s+1\\b")))) << text[0].toStdString();
    EXPECT_TRUE(text[0].contains(QStringLiteral("messung.txt"))) << "the file name fills the Datei: run";
    EXPECT_TRUE(text[pages - 1].contains(QRegularExpression(QStringLiteral("Punkt 1150\\s+x=450"))))
        << text[pages - 1].toStdString();
    EXPECT_EQ(app.GetDocManager()->GetTemplate(0)->GetDocuments(), QStringList{source});
}

TEST_F(ShellPrintTest, PrintToCommandPrintsOnTheNamedPrinterOnly)
{
    EXPECT_EQ(Run({QStringLiteral("/pt"), source, QStringLiteral("Plotter A3"), QStringLiteral("PDF"),
                   QStringLiteral("plotter.pdf")}),
              0);
    EXPECT_FALSE(QFileInfo::exists(defaultOutput));
    EXPECT_GE(PdfPages(plotterOutput), 1);
    // The command also leaves the named printer as the application's current one.
    EXPECT_EQ(app.GetPrinterName(0), QStringLiteral("Plotter A3"));
}

TEST_F(ShellPrintTest, NothingIsPrintedForAnUnknownPrinterOrAMissingFile)
{
    // The file exists here and only the printer name is wrong, so this covers the printer lookup
    // alone. No box is scripted for it.
    EXPECT_EQ(Run({QStringLiteral("/pt"), source, QStringLiteral("Unbekannt"), QStringLiteral("PDF"),
                   QStringLiteral("x")}),
              0);
    modal.onBoxContaining(QStringLiteral("wurde nicht gefunden"), 1);
    EXPECT_EQ(Run({QStringLiteral("/p"), root + QStringLiteral("fehlt.txt")}), 0);
    // The direct call reports failure as 0, unlike the command, where 0 means that the program
    // ends.
    EXPECT_EQ(KxTextFilePrint::Print(root + QStringLiteral("fehlt.txt")), 0);
    EXPECT_FALSE(QFileInfo::exists(defaultOutput));
    EXPECT_FALSE(QFileInfo::exists(plotterOutput));
}
