// The JobXML field book read for the stake-out comparison over tests/data/rawconv/jobxml
// (make_jobxml_raw_fixtures.py): the station with its coordinates, the points staked out from a point design and from
// a line design with their deltas, the deleted one passed over, the reader made for raw type 22, an unreadable record
// ID ending the records with its reason after what came before, and the stake-out report of such a field book through
// the program's templates.
#include "KxTestEnv.h"

#include "fieldrep/KxFieldReaders.h"
#include "fieldrep/KxRawJobXMLReader.h"

#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Copies field books into a temporary directory and reads them one record at a time. ReadNext
// gives the kind of each record, 10 for a station, 30 for a staked-out target and 0 at the end,
// and the items fetched by number afterwards belong to the record just read. The recording
// feedback keeps notes and questions, so a test can tell a plain end from a failed read. The
// second fixture sends the same field book through the stake-out report and searches the listed
// text.
class KxRawJobXMLReaderTest : public ::testing::Test
{
protected:
    QString Fixture(const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        // QFile::copy does not overwrite, so one test can fetch a given fixture only once. An
        // ASSERT cannot stand in a function that returns a value, so a failed copy is reported
        // here and the path is still returned.
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/jobxml/") + QString::fromLatin1(name)), path));
        return path;
    }

    QTemporaryDir dir;
    KxRecordingFeedback feedback;
};

struct KxRawJobXmlItem
{
    unsigned item;
    double value;
};

TEST_F(KxRawJobXMLReaderTest, StationsAndStakedOutTargetsComeWithTheirItems)
{
    std::unique_ptr<KxRawFile> reader = KxFieldReaders::CreateRawFile(Fixture("field_book.jxl"), 22, feedback);
    // Ends the test on a wrong or null reader, before it is dereferenced below.
    ASSERT_NE(dynamic_cast<KxRawJobXMLReader*>(reader.get()), nullptr);
    ASSERT_EQ(reader->Open(reader->GetFileName(), 1), 1);
    QString name;
    std::int64_t line = 0;
    ASSERT_EQ(reader->ReadNext(name, &line), 10u);
    EXPECT_EQ(name.trimmed(), QStringLiteral("S1"));
    const KxRawJobXmlItem station[] = {{13, 3000.0}, {14, 5000.0}, {15, 100.0}};
    for (const auto& item : station)
        EXPECT_NEAR(GetDouble(reader->GetStationItem(item.item, &line)), item.value, 1e-9) << item.item;

    // A9 is read straight after A8 on the same reader. Its empty design and its 0.0 in item 61
    // therefore also show that nothing of D8 and 0.005 is left over. Item 61 is not simply item 52
    // less item 56: that holds for A8 (101.005 - 101.0 = 0.005) but not for A9 (98.5 - 98.4 =
    // 0.1).
    const struct
    {
        const char* name;
        const char* design;
        std::vector<KxRawJobXmlItem> items;
    } targets[] = {
        {"A8", "D8", {{50, 3020.979}, {51, 5010.012}, {52, 101.005}, {56, 101.0}, {59, -0.021}, {60, 0.012},
                      {61, 0.005}, {54, 0.0}, {57, 0.0}}},
        {"A9", "", {{50, 3040.0}, {51, 5030.0}, {52, 98.5}, {54, 120.5}, {55, -2.25}, {56, 98.4}, {57, 0.031},
                    {58, -0.017}, {61, 0.0}}},
    };
    for (const auto& target : targets) {
        ASSERT_EQ(reader->ReadNext(name, &line), 30u) << target.name;
        EXPECT_EQ(name.trimmed(), QString::fromLatin1(target.name));
        EXPECT_EQ(reader->GetTargetItem(53, &line), QString::fromLatin1(target.design));
        for (const auto& item : target.items)
            EXPECT_NEAR(GetDouble(reader->GetTargetItem(item.item, &line)), item.value, 1e-9)
                << target.name << " item " << item.item;
    }
    EXPECT_EQ(reader->ReadNext(name, &line), 0u) << "the deleted A10 is passed over";
    // The end is lasting: asking again gives 0 once more.
    EXPECT_EQ(reader->ReadNext(name, &line), 0u);
    EXPECT_TRUE(feedback.Notes().empty());
}

TEST_F(KxRawJobXMLReaderTest, AnUnreadableRecordIdEndsTheRecordsWithItsReason)
{
    KxRawJobXMLReader reader(feedback);
    ASSERT_EQ(reader.Open(Fixture("stakeout_bad_id.jxl"), 1), 1);
    QString name;
    std::int64_t line = 0;
    EXPECT_EQ(reader.ReadNext(name, &line), 10u);
    ASSERT_EQ(reader.ReadNext(name, &line), 30u);
    EXPECT_EQ(name.trimmed(), QStringLiteral("A8"));
    // A read error returns the same 0 as a normal end. Only the note tells them apart.
    EXPECT_EQ(reader.ReadNext(name, &line), 0u);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].startsWith(QStringLiteral("JobXML: Fehler beim Lesen von Datei")))
        << feedback.Notes()[0].toStdString();
    EXPECT_TRUE(feedback.Notes()[0].contains(QStringLiteral("stakeout_bad_id.jxl")));
}

TEST_F(KxRawJobXMLReaderTest, AFileThatIsNoFieldBookIsNotOpened)
{
    KxRawJobXMLReader reader(feedback);
    EXPECT_EQ(reader.Open(Fixture("not_a_job.xml"), 1), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 7551u);
    QString name;
    // Without an open file ReadNext gives 0 at once, and a null line pointer is accepted here.
    EXPECT_EQ(reader.ReadNext(name, nullptr), 0u);
}
} // namespace

#include "KxObsListFiles.h"
#include "KxPtCalcTaskProject.h"
#include "fieldrep/KxReportHeader.h"
#include "fieldrep/KxStakeOutReport.h"

namespace
{
// Adds nothing to its base. It exists because the report needs the work folder and templates found
// there, not the temporary directory used above.
class KxRawJobXMLStakeOutListTest : public KxObsListFiles
{
};

TEST_F(KxRawJobXMLStakeOutListTest, TheStakeOutReportListsTheStakedPointsOfTheFieldBook)
{
    KxStakeOutRun run;
    run.file = folders.work + QStringLiteral("field_book.jxl");
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/jobxml/field_book.jxl")), run.file));
    run.type = 22;
    run.nominal = 1;
    run.heights = 1;
    KxPtCalcTaskProject project;
    // Point names are padded on the left to 16 characters, so A8 has 14 blanks before it. A9 is
    // left out of the project on purpose of the check below: it must be listed all the same.
    project.points.append({QStringLiteral("A8").rightJustified(16), KxPoint3D(3020.979, 5010.012, 101.005), 7});
    KxRecordingFeedback feedback;
    KxReportHeader header{21005};
    KxStakeOutReport report(Reports(), feedback, &project);
    ASSERT_EQ(report.ListStakeOut(run, header), 1);
    const QString listed = ListTextInWork();
    // The coordinate 5030.000 can come only from the field book, since the project holds just A8.
    // Coordinates are searched with three decimals, so 5030.0 is expected as 5030.000.
    for (const char* expected : {"S1", "A8", "A9", "3020.979", "5030.000"})
        EXPECT_TRUE(listed.contains(QString::fromLatin1(expected))) << expected << "\n" << listed.toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("A10"))) << "the deleted stake-out";
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}
} // namespace
