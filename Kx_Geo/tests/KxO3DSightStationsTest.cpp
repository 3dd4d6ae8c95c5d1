// KxO3DSightStations: only stations on a point with position and height, with an orientation from their directions
// to known points and with zenith angles serve for cutting their rays with a plane; the copy of the zenith targets
// keeps them in order; the drawing copy ends each ray that meets the plane where numpy's linear solve meets it
// (data/objects3d/planeobs_reference.py, the rays without correction) and leaves a ray along the plane as it was.

#include "objects3d/KxO3DSightStations.h"

#include "KxSightTargets.h"
#include "api/KxProject.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxProjectObsPoints.h"
#include "obs/KxObsData.h"
#include "objects3d/KxO3Dplane.h"
#include "obsmodel/KxObsStation.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxo3dsightstationstest
{
using kxsighttargets::Direction;
using kxsighttargets::Zenith;

// planeobs_reference.py: the first (uncorrected) intersections with the plane shifted 0.25 m.
struct Met
{
    const char* name;
    double east, north, height;
};
const Met kFirst[] = {
    {"Z1", 1037.5803254583736, 2090.7269314106984, 252.83612602464444},
    {"Z2", 1052.9987587223939, 2086.4861138417255, 255.88221277945334},
    {"Z3", 1029.9292930974598, 2092.112892661024, 248.47850791187045},
};

class KxO3DSightStationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Add("S1", 1000.0, 2000.0, 250.0, 7);
        Add("S2", 1200.0, 2150.0, 0.0, 3);
        Add("S3", 1100.0, 2200.0, 260.0, 7);
        Add("S4", 900.0, 2100.0, 255.0, 7);
        Add("R1", 1000.0, 2300.0, 0.0, 3);
        Add("R2", 1300.0, 2000.0, 0.0, 3);
        obs = geo.GetObsData(1);
        ASSERT_NE(obs, nullptr);
    }
    void Add(const char* name, double x, double y, double z, std::uint32_t validity)
    {
        kxsighttargets::AddPoint(*project, name, x, y, z, validity);
    }
    void Station(const char* name, QList<KxObsTarget> targets)
    {
        kxsighttargets::AddStation(*obs, name, std::move(targets));
    }
    QStringList Found() const
    {
        QStringList names;
        for (const std::int64_t index : KxO3DSightStations::Find(*obs, points, *project))
            names << obs->GetStation(index)->name;
        return names;
    }
    /// The station S1 of the oracle: oriented 15 gon by R1 and R2 (the one with a distance among the zenith
    /// targets), three rays that meet the wall and a level one along it (bearing 120 gon).
    void OracleStation()
    {
        KxObsTarget measured = Direction("R2", 85.0);
        measured.flags |= kxObsDistance;
        measured.e = 300.0;
        Station("S1", {Direction("R1", 385.0), Zenith("Z1", 10.0, 98.0, 1.55, 1.80, 0.13), measured,
                       Zenith("Z2", 20.0, 96.5, 1.60, 1.30, 0.13), Zenith("Z3", 5.0, 101.0, 1.5, 1.5, 1.0),
                       Zenith("Z4", 105.0, 100.0, 1.5, 1.5, 0.13)});
    }

    KxTestProject project;
    KxGeoFacade geo{*project};
    KxProjectObsPoints points{*project};
    KxObsData* obs = nullptr;
};

TEST_F(KxO3DSightStationsTest, OnlyStationsOnAPlacedPointWithOrientationAndZenithAnglesServe)
{
    const QList<KxObsTarget> oriented{Direction("R1", 385.0), Direction("R2", 85.0)};
    Station("S1", oriented + QList<KxObsTarget>{Zenith("Z1", 10.0, 98.0, 1.5, 1.5, 0.13)});
    // the station's point has no height
    Station("S2", oriented + QList<KxObsTarget>{Zenith("Z2", 10.0, 98.0, 1.5, 1.5, 0.13)});
    // directions and distances only
    KxObsTarget polar = Direction("Z3", 10.0);
    polar.flags |= kxObsDistance;
    polar.e = 50.0;
    Station("S3", oriented + QList<KxObsTarget>{polar});
    // no direction to a known point: no orientation
    Station("S4", {Direction("X1", 20.0), Direction("X2", 120.0), Zenith("Z4", 10.0, 98.0, 1.5, 1.5, 0.13)});
    // no project point of its name
    Station("S9", oriented + QList<KxObsTarget>{Zenith("Z5", 10.0, 98.0, 1.5, 1.5, 0.13)});
    EXPECT_EQ(Found(), QStringList{QStringLiteral("S1")});
    Station("S3", oriented + QList<KxObsTarget>{Zenith("Z6", 50.0, 99.0, 1.5, 1.5, 0.13)});
    EXPECT_EQ(Found(), (QStringList{QStringLiteral("S1"), QStringLiteral("S3")})) << "in the store's order";
}

TEST_F(KxO3DSightStationsTest, TheDrawingCopyEndsEachRayThatMeetsThePlaneWhereNumpyMeetsIt)
{
    OracleStation();
    ASSERT_EQ(Found().size(), 1);
    const std::unique_ptr<KxObsStation> station = KxO3DSightStations::Oriented(*obs, points, 0);
    EXPECT_NEAR(station->Orientation(), 14.999999994692168, 1e-9);
    const std::unique_ptr<KxObsStation> zenith = KxO3DSightStations::ZenithTargets(*station);
    ASSERT_EQ(zenith->GetTargetCount(), 4);
    const char* const order[] = {"Z1", "Z2", "Z3", "Z4"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(zenith->GetTarget(i).name, QLatin1String(order[i]));
    KxPoint placed;
    EXPECT_TRUE(zenith->GetPos(placed)) << "placed on its point";

    KxO3Dplane plane(QStringLiteral("2|Wand|1040|2090|252|220|85|0|-20|-10|20|-10|20|10|-20|10|0|0|"), nullptr);
    plane.SetParallel(0.25);
    const KxPoint3D at(1000.0, 2000.0, 250.0);
    std::unique_ptr<KxObsStation> drawing = KxO3DSightStations::Drawing(*zenith, plane, at, station->Orientation());
    const double position[3] = {at.x, at.y, at.z};
    drawing->SetPosition(position, KxObsStation::kPlan | KxObsStation::kLevel, station->Orientation());
    for (int i = 0; i < 3; ++i) {
        const Met& met = kFirst[i];
        SCOPED_TRACE(met.name);
        const KxObsTarget& t = drawing->GetTarget(i);
        EXPECT_EQ(t.flags, kxObsDistance | kxObsDirection | kxObsHeight);
        EXPECT_NEAR(t.e, std::hypot(met.east - at.x, met.north - at.y), 1e-9);
        EXPECT_NEAR(at.z + t.dH, met.height, 1e-9);
        // The view places the end with the exact gon; the ray was cut with the suite's 63.66197723 per radian.
        const KxPoint end = drawing->GetTargPoint(i);
        EXPECT_NEAR(end.x, met.east, 1e-7);
        EXPECT_NEAR(end.y, met.north, 1e-7);
    }
    EXPECT_EQ(drawing->GetTarget(3), zenith->GetTarget(3)) << "the ray along the plane keeps its values";
    EXPECT_EQ(zenith->GetTarget(0).flags & kxObsZenith, kxObsZenith) << "the copy it was made from is unchanged";
}
} // namespace kxo3dsightstationstest
