// The pipe comparison's single-point vector diagrams over the standard site: the sheet's size, name and placement
// and the markers at the tips of the displacement legs against numpy (data/pipecomp/pipe-vectors.py), the layers,
// the legend row of an epoch without the point, and a stop between diagrams.

#include "KxNetSheetRecorder.h"
#include "KxPipeCompFixture.h"
#include "KxTestEnv.h"
#include "deformation/KxEpochSet.h"
#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/KxPipeVectorDiagrams.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <map>

namespace kxpipevectordiagramstest
{
// The expected values of the vector sheets, as ReadVectorOracle takes them from the text file: the
// sheet parameters and the marker positions.
struct VectorOracle
{
    // By sheet name, "PLAN" for the vector plan: five values in the order in which the tests
    // collect params 0, 1, 2, 6 and 7.
    std::map<QString, std::vector<double>> records;
    std::map<QString, std::map<QString, std::array<double, 2>>> tips; ///< by epoch, for the plan by "name-epoch"
};

// Reads the expected values into the two maps. A file that cannot be opened is reported with
// EXPECT, since ASSERT needs a function returning void; the oracle then stays empty and the at()
// calls in the tests throw.
VectorOracle ReadVectorOracle()
{
    VectorOracle oracle;
    QFile file(kxtest::DataPath(QStringLiteral("pipecomp/pipe-vectors.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(u' ', Qt::SkipEmptyParts);
        // Both kinds of line have at least five fields; shorter ones, blank lines among them, are
        // passed over so that f[4] below exists.
        if (f.size() < 5) continue;
        // A "record" line holds its numbers from the third field on. Any other line holds the
        // sheet name, a field not read here, the key of the tip, and its x and y.
        if (f[1] == QLatin1String("record"))
            for (int k = 2; k < f.size(); ++k)
                oracle.records[f[0]].push_back(f[k].toDouble());
        else
            oracle.tips[f[0]][f[2]] = {f[3].toDouble(), f[4].toDouble()};
    }
    return oracle;
}

/// The marker symbols of the sheet above the legend box (2.2 cm high for three epochs) by layer: the symbols of the
/// symbol size, not the arrow heads (0.4).
std::map<QString, std::vector<std::array<double, 2>>> VectorMarkers(const KxDrawBase& sheet)
{
    // A layer without a marker gets no entry at all: at() throws for it and count() gives 0, which
    // the test of the missing epoch relies on.
    std::map<QString, std::vector<std::array<double, 2>>> markers;
    for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawSymbol) continue;
        const double* d = KxDrawDesc::Slots(e);
        // With the symbol size of 0.25 that the tests order, a marker passes the limit of 0.3 and
        // an arrow head of 0.4 does not. A test that orders symbols of 0.3 or more would find no
        // markers here.
        if (d[1] > 2.2 && d[3] < 0.3) markers[e->pLayer->GetName()].push_back({d[0], d[1]});
    }
    return markers;
}

// Counts the elements of one type on a layer over the whole sheet, legend and arrow heads
// included, unlike VectorMarkers.
int VectorCountOnLayer(const KxDrawBase& sheet, unsigned type, const QString& layer)
{
    int count = 0;
    for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
        count += e->nType == type && e->pLayer->GetName() == layer ? 1 : 0;
    return count;
}

// The site for the vector diagrams: three epochs taken, the point table built with all points, and
// a recorder for the sheets.
struct VectorSite
{
    VectorSite()
    {
        // Set before the table is built, so that points missing in some epoch, such as P7, also
        // become rows.
        comparison.SetIncludeAll(true);
        EXPECT_EQ(comparison.TakeEpochs({{true, QStringLiteral("01.07.2020"), QStringLiteral("12:00")},
                                         {true, QStringLiteral("01.01.2020"), QString()},
                                         {true, QStringLiteral("01.01.2021"), QString()}}),
                  1);
        EXPECT_EQ(comparison.BuildPointTable(7), 1);
        comparison.SetVectorUnits(0, 0, 3);
    }
    // Gives the table row of a point by its trimmed name, or -1 if the table has no such point.
    std::int64_t Row(const QString& name) const
    {
        for (std::int64_t r = 0; r < comparison.Points().GetRowCount(); ++r)
            if (comparison.Points().GetRowName(r).trimmed() == name) return r;
        return -1;
    }
    // Declared ahead of the comparison, which keeps working with these projects through their
    // addresses; members are destroyed in reverse order, so the projects outlive it.
    std::vector<std::unique_ptr<kxpipecompfixture::EpochProject>> epochs = kxpipecompfixture::Survey();
    KxRecordingFeedback feedback;
    KxPipeComparison comparison{{&epochs[1]->base, &epochs[0]->base, &epochs[2]->base}, feedback};
    kxnettest::SheetRecorder sheets;
};
} // namespace kxpipevectordiagramstest

using namespace kxpipevectordiagramstest;

// Draws one sheet for each of two points, P11 with all three epochs and P7 without the second, and
// checks the sheet parameters, the marker positions and what is left of the missing epoch.
TEST(KxPipeVectorDiagrams, PointDiagramsAgainstNumpy)
{
    VectorSite site;
    const std::int64_t p11 = site.Row(QStringLiteral("P11")), p7 = site.Row(QStringLiteral("P7"));
    // Row gives -1 for an unknown name, which must not get into the order as a row number.
    ASSERT_GE(p11, 0);
    ASSERT_GE(p7, 0) << "P7 lacks the second epoch; with all points it is a row";
    KxPipeVectorDiagrams::Order order;
    order.points = {p11, p7};
    order.types = {0};
    order.vectorScale = 0.5;
    order.symbolSize = 0.25;
    order.labelHeight = 0.2;
    order.title = QStringLiteral("Setzung");
    order.titleInNames = true;
    KxPipeVectorDiagrams diagrams(site.comparison, site.sheets, order);
    KxRecordingFeedback feedback;
    // Two diagrams share the span from 0 to 50, so progress is reported at 25 and at 50.
    ASSERT_TRUE(diagrams.DrawVectorDiagrams(0, 50, feedback));
    EXPECT_EQ(feedback.Percents(), (QList<double>{25, 50}));
    ASSERT_EQ(site.sheets.sheets.size(), 2u);
    const VectorOracle oracle = ReadVectorOracle();
    // In time order, so an epoch number from the file is the index here, although the site takes
    // the July epoch first. An epoch entered without a time of day appears as midnight.
    const QString layers[3] = {"2020_01_01_00_00_00", "2020_07_01_12_00_00", "2021_01_01_00_00_00"};
    const char* names[2] = {"P11", "P7"};
    for (int s = 0; s < 2; ++s) {
        const auto& sheet = *site.sheets.sheets[static_cast<std::size_t>(s)];
        const QString name = QString::fromLatin1(names[s]);
        EXPECT_EQ(sheet.title, QStringLiteral("Setzung - Vector ") + name);
        EXPECT_EQ(sheet.type, 3u);
        EXPECT_TRUE(sheet.ended);
        // The sheets come in the order of the points in the order, so sheet s belongs to names[s];
        // at() throws if the file has no record for it.
        const std::vector<double>& record = oracle.records.at(name);
        const double got[5] = {sheet.params[0], sheet.params[1], sheet.params[2], sheet.params[6], sheet.params[7]};
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(got[k], record[static_cast<std::size_t>(k)], 1e-6) << names[s] << " record " << k;
        EXPECT_EQ(sheet.params[5], sheet.params[2]) << "one scale both ways";
        const auto markers = VectorMarkers(*sheet.store);
        // The key is the epoch number alone, as the sheet shows a single point. Each epoch in the
        // file has to have exactly one marker on its layer, which also rules out a marker drawn
        // twice.
        for (const auto& [key, tip] : oracle.tips.at(name)) {
            const int epoch = key.toInt();
            const auto& onLayer = markers.at(layers[epoch]);
            ASSERT_EQ(onLayer.size(), 1u) << names[s] << " epoch " << epoch;
            EXPECT_NEAR(onLayer[0][0], tip[0], 1e-8) << names[s] << " epoch " << epoch;
            EXPECT_NEAR(onLayer[0][1], tip[1], 1e-8) << names[s] << " epoch " << epoch;
        }
        EXPECT_GT(VectorCountOnLayer(*sheet.store, kDrawPolyline, QStringLiteral("GRID")), 0) << "the unit grid";
        EXPECT_EQ(VectorCountOnLayer(*sheet.store, kDrawSymbol, layers[1]), s == 0 ? 3 : 1)
            << "marker, arrow head and legend symbol; where the point is missing the legend symbol alone";
    }
    // The loop above checks just the epochs that the file lists, so a stray marker in the missing
    // epoch needs this check of its own.
    EXPECT_EQ(VectorMarkers(*site.sheets.sheets[1]->store).count(layers[1]), 0u) << "no marker of P7 in the second epoch";
    const std::vector<QString> texts = kxnettest::Texts(*site.sheets.sheets[0]->store, QStringLiteral("FRAME"));
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("Displacement of point P11 in Millimeters")),
              texts.end());
}

// Both points go on one sheet at 1:500, so the layers of the epochs hold markers of several
// points.
TEST(KxPipeVectorDiagrams, VectorPlanAgainstNumpy)
{
    VectorSite site;
    const std::int64_t p11 = site.Row(QStringLiteral("P11")), p7 = site.Row(QStringLiteral("P7"));
    KxPipeVectorDiagrams::Order order;
    order.points = {p11, p7};
    order.types = {1};
    order.planScale = 500;
    order.vectorScale = 0.5;
    order.symbolSize = 0.25;
    KxPipeVectorDiagrams diagrams(site.comparison, site.sheets, order);
    KxRecordingFeedback feedback;
    ASSERT_TRUE(diagrams.DrawVectorDiagrams(0, 100, feedback));
    ASSERT_EQ(site.sheets.sheets.size(), 1u);
    const auto& sheet = *site.sheets.sheets[0];
    EXPECT_EQ(sheet.title, QStringLiteral("Vector Plan 1 : 500"));
    const VectorOracle oracle = ReadVectorOracle();
    const std::vector<double>& record = oracle.records.at(QStringLiteral("PLAN"));
    const double got[5] = {sheet.params[0], sheet.params[1], sheet.params[2], sheet.params[6], sheet.params[7]};
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(got[k], record[static_cast<std::size_t>(k)], 1e-6) << "record " << k;
    const QString layers[3] = {"2020_01_01_00_00_00", "2020_07_01_12_00_00", "2021_01_01_00_00_00"};
    const auto markers = VectorMarkers(*sheet.store);
    for (const auto& [key, tip] : oracle.tips.at(QStringLiteral("PLAN"))) {
        // The key joins point and epoch: "P11-1" gives "1" after the dash and so the layer of
        // epoch 1.
        const int epoch = key.section(u'-', 1).toInt();
        const auto& onLayer = markers.at(layers[epoch]);
        const auto& wanted = tip; // clang 14 captures no structured binding
        // The points share the epoch's layer and their order on it is not laid down, so any marker
        // within 1e-8 in both directions will do.
        const bool found = std::any_of(onLayer.begin(), onLayer.end(), [&](const auto& m) {
            return std::fabs(m[0] - wanted[0]) < 1e-8 && std::fabs(m[1] - wanted[1]) < 1e-8;
        });
        EXPECT_TRUE(found) << key.toStdString() << " at " << tip[0] << ", " << tip[1];
    }
    // Two points with one marker each. The search above would not notice a first position drawn
    // once for every later epoch.
    EXPECT_EQ(markers.at(layers[0]).size(), 2u) << "each point's first position once";
    const std::vector<QString> texts = kxnettest::Texts(*sheet.store, QStringLiteral("FRAME"));
    for (const char* text : {"P11", "P7", "Vector plan with 2 points (displacements in Millimeters)",
                             "Diagram with plan vectors (2D)"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), QString::fromLatin1(text)), texts.end()) << text;
}

// The order names a pipe and no points, so the name and the outline found on the sheet come from
// the pipe.
TEST(KxPipeVectorDiagrams, APipeInThePlanShowsItsNameAndOutline)
{
    VectorSite site;
    KxPipeVectorDiagrams::Order order;
    order.pipes = {0};
    order.types = {4};
    order.planScale = 100;
    KxPipeVectorDiagrams diagrams(site.comparison, site.sheets, order);
    KxRecordingFeedback feedback;
    ASSERT_TRUE(diagrams.DrawVectorDiagrams(0, 100, feedback));
    ASSERT_EQ(site.sheets.sheets.size(), 1u);
    const auto& sheet = *site.sheets.sheets[0];
    const std::vector<QString> texts = kxnettest::Texts(*sheet.store, QStringLiteral("FRAME"));
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("R1")), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("Diagram with plan vectors (2D) and Z-vectors")),
              texts.end());
    // The vertical pipe's outline seen from above: across its head from one parallel to the other, 0.005 x 70 m
    // either side, at 1:100 0.7 cm in all, centred on the head.
    const double hx = (1005 - sheet.params[0]) * sheet.params[2], hy = (2005 - sheet.params[1]) * sheet.params[5];
    // Counted and not just searched for, so that an outline drawn twice fails as well.
    int outlines = 0;
    for (tagDRAWDESC* e = sheet.store->GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawPolyline || e->pLayer->GetName() != QStringLiteral("FRAME")) continue;
        const double* d = KxDrawDesc::Slots(e);
        // A vertex takes four slots, so the last one starts at 4 * (count - 1): slot 4 for a line
        // of two vertices, slot 8 for three.
        const std::int64_t last = 4 * (KxDrawDesc::VertexCount(e) - 1);
        const bool across = std::fabs(std::hypot(d[0] - d[last], d[1] - d[last + 1]) - 0.7) < 1e-6;
        // The middle between the first and last vertex has to lie on the head, which was converted
        // to sheet centimetres with the sheet's own origin and scales. Vertices in between are not
        // looked at.
        const bool centred =
            std::fabs((d[0] + d[last]) / 2 - hx) < 1e-6 && std::fabs((d[1] + d[last + 1]) / 2 - hy) < 1e-6;
        outlines += across && centred ? 1 : 0;
    }
    EXPECT_EQ(outlines, 1);
}

// Two points would give two sheets; the stop leaves the first one recorded, keeps the second from
// being started and makes the call return false.
TEST(KxPipeVectorDiagrams, AStopEndsTheOrder)
{
    VectorSite site;
    KxPipeVectorDiagrams::Order order;
    order.points = {site.Row(QStringLiteral("P11")), site.Row(QStringLiteral("P12"))};
    order.types = {0};
    KxPipeVectorDiagrams diagrams(site.comparison, site.sheets, order);
    KxRecordingFeedback feedback;
    feedback.StopAtProgress(1);
    EXPECT_FALSE(diagrams.DrawVectorDiagrams(0, 100, feedback));
    EXPECT_EQ(site.sheets.sheets.size(), 1u);
    // The recorder and the feedback of the stopped run are used again: an order without points,
    // pipes or types still succeeds, and the count stays at the one sheet drawn before.
    KxPipeVectorDiagrams none(site.comparison, site.sheets, {});
    EXPECT_TRUE(none.DrawVectorDiagrams(0, 100, feedback)) << "an empty order draws nothing";
    EXPECT_EQ(site.sheets.sheets.size(), 1u);
}
