// The bounding lines of a position at one station: rounding to the masks, horizon lines taken from a cross
// section (valid points only, near points left out, single points as 1 m lines), horizon elevations, automatic
// verticals at the smaller maximum and the larger minimum, extensions of +2, -2 and 0.00005 (with automatic sides
// left alone), and the table of combined side codes.

#include "profile_plans/KxStationAreas.h"

#include "KxProfRebTestFixture.h"
#include "api/KxProfile.h"

namespace kxstationareastest
{
using Line = KxStationAreas::Line;

/// A cross section with the points (offset, elevation) on horizon code 3 and 5, and an invalid point of code 3.
std::unique_ptr<KxProfile> Section(const std::vector<std::pair<double, double>>& upper,
                                   const std::vector<std::pair<double, double>>& lower)
{
    auto section = std::make_unique<KxProfile>(QStringLiteral("A1"));
    section->SetStation(10.0, 0);
    int number = 0;
    const auto add = [&](const std::vector<std::pair<double, double>>& points, int code, unsigned flags) {
        tag_OBJINFO info;
        KxObjectTypes::GetHorizonCode(code, &info, 1);
        for (const auto& [x, y] : points)
            section->AddPoint(QString::number(++number), x, 10.0, y, &info, flags);
    };
    add(upper, 3, 7);
    add(lower, 5, 7);
    add({{0.5, 500.0}}, 3, 5);
    return section;
}

void ExpectLine(const Line& line, const std::vector<std::pair<double, double>>& expected)
{
    ASSERT_EQ(line.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(line.x[i], expected[i].first, 1e-9) << i;
        EXPECT_NEAR(line.y[i], expected[i].second, 1e-9) << i;
    }
}
} // namespace kxstationareastest

using KxStationAreasTest = KxProfRebTest;

TEST_F(KxStationAreasTest, ValuesAreRoundedAsTheirMasks)
{
    EXPECT_DOUBLE_EQ(KxStationAreas::RoundProfileValue(1.23456789, 3), 1.2346);
    EXPECT_DOUBLE_EQ(KxStationAreas::RoundProfileValue(-1.23456789, 3), -1.2346);
    EXPECT_DOUBLE_EQ(KxStationAreas::RoundProfileValue(101.23456789, 1), 101.23457);
}

TEST_F(KxStationAreasTest, HorizonLinesTakeValidPointsAndMakeSinglePointsOneMetreLines)
{
    using namespace kxstationareastest;
    const auto section = Section({{-5.0, 100.0}, {-4.9995, 100.0}, {0.0, 101.123456}, {5.0, 100.0}}, {{2.0, 98.0}});
    ExpectLine(KxStationAreas::GetHorizonLine(section.get(), KxStationAreas::kUpper, 3),
               {{-5.0, 100.0}, {0.0, 101.12346}, {5.0, 100.0}});
    ExpectLine(KxStationAreas::GetHorizonLine(section.get(), KxStationAreas::kLower, 5), {{2.0, 98.0}, {3.0, 98.0}});
    ExpectLine(KxStationAreas::GetHorizonLine(section.get(), KxStationAreas::kLeft, 5), {{2.0, 98.0}, {2.0, 99.0}});
    EXPECT_EQ(KxStationAreas::GetHorizonLine(nullptr, KxStationAreas::kUpper, 3).size(), 0u);
    EXPECT_EQ(KxStationAreas::GetHorizonLine(section.get(), KxStationAreas::kUpper, 7).size(), 0u);
    EXPECT_NEAR(KxStationAreas::GetHorizonElevation(section.get(), 3, 2.5), 101.123456 - 1.123456 / 2.0, 1e-5);
    EXPECT_NEAR(KxStationAreas::GetHorizonElevation(section.get(), 3, 5.00005), 100.0 - 1.123456e-5, 1e-5);
    EXPECT_DOUBLE_EQ(KxStationAreas::GetHorizonElevation(section.get(), 3, 6.0), 0.0);
}

TEST_F(KxStationAreasTest, AutomaticVerticalsStandAtTheSmallerMaximumAndTheLargerMinimum)
{
    using namespace kxstationareastest;
    const auto upper = Section({{-10.0, 104.0}, {8.0, 104.0}, {12.0, 108.0}}, {});
    const auto lower = Section({}, {{-6.0, 96.0}, {10.0, 100.0}});
    ExpectLine(KxStationAreas::BuildAutoVertical(upper.get(), lower.get(), 3, 5, KxStationAreas::kRight),
               {{10.0, 100.0}, {10.0, 106.0}});
    ExpectLine(KxStationAreas::BuildAutoVertical(upper.get(), lower.get(), 3, 5, KxStationAreas::kLeft),
               {{-6.0, 96.0}, {-6.0, 104.0}});
    EXPECT_EQ(KxStationAreas::BuildAutoVertical(nullptr, lower.get(), 3, 5, KxStationAreas::kLeft).size(), 0u);
}

TEST_F(KxStationAreasTest, ExtensionsFollowTheEndSegmentsOrRunStraight)
{
    using namespace kxstationareastest;
    struct Case
    {
        int side;
        double value;
        bool leftAutomatic;
        bool rightAutomatic;
        std::vector<std::pair<double, double>> expected;
    } const cases[] = {
        {KxStationAreas::kUpper, 2.0, false, false, {{-1.2, -1.6}, {0, 0}, {3, 4}, {4.2, 5.6}}},
        {KxStationAreas::kUpper, -2.0, false, false, {{-2, 0}, {0, 0}, {3, 4}, {5, 4}}},
        {KxStationAreas::kUpper, 0.00005, false, false, {{0, 0}, {3, 4}}},
        {KxStationAreas::kLower, 2.0, true, false, {{0, 0}, {3, 4}, {4.2, 5.6}}},
        {KxStationAreas::kLower, 2.0, false, true, {{-1.2, -1.6}, {0, 0}, {3, 4}}},
        {KxStationAreas::kUpper, 2.0, true, true, {{0, 0}, {3, 4}}},
        // The sides run upwards when their first point is the lower.
        {KxStationAreas::kRight, -2.0, true, true, {{0, -2}, {0, 0}, {3, 4}, {3, 6}}},
    };
    for (const Case& c : cases) {
        Line line;
        line.x = {0.0, 0.00005, 3.0};
        line.y = {0.0, 0.0, 4.0};
        KxStationAreas::ExtendHorizon(line, c.value, c.side, c.leftAutomatic, c.rightAutomatic);
        ExpectLine(line, c.expected);
    }
    Line falling;
    falling.x = {5.0, 5.0};
    falling.y = {3.0, 0.0};
    KxStationAreas::ExtendHorizon(falling, -1.0, KxStationAreas::kLeft, false, false);
    ExpectLine(falling, {{5, 4}, {5, 3}, {5, 0}, {5, -1}});
}

TEST_F(KxStationAreasTest, SideCodesCombineAsTheirTable)
{
    struct Case
    {
        int a, b, merged;
    } const cases[] = {
        {1, 1, 1},    // equal
        {1, 3, 13},   // two plain codes: a corner
        {1, 32, 32},  // a plain, b a corner
        {13, 2, 13},  // a a corner, b plain
        {13, 14, 34}, // the same tens
        {31, 43, 14}, // a's tens is b's units
        {13, 32, 12}, // a's units is b's tens
        {13, 43, 14}, // the same units
        {12, 34, 12}, // nothing shared
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxStationAreas::MergeSideCodes(c.a, c.b), c.merged) << c.a << " " << c.b;
}
