// The pipe comparison's corridors along a straight and an arc alignment over the standard site: station and offset
// of the points against feet of perpendiculars found by scipy (data/pipecomp/pipe-corridor.py), the filters and the
// pipes whose ends both lie in a corridor, the along position of a pipe's records; and the alignment vector plans in
// plan and section view: names, title lines, the markers at the tips of the displacement legs against numpy, the
// pipe's displacement lines on the "_PIPE" twins of the epoch layers (through every record, on the pipe's axis in
// the first epoch and at the first record of a distortion line), and the views a dimension allows.

#include "pipecomp/KxPipeSectionDiagrams.h"
#include "KxNetSheetRecorder.h"
#include "KxPipeCompFixture.h"
#include "KxPipeCorridorAxes.h"
#include "KxTestEnv.h"
#include "api/KxPipeFace.h"
#include "deformation/KxEpochSet.h"
#include "pipecomp/KxAxisCorridor.h"
#include "pipecomp/KxPipeComparison.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <map>

namespace kxpipesectiondiagramstest
{
// The foot of the perpendicular from point P<k> to an alignment. For a point outside the corridor
// the tests use nothing but the flag.
struct Foot
{
    int k;
    bool inside;
    // The offset has the opposite sign to the cross value the corridor returns in plan view, so
    // the tests negate it.
    double s, offset, azimuth;
};
// Where the marker of an epoch stands on paper, as a distance from the place of the point's foot.
// View 0 is the plan and 1 the section; epoch is an index into kCorridorLayers.
struct Tip
{
    int view, k, epoch;
    double dx, dy;
};
// Both maps are keyed by the alignment's name, "Gerade" or "Bogen".
struct CorridorOracle
{
    std::map<QString, std::vector<Foot>> feet;
    std::map<QString, std::vector<Tip>> tips;
};

// Reads lines of seven fields, with the alignment's name first and the word "foot" or "tip"
// second; other lines are ignored. With an unreadable file the maps stay empty, and at() in the
// tests then throws.
CorridorOracle ReadCorridorOracle()
{
    CorridorOracle oracle;
    QFile file(kxtest::DataPath(QStringLiteral("pipecomp/pipe-corridor.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (f.size() == 7 && f[1] == QLatin1String("foot"))
            oracle.feet[f[0]].push_back(
                {f[2].toInt(), f[3] == QLatin1String("1"), f[4].toDouble(), f[5].toDouble(), f[6].toDouble()});
        else if (f.size() == 7 && f[1] == QLatin1String("tip"))
            oracle.tips[f[0]].push_back({f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toDouble(), f[6].toDouble()});
    }
    return oracle;
}

/// The standard site compared spatially in mm, each epoch's project with the two alignments.
struct CorridorSite
{
    // The mask goes to the point table: the tests use 7 for the spatial comparison and 4 for a
    // purely vertical one.
    explicit CorridorSite(int mask = 7)
    {
        // The alignments are handed to the projects before the comparison takes its epochs.
        kxpipecorridoraxes::Installed::GiveEach(epochs);
        // The rows follow the project list of the comparison member, which starts with the second
        // epoch. The dates are therefore out of order here, while the tests count epochs by date,
        // with 2020-01-01 as epoch 0.
        EXPECT_EQ(comparison.TakeEpochs({{true, QStringLiteral("01.07.2020"), QString()},
                                         {true, QStringLiteral("01.01.2020"), QString()},
                                         {true, QStringLiteral("01.01.2021"), QString()}}),
                  1);
        EXPECT_EQ(comparison.BuildPointTable(mask), 1);
        comparison.SetVectorUnits(0, 0, 3);
    }
    // Searches the rows for point P<k>; the names are trimmed before they are compared. The -1 for
    // a missing point must not reach AddCorridorPoint unnoticed, because there -1 starts an empty
    // filter.
    std::int64_t Row(int k) const
    {
        for (std::int64_t r = 0; r < comparison.Points().GetRowCount(); ++r)
            if (comparison.Points().GetRowName(r).trimmed() == QStringLiteral("P%1").arg(k)) return r;
        return -1;
    }
    // Gives -1 for an unknown pipe, which AddCorridorPipe would likewise take as the start of a
    // filter.
    int PipeRow(const QString& name) const
    {
        for (int r = 0; r < comparison.GetPipeCount(); ++r)
            if (comparison.GetPipeName(r) == name) return r;
        return -1;
    }
    // Makes a new corridor without filters, reaching 5 m to either side of the alignment. It is
    // built on this site's comparison, so it is meant for use with this site alone.
    std::unique_ptr<KxAxisCorridor> Corridor(int axis)
    {
        auto corridor = std::make_unique<KxAxisCorridor>(kxpipecorridoraxes::Axes().GetLineAxis(axis), comparison);
        corridor->SetCorridorOffsets(-5, 5);
        return corridor;
    }
    // Declared first, so it is constructed before the epochs and the comparison and destroyed
    // after them.
    kxpipecorridoraxes::Installed installed;
    std::vector<std::unique_ptr<kxpipecompfixture::EpochProject>> epochs = kxpipecompfixture::Survey();
    KxRecordingFeedback feedback;
    // Built from pointers into epochs and from feedback, so both have to be declared above it.
    KxPipeComparison comparison{{&epochs[1]->base, &epochs[0]->base, &epochs[2]->base}, feedback};
    kxnettest::SheetRecorder sheets;
};

/// The markers (symbols of the size, above the legend box of three epochs) on a layer.
std::vector<std::array<double, 2>> CorridorMarkers(const KxDrawBase& sheet, const QString& layer, double size)
{
    std::vector<std::array<double, 2>> markers;
    for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        // The slots are read for symbols alone; for any other element d stays null and the element
        // is skipped.
        const double* d = e->nType == kDrawSymbol ? KxDrawDesc::Slots(e) : nullptr;
        // Slots 0 and 1 are the position on paper and slot 3 is the size. The limit of 2.2 on the
        // height keeps out the legend's symbols, which lie on the same layers.
        if (d && e->pLayer->GetName() == layer && d[1] > 2.2 && std::fabs(d[3] - size) < 1e-9)
            markers.push_back({d[0], d[1]});
    }
    return markers;
}

// Looks for a whole text, so a part of a longer line does not count as found.
bool HasText(const KxDrawBase& sheet, const QString& text)
{
    const std::vector<QString> texts = kxnettest::Texts(sheet);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// In order of date, so that the index is the epoch number of a Tip. The pipe lines lie on the
// layer with "_PIPE" added to the name.
const QString kCorridorLayers[3] = {"2020_01_01", "2020_07_01", "2021_01_01"};
} // namespace kxpipesectiondiagramstest

using namespace kxpipesectiondiagramstest;

TEST(KxAxisCorridor, StationAndOffsetAlongAStraightAndAnArcEqualTheFeetOfPerpendiculars)
{
    CorridorSite site;
    const CorridorOracle oracle = ReadCorridorOracle();
    const char* names[2] = {"Gerade", "Bogen"};
    for (int axis = 0; axis < 2; ++axis) {
        const std::vector<Foot>& feet = oracle.feet.at(QString::fromLatin1(names[axis]));
        // Guards against a short oracle file, with which the loop below would check next to
        // nothing.
        ASSERT_GT(feet.size(), 20u);
        const auto corridor = site.Corridor(axis);
        EXPECT_EQ(corridor->GetCorridorName(), QString::fromLatin1(names[axis]));
        int inside = 0;
        for (const Foot& foot : feet) {
            SCOPED_TRACE(QStringLiteral("%1 P%2").arg(QString::fromLatin1(names[axis])).arg(foot.k).toStdString());
            const std::array<double, 3> at = kxpipecompfixture::SurveyPoint(foot.k, 0);
            const std::int64_t index = site.epochs[0]->Index(QStringLiteral("P%1").arg(foot.k));
            // The station and the azimuth are the same in both views. The cross value changes: in
            // plan view it is the lateral offset, in section view the point's height.
            for (const int view : {KxAxisCorridor::kPlanView, KxAxisCorridor::kSectionView}) {
                corridor->SetCorridorView(view);
                double s = 0, o = 0, azimuth = 0;
                // For a point outside, the refusal is the whole check, as the oracle's numbers are
                // not compared then.
                ASSERT_EQ(corridor->GetCorridorPoint(&site.epochs[0]->base, index, &s, &o), foot.inside);
                if (!foot.inside) continue;
                EXPECT_NEAR(s, foot.s, 1e-6);
                EXPECT_NEAR(o, view == KxAxisCorridor::kPlanView ? -foot.offset : at[2], 1e-6) << "view " << view;
                // ToCorridor starts from coordinates instead of a point index. Station and offset
                // were checked above, so null is passed for them and just the azimuth is asked
                // for.
                ASSERT_TRUE(corridor->ToCorridor(at[0], at[1], at[2], nullptr, nullptr, &azimuth));
                EXPECT_NEAR(azimuth, foot.azimuth, 1e-6);
            }
            inside += foot.inside ? 1 : 0;
        }
        // Without this the test could pass with every point outside, and no station would have
        // been compared.
        EXPECT_GE(inside, 6) << "points on both sides of the alignment";
    }
}

TEST(KxAxisCorridor, FiltersAndPipesWhoseEndsBothLieInside)
{
    CorridorSite site;
    const int r1 = site.PipeRow(QStringLiteral("R1")), r2 = site.PipeRow(QStringLiteral("R2"));
    const std::int64_t p1 = site.Row(1), p2 = site.Row(2);
    // A -1 for a pipe or point that was not found would be read as a filter start further down.
    ASSERT_GE(r1, 0);
    ASSERT_GE(p2, 0);
    const auto straight = site.Corridor(0);
    const auto arc = site.Corridor(1);
    EXPECT_NE(straight->GetCorridorPipe(0, r1), nullptr) << "R1 stands 1.3 m left of the straight";
    EXPECT_EQ(straight->GetCorridorPipe(0, r2), nullptr) << "R2 18 m away";
    EXPECT_EQ(arc->GetCorridorPipe(0, r1), nullptr);
    EXPECT_EQ(straight->GetCorridorPointIndex(p1, 0), site.comparison.Points().GetPointIndex(p1, 0))
        << "no filter: every row";
    // Adding -1 switches a filter on without letting any row through. Before this call there is no
    // filter and every row passes.
    straight->AddCorridorPoint(-1);
    straight->AddCorridorPipe(-1);
    EXPECT_EQ(straight->GetCorridorPointIndex(p1, 0), -1) << "the filters start with -1: unchecked rows never pass";
    EXPECT_EQ(straight->GetCorridorPipe(0, r1), nullptr);
    // From here on the filters hold one point row and one pipe row, so P1 is still refused while
    // P2 passes.
    straight->AddCorridorPoint(p2);
    straight->AddCorridorPipe(r1);
    EXPECT_EQ(straight->GetCorridorPointIndex(p1, 0), -1);
    // The filter works on rows: P2 was added once and passes for epoch 2 as well.
    EXPECT_EQ(straight->GetCorridorPointIndex(p2, 2), site.comparison.Points().GetPointIndex(p2, 2));
    double s = 0, o = 0;
    // Returns the pipe and writes the station and cross value of its head. No view has been set on
    // this corridor, so the section view applies and the cross value is the height, 310.
    KxPipeFace* first = straight->GetCorridorFirstPipe(r1, &s, &o);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(o, 310, 1e-9) << "the section view places the head at its height";
    // The vertical pipe runs down from its head in the section view: a record lies along it at its depth.
    for (const int record : {0, 7, 19}) {
        double along = 0, alongShift = 0, crossShift = 0;
        // In epoch 0 nothing has moved yet, so both shifts are 0. The place along the pipe is 1 m
        // for record 0, 8 m for record 7 and 20 m for record 19.
        ASSERT_TRUE(straight->GetCorridorShiftValues(*first, nullptr, record, &along, &alongShift, &crossShift, 0));
        EXPECT_NEAR(along, 1.0 + record, 1e-9) << "record " << record;
        EXPECT_NEAR(alongShift, 0, 1e-9);
        EXPECT_NEAR(crossShift, 0, 1e-9);
    }
}

TEST(KxPipeSectionDiagrams, PlanAndSectionViewsAgainstNumpy)
{
    CorridorSite site;
    const CorridorOracle oracle = ReadCorridorOracle();
    KxPipeSectionDiagrams::Order order;
    order.corridors.push_back(site.Corridor(0));
    // The filters are set through this reference on the corridor the order holds, before the order
    // goes to the diagrams.
    KxAxisCorridor& corridor = *order.corridors.back();
    // Both filters are started empty, so the sheets show just the rows added below: the points
    // inside and pipe R1.
    corridor.AddCorridorPoint(-1);
    corridor.AddCorridorPipe(-1);
    corridor.AddCorridorPipe(site.PipeRow(QStringLiteral("R1")));
    // Kept by point number, as the tips name their point by number; at() further down throws for a
    // tip whose point is not inside.
    std::map<int, Foot> inside;
    for (const Foot& foot : oracle.feet.at(QStringLiteral("Gerade")))
        if (foot.inside) {
            inside[foot.k] = foot;
            corridor.AddCorridorPoint(site.Row(foot.k));
        }
    // One corridor in two views gives two sheets, plan first, and progress over the width of 40 is
    // reported as 20 and 40.
    order.types = {0, 1};
    // At 1 : 500 a metre becomes 100 / 500 = 0.2 units on paper, the factor expected in params[2]
    // below.
    order.planScale = 500;
    order.vectorScale = 1;
    order.symbolSize = 0.25;
    order.labelHeight = 0.2;
    KxPipeSectionDiagrams diagrams(site.comparison, site.sheets, order, {QStringLiteral("Setzung"), true, 0.0001});
    KxRecordingFeedback feedback;
    ASSERT_TRUE(diagrams.DrawSectionDiagrams(0, 40, feedback));
    EXPECT_EQ(feedback.Percents(), (QList<double>{20, 40}));
    ASSERT_EQ(site.sheets.sheets.size(), 2u);
    for (int view = 0; view < 2; ++view) {
        SCOPED_TRACE(view == 0 ? "plan view" : "section view");
        const auto& sheet = *site.sheets.sheets[static_cast<std::size_t>(view)];
        EXPECT_EQ(sheet.title, QStringLiteral("Setzung - Vector Plan Referenced to Alignment 1 : 500"));
        EXPECT_TRUE(sheet.ended);
        EXPECT_DOUBLE_EQ(sheet.params[2], 0.2);
        // The same factor across and upwards, so the section view is not exaggerated in height.
        EXPECT_EQ(sheet.params[5], sheet.params[2]);
        EXPECT_TRUE(HasText(*sheet.store, view == 0 ? QStringLiteral("Vector Plan for Alignment Gerade in Plan View "
                                                                     "(displacements in Millimeters)")
                                                    : QStringLiteral("Vector Plan for Alignment Gerade in Section "
                                                                     "View (displacements in Millimeters)")));
        // The line about the pipes must be missing in plan view, where the vertical pipe R1 gets
        // no displacement lines.
        EXPECT_EQ(HasText(*sheet.store, QStringLiteral("Pipes have differences of lateral displacements (projected)")),
                  view == 1);
        // Each point's first marker where its foot puts it, the later ones at the legs' tips (numpy).
        const auto first = CorridorMarkers(*sheet.store, kCorridorLayers[0], 0.25);
        // One marker per point inside shows that the filter let no other point onto the sheet.
        EXPECT_EQ(first.size(), inside.size());
        for (const Tip& tip : oracle.tips.at(QStringLiteral("Gerade"))) {
            if (tip.view != view) continue;
            const Foot& foot = inside.at(tip.k);
            const double o = view == 0 ? -foot.offset : kxpipecompfixture::SurveyPoint(tip.k, 0)[2];
            // From station to paper: subtract the sheet's origin, scale, then add the tip's
            // distance. A foot 10 m past the origin lies at 10 x 0.2 = 2, plus dx.
            const double x = (foot.s - sheet.params[0]) * sheet.params[2] + tip.dx;
            const double y = (o - sheet.params[1]) * sheet.params[5] + tip.dy;
            const auto markers = CorridorMarkers(*sheet.store, kCorridorLayers[tip.epoch], 0.25);
            // The markers of a layer are compared by place, not by order, so the order of drawing
            // does not matter.
            const bool found = std::any_of(markers.begin(), markers.end(), [x, y](const auto& m) {
                return std::fabs(m[0] - x) < 1e-6 && std::fabs(m[1] - y) < 1e-6;
            });
            EXPECT_TRUE(found) << "P" << tip.k << " epoch " << tip.epoch << " at " << x << ", " << y;
        }
        // The first record's segment (none in the first epoch, which shows no change) and the line through all.
        for (int e = 0; e < 3; ++e)
            EXPECT_EQ(kxnettest::Polylines(*sheet.store, kCorridorLayers[e] + QStringLiteral("_PIPE")).size(),
                      view == 0 ? 0u : e == 0 ? 1u : 2u)
                << kCorridorLayers[e].toStdString();
    }
    // The alignment is drawn in plan view as a single polyline on a layer that bears its name.
    EXPECT_EQ(kxnettest::Polylines(*site.sheets.sheets[0]->store, QStringLiteral("Gerade")).size(), 1u) << "the alignment";
    EXPECT_TRUE(HasText(*site.sheets.sheets[1]->store, QStringLiteral("R1")));
}

TEST(KxPipeSectionDiagrams, AVerticalComparisonDrawsNoPlanViewAndAStopEndsTheOrder)
{
    struct Case
    {
        const char* what;
        int mask;
        std::vector<int> types;
        // 0 lets the run go to its end; 1 stops it at the first progress report.
        int stopAt;
        bool done;
        std::size_t sheets;
    } const cases[] = {
        {"vertical: no plan view", 4, {0}, 0, true, 0},
        {"vertical: the section view", 4, {0, 1}, 0, true, 2},
        {"stopped after the first sheet", 7, {0, 1}, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs its own site, since the mask goes into the point table and the recorder
        // collects the sheets.
        CorridorSite site(c.mask);
        KxPipeSectionDiagrams::Order order;
        order.corridors.push_back(site.Corridor(0));
        order.corridors.push_back(site.Corridor(1));
        order.types = c.types;
        KxPipeSectionDiagrams diagrams(site.comparison, site.sheets, order, {});
        KxRecordingFeedback feedback;
        feedback.StopAtProgress(c.stopAt);
        EXPECT_EQ(diagrams.DrawSectionDiagrams(0, 100, feedback), c.done);
        EXPECT_EQ(site.sheets.sheets.size(), c.sheets);
    }
}

TEST(KxPipeSectionDiagrams, APipesLinesRunThroughItsRecordsFromItsAxis)
{
    for (const int lineType : {0, 1}) {
        SCOPED_TRACE(lineType == 0 ? "differences" : "distortion");
        CorridorSite site;
        KxPipeSectionDiagrams::Order order;
        order.corridors.push_back(site.Corridor(0));
        KxAxisCorridor& corridor = *order.corridors.back();
        // An empty point filter lets no point through, so the lines examined below are those of
        // the pipes.
        corridor.AddCorridorPoint(-1);
        order.types = {1};
        order.planScale = 100;
        order.lineType = lineType;
        double s = 0, o = 0;
        // Fetched for the station s, which places the pipe's axis on the sheet.
        ASSERT_NE(corridor.GetCorridorFirstPipe(site.PipeRow(QStringLiteral("R1")), &s, &o), nullptr);
        KxPipeSectionDiagrams diagrams(site.comparison, site.sheets, order, {});
        KxRecordingFeedback feedback;
        ASSERT_TRUE(diagrams.DrawSectionDiagrams(0, 100, feedback));
        ASSERT_EQ(site.sheets.sheets.size(), 1u);
        const auto& sheet = *site.sheets.sheets[0];
        // The vertical pipe's axis on paper: its head at station s and height 310, record i 1 + i metres below.
        const double f = sheet.params[2], x = (s - sheet.params[0]) * f;
        // The height of a record on its axis: record 0 lies at 310 - 1 = 309 and record 19 at 310
        // - 20 = 290, before the sheet's origin and factor are applied.
        const auto footY = [&](int record) { return (310 - (1.0 + record) - sheet.params[1]) * f; };
        for (int e = 0; e < 3; ++e) {
            const auto lines = kxnettest::Polylines(*sheet.store, kCorridorLayers[e] + QStringLiteral("_PIPE"));
            ASSERT_FALSE(lines.empty()) << "epoch " << e;
            // The line through all records is drawn last. In the difference plan a later epoch has
            // the segment of its first record before it, so front() would give the wrong line.
            const auto& line = lines.back();
            ASSERT_EQ(line.size(), 20u) << "epoch " << e << ": one point per record";
            if (e == 0 || lineType == 1) {
                // The distortion of the first record is 0 in every epoch.
                EXPECT_NEAR(line[0][0], x, 1e-9) << "epoch " << e << ": the first record on the axis";
                EXPECT_NEAR(line[0][1], footY(0), 1e-9) << "epoch " << e;
            }
            // The largest distance from the axis over the 20 records. The axis is vertical on
            // paper, so the difference in x is enough.
            double away = 0;
            for (int r = 0; r < 20; ++r) {
                away = std::max(away, std::fabs(line[static_cast<std::size_t>(r)][0] - x));
                // The heights are checked in the first epoch alone, where each record must stand
                // exactly at its foot on the axis.
                if (e == 0) {
                    EXPECT_NEAR(line[static_cast<std::size_t>(r)][1], footY(r), 1e-9) << "record " << r;
                }
            }
            if (e == 0) {
                EXPECT_LT(away, 1e-9) << "the first epoch shows no change: its line is the axis";
            } else {
                EXPECT_GT(away, 1e-3) << "epoch " << e << ": the pipe has moved";
            }
        }
    }
}
