#pragma once
// The print dialogs' test set-up: an application with a main window, an installation with data folders
// (header files and settings), two PDF printers of fixed properties, and a layout that lays a text of n
// lines out the way the editor does, with the lines per page of the layout step.

#include "framework/CPrintParams.h"
#include "KxAppWithWindow.h"
#include "KxTestInstallation.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxPrinterService.h"
#include "testsupport/KxModalDriver.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace kxtest
{
/// Lays `lines` text lines out into the page table: page 0 with the lines per page of type 0 when the
/// headers differ, every other page with type 1 (the editor's rule); the pages in use.
inline std::int64_t LayOutLines(CPrintParams& p, std::int64_t lines)
{
    tagPAGETABLE* table = p.GetPageTable();
    if (!table)
        return 0;
    p.ClearPageTable();
    std::int64_t page = 0;
    std::int64_t onPage = 0;
    for (std::int64_t line = 0; line < lines; ++line) {
        const int type = page == 0 && !p.m_bEqualTop ? 0 : 1;
        if (onPage == p.m_nLinesPerPage[type]) {
            ++page;
            onPage = 0;
        }
        if (onPage++ == 0) {
            table[page].FirstLine = line;
            table[page].TopType = page == 0 && !p.m_bEqualTop ? 0 : 1;
        }
        table[page].LastLine = line;
    }
    p.m_nPages = std::uint32_t(lines > 0 ? page + 1 : 0);
    return p.m_nPages;
}

/// Names of the fixture's printers: 600 dpi A4 with duplex, 300 dpi A4 without.
inline const QString kDuplexPrinter = QStringLiteral("Fake A4 Duplex");
inline const QString kPlainPrinter = QStringLiteral("Fake A4");

class PrintSheetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = InstallWithDataFolders(env.app, temp.path() + QLatin1Char('/'));
        ASSERT_FALSE(folders.program.isEmpty());
        auto backend = std::make_unique<kxw::PdfPrinterBackend>();
        backend->AddPrinter(kxw::FakePrinter(kDuplexPrinter, 600, QPageSize::A4, true));
        backend->AddPrinter(kxw::FakePrinter(kPlainPrinter, 300, QPageSize::A4, false));
        printers.emplace(std::move(backend));
        ASSERT_EQ(env.app.SetPrinterName(kDuplexPrinter), 1);
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    /// The user folder of the installation (header files of setups).
    QString UserFolder() const { return temp.path() + QStringLiteral("/usr/"); }

    kxw::DialogUnits::Scoped units{6, 13};
    QTemporaryDir temp; // outlives the application, which writes its settings there when it goes
    AppWithWindow env;
    DataFolders folders;
    std::optional<kxw::PrinterService::Scoped> printers;
    kxw::test::ModalDriver modal;
};
} // namespace kxtest
