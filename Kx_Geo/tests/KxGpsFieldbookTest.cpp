// The GNSS fieldbook of a Trimble DC file (tests/data/gps/fieldbook/fieldbook.dc, written by
// make-fieldbook-fixture.py, which also prints the measured rover positions) through the program's standard
// templates against a golden list; the types without fieldbook reader and files that cannot be read; the order of
// the 36 header strings.

#include "gps/KxGpsFieldbook.h"
#include "KxObsListFiles.h"
#include "fieldrep/KxGpsFile.h"
#include "fieldrep/KxReportHeader.h"

#include <QFile>

namespace kxgpsfieldbooktest
{
class KxGpsFieldbookTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        path = folders.work + QStringLiteral("fieldbook.dc");
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("gps/fieldbook/fieldbook.dc")), path));
        header.At(1, 1).entry = QStringLiteral("Musterstadt");
        header.At(3, 1).entry = QStringLiteral("RTK");
    }
    std::string Listed() { return ListTextInWork().toStdString(); }
    void WriteFile(const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    KxRecordingFeedback feedback;
    KxReportHeader header{21005};
    QString path;
};
} // namespace kxgpsfieldbooktest

using kxgpsfieldbooktest::KxGpsFieldbookTest;

TEST_F(KxGpsFieldbookTest, ListsTheJobEveryReferenceStationAndItsRovers)
{
    // P1 385050.000 5712100.000 101.249 PFAHL and P2 385074.994 5712150.004 100.898 GRENZ (the fixture script's
    // figures); BASIS2 and its rover P3 have no point record, so no grid position.
    KxGpsFieldbook fieldbook(Reports(), feedback);
    ASSERT_EQ(fieldbook.List(path, 21, KxGpsFieldbook::HeaderStrings(header)), 1);
    const std::string listed = Listed();
    EXPECT_EQ(listed,
              QString::fromUtf8(Read(kxtest::DataPath(QStringLiteral("gps/fieldbook/fieldbook.txt")))).toStdString());
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxGpsFieldbookTest, TypesWithoutFieldbookReaderListNothing)
{
    for (const unsigned type : {0u, 5u, 10u, 24u, 28u}) {
        SCOPED_TRACE(type);
        KxGpsFieldbook fieldbook(Reports(), feedback);
        EXPECT_EQ(fieldbook.List(path, type, KxGpsFieldbook::HeaderStrings(header)), 0);
        EXPECT_EQ(KxGpsFieldbook::CreateReader(path, type, feedback), nullptr);
    }
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(Listed(), "\n");
}

TEST_F(KxGpsFieldbookTest, FileTheReaderRefusesIsShownWithNothingListed)
{
    // Not a DC file: the reader says so, the listing still ends (1) with an empty list.
    WriteFile("kein DC-Feldbuch\r\n");
    KxGpsFieldbook fieldbook(Reports(), feedback);
    EXPECT_EQ(fieldbook.List(path, 21, KxGpsFieldbook::HeaderStrings(header)), 1);
    EXPECT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(Listed(), "\n");
}

TEST_F(KxGpsFieldbookTest, FileWithoutReferenceStationListsTitleAndEnd)
{
    WriteFile("00NMSC V10.70                            1  1          \r\n10NM      FELDBUCH-2\r\n");
    KxGpsFieldbook fieldbook(Reports(), feedback);
    ASSERT_EQ(fieldbook.List(path, 21, KxGpsFieldbook::HeaderStrings(header)), 1);
    const std::string listed = Listed();
    EXPECT_NE(listed.find("Auftrag FELDBUCH-2"), std::string::npos) << listed;
    EXPECT_NE(listed.find("Ende des GNSS Messprotokolls:     0 Referenzstationen,       0 Punkte"), std::string::npos)
        << listed;
    EXPECT_EQ(listed.find("Referenzstation "), std::string::npos) << listed;
}

TEST(KxGpsFieldbookHeaderTest, LabelThenEntryOfEveryRowPageByPage)
{
    KxReportHeader header{21005};
    header.At(1, 1) = {QStringLiteral("Objekt"),
                       QStringLiteral("A\x7F"
                                      "B\x7F"),
                       QStringLiteral("A")};
    header.At(2, 6) = {QStringLiteral("Gerät"), QString(), QStringLiteral("R10")};
    header.At(3, 6) = {QStringLiteral("Wetter"), QString(), QStringLiteral("Regen")};
    const QStringList strings = KxGpsFieldbook::HeaderStrings(header);
    ASSERT_EQ(strings.size(), KxGpsFieldbook::kHeaderStrings);
    EXPECT_EQ(strings.at(0), QStringLiteral("Objekt"));
    EXPECT_EQ(strings.at(1), QStringLiteral("A"));
    EXPECT_EQ(strings.at(22), QStringLiteral("Gerät"));
    EXPECT_EQ(strings.at(23), QStringLiteral("R10"));
    EXPECT_EQ(strings.at(34), QStringLiteral("Wetter"));
    EXPECT_EQ(strings.at(35), QStringLiteral("Regen"));
}
