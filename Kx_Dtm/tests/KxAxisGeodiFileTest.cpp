// Geodimeter alignment files: a label file of the fresnel chain (tests/data/axisformats/geodi/make_fixtures.py)
// read into transitions fitted in two passes that end within 1 mm of the oracle's main points, labels other than
// 37, 38, 64, 80, 81 ignored, a single straight refused, a semicircle written as two quarters, the 1 mm straights
// and the 2 mm prefix of a transition after a transition, and save, load, save again byte for byte.

#include "axis/formats/KxAxisGeodiFile.h"
#include "KxDtmRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxaxisgeodifiletest
{
QString Fixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/axisformats/geodi/") + QString::fromLatin1(name);
}

// An unreadable file comes back as the text "(missing)" and not as an empty array, so a comparison
// with expected bytes fails with a value that explains itself.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

struct MainPoint
{
    double station, x, y, bearing;
};

// The split at single blanks keeps empty parts, so a row counts only when it has exactly six
// fields. The first two are skipped and the last four are station, x, y and bearing. A missing
// file yields one field and so an empty list, which the caller's check for five points catches.
std::vector<MainPoint> Expected()
{
    std::vector<MainPoint> points;
    for (const QByteArray& line : Bytes(Fixture("expected.txt")).split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 6) points.push_back({f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble()});
    }
    return points;
}

class GeodiTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { KxDtmRegisterComputationResources(); }
    QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    /// Saves the alignment and reads the file back.
    std::unique_ptr<KxAxis> SaveAndLoad(const KxAxis& axis, const char* name, QByteArray* bytes = nullptr)
    {
        // The checks in here are EXPECT and not ASSERT, because an ASSERT needs a function that
        // returns void. After a failed load the caller therefore gets null and has to test the
        // pointer before using it.
        KxRecordingFeedback feedback;
        EXPECT_EQ(KxAxisGeodiFile().Write(Path(name), {&axis}, feedback), 1);
        if (bytes) *bytes = Bytes(Path(name));
        std::vector<std::unique_ptr<KxAxis>> read;
        EXPECT_EQ(KxAxisGeodiFile().Read(Path(name), feedback, read), 1);
        return read.empty() ? nullptr : std::move(read.front());
    }

    // GoogleTest builds a new fixture for each test, so each test has its own directory, which is
    // removed with the fixture. File names need to differ only within one test.
    QTemporaryDir folder;
};

TEST_F(GeodiTest, TheChainReadsIntoTransitionsThatEndOnTheFresnelPoints)
{
    KxRecordingFeedback feedback;
    std::vector<std::unique_ptr<KxAxis>> axes;
    ASSERT_EQ(KxAxisGeodiFile().Read(Fixture("chain.are"), feedback, axes), 1);
    ASSERT_EQ(axes.size(), 1u);
    const KxAxis& axis = *axes.front();
    EXPECT_EQ(axis.GetName(), QStringLiteral("Geodi_Ax"));
    const std::vector<MainPoint> expected = Expected();
    ASSERT_EQ(expected.size(), 5u);
    ASSERT_EQ(axis.GetHzElementCount(), 5);
    const double k = 1.0 / 200.0;
    // Start and end curvature of each element: straight, transition in, arc of radius 200 (k =
    // 0.005), transition out, straight. Each end value equals the next start value, so the chain
    // has no jump in curvature.
    const double curvatures[5][2] = {{0, 0}, {0, k}, {k, k}, {k, 0}, {0, 0}};
    for (std::int64_t i = 0; i < 5; ++i) {
        const KxHzElement& element = *axis.GetHzElement(i);
        KxPoint end;
        const double bearing = element.GetEnd(&end);
        const MainPoint& p = expected[static_cast<std::size_t>(i)];
        EXPECT_LT(std::hypot(end.x - p.x, end.y - p.y), 0.001) << i;
        EXPECT_NEAR(bearing, p.bearing, 5e-3) << i;
        EXPECT_NEAR(element.GetStartCurvature(), curvatures[i][0], 1e-9) << i;
        EXPECT_NEAR(element.GetEndCurvature(), curvatures[i][1], 1e-9) << i;
    }
}

TEST_F(GeodiTest, ASingleStraightIsWrittenAsTwoRecordsAndDoesNotLoad)
{
    KxAxis straight(QStringLiteral("G"), std::vector<KxPoint>{KxPoint(100.0, 200.0), KxPoint(100.0, 300.0)}, 0.0);
    KxRecordingFeedback feedback;
    ASSERT_EQ(KxAxisGeodiFile().Write(Path("one.are"), {&straight}, feedback), 1);
    // Label 80 carries the station, 37 the y and 38 the x: the point (100, 300) at the end of the
    // 100 m becomes 80=100.000, 37=300.000, 38=100.000. Lines end with CR LF, also the last one.
    EXPECT_EQ(Bytes(Path("one.are")), QByteArray("80=0.000\r\n37=200.000\r\n38=100.000\r\n80=100.000\r\n37=300.000\r\n"
                                                 "38=100.000\r\n"));
    std::vector<std::unique_ptr<KxAxis>> read;
    EXPECT_EQ(KxAxisGeodiFile().Read(Path("one.are"), feedback, read), 0);
    EXPECT_TRUE(read.empty());
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, 1004u) << "nothing done";
    // A missing file also gives 0, but without a question. It gets its own feedback object so that
    // the question recorded above cannot blur the result.
    std::vector<std::unique_ptr<KxAxis>> none;
    KxRecordingFeedback silent;
    EXPECT_EQ(KxAxisGeodiFile().Read(Path("missing.are"), silent, none), 0);
    EXPECT_TRUE(silent.Questions().isEmpty());
}

TEST_F(GeodiTest, ASemicircleIsWrittenAsTwoQuartersBehindAStraightAndReadsBackToItsGeometry)
{
    KxAxis axis(QStringLiteral("Halbkreis"));
    const double r = 50.0;
    // The element starts at bearing 0, which is the direction of y, and its positive curvature
    // turns right. The length is pi * 50 = 157.080 m, half of the full circle.
    ASSERT_TRUE(axis.AddHzElement(1000.0, 2000.0, 0.0, 0.0, M_PI * r, 1.0 / r, 1.0 / r, kHzLinear));
    QByteArray bytes;
    const std::unique_ptr<KxAxis> loaded = SaveAndLoad(axis, "half.are", &bytes);
    EXPECT_EQ(bytes.count("64=50.000"), 2) << bytes.toStdString();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetHzElementCount(), 4) << "1 mm straight, two quarters, 1 mm straight";
    EXPECT_EQ(loaded->GetHzElement(0)->GetKind(), 1);
    EXPECT_NEAR(loaded->GetHzElement(0)->GetLength(), 0.001, 1e-4);
    for (std::int64_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(loaded->GetHzElement(i)->GetKind(), 2) << i;
        // The tolerance is one of curvature: at R = 50 m, 5e-6 corresponds to R * R * 5e-6 =
        // 0.0125 m of radius, which leaves room for coordinates rounded to millimetres.
        EXPECT_NEAR(loaded->GetHzElement(i)->GetStartCurvature(), 1.0 / r, 5e-6) << i;
        EXPECT_NEAR(loaded->GetHzElement(i)->GetLength(), M_PI * r / 2.0, 1e-3) << i;
    }
    // The centre lies at (1050, 2000), so the second quarter ends one diameter to the right of the
    // start, at (1100, 2000), heading back at 200 gon. Element 3 behind it is the closing 1 mm
    // straight and is left out here.
    KxPoint end;
    const double bearing = loaded->GetHzElement(2)->GetEnd(&end);
    EXPECT_NEAR(end.x, 1100.0, 1e-3);
    EXPECT_NEAR(end.y, 2000.0, 1e-3);
    EXPECT_NEAR(bearing, 200.0, 5e-3);
}

TEST_F(GeodiTest, SaveLoadSaveGivesTheSameBytesWithPrefixesBeforeATransitionAfterATransition)
{
    // straight, clothoid 0 -> 1/300, clothoid 1/300 -> 1/150 (a prefix), arc R 150, clothoid to 0, straight.
    KxAxis axis(QStringLiteral("Achse"));
    double x = 3000.0, y = 5000.0, phi = 30.0, s = 0.0;
    // Each call starts where the previous element really ended, taking position and bearing from
    // GetEnd, so the chain is continuous without coordinates worked out by hand. A failed ASSERT
    // leaves only this lambda; the test itself goes on.
    auto add = [&](double length, double k1, double k2) {
        ASSERT_TRUE(axis.AddHzElement(x, y, phi, s, s + length, k1, k2, kHzLinear));
        KxPoint end;
        phi = axis.GetHzElement(axis.GetHzElementCount() - 1)->GetEnd(&end);
        x = end.x;
        y = end.y;
        s += length;
    };
    add(80.0, 0.0, 0.0);
    add(40.0, 0.0, 1.0 / 300.0);
    add(30.0, 1.0 / 300.0, 1.0 / 150.0);
    add(50.0, 1.0 / 150.0, 1.0 / 150.0);
    add(45.0, 1.0 / 150.0, 0.0);
    add(60.0, 0.0, 0.0);
    QByteArray first;
    const std::unique_ptr<KxAxis> loaded = SaveAndLoad(axis, "first.are", &first);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetHzElementCount(), 7) << "the second clothoid behind its 2 mm prefix";
    const KxHzElement& prefix = *loaded->GetHzElement(2);
    EXPECT_NEAR(prefix.GetLength(), 0.002, 0.001) << "from the chord of millimetres";
    EXPECT_EQ(prefix.GetKind(), 2);
    EXPECT_NEAR(prefix.GetStartCurvature(), 1.0 / 300.0, 5e-6);
    // Every main point stays within 1e-4 m (bar the rounding of the file to mm) of the saved alignment.
    const std::int64_t map[7] = {0, 1, -1, 2, 3, 4, 5};
    // Loaded element 2 is the prefix and has no partner in the saved alignment, hence the -1. From
    // there on the numbers are shifted by one: loaded 3 is compared with saved 2, and loaded 6
    // with saved 5.
    for (std::int64_t i = 0; i < 7; ++i) {
        if (map[i] < 0) continue;
        KxPoint a, b;
        loaded->GetHzElement(i)->GetEnd(&a);
        axis.GetHzElement(map[i])->GetEnd(&b);
        EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y), 1e-3) << i;
        EXPECT_NEAR(loaded->GetHzElement(i)->GetEndCurvature(), axis.GetHzElement(map[i])->GetEndCurvature(), 5e-6)
            << i;
    }
    QByteArray second;
    const std::unique_ptr<KxAxis> again = SaveAndLoad(*loaded, "second.are", &second);
    // The loaded alignment already holds the prefix as an element of its own. Equal bytes show
    // that a second save neither adds another prefix nor lets rounded values drift.
    EXPECT_EQ(second, first);
}

TEST(KxAxisGeodiLabel, TheLabelStandsBeforeTheFirstEqualsSignWithinEightyCharacters)
{
    double value = 0.0;
    EXPECT_EQ(KxAxisGeodiFile::LoadGeodiLabel(QStringLiteral("80=1234,5"), value), 80);
    EXPECT_DOUBLE_EQ(value, 1234.5);
    EXPECT_EQ(KxAxisGeodiFile::LoadGeodiLabel(QStringLiteral("Kommentar"), value), 0);
    // After 85 blanks the equals sign stands at index 87, beyond the eighty characters searched,
    // so the line has no label and gives 0 like the line without an equals sign.
    EXPECT_EQ(KxAxisGeodiFile::LoadGeodiLabel(QString(85, u' ') + QStringLiteral("37=1"), value), 0);
}
} // namespace kxaxisgeodifiletest
