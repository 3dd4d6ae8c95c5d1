// The pipe comparison's line diagrams over the standard site: the sheet of a line's elevation changes, its
// placement and the epochs' curves against numpy (data/pipecomp/pipe-lines.py), its name, rows and legend, and a stop
// between diagrams; the plot driver running the vector, line and time-distance families in turn.

#include "KxNetSheetRecorder.h"
#include "KxPipeCompFixture.h"
#include "KxTestEnv.h"
#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/KxPipeComparisonPlots.h"
#include "pipecomp/KxPipeLineDiagrams.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <map>

namespace kxpipelinediagramstest
{
struct LineSite
{
    LineSite()
    {
        epochs[1]->Line(QStringLiteral("Mauer"), {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")});
        EXPECT_EQ(comparison.TakeEpochs({{true, QStringLiteral("01.07.2020"), QString()},
                                         {true, QStringLiteral("01.01.2020"), QString()},
                                         {true, QStringLiteral("01.01.2021"), QString()}}),
                  1);
        EXPECT_EQ(comparison.BuildPointTable(7), 1);
        comparison.SetVectorUnits(0, 0, 3);
    }
    /// The index of the wall line in the current project (the pipes' lines come first).
    std::int64_t Wall() const
    {
        const KxProject& current = epochs[1]->base;
        for (std::int64_t line = 0; line < current.GetLineCount(0); ++line)
            if (current.GetLineName(line) == QStringLiteral("Mauer")) return line;
        return -1;
    }
    std::vector<std::unique_ptr<kxpipecompfixture::EpochProject>> epochs = kxpipecompfixture::Survey();
    KxRecordingFeedback feedback;
    KxPipeComparison comparison{{&epochs[1]->base, &epochs[0]->base, &epochs[2]->base}, feedback};
    kxnettest::SheetRecorder sheets;
};
} // namespace kxpipelinediagramstest

using namespace kxpipelinediagramstest;

TEST(KxPipeLineDiagrams, ElevationChangesAgainstNumpy)
{
    LineSite site;
    KxPipeLineDiagrams::Order order;
    order.lines = {site.Wall()};
    ASSERT_GE(order.lines[0], 0);
    order.types = {2};
    order.longitudinalScale = 1000;
    order.verticalScale = 0.5;
    order.title = QStringLiteral("Setzung");
    KxPipeLineDiagrams diagrams(site.comparison, site.sheets, order);
    KxRecordingFeedback feedback;
    ASSERT_TRUE(diagrams.DrawLineDiagrams(0, 30, feedback));
    EXPECT_EQ(feedback.Percents(), (QList<double>{30}));
    ASSERT_EQ(site.sheets.sheets.size(), 1u);
    const auto& sheet = *site.sheets.sheets[0];
    EXPECT_EQ(sheet.title, QStringLiteral("Mauer"));
    QFile file(kxtest::DataPath(QStringLiteral("pipecomp/pipe-lines.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    std::vector<double> record;
    std::map<int, std::vector<std::array<double, 2>>> curves;
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (f.value(0) == QLatin1String("record"))
            for (int k = 1; k < f.size(); ++k)
                record.push_back(f[k].toDouble());
        else if (f.size() == 4)
            curves[f[1].toInt()].push_back({f[2].toDouble(), f[3].toDouble()});
    }
    ASSERT_EQ(record.size(), 6u);
    const double got[6] = {sheet.params[0], sheet.params[1], sheet.params[2], sheet.params[5], sheet.params[6],
                           sheet.params[7]};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(got[k], record[static_cast<std::size_t>(k)], 1e-6) << "record " << k;
    const QString layers[3] = {"2020_01_01", "2020_07_01", "2021_01_01"};
    for (const auto& [epoch, points] : curves) {
        std::vector<std::array<double, 2>> markers;
        for (tagDRAWDESC* e = sheet.store->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawSymbol && e->pLayer->GetName() == layers[epoch] && KxDrawDesc::Slots(e)[0] > 1 - 1e-9 &&
                KxDrawDesc::Slots(e)[1] > 2.2)
                markers.push_back({KxDrawDesc::Slots(e)[0], KxDrawDesc::Slots(e)[1]});
        ASSERT_EQ(markers.size(), points.size()) << "epoch " << epoch;
        for (std::size_t k = 0; k < points.size(); ++k) {
            EXPECT_NEAR(markers[k][0], points[k][0], 1e-6) << "epoch " << epoch << " point " << k;
            EXPECT_NEAR(markers[k][1], points[k][1], 1e-6) << "epoch " << epoch << " point " << k;
        }
    }
    const std::vector<QString> texts = kxnettest::Texts(*sheet.store, QStringLiteral("FRAME"));
    for (const char* text : {"Profile line: Mauer", "Point name", "Zero value", "P2", "Elevation change (mm)"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), QString::fromLatin1(text)), texts.end()) << text;
}

TEST(KxPipeLineDiagrams, AStopEndsTheOrder)
{
    LineSite site;
    KxPipeLineDiagrams::Order order;
    order.lines = {site.Wall()};
    order.types = {0, 1, 2};
    KxPipeLineDiagrams diagrams(site.comparison, site.sheets, order);
    KxRecordingFeedback feedback;
    feedback.StopAtProgress(2);
    EXPECT_FALSE(diagrams.DrawLineDiagrams(0, 90, feedback));
    EXPECT_EQ(site.sheets.sheets.size(), 2u) << "eastings and northings, no elevations";
}

TEST(KxPipeComparisonPlots, TheFamiliesDrawInTurnWithTheirShareOfTheProgress)
{
    LineSite site;
    KxPipeComparisonPlots plots;
    KxRecordingFeedback feedback;
    EXPECT_EQ(plots.DrawComparisonPlots(site.comparison, site.sheets, 0, 90, feedback, nullptr, nullptr), 1)
        << "nothing ordered";
    EXPECT_TRUE(site.sheets.sheets.empty());
    EXPECT_FALSE(plots.GetPlansCreated());
    KxPipeVectorDiagrams::Order vectors;
    vectors.points = {0};
    vectors.types = {0};
    plots.SetVectorOrder(vectors);
    KxPipeLineDiagrams::Order lines;
    lines.lines = {site.Wall()};
    lines.types = {0, 2};
    plots.SetLineOrder(lines);
    KxPipeTimeDiagrams::Order times;
    times.points = {0, 1};
    times.types = {9};
    plots.SetTimeOrder(times);
    EXPECT_EQ(plots.CountSheets(), 5);
    EXPECT_EQ(plots.DrawComparisonPlots(site.comparison, site.sheets, 0, 90, feedback, nullptr, nullptr), 1);
    ASSERT_EQ(site.sheets.sheets.size(), 4u) << "all points share one time-distance diagram";
    EXPECT_TRUE(site.sheets.sheets[0]->title.startsWith(QStringLiteral("Vector "))) << "vectors first";
    EXPECT_EQ(site.sheets.sheets[2]->title, QStringLiteral("Mauer"));
    EXPECT_EQ(site.sheets.sheets[3]->title, QStringLiteral("Time-Distance Diagram")) << "time-distance last";
    EXPECT_EQ(feedback.Percents(), (QList<double>{18, 36, 54, 90})) << "each family's share of its sheets";
    EXPECT_TRUE(plots.GetPlansCreated());
    KxRecordingFeedback stop;
    stop.StopAtProgress(1);
    EXPECT_EQ(plots.DrawComparisonPlots(site.comparison, site.sheets, 0, 90, stop, nullptr, nullptr), 0);
    EXPECT_EQ(site.sheets.sheets.size(), 5u) << "a stop after the vectors draws no line and no time-distance";
}
