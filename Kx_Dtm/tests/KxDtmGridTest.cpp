// Height grids: node names, the grid limits, the nodes of a rotated grid against scipy's LinearNDInterpolator on
// the same triangles (tests/data/grid/make-grid-heights.py), and the DXF grid of 3D faces read back by
// python3-ezdxf (tests/data/grid/read-dxf-faces.py) with the cells that reach outside the model left out.

#include "display/KxDtmGrid.h"

#include "KxDtmDisplayFixture.h"
#include "KxPythonOracle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
using dtmdisplay::Model;

TEST(KxDtmGrid, NodeNamesCarryTheColumnIntoTheRow)
{
    EXPECT_EQ(KxDtmGrid::NodeName(5, 7), QStringLiteral("         005-007"));
    EXPECT_EQ(KxDtmGrid::NodeName(0, 0), QStringLiteral("         000-000"));
    EXPECT_EQ(KxDtmGrid::NodeName(123, 999), QStringLiteral("         123-999"));
    // Row and column are written with three digits each. Column 1000 of row 0 therefore counts as
    // column 0 of row 1 and reads 001-000, so names are distinct only while columns stay below
    // 1000.
    EXPECT_EQ(KxDtmGrid::NodeName(0, 1000), KxDtmGrid::NodeName(1, 0));
}

TEST(KxDtmGrid, GridNeedsAWholeCellAndCentimetreSteps)
{
    KxDtmGridDefinition grid;
    const double ok[7] = {0, 0, 10.0, 10.0, 10.0, 10.0, 0};
    std::copy(ok, ok + 7, grid.values);
    EXPECT_EQ(grid.Columns(), 1);
    EXPECT_TRUE(grid.IsUsable());
    // 9.99999 / 10 is 0.999999, short of a whole step by 1e-6 and still counted as one. The 9.998
    // below is short by 2e-4, beyond the allowance, and leaves no column.
    grid.values[2] = 9.99999; // within the 1e-4 of a step that the column count allows for
    EXPECT_EQ(grid.Columns(), 1);
    grid.values[2] = 9.998;
    EXPECT_EQ(grid.Columns(), 0);
    EXPECT_FALSE(grid.IsUsable());
    // The width is made good again first, so that only the spacing of 0.009 can be the cause of
    // the refusal.
    grid.values[2] = 10.0;
    grid.values[5] = 0.009;
    EXPECT_FALSE(grid.IsUsable());
    Model m(dtmdisplay::GridPositions(0.0, 0.0, 3, 10.0), [](double x, double) { return x; });
    KxPointArray target(100, 0);
    KxRecordingFeedback feedback;
    // The grid still has the spacing of 0.009 from above. The refusal has to come before any point
    // is stored, hence the check that the target stays empty.
    EXPECT_EQ(KxDtmGrid::CalcGridPoints(m.model, grid, false, 0.0, {}, nullptr, target, feedback), 0);
    EXPECT_EQ(target.GetCount(), 0);
    // 10 km at 1 cm: 10^12 nodes are refused instead of a table that does not fit into memory.
    const double huge[7] = {0, 0, 10000.0, 10000.0, 0.01, 0.01, 0};
    std::copy(huge, huge + 7, grid.values);
    EXPECT_EQ(KxDtmGrid::CalcGridPoints(m.model, grid, false, 0.0, {}, nullptr, target, feedback), 0);
}

/// The scipy heights of the grid nodes by (row, column); NaN outside the model.
std::map<std::pair<int, int>, std::array<double, 3>> ScipyGrid()
{
    std::map<std::pair<int, int>, std::array<double, 3>> nodes;
    QFile file(kxtest::DataFolder() + QStringLiteral("/grid/grid-heights.txt"));
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns one. If the file is missing the map stays empty, and the
    // callers fail on their own counts.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    while (!file.atEnd()) {
        // Trimming comes before the split: with the line end still attached, the last field would
        // not equal "nan".
        const QStringList f = QString::fromLatin1(file.readLine()).trimmed().split(u' ');
        const double z = f[4] == QStringLiteral("nan") ? std::nan("") : f[4].toDouble();
        nodes[{f[0].toInt(), f[1].toInt()}] = {f[2].toDouble(), f[3].toDouble(), z};
    }
    return nodes;
}

KxDtmGridDefinition RotatedGrid()
{
    // 190 / 7.5 and 140 / 6.25 give 25 and 22 whole steps, hence 26 * 23 = 598 nodes. The expected
    // heights in grid-heights.txt belong to exactly these values, so both have to change together.
    KxDtmGridDefinition grid;
    const double values[7] = {3.3, 2.2, 190.0, 140.0, 7.5, 6.25, 12.5};
    std::copy(values, values + 7, grid.values);
    return grid;
}

TEST(KxDtmGrid, GridPointsGetScipyHeightsOnTheSameTriangles)
{
    Model m(QStringLiteral("heights/random-delaunay.G"));
    ASSERT_TRUE(m.built);
    KxPointArray target(1000, 0);
    KxRecordingFeedback feedback;
    // The 0.5 is added to every height, which the comparison below takes into account.
    ASSERT_EQ(KxDtmGrid::CalcGridPoints(m.model, RotatedGrid(), true, 0.5, {}, nullptr, target, feedback), 1);
    int inside = 0;
    for (const auto& [node, xyz] : ScipyGrid()) {
        const QString name = KxDtmGrid::NodeName(node.first, node.second);
        const std::int64_t index = target.GetIndex(name.toStdU16String().c_str());
        // Nodes outside the triangulation must be absent from the store, not stored with some
        // substitute height.
        if (std::isnan(xyz[2])) {
            EXPECT_LT(index, 0) << name.toStdString();
            continue;
        }
        ++inside;
        ASSERT_GE(index, 0) << name.toStdString();
        double x = 0, y = 0, z = 0;
        EXPECT_EQ(target.GetPoint(index, &x, &y, &z), 7u);
        EXPECT_NEAR(x, xyz[0], 1e-3); // the store keeps positions to 0.1 mm
        EXPECT_NEAR(y, xyz[1], 1e-3);
        // Heights are held to 1e-9 although positions are rounded, so each must be interpolated at
        // the unrounded node: on a slope of 0.1 a shift of 0.05 mm would already change it by
        // 5e-6.
        EXPECT_NEAR(z, xyz[2] + 0.5, 1e-9) << name.toStdString();
    }
    // The loop only looks up names it knows; equal counts show that no further points were stored.
    EXPECT_EQ(target.GetCount(), inside);
    EXPECT_GT(inside, 400);
}

TEST(KxDtmGrid, DxfGridReadsBackThroughEzdxfWithoutCellsOutside)
{
    Model m(QStringLiteral("heights/random-delaunay.G"));
    ASSERT_TRUE(m.built);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grid.dxf"));
    KxRecordingFeedback feedback;
    // The factor 2.0 stretches the heights only. The expected corners therefore have 2 * z but
    // unchanged x and y.
    ASSERT_EQ(KxDtmGrid::DrawDxfGrid(m.model, path, RotatedGrid(), true, {}, 2.0, feedback), 1);
    QString missing, error;
    QStringList lines = kxtest::RunPythonOracle(kxtest::DataFolder() + QStringLiteral("/grid/read-dxf-faces.py"),
                                                {path}, missing, error);
    // A missing Python or module skips the test, while an error of the script itself fails it in
    // the next line.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_FALSE(lines.isEmpty());
    // The first line lists the layers and is taken off here, so that each line left stands for one
    // face.
    EXPECT_TRUE(lines.takeFirst().split(u' ').contains(QStringLiteral("DGM_RASTER"))) << "the grid's layer in the table";
    const auto nodes = ScipyGrid();
    std::vector<std::array<double, 12>> expected;
    for (const auto& [node, xyz] : nodes) {
        const auto [i, j] = node;
        // A cell is named after its corner with the highest row and column, so row 0 and column 0
        // have no cell of their own.
        if (i == 0 || j == 0) continue;
        const std::pair<int, int> corners[4] = {{i - 1, j - 1}, {i - 1, j}, {i, j}, {i, j - 1}};
        std::array<double, 12> face{};
        bool valid = true;
        for (int c = 0; c < 4; ++c) {
            // The corners go round the cell in the order in which the faces are written, since the
            // coordinates are compared one by one. The lookup throws for an unknown node, so the
            // data file must list the nodes outside as well, as nan.
            const auto& p = nodes.at(corners[c]);
            valid = valid && !std::isnan(p[2]);
            face[3 * c] = p[0], face[3 * c + 1] = p[1], face[3 * c + 2] = 2.0 * p[2];
        }
        // A single corner outside the model is enough to drop the whole cell.
        if (valid) expected.push_back(face);
    }
    // Faces are matched by position. The map runs by row and then by column, so the writer has to
    // put out its cells in that same order.
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(expected.size()));
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QStringList f = lines[k].split(u' ');
        // The layer name and four corners of three coordinates make 13 fields.
        ASSERT_EQ(f.size(), 13);
        EXPECT_EQ(f[0], QStringLiteral("DGM_RASTER"));
        for (int c = 0; c < 12; ++c)
            EXPECT_NEAR(f[c + 1].toDouble(), expected[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)], 1e-9)
                << k << " " << c;
    }
}
} // namespace

namespace
{
TEST(KxDtmGrid, DxfGridIsWrittenThroughAPartFileBesideTheTarget)
{
    Model m(dtmdisplay::GridPositions(0.0, 0.0, 3, 10.0), [](double x, double) { return x; });
    ASSERT_TRUE(m.built);
    KxDtmGridDefinition grid;
    const double values[7] = {0, 0, 20, 20, 5, 5, 0};
    std::copy(values, values + 7, grid.values);
    KxRecordingFeedback feedback;
    // A folder that does not exist makes the call return 0 instead of throwing.
    EXPECT_EQ(
        KxDtmGrid::DrawDxfGrid(m.model, QStringLiteral("/nonexistent-folder/grid.dxf"), grid, true, {}, 1.0, feedback),
        0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grid.dxf"));
    ASSERT_EQ(KxDtmGrid::DrawDxfGrid(m.model, path, grid, true, {}, 1.0, feedback), 1);
    EXPECT_TRUE(QFile::exists(path));
    // The folder was empty before the call, so one entry means that just the target is there.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1); // no part file left behind
}
} // namespace

namespace
{
TEST(KxDtmGrid, TheDxfGridFileIsNotLeftPrivateToItsPartFile)
{
    Model m(dtmdisplay::GridPositions(0.0, 0.0, 3, 10.0), [](double x, double) { return x; });
    ASSERT_TRUE(m.built);
    KxDtmGridDefinition grid;
    const double values[7] = {0, 0, 20, 20, 5, 5, 0};
    std::copy(values, values + 7, grid.values);
    KxRecordingFeedback feedback;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grid.dxf"));
    ASSERT_EQ(KxDtmGrid::DrawDxfGrid(m.model, path, grid, true, {}, 1.0, feedback), 1);
    // Temporary files are commonly created with rights for their owner alone, and a rename carries
    // these rights over to the target, so the writer has to widen them itself.
    const QFileDevice::Permissions made = QFile::permissions(path);
    EXPECT_TRUE(made & QFileDevice::ReadGroup) << "a new grid file is readable as a saved file is";
    EXPECT_TRUE(made & QFileDevice::ReadOther);
    // A file that is replaced keeps its rights.
    const QFileDevice::Permissions shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                            QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    // These rights differ from those of a new file, as others may not read, so keeping them cannot
    // be confused with setting the defaults again. The User flags are included because Qt reports
    // them beside the Owner flags when the process owns the file, and the comparison below is
    // exact.
    ASSERT_TRUE(QFile::setPermissions(path, shared));
    ASSERT_EQ(KxDtmGrid::DrawDxfGrid(m.model, path, grid, true, {}, 1.0, feedback), 1);
    EXPECT_EQ(QFile::permissions(path), shared);
}
} // namespace
