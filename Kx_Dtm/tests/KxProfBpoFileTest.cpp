// The BPO ASPHALT width export: the golden files in tests/data/profformats/bpo/ are written from the file layout
// by make-bpo-fixtures.py (python3 make-bpo-fixtures.py in that folder), which also reads them back with python's
// csv module.

#include "profile/formats/KxProfBpoFile.h"

#include "KxDtmRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Reads without text mode, so line ends are compared byte for byte. A file that cannot be opened
// gives an empty array.
QByteArray BpoBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString BpoGolden(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/profformats/bpo/") + QString::fromLatin1(name);
}

/// The error-file entries, kept instead of written.
class BpoTestReports : public KxReports
{
public:
    // Reports success with 1 and stores the entry as type, sender and text, for instance "1
    // ProfImEx: ...". Sender and text are put in by one arg call, so a percent sign inside the
    // sender is not taken for a placeholder.
    int WriteError(int type, const QString& sender, const QString& text) override
    {
        entries.append(QStringLiteral("%1 %2: %3").arg(type).arg(sender, text));
        return 1;
    }
    // Starts and ends are counted separately so that a test can see the sum report opened and
    // closed equally often.
    void StartSumReport() override { ++starts; }
    int EndSumReport(const QString&) override
    {
        ++ends;
        return 1;
    }
    QStringList entries;
    int starts = 0;
    int ends = 0;
};

// The facade works without a project here, so the sections exist only in the fixture. The exporter
// is declared last because it is constructed with the feedback and later given the reports; both
// outlive it.
class KxProfBpoFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterComputationResources();
        // Install hands back the services that were in force. TearDown must put them back, as
        // m_services dies with the fixture.
        m_previous = KxCoreServices::Install(&m_services);
        ASSERT_TRUE(m_dir.isValid());
        // Written: 120 and 130 of A1 (130 has no code-47 point); 140 has no complete point; B and the
        // longitudinal profile of A1 are never written.
        Add(QStringLiteral("A1"), 120.0, {{-0.5, "3"}, {3.4, "5"}, {-4.1, "47"}, {0.0, "3"}});
        // Spans -1.0 to 1.0, so it has a width when all points count, but no edge once a code is
        // asked for.
        Add(QStringLiteral("A1"), 130.0, {{-1.0, "3"}, {1.0, "3"}});
        // Flags 3 instead of 7 make the point incomplete. It carries code 47, so only its flags
        // can keep the station out.
        Add(QStringLiteral("A1"), 140.0, {{2.0, "47"}}, 3);
        Add(QStringLiteral("B"), 120.0, {{-9.0, "47"}, {9.0, "47"}});
        // Has the same alignment name as the sections, so the export must go by the profile type
        // as well as by the name.
        KxProfile* longSection = m_profiles.GetProfile(QStringLiteral("A1"), KxProfile::kLongSection, 0.0, 1);
        longSection->AddPoint(QStringLiteral("L"), 0.0, 5.0, 100.0, nullptr, 7);
        m_file.SetReports(&m_reports);
    }
    void TearDown() override { KxCoreServices::Install(m_previous); }

    struct Edge
    {
        double offset;
        const char* code;
    };
    // Creates the section when needed and gives the points no name, just the object type found for
    // the code; edge selection by code has nothing else to go by.
    void Add(const QString& axis, double station, std::initializer_list<Edge> points, unsigned flags = 7)
    {
        KxProfile* section = m_profiles.GetProfile(axis, KxProfile::kCrossSection, station, 1);
        for (const Edge& edge : points) {
            tag_OBJINFO info;
            info.pObjType = m_services.GetObjectTypes()->GetObjectType(QString::fromLatin1(edge.code), 1, 1);
            section->AddPoint(QString(), edge.offset, station, 100.0, &info, flags);
        }
    }
    QString Temp(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
    QTemporaryDir m_dir;
    KxRecordingFeedback m_feedback;
    BpoTestReports m_reports;
    KxProfilesFacade m_profiles{nullptr};
    KxProfBpoFile m_file{m_feedback};
};
} // namespace

TEST_F(KxProfBpoFileTest, AllCompletePointsGiveTheWidthsOfTheGoldenFile)
{
    // Write returns the number of stations written. Station 140 is missing from the count and, as
    // the empty entries below show, is passed over without an error.
    ASSERT_EQ(m_file.Write(m_profiles, QStringLiteral("A1"), Temp("width.csv"), 4), 2);
    EXPECT_EQ(BpoBytes(Temp("width.csv")), BpoBytes(BpoGolden("width.csv")));
    EXPECT_TRUE(m_reports.entries.isEmpty());
    // The sum report is opened and closed once even when there is nothing to report.
    EXPECT_EQ(m_reports.starts, 1);
    EXPECT_EQ(m_reports.ends, 1);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxProfBpoFile::kWrittenText);
    EXPECT_EQ(m_feedback.Messages()[0], QStringLiteral("Zur Achse A1 wurden 2 Profilstationen ausgeben."));
}

TEST_F(KxProfBpoFileTest, EdgePointsByCodeSkipACrossSectionWithoutThemWithAnErrorEntry)
{
    // Station 120 has its code-47 point at -4.1 and is written; 130 has none and is reported.
    // Station 140 is again left out without an entry, since its point is incomplete.
    m_file.SetEdgeCode(true, QStringLiteral("47"));
    ASSERT_EQ(m_file.Write(m_profiles, QStringLiteral("A1"), Temp("code.csv"), 4), 1);
    EXPECT_EQ(BpoBytes(Temp("code.csv")), BpoBytes(BpoGolden("width-code47.csv")));
    const QString entry = QStringLiteral("Achse A1: In der Station 130.000 kann die Profilbreite nicht bestimmt "
                                         "werden. Daher wird die Station nicht ausgegeben.");
    EXPECT_EQ(m_file.Errors(), QStringList{entry});
    EXPECT_EQ(m_reports.entries, QStringList{QStringLiteral("1 ProfImEx: ") + entry});
    // The count comes first and the hint at the error file second; without errors the second
    // message is not shown.
    ASSERT_EQ(m_feedback.Questions().size(), 2);
    EXPECT_EQ(m_feedback.Messages()[0], QStringLiteral("Zur Achse A1 wurden 1 Profilstationen ausgeben."));
    EXPECT_EQ(m_feedback.Questions()[1].question.textId, KxProfBpoFile::kErrorsText);
    EXPECT_EQ(m_feedback.Messages()[1],
              QStringLiteral("Beim Speichern der Profile sind Fehler aufgetreten. Bitte beachten Sie die ERR-Datei."));
}

TEST_F(KxProfBpoFileTest, OtherSeparatorsGoIntoTheHeaderAndTheLines)
{
    m_file.SetSeparator(QStringLiteral("\t"));
    EXPECT_EQ(m_file.Header(), QStringLiteral("Station\tBreite\tAchse"));
    QString line;
    // The line can be made without writing a file. The section of B reaches from -9.0 to 9.0:
    // width 18, middle 0.
    ASSERT_TRUE(m_file.LineOf(*m_profiles.GetProfile(QStringLiteral("B"), KxProfile::kCrossSection, 120.0, 0), line));
    EXPECT_EQ(line, QStringLiteral("120.000\t18.000\t0.000"));
}

TEST_F(KxProfBpoFileTest, AFileThatCannotBeWrittenShowsNoCount)
{
    // The folder does not exist and is not created. The result is -1 instead of a count, and the
    // failure is the sole message.
    EXPECT_EQ(m_file.Write(m_profiles, QStringLiteral("A1"), Temp("missing/width.csv"), 4), -1);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxProfExchange::kNotWrittenText);
}
