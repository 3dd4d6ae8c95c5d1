#pragma once
// The points a lane of a pavement book read from a file is expected to hold: station, width, crossfall and flags.

#include "surface/KxLane.h"

#include <gtest/gtest.h>

#include <vector>

namespace kxsurfacetest
{
struct Point
{
    double station, width, crossfall;
    unsigned flags;
};

inline void ExpectPoints(const KxLane* lane, const std::vector<Point>& expected)
{
    ASSERT_NE(lane, nullptr);
    ASSERT_EQ(lane->GetPointCount(), static_cast<int>(expected.size())) << lane->GetIndex();
    for (size_t i = 0; i < expected.size(); ++i) {
        const PTSURF& point = lane->GetPoint(static_cast<int>(i));
        EXPECT_NEAR(point.station, expected[i].station, 1e-9) << lane->GetIndex() << " " << i;
        EXPECT_NEAR(point.width, expected[i].width, 1e-9) << lane->GetIndex() << " " << i;
        EXPECT_NEAR(point.crossfall, expected[i].crossfall, 1e-9) << lane->GetIndex() << " " << i;
        EXPECT_EQ(point.flags, expected[i].flags) << lane->GetIndex() << " " << i;
    }
}
} // namespace kxsurfacetest
