// The profile layout parameters: the standard tables with their row types and units, setting rows, and the station
// and elevation texts of the text rows.

#include "api/KxProfParam.h"
#include "api/KxProfileSet.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
/// The standard layout without bands, each set prepared twice so that its key is recorded.
KxProfParam StandardLayout()
{
    KxProfParam layout;
    for (int pass = 0; pass < 2; ++pass) {
        layout.PrepareParams(0, 0, 0);
        layout.PrepareHorizonParams(0, 0, 0);
        layout.PrepareAxisParams(0, 0, 0);
    }
    return layout;
}
} // namespace

TEST(KxProfParam, AFreshSetHasNoValues)
{
    const KxProfParam layout;
    double value = 42.0;
    EXPECT_EQ(layout.GetValue(2, 18, value), 0);
    EXPECT_EQ(layout.GetValue(0, 28, value), 0);
    EXPECT_EQ(value, 42.0);
}

TEST(KxProfParam, StandardRowsAnswerInTheirUnits)
{
    const KxProfParam layout = StandardLayout();
    struct Case
    {
        int kind;
        int row;
        int type;
        double value;
    };
    const Case cases[] = {
        {2, 1, KxProfParam::kLength, 3.0},    {2, 7, KxProfParam::kSize, 0.5},     {2, 15, KxProfParam::kAngle, 90.0},
        {2, 16, KxProfParam::kInteger, 4.0},  {2, 18, KxProfParam::kSize, 0.18},   {2, 21, KxProfParam::kSwitch, 0.0},
        {2, 43, KxProfParam::kLineType, 2.0}, {2, 46, KxProfParam::kSymbol, 28.0}, {2, 50, KxProfParam::kSwitch, 1.0},
        {2, 53, KxProfParam::kSize, 0.7},     {2, 56, KxProfParam::kLength, 3.1},  {2, 63, KxProfParam::kSize, 0.0},
        {2, 85, KxProfParam::kLength, 16.0},  {2, 97, KxProfParam::kSwitch, 0.0},  {0, 28, KxProfParam::kLength, 7.5},
        {0, 34, KxProfParam::kLength, 3.0},   {0, 38, KxProfParam::kSize, 0.5},    {0, 40, KxProfParam::kInteger, 2.0},
    };
    for (const Case& c : cases) {
        double value = -1.0;
        EXPECT_EQ(layout.GetValue(c.kind, c.row, value), 1) << c.kind << "/" << c.row;
        EXPECT_NEAR(value, c.value, 1e-12) << c.kind << "/" << c.row;
        EXPECT_EQ(layout.GetType(c.kind, c.row), c.type) << c.kind << "/" << c.row;
    }
    std::uint32_t pen = 0;
    EXPECT_EQ(layout.GetValue(2, 12, pen), 1);
    EXPECT_EQ(pen, 0x35000000u);
    int symbol = 0;
    EXPECT_EQ(layout.GetValue(2, 52, symbol), 1);
    EXPECT_EQ(symbol, 4);
}

TEST(KxProfParam, FreeRowsBandsAndFilesHaveNothing)
{
    KxProfParam layout = StandardLayout();
    double value = 7.0;
    for (const int row : {29, 41, 49, 59, 69, 81, 98, 99, -1})
        EXPECT_EQ(layout.GetValue(2, row, value), 0) << row;
    EXPECT_EQ(layout.GetValue(0, 57, value), 0);
    EXPECT_EQ(layout.GetValue(1, 8, value, KxProfParam::kMaxBands), 0);
    EXPECT_EQ(value, 7.0);
    EXPECT_EQ(layout.SetValue(2, 29, 1.0), 0);
    EXPECT_EQ(layout.GetType(2, 29), KxProfParam::kFree);
    KxProfParam unprepared;
    EXPECT_EQ(unprepared.GetValue(1, 8, value, 0), 0);
    EXPECT_EQ(unprepared.SetValue(2, 18, 1.0), 0);
    EXPECT_EQ(value, 7.0);
}

TEST(KxProfParam, SetRowsSurviveASecondPreparation)
{
    KxProfParam layout = StandardLayout();
    EXPECT_EQ(layout.SetValue(2, 18, 2.5), 1);
    EXPECT_EQ(layout.SetValue(2, 44, -1.0), 1);
    EXPECT_EQ(layout.PrepareAxisParams(0, 0, 0), 1);
    double size = 0.0;
    layout.GetValue(2, 18, size);
    EXPECT_NEAR(size, 0.25, 1e-12);
    std::uint32_t pen = 0;
    layout.GetValue(2, 44, pen);
    EXPECT_EQ(pen, 0xFFFFFFFFu);
}

TEST(KxProfParam, StationTextsFollowTheDigitLayout)
{
    struct Case
    {
        int code;
        int decimals;
        int absolute;
        double station;
        double base;
        double zeroShift;
        const char* text;
    };
    const Case cases[] = {
        {4, 3, 0, 104.167, 0.0, 0.0, "104.167"},      {4, 3, 0, 12345.678, 0.0, 0.0, "2345.678"},
        {4, 3, 0, -12345.678, 0.0, 0.0, "-345.678"},  {4, 3, 1, -104.167, 0.0, 0.0, "104.167"},
        {4, 3, 0, 104.167, 0.0, 4.0, "100.167"},      {15, 3, 0, 104.167, 0.0, 0.0, "0+104.167"},
        {15, 3, 0, 12345.678, 0.0, 0.0, "2+345.678"}, {15, 1, 0, -12.5, 0.0, 0.0, "0-012.5"},
        {10, 3, 0, 1234.5, 0.0, 0.0, "1+234.500"},    {24, 2, 0, 104.167, 0.0, 0.0, "1+04.17"},
        {0, 0, 0, 150.4, 100.0, 0.0, "50"},
    };
    for (const Case& c : cases) {
        KxProfParam layout = StandardLayout();
        layout.SetValue(2, 19, c.code);
        layout.SetValue(2, 20, c.decimals);
        layout.SetValue(2, 21, c.absolute);
        QString text;
        const int length = KxProfileSet::FormatStation(c.station, &layout, 2, 0, text, c.base, c.zeroShift);
        EXPECT_EQ(text.toStdString(), c.text) << c.code << " " << c.station;
        EXPECT_EQ(length, text.size());
    }
}

TEST(KxProfParam, TextsNeedAHeightAndALayout)
{
    KxProfParam layout = StandardLayout();
    QString text = QStringLiteral("old");
    EXPECT_EQ(KxProfileSet::FormatElevation(-102.4, &layout, 2, 0, text), 8);
    EXPECT_EQ(text, QStringLiteral("-102.400"));
    layout.SetValue(2, 27, 1);
    layout.SetValue(2, 26, 2);
    KxProfileSet::FormatElevation(-102.4, &layout, 2, 0, text);
    EXPECT_EQ(text, QStringLiteral("102.40"));
    layout.SetValue(2, 18, 0.05);
    layout.SetValue(2, 25, 0.05);
    EXPECT_EQ(KxProfileSet::FormatStation(10.0, &layout, 2, 0, text, 0.0, 0.0), 0);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(KxProfileSet::FormatElevation(10.0, &layout, 2, 0, text), 0);
    EXPECT_EQ(KxProfileSet::FormatStation(10.0, nullptr, 2, 0, text, 0.0, 0.0), 0);
}
