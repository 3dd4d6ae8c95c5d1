// The JobXML raw conversion into the Z-file over tests/data/rawconv/jobxml (make_jobxml_raw_fixtures.py, which also
// computes the expected measurement records with numpy): normal, check, dual-prism and offset observations, the
// set-ups, the job, date and weather records, the remarks, the report pass, the field book's features as attributes,
// a point record of another station and a record ID that does not read, each ending the file after what was written.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxRawJobXMLFile.h"
#include "rawconv/KxRawReformatDriver.h"
#include "rawconv/KxRawSheetDecision.h"

#include "stdfile/KxJobXMLFieldBook.h"
#include "testsupport/KxRecordingFeedback.h"
#include "tests/KxRecordingApp.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace
{
/// The report writer of the tests that also lists numbers and has every template.
class KxRawJobXmlReports : public kxrawtest::Reports
{
public:
    using kxrawtest::Reports::SetListValue;
    void SetListValue(const QString& name, double value) override
    {
        log << name + u'=' + QString::number(value, 'f', 4);
    }
    int LoadTemplate(const QString& name, int) override
    {
        templates << name;
        return 1;
    }
    int OutputList(int) override { return 1; }
    QStringList templates;
};

class KxRawJobXMLFileTest : public KxRawFileTest
{
protected:
    QString Fixture(const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/jobxml/") + QString::fromLatin1(name)), path));
        return path;
    }

    /// Converts `name` with `options` into a Z-file; its records, its text in `text`.
    std::vector<KxRawRecord> Convert(const char* name, const KxRawJobXMLOptions& options, QString& text,
                                     int report = 0)
    {
        QStringList files{Fixture(name)};
        KxRawReformatDriver driver(feedback, &listing);
        const QString zFile = dir.filePath(QStringLiteral("JOBXML.Z"));
        EXPECT_EQ(driver.ReformatJobXML(files, options, {zFile, 4, report, 0}), 1);
        warnings = driver.GetWarningCount();
        text = QString::fromLatin1(kxrawtest::Bytes(zFile));
        return kxrawtest::ReadRecords(zFile, feedback, reports);
    }

    static const KxRawRecord* Find(const std::vector<KxRawRecord>& records, int code, const QString& name,
                                   int skip = 0)
    {
        for (const KxRawRecord& record : records)
            if (record.code == code && record.name.trimmed() == name && skip-- == 0)
                return &record;
        return nullptr;
    }

    QStringList Logged(const QString& part) const { return listing.log.filter(part); }

    KxRecordingFeedback feedback;
    KxRawJobXmlReports listing;
    std::int64_t warnings = -1;
};

TEST_F(KxRawJobXMLFileTest, ObservationsReachTheZFileAsThePythonTableSays)
{
    QString text;
    const std::vector<KxRawRecord> records = Convert("field_book.jxl", KxRawJobXMLOptions(), text);
    QFile table(kxtest::DataPath(QStringLiteral("rawconv/jobxml/expected_records.txt")));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&table);
    std::map<QString, int> seen;
    int rows = 0;
    while (!in.atEnd()) {
        const QStringList row = in.readLine().split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(row.size(), 6);
        ++rows;
        const KxRawRecord* record = Find(records, row[1].toInt(), row[0], seen[row[0] + row[1]]++);
        ASSERT_NE(record, nullptr) << row.join(u' ').toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(record->codeField, row[2]) << row[0].toStdString();
        for (int column = 0; column < 3; ++column)
            if (row[3 + column] != QStringLiteral("-"))
                EXPECT_NEAR(record->values[column], row[3 + column].toDouble(), 1.5e-4)
                    << row[0].toStdString() << " value " << column + 1;
    }
    EXPECT_EQ(rows, 9);
    int measurements = 0;
    for (const KxRawRecord& record : records)
        measurements += record.code >= 11 ? 1 : 0;
    EXPECT_EQ(measurements, rows) << "no record of the deleted, keyed-in or staked-out points\n" << text.toStdString();
}

TEST_F(KxRawJobXMLFileTest, SetUpsJobDateAndWeatherRecords)
{
    QString text;
    const std::vector<KxRawRecord> records = Convert("field_book.jxl", KxRawJobXMLOptions(), text);
    const struct
    {
        int code;
        const char* name;
        const char* codeField;
    } cases[] = {
        {10, "S1", "0701565"},  // instrument "7" of the station, its height in millimetres
        {10, "S3", "0701600"},  // the second of two station records before an observation
        {5, "210319", "0001405"}, // 2019-03-21T14:05:33
        {6, "00180999", "0000000"}, // 18 degrees, 29.5 inches of mercury as 998.98 mbar
    };
    for (const auto& c : cases) {
        const KxRawRecord* record = Find(records, c.code, QString::fromLatin1(c.name));
        ASSERT_NE(record, nullptr) << c.name << "\n" << text.toStdString();
        EXPECT_EQ(record->codeField, QString::fromLatin1(c.codeField)) << c.name;
    }
    EXPECT_EQ(Find(records, 10, QStringLiteral("S2")), nullptr) << "a set-up never observed from is not written";
    EXPECT_NE(Find(records, 4, QStringLiteral("Nord")), nullptr) << text.toStdString();
    // The station type at every set-up; prism constants and sets only when asked for.
    EXPECT_TRUE(text.contains(QStringLiteral("! Typ der Stationierung: StandardResection"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("! Typ der Stationierung: KnownBacksightAzimuth")));
    EXPECT_FALSE(text.contains(QStringLiteral("Prismenkonstante")));
    EXPECT_FALSE(text.contains(QStringLiteral("Beginn der Satzmessung")));
    // The instrument without refractive index is warned about once, naming its ID.
    const QStringList missing = Logged(QStringLiteral("kein Bezugsbrechungsindex"));
    ASSERT_EQ(missing.size(), 1) << listing.log.join(u'\n').toStdString();
    EXPECT_TRUE(missing[0].startsWith(QStringLiteral("Error 2 JobXML: "))) << missing[0].toStdString();
    EXPECT_TRUE(missing[0].contains(QStringLiteral("ID 00000011"))) << missing[0].toStdString();
    EXPECT_EQ(warnings, 1);
}

TEST_F(KxRawJobXMLFileTest, ListPrismsWritesConstantChangesAndTheSetsStartedAfterTheSetUp)
{
    KxRawJobXMLOptions options;
    options.listPrisms = 1;
    QString text;
    Convert("field_book.jxl", options, text);
    const QString expected[] = {
        QStringLiteral("! Prismenkonstante (mm) 0.00 -> -17.50 mit Reflektor Rundprisma"),
        QStringLiteral("! Prismenkonstante (mm) -17.50 -> 0.00 mit Reflektor Folie"),
        QStringLiteral("! Prismenkonstante (mm) 0.00 -> -17.50 mit Reflektor Rundprisma"),
        QStringLiteral("! Beginn der Satzmessung von Satz 2 - Zeit 2019-03-21T14:15:00"),
    };
    for (const QString& remark : expected)
        EXPECT_TRUE(text.contains(remark)) << remark.toStdString() << "\n" << text.toStdString();
    // Set 1 began before the station's first observation: the set-up drops it.
    EXPECT_FALSE(text.contains(QStringLiteral("Satz 1"))) << text.toStdString();
}

TEST_F(KxRawJobXMLFileTest, TheReportPassListsOneRowPerDistance)
{
    QString text;
    Convert("field_book.jxl", KxRawJobXMLOptions(), text, 1);
    EXPECT_TRUE(listing.templates.contains(QStringLiteral("Raw.ConvertTrimble")));
    const QStringList distances = Logged(QStringLiteral("DIST2="));
    ASSERT_EQ(distances.size(), 7) << listing.log.join(u'\n').toStdString();
    EXPECT_EQ(distances[0], QStringLiteral("DIST2=35.1059"));
    EXPECT_EQ(Logged(QStringLiteral("METEO=")).value(0), QStringLiteral("METEO=0.0004"));
    EXPECT_EQ(Logged(QStringLiteral("PRISM=")).value(0), QStringLiteral("PRISM=-0.0175"));
    // The dual prism lists the refractive index as text.
    EXPECT_TRUE(Logged(QStringLiteral("BBI=")).contains(QStringLiteral("BBI=281.80000000")));
    // Both prisms of the dual-prism record were observed from station S1.
    const QStringList stations = Logged(QStringLiteral("$NAME1="));
    EXPECT_EQ(stations.filter(QStringLiteral("$NAME1=S1")).size(), 6) << stations.join(u' ').toStdString();
    EXPECT_EQ(stations.filter(QStringLiteral("$NAME1=S3")).size(), 1) << stations.join(u' ').toStdString();
}

TEST_F(KxRawJobXMLFileTest, AnObservationOfAnotherStationEndsTheFileAndKeepsWhatCameBefore)
{
    QString text;
    const std::vector<KxRawRecord> records = Convert("wrong_station.jxl", KxRawJobXMLOptions(), text);
    EXPECT_NE(Find(records, 20, QStringLiteral("P1")), nullptr) << text.toStdString();
    EXPECT_EQ(Find(records, 20, QStringLiteral("P2")), nullptr);
    EXPECT_EQ(Find(records, 20, QStringLiteral("P3")), nullptr);
    const QStringList notes = Logged(QStringLiteral("verweist auf"));
    ASSERT_EQ(notes.size(), 1) << listing.log.join(u'\n').toStdString();
    EXPECT_EQ(notes[0], QStringLiteral("Error 1 JobXML: PointRecord ID 81 verweist auf ungültige StationID 153."));
}

TEST_F(KxRawJobXMLFileTest, AnIdThatDoesNotReadEndsTheFileWithTheReasonAndKeepsWhatCameBefore)
{
    QString text;
    const std::vector<KxRawRecord> records = Convert("bad_id.jxl", KxRawJobXMLOptions(), text);
    EXPECT_NE(Find(records, 20, QStringLiteral("P1")), nullptr) << text.toStdString();
    EXPECT_EQ(Find(records, 20, QStringLiteral("P2")), nullptr);
    const QStringList errors = Logged(QStringLiteral("Beim Umformatieren"));
    ASSERT_EQ(errors.size(), 1) << listing.log.join(u'\n').toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Fehler beim Lesen von Datei"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("bad_id.jxl"))) << errors[0].toStdString();
}

TEST_F(KxRawJobXMLFileTest, RecognitionFindsTheAttributesAndRecordKinds)
{
    const struct
    {
        const char* file;
        unsigned type;
        bool dualPrism, offset;
    } cases[] = {
        {"field_book.jxl", 22, true, true},
        {"wrong_station.jxl", 22, false, false},
        {"not_a_job.xml", 0, false, false},
    };
    for (const auto& c : cases) {
        KxRawJobXMLOptions found;
        EXPECT_EQ(KxRawJobXMLFile::GetRawTypeNew(Fixture(c.file), false, feedback, found), c.type) << c.file;
        EXPECT_EQ(found.hasDualPrism, c.dualPrism) << c.file;
        EXPECT_EQ(found.hasDistanceOffset, c.offset) << c.file;
    }
    KxRawJobXMLOptions found;
    KxRawJobXMLFile::GetRawTypeNew(dir.filePath(QStringLiteral("field_book.jxl")), false, feedback, found);
    for (const char* key : {".|Code", ".|TimeStamp-Date", ".|TimeStamp-Time", ".|Image"})
        EXPECT_TRUE(found.attributes.count(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(feedback.Questions().empty());
}

// The recognition without the scan for attributes (the stake-out reader's) answers as the full one, also for a file
// whose scan ends at a record ID that does not read, and asks 7551 only for a file that is no field book.
TEST_F(KxRawJobXMLFileTest, TheRecognitionAloneAnswersAsTheFullOne)
{
    const struct
    {
        const char* file;
        unsigned type;
    } cases[] = {
        {"field_book.jxl", 22},
        {"wrong_station.jxl", 22},
        {"bad_id.jxl", 22},
        {"not_a_job.xml", 0},
    };
    for (const auto& c : cases) {
        const QString path = Fixture(c.file);
        KxRawJobXMLOptions found;
        EXPECT_EQ(KxRawJobXMLFile::GetRawTypeNew(path, false, feedback, found), c.type) << c.file;
        KxRecordingFeedback asked;
        EXPECT_EQ(KxRawJobXMLFile::GetRawTypeNew(path, true, asked), c.type) << c.file;
        ASSERT_EQ(asked.Questions().size(), c.type == 0 ? 1 : 0) << c.file;
        if (c.type == 0)
            EXPECT_EQ(asked.Questions()[0].question.textId, 7551u);
    }
    EXPECT_TRUE(feedback.Questions().empty());
}

// The report pass takes what the conversion read of a file before its walk; a file whose reading failed there is read
// again, and its reason is listed by both passes.
TEST_F(KxRawJobXMLFileTest, AReadingThatFailedIsListedByTheConversionAndTheReportPass)
{
    QString text;
    Convert("bad_id.jxl", KxRawJobXMLOptions(), text, 1);
    const QStringList errors = Logged(QStringLiteral("Beim Umformatieren"));
    ASSERT_EQ(errors.size(), 2) << listing.log.join(u'\n').toStdString();
    EXPECT_EQ(errors[0], errors[1]);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("bad_id.jxl"))) << errors[0].toStdString();
}

TEST_F(KxRawJobXMLFileTest, AFileThatIsNoFieldBookIsRefused)
{
    QStringList files{Fixture("not_a_job.xml")};
    KxRawReformatDriver driver(feedback, &reports);
    EXPECT_EQ(driver.ReformatJobXML(files, KxRawJobXMLOptions(), {dir.filePath(QStringLiteral("J.Z")), 4, 0, 0}), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 7551u);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("J.Z"))));
}

TEST_F(KxRawJobXMLFileTest, TheSheetIsOfferedTheFileAndItsTickedFeaturesBecomeAttributes)
{
    EXPECT_EQ(KxRawReformatDriver::HasConverter(22), 1);
    const QString zFile = dir.filePath(QStringLiteral("SHEET.Z"));
    KxRawSheetDecision* offered = nullptr;
    std::set<QString> attributes;
    bool dualPrism = false;
    feedback.DecideWith([&](KxDecision& decision) {
        offered = dynamic_cast<KxRawSheetDecision*>(&decision);
        if (!offered)
            return false;
        attributes = offered->xmlAttributes;
        dualPrism = offered->jobXml.hasDualPrism;
        offered->target.zFile = zFile;
        offered->target.report = 0;
        offered->xmlAttributes = {QStringLiteral(".|Image|1"), QStringLiteral(".|Code|2")};
        return true;
    });
    QStringList files{Fixture("field_book.jxl")};
    QString written;
    KxRawReformatDriver driver(feedback, &reports);
    ASSERT_EQ(driver.Reformat(files, 22, written), 1);
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(written, zFile);
    EXPECT_TRUE(attributes.count(QStringLiteral(".|Image")));
    EXPECT_TRUE(dualPrism);
    const std::vector<KxRawRecord> records = kxrawtest::ReadRecords(zFile, feedback, reports);
    const KxRawRecord* p1 = Find(records, 20, QStringLiteral("P1"));
    ASSERT_NE(p1, nullptr);
    // The image of the field book and the code reach the target's attributes 1 and 2.
    EXPECT_EQ(p1->info.attributes.section(u'|', 0, 1), QStringLiteral("p1.jpg|Baum 12"));
}
// The features of a field book whose record does not close do not read: the conversion writes the XML reader's
// warnings of that reading again, as the recognition wrote them, and then the reason why the file ended.
TEST(KxRawJobXMLFileFailure, TheConversionWarnsAsTheRecognitionOfAFieldBookWhoseFeaturesDoNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.jxl"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<JOBFile>\n<FieldBook>\n"
                   "<InstrumentRecord ID=\"1\"><RefractiveIndex>1.0</RefractiveIndex></InstrumentRecord>\n"
                   "<PointRecord ID=\"2\"><Name>P1</Name><Junk><a></b></Junk>\n");
    }
    KxRecordingApp app;
    const QStringList before = app.Log();
    KxJobXMLFeatureIndex index;
    EXPECT_THROW(KxJobXMLFieldBook::ReadFeatures(path, index, KxFeedback::Silent()), KxXMLError);
    const QStringList reading = app.Log().mid(before.size());
    ASSERT_EQ(reading.size(), 3) << reading.join(u'\n').toStdString();
    for (const QString& line : reading)
        EXPECT_TRUE(line.startsWith(QStringLiteral("Error 2 XMLRead: "))) << line.toStdString();
    app.Log().clear();

    KxRecordingFeedback feedback;
    KxRawReformatDriver driver(feedback, app.reports);
    QStringList files{path};
    EXPECT_EQ(driver.ReformatJobXML(files, KxRawJobXMLOptions(), {dir.filePath(QStringLiteral("B.Z")), 4, 0, 0}), 1);
    const QStringList log = app.Log();
    // The recognition reads the records twice (the scan for attributes and the features), the conversion once.
    ASSERT_EQ(log.filter(QStringLiteral("XMLRead")), reading + reading + reading) << log.join(u'\n').toStdString();
    const QStringList ended = log.filter(QStringLiteral("Error 2 JobXML"));
    ASSERT_EQ(ended.size(), 1) << log.join(u'\n').toStdString();
    EXPECT_TRUE(ended[0].contains(QStringLiteral("broken.jxl"))) << ended[0].toStdString();
    EXPECT_GT(log.indexOf(ended[0]), log.lastIndexOf(reading.last())) << "the reason comes after the warnings";
}
} // namespace
