// The working copy of the observation editor: what its rows hand back to the store, as one undo group that
// undoes to exactly the store before, with the store kept in name order.

#include "obstasks/KxObsEditSession.h"

#include "app/KxCoreServices.h"
#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"
#include "obsmodel/KxObsStation.h"

#include "KxObsTestPoints.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
KxObsTarget SessionTarget(const char* name, double e, double ih = 1.5, double th = 1.6)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDistance | kxObsDirection | kxObsHeights;
    t.e = e;
    t.hz = 12.5;
    t.sigmaE = 0.003;
    t.sigmaHz = 0.001;
    t.ih = ih;
    t.th = th;
    return t;
}

// One static list serves all tests, so the pointers that stores and sessions get stay valid; no
// test here changes it.
KxObsTestPoints& SessionPoints()
{
    static KxObsTestPoints points({{"1", -1, 0, 0, 10}, {"2", -1, 100, 0, 11}, {"3", -1, 0, 100, 10},
                                   {"4", -1, 100, 100, 12}, {"9", -1, 50, 50, 12}});
    return points;
}

class KxObsEditSessionTest : public ::testing::Test
{
protected:
    // The stations go in already in name order, which the row and key checks rely on. The copy is
    // taken from the store after adding, so it holds what the store really kept.
    void SetUp() override
    {
        Add("1", {SessionTarget("2", 100), SessionTarget("3", 100)});
        Add("2", {SessionTarget("1", 100)});
        Add("3", {SessionTarget("4", 100)});
        // 141.42 is the distance between the points 4 at (100, 100) and 1 at (0, 0), the root of
        // 20000.
        Add("4", {SessionTarget("1", 141.42)});
        before = data.GetStations();
    }
    void Add(const char* station, QList<KxObsTarget> targets)
    {
        // Adding gets a recorder of its own, so the shared one holds only what the session under
        // test reports.
        KxRecordingFeedback added;
        // A failed ASSERT leaves only this helper, and SetUp would go on with the next station.
        ASSERT_EQ(data.AddStation({QString::fromLatin1(station), QString(), std::move(targets)}, true, added), 1);
    }
    QStringList Names() const
    {
        QStringList names;
        for (const KxObsStationRecord& s : data.GetStations())
            names.append(s.name);
        return names;
    }
    /// The records saved since the set-up all share one group.
    void ExpectOneGroup(std::size_t records) const
    {
        // The count is asserted first because the loop reads records by index. Setting up saves
        // none, so the whole log comes from Apply.
        ASSERT_EQ(undo.GetCount(), records);
        for (std::size_t i = 1; i < records; ++i)
            EXPECT_EQ(undo.GetRecord(i).group, undo.GetRecord(0).group);
    }

    // The log is declared before the store, which takes its address; members are destroyed in
    // reverse order, so the log outlives the store.
    KxObsUndoLog undo;
    KxObsData data{&SessionPoints(), &undo};
    QList<KxObsStationRecord> before;
    KxRecordingFeedback feedback;
};

TEST_F(KxObsEditSessionTest, RowsCopyTheSortedStoreWithKeys)
{
    KxObsEditSession session(data, &SessionPoints());
    ASSERT_EQ(session.RowCount(), 4);
    for (qsizetype row = 0; row < 4; ++row) {
        // Keys start at 1, so row 0 has key 1.
        EXPECT_EQ(session.Key(row), row + 1);
        EXPECT_EQ(session.Station(row), before[row]);
    }
    EXPECT_EQ(session.FindRow(QStringLiteral("3")), 2);
    EXPECT_EQ(session.FindRow(QStringLiteral("7")), -1);
}

// A renamed station that moves in the name order is one undo step; undoing it gives the store back as it was
// (sorting after positional records would put the old station over a neighbour instead).
TEST_F(KxObsEditSessionTest, RenameKeepsOrderAndUndoesInOneStep)
{
    KxObsEditSession session(data, &SessionPoints());
    // This is a copy: changing it does nothing to the session until Replace hands it back.
    KxObsStationRecord renamed = session.Station(0);
    renamed.name = QStringLiteral("9");
    session.Replace(0, renamed);
    const KxObsEditSession::Result result = session.Apply(&undo, false, KxObsStation::CoreTolerances(KxCoreServices::Get()), feedback);
    ASSERT_TRUE(result.applied);
    // The new name 9 sorts behind 4, so the station moves from the first place to the last.
    EXPECT_EQ(Names(), (QStringList{"2", "3", "4", "9"}));
    EXPECT_TRUE(data.IsSorted());
    EXPECT_EQ(data.GetStations().last().targets, before[0].targets);
    // The move takes two records. They share a group, so the single Undo below takes back both and
    // empties the log.
    ExpectOneGroup(2);
    ASSERT_TRUE(data.Undo(undo));
    EXPECT_EQ(data.GetStations(), before);
    EXPECT_EQ(undo.GetCount(), 0u);
}

TEST_F(KxObsEditSessionTest, ChangedStationInPlaceIsOneRecord)
{
    KxObsEditSession session(data, &SessionPoints());
    KxObsStationRecord changed = session.Station(1);
    changed.targets[0].e = 100.5;
    session.Replace(1, changed);
    ASSERT_TRUE(session.Apply(&undo, false, KxObsStation::CoreTolerances(KxCoreServices::Get()), feedback).applied);
    EXPECT_DOUBLE_EQ(data.GetStation(1)->targets[0].e, 100.5);
    // The name and so the place stay the same, which is why one record is enough here, where a
    // rename needs two.
    ExpectOneGroup(1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    ASSERT_TRUE(data.Undo(undo));
    EXPECT_EQ(data.GetStations(), before);
}

TEST_F(KxObsEditSessionTest, TwoRemovedAndOneAddedAreOneGroupOfThree)
{
    KxObsEditSession session(data, &SessionPoints());
    // The higher row goes first. Removing row 1 before it would shift station 4 from row 3 to row
    // 2.
    session.Remove(3);
    session.Remove(1);
    session.Append({QStringLiteral("25"), QString(), {SessionTarget("1", 80)}});
    ASSERT_TRUE(session.Apply(&undo, false, KxObsStation::CoreTolerances(KxCoreServices::Get()), feedback).applied);
    // 25 comes last because names that are numbers sort by value; the appended row takes its place
    // by name.
    EXPECT_EQ(Names(), (QStringList{"1", "3", "25"}));
    ExpectOneGroup(3);
    ASSERT_TRUE(data.Undo(undo));
    EXPECT_EQ(data.GetStations(), before);
}

TEST_F(KxObsEditSessionTest, ChangedTargetHeightIsToldOnce)
{
    KxObsEditSession session(data, &SessionPoints());
    KxObsStationRecord changed = session.Station(0);
    // The target height goes from 1.6 to 1.75. A changed distance raises no question, but this
    // does, and it also sets heightsChanged.
    changed.targets[1].th = 1.75;
    session.Replace(0, changed);
    const KxObsEditSession::Result result = session.Apply(&undo, false, KxObsStation::CoreTolerances(KxCoreServices::Get()), feedback);
    EXPECT_TRUE(result.applied);
    EXPECT_TRUE(result.heightsChanged);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21122u);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("ObsDlgs"));
}

TEST_F(KxObsEditSessionTest, DiscardedSessionLeavesTheStore)
{
    {
        // The block ends the session without Apply, so the removal and the new row vanish with its
        // working copy.
        KxObsEditSession session(data, &SessionPoints());
        session.Remove(0);
        session.Append({QStringLiteral("25"), QString(), {SessionTarget("1", 80)}});
    }
    EXPECT_EQ(data.GetStations(), before);
    EXPECT_EQ(undo.GetCount(), 0u);
}

TEST_F(KxObsEditSessionTest, TargetOfTheStationsOwnNameStopsTheApply)
{
    KxObsEditSession session(data, &SessionPoints());
    KxObsStationRecord own = session.Station(2);
    own.targets.append(SessionTarget("3", 5));
    session.Replace(2, own);
    // A harmless change waits beside the faulty one. The apply must drop neither into the store:
    // it takes all changes or none.
    session.Remove(0);
    const KxObsEditSession::Result result = session.Apply(&undo, false, KxObsStation::CoreTolerances(KxCoreServices::Get()), feedback);
    EXPECT_FALSE(result.applied);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21273u);
    EXPECT_EQ(data.GetStations(), before);
    EXPECT_EQ(undo.GetCount(), 0u);
    // The refused session keeps its own rows, four less the removed one, so the changes can be
    // corrected and applied again.
    EXPECT_EQ(session.RowCount(), 3);
}

TEST(KxObsEditSessionTypes, TypeTextTellsLevelledTargets)
{
    KxObsTarget levelled;
    levelled.flags = kxObsDistance | kxObsHeight;
    // The negative sigma together with distance and height makes the target levelled, which the
    // type text tells apart from a polar one.
    levelled.sigmaE = -2;
    KxObsTarget polar;
    polar.flags = kxObsDistance | kxObsDirection;
    struct Case
    {
        QList<KxObsTarget> targets;
        const char* text;
    };
    // N needs all targets levelled and a mixture gives a dash. A station without targets counts as
    // T.
    const Case cases[] = {{{}, "T"}, {{polar}, "T"}, {{levelled, levelled}, "N"}, {{polar, levelled}, "-"}};
    for (const Case& c : cases)
        EXPECT_EQ(KxObsEditSession::TypeText({QStringLiteral("1"), QString(), c.targets}), QString::fromLatin1(c.text))
            << c.text;
}
} // namespace
