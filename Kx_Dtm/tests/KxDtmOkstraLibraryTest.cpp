// KxDtmOkstraModel over the OKSTRA class library's double (no session): a data set of a thousand triangles with a
// row of breakline sides and a breakline is loaded into a model, saved again as a data set and loaded a second
// time; both models hold the same triangles and breaklines, and the written data set marks the breakline sides.

#include "model/KxDtmOkstraModel.h"

#include "KxDtmOkstraTestShapes.h"

#include "app/KxCoreServices.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmOkstraLoadDecision.h"
#include "model/KxDtmOkstraSaveDecision.h"
#include "okstra/KxOkstraFile.h"
#include "points/KxPointArray.h"
#include "testsupport/KxOklabiDouble.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace kxdtmokstralibrarytest
{
constexpr double kEast = 3500000.0;
constexpr double kNorth = 5600000.0;
constexpr int kColumns = 22;
constexpr int kRows = 23;
/// The grid row whose edges are breaklines.
constexpr int kBreakRow = 10;

using LibrarySpot = kxdtmokstrashapes::OkstraSpot;
using LibraryTriple = kxdtmokstrashapes::OkstraTriple;
using LibrarySegment = kxdtmokstrashapes::OkstraSegment;

/// Grid corner (i, j) 5 m apart; heights in quarter metres, exact also as the floats of main version 2.
KxOkstraDtmPoint LibraryCorner(int i, int j)
{
    return {kEast + 5.0 * i, kNorth + 5.0 * j, 100.0 + 0.25 * i + 0.5 * j};
}

OK_DTMTRIANGLE LibraryTriangle(std::int64_t number, const std::array<std::pair<int, int>, 3>& corners)
{
    OK_DTMTRIANGLE triangle;
    triangle.number = number;
    for (int k = 0; k < 3; ++k) {
        const KxOkstraDtmPoint p = LibraryCorner(corners[k].first, corners[k].second);
        triangle.x[k] = p.x;
        triangle.y[k] = p.y;
        triangle.z[k] = p.z;
        triangle.pointName[k] = QStringLiteral("G%1-%2").arg(corners[k].first).arg(corners[k].second);
    }
    for (int k = 0; k < 3; ++k) {
        // Side k lies opposite corner k: between the other two.
        const auto& a = corners[(k + 1) % 3];
        const auto& b = corners[(k + 2) % 3];
        triangle.sideKind[k] = a.second == kBreakRow && b.second == kBreakRow ? QStringLiteral("2") : QStringLiteral("1");
    }
    return triangle;
}

std::vector<OK_DTMTRIANGLE> LibraryGridTriangles()
{
    std::vector<OK_DTMTRIANGLE> triangles;
    for (int i = 0; i < kColumns; ++i)
        for (int j = 0; j < kRows; ++j) {
            const std::int64_t n = static_cast<std::int64_t>(triangles.size());
            triangles.push_back(LibraryTriangle(n + 1, {{{i, j}, {i + 1, j}, {i + 1, j + 1}}}));
            triangles.push_back(LibraryTriangle(n + 2, {{{i, j}, {i + 1, j + 1}, {i, j + 1}}}));
        }
    return triangles;
}

class KxDtmOkstraLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(library.UseFolders(dir.path(), {"2017"}));
        KxOkstraFile::SetEnvironment({});
        first.SetFeedback(&feedback);
        second.SetFeedback(&feedback);
        feedback.DecideWith([](KxDecision& decision) {
            if (auto* load = dynamic_cast<KxDtmOkstraLoadDecision*>(&decision)) {
                load->selection = 0;
                return true;
            }
            auto& save = dynamic_cast<KxDtmOkstraSaveDecision&>(decision);
            save.file->SetSchemaVersion(QStringLiteral("2.017"));
            save.file->DTMSet({QStringLiteral("neu"), QStringLiteral("Gelände"), QStringLiteral("1"), {}, {}});
            return true;
        });
    }

    QTemporaryDir dir;
    KxOklabiDouble library;
    KxRecordingFeedback feedback;
    KxPointArray first{1000, 0};
    KxDtmBase model{nullptr, &first};
    KxPointArray second{1000, 0};
    KxDtmBase reloaded{nullptr, &second};
};

TEST_F(KxDtmOkstraLibraryTest, AThousandTrianglesWithTheirBreaklinesGoThroughTheDataSetsBothWays)
{
    const QString source = dir.filePath(QStringLiteral("quelle.xml"));
    const std::vector<OK_DTMTRIANGLE> grid = LibraryGridTriangles();
    ASSERT_EQ(grid.size(), 1012u);
    {
        KxOkstraFile file(false, false, false, false, &feedback);
        ASSERT_EQ(file.OpenFile(source, 4), 1);
        file.SetSchemaVersion(QStringLiteral("2.017"));
        file.DTMSet({QStringLiteral("Bestand"), QString(), QStringLiteral("1"), {}, {}});
        file.DTMAddTriangles(grid);
        OK_DTMBREAKLINE line;
        for (int i = 0; i <= kColumns; ++i) line.points.push_back(LibraryCorner(i, kBreakRow));
        file.DTMAddBreaklines({line});
        ASSERT_EQ(file.DTMCloseFile(0), 1) << feedback.Messages().join(u'|').toStdString();
    }
    ASSERT_EQ(KxDtmOkstraModel::Load(model, source, KxCoreServices::Get().GetObjectTypes(), feedback), 0)
        << feedback.Messages().join(u'|').toStdString();
    const QString target = dir.filePath(QStringLiteral("ziel.xml"));
    ASSERT_EQ(KxDtmOkstraModel::Save(model, target, feedback), 0) << feedback.Messages().join(u'|').toStdString();
    ASSERT_EQ(KxDtmOkstraModel::Load(reloaded, target, KxCoreServices::Get().GetObjectTypes(), feedback), 0)
        << feedback.Messages().join(u'|').toStdString();

    std::set<LibraryTriple> expected;
    for (const OK_DTMTRIANGLE& t : grid) {
        LibraryTriple triple{LibrarySpot{t.x[0], t.y[0]}, LibrarySpot{t.x[1], t.y[1]}, LibrarySpot{t.x[2], t.y[2]}};
        std::sort(triple.begin(), triple.end());
        expected.insert(triple);
    }
    EXPECT_EQ(kxdtmokstrashapes::OkstraVisibleTriangles(model), expected);
    EXPECT_EQ(kxdtmokstrashapes::OkstraVisibleTriangles(reloaded), expected);
    std::set<LibrarySegment> breaks;
    for (int i = 0; i < kColumns; ++i) {
        const KxOkstraDtmPoint a = LibraryCorner(i, kBreakRow);
        const KxOkstraDtmPoint b = LibraryCorner(i + 1, kBreakRow);
        breaks.insert(std::minmax(LibrarySpot{a.x, a.y}, LibrarySpot{b.x, b.y}));
    }
    EXPECT_EQ(kxdtmokstrashapes::OkstraBreaklineSegments(model), breaks);
    EXPECT_EQ(kxdtmokstrashapes::OkstraBreaklineSegments(reloaded), breaks);

    // The written data set: every triangle, and side kind "2" exactly on the breakline row's edges.
    KxOkstraFile written(false, false, false, false, &feedback);
    ASSERT_EQ(written.OpenFile(target, 1), 1);
    std::vector<OK_DTM> models;
    ASSERT_EQ(written.DTMGetList(models), 1);
    ASSERT_TRUE(written.DTMLoad(models[0]));
    std::vector<OK_DTMTRIANGLE> triangles;
    ASSERT_EQ(written.DTMGetTriangles(triangles), 1012);
    std::int64_t breakSides = 0;
    double worst = 0.0;
    for (const OK_DTMTRIANGLE& t : triangles)
        for (int k = 0; k < 3; ++k) {
            breakSides += t.sideKind[k] == QStringLiteral("2") ? 1 : 0;
            const int i = static_cast<int>(std::lround((t.x[k] - kEast) / 5.0));
            const int j = static_cast<int>(std::lround((t.y[k] - kNorth) / 5.0));
            const KxOkstraDtmPoint p = LibraryCorner(i, j);
            worst = std::max({worst, std::fabs(t.x[k] - p.x), std::fabs(t.y[k] - p.y), std::fabs(t.z[k] - p.z)});
        }
    // Each of the 22 edges of the row is a side of the triangle below it and of the one above it.
    EXPECT_EQ(breakSides, 2 * kColumns);
    EXPECT_LE(worst, 1e-9);
}
} // namespace kxdtmokstralibrarytest
