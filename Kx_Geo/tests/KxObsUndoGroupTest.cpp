// Undoing a group of the observations' undo log and redoing it: every kind of change comes back exactly (the
// stations compare equal value for value, a scaling included), and the group can be undone again after a redo.

#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"

#include "KxObsTestPoints.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kxobsundogrouptest
{
// Flags and values go together: distance and height are flagged, so e and dH carry values with
// their sigmas, and no direction is set.
KxObsTarget GroupTarget(const char* name, double e)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDistance | kxObsHeight;
    t.e = e;
    t.dH = 0.5;
    t.sigmaE = 0.003;
    t.sigmaDH = 0.001;
    return t;
}

// Built on the first call and shared by both tests; the stores take its address, so the static
// lifetime keeps that pointer valid.
KxObsTestPoints& GroupPoints()
{
    static KxObsTestPoints points({{"A", 0, 0, 0, 10}, {"B", 1, 100, 0, 11}, {"C", -1, 0, 100, 10}});
    return points;
}

struct GroupCase
{
    const char* change;
    // Must change the store and leave at least one record in the log, else the asserts after apply
    // stop the test.
    std::function<void(KxObsData&, KxObsUndoLog&)> apply;
};

TEST(KxObsUndoGroup, UndoAndRedoGiveTheStoreBackExactly)
{
    // Every case starts from A (target B) and B (targets A and C). ReplaceStation adds with index
    // -1, replaces with a record at an existing index and removes with std::nullopt. The scale
    // case ignores the log it is handed, so its record has to arrive through the log given to the
    // store's constructor.
    const GroupCase cases[] = {
        {"insert", [](KxObsData& d, KxObsUndoLog& u) {
             d.ReplaceStation(-1, KxObsStationRecord{QStringLiteral("C"), QString(), {GroupTarget("A", 100)}}, 1, &u);
         }},
        {"replace", [](KxObsData& d, KxObsUndoLog& u) {
             d.ReplaceStation(0, KxObsStationRecord{QStringLiteral("A"), QString(), {GroupTarget("C", 99)}}, -1, &u);
         }},
        {"remove", [](KxObsData& d, KxObsUndoLog& u) { d.ReplaceStation(0, std::nullopt, -1, &u); }},
        {"delete points", [](KxObsData& d, KxObsUndoLog& u) { d.DeletePoints({2}, &u); }},
        {"target", [](KxObsData& d, KxObsUndoLog& u) { d.ReplaceObsTarget(0, -1, {}, 1, &u); }},
        {"scale", [](KxObsData& d, KxObsUndoLog&) { d.ScaleDistances(1.0000123, 0.0007, true, true, nullptr); }},
        {"group", [](KxObsData& d, KxObsUndoLog& u) {
             // Three changes between StartGroup and CloseGroup share one group number: B is
             // removed, B is added again with other targets, then the distances are scaled. One
             // UndoGroup has to take back all three.
             u.StartGroup();
             d.ReplaceStation(1, std::nullopt, -1, &u);
             d.ReplaceStation(-1, KxObsStationRecord{QStringLiteral("B"), QString(), {GroupTarget("C", 141.3)}}, 0, &u);
             d.ScaleDistances(0.9999871, -0.0003, true, true, nullptr);
             u.CloseGroup();
         }},
    };
    for (const GroupCase& c : cases) {
        KxObsUndoLog undo;
        KxObsData data(&GroupPoints(), &undo);
        // The starting stations are added with a null log: the count of 0 expected after the undo
        // holds only if they leave no record.
        data.ReplaceStation(-1, KxObsStationRecord{QStringLiteral("A"), QString(), {GroupTarget("B", 100.0137)}}, -1,
                            nullptr);
        data.ReplaceStation(-1,
                            KxObsStationRecord{QStringLiteral("B"), QString(),
                                               {GroupTarget("A", 100.0141), GroupTarget("C", 141.4221)}},
                            -1, nullptr);
        const QList<KxObsStationRecord> before = data.GetStations();
        c.apply(data, undo);
        const QList<KxObsStationRecord> after = data.GetStations();
        ASSERT_NE(after, before) << c.change;
        ASSERT_GT(undo.GetCount(), 0u) << c.change;
        // The assert above must come first: on an empty log GetCount() - 1 would wrap round, as
        // the count is unsigned.
        const int group = undo.GetRecord(undo.GetCount() - 1).group;
        std::vector<KxObsUndoRecord> taken;
        std::vector<KxObsUndoRecord> redo;
        // The undone records leave the log for taken, and redo receives what RedoGroup needs; both
        // vectors must reach RedoGroup unchanged.
        ASSERT_TRUE(data.UndoGroup(undo, group, taken, redo)) << c.change;
        EXPECT_EQ(undo.GetCount(), 0u) << c.change;
        EXPECT_EQ(data.GetStations(), before) << c.change;
        data.RedoGroup(undo, taken, redo);
        EXPECT_EQ(data.GetStations(), after) << c.change;
        EXPECT_TRUE(taken.empty() && redo.empty()) << c.change;
        // The same number is used again, so the redo must put the records back under their old
        // group; the vectors it emptied are reused.
        ASSERT_TRUE(data.UndoGroup(undo, group, taken, redo)) << c.change << ": undone again after the redo";
        EXPECT_EQ(data.GetStations(), before) << c.change;
    }
}

TEST(KxObsUndoGroup, OnlyTheGroupAtTheEndOfTheLogIsUndone)
{
    KxObsUndoLog undo;
    std::vector<int> recorded;
    // Set before the first change, so that the group of A is reported too.
    undo.SetRecorder([&recorded](int group) { recorded.push_back(group); });
    KxObsData data(&GroupPoints(), &undo);
    data.ReplaceStation(-1, KxObsStationRecord{QStringLiteral("A"), QString(), {GroupTarget("B", 100)}}, -1, &undo);
    undo.StartGroup();
    data.ReplaceStation(-1, KxObsStationRecord{QStringLiteral("B"), QString(), {GroupTarget("A", 100)}}, -1, &undo);
    data.ReplaceStation(-1, KxObsStationRecord{QStringLiteral("C"), QString(), {GroupTarget("A", 100)}}, -1, &undo);
    undo.CloseGroup();
    ASSERT_EQ(recorded.size(), 2u) << "one notice per group, the ungrouped record has one of its own";
    EXPECT_NE(recorded[0], recorded[1]);
    std::vector<KxObsUndoRecord> taken;
    std::vector<KxObsUndoRecord> redo;
    // The refused call must leave store and vectors alone: three stations remain, and the later
    // size of 2 for taken counts the records of B and C alone.
    EXPECT_FALSE(data.UndoGroup(undo, recorded[0], taken, redo)) << "another group stands after it";
    EXPECT_EQ(data.GetStationCount(), 3);
    EXPECT_TRUE(data.UndoGroup(undo, recorded[1], taken, redo));
    EXPECT_EQ(data.GetStationCount(), 1);
    EXPECT_EQ(taken.size(), 2u);
    data.RedoGroup(undo, taken, redo);
    EXPECT_EQ(recorded.size(), 2u) << "a redo tells the recorder nothing";
    EXPECT_EQ(data.GetStationCount(), 3);
}
} // namespace kxobsundogrouptest
