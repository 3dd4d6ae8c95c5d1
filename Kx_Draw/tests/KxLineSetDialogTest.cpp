// KxLineSetDialog as a line-set task without its own picking: the rows of FillLineList keyed by the line objects,
// the active line's row current at the start (else row 0, whose line becomes active), a click making the nearest
// listed line current and active (Ctrl also toggles its check), the list's row click scrolling the plan to the
// line's first vertex, the preview of the checked and the current lines, and OK ending only after the member's
// commit succeeded.

#include "KxCoorTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "KxListFileTestSupport.h"
#include "testsupport/KxTaskEndHost.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "polytasks/ui/KxEditLineListDlg.h"
#include "polytasks/ui/KxFillLineList.h"
#include "polytasks/ui/KxLineSetDialog.h"
#include "testsupport/KxRecordingDC.h"

#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <gtest/gtest.h>

namespace kxlinesetdialogtest
{
KxLineSetDialog::Frame LineSetProbeFrame()
{
    KxLineSetDialog::Frame frame;
    frame.section = QStringLiteral("LineSetProbe");
    frame.factor = 1.2;
    frame.minWidth = 224;
    frame.minHeight = 220;
    frame.bottomControls = {IDOK};
    return frame;
}

/// A member of the frame on the line directory's template: the rows of FillLineList, a commit that counts.
class LineSetProbe : public KxLineSetDialog
{
public:
    LineSetProbe(kxw::Wnd* parent, KxCoorBase* project)
        : KxLineSetDialog(KxEditLineListDlg::kTemplateId, parent, project, LineSetProbeFrame())
    {
        Create(KxEditLineListDlg::kTemplateId, parent);
    }
    int commits = 0;
    bool refuse = false;

protected:
    void SetUpList() override
    {
        m_pList->SetTitle(QStringLiteral("Name|Code|Bedeutung|Anzahl|Bögen|Startpunkt|Länge 2D|Länge 3D"), m_dFactor);
    }
    void FillRows() override { FillLineList(m_pList.get(), m_pBase, 0); }
    int Commit() override
    {
        ++commits;
        return refuse ? 0 : 1;
    }
};

class KxLineSetDialogTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        KxDrawRegisterResources();
        host.Create(new QWidget);
        kxcoortest::BuildSmallProject(project);
    }
    void TearDown() override
    {
        kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
        dialog.reset();
        QCoreApplication::processEvents();
        KxListFileTest::TearDown();
    }
    LineSetProbe* Open()
    {
        dialog = std::make_unique<LineSetProbe>(&host, &project);
        return dialog.get();
    }
    /// The primitives that a paint of the preview draws.
    int DrawnParts()
    {
        kxw::RecordingDC dc;
        dialog->Draw(&dc, 10.0, 900.0, 10.0, 2100.0, 0x0000FF, 1.0);
        return int(dc.Ops().size());
    }

    KxTaskEndHost host;
    KxCoorBase project;
    std::unique_ptr<LineSetProbe> dialog;
};
} // namespace kxlinesetdialogtest

using namespace kxlinesetdialogtest;

TEST_F(KxLineSetDialogTest, TheActiveLineStartsCurrentElseTheFirstBecomesActive)
{
    project.ActivateLine(project.GetLine(1));
    KxListCtrl* list = Open()->GetListCtrl();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetCurSel(), 1);
    dialog.reset();

    project.ClearActivated();
    list = Open()->GetListCtrl();
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(project.GetActiveLine(), project.GetLine(0));
}

TEST_F(KxLineSetDialogTest, ClicksPickListedLinesAndCtrlTogglesTheirCheck)
{
    KxListCtrl* list = Open()->GetListCtrl();
    // (1005, 2000.5) lies half a metre beside the leg 1-2 of L2.
    EXPECT_EQ(dialog->CatchCoords(1005.0, 2000.5, 1.0, 1), 1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(project.GetActiveLine(), project.GetLine(1));
    EXPECT_EQ(list->GetCheck(1), 0);
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    EXPECT_EQ(dialog->CatchCoords(1005.0, 2000.5, 1.0, 1), 1);
    EXPECT_EQ(list->GetCheck(1), 1);
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
    EXPECT_EQ(dialog->CatchCoords(1005.0, 2000.5, 1.0, 0), 0);
    EXPECT_EQ(dialog->CatchCoords(800.0, 1800.0, 1.0, 1), 0);
    EXPECT_EQ(dialog->CatchLine(0), 1);
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(project.GetActiveLine(), project.GetLine(1)) << "a pick by index does not activate";
    EXPECT_EQ(list->GetCheck(0), 0);
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    EXPECT_EQ(dialog->CatchLine(0), 1);
    EXPECT_EQ(list->GetCheck(0), 1) << "Ctrl toggles a pick by index too";
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
    EXPECT_EQ(dialog->CatchLine(-1), 0);
}

TEST_F(KxLineSetDialogTest, ARowClickActivatesTheLineAndScrollsToItsFirstVertex)
{
    KxListCtrl* list = Open()->GetListCtrl();
    dialog->SendMessage(kxm::ListClick, kxw::ListClick{1, 0, kxw::ListClick::Left}.encode(),
                        list->GetSafeHwnd().toLParam());
    EXPECT_EQ(project.GetActiveLine(), project.GetLine(1));
    double x = 0.0, y = 0.0;
    EXPECT_EQ(dialog->GetHotPlace(&x, &y), 1);
    EXPECT_DOUBLE_EQ(x, 1000.0) << "point 1, the first vertex of L2";
    EXPECT_DOUBLE_EQ(y, 2000.0);
}

TEST_F(KxLineSetDialogTest, ThePreviewDrawsTheCheckedLinesAndTheCurrentOne)
{
    KxListCtrl* list = Open()->GetListCtrl();
    ASSERT_EQ(list->GetCurSel(), 0);
    const int current = DrawnParts();
    EXPECT_GT(current, 0) << "the current line, unchecked";
    list->SetCheck(1, 1);
    EXPECT_GT(DrawnParts(), current) << "and the checked one";
    list->SetCheck(1, 0);
    EXPECT_EQ(DrawnParts(), current) << "an unchecked line that is not current is not drawn";
}

TEST_F(KxLineSetDialogTest, OkEndsOnlyAfterTheCommitSucceeded)
{
    Open()->refuse = true;
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog->commits, 1);
    EXPECT_EQ(host.ended, 0) << "a refused commit keeps the dialog open";
    dialog->refuse = false;
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog->commits, 2);
    EXPECT_EQ(host.ended, 1);
}
