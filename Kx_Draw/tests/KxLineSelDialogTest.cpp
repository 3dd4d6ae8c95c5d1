// The line part selection offscreen, owned by a recording window as the polyline dialog owns it: the line list and
// the vertex list with marks in user slot 2, picking by click and by point, the direction turned by the header,
// OK handing the marked stretch over in the chosen direction, the warning for fewer than two marks, Cancel leaving
// the line alone, and the preview.

#include "KxCoorTestSupport.h"
#include "KxDatumTestSupport.h"
#include "api/KxDatum.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "polytasks/ui/KxLineSelDialog.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace kxlineseldialogtest
{
/// The owner: reads the result on 1045 as the polyline dialog does, then deletes the child.
class LineSelOwner : public kxw::Wnd
{
public:
    KxLineSelDialog* child = nullptr;
    int ends = 0;
    KxCoorLine* line = nullptr;
    int reversed = -1;
    std::vector<std::int64_t> run;

    kxw::LRESULT OnTaskEnded()
    {
        ++ends;
        line = child->GetLine();
        reversed = child->IsReversed();
        for (const KxLinePart::Row& row : child->GetMarkedRun())
            run.push_back(row.point);
        KxLineSelDialog* done = child;
        child = nullptr;
        QTimer::singleShot(0, Context(), [done] { delete done; });
        return 0;
    }
    KXW_DECLARE_MAP();
};

KXW_MAP(LineSelOwner, kxw::Wnd).on(kxm::TaskEnded, &LineSelOwner::OnTaskEnded);

class LineSelView : public kxw::Wnd
{
public:
    kxw::LRESULT OnTaskDraw() { return 0; }
    KXW_DECLARE_MAP();
};

KXW_MAP(LineSelView, kxw::Wnd).on(kxm::TaskDraw, &LineSelView::OnTaskDraw);

class KxLineSelDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        view.Create(new QWidget);
        owner.Create(new QWidget);
        kxcoortest::BuildSmallProject(project);
        project.ClearActivated();
    }
    void TearDown() override
    {
        kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
        delete owner.child;
        owner.child = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    KxLineSelDialog& Open()
    {
        owner.child = new KxLineSelDialog(&project, &view, &owner, QPoint(40, 60), 0, nullptr, 0);
        return *owner.child;
    }
    std::int64_t P(const char* name) { return project.GetPointIndex(QString::fromLatin1(name)); }
    QStringList RowNames(KxLineSelDialog& dialog)
    {
        QStringList names;
        KxPtListCtrl* list = dialog.GetPointList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            names << list->GetItemText(row, 0);
        return names;
    }
    std::vector<std::int64_t> Entries(std::int64_t line)
    {
        std::vector<std::int64_t> entries;
        KxCoorLine* l = project.GetLine(line);
        for (std::int64_t i = 0; i < l->GetCountInArray(); ++i)
            entries.push_back(l->GetValueInArray(i));
        return entries;
    }

    LineSelView view;
    LineSelOwner owner;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
};
} // namespace kxlineseldialogtest

using namespace kxlineseldialogtest;

TEST_F(KxLineSelDialogTest, OpensOnTheFirstLineWithEveryVertexMarked)
{
    KxLineSelDialog& dialog = Open();
    ASSERT_NE(dialog.GetLineList(), nullptr);
    ASSERT_EQ(dialog.GetLineList()->GetItemCount(), 2);
    EXPECT_EQ(dialog.GetLineList()->GetItemText(0, 0), QStringLiteral("L1"));
    EXPECT_EQ(dialog.GetLine(), project.GetLine(0));
    EXPECT_EQ(dialog.Wanted(), unsigned(KxTaskDialog::kWantPoint | KxTaskDialog::kWantLine));
    EXPECT_EQ(RowNames(dialog), (QStringList{"3", "4", "5", "6", "3"}));
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(dialog.GetPointList()->GetCheck(row), 1) << row;
    EXPECT_EQ(project.GetPointArray()->GetUserData(P("5"), KxLinePart::kMarkSlot), 1u);
    EXPECT_EQ(dialog.GetCurrentPoint(), P("3"));
    // The closed line shows its first point twice: the mark is the point's, and both rows show it.
    dialog.GetPointList()->SetCheck(0, 0);
    EXPECT_EQ(dialog.GetPointList()->GetCheck(4), 0);
    EXPECT_EQ(project.GetPointArray()->GetUserData(P("3"), KxLinePart::kMarkSlot), 0u);
    EXPECT_FALSE(kxw::test::UiProbe(&dialog).visible(KxLineSelDialog::kReductionNoteId))
        << "no reduction note without reduction";
}

TEST_F(KxLineSelDialogTest, APickedStretchReachesTheOwnerInTheChosenDirection)
{
    const std::vector<std::int64_t> before = Entries(1);
    KxLineSelDialog& dialog = Open();
    // A click near L2's first leg picks L2 and its nearest vertex "2".
    EXPECT_EQ(dialog.CatchCoords(1008.0, 2000.1, 0.5, 1), 1);
    EXPECT_EQ(dialog.GetLine(), project.GetLine(1));
    EXPECT_EQ(dialog.GetLineList()->GetCurSel(), 1);
    EXPECT_EQ(RowNames(dialog), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(dialog.GetCurrentPoint(), P("2"));
    // A click near the picked line keeps it and picks its nearest vertex.
    dialog.CatchCoords(1010.1, 2009.0, 0.5, 1);
    EXPECT_EQ(dialog.GetLine(), project.GetLine(1));
    EXPECT_EQ(dialog.GetCurrentPoint(), P("4"));

    dialog.GetPointList()->SetCheck(0, 0);
    EXPECT_EQ(project.GetPointArray()->GetUserData(P("1"), KxLinePart::kMarkSlot), 0u);
    dialog.ToggleDirection();
    EXPECT_EQ(RowNames(dialog), (QStringList{"4", "2", "1"}));
    EXPECT_EQ(dialog.GetPointList()->GetCheck(2), 0) << "the mark went with its point";
    EXPECT_EQ(dialog.GetCurrentPoint(), P("4")) << "the current row followed its point";

    dialog.SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(owner.ends, 1);
    EXPECT_EQ(owner.line, project.GetLine(1));
    EXPECT_EQ(owner.reversed, 1);
    EXPECT_EQ(owner.run, (std::vector<std::int64_t>{P("4"), P("2")}));
    EXPECT_EQ(Entries(1), before) << "the project's line is not turned";
}

TEST_F(KxLineSelDialogTest, FewerThanTwoMarksKeepTheDialogOpen)
{
    KxLineSelDialog& dialog = Open();
    dialog.CatchLine(1);
    dialog.GetPointList()->SetCheck(0, 0);
    dialog.GetPointList()->SetCheck(2, 0);
    modal.onBoxContaining(QStringLiteral("weniger als zwei Punkte"), IDOK);
    dialog.SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(owner.ends, 0);
    EXPECT_EQ(owner.child, &dialog);
}

TEST_F(KxLineSelDialogTest, CancelHandsNoLineOverAndLeavesTheLineAlone)
{
    const std::vector<std::int64_t> before = Entries(0);
    KxLineSelDialog& dialog = Open();
    dialog.GetPointList()->SetCheck(1, 0);
    dialog.ToggleDirection();
    dialog.SendMessage(kxm::WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(owner.ends, 1);
    EXPECT_EQ(owner.line, nullptr);
    EXPECT_TRUE(owner.run.empty());
    EXPECT_EQ(Entries(0), before);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    double factor = 0.0;
    app.GetPersist()->LoadKey(1, QStringLiteral("SelectLineDialog"), QStringLiteral("FACTOR"), &factor);
    EXPECT_GT(factor, 0.0) << "the settings are written on Cancel too";
}

TEST_F(KxLineSelDialogTest, TurningTwiceRestoresTheOrderAndAClickedPointFindsItsRow)
{
    KxLineSelDialog& dialog = Open();
    dialog.CatchLine(1);
    dialog.GetPointList()->SetCheck(1, 0);
    dialog.ToggleDirection();
    dialog.ToggleDirection();
    EXPECT_EQ(RowNames(dialog), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(dialog.GetPointList()->GetCheck(1), 0);
    EXPECT_EQ(dialog.GetPointList()->GetCheck(0), 1);

    dialog.ToggleDirection();
    EXPECT_EQ(dialog.CatchPoint(P("1")), 1);
    EXPECT_EQ(dialog.GetPointList()->GetCurSel(), 2) << "reversed: the first vertex is the last row";
    EXPECT_EQ(dialog.CatchLine(-1), 0);
    EXPECT_EQ(dialog.CatchLine(1), 1) << "the picked line again";
    EXPECT_EQ(dialog.GetPointList()->GetCheck(1), 0) << "picking the same line keeps the marks";
}

// Preview: the marked points as filled circles, the lines from the vertex before to the first marked point and from
// the last one to the vertex after.
TEST_F(KxLineSelDialogTest, PreviewShowsTheMarkedPointsAndTheConnections)
{
    KxLineSelDialog& dialog = Open();
    dialog.CatchLine(1);
    dialog.GetPointList()->SetCheck(0, 0);
    kxw::RecordingDC dc;
    // 3 pixels per metre, the plan's top left at (990, 2040): legs of 30 pixels get arrows.
    dialog.DrawPreview(&dc, 3.0, 990.0, 3.0, 2040.0, 0x00FF00, KxPoint(990.0, 2000.0), KxPoint(1030.0, 2010.0));
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Ellipse).size(), 2) << "points 2 and 4";
    const QList<kxw::RecordingDC::Op> lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[lines.size() - 2].from, QPoint(0, 120));
    EXPECT_EQ(lines[lines.size() - 2].to, QPoint(60, 120)) << "to point 2";
    EXPECT_EQ(lines.back().from, QPoint(60, 90)) << "from point 4";
    EXPECT_EQ(lines.back().to, QPoint(120, 90));
    const QList<kxw::RecordingDC::Op> arrows = dc.OpsOf(kxw::RecordingDC::Op::Polygon);
    ASSERT_EQ(arrows.size(), 3) << "one arrow per row";
    EXPECT_EQ(arrows[0].brushColor, kxw::ColorFromRef(0x00FF00));
    // From point 1 towards the marked point 2: the tip stops at the circle's rear edge, short of (60, 120).
    EXPECT_EQ(arrows[0].points.first().y(), 120);
    EXPECT_LT(arrows[0].points.first().x(), 60);
    EXPECT_GT(arrows[0].points.first().x(), 50);
}

// With the reduction, radii show in the measurement horizon (the note says so); switching it off shows the line's
// own radius again and keeps the marks. The project's line keeps its radius throughout.
TEST_F(KxLineSelDialogTest, ReducedRadiiAndTheNoteFollowTheReduction)
{
    KxCoorBase utmProject;
    kxcoortest::AddPoints(utmProject, {{QStringLiteral("U1"), 32600000.0, 5500000.0, 100.0, 7, QString(), QString()},
                                       {QStringLiteral("U2"), 32600010.0, 5500000.0, 110.0, 7, QString(), QString()},
                                       {QStringLiteral("U3"), 32600020.0, 5500000.0, 0.0, 3, QString(), QString()}});
    const std::int64_t arc = kxcoortest::AddLine(utmProject, QStringLiteral("B"), QString(),
                                                 {QStringLiteral("U1"), QStringLiteral("U2"), QStringLiteral("U3")},
                                                 {0.0, 12.0, 0.0});
    ASSERT_EQ(arc, 0);
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    owner.child = new KxLineSelDialog(&utmProject, &view, &owner, QPoint(40, 60), 1, &utm, 1);
    KxLineSelDialog& dialog = *owner.child;
    kxw::test::UiProbe probe(&dialog);
    EXPECT_TRUE(probe.visible(KxLineSelDialog::kReductionNoteId));
    EXPECT_EQ(probe.text(KxLineSelDialog::kReductionNoteId),
              QStringLiteral("Alle Längen und Radien werden im Messhorizont angezeigt"));
    KxPtListCtrl* list = dialog.GetPointList();
    ASSERT_EQ(list->GetColumnCount(), 5) << "with the height column";
    // The arc U1 -> U2 is reduced at its middle and the mean height 105 m.
    const double middle[3] = {32600005.0, 5500000.0, 105.0};
    EXPECT_EQ(list->GetItemText(0, 3), QString::number(utm.ReduceDist(middle, 12.0, 0.0, 0), 'f', 6));
    EXPECT_NE(list->GetItemText(0, 3), QStringLiteral("12.000000"));

    list->SetCheck(2, 0);
    dialog.SetReduction(&utm, 0);
    EXPECT_FALSE(probe.visible(KxLineSelDialog::kReductionNoteId));
    EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("12.000000"));
    EXPECT_EQ(list->GetCheck(2), 0) << "the marks are kept";
    EXPECT_EQ(utmProject.GetLine(0)->GetRadiusOfVertex(0), 12.0);
    delete owner.child;
    owner.child = nullptr;
}

// The Ctrl of the Ctrl+I that opens the dialog is often still down: the first row must not lose its mark. Later
// a click on a vertex with Ctrl held toggles that vertex's mark.
TEST_F(KxLineSelDialogTest, CtrlStillHeldFromOpeningKeepsTheMarksAndCtrlClickToggles)
{
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    KxLineSelDialog& dialog = Open();
    EXPECT_EQ(dialog.GetPointList()->GetCheck(0), 1);
    dialog.CatchLine(1);
    EXPECT_EQ(dialog.CatchPoint(P("2")), 1);
    EXPECT_EQ(dialog.GetPointList()->GetCheck(1), 0) << "Ctrl+click on point 2";
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
    dialog.CatchPoint(P("4"));
    EXPECT_EQ(dialog.GetPointList()->GetCheck(2), 1) << "a plain click leaves the mark";
    EXPECT_EQ(dialog.GetCurrentPoint(), P("4"));
}
