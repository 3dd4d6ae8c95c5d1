// KxScaleBar: the segment value chosen for about six segments, the segment counts, the filled segments, the labels
// left out where they would overlap, the step back to the previous label unit, and the vertical bar. Values worked
// out by hand from the bar length (width x 0.1 cm) and the plan length of a segment (ground length x 100 x scale).

#include "measure/KxScaleBar.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxTextElement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxscalebartest
{
struct BarElements
{
    std::vector<tagDRAWDESC*> all;
    std::vector<const tagDRAWDESC*> lines;
    std::vector<const tagDRAWDESC*> areas;
    std::vector<KxTextElement::Values> texts;

    explicit BarElements(std::vector<tagDRAWDESC*> built) : all(std::move(built))
    {
        for (const tagDRAWDESC* e : all) {
            if (e->nType == kDrawPolyline) lines.push_back(e);
            if (e->nType == kDrawArea) areas.push_back(e);
            if (e->nType == kDrawText) texts.push_back(KxTextElement::ValuesOf(e));
        }
    }
    ~BarElements()
    {
        for (tagDRAWDESC* e : all)
            KxDrawBase::FreeElement(e);
    }
    QStringList Texts() const
    {
        QStringList list;
        for (const auto& t : texts)
            list << t.text;
        return list;
    }
};

std::vector<tagPOLYVERTEX> Corners(const tagDRAWDESC* e)
{
    std::vector<tagPOLYVERTEX> list;
    KxDrawBase::GetVerticesOfPolyline(e, list, 1);
    return list;
}

KxScaleBar::Params At1000(double widthMm)
{
    KxScaleBar::Params p;
    p.x = 2.0;
    p.y = 3.0;
    p.widthMm = widthMm;
    p.scale = 0.001;
    return p;
}

TEST(KxScaleBarTest, At1To1000A150MmBarTakesItem50InThreeSegmentsOfFiveCentimetres)
{
    KxScaleBar::Params p = At1000(150.0);
    const struct
    {
        int item;
        std::int64_t count;
    } counts[] = {{0, 150}, {1, 30}, {2, 15}, {3, 3}, {4, 2}};
    for (const auto& c : counts) {
        p.segmentItem = c.item;
        EXPECT_EQ(KxScaleBar::SegmentCount(p), c.count) << "item " << c.item << " (1.5 rounds up)";
    }
    p.segmentItem = 0;
    KxScaleBar::ChooseUnits(p);
    EXPECT_EQ(p.segmentItem, 3) << "|3 - 6| is the smallest";
    EXPECT_EQ(p.labelUnit, 0);
    EXPECT_DOUBLE_EQ(KxScaleBar::SegmentLength(p), 5.0);
    const BarElements bar(KxScaleBar::Build(p, {}));
    ASSERT_FALSE(bar.lines.empty());
    const std::vector<tagPOLYVERTEX> frame = Corners(bar.lines[0]);
    ASSERT_EQ(frame.size(), 5u);
    EXPECT_DOUBLE_EQ(frame[2].x, 17.0);
    EXPECT_DOUBLE_EQ(frame[2].y, 3.3);
    ASSERT_EQ(bar.areas.size(), 1u) << "only the middle segment is filled";
    const std::vector<tagPOLYVERTEX> fill = Corners(bar.areas[0]);
    EXPECT_DOUBLE_EQ(fill[0].x, 7.0);
    EXPECT_DOUBLE_EQ(fill[1].x, 12.0);
    EXPECT_EQ(bar.Texts(), QStringList({"0", "150", "m", "50", "100"}));
    // Below the bar (the default side): top-centre numbers 0.4 under it, ticks down to 0.1 under it.
    EXPECT_EQ(bar.texts[1].anchor, 32);
    EXPECT_DOUBLE_EQ(bar.texts[1].x, 17.0);
    EXPECT_DOUBLE_EQ(bar.texts[1].y, 2.6);
    EXPECT_EQ(bar.texts[2].anchor, 31);
    EXPECT_DOUBLE_EQ(bar.texts[2].x, 17.0 + 3 * 0.48 * 0.35) << "the unit behind the end number";
    EXPECT_EQ(bar.texts[0].backMode, KxTextElement::kLayersBackground);
    EXPECT_EQ(bar.lines.size(), 1u + 4u) << "the frame and a tick per number";
}

TEST(KxScaleBarTest, OddCountsLeaveTheLastSegmentOpenAndCrowdedNumbersAreLeftOut)
{
    KxScaleBar::Params p = At1000(50.0);
    p.segmentItem = 1; // 5 m: 0.5 cm segments, ten of them
    p.textSide = 0;
    {
        const BarElements bar(KxScaleBar::Build(p, {}));
        EXPECT_EQ(KxScaleBar::SegmentCount(p), 10);
        EXPECT_EQ(bar.areas.size(), 5u);
        // Numbers of 0.168 cm per character: "5" fits beside "0", "10" then overlaps "5", and so on.
        EXPECT_EQ(bar.Texts(), QStringList({"0", "50", "m", "5", "15", "25", "35"}));
        for (const auto& t : bar.texts)
            if (t.text != QStringLiteral("m")) EXPECT_EQ(t.anchor, 12) << "above the bar";
        EXPECT_EQ(bar.lines.size(), 1u + 6u) << "ticks only where numbers stand";
    }
    p.widthMm = 25.0;
    const BarElements odd(KxScaleBar::Build(p, {}));
    EXPECT_EQ(KxScaleBar::SegmentCount(p), 5);
    ASSERT_EQ(odd.areas.size(), 2u);
    EXPECT_DOUBLE_EQ(Corners(odd.areas[1]).front().x, 2.0 + 1.5);
    EXPECT_DOUBLE_EQ(Corners(odd.areas[1])[1].x, 2.0 + 2.0) << "the fifth segment stays open";
}

TEST(KxScaleBarTest, WithoutAShorterItemTheChoiceStepsBackToThePreviousUnit)
{
    const struct
    {
        int unit;
        double scale;
        int wantUnit, wantItem;
    } cases[] = {
        {2, 0.001, 1, 3}, // no kilometre item is shorter than 15 cm: "Meter", 50
        {6, 0.001, 5, 3}, // no mile item: yards, 50 yd = 4.572 cm (3.3 segments)
        {0, 1.0, 0, 3},   // at the first unit the item stays
    };
    for (const auto& c : cases) {
        KxScaleBar::Params p = At1000(150.0);
        p.scale = c.scale;
        p.labelUnit = c.unit;
        p.segmentItem = 3;
        KxScaleBar::ChooseUnits(p);
        EXPECT_EQ(p.labelUnit, c.wantUnit) << c.unit;
        EXPECT_EQ(p.segmentItem, c.wantItem) << c.unit;
    }
    EXPECT_DOUBLE_EQ(KxScaleBar::GroundLength(4, 4), 100 * 0.3048);
    EXPECT_DOUBLE_EQ(KxScaleBar::GroundLength(0, 3), 1000.0);
    EXPECT_DOUBLE_EQ(KxScaleBar::GroundLength(0, 6), 1609.344);
}

TEST(KxScaleBarTest, AVerticalBarRunsUpWithTheUnitBesideTheEndNumber)
{
    KxScaleBar::Params p = At1000(5.0);
    p.vertical = 1;
    p.heightMm = 150.0;
    KxScaleBar::ChooseUnits(p);
    ASSERT_EQ(p.segmentItem, 3);
    const BarElements right(KxScaleBar::Build(p, {}));
    const std::vector<tagPOLYVERTEX> frame = Corners(right.lines[0]);
    EXPECT_DOUBLE_EQ(frame[2].x, 2.5);
    EXPECT_DOUBLE_EQ(frame[2].y, 18.0);
    ASSERT_GE(right.texts.size(), 2u);
    EXPECT_EQ(right.texts[1].text, QStringLiteral("150 m"));
    EXPECT_EQ(right.texts[1].anchor, 21);
    EXPECT_DOUBLE_EQ(right.texts[1].x, 2.7);
    p.textSide = 0;
    const BarElements left(KxScaleBar::Build(p, {}));
    EXPECT_EQ(left.Texts(), QStringList({"0", "150", "m", "50", "100"}));
    EXPECT_EQ(left.texts[1].anchor, 23);
    EXPECT_DOUBLE_EQ(left.texts[1].x, 1.8);
    EXPECT_EQ(left.texts[2].anchor, 21);
    EXPECT_DOUBLE_EQ(left.texts[2].x, 2.7) << "the unit right of the bar at its end";
}
} // namespace kxscalebartest
