// The committed sample job's GND-Edit track database (data/samples/README.md) read by GND-Edit's point reader: six
// point addresses of track 4711, direction 1, at the element ends of alignment A1, with their stations, positions
// in ER0 and the gradient's heights in R00 as the description lists them (A1's ends from data/samples/alignments.py).

#include "KxTestEnv.h"
#include "gnd/KxGNDFile.h"

#include <gtest/gtest.h>

namespace kxsamplejobtrackdatabasetest
{
TEST(KxSampleJobTrackDatabase, TheReaderTakesTheAddressesOfTrack4711WithPositionsAndHeights)
{
    KxGNDFile file;
    ASSERT_EQ(file.LoadData(kxtest::DataPath(QStringLiteral("../../../data/samples/Musterhausen/GND/Strecke4711.DBB")), 0),
              1);
    const struct
    {
        const char* address;
        double station, east, north, height;
    } truth[] = {{"A1P001", 0, 385220.000, 5712500.000, 114.000},   {"A1P002", 60, 385279.734, 5712505.646, 114.480},
                 {"A1P003", 105, 385324.588, 5712509.209, 114.840}, {"A1P004", 165, 385384.549, 5712508.564, 115.336},
                 {"A1P005", 210, 385429.317, 5712504.038, 115.830}, {"A1P006", 340, 385558.447, 5712489.024, 117.260}};
    ASSERT_EQ(file.GetPPCount(), 6);
    QStringList horizontal, heights;
    file.GetPtCoordSystems(horizontal, heights);
    EXPECT_EQ(horizontal, QStringList{QStringLiteral("ER0")});
    EXPECT_EQ(heights, QStringList{QStringLiteral("R00")});
    for (std::int64_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(truth[i].address);
        const tagGND_PP& point = file.GetPP(i);
        EXPECT_EQ(point.PAD, QString::fromLatin1(truth[i].address));
        EXPECT_EQ(point.PSTRECKE, QStringLiteral("4711"));
        EXPECT_EQ(point.PSTRRIKZ, 1);
        EXPECT_EQ(point.PTEXT, QStringLiteral("Achse A1"));
        EXPECT_NEAR(point.station, truth[i].station, 1e-9);
        const tagGND_PL* position = file.PositionOf(i);
        ASSERT_NE(position, nullptr);
        EXPECT_NEAR(position->Y, truth[i].east, 1e-6);
        EXPECT_NEAR(position->X, truth[i].north, 1e-6);
        EXPECT_NEAR(position->accuracy, 0.01, 1e-12);
        const tagGND_PH* height = file.HeightOf(i);
        ASSERT_NE(height, nullptr);
        EXPECT_NEAR(height->H, truth[i].height, 1e-6);
        EXPECT_NEAR(height->accuracy, 0.001, 1e-12);
    }
}
} // namespace kxsamplejobtrackdatabasetest
