#pragma once
// Shared set-up of the printing tests: an application with an owner name and a count of document
// updates, an installation with project configuration, user and regional folders, fixed test
// printers of the PDF backend, and a ModalDriver that fails the test on any unscripted box.

#include "framework/ui/KxWinApp.h"
#include "KxTestInstallation.h"
#include "platform/KxPrinterService.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxtest
{
class PrintApp : public KxWinApp
{
public:
    QString GetOwnerName() const override { return QStringLiteral("Vermessung Muster"); }
    void UpdateAllDocuments() override { ++m_nUpdates; }
    int m_nUpdates = 0;
};

/// "Fake A4 600" (600 dpi, A4, duplex) is the default printer; "Fake Simplex 300" (300 dpi, A4,
/// no duplex) the second.
inline std::unique_ptr<kxw::PdfPrinterBackend> FakePrinters(const QString& outputFile = QString())
{
    auto backend = std::make_unique<kxw::PdfPrinterBackend>();
    backend->AddPrinter(kxw::FakePrinter(QStringLiteral("Fake A4 600"), 600, QPageSize::A4, true, outputFile));
    backend->AddPrinter(kxw::FakePrinter(QStringLiteral("Fake Simplex 300"), 300, QPageSize::A4, false));
    return backend;
}

/// The standard output of a poppler tool (pdfinfo, pdftotext) run on the arguments; empty when it is missing or
/// fails.
inline QString RunPoppler(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return QString();
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// The page count that pdfinfo reads from a PDF file (0 when it cannot).
inline int PdfPages(const QString& pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunPoppler(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

/// The text of every page (pdftotext ends each page with a form feed).
inline QStringList PdfText(const QString& pdf)
{
    QStringList pages =
        RunPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(QChar(12));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

/// The first word matching the pattern on each page, "-" for a page without one.
inline QStringList FirstWords(const QString& pdf, const QString& pattern)
{
    QStringList words;
    const QRegularExpression word(pattern);
    for (const QString& page : PdfText(pdf)) {
        const QRegularExpressionMatch match = word.match(page);
        words << (match.hasMatch() ? match.captured(0) : QStringLiteral("-"));
    }
    return words;
}

class PrintParamsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        mainWindow.Create(new QWidget);  // QueryBox shows its boxes over the main window
        app.SetMainWnd(&mainWindow);
        startDir = QDir::currentPath();
        root = temp.path() + QLatin1Char('/');
        folders = InstallWithDataFolders(app, root);
        ASSERT_FALSE(folders.work.isEmpty());
    }
    void TearDown() override
    {
        QDir::setCurrent(startDir);
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    QTemporaryDir temp;  // outlives the application, which saves its settings when destroyed
    PrintApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    kxw::PrinterService::Scoped printers{FakePrinters()};
    DataFolders folders;
    QString root;
    QString startDir;
};
} // namespace kxtest
