// The epoch comparison's time-distance diagrams: the change ranges by mask and dimension (hand-worked from the
// fixture's moves), a range without change widened evenly to 2 cm with the zero line in the middle, a change below
// the minimum on the zero line, the logarithmic axis's ticks against numpy (data/deform/epoch-time-axes.py), the
// calendar axis's rows and labels over weeks and decades, and the warning of a diagram higher than a fixed frame.

#include "KxEpochDiagramFixture.h"
#include "deformation/KxEpochTimeDiagrams.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxSymbol.h"
#include "utilities/KxTime.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace kxepochtimediagramstest
{
using kxepochdiagramtest::FourEpochs;
using kxepochdiagramtest::FrameValues;
using kxepochdiagramtest::Symbols;
using Paper = KxEpochDiagramOps::Paper;

/// The x of the vertical lines of the sheet (cm on an identity sheet) that run from y `from` down to `to`.
std::vector<double> Verticals(const KxDrawBase& sheet, double from, double to)
{
    std::vector<double> xs;
    for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawPolyline || KxDrawDesc::VertexCount(e) != 2) continue;
        const double* d = KxDrawDesc::Slots(e);
        if (std::fabs(d[0] - d[4]) < 1e-12 && std::fabs(d[1] - from) < 1e-9 && std::fabs(d[5] - to) < 1e-9)
            xs.push_back(d[0]);
    }
    return xs;
}

double Day(int year, int month, int day)
{
    KxTime t;
    t.SetTime(year, month, day, 0, 0, 0);
    return t.GetTime(0);
}

TEST(KxEpochTimeDiagrams, ChangeRangesByMaskAndDimension)
{
    FourEpochs f;
    struct Case
    {
        int dimension, mask;
        double lo, hi;
    } const cases[] = {
        {0, 1, 0, 10},                  // mm from the first epoch
        {0, 2, 0, 3.1},                 //
        {0, 3, 0, 10.049875621109488},  // plan distance
        {0, 4, 0, 0},                   // no height change
        {1, 1, 0, 8.02747253},          // mm per year from the previous epoch
        {1, 2, -1.39713115, 6.0206044}, //
        {1, 3, 0, 10.034340659285903},  //
    };
    for (const Case& c : cases) {
        f.setup.units = {c.dimension, 0, 6};
        KxEpochTimeDiagrams diagrams(f.setup, f.target, f.reports);
        double lo = 1, hi = -1;
        const double range = diagrams.GetChangeRange(f.setup.rows[0], c.mask, &lo, &hi);
        EXPECT_NEAR(lo, c.lo, 1e-6) << c.dimension << " " << c.mask;
        EXPECT_NEAR(hi, c.hi, 1e-6) << c.dimension << " " << c.mask;
        EXPECT_NEAR(range, c.hi - c.lo, 1e-6);
    }
}

TEST(KxEpochTimeDiagrams, NoChangeWidensTheRangeEvenlyAboutTheZeroLine)
{
    FourEpochs f;
    f.setup.units = {0, 0, 6};
    KxEpochTimeDiagrams diagrams(f.setup, f.target, f.reports);
    ASSERT_EQ(diagrams.DrawPointTimeDistDiagram(f.setup.rows[1], 1), 1);
    ASSERT_EQ(f.target.sheets.sheets.size(), 1u) << "the frame lies on the diagram sheet itself";
    const auto& sheet = *f.target.sheets.sheets[0];
    EXPECT_EQ(sheet.title, QStringLiteral("Diagram B"));
    EXPECT_EQ(sheet.type, 3u);
    // Bottom margin 1.5 and 0.5 below the band: the base line at 2 + 4.5 = 6.5 cm, the plot 2 + 2 cm high.
    const std::vector<kxepochdiagramtest::Symbol> curve = Symbols(*sheet.store, QStringLiteral("B"), 0.1);
    ASSERT_EQ(curve.size(), 4u);
    for (const auto& s : curve)
        EXPECT_NEAR(s.y, 8.5, 1e-9) << "the middle of 6.5 to 10.5";
    EXPECT_EQ(sheet.layers->GetLayer(QStringLiteral("B"), 0)->GetColor(), 0u) << "a point diagram styles no layer";
    ASSERT_EQ(f.target.framed.size(), 1u);
    EXPECT_EQ(f.target.framed[0].frame, f.target.framed[0].diagram);
    EXPECT_NEAR(f.target.framed[0].call.rect[3], 1.5 + 5.5 + 4, 1e-9);
    const QString comment = f.target.comments[sheet.store.get()];
    EXPECT_EQ(comment, QStringLiteral("|||Baugrube|Change in easting at point B in Millimeters|Scale of displacements "
                                      "1 : 1000|1000|0"));
}

TEST(KxEpochTimeDiagrams, ChangeBelowTheMinimumLiesOnTheZeroLine)
{
    FourEpochs f;
    // The third epoch moved A 0.1 mm east of the second: below the minimum of 1 mm.
    KxEpochTimeDiagrams diagrams(f.setup, f.target, f.reports);
    ASSERT_EQ(diagrams.DrawPointTimeDistDiagram(f.setup.rows[0], 1), 1);
    const auto& sheet = *f.target.sheets.sheets[0];
    const auto curve = Symbols(*sheet.store, QStringLiteral("A"), 0.1);
    ASSERT_EQ(curve.size(), 4u);
    // The zero line: where the world's change 0 lies on the sheet.
    const double zero = (0 - sheet.params[1]) * sheet.params[5];
    EXPECT_NEAR(curve[2].y, zero, 1e-9);
    EXPECT_NEAR(curve[0].y, zero, 1e-9);
    EXPECT_GT(curve[1].y, zero + 1e-4) << "8 mm a year at 1 : 1000";
    EXPECT_GT(curve[3].y, zero + 1e-4);
}

TEST(KxEpochTimeDiagrams, LogarithmicTicksLieWhereNumpyPutsThem)
{
    kxnettest::SheetRecorder sheets;
    const double identity[8] = {0, 0, 1, 0, 0, 1, 21, 29.7};
    KxDrawBase& sheet = *sheets.StartSheet(identity, 0, 3, QString());
    const double f = KxEpochTimeDiagrams::DrawLogTimeAxis(sheet, Paper{}, 0, 1000, {2, 5, 15, 3});
    sheet.Close();
    EXPECT_NEAR(f, 5.0, 1e-12);
    const std::vector<double> days = {2.000000000000,  3.505149978320,  4.385606273598,  5.010299956640,
                                      5.494850021680,  5.890756251918,  6.225490200071,  6.515449934960,
                                      6.771212547197,  7.000000000000,  8.505149978320,  9.385606273598,
                                      10.010299956640, 10.494850021680, 10.890756251918, 11.225490200071,
                                      11.515449934960, 11.771212547197, 12.000000000000, 13.505149978320,
                                      14.385606273598, 15.010299956640, 15.494850021680, 15.890756251918,
                                      16.225490200071, 16.515449934960, 16.771212547197, 17.000000000000};
    const std::vector<double> months = {9.385606273598,  10.890756251918, 11.771212547197, 12.395906230238,
                                        12.880456295278, 13.276362525517, 13.611096473670, 13.901056208558,
                                        14.156818820795, 14.385606273598, 15.890756251918, 16.771212547197};
    const std::vector<double> years = {14.811464322282, 16.316614300602};
    const struct
    {
        double top;
        const std::vector<double>* expected;
    } rows[] = {{3, &days}, {4, &months}, {5, &years}};
    for (const auto& row : rows) {
        const std::vector<double> xs = Verticals(sheet, row.top, row.top - 1);
        ASSERT_EQ(xs.size(), row.expected->size()) << row.top;
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], (*row.expected)[i], 1e-9) << row.top << " " << i;
    }
    // Labels at 1, 10, 100 of each unit while the band has room for them.
    EXPECT_EQ(kxnettest::Texts(sheet),
              (std::vector<QString>{"Years", "Months", "Days", "1", "10", "1", "100", "10", "1"}));
}

TEST(KxEpochTimeDiagrams, CalendarAxisOverWeeksHasDaysAndOverDecadesEveryFifthYear)
{
    KxTime september;
    september.SetTime(1985, 9, 1, 0, 0, 0);
    const QString month = september.Format(QStringLiteral("%B"));
    {
        kxnettest::SheetRecorder sheets;
        const double identity[8] = {0, 0, 1, 0, 0, 1, 21, 29.7};
        KxDrawBase& sheet = *sheets.StartSheet(identity, 0, 3, QString());
        // 21 days on 15 cm from 2 September 2024.
        const double t0 = Day(2024, 9, 2);
        KxEpochTimeDiagrams::DrawCalendarAxis(sheet, Paper{0, 0, 15.0 / 21, 1}, t0, t0 + 21, {0, 5, 15, 3});
        std::vector<QString> expected = {"Year", "Month", "Day"};
        for (int day = 2; day <= 22; ++day)
            expected.push_back(QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
        expected.push_back(month);
        expected.push_back(QStringLiteral("2024"));
        EXPECT_EQ(kxnettest::Texts(sheet), expected);
    }
    kxnettest::SheetRecorder sheets;
    const double identity[8] = {0, 0, 1, 0, 0, 1, 21, 29.7};
    KxDrawBase& sheet = *sheets.StartSheet(identity, 0, 3, QString());
    const double t0 = Day(1990, 1, 1);
    const double t1 = Day(2031, 1, 1);
    KxEpochTimeDiagrams::DrawCalendarAxis(sheet, Paper{0, 0, 15 / (t1 - t0), 1}, t0, t1, {0, 5, 15, 3});
    EXPECT_EQ(kxnettest::Texts(sheet), (std::vector<QString>{"Year", "1995", "2000", "2005", "2010", "2015", "2020",
                                                             "2025", "2030"}));
}

TEST(KxEpochTimeDiagrams, CalendarDaysCutByTheAxisAreLabelledOnTheBandOnlyWhereTheirLabelFits)
{
    // Twenty days on 15 cm (0.75 cm a day) from a time of day: the first and last days are cut by the axis, and their
    // labels were centred on whole days, before the band and beyond it. A label is two characters of 0.126 cm.
    struct Case
    {
        double start; ///< the first epoch's time of day (days)
        int labels;   ///< the days labelled
    };
    for (const Case& c : {Case{0.5, 21}, Case{20.0 / 24, 20}}) {
        SCOPED_TRACE(c.start);
        kxnettest::SheetRecorder sheets;
        const double identity[8] = {0, 0, 1, 0, 0, 1, 21, 29.7};
        KxDrawBase& sheet = *sheets.StartSheet(identity, 0, 3, QString());
        const double t0 = Day(2024, 9, 2) + c.start;
        KxEpochTimeDiagrams::DrawCalendarAxis(sheet, Paper{0, 0, 15.0 / 20, 1}, t0, t0 + 20, {0, 5, 15, 3});
        int days = 0;
        for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
            if (e->nType != kDrawText) continue;
            const double x = KxDrawDesc::Slots(e)[KxDrawDesc::kTextX];
            const QString text = QString::fromUtf16(KxDrawBase::GetPointersOfElement(e, nullptr));
            if (text.size() != 2 || !text[0].isDigit()) continue;
            ++days;
            EXPECT_GE(x - 0.126, -1e-9) << text.toStdString();
            EXPECT_LE(x + 0.126, 15.0 + 1e-9) << text.toStdString();
        }
        EXPECT_EQ(days, c.labels);
    }
}

// Each point's curve and its legend row carry the symbol of the point's place in the cycle (1, then 33); the
// single point's diagram, which has no legend, draws its curve with symbol 3.
TEST(KxEpochTimeDiagrams, CurveSymbolsFollowThePointsInTheCycle)
{
    const struct
    {
        bool single;
        QString layer;
        int number;
        std::size_t count; ///< four epochs, and the legend row in the diagram of all points
    } cases[] = {{false, "A", 1, 5}, {false, "B", 33, 5}, {true, "A", 3, 4}};
    for (const auto& c : cases) {
        FourEpochs f;
        KxEpochTimeDiagrams diagrams(f.setup, f.target, f.reports);
        ASSERT_EQ(c.single ? diagrams.DrawPointTimeDistDiagram(f.setup.rows[0], 1) : diagrams.DrawTimeDistDiagram(1),
                  1);
        std::vector<int> numbers;
        for (const tagDRAWDESC* e = f.target.sheets.sheets[0]->store->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawSymbol && e->pLayer->GetName() == c.layer)
                numbers.push_back(static_cast<const KxSymbol*>(e->pResource)->GetNumber());
        EXPECT_EQ(numbers, std::vector<int>(c.count, c.number)) << c.layer.toStdString() << " single " << c.single;
    }
}

TEST(KxEpochTimeDiagrams, DiagramHigherThanAFixedFrameIsWarnedAndDrawnAtItsHeight)
{
    FourEpochs f;
    f.setup.units = {0, 0, 6};
    f.target.frames[QStringLiteral("time.frm")] = FrameValues(0, -5);
    KxEpochTimeDiagrams diagrams(f.setup, f.target, f.reports);
    ASSERT_EQ(diagrams.DrawTimeDistDiagram(1), 1);
    EXPECT_EQ(diagrams.Warnings(), 1);
    ASSERT_EQ(f.reports.log.size(), 1);
    // Legend of two rows 1.7 cm, 0.5 below the band, 5.5 of band and boxes, the plot 4 cm: 11.7 cm.
    EXPECT_EQ(f.reports.log[0],
              QStringLiteral("Error 1 CompEpo: For the diagram Time-Distance Diagram an FRM file with fixed height "
                             "(Parameter R22: 5.0 cm) is used. However, the diagram is higher than this: 11.7 cm. "
                             "Please adapt the scale of the lenghts or the plan height."));
    const auto& sheet = *f.target.sheets.sheets[0];
    EXPECT_NEAR(sheet.params[7], 1.5 + 5 + 1 + 0.5, 1e-9) << "the frame's height";
    const std::vector<QString> names = kxnettest::Texts(*sheet.store);
    EXPECT_NE(std::find(names.begin(), names.end(), QStringLiteral("Point name")), names.end());
    // Each point's layer takes the next colour and line type of the cycles.
    KxLayer* a = sheet.layers->GetLayer(QStringLiteral("A"), 0);
    KxLayer* b = sheet.layers->GetLayer(QStringLiteral("B"), 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetColor(), 0x0000FFu);
    EXPECT_EQ(b->GetColor(), 0x00FF00u);
    EXPECT_EQ(a->GetStyle(), sheet.lineTypes->GetLineType(2, 0));
    EXPECT_EQ(b->GetStyle(), sheet.lineTypes->GetLineType(1, 0));
    EXPECT_NE(std::find(names.begin(), names.end(), QStringLiteral("Change in easting (mm)")), names.end());
    EXPECT_TRUE(f.target.comments[sheet.store.get()].startsWith(
        QStringLiteral("|||Baugrube|Representation of easting changes in Millimeters (relating to first epoch)|")));
}
} // namespace kxepochtimediagramstest
