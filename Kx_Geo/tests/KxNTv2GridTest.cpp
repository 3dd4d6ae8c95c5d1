// KxNTv2Grid: BeTA 2007 from Debian's proj-data in its binary form and in the ASCII form written from it, a
// two-level grid written with GDAL's NTv2 driver, a grid whose inverse cannot converge, and malformed copies of a
// small grid. Expected shifts come from PROJ's cct +proj=hgridshift (tests/data/ntv2/*-shifts.txt, written by
// tests/data/ntv2/make-ntv2-fixtures.py with the command lines in their heads).

#include "datumtrans/KxNTv2Grid.h"

#include "KxTestEnv.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace
{
// Checks KxNTv2Grid by opening fixture grids and comparing its shifts with values computed by
// PROJ, read from text files beside the grids. Open reads the description of the sub-grids, while
// the nodes of a sub-grid are loaded by the first ShiftLonLat that needs them, so several tests
// look at the grid's state between two shifts. A shift that fails has to leave the coordinates as
// they were. The remaining tests cover stopped loading, an inverse that does not converge and the
// refusal of malformed files.
QString NTv2Fixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/ntv2/") + QString::fromLatin1(name);
}

// One line of a shift file, in degrees: the start position, its forward result and its inverse
// result. Both results belong to the same start position; the inverse is not the way back from the
// forward one.
struct NTv2Case
{
    double lon, lat, forwardLon, forwardLat, inverseLon, inverseLat;
};

// A file that cannot be opened gives an empty list, not a failure; ExpectLikeProj catches that
// through its minimum number of cases.
std::vector<NTv2Case> NTv2Cases(const char* name)
{
    std::vector<NTv2Case> cases;
    QFile file(NTv2Fixture(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return cases;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QStringList f = QString::fromUtf8(raw).split(u' ', Qt::SkipEmptyParts);
        // Skips comment lines and the empty piece after the last line break.
        if (f.size() == 6 && !f[0].startsWith(u'#'))
            cases.push_back({f[0].toDouble(), f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble(),
                             f[5].toDouble()});
    }
    return cases;
}

// A failed ASSERT leaves only this helper, and the calling test goes on. The limit of 1e-9 degrees
// is about 0.1 mm on the ground; the inverse gets 1e-8, about 1 mm.
void ExpectLikeProj(KxNTv2Grid& grid, const char* shifts)
{
    const std::vector<NTv2Case> cases = NTv2Cases(shifts);
    ASSERT_GE(cases.size(), 5u);
    for (const NTv2Case& c : cases) {
        double lon = c.lon, lat = c.lat;
        ASSERT_TRUE(grid.ShiftLonLat(lon, lat, true)) << c.lon << " " << c.lat;
        EXPECT_NEAR(lon, c.forwardLon, 1e-9) << c.lon << " " << c.lat;
        EXPECT_NEAR(lat, c.forwardLat, 1e-9) << c.lon << " " << c.lat;
        // ShiftLonLat overwrites its arguments, so the start position must be restored before the
        // inverse.
        lon = c.lon;
        lat = c.lat;
        ASSERT_TRUE(grid.ShiftLonLat(lon, lat, false)) << c.lon << " " << c.lat;
        EXPECT_NEAR(lon, c.inverseLon, 1e-8) << c.lon << " " << c.lat;
        EXPECT_NEAR(lat, c.inverseLat, 1e-8) << c.lon << " " << c.lat;
        // lon and lat now hold the inverse result; shifting it forward must lead back to the start
        // position.
        ASSERT_TRUE(grid.ShiftLonLat(lon, lat, true));
        EXPECT_NEAR(lon, c.lon, 1e-8);
        EXPECT_NEAR(lat, c.lat, 1e-8);
    }
}
} // namespace

TEST(KxNTv2Grid, BetaBinaryShiftsAsProj)
{
    KxNTv2Grid grid;
    ASSERT_EQ(grid.Open(NTv2Fixture("BETA2007.gsb"), true), KxNTv2Grid::Problem::None);
    ASSERT_EQ(grid.GetSubGrids().size(), 1u);
    // Names keep their padding to eight characters, so comparisons need the blanks or trimmed().
    EXPECT_EQ(grid.GetSubGrids()[0].name, QStringLiteral("DHDN90  "));
    EXPECT_EQ(grid.GetSubGrids()[0].count, 62 * 84);
    ExpectLikeProj(grid, "beta-shifts.txt");
}

TEST(KxNTv2Grid, BetaAsciiGivesTheSameShifts)
{
    KxNTv2Grid ascii, binary;
    ASSERT_EQ(ascii.Open(NTv2Fixture("BETA2007.gsa"), false), KxNTv2Grid::Problem::None);
    ASSERT_EQ(binary.Open(NTv2Fixture("BETA2007.gsb"), true), KxNTv2Grid::Problem::None);
    ExpectLikeProj(ascii, "beta-shifts.txt");
    // Compares both forms directly as well, which is stricter than each one lying within the limit
    // around PROJ's value.
    for (const NTv2Case& c : NTv2Cases("beta-shifts.txt")) {
        double lonA = c.lon, latA = c.lat, lonB = c.lon, latB = c.lat;
        ASSERT_TRUE(ascii.ShiftLonLat(lonA, latA, true));
        ASSERT_TRUE(binary.ShiftLonLat(lonB, latB, true));
        EXPECT_NEAR(lonA, lonB, 1e-9);
        EXPECT_NEAR(latA, latB, 1e-9);
    }
}

TEST(KxNTv2Grid, FinerChildWinsAndOnlyTouchedSubGridsLoad)
{
    KxNTv2Grid grid;
    ASSERT_EQ(grid.Open(NTv2Fixture("two-level.gsb"), true), KxNTv2Grid::Problem::None);
    ASSERT_EQ(grid.GetSubGrids().size(), 2u);
    EXPECT_EQ(grid.GetSubGrids()[1].parent.trimmed(), QStringLiteral("PARENT"));

    // A point of the parent only: the child stays unloaded.
    double lon = 9.5, lat = 49.5;
    ASSERT_TRUE(grid.ShiftLonLat(lon, lat, true));
    EXPECT_EQ(grid.GetCurrent(), 0);
    // 25 nodes with two shifts each, loaded by the shift just made.
    EXPECT_EQ(grid.GetSubGrids()[0].nodes.size(), 2u * 25u);
    EXPECT_TRUE(grid.GetSubGrids()[1].nodes.empty());
    // Exactly on a node: the node's shifts (latitude 1.3″, longitude 2.45″ west).
    EXPECT_NEAR(lon, 9.5 - 2.45 / 3600.0, 1e-10);
    EXPECT_NEAR(lat, 49.5 + 1.3 / 3600.0, 1e-10);

    lon = 8.7;
    lat = 48.7;
    ASSERT_TRUE(grid.ShiftLonLat(lon, lat, true));
    // Sub-grid 1, whose parent is PARENT, answers here, and its nodes are loaded now.
    EXPECT_EQ(grid.GetCurrent(), 1);
    ExpectLikeProj(grid, "two-level-shifts.txt");

    // The northern border is served by the last cell; the shifts are linear there, so bilinear is exact.
    lon = 9.75;
    lat = 50.0;
    ASSERT_TRUE(grid.ShiftLonLat(lon, lat, true));
    EXPECT_NEAR(lat, 50.0 + 1.4 / 3600.0, 1e-10);
    EXPECT_NEAR(lon, 9.75 - 2.525 / 3600.0, 1e-10);
    lon = 12.0;
    lat = 49.0;
    EXPECT_FALSE(grid.ShiftLonLat(lon, lat, true));
    // Outside all sub-grids no current one remains from the shift before, and the longitude is
    // unchanged.
    EXPECT_EQ(grid.GetCurrent(), -1);
    EXPECT_EQ(lon, 12.0);
}

TEST(KxNTv2Grid, StoppedLoadingLeavesTheSubGridUnloaded)
{
    KxNTv2Grid grid;
    ASSERT_EQ(grid.Open(NTv2Fixture("BETA2007.gsb"), true), KxNTv2Grid::Problem::None);
    double lon = 9.0, lat = 50.0;
    // A progress callback that returns false stops the loading; the shift fails and no partly
    // filled nodes may remain, or a later shift would take them for complete.
    EXPECT_FALSE(grid.ShiftLonLat(lon, lat, true, [](double) { return false; }));
    EXPECT_TRUE(grid.GetSubGrids()[0].nodes.empty());
    EXPECT_EQ(lon, 9.0);
    std::vector<double> percents;
    // The same grid can be used again: loading starts from the beginning, as the full number of
    // progress calls shows.
    EXPECT_TRUE(grid.ShiftLonLat(lon, lat, true, [&](double p) {
        percents.push_back(p);
        return true;
    }));
    // 5208 / 1000 rounded up gives 6.
    EXPECT_EQ(percents.size(), 6u); // 5208 nodes, every 1000
}

TEST(KxNTv2Grid, InverseWithoutConvergenceFails)
{
    KxNTv2Grid grid;
    // The file itself opens without a problem, so the failure below comes from the iteration
    // alone.
    ASSERT_EQ(grid.Open(NTv2Fixture("steep.gsb"), true), KxNTv2Grid::Problem::None);
    double lon = 9.1, lat = 49.0;
    EXPECT_FALSE(grid.ShiftLonLat(lon, lat, false));
    // The values of the last iteration step must not reach the caller.
    EXPECT_EQ(lon, 9.1);
    EXPECT_EQ(lat, 49.0);
}

TEST(KxNTv2Grid, MalformedFilesAreRefusedNamingTheField)
{
    struct Bad
    {
        const char* file;
        bool binary;
        KxNTv2Grid::Problem problem;
        const char* field;
    };
    // The first two rows are intact files in both forms. They show that the refusals below come
    // from the altered field and not from the small grid itself.
    const Bad cases[] = {
        {"small.gsb", true, KxNTv2Grid::Problem::None, ""},
        {"small.gsa", false, KxNTv2Grid::Problem::None, ""},
        {"bad-gs-type.gsb", true, KxNTv2Grid::Problem::NotSeconds, "GS_TYPE"},
        {"bad-num-file.gsb", true, KxNTv2Grid::Problem::Malformed, "NUM_FILE"},
        {"bad-gs-count.gsb", true, KxNTv2Grid::Problem::Malformed, "GS_COUNT"},
        {"bad-truncated.gsb", true, KxNTv2Grid::Problem::Malformed, "GS_COUNT"},
        {"bad-no-num-orec.gsb", true, KxNTv2Grid::Problem::Malformed, "NUM_OREC"},
        {"BETA2007.gsa", true, KxNTv2Grid::Problem::NotSeconds, "GS_TYPE"}, // text read as records
        {"missing.gsb", true, KxNTv2Grid::Problem::CannotOpen, ""},
    };
    for (const Bad& c : cases) {
        // A new grid for each file, so neither field name nor sub-grids carry over from the
        // previous row.
        KxNTv2Grid grid;
        EXPECT_EQ(grid.Open(NTv2Fixture(c.file), c.binary), c.problem) << c.file;
        EXPECT_EQ(grid.GetField(), QString::fromLatin1(c.field)) << c.file;
        // Sub-grids exist exactly when opening succeeded; a refused file leaves none behind.
        EXPECT_EQ(grid.GetSubGrids().empty(), c.problem != KxNTv2Grid::Problem::None) << c.file;
    }
}
