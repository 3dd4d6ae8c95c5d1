// KxNASRead::CheckExtents: the window tests of single points and of vertex lists against an area of interest.

#include "nas/KxNASRead.h"
#include "geometry/KxRect.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Feeds hand-picked coordinates to the two forms of CheckExtents, one for a single point and one
// for parallel x and y arrays with a count, and compares the 1 or 0 that comes back. The value
// 1e100 marks an unset coordinate and is refused whatever the area is, while an empty or null area
// lets coordinates pass that are set.
struct NASReadPointCase
{
    double x;
    double y;
    bool withArea; ///< the window 10..20 x 100..200, else an empty one
    int expected;
    const char* what;
};

TEST(KxNASReadTest, PointPassesWhenSetAndInsideTheArea)
{
    const NASReadPointCase cases[] = {
        {15, 150, true, 1, "inside"},
        {10, 100, true, 1, "on the lower left corner"},
        {20, 200, true, 1, "on the upper right corner"},
        {20.001, 150, true, 0, "east of the window"},
        {15, 99.999, true, 0, "south of the window"},
        {-5000, 7, false, 1, "anywhere without a window"},
        {1e100, 150, true, 0, "x not set"},
        {15, 1e100, false, 0, "y not set, even without a window"},
    };
    for (const NASReadPointCase& c : cases) {
        KxRect area;
        // The corners go in upper right first and lower left second; the constructor in the line
        // test gets the same window the other way round.
        if (c.withArea) area.SetRect(20, 200, 10, 100);
        EXPECT_EQ(KxNASRead::CheckExtents(c.x, c.y, &area), c.expected) << c.what;
    }
    EXPECT_EQ(KxNASRead::CheckExtents(1.0, 2.0, nullptr), 1) << "no area is an empty area";
    EXPECT_EQ(KxNASRead::CheckExtents(1e100, 2.0, nullptr), 0);
}

TEST(KxNASReadTest, LinePassesWhenOneVertexLiesInsideAndNoneIsUnset)
{
    KxRect area(10, 100, 20, 200);
    const KxRect empty;
    const std::vector<double> xs{0, 15, 30};
    const std::vector<double> ys{0, 150, 300};
    EXPECT_EQ(KxNASRead::CheckExtents(xs.data(), ys.data(), 3, &area), 1) << "the middle vertex lies inside";
    EXPECT_EQ(KxNASRead::CheckExtents(xs.data(), ys.data(), 1, &area), 0) << "only the first vertex counts";
    EXPECT_EQ(KxNASRead::CheckExtents(xs.data(), ys.data(), 0, &empty), 0) << "no vertices";
    EXPECT_EQ(KxNASRead::CheckExtents(xs.data(), ys.data(), 3, &empty), 1);

    // Vertices 0 and 2 lie inside the window, so a result of 0 can only come from the unset x
    // between them.
    const std::vector<double> gapXs{15, 1e100, 16};
    const std::vector<double> gapYs{150, 150, 160};
    EXPECT_EQ(KxNASRead::CheckExtents(gapXs.data(), gapYs.data(), 3, &area), 0) << "an unset vertex fails the line";
    EXPECT_EQ(KxNASRead::CheckExtents(gapXs.data(), gapYs.data(), 3, &empty), 0);
}
} // namespace
