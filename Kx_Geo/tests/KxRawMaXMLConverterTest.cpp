// The MAXML raw conversion into the Z-file over tests/data/rawconv/maxml (make_maxml_type_fixtures.py): the
// station with its instrument height in millimetres, the shots in metres and gon from US survey feet, the job's
// date and time, a creation time without a time that gives a warning and no date instead of ending the file, and
// an unknown code that ends the file after the records written before it.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxRawReformatDriver.h"
#include "rawconv/KxRawSheetDecision.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>

namespace
{
class KxRawMaXMLConverterTest : public KxRawFileTest
{
protected:
    QString Fixture(const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/maxml/") + QString::fromLatin1(name)), path));
        return path;
    }

    /// Converts `name` into a Z-file; its records, its text in `text`.
    std::vector<KxRawRecord> Convert(const char* name, QString& text, std::int64_t& warnings)
    {
        QStringList files{Fixture(name)};
        KxRawReformatDriver driver(feedback, &reports);
        const QString zFile = dir.filePath(QStringLiteral("MAXML.Z"));
        EXPECT_EQ(driver.ReformatMaXML(files, {zFile, 4, 0, 0}), 1);
        warnings = driver.GetWarningCount();
        QFile file(zFile);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        text = QString::fromLatin1(file.readAll());
        return kxrawtest::ReadRecords(zFile, feedback, reports);
    }

    static const KxRawRecord* Find(const std::vector<KxRawRecord>& records, int code, const char* name)
    {
        for (const KxRawRecord& record : records)
            if (record.code == code && record.name.trimmed() == QString::fromLatin1(name))
                return &record;
        return nullptr;
    }

    KxRecordingFeedback feedback;
};

TEST_F(KxRawMaXMLConverterTest, StationAndShotsReachTheZFileInMetresAndGon)
{
    QString text;
    std::int64_t warnings = -1;
    const std::vector<KxRawRecord> records = Convert("convert.mxl", text, warnings);
    EXPECT_EQ(warnings, 0);
    const KxRawRecord* station = Find(records, 10, "S1");
    ASSERT_NE(station, nullptr) << text.toStdString();
    EXPECT_EQ(station->codeField, QStringLiteral("0001550")) << "the instrument height in millimetres";
    const struct
    {
        const char* name;
        double distance, direction, zenith;
    } shots[] = {{"P1", 30.48006096, 50.0, 95.0}, {"P2", 60.96012192, 150.0, 105.0}};
    for (const auto& shot : shots) {
        const KxRawRecord* record = Find(records, 20, shot.name);
        ASSERT_NE(record, nullptr) << shot.name << "\n" << text.toStdString();
        EXPECT_NEAR(record->values[0], shot.distance, 1e-4);
        EXPECT_NEAR(record->values[1], shot.direction, 1e-4);
        EXPECT_NEAR(record->values[2], shot.zenith, 1e-4);
    }
    // P2 names no target height: that of P1 goes on.
    EXPECT_EQ(Find(records, 20, "P2")->codeField, QStringLiteral("0001500"));
    // The date record: the time in the code field, the date (day, month, year) as the name.
    const KxRawRecord* date = Find(records, 5, "210319");
    ASSERT_NE(date, nullptr) << text.toStdString();
    EXPECT_EQ(date->codeField, QStringLiteral("0001015"));
    EXPECT_NE(Find(records, 4, "Job1"), nullptr) << text.toStdString();
    // 68 degrees Fahrenheit are 20 degrees Celsius, 29.92 inches of mercury 1010.37 mbar (33.769 mbar each).
    EXPECT_NE(Find(records, 6, "00201010"), nullptr) << text.toStdString();
}

TEST_F(KxRawMaXMLConverterTest, CreationTimeWithoutTimeWarnsAndWritesNoDate)
{
    QString text;
    std::int64_t warnings = -1;
    const std::vector<KxRawRecord> records = Convert("short_date.mxl", text, warnings);
    EXPECT_EQ(warnings, 1);
    EXPECT_NE(Find(records, 20, "P2"), nullptr) << text.toStdString();
    for (const KxRawRecord& record : records)
        EXPECT_NE(record.code, 5) << text.toStdString();
    EXPECT_NE(Find(records, 4, "Job1"), nullptr) << text.toStdString();
}

TEST_F(KxRawMaXMLConverterTest, AnUnknownCodeEndsTheFileAndKeepsWhatWasWritten)
{
    QString text;
    std::int64_t warnings = -1;
    const std::vector<KxRawRecord> records = Convert("shots.mxl", text, warnings);
    EXPECT_GE(warnings, 1);
    EXPECT_NE(Find(records, 20, "P1"), nullptr) << text.toStdString();
    EXPECT_NE(Find(records, 20, "P4"), nullptr) << text.toStdString();
    EXPECT_EQ(Find(records, 20, "P5"), nullptr) << text.toStdString();
    // Zenith angles from elevations of 2 and 5 gon.
    EXPECT_NEAR(Find(records, 20, "P1")->values[2], 98.0, 1e-4);
    EXPECT_NEAR(Find(records, 20, "P4")->values[2], 95.0, 1e-4);
}

TEST_F(KxRawMaXMLConverterTest, AFileThatIsNoFieldBookIsRefused)
{
    QStringList files{Fixture("other.xml")};
    KxRawReformatDriver driver(feedback, &reports);
    EXPECT_EQ(driver.ReformatMaXML(files, {dir.filePath(QStringLiteral("MAXML.Z")), 4, 0, 0}), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 7601u);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("MAXML.Z"))));
}
} // namespace

namespace
{
TEST_F(KxRawMaXMLConverterTest, TheSheetIsOfferedTheAttributesAndItsTickedOnesReachTheRecords)
{
    const QString zFile = dir.filePath(QStringLiteral("SHEET.Z"));
    std::set<QString> offered;
    feedback.DecideWith([&](KxDecision& decision) {
        auto* sheet = dynamic_cast<KxRawSheetDecision*>(&decision);
        if (!sheet)
            return false;
        offered = sheet->xmlAttributes;
        sheet->target.zFile = zFile;
        sheet->target.report = 0;
        sheet->xmlAttributes = {QStringLiteral(".|Code|1"), QStringLiteral("Tree|Species|2")};
        return true;
    });
    QStringList files{Fixture("shots.mxl")};
    QString written;
    KxRawReformatDriver driver(feedback, &reports);
    ASSERT_EQ(driver.Reformat(files, 27, written), 1);
    EXPECT_EQ(written, zFile);
    EXPECT_EQ(offered, (std::set<QString>{QStringLiteral(".|Code"), QStringLiteral("Tree|Species")}));
    const std::vector<KxRawRecord> records = kxrawtest::ReadRecords(zFile, feedback, reports);
    const KxRawRecord* p4 = Find(records, 20, "P4");
    ASSERT_NE(p4, nullptr);
    EXPECT_EQ(p4->info.attributes, QStringLiteral("Tree|Oak"));
}
} // namespace
