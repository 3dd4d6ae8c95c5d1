// The committed sample job's points measured in 3D on a wall, a pillar and a sphere target, against the bodies'
// true shapes: each coordinate carries at most ±1 mm of noise and the file keeps 0.1 mm, so no point lies farther
// than √3 x 1 mm + 0.1 mm from its true surface; 2 mm is the bound. The true shapes are taken from the job's
// description, not from the generator.

#include "KxTestEnv.h"
#include "OrtelaTestSupport.h"
#include "api/KxGeoObject3D.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxObjects3DFacade.h"
#include "objects3d/KxO3Dcircle.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dsphere.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kxsamplejob3dpointstest
{
/// A measured body: its points' names, the distance of a point from its true surface, the least spread of its
/// points east, north and up (m; the shapes alone would let all points sit in one spot) and the height its points
/// stay above (m).
struct SampleJob3DBody
{
    const char* body;
    int first;
    int last;
    double (*offSurface)(double x, double y, double z);
    double minSpread[3];
    double above;
};

// Wall: the vertical plane y = 5712533 (normal (0, -1, 0)), the points over 10 m east-west and 3 m up.
// Pillar: the vertical axis through 385292 / 5712525, radius 0.25 m, the points from 115.1 m to 117.3 m.
// Sphere: centre 385280 / 5712527 / 116.3, radius 0.10 m, the points on its upper half.
const SampleJob3DBody kSampleJob3DBodies[] = {
    {"wall", 7001, 7012, [](double, double y, double) { return std::abs(y - 5712533.0); }, {9.99, 0.0, 2.99}, 0.0},
    {"pillar", 7101, 7112,
     [](double x, double y, double) { return std::abs(std::hypot(x - 385292.0, y - 5712525.0) - 0.25); },
     {0.49, 0.49, 2.19}, 114.8},
    {"sphere", 7201, 7210,
     [](double x, double y, double z) {
         return std::abs(std::sqrt((x - 385280.0) * (x - 385280.0) + (y - 5712527.0) * (y - 5712527.0) +
                                   (z - 116.3) * (z - 116.3)) - 0.10);
     },
     {0.1, 0.1, 0.05}, 116.3},
};

/// The village's project opened from a copy of the job, in a running program.
class KxSampleJob3DPoints : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QDir sample(kxtest::DataPath(QStringLiteral("../../../data/samples/Musterhausen")));
        const QStringList names = sample.entryList(QDir::Files);
        ASSERT_FALSE(names.isEmpty());
        for (const QString& name : names)
            ASSERT_TRUE(QFile::copy(sample.filePath(name), QDir(job.path()).filePath(name))) << name.toStdString();
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        ASSERT_TRUE(app.InitInstance({}));
        KxRecordingFeedback opening;
        ASSERT_EQ(village.LoadDatabase(QDir(job.path()).filePath(QStringLiteral("Musterhausen.KX")), 0, opening), 1);
        EXPECT_TRUE(opening.Questions().empty());
    }

    ortelatest::TempDataHome data;
    QTemporaryDir job;
    ortelatest::TestOrtela app;
    KxCoorBase village;
};

TEST_F(KxSampleJob3DPoints, TheWallThePillarAndTheSphereTargetsPointsLieOnTheirTrueShapes)
{
    for (const SampleJob3DBody& b : kSampleJob3DBodies) {
        double low[3] = {1e100, 1e100, 1e100};
        double high[3] = {-1e100, -1e100, -1e100};
        for (int number = b.first; number <= b.last; ++number) {
            const std::int64_t index = village.GetPointIndex(QString::number(number));
            ASSERT_GE(index, 0) << b.body << " " << number;
            ASSERT_EQ(village.GetPointArray()->GetValidity(index) & KxPointArray::kHeight, KxPointArray::kHeight)
                << number;
            const KxPoint3D p = village.GetPoint3D(index);
            EXPECT_LE(b.offSurface(p.x, p.y, p.z), 0.002) << b.body << " " << number;
            EXPECT_GT(p.z, b.above) << b.body << " " << number;
            const double xyz[3] = {p.x, p.y, p.z};
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], xyz[k]);
                high[k] = std::max(high[k], xyz[k]);
            }
        }
        for (int k = 0; k < 3; ++k)
            EXPECT_GE(high[k] - low[k], b.minSpread[k]) << b.body << ": the points spread over the body, axis " << k;
    }
}

TEST_F(KxSampleJob3DPoints, TheBodiesPointsCarryNoObjectTypeSoThatTheTerrainModelLeavesThemOut)
{
    for (const SampleJob3DBody& b : kSampleJob3DBodies)
        for (int number = b.first; number <= b.last; ++number) {
            const std::int64_t index = village.GetPointIndex(QString::number(number));
            ASSERT_GE(index, 0) << number;
            tag_OBJINFO info;
            village.GetPointArray()->GetInfo(index, &info);
            // Read back, a point without a code has the table's standard type, whose code is empty.
            EXPECT_TRUE(!info.pObjType || info.pObjType->GetCode().isEmpty()) << b.body << " " << number;
        }
}
/// The distance of a point from the object's main axis through its origin (m).
double SampleJob3DOffAxis(const KxObject3D& object, const double point[3])
{
    double params[5] = {};
    object.GetBaseParameters(params);
    double w[3] = {};
    object.GetMainVector(w);
    const double d[3] = {point[0] - params[0], point[1] - params[1], point[2] - params[2]};
    const double along = d[0] * w[0] + d[1] * w[1] + d[2] * w[2];
    return std::sqrt(std::max(0.0, d[0] * d[0] + d[1] * d[1] + d[2] * d[2] - along * along));
}

TEST_F(KxSampleJob3DPoints, TheJobsObjectsAreTheBodiesFittedThroughTheirPoints)
{
    auto* objects = dynamic_cast<KxObjects3DFacade*>(village.GetObjects3D(0));
    ASSERT_NE(objects, nullptr) << "the project reads its 3D objects' file";
    ASSERT_EQ(objects->GetCount(), 6) << "the bodies' four, the yard and its manhole cover";
    const auto find = [&](const char* name) -> const KxObject3D* {
        for (std::int64_t i = 0; i < objects->GetCount(); ++i)
            if (objects->GetObject3D(i)->GetName() == QLatin1String(name)) return objects->GetObject3D(i);
        return nullptr;
    };
    const KxObject3D* wall = find("WAND");
    const KxObject3D* pillar = find("PFEILER");
    const KxObject3D* target = find("ZIEL");
    const KxObject3D* axis = find("ACHSE");
    ASSERT_TRUE(wall && pillar && target && axis);
    EXPECT_EQ(wall->GetType(), 2);
    EXPECT_EQ(pillar->GetType(), 4);
    EXPECT_EQ(target->GetType(), 5);
    EXPECT_EQ(axis->GetType(), 1);

    // The wall: its normal is (0, -1, 0) up to its sign, its origin on the face y = 5712533.
    double normal[3] = {};
    wall->GetMainVector(normal);
    EXPECT_NEAR(std::abs(normal[1]), 1.0, 1e-6);
    double origin[5] = {};
    wall->GetBaseParameters(origin);
    EXPECT_NEAR(origin[1], 5712533.0, 0.002);

    // The pillar: vertical, radius 0.25 m, its axis through the foot 385292 / 5712525; twelve points of ±1 mm
    // over 2.2 m tilt a fitted axis by a few tenths of a milligon, which moves it by up to a few millimetres at the
    // foot, below the lowest point.
    double up[3] = {};
    pillar->GetMainVector(up);
    EXPECT_NEAR(std::abs(up[2]), 1.0, 1e-4);
    EXPECT_NEAR(static_cast<const KxO3Dcylinder*>(pillar)->GetRadius(), 0.25, 0.002);
    const double foot[3] = {385292.0, 5712525.0, 114.8};
    EXPECT_LE(SampleJob3DOffAxis(*pillar, foot), 0.005);

    // The target: its radius held at 0.10 m, its centre 385280 / 5712527 / 116.3.
    EXPECT_DOUBLE_EQ(static_cast<const KxO3Dsphere*>(target)->GetRadius(), 0.10);
    double centre[5] = {};
    target->GetBaseParameters(centre);
    EXPECT_LE(std::sqrt((centre[0] - 385280.0) * (centre[0] - 385280.0) + (centre[1] - 5712527.0) * (centre[1] - 5712527.0) +
                        (centre[2] - 116.3) * (centre[2] - 116.3)),
              0.002);

    // The axis line: the pillar's true axis, from its foot.
    double start[5] = {};
    axis->GetBaseParameters(start);
    EXPECT_NEAR(start[0], 385292.0, 1e-4);
    EXPECT_NEAR(start[1], 5712525.0, 1e-4);
    EXPECT_NEAR(start[2], 114.8, 1e-4);

    // The yard: the horizontal plane at 116.100 m through its four corners, its origin the yard's centre; the
    // manhole cover a circle of 0.30 m in it around that centre. The corners carry no noise: exact to the record.
    const KxObject3D* yard = find("HOF");
    const KxObject3D* cover = find("SCHACHT");
    ASSERT_TRUE(yard && cover);
    EXPECT_EQ(yard->GetType(), 2);
    EXPECT_EQ(cover->GetType(), 3);
    for (const KxObject3D* level : {yard, cover}) {
        SCOPED_TRACE(level->GetName().toStdString());
        double vertical[3] = {};
        level->GetMainVector(vertical);
        EXPECT_NEAR(std::abs(vertical[2]), 1.0, 1e-9);
        double middle[5] = {};
        level->GetBaseParameters(middle);
        EXPECT_NEAR(middle[0], 385525.0, 1e-4);
        EXPECT_NEAR(middle[1], 5712325.0, 1e-4);
        EXPECT_NEAR(middle[2], 116.1, 1e-5);
    }
    EXPECT_DOUBLE_EQ(static_cast<const KxO3Dcircle*>(cover)->GetRadius(), 0.30);
}
} // namespace kxsamplejob3dpointstest
