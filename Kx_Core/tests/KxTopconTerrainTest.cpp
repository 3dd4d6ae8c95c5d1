// The terrain calls of TP3 by file name through an in-memory double of the kit's project: the TIN list with the
// layer of each TIN, one TIN into the point store, and a model written as a new project with its TIN on the layer
// "TIN" and the localisation of its control points.

#include "tp3/KxTopcon.h"

#include "points/KxPointArray.h"
#include "testsupport/KxRecordingTrace.h"
#include "testsupport/KxTopconProjectDouble.h"
#include "tp3/KxTopconTIN.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

namespace kxtopconterraintest
{
using Double = KxTopconProjectDouble;

// The counts follow from the vector lengths: three doubles make a point, three numbers a triangle,
// two a line. For "Frei", 12 doubles, 6 triangle numbers and {1, 3} give 4 points, 2 triangles and
// 1 line. The divisions round down, so an incomplete group at the end would not be counted.
KxTopconTIN TerrainTestTin(const QString& name, const std::vector<double>& xyz, const std::vector<std::uint32_t>& tri,
                           const std::vector<std::uint32_t>& lines)
{
    KxTopconTIN tin;
    tin.SetTINData(name, static_cast<std::uint32_t>(xyz.size() / 3), xyz.data(),
                   static_cast<std::uint32_t>(tri.size() / 3), tri.data(), static_cast<std::uint32_t>(lines.size() / 2),
                   lines.data());
    return tin;
}

/// A project with the layer "Gelände", the TIN "Urgelände" (3 points) on it and the TIN "Frei" (4 points, two
/// triangles, one line) on no layer.
Double::Data TerrainTestProject()
{
    Double::Data data;
    // A TIN refers to its layer by index, so this one, pushed first, is layer 0. The order of the
    // TINs counts as well: PreScan lists them and LoadDTM numbers them from 0 in this order.
    data.layers.push_back({QString::fromUtf8("Gelände"), true, 0, {}, {}});
    data.tins.push_back(
        {TerrainTestTin(QString::fromUtf8("Urgelände"), {0, 0, 1, 5, 0, 2, 0, 5, 3}, {0, 1, 2}, {}), 0, 0});
    data.tins.push_back(
        {TerrainTestTin(QStringLiteral("Frei"), {0, 0, 10, 8, 0, 11, 8, 6, 12, 0, 6, 13}, {0, 1, 2, 0, 2, 3}, {1, 3}),
         Double::kNoLayer, 0});
    return data;
}
} // namespace kxtopconterraintest

namespace terraintest = kxtopconterraintest;

// The project maker and the double's files are reached through static calls and outlive a test, so
// the fixture resets both before and after one. The tests put a project into the double or let
// SaveDTM write one, then compare what KxTopcon returned with what the double holds.
class KxTopconTerrainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // The maker builds a new double when called, so whatever must last from Put to LoadDTM, or
        // from SaveDTM to At, is kept behind the static Files() and not in the object.
        KxTopcon::SetProjectMaker([] { return std::make_unique<terraintest::Double>(); });
        terraintest::Double::Files().clear();
        m_path = m_folder.filePath(QStringLiteral("gelaende.tp3"));
    }
    void TearDown() override
    {
        // A null maker means that there is no kit, as the last test uses it. Left in place, the
        // double would also serve tests that run later in the same program.
        KxTopcon::SetProjectMaker(nullptr);
        terraintest::Double::Files().clear();
    }

    /// SaveDTM of a triangle with the given control points and triangle numbers.
    int SaveTriangle(const std::vector<double>& controls, const QStringList& names,
                     const std::vector<std::uint32_t>& triangle = {0, 1, 2})
    {
        const double xyz[] = {0, 0, 100, 10, 0, 101, 0, 10, 102};
        KxDoubleArray values;
        for (const double v : controls)
            values.Add(v);
        KxStringArray controlNames;
        for (const QString& name : names)
            controlNames.Add(name);
        return KxTopcon::SaveDTM(m_path, QStringLiteral("Baufeld"), 3, xyz, 1, triangle.data(), 0, nullptr, values,
                                 controlNames, nullptr, nullptr);
    }

    QTemporaryDir m_folder;
    QString m_path;
};

TEST_F(KxTopconTerrainTest, TheTinListNamesEachTinWithItsLayerAndItsPointCount)
{
    ASSERT_TRUE(terraintest::Double::Put(m_path, terraintest::TerrainTestProject()));
    KxRecordingTrace trace;
    QStringList surfaces;
    // The result 1 says that the project was read. It is not a count, since two TINs are found
    // here.
    EXPECT_EQ(KxTopcon::PreScan(m_path, surfaces), 1);
    // An entry is the name, the layer and the point count with bars between them. A TIN on no
    // layer leaves the middle part empty but keeps both bars.
    EXPECT_EQ(surfaces, (QStringList{QString::fromUtf8("Urgelände|Gelände|3"), QStringLiteral("Frei||4")}));
    EXPECT_TRUE(trace.Lines().contains(QStringLiteral("KxTopcon::PreScan - Found DTMs: 2")));
    EXPECT_TRUE(trace.Lines().contains(QStringLiteral("KxTopcon::PreScan - Found DTM: 1 Frei||4")));

    // A project without TIN is read (1, no entry); a file the kit cannot read gives 0.
    const QString empty = m_folder.filePath(QStringLiteral("leer.tp3"));
    ASSERT_TRUE(terraintest::Double::Put(empty, {}));
    surfaces.clear();
    EXPECT_EQ(KxTopcon::PreScan(empty, surfaces), 1);
    EXPECT_TRUE(surfaces.isEmpty());
    EXPECT_EQ(KxTopcon::PreScan(m_folder.filePath(QStringLiteral("fehlt.tp3")), surfaces), 0);
    EXPECT_TRUE(trace.Lines().contains(QStringLiteral("KxTopcon::PreScan - bDone=0")));
}

TEST_F(KxTopconTerrainTest, ATinLoadsAsNumberedPointsAndEveryStorePointJoinsTheModel)
{
    ASSERT_TRUE(terraintest::Double::Put(m_path, terraintest::TerrainTestProject()));
    KxPointArray store(64, 0);
    // Point 100 stands for what a store holds before loading. It has a position but no height
    // (validity 3) and must get the model bit 0x80 too. With the four points of the TIN the store
    // ends at five.
    store.AddPoint(u"100             ", 3u, 50.0, 50.0, 0.0, nullptr, nullptr, -1, nullptr, 0);
    KxUIntArray triangles, lines;
    ASSERT_EQ(KxTopcon::LoadDTM(m_path, 1, store, triangles, lines), 1);
    ASSERT_EQ(store.GetCount(), 5);
    for (std::int64_t k = 0; k < store.GetCount(); ++k)
        EXPECT_EQ(store.GetValidity(k) & 0x80u, 0x80u) << "point " << k << " is not in the model";
    // Points are looked up by name, so the test does not depend on where the store puts them.
    // Trimming removes padding blanks such as those point 100 was added with.
    std::map<QString, std::int64_t> byName;
    for (std::int64_t k = 0; k < store.GetCount(); ++k)
        byName[store.GetName(k).trimmed()] = k;
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(byName.count(QStringLiteral("TIN %1").arg(n)), 1u);
        EXPECT_EQ(store.GetValidity(byName[QStringLiteral("TIN %1").arg(n)]) & 7u, 7u);
    }
    double x = 0, y = 0, z = 0;
    // The names count from 0, so "TIN 2" is the third point of "Frei": values 6 to 8 of its array,
    // which are 8, 6 and 12.
    store.GetPoint(byName[QStringLiteral("TIN 2")], &x, &y, &z);
    EXPECT_EQ(x, 8.0);
    EXPECT_EQ(y, 6.0);
    EXPECT_EQ(z, 12.0);
    // The numbers are those of the TIN itself, from 0, and are not shifted by the point that was
    // in the store before.
    const std::vector<std::uint32_t> expectedTriangles{0, 1, 2, 0, 2, 3};
    ASSERT_EQ(triangles.GetSize(), 6);
    for (std::int64_t k = 0; k < 6; ++k)
        EXPECT_EQ(triangles[k], expectedTriangles[static_cast<std::size_t>(k)]);
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines[0], 1u);
    EXPECT_EQ(lines[1], 3u);

    // A TIN number beyond the project's TINs and an unreadable file leave the store and the arrays as they were.
    KxPointArray other(64, 0);
    KxUIntArray noTriangles, noLines;
    EXPECT_EQ(KxTopcon::LoadDTM(m_path, 2, other, noTriangles, noLines), 0);
    EXPECT_EQ(KxTopcon::LoadDTM(m_folder.filePath(QStringLiteral("fehlt.tp3")), 0, other, noTriangles, noLines), 0);
    EXPECT_EQ(other.GetCount(), 0);
    EXPECT_EQ(noTriangles.GetSize(), 0);
    EXPECT_EQ(noLines.GetSize(), 0);
}

TEST_F(KxTopconTerrainTest, ASavedModelHoldsItsTinOnTheLayerTinAndTheLocalisationOfItsControlPoints)
{
    // Seven values per control point: east, north, height, longitude, latitude, ellipsoidal height, validity.
    ASSERT_EQ(SaveTriangle({500.0, 600.0, 70.0, 0.17, 0.87, 118.0, 7.0, 510.0, 620.0, 1e100, 0.18, 0.88, 1e100, 3.0},
                           {QStringLiteral("GP1"), QStringLiteral("GP2")}),
              1);
    const terraintest::Double::Data* written = terraintest::Double::At(m_path);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->name, QStringLiteral("Baufeld"));
    ASSERT_EQ(written->layers.size(), 1u);
    EXPECT_EQ(written->layers[0].name, QStringLiteral("TIN"));
    EXPECT_EQ(written->layers[0].colour, 0xFFFFFFu);
    EXPECT_TRUE(written->layers[0].visible);
    ASSERT_EQ(written->tins.size(), 1u);
    const terraintest::Double::Tin& tin = written->tins[0];
    EXPECT_EQ(tin.layer, 0);
    EXPECT_EQ(tin.colour, 0xFFFFFFFFu);
    EXPECT_EQ(tin.surface.Name(), QStringLiteral("Baufeld"));
    EXPECT_EQ(tin.surface.NumberOfPoints(), 3u);
    std::array<std::uint32_t, 3> corners{};
    ASSERT_TRUE(tin.surface.GetNthTriangle(0, corners));
    EXPECT_EQ(corners, (std::array<std::uint32_t, 3>{0, 1, 2}));

    ASSERT_TRUE(written->localised);
    ASSERT_EQ(written->controlPoints.size(), 2u);
    // As the kit takes them: north before east, latitude before longitude; validity 3 (the position only) passes
    // both heights as 0.
    const KxTopconControlPoint expected[2] = {
        {QStringLiteral("GP1"), QString(), 600.0, 500.0, 70.0, 0.87, 0.17, 118.0, true, true},
        {QStringLiteral("GP2"), QString(), 620.0, 510.0, 0.0, 0.88, 0.18, 0.0, true, false}};
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const KxTopconControlPoint& point = written->controlPoints[k];
        EXPECT_EQ(point.name, expected[k].name);
        EXPECT_EQ(point.code, expected[k].code);
        EXPECT_EQ(point.north, expected[k].north);
        EXPECT_EQ(point.east, expected[k].east);
        EXPECT_EQ(point.height, expected[k].height);
        EXPECT_EQ(point.latitude, expected[k].latitude);
        EXPECT_EQ(point.longitude, expected[k].longitude);
        EXPECT_EQ(point.ellipsoidalHeight, expected[k].ellipsoidalHeight);
        EXPECT_EQ(point.horizontal, expected[k].horizontal);
        EXPECT_EQ(point.vertical, expected[k].vertical);
    }

    // Without control points no localisation is set.
    ASSERT_EQ(SaveTriangle({}, {}), 1);
    // The project is fetched again because the second save wrote to the same path, and the pointer
    // taken before it may no longer hold.
    ASSERT_NE(terraintest::Double::At(m_path), nullptr);
    EXPECT_FALSE(terraintest::Double::At(m_path)->localised);
}

TEST_F(KxTopconTerrainTest, AModelTheKitCannotTakeWritesNoFile)
{
    struct Case
    {
        const char* what;
        std::vector<double> controls;
        QStringList names;
        std::vector<std::uint32_t> triangle;
        bool kit;
    };
    // With three points the usable numbers are 0 to 2, so 3 is the first that must fail. Six
    // values are one short of a control point's seven.
    const std::vector<Case> cases = {
        {"a triangle naming a point the list lacks", {}, {}, {0, 1, 3}, true},
        {"a control point with six values", {1, 2, 3, 4, 5, 6}, {QStringLiteral("GP1")}, {0, 1, 2}, true},
        {"no kit", {}, {}, {0, 1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The maker stays removed for the rest of the loop, so the case without a kit must remain
        // the last one.
        if (!c.kit) KxTopcon::SetProjectMaker(nullptr);
        EXPECT_EQ(SaveTriangle(c.controls, c.names, c.triangle), 0);
        EXPECT_FALSE(QFile::exists(m_path));
    }
}
