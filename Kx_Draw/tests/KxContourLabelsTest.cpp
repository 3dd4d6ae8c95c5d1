// Height labels along an auxiliary line: kinds of crossed lines, crossings sorted along the auxiliary line with the
// crossed line's height and direction (tests/data/measure/contour_labels_oracle.py, numpy), contour labels turned
// with the text foot downhill, the kinds switched by the options, lines on hidden layers left out, the height texts
// and the label elements.

#include "measure/KxContourLabels.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxTextElement.h"
#include "objects/KxLayer.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace kxcontourlabelstest
{
using C = KxContourLabels;
using Points = std::vector<std::array<double, 3>>;
constexpr double kOracle = 1e-9;

std::vector<tagPOLYVERTEX> Vertices(const Points& points)
{
    std::vector<tagPOLYVERTEX> list;
    for (const auto& p : points) {
        tagPOLYVERTEX v;
        v.x = p[0];
        v.y = p[1];
        v.z = p[2];
        list.push_back(v);
    }
    return list;
}

/// A chain of polylines owned by the fixture, in drawing order.
class KxContourLabelsTest : public ::testing::Test
{
protected:
    // Runs before the members are destroyed, so the layer the elements point to still exists here.
    // The auxiliary line is in neither list; its unique_ptr frees it.
    void TearDown() override
    {
        for (tagDRAWDESC* e : elements)
            KxDrawBase::FreeElement(e);
        for (tagDRAWDESC* e : labels)
            KxDrawBase::FreeElement(e);
    }
    // Appends to the vector, which owns the element, and to the pNext chain, which CalcCrossings
    // gets through Head(). Both must keep the same order. Without a layer argument the element
    // goes on the fixture's own layer.
    tagDRAWDESC* Add(const Points& points, KxLayer* on = nullptr)
    {
        tagDRAWDESC* e = KxDrawBase::CreateItemFromVertices(Vertices(points), kDrawPolyline, 0);
        e->pLayer = on ? on : &layer;
        e->pNext = nullptr;
        if (!elements.empty()) elements.back()->pNext = e;
        elements.push_back(e);
        return e;
    }
    // Kept out of the chain, so the auxiliary line is not among the lines to be crossed. Each call
    // frees the line of the call before, so an earlier returned pointer must not be used again.
    tagDRAWDESC* Auxiliary(const Points& points)
    {
        tagDRAWDESC* e = KxDrawBase::CreateItemFromVertices(Vertices(points), kDrawPolyline, 0);
        auxiliaries.reset(e);
        return e;
    }
    const tagDRAWDESC* Head() const { return elements.empty() ? nullptr : elements.front(); }
    /// The fixture of the oracle.
    void AddFixture()
    {
        // The lines are deliberately not in order of x: along y = 0 they are met at 2.5, 7.5,
        // 6.25, 5 and 9. The second one is drawn downwards, which gives its direction of about
        // -95.7 degrees.
        Add({{2, -5, 100}, {3, 5, 100}});
        Add({{8, 5, 102}, {7, -5, 102}});
        Add({{6, -4, 50}, {6.5, 4, 54}});
        Add({{5, -5, 101}, {5, 5, 101}});
        Add({{9, -2, 0}, {9, 2, 10}});
    }
    struct AuxDelete
    {
        void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
    };

    // Declared before the element holders and so destroyed after them, as elements keep a plain
    // pointer to it.
    KxLayer layer{QStringLiteral("HL"), 0};
    std::vector<tagDRAWDESC*> elements;
    std::vector<tagDRAWDESC*> labels;
    std::unique_ptr<tagDRAWDESC, AuxDelete> auxiliaries;
};

TEST_F(KxContourLabelsTest, LineKindsFollowTheVertexHeights)
{
    // In each case exactly one kind holds. A difference of 0.000001 still counts as one height,
    // and a line wholly at 0 is a contour, not a partly zero line.
    const struct
    {
        const char* what;
        Points points;
        bool contour, partlyZero, threeD;
    } cases[] = {
        {"one height", {{0, 0, 12}, {1, 0, 12.000001}}, true, false, false},
        {"all at 0", {{0, 0, 0}, {1, 0, 0}}, true, false, false},
        {"a single vertex", {{0, 0, 7}}, true, false, false},
        {"partly at 0", {{0, 0, 0}, {1, 0, 5}}, false, true, false},
        {"3D", {{0, 0, 1}, {1, 0, 5}}, false, false, true},
    };
    for (const auto& c : cases) {
        const std::vector<tagPOLYVERTEX> v = Vertices(c.points);
        EXPECT_EQ(C::IsContourLine(v), c.contour) << c.what;
        EXPECT_EQ(C::IsPartlyZeroLine(v), c.partlyZero) << c.what;
        EXPECT_EQ(C::Is3DLine(v), c.threeD) << c.what;
    }
}

TEST_F(KxContourLabelsTest, HeightTextsTakeTheDecimalsAndDepthSigns)
{
    // Decimals of -2 drop trailing zeros after the point only: 12.0 gives "12", but 120.0 stays
    // "120". With depth 1 a negative height loses its sign, a positive one gets a plus and 0 gets
    // none. Nine decimals are cut to six.
    const struct
    {
        double height;
        int decimals, depth;
        const char* text;
    } cases[] = {
        {12.5, -2, 0, "12.5"}, {12.0, -2, 0, "12"},   {12.5, 2, 0, "12.50"},
        {120.0, 0, 0, "120"},  {120.0, -2, 0, "120"}, {-3.2, 2, 1, "3.20"},
        {0.0, 2, 1, "0.00"},   {1.5, 2, 1, "+1.50"},  {12.3456789, 9, 0, "12.345679"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(C::FormatHeight(c.height, c.decimals, c.depth), QString::fromUtf8(c.text)) << c.height;
}

TEST_F(KxContourLabelsTest, CrossingsAreSortedAlongTheAuxiliaryLineAndContourFeetPointDownhill)
{
    AddFixture();
    C::Options options;
    // Both kinds are off by default; without these two switches only the three contours would be
    // found.
    options.partlyZero = 1;
    options.threeD = 1;
    std::vector<C::Crossing> crossings;
    ASSERT_EQ(C::CalcCrossings(Auxiliary({{0, 0, 0}, {10, 0, 0}}), Head(), options, crossings), 5);
    // contour_labels_oracle.py
    const struct
    {
        double x, height, direction;
        int kind;
    } want[] = {{2.5, 100, 84.2894068625, C::kContour},
                {5.0, 101, 90.0, C::kContour},
                {6.25, 52, 86.423665625003, C::k3D},
                {7.5, 102, -95.7105931375, C::kContour},
                {9.0, 5, 90.0, C::kPartlyZero}};
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        const C::Crossing& c = crossings[i];
        EXPECT_NEAR(c.x, want[i].x, kOracle) << i;
        EXPECT_NEAR(c.y, 0.0, kOracle) << i;
        EXPECT_NEAR(c.station, want[i].x, kOracle) << i;
        EXPECT_NEAR(c.height, want[i].height, kOracle) << i;
        EXPECT_EQ(c.kind, want[i].kind) << i;
        double direction = want[i].direction;
        if (c.kind == C::kContour) {
            // Heights rise along +x: the foot (direction - 90 degrees) points to -x.
            const double foot = (c.direction - 90.0) / 57.29577951308232;
            EXPECT_LT(std::cos(foot), 0.0) << i;
            // The table holds the directions as the lines are drawn; a contour is turned by 180
            // degrees if its foot would point to +x. For 84.29 the sine of -95.71 is negative, so
            // 264.29 is expected, with the foot at 174.29. For -95.71 the sine is positive and the
            // direction stays.
            direction = std::sin((want[i].direction - 180.0) / 57.29577951308232) < 0.0 ? direction + 180.0 : direction;
        }
        EXPECT_NEAR(c.direction, direction, 1e-9) << i << ": other lines keep their own direction";
    }
}

TEST_F(KxContourLabelsTest, WithoutNeighboursOrWithEqualHeightsTheFootPointsWhereTheAuxiliaryLineRuns)
{
    Add({{5, -5, 101}, {5, 5, 101}});
    std::vector<C::Crossing> crossings;
    ASSERT_EQ(C::CalcCrossings(Auxiliary({{10, 0, 0}, {0, 0, 0}}), Head(), C::Options(), crossings), 1);
    EXPECT_NEAR(crossings[0].direction, 270.0, kOracle) << "the auxiliary line runs to -x: the foot too";
    Add({{2, -5, 101}, {2, 5, 101}});
    // CalcCrossings appends, so without this the old crossing with 270 degrees would still be at
    // index 0.
    crossings.clear();
    ASSERT_EQ(C::CalcCrossings(Auxiliary({{0, 0, 0}, {10, 0, 0}}), Head(), C::Options(), crossings), 2);
    EXPECT_NEAR(crossings[0].direction, 90.0, kOracle) << "equal heights: no turn";
    EXPECT_NEAR(crossings[1].direction, 90.0, kOracle);
}

TEST_F(KxContourLabelsTest, KindsSwitchedOffAndHiddenLayersAreLeftOut)
{
    AddFixture();
    KxLayer hidden(QStringLiteral("AUS"), 0);
    hidden.SetVisible(0);
    layer.SetVisible(1);
    // Would be a fourth contour crossing, at x = 4, if its layer were visible.
    Add({{4, -5, 100.5}, {4, 5, 100.5}}, &hidden);
    std::vector<C::Crossing> crossings;
    ASSERT_EQ(C::CalcCrossings(Auxiliary({{0, 0, 0}, {10, 0, 0}}), Head(), C::Options(), crossings), 3)
        << "contours only by default";
    C::Options none;
    none.contours = 0;
    EXPECT_EQ(C::CalcCrossings(auxiliaries.get(), Head(), none, crossings), 0);
    EXPECT_EQ(crossings.size(), 3u) << "appended to what was there";
}

TEST_F(KxContourLabelsTest, LabelsCarryTheHeightTextAndTheRotationOfTheChoice)
{
    const struct
    {
        // Uphill adds half a turn to the direction: 225 + 180 = 405, which is 45. Upright turns a
        // text that would stand on its head, so -95 becomes 85. A negative result is brought into
        // the full circle: -30 becomes 330.
        double direction;
        int rotation;
        double want;
    } rotations[] = {{225.0, C::kNoRotation, 0.0}, {225.0, C::kFootDownhill, 225.0}, {225.0, C::kFootUphill, 45.0},
                     {225.0, C::kUpright, 45.0},   {-95.0, C::kUpright, 85.0},       {-30.0, C::kFootDownhill, 330.0}};
    for (const auto& r : rotations)
        EXPECT_NEAR(C::LabelRotation(r.direction, r.rotation), r.want, kOracle) << r.direction << " " << r.rotation;

    AddFixture();
    std::vector<C::Crossing> crossings;
    C::Options options;
    options.decimals = -2;
    C::CalcCrossings(Auxiliary({{0, 0, 0}, {10, 0, 0}}), Head(), options, crossings);
    // An unchecked crossing gets no label. Of the contours 100, 101 and 102 the middle one drops
    // out, so labels[1] belongs to crossings[2].
    crossings[1].checked = false;
    // Stored in the fixture's list so that TearDown frees the labels even if an assertion ends the
    // test early.
    labels = C::CreateLabels(crossings, options);
    ASSERT_EQ(labels.size(), 2u);
    const KxTextElement::Values v = KxTextElement::ValuesOf(labels[1]);
    EXPECT_EQ(v.text, QStringLiteral("102"));
    EXPECT_NEAR(v.x, 7.5, kOracle);
    EXPECT_NEAR(v.z, 102.0, kOracle);
    EXPECT_EQ(v.anchor, 22);
    EXPECT_NEAR(v.heightMm, 3.5, 1e-9);
    // The crossing may carry a negative direction, the label does not: about -95.71 is expected as
    // 264.29.
    EXPECT_NEAR(v.rotation, crossings[2].direction + 360.0 * (crossings[2].direction < 0.0), 1e-9);
    EXPECT_EQ(labels[1]->pLayer, &layer);

    options.textMm = 0.001;
    EXPECT_TRUE(C::CreateLabels(crossings, options).empty()) << "too small";
    // Back to a valid size, so that the decimals alone cause the empty result. CreateLabels
    // refuses 7 decimals, whereas FormatHeight limits too many.
    options.textMm = 3.5;
    options.decimals = 7;
    EXPECT_TRUE(C::CreateLabels(crossings, options).empty()) << "decimals out of range";
}
} // namespace kxcontourlabelstest
