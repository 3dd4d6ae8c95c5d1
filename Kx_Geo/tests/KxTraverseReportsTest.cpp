// The lists of the height traverse through the program's standard templates: the walk with the corrections in mm,
// 0.1 mm and 0.01 mm (blank for a traverse hanging from one end), the closure with its rule, compared with golden text
// in tests/data/traverse/ whose every value was checked by hand against the textbook case (100.000 -> 101.010 over
// 100 m and 300 m: +2.5 and +7.5 mm); and temporary list 1, which holds only the last run and reaches the list file on
// accept only.

#include "KxObsListFiles.h"
#include "KxPtCalcTaskProject.h"
#include "app/KxCoreServices.h"
#include "traverse/KxTraverse1d.h"
#include "traverse/KxTraverse2d.h"
#include "traverse/KxStationOrientation.h"
#include "traverse/KxTraverseModel.h"

#include <cmath>

namespace
{
class KxTraverseReportsTest : public KxObsListFiles
{
protected:
    static std::string GoldenTraverse(const char* name)
    {
        return QString::fromUtf8(Read(kxtest::DataPath(QStringLiteral("traverse/") + QString::fromLatin1(name))))
            .toStdString();
    }
    /// A -> B -> C over 100 m and 300 m rising 0.4 and 0.6 m; the given ends as `given` says.
    static void HeightTraverse(KxTraversePoints& points, KxTraverseObs& obs, int firstGiven)
    {
        points = KxTraversePoints::Named({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        points.height = {100.0, 0, 101.010};
        points.given = {firstGiven, 0, kTravGivenHeight};
        obs = KxTraverseObs::Empty(3);
        obs.distances = {100, 300, 0};
        obs.heightDiffs = {0.4, 0.6, -9999.9};
        obs.flags = {5, 5, 0};
    }
    /// The model of the same traverse on a project with A and C.
    void EnterModel(KxTraverseModel& model)
    {
        model.SetKind(1);
        model.SetPointCount(3);
        model.SetPointName(0, QStringLiteral("A"));
        model.SetPointName(1, QStringLiteral("B"));
        model.SetPointName(2, QStringLiteral("C"));
        model.SetObservation(0, 0, 100, 0.4);
        model.SetObservation(1, 0, 300, 0.6);
    }

    /// Due east from A (0, 0) to E (400, 0) over 1, 2 and 3, 100 m legs, both circles oriented to north; the end
    /// orientation 0.0040 gon off: 0.0008 gon on each of the five angles ("+8" in 0.1 mgon), and the end point
    /// given 0.04 m further east (+10 mm on each leg's east difference). The computation's result.
    int PlaneTraverseEast()
    {
        KxTraversePoints points = KxTraversePoints::Named(
            {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("E")});
        points.given = {kTravGivenPlane, 0, 0, 0, kTravGivenPlane};
        points.east = {0, 0, 0, 0, 400.04};
        KxTraverseObs obs = KxTraverseObs::Empty(5);
        obs.flags = {3, 3, 3, 3, 2};
        obs.angles = {100, 200, 200, 200, 100};
        obs.distances = {100, 100, 100, 100, 0};
        double orientations[2] = {0, 0.0040};
        double misclosures[7] = {};
        return CalcTraverse2d(points, obs, orientations, 0, misclosures, &Reports());
    }

    KxPtCalcTaskProject project;
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxTraverseReportsTest, HeightTraverseLists)
{
    ASSERT_EQ(Reports().OpenFiles(), 1);
    for (int firstGiven : {int(kTravGivenHeight), 0}) {
        KxTraversePoints points;
        KxTraverseObs obs;
        HeightTraverse(points, obs, firstGiven);
        ASSERT_GE(CalcTraverse1d(points, obs, kTravHeightLinear, nullptr, &Reports()), 0);
    }
    EXPECT_EQ(ListText().toStdString(), GoldenTraverse("height-lists.lst"));
}

TEST_F(KxTraverseReportsTest, PlaneTraverseList)
{
    ASSERT_EQ(Reports().OpenFiles(), 1);
    ASSERT_GE(PlaneTraverseEast(), 0);
    EXPECT_EQ(ListText().toStdString(), GoldenTraverse("plane-list.lst"));
}

// The same list in degrees: the angles, corrections and bearings of the gon list times 0.9 (100.0008 gon is
// 90.00072 degrees, the misclosure 0.0040 gon 0.0036 degrees); lengths and coordinates as in gon.
TEST_F(KxTraverseReportsTest, PlaneTraverseListInDegrees)
{
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.DEG")),
                            folders.program + QStringLiteral("ORTELA.DEG")));
    app.SetSetting(1, KxCoreServices::kAngle);
    ASSERT_EQ(Reports().OpenFiles(), 1);
    ASSERT_GE(PlaneTraverseEast(), 0);
    EXPECT_EQ(ListText().toStdString(), GoldenTraverse("plane-list-deg.lst"));
}

TEST_F(KxTraverseReportsTest, OrientationListNamesThePointNearestABadRay)
{
    // From S at the origin, the circle's zero at 50 gon: Z2 to Z4 exact at 1000 m, Z1 at 500 m read 0.0500 gon off
    // (left out of the mean by the 10 σ test): 0.0500 / ρ * 500 m = 0.393 m beside Z1; N8 lies 0.01 m beside that ray.
    const double rho = 63.66197723;
    auto target = [&](const char* name, double east, double north, double error) {
        KxOrientTarget t;
        t.name = QString::fromLatin1(name);
        t.east = east;
        t.north = north;
        t.direction = std::fmod(std::atan2(east, north) * rho - 50 + 400, 400) + error;
        return t;
    };
    QList<KxOrientTarget> targets = {target("Z1", 500, 0, 0.05), target("Z2", 0, 1000, 0),
                                     target("Z3", -1000, 0, 0), target("Z4", 0, -1000, 0)};
    double sigma = 0;
    const double orientation = KxStationOrientation::Orient(0, 0, targets, 10, sigma);
    const double ray = (targets[0].direction + orientation) / rho;
    const QList<KxOrientPoint> points = {{QStringLiteral("S"), 0, 0},
                                         {QStringLiteral("Z1"), 500, 0},
                                         {QStringLiteral("N7"), 450 * std::sin(ray), 450 * std::cos(ray) + 0.3},
                                         {QStringLiteral("N8"), 520 * std::sin(ray), 520 * std::cos(ray) + 0.01}};
    ASSERT_EQ(Reports().LoadTemplate(QStringLiteral("Geo.Orientation"), 1), 1);
    KxStationOrientation::Report(Reports(), points[0], orientation, sigma, targets, points);
    ASSERT_EQ(Reports().OutputList(1), 1);
    EXPECT_EQ(ListText().toStdString(), GoldenTraverse("orientation-list.lst"));
}

TEST_F(KxTraverseReportsTest, TemporaryListHoldsTheLastRunUntilAccepted)
{
    project.points = {{QStringLiteral("A"), KxPoint3D(0, 0, 100.0), 7},
                      {QStringLiteral("C"), KxPoint3D(400, 0, 101.010), 7}};
    ASSERT_EQ(Reports().OpenFiles(), 1);
    {
        KxTraverseModel dropped(project, nullptr, KxCoreServices::Get());
        EnterModel(dropped);
        ASSERT_EQ(dropped.CalculateHeights(true), 1);
        Reports().CloseAllTmpLists(0); // the wizard closed without accepting
    }
    KxTraverseModel model(project, nullptr, KxCoreServices::Get());
    EnterModel(model);
    model.SetHeightMethod(kTravHeightQuadratic);
    ASSERT_EQ(model.CalculateHeights(true), 1);
    model.SetHeightMethod(kTravHeightLinear);
    ASSERT_EQ(model.CalculateHeights(true), 1);
    model.StoreHeightTraverse(feedback);
    const QString list = ListText();
    EXPECT_EQ(list.count(QStringLiteral("Polygonzug in Höhe")), 1) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Linear (streckenproportional)"))) << list.toStdString();
    EXPECT_FALSE(list.contains(QStringLiteral("Quadratisch"))) << list.toStdString();
}
