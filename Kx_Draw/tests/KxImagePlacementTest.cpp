// Placing raster images on a sheet: the pose their georeference gives against the geotransforms gdalinfo reads
// for the same fixtures (tests/data/rasterplace/make_fixtures.sh), the refusal of a sheared world file, the corners,
// the sheet test, stretching the top edge with the mouse, and the world file written for a pose (its name, the
// question before an existing one is overwritten, the atomic write, and the numbers GDAL wrote for the same pose).

#include "elements/KxImagePlacement.h"

#include "KxProjectTestSupport.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "drawing/KxImage.h"
#include "elements/KxPlacementTexts.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>

namespace kximageplacementtest
{

/// The geotransforms gdalinfo -json reports for the fixtures (make_fixtures.sh prints them):
///   ortho.png [385010.0, 0.5, 0.0, 5712040.0, 0.0, -0.5]   (world file ortho.pgw)
///   tags.tif  [385020.5, 0.25, 0.0, 5712031.0, 0.0, -0.25] (tie point and pixel scale tags)
///   shear.png [385009.9, 0.5, 0.2, 5712040.0, 0.0, -0.5]   (sheared world file shear.pgw)
struct GdalGeoTransform
{
    const char* file;
    // Outer corner of the top-left pixel, as in a geotransform. A world file names the centre of
    // that pixel instead, for ortho.png 0.25 m further east and south.
    double east;
    double north;
    // Edge length of a pixel without sign; the row step of the geotransform is its negative
    // because rows run south.
    double pixel;
};
// shear.png is not in this table: it yields no pose to compare and has a test of its own.
constexpr GdalGeoTransform kGdal[] = {
    {"ortho.png", 385010.0, 5712040.0, 0.5},
    {"tags.tif", 385020.5, 5712031.0, 0.25},
};

std::unique_ptr<KxImage> LoadImage(const QString& path, KxFeedback& feedback)
{
    return KxImage::Create(path, 0, nullptr, &feedback);
}

// A file that cannot be opened reads as empty, so an empty result does not tell the two cases
// apart.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The six numbers of a world file.
std::vector<double> WorldNumbers(const QString& path)
{
    std::vector<double> numbers;
    // The line end after the last number leaves an empty piece, which is skipped. Text that is no
    // number would count as 0, so the tests check the count and then each value.
    for (const QByteArray& line : FileBytes(path).split('\n'))
        if (!line.trimmed().isEmpty()) numbers.push_back(line.trimmed().toDouble());
    return numbers;
}

/// Core services with an error report, which loading a picture needs.
class KxPlacementServices : public KxCoreServices
{
protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<KxProjectTestReports>(); }
};

class KxImagePlacementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The services must be in place before a test loads its first picture. The previous ones
        // are kept and put back in TearDown, so nothing points at this fixture's member once it is
        // destroyed.
        previous = KxCoreServices::Install(&services);
        ASSERT_TRUE(folder.isValid());
        sheet.SetLayers(&layers);
        Start(0.0);
    }
    void TearDown() override { KxCoreServices::Install(previous); }

    /// 1:1000 (0.1 plan cm per metre) from 385000, 5712000, the plan turned by `degrees` against the grid.
    void Start(double degrees)
    {
        // At 0 degrees c is 0.1 and s is 0, so the paper of 42 by 29.7 cm covers 420 by 297 m and
        // the corner of ortho.png, 10 m east and 40 m north of the origin, falls on (1, 4). A test
        // may call this again to replace the placement made in SetUp.
        const double c = 0.1 * std::cos(degrees * std::numbers::pi / 180.0);
        const double s = 0.1 * std::sin(degrees * std::numbers::pi / 180.0);
        const double params[8] = {385000.0, 5712000.0, c, s, -s, c, 42.0, 29.7};
        sheet.Start(params, 0, 1, 1);
    }

    QString Fixture(const char* name) const
    {
        return kxtest::DataPath(QStringLiteral("rasterplace/") + QString::fromLatin1(name));
    }

    /// A copy of a fixture (with its world file when it has one) in the temporary folder.
    QString CopyFixture(const char* name, const char* world = nullptr)
    {
        const QString target = folder.filePath(QString::fromLatin1(name));
        // QFile::copy does not overwrite, so a fixture can be copied only once per test. The check
        // is an EXPECT because ASSERT returns without a value, which a function returning a string
        // does not allow.
        EXPECT_TRUE(QFile::copy(Fixture(name), target));
        if (world) {
            EXPECT_TRUE(QFile::copy(Fixture(world), folder.filePath(QString::fromLatin1(world))));
        }
        return target;
    }

    KxPlacementServices services;
    KxCoreServices* previous = nullptr;
    QTemporaryDir folder;
    // Declared before the sheet, which is given a pointer to it, so the layers are destroyed after
    // the sheet.
    KxLayers layers{1};
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    KxRecordingFeedback feedback;
};

TEST_F(KxImagePlacementTest, GeoreferencedPoseIsWhereGdalPutsTheImage)
{
    for (const GdalGeoTransform& g : kGdal) {
        SCOPED_TRACE(g.file);
        std::unique_ptr<KxImage> image = LoadImage(Fixture(g.file), feedback);
        ASSERT_TRUE(image);
        EXPECT_EQ(KxImagePlacement::ReadGeoRef(*image, feedback), KxImagePlacement::kUsableGeoRef);
        KxImagePose pose;
        ASSERT_TRUE(KxImagePlacement::GeoRefPose(*image, sheet, feedback, &pose));
        // The pose is in plan units, so it is taken back to the world for the comparison; the test
        // thus covers the way there and back and needs no plan numbers of its own.
        const KxPoint corner = sheet.PlanToUtm(pose.x, pose.y);
        EXPECT_NEAR(corner.x, g.east, 1e-6);
        EXPECT_NEAR(corner.y, g.north, 1e-6);
        EXPECT_NEAR(sheet.PlanToUtmLength(pose.pixelSize), g.pixel, 1e-9);
        EXPECT_NEAR(pose.angle, 0.0, 1e-9);
        // The lower-right corner of the image is where gdalinfo's geotransform puts pixel (width, height).
        const KxPoint far = KxImagePlacement::Corners(pose, image->GetWidth(), image->GetHeight())[2];
        const KxPoint farWorld = sheet.PlanToUtm(far.x, far.y);
        // Both fixtures are 8 by 4 pixels. For ortho.png the far corner is 385010 + 8 * 0.5 =
        // 385014 and 5712040 - 4 * 0.5 = 5712038.
        EXPECT_NEAR(farWorld.x, g.east + 8 * g.pixel, 1e-6);
        EXPECT_NEAR(farWorld.y, g.north - 4 * g.pixel, 1e-6);
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxImagePlacementTest, ASheetTurnedAgainstTheGridTurnsTheImageBackOnThePlan)
{
    Start(30.0);
    std::unique_ptr<KxImage> image = LoadImage(Fixture("ortho.png"), feedback);
    ASSERT_TRUE(image);
    KxImagePose pose;
    ASSERT_TRUE(KxImagePlacement::GeoRefPose(*image, sheet, feedback, &pose));
    // The two angles must cancel up to a full turn; the remainder takes a sum of 0 or 360 to 0, so
    // it does not matter whether the pose holds -30 or 330.
    EXPECT_NEAR(std::remainder(pose.angle + sheet.GetDxfAngle(0.0), 360.0), 0.0, 1e-9);
    // The far end of the top edge stays 8 pixels east of the corner in the world.
    const KxPoint top = KxImagePlacement::Corners(pose, 8, 4)[1];
    const KxPoint world = sheet.PlanToUtm(top.x, top.y);
    EXPECT_NEAR(world.x, 385014.0, 1e-6);
    EXPECT_NEAR(world.y, 5712040.0, 1e-6);
}

TEST_F(KxImagePlacementTest, AShearedWorldFileIsRefusedWithItsName)
{
    std::unique_ptr<KxImage> image = LoadImage(Fixture("shear.png"), feedback);
    ASSERT_TRUE(image);
    // A pose has one pixel size and one angle, so it has no place for the shear term of 0.2. The
    // refusal is reported through the feedback, with the name of the world file in the text.
    EXPECT_EQ(KxImagePlacement::ReadGeoRef(*image, feedback), KxImagePlacement::kUnusableGeoRef);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, kxplacementtexts::kUnusableWorldFile);
    EXPECT_TRUE(feedback.Questions()[0].question.Formatted().contains(QStringLiteral("shear.pgw")));
    EXPECT_FALSE(KxImagePlacement::HasGeoRef(*image, feedback));
    KxImagePose pose;
    EXPECT_FALSE(KxImagePlacement::GeoRefPose(*image, sheet, feedback, &pose));
}

TEST_F(KxImagePlacementTest, AnImageWithoutGeoreferenceHasNone)
{
    QImage picture(10, 5, QImage::Format_RGB32);
    picture.fill(0xFF808080);
    const QString path = folder.filePath(QStringLiteral("plain.png"));
    ASSERT_TRUE(picture.save(path, "PNG"));
    std::unique_ptr<KxImage> image = LoadImage(path, feedback);
    ASSERT_TRUE(image);
    // Having no georeference is an ordinary case: it has its own result and, unlike an unusable
    // one, raises no message.
    EXPECT_EQ(KxImagePlacement::ReadGeoRef(*image, feedback), KxImagePlacement::kNoGeoRef);
    EXPECT_FALSE(KxImagePlacement::HasGeoRef(*image, feedback));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxImagePlacementTest, CornersFollowTheRotationWithRowsToTheRight)
{
    const struct
    {
        double angle;
        KxPoint p1, p2, p3;
    } cases[] = {
        {0.0, {20.0, 0.0}, {20.0, -10.0}, {0.0, -10.0}},
        {90.0, {0.0, 20.0}, {10.0, 20.0}, {10.0, 0.0}},
        {180.0, {-20.0, 0.0}, {-20.0, 10.0}, {0.0, 10.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        // 40 by 20 pixels of 0.5 make 20 by 10 units. The corners run from the anchor along the
        // top edge and then around: at 90 degrees the top edge points up to (0, 20) and the rows
        // advance to the right, giving (10, 20) and (10, 0).
        const auto corners = KxImagePlacement::Corners(KxImagePose{0.0, 0.0, 0.5, c.angle}, 40, 20);
        EXPECT_NEAR(corners[0].x, 0.0, 1e-12);
        EXPECT_NEAR(corners[1].x, c.p1.x, 1e-12);
        EXPECT_NEAR(corners[1].y, c.p1.y, 1e-12);
        EXPECT_NEAR(corners[2].x, c.p2.x, 1e-12);
        EXPECT_NEAR(corners[2].y, c.p2.y, 1e-12);
        EXPECT_NEAR(corners[3].x, c.p3.x, 1e-12);
        EXPECT_NEAR(corners[3].y, c.p3.y, 1e-12);
    }
}

TEST_F(KxImagePlacementTest, AnImageIsOnTheSheetWithinOneUnitOfItsEdge)
{
    // Paper 42 x 29.7 from the plan origin; a 10 x 10 image of one unit per pixel.
    const struct
    {
        double x, y, angle;
        bool inside;
    } cases[] = {
        {0.0, 10.0, 0.0, true},  {-0.9, 10.0, 0.0, true},  {-1.1, 10.0, 0.0, false},
        {32.9, 29.7, 0.0, true}, {33.1, 29.7, 0.0, false}, {5.0, 9.5, 0.0, true},
        {5.0, 9.5, 90.0, true},  {5.0, 22.0, 90.0, false}, {5.0, 8.0, 0.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.angle);
        EXPECT_EQ(KxImagePlacement::InsideSheet(sheet, KxImagePose{c.x, c.y, 1.0, c.angle}, 10, 10), c.inside);
    }
}

TEST_F(KxImagePlacementTest, StretchingTheTopEdgeSetsPixelSizeAndRotation)
{
    // The pixel size is the distance from the anchor (100, 50) to the mouse divided by the width
    // in pixels: (-30, -40) is 50 long, over 10 pixels 5.0, at 180 + 53.13 degrees. A width of 0
    // cannot be divided by; a distance of 1 is then expected to give 100.
    const struct
    {
        KxPoint to;
        int width;
        double pixelSize, angle;
    } cases[] = {
        {{600.0, 50.0}, 1000, 0.5, 0.0},
        {{100.0, 550.0}, 1000, 0.5, 90.0},
        {{100.0 - 30.0, 50.0 - 40.0}, 10, 5.0, 233.13010235415598},
        {{101.0, 50.0}, 0, 100.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        KxImagePose pose{100.0, 50.0, 1.0, 0.0};
        KxImagePlacement::StretchTopEdge(pose, c.to, c.width);
        EXPECT_NEAR(pose.pixelSize, c.pixelSize, 1e-12);
        EXPECT_NEAR(pose.angle, c.angle, 1e-9);
        // Compared exactly, because stretching must leave the anchor untouched.
        EXPECT_EQ(pose.x, 100.0);
        EXPECT_EQ(pose.y, 50.0);
    }
}

TEST_F(KxImagePlacementTest, PosesAgreeWithinATenThousandth)
{
    // The angle lies just below a full turn to test the comparison across 0: 0.00004 is 0.00009
    // away and agrees, 0.0002 is 0.00025 away and does not.
    const KxImagePose base{10.0, 20.0, 0.5, 359.99995};
    const struct
    {
        KxImagePose other;
        bool same;
    } cases[] = {
        {{10.00009, 20.0, 0.5, 359.99995}, true},  {{10.0, 19.9998, 0.5, 359.99995}, false},
        {{10.0, 20.0, 0.5, 0.00004}, true},        {{10.0, 20.0, 0.5, 0.0002}, false},
        {{10.0, 20.0, 0.50011, 359.99995}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxImagePlacement::SamePose(base, c.other), c.same) << c.other.x << " " << c.other.angle;
}

TEST_F(KxImagePlacementTest, TheProposedWorldFileMovesToW1WhenTheStandardOneExists)
{
    const QString picture = folder.filePath(QStringLiteral("plan.tif"));
    EXPECT_EQ(KxImagePlacement::ProposedWorldFile(picture), folder.filePath(QStringLiteral("plan.tfw")));
    // An existing but empty world file does not count as taken, so the name stays; only with
    // content in it does the proposal move on to .tw1.
    QFile empty(folder.filePath(QStringLiteral("plan.tfw")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(KxImagePlacement::ProposedWorldFile(picture), folder.filePath(QStringLiteral("plan.tfw")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.write("1\n");
    empty.close();
    EXPECT_EQ(KxImagePlacement::ProposedWorldFile(picture), folder.filePath(QStringLiteral("plan.tw1")));
    EXPECT_EQ(KxImagePlacement::ProposedWorldFile(folder.filePath(QStringLiteral("bild.jpg"))),
              folder.filePath(QStringLiteral("bild.jgw")));
}

TEST_F(KxImagePlacementTest, TheWrittenWorldFileCarriesGdalsNumbersForThePose)
{
    // The pose of ortho.png on the plan, written for a copy without its world file: the same six numbers GDAL wrote.
    const QString picture = CopyFixture("ortho.png");
    // On the plan this is the corner (1, 4) with a pixel of 0.05. The file has to carry the pixel
    // centre, 385010.25 and 5712039.75, so a writer that stored the corner would miss by 0.25.
    const KxPoint corner = sheet.UtmToPlan(385010.0, 5712040.0);
    const KxImagePose pose{corner.x, corner.y, sheet.UtmToPlanLength(0.5), 0.0};
    const QString world = KxImagePlacement::ProposedWorldFile(picture);
    ASSERT_EQ(KxImagePlacement::SaveWorldFile(world, picture, sheet, pose, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    const std::vector<double> written = WorldNumbers(world);
    const std::vector<double> gdal = WorldNumbers(Fixture("ortho.pgw"));
    ASSERT_EQ(written.size(), 6u);
    ASSERT_EQ(gdal.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(written[i], gdal[i], 1e-6) << i;
    // Read back, the image stands where it was placed.
    std::unique_ptr<KxImage> image = LoadImage(picture, feedback);
    ASSERT_TRUE(image);
    KxImagePose back;
    ASSERT_TRUE(KxImagePlacement::GeoRefPose(*image, sheet, feedback, &back));
    EXPECT_TRUE(KxImagePlacement::SamePose(back, pose));
    // Hidden files are listed too, so a temporary file left by the write would show up here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("ortho.pgw"), QStringLiteral("ortho.png")}));
}

TEST_F(KxImagePlacementTest, OverwritingTheStandardWorldFileIsAskedFirst)
{
    const QString picture = CopyFixture("ortho.png", "ortho.pgw");
    const QString standard = folder.filePath(QStringLiteral("ortho.pgw"));
    const QByteArray before = FileBytes(standard);
    // Chosen to differ from the georeference in the fixture, so an overwritten file cannot equal
    // the old one.
    const KxImagePose pose{3.0, 4.0, 0.025, 30.0};

    // The answer 2 declines: the result is 0 and the file keeps its bytes.
    feedback.AnswerNext(2);
    EXPECT_EQ(KxImagePlacement::SaveWorldFile(standard, picture, sheet, pose, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, kxplacementtexts::kWorldFileExists);
    EXPECT_EQ(FileBytes(standard), before);

    // The proposed other name is written without a question.
    const QString other = KxImagePlacement::ProposedWorldFile(picture);
    EXPECT_EQ(other, folder.filePath(QStringLiteral("ortho.pw1")));
    EXPECT_EQ(KxImagePlacement::SaveWorldFile(other, picture, sheet, pose, feedback), 1);
    EXPECT_EQ(feedback.Questions().size(), 1);

    // The answer 1 agrees. Both files now describe the same pose, so they must be equal byte for
    // byte.
    feedback.AnswerNext(1);
    EXPECT_EQ(KxImagePlacement::SaveWorldFile(standard, picture, sheet, pose, feedback), 1);
    EXPECT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(FileBytes(standard), FileBytes(other));
    EXPECT_NE(FileBytes(standard), before);
    // The picture and its two world files, with no temporary file beside them.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(KxImagePlacementTest, AWorldFileInAFolderThatCannotBeWrittenLeavesNothing)
{
    // The subfolder does not exist, so the write has to fail with 0 and must not leave a file in
    // the parent folder instead.
    const QString picture = folder.filePath(QStringLiteral("missing/plan.tif"));
    EXPECT_EQ(KxImagePlacement::SaveWorldFile(KxImagePlacement::ProposedWorldFile(picture), picture, sheet,
                                              KxImagePose{}, feedback),
              0);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
} // namespace kximageplacementtest
