// KxDxfGeometry: the world geometry of ARC, CIRCLE, ELLIPSE, polylines and polyface faces read through the
// reading loop from data/dxf/geometry_r2000.dxf (written by make_geometry.py with ezdxf) under the extrusions
// (0, 0, 1), (0, 0, -1) and (0.6, 0, 0.8), with solids and a spline, equals what ezdxf computes for them (geometry_expected.txt): points
// within 1e-6 of ezdxf's world coordinates, bulges within 1e-9 of ezdxf.math.arc_to_bulge. Then the cases of
// the format: bulges 0.41421 and 1, the circle at (100, 200), the 18 points of a tilted quarter arc, merged and
// fitted vertices, and a polyface index beyond the vertices.

#include "dxf/KxDxfGeometry.h"

#include "KxTestEnv.h"
#include "dxf/KxDxfParser.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <cmath>

namespace kxdxfgeometrytest
{
struct Entity
{
    QString kind;
    KxDxfPath path;
};

/// Turns what the reading loop reports into paths, as the import's handlers see the records.
class GeometryRecorder : public KxDxfReceiver
{
public:
    std::vector<Entity> entities;

    void addArc(const DL_ArcData& d) override
    {
        entities.push_back({QStringLiteral("ARC"),
                            KxDxfGeometry::Arc(d.cx, d.cy, d.cz, d.radius, d.angle1, d.angle2, Extrusion(), false)});
    }
    void addCircle(const DL_CircleData& d) override
    {
        entities.push_back({QStringLiteral("CIRCLE"), KxDxfGeometry::Circle(d.cx, d.cy, d.cz, d.radius, Extrusion())});
    }
    void addEllipse(const DL_EllipseData& d) override
    {
        entities.push_back({QStringLiteral("ELLIPSE"), KxDxfGeometry::Ellipse(d.cx, d.cy, d.cz, d.mx, d.my, d.mz,
                                                                              d.ratio, d.angle1, d.angle2,
                                                                              Extrusion())});
    }
    void addSolid(const DL_SolidData& d) override
    {
        entities.push_back({QStringLiteral("SOLID"), KxDxfGeometry::SolidOutline(d.x, d.y, d.z, Extrusion())});
    }
    void addSpline(const DL_SplineData& d) override
    {
        m_spline = true;
        m_flags = d.flags;
        m_vertices.clear();
    }
    void addControlPoint(const DL_ControlPointData& d) override
    {
        if (m_spline) m_vertices.push_back(KxDxfVertex::At(d.x, d.y, d.z));
    }
    void endObject() override
    {
        if (!m_spline) return;
        m_spline = false;
        entities.push_back({QStringLiteral("SPLINE"), KxDxfGeometry::SplinePoints(m_vertices, (m_flags & 1) != 0)});
    }
    void addPolyline(const DL_PolylineData& d) override
    {
        m_open = true;
        m_flags = d.flags;
        m_extrusion = Extrusion();
        m_vertices.clear();
    }
    void addVertex(const DL_VertexData& d) override
    {
        if (m_open) m_vertices.push_back(VertexOf(d));
    }
    void endEntity() override
    {
        if (!m_open) return;
        m_open = false;
        if (m_flags & 64) {
            std::vector<KxDxfPath> faces;
            EXPECT_TRUE(KxDxfGeometry::PolyfaceFaces(m_vertices, faces));
            for (KxDxfPath& face : faces)
                entities.push_back({QStringLiteral("FACE"), face});
            return;
        }
        entities.push_back({QStringLiteral("POLYLINE"), KxDxfGeometry::Polyline(m_flags, m_vertices, m_extrusion)});
    }

private:
    KxDxfExtrusion Extrusion()
    {
        const double* n = getExtrusion()->getDirection();
        return {n[0], n[1], n[2]};
    }
    bool m_open = false;
    bool m_spline = false;
    int m_flags = 0;
    KxDxfExtrusion m_extrusion;
    std::vector<KxDxfVertex> m_vertices;
};

std::vector<Entity> ExpectedEntities()
{
    std::vector<Entity> entities;
    QFile file(kxtest::DataPath(QStringLiteral("dxf/geometry_expected.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QStringList f = QString::fromLatin1(raw).split(u' ', Qt::SkipEmptyParts);
        if (f.size() == 3 && f[0] == QStringLiteral("ENTITY"))
            entities.push_back({f[1], {}});
        else if (f.size() == 4 && !entities.empty())
            entities.back().path.Add(f[0].toDouble(), f[1].toDouble(), f[2].toDouble(), f[3].toDouble());
    }
    return entities;
}

TEST(KxDxfGeometryTest, EntitiesUnderThreeExtrusionsEqualEzdxfsWorldGeometry)
{
    const std::vector<Entity> expected = ExpectedEntities();
    ASSERT_EQ(expected.size(), 25u);
    KxDxfParser parser;
    GeometryRecorder recorder;
    ASSERT_TRUE(
        parser.Read(kxtest::DataPath(QStringLiteral("dxf/geometry_r2000.dxf")), recorder, nullptr, std::string()));
    QStringList kinds;
    for (const Entity& e : recorder.entities)
        kinds << e.kind;
    ASSERT_EQ(recorder.entities.size(), expected.size()) << kinds.join(u' ').toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const KxDxfPath& got = recorder.entities[i].path;
        const KxDxfPath& want = expected[i].path;
        const std::string what = expected[i].kind.toStdString() + " #" + std::to_string(i);
        EXPECT_EQ(recorder.entities[i].kind, expected[i].kind) << what;
        ASSERT_EQ(got.Size(), want.Size()) << what;
        for (std::size_t k = 0; k < want.Size(); ++k) {
            EXPECT_NEAR(got.xs[k], want.xs[k], 1e-6) << what << " point " << k;
            EXPECT_NEAR(got.ys[k], want.ys[k], 1e-6) << what << " point " << k;
            EXPECT_NEAR(got.zs[k], want.zs[k], 1e-6) << what << " point " << k;
            EXPECT_NEAR(got.bulges[k], want.bulges[k], 1e-9) << what << " point " << k;
        }
    }
}

TEST(KxDxfGeometryTest, TheCasesOfTheFormat)
{
    const KxDxfExtrusion up{0, 0, 1};
    const KxDxfExtrusion down{0, 0, -1};
    const KxDxfExtrusion tilted{0.6, 0, 0.8};
    struct Case
    {
        const char* what;
        KxDxfPath path;
        std::size_t points;
        double x0, y0, b0; ///< the first point and its bulge
        bool approximated;
    };
    const Case cases[] = {
        {"quarter arc", KxDxfGeometry::Arc(0, 0, 0, 10, 0, 90, up, false), 2, 10, 0, 0.41421356, false},
        {"arc through 0", KxDxfGeometry::Arc(0, 0, 0, 10, 270, 90, up, false), 2, 0, -10, 1.0, false},
        {"mirrored arc", KxDxfGeometry::Arc(0, 0, 0, 10, 0, 90, down, false), 2, -10, 0, -0.41421356, false},
        {"tilted arc", KxDxfGeometry::Arc(0, 0, 0, 10, 0, 90, tilted, false), 18, 0, 10, 0.0, true}, // x axis to y
        {"chord", KxDxfGeometry::Arc(0, 0, 0, 10, 0, 90, up, true), 2, 10, 0, 0.0, false},
        {"circle", KxDxfGeometry::Circle(100, 200, 0, 5, up), 3, 95, 200, 1.0, false},
        {"mirrored circle", KxDxfGeometry::Circle(100, 200, 0, 5, down), 65, -105, 200, 0.0, true},
        {"full ellipse", KxDxfGeometry::Ellipse(0, 0, 0, 10, 0, 0, 0.5, 0, 6.283185307, up), 65, 10, 0, 0.0, false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.path.Size(), c.points) << c.what;
        EXPECT_NEAR(c.path.xs[0], c.x0, 1e-6) << c.what;
        EXPECT_NEAR(c.path.ys[0], c.y0, 1e-6) << c.what;
        EXPECT_NEAR(c.path.bulges[0], c.b0, 1e-8) << c.what;
        EXPECT_EQ(c.path.approximated, c.approximated) << c.what;
    }
    // The full ellipse ends where it starts; one whose start parameter is beyond its end runs through 0.
    const KxDxfPath full = KxDxfGeometry::Ellipse(0, 0, 0, 10, 0, 0, 0.5, 0, 6.283185307, up);
    EXPECT_NEAR(full.xs.back(), 10.0, 1e-6);
    EXPECT_NEAR(full.ys.back(), 0.0, 1e-6);
    const KxDxfPath wrapped = KxDxfGeometry::Ellipse(0, 0, 0, 10, 0, 0, 0.5, 6.0, 0.5, up);
    EXPECT_EQ(wrapped.Size(), static_cast<std::size_t>((0.5 - (6.0 - 6.283185306)) / 0.1 + 1.5) + 1);
}

TEST(KxDxfGeometryTest, PolylineVerticesMergedFittedAndCounted)
{
    const auto vertex = [](double x, double y, double bulge, int flags) {
        KxDxfVertex v = KxDxfVertex::At(x, y, 0.0, bulge);
        v.flags = flags;
        return v;
    };
    // Five points, one of them with an arc: six for the pre-scan (points plus arc vertices).
    const KxDxfPath five = KxDxfGeometry::Polyline(
        0, {vertex(0, 0, 0, 0), vertex(1, 0, 0.5, 0), vertex(2, 0, 0, 0), vertex(3, 0, 0, 0), vertex(4, 0, 0, 0)},
        {0, 0, 1});
    EXPECT_EQ(five.Size() + five.arcVertices, 6u);
    // A vertex within 1e-5 of the previous point replaces it with its bulge.
    const KxDxfPath merged =
        KxDxfGeometry::Polyline(0, {vertex(0, 0, 0, 0), vertex(1, 0, 0.3, 0), vertex(1, 5e-6, 0.7, 0)}, {0, 0, 1});
    ASSERT_EQ(merged.Size(), 2u);
    EXPECT_DOUBLE_EQ(merged.bulges[1], 0.7);
    EXPECT_DOUBLE_EQ(merged.ys[1], 5e-6);
    // A fitted polyline (flag 2) drops its frame control points (vertex flag 16) but never its first vertex.
    const KxDxfPath fitted = KxDxfGeometry::Polyline(
        2, {vertex(0, 0, 0, 16), vertex(1, 1, 0, 16), vertex(2, 0, 0, 8), vertex(3, 3, 0, 16)}, {0, 0, 1});
    EXPECT_EQ(fitted.xs, std::vector<double>({0, 2}));
    // Tilted, not 3D: flattened, the bulges dropped; a 3D polyline (flag 8) is never turned.
    const KxDxfPath flat = KxDxfGeometry::Polyline(0, {vertex(0, 0, 0.5, 0), vertex(1, 0, 0, 0)}, {0.6, 0, 0.8});
    EXPECT_TRUE(flat.flattened);
    EXPECT_EQ(flat.bulges, std::vector<double>({0, 0}));
    EXPECT_NEAR(flat.xs[1], 0.0, 1e-12); // the object x axis of (0.6, 0, 0.8) is the world y axis
    EXPECT_NEAR(flat.ys[1], 1.0, 1e-12);
    const KxDxfPath spatial = KxDxfGeometry::Polyline(8, {vertex(0, 0, 0, 0), vertex(1, 0, 0, 0)}, {0.6, 0, 0.8});
    EXPECT_FALSE(spatial.flattened);
    EXPECT_EQ(spatial.xs, std::vector<double>({0, 1}));
}

TEST(KxDxfGeometryTest, APolyfaceIndexBeyondTheVerticesIsNeverRead)
{
    std::vector<KxDxfVertex> vertices(4);
    for (int i = 0; i < 3; ++i) {
        vertices[i].x = i;
        vertices[i].flags = 192;
    }
    vertices[3].flags = 128;
    struct Case
    {
        int faces[4];
        bool drawable;
        std::size_t points;
    };
    const Case cases[] = {
        {{1, 2, 3, 0}, true, 4},           {{1, -2, 3, 0}, true, 4}, {{0, 0, 0, 0}, true, 0},
        {{1, 2, 2147483647, 0}, false, 0}, {{1, 2, -2147483647 - 1, 0}, false, 0}, {{5, 1, 2, 0}, false, 0},
    };
    for (const Case& c : cases) {
        std::copy(std::begin(c.faces), std::end(c.faces), vertices[3].faces);
        std::vector<KxDxfPath> faces;
        EXPECT_EQ(KxDxfGeometry::PolyfaceFaces(vertices, faces), c.drawable) << c.faces[0] << ' ' << c.faces[2];
        EXPECT_EQ(faces.empty() ? 0u : faces[0].Size(), c.points) << c.faces[0] << ' ' << c.faces[2];
    }
}
} // namespace kxdxfgeometrytest

namespace kxdxfgeometrytest
{
TEST(KxDxfGeometryTest, SolidOrdersAndSplinePolylines)
{
    struct Case
    {
        const char* what;
        double x[4], y[4];
        std::vector<double> xs, ys;
    };
    // The corner order of SOLID: p1, p2, p4, p3; p4 equal to p3 or to p1 gives a triangle.
    const Case cases[] = {
        {"four corners", {0, 4, 0, 4}, {0, 0, 3, 3}, {0, 4, 4, 0, 0}, {0, 0, 3, 3, 0}},
        {"p4 = p3", {0, 4, 0, 0}, {0, 0, 3, 3}, {0, 4, 0, 0}, {0, 0, 3, 0}},
        {"p4 = p1", {0, 4, 0, 0}, {0, 0, 3, 0}, {0, 4, 0, 0}, {0, 0, 3, 0}},
    };
    const double z[4] = {0, 0, 0, 0};
    for (const Case& c : cases) {
        const KxDxfPath outline = KxDxfGeometry::SolidOutline(c.x, c.y, z, {0, 0, 1});
        EXPECT_EQ(outline.xs, c.xs) << c.what;
        EXPECT_EQ(outline.ys, c.ys) << c.what;
    }
    const std::vector<KxDxfVertex> controls = {KxDxfVertex::At(0, 0, 0), KxDxfVertex::At(0, 0.000001, 0),
                                               KxDxfVertex::At(1, 0, 0)};
    EXPECT_EQ(KxDxfGeometry::SplinePoints(controls, false).xs, std::vector<double>({0, 1}));
    const std::vector<KxDxfVertex> square = {KxDxfVertex::At(0, 0, 0), KxDxfVertex::At(1, 0, 0),
                                             KxDxfVertex::At(1, 1, 0), KxDxfVertex::At(0, 1, 0)};
    EXPECT_EQ(KxDxfGeometry::SplinePoints(square, true).Size(), 5u);
    EXPECT_EQ(KxDxfGeometry::SplinePoints({}, true).Size(), 0u);
}
} // namespace kxdxfgeometrytest
