// KxNivLineCalc: heights from levelling lines, from the point stack engine, from stations (polar heights) and as
// means of independent heights, the final take-over and the comparison list.
//
// Expected values are worked by hand from the fixtures: a line from 100.000 to 101.010 with rises summing to 1.000
// has the misclosure 0.010, shared linearly with the leg lengths (50, 100, 50 m: +0.0025 at N1, +0.0075 at N2) or
// with their squares (2500, 10000, 2500: +0.010/6 and +0.050/6); the mean of 50.012 and 50.020 is 50.016 with the
// standard deviation of the mean sqrt(2 * 0.004^2 / (2 * 1)) = 0.004, of 50.00 and 50.10 it is 0.05.

#include "ptstack/KxNivLineCalc.h"

#include "KxMultiPtProjectDouble.h"
#include "facade/KxGeoFacade.h"
#include "framework/KxUndoMemory.h"
#include "points/KxPointArray.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <array>

namespace kxnivlinecalctest
{
/// A levelled height difference over the sight length (rough distance) or a measured distance and height difference.
KxObsTarget NivTarget(const char* name, double length, double rise, bool measured = false)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDistance | kxObsHeight;
    t.e = length;
    t.sigmaE = measured ? 0.003 : -1;
    t.dH = rise;
    t.sigmaDH = 0.001;
    return t;
}

struct NivFixture
{
    KxMultiPtProjectDouble project;
    KxGeoFacade geo{project};
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    KxMultiPtMerge merge{project, feedback};
    KxNivLineCalc calc{project, geo, merge, &reports, feedback};

    void Station(const char* name, const QList<KxObsTarget>& targets)
    {
        geo.ReplaceObsStation(-1, KxObsStationRecord{QString::fromLatin1(name), QString(), targets}, -1, 0);
    }
    double Height(const char* name)
    {
        const std::int64_t i = calc.Working().GetIndex(NameOf(name).data());
        double x = 0, y = 0, z = 1e100;
        if (i < 0 || !(calc.Working().GetPoint(i, &x, &y, &z) & 4)) return 1e100;
        return z;
    }
    std::uint64_t Origin(const char* name)
    {
        tagPTITEM item;
        calc.Working().GetPoint(calc.Working().GetIndex(NameOf(name).data()), &item);
        return item.userSlots[0];
    }
    bool Ticked(const char* name) const { return calc.Rows().at(calc.RowOf(QString::fromLatin1(name))).ticked; }
    bool Logged(const QString& line) const { return reports.log.contains(line); }
    /// The values the list set for the field, in order.
    QList<double> Values(const QString& field) const
    {
        QList<double> values;
        for (const QString& line : reports.log)
            if (line.startsWith(field + u'=') && line.size() > field.size() + 1)
                values << line.mid(field.size() + 1).toDouble();
        return values;
    }
    static std::array<char16_t, 17> NameOf(const char* name)
    {
        std::array<char16_t, 17> n{};
        for (int i = 0; name[i] && i < 16; ++i)
            n[i] = char16_t(name[i]);
        return n;
    }
    /// The line A (100.000) - N1 - N2 - B (101.010).
    void Line(bool measured, bool withoutDistance = false)
    {
        project.Add(QStringLiteral("A"), 7, 0, 0, 100.000);
        project.Add(QStringLiteral("B"), 7, 200, 0, 101.010);
        QList<KxObsTarget> legs{NivTarget("N1", 50, 0.300, measured), NivTarget("N2", 100, 0.400, measured),
                                NivTarget("B", 50, 0.300, measured)};
        if (withoutDistance)
            for (KxObsTarget& t : legs)
                t.flags = kxObsHeight, t.e = 0, t.sigmaE = 0;
        Station("A", {legs[0]});
        Station("N1", {legs[1]});
        Station("N2", {legs[2]});
    }
};
} // namespace kxnivlinecalctest

using kxnivlinecalctest::NivFixture;
using kxnivlinecalctest::NivTarget;

TEST(KxNivLineCalc, LevellingLineSharesTheMisclosureByLengthOrSquaredLength)
{
    struct Case
    {
        int legs; ///< 0 rough, 1 measured, 2 no distance (100 m each)
        double n1, n2;
    };
    const Case cases[] = {{0, 100.3025, 100.7075},
                          {1, 100.300 + 0.010 / 6, 100.700 + 0.050 / 6},
                          {2, 100.300 + 0.010 / 3, 100.700 + 0.020 / 3}};
    for (const Case& c : cases) {
        NivFixture f;
        f.Line(c.legs == 1, c.legs == 2);
        ASSERT_EQ(f.calc.Examine(), 4);
        EXPECT_TRUE(f.Ticked("N1"));
        EXPECT_FALSE(f.Ticked("A"));
        EXPECT_EQ(f.calc.Calculate(), 0);
        EXPECT_NEAR(f.Height("N1"), c.n1, 1e-9) << c.legs;
        EXPECT_NEAR(f.Height("N2"), c.n2, 1e-9) << c.legs;
        EXPECT_EQ(f.Origin("N1"), KxMultiPtMerge::kAdjusted);
        EXPECT_FALSE(f.Ticked("N2"));
        EXPECT_FALSE(f.calc.Rows().at(f.calc.RowOf(QStringLiteral("N2"))).height.isEmpty());
        EXPECT_TRUE(f.feedback.Questions().isEmpty());
    }
}

TEST(KxNivLineCalc, TakeOverIsOneUndoGroupWithTheFinalTolerances)
{
    NivFixture f;
    f.Line(false);
    f.calc.Examine();
    f.calc.Calculate();
    ASSERT_EQ(f.calc.Finish(), 1);
    EXPECT_EQ(f.merge.mergeMode, 7u);
    EXPECT_DOUBLE_EQ(f.merge.hzTolerance, 0.3);
    EXPECT_DOUBLE_EQ(f.merge.vtTolerance, 0.5);
    EXPECT_EQ(f.project.GetPointCount(), 4);
    EXPECT_EQ(f.project.groupsStarted, 1);
    EXPECT_NEAR(f.project.GetPoint3D(f.project.GetPointIndex(QStringLiteral("N2"), nullptr)).z, 100.7075, 1e-9);
    f.project.GetUndoMemory()->Undo();
    EXPECT_EQ(f.project.GetPointCount(), 2);
}

TEST(KxNivLineCalc, NothingNewIsNotTakenOver)
{
    NivFixture f;
    f.Line(false);
    f.calc.Examine();
    EXPECT_EQ(f.calc.Finish(), -1);
    EXPECT_EQ(f.project.groupsStarted, 0);
}

TEST(KxNivLineCalc, IndependentHeightsAreMeanedWithTheirSpread)
{
    struct Case
    {
        double rise2;
        double mean;
        double sigma;
        bool warned;
    };
    const Case cases[] = {{1.020, 50.016, 0.004, false}, {1.100, 50.050, 0.050, true}};
    for (const Case& c : cases) {
        NivFixture f;
        f.project.Add(QStringLiteral("S1"), 7, 0, 0, 50.000);
        f.project.Add(QStringLiteral("S2"), 7, 100, 0, 49.000);
        f.Station("S1", {NivTarget("T", 30, 0.012 + (c.warned ? -0.012 : 0))});
        f.Station("S2", {NivTarget("T", 40, c.rise2)});
        f.calc.Examine();
        EXPECT_EQ(f.calc.independent, 1);
        EXPECT_EQ(f.calc.Calculate(), 0);
        EXPECT_NEAR(f.Height("T"), c.mean, 1e-9);
        ASSERT_EQ(f.Values(QStringLiteral("DHEIGHT")).size(), 1);
        EXPECT_NEAR(f.Values(QStringLiteral("DHEIGHT"))[0], c.mean, 1e-9);
        ASSERT_EQ(f.Values(QStringLiteral("SIGMA")).size(), 1);
        EXPECT_NEAR(f.Values(QStringLiteral("SIGMA"))[0], c.sigma, 1e-9);
        const QString warning =
            QStringLiteral("Error 2 PtStack: Die Standardabweichung des Höhenmittels im Punkt T beträgt 0.050 m.");
        EXPECT_EQ(f.Logged(warning), c.warned) << f.reports.log.join(u'\n').toStdString();
        EXPECT_EQ(f.Logged(QStringLiteral("EndSum Bei der Höhenberechnung wurden Warnungen ausgegeben.")), c.warned);
        EXPECT_TRUE(f.feedback.Questions().isEmpty()) << "independent runs tell no remaining count";
    }
}

TEST(KxNivLineCalc, StationTakesItsHeightFromItsTargetsAndCarriesItToTheOthers)
{
    NivFixture f;
    f.project.Add(QStringLiteral("A"), 7, 0, 0, 51.000);
    f.project.Add(QStringLiteral("B"), 7, 100, 0, 52.002);
    f.Station("S", {NivTarget("A", 30, 1.000), NivTarget("B", 30, 2.000), NivTarget("U", 30, 0.500)});
    f.calc.Examine();
    EXPECT_EQ(f.calc.Calculate(), 0);
    EXPECT_NEAR(f.Height("S"), 50.001, 1e-6);
    EXPECT_NEAR(f.Height("U"), 50.501, 1e-6);
    EXPECT_EQ(f.Origin("S"), KxMultiPtMerge::kAdjusted) << "the point stack engine";
    EXPECT_EQ(f.Origin("U"), 1u) << "the first station";
    EXPECT_TRUE(f.Logged(QStringLiteral("$NAME=U")));
}

TEST(KxNivLineCalc, UnreachablePointsAreToldAndStayTicked)
{
    NivFixture f;
    f.project.Add(QStringLiteral("P"), 7, 0, 0, 10.0);
    KxObsTarget distanceOnly = NivTarget("Q", 40, 0, true);
    distanceOnly.flags = kxObsDistance;
    f.Station("P", {distanceOnly});
    f.calc.Examine();
    f.calc.Rows()[f.calc.RowOf(QStringLiteral("P"))].ticked = true; // has its height: unticked, not counted
    EXPECT_EQ(f.calc.Calculate(), 1);
    EXPECT_TRUE(f.Ticked("Q"));
    EXPECT_FALSE(f.Ticked("P"));
    ASSERT_EQ(f.feedback.Questions().size(), 1);
    EXPECT_EQ(f.feedback.Questions()[0].question.textId, 24209u);
    EXPECT_TRUE(f.feedback.Messages()[0].startsWith(
        QStringLiteral("Von den 1 ausgewählten Punkten konnten 1 (noch) nicht berechnet werden.")));
}

TEST(KxNivLineCalc, WithoutAnyHeightTheComputationIsRefused)
{
    NivFixture f;
    f.Station("S", {NivTarget("T", 40, 1.0)});
    f.calc.Examine();
    EXPECT_FALSE(f.calc.CheckHeights());
    ASSERT_EQ(f.feedback.Questions().size(), 1);
    EXPECT_EQ(f.feedback.Questions()[0].question.textId, 24202u);
    EXPECT_TRUE(f.feedback.Messages()[0].startsWith(QStringLiteral("Es müssen mindestens 2 Punkte in Lage")));
}

TEST(KxNivLineCalc, ComparisonMarksDeviationsBySigma)
{
    NivFixture f;
    f.project.Add(QStringLiteral("A"), 7, 0, 0, 100.0);
    f.project.Add(QStringLiteral("B"), 7, 10, 0, 101.0);
    f.project.Add(QStringLiteral("C"), 7, 20, 0, 102.0);
    f.project.Add(QStringLiteral("D"), 7, 30, 0, 103.0);
    f.project.Add(QStringLiteral("E"), 7, 40, 0, 104.0);
    // Deviations 0.004 (4 sigma), 0.006, 0.030 and 0.130 m with sigma 0.001 m; 0.5 m without a sigma.
    KxObsTarget noSigma = NivTarget("E", 10, 3.5);
    noSigma.sigmaDH = 0;
    f.Station("A", {NivTarget("E", 10, 3.996), NivTarget("B", 10, 0.994), NivTarget("C", 10, 1.970),
                    NivTarget("D", 10, 2.870), noSigma});
    f.calc.ReportComparison();
    QStringList remarks;
    for (const QString& line : f.reports.log)
        if (line.startsWith(QStringLiteral("$REMARK="))) remarks << line.mid(8);
    EXPECT_EQ(remarks, (QStringList{"", "?", "??", "???", ""}));
    EXPECT_EQ(f.reports.log.count(QStringLiteral("$SNAME=A")), 1) << "the station on its first row only";
    EXPECT_NEAR(f.Values(QStringLiteral("DIFF")).value(3), 0.130, 1e-9);
}

TEST(KxNivLineCalc, SinglePointReadsItsKnownEndsFromTheWorkingArray)
{
    // The project holds points that no observation names before the observed ones, so their places in the project
    // and in the working array differ. S from A (51.000 - 1.000) and B (52.002 - 2.000): 50.001.
    NivFixture f;
    f.project.Add(QStringLiteral("X1"), 7, 500, 500, 10.000);
    f.project.Add(QStringLiteral("X2"), 7, 600, 500, 20.000);
    f.project.Add(QStringLiteral("A"), 7, 0, 0, 51.000);
    f.project.Add(QStringLiteral("B"), 7, 100, 0, 52.002);
    f.Station("S", {NivTarget("A", 30, 1.000), NivTarget("B", 30, 2.000)});
    f.calc.Examine();
    EXPECT_EQ(f.calc.Calculate(), 0);
    EXPECT_NEAR(f.Height("S"), 50.001, 1e-6);
    EXPECT_EQ(f.Origin("S"), KxMultiPtMerge::kAdjusted);
}

TEST(KxNivLineCalc, SinglePointUsesHeightsComputedEarlierInTheRun)
{
    // N gets 100.500 from A (100.000 + 0.500) and B (101.000 - 0.500); then the station P, which sees only N
    // (rise -1.005), is a single point from a known end that the project does not hold: 100.500 + 1.005 = 101.505.
    NivFixture f;
    f.project.Add(QStringLiteral("A"), 7, 0, 0, 100.000);
    f.project.Add(QStringLiteral("B"), 7, 200, 0, 101.000);
    f.Station("A", {NivTarget("N", 100, 0.500)});
    f.Station("N", {NivTarget("B", 100, 0.500)});
    f.Station("P", {NivTarget("N", 40, -1.005)});
    f.calc.Examine();
    f.calc.independent = 0;
    EXPECT_EQ(f.calc.Calculate(), 0);
    EXPECT_NEAR(f.Height("N"), 100.500, 1e-6);
    EXPECT_NEAR(f.Height("P"), 101.505, 1e-6);
}

namespace kxnivlinecalctest
{
/// Bouguer formula with k2 = 1 and the others 0, no point carrying gravity: every height difference dH becomes
/// dH + (0 * Hm + (10 + 10) / 2 - 0) * dH * 1 / 1000 = 1.01 dH (the assumed mean gravity 10 at both ends).
KxObsOrtho::Params GravityOnly()
{
    KxObsOrtho::Params p;
    p.attributeName = QStringLiteral("G");
    p.method = 0;
    p.coeff[1] = 1;
    p.meanGravity = 10;
    return p;
}
} // namespace kxnivlinecalctest

TEST(KxNivLineCalc, NormalHeightsReduceTheLinesAndTheSinglePoints)
{
    // Line A (100.000) - N1 - N2 - B (101.010) with rises 0.300, 0.400, 0.300: reduced 0.303, 0.404, 0.303 close
    // exactly, so N1 = 100.303 and N2 = 100.707 (as observed the misclosure 0.010 would give 100.3025, 100.7075).
    const KxObsOrtho::Params params = kxnivlinecalctest::GravityOnly();
    NivFixture line;
    line.Line(false);
    line.calc.Examine();
    line.calc.SetNormalHeights(&params);
    EXPECT_EQ(line.calc.Calculate(), 0);
    EXPECT_NEAR(line.Height("N1"), 100.303, 1e-9);
    EXPECT_NEAR(line.Height("N2"), 100.707, 1e-9);

    // S sees A (51.010, rise 1.000 -> 1.010) and B (52.020, rise 2.000 -> 2.020): 50.000 from both; U (rise 0.500
    // -> 0.505) then gets 50.505 from the station.
    NivFixture f;
    f.project.Add(QStringLiteral("A"), 7, 0, 0, 51.010);
    f.project.Add(QStringLiteral("B"), 7, 100, 0, 52.020);
    f.Station("S", {NivTarget("A", 30, 1.000), NivTarget("B", 30, 2.000), NivTarget("U", 30, 0.500)});
    f.calc.Examine();
    f.calc.SetNormalHeights(&params);
    EXPECT_EQ(f.calc.Calculate(), 0);
    EXPECT_NEAR(f.Height("S"), 50.000, 1e-6);
    EXPECT_NEAR(f.Height("U"), 50.505, 1e-6);
    EXPECT_EQ(f.Origin("U"), 1u);

    f.calc.SetNormalHeights(nullptr);
    EXPECT_FALSE(f.calc.NormalHeights().has_value());
}

TEST(KxNivLineCalc, NormalHeightsReduceTheIndependentHeights)
{
    // T from S1 (50.000, rise 0.010 -> 0.0101) and S2 (49.000, rise 1.000 -> 1.010): 50.0101 and 50.010, mean
    // 50.01005; the corrections listed are 0.0001 and 0.010.
    const KxObsOrtho::Params params = kxnivlinecalctest::GravityOnly();
    NivFixture f;
    f.project.Add(QStringLiteral("S1"), 7, 0, 0, 50.000);
    f.project.Add(QStringLiteral("S2"), 7, 100, 0, 49.000);
    f.Station("S1", {NivTarget("T", 30, 0.010)});
    f.Station("S2", {NivTarget("T", 40, 1.000)});
    f.calc.Examine();
    f.calc.SetNormalHeights(&params);
    EXPECT_EQ(f.calc.Calculate(), 0);
    EXPECT_NEAR(f.Height("T"), 50.01005, 1e-9);
    const QList<double> corrections = f.Values(QStringLiteral("CORR"));
    ASSERT_EQ(corrections.size(), 2);
    EXPECT_NEAR(corrections[0], 0.0001, 1e-6);
    EXPECT_NEAR(corrections[1], 0.010, 1e-6);
}

TEST(KxNivLineCalc, ComparisonListsTheNormalHeightDifferences)
{
    // A (0, 0, 100) to B (0, 1000, 101) with k1 = 2 and no gravity term: f = 1000 * 2 * 100.5 / 10^6 = 0.201, so the
    // rise 0.799 reduces to 1.000 and agrees with the heights; as observed it would differ by 0.201 ("???").
    KxObsOrtho::Params params;
    params.method = 0;
    params.coeff[0] = 2;
    NivFixture f;
    f.project.Add(QStringLiteral("A"), 7, 0, 0, 100.0);
    f.project.Add(QStringLiteral("B"), 7, 0, 1000, 101.0);
    f.Station("A", {NivTarget("B", 1000, 0.799)});
    f.calc.Examine();
    f.calc.SetNormalHeights(&params);
    f.calc.ReportComparison();
    EXPECT_NEAR(f.Values(QStringLiteral("DHRED")).value(0), 1.000, 1e-9);
    EXPECT_NEAR(f.Values(QStringLiteral("DIFF")).value(0), 0.000, 1e-9);
    EXPECT_TRUE(f.Logged(QStringLiteral("$REMARK=")));
}
