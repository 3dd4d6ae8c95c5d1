// The geoid grid readers on small fixtures written from the byte layouts (data/geoid/make_grid_fixtures.py): at grid
// nodes the undulation is scipy's RegularGridInterpolator on the fixture, between nodes the grids' inverse-distance
// cell rule evaluated by numpy (data/geoid/grid_oracle.py); edges, nodes without data and truncated files.

#include "geoid/KxGeoidGrid.h"

#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace kxgeoidgridtest
{
// In metres. The grids and the oracle's cell rule get the same radius, so both turn degrees into
// the same distances.
constexpr double kGeoidGridRadius = 6378137.0;
/// 0.1 mm.
constexpr double kGeoidGridTolerance = 1e-4;

// Ties the oracle's name of a grid kind to the reader's format and a fixture. Nothing checks that
// the three belong together, so a new case has to pair them correctly.
struct GeoidGridCase
{
    const char* kind; ///< of the oracle: gcg, egg, chgeo
    KxGeoidGrid::Format format;
    const char* file;
};

struct GeoidGridPoint
{
    double lon, lat;
};

QString GeoidGridFixture(const char* file)
{
    return kxtest::DataPath(QStringLiteral("geoid/") + QString::fromLatin1(file));
}

/// The oracle's values at the points; skips when python, numpy or scipy are missing.
std::vector<double> GeoidGridOracle(const QString& mode, const GeoidGridCase& c, const std::vector<GeoidGridPoint>& points,
                                    bool& skipped)
{
    // The script takes its arguments by position: mode, kind, file, then the radius in "cell" mode
    // only, then longitude and latitude of each point in turn.
    QStringList arguments{mode, QString::fromLatin1(c.kind), GeoidGridFixture(c.file)};
    if (mode == QLatin1String("cell"))
        arguments << QString::number(kGeoidGridRadius, 'f', 3);
    // 17 significant digits bring a double back unchanged from text. Without them a node such as 8
    // + 2/60 would reach the oracle slightly shifted from the one the grid is asked for.
    for (const GeoidGridPoint& p : points)
        arguments << QString::number(p.lon, 'g', 17) << QString::number(p.lat, 'g', 17);
    QString missing, error;
    const QStringList lines =
        kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("geoid/grid_oracle.py")), arguments, missing, error);
    // A missing interpreter or package only skips the test, whereas an error of the script fails
    // it. EXPECT is used because ASSERT cannot leave a function that returns a value.
    skipped = !missing.isEmpty();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    std::vector<double> values;
    for (const QString& line : lines)
        values.push_back(line.toDouble());
    return values;
}

class KxGeoidGridOracleTest : public ::testing::TestWithParam<GeoidGridCase>
{
};

// Nodes of the fixtures (and a point 0.5 m beside one, which takes the node's value unchanged).
std::vector<GeoidGridPoint> GeoidGridNodes(const GeoidGridCase& c)
{
    // These coordinates are all multiples of 0.02 degrees, where the nodes of the fixture lie.
    if (c.format == KxGeoidGrid::Format::Chgeo)
        return {{7.02, 46.58}, {7.10, 46.54}, {7.18, 46.52}, {7.04, 46.56}};
    // Here the nodes are 2 minutes apart in longitude and 1 minute in latitude. A degree of
    // longitude at 50° N is about 71.5 km, so 0.5 / 71600 degrees is half a metre, inside the one
    // metre within which a node's value is taken as it is.
    return {{8.0 + 2.0 / 60.0, 50.0 + 1.0 / 60.0},
            {8.1, 50.05},
            {8.0 + 10.0 / 60.0, 50.0 + 5.0 / 60.0},
            {8.0 + 4.0 / 60.0 + 0.5 / 71600.0, 50.0 + 2.0 / 60.0}};
}

/// The grid's undulations at the points equal the oracle's of the mode within 0.1 mm.
void GeoidGridExpectOracle(const QString& mode, const GeoidGridCase& c, const std::vector<GeoidGridPoint>& points)
{
    bool skipped = false;
    const std::vector<double> expected = GeoidGridOracle(mode, c, points, skipped);
    // The skip, like the ASSERTs below, leaves only this helper and not the calling test. Both
    // callers therefore call it as their last statement.
    if (skipped)
        GTEST_SKIP() << "numpy/scipy missing";
    // Without equal sizes expected[i] could be read past its end.
    ASSERT_EQ(expected.size(), points.size());
    KxRecordingFeedback feedback;
    KxGeoidGrid grid(c.format, GeoidGridFixture(c.file), kGeoidGridRadius, feedback);
    ASSERT_EQ(grid.Open(), KxGeoidGrid::Problem::None);
    for (size_t i = 0; i < points.size(); ++i) {
        // Declared anew for each point, so a value left from the previous one cannot pass for the
        // current one.
        double n = 0.0;
        ASSERT_TRUE(grid.GetUndulation(points[i].lon, points[i].lat, &n)) << i;
        EXPECT_NEAR(n, expected[i], kGeoidGridTolerance) << i;
    }
    // Points inside the grid leave no note. A point outside would have added one.
    EXPECT_TRUE(feedback.Notes().isEmpty());
}

TEST_P(KxGeoidGridOracleTest, NodesGiveTheBilinearValueOfTheGrid)
{
    // At a node bilinear interpolation gives just the node's value, so an independent interpolator
    // can judge how the file is read without knowing the cell rule.
    GeoidGridExpectOracle(QStringLiteral("bilinear"), GetParam(), GeoidGridNodes(GetParam()));
}

TEST_P(KxGeoidGridOracleTest, BetweenNodesTheCellRuleCombinesTheFourNodes)
{
    // The last pair of each list lies close to a cell edge. For example, 50.0833 is about 3.7 m
    // south of the node row at 50°05', yet its longitude keeps it hundreds of metres from a node,
    // so the distances still decide.
    const std::vector<GeoidGridPoint> points =
        GetParam().format == KxGeoidGrid::Format::Chgeo
            ? std::vector<GeoidGridPoint>{{7.013, 46.587}, {7.109, 46.521}, {7.151, 46.543}, {7.199, 46.599}}
            : std::vector<GeoidGridPoint>{{8.013, 50.007}, {8.109, 50.041}, {8.151, 50.083}, {8.0405, 50.0833}};
    GeoidGridExpectOracle(QStringLiteral("cell"), GetParam(), points);
}

// The last argument names each case after its kind. GoogleTest wants these names unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, KxGeoidGridOracleTest,
                         ::testing::Values(GeoidGridCase{"gcg", KxGeoidGrid::Format::Gcg, "gcg_small.gcg"},
                                           GeoidGridCase{"egg", KxGeoidGrid::Format::Egg, "egg_full.egg"},
                                           GeoidGridCase{"chgeo", KxGeoidGrid::Format::Chgeo, "chgeo_small.grd"}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST(KxGeoidGrid, GcgSouthEdgeIsOutsideAndOneSecondInsideIsRead)
{
    KxRecordingFeedback feedback;
    KxGeoidGrid grid(KxGeoidGrid::Format::Gcg, GeoidGridFixture("gcg_small.gcg"), kGeoidGridRadius, feedback);
    ASSERT_EQ(grid.Open(), KxGeoidGrid::Problem::None);
    double n = 0.0;
    // The latitude of the southern edge itself is already outside: the call returns false and
    // leaves one note. One second (1/3600 degree) further north the same longitude is read and the
    // count of notes stays at 1.
    EXPECT_FALSE(grid.GetUndulation(8.05, 50.0, &n));
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_EQ(feedback.Notes()[0],
              QStringLiteral("Geoid: Punkt mit Länge 8.0500 und Breite 50.0000 liegt außerhalb des Definitionsbereiches."));
    EXPECT_TRUE(grid.GetUndulation(8.05, 50.0 + 1.0 / 3600.0, &n));
    EXPECT_EQ(feedback.Notes().size(), 1);
}

TEST(KxGeoidGrid, LongitudesAreTakenWithinHalfATurnOfTheGrid)
{
    KxRecordingFeedback feedback;
    KxGeoidGrid grid(KxGeoidGrid::Format::Gcg, GeoidGridFixture("gcg_small.gcg"), kGeoidGridRadius, feedback);
    ASSERT_EQ(grid.Open(), KxGeoidGrid::Problem::None);
    double east = 0.0, turned = 0.0;
    ASSERT_TRUE(grid.GetUndulation(8.1, 50.05, &east));
    // Two full turns: 8.1 - 720 = -711.9. Adding 360 once would give -351.9, still outside the
    // grid, so the longitude has to be brought back by as many turns as it takes.
    ASSERT_TRUE(grid.GetUndulation(8.1 - 720.0, 50.05, &turned));
    EXPECT_DOUBLE_EQ(east, turned);
}

TEST(KxGeoidGrid, GcgCellWithANodeWithoutDataHasNoValueAndNoNote)
{
    KxRecordingFeedback feedback;
    KxGeoidGrid grid(KxGeoidGrid::Format::Gcg, GeoidGridFixture("gcg_nodata.gcg"), kGeoidGridRadius, feedback);
    ASSERT_EQ(grid.Open(), KxGeoidGrid::Problem::None);
    double n = 0.0;
    // Row 3, column 3 from the north-west is 50°03' N, 8°06' E: every cell touching it has no value.
    EXPECT_FALSE(grid.GetUndulation(8.09, 50.045, &n));
    EXPECT_FALSE(grid.GetUndulation(8.11, 50.055, &n));
    EXPECT_TRUE(feedback.Notes().isEmpty());
    // The cell in the south-west corner does not touch the empty node, so one gap does not spoil
    // the rest of the grid.
    EXPECT_TRUE(grid.GetUndulation(8.01, 50.01, &n));
}

TEST(KxGeoidGrid, ChgeoCellsAtTheNorthAndEastEdgesStayInsideTheData)
{
    KxRecordingFeedback feedback;
    KxGeoidGrid grid(KxGeoidGrid::Format::Chgeo, GeoidGridFixture("chgeo_small.grd"), kGeoidGridRadius, feedback);
    ASSERT_EQ(grid.Open(), KxGeoidGrid::Problem::None);
    KxGeoidGridCell cell;
    // On the outermost corner the cell must be the last one inside the data, with the point as its
    // own north-east corner. A cell begun at that node would need a row and a column that the file
    // does not have.
    ASSERT_TRUE(grid.ReadCell(7.2, 46.6, cell));
    EXPECT_NEAR(cell.corners[KxGeoidGridCell::kNorthEast].longitude, 7.2, 1e-12);
    EXPECT_NEAR(cell.corners[KxGeoidGridCell::kNorthEast].latitude, 46.6, 1e-12);
    double n = 0.0;
    // 0.0001 degrees past the eastern edge is outside. The single note comes from this call, so
    // reading the corner cell above left none.
    EXPECT_FALSE(grid.GetUndulation(7.2001, 46.55, &n));
    EXPECT_EQ(feedback.Notes().size(), 1);
}

// A file that must be refused, and the reason Open() has to give for it.
struct GeoidGridRefusal
{
    KxGeoidGrid::Format format;
    const char* file;
    KxGeoidGrid::Problem problem;
};

class KxGeoidGridRefusalTest : public ::testing::TestWithParam<GeoidGridRefusal>
{
};

TEST_P(KxGeoidGridRefusalTest, BadHeadersAndShortFilesAreRefusedAndNeverRead)
{
    const GeoidGridRefusal c = GetParam();
    KxRecordingFeedback feedback;
    KxGeoidGrid grid(c.format, GeoidGridFixture(c.file), kGeoidGridRadius, feedback);
    EXPECT_EQ(grid.Open(), c.problem);
    double n = 0.0;
    // A caller that ignores the result of Open() still gets false and no value.
    EXPECT_FALSE(grid.GetUndulation(c.format == KxGeoidGrid::Format::Chgeo ? 7.1 : 8.1, 50.05, &n));
}

// gcg_small.gcg also appears under the Chgeo format: a sound file of another kind has to fail on
// its header, here as NotDegrees. The cases have no names and are numbered by position, so new
// ones are best added at the end.
INSTANTIATE_TEST_SUITE_P(
    Files, KxGeoidGridRefusalTest,
    ::testing::Values(
        GeoidGridRefusal{KxGeoidGrid::Format::Gcg, "gcg_norange.gcg", KxGeoidGrid::Problem::NoRange},
        GeoidGridRefusal{KxGeoidGrid::Format::Gcg, "gcg_truncated.gcg", KxGeoidGrid::Problem::Truncated},
        GeoidGridRefusal{KxGeoidGrid::Format::Chgeo, "chgeo_metres.grd", KxGeoidGrid::Problem::NotDegrees},
        GeoidGridRefusal{KxGeoidGrid::Format::Chgeo, "chgeo_truncated.grd", KxGeoidGrid::Problem::Truncated},
        GeoidGridRefusal{KxGeoidGrid::Format::Chgeo, "gcg_small.gcg", KxGeoidGrid::Problem::NotDegrees},
        GeoidGridRefusal{KxGeoidGrid::Format::Gcg, "missing.gcg", KxGeoidGrid::Problem::CannotOpen}));

// A CHGEO04 header whose count of rows is not the one its latitude range and step give (6 for chgeo_small.grd) is
// refused: its values would be taken for nodes far from the file's own, with undulations of no number at all.
TEST(KxGeoidGrid, AChgeoHeaderWhoseRowsAreNotThoseOfItsRangeIsRefused)
{
    QFile fixture(kxgeoidgridtest::GeoidGridFixture("chgeo_small.grd"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray bytes = fixture.readAll();
    QTemporaryDir dir;
    // All three counts are below the true 6, so the file holds more values than its header asks
    // for. The refusal must therefore come from comparing the count with the range, not from the
    // length of the file.
    for (const qint32 rows : {5, 4, 2}) {
        SCOPED_TRACE(rows);
        QByteArray changed = bytes;
        // The count of rows is a little-endian 32-bit number at byte 52. Calling data() detaches
        // the copy, so bytes keeps the original header for the next round.
        qToLittleEndian(rows, changed.data() + 52);
        const QString path = dir.filePath(QStringLiteral("rows%1.grd").arg(rows));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(changed);
        // Closing flushes the file, which the grid then opens by its path.
        file.close();
        KxRecordingFeedback feedback;
        KxGeoidGrid grid(KxGeoidGrid::Format::Chgeo, path, kxgeoidgridtest::kGeoidGridRadius, feedback);
        EXPECT_EQ(grid.Open(), KxGeoidGrid::Problem::NoRange);
        double n = 0.0;
        EXPECT_FALSE(grid.GetUndulation(7.1, 46.55, &n));
    }
}

TEST(KxGeoidGrid, EggExtentReadsTheRecordsAsSexagesimalDegrees)
{
    QByteArray bytes;
    // Degrees, minutes and seconds for south, north, west and east in that order, with the seconds
    // in units of 1/10000. So 50, 6, 0 is 50.1 degrees and 150000 is 15 seconds.
    const qint32 records[12] = {50, 0, 0, 50, 6, 0, -8, 30, 150000, 8, 12, 0};
    for (qint32 v : records)
        bytes.append(reinterpret_cast<const char*>(&v), 4);
    double south = 0.0, north = 0.0, west = 0.0, east = 0.0;
    ASSERT_TRUE(KxGeoidGrid::ReadEggExtent(bytes, &south, &north, &west, &east));
    EXPECT_NEAR(south, 50.0, 1e-12);
    EXPECT_NEAR(north, 50.1, 1e-12);
    // −8° 30' 15" west of Greenwich: the sign of the degrees holds for minutes and seconds.
    EXPECT_NEAR(west, -(8.0 + 30.0 / 60.0 + 15.0 / 3600.0), 1e-9);
    EXPECT_NEAR(east, 8.2, 1e-12);
    // Twelve numbers of four bytes make 48, so 47 bytes are one short and must be refused.
    EXPECT_FALSE(KxGeoidGrid::ReadEggExtent(bytes.left(47), &south, &north, &west, &east));
}

TEST(KxGeoidGridCell, ANodeWithinOneMetreGivesItsValueElseInverseDistances)
{
    KxGeoidGridCell cell;
    // Each corner is longitude, latitude and undulation, with the coordinates in seconds. The
    // order is south-west, south-east, north-west, north-east.
    cell.corners[0] = {0.0, 0.0, 10.0};
    cell.corners[1] = {10.0, 0.0, 20.0};
    cell.corners[2] = {0.0, 10.0, 30.0};
    cell.corners[3] = {10.0, 10.0, 40.0};
    // On the equator one second is R / 57.2957795 / 3600 = 30.92 m: 0.02" lies within 1 m of the south-east node.
    cell.point = {9.98, 0.0, 0.0};
    // Exact equality is intended: 0.02 x 30.92 m is about 0.62 m, so the node's 20.0 is handed on
    // without any weighting.
    EXPECT_EQ(KxGeoidGridCell::InterpolateCell(cell, 0.0, kGeoidGridRadius), 20.0);
    // The centre is equally far from all four nodes: their mean.
    cell.point = {5.0, 5.0, 0.0};
    // (10 + 20 + 30 + 40) / 4 = 25. Here the four weights are really summed, hence a small
    // tolerance.
    EXPECT_NEAR(KxGeoidGridCell::InterpolateCell(cell, 0.0, kGeoidGridRadius), 25.0, 1e-12);
}
} // namespace kxgeoidgridtest
