// The LandXML raw conversion into the Z-file over tests/data/rawconv/landxml (make_raw_surveys.py, which writes the
// documents with lxml and the expected slope distances, directions and zenith angles with numpy into
// surveys_expected.txt): units, the atmospheric correction where the document calls for it, target heights less
// the vertical offset, one eccentricity per target and none carried on, checks as control directions, the head
// once, a short date, an unknown set-up that ends the run, the lists, the type check and the stake-out records.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxRawLandXMLConverter.h"
#include "rawconv/KxRawLandXMLFile.h"
#include "rawconv/KxRawReformatDriver.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTextStream>

#include <map>
#include <optional>

namespace
{
/// Also records the numeric list values and the templates asked for, and gives every template.
class KxRawLandXmlReports : public kxrawtest::Reports
{
public:
    using kxrawtest::Reports::SetListValue;
    void SetListValue(const QString& name, double value) override
    {
        log << name + u'=' + QString::number(value, 'f', 6);
    }
    int LoadTemplate(const QString& name, int) override
    {
        templates << name;
        return 1;
    }
    QStringList templates;
};

struct KxRawLandXmlExpected
{
    std::optional<double> slope, direction, zenith;
};

class KxRawLandXMLConverterTest : public KxRawFileTest
{
protected:
    QString Fixture(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/landxml/") + name), path));
        return path;
    }

    /// The expected values of `file` by target, as the fixture script computed them.
    static std::map<QString, KxRawLandXmlExpected> Expected(const QString& file)
    {
        std::map<QString, KxRawLandXmlExpected> expected;
        QFile text(kxtest::DataPath(QStringLiteral("rawconv/landxml/surveys_expected.txt")));
        EXPECT_TRUE(text.open(QIODevice::ReadOnly | QIODevice::Text));
        const auto value = [](const QString& field) {
            return field == u"-" ? std::optional<double>() : std::optional<double>(field.toDouble());
        };
        for (const QString& line : QString::fromLatin1(text.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(u' ');
            if (fields.size() == 5 && fields[0] == file)
                expected[fields[1]] = {value(fields[2]), value(fields[3]), value(fields[4])};
        }
        return expected;
    }

    /// Converts `name` into a Z-file; its records, its text in `text`.
    std::vector<KxRawRecord> Convert(const QString& name, const KxRawLandXMLOptions& options, int report = 0)
    {
        QStringList files{Fixture(name)};
        KxRawReformatDriver driver(feedback, &reports);
        // A Z-file of its own per conversion: an existing one would be asked about.
        zFile = dir.filePath(QStringLiteral("%1-%2.Z").arg(name).arg(++m_runs));
        result = driver.ReformatLandXML(files, options, {zFile, 4, report, 0});
        text = QString::fromLatin1(kxrawtest::Bytes(zFile));
        return kxrawtest::ReadRecords(zFile, feedback, reports);
    }

    static const KxRawRecord* Find(const std::vector<KxRawRecord>& records, int code, const QString& name)
    {
        for (const KxRawRecord& record : records)
            if (record.code == code && record.name.trimmed() == name)
                return &record;
        return nullptr;
    }

    static int Count(const std::vector<KxRawRecord>& records, int code)
    {
        int count = 0;
        for (const KxRawRecord& record : records)
            count += record.code == code ? 1 : 0;
        return count;
    }

    /// The messages of the error file whose text begins as `start` (after the module).
    int Messages(const QString& start) const
    {
        int count = 0;
        for (const QString& line : reports.log)
            count += line.startsWith(QStringLiteral("Error 2 LandXML: ") + start) ? 1 : 0;
        return count;
    }

    /// Every observation of the file found with the code its values call for, the values as numpy gave them.
    void ExpectObservations(const std::vector<KxRawRecord>& records, const QString& file)
    {
        const auto expected = Expected(file);
        ASSERT_FALSE(expected.empty());
        for (const auto& [target, values] : expected) {
            // A check gives its direction alone (85); a distance without direction the distance alone (30).
            const int code = !values.slope ? 85 : !values.direction ? 30 : 20;
            const KxRawRecord* record = Find(records, code, target);
            ASSERT_NE(record, nullptr) << target.toStdString() << "\n" << text.toStdString();
            const std::optional<double> columns[] = {values.slope, values.direction, values.zenith};
            int column = 0;
            for (const std::optional<double>& value : columns) {
                if (value) {
                    // The record holds four decimals of a distance, five of an angle.
                    EXPECT_NEAR(record->values[column], *value, column == 0 ? 5e-5 : 5e-6)
                        << target.toStdString() << " column "
                        << column << "\n" << text.toStdString();
                }
                ++column;
            }
        }
    }

    KxRecordingFeedback feedback;
    KxRawLandXmlReports reports;
    QString zFile;
    QString text;
    int result = -1;

private:
    int m_runs = 0;
};

TEST_F(KxRawLandXMLConverterTest, MetresAndGradsOfALeicaExportReachTheZFile)
{
    const std::vector<KxRawRecord> records = Convert(QStringLiteral("survey_m.xml"), {});
    ASSERT_EQ(result, 1);
    ExpectObservations(records, QStringLiteral("survey_m.xml"));
    // The head once: the project, the date as day, month, year with the time as hours and minutes.
    EXPECT_EQ(Count(records, 4), 1) << text.toStdString();
    EXPECT_NE(Find(records, 4, QStringLiteral("Proj1")), nullptr) << text.toStdString();
    EXPECT_EQ(Count(records, 5), 1) << text.toStdString();
    const KxRawRecord* date = Find(records, 5, QStringLiteral("210319"));
    ASSERT_NE(date, nullptr) << text.toStdString();
    EXPECT_EQ(date->codeField, QStringLiteral("0001405"));
    const KxRawRecord* station = Find(records, 10, QStringLiteral("S1"));
    ASSERT_NE(station, nullptr) << text.toStdString();
    EXPECT_EQ(station->codeField, QStringLiteral("0001565")) << "the instrument height in millimetres";
    // The set-up without observations writes no station.
    EXPECT_EQ(Find(records, 10, QStringLiteral("S2")), nullptr) << text.toStdString();
}

TEST_F(KxRawLandXMLConverterTest, TargetHeightsOffsetsAndChecks)
{
    const std::vector<KxRawRecord> records = Convert(QStringLiteral("survey_m.xml"), {});
    ASSERT_EQ(result, 1);
    // Target height 1.6 m of the target set-up; less the vertical offset 0.1 m for P2.
    EXPECT_EQ(Find(records, 20, QStringLiteral("P1"))->codeField, QStringLiteral("0001600"));
    EXPECT_EQ(Find(records, 20, QStringLiteral("P2"))->codeField, QStringLiteral("0001500"));
    EXPECT_EQ(Messages(QStringLiteral("Hinweis beim Lesen von Datei")), 1) << reports.log.join(u'\n').toStdString();
    // Offset in/out -0.05 m: the third eccentricity, 50 mm, on P3 only.
    const KxRawRecord* eccentric = Find(records, 13, QStringLiteral("P3"));
    ASSERT_NE(eccentric, nullptr) << text.toStdString();
    EXPECT_EQ(eccentric->codeField, QStringLiteral("0000050"));
    // Two offsets: the error and no eccentricity at all; none carried to P5.
    EXPECT_EQ(Messages(QStringLiteral("Fehler beim Lesen von Datei")), 1);
    for (const char* name : {"P4", "P5"})
        for (int code = 11; code <= 14; ++code)
            EXPECT_EQ(Find(records, code, QString::fromLatin1(name)), nullptr) << name << " " << code;
    EXPECT_NE(Find(records, 20, QStringLiteral("P4")), nullptr);
    EXPECT_NE(Find(records, 20, QStringLiteral("P5")), nullptr);
    // The check: its direction as control direction, nothing else; the next target is no check.
    EXPECT_NE(Find(records, 85, QStringLiteral("P6")), nullptr) << text.toStdString();
    EXPECT_EQ(Find(records, 20, QStringLiteral("P6")), nullptr);
    // A negative direction and a zenith of 0 are not written: the distance alone.
    EXPECT_NE(Find(records, 30, QStringLiteral("P7")), nullptr) << text.toStdString();
    EXPECT_EQ(Find(records, 85, QStringLiteral("P8")), nullptr);
    // The distance without a correction is named.
    EXPECT_EQ(Messages(QStringLiteral("Für die Schrägstrecke von S1 nach P8 (24.9825)")), 1)
        << reports.log.join(u'\n').toStdString();
}

TEST_F(KxRawLandXMLConverterTest, FeetDegreesAndDegreesMinutesSeconds)
{
    std::vector<KxRawRecord> records = Convert(QStringLiteral("survey_ft.xml"), {});
    ASSERT_EQ(result, 1);
    ExpectObservations(records, QStringLiteral("survey_ft.xml"));
    // 5 US survey feet and 1,565 feet (a decimal comma) in millimetres.
    EXPECT_EQ(Find(records, 10, QStringLiteral("F1"))->codeField, QStringLiteral("0001524"));
    EXPECT_EQ(Find(records, 20, QStringLiteral("P1"))->codeField, QStringLiteral("0000477"));
    records = Convert(QStringLiteral("survey_dms.xml"), {});
    ASSERT_EQ(result, 1);
    ExpectObservations(records, QStringLiteral("survey_dms.xml"));
}

TEST_F(KxRawLandXMLConverterTest, TheHexagonExtensionGivesReflectorsAndCorrections)
{
    KxRawLandXMLOptions options;
    options.prismConstants = 1;
    const std::vector<KxRawRecord> records = Convert(QStringLiteral("survey_hexagon.xml"), options);
    ASSERT_EQ(result, 1);
    ExpectObservations(records, QStringLiteral("survey_hexagon.xml"));
    // A correction is looked for in the extension: none is missing, so no distance is named as uncorrected.
    EXPECT_EQ(Messages(QStringLiteral("Für die Schrägstrecke")), 0) << reports.log.join(u'\n').toStdString();
    // The reflector of the extension replaces the target set-up's prism constant.
    EXPECT_EQ(text.count(QStringLiteral("! Prismenkonstante (mm) 0.00 -> -34.40 mit Reflektor GPR1")), 1)
        << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("! Prismenkonstante (mm) -34.40 -> 0.00 mit Reflektor Folie")), 1)
        << text.toStdString();
}

TEST_F(KxRawLandXMLConverterTest, AShortDateWarnsAndWritesNoDate)
{
    const std::vector<KxRawRecord> records = Convert(QStringLiteral("short_date.xml"), {});
    ASSERT_EQ(result, 1);
    EXPECT_EQ(Count(records, 5), 0) << text.toStdString();
    EXPECT_NE(Find(records, 20, QStringLiteral("P1")), nullptr) << text.toStdString();
    EXPECT_EQ(Messages(QStringLiteral("Messwertdatei ")), 1) << reports.log.join(u'\n').toStdString();
    EXPECT_TRUE(reports.log.join(u'\n').contains(QStringLiteral("'2019-03'")));
}

TEST_F(KxRawLandXMLConverterTest, AnUnknownSetupEndsTheRunAndKeepsTheRecordsBefore)
{
    QStringList files{Fixture(QStringLiteral("unknown_setup.xml")), Fixture(QStringLiteral("survey_dms.xml"))};
    KxRawReformatDriver driver(feedback, &reports);
    zFile = dir.filePath(QStringLiteral("LANDXML.Z"));
    ASSERT_EQ(driver.ReformatLandXML(files, {}, {zFile, 4, 0, 0}), 1);
    text = QString::fromLatin1(kxrawtest::Bytes(zFile));
    const std::vector<KxRawRecord> records = kxrawtest::ReadRecords(zFile, feedback, reports);
    EXPECT_NE(Find(records, 20, QStringLiteral("P1")), nullptr) << text.toStdString();
    EXPECT_EQ(Find(records, 20, QStringLiteral("P2")), nullptr) << text.toStdString();
    EXPECT_EQ(Find(records, 10, QStringLiteral("D1")), nullptr) << "the run ended with the first file";
    const QString log = reports.log.join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("unknown_setup.xml: Beim Umformatieren in die Z-Datei trat ein Fehler auf: "
                                            "RawObservation: setupID X ist nicht gültig in Zeile")))
        << log.toStdString();
}

TEST_F(KxRawLandXMLConverterTest, PrismConstantsAreRemarkedOnlyWhenAsked)
{
    KxRawLandXMLOptions options;
    Convert(QStringLiteral("survey_m.xml"), options);
    EXPECT_FALSE(text.contains(QStringLiteral("Prismenkonstante"))) << text.toStdString();
    options.prismConstants = 1;
    Convert(QStringLiteral("survey_m.xml"), options);
    EXPECT_EQ(text.count(QStringLiteral("! Prismenkonstante (mm) 0.00 -> 17.50 mit Reflektor")), 1)
        << text.toStdString();
}

TEST_F(KxRawLandXMLConverterTest, TheListOfCorrectionsHasARowPerSlopeDistance)
{
    Convert(QStringLiteral("survey_m.xml"), {}, 1);
    ASSERT_EQ(result, 1);
    EXPECT_TRUE(reports.templates.contains(QStringLiteral("Raw.ConvertLandXML")));
    EXPECT_TRUE(reports.templates.contains(QStringLiteral("Raw.ConvertLandXML1")));
    // The rows in the order of the observations: P8 without correction has an empty PPM and a correction of 0.
    const QStringList& log = reports.log;
    const qsizetype p8 = log.indexOf(QStringLiteral("$NAME2=P8"));
    ASSERT_GE(p8, 0) << log.join(u'\n').toStdString();
    EXPECT_EQ(log.value(p8 + 2), QStringLiteral("PPM="));
    EXPECT_EQ(log.value(p8 + 3), QStringLiteral("KORR=0.000000"));
    const qsizetype p3 = log.indexOf(QStringLiteral("$NAME2=P3"));
    ASSERT_GE(p3, 0);
    EXPECT_EQ(log.value(p3 + 2), QStringLiteral("PPM=20.00000000"));
    EXPECT_EQ(log.value(p3 + 3), QStringLiteral("KORR=0.000400"));
    // No warning of the list pass: each one came once, from the conversion.
    EXPECT_EQ(Messages(QStringLiteral("Für die Schrägstrecke von S1 nach P8")), 1);
}

// The distance of slot 30 (six decimals in the list, four in the Z-file) for a Leica export and for another
// document, with and without zenith angle, and with the corrections of the Hexagon extension.
TEST_F(KxRawLandXMLConverterTest, EveryCorrectedDistanceIsWhatNumpyComputes)
{
    for (const char* file : {"survey_m.xml", "survey_ft.xml", "survey_hexagon.xml"}) {
        SCOPED_TRACE(file);
        reports.log.clear();
        Convert(QString::fromLatin1(file), {}, 1);
        ASSERT_EQ(result, 1);
        const QStringList& log = reports.log;
        for (const auto& [target, values] : Expected(QString::fromLatin1(file))) {
            if (!values.slope)
                continue;
            const qsizetype row = log.indexOf(QStringLiteral("$NAME2=") + target);
            ASSERT_GE(row, 0) << target.toStdString() << "\n" << log.join(u'\n').toStdString();
            ASSERT_TRUE(log.value(row + 4).startsWith(QStringLiteral("DIST2="))) << log.value(row + 4).toStdString();
            EXPECT_NEAR(log.value(row + 4).mid(6).toDouble(), *values.slope, 1e-6) << target.toStdString();
        }
    }
}

TEST_F(KxRawLandXMLConverterTest, AnyLandXMLDocumentIsTheTypeAndOthersAreRefused)
{
    KxRawLandXMLFile document(feedback);
    EXPECT_EQ(document.Detect(Fixture(QStringLiteral("survey_m.xml")), true, feedback), 23);
    for (const char* key : {"Pipe|Material|", ".|targetHeight|", ".|prismConstant|"})
        EXPECT_EQ(document.PropertyNames().count(QString::fromLatin1(key)), 1u) << key;
    EXPECT_TRUE(feedback.Questions().empty());
    EXPECT_EQ(document.Detect(Fixture(QStringLiteral("other.xml")), true, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1u);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 7400u);
}

TEST_F(KxRawLandXMLConverterTest, TheStakeOutRecordsAreTheFirstSetupsStationAndStakedOutTargets)
{
    KxRawLandXMLFile reader(feedback);
    ASSERT_EQ(reader.Open(Fixture(QStringLiteral("stakeout.xml")), 1), 1);
    QStringList seen;
    QString name;
    for (unsigned kind = reader.ReadNext(name, nullptr); kind != 0; kind = reader.ReadNext(name, nullptr)) {
        int64_t line = 0;
        if (kind == 10) {
            seen << QStringLiteral("10 %1 %2 %3 %4")
                        .arg(name.trimmed(), reader.GetStationItem(13, &line), reader.GetStationItem(14, &line),
                             reader.GetStationItem(15, &line));
        } else {
            seen << QStringLiteral("30 %1 %2 %3 %4 %5 %6 %7")
                        .arg(name.trimmed(), reader.GetTargetItem(50, &line), reader.GetTargetItem(51, &line),
                             reader.GetTargetItem(52, &line), reader.GetTargetItem(59, &line),
                             reader.GetTargetItem(60, &line), reader.GetTargetItem(61, &line));
            reader.ClearTarget();
        }
    }
    const QStringList expected{
        QStringLiteral("10 ST 1000.250000000 5000.500000000 100.125000000"),
        QStringLiteral("30 K1 1010.250000000 5010.500000000 101.125000000 0.012000000 0.008000000 0.020000000"),
    };
    EXPECT_EQ(seen, expected) << seen.join(u'\n').toStdString();
}
} // namespace
