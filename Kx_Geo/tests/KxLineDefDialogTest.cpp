// KxLineDefDialog offscreen: a straight from A to E turned by 100 gon comes back as the straight of the length A-E
// in the turned direction (numpy, data/linecons/cut_lines_oracle.py: "turned") and reopens showing 100; the other
// ways of defining a line hand back their line indices; a project without polylines starts with a straight.

#include "linecons/ui/KxLineDefDialog.h"

#include "KxObsListFiles.h"
#include "api/KxProject.h"
#include "linecons/KxLineDefReduction.h"
#include "objects/KxObjectType.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxlinedefdialogtest
{
// Drives the dialog through its controls and reads back what it hands over. Four points and a
// project without polylines are the common start; Open builds the dialog over a view that counts
// preview draws and an owner that counts task ends. A test fills in fields or feeds clicks, calls
// OnOK or OnCancel, and then takes the line out with TakeLine, after which the line belongs to the
// test. Such a line can be passed back into Open to check that the fields are restored.
class KxLineDefDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        Add(QStringLiteral("Q1"), -20, 10, 50);
        Add(QStringLiteral("Q2"), 130, 40, 65);
        Add(QStringLiteral("P1"), 0, 0, 100);
        Add(QStringLiteral("P2"), 100, 0, 110);
        view.Create(new QWidget);
        owner.Create(new QWidget);
    }
    void TearDown() override
    {
        // The dialog was given pointers to view, owner and project, so it goes first; events still
        // queued then run while those exist, before the base class tears down.
        dialog.reset();
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    void Add(const QString& name, double x, double y, double z)
    {
        int mode = 0;
        ASSERT_GE(project->AddTaskPoint(name, KxPoint3D(x, y, z), 7, tag_OBJINFO(), &mode, KxFeedback::Silent()), 0);
    }
    std::int64_t Index(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    void Open(const KxLineDefLine* line, std::int64_t index, std::int64_t end)
    {
        // The new dialog is built before the assignment destroys the old one, so for a moment both
        // exist on the same view and owner. A null line starts a fresh definition.
        dialog = std::make_unique<KxLineDefDialog>(&view, &owner, QPoint(10, 10), project.base(), line, index, 1, end,
                                                   true, nullptr, false, 0.0);
    }
    QString Text(unsigned id) const { return dialog->GetDlgItemText(int(id)); }

    KxTestProject project;
    KxTaskEndHost view;
    KxTaskEndHost owner;
    std::unique_ptr<KxLineDefDialog> dialog;
};
// Q1 to Q2 is (150, 30). A turn of 100 gon, a right angle clockwise, makes it (30, -150), so the
// end lies at (-20 + 30, 10 - 150) = (10, -140). The end index still names Q2, the point that was
// entered, not the turned end.
TEST_F(KxLineDefDialogTest, ATurnedStraightComesBackAsThatLineAndReopensShowingTheRotation)
{
    Open(nullptr, 0, -1);
    ASSERT_EQ(dialog->GetMode(), 1) << "no polylines: a straight from A to E";
    ASSERT_TRUE(dialog->GetDlgItem(KxLineDefDialog::kPolyline));
    EXPECT_FALSE(dialog->GetDlgItem(KxLineDefDialog::kPolyline)->IsWindowEnabled());
    dialog->SetDlgItemText(KxLineDefDialog::kStart, QStringLiteral("Q1"));
    dialog->SetDlgItemText(KxLineDefDialog::kEnd, QStringLiteral("Q2"));
    dialog->SetDlgItemText(KxLineDefDialog::kRotation, QStringLiteral("100"));
    EXPECT_EQ(dialog->GetStartIndex(), Index("Q1"));
    EXPECT_EQ(dialog->GetEndIndex(), Index("Q2"));
    dialog->OnOK();
    EXPECT_EQ(owner.ended, 1);
    std::int64_t index = 0, end = -1;
    std::unique_ptr<KxLineDefLine> line = dialog->TakeLine(&index, &end);
    ASSERT_TRUE(line);
    EXPECT_EQ(index, KxLineDefDialog::kStraightIndex);
    EXPECT_EQ(end, Index("Q2"));
    ASSERT_EQ(line->Vertices().size(), 2u);
    EXPECT_EQ(line->Vertices()[0].point, Index("Q1"));
    EXPECT_NEAR(line->Vertices()[1].x, 10.0, 1e-6);
    EXPECT_NEAR(line->Vertices()[1].y, -140.0, 1e-6);

    // The line was taken out of the first dialog, so it survives that dialog's destruction here.
    // Its second vertex is the turned end and not Q2, so the index of E has to travel separately
    // in end.
    Open(line.get(), index, end);
    EXPECT_EQ(dialog->GetMode(), 1);
    EXPECT_EQ(Text(KxLineDefDialog::kStart), QStringLiteral("Q1"));
    EXPECT_EQ(Text(KxLineDefDialog::kEnd), QStringLiteral("Q2"));
    EXPECT_NEAR(GetDouble(Text(KxLineDefDialog::kRotation)), 100.0, 1e-6);
    std::unique_ptr<KxLineDefLine> again = dialog->MakeLine();
    ASSERT_TRUE(again);
    EXPECT_NEAR(again->Vertices()[1].x, 10.0, 1e-6);
    EXPECT_NEAR(again->Vertices()[1].y, -140.0, 1e-6);
}

TEST_F(KxLineDefDialogTest, EachWayOfDefiningHandsBackItsLineIndex)
{
    const std::int64_t points[] = {Index("P1"), Index("P2")};
    ASSERT_EQ(project->AddPolyline(QStringLiteral("L1"), points, 2), 0);
    struct Case
    {
        const char* name;
        unsigned radio;
        std::int64_t index;
    };
    for (const Case& c : {Case{"polyline", KxLineDefDialog::kPolyline, 0},
                          Case{"straight", KxLineDefDialog::kStraight, KxLineDefDialog::kStraightIndex},
                          Case{"bearing", KxLineDefDialog::kBearingStraight, KxLineDefDialog::kBearingIndex}}) {
        SCOPED_TRACE(c.name);
        // The owner is shared by the passes, so its count restarts; otherwise the second pass
        // would read 2.
        owner.ended = 0;
        Open(nullptr, 0, -1);
        dialog->CheckRadioButton(KxLineDefDialog::kPolyline, KxLineDefDialog::kBearingStraight, int(c.radio));
        // CheckRadioButton sets the marks without reporting a click, as in Win32, so the command
        // is sent by hand to make the dialog switch its mode.
        dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(c.radio, kxm::BN_CLICKED), 0);
        dialog->SetDlgItemText(KxLineDefDialog::kStart, QStringLiteral("Q1"));
        dialog->SetDlgItemText(KxLineDefDialog::kEnd, QStringLiteral("Q2"));
        dialog->SetDlgItemText(KxLineDefDialog::kBearing, QStringLiteral("100"));
        dialog->SetDlgItemText(KxLineDefDialog::kParallel, QStringLiteral("2.5"));
        dialog->OnOK();
        EXPECT_EQ(owner.ended, 1);
        // 99 differs from the polyline's index 0, so a TakeLine that left index unwritten would
        // fail in that case.
        std::int64_t index = 99;
        std::unique_ptr<KxLineDefLine> line = dialog->TakeLine(&index, nullptr);
        ASSERT_TRUE(line);
        EXPECT_EQ(index, c.index);
        EXPECT_DOUBLE_EQ(dialog->GetParallel(), 2.5);
    }
}

TEST_F(KxLineDefDialogTest, AnUnbuildableLineKeepsTheDialogOpenAndCancelHandsBackNone)
{
    Open(nullptr, 0, -1);
    dialog->SetDlgItemText(KxLineDefDialog::kStart, QStringLiteral("Q1"));
    dialog->SetDlgItemText(KxLineDefDialog::kEnd, QStringLiteral("nowhere"));
    dialog->OnOK();
    EXPECT_EQ(owner.ended, 0);
    dialog->OnCancel();
    EXPECT_EQ(owner.ended, 1);
    EXPECT_FALSE(dialog->TakeLine(nullptr, nullptr));
}
TEST_F(KxLineDefDialogTest, AParallelUpTo300MetresRedrawsThePreviewAtOnceALargerOneDoesNot)
{
    Open(nullptr, 0, -1);
    // Opening may already draw, so the count restarts. The limit is inclusive: 300 draws once,
    // 300.5 leaves the count at 1.
    view.draws = 0;
    dialog->SetDlgItemText(KxLineDefDialog::kParallel, QStringLiteral("300"));
    EXPECT_EQ(view.draws, 1);
    dialog->SetDlgItemText(KxLineDefDialog::kParallel, QStringLiteral("300.5"));
    EXPECT_EQ(view.draws, 1);
    EXPECT_DOUBLE_EQ(dialog->GetParallel(), 300.5) << "the value is still handed back";
}

/// A reduction that records the directions it was asked for and halves every distance.
class HalvingReduction : public KxLineDefReduction
{
public:
    HalvingReduction() : KxLineDefReduction(nullptr) {}
    // Halving is easy to tell from an uncorrected value. The override never calls the base method,
    // so the null given to the base constructor does not matter here.
    double ReduceDist(const double*, double distance, double, int direction) override
    {
        directions.push_back(direction);
        return distance * 0.5;
    }
    std::vector<int> directions;
};

// The parallel is the perpendicular offset from the line's extension: Q1 at (-20, 10) lies before
// P1, yet counts as 10 and not as its distance of 22.4 from P1. Left is negative, so -10 goes
// through ReduceDist once, with direction 0, and -5 is shown.
TEST_F(KxLineDefDialogTest, AClickedPointSetsTheParallelCorrectedIntoTheObservationHorizon)
{
    const std::int64_t points[] = {Index("P1"), Index("P2")};
    ASSERT_EQ(project->AddPolyline(QStringLiteral("L1"), points, 2), 0);
    HalvingReduction reduction;
    dialog = std::make_unique<KxLineDefDialog>(&view, &owner, QPoint(10, 10), project.base(), nullptr, 0, 1, -1, true,
                                               &reduction, true, 0.0);
    EXPECT_EQ(Text(KxLineDefDialog::kReduceMark), QStringLiteral("( r )"));
    ASSERT_EQ(dialog->CatchLine(0), 1);
    ASSERT_EQ(dialog->GetMode(), 0);
    // Q1 lies 10 m left of P1 -> P2: -10 from coordinates, halved by the reduction into the horizon.
    ASSERT_EQ(dialog->CatchPoint(Index("Q1")), 1);
    EXPECT_DOUBLE_EQ(GetDouble(Text(KxLineDefDialog::kParallel)), -5.0);
    EXPECT_EQ(reduction.directions, std::vector<int>{0});
}

TEST_F(KxLineDefDialogTest, TheRubberBandRunsFromAToTheCursorWhileEIsBeingGiven)
{
    Open(nullptr, 0, -1);
    dialog->CheckRadioButton(KxLineDefDialog::kPolyline, KxLineDefDialog::kBearingStraight, KxLineDefDialog::kStraight);
    dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxLineDefDialog::kStraight, kxm::BN_CLICKED), 0);
    // The focus decides which end is being given. Pending focus events are run before the first
    // move; once A is caught, the next move already belongs to E.
    dialog->GetDlgItem(KxLineDefDialog::kStart)->SetFocus();
    QCoreApplication::processEvents();
    dialog->CatchCoords(40.0, 5.0, 1.0, 0);
    EXPECT_FALSE(dialog->GetRubberEnd()) << "no band while A is being given";
    ASSERT_EQ(dialog->CatchPoint(Index("P1")), 1);
    dialog->CatchCoords(40.0, 5.0, 1.0, 0);
    ASSERT_TRUE(dialog->GetRubberEnd());
    kxw::RecordingDC dc;
    // With scale 1 and the corner at (-10, 10), a plan point (x, y) maps to pixel (x + 10, 10 -
    // y).
    dialog->Draw(&dc, 1.0, -10.0, 1.0, 10.0, 0x0000FF, 1.0);
    const QList<kxw::RecordingDC::Op> lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front().from, QPoint(10, 10)) << "from A (0, 0)";
    EXPECT_EQ(lines.front().to, QPoint(50, 5)) << "to the cursor (40, 5)";
    EXPECT_EQ(dialog->HasRubberBand(), 1);
    dialog->SendMessage(kxm::WM_MOVE, 0, 0);
    EXPECT_FALSE(dialog->GetRubberEnd()) << "moving the dialog takes the band away";
    dialog->CatchCoords(41.0, 5.0, 1.0, 0);
    EXPECT_FALSE(dialog->GetRubberEnd()) << "and the next move draws none";
    dialog->CatchCoords(42.0, 5.0, 1.0, 0);
    EXPECT_TRUE(dialog->GetRubberEnd());
}

} // namespace kxlinedefdialogtest
