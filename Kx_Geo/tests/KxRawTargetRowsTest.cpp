// The rows of the readings editor: the code and eccentric-position combos of each code, the fields that apply,
// the texts and validity of the fields of a reading (sentinels of missing values, the ranges of the check on OK)
// and a row read back into the same reading.

#include "KxTachyTestSupport.h"

#include "tachy/ui/KxRawTargetRows.h"

namespace kxrawtargetrowstest
{
using Rows = KxRawTargetRows;

// Lengths such as the target height are in millimetres, so 1500 is shown as 1.500, while the
// distance is in metres. The name is padded to 16 characters, the form in which a parsed row
// returns it.
KxRawReading Reading(uint32_t code)
{
    KxRawReading r;
    r.name = QStringLiteral("P7").rightJustified(16);
    r.code = code;
    r.dist = 85.4731;
    r.hz = 12.34554;
    r.v = 98.42115;
    r.th = 1500;
    r.prism = 1;
    return r;
}
} // namespace kxrawtargetrowstest

using kxrawtargetrowstest::Reading;
using kxrawtargetrowstest::Rows;

// Index and position are taken from a code and put together again: 44 gives index 2 and position
// 4, and back 44. Two cases do not return to their start: 94 comes back as 90, and 10, which has
// no entry of its own, falls to index 0 and comes back as 20.
TEST(KxRawTargetRowsTest, CodesMapToTheCombosAndBack)
{
    struct Case
    {
        int code, index, position, back;
    };
    const Case cases[] = {
        {20, 0, 0, 20}, {23, 0, 3, 23}, {30, 1, 0, 30}, {44, 2, 4, 44}, {51, 3, 1, 51}, {60, 4, 0, 60},
        {72, 5, 2, 72}, {80, 6, 0, 80}, {84, 6, 4, 84}, {85, 7, 0, 85}, {90, 8, 0, 90}, {94, 8, 4, 90},
        {10, 0, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Rows::CodeIndex(c.code), c.index);
        EXPECT_EQ(Rows::Position(c.code), c.position);
        EXPECT_EQ(Rows::CodeOf(c.index, c.position), c.back);
    }
}

// A units digit from 0 to 4 is a position, so 25 and 86 have no fields at all; 85 is a code of its
// own with nothing but a direction.
TEST(KxRawTargetRowsTest, FieldsApplyByCode)
{
    // distance, direction, vertical, target height, prism, eccentric position
    struct Case
    {
        int code;
        const char* applies;
    };
    const Case cases[] = {
        {20, "111111"}, {30, "100111"}, {40, "001111"}, {50, "111111"}, {60, "100001"}, {70, "001111"},
        {80, "010001"}, {85, "010000"}, {92, "010001"}, {25, "000000"}, {86, "000000"}, {15, "000000"},
    };
    // The order must match the digits in the table above, since digit i is compared with field i.
    const int fields[] = {Rows::fDist, Rows::fHz, Rows::fVertical, Rows::fTargetHeight, Rows::fPrism, Rows::fPosition};
    for (const Case& c : cases)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Rows::FieldApplies(c.code, fields[i]), c.applies[i] == '1') << c.code << " field " << fields[i];
}

// An empty text has two meanings, told apart by the valid flag: a missing value (99999, -999 or a
// pressure of 0) is valid, a value out of range is not. The range fields are stricter: a pressure
// of 600 is valid as fPress but not as fPressRange.
TEST(KxRawTargetRowsTest, FieldTextsAndTheirValidity)
{
    const Rows rows(0, nullptr);
    struct Case
    {
        uint32_t code;
        int field;
        // Names the member that the case overwrites in an otherwise good reading. The last case
        // needs one only to fill the struct, as its code alone makes the field invalid.
        double KxRawReading::*member;
        double value;
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {20, Rows::fDist, &KxRawReading::dist, 85.4731, "85.4731", true},
        {30, Rows::fDist, &KxRawReading::dist, 0.00002, "", false}, // at most half the distance tolerance
        {30, Rows::fDist, &KxRawReading::dist, 12.5, "12.5000", true},
        {40, Rows::fVertical, &KxRawReading::v, 0, "", false},      // a zenith angle of 0
        {70, Rows::fVertical, &KxRawReading::v, -1.234, "-1.23400", true},
        {20, Rows::fTargetHeight, &KxRawReading::th, 99999, "", true}, // not given
        {20, Rows::fTargetHeight, &KxRawReading::th, 1500, "1.500", true},
        {20, Rows::fTargetHeight, &KxRawReading::th, -12000, "", false},
        {20, Rows::fTemp, &KxRawReading::temp, -999, "", true},
        {20, Rows::fTemp, &KxRawReading::temp, 12.4, "12", true},
        {20, Rows::fTempRange, &KxRawReading::temp, 60, "", false},
        {20, Rows::fPress, &KxRawReading::press, 0, "", true},
        {20, Rows::fPress, &KxRawReading::press, 300, "", false},
        {20, Rows::fPress, &KxRawReading::press, 600, "600", true},
        {20, Rows::fPressRange, &KxRawReading::press, 600, "", false},
        {20, Rows::fPressRange, &KxRawReading::press, 1013, "1013", true},
        {20, Rows::fHzRange, &KxRawReading::hz, 401, "", false},
        {86, Rows::fName, &KxRawReading::hz, 0, "", false}, // a code without fields
    };
    for (const Case& c : cases) {
        KxRawReading r = Reading(c.code);
        r.*c.member = c.value;
        const Rows::Text t = rows.FormatField(r, c.field);
        EXPECT_EQ(t.text, QString::fromUtf8(c.text)) << c.code << " field " << c.field << " value " << c.value;
        EXPECT_EQ(t.valid, c.valid) << c.code << " field " << c.field << " value " << c.value;
    }
}

TEST(KxRawTargetRowsTest, ARowReadsBackIntoTheReading)
{
    const Rows rows(0, nullptr);
    KxRawReading r = Reading(52);
    // Code 52 takes a height difference here, so a negative value is allowed and must keep its
    // sign on the way through the text.
    r.v = -0.4321;
    r.ecc = 250;
    r.temp = 18;
    r.press = 1002;
    r.time = 20442.5; // a KxTime day number, noon
    const QString row = rows.BuildRow(r);
    // Cells are found by counting separators, so one too many or too few would shift all later
    // values into the wrong member.
    EXPECT_EQ(row.count(u'|'), 14) << row.toStdString();
    const KxRawReading back = rows.ParseRow(row);
    EXPECT_EQ(back.name, r.name);
    EXPECT_EQ(back.code, 52u);
    EXPECT_DOUBLE_EQ(back.dist, 85.4731);
    EXPECT_NEAR(back.hz, 12.34554, 1e-9);
    EXPECT_DOUBLE_EQ(back.v, -0.4321) << "a height difference for code 52";
    EXPECT_DOUBLE_EQ(back.th, 1500);
    EXPECT_EQ(back.prism, 1);
    EXPECT_DOUBLE_EQ(back.ecc, 250);
    EXPECT_DOUBLE_EQ(back.temp, 18);
    EXPECT_DOUBLE_EQ(back.press, 1002);
    // The time goes through a date text and back; the bound of 0.000001 days is a little under a
    // tenth of a second.
    EXPECT_NEAR(back.time, 20442.5, 1e-6);
    EXPECT_EQ(back.setup, 1);

    // Empty cells must turn back into the marks for missing values. A plain 0 would be taken for a
    // real target height or temperature.
    const KxRawReading empty = rows.ParseRow(QStringLiteral("P8|1.0||||||||||||"));
    EXPECT_DOUBLE_EQ(empty.th, 99999) << "an empty target height is not given";
    EXPECT_DOUBLE_EQ(empty.temp, -999);
    EXPECT_DOUBLE_EQ(empty.time, 0);
}
