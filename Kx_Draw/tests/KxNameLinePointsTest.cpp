// Naming the vertex points of chosen polylines from a name mask: the numbering over lines and per line, closed
// lines, the names shown per row, the commit as one undo step, the refusal of names that become equal when cut
// to the name field, and the task dialog on it (its list, mask, picks, message and end).

#include "KxCoorLineTableTestSupport.h"
#include "KxListFileTestSupport.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "ptnames/KxLinePointNames.h"
#include "ptnames/ui/KxNameLinePointsDialog.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace kxnamelinepointstest
{
using kxlinetabletest::Project;

/// Two open lines L1 (three vertices) and L2 (four vertices) over the points Q1 to Q7, and a third line L3.
struct TwoLines
{
    // The line pointers stay in use beyond construction: the dialog tests turn them into the key
    // under which a line's row is found, so they must go on pointing at the lines of this project.
    Project project;
    KxCoorLine* l1 = nullptr;
    KxCoorLine* l2 = nullptr;
    KxCoorLine* l3 = nullptr;

    // Point k is named Q(k+1) and lies at (10k, 5 for odd k or 0 for even k), so Q8, with k = 7,
    // is at (70, 5). The three lines share no point: L1 takes indices 0 to 2, L2 3 to 6 and L3 7
    // and 8. The expected names, start names and coordinates in the tests below follow from this
    // layout.
    TwoLines()
    {
        std::vector<std::int64_t> p;
        for (int k = 0; k < 9; ++k)
            p.push_back(project.Add(QStringLiteral("Q%1").arg(k + 1), 10.0 * k, 5.0 * (k % 2)));
        l1 = project.Line(QStringLiteral("L1"), {p[0], p[1], p[2]});
        l2 = project.Line(QStringLiteral("L2"), {p[3], p[4], p[5], p[6]});
        l3 = project.Line(QStringLiteral("L3"), {p[7], p[8]});
    }

    // Reads the point array in index order, so an entry's position is the point's index. Points
    // outside the chosen lines are included, which lets a comparison also show that they kept
    // their names.
    QStringList Names()
    {
        QStringList names;
        for (std::int64_t i = 0; i < project.base.GetPointArray()->GetCount(); ++i)
            names << project.base.GetPointName(i, 0);
        return names;
    }
};

// The new names run parallel to GetPoints() of the same renaming: entry i is the name for point i
// of that list.
QStringList NewNames(const KxLinePointNames& names)
{
    return names.GetRenaming().GetNames();
}
} // namespace kxnamelinepointstest

using namespace kxnamelinepointstest;

// A mask with "*" starts its number at 1 again on each line, because the line's name already tells
// the points apart; without "*" the count runs on from L1 into L2.
TEST(KxNameLinePoints, MasksNumberOverLinesOrPerLine)
{
    struct Case
    {
        QString mask;
        QStringList names;
    };
    // Without "#" the previous name is counted up. "98" goes to "99" and then grows to "100",
    // while "A99" carries into its letter and becomes "B00". In "K#*#" only the first "#" is a
    // number, the second stays as text.
    const Case cases[] = {
        {QStringLiteral("P#"), {"P1", "P2", "P3", "P4", "P5", "P6", "P7"}},
        {QStringLiteral("*-#"), {"L1-1", "L1-2", "L1-3", "L2-1", "L2-2", "L2-3", "L2-4"}},
        {QStringLiteral("98"), {"98", "99", "100", "101", "102", "103", "104"}},
        {QStringLiteral("A98"), {"A98", "A99", "B00", "B01", "B02", "B03", "B04"}},
        {QStringLiteral("K#*#"), {"K1L1#", "K2L1#", "K3L1#", "K1L2#", "K2L2#", "K3L2#", "K4L2#"}},
    };
    TwoLines lines;
    for (const Case& c : cases) {
        KxLinePointNames names;
        // L3 stands unchosen between the two chosen lines and must not use up numbers: with "P#"
        // L1 takes 1 to 3 and L2 goes on with 4, not 6.
        names.Compute({{lines.l1, true}, {lines.l3, false}, {lines.l2, true}}, c.mask);
        EXPECT_EQ(NewNames(names), c.names) << c.mask.toStdString();
        EXPECT_EQ(names.GetRenaming().GetPoints(), (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6}));
        // The line's name stands only at its first vertex and the entries after it are empty,
        // which gives the list its one label per line.
        EXPECT_EQ(names.GetLineNames(), (QStringList{"L1", "", "", "L2", "", "", ""}));
        // The unchosen row shows the present name of its first point.
        EXPECT_EQ(names.GetStartNames(), (QStringList{c.names[0], "Q8", c.names[3]})) << c.mask.toStdString();
    }
}

TEST(KxNameLinePoints, ClosedLineNamesEachCornerOnceAndSharedPointsPerVertex)
{
    Project project;
    std::vector<std::int64_t> p;
    for (int k = 0; k < 4; ++k)
        p.push_back(project.Add(QStringLiteral("C%1").arg(k), (k == 1 || k == 2) ? 10.0 : 0.0, k >= 2 ? 10.0 : 0.0));
    // The ring repeats its first point as fifth vertex and is closed by that. The naming has to
    // leave out this last vertex, otherwise C0 would get both R1 and R5.
    KxCoorLine* ring = project.Line(QStringLiteral("RING"), {p[0], p[1], p[2], p[3], p[0]});
    ASSERT_EQ(ring->GetVertexCount(), 5);
    ASSERT_TRUE(ring->IsClosed());
    const std::int64_t extra = project.Add(QStringLiteral("E"), 20.0, 0.0);
    // The spur begins at C1, a corner of the ring, so that one point belongs to two lines.
    KxCoorLine* spur = project.Line(QStringLiteral("SPUR"), {p[1], extra});

    KxLinePointNames names;
    // The same object is computed again further down. A new call replaces the former result: the
    // next one yields six points, not four plus six.
    names.Compute({{ring, true}}, QStringLiteral("R#"));
    EXPECT_EQ(NewNames(names), (QStringList{"R1", "R2", "R3", "R4"}));
    EXPECT_EQ(names.GetRenaming().GetPoints(), (std::vector<std::int64_t>{p[0], p[1], p[2], p[3]}));

    // A point on two chosen lines is listed for each of its vertices.
    names.Compute({{ring, true}, {spur, true}}, QStringLiteral("R#"));
    EXPECT_EQ(names.GetRenaming().GetPoints(), (std::vector<std::int64_t>{p[0], p[1], p[2], p[3], p[1], extra}));

    // Nothing chosen: nothing to rename, and the rows show the present names.
    names.Compute({{ring, false}, {spur, false}}, QStringLiteral("R#"));
    // The start names do not depend on a choice: C0 is the first point of the ring and C1 that of
    // the spur. Applying the empty renaming returns 0 and needs no message.
    EXPECT_EQ(names.GetRenaming().GetCount(), 0);
    EXPECT_EQ(names.GetStartNames(), (QStringList{"C0", "C1"}));
    KxRecordingFeedback feedback;
    EXPECT_EQ(names.GetRenaming().Apply(project.base, 0, feedback), 0);
}

TEST(KxNameLinePoints, CommitIsOneUndoStepRestoringEveryName)
{
    TwoLines lines;
    const QStringList before = lines.Names();
    // Another edit first, so that the undo must stop at the renaming.
    ASSERT_EQ(lines.project.base.SetNames({8}, {QStringLiteral("Z9")}, 1), 1);
    // This state, with Z9 already in place, is what the first undo has to reach. Falling back to
    // the names before it would mean that the renaming had been merged with the earlier edit.
    const QStringList edited = lines.Names();

    KxLinePointNames names;
    names.Compute({{lines.l1, true}, {lines.l2, true}}, QStringLiteral("P#"));
    KxRecordingFeedback feedback;
    ASSERT_EQ(names.GetRenaming().Apply(lines.project.base, 0, feedback), 1);
    const QStringList renamed = lines.Names();
    EXPECT_EQ(renamed, (QStringList{"P1", "P2", "P3", "P4", "P5", "P6", "P7", "Q8", "Z9"}));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // The polylines keep their points under the new names.
    EXPECT_EQ(lines.project.base.GetPointName(lines.l2->GetIndexOfVertex(3), 0), QStringLiteral("P7"));

    // One call must take back all seven names. If every name were a step of its own, only one of
    // them would return here and the comparison would fail.
    ASSERT_EQ(lines.project.base.Undo(), 1);
    EXPECT_EQ(lines.Names(), edited);
    ASSERT_EQ(lines.project.base.Undo(), 1);
    EXPECT_EQ(lines.Names(), before);
    // Redo runs in the order of the edits: the first call brings back Z9, the second the renaming.
    lines.project.base.Redo();
    lines.project.base.Redo();
    EXPECT_EQ(lines.Names(), renamed);
}

// Names are compared as the field will store them, not as the mask builds them.
// "1ABCDEFGHIJKLMNOPQ" and "2ABCDEFGHIJKLMNOPQ" differ, but both end up as "BCDEFGHIJKLMNOPQ".
TEST(KxNameLinePoints, NamesEqualAfterCuttingAreListedAndNothingIsRenamed)
{
    TwoLines lines;
    const QStringList before = lines.Names();
    KxLinePointNames names;
    // 18 characters: the field keeps the last 16, which no longer hold the number.
    names.Compute({{lines.l1, true}}, QStringLiteral("#ABCDEFGHIJKLMNOPQ"));
    KxRecordingFeedback feedback;
    EXPECT_EQ(names.GetRenaming().Apply(lines.project.base, 0, feedback), 0);
    EXPECT_EQ(lines.Names(), before);
    ASSERT_EQ(feedback.Questions().size(), 1);
    // The message quotes the names in full length, since the cut forms are equal and would not
    // show which points collide.
    const QString message = feedback.Messages().value(0);
    EXPECT_TRUE(message.contains(QString::fromUtf8("gekürzt"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("2ABCDEFGHIJKLMNOPQ")));
    EXPECT_TRUE(message.contains(QStringLiteral("3ABCDEFGHIJKLMNOPQ")));
    // A refused renaming must not leave an empty undo step behind.
    EXPECT_EQ(lines.project.base.CanUndo(), 0);

    // Names that keep apart in the field pass, stored with their last 16 characters.
    names.Compute({{lines.l1, true}}, QStringLiteral("ABCDEFGHIJKLMNOPQ#"));
    // With the number at the end the cut drops "AB" from "ABCDEFGHIJKLMNOPQ1" and keeps the digit,
    // so the three names stay different. Q4, the first point of the unchosen L2, is unchanged.
    ASSERT_EQ(names.GetRenaming().Apply(lines.project.base, 0, feedback), 1);
    EXPECT_EQ(lines.Names().mid(0, 4), (QStringList{"CDEFGHIJKLMNOPQ1", "CDEFGHIJKLMNOPQ2", "CDEFGHIJKLMNOPQ3", "Q4"}));
}

namespace kxnamelinepointstest
{
/// The view of the task dialog: it takes its redraw requests and counts its ends.
class NameLineTaskView : public kxw::Wnd
{
public:
    // Goes up with each TaskEnded message, so 1 after OK means that the dialog ended exactly once
    // and 0 that it stayed open.
    int ends = 0;
    kxw::LRESULT OnTaskDraw() { return 0; }
    kxw::LRESULT OnTaskEnded()
    {
        ++ends;
        return 0;
    }
    KXW_DECLARE_MAP();
};

KXW_MAP(NameLineTaskView, kxw::Wnd)
    .on(kxm::TaskDraw, &NameLineTaskView::OnTaskDraw)
    .on(kxm::TaskEnded, &NameLineTaskView::OnTaskEnded);

/// Ticks the row of the line as a click on its box would.
void Tick(KxNameLinePointsDialog& dialog, KxCoorLine* line)
{
    KxListCtrl* list = dialog.GetList();
    // Rows are keyed by the address of the line, so the lookup does not rely on the order of the
    // rows.
    const int row = list->SeekIndexOfKey(std::uint64_t(reinterpret_cast<std::uintptr_t>(line)));
    // A failing ASSERT leaves only this helper; the calling test goes on.
    ASSERT_GE(row, 0);
    list->SetCheck(row, 1);
    // Setting the box and telling the dialog are two steps here: the message carries the new state
    // to the dialog, which then has to bring its start names up to date.
    dialog.SendMessage(kxm::ListCheck, kxw::ListCheck{row, 1, 0, false}.encode(), 0);
}

// The tests create the dialog with new and delete it at their end, while the view and the project
// it was given still exist as members of the fixture.
class KxNameLinePointsDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        view.Create(new QWidget);
    }
    void TearDown() override
    {
        // The key state is one shared instance, so a Ctrl key left down by a test would turn plain
        // picks in later tests into toggles.
        kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
        // Runs events still pending while the view and the lines exist; the fixture's members are
        // destroyed only after TearDown.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    static int RowOf(KxNameLinePointsDialog& dialog, KxCoorLine* line)
    {
        return dialog.GetList()->SeekIndexOfKey(std::uint64_t(reinterpret_cast<std::uintptr_t>(line)));
    }

    NameLineTaskView view;
    TwoLines lines;
};
} // namespace kxnamelinepointstest

using kxnamelinepointstest::KxNameLinePointsDialogTest;

TEST_F(KxNameLinePointsDialogTest, TicksAndMaskShowTheNewStartNamesAndOkRenamesAsOneStep)
{
    const QStringList before = lines.Names();
    auto* dialog = new KxNameLinePointsDialog(&lines.project.base, &view);
    kxw::test::UiProbe ui(dialog);
    ASSERT_TRUE(dialog->GetList());
    ASSERT_EQ(dialog->GetList()->GetItemCount(), 3);
    // Without an active line the first line becomes active and current.
    EXPECT_EQ(lines.project.base.GetActiveLine(), lines.l1);
    EXPECT_EQ(dialog->GetList()->GetCurSel(), RowOf(*dialog, lines.l1));
    EXPECT_EQ(ui.text(KxNameLinePointsDialog::kMaskId), QStringLiteral("P#"));
    const int r2 = RowOf(*dialog, lines.l2);
    EXPECT_EQ(dialog->GetList()->GetItemText(r2, 2), QStringLiteral("4"));
    EXPECT_EQ(dialog->GetList()->GetItemText(r2, 3), QStringLiteral("Q4"));
    // An unticked row shows its present start name in the column for the new one, so both columns
    // read Q4 until L2 is ticked.
    EXPECT_EQ(dialog->GetList()->GetItemText(r2, KxNameLinePointsDialog::kNewStartColumn), QStringLiteral("Q4"));

    Tick(*dialog, lines.l1);
    Tick(*dialog, lines.l2);
    // L2 starts at P4 because the three vertices of the ticked L1 come first.
    EXPECT_EQ(dialog->GetList()->GetItemText(r2, KxNameLinePointsDialog::kNewStartColumn), QStringLiteral("P4"));
    ui.type(KxNameLinePointsDialog::kMaskId, QStringLiteral("*-#"));
    EXPECT_EQ(dialog->GetList()->GetItemText(r2, KxNameLinePointsDialog::kNewStartColumn), QStringLiteral("L2-1"));
    ui.type(KxNameLinePointsDialog::kMaskId, QStringLiteral("P#"));
    // The report is switched on when the dialog opens, so the click turns it off and OK only
    // renames.
    ASSERT_EQ(ui.check(KxNameLinePointsDialog::kReportId), 1);
    ui.click(KxNameLinePointsDialog::kReportId); // the list has a test of its own

    ui.click(IDOK);
    EXPECT_EQ(view.ends, 1);
    EXPECT_EQ(lines.Names(), (QStringList{"P1", "P2", "P3", "P4", "P5", "P6", "P7", "Q8", "Q9"}));
    // The base must be free again once the task has ended.
    EXPECT_FALSE(lines.project.base.IsLocked());
    ASSERT_EQ(lines.project.base.Undo(), 1);
    EXPECT_EQ(lines.Names(), before);
    delete dialog;
}

TEST_F(KxNameLinePointsDialogTest, WithoutATickedLineTheMessageShowsAndTheDialogStays)
{
    const QStringList before = lines.Names();
    auto* dialog = new KxNameLinePointsDialog(&lines.project.base, &view);
    KxRecordingFeedback feedback;
    // Set before the click on OK, so that the message is recorded here and can be checked by its
    // id, module and text.
    dialog->SetFeedback(feedback);
    kxw::test::UiProbe ui(dialog);
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxNameLinePointsDialog::kNoLineText);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("NameDlg"));
    EXPECT_EQ(feedback.Messages().value(0), QString::fromUtf8("Es muss mindestens eine Linie ausgewählt sein."));
    // No end is reported after the refusal, so the user can still tick a line and press OK again.
    EXPECT_EQ(view.ends, 0);
    EXPECT_EQ(lines.Names(), before);
    delete dialog;
}

TEST_F(KxNameLinePointsDialogTest, APickMakesTheRowCurrentAndWithCtrlTogglesItsTick)
{
    auto* dialog = new KxNameLinePointsDialog(&lines.project.base, &view);
    KxListCtrl* list = dialog->GetList();
    ASSERT_TRUE(list);
    const int r3 = RowOf(*dialog, lines.l3);
    // An index of -1 stands for no line: the pick is not taken and returns 0.
    EXPECT_EQ(dialog->CatchLine(-1), 0);
    EXPECT_EQ(dialog->CatchLine(lines.project.base.GetLineIndex(lines.l3)), 1);
    EXPECT_EQ(list->GetCurSel(), r3);
    EXPECT_EQ(list->GetCheck(r3), 0) << "a plain pick leaves the tick";
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    dialog->CatchLine(lines.project.base.GetLineIndex(lines.l3));
    EXPECT_EQ(list->GetCheck(r3), 1);
    // L3 is now the only ticked line and its numbering starts at 1. The second pick with Ctrl
    // takes the tick away and the present name Q8 returns.
    EXPECT_EQ(list->GetItemText(r3, KxNameLinePointsDialog::kNewStartColumn), QStringLiteral("P1"));
    dialog->CatchLine(lines.project.base.GetLineIndex(lines.l3));
    EXPECT_EQ(list->GetCheck(r3), 0);
    EXPECT_EQ(list->GetItemText(r3, KxNameLinePointsDialog::kNewStartColumn), QStringLiteral("Q8"));
    delete dialog;
}

namespace kxnamelinepointstest
{
class KxNameLinePointsListTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
        view.Create(new QWidget);
    }
    void TearDown() override
    {
        // Pending events are handled before the base fixture takes down its own part.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        KxListFileTest::TearDown();
    }

    NameLineTaskView view;
    TwoLines lines;
};
} // namespace kxnamelinepointstest

using kxnamelinepointstest::KxNameLinePointsListTest;

TEST_F(KxNameLinePointsListTest, TheListNamesEachLineOnTheRowOfItsFirstPoint)
{
    auto* dialog = new KxNameLinePointsDialog(&lines.project.base, &view);
    kxw::test::UiProbe ui(dialog);
    // L3 is ticked before L1 on purpose, so that a list written in the order of the ticks would
    // fail the comparison.
    Tick(*dialog, lines.l3);
    Tick(*dialog, lines.l1);
    ui.type(KxNameLinePointsDialog::kMaskId, QStringLiteral("*.#"));
    // The report option is left on, so this OK renames and also writes the list.
    ui.click(IDOK);
    ASSERT_EQ(view.ends, 1);
    delete dialog;
    // In list order (L1 before L3 whatever the order of the ticks), the line on the row of its first point.
    const char* expected =
        "  Punkte nach Linien nummerieren\n"
        "  Linie             Alter Name        Neuer Name            Rechtswert        Hochwert  Text\n"
        "  L1                Q1                L1.1                       0.000           0.000  Objektart MAUER\n"
        "                    Q2                L1.2                      10.000           5.000  Objektart MAUER\n"
        "                    Q3                L1.3                      20.000           0.000  Objektart MAUER\n"
        "  L3                Q8                L3.1                      70.000           5.000  Objektart MAUER\n"
        "                    Q9                L3.2                      80.000           0.000  Objektart MAUER\n";
    // The whole text is compared, column spacing included. L2 was not ticked and has no rows, and
    // the old names are those from before the renaming.
    EXPECT_EQ(ListText().toStdString(), std::string(expected));
}
