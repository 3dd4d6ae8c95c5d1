// The alignment directory without its window: rows, renames and descriptions as one undo step, deletion of the
// ticked alignments as one undo step, the clipboard items, the chooser's check for exactly one tick, and the listing
// of the ticked alignments under their rows' texts.

#include "axistasks/KxAxisDirectory.h"

#include "KxAxisListFixture.h"
#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxisdirectorytest
{
using Row = KxAxisDirectory::Row;

// The facade belongs to the test's project, so edits made through it are the ones that
// project.Undo() and project.Redo() act on. The cast gives null for a facade of another class.
KxAxesFacade* AxesOf(KxTestProject& project)
{
    return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
}

// The names come in index order, so comparing the list checks the positions of the alignments as
// well as which ones exist.
QStringList Names(const KxAxesFacade& axes)
{
    QStringList names;
    for (std::int64_t i = 0; i < axes.GetCount(); ++i)
        names << axes.GetName(i);
    return names;
}

// gtest builds a new object for each test, so edits and selection flags don't carry over from one
// test to the next.
class KxAxisDirectoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        axes = AxesOf(project);
        const char* names[] = {"A1", "A2", "A3"};
        // Alignment i lies on y = 100 i and runs from x = 0 to 100 + 50 i. The lengths are
        // therefore 100, 150 and 200 m, and no two rows look alike.
        for (int i = 0; i < 3; ++i) {
            auto axis = std::make_unique<KxAxis>(
                QString::fromLatin1(names[i]),
                std::vector<KxPoint>{KxPoint(0.0, 100.0 * i), KxPoint(100.0 + 50.0 * i, 100.0 * i)});
            axis->SetDescription(QStringLiteral("Plan %1").arg(i));
            axes->AddAxis(std::move(axis), 0);
        }
    }
    // Looks the alignment up anew at each call. Apply replaces edited alignments by copies, so a
    // pointer taken earlier may no longer be the one in the collection.
    KxAxis* Axis(std::int64_t i) const { return axes->GetAxis(i); }
    std::int64_t Active() { return project->GetActiveAxis(); }

    KxTestProject project;
    KxRecordingFeedback feedback;
    KxAxesFacade* axes = nullptr;
};

TEST_F(KxAxisDirectoryTest, RowsShowNameDescriptionCountsStationsAndLength)
{
    // The flag is set before the rows are read, because a row's tick starts out as the alignment's
    // selection flag.
    Axis(1)->Select(1);
    KxAxisDirectory directory(*axes, feedback);
    // Two points make one horizontal element and there is no gradient, hence the counts 1 and 0
    // before the start station, the end station and the length.
    EXPECT_EQ(directory.RowText(0), QStringLiteral("A1|Plan 0|1|0|0+000.000|0+100.000|100.000"));
    EXPECT_EQ(directory.RowText(2), QStringLiteral("A3|Plan 2|1|0|0+000.000|0+200.000|200.000"));
    // An index past the last row gives an empty text.
    EXPECT_EQ(directory.RowText(3), QString());
    const std::vector<Row> rows = directory.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].name, QStringLiteral("A2"));
    EXPECT_EQ(rows[1].description, QStringLiteral("Plan 1"));
    EXPECT_FALSE(rows[0].ticked);
    EXPECT_TRUE(rows[1].ticked);
}

TEST_F(KxAxisDirectoryTest, ApplyRenamesAndDescribesThroughCopiesInOneUndoStep)
{
    KxAxisDirectory directory(*axes, feedback);
    std::vector<Row> rows = directory.Rows();
    // Edits change only this vector of rows; the alignments follow when Apply runs.
    rows[0].description = QStringLiteral("neu"); // only the description
    rows[2].name = QStringLiteral("Umgehung");
    rows[2].ticked = true;
    // Both pointers are kept only to compare addresses after Apply, which tells a replaced
    // alignment from one left in place.
    const KxAxis* before0 = Axis(0);
    const KxAxis* unchanged = Axis(1);
    // The result counts the edited rows, 0 and 2. The current alignment passed here is itself
    // replaced by its renamed copy, so the active index checked below must point at the copy.
    EXPECT_EQ(directory.Apply(rows, Axis(2)), 2);
    EXPECT_EQ(Names(*axes), (QStringList{"A1", "A2", "Umgehung"}));
    EXPECT_NE(Axis(0), before0) << "replaced by a copy with the same name";
    EXPECT_EQ(Axis(0)->GetDescription(), QStringLiteral("neu"));
    EXPECT_EQ(Axis(1), unchanged) << "an unedited row stays as it was";
    EXPECT_EQ(Axis(2)->GetDescription(), QStringLiteral("Plan 2"));
    EXPECT_EQ(Axis(2)->IsSelected(), 1);
    EXPECT_EQ(Axis(2)->GetHzElementCount(), 1);
    EXPECT_EQ(Active(), 2) << "the current alignment is active again";

    // A single Undo takes back the rename of row 2 together with the new description of row 0.
    project.Undo();
    EXPECT_EQ(Names(*axes), (QStringList{"A1", "A2", "A3"}));
    EXPECT_EQ(Axis(0)->GetDescription(), QStringLiteral("Plan 0"));
    project.Redo();
    EXPECT_EQ(Names(*axes), (QStringList{"A1", "A2", "Umgehung"}));
    EXPECT_EQ(Axis(0)->GetDescription(), QStringLiteral("neu"));
}

TEST_F(KxAxisDirectoryTest, ApplyWithoutEditsOnlySetsTheSelectionFlags)
{
    KxAxisDirectory directory(*axes, feedback);
    std::vector<Row> rows = directory.Rows();
    rows[1].ticked = true;
    const KxAxis* first = Axis(0);
    // A tick alone is no edit: the result is 0 and the objects stay, yet the flag is set. Null
    // stands for no current alignment.
    EXPECT_EQ(directory.Apply(rows, nullptr), 0);
    EXPECT_EQ(Axis(0), first);
    EXPECT_EQ(Axis(1)->IsSelected(), 1);
    EXPECT_EQ(axes->GetSelCount(), 1);
}

TEST_F(KxAxisDirectoryTest, DeleteRemovesTheTickedAlignmentsInOneUndoStep)
{
    struct Case
    {
        std::vector<bool> ticks;
        std::int64_t current;
        QStringList left;
        std::int64_t active; // after the deletion
    };
    // In the first case A2 is current at index 1 and moves to index 0 once A1 is gone, so the
    // expected active index is 0, not 1.
    const std::vector<Case> cases{
        {{true, false, true}, 1, {"A2"}, 0},         // the current one kept stays active
        {{false, true, false}, 1, {"A1", "A3"}, -1}, // the current one deleted: none active
    };
    for (const Case& c : cases) {
        // The Undo at the end of each pass brings the three alignments back, so directory and rows
        // are made anew for the next case.
        KxAxisDirectory directory(*axes, feedback);
        std::vector<Row> rows = directory.Rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i].ticked = c.ticks[i];
        // The result is the number deleted: 3 - 1 = 2 in the first case, 3 - 2 = 1 in the second.
        EXPECT_EQ(directory.Delete(rows, Axis(c.current)), 3 - c.left.size());
        EXPECT_EQ(Names(*axes), c.left);
        EXPECT_EQ(Active(), c.active);
        project.Undo();
        EXPECT_EQ(Names(*axes), (QStringList{"A1", "A2", "A3"})) << "one undo step";
    }
    KxAxisDirectory directory(*axes, feedback);
    EXPECT_EQ(directory.Delete(directory.Rows(), Axis(0)), 0) << "nothing ticked";
    EXPECT_EQ(axes->GetCount(), 3);
}

TEST_F(KxAxisDirectoryTest, ClipboardItemsAreTheTickedAlignmentsOfKindThree)
{
    KxAxisDirectory directory(*axes, feedback);
    std::vector<Row> rows = directory.Rows();
    EXPECT_TRUE(directory.ClipboardItems(rows).empty());
    // The ticks are set in the rows only. The items follow them although no alignment has its
    // selection flag set.
    rows[0].ticked = rows[2].ticked = true;
    const auto items = directory.ClipboardItems(rows);
    ASSERT_EQ(items.size(), 2u);
    // Each item pairs the kind with the address of the alignment in the collection, not of a copy,
    // and the items keep the order of the rows.
    EXPECT_EQ(items[0], (std::pair<int, const void*>(3, Axis(0))));
    EXPECT_EQ(items[1], (std::pair<int, const void*>(3, Axis(2))));
    directory.ReportCopied(2);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().front(), QStringLiteral("2 Achse(n) wurde(n) in die Zwischenablage kopiert."));
    EXPECT_EQ(axes->GetSelCount(), 0) << "copying leaves the selection flags";
}

TEST_F(KxAxisDirectoryTest, TheChooserTakesExactlyOneTick)
{
    const QString message = QString::fromUtf8("Wählen Sie bitte genau 1 Achse (durch Häkchen) aus.");
    // No tick and two ticks are the neighbours of the one accepted count; both get the same
    // message.
    const std::vector<std::vector<bool>> refused{{false, false, false}, {true, false, true}};
    for (const auto& ticks : refused) {
        // A recorder of its own for each case lets the check ask for exactly one message.
        KxRecordingFeedback recording;
        KxAxisDirectory directory(*axes, recording);
        std::vector<Row> rows = directory.Rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i].ticked = ticks[i];
        EXPECT_FALSE(directory.Choose(rows));
        EXPECT_EQ(recording.Messages(), QStringList{message});
    }
    KxAxisDirectory directory(*axes, feedback);
    std::vector<Row> rows = directory.Rows();
    // All three ticks are set explicitly, so the result doesn't depend on flags the rows were read
    // with.
    rows[0].ticked = rows[2].ticked = false;
    rows[1].ticked = true;
    EXPECT_TRUE(directory.Choose(rows));
    EXPECT_TRUE(feedback.Messages().isEmpty());
    // The choice is handed on through the selection flags: the ticked alignment gets its flag, the
    // others stay without.
    EXPECT_EQ(Axis(1)->IsSelected(), 1);
    EXPECT_EQ(Axis(0)->IsSelected(), 0);
}
TEST_F(KxAxisDirectoryTest, ListingWritesTheTickedAlignmentsUnderTheirRowsTextsAndAsksForTheDifferences)
{
    KxAxisDirectory directory(*axes, feedback);
    std::vector<Row> rows = directory.Rows();
    axislists::RecordingReports nothing;
    EXPECT_EQ(directory.List(rows, nothing), 0) << "nothing ticked";
    EXPECT_TRUE(nothing.loaded.isEmpty());
    EXPECT_TRUE(feedback.Questions().isEmpty());

    // Only the first alignment gets a gradient, rising from 100 m to 101 m over its 100 m, so the
    // two ticked rows need different templates.
    ASSERT_EQ(Axis(0)->AddVtElement(100.0, 101.0, 0.0, 100.0, 0.0, 0.0), 1);
    rows[0].ticked = true;
    rows[2].ticked = true;
    // The new texts are never applied; the listing has to take them from the rows.
    rows[2].name = QStringLiteral("Neu");
    rows[2].description = QStringLiteral("Entwurf");
    // Axis.List1 is loaded for each alignment, Axis.List2 only with a gradient and Axis.List3 only
    // when the differences are wanted. Answer 1 thus gives 1, 2, 3 for A1 and 1, 3 for the third;
    // answer -2 drops both 3s.
    const struct
    {
        std::int64_t answer;
        QStringList templates;
    } cases[] = {
        // Only the first has a gradient.
        {1, {"Axis.List1", "Axis.List2", "Axis.List3", "Axis.List1", "Axis.List3"}},
        {-2, {"Axis.List1", "Axis.List2", "Axis.List1"}},
    };
    for (const auto& c : cases) {
        // The question is asked once for the whole listing, not once for each alignment, so one
        // queued answer is enough.
        KxRecordingFeedback told;
        told.AnswerNext(c.answer);
        KxAxisDirectory asking(*axes, told);
        axislists::RecordingReports reports;
        EXPECT_EQ(asking.List(rows, reports), 2);
        EXPECT_EQ(reports.loaded, c.templates) << c.answer;
        EXPECT_EQ(reports.Field(QStringLiteral("$AXIS")).mid(0, 1), QStringList{QStringLiteral("A1")});
        EXPECT_TRUE(reports.Field(QStringLiteral("$AXIS")).contains(QStringLiteral("Neu")));
        EXPECT_TRUE(reports.Field(QStringLiteral("$AXDESC")).contains(QStringLiteral("Entwurf")));
        EXPECT_EQ(told.Messages(),
                  QStringList{QStringLiteral("Sollen die horizontalen Differenzen ebenfalls ausgegeben werden?")});
    }
    // The row's name and description appear in the reports, but the alignments must have their own
    // again when List returns.
    EXPECT_EQ(Names(*axes), (QStringList{"A1", "A2", "A3"})) << "the names are given back";
    EXPECT_EQ(Axis(2)->GetDescription(), QStringLiteral("Plan 2"));
}

} // namespace kxaxisdirectorytest
