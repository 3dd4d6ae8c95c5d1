// The ellipse, reliability and distance-pair lists of a network and what their averages and maxima count.

#include "KxNetTestProject.h"

#include "app/KxCoreServices.h"
#include "network/KxNetwork.h"
#include "objects/KxObjectType.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// Stands for an unbounded value in the reliability cases. Two such records must average to the
// same 1e100, so they are neither left out nor turned into something else.
constexpr double kListsTestInfinite = 1e100;

// The three points lie at eastings 0, 10 and 20. The ellipse calls address them from 0, the
// distance pairs from 1.
class KxNetworkListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<std::int64_t> indices;
        for (const char* name : {"1", "2", "3"})
            indices.push_back(project.Add(QString::fromLatin1(name), 10.0 * static_cast<double>(indices.size()), 0, 0));
        network.SetNetPoints(indices.data(), 3);
    }

    // Must stay declared before the network, which is initialised from it; members are constructed
    // in order of declaration.
    KxNetTestProject project;
    KxNetwork network{project, KxNetwork::kSpatial, KxCoreServices::Get()};
};

// Both averages divide by all 3 records, zeros included: (0.004 + 0 + 0.008) / 3 = 0.004 with
// true, (0 + 0.006 + 0.003) / 3 = 0.003 with false, which takes the fifth argument. The empty list
// gives 0.0.
TEST_F(KxNetworkListsTest, EllipseAveragesDivideByEveryRecord)
{
    EXPECT_EQ(network.GetEllipseAverage(true), 0.0);
    EXPECT_EQ(network.AddEllipse(0, 50.0, 0.004, 0.002, 0.0, 3, -1), 0);
    EXPECT_EQ(network.AddEllipse(1, 0.0, 0.0, 0.0, 0.006, 4, -1), 1);
    EXPECT_EQ(network.AddEllipse(0, 10.0, 0.008, 0.001, 0.003, 7, 2), 2);
    EXPECT_DOUBLE_EQ(network.GetEllipseAverage(true), 0.004);
    EXPECT_DOUBLE_EQ(network.GetEllipseAverage(false), 0.003);
    EXPECT_DOUBLE_EQ(network.GetEllipseMaximum(true), 0.008);
    EXPECT_EQ(network.FindEllipse(0), 0);
    // Point 2 occurs only as the last argument of the third record; the search goes by the first
    // argument, so it finds nothing.
    EXPECT_EQ(network.FindEllipse(2), -1);
    std::int64_t second = 0;
    double bearing = 0.0, major = 0.0, minor = 0.0;
    EXPECT_EQ(network.GetEllipse(2, &bearing, &major, &minor, nullptr, nullptr, &second), 0);
    EXPECT_EQ(second, 2);
    EXPECT_THROW(network.GetEllipse(3, &bearing, &major, &minor, nullptr, nullptr, nullptr), std::out_of_range);
    network.InvalidateResults(false, false);
    EXPECT_EQ(network.GetEllipseCount(), 0);
}

TEST_F(KxNetworkListsTest, ReliabilityAveragesCountRecordsWithAnObservationAndMaximaSeeEveryInfinity)
{
    struct Case
    {
        std::vector<NETRELIABILITY> records;
        double average;
        double maximum;
    };
    // A record whose third field is 0 is skipped by the average but not by the maximum. In the
    // second case (0.01 + 0.03) / 2 = 0.02, while the maximum 0.5 comes from the skipped record.
    // With nothing left to count the average is 0.0.
    const Case cases[] = {
        {{}, 0.0, 0.0},
        {{{0, 0.01, 3, 0, 0, 0, 0}, {0, 0.03, 5, 0, 0, 0, 0}, {0, 0.5, 0, 0, 0, 0, 0}}, 0.02, 0.5},
        {{{0, kListsTestInfinite, 1, 0, 0, 0, 0}, {0, kListsTestInfinite, 2, 0, 0, 0, 0}},
         kListsTestInfinite,
         kListsTestInfinite},
        {{{0, 0.02, 0, 0, 0, 0, 0}}, 0.0, 0.02},
        {{{0, 0.02, 4, 0, 0, 0, 0}, {0, kListsTestInfinite, 0, 0, 0, 0, 0}}, 0.02, kListsTestInfinite},
    };
    for (const Case& c : cases) {
        network.FreeReliability();
        for (const NETRELIABILITY& r : c.records)
            network.AddReliability(r);
        EXPECT_DOUBLE_EQ(network.GetReliabilityAverage(true), c.average) << c.records.size();
        EXPECT_DOUBLE_EQ(network.GetReliabilityMaximum(true), c.maximum) << c.records.size();
    }
    // The last case leaves its two records in the list, so 2 is the first index past the end.
    EXPECT_THROW(network.GetReliabilityRecord(2), std::out_of_range);
}

TEST_F(KxNetworkListsTest, ADistancePairIsListedOncePerStationTargetAndKind)
{
    network.AddDistancePair(1, 2, 2);
    network.AddDistancePair(1, 2, 2);
    network.AddDistancePair(1, 2, 3);
    network.AddDistancePair(2, 1, 2);
    // A pair of a point with itself is not listed. The three that count are 1-2 of kind 2, 1-2 of
    // kind 3 and the reversed 2-1.
    network.AddDistancePair(3, 3, 1);
    EXPECT_EQ(network.GetDistancePairCount(), 3);
    EXPECT_TRUE(network.AddDistancePairByName(QStringLiteral("3"), QStringLiteral("1"), 5));
    EXPECT_FALSE(network.AddDistancePairByName(QStringLiteral("3"), QStringLiteral("9"), 5));
    ASSERT_EQ(network.GetDistancePairCount(), 4);
    QString station, target;
    EXPECT_EQ(network.GetDistancePairNames(3, station, target), 5u);
    EXPECT_EQ(station, QStringLiteral("3").rightJustified(16));
    EXPECT_EQ(target.trimmed(), QStringLiteral("1"));
    network.ClearNetwork();
    EXPECT_EQ(network.GetDistancePairCount(), 0);
}
} // namespace

namespace
{
// The text 2,5 with its decimal comma is read as 2.5 mm and returned as 0.0025 m. Where the
// attribute is missing or empty, the passed -3.0 takes effect and comes out as 3e-6.
TEST(KxNetworkPointSigmaTest, AControlStandardErrorComesFromThePointsAttributeInMillimetres)
{
    KxNetTestProject project;
    KxObjectType type;
    type.AddAttribute(QStringLiteral("Name"), 0);
    type.AddAttribute(QStringLiteral("SE"), 5);
    type.AddAttribute(QStringLiteral("SH"), 7);
    const std::int64_t point = project.Add(QStringLiteral("K1"), 0, 0, 0);
    tag_OBJINFO info;
    info.pObjType = &type;
    info.attributes = QStringLiteral("Stein|2,5|");
    project.GetPointArray()->SetPointCode(point, &info);
    KxNetwork network(project, KxNetwork::kSpatial, KxCoreServices::Get());
    struct Case
    {
        int attribute;
        double expected;
    };
    const Case cases[] = {{5, 0.0025}, {6, 3e-6}, {7, 3e-6}}; // no northing attribute; an empty height value
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(network.GetPointSigma(point, c.attribute, -3.0), c.expected) << c.attribute;
}
} // namespace
