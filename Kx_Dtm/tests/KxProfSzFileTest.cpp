// The Timpan SZ river cross sections: the fixtures in tests/data/profformats/sz/ are written from the record
// layout by make-sz-fixtures.py (python3 make-sz-fixtures.py in that folder). The river alignment runs east along
// the x axis from station 0 at (0, 0), so offsets are minus north.

#include "profile/formats/KxProfSzFile.h"

#include "KxDtmTargetProject.h"
#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Tests reading, checking and writing of SZ files on KxProfSzFile directly, without dialogs. An
// import calls CheckFile first and LoadProfiles after it, which fills a profiles facade and, when
// the fixed points are wanted, a project; an export is one call of Write, which needs the HM
// points in the project and reports its counts. The fixture holds one river and gives import and
// export the same point types, so that what was read can be written again. Expected values come
// from fixture files, from worked offsets and from the recorded questions and notes.
QString SzFixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/profformats/sz/") + QString::fromLatin1(name);
}

// Reads the raw bytes without text mode, so that line ends take part in the comparison; a file
// that can't be opened gives an empty array.
QByteArray SzBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A project that takes the fixed points.
class SzProject : public KxDtmTargetProject
{
public:
    // Stores the name and the plan position and sets the height to 0, so tests on this project can
    // compare x and y but not z. The mode and the feedback are ignored: no question about a point
    // can come from here.
    std::int64_t AddTaskPoint(const QString& name, const KxPoint3D& point, std::uint32_t validity,
                              const tag_OBJINFO& info, int*, KxFeedback&) override
    {
        // Point names are held right-justified in 16 characters: HM1001 is stored with ten blanks
        // before it.
        const std::u16string text = name.rightJustified(16, u' ').toStdU16String();
        return points.AddPoint(text.c_str(), validity, point.x, point.y, 0.0, &info, nullptr, -1, nullptr, 0);
    }
};

// Looks the code up in the object types of the currently installed services.
tag_OBJINFO SzType(const char* code)
{
    tag_OBJINFO info;
    KxCoreServices::Get().GetObjectTypes()->ObjInfoFromString(QString::fromLatin1(code), &info, 0, 0);
    return info;
}

// One expected profile point; the horizon is the number in its type code, 1 for HZ01 and 2 for
// HZ02.
struct SzPoint
{
    double offset;
    double elevation;
    int horizon;
};

// Compares the points by index, so their order in the section is tested too. A negative station
// leaves the stations unchecked, for surveys whose points lie beside the section line.
void ExpectSzPoints(const KxProfile* section, double station, const std::vector<SzPoint>& expected)
{
    // The fatal checks leave only this helper, not the calling test; they keep the loop from
    // reading a null section or an index past the end.
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->GetPointCount(), static_cast<std::int64_t>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PTPROF& point = section->GetPoint(static_cast<std::int64_t>(i));
        EXPECT_NEAR(point.offset, expected[i].offset, 1e-6) << i;
        if (station >= 0.0) {
            EXPECT_NEAR(point.station, station, 1e-6) << i;
        }
        EXPECT_NEAR(point.elevation, expected[i].elevation, 1e-9) << i;
        EXPECT_EQ(KxObjectTypes::GetHorizon(point.objInfo), expected[i].horizon) << i;
        EXPECT_EQ(point.flags, 7u) << i;
    }
}

class KxProfSzFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_river =
            std::make_unique<KxAxis>(QStringLiteral("FLUSS"), std::vector<KxPoint>{{0.0, 0.0}, {5000.0, 0.0}}, 0.0);
        // The options hold a plain pointer to the river that m_river owns, so m_river must stay in
        // place as long as the options are used.
        m_options.river = m_river.get();
        m_options.channelType = SzType("HZ01");
        m_options.surveyType = SzType("HZ02");
        m_options.fixedType = SzType("HM");
        // Write is given the same types the import assigns; the import and export round trip
        // depends on this match.
        m_export.channelType = m_options.channelType;
        m_export.surveyType = m_options.surveyType;
    }
    QString Temp(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Passes 0 as the last argument, so that asking for a missing section gives null instead of
    // making one; several tests rely on that null to show that a station was passed over.
    KxProfile* Section(double station) const
    {
        return m_profiles.GetProfile(QStringLiteral("FLUSS"), KxProfile::kCrossSection, station, 0);
    }

    QTemporaryDir m_dir;
    KxRecordingFeedback m_feedback;
    // Mutable because the const Section() calls GetProfile, which is not const.
    mutable KxProfilesFacade m_profiles{nullptr};
    std::unique_ptr<KxAxis> m_river;
    KxProfSzFile::ImportOptions m_options;
    KxProfSzFile::ExportOptions m_export;
};
} // namespace

// The name is HM, the station and one digit for the side, right-justified to 16 characters:
// station 12300 on side 1 gives HM123001, and parsing splits off the last digit again.
TEST(KxProfSzFileNames, HmNamesBothWays)
{
    QString name;
    EXPECT_EQ(KxProfSzFile::MakeHmPointName(12300.0, 1, name), 1);
    EXPECT_EQ(name, QStringLiteral("        HM123001"));
    EXPECT_EQ(KxProfSzFile::MakeHmPointName(100.0, 2, name), 1);
    EXPECT_EQ(name, QStringLiteral("          HM1002"));
    // A station with a fraction has no HM name: the result is 0 and the name left over from the
    // call before is cleared.
    EXPECT_EQ(KxProfSzFile::MakeHmPointName(12345.67, 1, name), 0);
    EXPECT_TRUE(name.isEmpty());
    double station = 0.0;
    EXPECT_EQ(KxProfSzFile::ParseHmPointName(QStringLiteral("        HM123001"), &station), 1);
    EXPECT_DOUBLE_EQ(station, 12300.0);
    // Parsing also accepts a name without the leading blanks, and its result is the side: 1 for
    // HM123001, 2 here, and 0 when the text is no HM name.
    EXPECT_EQ(KxProfSzFile::ParseHmPointName(QStringLiteral("HM1002"), &station), 2);
    EXPECT_DOUBLE_EQ(station, 100.0);
    // The last digit must be 1 or 2; with 3 the name is rejected although its station part could
    // be read.
    EXPECT_EQ(KxProfSzFile::ParseHmPointName(QStringLiteral("          HM1003"), &station), 0);
    EXPECT_EQ(KxProfSzFile::ParseHmPointName(QStringLiteral("            P101"), &station), 0);
}

TEST_F(KxProfSzFileTest, ChannelPointsFromTheTrapezoid)
{
    // shift is what the option msl changes in the expected heights: without it they come out 10
    // lower, so the bank tops at 10 become 0 and the bed at 8 becomes -2.
    struct Case
    {
        bool msl;
        double shift;
    };
    for (const Case c : {Case{true, 0.0}, Case{false, -10.0}}) {
        // A new facade for each pass, so the second one can't find the points of the first.
        KxProfilesFacade profiles(nullptr);
        KxProfSzFile file(m_feedback);
        // CheckFile reads the file and has to come before HasChannel and LoadProfiles.
        ASSERT_TRUE(file.CheckFile(SzFixture("river.sz")));
        EXPECT_TRUE(file.HasChannel());
        m_options.channel = true;
        m_options.msl = c.msl;
        // The project may be null here because loading the fixed points is not switched on.
        ASSERT_EQ(file.LoadProfiles(profiles, nullptr, m_options), 1);
        // Positions -1, 5, 25 and 30 m along the fixed-point line from (100, 50) southwards.
        ExpectSzPoints(profiles.GetProfile(QStringLiteral("FLUSS"), KxProfile::kCrossSection, 100.0, 0), 100.0,
                       {{-51.0, 10.0 + c.shift, 1},
                        {-45.0, 8.0 + c.shift, 1},
                        {-25.0, 8.0 + c.shift, 1},
                        {-20.0, 10.0 + c.shift, 1}});
        // Channel points have no name in the file; they are given a running number of eight
        // digits, padded to the 16 characters of a point name.
        EXPECT_EQ(profiles.GetProfile(QStringLiteral("FLUSS"), KxProfile::kCrossSection, 100.0, 0)->GetPoint(0).name,
                  QStringLiteral("        00000001"));
    }
}

TEST_F(KxProfSzFileTest, SurveyOverThreeLinesAndTheRecordsAfterIt)
{
    KxProfSzFile file(m_feedback);
    ASSERT_TRUE(file.CheckFile(SzFixture("river.sz")));
    m_options.survey = true;
    m_options.msl = true;
    ASSERT_EQ(file.LoadProfiles(m_profiles, nullptr, m_options), 1);
    // Along y from (100, 50) southwards, x to the right of that is west: station 100 - x, offset y - 50.
    ExpectSzPoints(Section(100.0), -1.0,
                   {{-50.0, 10.0, 2}, {-40.0, 8.5, 2}, {0.0, 7.0, 2}, {40.0, 9.5, 2}, {50.0, 10.0, 2}});
    // The point has y 50 and x -2: the offset is 50 - 50 = 0 and the station 100 - (-2) = 102. It
    // still belongs to the section filed under 100.
    EXPECT_NEAR(Section(100.0)->GetPoint(2).station, 102.0, 1e-6);
    // Here x is 3, on the other side of the line, so the station is 100 - 3 = 97.
    EXPECT_NEAR(Section(100.0)->GetPoint(3).station, 97.0, 1e-6);
    // The intermediate line at 110 and the station without HM names are passed over; 200 is read.
    EXPECT_EQ(Section(110.0), nullptr);
    EXPECT_EQ(Section(12345.67), nullptr);
    ExpectSzPoints(Section(200.0), 200.0, {{-25.0, 10.5, 2}});
    // Passing over a station or an intermediate line is not a reason to ask the user.
    EXPECT_TRUE(m_feedback.Questions().isEmpty()) << m_feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxProfSzFileTest, IntermediateLinesAndFixedPoints)
{
    SzProject project;
    KxProfSzFile file(m_feedback);
    ASSERT_TRUE(file.CheckFile(SzFixture("river.sz")));
    m_options.survey = true;
    m_options.intermediate = true;
    // Loading the fixed points needs a project to put them in, so this test passes one to
    // LoadProfiles.
    m_options.loadFixed = true;
    ASSERT_EQ(file.LoadProfiles(m_profiles, &project, m_options), 1);
    // With the intermediate option the line at 110, left out in the test before, becomes a section
    // of its own.
    ASSERT_NE(Section(110.0), nullptr);
    EXPECT_EQ(Section(110.0)->GetPointCount(), 1);
    QStringList names;
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
        names.append(project.GetPointName(i, 1));
    // The points arrive in the order of their stations, side 1 before side 2, and include those of
    // the intermediate line.
    EXPECT_EQ(names, (QStringList{QStringLiteral("HM1001"), QStringLiteral("HM1002"), QStringLiteral("HM1101"),
                                  QStringLiteral("HM1102"), QStringLiteral("HM2001"), QStringLiteral("HM2002")}));
    // Index 1 is HM1002, the far fixed point of station 100, at y -50.
    EXPECT_EQ(project.GetPoint3D(1).y, -50.0);
}

TEST_F(KxProfSzFileTest, RefusedFilesAndFixedPointsThatDoNotFit)
{
    // checked tells where the refusal happens: one.sz already fails in CheckFile, while the other
    // two pass it and are refused by LoadProfiles.
    struct Case
    {
        const char* file;
        bool checked;
        unsigned text;
    };
    for (const Case c : {Case{"one.sz", false, KxProfSzFile::kNoRecordsText},
                         Case{"apart.sz", true, KxProfSzFile::kStationsDifferText},
                         Case{"swapped.sz", true, KxProfSzFile::kOffsetOrderText}}) {
        // A feedback object for each case, so that the count of exactly one question holds for
        // every file.
        KxRecordingFeedback feedback;
        KxProfilesFacade profiles(nullptr);
        KxProfSzFile file(feedback);
        EXPECT_EQ(file.CheckFile(SzFixture(c.file)), c.checked) << c.file;
        if (c.checked) {
            m_options.survey = true;
            EXPECT_EQ(file.LoadProfiles(profiles, nullptr, m_options), 0) << c.file;
            // A refused file must leave the facade empty, not with the sections read up to the
            // error.
            EXPECT_EQ(profiles.GetCount(), 0) << c.file;
        }
        ASSERT_EQ(feedback.Questions().size(), 1) << c.file;
        EXPECT_EQ(feedback.Questions()[0].question.textId, c.text) << c.file;
    }
}

TEST_F(KxProfSzFileTest, ChannelAndSurveyOnOneHorizonAreRefused)
{
    KxProfSzFile file(m_feedback);
    ASSERT_TRUE(file.CheckFile(SzFixture("river.sz")));
    m_options.channel = m_options.survey = true;
    // Giving the survey the channel's type puts both on HZ01. The file itself is fine, so
    // CheckFile passes and the refusal comes from LoadProfiles.
    m_options.surveyType = m_options.channelType;
    EXPECT_EQ(file.LoadProfiles(m_profiles, nullptr, m_options), 0);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxProfSzFile::kSameHorizonText);
}

TEST_F(KxProfSzFileTest, ExportWritesTheRecordsOfTheHmStations)
{
    SzProject project;
    // Stations 100 and 200 have both sides, 300 only side 1.
    for (const auto& [name, x, y] :
         {std::tuple{"HM1001", 100.0, 50.0}, std::tuple{"HM1002", 100.0, -50.0}, std::tuple{"HM2001", 200.0, 50.0},
          std::tuple{"HM2002", 200.0, -50.0}, std::tuple{"HM3001", 300.0, 50.0}}) {
        const std::u16string text = QString::fromLatin1(name).rightJustified(16, u' ').toStdU16String();
        project.points.AddPoint(text.c_str(), 3, x, y, 0.0, nullptr, nullptr, -1, nullptr, 0);
    }
    KxProfile* at100 = m_profiles.GetProfile(QStringLiteral("FLUSS"), KxProfile::kCrossSection, 100.0, 1);
    for (const auto& [offset, elevation] : {std::pair{-51.0, 10.0}, {-45.0, 8.0}, {-25.0, 8.0}, {-20.0, 10.0}})
        at100->AddPoint(QStringLiteral("c"), offset, 100.0, elevation, &m_export.channelType, 7);
    // Eleven survey points on the same section as the channel points; the two sets are told apart
    // by their types.
    for (const auto& [offset, elevation] : {std::pair{-50.0, 10.0},
                                            {-40.0, 8.5},
                                            {-30.0, 7.25},
                                            {-20.0, 7.0},
                                            {-10.0, 6.5},
                                            {0.0, 6.0},
                                            {10.0, 6.5},
                                            {20.0, 7.0},
                                            {30.0, 8.0},
                                            {40.0, 9.5},
                                            {50.0, 10.0}})
        at100->AddPoint(QStringLiteral("s"), offset, 100.0, elevation, &m_export.surveyType, 7);
    KxProfile* at200 = m_profiles.GetProfile(QStringLiteral("FLUSS"), KxProfile::kCrossSection, 200.0, 1);
    // Three points instead of the four of a complete trapezoid: the section is still written, but
    // counts.channel below stays at 1.
    for (const auto& [offset, elevation] : {std::pair{-51.0, 10.0}, {-45.0, 8.0}, {-25.0, 8.0}})
        at200->AddPoint(QStringLiteral("c"), offset, 200.0, elevation, &m_export.channelType, 7);
    // The cross section at 300 has only one of its fixed points in the project: noted and passed over.
    m_profiles.GetProfile(QStringLiteral("FLUSS"), KxProfile::kCrossSection, 300.0, 1)
        ->AddPoint(QStringLiteral("c"), 1.0, 300.0, 1.0, &m_export.channelType, 7);

    KxProfSzFile::ExportCounts counts;
    const QString path = Temp("export.sz");
    ASSERT_EQ(KxProfSzFile(m_feedback).Write(m_profiles, project, *m_river, path, 4, m_export, counts), 1);
    EXPECT_EQ(SzBytes(path), SzBytes(SzFixture("export.sz")));
    // Stations 100 and 200 are written. Station 300 is not counted, and the note about it names
    // HM3001, the fixed point that is there.
    EXPECT_EQ(counts.written, 2);
    EXPECT_EQ(counts.channel, 1);
    EXPECT_EQ(counts.survey, 1);
    ASSERT_EQ(m_feedback.Notes().size(), 1);
    EXPECT_TRUE(m_feedback.Notes()[0].contains(QStringLiteral("HM3001"))) << m_feedback.Notes()[0].toStdString();
}

TEST_F(KxProfSzFileTest, ImportExportImportExportIsByteForByte)
{
    SzProject project;
    KxProfSzFile file(m_feedback);
    ASSERT_TRUE(file.CheckFile(SzFixture("river.sz")));
    m_options.channel = m_options.survey = m_options.msl = m_options.intermediate = m_options.loadFixed = true;
    // This import also puts the HM points into the project, which both exports below depend on.
    ASSERT_EQ(file.LoadProfiles(m_profiles, &project, m_options), 1);
    KxProfSzFile::ExportCounts counts;
    const QString first = Temp("first.sz");
    ASSERT_EQ(KxProfSzFile(m_feedback).Write(m_profiles, project, *m_river, first, 4, m_export, counts), 1);
    // The stations 100, 110 and 200. Each has survey points, but one alone has a channel that
    // counts.
    EXPECT_EQ(counts.written, 3);
    EXPECT_EQ(counts.channel, 1);
    EXPECT_EQ(counts.survey, 3);

    KxProfilesFacade again(nullptr);
    KxProfSzFile reread(m_feedback);
    ASSERT_TRUE(reread.CheckFile(first));
    // The project already holds the fixed points from the first import, so the second reads the
    // sections only and needs no project.
    m_options.loadFixed = false;
    ASSERT_EQ(reread.LoadProfiles(again, nullptr, m_options), 1);
    const QString second = Temp("second.sz");
    ASSERT_EQ(KxProfSzFile(m_feedback).Write(again, project, *m_river, second, 4, m_export, counts), 1);
    EXPECT_EQ(SzBytes(second), SzBytes(first));
    // The values are triples of y, height and x in hundredths: 5000 700 -200 is the point 50 m
    // along, at height 7 and 2 m beside the line. Points off the section line therefore survive
    // the round trip. The check also shows that the two equal files are not both empty.
    EXPECT_TRUE(SzBytes(first).contains("SZ2122 0 1000 0 1000 850 0 5000 700 -200 9000 950 300 10000 1000 0\r\n"));
}

// CheckProject returns the river to export or null after asking one question. Two alignments exist
// from the start, yet the second call succeeds: what counts is the alignments that have cross
// sections.
TEST_F(KxProfSzFileTest, ProjectChecksBeforeTheExport)
{
    KxAxesFacade axes(nullptr);
    axes.AddAxis(std::make_unique<KxAxis>(QStringLiteral("FLUSS"), std::vector<KxPoint>{{0.0, 0.0}, {10.0, 0.0}}, 0.0),
                 0);
    axes.AddAxis(std::make_unique<KxAxis>(QStringLiteral("BACH"), std::vector<KxPoint>{{0.0, 5.0}, {10.0, 5.0}}, 0.0),
                 0);
    SzProject project;
    m_profiles.GetProfile(QStringLiteral("FLUSS"), KxProfile::kCrossSection, 100.0, 1);
    EXPECT_EQ(KxProfSzFile::CheckProject(m_profiles, &axes, project, m_feedback), nullptr);
    const std::u16string text = QStringLiteral("          HM1001").toStdU16String();
    // One HM point is enough for this check, even at (0, 0), away from station 100; whether a
    // station has both of its fixed points is seen to in Write.
    project.points.AddPoint(text.c_str(), 3, 0.0, 0.0, 0.0, nullptr, nullptr, -1, nullptr, 0);
    const KxAxis* river = KxProfSzFile::CheckProject(m_profiles, &axes, project, m_feedback);
    ASSERT_NE(river, nullptr);
    EXPECT_EQ(river->GetName().trimmed(), QStringLiteral("FLUSS"));
    // A cross section on BACH makes it a second river, and the choice is no longer clear.
    m_profiles.GetProfile(QStringLiteral("BACH"), KxProfile::kCrossSection, 100.0, 1);
    EXPECT_EQ(KxProfSzFile::CheckProject(m_profiles, &axes, project, m_feedback), nullptr);
    // Two questions for three calls: the successful one asks nothing.
    ASSERT_EQ(m_feedback.Questions().size(), 2);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxProfSzFile::kNoHmPointsText);
    EXPECT_EQ(m_feedback.Questions()[1].question.textId, KxProfSzFile::kOneRiverText);
}
