// The station base shared by every kind of set-up, the hand-over of raw total-station and levelling set-ups to
// observation stations, and the binding of the stations' object infos to the object types.

#include "obs/KxStation.h"

#include "KxObsModelFixtures.h"
#include "KxObsTestPoints.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsData.h"
#include "obsmodel/KxObsStation.h"
#include "tachy/KxRawStation.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace stationsetuptest
{
using kxobsmodeltest::Target;

/// A set-up with one target of each value kind, one without values and a levelled one.
KxStation MixedSetUp()
{
    // The levelled target carries a distance beside its height difference, so it qualifies for
    // both hand-overs: LoadRawStation takes it for its values, LoadNivPart for its height.
    KxObsTarget levelled = Target(QStringLiteral("L"), kxObsDistance | kxObsHeight, 120, 0, 0.25, -3);
    // Flagged with sigmas but with no observed value, this target has to be left behind by
    // LoadRawStation.
    KxObsTarget bare = Target(QStringLiteral("X"), kxObsSigmas);
    // The order matters to the tests: E, R, H, Z, X and L take the indices 0 to 5. Once X is
    // dropped, L moves from 5 in the set-up to 4 in the loaded station.
    KxObsStationRecord record = kxobsmodeltest::Station(
        QStringLiteral("S1"),
        {Target(QStringLiteral("E"), kxObsDistance, 10), Target(QStringLiteral("R"), kxObsDirection, 0, 50),
         Target(QStringLiteral("H"), kxObsHeight, 0, 0, 1.5), Target(QStringLiteral("Z"), kxObsZenith, 2, 0, 99), bare,
         levelled});
    record.objInfo = QStringLiteral("GRENZ|7");
    record.selected = false;
    return KxStation(record);
}

// Reads the names through the accessors of KxStation, so the same helper serves a raw set-up and a
// KxObsStation loaded from it.
QStringList TargetNames(const KxStation& station)
{
    QStringList names;
    KxObsTarget t;
    for (qsizetype i = 0; i < station.GetTargetCount(); ++i) {
        station.GetTargetRecord(i, t);
        names << t.name;
    }
    return names;
}
} // namespace stationsetuptest

TEST(KxStation, StartsEmptyLinkedToNothingAndSelected)
{
    const KxStation station;
    EXPECT_TRUE(station.GetName().isEmpty());
    EXPECT_TRUE(station.GetInfo().isEmpty());
    EXPECT_EQ(station.GetStationIndex(), -1);
    EXPECT_EQ(station.GetTargetCount(), 0);
    EXPECT_TRUE(station.IsSelected());
    KxPoint position;
    EXPECT_FALSE(station.GetPos(position));
    // Filled beforehand, so that the null check below proves GetRect wrote to it although it
    // returned false.
    QRectF rect(1, 2, 3, 4);
    EXPECT_FALSE(station.GetRect(rect));
    EXPECT_TRUE(rect.isNull()) << "the rectangle is copied out even when empty";
    // A null pointer means no restriction: even a station without a position passes, whereas a
    // real rectangle, however large, does not contain it.
    EXPECT_TRUE(station.IsInRect(nullptr));
    const QRectF anywhere(-1e6, -1e6, 2e6, 2e6);
    EXPECT_FALSE(station.IsInRect(&anywhere)) << "an empty rectangle overlaps nothing";
    KxObsTarget t;
    // With no targets, index 0 already equals the count. The accessor throws instead of leaving
    // the record untouched.
    EXPECT_THROW(station.GetTargetRecord(0, t), std::out_of_range);
}

TEST(KxStation, NamesTakeAtMostSixteenCharacters)
{
    KxStation station;
    // The cases straddle the limit: 16 characters stay whole, the 17th is cut off at the end, and
    // an empty name is accepted.
    const struct
    {
        const char* given;
        const char* kept;
    } cases[] = {
        {"P1", "P1"}, {"1234567890123456", "1234567890123456"}, {"12345678901234567", "1234567890123456"}, {"", ""}};
    for (const auto& c : cases) {
        station.SetName(QString::fromLatin1(c.given));
        EXPECT_EQ(station.GetName(), QString::fromLatin1(c.kept)) << c.given;
    }
}

TEST(KxStation, DrawPointRoundsFromTheTopLeftCorner)
{
    // x = trunc((east - left) * scaleX + 0.5), y = trunc((top - north) * scaleY + 0.5), by hand.
    const struct
    {
        double east, north, scaleX, left, scaleY, top;
        int x, y;
    } cases[] = {{100, 200, 1, 0, 1, 300, 100, 100},
                 {10.49, 9.51, 2, 5, 2, 12, 11, 5},
                 {1000.2, 499.7, 0.5, 1000, 0.5, 500, 0, 0},
                 {5, 5, 10, 0, 10, 5.06, 50, 1}};
    // Second case: (10.49 - 5) * 2 + 0.5 = 11.48 gives x = 11, and (12 - 9.51) * 2 + 0.5 = 5.48
    // gives y = 5. Pixel rows grow downwards while north grows upwards, hence top minus north.
    for (const auto& c : cases) {
        const QPoint p = KxStation::GetDrawPoint(KxPoint(c.east, c.north), c.scaleX, c.left, c.scaleY, c.top);
        EXPECT_EQ(p, QPoint(c.x, c.y)) << c.east << " " << c.north;
    }
}

TEST(KxObsStation, FromASetUpTakesNameAndInfoButNoTargets)
{
    const KxStation setUp = stationsetuptest::MixedSetUp();
    const KxObsStation station(nullptr, setUp);
    EXPECT_EQ(station.GetName(), QStringLiteral("S1"));
    EXPECT_EQ(station.GetInfo(), QStringLiteral("GRENZ|7"));
    // Construction copies the identity of the set-up; its targets follow through LoadRawStation or
    // LoadNivPart, which pick different ones.
    EXPECT_EQ(station.GetTargetCount(), 0);
    EXPECT_FALSE(station.HasOrient());
    KxPoint position;
    EXPECT_FALSE(station.GetPos(position));
    EXPECT_EQ(station.GetData().name, QStringLiteral("S1"));
    EXPECT_TRUE(station.GetData().targets.isEmpty());
}

TEST(KxObsStation, RawSetUpsHandOverObservedValuesLevellingSetUpsHeightDifferences)
{
    const KxStation setUp = stationsetuptest::MixedSetUp();
    KxObsStation raw(nullptr, setUp);
    ASSERT_TRUE(raw.LoadRawStation(setUp));
    EXPECT_EQ(stationsetuptest::TargetNames(raw),
              QStringList({QStringLiteral("E"), QStringLiteral("R"), QStringLiteral("H"), QStringLiteral("Z"),
                           QStringLiteral("L")}))
        << "a target without any value stays behind";
    KxObsTarget original;
    // Index 5 here and 4 in the loaded station are the same target L, because X before it was not
    // taken over.
    setUp.GetTargetRecord(5, original);
    EXPECT_EQ(raw.GetTarget(4), original) << "every field copied";

    KxObsStation levelling(nullptr, setUp);
    ASSERT_TRUE(levelling.LoadNivPart(setUp));
    // E, R and Z have no height flag and are skipped. The distance and zenith angle of Z are not
    // turned into a height difference on the way.
    EXPECT_EQ(stationsetuptest::TargetNames(levelling), QStringList({QStringLiteral("H"), QStringLiteral("L")}));
    EXPECT_TRUE(levelling.GetTarget(1).IsLevelled());
    EXPECT_DOUBLE_EQ(levelling.GetTarget(1).e, 120);

    // Both loaders return false when the set-up gives them nothing to take, so a caller can tell
    // an empty result from a loaded one.
    const KxStation empty;
    KxObsStation none(nullptr, empty);
    EXPECT_FALSE(none.LoadRawStation(empty));
    EXPECT_FALSE(none.LoadNivPart(empty));
}

TEST(KxObsStation, PlacingKeepsTheRectangleAndInvalidatingEmptiesIt)
{
    // A lies 100 m due east of S, which agrees with the observed distance 100 and direction 100
    // gon, so the placed target falls inside the rectangle expected below.
    KxObsTestPoints points({{QStringLiteral("S"), -1, 1000, 2000, 0}, {QStringLiteral("A"), -1, 1100, 2000, 0}});
    KxObsStation station(&points,
                         kxobsmodeltest::Station(
                             QStringLiteral("S"),
                             {kxobsmodeltest::Target(QStringLiteral("A"), kxObsDistance | kxObsDirection, 100, 100)}));
    // The names have to be linked to the points before Reposition, which needs the coordinates of
    // S.
    station.AssignIndices();
    ASSERT_TRUE(station.Reposition(KxObsStation::kPlan));
    QRectF rect;
    ASSERT_TRUE(station.GetRect(rect));
    // 200 m around the station, the target inside.
    EXPECT_DOUBLE_EQ(rect.left(), 800);
    EXPECT_DOUBLE_EQ(rect.right(), 1200);
    // QRectF calls the smaller y its top, so top holds the lowest north, 2000 - 200 = 1800, and
    // bottom the highest.
    EXPECT_DOUBLE_EQ(rect.top(), 1800);
    EXPECT_DOUBLE_EQ(rect.bottom(), 2200);
    // Covers 1150 to 1160 east and 2150 to 2160 north, within 800 to 1200 and 1800 to 2200; the
    // other one starts far beyond both ranges.
    const QRectF near(1150, 2150, 10, 10);
    const QRectF far(5000, 5000, 10, 10);
    EXPECT_TRUE(station.IsInRect(&near));
    EXPECT_FALSE(station.IsInRect(&far));
    EXPECT_TRUE(station.Copy(true)->IsInRect(&near)) << "a copy with position keeps the rectangle";

    // Dropping the position also drops the rectangle, so the area that overlapped a moment ago no
    // longer matches.
    station.InvalidatePos(true);
    EXPECT_FALSE(station.GetRect(rect));
    EXPECT_FALSE(station.IsInRect(&near));
}

TEST(KxStation, ObjectInfosAreBoundToTheObjectTypesByTheirCodes)
{
    KxObjectTypes types;
    // The table has to know GRENZ before the stations are bound, since its spelling there is what
    // the infos are corrected to.
    ASSERT_NE(types.GetObjectType(QStringLiteral("GRENZ"), 1, 0), nullptr);
    KxObsTarget spelt = kxobsmodeltest::Target(QStringLiteral("A"), kxObsDistance);
    // Differs from the table in case alone. Binding replaces the code before the bar and keeps the
    // rest, so grenz|12 becomes GRENZ|12.
    spelt.objInfo = QStringLiteral("grenz|12");
    KxObsTarget unknown = kxobsmodeltest::Target(QStringLiteral("B"), kxObsDistance);
    unknown.objInfo = QStringLiteral("NEUCODE");
    KxObsTarget none = kxobsmodeltest::Target(QStringLiteral("C"), kxObsDistance);
    KxObsStationRecord record = kxobsmodeltest::Station(QStringLiteral("S"), {spelt, unknown, none});
    record.objInfo = QStringLiteral("GRENZ");
    KxObsData store;
    KxObsStationRecord second = record;
    second.name = QStringLiteral("T");
    store.ReplaceStation(-1, record, -1, nullptr);
    store.ReplaceStation(-1, second, -1, nullptr);

    // The result counts changed texts, not bound infos: GRENZ of the station already fits, NEUCODE
    // keeps its spelling and the empty info is skipped, which leaves one per station.
    EXPECT_EQ(store.UpdateObjTypePointers(types), 2) << "one spelling changed per station";
    for (const KxObsStationRecord& s : store.GetStations()) {
        EXPECT_EQ(s.objInfo, QStringLiteral("GRENZ"));
        EXPECT_EQ(s.targets[0].objInfo, QStringLiteral("GRENZ|12")) << "the code as the table spells it";
        EXPECT_EQ(s.targets[1].objInfo, QStringLiteral("NEUCODE"));
        EXPECT_TRUE(s.targets[2].objInfo.isEmpty()) << "no info does not become the default type";
    }
    EXPECT_NE(types.GetObjectType(QStringLiteral("NEUCODE"), 0, 0), nullptr) << "an unknown code gets its type";
    EXPECT_EQ(store.UpdateObjTypePointers(types), 0) << "bound once, nothing changes again";

    // Built from a stored record, the station inherits the corrected spelling and has nothing left
    // to change.
    KxObsStation station(nullptr, store.GetStations().front());
    EXPECT_EQ(station.UpdateObjTypePointers(types), 0);
}

TEST(KxObsStation, PointListsAndRemovedTargets)
{
    // The position in this list is the index HasPoint is asked for: A is 0, S is 1 and C is 2. The
    // target X has no point here.
    KxObsTestPoints points(
        {{QStringLiteral("A"), -1, 0, 0, 0}, {QStringLiteral("S"), -1, 0, 0, 0}, {QStringLiteral("C"), -1, 0, 0, 0}});
    KxObsStation station(
        &points,
        kxobsmodeltest::Station(QStringLiteral("S"), {kxobsmodeltest::Target(QStringLiteral("C"), kxObsDistance),
                                                      kxobsmodeltest::Target(QStringLiteral("X"), kxObsDistance),
                                                      kxobsmodeltest::Target(QStringLiteral("A"), kxObsDistance)}));
    station.AssignIndices();
    // Index 1 is the station itself and 2 a target; in {7, 0} one hit is enough. An empty list
    // finds nothing, and neither does -1, although X is without a point.
    const struct
    {
        QList<std::int64_t> indices;
        bool found;
    } cases[] = {{{1}, true}, {{2}, true}, {{7, 0}, true}, {{5}, false}, {{}, false}, {{-1}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(station.HasPoint(c.indices), c.found) << c.indices.size();

    // GetRealIndex leads from the rank by name to the place in the target list: A ranks first but
    // was entered last, at place 2.
    ASSERT_EQ(station.GetRealIndex(0, 0), 2) << "A first by names";
    station.RemoveTarget(2);
    EXPECT_EQ(station.GetTargetCount(), 2);
    EXPECT_EQ(station.GetRealIndex(0, 0), 0) << "the order of names is built again: C";
    EXPECT_EQ(station.GetRealIndex(1, 0), 1);
    // A was known to the station through the removed target alone, so its point index must be gone
    // too.
    EXPECT_FALSE(station.HasPoint(QList<std::int64_t>{0}));
    EXPECT_THROW(station.RemoveTarget(2), std::out_of_range);
}

TEST(KxObsStation, ARawSetUpHandsOverItsTargetsWithoutTheirKeys)
{
    tag_OBJINFO info;
    KxRawStation raw(QStringLiteral("S1"), info, 1, 9);
    EXPECT_EQ(raw.GetName(), QStringLiteral("S1").rightJustified(16)) << "the Z-file's right-aligned field";
    // A raw target's name is a key: the name right-aligned in 16 characters plus one set
    // character. The hand-over has to strip both to get A1.
    KxObsTarget reduced =
        kxobsmodeltest::Target(QStringLiteral("A1").rightJustified(16) + u'1', kxObsDistance | kxObsDirection, 25, 100);
    // No value flags at all, so this target counts in the raw station but is not handed over.
    KxObsTarget working = kxobsmodeltest::Target(QStringLiteral("B2").rightJustified(16) + u'0', 0);
    raw.InsertTarget(0, reduced);
    raw.InsertTarget(1, working);
    raw.Select(false);
    // Going through the base reference checks that the base's accessors reach the targets and the
    // selection kept by the raw station.
    const KxStation& setUp = raw;

    KxObsStation station(nullptr, setUp);
    ASSERT_TRUE(station.LoadRawStation(setUp));
    EXPECT_EQ(station.GetName(), QStringLiteral("S1"));
    ASSERT_EQ(station.GetTargetCount(), 1) << "a target the reduction left without values stays behind";
    EXPECT_EQ(station.GetTarget(0).name, QStringLiteral("A1")) << "no set character, no blanks";
    EXPECT_DOUBLE_EQ(station.GetTarget(0).e, 25);
    EXPECT_FALSE(setUp.IsSelected());
    KxObsTarget t;
    // The raw station still holds both targets, so index 2 is the first one past the end.
    EXPECT_THROW(setUp.GetTargetRecord(2, t), std::out_of_range);
    EXPECT_THROW(raw.GetTargetPtr(-1), std::out_of_range);
}
