// The deformation wizard's time-distance diagrams against numpy (data/deform/make-time-diagram.py): the time
// positions on a calendar axis (5 % margins at both ends) and on a logarithmic one (none at its start), the sheet's
// height and change 0 after the widening of a small range, each row's curve at the scale, velocities since the
// previous epoch holding a point, and the cycles of line types and colours of many rows.

#include "KxDeformationFixture.h"
#include "KxNetPlotSheets.h"
#include "KxNetRegisterResources.h"
#include "KxNetSheetRecorder.h"
#include "deformation/KxDeformaTimeDiagram.h"
#include "deformation/KxEpochDiagramOps.h"
#include "deformation/KxEpochSet.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace kxdeformatimediagramtest
{
using kxdeformationtest::SetProject;

/// Whether a text of A's layer reads the prefix, the value (in any decimals) and " (m)".
bool HasZeroValue(const std::vector<kxnetplotsheets::TextAt>& texts, const QString& prefix, double value)
{
    for (const auto& t : texts) {
        if (t.layer != QStringLiteral("A") || !t.text.startsWith(prefix) || !t.text.endsWith(QStringLiteral(" (m)")))
            continue;
        bool ok = false;
        const double read = t.text.mid(prefix.size()).chopped(4).toDouble(&ok);
        if (ok && std::abs(read - value) < 1e-9) return true;
    }
    return false;
}

double Day(int year, int month, int day)
{
    KxTime t;
    t.SetTime(year, month, day, 0, 0, 0);
    return t.GetTime(0);
}

class KxDeformaTimeDiagramTest : public ::testing::Test
{
public:
    void SetUp() override { KxNetRegisterResources(); }
    /// Three epochs a year apart (the last a day short): A and C in all, B missing in the second.
    void MakeEpochs()
    {
        for (int e = 0; e < 3; ++e)
            projects.push_back(std::make_unique<SetProject>(QStringLiteral("Epoche%1").arg(e)));
        projects[0]->AddPoints({{"A", 0, 0, 100.000}, {"B", 10, 0, 100.010}, {"C", 20, 5, 50.000}});
        projects[1]->AddPoints({{"A", 0.003, 0.004, 99.998}, {"C", 20, 5, 50.004}});
        projects[2]->AddPoints({{"A", 0.006, 0.008, 99.995}, {"B", 10.006, 0.008, 100.001}, {"C", 20, 5, 50.006}});
        Build({Day(2021, 5, 3), Day(2022, 5, 3), Day(2023, 5, 2)});
    }
    void Build(const std::vector<double>& days)
    {
        std::vector<KxProject*> faces;
        const std::vector<KxEpochRow> rows = kxdeformationtest::UsedEpochRows(projects, days, faces);
        set = std::make_unique<KxEpochSet>(faces, feedback);
        ASSERT_EQ(set->BuildEpochs(rows), 1);
        set->SetAllPoints(true);
        ASSERT_EQ(set->MatchPoints(7), 1);
    }
    std::int64_t Row(const QString& name) const
    {
        for (std::int64_t row = 0; row < set->GetRowCount(); ++row)
            if (set->GetRowName(row).trimmed() == name) return row;
        return -1;
    }
    KxDeformaTimeDiagram Diagram(KxCompareLists::Units units = {0, 0, 6}, bool logarithmic = false)
    {
        KxDeformaTimeDiagram::Settings settings;
        settings.title = QStringLiteral("Setzung");
        settings.units = units;
        settings.logarithmic = logarithmic;
        settings.scale = 1;
        return KxDeformaTimeDiagram(*set, sheets, settings);
    }
    /// The only sheet, its elements read in sheet centimetres (as the drawing view shows and prints them).
    kxnettest::SheetRecorder::Sheet& OnlySheet()
    {
        EXPECT_EQ(sheets.sheets.size(), 1u);
        kxnettest::SheetRecorder::Sheet& sheet = *sheets.sheets.back();
        EXPECT_TRUE(sheet.ended);
        placement = sheet.params;
        sheet.params = {0, 0, 1, 0, 0, 1, sheet.params[6], sheet.params[7]};
        return sheet;
    }

    std::vector<std::unique_ptr<SetProject>> projects;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxEpochSet> set;
    kxnettest::SheetRecorder sheets;
    std::array<double, 8> placement{};
};

TEST_F(KxDeformaTimeDiagramTest, AllRowsOnACalendarAxisLieWhereNumpyPutsThem)
{
    MakeEpochs();
    KxDeformaTimeDiagram diagram = Diagram();
    ASSERT_EQ(diagram.DrawTimeDistDiagram({Row("A"), Row("B"), Row("C")}, 4), 1);
    kxnettest::SheetRecorder::Sheet& sheet = OnlySheet();
    EXPECT_EQ(sheet.title, QStringLiteral("Time-Distance Diagram"));
    EXPECT_NEAR(placement[6], 17.4, 1e-12);
    EXPECT_NEAR(placement[7], 13.8, 1e-9) << "the range of 15 mm widened by two steps to 2.1 cm";
    EXPECT_NEAR(placement[2], 100 / 4900.74695122, 1e-12) << "the span covers 16.4 cm";
    EXPECT_NEAR(placement[5], 100, 1e-12);
    // numpy's curves: (x, y) per epoch holding the row.
    const std::vector<std::pair<QString, std::vector<QPointF>>> curves = {
        {QStringLiteral("A"), {{1.74376417234, 9.4}, {9.19160842206, 9.2}, {16.619047619, 8.9}}},
        {QStringLiteral("B"), {{1.74376417234, 9.4}, {16.619047619, 8.5}}},
        {QStringLiteral("C"), {{1.74376417234, 9.4}, {9.19160842206, 9.8}, {16.619047619, 10}}},
    };
    for (const auto& [name, points] : curves) {
        SCOPED_TRACE(name.toStdString());
        const auto symbols = kxnetplotsheets::SymbolsOf(sheet, name);
        // The curve's symbols, then the legend's.
        ASSERT_EQ(symbols.size(), points.size() + 1);
        for (std::size_t k = 0; k < points.size(); ++k) {
            EXPECT_NEAR(symbols[k][0], points[k].x(), 1e-9) << k;
            EXPECT_NEAR(symbols[k][1], points[k].y(), 1e-9) << k;
        }
        const auto lines = kxnetplotsheets::LinesOf(sheet, name);
        ASSERT_EQ(lines.size(), points.size() - 1 + 1) << "a leg between consecutive points, the legend's sample";
        for (std::size_t k = 0; k + 1 < points.size(); ++k) {
            ASSERT_EQ(lines[k].size(), 2u);
            EXPECT_NEAR(lines[k][1].x(), points[k + 1].x(), 1e-9);
            EXPECT_NEAR(lines[k][1].y(), points[k + 1].y(), 1e-9);
        }
    }
    // The zero line runs at change 0 from the value axis to the sheet's edge; each epoch has its vertical line.
    const auto frame = kxnetplotsheets::LinesOf(sheet, QStringLiteral("FRAME"));
    const auto has = [&frame](double x1, double y1, double x2, double y2) {
        for (const auto& l : frame)
            if (l.size() == 2 && std::abs(l[0].x() - x1) < 1e-9 && std::abs(l[0].y() - y1) < 1e-9 &&
                std::abs(l[1].x() - x2) < 1e-9 && std::abs(l[1].y() - y2) < 1e-9)
                return true;
        return false;
    };
    EXPECT_TRUE(has(1, 9.4, 17.4, 9.4));
    EXPECT_TRUE(has(9.19160842206, 7.2, 9.19160842206, 11.3));
    const auto texts = kxnetplotsheets::TextsOf(sheet);
    EXPECT_NE(kxnetplotsheets::Find(texts, QStringLiteral("Change in Elevation (mm)")), nullptr);
    // A's legend: its height in the first epoch (in the program's decimals), then the unit.
    EXPECT_TRUE(HasZeroValue(texts, QString(), 100.0));
    EXPECT_NE(kxnetplotsheets::Find(texts, QStringLiteral("Representation of Elevation changes in Millimeters "
                                                          "(relating to first epoch)")),
              nullptr);
}

TEST_F(KxDeformaTimeDiagramTest, ALogarithmicAxisStartsAtTheFirstEpochWithoutMargin)
{
    MakeEpochs();
    KxDeformaTimeDiagram diagram = Diagram({0, 0, 6}, true);
    ASSERT_EQ(diagram.DrawPointTimeDistDiagram(Row("A"), 4), 1);
    kxnettest::SheetRecorder::Sheet& sheet = OnlySheet();
    EXPECT_EQ(sheet.title, QStringLiteral("Diagram A"));
    const auto symbols = kxnetplotsheets::SymbolsOf(sheet, QStringLiteral("2021_05_03"));
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_NEAR(symbols[0][0], 1, 1e-12);
    const double expected[] = {15.5710176445, 17.2795025913};
    const QString layers[] = {QStringLiteral("2022_05_03"), QStringLiteral("2023_05_02")};
    for (int k = 0; k < 2; ++k) {
        const auto at = kxnetplotsheets::SymbolsOf(sheet, layers[k]);
        ASSERT_EQ(at.size(), 1u) << k;
        EXPECT_NEAR(at[0][0], expected[k], 1e-9) << k;
    }
    const auto texts = kxnetplotsheets::TextsOf(sheet);
    EXPECT_NE(kxnetplotsheets::Find(texts, QStringLiteral("Change of elevation at point A in Millimeters")), nullptr);
    EXPECT_TRUE(HasZeroValue(texts, QStringLiteral("Zero value =  "), 100.0));
    // The joining line of the second pass on the row's layer: two legs.
    EXPECT_EQ(kxnetplotsheets::LinesOf(sheet, QStringLiteral("A")).size(), 2u);
}

TEST_F(KxDeformaTimeDiagramTest, ChangesAndTheTimeSpanFollowTheUnitsAndEdgeCases)
{
    MakeEpochs();
    // The velocity of B's plan distance runs from the first epoch, the previous one holding it.
    double lo = 0;
    double hi = 0;
    EXPECT_NEAR(Diagram({1, 0, 6}).GetChangeRange(Row("B"), 3, lo, hi), 5.01028806584, 1e-9);
    EXPECT_NEAR(hi, 5.01028806584, 1e-9);
    EXPECT_EQ(lo, 0);
    // A, in every epoch, takes its velocity from the epoch before: the last leg is the larger.
    EXPECT_NEAR(Diagram({1, 0, 6}).GetChangeRange(Row("A"), 4, lo, hi), 3.0103021978, 1e-9);
    EXPECT_NEAR(lo, -3.0103021978, 1e-9);
    // Distances are never negative; eastings are.
    // A moved (6, 8, -5) mm in all.
    EXPECT_NEAR(Diagram().GetChangeRange(Row("A"), 7, lo, hi), std::sqrt(36.0 + 64.0 + 25.0), 1e-9);
    EXPECT_EQ(lo, 0);
    EXPECT_NEAR(Diagram().GetChangeRange(Row("A"), 1, lo, hi), 6, 1e-9);
    // The time spans: a calendar axis gets 5 % at both ends, the end's measured on the widened span.
    const KxDeformaTimeDiagram::TimeSpan calendar = Diagram().GetTimeSpan();
    const double first = Day(2021, 5, 3);
    EXPECT_NEAR(calendar.t0, first - 36.45, 1e-9);
    EXPECT_NEAR(calendar.t1, first + 729 + 38.2725, 1e-9);
    EXPECT_FALSE(calendar.logarithmic);
    const KxDeformaTimeDiagram::TimeSpan log = Diagram({0, 0, 6}, true).GetTimeSpan();
    EXPECT_TRUE(log.logarithmic);
    EXPECT_NEAR(log.t0, first, 1e-9);
    EXPECT_NEAR(log.t1, first + 729 + 36.45, 1e-9);
}

TEST_F(KxDeformaTimeDiagramTest, AMotionlessPointLiesFlatInTheMiddleOfItsTwoCentimetres)
{
    for (int e = 0; e < 2; ++e) {
        projects.push_back(std::make_unique<SetProject>(QStringLiteral("Epoche%1").arg(e)));
        projects.back()->AddPoints({{"P", 5, 5, 10}});
    }
    Build({Day(2020, 1, 1), Day(2020, 7, 1)});
    ASSERT_EQ(Diagram().DrawPointTimeDistDiagram(Row("P"), 4), 1);
    kxnettest::SheetRecorder::Sheet& sheet = OnlySheet();
    // 4.5 to the change area, 2 cm of widened range with 1 cm above and below, the header of 2.5.
    EXPECT_NEAR(placement[7], 4.5 + 4 + 2.5, 1e-6);
    const auto lines = kxnetplotsheets::LinesOf(sheet, QStringLiteral("P"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0][0].y(), 4.5 + 2, 1e-6);
    EXPECT_NEAR(lines[0][1].y(), 4.5 + 2, 1e-6);
}

TEST_F(KxDeformaTimeDiagramTest, TheRowsLayersTakeLineTypesInCyclesOfSixAndColoursOfFifteen)
{
    for (int e = 0; e < 2; ++e)
        projects.push_back(std::make_unique<SetProject>(QStringLiteral("Epoche%1").arg(e)));
    std::vector<kxdeformationtest::NamedPoint> first;
    std::vector<kxdeformationtest::NamedPoint> second;
    static const char* names[] = {"P01", "P02", "P03", "P04", "P05", "P06", "P07", "P08",
                                  "P09", "P10", "P11", "P12", "P13", "P14", "P15", "P16"};
    for (int k = 0; k < 16; ++k) {
        first.push_back({names[k], 1.0 * k, 0, 10});
        second.push_back({names[k], 1.0 * k, 0, 10 + 0.001 * k});
    }
    projects[0]->AddPoints(first);
    projects[1]->AddPoints(second);
    Build({Day(2020, 1, 1), Day(2021, 1, 1)});
    std::vector<std::int64_t> rows;
    for (const char* name : names)
        rows.push_back(Row(QString::fromLatin1(name)));
    ASSERT_EQ(Diagram().DrawTimeDistDiagram(rows, 4), 1);
    kxnettest::SheetRecorder::Sheet& sheet = OnlySheet();
    const auto layer = [&sheet](int k) { return sheet.layers->GetLayer(QString::fromLatin1(names[k]), 1); };
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(layer(k), nullptr);
        EXPECT_EQ(layer(k)->GetColor(), KxEpochDiagramOps::EpochColour(k));
    }
    EXPECT_EQ(layer(15)->GetColor(), layer(0)->GetColor());
    EXPECT_NE(layer(14)->GetColor(), layer(0)->GetColor());
    EXPECT_EQ(layer(6)->GetStyle(), layer(0)->GetStyle());
    EXPECT_NE(layer(5)->GetStyle(), layer(0)->GetStyle());
}
} // namespace kxdeformatimediagramtest
