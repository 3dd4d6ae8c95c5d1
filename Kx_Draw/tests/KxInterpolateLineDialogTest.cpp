// KxInterpolateLineDialog as the user meets it: a row for each line that can be interpolated, only the active
// line's row checked; heights along a line as numpy's interp gives them; a point shared by two lines keeping the
// first height with an error entry when the second differs by more than half a millimetre; nothing chosen or
// nothing computed keeping the dialog open; one undo taking all heights of a run back.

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
#include "points/KxPointArray.h"
#include "polytasks/ui/KxInterpolateLineDialog.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <gtest/gtest.h>

namespace kxinterpolatelinedialogtest
{
// Fixture that runs the dialog as a project task: SetUp builds a small project, a test adds lines
// to it, Open starts the task through the dialog family, and an IDOK command stands for the user's
// click. Results are then read back from the project, from the host's count of ended tasks and
// from the recorded reports and message boxes.
class KxInterpolateLineDialogTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
        KxDrawRegisterResources();
        // The host gets its window here because Open later passes it as the view of the call.
        host.Create(new QWidget);
        kxcoortest::BuildSmallProject(project);
    }
    void TearDown() override
    {
        // The dialog works on the project and host, so it goes first, and pending events are
        // processed before the base fixture is torn down.
        dialog.reset();
        QCoreApplication::processEvents();
        KxListFileTest::TearDown();
    }
    /// "H" over H1 (10.0), H2, H3 (no heights) and H4 (13.0) at stations 0, 5, 11 and 21.
    void AddHeightLine()
    {
        // The number after the coordinates is the validity mask that HeightOf tests: 7 contains
        // bit 4, so the height counts, while 3 lacks it and the 0.0 is no height. The stations are
        // summed distances: 5, then 6 more, then 10 more.
        kxcoortest::AddPoints(project, {{QStringLiteral("H1"), 0.0, 0.0, 10.0, 7, QString(), QString()},
                                        {QStringLiteral("H2"), 3.0, 4.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("H3"), 3.0, 10.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("H4"), 11.0, 16.0, 13.0, 7, QString(), QString()}});
        kxcoortest::AddLine(project, QStringLiteral("H"), QString(),
                            {QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("H3"), QStringLiteral("H4")});
    }
    /// "S" over S1 (12.000), X, S2 (12.680) and "T" over T1, X, T2 (heights given), X midway on both.
    void AddCrossingLines(double t1, double t2)
    {
        kxcoortest::AddPoints(project, {{QStringLiteral("S1"), 100.0, 0.0, 12.0, 7, QString(), QString()},
                                        {QStringLiteral("X"), 110.0, 0.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("S2"), 120.0, 0.0, 12.68, 7, QString(), QString()},
                                        {QStringLiteral("T1"), 110.0, -10.0, t1, 7, QString(), QString()},
                                        {QStringLiteral("T2"), 110.0, 10.0, t2, 7, QString(), QString()}});
        // S is added before T, and the shared point test relies on this order: the first height of
        // X comes from S, (12.0 + 12.68) / 2 = 12.34, and T then offers (t1 + t2) / 2.
        kxcoortest::AddLine(project, QStringLiteral("S"), QString(),
                            {QStringLiteral("S1"), QStringLiteral("X"), QStringLiteral("S2")});
        kxcoortest::AddLine(project, QStringLiteral("T"), QString(),
                            {QStringLiteral("T1"), QStringLiteral("X"), QStringLiteral("T2")});
    }
    // Starts the task by its function name and keeps the dialog in the fixture, replacing an
    // earlier one. The result is null if the family returns nothing or another dialog type, so
    // tests assert on it before they use the dialog.
    KxInterpolateLineDialog* Open()
    {
        KxTaskCall call;
        call.function = QStringLiteral("KxInterpolateLineDialog");
        call.project = &project;
        call.view = &host;
        dialog.reset(dynamic_cast<KxInterpolateLineDialog*>(KxProjectDialogFamily::Instance().RunTask(call)));
        EXPECT_TRUE(call.available);
        return dialog.get();
    }
    /// The height of the point, or NaN when it has none.
    double HeightOf(const QString& name)
    {
        // The index is used without a check, so the name must belong to a point of the project.
        const std::int64_t index = project.GetPointIndex(name);
        if (!(project.GetPointArray()->GetValidity(index) & 4u)) return std::nan("");
        return project.GetPoint3D(index).z;
    }

    // Members are destroyed in reverse order, so the dialog declared after host and project also
    // goes before them without TearDown.
    KxTaskEndHost host;
    KxCoorBase project;
    std::unique_ptr<KxInterpolateLineDialog> dialog;
    kxw::test::ModalDriver modal;
};
} // namespace kxinterpolatelinedialogtest

using namespace kxinterpolatelinedialogtest;

TEST_F(KxInterpolateLineDialogTest, ListsLinesLackingHeightsAndChecksOnlyTheActiveOne)
{
    AddHeightLine();
    AddCrossingLines(12.3, 12.392);
    // Lines count from 0 with L1 and L2 in front, so index 3 is S. The list leaves those two out,
    // which puts S in row 1, the row expected to be checked.
    project.ActivateLine(project.GetLine(3));
    ASSERT_NE(Open(), nullptr);
    KxListCtrl* list = dialog->GetListCtrl();
    ASSERT_EQ(list->GetItemCount(), 3) << "L1 and L2 have all their heights";
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("H"));
    EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("H1"));
    EXPECT_EQ(list->GetCheck(0), 0);
    EXPECT_EQ(list->GetCheck(1), 1);
    EXPECT_EQ(list->GetCheck(2), 0);
}

TEST_F(KxInterpolateLineDialogTest, HeightsFollowTheStationsAndOneUndoTakesThemBack)
{
    AddHeightLine();
    ASSERT_NE(Open(), nullptr);
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(host.ended, 1);
    // numpy.interp([5, 11], [0, 21], [10, 13]).
    EXPECT_NEAR(HeightOf(QStringLiteral("H2")), 10.714285714285714, 1e-9);
    // Station 11 of 21 between 10 and 13 gives 10 + 3 * 11 / 21 = 11.5714.
    EXPECT_NEAR(HeightOf(QStringLiteral("H3")), 11.571428571428571, 1e-9);
    project.Undo();
    EXPECT_TRUE(std::isnan(HeightOf(QStringLiteral("H2"))));
    EXPECT_TRUE(std::isnan(HeightOf(QStringLiteral("H3"))));
    // H4 had its height before the run, so the undo must leave it alone.
    EXPECT_DOUBLE_EQ(HeightOf(QStringLiteral("H4")), 13.0);
}

TEST_F(KxInterpolateLineDialogTest, ASharedPointKeepsTheFirstHeightAndListsALaterOneThatDiffers)
{
    // T offers X the height (12.3 + 12.392) / 2 = 12.346, which is 0.006 from the 12.340 of S and
    // so above the limit of 0.0005.
    AddCrossingLines(12.3, 12.392);
    ASSERT_NE(Open(), nullptr);
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_NEAR(HeightOf(QStringLiteral("X")), 12.34, 1e-9);
    // The count is asserted so that a missing entry stops the test before errors[0] is read.
    ASSERT_EQ(app.Reports().errors.size(), 1);
    EXPECT_EQ(app.Reports().errors[0],
              QString::fromUtf8("2 PolyDlg: Im Linienpunkt X wurde eine neue Höhe von 12.346 bestimmt. Die bereits "
                                "vorliegende Höhe von 12.340 weicht um 0.006 m ab."));
    EXPECT_EQ(app.Reports().closings.value(0),
              QString::fromUtf8("Im Fehlerprotokoll wurden mehrfach interpolierte Punkthöhen gemeldet."));
}

TEST_F(KxInterpolateLineDialogTest, ALaterHeightWithinHalfAMillimetreIsDroppedSilently)
{
    // Here T offers (12.3 + 12.3808) / 2 = 12.3404, only 0.0004 away from 12.34 and therefore
    // within the limit.
    AddCrossingLines(12.3, 12.3808);
    ASSERT_NE(Open(), nullptr);
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_NEAR(HeightOf(QStringLiteral("X")), 12.34, 1e-9);
    EXPECT_TRUE(app.Reports().errors.isEmpty());
    // value(0) gives an empty string when no closing text was recorded, so the comparison needs no
    // check of the size.
    EXPECT_EQ(app.Reports().closings.value(0), QString());
}

TEST_F(KxInterpolateLineDialogTest, NothingChosenOrNothingComputedKeepsTheDialogOpen)
{
    AddHeightLine();
    ASSERT_NE(Open(), nullptr);
    // The other tests press OK without touching this box and still get heights, so it starts
    // ticked and must be cleared to leave nothing chosen.
    dialog->CheckDlgButton(KxInterpolateLineDialog::kInterpolateId, 0);
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(host.ended, 0);
    EXPECT_TRUE(modal.boxes().isEmpty()) << "only a beep";
    // Extrapolation alone finds nothing on a line whose outer points have heights.
    dialog->CheckDlgButton(KxInterpolateLineDialog::kExtrapolateId, 1);
    // The answer is registered before OK is sent, since the box comes up while that command is
    // being handled. Interpolation is still off at this point, so H2 and H3, which lie between the
    // given heights, stay without one.
    modal.onBoxContaining(QStringLiteral("nicht ausgeführt"), 1);
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(host.ended, 0);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(std::isnan(HeightOf(QStringLiteral("H2"))));
}
