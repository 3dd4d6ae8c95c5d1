// Georeference of raster images: world files, corner-point files and GeoTIFF tags against GDAL, the order of
// the sources, the refusals of GeoTIFF tags, the world file written by SaveWorld and the conformity check.
//
// GDAL's geotransform GT names the outer corner of the upper left pixel; ours names its centre:
// A = GT1, B = GT2, D = GT4, E = GT5, C = GT0 + (A + B) / 2, F = GT3 + (D + E) / 2.

#include "drawing/KxImage.h"

#include "KxImageTesting.h"
#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace
{
using GeoParams = std::array<double, 6>; // A, D, B, E, C, F

/// Our parameters from GDAL's geotransform.
GeoParams GeoFromGdal(const std::vector<double>& gt)
{
    // The order is that of the lines in a world file, so gt[4] comes before gt[2]. For {1000, 2,
    // 0, 2000, 0, -2} the centre is 1000 + (2 + 0) / 2 = 1001 and 2000 + (0 - 2) / 2 = 1999.
    return {gt[1], gt[4], gt[2], gt[5], gt[0] + (gt[1] + gt[2]) / 2.0, gt[3] + (gt[4] + gt[5]) / 2.0};
}

/// The geotransform gdalinfo reports for the file; an error text when it cannot run or reports none.
std::optional<std::vector<double>> GeoGdalinfo(const QString& file, QString& error)
{
    const QString gdalinfo = QStandardPaths::findExecutable(QStringLiteral("gdalinfo"));
    // Three outcomes must stay apart: nullopt means the tool is absent and the caller skips, a
    // filled error means the comparison fails, and otherwise six values are returned.
    if (gdalinfo.isEmpty()) return std::nullopt;
    QProcess process;
    process.start(gdalinfo, {QStringLiteral("-json"), file});
    // A process that could not start also ends up here, because waitForFinished then returns
    // false.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        error = QStringLiteral("gdalinfo failed: ") + QString::fromUtf8(process.readAllStandardError());
        return std::vector<double>{};
    }
    const QJsonArray gt = QJsonDocument::fromJson(process.readAllStandardOutput())
                              .object()
                              .value(QStringLiteral("geoTransform"))
                              .toArray();
    // The values are still returned when there are not six of them. Callers therefore have to
    // check the error before GeoFromGdal, which reads indices 0 to 5 unchecked.
    if (gt.size() != 6) error = QStringLiteral("gdalinfo reports no geotransform for ") + file;
    std::vector<double> values;
    for (const auto& v : gt)
        values.push_back(v.toDouble());
    return values;
}

/// GDAL's fit of the corners "column row x y" (pixel centres), as gcp_fit.py prints it; nothing when python3
/// or its GDAL module is missing.
std::optional<std::vector<double>> GeoGdalCornerFit(const std::vector<std::array<double, 4>>& corners, QString& error)
{
    // The system interpreter is tried first because a distribution's GDAL package installs its
    // module for that one; another python3 earlier in the search path may not find it.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty()) python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) return std::nullopt;
    QStringList arguments{kxtest::DataPath(QStringLiteral("georef/gcp_fit.py"))};
    for (const auto& c : corners)
        for (const double v : c)
            arguments << QString::number(v, 'g', 17);
    QProcess process;
    process.start(python, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        const QString complaint = QString::fromUtf8(process.readAllStandardError());
        // A missing module counts as a missing tool and leads to a skip, while every other failure
        // of the script is reported as an error.
        if (complaint.contains(QStringLiteral("No module named"))) return std::nullopt;
        error = QStringLiteral("the GDAL fit failed: ") + complaint;
        return std::vector<double>{};
    }
    std::vector<double> gt;
    for (const QString& field : QString::fromUtf8(process.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts))
        gt.push_back(field.toDouble());
    if (gt.size() != 6) error = QStringLiteral("the GDAL fit printed no geotransform");
    return gt;
}

void GeoWriteText(const QString& path, const QString& text)
{
    // Opened without text mode, so the line ends reach the disk just as the caller wrote them. The
    // file object closes at the end of this function, which puts the content on disk before the
    // image code reads it.
    QFile file(path);
    // A fatal assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toLatin1());
}

void GeoExpectParams(const std::vector<double>& ours, const GeoParams& expected, double tolerance,
                     const std::string& what)
{
    // The size has to be settled before the loop indexes six entries. The loop itself uses
    // non-fatal checks, so one run shows every parameter that is off, named by its letter.
    ASSERT_EQ(ours.size(), 6u) << what;
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(ours[i], expected[i], tolerance) << what << ": parameter "
                                                     << "ADBECF"[i];
}

const char* const kGeoSkipGdal = "gdalinfo is not installed (tools/deps installs gdal-bin)";
} // namespace

class KxImageGeoRef : public KxImageFixture
{
protected:
    /// A small picture that GDAL and Qt both read.
    void WritePicture(const QString& name)
    {
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(0xFF336699);
        ASSERT_TRUE(picture.save(Path(name)));
    }
    /// Error-report lines of the error string with the file.
    QString ErrorLine(const QString& message) const { return QStringLiteral("Error 1 Image: ") + message; }
};

TEST_F(KxImageGeoRef, georefWorldFileNames)
{
    struct NameCase
    {
        const char* file;
        const char* world;
    };
    // A three-letter extension keeps its first and last letter before the "w", while in "TIFF" the
    // "w" takes the place of the last letter. A single letter gets it appended, and a name without
    // extension gets it without a dot. The case of the kept letters stays, and the added "w" is
    // lower case.
    const NameCase cases[] = {
        {"/d/picture.jpg", "/d/picture.jgw"},   {"/d/picture.tif", "/d/picture.tfw"},
        {"/d/picture.TIFF", "/d/picture.TIFw"}, {"/d/picture.b", "/d/picture.bw"},
        {"/d/picture", "/d/picturew"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(KxImage::GetWorldFileName(QString::fromLatin1(c.file)), QString::fromLatin1(c.world)) << c.file;
}

TEST_F(KxImageGeoRef, georefWorldFileAgreesWithGdalinfo)
{
    // No picture is written under this name: GetWorldFile is asked directly and needs only the
    // text beside it.
    const QString shortPicture = Path(QStringLiteral("short.png"));
    GeoWriteText(KxImage::GetWorldFileName(shortPicture), QStringLiteral("0.5\n0\n0\n-0.5\n455000.25\n"));
    std::vector<double> none;
    EXPECT_EQ(KxImage::GetWorldFile(shortPicture, none), 0) << "five lines are not a world file";
    EXPECT_TRUE(none.empty());
    // A plain grid, one turned by 30 degrees with CRLF line ends, and one with steps of about
    // 1e-5, where an error of half a pixel would be tiny in absolute terms.
    const char* const worlds[] = {
        "0.5\n0\n0\n-0.5\n455000.25\n5400000.75\n",
        "0.86602540378\r\n0.5\r\n0.5\r\n-0.86602540378\r\n3512345.678\r\n5809876.5\r\n",
        "8.9831528411952e-06\n0.0\n0.0\n-8.9831528411952e-06\n7.0000044915764\n51.000004491576\n",
    };
    int n = 0;
    for (const char* world : worlds) {
        // The counter is raised here and reused on the next line, so both statements name the same
        // file.
        const QString picture = Path(QStringLiteral("w%1.png").arg(++n));
        WritePicture(QStringLiteral("w%1.png").arg(n));
        GeoWriteText(KxImage::GetWorldFileName(picture), QString::fromLatin1(world));
        std::vector<double> ours;
        ASSERT_EQ(KxImage::GetWorldParams(picture, ours), 1) << world;
        QString error;
        const auto gt = GeoGdalinfo(picture, error);
        // The skip ends the whole test in its first round, so without gdalinfo only the first
        // world file is read and none is compared.
        if (!gt) GTEST_SKIP() << kGeoSkipGdal;
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // GDAL moves the origin to the outer corner and GeoFromGdal moves it back to the centre.
        // Near 5.8 million neighbouring doubles lie about 9.3e-10 apart, so 1e-9 leaves room for
        // hardly more than one step of rounding.
        GeoExpectParams(ours, GeoFromGdal(*gt), 1e-9, world);
    }
}

TEST_F(KxImageGeoRef, georefGeoTiffAgreesWithGdalinfo)
{
    struct TiffCase
    {
        const char* what;
        KxTestGeoTags tags;
        std::optional<GeoParams> expected;
    };
    const double a = 0.8;
    const double b = 0.6;
    // The tags are listed as pixel scale, tie points, transformation matrix and key directory. In
    // the first case the tie point puts the outer corner at (1000, 2000), and half a pixel of size
    // 2 leads to the centre (1001, 1999). In the second the half steps are (0.8 + 0.6) / 2 = 0.7
    // and (0.6 - 0.8) / 2 = -0.1, which gives 4501.2 and 5600.15.
    const TiffCase cases[] = {
        {"scale and tie point",
         {{2, 2, 0}, {0, 0, 0, 1000, 2000, 0}, {}, KxTestKeyDirectory(1)},
         GeoParams{2, 0, 0, -2, 1001, 1999}},
        {"transformation",
         {{}, {}, {a, b, 0, 4500.5, b, -a, 0, 5600.25, 0, 0, 0, 0, 0, 0, 0, 1}, KxTestKeyDirectory(1)},
         GeoParams{a, b, b, -a, 4500.5 + (a + b) / 2, 5600.25 + (b - a) / 2}},
    };
    int n = 0;
    for (const TiffCase& c : cases) {
        const QString picture = Path(QStringLiteral("g%1.tif").arg(++n));
        ASSERT_TRUE(KxTestWriteTiff(picture, 5, 4, c.tags));
        std::vector<double> ours;
        ASSERT_EQ(KxImage::GetWorldParams(picture, ours), 1) << c.what << ErrorLines().join('\n').toStdString();
        // Checked against the computed values first, so that the first case is tested even where
        // gdalinfo is absent.
        GeoExpectParams(ours, *c.expected, 1e-12, c.what);
        QString error;
        const auto gt = GeoGdalinfo(picture, error);
        if (!gt) GTEST_SKIP() << kGeoSkipGdal;
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        GeoExpectParams(ours, GeoFromGdal(*gt), 1e-9, std::string(c.what) + " against gdalinfo");
    }
}

TEST_F(KxImageGeoRef, georefGeoTiffRefusalsGoToTheErrorReport)
{
    const QString m7109 = QStringLiteral("Die Bilddatei %1 weist in x- und y-Richtung unterschiedliche Maßstäbe in den "
                                         "Parametern der Georeferenzierung auf. Da ORTELA das Bild nicht verzerrt "
                                         "darstellen kann, ist die Georeferenzierung so nicht verwendbar. Der Maßstab "
                                         "in x-Richtung wird angehalten.");
    const QString m7110 = QStringLiteral("Die Paramater des Einfügepunkts der Bilddatei %1 ist nicht eindeutig über "
                                         "den linken oberen Punkt festgelegt und kann deshalb nicht in ORTELA "
                                         "eingeladen werden.");
    const QString m7111 = QStringLiteral("Die Paramater der Georeferenzierung der Bilddatei %1 beschreiben keine "
                                         "2D-Ähnlichkeitstransformation und können in ORTELA deshalb nicht eingeladen "
                                         "werden.");
    const std::vector<double> tie{0, 0, 0, 1000, 2000, 0};
    const std::vector<double> scale{2, 2, 0};
    struct RefusalCase
    {
        const char* what;
        KxTestGeoTags tags;
        QString message;
        // How many times the message is expected in the report for one picture.
        int lines;
    };
    // Each case spoils one property of a usable set. The second of the two tie points fits the
    // first exactly, 1 + 10 * 2 = 21 and 2 - 10 * 2 = -18, and is refused all the same: the number
    // of points decides, not their agreement. Unequal scales give m7109 when they come from the
    // scale tag, but m7111 when they come from a matrix. The last matrix has 1 against 0 off the
    // diagonal and 0.5 in the z column, and its message appears twice.
    const RefusalCase cases[] = {
        {"geographic model type", {scale, tie, {}, KxTestKeyDirectory(2)}, m7111, 1},
        {"different scales", {{2, 3, 0}, tie, {}, KxTestKeyDirectory(1)}, m7109, 1},
        {"two tie points", {scale, {0, 0, 0, 1, 2, 0, 10, 10, 0, 21, -18, 0}, {}, KxTestKeyDirectory(1)}, m7110, 1},
        {"tie point off the corner", {scale, {1, 1, 0, 1000, 2000, 0}, {}, KxTestKeyDirectory(1)}, m7110, 1},
        {"no key directory", {scale, tie, {}, {}}, m7111, 1},
        {"key directory version 2", {scale, tie, {}, {2, 1, 0, 1, 1024, 0, 1, 1}}, m7111, 1},
        {"affine, not similar",
         {{}, {}, {2, 0, 0, 10, 0, -3, 0, 20, 0, 0, 0, 0, 0, 0, 0, 1}, KxTestKeyDirectory(1)},
         m7111,
         1},
        {"three elements out of place",
         {{}, {}, {2, 1, 0.5, 10, 0, -2, 0, 20, 0, 0, 0, 0, 0, 0, 0, 1}, KxTestKeyDirectory(1)},
         m7111,
         2},
    };
    int n = 0;
    for (const RefusalCase& c : cases) {
        const QString picture = Path(QStringLiteral("r%1.tif").arg(++n));
        ASSERT_TRUE(KxTestWriteTiff(picture, 3, 3, c.tags));
        m_services.GetReports(1);
        // The report is emptied for each picture because the list below is compared as a whole,
        // including its length.
        m_services.reports->log.clear();
        std::vector<double> ours;
        EXPECT_EQ(KxImage::GetWorldParams(picture, ours), 0) << c.what;
        // A refusal must leave the output vector empty as well as return 0.
        EXPECT_TRUE(ours.empty()) << c.what;
        QStringList expected;
        for (int i = 0; i < c.lines; ++i)
            expected << ErrorLine(c.message.arg(picture));
        EXPECT_EQ(ErrorLines(), expected) << c.what;
    }
}

TEST_F(KxImageGeoRef, georefCornerFileAgreesWithGdalFit)
{
    // 100 x 50 pixels; corners at pixel centres (0, 0), (99, 0), (99, 49), (0, 49).
    struct EckCase
    {
        const char* what;
        double g, degrees, c, f;
        // Moves the lower left corner from the start of the list to its end; the cyclic order
        // stays the same.
        bool startAtUpperLeft;
    };
    const EckCase cases[] = {
        {"north up", 0.25, 0.0, 455000.125, 5400000.875, false},
        {"turned 30 degrees", 0.5, 30.0, 3512000.25, 5809000.75, false},
        {"list starting at the upper left corner", 2.0, -12.5, 1000.0, 2000.0, true},
    };
    int n = 0;
    for (const EckCase& c : cases) {
        const double t = c.degrees / 57.29577951308232;
        // One scale and one angle fix all four values: B = D and E = -A describe a similarity
        // whose rows run downwards. For "north up" this is A = 0.25 and E = -0.25, so pixel (99,
        // 49) lies at 455000.125 + 24.75 = 455024.875 and 5400000.875 - 12.25 = 5399988.625.
        const double A = c.g * std::cos(t), D = c.g * std::sin(t), B = D, E = -A;
        auto corner = [&](double column, double row) {
            return std::array<double, 4>{column, row, A * column + B * row + c.c, D * column + E * row + c.f};
        };
        // The list runs lower left, upper left, upper right, lower right.
        std::vector<std::array<double, 4>> corners{corner(0, 49), corner(0, 0), corner(99, 0), corner(99, 49)};
        if (c.startAtUpperLeft) std::rotate(corners.begin(), corners.begin() + 1, corners.end());
        QString eck;
        // The text rounds x and y to six decimals, while the GDAL fit gets the same corners with
        // 17 digits.
        for (const auto& k : corners)
            eck += QStringLiteral("%1 %2 %3 %4\r\n").arg(k[0]).arg(k[1]).arg(k[2], 0, 'f', 6).arg(k[3], 0, 'f', 6);
        const QString picture = Path(QStringLiteral("e%1.tif").arg(++n));
        ASSERT_TRUE(KxTestWriteTiff(picture, 100, 50));
        GeoWriteText(Path(QStringLiteral("e%1.eck").arg(n)), eck);
        std::vector<double> ours;
        ASSERT_EQ(KxImage::GetWorldParams(picture, ours), 1) << c.what;
        // Corner files refer to pixel centres, so the position of pixel (0, 0) is already the
        // expected C and F, with no half pixel added.
        GeoExpectParams(ours, GeoParams{A, D, B, E, c.c, c.f}, 1e-7, c.what);
        QString error;
        const auto gt = GeoGdalCornerFit(corners, error);
        if (!gt) GTEST_SKIP() << "python3 with the GDAL module is not installed (tools/deps installs python3-gdal)";
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // The fit passes through GeoFromGdal too, so the script's result is taken to name the
        // outer corner although its input names centres.
        GeoExpectParams(ours, GeoFromGdal(*gt), 1e-7, std::string(c.what) + " against GDAL");
    }
}

TEST_F(KxImageGeoRef, georefCornerFileWithEqualColumnsFails)
{
    const QString picture = Path(QStringLiteral("flat.tif"));
    ASSERT_TRUE(KxTestWriteTiff(picture, 4, 4));
    // The second and third corners both have column 0, so the upper edge has no width in pixels
    // from which a scale could follow.
    GeoWriteText(Path(QStringLiteral("flat.eck")), QStringLiteral("0 3 10 0\n0 0 10 3\n0 0 13 3\n3 3 13 0\n"));
    std::vector<double> ours;
    EXPECT_EQ(KxImage::GetWorldEck(picture, ours), 0);
    GeoWriteText(Path(QStringLiteral("flat.eck")), QStringLiteral("0 3 10 0\n0 0 10 3\n3 0 13 3\n"));
    EXPECT_EQ(KxImage::GetWorldEck(picture, ours), 0) << "fewer than four lines";
    EXPECT_TRUE(ours.empty());
    // Only "tif" files have corner files.
    const QString other = Path(QStringLiteral("flat.tiff"));
    ASSERT_TRUE(KxTestWriteTiff(other, 4, 4));
    // This text is valid and has the base name of both pictures. Its refusal for "flat.tiff" and
    // its success for "flat.tif" therefore depend on the extension alone.
    GeoWriteText(Path(QStringLiteral("flat.eck")), QStringLiteral("0 3 10 0\n0 0 10 3\n3 0 13 3\n3 3 13 0\n"));
    EXPECT_EQ(KxImage::GetWorldEck(other, ours), 0);
    EXPECT_EQ(KxImage::GetWorldEck(picture, ours), 1);
}

TEST_F(KxImageGeoRef, georefSourcesTakeCornerFileThenWorldFileThenTags)
{
    const QString picture = Path(QStringLiteral("all.tif"));
    // The sources are added from the weakest to the strongest, and each has a scale of its own: 2
    // in the tags, 3 in the world file, 1 in the corner file. The scale that comes back thus tells
    // which source was used.
    ASSERT_TRUE(KxTestWriteTiff(picture, 4, 4, {{2, 2, 0}, {0, 0, 0, 1000, 2000, 0}, {}, KxTestKeyDirectory(1)}));
    std::vector<double> ours;
    ASSERT_EQ(KxImage::GetWorldParams(picture, ours), 1);
    GeoExpectParams(ours, GeoParams{2, 0, 0, -2, 1001, 1999}, 1e-12, "tags alone");
    GeoWriteText(Path(QStringLiteral("all.tfw")), QStringLiteral("3\n0\n0\n-3\n500\n600\n"));
    ours.clear();
    ASSERT_EQ(KxImage::GetWorldParams(picture, ours), 1);
    // The world file already names the pixel centre, so 500 and 600 come back unshifted, unlike
    // the tie point above.
    GeoExpectParams(ours, GeoParams{3, 0, 0, -3, 500, 600}, 1e-12, "world file before tags");
    GeoWriteText(Path(QStringLiteral("all.eck")), QStringLiteral("0 3 10 0\n0 0 10 3\n3 0 13 3\n3 3 13 0\n"));
    ours.clear();
    ASSERT_EQ(KxImage::GetWorldParams(picture, ours), 1);
    // From column 0 to 3 the x value grows from 10 to 13, which gives the scale 1.
    GeoExpectParams(ours, GeoParams{1, 0, 0, -1, 10, 3}, 1e-12, "corner file before both");
    EXPECT_TRUE(ErrorLines().isEmpty());
}

TEST_F(KxImageGeoRef, georefSaveWorldWritesTheFixtureAndGdalReadsTheCorner)
{
    const QString half = Path(QStringLiteral("half.tfw"));
    // The arguments are the path, the outer corner, the pixel size and the rotation in degrees.
    // The file is then compared byte for byte, so number format and line ends count as well as the
    // values.
    ASSERT_EQ(KxImage::SaveWorld(half, 455000.0, 5400000.0, 0.5, 0.0), 1);
    QFile written(half);
    QFile fixture(kxtest::DataPath(QStringLiteral("georef/half.tfw")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), fixture.readAll());

    WritePicture(QStringLiteral("turned.png"));
    const QString picture = Path(QStringLiteral("turned.png"));
    ASSERT_EQ(KxImage::SaveWorld(KxImage::GetWorldFileName(picture), 3512000.0, 5809000.0, 0.2, 30.0), 1);
    std::vector<double> ours;
    ASSERT_EQ(KxImage::GetWorldFile(picture, ours), 1);
    // a is about 0.1732 and b is 0.1, so the stored centre lies 0.1366 to the right of the given
    // corner and 0.0366 below it.
    const double a = 0.2 * std::cos(30.0 / 57.2957795), b = 0.2 * std::sin(30.0 / 57.2957795);
    GeoExpectParams(ours, GeoParams{a, b, b, -a, 3512000.0 + (a + b) / 2, 5809000.0 + (b - a) / 2}, 1e-3, "read back");
    QString error;
    const auto gt = GeoGdalinfo(picture, error);
    if (!gt) GTEST_SKIP() << kGeoSkipGdal;
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // GDAL undoes the half-pixel shift, so the very corner handed to SaveWorld has to come back.
    EXPECT_NEAR((*gt)[0], 3512000.0, 1e-3) << "the outer corner";
    EXPECT_NEAR((*gt)[3], 5809000.0, 1e-3);
    EXPECT_EQ(KxImage::SaveWorld(Path(QStringLiteral("no/such/folder/x.tfw")), 0, 0, 1, 0), 0);
}

TEST_F(KxImageGeoRef, georefCheckAndDerivedValues)
{
    struct CheckCase
    {
        const char* world;
        // The reply queued for the question, if CheckGeoRef asks one.
        std::int64_t answer;
        int expected;
        int questions;
        // The parameters after the check, in the order A, D, B, E, C, F; they show whether the
        // check changed anything.
        GeoParams after;
    };
    // A difference of 1e-7 between the scales passes without a question and without a change. With
    // 1 against 1.5 the user is asked: reply 1 shortens the y vector to the x scale, so E goes
    // from -1.5 to -1, and reply -2 gives 0 and leaves all as it was. Axes that are not
    // perpendicular, (1, 0) and (0.2, -1) with product 0.2, and an x vector of length 0 are
    // refused without asking.
    const CheckCase cases[] = {
        {"0.5\n0\n0\n-0.5\n10\n20\n", 1, 1, 0, {0.5, 0, 0, -0.5, 10, 20}},
        {"1\n0\n0\n-1.0000001\n10\n20\n", 1, 1, 0, {1, 0, 0, -1.0000001, 10, 20}},
        {"1\n0\n0\n-1.5\n10\n20\n", 1, 1, 1, {1, 0, 0, -1, 10, 20}},
        {"1\n0\n0\n-1.5\n10\n20\n", -2, 0, 1, {1, 0, 0, -1.5, 10, 20}},
        {"1\n0\n0.2\n-1\n10\n20\n", 1, 0, 0, {1, 0, 0.2, -1, 10, 20}},
        {"0\n0\n0\n-1\n10\n20\n", 1, 0, 0, {0, 0, 0, -1, 10, 20}},
    };
    int n = 0;
    for (const CheckCase& c : cases) {
        const QString picture = Path(QStringLiteral("c%1.png").arg(++n));
        WritePicture(QStringLiteral("c%1.png").arg(n));
        GeoWriteText(KxImage::GetWorldFileName(picture), QString::fromLatin1(c.world));
        KxRecordingFeedback load;
        const auto image = KxImage::Create(picture, 0, nullptr, &load);
        ASSERT_TRUE(image);
        // Create does not load the georeference; LoadWorld has to be called before the check and
        // before the vectors are read.
        EXPECT_EQ(image->IsGeoRefLoaded(), 0);
        ASSERT_EQ(image->LoadWorld(), 1);
        EXPECT_EQ(image->IsGeoRefLoaded(), 1);
        // Separate from the recorder used for loading, so that the count covers only questions
        // asked by the check.
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        EXPECT_EQ(image->CheckGeoRef(feedback), c.expected) << c.world;
        EXPECT_EQ(feedback.Questions().size(), c.questions) << c.world;
        const KxPoint x = image->GetGeoRefXVec();
        const KxPoint y = image->GetGeoRefYVec();
        const KxPoint centre = image->GetGeoRefTiepoint(0);
        // The x vector holds A and D and the y vector B and E, which brings the values into the
        // order of the expected list.
        GeoExpectParams({x.x, x.y, y.x, y.y, centre.x, centre.y}, c.after, 1e-12, c.world);
    }

    const QString picture = Path(QStringLiteral("turned.png"));
    WritePicture(QStringLiteral("turned.png"));
    GeoWriteText(KxImage::GetWorldFileName(picture), QStringLiteral("-1\n0\n0\n1\n10\n20\n"));
    const auto image = KxImage::Create(picture, 0, nullptr, nullptr);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->LoadWorld(), 1);
    // The shortened factor 57.2957795 makes pi come out about 4e-8 below 180, so an exact
    // comparison would fail.
    EXPECT_NEAR(image->GetGeoRefRotation(), 180.0, 1e-6) << "degrees by 57.2957795 per radian";
    EXPECT_DOUBLE_EQ(image->GetGeoRefScale(), 1.0);
    // Index 1 asks for the outer corner and index 0 for the centre. Half of both vectors is taken
    // off the centre: 10 - (-1 + 0) / 2 = 10.5 and 20 - (0 + 1) / 2 = 19.5.
    const KxPoint corner = image->GetGeoRefTiepoint(1);
    EXPECT_DOUBLE_EQ(corner.x, 10.5);
    EXPECT_DOUBLE_EQ(corner.y, 19.5);
}

TEST(KxImageTags, propertyTypeNamesAreCopiedAndTruncated)
{
    struct TypeCase
    {
        std::uint16_t type;
        unsigned count;
        const char16_t* expected;
        std::int32_t result;
    };
    // The count includes the terminator. "PropertyTagTypeASCII" has 20 characters, so 21 is just
    // enough, while 20 cuts the last letter and reports the short buffer. With a count of 1 only
    // the terminator fits. Codes without a name of their own, such as 6 and 77, give "Nothing" and
    // still count as success.
    const TypeCase cases[] = {
        {3, 64, u"PropertyTagTypeShort", KxImage::kResultOk},
        {10, 64, u"PropertyTagTypeSRational", KxImage::kResultOk},
        {6, 64, u"Nothing", KxImage::kResultOk},
        {77, 64, u"Nothing", KxImage::kResultOk},
        {2, 21, u"PropertyTagTypeASCII", KxImage::kResultOk},
        {2, 20, u"PropertyTagTypeASCI", KxImage::kResultInsufficientBuffer},
        {1, 1, u"", KxImage::kResultInsufficientBuffer},
    };
    for (const TypeCase& c : cases) {
        char16_t buffer[64];
        // The string is read back up to its terminator, so with the buffer filled beforehand the
        // match depends on the function writing one, also when it truncates.
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(KxImage::PropertyTypeFromWORD(c.type, buffer, c.count), c.result) << c.type << " " << c.count;
        EXPECT_EQ(QString::fromUtf16(buffer), QString::fromUtf16(c.expected)) << c.type << " " << c.count;
    }
    // With a count of 0 there is no room even for the terminator: the call is refused and the
    // buffer must stay untouched.
    char16_t none[1] = {u'#'};
    EXPECT_EQ(KxImage::PropertyTypeFromWORD(3, none, 0), KxImage::kResultInvalidArgument);
    EXPECT_EQ(none[0], u'#');
}
