// The best fits with reduction into the observation horizon: typed offsets and the target radius are distances on
// the ground, converted to the grid at the centre of the used points' extent and the middle of their heights before
// the fit, and the deviations, the radius and the report's distances come back on the ground. The conversion itself
// is the reference system's (KxDatum::ReduceDist, checked against PROJ and GeodSolve in its own tests); here the
// place, the direction and the sign of each use are checked.

#include "axistasks/KxAxisBestFit.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace kxaxisbestfitreductiontest
{
/// The tolerances the program hands a fit.
KxAxisBestFit::Tolerances ReductionTolerances()
{
    return {KxCoreServices::Get().GetTolerance(0, 0), KxCoreServices::Get().GetTolerance(2, 0)};
}
/// UTM zone 32 on ETRS89, 150 km east of the central meridian: the grid is about 1.2e-4 longer than the ground.
void DefineUtm(KxDatum& utm)
{
    ASSERT_EQ(utm.SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                               "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|"),
                                QString()),
              1);
}

constexpr double kEast = 32650000.0;
constexpr double kNorth = 5500000.0;

class GroundReports : public KxReports
{
public:
    int LoadTemplate(const QString&, int) override { return 1; }
    void SetListValue(const QString& name, const QString& text) override { texts[name].push_back(text); }
    void SetListValue(const QString& name, double value) override { values[name].push_back(value); }
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override { return 1; }
    std::map<QString, std::vector<double>> values;
    std::map<QString, QStringList> texts;
};

/// Sign-keeping grid distance of a ground distance at the place, as the reference system gives it.
double ToGrid(KxDatum& datum, const double place[3], double ground)
{
    return std::copysign(datum.ReduceDist(place, std::fabs(ground), 0.0, 1), ground);
}
} // namespace kxaxisbestfitreductiontest

TEST(KxAxisBestFitReduction, TypedOffsetsAreGroundDistancesAndTheDeviationsComeBackOnTheGround)
{
    using namespace kxaxisbestfitreductiontest;
    KxDatum utm;
    DefineUtm(utm);
    // Four points on the grid line north = kNorth, 2 m (ground) to the left of the line going east: the line lies
    // 2 m on the ground to their right. One point without a height; the heights 100 and 140 give the place's 120.
    std::vector<KxBestFitRow> rows = {
        {QStringLiteral("P1"), kEast, kNorth, -2.0, true, true, 100.0},
        {QStringLiteral("P2"), kEast + 100.0, kNorth, -2.0, true, false, 0.0},
        {QStringLiteral("P3"), kEast + 200.0, kNorth, -2.0, true, true, 140.0},
        {QStringLiteral("P4"), kEast + 300.0, kNorth, -2.0, true, true, 110.0},
        {QStringLiteral("P5"), kEast + 5000.0, kNorth, 0.0, false, true, 900.0}, // unused: neither place nor height
    };
    const double place[3] = {kEast + 150.0, kNorth, 120.0};
    const double grid = ToGrid(utm, place, 2.0);
    ASSERT_GT(std::fabs(grid - 2.0), 1e-4) << "the fixture must tell ground from grid";

    KxRecordingFeedback feedback;
    struct Case
    {
        KxDatum* datum;
        double lateral; // of the points from the fitted line on the grid
    } const cases[] = {{&utm, grid}, {nullptr, 2.0}};
    for (const Case& c : cases) {
        KxAxisBestFit fit(KxAxisBestFit::kLine, kxaxisbestfitreductiontest::ReductionTolerances(), feedback);
        fit.SetReduction(c.datum);
        ASSERT_EQ(fit.Compute(rows, QStringLiteral("G1")), 1);
        EXPECT_NEAR(fit.Direction(), 100.0, 1e-9);
        EXPECT_NEAR(kNorth - fit.StartY(), c.lateral, 1e-7) << "the line south of the points, to their right";
        const std::vector<double> deviations = fit.Deviations(rows);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(deviations[i], 0.0, 1e-7) << i;
        EXPECT_TRUE(std::isnan(deviations[4]));

        GroundReports reports;
        ASSERT_EQ(fit.WriteReport(reports, rows, 1000.0, QStringLiteral("G1"), QString(), c.datum != nullptr), 1);
        ASSERT_EQ(reports.values["OFFSETCOOR"].size(), 4u);
        EXPECT_DOUBLE_EQ(reports.values["OFFSET"][0], -2.0) << "as typed";
        EXPECT_NEAR(reports.values["OFFSETCOOR"][0], -c.lateral, 1e-9);
        EXPECT_NEAR(reports.values["LATERALCOOR"][0], -c.lateral, 1e-7);
        EXPECT_NEAR(reports.values["LATERAL"][0], -2.0, 1e-7) << "back on the ground";
        EXPECT_NEAR(reports.values["DIST"][0], 0.0, 1e-7);
        EXPECT_NEAR(reports.values["STATIONCOOR"][3] - reports.values["STATIONCOOR"][0], 300.0, 1e-7);
        const double groundLength = c.datum ? utm.ReduceDist(place, 300.0, 0.0, 0) : 300.0;
        EXPECT_NEAR(reports.values["STATION"][3] - reports.values["STATION"][0], groundLength, 1e-7);
    }
}

TEST(KxAxisBestFitReduction, TheTargetRadiusIsOnTheGroundAndSoIsTheRadiusShown)
{
    using namespace kxaxisbestfitreductiontest;
    KxDatum utm;
    DefineUtm(utm);
    // Eight points on a grid circle of 60 m about (kEast, kNorth), none with a height: the place takes the site level.
    std::vector<KxBestFitRow> rows;
    for (int k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4.0;
        rows.push_back({QStringLiteral("K%1").arg(k), kEast + 60.0 * std::sin(a), kNorth + 60.0 * std::cos(a)});
    }
    const double place[3] = {kEast, kNorth, utm.GetSiteLevel()};
    KxRecordingFeedback feedback;
    KxAxisBestFit fit(KxAxisBestFit::kCircle, kxaxisbestfitreductiontest::ReductionTolerances(), feedback);
    fit.SetReduction(&utm);
    fit.SetTargetRadius(true, 50.0);
    ASSERT_EQ(fit.Compute(rows, QStringLiteral("K1")), 1);
    EXPECT_NEAR(fit.Radius(), ToGrid(utm, place, 50.0), 1e-9) << "the fit on the grid";
    EXPECT_NEAR(fit.NaturalRadius(), 50.0, 1e-6);
    EXPECT_NEAR(fit.CentreX(), kEast, 1e-6);
    EXPECT_NEAR(fit.CentreY(), kNorth, 1e-6);
    // Every point lies 10 m (grid) outside: its deviation on the ground, negative outside.
    const std::vector<double> deviations = fit.Deviations(rows);
    const double outside = utm.ReduceDist(place, 60.0 - fit.Radius(), 0.0, 0);
    for (const double d : deviations)
        EXPECT_NEAR(d, -outside, 1e-7);

    GroundReports reports;
    ASSERT_EQ(fit.WriteReport(reports, rows, 0.0, QStringLiteral("K1"), QStringLiteral("M"), true), 1);
    EXPECT_NEAR(reports.values["RADIUS"][0], 50.0, 1e-6);
    EXPECT_NEAR(reports.values["RADIUSCOOR"][0], fit.Radius(), 1e-12);
    EXPECT_EQ(reports.texts["$REDUCE"], QStringList{"Korrektion (aus Koordinaten -> in den Beobachtungshorizont)"});
}

TEST(KxAxisBestFitReduction, CirclesOnGridCoordinatesWithTheZoneFitAsNearTheOrigin)
{
    // Seven points about 1 cm off a circle of 25 m; the same shape near the origin and at zone coordinates, where
    // a step of the iteration is smaller than the coordinates' own rounding.
    const double offsets[7][2] = {{0.0, 25.01},   {17.68, 17.67},   {25.0, -0.01}, {17.67, -17.69},
                                  {-0.01, -25.0}, {-17.69, -17.68}, {-25.01, 0.0}};
    KxRecordingFeedback feedback;
    double radius[2] = {}, sigma[2] = {}, centre[2][2] = {};
    const double origins[2][2] = {{100.0, 200.0}, {32650100.0, 5500200.0}};
    for (int k = 0; k < 2; ++k) {
        std::vector<KxBestFitRow> rows;
        for (const auto& o : offsets)
            rows.push_back({QStringLiteral("K"), origins[k][0] + o[0], origins[k][1] + o[1]});
        KxAxisBestFit fit(KxAxisBestFit::kCircle, kxaxisbestfitreductiontest::ReductionTolerances(), feedback);
        ASSERT_EQ(fit.Compute(rows, QStringLiteral("K1")), 1) << k << feedback.Messages().join(u'|').toStdString();
        radius[k] = fit.Radius();
        sigma[k] = fit.Sigma();
        centre[k][0] = fit.CentreX() - origins[k][0];
        centre[k][1] = fit.CentreY() - origins[k][1];
    }
    EXPECT_NEAR(radius[1], radius[0], 1e-6);
    EXPECT_NEAR(sigma[1], sigma[0], 1e-6 * sigma[0]);
    EXPECT_NEAR(centre[1][0], centre[0][0], 1e-6);
    EXPECT_NEAR(centre[1][1], centre[0][1], 1e-6);
}
