// KxGpsData through the geodetic facade: replacing stations and baselines and deleting points are undone and
// redone exactly by the project's undo memory (kinds 34, 35, 36), also after sorting renumbered the records; the
// modified state follows these kinds only. The list upkeep: sorting, counting, numbering.

#include "gps/KxGpsData.h"
#include "KxGeoFacadeTestProject.h"
#include "KxTestEnv.h"
#include "api/KxCoorUndoData.h"
#include "facade/KxGeoFacade.h"
#include "framework/KxUndoMemory.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxgpsdatatest
{
/// A project whose undo memory replays the geodetic part's records.
class UndoProject : public KxGeoFacadeTestProject
{
public:
    // Both directions go through the facade's ReplayUndo, which gets true for undo and false for
    // redo, and the numbers it returns add up in one counter. A test must therefore read that
    // counter before its first redo, or the two directions mix.
    class Memory : public KxUndoMemory
    {
    public:
        Memory() : KxUndoMemory(0) {}
        // Free has to run here and not in the base destructor: once this class's part is gone, a
        // virtual call no longer reaches the FreeRecord below, and the typed data behind the
        // records would not be deleted by it.
        ~Memory() override { Free(); }
        std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback*) override
        {
            replayed += geo->ReplayUndo(*record, true);
            return -1;
        }
        std::int64_t RedoRecord(tagUNDORECORD* record, KxFeedback*) override
        {
            replayed += geo->ReplayUndo(*record, false);
            return -1;
        }
        // pData is untyped, so the cast names the real type and lets its destructor run. Setting
        // the pointer to null makes a second release of the same record harmless, since deleting
        // null does nothing.
        void FreeRecord(tagUNDORECORD* record) override
        {
            delete static_cast<KxCoorUndoData*>(record->pData);
            record->pData = nullptr;
        }
        // Not owned, and null until the fixture sets it, so nothing may be undone or redone before
        // that. The fixture destroys its facade before its project, hence releasing records must
        // not use this pointer.
        KxGeoFacade* geo = nullptr;
        int replayed = 0;
    };
    KxUndoMemory* GetUndoMemory() override { return &memory; }
    Memory memory;
};

/// The data as text: per station its name, position state and every baseline with its point index.
QStringList Describe(const KxGpsData& data)
{
    // Only d[0] of a vector enters the text, rounded to four decimals. A step that changed d[1],
    // d[2] or the instrument heights alone would leave the description equal, which is why the
    // tests edit d[0].
    QStringList lines;
    for (const KxGpsStation& s : data.GetStations()) {
        QString line = s.GetName() + (s.IsKnown() ? QStringLiteral(" known") : QStringLiteral(" -"));
        line += QStringLiteral(" @%1").arg(s.GetStationIndex());
        for (const KxGpsTarget& t : s.GetTargets())
            line += QStringLiteral(" %1:%2@%3").arg(t.name).arg(t.d[0], 0, 'f', 4).arg(t.pointIndex);
        lines.push_back(line);
    }
    return lines;
}

const int kGpsKinds[] = {34, 35, 36};

// The facade refers to the project and is declared after it, so it is built later and destroyed
// earlier. The points get the indices 0, 1 and 2 in the order they are added, and the tests name
// them by these numbers.
struct Fixture
{
    UndoProject project;
    KxGeoFacade geo{project};
    KxRecordingFeedback feedback;
    Fixture()
    {
        project.memory.geo = &geo;
        project.Add("1001", 0, 0, 0);
        project.Add("2001", 10, 0, 0);
        project.Add("2003", 20, 0, 0);
    }
    KxGpsData& Data() { return *geo.GetGpsData(1); }
    int Modified() const { return project.memory.GetModified(kGpsKinds, 3); }
};

// The list of states holds the data as loaded and after each of the first three edits: states[0]
// loaded, [1] station replaced, [2] baseline replaced, [3] point deleted. The fourth edit, the
// insertion with its sorting, is kept apart in "last".
TEST(KxGpsData, StationBaselineAndPointChangesUndoAndRedoExactlyAfterSorting)
{
    Fixture f;
    ASSERT_EQ(f.geo.LoadGpsFile(kxtest::DataPath(QStringLiteral("gps/g1_baselines.8")), f.feedback), 1);
    // Loading leaves the data modified. Clearing the mark in the undo memory and in the facade
    // makes the state after loading the unmodified one, to which four undos must lead back.
    f.project.memory.SetModified(0, kGpsKinds, 3);
    f.geo.SetModified(0);
    QList<QStringList> states{Describe(f.Data())};
    // Index 1 is the point 2001, the second one the fixture added.
    EXPECT_EQ(f.Data().GetStation(0)->GetTargetPtr(0).pointIndex, 1);

    // Edits are made on a copy and handed in as a whole, so the undo memory can keep the former
    // station beside the new one.
    KxGpsStation changed = *f.Data().GetStation(0);
    changed.GetTargetPtr(0).d[0] = 1.0;
    f.geo.ReplaceGpsStation(0, changed, -1, 1);
    states.push_back(Describe(f.Data()));

    KxGpsTarget swapped = f.Data().GetStation(1)->GetTarget(1);
    swapped.d[0] = 2.0;
    ASSERT_EQ(f.geo.ReplaceGpsTarget(1, 0, swapped, 1, 1), 1);
    states.push_back(Describe(f.Data()));

    f.geo.DeletePoints({2}, 1); // 2003
    states.push_back(Describe(f.Data()));

    // The index -1 in the call below inserts a station instead of replacing one. The name 0999
    // sorts before 1001, so the insertion shifts the index of both loaded stations.
    KxGpsStation first(nullptr, {QStringLiteral("0999"), {}, 0, 0, 0, 0});
    KxGpsTarget t = swapped;
    t.name = QStringLiteral("2001");
    first.InsertTarget(0, t);
    f.geo.ReplaceGpsStation(-1, first, -1, 1);
    f.Data().SortStations(); // 0999 moves to the front: every record's station index is renumbered
    EXPECT_EQ(f.Data().GetStation(0)->GetName(), QStringLiteral("0999"));
    const QStringList last = Describe(f.Data());
    EXPECT_EQ(f.Modified(), 1);
    EXPECT_EQ(f.geo.GetModified(), 1);

    // Undo, newest first: the insertion, then the deletion, the baseline and the station.
    f.project.memory.Undo();
    EXPECT_EQ(Describe(f.Data()), states[3]);
    // Each undo steps back one edit: k = 2 is the state before the deletion, k = 1 before the
    // baseline change, k = 0 as loaded.
    for (int k = 2; k >= 0; --k) {
        f.project.memory.Undo();
        EXPECT_EQ(Describe(f.Data()), states[k]) << k;
    }
    EXPECT_EQ(f.project.memory.replayed, 4);
    EXPECT_EQ(f.Modified(), 0);
    for (int k = 1; k <= 3; ++k) {
        f.project.memory.Redo();
        EXPECT_EQ(Describe(f.Data()), states[k]) << k;
    }
    // The sorting ran after the insertion had been recorded, yet the redo alone must bring back
    // the sorted order that "last" describes.
    f.project.memory.Redo();
    EXPECT_EQ(Describe(f.Data()), last);
    EXPECT_EQ(f.Modified(), 1);
}

// The mark must rise with loading and removing GNSS data, stay down for a record of another kind,
// and fall again when the removal is undone.
TEST(KxGpsData, ModifiedStateFollowsTheGnssKindsOnly)
{
    Fixture f;
    ASSERT_EQ(f.geo.LoadGpsFile(kxtest::DataPath(QStringLiteral("gps/g1_baselines.8")), f.feedback), 1);
    EXPECT_EQ(f.Data().GetModified(), 1);
    EXPECT_EQ(f.geo.HasData(3), 1);
    EXPECT_EQ(f.geo.IsEmpty(), 0);
    EXPECT_EQ(f.geo.GetStationCount(3), 2);
    EXPECT_EQ(f.geo.GetStation(1, 3)->name, QStringLiteral("1002"));
    f.project.memory.SetModified(0, kGpsKinds, 3);
    // A record of kind 0 is none of 34, 35 and 36, so the GNSS data count as unmodified after it.
    f.project.memory.SaveRecord(0, 0, 0, nullptr, 1);
    EXPECT_EQ(f.Modified(), 0);
    EXPECT_EQ(f.geo.RemoveGps(), 1);
    EXPECT_EQ(f.Data().GetStationCount(), 0);
    EXPECT_EQ(f.Modified(), 1);
    // The removal is the newest entry, so this one undo restores both stations and leaves the
    // foreign record in place.
    f.project.memory.Undo();
    EXPECT_EQ(f.Data().GetStationCount(), 2);
    EXPECT_EQ(f.Modified(), 0);
}

// Numbers start at 0 and run on from station to station. Station 0 has four baselines, numbers 0
// to 3, and station 1 has two, numbers 4 and 5; so number 4 is baseline 0 of station 1, and
// baseline 1 of station 1 is 4 + 1 = 5. A station index of 2 or a number of 6 lies past the end
// and is refused.
TEST(KxGpsData, BaselinesAreNumberedOverTheStations)
{
    KxGpsData data;
    KxRecordingFeedback feedback;
    ASSERT_TRUE(data.ReadFile(kxtest::DataPath(QStringLiteral("gps/g1_baselines.8")), feedback));
    EXPECT_EQ(data.GetBaselineCount(false), 6);
    EXPECT_EQ(data.GetBaselineCount(true), 8);
    std::int64_t station = -1, baseline = -1;
    ASSERT_TRUE(data.GetBaselineIndex(4, station, baseline));
    EXPECT_EQ(station, 1);
    EXPECT_EQ(baseline, 0);
    EXPECT_EQ(data.GetBaselineNumber(1, 1), 5);
    EXPECT_EQ(data.GetBaselineNumber(2, 0), -1);
    EXPECT_FALSE(data.GetBaselineIndex(6, station, baseline));
    QStringList missing;
    EXPECT_TRUE(data.GetMissingTimes(&missing));
    EXPECT_EQ(missing,
              (QStringList{QStringLiteral("1001|2002"), QStringLiteral("1001|2004"), QStringLiteral("1002|1001")}));
    EXPECT_TRUE(data.HasMissingHeights());
}

TEST(KxGpsData, SortingKeepsTheFirstOfEqualNamesLikeASelectionSort)
{
    KxGpsData data;
    // A selection sort with exchanges: position 0 takes A in exchange for the first C; B and the first C stay.
    const char* names[] = {"C", "B", "A", "C"};
    for (int i = 0; i < 4; ++i) {
        // The x coordinate carries the position of insertion, which tells the two stations named C
        // apart after sorting.
        KxGpsStation s(nullptr, {QString::fromLatin1(names[i]), {}, 0, double(i), 0, 0});
        KxGpsTarget t;
        t.name = QStringLiteral("R");
        t.flags = 7;
        t.d[0] = i + 1;
        s.InsertTarget(0, t);
        ASSERT_TRUE(data.AddStation(s));
    }
    data.SortStations();
    QList<double> order;
    for (const KxGpsStation& s : data.GetStations()) {
        double wgs[3];
        s.GetWgs(wgs);
        order.push_back(wgs[0]);
    }
    EXPECT_EQ(order, (QList<double>{2, 1, 0, 3}));
    EXPECT_TRUE(data.IsSorted());
}

// The points alternate, S0, R0, S1, R1 and so on, so the point of station i has index 2i and that
// of its rover 2i + 1. Renaming every rover's point to its station's name makes all 20 stations
// collide with their own rover.
TEST(KxGpsData, UpdateNamesListsSixteenStationsAndMore)
{
    KxGeoFacadeTestProject project;
    KxGeoFacade geo(project);
    for (int i = 0; i < 20; ++i) {
        project.Add(qPrintable(QStringLiteral("S%1").arg(i)), 0, 0, 0);
        project.Add(qPrintable(QStringLiteral("R%1").arg(i)), 0, 0, 0);
    }
    KxGpsData& data = *geo.GetGpsData(1);
    for (int i = 0; i < 20; ++i) {
        KxGpsStation s(nullptr, {QStringLiteral("S%1").arg(i), {}, 0, 0, 0, 0});
        KxGpsTarget t;
        t.name = QStringLiteral("R%1").arg(i);
        t.flags = 7;
        t.d[0] = 1;
        s.InsertTarget(0, t);
        data.ReplaceStation(-1, s, -1, false);
    }
    for (int i = 0; i < 20; ++i)
        project.points[2 * i + 1].name = QStringLiteral("S%1").arg(i);
    KxRecordingFeedback feedback;
    EXPECT_FALSE(data.UpdateNames(true, feedback));
    ASSERT_EQ(feedback.Notes().size(), 1);
    const QString note = feedback.Notes()[0];
    // One line break stands before each of the 16 names S0 to S15 and one before the dots: 16 + 1
    // = 17.
    EXPECT_EQ(note.count(u'\n'), 17);
    EXPECT_TRUE(note.endsWith(QStringLiteral("S15\n...")));
}

} // namespace kxgpsdatatest

namespace kxgpsdatatest
{
// With 0 as second argument the call only counts the baselines concerned and leaves the texts
// alone; with 1 it replaces them and can be undone. Only the code in front of the first bar
// changes: VP|Rohr|2 becomes GP|Rohr|2.
TEST(KxGpsData, ObjectTypeCodesAreReplacedWithUndo)
{
    Fixture f;
    ASSERT_EQ(f.geo.LoadGpsFile(kxtest::DataPath(QStringLiteral("gps/g1_baselines.8")), f.feedback), 1);
    const QHash<QString, QString> codes{{QStringLiteral("VP"), QStringLiteral("GP")}};
    EXPECT_EQ(f.geo.ReplaceObjTypes(codes, 0), 2);
    EXPECT_EQ(f.Data().GetStation(0)->GetTargetPtr(0).objInfo, QStringLiteral("VP|Rohr|2"));
    EXPECT_EQ(f.geo.ReplaceObjTypes(codes, 1), 2);
    EXPECT_EQ(f.Data().GetStation(0)->GetTargetPtr(0).objInfo, QStringLiteral("GP|Rohr|2"));
    EXPECT_EQ(f.Data().GetStation(0)->GetTargetPtr(2).objInfo, QStringLiteral("GP"));
    f.project.memory.Undo();
    EXPECT_EQ(f.Data().GetStation(0)->GetTargetPtr(0).objInfo, QStringLiteral("VP|Rohr|2"));
}
} // namespace kxgpsdatatest
