// The line editing task as the project view drives it offscreen: clicked points make a new line that OK writes in
// one undo group, an edited line that did not change writes nothing, Cancel after points made through relative
// coordinates leaves the saved project as it was, the name and object type of the line, the settings of the task,
// the reversal by the header of the name column, the heights column and the radii in the measuring horizon.

#include "KxCoorTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "KxDatumChangeFixtures.h"
#include "KxListFileTestSupport.h"
#include "api/KxDatum.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "polytasks/ui/KxEditPolyDialog.h"
#include "polytasks/ui/KxPolyEnterCoordsDlg.h"
#include "testsupport/KxReductionPreset.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxFeedback.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

namespace kxeditpolydialogtest
{
/// The project view as the task sees it: it records the redraw requests and deletes the task after its end.
class PolyTaskView : public kxw::Wnd
{
public:
    // The running task, or null when none runs. The tests read null right after a command as the
    // sign that the task has ended.
    KxTaskDialog* task = nullptr;
    QList<unsigned> redraws;

    // Clears the pointer at once but puts the deletion off, because this message arrives while the
    // dialog is still inside its own command. Deleting it here would destroy an object whose
    // method has yet to return.
    kxw::LRESULT OnTaskEnded()
    {
        KxTaskDialog* ended = task;
        task = nullptr;
        // The zero timer fires on a later pass of the event loop. The lambda holds its own copy of
        // the pointer, as task is already null by then, and Qt drops the call if the context
        // object goes first.
        QTimer::singleShot(0, Context(), [ended] { delete ended; });
        return 0;
    }
    kxw::LRESULT OnTaskDraw(unsigned mode)
    {
        redraws.append(mode);
        return 0;
    }
    KXW_DECLARE_MAP();
};

KXW_MAP(PolyTaskView, kxw::Wnd)
    .on(kxm::TaskEnded, &PolyTaskView::OnTaskEnded)
    .on(kxm::TaskDraw, &PolyTaskView::OnTaskDraw);

/// Every file below the folder by its name relative to it, with its bytes.
std::map<QString, QByteArray> EditPolyFilesBelow(const QString& folder)
{
    // The map is sorted and keyed by relative path, so snapshots of two different folders can be
    // compared with a plain ==, which covers names and contents alike.
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened gets no entry, so it shows up as a difference in names and
        // not as empty contents.
        if (file.open(QIODevice::ReadOnly)) files[QDir(folder).relativeFilePath(path)] = file.readAll();
    }
    return files;
}

class KxEditPolyDialogTest : public KxListFileTest
{
protected:
    // The resources are registered and the view has its window before a test can open a dialog on
    // it. The project is built last and starts without an undo step, which several tests assert.
    void SetUp() override
    {
        KxListFileTest::SetUp();
        KxDrawRegisterResources();
        view.Create(new QWidget);
        kxcoortest::BuildSmallProject(project);
    }
    // Deletes a task that a test left open, then turns the event loop so that the zero timers of
    // ended tasks can delete their dialogs while the view and the project still exist.
    void TearDown() override
    {
        delete view.task;
        view.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        KxListFileTest::TearDown();
    }
    /// The task for the project line (none: a new line), as the view's running task.
    KxEditPolyDialog* Open(KxCoorLine* line = nullptr)
    {
        // A task still open is dropped without OK or Cancel. After a normal end the pointer is
        // null and nothing happens, so a test may call Open a second time.
        delete view.task;
        auto* dialog = new KxEditPolyDialog(&view, &project, line);
        view.task = dialog;
        return dialog;
    }
    std::int64_t Point(const char* name) const { return project.GetPointIndex(QString::fromLatin1(name)); }
    QString Names(KxCoorLine* line)
    {
        QStringList names;
        // A null line gives an empty string. The vertices hold indexes into the project's point
        // array, so the names have to be looked up there.
        for (std::int64_t n = 0; line && n < line->GetVertexCount(); ++n)
            names << project.GetPointArray()->GetName(line->GetIndexOfVertex(n)).trimmed();
        return names.join(u' ');
    }
    // Joins the first column of all rows, including the entry row at the end. That row has no name
    // and leaves a trailing blank: the points 1, 2 and 4 read as "1 2 4 ".
    QString ListNames(KxEditPolyDialog* dialog) const
    {
        QStringList names;
        KxListCtrl* list = dialog->GetPointList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            names << list->GetItemText(row, 0);
        return names.join(u' ');
    }
    // Null for an unknown name, so a test can also check that a line has gone.
    KxCoorLine* LineNamed(const char* name) const
    {
        const std::int64_t index = project.GetLineIndex(QString::fromLatin1(name));
        return index < 0 ? nullptr : project.GetLine(index);
    }
    // The message is sent and not posted: the command has done its work when this returns, and the
    // tests check its effects on the next line.
    static void Command(KxEditPolyDialog* dialog, unsigned id) { dialog->SendMessage(kxm::WM_COMMAND, id, 0); }
    /// A new line from point 1 to point 2.
    KxEditPolyDialog* OpenFromOneToTwo()
    {
        KxEditPolyDialog* dialog = Open();
        dialog->CatchPoint(Point("1"));
        dialog->CatchPoint(Point("2"));
        return dialog;
    }
    /// The point at 100 gon and the distance from the last vertex, taken through the relative coordinates (their
    /// dialog opened when it is not open yet); false without that dialog.
    static bool TakeRelativePoint(KxEditPolyDialog* dialog, const char* distance)
    {
        // The dialog stays open after its OK, so a second call goes on with the same one, as when
        // the Cancel test takes a point at 10 and then one at 5.
        if (!dialog->GetCoordsDialog()) Command(dialog, KxPolyDialog::kEnterCoordsCommand);
        KxPolyEnterCoordsDlg* coords = dialog->GetCoordsDialog();
        if (!coords) return false;
        kxw::test::UiProbe entry(coords);
        entry.type(KxPolyEnterCoordsDlg::kAngleId, QStringLiteral("100"));
        entry.type(KxPolyEnterCoordsDlg::kDistanceId, QString::fromLatin1(distance));
        // This OK belongs to the coordinates dialog. It puts the point into the project at once
        // and adds it to the line, before the line itself is written.
        coords->SendMessage(kxm::WM_COMMAND, IDOK, 0);
        return true;
    }
    // Reads the user file from disk, so it shows what was really written. A file that cannot be
    // opened gives an empty string, in which no key is found.
    QString UserSettings()
    {
        QFile file(app.GetPersist()->GetUserFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    PolyTaskView view;
    KxCoorBase project;
    // Answers the message boxes a test has announced and keeps them, so that their number can be
    // checked.
    kxw::test::ModalDriver modal;
};
} // namespace kxeditpolydialogtest

using namespace kxeditpolydialogtest;

TEST_F(KxEditPolyDialogTest, FiveClickedPointsMakeANewLineThatOkWritesInOneUndoGroup)
{
    const std::int64_t lines = project.GetLineCount();
    // The empty undo memory at the start is what gives the last check its meaning: one Undo that
    // leads back to 0 proves a single step.
    ASSERT_EQ(project.CanUndo(), 0);
    KxEditPolyDialog* dialog = Open();
    EXPECT_EQ(dialog->GetLineName(), QStringLiteral("L-000001")) << "without a stored name";
    // The order differs from the order of the names on purpose, so a list sorted by name would be
    // noticed.
    for (const char* name : {"1", "2", "4", "3", "A7"})
        EXPECT_EQ(dialog->CatchPoint(Point(name)), 1) << name;
    EXPECT_EQ(Names(dialog->GetLine()), QStringLiteral("1 2 4 3 A7"));
    EXPECT_EQ(ListNames(dialog), QStringLiteral("1 2 4 3 A7 ")) << "the entry row follows the points";

    Command(dialog, IDOK);
    EXPECT_EQ(view.task, nullptr) << "the task ended";
    ASSERT_EQ(project.GetLineCount(), lines + 1);
    // Fetched from the project by name, because the check is about what OK wrote there and not
    // about the line inside the dialog.
    KxCoorLine* written = LineNamed("L-000001");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(Names(written), QStringLiteral("1 2 4 3 A7"));
    EXPECT_EQ(project.GetActiveLine(), written);

    project.Undo();
    EXPECT_EQ(project.GetLineCount(), lines) << "one undo step takes the line away";
    EXPECT_EQ(LineNamed("L-000001"), nullptr);
    EXPECT_EQ(project.CanUndo(), 0) << "the run was a single step";
}

TEST_F(KxEditPolyDialogTest, TheNextNewLineCountsOnFromTheLastName)
{
    KxEditPolyDialog* dialog = Open();
    dialog->CatchPoint(Point("1"));
    dialog->CatchPoint(Point("2"));
    Command(dialog, IDOK);
    ASSERT_EQ(view.task, nullptr);
    // The first task has ended, so this is a new dialog. It can know the last name only from what
    // was stored, and it counts L-000001 up to L-000002.
    EXPECT_EQ(Open()->GetLineName(), QStringLiteral("L-000002"));
    EXPECT_TRUE(UserSettings().contains(QStringLiteral("[EditPolyDialog-Name]")));
}

TEST_F(KxEditPolyDialogTest, TheTypedNameAndTheFirstPointsObjectTypeGoToTheLine)
{
    // Stands before the dialog is opened, so that a tone from the first point on would be counted.
    kxw::RecordingBeep beep;
    KxEditPolyDialog* dialog = Open();
    kxw::test::UiProbe probe(dialog);
    probe.type(KxEditPolyDialog::kNameId, QStringLiteral("Hecke 7"));
    dialog->CatchPoint(Point("3"));
    ASSERT_NE(dialog->GetLineInfo().pObjType, nullptr);
    EXPECT_EQ(dialog->GetLineInfo().pObjType->GetCode(), QStringLiteral("GEB")) << "the first point's object type";
    EXPECT_EQ(probe.text(KxEditPolyDialog::kMeaningId), dialog->GetLineInfo().pObjType->GetDescription());
    dialog->CatchPoint(Point("1"));
    EXPECT_EQ(dialog->GetLineInfo().pObjType->GetCode(), QStringLiteral("GEB")) << "the second point changes nothing";
    EXPECT_EQ(beep.Count(), 0) << "the warning tone is off";

    // Switches the tone on after two points. From here a point whose type differs from the line's
    // gives one tone: point 2 does, point 4 does not, and the count stays at 1.
    dialog->SendMessage(kxm::WM_COMMAND, KxPolyDialog::kBeepCommand, 0);
    dialog->CatchPoint(Point("2"));
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION}) << "BAUM is not the line's GEB";
    dialog->CatchPoint(Point("4"));
    EXPECT_EQ(beep.Count(), 1) << "GEB is";

    Command(dialog, IDOK);
    KxCoorLine* written = LineNamed("Hecke 7");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->GetCode()->pObjType->GetCode(), QStringLiteral("GEB"));
}

TEST_F(KxEditPolyDialogTest, AnInvalidNameIsReportedAndKeepsTheDialogOpen)
{
    KxEditPolyDialog* dialog = Open();
    dialog->CatchPoint(Point("1"));
    dialog->CatchPoint(Point("2"));
    kxw::test::UiProbe(dialog).type(KxEditPolyDialog::kNameId, QStringLiteral("Zaun;Nord"));
    // Has to be announced before OK, since the box comes up inside that command and waits for its
    // answer there.
    modal.onBoxContaining(QStringLiteral("Zaun;Nord"), IDOK);
    const std::int64_t lines = project.GetLineCount();
    Command(dialog, IDOK);
    EXPECT_EQ(modal.boxes().size(), 1u);
    EXPECT_EQ(view.task, dialog) << "the dialog stays open";
    EXPECT_EQ(project.GetLineCount(), lines);
}

TEST_F(KxEditPolyDialogTest, OkAfterRelativeCoordinatesKeepsThePointsInTheSameUndoStep)
{
    const std::int64_t points = project.GetPointCount();
    const std::int64_t lines = project.GetLineCount();
    KxEditPolyDialog* dialog = OpenFromOneToTwo();
    ASSERT_TRUE(TakeRelativePoint(dialog, "10"));
    // The point is in the project while the task still runs. OK has only to keep it, and Cancel
    // has to take it out again.
    ASSERT_EQ(project.GetPointCount(), points + 1);

    Command(dialog, IDOK);
    EXPECT_EQ(view.task, nullptr) << "the open relative-coordinates dialog does not keep the task open";
    ASSERT_EQ(project.GetLineCount(), lines + 1);
    // With one line more than before, the old count is the index of the new last line. Its three
    // vertices are 1, 2 and the relative point.
    EXPECT_EQ(project.GetLine(lines)->GetVertexCount(), 3);
    EXPECT_EQ(project.GetPointCount(), points + 1) << "OK keeps the new point";
    project.Undo();
    EXPECT_EQ(project.GetLineCount(), lines);
    EXPECT_EQ(project.GetPointCount(), points) << "one step takes line and point away";
}

TEST_F(KxEditPolyDialogTest, AnEditedLineOpensAtTheActivePointAndUnchangedWritesNothing)
{
    KxCoorLine* l2 = LineNamed("L2");
    ASSERT_EQ(project.CanUndo(), 0);
    // Set before the dialog opens, because the dialog picks its row while opening: point 2 is the
    // second of 1 2 4, so row 1.
    project.ActivatePoint(Point("2"));
    KxEditPolyDialog* dialog = Open(l2);
    EXPECT_EQ(dialog->GetLineName(), QStringLiteral("L2"));
    EXPECT_EQ(ListNames(dialog), QStringLiteral("1 2 4 "));
    EXPECT_EQ(dialog->GetPointList()->GetCurSel(), 1) << "the row of the active point";

    Command(dialog, IDOK);
    EXPECT_EQ(view.task, nullptr);
    // The pointers are compared, not the contents. A line written anew with the same points would
    // be another object and fail here.
    EXPECT_EQ(LineNamed("L2"), l2) << "the line was not replaced";
    EXPECT_EQ(project.CanUndo(), 0) << "no undo step was left";
}

TEST_F(KxEditPolyDialogTest, AnEditedLineBackAsItWasAfterARelativePointWritesNothingAndDropsThePoint)
{
    const std::int64_t points = project.GetPointCount();
    project.ActivatePoint(Point("4"));
    KxEditPolyDialog* dialog = Open(LineNamed("L2"));
    ASSERT_TRUE(TakeRelativePoint(dialog, "10"));
    // Four names and the empty name of the entry row split into five parts.
    ASSERT_EQ(ListNames(dialog).split(u' ').size(), 5) << "1 2 4, the new point and the entry row";
    // Rows 0 to 2 hold 1, 2 and 4, so row 3 is the relative point. Deleting it makes the line
    // equal to the stored one again.
    dialog->GetPointList()->SetCurSel(3);
    Command(dialog, KxPolyDialog::kDeleteCommand);
    ASSERT_EQ(ListNames(dialog), QStringLiteral("1 2 4 "));
    Command(dialog, IDOK);
    EXPECT_EQ(view.task, nullptr);
    EXPECT_EQ(project.GetPointCount(), points) << "the point made meanwhile went again";
    EXPECT_EQ(project.CanUndo(), 0) << "no undo step was left";
}

TEST_F(KxEditPolyDialogTest, OkWhileTheLineSelectionIsOpenBeepsAndWritesNothing)
{
    kxw::RecordingBeep beep;
    KxEditPolyDialog* dialog = OpenFromOneToTwo();
    // Opens the line selection inside the task. While it is open, OK is refused with a tone,
    // unlike OK with the relative coordinates open.
    Command(dialog, KxPolyDialog::kImportCommand);
    ASSERT_NE(dialog->GetLineSelDialog(), nullptr);
    const std::int64_t lines = project.GetLineCount();
    Command(dialog, IDOK);
    EXPECT_EQ(view.task, dialog) << "the dialog stays open";
    EXPECT_EQ(project.GetLineCount(), lines);
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION});
}

TEST_F(KxEditPolyDialogTest, AnEditedLineWithOneMorePointIsReplacedUndoably)
{
    // Point 4 is the last vertex of L2, so the selection goes past it to the entry row and the
    // caught point 6 is appended after 4.
    project.ActivatePoint(Point("4"));
    KxEditPolyDialog* dialog = Open(LineNamed("L2"));
    EXPECT_EQ(dialog->GetPointList()->GetCurSel(), 3) << "the last point active: the entry row";
    dialog->CatchPoint(Point("6"));
    Command(dialog, IDOK);
    ASSERT_EQ(view.task, nullptr);
    EXPECT_EQ(Names(LineNamed("L2")), QStringLiteral("1 2 4 6"));
    // The changed line must keep its index, although it is written as a replacement.
    EXPECT_EQ(project.GetLineIndex(QStringLiteral("L2")), 1) << "in its old place";
    project.Undo();
    EXPECT_EQ(Names(LineNamed("L2")), QStringLiteral("1 2 4"));
}

TEST_F(KxEditPolyDialogTest, CancelAfterRelativeCoordinatesLeavesTheSavedProjectByteIdentical)
{
    QTemporaryDir before;
    QTemporaryDir after;
    ASSERT_TRUE(before.isValid() && after.isValid());
    KxSilentFeedback silent;
    // Both saves use the same file name in different folders, so the name cannot cause a
    // difference between the two snapshots.
    ASSERT_EQ(project.SaveDatabase(before.path() + QStringLiteral("/Muster.KX"), QString(), 0, 0, silent), 1);
    const std::int64_t points = project.GetPointCount();

    KxEditPolyDialog* dialog = OpenFromOneToTwo();
    ASSERT_TRUE(TakeRelativePoint(dialog, "10"));
    ASSERT_TRUE(TakeRelativePoint(dialog, "5"));
    // Both points are really in the project at this moment. Without this check the equal files at
    // the end could also come from points that were never made.
    ASSERT_EQ(project.GetPointCount(), points + 2) << "two points made through relative coordinates";
    EXPECT_EQ(dialog->GetLine()->GetVertexCount(), 4);

    Command(dialog, IDCANCEL);
    EXPECT_EQ(view.task, nullptr);
    EXPECT_EQ(project.GetPointCount(), points) << "Cancel removes them again";
    ASSERT_EQ(project.SaveDatabase(after.path() + QStringLiteral("/Muster.KX"), QString(), 0, 0, silent), 1);
    const auto saved = EditPolyFilesBelow(before.path());
    // Two empty maps would compare equal, so the comparison below proves something only if files
    // were saved.
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(EditPolyFilesBelow(after.path()), saved);
}

TEST_F(KxEditPolyDialogTest, TheSettingsOfTheTaskAreKeptInItsSection)
{
    KxEditPolyDialog* dialog = Open();
    kxw::test::UiProbe probe(dialog);
    // The clicks change the settings from their defaults, so that finding them in the next dialog
    // shows they were stored and read back.
    probe.click(KxEditPolyDialog::kHeightsId);
    probe.click(KxEditPolyDialog::kStartActiveId);
    Command(dialog, KxPolyDialog::kBeepCommand);
    dialog->CatchPoint(Point("1"));
    dialog->CatchPoint(Point("2"));
    Command(dialog, IDOK);
    ASSERT_EQ(view.task, nullptr);
    const QString settings = UserSettings();
    EXPECT_TRUE(settings.contains(QStringLiteral("[EditPolyDialog]")));
    // For the size and the factor only the key is checked, because their values depend on the
    // window.
    for (const char* key : {"BEEP=1", "VISIBLE=1", "SHOWELEV=1", "STARTWITHACTIVE=1", "WIDTH=", "HEIGHT=", "FACTOR="})
        EXPECT_TRUE(settings.contains(QString::fromLatin1(key))) << key;

    project.ActivatePoint(Point("5"));
    KxEditPolyDialog* next = Open();
    EXPECT_EQ(next->GetBeepOn(), 1);
    EXPECT_EQ(next->GetPointList()->GetColumnCount(), 5) << "with the heights column";
    EXPECT_EQ(ListNames(next), QStringLiteral("5 ")) << "starts with the active point";
}

TEST_F(KxEditPolyDialogTest, StartWithActiveTakesTheLastVertexOfTheActiveLineWithoutAnActivePoint)
{
    KxEditPolyDialog* first = Open();
    // The option is set in a first task and stored by its OK, then takes effect in the next one.
    // Here the active line is L2 with the points 1 2 4, so the new line begins at 4.
    kxw::test::UiProbe(first).click(KxEditPolyDialog::kStartActiveId);
    first->CatchPoint(Point("1"));
    first->CatchPoint(Point("2"));
    Command(first, IDOK);
    project.ActivateLine(LineNamed("L2"));
    EXPECT_EQ(ListNames(Open()), QStringLiteral("4 "));
}

TEST_F(KxEditPolyDialogTest, TheHeaderOfTheNameColumnReversesTheLineAndTheList)
{
    KxEditPolyDialog* dialog = Open(LineNamed("L2"));
    auto* header = dialog->GetPointList()->GetWidget()->findChild<QHeaderView*>();
    ASSERT_NE(header, nullptr);
    // The signal is emitted directly for column 1, which must do nothing. The name column is then
    // clicked with real mouse events, to cover the way from the mouse to the handler too.
    emit header->sectionClicked(1);
    EXPECT_EQ(ListNames(dialog), QStringLiteral("1 2 4 ")) << "another column's header reverses nothing";
    // The middle of column 0, in the coordinates of the header's viewport, keeps clear of the
    // section edges, where a press would start resizing the column.
    const QPoint centre(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Qt gives the buttons held after the event, so the press reports the left button and the
        // release reports none.
        QMouseEvent event(type, QPointF(centre), header->viewport()->mapToGlobal(QPointF(centre)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(header->viewport(), &event);
    }
    EXPECT_EQ(ListNames(dialog), QStringLiteral("4 2 1 "));
    EXPECT_EQ(Names(dialog->GetLine()), QStringLiteral("4 2 1"));
    emit header->sectionClicked(0);
    EXPECT_EQ(Names(dialog->GetLine()), QStringLiteral("1 2 4"));
}

TEST_F(KxEditPolyDialogTest, SwitchingHeightsOnAndOffKeepsPointsRadiiAndTypes)
{
    // A radius is stored with the vertex at which its segment ends but shown in the row where the
    // segment begins: -7.5 at index 1 appears in row 0.
    kxcoortest::AddLine(project, QStringLiteral("B1"), QStringLiteral("GEB"),
                        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}, {0.0, -7.5, 0.0});
    KxEditPolyDialog* dialog = Open(LineNamed("B1"));
    KxListCtrl* list = dialog->GetPointList();
    ASSERT_EQ(list->GetColumnCount(), 4);
    EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("-7.500000")) << "the arc of the segment from 1 to 2";
    kxw::test::UiProbe probe(dialog);
    probe.click(KxEditPolyDialog::kHeightsId);
    ASSERT_EQ(list->GetColumnCount(), 5);
    EXPECT_EQ(ListNames(dialog), QStringLiteral("1 2 4 "));
    EXPECT_EQ(list->GetItemText(0, 1).toDouble(), 100.0) << "the height of point 1";
    // The heights column comes in at index 1 and moves the radius from column 2 to column 3.
    EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("-7.500000"));
    probe.click(KxEditPolyDialog::kHeightsId);
    ASSERT_EQ(list->GetColumnCount(), 4);
    EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("-7.500000"));
    // The segment from 2 to 4 has the radius 0 and is straight, which the list shows as an empty
    // cell and not as a zero.
    EXPECT_EQ(list->GetItemText(1, 2), QString());
}

TEST_F(KxEditPolyDialogTest, TheReductionShowsRadiiInTheMeasuringHorizonAndOkKeepsTheGridRadius)
{
    const KxReductionPreset off(0); // the dialog opens unreduced: its switch turns the reduction on
    project.SetDatum(kxdatumfixture::Utm32());
    kxcoortest::AddPoints(project, {{QStringLiteral("R1"), 500000.0, 5800000.0, 300.0, 7, QString(), QString()},
                                    {QStringLiteral("R2"), 500020.0, 5800000.0, 300.0, 7, QString(), QString()},
                                    {QStringLiteral("R3"), 500020.0, 5800030.0, 300.0, 7, QString(), QString()}});
    // R1 and R2 are 20 m apart. An arc needs a radius of at least half the chord, and 15 is above
    // 10.
    kxcoortest::AddLine(project, QStringLiteral("U1"), QStringLiteral("GEB"),
                        {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")}, {0.0, 15.0, 0.0});
    KxCoorLine* u1 = LineNamed("U1");
    ASSERT_NE(u1, nullptr);
    KxEditPolyDialog* dialog = Open(u1);
    kxw::test::UiProbe probe(dialog);
    ASSERT_TRUE(probe.enabled(KxEditPolyDialog::kReductionId)) << "a UTM system reduces";
    KxListCtrl* list = dialog->GetPointList();
    EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("15.000000"));

    probe.click(KxEditPolyDialog::kReductionId);
    // The radius at the chord's midpoint and the points' height, from the grid into the measuring horizon.
    const double midpoint[3] = {500010.0, 5800000.0, 300.0};
    // The expected value comes from the project's own datum, taken at the middle of R1 and R2:
    // (500000 + 500020) / 2 = 500010.
    const double horizon = project.GetDatum()->ReduceDist(midpoint, 15.0, 100.0, 0);
    // If the reduction changed nothing here, the next check would pass with the untouched 15.
    EXPECT_GT(std::abs(horizon - 15.0), 1e-3) << "the horizon differs from the grid here";
    EXPECT_NEAR(list->GetItemText(0, 2).toDouble(), horizon, 1e-6);
    EXPECT_EQ(ListNames(dialog), QStringLiteral("R1 R2 R3 "));

    Command(dialog, IDOK);
    EXPECT_EQ(view.task, nullptr);
    EXPECT_EQ(LineNamed("U1"), u1) << "back in the grid the radius is the stored one: nothing changed";
}

TEST_F(KxEditPolyDialogTest, SwitchingTheReductionOffRestoresTheStoredRadius)
{
    const KxReductionPreset off(0); // the dialog opens unreduced: its switch turns the reduction on
    project.SetDatum(kxdatumfixture::Utm32());
    kxcoortest::AddPoints(project, {{QStringLiteral("R1"), 500000.0, 5800000.0, 300.0, 7, QString(), QString()},
                                    {QStringLiteral("R2"), 500020.0, 5800000.0, 300.0, 7, QString(), QString()}});
    // The radius uses all six decimals that the list shows, so a small loss on the way to the
    // horizon and back would be visible.
    kxcoortest::AddLine(project, QStringLiteral("U2"), QStringLiteral("GEB"),
                        {QStringLiteral("R1"), QStringLiteral("R2")}, {0.0, -12.345678});
    KxEditPolyDialog* dialog = Open(LineNamed("U2"));
    kxw::test::UiProbe probe(dialog);
    // Two rounds, because an error from converting back and forth would add up with each switch.
    for (int i = 0; i < 2; ++i) {
        probe.click(KxEditPolyDialog::kReductionId);
        EXPECT_NE(dialog->GetPointList()->GetItemText(0, 2), QStringLiteral("-12.345678"));
        probe.click(KxEditPolyDialog::kReductionId);
        EXPECT_EQ(dialog->GetPointList()->GetItemText(0, 2), QStringLiteral("-12.345678"));
    }
}
