// PtStack: the point stack engine against scipy least-squares references on synthetic points with planted
// blunders (data/ptstack/ptstack_oracle.py, fixed seed), and its stages on small hand-made tables.

#include "ptstack/PtStack.h"

#include "KxObsTestPoints.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTable.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QMap>
#include <cmath>
#include <map>

namespace
{
/// The known points of the synthetic project, in the order of both point tables.
const QList<KxObsTestPoints::Point> kStackKnown = {{"A", -1, 0, 0, 100},    {"B", -1, 800, 50, 110},
                                                   {"C", -1, 750, 700, 95}, {"D", -1, -50, 650, 105},
                                                   {"E", -1, 400, -300, 120}, {"F", -1, 1200, 400, 90}};

// Filled positionally from fields 2 to 7 of a "REF" line, so the member order must stay the order
// in which the oracle prints its values.
struct StackReference
{
    double x, y, z, s0, major, minor;
};

/// The synthetic project: both point tables, the terrestrial observations and the GNSS baselines of the
/// oracle's lines.
class StackProject
{
public:
    // The loader lambda captures this and the observation store holds the address of m_obsPoints,
    // so a project has to stay where it was built; a copy would go on using the members of the
    // first object.
    explicit StackProject(const QList<KxObsTestPoints::Point>& known)
        : m_obsPoints(known), m_data(&m_obsPoints), m_points(1000, 0)
    {
        int mode = 0;
        for (const KxObsTestPoints::Point& p : known) {
            // Validity 7 stands for a point with position and height, 3 for position only; a z of
            // 1e99 or more marks a missing height. The points in kStackKnown all have heights and
            // so get 7.
            const std::uint32_t validity = p.z < 1e99 ? 7 : 3;
            m_points.AddPoint(reinterpret_cast<const char16_t*>(p.name.utf16()), validity, p.x, p.y, p.z, nullptr,
                              nullptr, -1, &mode, 1);
        }
        // Supplies the baselines that touch the point asked for, at either end. Records number the
        // known points from 1 and use 0 for the new point: for N3 a baseline from F, the sixth
        // point, becomes from 6, to 0. The return value counts component records, not baselines.
        m_gnss = [this](const QString& name, unsigned mask, KxObsTable& table, int) {
            std::int64_t added = 0;
            for (const Baseline& b : m_baselines) {
                if (b.station != name && b.target != name)
                    continue;
                const std::int64_t from = b.station == name ? 0 : m_obsPoints.FindPoint(b.station) + 1;
                const std::int64_t to = b.target == name ? 0 : m_obsPoints.FindPoint(b.target) + 1;
                // The mask picks a range of component indices: 4 gives only index 2 (height), 3
                // gives 0 and 1 (plan), 7 gives 0 to 2, so one baseline adds one, two or three
                // records.
                const int first = (mask & 7) == 4 ? 2 : 0;
                const int last = (mask & 7) == 3 ? 1 : 2;
                for (int c = first; c <= last; ++c, ++added)
                    table.Add(KxNetObs{kxNetBaseline, 0, from, to, b.d[c], b.sigma}, 0);
            }
            return added;
        };
    }

    /// Takes one "OBS station target kind values... sigma" line.
    void AddLine(const QStringList& f)
    {
        const QString station = f[1];
        const QString kind = f[3];
        const double sigma = f.last().toDouble();
        // Baselines leave here and never reach m_order or m_targets: they get to the calculation
        // through the loader, while the other kinds go through the observation store.
        if (kind == QLatin1String("B")) {
            m_baselines.append({station, f[2], {f[4].toDouble(), f[5].toDouble(), f[6].toDouble()}, sigma});
            return;
        }
        KxObsTarget t;
        t.name = f[2];
        // The sigma of the line goes into sigmaDH only. Distances and directions get these fixed
        // values whatever the line says, and the last branch below sets sigmaE once more.
        t.sigmaE = 0.003;
        t.sigmaHz = 0.0003;
        t.sigmaDH = sigma;
        if (kind == QLatin1String("P")) {
            t.flags = kxObsDistance | kxObsDirection;
            t.e = f[4].toDouble();
            t.hz = f[5].toDouble();
        } else if (kind == QLatin1String("R")) {
            t.flags = kxObsDirection;
            t.hz = f[4].toDouble();
        } else if (kind == QLatin1String("E")) {
            t.flags = kxObsDistance;
            t.e = f[4].toDouble();
        } else if (kind == QLatin1String("Z")) {
            t.flags = kxObsZenith;
            t.dH = f[4].toDouble();
        } else {
            // Every kind letter not handled above ends here as a height difference. "L"
            // additionally sets the distance flag and puts -2 where the others have a standard
            // deviation, without setting a distance t.e.
            t.flags = kxObsHeight | (kind == QLatin1String("L") ? kxObsDistance : 0u);
            t.sigmaE = kind == QLatin1String("L") ? -2 : 0.003;
            t.dH = f[4].toDouble();
        }
        // A QHash has no dependable iteration order, so the order of first appearance is kept
        // separately and Finish adds the stations in the same sequence on each run.
        if (!m_order.contains(station))
            m_order.append(station);
        m_targets[station].append(t);
    }
    /// Hands the stations to the observation store.
    void Finish()
    {
        // A failing ASSERT_EQ leaves only this function. SetUp calls it last, and GoogleTest does
        // not run a test body after a fatal failure in SetUp, so no test works on a half-filled
        // store.
        KxRecordingFeedback feedback;
        for (const QString& station : m_order)
            ASSERT_EQ(m_data.AddStation({station, QString(), m_targets[station]}, true, feedback), 1) << qPrintable(station);
    }

    KxPointArray& Points() { return m_points; }
    const KxObsData& Data() const { return m_data; }
    const PtStack::GnssLoader& Gnss() const { return m_gnss; }

private:
    // The components d run from station to target, plan in d[0] and d[1], height in d[2]; the
    // loader's index range relies on this order.
    struct Baseline
    {
        QString station;
        QString target;
        double d[3];
        double sigma;
    };
    // Members are initialised in the order of declaration, so m_obsPoints has to stay ahead of
    // m_data, which is given its address.
    KxObsTestPoints m_obsPoints;
    KxObsData m_data;
    KxPointArray m_points;
    QStringList m_order;
    QHash<QString, QList<KxObsTarget>> m_targets;
    QList<Baseline> m_baselines;
    PtStack::GnssLoader m_gnss;
};

// GoogleTest builds a new fixture for each test, so the oracle runs again every time and no test
// sees tables or answers left by another.
class PtStackOracle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString missing, error;
        const QStringList lines = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("ptstack/ptstack_oracle.py")),
                                                          {}, missing, error);
        // Something missing for the Python run skips the test, while a script that ran into an
        // error fails it.
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        for (const QString& line : lines) {
            // value(0) yields an empty string for a blank line, where f[0] would be out of range;
            // lines with any other first word are ignored.
            const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
            if (f.value(0) == QLatin1String("OBS"))
                m_project.AddLine(f);
            else if (f.value(0) == QLatin1String("REF"))
                m_references[f[1]] = {f[2].toDouble(), f[3].toDouble(), f[4].toDouble(),
                                      f[5].toDouble(), f[6].toDouble(), f[7].toDouble()};
        }
        // One reference each for N1, N2 and N3. Without this check an absent name would show up
        // later as a default value in the comparisons.
        ASSERT_EQ(m_references.size(), 3);
        m_project.Finish();
    }

    StackProject m_project{kStackKnown};
    QMap<QString, StackReference> m_references;
};

/// The switched-off records of a table as "kind:from:to".
QStringList StackSwitchedOff(const KxObsTable& table)
{
    // A negative group is the mark of a switched-off record; the record itself stays in the table.
    QStringList off;
    for (qsizetype k = 0; k < table.GetCount(); ++k) {
        const KxNetObs& o = table.GetObs(k);
        if (o.group < 0)
            off.append(QStringLiteral("%1:%2:%3").arg(o.type).arg(o.from).arg(o.to));
    }
    // The component records of one baseline have the same kind and ends, so three entries "9:6:0"
    // shrink to one and the expected lists need just one text per blunder.
    off.removeDuplicates();
    return off;
}
} // namespace

TEST_F(PtStackOracle, EachBlunderIsSwitchedOffAndTheRestIsTheLeastSquaresSolution)
{
    // N1: the distance to C (point 3) and the height difference to B (point 2); N2: the levelled height
    // difference from D (point 4); N3: the baseline from F (point 6), all three of its components.
    const std::map<QString, QStringList> blunders = {{QStringLiteral("N1"), {"3:0:3", "7:0:2"}},
                                                     {QStringLiteral("N2"), {"6:4:0"}},
                                                     {QStringLiteral("N3"), {"9:6:0"}}};
    for (const auto& [name, expectedOff] : blunders) {
        const StackReference ref = m_references.value(name);
        KxObsTable plain;
        KxObsTable working;
        PTSTACKPOS result;
        PTSTACKSTAT stat;
        int goOn = 0;
        KxRecordingFeedback feedback;
        // The answer 1 means going on. Because goOn starts at 0 the question has to be asked, and
        // the answer is expected back in goOn at the end.
        feedback.SetDefaultAnswer(1);
        ASSERT_EQ(PtStack::Calculate(name, m_project.Points(), &m_project.Data(), &m_project.Gnss(), plain, working,
                                     0, 0, result, 7, stat, 1, &goOn, nullptr, feedback),
                  1)
            << qPrintable(name);
        // Which records were dropped is checked first: the reference figures can only be met if
        // exactly the planted blunders are left out.
        EXPECT_EQ(StackSwitchedOff(working), expectedOff) << qPrintable(name);
        EXPECT_NEAR(result.x1, ref.x, 1e-4) << qPrintable(name);
        EXPECT_NEAR(result.y1, ref.y, 1e-4) << qPrintable(name);
        EXPECT_NEAR(result.z1, ref.z, 1e-4) << qPrintable(name);
        // Position is compared absolutely to 0.1 mm, the accuracy figures relative to their own
        // size, since their magnitude differs from point to point.
        EXPECT_NEAR(stat.s0, ref.s0, 1e-6 * ref.s0) << qPrintable(name);
        EXPECT_NEAR(stat.major, ref.major, 1e-6 * ref.major) << qPrintable(name);
        EXPECT_NEAR(stat.minor, ref.minor, 1e-6 * ref.minor) << qPrintable(name);
        // Switching off marks records in the working table but removes none, so both tables keep
        // the same length.
        EXPECT_EQ(plain.GetCount(), working.GetCount()) << qPrintable(name);
        // the run asked once whether to go on with the faulty data, and went on
        ASSERT_EQ(feedback.Questions().size(), 1) << qPrintable(name);
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("PtStack"));
        EXPECT_EQ(feedback.Messages()[0],
                  QStringLiteral("Bei der Berechnung des Punktes %1 wurden Fehler im Datenmaterial gefunden.").arg(name));
        EXPECT_EQ(goOn, 1);
    }
}

TEST_F(PtStackOracle, CancellingTheQuestionFailsAndAGivenAnswerIsNotAskedAgain)
{
    KxObsTable plain;
    KxObsTable working;
    PTSTACKPOS result;
    PTSTACKSTAT stat;
    int goOn = 0;
    KxRecordingFeedback feedback;
    // Only the next question gets this answer. The first call is therefore cancelled, returns 0
    // and leaves goOn at 0.
    feedback.AnswerNext(-2); // "Abbrechen"
    EXPECT_EQ(PtStack::Calculate(QStringLiteral("N1"), m_project.Points(), &m_project.Data(), nullptr, plain, working,
                                 0, 0, result, 3, stat, 1, &goOn, nullptr, feedback),
              0);
    EXPECT_EQ(goOn, 0);
    // With goOn already 1 the same faulty data is calculated without asking. The recorder is
    // shared by both calls, so the final count of 1 covers the two together.
    goOn = 1;
    EXPECT_EQ(PtStack::Calculate(QStringLiteral("N1"), m_project.Points(), &m_project.Data(), nullptr, plain, working,
                                 0, 0, result, 3, stat, 1, &goOn, nullptr, feedback),
              1);
    EXPECT_EQ(feedback.Questions().size(), 1);
}

namespace
{
/// A plan-only project of two known points 100 m apart, for the table cases.
class PtStackTables : public ::testing::Test
{
protected:
    // The order of adding gives A, B and C the numbers 1, 2 and 3 used in the records below; their
    // heights 10, 12 and 14 matter to the height tests.
    PtStackTables() : m_points(1000, 0)
    {
        int mode = 0;
        m_points.AddPoint(u"A", 7, 0, 0, 10, nullptr, nullptr, -1, &mode, 1);
        m_points.AddPoint(u"B", 7, 100, 0, 12, nullptr, nullptr, -1, &mode, 1);
        m_points.AddPoint(u"C", 7, 0, 100, 14, nullptr, nullptr, -1, &mode, 1);
    }
    // from and to follow the numbering of the records, 0 for the new point. set separates
    // direction sets, and the same sigma of 0.003 goes into every record.
    static void AddTo(KxObsTable& table, int kind, std::int64_t from, std::int64_t to, double value, int set = 0)
    {
        table.Add(KxNetObs{kind, 0, from, to, value, 0.003}, set);
    }
    /// Two distances from A and B to the point (50, 40).
    KxObsTable TwoDistances() const
    {
        // Both radii are about 64.03 m around (0, 0) and (100, 0), so the circles meet at (50, 40)
        // and at (50, -40), and nothing in the table prefers one of them.
        KxObsTable table;
        AddTo(table, kxNetDistance, 1, 0, std::hypot(50.0, 40.0));
        AddTo(table, kxNetDistance, 2, 0, std::hypot(50.0, 40.0));
        return table;
    }
    KxPointArray m_points;
};
} // namespace

TEST_F(PtStackTables, TwoDistancesGiveTwoMirrorSolutionsOfEqualSupport)
{
    KxObsTable table = TwoDistances();
    PTSTACKPOS result;
    ASSERT_EQ(PtStack::FindApproxPosition(QStringLiteral("N"), m_points, table, result, 3, nullptr), 2);
    EXPECT_NEAR(result.x1, 50, 1e-9);
    EXPECT_NEAR(result.x2, 50, 1e-9);
    // The order of two equally supported solutions is left open: only the size of y and the mirror
    // relation are checked.
    EXPECT_NEAR(std::fabs(result.y1), 40, 1e-9);
    EXPECT_NEAR(result.y1 + result.y2, 0, 1e-9);
}

TEST_F(PtStackTables, CalcPositionTakesTheSolutionNearerToThePreviousPosition)
{
    for (const double previous : {-30.0, 30.0}) {
        // The table is passed as modifiable, so each pass starts with a new one. The previous
        // position goes in through result, which the call then overwrites: y = -30 has to lead to
        // -40, y = 30 to +40.
        KxObsTable table = TwoDistances();
        PTSTACKPOS result;
        result.x1 = 50;
        result.y1 = previous;
        PTSTACKSTAT stat;
        ASSERT_EQ(PtStack::CalcPosition(QStringLiteral("N"), m_points, table, 3, result, stat, 1, nullptr, false), 1);
        EXPECT_NEAR(result.x1, 50, 1e-9);
        EXPECT_NEAR(result.y1, previous < 0 ? -40 : 40, 1e-9);
    }
}

TEST_F(PtStackTables, AsManyEquationsAsUnknownsGiveNoAccuracy)
{
    // two distances and a direction set of one direction at the point: the set cancels itself and counts as one
    // observation and one unknown
    KxObsTable table = TwoDistances();
    // The direction from the new point to C can take any value: the unknown orientation of its set
    // absorbs it, giving three observations for x, y and orientation.
    AddTo(table, kxNetDirection, 0, 3, 123.4, 1);
    PTSTACKPOS result;
    // The start is 0.5 m from (50, 40), so meeting 1e-7 shows that the adjustment moved the point
    // and did not just hand the start back.
    result.x1 = 50.3;
    result.y1 = 39.6;
    PTSTACKSTAT stat;
    // Preset to 1 so that the zeros expected below must have been written by the call.
    stat.s0 = stat.major = stat.minor = stat.sigmaX = 1;
    ASSERT_EQ(PtStack::AdjustPosition(QStringLiteral("N"), result, m_points, table, stat, 3, false), 1);
    EXPECT_NEAR(result.x1, 50, 1e-7);
    EXPECT_NEAR(result.y1, 40, 1e-7);
    EXPECT_EQ(stat.s0, 0);
    EXPECT_EQ(stat.sigmaX, 0);
    EXPECT_EQ(stat.major, 0);
    EXPECT_EQ(stat.minor, 0);
}

TEST_F(PtStackTables, CalculateLeavesTwoDistancesAmbiguous)
{
    // The observation store gets the same three points in the same order as m_points, so that a
    // point number means the same point in both.
    KxObsTestPoints obsPoints({{"A", -1, 0, 0, 10}, {"B", -1, 100, 0, 12}, {"C", -1, 0, 100, 14}});
    KxObsData data(&obsPoints);
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.AddStation({QStringLiteral("A"), QString(), {ObsTestTarget("N", kxObsDistance, std::hypot(50.0, 40.0), 0)}},
                              true, feedback),
              1);
    ASSERT_EQ(data.AddStation({QStringLiteral("B"), QString(), {ObsTestTarget("N", kxObsDistance, std::hypot(50.0, 40.0), 0)}},
                              true, feedback),
              1);
    KxObsTable plain;
    KxObsTable working;
    PTSTACKPOS result;
    PTSTACKSTAT stat;
    EXPECT_EQ(PtStack::Calculate(QStringLiteral("N"), m_points, &data, nullptr, plain, working, 0, 0, result, 3, stat, 1,
                                 nullptr, nullptr, feedback),
              2);
    EXPECT_NEAR(std::fabs(result.y1), 40, 1e-6);
    EXPECT_NEAR(result.y1 + result.y2, 0, 1e-6);
    EXPECT_EQ(stat.s0, 0);
    // Two solutions are reported through the return value 2 and do not count as faulty data, so
    // the user is not asked.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(PtStackTables, ThePositionTolerancePoolsAtFiveTimesItself)
{
    // two baselines (east and north) whose positions for the point lie `apart` metres apart in east
    struct Case
    {
        double apart;
        bool givenPair;
        int found;
    };
    // With the pair {0.3, 0.5} the limit is 5 * 0.3 = 1.5 m: 1.2 m pools, 1.6 m does not. Five
    // times the second value would be 2.5 m and would pool both, so the cases also fix which value
    // applies. Without a pair 1.2 m stays apart and 0.25 m pools.
    const Case cases[] = {{1.2, true, 1}, {1.6, true, 2}, {1.2, false, 2}, {0.25, false, 1}};
    for (const Case& c : cases) {
        KxObsTable table;
        // No axis is passed with a record, so only the order tells east from north within a
        // baseline. From A the point is (50, 40), from B it is (100 - 50 + apart, 40).
        AddTo(table, kxNetBaseline, 1, 0, 50);
        AddTo(table, kxNetBaseline, 1, 0, 40);
        AddTo(table, kxNetBaseline, 2, 0, -50 + c.apart);
        AddTo(table, kxNetBaseline, 2, 0, 40);
        PTSTACKPOS result;
        const double pair[2] = {0.3, 0.5};
        EXPECT_EQ(PtStack::FindApproxPosition(QStringLiteral("N"), m_points, table, result, 3,
                                              c.givenPair ? pair : nullptr),
                  c.found)
            << c.apart;
        if (c.found == 1) {
            // Both baselines weigh the same, so the pooled position is their mean: 1.2 m apart
            // gives 50.6.
            EXPECT_NEAR(result.x1, 50 + c.apart / 2, 1e-9) << c.apart;
        }
    }
}

TEST_F(PtStackTables, HeightsComeFromTheLargestPool)
{
    // three heights of about 20 m and one of 21.2 m; levelled differences weigh ten times the others
    KxObsTable table;
    AddTo(table, kxNetLevelled, 1, 0, 10.0);  // 20.0
    // A difference runs from the first to the second point, so observed from the new point it is
    // subtracted: 12 - (-9) = 21.0. The baseline below likewise gives 12 + 7.98 = 19.98.
    AddTo(table, kxNetHeight, 0, 2, -9.0);    // 21.0 alone
    AddTo(table, kxNetHeight, 3, 0, 6.11);    // 20.11
    AddTo(table, kxNetBaseline, 0, 2, -7.98); // 19.98 from a height component
    PTSTACKPOS result;
    double sigma = -1;
    ASSERT_EQ(PtStack::CalcHeight(QStringLiteral("N"), m_points, table, result, 4, &sigma, nullptr), 1);
    // Each height is weighted by 1 / 0.001 = 1000 or 1 / 0.01 = 100, so (20000 + 2011 + 1998) /
    // 1200 = 20.0075; the 21.0 takes no part.
    const double expected = (20.0 / 0.001 + 20.11 / 0.01 + 19.98 / 0.01) / (1 / 0.001 + 2 / 0.01);
    EXPECT_NEAR(result.z1, expected, 1e-9);
    EXPECT_EQ(result.z2, result.z1);
    EXPECT_GT(sigma, 0);
    const double position[3] = {0, 0, result.z1};
    EXPECT_EQ(PtStack::CheckObs(m_points, table, position, 4, 4, 0, nullptr), 1);
    // The 21.0 was added before the 20.11, so it is the first of the height records. It misses the
    // pooled height by about 0.99 m and has to be switched off.
    EXPECT_LT(table.GetObs(table.GetStartOf(kxNetHeight)).group, 0);
}

TEST_F(PtStackTables, CheckObservationLimitsAreStrict)
{
    // CheckObservation numbers points differently from the records: known points count from 0 and
    // -1 stands for the computed position.
    const double at[3] = {50, 40, 20};
    double computed[3];
    const double d = std::hypot(50.0, 40.0);
    // distance from A: off by exactly the tolerance passes, beyond it fails
    EXPECT_EQ(PtStack::CheckObservation(m_points, at, 0, -1, kxNetDistance, d + 0.25, 0, computed, 0, nullptr), 1);
    EXPECT_NEAR(computed[0], d, 1e-12);
    // computed[0] holds the value derived from the coordinates, computed[1] observed minus
    // computed.
    EXPECT_NEAR(computed[1], 0.25, 1e-12);
    EXPECT_EQ(PtStack::CheckObservation(m_points, at, 0, -1, kxNetDistance, d + 0.31, 0, computed, 0, nullptr), 0);
    // direction from A: 0.2 gon at 64 m is 0.2 m
    const double t = std::atan2(50.0, 40.0) * 63.66197723;
    // The third value is the angle turned into an offset across the line of sight: 0.2 * 64.03 /
    // 63.662 is about 0.201 m. With 0.4 gon it grows to 0.402 m and fails.
    EXPECT_EQ(PtStack::CheckObservation(m_points, at, 0, -1, kxNetBearing, t + 0.2, 0, computed, 0, nullptr), 1);
    EXPECT_NEAR(computed[2], 0.2 * d / 63.66197723, 1e-9);
    EXPECT_EQ(PtStack::CheckObservation(m_points, at, 0, -1, kxNetBearing, t + 0.4, 0, computed, 0, nullptr), 0);
    // the computed point as station; the bearing is brought near a value across 0 gon
    EXPECT_EQ(PtStack::CheckObservation(m_points, at, -1, 0, kxNetDirection, t + 200 - 400.01, 0, computed, 0, nullptr),
              1);
    // From the point to A the bearing is about 257.04 gon, and the value passed is about -142.96.
    // The raw difference of -400.01 becomes -0.01 once a full circle is taken out.
    EXPECT_NEAR(computed[1], -0.01, 1e-6); // 200 gon by the truncated rho
    // height difference A -> point 10 m: within 0.5 m
    EXPECT_EQ(PtStack::CheckObservation(m_points, at, 0, -1, kxNetHeight, 10.4, 0, computed, 0, nullptr), 1);
    EXPECT_EQ(PtStack::CheckObservation(m_points, at, 0, -1, kxNetHeight, 10.6, 0, computed, 0, nullptr), 0);
    // a GNSS component against the mean of both tolerances (0.4 m)
    EXPECT_EQ(PtStack::CheckObservation(m_points, at, 0, -1, kxNetBaseline, 40.39, 0, computed, 2, nullptr), 1);
    // The component argument counts from 1, so 2 is north, where the computed difference is 40:
    // 0.39 m off passes and 0.41 m fails.
    EXPECT_EQ(PtStack::CheckObservation(m_points, at, 0, -1, kxNetBaseline, 40.41, 0, computed, 2, nullptr), 0);
}

TEST(PtStackComponents, RangeOfTheMask)
{
    int first = 0;
    int last = 0;
    // The first component is both returned and meant as a range start, last is written through the
    // reference; both count from 1 and are inclusive. Mask 4 gives 3 to 3, mask 3 gives 1 to 2,
    // mask 7 gives 1 to 3.
    EXPECT_EQ(PtStack::GetComponentRange(first, last, 4), 3);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(PtStack::GetComponentRange(first, last, 3), 1);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(PtStack::GetComponentRange(first, last, 7), 1);
    EXPECT_EQ(last, 3);
}
