// The GNSS work of a JobXML field book over tests/data/fieldrep/jobxml (make_jobxml_gnss_fixtures.py): the stations
// and rovers in the order of the hand-over, the placeholder station before the first reference, the datum items, the
// antenna heights, the NTRIP station, two equal stake-outs as one rover, the rover still pending after the last
// record, the reader made for GNSS type 26 and an unreadable ID ending the records with its reason. The field-book
// report of such a job (make_jobxml_report_fixtures.py, which writes the list the job must give, its differences
// computed with numpy): every block in order with its fields, reached through the GNSS field book of type 26 and
// through the program's templates; a mask that does not read ends the report after the blocks before it.
#include "KxObsListFiles.h"
#include "KxTestEnv.h"

#include "fieldrep/KxGpsJobXMLFile.h"
#include "fieldrep/KxGpsType.h"
#include "gps/KxGpsFieldbook.h"

#include "app/KxReports.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
class KxGpsJobXMLFileTest : public ::testing::Test
{
protected:
    QString Fixture(const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(
            QFile::copy(kxtest::DataPath(QStringLiteral("fieldrep/jobxml/") + QString::fromLatin1(name)), path));
        return path;
    }

    static QString Text(const KxGpsFile& file, unsigned item)
    {
        QString text;
        file.GetContextItem(item, text, nullptr);
        return text;
    }

    QTemporaryDir dir;
    KxRecordingFeedback feedback;
};

struct KxGpsJobXmlItem
{
    unsigned item;
    const char* text;
};

TEST_F(KxGpsJobXMLFileTest, StationsAndRoversComeInTheOrderOfTheHandOver)
{
    const QString path = Fixture("gnss.jxl");
    std::unique_ptr<KxGpsFile> file = KxGpsType().CreateGpsFile(path, 26, feedback);
    ASSERT_NE(dynamic_cast<KxGpsJobXMLFile*>(file.get()), nullptr);
    ASSERT_EQ(file->Open(path, 1), 1);
    const struct
    {
        unsigned kind;
        const char* name;
        std::vector<KxGpsJobXmlItem> items;
    } expected[] = {
        {20, "-", {{20, "-"}, {28, "-"}, {29, "-"}, {30, "-"}, {25, "-"}, {26, "-"}, {27, "-"}, {21, "0.000000000"}}},
        {40, "R1", {{41, "0.000000000"}, {42, "3000.000000000"}, {43, "5000.000000000"}, {44, "100.000000000"},
                    {45, "0.020000000"}, {46, "0.010000000"}, {47, "-0.004000000"}, {48, "Pfahl"},
                    {55, "0.012000000"}, {56, "0.020000000"}, {57, "9.000000000"}, {58, "1.500000000"}}},
        {20, "BASE", {{28, "3100.000000000"}, {29, "5100.000000000"}, {30, "110.000000000"}, {26, "52.500000000"},
                      {25, "13.250000000"}, {27, "150.500000000"}, {21, "2.100000000"}}},
        {40, "R2", {{41, "1.750000000"}, {42, "3010.000000000"}, {45, "0.030000000"}}},
        // The mount point: no grid, WGS84 values -1, the antenna height of record 0.
        {20, "SAPOS_BE", {{28, "-"}, {29, "-"}, {30, "-"}, {25, "-1.000000000"}, {26, "-1.000000000"},
                          {27, "-1.000000000"}, {21, "1.750000000"}}},
        {40, "R3", {{42, "3020.000000000"}, {45, "-0.015000000"}, {48, "Mast 4"}}},
    };
    QString name;
    bool first = true;
    for (const auto& record : expected) {
        ASSERT_EQ(file->ReadNext(name, nullptr), record.kind) << record.name;
        EXPECT_EQ(name.trimmed(), QString::fromLatin1(record.name));
        if (first) {
            // The datum: RotationX 90 degrees as 100 gon; an earth radius without flattening gives no semi-axes.
            EXPECT_EQ(Text(*file, 8), QStringLiteral("100.000000000"));
            EXPECT_EQ(Text(*file, 12), QStringLiteral("12.500000000"));
            EXPECT_EQ(Text(*file, 7), QStringLiteral("1.200000000"));
            EXPECT_TRUE(Text(*file, 16).isEmpty());
            EXPECT_TRUE(Text(*file, 17).isEmpty());
            first = false;
        }
        for (const auto& item : record.items)
            EXPECT_EQ(Text(*file, item.item), QString::fromLatin1(item.text)) << record.name << " item " << item.item;
        if (record.kind == 20)
            file->ClearRefPoint();
        else
            file->ClearRover();
    }
    EXPECT_EQ(file->ReadNext(name, nullptr), 0u);
    EXPECT_EQ(file->ReadNext(name, nullptr), 0u);
    EXPECT_TRUE(feedback.Notes().empty());
    EXPECT_EQ(file->Close(0), 1);
}

TEST_F(KxGpsJobXMLFileTest, EarthRadiusAndFlatteningGiveBothSemiAxes)
{
    KxGpsJobXMLFile file(feedback);
    ASSERT_EQ(file.Open(Fixture("datum.jxl"), 1), 1);
    QString name;
    ASSERT_EQ(file.ReadNext(name, nullptr), 20u);
    QString text;
    EXPECT_DOUBLE_EQ(file.GetContextItem(16, text, nullptr), 6378137.0);
    // a - f a with f = 1 / 298.257223563 (python).
    EXPECT_NEAR(file.GetContextItem(17, text, nullptr), 6356752.314245, 1e-6);
}

TEST_F(KxGpsJobXMLFileTest, AnUnreadableIdEndsTheRecordsWithItsReasonAndHandsThePendingRover)
{
    KxGpsJobXMLFile file(feedback);
    ASSERT_EQ(file.Open(Fixture("bad_id.jxl"), 1), 1);
    QString name;
    EXPECT_EQ(file.ReadNext(name, nullptr), 20u);
    file.ClearRefPoint();
    ASSERT_EQ(file.ReadNext(name, nullptr), 40u);
    EXPECT_EQ(name.trimmed(), QStringLiteral("R1"));
    file.ClearRover();
    EXPECT_EQ(file.ReadNext(name, nullptr), 0u);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].startsWith(QStringLiteral("JobXML: Fehler beim Lesen von Datei")))
        << feedback.Notes()[0].toStdString();
    EXPECT_TRUE(feedback.Notes()[0].contains(QStringLiteral("bad_id.jxl"))) << feedback.Notes()[0].toStdString();
}

TEST_F(KxGpsJobXMLFileTest, AFileWithoutFieldBookDoesNotOpen)
{
    const QString path = dir.filePath(QStringLiteral("other.jxl"));
    QFile other(path);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("<?xml version=\"1.0\"?>\n<JOBFile><Reductions/></JOBFile>\n");
    other.close();
    KxGpsJobXMLFile file(feedback);
    EXPECT_EQ(file.Open(path, 1), 0);
    QString name;
    EXPECT_EQ(file.ReadNext(name, nullptr), 0u);
    EXPECT_TRUE(feedback.Questions().empty());
    EXPECT_TRUE(feedback.Notes().empty());
}
} // namespace

namespace
{
/// Lists the blocks as "[name]" and their fields as "name=value" (numbers with six decimals).
class KxGpsJobXmlReportLog : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        pending = QStringLiteral("[") + name + u']';
        fields.clear();
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override { fields << name + u'=' + text; }
    void SetListValue(const QString& name, double value) override
    {
        fields << name + u'=' + QString::number(value, 'f', 6);
    }
    void SetListValue(const QString& name, std::int64_t value) override
    {
        fields << name + u'=' + QString::number(value);
    }
    int OutputList(int) override
    {
        log << pending << fields;
        return 1;
    }

    QString pending;
    QStringList fields;
    QStringList log;
};

class KxGpsJobXMLReportTest : public KxGpsJobXMLFileTest
{
protected:
    static QStringList Labels()
    {
        QStringList labels;
        for (int i = 0; i < 36; ++i)
            labels << QStringLiteral("L%1").arg(i);
        return labels;
    }

    KxGpsJobXmlReportLog reports;
};

TEST_F(KxGpsJobXMLReportTest, TheListOfTheJobIsThePythonList)
{
    KxGpsFieldbook fieldbook(reports, feedback);
    ASSERT_EQ(fieldbook.List(Fixture("report.jxl"), 26, Labels()), 1);
    QFile file(kxtest::DataPath(QStringLiteral("fieldrep/jobxml/expected_report.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
    expected.removeAll(QString());
    for (qsizetype i = 0; i < std::max(expected.size(), reports.log.size()); ++i)
        ASSERT_EQ(reports.log.value(i), expected.value(i)) << "line " << i + 1;
    EXPECT_TRUE(feedback.Notes().empty());
}

TEST_F(KxGpsJobXMLReportTest, AMaskThatDoesNotReadEndsTheReportAfterTheBlocksBeforeIt)
{
    KxGpsJobXMLFile job(feedback);
    ASSERT_EQ(job.Open(Fixture("bad_mask.jxl"), 1), 1);
    job.FieldbookReport(&reports, Labels());
    const QStringList blocks = reports.log.filter(QRegularExpression(QStringLiteral("^\\[")));
    EXPECT_EQ(blocks, (QStringList{QStringLiteral("[Gps.FieldbookStart]"), QStringLiteral("[Gps.FieldbookEllipsoid]")}));
    // A time stamp without "T" is the date; a sphere without flattening has none.
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$DATE=20190321")));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$FLATTENING=")));
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].startsWith(QStringLiteral("JobXML: Fehler beim Lesen von Datei")))
        << feedback.Notes()[0].toStdString();
}

TEST_F(KxGpsJobXMLReportTest, AFileNotOpenedListsNothing)
{
    KxGpsJobXMLFile job(feedback);
    job.FieldbookReport(&reports, Labels());
    EXPECT_TRUE(reports.log.isEmpty());
}
} // namespace


namespace
{
class KxGpsJobXMLReportListTest : public KxObsListFiles
{
};

TEST_F(KxGpsJobXMLReportListTest, TheProgramsTemplatesListTheJob)
{
    const QString path = folders.work + QStringLiteral("report.jxl");
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("fieldrep/jobxml/report.jxl")), path));
    KxRecordingFeedback feedback;
    KxGpsFieldbook fieldbook(Reports(), feedback);
    ASSERT_EQ(fieldbook.List(path, 26, QStringList()), 1);
    const QString listed = ListTextInWork();
    for (const char* line : {"GNSS Messprotokoll des Auftrags Gnss", "1/f 250.000000", "Rover: Elevationsmaske  10",
                             "Notiz: Regen", "Reduzierte Punkte", "Ende des GNSS Messprotokolls"})
        EXPECT_TRUE(listed.contains(QString::fromUtf8(line))) << line << "\n" << listed.toStdString();
    // P1 observed twice in one initialisation, K1 keyed in.
    EXPECT_TRUE(listed.contains(QRegularExpression(QStringLiteral("P1 +Pfahl +3000\\.002 +5000\\.001 +100\\.006 +2 +"
                                                                  "eine Initialisierung"))))
        << listed.toStdString();
    EXPECT_TRUE(listed.contains(QRegularExpression(QStringLiteral("K1 +Pfahl +3100\\.000 .* eingegeben"))));
}
} // namespace
