// KxEllingRebFile: the REB 21.003 and 21.033 data files of Elling runs, byte for byte against the golden files
// data/elling/REB21003.13D and REB21033.7D that data/elling/make_reb_fixtures.py writes from the record layouts;
// the file names, the cut position name, and a failed write that leaves no file.
#include "KxProfilePlanFixture.h"

#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxEllPosition.h"
#include "profile_plans/KxEllingRebFile.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxTestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kxellingrebfiletest
{
using kxprofileplantest::Point;
using kxprofileplantest::Projects;

// With 71 characters the name is longer than a record of 80 columns has room for behind its
// leading fields, so the golden file also covers the cutting of names.
const char* const kLongName = "Oberboden abtragen und seitlich lagern, Bereich Nord, Abschnitt 1 bis 2";

/// The clockwise cut ring of the fixture: base b, depth h, slopes 1:1, centred at x, closed a hair beside.
std::vector<Point> Ring(double station, double x, double b, double h, const char* code, int line)
{
    // For Ring(10, 3.5, 4, 1, ...) top is 3: the upper edge runs from 0.5 to 6.5, the lower one
    // from 1.5 to 5.5. R5 closes the ring without repeating R1.
    const double top = b / 2 + h;
    return {{"R1", x - top, station, 0, code, line},    {"R2", x + top, station, 0, code, line},
            {"R3", x + b / 2, station, -h, code, line}, {"R4", x - b / 2, station, -h, code, line},
            {"R5", x - top + 1e-6, station, 0, code, line}};
}

// Turns a clockwise ring into an anticlockwise one. Works on its own copy, so the argument of the
// caller keeps its order.
std::vector<Point> Reversed(std::vector<Point> points)
{
    std::reverse(points.begin(), points.end());
    return points;
}

std::vector<Point> Join(std::vector<std::vector<Point>> lines)
{
    std::vector<Point> all;
    for (const std::vector<Point>& line : lines) all.insert(all.end(), line.begin(), line.end());
    return all;
}

// A file that cannot be opened gives an empty array, the same as an empty file. The tests
// therefore assert that the golden bytes are not empty before they compare; two failed reads would
// otherwise count as equal.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class KxEllingRebFileTest : public ::testing::Test
{
protected:
    Projects projects{1};
    KxRecordingFeedback feedback;
    // Radius 0 makes this a straight line, 100 long from (1000, 2000) to (1000, 2100).
    KxAxis axis{QStringLiteral("A"), 1000.0, 2000.0, 1000.0, 2100.0, 0.0, 0.0, 0};
    // Date and time are fixed texts, not taken from the clock, because the output is compared byte
    // for byte. The first value is the kind, which the surface test sets to 1.
    KxEllingRebFile::Header header{0, QStringLiteral("Musterstraße"), QStringLiteral("01.01.2027"),
                                   QStringLiteral("12:00:00"),
                                   {QStringLiteral("Musterhausen"), QStringLiteral("Nachbarort")}};

    std::unique_ptr<KxEllPosition> Position(int number, int kind)
    {
        return std::make_unique<KxEllPosition>(&projects.Profiles(0), QStringLiteral("A"), QString(), number, kind,
                                               feedback, KxCoreServices::Get().GetObjectTypes());
    }
    QByteArray Written(const QString& name, const std::vector<KxEllPosition*>& positions)
    {
        // The directory and its contents vanish when dir goes out of scope, so the bytes are read
        // before the return.
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // EXPECT and not ASSERT, since the fatal form of gtest returns without a value and does
        // not compile in a function that returns one. After a failed write the bytes come back
        // empty and the comparison fails as well.
        EXPECT_TRUE(KxEllingRebFile::Write(path, KxEllingRebFile::MakeLines(header, &axis, positions), feedback));
        return Bytes(path);
    }
};

TEST_F(KxEllingRebFileTest, VolumeFileEqualsTheGoldenFile)
{
    // Two rings of EP01, the second anticlockwise, one ring of EP02 and a point without a position
    // code share this section. The direction of a ring and the foreign point must leave no trace
    // in the file.
    projects.AddProfile(0, KxProfile::kCrossSection, 10,
                        Join({Ring(10, 3.5, 4, 1, "EP01", 1), Reversed(Ring(10, -8, 2, 1, "EP01", 2)),
                              Ring(10, 12, 2, 0.5, "EP02", 1), {{"T", 0, 10, 100}}}));
    projects.AddProfile(0, KxProfile::kCrossSection, 20,
                        Join({Reversed(Ring(20, -2, 4, 1.5, "EP01", 1)), Ring(20, 11, 2, 0.75, "EP02", 1)}));
    projects.AddProfile(0, KxProfile::kCrossSection, 30, Ring(30, 1, 2, 1, "EP01", 1));
    KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("EP02"), 1, 0)->SetDescription(
        QString::fromUtf8(kLongName));
    auto first = Position(1, 0);
    auto second = Position(2, 0);
    ASSERT_EQ(first->GetStationCount(), 3);
    // Index 2 is station 30, which has EP01 alone. It remains in the station list but is
    // deselected, so the golden file covers a position with a station switched off.
    first->SetSelected(2, false);
    const QByteArray written = Written(KxEllingRebFile::FileName(QString(), 0), {first.get(), second.get()});
    const QByteArray golden = Bytes(kxtest::DataPath(QStringLiteral("elling/REB21003.13D")));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(written, golden) << written.toStdString();
}

TEST_F(KxEllingRebFileTest, SurfaceFileEqualsTheGoldenFile)
{
    projects.AddProfile(0, KxProfile::kCrossSection, 10,
                        {{"S1", -6, 10, 0, "EP03", 1},
                         {"S2", -1, 10, 0.3, "EP03", 1},
                         {"S3", 4, 10, 0.1, "EP03", 1},
                         {"S4", 6, 10, 0.5, "EP03", 2},
                         {"S5", 9, 10, -1, "EP03", 2}});
    projects.AddProfile(0, KxProfile::kCrossSection, 20,
                        {{"S1", -5, 20, 0.2, "EP03"}, {"S2", 2, 20, 0.1, "EP03"}, {"S3", 5, 20, 0.4, "EP03"}});
    auto position = Position(3, 1);
    // The kind is needed in three places that have to agree: the position, the header and the file
    // name.
    header.kind = 1;
    const QByteArray written = Written(KxEllingRebFile::FileName(QString(), 1), {position.get()});
    const QByteArray golden = Bytes(kxtest::DataPath(QStringLiteral("elling/REB21033.7D")));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(written, golden) << written.toStdString();
}

TEST_F(KxEllingRebFileTest, FileNamesAndPositionRecords)
{
    EXPECT_EQ(KxEllingRebFile::FileName(QString(), 0), QStringLiteral("REB21003.13D"));
    EXPECT_EQ(KxEllingRebFile::FileName(QString(), 1), QStringLiteral("REB21033.7D"));
    // A name of one's own replaces the stem, while the extension still follows the kind: 13D for
    // 0, 7D for 1. An empty name gives the standard name.
    EXPECT_EQ(KxEllingRebFile::FileName(QStringLiteral("B27"), 0), QStringLiteral("B27.13D"));
    EXPECT_EQ(KxEllingRebFile::FileName(QStringLiteral("B27"), 1), QStringLiteral("B27.7D"));
    // The blanks in front of the name are dropped, and "Boden" starts in column 21. A name of 70
    // characters would run past column 80, so the record is cut there.
    EXPECT_EQ(KxEllingRebFile::PositionRecord(12, QStringLiteral("   Boden")),
              QStringLiteral("53    12         0  Boden"));
    EXPECT_EQ(KxEllingRebFile::PositionRecord(99, QString(70, u'x')).size(), 80);
}

TEST_F(KxEllingRebFileTest, FailedWriteLeavesNoFile)
{
    QTemporaryDir dir;
    // The folder "missing" does not exist, so the file cannot be opened. Write must return false
    // and tell the user; the empty directory at the end shows that it created neither the folder
    // nor a leftover file.
    const QString path = dir.filePath(QStringLiteral("missing/REB21003.13D"));
    EXPECT_FALSE(KxEllingRebFile::Write(path, {QStringLiteral("99")}, feedback));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
}
} // namespace kxellingrebfiletest
