// Tests of the zero-initialised number array: small and large blocks start at zero, a copy owns its own
// elements, shrinking keeps the first elements.

#include "utilities/KxZeroedArray.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>

TEST(KxZeroedArrayTest, EveryElementOfANewArrayIsZeroForSmallAndLargeBlocks)
{
    // A handful of elements comes from the allocator's pools, two million from fresh pages of the system.
    for (const std::size_t count : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, std::size_t{2000000}}) {
        {
            // A block of the same size freed just before, written full, is not what the next array shows.
            KxZeroedArray<double> dirty(count);
            for (std::size_t i = 0; i < count; ++i)
                dirty[i] = 1.5;
        }
        KxZeroedArray<double> array(count);
        ASSERT_EQ(array.size(), count);
        EXPECT_FALSE(array.empty());
        std::size_t nonZero = 0;
        for (std::size_t i = 0; i < count; ++i)
            nonZero += array[i] != 0.0 ? 1 : 0;
        EXPECT_EQ(nonZero, 0u) << count;
    }
    const KxZeroedArray<std::int64_t> none(0);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.data(), nullptr);
}

TEST(KxZeroedArrayTest, ACopyHoldsTheValuesAndChangesApartFromTheOriginal)
{
    KxZeroedArray<double> original(5);
    original[1] = 2.25;
    original[4] = -7.0;
    KxZeroedArray<double> copy;
    copy = original;
    ASSERT_EQ(copy.size(), 5u);
    EXPECT_EQ(copy[0], 0.0);
    EXPECT_EQ(copy[1], 2.25);
    EXPECT_EQ(copy[4], -7.0);
    copy[1] = 9.0;
    EXPECT_EQ(original[1], 2.25);
    EXPECT_NE(copy.data(), original.data());
}

TEST(KxZeroedArrayTest, ShrinkKeepsTheFirstElementsAndNeverGrows)
{
    KxZeroedArray<double> array(4);
    for (std::size_t i = 0; i < 4; ++i)
        array[i] = static_cast<double>(i + 1);
    array.Shrink(9);
    EXPECT_EQ(array.size(), 4u);
    array.Shrink(2);
    ASSERT_EQ(array.size(), 2u);
    EXPECT_EQ(array[0], 1.0);
    EXPECT_EQ(array[1], 2.0);
    const KxZeroedArray<double> copy(array);
    EXPECT_EQ(copy.size(), 2u);
    array.clear();
    EXPECT_TRUE(array.empty());
}
