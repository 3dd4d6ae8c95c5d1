// The network drawn into a view: the elements in their order and colours, dotted second halves before the solid
// first halves, the levelled differences skipped when the network has none, the point filter drawing only that
// point's control symbols in the active colour, relative ellipses dotted at their midpoint, bars halved when
// both are shown, figures outside the update rectangle left out, and a cancel stopping the drawing.

#include "KxNetTestProject.h"

#include "app/KxCoreServices.h"
#include "display/KxNetDrawing.h"
#include "display/KxNetViewSettings.h"
#include "network/KxNetLists.h"
#include "network/KxNetwork.h"
#include "testsupport/KxRecordingDC.h"

#include <QPen>
#include <gtest/gtest.h>

namespace kxnetdrawingtest
{
using Op = kxw::RecordingDC::Op;
using Settings = KxNetViewSettings;

/// A recording DC that also notes the pen style of every line.
class StyledDC : public kxw::RecordingDC
{
public:
    QList<Qt::PenStyle> lineStyles;

protected:
    void DrawLine(QPoint from, QPoint to) override
    {
        lineStyles << SelectedPen().style();
        RecordingDC::DrawLine(from, to);
    }
};

KxNetObs Record(int type, std::int64_t from, std::int64_t to)
{
    KxNetObs obs;
    obs.type = type;
    obs.from = from;
    obs.to = to;
    obs.sigma = 0.001;
    return obs;
}

/// A, B, C, D at the corners of a 100 m square (A south-west, counter-clockwise); at 1 pixel per metre with the
/// view's top left at (-50, 150) they lie at (50, 150), (150, 150), (150, 50), (50, 50).
class KxNetDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const double corners[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        for (const auto& c : corners)
            indices.push_back(project.Add(QString(QChar(static_cast<char16_t>(u'A' + indices.size()))), c[0], c[1], 10));
        network.SetNetPoints(indices.data(), 4);
        const KxNetObs rows[] = {Record(1, 1, 1), Record(1, 1, 2), Record(1, 3, 3), Record(3, 1, 2),
                                 Record(4, 1, 2), Record(4, 1, 3), Record(5, 2, 4), Record(8, 1, 3)};
        std::int64_t set = 0;
        for (const KxNetObs& obs : rows)
            ASSERT_TRUE(network.InsertObs(network.GetObsCount(), obs, obs.type == 4 ? (set++ == 0 ? 1 : -1) : 0,
                                          nullptr));
        settings.SetDefaults(0x000001, 0x000002);
        for (int i = 0; i < Settings::kElements; ++i)
            settings.colors[i] = static_cast<unsigned long>(0x10 * (i + 1));
        request.xScale = request.yScale = 1;
        request.left = -50;
        request.top = 150;
        request.clip = KxRect(-50, -50, 150, 150);
        request.size = 2;
        request.pixelsPerCm = 40;
    }
    static QColor Colour(int element) { return QColor(0x10 * (element + 1), 0, 0); }
    int Draw(StyledDC& dc) { return KxNetDrawing::Draw(dc, network, settings, request); }

    KxNetTestProject project;
    KxNetwork network{project, KxNetwork::kPlan, KxCoreServices::Get()};
    std::vector<std::int64_t> indices;
    Settings settings;
    KxNetDrawRequest request;
};

TEST_F(KxNetDrawingTest, ElementsInTheirOrderAndColours)
{
    for (int& shown : settings.show)
        shown = 1;
    StyledDC dc;
    EXPECT_EQ(Draw(dc), 1);
    QList<QColor> colours;
    for (const Op& op : dc.Ops())
        if (colours.isEmpty() || colours.back() != op.color) colours << op.color;
    // No levelled or other height differences and no ellipses or reliability in this network.
    EXPECT_EQ(colours, QList<QColor>({Colour(Settings::kControlPoints), Colour(Settings::kDistances),
                                      Colour(Settings::kDirections), Colour(Settings::kZenithAngles)}));
    // A's two components and C's height symbol (three lines and its bar)
    const QList<Op> polygons = dc.OpsOf(Op::Polygon);
    ASSERT_GE(polygons.size(), 2);
    EXPECT_EQ(polygons[0].points.front(), QPoint(50, 150 + 4));
    EXPECT_EQ(polygons[0].brushColor, Colour(Settings::kControlPoints));
}

TEST_F(KxNetDrawingTest, SecondHalvesDottedBeforeTheFirstHalves)
{
    for (int& shown : settings.show)
        shown = 0;
    settings.show[Settings::kDirections] = 1;
    StyledDC dc;
    EXPECT_EQ(Draw(dc), 1);
    const QList<Op> lines = dc.OpsOf(Op::Line);
    ASSERT_EQ(lines.size(), 6);
    // directions A-B, A-C, then the azimuth B-D: second halves from the midpoint, dotted
    EXPECT_EQ(lines[0].from, QPoint(100, 150));
    EXPECT_EQ(lines[0].to, QPoint(150, 150));
    EXPECT_EQ(lines[2].from, QPoint(100, 100));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dc.lineStyles[i], Qt::DotLine) << i;
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(dc.lineStyles[i], Qt::SolidLine) << i;
    EXPECT_EQ(lines[3].from, QPoint(50, 150));
    EXPECT_EQ(dc.OpsOf(Op::Polygon).size(), 3); // two arrowheads and the notched one
}

TEST_F(KxNetDrawingTest, NoLevelledRecordsGoOnWithTheOtherHeights)
{
    KxNetwork vertical{project, KxNetwork::kVertical, KxCoreServices::Get()};
    vertical.SetNetPoints(indices.data(), 4);
    ASSERT_TRUE(vertical.InsertObs(0, Record(7, 1, 2), 0, nullptr));
    for (int& shown : settings.show)
        shown = 0;
    settings.show[Settings::kLevelled] = settings.show[Settings::kOtherHeights] = 1;
    StyledDC dc;
    EXPECT_EQ(KxNetDrawing::Draw(dc, vertical, settings, request), 1);
    const QList<Op> lines = dc.OpsOf(Op::Line);
    ASSERT_EQ(lines.size(), 2); // the line itself (a vertical network) and the stroke
    EXPECT_EQ(lines[0].color, Colour(Settings::kOtherHeights));
    EXPECT_EQ(lines[0].from, QPoint(50, 150));
    EXPECT_EQ(lines[0].to, QPoint(150, 150));
}

TEST_F(KxNetDrawingTest, ThePointFilterDrawsOnlyThatPointsControlSymbols)
{
    request.pointFilter = 2; // C
    request.activeColor = 0x00FF00;
    StyledDC dc;
    EXPECT_EQ(Draw(dc), 1);
    ASSERT_FALSE(dc.Ops().isEmpty());
    for (const Op& op : dc.Ops()) {
        EXPECT_EQ(op.kind, Op::Line); // the outlined height triangle and its bar
        EXPECT_EQ(op.color, QColor(0, 255, 0));
    }
    EXPECT_EQ(dc.Ops().size(), 4);
}

TEST_F(KxNetDrawingTest, PointsOutsideTheUpdateRectangleGetNoControlSymbol)
{
    request.clip = KxRect(50, 50, 150, 150); // C only
    for (int& shown : settings.show)
        shown = 0;
    settings.show[Settings::kControlPoints] = 1;
    StyledDC dc;
    Draw(dc);
    EXPECT_TRUE(dc.OpsOf(Op::Polygon).isEmpty());
    EXPECT_EQ(dc.OpsOf(Op::Line).size(), 4);
}

TEST_F(KxNetDrawingTest, EllipsesOfOnePointThenRelativeOnesDotted)
{
    network.AddEllipse(0, 0, 0.005, 0.002, 0.003, 7, -1); // A with a height error
    network.AddEllipse(0, 0, 0.005, 0.002, 0, 1, 2);      // A to C
    for (int& shown : settings.show)
        shown = 0;
    settings.show[Settings::kEllipses] = settings.show[Settings::kHeightErrors] = 1;
    StyledDC dc;
    EXPECT_EQ(Draw(dc), 1);
    const QList<Op> lines = dc.OpsOf(Op::Line);
    // 0.5 cm at 2 x 40 pixels per cm: 40 pixels, 64 chords each
    ASSERT_EQ(lines.size(), 128);
    EXPECT_EQ(lines[0].from, QPoint(50, 110));
    EXPECT_EQ(dc.lineStyles[0], Qt::SolidLine);
    EXPECT_EQ(lines[64].from, QPoint(100, 60)); // at the midpoint of A and C
    EXPECT_EQ(dc.lineStyles[64], Qt::DotLine);
    const QList<Op> bars = dc.OpsOf(Op::Polygon);
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars[0].color, Colour(Settings::kHeightErrors));
    // 0.3 cm at 80 pixels per cm: 24 pixels up; whole, as there is no reliability
    EXPECT_EQ(bars[0].points, QPolygon({QPoint(47, 150), QPoint(47, 126), QPoint(53, 126), QPoint(53, 150)}));
}

TEST_F(KxNetDrawingTest, BothBarsShownAreHalved)
{
    network.AddEllipse(0, 0, 0.005, 0.002, 0.003, 4, -1);
    NETRELIABILITY reliable;
    reliable.vertical = 0.003;
    network.AddReliability(reliable);
    for (int& shown : settings.show)
        shown = 0;
    settings.show[Settings::kHeightErrors] = settings.show[Settings::kVerticalReliability] = 1;
    StyledDC dc;
    EXPECT_EQ(Draw(dc), 1);
    const QList<Op> bars = dc.OpsOf(Op::Polygon);
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[0].points[2].x(), 50); // height error: left half
    EXPECT_EQ(bars[1].points[0].x(), 50); // vertical reliability: right half
    EXPECT_EQ(bars[1].color, Colour(Settings::kVerticalReliability));
}

TEST_F(KxNetDrawingTest, ACancelStopsTheDrawing)
{
    for (int& shown : settings.show)
        shown = 1;
    int figures = 0;
    request.goOn = [&figures] { return ++figures < 2; };
    StyledDC dc;
    EXPECT_EQ(Draw(dc), 0);
    EXPECT_EQ(figures, 2);
    for (const Op& op : dc.Ops())
        EXPECT_EQ(op.color, Colour(Settings::kControlPoints));
}

TEST_F(KxNetDrawingTest, NothingShownDrawsNothing)
{
    for (int& shown : settings.show)
        shown = 0;
    StyledDC dc;
    EXPECT_EQ(Draw(dc), 1);
    EXPECT_TRUE(dc.Ops().isEmpty());
}

TEST(KxNetDrawingMap, WorldToPixels)
{
    KxNetDrawRequest r;
    r.xScale = 2;
    r.yScale = 2;
    r.left = 10;
    r.top = 20;
    EXPECT_EQ(KxNetDrawing::Map(r, 12.25, 17.75), QPoint(5, 5)); // 4.5 up to 5 both ways
    EXPECT_EQ(KxNetDrawing::Map(r, 7.75, 22.25), QPoint(-4, -4)); // floor(-4.5 + 0.5)
    EXPECT_EQ(KxNetDrawing::Map(r, 7.75, 22.25, true), QPoint(-5, -5)); // nearest, halves away from zero
}
} // namespace kxnetdrawingtest
