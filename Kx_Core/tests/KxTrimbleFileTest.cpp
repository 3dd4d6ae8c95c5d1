// DC coordinate files: the header check, reading in the header's unit and order, attributes that belong to no
// point, writing byte-exact and the column ranges of the sheet. The read fixtures and their expected points come
// from tests/data/instruments/make_dc.py, which writes them from the record layout.

#include "instruments/KxTrimbleFile.h"
#include "instruments/KxTrimbleRecords.h"

#include "KxTestEnv.h"
#include "KxUniFormatTesting.h"
#include "objects/KxObjectTypes.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
struct DcPoint
{
    QString name;
    // Bits 1 and 2 stand for the plane and bit 4 for the height: 7 is a full point, 3 one without
    // height.
    std::uint32_t validity;
    double x, y, z;
    QString code;
    QString attributes;
};

/// Column codes and conditions as a fresh reading sheet gives them (name 5-20, code 69-84 of point records), and
/// attribute 1 from the same columns of records 88.
void DcDefaults(KxTrimbleFile& file, int readHeights, int onlyDigits)
{
    // Both tables start empty, so rows not set below have code 0, which means no columns, and no
    // condition.
    std::array<int, KxTrimbleFile::kTableSize> codes{};
    std::array<QString, KxTrimbleFile::kTableSize> conditions;
    // Columns are packed as first · 1000 + last, so 5-20 becomes 5020.
    codes[KxTrimbleFile::kPointEntry] = 5020;
    codes[KxTrimbleFile::kCodeEntry] = 69084;
    conditions[KxTrimbleFile::kCodeEntry] = QStringLiteral("[01-02] = 69");
    codes[KxTrimbleFile::kCodeEntry + 1] = 69084;
    // Code and attribute share columns 69-84; the record type in columns 1-2 alone decides which
    // of them a line supplies.
    conditions[KxTrimbleFile::kCodeEntry + 1] = QStringLiteral("[01-02] = 88");
    KxTrimbleFile::Options options;
    options.readHeights = readHeights;
    options.onlyDigits = onlyDigits;
    // Column order and unit factor are passed back as the file object holds them, so the settings
    // do not overwrite them. Call this after the header check or after Open, when those values are
    // in place.
    file.ApplyTrimbleSettings(codes, conditions, options, file.GetColumns(), file.GetUnitFactor(), 0.0, 0.0, 0.0);
}

/// The points of the fixture read record by record as the preload reads them.
std::vector<DcPoint> DcRead(const QString& path, int readHeights, KxFeedback& feedback)
{
    KxTrimbleFile file(37, nullptr, 0);
    file.SetFeedback(&feedback);
    std::vector<DcPoint> points;
    // A refused header gives an empty vector, so callers check for points before they take the
    // first one.
    if (!file.CheckTrimbleFile(path))
        return points;
    DcDefaults(file, readHeights, 0);
    // Mode 0 opens the file without the option sheet; the settings applied just before take its
    // place.
    EXPECT_EQ(file.Open(path, 0), 1);
    // The name fills up to 16 characters with no room for a terminator, which is why it is
    // converted below with an explicit length and then trimmed.
    char16_t name[16];
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    QString lineCode;
    // Records count from 1 and a negative result ends the loop. Records that yield no point come
    // back too, and the test of the validity bits drops them.
    for (std::int64_t n = 1; file.ReadRecord(name, &validity, n, &x, &y, &z, &info, &lineCode) >= 0; ++n)
        if (validity & 7)
            points.push_back({QString::fromUtf16(name, 16).trimmed(), validity, x, y, z,
                              KxObjectTypes::CodeFromObjInfo(info), info.attributes});
    file.Close();
    return points;
}

class KxTrimbleFileTest : public kxunitest::UniFileFixture
{
protected:
    QByteArray Bytes(const QString& path) const { return ReadFile(path).toLatin1(); }
};
} // namespace

TEST_F(KxTrimbleFileTest, PointsReadInTheUnitAndOrderOfTheHeader)
{
    // READ.DC appears twice to show the height switch: without heights the validity falls from 7
    // to 3 and z stays 0. The US survey foot is 1200/3937 m, so 2000 ft give 609.6012192; the
    // international foot would give 609.6, far outside the tolerance of 1e-9.
    const struct
    {
        const char* file;
        int readHeights;
        DcPoint point;
    } cases[] = {
        {"READ.DC", 1, {QStringLiteral("1001"), 7, 3512060.125, 5805930.25, 45.5, QStringLiteral("BA"), QString()}},
        {"READ.DC", 0, {QStringLiteral("1001"), 3, 3512060.125, 5805930.25, 0.0, QStringLiteral("BA"), QString()}},
        {"FEET.DC", 1, {QStringLiteral("F1"), 7, 304.8, 609.6, 3.048, QString(), QString()}},
        {"USFEET.DC", 1, {QStringLiteral("U1"), 7, 609.6012192, 304.8006096, 3.048006096, QString(), QString()}},
    };
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        const std::vector<DcPoint> points =
            DcRead(kxtest::DataPath(QStringLiteral("instruments/") + QString::fromLatin1(c.file)), c.readHeights,
                   feedback);
        ASSERT_FALSE(points.empty()) << c.file;
        const DcPoint& p = points.front();
        EXPECT_EQ(p.name, c.point.name) << c.file;
        EXPECT_EQ(p.validity, c.point.validity) << c.file;
        EXPECT_NEAR(p.x, c.point.x, 1e-9) << c.file;
        EXPECT_NEAR(p.y, c.point.y, 1e-9) << c.file;
        EXPECT_NEAR(p.z, c.point.z, 1e-9) << c.file;
        EXPECT_EQ(p.code, c.point.code) << c.file;
        EXPECT_TRUE(feedback.Questions().isEmpty()) << c.file;
    }
    KxRecordingFeedback feedback;
    const std::vector<DcPoint> all = DcRead(kxtest::DataPath(QStringLiteral("instruments/READ.DC")), 1, feedback);
    ASSERT_EQ(all.size(), 2u) << "the attribute record joins 1001, the record 13 ends 1002";
    EXPECT_EQ(all[0].attributes, QStringLiteral("NOTE"));
    EXPECT_EQ(all[1].name, QStringLiteral("1002"));
    EXPECT_NEAR(all[1].z, -1.25, 1e-12);
    // 1002 has no code of its own and must not inherit the "BA" of 1001.
    EXPECT_EQ(all[1].code, QString());
}

TEST_F(KxTrimbleFileTest, AShortRecordReadsBlanksWhereTheLongerRecordBeforeItHadValues)
{
    // The reader keeps one record buffer: behind a short record stand blanks, not the columns of the one before.
    const QString path = Path(QStringLiteral("SHORT.DC"));
    // In the last line the name takes columns 5-20 and the 100 starts in column 21, the north
    // columns of this header, so y = 100. From column 37 on there is nothing, which gives x = 0, z
    // = 0 and no code. Left-over text would show as 3512060.125, 45.5 and "BA".
    WriteFile(path, QStringLiteral("00NMSC        V10-70                    211111\r\n"
                                   "69KI1001            5805930.250     3512060.125     45.5            BA              11\r\n"
                                   "69KI1002            100\r\n"));
    KxRecordingFeedback feedback;
    const std::vector<DcPoint> points = DcRead(path, 1, feedback);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].code, QStringLiteral("BA"));
    EXPECT_EQ(points[1].name, QStringLiteral("1002"));
    EXPECT_EQ(points[1].y, 100.0);
    EXPECT_EQ(points[1].x, 0.0);
    EXPECT_EQ(points[1].z, 0.0);
    EXPECT_EQ(points[1].code, QString());
}

TEST_F(KxTrimbleFileTest, AttributesBeforeAnyPointAreReportedAndJoinTheNextPoint)
{
    KxRecordingFeedback feedback;
    const std::vector<DcPoint> points =
        DcRead(kxtest::DataPath(QStringLiteral("instruments/ORPHAN.DC")), 1, feedback);
    // The early attribute does not stop the reading and is not dropped: it ends up with P1, the
    // first point after it.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].name, QStringLiteral("P1"));
    EXPECT_EQ(points[0].attributes, QStringLiteral("LOST"));
    ASSERT_NE(app.reports, nullptr);
    // The problem goes to the application's report log, with the line number, and not to the
    // feedback as a question.
    const QStringList errors = app.reports->log.filter(QStringLiteral("Error 2 Trimble"));
    ASSERT_EQ(errors.size(), 1) << app.reports->log.join(u'\n').toStdString();
    EXPECT_TRUE(errors.front().contains(QStringLiteral("Zeile 3 in DC-Datei"))) << errors.front().toStdString();
    EXPECT_TRUE(errors.front().contains(QStringLiteral("Vorpunkt ungültig")));
}

TEST_F(KxTrimbleFileTest, TheHeaderCheckTakesTheVersionsReadHere)
{
    // Version 10 passes with either suffix here, while 07 needs the 70 in the form with a hyphen:
    // V07-70 is taken and V07-60 is not. The other spelling, 0V07, passes without a suffix.
    const struct
    {
        const char* header;
        int result;
    } cases[] = {
        {"00NMSC V10-70", 1}, {"00NMSC V10-99", 1}, {"00NMSC V07-70", 1}, {"00NMSC  0V07", 1},
        {"00NMSC V07-60", 0}, {"00NMSC V08", 0},    {"00NMXX V10-70", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        const QString path = Path(QStringLiteral("HEAD.DC"));
        WriteFile(path, QString::fromLatin1(c.header) + QStringLiteral("\r\n69KI1\r\n"));
        KxRecordingFeedback feedback;
        KxTrimbleFile file(37, nullptr, 0);
        file.SetFeedback(&feedback);
        EXPECT_EQ(file.CheckTrimbleFile(path), c.result) << c.header;
        // A refusal gives exactly one message and an accepted header none, so the caller need not
        // add its own.
        ASSERT_EQ(feedback.Questions().size(), c.result ? 0 : 1) << c.header;
        if (!c.result) {
            EXPECT_EQ(feedback.Messages().front(),
                      QStringLiteral("Die Datei %1 hat offensichtlich kein Trimble-DC-Format.").arg(path));
        }
    }
}

TEST_F(KxTrimbleFileTest, PointsAreWrittenAfterTheHeaderByteExact)
{
    const QString path = Path(QStringLiteral("OUT.DC"));
    KxTrimbleFile file(37, nullptr, 0);
    // Without this, opening could bring up the option sheet; the settings come from DcDefaults
    // instead, once the file is open.
    file.SetShowDialog(0);
    ASSERT_EQ(file.Open(path, 4), 1);
    DcDefaults(file, 1, 1);
    tag_OBJINFO none;
    // With digits only, the name "A-12b" is written as "12".
    EXPECT_EQ(file.Write(kxunitest::Name16("A-12b"), 3512060.125, 5805930.25, 45.5, 7, &none, nullptr), 1);
    // 17 characters with nine decimals: eight are written.
    EXPECT_EQ(file.Write(kxunitest::Name16("7"), 1234567.123456789, -2.0, 0.0, 3, &none, nullptr), 1);
    // Validity 0 counts as success but writes no line, so a caller may pass such points without a
    // check.
    EXPECT_EQ(file.Write(kxunitest::Name16("NONE"), 1.0, 1.0, 1.0, 0, &none, nullptr), 1);
    ASSERT_EQ(file.Close(0), 1);
    const QList<QByteArray> lines = Bytes(path).split('\n');
    // Header and two points make three lines; the fourth part is the empty rest behind the last
    // line break.
    ASSERT_EQ(lines.size(), 4);
    // Characters 24 to 38 of the header are left out of the comparison, which covers what stands
    // before and after them.
    EXPECT_EQ(lines[0].left(24), QByteArray("00NMSC V10-70           "));
    EXPECT_EQ(lines[0].mid(39), QByteArray(" 211111\r"));
    // Name right-aligned in 4-19, north, east and height left-aligned in 20-35, 36-51 and 52-67, blanks to 83.
    EXPECT_EQ(lines[1], QByteArray("69KI              125805930.250000003512060.1250000045.500000000                    "
                                   "11\r"));
    // 1234567.123456789 needs 17 characters and the column has 16, so it is rounded to
    // 1234567.12345679. It fills its column, and the height 0.000000000 follows with no blank
    // between; readers must go by columns, not by separators.
    EXPECT_EQ(lines[2], QByteArray("69KI               7-2.000000000    1234567.123456790.000000000                     "
                                   "11\r"));
    EXPECT_TRUE(lines[3].isEmpty());
}

TEST_F(KxTrimbleFileTest, AValueTooLongForItsColumnFailsTheSaveAndKeepsTheOldFile)
{
    const QString path = Path(QStringLiteral("KEEP.DC"));
    WriteFile(path, QStringLiteral("00NMSC V10-70\r\n"));
    KxRecordingFeedback feedback;
    KxTrimbleFile file(37, nullptr, 0);
    file.SetShowDialog(0);
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(path, 4), 1);
    DcDefaults(file, 1, 0);
    tag_OBJINFO none;
    // 1e17 has 18 digits before the point and cannot fit into 16 columns even without decimals, so
    // Write returns 0 instead of cutting the number.
    EXPECT_EQ(file.Write(kxunitest::Name16("BIG"), 1e17, 0.0, 0.0, 3, &none, nullptr), 0);
    // The failed point makes the whole save fail: Close returns 0 as well and the earlier content
    // stays byte for byte. The user sees one message, not one for each call.
    EXPECT_EQ(file.Close(0), 0);
    EXPECT_EQ(Bytes(path), QByteArray("00NMSC V10-70\r\n"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Der Punkt BIG passt nicht")));
}

// Limits are brought into 1 to 86 and the flag tells that this was needed: "90" gives 86086,
// "0-10" gives 1010 and "80-90" gives 80086. With "20-5" the start drops to the end, 5005. Empty
// text is not an error here and gives code 0.
TEST(KxTrimbleRecords, RangeTextsGiveColumnCodesWithinTheRecord)
{
    const struct
    {
        const char* text;
        int code;
        int bad;
    } cases[] = {
        {"5-20", 5020, 0},   {"05.20", 5020, 0}, {"12", 12012, 0},   {"20-5", 5005, 1},
        {"90", 86086, 1},    {"0-10", 1010, 1},  {"80-90", 80086, 1}, {"", 0, 0},
    };
    for (const auto& c : cases) {
        // 7 is neither of the expected values, so the check also proves that the flag is written
        // on success.
        int bad = 7;
        EXPECT_EQ(ParseTrimbleRange(QString::fromLatin1(c.text), &bad), c.code) << c.text;
        EXPECT_EQ(bad, c.bad) << c.text;
    }
}

TEST(KxTrimbleRecords, RecordTypesColumnsAndConditions)
{
    EXPECT_EQ(GetTrimbleRecordType(QStringLiteral("69KI")), 69);
    // A letter as first character counts on from ten: A5 is 10 · 10 + 5 = 105 and B0 is 11 · 10 +
    // 0 = 110.
    EXPECT_EQ(GetTrimbleRecordType(QStringLiteral("A5xx")), 105);
    EXPECT_EQ(GetTrimbleRecordType(QStringLiteral("B0")), 110);
    int first = -1;
    int end = -1;
    EXPECT_EQ(GetTrimbleColumn(QStringLiteral("69KI1001"), 0, nullptr, first, end), 0);
    EXPECT_EQ(GetTrimbleColumn(QStringLiteral("69KI1001"), 5020, nullptr, first, end), 1);
    // The code counts columns from 1 with the last included; the result counts from 0 with the end
    // excluded, so 5-20 becomes 4 and 20. The end is not cut to the text, which has just 8
    // characters here.
    EXPECT_EQ(first, 4);
    EXPECT_EQ(end, 20);
    KxRecordingFeedback feedback;
    EXPECT_EQ(ValidateTrimbleCondition(QStringLiteral("[01-02] = 69"), feedback), 1);
    // An empty condition is valid and means that none is set. The one refused below differs from
    // the first by its missing brackets alone.
    EXPECT_EQ(ValidateTrimbleCondition(QString(), feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(ValidateTrimbleCondition(QStringLiteral("01-02 = 69"), feedback), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().front(), QStringLiteral("Die Bedingung 01-02 = 69 wurde nicht erkannt oder sie ist "
                                                          "nicht zulässig.\n\nDie Angabe erfolgt z.B. in der Form "
                                                          "[1-2] = '69'"));
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("Trimble"));
}

TEST_F(KxTrimbleFileTest, RawAndGnssReadersTakeTheVersionsV10AndV077WithTheirFlag)
{
    // Only V10-70 raises the version flag. V07-70 gives type 16 as well, but with flag 0, and a
    // V07 without its suffix is refused.
    const struct
    {
        const char* header;
        int type;
        int version;
    } cases[] = {
        {"00NMSC V10-70", 16, 1}, {"00NMSC V10-99", 16, 0}, {"00NMSC   0V10", 16, 0},
        {"00NMSC V07-70", 16, 0}, {"00NMSC V07", 0, 0},     {"00NMXX V10-70", 0, 0},
    };
    for (const auto& c : cases) {
        const QString path = Path(QStringLiteral("RAW.DC"));
        WriteFile(path, QString::fromLatin1(c.header) + QStringLiteral("\r\n"));
        KxRecordingFeedback feedback;
        // Starting from 7 shows that the flag is set to 0 for refused headers too, so no old value
        // is left in it.
        int version = 7;
        EXPECT_EQ(DetectTrimbleType(path, 1, feedback, &version), c.type) << c.header;
        EXPECT_EQ(version, c.version) << c.header;
        EXPECT_EQ(feedback.Questions().size(), c.type ? 0 : 1) << c.header;
    }
    KxRecordingFeedback feedback;
    EXPECT_EQ(DetectTrimbleType(Path(QStringLiteral("NONE.DC")), 1, feedback), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "a file that cannot be opened gives no message";
}
