// The layers of a map service's capabilities: the order of the records and rows, the names a layer holds, what a
// child takes from its parent, the coordinate systems offered for the checked layers with their coverage and the
// preselection, the box of the current system and the scale limits the checked layers share.

#include "wms/KxWmsLayerTree.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace kxwmslayertreetest
{
/// A root without Name holding a (which holds a1) and b. The root knows EPSG:31467 with a box and EPSG:4326 without;
/// a adds EPSG:25832 with a box; b names EPSG:25832 alone, without a box. Scale limits: the root's maximum 50000,
/// a1's own 10000.
const QByteArray kWmsLayerCapabilities = R"(<?xml version="1.0" encoding="UTF-8"?>
<WMS_Capabilities version="1.3.0">
  <Service><Name>WMS</Name><Title>Dienst</Title></Service>
  <Capability>
    <Request/>
    <Layer>
      <Title>Alles</Title>
      <CRS>EPSG:31467</CRS>
      <CRS>EPSG:4326</CRS>
      <BoundingBox CRS="EPSG:31467" minx="5500000" miny="3400000" maxx="5700000" maxy="3600000"/>
      <MaxScaleDenominator>50000</MaxScaleDenominator>
      <Layer>
        <Name>a</Name><Title>A</Title><Abstract>Flurkarte</Abstract>
        <CRS>EPSG:25832</CRS>
        <BoundingBox CRS="EPSG:25832" minx="5400000" miny="400000" maxx="5600000" maxy="600000"/>
        <Layer><Name>a1</Name><Title>A eins</Title><MaxScaleDenominator>10000</MaxScaleDenominator></Layer>
      </Layer>
      <Layer><Name>b</Name><Title>B</Title><CRS>EPSG:25832</CRS><Keywords><Keyword>x</Keyword></Keywords></Layer>
    </Layer>
  </Capability>
</WMS_Capabilities>
)";

/// Rows: 0 a1, 1 a, 2 b, 3 the root.
KxWmsLayerTree WmsLayerTree()
{
    KxWmsLayerTree tree;
    EXPECT_TRUE(tree.Read(kWmsLayerCapabilities, QStringLiteral("CRS")));
    return tree;
}

QStringList WmsOfferLines(const std::vector<KxWmsLayerTree::Crs>& offers)
{
    QStringList lines;
    for (const KxWmsLayerTree::Crs& offer : offers)
        lines << offer.name + (offer.axisXY ? QStringLiteral(" (xy)") : QStringLiteral(" (yx)"));
    return lines;
}

TEST(KxWmsLayerTreeTest, RecordsEndChildrenFirstWithTheNamesTheyHold)
{
    const KxWmsLayerTree tree = WmsLayerTree();
    const std::vector<KxWmsLayerTree::Layer>& layers = tree.GetLayers();
    ASSERT_EQ(layers.size(), 4u);
    QStringList names;
    QStringList rows;
    for (const KxWmsLayerTree::Layer& layer : layers) {
        names << layer.names;
        rows << KxWmsLayerTree::RowText(layer);
    }
    EXPECT_EQ(names, QStringList({"a1", "a,a1", "b", "a,a1,b"}));
    EXPECT_EQ(rows, QStringList({"a1|A eins", "a,a1|Flurkarte", "b|B", "a,a1,b,...|Alles"}));
    // The parent's maximum reaches the child without one of its own; a1's own replaces it.
    EXPECT_EQ(layers[0].maxScale, 10000);
    EXPECT_EQ(layers[1].maxScale, 50000);
    EXPECT_EQ(layers[2].maxScale, 50000);
    EXPECT_EQ(layers[3].minScale, -1);
    // a1 names no system of its own: it has its parent's with the parent's boxes.
    ASSERT_EQ(layers[0].crs.size(), 3u);
    EXPECT_EQ(layers[0].crs[2].name, QStringLiteral("EPSG:25832"));
    EXPECT_EQ(layers[0].crs[2].hasBox, 1);
    EXPECT_EQ(layers[0].crs[2].maxy, 600000.0);
    EXPECT_EQ(layers[0].crs[1].hasBox, 0);
}

// The identifiers all checked layers share, each as read and swapped; nothing without a selected row.
TEST(KxWmsLayerTreeTest, OffersAreTheSharedSystemsInBothAxisOrders)
{
    const KxWmsLayerTree tree = WmsLayerTree();
    const KxWmsLayerTree::Box extent{450000.0, 5450000.0, 550000.0, 5550000.0};
    struct Case
    {
        std::vector<int> checked;
        QStringList lines;
    };
    const Case cases[] = {
        {{1, 2}, {"EPSG:31467 (xy)", "EPSG:31467 (yx)", "EPSG:4326 (xy)", "EPSG:4326 (yx)", "EPSG:25832 (xy)",
                  "EPSG:25832 (yx)"}},
        {{3, 1}, {"EPSG:31467 (xy)", "EPSG:31467 (yx)", "EPSG:4326 (xy)", "EPSG:4326 (yx)"}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WmsOfferLines(tree.Offers(c.checked, true, extent)), c.lines);
    EXPECT_TRUE(tree.Offers({1, 2}, false, extent).empty());
}

// A box given as minx 5500000, miny 3400000, maxx 5700000, maxy 3600000 covers an extent east 3.4 .. 3.6 million and
// north 5.5 .. 5.7 million under "(xy)" only; a system without a box is never preselected.
TEST(KxWmsLayerTreeTest, CoverageAndPreselection)
{
    const KxWmsLayerTree tree = WmsLayerTree();
    const KxWmsLayerTree::Box extent{3450000.0, 5550000.0, 3550000.0, 5650000.0};
    const std::vector<KxWmsLayerTree::Crs> offers = tree.Offers({3}, true, extent);
    ASSERT_EQ(WmsOfferLines(offers), QStringList({"EPSG:31467 (xy)", "EPSG:31467 (yx)", "EPSG:4326 (xy)",
                                                  "EPSG:4326 (yx)"}));
    EXPECT_EQ(offers[0].covers, 1);
    EXPECT_EQ(offers[1].covers, 0);
    EXPECT_EQ(KxWmsLayerTree::SelectOffer(offers, nullptr, nullptr), 0);
    const QString name = QStringLiteral("EPSG:4326");
    const int yx = 0;
    EXPECT_EQ(KxWmsLayerTree::SelectOffer(offers, &name, &yx), 3);

    // Far away from every box: the boxless world-wide system covers, but is not taken.
    const std::vector<KxWmsLayerTree::Crs> away = tree.Offers({3}, true, {0.0, 0.0, 10.0, 10.0});
    EXPECT_EQ(away[2].covers, 1);
    EXPECT_EQ(KxWmsLayerTree::SelectOffer(away, nullptr, nullptr), -1);
}

// The current box comes from the only checked layer, or from the outermost one with several, in the offer's axis
// order; the scale limits are shared by the checked layers other than the outermost one.
TEST(KxWmsLayerTreeTest, CurrentBoxAndCommonScales)
{
    const KxWmsLayerTree tree = WmsLayerTree();
    const QString system = QStringLiteral("EPSG:31467");
    int hasBox = 0;
    KxWmsLayerTree::Box box;
    ASSERT_TRUE(tree.CurrentBox({2}, system, 1, &hasBox, &box));
    EXPECT_EQ(hasBox, 1);
    EXPECT_EQ(box.eastMin, 3400000.0);
    EXPECT_EQ(box.northMax, 5700000.0);
    ASSERT_TRUE(tree.CurrentBox({2}, system, 0, &hasBox, &box));
    EXPECT_EQ(box.eastMin, 5500000.0);
    EXPECT_EQ(box.northMax, 3600000.0);
    EXPECT_FALSE(tree.CurrentBox({1, 2}, QStringLiteral("EPSG:25832"), 1, &hasBox, &box))
        << "the outermost layer has no EPSG:25832";
    EXPECT_FALSE(tree.CurrentBox({}, system, 1, &hasBox, &box));
    ASSERT_TRUE(tree.CurrentBox({2}, QStringLiteral("EPSG:25832"), 1, &hasBox, &box));
    EXPECT_EQ(hasBox, 0) << "b names the system without a box";

    struct Case
    {
        std::vector<int> checked;
        int minScale;
        int maxScale;
    };
    const Case cases[] = {{{1, 2}, -1, 50000}, {{0, 1}, -1, -1}, {{0, 3}, -1, 10000}, {{3}, -1, -1}};
    for (const Case& c : cases) {
        int minScale = 0;
        int maxScale = 0;
        tree.CommonScales(c.checked, &minScale, &maxScale);
        EXPECT_EQ(minScale, c.minScale) << c.checked.size();
        EXPECT_EQ(maxScale, c.maxScale) << c.checked.size();
    }
}

TEST(KxWmsLayerTreeTest, BrokenDocumentGivesNoLayers)
{
    KxWmsLayerTree tree;
    EXPECT_FALSE(tree.Read("<?xml version=\"1.0\"?><WMS_Capabilities><Capability><Layer><Name>a</Name>",
                           QStringLiteral("CRS")));
    EXPECT_TRUE(tree.GetLayers().empty());
}
} // namespace kxwmslayertreetest
