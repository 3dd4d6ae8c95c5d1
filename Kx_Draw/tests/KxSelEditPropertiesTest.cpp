// The property set of a selection over several plans: the detected kind (map-service images never count, locked
// elements do), the common values and their "differs" markers per kind, the element count, the comparison of two
// sets and the values of a source element. Expected numbers are hand calculations: angles in degrees x 10000,
// sizes in cm x 100000, factors x 10000.

#include "selection/KxSelEditProperties.h"

#include "KxSelEditTestSupport.h"
#include "testsupport/KxRecordingTrace.h"

#include <gtest/gtest.h>

namespace kxseleditpropertiestest
{
using P = KxSelEditProperties;

class KxSelEditPropertiesTest : public kxseledittest::Fixture
{
protected:
    SELPROPS Collect(std::vector<KxDrawSheet*> sheets, std::int64_t* count = nullptr, bool plan = false)
    {
        return P::CollectProperties(sheets, plan, count);
    }
};

TEST_F(KxSelEditPropertiesTest, ThreePolylinesOneFromTheLayerGiveADifferingLineType)
{
    Put(a, Polyline(1.0, &fence, 2.0));
    Put(a, Polyline(2.0, &fence, 2.0));
    Put(a, Polyline(3.0, nullptr, 2.0));
    const SELPROPS p = Collect({a});
    EXPECT_EQ(p.kind, kDrawPolyline);
    EXPECT_EQ(p.lineType, nullptr);
    EXPECT_EQ(p.lineTypeDiffers, 1) << "none with the flag: \"Verschieden\", not \"Von Layer\"";
    EXPECT_EQ(p.lineFactor, 20000);
    EXPECT_EQ(p.lineGaps, 0);
    EXPECT_EQ(p.weightsOffered, 1);

    a->ClearSelection();
    for (tagDRAWDESC* e = a->GetElements(); e; e = e->pNext)
        if (e->pResource == nullptr && e->nType == kDrawPolyline && KxDrawDesc::Slots(e)[1] == 3.0) a->SelectElement(e);
    const SELPROPS fromLayer = Collect({a});
    EXPECT_EQ(fromLayer.lineType, nullptr);
    EXPECT_EQ(fromLayer.lineTypeDiffers, 0) << "one polyline drawn with the layer's line type: \"Von Layer\"";
}

TEST_F(KxSelEditPropertiesTest, TextsDifferingInSlantOnlyMarkTheSlantAlone)
{
    Put(a, Text(10.0, 0.25, 30.0, 80.0));
    Put(a, Text(20.0, 0.25, 30.0, 75.0));
    const SELPROPS p = Collect({a});
    EXPECT_EQ(p.kind, kDrawText);
    EXPECT_EQ(p.slant, -1);
    EXPECT_EQ(p.textHeight, 25000) << "0.25 cm = 2.5 mm";
    EXPECT_EQ(p.textRotation, 300000);
    EXPECT_EQ(p.font, 2);
    EXPECT_EQ(p.decoration, 3);
    EXPECT_EQ(p.anchor, 11);
    EXPECT_EQ(p.stretch, 10000);
    EXPECT_EQ(p.textBackground, 0);
    EXPECT_EQ(p.assignmentLine, 0);
    EXPECT_EQ(p.textBackColor, 0x00FFFFu);
    EXPECT_EQ(p.weightsOffered, 0) << "texts have no line weight";
}

TEST_F(KxSelEditPropertiesTest, RotationsAreHeldRelativeToThePlanAngleUnlessInPlanCoordinates)
{
    KxDrawSheet* turned = AddTurnedSheet(QStringLiteral("Gedreht"), 30.0);
    ASSERT_NEAR(turned->GetPlanAngle(100.0), 30.0, 1e-6);
    Put(turned, Symbol(10.0, 0.2, 10.0, &tree));
    const SELPROPS world = Collect({turned});
    EXPECT_EQ(world.symbolRotation, 3400000) << "10 - 30 = -20, brought into [0, 360]: 340";
    EXPECT_EQ(world.symbolSize, 20000) << "0.2 cm = 2 mm";
    EXPECT_EQ(world.symbol, &tree);
    const SELPROPS plan = Collect({turned}, nullptr, true);
    EXPECT_EQ(plan.symbolRotation, 100000);
}

TEST_F(KxSelEditPropertiesTest, PatternRotationsStoredNegativeAreReadFromTheLongestSide)
{
    // Longest side at 30 degrees: a stored -310 is 50 from the longest side plus 30, lowered by 360.
    tagDRAWDESC* relative = Put(a, Area(-310.0, &grass));
    SELPROPS p = Collect({a});
    EXPECT_EQ(p.kind, kDrawArea);
    EXPECT_EQ(p.patternRelative, 1);
    EXPECT_NEAR(p.patternRotation, 200000, 1) << "-310 - 30 = -340, brought into [0, 360]: 20";
    EXPECT_EQ(p.pattern, &grass);
    EXPECT_EQ(p.patternFactor, 20000);
    EXPECT_EQ(p.areaLineFactor, 10000);

    Put(a, Area(20.0, &grass));
    p = Collect({a});
    EXPECT_EQ(p.patternRelative, -1) << "one positive and one negative rotation";
    EXPECT_NEAR(p.patternRotation, 200000, 1) << "both show 20 degrees";
    a->SelectElement(relative);
    p = Collect({a});
    EXPECT_EQ(p.patternRelative, 0);
    EXPECT_EQ(p.patternRotation, 200000);
}

TEST_F(KxSelEditPropertiesTest, SlopesWithDifferentSpacingsGatherSpacingZero)
{
    Put(a, Slope(10.0, 2.0, 0.5, &hedge));
    Put(a, Slope(30.0, 3.0, 0.5, &hedge));
    const SELPROPS p = Collect({a});
    EXPECT_EQ(p.kind, kDrawSlope);
    EXPECT_EQ(p.slopeSpacing, 0);
    EXPECT_EQ(p.slopeRatio, 5000);
    EXPECT_EQ(p.slopeLineFactor, 15000);
    EXPECT_EQ(p.slopeEdges, 1);
    EXPECT_EQ(p.slopeLineType, &hedge);
    EXPECT_EQ(p.slopeLineTypeDiffers, 0);
}

TEST_F(KxSelEditPropertiesTest, ImagesReadTheirColourModeFromGradientAndPen)
{
    struct Case
    {
        double colour1, colour2;
        std::uint32_t pen;
        int mode;
    };
    const Case cases[] = {{-1.0, -1.0, kxseledittest::kLayerPen, 0},
                          {0.0, 255.0, kxseledittest::kGreenPen, 1},
                          {0.0, 0.0, kxseledittest::kLayerPen, 2},
                          {-1.0, 5.0, kxseledittest::kGreenPen, 0}};
    for (const Case& c : cases) {
        a->ClearSelection();
        Put(a, Image(0.5, 90.0, c.colour1, c.colour2), nullptr, c.pen);
        const SELPROPS p = Collect({a});
        EXPECT_EQ(p.imageColor, c.mode) << c.colour1 << " " << c.colour2;
        EXPECT_EQ(p.imageScale, 5000);
        EXPECT_EQ(p.imageRotation, 900000);
        EXPECT_EQ(p.weightsOffered, 0);
    }
}

TEST_F(KxSelEditPropertiesTest, TheKindIsMixedEmptyOrCommonOverTheCheckedPlans)
{
    EXPECT_EQ(P::DetectElType({a}), -1) << "nothing selected";
    EXPECT_EQ(P::DetectElType({}), -1) << "no plan";
    Put(a, kxseltest::Bare(kDrawWMS));
    EXPECT_EQ(P::DetectElType({a}), -1) << "a map-service image alone counts nothing";
    Put(a, Polyline(1.0, &fence));
    Put(b, Symbol(10.0, 0.2, 0.0, &tree));
    EXPECT_EQ(P::DetectElType({a}), kDrawPolyline);
    EXPECT_EQ(P::DetectElType({b}), kDrawSymbol);
    EXPECT_EQ(P::DetectElType({a, b}), 0);
    const SELPROPS mixed = Collect({a, b});
    EXPECT_EQ(mixed.kind, 0);
    EXPECT_EQ(mixed.lineFactor, 0) << "a mixed selection gathers only the common values";
    EXPECT_EQ(mixed.colorMode, 1);
}

TEST_F(KxSelEditPropertiesTest, LockedElementsCountForTheKindButNotForTheValues)
{
    Put(a, Text(10.0, 0.25, 0.0, 90.0));
    Put(a, Symbol(30.0, 0.5, 0.0, &shaft), LockedLayer(a), kxseledittest::kGreenPen);
    Put(b, Symbol(40.0, 0.2, 0.0, &tree));
    std::int64_t count = 0;
    const SELPROPS p = Collect({b, a}, &count);
    EXPECT_EQ(p.kind, 0) << "the locked symbol and the text make the plans mixed";
    EXPECT_EQ(count, 3) << "every selected element of the checked plans";

    a->ClearSelection();
    Put(a, Symbol(50.0, 0.2, 0.0, &tree));
    for (tagDRAWDESC* e = a->GetElements(); e; e = e->pNext)
        if (e->pResource == &shaft) a->SelectElement(e);
    const SELPROPS symbols = Collect({a, b}, &count);
    EXPECT_EQ(symbols.kind, kDrawSymbol);
    EXPECT_EQ(symbols.symbol, &tree) << "the locked symbol of another kind of symbol is not gathered";
    EXPECT_EQ(symbols.symbolSize, 20000);
    EXPECT_EQ(symbols.colorMode, 1) << "nor its own colour";
    EXPECT_EQ(count, 3);
}

TEST_F(KxSelEditPropertiesTest, LayerColourAndWeightAreCommonOrMarked)
{
    KxLayer* other = AddLayer(a, QStringLiteral("STRASSE"), 0);
    Put(a, Polyline(1.0, &fence), nullptr, kxseledittest::kGreenPen);
    SELPROPS p = Collect({a});
    EXPECT_NE(p.layer, nullptr);
    EXPECT_EQ(p.colorMode, 2);
    EXPECT_EQ(p.color, 0x00FF00u);
    EXPECT_EQ(p.weightIndex, 1);

    a->ClearSelection();
    Put(a, Polyline(2.0, &fence), nullptr, kxseledittest::kWeight3Pen);
    p = Collect({a});
    EXPECT_EQ(p.colorMode, 1);
    EXPECT_EQ(p.color, 0xFF0000u) << "blue when the first element has no colour of its own";
    EXPECT_EQ(p.weightIndex, 5) << "own weight 3 gives index 3 + 2";

    Put(a, Polyline(3.0, &fence), other, kxseledittest::kLayerPen);
    p = Collect({a});
    EXPECT_EQ(p.layer, nullptr);
    EXPECT_EQ(p.colorMode, 1) << "both take the layer's colour";
    EXPECT_EQ(p.weightIndex, 0);
    Put(b, Polyline(4.0, &fence), nullptr, kxseledittest::kGreenPen);
    EXPECT_EQ(Collect({a, b}).colorMode, 0);
}

TEST_F(KxSelEditPropertiesTest, SamePropertiesComparesTheCommonValuesAndThoseOfTheKind)
{
    SELPROPS base;
    base.kind = kDrawText;
    base.layer = kxviewtest::ViewLayer(a);
    base.colorMode = 1;
    base.weightIndex = 1;
    EXPECT_EQ(P::SameProperties(base, base), 1);
    struct Case
    {
        const char* what;
        void (*change)(SELPROPS&);
        int same;
    };
    const Case cases[] = {
        {"kind", [](SELPROPS& p) { p.kind = kDrawSymbol; }, 0},
        {"layer", [](SELPROPS& p) { p.layer = nullptr; }, 0},
        {"colour", [](SELPROPS& p) { p.color = 1; }, 0},
        {"weight", [](SELPROPS& p) { p.weightIndex = 0; }, 0},
        {"slant", [](SELPROPS& p) { p.slant = -1; }, 0},
        {"background colour", [](SELPROPS& p) { p.textBackColor = 0; }, 0},
        {"symbol size of a text selection", [](SELPROPS& p) { p.symbolSize = 7; }, 1},
        {"line type of a text selection", [](SELPROPS& p) { p.lineTypeDiffers = 1; }, 1},
    };
    for (const Case& c : cases) {
        SELPROPS changed = base;
        c.change(changed);
        EXPECT_EQ(P::SameProperties(base, changed), c.same) << c.what;
    }
    SELPROPS slopes = base;
    slopes.kind = kDrawSlope;
    SELPROPS spacing = slopes;
    spacing.slopeSpacing = 20000;
    EXPECT_EQ(P::SameProperties(slopes, spacing), 0);
}

TEST_F(KxSelEditPropertiesTest, TheSourceHoldsElementUnitsRelativeToThePlanAngle)
{
    tagDRAWDESC* text = Text(10.0, 0.25, 40.0, 100.0);
    KxDrawDesc::Slots(text)[KxDrawDesc::kTextBackMode] = 2.0;
    Put(a, text, nullptr, kxseledittest::kGreenPen);
    const KxSelEditSource s = P::ReadSource(text, 30.0);
    EXPECT_EQ(s.kind, kDrawText);
    EXPECT_EQ(s.colorMode, 2);
    EXPECT_EQ(s.color, 0x00FF00u);
    EXPECT_EQ(s.weightsOffered, 0);
    EXPECT_DOUBLE_EQ(s.values[8], 10.0);
    EXPECT_DOUBLE_EQ(s.values[9], 0.25);
    EXPECT_DOUBLE_EQ(s.values[13], 100.0);
    EXPECT_DOUBLE_EQ(s.values[12], 2.0);
    EXPECT_DOUBLE_EQ(s.values[11], 3.0);
    EXPECT_DOUBLE_EQ(s.values[31], 2.0);

    tagDRAWDESC* area = Put(b, Area(-310.0, &gravel), nullptr, kxseledittest::kWeight3Pen);
    const KxSelEditSource fromArea = P::ReadSource(area, 0.0);
    EXPECT_EQ(fromArea.colorMode, 1);
    EXPECT_EQ(fromArea.color, kxviewtest::ViewLayer(b)->GetColor());
    EXPECT_EQ(fromArea.weightIndex, 5);
    EXPECT_NEAR(fromArea.values[24], 20.0, 1e-6);
    EXPECT_DOUBLE_EQ(fromArea.values[25], 1.0);
    EXPECT_EQ(fromArea.pattern, &gravel);

    EXPECT_EQ(P::ReadSource(nullptr, 0.0).kind, -1);
    tagDRAWDESC* wms = Put(b, kxseltest::Bare(kDrawWMS));
    EXPECT_EQ(P::ReadSource(wms, 0.0).kind, -1) << "map-service images are no source";
}

TEST_F(KxSelEditPropertiesTest, EveryCountedElementIsTraced)
{
    KxRecordingTrace trace;
    Put(a, Symbol(10.0, 0.2, 0.0, &tree));
    Put(a, kxseltest::Bare(kDrawWMS));
    P::DetectElType({a});
    int lines = 0;
    for (const QString& line : trace.Lines())
        if (line.startsWith(QStringLiteral("SelEditDialog.DetectElType(): pItem Type=2 Style="))) ++lines;
    EXPECT_EQ(lines, 1) << "the map-service image is skipped before the trace";
}
} // namespace kxseleditpropertiestest
