// The levelling lines of a LandXML document (tests/data/rawconv/landxmlniv/levels.xml, written by
// make_level_setups.py with lxml) converted into the native levelling file: the sights of each set-up in the order
// first back, first fore, second fore, second back, then the intermediate sights; a set-up without back sight;
// the line names (an unnamed line by its ordinal), the staff pair and the time of the line in hours and minutes; the
// change points of each rule of the sheet (changepoints.xml of the same script).
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxNivLandXMLConverter.h"
#include "rawconv/KxRawReformatDriver.h"
#include "rawfile/KxNivFile.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>

namespace
{
class KxNivLandXMLConverterTest : public KxRawFileTest
{
protected:
    QStringList Convert(const KxNivOptions& options, const QString& fixture = QStringLiteral("levels.xml"))
    {
        const QString source = dir.filePath(fixture);
        QFile::remove(source);
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/landxmlniv/") + fixture), source));
        QStringList files{source};
        KxRawReformatDriver driver(feedback, &reports);
        const QString zFile = dir.filePath(QStringLiteral("LEVELS%1.Z").arg(++m_runs));
        EXPECT_EQ(driver.ReformatNivLandXML(files, options, {zFile, 4, 0, 0}), 1);
        return kxrawtest::Lines(zFile);
    }

    KxRecordingFeedback feedback;

private:
    int m_runs = 0;
};

/// Columns 5-6, 8-14 and 16-31 of a record, then its three values (columns 32-43, 44-55, 56-67) as written.
QStringList NivLandXmlFields(const QString& line)
{
    QStringList fields{line.mid(5, 2), line.mid(8, 7), line.mid(16, 16).trimmed()};
    for (const int column : {32, 44, 56})
        fields << line.mid(column, 12).trimmed();
    return fields;
}

TEST_F(KxNivLandXMLConverterTest, SightsInTheirOrderWithTheLinesHeaders)
{
    const QStringList lines = Convert(KxNivOptions());
    QStringList written;
    for (const QString& line : lines)
        written << NivLandXmlFields(line).join(u' ').trimmed();
    // Back and fore records carry the second reading of their target (as the levelling writer joins them); the
    // set-up without back sight writes a back record of reading 0 under the name that stands; the unnamed line is
    // the second; the staff pair 1, 2 once (the second line names staff1 only); the time in hours and minutes.
    const QStringList expected{
        QStringLiteral("04 Trupp 1 Nivellement"),
        QStringLiteral("05 0009:15 2019-03-21"),
        QStringLiteral("06 0000000 00180000"),
        QStringLiteral("15 0000000 L1"),
        QStringLiteral("16 0000000 00010002"),
        QStringLiteral("25 2000000 A 20.0000 1.50000 1.50100"),
        QStringLiteral("26 2000000 B 21.0000 1.20000 1.20100"),
        QStringLiteral("25 0000000 B 15.0000 1.40000 0.0000"),
        QStringLiteral("27 0000000 I1 5.0000 0.90000 0.0000"),
        QStringLiteral("27 0000000 I2 6.0000 1.10000 0.0000"),
        QStringLiteral("26 0000000 C 16.0000 1.30000 0.0000"),
        QStringLiteral("25 0000000 I2 0.0000 0.00000 0.0000"),
        QStringLiteral("26 0000000 D 10.0000 1.00000 0.0000"),
        QStringLiteral("15 0000000 2"),
        QStringLiteral("25 0000000 D 12.0000 1.10000 0.0000"),
        QStringLiteral("26 0000000 E 13.0000 2.00000 0.0000"),
    };
    EXPECT_EQ(written, expected) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

// The sheet's five ways of recognising change points among the point names, over one line from bench mark 1000 to
// bench mark 2000 across 00000000, 99000001, 500 and P7: a change point keeps no name of its own in the levelling
// file ("0"), every other sight its name.
TEST_F(KxNivLandXMLConverterTest, EachChangePointRuleNamesItsOwnTurningPoints)
{
    struct Case
    {
        int mode;
        const char* text;
        QStringList changePoints;
    };
    const Case cases[] = {
        {1, "", {QStringLiteral("00000000")}},
        {2, "", {QStringLiteral("00000000")}},
        {3, "99000000", {QStringLiteral("00000000"), QStringLiteral("99000001")}},
        {4, "1000", {QStringLiteral("00000000"), QStringLiteral("500")}},
        {5, "P*", {QStringLiteral("00000000"), QStringLiteral("P7")}},
    };
    const QStringList route{QStringLiteral("1000"), QStringLiteral("00000000"), QStringLiteral("99000001"),
                            QStringLiteral("500"), QStringLiteral("P7"), QStringLiteral("2000")};
    for (const Case& c : cases) {
        KxNivOptions options;
        options.changePointMode = c.mode;
        options.modeText = QString::fromLatin1(c.text);
        QStringList expected;
        for (qsizetype i = 0; i + 1 < route.size(); ++i)
            for (const QString& name : {route[i], route[i + 1]})
                expected << (c.changePoints.contains(name) ? QStringLiteral("0") : name);
        QStringList written;
        const QStringList lines = Convert(options, QStringLiteral("changepoints.xml"));
        for (const QString& line : lines) {
            const QStringList fields = NivLandXmlFields(line);
            if (fields[0] == QLatin1String("25") || fields[0] == QLatin1String("26"))
                written << fields[2];
        }
        EXPECT_EQ(written, expected) << "rule " << c.mode << "\n" << lines.join(u'\n').toStdString();
    }
}

TEST_F(KxNivLandXMLConverterTest, AnyLandXMLDocumentIsTheTypeAndOthersAreRefused)
{
    EXPECT_EQ(KxNivLandXMLConverter::DetectNivLandXMLType(kxtest::DataPath(QStringLiteral("rawconv/landxmlniv/levels.xml")),
                                                          1, feedback),
              10);
    EXPECT_TRUE(feedback.Questions().empty());
    EXPECT_EQ(KxNivLandXMLConverter::DetectNivLandXMLType(kxtest::DataPath(QStringLiteral("rawconv/landxml/other.xml")),
                                                          1, feedback),
              0);
    ASSERT_EQ(feedback.Questions().size(), 1u);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 7400u);
}

TEST_F(KxNivLandXMLConverterTest, ADocumentWithoutLevelSetupsGivesNoReading)
{
    const QString source = dir.filePath(QStringLiteral("survey.xml"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/landxml/survey_m.xml")), source));
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);
    driver.ReformatNivLandXML(files, KxNivOptions(), {dir.filePath(QStringLiteral("NONE.Z")), 4, 0, 0});
    EXPECT_TRUE(files.isEmpty()) << "the file that gave nothing leaves the list";
    EXPECT_EQ(reports.log.size(), 1) << reports.log.join(u'\n').toStdString();
}
} // namespace
