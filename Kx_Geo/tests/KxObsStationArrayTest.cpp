// KxObsStation in its instrument's frame: the local points of GetArray (worked by hand: 100 m at 50 gon is
// (70.7107, 70.7107)) and the transformation of that frame onto the project's points of a free station whose
// circle is turned by 50 gon: A, B and C lie 100 m north, east and south of (1000, 1000) and were read at 350, 50
// and 150 gon.

#include "obsmodel/KxObsStation.h"

#include "KxObsModelFixtures.h"
#include "KxObsTestPoints.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace arraytest
{
KxObsTestPoints Project()
{
    return KxObsTestPoints({{QStringLiteral("A"), -1, 1000, 1100, 50},
                            {QStringLiteral("B"), -1, 1100, 1000, 52},
                            {QStringLiteral("C"), -1, 1000, 900, 1e100}});
}

KxObsStation Free(const KxObsPoints& points)
{
    using kxobsmodeltest::Target;
    const uint32_t polar = kxObsDistance | kxObsDirection;
    KxObsStation station(
        &points,
        kxobsmodeltest::Station(QStringLiteral("S"), {Target(QStringLiteral("A"), polar | kxObsHeight, 100, 350, 1.5),
                                                      Target(QStringLiteral("B"), polar, 100, 50),
                                                      Target(QStringLiteral("C"), polar, 100, 150)}));
    station.AssignIndices();
    return station;
}

KxPoint3D Local(KxPointArray& array, const char* name, std::uint32_t& validity)
{
    for (std::int64_t i = 0; i < array.GetCount(); ++i) {
        if (array.GetName(i).trimmed() == QString::fromLatin1(name)) {
            double x = 0, y = 0, z = 0;
            validity = array.GetPoint(i, &x, &y, &z);
            return KxPoint3D(x, y, z);
        }
    }
    validity = 0;
    return KxPoint3D();
}
} // namespace arraytest

TEST(KxObsStationArray, LocalPointsOfPolarDirectionOnlyAndHeightTargets)
{
    using kxobsmodeltest::Target;
    const KxObsTestPoints points = arraytest::Project();
    KxObsTestPoints reference({{QStringLiteral("S"), -1, 0, 0, 0}, {QStringLiteral("B"), -1, 0, 200, 0}});
    KxObsStation station(
        &points,
        kxobsmodeltest::Station(
            QStringLiteral("S"),
            {Target(QStringLiteral("A"), kxObsDistance | kxObsDirection | kxObsHeight, 100, 50, 1.5),
             Target(QStringLiteral("B"), kxObsDirection, 0, 100), Target(QStringLiteral("C"), kxObsDistance, 30)}));
    std::int64_t at = -1;
    const std::unique_ptr<KxPointArray> array = station.GetArray(7, &reference, 2, at, false, true);
    ASSERT_EQ(array->GetCount(), 3); // C has neither direction nor height difference
    EXPECT_EQ(array->GetName(at).trimmed(), QStringLiteral("S"));
    std::uint32_t v = 0;
    const KxPoint3D a = arraytest::Local(*array, "A", v);
    EXPECT_EQ(v, 7u);
    EXPECT_NEAR(a.x, 70.7107, 1e-4);
    EXPECT_NEAR(a.y, 70.7107, 1e-4);
    EXPECT_EQ(a.z, 1.5);
    const KxPoint3D b = arraytest::Local(*array, "B", v); // 200 m in the reference at scale 2: 100 m east
    EXPECT_EQ(v, 3u);
    EXPECT_NEAR(b.x, 100, 1e-9);
    EXPECT_NEAR(b.y, 0, 1e-9);

    EXPECT_EQ(station.GetArray(7, nullptr, 1, at, false, false)->GetCount(), 4);
    EXPECT_EQ(station.GetArray(3, nullptr, 1, at, false, true)->GetCount(), 2); // B lacks its distance now
}

TEST(KxObsStationArray, TransformPlacesAFreeStation)
{
    const KxObsTestPoints points = arraytest::Project();
    const KxObsStation station = arraytest::Free(points);
    const std::unique_ptr<KxTransformation> fit = station.Transform(3, 0, 0);
    ASSERT_NE(fit, nullptr);
    const KxPoint origin = fit->TransPoint(0, 0);
    EXPECT_NEAR(origin.x, 1000, 1e-6);
    EXPECT_NEAR(origin.y, 1000, 1e-6);
    const double x = 100 * std::sin(350 * std::numbers::pi / 200), y = 100 * std::cos(350 * std::numbers::pi / 200);
    const KxPoint a = fit->TransPoint(x, y);
    EXPECT_NEAR(a.x, 1000, 1e-6);
    EXPECT_NEAR(a.y, 1100, 1e-6);
    EXPECT_NEAR(fit->GetScale(3), 1, 1e-9);

    KxObsStation placed = station;
    placed.SetPosition(*fit, KxObsStation::kPlan);
    KxPoint position;
    ASSERT_TRUE(placed.GetPos(position));
    EXPECT_NEAR(position.x, 1000, 1e-6);
    EXPECT_NEAR(position.y, 1000, 1e-6);
    EXPECT_NEAR(placed.Orientation(), 50, 1e-7); // the circle's zero points 50 gon east of north
    EXPECT_NEAR(placed.GetTargPoint(1).x, 1100, 1e-6);
}

TEST(KxObsStationArray, TransformNeedsTwoPlacedPairs)
{
    KxObsTestPoints points({{QStringLiteral("A"), -1, 1000, 1100, 50}});
    const KxObsStation station = arraytest::Free(points);
    EXPECT_EQ(station.Transform(3, 0, 0), nullptr);
    KxObsStation unbound(nullptr, KxObsStationRecord{QStringLiteral("S"), QString(), {}});
    EXPECT_EQ(unbound.Transform(3, 0, 0), nullptr);
}
