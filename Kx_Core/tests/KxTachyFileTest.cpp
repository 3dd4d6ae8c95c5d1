// Tests of KxTachyFile: the field operations on fixed-column device records, the preload of a file
// with line building by the line methods, the hand-out of points and lines, and the refusal to write
// a staking file as a line file. A scripted format stands in for the device parsers.

#include "stdfile/KxTachyFile.h"

#include "KxUniFormatTesting.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"

#include <QStringList>
#include <vector>

using namespace kxunitest;

namespace
{
/// One device record of the script.
struct Scripted
{
    const char* name;
    std::uint32_t validity;
    double x, y;
    const char* lineInformation;
    const char* code = "";
};

/// A total-station format whose parser hands out the scripted records.
class ScriptedTachyFile : public KxTachyFile
{
public:
    ScriptedTachyFile(int lineMode, std::vector<Scripted> records)
        : KxTachyFile(15, nullptr, lineMode)
        , m_records(std::move(records))
    {
    }

    std::int64_t ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                            double* z, tag_OBJINFO* info, QString* lineInformation) override
    {
        if (record < 1 || record > static_cast<std::int64_t>(m_records.size()))
            return -1;
        const Scripted& r = m_records[static_cast<std::size_t>(record - 1)];
        std::copy(Name16(r.name), Name16(r.name) + kNameLength, name);
        *validity = r.validity;
        *x = r.x;
        *y = r.y;
        *z = 0.0;
        KxObjInfoText::FromString(QString::fromUtf8(r.code), info, 0);
        *lineInformation = QString::fromUtf8(r.lineInformation);
        return 1;
    }

private:
    std::vector<Scripted> m_records;
};

/// Every record that Read hands out, as "name validity x".
QStringList ReadAllTachyFile(KxTachyFile& file)
{
    QStringList records;
    char16_t name[16];
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    for (std::int64_t n = 1; file.Read(name, &validity, n, &x, &y, &z, &info, nullptr) >= 0; ++n)
        records << QStringLiteral("%1 %2 %3")
                       .arg(QString::fromUtf16(name, 16).trimmed())
                       .arg(validity)
                       .arg(x, 0, 'f', 3);
    return records;
}

/// User slot 1 (the line mark) of every preloaded point, in store order.
std::vector<std::int64_t> LineMarks(const KxTachyFile& file)
{
    std::vector<std::int64_t> marks;
    const KxPointArray* points = file.GetPreloadedPoints();
    for (std::int64_t i = 0; points && i < points->GetCount(); ++i)
        marks.push_back(static_cast<std::int64_t>(points->GetUserData(i, 1)));
    return marks;
}

class KxTachyFileTest : public UniFileFixture
{
};

// ---- Fields ------------------------------------------------------------------------------------------

struct CutCase
{
    int part;
    const char* record;
    int from, to, trim;
    const char* expected;
};

TEST(KxTachyFields, CutRecordFieldHandlesSignsBlanksAndZeros)
{
    // The first four rows are the worked examples of the field rules; the others pin the blanks behind
    // a trailing sign, a plus sign, a comma, a field inside a record and fields beyond the record.
    const CutCase cases[] = {
        {3, "-0012.50", 0, 8, 1, "-12.50"},  {0, "-0012.50", 0, 8, 1, "12.50"},
        {1, "  .5", 0, 4, 1, "0.5"},         {2, "17-", 0, 3, 0, "17-"},
        {0, "17-", 0, 3, 0, "17"},           {1, " 012-  ", 0, 7, 1, "12-"},
        {1, "+0042", 0, 5, 1, "42"},         {1, "ab,5", 2, 4, 1, "0,5"},
        {1, "P1  0007 X", 4, 8, 1, "7"},     {1, "P1  0007 X", 4, 8, 0, "0007"},
        {1, "12", 0, 10, 0, "12"},           {1, "12", 5, 10, 0, ""},
        {1, "-", 0, 1, 0, "-"},              {4, "  -  ", 0, 5, 0, "-"},
    };
    for (const CutCase& c : cases)
        EXPECT_EQ(KxTachyFile::CutRecordField(c.part, QString::fromUtf8(c.record), c.from, c.to, c.trim),
                  QString::fromUtf8(c.expected))
            << c.record << " part " << c.part << " trim " << c.trim;
}

TEST(KxTachyFields, GetRecordFieldKeepsOnlyALeadingMinus)
{
    const CutCase cases[] = {
        {0, "+0007", 0, 5, 1, "7"},   {0, "-0.5", 0, 4, 1, "-.5"},  {0, " 12 ", 0, 4, 0, "12"},
        {0, "-0012", 0, 5, 0, "-0012"}, {0, "12-", 0, 3, 0, "12-"}, {0, "xx-07", 2, 5, 1, "-7"},
    };
    for (const CutCase& c : cases) {
        QString text = QStringLiteral("old");
        KxTachyFile::GetRecordField(text, QString::fromUtf8(c.record), c.from, c.to, c.trim);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.record;
    }
}

TEST(KxTachyFields, DigitsToNumberJoinsTheDigits)
{
    EXPECT_EQ(KxTachyFile::DigitsToNumber(QStringLiteral("A12-3B"), 0), 123.0);
    EXPECT_EQ(KxTachyFile::DigitsToNumber(QString(), 0), 0.0);
    EXPECT_EQ(KxTachyFile::DigitsToNumber(QStringLiteral("no digits"), -1), 0.0);
    EXPECT_EQ(KxTachyFile::DigitsToNumber(QStringLiteral("1.2345"), 4), 123.0);
    EXPECT_EQ(KxTachyFile::DigitsToNumber(QStringLiteral("12"), 40), 12.0);
}

TEST(KxTachyFields, SetObjInfoFieldSetsCodeAndAttributes)
{
    tag_OBJINFO info;
    KxObjInfoText::FromString(QStringLiteral("OLD|a|b|c"), &info, 0);
    const QString record = QStringLiteral("-0GEB   X1   77-");
    KxTachyFile::SetObjInfoField(&info, 0, record, 0, 8, 1);
    KxTachyFile::SetObjInfoField(&info, 2, record, 8, 12, 0);
    KxTachyFile::SetObjInfoField(&info, 5, record, 12, 16, 0);
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("GEB"));
    EXPECT_EQ(info.attributes, QStringLiteral("a|X1|c||77-"));
    KxTachyFile::SetObjInfoField(&info, 0, QStringLiteral("    "), 0, 4, 1);
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("GEB")) << "an empty code keeps the type";
}

TEST(KxTachyFields, TheCodeOfAFieldIsTheTypeOfTheFieldAsCut)
{
    // The code as CutRecordField cuts it (signs dropped, with trim leading zeros and a "0" before '.' or ','),
    // and a code differing only in case the type first made.
    const struct
    {
        const char* record;
        int from, to, trim;
        const char* code;
    } cases[] = {
        {"-0012.50", 0, 8, 1, "12.50"}, {"17-", 0, 3, 0, "17"},   {"  .5", 0, 4, 1, "0.5"},
        {"ab,5", 2, 4, 1, "0,5"},       {"P1  0007", 4, 8, 0, "0007"}, {"QZWX", 0, 4, 1, "QZWX"},
        {"qzwx", 0, 4, 1, "QZWX"},
    };
    for (const auto& c : cases) {
        tag_OBJINFO info;
        KxTachyFile::SetObjInfoField(&info, 0, QString::fromUtf8(c.record), c.from, c.to, c.trim);
        EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QString::fromUtf8(c.code)) << c.record;
        EXPECT_EQ(info.pObjType, KxObjInfoText::TypeOfCode(QString::fromUtf8(c.code))) << c.record;
    }
}

TEST(KxTachyFields, ResetRecordClearsTheCurrentRecord)
{
    ScriptedTachyFile file(0, {});
    EXPECT_EQ(QString::fromUtf16(file.GetRecordName()), QStringLiteral("               0"));
}

// ---- Preload and hand-out ---------------------------------------------------------------------------

TEST_F(KxTachyFileTest, AllRecordsRejectedLeaveNothingToRead)
{
    ScriptedTachyFile file(1, {{"A", 0, 1, 1, "1"}, {"B", 0, 2, 2, "2"}});
    file.SetLineOptions(2, 0, 0, {});
    EXPECT_FALSE(file.LoadPointsAndLines());
    EXPECT_TRUE(ReadAllTachyFile(file).isEmpty());
}

TEST_F(KxTachyFileTest, WithoutPreloadReadEnds)
{
    ScriptedTachyFile file(0, {{"A", 7, 1, 1, ""}});
    EXPECT_TRUE(ReadAllTachyFile(file).isEmpty());
}

TEST_F(KxTachyFileTest, LineNumbersAreTextsAndAMinusEndsTheLine)
{
    // "5" and "05" are different lines; "-5" belongs to line "5" with the end mark.
    ScriptedTachyFile file(1, {{"A", 7, 0, 0, "5"},
                               {"C", 7, 0, 10, "05"},
                               {"B", 7, 1, 0, "-5"},
                               {"E", 7, 9, 9, ""},
                               {"R", 0, 8, 8, "5"},
                               {"D", 7, 1, 10, "05"}});
    file.SetLineOptions(2, 0, 0, {});
    ASSERT_TRUE(file.LoadPointsAndLines());
    EXPECT_EQ(LineMarks(file), (std::vector<std::int64_t>{1, 2, -1, 0, 2}));
    EXPECT_EQ(file.GetPreloadedLineCount(), 2);
    // The point of no line first, then the lines with their points only.
    EXPECT_EQ(ReadAllTachyFile(file), QStringList({"E 7 9.000", "L-000001 32 0.000", "A 7 0.000", "B 7 1.000",
                                          "L-000002 32 0.000", "C 7 0.000", "D 7 1.000"}));
    EXPECT_EQ(ReadAllTachyFile(file).size(), 7) << "record 1 starts again";
}

TEST_F(KxTachyFileTest, PointCodeSignAtEitherEndJoinsForward)
{
    // The first word of the line information carries the sign: "-GEB" and "GEB-" join to the next
    // point, "GEB" (the word before " -x") does not.
    ScriptedTachyFile file(1, {{"A", 7, 0, 0, "-GEB"}, {"B", 7, 1, 0, "GEB- x"}, {"C", 7, 2, 0, "GEB -x"},
                               {"D", 7, 3, 0, "GEB"}});
    file.SetLineOptions(4, 0, 0, {});
    ASSERT_TRUE(file.LoadPointsAndLines());
    EXPECT_EQ(ReadAllTachyFile(file), QStringList({"D 7 3.000", "L-000001 32 0.000", "A 7 0.000", "B 7 1.000",
                                          "C 7 2.000"}));
}

TEST_F(KxTachyFileTest, ConnectingPointsByNameAndPrevious)
{
    // "-" and "0" stand for the previous record's point.
    ScriptedTachyFile file(1, {{"P1", 7, 0, 0, ""},
                               {"P2", 7, 1, 0, "-"},
                               {"P3", 7, 2, 0, "0"},
                               {"Q", 7, 5, 5, ""},
                               {"P4", 7, 3, 0, "P3"}});
    file.SetLineOptions(1, 0, 0, {});
    ASSERT_TRUE(file.LoadPointsAndLines());
    EXPECT_EQ(ReadAllTachyFile(file), QStringList({"Q 7 5.000", "L-000001 32 0.000", "P1 7 0.000", "P2 7 1.000",
                                          "P3 7 2.000", "P4 7 3.000"}));
}

TEST_F(KxTachyFileTest, LineCodesWithAnArcHandOutTheRadiusAtBothMarkers)
{
    // Start, arc point, end: the circle through A, B and C has its centre at (10, 0) and 10 m radius.
    ScriptedTachyFile file(1, {{"A", 7, 0, 0, "1"}, {"B", 7, 10, 10, "4"}, {"C", 7, 20, 0, "3"}});
    file.SetLineOptions(3, 0, 0, {"1", "2", "3", "4", "5", "6", "9"});
    ASSERT_TRUE(file.LoadPointsAndLines());
    const QStringList records = ReadAllTachyFile(file);
    ASSERT_EQ(records.size(), 6);
    EXPECT_EQ(records[0], QStringLiteral("L-000001 32 0.000"));
    EXPECT_EQ(records[1], QStringLiteral("A 7 0.000"));
    EXPECT_EQ(records[2].section(u' ', 0, 0), QString()) << "an arc marker has a blank name";
    EXPECT_NEAR(std::abs(records[2].section(u' ', -1).toDouble()), 10.0, 1e-9);
    EXPECT_EQ(records[3], QStringLiteral("B 7 10.000"));
    EXPECT_EQ(records[4].section(u' ', -1), records[2].section(u' ', -1));
    EXPECT_EQ(records[5], QStringLiteral("C 7 20.000"));
}

TEST_F(KxTachyFileTest, LineHeaderCarriesTheInfoOfTheFirstPoint)
{
    Scripted first{"A", 7, 0, 0, "1", "ZAUN|h"};
    Scripted last{"B", 7, 5, 0, "1"};
    ScriptedTachyFile file(1, {first, last});
    file.SetLineOptions(2, 0, 0, {});
    ASSERT_TRUE(file.LoadPointsAndLines());
    char16_t name[16];
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    ASSERT_EQ(file.Read(name, &validity, 1, &x, &y, &z, &info, nullptr), 1);
    EXPECT_EQ(validity, KxStdFile::kHeaderRecord);
    EXPECT_EQ(QString::fromUtf16(name, 16), QStringLiteral("        L-000001"));
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("ZAUN"));
    EXPECT_EQ(info.attributes, QStringLiteral("h"));
}

TEST_F(KxTachyFileTest, PointModeIgnoresLineInformation)
{
    ScriptedTachyFile file(0, {{"A", 7, 0, 0, "1"}, {"B", 4, 0, 0, "1"}, {"C", 3, 2, 0, "-1"}});
    file.SetLineOptions(2, 0, 0, {});
    ASSERT_TRUE(file.LoadPointsAndLines());
    EXPECT_EQ(LineMarks(file), (std::vector<std::int64_t>{0, 0, 0}));
    EXPECT_EQ(ReadAllTachyFile(file), QStringList({"A 7 0.000", "B 4 0.000", "C 3 2.000"}));
}

TEST_F(KxTachyFileTest, StakingFileIsWrittenAsPointFileOnly)
{
    ScriptedTachyFile points(0, {});
    points.SetFeedback(&KxFeedback::Default());
    EXPECT_TRUE(points.CheckPointExport());
    EXPECT_TRUE(modal.boxes().isEmpty());
    ScriptedTachyFile lines(1, {});
    lines.SetFeedback(&KxFeedback::Default());
    modal.onBox(QStringLiteral("Eine Tachymeterdatei für Absteckzwecke muss als Punktdatei (nicht als Liniendatei) "
                               "exportiert werden."),
                1);
    EXPECT_FALSE(lines.CheckPointExport());
    EXPECT_EQ(modal.boxes().size(), 1);
}
} // namespace
