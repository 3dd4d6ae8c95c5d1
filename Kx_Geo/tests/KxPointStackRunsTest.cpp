// KxPointStackRuns on the point stack fixture (KxPointStackFixture; reference solutions from
// tests/data/pointstack/pointstack_fixture.py, numpy/scipy): the one-by-one run in position, height and both, the
// polar stacks with their station fitted first, a cancelled and a failing run, and the mask of a single point.

#include "ptstack/KxPointStackRuns.h"

#include "KxPointStackFixture.h"
#include "obs/KxObsData.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxMultiPtMerge.h"
#include "ptstack/KxPointStackCalc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double kRunsTolerance = 1e-4; // 0.1 mm

void RunsTickOnly(KxPointStackCalc& calc, const QStringList& names)
{
    for (KxPointStackCalc::Row& row : calc.Rows())
        row.ticked = names.contains(row.name);
}

bool RunsTicked(const KxPointStackCalc& calc, const QString& name)
{
    const qsizetype row = calc.RowOf(name);
    return row >= 0 && calc.Rows()[row].ticked;
}

/// The point in the working array equals the reference in what the validity asks.
void RunsExpectReference(KxPointStackCalc& calc, const QString& name, std::uint32_t asked)
{
    std::uint32_t validity = 0;
    const std::array<double, 3> xyz = KxPointStackFixture::Coordinates(calc.Working(), name, &validity);
    const KxPointStackFixture::Point ref = KxPointStackFixture::ReferenceOf(qPrintable(name));
    ASSERT_EQ(validity & asked, asked) << qPrintable(name);
    if (asked & 3) {
        EXPECT_NEAR(xyz[0], ref.x, kRunsTolerance) << qPrintable(name);
        EXPECT_NEAR(xyz[1], ref.y, kRunsTolerance) << qPrintable(name);
    }
    if (asked & 4) {
        EXPECT_NEAR(xyz[2], ref.z, kRunsTolerance) << qPrintable(name);
    }
}

std::uint64_t RunsOrigin(KxPointStackCalc& calc, const QString& name)
{
    const std::int64_t index = calc.Working().GetIndex(reinterpret_cast<const char16_t*>(name.utf16()));
    tagPTITEM item;
    calc.Working().GetPoint(index, &item);
    return item.userSlots[0];
}

struct RunsIndividualCase
{
    int mode;
    unsigned asked;
    QStringList ticked;
};

class KxPointStackRunsIndividually : public ::testing::TestWithParam<RunsIndividualCase>
{
};

/// Every ticked point of the fixture comes out at the reference solution, the points computed before it serving
/// as known points (T2 from the station on T1, N2 as a free station); the rows show them and are unticked.
TEST_P(KxPointStackRunsIndividually, ComputesEveryTickedPointAtTheReference)
{
    const RunsIndividualCase& c = GetParam();
    KxPointStackFixture f;
    const std::unique_ptr<KxPointStackCalc> calc = f.MakeCalc();
    calc->mode = c.mode;
    RunsTickOnly(*calc, c.ticked);
    KxPointStackRuns runs(*calc);
    EXPECT_EQ(runs.CalcIndividually(), c.ticked.size());
    for (const QString& name : c.ticked) {
        RunsExpectReference(*calc, name, c.asked);
        EXPECT_FALSE(RunsTicked(*calc, name)) << qPrintable(name);
        EXPECT_EQ(RunsOrigin(*calc, name), KxMultiPtMerge::kAdjusted) << qPrintable(name);
    }
    EXPECT_EQ(calc->positionWritten, (c.asked & 3) ? 1 : 0);
    EXPECT_EQ(calc->heightWritten, (c.asked & 4) ? 1 : 0);
    EXPECT_EQ(f.feedback.Percents().last(), 100.0);
    EXPECT_EQ(f.feedback.EndProgressCalls(), 1);
    EXPECT_TRUE(f.reports.log.contains(QStringLiteral("Load Geo.CalcPointStack2 1")) ||
                f.reports.log.contains(QStringLiteral("Load Geo.CalcPointStack2 0")));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KxPointStackRunsIndividually,
    ::testing::Values(RunsIndividualCase{KxPointStackCalc::kModePosition, 3, {"N1", "N2", "T1", "T2", "P1", "P2"}},
                      RunsIndividualCase{KxPointStackCalc::kModeHeight, 4, {"N1", "N2", "T1", "T2", "P1", "P2", "L1"}},
                      RunsIndividualCase{KxPointStackCalc::kModeBoth, 7, {"N1", "N2", "T1", "T2", "P1", "P2"}}));

/// The first point that cannot be computed ends the run: X1, a station tied to A by one distance only, is chosen
/// before the held-back polar points, fails, and it and the polar points stay ticked.
TEST(KxPointStackRunsTest, AFailingPointEndsTheRun)
{
    KxPointStackFixture f;
    f.Station(QStringLiteral("A"), {KxPointStackFixture::Target(QStringLiteral("X1"), "d", 50, 0, 0)});
    f.Station(QStringLiteral("X1"), {KxPointStackFixture::Target(QStringLiteral("D"), "h", 0, 0, 1.0)});
    const std::unique_ptr<KxPointStackCalc> calc = f.MakeCalc();
    calc->mode = KxPointStackCalc::kModePosition;
    RunsTickOnly(*calc, {"N1", "N2", "T1", "T2", "P1", "P2", "X1"});
    KxPointStackRuns runs(*calc);
    EXPECT_EQ(runs.CalcIndividually(), 4);
    for (const char* name : {"N1", "N2", "T1", "T2"})
        RunsExpectReference(*calc, QString::fromLatin1(name), 3);
    for (const char* name : {"X1", "P1", "P2"})
        EXPECT_TRUE(RunsTicked(*calc, QString::fromLatin1(name))) << name;
    EXPECT_EQ(calc->TickedCount(), 3);
}

/// Cancelling the progress after the first point ends the run there.
TEST(KxPointStackRunsTest, CancelEndsTheRun)
{
    KxPointStackFixture f;
    const std::unique_ptr<KxPointStackCalc> calc = f.MakeCalc();
    calc->mode = KxPointStackCalc::kModePosition;
    RunsTickOnly(*calc, {"N1", "N2", "T1", "T2"});
    f.feedback.StopAtProgress(2);
    KxPointStackRuns runs(*calc);
    EXPECT_EQ(runs.CalcIndividually(), 1);
    RunsExpectReference(*calc, QStringLiteral("N1"), 3);
    EXPECT_EQ(calc->TickedCount(), 3);
    EXPECT_EQ(f.feedback.EndProgressCalls(), 1);
}

/// Mask 7 computes only what the point lacks: a point with a position gets its height and keeps its position; a
/// point with both is not computed.
TEST(KxPointStackRunsTest, OnePointComputesOnlyWhatItLacks)
{
    KxPointStackFixture f;
    const std::unique_ptr<KxPointStackCalc> calc = f.MakeCalc();
    calc->mode = KxPointStackCalc::kModeBoth;
    calc->UpdateMergeMode();
    const KxPointStackFixture::Point n1 = KxPointStackFixture::ReferenceOf("N1");
    calc->FileResult(QStringLiteral("N1"), n1.x + 0.5, n1.y, 0, 3, KxMultiPtMerge::kAdjusted, false);
    KxPointStackRuns runs(*calc);
    const QString name = QStringLiteral("N1");
    ASSERT_TRUE(runs.CalcOnePoint(calc->Working(), name, calc->RowOf(name), true, nullptr));
    std::uint32_t validity = 0;
    const std::array<double, 3> xyz = KxPointStackFixture::Coordinates(calc->Working(), name, &validity);
    EXPECT_EQ(validity, 7u);
    EXPECT_EQ(xyz[0], n1.x + 0.5);
    EXPECT_NEAR(xyz[2], n1.z, 0.01); // from heights observed at a position 0.5 m off
    EXPECT_FALSE(runs.CalcOnePoint(calc->Working(), name, calc->RowOf(name), true, nullptr));
}

/// The n-th value set to the field in the recorded list, NaN when there is none.
double RunsField(const QStringList& log, const char* field, int n)
{
    const QString prefix = QString::fromLatin1(field) + u'=';
    for (const QString& line : log)
        if (line.startsWith(prefix) && n-- == 0) return line.mid(prefix.size()).toDouble();
    return std::nan("");
}

struct RunsPolarCase
{
    int mode;
    unsigned asked;
};

class KxPointStackRunsPolar : public ::testing::TestWithParam<RunsPolarCase>
{
};

/// The polar points P1 and P2, seen from C only, come out at the reference: C's circle is not oriented, so the
/// station is fitted to its known targets B and D first; the points carry C as their origin and the list shows the
/// station and the oriented directions (AZIMR = bearing C -> P from the reference: numpy arctan2 * 63.66197723,
/// 366.38174 and 59.96959 gon).
TEST_P(KxPointStackRunsPolar, FitsTheStationFirst)
{
    const RunsPolarCase& c = GetParam();
    KxPointStackFixture f;
    const std::unique_ptr<KxPointStackCalc> calc = f.MakeCalc();
    calc->mode = c.mode;
    calc->UpdateMergeMode();
    RunsTickOnly(*calc, {"P1", "P2"});
    KxPointStackRuns runs(*calc);
    EXPECT_EQ(runs.CalcPolarStacks(), 2);
    const std::uint64_t stationC = std::uint64_t(calc->Obs()->FindStation(QStringLiteral("C"))) + 1;
    for (const char* name : {"P1", "P2"}) {
        RunsExpectReference(*calc, QString::fromLatin1(name), c.asked);
        EXPECT_EQ(RunsOrigin(*calc, QString::fromLatin1(name)), stationC) << name;
        EXPECT_FALSE(RunsTicked(*calc, QString::fromLatin1(name)));
    }
    const QStringList& log = f.reports.log;
    const qsizetype header = log.indexOf(QStringLiteral("Load Geo.CalcPolarStack1 0"));
    ASSERT_GE(header, 0);
    EXPECT_EQ(log.at(header + 1), QStringLiteral("$NAMES=C"));
    if (c.asked & 3) {
        EXPECT_NEAR(RunsField(log, "EASTS", 0), 1350.0, kRunsTolerance);
        EXPECT_NEAR(RunsField(log, "AZIMR", 0), 366.38174, 1e-5);
        EXPECT_NEAR(RunsField(log, "AZIMR", 1), 59.96959, 1e-5);
    }
    if (c.asked & 4) {
        EXPECT_TRUE(log.contains(QStringLiteral("Load Geo.CalcPolarStack3 0")));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, KxPointStackRunsPolar,
                         ::testing::Values(RunsPolarCase{KxPointStackCalc::kModePosition, 3},
                                           RunsPolarCase{KxPointStackCalc::kModeHeight, 4},
                                           RunsPolarCase{KxPointStackCalc::kModeBoth, 7}));

/// A station whose ticked targets lack what is asked, or that is tied to fewer than two known positions, computes
/// nothing.
TEST(KxPointStackRunsTest, PolarStacksNeedALinkedStationAndATickedTarget)
{
    KxPointStackFixture f(KxPointStackFixture::kPolar);
    const std::unique_ptr<KxPointStackCalc> calc = f.MakeCalc();
    calc->mode = KxPointStackCalc::kModePosition;
    calc->UpdateMergeMode();
    RunsTickOnly(*calc, {"N1"});
    KxPointStackRuns runs(*calc);
    EXPECT_EQ(runs.CalcPolarStacks(), 1); // from A; B then finds it unticked
    RunsExpectReference(*calc, QStringLiteral("N1"), 3);
    RunsTickOnly(*calc, {"N2"}); // no station has N2 as target

    EXPECT_EQ(runs.CalcPolarStacks(), 0);
}
} // namespace
