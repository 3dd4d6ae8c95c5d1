// Toporail 2 alignment files: ET + EP of the fixture read into the chain of fresnel main points with the gradient's
// intersection points and radii as the numpy circle construction of make_fixtures.py rebuilds them from the file
// (within 1e-6 m), a gradient that begins and ends with a rounding (the vertices 1 m outside it), three straight
// grades, EKM stations with a pending gap, the file check (18040), the start station of the name dialog, the
// gradient placed by its first point (16091 off the alignment) and save, load, save again byte for byte.
// Fixtures from tests/data/axisformats/rail/make_fixtures.py.

#include "axis/formats/KxAxisToporailFile.h"
#include "KxTestEnv.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisNameDecision.h"
#include "axis/formats/KxAxisVerticalLoad.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace kxaxistoporailfiletest
{
/// A vertex of the gradient: station, elevation, radius (signed as in the file).
struct Vertex
{
    double station, elevation, radius;
};
// Printed by make_fixtures.py (numpy circle construction from the values of the file, rounded to 4 decimals).
constexpr Vertex kRoadVertices[] = {
    {1000.0000, 100.0000, 0.000}, {1120.0000, 103.6000, 2000.000}, {1299.9999, 100.0000, -3000.000},
    {1449.9999, 103.0000, 0.000}};
constexpr Vertex kRoundedVertices[] = {
    {999.0000, 99.9900, 0.000}, {1029.9980, 100.3000, 5000.000}, {1145.0021, 100.0696, -4000.000},
    {1181.0000, 100.6276, 0.000}};

QString Fixture(const QString& name)
{
    return kxtest::DataFolder() + QStringLiteral("/axisformats/rail/toporail/") + name;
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

/// Confirms the name dialog with the name and the start station text.
void NameWith(KxRecordingFeedback& feedback, const QString& name, const QString& station)
{
    feedback.DecideWith([name, station](KxDecision& decision) {
        auto* naming = dynamic_cast<KxAxisNameDecision*>(&decision);
        if (!naming) return false;
        naming->name = name;
        naming->station = KxAxisNameDecision::StationOf(station);
        return true;
    });
}

/// The gradient's vertices as elements give them: each element's start, and the last one's end.
template <std::size_t N>
void ExpectVertices(const KxAxis& axis, const Vertex (&expected)[N], double shift)
{
    ASSERT_EQ(axis.GetVtElementCount(), static_cast<std::int64_t>(N - 1));
    EXPECT_EQ(axis.GetGradientArc(), 1);
    for (std::size_t i = 0; i + 1 < N; ++i) {
        const KxVtElement& element = *axis.GetVtElement(static_cast<std::int64_t>(i));
        double s1 = 0.0, s2 = 0.0;
        element.GetStations(&s1, &s2);
        EXPECT_NEAR(s1, expected[i].station + shift, 1e-6) << i;
        EXPECT_NEAR(element.GetStartElevation(), expected[i].elevation, 1e-6) << i;
        EXPECT_NEAR(s2, expected[i + 1].station + shift, 1e-6) << i;
        EXPECT_NEAR(element.GetEndElevation(), expected[i + 1].elevation, 1e-6) << i;
        const double r = expected[i + 1].radius;
        EXPECT_NEAR(element.GetEndCurvature(), r == 0.0 ? 0.0 : 1.0 / std::fabs(r), 1e-12) << i;
    }
}

TEST(KxAxisToporailFile, EtAndEpGiveTheChainAndTheIntersectionPointsOfTheCircleConstruction)
{
    KxRecordingFeedback feedback;
    NameWith(feedback, QStringLiteral("Gleis 2"), QStringLiteral("1+000.000"));
    // The move to the start station asks whether the gradient moves along (16047): yes.
    feedback.AnswerNext(1);
    std::vector<std::unique_ptr<KxAxis>> axes;
    KxAxisToporailFile file;
    file.SetProposedName(QStringLiteral("7"));
    ASSERT_EQ(file.Read(Fixture(QStringLiteral("ROAD.EP")), nullptr, feedback, axes), 1);
    ASSERT_EQ(axes.size(), 1u);
    const KxAxis& axis = *axes.front();
    EXPECT_EQ(axis.GetName(), QStringLiteral("Gleis 2"));
    ASSERT_EQ(axis.GetHzElementCount(), 5);
    double first = 0.0, last = 0.0;
    axis.GetMinMaxStation(&first, &last, 1);
    EXPECT_NEAR(first, 1000.0, 1e-9);
    EXPECT_NEAR(last, 1340.0, 1e-6);
    KxPoint end;
    axis.GetHzElement(std::int64_t{4})->GetEnd(&end);
    EXPECT_NEAR(std::hypot(end.x - 512631.170743, end.y - 712511.744341), 0.0, 1e-4);
    // The gradient is placed by the first record's point at the alignment's start (station 0 before the move to
    // the dialog's start station 1000, which it follows).
    ExpectVertices(axis, kRoadVertices, 0.0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions().front().question.Formatted().contains(QStringLiteral("1000")));
}

TEST(KxAxisToporailFile, RoundingsAtBothEndsGetVerticesOneMetreOutside)
{
    KxAxis axis(QStringLiteral("R"));
    ASSERT_TRUE(axis.AddHzElement(512345.678, 712345.678, 100.0, 1000.0, 1300.0, 0.0, 0.0, 1));
    KxRecordingFeedback feedback;
    ASSERT_EQ(KxAxisToporailFile::LoadToporailVt(axis, Fixture(QStringLiteral("ROUNDED.EP")), feedback), 1);
    ExpectVertices(axis, kRoundedVertices, 0.0);
}

TEST(KxAxisToporailFile, ThreeStraightGradesGiveFourVertices)
{
    KxAxis axis(QStringLiteral("S"));
    ASSERT_TRUE(axis.AddHzElement(512345.678, 712345.678, 100.0, 0.0, 300.0, 0.0, 0.0, 1));
    KxRecordingFeedback feedback;
    ASSERT_EQ(KxAxisToporailFile::LoadToporailVt(axis, Fixture(QStringLiteral("STRAIGHT.EP")), feedback), 1);
    constexpr Vertex expected[] = {{0.0, 100.0, 0.0}, {100.0, 101.0, 0.0}, {200.0, 100.5, 0.0}, {300.0, 102.5, 0.0}};
    ExpectVertices(axis, expected, 0.0);
}

TEST(KxAxisToporailFile, GradientOffTheAlignmentStartsAtZeroAfterAWarning)
{
    KxAxis axis(QStringLiteral("S"));
    ASSERT_TRUE(axis.AddHzElement(0.0, 0.0, 100.0, 500.0, 800.0, 0.0, 0.0, 1));
    KxRecordingFeedback feedback;
    ASSERT_EQ(KxAxisToporailFile::LoadToporailVt(axis, Fixture(QStringLiteral("STRAIGHT.EP")), feedback), 1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, 16091u);
    double s1 = 0.0, s2 = 0.0;
    axis.GetVtElement(std::int64_t{0})->GetStations(&s1, &s2);
    EXPECT_EQ(s1, 0.0);
    // The gradient load moves a Toporail 2 gradient to station 0 as well.
    KxAxis other(QStringLiteral("T"));
    ASSERT_TRUE(other.AddHzElement(512345.678, 712345.678, 100.0, 1200.0, 1500.0, 0.0, 0.0, 1));
    ASSERT_EQ(other.LoadVertical(Fixture(QStringLiteral("STRAIGHT.EP")), KxAxisVerticalLoad::kToporail2, 16740,
                                 feedback),
              1);
    other.GetVtElement(std::int64_t{0})->GetStations(&s1, &s2);
    EXPECT_EQ(s1, 0.0);
}

TEST(KxAxisToporailFile, EkmStationsAndAGapPendingUntilAStationedLine)
{
    KxRecordingFeedback feedback;
    NameWith(feedback, QStringLiteral("K"), QStringLiteral("5+000"));
    std::vector<std::unique_ptr<KxAxis>> axes;
    KxAxisToporailFile file;
    ASSERT_EQ(file.Read(Fixture(QStringLiteral("GAPS.EKM")), nullptr, feedback, axes), 1);
    const KxAxis& axis = *axes.front();
    ASSERT_EQ(axis.GetHzElementCount(), 3);
    // The line without station continues from the end of the one before; the dialog's station is not used.
    EXPECT_NEAR(axis.GetHzElement(std::int64_t{0})->GetStartStation(), 500.0, 1e-9);
    EXPECT_NEAR(axis.GetHzElement(std::int64_t{1})->GetStartStation(), 600.0, 1e-9);
    EXPECT_NEAR(axis.GetHzElement(std::int64_t{2})->GetStartStation(), 2000.0, 1e-9);
    ASSERT_EQ(file.GetGaps().size(), 1u);
    EXPECT_NEAR(file.GetGaps().front().x, 1150.0, 1e-9);
    EXPECT_NEAR(file.GetGaps().front().y, 2000.0, 1e-9);
    EXPECT_NEAR(file.GetGaps().front().station, 2000.0, 1e-9);
}

TEST(KxAxisToporailFile, FileWithoutElementLineIsRefused)
{
    QTemporaryDir dir;
    const QString et = dir.filePath(QStringLiteral("X.ET"));
    Put(et, "Kommentar\r\nx 1 2 3\r\n");
    KxRecordingFeedback feedback;
    std::vector<std::unique_ptr<KxAxis>> axes;
    EXPECT_EQ(KxAxisToporailFile().Read(et, nullptr, feedback, axes), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, 18040u);
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("AxisFile"));
    EXPECT_TRUE(axes.empty());
}

TEST(KxAxisToporailFile, SaveLoadSaveGivesTheSameFiles)
{
    KxRecordingFeedback feedback;
    NameWith(feedback, QStringLiteral("ROAD"), QStringLiteral("1+000.000"));
    feedback.SetDefaultAnswer(1);
    std::vector<std::unique_ptr<KxAxis>> axes;
    ASSERT_EQ(KxAxisToporailFile().Read(Fixture(QStringLiteral("ROAD.ET")), nullptr, feedback, axes), 1);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("ONE.ET"));
    ASSERT_EQ(KxAxisToporailFile().Write(first, {axes.front().get()}, feedback), 1);
    std::vector<std::unique_ptr<KxAxis>> again;
    ASSERT_EQ(KxAxisToporailFile().Read(first, nullptr, feedback, again), 1);
    const KxAxis& loaded = *again.front();
    ASSERT_EQ(loaded.GetHzElementCount(), axes.front()->GetHzElementCount());
    for (std::int64_t i = 0; i < loaded.GetHzElementCount(); ++i) {
        const KxHzElement& a = *loaded.GetHzElement(i);
        const KxHzElement& b = *axes.front()->GetHzElement(i);
        KxPoint pa, pb;
        EXPECT_NEAR(a.GetStart(&pa), b.GetStart(&pb), 5e-4) << i;
        EXPECT_NEAR(pa.DistTo(pb), 0.0, 1e-4) << i;
        EXPECT_NEAR(a.GetEndCurvature(), b.GetEndCurvature(), 5e-6) << i;
    }
    ExpectVertices(loaded, kRoadVertices, 0.0);
    const QString second = dir.filePath(QStringLiteral("TWO.ET"));
    ASSERT_EQ(KxAxisToporailFile().Write(second, {&loaded}, feedback), 1);
    EXPECT_EQ(Bytes(second), Bytes(first));
    EXPECT_EQ(Bytes(dir.filePath(QStringLiteral("TWO.EP"))), Bytes(dir.filePath(QStringLiteral("ONE.EP"))));
    EXPECT_EQ(Bytes(first), Bytes(Fixture(QStringLiteral("ROAD.ET"))));
}
} // namespace kxaxistoporailfiletest
