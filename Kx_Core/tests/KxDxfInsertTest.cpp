// KxDxfInsert: the values an INSERT's attributes give its symbol in drawing and point mode (the format's cases:
// PNR, HOEHE, CODE and the block name; a height that is no number; first or last of a repeated tag), the symbol
// scale, the range beyond which an INSERT is exploded, and the explosion: placed copies (the item (1, 0) of an
// INSERT at (10, 20), scale 2, rotation 90° lands at (10, 22)), layer "0" and by-block pens taken from the
// INSERT, nested blocks in chain order, and a chain of blocks deeper than the limit cut off.

#include "dxf/KxDxfInsert.h"

#include "KxRecordingApp.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxLayer.h"
#include "objects/KxSymbol.h"

#include <gtest/gtest.h>

#include <memory>

namespace kxdxfinserttest
{
const QString kBlockName = QStringLiteral("* Blockname");

TEST(KxDxfInsertTest, AttributeValuesOfDrawingAndPointMode)
{
    KxRecordingApp app;
    const QStringList names = {QStringLiteral("PNR"), QStringLiteral("HOEHE"), QStringLiteral("CODE"), kBlockName};
    const auto attributes = [](const char* height) {
        return std::vector<KxDxfAttribute>{{QStringLiteral("PNR"), QStringLiteral(" 17 "), 0},
                                           {QStringLiteral("HOEHE"), QString::fromLatin1(height), 0},
                                           {QStringLiteral("CODE"), QStringLiteral("B1"), 0}};
    };
    struct Case
    {
        const char* height;
        double expected;
    };
    const Case cases[] = {{"", 12.5}, {"13", 13.0}, {"x", 0.0}};
    for (const Case& c : cases) {
        const KxDxfInsertValues values =
            KxDxfInsert::DrawingValues(names, attributes(c.height), QStringLiteral("BAUM"), 12.5);
        EXPECT_EQ(values.name, QStringLiteral("17")) << c.height;
        EXPECT_DOUBLE_EQ(values.height, c.expected) << c.height;
        EXPECT_EQ(values.description, QStringLiteral("B1|BAUM")) << c.height;
    }
    // A repeated tag: the first in drawing mode, the last non-empty one in point mode; an empty tag is
    // "(Leerer Name)"; trailing empty values leave no "|".
    const std::vector<KxDxfAttribute> repeated = {{QStringLiteral("PNR"), QStringLiteral("1"), 0},
                                                  {QStringLiteral("PNR"), QStringLiteral("2"), 0},
                                                  {QStringLiteral("PNR"), QString(), 0},
                                                  {QString(), QStringLiteral("ohne"), 0}};
    const QStringList more = {QStringLiteral("PNR"), QStringLiteral("H"), QStringLiteral("(Leerer Name)"),
                              QStringLiteral("FEHLT")};
    const KxDxfInsertValues drawn = KxDxfInsert::DrawingValues(more, repeated, QStringLiteral("B"), 0.0);
    EXPECT_EQ(drawn.name, QStringLiteral("1"));
    EXPECT_EQ(drawn.description, QStringLiteral("ohne"));
    EXPECT_EQ(KxDxfInsert::PointValues(more, repeated, QStringLiteral("B")),
              QStringList({QStringLiteral("2"), QString(), QStringLiteral("ohne"), QString()}));
    EXPECT_EQ(KxDxfInsert::PointValues(names, attributes("4"), QStringLiteral("BAUM")),
              QStringList({QStringLiteral("17"), QStringLiteral("4"), QStringLiteral("B1"), QStringLiteral("BAUM")}));
}

TEST(KxDxfInsertTest, ScaleAndRange)
{
    EXPECT_DOUBLE_EQ(KxDxfInsert::SymbolScale(-2.0), 2.0);
    EXPECT_DOUBLE_EQ(KxDxfInsert::SymbolScale(250.0), 100.0);
    EXPECT_DOUBLE_EQ(KxDxfInsert::SymbolScale(0.5), 0.5);
    const KxRect clip(0, 0, 100, 100);
    EXPECT_FALSE(KxDxfInsert::OutsideRange(clip, 102, 50));
    EXPECT_TRUE(KxDxfInsert::OutsideRange(clip, 104, 50));
    EXPECT_TRUE(KxDxfInsert::OutsideRange(clip, 50, -3.5));
    EXPECT_FALSE(KxDxfInsert::OutsideRange(KxRect(), 1e9, 1e9));
}

class KxDxfInsertExplodeTest : public ::testing::Test
{
protected:
    /// A polyline from (x, y) to (x + 1, y) on `layer` with `pen`.
    tagDRAWDESC* Line(double x, double y, KxLayer* layer, std::uint32_t pen)
    {
        tagPOLYVERTEX a;
        a.x = x;
        a.y = y;
        tagPOLYVERTEX b = a;
        b.x = x + 1.0;
        tagDRAWDESC* e = KxDrawBase::CreateItemFromVertices(std::vector<tagPOLYVERTEX>{a, b}, kDrawPolyline, 0);
        e->pLayer = layer;
        e->dwPen = pen;
        return e;
    }
    /// A symbol element of `symbol` at (x, y), scale and rotation (degrees).
    tagDRAWDESC* Insert(KxSymbol* symbol, double x, double y, double scale, double rotation)
    {
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 0);
        double* d = KxDrawDesc::Slots(e);
        d[0] = x;
        d[1] = y;
        d[3] = scale;
        d[4] = rotation;
        e->pResource = symbol;
        e->pLayer = &insertLayer;
        e->dwPen = 0x400000FFu | 0x10000000u | 0x02000000u; // red, weight 2
        return e;
    }
    static void Free(std::vector<tagDRAWDESC*>& elements)
    {
        for (tagDRAWDESC* e : elements)
            KxDrawBase::FreeElement(e);
        elements.clear();
    }

    KxRecordingApp app;
    KxLayer zero{QStringLiteral("0"), 0u};
    KxLayer own{QStringLiteral("Eigen"), 0u};
    KxLayer insertLayer{QStringLiteral("Baum"), 0u};
};

TEST_F(KxDxfInsertExplodeTest, CopiesArePlacedAndTakeLayerAndByBlockPen)
{
    KxSymbol symbol(QStringLiteral("S"));
    symbol.AddDrawItem(Line(1, 0, &zero, 0x80000000u | 0x10000000u | 0x05000000u), 0); // by block, weight 5
    symbol.AddDrawItem(Line(0, 3, &own, 0x4000FF00u), 0);
    tagDRAWDESC* insert = Insert(&symbol, 10, 20, 2, 90);
    std::vector<tagDRAWDESC*> out;
    EXPECT_TRUE(KxDxfInsert::ExplodeSymbolElement(insert, out));
    ASSERT_EQ(out.size(), 2u);
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(out[0], vertices, 1);
    ASSERT_EQ(vertices.size(), 2u);
    // Within 1e-8: the rotation goes through the suite's degree constant 57.2957795.
    EXPECT_NEAR(vertices[0].x, 10.0, 1e-8);
    EXPECT_NEAR(vertices[0].y, 22.0, 1e-8);
    EXPECT_NEAR(vertices[1].x, 10.0, 1e-8);
    EXPECT_NEAR(vertices[1].y, 24.0, 1e-8);
    EXPECT_EQ(out[0]->pLayer, &insertLayer);
    EXPECT_EQ(out[0]->dwPen, 0x400000FFu | 0x10000000u | 0x05000000u); // the INSERT's colour, its own weight
    EXPECT_EQ(out[1]->pLayer, &own);
    EXPECT_EQ(out[1]->dwPen, 0x4000FF00u);
    Free(out);
    KxDrawBase::FreeElement(insert);
}

// The symbol import puts the items of DXF layer "0" on the suite's default layer "LAYER0"; exploded, they take the
// insert's layer as those on "0" do.
TEST_F(KxDxfInsertExplodeTest, ItemsOnTheDefaultLayerTakeTheInsertsLayer)
{
    KxLayer standard{QStringLiteral("LAYER0"), 0u};
    KxSymbol symbol(QStringLiteral("S"));
    symbol.AddDrawItem(Line(1, 0, &standard, 0), 0);
    tagDRAWDESC* insert = Insert(&symbol, 10, 20, 1, 0);
    std::vector<tagDRAWDESC*> out;
    EXPECT_TRUE(KxDxfInsert::ExplodeSymbolElement(insert, out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->pLayer, &insertLayer);
    Free(out);
    KxDrawBase::FreeElement(insert);
}

TEST_F(KxDxfInsertExplodeTest, NestedBlocksInChainOrderAndADeepChainCut)
{
    // Outer: a line at (0, 0), the inner block at (5, 0), a line at (0, 9); inner: a line at (1, 1).
    KxSymbol inner(QStringLiteral("Innen"));
    inner.AddDrawItem(Line(1, 1, &own, 0), 0);
    KxSymbol outer(QStringLiteral("Aussen"));
    outer.AddDrawItem(Line(0, 0, &own, 0), 0);
    outer.AddDrawItem(Insert(&inner, 5, 0, 1, 0), 0);
    outer.AddDrawItem(Line(0, 9, &own, 0), 0);
    tagDRAWDESC* insert = Insert(&outer, 100, 0, 1, 0);
    std::vector<tagDRAWDESC*> out;
    EXPECT_TRUE(KxDxfInsert::ExplodeSymbolElement(insert, out));
    ASSERT_EQ(out.size(), 3u);
    const double firstX[] = {100, 106, 100};
    const double firstY[] = {0, 1, 9};
    for (int i = 0; i < 3; ++i) {
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawBase::GetVerticesOfPolyline(out[static_cast<std::size_t>(i)], vertices, 1);
        EXPECT_NEAR(vertices.at(0).x, firstX[i], 1e-9) << i;
        EXPECT_NEAR(vertices.at(0).y, firstY[i], 1e-9) << i;
    }
    Free(out);
    KxDrawBase::FreeElement(insert);

    // A chain of 40 blocks, each inserting the next once, the last with a line: the line lies too deep.
    std::vector<std::unique_ptr<KxSymbol>> chain;
    for (int i = 0; i < 40; ++i)
        chain.push_back(std::make_unique<KxSymbol>(QStringLiteral("K%1").arg(i)));
    chain.back()->AddDrawItem(Line(0, 0, &own, 0), 0);
    for (int i = 0; i + 1 < 40; ++i)
        chain[static_cast<std::size_t>(i)]->AddDrawItem(Insert(chain[static_cast<std::size_t>(i) + 1].get(), 1, 0, 1, 0), 0);
    tagDRAWDESC* deep = Insert(chain.front().get(), 0, 0, 1, 0);
    EXPECT_FALSE(KxDxfInsert::ExplodeSymbolElement(deep, out));
    EXPECT_TRUE(out.empty());
    KxDrawBase::FreeElement(deep);
    // Twenty levels are within the limit: the line arrives, moved by one per level.
    tagDRAWDESC* shallow = Insert(chain[20].get(), 0, 0, 1, 0);
    EXPECT_TRUE(KxDxfInsert::ExplodeSymbolElement(shallow, out));
    ASSERT_EQ(out.size(), 1u);
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(out[0], vertices, 1);
    EXPECT_NEAR(vertices.at(0).x, 19.0, 1e-9);
    Free(out);
    KxDrawBase::FreeElement(shallow);
}
} // namespace kxdxfinserttest
