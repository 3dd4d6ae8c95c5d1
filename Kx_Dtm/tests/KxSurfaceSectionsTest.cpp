// Cross sections and longitudinal profiles of a pavement book's design heights: the points at the alignment, the lane
// edges and extra offsets, what lies off the surface, and profiles of fewer than two points.

#include "surface/KxSurface.h"

#include "api/KxProfile.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace kxsurfacesectionstest
{
/// Straight alignment east over 0..200, gradient 100 m at 0 rising 2 %. Right lanes 3.5 m at -2.5 % (carrying the
/// gradient) and 0.5 m at 4 %, left lane 3.5 m at -2 %, over 0..100.
struct Road
{
    KxAxesFacade axes{nullptr};
    KxSurface book{&axes, QStringLiteral("A1")};
    const KxAxis* axis = nullptr;
    Road()
    {
        auto made = std::make_unique<KxAxis>(QStringLiteral("A1"), 0.0, 0.0, 200.0, 0.0, 0.0, 0.0, 0);
        made->AddVtElement(100.0, 104.0, 0.0, 200.0, 0.0, 0.0);
        axis = made.get();
        axes.AddAxis(std::move(made), 0);
        book.SetLaneName(1, QString(), 1, 1, 0);
        for (const double station : {0.0, 100.0}) {
            book.AddPoint(1, 3.5, station, -2.5, 7, 0.0, 0.0);
            book.AddPoint(2, 0.5, station, 4.0, 7, 0.0, 0.0);
            book.AddPoint(-1, 3.5, station, -2.0, 7, 0.0, 0.0);
        }
    }
};

KxDoubleArray Values(std::initializer_list<double> values)
{
    KxDoubleArray array;
    for (const double value : values)
        array.Add(value);
    return array;
}

/// The heights of the profile by offset (cross section) or station (longitudinal profile).
std::map<double, double> Heights(const KxProfile& profile, bool byOffset)
{
    std::map<double, double> heights;
    for (std::int64_t i = 0; i < profile.GetPointCount(); ++i) {
        const PTPROF& point = profile.GetPoint(i);
        heights[byOffset ? point.offset : point.station] = point.elevation;
    }
    return heights;
}

TEST(KxSurfaceSections, CrossSectionAtTheAlignmentTheLaneEdgesAndExtraOffsets)
{
    Road road;
    KxRecordingFeedback feedback;
    // At station 50 the gradient is 101 m; the edge of lane 1 lies 0.0875 m below the alignment.
    const auto section = road.book.InterpolateCrossSection(&road.axes, *road.axis, 50.0, 1050.0, Values({2.0, 9.0}), 1,
                                                           nullptr, 0.1, feedback, 0.0, 100.0);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetType(), KxProfile::kCrossSection);
    EXPECT_EQ(section->GetAxisDist(), 1050.0) << "stored under the profile station";
    const std::map<double, double> expected = {{0.0, 101.1875},
                                               {3.5, 101.1},
                                               {4.0, 101.12},
                                               {-3.5, 101.1875 - 0.07},
                                               {2.0, 101.1875 - 0.05}};
    const std::map<double, double> heights = Heights(*section, true);
    ASSERT_EQ(heights.size(), expected.size()) << "offset 9 lies off the surface";
    for (const auto& [offset, height] : expected) {
        ASSERT_TRUE(heights.count(offset)) << offset;
        EXPECT_NEAR(heights.at(offset), height, 1e-12) << offset;
    }
    EXPECT_FALSE(feedback.Percents().isEmpty());

    const auto bare = road.book.InterpolateCrossSection(&road.axes, *road.axis, 50.0, 50.0, Values({9.0}), 0, nullptr,
                                                        0.0, feedback, 0.0, 100.0);
    EXPECT_EQ(bare, nullptr) << "the alignment point alone";
    KxRecordingFeedback stop;
    stop.StopAtProgress(1);
    EXPECT_EQ(road.book.InterpolateCrossSection(&road.axes, *road.axis, 50.0, 50.0, KxDoubleArray(), 1, nullptr, 0.0,
                                                stop, 0.0, 100.0),
              nullptr)
        << "stopped";
}

TEST(KxSurfaceSections, LongitudinalProfileOverTheBooksStations)
{
    Road road;
    KxRecordingFeedback feedback;
    const auto profile = road.book.InterpolateProfile(&road.axes, *road.axis, Values({-10.0, 0.0, 50.0, 100.0, 150.0}),
                                                      1.0, nullptr, 0.0, feedback, 0.0, 100.0);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetType(), KxProfile::kLongSection);
    EXPECT_EQ(profile->GetAxisDist(), 1.0);
    // 1 m right: 0.025 m below the alignment point, which lies 0.0875 m above the gradient.
    const std::map<double, double> expected = {{0.0, 100.0625}, {50.0, 101.0625}, {100.0, 102.0625}};
    const std::map<double, double> heights = Heights(*profile, false);
    ASSERT_EQ(heights.size(), expected.size()) << "stations beyond the book give no point";
    for (const auto& [station, height] : expected)
        EXPECT_NEAR(heights.at(station), height, 1e-12) << station;
    EXPECT_EQ(road.book.InterpolateProfile(&road.axes, *road.axis, Values({-10.0, 50.0, 150.0}), 1.0, nullptr, 0.0,
                                           feedback, 0.0, 100.0),
              nullptr)
        << "one station inside";
}
} // namespace kxsurfacesectionstest
