// KxObsData's editing operations and their undo, and the check of observations against coordinates, on small
// hand-made stations.

#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"

#include "KxObsTestPoints.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
// Checks the editing of polar observations on stations small enough to work out by hand:
// replacing, deleting, scaling and recoding with their undo, the notice that the network is
// touched, the comparison with coordinates and the selection of points. Stations are added without
// undo records, so the log's count shows just the operation under test. The container finds points
// by name in a KxObsTestPoints table, and the tests then refer to them by their index there.
// EditShape reduces the stations to short texts such as "A:BC", which makes the order before and
// after an undo easy to compare.
KxObsTarget EditTarget(const char* name, double e, double dH = 0, double sigmaE = 0.003)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDistance | kxObsHeight;
    t.e = e;
    t.dH = dH;
    // The sign tells the kind of observation: a negative value marks a levelled sight length, zero
    // and above a tachymetric distance.
    t.sigmaE = sigmaE;
    t.sigmaDH = 0.001;
    return t;
}

/// A (net 0) at the origin, B (net 1) 100 m east 1 m higher, C 100 m north (no network), D 100 m east and north.
KxObsTestPoints& EditPoints()
{
    // Built once and shared by the tests that ask for it; those that change the selection use a
    // table of their own. The order matters, because the tests name points by index: A is 0, B 1,
    // C 2 and D 3.
    static KxObsTestPoints points(
        {{"A", 0, 0, 0, 10}, {"B", 1, 100, 0, 11}, {"C", -1, 0, 100, 10}, {"D", 2, 100, 100, 12}});
    return points;
}

// An ASSERT that fails here leaves this helper but not the calling test, which goes on without the
// station.
void EditAdd(KxObsData& data, const char* station, QList<KxObsTarget> targets)
{
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.AddStation({QString::fromLatin1(station), QString(), std::move(targets)}, true, feedback), 1);
}

// Shows names and order alone, so a changed distance does not appear in it and has to be checked
// separately.
QStringList EditShape(const KxObsData& data)
{
    QStringList shape;
    for (const KxObsStationRecord& s : data.GetStations()) {
        QString text = s.name + u':';
        for (const KxObsTarget& t : s.targets)
            text += t.name;
        shape.append(text);
    }
    return shape;
}
} // namespace

TEST(KxObsDataEdit, DeletePointsAndUndo)
{
    KxObsUndoLog undo;
    KxObsData data(&EditPoints(), &undo);
    EditAdd(data, "A", {EditTarget("B", 100), EditTarget("C", 100)});
    EditAdd(data, "B", {EditTarget("A", 100)});
    EditAdd(data, "D", {EditTarget("C", 100)});
    EditAdd(data, "C", {EditTarget("A", 100), EditTarget("B", 141)});
    // A station counts when it observes the point or stands on it: C is a target of A and D and
    // has its own station, which makes 3. D is nobody's target, so its own station is the one
    // counted.
    EXPECT_EQ(data.CountStations({2}), 3);
    EXPECT_EQ(data.CountStations({3}), 1);
    // C goes: A loses its target C, D (only C) and C's own station go.
    EXPECT_EQ(data.DeletePoints({2}, &undo), 3);
    // B had no part in C and stays as it was. Three stations were changed or removed, each with
    // its own undo record.
    EXPECT_EQ(EditShape(data), QStringList({"A:B", "B:A"}));
    EXPECT_EQ(undo.GetCount(), 3u);
    // Undo answers false once the log is empty, which ends the loop.
    while (data.Undo(undo)) {
    }
    // Each station returns to its old place, D before C, and A gets its target back behind B.
    EXPECT_EQ(EditShape(data), QStringList({"A:BC", "B:A", "D:C", "C:AB"}));
}

// A target between two network points replaced with undo: the notice comes once, and only with a network.
TEST(KxObsDataEdit, ReplacedNetworkTargetIsNoticedOnce)
{
    KxObsUndoLog undo;
    KxObsData data(&EditPoints(), &undo);
    EditAdd(data, "A", {EditTarget("B", 100), EditTarget("C", 100)});
    KxRecordingFeedback feedback;
    // A to C: C is no network point.
    ASSERT_TRUE(data.ReplaceObsTarget(1, 0, EditTarget("C", 100.01), 0, &undo));
    data.NotifyNetChanged(true, feedback);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // Without undo nothing is recorded or noticed.
    ASSERT_TRUE(data.ReplaceObsTarget(0, 0, EditTarget("B", 100.01), 0, nullptr));
    EXPECT_FALSE(data.IsNetworkTouched());
    ASSERT_TRUE(data.ReplaceObsTarget(0, 0, EditTarget("B", 100.02), 0, &undo));
    EXPECT_TRUE(data.IsNetworkTouched());
    data.NotifyNetChanged(true, feedback);
    // The first call asks the question and clears the mark, so this one has nothing left to say.
    data.NotifyNetChanged(true, feedback);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21290u);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("ObsData"));
    // Insert at the end, remove the first; out of range refused; undo goes back step by step.
    ASSERT_TRUE(data.ReplaceObsTarget(9, 1, EditTarget("D", 141), 0, &undo));
    // EditTarget sets no index; the container has looked up the name D among the points.
    EXPECT_EQ(data.GetStation(0)->targets.last().pointIndex, 3);
    ASSERT_TRUE(data.ReplaceObsTarget(0, -1, {}, 0, &undo));
    EXPECT_EQ(EditShape(data), QStringList({"A:CD"}));
    // Two targets are left, so 5 is out of range, and the next call names a station that does not
    // exist. Neither leaves a record, or the two undo steps below would not get back to "A:BC".
    EXPECT_FALSE(data.ReplaceObsTarget(5, 0, {}, 0, &undo));
    EXPECT_FALSE(data.ReplaceObsTarget(0, 0, {}, 3, &undo));
    ASSERT_TRUE(data.Undo(undo));
    ASSERT_TRUE(data.Undo(undo));
    EXPECT_EQ(EditShape(data), QStringList({"A:BC"}));
    // The two steps took back the removal and the insertion. The replacement before them stands,
    // so the distance is 100.02 and not 100.
    EXPECT_EQ(data.GetStation(0)->targets[0].e, 100.02);
}

TEST(KxObsDataEdit, RemovePolarUndoesAsOne)
{
    KxObsUndoLog undo;
    KxObsData data(&EditPoints(), &undo);
    // With no station there is nothing to remove, and the answer is false.
    EXPECT_FALSE(data.RemovePolar());
    EditAdd(data, "A", {EditTarget("B", 100)});
    EditAdd(data, "B", {EditTarget("A", 100)});
    EditAdd(data, "C", {EditTarget("A", 100)});
    ASSERT_TRUE(data.RemovePolar());
    EXPECT_EQ(data.GetStationCount(), 0);
    ASSERT_TRUE(data.Undo(undo));
    EXPECT_EQ(EditShape(data), QStringList({"A:B", "B:A", "C:A"}));
    // One step has brought back all three stations, and the log is empty: the removal was a single
    // record.
    EXPECT_FALSE(data.Undo(undo));
    // A container without points and without an undo log refuses the removal even though it holds
    // a station.
    KxObsData alone;
    EditAdd(alone, "A", {EditTarget("B", 100)});
    EXPECT_FALSE(alone.RemovePolar());
}

TEST(KxObsDataEdit, CopyIsWholeAndApart)
{
    KxObsData data(&EditPoints());
    EditAdd(data, "A", {EditTarget("B", 100)});
    EditAdd(data, "B", {EditTarget("A", 100)});
    const std::unique_ptr<KxObsData> copy = data.Copy();
    ASSERT_TRUE(copy);
    // Compared before the changes below, which then alter the copy alone.
    EXPECT_EQ(copy->GetStations(), data.GetStations());
    copy->ReplaceObsTarget(0, 0, EditTarget("B", 50), 0, nullptr);
    // No new station in place of the old one means removal.
    copy->ReplaceStation(1, std::nullopt, -1, nullptr);
    EXPECT_EQ(data.GetStationCount(), 2);
    EXPECT_EQ(data.GetStation(0)->targets[0].e, 100);
    EXPECT_EQ(copy->FindStation(QStringLiteral("B")), -1);
}

// 100.000 m * 1.0001 + 0.002 m = 100.012 m; levelling sight lengths (negative sigma E) keep theirs.
TEST(KxObsDataEdit, ScaleDistancesAndBack)
{
    KxObsUndoLog undo;
    KxObsData data(nullptr, &undo);
    // Refused on an empty container. It leaves no record either, as the count of 2 further down
    // confirms.
    EXPECT_FALSE(data.ScaleDistances(1.0001, 0.002, true, true, nullptr));
    // C carries the sigma E of -2, so its 35 m are a sight length and must come through the
    // scaling unchanged.
    EditAdd(data, "A", {EditTarget("B", 100.000), EditTarget("C", 35, 1, -2)});
    ASSERT_TRUE(data.ScaleDistances(1.0001, 0.002, true, true, nullptr));
    EXPECT_NEAR(data.GetStation(0)->targets[0].e, 100.012, 1e-12);
    EXPECT_EQ(data.GetStation(0)->targets[1].e, 35);
    // The third argument gives the direction. Back means subtracting first and dividing
    // afterwards: (100.012 - 0.002) / 1.0001 = 100.000.
    ASSERT_TRUE(data.ScaleDistances(1.0001, 0.002, false, false, nullptr));
    EXPECT_NEAR(data.GetStation(0)->targets[0].e, 100.000, 1e-12);
    ASSERT_TRUE(data.ScaleDistances(1.0001, 0.002, true, true, nullptr));
    // Three calls have scaled, but this last one and the first alone asked for a record with the
    // fourth argument.
    ASSERT_EQ(undo.GetCount(), 2u);
    ASSERT_TRUE(data.Undo(undo));
    EXPECT_NEAR(data.GetStation(0)->targets[0].e, 100.000, 1e-12);
    // A factor of 0 is refused; it would wipe out the distances and could not be divided out
    // again.
    EXPECT_FALSE(data.ScaleDistances(0, 0, true, false, nullptr));
}

// Distances 1 % long throughout: the median scale takes the factor, nothing is noted; one bad distance is.
TEST(KxObsDataEdit, CheckAgainstCoordinates)
{
    KxObsData data(&EditPoints());
    // The coordinates give 100 m to B and to C, so 101.0 is 1 % too long. X is not among the
    // points and has nothing to be compared with.
    EditAdd(data, "A", {EditTarget("B", 101.0, 1.0), EditTarget("C", 101.0, 0.004), EditTarget("X", 5)});
    EditAdd(data, "B", {EditTarget("D", 101.0, 1.0), EditTarget("C", 141.42135623730951 * 1.01, -1.0)});
    KxRecordingFeedback feedback;
    EXPECT_EQ(data.CheckObsAgainstCoords(0.001, 3, true, feedback), 0);
    // Of the five distances now known, four have the ratio 1.01, so the median stays there and the
    // bad one cannot pull it. Its surplus of 0.101 m divided by 1.01 is the 0.100 m of the note.
    EditAdd(data, "D", {EditTarget("A", 141.42135623730951 * 1.01 + 0.101, -2.0)});
    EXPECT_EQ(data.CheckObsAgainstCoords(0.05, 3, true, feedback), 1);
    // The same recorder served the first check, so a single note also means that the evenly
    // stretched distances raised none.
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_EQ(feedback.Notes()[0], QStringLiteral("ObsData: Die gemessene Strecke von Standpunkt D zum Zielpunkt A "
                                                  "weicht um 0.100 m von dem aus Koordinaten berechneten Wert ab."));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21280u);
    EXPECT_TRUE(feedback.Questions()[0].question.Message().contains(QStringLiteral("Im Standpunkt D ")));
    // Heights: A to C 0.004 m against 0; the others as the coordinates give them.
    KxRecordingFeedback heights;
    // With false as third argument the heights are compared. From A to C 0.004 m exceeds the
    // tolerance of 0.003 m, and the bad distance from D plays no part.
    EXPECT_EQ(data.CheckObsAgainstCoords(0.003, 4, false, heights), 1);
    ASSERT_EQ(heights.Notes().size(), 1);
    EXPECT_TRUE(heights.Notes()[0].contains(QStringLiteral("von Punkt A nach C weicht um 0.004 m")));
    EXPECT_TRUE(heights.Questions().isEmpty());
}

// Removing a network station and undoing it both touch the network; the notice needs a network and comes once.
TEST(KxObsDataEdit, StationUndoTouchesTheNetworkOnce)
{
    KxObsUndoLog undo;
    KxObsData data(&EditPoints(), &undo);
    EditAdd(data, "A", {EditTarget("B", 100)});
    KxRecordingFeedback feedback;
    ASSERT_TRUE(data.ReplaceStation(0, std::nullopt, -1, &undo));
    // Without a network there is no question, but the mark is cleared all the same, so the
    // question below comes from the undo alone.
    data.NotifyNetChanged(false, feedback);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_FALSE(data.IsNetworkTouched());
    ASSERT_TRUE(data.Undo(undo));
    data.NotifyNetChanged(true, feedback);
    data.NotifyNetChanged(true, feedback);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.Message(),
              QStringLiteral("Messwerte wurden verändert.\n\nBeachten Sie bitte, dass die Netzdaten unbeeinflusst "
                             "bleiben solange das Netz nicht neu mit den veränderten Messwerten aufgebaut wird."));
}

TEST(KxObsDataEdit, ObjectInfoOfPointsAndReplacedCodes)
{
    KxObsUndoLog undo;
    KxObsData data(nullptr, &undo);
    KxObsTarget b = EditTarget("B", 100);
    b.objInfo = QStringLiteral("2003 H=1");
    KxObsTarget c = EditTarget("C", 100);
    c.objInfo = QStringLiteral("10");
    EditAdd(data, "A", {b, c});
    KxRecordingFeedback feedback;
    data.AddStation({QStringLiteral("B"), QStringLiteral("1001"), {EditTarget("A", 100)}}, true, feedback);
    EXPECT_EQ(data.GetPointInfo(QStringLiteral("B")), QStringLiteral("1001")); // the station's own first
    EXPECT_EQ(data.GetPointInfo(QStringLiteral("C")), QStringLiteral("10"));
    // A has a station, yet its info is empty, and so is that of the target A seen from B; the
    // result is then no value at all.
    EXPECT_FALSE(data.GetPointInfo(QStringLiteral("A")));
    const QHash<QString, QString> codes{{QStringLiteral("2003"), QStringLiteral("2004")},
                                        {QStringLiteral("1001"), QStringLiteral("1002")}};
    // With false the fitting codes are counted and nothing is written: 2003 at the target B and
    // 1001 at the station B. The code 10 has no entry in the table.
    EXPECT_EQ(data.ReplaceObjTypes(codes, false), 2);
    EXPECT_EQ(data.GetStation(0)->targets[0].objInfo, QStringLiteral("2003 H=1"));
    EXPECT_EQ(data.ReplaceObjTypes(codes, true), 2);
    // The code alone is exchanged; what follows it, here " H=1", is kept.
    EXPECT_EQ(data.GetStation(0)->targets[0].objInfo, QStringLiteral("2004 H=1"));
    EXPECT_EQ(data.GetStation(0)->targets[1].objInfo, QStringLiteral("10"));
    EXPECT_EQ(data.GetStation(1)->objInfo, QStringLiteral("1002"));
    // Both stations were changed, each with a record of its own, and the counting run before left
    // none.
    ASSERT_EQ(undo.GetCount(), 2u);
    while (data.Undo(undo)) {
    }
    EXPECT_EQ(data.GetStation(0)->targets[0].objInfo, QStringLiteral("2003 H=1"));
    EXPECT_EQ(data.GetStation(1)->objInfo, QStringLiteral("1001"));
}

namespace
{
/// S observes A by tachymetry, B with sigma E exactly 0 (tachymetric too), C levelled and X, which the project
/// does not know; T observes D levelled. E is observed by nobody.
struct EditSelection
{
    // Declared before the data, which takes its address: members are built in this order and
    // destroyed in reverse, so the points outlive the container that refers to them.
    KxObsTestPoints points{{{"S", -1, 0, 0, 0},
                            {"A", -1, 1, 0, 0},
                            {"B", -1, 2, 0, 0},
                            {"C", -1, 3, 0, 0},
                            {"T", -1, 4, 0, 0},
                            {"D", -1, 5, 0, 0},
                            {"E", -1, 6, 0, 0}}};
    KxObsData data{&points};
    EditSelection()
    {
        // B's sigma E of exactly 0 tests the border between the kinds: it has to count as
        // tachymetric, since levelled needs a negative value.
        EditAdd(data, "S",
                {EditTarget("A", 10), EditTarget("B", 20, 0, 0), EditTarget("C", 30, 0.5, -3), EditTarget("X", 5)});
        EditAdd(data, "T", {EditTarget("D", 40, 0.2, -1)});
    }
};
} // namespace

TEST(KxObsDataEdit, SelectByObsTakesTheKindsAskedFor)
{
    struct Case
    {
        bool tachymetric, levelled;
        QStringList selected;
    };
    // S appears with either kind because it observes both, T with levelling alone. X is never
    // expected, having no point to select.
    const Case cases[] = {
        {true, false, {"S", "A", "B"}},
        {false, true, {"S", "C", "T", "D"}},
        {true, true, {"S", "A", "B", "C", "T", "D"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tachymetric << c.levelled);
        EditSelection s;
        // The result tells whether the selection of some point has changed, so asking for neither
        // kind answers false.
        EXPECT_EQ(s.data.SelectByObs(c.tachymetric, c.levelled, true), !c.selected.isEmpty());
        EXPECT_EQ(s.points.SelectedNames(), c.selected);
        // Selecting again changes nothing; deselecting takes back exactly these points.
        EXPECT_FALSE(s.data.SelectByObs(c.tachymetric, c.levelled, true));
        // E, at index 6, is selected by hand and observed from no station, so it must still be
        // selected after the observed points are taken back.
        s.points.SetSelected(6, true);
        EXPECT_EQ(s.data.SelectByObs(c.tachymetric, c.levelled, false), !c.selected.isEmpty());
        EXPECT_EQ(s.points.SelectedNames(), QStringList{"E"});
    }
}

TEST(KxObsDataEdit, SelectByStationTakesTheStationAndItsTargets)
{
    EditSelection s;
    // There are two stations, so 2 is just past the end; like -1 it is refused and selects
    // nothing.
    EXPECT_FALSE(s.data.SelectByStation(2, true));
    EXPECT_FALSE(s.data.SelectByStation(-1, true));
    EXPECT_TRUE(s.points.SelectedNames().isEmpty());
    EXPECT_TRUE(s.data.SelectByStation(1, true));
    EXPECT_EQ(s.points.SelectedNames(), (QStringList{"T", "D"}));
    EXPECT_TRUE(s.data.SelectByStation(0, true));
    // Named in the order of the points, not of the selection. Station 0 adds S and its targets to
    // what station 1 had selected, again without X.
    EXPECT_EQ(s.points.SelectedNames(), (QStringList{"S", "A", "B", "C", "T", "D"}));
    EXPECT_TRUE(s.data.SelectByStation(1, false));
    EXPECT_EQ(s.points.SelectedNames(), (QStringList{"S", "A", "B", "C"}));
    // T and D are no longer selected, so a second call changes nothing and answers false.
    EXPECT_FALSE(s.data.SelectByStation(1, false));
    // Has neither points nor stations, so even index 0 is refused.
    KxObsData detached;
    EXPECT_FALSE(detached.SelectByStation(0, true));
}
