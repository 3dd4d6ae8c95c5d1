// The project window's command "&Punkte..." of "Vergleiche" reaches the project's comparison: with no other
// project open it says that a second project with points is needed.

#include "KxCoorTestSupport.h"
#include "KxProjectTestSupport.h"
#include "KxProjectWindowTestSupport.h"

#include "api/KxGeo.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "project/ui/KxCoorFrame.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

namespace kxcoorframecomparecommandtest
{
TEST(KxCoorFrameCompareCommandTest, TheCommandNeedsASecondProject)
{
    kxprojecttest::ProjectWindows windows;
    kxprojecttest::OpenProject& project = windows.Open(QStringLiteral("a"));
    project.doc->takeCommands = false;
    KxCoorFrame& frame = project.frame;
    KxCoorBase* base = frame.GetBase();
    ASSERT_NE(base, nullptr);
    kxcoortest::AddPoints(*base, {{QStringLiteral("1"), 10.0, 20.0, 5.0, 7, {}, {}}});
    base->SetFacade(KxCoorFacadeKind::Geo, std::make_unique<KxGeo>());
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("Die Aufgabe benötigt ein zweites Projekt (mit Punkten)."), IDOK);
    frame.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(34316), 0);
    EXPECT_EQ(modal.boxes().size(), 1u);
    EXPECT_EQ(base->CanUndo(), 0);
}
} // namespace kxcoorframecomparecommandtest
