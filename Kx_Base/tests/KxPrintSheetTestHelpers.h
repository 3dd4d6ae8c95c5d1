#pragma once
// The print dialogs' test set-up: an application with a main window, an installation with data folders
// (header files and settings), two PDF printers of fixed properties, and an editor holding a text of n
// lines, whose buffer lays them out with the lines per page of the layout step.

#include "editor/ui/KxEditCtrl.h"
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
/// An edit control without window whose text has `lines` lines, each ended by a line end: the calling
/// editor of a print sheet, whose buffer lays the lines out.
inline std::unique_ptr<KxEditCtrl> EditorWithLines(std::int64_t lines)
{
    auto editor = std::make_unique<KxEditCtrl>();
    QString text;
    for (std::int64_t line = 0; line < lines; ++line)
        text += QStringLiteral("Zeile %1\r\n").arg(line + 1);
    editor->LoadText(text, 0, 0);
    return editor;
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
