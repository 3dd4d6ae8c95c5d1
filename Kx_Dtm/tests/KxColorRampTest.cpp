// KxColorRamp: the ramp's check and messages, the inclination notations, and the ramp put into elevation and slope
// class lists; the colours of the class lists against the channel blend computed here by hand and against numpy, the
// bands and values outside the ramp against numpy (tests/data/display/ramp_colors.py):
// channel = start + truncate((end - start) * (v - a) / (b - a)), clamped to 0..255.

#include "display/KxColorRamp.h"

#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <QStringList>

namespace kxcolorramptest
{
// Expected colour of one value, computed apart from the ramp under test. a is where c0 holds and b
// where c1 holds; they must differ, since b - a divides. With 0xFF0000 to 0x00FF00 over 101..110,
// v = 103 gives blue 255 - trunc(56.67) = 199 and green 56, so 0xC73800.
std::int32_t HandBlendOfRamp(std::uint32_t c0, std::uint32_t c1, double a, double b, double v)
{
    std::uint32_t result = 0;
    for (int channel = 0; channel < 3; ++channel) {
        // Channel 0 is the lowest byte and channel 2 the one at bits 16 to 23; bits above those
        // are ignored.
        const double from = (c0 >> (8 * channel)) & 0xFF;
        const double to = (c1 >> (8 * channel)) & 0xFF;
        // The change is truncated toward zero before it is added, not the sum: a fall of 56.67
        // from 255 gives 199, while truncating 198.33 would give 198. The clamp serves values
        // outside a..b: v = 100 on 101..110 would make a channel falling from 255 come to 283.
        const double value = std::clamp(from + std::trunc((to - from) * (v - a) / (b - a)), 0.0, 255.0);
        result |= static_cast<std::uint32_t>(value) << (8 * channel);
    }
    // The top byte stays 0, so a blended colour is never negative and cannot be mistaken for the
    // -1 of a start entry.
    return static_cast<std::int32_t>(result);
}

// Nothing is checked here, so tests can also build ramps that CheckRamp refuses. The two colours
// are fixed, one channel falling and one rising; tests that need others overwrite them afterwards.
KxColorRamp RampOf(double from, double to, double step)
{
    KxColorRamp ramp;
    ramp.from = from;
    ramp.to = to;
    ramp.step = step;
    ramp.colorFrom = 0xFF0000;
    ramp.colorTo = 0x00FF00;
    return ramp;
}

TEST(KxColorRamp, CheckRefusesBadRampsWithTheirMessages)
{
    struct Case
    {
        double from, to, step;
        bool ok;
        const char16_t* message;
    };
    // The count of steps decides the second pair of refusals: 10 / 0.005 = 2000 is over 1000, and
    // 10 / 20 gives no whole step. Equal limits are refused like reversed ones. A step of 0.00005
    // is positive but gets the message for zero.
    const Case cases[] = {
        {100.0, 110.0, 1.0, true, u""},
        {100.0, 110.0, 10.0, true, u""},
        {100.0, 110.0, 0.005, false, u"Aus den eingegebenen Werten ergeben sich keine oder mehr als 1000 Abstufungen!"},
        {100.0, 110.0, 20.0, false, u"Aus den eingegebenen Werten ergeben sich keine oder mehr als 1000 Abstufungen!"},
        {110.0, 100.0, 1.0, false, u"Der Anfangswert 110.000000 muss kleiner als der Endwert 100.000000 sein."},
        {100.0, 100.0, 1.0, false, u"Der Anfangswert 100.000000 muss kleiner als der Endwert 100.000000 sein."},
        {100.0, 110.0, 0.0, false, u"Bitte verwenden Sie eine Schrittweite größer als 0.0!"},
        {100.0, 110.0, -1.0, false, u"Bitte verwenden Sie eine Schrittweite größer als 0.0!"},
        {100.0, 110.0, 0.00005, false, u"Bitte verwenden Sie eine Schrittweite größer als 0.0!"},
    };
    for (const Case& c : cases) {
        KxRecordingFeedback silent;
        // With the fourth argument false the verdict comes back and no message is raised, even for
        // a refused ramp.
        EXPECT_EQ(KxColorRamp::CheckRamp(c.from, c.to, c.step, false, silent), c.ok) << c.step;
        EXPECT_TRUE(silent.Questions().isEmpty());
        KxRecordingFeedback told;
        KxColorRamp::CheckRamp(c.from, c.to, c.step, true, told);
        if (c.ok) {
            EXPECT_TRUE(told.Questions().isEmpty());
            // An accepted ramp has no message, so front() below would be called on an empty list.
            continue;
        }
        // Asserted, not just expected, because the lines below read the first entry.
        ASSERT_EQ(told.Questions().size(), 1);
        EXPECT_EQ(told.Messages().front(), QString::fromUtf16(c.message));
        EXPECT_EQ(told.Questions().front().question.module, QStringLiteral("DtmView"));
        EXPECT_EQ(told.Questions().front().question.picture, 1085u);
    }
}

TEST(KxColorRamp, InclinationTakesTheNotationOfTheReference)
{
    EXPECT_EQ(KxColorRamp::FormatInclination(0.15, QStringLiteral("10 %")), QStringLiteral("15.0000 %"));
    EXPECT_EQ(KxColorRamp::FormatInclination(0.5, QStringLiteral("1 : 2")), QStringLiteral("1 : 2.0000"));
    // A reference with both a colon and a percent sign counts as a ratio: 1 / 0.3 = 3.3333.
    EXPECT_EQ(KxColorRamp::FormatInclination(0.3, QStringLiteral("1:3 %")), QStringLiteral("1 : 3.3333"));
    // Neither sign in the reference: the inclination is written as a plain number with four
    // decimals.
    EXPECT_EQ(KxColorRamp::FormatInclination(0.25, QStringLiteral("0.1")), QStringLiteral("0.2500"));
    // No reciprocal of 0: the plain number, whose inclination is 0 again.
    EXPECT_EQ(KxColorRamp::FormatInclination(0.0, QStringLiteral("1 : 2")), QStringLiteral("0.0000"));
}

TEST(KxColorRamp, ElevationRampOnListWithoutLowerEntries)
{
    const KxColorRamp ramp = RampOf(100.0, 110.0, 1.0);
    // The last entry is the top one by its position, not by its value: 2.0 lies below the ramp and
    // still is not treated as a lower entry.
    std::vector<double> levels = {2.0};
    std::vector<std::int32_t> colors = {0x123456};
    ramp.ApplyToClasses(levels, colors);
    // Start, nine steps from 101 to 109, the end and the top entry make 12.
    ASSERT_EQ(levels.size(), 12u);
    ASSERT_EQ(colors.size(), 12u);
    EXPECT_EQ(levels[0], 100.0);
    // With no lower entry to copy and none to take a colour from, the start gets -1.
    EXPECT_EQ(colors[0], -1);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_NEAR(levels[k], 100.0 + k, 1e-9);
        // The blend runs from the first step, 101, and not from the start value 100, since the
        // start entry has a colour of its own.
        EXPECT_EQ(colors[k], HandBlendOfRamp(0xFF0000, 0x00FF00, 101.0, 110.0, 100.0 + k)) << k;
    }
    EXPECT_EQ(colors[1], 0xFF0000); // 101 exactly the start colour
    EXPECT_EQ(colors[5], 0x8E7100); // 105: blue 255 - trunc(255 * 4 / 9) = 142, green trunc(113.3) = 113
    // Compared exactly: the end is the ramp's own limit, whereas the steps before it are allowed a
    // rounding error.
    EXPECT_EQ(levels[10], 110.0);
    EXPECT_EQ(colors[10], 0x00FF00);
    EXPECT_EQ(levels[11], 2.0); // the top entry stays
    EXPECT_EQ(colors[11], 0x123456);
}

// 95 and 98 lie below the ramp and 112 above it, so they stay with their colours. 103 lies inside
// and its level goes, but its colour 0x22 passes to the start entry at 100.
TEST(KxColorRamp, ElevationRampKeepsTheEntriesBelowAndAbove)
{
    // With a step of 5 the blend covers 105 to 110, so the two levels after the start show the
    // pure start and end colours.
    const KxColorRamp ramp = RampOf(100.0, 110.0, 5.0);
    std::vector<double> levels = {95.0, 98.0, 103.0, 112.0, 1.0};
    std::vector<std::int32_t> colors = {-1, 0x11, 0x22, 0x33, 0x44};
    ramp.ApplyToClasses(levels, colors);
    EXPECT_EQ(levels, (std::vector<double>{95.0, 98.0, 100.0, 105.0, 110.0, 112.0, 1.0}));
    // The start takes the colour of the first entry not copied, the first step the start colour.
    EXPECT_EQ(colors, (std::vector<std::int32_t>{-1, 0x11, 0x22, 0xFF0000, 0x00FF00, 0x33, 0x44}));
}

// Both overloads of ApplyToClasses are tried, each with a different fault: a start above the end
// for elevations, a step of 0 for slopes. Neither may change its list before the ramp is found
// valid.
TEST(KxColorRamp, InvalidRampLeavesTheListAlone)
{
    std::vector<double> levels = {100.0, 1.0};
    std::vector<std::int32_t> colors = {-1, 7};
    RampOf(110.0, 100.0, 1.0).ApplyToClasses(levels, colors);
    EXPECT_EQ(levels, (std::vector<double>{100.0, 1.0}));
    std::vector<KxDtmSlopeClass> classes;
    // The two texts are well formed, so it is the step alone that makes this ramp invalid.
    RampOf(0.0, 1.0, 0.0).ApplyToClasses(classes, QStringLiteral("0 %"), QStringLiteral("100 %"));
    EXPECT_TRUE(classes.empty());
}

TEST(KxColorRamp, SlopeRampWritesItsTextsInTheStartNotation)
{
    struct Case
    {
        const char16_t* fromText;
        const char16_t* toText;
        double from, to, step;
        std::vector<const char16_t*> texts;
    };
    const Case cases[] = {
        {u"10 %", u"50 %", 0.1, 0.5, 0.1, {u"20.0000 %", u"30.0000 %", u"40.0000 %", u"50 %"}},
        {u"1 : 2", u"1 : 1", 0.5, 1.0, 0.25, {u"1 : 1.3333", u"1 : 1"}},
    };
    for (const Case& c : cases) {
        // The list starts empty, so the first class is the first step, from + step, and not the
        // start itself.
        std::vector<KxDtmSlopeClass> classes;
        RampOf(c.from, c.to, c.step)
            .ApplyToClasses(classes, QString::fromUtf16(c.fromText), QString::fromUtf16(c.toText));
        ASSERT_EQ(classes.size(), c.texts.size()) << QString::fromUtf16(c.fromText).toStdString(); // no start class without classes below it
        for (std::size_t i = 0; i < classes.size(); ++i) {
            EXPECT_EQ(classes[i].text, QString::fromUtf16(c.texts[i]));
            // A newly made class has no description to inherit and repeats its text.
            EXPECT_EQ(classes[i].description, classes[i].text);
            EXPECT_NEAR(classes[i].inclination, c.from + (i + 1) * c.step, 1e-9);
            // The expected colour uses the class's own inclination, not a recomputed one. From 0.2
            // to 0.5 the step at 0.3 changes a channel by 255 / 3 = 85, a whole number, where a
            // difference in the last digit could move the truncation by one.
            EXPECT_EQ(classes[i].color, HandBlendOfRamp(0xFF0000, 0x00FF00, c.from + c.step, c.to,
                                                        classes[i].inclination));
        }
        EXPECT_EQ(classes.back().color, 0x00FF00);
    }
}

TEST(KxColorRamp, SlopeRampKeepsTheClassesOutsideIt)
{
    // The ramp makes classes at 0.3 and 0.5; a start class at 0.1 is added because the list has a
    // class below it.
    const KxColorRamp ramp = RampOf(0.1, 0.5, 0.2);
    std::vector<KxDtmSlopeClass> classes = {{0.05, QStringLiteral("5 %"), QStringLiteral("flach"), 1},
                                            {0.1, QStringLiteral("10 %"), QStringLiteral("mittel"), 2},
                                            {0.3, QStringLiteral("30 %"), QStringLiteral("weg"), 3},
                                            {0.8, QStringLiteral("80 %"), QStringLiteral("steil"), 4}};
    ramp.ApplyToClasses(classes, QStringLiteral("10 %"), QStringLiteral("50 %"));
    // 5 % and 80 % are kept, 10 % becomes the start class, and the old 30 % is replaced by the
    // ramp's own step.
    ASSERT_EQ(classes.size(), 5u);
    EXPECT_EQ(classes[0].description, QStringLiteral("flach"));
    // The start class at the limit of an old class keeps that class's description and colour.
    EXPECT_EQ(classes[1].text, QStringLiteral("10 %"));
    EXPECT_EQ(classes[1].description, QStringLiteral("mittel"));
    EXPECT_EQ(classes[1].color, 2);
    // The four decimals show that this is the new step and not the old class "weg" with its text
    // "30 %".
    EXPECT_EQ(classes[2].text, QStringLiteral("30.0000 %"));
    EXPECT_EQ(classes[2].color, 0xFF0000);
    EXPECT_EQ(classes[3].text, QStringLiteral("50 %"));
    EXPECT_EQ(classes[4].description, QStringLiteral("steil"));

    // Every class below the start: the start class takes the start colour and the start text.
    std::vector<KxDtmSlopeClass> below = {{0.05, QStringLiteral("5 %"), QStringLiteral("flach"), 1}};
    ramp.ApplyToClasses(below, QStringLiteral("10 %"), QStringLiteral("50 %"));
    // The kept 5 %, the start class, the step at 30 % and the end; there is nothing above the ramp
    // to follow.
    ASSERT_EQ(below.size(), 4u);
    EXPECT_EQ(below[1].description, QStringLiteral("10 %"));
    EXPECT_EQ(below[1].color, 0xFF0000);
    // Another start class description when the limits differ.
    std::vector<KxDtmSlopeClass> differ = {{0.05, QStringLiteral("5 %"), QStringLiteral("flach"), 1},
                                           {0.2, QStringLiteral("20 %"), QStringLiteral("mittel"), 2}};
    ramp.ApplyToClasses(differ, QStringLiteral("10 %"), QStringLiteral("50 %"));
    EXPECT_EQ(differ[1].description, QStringLiteral("10 %"));
    // The colour still comes from the first class not below the start, here 20 %, although its
    // description is not taken over.
    EXPECT_EQ(differ[1].color, 2);
}
// The bands of ramps with colours rising and falling in every channel, of many steps and of steps that do not divide
// the range, and the colour of values beyond the ramp (clamped), against numpy's channel blend.
TEST(KxColorRamp, BandsAndOutsideValuesEqualNumpysChannelBlend)
{
    struct Case
    {
        double from, to, step;
        std::uint32_t colorFrom, colorTo;
    } cases[] = {{100.0, 110.0, 1.0, 0xFF0000, 0x00FF00},
                 {0.0, 7.5, 0.7, 0x123456, 0xFEDCBA},
                 {-5.0, 5.0, 0.25, 0x0000FF, 0xFF00FF},
                 {100.0, 105.0, 0.005, 0x00FF80, 0x804000},
                 {12.3, 14.1, 0.3, 0xFFFFFF, 0x000000}};
    for (const Case& c : cases) {
        KxColorRamp ramp = RampOf(c.from, c.to, c.step);
        ramp.colorFrom = c.colorFrom;
        ramp.colorTo = c.colorTo;
        const std::vector<KxColorRamp::Band> bands = ramp.Bands();
        // The last band is compared on its own and the indices below use size() - 1, so there must
        // be at least one band before it.
        ASSERT_GE(bands.size(), 2u) << c.from << " " << c.to;
        // The band ending at the end value takes the end colour outright; the ones before it blend.
        QStringList arguments{QStringLiteral("%1 %2 %3 %4")
                                  .arg(c.colorFrom)
                                  .arg(c.colorTo)
                                  .arg(c.from + c.step, 0, 'g', 17)
                                  .arg(c.to, 0, 'g', 17)};
        // Seventeen significant digits carry a double through text unchanged, so the script blends
        // the very value the ramp used. The last band is left out.
        for (std::size_t k = 0; k + 1 < bands.size(); ++k) arguments << QString::number(bands[k].end, 'g', 17);
        // The start value counts as outside, too: the blend begins one step later, so c.from has
        // to clamp just like values far below it.
        const double outside[] = {c.from, c.from - 3.0 * c.step, c.to + c.step, c.to + 10.0};
        for (double v : outside) arguments << QString::number(v, 'g', 17);
        QString missing, error;
        const QStringList colours = kxtest::RunPythonOracle(
            kxtest::DataFolder() + QStringLiteral("/display/ramp_colors.py"), arguments, missing, error);
        // This ends the whole test, not just the current case, when the script cannot be run.
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // The first argument holds the four ramp values and gives no result; each further one
        // gives one colour. The indexing below relies on this count.
        ASSERT_EQ(colours.size(), arguments.size() - 1);
        for (std::size_t k = 0; k + 1 < bands.size(); ++k)
            EXPECT_EQ(bands[k].color, colours[qsizetype(k)].toUInt()) << c.from << " band " << k;
        EXPECT_EQ(bands.back().color, c.colorTo);
        // The results come back in the order of the arguments: with n bands, entries 0 to n - 2
        // belong to bands and the outside values start at n - 1.
        for (std::size_t i = 0; i < std::size(outside); ++i)
            EXPECT_EQ(ramp.ColorAt(outside[i]), colours[qsizetype(bands.size() - 1 + i)].toUInt())
                << c.from << " outside " << outside[i];
    }
}

// The ramp put into a list without lower entries - 100 to 110 by 1 as the first case - gives the start with -1, every
// step coloured as numpy blends it from the first step (the start colour) to the end, and the end in the end colour.
TEST(KxColorRamp, ClassListColoursEqualNumpysChannelBlend)
{
    struct Case
    {
        double from, to, step;
        std::uint32_t colorFrom, colorTo;
    } cases[] = {{100.0, 110.0, 1.0, 0xFF0000, 0x00FF00},
                 {431.27, 517.9, 2.5, 0x3C8AF0, 0x0A1B2C},
                 {-2.0, 3.0, 0.3, 0x00FFFF, 0xFF00FF}};
    for (const Case& c : cases) {
        KxColorRamp ramp = RampOf(c.from, c.to, c.step);
        ramp.colorFrom = c.colorFrom;
        ramp.colorTo = c.colorTo;
        std::vector<double> levels = {1.0};
        std::vector<std::int32_t> colors = {0x123456};
        ramp.ApplyToClasses(levels, colors);
        // The least list that the checks below can index: start, one step, end and top entry.
        ASSERT_GE(levels.size(), 4u);
        EXPECT_EQ(levels.front(), c.from);
        EXPECT_EQ(colors.front(), -1);
        // The last entry is the old top one, so the end of the ramp is the one before it.
        EXPECT_EQ(levels[levels.size() - 2], c.to);
        EXPECT_EQ(colors[colors.size() - 2], std::int32_t(c.colorTo));
        QStringList arguments{QStringLiteral("%1 %2 %3 %4")
                                  .arg(c.colorFrom)
                                  .arg(c.colorTo)
                                  .arg(c.from + c.step, 0, 'g', 17)
                                  .arg(c.to, 0, 'g', 17)};
        // Start, end and top entry are not blended and are left out; with 12 levels k runs from 1
        // to 9.
        for (std::size_t k = 1; k + 2 < levels.size(); ++k) arguments << QString::number(levels[k], 'g', 17);
        QString missing, error;
        const QStringList expected = kxtest::RunPythonOracle(
            kxtest::DataFolder() + QStringLiteral("/display/ramp_colors.py"), arguments, missing, error);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // One result for each level sent: all but the start, the end and the top entry.
        ASSERT_EQ(expected.size(), qsizetype(levels.size() - 3));
        EXPECT_EQ(std::uint32_t(colors[1]), c.colorFrom) << "the first step exactly the start colour";
        for (std::size_t k = 1; k + 2 < levels.size(); ++k) {
            EXPECT_NEAR(levels[k], c.from + double(k) * c.step, 1e-9);
            // Results count from 0 but the first step is level 1, hence k - 1.
            EXPECT_EQ(std::uint32_t(colors[k]), expected[qsizetype(k - 1)].toUInt()) << c.from << " step " << k;
        }
    }
}
} // namespace kxcolorramptest
