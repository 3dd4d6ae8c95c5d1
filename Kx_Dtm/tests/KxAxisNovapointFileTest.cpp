// Novapoint alignment files: the TIT/NYL pair of the fresnel chain (tests/data/axisformats/novapoint/
// make_fixtures.py) read with derived start directions that end within 1 mm of the oracle's main points and its
// gradient, the numbering gap 16062 for 1, 2, 4, the short and the long arc chosen by the stations, an arc whose
// chord exceeds its diameter failing with 16064, and the NYL file as gradient code 2107.

#include "axis/formats/KxAxisNovapointFile.h"
#include "KxDtmRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisVerticalLoad.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxaxisnovapointfiletest
{
QString Fixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/axisformats/novapoint/") + QString::fromLatin1(name);
}

struct MainPoint
{
    double station, x, y, bearing;
};

// Reads the lines with exactly six fields and takes the last four as numbers; other lines, such as
// the empty one after a final newline, are skipped. Fields are parted by one space: a second space
// would add an empty field and the line would be dropped. A missing file gives an empty result,
// which the size check in the test stops.
std::vector<MainPoint> Expected()
{
    std::vector<MainPoint> points;
    QFile file(Fixture("expected.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 6) points.push_back({f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble()});
    }
    return points;
}

class NovapointTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { KxDtmRegisterComputationResources(); }
};

// Only the TIT file is named; the gradient comes along from the NYL file beside it, and the
// alignment takes its name from the file name.
TEST_F(NovapointTest, ThePairReadsIntoTheFresnelChainWithItsGradient)
{
    KxRecordingFeedback feedback;
    std::vector<std::unique_ptr<KxAxis>> axes;
    ASSERT_EQ(KxAxisNovapointFile().Read(Fixture("chain.tit"), feedback, axes), 1);
    const KxAxis& axis = *axes.front();
    EXPECT_EQ(axis.GetName(), QStringLiteral("chain"));
    const std::vector<MainPoint> expected = Expected();
    ASSERT_EQ(expected.size(), 5u);
    ASSERT_EQ(axis.GetHzElementCount(), 5);
    // Main point i is compared with the end of element i. The start of the first element is
    // therefore not among the five points.
    for (std::int64_t i = 0; i < 5; ++i) {
        KxPoint end;
        const double bearing = axis.GetHzElement(i)->GetEnd(&end);
        const MainPoint& p = expected[static_cast<std::size_t>(i)];
        EXPECT_LT(std::hypot(end.x - p.x, end.y - p.y), 0.001) << i;
        EXPECT_NEAR(bearing, p.bearing, 5e-3) << i;
    }
    ASSERT_EQ(axis.GetVtElementCount(), 2);
    EXPECT_EQ(axis.GetGradientArc(), 1);
    double h = 0.0, k = 0.0;
    // The station is the return value, while height and rounding come back through the pointers:
    // vertex at 1150 m, height 103 m, rounding 1 / 4000 m.
    EXPECT_NEAR(axis.GetVtElementEnd(0, &h, nullptr, &k), 1150.0, 1e-9);
    EXPECT_NEAR(h, 103.0, 1e-9);
    EXPECT_NEAR(k, 1.0 / 4000.0, 1e-12);
}

TEST_F(NovapointTest, AGapInTheNumberingWarnsAndTheStationsChooseTheShortOrTheLongArc)
{
    KxRecordingReports reports;
    KxAxisNovapointFile file;
    file.SetReports(&reports);
    KxAxis axis(QStringLiteral("arcs"));
    ASSERT_EQ(file.LoadNovapointHz(axis, Fixture("arcs.tit")), 1);
    // The gap is logged but does not stop the load: the call returned 1 and all three elements,
    // numbered 1, 2 and 4, are there.
    EXPECT_EQ(reports.log.filter(QStringLiteral("Error 1 Axis: In der Achsdatei arcs.tit (Zeile 4) folgt auf das "
                                                "Element 2 das Element 4."))
                  .size(),
              1)
        << reports.log.join(u'\n').toStdString();
    ASSERT_EQ(axis.GetHzElementCount(), 3);
    // Both arcs span the same chord of 150 m on a radius of 100 m. The short way is 2 * 100 *
    // asin(150 / 200) = 169.61 m, the long way the rest of the circle, 628.32 - 169.61 = 458.71 m.
    // The chord fits both, so the length from the stations has to decide.
    const double lengths[2] = {169.61, 628.32 - 169.61};
    const KxPoint ends[2] = {KxPoint(2150.0, 5000.0), KxPoint(2000.0, 5000.0)};
    for (std::int64_t i = 0; i < 2; ++i) {
        const KxHzElement& arc = *axis.GetHzElement(i);
        EXPECT_NEAR(arc.GetLength(), lengths[i], 1e-9) << i;
        KxPoint end;
        arc.GetEnd(&end);
        EXPECT_LT(std::hypot(end.x - ends[i].x, end.y - ends[i].y), 0.01) << i;
    }
}

// The points lie 150 m apart but a radius of 50 m reaches only 100 m across, so no arc joins them.
// The load then returns 0 and hands over no partial alignment; the log names the element with its
// line, and the user is asked once.
TEST_F(NovapointTest, AnArcWhoseChordExceedsItsDiameterFailsTheLoad)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bad.tit"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("10          1      0.000     50.000     50.000      0.000\r\n"
                  "10   5000.000   2000.000   5000.000   2150.000    169.610\r\n");
    }
    KxRecordingReports reports;
    KxAxisNovapointFile file;
    file.SetReports(&reports);
    KxRecordingFeedback feedback;
    std::vector<std::unique_ptr<KxAxis>> axes;
    EXPECT_EQ(file.Read(path, feedback, axes), 0);
    EXPECT_TRUE(axes.empty());
    EXPECT_EQ(reports.log.filter(QStringLiteral("Das Achselement 1 (in Zeile 1 der Datei bad.tit)")).size(), 1)
        << reports.log.join(u'\n').toStdString();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, 1004u);
}

// The alignment starts with a plan of two points 600 m apart and no gradient; the load by code
// adds the same two elements that the pair gives.
TEST_F(NovapointTest, TheGradientFileIsReadAsGradientCode2107)
{
    KxAxis axis(QStringLiteral("A"), std::vector<KxPoint>{KxPoint(0.0, 900.0), KxPoint(0.0, 1500.0)}, 900.0);
    KxRecordingFeedback feedback;
    EXPECT_EQ(KxAxisVerticalLoad::Load(axis, Fixture("chain.nyl"), KxAxisNovapointFile::kGradientCode, 16740, feedback),
              1);
    EXPECT_EQ(axis.GetVtElementCount(), 2);
}
} // namespace kxaxisnovapointfiletest
