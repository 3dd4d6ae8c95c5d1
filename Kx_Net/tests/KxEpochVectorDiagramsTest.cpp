// The epoch comparison's vector diagrams against the layout worked with numpy (data/deform/epoch-vector-diagrams.py):
// the single-point chain of a point over four epochs ends where the oracle puts it and leaves out the epoch whose
// leg is below the minimum, the grid is spaced one display unit at the vector scale, a vector plan on a frame of
// fixed size raises its scale in steps of 100 and says so, a diagram larger than a fixed frame says so; every
// diagram sheet gets its frame sheet and a comment of eight parts.

#include "KxDeformationFixture.h"
#include "KxNetRegisterResources.h"
#include "KxEpochSheetRecorder.h"
#include "KxNetSheetRecorder.h"
#include "deformation/KxEpochSet.h"
#include "deformation/KxEpochVectorDiagrams.h"
#include "KxLongSectionDouble.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxSymbol.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace kxepochvectordiagramstest
{
using kxepochdiagramtest::FourEpochs;
using kxepochdiagramtest::FrameValues;
using kxepochdiagramtest::MoveOntoTheAlignment;
using kxepochdiagramtest::Symbol;
using kxepochdiagramtest::Symbols;

TEST(KxEpochVectorDiagrams, SinglePointChainEndsWhereTheOracleHasItAndLeavesOutTheShortLeg)
{
    FourEpochs f;
    KxEpochVectorDiagrams diagrams(f.setup, f.target, f.reports);
    ASSERT_EQ(diagrams.DrawPointVectorDiagram(f.setup.rows[0]), 1);
    EXPECT_EQ(diagrams.HasDiagrams(), 1);
    ASSERT_EQ(f.target.sheets.sheets.size(), 2u) << "the diagram and its frame sheet";
    const auto& sheet = *f.target.sheets.sheets[0];
    EXPECT_EQ(sheet.type, 3u);
    EXPECT_EQ(sheet.title, QStringLiteral("Vector A"));
    EXPECT_TRUE(sheet.ended);
    // Oracle: sheet 999.9230000000 1999.9568793271 15.4000000000 5.9241345777
    EXPECT_NEAR(sheet.params[0], 999.9230000000, 1e-9);
    EXPECT_NEAR(sheet.params[1], 1999.9568793271, 1e-9);
    EXPECT_DOUBLE_EQ(sheet.params[2], 100);
    EXPECT_NEAR(sheet.params[6], 15.4, 1e-9);
    EXPECT_NEAR(sheet.params[7], 5.9241345777, 1e-9);
    const std::vector<Symbol> symbols = Symbols(*sheet.store, QStringLiteral("20"), 0.2);
    // Each drawn epoch: its chain symbol and its legend symbol (0.2 cm). The third epoch has neither.
    std::vector<QString> layers;
    for (const Symbol& s : symbols)
        layers.push_back(s.layer);
    EXPECT_EQ(layers, (std::vector<QString>{"2020_01_01", "2020_01_01", "2020_07_01", "2020_07_01", "2023_01_01",
                                            "2023_01_01"}));
    // The chain's last symbol comes before the last legend row's.
    ASSERT_EQ(symbols.size(), 6u);
    // Oracle: end on the sheet 8.7425174935 4.8342043148 (the world's 1000.0104251749, 2000.0052213703).
    EXPECT_NEAR(symbols[4].x, 8.7425174935, 1e-9);
    EXPECT_NEAR(symbols[4].y, 4.8342043148, 1e-9);
    const std::vector<QString> texts = kxnettest::Texts(*sheet.store);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("Epoche2")), 0) << "no legend row";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("Epoche3")), 1);
    EXPECT_TRUE(f.reports.log.isEmpty()) << f.reports.log.join(u'\n').toStdString();
    // The frame sheet: identity placement, kind 4, the frame file of single diagrams without grid.
    const auto& frame = *f.target.sheets.sheets[1];
    EXPECT_EQ(frame.type, 4u);
    EXPECT_EQ(frame.title, QStringLiteral("Frame Vector A"));
    ASSERT_EQ(f.target.framed.size(), 1u);
    EXPECT_EQ(f.target.framed[0].diagram, sheet.store.get());
    EXPECT_EQ(f.target.framed[0].call.file, QStringLiteral("single.frm"));
    EXPECT_EQ(f.target.framed[0].call.noGrid, 1);
    EXPECT_EQ(f.target.comments[sheet.store.get()],
              QStringLiteral("|||Baugrube|Velocity of point A in Millimeters / Years|Scale of velocities 1 : 1|1|0"));
}

TEST(KxEpochVectorDiagrams, GridIsOneDisplayUnitAtTheVectorScale)
{
    FourEpochs f;
    f.setup.units = {0, 0, 6};
    KxEpochVectorDiagrams diagrams(f.setup, f.target, f.reports);
    ASSERT_EQ(diagrams.DrawPointVectorDiagram(f.setup.rows[0]), 1);
    const auto& sheet = *f.target.sheets.sheets[0];
    std::vector<double> verticals;
    for (tagDRAWDESC* e = sheet.store->GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawPolyline || e->pLayer->GetName() != QStringLiteral("GRID")) continue;
        const double* d = KxDrawDesc::Slots(e);
        const std::int64_t n = KxDrawDesc::VertexCount(e);
        // Four values per vertex: x, y, z and the gap.
        if (n == 2 && std::fabs(d[0] - d[4]) < 1e-9) verticals.push_back(d[0]);
    }
    ASSERT_GE(verticals.size(), 3u);
    // 1 mm at vector scale 1 is 0.1 cm: the lines through the point's position at 7.7 cm and every 0.1 cm.
    EXPECT_NEAR(verticals[0], 7.7, 1e-9);
    EXPECT_NEAR(verticals[1] - verticals[0], 0.1, 1e-9);
}

TEST(KxEpochVectorDiagrams, VectorPlanOnAFixedFrameRaisesItsScaleInStepsOfAHundred)
{
    FourEpochs f;
    f.setup.units = {0, 0, 6}; // displacements in mm
    KxEpochVectorDiagrams diagrams(f.setup, f.target, f.reports);
    ASSERT_EQ(diagrams.DrawVectorPlan(3, false), 1);
    ASSERT_EQ(f.target.sheets.sheets.size(), 2u);
    const auto& sheet = *f.target.sheets.sheets[0];
    EXPECT_EQ(sheet.type, 0u);
    // Oracle: plan scale 3200 after 3 rounds; the sheet is the fixed 20 x 15 cm; origin 946, 1847.76.
    EXPECT_DOUBLE_EQ(sheet.params[2], 100.0 / 3200);
    EXPECT_NEAR(sheet.params[6], 20, 1e-9);
    EXPECT_NEAR(sheet.params[7], 15, 1e-9);
    EXPECT_NEAR(sheet.params[0], 946.0, 1e-7);
    EXPECT_NEAR(sheet.params[1], 1847.76, 1e-7);
    EXPECT_EQ(sheet.title, QStringLiteral("Vector Plan 1 : 3200"));
    ASSERT_EQ(f.reports.log.size(), 1);
    EXPECT_EQ(f.reports.log[0],
              QStringLiteral("Error 1 CompEpo: For the diagram Vector Plan 1 : 3200 an FRM file with fixed size "
                             "(Parameters R21 and R22) is used. However, the selected scale 1 : 1000 is not "
                             "appropriate for this size and has been adapted to 1 : 3200 !"));
    const std::vector<QString> names = kxnettest::Texts(*sheet.store, QStringLiteral("FRAME"));
    EXPECT_NE(std::find(names.begin(), names.end(), QStringLiteral("A")), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), QStringLiteral("B")), names.end());
    ASSERT_EQ(f.target.cleared.size(), 1u) << "the legend's area of the frame sheet";
    EXPECT_NEAR(f.target.cleared[0][0], 3.5, 1e-12);
    EXPECT_NEAR(f.target.cleared[0][1], 2.0, 1e-12);
    EXPECT_NEAR(f.target.cleared[0][3], 2.0 + 2.7, 1e-12);
    EXPECT_EQ(f.target.comments[sheet.store.get()].count(u'|'), 7);
    EXPECT_TRUE(f.target.comments[sheet.store.get()].startsWith(QStringLiteral("|||Baugrube|Vector plan with 2 points|"
                                                                               "Diagram with plan vectors (2D) "
                                                                               "(displacements in Millimeters)|")));
}

TEST(KxEpochVectorDiagrams, VectorPlanSymbolsCarryThePointNamesTrimmed)
{
    FourEpochs f;
    f.setup.units = {0, 0, 6};
    KxEpochVectorDiagrams diagrams(f.setup, f.target, f.reports);
    ASSERT_EQ(diagrams.DrawVectorPlan(3, false), 1);
    const KxDrawBase& store = *f.target.sheets.sheets[0]->store;
    // Each epoch symbol (0.2 cm, on an epoch layer) names its point; the legend's symbols and the arrowheads carry
    // no name.
    std::map<QString, int> named;
    for (const tagDRAWDESC* e = store.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawSymbol || !e->pLayer->GetName().startsWith(QStringLiteral("20"))) continue;
        const double size = KxDrawDesc::Slots(e)[3];
        const char16_t* text = e->nInfo ? KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots) : nullptr;
        const QString name = text ? QString::fromUtf16(text, KxDrawDesc::TextLength(text)) : QString();
        if (std::fabs(size - 0.2) < 1e-12)
            ++named[name];
        else
            EXPECT_TRUE(name.isEmpty()) << name.toStdString();
    }
    // A in three epochs (the third's leg is below the minimum), B, which does not move, in its first only; a legend
    // row for each epoch drawn.
    const std::map<QString, int> expected{{QString(), 3}, {QStringLiteral("A"), 3}, {QStringLiteral("B"), 1}};
    EXPECT_EQ(named, expected);
}

// The epoch symbols follow the cycle of the epochs drawn (a left-out epoch does not move it on), the legend rows
// repeat them, and the one leg longer than the symbol size and 0.4 cm (A's from the second epoch to the fourth)
// ends in an arrowhead (symbol 44, 0.4 cm) turned onto it and pulled back half a symbol size from its end.
TEST(KxEpochVectorDiagrams, VectorPlanDrawsTheEpochSymbolCycleAndTheArrowheadOfTheLongLeg)
{
    FourEpochs f;
    f.setup.units = {0, 0, 6};
    KxEpochVectorDiagrams diagrams(f.setup, f.target, f.reports);
    ASSERT_EQ(diagrams.DrawVectorPlan(3, false), 1);
    struct Drawn
    {
        int number;
        QString name;
        QString layer;
        double x, y, angle;
    };
    std::vector<Drawn> marks;
    std::vector<Drawn> arrows;
    for (const tagDRAWDESC* e = f.target.sheets.sheets[0]->store->GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawSymbol || !e->pLayer->GetName().startsWith(QStringLiteral("20"))) continue;
        const double* d = KxDrawDesc::Slots(e);
        const char16_t* text = e->nInfo ? KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots) : nullptr;
        const Drawn drawn{static_cast<const KxSymbol*>(e->pResource)->GetNumber(),
                          text ? QString::fromUtf16(text, KxDrawDesc::TextLength(text)) : QString(),
                          e->pLayer->GetName(), d[0], d[1], d[4]};
        (std::fabs(d[3] - 0.4) < 1e-12 ? arrows : marks).push_back(drawn);
    }
    // A in the epochs 1, 2 and 4 (its leg to the third is below the minimum), each followed by the legend row of
    // its epoch; B, which does not move, in its first epoch only.
    const std::vector<std::pair<int, QString>> expected{{1, "A"},  {1, ""},  {33, "A"}, {33, ""},
                                                        {35, "A"}, {35, ""}, {1, "B"}};
    ASSERT_EQ(marks.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(marks[k].number, expected[k].first) << k;
        EXPECT_EQ(marks[k].name, expected[k].second) << k;
    }
    ASSERT_EQ(arrows.size(), 1u);
    const Drawn& from = marks[2];
    const Drawn& to = marks[4];
    const double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
    EXPECT_EQ(arrows[0].number, 44);
    EXPECT_EQ(arrows[0].layer, QStringLiteral("2023_01_01"));
    EXPECT_NEAR(arrows[0].x, to.x - 0.1 * dx / length, 1e-12);
    EXPECT_NEAR(arrows[0].y, to.y - 0.1 * dy / length, 1e-12);
    // Turned onto the leg: the angle (degrees, as the store keeps it) has the cosine dy and the sine -dx over the
    // leg's length.
    const double turn = arrows[0].angle * std::numbers::pi / 180;
    EXPECT_NEAR(std::cos(turn), dy / length, 1e-8);
    EXPECT_NEAR(std::sin(turn), -dx / length, 1e-8);
}

// When one epoch has a time of day every epoch layer of the plan carries the time too.
TEST(KxEpochVectorDiagrams, EpochLayersCarryTheTimeWhenAnEpochHasATimeOfDay)
{
    FourEpochs f;
    f.setup.units = {0, 0, 6};
    ASSERT_EQ(f.set->BuildEpochs({{true, QStringLiteral("01.01.2020"), {}},
                                  {true, QStringLiteral("01.07.2020"), QStringLiteral("14:30")},
                                  {true, QStringLiteral("01.07.2021"), {}},
                                  {true, QStringLiteral("01.01.2023"), {}}}),
              1);
    f.set->MatchPoints(3);
    f.setup.rows = {f.set->FindRow(QStringLiteral("A")), f.set->FindRow(QStringLiteral("B"))};
    KxEpochVectorDiagrams diagrams(f.setup, f.target, f.reports);
    ASSERT_EQ(diagrams.DrawVectorPlan(3, false), 1);
    std::set<QString> layers;
    for (const Symbol& s : Symbols(*f.target.sheets.sheets[0]->store, QStringLiteral("20"), 0.2))
        layers.insert(s.layer);
    // The third epoch is left out (A's leg to it is below the minimum, B does not move).
    EXPECT_EQ(layers, (std::set<QString>{"2020_01_01_00_00_00", "2020_07_01_14_30_00", "2023_01_01_00_00_00"}));
}

TEST(KxEpochVectorDiagrams, DiagramLargerThanAFixedFrameIsWarnedAndDrawn)
{
    FourEpochs f;
    f.target.frames[QStringLiteral("single.frm")] = FrameValues(-5, -4);
    KxEpochVectorDiagrams diagrams(f.setup, f.target, f.reports);
    ASSERT_EQ(diagrams.DrawPointVectorDiagram(f.setup.rows[0]), 1);
    ASSERT_EQ(f.reports.log.size(), 1);
    // The needed width and height of the oracle's single-point diagram: 2 x extent + 2.
    EXPECT_TRUE(f.reports.log[0].startsWith(
        QStringLiteral("Error 1 CompEpo: For the diagram Vector A an FRM file with fixed size (Parameter R21: 5.0 cm "
                       "wide and R22: 4.0 cm high) is used.\nHowever, the diagram has a larger size: Width ")))
        << f.reports.log[0].toStdString();
    EXPECT_EQ(f.target.sheets.sheets[0]->params[6], 5) << "drawn at the fixed width";
    EXPECT_NEAR(f.target.sheets.sheets[0]->params[7], 4, 1e-12) << "and the fixed height";
}

TEST(KxEpochVectorDiagrams, FrameFileThatCannotBeLoadedDrawsNothing)
{
    FourEpochs f;
    f.target.frames.clear();
    KxEpochVectorDiagrams diagrams(f.setup, f.target, f.reports);
    EXPECT_EQ(diagrams.DrawPointVectorDiagram(f.setup.rows[0]), 0);
    EXPECT_EQ(diagrams.DrawVectorPlan(3, false), 0);
    EXPECT_TRUE(f.target.sheets.sheets.empty());
    EXPECT_EQ(diagrams.HasDiagrams(), 0);
}
} // namespace kxepochvectordiagramstest

namespace kxepochvectordiagramstest
{
// Along the straight alignment east (station = easting, offset = -northing) a corridor shows the points as the grid
// does: the same placement and the same chains, with the alignment as the reference line.
TEST(KxEpochVectorDiagrams, CorridorPlanAlongAnAlignmentEastMatchesTheGridPlan)
{
    FourEpochs f;
    f.setup.units = {0, 0, 6};
    MoveOntoTheAlignment(f);
    KxEpochVectorDiagrams grid(f.setup, f.target, f.reports);
    ASSERT_EQ(grid.DrawVectorPlan(3, false), 1);
    kxdeformationtest::EastAxis axis;
    KxAxisReference reference(axis, *f.set, KxAxisReference::Form::kComparison, f.setup.units);
    reference.SetWindow(KxAxisReference::kCorridor, -50, 50, 0, 0, 0, 0);
    KxEpochVectorDiagrams along(f.setup, f.target, f.reports);
    ASSERT_EQ(along.DrawAxisVectorPlan(reference, false, 3, false), 1);
    EXPECT_EQ(reference.GetProfileMode(), 0) << "set back after the plan";
    ASSERT_EQ(f.target.sheets.sheets.size(), 4u);
    const auto& plan = *f.target.sheets.sheets[0];
    const auto& referred = *f.target.sheets.sheets[2];
    EXPECT_EQ(referred.title, QStringLiteral("Vector Plan Referenced to Alignment 1 : 1000"));
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(referred.params[static_cast<std::size_t>(i)], plan.params[static_cast<std::size_t>(i)], 1e-9) << i;
    // The epoch symbols are 0.2 cm on the sheet.
    const auto symbols = Symbols(*plan.store, QStringLiteral("20"), 0.2);
    const auto alongSymbols = Symbols(*referred.store, QStringLiteral("20"), 0.2);
    ASSERT_EQ(symbols.size(), 7u) << "A in three epochs (the third left out), B in the first, three legend rows";
    ASSERT_EQ(alongSymbols.size(), symbols.size());
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        EXPECT_NEAR(alongSymbols[i].x, symbols[i].x, 1e-9) << i;
        EXPECT_NEAR(alongSymbols[i].y, symbols[i].y, 1e-9) << i;
    }
    EXPECT_EQ(kxnettest::Texts(*referred.store, QStringLiteral("Achse 1")), (std::vector<QString>{"Achse 1"}));
    EXPECT_TRUE(f.target.comments[referred.store.get()].startsWith(
        QStringLiteral("|||Baugrube|Vector Plan for Alignment Achse 1 in Plan View|Diagram with plan vectors (2D)")));
}

TEST(KxEpochVectorDiagrams, SinglePointDiagramInACorridorMatchesTheGridOne)
{
    FourEpochs f;
    MoveOntoTheAlignment(f);
    KxEpochVectorDiagrams grid(f.setup, f.target, f.reports);
    ASSERT_EQ(grid.DrawPointVectorDiagram(f.setup.rows[0]), 1);
    kxdeformationtest::EastAxis axis;
    auto reference = std::make_unique<KxAxisReference>(axis, *f.set, KxAxisReference::Form::kComparison, f.setup.units);
    reference->SetWindow(KxAxisReference::kCorridor, -50, 50, 0, 0, 0, 0);
    f.set->SetAxisReference(std::move(reference));
    f.set->SetAxisMode(1);
    KxEpochVectorDiagrams along(f.setup, f.target, f.reports);
    ASSERT_EQ(along.DrawPointVectorDiagram(f.setup.rows[0]), 1);
    ASSERT_EQ(f.target.sheets.sheets.size(), 4u);
    const auto& inGrid = *f.target.sheets.sheets[0];
    const auto& inCorridor = *f.target.sheets.sheets[2];
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(inCorridor.params[static_cast<std::size_t>(i)], inGrid.params[static_cast<std::size_t>(i)], 1e-9)
            << i;
    const auto expected = Symbols(*inGrid.store, QStringLiteral("20"), 0.2);
    const auto symbols = Symbols(*inCorridor.store, QStringLiteral("20"), 0.2);
    ASSERT_EQ(expected.size(), 6u);
    ASSERT_EQ(symbols.size(), expected.size());
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        EXPECT_NEAR(symbols[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(symbols[i].y, expected[i].y, 1e-9) << i;
    }
    // The direction sign names the corridor's axes.
    const std::vector<QString> texts = kxnettest::Texts(*inCorridor.store);
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("Alignment station")), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("Alignment offset")), texts.end());
}
} // namespace kxepochvectordiagramstest

namespace kxepochvectordiagramstest
{
using kxdeformationtest::OneLongSection;

// The reference line of an alignment vector plan (A at station 60 m, B at 140 m): in plan view the alignment at
// offset 0 over the plan's stations, in section view the alignment's longitudinal section of the first epoch's
// project, which widens the plan to its own stations. Read back in alignment coordinates.
TEST(KxEpochVectorDiagrams, ReferenceLineIsTheAlignmentInPlanViewAndItsLongSectionInSectionView)
{
    struct Case
    {
        bool section;
        std::vector<double> line; // station, offset or height per vertex
    };
    for (const Case& c : {Case{false, {60, 0, 140, 0}}, Case{true, {0, 300, 50, 302, 100, 306, 150, 304, 200, 310}}}) {
        FourEpochs f;
        for (auto& project : f.projects) {
            KxPointArray& points = *project->GetPointArray();
            for (std::int64_t i = 0; i < points.GetCount(); ++i) {
                double p[3];
                points.GetPoint(i, &p[0], &p[1], &p[2]);
                p[0] -= p[0] > 1200 ? 1360 : 940;
                p[1] -= p[1] > 2100 ? 2290 : 2005;
                points.SetPointPos(i, p, 7);
            }
        }
        kxdeformationtest::EastAxis axis;
        KxAxisReference reference(axis, *f.set, KxAxisReference::Form::kComparison, f.setup.units);
        reference.SetWindow(KxAxisReference::kCorridor, -50, 50, 0, 0, 0, 0);
        OneLongSection sections(reference.GetAxisName());
        f.projects[0]->profiles = &sections;
        KxEpochVectorDiagrams along(f.setup, f.target, f.reports);
        ASSERT_EQ(along.DrawAxisVectorPlan(reference, c.section, 3, false), 1);
        EXPECT_EQ(reference.GetProfileMode(), 0) << "set back after the plan";
        ASSERT_FALSE(f.target.sheets.sheets.empty());
        const auto& plan = *f.target.sheets.sheets[0];
        std::vector<std::vector<double>> lines;
        for (tagDRAWDESC* e = plan.store->GetElements(); e; e = e->pNext) {
            if (e->nType != kDrawPolyline || e->pLayer->GetName() != reference.GetAxisName()) continue;
            const double* d = KxDrawDesc::Slots(e);
            std::vector<double> world;
            for (std::int64_t k = 0; k < KxDrawDesc::VertexCount(e); ++k)
                world.insert(world.end(), {d[4 * k] / plan.params[2] + plan.params[0],
                                           d[4 * k + 1] / plan.params[5] + plan.params[1]});
            lines.push_back(world);
        }
        ASSERT_EQ(lines.size(), 1u) << "section " << c.section;
        ASSERT_EQ(lines[0].size(), c.line.size()) << "section " << c.section;
        for (std::size_t k = 0; k < c.line.size(); ++k)
            EXPECT_NEAR(lines[0][k], c.line[k], 1e-9) << "section " << c.section << " value " << k;
    }
}
} // namespace kxepochvectordiagramstest
