// The GNSS work of a JobXML field book over tests/data/fieldrep/jobxml (make_jobxml_gnss_fixtures.py): the stations
// and rovers in the order of the hand-over, the placeholder station before the first reference, the datum items, the
// antenna heights, the NTRIP station, two equal stake-outs as one rover, the rover still pending after the last
// record, the reader made for GNSS type 26 and an unreadable ID ending the records with its reason.
#include "KxTestEnv.h"

#include "fieldrep/KxGpsJobXMLFile.h"
#include "fieldrep/KxGpsType.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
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
