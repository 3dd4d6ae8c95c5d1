/*
 * Feeds eleven values into a list that holds ten and checks order, total, displacement and the
 * range check.
 */
#include "network/KxWorstObs.h"

#include <gtest/gtest.h>

TEST(KxWorstObsTest, KeepsTheTenLargestInDescendingOrderWithTheEarlierOfEqualsFirst)
{
    KxWorstObs worst;
    const double values[] = {1.0, 5.0, 3.0, 9.0, 2.0, 7.0, 5.0, 8.0, 4.0, 6.0, 0.5};
    for (int k = 0; k < 11; ++k)
        worst.Add(k, values[k], 0.1 * k, k % 3);
    EXPECT_EQ(worst.GetTotal(), 11);
    ASSERT_EQ(worst.GetCount(), 10);
    // The two 5.0 stand as indices 1 and 6; index 10 with 0.5 finds no place.
    const std::int64_t expected[] = {3, 7, 5, 9, 1, 6, 8, 2, 4, 0};
    for (int k = 0; k < 10; ++k) {
        double nv = 0.0;
        EXPECT_EQ(worst.GetAt(k, &nv, nullptr, nullptr), expected[k]) << k;
        EXPECT_DOUBLE_EQ(nv, values[expected[k]]);
    }
    // 10.0 goes in front and pushes out index 0 (1.0), leaving index 4 (2.0) last.
    worst.Add(20, 10.0, 0.0, 0);
    double nv = 0.0;
    EXPECT_EQ(worst.GetAt(0, &nv, nullptr, nullptr), 20);
    EXPECT_EQ(worst.GetAt(9, &nv, nullptr, nullptr), 4) << "the smallest entry fell off";
    EXPECT_THROW(worst.GetAt(10, nullptr, nullptr, nullptr), std::out_of_range);
}
