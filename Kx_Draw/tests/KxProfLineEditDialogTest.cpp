// The profile line entry: the rows of the vertex list (clicks inserted before the current row and appended on the
// insertion row, a moved point keeping its name and key, a reversed line keeping them, deleting every row), the
// overhang check and its 1 mm correction, and the task on its template: a new horizon entered by clicks that waits
// for its project, refusals with 11910 and 11695, an existing horizon asked about with 11696, an unchanged line not
// written, an edited line keeping its point keys, a new Elling line bringing the project's cross section into the
// plan, the entry panel.

#include "profile/KxProfLineRows.h"
#include "profile/ui/KxProfLineEditDialog.h"

#include "KxDrawSheetSelectionTestSupport.h"
#include "KxEditProfTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "drawing/KxDrawBase.h"
#include "elements/KxLineCheck.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "testsupport/KxManualClock.h"
#include "tests/KxFacadeFakeAxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>

#include <memory>
#include <optional>
#include <vector>

namespace kxproflineeditdialogtest
{
using Row = KxProfLineRows::Row;

/// The rows as "name distance elevation key" texts, the insertion row left out.
QStringList Texts(const KxProfLineRows& rows)
{
    QStringList texts;
    // The fields are compared as the texts the rows hold, so the number of decimals is checked
    // too. A row without a name begins with a blank, as in " -5.0000 100.00000 -1".
    for (int i = 0; i < rows.VertexRowCount(); ++i)
        texts << QStringLiteral("%1 %2 %3 %4")
                     .arg(rows.At(i).name, rows.At(i).distance, rows.At(i).elevation)
                     .arg(rows.At(i).key);
    return texts;
}

// Builds a row through the same two formatters the list uses, so expected and actual texts round
// alike. Key -1 is what a clicked point carries in these tests; points taken from an existing
// profile have keys from 0 up.
Row Point(const char* name, double distance, double elevation, int key = -1)
{
    return Row{QString::fromLatin1(name), KxProfLineRows::FormatDistance(distance),
               KxProfLineRows::FormatElevation(elevation), key};
}

// Holds one plan at station 100 and at most one open dialog. Tests prepare the plan, call Open,
// feed the dialog with clicks and key messages, then read either its rows or `set->written`, the
// texts of the lines handed over by OnOK.
class KxProfLineEditDialogTest : public kxeditproftest::KxEditProfFixture
{
protected:
    void SetUp() override
    {
        KxEditProfFixture::SetUp();
        project.SetName(QStringLiteral("Musterhausen"), 1, 0);
        set = AddPlan(QStringLiteral("km 0+100"), 100.0);
        // `chosen` is what the chooser answers with. A test that never calls SetTarget therefore
        // still gets a project, but needs a second OnOK to write.
        set->chosen = &project;
    }
    void TearDown() override
    {
        // The dialog was given the sheet and the address of `feedback`, both from the base
        // fixture, so it has to go before the base class tears down.
        dialog.reset();
        KxEditProfFixture::TearDown();
    }
    // The defaults open the dialog for a new line; a profile with its line number and sub-number
    // opens it for editing. The assertion inside leaves just this helper, so tests that depend on
    // a live window check GetSafeHwnd themselves.
    void Open(KxProfile* profile = nullptr, int line = -100, int sub = -1)
    {
        dialog = std::make_unique<KxProfLineEditDialog>(nullptr, set->sheet, 0.0, 0.0, profile, line, sub);
        dialog->SetFeedback(&feedback);
        ASSERT_TRUE(dialog->Create(KxProfLineEditDialog::kDialogId, nullptr));
        clock.Advance(600);
    }
    /// A click on the sheet at the profile position (distance, elevation).
    void Click(double distance, double elevation)
    {
        // The dialog receives sheet coordinates, hence the conversion from the profile position.
        // The two CatchCoords calls at the same point, with 1 and then 2, make up one click:
        // together they add a single row.
        const KxPoint p = set->sheet->UtmToPlan(distance, elevation);
        dialog->CatchCoords(p.x, p.y, 0.2, 1, nullptr, 0.0, nullptr);
        dialog->CatchCoords(p.x, p.y, 0.2, 2, nullptr, 0.0, nullptr);
    }
    // Sends a Shift message through PreTranslateMessage, the way a real key press would arrive. A
    // click between the key-down and the key-up moves the current row instead of inserting one, so
    // the two calls have to be paired.
    void Shift(unsigned message)
    {
        kxw::Msg msg;
        msg.message = message;
        msg.wParam = kxm::VK_SHIFT;
        dialog->PreTranslateMessage(msg);
    }
    /// The plan's profile as the project's line of horizon 1, drawn by a selected polyline of its points.
    KxProfile* ProjectLine()
    {
        auto profile =
            std::make_unique<KxProfile>(project.GetAxes(1), QStringLiteral("A1"), KxProfile::kCrossSection, 100.0);
        tag_OBJINFO info;
        KxObjectTypes::GetHorizonCode(1, &info, 0);
        std::vector<std::pair<double, double>> vertices;
        int k = 0;
        // Point and vertex are made from the same position: P1 at 0 / 100.5 goes into the profile
        // and, converted by UtmToPlan, into the polyline. The edit tests expect names and keys
        // from the profile for the drawn vertices, so the two must not drift apart.
        for (const KxPoint& p : {KxPoint(-4.0, 100.0), KxPoint(0.0, 100.5), KxPoint(4.0, 100.0)}) {
            profile->AddPoint(QStringLiteral("P%1").arg(k++), p.x, 100.0, p.y, &info, 7);
            const KxPoint plan = set->sheet->UtmToPlan(p.x, p.y);
            vertices.emplace_back(plan.x, plan.y);
        }
        // The set takes ownership here. The pointer returned at the end is borrowed and stays good
        // until `profiles[0]` is replaced.
        set->profiles[0] = std::move(profile);
        tagDRAWDESC* line = kxseltest::Line({vertices[0], vertices[1], vertices[2]});
        set->sheet->AddElement(line, 0);
        // The line is left selected for a following Open in edit mode. `lineElement` remembers it
        // so that a test can select it again for a second dialog.
        set->sheet->SelectElement(line);
        lineElement = line;
        return set->profiles[0].get();
    }
    // Answers an empty text when nothing has been asked, so a comparison fails normally instead of
    // calling back() on an empty list.
    QString LastQuestion() const
    {
        return feedback.Questions().isEmpty() ? QString() : feedback.Questions().back().question.text;
    }

    // Members are built in this order, so the clock and the fake axes are in place before
    // `project` exists and before SetUp runs. The raw pointers `set` and `lineElement` are
    // borrowed; nothing in this class deletes them.
    kxw::ManualClock clock;
    kxfacadefakeaxes::Installed fakeAxes{{{QStringLiteral("A1"), 0.0, 0.0, 100.0, 0.0, 100.0, 110.0}}};
    KxCoorBase project;
    kxeditproftest::KxEditProfileSet* set = nullptr;
    tagDRAWDESC* lineElement = nullptr;
    std::unique_ptr<KxProfLineEditDialog> dialog;
};
} // namespace kxproflineeditdialogtest

using namespace kxproflineeditdialogtest;

TEST(KxProfLineRowsTest, ClicksGoBeforeTheCurrentRowAndAMoveKeepsNameAndKey)
{
    KxProfLineRows rows;
    EXPECT_EQ(rows.AddClick(Point("A", -5.0, 100.0), 0, false), 1) << "the first click: row 0, the insertion row next";
    EXPECT_EQ(rows.AddClick(Point("B", 5.0, 101.0), 1, false), 2) << "appended on the insertion row";
    // AddClick answers the row that is current afterwards. Row 1 is B at this point; C is put in
    // front of it and B slides to row 2, so the answer 2 still means B.
    EXPECT_EQ(rows.AddClick(Point("C", 0.0, 100.5), 1, false), 2) << "before the middle row, which stays current";
    EXPECT_EQ(Texts(rows), (QStringList{"A -5.0000 100.00000 -1", "C 0.0000 100.50000 -1", "B 5.0000 101.00000 -1"}));
    // A key other than -1 is planted in C so that the move below can show it survives. The moving
    // click brings the name D and key -1, and both are dropped in favour of the row's own.
    rows.At(1).key = 7;
    EXPECT_EQ(rows.AddClick(Point("D", 1.0, 99.0), 1, true), 1);
    EXPECT_EQ(Texts(rows)[1], QStringLiteral("C 1.0000 99.00000 7")) << "moved with its name and key";
    // Reverse also maps the current row to its new place: with three vertices row 0 becomes row 2.
    // The insertion row takes no part and stays last.
    int current = 0;
    ASSERT_TRUE(rows.Reverse(&current));
    EXPECT_EQ(current, 2);
    EXPECT_EQ(Texts(rows), (QStringList{"B 5.0000 101.00000 -1", "C 1.0000 99.00000 7", "A -5.0000 100.00000 -1"}));
    // Rows 0 to 2 are the vertices and row 3 is the insertion row. The latter survives the
    // deletion, which is why RowCount is 1 while VertexRowCount is 0.
    EXPECT_EQ(rows.Delete({0, 1, 2, 3}), 0) << "every row selected, the insertion row too";
    EXPECT_EQ(rows.RowCount(), 1);
    EXPECT_EQ(rows.VertexRowCount(), 0);
}

TEST(KxProfLineRowsTest, ATypedRowIsTrimmedAndABlankNumberStaysEmpty)
{
    // The decimal comma is accepted and the elevation brought to five decimals. The blank distance
    // must not turn into "0.0000", because that would make a vertex at zero out of a row nobody
    // filled in.
    const Row typed = KxProfLineRows::Formatted({QStringLiteral(" K1 "), QStringLiteral(" "), QStringLiteral(" 2,5 "), 4});
    EXPECT_EQ(typed.name, QStringLiteral("K1"));
    EXPECT_TRUE(typed.distance.isEmpty()) << "a blank cell is no number: the insertion row stays one";
    EXPECT_EQ(typed.elevation, QStringLiteral("2.50000"));
    EXPECT_EQ(typed.key, 4);
}

TEST(KxProfLineRowsTest, OverhangsAreFoundAndPushedOneMillimetreOn)
{
    struct Case
    {
        const char* name;
        std::vector<double> distances;
        bool reversed;
        int found;
        std::vector<const char*> fixed;
    };
    // A corrected row gets its predecessor's distance plus 0.001, and the next row is measured
    // against the corrected value: in 0, 2, 1, 1.5 the 1 becomes 2.0010, so 1.5 lies behind it and
    // becomes 2.0020. 1.00004 is stored with four decimals as 1.0000 and thus equals its
    // predecessor. On a reversed line the correction runs from the end, so 1, 2 changes its first
    // row to 2.0010.
    const Case cases[] = {
        {"equal distances", {1.0, 1.0}, false, 1, {"1.0000", "1.0010"}},
        {"a step of 0.1 mm passes", {1.0, 1.0001}, false, -1, {}},
        {"a step of 0.05 mm is one", {1.0, 1.00004}, false, 1, {"1.0000", "1.0010"}},
        {"a turn back carries on down the list", {0.0, 2.0, 1.0, 1.5}, false, 2, {"0.0000", "2.0000", "2.0010", "2.0020"}},
        {"falling along a reversed line", {3.0, 2.0, 1.0}, true, -1, {}},
        {"rising on a reversed line", {1.0, 2.0}, true, 1, {"2.0010", "2.0000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxProfLineRows rows;
        // Inserting at VertexRowCount places the row in front of the insertion row, which keeps
        // the order of the list given in the case.
        for (double d : c.distances)
            rows.Insert(rows.VertexRowCount(), Point("", d, 100.0));
        EXPECT_EQ(rows.FindOverhang(c.reversed), c.found);
        if (c.found < 0) continue;
        EXPECT_GT(rows.FixOverhangs(c.reversed), 0);
        for (std::size_t i = 0; i < c.fixed.size(); ++i)
            EXPECT_EQ(rows.At(int(i)).distance, QString::fromLatin1(c.fixed[i])) << i;
        // The check is repeated because pushing one row on can put it past the following one.
        // After a correction no row may be left behind its predecessor.
        EXPECT_EQ(rows.FindOverhang(c.reversed), -1);
    }
}

TEST_F(KxProfLineEditDialogTest, ANewHorizonEnteredByClicksWaitsForItsProjectAndIsWritten)
{
    Open();
    Click(-5.0, 100.0);
    Click(5.0, 101.0);
    // Row 1 is the point at 5 / 101, so the next click lands between the two ends and the current
    // row moves on to 2 with it. The test then steps back to row 1 to move the new vertex with
    // Shift.
    dialog->SetCurrentRow(1);
    Click(0.0, 100.5);
    EXPECT_EQ(dialog->GetCurrentRow(), 2);
    dialog->SetCurrentRow(1);
    Shift(kxm::WM_KEYDOWN);
    Click(0.5, 100.25);
    Shift(kxm::WM_KEYUP);
    EXPECT_EQ(Texts(dialog->GetRows()),
              (QStringList{" -5.0000 100.00000 -1", " 0.5000 100.25000 -1", " 5.0000 101.00000 -1"}));
    // The horizon number the chooser will answer with. It shows up as HZ05 in the label after the
    // first OK and as HZ5 in the written line, where the two blanks after the colon are the empty
    // point name.
    set->horizon = 5;
    dialog->OnOK();
    ASSERT_TRUE(dialog->GetSafeHwnd()) << "the first OK opens the chooser";
    EXPECT_TRUE(set->written.isEmpty());
    EXPECT_TRUE(dialog->HorizonLabel().endsWith(QStringLiteral(" (HZ05)")));
    dialog->OnOK();
    EXPECT_EQ(set->written, QStringList{QStringLiteral("HZ5 new:  -5 100 -1,  0.5 100.25 -1,  5 101 -1")});
}

TEST_F(KxProfLineEditDialogTest, TooFewPointsAndOverhangsAreRefusedAndTheOverhangCorrectedOnRequest)
{
    Open();
    Click(1.0, 100.0);
    dialog->OnOK();
    EXPECT_EQ(LastQuestion(), KxProfLineEditDialog::TooFewPointsText());
    // The second point has the same distance as the first. That is enough points for a line, but
    // an overhang for a horizon, so the next OK gets past the first refusal and stops at the
    // second.
    Click(1.0, 101.0);
    // Setting the target beforehand (kind 0 is a horizon, here number 3) supplies the project, so
    // OnOK reaches the checks without the chooser in between.
    dialog->SetTarget(0, &project, 3);
    feedback.AnswerNext(1);
    dialog->OnOK();
    EXPECT_EQ(LastQuestion(), KxProfLineEditDialog::OverhangQuestion());
    EXPECT_TRUE(set->written.isEmpty());
    ASSERT_TRUE(dialog->GetSafeHwnd());
    EXPECT_EQ(dialog->GetRows().At(1).distance, QStringLiteral("1.0010")) << "moved 1 mm on by \"&Ja\"";
    // Answering yes only corrects the rows and leaves the dialog open, so that the result can be
    // looked at. Writing takes this second OK, which finds 1 and 1.001 and has nothing left to
    // ask.
    dialog->OnOK();
    EXPECT_EQ(set->written, QStringList{QStringLiteral("HZ3 new:  1 100 -1,  1.001 101 -1")});
}

TEST_F(KxProfLineEditDialogTest, AHorizonThatTheProjectHasIsReplacedOnlyAfterTheQuestion)
{
    // The existing line serves just to occupy horizon 1 in the plan. Its selection is cleared
    // because the dialog is opened for a new line.
    ProjectLine();
    set->sheet->ClearSelection();
    Open();
    Click(-2.0, 99.0);
    Click(2.0, 99.0);
    dialog->SetTarget(0, &project, 1);
    // No answer is queued for this OK, and the feedback's own reply then counts as a refusal. With
    // AnswerNext(1) further down the same rows are written without being entered again.
    dialog->OnOK();
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.text, KxProfLineEditDialog::HorizonExistsQuestion());
    EXPECT_TRUE(set->written.isEmpty()) << "\"Nein\" writes nothing";
    EXPECT_TRUE(dialog->GetSafeHwnd());
    feedback.AnswerNext(1);
    dialog->OnOK();
    EXPECT_EQ(set->written.size(), 1);
}

TEST_F(KxProfLineEditDialogTest, AnEditedHorizonKeepsItsPointKeysAndIsNotWrittenUnchanged)
{
    KxProfile* profile = ProjectLine();
    Open(profile, 1, -1);
    EXPECT_TRUE(dialog->IsEditing());
    EXPECT_EQ(Texts(dialog->GetRows()),
              (QStringList{"P0 -4.0000 100.00000 0", "P1 0.0000 100.50000 1", "P2 4.0000 100.00000 2"}));
    dialog->OnOK();
    EXPECT_TRUE(set->written.isEmpty()) << "an unchanged line is not written";
    EXPECT_TRUE(feedback.Questions().isEmpty());

    // The second round starts from the state ProjectLine leaves behind: no dialog open and the
    // drawn line as the sole selection.
    dialog.reset();
    set->sheet->ClearSelection();
    set->sheet->SelectElement(lineElement);
    Open(profile, 1, -1);
    ASSERT_TRUE(dialog->IsEditing());
    dialog->SetCurrentRow(1);
    Shift(kxm::WM_KEYDOWN);
    Click(0.0, 101.0);
    Shift(kxm::WM_KEYUP);
    // With three vertices row 3 is the insertion row, so this click appends. The new point is
    // written with key -1 while P1, moved from 100.5 to 101 above, keeps its name and key 1.
    dialog->SetCurrentRow(3);
    Click(6.0, 99.0);
    dialog->OnOK();
    EXPECT_EQ(set->written,
              QStringList{QStringLiteral("HZ1: P0 -4 100 0, P1 0 101 1, P2 4 100 2,  6 99 -1")});
}

TEST_F(KxProfLineEditDialogTest, RowsTheListDeletesItselfLeaveTheOthersWithTheirKeysAndNoVertexAtZero)
{
    KxProfile* profile = ProjectLine();
    Open(profile, 1, -1);
    ASSERT_EQ(dialog->GetRows().VertexRowCount(), 3);
    // the list's own Delete key: its selected item goes, then it tells the dialog
    ASSERT_EQ(dialog->GetList()->DeleteItem(1), 1);
    dialog->OnListItemChanged();
    EXPECT_EQ(Texts(dialog->GetRows()), (QStringList{"P0 -4.0000 100.00000 0", "P2 4.0000 100.00000 2"}));
    // The line drawn while editing has to follow the rows, and the insertion row must not appear
    // in it as a vertex. The const_cast is needed because the working element is handed out as
    // const.
    EXPECT_EQ(KxDrawBase::GetVertexCount(const_cast<tagDRAWDESC*>(dialog->GetWorkingElement())), 2);
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 3) << "two vertices and the insertion row";
    dialog->OnOK();
    EXPECT_EQ(set->written, QStringList{QStringLiteral("HZ1: P0 -4 100 0, P2 4 100 2")});
}

TEST_F(KxProfLineEditDialogTest, ANewEllingLineBringsTheProjectsCrossSectionIntoThePlan)
{
    Open();
    Click(-1.0, 99.0);
    Click(1.0, 99.0);
    // This point goes back from distance 1 to 0, which would be an overhang on a horizon. An
    // Elling line may do so, and a single OK writes it.
    Click(0.0, 98.0);
    // Kind 1 is an Elling line, here at position 2. Setting the target leaves the plan alone: the
    // cross section is added during OnOK, as the counts before and after show.
    dialog->SetTarget(1, &project, 2);
    EXPECT_EQ(set->GetProfileCount(), 1);
    dialog->OnOK();
    EXPECT_EQ(set->GetProfileCount(), 2) << "the project's empty cross section at the station";
    EXPECT_EQ(set->GetProfile(1)->GetAxes(), project.GetAxes(0));
    EXPECT_EQ(set->written, QStringList{QStringLiteral("EP0/0 to EP2/-1 new: -1 99, 1 99, 0 98")});
}

TEST_F(KxProfLineEditDialogTest, ANewEllingLineOfAPositionThePlanHasIsNotedWith11697AndGetsAFreeSubNumber)
{
    // Position 2 is occupied by a different line of the same plan. No answer is queued for the
    // message that follows, since it is a note and does not stop the writing; the sub-number is
    // passed on as -1, that is, left open.
    set->profiles[0] =
        kxeditproftest::Section(project.GetAxes(1), 100.0, {{-1.0, 99.0}, {1.0, 99.0}, {0.0, 98.0}}, 2);
    Open();
    Click(-3.0, 97.0);
    Click(3.0, 97.0);
    dialog->SetTarget(1, &project, 2);
    dialog->OnOK();
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(LastQuestion(), KxProfLineEditDialog::EllingExistsNote());
    EXPECT_EQ(set->written, QStringList{QStringLiteral("EP0/0 to EP2/-1 new: -3 97, 3 97")})
        << "written all the same, the plan choosing the sub-number";
}

TEST_F(KxProfLineEditDialogTest, ThePanelTakesItsEntryWithTheNextButtonAndRefusesEmptyNumbers)
{
    Open();
    dialog->OnTogglePanel();
    ASSERT_TRUE(dialog->IsPanelMode());
    dialog->OnNextEntry();
    EXPECT_EQ(dialog->GetRows().VertexRowCount(), 0) << "both number fields empty";
    // In panel mode a click goes into the entry fields and the row comes into being with
    // OnNextEntry, so a name can still be typed in between. Afterwards the current row is 1, the
    // insertion row, ready for the next entry.
    Click(3.0, 100.0);
    EXPECT_EQ(dialog->GetRows().VertexRowCount(), 0) << "a click only fills the fields";
    EXPECT_EQ(dialog->GetDlgItemText(int(KxProfLineDialog::kDistanceField)), QStringLiteral("3.0000"));
    dialog->SetDlgItemText(int(KxProfLineDialog::kNameField), QStringLiteral("K1"));
    dialog->OnNextEntry();
    EXPECT_EQ(Texts(dialog->GetRows()), QStringList{QStringLiteral("K1 3.0000 100.00000 -1")});
    EXPECT_EQ(dialog->GetCurrentRow(), 1);
}

TEST_F(KxProfLineEditDialogTest, TypedNumbersAreReadWithAPointOrACommaAndGoIntoTheListWithFourAndFiveDecimals)
{
    struct Case
    {
        const char* distance;
        const char* elevation;
        const char* row;
        double value;
    };
    // 101.123456 is rounded to 101.12346. In the last case only the distance is missing: the entry
    // is accepted, its cell stays empty and Distance() answers 0.0. Entry is refused when both
    // numbers are missing.
    const Case cases[] = {
        {"3,5", "100", "3.5000 100.00000", 3.5},
        {"-2.25", "99,125", "-2.2500 99.12500", -2.25},
        {" 7 ", "101.123456", "7.0000 101.12346", 7.0},
        {"", "98", " 98.00000", 0.0},
    };
    Open();
    dialog->OnTogglePanel();
    for (const Case& c : cases) {
        dialog->SetDlgItemText(int(KxProfLineDialog::kDistanceField), QString::fromLatin1(c.distance));
        dialog->SetDlgItemText(int(KxProfLineDialog::kElevationField), QString::fromLatin1(c.elevation));
        dialog->OnNextEntry();
        // The cases share one dialog and their rows pile up, so the row just entered is the last
        // vertex. Distances may fall from one case to the next because order is checked in OnOK,
        // not on entry.
        const int row = dialog->GetRows().VertexRowCount() - 1;
        const Row& entered = dialog->GetRows().At(row);
        EXPECT_EQ(entered.distance + u' ' + entered.elevation, QString::fromLatin1(c.row)) << c.distance;
        EXPECT_DOUBLE_EQ(dialog->GetRows().Distance(row), c.value) << c.distance;
        EXPECT_EQ(dialog->GetList()->GetItemText(row, 1), entered.distance) << "the list shows the row";
    }
}

TEST_F(KxProfLineEditDialogTest, TheListKeysDeleteTheRowsButNotWhileATextIsTyped)
{
    Open();
    Click(-2.0, 100.0);
    Click(0.0, 100.5);
    Click(2.0, 100.0);
    // The control key is read from the shared KeyState and not from the message, so it is set
    // before the message is sent and released afterwards. Left down, it would turn a later plain
    // Delete into Ctrl+Delete.
    const auto key = [this](int virtualKey, bool control) {
        kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, control);
        kxw::Msg msg;
        msg.message = kxm::WM_KEYDOWN;
        msg.wParam = kxw::WPARAM(virtualKey);
        dialog->PreTranslateMessage(msg);
        kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
    };
    dialog->SetCurrentRow(3);
    key('S', true);
    EXPECT_EQ(dialog->GetRows().VertexRowCount(), 3) << "a horizon line is not closed by Ctrl+S";
    EXPECT_TRUE(dialog->GetSafeHwnd());
    dialog->SetCurrentRow(1);
    key(kxm::VK_DELETE, false);
    EXPECT_EQ(Texts(dialog->GetRows()), (QStringList{" -2.0000 100.00000 -1", " 2.0000 100.00000 -1"}));
    key(kxm::VK_F8, false);
    EXPECT_EQ(dialog->GetRows().VertexRowCount(), 1);

    dialog->OnTogglePanel();
    dialog->GetWidget()->activateWindow();
    dialog->GetDlgItem(int(KxProfLineDialog::kDistanceField))->SetFocus();
    // Whether the field really gets the keyboard focus depends on the window system the tests run
    // under. Without it a plain Delete would remove the row, so the check is made only when a line
    // edit has the focus.
    if (qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        key(kxm::VK_DELETE, false);
        EXPECT_EQ(dialog->GetRows().VertexRowCount(), 1) << "Delete in a field deletes characters, not rows";
    }
    key(kxm::VK_DELETE, true);
    EXPECT_EQ(dialog->GetRows().VertexRowCount(), 0) << "Ctrl+Delete deletes all";
    EXPECT_EQ(dialog->GetRows().RowCount(), 1) << "the insertion row stays";
}

TEST_F(KxProfLineEditDialogTest, AnEllingLineRunningBackOnItselfIsWrittenOnlyWhenTheCheckIsPassedWithJa)
{
    Open();
    Click(-1.0, 99.0);
    Click(1.0, 99.0);
    // The third point returns to the first, so the line folds back at vertex 1. That is the row
    // expected to be marked once the question is declined with answer 2; answer 1 passes the line
    // as it is.
    Click(-1.0, 99.0);
    dialog->SetTarget(1, &project, 2);
    feedback.AnswerNext(2);
    dialog->OnOK();
    EXPECT_EQ(LastQuestion(), KxLineCheck::SpikesQuestion());
    EXPECT_TRUE(set->written.isEmpty()) << "declined: nothing written";
    ASSERT_TRUE(dialog->GetSafeHwnd());
    EXPECT_EQ(dialog->GetMarkedRows(), (std::vector<int>{1})) << "the tip's row is marked";
    feedback.AnswerNext(1);
    dialog->OnOK();
    EXPECT_EQ(set->written, QStringList{QStringLiteral("EP0/0 to EP2/-1 new: -1 99, 1 99, -1 99")});
}

TEST_F(KxProfLineEditDialogTest, TheListStretchesAndTheSizeIsKeptAsWithThePanelShown)
{
    Open();
    QWidget* window = dialog->GetWidget();
    const auto rect = [this](int id) { return dialog->GetDlgItem(id)->GetWidget()->geometry(); };
    // The least size comes from 270 x 200 dialog units converted to pixels and includes the panel.
    // With the panel hidden the minimum height is smaller by exactly the panel's height, which is
    // measured below from the two window heights.
    const QSize least = dialog->MapDialogRect(QRect(0, 0, 270, 200)).size();
    const QSize hidden = window->size();
    const QRect list = rect(KxProfLineDialog::kListId);
    const QRect ok = rect(IDOK);
    dialog->OnTogglePanel();
    const int panel = window->height() - hidden.height();
    EXPECT_GT(panel, 0) << "the panel makes the dialog taller";
    EXPECT_EQ(window->size(), least) << "the template is smaller than the least size";
    EXPECT_EQ(rect(IDOK).top(), ok.top() + panel);
    EXPECT_EQ(rect(KxProfLineDialog::kListId), list) << "the list keeps its place";
    dialog->OnTogglePanel();
    EXPECT_EQ(window->size(), hidden);
    EXPECT_EQ(window->minimumSize(), least - QSize(0, panel)) << "smaller by the hidden panel";
    window->resize(hidden + QSize(60, 40));
    // Lets the events queued by the resize be handled before the geometry is read. The 40 extra
    // pixels of height then belong to the list, and the OK button moves down by the same amount.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(rect(KxProfLineDialog::kListId).height(), list.height() + 40);
    EXPECT_EQ(rect(IDOK).top(), ok.top() + 40);
    dialog->OnCancel();
    dialog.reset();
    // Starting from 0 makes a key that was not stored fail the comparison. The stored height is
    // the visible one plus the panel, although the panel is hidden on closing; opening again
    // subtracts it, which gives the 60 x 40 growth back.
    long width = 0;
    long height = 0;
    app.GetPersist()->LoadKey(1, QStringLiteral("ProfHZEditDialog"), QStringLiteral("WIDTH"), &width);
    app.GetPersist()->LoadKey(1, QStringLiteral("ProfHZEditDialog"), QStringLiteral("HEIGHT"), &height);
    EXPECT_EQ(QSize(int(width), int(height)), hidden + QSize(60, 40 + panel));
    Open();
    EXPECT_EQ(dialog->GetWidget()->size(), hidden + QSize(60, 40));
}
