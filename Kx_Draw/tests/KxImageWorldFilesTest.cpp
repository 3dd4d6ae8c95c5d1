// World files of the selected images: GDAL (gdalinfo) reads each written file back with the geotransform of the
// image on the plan - its upper-left corner in map coordinates and the pixel size in metres; existing files are
// named in one question whose "Nein" writes nothing; a picture without a loaded image or without an extension
// counts as not written; the name rule of the lower-case forms GDAL looks for.

#include "engine/KxImageWorldFiles.h"
#include "engine/ui/KxDrawCore.h"

#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawDesc.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <optional>

namespace kximageworldfilestest
{
using kxviewtest::KxPlanViewTest;

/// The geotransform gdalinfo reports for the picture; nothing when gdalinfo is not installed.
std::optional<std::vector<double>> Gdalinfo(const QString& picture)
{
    const QString gdalinfo = QStandardPaths::findExecutable(QStringLiteral("gdalinfo"));
    if (gdalinfo.isEmpty()) return std::nullopt;
    QProcess process;
    process.start(gdalinfo, {QStringLiteral("-json"), picture});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return std::vector<double>{};
    const QJsonArray gt =
        QJsonDocument::fromJson(process.readAllStandardOutput()).object().value(QStringLiteral("geoTransform")).toArray();
    std::vector<double> values;
    for (const auto& v : gt)
        values.push_back(v.toDouble());
    return values;
}

class KxImageWorldFilesTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
    }
    void TearDown() override
    {
        sheet->ClearSelection();
        KxPlanViewTest::TearDown();
    }
    /// A 20 x 10 picture placed with its upper-left corner at the plan point, 0.1 plan cm per pixel, turned by the
    /// angle (degrees, counter-clockwise on the plan); selected.
    tagDRAWDESC* PlaceImage(const QString& name, double x, double y, double angle = 0.0)
    {
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(0xFF336699);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        EXPECT_EQ(sheet->AddImage(x, y, 0.1, angle, path, 0, 0, nullptr, nullptr, nullptr), 1);
        tagDRAWDESC* e = sheet->GetLastElement();
        sheet->SelectElement(e);
        return e;
    }

    QTemporaryDir folder;
    KxDrawSheet* sheet = nullptr;
};

// gdalinfo's geotransform: origin = the plan corner in map coordinates, pixel size = 0.1 cm / (100 x scale) in x
// and its negative in y, no rotation; the report counts the file.
TEST_F(KxImageWorldFilesTest, GdalReadsTheWrittenGeotransform)
{
    PlaceImage(QStringLiteral("luftbild.png"), 10.0, 40.0);
    KxRecordingFeedback feedback;
    view.SaveWorldFiles(feedback);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.Formatted(),
              QStringLiteral("Es konnten 1 World-Dateien erfolgreich erstellt werden."));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("luftbild.pgw"))));

    const std::optional<std::vector<double>> gt = Gdalinfo(folder.filePath(QStringLiteral("luftbild.png")));
    if (!gt) GTEST_SKIP() << "gdalinfo is not installed (tools/deps installs gdal-bin)";
    ASSERT_EQ(gt->size(), 6u);
    const KxPoint corner = sheet->PlanToUtm(10.0, 40.0);
    const double pixel = 0.1 / (100.0 * sheet->GetScale());
    EXPECT_NEAR((*gt)[0], corner.x, 1e-3);
    EXPECT_NEAR((*gt)[3], corner.y, 1e-3);
    EXPECT_NEAR((*gt)[1], pixel, 1e-8);
    EXPECT_NEAR((*gt)[5], -pixel, 1e-8);
    EXPECT_NEAR((*gt)[2], 0.0, 1e-8);
    EXPECT_NEAR((*gt)[4], 0.0, 1e-8);
}

// A turned picture: gdalinfo's geotransform takes the picture's top-right and bottom-left corners to where the plan
// draws them, turned about the upper-left corner, in map coordinates.
TEST_F(KxImageWorldFilesTest, GdalPlacesTheCornersOfATurnedPictureWhereThePlanDrawsThem)
{
    const double angle = 30.0;
    PlaceImage(QStringLiteral("gedreht.png"), 10.0, 40.0, angle);
    KxRecordingFeedback feedback;
    view.SaveWorldFiles(feedback);
    const std::optional<std::vector<double>> gt = Gdalinfo(folder.filePath(QStringLiteral("gedreht.png")));
    if (!gt) GTEST_SKIP() << "gdalinfo is not installed (tools/deps installs gdal-bin)";
    ASSERT_EQ(gt->size(), 6u);
    const double r = angle * M_PI / 180.0;
    struct Corner
    {
        double column, row;
        double planX, planY;
    } corners[] = {
        {0.0, 0.0, 10.0, 40.0},
        {20.0, 0.0, 10.0 + 2.0 * std::cos(r), 40.0 + 2.0 * std::sin(r)},
        {0.0, 10.0, 10.0 + 1.0 * std::sin(r), 40.0 - 1.0 * std::cos(r)},
    };
    for (const Corner& c : corners) {
        const KxPoint expected = sheet->PlanToUtm(c.planX, c.planY);
        EXPECT_NEAR((*gt)[0] + c.column * (*gt)[1] + c.row * (*gt)[2], expected.x, 1e-3) << c.column << " " << c.row;
        EXPECT_NEAR((*gt)[3] + c.column * (*gt)[4] + c.row * (*gt)[5], expected.y, 1e-3) << c.column << " " << c.row;
    }
}

// Two of three world files exist: one question names both; "Nein" writes nothing and reports nothing, "Sicher"
// writes all three.
TEST_F(KxImageWorldFilesTest, ExistingFilesAreNamedInOneQuestion)
{
    for (const char* name : {"a.png", "b.png", "c.png"})
        PlaceImage(QString::fromLatin1(name), 10.0, 40.0);
    for (const char* name : {"a.pgw", "c.pgw"}) {
        QFile old(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt\n");
    }
    KxRecordingFeedback refuse;
    refuse.AnswerNext(2);
    view.SaveWorldFiles(refuse);
    ASSERT_EQ(refuse.Questions().size(), 1);
    const QString question = refuse.Questions()[0].question.Formatted();
    EXPECT_TRUE(question.startsWith(QStringLiteral("Von den 3 World-Dateien, die Sie erstellen wollen, existieren "
                                                   "bereits 2.")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(folder.filePath(QStringLiteral("a.pgw"))));
    EXPECT_TRUE(question.contains(folder.filePath(QStringLiteral("c.pgw"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("b.pgw"))));

    KxRecordingFeedback agree;
    agree.AnswerNext(1);
    view.SaveWorldFiles(agree);
    ASSERT_EQ(agree.Questions().size(), 2);
    EXPECT_EQ(agree.Questions()[1].question.Formatted(),
              QStringLiteral("Es konnten 3 World-Dateien erfolgreich erstellt werden."));
}

// A picture whose image is not loaded any more is not counted as written.
TEST_F(KxImageWorldFilesTest, ImageWithoutLoadedPictureCountsAsFailure)
{
    tagDRAWDESC* e = PlaceImage(QStringLiteral("weg.png"), 10.0, 40.0);
    const int key = KxDrawDesc::ImageKey(e);
    KxDrawDesc::SetImageKey(e, -1);
    KxRecordingFeedback feedback;
    view.SaveWorldFiles(feedback);
    KxDrawDesc::SetImageKey(e, key);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.Formatted(),
              QStringLiteral("Es konnten 0 World-Dateien erfolgreich erstellt werden."));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("weg.pgw"))));
}

// The name rule: the lower-case forms GDAL looks for; no name without an extension of two letters.
TEST(KxImageWorldFileNameTest, LastLetterMovesForwardAndWFollows)
{
    const struct
    {
        const char* picture;
        const char* world;
    } cases[] = {{"/p/x.tif", "/p/x.tfw"}, {"/p/x.jpg", "/p/x.jgw"}, {"/p/x.png", "/p/x.pgw"},
                 {"/p/x.tiff", "/p/x.tifw"}, {"/p/x", ""}, {"/p/x.j", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(KxImageWorldFiles::WorldFileName(QString::fromLatin1(c.picture)), QString::fromLatin1(c.world))
            << c.picture;
}
} // namespace kximageworldfilestest
