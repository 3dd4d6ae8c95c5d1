// The point directory over a small project: the row texts by validity (positions that are not valid in
// parentheses with one decimal, a missing height as one blank), the description that follows a known code, the
// one-tolerance rule of the read-back, the apply as one undo group, the emptied points offered for deletion (points
// still on a line kept, the user's other selection kept), a refused row that leaves the project as it was, and the
// two lists through the program's own templates.

#include "KxCoorTestSupport.h"
#include "KxListFileTestSupport.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "ptedit/KxPointDirectory.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxpointdirectorytest
{
// Each test builds a KxPointDirectory over the project, sets cells by point key and hands an
// ordered list of keys to ApplyList or to one of the list methods. It then reads the project, the
// recorded questions or the list text again. The directory must be made after points are added or
// selected, because its rows and ticks are checked against that state.
class KxPointDirectoryTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, since the template path and the list output
        // used below belong to it.
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
        // The tests rely on this content: points 1 and 2 carry the code BAUM, 3 and 6 the code
        // GEB, point 1 has the attributes Eiche and 0.4 and is a vertex of a line, and A7 lies at
        // 1030/2030 without a height. A change to the small project therefore shifts many expected
        // values here.
        kxcoortest::BuildSmallProject(project);
        // Type 0 is the tolerance for east and north, type 1 the one for heights. Tests express
        // movements as multiples of them, so they hold whatever the settings are.
        tP = KxCoreServices::Get().GetTolerance(0, 0);
        tH = KxCoreServices::Get().GetTolerance(1, 0);
    }
    // The key is the point's index at the moment of the call, and a negative value means that no
    // point has this name. Tests look it up again after an apply or an undo, because points may
    // have gone or come back.
    std::int64_t Key(const QString& name) { return project.GetPointIndex(name); }
    /// Every key in store order, as the table shows the rows at first.
    std::vector<std::int64_t> Order(const KxPointDirectory& directory)
    {
        // ApplyList and the list methods work through the keys in the order given, so this is the
        // plain order, without any sorting by the user.
        std::vector<std::int64_t> keys;
        for (std::int64_t k = 0; k < directory.RowCount(); ++k)
            keys.push_back(directory.KeyInStoreOrder(k));
        return keys;
    }
    // The name must belong to an existing point, as the key is passed on without a check. Where a
    // point may have been removed, the tests assert on Key first.
    KxPoint3D Position(const QString& name) { return project.GetPoint3D(Key(name)); }

    KxCoorBase project;
    // Stands in for the dialogs: it gives the prepared answers and records the questions and
    // messages for the checks.
    KxRecordingFeedback feedback;
    double tP = 0.0;
    double tH = 0.0;
};

// The low three bits of the validity decide the texts. With both bits 1 and 2 set (7 and 3) the
// position is shown in full, with 4 or 1 it goes into parentheses; bit 4 decides whether the
// height is shown.
TEST_F(KxPointDirectoryTest, RowsShowPositionsThatAreNotValidInParenthesesWithOneDecimal)
{
    // All four points share the same coordinates, so a difference between their rows can only come
    // from the validity.
    kxcoortest::AddPoints(project, {{QStringLiteral("V7"), 1000.12345, 2000.56789, 100.98765, 7, {}, {}},
                                    {QStringLiteral("V4"), 1000.12345, 2000.56789, 100.98765, 4, {}, {}},
                                    {QStringLiteral("V3"), 1000.12345, 2000.56789, 100.98765, 3, {}, {}},
                                    {QStringLiteral("V1"), 1000.12345, 2000.56789, 100.98765, 1, {}, {}}});
    const KxPointDirectory directory(project);
    const int d0 = KxCoreServices::Get().GetDecimals(0);
    const int d1 = KxCoreServices::Get().GetDecimals(1);
    // With fewer than two decimals the shortened form could not be told from the normal one:
    // 1000.12345 has to give 1000.1 in parentheses and a longer text elsewhere.
    ASSERT_GE(d0, 2);
    ASSERT_GE(d1, 2);
    const QString east = QString::number(1000.12345, 'f', d0), north = QString::number(2000.56789, 'f', d0);
    const QString height = QString::number(100.98765, 'f', d1);
    const struct
    {
        const char* name;
        QString cells;
    } cases[] = {
        {"V7", east + u'|' + north + u'|' + height},
        {"V4", QStringLiteral("(1000.1)|(2000.6)|") + height},
        {"V3", east + u'|' + north + QStringLiteral("| ")},
        {"V1", QStringLiteral("(1000.1)|(2000.6)| ")},
    };
    for (const auto& c : cases) {
        const QStringList cells = directory.Cells(Key(QString::fromLatin1(c.name)));
        ASSERT_GE(cells.size(), KxPointDirectory::kFirstAttributeColumn) << c.name;
        // The first four cells are name, east, north and height. Joining them with a bar makes the
        // single blank of a missing height part of the comparison, so an empty cell would fail.
        EXPECT_EQ(cells.mid(0, 4).join(u'|'), QString::fromLatin1(c.name) + u'|' + c.cells) << c.name;
    }
}

TEST_F(KxPointDirectoryTest, TheRowsTakeTheDecimalsOfTheServicesTheProjectWasMadeWith)
{
    // a project made while the laboratory level ran keeps its services after the program's are back
    KxCoreServices laboratory;
    // The other precision level must lead to a different number of decimals, which is asserted
    // below before any cell is compared.
    laboratory.SetPrecision(1);
    KxCoreServices* previous = KxCoreServices::Install(&laboratory);
    // The project has to be constructed between the two Install calls, because it takes the
    // services installed at that moment. It is declared after the laboratory services and so is
    // destroyed before them.
    KxCoorBase fine;
    KxCoreServices::Install(previous);
    kxcoortest::AddPoints(fine, {{QStringLiteral("F"), 1000.123456789, 2000.987654321, 100.5, 7, {}, {}}});
    const int d0 = laboratory.GetDecimals(0);
    // If both services gave the same decimals, the test would pass no matter which of them the
    // directory asked.
    ASSERT_NE(d0, KxCoreServices::Get().GetDecimals(0));
    const KxPointDirectory directory(fine);
    const QStringList cells = directory.Cells(fine.GetPointIndex(QStringLiteral("F")));
    ASSERT_GE(cells.size(), KxPointDirectory::kFirstAttributeColumn);
    EXPECT_EQ(cells.at(1), QString::number(1000.123456789, 'f', d0));
    EXPECT_EQ(cells.at(2), QString::number(2000.987654321, 'f', d0));
}

TEST_F(KxPointDirectoryTest, TheCodeAndTheAttributesFollowTheCoordinates)
{
    const KxPointDirectory directory(project);
    // Two attribute columns are needed, because point 1 has two attributes and both are read
    // below.
    ASSERT_GE(directory.AttributeColumns(), 2);
    const QStringList cells = directory.Cells(Key(QStringLiteral("1")));
    // QStringList::value gives an empty string for a column that does not exist, so a short row
    // fails the comparison instead of stopping the run.
    EXPECT_EQ(cells.value(KxPointDirectory::kCodeColumn), QStringLiteral("BAUM"));
    EXPECT_EQ(cells.value(KxPointDirectory::kFirstAttributeColumn), QStringLiteral("Eiche"));
    EXPECT_EQ(cells.value(KxPointDirectory::kFirstAttributeColumn + 1), QStringLiteral("0.4"));
    EXPECT_TRUE(directory.Titles().contains(QStringLiteral("Beschreibung |   1   |   2   ")))
        << directory.Titles().toStdString();
    EXPECT_GT(directory.GrownFactor(1.0), 1.0) << "the attribute titles widen the table";
}

TEST_F(KxPointDirectoryTest, RowsCarryNoMoreAttributesThanTheSettingAllows)
{
    // The setting belongs to the shared services, so its value is kept here and put back below.
    const int maxAtt = KxCoreServices::Get().GetSetting(KxCoreServices::kMaxAtt);
    // The limit must be lowered before the directory is built and the row is read.
    KxCoreServices::Get().SetSetting(1, KxCoreServices::kMaxAtt);
    const KxPointDirectory directory(project);
    const QStringList cells = directory.Cells(Key(QStringLiteral("1")));
    // Restored before the first assertion, since a failing ASSERT leaves the test at once and
    // would carry the limit of one into later tests.
    KxCoreServices::Get().SetSetting(maxAtt, KxCoreServices::kMaxAtt);
    ASSERT_GE(directory.AttributeColumns(), 1);
    // Point 1 has two attributes, but the row ends after the first: the fixed columns plus one.
    EXPECT_EQ(cells.size(), KxPointDirectory::kFirstAttributeColumn + 1) << cells.join(u'|').toStdString();
    EXPECT_EQ(cells.value(KxPointDirectory::kFirstAttributeColumn), QStringLiteral("Eiche"));
}

TEST_F(KxPointDirectoryTest, AKnownCodeBringsItsDescriptionAndAnUnknownOneLeavesIt)
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    KxObjectType* gate = types->GetObjectType(QStringLiteral("GEB"), 1, 0);
    ASSERT_NE(gate, nullptr);
    // The type gets a text of its own, so that the description found later can only come from the
    // type GEB.
    gate->SetDescription(QStringLiteral("Gebäudeecke"));
    KxPointDirectory directory(project);
    const std::int64_t tree = Key(QStringLiteral("1"));
    const QString before = directory.Cell(tree, KxPointDirectory::kDescriptionColumn);
    // The unknown code goes first, while the old description is still in the cell. Tried after
    // GEB, the comparison with the starting text would no longer work.
    directory.SetCell(tree, KxPointDirectory::kCodeColumn, QStringLiteral("NIEGESEHEN"));
    EXPECT_EQ(directory.Cell(tree, KxPointDirectory::kDescriptionColumn), before);
    directory.SetCell(tree, KxPointDirectory::kCodeColumn, QStringLiteral("GEB"));
    EXPECT_EQ(directory.Cell(tree, KxPointDirectory::kDescriptionColumn), QStringLiteral("Gebäudeecke"));
}

// The shifts are given in tolerances. Those of 0.5 and 0.9 do not count as changes, those of 1.5,
// 2.0 and 3.0 do, for position and height alike.
TEST_F(KxPointDirectoryTest, OnlyMovementsBeyondOneToleranceCountAsChanges)
{
    const struct
    {
        int column;
        double shift;
        bool changed;
    } cases[] = {
        {KxPointDirectory::kEastColumn, 0.5, false},
        {KxPointDirectory::kEastColumn, 1.5, true},
        {KxPointDirectory::kNorthColumn, 0.9, false},
        {KxPointDirectory::kNorthColumn, 2.0, true},
        {KxPointDirectory::kHeightColumn, 0.5, false},
        {KxPointDirectory::kHeightColumn, 3.0, true},
    };
    for (const auto& c : cases) {
        // Each case gets a new directory and reads the stored position again, because the cases
        // before it have already changed the same point.
        KxPointDirectory directory(project);
        const std::int64_t key = Key(QStringLiteral("2"));
        const KxPoint3D stored = project.GetPoint3D(key);
        const double value = c.column == KxPointDirectory::kEastColumn    ? stored.x + c.shift * tP
                             : c.column == KxPointDirectory::kNorthColumn ? stored.y + c.shift * tP
                                                                          : stored.z + c.shift * tH;
        // Nine decimals keep the fraction of a tolerance in the text. With the decimals of the
        // table, a shift of half a tolerance could be rounded away or up to a whole one.
        directory.SetCell(key, c.column, QString::number(value, 'f', 9));
        tagPTITEM record;
        // Starts as true, so the cases that expect false also prove that ReadRow writes the flag.
        bool changed = true;
        ASSERT_TRUE(directory.ReadRow(key, record, &changed));
        EXPECT_EQ(changed, c.changed) << "column " << c.column << " shift " << c.shift;
        // A run in which no row counts as changed still ends as applied.
        ASSERT_EQ(directory.ApplyList(Order(directory), feedback), KxPointDirectory::kApplied);
        const KxPoint3D now = project.GetPoint3D(key);
        const double written = c.column == KxPointDirectory::kEastColumn    ? now.x
                               : c.column == KxPointDirectory::kNorthColumn ? now.y
                                                                            : now.z;
        // Below the tolerance the stored number must remain exactly as it was; the typed one, for
        // instance half a tolerance higher, is dropped. Repeated small roundings therefore cannot
        // make a point drift.
        EXPECT_DOUBLE_EQ(written, c.changed ? value : (c.column == KxPointDirectory::kEastColumn    ? stored.x
                                                       : c.column == KxPointDirectory::kNorthColumn ? stored.y
                                                                                                    : stored.z));
    }
}

TEST_F(KxPointDirectoryTest, AProvisionalPositionLeftAsShownKeepsItsValues)
{
    // Validity 5 is bit 1 plus bit 4: a position that is not valid together with a valid height.
    kxcoortest::AddPoints(project, {{QStringLiteral("V5"), 1000.12345, 2000.56789, 100.0, 5, {}, {}}});
    KxPointDirectory directory(project);
    const std::int64_t key = Key(QStringLiteral("V5"));
    // Only the height is edited, which makes the row one to be written while its position cells
    // still hold the shortened texts.
    directory.SetCell(key, KxPointDirectory::kHeightColumn, QStringLiteral("101.000"));
    ASSERT_EQ(directory.ApplyList(Order(directory), feedback), KxPointDirectory::kApplied);
    tagPTITEM stored;
    ASSERT_TRUE(project.GetPointArray()->GetPoint(key, &stored));
    // Only the low three bits are compared. The position must not become valid merely because its
    // row was written.
    EXPECT_EQ(stored.validity & 7u, 5u);
    // The table shows (1000.1), so reading the cell back would move the point by 0.02345.
    EXPECT_DOUBLE_EQ(stored.x, 1000.12345) << "not the one decimal the table shows";
    EXPECT_DOUBLE_EQ(stored.z, 101.0);
}

TEST_F(KxPointDirectoryTest, TheApplyIsOneUndoGroupThatOneUndoRemoves)
{
    KxPointDirectory directory(project);
    const KxPoint3D three = Position(QStringLiteral("3"));
    // The three edits touch different points and different kinds of data, a coordinate, a name and
    // a code, so that the single undo below has to cover all of them.
    directory.SetCell(Key(QStringLiteral("3")), KxPointDirectory::kEastColumn, QStringLiteral("1000.500"));
    directory.SetCell(Key(QStringLiteral("5")), KxPointDirectory::kNameColumn, QStringLiteral("5N"));
    directory.SetCell(Key(QStringLiteral("6")), KxPointDirectory::kCodeColumn, QStringLiteral("BAUM"));
    ASSERT_EQ(directory.ApplyList(Order(directory), feedback), KxPointDirectory::kApplied);
    EXPECT_DOUBLE_EQ(Position(QStringLiteral("3")).x, 1000.5);
    EXPECT_GE(Key(QStringLiteral("5N")), 0);
    EXPECT_EQ(project.GetPointCode(Key(QStringLiteral("6"))), QStringLiteral("BAUM"));
    EXPECT_EQ(project.GetLine(0)->GetVertexCount(), 5) << "the line follows its moved point";

    // One call must bring back the position, the name and the code together. If each row were a
    // step of its own, only the last edit would go.
    project.Undo();
    EXPECT_DOUBLE_EQ(Position(QStringLiteral("3")).x, three.x);
    EXPECT_GE(Key(QStringLiteral("5")), 0);
    EXPECT_LT(Key(QStringLiteral("5N")), 0);
    EXPECT_EQ(project.GetPointCode(Key(QStringLiteral("6"))), QStringLiteral("GEB"));
}

/// Switches the core setting UNIQUE on for the life of the object.
struct KxDirectoryUniqueNames
{
    // As an object on the stack it also switches the setting off when a failing ASSERT leaves the
    // test early.
    KxDirectoryUniqueNames() { KxCoreServices::Get().SetSetting(1, KxCoreServices::kUnique); }
    ~KxDirectoryUniqueNames() { KxCoreServices::Get().SetSetting(0, KxCoreServices::kUnique); }
};

// With unique names on, renaming A7 to M1 merges the two points and the store loses one. Keys
// taken before that may then stand for another index, yet the rows handled after the merge must
// still reach their own points.
TEST_F(KxPointDirectoryTest, RowsReadAfterAMergeStillAddressTheirPoints)
{
    const KxDirectoryUniqueNames unique;
    // M1 lies exactly where A7 does, so the merge is between two points at one place.
    kxcoortest::AddPoints(project, {{QStringLiteral("M1"), 1030.0, 2030.0, 0.0, 3, {}, {}}});
    KxPointDirectory directory(project);
    const std::int64_t merged = Key(QStringLiteral("A7"));
    const std::int64_t twin = Key(QStringLiteral("M1"));
    const std::int64_t later = Key(QStringLiteral("6"));
    // The case needs M1 behind A7 in the store; otherwise its index would not be touched when A7
    // goes.
    ASSERT_LT(merged, twin);
    directory.SetCell(merged, KxPointDirectory::kNameColumn, QStringLiteral("M1"));
    directory.SetCell(later, KxPointDirectory::kEastColumn, QStringLiteral("1021.000"));
    directory.SetCell(twin, KxPointDirectory::kHeightColumn, QStringLiteral("111.000"));
    directory.SetTick(twin, true);
    const std::int64_t count = project.GetPointCount();
    // A standing answer is used, as the number of questions does not matter in this test.
    feedback.SetDefaultAnswer(1);
    // The order is fixed by hand: the renamed row must come first, so that both other rows are
    // handled after the merge.
    ASSERT_EQ(directory.ApplyList({merged, later, twin}, feedback), KxPointDirectory::kApplied);
    ASSERT_EQ(project.GetPointCount(), count - 1) << "A7 went into M1";
    EXPECT_DOUBLE_EQ(Position(QStringLiteral("6")).x, 1021.0);
    EXPECT_DOUBLE_EQ(Position(QStringLiteral("M1")).z, 111.0) << "the row after the merge reached M1";
    // The tick set under the old key has to arrive as the selection of the surviving point, and of
    // no other.
    EXPECT_TRUE(project.IsSelPoint(Key(QStringLiteral("M1"))));
    EXPECT_EQ(project.GetSelPointCount(), 1);
}

TEST_F(KxPointDirectoryTest, EmptiedPointsAreOfferedOnceAndTheUserSelectionStays)
{
    kxcoortest::AddPoints(project, {{QStringLiteral("F8"), 1040.0, 2040.0, 0.0, 3, {}, {}}});
    // Selected before the directory is built, because the ticks of the rows are taken from the
    // selection of the project.
    project.SetPointSel(Key(QStringLiteral("2")), 1);
    KxPointDirectory directory(project);
    ASSERT_TRUE(directory.IsTicked(Key(QStringLiteral("2"))));
    // A7 and F8 are on no line, point 1 is a vertex. Of the three emptied points two are therefore
    // offered and one is kept.
    for (const QString& name : {QStringLiteral("A7"), QStringLiteral("F8"), QStringLiteral("1")}) {
        const std::int64_t key = Key(name);
        // Columns 1, 2 and 3 are east, north and height; a blank in all three empties the point.
        for (const int column : {1, 2, 3})
            directory.SetCell(key, column, QStringLiteral(" "));
    }
    const std::int64_t count = project.GetPointCount();
    // Just one answer is prepared, as both points have to be covered by a single question.
    feedback.AnswerNext(1);
    ASSERT_EQ(directory.ApplyList(Order(directory), feedback), KxPointDirectory::kApplied);

    ASSERT_EQ(feedback.Questions().size(), 1);
    const QString asked = feedback.Messages().value(0);
    EXPECT_TRUE(asked.startsWith(QString::fromUtf8("2 Punkte haben weder eine gültige Lage noch eine gültige Höhe.")))
        << asked.toStdString();
    // The message also counts what holds the kept point back, here one line.
    EXPECT_TRUE(asked.contains(QStringLiteral("Linien: 1"))) << asked.toStdString();
    EXPECT_EQ(project.GetPointCount(), count - 2);
    EXPECT_LT(Key(QStringLiteral("A7")), 0);
    EXPECT_LT(Key(QStringLiteral("F8")), 0);
    ASSERT_GE(Key(QStringLiteral("1")), 0) << "point 1 is a vertex of L2";
    EXPECT_EQ(directory.KeptInUse(), 1);
    // The blanks are not written to a point that stays, so it does not end up without coordinates.
    EXPECT_DOUBLE_EQ(Position(QStringLiteral("1")).x, 1000.0) << "the kept point keeps its values";
    EXPECT_TRUE(project.IsSelPoint(Key(QStringLiteral("2"))));
    // Removing the emptied points must leave no trace in the selection: point 2, selected by the
    // user, is still the only one.
    EXPECT_EQ(project.GetSelPointCount(), 1);

    // The deletion belongs to the same undo group as the apply, so one call brings both points
    // back.
    project.Undo();
    EXPECT_EQ(project.GetPointCount(), count);
    EXPECT_GE(Key(QStringLiteral("A7")), 0);
}

TEST_F(KxPointDirectoryTest, AnsweringNoKeepsTheEmptiedPointWithItsOldValues)
{
    KxPointDirectory directory(project);
    const std::int64_t key = Key(QStringLiteral("A7"));
    for (const int column : {1, 2, 3})
        directory.SetCell(key, column, QStringLiteral(" "));
    // Here 2 stands for no; the apply itself still counts as done.
    feedback.AnswerNext(2);
    ASSERT_EQ(directory.ApplyList(Order(directory), feedback), KxPointDirectory::kApplied);
    ASSERT_EQ(feedback.Questions().size(), 1);
    ASSERT_GE(Key(QStringLiteral("A7")), 0);
    EXPECT_DOUBLE_EQ(Position(QStringLiteral("A7")).x, 1030.0);
    // Bits 1 and 2, the valid position A7 had before; there was no height to begin with.
    EXPECT_EQ(project.GetPointArray()->GetValidity(Key(QStringLiteral("A7"))) & 7u, 3u);
}

TEST_F(KxPointDirectoryTest, ARefusedRowLeavesTheProjectAsItWasAndKeepsTheEdits)
{
    KxPointDirectory directory(project);
    const std::int64_t moved = Key(QStringLiteral("3"));
    const std::int64_t refused = Key(QStringLiteral("4"));
    directory.SetCell(moved, KxPointDirectory::kEastColumn, QStringLiteral("1000.500"));
    // A value far outside the usual range raises a question, and the standing answer 2 below turns
    // the row down.
    directory.SetCell(refused, KxPointDirectory::kEastColumn, QStringLiteral("99999999999.000"));
    feedback.SetDefaultAnswer(2);
    // The good row comes first, so that something has already been written when the second one is
    // refused.
    std::vector<std::int64_t> order = {moved, refused};
    EXPECT_EQ(directory.ApplyList(order, feedback), KxPointDirectory::kRefused);
    EXPECT_EQ(directory.RefusedKey(), refused);
    EXPECT_DOUBLE_EQ(Position(QStringLiteral("3")).x, 1000.0) << "the row written before is taken back";
    // Both edits stay in the directory, including the one that was written and taken back, so the
    // user can correct the refused cell and apply again.
    EXPECT_TRUE(directory.IsEdited(moved));
    EXPECT_TRUE(directory.IsEdited(refused));
}

TEST_F(KxPointDirectoryTest, StoppingTheProgressLeavesTheProjectAsItWas)
{
    KxPointDirectory directory(project);
    // Two rows are edited and both are checked afterwards, so a row written before the stop would
    // show up.
    directory.SetCell(Key(QStringLiteral("3")), KxPointDirectory::kEastColumn, QStringLiteral("1000.500"));
    directory.SetCell(Key(QStringLiteral("4")), KxPointDirectory::kEastColumn, QStringLiteral("1010.500"));
    feedback.StopAtProgress(1);
    EXPECT_EQ(directory.ApplyList(Order(directory), feedback), KxPointDirectory::kStopped);
    EXPECT_DOUBLE_EQ(Position(QStringLiteral("3")).x, 1000.0);
    EXPECT_DOUBLE_EQ(Position(QStringLiteral("4")).x, 1010.0);
}

TEST_F(KxPointDirectoryTest, TheChangeListNamesEveryChangedRowAndSkipsTheOthers)
{
    KxPointDirectory directory(project);
    directory.SetCell(Key(QStringLiteral("3")), KxPointDirectory::kEastColumn, QStringLiteral("1000.500"));
    // Half a tolerance is not a change, so point 4 must be missing from the list although its cell
    // was set.
    directory.SetCell(Key(QStringLiteral("4")), KxPointDirectory::kEastColumn,
                      QString::number(1010.0 + 0.5 * tP, 'f', 9));
    for (const int column : {1, 2, 3})
        directory.SetCell(Key(QStringLiteral("A7")), column, QStringLiteral(" "));
    KxReports* reports = app.GetReports(1);
    ASSERT_TRUE(directory.ReportChanges(Order(directory), *reports));
    const QStringList lines = ListText().split(u'\n', Qt::SkipEmptyParts);
    // Two lines of heading and two rows, for 3 and A7. The ASSERT also protects the access by
    // index below.
    ASSERT_EQ(lines.size(), 4) << ListText().toStdString();
    // simplified() folds the padding between the columns, so the texts are compared and not the
    // layout.
    EXPECT_EQ(lines[2].simplified(), QString::fromUtf8("3 1000.500 2010.000 102.000 GEB Objektart GEB Lage geändert")) << ListText().toStdString();
    EXPECT_EQ(lines[3].simplified(), QStringLiteral("A7 Punkt entfernt")) << ListText().toStdString();
}

TEST_F(KxPointDirectoryTest, TheDirectoryListOfTickedRowsMarksEachWithX)
{
    project.SetPointSel(Key(QStringLiteral("2")), 1);
    project.SetPointSel(Key(QStringLiteral("A7")), 1);
    KxPointDirectory directory(project);
    KxReports* reports = app.GetReports(1);
    // All keys are handed over; the switch limits the list to the ticked rows 2 and A7.
    ASSERT_TRUE(directory.ReportDirectory(Order(directory), true, *reports));
    // The layout of the template "CoorBase.ListPointDirectory" (the mark column dropped): name 16 left, east and
    // north 14.3, height 10.3, code 16 left, description 30 left, the tick mark.
    const QStringList expected = {
        QStringLiteral("  Punkt-Verzeichnis des Projekts"),
        QStringLiteral("  Bezugssystem"),
        QString::fromUtf8("  Punkt             Rechtswert        Hochwert        Höhe        Code              "
                          "Objektart                       Sel"),
        QStringLiteral("  2                       1010.000        2000.000     101.000  BAUM              "
                       "Objektart BAUM                  X"),
        QStringLiteral("  A7                      1030.000        2030.000                                    "
                       "                            X"),
    };
    QStringList lines = ListText().split(u'\n', Qt::SkipEmptyParts);
    // The padding at the line ends is cut off, so the expected texts need not carry it. Blanks
    // inside a line still count.
    for (QString& line : lines)
        while (line.endsWith(u' '))
            line.chop(1);
    EXPECT_EQ(lines, expected) << ListText().toStdString();
}
} // namespace kxpointdirectorytest
