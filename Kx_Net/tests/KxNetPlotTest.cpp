// The network plan: the plan network's plot sheet at its scale over the padded extent and the legend page with one
// row per layer drawn and the closing box up to 18 cm; the plan scale bar and the figure scale bars with their
// magnifications; the reliability figures (pointed ends, notched square); short directions left out; nothing at all
// for a network without points.

#include "KxNetPlotSheets.h"
#include "KxNetTestProject.h"
#include "KxTestEnv.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetPlot.h"
#include "network/KxNetwork2.h"
#include "testsupport/KxRecordingFeedback.h"

#include "geometry/KxRect.h"

#include <gtest/gtest.h>

namespace kxnetplottest
{
using Sheet = kxnettest::SheetRecorder::Sheet;

using kxnetplotsheets::Find;
using kxnetplotsheets::LinesOf;
using kxnetplotsheets::TextAt;
using kxnetplotsheets::TextsOf;

// A line matches only with the same number of vertices in the same order from the same start, each
// coordinate within 1e-6 cm. A reversed outline or one that starts at another corner is not found,
// and a closed figure has to be given with its first vertex repeated at the end.
bool HasLine(const std::vector<std::vector<QPointF>>& lines, const std::vector<QPointF>& wanted)
{
    for (const auto& line : lines) {
        if (line.size() != wanted.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < line.size() && same; ++i)
            same = std::abs(line[i].x() - wanted[i].x()) < 1e-6 && std::abs(line[i].y() - wanted[i].y()) < 1e-6;
        if (same) return true;
    }
    return false;
}

// Gives each test its own project, the plan network read from netfile/plan.N and a request with
// all nine switches on, which a test then narrows. The project and the feedback are declared
// before the network, so they are destroyed after it.
class KxNetPlotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        loaded = KxNetFacade::CreateNetwork(project, KxNetwork::kPlan);
        // The same object seen as its plan class; loaded keeps the ownership, so this pointer is
        // valid only as long as loaded is.
        network = dynamic_cast<KxNetwork2*>(loaded.get());
        ASSERT_TRUE(network->LoadFile(kxtest::DataPath(QStringLiteral("netfile/plan.N")), feedback));
        request.scale = 1.0 / 2000;
        request.symbolSize = 3;
        request.nameHeight = 2.5;
        // The legend states the reciprocal of this figure: 1 / 0.001 gives "magnified 1000 -
        // fold."
        request.ellipseScale = 0.001;
        request.switches = std::vector<bool>(9, true);
    }

    KxNetTestProject project;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxNetwork> loaded;
    KxNetwork2* network = nullptr;
    KxNetwork2::PlotRequest request;
    kxnettest::SheetRecorder sheets;
};

TEST_F(KxNetPlotTest, ThePlanNetworkGivesAPlotSheetAndALegendPage)
{
    // Makes sure that there is an ellipse for the "Error ellipses:" row expected below. No
    // reliability record is added, so that row has to stay away although all switches are on.
    network->AddEllipse(network->GetNetIndex(QStringLiteral("N1")), 50, 0.01, 0.005, 0, 3, -1);
    ASSERT_EQ(network->BuildPlot(sheets, request), 1);
    ASSERT_EQ(sheets.sheets.size(), 2u);
    const Sheet& plot = *sheets.sheets[0];
    KxRect extent;
    ASSERT_TRUE(network->GetPlotExtent(extent));
    // The padding on each side is half a percent of width plus height. An extent of 400 m by 200 m
    // grows by 600 * 0.005 = 3 m per side; at 1 : 2000 a metre is 0.05 cm, so the sheet becomes
    // 406 * 0.05 = 20.3 cm by 206 * 0.05 = 10.3 cm.
    const double grow = (extent.right - extent.left + extent.top - extent.bottom) * 0.005;
    const double expected[8] = {extent.left - grow, extent.bottom - grow, 0.05, 0, 0, 0.05,
                                (extent.right - extent.left + 2 * grow) * 0.05,
                                (extent.top - extent.bottom + 2 * grow) * 0.05};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(plot.params[i], expected[i], 1e-9) << i;
    EXPECT_EQ(plot.type, 0u);
    EXPECT_TRUE(plot.title.isEmpty()) << "the document names it after its scale";
    EXPECT_EQ(kxnettest::Texts(*plot.store, QStringLiteral("POINTNAMES")).size(),
              static_cast<std::size_t>(network->GetNetPointCount()));

    const Sheet& legend = *sheets.sheets[1];
    EXPECT_EQ(legend.title, QStringLiteral("Legend / Title Box of Network Plan"));
    const std::vector<TextAt> texts = TextsOf(legend);
    // Positions in cm on the legend page. The rows go down by 1 cm from the plan scale at 13, in
    // the order given here, with the name at x = 3 and its explanation further right.
    const struct
    {
        const char* text;
        double x, y;
    } rows[] = {{"Legend", 11, 17},        {"Plan scale:", 3, 13},  {"1 : 2000", 7.5, 13},
                {"Point symbols:", 3, 12}, {"Control point", 8, 12}, {"Distances:", 3, 11},
                {"Directions:", 3, 10},    {"Gyro azimuths:", 3, 9}, {"Error ellipses:", 3, 8},
                {"magnified 1000 - fold.", 9, 8}};
    for (const auto& row : rows) {
        const TextAt* t = Find(texts, QString::fromLatin1(row.text));
        ASSERT_NE(t, nullptr) << row.text;
        EXPECT_NEAR(t->x, row.x, 1e-9) << row.text;
        EXPECT_NEAR(t->y, row.y, 1e-9) << row.text;
    }
    // The last row lies at 8, and the box closes 1.5 cm below it at 6.5; one more or one less row
    // moves this edge.
    EXPECT_TRUE(HasLine(LinesOf(legend), {{2, 6.5}, {20, 6.5}, {20, 18}, {2, 18}, {2, 6.5}})) << "the closing box";
    EXPECT_EQ(Find(texts, QStringLiteral("Reliability rectangles:")), nullptr) << "no reliability records";
}

TEST_F(KxNetPlotTest, SwitchedOffLayersAddNoLegendRows)
{
    // Switches 0, 2 and 5 stay on. Symbols are suppressed by their size of 0 and not by a switch.
    request.switches = {true, false, true, false, false, true, false, false, false};
    request.symbolSize = 0;
    ASSERT_EQ(network->BuildPlot(sheets, request), 1);
    ASSERT_EQ(sheets.sheets.size(), 2u);
    const std::vector<TextAt> texts = TextsOf(*sheets.sheets[1]);
    EXPECT_EQ(Find(texts, QStringLiteral("Point symbols:")), nullptr);
    EXPECT_EQ(Find(texts, QStringLiteral("Distances:")), nullptr);
    ASSERT_NE(Find(texts, QStringLiteral("Directions:")), nullptr);
    // Rows left out leave no gap: without the symbols and the distances the directions move up
    // from 10 to 12, right below the plan scale at 13.
    EXPECT_NEAR(Find(texts, QStringLiteral("Directions:"))->y, 12, 1e-9);
    EXPECT_TRUE(kxnettest::Texts(*sheets.sheets[0]->store, QStringLiteral("POINTSYMBOLS")).empty());
}

/// Records which sheets were fitted to their drawing, and whether before they ended.
class FittingRecorder : public kxnettest::SheetRecorder
{
public:
    void FitSheet(KxDrawBase& sheet) override
    {
        // The sheet is recognised by the address of its store. A call for a sheet that has already
        // ended is not recorded, so fitting too late shows up as a missing index.
        for (std::size_t i = 0; i < sheets.size(); ++i)
            if (sheets[i]->store.get() == &sheet && !sheets[i]->ended) fitted.push_back(i);
    }
    std::vector<std::size_t> fitted;
};

TEST_F(KxNetPlotTest, OnlyThePlotSheetIsFittedToItsDrawingBeforeItEnds)
{
    FittingRecorder target;
    ASSERT_EQ(network->BuildPlot(target, request), 1);
    ASSERT_EQ(target.sheets.size(), 2u);
    // Comparing the whole list also excludes a second fit of the plot sheet, which would give {0,
    // 0}.
    EXPECT_EQ(target.fitted, std::vector<std::size_t>{0});
}

TEST(KxNetPlotEmptyTest, ANetworkWithoutPointsTouchesNoSheet)
{
    KxNetTestProject project;
    std::unique_ptr<KxNetwork> loaded = KxNetFacade::CreateNetwork(project, KxNetwork::kPlan);
    kxnettest::SheetRecorder sheets;
    KxNetwork2::PlotRequest request;
    // Scale and switches are filled in, so the result 0 comes from the missing points and not from
    // an empty request.
    request.scale = 0.001;
    request.switches = std::vector<bool>(9, true);
    EXPECT_EQ(dynamic_cast<KxNetwork2&>(*loaded).BuildPlot(sheets, request), 0);
    EXPECT_TRUE(sheets.sheets.empty());
}

TEST_F(KxNetPlotTest, ScaleBarsShowTheirUnitAndMagnification)
{
    const struct
    {
        // The magnification is 1 / figure, and the bar length is the labelled size in cm divided
        // by the figure: 1 mm gives 0.1 / 0.01 = 10 cm, 1 dm gives 10 / 10 = 1 cm. With figure 10
        // the drawing is a reduction, and no magnification is written.
        double figure;
        const char* magnified; // empty: none
        double length;
        const char* label;
    } cases[] = {{0.01, "magnified 100 - fold.", 10, "1 mm"},
                 {1, "magnified 1 - fold.", 1, "1 cm"},
                 {10, "", 1, "1 dm"}};
    for (const auto& c : cases) {
        kxnettest::SheetRecorder target;
        KxNetPlot plot(*network, target);
        network->BuildPlot(target, request); // stores the plot parameters for the extent
        // BuildPlot has drawn its own two sheets into this recorder. They must go before Start, or
        // the indices 0 and 1 below would find them instead of the sheets of this plot.
        target.sheets.clear();
        ASSERT_TRUE(plot.Start(0.001, 0, 0, 0, {}));
        // The bar is drawn in the current legend row, so the row has to be opened first; its
        // height is where bar and label are looked for.
        const double y = plot.NextLegendRow();
        plot.AddLegendScaleBar(c.figure);
        ASSERT_TRUE(plot.Finish());
        ASSERT_EQ(target.sheets.size(), 2u);
        const std::vector<TextAt> texts = TextsOf(*target.sheets[1]);
        const TextAt* label = Find(texts, QString::fromLatin1(c.label));
        ASSERT_NE(label, nullptr) << c.figure;
        // The bar starts at x = 15 and its label stands 1 cm behind its end, hence 16 plus the
        // length.
        EXPECT_NEAR(label->x, 16 + c.length, 1e-9) << c.figure;
        EXPECT_NEAR(label->y, y, 1e-9) << c.figure;
        EXPECT_TRUE(HasLine(LinesOf(*target.sheets[1]), {{15, y}, {15 + c.length, y}})) << c.figure;
        if (*c.magnified) {
            EXPECT_NE(Find(texts, QString::fromLatin1(c.magnified)), nullptr) << c.figure;
        } else {
            for (const TextAt& t : texts)
                EXPECT_FALSE(t.text.startsWith(QStringLiteral("magnified"))) << c.figure;
        }
        // 1 : 1000: one millimetre of ground is 0.1 mm; the bar becomes 5 cm showing 50 m
        EXPECT_TRUE(HasLine(LinesOf(*target.sheets[1]), {{11, 13}, {16, 13}}));
        EXPECT_NE(Find(texts, QStringLiteral("50 m")), nullptr);
    }
}

TEST_F(KxNetPlotTest, ReliabilityFiguresHavePointedEndsOrANotchedSquare)
{
    // Needed only for the stored plot parameters; it draws into the other recorder, so target
    // holds nothing but the figures added here.
    network->BuildPlot(sheets, request);
    kxnettest::SheetRecorder target;
    KxNetPlot plot(*network, target);
    ASSERT_TRUE(plot.Start(0.001, 0, 0, 0, {}));
    const std::int64_t n1 = network->GetNetIndex(QStringLiteral("N1"));
    const QPointF p = plot.Paper(n1);
    plot.Layer(QStringLiteral("RELIABILITY"), 0, 0);
    // Half-sizes in cm, along and then across the bearing: 1 and 0.5 give a rectangle of 2 by 1 cm
    // around the point. The value 1e100 stands for infinite and selects the special shapes.
    plot.AddReliabilityFigure(n1, 0, 1, 0.5);
    plot.AddReliabilityFigure(n1, 0, 1e100, 0.5);
    plot.AddReliabilityFigure(n1, 0, 1, 1e100);
    plot.AddVerticalReliabilityBar(n1, 1e100);
    const std::vector<std::vector<QPointF>> lines = LinesOf(*target.sheets[0], QStringLiteral("RELIABILITY"));
    plot.Finish();
    // bearing 0: u = (1, 0) east, v = (0, 1)
    EXPECT_TRUE(HasLine(lines, {p + QPointF(-1, -0.5), p + QPointF(-1, 0.5), p + QPointF(1, 0.5),
                                p + QPointF(1, -0.5), p + QPointF(-1, -0.5)}));
    EXPECT_TRUE(HasLine(lines, {p + QPointF(-10, -0.5), p + QPointF(-10.25, 0), p + QPointF(-10, 0.5),
                                p + QPointF(10, 0.5), p + QPointF(10.25, 0), p + QPointF(10, -0.5),
                                p + QPointF(-10, -0.5)}))
        << "an infinite value along: 10 cm with pointed ends";
    bool notched = false;
    // The closed outline has 17 vertices, the 16 corners and the first one again. Its third vertex
    // is the bottom of the notch in the left side, 0.4 cm from the point, where a plain square
    // would have its edge at 1 cm.
    for (const auto& line : lines)
        notched = notched || (line.size() == 17 && std::abs(line[2].x() - (p.x() - 0.4)) < 1e-6 &&
                              std::abs(line[2].y() - p.y()) < 1e-6);
    EXPECT_TRUE(notched) << "an infinite value across: the 16-vertex square of the half-size along";
    // The tip lies 10 cm above the point, the two barbs 3 cm lower and 1.8 cm to either side.
    EXPECT_TRUE(HasLine(lines, {p + QPointF(-1.8, 7), p + QPointF(0, 10), p + QPointF(1.8, 7)}))
        << "the arrow head of an infinite vertical value";
}

TEST_F(KxNetPlotTest, DirectionsShorterThanATenthOfAMillimetreAreLeftOut)
{
    request.scale = 1e-8; // the longest direction is about 1e-3 cm on paper
    request.switches = {true, false, false, false, false, true, false, false, false};
    request.symbolSize = 0;
    ASSERT_EQ(network->BuildPlot(sheets, request), 1);
    EXPECT_TRUE(LinesOf(*sheets.sheets[0], QStringLiteral("AZIMUTHS")).empty());
    // The same switches at a scale 50000 times larger bring the longest direction to about 50 cm.
    // That lines now appear shows that the length, and not a switch, left them out before.
    request.scale = 1.0 / 2000;
    kxnettest::SheetRecorder drawn;
    ASSERT_EQ(network->BuildPlot(drawn, request), 1);
    EXPECT_FALSE(LinesOf(*drawn.sheets[0], QStringLiteral("AZIMUTHS")).empty());
}
} // namespace kxnetplottest
