// KxLinePointsDialog offscreen, made as the geodetic starter makes it (view, project): the measurement line A (0, 0,
// height 100) at abscissa 0 to B (50, 0, height 101) at 50 is defined in the child dialog; rows are typed or clicked,
// ">>" moves on, "&Übernehmen" stores the named rows in one undo group (a point (a, o) lies at east a, north -o), and
// closing with unsaved rows asks question 23114.

#include "linecons/ui/KxLinePointsDialog.h"

#include "KxObsListFiles.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "api/KxPointTypeDecision.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "linecons/ui/KxRefLineDialog.h"
#include "list/ui/KxListCommands.h"
#include "list/ui/KxListExportDialog.h"
#include "list/ui/KxListImportDialog.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kxlinepointsdialogtest
{
// Runs the dialog through its own controls and messages, with the project, the view and the
// feedback replaced by test objects. A test calls Start, which also opens the child dialog, then
// DefineLine, and only after that enters rows with Type or CatchCoords. Results are read back from
// the fields, from Rows() or from the project. The recorder in feedback keeps the questions asked
// and gives the answers queued beforehand.
class KxLinePointsDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        Add("A", 0, 0, 100.0);
        Add("B", 50, 0, 101.0);
        // C lies off the line A-B: with north 10 its ordinate is -10 and its abscissa 30. It
        // serves as the point near a click and as the end of a different line.
        Add("C", 30, 10, 0.0);
        // The view needs its window before Start, because the dialog is constructed on it.
        view.Create(new QWidget);
    }
    void TearDown() override
    {
        // The dialog goes first, while the project, the view and the base fixture it works with
        // are still in place. Events left over from its end are then handled before the base class
        // clears up.
        dialog.reset();
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    // A failed assertion leaves only this helper, not the test that called it. The 7 is the
    // validity the tests below also expect of a stored point with a height; one without has 3.
    void Add(const char* name, double x, double y, double z)
    {
        int mode = 0;
        ASSERT_GE(project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z), 7, tag_OBJINFO(), &mode,
                                        KxFeedback::Silent()),
                  0);
    }
    // The index is negative when the project has no point of this name, so callers check it before
    // they read a point.
    std::int64_t Index(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    void Start()
    {
        // As the geodetic starter "RunLinePointsDialog" makes it.
        dialog = std::make_unique<KxLinePointsDialog>(&view, project.base());
        // The recorder is set right after construction, before anything can be asked. The child
        // already exists at that moment and gets the recorder separately.
        dialog->SetFeedback(feedback);
        ASSERT_TRUE(dialog->GetRefLineDialog());
        dialog->GetRefLineDialog()->SetFeedback(feedback);
    }
    /// Defines the line in the open child dialog and closes it with OK.
    void DefineLine(const char* p1, const char* p2)
    {
        // Needs an open child: the one from Start or, for a second definition, one reopened with
        // OpenRefLine. The pointer is fetched anew on each call because the child ends with OK.
        KxRefLineDialog* child = dialog->GetRefLineDialog();
        ASSERT_TRUE(child);
        child->SetDlgItemText(KxRefLineDialog::kName1, QString::fromLatin1(p1));
        child->SetDlgItemText(KxRefLineDialog::kName2, QString::fromLatin1(p2));
        // Only the two names are entered. Any question about the new line comes up inside this
        // call, so its answer must be queued before.
        child->OnOK();
        ASSERT_FALSE(dialog->GetRefLineDialog()) << "the child ended";
    }
    // Overwrites the whole current entry; without `h` the height field is cleared. The entry shows
    // up in Rows() by typing alone, so NextEntry is needed only to move on to another row.
    void Type(const char* name, const char* a, const char* o, const char* h = "")
    {
        dialog->SetDlgItemText(KxLinePointsDialog::kName, QString::fromUtf8(name));
        dialog->SetDlgItemText(KxLinePointsDialog::kAbscissa, QString::fromUtf8(a));
        dialog->SetDlgItemText(KxLinePointsDialog::kOrdinate, QString::fromUtf8(o));
        dialog->SetDlgItemText(KxLinePointsDialog::kHeight, QString::fromUtf8(h));
    }
    QString Text(unsigned id) const { return dialog->GetDlgItemText(int(id)); }
    /// Every cell of the point list, the columns of a row joined by "|".
    QStringList Cells() const
    {
        QStringList rows;
        // Without a list the result is empty, just as for a list without rows.
        KxPtListCtrl* list = dialog->GetList();
        for (int row = 0; list && row < list->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list->GetColumnCount(); ++column)
                cells << list->GetItemText(row, column);
            rows << cells.join(u'|');
        }
        return rows;
    }
    /// Runs a command of the point list's menu.
    void ListCommand(unsigned command)
    {
        // The command is handled before SendMessage returns, including the modal dialogs it opens.
        // Their scripts must therefore be registered beforehand.
        dialog->GetList()->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(command, 0), 0);
    }
    /// Scripts the suite's file dialog captioned `caption`: the file `path` chosen, OK.
    static void ChooseFile(kxw::test::ModalDriver& modal, const QString& path, const QString& caption)
    {
        // The name box takes both the folder and the file name, one after the other.
        constexpr int kNameBox = 1156;
        constexpr int kFileList = 1154;
        // The script runs only when the dialog opens, after this function has returned, so it
        // holds copies of the path and the caption.
        modal.onModal(KxFileDialog::kTemplateId, [path, caption](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.window()->GetWindowText(), caption);
            const QFileInfo file(path);
            // With a folder in the name box, OK goes to that folder and leaves the dialog open;
            // the later OK with a file name ends it.
            d.type(kNameBox, file.absolutePath());
            d.click(IDOK);
            // Selecting in the list covers an existing file. On export the file is not there yet,
            // so the name is typed as well.
            if (auto* files = dynamic_cast<KxFileDlgList*>(d.ctrl(kFileList))) files->SelectNames({file.fileName()});
            d.type(kNameBox, file.fileName());
            d.click(IDOK);
        });
    }
    // The id must belong to a control of the dialog, as the item is used without a check.
    bool Enabled(unsigned id) const { return dialog->GetDlgItem(int(id))->IsWindowEnabled(); }

    KxTestProject project;
    KxTaskEndHost view;
    KxRecordingFeedback feedback;
    // Declared last and so destroyed first, before the project, view and feedback it refers to.
    std::unique_ptr<KxLinePointsDialog> dialog;
};
} // namespace kxlinepointsdialogtest

using namespace kxlinepointsdialogtest;

TEST_F(KxLinePointsDialogTest, TheLineFromTheChildEnablesTheEntryAndLabelsTheTask)
{
    Start();
    EXPECT_FALSE(Enabled(KxLinePointsDialog::kName)) << "no line yet";
    // While the child is open, the task asks the plan for a point.
    EXPECT_EQ(dialog->Wanted(), unsigned(KxTaskDialog::kWantPoint));
    DefineLine("A", "B");
    ASSERT_TRUE(dialog->IsLineDefined());
    EXPECT_TRUE(Enabled(KxLinePointsDialog::kName));
    EXPECT_EQ(Text(KxLinePointsDialog::kLineLabel), QStringLiteral("A - B, Maßstab = 1.000000"));
    EXPECT_NEAR(GetDouble(Text(KxLinePointsDialog::kAbscissa)), 25.0, 1e-9) << "the middle of the line";
    // Interpolated between the end heights: 100 + (101 - 100) * 25 / 50 = 100.5.
    EXPECT_NEAR(dialog->LineHeight(25.0), 100.5, 1e-12);
    EXPECT_TRUE(dialog->LineHeightsAvailable());
}

TEST_F(KxLinePointsDialogTest, TheLineDefinitionComesInFrontOnceTheTaskIsShownAndAgainOnItsButton)
{
    Start();
    QWidget* child = dialog->GetRefLineDialog()->GetWidget()->window();
    QWidget* owner = dialog->GetWidget()->window();
    // The owner is put in front on purpose, so the child can only become active through the events
    // handled next.
    owner->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), child) << "the definition opened while the task started";
    // The owner is in front once more, and this time no events are processed: the button itself
    // has to bring up the child before SendMessage returns.
    owner->activateWindow();
    dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxLinePointsDialog::kRefLine, kxm::BN_CLICKED));
    EXPECT_EQ(QApplication::activeWindow(), child) << "the open definition, not a second one";
}

TEST_F(KxLinePointsDialogTest, RelativeRowsAreStoredAtTheirSummedCoordinatesInOneUndoGroup)
{
    Start();
    DefineLine("A", "B");
    // As in Win32, setting the check mark is not a click, so the click notification that makes the
    // dialog react is sent separately.
    dialog->CheckDlgButton(KxLinePointsDialog::kRelative, 1);
    dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxLinePointsDialog::kRelative, kxm::BN_CLICKED), 0);
    Type("N1", "10", "2");
    dialog->NextEntry();
    EXPECT_EQ(Text(KxLinePointsDialog::kName), QStringLiteral("N2")) << "the entered name counted up";
    Type("N2", "5", "-1", "99.5");
    // Two rows after a single NextEntry: N2 counts although it was only typed.
    ASSERT_EQ(dialog->Rows().size(), 2u);
    EXPECT_TRUE(Enabled(IDOK));
    const std::int64_t before = project->GetPointCount();
    dialog->OnOK();
    EXPECT_TRUE(dialog->PointsStored());
    struct Case
    {
        const char* name;
        double x, y;
        std::uint32_t validity;
    };
    // N1 is 10 and 2 from the origin, so north is -2. N2 adds to it: 10 + 5 = 15 and 2 - 1 = 1, so
    // north is -1. Only N2 has a height and with it validity 7.
    for (const Case& c : {Case{"N1", 10, -2, 3}, Case{"N2", 15, -1, 7}}) {
        SCOPED_TRACE(c.name);
        const std::int64_t i = Index(c.name);
        ASSERT_GE(i, 0);
        EXPECT_NEAR(project->GetPoint3D(i).x, c.x, 1e-9);
        EXPECT_NEAR(project->GetPoint3D(i).y, c.y, 1e-9);
        // The mask leaves out other validity bits that a point may carry.
        EXPECT_EQ(project->GetPointValidity(i) & 7u, c.validity);
    }
    // Named rows are counted instead of all rows, so an unnamed row kept for the next entry does
    // not matter.
    EXPECT_EQ(KxLinePoints::NamedCount(dialog->Rows()), 0) << "the list is emptied";
    // A single undo has to remove both points, which shows that they were stored as one group.
    project.Undo();
    EXPECT_EQ(project->GetPointCount(), before);
}

TEST_F(KxLinePointsDialogTest, AClickGivesTheLineCoordinatesAndANearPointItsName)
{
    Start();
    DefineLine("A", "B");
    Type("7", "0", "0");
    // The click at north -3 becomes ordinate 3, since ordinates count positive to the south of
    // this line.
    ASSERT_EQ(dialog->CatchCoords(20.0, -3.0, 0.5, 1), 1);
    EXPECT_NEAR(GetDouble(Text(KxLinePointsDialog::kAbscissa)), 20.0, 1e-9);
    EXPECT_NEAR(GetDouble(Text(KxLinePointsDialog::kOrdinate)), 3.0, 1e-9) << "3 m right of the direction";
    dialog->CheckDlgButton(KxLinePointsDialog::kNameFromPoint, 1);
    dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxLinePointsDialog::kNameFromPoint, kxm::BN_CLICKED), 0);
    dialog->NextEntry();
    const QString running = Text(KxLinePointsDialog::kName);
    EXPECT_EQ(running, QStringLiteral("8")) << "a click with the name option off keeps the entered name: its increment";
    // The click is about 0.22 from C, within the 0.5 passed in. The entry therefore takes over C
    // with its exact ordinate -10, where the clicked place would give -10.1.
    ASSERT_EQ(dialog->CatchCoords(30.2, 10.1, 0.5, 1), 1);
    EXPECT_EQ(Text(KxLinePointsDialog::kName), QStringLiteral("C"));
    EXPECT_NEAR(GetDouble(Text(KxLinePointsDialog::kOrdinate)), -10.0, 1e-9) << "the point's own position";
    // The name sequence is 7, 8, C, 8: a name taken from a point neither uses up the running name
    // nor restarts the counting from it.
    dialog->NextEntry();
    EXPECT_EQ(Text(KxLinePointsDialog::kName), running) << "the running name again, not the name after C";
}

TEST_F(KxLinePointsDialogTest, NextOnAnUnnamedRowOnlyMovesToTheName)
{
    Start();
    DefineLine("A", "B");
    Type("", "1", "1");
    // The count is taken beforehand and compared, so the test does not depend on whether the
    // unnamed entry is itself a row.
    const std::size_t rows = dialog->Rows().size();
    dialog->NextEntry();
    EXPECT_EQ(dialog->Rows().size(), rows);
}

TEST_F(KxLinePointsDialogTest, ClosingWithUnsavedRowsAsksAndOnlyYesCloses)
{
    Start();
    DefineLine("A", "B");
    // Each name is followed by NextEntry, which leaves one more row open after P3. The question
    // must still speak of 3 points.
    for (const char* name : {"P1", "P2", "P3"}) {
        Type(name, "10", "1");
        dialog->NextEntry();
    }
    KxTaskEndHost& host = view;
    // `ended` counts how often the dialog has ended its task in the host; it starts from zero for
    // this test.
    host.ended = 0;
    // Both answers other than yes must leave the task running with its rows, so that the next
    // attempt to close asks again. The answer is queued first because OnCancel asks at once.
    for (const std::int64_t answer : {-2, -3}) {
        feedback.AnswerNext(answer);
        dialog->OnCancel();
        EXPECT_EQ(host.ended, 0) << answer;
    }
    // One question for each of the two attempts.
    ASSERT_EQ(feedback.Questions().size(), 2);
    const KxQuestion& q = feedback.Questions()[0].question;
    EXPECT_EQ(q.textId, KxLinePointsDialog::kUnsavedQuestion);
    EXPECT_EQ(q.picture, 1085u);
    EXPECT_EQ(q.flags, 11u);
    // Only the start of the message is compared, with the number of rows already filled in.
    EXPECT_TRUE(q.Message().startsWith(QStringLiteral("3 Punkte wurden noch nicht in das Projekt übernommen.")))
        << q.Message().toStdString();
    // The answer 1 is yes, the only one of the three that ends the task.
    feedback.AnswerNext(1);
    dialog->OnCancel();
    EXPECT_EQ(host.ended, 1);
}

TEST_F(KxLinePointsDialogTest, ANewLineWhilePointsAreListedIsTakenOnlyOnYes)
{
    Start();
    DefineLine("A", "B");
    Type("P1", "10", "1");
    // The child is closed after the first definition and must be opened again before DefineLine
    // can use it.
    dialog->OpenRefLine();
    // Queued before the definition, since the question comes during the child's OK. DefineLine
    // also checks that the child closes although the new line is refused.
    feedback.AnswerNext(-2);
    DefineLine("A", "C");
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxLinePointsDialog::kNewLineQuestion);
    // The second point decides, because both lines start at A.
    EXPECT_EQ(dialog->GetLineValues().point2, Index("B")) << "\"&Nein\" keeps the old line";
    dialog->OpenRefLine();
    // Cancelling the child takes another path than the refusal above: no new line is offered at
    // all.
    dialog->GetRefLineDialog()->OnCancel();
    EXPECT_EQ(dialog->GetLineValues().point2, Index("B")) << "Esc keeps it too";
}

TEST_F(KxLinePointsDialogTest, TheCrossSlopeModeShowsAndStoresOneHeight)
{
    Start();
    DefineLine("A", "B");
    // The row is typed before the height mode is chosen, so the choice must also reach the row
    // being edited.
    Type("S1", "25", "-3");
    KxRefLineElev::Settings chosen;
    chosen.mode = KxRefLineElev::kLineSlope;
    chosen.cross1 = QStringLiteral("2 %");
    dialog->ApplyHeightChoice(chosen);
    // The line height at 25 is 100.5, and 2 % of the 3 m offset adds 0.06. The negative ordinate
    // does not turn the rise into a fall.
    EXPECT_EQ(Text(KxLinePointsDialog::kHeight), QStringLiteral("100.560"));
    // The height is computed in this mode, so the field only displays it.
    EXPECT_FALSE(Enabled(KxLinePointsDialog::kHeight));
    ASSERT_FALSE(dialog->Rows().empty());
    // The row keeps the parts of the computation, line height and slope, instead of the result.
    EXPECT_EQ(dialog->Rows().back().height,
              QStringLiteral("C=") + FormatDouble(100.5, KxCoreServices::Get().GetDecimals(1)) + QStringLiteral("/2 %"))
        << "the line height with the height decimals";
    dialog->OnOK();
    const std::int64_t i = Index("S1");
    ASSERT_GE(i, 0);
    // Storing evaluates the text "C=.../2 %" of the row and gives the point the same height that
    // the field showed.
    EXPECT_NEAR(project->GetPoint3D(i).z, 100.56, 1e-9);
}

TEST_F(KxLinePointsDialogTest, AReferenceHeightOfZeroMeansTypedHeights)
{
    Start();
    DefineLine("A", "B");
    KxRefLineElev::Settings chosen;
    chosen.mode = KxRefLineElev::kReference;
    // A reference of 0 counts as none given, so the choice falls back to single heights. The 100.0
    // below is a real reference and keeps the mode.
    chosen.reference = 0.0;
    dialog->ApplyHeightChoice(chosen);
    EXPECT_EQ(dialog->GetHeightSettings().mode, KxRefLineElev::kSingle);
    chosen.reference = 100.0;
    dialog->ApplyHeightChoice(chosen);
    Type("R1", "5", "0", "-1.5");
    // The typed difference brings its own sign and is appended to the reference as text, as in
    // "100.000-1.5" with three decimals.
    EXPECT_EQ(dialog->Rows().back().height,
              FormatDouble(100.0, KxCoreServices::Get().GetDecimals(1)) + QStringLiteral("-1.5"));
}

TEST_F(KxLinePointsDialogTest, TieOrdinatesOffTheLineLeaveOnlyTheTypedModes)
{
    Start();
    // The child is filled in by hand here because DefineLine has no place for the ordinate that
    // must be set before OK.
    KxRefLineDialog* child = dialog->GetRefLineDialog();
    child->SetDlgItemText(KxRefLineDialog::kName1, QStringLiteral("A"));
    child->SetDlgItemText(KxRefLineDialog::kName2, QStringLiteral("B"));
    child->SetDlgItemText(KxRefLineDialog::kOrdinate1, QStringLiteral("0.10"));
    // A default answer instead of a queued one, so the test holds however many questions the child
    // asks about this line.
    feedback.SetDefaultAnswer(-2);
    child->OnOK();
    ASSERT_TRUE(dialog->IsLineDefined());
    // With A 0.10 off the line, the heights of A and B no longer count as heights on the line. The
    // line itself is still valid.
    EXPECT_FALSE(dialog->LineHeightsAvailable());
    KxRefLineElev::Settings chosen;
    chosen.mode = KxRefLineElev::kLine;
    dialog->ApplyHeightChoice(chosen);
    // A mode that needs line heights is not refused with an error; it is replaced by single
    // heights.
    EXPECT_EQ(dialog->GetHeightSettings().mode, KxRefLineElev::kSingle);
}

TEST_F(KxLinePointsDialogTest, SelectingARowLoadsItsFieldsAndItsHeightMode)
{
    Start();
    DefineLine("A", "B");
    KxRefLineElev::Settings above;
    above.mode = KxRefLineElev::kAboveLine;
    dialog->ApplyHeightChoice(above);
    Type("H1", "25", "1", "0.20");
    // The row holds the absolute height: 100.5 on the line at 25 plus the typed 0.20 gives 100.7.
    ASSERT_EQ(dialog->Rows().front().height,
              QStringLiteral("l=") + FormatDouble(100.7, KxCoreServices::Get().GetDecimals(1)));
    dialog->NextEntry();
    // H2 becomes the current entry, so the fields hold other values before H1 is selected again.
    Type("H2", "40", "2", "");
    // The click on the first row is delivered to the dialog as the list's message.
    dialog->SendMessage(kxm::ListClick, kxw::ListClick{0, 0, kxw::ListClick::Left}.encode(), 0);
    EXPECT_EQ(Text(KxLinePointsDialog::kName), QStringLiteral("H1"));
    // Going back subtracts the line height again: 100.7 - 100.5 = 0.200.
    EXPECT_EQ(Text(KxLinePointsDialog::kHeight), QStringLiteral("0.200")) << "the height above the line again";
    EXPECT_EQ(dialog->GetHeightSettings().mode, KxRefLineElev::kAboveLine);
    double x = 0, y = 0;
    // The marked place in the plan follows the selected row: abscissa 25 and ordinate 1 give (25,
    // -1).
    ASSERT_EQ(dialog->GetHotPlace(&x, &y), 1);
    EXPECT_NEAR(x, 25.0, 1e-9);
    EXPECT_NEAR(y, -1.0, 1e-9);
}

TEST_F(KxLinePointsDialogTest, ThePreviewShowsTheLineTheOrdinatesAndTheNames)
{
    Start();
    kxw::RecordingDC child;
    // Drawn once before a line exists, to show that the dialog adds no names of its own yet.
    dialog->Draw(&child, 1.0, -10.0, 1.0, 10.0, 0x0000FF, 1.0);
    EXPECT_TRUE(child.OpsOf(kxw::RecordingDC::Op::Text).isEmpty()) << "only the child's drawing while it is open";
    DefineLine("A", "B");
    Type("N1", "20", "3");
    kxw::RecordingDC dc;
    // 1 pixel per metre, the plan's top left corner at (-10, 10): (x, y) is the pixel (x + 10, 10 - y).
    dialog->Draw(&dc, 1.0, -10.0, 1.0, 10.0, 0x0000FF, 1.0);
    const QList<kxw::RecordingDC::Op> lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    // The direction counts: a line drawn from `to` to `from` does not match.
    const auto has = [&lines](QPoint from, QPoint to) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const kxw::RecordingDC::Op& op) { return op.from == from && op.to == to; });
    };
    // A (0, 0) is the pixel (10, 10) and B (50, 0) the pixel (60, 10).
    EXPECT_TRUE(has(QPoint(10, 10), QPoint(60, 10))) << "the line A-B";
    // The foot (20, 0) is the pixel (30, 10) and N1 at (20, -3) the pixel (30, 13), as pixel rows
    // count downwards.
    EXPECT_TRUE(has(QPoint(30, 10), QPoint(30, 13))) << "the ordinate of N1 from its foot";
    EXPECT_FALSE(dc.OpsOf(kxw::RecordingDC::Op::Polygon).isEmpty()) << "the direction arrow";
    const QList<kxw::RecordingDC::Op> texts = dc.OpsOf(kxw::RecordingDC::Op::Text);
    // Exactly one text, so A and B are not labelled by this preview.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].text, QStringLiteral("N1"));
}

TEST_F(KxLinePointsDialogTest, TheSameLineAgainIsTakenWithoutAQuestion)
{
    Start();
    DefineLine("A", "B");
    Type("P1", "10", "1");
    dialog->OpenRefLine();
    // No answer is queued: an unchanged line cannot move the listed row, and the recorder must
    // stay empty.
    DefineLine("A", "B");
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(dialog->GetLineValues().point2, Index("B"));
}

TEST_F(KxLinePointsDialogTest, TheOptionsAndTheRunningNameAreKeptForTheNextStart)
{
    Start();
    DefineLine("A", "B");
    // No click notification follows here, so it is the state of the boxes that has to be kept.
    dialog->CheckDlgButton(KxLinePointsDialog::kRelative, 1);
    dialog->CheckDlgButton(KxLinePointsDialog::kNameFromPoint, 1);
    Type("K7", "10", "1");
    dialog->NextEntry();
    // The row K7 is unsaved, and without this yes the dialog would stay open.
    feedback.AnswerNext(1);
    dialog->OnCancel();
    // The old dialog must be gone before the new one is made. Start alone would construct the new
    // one first and only then destroy the old one in the assignment.
    dialog.reset();
    QCoreApplication::processEvents();
    Start();
    EXPECT_EQ(dialog->IsDlgButtonChecked(KxLinePointsDialog::kRelative), 1u);
    EXPECT_EQ(dialog->IsDlgButtonChecked(KxLinePointsDialog::kNameFromPoint), 1u);
    // The counted-up name is there before any line is defined, so it comes from the earlier run.
    EXPECT_EQ(Text(KxLinePointsDialog::kName), QStringLiteral("K8"));
}

TEST_F(KxLinePointsDialogTest, TheRowsExportedToAFileComeBackTheSameOnImport)
{
    Start();
    DefineLine("A", "B");
    Type("P1", "10.000", "2.000");
    dialog->NextEntry();
    Type("P2", "20.500", "-3.250", "99.5");
    dialog->NextEntry();
    // The blank in the name checks that the columns are split at the separator and not at blanks.
    // No NextEntry follows, which keeps the list at exactly three rows.
    Type("P 3", "35.000", "0.000", "100.25");
    const QStringList exported = Cells();
    ASSERT_EQ(exported.size(), 3);
    const int columns = dialog->GetList()->GetColumnCount();
    const QString path = temp.filePath(QStringLiteral("kleinpunkte.txt"));
    {
        // The driver lives only in this block, so the scripts for the export are gone before the
        // import sets up its own.
        kxw::test::ModalDriver modal;
        ChooseFile(modal, path, QStringLiteral("Export auf Datei"));
        modal.onModal(KxListExportDialog::kTemplateId, [columns](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.comboSel(KxListImExDialog::kSeparatorComboId), 0) << "the list offers \"|\" first";
            // Column n of the file gets entry n + 1 of its box, which puts all columns of the list
            // into the file in their own order.
            for (int column = 0; column < columns; ++column)
                d.select(KxListImExDialog::ComboId(column), column + 1);
            // The comment is switched off if it is on, because the file must begin with the first
            // row.
            if (d.check(KxListImExDialog::kCommentCheckId)) d.click(KxListImExDialog::kCommentCheckId);
            d.click(KxListImExDialog::kFileButtonId);
            d.click(IDOK);
        });
        ListCommand(kxlist::CmdExport);
        // The export dialog and the file dialog opened from it.
        EXPECT_EQ(modal.dialogs().size(), 2);
    }
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(Read(path).startsWith("P1|10.000|2.000|")) << Read(path).toStdString();
    // The list is emptied so that equal cells afterwards can only come from the file.
    dialog->GetList()->DeleteAllItems();
    ASSERT_TRUE(Cells().isEmpty());
    {
        kxw::test::ModalDriver modal;
        ChooseFile(modal, path, QStringLiteral("Import von Datei"));
        modal.onModal(KxListImportDialog::kTemplateId, [](kxw::test::UiProbe& d) {
            // The file is chosen first, since the separator is detected from its contents.
            d.click(KxListImExDialog::kFileButtonId);
            EXPECT_EQ(d.comboSel(KxListImExDialog::kSeparatorComboId), 0) << "\"|\" detected";
            d.click(IDOK);
        });
        ListCommand(kxlist::CmdImport);
    }
    EXPECT_EQ(Cells(), exported);
    // The cells alone would show only the list; the dialog's own rows must have followed the
    // import too.
    ASSERT_EQ(dialog->Rows().size(), 3u);
    EXPECT_EQ(dialog->Rows()[2].name, QStringLiteral("P 3"));
    EXPECT_TRUE(Enabled(IDOK)) << "the imported rows are named points";
}

TEST_F(KxLinePointsDialogTest, ARowDraggedOntoAnotherMovesInFrontOfIt)
{
    Start();
    DefineLine("A", "B");
    for (const char* name : {"P1", "P2", "P3", "P4"}) {
        Type(name, "10", "1");
        dialog->NextEntry();
    }
    KxPtListCtrl* list = dialog->GetList();
    // The last NextEntry left a fifth row for the next entry; it is removed so that only the four
    // named rows take part.
    list->DeleteItem(list->GetItemCount() - 1);
    ASSERT_EQ(list->GetItemCount(), 4);
    QRect onto;
    ASSERT_TRUE(list->GetItemRect(3, &onto, kxw::LVIR_BOUNDS));
    std::unique_ptr<QMimeData> drag(list->MakeRowDragData(0));
    // Row 0 is dropped on row 3, which holds P4. Taking P1 out moves P4 up to index 2, and P1 goes
    // in front of it there.
    EXPECT_EQ(list->EndDragDrop(drag.get(), 0, QPoint(onto.left() + 2, onto.center().y())), 1);
    QStringList names;
    for (const KxLinePoints::Row& row : dialog->Rows())
        names << row.name;
    EXPECT_EQ(names, (QStringList{"P2", "P3", "P1", "P4"}));
    EXPECT_EQ(list->GetCurSel(), 2) << "the moved row stays current";
}

TEST_F(KxLinePointsDialogTest, TheChosenPointTypeIsPreviewedAndGoesIntoTheRow)
{
    KxObjectType* tree = app.GetObjectTypes()->GetObjectType(QStringLiteral("BAUM"), 1, 0);
    ASSERT_NE(tree, nullptr);
    tree->SetDescriptions(QStringLiteral("Laubbaum"), QStringLiteral("Bm"));
    tag_OBJINFO info;
    // The info is reset before the type is set, so its other members have defined values.
    KxObjectTypes::ResetObjInfo(&info);
    info.pObjType = tree;
    int mode = 0;
    ASSERT_GE(project->AddTaskPoint(QStringLiteral("T1"), KxPoint3D(5, 5, 0), 3, info, &mode, KxFeedback::Silent()), 0);
    Start();
    DefineLine("A", "B");
    Type("P1", "10", "1");
    EXPECT_EQ(Text(KxLinePointsDialog::kObjTypeText).trimmed(), QString()) << "the default type";
    QString code;
    // The handler reads `code` by reference, so the test changes the answer between the clicks
    // without installing a new one. An empty code, or a decision of another kind, counts as
    // cancelled.
    feedback.DecideWith([&code](KxDecision& decision) {
        auto* choice = dynamic_cast<KxPointTypeDecision*>(&decision);
        if (!choice) return false;
        for (std::size_t row = 0; row < choice->rows.size(); ++row)
            if (choice->rows[row].code == code) choice->row = int(row);
        return !code.isEmpty();
    });
    code = QStringLiteral("BAUM");
    dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxLinePointsDialog::kObjType, kxm::BN_CLICKED), 0);
    EXPECT_EQ(Text(KxLinePointsDialog::kObjTypeText), QStringLiteral("BAUM  Laubbaum"));
    // The type is written to the row at once, without NextEntry.
    EXPECT_EQ(dialog->GetList()->GetItemText(0, 4), QStringLiteral("BAUM")) << "the row's code column";
    code.clear();
    dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxLinePointsDialog::kObjType, kxm::BN_CLICKED), 0);
    EXPECT_EQ(Text(KxLinePointsDialog::kObjTypeText), QStringLiteral("BAUM  Laubbaum")) << "cancelled: it stays";
}
