// The orientation list of a station through the program's standard templates, in gon and in degrees, compared with
// golden text in tests/data/obsmodel/. The case is worked by hand: from S (1000, 2000) the points A 1000 m north,
// B 1000 m east and C 2000 m south at bearings 0, 100 and 200 gon, read 350.0000, 50.0100 and 150.0000 with equal
// sigmas. Bearing minus direction gives 50, 49.99 and 50: orientation 49.9966667 gon, sigma of the mean
// sqrt(sum v^2 / (n (n - 1))) = 0.0033333 gon. Differences bearing - oriented direction: +0.0033333, -0.0066667 and
// +0.0033333 gon, transverse offsets diff / rho * distance: +0.052, -0.105 and +0.105 m. In degrees every angle is
// 0.9 times the gon value (orientation 44.9970000, sigma 0.0030000).

#include "obsmodel/KxObsStation.h"

#include "KxObsListFiles.h"
#include "KxObsModelFixtures.h"
#include "KxObsTestPoints.h"
#include "app/KxCoreServices.h"

namespace orientlisttest
{
class KxObsStationOrientationListTest : public KxObsListFiles
{
protected:
    KxObsStationOrientationListTest()
        : points({{QStringLiteral("S"), -1, 1000, 2000, 1e100},
                  {QStringLiteral("A"), -1, 1000, 3000, 1e100},
                  {QStringLiteral("B"), -1, 2000, 2000, 1e100},
                  {QStringLiteral("C"), -1, 1000, 0, 1e100}})
    {}
    KxObsStation Station(QList<KxObsTarget> targets) const
    {
        KxObsStation station(&points, KxObsStationRecord{QStringLiteral("S"), QString(), std::move(targets)});
        station.AssignIndices();
        return station;
    }
    KxObsStation HandCase() const
    {
        using kxobsmodeltest::Target;
        return Station({Target(QStringLiteral("A"), kxObsDirection, 0, 350.0),
                        Target(QStringLiteral("B"), kxObsDirection, 0, 50.01),
                        Target(QStringLiteral("C"), kxObsDirection, 0, 150.0),
                        Target(QStringLiteral("X"), kxObsDirection, 0, 10.0)});
    }
    KxObsTestPoints points;
};
} // namespace orientlisttest

using orientlisttest::KxObsStationOrientationListTest;

TEST_F(KxObsStationOrientationListTest, ListsTheHandWorkedCaseInGon)
{
    ASSERT_EQ(Reports().OpenFiles(), 1);
    KxOrientationFit fit;
    ASSERT_TRUE(HandCase().CalcOrientation(fit, 10, Reports(), true));
    EXPECT_NEAR(fit.orientation, 49.9966667, 1e-7);
    EXPECT_NEAR(fit.sigma, 0.0033333, 1e-7);
    EXPECT_EQ(ListText().toStdString(), kxobsmodeltest::GoldenList("orientation-list.lst"));
}

TEST_F(KxObsStationOrientationListTest, ListsTheHandWorkedCaseInDegrees)
{
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.DEG")),
                            folders.program + QStringLiteral("ORTELA.DEG")));
    app.SetSetting(1, KxCoreServices::kAngle);
    ASSERT_EQ(Reports().OpenFiles(), 1);
    KxOrientationFit fit;
    ASSERT_TRUE(HandCase().CalcOrientation(fit, 10, Reports(), true));
    EXPECT_EQ(ListText().toStdString(), kxobsmodeltest::GoldenList("orientation-list-deg.lst"));
}

TEST_F(KxObsStationOrientationListTest, SecondStationAddsItsBlockWithoutAnotherHead)
{
    ASSERT_EQ(Reports().OpenFiles(), 1);
    KxOrientationFit fit;
    ASSERT_TRUE(HandCase().CalcOrientation(fit, 10, Reports(), true));
    ASSERT_TRUE(HandCase().CalcOrientation(fit, 10, Reports(), false));
    const QString text = ListText();
    EXPECT_EQ(text.count(QStringLiteral("Orientierung der Standpunkte")), 1);
    EXPECT_EQ(text.count(QStringLiteral("Standpunkt S ")), 2);
}

TEST_F(KxObsStationOrientationListTest, OneDirectionListsNothing)
{
    ASSERT_EQ(Reports().OpenFiles(), 1);
    KxOrientationFit fit;
    EXPECT_FALSE(Station({kxobsmodeltest::Target(QStringLiteral("A"), kxObsDirection, 0, 350.0)})
                     .CalcOrientation(fit, 10, Reports(), true));
    EXPECT_EQ(ListText().toStdString(), "\n");
}
