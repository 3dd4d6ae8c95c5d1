// The polyline entry base as a project view drives it offscreen, through a small subclass with four columns (name,
// code, radius, type): clicked points, a segment dragged into a semicircle, the circle through three points and its
// faults, the radius check, the run's undo group with its rollback on Cancel, the tool bar per switches and the
// keys.

#include "KxCoorTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "KxListFileTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorUndo.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "polytasks/KxPolyRowText.h"
#include "polytasks/ui/KxAutoLineDialog.h"
#include "polytasks/ui/KxLineSelDialog.h"
#include "api/ui/KxPolyDialog.h"
#include "polytasks/ui/KxPolyEnterCoordsDlg.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kxpolydialogtest
{
/// The project view as the task sees it: it records the redraw requests and deletes the task after its end.
class PolyProbeView : public kxw::Wnd
{
public:
    // The view holds the running task through this raw pointer: Open sets it, OnTaskEnded clears
    // it, and TearDown deletes what is still there. A null value is how the tests see that the
    // dialog has ended.
    KxTaskDialog* task = nullptr;
    int redraws = 0;

    // The task's end arrives while the dialog's own command handler is still on the stack, so
    // deleting it here would pull the object away under that code. The pointer is therefore
    // cleared at once and the delete waits for the next pass of the event loop. The lambda holds
    // its own copy of the pointer, so a new task stored in the meantime is not touched.
    kxw::LRESULT OnTaskEnded()
    {
        KxTaskDialog* ended = task;
        task = nullptr;
        QTimer::singleShot(0, Context(), [ended] { delete ended; });
        return 0;
    }
    kxw::LRESULT OnTaskDraw()
    {
        ++redraws;
        return 0;
    }
    KXW_DECLARE_MAP();
};

// Without the TaskEnded entry view.task would keep its value after OK or Cancel, and each check
// for nullptr after a command would fail.
KXW_MAP(PolyProbeView, kxw::Wnd)
    .on(kxm::TaskEnded, &PolyProbeView::OnTaskEnded)
    .on(kxm::TaskDraw, &PolyProbeView::OnTaskDraw);

/// Which switches the probe sets before its window exists.
struct ProbeSwitches
{
    // The order of the fields counts: the tool bar test fills this struct by position, as in {0,
    // 0, 0, 0, 0}, so a field put in between would shift the switches behind it.
    int arcs = 1;
    int close = 1;
    int beep = 1;
    int ensureVisible = 1;
    int projectMode = 1;
};

/// The least subclass: the list with name, code, radius and type, the tool bar, and OK writing the line.
class KxPolyProbeDialog : public KxPolyDialog
{
public:
    static constexpr unsigned kTemplateId = 39911;
    static constexpr int kBarId = 39912;

    // The switches have to be stored before Create, because Create runs OnInitDialog, which builds
    // the tool bar from them. As Create is called in this constructor, the call reaches the
    // OnInitDialog of this class; an override in a class derived from it would not be reached.
    KxPolyProbeDialog(kxw::Wnd* view, KxCoorBase* project, const ProbeSwitches& switches)
        : KxPolyDialog(kTemplateId, view)
    {
        // The project belongs to the caller, here the test fixture, and has to outlive the dialog.
        m_pBase = project;
        m_nColumnCount = 4;
        m_bArcsEnabled = switches.arcs;
        m_bCloseAllowed = switches.close;
        m_bBeepButton = switches.beep;
        m_bEnsureVisibleButton = switches.ensureVisible;
        m_bProjectMode = switches.projectMode;
        m_bRubberBandEnabled = 1;
        Create(kTemplateId, view);
    }
    // The list has to exist before the lines below it: LineToList and ListToLine work on its rows.
    // The tool bar is set up before the first conversion, and the closing ListToLine(0) runs
    // without check, so opening the dialog brings up no message box.
    bool OnInitDialog() override
    {
        KxPolyDialog::OnInitDialog();
        auto list = std::make_unique<KxListCtrl>();
        if (list->Create(kListId, this, nullptr)) m_pPointList = std::move(list);
        // The columns are addressed by number throughout: 0 is the name, 1 the code, 2 the radius
        // and 3 the type. The order in this title and m_nColumnCount have to agree with that.
        m_pPointList->SetTitle(QStringLiteral("Punktname|Code|Radius|Typ"), 1.0);
        m_pPointList->SetListMode(2, 0);
        m_pPointList->SetImageList(&m_ListImages, 0, 0xFFFFFFu);
        InitToolBarCtrl(kBarId);
        LineToList(-1);
        ListToLine(0);
        return true;
    }
    // The rows are checked first, and a fault leaves the dialog open with the project unchanged.
    // ReplaceLine with index -1 appends a new line; release() hands the line over, so m_pLine is
    // empty afterwards. The edit lock is set to 0 for this one call and then put back to the value
    // it had.
    void OnOK() override
    {
        if (!ListToLine(1)) return;
        const int locked = m_pBase->LockEdit(0);
        m_pBase->ReplaceLine(-1, m_pLine.release(), -1, 1);
        m_pBase->LockEdit(locked);
        // The base ends the run, so it comes last: the new line has to be recorded before that to
        // belong to the run's undo group.
        KxPolyDialog::OnOK();
    }
    /// A radius typed into the row's radius column.
    void TypeRadius(int row, const QString& radius)
    {
        // A radius stands in the row where its segment starts: row 0 holds the arc from the first
        // to the second point. Setting the text does not change the line; the row is only marked,
        // and the next ListToLine takes the radius over.
        m_pPointList->SetItemText(row, 2, radius);
        MarkListChanged(row);
    }
    using KxPolyDialog::ListToLine;
    using KxPolyDialog::MarkListChanged;
    using KxPolyDialog::RollBackRun;
    using KxPolyDialog::SelectedRow;
};

// The id given here has to be the one the probe passes to Create, and the registration has to come
// before the first probe is opened, which is why SetUp calls it.
void RegisterProbeTemplate()
{
    kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral("KxPolyDialogTest"),
                                                kxw::Dlg(KxPolyProbeDialog::kTemplateId, u"Polylinie")
                                                    .size(190, 200)
                                                    .label(KxPolyProbeDialog::kBarId, u"")
                                                    .at(4, 4, 16, 150)
                                                    .placeholder(KxPolyDialog::kListId, kxw::Kind::ListView)
                                                    .at(22, 4, 164, 150)
                                                    .defButton(IDOK, u"OK")
                                                    .at(136, 180, 50, 14));
}

class KxPolyDialogTest : public KxListFileTest
{
protected:
    // The order matters: the resources and the template are needed as soon as a probe is created,
    // and the view needs its window before it can serve as the parent of one.
    void SetUp() override
    {
        KxListFileTest::SetUp();
        KxDrawRegisterResources();
        RegisterProbeTemplate();
        view.Create(new QWidget);
        // Five points on the x axis 10 m apart with one beside them, three of a right angle, three in a row, and one
        // left of the axis for a tangential arc.
        const struct { const char* name; double x, y; } points[] = {
            {"P1", 0, 0}, {"P2", 10, 0}, {"P3", 20, 0}, {"P4", 30, 0},
            {"P5", 40, 0}, {"M", 35, 0.3}, {"C1", 2.5, 101.25}, {"C2", 12.75, 103.5},
            {"C3", 10.95, 111.7}, {"Q1", 0, 200}, {"Q2", 5, 205}, {"Q3", 10, 210}, {"T", 20, 12}};
        std::vector<kxcoortest::PointSpec> specs;
        for (const auto& p : points)
            specs.push_back({QString::fromLatin1(p.name), p.x, p.y, 100.0, 7, QString(), QString()});
        kxcoortest::AddPoints(project, specs);
    }
    // The dialog refers to the view and the project, so it has to go before them. A dialog that
    // ended by itself is no longer in view.task but waits in a zero timer of OnTaskEnded; the
    // rounds of processEvents let that timer fire while the fixture still stands.
    void TearDown() override
    {
        delete view.task;
        view.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        KxListFileTest::TearDown();
    }
    // A task still open is deleted directly, without the end message, so pointers to the former
    // dialog, its list or its buttons are invalid after this call. After OK or Cancel view.task is
    // null and the delete does nothing.
    KxPolyProbeDialog* Open(const ProbeSwitches& switches = {})
    {
        delete view.task;
        auto* dialog = new KxPolyProbeDialog(&view, &project, switches);
        view.task = dialog;
        return dialog;
    }
    // The result is the index in the project. The list keeps that index plus one as the key of a
    // row, which is why the tests compare GetKey with Point(name) + 1.
    std::int64_t Point(const char* name) const { return project.GetPointIndex(QString::fromLatin1(name)); }
    // CatchPoint returns 1 when it has taken the point. An ASSERT in a helper leaves the helper
    // only, so after a refused click the calling test still runs on with fewer rows.
    void Click(KxPolyProbeDialog* dialog, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            ASSERT_EQ(dialog->CatchPoint(Point(name)), 1) << name;
    }
    // The message is handled before SendMessage returns, so the effect can be checked on the next
    // line. After OK or Cancel the dialog object lives on until events are processed.
    static void Command(KxPolyDialog* dialog, unsigned id) { dialog->SendMessage(kxm::WM_COMMAND, id, 0); }
    /// The names of the point rows, blank-separated.
    static QString RowNames(KxPolyDialog* dialog)
    {
        QStringList names;
        KxListCtrl* list = dialog->GetPointList();
        // The last row is the empty entry row and is left out; a list with nothing but that row
        // gives an empty string.
        for (int row = 0; row + 1 < list->GetItemCount(); ++row)
            names << list->GetItemText(row, 0);
        return names.join(u' ');
    }
    static kxw::Msg Key(unsigned message, int key)
    {
        kxw::Msg msg;
        msg.message = message;
        msg.wParam = key;
        return msg;
    }

    // Members are destroyed in reverse order, so the project goes before the view. Neither may
    // happen while a dialog is alive, which TearDown sees to.
    PolyProbeView view;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
};
} // namespace kxpolydialogtest

using namespace kxpolydialogtest;

// Clicking keeps the selection on the entry row, so each point is appended. Once another row is
// selected, the same click inserts before it, and list and line have to shift alike.
TEST_F(KxPolyDialogTest, ClickedPointsBecomeRowsBeforeTheEntryRow)
{
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"P1", "P2", "P3"});
    EXPECT_EQ(dialog->CatchPoint(Point("P3")), 0) << "the point clicked last adds nothing";
    KxListCtrl* list = dialog->GetPointList();
    ASSERT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetItemText(2, 0), QStringLiteral("P3"));
    EXPECT_EQ(list->GetKey(2), std::uint64_t(Point("P3") + 1));
    EXPECT_EQ(list->GetItemText(3, 0), QString()) << "the entry row";
    EXPECT_EQ(dialog->SelectedRow(), 3);
    ASSERT_NE(dialog->GetLine(), nullptr);
    EXPECT_EQ(dialog->GetLine()->GetVertexCount(), 3);

    // With P2 selected, P5 takes row 1 and P2 moves to row 2: P1 P5 P2 P3.
    list->SetCurSel(1);
    EXPECT_EQ(dialog->CatchPoint(Point("P5")), 1);
    EXPECT_EQ(list->GetItemText(1, 0), QStringLiteral("P5")) << "inserted before the selected row";
    EXPECT_EQ(dialog->GetLine()->GetIndexOfVertex(1), Point("P5"));
    EXPECT_EQ(dialog->GetLine()->GetIndexOfVertex(2), Point("P2"));
}

// The last argument of CatchCoords tells the phase of the drag: 1 presses, 0 moves and 2 releases.
// The return value of the press says whether a segment was grasped.
TEST_F(KxPolyDialogTest, ASegmentDraggedSidewaysByHalfItsChordBecomesASemicircle)
{
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"P1", "P2", "P3", "P4", "P5"});
    const double tolerance = 0.5;
    // The middle half of P2-P3 runs from x = 12.5 to 17.5. At 12.0 the press is refused although
    // it lies just 0.1 m off the chord, well within the tolerance.
    EXPECT_EQ(dialog->CatchCoords(12.0, 0.1, tolerance, 1), 0) << "outside the middle half of the chord";
    // This is the exact middle of P4-P5, but M at (35, 0.3) is 0.2 m away and so within the
    // tolerance of 0.5 m; the project point wins over the segment.
    EXPECT_EQ(dialog->CatchCoords(35.0, 0.1, tolerance, 1), 0) << "next to a project point";
    ASSERT_EQ(dialog->CatchCoords(15.0, 0.2, tolerance, 1), 1) << "the middle of P2-P3";
    // The chord is 10 m long, so an offset of 5 m equals half of it and gives the semicircle.
    dialog->CatchCoords(15.0, -5.0, tolerance, 0);
    dialog->CatchCoords(15.0, -5.0, tolerance, 2);

    KxListCtrl* list = dialog->GetPointList();
    EXPECT_EQ(list->GetItemText(1, 3), QStringLiteral("x")) << "the long arc";
    KxCoorLine* line = dialog->GetLine();
    ASSERT_EQ(line->GetArcCount(), 1);
    const double radius = line->GetRadiusOfVertex(1);
    // Dragged to the right of P2 -> P3: counter-clockwise, at least h + 5e-7 (six decimals in the list).
    EXPECT_NEAR(radius, -(5.0 + 5e-7), 1e-6);
    // The line takes its radius from the text in the list, not from the unrounded result of the
    // drag. The two are therefore equal exactly, while the comparison with the computed value
    // above needs a tolerance.
    EXPECT_DOUBLE_EQ(radius, KxPolyRowText::ReadRadius(list->GetItemText(1, 2)));
    EXPECT_EQ(line->GetArcTypeOfVertex(1), 1u);

    // The press is 5 m away from the chord, so the hit test has to follow the curve of the arc and
    // not the straight line between its ends.
    ASSERT_EQ(dialog->CatchCoords(15.0, -5.0, tolerance, 1), 1) << "the arc can be dragged again at its apex";
    dialog->CatchCoords(15.0, 0.04, tolerance, 0);
    dialog->CatchCoords(15.0, 0.04, tolerance, 2);
    EXPECT_EQ(dialog->GetLine()->GetArcCount(), 0) << "within a tenth of the tolerance: straight again";
    EXPECT_EQ(list->GetItemText(1, 2), QString());
}

// The legs are (10.25, 2.25) and (-1.8, 8.2); their scalar product is -18.45 + 18.45 = 0, a turn
// of exactly a quarter. With no other rows in the list this closes the figure, so C1 is appended
// and the third segment becomes an arc too.
TEST_F(KxPolyDialogTest, ThreePointsWithARightAngleMakeAFullCircle)
{
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"C1", "C2", "C3"});
    Command(dialog, KxPolyDialog::kCircleCommand);
    KxListCtrl* list = dialog->GetPointList();
    ASSERT_EQ(list->GetItemCount(), 5) << "four point rows and the entry row";
    EXPECT_EQ(list->GetItemText(3, 0), QStringLiteral("C1")) << "closed";
    // numpy (/usr/bin/python3, np.linalg.solve of 2 (b - a) . x = |b|^2 - |a|^2, 2 (c - a) . x = |c|^2 - |a|^2;
    // the points of KxPolyArcsTest 100 m further north, which moves the centre only): radius
    // np.linalg.norm(a - x) = 6.719467984892852, counter-clockwise.
    for (int row = 0; row < 3; ++row) {
        // Because of the right angle at C2 the closing segment C3-C1 is a diameter, and half its
        // length is the radius, 6.719467985. The six decimals round it up to 6.719468, so the
        // radius does not fall below half the chord.
        EXPECT_EQ(list->GetItemText(row, 2), QStringLiteral("-6.719468")) << row;
        EXPECT_EQ(list->GetItemText(row, 3), QString()) << row;
    }
    KxCoorLine* line = dialog->GetLine();
    ASSERT_EQ(line->GetArcCount(), 3);
    // The tolerance is 1e-6 because the line holds the rounded radius of the list, which differs
    // from the full value by about 1.5e-8.
    for (int vertex = 0; vertex < 3; ++vertex)
        EXPECT_NEAR(line->GetRadiusOfVertex(vertex), -6.719467984892852, 1e-6) << vertex;
    EXPECT_TRUE(line->IsClosed());
}

// The selection is on the entry row, so the command takes the last three points before it. With P1
// in front of them the figure is not closed: the arcs go into the rows of C1 and C2, and C3 as the
// last point carries none.
TEST_F(KxPolyDialogTest, TheSameThreePointsFurtherDownMakeATwoSegmentArc)
{
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"P1", "C1", "C2", "C3"});
    Command(dialog, KxPolyDialog::kCircleCommand);
    KxListCtrl* list = dialog->GetPointList();
    ASSERT_EQ(list->GetItemCount(), 5) << "not closed";
    EXPECT_EQ(list->GetItemText(0, 2), QString());
    EXPECT_EQ(list->GetItemText(1, 2), QStringLiteral("-6.719468"));
    EXPECT_EQ(list->GetItemText(2, 2), QStringLiteral("-6.719468"));
    EXPECT_EQ(dialog->GetLine()->GetArcCount(), 2);
}

TEST_F(KxPolyDialogTest, CircleFaultsAreToldAndChangeNothing)
{
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"Q1", "Q2"});
    // The answer has to be set up before the command, since the command does not return until its
    // message box has been closed. Here there are two points, one too few for a circle.
    modal.onBoxId(11504, 1);
    Command(dialog, KxPolyDialog::kCircleCommand);
    // Q1, Q2 and Q3 rise by (5, 5) each time, so the cross product of the two legs is 25 - 25 = 0
    // and no circle passes through them.
    Click(dialog, {"Q3"});
    modal.onBoxId(11504, 1);
    Command(dialog, KxPolyDialog::kCircleCommand);
    ASSERT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(modal.boxes()[1].text,
              QString::fromUtf8("Ein Kreis benötigt drei Punkte, die nicht auf einer Geraden liegen dürfen."))
        << "collinear";
    EXPECT_EQ(modal.boxes()[1].tag, QStringLiteral("PolyDlg"));
    for (int row = 0; row < 3; ++row) EXPECT_EQ(dialog->GetPointList()->GetItemText(row, 2), QString());

    // Row 1 has a single point before it, so this is reported with a text of its own instead of
    // the one for collinear points.
    dialog->GetPointList()->SetCurSel(1);
    modal.onBoxId(11506, 1);
    Command(dialog, KxPolyDialog::kCircleCommand);
    EXPECT_EQ(modal.boxes().last().textId, 11506u) << "two points must lie before the marked one";
}

// ListToLine(0) is the quiet conversion used while editing, ListToLine(1) the checked one used by
// OK. The same bad radius is dropped by the first and stops the second. The chord P1-P2 is 10 m
// long, so the limit is 5 m.
TEST_F(KxPolyDialogTest, ARadiusBelowHalfTheChordIsReportedOnCheckWithHalfTheChord)
{
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"P1", "P2", "P3"});
    dialog->TypeRadius(0, QStringLiteral("4.5"));
    ASSERT_EQ(dialog->ListToLine(0), 1) << "without check the arc is dropped";
    EXPECT_EQ(dialog->GetLine()->GetArcCount(), 0);
    modal.onBoxId(11517, 1);
    EXPECT_EQ(dialog->ListToLine(1), 0);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes()[0].text.startsWith(
        QString::fromUtf8("Radius ist zu klein! Der Radius muss größer als 5.000 m sein.")))
        << modal.boxes()[0].text.toStdString();
    EXPECT_EQ(dialog->SelectedRow(), 0) << "the row before is selected";

    // The limit itself belongs to the valid range, so a semicircle can be typed in.
    dialog->TypeRadius(0, QStringLiteral("5.0"));
    EXPECT_EQ(dialog->ListToLine(1), 1) << "half the chord itself is accepted";
    EXPECT_EQ(dialog->GetLine()->GetArcCount(), 1);
}

// Between opening and OK the dialog collects its changes in one undo group. The first half checks
// that a single Undo takes the new line away, the second that Cancel also removes a point added to
// the project while the dialog was open.
TEST_F(KxPolyDialogTest, OkIsOneUndoGroupAndCancelRollsTheRunBack)
{
    const std::int64_t lines = project.GetLineCount();
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"P1", "P2", "P3"});
    Command(dialog, IDOK);
    ASSERT_EQ(view.task, nullptr);
    ASSERT_EQ(project.GetLineCount(), lines + 1);
    project.Undo();
    EXPECT_EQ(project.GetLineCount(), lines) << "one undo step";

    // A change recorded inside the run (a point added as the relative coordinates do) goes with Cancel.
    const std::int64_t points = project.GetPointCount();
    // The first dialog has ended but may still wait for its deferred delete; as view.task is null,
    // Open does not delete it a second time.
    dialog = Open();
    Click(dialog, {"P1", "P2"});
    // The name is passed as a writable buffer of the full name length plus the terminator, not as
    // a literal.
    char16_t name[KxPointArray::kNameLength + 1] = u"N1";
    KxSilentFeedback silent;
    const int locked = project.LockEdit(0);
    ASSERT_GE(project.AddNewPoint(name, 50.0, 0.0, 0.0, 3, kxcoortest::InfoOf(QString()), 1, nullptr, 0, silent), 0);
    project.LockEdit(locked);
    ASSERT_EQ(project.GetPointCount(), points + 1);
    Command(dialog, IDCANCEL);
    EXPECT_EQ(view.task, nullptr);
    EXPECT_EQ(project.GetPointCount(), points);
    EXPECT_EQ(project.GetLineCount(), lines);
}

// RollBackRun is called directly to stand for a commit that failed. It takes back the project
// changes of the run but does not end the task, and the dialog has to stay usable: a further click
// and OK still go through.
TEST_F(KxPolyDialogTest, AFailedCommitRollsTheRunBackAndKeepsTheDialogOpen)
{
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"P1", "P2"});
    // Clicking does not add points to the project, so the count taken after the clicks is the one
    // to which the rollback has to return.
    const std::int64_t points = project.GetPointCount();
    char16_t name[KxPointArray::kNameLength + 1] = u"N2";
    KxSilentFeedback silent;
    const int locked = project.LockEdit(0);
    ASSERT_GE(project.AddNewPoint(name, 60.0, 0.0, 0.0, 3, kxcoortest::InfoOf(QString()), 1, nullptr, 0, silent), 0);
    project.LockEdit(locked);
    dialog->RollBackRun();
    EXPECT_EQ(project.GetPointCount(), points) << "nothing of the run stays";
    EXPECT_EQ(view.task, dialog);
    Click(dialog, {"P3"});
    Command(dialog, IDOK);
    EXPECT_EQ(view.task, nullptr) << "a new group was started for the rest of the run";
}

TEST_F(KxPolyDialogTest, TheToolBarHasTheButtonsOfTheSwitches)
{
    struct Case
    {
        ProbeSwitches switches;
        std::vector<unsigned> present;
        std::vector<unsigned> absent;
    };
    // In the second case all switches are off. The circle command 11504 remains even without arcs,
    // while 11518 for the tangential arc and 11509 for closing go.
    const Case cases[] = {
        {{1, 1, 1, 1, 1}, {11500, 11501, 11523, 11502, 11504, 11507, 11518, 11509, 11506, 11505, 11510, 11511}, {}},
        {{0, 0, 0, 0, 0}, {11500, 11501, 11523, 11502, 11504, 11506}, {11507, 11518, 11509, 11505, 11510, 11511}},
    };
    for (const Case& c : cases) {
        KxPolyProbeDialog* dialog = Open(c.switches);
        // The buttons belong to the dialog opened in this round; the next Open deletes it, so no
        // pointer to a button is kept beyond the loop body.
        for (const unsigned id : c.present) {
            QAction* button = dialog->GetToolBar().FindButton(id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_EQ(button->toolTip(), KxPolyDialog::ToolTipOf(id)) << id;
        }
        for (const unsigned id : c.absent) EXPECT_EQ(dialog->GetToolBar().FindButton(id), nullptr) << id;
    }
    KxPolyProbeDialog* dialog = Open();
    EXPECT_EQ(KxPolyDialog::ToolTipOf(11518), QStringLiteral("Bogen tangential zum vorherigen Segment (F11)"));
    EXPECT_TRUE(dialog->GetToolBar().FindButton(11501)->isEnabled()) << "the point entry by names";
    EXPECT_FALSE(dialog->GetToolBar().FindButton(11502)->isEnabled()) << "no point to delete";
    Click(dialog, {"P1"});
    EXPECT_TRUE(dialog->GetToolBar().FindButton(11502)->isEnabled());

    // The two switch buttons start differently, the tone off and the window option on. Each
    // command flips its state and the image with it: 10 to 9 for the tone, 11 to 12 for the window
    // option.
    EXPECT_EQ(dialog->GetButtonImage(11505), 10) << "warning tone off";
    Command(dialog, KxPolyDialog::kBeepCommand);
    EXPECT_EQ(dialog->GetBeepOn(), 1);
    EXPECT_EQ(dialog->GetButtonImage(11505), 9);
    EXPECT_EQ(dialog->GetButtonImage(11510), 11) << "bring point into window on";
    Command(dialog, KxPolyDialog::kEnsureVisibleCommand);
    EXPECT_EQ(dialog->GetEnsureVisibleOn(), 0);
    EXPECT_EQ(dialog->GetButtonImage(11510), 12);
}

// The Shift key switches replace mode on while it is held, whereas F11 toggles a mode that stays
// on after the key press. Both are seen in PreTranslateMessage, before a control gets the key.
TEST_F(KxPolyDialogTest, KeysSwitchReplaceModeAndRunTheCommands)
{
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"P1", "P2", "P3"});
    dialog->GetPointList()->SetCurSel(1);
    kxw::Msg down = Key(kxm::WM_KEYDOWN, kxm::VK_SHIFT);
    dialog->PreTranslateMessage(down);
    EXPECT_EQ(dialog->GetReplaceMode(), 1);
    // Without replace mode this click would insert P5 before row 1 and give five rows; here P2 is
    // overwritten and the count stays at four.
    EXPECT_EQ(dialog->CatchPoint(Point("P5")), 1);
    EXPECT_EQ(dialog->GetPointList()->GetItemText(1, 0), QStringLiteral("P5")) << "replaced";
    EXPECT_EQ(dialog->GetPointList()->GetItemCount(), 4);
    kxw::Msg up = Key(kxm::WM_KEYUP, kxm::VK_SHIFT);
    dialog->PreTranslateMessage(up);
    EXPECT_EQ(dialog->GetReplaceMode(), 0);

    // The entry row is selected again so that P4 is appended. The previous segment now runs from
    // P5 (40, 0) to P3 (20, 0), heading west, and P4 (30, 0) lies straight behind its end, where
    // no tangential circle exists. The point is still taken, with a straight segment.
    dialog->GetPointList()->SetCurSel(3);
    kxw::Msg f11 = Key(kxm::WM_KEYDOWN, kxm::VK_F11);
    EXPECT_TRUE(dialog->PreTranslateMessage(f11));
    EXPECT_EQ(dialog->GetTangentArcMode(), 1);
    EXPECT_EQ(dialog->CatchPoint(Point("P4")), 1);
    EXPECT_EQ(dialog->GetPointList()->GetItemText(2, 2), QString()) << "on the tangent behind P3: no tangential arc";

    Command(dialog, KxPolyDialog::kLockCommand);
    // With the lock on, a click on a point of the line moves the selection to its row and returns
    // 0. The list keeps P1 P5 P3 P4 and the entry row, five in all.
    EXPECT_EQ(dialog->CatchPoint(Point("P1")), 0) << "the lock only selects";
    EXPECT_EQ(dialog->SelectedRow(), 0);
    EXPECT_EQ(dialog->GetPointList()->GetItemCount(), 5);
}

TEST_F(KxPolyDialogTest, CloseAppendsTheFirstPointAndCommits)
{
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"C1", "C2", "C3"});
    // The count before the commit is also the index of the new line, since lines are appended at
    // the end.
    const std::int64_t lines = project.GetLineCount();
    Command(dialog, KxPolyDialog::kEndLineCommand);
    ASSERT_EQ(view.task, nullptr);
    ASSERT_EQ(project.GetLineCount(), lines + 1);
    EXPECT_TRUE(project.GetLine(lines)->IsClosed());
}

// A deleted point takes two arcs with it: the one starting in its own row and the one ending in
// it, which stands in the row above. P1-P4 is 30 m long, so the radius of 20 m would still fit; it
// is cleared because its segment no longer exists, not because it is too small.
TEST_F(KxPolyDialogTest, DeletingABlockOfRowsClearsTheArcsEndingInTheDeletedPoints)
{
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"P1", "P2", "P3", "P4", "P5"});
    for (int row = 0; row < 4; ++row) dialog->TypeRadius(row, QStringLiteral("-20.0"));
    KxListCtrl* list = dialog->GetPointList();
    list->SetCurSel(1);
    // SetCurSel selects one row; the second is added through its state, so rows 1 and 2, P2 and
    // P3, form the block.
    list->SetItemState(2, kxw::LVIS_SELECTED, kxw::LVIS_SELECTED);
    Command(dialog, KxPolyDialog::kDeleteCommand);
    EXPECT_EQ(RowNames(dialog), QStringLiteral("P1 P4 P5"));
    EXPECT_EQ(list->GetItemText(0, 2), QString()) << "the arc of the row above the block";
    EXPECT_EQ(list->GetItemText(1, 2), QStringLiteral("-20.0")) << "the arc of P4 to P5 stays";
    EXPECT_EQ(dialog->SelectedRow(), 1);
    EXPECT_EQ(dialog->GetLine()->GetArcCount(), 1);

    Command(dialog, KxPolyDialog::kDeleteAllCommand);
    EXPECT_EQ(list->GetItemCount(), 1) << "only the entry row";
    // Without any point there is no line object at all, so callers of GetLine have to expect null.
    EXPECT_EQ(dialog->GetLine(), nullptr);
    EXPECT_FALSE(dialog->GetToolBar().FindButton(11504)->isEnabled());
}

// The band has two ends at the line and one at the cursor. When a point is inserted they are the
// two neighbours of the new vertex; when one is appended there is just one neighbour, and both
// ends fall together on it.
TEST_F(KxPolyDialogTest, TheRubberBandRunsFromTheNeighbouringVertices)
{
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"P1", "P2", "P3"});
    KxPoint first, second, cursor;
    dialog->CatchCoords(25.0, 5.0, 0.5, 0);
    ASSERT_EQ(dialog->GetRubberBand(&first, &second, &cursor), 1);
    EXPECT_EQ(first.x, 20.0) << "appending: from the last point";
    EXPECT_EQ(second.x, 20.0);
    EXPECT_EQ(cursor.y, 5.0);
    dialog->GetPointList()->SetCurSel(1);
    dialog->CatchCoords(5.0, 5.0, 0.5, 0);
    ASSERT_EQ(dialog->GetRubberBand(&first, &second, &cursor), 1);
    EXPECT_EQ(first.x, 0.0) << "inserting before P2: from P1 and from P2";
    EXPECT_EQ(second.x, 10.0);
    Command(dialog, KxPolyDialog::kLockCommand);
    // Null is accepted for the three outputs when just the answer whether a band exists is wanted.
    EXPECT_EQ(dialog->GetRubberBand(nullptr, nullptr, nullptr), 0) << "the lock takes the band away";
}

// Opening the selection marks the vertices of the line in the user data of the project's points.
// Taking the mark off P1 leaves it out, the toggled direction turns the rest round, and OK puts
// them behind Q1, which was already in the list.
TEST_F(KxPolyDialogTest, TheLineSelectionHandsItsMarkedVerticesInTheChosenDirection)
{
    ASSERT_GE(kxcoortest::AddLine(project, QStringLiteral("L"), QString(),
                                  {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P4")}),
              0);
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"Q1"});
    Command(dialog, KxPolyDialog::kImportCommand);
    KxLineSelDialog* selection = dialog->GetLineSelDialog();
    ASSERT_NE(selection, nullptr);
    EXPECT_FALSE(dialog->GetToolBar().FindButton(11500)->isEnabled()) << "one sub-dialog at a time";
    project.GetPointArray()->SetUserData(Point("P1"), 0, 2);
    selection->ToggleDirection();
    selection->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog->GetLineSelDialog(), nullptr);
    EXPECT_EQ(RowNames(dialog), QStringLiteral("Q1 P4 P3 P2"));
    // The marks live in the project, not in the dialog. Left behind, they would count as chosen
    // the next time a part of a line is taken over.
    EXPECT_EQ(project.GetPointArray()->GetUserData(Point("P2"), 2), 0u) << "the marks are cleared";
    EXPECT_EQ(dialog->GetLine()->GetVertexCount(), 4);

    Command(dialog, KxPolyDialog::kImportCommand);
    ASSERT_NE(dialog->GetLineSelDialog(), nullptr);
    dialog->GetLineSelDialog()->SendMessage(kxm::WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(dialog->GetLineSelDialog(), nullptr);
    EXPECT_EQ(RowNames(dialog), QStringLiteral("Q1 P4 P3 P2")) << "Cancel takes nothing";
}

TEST_F(KxPolyDialogTest, APointOfTheRelativeCoordinatesGoesAfterTheSelectedPoint)
{
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"P1", "P2", "P3"});
    const std::int64_t points = project.GetPointCount();
    // Unlike a clicked point, which goes before the selected row, a point from this sub-dialog
    // goes after it: with P2 in row 1 selected, the new one lands in row 2 and P3 moves to row 3.
    dialog->GetPointList()->SetCurSel(1);
    Command(dialog, KxPolyDialog::kEnterCoordsCommand);
    KxPolyEnterCoordsDlg* coords = dialog->GetCoordsDialog();
    ASSERT_NE(coords, nullptr);
    EXPECT_FALSE(dialog->GetToolBar().FindButton(11518)->isEnabled()) << "no tangent arcs meanwhile";
    kxw::test::UiProbe entry(coords);
    entry.type(KxPolyEnterCoordsDlg::kAngleId, QStringLiteral("100"));
    entry.type(KxPolyEnterCoordsDlg::kDistanceId, QStringLiteral("3"));
    coords->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    ASSERT_EQ(project.GetPointCount(), points + 1);
    KxListCtrl* list = dialog->GetPointList();
    ASSERT_EQ(list->GetItemCount(), 5);
    EXPECT_EQ(list->GetKey(2), std::uint64_t(project.GetActivePoint() + 1)) << "after P2";
    EXPECT_EQ(dialog->SelectedRow(), 2) << "the next point follows the new one";
    EXPECT_EQ(dialog->GetLine()->GetVertexCount(), 4);

    // The point was created in the project when the sub-dialog was confirmed, so it is part of the
    // run and the main dialog's Cancel has to take it back.
    Command(dialog, IDCANCEL);
    EXPECT_EQ(project.GetPointCount(), points) << "Cancel removes it again";
}

TEST_F(KxPolyDialogTest, TheAutomaticChainIsInsertedAfterTheLastPoint)
{
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"P1", "P2"});
    Command(dialog, KxPolyDialog::kAutoLineCommand);
    KxAutoLineDialog* chain = dialog->GetAutoLineDialog();
    ASSERT_NE(chain, nullptr);
    // The search is started by hand so that its result is there before OK takes it over.
    chain->Search();
    chain->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog->GetAutoLineDialog(), nullptr);
    // East from P2 within 25 m and 50 gon: P3, P4, then M (5 m off P4) before P5; P1 is on the line already.
    EXPECT_EQ(RowNames(dialog), QStringLiteral("P1 P2 P3 P4 M P5"));
    EXPECT_EQ(dialog->GetLine()->GetVertexCount(), 6);
}

// Typing changes the text of a cell and nothing else; the ListChanged message makes the dialog
// look up the name and set the key of the row. A name in the entry row turns it into a point row,
// so a new empty one has to follow.
TEST_F(KxPolyDialogTest, ANameTypedIntoTheListBindsItsRowToThatPoint)
{
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"P1", "P2"});
    KxListCtrl* list = dialog->GetPointList();
    list->SetItemText(2, 0, QStringLiteral("P4"));
    dialog->SendMessage(kxm::ListChanged, 0, 0);
    EXPECT_EQ(list->GetKey(2), std::uint64_t(Point("P4") + 1));
    ASSERT_EQ(list->GetItemCount(), 4) << "a new entry row follows the typed one";
    EXPECT_EQ(dialog->GetLine()->GetIndexOfVertex(2), Point("P4"));

    // The message carries no row number, so the edited row is selected first. In the step before,
    // the entry row was still selected from the clicks.
    list->SetCurSel(1);
    list->SetItemText(1, 0, QStringLiteral("P5"));
    dialog->SendMessage(kxm::ListChanged, 0, 0);
    EXPECT_EQ(dialog->GetLine()->GetIndexOfVertex(1), Point("P5")) << "an edited name re-binds the row";

    // Here the row is marked without the message, so the unknown name is found by the checked
    // conversion. It reports the name and selects the row to be corrected.
    list->SetItemText(0, 0, QStringLiteral("XYZ"));
    dialog->MarkListChanged(0);
    modal.onBoxId(11515, 1);
    EXPECT_EQ(dialog->ListToLine(1), 0);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].text,
              QString::fromUtf8("Punkt XYZ nicht gefunden.\n\nKorrigieren Sie bitte den Namen."));
    EXPECT_EQ(dialog->SelectedRow(), 0);
}

// ListToLine renews the line from the first marked row onwards. Each step edits the list in
// another way and then compares the line with one built from row 0; a row marked too late would
// leave old vertices or arcs in front of it.
TEST_F(KxPolyDialogTest, TheLineBuiltFromTheChangedRowsEqualsAWholeRebuild)
{
    KxPolyProbeDialog* dialog = Open();
    KxListCtrl* list = dialog->GetPointList();
    // A null line gives an empty vector, so the comparison also works when there is nothing to
    // read.
    const auto entries = [](KxCoorLine* line) {
        std::vector<std::int64_t> values;
        for (std::int64_t i = 0; line && i < line->GetCountInArray(); ++i) values.push_back(line->GetValueInArray(i));
        return values;
    };
    const auto compareWithWhole = [&](const char* step) {
        // Entries and radii are copied before the whole rebuild, because that rebuild renews the
        // line they are compared with.
        const std::vector<std::int64_t> built = entries(dialog->GetLine());
        std::vector<double> radii;
        for (std::int64_t i = 0; i < dialog->GetLine()->GetArcCount(); ++i)
            radii.push_back(dialog->GetLine()->GetRadius(i, nullptr));
        dialog->MarkListChanged(0);
        ASSERT_EQ(dialog->ListToLine(0), 1) << step;
        EXPECT_EQ(built, entries(dialog->GetLine())) << step;
        // The second condition keeps the index within the copied radii if the rebuild yields more
        // arcs than before. The values are compared exactly, as both come from the same texts.
        for (std::int64_t i = 0; i < dialog->GetLine()->GetArcCount() && size_t(i) < radii.size(); ++i)
            EXPECT_EQ(radii[size_t(i)], dialog->GetLine()->GetRadius(i, nullptr)) << step;
    };
    Click(dialog, {"P1", "P2", "P3", "P4"});
    compareWithWhole("appended");
    dialog->TypeRadius(1, QStringLiteral("-30.0"));
    // TypeRadius only marks the row, so the line has to be brought up to date before it can be
    // compared.
    ASSERT_EQ(dialog->ListToLine(0), 1);
    compareWithWhole("radius typed");
    list->SetCurSel(1);
    Click(dialog, {"P5"});
    compareWithWhole("inserted in the middle");
    // After the insertion the rows are P1 P5 P2 P3 P4, so row 3 is P3. The arc typed for P2-P3
    // ends in it and goes with it.
    list->SetCurSel(3);
    Command(dialog, KxPolyDialog::kDeleteCommand);
    compareWithWhole("deleted");
    // The selection has to return to the entry row, otherwise M would be inserted before the
    // selected point instead of being appended.
    list->SetCurSel(list->GetItemCount() - 1);
    Click(dialog, {"M"});
    compareWithWhole("appended after the edits");
    EXPECT_EQ(RowNames(dialog), QStringLiteral("P1 P5 P2 P4 M"));
}

// The mode is switched on once two points exist, since the new arc needs the direction of the
// segment before it. The radius goes into row 1, where the segment P2-T starts, and the empty type
// stands for the shorter arc.
TEST_F(KxPolyDialogTest, TheTangentArcModeContinuesThePreviousSegment)
{
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"P1", "P2"});
    Command(dialog, KxPolyDialog::kTanArcCommand);
    ASSERT_EQ(dialog->GetTangentArcMode(), 1);
    Click(dialog, {"T"});
    // Heading east at P2 (10, 0) to T (20, 12): the circle around (10, R) through T has R = (10^2 + 12^2) / 24,
    // to the left (counter-clockwise), written with five decimals.
    EXPECT_EQ(dialog->GetPointList()->GetItemText(1, 2), QStringLiteral("-10.16667"));
    EXPECT_EQ(dialog->GetPointList()->GetItemText(1, 3), QString());
    ASSERT_EQ(dialog->GetLine()->GetArcCount(), 1);
    // Five decimals turn 10.1666667 into 10.16667, a difference of about 3.3e-6, hence the
    // tolerance of 1e-5.
    EXPECT_NEAR(dialog->GetLine()->GetRadiusOfVertex(1), -244.0 / 24.0, 1e-5);
}

// The command is sent directly, past the disabled button, so the dialog itself has to refuse it.
// In both cases, too few points and a line already closed, it changes nothing and the task goes
// on.
TEST_F(KxPolyDialogTest, AClosedLineIsNotClosedAgain)
{
    KxPolyProbeDialog* dialog = Open();
    Click(dialog, {"C1", "C2"});
    Command(dialog, KxPolyDialog::kEndLineCommand);
    EXPECT_EQ(view.task, dialog) << "fewer than three points";
    // C1 is accepted although it is in the line already; the repeat that is refused is that of the
    // point clicked last.
    Click(dialog, {"C3", "C1"});
    EXPECT_FALSE(dialog->GetToolBar().FindButton(11509)->isEnabled());
    Command(dialog, KxPolyDialog::kEndLineCommand);
    EXPECT_EQ(view.task, dialog) << "first and last point are the same already";
    EXPECT_EQ(dialog->GetPointList()->GetItemCount(), 5);
}

// The same steps as in the Cancel test with project mode on, with the opposite result: no group is
// opened, so Cancel ends the task and N3 stays in the project.
TEST_F(KxPolyDialogTest, WithoutProjectModeThereIsNoUndoGroupToRollBack)
{
    ProbeSwitches switches;
    switches.projectMode = 0;
    KxPolyProbeDialog* dialog = Open(switches);
    Click(dialog, {"P1", "P2"});
    const std::int64_t points = project.GetPointCount();
    char16_t name[KxPointArray::kNameLength + 1] = u"N3";
    KxSilentFeedback silent;
    const int locked = project.LockEdit(0);
    ASSERT_GE(project.AddNewPoint(name, 70.0, 0.0, 0.0, 3, kxcoortest::InfoOf(QString()), 1, nullptr, 0, silent), 0);
    project.LockEdit(locked);
    Command(dialog, IDCANCEL);
    EXPECT_EQ(view.task, nullptr);
    EXPECT_EQ(project.GetPointCount(), points + 1) << "the alignment tasks keep what was done meanwhile";
}

TEST_F(KxPolyDialogTest, ALinePartComesWithTheArcsOfTheLegsTakenWhole)
{
    // The radii passed here are given per end point of a leg: the third value, 20.0, belongs to
    // the leg from P2 to P3. The line and the list keep the radius at the start of the leg, so it
    // is read back at vertex 1 and in the row of P2.
    const std::int64_t index = kxcoortest::AddLine(
        project, QStringLiteral("L"), QString(),
        {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P4")}, {0.0, 0.0, 20.0});
    ASSERT_GE(index, 0);
    KxCoorLine* line = project.GetLine(index);
    KxPointArray* points = project.GetPointArray();
    // A point counts as chosen while its user data is 1. Loading clears the marks, so they have to
    // be set anew before the second load.
    const auto mark = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) points->SetUserData(Point(name), 1, 2);
    };
    KxPolyProbeDialog* dialog = Open();
    KxListCtrl* list = dialog->GetPointList();
    mark({"P2", "P3", "P4"});
    EXPECT_EQ(dialog->LoadLinePart(line, 0), 1);
    EXPECT_EQ(RowNames(dialog), QStringLiteral("P2 P3 P4"));
    EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("20.000000"));
    EXPECT_EQ(points->GetUserData(Point("P3"), 2), 0u) << "the marks are cleared";

    // The list is emptied first so that the second part is compared without the rows of the first.
    Command(dialog, KxPolyDialog::kDeleteAllCommand);
    mark({"P1", "P2", "P3"});
    // Reversed, the leg P2-P3 starts at P3, so its radius moves to the row of P3 and changes its
    // sign: the same curve passed the other way turns to the other side.
    dialog->LoadLinePart(line, 1);
    EXPECT_EQ(RowNames(dialog), QStringLiteral("P3 P2 P1")) << "reversed, without the unmarked P4";
    EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("-20.000000")) << "the arc turns the other way";
    EXPECT_EQ(list->GetItemText(1, 2), QString());
    EXPECT_EQ(line->GetIndexOfVertex(0), Point("P1")) << "the project's line is turned back";
    EXPECT_DOUBLE_EQ(line->GetRadiusOfVertex(1), 20.0);
}
