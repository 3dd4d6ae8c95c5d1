// The area list task on a project near (650000, 5500000) with the polylines P1 (open, a short arc, heights 400), P2
// (closed, a long arc) and the bow tie X, and the alignment C closed by its chord (areas from
// data/axistasks/areas/areas_reference.txt and data/axis/intersect_values.txt). ">>" adds the combo's object before
// the selected row or at the end, skips a row holding the same entry and moves on; the last object appends again; a
// crossing outline gives 17403 and adds nothing; the sum is that of the shown areas; on ETRS89 / UTM zone 32 the
// ellipsoid horizon recomputes the rows without writing a list; "P&rotokoll..." writes the list; a project without
// alignments or polylines disables its radio; a title typed without a row beeps; a click picks a listed row.

#include "axistasks/ui/KxAreasDialog.h"
#include "KxDtmListFileFixture.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingCursor.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

namespace kxareasdialogtest
{
constexpr double kX0 = 650000.0, kY0 = 5500000.0;
// The plane areas of P1, P2 and C. The tests compare them to 5e-4, half a unit of the third
// decimal.
constexpr double kP1Area = 6408.752729096, kP2Area = 2963.374190376, kCArea = 8873.178669;
/// PROJ 9.1.1, proj -V at the centroid of P1 (areas_reference.txt).
constexpr double kUtmScale = 0.99987657;

// A test fills the project first and starts the task afterwards, because the dialog decides by the
// project's contents which kinds of object it offers. The dialog is then driven through its
// controls and read back from its list, and its messages are collected in the feedback.
class KxAreasDialogTest : public dtmlistfile::Fixture
{
protected:
    void SetUp() override
    {
        dtmlistfile::Fixture::SetUp();
        KxDtmRegisterResources();
        app.GetPersist()->ResetChain();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
    }
    // The dialog goes first, as it is built on the host and the project. Events it left behind are
    // delivered before the base takes down the installation.
    void TearDown() override
    {
        delete host.task;
        host.task = nullptr;
        app.SetMainWnd(nullptr);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        dtmlistfile::Fixture::TearDown();
    }
    // The order P1, P2, X matters: the combo moves on in this order, and the tests rely on P2
    // following P1 and the bow tie X coming last. Heights are given to P1's points alone.
    void AddLines()
    {
        Point("A", 0, 0, 400.0);
        Point("B", 100, 0, 400.0);
        Point("C", 100, 60, 400.0);
        Point("D", 0, 60, 400.0);
        Point("E", 200, 0);
        Point("F", 260, 0);
        Point("G", 230, 50);
        Point("X1", 300, 0);
        Point("X2", 340, 40);
        Point("X3", 340, 0);
        Point("X4", 300, 40);
        project->StartUndoGroup(3, 0);
        Line("P1", {P("A"), P("B"), -1, P("C"), P("D")}, {-50.0});
        Line("P2", {P("E"), -2, P("F"), P("G"), P("E")}, {40.0});
        Line("X", {P("X1"), P("X2"), P("X3"), P("X4")}, {});
        project->CloseUndoGroup();
    }
    // An ASSERT in here leaves this helper and not the test that called it; the test goes on with
    // an alignment missing.
    void AddAxis()
    {
        auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        ASSERT_NE(axes, nullptr);
        auto axis = std::make_unique<KxAxis>(QStringLiteral("C"));
        double x = 500.0, y = 500.0, bearing = 100.0, station = 0.0;
        // Length, curvature at the start and curvature at the end of each element: straight,
        // clothoid, arc of radius 40, clothoid, straight.
        const double parts[5][3] = {{80.0, 0.0, 0.0},
                                    {30.0, 0.0, 1 / 40.0},
                                    {60.0, 1 / 40.0, 1 / 40.0},
                                    {30.0, 1 / 40.0, 0.0},
                                    {50.0, 0.0, 0.0}};
        for (const auto& part : parts) {
            ASSERT_EQ(axis->AddHzElement(x, y, bearing, station, station + part[0], part[1], part[2], kHzLinear), 1);
            KxPoint end;
            // The end of the element just added becomes the start of the next one, in position and
            // in bearing, so the five join without a gap.
            bearing = axis->GetElementEnd(axis->GetHzElementCount() - 1, &end, nullptr, nullptr);
            x = end.x;
            y = end.y;
            station += part[0];
        }
        // Ownership passes to the project's alignments; the local pointer is empty from here on.
        axes->AddAxis(std::move(axis), 0);
    }
    // Stores the name right-justified in 16 characters. A height of 0 means that the point has
    // none and gives validity 3 in place of 7.
    void Point(const char* name, double dx, double dy, double z = 0.0)
    {
        const std::u16string stored = QString::fromLatin1(name).rightJustified(16, u' ').toStdU16String();
        project->GetPointArray()->AddPoint(stored.c_str(), z != 0.0 ? 7 : 3, kX0 + dx, kY0 + dy, z, nullptr, nullptr,
                                           -1, nullptr, 1);
    }
    // Gives the index for a list of entries. The name has to exist, as negative entries there
    // describe arcs.
    std::int64_t P(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    void Line(const char* name, const std::vector<std::int64_t>& entries, const std::vector<double>& radii)
    {
        EXPECT_GE(project->AddTaskPolylineEntries(QString::fromLatin1(name), entries, radii, info), 0) << name;
    }
    // Replaces a running dialog with one on the fixture's project. The feedback is set after
    // construction, so what it records comes from the steps of the test.
    KxAreasDialog* Start()
    {
        delete host.task;
        auto* dialog = new KxAreasDialog(&host, project.base(), nullptr);
        dialog->SetFeedback(feedback);
        host.task = dialog;
        return dialog;
    }
    // Both the id and the type have to fit: the cast gives null for a control of another class,
    // and the failure then names the id.
    template <class T> static T* Control(KxAreasDialog* task, int id)
    {
        auto* control = dynamic_cast<T*>(task->GetDlgItem(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    /// Picks the object of the name in the combo of the kind.
    static void Choose(KxAreasDialog* task, int kind, const char* name)
    {
        // The radio is clicked just when the kind has to change. This comes before the search,
        // because the combo offers the objects of the current kind: 1 for alignments, 0 for
        // polylines.
        if (task->GetKind() != kind)
            kxw::test::UiProbe(task).click(kind == 1 ? KxAreasDialog::kAxisRadio : KxAreasDialog::kLineRadio);
        ASSERT_EQ(task->GetKind(), kind);
        auto* box = Control<kxw::ComboBox>(task, KxAreasDialog::kObjectBox);
        // The search starts before the first item and gives a negative index if the name isn't
        // offered.
        const int item = box->FindStringExact(-1, QString::fromLatin1(name));
        ASSERT_GE(item, 0) << name;
        box->UserSelect(item);
    }
    static QStringList Names(KxAreasDialog* task)
    {
        QStringList names;
        for (int row = 0; row < task->GetList()->GetItemCount(); ++row)
            names << task->GetList()->GetItemText(row, KxAreasDialog::kNameColumn);
        return names;
    }
    // Reads the number back from the cell's text, so it has the rounding the user sees. A text
    // that is no number gives 0.
    static double Area(KxAreasDialog* task, int row)
    {
        return task->GetList()->GetItemText(row, KxAreasDialog::kAreaColumn).toDouble();
    }

    KxDtmTaskHost host;
    KxTestProject project;
    tag_OBJINFO info;
    KxRecordingFeedback feedback;
};

// OnOK is what ">>" does. No row is selected, so each entry goes to the end: P1 first, then P2, to
// which the combo has moved on. The third call meets X and adds neither a row nor an empty area.
TEST_F(KxAreasDialogTest, RepeatedNextAddsOneEntryPerObjectAndACrossingOutlineNone)
{
    AddLines();
    auto* task = Start();
    Choose(task, 0, "P1");
    task->OnOK();
    task->OnOK();
    ASSERT_EQ(Names(task), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    EXPECT_NEAR(Area(task, 0), kP1Area, 5e-4);
    EXPECT_NEAR(Area(task, 1), kP2Area, 5e-4);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // The combo went on to X, which crosses itself.
    task->OnOK();
    EXPECT_EQ(task->GetList()->GetItemCount(), 2);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxAreaCalc::kNoArea);
    // The sum is that of the shown areas.
    const double shown = Area(task, 0) + Area(task, 1);
    // Summed from the rounded cells: 6408.753 + 2963.374 = 9372.127, shown with two decimals as
    // 9372.13.
    EXPECT_EQ(kxw::test::UiProbe(task).text(KxAreasDialog::kSum), QString::number(shown, 'f', 2));
    EXPECT_EQ(kxw::test::UiProbe(task).text(KxAreasDialog::kCount), QString::fromUtf8("2 Flächen, Summe (qm):"));
}

// C is the only alignment, so the combo has nothing to move on to and the second call offers C
// again. With no row selected nothing is compared, and the same object may stand in the list
// twice.
TEST_F(KxAreasDialogTest, TheLastObjectIsAppendedAgainAndASelectedUnchangedRowIsSkipped)
{
    AddLines();
    AddAxis();
    auto* task = Start();
    Choose(task, 1, "C");
    task->OnOK();
    task->OnOK();
    ASSERT_EQ(Names(task), (QStringList{QStringLiteral("C"), QStringLiteral("C")}));
    EXPECT_NEAR(Area(task, 0), kCArea, 5e-4);
    EXPECT_EQ(task->GetList()->GetCurSel(), -1);
    // The first row selected, its object and title unchanged: nothing added, the selection moves on.
    task->GetList()->SetCurSel(0);
    task->OnOK();
    EXPECT_EQ(task->GetList()->GetItemCount(), 2);
    // Row 0 already holds this entry, so the call does no more than step to row 1, which is where
    // the next object will go in.
    EXPECT_EQ(task->GetList()->GetCurSel(), 1);
    // Another object goes in before the selected row.
    Choose(task, 0, "P2");
    task->OnOK();
    // P2 took index 1 and pushed the second C to index 2. The selection stays with that C, so
    // further objects would go in between P2 and C.
    EXPECT_EQ(Names(task), (QStringList{QStringLiteral("C"), QStringLiteral("P2"), QStringLiteral("C")}));
    EXPECT_EQ(task->GetList()->GetCurSel(), 2);
    // "X" deletes the selected row.
    kxw::test::UiProbe(task).click(KxAreasDialog::kDelete);
    EXPECT_EQ(Names(task), (QStringList{QStringLiteral("C"), QStringLiteral("P2")}));
    EXPECT_EQ(kxw::test::UiProbe(task).text(KxAreasDialog::kCount), QString::fromUtf8("2 Flächen, Summe (qm):"));
}

TEST_F(KxAreasDialogTest, TheEllipsoidHorizonRecomputesTheRowsAndWritesNoList)
{
    AddLines();
    // The datum is completed before the dialog is started, so that it opens on a project whose
    // values can be reduced.
    KxDatum* datum = project->GetOrMakeDatum();
    ASSERT_NE(datum, nullptr);
    datum->SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    datum->SetUtmZone(32, 0);
    ASSERT_EQ(project->CanReduceObs(), 1);
    auto* task = Start();
    Choose(task, 0, "P1");
    task->OnOK();
    EXPECT_NEAR(Area(task, 0), kP1Area, 5e-4);
    auto* levels = Control<kxw::ComboBox>(task, KxAreasDialog::kLevelBox);
    // All three horizons have to be offered, as the next step picks the second of them by its
    // index.
    ASSERT_EQ(levels->GetCount(), 3);
    levels->UserSelect(1);
    EXPECT_EQ(task->GetLevel(), 1);
    // 6408.753 / 0.99987657^2 is about 6410.335. The change of 1.58 m2 is far above the tolerance
    // of 0.064 m2, so a row that was not recomputed would fail.
    EXPECT_NEAR(Area(task, 0), kP1Area / (kUtmScale * kUtmScale), kP1Area * 1e-5);
    // Changing the horizon recomputes the cells in place; a list is written on request through the
    // protocol button.
    EXPECT_FALSE(Written(QStringLiteral("areas-dialog-level.lst")).contains(QStringLiteral("P1")));
}

TEST_F(KxAreasDialogTest, TheProtocolListsEveryRowWithItsTitle)
{
    AddLines();
    auto* task = Start();
    Choose(task, 0, "P1");
    // The title is typed before the row exists and is taken over by the entry that OnOK adds.
    Control<kxw::Edit>(task, KxAreasDialog::kTitleEdit)->UserType(QStringLiteral("Hof"));
    task->OnOK();
    ASSERT_EQ(task->GetList()->GetItemCount(), 1);
    EXPECT_EQ(task->GetList()->GetItemText(0, KxAreasDialog::kTitleColumn), QStringLiteral("Hof"));
    kxw::test::UiProbe(task).click(KxAreasDialog::kProtocol);
    const QString list = Written(QStringLiteral("areas-dialog-protocol.lst"));
    EXPECT_TRUE(list.contains(QString::fromUtf8("Flächenberechnung"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("6408.7528"))) << list.toStdString();
}

TEST_F(KxAreasDialogTest, AProjectWithoutAlignmentsOrPolylinesDisablesItsKind)
{
    {
        // Polylines without an alignment: the dialog opens on kind 0 and its other radio is
        // disabled.
        AddLines();
        auto* task = Start();
        EXPECT_FALSE(task->GetDlgItem(KxAreasDialog::kAxisRadio)->IsWindowEnabled());
        EXPECT_TRUE(task->GetDlgItem(KxAreasDialog::kLineRadio)->IsWindowEnabled());
        EXPECT_EQ(task->GetKind(), 0);
    }
    // The opposite case needs a project of its own, as the fixture's already has polylines.
    // Start() always uses the fixture's project, so the dialog is created by hand below.
    KxTestProject axesOnly;
    auto* axes = dynamic_cast<KxAxesFacade*>(axesOnly->MakeFacade(KxCoorFacadeKind::Axes));
    ASSERT_NE(axes, nullptr);
    axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("S"), 0.0, 0.0, 100.0, 0.0, 0, 0, 0), 0);
    // The host has one task pointer, so the first dialog is deleted before the second takes its
    // place.
    delete host.task;
    auto* task = new KxAreasDialog(&host, axesOnly.base(), nullptr);
    host.task = task;
    EXPECT_FALSE(task->GetDlgItem(KxAreasDialog::kLineRadio)->IsWindowEnabled());
    EXPECT_EQ(task->GetKind(), 1);
    // This dialog works on the local project, which ends with the test body. It therefore can't be
    // left to TearDown, which runs later.
    delete host.task;
    host.task = nullptr;
}

TEST_F(KxAreasDialogTest, ATitleWithoutARowBeepsAndAClickPicksTheListedRow)
{
    AddLines();
    auto* task = Start();
    // Created once the dialog is up, so that beeps while it opens are not counted.
    kxw::RecordingBeep beep;
    Choose(task, 0, "P1");
    task->OnOK();
    task->OnOK();
    // Both rows were appended and none is selected, which is the condition for the beep: the typed
    // title has no row to go to.
    ASSERT_EQ(task->GetList()->GetCurSel(), -1);
    Control<kxw::Edit>(task, KxAreasDialog::kTitleEdit)->UserType(QStringLiteral("Z"));
    EXPECT_GE(beep.Count(), 1);
    // A click on a polyline in the drawing arrives as its index. The result 1 says that the list
    // holds this polyline, and its row is selected; -1, a click on nothing, gives 0. The name is
    // padded to 16 characters for the lookup.
    EXPECT_EQ(task->CatchLine(project->GetLineIndex(QStringLiteral("P1").rightJustified(16, u' '))), 1);
    EXPECT_EQ(task->GetList()->GetCurSel(), 0);
    EXPECT_EQ(task->CatchLine(-1), 0);
}
TEST_F(KxAreasDialogTest, NextAndDeleteCarryTheirToolTips)
{
    AddLines();
    auto* task = Start();
    KxToolTipCtrl* tips = task->GetToolTips();
    ASSERT_NE(tips, nullptr);
    struct Case
    {
        int id;
        const char* text;
    };
    // The tips hang on the controls themselves, so the lookup goes by the control and fails if
    // none was registered for it.
    for (const Case c : {Case{IDOK, "Nächster Eintrag"}, Case{KxAreasDialog::kDelete, "Eintrag löschen"}}) {
        kxw::ToolInfo info;
        QString text;
        ASSERT_TRUE(tips->GetToolInfo(info, text, task->GetDlgItem(c.id), 0)) << c.id;
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
    // No further control has a tip: one added later has to be entered in the cases above.
    EXPECT_EQ(tips->GetToolCount(), 2);
}
TEST_F(KxAreasDialogTest, AListCellsTipNamesItsColumnAndShowsATextTooLongForIt)
{
    AddLines();
    auto* task = Start();
    Choose(task, 0, "P1");
    task->OnOK();
    // Selects row 0, so that the title typed next goes into this row and doesn't just beep.
    ASSERT_EQ(task->CatchLine(project->GetLineIndex(QStringLiteral("P1").rightJustified(16, u' '))), 1);
    const QString title = QStringLiteral("Flurstück 17/3 an der Hauptstraße bis zum Graben hinter der alten Mühle");
    Control<kxw::Edit>(task, KxAreasDialog::kTitleEdit)->UserType(title);
    KxListCtrl* list = task->GetList();
    ASSERT_EQ(list->GetItemText(0, KxAreasDialog::kTitleColumn), title);

    kxw::RecordingCursor cursor;
    // The middle of a cell of row 0 in the list's client coordinates. It is converted to screen
    // coordinates wherever the cursor is placed.
    const auto cell = [&](int column) {
        QRect rect;
        EXPECT_TRUE(list->GetSubItemRect(0, column, kxw::LVIR_LABEL, &rect)) << column;
        return rect.center();
    };
    struct Case
    {
        int column;
        QString tip;
    };
    // A text that fits its column gives the heading alone. The title is too long for its column,
    // so the full text follows the heading on a line of its own.
    const Case cases[] = {
        {KxAreasDialog::kNameColumn, QStringLiteral("Linie / Achse")},
        {KxAreasDialog::kAreaColumn, QString::fromUtf8("Fläche (qm)")},
        {KxAreasDialog::kPerimeterColumn, QStringLiteral("Umfang(m)")},
        {KxAreasDialog::kNorthColumn, QStringLiteral("Hochwert")},
        {KxAreasDialog::kTitleColumn, QStringLiteral("Titel:\r\n") + title},
    };
    for (const Case& c : cases) {
        // The tip is worked out from the cursor's position, so the recorded cursor is moved before
        // the text is asked for.
        cursor.SetPos(list->ClientToScreen(cell(c.column)));
        EXPECT_EQ(list->GetTipText(), c.tip) << c.column;
    }
    // The list has a single row; 200 pixels below its middle there is no cell.
    const QPoint belowTheRows(cell(KxAreasDialog::kNameColumn) + QPoint(0, 200));
    cursor.SetPos(list->ClientToScreen(belowTheRows));
    EXPECT_EQ(list->GetTipText(), QString()) << "no row, no tip";

    // The list is switched to show them: moving the mouse onto a cell sets the tip that a rest there shows.
    QWidget* widget = list->GetWidget();
    ASSERT_NE(widget, nullptr);
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    // A scroll area receives its mouse events through the viewport, so the move has to be sent
    // there. If the list is no scroll area, the widget itself takes it.
    QWidget* viewport = area ? area->viewport() : widget;
    const QPoint at = cell(KxAreasDialog::kAreaColumn);
    cursor.SetPos(list->ClientToScreen(at));
    // The viewport has an origin of its own, so the point is converted; otherwise the move could
    // land in another row or column.
    const QPoint inViewport = viewport->mapFrom(widget, at);
    QMouseEvent move(QEvent::MouseMove, inViewport, viewport->mapToGlobal(inViewport), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // The move has to come first: it sets the tip, and this event, which Qt sends when the mouse
    // rests, shows what was set.
    QHelpEvent rest(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &rest);
    EXPECT_TRUE(QToolTip::text().contains(QString::fromUtf8("Fläche (qm)"))) << QToolTip::text().toStdString();
    // Qt has one tool tip for the whole application, so it is hidden here and can't be taken for
    // the tip of a later test.
    QToolTip::hideText();
}
} // namespace kxareasdialogtest
