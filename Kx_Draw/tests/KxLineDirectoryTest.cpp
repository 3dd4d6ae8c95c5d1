// The working state of the line directory: the row cells (counts, start point, closed and clockwise, lengths in
// the plane and in space, area), the actions on the checked rows, the lists with their header once per directory,
// and the commit into the project in one undo group (renames listed, deleted lines removed, the clipboard lines
// still the chosen ones after deletions before them), all without touching the project before OK.

#include "KxCoorLineTableTestSupport.h"
#include "KxLineReportsRecorder.h"
#include "coorbase/KxCoorDocLink.h"
#include "coorbase/KxCoorUndo.h"
#include "polytasks/KxLineDirectory.h"
#include "polytasks/KxPointUsers.h"
#include "stdfile/KxStdFile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cmath>
#include <new>

namespace kxlinedirectorytest
{
using kxlinetabletest::Project;
using kxlinetabletest::Snapshot;
using Row = KxLineDirectory::Row;

/// Six points with heights and four lines: R the square (0,0)-(20,0)-(20,20)-(0,20) counter-clockwise and closed,
/// Q the same square clockwise, O an open leg of 10 m from (40,0) to (50,0), T three points open.
struct DirectoryProject : Project
{
    DirectoryProject()
    {
        const double xyz[7][3] = {{0, 0, 100}, {20, 0, 101}, {20, 20, 102}, {0, 20, 103},
                                  {40, 0, 0},  {50, 0, 0},   {50, 10, 0}};
        // Point index i is named P(i + 1): index 4 is P5, the start of O and T. The index lists
        // below refer to these numbers.
        for (int i = 0; i < 7; ++i)
            Add(QStringLiteral("P%1").arg(i + 1), xyz[i][0], xyz[i][1], xyz[i][2]);
        // The first index repeated at the end closes the line, so a square has five vertices.
        Line(QStringLiteral("R"), {0, 1, 2, 3, 0});
        Line(QStringLiteral("Q"), {0, 3, 2, 1, 0});
        Line(QStringLiteral("O"), {4, 5});
        Line(QStringLiteral("T"), {4, 5, 6});
    }
};

// Numbers the rows 0, 1, 2 ... in the order of the flags. This fits a directory from which nothing
// is deleted; after a deletion the remaining indices have gaps and the rows must be written out.
std::vector<Row> Checked(std::initializer_list<bool> checks)
{
    std::vector<Row> rows;
    std::int64_t index = 0;
    for (const bool check : checks)
        rows.push_back({index++, check});
    return rows;
}

double Number(const QString& cell)
{
    return cell.trimmed().toDouble();
}
} // namespace kxlinedirectorytest

using namespace kxlinedirectorytest;

TEST(KxLineDirectoryTest, TheCellsCarryCountsStartPointOrientationLengthsAndArea)
{
    DirectoryProject p;
    KxLineDirectory directory(p.base);
    ASSERT_EQ(directory.Indices().size(), 4u);
    // Three sides of the square rise 1 m over 20 m: sqrt(400 + 1). The closing side falls from 103
    // to 100: sqrt(400 + 9).
    const double side3D = std::sqrt(401.0);
    struct Case
    {
        std::int64_t index;
        const char* name;
        const char* count;
        const char* start;
        const char* closed;
        const char* clockwise;
        double length2D;
        double length3D; // 0: no space length shown
        double area;     // -1: no area shown
    };
    // R and Q differ in the clockwise cell alone; the area is 400 for both, so it carries no sign
    // for the direction. O and T lie at height 0 throughout, which makes their lengths in space
    // equal to those in the plane.
    const Case cases[] = {
        {0, "R", "5", "P1", "x", " ", 80.0, 3 * side3D + std::sqrt(409.0), 400.0},
        {1, "Q", "5", "P1", "x", "x", 80.0, 3 * side3D + std::sqrt(409.0), 400.0},
        {2, "O", "2", "P5", " ", " ", 10.0, 10.0, -1.0},
        {3, "T", "3", "P5", " ", " ", 20.0, 20.0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList cells = directory.Cells(c.index);
        // Stops here on a wrong number of cells, before the column constants index into the list.
        ASSERT_EQ(cells.size(), KxLineDirectory::kFixedColumns + directory.AttributeColumns());
        EXPECT_EQ(cells[KxLineDirectory::kNameColumn], QString::fromLatin1(c.name));
        EXPECT_EQ(cells[KxLineDirectory::kCodeColumn], QStringLiteral("MAUER"));
        EXPECT_EQ(cells[KxLineDirectory::kCountColumn], QString::fromLatin1(c.count));
        EXPECT_EQ(cells[KxLineDirectory::kArcColumn], QStringLiteral("0"));
        EXPECT_EQ(cells[KxLineDirectory::kStartColumn], QString::fromLatin1(c.start));
        EXPECT_EQ(cells[KxLineDirectory::kClosedColumn], QString::fromLatin1(c.closed));
        EXPECT_EQ(cells[KxLineDirectory::kClockwiseColumn], QString::fromLatin1(c.clockwise));
        EXPECT_NEAR(Number(cells[KxLineDirectory::kLength2DColumn]), c.length2D, 1e-3);
        EXPECT_NEAR(Number(cells[KxLineDirectory::kLength3DColumn]), c.length3D, 1e-3);
        // An open line shows a blank area and not 0; Number would read both as 0.
        if (c.area < 0) EXPECT_EQ(cells[KxLineDirectory::kAreaColumn], QStringLiteral(" "));
        else EXPECT_NEAR(Number(cells[KxLineDirectory::kAreaColumn]), c.area, 1e-3);
    }
    int count = 0;
    // The checked rows are R and O: 80 + 10 = 90 m, with Q left out.
    EXPECT_EQ(directory.TotalText(Checked({true, false, true, false}), &count),
              QStringLiteral("2D Gesamtlänge (2): %1 m.").arg(KxStdFile::FormatDist(90.0, 1, u'.', 0)));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(directory.TotalText(Checked({false, false, false, false}), &count),
              QStringLiteral("Es sind keine Linien ausgewählt."));
    // The count is written in the empty case too; it would otherwise still hold the 2 of the call
    // before.
    EXPECT_EQ(count, 0);
}

TEST(KxLineDirectoryTest, ActionsChangeOnlyTheCopiesOfTheCheckedRows)
{
    DirectoryProject p;
    // Taken before the directory exists, so the comparison at the end also covers what its
    // construction does.
    const auto before = Snapshot(p.base);
    KxLineDirectory directory(p.base);
    const std::vector<Row> rows = Checked({true, false, true, true});

    // The first checked row gets the name as given and the following ones count on. The unchecked
    // Q uses up no number: O becomes L-000001, not L-000002.
    EXPECT_EQ(directory.Rename(QStringLiteral("L-000000"), rows), 3);
    EXPECT_EQ(directory.Copy(0)->GetName(0), QStringLiteral("L-000000"));
    EXPECT_EQ(directory.Copy(1)->GetName(0), QStringLiteral("Q")) << "unchecked";
    EXPECT_EQ(directory.Copy(2)->GetName(0), QStringLiteral("L-000001"));
    EXPECT_EQ(directory.Copy(3)->GetName(0), QStringLiteral("L-000002"));

    // Closing: the leg of two vertices stays open (and does not count), the three-point line closes.
    EXPECT_EQ(directory.Close(rows), 1);
    EXPECT_FALSE(directory.Copy(2)->IsClosed());
    EXPECT_TRUE(directory.Copy(3)->IsClosed());
    // Closing adds the start point as a further vertex: 3 + 1.
    EXPECT_EQ(directory.Copy(3)->GetVertexCount(), 4);
    EXPECT_EQ(directory.Cells(3)[KxLineDirectory::kClosedColumn], QStringLiteral("x"));
    // T now bounds the triangle (40,0), (50,0), (50,10): 10 x 10 / 2 = 50.
    EXPECT_NEAR(Number(directory.Cells(3)[KxLineDirectory::kAreaColumn]), 50.0, 1e-3);

    EXPECT_EQ(directory.Reverse(Checked({true, false, false, false})), 1);
    EXPECT_EQ(directory.Cells(0)[KxLineDirectory::kClockwiseColumn], QStringLiteral("x")) << "R runs clockwise now";

    EXPECT_EQ(Snapshot(p.base), before) << "the project is untouched before the commit";
    // Counts lines, not actions: R was renamed and reversed, T renamed and closed, O renamed,
    // which makes three.
    EXPECT_EQ(directory.PendingChanges(), 3);
}

TEST(KxLineDirectoryTest, AnUnknownCodeIsNotAppliedAndAKnownOneChangesTypeAndMeaning)
{
    DirectoryProject p;
    KxObjectType* fence = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("ZAUN"), 1, 0);
    // The test data must know this code, otherwise the successful edit below would prove nothing.
    ASSERT_NE(fence, nullptr);
    KxLineDirectory directory(p.base);
    QStringList cells = directory.Cells(1);
    bool changed = true;
    cells[KxLineDirectory::kCodeColumn] = QStringLiteral("GIBTESNICHT");
    // An edit with an unknown code is refused as a whole and the copy keeps its old code.
    EXPECT_FALSE(directory.ApplyEdit(1, cells, &changed));
    EXPECT_EQ(directory.Cells(1)[KxLineDirectory::kCodeColumn], QStringLiteral("MAUER"));

    cells[KxLineDirectory::kCodeColumn] = QStringLiteral("ZAUN");
    // The cells still carry the old meaning next to the new code; the check of the meaning column
    // shows that the text comes from the object type and not from the cell passed in.
    EXPECT_TRUE(directory.ApplyEdit(1, cells, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(directory.Copy(1)->GetCode()->pObjType, fence);
    // A type without a description gives a single space, the same as the other blank cells of a
    // row.
    EXPECT_EQ(directory.Cells(1)[KxLineDirectory::kMeaningColumn], fence->GetDescription().isEmpty()
                                                                       ? QStringLiteral(" ")
                                                                       : fence->GetDescription());
    EXPECT_TRUE(directory.Copy(1)->IsSelected()) << "an edited line is marked";

    cells = directory.Cells(2);
    // The flag still holds true from the edit before, so a call that failed to write it would be
    // noticed.
    EXPECT_TRUE(directory.ApplyEdit(2, cells, &changed));
    EXPECT_FALSE(changed) << "the same cells change nothing";
}

TEST(KxLineDirectoryTest, TheCommitWritesOneUndoGroupListsRenamesAndKeepsTheClipboardLines)
{
    DirectoryProject p;
    const auto before = Snapshot(p.base);
    KxLineDirectory directory(p.base);
    // Rename R, delete Q and O, choose T for the clipboard (its index falls by two at the commit).
    directory.Rename(QStringLiteral("NEU1"), Checked({true, false, false, false}));
    QStringList cells = directory.Cells(3);
    cells[KxLineDirectory::kCodeColumn] = QStringLiteral("MAUER");
    // T is chosen while its index is 3. R stays at 0, and with Q and O gone T ends up at 1, which
    // is the index the clipboard text must carry.
    EXPECT_EQ(directory.ChooseForClipboard(Checked({false, false, false, true})), 1);
    EXPECT_EQ(directory.Delete(Checked({false, true, true, false})), 2);
    // The remaining rows keep their project indices until the commit, with a gap where the deleted
    // lines were.
    EXPECT_EQ(directory.Indices(), (std::vector<std::int64_t>{0, 3}));

    KxLineReportsRecorder reports;
    // Written out and not built with Checked, which would number the second row 1 and so name the
    // deleted Q.
    const std::vector<Row> rows{{0, false}, {3, true}};
    // The result is 1 on success and -1 when the commit fails, as the failing document further
    // down shows.
    ASSERT_EQ(directory.Commit(rows, &reports), 1);
    ASSERT_EQ(p.base.GetLineCount(), 2);
    EXPECT_EQ(p.base.GetLine(0)->GetName(0), QStringLiteral("NEU1"));
    EXPECT_EQ(p.base.GetLine(1)->GetName(0), QStringLiteral("T"));
    EXPECT_TRUE(p.base.GetLine(1)->IsSelected()) << "the row's check";
    // Deletions get no row in this list; the one entry is R's new name.
    ASSERT_EQ(reports.rows.size(), 1);
    EXPECT_EQ(reports.rows[0], QStringLiteral("CoorLine.List6| $OLD=R; $NEW=NEU1; $LAYER=%1;")
                                   .arg(p.info.pObjType->GetDescription()));
    const QString clipboard = QGuiApplication::clipboard()->text();
    // The expected text is built from the line at its new index 1. A text made before the
    // deletions took effect would still name index 3.
    EXPECT_EQ(clipboard, p.base.GetPtrsClipboardText({{1, p.base.GetLine(1)}}));
    // The clipboard is the process's: later tests find it empty again.
    QGuiApplication::clipboard()->clear();

    // The whole commit is one undo step.
    EXPECT_EQ(p.base.Undo(), 0);
    EXPECT_EQ(Snapshot(p.base), before);
}

namespace kxlinedirectorytest
{
/// A document whose title refresh, which every undo record triggers, fails once at the given call.
class DirectoryFailingDoc : public KxCoorDocLink
{
public:
    // The calls are counted from 1, so 0 matches none of them and leaves the failure switched off.
    int failAt = 0;
    // Counts from the creation of the document and is not set back by a failure.
    int calls = 0;
    QString GetTitle() const override { return QStringLiteral("Test"); }
    void SetTitle(const QString&, int) override {}
    QString GetPathName() const override { return QString(); }
    void UpdateAllViews(long) override {}
    void UpdateTitleModified() override
    {
        // Throws at the one matching count. Later calls go through, so that taking back the
        // records already written does not fail in its turn.
        if (++calls == failAt) throw std::bad_alloc();
    }
};
} // namespace kxlinedirectorytest

TEST(KxLineDirectoryTest, ACommitThatFailsPartWayLeavesTheProjectAsItWas)
{
    DirectoryProject p;
    const auto before = Snapshot(p.base);
    KxLineDirectory directory(p.base);
    // Three renames and one deletion give the commit enough records to be interrupted in the
    // middle.
    directory.Rename(QStringLiteral("NEU1"), Checked({true, true, true, false}));
    directory.Delete(Checked({false, false, false, true}));
    DirectoryFailingDoc doc;
    // Attached after the project is filled and the copies are changed, so the count starts with
    // the commit.
    p.base.SetDoc(&doc);
    // Two lines are written when the third record fails.
    doc.failAt = 3;
    // The commit catches the exception and answers -1. Passing no reports is allowed.
    EXPECT_EQ(directory.Commit(Checked({false, false, false, false}), nullptr), -1);
    // The document is a local declared after the project and is destroyed before it, so the
    // project must let go of it. It also keeps the Undo below away from the counter.
    p.base.SetDoc(nullptr);
    EXPECT_EQ(Snapshot(p.base), before) << "no half-written lines";
    // -1 means that there was no step to undo: the interrupted group must not stay behind as an
    // empty or partial one.
    EXPECT_EQ(p.base.Undo(), -1) << "nothing left to undo";
}

TEST(KxLineDirectoryTest, OnlyLinesNoUserHoldsAreFreeToDelete)
{
    DirectoryProject p;
    KxLineDirectory directory(p.base);
    // The test function is installed for the whole process, not for this directory, and here names
    // Q as a line in use by a pipe.
    KxPointUsers::InstallPipeTest([](const KxCoorLine& line) { return line.GetName(0) == QStringLiteral("Q"); });
    std::vector<KxPointUsers::Use> uses;
    // Returns all the rows, with the check taken off where a user holds the line, so the result
    // can be passed on to Delete as it is.
    const std::vector<Row> free = directory.FreeToDelete(Checked({true, true, false, true}), &uses);
    // Removed before the first ASSERT, which could leave the test early and keep the function
    // installed for later tests.
    KxPointUsers::InstallPipeTest({});
    ASSERT_EQ(free.size(), 4);
    EXPECT_TRUE(free[0].checked);
    EXPECT_FALSE(free[1].checked) << "the pipe line stays";
    EXPECT_FALSE(free[2].checked) << "an unchecked row stays unchecked";
    EXPECT_TRUE(free[3].checked);
    // One entry for each checked row, held or free: R, Q and T. The entries are counted by checked
    // rows, so entry 1 is Q and the unchecked O has none.
    ASSERT_EQ(uses.size(), 3);
    EXPECT_EQ(uses[1].index, 1);
    EXPECT_EQ(uses[1].users, KxPointUsers::kPipeUser);
}

TEST(KxLineDirectoryTest, ACodeOnlyEditIsCommittedButNotListed)
{
    DirectoryProject p;
    ASSERT_NE(KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("ZAUN"), 1, 0), nullptr);
    KxLineDirectory directory(p.base);
    QStringList cells = directory.Cells(2);
    // O keeps its name and gets another code, which is a change to commit but none to list.
    cells[KxLineDirectory::kCodeColumn] = QStringLiteral("ZAUN");
    bool changed = false;
    ASSERT_TRUE(directory.ApplyEdit(2, cells, &changed));
    KxLineReportsRecorder reports;
    ASSERT_EQ(directory.Commit(Checked({false, false, true, false}), &reports), 1);
    EXPECT_EQ(p.base.GetLine(2)->GetCode()->pObjType->GetCode(), QStringLiteral("ZAUN"));
    // The list is still written once, with an empty body, when no line was renamed.
    ASSERT_EQ(reports.rows.size(), 1);
    EXPECT_EQ(reports.rows[0], QStringLiteral("CoorLine.List6|")) << "no rename row";
}

TEST(KxLineDirectoryTest, TheListsWriteTheHeaderOnceRowsOfTheCheckedLinesAndTotals)
{
    DirectoryProject p;
    KxLineDirectory directory(p.base);
    KxLineReportsRecorder reports;
    // With nothing checked not even the header is written, so the next call still owes it.
    EXPECT_EQ(directory.List(false, Checked({false, false, false, false}), reports), 0) << "nothing checked";
    EXPECT_TRUE(reports.rows.isEmpty());

    // The first list that has lines writes two entries: the header, then the table.
    ASSERT_EQ(directory.List(false, Checked({true, false, true, false}), reports), 1);
    ASSERT_EQ(reports.rows.size(), 2);
    EXPECT_EQ(reports.rows[0],
              QStringLiteral("CoorLine.List1| $REDUCE=Keine Korrektion (alle Strecken direkt aus Koordinaten);"));
    // Refers into the recorder's rows, so it may be used up to the next List call, which appends
    // to them.
    const QString& list = reports.rows[1];
    EXPECT_TRUE(list.startsWith(QStringLiteral("CoorLine.List5| $LNAME=R;"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("LEN2D=80.000000; LEN2DCOOR=80.000000;")));
    EXPECT_TRUE(list.contains(QStringLiteral("$CLOSED=x; AREA=400.000000; AREACOOR=400.000000;")));
    EXPECT_TRUE(list.contains(QStringLiteral("$LNAME=O;")));
    // An open line leaves the area fields empty and does not write 0.
    EXPECT_TRUE(list.contains(QStringLiteral("$CLOSED=; AREA=; AREACOOR=;")));
    // The sums cover R and O: 80 + 10 in the plane, 3 x sqrt(401) + sqrt(409) + 10 in space, and
    // R's 400 as the whole area, since O has none.
    EXPECT_TRUE(list.endsWith(QStringLiteral("LCOUNT=2; SUM2D=90.000000; SUM2DCOOR=90.000000; SUM3D=%1; SUM3DCOOR=%1; "
                                             "SUMAREA=400.000000; SUMAREACOOR=400.000000;")
                                  .arg(QString::number(3 * std::sqrt(401.0) + std::sqrt(409.0) + 10.0, 'f', 6))))
        << list.toStdString();
    EXPECT_FALSE(list.contains(QStringLiteral("$LNAME=Q;")));
    // Listing sets the selection of the project's own lines from the checks at once, without a
    // commit.
    EXPECT_TRUE(p.base.GetLine(0)->IsSelected()) << "the marks are brought into line";
    EXPECT_FALSE(p.base.GetLine(1)->IsSelected());

    // The detailed list: each line's own list, then the totals; no second header.
    ASSERT_EQ(directory.List(true, Checked({false, false, false, true}), reports), 1);
    // The two entries from before, at least one list for T itself and the totals.
    ASSERT_GE(reports.rows.size(), 4);
    EXPECT_TRUE(reports.rows[2].startsWith(QStringLiteral("CoorLine.List2|")));
    EXPECT_TRUE(reports.rows.last().startsWith(QStringLiteral("CoorLine.List4b| LCOUNT=1; SUM2D=20.000000;")));
    for (const QString& row : reports.rows.mid(2))
        EXPECT_FALSE(row.startsWith(QStringLiteral("CoorLine.List1|")));
}

TEST(KxLineDirectoryTest, RedundantLinesAndLinesOfSelectedPointsAreSelected)
{
    DirectoryProject p;
    // Has the points of O and becomes index 4, behind the four lines of the project.
    p.Line(QStringLiteral("O2"), {4, 5});
    KxLineDirectory directory(p.base);
    // The pairs: R and Q (the same square), O and O2, and T covering each of the two legs.
    EXPECT_EQ(directory.GetRedundantCount(), 4);
    // The result counts the pairs. Three lines end up selected, because O and O2 each occur in two
    // of them.
    EXPECT_EQ(directory.SelectRedundant(0, nullptr), 4);
    // Leaves open which square is selected; selecting both would lose the shape altogether if the
    // selected lines were deleted.
    EXPECT_NE(directory.Copy(0)->IsSelected(), directory.Copy(1)->IsSelected()) << "one of the two squares";
    EXPECT_TRUE(directory.Copy(2)->IsSelected());
    EXPECT_TRUE(directory.Copy(4)->IsSelected());
    EXPECT_FALSE(directory.Copy(3)->IsSelected()) << "T covers the legs and stays";

    // Point P7 selected: T has one of its points selected, none of the lines all of them; checks carry over.
    p.base.SetPointSel(6, 1);
    const std::vector<Row> rows{{0, false}, {1, true}, {2, false}, {3, false}, {4, false}};
    // With 0 one selected point is enough, so T is taken; with 1 all points of a line must be
    // selected, so T drops out. Q has none selected and stays in both results because its row was
    // checked.
    EXPECT_EQ(directory.SelectByPoints(0, rows), (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(directory.SelectByPoints(1, rows), (std::vector<bool>{false, true, false, false, false}));
}
