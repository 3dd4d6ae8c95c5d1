// The deformation analysis of two epochs against numpy/scipy (data/deform/make-deformation-fixtures.py): a levelling
// network of 10 benchmarks and a plan network of 12 points with distances and directions, one point moved 8 mm in
// epoch 2, each epoch a network of a project of its own. The reduced systems, the equal-accuracy and congruence
// tests, the removal order of the localisation, the displacements with their standard errors and ellipses are
// numpy's; the second project holds the displacement coordinates only while the analysis lives (or when retained).

#include "KxDeformationFixture.h"
#include "KxNetListFile.h"
#include "KxNetOracleNetwork.h"
#include "KxTestEnv.h"
#include "deformation/KxDeformation.h"
#include "tests/KxRecordingReports.h"
#include "transform/KxTransformation.h"

#include <QFile>
#include <QTextStream>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace kxdeformationtest
{
// One removal of the localisation: the point, its contribution w, the form that is left and its
// degrees of freedom u, then the test value against its Fisher quantile. w and rest are in m², the
// list shows them in mm². ReadOracle fills the members by position, so their order must match the
// columns of a step line.
struct Step
{
    QString name;
    double w = 0, rest = 0;
    std::int64_t u = 0;
    double test = 0, fisher = 0;
    QString flag;
};

struct Ellipse
{
    // Filled by position as well: the bearing comes before the two half axes.
    double bearing = 0, major = 0, minor = 0;
};

// numpy's analysis of one pair of epochs.
struct Oracle
{
    double alpha = 0;
    std::int64_t pairs = 0, defect = 0, f1 = 0, f2 = 0;
    // The standard errors of the two epochs and the pooled one, which the congruence test uses.
    double s1 = 0, s2 = 0, sigma = 0;
    // The ratio of the two epochs' variances, first over second, with the lower and upper quantile
    // it has to lie between.
    double accuracy = 0, low = 0, high = 0;
    double omega = 0, theta2 = 0, test = 0, fisher = 0;
    std::vector<Step> steps;
    QStringList displaced;
    // Always east, north and height, whatever the dimension: a levelling network uses index 2
    // only, a plan network 0 and 1.
    std::map<QString, std::array<double, 3>> shifts, sigmas;
    std::map<QString, Ellipse> ellipses;
    QStringList objects;
    std::map<QString, std::pair<double, QString>> flags; // ratio and flag of each point passed on
    struct Distance
    {
        // The distance from the first epoch's coordinates, the measured one and their difference
        // in ppm. A stable distance carries the mark <=== in the list.
        double dcalc, dmeas, dppm;
        bool stable;
    };
    std::map<std::pair<QString, QString>, Distance> distances;
    // Scale and its standard error, first the pair listed as SCALE1 and SIGMA1, then SCALE2 and
    // SIGMA2.
    std::array<double, 4> scale{};
    // The upper triangle of each epoch's reduced normal matrix, keyed by row and column with row
    // <= column. The right-hand sides below have no key and rely on the order of the lines in the
    // file.
    std::map<std::pair<std::int64_t, std::int64_t>, double> reduced[2];
    std::vector<double> rhs[2];
};

// Reads one keyword per line, in any order except for the lines that are appended (steps and
// right-hand sides). A file that cannot be opened gives an oracle of zeros, which the tests catch
// by asserting on its content, such as a pair count above 0.
Oracle ReadOracle(const QString& name)
{
    Oracle o;
    QFile file(kxtest::DataPath(QStringLiteral("deform/deform-") + name + QStringLiteral(".txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return o;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList p = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (p.isEmpty() || p[0].startsWith(u'#')) continue;
        const QString& key = p[0];
        // A missing field reads as 0 here, because value() returns an empty text beyond the end of
        // the list.
        auto x = [&p](int i) { return p.value(i).toDouble(); };
        if (key == u"alpha") o.alpha = x(1);
        else if (key == u"pairs") o.pairs = p[1].toLongLong();
        else if (key == u"defect") o.defect = p[1].toLongLong();
        else if (key == u"redundancy") {
            o.f1 = p[1].toLongLong();
            o.f2 = p[2].toLongLong();
        } else if (key == u"sigma") {
            o.s1 = x(1);
            o.s2 = x(2);
            o.sigma = x(3);
        } else if (key == u"accuracy") {
            o.accuracy = x(1);
            o.low = x(2);
            o.high = x(3);
        } else if (key == u"omega") o.omega = x(1);
        else if (key == u"theta2") o.theta2 = x(1);
        else if (key == u"test") {
            o.test = x(1);
            o.fisher = x(2);
        } else if (key == u"step")
            o.steps.push_back({p[1], x(2), x(3), p[4].toLongLong(), x(5), x(6), p[7]});
        else if (key == u"displaced") o.displaced = p.mid(1);
        else if (key == u"objects") o.objects = p.mid(1);
        else if (key == u"flag") o.flags[p[1]] = {x(2), p[3]};
        else if (key == u"distance") o.distances[{p[1], p[2]}] = {x(3), x(4), x(5), p[6] == u"1"};
        else if (key == u"scale") o.scale = {x(1), x(2), x(3), x(4)};
        else if (key == u"shift") o.shifts[p[1]] = {x(2), x(3), x(4)};
        else if (key == u"sigmas") o.sigmas[p[1]] = {x(2), x(3), x(4)};
        else if (key == u"ellipse") o.ellipses[p[1]] = {x(2), x(3), x(4)};
        else if (key == u"reduced1" || key == u"reduced2")
            o.reduced[key == u"reduced2"][{p[1].toLongLong(), p[2].toLongLong()}] = x(3);
        else if (key == u"rhs1" || key == u"rhs2")
            o.rhs[key == u"rhs2"].push_back(x(2));
    }
    return o;
}

using EpochNet = kxnettest::OracleNetOf<EpochProject>;

/// The values of a field in the list of a template, as the recording writer logged them (texts as set, numbers
/// with 15 digits), from its load to its output.
QStringList ListValues(const QStringList& log, const QString& name, const QString& key)
{
    QStringList values;
    bool inside = false;
    for (const QString& line : log) {
        // The second word of a load line is the template's name. Loading another template ends the
        // section too, and if the same template is loaded several times its values are strung
        // together in log order.
        if (line.startsWith(QStringLiteral("Load "))) inside = line.section(u' ', 1, 1) == name;
        else if (inside && line.startsWith(QStringLiteral("Output"))) inside = false;
        else if (inside && line.startsWith(key + u'=')) values << line.mid(key.size() + 1);
    }
    return values;
}

// The n-th value of a field, counted from 0 over the rows of the list. A missing value gives NaN,
// which fails every EXPECT_NEAR, where a 0 could pass for a small expected number.
double Value(const QStringList& log, const QString& name, const QString& key, int n = 0)
{
    const QStringList values = ListValues(log, name, key);
    return n < values.size() ? values[n].toDouble() : std::nan("");
}

// All net points in index order with three components each. Two snapshots of one network can
// therefore be compared as a whole, exact to the last bit, as long as no point is added or removed
// in between.
std::vector<std::array<double, 3>> Coordinates(EpochNet& net)
{
    std::vector<std::array<double, 3>> at;
    for (std::int64_t k = 0; k < net.network->GetNetPointCount(); ++k) {
        std::array<double, 3> p{};
        net.network->GetNetPointCoords(k, &p[0], &p[1], &p[2]);
        at.push_back(p);
    }
    return at;
}

// Two epochs of one oracle, the analysis in the first one's project.
struct TwoEpochs
{
    /// The epochs of the networks name-1.txt and name-2.txt, numpy's results of the analysis `variant`.
    explicit TwoEpochs(const QString& name, const QString& variant = QString())
        : oracle(ReadOracle(name + variant)), first(name + QStringLiteral("-1.txt"), QStringLiteral("deform")),
          second(name + QStringLiteral("-2.txt"), QStringLiteral("deform"))
    {
        first.project.network = first.network.get();
        second.project.network = second.network.get();
        // Taken before the analysis exists, because the analysis moves epoch 2's coordinates; this
        // is the state the second project must return to.
        before = Coordinates(second);
        analysis = std::make_unique<KxDeformation>(&first.project, reports, feedback);
        analysis->ReleaseNetworks(true);
        analysis->AddNetwork(first.network.get());
        analysis->AddNetwork(second.network.get());
    }
    // 4 compares heights only, 3 compares the plan position.
    int Mask() const { return first.oracle.input.dimension == 1 ? 4 : 3; }
    /// The wizard's calls up to the congruence test.
    bool Adjust()
    {
        double ratio = 0;
        // The && keeps the order the analysis needs, pairs first and then epoch 1 and epoch 2, and
        // stops at the first step that does not return 1, a cancelled one included.
        return analysis->FindHomologousPoints(Mask(), false) == 1 &&
               analysis->AdjustFirstEpoch(0.001, 0.95, &ratio, progress) == 1 &&
               analysis->AdjustSecondEpoch(0.001, 0.95, &ratio, progress) == 1;
    }
    // Needs a completed Adjust(). The accuracy test comes first because it settles the pooled
    // sigma that the congruence test divides by; total receives the whole quadratic form in m².
    bool Congruence(double& total, int& deformed, int mode = 1)
    {
        QString text;
        return analysis->TestEqualAccuracy(oracle.alpha, text) == 1 &&
               analysis->TestCongruence(&total, mode, text, &deformed, progress, 0, 100) == 1;
    }
    // The complete run. The total of the congruence test is handed on as the form from which the
    // localisation takes away point after point, so both calls must get the same mode.
    bool Analyse(int mode = 1, bool checkScale = false)
    {
        double total = 0;
        int deformed = 0;
        return Adjust() && Congruence(total, deformed, mode) &&
               analysis->AnalyseDisplacements(total, mode, checkScale, progress) == 1;
    }
    Oracle oracle;
    EpochNet first;
    EpochNet second;
    std::vector<std::array<double, 3>> before;
    KxRecordingReports reports;
    KxRecordingFeedback feedback;
    // Held by pointer so that a test can end the analysis with reset() and still look at both
    // projects. It is declared after the networks, the reports and the feedback, and is therefore
    // destroyed before them.
    std::unique_ptr<KxDeformation> analysis;
    KxFeedback* progress = nullptr; ///< the progress of every step (none: no progress, no cancel)
};

// The parameter is the first part of the file names, for both the networks and numpy's results.
class KxDeformationOracleTest : public ::testing::TestWithParam<const char*>
{
};

/// The point-store index of the named point in the first epoch's project.
std::int64_t StoreIndex(TwoEpochs& run, const QString& name)
{
    // Two different numberings: the name gives the index in the network, and that gives the index
    // in the project's point store.
    return run.first.network->GetPointIndex(run.first.network->GetNetIndex(name));
}

TEST_P(KxDeformationOracleTest, ReducedSystemsAreNumpysSchurComplements)
{
    TwoEpochs run(QString::fromLatin1(GetParam()));
    // A missing oracle file shows up here as 0 pairs, before empty maps are searched.
    ASSERT_GT(run.oracle.pairs, 0);
    ASSERT_TRUE(run.Adjust()) << run.feedback.Messages().join(u'\n').toStdString();
    // One unknown per component and pair. With 3 pairs in plan n is 6, and the packed upper
    // triangle holds 6 * 7 / 2 = 21 elements.
    const std::int64_t n = run.analysis->GetDimension() * run.analysis->GetPairCount();
    ASSERT_EQ(run.analysis->GetPairCount(), run.oracle.pairs);
    for (int e = 0; e < 2; ++e) {
        const std::vector<double>& N = run.analysis->GetNormals(e);
        const std::vector<double>& rhs = run.analysis->GetRightHandSide(e);
        ASSERT_EQ(static_cast<std::int64_t>(N.size()), n * (n + 1) / 2);
        // The tolerance is relative to the largest matrix element: elements near zero are
        // differences of large numbers, and a tolerance relative to themselves would be too
        // strict.
        double largest = 0;
        for (const auto& [at, value] : run.oracle.reduced[e])
            largest = std::max(largest, std::fabs(value));
        for (std::int64_t i = 0; i < n; ++i) {
            EXPECT_NEAR(rhs[static_cast<std::size_t>(i)], run.oracle.rhs[e][static_cast<std::size_t>(i)],
                        1e-9 * largest)
                << e << ' ' << i;
            // Only the columns from the diagonal on, as the packed matrix and the oracle both hold
            // just the upper triangle.
            for (std::int64_t j = i; j < n; ++j)
                EXPECT_NEAR(N[static_cast<std::size_t>(KxTransformation::IndexOfMatrix(i, j, n))],
                            run.oracle.reduced[e].at({i, j}), 1e-9 * largest)
                    << e << ' ' << i << ',' << j;
        }
        EXPECT_EQ(run.analysis->GetEpochRedundancy(e), e == 0 ? run.oracle.f1 : run.oracle.f2);
        EXPECT_NEAR(run.analysis->GetEpochSigma(e), e == 0 ? run.oracle.s1 : run.oracle.s2, 1e-7 * run.oracle.s1);
    }
}

TEST_P(KxDeformationOracleTest, EqualAccuracyAndCongruenceTestsAreScipys)
{
    TwoEpochs run(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(run.Adjust());
    double total = 0;
    // Starts at a value the test never gives, so the check for 1 below proves that the flag was
    // written.
    int deformed = -1;
    ASSERT_TRUE(run.Congruence(total, deformed)) << run.feedback.Messages().join(u'\n').toStdString();
    const Oracle& o = run.oracle;
    const QStringList& log = run.reports.log;
    const QString accuracy = QStringLiteral("Deform.TestEqualAccuracy");
    EXPECT_NEAR(Value(log, accuracy, QStringLiteral("TEST")), o.accuracy, 1e-6 * o.accuracy);
    // The quantiles are searched to 1e-5 in probability.
    EXPECT_NEAR(Value(log, accuracy, QStringLiteral("FISHER1")), o.low, 1e-4 * o.low);
    EXPECT_NEAR(Value(log, accuracy, QStringLiteral("FISHER2")), o.high, 1e-4 * o.high);
    EXPECT_NEAR(run.analysis->GetSigma(), o.sigma, 1e-7 * o.sigma);
    // Comparable accuracy must not raise a question; it is only asked when the ratio leaves the
    // interval.
    EXPECT_TRUE(run.feedback.Questions().isEmpty());
    EXPECT_NEAR(total, o.omega, 1e-8 * o.omega);
    const QString congruence = QStringLiteral("Deform.TestCongruence");
    // The return value is in m² and the list in mm², hence the factor 1e6.
    EXPECT_NEAR(Value(log, congruence, QStringLiteral("TOTAL")), o.omega * 1e6, 1e-8 * o.omega * 1e6) << "mm²";
    EXPECT_NEAR(Value(log, congruence, QStringLiteral("TETA2")), o.theta2 * 1e6, 1e-8 * o.theta2 * 1e6);
    // T differs from numpy's by the pooled sigma's rounding (1e-7 relative, squared).
    EXPECT_NEAR(Value(log, congruence, QStringLiteral("TEST")), o.test, 1e-6 * o.test);
    EXPECT_NEAR(Value(log, congruence, QStringLiteral("FISHER")), o.fisher, 1e-4 * o.fisher);
    // The degrees of freedom are the components of all pairs less the datum defect: 9 heights with
    // a defect of 1 would give 8.
    EXPECT_EQ(ListValues(log, congruence, QStringLiteral("F1")),
              QStringList{QString::number(o.pairs * run.analysis->GetDimension() - o.defect)});
    EXPECT_EQ(ListValues(log, congruence, QStringLiteral("$TEXT")),
              QStringList{QStringLiteral("Significant deformations are detectable (refuse null hypothesis).")});
    EXPECT_EQ(deformed, 1);
}

TEST_P(KxDeformationOracleTest, LocalisationRemovesNumpysPointsAndFlagsTheMovedOne)
{
    TwoEpochs run(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(run.Analyse()) << run.feedback.Messages().join(u'\n').toStdString();
    const Oracle& o = run.oracle;
    const QStringList& log = run.reports.log;
    const QString list = QStringLiteral("Deform.ContributionOfPoints");
    const QStringList names = ListValues(log, list, QStringLiteral("$NAME"));
    const QStringList flags = ListValues(log, list, QStringLiteral("$ISDEF"));
    ASSERT_EQ(names.size(), static_cast<qsizetype>(o.steps.size()));
    ASSERT_EQ(flags.size(), names.size());
    for (std::size_t r = 0; r < o.steps.size(); ++r) {
        const Step& s = o.steps[r];
        // Compared ahead of the skip below, so the flag is checked in each row, even where the
        // order of the points is not defined.
        EXPECT_EQ(flags[static_cast<qsizetype>(r)], s.flag) << r;
        // Once the rest has less rank than a point has components (u < dimension), or its form is rounding noise,
        // the contributions and their order are not defined.
        if (s.u < run.analysis->GetDimension() || s.w < 1e-9 * o.omega) continue;
        EXPECT_EQ(names[static_cast<qsizetype>(r)].trimmed(), s.name) << r;
        EXPECT_NEAR(Value(log, list, QStringLiteral("PART"), static_cast<int>(r)), s.w * 1e6, 1e-6 * s.w * 1e6) << r;
        // The rest runs towards zero as points leave, so its tolerance comes from the whole form
        // omega and not from the rest itself. The test value below is held against the first test
        // for the same reason.
        EXPECT_NEAR(Value(log, list, QStringLiteral("REST"), static_cast<int>(r)), s.rest * 1e6, 1e-8 * o.omega * 1e6)
            << r;
        EXPECT_NEAR(Value(log, list, QStringLiteral("TEST"), static_cast<int>(r)), s.test, 1e-6 * o.test) << r;
        EXPECT_NEAR(Value(log, list, QStringLiteral("FISHER"), static_cast<int>(r)), s.fisher, 1e-4 * s.fisher) << r;
        EXPECT_EQ(ListValues(log, list, QStringLiteral("F1")).value(static_cast<qsizetype>(r)), QString::number(s.u))
            << r;
    }
    QStringList displaced;
    // Names come padded from the analysis, while the oracle has them bare.
    for (const QString& name : run.analysis->GetDisplacedNames())
        displaced << name.trimmed();
    EXPECT_EQ(displaced, o.displaced);
    // Exactly one point was moved. The assertion also guards the front() that follows.
    ASSERT_EQ(o.displaced.size(), 1);
    const QString moved = o.displaced.front();
    const std::int64_t index = run.first.network->GetPointIndex(run.first.network->GetNetIndex(moved));
    // IsDisplaced takes the index of the point store, not the index in the network.
    EXPECT_TRUE(run.analysis->IsDisplaced(index));
}

TEST_P(KxDeformationOracleTest, DisplacementsAndEllipsesAreNumpys)
{
    TwoEpochs run(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(run.Analyse());
    const Oracle& o = run.oracle;
    const int dim = run.analysis->GetDimension();
    const QStringList& log = run.reports.log;
    const QString list = QStringLiteral("Deform.ListDisplacements1");
    const QString moved = o.displaced.front();
    const std::array<double, 3> shift = o.shifts.at(moved);
    const std::array<double, 3> sigma = o.sigmas.at(moved);
    const std::vector<double>& d = run.analysis->GetDisplacements();
    // Only displaced points have an entry, with as many values as the network has dimensions; with
    // one moved point that is the dimension itself.
    ASSERT_EQ(static_cast<int>(d.size()), dim);
    if (dim == 1) {
        // The height is the only value of a levelling network and stands at index 0 here, but at
        // index 2 in the oracle.
        EXPECT_NEAR(d[0], shift[2], 1e-7);
        EXPECT_NEAR(Value(log, list, QStringLiteral("DHEIGHT")), shift[2], 1e-7);
        EXPECT_NEAR(Value(log, list, QStringLiteral("SHEIGHT")), sigma[2], 1e-7);
        // A component the network does not have is still set in the list, as an empty text. The
        // expected result is one empty value and not an empty list.
        EXPECT_EQ(ListValues(log, list, QStringLiteral("DEAST")), QStringList{QString()});
        EXPECT_EQ(ListValues(log, list, QStringLiteral("HZDIST")), QStringList{QString()});
        // The displacement in units of its own standard error. Its tolerance is wider because the
        // division by a small sigma enlarges the rounding of both.
        EXPECT_NEAR(Value(log, list, QStringLiteral("RATIO")), std::fabs(shift[2]) / sigma[2], 1e-5);
    } else {
        EXPECT_NEAR(d[0], shift[0], 1e-7);
        EXPECT_NEAR(d[1], shift[1], 1e-7);
        EXPECT_NEAR(Value(log, list, QStringLiteral("DEAST")), shift[0], 1e-7);
        EXPECT_NEAR(Value(log, list, QStringLiteral("DNORTH")), shift[1], 1e-7);
        EXPECT_NEAR(Value(log, list, QStringLiteral("HZDIST")), std::hypot(shift[0], shift[1]), 1e-7);
        EXPECT_NEAR(Value(log, list, QStringLiteral("SEAST")), sigma[0], 1e-7);
        EXPECT_NEAR(Value(log, list, QStringLiteral("SNORTH")), sigma[1], 1e-7);
        EXPECT_EQ(ListValues(log, list, QStringLiteral("DHEIGHT")), QStringList{QString()});
    }
    EXPECT_EQ(ListValues(log, list, QStringLiteral("$ISDEF")), QStringList{QStringLiteral("Y")});
    // The ellipse of the own network.
    KxNetwork& own = *run.first.network;
    ASSERT_EQ(own.GetEllipseCount(), 1);
    // The height starts at -1 so that the 0 expected below must have been written by the call.
    double bearing = 0, major = 0, minor = 0, height = -1;
    std::uint32_t flags = 0;
    std::int64_t extra = 0;
    // The ellipse's return value is the index of its point in the network.
    EXPECT_EQ(own.GetEllipse(0, &bearing, &major, &minor, &height, &flags, &extra), own.GetNetIndex(moved));
    const Ellipse& e = o.ellipses.at(moved);
    EXPECT_NEAR(major, e.major, 1e-7);
    EXPECT_NEAR(minor, e.minor, 1e-7);
    EXPECT_NEAR(bearing, e.bearing, 1e-6);
    EXPECT_EQ(flags, 3u);
    EXPECT_EQ(extra, -1);
    EXPECT_EQ(height, 0.0);
    // The vector of the own project: the displacement, applied to the second project before (plan only; a height
    // displacement points north).
    const std::vector<KxRecordingVectorGeo::Vector>& vectors = run.first.project.vectors.vectors;
    ASSERT_EQ(vectors.size(), 1u);
    EXPECT_EQ(vectors[0].point, StoreIndex(run, moved));
    EXPECT_NEAR(vectors[0].east, dim == 1 ? 0.0 : shift[0], 1e-7);
    EXPECT_NEAR(vectors[0].north, dim == 1 ? shift[2] : shift[1], 1e-7);
    // Also 0 in a levelling network, where the displacement is drawn through the north component.
    EXPECT_EQ(vectors[0].height, 0.0);
    EXPECT_EQ(vectors[0].flags, 3u);
}

TEST_P(KxDeformationOracleTest, SecondProjectHoldsTheDisplacementsOnlyWhileTheAnalysisLives)
{
    for (const bool retain : {false, true}) {
        TwoEpochs run(QString::fromLatin1(GetParam()));
        // Locked beforehand, so the test can tell a lock that is put back to its earlier value
        // from one that is simply cleared.
        run.second.project.locked = 1;
        ASSERT_TRUE(run.Analyse()) << retain;
        EXPECT_EQ(run.second.project.locked, 1) << "the lock it had";
        const std::vector<std::array<double, 3>> epoch1 = Coordinates(run.first);
        const std::vector<std::array<double, 3>> during = Coordinates(run.second);
        const QString moved = run.oracle.displaced.front();
        const std::array<double, 3> shift = run.oracle.shifts.at(moved);
        const int dim = run.analysis->GetDimension();
        for (std::int64_t i = 0; i < run.analysis->GetPairCount(); ++i) {
            const QString name = run.analysis->GetPairName(i);
            // The same point can have different indices in the two networks, so each one is asked
            // by name.
            const auto k1 = static_cast<std::size_t>(run.first.network->GetNetIndex(name));
            const auto k2 = static_cast<std::size_t>(run.second.network->GetNetIndex(name));
            for (int c = 0; c < 3; ++c) {
                // Keeps only the components the network determines: with dimension 1 the height (c
                // = 2), with dimension 2 east and north (c = 0 and 1).
                if ((dim == 1) != (c == 2)) continue;
                // The second epoch now stands on the first epoch's coordinates, and only the moved
                // point is off by its displacement.
                const double expected = epoch1[k1][c] + (name.trimmed() == moved ? shift[c] : 0.0);
                EXPECT_NEAR(during[k2][c], expected, 1e-7) << name.toStdString() << ' ' << c;
            }
        }
        // Must be set before the analysis ends, because its destruction either puts the old
        // coordinates back or leaves the new ones.
        run.analysis->SetRetainDisplacements(retain);
        run.analysis.reset();
        const std::vector<std::array<double, 3>> after = Coordinates(run.second);
        if (retain) {
            EXPECT_EQ(after, during);
            continue;
        }
        // Compared without a tolerance: taking the shifts off again by subtraction could miss the
        // old values by a rounding, so only the saved coordinates themselves will do.
        EXPECT_EQ(after, run.before) << "bit for bit";
        EXPECT_EQ(run.second.network->IsTemporaryMode(), false);
        EXPECT_EQ(run.second.project.locked, 1);
        // The temporary move must not show up as a step the user could undo.
        EXPECT_EQ(run.second.project.undo.CanUndo(), 0);
    }
}

TEST_P(KxDeformationOracleTest, CancelAtAnyStepLeavesTheSecondProjectAsItWas)
{
    // A full run first counts the progress reports, percentages and texts together. Each of them
    // is a place where the user can cancel.
    int total = 0;
    {
        TwoEpochs complete(QString::fromLatin1(GetParam()));
        KxRecordingFeedback counter;
        complete.progress = &counter;
        ASSERT_TRUE(complete.Analyse());
        total = static_cast<int>(counter.Percents().size() + counter.Texts().size());
    }
    ASSERT_GT(total, 20);
    // The stride grows with the position: 1 to 8 one by one, then 10, 12, 14, 16, 19, 22 and so
    // on. The early reports are all tried, the many later ones only sampled, which keeps the
    // number of complete runs small.
    for (int stopAt = 1; stopAt <= total; stopAt += 1 + stopAt / 8) {
        TwoEpochs run(QString::fromLatin1(GetParam()));
        run.second.project.locked = 1;
        KxRecordingFeedback stopper;
        stopper.StopAtProgress(stopAt);
        run.progress = &stopper;
        // A cancel has to come back as a failure from whichever step it hits, and no later step
        // may turn it into a success.
        EXPECT_FALSE(run.Analyse()) << stopAt;
        // The state is checked after the analysis has ended, when everything it changed for the
        // time being must be undone.
        run.analysis.reset();
        EXPECT_EQ(Coordinates(run.second), run.before) << stopAt;
        EXPECT_EQ(run.second.project.locked, 1) << stopAt;
        EXPECT_EQ(run.second.project.undo.CanUndo(), 0) << stopAt;
    }
}

TEST_P(KxDeformationOracleTest, ObjectPointsAreAlwaysListedAndFlaggedByTheirRatio)
{
    // The same two epochs, but numpy's results for a run with object points.
    TwoEpochs run(QString::fromLatin1(GetParam()), QStringLiteral("-objects"));
    ASSERT_FALSE(run.oracle.objects.isEmpty());
    ASSERT_TRUE(run.Adjust());
    // Mode 2 tests the reference points alone and takes the object points out beforehand; with
    // both sorts present it stays as asked.
    EXPECT_EQ(run.analysis->GetEffectiveMode(2), 2);
    int own = 0;
    QStringList reference;
    for (const std::int64_t k : run.analysis->GetReferencePoints(&own, nullptr))
        reference << run.first.network->GetNetPointName(k).trimmed();
    EXPECT_EQ(own, 1);
    // Reference and object points together make up all pairs, so no pair is lost or counted in
    // both groups.
    EXPECT_EQ(reference.size() + run.oracle.objects.size(), run.oracle.pairs);
    for (const QString& name : run.oracle.objects)
        EXPECT_FALSE(reference.contains(name)) << name.toStdString();
    double total = 0;
    int deformed = -1;
    ASSERT_TRUE(run.Congruence(total, deformed, 2));
    EXPECT_EQ(deformed, 1);
    ASSERT_EQ(run.analysis->AnalyseDisplacements(total, 2, false, nullptr), 1);
    const Oracle& o = run.oracle;
    const QStringList& log = run.reports.log;
    // The object points' steps come first and are not listed.
    const QString steps = QStringLiteral("Deform.ContributionOfPoints");
    EXPECT_EQ(ListValues(log, steps, QStringLiteral("$NAME")).size(), static_cast<qsizetype>(o.steps.size()));
    // The first row therefore stands for the state after the object points have left, when only
    // reference points remain.
    EXPECT_EQ(ListValues(log, steps, QStringLiteral("$STEP")).value(0), QStringLiteral("All reference points"));
    EXPECT_EQ(ListValues(log, steps, QStringLiteral("COUNTO")), QStringList{QString::number(o.objects.size())});
    const QString list = QStringLiteral("Deform.ListDisplacements2");
    QStringList names;
    for (const QString& name : ListValues(log, list, QStringLiteral("$NAME")))
        names << name.trimmed();
    // The order counts as well: the indices of names, displacements and ratios below all rely on
    // it.
    EXPECT_EQ(names, o.displaced);
    const QStringList flags = ListValues(log, list, QStringLiteral("$ISDEF"));
    const int dim = run.analysis->GetDimension();
    for (int j = 0; j < names.size(); ++j) {
        const QString& name = names[j];
        // Being listed does not make a point displaced here. An object point is always listed, and
        // its ratio decides about the flag.
        const auto& [ratio, flag] = o.flags.at(name);
        EXPECT_NEAR(Value(log, list, QStringLiteral("RATIO"), j), ratio, 1e-6 * ratio) << name.toStdString();
        EXPECT_EQ(flags.value(j), flag) << name.toStdString();
        const std::int64_t index = run.first.network->GetPointIndex(run.first.network->GetNetIndex(name));
        EXPECT_EQ(run.analysis->IsDisplaced(index), flag == u"Y") << name.toStdString();
        const std::array<double, 3> shift = o.shifts.at(name);
        // The displacements lie point after point: in plan the second point (j = 1) starts at
        // index 1 * 2 + 0 = 2. In a levelling network there is one value per point, taken from
        // index 2 of the oracle.
        for (int c = 0; c < dim; ++c)
            EXPECT_NEAR(run.analysis->GetDisplacements()[static_cast<std::size_t>(j * dim + c)],
                        shift[dim == 1 ? 2 : c], 1e-7)
                << name.toStdString() << ' ' << c;
    }
    // Each listed point gets its ellipse, whether it is flagged or not.
    EXPECT_EQ(run.first.network->GetEllipseCount(), names.size());
    // Looks through the complete log, as a division by a zero sigma or a rest without rank would
    // show up as nan in one of its fields.
    for (const QString& line : log)
        EXPECT_FALSE(line.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << line.toStdString();
}

TEST(KxDeformationAccuracy, DifferentAccuracyAsksWhetherToGoOn)
{
    // A posteriori standard errors scale with the a-priori one: epoch 2 at 3 mm has about 9 times epoch 1's variance.
    for (const std::int64_t answer : {1, 2}) {
        TwoEpochs run(QStringLiteral("level"));
        double ratio = 0;
        ASSERT_EQ(run.analysis->FindHomologousPoints(4, false), 1);
        ASSERT_EQ(run.analysis->AdjustFirstEpoch(0.001, 0.95, &ratio, nullptr), 1);
        // Three times the a-priori standard error of epoch 1.
        ASSERT_EQ(run.analysis->AdjustSecondEpoch(0.003, 0.95, &ratio, nullptr), 1);
        const double T = run.analysis->GetEpochSigma(0) * run.analysis->GetEpochSigma(0) /
                         (run.analysis->GetEpochSigma(1) * run.analysis->GetEpochSigma(1));
        // The ratio is about 1 / 9 = 0.11 and must lie below the lower quantile; otherwise the
        // test would have no reason to ask and the checks below would mean nothing.
        ASSERT_LT(T, run.oracle.low);
        run.feedback.AnswerNext(answer);
        QString text;
        // Answer 1 goes on and returns 1, answer 2 stops the analysis with 0.
        EXPECT_EQ(run.analysis->TestEqualAccuracy(run.oracle.alpha, text), answer == 1 ? 1 : 0) << answer;
        ASSERT_EQ(run.feedback.Questions().size(), 1);
        EXPECT_EQ(run.feedback.Questions().front().question.textId, 28715u);
        // The text is set with either answer, but the list is only written if the user goes on.
        EXPECT_EQ(text, QStringLiteral("Measurement accuracy is different in both epochs (refuse null hypothesis)."));
        const bool listed = run.reports.log.contains(QStringLiteral("Load Deform.TestEqualAccuracy 0"));
        EXPECT_EQ(listed, answer == 1) << answer;
    }
    // The counterpart: with equal a-priori errors the same data pass without a question.
    TwoEpochs same(QStringLiteral("level"));
    ASSERT_TRUE(same.Adjust());
    QString text;
    EXPECT_EQ(same.analysis->TestEqualAccuracy(same.oracle.alpha, text), 1);
    EXPECT_EQ(text, QStringLiteral("In both epochs measurements are of comparable accuracy (null hypothesis)."));
    EXPECT_TRUE(same.feedback.Questions().isEmpty());
}

TEST(KxDeformationLists, EveryListOfTheRunReachesTheListFileInNumberOrder)
{
    // Here the lists go through the real list writer into a file, not into the recording one of
    // the other tests.
    kxnettest::NetListFile list;
    ASSERT_TRUE(list.installed);
    EpochNet first(QStringLiteral("level-1.txt"), QStringLiteral("deform"));
    EpochNet second(QStringLiteral("level-2.txt"), QStringLiteral("deform"));
    first.project.network = first.network.get();
    second.project.network = second.network.get();
    KxRecordingFeedback feedback;
    {
        // The analysis lives in a block of its own, so it has ended before the list is read.
        KxDeformation analysis(&first.project, list.Reports(), feedback);
        analysis.AddNetwork(first.network.get());
        analysis.AddNetwork(second.network.get());
        double ratio = 0, total = 0;
        int deformed = 0;
        QString text;
        ASSERT_EQ(analysis.FindHomologousPoints(4, false), 1);
        ASSERT_EQ(analysis.AdjustFirstEpoch(0.001, 0.95, &ratio, nullptr), 1);
        ASSERT_EQ(analysis.AdjustSecondEpoch(0.001, 0.95, &ratio, nullptr), 1);
        ASSERT_EQ(analysis.BuildPointList(1), 1);
        ASSERT_EQ(analysis.TestEqualAccuracy(0.05, text), 1);
        ASSERT_EQ(analysis.TestCongruence(&total, 1, text, &deformed, nullptr, 0, 100), 1);
        ASSERT_EQ(analysis.AnalyseDisplacements(total, 1, false, nullptr), 1);
        // The title is written last and the points before the tests, yet the list must show them
        // at places 1 and 5: its order follows the numbers of the lists and not the order of the
        // calls.
        ASSERT_EQ(analysis.ListTitle(QStringLiteral("Setzung")), 1);
        // Closes the temporary lists, which has to happen before the text of the whole list is
        // read.
        list.Reports().CloseAllTmpLists(1);
    }
    const QString text = list.Text();
    const QStringList headings = {
        QStringLiteral("Deformationsanalyse eines Höhennetzes: Setzung"),           // 1
        QStringLiteral("Deformationsanalyse: Ausgleichung der Epoche    1"),        // 2
        QStringLiteral("Deformationsanalyse: Ausgleichung der Epoche    2"),        // 3
        QStringLiteral("Test auf gleiche Messgenauigkeit der Epochen"),             // 4
        QStringLiteral("Identische Punkte der beiden Epochen"),                     // 5
        QStringLiteral("Globaltest der Kongruenz der identischen Punkte"),          // 6
        QStringLiteral("Schrittweise Lokalisierung verschobener Punkte"),           // 7
        QStringLiteral("Verschiebungen der verschobenen Punkte [m]"),
    };
    // Each search starts at the previous hit, so a heading in the wrong place is not found. After
    // a miss the position stays, and the headings that follow are still checked.
    qsizetype at = 0;
    for (const QString& heading : headings) {
        const qsizetype found = text.indexOf(heading, at);
        EXPECT_GE(found, at) << heading.toStdString() << "\n" << text.toStdString();
        if (found >= 0) at = found;
    }
    // Epoch 2's store stood centimetres off epoch 1's: the alignment notes each height it moved.
    const QString errors = list.Read(list.Reports().GetErrorName());
    EXPECT_TRUE(errors.contains(QStringLiteral("Whilst assigning the elevation to point"))) << errors.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Newly marked?"))) << "the point of epoch 2 only";
    EXPECT_TRUE(text.contains(QStringLiteral("Disappeared?"))) << "the point of epoch 1 only";
    EXPECT_FALSE(text.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
}

TEST(KxDeformationScale, DistancesOfTheSecondEpochAgainstTheFirstEpochsCoordinates)
{
    for (const int mode : {1, 2}) {
        // Mode 2 needs the oracle with object points, mode 1 the plain one. Only the plan network
        // has distances.
        TwoEpochs run(QStringLiteral("plan"), mode == 2 ? QStringLiteral("-objects") : QString());
        ASSERT_TRUE(run.Analyse(mode, true)) << mode;
        const Oracle& o = run.oracle;
        const QStringList& log = run.reports.log;
        const QString list = QStringLiteral("Deform.CheckScale");
        const QStringList first = ListValues(log, list, QStringLiteral("$NAME1"));
        const QStringList second = ListValues(log, list, QStringLiteral("$NAME2"));
        const QStringList fix = ListValues(log, list, QStringLiteral("$FIX"));
        ASSERT_EQ(first.size(), static_cast<qsizetype>(o.distances.size())) << mode;
        for (int r = 0; r < first.size(); ++r) {
            // The rows may come in any order, but the two names of a distance must stand in the
            // order of the oracle.
            const auto at = o.distances.find({first[r].trimmed(), second[r].trimmed()});
            // Has to stop the test, because the iterator is dereferenced right below.
            ASSERT_NE(at, o.distances.end()) << first[r].toStdString() << second[r].toStdString();
            EXPECT_NEAR(Value(log, list, QStringLiteral("DCALC"), r), at->second.dcalc, 1e-9);
            EXPECT_NEAR(Value(log, list, QStringLiteral("DMEAS"), r), at->second.dmeas, 1e-9);
            EXPECT_NEAR(Value(log, list, QStringLiteral("DPPM"), r), at->second.dppm, 1e-6);
            EXPECT_EQ(fix[r], at->second.stable ? QStringLiteral("<===") : QString()) << r;
        }
        // The first scale is compared as text, which also fixes the seven decimals it is printed
        // with; the second one is compared as a number.
        EXPECT_EQ(ListValues(log, list, QStringLiteral("SCALE1")), QStringList{QString::number(o.scale[0], 'f', 7)});
        EXPECT_EQ(ListValues(log, list, QStringLiteral("SIGMA1")), QStringList{QString::number(o.scale[1], 'f', 7)});
        EXPECT_NEAR(Value(log, list, QStringLiteral("SCALE2")), o.scale[2], 1e-9);
        EXPECT_NEAR(Value(log, list, QStringLiteral("SIGMA2")), o.scale[3], 1e-9);
    }
}

// Each parameterised test runs for the levelling network, with dimension 1 and mask 4, and for the
// plan network, with dimension 2 and mask 3. A further name needs its two network files and both
// oracle files, the plain one and the one with object points.
INSTANTIATE_TEST_SUITE_P(Epochs, KxDeformationOracleTest, ::testing::Values("level", "plan"));
} // namespace kxdeformationtest
