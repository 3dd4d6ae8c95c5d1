// The REB point records "Datenart 030": byte-exact records written from the layout (columns 1-2 "30", 51-60 and
// 61-70 east and north in millimetres, 71-80 the height in millimetres; name 13-20, line number 8-10 and object
// code 21-24 as the data type assigns them), reading with the assigned and with other columns, the refusal of a
// file without a record and the round trip through the file-type registry.

#include "reb/KxDa30File.h"
#include "KxRebFileTesting.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxDecision.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Da30TestPoint = kxrebtest::Point;
using kxrebtest::Bytes;
using kxrebtest::ReadAll;
using kxrebtest::WritePoints;
using kxrebtest::WriteText;

class KxDa30FileTest : public kxrebtest::FileTest
{
};
} // namespace

TEST_F(KxDa30FileTest, WritesRecordsInTheColumnsOfTheDataTypeAndReportsCutCodes)
{
    const std::vector<Da30TestPoint> points = {
        {u"            1001", 3512060.123, 5805930.456, 45.678, 7, "GEB"},
        {u"                ", 0, 0, 0, 0x20, ""},      // polyline start: no line, the vertices get number 1
        {u"            2001", 1.0, -2.0, 99.0, 3, ""}, // no height: the line ends at column 70
        {u"                ", 15.0, 0, 0, 1, ""},      // arc radius: no line
        {u"                ", 0, 0, 0, 0x20, ""},
        {u"            2002", 0.001, 0.002, 0.003, 7, "ABCDEF"}, // the code keeps its last four characters
        {u"            2003", 0, 0, 0, 0, ""},                   // no point: an empty line
    };
    // Columns:   12345678901234567890123456789012345678901234567890123456789012345678901234567890
    const QByteArray expected = "30              1001 GEB                          35120601235805930456     45678\r\n"
                                "30       1      2001                                    1000     -2000\r\n"
                                "30       2      2002CDEF                                   1         2         3\r\n"
                                "\r\n";
    for (const int interactive : {1, 0}) {
        KxRecordingFeedback feedback;
        KxDa30File file(nullptr, 31);
        file.SetFeedback(&feedback);
        file.SetShowDialog(interactive);
        feedback.DecideWith([](KxDecision&) { return true; }); // the column dialog confirmed as it opens
        const QString path = Path("points.d30");
        ASSERT_EQ(WritePoints(file, path, points), 1) << interactive;
        EXPECT_EQ(Bytes(path), expected) << interactive;
        if (!interactive) {
            EXPECT_TRUE(feedback.Questions().isEmpty());
            continue;
        }
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Messages().at(0),
                  QString::fromUtf8("Achtung: Bei 1 Datensätzen wurden der Code oder Attributwerte verkürzt!\n\nBitte "
                                    "überprüfen Sie die Ausgabedatei und vergrößern Sie ggf. die Ausgabebereich für "
                                    "den Code und die Attribute."));
        EXPECT_EQ(feedback.Questions().at(0).question.helpId, 6070u);
    }
}

TEST_F(KxDa30FileTest, ReadsNameHeightAndCodeFromTheirColumnsAndPassesOverOtherLines)
{
    const QString path = Path("read.d30");
    WriteText(path, "45   1001 35120601235805930456     45678\r\n"
                    "30              1001 GEB                          35120601235805930456     45678\r\n"
                    "30          P1                                       1234567   7654321\r\n"
                    "30                 3                                    1000      20001\r\n");
    KxDa30File file(nullptr, 31);
    file.SetShowDialog(0);
    ASSERT_EQ(file.Open(path, 1), 1);
    const std::vector<kxrebtest::ReadPoint> read = ReadAll(file);
    file.Close();
    kxrebtest::ExpectPoints(read,
                            {
                                {u"            1001", 3512060.123, 5805930.456, 45.678, 7, "GEB"},
                                {u"              P1", 1234.567, 7654.321, 0.0, 3}, // exactly 70 characters: no height
                                {u"               3", 1.0, 2.0, 0.001, 7},         // one character beyond column 70
                            },
                            true);
}

TEST_F(KxDa30FileTest, AttributesStandInTheColumnsAssignedToThem)
{
    // Attribute 1 in columns 25-30, attribute 3 in 31-36, the rest as the data type assigns it.
    KxDa30File::Columns columns = KxDa30File::DefaultColumns();
    columns.starts[1] = 24;
    columns.widths[1] = 6;
    columns.starts[3] = 30;
    columns.widths[3] = 6;
    const QByteArray line = "30              1001 GEB    A1    X3                    1000      2000";
    KxDa30File file(nullptr, 31);
    file.SetColumns(columns.nameStart, columns.nameWidth, columns.lineStart, columns.lineWidth, columns.starts,
                    columns.widths);

    const tag_OBJINFO info = kxrebtest::Info("GEB|A1||X3");
    char16_t record[KxDa30File::kRecordLength];
    EXPECT_EQ(file.FormatRecord(u"            1001", 1.0, 2.0, 0.0, 3, &info, record), 1);
    EXPECT_EQ(QString::fromUtf16(record, KxDa30File::kRecordLength).trimmed(), QString::fromLatin1(line));

    const QString path = Path("attributes.d30");
    WriteText(path, line + "\r\n");
    ASSERT_EQ(file.Open(path, 0), 1); // mode 0 reads with the assignment as it stands
    const std::vector<kxrebtest::ReadPoint> read = ReadAll(file);
    file.Close();
    kxrebtest::ExpectPoints(read, {{u"            1001", 1.0, 2.0, 0.0, 3, "GEB|A1||X3"}}, true);
}

TEST_F(KxDa30FileTest, AFileWithoutARecordIsRefusedWithTheMessage)
{
    const QString path = Path("empty.d30");
    WriteText(path, "45   1001       1000      2000\r\n 30 eingerückt\r\n");
    KxRecordingFeedback feedback;
    KxDa30File file(nullptr, 31);
    file.SetFeedback(&feedback);
    EXPECT_EQ(file.Open(path, 1), 0);
    EXPECT_FALSE(file.IsOpen());
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().at(0),
              QStringLiteral("In der Datei %1 wurde keine Zeile gefunden, die mit '30' beginnt.").arg(path));
    EXPECT_EQ(feedback.Questions().at(0).question.module, QStringLiteral("Da1File"));
}

TEST_F(KxDa30FileTest, TheRegistryMakesTheFileAndItReadsBackWhatItWrote)
{
    const std::vector<Da30TestPoint> points = {
        {u"            1001", 3512060.123, 5805930.456, 45.678, 7, "GEB"},
        {u"        ABCD1234", -1.5, -2.25, 0, 3, ""},
        {u"               7", 0.0, 0.0, -12.345, 7, "MAU"},
    };
    KxStdType registry(nullptr);
    const QString path = Path("runde.d30");
    std::unique_ptr<KxStdFile> out = registry.CreateStdFile(path, 31, nullptr, 0, KxFeedback::Silent());
    ASSERT_NE(dynamic_cast<KxDa30File*>(out.get()), nullptr);
    out->SetShowDialog(0);
    ASSERT_EQ(WritePoints(*out, path, points), 1);
    std::unique_ptr<KxStdFile> in = registry.CreateStdFile(path, 31, nullptr, 0, KxFeedback::Silent());
    in->SetShowDialog(0);
    ASSERT_EQ(in->Open(path, 1), 1);
    const std::vector<kxrebtest::ReadPoint> read = ReadAll(*in);
    in->Close();
    kxrebtest::ExpectPoints(read, points, true);
}
