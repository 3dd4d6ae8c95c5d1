// Trimble GEDO pairs: the fixture chain read element by element onto the main points scipy.special.fresnel gives
// (the line of zeros skipped, type 1 with two radii an arc, lines after type 9 ignored, type 7 a station equation
// that splits the alignment once it is named), the refusals (an unknown type with 16034 and 16085, a gradient
// count that does not match with 18035, a refused or cancelled name), the gradient code 2104, and the writer: an
// alignment with a Bloss curve saved, loaded and saved again byte for byte, S-shaped transitions and the plain
// cubic parabola refused with 18441, the sibling gradient file asked about and both old files kept when the second
// cannot be written. Fixtures from tests/data/axisformats/gedo/make_fixtures.py.

#include "axis/formats/KxAxisGedoFile.h"

#include "KxAxisLoadingFormats.h"
#include "KxDtmRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisFileFormats.h"
#include "axis/formats/KxAxisGedoDecision.h"
#include "axis/formats/KxAxisVerticalLoad.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxaxisgedofiletest
{
/// The main points of the fixture chain (station, x, y, bearing in gon) from scipy.special.fresnel (printed by
/// ../gsi/make_fixtures.py).
struct MainPoint
{
    double station, x, y, bearing;
};
constexpr MainPoint kMainPoints[] = {
    {1000.000000, 3512345.678000, 5612345.678000, 50.000000000},
    {1100.000000, 3512416.388678, 5612416.388678, 50.000000000},
    {1150.000000, 3512453.160310, 5612450.217319, 57.957747155},
    {1210.000000, 3512505.317211, 5612479.419006, 77.056340326},
    {1260.000000, 3512553.377019, 5612493.085926, 85.014087480},
    {1340.000000, 3512631.170743, 5612511.744341, 85.014087480},
};

QString Fixture(const QString& name)
{
    return kxtest::DataFolder() + QStringLiteral("/axisformats/gedo/") + name;
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// Answers the name decision with the name (or cancels) and remembers the proposal.
struct Namer
{
    QString name = QStringLiteral("Achse G");
    bool confirm = true;
    QString proposal;

    void Install(KxRecordingFeedback& feedback)
    {
        feedback.DecideWith([this](KxDecision& decision) {
            auto* gedo = dynamic_cast<KxAxisGedoDecision*>(&decision);
            if (!gedo) return false;
            proposal = gedo->name;
            gedo->name = name;
            return confirm;
        });
    }
};


/// Straight, clothoid, arc R 250 to the left, Bloss curve out, straight, with a gradient of a crest and a sag.
std::unique_ptr<KxAxis> Road(int lastType)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("G 12"));
    double direction = 120.0, station = 500.0;
    KxPoint point(4500000.0, 5500000.0);
    const double parts[5][4] = {{120.0, 0.0, 0.0, 1},
                                {40.0, 0.0, -1.0 / 250.0, 1},
                                {75.0, -1.0 / 250.0, -1.0 / 250.0, 1},
                                {60.0, -1.0 / 250.0, 0.0, static_cast<double>(lastType)},
                                {90.0, 0.0, 0.0, 1}};
    for (const auto& part : parts) {
        EXPECT_TRUE(axis->AddHzElement(point.x, point.y, direction, station, station + part[0], part[1], part[2],
                                       static_cast<int>(part[3])));
        const KxHzElement& last = *axis->GetHzElement(axis->GetHzElementCount() - 1);
        // The next element starts where the file puts it: on the written decimals.
        direction = std::round(last.GetEnd(&point) * 1e7) / 1e7;
        point = KxPoint(std::round(point.x * 1e6) / 1e6, std::round(point.y * 1e6) / 1e6);
        station += part[0];
    }
    axis->AddVtElement(50.0, 53.0, 500.0, 600.0, 0.0, 1.0 / 4000.0);
    axis->AddVtElement(53.0, 51.0, 600.0, 720.0, 1.0 / 4000.0, 1.0 / 6000.0);
    axis->AddVtElement(51.0, 52.5, 720.0, 885.0, 1.0 / 6000.0, 0.0);
    return axis;
}

class KxAxisGedoFileTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { KxDtmRegisterComputationResources(); }

    QString Path(const char* name) const { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
};

TEST_F(KxAxisGedoFileTest, TheFixtureChainLiesOnTheMainPointsAndKeepsItsStationEquation)
{
    KxRecordingFeedback feedback;
    Namer namer;
    namer.Install(feedback);
    KxRecordingReports reports;
    KxAxisGedoFile file;
    file.SetReports(&reports);
    std::vector<std::unique_ptr<KxAxis>> axes;
    std::vector<KxAxisLoadAddition> additions;
    ASSERT_EQ(file.Read(Fixture(QStringLiteral("ROAD.TDT")), nullptr, feedback, axes, additions), 1);
    EXPECT_EQ(namer.proposal, QStringLiteral("ROAD"));
    ASSERT_EQ(axes.size(), 1u);
    const KxAxis& axis = *axes.front();
    EXPECT_EQ(axis.GetName(), QStringLiteral("Achse G"));
    // The line of zeros is no element, the line after the end line is never read (it would give 16034).
    ASSERT_EQ(axis.GetHzElementCount(), 5);
    EXPECT_FALSE(reports.log.join(u'\n').contains(QStringLiteral("Error"))) << reports.log.join(u'\n').toStdString();
    for (std::int64_t i = 0; i < 5; ++i) {
        const KxHzElement& element = *axis.GetHzElement(i);
        KxPoint end;
        const double bearing = element.GetEnd(&end);
        EXPECT_NEAR(element.GetStartStation(), kMainPoints[i].station, 1e-9) << i;
        EXPECT_NEAR(std::hypot(end.x - kMainPoints[i + 1].x, end.y - kMainPoints[i + 1].y), 0.0, 1e-3) << i;
        EXPECT_NEAR(bearing, kMainPoints[i + 1].bearing, 1e-4) << i;
    }
    // Type 1 with the radii 200 and 350 is an arc of the first.
    EXPECT_DOUBLE_EQ(axis.GetHzElement(2)->GetStartCurvature(), 1.0 / 200.0);
    EXPECT_DOUBLE_EQ(axis.GetHzElement(2)->GetEndCurvature(), 1.0 / 200.0);
    EXPECT_EQ(axis.GetHzElement(2)->GetKind(), 2);
    ASSERT_EQ(additions.size(), 1u);
    EXPECT_EQ(additions.front().axis, &axis);
    ASSERT_EQ(additions.front().gaps.size(), 3u);
    EXPECT_DOUBLE_EQ(additions.front().gaps[0], kMainPoints[4].x);
    EXPECT_DOUBLE_EQ(additions.front().gaps[1], kMainPoints[4].y);
    EXPECT_DOUBLE_EQ(additions.front().gaps[2], 2000.0);
    // The crest of radius 5000 and the 999 of the last vertex.
    ASSERT_EQ(axis.GetVtElementCount(), 2);
    EXPECT_DOUBLE_EQ(axis.GetVtElement(std::int64_t{0})->GetEndCurvature(), 1.0 / 5000.0);
    EXPECT_DOUBLE_EQ(axis.GetVtElement(std::int64_t{1})->GetStartCurvature(), 1.0 / 5000.0);
    EXPECT_DOUBLE_EQ(axis.GetVtElement(std::int64_t{1})->GetEndCurvature(), 1.0 / 999.0);
}

TEST_F(KxAxisGedoFileTest, TheLoadCommandNamesTheAlignmentAndSplitsItAtTheStationEquation)
{
    KxAxisLoadingFormats formats;
    formats.load = {QStringList{Fixture(QStringLiteral("ROAD.HDT"))}, KxAxisGedoFile::kCode};
    KxAxesFacade axes(nullptr);
    KxRecordingFeedback feedback;
    Namer namer;
    namer.Install(feedback);
    ASSERT_EQ(axes.Load(feedback), 1);
    ASSERT_EQ(axes.GetCount(), 2);
    EXPECT_EQ(axes.GetAxis(std::int64_t{0})->GetName(), QStringLiteral("Achse G"));
    EXPECT_EQ(axes.GetAxis(1)->GetName(), QStringLiteral("Achse G_1"));
    double first = 0.0, last = 0.0;
    axes.GetAxis(1)->GetMinMaxStation(&first, &last, 1);
    EXPECT_NEAR(first, 2000.0, 1e-6);
    EXPECT_NEAR(last, 2080.0, 1e-6);
}

TEST_F(KxAxisGedoFileTest, RefusedFilesAddNothingAndSayWhy)
{
    {
        // An element of the unknown type 5 in line 4: 16034, the load fails and its summary names GEDO.
        KxRecordingFeedback feedback;
        Namer namer;
        namer.Install(feedback);
        KxRecordingReports reports;
        KxAxisGedoFile file;
        file.SetReports(&reports);
        std::vector<std::unique_ptr<KxAxis>> axes;
        std::vector<KxAxisLoadAddition> additions;
        EXPECT_EQ(file.Read(Fixture(QStringLiteral("BAD.TDT")), nullptr, feedback, axes, additions), 0);
        EXPECT_TRUE(axes.empty());
        EXPECT_TRUE(reports.log.contains(QStringLiteral(
            "Error 2 Axis: Das Achselement mit Kennzeichen 5 in Zeile 4 der Datei BAD.TDT kann nicht geladen werden.")))
            << reports.log.join(u'\n').toStdString();
        EXPECT_EQ(file.ClosingText(), 16085u);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions().front().question.textId, 1004u);
        EXPECT_TRUE(feedback.Decisions().isEmpty()) << "no name is asked for a refused file";
    }
    {
        // Three elements claimed, two given: 18035 of "AxisFile" without the message that nothing was done.
        KxRecordingFeedback feedback;
        std::vector<std::unique_ptr<KxAxis>> axes;
        std::vector<KxAxisLoadAddition> additions;
        EXPECT_EQ(KxAxisGedoFile().Read(Fixture(QStringLiteral("COUNT.TDT")), nullptr, feedback, axes, additions), 0);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions().front().question.textId, 18035u);
        EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("AxisFile"));
        EXPECT_TRUE(axes.empty());
    }
    for (const bool cancel : {true, false}) {
        // A cancelled name, and a name the dialog would not take, add nothing.
        KxRecordingFeedback feedback;
        Namer namer;
        namer.confirm = !cancel;
        namer.name = QStringLiteral("A,B");
        namer.Install(feedback);
        std::vector<std::unique_ptr<KxAxis>> axes;
        std::vector<KxAxisLoadAddition> additions;
        KxRecordingReports reports;
        KxAxisGedoFile file;
        file.SetReports(&reports);
        EXPECT_EQ(file.Read(Fixture(QStringLiteral("ROAD.TDT")), nullptr, feedback, axes, additions), 0);
        EXPECT_TRUE(axes.empty());
        EXPECT_TRUE(additions.empty());
    }
}

TEST_F(KxAxisGedoFileTest, ANonZeroFirstLineIsAnElement)
{
    const QByteArray line = "0 1000 2000 100 0 10 0 0\r\n10 1010 2000 100 0 5 0 0\r\n";
    Put(Path("FIRST.TDT"), line);
    KxAxis axis;
    std::vector<double> equations;
    KxRecordingReports reports;
    KxAxisGedoFile file;
    file.SetReports(&reports);
    ASSERT_EQ(file.LoadGEDO(axis, Path("FIRST.TDT"), QString(), equations, 1), 1);
    ASSERT_EQ(axis.GetHzElementCount(), 2);
    KxPoint start;
    axis.GetHzElement(std::int64_t{0})->GetStart(&start);
    EXPECT_DOUBLE_EQ(start.x, 1000.0);
}

TEST_F(KxAxisGedoFileTest, GradientCode2104ReadsTheHdtFile)
{
    auto axis = KxAxis::CopyAxis(*Road(kHzBloss), 0, 0.0);
    KxRecordingFeedback feedback;
    ASSERT_EQ(KxAxisVerticalLoad::Load(*axis, Fixture(QStringLiteral("ROAD.HDT")), KxAxisGedoFile::kGradientCode, 0,
                                       feedback),
              1);
    ASSERT_EQ(axis->GetVtElementCount(), 2);
    double s1 = 0.0, s2 = 0.0;
    axis->GetVtElementMinMaxStation(1, &s1, &s2);
    EXPECT_DOUBLE_EQ(s1, 1200.0);
    EXPECT_DOUBLE_EQ(s2, 1340.0);
}

TEST_F(KxAxisGedoFileTest, SaveLoadSaveGivesTheSameFilesAndTheSavedElements)
{
    const std::unique_ptr<KxAxis> road = Road(kHzBloss);
    KxRecordingFeedback feedback;
    Namer namer;
    namer.name = QStringLiteral("G 12");
    namer.Install(feedback);
    KxAxisGedoFile file;
    const QString first = Path("FIRST.TDT");
    ASSERT_EQ(file.Write(first, {road.get()}, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    const QList<QByteArray> hdt = Bytes(Path("FIRST.HDT")).split('\n');
    ASSERT_GE(hdt.size(), 5);
    EXPECT_EQ(hdt[0], QByteArray("3\r"));
    EXPECT_EQ(hdt[2], QByteArray("    600.000000    53.00000   -4000.0000\r")) << "a crest is negative";
    EXPECT_EQ(hdt[4], QByteArray("    885.000000    52.50000     999.0000\r"));
    EXPECT_TRUE(Bytes(first).startsWith(
        "      0.000000        0.000000        0.000000     0.0000000  0     0.000000       0.00000       0.00000\r\n"));

    KxRecordingReports reports;
    file.SetReports(&reports);
    std::vector<std::unique_ptr<KxAxis>> axes;
    std::vector<KxAxisLoadAddition> additions;
    ASSERT_EQ(file.Read(first, nullptr, feedback, axes, additions), 1);
    const KxAxis& loaded = *axes.front();
    ASSERT_EQ(loaded.GetHzElementCount(), road->GetHzElementCount());
    for (std::int64_t i = 0; i < road->GetHzElementCount(); ++i) {
        const KxHzElement& a = *road->GetHzElement(i);
        const KxHzElement& b = *loaded.GetHzElement(i);
        KxPoint pa, pb;
        EXPECT_NEAR(std::fabs(a.GetEnd(&pa) - b.GetEnd(&pb)), 0.0, 5e-4) << i;
        EXPECT_NEAR(std::hypot(pa.x - pb.x, pa.y - pb.y), 0.0, 1e-4) << i;
        EXPECT_NEAR(a.GetStartCurvature(), b.GetStartCurvature(), 5e-6) << i;
        EXPECT_NEAR(a.GetEndCurvature(), b.GetEndCurvature(), 5e-6) << i;
        EXPECT_EQ(a.GetType(), b.GetType()) << i;
    }
    ASSERT_EQ(loaded.GetVtElementCount(), 3);
    EXPECT_DOUBLE_EQ(loaded.GetVtElement(std::int64_t{2})->GetEndCurvature(), 1.0 / 999.0) << "the format's own last radius";
    EXPECT_NEAR(loaded.GetVtElement(std::int64_t{1})->GetEndCurvature(), 1.0 / 6000.0, 1e-12);

    const QString second = Path("SECOND.TDT");
    ASSERT_EQ(file.Write(second, {&loaded}, feedback), 1);
    EXPECT_EQ(QString::fromLatin1(Bytes(second)).toStdString(), QString::fromLatin1(Bytes(first)).toStdString());
    EXPECT_EQ(Bytes(Path("SECOND.HDT")), Bytes(Path("FIRST.HDT")));
}

TEST_F(KxAxisGedoFileTest, SchuhrCurvesAreRefusedAndNoFileIsWritten)
{
    for (const int type : {kHzSShape, kHzSFirstHalf, kHzCubicAbscissa}) {
        KxRecordingFeedback feedback;
        const QString path = Path("SCHUHR.TDT");
        EXPECT_EQ(KxAxisGedoFile().Write(path, {Road(type).get()}, feedback), 0) << type;
        ASSERT_EQ(feedback.Questions().size(), 1) << type;
        EXPECT_EQ(feedback.Questions().front().question.textId, 18441u);
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_FALSE(QFile::exists(Path("SCHUHR.HDT")));
    }
}

TEST_F(KxAxisGedoFileTest, TheSiblingGradientFileIsAskedAboutAndAFailedSaveKeepsBothOldFiles)
{
    const QString tdt = Path("OLD.TDT");
    const QString hdt = Path("OLD.HDT");
    Put(tdt, "old horizontal\r\n");
    Put(hdt, "old gradient\r\n");
    {
        KxRecordingFeedback feedback;
        feedback.AnswerNext(2);
        EXPECT_EQ(KxAxisGedoFile().Write(tdt, {Road(kHzBloss).get()}, feedback), 0);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_TRUE(feedback.Questions().front().question.Message().startsWith(QStringLiteral("Ausgabedatei")));
        EXPECT_EQ(Bytes(tdt), QByteArray("old horizontal\r\n"));
        EXPECT_EQ(Bytes(hdt), QByteArray("old gradient\r\n"));
    }
    {
        // The gradient file cannot be written (a folder stands in its place): the horizontal file stays old too.
        QFile::remove(hdt);
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("OLD.HDT")));
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(1);
        EXPECT_EQ(KxAxisGedoFile().Write(tdt, {Road(kHzBloss).get()}, feedback), 0);
        EXPECT_EQ(Bytes(tdt), QByteArray("old horizontal\r\n"));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("OLD.TDT")});
    }
}
} // namespace kxaxisgedofiletest
