// The object-type tables of a site plan on the small plan project: the point-type table's sizes per symbol kind
// with and without distinguishing object types, its counts, the symbol size of single points, the row labels, the
// line-type table, and masked layer names made once as copies of their base layer.

#include "KxPlanTestSupport.h"

#include "plangen/KxPlanTypeTables.h"

#include "objects/KxLayer.h"
#include "objects/KxLayers.h"

#include <memory>

using kxplantest::kTypeA;
using kxplantest::kTypeB;
using kxplantest::kTypeC;
using kxplantest::KxPlanFixture;

namespace
{
class KxPlanTypeTablesTest : public KxPlanFixture
{
};
} // namespace

TEST_F(KxPlanTypeTablesTest, ResetRowsTakeTheTypesAndCountTheirPoints)
{
    KxPlanTypeTables::CalcPointTypes(pointRows, project, -2, 1.0, 1, 1);
    ASSERT_EQ(static_cast<std::int64_t>(pointRows.size()), project.GetObjTypeCount());
    const PlanPointType& a = pointRows[static_cast<std::size_t>(Row(kTypeA))];
    EXPECT_EQ(a.code, kTypeA);
    EXPECT_EQ(a.layerName, QStringLiteral("PLG_") + kTypeA);
    EXPECT_EQ(a.visible, 1);
    EXPECT_EQ(a.pointCount, 3);
    EXPECT_EQ(a.selectedCount, 1);
    EXPECT_DOUBLE_EQ(a.nameSize, 1.8);
    EXPECT_DOUBLE_EQ(a.heightSize, 1.6);
    EXPECT_DOUBLE_EQ(a.codeSize, 1.6);
    const PlanPointType& b = pointRows[static_cast<std::size_t>(Row(kTypeB))];
    EXPECT_EQ(b.visible, 0);
    EXPECT_EQ(b.pointCount, 1);
    EXPECT_EQ(b.selectedCount, 0);
}

TEST_F(KxPlanTypeTablesTest, SymbolKindsGiveTheRowSizes)
{
    // The type's symbol is 0.3 cm (3 mm); its project size is 3 mm too until changed.
    project.SetObjTypeSymbolSize(Row(kTypeA), 5.0);
    struct Case
    {
        int kind;
        double factor;
        int distinguish;
        double expected;
    };
    const Case cases[] = {
        {-2, 2.0, 1, 6.0}, {-1, 2.0, 1, 10.0}, {0, 4.0, 1, 4.0}, {-2, 2.0, 0, 2.0},
        {-1, 2.0, 0, 1.0}, {0, 4.0, 0, 4.0},   {1, 4.0, 0, 5.0},
    };
    for (const Case& c : cases) {
        KxPlanTypeTables::CalcPointTypes(pointRows, project, c.kind, c.factor, c.distinguish, 1);
        const PlanPointType& a = pointRows[static_cast<std::size_t>(Row(kTypeA))];
        EXPECT_NEAR(a.symbolSize, c.expected, 1e-12) << c.kind << " " << c.distinguish;
        EXPECT_EQ(a.symbolKind, c.kind);
        EXPECT_DOUBLE_EQ(a.symbolFactor, c.factor);
    }
}

TEST_F(KxPlanTypeTablesTest, PointSymbolSizeFollowsTheKind)
{
    KxPlanTypeTables::CalcPointTypes(pointRows, project, 0, 4.0, 1, 1);
    PlanPointType row = pointRows[static_cast<std::size_t>(Row(kTypeC))];
    const std::int64_t c = Row(kTypeC);
    EXPECT_DOUBLE_EQ(KxPlanTypeTables::PointSymbolSize(row, c, project, indices[2], attributeNames, 0.002), 4.0);
    // The type's own symbol: 0.3 cm is 3 mm, times the factor.
    row.symbolKind = -2;
    row.symbolFactor = 1.5;
    EXPECT_NEAR(KxPlanTypeTables::PointSymbolSize(row, c, project, indices[2], attributeNames, 0.002), 4.5, 1e-12);
    // By attribute: 1.5 m in the terrain at 1 : 500 is 3 mm on paper; a point without the value takes the row's size.
    row.symbolKind = 1;
    EXPECT_NEAR(KxPlanTypeTables::PointSymbolSize(row, c, project, indices[2], attributeNames, 0.002), 3.0, 1e-12);
    const std::int64_t a = Row(kTypeA);
    EXPECT_DOUBLE_EQ(KxPlanTypeTables::PointSymbolSize(row, a, project, indices[0], attributeNames, 0.002), 4.0);
    EXPECT_DOUBLE_EQ(KxPlanTypeTables::PointSymbolSize(row, c, project, -1, attributeNames, 0.002), 0.0);
    // Switched off: no symbol whatever the kind.
    row.symbolSize = 0.0005;
    EXPECT_DOUBLE_EQ(KxPlanTypeTables::PointSymbolSize(row, c, project, indices[2], attributeNames, 0.002), 0.0);
}

TEST_F(KxPlanTypeTablesTest, RowLabels)
{
    PlanPointType row;
    row.symbolFactor = 1.25;
    const struct
    {
        int kind;
        const char* expected;
    } cases[] = {{-2, "Punktart * 1.2"}, {-1, "Ansichtsebene * 1.2"}, {0, ""}, {1, "DURCHM"}, {2, ""}};
    for (const auto& c : cases) {
        row.symbolKind = c.kind;
        EXPECT_EQ(KxPlanTypeTables::RowLabel(row, attributeNames), QString::fromUtf8(c.expected)) << c.kind;
    }
}

TEST_F(KxPlanTypeTablesTest, LineTableCountsOpenAndClosedLinesPerType)
{
    kxcoortest::AddLine(project, QStringLiteral("L1"), kTypeA,
                        {QStringLiteral("P10045"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("P10045")});
    kxcoortest::AddLine(project, QStringLiteral("L2"), kTypeA, {QStringLiteral("2"), QStringLiteral("3")});
    kxcoortest::AddLine(project, QStringLiteral("L3"), kTypeC, {QStringLiteral("3"), QStringLiteral("4")});
    const std::vector<PlanLineType> table = KxPlanTypeTables::BuildLineTable(project);
    ASSERT_EQ(static_cast<std::int64_t>(table.size()), project.GetObjTypeCount());
    const PlanLineType& a = table[static_cast<std::size_t>(Row(kTypeA))];
    EXPECT_EQ(a.lineCount, 2);
    EXPECT_EQ(a.closedCount, 1);
    EXPECT_EQ(a.openCount, 1);
    EXPECT_EQ(a.draw, 1);
    const PlanLineType& b = table[static_cast<std::size_t>(Row(kTypeB))];
    EXPECT_EQ(b.lineCount, 0);
    EXPECT_EQ(b.draw, 0);
}

TEST_F(KxPlanTypeTablesTest, MaskedLayersAreMadeOnceAsCopiesOfTheirBase)
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QString base = QStringLiteral("PLG_") + kTypeA;
    // The base layer is the type's; a plan run makes it, this test alone must make it itself.
    if (!layers->GetLayer(base, 1)) layers->AddLayer(std::make_unique<KxLayer>(base, 0), -1);
    KxLayer* baseLayer = layers->GetLayer(base, 1);
    ASSERT_NE(baseLayer, nullptr);
    const int count = layers->GetLayerCount(0);
    EXPECT_EQ(KxPlanTypeTables::GetMaskedLayerName(QStringLiteral("TT_*"), base, 0, layers),
              QStringLiteral("TT_") + base);
    EXPECT_EQ(layers->GetLayerCount(0), count);
    EXPECT_EQ(KxPlanTypeTables::GetMaskedLayerName(QStringLiteral("TT_*"), base, 1, layers),
              QStringLiteral("TT_") + base);
    EXPECT_EQ(KxPlanTypeTables::GetMaskedLayerName(QStringLiteral("TT_*"), base, 1, layers),
              QStringLiteral("TT_") + base);
    EXPECT_EQ(layers->GetLayerCount(0), count + 1);
    KxLayer* made = layers->GetLayer(QStringLiteral("TT_") + base, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetColor(), baseLayer->GetColor());
    EXPECT_EQ(made->GetWeight(), baseLayer->GetWeight());
    EXPECT_EQ(made->GetStyleName(), baseLayer->GetStyleName());
}
