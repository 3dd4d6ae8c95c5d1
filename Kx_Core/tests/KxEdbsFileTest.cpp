// EDBS point records: the fixture written from the record's columns (tests/data/edbs/make_edbs_fixture.py) read with
// chosen position and height statuses, the point names from the identifier's parts, the implied decimals, and the
// refusals of writing and of batch use.

#include "edbs/KxEdbsFile.h"

#include "KxRebFileTesting.h"
#include "KxTestEnv.h"

#include <gtest/gtest.h>

namespace
{
struct EdbsRecord
{
    std::int64_t result;
    QString name;
    std::uint32_t validity;
    double x, y, z;
};

std::vector<EdbsRecord> EdbsReadAll(const KxEdbsFile::Options& options, KxFeedback& feedback,
                                    const char* fixture = "edbs/points.edb")
{
    KxEdbsFile file;
    file.SetFeedback(&feedback);
    file.SetShowDialog(1);
    file.SetOptions(options);
    std::vector<EdbsRecord> records;
    // Mode 0: the options set here stand, no import sheet is shown.
    if (!file.Open(kxtest::DataPath(QString::fromUtf8(fixture)), 0))
        return records;
    for (std::int64_t n = 1;; ++n) {
        char16_t name[KxStdFile::kNameLength] = {};
        EdbsRecord r{};
        r.result = file.Read(name, &r.validity, n, &r.x, &r.y, &r.z, nullptr, nullptr);
        if (r.result < 0)
            break;
        r.name = QString::fromUtf16(name, KxStdFile::kNameLength).trimmed();
        records.push_back(r);
    }
    file.Close();
    return records;
}
} // namespace

TEST(KxEdbsFile, RecordsGiveTheEntryOfTheChosenStatusesAndNoPointWithoutIt)
{
    KxRecordingFeedback feedback;
    KxEdbsFile::Options options;
    options.positionStatus = 100;
    options.heightStatus = 200;
    const std::vector<EdbsRecord> records = EdbsReadAll(options, feedback);
    ASSERT_EQ(records.size(), 5u);
    // Line 1: the second position entry has status 100; its height of status 200 reads 455000 tenths of a mm.
    EXPECT_EQ(records[0].name, QStringLiteral("1234-5-00012"));
    EXPECT_EQ(records[0].validity, 7u);
    EXPECT_NEAR(records[0].x, 3512061.0, 1e-9);
    EXPECT_NEAR(records[0].y, 5805931.0, 1e-9);
    EXPECT_NEAR(records[0].z, 45.5, 1e-12);
    // Line 2 has no entry of status 100, line 3 is no point record, line 4's prefix is not 0.
    EXPECT_EQ(records[1].result, 0);
    EXPECT_EQ(records[1].validity, 0u);
    EXPECT_GT(records[2].result, 0);
    EXPECT_EQ(records[2].validity, 0u);
    EXPECT_EQ(records[3].result, 0);
    EXPECT_EQ(records[3].validity, 0u);
    // Line 5: blanks among the last three places of X read as zeros; its only height has status 300.
    EXPECT_EQ(records[4].name, QStringLiteral("1234-6-00015"));
    EXPECT_EQ(records[4].validity, 3u);
    EXPECT_NEAR(records[4].x, 3512060.1, 1e-9);
    EXPECT_NEAR(records[4].y, 5805930.0, 1e-9);
    EXPECT_EQ(records[4].z, 0.0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxEdbsFile, NamesHeightsAndNumbersFollowTheOptions)
{
    KxRecordingFeedback feedback;
    KxEdbsFile::Options options;
    options.positionStatus = 150;
    options.parts = {3, 0, 1};
    options.separators = {QStringLiteral("/"), QString()};
    const std::vector<EdbsRecord> records = EdbsReadAll(options, feedback);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].name, QStringLiteral("00012/1234"));
    EXPECT_EQ(records[0].validity, 3u) << "no height status chosen";
    EXPECT_NEAR(records[0].x, 3512060.123, 1e-9);
    EXPECT_NEAR(records[0].y, 5805930.456, 1e-9);
    EXPECT_EQ(records[1].name, QStringLiteral("00013/1234"));
    EXPECT_EQ(records[1].validity, 3u);

    const struct
    {
        const char16_t* field;
        int decimals;
        double value;
    } numbers[] = {{u"3512060123", 3, 3512060.123}, {u"35120601  ", 3, 3512060.1}, {u"  4555  ", 4, 45.55},
                   {u"  455000", 4, 45.5},         {u"      12", 3, 0.012},      {u"-1250", 3, -1.25}};
    for (const auto& n : numbers)
        EXPECT_NEAR(KxEdbsFile::ParseFixedNumber(QStringView(n.field), n.decimals), n.value, 1e-9)
            << QString::fromUtf16(n.field).toStdString();
}

TEST(KxEdbsFile, WritingAndBatchUseAreRefused)
{
    kxrebtest::BatchReports reports;
    QTemporaryDir dir;
    KxRecordingFeedback feedback;
    KxEdbsFile writer;
    writer.SetFeedback(&feedback);
    EXPECT_EQ(writer.Open(dir.filePath(QStringLiteral("OUT.EDB")), 4), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxEdbsFile::kNoWritingText);
    EXPECT_EQ(writer.Write(u"               1", 1.0, 2.0, 3.0, 7, nullptr, nullptr), 0);
    KxEdbsFile batch;
    EXPECT_EQ(batch.CanBatch(), 0);
    kxrebtest::ExpectBatchRefusal(batch, kxtest::DataPath(QStringLiteral("edbs/points.edb")), reports);
}

TEST(KxEdbsFile, AFieldCutShortByTheLineEndReadsItsMissingPlacesAsBlanks)
{
    // Line 5 ends in its height "  4555" (the two blanks behind it are not in the file): 45.55 m, not 0.4555 m.
    KxRecordingFeedback feedback;
    KxEdbsFile::Options options;
    options.positionStatus = 100;
    options.heightStatus = 300;
    const std::vector<EdbsRecord> records = EdbsReadAll(options, feedback);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[4].validity, 7u);
    EXPECT_NEAR(records[4].z, 45.55, 1e-9);
}

TEST(KxEdbsFile, BlockCountsRunningPastTheLineEndFindNoEntriesThere)
{
    // counts.edb: 3 position entries counted on a line that ends behind the count; 9999 counted with only the
    // first there, which puts the height block far behind the line end; 5 height entries counted, none there.
    KxRecordingFeedback feedback;
    KxEdbsFile::Options options;
    options.positionStatus = 100;
    options.heightStatus = 200;
    const std::vector<EdbsRecord> records = EdbsReadAll(options, feedback, "edbs/counts.edb");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].result, 0);
    EXPECT_EQ(records[0].validity, 0u);
    for (const std::size_t k : {1u, 2u}) {
        EXPECT_GT(records[k].result, 0) << k;
        EXPECT_EQ(records[k].validity, 3u) << k;
        EXPECT_NEAR(records[k].x, 1000.0, 1e-9) << k;
        EXPECT_NEAR(records[k].y, 2000.0, 1e-9) << k;
        EXPECT_EQ(records[k].z, 0.0) << k;
    }
    EXPECT_EQ(records[1].name, QStringLiteral("0042-2-00002"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
