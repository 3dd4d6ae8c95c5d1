// The pipe comparison's time-distance diagrams over the standard site: the diagram of all points on a linear and on
// a logarithmic time axis with the points' markers against numpy (data/pipecomp/pipe-times.py), its layers and
// legend, the change range, and the diagram of one point.

#include "KxNetSheetRecorder.h"
#include "KxPipeCompFixture.h"
#include "KxTestEnv.h"
#include "deformation/KxEpochSet.h"
#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/KxPipeTimeDiagrams.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <map>

namespace kxpipetimediagramstest
{
// A comparison of three surveys with its epochs taken and its point table built, beside a recorder
// that keeps the sheets drawn from it. Each test makes its own, so the sheet counts start at zero.
struct TimeSite
{
    TimeSite()
    {
        // The July epoch stands before the January one, so the rows are not in time order, just as
        // the constructor below gets project 1 before project 0. The call has to report 1, or the
        // tables that follow would rest on no epochs.
        EXPECT_EQ(comparison.TakeEpochs({{true, QStringLiteral("01.07.2020"), QStringLiteral("12:00")},
                                         {true, QStringLiteral("01.01.2020"), QString()},
                                         {true, QStringLiteral("01.01.2021"), QString()}}),
                  1);
        // Row searches this table, so it has to be built before a test asks for a point.
        EXPECT_EQ(comparison.BuildPointTable(7), 1);
        comparison.SetVectorUnits(0, 0, 3);
    }
    // Turns a point name into the row number that an order's points expect. Names are trimmed
    // before the comparison, so padded names in the table still match; a name that is not there
    // gives -1.
    std::int64_t Row(const QString& name) const
    {
        for (std::int64_t r = 0; r < comparison.Points().GetRowCount(); ++r)
            if (comparison.Points().GetRowName(r).trimmed() == name) return r;
        return -1;
    }
    // The order of these members matters: the comparison takes the addresses of the epochs'
    // projects and is given the feedback, so both are declared before it and destroyed after it.
    std::vector<std::unique_ptr<kxpipecompfixture::EpochProject>> epochs = kxpipecompfixture::Survey();
    KxRecordingFeedback feedback;
    KxPipeComparison comparison{{&epochs[1]->base, &epochs[0]->base, &epochs[2]->base}, feedback};
    kxnettest::SheetRecorder sheets;
};

/// The markers (size 0.1) above the legend on the layer, in drawing order.
std::vector<std::array<double, 2>> TimeMarkers(const KxDrawBase& sheet, const QString& layer)
{
    // The height limit of 3 keeps the legend's symbols out, which lie on the same layers. The
    // order of the elements is kept because the test pairs the k-th marker with the k-th line of
    // the expected file.
    std::vector<std::array<double, 2>> markers;
    for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        const double* d = KxDrawDesc::Slots(e);
        if (e->nType == kDrawSymbol && e->pLayer->GetName() == layer && d[1] > 3) markers.push_back({d[0], d[1]});
    }
    return markers;
}
} // namespace kxpipetimediagramstest

using namespace kxpipetimediagramstest;

// Draws the same two points once on each time axis and compares every marker with the position
// computed beforehand, so that a shift in the scaling of either axis shows up at the epoch where
// it occurs.
TEST(KxPipeTimeDiagrams, AllPointsOnBothTimeAxesAgainstNumpy)
{
    QFile file(kxtest::DataPath(QStringLiteral("pipecomp/pipe-times.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    double height = 0;
    std::map<QString, std::map<QString, std::vector<std::array<double, 2>>>> expected; // axis, point
    while (!in.atEnd()) {
        // A line "height h" gives the sheet height; a line of five fields gives axis, point, a
        // field not read here, x and y. Using value(0) lets a blank line pass, as it yields an
        // empty string where f[0] would be out of range.
        const QStringList f = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (f.value(0) == QLatin1String("height")) height = f[1].toDouble();
        if (f.size() == 5) expected[f[0]][f[1]].push_back({f[3].toDouble(), f[4].toDouble()});
    }
    // An empty or cut file would leave fewer than two axes; it has to fail here, before the
    // lookups with at() below.
    ASSERT_EQ(expected.size(), 2u);
    for (const bool logarithmic : {false, true}) {
        SCOPED_TRACE(logarithmic ? "logarithmic" : "linear");
        // A fresh site for each axis, so the recorder holds just the one sheet of this pass.
        TimeSite site;
        KxPipeTimeDiagrams::Order order;
        order.points = {site.Row(QStringLiteral("P11")), site.Row(QStringLiteral("P12"))};
        order.types = {7};
        order.logarithmic = logarithmic;
        order.distanceScale = 0.5;
        KxPipeTimeDiagrams diagrams(site.comparison, site.sheets, order);
        KxRecordingFeedback feedback;
        // The two numbers bound the progress: a single sheet takes the whole span from 0 to 20 in
        // one step, hence the one report of 20.
        ASSERT_TRUE(diagrams.DrawTimeDistanceDiagrams(0, 20, feedback));
        EXPECT_EQ(feedback.Percents(), (QList<double>{20}));
        ASSERT_EQ(site.sheets.sheets.size(), 1u);
        const auto& sheet = *site.sheets.sheets[0];
        EXPECT_EQ(sheet.title, QStringLiteral("Time-Distance Diagram"));
        EXPECT_DOUBLE_EQ(sheet.params[6], 17.4);
        EXPECT_NEAR(sheet.params[7], height, 1e-9);
        // The point's name is also the name of its layer, so the key of the expected map picks the
        // markers directly.
        for (const auto& [point, markers] : expected.at(logarithmic ? QStringLiteral("log") : QStringLiteral("linear"))) {
            const auto got = TimeMarkers(*sheet.store, point);
            ASSERT_EQ(got.size(), markers.size()) << point.toStdString();
            for (std::size_t k = 0; k < got.size(); ++k) {
                EXPECT_NEAR(got[k][0], markers[k][0], 1e-6) << point.toStdString() << " epoch " << k;
                EXPECT_NEAR(got[k][1], markers[k][1], 1e-6) << point.toStdString() << " epoch " << k;
            }
        }
        const std::vector<QString> texts = kxnettest::Texts(*sheet.store, QStringLiteral("FRAME"));
        for (const char* text : {"Point name", "Zero value = ", "Elevation change (mm)"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), QString::fromLatin1(text)), texts.end()) << text;
    }
}

// One point with two types gives two sheets; the change range is asked for first, without any
// drawing.
TEST(KxPipeTimeDiagrams, ChangeRangeAndTheDiagramOfOnePoint)
{
    TimeSite site;
    KxPipeTimeDiagrams::Order order;
    const std::int64_t p11 = site.Row(QStringLiteral("P11"));
    order.points = {p11};
    order.types = {2, 0};
    KxPipeTimeDiagrams diagrams(site.comparison, site.sheets, order);
    // Both start on the wrong side of zero, so the 0 expected of the smallest change can come only
    // from the call. The first epoch counts as a change of 0: with 0, 4.5 and 18 the range is 18 -
    // 0 = 18.
    double smallest = 1, largest = -1;
    // Elevations rise by 4.5 and 18 mm; eastings by 1 and 2 mm.
    EXPECT_NEAR(diagrams.GetChangeRange(p11, 4, &smallest, &largest), 18, 1e-9);
    EXPECT_EQ(smallest, 0);
    EXPECT_NEAR(diagrams.GetChangeRange(p11, 1, &smallest, &largest), 2, 1e-9);
    KxRecordingFeedback feedback;
    ASSERT_TRUE(diagrams.DrawTimeDistanceDiagrams(0, 100, feedback));
    ASSERT_EQ(site.sheets.sheets.size(), 2u);
    EXPECT_EQ(site.sheets.sheets[0]->title, QStringLiteral("Diagram P11"));
    const std::vector<QString> texts = kxnettest::Texts(*site.sheets.sheets[0]->store, QStringLiteral("FRAME"));
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        QStringLiteral("Change of elevation at point P11 in Millimeters (relating to first epoch)")),
              texts.end());
    // Counts without a height limit, so a symbol anywhere on the sheet on layer P11 would add to
    // the three.
    int values = 0;
    for (tagDRAWDESC* e = site.sheets.sheets[0]->store->GetElements(); e; e = e->pNext)
        values += e->nType == kDrawSymbol && e->pLayer->GetName() == QStringLiteral("P11") ? 1 : 0;
    EXPECT_EQ(values, 3) << "a value point per epoch";
}

TEST(KxPipeTimeDiagrams, TheCalendarOfALinearAxisStaysOnTheSheetItsDaysSpanningTheBand)
{
    // Both diagram kinds: the calendar's ticks stood a centimetre per day apart, the band running out about 400 cm
    // past the 17.4 cm wide sheet.
    TimeSite site;
    KxPipeTimeDiagrams::Order order;
    order.points = {site.Row(QStringLiteral("P11")), site.Row(QStringLiteral("P12"))};
    // The first type puts both points on one sheet, the second draws one sheet for each point: 1 +
    // 2 = 3 sheets.
    order.types = {7, 0};
    order.distanceScale = 0.5;
    KxPipeTimeDiagrams diagrams(site.comparison, site.sheets, order);
    KxRecordingFeedback feedback;
    ASSERT_TRUE(diagrams.DrawTimeDistanceDiagrams(0, 100, feedback));
    ASSERT_EQ(site.sheets.sheets.size(), 3u);
    for (const auto& sheet : site.sheets.sheets) {
        SCOPED_TRACE(sheet->title.toStdString());
        // Without any polyline these start values would pass both limits below; the search for a
        // late tick then fails, so an empty sheet does not get through.
        double left = 1e9, right = -1e9;
        for (const auto& line : kxnettest::Polylines(*sheet->store, QStringLiteral("FRAME")))
            for (const auto& vertex : line) {
                left = std::min(left, vertex[0]);
                right = std::max(right, vertex[0]);
            }
        EXPECT_GE(left, -1e-9);
        EXPECT_LE(right, 17.4 + 1e-9);
        // The band's ticks reach its last centimetres: the year 2021 begins at 1 + 16.4 / 1.05 = 16.62 cm (the span
        // of a year and a day widened by a twentieth at either end).
        bool lateTick = false;
        // A tick is a line of two vertices with the same x. The limit strictly below 17.4 keeps a
        // vertical line on the sheet's right edge from being taken for one.
        for (const auto& line : kxnettest::Polylines(*sheet->store, QStringLiteral("FRAME")))
            lateTick = lateTick || (line.size() == 2 && std::abs(line[0][0] - line[1][0]) < 1e-9 && line[0][0] > 15.5 &&
                                    line[0][0] < 17.4);
        EXPECT_TRUE(lateTick);
    }
}
