// The deformation wizard's line diagram of a polyline over matched points against numpy
// (data/deform/make-line-diagram.py): the vertices that take part, the chainages, the changes since the first epoch
// and the velocities since the previous one, and the sheet: its size, the height of change 0 and each epoch's change
// line at the scales.

#include "KxDeformationFixture.h"
#include "KxNetPlotSheets.h"
#include "KxNetRegisterResources.h"
#include "KxNetSheetRecorder.h"
#include "deformation/KxDeformaLineDiagram.h"
#include "deformation/KxEpochDiagramOps.h"
#include "deformation/KxEpochSet.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace kxdeformalinediagramtest
{
using kxdeformationtest::SetProject;

double Day(int year, int month, int day)
{
    KxTime t;
    t.SetTime(year, month, day, 0, 0, 0);
    return t.GetTime(0);
}

/// A project whose polylines are named.
class LineProject : public SetProject
{
public:
    using SetProject::SetProject;
    QString GetLineName(std::int64_t line) const override { return QStringLiteral("Damm %1").arg(line + 1); }
};

class KxDeformaLineDiagramTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        KxNetRegisterResources();
        for (int e = 0; e < 3; ++e)
            projects.push_back(std::make_unique<LineProject>(QStringLiteral("Epoche%1").arg(e)));
        projects[0]->AddPoints({{"A", 0, 0, 100.000},
                                {"X", 10, 0, 101.0},
                                {"B", 30, 40, 100.010},
                                {"C", 60, 80, 99.990},
                                {"D", 60, 110, 100.005}});
        projects[1]->AddPoints({{"A", 0, 0, 99.998}, {"B", 30, 40, 100.004}, {"C", 60, 80, 99.991}});
        projects[2]->AddPoints(
            {{"A", 0, 0, 99.995}, {"B", 30, 40, 100.001}, {"C", 60, 80, 99.985}, {"D", 60, 110, 100.001}});
        projects[0]->lines = {{0, 1, 2, 3, 4}};
        const double days[] = {Day(2021, 5, 3), Day(2022, 5, 3), Day(2023, 5, 2)};
        std::vector<KxProject*> faces;
        const std::vector<KxEpochRow> rows =
            kxdeformationtest::UsedEpochRows(projects, {std::begin(days), std::end(days)}, faces);
        set = std::make_unique<KxEpochSet>(faces, feedback);
        ASSERT_EQ(set->BuildEpochs(rows), 1);
        set->SetAllPoints(true);
        ASSERT_EQ(set->MatchPoints(4), 1);
    }
    KxDeformaLineDiagram Diagram(KxCompareLists::Units units = {0, 0, 6})
    {
        KxDeformaLineDiagram::Settings settings;
        settings.title = QStringLiteral("Setzung");
        settings.titleInNames = true;
        settings.units = units;
        settings.longitudinalScale = 1000;
        settings.verticalScale = 1;
        return KxDeformaLineDiagram(*set, sheets, settings);
    }

    std::vector<std::unique_ptr<LineProject>> projects;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxEpochSet> set;
    kxnettest::SheetRecorder sheets;
};

TEST_F(KxDeformaLineDiagramTest, TheLineRunsOverItsMatchedVerticesWithNumpysChainagesAndChanges)
{
    KxDeformaLineDiagram diagram = Diagram();
    std::vector<std::int64_t> vertices;
    EXPECT_EQ(diagram.GetLineVertices(0, vertices), 4) << "X is in one epoch only";
    EXPECT_EQ(vertices, (std::vector<std::int64_t>{0, 2, 3, 4}));
    const std::vector<double> chainages = diagram.GetChainages(vertices);
    ASSERT_EQ(chainages.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(chainages[k], (std::vector<double>{0, 50, 100, 130})[k], 1e-12) << k;
    EXPECT_NEAR(diagram.GetLineLength(0), 130, 1e-12);
    double lo = 0;
    double hi = 0;
    EXPECT_NEAR(diagram.GetLineChangeRange(0, 4, lo, hi), 10, 1e-9);
    EXPECT_NEAR(lo, -9, 1e-9);
    EXPECT_NEAR(hi, 1, 1e-9);
    double change = 0;
    EXPECT_FALSE(diagram.GetChange(QStringLiteral("D"), 4, 1, change)) << "D is missing in the second epoch";
    // Velocities run from the previous epoch that holds the point: D from the first, 729 days before.
    KxDeformaLineDiagram velocities = Diagram({1, 0, 6});
    ASSERT_TRUE(velocities.GetChange(QStringLiteral("D"), 4, 2, change));
    EXPECT_NEAR(change, -2.00411522633, 1e-9);
}

TEST_F(KxDeformaLineDiagramTest, TheSheetShowsEachEpochsChangesAtTheScalesAsNumpyPlacesThem)
{
    KxDeformaLineDiagram diagram = Diagram();
    ASSERT_EQ(diagram.Draw(0, 4), 1);
    ASSERT_EQ(sheets.sheets.size(), 1u);
    kxnettest::SheetRecorder::Sheet& sheet = *sheets.sheets.front();
    EXPECT_TRUE(sheet.ended);
    EXPECT_EQ(sheet.title, QStringLiteral("Setzung - Damm 1"));
    EXPECT_NEAR(sheet.params[6], 17.4, 1e-12) << "the narrowest sheet";
    EXPECT_NEAR(sheet.params[7], 10.854, 1e-9);
    EXPECT_NEAR(sheet.params[2], 0.1, 1e-15) << "1 : 1000 along the line";
    EXPECT_NEAR(sheet.params[5], 100, 1e-12) << "1 : 1 across";
    // The elements lie in sheet centimetres, as the drawing view shows and prints them: read them so.
    sheet.params = {0, 0, 1, 0, 0, 1, sheet.params[6], sheet.params[7]};
    // numpy's legs per epoch: x = 1 + chainage / 10, y = 8.254 + change (mm) / 10.
    const std::vector<std::vector<std::array<double, 4>>> legs = {
        {{1, 8.254, 6, 8.254}, {6, 8.254, 11, 8.254}, {11, 8.254, 14, 8.254}},
        {{1, 8.054, 6, 7.654}, {6, 7.654, 11, 8.354}},
        {{1, 7.754, 6, 7.354}, {6, 7.354, 11, 7.754}, {11, 7.754, 14, 7.854}},
    };
    for (int e = 0; e < 3; ++e) {
        SCOPED_TRACE(e);
        const QString layer = KxEpochDiagramOps::GetEpochLayerName(set->GetProject(e, 1)->GetTime(), false);
        const auto lines = kxnetplotsheets::LinesOf(sheet, layer);
        // The legend's row is the last line of the layer.
        ASSERT_EQ(lines.size(), legs[static_cast<std::size_t>(e)].size() + 1);
        for (std::size_t k = 0; k < legs[static_cast<std::size_t>(e)].size(); ++k) {
            const auto& leg = legs[static_cast<std::size_t>(e)][k];
            ASSERT_EQ(lines[k].size(), 2u);
            EXPECT_NEAR(lines[k][0].x(), leg[0], 1e-9) << k;
            EXPECT_NEAR(lines[k][0].y(), leg[1], 1e-9) << k;
            EXPECT_NEAR(lines[k][1].x(), leg[2], 1e-9) << k;
            EXPECT_NEAR(lines[k][1].y(), leg[3], 1e-9) << k;
        }
        const auto legend = lines.back();
        EXPECT_NEAR(legend.front().y(), 2.2 - 0.9 - 0.5 * e, 1e-9) << "the legend rows go down by 0.5";
        EXPECT_EQ(kxnetplotsheets::SymbolsOf(sheet, layer).size(),
                  legs[static_cast<std::size_t>(e)].size() + 1 + 2) << "a symbol per vertex, two in the legend";
    }
    // The vertex columns on the frame layer: a line from the name band up to the plot's top at each chainage.
    const auto texts = kxnetplotsheets::TextsOf(sheet);
    const kxnetplotsheets::TextAt* name = kxnetplotsheets::Find(texts, QStringLiteral("C"), QStringLiteral("FRAME"));
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(name->x, 11, 1e-9);
    EXPECT_EQ(kxnetplotsheets::Find(texts, QStringLiteral("X"), QStringLiteral("FRAME")), nullptr);
    // The zero value band: C's height in the first epoch, below its name.
    bool zero = false;
    for (const auto& t : texts)
        zero = zero || (std::abs(t.x - 11) < 1e-9 && std::abs(t.y - (2.7 + 4.338) / 2) < 1e-9 &&
                        std::abs(t.text.toDouble() - 99.99) < 1e-3);
    EXPECT_TRUE(zero);
    // The change axis: 1 : 1 in millimetres ticks every 5 mm (0.5 cm) from -9 to 1: at -5 and 0.
    const kxnetplotsheets::TextAt* atZero = kxnetplotsheets::Find(texts, QStringLiteral("0"));
    const kxnetplotsheets::TextAt* atMinus5 = kxnetplotsheets::Find(texts, QStringLiteral("-5"));
    ASSERT_NE(atZero, nullptr);
    ASSERT_NE(atMinus5, nullptr);
    EXPECT_NEAR(atZero->y, 8.254, 1e-9);
    EXPECT_NEAR(atMinus5->y, 7.754, 1e-9);
    EXPECT_EQ(kxnetplotsheets::Find(texts, QStringLiteral("-10")), nullptr);
    EXPECT_EQ(kxnetplotsheets::Find(texts, QStringLiteral("5")), nullptr);
}
} // namespace kxdeformalinediagramtest
