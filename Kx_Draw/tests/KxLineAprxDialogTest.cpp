// KxLineAprxDialog as the user meets it: opened by its class name, a row only for the lines with arcs, checked
// when it is the active line; OK enabled only for a valid criterion, a checked row and a point mask; a mask that
// is no name refused with the dialog open; OK adding the approximated line beside the old one or in its place,
// named from the line mask, in one undo group.

#include "KxCoorTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "KxListFileTestSupport.h"
#include "testsupport/KxTaskEndHost.h"
#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "polytasks/ui/KxLineAprxDialog.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <gtest/gtest.h>

namespace kxlineaprxdialogtest
{
class KxLineAprxDialogTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        KxDrawRegisterResources();
        host.Create(new QWidget);
        kxcoortest::BuildSmallProject(project);
        // "R" bends from 1 to 2 on a half circle of radius 5 and goes on straight to 4.
        kxcoortest::AddLine(project, QStringLiteral("R"), QStringLiteral("ZAUN"),
                            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}, {0.0, 5.0});
        project.ActivateLine(project.GetLine(2));
    }
    void TearDown() override
    {
        dialog.reset();
        QCoreApplication::processEvents();
        KxListFileTest::TearDown();
    }
    KxLineAprxDialog* Open()
    {
        KxTaskCall call;
        call.function = QStringLiteral("KxLineAprxDialog");
        call.project = &project;
        call.view = &host;
        dialog.reset(dynamic_cast<KxLineAprxDialog*>(KxProjectDialogFamily::Instance().RunTask(call)));
        EXPECT_TRUE(call.available);
        return dialog.get();
    }
    bool OkEnabled() { return dialog->GetDlgItem(IDOK)->IsWindowEnabled(); }
    void Type(int id, const QString& text)
    {
        dialog->SetDlgItemText(id, text);
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(kxm::EN_CHANGE) << 16 | kxw::WPARAM(id), 0);
    }
    QStringList LineNames() const
    {
        QStringList names;
        for (std::int64_t k = 0; k < project.GetLineCount(); ++k)
            names << project.GetLine(k)->GetName(0);
        return names;
    }

    KxTaskEndHost host;
    KxCoorBase project;
    std::unique_ptr<KxLineAprxDialog> dialog;
    kxw::test::ModalDriver modal;
};
} // namespace kxlineaprxdialogtest

using namespace kxlineaprxdialogtest;

TEST_F(KxLineAprxDialogTest, ListsOnlyLinesWithArcsAndEnablesOkForValidInput)
{
    ASSERT_NE(Open(), nullptr);
    KxListCtrl* list = dialog->GetListCtrl();
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("R"));
    EXPECT_EQ(list->GetItemText(0, 4), QStringLiteral("1"));
    EXPECT_EQ(list->GetCheck(0), 1) << "the active line";
    EXPECT_TRUE(OkEnabled());
    Type(KxLineAprxDialog::kSagittaId, QStringLiteral("0.00001"));
    EXPECT_FALSE(OkEnabled()) << "a sagitta below 0.0001";
    Type(KxLineAprxDialog::kSagittaId, QStringLiteral("0.1"));
    Type(KxLineAprxDialog::kPointMaskId, QStringLiteral("  "));
    EXPECT_FALSE(OkEnabled()) << "no point mask";
    Type(KxLineAprxDialog::kPointMaskId, QStringLiteral("P#"));
    list->SetCheck(0, 0);
    EXPECT_FALSE(OkEnabled()) << "nothing checked";
}

TEST_F(KxLineAprxDialogTest, AClickOnALineWithoutArcsKeepsTheActiveLine)
{
    ASSERT_NE(Open(), nullptr);
    // (1015, 2010.5) lies half a metre beside the leg 4-5 of L1, which has no arcs.
    EXPECT_EQ(dialog->CatchCoords(1015.0, 2010.5, 1.0, 1), 0);
    EXPECT_EQ(project.GetActiveLine(), project.GetLine(2));
}

TEST_F(KxLineAprxDialogTest, AMaskThatIsNoNameKeepsTheDialogOpen)
{
    ASSERT_NE(Open(), nullptr);
    dialog->SetDlgItemText(KxLineAprxDialog::kLineMaskId, QStringLiteral("L;*"));
    modal.onBoxContaining(QStringLiteral("ist ungültig"), 1);
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(host.ended, 0);
    EXPECT_EQ(project.GetLineCount(), 3);
}

TEST_F(KxLineAprxDialogTest, OkAddsTheApproximatedLineBesideTheOldOneAndOneUndoTakesItBack)
{
    ASSERT_NE(Open(), nullptr);
    const std::int64_t points = project.GetPointCount();
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(host.ended, 1);
    ASSERT_EQ(LineNames(), (QStringList{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("R"),
                                        QStringLiteral("LR")}));
    const KxCoorLine* added = project.GetLine(3);
    EXPECT_EQ(added->GetArcCount(), 0);
    // A half circle of radius 5 at sagitta 0.1: chord 1.99, n = 3.1416 / 0.40067 + 1.5 truncated = 9.
    EXPECT_EQ(added->GetVertexCount(), 3 + 8);
    EXPECT_EQ(project.GetPointCount(), points + 8);
    project.Undo();
    EXPECT_EQ(LineNames(), (QStringList{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("R")}));
    EXPECT_EQ(project.GetPointCount(), points) << "the new points went with the same step";
}

TEST_F(KxLineAprxDialogTest, WithDeleteOldTheNewLineTakesTheOldOnesPlace)
{
    ASSERT_NE(Open(), nullptr);
    dialog->CheckDlgButton(KxLineAprxDialog::kDeleteOldId, 1);
    dialog->SetDlgItemText(KxLineAprxDialog::kLineMaskId, QStringLiteral("G1"));
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    ASSERT_EQ(LineNames(), (QStringList{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("G1")}));
    EXPECT_EQ(project.GetLine(2)->GetArcCount(), 0);
    project.Undo();
    ASSERT_EQ(LineNames(), (QStringList{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("R")}));
    EXPECT_EQ(project.GetLine(2)->GetArcCount(), 1);
}
