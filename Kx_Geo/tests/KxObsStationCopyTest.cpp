// KxObsStation: user targets made from project points (given sigmas or the store's default rules), copies with and
// without the position, object infos by name, the attribute count, setting the position, and the normal-height
// reduction of a station's height differences (worked by hand below).

#include "obsmodel/KxObsStation.h"

#include "KxObsModelFixtures.h"
#include "KxObsTestPoints.h"
#include "api/KxDatum.h"
#include "obs/KxObsData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace copytest
{
// Position in the list is the point index: S is 0, T is 1 (1000 m north of S and 100 m higher), U
// is 2 (500 m east). Tests pass these indices to AddUserTarget and key attributes by them, so a
// new point belongs at the end. Each call returns a fresh table that a test may give attributes or
// a datum without touching the others.
KxObsTestPoints Points()
{
    return KxObsTestPoints({{QStringLiteral("S"), -1, 0, 0, 100},
                            {QStringLiteral("T"), -1, 0, 1000, 200},
                            {QStringLiteral("U"), -1, 500, 0, 1e100}});
}

// The station gets the address of points and goes on using it after this function returns, so
// callers keep the table in a local declared before the station; a temporary would dangle.
// AssignIndices links the station and its targets to the points by name.
KxObsStation Station(const KxObsPoints& points, QList<KxObsTarget> targets, const QString& info = QString())
{
    KxObsStation station(&points, KxObsStationRecord{QStringLiteral("S"), info, std::move(targets)});
    station.AssignIndices();
    return station;
}
/// Bouguer anomalies (type 0) of S and T in attribute "G" and coefficients k1 to k4.
KxObsOrtho::Params Anomalies(KxObsTestPoints& points, const char* atS, const char* atT, std::array<double, 4> k)
{
    // The keys are the indices of S and T from Points(), and the values are text as in a project
    // attribute. U gets no anomaly.
    points.attributes[QStringLiteral("G")] = {{0, QString::fromLatin1(atS)}, {1, QString::fromLatin1(atT)}};
    KxObsOrtho::Params params;
    params.attributeName = QStringLiteral("G");
    // Copies k1 to k4 in order, so coeff must have room for four values.
    std::copy(k.begin(), k.end(), params.coeff);
    return params;
}
} // namespace copytest

// The middle value, 45.678, belongs to the direction, which is not among the asked flags, so hz
// and sigmaHz must stay 0 although numbers for both are passed in. The store may be null here
// because the sigmas are given.
TEST(KxObsStationCopy, UserTargetTakesOnlyTheAskedValuesAndTheGivenSigmas)
{
    const KxObsTestPoints points = copytest::Points();
    KxObsStation station = copytest::Station(points, {});
    const double values[3] = {123.456, 45.678, 1.234};
    const double sigmas[3] = {0.002, 0.0005, 0.003};
    ASSERT_TRUE(station.AddUserTarget(1, values, kxObsDistance | kxObsHeight | kxObsZenith, sigmas, nullptr));
    ASSERT_EQ(station.GetTargetCount(), 1);
    const KxObsTarget& t = station.GetTarget(0);
    EXPECT_EQ(t.name, QStringLiteral("T"));
    // The new target carries the name of point 1 but no link to it; linking is left to
    // AssignIndices.
    EXPECT_EQ(t.pointIndex, -1);
    // The asked zenith flag does not arrive: the third value is stored as a height difference, and
    // dH cannot be both that and a zenith angle. kxObsSigmas is added because sigmas came with the
    // values.
    EXPECT_EQ(t.flags, uint32_t(kxObsDistance | kxObsHeight | kxObsSigmas));
    EXPECT_EQ(t.e, 123.456);
    EXPECT_EQ(t.hz, 0);
    EXPECT_EQ(t.dH, 1.234);
    EXPECT_EQ(t.sigmaE, 0.002);
    EXPECT_EQ(t.sigmaHz, 0);
    EXPECT_EQ(t.sigmaDH, 0.003);
    EXPECT_EQ(t.ih, 0);
    EXPECT_EQ(t.th, 0);
}

TEST(KxObsStationCopy, UserTargetWithoutSigmasTakesTheStoreDefaults)
{
    // The default rules: a distance 4 mm + 4 ppm (100 m: 4.4 mm), a direction 0.3 mgon + 0.15 mgon at 1000 m
    // (0.45 mgon), a height difference 1 mm.
    const KxObsTestPoints points = copytest::Points();
    // A store as constructed, with no rules loaded, already supplies the default rules.
    const KxObsData data;
    KxObsStation station = copytest::Station(points, {});
    const double values[3] = {100, 10, 0.5};
    ASSERT_TRUE(station.AddUserTarget(2, values, kxObsDistance | kxObsDirection | kxObsHeight, nullptr, &data));
    const KxObsTarget& t = station.GetTarget(0);
    EXPECT_TRUE(t.Has(kxObsSigmas));
    // The ppm part goes by the observed 100 m: 4 + 0.4 = 4.4 mm. The 500 m between the coordinates
    // of S and U would give 6 mm.
    EXPECT_NEAR(t.sigmaE, 0.0044, 1e-12);
    EXPECT_NEAR(t.sigmaHz, 0.00045, 1e-12);
    EXPECT_NEAR(t.sigmaDH, 0.001, 1e-12);
}

// The three refusals are an index one past the last point, a negative index, and a station without
// a point table, where even index 0 names nothing.
TEST(KxObsStationCopy, UserTargetOfAMissingPointIsRefused)
{
    const KxObsTestPoints points = copytest::Points();
    KxObsStation station = copytest::Station(points, {});
    const double values[3] = {1, 2, 3};
    EXPECT_FALSE(station.AddUserTarget(3, values, kxObsDistance, nullptr, nullptr));
    EXPECT_FALSE(station.AddUserTarget(-1, values, kxObsDistance, nullptr, nullptr));
    KxObsStation unbound(nullptr, KxObsStationRecord{QStringLiteral("S"), QString(), {}});
    EXPECT_FALSE(unbound.AddUserTarget(0, values, kxObsDistance, nullptr, nullptr));
    // Counts cannot be negative, so a sum of 0 proves that neither station kept a half-made
    // target.
    EXPECT_EQ(station.GetTargetCount() + unbound.GetTargetCount(), 0);
}

TEST(KxObsStationCopy, CopyKeepsLinksAndTakesThePositionOnlyWhenAsked)
{
    using kxobsmodeltest::Target;
    const KxObsTestPoints points = copytest::Points();
    KxObsStation station =
        copytest::Station(points, {Target(QStringLiteral("T"), kxObsDistance | kxObsDirection, 1000, 0),
                                   Target(QStringLiteral("U"), kxObsDistance | kxObsDirection, 500, 100)});
    // Without this step the station would have no position or orientation, and the two kinds of
    // copy could not be told apart.
    ASSERT_TRUE(station.Reposition(KxObsStation::kPlan));
    ASSERT_TRUE(station.HasOrient());

    const std::unique_ptr<KxObsStation> bare = station.Copy(false);
    EXPECT_EQ(bare->Record(), station.Record());
    // AssignIndices is not called on the copy, so index 0 shows that the link itself was carried
    // over.
    EXPECT_EQ(bare->GetStationIndex(), 0);
    KxPoint position;
    EXPECT_FALSE(bare->GetPos(position));
    EXPECT_FALSE(bare->HasOrient());

    const std::unique_ptr<KxObsStation> placed = station.Copy(true);
    ASSERT_TRUE(placed->GetPos(position));
    EXPECT_EQ(position.x, 0);
    EXPECT_EQ(position.y, 0);
    // Compared exactly, since the copy must hold the very same number.
    EXPECT_EQ(placed->Orientation(), station.Orientation());
    // T at bearing 0 is read as 0 and U at bearing 100 as 100, so the orientation is zero but may
    // come out just below 400, because bearings in the suite's gon fall slightly short of 100. The
    // remainder maps such a value to a tiny negative one.
    EXPECT_NEAR(std::remainder(placed->Orientation(), 400), 0, 1e-8);
}

TEST(KxObsStationCopy, CopyOfAReducedStationIsNotReducedAgain)
{
    // Points and station reach the datum through a plain pointer, so it is declared first and
    // destroyed last.
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxobsmodeltest::Utm32(), QString()), 1);
    // The leading 32 of the easting is the UTM zone; the remaining 750000 lies 250 km east of the
    // central meridian at 500000. The projection scale there is about 0.9996 * (1 + 250^2 / (2 *
    // 6380^2)) = 1.0004, some 0.4 m on 1000 m.
    KxObsTestPoints points(
        {{QStringLiteral("S"), -1, 32750000, 5300000, 0}, {QStringLiteral("N"), -1, 32750000, 5301000, 0}});
    points.datum = &utm;
    KxObsStation station =
        copytest::Station(points, {kxobsmodeltest::Target(QStringLiteral("N"), kxObsDistance, 1000)});
    ASSERT_TRUE(station.Reposition(KxObsStation::kPlan));
    ASSERT_TRUE(station.Reduce());
    const double reduced = station.GetTarget(0).e;
    ASSERT_GT(std::fabs(reduced - 1000), 1e-3); // 250 km off the central meridian the scale is far from 1
    const std::unique_ptr<KxObsStation> copy = station.Copy(false);
    // The reduced state travels even with a copy that leaves the position behind, because the
    // copied distances are already reduced ones.
    EXPECT_TRUE(copy->IsReduced());
    copy->Reduce();
    // Exact equality: a repeated Reduce must leave the distance untouched, not merely close.
    EXPECT_EQ(copy->GetTarget(0).e, reduced);
}

TEST(KxObsStationCopy, PointInfoOfStationOrFirstTargetOfTheName)
{
    KxObsTarget first = kxobsmodeltest::Target(QStringLiteral("T"), kxObsDistance, 10);
    first.objInfo = QStringLiteral("1000|a|b");
    // Same name but another code, so the lookup of T below shows that the first target in the list
    // wins.
    KxObsTarget second = first;
    second.objInfo = QStringLiteral("2000");
    KxObsTarget blank = kxobsmodeltest::Target(QStringLiteral("S"), kxObsDistance, 10);
    blank.objInfo = QStringLiteral(" |x");
    const KxObsTestPoints points = copytest::Points();
    const KxObsStation station = copytest::Station(points, {first, second, blank}, QStringLiteral("3000|s"));
    QString info;
    // With false the station's own info answers for S, ahead of the target of the same name; with
    // true only targets are searched.
    EXPECT_TRUE(station.GetPointInfo(QStringLiteral("S"), info, false));
    EXPECT_EQ(info, QStringLiteral("3000|s"));
    EXPECT_FALSE(station.GetPointInfo(QStringLiteral("S"), info, true)); // the target S has no code
    // The info is handed out even when the result is false, so false means no code before the
    // first bar, not an untouched output.
    EXPECT_EQ(info, QStringLiteral(" |x"));
    EXPECT_TRUE(station.GetPointInfo(QStringLiteral("T"), info, true));
    EXPECT_EQ(info, QStringLiteral("1000|a|b"));
    EXPECT_FALSE(station.GetPointInfo(QStringLiteral("Q"), info, false));
}

// The first field is the code and does not count. In "1000|a||c|  " the attributes are a, empty, c
// and blanks: the gap before c counts and the trailing blanks do not, giving 3. The second target
// has 2, and the larger number is the result.
TEST(KxObsStationCopy, MaxUsedAttribsCountsToTheLastFilledAttribute)
{
    const struct
    {
        const char* infos[2];
        int expected;
    } cases[] = {{{"1000", ""}, 0}, {{"1000|a", "1000"}, 1}, {{"1000|a||c|  ", "2000|x|y"}, 3}, {{"|||", ""}, 0}};
    const KxObsTestPoints points = copytest::Points();
    for (const auto& c : cases) {
        QList<KxObsTarget> targets;
        for (const char* info : c.infos) {
            KxObsTarget t = kxobsmodeltest::Target(QStringLiteral("T"), kxObsDistance, 10);
            t.objInfo = QString::fromLatin1(info);
            targets.append(t);
        }
        EXPECT_EQ(copytest::Station(points, targets).GetMaxUsedAttribs(), c.expected) << c.infos[0];
    }
}

TEST(KxObsStationCopy, SetPositionSetsWhatTheModeAsks)
{
    const KxObsTestPoints points = copytest::Points();
    KxObsStation station = copytest::Station(points, {});
    const double values[3] = {10, 20, 30};
    station.SetPosition(values, KxObsStation::kLevel, 12.5);
    KxPoint position;
    EXPECT_FALSE(station.GetPos(position));
    EXPECT_EQ(station.Orientation(), 12.5);
    double level = 0;
    ASSERT_TRUE(station.GetLevel(level));
    EXPECT_EQ(level, 30);

    station.SetPosition(values, KxObsStation::kPlan, KxObsStation::kNoOrientation);
    ASSERT_TRUE(station.GetPos(position));
    EXPECT_EQ(position.x, 10);
    EXPECT_EQ(position.y, 20);
    EXPECT_FALSE(station.HasOrient());
}

TEST(KxObsStationCopy, ReduceOrthoReducesHeightDifferencesOnly)
{
    // S (0, 0, 100) to T (0, 1000, 200), Bouguer anomalies 10 at both: f = 1000 * k1 * 150 / 10^6 = 0.15 m with
    // k1 = 1, e = (0 * 150 + 10 - 0) * 100 * 1 / 1000 = 1.0 m; dH 100 becomes 101.15. The zenith angle stays.
    using kxobsmodeltest::Target;
    KxObsTestPoints points = copytest::Points();
    const KxObsOrtho::Params params = copytest::Anomalies(points, "10", "10", {1, 1, 0, 0});
    KxObsStation station =
        copytest::Station(points, {Target(QStringLiteral("T"), kxObsHeight, 0, 0, 100),
                                   Target(QStringLiteral("T"), kxObsZenith | kxObsHeight, 1.5, 0, 94.0),
                                   Target(QStringLiteral("U"), kxObsDistance, 5)});
    // The form with an index only computes and returns the parts; the form without one writes into
    // the targets. The single results are therefore taken first, as afterwards dH would already be
    // 101.15.
    const KxObsOrtho::Result one = station.ReduceOrtho(0, params);
    EXPECT_NEAR(one.value, 101.15, 1e-9);
    EXPECT_NEAR(one.normalTerm, 0.15, 1e-9);
    EXPECT_NEAR(one.gravityTerm, 1.0, 1e-9);
    EXPECT_EQ(station.GetTarget(0).dH, 100);
    // This dH holds a zenith angle, so it comes back unchanged even though kxObsHeight is set as
    // well.
    EXPECT_EQ(station.ReduceOrtho(1, params).value, 94.0);

    station.ReduceOrtho(params);
    EXPECT_NEAR(station.GetTarget(0).dH, 101.15, 1e-9);
    EXPECT_EQ(station.GetTarget(1).dH, 94.0);
    EXPECT_EQ(station.GetTarget(2).dH, 0);
}

// The unequal anomalies make the result depend on their mean: (8 + 12) / 2 - 10 = 0. Using only
// one end would leave -2 or +2 and shift dH by 0.2 m.
TEST(KxObsStationCopy, ReduceOrthoWithNeutralCoefficientsLeavesTheHeightDifference)
{
    // Type 0 with k1 = k3 = 0 and k4 the mean anomaly: both terms vanish.
    KxObsTestPoints points = copytest::Points();
    const KxObsOrtho::Params params = copytest::Anomalies(points, "8", "12", {0, 1, 0, 10});
    KxObsStation station =
        copytest::Station(points, {kxobsmodeltest::Target(QStringLiteral("T"), kxObsHeight, 0, 0, 100)});
    station.ReduceOrtho(params);
    EXPECT_NEAR(station.GetTarget(0).dH, 100, 1e-12);
}
