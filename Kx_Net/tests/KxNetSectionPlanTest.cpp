// The section plan of a levelling network: the line A - B - C - D of three legs and a repeated A - B, adjusted, written
// to the section file in a private folder and drawn as one sheet whose line work (rendered through the platform's DC)
// matches the reference image worked out by hand in data/plot/make-section-plan-reference.py; the names above a
// rising and below a falling point, the millimetre ticks only between 9.7 and 15.3 cm, the profile's metre labels;
// the selection, a cancel and the temporary mode's layer.

#include "KxNetPlotSheets.h"
#include "KxNetTestProject.h"
#include "KxTestEnv.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetSectionPlan.h"
#include "network/KxNetwork1.h"
#include "testsupport/KxRecordingFeedback.h"

#include "geometry/KxRect.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <limits>

namespace kxnetsectionplantest
{
// Adjusts a small levelling network, lets it write its section file and checks the sheets drawn
// from it: their mapping, line work, texts and symbols. The fixture prepares the network and a
// plot request for each test; the tests change the request, call BuildPlot and read the sheets
// back from the recorder. A request without an overview scale gives section plans alone, one with
// it puts an overview map and its legend in front. The last two tests go around the network and
// hand made-up sections straight to KxNetSectionPlan::Draw, to reach heights at which the metre
// scale gives up.
constexpr double kPixels = 20;

using kxnetplotsheets::Find;
using kxnetplotsheets::TextAt;
using kxnetplotsheets::TextsOf;

// True when a dark pixel lies in the 3 x 3 block around (x, y), which gives the comparison its
// tolerance of one pixel. Neighbours outside the image are skipped, so pixels on the edge can be
// asked for as well.
bool Ink(const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.rect().contains(x + dx, y + dy) && qGray(image.pixel(x + dx, y + dy)) < 128) return true;
    return false;
}

/// Pixels inked in `a` with no ink within a pixel in `b`.
int Unmatched(const QImage& a, const QImage& b)
{
    // The count works in one direction: ink that b has and a lacks goes unnoticed, so a full
    // comparison needs a second call with the images exchanged.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (qGray(a.pixel(x, y)) < 128 && !Ink(b, x, y)) ++count;
    return count;
}

// Leaves each test an adjusted network with one prepared section line and a request that selects
// it. Tests may change the request freely, since the fixture is built anew for each of them.
class KxNetSectionPlanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        loaded = KxNetFacade::CreateNetwork(project, KxNetwork::kVertical);
        network = dynamic_cast<KxNetwork1*>(loaded.get());
        ASSERT_TRUE(network->LoadFile(kxtest::DataPath(QStringLiteral("plot/section-line.N")), feedback));
        KxNetRunOptions options;
        ASSERT_EQ(network->Adjust(options, feedback), 1);
        // The second run starts from the results of the first; PrepareSectionPlan comes after both
        // because it needs an adjusted network.
        options.firstRun = false;
        ASSERT_EQ(network->Adjust(options, feedback), 1);
        ASSERT_EQ(network->PrepareSectionPlan(nullptr, nullptr), 1);
        // At 1 : 2000 a metre along the line is 0.05 cm, so a 100 m leg takes 5 cm. The factor 10
        // enlarges height changes: 4 mm become 4 cm. The text heights of the request are in
        // millimetres.
        request.horizontalScale = 0.0005;
        request.verticalFactor = 10;
        request.nameHeight = 3;
        request.labelHeight = 2.5;
        request.decimals = 3;
        // The list comes with '-' in front of each line, and '+' there ticks it. A section plan
        // needs both this tick and a selected count above 0.
        request.sectionList = network->GetSectionList();
        request.sectionList[0] = u'+';
        request.selected = 1;
    }

    KxNetTestProject project;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxNetwork> loaded;
    // Borrowed from loaded, which owns the network; valid as long as loaded keeps it.
    KxNetwork1* network = nullptr;
    KxNetwork1::PlotRequest request;
    kxnettest::SheetRecorder sheets;
};

TEST_F(KxNetSectionPlanTest, ThreeLegsAndARepeatedLegGiveOneLineInAPrivateFile)
{
    ASSERT_EQ(network->GetSectionLines().size(), 1u);
    QString names;
    for (const std::int64_t i : network->GetSectionLines().front())
        names += network->GetNetPointName(i).trimmed();
    EXPECT_EQ(names, QStringLiteral("ABCD"));
    // Both end names are right-aligned in 16 characters, which with the two dashes makes the entry
    // of 34 characters.
    EXPECT_EQ(network->GetSectionList(), QStringLiteral("-%1-%2").arg(QStringLiteral("A"), 16).arg(QStringLiteral("D"), 16));
    std::vector<double> lengths;
    ASSERT_EQ(network->GetSectionLengths(lengths), 1);
    EXPECT_NEAR(lengths[0], 300.0, 1e-9);

    const QFileInfo file(network->GetSectionFile());
    EXPECT_EQ(file.fileName(), QStringLiteral("!DA!.TMP"));
    EXPECT_NE(file.absolutePath(), QDir::current().absolutePath());
    // Neither the group nor others may read the folder.
    EXPECT_EQ(QFileInfo(file.absolutePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0)
        << "the folder is the user's own";
    std::vector<KxNetSectionPlan::Section> sections;
    ASSERT_TRUE(KxNetSectionPlan::ReadFile(network->GetSectionFile(), sections));
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_EQ(sections[0].records.size(), 4u);
    // The adjusted heights differ from the provisional 100.000, 100.500, 101.200 and 100.800 by 0,
    // +4, +2 and -2 mm; the texts and height moves of the other tests follow from these changes.
    const double adjusted[] = {100.0, 100.504, 101.202, 100.798};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(sections[0].records[i].distance, 100.0 * static_cast<double>(i), 1e-9);
        EXPECT_NEAR(sections[0].records[i].adjusted, adjusted[i], 5e-4) << i;
    }
}

TEST_F(KxNetSectionPlanTest, TheSheetMatchesItsReferenceImage)
{
    ASSERT_TRUE(network->BuildPlot(sheets, request, nullptr));
    ASSERT_EQ(sheets.sheets.size(), 1u);
    const kxnettest::SheetRecorder::Sheet& sheet = *sheets.sheets[0];
    EXPECT_EQ(sheet.title, QStringLiteral("A-D"));
    EXPECT_EQ(sheet.type, 1u);
    EXPECT_TRUE(sheet.ended);
    // Sheet centimetres are (value - offset) x scale. Distance 0 lies at 60 x 0.05 = 3 cm and 300
    // m at 18 cm; an unchanged height lies at 0.0125 x 1000 = 12.5 cm and B's rise of 0.004 m at
    // 16.5 cm.
    const double params[8] = {-60, -0.0125, 0.05, 0, 0, 1000, 21, 29.7};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(sheet.params[static_cast<std::size_t>(i)], params[i], 1e-9) << i;

    const QImage drawn = kxnettest::RenderLines(sheet, kPixels);
    QImage reference;
    ASSERT_TRUE(reference.load(kxtest::DataPath(QStringLiteral("plot/section-plan-reference.png"))));
    // The sizes must agree first: Ink treats pixels outside an image as empty, so a different size
    // would show up as misleading counts below.
    ASSERT_EQ(reference.size(), drawn.size());
    EXPECT_EQ(Unmatched(drawn, reference), 0) << "ink off the reference";
    EXPECT_EQ(Unmatched(reference, drawn), 0) << "reference lines not drawn";
}

TEST_F(KxNetSectionPlanTest, TextsStandWhereTheChangesPutThem)
{
    ASSERT_TRUE(network->BuildPlot(sheets, request, nullptr));
    ASSERT_EQ(sheets.sheets.size(), 1u);
    const std::vector<TextAt> texts = TextsOf(*sheets.sheets[0]);
    // The names keep 0.3 cm from the change line: B's change lies at 16.5 cm and its name at 16.8,
    // D's at 10.5 and its name at 10.2. The metre labels start at 12 x 0.25 + 1.3 = 4.3 cm for 100
    // m, and the height range of 1.2 m fills 5.75 cm, which puts 101 m at 9.09 cm.
    const struct
    {
        const char* text;
        const char* layer;
        double x, y;
        int align;
    } cases[] = {
        {"B", "POINTNAMES", 8, 16.8, 21},  // rose 4 mm: above the change line
        {"C", "POINTNAMES", 13, 14.8, 21}, // rose 2 mm
        {"D", "POINTNAMES", 18, 10.2, 23}, // fell 2 mm: below
        {"A", "POINTNAMES", 3, 12.2, 23},  // unchanged
        {"-2 mm", "LEGEND", 18.4, 10.5, 21},
        {"-1 mm", "LEGEND", 18.4, 11.5, 21},
        {"1 mm", "LEGEND", 18.4, 13.5, 21},
        {"2 mm", "LEGEND", 18.4, 14.5, 21},
        {"100 m", "HEIGHT RELIEF", 18.4, 4.3, 21},
        {"101 m", "HEIGHT RELIEF", 18.4, 4.3 + 5.75 / 1.2, 21},
        {"100.500", "ALTITUDES", 8, 1.45, 21},
        {"+0.004", "HEIGHT MOVE", 8, 4.2, 21},
        {"-0.002", "HEIGHT MOVE", 18, 4.2, 21},
        {"Section plan of height displacement", "LEGEND", 11.5, 24.7, 12},
        {"A-D", "LEGEND", 11.5, 22.7, 12},
    };
    for (const auto& c : cases) {
        const TextAt* t = Find(texts, QString::fromLatin1(c.text), QString::fromLatin1(c.layer));
        ASSERT_NE(t, nullptr) << c.text;
        EXPECT_NEAR(t->x, c.x, 1e-6) << c.text;
        EXPECT_NEAR(t->y, c.y, 1e-6) << c.text;
        EXPECT_EQ(t->align, c.align) << c.text;
    }
    // Just outside the limits: -3 mm would lie at 9.5 cm and 3 mm at 15.5 cm, beyond 9.7 and 15.3.
    // On the metre scale 99 m would fall below the sheet, and 102 m exceeds the highest point at
    // 101.2 m.
    const std::pair<const char*, const char*> outside[] = {
        {"-3 mm", "LEGEND"}, {"3 mm", "LEGEND"}, {"99 m", "HEIGHT RELIEF"}, {"102 m", "HEIGHT RELIEF"}};
    for (const auto& [text, layer] : outside)
        EXPECT_EQ(Find(texts, QString::fromLatin1(text), QString::fromLatin1(layer)), nullptr) << text;
}

TEST_F(KxNetSectionPlanTest, OnlySelectedLinesAreDrawnAndACancelStops)
{
    // An empty selection is still a success: BuildPlot returns true and adds no sheet. False is
    // kept for the cancel, which also leaves no sheet behind.
    const struct
    {
        const char* what;
        bool select;
        std::int64_t selected;
        bool cancel;
        bool result;
        std::size_t sheets;
    } cases[] = {
        {"selected", true, 1, false, true, 1},
        {"the line not ticked", false, 1, false, true, 0},
        {"no line selected", true, 0, false, true, 0},
        {"cancelled", true, 1, true, false, 0},
    };
    for (const auto& c : cases) {
        kxnettest::SheetRecorder target;
        KxNetwork1::PlotRequest asked = request;
        asked.sectionList[0] = c.select ? u'+' : u'-';
        asked.selected = c.selected;
        // Returning false cancels the plot. Any other text is answered with false too, so the
        // cases that expect true also check the text that BuildPlot reports.
        const auto progress = [&c](const QString& text) { return !c.cancel && text == QStringLiteral("Map of network"); };
        EXPECT_EQ(network->BuildPlot(target, asked, progress), c.result) << c.what;
        EXPECT_EQ(target.sheets.size(), c.sheets) << c.what;
    }
}

TEST_F(KxNetSectionPlanTest, TheTemporaryModeDrawsDeformations)
{
    network->SetTemporaryMode(true, false);
    ASSERT_TRUE(network->BuildPlot(sheets, request, nullptr));
    // Switched back once the sheet is recorded; the checks below read the recorded sheet and no
    // longer depend on the mode.
    network->SetTemporaryMode(false, false);
    ASSERT_EQ(sheets.sheets.size(), 1u);
    const std::vector<QString> deformations = kxnettest::Texts(*sheets.sheets[0]->store, QStringLiteral("DEFORMATION"));
    EXPECT_EQ(deformations.size(), 4u);
    EXPECT_TRUE(kxnettest::Texts(*sheets.sheets[0]->store, QStringLiteral("HEIGHT MOVE")).empty());
}
TEST_F(KxNetSectionPlanTest, TheOverviewMapShowsTheLineWithItsArrowsAndHeightMoves)
{
    KxRect before;
    EXPECT_FALSE(network->GetPlotExtent(before)) << "no overview scale yet";
    // At 1 : 5000 a metre is 0.02 cm on the map. Setting this scale is what adds the overview and
    // its legend in front of the section plan.
    request.overviewScale = 1.0 / 5000;
    request.symbolSize = 3;
    request.arrowMode = 1;
    request.switches = {true, true, true};
    // Gives D, and no other point, a height error of 1 mm. The labels depend on it: a point with
    // an error shows its change as well.
    network->AddEllipse(network->GetNetIndex(QStringLiteral("D")), 0, 0, 0, 0.001, 4, -1);
    ASSERT_TRUE(network->BuildPlot(sheets, request, nullptr));
    ASSERT_EQ(sheets.sheets.size(), 3u) << "overview, legend, one section plan";
    const kxnettest::SheetRecorder::Sheet& map = *sheets.sheets[0];
    EXPECT_DOUBLE_EQ(map.params[7], 15.0) << "a flat east-west network still gets 15 cm";
    EXPECT_NEAR(map.params[2], 0.02, 1e-12);

    // 100 m legs are 2 cm on paper, shortened by half the 0.3 cm symbol at both ends
    const std::vector<std::vector<QPointF>> lines = kxnetplotsheets::LinesOf(map, QStringLiteral("HEIGHTLINES"));
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        ASSERT_EQ(lines[k].size(), 2u);
        // 100 m x 0.02 = 2 cm, less 0.15 cm at either end, leaves 1.7 cm.
        EXPECT_NEAR(lines[k][1].x() - lines[k][0].x(), 1.7, 1e-9) << k;
        EXPECT_NEAR(lines[k][1].y(), lines[k][0].y(), 1e-9) << k;
    }
    // arrows to the rise: A-B and B-C rise (east, 0 degrees), C-D falls (the arrow points back west)
    const std::vector<std::array<double, 3>> arrows = kxnetplotsheets::SymbolsOf(map, QStringLiteral("HEIGHTLINES"));
    ASSERT_EQ(arrows.size(), 3u);
    const double angles[] = {0, 0, 180};
    // Adding 360 before the remainder brings -180 and 180 to the same value, so either way of
    // writing west passes.
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(std::fmod(arrows[k][2] + 360, 360), angles[k], 1e-9) << k;

    // height moves at 1 : 0.1: 4 mm of rise at B is 4 cm up
    const std::vector<std::vector<QPointF>> moves = kxnetplotsheets::LinesOf(map, QStringLiteral("HEIGHT MOVE"));
    // As A has no line, the entries are shifted against the points: 0 is B, 1 is C and 2 is D,
    // which fell by 2 mm and so points 2 cm down.
    ASSERT_EQ(moves.size(), 3u) << "A did not move";
    EXPECT_NEAR(moves[0][1].y() - moves[0][0].y(), 4.0, 1e-6);
    EXPECT_NEAR(moves[2][1].y() - moves[2][0].y(), -2.0, 1e-6);

    const std::vector<QString> labels = kxnettest::Texts(*map.store, QStringLiteral("ALTITUDES"));
    ASSERT_EQ(labels.size(), 4u);
    // In this mode the label is the provisional height, 100.500 and not the adjusted 100.504.
    EXPECT_EQ(labels[1], QStringLiteral("100.500"));
    EXPECT_EQ(labels[3], QStringLiteral("100.800 - 0.002")) << "the change where the point has a height error";
    // beside the point by 0.08 x the symbol size (mm), 1.25 label heights below it as names are drawn
    const std::vector<TextAt> texts = TextsOf(map);
    const TextAt* b = Find(texts, QStringLiteral("100.500"), QStringLiteral("ALTITUDES"));
    ASSERT_NE(b, nullptr);
    const std::vector<std::vector<QPointF>> heightLines = kxnetplotsheets::LinesOf(map, QStringLiteral("HEIGHTLINES"));
    // The line ends half a symbol, 0.15 cm, before B, so adding that back gives the point itself.
    // From there the label stands 0.08 x 3 = 0.24 cm to the right and 1.25 x 0.25 = 0.3125 cm
    // down.
    const double xB = heightLines[0][1].x() + 0.15;
    EXPECT_NEAR(b->x, xB + 0.24, 1e-9);
    EXPECT_NEAR(b->y, heightLines[0][1].y() - 1.25 * 0.25, 1e-9);

    const std::vector<QString> legend = kxnettest::Texts(*sheets.sheets[1]->store);
    for (const char* row : {"Height displacements:", "Delta-H:", "Arrow points towards 'rise'", "magnified 10 - fold."})
        EXPECT_NE(std::find(legend.begin(), legend.end(), QString::fromLatin1(row)), legend.end()) << row;
    EXPECT_EQ(sheets.sheets[2]->title, QStringLiteral("A-D"));
}

TEST_F(KxNetSectionPlanTest, HeightModeOneShowsAdjustedHeightsWithTheirErrors)
{
    request.overviewScale = 1.0 / 5000;
    request.symbolSize = 3;
    // Mode 1 turns from height changes to results: no height moves are drawn, the labels show
    // adjusted heights, and points with a height error get an error line and a ± value.
    request.heightMode = 1;
    network->AddEllipse(network->GetNetIndex(QStringLiteral("D")), 0, 0, 0, 0.001, 4, -1);
    ASSERT_TRUE(network->BuildPlot(sheets, request, nullptr));
    ASSERT_EQ(sheets.sheets.size(), 3u);
    const kxnettest::SheetRecorder::Sheet& map = *sheets.sheets[0];
    EXPECT_TRUE(kxnetplotsheets::LinesOf(map, QStringLiteral("HEIGHT MOVE")).empty());
    const std::vector<std::vector<QPointF>> errors = kxnetplotsheets::LinesOf(map, QStringLiteral("ELLIPSES"));
    // D alone was given a height error, so there is one line for four points.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NEAR(errors[0][1].y() - errors[0][0].y(), 1.0, 1e-9) << "1 mm at 1 : 0.1 is 1 cm";
    const std::vector<QString> labels = kxnettest::Texts(*map.store, QStringLiteral("ALTITUDES"));
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[1], QStringLiteral("100.504"));
    EXPECT_EQ(labels[3], QStringLiteral("100.798 \u00b1 0.001"));
    const std::vector<QString> legend = kxnettest::Texts(*sheets.sheets[1]->store);
    EXPECT_NE(std::find(legend.begin(), legend.end(), QStringLiteral("Height errors:")), legend.end());
}

TEST_F(KxNetSectionPlanTest, WithoutSelectedLinesTheOverviewShowsEveryHeightDifferenceOnce)
{
    request.overviewScale = 1.0 / 5000;
    request.symbolSize = 3;
    request.levelledMark = 2;
    request.arrowMode = -1;
    request.arrowLength = 3;
    // The list still has its tick from the fixture; the count of 0 is enough to drop the section
    // plan and switch the map to the measured height differences.
    request.selected = 0;
    ASSERT_TRUE(network->BuildPlot(sheets, request, nullptr));
    ASSERT_EQ(sheets.sheets.size(), 2u) << "no section plan";
    const kxnettest::SheetRecorder::Sheet& map = *sheets.sheets[0];
    EXPECT_EQ(kxnetplotsheets::LinesOf(map, QStringLiteral("LEVELING")).size(), 3u) << "the repeated A-B is drawn once";
    const std::vector<std::array<double, 3>> symbols = kxnetplotsheets::SymbolsOf(map, QStringLiteral("LEVELING"));
    // The repeated A - B counts differently for the two kinds of symbol: four records give four
    // marks, but the three point pairs give three arrows.
    EXPECT_EQ(symbols.size(), 4u + 3u) << "a mark per record, an arrow per pair";
    // the marks turn with their legs (east); arrows to the fall point west on A-B and B-C, east on C-D
    const auto west = std::count_if(symbols.begin(), symbols.end(), [](const std::array<double, 3>& symbol) {
        return std::abs(std::fmod(symbol[2] + 360, 360) - 180) < 1e-9;
    });
    EXPECT_EQ(west, 2);
    const std::vector<QString> legend = kxnettest::Texts(*sheets.sheets[1]->store);
    EXPECT_NE(std::find(legend.begin(), legend.end(), QStringLiteral("DH (leveled):")), legend.end());
    EXPECT_NE(std::find(legend.begin(), legend.end(), QStringLiteral("Arrow points towards 'fall'")), legend.end());
    EXPECT_EQ(std::find(legend.begin(), legend.end(), QStringLiteral("Delta-H:")), legend.end());
}

/// A section of two points 100 m apart at the given provisional heights, unchanged by the adjustment.
KxNetSectionPlan::Section SectionAtHeights(double first, double second)
{
    // The header has the form of a header row in the section file, two names right-aligned in 16
    // characters around a dash. Each record gives its height twice, as provisional and as
    // adjusted, so the change is 0 and the metre scale alone decides whether the sheet can be
    // drawn.
    KxNetSectionPlan::Section section{QStringLiteral("               A-               B"), {}};
    section.records.push_back({QStringLiteral("A"), false, 0, false, first, first});
    section.records.push_back({QStringLiteral("B"), false, 100, false, second, second});
    return section;
}

KxNetSectionPlan::Settings LabelledSectionSettings()
{
    // A label height is what brings in the metre scale; default settings draw the section without
    // it. Here it is in centimetres, unlike the millimetres of a plot request, and puts the lowest
    // height at 12 x 0.2 + 1.3 = 3.7 cm.
    KxNetSectionPlan::Settings settings;
    settings.labelHeight = 0.2;
    return settings;
}

TEST(KxNetSectionPlanHeights, HeightsTheMetreScaleCannotDrawGiveNoSheet)
{
    // The first case lies just past the limit: 1000 x 5.75 / 9600 = 0.599 cm per step is refused,
    // while the next test draws 9500 m with 0.605 cm. At 20 km the step shrinks to 0.29 cm.
    const struct
    {
        const char* what;
        double first, second;
        bool finite; ///< drawn without labels
    } cases[] = {
        {"9600 m apart: 1000 m steps are 0.599 cm", 0, 9600, true},
        {"20 km apart", 100, 20100, true},
        {"below the whole numbers of the labels", -3e9, -3e9 + 5, true},
        {"a height that is not a number", 100, std::numeric_limits<double>::quiet_NaN(), false},
        {"an infinite height", 100, std::numeric_limits<double>::infinity(), false},
        {"an overlong number read as 3e60 m", 100, 3e60, true},
    };
    for (const auto& c : cases) {
        kxnettest::SheetRecorder target;
        EXPECT_FALSE(KxNetSectionPlan::Draw(target, SectionAtHeights(c.first, c.second), LabelledSectionSettings()))
            << c.what;
        // The refusal has to come before a sheet is begun, so that no empty or half-drawn one
        // remains.
        EXPECT_TRUE(target.sheets.empty()) << c.what;
        if (!c.finite) continue;
        // The same heights without labels must give a sheet, which shows that the metre scale
        // caused the refusal and not the section itself.
        kxnettest::SheetRecorder plain;
        EXPECT_TRUE(KxNetSectionPlan::Draw(plain, SectionAtHeights(c.first, c.second), {})) << c.what << ": no scale";
        EXPECT_EQ(plain.sheets.size(), 1u) << c.what << ": no scale";
    }
}

TEST(KxNetSectionPlanHeights, TheMetreScaleTicksTheHeightsAtItsLimits)
{
    // y = v k + b with k = 5.75 / max(1, h1 - h0) and b = 12 x 0.2 + 1.3 - k h0; ticks where y > 1, up to h1
    const struct
    {
        const char* what;
        double first, second;
        std::vector<std::pair<QString, double>> ticks; ///< label, y (cm)
        std::vector<QString> absent;
        double tolerance; ///< cm; b = 3.7 - k h0 keeps the rounding of k h0
    } cases[] = {
        // k = 5.75 / 9500: 1000 m is 0.605 cm; the foot y = 1 lies at v = -2.7 / k = -4460.9 m
        {"9500 m apart",
         0,
         9500,
         {{QStringLiteral("-4000 m"), 3.7 - 4000 * 5.75 / 9500}, {QStringLiteral("9000 m"), 3.7 + 9000 * 5.75 / 9500}},
         {QStringLiteral("-5000 m"), QStringLiteral("10000 m")},
         1e-9},
        // k = 5.75, 1 m steps; the foot lies 2.7 / 5.75 = 0.47 m below: the one tick at the height itself
        {"level at the highest label",
         2147483647,
         2147483647,
         {{QStringLiteral("2147483647 m"), 3.7}},
         {QStringLiteral("2147483646 m")},
         1e-5},
    };
    for (const auto& c : cases) {
        kxnettest::SheetRecorder target;
        ASSERT_TRUE(KxNetSectionPlan::Draw(target, SectionAtHeights(c.first, c.second), LabelledSectionSettings()))
            << c.what;
        ASSERT_EQ(target.sheets.size(), 1u) << c.what;
        const std::vector<TextAt> texts = TextsOf(*target.sheets[0]);
        for (const auto& [label, y] : c.ticks) {
            const TextAt* t = Find(texts, label, QStringLiteral("HEIGHT RELIEF"));
            ASSERT_NE(t, nullptr) << c.what << ": " << label.toStdString();
            EXPECT_NEAR(t->y, y, c.tolerance) << c.what << ": " << label.toStdString();
        }
        // The labels one step beyond either end must be missing, which pins down both limits of
        // the scale and not just the ticks between them.
        for (const QString& label : c.absent)
            EXPECT_EQ(Find(texts, label, QStringLiteral("HEIGHT RELIEF")), nullptr)
                << c.what << ": " << label.toStdString();
    }
}
} // namespace kxnetsectionplantest
