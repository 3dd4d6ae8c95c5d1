// The texts of the view dialogs' lists (colours, contour levels, gradient table, slope classes) read back what they
// write and refuse what the view could not keep; and the colours the VIS-All export takes of the view.

#include "display/KxDtmViewTables.h"
#include "facade/KxDtmFacade.h"
#include "points/KxPointArray.h"

#include <gtest/gtest.h>

namespace kxdtmviewtablestest
{
TEST(KxDtmViewTables, ColoursAreWrittenAsRedGreenBlue)
{
    // Red sits in the lowest byte of the number: 0x12 is red, 0x34 green and 0x56 blue, so the
    // text shows the bytes in reverse. -1 stands for no colour and is written as a dash.
    EXPECT_EQ(KxDtmViewTables::ColorText(0x563412), QStringLiteral("#123456"));
    EXPECT_EQ(KxDtmViewTables::ColorText(-1), QStringLiteral("-"));
    struct Case
    {
        const char* text;
        bool ok;
        std::int32_t color;
    };
    // The hash sign may be left out and spaces around the text do not matter. A refused text
    // expects 7, the value set before the call, so the output must stay untouched on failure.
    const Case cases[] = {{"#123456", true, 0x563412}, {"00ff00", true, 0x00FF00}, {" - ", true, -1},
                          {"#12345", false, 7},        {"#GG0000", false, 7},      {"", false, 7}};
    for (const Case& c : cases) {
        std::int32_t color = 7;
        EXPECT_EQ(KxDtmViewTables::ParseColor(QString::fromLatin1(c.text), color), c.ok) << c.text;
        EXPECT_EQ(color, c.color) << c.text;
    }
}

TEST(KxDtmViewTables, LevelsTakeCommasAndRefuseWords)
{
    // The old 9.0 must be gone after reading: the list is replaced, not added to.
    std::vector<double> levels{9.0};
    // A comma is a decimal sign here, never a separator; semicolon and line break part the values.
    // So "100,5;101.25" holds two levels, 100.5 and 101.25.
    ASSERT_TRUE(KxDtmViewTables::ParseLevels(QStringLiteral(" 100,5;101.25\n 102 "), levels));
    EXPECT_EQ(levels, (std::vector<double>{100.5, 101.25, 102.0}));
    EXPECT_EQ(KxDtmViewTables::LevelsText(levels), QStringLiteral("100.500; 101.250; 102.000"));
    EXPECT_FALSE(KxDtmViewTables::ParseLevels(QStringLiteral("100; zehn"), levels));
    EXPECT_EQ(levels.size(), 3u); // unchanged by a refusal
    // An empty text is valid and clears the list, unlike the refused one above, which left the
    // three levels standing.
    ASSERT_TRUE(KxDtmViewTables::ParseLevels(QString(), levels));
    EXPECT_TRUE(levels.empty());
}

TEST(KxDtmViewTables, TheGradientTableKeepsOnlyWhatTheViewCanKeep)
{
    std::vector<double> levels;
    std::vector<std::int32_t> colors;
    // Each row is a level and a colour; blank rows are skipped. The dash is allowed here because
    // it stands in the first row.
    ASSERT_TRUE(
        KxDtmViewTables::ParseGradient(QStringLiteral("100 -\n\n101 #FF0000\n102,5 #00FF00\n"), levels, colors));
    EXPECT_EQ(levels, (std::vector<double>{100.0, 101.0, 102.5}));
    EXPECT_EQ(colors, (std::vector<std::int32_t>{-1, 0x0000FF, 0x00FF00}));
    EXPECT_EQ(KxDtmViewTables::GradientText(levels, colors),
              QStringLiteral("100.000 -\n101.000 #FF0000\n102.500 #00FF00"));
    // Refused in turn: a repeated level, a falling level, a dash after the first row, a row
    // without a colour and a row with a third word.
    for (const char* refused :
         {"100 #FF0000\n100 #00FF00", "100 #FF0000\n99 #00FF00", "100 #FF0000\n101 -", "100", "100 #FF0000 7"})
        EXPECT_FALSE(KxDtmViewTables::ParseGradient(QString::fromLatin1(refused), levels, colors)) << refused;
    // The loop runs to the limit inclusive, one row too many. The levels 0, 1, 2 and so on rise
    // and each has a colour, so the number of rows is the only ground for refusal.
    QString many;
    for (int k = 0; k <= KxDtmViewSettings::kMaxGradientEntries; ++k)
        many += QString::asprintf("%d #000000\n", k);
    EXPECT_FALSE(KxDtmViewTables::ParseGradient(many, levels, colors));
}

TEST(KxDtmViewTables, SlopeClassesGetTheInclinationOfTheirText)
{
    std::vector<KxDtmSlopeClass> classes;
    // Fields are trimmed, the description may be empty and a dash is again no colour. 1:50 gives
    // the inclination 1/50 = 0.02, 10% gives 0.1.
    ASSERT_TRUE(KxDtmViewTables::ParseSlopeClasses(QStringLiteral("1:50; eben ;#00FF00\n10%;;-"), classes));
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0].text, QStringLiteral("1:50"));
    EXPECT_EQ(classes[0].description, QStringLiteral("eben"));
    EXPECT_NEAR(classes[0].inclination, 0.02, 1e-15);
    EXPECT_NEAR(classes[1].inclination, 0.1, 1e-15);
    EXPECT_EQ(classes[1].color, -1);
    EXPECT_EQ(KxDtmViewTables::SlopeClassesText(classes), QStringLiteral("1:50;eben;#00FF00\n10%;;-"));
    // Refused in turn: no slope text, no colour field, and a colour that is a word.
    for (const char* refused : {";eben;#00FF00", "1:50;eben", "1:50;eben;rot"})
        EXPECT_FALSE(KxDtmViewTables::ParseSlopeClasses(QString::fromLatin1(refused), classes)) << refused;
}

TEST(KxDtmViewTables, VisAllTakesLineColoursAsStoredAndContourColoursThroughTheContrast)
{
    KxPointArray store{10, 0};
    KxDtmFacade facade{&store};
    KxDtmViewSettings& view = facade.GetViewSettings();
    // Four different colours, so that each result shows which field it was taken from.
    view.lineColor[KxDtmViewSettings::kOtherLines] = 0x111111;
    view.lineColor[KxDtmViewSettings::kBreaklines] = 0x222222;
    view.equidistantColor = 0x333333;
    view.individualColor = 0x444444;
    view.contourFlags = 1;
    // The contrast function flips all 24 colour bits: 0x333333 becomes 0xCCCCCC. The line colours,
    // numbers 0 and 3, must come back without that change.
    const auto inverted = [](std::uint32_t color) { return ~color & 0xFFFFFF; };
    EXPECT_EQ(facade.GetVISAllColor(0, inverted), 0x111111u);
    EXPECT_EQ(facade.GetVISAllColor(3, inverted), 0x222222u);
    EXPECT_EQ(facade.GetVISAllColor(1, inverted), 0xCCCCCCu);
    EXPECT_EQ(facade.GetVISAllColor(2, inverted), 0u); // individual lines switched off
    EXPECT_EQ(facade.GetVISAllColor(4, inverted), 0u);
    // Value 1 of the flags switches on the equidistant lines and value 2 the individual ones, so
    // the two results swap. With an empty function the contour colour is passed on as stored.
    view.contourFlags = 2;
    EXPECT_EQ(facade.GetVISAllColor(1, {}), 0u);
    EXPECT_EQ(facade.GetVISAllColor(2, {}), 0x444444u);
}
} // namespace kxdtmviewtablestest
