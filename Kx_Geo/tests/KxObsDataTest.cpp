// KxObsData: the station list - adding with the identity check, replacing and undoing, selection, sorting,
// name checks and counts - on small hand-made stations.

#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"

#include "KxObsTestPoints.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
// Every value is filled in whatever the flags say, so the flags alone decide which of them the
// target really holds. The sign of sigmaE matters too: a negative one, together with distance and
// height, marks a levelled target.
KxObsTarget DataTarget(const char* name, uint32_t flags, double e = 10, double sigmaE = 0.003)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.e = e;
    t.hz = 12.5;
    t.dH = 0.5;
    t.sigmaE = sigmaE;
    t.sigmaHz = 0.0003;
    t.sigmaDH = 0.001;
    return t;
}

KxObsStationRecord DataStation(const char* name, QList<KxObsTarget> targets)
{
    return {QString::fromLatin1(name), QString(), std::move(targets)};
}

// A target with this word has a direction, so a station needs two such targets to keep both
// directions.
constexpr uint32_t kxDataPolar = kxObsDistance | kxObsDirection;

// The names come in store order, so a comparison checks the positions as well as the content.
QStringList DataNames(const KxObsData& data)
{
    QStringList names;
    for (const KxObsStationRecord& s : data.GetStations())
        names.append(s.name);
    return names;
}
} // namespace

TEST(KxObsData, IdenticalStationIsRefusedWithANote)
{
    KxObsData data;
    KxRecordingFeedback feedback;
    // Two directions orient the station, so nothing is dropped on adding and the stored record
    // keeps both targets whole.
    const KxObsStationRecord a = DataStation("A", {DataTarget("B", kxDataPolar), DataTarget("C", kxDataPolar)});
    ASSERT_EQ(data.AddStation(a, false, feedback), 1);
    // The same targets in another order are the same station.
    KxObsStationRecord again = a;
    // Swapping gives C, B, while the store holds B, C. The check must therefore compare the
    // targets without regard to their order.
    std::swap(again.targets[0], again.targets[1]);
    EXPECT_EQ(data.AddStation(again, false, feedback), 0);
    ASSERT_EQ(feedback.Notes().size(), 1);
    // The note lists the targets as the refused record has them, C before B, and not as they are
    // stored.
    EXPECT_EQ(feedback.Notes()[0], QStringLiteral("ObsData: Der Standpunkt A mit den Zielen C, B ist bereits mit "
                                                  "identischen Messwerten vorhanden und wird nicht nochmals "
                                                  "hinzugefügt."));
    // Without the check, or with one value changed, it is added.
    EXPECT_EQ(data.AddStation(again, true, feedback), 1);
    // The distance goes from 10 to 10.001. This small difference already makes it another station,
    // although the check is on.
    again.targets[0].e += 0.001;
    EXPECT_EQ(data.AddStation(again, false, feedback), 1);
    EXPECT_EQ(data.GetStationCount(), 3);
    // Three stations are now called A; the search returns the first of them, and -1 for a name
    // that is not there.
    EXPECT_EQ(data.FindStation(QStringLiteral("A")), 0);
    EXPECT_EQ(data.FindStation(QStringLiteral("Z")), -1);
}

TEST(KxObsData, SingleDirectionDoesNotStay)
{
    KxObsData data;
    KxRecordingFeedback feedback;
    // One direction beside a distance: the direction goes, the distance target stays.
    ASSERT_EQ(data.AddStation(DataStation("A", {DataTarget("B", kxObsDirection), DataTarget("C", kxObsDistance)}),
                              false, feedback),
              1);
    ASSERT_EQ(data.GetStation(0)->targets.size(), 1);
    EXPECT_EQ(data.GetStation(0)->targets[0].name, QStringLiteral("C"));
    // A station with a single direction alone keeps nothing and is refused.
    EXPECT_EQ(data.AddStation(DataStation("D", {DataTarget("B", kxObsDirection)}), false, feedback), 0);
    // Two directions orient the station: both stay.
    ASSERT_EQ(data.AddStation(DataStation("E", {DataTarget("B", kxDataPolar), DataTarget("C", kxObsDirection)}),
                              false, feedback),
              1);
    // E has index 1, because the refused D took no place in the list.
    EXPECT_EQ(data.GetStation(1)->targets.size(), 2);
    // An index past the end gives a null pointer, so callers have to test it before use.
    EXPECT_EQ(data.GetStation(2), nullptr);
}

TEST(KxObsData, ReplaceStationAndUndoEachChange)
{
    // The number after the name tells network points (0 and 1 for A and B) from others (-1 for C).
    // Only a station and target that are both network points touch the network.
    KxObsTestPoints points({{"A", 0, 0, 0, 0}, {"B", 1, 100, 0, 0}, {"C", -1, 0, 100, 0}});
    KxObsUndoLog undo;
    KxObsData data(&points, &undo);
    KxRecordingFeedback feedback;
    // These two additions leave no undo record although the store knows the log; only the three
    // replacements below are counted.
    data.AddStation(DataStation("C", {DataTarget("A", kxObsDistance)}), true, feedback);
    data.AddStation(DataStation("A", {DataTarget("B", kxObsDistance)}), true, feedback);

    // Index -1 with insert position 0 puts the station first.
    EXPECT_FALSE(data.ReplaceStation(-1, DataStation("N", {DataTarget("A", kxObsDistance)}), 0, &undo));
    EXPECT_EQ(DataNames(data), QStringList({"N", "C", "A"}));
    // Removing A, whose target B is a network point from the network point A, touches the network.
    EXPECT_FALSE(data.IsNetworkTouched());
    // An empty record removes the station at the index, and the old one is returned. A stands at 2
    // here because N was inserted in front.
    const auto removed = data.ReplaceStation(2, std::nullopt, -1, &undo);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->name, QStringLiteral("A"));
    EXPECT_TRUE(data.IsNetworkTouched());
    // The mark stays set until it is reset, so without this line the next check would still see
    // the removal of A.
    data.ResetNetworkTouched();
    // Replacing C (not a network point) does not.
    data.ReplaceStation(1, DataStation("X", {DataTarget("A", kxObsDistance)}), -1, &undo);
    EXPECT_FALSE(data.IsNetworkTouched());
    EXPECT_EQ(DataNames(data), QStringList({"N", "X"}));
    // Insertion, removal and replacement save one record each, while the modified value stays 1
    // however many changes were made.
    EXPECT_EQ(undo.GetCount(), 3u);
    EXPECT_EQ(data.GetModified(), 1u);

    // The records are taken back in reverse order: X becomes C again, then A returns at index 2,
    // then N goes. Each record is tied to a position, so another order would hit the wrong
    // station.
    ASSERT_TRUE(data.Undo(undo));
    EXPECT_EQ(DataNames(data), QStringList({"N", "C"}));
    ASSERT_TRUE(data.Undo(undo));
    EXPECT_EQ(DataNames(data), QStringList({"N", "C", "A"}));
    EXPECT_TRUE(data.IsNetworkTouched()); // the network station came back
    // The restored target B points to entry 1 of the point list again.
    EXPECT_EQ(data.GetStation(2)->targets[0].pointIndex, 1);
    ASSERT_TRUE(data.Undo(undo));
    EXPECT_EQ(DataNames(data), QStringList({"C", "A"}));
    // With the log used up, Undo returns false and leaves the store as it is.
    EXPECT_FALSE(data.Undo(undo));
    EXPECT_EQ(data.FindStation(QStringLiteral("A")), 1);
}

TEST(KxObsData, SelectStationsByExactFlagWord)
{
    KxObsData data;
    KxRecordingFeedback feedback;
    const uint32_t levelled = kxObsDistance | kxObsHeight;
    // All three stations hold levelled targets, but only L has exactly this flag word on every
    // one. M has the sigma flags as well, and P has one polar target among its two.
    data.AddStation(DataStation("L", {DataTarget("B", levelled), DataTarget("C", levelled)}), true, feedback);
    data.AddStation(DataStation("M", {DataTarget("B", levelled | kxObsSigmas)}), true, feedback);
    data.AddStation(DataStation("P", {DataTarget("B", levelled), DataTarget("C", kxDataPolar)}), true, feedback);
    // This call must leave nothing selected, whatever the flags of the stations are.
    data.SelectStations(false, 0);
    EXPECT_EQ(data.GetSelection(), QList<bool>({false, false, false}));
    data.SelectStations(true, levelled);
    EXPECT_EQ(data.GetSelection(), QList<bool>({true, false, false}));
    data.InvertSelection();
    EXPECT_EQ(data.GetSelection(), QList<bool>({false, true, true}));
    // The list replaces the whole selection and has one entry for each station, in store order.
    data.SetSelection({true, true, false});
    EXPECT_EQ(data.GetSelection(), QList<bool>({true, true, false}));
}

TEST(KxObsData, SortIsStableAndNamesCompareAsTheProject)
{
    KxObsData data;
    KxRecordingFeedback feedback;
    // The names are added out of order. The target X marks the station a, so that a and A differ
    // in content although their names count as equal.
    for (const char* name : {"10", "2", "B", "a", "A"})
        data.AddStation(DataStation(name, {DataTarget(name[0] == 'a' ? "X" : "Y", kxObsDistance)}), true, feedback);
    EXPECT_FALSE(data.IsSorted());
    // Without case, A and a are the same name: a stays before A; numbers come first by value.
    EXPECT_TRUE(data.HasEqualStations());
    data.Sort();
    EXPECT_TRUE(data.IsSorted());
    // 2 comes before 10 because numbers compare by value; as plain text, 10 would come first.
    EXPECT_EQ(DataNames(data), QStringList({"2", "10", "a", "A", "B"}));
    // The search ignores case too, so A finds the station a at index 2, the first of the two equal
    // names.
    EXPECT_EQ(data.FindStation(QStringLiteral("A")), 2);
    EXPECT_EQ(data.FindStation(QStringLiteral("b")), 4);
}

TEST(KxObsData, UpdateNamesListsSixteenStationsAndMore)
{
    // Station Si observed point Ti; then the project renames every Ti to Si.
    QList<KxObsTestPoints::Point> list;
    for (int i = 0; i < 20; ++i)
        list.append({QStringLiteral("T%1").arg(i), -1, 0, 0, 0});
    KxObsTestPoints points(list);
    KxObsData data(&points);
    KxRecordingFeedback feedback;
    for (int i = 0; i < 20; ++i) {
        KxObsTarget t = DataTarget("", kxObsDistance);
        t.name = QStringLiteral("T%1").arg(i);
        data.AddStation({QStringLiteral("S%1").arg(i), QString(), {t}}, true, feedback);
    }
    // While the names still agree the result is true; the later false means that some station has
    // a target of its own name.
    EXPECT_TRUE(data.UpdateNames(true, feedback));
    for (int i = 0; i < 20; ++i)
        points.m_points[i].name = QStringLiteral("S%1").arg(i);
    EXPECT_FALSE(data.UpdateNames(true, feedback));
    // The target took over the new name although the call returned false, so the result tells of
    // the clash and not of a failed update.
    EXPECT_EQ(data.GetStation(19)->targets[0].name, QStringLiteral("S19"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& q = feedback.Questions()[0].question;
    EXPECT_EQ(q.textId, 21273u);
    EXPECT_EQ(q.module, QStringLiteral("ObsData"));
    const QStringList lines = q.Message().split(u'\n');
    // One heading line, 16 station names and the dots: of the 20 stations S0 to S15 are listed and
    // four are cut off.
    ASSERT_EQ(lines.size(), 1 + 16 + 1);
    EXPECT_EQ(lines[1], QStringLiteral("S0"));
    EXPECT_EQ(lines[16], QStringLiteral("S15"));
    EXPECT_EQ(lines[17], QStringLiteral("..."));
    // Without report nothing is shown.
    EXPECT_FALSE(data.UpdateNames(false, feedback));
    EXPECT_EQ(feedback.Questions().size(), 1);
}

TEST(KxObsData, CountsPositionsAndKinds)
{
    KxObsData data;
    KxRecordingFeedback feedback;
    const uint32_t levelled = kxObsDistance | kxObsHeight;
    data.AddStation(DataStation("A", {DataTarget("B", levelled, 30, -2), DataTarget("C", kxObsHeight)}), true,
                    feedback);
    data.AddStation(DataStation("D", {DataTarget("E", kxObsZenith, 0, 0.13)}), true, feedback);
    EXPECT_EQ(data.CountTargets(false), 3);
    EXPECT_EQ(data.CountTargets(true), 5);
    std::int64_t counts[2];
    // The return value is the sum of both counters: 2 for the height differences of B and C, and 1
    // for the zenith angle of E.
    EXPECT_EQ(data.CountHeights(counts), 3);
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[1], 1);
    // Both start at -1, so the expected values can only come from the call.
    std::int64_t s = -1;
    std::int64_t t = -1;
    // Positions run on across the stations: 0 and 1 are the targets of A, so 2 is the first target
    // of D. Position 3 is past the end and gives false.
    ASSERT_TRUE(data.GetObsPosition(2, s, t));
    EXPECT_EQ(s, 1);
    EXPECT_EQ(t, 0);
    EXPECT_FALSE(data.GetObsPosition(3, s, t));
    // The levelled target's sight length is no distance; its height difference is levelled.
    struct KindCase
    {
        unsigned kind;
        bool held;
    } cases[] = {{3, false}, {4, false}, {6, true}, {7, true}, {8, true}};
    for (const KindCase& c : cases)
        EXPECT_EQ(data.HasObsType(c.kind), c.held) << c.kind;
}

TEST(KxObsData, PointIndicesFollowInsertionsAndDeletions)
{
    KxObsTestPoints points({{"A", -1, 0, 0, 0}, {"B", -1, 0, 0, 0}, {"C", -1, 0, 0, 0}, {"D", -1, 0, 0, 0}});
    KxObsData data(&points);
    KxRecordingFeedback feedback;
    data.AddStation(DataStation("A", {DataTarget("B", kxObsDistance), DataTarget("C", kxObsDistance),
                                      DataTarget("D", kxObsDistance), DataTarget("Q", kxObsDistance)}),
                    true, feedback);
    // The indices are read afresh on each call, so one helper shows the state after every update.
    const auto indices = [&] {
        QList<std::int64_t> out;
        for (const KxObsTarget& t : data.GetStation(0)->targets)
            out.append(t.pointIndex);
        return out;
    };
    // Q is not in the point list and keeps -1 through all the updates below.
    EXPECT_EQ(indices(), QList<std::int64_t>({1, 2, 3, -1}));
    // Five points are inserted at 2: indices from 2 on move up by five (2 to 7, 3 to 8), and B at
    // 1 stays.
    data.UpdatePoints(2, 5);
    EXPECT_EQ(indices(), QList<std::int64_t>({1, 7, 8, -1}));
    // The point at 7 is deleted: C pointed to it and gets -1, and D moves down from 8 to 7.
    data.UpdatePoints(7, -1);
    EXPECT_EQ(indices(), QList<std::int64_t>({1, -1, 7, -1}));
    // A count of 0 changes nothing, even though the position 0 lies before all indices.
    data.UpdatePoints(0, 0);
    EXPECT_EQ(indices(), QList<std::int64_t>({1, -1, 7, -1}));
}
