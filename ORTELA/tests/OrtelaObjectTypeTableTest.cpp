// The object-type table command of the project window's settings menu: it opens the table dialog on a copy of the
// program's table, which stays in place when the user accepts no change.

#include "CMainFrame.h"
#include "OrtelaTestSupport.h"
#include "app/KxCoreServices.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypeDlgTable.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "project/ui/KxDrawApp.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
struct StartedOrtela
{
    StartedOrtela()
    {
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        started = app.InitInstance({});
    }

    ortelatest::TempDataHome data;
    ortelatest::TestOrtela app;
    bool started = false;
};

TEST(OrtelaObjectTypeTableTest, TheSettingsCommandEditsACopyOfTheTable)
{
    QTemporaryDir dir;
    const QString project = ortelatest::CopyProject(dir.path(), QStringLiteral("a"));
    StartedOrtela program;
    ASSERT_TRUE(program.started);
    program.app.OpenDocumentFile(project);
    KxObjectTypes* before = KxCoreServices::Get().GetObjectTypes();
    ASSERT_TRUE(before);
    // The test program's feedback records; its decisions go to the installed dialogs as in the program.
    program.app.feedback.DecideWith([](KxDecision& decision) { return KxDecisionDialogs::Show(decision); });
    kxw::test::ModalDriver modal;
    int rows = 0;
    modal.onModal(KxObjectTypeDlgTable::kTemplateId, [&](kxw::test::UiProbe& d) {
        auto* dialog = static_cast<KxObjectTypeDlgTable*>(d.dialog());
        rows = dialog->GetList()->GetItemCount();
        d.click(IDOK);
    });
    program.app.GetMainFrameWnd()->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxDrawApp::kObjectTableCommand), 0);
    EXPECT_GE(rows, 1) << "the table's visible types";
    EXPECT_TRUE(modal.unusedScripts().isEmpty()) << "the command opened the table dialog";
    EXPECT_EQ(KxCoreServices::Get().GetObjectTypes(), before) << "OK without changes keeps the table";
}
} // namespace
