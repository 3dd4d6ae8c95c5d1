// KxDtmTrianglesAhead against a plain loop over the list: every triangle's corners and its answer handed out in
// the order of the list, each taken once and in that order, for lists shorter and longer than the read-ahead.

#include "model/KxDtmBase.h"
#include "model/KxDtmLineFinder.h"
#include "model/KxDtmTrianglesAhead.h"

#include "points/KxPointArray.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kxdtmtrianglesaheadtest
{
/// Corners that tell the triangle, the answer false for every fifth one (which still writes some numbers).
bool CornersForTest(std::int64_t k, std::int64_t* numbers)
{
    numbers[0] = 3 * k + 1;
    numbers[1] = 3 * k + 2;
    if (k % 5 == 3)
        return false;
    numbers[2] = 3 * k + 3;
    return true;
}
} // namespace kxdtmtrianglesaheadtest

TEST(KxDtmTrianglesAheadTest, HandsOutEveryTriangleAsThePlainLoopInTheOrderOfTheList)
{
    using namespace kxdtmtrianglesaheadtest;
    KxPointArray store(100, 0);
    KxDtmBase base(nullptr, &store);
    const KxDtmLineFinder lines(base);
    for (const std::int64_t count : {1, 2, 8, 9, 16, 17, 31, 32, 33, 100, 1000}) {
        SCOPED_TRACE(count);
        std::vector<std::int64_t> taken;
        const KxDtmTrianglesAhead::Corners cornersOf = [&taken](std::int64_t k, std::int64_t* numbers) {
            taken.push_back(k);
            return CornersForTest(k, numbers);
        };
        KxDtmTrianglesAhead ahead(count, cornersOf, lines);
        for (std::int64_t k = 0; k < count; ++k) {
            std::array<std::int64_t, 3> expected{}, got{};
            const bool any = CornersForTest(k, expected.data());
            ASSERT_EQ(ahead.Next(got.data()), any) << k;
            if (any)
                ASSERT_EQ(got, expected) << k;
            ASSERT_GT(static_cast<std::int64_t>(taken.size()), k);
        }
        ASSERT_EQ(static_cast<std::int64_t>(taken.size()), count);
        for (std::int64_t k = 0; k < count; ++k)
            ASSERT_EQ(taken[static_cast<std::size_t>(k)], k);
    }
}
