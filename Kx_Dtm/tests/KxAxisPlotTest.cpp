// The gradient plot without its window: the proposed reference height, the checks of scales, station interval and
// reference height with their messages, the sheet extent at given scales and bands (numpy,
// tests/data/axistasks/plot/plot_oracle.py), the drawn sheet whose gradient line lies on the model's elevations, and
// the crossfall and width bands of the chosen lanes of a pavement book (numpy, tests/data/axistasks/plot/
// lanes_oracle.py).

#include "axistasks/KxAxisPlot.h"

#include "KxDtmRegisterResources.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisGradientStart.h"
#include "axis/KxAxisSheet.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "surface/KxSurface.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kxaxisplottest
{
/// A straight of 200 m under the gradient (0, 101.2), (100, 105.2), (200, 103.0), the crest rounded by R = 2000 m.
std::unique_ptr<KxAxis> Crest()
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Achse 07"));
    EXPECT_EQ(axis->AddLineOrArc(0.0, 0.0, 200.0, 0.0, 0.0, 0.0, 0), 1);
    // Both elements carry 1/2000 at station 100 and so share one rounding. The grades +4 % and
    // -2.2 % differ by 0.062, which gives tangents of 2000 * 0.062 / 2 = 62 m: the curve runs from
    // station 38 to 162 and passes station 100 at 104.239, not at 105.2.
    EXPECT_EQ(axis->AddVtElement(101.2, 105.2, 0.0, 100.0, 0.0, 1.0 / 2000.0), 1);
    EXPECT_EQ(axis->AddVtElement(105.2, 103.0, 100.0, 200.0, 1.0 / 2000.0, 0.0), 1);
    return axis;
}

/// A straight of 100 m with one gradient element from h1 to h2.
std::unique_ptr<KxAxis> Ramp(double h1, double h2)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Rampe"));
    EXPECT_EQ(axis->AddLineOrArc(0.0, 0.0, 100.0, 0.0, 0.0, 0.0, 0), 1);
    // Without rounding at either end the extreme elevations are h1 and h2 themselves, so the
    // expected reference heights can be worked out by hand.
    EXPECT_EQ(axis->AddVtElement(h1, h2, 0.0, 100.0, 0.0, 0.0), 1);
    return axis;
}

// Works on KxAxisPlot directly, without a dialog. params starts with the defaults, whose margins
// of 7.5 and 1.5 cm are part of the expected sheet widths; feedback records what the plot tells
// the user.
class KxAxisPlotTest : public ::testing::Test
{
protected:
    void SetUp() override { KxDtmRegisterResources(); }
    KxRecordingFeedback feedback;
    KxAxisSheetParams params;
};

// The proposal takes the lowest elevation, subtracts half of what the height range lacks to 10 m
// and then 1.5 m, rounds to a whole metre and lowers a positive odd result by one. The first ramp
// spans 4 m, lacks 6 and loses 3; the others span 19.7, 18.4 and 11.2 m and lose just the 1.5.
TEST_F(KxAxisPlotTest, TheProposedReferenceHeightLiesBelowTheGradientOnAnEvenMetre)
{
    const struct
    {
        double h1;
        double h2;
        double reference;
    } cases[] = {
        {101.2, 105.2, 96.0}, // short of 10 m: 101.2 - 3 - 1.5 = 96.7, rounded 97, odd, lowered to 96
        {50.3, 70.0, 48.0},   // 48.8 rounded 49, odd
        {51.6, 70.0, 50.0},   // 50.1 rounded 50, even
        {-3.2, 8.0, -5.0},    // -4.7 rounded away from zero -5; odd but not positive
    };
    for (const auto& c : cases) {
        const auto axis = Ramp(c.h1, c.h2);
        EXPECT_DOUBLE_EQ(KxAxisPlot(*axis, feedback).ProposeReference(), c.reference) << c.h1 << " " << c.h2;
    }
}

TEST_F(KxAxisPlotTest, ChecksRefuseScalesIntervalsAndReferenceHeightsAsTheUserIsTold)
{
    const auto axis = Crest();
    // The limits are probed from both sides: scale 0.01 and 0.009, interval 0.1 and 0.09,
    // reference 102.0 and 102.001. In doubles 100.1 - 100.0 comes out slightly below 0.1, so a
    // plain comparison of that difference with 0.1 would refuse the accepted case. A reference
    // equal to the lowest elevation is still accepted.
    const struct
    {
        double lengthScale;
        double heightScale;
        double from;
        double to;
        double reference;
        KxAxisPlot::Field field;
        const char* message;
    } cases[] = {
        {0.01, 0.01, 20.0, 180.0, 96.0, KxAxisPlot::kAccepted, nullptr},
        {0.009, 100.0, 20.0, 180.0, 96.0, KxAxisPlot::kLengthScaleField, "Bitte korrigieren Sie die Maßstabsangabe."},
        {1000.0, 0.009, 20.0, 180.0, 96.0, KxAxisPlot::kHeightScaleField, "Bitte korrigieren Sie die Maßstabsangabe."},
        {1000.0, 100.0, 100.0, 100.1, 96.0, KxAxisPlot::kAccepted, nullptr},
        {1000.0, 100.0, 100.0, 100.09, 96.0, KxAxisPlot::kIntervalField,
         "Bitte korrigieren Sie das Stationsintervall 100.000 ... 100.090."},
        // The typed range is cut to the gradient's 0 .. 200.
        {1000.0, 100.0, 199.95, 500.0, 96.0, KxAxisPlot::kIntervalField,
         "Bitte korrigieren Sie das Stationsintervall 199.950 ... 200.000."},
        // The lowest elevation at the whole metres from 20 to 180 is 102.0 (numpy).
        {1000.0, 100.0, 20.0, 180.0, 102.0, KxAxisPlot::kAccepted, nullptr},
        {1000.0, 100.0, 20.0, 180.0, 102.001, KxAxisPlot::kReferenceField,
         "Bitte korrigieren Sie die Referenzhöhe (sie sollte kleiner sein als 102.000)."},
    };
    for (const auto& c : cases) {
        // A recorder of its own for each case, since the number of messages and questions is
        // compared; the fixture's recorder would add up over the cases.
        KxRecordingFeedback told;
        KxAxisPlotRequest request;
        request.lengthScale = c.lengthScale;
        request.heightScale = c.heightScale;
        request.from = c.from;
        request.to = c.to;
        request.reference = c.reference;
        KxAxisPlotLayout layout;
        EXPECT_EQ(KxAxisPlot(*axis, told).Check(request, params, layout), c.field) << c.lengthScale << " " << c.to;
        // An accepted case expects an empty list, so a message told without a refusal fails too.
        const QStringList expected = c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
        EXPECT_EQ(told.Messages(), expected);
        if (!c.message) continue;
        // Stops the test before an empty list is indexed below.
        ASSERT_EQ(told.Questions().size(), 1);
        EXPECT_EQ(told.Questions()[0].question.module, QStringLiteral("AxisDlg"));
        EXPECT_EQ(told.Questions()[0].question.picture, 1085u);
    }
}

// Check turns scales, range, reference height and bands into a layout, and SheetParams turns that
// into the eight values for the sheet. Case two: 160 m at 1 : 500 are 32 cm, plus margins of 9 cm
// gives 41; 109.05 - 95 = 14.05 m at 1 : 50 are 28.1 cm, plus 6 cm of frame, 5 of grade band and
// 42 of other bands gives 81.1.
TEST_F(KxAxisPlotTest, TheSheetExtentFollowsScalesReferenceHeightAndBands)
{
    const auto axis = Crest();
    // numpy: plot_oracle.py; the plot rectangle's top 109.05 is 105.2 + 0.7 + 1 raised by half the shortfall.
    const struct
    {
        double lengthScale, heightScale, from, to, reference;
        int grade, curvature, crossfall, width;
        // bands is the height in cm of the bands below the plot; the first case shows that the
        // grade band is not counted in it. w and u are the sheet's width and height in cm, x0 and
        // y0 the station and elevation at its lower left corner, a and d the cm drawn per metre
        // along and up.
        double bands, w, u, x0, y0, a, d;
    } cases[] = {
        {1000, 100, 0, 200, 96, 1, 0, 0, 0, 0, 29.0, 24.05, -75.0, 91.0, 0.1, 1.0},
        {500, 50, 20, 180, 95, 1, 1, 1, 1, 42, 41.0, 81.1, -17.5, 71.5, 0.2, 2.0},
        {2000, 200, 20, 180, 100, 0, 0, 1, 0, 16, 17.0, 26.525, -130.0, 58.0, 0.05, 0.5},
    };
    for (const auto& c : cases) {
        KxAxisPlotRequest request;
        request.lengthScale = c.lengthScale;
        request.heightScale = c.heightScale;
        request.from = c.from;
        request.to = c.to;
        request.reference = c.reference;
        request.gradeBand = c.grade;
        request.curvatureBand = c.curvature;
        request.crossfallBand = c.crossfall;
        request.widthBand = c.width;
        KxAxisPlotLayout layout;
        ASSERT_EQ(KxAxisPlot(*axis, feedback).Check(request, params, layout), KxAxisPlot::kAccepted);
        // The same top in all three cases, although the reference height changes from 96 to 95 and
        // 100. It is reckoned from the tangents' apex 105.2, not from the lower crest that the
        // rounding leaves.
        EXPECT_NEAR(layout.top, 109.05, 1e-9);
        EXPECT_NEAR(layout.bands, c.bands, 1e-9);
        EXPECT_NEAR(layout.width, c.w, 1e-9);
        EXPECT_NEAR(layout.height, c.u, 1e-9);
        double sheet[8];
        KxAxisPlot::SheetParams(layout, sheet);
        // Case two traced: x0 = 20 - 7.5 / 0.2 = -17.5 and y0 = 95 - (42 + 5) / 2 = 71.5. The 5 cm
        // are the frame below the bands; they are there in case three as well, which has no grade
        // band. The two zeros keep stations and elevations parallel to the sheet's edges.
        const double expected[8] = {c.x0, c.y0, c.a, 0.0, 0.0, c.d, c.w, c.u};
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(sheet[i], expected[i], 1e-9) << c.lengthScale << " parameter " << i;
    }
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

// Receives what Plot passes to the output pair. It owns the sheet, so the elements can be read
// after Plot has returned, and it counts the calls of End to show that the sheet was closed once.
struct Output
{
    std::unique_ptr<KxDrawBase> sheet;
    double params[8] = {};
    QString title;
    int ends = 0;
};
// Set just around a Plot call and null otherwise. Start and End dereference it unchecked, so the
// earlier output pair is put back before the pointer is cleared. The same names exist in the
// dialog's test; the two namespaces keep them apart when both are linked into one program.
Output* g_output = nullptr;

// Records the call and returns a new sheet with the first six values as its transform. The caller
// gets a raw pointer; ownership stays with Output.
KxDrawBase* Start(const double params[8], const QString& title)
{
    std::copy(params, params + 8, g_output->params);
    g_output->title = title;
    g_output->sheet = std::make_unique<KxDrawBase>();
    double transform[6];
    std::copy(params, params + 6, transform);
    g_output->sheet->SetTransParams(transform);
    return g_output->sheet.get();
}

void End()
{
    ++g_output->ends;
}

TEST_F(KxAxisPlotTest, ThePlotSheetCarriesTheGradientAtTheModelsElevations)
{
    Output output;
    g_output = &output;
    KxAxisGradientStart::StartSheet previousStart = nullptr;
    KxAxisGradientStart::EndSheet previousEnd = nullptr;
    // Read before SetOutput replaces it, because the pair is static and other tests of the process
    // rely on getting the earlier one back.
    KxAxisGradientStart::GetOutput(previousStart, previousEnd);
    KxAxisGradientStart::SetOutput(&Start, &End);

    const auto axis = Crest();
    KxAxisPlotRequest request;
    request.lengthScale = 500.0;
    request.heightScale = 50.0;
    request.from = 20.0;
    request.to = 180.0;
    request.reference = 95.0;
    request.curvatureBand = 1;
    // A station off the round values, so that its label "55.500" can be told from the regular
    // ones.
    request.stations = {55.5};
    KxAxisPlot plot(*axis, feedback);
    // The order matters: SetBands brings the request's bands into params, Check reads both and
    // fills the layout, and Plot draws to that layout.
    KxAxisPlot::SetBands(request, params);
    KxAxisPlotLayout layout;
    ASSERT_EQ(plot.Check(request, params, layout), KxAxisPlot::kAccepted);
    // The result is held back and asserted after the output pair is restored. An ASSERT ends the
    // test at once, and a failure here would otherwise leave Start and End installed with g_output
    // pointing to a dead local.
    const int drawn = plot.Plot(nullptr, request, params, layout, nullptr);
    KxAxisGradientStart::SetOutput(previousStart, previousEnd);
    g_output = nullptr;
    ASSERT_EQ(drawn, 1);
    EXPECT_EQ(output.ends, 1);
    EXPECT_EQ(output.title, QStringLiteral("Achse 07"));
    EXPECT_NEAR(output.params[6], 41.0, 1e-9);

    int lines = 0;
    int vertices = 0;
    bool referenceLabel = false;
    bool extraStation = false;
    for (const tagDRAWDESC* e = output.sheet->GetElements(); e; e = e->pNext) {
        // Elements without a layer occur as a possibility here, so the pointer is tested before
        // its name is read.
        const QString layer = e->pLayer ? e->pLayer->GetName() : QString();
        if (e->nType == kDrawText) {
            const QString text = QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots));
            referenceLabel |= text == QStringLiteral("95.00");
            extraStation |= text == QStringLiteral("55.500");
        }
        // The gradient is looked for as polylines on the sheet layer of number 1; other kinds of
        // element on that layer are passed over.
        if (layer != KxAxisSheet::LayerName(1) || e->nType != kDrawPolyline) continue;
        ++lines;
        const double* values = KxDrawDesc::Slots(e);
        // A vertex takes four slots, of which the first two are x and y on the sheet; the step of
        // 4 skips the rest.
        for (std::int64_t v = 0; v < KxDrawDesc::VertexCount(e); ++v, ++vertices) {
            // Undoes the plot's scaling to get back from the sheet to station and elevation. The
            // two directions have different scales, here 1 : 500 and 1 : 50.
            const double station = layout.originX + values[4 * v] / layout.xScale;
            const double elevation = layout.originY + values[4 * v + 1] / layout.yScale;
            double model = 0.0;
            ASSERT_TRUE(axis->GetElevation(station, &model)) << station;
            // Compared with the alignment's own elevation, rounding included. A line drawn along
            // the tangents would be 0.961 m too high at station 100.
            EXPECT_NEAR(elevation, model, 1e-6) << station;
            // The gradient reaches from 0 to 200, but the line has to end at the requested range;
            // the small allowance covers the division by the scale.
            EXPECT_GE(station, 20.0 - 1e-6);
            EXPECT_LE(station, 180.0 + 1e-6);
        }
    }
    EXPECT_EQ(lines, 1) << "one gradient line";
    EXPECT_GT(vertices, 10) << "the crest is sampled";
    EXPECT_TRUE(referenceLabel) << "the reference height with the layout's two decimals";
    EXPECT_TRUE(extraStation) << "the additional station is labelled";
}
/// The pavement book of lanes_oracle.py: two lanes each side, values at the stations 0, 100 and 200.
std::unique_ptr<KxSurface> TwoLanesEachSide()
{
    auto book = std::make_unique<KxSurface>(nullptr, QStringLiteral("Achse 07"));
    // The "Fahrbahn" lanes are constant and the "Bankett" lanes change from station to station, so
    // the values at 20 and 180 have to be interpolated. Widths are in metres, crossfalls in
    // percent, both given for the stations 0, 100 and 200.
    const struct
    {
        int number;
        const char* name;
        double widths[3];
        double crossfalls[3];
    } lanes[] = {
        {1, "Fahrbahn rechts", {3.5, 3.5, 3.5}, {-2.5, -2.5, -2.5}},
        {2, "Bankett rechts", {1.5, 2.0, 1.0}, {-6.0, -4.0, -8.0}},
        {-1, "Fahrbahn links", {3.25, 3.25, 3.25}, {-2.5, -2.5, -2.5}},
        {-2, "Bankett links", {1.0, 1.5, 1.25}, {4.0, 6.0, 5.0}},
    };
    for (const auto& lane : lanes) {
        EXPECT_EQ(book->SetLaneName(lane.number, QString::fromUtf8(lane.name), 1, 0, 0), 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_GE(book->AddPoint(lane.number, lane.widths[i], 100.0 * i, lane.crossfalls[i], 7, 0.0, 0.0), 0);
    }
    return book;
}

// The bands draw the lanes chosen in the request, which become the book's selected lanes: the diagram lines (right
// lane first) at the numpy values of lanes_oracle.py, scaled by the largest value of the chosen lanes only, and the
// legends name the chosen lanes; a side without a chosen lane draws nothing.
TEST_F(KxAxisPlotTest, TheCrossfallAndWidthBandsDrawTheChosenLanes)
{
    // left and right are lane indices from 0 outwards, -1 for no lane. Case one, right: -6 and -4
    // give -5.6 at station 20, divided by 8 that is -0.7. The 8 stands at station 200, outside the
    // drawn range, and still sets the scale. Case three: the width 1.6 at station 20 over the
    // largest width 2.0 gives 0.8, drawn downwards for the right side.
    const struct
    {
        int crossfall, width, left, right;
        std::vector<std::vector<double>> lines; // (y - y0) / (0.45 h) at the stations 20, 100, 180
        std::vector<const char*> legends;
    } cases[] = {
        {1, 0, 1, 1, {{-0.7, -0.5, -0.9}, {0.55, 0.75, 0.65}}, {"Bankett links", "Bankett rechts"}},
        {1, 0, 0, 0, {{-1.0, -1.0, -1.0}, {-1.0, -1.0, -1.0}}, {"Fahrbahn links", "Fahrbahn rechts"}},
        {0, 1, -1, 1, {{-0.8, -1.0, -0.6}}, {"Bankett rechts"}},
    };
    // The names of all four lanes, so that the legends can be checked for what must be absent as
    // well as for what must be there.
    const char* const names[] = {"Fahrbahn rechts", "Bankett rechts", "Fahrbahn links", "Bankett links"};
    const auto axis = Crest();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "crossfall " << c.crossfall << ", left " << c.left << ", right " << c.right);
        // A new book per case, because drawing changes the book's selected lanes and the choice of
        // one case would carry over into the next.
        const auto book = TwoLanesEachSide();
        Output output;
        g_output = &output;
        KxAxisGradientStart::StartSheet previousStart = nullptr;
        KxAxisGradientStart::EndSheet previousEnd = nullptr;
        KxAxisGradientStart::GetOutput(previousStart, previousEnd);
        KxAxisGradientStart::SetOutput(&Start, &End);
        KxAxisPlotRequest request;
        request.lengthScale = 500.0;
        request.heightScale = 50.0;
        request.from = 20.0;
        request.to = 180.0;
        request.reference = 95.0;
        request.crossfallBand = c.crossfall;
        request.widthBand = c.width;
        request.leftLane = c.left;
        request.rightLane = c.right;
        // Also new per case: SetBands writes to it, and a band switched on for one case must not
        // be found in the next.
        KxAxisSheetParams bandParams;
        KxAxisPlot plot(*axis, feedback);
        KxAxisPlot::SetBands(request, bandParams);
        KxAxisPlotLayout layout;
        ASSERT_EQ(plot.Check(request, bandParams, layout), KxAxisPlot::kAccepted);
        const int drawn = plot.Plot(nullptr, request, bandParams, layout, book.get());
        // Restored before the assertions on the result, since this Output ends with the loop's
        // round and an ASSERT would leave the test early.
        KxAxisGradientStart::SetOutput(previousStart, previousEnd);
        g_output = nullptr;
        ASSERT_EQ(drawn, 1);
        // A side without a chosen lane must leave the book with no selected lane on that side, not
        // with the innermost one.
        EXPECT_EQ(book->GetSelLlane(), c.left < 0 ? nullptr : book->GetLlane(c.left));
        EXPECT_EQ(book->GetSelRlane(), c.right < 0 ? nullptr : book->GetRlane(c.right));

        const double h = bandParams.GetValue(2, 85);
        const double y0 = h / 2.0; // one band on: its zero line in the middle of the lowest band
        // The crossfall band draws on the layer of number 7, the width band on that of number 8.
        // One band is on in each case, so one layer is enough to find its lines.
        const QString bandLayer = KxAxisSheet::LayerName(c.crossfall ? 7 : 8);
        std::vector<std::vector<double>> lines;
        QStringList texts;
        for (const tagDRAWDESC* e = output.sheet->GetElements(); e; e = e->pNext) {
            if (e->nType == kDrawText) texts << QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots));
            if (!e->pLayer || e->pLayer->GetName() != bandLayer || e->nType != kDrawPolyline) continue;
            // A diagram line has three vertices here: the range's ends 20 and 180 and the book's
            // station 100 between them. Lines of two vertices are therefore not diagrams.
            if (KxDrawDesc::VertexCount(e) < 3) continue; // the zero line and the legend lines
            const double* values = KxDrawDesc::Slots(e);
            std::vector<double> line;
            for (std::int64_t v = 0; v < KxDrawDesc::VertexCount(e); ++v) {
                const double station = layout.originX + values[4 * v] / layout.xScale;
                // Vertices 0, 1 and 2 lie at 20, 100 and 180. The book's own stations 0 and 200
                // are outside the range and give no vertex.
                EXPECT_NEAR(station, 20.0 + 80.0 * double(v), 1e-6) << "vertex " << v;
                // The largest value is drawn 0.45 h away from the zero line, which leaves 0.05 h
                // to the band's edge. Dividing by it gives numbers between -1 and 1 that do not
                // depend on the band's height.
                line.push_back((values[4 * v + 1] - y0) / (0.45 * h));
            }
            lines.push_back(line);
        }
        // The sizes are asserted before the elements are compared by index. Lines are matched by
        // their order on the sheet, so the right lane has to be drawn before the left one.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            ASSERT_EQ(lines[k].size(), c.lines[k].size()) << "line " << k;
            for (std::size_t v = 0; v < lines[k].size(); ++v)
                EXPECT_NEAR(lines[k][v], c.lines[k][v], 1e-9) << "line " << k << " vertex " << v;
        }
        for (const char* name : names) {
            const bool chosen = std::find_if(c.legends.begin(), c.legends.end(), [name](const char* legend) {
                                    return QString::fromUtf8(legend) == QString::fromUtf8(name);
                                }) != c.legends.end();
            // Compares presence with choice in both directions: a missing legend fails, and so
            // does the legend of a lane that was not chosen.
            EXPECT_EQ(texts.contains(QString::fromUtf8(name)), chosen) << name;
        }
    }
}
} // namespace kxaxisplottest
