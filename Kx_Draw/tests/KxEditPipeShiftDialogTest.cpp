// The pipe editing task, offscreen, started by its name as the main view starts it: a project without pipes opens
// on the row "Neu"; a new pipe typed in and stored is written at "&Schließen" in one undo group; a pipe line whose
// points were edited elsewhere is reported at the start and left as it is; an empty coordinate field is refused
// with its message and focus; closing on a changed new pipe with "&Nein" writes the other changes only; deleting a
// pipe removes its line and points at close; loading the A file and then the B file fills the gaps with a
// message; a click on a project point gives the head coordinates; the load dialog asks about a differing date.

#include "pipes/ui/KxEditPipeShiftDialog.h"
#include "KxCoorLineTableTestSupport.h"
#include "KxListFileTestSupport.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorUndo.h"
#include "list/ui/KxListCtrl.h"
#include "pipes/KxPipeShift.h"
#include "pipes/KxPipeShiftFile.h"
#include "pipes/ui/KxLoadPipeDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxeditpipeshifttest
{
using PipeTaskDlg = KxEditPipeShiftDialog;
using kxlinetabletest::Snapshot;

QString PipeDialogFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("pipes/") + QString::fromLatin1(name));
}

// Tests the task on a project that starts with one point and no lines; a written pipe becomes a
// line with its points. `task` owns the dialog and keeps it alive after it has closed, while
// `host.ended` counts the reported ends.
class KxEditPipeShiftDialogTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        host.Create(new QWidget);
        // Point 77 is the target of the click test and is part of the point count after a pipe is
        // deleted.
        project.Add(QStringLiteral("77"), 500.0, 600.0, 70.0);
    }
    void TearDown() override
    {
        // `task` is declared before `project`, so without this reset the project would be
        // destroyed first and the dialog would outlive the data it was opened on.
        task.reset();
        QCoreApplication::processEvents();
        KxListFileTest::TearDown();
    }
    /// A pipe with two rows written into the project.
    void AddPipe(const QString& name, double x)
    {
        KxPipeShift pipe(KxCoreServices::Get());
        pipe.SetName(name);
        pipe.SetPosition(x, 2000.0, 100.0);
        pipe.SetPolar(50.0, 150.0, 30.0);
        pipe.SetParams(120.0, 100.0);
        // The arguments run station, L, A, B, while the list shows station, A, B, L, and an unset
        // value becomes an empty cell. This row therefore reads "0.000|1.5000|-2.2500|" and the
        // next one "2.500||3.0000|0.1250".
        pipe.AddShift(0.0, KxPipeShift::kUnset, 1.5, -2.25);
        pipe.AddShift(2.5, 0.125, KxPipeShift::kUnset, 3.0);
        // A failing ASSERT leaves only this helper; the calling test goes on and then fails on its
        // own counts.
        ASSERT_EQ(pipe.UpdateCoorBase(&project.base, KxFeedback::Silent()), 1);
    }
    PipeTaskDlg* Open()
    {
        KxTaskCall call;
        call.function = QStringLiteral("KxEditPipeShiftDialog");
        call.taskId = 34072;
        call.project = &project.base;
        call.view = &host;
        // The argument is evaluated before reset() deletes the old dialog, so on a second call
        // both would exist for a moment. A test that opens the task twice calls task.reset()
        // first.
        task.reset(KxProjectDialogFamily::Instance().RunTask(call));
        return dynamic_cast<PipeTaskDlg*>(task.get());
    }
    static void SelectPipeRow(PipeTaskDlg& dialog, int row)
    {
        // Sends the dialog the message of a left click in the list, with the list's handle as the
        // sender. The change of row thus runs through the dialog's own handler, which also stores
        // the working copy of the pipe being left.
        const kxw::ListClick click{row, 0, kxw::ListClick::Left};
        dialog.SendMessage(kxm::ListClick, click.encode(), dialog.GetPipeList()->GetSafeHwnd().toLParam());
    }
    // Joins the first `columns` cells of each row with "|", so a row with four empty cells reads
    // "|||" and a missing value shows as two bars side by side or a bar at the end.
    static QStringList Rows(KxListCtrl* list, int columns)
    {
        QStringList rows;
        for (int row = 0; row < list->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < columns; ++column)
                cells << list->GetItemText(row, column);
            rows << cells.join(u'|');
        }
        return rows;
    }

    // Must have its window before Open() passes it as the view, which SetUp sees to.
    KxTaskEndHost host;
    std::unique_ptr<KxTaskDialog> task;
    kxlinetabletest::Project project;
    kxw::test::ModalDriver modal;
};
} // namespace kxeditpipeshifttest

using namespace kxeditpipeshifttest;

TEST_F(KxEditPipeShiftDialogTest, AProjectWithoutPipesStartsOnTheNewRow)
{
    PipeTaskDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Rows(dialog->GetPipeList(), 1), QStringList{QStringLiteral("Neu")});
    EXPECT_EQ(dialog->GetDlgItemText(PipeTaskDlg::kNameId), QStringLiteral("Neu"));
    // The current index refers to the row "Neu", which is not counted as a pipe: the list has one
    // row more than GetPipeCount() tells.
    EXPECT_EQ(dialog->GetCurrent(), 0);
    EXPECT_EQ(dialog->GetPipeCount(), 0);
}

TEST_F(KxEditPipeShiftDialogTest, TheTaskStartsOnThePipeOfTheActiveLineOrPoint)
{
    AddPipe(QStringLiteral("R1"), 1000.0);
    AddPipe(QStringLiteral("R2"), 1100.0);
    // Vertex 2 is the last of R2's three points, so the task must find the pipe from one of its
    // shift points and not just from its head.
    project.base.ActivatePoint(project.base.GetLine(1)->GetIndexOfVertex(2));
    PipeTaskDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetCurrent(), 1);
    EXPECT_EQ(dialog->GetDlgItemText(PipeTaskDlg::kNameId), QStringLiteral("R2"));
    // The first dialog goes before the second one opens, so that the start row is chosen afresh
    // from the active line.
    task.reset();
    project.base.ActivateLine(project.base.GetLine(0));
    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetCurrent(), 0);
    // After the two stored rows follows an empty one, where the next shift is typed in.
    EXPECT_EQ(Rows(dialog->GetShiftList(), 4),
              (QStringList{QStringLiteral("0.000|1.5000|-2.2500|"), QStringLiteral("2.500||3.0000|0.1250"),
                           QStringLiteral("|||")}));
}

TEST_F(KxEditPipeShiftDialogTest, ANewPipeIsWrittenAtCloseAndOneUndoTakesItBack)
{
    // Taken before anything is typed, so the comparison after Undo covers the whole project and
    // not only the number of lines.
    const auto before = Snapshot(project.base);
    PipeTaskDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    ui.type(PipeTaskDlg::kNameId, QStringLiteral("R5"));
    EXPECT_EQ(dialog->GetPipeList()->GetItemText(0, 0), QStringLiteral("R5")); // the row follows the name
    ui.type(PipeTaskDlg::kEastingId, QStringLiteral("1000.5"));
    ui.type(PipeTaskDlg::kNorthingId, QStringLiteral("2000.25"));
    ui.type(PipeTaskDlg::kHeightId, QStringLiteral("99"));
    ui.type(PipeTaskDlg::kStationId, QStringLiteral("1.5"));
    ui.type(PipeTaskDlg::kRowAId, QStringLiteral("2.5"));
    // Takes the typed row over and moves on to the next, where the second station is then entered.
    ui.click(PipeTaskDlg::kNextRowId);
    ui.type(PipeTaskDlg::kStationId, QStringLiteral("3"));
    ui.type(PipeTaskDlg::kRowLId, QStringLiteral("-1"));
    // Takes the new pipe over into the dialog's own list: the pipe count goes from 0 to 1 and a
    // fresh row "Neu" appears below R5.
    ui.click(PipeTaskDlg::kNextPipeId);
    EXPECT_EQ(dialog->GetPipeCount(), 1);
    EXPECT_EQ(Rows(dialog->GetPipeList(), 1), (QStringList{QStringLiteral("R5"), QStringLiteral("Neu")}));
    EXPECT_EQ(project.base.GetLineCount(), 0); // nothing reaches the project before the close
    ui.click(PipeTaskDlg::kCloseId);
    EXPECT_EQ(host.ended, 1);
    ASSERT_EQ(project.base.GetLineCount(), 1);
    // Reads the pipe back from the line in the project, so the checks cover what was written and
    // not the dialog's working copy.
    KxPipeShift written(project.base.GetLine(0), KxCoreServices::Get());
    EXPECT_EQ(written.GetName(), QStringLiteral("R5"));
    double x, y, z;
    written.GetPosition(&x, &y, &z, 1);
    EXPECT_EQ((std::vector<double>{x, y, z}), (std::vector<double>{1000.5, 2000.25, 99.0}));
    ASSERT_EQ(written.GetCount(), 2);
    double s, l, a, b;
    written.GetShift(0, &s, &l, &a, &b, 0, KxFeedback::Silent());
    // The values come in the order station, L, A, B. Fields left empty read back as 1e100: the
    // first row has only A, the second only L.
    EXPECT_EQ((std::vector<double>{s, l, a, b}), (std::vector<double>{1.5, 1e100, 2.5, 1e100}));
    written.GetShift(1, &s, &l, &a, &b, 0, KxFeedback::Silent());
    EXPECT_EQ((std::vector<double>{s, l, a, b}), (std::vector<double>{3.0, -1.0, 1e100, 1e100}));
    project.base.Undo();
    EXPECT_TRUE(Snapshot(project.base) == before);
    // The pipe had been taken over before the close, so nothing was left to ask about.
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxEditPipeShiftDialogTest, APipeEditedElsewhereIsReportedAndLeftAlone)
{
    AddPipe(QStringLiteral("R1"), 1000.0);
    tag_OBJINFO info;
    // Vertex 0 is the head of the pipe, so vertex 1 is the point of its first shift.
    const std::int64_t shift = project.base.GetLine(0)->GetIndexOfVertex(1);
    project.base.GetPointArray()->GetInfo(shift, &info);
    // Replacing the attribute text of this one point is enough to make the whole pipe unreadable
    // for the task.
    info.attributes = QStringLiteral("INC||0.000|1.5000|-2.2500");
    project.base.GetPointArray()->SetPointCode(shift, &info);
    // Taken after the edit, so equality at the end means that closing neither repaired nor removed
    // the unreadable pipe.
    const auto before = Snapshot(project.base);
    // The message appears while the task is opening, so its answer has to be ready before Open().
    modal.onBoxContaining(QStringLiteral("Das Rohr R1 kann nicht gelesen werden und bleibt unverändert"), 1);
    PipeTaskDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(Rows(dialog->GetPipeList(), 1), QStringList{QStringLiteral("Neu")});
    kxw::test::UiProbe(dialog).click(PipeTaskDlg::kCloseId);
    EXPECT_TRUE(Snapshot(project.base) == before);
}

TEST_F(KxEditPipeShiftDialogTest, AnEmptyCoordinateIsRefusedWithItsMessageAndFocus)
{
    PipeTaskDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    // The answer is registered first because changing the field below already raises the message.
    modal.onBox(u"Die Lagekoordinaten des Rohres sind nicht vollständig.", 1);
    ui.type(PipeTaskDlg::kNorthingId, QString());
    ASSERT_EQ(modal.boxes().size(), 1);
    // The focus goes to the easting, although the northing was the field just edited.
    EXPECT_EQ(ui.focusId(), PipeTaskDlg::kEastingId);
}

TEST_F(KxEditPipeShiftDialogTest, ClosingOnAChangedNewPipeWithNoWritesTheOtherChangesOnly)
{
    AddPipe(QStringLiteral("R1"), 1000.0);
    PipeTaskDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetPipeCount(), 1);
    kxw::test::UiProbe ui(dialog);
    // Row 0 is R1 and row 1 is "Neu", since the project holds a single pipe.
    SelectPipeRow(*dialog, 0);
    ui.type(PipeTaskDlg::kDescriptionId, QStringLiteral("nachgemessen"));
    SelectPipeRow(*dialog, 1); // stores R1's working copy
    // These entries are never taken over with the next-pipe button, so the close finds a changed
    // new pipe and has to ask.
    ui.type(PipeTaskDlg::kNameId, QStringLiteral("R9"));
    ui.type(PipeTaskDlg::kDescriptionId, QStringLiteral("neu"));
    // -2 answers "&Nein": R9 is dropped, but the close goes on and still writes the changed
    // description of R1.
    modal.onBoxContaining(QStringLiteral("Sie haben die Daten des neuen Rohres R9 noch nicht übernommen."), -2);
    ui.click(PipeTaskDlg::kCloseId);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(host.ended, 1);
    ASSERT_EQ(project.base.GetLineCount(), 1);
    KxPipeShift written(project.base.GetLine(0), KxCoreServices::Get());
    EXPECT_EQ(written.GetName(), QStringLiteral("R1"));
    EXPECT_EQ(written.GetDescription(), QStringLiteral("nachgemessen"));
    // Rewriting R1 for a new description must not lose its two shift rows.
    EXPECT_EQ(written.GetCount(), 2);
}

TEST_F(KxEditPipeShiftDialogTest, ADeletedPipeLosesItsLineAndPointsAtClose)
{
    AddPipe(QStringLiteral("R1"), 1000.0);
    AddPipe(QStringLiteral("R2"), 1100.0);
    const auto before = Snapshot(project.base);
    PipeTaskDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    SelectPipeRow(*dialog, 0);
    // R2 moves up into the freed row and becomes the current pipe; the project stays as it is
    // until the close.
    ui.click(PipeTaskDlg::kDeletePipeId);
    EXPECT_EQ(Rows(dialog->GetPipeList(), 1), (QStringList{QStringLiteral("R2"), QStringLiteral("Neu")}));
    EXPECT_EQ(dialog->GetDlgItemText(PipeTaskDlg::kNameId), QStringLiteral("R2"));
    ui.click(PipeTaskDlg::kCloseId);
    ASSERT_EQ(project.base.GetLineCount(), 1);
    EXPECT_EQ(KxPipeShift(project.base.GetLine(0), KxCoreServices::Get()).GetName(), QStringLiteral("R2"));
    // Before the delete there were 1 + 3 + 3 = 7 points; the close removes R1's three along with
    // its line.
    EXPECT_EQ(project.base.GetPointArray()->GetCount(), 4); // point 77 and the three points of R2
    project.base.Undo();
    EXPECT_TRUE(Snapshot(project.base) == before);
}

TEST_F(KxEditPipeShiftDialogTest, LoadingTheAFileThenTheBFileFillsTheGapsWithAMessage)
{
    PipeTaskDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    // Stands in for the user choosing a file: the callback fills in the name, and returning true
    // accepts the choice.
    modal.onFileDialog([](kxw::FileDialogRecord& record) {
        record.fileName = PipeDialogFixture("pipe_A.csv");
        return true;
    });
    modal.onModal(KxLoadPipeDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        // A new pipe takes its name from the file, and the direction is preset too, so OK alone is
        // enough.
        EXPECT_EQ(d.text(KxLoadPipeDialog::kNameId), QStringLiteral("R1"));
        EXPECT_EQ(d.text(KxLoadPipeDialog::kDirectionId), QStringLiteral("A"));
        d.click(IDOK);
    });
    ui.click(PipeTaskDlg::kLoadId);
    EXPECT_EQ(dialog->GetDlgItemText(PipeTaskDlg::kNameId), QStringLiteral("R1"));
    EXPECT_EQ(dialog->GetPipeList()->GetItemText(0, 0), QStringLiteral("R1"));
    EXPECT_EQ(dialog->GetDlgItemText(PipeTaskDlg::kDateId), QStringLiteral("01.03.2020"));
    // The project takes over the date of the file. The single box counted at the end is the
    // message of the second load, so no question was asked about the date here.
    EXPECT_DOUBLE_EQ(project.base.GetTime(), KxPipeShiftFile::EpochDate(QStringLiteral("01.03.2020")));

    modal.onFileDialog([](kxw::FileDialogRecord& record) {
        record.fileName = PipeDialogFixture("pipe_B.csv");
        return true;
    });
    modal.onModal(KxLoadPipeDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    modal.onBoxContaining(QStringLiteral("2 Messwerte waren nicht gesetzt"), 1);
    ui.click(PipeTaskDlg::kLoadId);
    // The second file is merged by station: the B values join the A values at 0.000 and 1.000,
    // while 2.000 and 3.000 keep A alone. No row is replaced or doubled.
    EXPECT_EQ(Rows(dialog->GetShiftList(), 4),
              (QStringList{QStringLiteral("0.000|2.0000|1.0000|"), QStringLiteral("1.000|3.0000|2.0000|"),
                           QStringLiteral("2.000|4.0000||"), QStringLiteral("3.000|5.0000||"), QStringLiteral("|||")}));
    // Only message boxes are counted; the two file choices and the two load dialogs are not among
    // them.
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(KxEditPipeShiftDialogTest, AClickOnAProjectPointGivesTheHeadCoordinates)
{
    PipeTaskDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The click lies 1 cm beside point 77, within the tolerance of 0.5. The fields take the
    // coordinates of the point, 500.000 and not 500.010, and its height as well.
    EXPECT_EQ(dialog->CatchCoords(500.01, 600.0, 0.5, 1), 1);
    EXPECT_EQ(dialog->GetDlgItemText(PipeTaskDlg::kEastingId), QStringLiteral("500.000"));
    EXPECT_EQ(dialog->GetDlgItemText(PipeTaskDlg::kNorthingId), QStringLiteral("600.000"));
    EXPECT_EQ(dialog->GetDlgItemText(PipeTaskDlg::kHeightId), QStringLiteral("70.000"));
    EXPECT_EQ(dialog->CatchCoords(10.0, 20.0, 0.5, 2), 0); // only the left button down counts
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxEditPipeShiftDialogTest, TheLoadDialogAsksBeforeTheEpochBecomesTheProjectDate)
{
    // One round per answer to the date question; `taken` tells whether the file's date should then
    // replace the project date.
    struct Case
    {
        const char* name;
        std::int64_t answer;
        bool taken;
    };
    const Case cases[] = {{"taken", 1, true}, {"kept", -2, false}};
    const double projectDate = KxPipeShiftFile::EpochDate(QStringLiteral("20.03.2020"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pipe for each round, so that the second does not start with the rows loaded by the
        // first.
        KxPipeShift pipe(KxCoreServices::Get());
        pipe.SetName(QStringLiteral("R7"));
        modal.onModal(KxLoadPipeDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
        modal.onBoxContaining(QStringLiteral("Das von Ihnen gewählte Datum 01.04.2020 weicht vom Projektdatum "
                                             "20.03.2020 ab!"),
                              c.answer);
        // Passed in as the project date and changed by Load() only if the question is answered
        // with 1. It is set anew in each round because the first one overwrites it.
        double date = projectDate;
        ASSERT_EQ(KxLoadPipeDialog::Load(&pipe, PipeDialogFixture("semicolon_comma.csv"), &date, nullptr,
                                         KxFeedback::Silent()),
                  1);
        EXPECT_DOUBLE_EQ(date, c.taken ? KxPipeShiftFile::EpochDate(QStringLiteral("01.04.2020")) : projectDate);
        EXPECT_EQ(pipe.GetName(), QStringLiteral("R7")); // a stored pipe keeps its name
        // The pipe gets the date of its file in both rounds; the answer decides about the project
        // date alone.
        EXPECT_EQ(pipe.GetDate(), QStringLiteral("01.04.2020"));
        EXPECT_EQ(pipe.GetCount(), 2);
    }
}

TEST_F(KxEditPipeShiftDialogTest, AFileThatDoesNotReadIsReportedAndNoDialogOpens)
{
    KxPipeShift pipe(KxCoreServices::Get());
    // Collects the messages instead of showing them, so the text can be compared without a box to
    // answer.
    KxRecordingFeedback feedback;
    double date = 0.0;
    EXPECT_EQ(KxLoadPipeDialog::Load(&pipe, PipeDialogFixture("bad_station.csv"), &date, nullptr, feedback), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    // The message names the file, the line and the text that is not a number, so the user can find
    // the spot.
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Die Datei kann nicht geladen werden:\n\n"
                                                     "bad_station.csv, Zeile 4: Die Station \"abc\" ist keine Zahl."));
    // A file refused at its fourth line leaves no rows behind in the pipe.
    EXPECT_EQ(pipe.GetCount(), 0);
}
