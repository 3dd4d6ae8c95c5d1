// The offsets list: the series of one add (anchored at 0 across the alignment), duplicates and the summary text.

#include "axistasks/KxOffsetList.h"

#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <vector>

namespace kxoffsetslisttest
{
// Fills the array through Add, so the result is sorted and free of duplicates whatever the order
// of the input.
KxDoubleArray Offsets(const std::vector<double>& values)
{
    KxDoubleArray offsets(1);
    for (const double value : values)
        KxOffsetList::Add(offsets, value);
    return offsets;
}

TEST(KxOffsetsList, TheSeriesOfAnAdd)
{
    struct Case
    {
        KxOffsetRequest request;
        std::vector<double> expected;
    };
    // A range across zero counts from 0, otherwise from its start: 2 to 12 by 5 gives 2, 7, 12. A
    // step longer than the range, as in 1 to 3 by 5, leaves the two ends. With only one limit set,
    // that limit is the single offset and the step has no effect.
    const Case cases[] = {
        {{true, true, -7, 12, 5}, {-5, 0, 5, 10}},
        {{true, true, 2, 12, 5}, {2, 7, 12}},
        {{true, true, -10, 10, 5}, {-10, -5, 0, 5, 10}},
        {{true, true, 1, 3, 5}, {1, 3}},
        {{true, false, 4, 0, 5}, {4}},
        {{false, true, 0, 6, 5}, {6}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxOffsetList::Series(c.request), c.expected) << c.request.start << " .. " << c.request.end;
}

TEST(KxOffsetsList, OffsetsWithinHalfAMillimetreAreOne)
{
    KxDoubleArray offsets = Offsets({5.0, -2.0});
    // Add returns the index of the new value in the sorted array, or -1 for a duplicate: 0.4 mm
    // from 5.0 is refused, 0.6 mm is inserted behind it at index 2.
    EXPECT_EQ(KxOffsetList::Add(offsets, 5.0004), -1);
    EXPECT_EQ(KxOffsetList::Add(offsets, 5.0006), 2);
    EXPECT_EQ(std::vector<double>(offsets.begin(), offsets.end()), (std::vector<double>{-2.0, 5.0, 5.0006}));
}

TEST(KxOffsetsList, TheSummaryShowsTheFirstTwoTheZeroAndTheLast)
{
    struct Case
    {
        std::vector<double> offsets;
        const char* text;
    };
    // Thirteen offsets, with values left out on both sides of zero, so the dots appear twice.
    std::vector<double> wide;
    for (int x = -30; x <= 30; x += 5)
        wide.push_back(x);
    const Case cases[] = {
        {{-10, -5, 0, 5}, "-10.000, -5.000, 0.000, 5.000"},
        {wide, "-30.000, -25.000 ... 0.000 ... 30.000"},
        {{-10, -5, 0, 5, 10}, "-10.000, -5.000, 0.000 ... 10.000"},
        {{2.5}, "2.500"},
        {{}, ""},
        {{-4, 0}, "-4.000, 0.000"},
        {{-8, -4, 0}, "-8.000, -4.000, 0.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxOffsetList::Summary(Offsets(c.offsets)), QLatin1String(c.text)) << c.text;
}
} // namespace kxoffsetslisttest
