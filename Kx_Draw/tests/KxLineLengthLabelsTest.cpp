// KxLineLengthLabels: side labels left of the middle of each side, the upright rule, stations and totals against
// numpy (tests/data/measure/line_length_oracle.py), a side under 0.1 mm that counts without a label, the radius
// above the length of an arc, division ticks at every vertex of a closed line, and the total alone.

#include "measure/KxLineLengthLabels.h"

#include "KxDrawRegisterResources.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxTextElement.h"
#include "sheet/KxDrawSheet.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace kxlinelengthlabelstest
{
using L = KxLineLengthLabels;
constexpr double kTol = 1e-9;

/// The difference of two directions in degrees, within half a turn (the suite's ArcTan works with 57.2957795
/// degrees per radian, so due west reads 179.99999996).
double TurnBetween(double a, double b)
{
    const double d = std::fmod(a - b, 360.0);
    return d > 180.0 ? d - 360.0 : (d < -180.0 ? d + 360.0 : d);
}

struct Label
{
    QString text;
    KxTextElement::Values values;
};

class KxLineLengthLabelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDrawRegisterResources();
        // 1 : 500 with the world origin at (1000, 2000): one plan centimetre is five metres.
        const double params[8] = {1000.0, 2000.0, 100.0 / 500, 0.0, 0.0, 100.0 / 500, 100.0, 50.0};
        sheet = doc.StartSheet(params, 0, kSheetSitePlan, QStringLiteral("A"), -1);
        sheet->AddToLine(0.1, 0.1, 0);
        sheet->AddToLine(0.2, 0.1, 1);
        doc.EndSheet();
        frame.base = sheet;
        frame.hzScale = sheet->GetHzScale();
        frame.vtScale = sheet->GetVtScale();
    }
    void TearDown() override
    {
        for (tagDRAWDESC* e : built)
            KxDrawBase::FreeElement(e);
    }

    static std::vector<tagPOLYVERTEX> Vertices(std::initializer_list<std::array<double, 3>> points)
    {
        std::vector<tagPOLYVERTEX> list;
        for (const auto& p : points) {
            tagPOLYVERTEX v;
            v.x = p[0], v.y = p[1], v.bulge = p[2];
            list.push_back(v);
        }
        return list;
    }
    std::vector<Label> Build(const L::Options& options, const std::vector<tagPOLYVERTEX>& vertices, int closed = 0)
    {
        for (tagDRAWDESC* e : built)
            KxDrawBase::FreeElement(e);
        built.clear();
        L(frame, options).Build(vertices, closed, style, built);
        std::vector<Label> labels;
        for (const tagDRAWDESC* e : built)
            if (e->nType == kDrawText) labels.push_back({KxTextElement::ValuesOf(e).text, KxTextElement::ValuesOf(e)});
        return labels;
    }
    int Ticks() const
    {
        int count = 0;
        for (const tagDRAWDESC* e : built)
            count += e->nType == kDrawPolyline ? 1 : 0;
        return count;
    }

    KxDrawDoc doc{KxCoreServices::Get()};
    KxDrawSheet* sheet = nullptr;
    L::Frame frame;
    KxDimensionLabel::Style style;
    std::vector<tagDRAWDESC*> built;
};

TEST_F(KxLineLengthLabelsTest, OneSideIsLabelledLeftOfItsMiddle)
{
    struct Case
    {
        double lateralMm;
        double x1, x2;
        int upright;
        double y, angle;
        int alignment;
    };
    // Text height 2 mm; the label stands 1 mm plus the lateral offset left of the side.
    const Case cases[] = {
        {0.0, 0.0, 10.0, 0, 0.1, 0.0, 12},
        {2.0, 0.0, 10.0, 0, 0.3, 0.0, 12},
        {0.0, 10.0, 0.0, 0, -0.1, 180.0, 12},
        {0.0, 10.0, 0.0, 1, -0.1, 0.0, 32},
    };
    for (const Case& c : cases) {
        L::Options options;
        options.lateralMm = c.lateralMm;
        options.upright = c.upright;
        options.total = 1;
        const std::vector<Label> labels = Build(options, Vertices({{c.x1, 0.0, 0.0}, {c.x2, 0.0, 0.0}}));
        ASSERT_EQ(labels.size(), 1u) << "the single side carries the length, no total";
        const KxTextElement::Values& v = labels[0].values;
        EXPECT_EQ(labels[0].text, QStringLiteral("50.000"));
        EXPECT_NEAR(v.x, 5.0, kTol);
        EXPECT_NEAR(v.y, c.y, kTol);
        EXPECT_NEAR(v.refY, 0.0, kTol);
        EXPECT_NEAR(TurnBetween(v.rotation, c.angle), 0.0, 1e-6);
        EXPECT_EQ(v.anchor, c.alignment);
        EXPECT_NEAR(v.heightMm, 2.0, kTol);
    }
}

TEST_F(KxLineLengthLabelsTest, StationsAndTotalEqualCumulativeLengths)
{
    L::Options options;
    options.stationing = 1;
    options.startStation = 100.0;
    options.total = 1;
    options.unit = 1;
    const std::vector<Label> labels =
        Build(options, Vertices({{0, 0, 0}, {3, 4, 0}, {3, 4.005, 0}, {9, 12, 0}, {9, 20, 0}}));
    QStringList texts;
    for (const Label& l : labels)
        texts << l.text;
    // numpy: sides 25.000, 0.025, 49.980, 40.000; stations from 100 m 125.000, 125.025, 175.005, 215.005.
    const QStringList expected = {
        "25.000 m", "100.000 m", "125.000 m", // first side, the start station, its end station
        "49.980 m", "175.005 m",              // the 0.025 m side has neither label nor station
        "40.000 m", "215.005 m", "115.005 m", // the last side, its station, the total
    };
    EXPECT_EQ(texts, expected);
    const KxTextElement::Values& last = labels[6].values;
    EXPECT_NEAR(last.x, 9.0 + 0.2, kTol) << "the last station stands right of the end, text height / 2 + 1 mm";
    EXPECT_NEAR(last.y, 20.0, kTol);
    EXPECT_EQ(last.anchor, KxDimensionLabel::kMiddleLeft);
}

TEST_F(KxLineLengthLabelsTest, ArcRadiusStandsAboveItsLength)
{
    L::Options options;
    options.radii = 1;
    options.unit = 1;
    const std::vector<Label> labels = Build(options, Vertices({{0, 0, 0.5}, {10, 0, 0}}));
    ASSERT_EQ(labels.size(), 2u);
    // numpy: arc length 57.956 m, radius 31.250 m, sagitta -2.5 cm (the arc bows to the right, below the chord).
    EXPECT_EQ(labels[0].text, QStringLiteral("57.956 m"));
    EXPECT_EQ(labels[1].text, QStringLiteral("r = 31.250 m"));
    EXPECT_NEAR(labels[0].values.y, -2.5 + 0.1, kTol);
    EXPECT_NEAR(labels[0].values.refY, -2.5, kTol);
    EXPECT_NEAR(labels[1].values.y - labels[0].values.y, 1.3 * 0.2, kTol);
}

TEST_F(KxLineLengthLabelsTest, ClosedLineGetsATickAtEveryVertex)
{
    L::Options options;
    options.ticks = 1;
    Build(options, Vertices({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}), 1);
    EXPECT_EQ(Ticks(), 4);
    Build(options, Vertices({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}), 0);
    EXPECT_EQ(Ticks(), 2) << "an open line has ticks at its inner vertices only";
}

TEST_F(KxLineLengthLabelsTest, TotalAloneStandsLeftOfTheMiddle)
{
    L::Options options;
    options.eachSide = 0;
    options.total = 1;
    std::vector<Label> labels = Build(options, Vertices({{0, 0, 0}, {10, 0, 0}}));
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_NEAR(labels[0].values.x, 5.0, kTol);
    EXPECT_NEAR(labels[0].values.y, 0.3, kTol);
    // Three vertices: the middle is the vertex, the total 2 mm left of the line from the first to the last vertex.
    labels = Build(options, Vertices({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}));
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, QStringLiteral("100.000"));
    EXPECT_NEAR(labels[0].values.x, 10.0, kTol);
    EXPECT_NEAR(labels[0].values.y, 0.2, kTol);
}

TEST_F(KxLineLengthLabelsTest, FewerThanTwoVerticesGiveNothing)
{
    L::Options options;
    options.total = 1;
    EXPECT_TRUE(Build(options, Vertices({{1, 1, 0}})).empty());
    EXPECT_TRUE(built.empty());
}
} // namespace kxlinelengthlabelstest
