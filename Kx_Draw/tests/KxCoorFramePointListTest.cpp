// The project window's point list command opens the point store's list dialog under its task.

#include "KxProjectTestSupport.h"
#include "KxProjectWindowTestSupport.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/ui/KxListPointDialog.h"
#include "project/ui/KxCoorFrame.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

namespace kxcoorframepointlisttest
{
TEST(KxCoorFramePointListTest, TheCommandAsksThroughTheListDialog)
{
    kxprojecttest::ProjectWindows windows;
    kxprojecttest::OpenProject& project = windows.Open(QStringLiteral("a"));
    project.doc->takeCommands = false;
    KxCoorFrame& frame = project.frame;
    KxCoorBase* base = frame.GetBase();
    ASSERT_NE(base, nullptr);
    kxcoortest::AddPoints(*base, {{QStringLiteral("1"), 10.0, 20.0, 5.0, 7, {}, {}},
                                  {QStringLiteral("2"), 30.0, 21.0, 6.0, 7, {}, {}}});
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
} // namespace kxcoorframepointlisttest
