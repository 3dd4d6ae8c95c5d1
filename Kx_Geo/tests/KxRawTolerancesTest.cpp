// The tolerances handed to the raw-data reductions decide in place of the running program's: the comparison of
// readings and stations, and the zenith angles the estimation of a target takes.

#include "tachy/KxInstruments.h"
#include "tachy/KxPrisms.h"
#include "tachy/KxRawStation.h"
#include "tachy/KxRawTolerances.h"
#include "tachy/KxTargetEstimation.h"
#include "tests/KxRecordingReports.h"

#include <gtest/gtest.h>

namespace
{
KxRawReading ToleranceReading(double dist, double hz)
{
    KxRawReading r;
    r.name = QStringLiteral("              P10");
    r.code = 20;
    r.dist = dist;
    r.hz = hz;
    r.v = 100.0;
    return r;
}
} // namespace

TEST(KxRawTolerances, ReadingsCompareWithTheTolerancesHandedIn)
{
    // Distances count as equal within 0.9 times the distance tolerance, directions within 1.5 times the angle
    // tolerance.
    struct Case
    {
        const char* what;
        double dist, hz;
        KxRawTolerances tolerances;
        bool equal;
    };
    const Case cases[] = {
        {"distance within 0.9 x 5 mm", 50.004, 10.0, {0.005, 0.001, 0.005}, true},
        {"distance beyond 0.9 x 4 mm", 50.004, 10.0, {0.004, 0.001, 0.005}, false},
        {"direction within 1.5 x 1 mgon", 50.0, 10.0014, {0.005, 0.001, 0.005}, true},
        {"direction beyond 1.5 x 0.5 mgon", 50.0, 10.0014, {0.005, 0.0005, 0.005}, false},
    };
    const KxRawReading a = ToleranceReading(50.0, 10.0);
    for (const Case& c : cases)
        EXPECT_EQ(KxRawStation::IsEqualReading(a, ToleranceReading(c.dist, c.hz), c.tolerances), c.equal) << c.what;
}

TEST(KxRawTolerances, StationsCompareWithTheirTolerances)
{
    tag_OBJINFO info{};
    KxRawStation one(QStringLiteral("S1"), info, 1, 3);
    KxRawStation other(QStringLiteral("S1"), info, 1, 3);
    one.InsertReading(0, ToleranceReading(50.0, 10.0));
    other.InsertReading(0, ToleranceReading(50.004, 10.0));
    one.SetTolerances({0.005, 0.001, 0.005});
    EXPECT_TRUE(one.IsEqual(other));
    one.SetTolerances({0.004, 0.001, 0.005});
    EXPECT_FALSE(one.IsEqual(other));
}

TEST(KxRawTolerances, EstimationTakesZenithAnglesAboveTheAngleTolerance)
{
    // A slope distance with a zenith angle of 98 gon gives distance and height difference; an angle tolerance
    // above the zenith angle leaves the distance without zenith angle, which gives nothing.
    KxInstruments instruments{0};
    KxPrisms prisms{0};
    instruments.LoadInstruments();
    prisms.LoadPrisms();
    KxRecordingReports reports;
    for (const double angleTolerance : {0.001, 150.0}) {
        KxTargetEstimation estimation(instruments, prisms, reports, QStringLiteral("           S1"), 6371000.0,
                                      {0.005, angleTolerance, 0.005});
        KxTargetReadings r;
        r.Add(2 * 10000, 0, 0, -999, 0, 40.0, 98.0, 0.13);
        const KxTargetResult result = estimation.EstimateTarget(QStringLiteral("P1"), r, 0);
        EXPECT_EQ(result.code, angleTolerance < 1 ? 5 : 0) << angleTolerance;
    }
    EXPECT_TRUE(reports.log.contains(QStringLiteral("Error 1 RawData: Strecke S1 -> P1 ohne Zenitwinkel.")))
        << reports.log.join(u'\n').toStdString();
}
