// The deformation wizard's vector diagrams against numpy (data/deform/make-deforma-vectors.py): the single-point
// chain of A over three epochs, the vector plan of A and B (B missing in the second epoch) with plan legs and with
// upright height legs, the relative confidence ellipse at the vector scale, and the vector plan in the frame of an
// alignment due east, which must show the same legs as the plan.

#include "KxDeformationFixture.h"
#include "KxLongSectionDouble.h"
#include "KxNetPlotSheets.h"
#include "KxNetRegisterResources.h"
#include "KxNetSheetRecorder.h"
#include "deformation/KxAxisReference.h"
#include "deformation/KxDeformaVectorDiagrams.h"
#include "deformation/KxEpochDiagramOps.h"
#include "deformation/KxEpochSet.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace kxdeformavectordiagramstest
{
using kxdeformationtest::SetProject;

double Day(int year, int month, int day)
{
    KxTime t;
    t.SetTime(year, month, day, 0, 0, 0);
    return t.GetTime(0);
}

class KxDeformaVectorDiagramsTest : public ::testing::Test
{
public:
    void SetUp() override { KxNetRegisterResources(); }

    /// The three epochs of A and B, shifted by (east, north) from numpy's coordinates; heights compared too.
    void Build(double east = 0, double north = 0)
    {
        for (int e = 0; e < 3; ++e)
            projects.push_back(std::make_unique<SetProject>(QStringLiteral("Epoche%1").arg(e)));
        const auto at = [&](const char* name, double x, double y, double z) {
            return kxdeformationtest::NamedPoint{name, x + east, y + north, z};
        };
        projects[0]->AddPoints({at("A", 1000.000, 2000.000, 100.000), at("B", 1030.000, 2040.000, 50.000)});
        projects[1]->AddPoints({at("A", 1000.004, 2000.003, 99.998)});
        projects[2]->AddPoints({at("A", 1000.010, 2000.003, 99.995), at("B", 1030.000, 2040.008, 50.006)});
        const double days[] = {Day(2021, 5, 3), Day(2022, 5, 3), Day(2023, 5, 2)};
        std::vector<KxProject*> faces;
        const std::vector<KxEpochRow> rows =
            kxdeformationtest::UsedEpochRows(projects, {std::begin(days), std::end(days)}, faces);
        set = std::make_unique<KxEpochSet>(faces, feedback);
        ASSERT_EQ(set->BuildEpochs(rows), 1);
        set->SetAllPoints(true);
        ASSERT_EQ(set->MatchPoints(7), 1);
        for (std::int64_t row = 0; row < set->GetRowCount(); ++row)
            (set->GetRowName(row).trimmed() == QStringLiteral("A") ? a : b) = row;
    }

    KxDeformaVectorDiagrams::Settings Settings() const
    {
        KxDeformaVectorDiagrams::Settings settings;
        settings.title = QStringLiteral("Rutschung");
        settings.units = {0, 0, 6};
        settings.compareMask = 3; // plan legs, as numpy draws them
        settings.points = {1000, 0.5, 0.25, 0.2};
        settings.alignments = {1000, 0.5, 0.25, 0.2};
        return settings;
    }

    QString Layer(int epoch) const
    {
        return KxEpochDiagramOps::GetEpochLayerName(set->GetProject(epoch, 1)->GetTime(), false);
    }

    /// The sheet's elements read in sheet centimetres, as the drawing view shows them.
    kxnettest::SheetRecorder::Sheet& InCentimetres(std::size_t index)
    {
        auto& sheet = *sheets.sheets.at(index);
        sheet.params = {0, 0, 1, 0, 0, 1, sheet.params[6], sheet.params[7]};
        return sheet;
    }

    std::vector<std::unique_ptr<SetProject>> projects;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxEpochSet> set;
    kxnettest::SheetRecorder sheets;
    std::int64_t a = -1;
    std::int64_t b = -1;
};

/// The line of the layer's lines that starts at (x, y); empty when none does.
std::vector<QPointF> LineFrom(const std::vector<std::vector<QPointF>>& lines, double x, double y)
{
    for (const auto& line : lines)
        if (!line.empty() && std::fabs(line[0].x() - x) < 1e-9 && std::fabs(line[0].y() - y) < 1e-9) return line;
    return {};
}

void ExpectLine(const std::vector<QPointF>& line, double x1, double y1, double x2, double y2)
{
    ASSERT_EQ(line.size(), 2u);
    EXPECT_NEAR(line[0].x(), x1, 1e-9);
    EXPECT_NEAR(line[0].y(), y1, 1e-9);
    EXPECT_NEAR(line[1].x(), x2, 1e-9);
    EXPECT_NEAR(line[1].y(), y2, 1e-9);
}

TEST_F(KxDeformaVectorDiagramsTest, SinglePointChainRunsFromTheMiddleOfTheSheetAsNumpyDrawsIt)
{
    ASSERT_NO_FATAL_FAILURE(Build());
    KxDeformaVectorDiagrams diagrams(*set, sheets, Settings(), nullptr);
    ASSERT_EQ(diagrams.DrawPointVectorDiagram(a), 1);
    ASSERT_EQ(sheets.sheets.size(), 1u);
    EXPECT_EQ(sheets.sheets[0]->title, QStringLiteral("Vector A"));
    EXPECT_EQ(sheets.sheets[0]->type, 3u);
    EXPECT_TRUE(sheets.sheets[0]->ended);
    EXPECT_NEAR(sheets.sheets[0]->params[2], 200, 1e-9) << "1 : 0.5";
    auto& sheet = InCentimetres(0);
    // numpy: single 17.4 6.8 9.2 3.2; ends (10.0, 3.8) and (11.2, 3.8).
    EXPECT_NEAR(sheet.params[6], 17.4, 1e-9);
    EXPECT_NEAR(sheet.params[7], 6.8, 1e-9);
    const auto first = kxnetplotsheets::SymbolsOf(sheet, Layer(0));
    ASSERT_EQ(first.size(), 2u) << "the start and its legend row";
    EXPECT_NEAR(first[0][0], 9.2, 1e-9);
    EXPECT_NEAR(first[0][1], 3.2, 1e-9);
    ExpectLine(kxnetplotsheets::LinesOf(sheet, Layer(1)).at(0), 9.2, 3.2, 10.0, 3.8);
    ExpectLine(kxnetplotsheets::LinesOf(sheet, Layer(2)).at(0), 10.0, 3.8, 11.2, 3.8);
    // Each leg is longer than the symbol size and 0.4: its arrowhead (symbol 44) beside the epoch symbol.
    EXPECT_EQ(kxnetplotsheets::SymbolsOf(sheet, Layer(2)).size(), 3u) << "arrow, symbol and legend";
    const auto texts = kxnetplotsheets::TextsOf(sheet);
    EXPECT_NE(kxnetplotsheets::Find(texts, QStringLiteral("Displacement of point A in Millimeters")), nullptr);
    EXPECT_NE(kxnetplotsheets::Find(texts, QStringLiteral("Scale of displacements 1 : 0.50")), nullptr);
    EXPECT_TRUE(kxnetplotsheets::LinesOf(sheet, QStringLiteral("SIGNIFICANT")).empty());
}

TEST_F(KxDeformaVectorDiagramsTest, VectorPlanPlacesEveryPointAndItsLegsAsNumpyDoes)
{
    ASSERT_NO_FATAL_FAILURE(Build());
    auto settings = Settings();
    settings.titleInNames = true;
    KxDeformaVectorDiagrams diagrams(*set, sheets, settings, nullptr);
    ASSERT_EQ(diagrams.DrawVectorPlan({a, b}, 3, false), 1);
    ASSERT_EQ(sheets.sheets.size(), 1u);
    EXPECT_EQ(sheets.sheets[0]->title, QStringLiteral("Rutschung - Vector Plan 1 : 1000"));
    // numpy: plan 17.4 12.8 with the origin (995, 1968) at 1 : 1000.
    EXPECT_NEAR(sheets.sheets[0]->params[0], 995, 1e-9);
    EXPECT_NEAR(sheets.sheets[0]->params[1], 1968, 1e-9);
    EXPECT_NEAR(sheets.sheets[0]->params[2], 0.1, 1e-12);
    auto& sheet = InCentimetres(0);
    EXPECT_NEAR(sheet.params[7], 12.8, 1e-9);
    // A's legs end at (1.3, 3.8) and (2.5, 3.8); B's one leg, from the first to the third epoch, at (3.5, 8.8).
    ExpectLine(LineFrom(kxnetplotsheets::LinesOf(sheet, Layer(1)), 0.5, 3.2), 0.5, 3.2, 1.3, 3.8);
    const auto last = kxnetplotsheets::LinesOf(sheet, Layer(2));
    ExpectLine(LineFrom(last, 1.3, 3.8), 1.3, 3.8, 2.5, 3.8);
    ExpectLine(LineFrom(last, 3.5, 7.2), 3.5, 7.2, 3.5, 8.8);
    const auto texts = kxnetplotsheets::TextsOf(sheet);
    EXPECT_NE(kxnetplotsheets::Find(texts, QStringLiteral("Vector plan with 2 points (displacements in Millimeters)")),
              nullptr);
    EXPECT_NE(kxnetplotsheets::Find(texts, QStringLiteral("Diagram with plan vectors (2D)")), nullptr);
    EXPECT_NE(kxnetplotsheets::Find(texts, QStringLiteral("Scale of plan 1 : 1000")), nullptr);
    const kxnetplotsheets::TextAt* name = kxnetplotsheets::Find(texts, QStringLiteral("B"), QStringLiteral("FRAME"));
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(name->x, 3.8, 1e-9) << "0.3 right of its first position";
    EXPECT_NEAR(name->y, 7.2, 1e-9);
}

TEST_F(KxDeformaVectorDiagramsTest, HeightLegsStandUprightFromTheStartWhichHasOneSymbol)
{
    ASSERT_NO_FATAL_FAILURE(Build());
    auto settings = Settings();
    settings.compareMask = 7;
    KxDeformaVectorDiagrams diagrams(*set, sheets, settings, nullptr);
    ASSERT_EQ(diagrams.DrawVectorPlan({a, b}, 7, false), 1);
    auto& sheet = InCentimetres(0);
    const auto last = kxnetplotsheets::LinesOf(sheet, Layer(2));
    // The plan legs of A and B, the legend's line, then the height legs: A's second (3 mm down) and B's (6 mm up,
    // from its first position to numpy's 9.4).
    ASSERT_EQ(last.size(), 5u) << "four legs and the legend's line";
    const std::vector<QPointF>& up = last.back();
    ASSERT_EQ(up.size(), 2u);
    EXPECT_NEAR(up[0].x(), up[1].x(), 1e-12) << "upright";
    EXPECT_NEAR(up[1].x(), 3.5, 1e-9);
    EXPECT_NEAR(up[1].y(), 9.4, 1e-9);
    // The first epoch: A's and B's start symbol once each and the legend's.
    EXPECT_EQ(kxnetplotsheets::SymbolsOf(sheet, Layer(0)).size(), 3u);
    const auto texts = kxnetplotsheets::TextsOf(sheet);
    EXPECT_NE(kxnetplotsheets::Find(texts, QStringLiteral("Diagram with plan vectors (2D) and Z-vectors")), nullptr);
}

TEST_F(KxDeformaVectorDiagramsTest, EllipseIsDrawnAtTheVectorScaleTurnedFromItsBearingOrThePlanFails)
{
    ASSERT_NO_FATAL_FAILURE(Build());
    auto settings = Settings();
    settings.ellipses = true;
    // A 3 mm by 1 mm ellipse whose major axis bears 50 gon: at 1 : 0.5 semi-axes of 0.6 and 0.2 cm, turned 45°.
    KxDeformaVectorDiagrams diagrams(*set, sheets, settings, [](std::int64_t, double& major, double& minor, double& bearing) {
        major = 0.003;
        minor = 0.001;
        bearing = 50;
        return true;
    });
    ASSERT_EQ(diagrams.DrawPointVectorDiagram(a), 1);
    auto& sheet = InCentimetres(0);
    const auto lines = kxnetplotsheets::LinesOf(sheet, Layer(2));
    ASSERT_FALSE(lines.empty());
    const std::vector<QPointF>& ellipse = lines.back();
    ASSERT_GT(ellipse.size(), 20u);
    const double turn = 45 * M_PI / 180;
    for (const QPointF& p : ellipse) {
        const double dx = p.x() - 9.2, dy = p.y() - 3.2;
        const double u = dx * std::cos(turn) + dy * std::sin(turn);
        const double v = -dx * std::sin(turn) + dy * std::cos(turn);
        EXPECT_NEAR(u * u / 0.36 + v * v / 0.04, 1, 1e-6);
    }
    const auto texts = kxnetplotsheets::TextsOf(sheet);
    EXPECT_NE(kxnetplotsheets::Find(texts, QStringLiteral("Rutschung")), nullptr) << "the title heads the sheet";

    KxDeformaVectorDiagrams none(*set, sheets, settings,
                                 [](std::int64_t, double&, double&, double&) { return false; });
    EXPECT_EQ(none.DrawVectorPlan({a, b}, 3, false), 0) << "no ellipse outside a deformation analysis";
    ASSERT_EQ(sheets.sheets.size(), 2u);
    EXPECT_TRUE(sheets.sheets[1]->ended) << "the plan is ended, not left open";
}

TEST_F(KxDeformaVectorDiagramsTest, AlignmentPlanDueEastShowsThePlansLegsOverTheAlignment)
{
    // The site moved onto the alignment's 200 m: A at station 0, B at 30 m and 40 m left.
    ASSERT_NO_FATAL_FAILURE(Build(-1000, -2000));
    kxdeformationtest::EastAxis axis;
    KxAxisReference reference(axis, *set, KxAxisReference::Form::kDeformation, {0, 0, 6});
    reference.SetWindow(KxAxisReference::kCorridor, -50, 50, 0, 0, 0, 0);
    KxDeformaVectorDiagrams diagrams(*set, sheets, Settings(), nullptr);
    ASSERT_EQ(diagrams.DrawAxisVectorPlan(reference, 0), 1);
    ASSERT_EQ(sheets.sheets.size(), 1u);
    EXPECT_EQ(sheets.sheets[0]->title, QStringLiteral("Vector Plan Referenced to Alignment 1 : 1000"));
    auto& sheet = InCentimetres(0);
    // The frame due east is the plan's own: A's legs are numpy's (0.8, 0.6) and (1.2, 0), B's (0, 1.6).
    const auto second = kxnetplotsheets::LinesOf(sheet, Layer(1)).at(0);
    const auto third = kxnetplotsheets::LinesOf(sheet, Layer(2));
    EXPECT_NEAR(second[1].x() - second[0].x(), 0.8, 1e-9);
    EXPECT_NEAR(second[1].y() - second[0].y(), 0.6, 1e-9);
    EXPECT_NEAR(third.at(0)[1].x() - third.at(0)[0].x(), 1.2, 1e-9);
    EXPECT_NEAR(third.back()[1].y() - third.back()[0].y(), 1.6, 1e-9) << "B's leg, after the legend's line";
    // The alignment at offset 0 over the sheet's stations (0 m, the alignment's start, to the right edge).
    const auto alignment = kxnetplotsheets::LinesOf(sheet, reference.GetAxisName());
    ASSERT_EQ(alignment.size(), 1u);
    EXPECT_NEAR(alignment[0][0].y(), second[0].y(), 1e-9) << "A lies on the alignment";
    EXPECT_NEAR(alignment[0][0].x(), second[0].x(), 1e-9) << "from station 0, where A is";
    EXPECT_NEAR(alignment[0][1].x(), sheet.params[6], 1e-9) << "to the sheet's right edge";
    const auto texts = kxnetplotsheets::TextsOf(sheet);
    EXPECT_NE(kxnetplotsheets::Find(texts, QStringLiteral("Vector Plan for Alignment Achse 1 in Plan View "
                                                          "(displacements in Millimeters)")),
              nullptr);
}

// A leg not longer than the symbol size leaves only the epoch's symbol; one longer but within the symbol size and
// 0.4 cm draws its line without arrowhead (vector scale 1: A's 5 mm leg is 0.5 cm, its 6 mm leg 0.6 cm; symbol 0.5).
TEST_F(KxDeformaVectorDiagramsTest, ShortLegsLeaveOnlyTheSymbolOrTheLineWithoutArrowhead)
{
    ASSERT_NO_FATAL_FAILURE(Build());
    auto settings = Settings();
    settings.points = {1000, 1, 0.5, 0.2};
    KxDeformaVectorDiagrams diagrams(*set, sheets, settings, nullptr);
    ASSERT_EQ(diagrams.DrawPointVectorDiagram(a), 1);
    auto& sheet = InCentimetres(0);
    const auto second = kxnetplotsheets::LinesOf(sheet, Layer(1));
    ASSERT_EQ(second.size(), 1u) << "the legend's line only: the leg is the symbol's size";
    EXPECT_EQ(kxnetplotsheets::SymbolsOf(sheet, Layer(1)).size(), 2u) << "the epoch's symbol and the legend's";
    const auto third = kxnetplotsheets::LinesOf(sheet, Layer(2));
    ASSERT_EQ(third.size(), 2u) << "the leg and the legend's line";
    EXPECT_NEAR(std::hypot(third[0][1].x() - third[0][0].x(), third[0][1].y() - third[0][0].y()), 0.6, 1e-9);
    EXPECT_EQ(kxnetplotsheets::SymbolsOf(sheet, Layer(2)).size(), 2u) << "no arrowhead";
}

// In section view the heights stand for the offsets and the long section of the first epoch's project is the
// background, cut at the sheet's edges.
TEST_F(KxDeformaVectorDiagramsTest, AlignmentPlanInSectionViewDrawsTheLongSectionCutAtTheSheetsEdges)
{
    ASSERT_NO_FATAL_FAILURE(Build(-1000, -2000));
    kxdeformationtest::EastAxis axis;
    KxAxisReference reference(axis, *set, KxAxisReference::Form::kDeformation, {0, 0, 6});
    reference.SetWindow(KxAxisReference::kCorridor, -50, 50, 0, 0, 0, 0);
    kxdeformationtest::OneLongSection sections(reference.GetAxisName());
    projects[0]->profiles = &sections;
    KxDeformaVectorDiagrams diagrams(*set, sheets, Settings(), nullptr);
    ASSERT_EQ(diagrams.DrawAxisVectorPlan(reference, 1), 1);
    auto& sheet = *sheets.sheets.at(0);
    const double x0 = sheet.params[0], y0 = sheet.params[1], f = sheet.params[2], width = sheet.params[6];
    sheet.params = {0, 0, 1, 0, 0, 1, sheet.params[6], sheet.params[7]};
    const auto lines = kxnetplotsheets::LinesOf(sheet, reference.GetAxisName());
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<QPointF>& section = lines[0];
    ASSERT_GE(section.size(), 2u);
    // Back in stations and heights: the section's points inside the sheet, its ends on the sheet's edges at the
    // heights interpolated there (the section runs from 0 to 200 m, the sheet spans wider).
    const double s0 = x0, s1 = x0 + width / f;
    const auto heightAt = [](double station) {
        const double st[] = {0, 50, 100, 150, 200}, h[] = {300, 302, 306, 304, 310};
        for (int i = 1; i < 5; ++i)
            if (station <= st[i]) return h[i - 1] + (h[i] - h[i - 1]) * (station - st[i - 1]) / (st[i] - st[i - 1]);
        return h[4];
    };
    const double firstStation = section.front().x() / f + x0;
    const double lastStation = section.back().x() / f + x0;
    EXPECT_GE(firstStation, std::max(0.0, s0) - 1e-9);
    EXPECT_LE(lastStation, std::min(200.0, s1) + 1e-9);
    for (const QPointF& p : section)
        EXPECT_NEAR(p.y() / f + y0, heightAt(p.x() / f + x0), 1e-9) << p.x() / f + x0;
    EXPECT_EQ(reference.GetProfileMode(), 1);
}
} // namespace kxdeformavectordiagramstest
