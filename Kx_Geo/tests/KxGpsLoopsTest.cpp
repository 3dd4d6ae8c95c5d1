// The GNSS loop closures: misclosures of a triangle and of repeated baselines, the number of independent loops
// against B − P + C (scipy.sparse.csgraph.connected_components on the graph below: 17 baselines, 12 points,
// 2 parts, 7 loops), loops along closed polylines, and the accuracy fit against numpy.polyfit of |w| on L.

#include "gps/KxGpsLoops.h"
#include "KxObsListFiles.h"
#include "KxObsTestPoints.h"
#include "gps/KxGpsData.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace kxgpsloopstest
{
KxGpsTarget Vector(const QString& rover, double dx, double dy, double dz)
{
    KxGpsTarget t;
    t.name = rover;
    t.flags = kxGpsVector | kxGpsSigmas;
    t.d[0] = dx, t.d[1] = dy, t.d[2] = dz;
    t.s[0] = t.s[1] = t.s[2] = 0.003;
    return t;
}

/// Stations by name with their baselines, in the order given.
struct Baselines
{
    explicit Baselines(const QList<std::pair<QString, QList<KxGpsTarget>>>& stations) : data(&points)
    {
        for (const auto& [name, targets] : stations) {
            KxGpsStationRecord record;
            record.name = name;
            KxGpsStation station(&points, record);
            for (const KxGpsTarget& t : targets)
                station.InsertTarget(station.GetTargetCount(), t);
            data.ReplaceStation(-1, station, -1, false);
        }
    }
    KxObsTestPoints points{{}};
    KxGpsData data;
};

KxGpsTarget VectorWithSigma(const QString& rover, double dx, double dy, double dz, double sigma)
{
    KxGpsTarget t = Vector(rover, dx, dy, dz);
    t.s[0] = t.s[1] = t.s[2] = sigma;
    return t;
}

const QString A = QStringLiteral("A"), B = QStringLiteral("B"), C = QStringLiteral("C");
} // namespace kxgpsloopstest
using namespace kxgpsloopstest;

TEST(KxGpsLoops, TriangleMisclosure)
{
    Baselines b({{A, {Vector(B, 1000.001, 200, -50)}},
                 {B, {Vector(C, -300, 800.002, 40)}},
                 {C, {Vector(A, -700.002, -1000.006, 10)}}});
    KxRecordingFeedback feedback;
    KxGpsLoops loops(b.data, feedback);
    ASSERT_TRUE(loops.Run({}));
    ASSERT_EQ(loops.GetLoops().size(), 1);
    const KxGpsLoop& loop = loops.GetLoops()[0];
    EXPECT_EQ(loop.number, 1);
    ASSERT_EQ(loop.lines.size(), 3);
    // The chain grown from A→B ends at C on the side of A: the walk starts there and runs C-B-A-C.
    EXPECT_EQ(loop.lines[0].name1, C);
    EXPECT_EQ(loop.lines[0].name2, B);
    EXPECT_NEAR(loop.lines[0].d[1], -800.002, 1e-9);
    EXPECT_NEAR(loop.sum[0], 0.001, 1e-9);
    EXPECT_NEAR(loop.sum[1], 0.004, 1e-9);
    EXPECT_NEAR(loop.sum[2], 0, 1e-9);
    // Walked head to tail: every line starts where the previous one ended.
    for (qsizetype i = 1; i < loop.lines.size(); ++i)
        EXPECT_EQ(loop.lines[i].name1, loop.lines[i - 1].name2);
    EXPECT_EQ(loop.lines.last().name2, loop.lines.first().name1);
    // One loop, no repeats: no summary.
    EXPECT_FALSE(loops.GetSummary().written);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxGpsLoops, TriangleOfThreeAndFourMillimetres)
{
    Baselines b(
        {{A, {Vector(B, 1000.003, 200, -50)}}, {B, {Vector(C, -300, 800, 40)}}, {A, {Vector(C, 700, 1000.004, -10)}}});
    KxGpsLoops loops(b.data, KxFeedback::Silent());
    ASSERT_TRUE(loops.Run({}));
    ASSERT_EQ(loops.GetLoops().size(), 1);
    EXPECT_NEAR(loops.GetLoops()[0].diff, 0.005, 1e-9);
}

TEST(KxGpsLoops, RepeatedBaselinesAgainstTheMedianMember)
{
    // A→B twice and B→A once: one group of three, the reverse measurement compared with its sign turned.
    Baselines b({{A, {Vector(B, 100.000, 50, 10), Vector(B, 100.010, 50, 10)}}, {B, {Vector(A, -100.004, -50, -10)}}});
    KxGpsLoops loops(b.data, KxFeedback::Silent());
    EXPECT_FALSE(loops.Run({}));
    ASSERT_EQ(loops.GetRepeatGroups().size(), 1);
    const QList<KxGpsLoopLine>& group = loops.GetRepeatGroups()[0];
    ASSERT_EQ(group.size(), 3);
    EXPECT_TRUE(group[0].reference);
    EXPECT_EQ(group[0].name1, B); // the member of median length 100.004
    EXPECT_NEAR(group[0].d[0], -100.004, 1e-9);
    EXPECT_NEAR(group[1].diff, 0.004, 1e-9);
    EXPECT_NEAR(group[2].diff, 0.006, 1e-9);
    EXPECT_EQ(loops.GetSummary().repeats, 2);
}

TEST(KxGpsLoops, ARepeatWithTheLargerSigmaDoesNotBecomeTheReference)
{
    // A→B measured with 10 mm and with 3 mm per component; the triangle closes exactly with the 3 mm one. The
    // weighted median of two is the member whose partner has the larger sigma, so the 3 mm measurement is the
    // reference; an unweighted median lies half-way and takes the first, the 10 mm one. Expected by hand: the
    // repeat differs by 0.012 m in X, the loop through the reference closes to 0.
    Baselines b({{A, {VectorWithSigma(B, 1000.012, 200, -50, 0.010), VectorWithSigma(B, 1000, 200, -50, 0.003)}},
                 {B, {Vector(C, -300, 800, 40)}},
                 {C, {Vector(A, -700, -1000, 10)}}});
    KxGpsLoops loops(b.data, KxFeedback::Silent());
    ASSERT_TRUE(loops.Run({}));
    ASSERT_EQ(loops.GetRepeatGroups().size(), 1);
    const QList<KxGpsLoopLine>& group = loops.GetRepeatGroups()[0];
    ASSERT_EQ(group.size(), 2);
    EXPECT_TRUE(group[0].reference);
    EXPECT_NEAR(group[0].d[0], 1000, 1e-9);
    EXPECT_NEAR(group[1].d[0], 1000.012, 1e-9);
    EXPECT_NEAR(group[1].diff, 0.012, 1e-9);
    ASSERT_EQ(loops.GetLoops().size(), 1);
    EXPECT_NEAR(loops.GetLoops()[0].diff, 0, 1e-9);
}

TEST(KxGpsLoops, IndependentLoopsNumberBMinusPPlusC)
{
    const std::vector<std::pair<int, int>> edges = {{0, 1},  {1, 2},   {2, 0}, {2, 3}, {3, 4}, {4, 2},
                                                    {4, 5},  {5, 6},   {6, 7}, {7, 5}, {8, 9}, {9, 10},
                                                    {10, 8}, {10, 11}, {1, 3}, {0, 4}, {6, 4}};
    const auto position = [](int p) { return std::array<double, 3>{100.0 * p, 37.0 * p * p, -11.0 * p}; };
    QList<std::pair<QString, QList<KxGpsTarget>>> stations;
    for (const auto& [from, to] : edges) {
        const std::array<double, 3> a = position(from), c = position(to);
        stations.append({QStringLiteral("P%1").arg(from),
                         {Vector(QStringLiteral("P%1").arg(to), c[0] - a[0], c[1] - a[1], c[2] - a[2])}});
    }
    // Two repeats (one reversed) are compared first and do not add loops.
    stations.append({QStringLiteral("P1"), {Vector(QStringLiteral("P0"), -100.002, -37, 11)}});
    stations.append({QStringLiteral("P5"), {Vector(QStringLiteral("P6"), 100, 37.0 * 36 - 37.0 * 25 + 0.001, -11)}});
    Baselines b(stations);
    KxGpsLoops loops(b.data, KxFeedback::Silent());
    ASSERT_TRUE(loops.Run({}));
    EXPECT_EQ(loops.GetSummary().repeats, 2);
    ASSERT_EQ(loops.GetLoops().size(), 17 - 12 + 2);
    std::set<QString> closing;
    for (const KxGpsLoop& loop : loops.GetLoops()) {
        EXPECT_NEAR(loop.diff, 0, 1e-6) << loop.number;
        EXPECT_GE(loop.lines.size(), 3);
        EXPECT_EQ(loop.lines.last().name2, loop.lines.first().name1) << loop.number;
        closing.insert(loop.lines.first().name1 + loop.lines.last().name1);
    }
    EXPECT_TRUE(loops.GetSummary().written);
}

TEST(KxGpsLoops, LoopsWithoutMisclosureGiveZeroAccuracy)
{
    Baselines b({{A, {Vector(B, 1000, 200, -50), Vector(C, 700, 1000, -10)}},
                 {B, {Vector(C, -300, 800, 40)}},
                 {C, {Vector(QStringLiteral("D"), 5, 5, 5)}},
                 {QStringLiteral("D"), {Vector(A, -705, -1005, 5)}}});
    KxGpsLoops loops(b.data, KxFeedback::Silent());
    ASSERT_TRUE(loops.Run({}));
    EXPECT_EQ(loops.GetLoops().size(), 2);
    ASSERT_TRUE(loops.GetSummary().written);
    EXPECT_NEAR(loops.GetSummary().sigma0, 0, 1e-9);
    EXPECT_NEAR(loops.GetSummary().sigma1, 0, 1e-9);
}

TEST(KxGpsLoops, NoLoopIsSaid)
{
    Baselines b({{A, {Vector(B, 1000, 200, -50), Vector(C, 700, 1000, -10)}}});
    KxRecordingFeedback feedback;
    KxGpsLoops loops(b.data, feedback);
    EXPECT_FALSE(loops.Run({}));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21319u);
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Es wurden keine Vektorschleifen gefunden."));
}

TEST(KxGpsLoops, LoopsFromClosedPolylines)
{
    // Baselines A→B, C→B, A→C along the closed line A-B-C-A give +1, −2, −3.
    const QStringList names = {A, B, C, QStringLiteral("X")};
    const QList<std::int64_t> from = {0, 2, 0}, to = {1, 1, 2};
    KxRecordingFeedback feedback;
    const QList<KxGpsPolyline> lines = {{QStringLiteral("L1"), {A, B, C, A}, true},
                                        {QStringLiteral("L2"), {A, B, QStringLiteral("X"), A}, true},
                                        {QStringLiteral("L3"), {A, B, C}, false}};
    const QList<QList<std::int64_t>> loops = KxGpsLoops::BuildLoopsFromLines(lines, names, from, to, feedback);
    ASSERT_EQ(loops.size(), 1);
    EXPECT_EQ(loops[0], QList<std::int64_t>({1, -2, -3}));
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].contains(
        QStringLiteral("Es gibt keine GNSS-Basislinie von Punkt B nach Punkt X in der geschlossenen Linie L2.")));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Von allen geschlossenen Linien konnten 1 nicht verwendet werden. "
                                                     "Nähere Hinweise in der ERR-Datei."));

    // Two baselines of one pair: the first in baseline order.
    const QList<QList<std::int64_t>> twice =
        KxGpsLoops::BuildLoopsFromLines({lines[0]}, names, {0, 1, 2, 0}, {1, 0, 1, 2}, KxFeedback::Silent());
    ASSERT_EQ(twice.size(), 1);
    EXPECT_EQ(twice[0], QList<std::int64_t>({1, -3, -4}));
}

TEST(KxGpsLoops, ClosedLineModeUsesOnlyTheSides)
{
    const QString D = QStringLiteral("D");
    Baselines b({{A, {Vector(B, 100, 0, 0.002), Vector(C, 100, 100, 0)}},
                 {B, {Vector(C, 0, 100, 0)}},
                 {C, {Vector(D, -100, 0, 0)}},
                 {D, {Vector(A, 0, -100, 0)}}});
    KxGpsLoops loops(b.data, KxFeedback::Silent());
    loops.SetPolylines({{QStringLiteral("Q"), {A, B, C, D, A}, true}});
    EXPECT_TRUE(loops.IsLineSegment(B, A));
    EXPECT_FALSE(loops.IsLineSegment(A, C));
    ASSERT_TRUE(loops.Run({1, 0}));
    ASSERT_EQ(loops.GetLoops().size(), 1);
    EXPECT_EQ(loops.GetLoops()[0].lines.size(), 4); // the diagonal A→C is not used
    EXPECT_NEAR(loops.GetLoops()[0].diff, 0.002, 1e-9);
}

TEST(KxGpsLoops, AccuracyFitAgainstPolyfit)
{
    // numpy: b, a = np.polyfit(L, w, 1); sigma0 = a·1000 mm, sigma1 = b·1e6 ppm; clamped cases as the listing does.
    struct Case
    {
        const char* what;
        std::vector<double> L, w;
        double sigma0, sigma1;
    };
    const Case cases[] = {
        {"both non-negative",
         {500, 1200, 2500, 4000, 800},
         {0.004, 0.006, 0.0065, 0.009, 0.0042},
         3.5020525059665886,
         1.3544152744630067},
        {"negative constant: through the origin", {1000, 2000, 3000}, {0.001, 0.004, 0.007}, 0, 2.142857142857143},
        {"negative slope: the mean", {1000, 2000, 3000}, {0.006, 0.005, 0.002}, 4.333333333333333, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxGpsLoops::Samples samples;
        for (std::size_t i = 0; i < c.L.size(); ++i)
            samples.Add(c.w[i], c.L[i]);
        double sigma0 = -1, sigma1 = -1;
        KxGpsLoops::FitAccuracy(samples, sigma0, sigma1);
        EXPECT_NEAR(sigma0, c.sigma0, 1e-9);
        EXPECT_NEAR(sigma1, c.sigma1, 1e-9);
    }
}

// The listing through the program's standard templates in both outputs: every field has its place (any question
// of the report writer fails the test) and the misclosures are shown.
class KxGpsLoopsTemplates : public KxObsListFiles
{
};

TEST_F(KxGpsLoopsTemplates, ListingThroughTheProgramTemplates)
{
    Baselines b({{A, {Vector(B, 1000.003, 200, -50), Vector(B, 1000.005, 200, -50)}},
                 {B, {Vector(C, -300, 800, 40)}},
                 {A, {Vector(C, 700, 1000.004, -10), Vector(QStringLiteral("D"), 5, 5, 5)}},
                 {QStringLiteral("D"), {Vector(C, 695, 995, -15)}}});
    // A warning of the report writer opens its message box.
    kxw::test::ModalDriver modal;
    modal.onModal(5250, [](kxw::test::UiProbe& d) {
        ADD_FAILURE() << d.text(5251).toStdString();
        d.click(IDCANCEL);
    });
    for (int output : {0, 1}) {
        KxRecordingFeedback feedback;
        KxGpsLoops loops(b.data, feedback);
        EXPECT_TRUE(loops.List(Reports(), {0, output}));
        EXPECT_EQ(loops.GetSummary().repeats, 1);
        EXPECT_EQ(loops.GetSummary().loops, 2);
    }
    const QString text = ListText();
    for (const char* shown : {"Schleifenschlüsse und Wiederholungsmessungen", "WGS-Komponenten", "Rechts, Hoch, Höhe",
                              "0.0020000", "Schleife", "Genauigkeitsschätzung"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
}
