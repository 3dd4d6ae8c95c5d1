// The project window's point list command opens the point store's list dialog; the background command opens the
// management dialog of the back scenes.

#include "KxProjectTestSupport.h"
#include "KxProjectWindowTestSupport.h"

#include "coorbase/KxCoorBase.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/ui/KxListPointDialog.h"
#include "project/ui/KxBackSceneManageDialog.h"
#include "sheet/KxDrawSheet.h"
#include "project/ui/KxCoorFrame.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

namespace kxcoorframeprojectcommandstest
{
// Sends two commands to an open project window and checks what the dialog opened by each finds in
// the project. The modal driver answers the dialogs, so its handlers must be registered before
// SendMessage: they run while that call is still inside the dialog. What they see is copied into
// locals and compared after the command has returned.
TEST(KxCoorFrameProjectCommandsTest, TheCommandAsksThroughTheListDialog)
{
    kxprojecttest::ProjectWindows windows;
    kxprojecttest::OpenProject& project = windows.Open(QStringLiteral("a"));
    project.doc->takeCommands = false;
    KxCoorFrame& frame = project.frame;
    KxCoorBase* base = frame.GetBase();
    ASSERT_NE(base, nullptr);
    kxcoortest::AddPoints(*base, {{QStringLiteral("1"), 10.0, 20.0, 5.0, 7, {}, {}},
                                  {QStringLiteral("2"), 30.0, 21.0, 6.0, 7, {}, {}}});
    // Leaves one of the two points selected, so the expected text shows (1); a dialog counting all
    // points would show 2.
    base->GetPointArray()->SetUserData(1, 1, 1);
    int shown = 0;
    QString markedOnly;
    kxw::test::ModalDriver modal;
    // This installation has no template file: the list dialog's template names say so.
    modal.onBoxContaining(QStringLiteral("TPL-Datei"), IDOK, -1);
    modal.onModal(KxListPointDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        ++shown;
        markedOnly = d.text(5452);
        d.click(IDCANCEL);
    });
    frame.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(34048), 0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(markedOnly, QStringLiteral("&Nur selektierte Punkte (1) listen")) << "the project's own points";
}

TEST(KxCoorFrameProjectCommandsTest, TheBackgroundCommandManagesTheBackScenes)
{
    kxprojecttest::ProjectWindows windows;
    kxprojecttest::OpenProject& project = windows.Open(QStringLiteral("a"));
    project.doc->takeCommands = false;
    KxCoorFrame& frame = project.frame;
    KxCoorBase* base = frame.GetBase();
    ASSERT_NE(base, nullptr);
    kxw::test::ModalDriver modal;
    // No list can have -1 rows, so a dialog that never opened fails the check below instead of
    // passing as an empty list.
    int rows = -1;
    modal.onModal(KxBackSceneManageDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        rows = static_cast<KxBackSceneManageDialog*>(d.dialog())->GetList()->GetItemCount();
        d.click(IDOK);
    });
    kxcoortest::AddPoints(*base, {{QStringLiteral("1"), 10.0, 20.0, 5.0, 7, {}, {}}});
    // The sheet goes straight into the project's list of back scenes before the command is sent,
    // so the dialog has exactly one row to show.
    base->GetBackScene().push_back(std::make_unique<KxDrawSheet>(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("A")));
    frame.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(34085), 0);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(base->IsBackSceneModified(), 1) << "OK counts the back scenes as changed";
}
} // namespace kxcoorframeprojectcommandstest
