// The comparison of polar observations with coordinates through the program's real templates. S at (0, 0, 100)
// sees A 100 m north (height 102) with 100.01 m, 0 gon and dH 2.005 m, and B 100 m east (height 99) at 100.02 gon
// with a zenith angle of 100.63 gon: the orientation is the mean 399.99 gon, each direction misses by 0.01 gon
// (1.6 cm across at 100 m), A's distance by -1 cm, A's height difference by -5 mm, and the zenith angle from the
// heights is 100 + atan(1/100) rho = 100.63662 gon.

#include "obstasks/KxObsCompareList.h"

#include "KxObsListFiles.h"
#include "KxObsTestPoints.h"
#include "obs/KxObsData.h"

namespace obscomparelisttest
{
class KxObsCompareListTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        KxRecordingFeedback feedback;
        KxObsTarget a = ObsTestTarget("A", kxObsDistance | kxObsDirection | kxObsHeight, 100.01, 0, 2.005, 0.002);
        KxObsTarget b = ObsTestTarget("B", kxObsDirection | kxObsZenith, 0, 100.02, 100.63, 0);
        data.AddStation({QStringLiteral("S"), QString(), {a, b}}, true, feedback);
        data.AddStation({QStringLiteral("X"), QString(), {a}}, true, feedback);
    }

    KxObsTestPoints points{{{QStringLiteral("S"), -1, 0, 0, 100},
                            {QStringLiteral("A"), -1, 0, 100, 102},
                            {QStringLiteral("B"), -1, 100, 0, 99}}};
    KxObsData data{&points};
};

TEST_F(KxObsCompareListTest, DistancesDirectionsAndHeightsAsTheGoldenText)
{
    EXPECT_TRUE(KxObsCompareList::HasRows(data, 0, points, false));
    EXPECT_TRUE(KxObsCompareList::HasRows(data, 0, points, true));
    EXPECT_FALSE(KxObsCompareList::HasRows(data, 1, points, false)) << "X is no project point";
    ASSERT_TRUE(KxObsCompareList::List(data, points, false, true, Reports()));
    EXPECT_EQ(ListText().toStdString(), Golden("../obstasks/compare.lst"));
}

TEST_F(KxObsCompareListTest, UnselectedStationsAreLeftOutAndNothingToCompareWritesNothing)
{
    data.SelectStations(false, 0);
    EXPECT_FALSE(KxObsCompareList::List(data, points, false, true, Reports()));
    EXPECT_TRUE(ListText().trimmed().isEmpty());
}
} // namespace obscomparelisttest
