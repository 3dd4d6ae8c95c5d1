// The EWAWI+ export of two projects as the horizons 00 and 01: the golden STA, PRO and EPL files in
// tests/data/profformats/ewawi/ are written from the record layout by make-ewawi-fixtures.py (python3
// make-ewawi-fixtures.py in that folder), which also reads them back with python's csv module.

#include "profile/formats/KxProfEwawiFile.h"

#include "KxDtmRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace
{
// Gives an empty array for a file that cannot be opened as well as for an empty one, so a test
// that must know whether a file is there asks QFile::exists instead.
QByteArray EwawiBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString EwawiGolden(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/profformats/ewawi/") + QString::fromLatin1(name);
}

// One row of a cross section as Line() takes it. The offset comes before the station, the same
// order in which KxProfile::AddPoint receives them.
struct EwawiPoint
{
    const char* name;
    double offset;
    double station;
    double elevation;
    const char* code;
    const char* attributes;
};

/// The projects of make-ewawi-fixtures.py.
class KxProfEwawiFileTest : public ::testing::Test
{
protected:
    // Builds both projects anew for each test. The services are installed before the first point
    // is made, because Info() looks up the object types through m_services.
    void SetUp() override
    {
        KxDtmRegisterComputationResources();
        // Install hands back the services that were active until now. They are kept so that
        // TearDown can put them back, and later tests in the same process find what they had.
        m_previous = KxCoreServices::Install(&m_services);
        ASSERT_TRUE(m_dir.isValid());
        // The middle point carries station 1234.52 while its section is at 1234.5, so a point's
        // own station can differ slightly from that of the section holding it.
        Line(m_first, "P7", KxPoint(500, 1000), 1234.5,
             {{"1000-01", -10.0, 1234.5, 100.0, "1", "2026-05-04|Vermessung|links|a.jpg"},
              {"1000-02", 0.0, 1234.52, 98.5, "7", "2026-05-04||Sohle"},
              {"1000-03", 10.0, 1234.5, 100.2, "2", ""}});
        Line(m_second, "P7", KxPoint(500, 1000), 1234.5,
             {{"2000-01", -9.5, 1234.5, 100.5, "1", "2026-06-01|Planung"},
              {"2000-05", 0.0, 1234.5, 98.0, "47", ""},
              {"2000-02", 9.5, 1234.5, 100.4, "2", ""}});
        // P7 lies in both projects but P8 in the first alone, which makes three pairs of project
        // and profile line. Of the seven points added through Line(), five have the code 1 or 2.
        Line(m_first, "P8", KxPoint(600, 1000), 0.0, {{"3000-11", -3.0, 0.0, 95.0, "1", ""}});
        // A cross section at a higher station of P7 is not the profile line's.
        ProfilesOf(m_second)
            ->GetProfile(QStringLiteral("P7"), KxProfile::kCrossSection, 1240.0, 1)
            ->AddPoint(QStringLiteral("9999-01"), 0.0, 1240.0, 1.0, &Info("1", ""), 7);
        Point(m_first, "V90000001", 550.0, 1010.0, 20.0, "3", "2026-07-01||Ufer");
        Point(m_first, "G2", 560.0, 1010.0, 21.0, "3", "");
        Point(m_first, "X90123456", 505.0, 1005.0, 30.0, "5", "|Einzel");
        Point(m_first, "X9012345", 505.0, 1006.0, 30.0, "5", "");
        Point(m_first, "Y90ABCDEF", 505.0, 2000.0, 1.0, "5", "");
        Point(m_first, "Z90000000", 505.0, 1007.0, 0.0, "5", "", 3);
        m_first->LockView(0); // the project counts the points of its store again
        const std::int64_t vertices[] = {m_first->GetPointIndex(QStringLiteral("V90000001"), nullptr),
                                         m_first->GetPointIndex(QStringLiteral("G2"), nullptr)};
        ASSERT_EQ(m_first->StartUndoGroup(1, 0), 1);
        ASSERT_GE(m_first->AddNamedTaskPolyline(QStringLiteral("U1"), vertices, 2, Info("1234", "")), 0);
        m_first->CloseUndoGroup();
        // Pairs each horizon identifier with its project. The projects stay owned by the fixture,
        // so the list must not be used after the fixture is gone.
        m_horizons = {{0, m_first.get()}, {1, m_second.get()}};
    }
    // Runs before the fixture's members are destroyed, so m_services is no longer the installed
    // instance when its own lifetime ends. It also runs when an assertion in SetUp has failed.
    void TearDown() override { KxCoreServices::Install(m_previous); }

    // Fills the one shared m_info and returns a reference to it. The next call overwrites the
    // content, so use the result at once, as the AddPoint calls do, and never keep two results
    // side by side.
    tag_OBJINFO& Info(const char* code, const char* attributes)
    {
        m_info.pObjType = m_services.GetObjectTypes()->GetObjectType(QString::fromLatin1(code), 1, 1);
        m_info.attributes = QString::fromLatin1(attributes);
        return m_info;
    }
    static KxProfilesFacade* ProfilesOf(KxTestProject& project)
    {
        return dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    }
    // Adds an axis that runs 20 units in y from the start point, then a cross section at the
    // station given for the axis. P7 thus goes from (500, 1000) to (500, 1020) with station
    // 1234.5. The function has to return void because the ASSERT macros leave it with a plain
    // return.
    void Line(KxTestProject& project, const char* name, const KxPoint& start, double station,
              std::initializer_list<EwawiPoint> points)
    {
        auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        ASSERT_NE(axes, nullptr);
        axes->AddAxis(std::make_unique<KxAxis>(QString::fromLatin1(name),
                                               std::vector<KxPoint>{start, KxPoint(start.x, start.y + 20.0)}, station),
                      0);
        // The last argument 1 has the cross section created when there is none yet at this
        // station.
        KxProfile* section =
            ProfilesOf(project)->GetProfile(QString::fromLatin1(name), KxProfile::kCrossSection, station, 1);
        ASSERT_NE(section, nullptr);
        for (const EwawiPoint& p : points)
            section->AddPoint(QString::fromLatin1(p.name), p.offset, p.station, p.elevation,
                              &Info(p.code, p.attributes), 7);
    }
    // Adds a single point straight to the project's point array, without a profile. Validity is 7
    // unless the caller passes another value.
    void Point(KxTestProject& project, const char* name, double x, double y, double z, const char* code,
               const char* attributes, std::uint32_t validity = 7)
    {
        // The array gets the name right-aligned in 16 characters, so G2 is stored behind 14
        // blanks. Lookups such as GetPointIndex in SetUp still use the short name.
        const std::u16string stored = QString::fromLatin1(name).rightJustified(16, u' ').toStdU16String();
        project->GetPointArray()->AddPoint(stored.c_str(), validity, x, y, z, &Info(code, attributes), nullptr, -1,
                                           nullptr, 1);
    }
    // The folder belongs to the fixture and is new for each test, so a file left by one export
    // cannot trigger the replace question in another test.
    QString Temp(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Looks the axis up in the first project, the one that also supplies the single points in the
    // export tests.
    const KxAxis* FirstAxis(const char* name)
    {
        return ProfilesOf(m_first)->GetAxes()->GetAxis(QString::fromLatin1(name));
    }

    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
    tag_OBJINFO m_info;
    QTemporaryDir m_dir;
    KxRecordingFeedback m_feedback;
    KxTestProject m_first;
    KxTestProject m_second;
    // Declared after the projects it points to, hence destroyed before them.
    KxProfEwawiFile::Horizons m_horizons;
};
} // namespace

// Only the STA path is passed in; the export puts the PRO and EPL files beside it. The comparison
// is byte for byte, so line ends and column blanks count as well.
TEST_F(KxProfEwawiFileTest, TwoHorizonsGiveTheGoldenFiles)
{
    KxProfEwawiFile file(m_feedback);
    KxProfEwawiFile::Counts counts;
    ASSERT_TRUE(file.Export(Temp("rivers.STA"), m_horizons, m_first.get(), FirstAxis("P7"), counts));
    EXPECT_EQ(EwawiBytes(Temp("rivers.STA")), EwawiBytes(EwawiGolden("rivers.sta")));
    EXPECT_EQ(EwawiBytes(Temp("rivers.PRO")), EwawiBytes(EwawiGolden("rivers.pro")));
    EXPECT_EQ(EwawiBytes(Temp("rivers.EPL")), EwawiBytes(EwawiGolden("rivers.epl")))
        << EwawiBytes(Temp("rivers.EPL")).toStdString();
    EXPECT_EQ(counts.mainPoints, 5);
    EXPECT_EQ(counts.profileLines, 3);
    EXPECT_EQ(counts.pointsAndLines, 3);
    // The folder was empty, so no replace question comes up and the closing message with the
    // counts is the single entry.
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.picture, 1050u);
    EXPECT_EQ(m_feedback.Messages()[0], QStringLiteral("Es wurden 5 Profilhauptpunkte, 3 Profillinien und 3 Punkte "
                                                       "und Linien im EWAWI+-Format ausgegeben."));
}

// The chosen name ends in .xyz, yet the files checked and written are the siblings with the
// endings STA, PRO and EPL. An existing PRO file is enough to bring up the question.
TEST_F(KxProfEwawiFileTest, ExistingFilesAreReplacedOnlyWhenTheUserAgrees)
{
    const QString chosen = Temp("rivers.xyz");
    {
        // The inner block closes the file at its end, so the old content is on disk before the
        // export looks for it.
        QFile file(Temp("rivers.PRO"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("alt\r\n");
    }
    KxProfEwawiFile file(m_feedback);
    KxProfEwawiFile::Counts counts;
    // The scripted answer -2 declines the replacement, and Export has to return false.
    m_feedback.AnswerNext(-2);
    EXPECT_FALSE(file.Export(chosen, m_horizons, m_first.get(), nullptr, counts));
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxProfEwawiFile::kReplaceText);
    EXPECT_TRUE(m_feedback.Messages()[0].contains(Temp("rivers.PRO"))) << m_feedback.Messages()[0].toStdString();
    EXPECT_FALSE(m_feedback.Messages()[0].contains(Temp("rivers.STA")));
    EXPECT_EQ(EwawiBytes(Temp("rivers.PRO")), QByteArray("alt\r\n"));
    // The STA file did not exist and must still be missing: the question comes before anything is
    // written, so a refusal leaves no partial set behind.
    EXPECT_FALSE(QFile::exists(Temp("rivers.STA")));
    // With the answer 1 the same export goes through and the old PRO content is replaced as a
    // whole.
    m_feedback.AnswerNext(1);
    ASSERT_TRUE(file.Export(chosen, m_horizons, m_first.get(), nullptr, counts));
    EXPECT_EQ(EwawiBytes(Temp("rivers.PRO")), EwawiBytes(EwawiGolden("rivers.pro")));
}

TEST_F(KxProfEwawiFileTest, WithoutAlignmentEveryStationIsADash)
{
    KxProfEwawiFile file(m_feedback);
    // The function returns the number of records written, here 3, the same number the full export
    // reports for points and lines.
    ASSERT_EQ(file.WriteSinglePointFile(Temp("a.epl"), *m_first, QStringLiteral("*90??????"), nullptr), 3);
    for (const QByteArray& line : EwawiBytes(Temp("a.epl")).split('\n')) {
        if (line.isEmpty()) continue;
        // Fields are separated by tabs. The third and fourth hold the station and its companion
        // value, which become "-" and "0" when no axis is given to compute them from.
        EXPECT_EQ(line.split('\t').mid(2, 2), (QList<QByteArray>{"-", "0"})) << line.toStdString();
    }
}

TEST_F(KxProfEwawiFileTest, WithoutPointProjectTheSingleFileIsNotWritten)
{
    KxProfEwawiFile file(m_feedback);
    KxProfEwawiFile::Counts counts;
    // A null point project is allowed: the export still succeeds, leaves out the EPL file and
    // reports a zero for it in the closing message.
    ASSERT_TRUE(file.Export(Temp("rivers.STA"), m_horizons, nullptr, nullptr, counts));
    EXPECT_EQ(counts.pointsAndLines, 0);
    EXPECT_FALSE(QFile::exists(Temp("rivers.EPL")));
    EXPECT_TRUE(m_feedback.Messages()[0].contains(u"und 0 Punkte")) << m_feedback.Messages()[0].toStdString();
}

TEST(KxProfEwawiChecks, HorizonIdentifiers)
{
    // Valid identifiers run from 0 to 7, and -1 stands for everything else. Blanks around the
    // digit and a leading zero are accepted, so " 3 " gives 3 and "07" gives 7, while "8", "1.5"
    // and an empty text give -1.
    const struct
    {
        const char* text;
        int identifier;
    } cases[] = {{"0", 0}, {"07", 7}, {" 3 ", 3}, {"8", -1}, {"-1", -1}, {"", -1}, {"1.5", -1}, {"x", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(KxProfEwawiFile::ReadHorizon(QString::fromLatin1(c.text)), c.identifier) << c.text;
    // The result is the index of the entry that repeats an earlier one, or -1. In {0, 1, 0, 1} the
    // 0 from index 0 comes back at index 2.
    EXPECT_EQ(KxProfEwawiFile::RepeatedHorizon({0, 1, 2}), -1);
    EXPECT_EQ(KxProfEwawiFile::RepeatedHorizon({0, 1, 0, 1}), 2);
}

TEST(KxProfEwawiChecks, RepeatedAttributeColumns)
{
    // date, kind, remark, images: the later column of the first repeated one gets the focus.
    EXPECT_EQ(KxProfEwawiFile::RepeatedColumn({1, 2, 3, 4}), -1);
    EXPECT_EQ(KxProfEwawiFile::RepeatedColumn({1, 2, 2, 4}), 2);
    // Column 2 at index 0 is looked at first and returns at index 3. That decides the result,
    // although the pair of 1s is already complete at index 2.
    EXPECT_EQ(KxProfEwawiFile::RepeatedColumn({2, 1, 1, 2}), 3);
}

TEST(KxProfEwawiChecks, MessagesComeAsGiven)
{
    // This test has no fixture, so it registers the resources itself before the messages are
    // requested.
    KxDtmRegisterComputationResources();
    KxRecordingFeedback feedback;
    KxProfEwawiFile file(feedback);
    file.ReportBadHorizon(QStringLiteral("Sohle"));
    file.ReportRepeatedColumn();
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxProfEwawiFile::kBadHorizonText);
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Die Horizontkennung für das gewählte Projekt 'Sohle' fehlt oder "
                                                     "liegt nicht im gültigen Wertebereich 0 bis 7.\n\nBitte "
                                                     "korrigieren Sie Ihre Eingabe."));
    EXPECT_EQ(feedback.Questions()[1].question.textId, KxProfEwawiFile::kRepeatedColumnText);
    EXPECT_EQ(feedback.Questions()[1].question.picture, 1085u);
    EXPECT_EQ(feedback.Messages()[1], QStringLiteral("Sie haben eine Attributspalte mehrfach vergeben.\n\nBitte "
                                                     "geben Sie eindeutige Attributspalten an."));
}

TEST(KxProfEwawiChecks, SiblingPathsReplaceTheExtension)
{
    EXPECT_EQ(KxProfEwawiFile::SiblingPath(QStringLiteral("/data/fluss.sta"), QStringLiteral("PRO")),
              QStringLiteral("/data/fluss.PRO"));
    // The dot in the folder name must not be taken for the start of an extension. Since the file
    // name has none, the new one is appended.
    EXPECT_EQ(KxProfEwawiFile::SiblingPath(QStringLiteral("/data.d/fluss"), QStringLiteral("EPL")),
              QStringLiteral("/data.d/fluss.EPL"));
}
