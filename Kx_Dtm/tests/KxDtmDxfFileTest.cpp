// KxDtmDxfFile: the group scanner, the layers of faces and meshes, the triangles of one layer with equal
// positions merged (the first point in x order keeps its height), and the refusals with their record. Fixtures
// from tests/data/dxf/make-dxf.py, whose comment gives the expected points and triangles.

#include "model/KxDtmDxfFile.h"

#include "KxTestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace kxdtmdxffiletest
{
using Spot = std::tuple<double, double, double>;
using SpotTriangle = std::array<Spot, 3>;

QByteArray DxfFixture(const char* name)
{
    QFile file(kxtest::DataFolder() + QStringLiteral("/dxf/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<KxDxfGroup> DxfGroups(const QByteArray& bytes)
{
    std::vector<KxDxfGroup> groups;
    KxDtmFileDefect defect;
    EXPECT_TRUE(KxDtmDxfFile::Scan(bytes, groups, defect)) << defect.reason.toStdString();
    return groups;
}

/// The triangles as sorted triples of corner positions, so that the test does not depend on point order.
std::set<SpotTriangle> DxfSpotTriangles(const KxDtmDxfContent& content)
{
    std::set<SpotTriangle> result;
    for (const auto& t : content.triangles) {
        SpotTriangle spots;
        for (int k = 0; k < 3; ++k) {
            const KxDtmFilePoint& p = content.points[static_cast<std::size_t>(t[k])];
            spots[k] = {p.x, p.y, p.z};
        }
        std::sort(spots.begin(), spots.end());
        result.insert(spots);
    }
    return result;
}

TEST(KxDtmDxfFileTest, ScanSplitsPairsAndStopsAtEof)
{
    std::vector<KxDxfGroup> groups;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmDxfFile::Scan("  0\r\nSECTION\r\n  2\r\n ENTITIES \r\n0\nEOF\n0\nNACH\n", groups, defect));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].code, 0);
    EXPECT_EQ(groups[0].value, "SECTION");
    EXPECT_EQ(groups[1].code, 2);
    EXPECT_EQ(groups[1].value, "ENTITIES");
}

TEST(KxDtmDxfFileTest, ScanRefusesBrokenPairsWithTheirRecord)
{
    struct Case
    {
        const char* text;
        std::int64_t record;
    };
    const Case cases[] = {
        {"0\nSECTION\nX\nENTITIES\n", 2},
        {"0\nSECTION\n2\n", 2},
        {"0\nSECTION\n\nENTITIES\n", 2},
    };
    for (const Case& c : cases) {
        std::vector<KxDxfGroup> groups;
        KxDtmFileDefect defect;
        EXPECT_FALSE(KxDtmDxfFile::Scan(c.text, groups, defect)) << c.text;
        EXPECT_EQ(defect.part, QStringLiteral("group")) << c.text;
        EXPECT_EQ(defect.record, c.record) << c.text;
        EXPECT_FALSE(defect.reason.isEmpty()) << c.text;
    }
}

TEST(KxDtmDxfFileTest, LayersListFacesAndMeshesInFileOrderNotContours)
{
    EXPECT_EQ(KxDtmDxfFile::Layers(DxfGroups(DxfFixture("faces.dxf"))),
              QStringList({QStringLiteral("DGM"), QStringLiteral("ANDERE")}));
    EXPECT_EQ(KxDtmDxfFile::Layers(DxfGroups(DxfFixture("mesh.dxf"))),
              QStringList({QStringLiteral("NETZ"), QStringLiteral("DGM2")}));
    // A face before the entities section is no model face.
    EXPECT_TRUE(KxDtmDxfFile::Layers(DxfGroups("0\n3DFACE\n8\nX\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n")).isEmpty());
}

TEST(KxDtmDxfFileTest, FacesOfTheLayerMergeSharedCornersKeepingTheFirstHeight)
{
    KxDtmDxfContent content;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmDxfFile::ReadLayer(DxfGroups(DxfFixture("faces.dxf")), QStringLiteral("DGM"), content, defect))
        << defect.reason.toStdString();
    // Five corners of the two faces on "DGM" (see make-dxf.py); B's first corner lies 0.4 mm from A's and takes
    // A's height 10, the face on "ANDERE" is left out.
    ASSERT_EQ(content.points.size(), 5u);
    const Spot a1{0.0, 0.0, 10.0}, a2{10.0, 0.0, 11.0}, a3{10.0, 10.0, 12.0}, b3{0.0, 10.0, 13.0},
        b4{-5.0, 5.0, 14.0};
    const std::set<SpotTriangle> expected = {{a1, a2, a3}, {a1, b3, a3}, {b4, a1, b3}};
    std::set<SpotTriangle> sortedExpected;
    for (SpotTriangle t : expected) {
        std::sort(t.begin(), t.end());
        sortedExpected.insert(t);
    }
    EXPECT_EQ(DxfSpotTriangles(content), sortedExpected);
    EXPECT_EQ(content.points[0].name, QStringLiteral("        DXF00001"));
    EXPECT_EQ(content.points[4].name, QStringLiteral("        DXF00005"));
}

TEST(KxDtmDxfFileTest, MeshSkipsTheOriginVertexAndDropsCollapsedFaces)
{
    KxDtmDxfContent content;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmDxfFile::ReadLayer(DxfGroups(DxfFixture("mesh.dxf")), QStringLiteral("NETZ"), content, defect))
        << defect.reason.toStdString();
    // Numbers count without the vertex at (0, 0, 0): 1 (0,0,1), 2 (4,0,2), 3 (4,4,3), 4 (0,4,4).
    const Spot v1{0.0, 0.0, 1.0}, v2{4.0, 0.0, 2.0}, v3{4.0, 4.0, 3.0}, v4{0.0, 4.0, 4.0};
    EXPECT_EQ(content.points.size(), 4u);
    EXPECT_EQ(DxfSpotTriangles(content), (std::set<SpotTriangle>{{v1, v2, v3}, {v1, v4, v3}}));
}

TEST(KxDtmDxfFileTest, ReadRefusesBadIndexAndCoordinateWithTheirRecord)
{
    struct Case
    {
        const char* file;
        const char* layer;
        const char* part;
        std::int64_t record;
    };
    // Records are pair numbers from 1: the header and section openers take 7 pairs, the mesh polyline 9, each
    // vertex 6; the bad face record is the 4th vertex; the bad face is the first entity.
    const Case cases[] = {
        {"badindex.dxf", "NETZ", "VERTEX", 8 + 9 + 3 * 6},
        {"badcoord.dxf", "DGM", "3DFACE", 8},
        {"farcoord.dxf", "DGM", "3DFACE", 8},
    };
    for (const Case& c : cases) {
        KxDtmDxfContent content;
        content.points.resize(1);
        KxDtmFileDefect defect;
        EXPECT_FALSE(
            KxDtmDxfFile::ReadLayer(DxfGroups(DxfFixture(c.file)), QString::fromLatin1(c.layer), content, defect))
            << c.file;
        EXPECT_EQ(defect.part, QString::fromLatin1(c.part)) << c.file;
        EXPECT_EQ(defect.record, c.record) << c.file;
        EXPECT_EQ(content.points.size(), 1u) << "a refused read leaves the content as it was";
    }
}

TEST(KxDtmDxfFileTest, PointNamesPadToTheDigitsOfTheCount)
{
    struct Case
    {
        std::int64_t number;
        std::int64_t count;
        const char* name;
    };
    const Case cases[] = {
        {7, 5, "        DXF00007"},
        {7, 123456, "       DXF000007"},
        {1, 99999999999999, "DXF0000000000001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxDtmDxfFile::PointName(c.number, c.count), QString::fromLatin1(c.name)) << c.count;
}
} // namespace kxdtmdxffiletest
