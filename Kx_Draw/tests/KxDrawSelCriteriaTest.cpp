// The criteria of the selection by properties: a clicked text takes type, own colour, weight source and its eleven
// properties, and adding selects exactly the texts that tests/data/byprops/byprops_oracle.py finds in texts.txt;
// rotations are moved by whole turns and referred to the plan angle (none in plan coordinates); removing also takes
// elements on hidden layers; colour is no criterion for images; the usage of two- and three-valued properties and
// the counts over plans. Hand-calculated values are given beside each case.

#include "selection/KxDrawSelCriteria.h"

#include "KxDrawSheetSelectionTestSupport.h"
#include "KxTestEnv.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxAreaElement.h"
#include "sheet/KxDrawSheet.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <iterator>
#include <set>
#include <vector>

namespace kxdrawselcriteriatest
{
using C = KxDrawSelCriteria;

/// A symbol at (x, 0) with size 0.18 cm and the rotation (degrees).
tagDRAWDESC* Symbol(double x, double rotation)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 0);
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[3] = 0.18;
    d[4] = rotation;
    e->dwPen = 0x20000000u;
    return e;
}

class KxDrawSelCriteriaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        visibleA = layers.Add(QStringLiteral("A"), 1, 0);
        visibleB = layers.Add(QStringLiteral("B"), 1, 0);
        hidden = layers.Add(QStringLiteral("H"), 0, 0);
    }

    KxLayer* LayerOf(const QString& name) const { return name == u"A" ? visibleA : name == u"B" ? visibleB : hidden; }

    /// The texts of texts.txt on the sheet, by name.
    std::map<QString, tagDRAWDESC*> LoadTexts(KxDrawSheet& sheet)
    {
        std::map<QString, tagDRAWDESC*> texts;
        QFile file(kxtest::DataPath(QStringLiteral("byprops/texts.txt")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
            const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
            EXPECT_EQ(f.size(), 15) << line.toStdString();
            if (f.size() != 15) continue;
            tagDRAWDESC* e = kxseltest::Text(f[3].toDouble(), f[4].toDouble(), 2);
            double* d = KxDrawDesc::Slots(e);
            e->dwPen = f[2].toUInt(nullptr, 16);
            d[KxDrawDesc::kTextAngle] = f[5].toDouble();
            d[KxDrawDesc::kTextHeight] = f[6].toDouble();
            e->nInfo = f[7].toUInt();
            KxDrawDesc::SetFontCode(e, f[8].toUInt());
            d[KxDrawDesc::kTextSlant] = f[9].toDouble();
            d[KxDrawDesc::kTextWidth] = f[10].toDouble();
            d[KxDrawDesc::kTextBackMode] = f[11].toDouble();
            d[KxDrawDesc::kTextBackColor] = f[12].toDouble();
            d[KxDrawDesc::kTextRefFlag] = f[13].toDouble();
            d[KxDrawDesc::kTextRefGap] = f[14].toDouble();
            texts[f[0]] = kxseltest::Put(sheet, e, LayerOf(f[1]));
        }
        return texts;
    }

    /// The names the oracle wrote.
    static QStringList ExpectedTexts()
    {
        QFile file(kxtest::DataPath(QStringLiteral("byprops/texts_expected.txt")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        return QString::fromUtf8(file.readAll()).simplified().split(u' ', Qt::SkipEmptyParts);
    }

    static QStringList SelectedNames(KxDrawSheet& sheet, const std::map<QString, tagDRAWDESC*>& texts)
    {
        QStringList names;
        for (const auto& [name, e] : texts)
            if (sheet.IsSelectedElement(e)) names << name;
        return names;
    }

    static std::int64_t Run(C& criteria, KxDrawSheet& sheet, bool add)
    {
        std::int64_t visited = 0;
        return criteria.Apply(sheet, add, visited, 0, nullptr);
    }

    kxseltest::LayerTable layers;
    KxLayer* visibleA = nullptr;
    KxLayer* visibleB = nullptr;
    KxLayer* hidden = nullptr;
    KxDrawSheet sheet{100.0, 50.0, nullptr, kSheetSitePlan, QStringLiteral("Plan")};
};

TEST_F(KxDrawSelCriteriaTest, AClickedTextTakesItsPropertiesAndAddingSelectsWhatTheOracleFinds)
{
    auto texts = LoadTexts(sheet);
    ASSERT_EQ(texts.size(), 21u);
    C criteria;
    criteria.m_bPlanCoordinates = 1;
    criteria.TakeFrom(texts[QStringLiteral("T1")], sheet);
    EXPECT_EQ(criteria.m_nType, unsigned(kDrawText));
    EXPECT_EQ(criteria.m_nColorIndex, C::kOwn);
    EXPECT_EQ(criteria.m_nColor, 0x0000FFu);
    EXPECT_EQ(criteria.m_nWeightIndex, C::kFromLayer);
    // The dialog offers no weight for texts (weight "Alle"), as the oracle does.
    criteria.m_nWeightIndex = C::kAll;
    EXPECT_EQ(criteria.m_setLayers, std::set<KxLayer*>{visibleA});
    EXPECT_EQ(criteria.m_setKeys, (std::set<std::uint64_t>{8, 9, 10, 11, 12, 13, 14, 31, 35, 32, 33}));
    // Hand values of T1: rotation 30, height 0.25 cm = 2.5 mm, anchor 11, white background colour.
    EXPECT_NEAR(criteria.GetNumber(8), 30.0, 1e-12);
    EXPECT_NEAR(criteria.GetNumber(9), 2.5, 1e-12);
    EXPECT_EQ(criteria.GetNumber(10), 11.0);
    EXPECT_EQ(criteria.GetNumber(35), 16777215.0);

    const QStringList expected = ExpectedTexts();
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(Run(criteria, sheet, true), expected.size());
    QStringList selected = SelectedNames(sheet, texts);
    QStringList sortedExpected = expected;
    selected.sort();
    sortedExpected.sort();
    EXPECT_EQ(selected, sortedExpected);
    // A second run finds everything selected already.
    EXPECT_EQ(Run(criteria, sheet, true), 0);
}

TEST_F(KxDrawSelCriteriaTest, SymbolRotationsAreMovedByWholeTurnsBeforeTheTest)
{
    struct Case
    {
        double stored;
        double criterion;
        bool matches;
    };
    // -0.0000005 moved by a turn is 359.9999995; a typed criterion is never moved.
    const Case cases[] = {{-0.0000005, 359.9999995, true},  {-0.0000005, -0.0000005, false},
                          {359.9999995, 359.9999995, true}, {725.0, 5.0, true},
                          {5.0, 5.000002, false},           {5.0, 5.0000009, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        KxDrawSheet plan(100.0, 50.0, nullptr, kSheetSitePlan, QStringLiteral("Plan"));
        tagDRAWDESC* e = kxseltest::Put(plan, Symbol(1.0, c.stored), visibleA);
        C criteria;
        criteria.m_bPlanCoordinates = 1;
        criteria.m_setLayers = {visibleA};
        criteria.m_nType = kDrawSymbol;
        criteria.m_setKeys = {5};
        criteria.SetNumber(5, c.criterion);
        EXPECT_EQ(Run(criteria, plan, true), c.matches ? 1 : 0);
        EXPECT_EQ(plan.IsSelectedElement(e) != 0, c.matches);
    }
}

TEST_F(KxDrawSelCriteriaTest, OnAPlanTurnedBy30DegreesAStoredRotationOf30BecomesTheCriterion0)
{
    // UTM to plan: 0.2 plan units per metre, turned by 30 degrees: bearing 100 gon (east) points to 30 degrees.
    const double c30 = 0.2 * std::cos(30.0 / 57.29577951308232), s30 = 0.2 * std::sin(30.0 / 57.29577951308232);
    const double params[6] = {0.0, 0.0, c30, -s30, s30, c30};
    sheet.SetTransParams(params);
    tagDRAWDESC* symbol = kxseltest::Put(sheet, Symbol(1.0, 30.0), visibleA);
    kxseltest::Put(sheet, Symbol(2.0, 0.0), visibleA);
    // The suite's gon constant 63.66197723 leaves 1.6e-8 degrees.
    ASSERT_NEAR(sheet.GetPlanAngle(100.0), 30.0, 1e-7);

    C world;
    world.TakeFrom(symbol, sheet);
    EXPECT_NEAR(world.GetNumber(5), 0.0, 1e-7);
    EXPECT_NEAR(world.GetNumber(6), 1.8, 1e-12);
    EXPECT_EQ(Run(world, sheet, true), 1);
    EXPECT_TRUE(sheet.IsSelectedElement(symbol));

    C plan;
    plan.m_bPlanCoordinates = 1;
    plan.TakeFrom(symbol, sheet);
    EXPECT_NEAR(plan.GetNumber(5), 30.0, 1e-12);
}

TEST_F(KxDrawSelCriteriaTest, RemovingTakesSelectedElementsOnHiddenLayersAndAddingLeavesThem)
{
    tagDRAWDESC* shown = kxseltest::Put(sheet, Symbol(1.0, 0.0), visibleA);
    tagDRAWDESC* onHidden = kxseltest::Put(sheet, Symbol(2.0, 0.0), hidden);
    tagDRAWDESC* otherLayer = kxseltest::Put(sheet, Symbol(3.0, 0.0), visibleB);
    C criteria;
    criteria.m_setLayers = {visibleA, hidden};
    EXPECT_EQ(Run(criteria, sheet, true), 1);
    EXPECT_EQ(kxseltest::Selected(sheet), std::set<tagDRAWDESC*>{shown});

    sheet.SelectElement(onHidden);
    sheet.SelectElement(otherLayer);
    EXPECT_EQ(Run(criteria, sheet, false), 2);
    EXPECT_EQ(kxseltest::Selected(sheet), std::set<tagDRAWDESC*>{otherLayer});
    EXPECT_EQ(Run(criteria, sheet, false), 0);
}

TEST_F(KxDrawSelCriteriaTest, CriteriaAllWithEveryLayerAddEveryElementOnAVisibleLayer)
{
    std::set<tagDRAWDESC*> visible;
    visible.insert(kxseltest::Put(sheet, Symbol(1.0, 0.0), visibleA));
    visible.insert(kxseltest::Put(sheet, kxseltest::Text(2.0, 0.0, 3), visibleB));
    visible.insert(kxseltest::Put(sheet, kxseltest::Line({{0.0, 0.0}, {1.0, 1.0}}), visibleA));
    kxseltest::Put(sheet, Symbol(4.0, 0.0), hidden);
    C criteria;
    criteria.m_setLayers = {visibleA, visibleB, hidden};
    std::int64_t visited = 0;
    std::vector<int> percents;
    EXPECT_EQ(criteria.Apply(sheet, true, visited, 4, [&](int p) { percents.push_back(p); }), 3);
    EXPECT_EQ(kxseltest::Selected(sheet), visible);
    EXPECT_EQ(visited, 4);
    EXPECT_EQ(percents, (std::vector<int>{25, 50, 75, 100}));
}

TEST_F(KxDrawSelCriteriaTest, ColourAndWeightCriteria)
{
    // Pens: own red, from the layer, own weight 3 (bit 28, weight in bits 24-27, information bit 29).
    struct Case
    {
        int colourIndex;
        std::uint32_t colour;
        int weightIndex;
        unsigned type;
        std::set<int> expected;
    };
    const Case cases[] = {
        {C::kOwn, 0x0000FF, C::kAll, 0, {0, 3}}, {C::kFromLayer, 0, C::kAll, 0, {1, 2}},
        {C::kAll, 0, C::kOwn + 3, 0, {2}},       {C::kAll, 0, C::kFromLayer, 0, {0, 1, 3}},
        {C::kOwn, 0x00FF00, C::kAll, 0, {}},     {C::kOwn, 0x00FF00, C::kAll, kDrawImage, {3}},
    };
    const std::uint32_t pens[] = {0x400000FFu, 0x20000000u, 0x33000000u, 0x400000FFu};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colourIndex * 100 + c.weightIndex);
        KxDrawSheet plan(100.0, 50.0, nullptr, kSheetSitePlan, QStringLiteral("Plan"));
        std::vector<tagDRAWDESC*> elements;
        for (int i = 0; i < 4; ++i) {
            tagDRAWDESC* e = i == 3 ? kxseltest::Bare(kDrawImage) : Symbol(i, 0.0);
            e->dwPen = pens[i];
            elements.push_back(kxseltest::Put(plan, e, visibleA));
        }
        C criteria;
        criteria.m_setLayers = {visibleA};
        criteria.m_nColorIndex = c.colourIndex;
        criteria.m_nColor = c.colour;
        criteria.m_nWeightIndex = c.weightIndex;
        criteria.m_nType = c.type;
        Run(criteria, plan, true);
        std::set<int> selected;
        for (int i = 0; i < 4; ++i)
            if (plan.IsSelectedElement(elements[i])) selected.insert(i);
        EXPECT_EQ(selected, c.expected);
    }
}

TEST_F(KxDrawSelCriteriaTest, AreaPatternRotationReferredToTheLongestSide)
{
    // Longest side of the 2 x 5 rectangle: (2, 0) -> (2, 5), direction 90 degrees. A typed 20 from that side is
    // stored as 20 + 90 - 360 = -250.
    tagDRAWDESC* area = kxseltest::Line({{0, 0}, {2, 0}, {2, 5}, {0, 5}, {0, 0}}, kDrawArea);
    KxAreaRecord record;
    record.patternAngle = -250.0;
    record.patternFactor = 2.5;
    record.visible = 1;
    KxAreaElement::Write(area, record);
    kxseltest::Put(sheet, area, visibleA);
    C criteria;
    criteria.TakeFrom(area, sheet);
    // The longest side's direction comes through the suite's angle constants (2e-8 degrees).
    EXPECT_NEAR(criteria.GetNumber(24), 20.0, 1e-7);
    EXPECT_EQ(criteria.GetNumber(25), 1.0);
    EXPECT_EQ(criteria.GetNumber(26), 1.0);
    EXPECT_NEAR(criteria.GetNumber(23), 2.5, 1e-12);
    EXPECT_EQ(Run(criteria, sheet, true), 1);
}

TEST_F(KxDrawSelCriteriaTest, ImageScaleIsAWorldLengthAndSlopeEdgesMatchExactly)
{
    // 1 : 500 with 0.2 plan units per metre: a pixel size of 0.3 plan units is 1.5 m.
    const double params[6] = {0.0, 0.0, 0.2, 0.0, 0.0, 0.2};
    sheet.SetTransParams(params);
    tagDRAWDESC* image = kxseltest::Bare(kDrawImage);
    KxDrawDesc::Slots(image)[2] = 0.3;
    kxseltest::Put(sheet, image, visibleA);
    C criteria;
    criteria.TakeFrom(image, sheet);
    EXPECT_NEAR(criteria.GetNumber(28), 1.5, 1e-12);
    for (const auto& [scale, matches] : {std::pair{1.5, true}, {1.5000049, true}, {1.5001, false}}) {
        sheet.ClearSelection();
        criteria.SetNumber(28, scale);
        EXPECT_EQ(Run(criteria, sheet, true), matches ? 1 : 0) << scale;
    }

    KxDrawSheet slopes(100.0, 50.0, nullptr, kSheetSitePlan, QStringLiteral("Plan"));
    tagDRAWDESC* exact = kxseltest::Put(slopes, kxseltest::Bare(kDrawSlope), visibleA);
    tagDRAWDESC* near = kxseltest::Put(slopes, kxseltest::Bare(kDrawSlope), visibleA);
    KxDrawDesc::Slots(exact)[3] = 1.0;
    KxDrawDesc::Slots(near)[3] = 1.0000001;
    C edges;
    edges.m_setLayers = {visibleA};
    edges.m_nType = kDrawSlope;
    edges.m_setKeys = {38};
    edges.SetNumber(38, 1.0);
    EXPECT_EQ(Run(edges, slopes, true), 1);
    EXPECT_TRUE(slopes.IsSelectedElement(exact));
}

TEST_F(KxDrawSelCriteriaTest, TransparencyTellsImagesDrawnWithAnOpacityBelowAHundredPercent)
{
    // Opacities as the image drawing reads them: none (NaN) and values above 1 draw opaque, so does 0.999995;
    // 0 draws the image invisible, which is translucent too.
    struct Case
    {
        double opacity;
        bool translucent;
    };
    const Case cases[] = {{1.0, false},  {0.5, true},  {std::nan(""), false}, {1.2, false},
                          {0.999995, false}, {0.99998, true}, {0.0, true},   {-0.3, true}};
    std::vector<tagDRAWDESC*> images;
    for (const Case& c : cases) {
        tagDRAWDESC* image = kxseltest::Bare(kDrawImage);
        KxDrawDesc::Slots(image)[8] = c.opacity;
        images.push_back(kxseltest::Put(sheet, image, visibleA));
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        C taken;
        taken.TakeFrom(images[i], sheet);
        EXPECT_TRUE(taken.m_setKeys.count(34)) << i;
        EXPECT_EQ(taken.GetNumber(34), cases[i].translucent ? 1.0 : 0.0) << cases[i].opacity;
    }
    EXPECT_EQ(C::TestOfKey(34), C::Test::kEqual);
    EXPECT_EQ(C::Usage({&sheet}, 34), 1u | 2u);

    // Only row 34 ticked: "Ja" takes exactly the translucent images, "Nein" the others.
    for (const double wanted : {1.0, 0.0}) {
        sheet.ClearSelection();
        C criteria;
        criteria.m_setLayers = {visibleA};
        criteria.m_nType = kDrawImage;
        criteria.m_setKeys = {34};
        criteria.SetNumber(34, wanted);
        const std::int64_t expected =
            std::count_if(std::begin(cases), std::end(cases), [&](const Case& c) { return c.translucent == (wanted != 0.0); });
        EXPECT_EQ(Run(criteria, sheet, true), expected) << wanted;
        for (std::size_t i = 0; i < images.size(); ++i)
            EXPECT_EQ(sheet.IsSelectedElement(images[i]) != 0, cases[i].translucent == (wanted != 0.0)) << i;
    }

    // Opaque images alone offer only "Nein".
    KxDrawSheet opaque(100.0, 50.0, nullptr, kSheetSitePlan, QStringLiteral("Deckend"));
    tagDRAWDESC* full = kxseltest::Bare(kDrawImage);
    KxDrawDesc::Slots(full)[8] = 1.0;
    kxseltest::Put(opaque, full, visibleA);
    EXPECT_EQ(C::Usage({&opaque}, 34), 1u);
}

TEST_F(KxDrawSelCriteriaTest, UsageOfTwoAndThreeValuedPropertiesAndCountsOverPlans)
{
    KxDrawSheet other(100.0, 50.0, nullptr, kSheetSitePlan, QStringLiteral("Zwei"));
    kxseltest::Put(sheet, kxseltest::Line({{0.0, 0.0}, {1.0, 1.0}}), visibleA);
    tagDRAWDESC* colour = kxseltest::Put(sheet, kxseltest::Text(1.0, 1.0, 2), visibleA);
    tagDRAWDESC* background = kxseltest::Put(other, kxseltest::Text(2.0, 1.0, 2), hidden);
    tagDRAWDESC* odd = kxseltest::Put(other, kxseltest::Text(3.0, 1.0, 2), visibleB);
    KxDrawDesc::Slots(colour)[KxDrawDesc::kTextBackMode] = 0.0;
    KxDrawDesc::Slots(background)[KxDrawDesc::kTextBackMode] = 2.0;
    KxDrawDesc::Slots(odd)[KxDrawDesc::kTextBackMode] = 5.0;
    KxDrawDesc::Slots(odd)[KxDrawDesc::kTextRefGap] = 0.4;
    other.SelectElement(odd);
    const std::vector<KxDrawSheet*> plans{&sheet, &other};

    // No polyline with gaps: only "Nein" (bit 1). Backgrounds 0 and 2 (bits 1 and 4); 5 sets none.
    EXPECT_EQ(C::Usage(plans, 18), 1u);
    EXPECT_EQ(C::Usage(plans, 31), 1u | 4u);
    EXPECT_EQ(C::Usage(plans, 33), 1u | 2u);
    EXPECT_EQ(C::Usage({&sheet}, 33), 1u);
    EXPECT_EQ(C::Usage(plans, 8), 0u);

    const KxSelPlanCounts counts = C::CountPlans(plans);
    EXPECT_EQ(counts.types, (1u << (kDrawPolyline - 1)) | (1u << (kDrawText - 1)));
    EXPECT_EQ(counts.elements, 3);
    EXPECT_EQ(counts.selected, 1);
}
// Long runs of matches: every match is applied exactly once, whether it comes first, last or in between, and the
// count tells only the elements whose selection changed (an already selected one is not added again, an unselected
// one not removed). Symbols on A match, those on B do not; every third symbol is selected beforehand.
TEST_F(KxDrawSelCriteriaTest, EveryMatchOfALongRunChangesOnceAndTheCountTellsTheChanges)
{
    struct Case
    {
        int symbols;
        int everyOnA; ///< every k-th symbol lies on A
    };
    for (const Case c : {Case{1, 1}, Case{16, 1}, Case{17, 1}, Case{32, 1}, Case{33, 1}, Case{40, 1}, Case{100, 3}, Case{301, 2}}) {
        KxDrawSheet plan{100.0, 50.0, nullptr, kSheetSitePlan, QStringLiteral("Plan")};
        std::vector<tagDRAWDESC*> all;
        std::set<tagDRAWDESC*> onA;
        std::set<tagDRAWDESC*> before;
        for (int i = 0; i < c.symbols; ++i) {
            const bool a = i % c.everyOnA == 0;
            tagDRAWDESC* e = kxseltest::Put(plan, Symbol(i, 0.0), a ? visibleA : visibleB);
            all.push_back(e);
            if (a) onA.insert(e);
            if (i % 3 == 0) {
                plan.SelectElement(e);
                before.insert(e);
            }
        }
        C criteria;
        criteria.m_setLayers = {visibleA};
        const auto selectedOnA = static_cast<std::int64_t>(
            std::count_if(onA.begin(), onA.end(), [&](tagDRAWDESC* e) { return before.count(e) != 0; }));
        const auto matches = static_cast<std::int64_t>(onA.size());

        EXPECT_EQ(Run(criteria, plan, true), matches - selectedOnA) << c.symbols;
        for (tagDRAWDESC* e : all)
            EXPECT_EQ(plan.IsSelectedElement(e) != 0, onA.count(e) != 0 || before.count(e) != 0) << c.symbols;
        EXPECT_EQ(Run(criteria, plan, true), 0) << c.symbols;

        EXPECT_EQ(Run(criteria, plan, false), matches) << c.symbols;
        for (tagDRAWDESC* e : all)
            EXPECT_EQ(plan.IsSelectedElement(e) != 0, onA.count(e) == 0 && before.count(e) != 0) << c.symbols;
        EXPECT_EQ(plan.GetSelectedCount(nullptr, 0, 0),
                  static_cast<std::int64_t>(before.size()) - selectedOnA) << c.symbols;
        EXPECT_EQ(Run(criteria, plan, false), 0) << c.symbols;
    }
}

} // namespace kxdrawselcriteriatest
