// The Topcon value functions: FC2 lengths and angles by their unit character and decimals, the levelling
// conditions, units and values by the record's unit code, and the fixed entries of the levelling sheet. Expected
// numbers: 12°34'56.7" in gon from python3 fractions ((12 + 34/60 + 56.7/3600) / 0.9 = 13.98046296...), feet by
// 0.3048 m, 1234 / 328.0839 = 3.7612330 m.
#include "rawconv/KxRawTopconConverter.h"
#include "rawconv/KxTopconValues.h"
#include "rawconv/ui/KxNivTopconDialog.h"
#include "rawfile/KxRawFile.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// A unit character is read together with the entry: "m" means metres at entry 30 but mils at entry
// 31, where 16.000 mils of a 6400 mil circle are 1 gon. The decimals code sets the decimal point:
// code 1 puts three places in 0012345m, code 2 four in 00123456f.
TEST(KxTopconValues, Fc2ValuesFollowTheirUnitCharacterAndDecimals)
{
    const struct
    {
        const char* record;
        int length;
        int entry;
        int decimals;
        double expected;
        double tolerance;
    } cases[] = {
        {"0012345m", 7, 30, 1, 12.345, 1e-12},
        // The feet divisors 3280.839 and 32808.39 are 1 / 0.3048 to seven digits.
        {"00123456f", 8, 30, 2, 12.3456 * 0.3048, 2e-6},
        {"0012345f", 7, 34, 1, 12.345 * 0.3048, 2e-6},
        {"1234567d", 7, 31, 2, 13.980462962962964, 1e-9},
        {"-050000g", 7, 32, 1, 395.0, 1e-9},
        {"0016000m", 7, 31, 1, 1.0, 1e-12},
        {"1234567g", 7, 29, 2, 12.34567, 1e-12},
    };
    for (const auto& c : cases) {
        KxRawValues values;
        // The unit character directly follows the digits, so its position equals their length and
        // c.length is passed twice. A negative angle is brought into the full circle: -5 gon
        // becomes 395.
        GetTopconRawValue(QString::fromLatin1(c.record), 0, c.length, c.length, values, c.entry, c.decimals);
        EXPECT_NEAR(values.value[std::size_t(c.entry)], c.expected, c.tolerance) << c.record;
        EXPECT_EQ(values.flag[std::size_t(c.entry)], 1) << c.record;
    }
}

TEST(KxTopconValues, LevellingConditionsUnitsAndValues)
{
    const struct
    {
        const char* text;
        // The value may follow an equals sign or a blank, with or without blanks around it; a
        // condition without a value gives 0.
        int value;
    } conditions[] = {{"1.01.02=5", 5}, {"1.01.02 7", 7}, {"1.01.02", 0}, {"2.1.1 = 12", 12}};
    for (const auto& c : conditions)
        EXPECT_EQ(GetTopconNivCondition(QString::fromLatin1(c.text)), c.value) << c.text;

    KxTopconNivRecords::Divisors divisors;
    ASSERT_TRUE(GetTopconNivUnits(QStringLiteral("g,14,1234"), divisors));
    EXPECT_DOUBLE_EQ(divisors.reading, 328.0839);
    // The divisor for distances is half that for readings, so the same number gives twice as many
    // metres as a distance.
    EXPECT_DOUBLE_EQ(divisors.distance, 164.04195);
    double reading = -1.0;
    ASSERT_EQ(GetTopconNivValue(QStringLiteral("g,14,1234,500,0,,,BM1"), 5, reading), 1);
    EXPECT_NEAR(reading, 3.7612330, 1e-7);
    KxTopconNivRecords::Divisors kept;
    // 7.0 is a marker, as is the -1.0 below: an unknown unit code has to leave the caller's
    // variable as it was.
    kept.reading = 7.0;
    EXPECT_FALSE(GetTopconNivUnits(QStringLiteral("g,1B,1234"), kept));
    EXPECT_EQ(kept.reading, 7.0) << "an unknown unit code leaves the divisors";
    double none = -1.0;
    EXPECT_EQ(GetTopconNivValue(QStringLiteral("g,1B,1234"), 5, none), 0);
    EXPECT_EQ(none, -1.0);

    bool notValid = false;
    // The four decimals hold two column numbers of two digits, the form in which 1.0508 below
    // picks columns 5 to 8.
    EXPECT_NEAR(ParseTopconNivPosition(QStringLiteral("1.08.05"), &notValid), 1.0505, 1e-12);
    EXPECT_FALSE(notValid);
    // With just two parts the position is refused through the flag; the returned number is not
    // looked at.
    ParseTopconNivPosition(QStringLiteral("2.05"), &notValid);
    EXPECT_TRUE(notValid);
    QString text;
    EXPECT_EQ(GetTopconNivInfo(QStringLiteral("c,02,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,ABCDEFGH"), 1.0508, text), 1);
    EXPECT_EQ(text, QStringLiteral("EFGH")) << "columns 5 to 8 of field 21";
}

TEST(KxTopconValues, TheVariantIsToldByTheFirstLineOrTheFirstRecordKeyword)
{
    const struct
    {
        const char* text;
        // Type 17 or 20 depends on which of STN and SS comes first. The last case has near misses:
        // a semicolon instead of a comma, STNX, and SS followed by a blank.
        int type;
    } cases[] = {
        {"P_1_2_3\r\n_+1_", 7},
        {"b,01,JOB\r\ng,1,1000,500,0,,,P1\r\n", 21},
        {"c,01\r\n", 21},
        {"JOB\r\nSTN 1,1.5\r\nSS,2,1.5\r\n", 17},
        {"JOB\r\nSS,2,1.5\r\nSTN 1,1.5\r\n", 20},
        {"b;01\r\nSTNX\r\nSS 2\r\n", 0},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("TOPCON.DAT"));
        QFile file(path);
        // The cases share one path, so Truncate is needed to remove the rest of a longer earlier
        // text.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        // Closing writes out the buffered text before the detection opens the file by its path.
        file.close();
        KxRecordingFeedback feedback;
        EXPECT_EQ(KxRawTopconConverter::DetectTopconType(path, 1, feedback), c.type) << c.text;
        // The feedback is new for each case, so the count belongs to this file alone. A wrong
        // count ends the test before Messages()[0] is read.
        ASSERT_EQ(feedback.Messages().size(), c.type ? 0u : 1u) << c.text;
        if (!c.type) {
            EXPECT_EQ(feedback.Messages()[0],
                      QStringLiteral("Die Datei %1 hat offensichtlich kein Topcon-Format.").arg(path));
        }
    }
}

TEST(KxTopconValues, TheLevellingSheetFillsTheEntriesWithoutARow)
{
    const KxNivTopconDialog sheet({}, QStringLiteral("Topcon"), nullptr);
    // The sheet is never shown; the columns are those it holds right after construction.
    const KxNivTopconOptions options = sheet.GetColumns();
    for (std::size_t entry = 0; entry < 24; ++entry) {
        EXPECT_EQ(options.positions[entry], -1.0) << entry;
        EXPECT_EQ(options.conditionValues[entry], -1) << entry;
    }
    // Together the two loops cover entries 0 to 31: the first 24 stay unset at -1, and the last
    // eight carry the same fixed position and condition.
    for (std::size_t entry = 24; entry < 32; ++entry) {
        EXPECT_EQ(options.positions[entry], 5008.0) << entry;
        EXPECT_EQ(options.conditionPositions[entry], 1002.0) << entry;
        EXPECT_EQ(options.conditionValues[entry], 63) << entry;
    }
}
} // namespace
