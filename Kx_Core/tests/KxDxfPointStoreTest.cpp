// KxDxfPointStore and KxDxfLayer: the DXF point import names points from the row's start number, stores validity 3
// or 7 (a z of exactly 0 is no height), an arc record after a vertex with a bulge, the line's closed value and the
// user slots (row, line, merge link, weight); an insert takes name and height from its attribute values; a row
// not selected or missing stores nothing. The row's names count up over sixteen places.

#include "dxf/KxDxfPointStore.h"

#include "KxRecordingApp.h"
#include "dxf/KxDxfLayer.h"
#include "points/KxPointArray.h"

#include <gtest/gtest.h>

#include <array>

namespace kxdxfpointstoretest
{
KxDxfPath Points(const std::vector<std::array<double, 4>>& points)
{
    KxDxfPath path;
    for (const auto& p : points)
        path.Add(p[0], p[1], p[2], p[3]);
    return path;
}

class KxDxfPointStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layers.push_back(std::make_unique<KxDxfLayer>(QStringLiteral("A"), KxDxfLayer::kLine));
        layers.push_back(std::make_unique<KxDxfLayer>(QStringLiteral("B"), KxDxfLayer::kInsert));
        layers.push_back(std::make_unique<KxDxfLayer>(QStringLiteral("C"), KxDxfLayer::kPoint));
        layers[0]->SetStartNumber(QStringLiteral(" 100 "));
        layers[1]->SetStartNumber(QStringLiteral("9"));
        layers[2]->SetSelected(false);
        for (auto& layer : layers)
            layer->ResetNextName();
    }
    /// Name, validity, x, y, height and the slots 0, 1 and 3 of point `index`.
    QString Row(std::int64_t index) const
    {
        double x = 0, y = 0, z = 0;
        const std::uint32_t validity = store.GetPoint(index, &x, &y, &z);
        return QStringLiteral("%1 %2 %3 %4 %5 | %6 %7 %8")
            .arg(store.GetName(index).trimmed())
            .arg(validity)
            .arg(x)
            .arg(y)
            .arg(z)
            .arg(store.GetUserData(index, 0))
            .arg(store.GetUserData(index, 1))
            .arg(store.GetUserData(index, 3));
    }

    KxRecordingApp app;
    KxPointArray store{3, 0};
    std::vector<std::unique_ptr<KxDxfLayer>> layers;
    std::vector<std::uint32_t> lineFlags;
};

TEST_F(KxDxfPointStoreTest, LinePointsArcRecordsAndTheClosedValue)
{
    KxDxfPointStore points(store, layers, lineFlags, nullptr, {}, 2.0, false);
    ASSERT_EQ(points.StoreEntityPoints(QStringLiteral("A"), 3, KxDxfLayer::kLine, 1,
                                       Points({{0, 0, 0, 0}, {10, 0, 5, 0.5}}), nullptr),
              1);
    ASSERT_EQ(store.GetCount(), 3);
    EXPECT_EQ(Row(0), QStringLiteral("100 3 0 0 0 | 0 3 0"));
    EXPECT_EQ(Row(1), QStringLiteral("101 7 20 0 10 | 0 3 1"));
    EXPECT_EQ(Row(2), QStringLiteral("102 1 0.5 0 0 | 0 3 0")); // the arc record: x holds the bulge
    EXPECT_EQ(lineFlags, std::vector<std::uint32_t>({0, 0, 1}));
    // Not selected, or no row for the layer and kind: nothing.
    EXPECT_EQ(points.StoreEntityPoints(QStringLiteral("C"), 0, KxDxfLayer::kPoint, 0, Points({{1, 1, 1, 0}}),
                                       nullptr),
              0);
    EXPECT_EQ(points.StoreEntityPoints(QStringLiteral("A"), 4, KxDxfLayer::kArc, 0, Points({{1, 1, 1, 0}}), nullptr),
              0);
    EXPECT_EQ(store.GetCount(), 3);
    EXPECT_EQ(lineFlags.size(), 3u);
}

TEST_F(KxDxfPointStoreTest, AnInsertTakesNameAndHeightFromItsAttributes)
{
    KxDxfPointStore points(store, layers, lineFlags, nullptr,
                           {QStringLiteral("PNR"), QStringLiteral("HOEHE"), QString()}, 2.0, true);
    const QStringList values = {QStringLiteral("17"), QStringLiteral("12.5")};
    ASSERT_EQ(points.StoreEntityPoints(QStringLiteral("B"), 0, KxDxfLayer::kInsert, 0, Points({{1, 2, 0, 0}}), &values),
              1);
    // Without values the row's next name; the height is not scaled when an attribute gives it.
    ASSERT_EQ(points.StoreEntityPoints(QStringLiteral("B"), 0, KxDxfLayer::kInsert, 0, Points({{3, 4, 0, 0}}),
                                       nullptr),
              1);
    store.SortNames();
    ASSERT_EQ(store.GetCount(), 2);
    QStringList rows = {Row(0), Row(1)};
    rows.sort();
    EXPECT_EQ(rows, QStringList({QStringLiteral("10 3 6 8 0 | 1 0 0"), QStringLiteral("17 7 2 4 12.5 | 1 0 3")}));
    EXPECT_TRUE(lineFlags.empty());
}

TEST(KxDxfLayerTest, NamesCountUpOverSixteenPlaces)
{
    KxDxfLayer layer(QStringLiteral("A"), KxDxfLayer::kPoly);
    EXPECT_EQ(layer.GetStartNumber(), QStringLiteral("50000"));
    EXPECT_EQ(layer.TakeNextName(), QString(15, u' ') + u'1');
    layer.SetStartNumber(QStringLiteral("P099"));
    layer.ResetNextName();
    EXPECT_EQ(layer.TakeNextName(), QStringLiteral("            P099"));
    EXPECT_EQ(layer.TakeNextName(), QStringLiteral("            P100"));
    EXPECT_EQ(KxDxfLayer::GetKindName(KxDxfLayer::kLwPoly), QStringLiteral("LWPOLY"));
    EXPECT_EQ(KxDxfLayer::GetKindName(12), QString());
    layer.FormatStartNumber(7);
    EXPECT_EQ(layer.GetStartNumber(), QStringLiteral("7"));
}
} // namespace kxdxfpointstoretest
