// The drawing of alignments into the project view: element marks, gradient marks (two circles at a vertex, one at an
// apex) and station labels at the pixels of the view transform, the limits of offset, clip rectangle and stations,
// the label stations, a printing device's marks at a tenth and the numbers of a gradient pointer.
//
// The alignment of most tests runs east along y = 500 from (100, 500) to (300, 500), stations 0 to 200, with the
// gradient 10 m -> 12 m at station 100 -> 11 m at 200 rounded at the vertex by R = 2000 m. The view maps 2 pixels to
// the metre with x = 50 at column 0 and y = 600 at row 0: station s lies at column 100 + 2 s, row 200.

#include "axis/KxAxisDraw.h"

#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxVtElement.h"
#include "geometry/KxRect.h"
#include "platform/KxDC.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxisdrawtest
{
using Op = kxw::RecordingDC::Op;

constexpr double kRadius = 2000.0;

std::unique_ptr<KxAxis> Straight(std::vector<KxPoint> vertices, double start = 0.0)
{
    return std::make_unique<KxAxis>(QStringLiteral("Achse 01"), std::move(vertices), start);
}

/// The alignment of the header with the grades g1 and g2 (percent) meeting at station 100.
std::unique_ptr<KxAxis> WithGradient(double g1 = 2.0, double g2 = -1.0)
{
    auto axis = Straight({KxPoint(100, 500), KxPoint(300, 500)});
    const double h = 10.0 + g1;
    EXPECT_EQ(axis->AddVtElement(10.0, h, 0.0, 100.0, 0.0, 1.0 / kRadius), 1);
    EXPECT_EQ(axis->AddVtElement(h, h + g2, 100.0, 200.0, 1.0 / kRadius, 0.0), 1);
    return axis;
}

KxAxisDraw::Transform View()
{
    return KxAxisDraw::Transform{2.0, 50.0, 2.0, 600.0};
}

/// Marks of 6 m (12 pixels: circles of 6 and 3 pixels around the point), labels on, of 10 pixels on a display of 40
/// pixels per centimetre.
KxAxisDraw::Options Marks()
{
    KxAxisDraw::Options options;
    options.markSize = 6.0;
    options.textSize = 2.0;
    options.labels = 1;
    return options;
}

KxAxisViewParams ElementLabels()
{
    KxAxisViewParams view;
    view.elementLabels = 1;
    return view;
}

/// The centres and half widths of the recorded shapes of the kind.
struct Shape
{
    QPoint centre;
    int half = 0;
    bool operator==(const Shape& other) const = default;
};
std::vector<Shape> Shapes(const kxw::RecordingDC& dc, Op::Kind kind)
{
    std::vector<Shape> shapes;
    for (const Op& op : dc.OpsOf(kind))
        shapes.push_back(
            {QPoint(op.rect.left() + op.rect.width() / 2, op.rect.top() + op.rect.height() / 2), op.rect.width() / 2});
    return shapes;
}

/// A device context that records the circles it is asked for and paints on the painter's device.
class ArcsDC : public kxw::DC
{
public:
    using kxw::DC::DC;
    std::vector<QRect> arcs;
    std::vector<QRect> ellipses;

protected:
    void DrawShapeArc(ArcKind, const QRect& rect, QPoint, QPoint) override { arcs.push_back(rect); }
    void DrawShapeEllipse(const QRect& rect) override { ellipses.push_back(rect); }
};

struct Display
{
    Display() { screen.SetPixelsPerCm(40.0, 40.0); }
    kxw::FakeScreenInfo screen;
};

TEST(KxAxisDraw, ElementMarksGradientMarksAndLabelsSitAtTheTransformedPixels)
{
    Display display;
    const auto axis = WithGradient();
    kxw::RecordingDC dc;
    KxAxisDraw::Draw(dc, *axis, ElementLabels(), View(), Marks());
    // Element marks: discs of 12 pixels at both ends of the element.
    EXPECT_EQ(Shapes(dc, Op::Ellipse), (std::vector<Shape>{{{100, 200}, 6}, {{500, 200}, 6}}));
    // Vertices at 0, 100 and 200 get two circles, the apex of the crest one; the crest's grade is 0 where the
    // parabola of R = 2000 m from its tangent point at 70 m has turned 2 %: 70 + 0.02 * 2000 = 110 m.
    const std::vector<Shape> circles = Shapes(dc, Op::Arc);
    const std::vector<Shape> expected = {{{100, 200}, 6}, {{100, 200}, 3}, {{300, 200}, 6}, {{300, 200}, 3},
                                         {{320, 200}, 6}, {{500, 200}, 6}, {{500, 200}, 3}};
    EXPECT_EQ(circles, expected);
    // Station labels: 5 pixels back along the alignment, 8 to its right (below it), running down the screen.
    const QList<Op> texts = dc.OpsOf(Op::Text);
    ASSERT_EQ(texts.size(), 4);
    const struct
    {
        const char* text;
        int column;
    } labels[] = {{"0+000.000", 95}, {"0+100.000", 295}, {"0+110.000", 315}, {"0+200.000", 495}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(texts[k].text, QString::fromLatin1(labels[k].text));
        EXPECT_EQ(texts[k].from, QPoint(labels[k].column, 208 - 10)) << "the base line at row 208";
        EXPECT_EQ(texts[k].escapement, -900);
    }
    // The ticks: 5 pixels from the point to the right of the alignment.
    const QList<Op> lines = dc.OpsOf(Op::Line);
    int ticks = 0;
    for (const Op& line : lines)
        if (line.from.y() == 200 && line.to.y() == 205) ++ticks;
    EXPECT_EQ(ticks, 4);
}

TEST(KxAxisDraw, DrawnIntoAnImageTheMarksAndLabelsPaintTheirPixels)
{
    Display display;
    const auto axis = WithGradient();
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        kxw::DC dc(&painter);
        dc.SelectPen(QPen(Qt::blue, 1));
        dc.SelectBrush(QBrush(Qt::blue));
        dc.SetTextColor(Qt::blue);
        KxAxisDraw::Draw(dc, *axis, ElementLabels(), View(), Marks());
    }
    const auto painted = [&](int x, int y) { return image.pixel(x, y) != qRgb(255, 255, 255); };
    const auto paintedIn = [&](const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += painted(x, y) ? 1 : 0;
        return count;
    };
    EXPECT_TRUE(painted(200, 200)) << "the element's line";
    EXPECT_FALSE(painted(200, 190));
    EXPECT_GT(paintedIn(QRect(98, 195, 5, 2)), 0) << "the element mark at the start";
    EXPECT_GT(paintedIn(QRect(299, 193, 3, 2)), 0) << "the outer circle of the vertex at station 100";
    EXPECT_GT(paintedIn(QRect(299, 196, 3, 2)), 0) << "its inner circle";
    EXPECT_GT(paintedIn(QRect(319, 193, 3, 2)), 0) << "the circle of the apex at station 110";
    EXPECT_EQ(paintedIn(QRect(319, 196, 3, 2)), 0) << "an apex has no inner circle";
    EXPECT_EQ(paintedIn(QRect(250, 150, 40, 40)), 0) << "nothing above the alignment between the marks";
    EXPECT_GT(paintedIn(QRect(296, 209, 12, 60)), 10) << "the label of station 100 below the alignment";
    EXPECT_EQ(paintedIn(QRect(296, 130, 12, 60)), 0);
}

TEST(KxAxisDraw, GradientMarksOnlyOnTheAlignmentAndElementsClippedOnlyForIt)
{
    Display display;
    const auto axis = WithGradient();
    const auto arcs = [&](double offset) {
        kxw::RecordingDC dc;
        KxAxisDraw::Options options = Marks();
        options.offset = offset;
        KxAxisDraw::Draw(dc, *axis, KxAxisViewParams(), View(), options);
        return dc.OpsOf(Op::Arc).size();
    };
    EXPECT_EQ(arcs(0.0005), 7);
    EXPECT_EQ(arcs(0.002), 0);

    auto bent = Straight({KxPoint(100, 500), KxPoint(300, 500), KxPoint(300, 700)});
    const KxRect firstOnly(90.0, 490.0, 250.0, 510.0);
    const auto marks = [&](double offset, const KxRect* clip) {
        kxw::RecordingDC dc;
        KxAxisDraw::Options options = Marks();
        options.offset = offset;
        options.clip = clip;
        KxAxisDraw::Draw(dc, *bent, KxAxisViewParams(), View(), options);
        return dc.OpsOf(Op::Ellipse).size();
    };
    EXPECT_EQ(marks(0.0, nullptr), 4) << "two marks per element";
    EXPECT_EQ(marks(0.00005, &firstOnly), 2) << "the element outside the rectangle is skipped";
    EXPECT_EQ(marks(0.0002, &firstOnly), 4) << "a parallel is drawn whole";
}

TEST(KxAxisDraw, StationLimitsExtendTheEndElementsAndCutTheInnerOnes)
{
    Display display;
    auto axis = Straight({KxPoint(100, 500), KxPoint(200, 500), KxPoint(300, 500)});
    const auto ends = [&](double from, double to) {
        kxw::RecordingDC dc;
        KxAxisDraw::Options options = Marks();
        options.from = from;
        options.to = to;
        KxAxisDraw::Draw(dc, *axis, KxAxisViewParams(), View(), options);
        std::vector<int> columns;
        for (const Shape& mark : Shapes(dc, Op::Ellipse))
            columns.push_back(mark.centre.x());
        return columns;
    };
    EXPECT_EQ(ends(-1e20, 1e20), (std::vector<int>{100, 300, 300, 500}));
    EXPECT_EQ(ends(-25.0, 225.0), (std::vector<int>{50, 300, 300, 550})) << "extrapolated to the limits";
    EXPECT_EQ(ends(50.0, 1e20), (std::vector<int>{200, 300, 300, 500})) << "the first element cut";
    EXPECT_EQ(ends(120.0, 1e20), (std::vector<int>{340, 500})) << "the first element left out";
}

TEST(KxAxisDraw, TheNameRunsAlongTheStartTangentOnItsLeftAndSmallFontsWriteNoLabels)
{
    Display display;
    const auto axis = WithGradient();
    KxAxisViewParams view;
    view.nameLabel = 1;
    kxw::RecordingDC dc;
    KxAxisDraw::Draw(dc, *axis, view, View(), Marks());
    const QList<Op> texts = dc.OpsOf(Op::Text);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].text, QStringLiteral("Achse 01"));
    EXPECT_EQ(texts[0].escapement, 0) << "along the start tangent (east)";
    EXPECT_EQ(texts[0].from, QPoint(100, 192 - 13)) << "8 pixels left of the start, bottom-aligned";

    kxw::RecordingDC small;
    KxAxisDraw::Options options = Marks();
    options.textSize = 0.6; // 0.6 * 1.25 mm = 3 pixels
    KxAxisDraw::Draw(small, *axis, ElementLabels(), View(), options);
    EXPECT_TRUE(small.OpsOf(Op::Text).isEmpty());
    EXPECT_EQ(KxAxisDraw::LabelHeight(0.6), 3);
    EXPECT_EQ(KxAxisDraw::LabelHeight(2.0), 10);
}

TEST(KxAxisDraw, LabelAndMarkStations)
{
    const struct
    {
        double first;
        double last;
        std::vector<double> stations;
    } intervals[] = {
        {99.99995, 450.0, {99.99995, 200.0, 300.0, 400.0, 450.0}}, // not 100: it lies on the first station
        {0.0, 250.0, {0.0, 100.0, 200.0, 250.0}},
        {-30.0, 100.0005, {-30.0, 100.0}}, // the multiples start above trunc(f / v); the end lies within 1 mm of 100
    };
    KxAxisViewParams view;
    view.intervalLabels = 1;
    for (const auto& c : intervals) {
        const auto axis = Straight({KxPoint(0, 0), KxPoint(c.last - c.first, 0)}, c.first);
        const std::vector<double> stations = KxAxisDraw::LabelStations(*axis, view);
        ASSERT_EQ(stations.size(), c.stations.size()) << c.first;
        for (std::size_t k = 0; k < stations.size(); ++k)
            EXPECT_NEAR(stations[k], c.stations[k], 1e-9) << c.first;
    }
    // A symmetric crest has its apex on the vertex: one mark, the vertex's.
    const auto symmetric = WithGradient(1.0, -1.0);
    std::vector<double> stations;
    std::vector<int> flags;
    KxAxisDraw::GradientMarkStations(*symmetric, stations, flags);
    EXPECT_EQ(stations, (std::vector<double>{0.0, 100.0, 200.0}));
    EXPECT_EQ(flags, (std::vector<int>{0, 0, 0}));
    KxAxisDraw::GradientMarkStations(*WithGradient(), stations, flags);
    ASSERT_EQ(stations.size(), 4u);
    EXPECT_NEAR(stations[2], 110.0, 1e-6);
    EXPECT_EQ(flags, (std::vector<int>{0, 0, 1, 0}));
}

TEST(KxAxisDraw, AGradientPointerGivesTheVertexItsRoundingAndTheElement)
{
    // The rounded gradient lies T^2 / 2R below a crest's vertex, T = R |g1 - g2| / 200 (numpy):
    //   python3 -c "T=2000*abs(2-(-1))/200; print(T, -T**2/(2*2000))"  ->  30.0 -0.225
    const auto axis = WithGradient();
    const struct
    {
        std::int64_t vertex;
        double out[7];
    } cases[] = {
        {0, {0.0, 10.0, 0.0, 0.0, 0.0, 2.0, 100.0}},
        {1, {100.0, 12.0, 2000.0, 30.0, -0.225, -1.0, 100.0}},
        {2, {200.0, 11.0, 0.0, 0.0, 0.0, -1.0, 100.0}},
    };
    for (const auto& c : cases) {
        double out[7] = {};
        ASSERT_EQ(KxAxisDraw::GetDrawGradiParams(*axis, c.vertex, out), 1) << c.vertex;
        for (int k = 0; k < 7; ++k)
            EXPECT_NEAR(out[k], c.out[k], 1e-6) << c.vertex << " value " << k;
    }
    double out[7] = {};
    EXPECT_EQ(KxAxisDraw::GetDrawGradiParams(*axis, 3, out), 0);
}

TEST(KxAxisDraw, TheFillCoversTheAreaTheLineEncloses)
{
    // A square of 100 m from (100, 400) to (200, 500) at 2 pixels to the metre: columns 100 to 300, rows 200 to 400.
    const auto square = Straight({KxPoint(100, 400), KxPoint(100, 500), KxPoint(200, 500), KxPoint(200, 400)});
    QImage image(400, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        kxw::DC dc(&painter);
        KxAxisDraw::DrawFill(dc, *square, View(), Qt::green, 0.0, 0.5);
    }
    EXPECT_EQ(image.pixel(200, 300), qRgb(0, 255, 0)) << "inside, closed back to the start";
    EXPECT_EQ(image.pixel(110, 390), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(90, 300), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(200, 410), qRgb(255, 255, 255));
}

TEST(KxAxisDraw, APrintingDeviceReducesTheMarksToATenth)
{
    Display display;
    KxAxesFacade axes(nullptr);
    axes.AddAxis(WithGradient(), 0);
    // Mark size: the factor times the mean element length 200 m times sqrt(7.5 / 30) / 25: 0.6 -> 2.4 m, 18 pixels
    // on the screen; 0.24 m, 2 pixels on paper.
    const double view[4] = {7.5, 50.0, 7.5, 600.0};
    const auto outerWidths = [&](ArcsDC& dc) {
        KxRecordingFeedback feedback;
        EXPECT_EQ(axes.Draw(dc, view, 0x00FF0000u, 0.0, nullptr, 0.6, -1, 0.5, 0, 0, 1.0, feedback), 1);
        std::vector<int> widths;
        for (std::size_t k = 0; k < dc.arcs.size(); ++k)
            if (k == 0) widths.push_back(dc.arcs[k].width());
        widths.push_back(dc.ellipses.empty() ? -1 : dc.ellipses.front().width());
        return widths;
    };
    ArcsDC screen(nullptr);
    EXPECT_FALSE(screen.IsPrinting());
    EXPECT_EQ(outerWidths(screen), (std::vector<int>{18, 18}));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QPdfWriter pdf(folder.filePath(QStringLiteral("plan.pdf")));
    QPainter painter(&pdf);
    ArcsDC paper(&painter);
    ASSERT_TRUE(paper.IsPrinting());
    EXPECT_EQ(outerWidths(paper), (std::vector<int>{2, -1})) << "element marks of 2 pixels are left out";
}

TEST(KxAxisDraw, TheCollectionDrawsOnlyShownAlignmentsAndStopsWhenTheFeedbackSaysSo)
{
    Display display;
    KxAxesFacade axes(nullptr);
    axes.AddAxis(WithGradient(), 0);
    axes.AddAxis(Straight({KxPoint(100, 550), KxPoint(300, 550)}), 0);
    const double view[4] = {2.0, 50.0, 2.0, 600.0};
    const auto draw = [&](std::int64_t index, KxFeedback& feedback, int* result) {
        kxw::RecordingDC dc;
        *result = axes.Draw(dc, view, 0x000000FFu, 0.0, nullptr, 1.0, index, 0.5, 0, 0, 1.0, feedback);
        return dc.OpsOf(Op::Ellipse).size();
    };
    KxRecordingFeedback feedback;
    int result = -1;
    EXPECT_EQ(draw(-1, feedback, &result), 4);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(draw(1, feedback, &result), 2) << "only the alignment of the index";
    KxAxisViewParams hidden;
    hidden.shown = 0;
    axes.GetEntry(0)->draw.SetViewParameters(hidden);
    EXPECT_EQ(draw(-1, feedback, &result), 2);
    axes.GetEntry(0)->draw.SetViewParameters(KxAxisViewParams());
    KxRecordingFeedback stopping;
    stopping.StopAtProgress(1);
    EXPECT_EQ(draw(-1, stopping, &result), 2) << "stopped after the first alignment";
    EXPECT_EQ(result, 0);
    KxAxesFacade empty(nullptr);
    kxw::RecordingDC dc;
    EXPECT_EQ(empty.Draw(dc, view, 0, 0.0, nullptr, 1.0, -1, 0.5, 0, 0, 1.0, feedback), 1);
    EXPECT_TRUE(dc.Ops().isEmpty());
}
} // namespace kxaxisdrawtest
