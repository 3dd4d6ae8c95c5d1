// Symbols along polylines: the places by parts, spacing (along an arc, against numpy in
// tests/data/symbolline/stations_oracle.py), vertices and segment middles, open and closed; the longitudinal
// offset; the angle at right angles to the line; and the symbols of a sheet's selected polylines with the message of
// a side offset too large for a parallel, shown once per offset; without offsets (at the vertices, by one part) no
// symbol where the sheet already shows one; and lengths entered in the measuring horizon reduced per polyline.

#include "elements/KxSymbolsAlongLines.h"

#include "KxDatumTestSupport.h"
#include "KxDrawSheetTestSupport.h"
#include "api/KxDatum.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxPlacementTexts.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxsymbolsalonglinestest
{

using Mode = KxSymbolsAlongLines::Mode;

std::vector<tagPOLYVERTEX> Vertices(const std::vector<std::array<double, 4>>& points)
{
    std::vector<tagPOLYVERTEX> v;
    for (const auto& p : points) {
        tagPOLYVERTEX vertex;
        vertex.x = p[0];
        vertex.y = p[1];
        vertex.z = p[2];
        vertex.bulge = p[3];
        v.push_back(vertex);
    }
    return v;
}

const std::vector<tagPOLYVERTEX> kSquare =
    Vertices({{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}, {0, 10, 0, 0}, {0, 0, 0, 0}});

void ExpectPlaces(const std::vector<KxSymbolsAlongLines::Place>& places,
                  const std::vector<std::array<double, 3>>& expected, double tolerance)
{
    ASSERT_EQ(places.size(), expected.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_NEAR(places[i].point.x, expected[i][0], tolerance) << i;
        EXPECT_NEAR(places[i].point.y, expected[i][1], tolerance) << i;
        EXPECT_NEAR(places[i].z, expected[i][2], tolerance) << i;
    }
}

TEST(KxSymbolsAlongLinesTest, PlacesByPartsVerticesAndSegmentMiddles)
{
    const std::vector<tagPOLYVERTEX> line = Vertices({{0, 0, 100, 0}, {100, 0, 200, 0}});
    const std::vector<tagPOLYVERTEX> bend = Vertices({{0, 0, 1, 0}, {30, 0, 2, 0}, {30, 40, 4, 0}});
    const struct
    {
        const char* what;
        const std::vector<tagPOLYVERTEX>& vertices;
        KxSymbolsAlongLines::Options options;
        std::vector<std::array<double, 3>> expected;
    } cases[] = {
        {"a 100 m line in 4 parts",
         line,
         {Mode::kByParts, 0.0, 4},
         {{0, 0, 100}, {25, 0, 125}, {50, 0, 150}, {75, 0, 175}, {100, 0, 200}}},
        {"parts shifted along the line", line, {Mode::kByParts, 0.0, 2, 0.0, 10.0}, {{10, 0, 110}, {60, 0, 160}}},
        {"vertices of an open line", bend, {Mode::kAtVertices}, {{0, 0, 1}, {30, 0, 2}, {30, 40, 4}}},
        {"vertices of a closed square", kSquare, {Mode::kAtVertices}, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
        {"middles of a closed square",
         kSquare,
         {Mode::kAtSegmentMiddles},
         {{5, 0, 0}, {10, 5, 0}, {5, 10, 0}, {0, 5, 0}}},
        {"middles of an open line", bend, {Mode::kAtSegmentMiddles}, {{15, 0, 1.5}, {30, 20, 3}}},
        {"a spacing that does not divide the line",
         bend,
         {Mode::kBySpacing, 20.0},
         {{0, 0, 1}, {20, 0, 1 + 2.0 / 3}, {30, 10, 2.5}, {30, 30, 3.5}}},
        {"no spacing", line, {Mode::kBySpacing, 0.000001}, {}},
        {"no parts", line, {Mode::kByParts, 0.0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectPlaces(KxSymbolsAlongLines::Places(c.vertices, c.options), c.expected, 1e-9);
    }
}

TEST(KxSymbolsAlongLinesTest, PlacesAlongAnArcFollowItsLength)
{
    // Oracle (stations_oracle.py): station, point and tangent every 7 units.
    const struct
    {
        double station, x, y, tangent;
    } expected[] = {
        {0.0, 0.000000000, 0.000000000, 270.000000000},   {7.0, 2.351578127, -6.442176872, 310.107045659},
        {14.0, 8.300328571, -9.854497300, 350.214091318}, {21.0, 15.048461046, -8.632093666, 30.321136977},
        {28.0, 19.422223407, -3.349881502, 70.428182637}, {35.0, 20.000000000, 3.584073464, 90.000000000},
    };
    const std::vector<tagPOLYVERTEX> v = Vertices({{0, 0, 0, 1.0}, {20, 0, 0, 0}, {20, 10, 0, 0}});
    const auto places = KxSymbolsAlongLines::Places(v, {Mode::kBySpacing, 7.0});
    ASSERT_EQ(places.size(), std::size(expected));
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_NEAR(places[i].station, expected[i].station, 1e-9) << i;
        EXPECT_NEAR(places[i].point.x, expected[i].x, 1e-8) << i;
        EXPECT_NEAR(places[i].point.y, expected[i].y, 1e-8) << i;
        KxSymbolsAlongLines::Options across{Mode::kBySpacing, 7.0};
        across.rotationKind = 1;
        across.angle = 90.0;
        EXPECT_NEAR(KxSymbolsAlongLines::SymbolAngle(places[i], across), expected[i].tangent, 1e-8) << i;
    }
}

TEST(KxSymbolsAlongLinesTest, SymbolAnglesAreAbsoluteOrAtRightAnglesToTheLine)
{
    const std::vector<tagPOLYVERTEX> north = Vertices({{0, 0, 0, 0}, {0, 10, 0, 0}});
    const auto places = KxSymbolsAlongLines::Places(north, {Mode::kAtVertices});
    ASSERT_EQ(places.size(), 2u);
    KxSymbolsAlongLines::Options o{Mode::kAtVertices};
    o.angle = -30.0;
    EXPECT_NEAR(KxSymbolsAlongLines::SymbolAngle(places[0], o), 330.0, 1e-12);
    o.rotationKind = 1;
    o.angle = 0.0;
    EXPECT_NEAR(KxSymbolsAlongLines::SymbolAngle(places[0], o), 0.0, 1e-12);
    o.angle = 45.0;
    EXPECT_NEAR(KxSymbolsAlongLines::SymbolAngle(places[1], o), 45.0, 1e-12);
}

class KxSymbolsAlongLinesSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sheet.SetLayers(&layers);
        const double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        sheet.Start(params, 0, 1, 1);
        layer = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("LINIE"), 1), 0);
        templateSymbol = kxsheettest::Symbol(0.0);
    }
    void TearDown() override { KxDrawBase::FreeElement(templateSymbol); }

    tagDRAWDESC* AddLine(const std::vector<KxPoint>& points)
    {
        const auto n = static_cast<std::int64_t>(points.size());
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, n, 0, 0);
        KxDrawBase::SetVertexCount(e, n);
        double* d = KxDrawDesc::Slots(e);
        for (std::int64_t i = 0; i < n; ++i) {
            d[4 * i] = points[std::size_t(i)].x;
            d[4 * i + 1] = points[std::size_t(i)].y;
        }
        d[4 * n] = 1.0;
        e->pLayer = layer;
        sheet.AddElement(e, 0);
        sheet.SelectElement(e);
        return e;
    }

    static void FreeAll(std::vector<tagDRAWDESC*>& symbols)
    {
        for (tagDRAWDESC* e : symbols)
            KxDrawBase::FreeElement(e);
        symbols.clear();
    }

    KxLayers layers{1};
    KxLayer* layer = nullptr;
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    tagDRAWDESC* templateSymbol = nullptr;
    KxRecordingFeedback feedback;
};

TEST_F(KxSymbolsAlongLinesSheetTest, EverySelectedPolylineGetsItsSymbolsInSelectionOrder)
{
    AddLine({{0, 0}, {10, 0}});
    AddLine({{0, 5}, {0, 15}});
    tagDRAWDESC* other = kxsheettest::Symbol(3.0, 3.0);
    sheet.AddElement(other, 0);
    sheet.SelectElement(other);
    // The places of each line, in the order in which the sheet hands out its selection.
    std::vector<KxPoint> expected;
    for (std::int64_t i = 0; i < sheet.GetSelectedCount(nullptr, 0, 0); ++i) {
        const tagDRAWDESC* e = sheet.GetSelectedElement(i);
        if (e->nType != kDrawPolyline) continue;
        const double* d = KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(e));
        for (int k = 0; k <= 2; ++k)
            expected.emplace_back(d[0] + k * (d[4] - d[0]) / 2.0, d[1] + k * (d[5] - d[1]) / 2.0);
    }
    KxSymbolsAlongLines along(feedback);
    std::vector<tagDRAWDESC*> symbols = along.Symbols(sheet, *templateSymbol, {Mode::kByParts, 0.0, 2});
    ASSERT_EQ(symbols.size(), 6u);
    ASSERT_EQ(expected.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(KxDrawDesc::Slots(symbols[i])[0], expected[i].x, 1e-9) << i;
        EXPECT_NEAR(KxDrawDesc::Slots(symbols[i])[1], expected[i].y, 1e-9) << i;
        EXPECT_EQ(symbols[i]->nType, unsigned(kDrawSymbol));
        EXPECT_EQ(KxDrawDesc::Slots(symbols[i])[3], 1.0);
    }
    EXPECT_EQ(along.FailedParallels(), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    FreeAll(symbols);
}

TEST_F(KxSymbolsAlongLinesSheetTest, ATooLargeSideOffsetIsReportedOncePerOffset)
{
    // A small closed square cannot get a parallel 5 units inside (or outside, for the other running sense) of it.
    AddLine({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}});
    KxSymbolsAlongLines along(feedback);
    double offset = 5.0;
    std::vector<tagDRAWDESC*> symbols = along.Symbols(sheet, *templateSymbol, {Mode::kAtVertices, 0.0, 1, offset});
    if (along.FailedParallels() == 0) {
        FreeAll(symbols);
        offset = -5.0;
        symbols = along.Symbols(sheet, *templateSymbol, {Mode::kAtVertices, 0.0, 1, offset});
    }
    ASSERT_EQ(along.FailedParallels(), 1);
    // The line itself is used.
    ASSERT_EQ(symbols.size(), 4u);
    EXPECT_NEAR(KxDrawDesc::Slots(symbols[1])[0], 2.0, 1e-9);
    FreeAll(symbols);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, kxplacementtexts::kParallelsFailed);
    EXPECT_TRUE(feedback.Questions()[0].question.Formatted().startsWith(
        QStringLiteral("Der seitliche Abstand ist zu groß, so dass bei 1 Linien keine Parallele")));

    symbols = along.Symbols(sheet, *templateSymbol, {Mode::kAtVertices, 0.0, 1, offset});
    FreeAll(symbols);
    EXPECT_EQ(feedback.Questions().size(), 1);
    symbols = along.Symbols(sheet, *templateSymbol, {Mode::kAtVertices, 0.0, 1, offset * 1.2});
    FreeAll(symbols);
    EXPECT_EQ(feedback.Questions().size(), 2);
}
TEST_F(KxSymbolsAlongLinesSheetTest, WithoutOffsetsNoSymbolIsPutWhereOneAlreadyStands)
{
    // A straight line through (10, 0), where the sheet already shows a symbol; heights 1, 2, 3 at the vertices.
    tagDRAWDESC* line = AddLine({{0, 0}, {10, 0}, {20, 0}});
    double* d = KxDrawDesc::Slots(line);
    d[2] = 1.0;
    d[6] = 2.0;
    d[10] = 3.0;
    tagDRAWDESC* standing = kxsheettest::Symbol(10.0, 0.0);
    standing->pLayer = layer;
    sheet.AddElement(standing, 0);
    const struct
    {
        const char* what;
        KxSymbolsAlongLines::Options options;
        std::vector<std::array<double, 2>> expected; // x and height
    } cases[] = {
        {"at the vertices", {Mode::kAtVertices}, {{0, 1}, {20, 3}}},
        {"the ends of one part", {Mode::kByParts, 0.0, 1}, {{0, 1}, {20, 3}}},
        {"two parts keep the middle", {Mode::kByParts, 0.0, 2}, {{0, 1}, {10, 2}, {20, 3}}},
        {"a spacing keeps every place", {Mode::kBySpacing, 10.0}, {{0, 1}, {10, 2}, {20, 3}}},
        {"a longitudinal offset keeps every place",
         {Mode::kByParts, 0.0, 2, 0.0, 1e-3},
         {{1e-3, 1.0001}, {10.001, 2.0001}}},
    };
    KxSymbolsAlongLines along(feedback);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<tagDRAWDESC*> symbols = along.Symbols(sheet, *templateSymbol, c.options);
        ASSERT_EQ(symbols.size(), c.expected.size());
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            EXPECT_NEAR(KxDrawDesc::Slots(symbols[i])[0], c.expected[i][0], 1e-9) << i;
            EXPECT_NEAR(KxDrawDesc::Slots(symbols[i])[2], c.expected[i][1], 1e-6) << i;
        }
        FreeAll(symbols);
    }
}

TEST_F(KxSymbolsAlongLinesSheetTest, EverySymbolIsDressedForItsOwnPolyline)
{
    tagDRAWDESC* first = AddLine({{0, 0}, {10, 0}});
    tagDRAWDESC* second = AddLine({{0, 5}, {10, 5}});
    first->dwPen = 0x40000011u;
    second->dwPen = 0x40000022u;
    KxSymbolsAlongLines along(feedback);
    std::vector<const tagDRAWDESC*> parents;
    std::vector<tagDRAWDESC*> symbols =
        along.Symbols(sheet, *templateSymbol, {Mode::kAtVertices}, [&](tagDRAWDESC* symbol, const tagDRAWDESC* line) {
            symbol->dwPen = line->dwPen;
            parents.push_back(line);
        });
    ASSERT_EQ(symbols.size(), 4u);
    ASSERT_EQ(parents.size(), 4u);
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const double y = KxDrawDesc::Slots(symbols[i])[1];
        EXPECT_EQ(symbols[i]->dwPen, y < 1.0 ? 0x40000011u : 0x40000022u) << i;
        EXPECT_EQ(parents[i], y < 1.0 ? first : second) << i;
    }
    FreeAll(symbols);
}

/// A sheet in UTM zone 32, 100 km east of the central meridian, 10 world units per plan unit.
class KxSymbolsAlongLinesReductionTest : public KxSymbolsAlongLinesSheetTest
{
protected:
    void SetUp() override
    {
        KxSymbolsAlongLinesSheetTest::SetUp();
        const double params[8] = {32600000.0, 5500000.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        sheet.Start(params, 0, 1, 1);
        sheet.SetDatum(kxdatumtest::Utm32Definition(), QString(), 0);
        ASSERT_EQ(sheet.CanReduce(), 2);
        datum = sheet.GetDatum(0, 0);
    }
    /// The grid length of a horizontal one measured at the world point and height (the reference system itself).
    double Grid(double east, double north, double height, double length)
    {
        const double point[3] = {east, north, height};
        return datum->ReduceDist(point, length, 0.0, 1);
    }
    static std::vector<tagPOLYVERTEX> Plan(const std::vector<std::array<double, 3>>& points)
    {
        std::vector<tagPOLYVERTEX> v;
        for (const auto& p : points) {
            tagPOLYVERTEX vertex;
            vertex.x = p[0];
            vertex.y = p[1];
            vertex.z = p[2];
            v.push_back(vertex);
        }
        return v;
    }
    KxDatum* datum = nullptr;
};

TEST_F(KxSymbolsAlongLinesReductionTest, ALengthIsReducedAtTheMiddleOfTheLineAndItsMeanHeight)
{
    // World extent 32600000 .. 32601000 east, 5500000 .. 5500400 north: its middle (32600500, 5500200). Heights
    // 0 (none), 300 and 500: the mean of the highest and the lowest other than 0 is 400.
    const auto line = Plan({{0, 0, 0.0}, {100, 40, 300.0}, {50, 10, 500.0}});
    const double expected = Grid(32600500.0, 5500200.0, 400.0, 250.0);
    EXPECT_NEAR(KxSymbolsAlongLines::ReduceLength(sheet, *datum, line, 250.0, 1), expected, 1e-9);
    EXPECT_NEAR(KxSymbolsAlongLines::ReduceLength(sheet, *datum, line, -250.0, 1), -expected, 1e-9);
    // The choice matters: at the first vertex and its height the length comes out otherwise.
    EXPECT_GT(std::fabs(Grid(32600000.0, 5500000.0, 0.0, 250.0) - expected), 1e-3);
    // Back from the grid to the horizon (the reduction's round trip holds to a tenth of a millimetre).
    EXPECT_NEAR(KxSymbolsAlongLines::ReduceLength(sheet, *datum, line, expected, 0), 250.0, 1e-4);
    // Without any height the site level (0 without a project) is taken.
    const auto flat = Plan({{0, 0, 0.0}, {100, 40, 0.0}});
    EXPECT_NEAR(KxSymbolsAlongLines::ReduceLength(sheet, *datum, flat, 250.0, 1),
                Grid(32600500.0, 5500200.0, datum->GetSiteLevel(), 250.0), 1e-9);
}

TEST_F(KxSymbolsAlongLinesReductionTest, TheEnteredSpacingIsReducedAnewForEveryPolyline)
{
    // Two lines at the same place (1000 m long, heights 0) and a spacing of 10 plan units (100 m) entered in the
    // horizon: each line gets the same grid spacing, as a single line would; nothing is reduced twice.
    AddLine({{0, 0}, {100, 0}});
    AddLine({{0, 0}, {100, 0}});
    const double grid = Grid(32600500.0, 5500000.0, datum->GetSiteLevel(), 100.0) / 10.0;
    ASSERT_LT(grid, 10.0 - 1e-3);
    KxSymbolsAlongLines::Options o{Mode::kBySpacing, 10.0};
    o.reduce = true;
    KxSymbolsAlongLines along(feedback);
    std::vector<tagDRAWDESC*> symbols = along.Symbols(sheet, *templateSymbol, o);
    // 0, grid, ..., 10 grid (just short of the end) on each line.
    ASSERT_EQ(symbols.size(), 22u);
    for (std::size_t i = 0; i < symbols.size(); ++i)
        EXPECT_NEAR(KxDrawDesc::Slots(symbols[i])[0], static_cast<double>(i % 11) * grid, 1e-9) << i;
    FreeAll(symbols);
    o.reduce = false;
    symbols = along.Symbols(sheet, *templateSymbol, o);
    ASSERT_EQ(symbols.size(), 22u);
    EXPECT_NEAR(KxDrawDesc::Slots(symbols[10])[0], 100.0, 1e-9);
    FreeAll(symbols);
}
} // namespace kxsymbolsalonglinestest
