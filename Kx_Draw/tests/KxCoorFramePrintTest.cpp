// The print commands of the project window: print, direct print and preview reach the main view, which opens the
// print set-up with the caption of a print or of a preview; the items are enabled while the project has something
// to draw.

#include "project/ui/KxCoorFrame.h"

#include "KxProjectTestSupport.h"
#include "KxProjectWindowTestSupport.h"
#include "platform/KxCmdTarget.h"
#include "platform/KxCmdUI.h"
#include "platform/KxIds.h"
#include "platform/KxPrinterService.h"
#include "plot/ui/KxDrawPrintDialog.h"
#include "project/ui/KxMainView.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/// Records what an update handler sets.
class KxPrintItemState : public kxw::ItemCmdUI
{
public:
    void Enable(bool on) override
    {
        enabled = on ? 1 : 0;
        m_bEnableChanged = true;
    }
    int enabled = -1;
};
} // namespace

TEST(KxCoorFramePrintTest, PrintCommandsOpenTheSetUpOfThePrintOrThePreview)
{
    kxw::PrinterService::Scoped printers([] {
        auto backend = std::make_unique<kxw::PdfPrinterBackend>();
        backend->AddPrinter(kxw::FakePrinter(QStringLiteral("PDF"), 72, QPageSize::A4, false));
        return backend;
    }());
    kxprojecttest::ProjectWindows windows;
    kxprojecttest::OpenProject& project = windows.Open(QStringLiteral("a"));
    struct Case
    {
        unsigned command;
        const char* caption;
        bool printToFile; ///< offered only for a print
    } const cases[] = {
        {ID_FILE_PRINT, "Druck / Plot von Projekt", true},
        {ID_FILE_PRINT_DIRECT, "Druck / Plot von Projekt", true},
        {ID_FILE_PRINT_PREVIEW, "Druckvorschau von Projekt", false},
    };
    for (const Case& c : cases) {
        kxw::test::ModalDriver modal;
        QString caption;
        bool printToFile = false;
        modal.onModal(KxDrawPrintDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            caption = d.caption();
            printToFile = d.enabled(KxDrawPrintDialog::kFileCheck);
            d.click(IDCANCEL);
        });
        EXPECT_TRUE(project.frame.OnCmdMsg(c.command, kxw::CN_COMMAND)) << c.command;
        EXPECT_EQ(QString::fromUtf8(c.caption), caption) << c.command;
        EXPECT_EQ(c.printToFile, printToFile) << c.command;
    }

    // Enabled while there is something to draw; a project whose view is locked has nothing.
    for (int locked : {0, 1}) {
        project.base.LockView(locked);
        for (unsigned command : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW}) {
            KxPrintItemState item;
            item.m_nID = command;
            EXPECT_TRUE(project.frame.OnCmdMsg(command, kxw::CN_UPDATE_COMMAND_UI, &item)) << command;
            EXPECT_EQ(locked ? 0 : 1, item.enabled) << command << " locked " << locked;
        }
    }
    project.base.LockView(0);
}
