// Sokkia SDR coordinate files: the header found in any line, record 08 fields at their columns, feet and the
// exchanged coordinate order of the header, the code carried over, the records written byte-exact with as many
// decimals as their fields hold (the fixtures come from tests/data/instruments/make_sokkia.py, which writes them
// from the record table; the expected records were formatted by Python's "%.*f"), a number too long for its
// field failing the save, and the column texts of the sheet.

#include "instruments/KxSokkiaFile.h"
#include "instruments/KxSokkiaSettings.h"
#include "instruments/ui/KxInstrumentSheetDialogs.h"
#include "instruments/ui/KxSokkiaDialog.h"

#include "KxUniFormatTesting.h"
#include "files/KxPersistence.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{
// One point as the tests state it and as Load returns it. The two pointers do not own their text:
// in expected points they refer to literals, and points from Load have them null, with the texts
// in separate lists.
struct SokkiaPoint
{
    const char* name;
    // Bit mask of the usable coordinates: 7 means x, y and z, 3 means x and y without a height.
    // Bit 4 stands for z.
    std::uint32_t validity;
    double x, y, z;
    const char* code;
};

class KxSokkiaFileTest : public kxunitest::UniFileFixture
{
protected:
    // Latin-1 gives one byte for each character, so line ends and column positions can be compared
    // exactly.
    QByteArray Bytes(const QString& path) const { return ReadFile(path).toLatin1(); }

    /// The preloaded points of a file opened for reading in batch use.
    std::vector<SokkiaPoint> Load(KxSokkiaFile& file, const QString& path, std::vector<QString>& names,
                                  std::vector<QString>& codes)
    {
        std::vector<SokkiaPoint> points;
        // This has to come before Open, which would otherwise bring up the import sheet and wait
        // for it.
        file.SetShowDialog(0);
        // Mode 1 reads and mode 4 writes. Opening for reading already fills the preloaded points;
        // a failure gives an empty list, which the callers catch with their check of the size.
        if (!file.Open(path, 1) || !file.GetPreloadedPoints())
            return points;
        // The array is reached through the file, so everything needed is copied out before Close.
        const KxPointArray& store = *file.GetPreloadedPoints();
        for (std::int64_t i = 0; i < store.GetCount(); ++i) {
            char16_t name[17];
            // Zero-initialised, so that name and code are null pointers and not leftovers from the
            // stack.
            SokkiaPoint point{};
            tag_OBJINFO info;
            store.GetPoint(i, name, &point.validity, &point.x, &point.y, &point.z, &info);
            // The length 16 is given explicitly, so the conversion does not depend on a
            // terminator. Trimming takes away the padding of the name.
            names.push_back(QString::fromUtf16(name, 16).trimmed());
            codes.push_back(KxObjectTypes::CodeFromObjInfo(info));
            points.push_back(point);
        }
        file.Close();
        return points;
    }

    /// Writes the points in batch use with the file's tables and options.
    int Save(KxSokkiaFile& file, const QString& path, const std::vector<SokkiaPoint>& points)
    {
        file.SetShowDialog(0);
        // A fixed time makes the header line predictable; the current time would break each byte
        // comparison.
        file.SetHeaderTime(QDateTime(QDate(2027, 11, 21), QTime(14, 35)));
        if (!file.Open(path, 4))
            return 0;
        int result = 1;
        for (const SokkiaPoint& point : points) {
            tag_OBJINFO info;
            // A null or empty code leaves the object info as constructed, so no code field is set.
            if (point.code && *point.code)
                KxTachyFile::SetObjInfoField(&info, 0, QString::fromLatin1(point.code), 0,
                                             static_cast<int>(std::strlen(point.code)), 1);
            // After the first refused point the && skips all further writes, and result stays 0.
            result = result && file.Write(kxunitest::Name16(point.name), point.x, point.y, point.z, point.validity,
                                          &info, nullptr);
        }
        // Close stands on the left of && so that it runs even when a point was refused. Success
        // needs both the closing and the writes.
        return file.Close(0) && result;
    }
};

TEST_F(KxSokkiaFileTest, RecordsAfterTheHeaderArePointsAndTheCodeCarriesOver)
{
    const QString path = InstrumentFixture("POINTS33.SDR");
    // 21 is the SDR33 type with fields of 16 characters, 20 the SDR2x type with ten.
    KxSokkiaFile file(21, nullptr, 0);
    std::vector<QString> names, codes;
    const std::vector<SokkiaPoint> points = Load(file, path, names, codes);
    ASSERT_EQ(points.size(), 3u) << "the record before the header and the observation are no points";
    // Point 1002 is expected with the BAUM of the point before it, and the code changes with "P
    // 3". Its validity 3 means that its z is not compared.
    const SokkiaPoint expected[] = {{"1001", 7, 32512345.678, 5812345.123, 245.5, "BAUM"},
                                    {"1002", 3, 32512350.0, 5812350.0, 0.0, "BAUM"},
                                    {"P 3", 7, 32512360.5, 5812360.25, 250.0, "MAST"}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(names[i], QString::fromLatin1(expected[i].name));
        EXPECT_EQ(points[i].validity, expected[i].validity);
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-6);
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-6);
        if (expected[i].validity & 4)
            EXPECT_NEAR(points[i].z, expected[i].z, 1e-6);
        EXPECT_EQ(codes[i], QString::fromLatin1(expected[i].code));
    }
    EXPECT_EQ(file.GetType(), 21);
}

TEST_F(KxSokkiaFileTest, AFeetHeaderScalesBeforeTheConstantsAndItsOrderExchangesTheFields)
{
    const QString path = InstrumentFixture("FEET33.SDR");
    KxSokkiaFile file(21, nullptr, 0);
    // The arguments after the options are the scale and the constants for x, y and z. They are
    // chosen so that a wrong order of scaling and adding would show.
    file.SetOptions(file.DefaultTables(true), KxSokkiaFile::Options(), 1.0, 1000.0, 2000.0, 10.0);
    std::vector<QString> names, codes;
    const std::vector<SokkiaPoint> points = Load(file, path, names, codes);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(names[0], QStringLiteral("7"));
    // 1000 feet are 304.8 m, and the constant is added afterwards. Adding first would give (1000 +
    // 1000) * 0.3048 = 609.6 instead of 1304.8.
    EXPECT_NEAR(points[0].x, 304.8 + 1000.0, 1e-9);
    EXPECT_NEAR(points[0].y, 609.6 + 2000.0, 1e-9);
    EXPECT_NEAR(points[0].z, 30.48 + 10.0, 1e-9);
}

TEST_F(KxSokkiaFileTest, RecordsAreWrittenWithTheDecimalsTheirFieldsHold)
{
    const struct
    {
        int type;
        int heights;
        int onlyDigits;
        SokkiaPoint point;
        // In the SDR33 record the name fills 16 columns right-aligned, and the numbers get as many
        // decimals as fit, at most eight: 32512345.6780000 has seven, 5812345.12300000 eight. In a
        // ten-character field 5812345.123 shrinks to 5812345.12, so the millimetre is lost. The
        // height 99.0 is written as zero because validity 3 marks it unusable. With digits only,
        // "A-12/3" becomes " 123", and without heights the record ends after y.
        const char* record;
    } cases[] = {
        {21, 1, 0, {"1001", 7, 32512345.678, 5812345.123, 245.5, ""},
         "08KI            100132512345.67800005812345.12300000245.50000000"},
        {20, 1, 0, {"1001", 3, 123456.789, 5812345.123, 99.0, ""}, "08KI1001123456.7895812345.120.00000000"},
        {20, 0, 1, {"A-12/3", 7, 10.0, 20.0, 5.0, ""}, "08KI 12310.000000020.0000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const QString path = Path(QStringLiteral("OUT.SDR"));
        KxSokkiaFile file(c.type, nullptr, 0);
        KxSokkiaFile::Options options;
        options.heights = c.heights;
        options.onlyDigits = c.onlyDigits;
        // DefaultTables(false) gives the column tables for writing, true those for reading. Scale
        // 1 and zero constants leave the coordinates as they are.
        file.SetOptions(file.DefaultTables(false), options, 1.0, 0.0, 0.0, 0.0);
        ASSERT_EQ(Save(file, path, {c.point}), 1);
        const QString header = c.type == 21 ? QStringLiteral("00NMSDR33") : QStringLiteral("00NMSDR20");
        EXPECT_EQ(Bytes(path).toStdString(),
                  (header + QStringLiteral("  V04-03.00    21-Nov-27 14:35 211121\r\n") +
                   QString::fromLatin1(c.record) + QStringLiteral("\r\n"))
                      .toStdString());
    }
}

TEST_F(KxSokkiaFileTest, SavedLoadedAndSavedAgainGivesTheSameFile)
{
    const QString first = Path(QStringLiteral("FIRST.SDR"));
    const QString again = Path(QStringLiteral("AGAIN.SDR"));
    KxSokkiaFile writer(21, nullptr, 0);
    KxSokkiaFile::Tables tables = writer.DefaultTables(false);
    // A column range is coded as first * 1000 + last, so 69072 means columns 69 to 72. The
    // four-letter codes fill this field exactly.
    tables.columns[KxSokkiaFile::kInfoEntry] = 69072;
    writer.SetOptions(tables, KxSokkiaFile::Options(), 1.0, 0.0, 0.0, 0.0);
    ASSERT_EQ(Save(writer, first,
                   {{"1001", 7, 32512345.678, 5812345.123, 245.5, "BAUM"},
                    {"1002", 3, -12.5, 0.25, 0.0, "MAST"}}),
              1);
    // The reader gets no options, so it has to find the code with the default columns of its type.
    KxSokkiaFile reader(21, nullptr, 0);
    std::vector<QString> names, codes;
    const std::vector<SokkiaPoint> points = Load(reader, first, names, codes);
    ASSERT_EQ(points.size(), 2u);
    std::vector<SokkiaPoint> back = points;
    // These lists own the text that name and code of the points refer to, so they have to live
    // until the second save is done.
    std::vector<QByteArray> nameBytes, codeBytes;
    for (std::size_t i = 0; i < back.size(); ++i) {
        nameBytes.push_back(names[i].toLatin1());
        codeBytes.push_back(codes[i].toLatin1());
    }
    // The pointers are set in a second pass, when the lists are complete and their elements no
    // longer move.
    for (std::size_t i = 0; i < back.size(); ++i) {
        back[i].name = nameBytes[i].constData();
        back[i].code = codeBytes[i].constData();
    }
    KxSokkiaFile second(21, nullptr, 0);
    second.SetOptions(tables, KxSokkiaFile::Options(), 1.0, 0.0, 0.0, 0.0);
    ASSERT_EQ(Save(second, again, back), 1);
    // Comparing whole files also covers padding, decimals and line ends. It works because Save
    // gives both files the same header time.
    EXPECT_EQ(Bytes(again).toStdString(), Bytes(first).toStdString());
}

TEST_F(KxSokkiaFileTest, ACoordinateTooLongForItsFieldFailsTheSaveAndKeepsTheOldFile)
{
    const QString path = Path(QStringLiteral("KEEP.SDR"));
    // An existing file with other content shows whether a failed save touches the target.
    WriteFile(path, QStringLiteral("alt\r\n"));
    KxRecordingFeedback feedback;
    KxSokkiaFile file(20, nullptr, 0);
    file.SetFeedback(&feedback);
    file.SetOptions(file.DefaultTables(false), KxSokkiaFile::Options(), 1.0, 0.0, 0.0, 0.0);
    // 12345678901 has eleven digits before the decimal point and the field holds ten characters,
    // so dropping decimals does not help and the point is refused.
    EXPECT_EQ(Save(file, path, {{"1", 3, 12345678901.0, 1.0, 0.0, ""}}), 0);
    EXPECT_EQ(Bytes(path), QByteArray("alt\r\n"));
    // One message for the whole save, naming the point that did not fit.
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().first().startsWith(QStringLiteral("Der Punkt 1 passt nicht")))
        << feedback.Messages().first().toStdString();
}

TEST_F(KxSokkiaFileTest, AFileWithoutHeaderIsNoSokkiaFile)
{
    const QString path = Path(QStringLiteral("NONE.SDR"));
    // The first line looks like a coordinate record but has no header before it; the second begins
    // like a header but names neither SDR2x nor SDR33. Neither may make the file acceptable.
    WriteFile(path, QStringLiteral("08KI   1 1.0 2.0\r\n00NMSDR4\r\n"));
    KxRecordingFeedback feedback;
    KxSokkiaFile file(21, nullptr, 0);
    file.SetFeedback(&feedback);
    EXPECT_EQ(file.Open(path, 1), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().first(),
              QStringLiteral("Die Datei %1 hat offensichtlich kein Sokkia-Format.").arg(path));
}

TEST_F(KxSokkiaFileTest, ColumnTextsAreClippedToTheRecordAndFieldsShowWhatIsWritten)
{
    KxSokkiaFile sdr33(21, nullptr, 0);
    const struct
    {
        const char* text;
        // The range in the same coding as the tables. A faulty text still gives a corrected range
        // along with the error: in "20-5" the start is lowered to 5, "80-90" ends at column 84 and
        // "0-4" starts at column 1. A single number means one column, and a blank separates like a
        // hyphen.
        int code;
        bool error;
    } cases[] = {{"", 0, false}, {"x", 0, true},   {"5", 5005, false},       {"21 36", 21036, false},
                 {"20-5", 5005, true}, {"80-90", 80084, true}, {"0-4", 1004, true}};
    for (const auto& c : cases) {
        // An empty text gives code 0 without an error, "x" gives 0 with one, so the code alone
        // does not tell them apart.
        bool error = false;
        EXPECT_EQ(sdr33.ParseSokkiaColumns(QString::fromLatin1(c.text), &error), c.code) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    QString text;
    // Columns 69 to 72 hold four characters, and of a longer text the end is kept, not the
    // beginning.
    EXPECT_EQ(sdr33.GetRecordInfo(text, 4, QStringLiteral("69-72"), QStringLiteral("BAUMSCHULE"), 0),
              QStringLiteral("HULE"));
    EXPECT_EQ(sdr33.GetRecordInfo(text, 0, QStringLiteral("5-20"), QStringLiteral("1001"), 16),
              QStringLiteral("1001").rightJustified(16, u' '));
    // Without a column text the number gets the 16 characters of the SDR33 field: six digits, the
    // point and eight decimals make 15, and a blank fills up the rest.
    EXPECT_EQ(sdr33.GetRecordInfo(text, 1, QString(), 123456.789, 0), QStringLiteral("123456.78900000 "));
}

// SDR33 and SDR2x are offered; SDR2x, whose ten-character fields hold national coordinates to the millimetre only
// with the constants its sheet derives from the project, keeps them through a save and a load with those constants.
TEST_F(KxSokkiaFileTest, TheFileTypesMakeTheSokkiaFileInPointAndLineMode)
{
    KxStdType registry(nullptr);
    // 20 and 21 are the point types, 71 and 72 their line counterparts. SDR33 is 21 and 72, so the
    // order within each pair is the same.
    for (const unsigned type : {20u, 21u, 71u, 72u}) {
        std::unique_ptr<KxStdFile> file =
            registry.CreateStdFile(Path(QStringLiteral("T.SDR")), type, nullptr, type > 70 ? 1 : 0, KxFeedback::Silent());
        auto* sokkia = dynamic_cast<KxSokkiaFile*>(file.get());
        // The cast gives null for any other file class, so the test has to stop before the pointer
        // is used.
        ASSERT_NE(sokkia, nullptr) << type;
        EXPECT_EQ(sokkia->GetLineMode() != 0, type > 70) << type;
        EXPECT_EQ(sokkia->IsSdr33(), type == 21 || type == 72) << type;
    }
}

TEST_F(KxSokkiaFileTest, Sdr2xKeepsNationalCoordinatesToTheMillimetreWithTheConstants)
{
    const QString path = Path(QStringLiteral("NATIONAL.SDR"));
    KxSokkiaFile writer(20, nullptr, 0);
    // Subtracting the constants leaves 512345.678 and 812345.123, which have exactly ten
    // characters. Without them y would lose its third decimal.
    writer.SetOptions(writer.DefaultTables(false), KxSokkiaFile::Options(), 1.0, 32e6, 5e6, 0.0);
    ASSERT_EQ(Save(writer, path, {{"1001", 7, 32512345.678, 5812345.123, 245.5, ""}}), 1);
    EXPECT_EQ(Bytes(path).split('\n').value(1).toStdString(), "08KI1001512345.678812345.123245.500000\r");
    KxSokkiaFile reader(20, nullptr, 0);
    // The file holds the reduced numbers, so the reader needs the same constants to get back to
    // the national coordinates.
    reader.SetOptions(reader.DefaultTables(true), KxSokkiaFile::Options(), 1.0, 32e6, 5e6, 0.0);
    std::vector<QString> names, codes;
    const std::vector<SokkiaPoint> points = Load(reader, path, names, codes);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(names[0], QStringLiteral("1001"));
    EXPECT_NEAR(points[0].x, 32512345.678, 1e-6);
    EXPECT_NEAR(points[0].y, 5812345.123, 1e-6);
    EXPECT_NEAR(points[0].z, 245.5, 1e-6);
}

// The point sheet shows the raw-data sheet's columns of observation records 09 for coordinate records 08.
TEST(KxSokkiaSettings, ColumnsAndConditionsAreShiftedBetweenTheRecords)
{
    const struct
    {
        const char* text;
        // Columns 1 to 4 stay where they are, so "1-4" is not shifted. Fields after them move by
        // the shift: 21-36 becomes 5-20 with -16 and returns with 16. Leading zeros disappear, as
        // in "09-12" to "5-8".
        int shift;
        int lastColumn;
        const char* shown;
    } columns[] = {{"21-36", -16, 84, "5-20"}, {"85-88", -16, 84, "69-72"}, {"09-12", -4, 54, "5-8"},
                   {"43-46", -4, 54, "39-42"}, {"1-4", -16, 84, "1-4"},     {"5-20", 16, 84, "21-36"}};
    for (const auto& c : columns)
        EXPECT_EQ(KxSokkiaSettings::ShiftColumnText(QString::fromLatin1(c.text), c.shift, c.lastColumn),
                  QString::fromLatin1(c.shown))
            << c.text;
    // A condition on columns 1-2 asks for the record number, so its value changes from 9 to 8
    // while its columns stay. Any other condition, as in the next check, has its columns shifted
    // and keeps its value.
    EXPECT_EQ(KxSokkiaSettings::ShiftConditionText(QStringLiteral("01-02  = 09"), -16, 84), QStringLiteral("1-2 = 8"));
    EXPECT_EQ(KxSokkiaSettings::ShiftConditionText(QStringLiteral("21-22 = 3"), -16, 84), QStringLiteral("5-6 = 3"));
    // The way back writes two digits for columns and value, the form used in the stored rows, and
    // turns record 8 into 09 again.
    EXPECT_EQ(KxSokkiaSettings::ConditionForRecords(QStringLiteral("1-2 = 8"), 16, 84), QStringLiteral("01-02 = 09"));
    EXPECT_EQ(KxSokkiaSettings::ConditionForRecords(QStringLiteral("5-6 = 7"), 16, 84), QStringLiteral("21-22 = 07"));
}

class KxSokkiaDialogTest : public KxSokkiaFileTest
{
protected:
    KxInstrumentSheetDialogs sheets;

    // The settings chain is the process's: each test starts from, and leaves behind, a fresh sheet's settings.
    void SetUp() override { ResetSettings(); }
    void TearDown() override { ResetSettings(); }
    // Import and export are both reset, since the tests below confirm sheets of either direction
    // and a stored column would carry over into the next test.
    void ResetSettings()
    {
        for (const bool load : {true, false})
            KxSokkiaSettings::Defaults(true, load, nullptr)
                .Save(true, load, *app.GetPersist(), nullptr, KxSokkiaSettings());
    }
    // Reads a row as it is stored, that is with the columns of observation records, so a test can
    // compare it with what the sheet shows.
    QString Stored(const char* key)
    {
        QString entry;
        app.GetPersist()->LoadKey(2, QStringLiteral("DS:SOKKIA-Tachy (SDR33)"), QString::fromLatin1(key), &entry);
        return entry;
    }
};

// A fresh import sheet shows the columns of coordinate records and reads the fixture with them; confirmed without a
// change it leaves the raw-data sheet's rows as they were.
TEST_F(KxSokkiaDialogTest, TheImportSheetShowsCoordinateRecordColumnsAndKeepsTheRawRows)
{
    // The parts between the bars are columns, condition and description. The double blank before
    // "=" and the blanks at the end would not survive being written anew, so the comparison at the
    // end shows whether the row was left alone.
    QString rawRow = QStringLiteral("85-88|01-02  = 09|Attribute 1                  ");
    app.GetPersist()->SaveKey(2, QStringLiteral("DS:SOKKIA-Tachy (SDR33)"), QStringLiteral("DS22"), &rawRow);
    const QString path = InstrumentFixture("POINTS33.SDR");
    KxSokkiaFile file(21, nullptr, 0);
    // SetShowDialog(0) is not called here, so Open brings up the sheet and this script runs inside
    // that call.
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxSokkiaDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(d.caption(), QStringLiteral("Sokkia Import"));
        EXPECT_EQ(sheet->m_page2.m_strLabelHeader, QStringLiteral("Wo (von-bis)?"));
        EXPECT_EQ(sheet->m_page2.m_strNumberLabel, QStringLiteral("5-20"));
        EXPECT_EQ(sheet->m_page2.m_strEastLabel, QStringLiteral("21-36"));
        EXPECT_EQ(sheet->m_page2.m_strHeightLabel, QStringLiteral("53-68"));
        // 85-88 of the stored row less 16 gives 69-72, and its condition on record 09 is shown as
        // one on record 8.
        EXPECT_EQ(sheet->m_page3.m_strWord[0], QStringLiteral("69-72"));
        EXPECT_EQ(sheet->m_page3.m_strCondition[0], QStringLiteral("1-2 = 8"));
        EXPECT_EQ(sheet->m_page3.m_nUse[0], 1);
        d.click(IDOK);
    });
    ASSERT_EQ(file.Open(path, 1), 1);
    // The pointer is used right below, so a null has to end the test here.
    ASSERT_NE(file.GetPreloadedPoints(), nullptr);
    EXPECT_EQ(file.GetPreloadedPoints()->GetCount(), 3);
    char16_t name[17];
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    ASSERT_TRUE(file.GetPreloadedPoints()->GetPoint(0, name, &validity, &x, &y, &z, &info));
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("BAUM"));
    file.Close();
    EXPECT_EQ(Stored("DS22"), rawRow);
}

// A changed column and a changed condition are written back for observation records; an unchanged row stays.
TEST_F(KxSokkiaDialogTest, ChangedColumnsAreWrittenBackForObservationRecords)
{
    const QString path = InstrumentFixture("POINTS33.SDR");
    KxSokkiaFile file(21, nullptr, 0);
    // Taken before the sheet opens, to show that a row without a change is not rewritten.
    const QString nameBefore = Stored("DS12");
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxSokkiaDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        // The page fields are set directly instead of by typing; OK then takes them over as the
        // user's input.
        sheet->m_page3.m_strWord[0] = QStringLiteral("70-72");
        sheet->m_page3.m_strCondition[0] = QStringLiteral("1-2 = 7");
        d.click(IDOK);
    });
    ASSERT_EQ(file.Open(path, 1), 1);
    file.Close();
    // The stored row gets 70 + 16 = 86 and 72 + 16 = 88. The value 7 just gets a leading zero,
    // because only record 8 is exchanged for 09.
    EXPECT_EQ(KxSokkiaSettings::EntryPart(Stored("DS22"), 0), QStringLiteral("86-88"));
    EXPECT_EQ(KxSokkiaSettings::EntryPart(Stored("DS22"), 1), QStringLiteral("01-02 = 07"));
    EXPECT_EQ(Stored("DS12"), nameBefore);
    // The file itself works on coordinate records, so its tables hold the unshifted 70 to 72 and
    // the value 7.
    EXPECT_EQ(file.GetTables().columns[KxSokkiaFile::kInfoEntry], 70072);
    EXPECT_EQ(file.GetTables().values[KxSokkiaFile::kInfoEntry], 7);
}

// A name column that is not usable keeps the sheet open with its message.
TEST_F(KxSokkiaDialogTest, ANameColumnThatCannotBeUsedKeepsTheSheetOpen)
{
    const struct
    {
        const char* text;
        unsigned message;
        // The message quotes the range as it was understood: "20-5" is corrected to 5-5, and an
        // empty text counts as 0-0. The two faults have different messages.
        const char* form;
    } cases[] = {{"20-5", 5866, "in der Form 5-5"}, {"", 5863, "in der Form 0-0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        KxSokkiaFile file(21, nullptr, 0);
        KxSokkiaDialog sheet(&file, 1);
        bool refused = false;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            sheet.m_page2.m_strNumberLabel = QString::fromLatin1(c.text);
            // SaveParameters is called directly so that its result can be kept. The refused sheet
            // is still open afterwards, and Cancel ends it.
            refused = !sheet.SaveParameters();
            d.click(IDCANCEL);
        });
        // The box appears while DoModal runs, so its answer has to be scripted before that call.
        modal.onBoxId(c.message, 1);
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_TRUE(refused);
        ASSERT_FALSE(modal.boxes().isEmpty());
        EXPECT_EQ(modal.boxes().back().textId, c.message);
        EXPECT_TRUE(modal.boxes().back().text.contains(QString::fromLatin1(c.form)))
            << modal.boxes().back().text.toStdString();
    }
}

// Saving SDR2x starts from the project's first point cut to whole millions, so that its fields keep millimetres.
TEST_F(KxSokkiaDialogTest, AnSdr2xExportTakesTheConstantsOfTheFirstProjectPoint)
{
    KxPointArray project(1000, 0);
    // Both values lie above the half million, so cutting (32 and 5 million) and rounding (33 and 6
    // million) give different constants.
    kxunitest::OnePointProject(project, "1", 32.51e6, 5.81e6, 100.0);
    KxSokkiaFile file(20, &project, 0);
    QString x, y;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxSokkiaDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        // The texts are copied out because the sheet belongs to the Open call and cannot be asked
        // after it.
        x = sheet->m_page2.m_strConstantX;
        y = sheet->m_page2.m_strConstantY;
        d.click(IDOK);
    });
    ASSERT_EQ(file.Open(Path(QStringLiteral("OUT2X.SDR")), 4), 1);
    file.Close();
    EXPECT_EQ(x, QStringLiteral("32000000.000"));
    EXPECT_EQ(y, QStringLiteral("5000000.000"));
    // The confirmed texts have to reach the file as numbers, since these are the constants its
    // records are written with.
    EXPECT_DOUBLE_EQ(file.GetConstantX(), 32e6);
    EXPECT_DOUBLE_EQ(file.GetConstantY(), 5e6);
}
} // namespace
