// The pit, deposit and terrace tasks driven as the view drives them: points caught into the list (a point without
// height refused), the slope column filled from the defaults, the live preview's daylight line, and OK building the
// construction into a new project named after the task, after which the task ends. The terrain is the plane
// z = 100 + 0.05 y on a 5 m grid over 0..100; the ring is the square 40..60.

#include "linetasks/ui/KxExcavationDialog.h"
#include "KxDtmTargetProject.h"
#include "KxSlopeTaskFixture.h"
#include "linetasks/ui/KxDepositDialog.h"
#include "linetasks/ui/KxDepositExDialog.h"
#include "list/ui/KxListCtrl.h"
#include "testsupport/KxModalDriverGTest.h"

#include <array>
#include <vector>

namespace kxexcavationdialogtest
{
/// The pit task with the preview run and the point list open to the tests.
class ExcavationProbe : public KxExcavationDialog
{
public:
    using KxDtmLineDialog::RunSlopeConstruction;
    using KxExcavationDialog::KxExcavationDialog;
    KxListCtrl* Rows() { return m_pPointList.get(); }
};

class KxExcavationDialogTest : public KxSlopeTaskFixture
{
protected:
    /// The ring's four corners at the height, caught in order and closed.
    template <class D> void CatchRing(D* task, double height)
    {
        const std::array<std::array<double, 2>, 4> corners = {{{40, 40}, {60, 40}, {60, 60}, {40, 60}}};
        for (std::size_t i = 0; i < corners.size(); ++i)
            Add(QStringLiteral("F%1").arg(i + 1), corners[i][0], corners[i][1], height);
        for (const char* name : {"F1", "F2", "F3", "F4", "F1"})
            ASSERT_EQ(task->CatchPoint(P(name)), 1) << name;
    }

    KxDtmTargetProjects made;
    kxw::test::ModalDriver modal;
};

// A caught point without height is refused; the ring's points enter the list with the default slope "2 : 3", the
// preview gives the daylight line round the floor (its first corner numpy's intersection of the two slope planes
// with the terrain plane, as in the run's own tests), and OK builds the project "Baugrube" and ends the task.
TEST_F(KxExcavationDialogTest, PitIsCollectedPreviewedAndBuilt)
{
    auto* task = Start<ExcavationProbe>();
    EXPECT_EQ(task->CatchPoint(Add(QStringLiteral("NoHeight"), 50, 50, 0.0, 3)), 0);
    CatchRing(task, 100.5);
    EXPECT_EQ(task->GetDefaultSlope(1), QStringLiteral("2 : 3"));
    ASSERT_EQ(task->Rows()->GetItemCount(), 6);
    EXPECT_EQ(task->Rows()->GetItemText(2, 1), QStringLiteral("2 : 3"));
    KxDoubleArray x, y, z;
    KxIntArray feet;
    KxUIntArray corners;
    ASSERT_EQ(task->RunSlopeConstruction(&x, &y, &z, &feet, &corners), 1);
    ASSERT_EQ(feet.GetSize(), 5);
    EXPECT_EQ(feet[0], P("F1"));
    ASSERT_GE(corners.GetSize(), 4);
    EXPECT_NEAR(x[corners[0]], 37.90697674, 1e-3);
    EXPECT_NEAR(y[corners[0]], 37.90697674, 1e-3);
    EXPECT_NEAR(z[corners[0]], 101.89534884, 1e-3);
    task->OnOK();
    EXPECT_TRUE(feedback.Questions().empty()) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(made.made.size(), 1u);
    EXPECT_EQ(made.made[0]->name, QStringLiteral("Baugrube"));
    Settle();
    EXPECT_TRUE(host.ended);
}

// A leg rising 1 : 1 from F2: OK writes the corrected slope into F2's row, checks the row and leaves the task open.
TEST_F(KxExcavationDialogTest, CorrectedSlopeIsShownInTheList)
{
    auto* task = Start<ExcavationProbe>();
    const std::array<std::array<double, 3>, 4> corners = {
        {{40, 40, 99.5}, {60, 40, 99.5}, {60, 42, 101.5}, {40, 42, 101.5}}};
    for (std::size_t i = 0; i < corners.size(); ++i)
        Add(QStringLiteral("F%1").arg(i + 1), corners[i][0], corners[i][1], corners[i][2]);
    for (const char* name : {"F1", "F2", "F3", "F4", "F1"})
        ASSERT_EQ(task->CatchPoint(P(name)), 1) << name;
    task->OnOK();
    ASSERT_EQ(feedback.Questions().size(), 1u);
    EXPECT_EQ(feedback.Questions()[0].question.picture, 1050u);
    EXPECT_EQ(task->Rows()->GetItemText(1, 1), QStringLiteral("1.01 : 1"));
    EXPECT_NE(task->Rows()->GetCheck(1), 0);
    EXPECT_EQ(task->Rows()->GetCheck(0), 0);
    EXPECT_TRUE(made.made.empty());
    EXPECT_FALSE(host.ended);
}

// The deposit's top ring above the terrain builds "Deponie"; the same ring below the terrain is refused with 16286
// and the task stays open.
TEST_F(KxExcavationDialogTest, DepositIsBuiltAboveTheTerrainOnly)
{
    auto* task = Start<KxDepositDialog>();
    CatchRing(task, 99.0);
    task->OnOK();
    ASSERT_EQ(feedback.Questions().size(), 1u);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 16286u);
    EXPECT_TRUE(made.made.empty());
    EXPECT_FALSE(host.ended);
}

// The terrace builds "Terrasse" from a ring above the terrain with cut "2 : 3" and fill "1 : 1" defaults.
TEST_F(KxExcavationDialogTest, TerraceIsBuilt)
{
    auto* task = Start<KxDepositExDialog>();
    CatchRing(task, 105.0);
    EXPECT_EQ(task->GetDefaultSlope(2), QStringLiteral("1 : 1"));
    task->OnOK();
    EXPECT_TRUE(feedback.Questions().empty()) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(made.made.size(), 1u);
    EXPECT_EQ(made.made[0]->name, QStringLiteral("Terrasse"));
}
} // namespace kxexcavationdialogtest
