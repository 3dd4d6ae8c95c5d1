// The point mode of the DXF import (KxDXFReader with KxDxfPointImport): the arcs of data/dxf/geometry_r2000.dxf
// (written by make_geometry.py with ezdxf) under the three extrusions become lines whose points equal ezdxf's world
// coordinates (geometry_expected.txt) within 1e-6 and whose arc records hold ezdxf.math.arc_to_bulge within 1e-9.
// Then a file written here for the cases of the format: points and circle centres as single points, an open
// polyline losing the bulge of its last vertex, a closed one repeating its first vertex only after a bulged last
// vertex, inserts named by their attributes, lines numbered only when stored, points from blocks storing arcs as
// chords and circles by their centres.

#include "dxf/KxDXFReader.h"

#include "KxRecordingApp.h"
#include "KxRecordingReports.h"
#include "KxTestEnv.h"
#include "dxf/KxDxfLayer.h"
#include "dxf/KxDxfPointStore.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <map>
#include <vector>

namespace
{
struct PointImportVertex
{
    double x = 0.0, y = 0.0, z = 0.0, bulge = 0.0;
};

class KxDxfPointImportTest : public ::testing::Test
{
protected:
    void AddRow(const char* layer, int kind, bool selected = true)
    {
        layers.push_back(std::make_unique<KxDxfLayer>(QString::fromLatin1(layer), kind));
        layers.back()->SetSelected(selected);
        layers.back()->ResetNextName();
    }
    int Read(const QString& path, int fromBlocks = 0)
    {
        KxDxfPointStore points(store, layers, lineFlags, nullptr, names, 1.0, false);
        KxDXFReader reader(path, &points, fromBlocks, &reports);
        reader.SetAttributeNames(names);
        return reader.Execute(feedback);
    }
    /// The stored points by line number (0: the single points in order), an arc record's bulge on the point
    /// before it.
    std::map<std::int64_t, std::vector<PointImportVertex>> Lines() const
    {
        std::map<std::int64_t, std::vector<PointImportVertex>> lines;
        std::vector<PointImportVertex>* last = nullptr;
        for (std::int64_t i = 0; i < store.GetCount(); ++i) {
            double x = 0, y = 0, z = 0;
            const std::uint32_t validity = store.GetPoint(i, &x, &y, &z);
            if (validity == 1) {
                if (last && !last->empty()) last->back().bulge = x;
                continue;
            }
            last = &lines[static_cast<std::int64_t>(store.GetUserData(i, 1))];
            last->push_back({x, y, z, 0.0});
        }
        return lines;
    }
    QString Write(const QByteArray& entities)
    {
        const QString path = temp.filePath(QStringLiteral("punkte.dxf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n");
        return path;
    }

    KxRecordingApp app;
    QTemporaryDir temp;
    KxPointArray store{3, 0};
    std::vector<std::unique_ptr<KxDxfLayer>> layers;
    std::vector<std::uint32_t> lineFlags;
    QStringList names;
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
};
} // namespace

TEST_F(KxDxfPointImportTest, ArcsOfEveryExtrusionLieAtEzdxfWorldCoordinates)
{
    std::vector<std::vector<PointImportVertex>> expected;
    QFile file(kxtest::DataPath(QStringLiteral("dxf/geometry_expected.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    bool arc = false;
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (f.size() == 3 && f[0] == QStringLiteral("ENTITY")) {
            arc = f[1] == QStringLiteral("ARC");
            if (arc) expected.emplace_back();
        } else if (arc && f.size() == 4) {
            expected.back().push_back({f[0].toDouble(), f[1].toDouble(), f[2].toDouble(), f[3].toDouble()});
        }
    }
    ASSERT_EQ(expected.size(), 6u);
    AddRow("0", KxDxfLayer::kArc);
    ASSERT_EQ(Read(kxtest::DataPath(QStringLiteral("dxf/geometry_r2000.dxf"))), 1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), expected.size());
    std::size_t i = 0;
    for (const auto& [number, got] : lines) {
        SCOPED_TRACE(number);
        EXPECT_EQ(number, static_cast<std::int64_t>(i + 1)) << "numbered from 1";
        ASSERT_EQ(got.size(), expected[i].size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_NEAR(got[k].x, expected[i][k].x, 1e-6);
            EXPECT_NEAR(got[k].y, expected[i][k].y, 1e-6);
            EXPECT_NEAR(got[k].z, expected[i][k].z, 1e-6);
            EXPECT_NEAR(got[k].bulge, expected[i][k].bulge, 1e-9);
        }
        ++i;
    }
}

TEST_F(KxDxfPointImportTest, PolylinesCirclesPointsAndInsertsAsTheFormatStoresThem)
{
    // 1: an open LWPOLYLINE whose last vertex has a bulge; 2: a closed one with a straight closing side; 3: a
    // closed one whose closing side is a half circle; a LINE on a row not selected; 4: a circle of radius 5 at
    // (100, 200); a POINT; an INSERT with the attribute PNR; 5: a 3DFACE whose corner 4 equals corner 3.
    const QString path = Write("0\nLWPOLYLINE\n8\nP\n90\n2\n70\n0\n10\n0\n20\n0\n10\n10\n20\n0\n42\n0.5\n"
                               "0\nLWPOLYLINE\n8\nP\n90\n3\n70\n1\n10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n10\n"
                               "0\nLWPOLYLINE\n8\nP\n90\n2\n70\n1\n10\n0\n20\n0\n10\n10\n20\n0\n42\n1\n"
                               "0\nLINE\n8\nL\n10\n0\n20\n0\n11\n1\n21\n1\n"
                               "0\nCIRCLE\n8\nK\n10\n100\n20\n200\n30\n0\n40\n5\n"
                               "0\nPOINT\n8\nK\n10\n7\n20\n8\n30\n9\n"
                               "0\nINSERT\n8\nB\n66\n1\n2\nBAUM\n10\n1\n20\n2\n30\n3\n"
                               "0\nATTRIB\n8\nB\n10\n1\n20\n2\n40\n1\n1\n17\n2\nPNR\n70\n0\n0\nSEQEND\n8\nB\n"
                               "0\n3DFACE\n8\nF\n10\n0\n20\n0\n30\n0\n11\n4\n21\n0\n31\n0\n12\n4\n22\n3\n32\n1\n"
                               "13\n4\n23\n3\n33\n1\n");
    AddRow("P", KxDxfLayer::kPoly);
    AddRow("L", KxDxfLayer::kLine, false);
    AddRow("K", KxDxfLayer::kCircle);
    AddRow("K", KxDxfLayer::kPoint);
    AddRow("B", KxDxfLayer::kInsert);
    AddRow("F", KxDxfLayer::kFace);
    names = {QStringLiteral("PNR")};
    ASSERT_EQ(Read(path), 1);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 6u) << "single points and lines 1 to 5; the line not selected takes no number";
    struct Want
    {
        std::int64_t line;
        std::vector<PointImportVertex> points;
        std::uint32_t closed;
    };
    const Want wants[] = {
        {1, {{0, 0, 0, 0}, {10, 0, 0, 0}}, 0},
        {2, {{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}}, 1},
        {3, {{0, 0, 0, 0}, {10, 0, 0, 1}, {0, 0, 0, 0}}, 1},
        {4, {{95, 200, 0, 1}, {105, 200, 0, 1}, {95, 200, 0, 0}}, 1},
        {5, {{0, 0, 0, 0}, {4, 0, 0, 0}, {4, 3, 1, 0}, {0, 0, 0, 0}}, 0}, // a triangle: corner 4 is corner 3
    };
    for (const Want& want : wants) {
        SCOPED_TRACE(want.line);
        const std::vector<PointImportVertex>& got = lines[want.line];
        ASSERT_EQ(got.size(), want.points.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_DOUBLE_EQ(got[k].x, want.points[k].x) << k;
            EXPECT_DOUBLE_EQ(got[k].y, want.points[k].y) << k;
            EXPECT_DOUBLE_EQ(got[k].bulge, want.points[k].bulge) << k;
        }
        // One closed value per line number from 1.
        ASSERT_GE(lineFlags.size(), static_cast<std::size_t>(want.line));
        EXPECT_EQ(lineFlags[static_cast<std::size_t>(want.line - 1)], want.closed);
    }
    // The single points: the circle's centre, the point, the insert named by its attribute.
    const std::vector<PointImportVertex>& single = lines[0];
    ASSERT_EQ(single.size(), 3u);
    EXPECT_DOUBLE_EQ(single[0].x, 100.0);
    EXPECT_DOUBLE_EQ(single[1].z, 9.0);
    EXPECT_DOUBLE_EQ(single[2].x, 1.0);
    bool named = false;
    for (std::int64_t i = 0; i < store.GetCount(); ++i)
        named = named || store.GetName(i).trimmed() == QStringLiteral("17");
    EXPECT_TRUE(named);
}

TEST_F(KxDxfPointImportTest, PointsFromBlocksStoreArcsAsChordsAndCirclesByTheirCentres)
{
    const QString path = Write("0\nARC\n8\nA\n10\n0\n20\n0\n40\n10\n50\n0\n51\n90\n"
                               "0\nCIRCLE\n8\nK\n10\n100\n20\n200\n40\n5\n");
    AddRow("A", KxDxfLayer::kArc);
    AddRow("K", KxDxfLayer::kCircle);
    ASSERT_EQ(Read(path, 1), 1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<PointImportVertex>& chord = lines.at(1);
    ASSERT_EQ(chord.size(), 2u);
    EXPECT_NEAR(chord[0].x, 10.0, 1e-9);
    EXPECT_NEAR(chord[1].y, 10.0, 1e-9);
    EXPECT_EQ(chord[0].bulge, 0.0);
    ASSERT_EQ(lines.at(0).size(), 1u);
    EXPECT_DOUBLE_EQ(lines.at(0)[0].y, 200.0);
}
