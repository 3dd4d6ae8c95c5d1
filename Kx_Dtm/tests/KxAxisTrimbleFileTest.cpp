// Trimble DC alignment files: two alignments of one file read into the chain whose main points
// scipy.special.fresnel gives, the header's units (degrees, feet) and coordinate order, the version question,
// the written clothoid sequences reading back to their curvatures, roundings written as 37 records, the names with
// a gradient, and save, load, save again byte for byte. Fixtures from tests/data/axisformats/gsi/make_fixtures.py.

#include "axis/formats/KxAxisTrimbleFile.h"
#include "KxTestEnv.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisVerticalLoad.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxaxistrimblefiletest
{
/// The main points of the fixture chain (station, x, y, bearing in gon) from scipy.special.fresnel (see the GSI
/// fixture script, which writes both).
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
constexpr double kK = 1.0 / 200.0;

QString Fixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/axisformats/dc/") + QString::fromLatin1(name);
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

void ExpectChain(const KxAxis& axis, double tolerance)
{
    ASSERT_EQ(axis.GetHzElementCount(), 5);
    const double curvatures[5][2] = {{0, 0}, {0, kK}, {kK, kK}, {kK, 0}, {0, 0}};
    for (std::int64_t i = 0; i < 5; ++i) {
        const KxHzElement& element = *axis.GetHzElement(i);
        KxPoint end;
        const double bearing = element.GetEnd(&end);
        EXPECT_NEAR(element.GetStartStation(), kMainPoints[i].station, tolerance) << i;
        EXPECT_NEAR(std::hypot(end.x - kMainPoints[i + 1].x, end.y - kMainPoints[i + 1].y), 0.0, tolerance) << i;
        EXPECT_NEAR(bearing, kMainPoints[i + 1].bearing, 1e-4) << i;
        EXPECT_NEAR(element.GetStartCurvature(), curvatures[i][0], 1e-9) << i;
        EXPECT_NEAR(element.GetEndCurvature(), curvatures[i][1], 1e-9) << i;
    }
    // 34, 35 (R 5000 at 1200), 37.
    ASSERT_EQ(axis.GetVtElementCount(), 2);
    EXPECT_EQ(axis.GetGradientArc(), 1);
    double h = 0.0, k = 0.0;
    EXPECT_NEAR(axis.GetVtElementEnd(0, &h, nullptr, &k), 1200.0, tolerance);
    EXPECT_NEAR(h, 104.0, tolerance);
    EXPECT_NEAR(k, 1.0 / 5000.0, 1e-9);
}

/// Straight, clothoid, arc, clothoid, straight (right turn) and a gradient of one rounding.
std::unique_ptr<KxAxis> Road(const QString& name, double radiusOrLength, int circular)
{
    auto axis = std::make_unique<KxAxis>(name);
    double direction = 50.0, station = 1000.0;
    KxPoint point(3512345.678, 5612345.678);
    const double parts[5][3] = {{100.0, 0, 0}, {50.0, 0, kK}, {60.0, kK, kK}, {50.0, kK, 0}, {80.0, 0, 0}};
    for (const auto& part : parts) {
        EXPECT_TRUE(axis->AddHzElement(point.x, point.y, direction, station, station + part[0], part[1], part[2], 1));
        direction = axis->GetHzElement(axis->GetHzElementCount() - 1)->GetEnd(&point);
        station += part[0];
    }
    axis->SetGradientArc(circular);
    axis->AddVtElement(100.0, 104.0, 1000.0, 1200.0, 0.0, 0.0);
    axis->AddVtElement(104.0, 100.5, 1200.0, 1340.0, 0.0, 0.0);
    if (radiusOrLength > 0.0) {
        if (circular) {
            axis->GetVtElement(std::int64_t{0})->SetEndCurvature(1.0 / radiusOrLength);
            axis->GetVtElement(std::int64_t{1})->SetStartCurvature(1.0 / radiusOrLength);
        } else {
            EXPECT_TRUE(axis->GetVtElement(std::int64_t{1})->SetRoundingLength(radiusOrLength));
        }
    }
    return axis;
}

QStringList Types(const QStringList& lines)
{
    QStringList types;
    for (const QString& line : lines)
        types.append(line.left(2));
    return types;
}

TEST(KxAxisTrimbleFile, TwoAlignmentsOfOneFile)
{
    KxRecordingFeedback feedback;
    KxAxisTrimbleFile file;
    std::vector<std::unique_ptr<KxAxis>> axes;
    ASSERT_EQ(file.Read(Fixture("two.dc"), nullptr, feedback, axes), 1);
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0]->GetName(), QStringLiteral("ACHSE 1"));
    EXPECT_EQ(axes[1]->GetName(), QStringLiteral("ACHSE 2"));
    ExpectChain(*axes[0], 1e-3);
    ASSERT_EQ(axes[1]->GetHzElementCount(), 1);
    EXPECT_NEAR(axes[1]->GetHzElement(0)->GetLength(), 50.0, 1e-9);
    ASSERT_EQ(axes[1]->GetVtElementCount(), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxAxisTrimbleFile, DegreesFeetAndSwappedCoordinates)
{
    // Column 41 "1": directions in degrees (x 10/9); column 42 "2": lengths in feet (x 0.3048); column 45 "1":
    // record 84 gives y before x.
    KxRecordingFeedback feedback;
    std::vector<std::unique_ptr<KxAxis>> axes;
    ASSERT_EQ(KxAxisTrimbleFile().Read(Fixture("degfeet.dc"), nullptr, feedback, axes), 1);
    ASSERT_EQ(axes.size(), 1u);
    ExpectChain(*axes[0], 1e-3);
}

TEST(KxAxisTrimbleFile, OtherVersionIsAskedAbout)
{
    for (const std::int64_t answer : {1, -2}) {
        KxRecordingFeedback feedback;
        feedback.AnswerNext(answer);
        std::vector<std::unique_ptr<KxAxis>> axes;
        EXPECT_EQ(KxAxisTrimbleFile().Read(Fixture("v106.dc"), nullptr, feedback, axes), answer == 1 ? 1 : 0);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions().first().question.module, QStringLiteral("Axes"));
        EXPECT_EQ(feedback.Messages().first(), QStringLiteral("Die vorliegende Formatversion V10-60 wird nicht "
                                                              "unterstützt (nur V10-7). Wollen Sie die Achsen "
                                                              "trotzdem laden?"));
        EXPECT_EQ(axes.size(), answer == 1 ? 1u : 0u);
    }
}

TEST(KxAxisTrimbleFile, ClothoidSequencesReadBackToTheirCurvatures)
{
    const std::unique_ptr<KxAxis> road = Road(QStringLiteral("ACHSE 1"), 5000.0, 1);
    KxRecordingFeedback feedback;
    QStringList lines;
    ASSERT_TRUE(KxAxisTrimbleFile::AxisLines(*road, feedback, lines));
    // 28, 84, the straight's 31; into the arc 33 with the arc's radius, 32 "0.0000", 31 (its own direction record
    // is left out after the straight's 31 of the same direction); the arc (its 31 left out likewise); out of the arc
    // 31, 32 "0.0000", 33, 31; the straight; its closing 31; the gradient.
    ASSERT_EQ(Types(lines), (QStringList{"28", "84", "31", "33", "32", "31", "32", "31", "32", "33", "31", "31", "31",
                                         "34", "35", "37"}));
    EXPECT_EQ(lines[3], QStringLiteral("33KI50.0000         200.0000"));
    EXPECT_EQ(lines[4], QStringLiteral("32KI0.0000          200.0000"));
    EXPECT_EQ(lines[14], QStringLiteral("35KI1200.0000       104.0000        5000.0000"));
    // The lines of the fixture written from the record table, whose directions come from fresnel: the same but
    // for the last digits of directions.
    const QStringList fixture = QString::fromLatin1(Bytes(Fixture("two.dc"))).split(QStringLiteral("\r\n"));
    ASSERT_GE(fixture.size(), 17);
    for (int i = 0; i < 16; ++i) {
        const QString& line = lines[i];
        const QString& expected = fixture[i + 1];
        if (!line.startsWith(QLatin1String("31")) && !line.startsWith(QLatin1String("84"))) {
            EXPECT_EQ(line, expected) << i;
            continue;
        }
        for (int field = 0; field < 4; ++field)
            EXPECT_NEAR(line.mid(4 + 16 * field, 16).trimmed().toDouble(),
                        expected.mid(4 + 16 * field, 16).trimmed().toDouble(), 1e-7)
                << i << " " << field;
    }
}

TEST(KxAxisTrimbleFile, RoundingsBelowTheLimitAreWrittenAs37)
{
    // No rounding, and a parabolic one of radius 1e-4 m: its length 0.045 * 1e-4 m lies below 1e-5.
    for (const double curvature : {0.0, 1e4}) {
        std::unique_ptr<KxAxis> road = Road(QStringLiteral("A"), 0.0, 0);
        road->GetVtElement(std::int64_t{0})->SetEndCurvature(curvature);
        road->GetVtElement(std::int64_t{1})->SetStartCurvature(curvature);
        EXPECT_LE(road->GetVtElement(std::int64_t{1})->GetRoundingLength(1), 1e-5);
        KxRecordingFeedback feedback;
        QStringList lines;
        ASSERT_TRUE(KxAxisTrimbleFile::AxisLines(*road, feedback, lines));
        EXPECT_EQ(Types(lines).mid(13), (QStringList{"34", "37", "37"})) << curvature;
    }
    // A parabolic rounding is written as 36 with its length and reads back to it.
    const std::unique_ptr<KxAxis> parabolic = Road(QStringLiteral("P"), 120.0, 0);
    KxRecordingFeedback feedback;
    QStringList lines;
    ASSERT_TRUE(KxAxisTrimbleFile::AxisLines(*parabolic, feedback, lines));
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[14], QStringLiteral("36KI1200.0000       104.0000        120.0000"));
}

TEST(KxAxisTrimbleFile, SaveLoadSaveIsByteIdentical)
{
    const QDateTime stamp(QDate(2026, 12, 31), QTime(12, 0));
    EXPECT_EQ(KxAxisTrimbleFile::HeaderLine(stamp), QStringLiteral("00NMSC       V10-70 000031-Dez-26 12:00 211121"));
    for (const int circular : {0, 1}) {
        QTemporaryDir dir;
        const std::unique_ptr<KxAxis> first = Road(QStringLiteral("ACHSE 1"), circular ? 5000.0 : 120.0, circular);
        KxAxis second(QStringLiteral("ACHSE 2"));
        second.AddHzElement(1000.0, 2000.0, 100.0, 0.0, 50.0, 0.0, 0.0, 1);
        second.AddHzElement(1050.0, 2000.0, 100.0, 50.0, 80.0, 1.0 / 150.0, 1.0 / 150.0, 1);
        KxAxisTrimbleFile file;
        file.SetTime(stamp);
        KxRecordingFeedback feedback;
        const QString a = dir.filePath(QStringLiteral("a.dc"));
        ASSERT_EQ(file.Write(a, {first.get(), &second}, feedback), 1);
        std::vector<std::unique_ptr<KxAxis>> axes;
        ASSERT_EQ(file.Read(a, nullptr, feedback, axes), 1);
        ASSERT_EQ(axes.size(), 2u);
        ASSERT_EQ(axes[0]->GetVtElementCount(), 2);
        if (!circular) {
            EXPECT_NEAR(axes[0]->GetVtElement(std::int64_t{1})->GetRoundingLength(1), 120.0, 1e-4);
        }
        const QString b = dir.filePath(QStringLiteral("b.dc"));
        ASSERT_EQ(file.Write(b, {axes[0].get(), axes[1].get()}, feedback), 1);
        EXPECT_EQ(QString::fromLatin1(Bytes(a)).toStdString(), QString::fromLatin1(Bytes(b)).toStdString()) << circular;
    }
}

TEST(KxAxisTrimbleFile, NamesWithGradientAndLaterRunsOfOneName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("n.dc"));
    // B has no gradient; the second run of A after B is not read (A's reading stops at B's name).
    Put(path, "00NMSC       V10-70 000031-Dez-26 12:00 211121\r\n"
              "28KIA               1\r\n"
              "84KI0.0000          0.0000000000    0.0000          0.0000          20.000000\r\n"
              "31KI0.0000000000    10.0000\r\n"
              "34KI0.0000          1.0000\r\n"
              "37KI10.0000         2.0000\r\n"
              "28KIB               1\r\n"
              "84KI0.0000          0.0000000000    5.0000          0.0000          20.000000\r\n"
              "31KI0.0000000000    20.0000\r\n"
              "28KIA               1\r\n"
              "31KI0.0000000000    30.0000\r\n");
    KxRecordingFeedback feedback;
    QStringList all, withGradient;
    EXPECT_EQ(KxAxisTrimbleFile::GatherTrimbleNames(path, all, KxAxisTrimbleFile::kAllNames, feedback), 3);
    EXPECT_EQ(all, (QStringList{"A", "B", "A"}));
    EXPECT_EQ(KxAxisTrimbleFile::GatherTrimbleNames(path, withGradient, KxAxisTrimbleFile::kGradientNames, feedback),
              1);
    EXPECT_EQ(withGradient, QStringList{"A"});
    KxAxis a(QStringLiteral("A"));
    ASSERT_EQ(KxAxisTrimbleFile::LoadTrimble(a, path, 1), 1);
    ASSERT_EQ(a.GetHzElementCount(), 1);
    EXPECT_NEAR(a.GetHzElement(0)->GetLength(), 10.0, 1e-9);
    // Loading gives each name once: A (10 m, its gradient) and B (20 m).
    std::vector<std::unique_ptr<KxAxis>> axes;
    ASSERT_EQ(KxAxisTrimbleFile().Read(path, nullptr, feedback, axes), 1);
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0]->GetName(), QStringLiteral("A"));
    EXPECT_EQ(axes[0]->GetHzElementCount(), 1);
    EXPECT_EQ(axes[0]->GetVtElementCount(), 1);
    ASSERT_EQ(axes[1]->GetHzElementCount(), 1);
    EXPECT_NEAR(axes[1]->GetHzElement(0)->GetLength(), 20.0, 1e-9);
    // The gradient alone (the horizontal flag 0) of the one alignment with a gradient.
    KxAxis copy(QStringLiteral("other"));
    copy.AddHzElement(0.0, 0.0, 0.0, 0.0, 10.0, 0.0, 0.0, 1);
    ASSERT_EQ(KxAxisVerticalLoad::Load(copy, path, KxAxisVerticalLoad::kTrimbleDc, KxAxisVerticalLoad::kGradientHelp,
                                       feedback),
              1);
    EXPECT_EQ(copy.GetName(), QStringLiteral("A"));
    EXPECT_EQ(copy.GetHzElementCount(), 1);
    EXPECT_EQ(copy.GetVtElementCount(), 1);
    EXPECT_EQ(KxAxisTrimbleFile::GatherTrimbleNames(dir.filePath(QStringLiteral("none.dc")), all, 0, feedback), 0);
}

TEST(KxAxisTrimbleFile, TransitionRecordsWithoutArcBefore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.dc"));
    // A 33 after a straight takes its own radius as end curvature; one with radius 0 ends straight. Records before
    // the header are not read.
    Put(path, "28KIX               1\r\n"
              "00NMSC       V10-70 000031-Dez-26 12:00 211121\r\n"
              "28KIT               1\r\n"
              "84KI0.0000          0.0000000000    0.0000          0.0000          20.000000\r\n"
              "31KI0.0000000000    10.0000\r\n"
              "33KI20.0000         -100.0000\r\n"
              "31KI0.0000000000    10.0000\r\n"
              "33KI20.0000         0.0000\r\n");
    KxRecordingFeedback feedback;
    QStringList names;
    EXPECT_EQ(KxAxisTrimbleFile::GatherTrimbleNames(path, names, 0, feedback), 1);
    KxAxis axis(QStringLiteral("T"));
    ASSERT_EQ(KxAxisTrimbleFile::LoadTrimble(axis, path, 1), 1);
    ASSERT_EQ(axis.GetHzElementCount(), 4);
    EXPECT_NEAR(axis.GetHzElement(1)->GetEndCurvature(), -0.01, 1e-12);
    EXPECT_NEAR(axis.GetHzElement(3)->GetStartCurvature(), 0.0, 1e-12);
    EXPECT_NEAR(axis.GetHzElement(3)->GetEndCurvature(), 0.0, 1e-12);
}
} // namespace kxaxistrimblefiletest
