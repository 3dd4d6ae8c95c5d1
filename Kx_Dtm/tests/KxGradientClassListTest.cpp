// KxGradientClassList: the class list of the colour-gradient display - settings from the model and from the stored
// text, the bounds, inserting levels, the automatic bands and the density factor; colours against the ramp computed
// here by hand (numpy is not on every machine): channel = start + truncate((end - start) * share), clamped.

#include "display/KxGradientClassList.h"

#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kxgradientclasslisttest
{
/// The ramp from the complement of the base (0xFFFFFF - base) at lo to the base at hi, channel by channel.
std::int32_t HandRampOfClasses(std::uint32_t base, double lo, double hi, double v)
{
    const std::uint32_t complement = 0xFFFFFF - base;
    std::uint32_t result = 0;
    for (int channel = 0; channel < 3; ++channel) {
        const double from = (complement >> (8 * channel)) & 0xFF;
        const double to = (base >> (8 * channel)) & 0xFF;
        const double value = std::clamp(from + std::trunc((to - from) * (v - lo) / (hi - lo)), 0.0, 255.0);
        result |= static_cast<std::uint32_t>(value) << (8 * channel);
    }
    return static_cast<std::int32_t>(result);
}

TEST(KxGradientClassList, FlatModelGetsARangeOfATenthMillimetre)
{
    KxGradientClassList classes;
    classes.SetRange(100.0, 100.0);
    EXPECT_EQ(classes.minElevation, 100.0);
    EXPECT_DOUBLE_EQ(classes.maxElevation, 100.0001);
}

TEST(KxGradientClassList, StoredTextsGiveTheirSettings)
{
    KxGradientClassList defaults;
    defaults.densityFactor = 2.0;
    defaults.SetGradientData(0.0, 0, 0, nullptr, nullptr, QStringLiteral("1.0|16776960"));
    EXPECT_EQ(defaults.interval, 1.0);
    EXPECT_EQ(defaults.baseColor, 0xFFFF00u);
    EXPECT_EQ(defaults.activePage, 0);
    EXPECT_EQ(defaults.levels, std::vector<double>{2.0}); // only the top entry
    EXPECT_EQ(defaults.colors, std::vector<std::int32_t>{0xFFFF00});

    KxGradientClassList stored;
    stored.densityFactor = 4.0;
    stored.SetGradientData(-1.0, 0, 0, nullptr, nullptr,
                           QStringLiteral("2.000|255|1|-1|100.000|65280|105.000|255|1.000|"));
    EXPECT_EQ(stored.interval, 2.0);
    EXPECT_EQ(stored.baseColor, 255u);
    EXPECT_EQ(stored.activePage, 1);
    EXPECT_EQ(stored.levels, (std::vector<double>{100.0, 105.0, 1.0, 4.0}));
    EXPECT_EQ(stored.colors, (std::vector<std::int32_t>{-1, 65280, 255, 255}));

    // An interval of its own keeps the model's settings; below 0.001 it becomes 0.001.
    KxGradientClassList own;
    own.SetGradientData(0.0001, 7, 0, nullptr, nullptr, QStringLiteral("2.000|255|1|-1|100.000|"));
    EXPECT_EQ(own.interval, 0.001);
    EXPECT_EQ(own.baseColor, 7u);
    EXPECT_EQ(own.Count(), 1);
}

TEST(KxGradientClassList, LongListsKeepTheFirst1500AndTheLast)
{
    std::vector<double> levels(2000);
    std::vector<std::int32_t> colors(2000);
    for (int i = 0; i < 2000; ++i) {
        levels[i] = i;
        colors[i] = i;
    }
    KxGradientClassList classes;
    classes.SetGradientData(1.0, 9, 1, &colors, &levels, QString());
    ASSERT_EQ(classes.Count(), 1502); // 1501 and the top entry
    EXPECT_EQ(classes.levels[1499], 1499.0);
    EXPECT_EQ(classes.levels[1500], 1999.0);
    std::uint32_t base = 0;
    std::vector<std::int32_t> outColors;
    std::vector<double> outLevels;
    classes.GetGradientData(base, &outColors, &outLevels);
    EXPECT_EQ(outLevels.size(), 1501u);
    EXPECT_EQ(base, 9u); // the top entry's colour on the individual page
}

TEST(KxGradientClassList, InsertAboveTheHighestLevelTakesTheWidenedRamp)
{
    KxGradientClassList classes;
    classes.SetRange(100.0, 120.0);
    classes.baseColor = 0x0000FF;
    classes.levels = {95.0, 106.0, 1.0};
    classes.colors = {-1, 7, 0x0000FF};
    const double tolerance = 0.2;
    ASSERT_TRUE(classes.InsertLevel(110.0, tolerance));
    EXPECT_EQ(classes.levels, (std::vector<double>{95.0, 106.0, 110.0, 1.0}));
    // The middle 108 of the band, on the ramp from 95 (the list's lowest) to 120: share 13 / 25.
    EXPECT_EQ(classes.colors[2], HandRampOfClasses(0x0000FF, 95.0, 120.0, 108.0));
    EXPECT_EQ(classes.colors[2], 0x7B7B84);
    EXPECT_EQ(classes.colors[3], 0x0000FF);
    // Within the tolerance of a level nothing is inserted.
    EXPECT_FALSE(classes.InsertLevel(106.0 + 0.9 * tolerance, tolerance));
    EXPECT_EQ(classes.Count(), 4);
    // Below the first level: the level goes first, its colour to the band above it.
    ASSERT_TRUE(classes.InsertLevel(90.0, tolerance));
    EXPECT_EQ(classes.levels.front(), 90.0);
    EXPECT_EQ(classes.colors[0], -1);
    // The middle 92.5 lies below the list's lowest level before the insert (95): the ramp is clamped there.
    EXPECT_EQ(classes.colors[1], HandRampOfClasses(0x0000FF, 95.0, 120.0, 92.5));
    EXPECT_EQ(classes.colors[1], 0xFFFF00);
}

TEST(KxGradientClassList, ClassesAndMovesFollowTheLevels)
{
    KxGradientClassList classes;
    classes.levels = {100.0, 105.0, 110.0, 1.0};
    classes.colors = {-1, 1, 2, 3};
    EXPECT_EQ(classes.ClassAt(99.0), 0);
    EXPECT_EQ(classes.ClassAt(100.0), 0);
    EXPECT_EQ(classes.ClassAt(104.0), 1);
    EXPECT_EQ(classes.ClassAt(105.0), 1);
    EXPECT_EQ(classes.ClassAt(111.0), 3);
    EXPECT_TRUE(classes.MoveLevel(1, 108.0));
    EXPECT_FALSE(classes.MoveLevel(0, 109.0)) << "two classes away";
    EXPECT_FALSE(classes.RemoveLevel(3)) << "the top entry stays";
    EXPECT_TRUE(classes.RemoveLevel(1));
    EXPECT_EQ(classes.levels, (std::vector<double>{100.0, 110.0, 1.0}));
}

TEST(KxGradientClassList, AutomaticBandsAreColouredInTheirMiddles)
{
    KxGradientClassList classes;
    classes.SetRange(100.0, 104.0);
    classes.baseColor = 0x00FFFF;
    classes.interval = 1.0;
    classes.UpdateDerived();
    const std::vector<KxGradientClassList::Entry> entries = classes.AutomaticEntries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].color, 0xFF0000);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(entries[k].level, 100.0 + k);
        EXPECT_EQ(entries[k].color, HandRampOfClasses(0x00FFFF, 100.0, 104.0, 100.0 + k - 0.5)) << k;
    }
    EXPECT_EQ(entries[1].color, 0xE01F1F); // share 0.125: 31
    EXPECT_EQ(entries[4].color, 0x00FFFF);
}

TEST(KxGradientClassList, DenserStopsAt1500BandsAndWiderHasNoLimit)
{
    KxGradientClassList classes;
    classes.SetRange(0.0, 1000.0);
    classes.interval = 1.0;
    KxRecordingFeedback feedback;
    EXPECT_FALSE(classes.Denser(feedback));
    EXPECT_EQ(classes.densityFactor, 1.0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().front(),
              QStringLiteral("Die Höhenstufen sind mit 0.5000m für eine sinnvolle Darstellungsgeschwindigkeit zu "
                             "dicht.\n\nDie Der Faktor für die Höhenstufen wird auf 1.0 gesetzt, so dass sich ein "
                             "Abstand von 1.0000m ergibt."));
    for (int i = 1; i <= 12; ++i) {
        classes.Wider();
        EXPECT_EQ(classes.densityFactor, std::ldexp(1.0, -i));
    }
    EXPECT_TRUE(classes.Denser(feedback));
    EXPECT_EQ(classes.densityFactor, std::ldexp(1.0, -11));
}
} // namespace kxgradientclasslisttest
