// The CADdy cross-section and longitudinal-profile files: the fixtures in tests/data/profformats/caddy/ are
// written from the record layout by make-caddy-fixtures.py (python3 make-caddy-fixtures.py in that folder).

#include "profile/formats/KxProfCaddyFile.h"

#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Exercises the CADdy reader and writer directly on profile collections, without a dialog. Fixture
// files are read into a collection and compared point by point, or written out again and compared
// byte by byte. Collections and broken files built in the tests cover what the fixtures do not.
// The recording feedback holds the questions raised on the way, so a test can demand silence or
// one particular message. Temporary files live in a folder owned by the fixture.
QString CaddyFixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/profformats/caddy/") + QString::fromLatin1(name);
}

// A file that cannot be opened gives an empty array, just as an empty file does, so a comparison
// tells something only when one side is known to have content.
QByteArray CaddyBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Succeeds only if every byte was accepted. Truncation matters because the test of bad lines
// writes its cases to the same path in turn, and a longer earlier case would otherwise leave its
// tail behind.
bool CaddyWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// One expected point. In a cross section the points repeat the section's station and differ in
// offset; in a longitudinal profile the offset is 0 and the station varies. An empty code stands
// for a point whose object type has no code.
struct CaddyPoint
{
    double offset;
    double station;
    double elevation;
    const char* code;
};

void ExpectPoints(const KxProfile& profile, const std::vector<CaddyPoint>& expected)
{
    // The count is a fatal check because the loop indexes the profile by the expected size. It
    // leaves only this helper, so the calling test goes on with its next statement.
    ASSERT_EQ(profile.GetPointCount(), static_cast<std::int64_t>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PTPROF& point = profile.GetPoint(static_cast<std::int64_t>(i));
        EXPECT_NEAR(point.offset, expected[i].offset, 1e-9) << i;
        EXPECT_NEAR(point.station, expected[i].station, 1e-9) << i;
        EXPECT_NEAR(point.elevation, expected[i].elevation, 1e-9) << i;
        EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(point.objInfo), QString::fromLatin1(expected[i].code)) << i;
        EXPECT_EQ(point.flags, 7u) << i;
        EXPECT_FALSE(point.name.trimmed().isEmpty()) << i;
    }
}

class KxProfCaddyFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Temp(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
    KxRecordingFeedback m_feedback;
    KxProfilesFacade m_profiles{nullptr};
};
} // namespace

TEST(KxProfCaddyFileStation, TextsGiveStations)
{
    // The station is compared only where ok is true; the 0.0 in the refused rows is a filler.
    struct Case
    {
        const char* text;
        bool ok;
        double station;
    };
    // The sign separates kilometres from metres and applies to the metres: "1+234.560" is 1 * 1000
    // + 234.56 = 1234.56, and "0-012.500" is 0 - 12.5 = -12.5. Missing kilometres count as 0, as
    // in "+5.25", but a text without a sign, without metres or with a letter in either part is
    // refused.
    const Case cases[] = {{"1+234.560", true, 1234.56}, {"0-012.500", true, -12.5}, {"12+000.000", true, 12000.0},
                          {"+5.25", true, 5.25},        {"1234.560", false, 0.0},   {"1+2x4", false, 0.0},
                          {"a+100", false, 0.0},        {"1+", false, 0.0}};
    for (const Case& c : cases) {
        double station = 0.0;
        EXPECT_EQ(KxProfCaddyFile::ReadStation(QString::fromLatin1(c.text), station), c.ok) << c.text;
        if (c.ok) {
            EXPECT_NEAR(station, c.station, 1e-9) << c.text;
        }
    }
}

TEST(KxProfCaddyFileStation, StationLinesOfBothSpellings)
{
    EXPECT_TRUE(KxProfCaddyFile::IsStationLine(QStringLiteral("Station 0+100.000")));
    EXPECT_TRUE(KxProfCaddyFile::IsStationLine(QStringLiteral("STATION    0+100.000")));
    // The keyword is matched by case and must stand at the very start of the line; lower case or
    // leading blanks make it an ordinary line.
    EXPECT_FALSE(KxProfCaddyFile::IsStationLine(QStringLiteral("station 0+100.000")));
    EXPECT_FALSE(KxProfCaddyFile::IsStationLine(QStringLiteral("  Station 0+100.000")));
}

TEST_F(KxProfCaddyFileTest, CrossSectionsReadFromTheLayout)
{
    KxProfCaddyFile file(KxProfCaddyFile::kCrossSections, m_feedback);
    // The types are set before reading because ExpectPoints turns each point's object information
    // back into a code.
    file.SetObjectTypes(KxCoreServices::Get().GetObjectTypes());
    ASSERT_TRUE(file.CheckFile(CaddyFixture("cross.que")));
    ASSERT_EQ(file.Read(m_profiles, CaddyFixture("cross.que"), QStringLiteral("A1")), 1);
    EXPECT_TRUE(m_feedback.Questions().isEmpty()) << m_feedback.Messages().join(u'\n').toStdString();
    // The station line without points leaves no cross section; the point before the first station is passed over.
    ASSERT_EQ(m_profiles.GetCount(), 2);
    // The lookup with a last argument of 0 returns null for an absent section and does not add
    // one, so it leaves the count intact.
    EXPECT_EQ(m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 500.0, 0), nullptr);
    const KxProfile* first = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 1234.56, 0);
    ASSERT_NE(first, nullptr);
    ExpectPoints(*first, {{-3.5, 1234.56, 100.125, "3"}, {0.0, 1234.56, 100.5, ""}, {12.345, 1234.56, 101.25, "5"}});
    const KxProfile* negative = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, -12.5, 0);
    ASSERT_NE(negative, nullptr);
    ExpectPoints(*negative, {{-1.0, -12.5, 99.5, "12"}, {2.0, -12.5, 99.75, "47"}});
}

TEST_F(KxProfCaddyFileTest, LongitudinalBlocksGoIntoOneProfile)
{
    KxProfCaddyFile file(KxProfCaddyFile::kLongSections, m_feedback);
    file.SetObjectTypes(KxCoreServices::Get().GetObjectTypes());
    ASSERT_EQ(file.Read(m_profiles, CaddyFixture("long.lqe"), QStringLiteral("A1")), 1);
    ASSERT_EQ(m_profiles.GetCount(), 1);
    // A longitudinal profile is filed under station 0.0 whatever stations its points have, so
    // blocks at 0, 25.5 and 110.25 are all found in this one profile.
    const KxProfile* profile = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kLongSection, 0.0, 0);
    ASSERT_NE(profile, nullptr);
    ExpectPoints(*profile, {{0.0, 0.0, 100.0, "1"}, {0.0, 25.5, 100.75, "2"}, {0.0, 110.25, 101.125, "33"}});
}

TEST_F(KxProfCaddyFileTest, ExportWritesTheLayoutAndReadsBackByteForByte)
{
    struct Case
    {
        int variant;
        const char* input;
        const char* expected;
    };
    for (const Case& c : {Case{KxProfCaddyFile::kCrossSections, "cross.que", "cross-export.que"},
                          Case{KxProfCaddyFile::kLongSections, "long.lqe", "long-export.lqe"}}) {
        // Each variant starts with its own empty collection, so the profile counts compared below
        // come from one input file only.
        KxProfilesFacade profiles(nullptr);
        KxProfCaddyFile file(c.variant, m_feedback);
        file.SetObjectTypes(KxCoreServices::Get().GetObjectTypes());
        ASSERT_EQ(file.Read(profiles, CaddyFixture(c.input), QStringLiteral("A1")), 1);
        const QString first = Temp("first");
        ASSERT_EQ(file.Write(profiles, first, 4), 1);
        // The result is compared with a separate export fixture, not with the input, because the
        // writer has its own spelling and layout.
        EXPECT_EQ(CaddyBytes(first), CaddyBytes(CaddyFixture(c.expected))) << c.input;
        // The export spells "STATION"; the import takes that spelling too.
        KxProfilesFacade again(nullptr);
        ASSERT_TRUE(file.CheckFile(first));
        ASSERT_EQ(file.Read(again, first, QStringLiteral("A1")), 1);
        EXPECT_EQ(again.GetCount(), profiles.GetCount());
        const QString second = Temp("second");
        ASSERT_EQ(file.Write(again, second, 4), 1);
        // Writing what was read back must reproduce the first export exactly, which shows that the
        // reader takes in everything the writer puts out.
        EXPECT_EQ(CaddyBytes(second), CaddyBytes(first)) << c.input;
    }
    EXPECT_TRUE(m_feedback.Questions().isEmpty()) << m_feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxProfCaddyFileTest, ExportTakesOnlyItsTypeAndPointsWithAnyValidity)
{
    // A last argument of 1 creates the section if it is absent; the call with 0 on the next line
    // then finds the same one.
    ASSERT_NE(m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 100.0, 1), nullptr);
    KxProfile* cross = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 100.0, 0);
    // The last argument holds the validity flags. In this section the points with 7 and with 4 are
    // written, and the one with 0 is left out.
    cross->AddPoint(QStringLiteral("1"), -2.0, 100.0, 50.0, nullptr, 7);
    cross->AddPoint(QStringLiteral("2"), 1.0, 100.0, 51.0, nullptr, 4);
    cross->AddPoint(QStringLiteral("3"), 3.0, 100.0, 0.0, nullptr, 0);
    // This section has a single point with flags 4 and does not appear in the expected bytes,
    // although the same flags are enough at station 100, where a point with flags 7 stands beside
    // it.
    KxProfile* onlyElevations = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 200.0, 1);
    onlyElevations->AddPoint(QStringLiteral("1"), 1.0, 200.0, 51.0, nullptr, 4);
    // The longitudinal profile and the detail points share the axis name with the cross sections,
    // so only their type can keep them out of the file.
    KxProfile* along = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kLongSection, 0.0, 1);
    along->AddPoint(QStringLiteral("1"), 0.0, 10.0, 50.0, nullptr, 7);
    KxProfile* details = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kDetailPoints, 0.0, 1);
    details->AddPoint(QStringLiteral("1"), 0.0, 10.0, 50.0, nullptr, 7);

    const QString path = Temp("mixed.que");
    ASSERT_EQ(KxProfCaddyFile(KxProfCaddyFile::kCrossSections, m_feedback).Write(m_profiles, path, 4), 1);
    // Records end in CR LF and have right-aligned columns, and a point without object information
    // gets "00a" in the code column.
    EXPECT_EQ(CaddyBytes(path), QByteArray("STATION    0+100.000\r\n"
                                           "        -2.000          50.000  00a\r\n"
                                           "         1.000          51.000  00a\r\n"));
}

TEST_F(KxProfCaddyFileTest, EmptyCollectionWritesNothing)
{
    const QString path = Temp("empty.que");
    EXPECT_EQ(KxProfCaddyFile(KxProfCaddyFile::kCrossSections, m_feedback).Write(m_profiles, path, 4), 1);
    // Having nothing to export still counts as success with the result 1, but no empty file is
    // left behind.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(KxProfCaddyFileTest, FileWithoutStationLineIsRefusedWithItsPath)
{
    KxProfCaddyFile file(KxProfCaddyFile::kCrossSections, m_feedback);
    file.SetObjectTypes(KxCoreServices::Get().GetObjectTypes());
    EXPECT_FALSE(file.CheckFile(CaddyFixture("none.que")));
    EXPECT_FALSE(file.CheckFile(Temp("missing.que")));
    // A file that cannot be opened gives -1, which differs from the 0 for a bad line.
    EXPECT_EQ(file.Read(m_profiles, Temp("missing.que"), QStringLiteral("A1")), -1);
    // Three failing calls leave two questions, so one of the two calls on the missing file is
    // silent. The first question belongs to none.que.
    ASSERT_EQ(m_feedback.Questions().size(), 2);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxProfCaddyFile::kNoProfileText);
    EXPECT_EQ(m_feedback.Questions()[0].question.module, KxProfExchange::Module());
    EXPECT_TRUE(m_feedback.Messages()[0].contains(CaddyFixture("none.que")));
    EXPECT_TRUE(m_feedback.Messages()[0].contains(QStringLiteral("CADdy-Format")));
}

TEST_F(KxProfCaddyFileTest, BadLinesStopWithFileLineAndReason)
{
    // The line is counted from 1 and is the one where reading stops; points is the number already
    // stored by then.
    struct Case
    {
        const char* bytes;
        std::int64_t line;
        std::int64_t points;
    };
    const Case cases[] = {{"Station 0+010.000\r\n1.0 2.0 3a\r\nx 2.0\r\n4.0 5.0\r\n", 3, 1},
                          {"Station 0+010.000\r\n1.0\r\n", 2, 0},
                          {"Station 0+010.000\r\n1.0 2.0\r\nStation 0+0x0\r\n", 3, 1}};
    for (const Case& c : cases) {
        KxProfilesFacade profiles(nullptr);
        KxRecordingFeedback feedback;
        const QString path = Temp("bad.que");
        ASSERT_TRUE(CaddyWrite(path, QByteArray(c.bytes)));
        EXPECT_EQ(KxProfCaddyFile(KxProfCaddyFile::kCrossSections, feedback).Read(profiles, path, QStringLiteral("A1")),
                  0);
        ASSERT_EQ(feedback.Questions().size(), 1) << c.bytes;
        EXPECT_EQ(feedback.Questions()[0].question.textId, KxProfExchange::kBadLineText);
        EXPECT_TRUE(feedback.Messages()[0].contains(path));
        EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("Zeile %1").arg(c.line))) << c.bytes;
        // Points read before the bad line stay in the collection. If there were none, the section
        // may be absent, and null then counts as 0 points.
        const KxProfile* section = profiles.GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 10.0, 0);
        EXPECT_EQ(section ? section->GetPointCount() : 0, c.points) << c.bytes;
    }
}
