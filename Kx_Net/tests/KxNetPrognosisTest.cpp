// The prognosis of planned networks: the figures of every observation and point against numpy's design-only
// computation (data/adjust/make-prognosis-fixtures.py), the figures of one observation and the classes of weak
// points by their rules, and the lists and weak points that the dimension classes' Predict writes.

#include "adjust/KxNetPrognosis.h"
#include "KxNetTestNetworks.h"
#include "KxNetTestProject.h"
#include "adjust/KxNetAdjustment.h"
#include "app/KxCoreServices.h"
#include "network/KxNetwork.h"
#include "network/KxNetwork1.h"
#include "network/KxNetwork2.h"
#include "network/KxNetwork3.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace kxnetprognosistest
{
/// The lists as rows of "key=value", texts without the padding of the stored point names.
class Recorder : public kxnettest::ListRecorder
{
public:
    using kxnettest::ListRecorder::SetListValue;
    // Replaces only the overload for texts; the using declaration keeps the other overloads
    // visible, which this declaration would otherwise hide. Trimming at this point lets the tests
    // compare with "P5" whatever the stored width of a name is.
    void SetListValue(const QString& name, const QString& text) override
    {
        kxnettest::ListRecorder::SetListValue(name, text.trimmed());
    }
};

// The values of one key in a recorded row, in the order of the list's lines, so that value(k)
// belongs to line k. Nothing is trimmed here: that has already happened in Recorder, and rows of
// another recorder would keep their padding.
QStringList Trimmed(const QString& row, const QString& key)
{
    return kxnettest::Values(row, key);
}

// The expected figures of one network. Observations are keyed by their record index, and a record
// without figures has no entry; points follow the order of the net points, with three components
// each.
struct Oracle
{
    std::map<std::int64_t, KxNetObsPrognosis> observations;
    std::vector<std::array<double, 3>> points; // -1: no unknown
};

Oracle ReadOracle(const QString& name)
{
    Oracle o;
    QFile file(kxtest::DataPath(QStringLiteral("adjust/prognosis-") + name + QStringLiteral(".txt")));
    // A file that cannot be opened gives an empty oracle. The test asserts that there are
    // observations before it compares, so a missing fixture fails instead of passing with nothing
    // checked.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return o;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList p = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (p.isEmpty() || p[0].startsWith(u'#')) continue;
        // A missing field reads as 0, because value() returns an empty text beyond the end of the
        // list; the fields indexed directly below have to exist.
        auto x = [&p](int i) { return p.value(i).toDouble(); };
        // The columns after the record index fill the struct in its declaration order, so a change
        // of that order has to be made in the fixtures too. Point lines are appended as they come,
        // and their own number in column 1 is not read; the file must list them in net point
        // order.
        if (p[0] == u"obs")
            o.observations[p[1].toLongLong()] = {x(2), x(3), x(4), p[5].toInt(), x(6), p[7] == u"1"};
        else if (p[0] == u"point")
            o.points.push_back({x(2), x(3), x(4)});
    }
    return o;
}

// Every dimension other than 1 and 2 gives the spatial class.
std::unique_ptr<KxNetwork> MakeNetwork(KxProject& project, int dimension)
{
    if (dimension == 1) return std::make_unique<KxNetwork1>(project, KxCoreServices::Get());
    if (dimension == 2) return std::make_unique<KxNetwork2>(project, KxCoreServices::Get());
    return std::make_unique<KxNetwork3>(project, KxCoreServices::Get());
}

/// An oracle network of data/adjust/ as a planned network of its dimension class after the first run.
struct PlannedNet
{
    explicit PlannedNet(const QString& name) : oracle(kxnettest::ReadOracleNetwork(name + QStringLiteral(".txt")))
    {
        network = MakeNetwork(project, oracle.input.dimension);
        network->SetFeedback(&feedback);
        std::vector<std::int64_t> stores;
        // The project returns a store number for each point. Handing them over in this order makes
        // net point i the oracle's point i, on which the comparison of the points relies.
        for (std::size_t i = 0; i < oracle.input.names.size(); ++i)
            stores.push_back(project.Add(oracle.input.names[i], oracle.input.east[i], oracle.input.north[i],
                                         oracle.input.height[i]));
        network->SetNetPoints(stores.data(), static_cast<std::int64_t>(stores.size()));
        std::int64_t set = 0;
        unsigned left = 0;
        // The first direction of a set passes the set's number, the following ones its negative,
        // and other records pass 0. Set sizes 3 and 2 give 1, -1, -1, 2, -2. Records of other
        // types do not change left, so they may stand between the directions of a set. A set size
        // has to be at least 1, since left is unsigned and is decremented right after it is
        // loaded.
        for (const KxNetObs& record : oracle.input.obs) {
            std::int64_t setArg = 0;
            if (record.type == kxNetDirection) {
                setArg = left == 0 ? ++set : -set;
                if (left == 0) left = oracle.input.setSizes[static_cast<std::size_t>(set - 1)];
                --left;
            }
            // Inserting at the current count appends, which keeps the record index equal to the
            // oracle's index, the key of the expected figures.
            network->InsertObs(network->GetObsCount(), record, setArg, nullptr);
        }
        network->SetSigma0(oracle.input.sigma0);
        // Marks the network as planned; the observations count with their accuracies, not with
        // measured values.
        network->SetMeasured(0);
    }

    bool AdjustOnce()
    {
        // The additional unknowns have to be set on the engine before Adjust runs.
        KxNetAdjustment& engine = network->Engine();
        // A setting is a number counted from 1, or 0 for off: 0 becomes (false, -1) and 3 becomes
        // (true, 2).
        for (const auto& [kind, value] : oracle.settings)
            engine.Unknowns().SetAdditionalUnknown(engine.Input(), value > 0, static_cast<int>(value) - 1, kind);
        KxNetRunOptions options;
        options.defects.flags = oracle.defects;
        return network->Adjust(options, feedback) == 1;
    }

    // The order of the members matters: the constructor needs the oracle first, and the network
    // refers to the project and the feedback, so it is declared last and destroyed before them.
    kxnettest::OracleNetwork oracle;
    KxNetTestProject project;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxNetwork> network;
};

// Compares to one part in a million: an expected 0.002 may be off by 2e-9. The floor of 1e-12
// keeps a tiny tolerance of 1e-18 when the expected value is 0.
void ExpectRelative(double actual, double expected, const std::string& what)
{
    EXPECT_NEAR(actual, expected, 1e-6 * std::max(std::fabs(expected), 1e-12)) << what;
}

class KxNetPrognosisOracleTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(KxNetPrognosisOracleTest, ObservationsAndPointsEqualTheDesignOnlyComputation)
{
    const QString name = QString::fromLatin1(GetParam());
    const Oracle expected = ReadOracle(name);
    // Without this check a missing fixture would only show up later as a mismatch of single
    // records.
    ASSERT_FALSE(expected.observations.empty());
    PlannedNet net(name);
    // Predict works on the result of an adjustment and returns 0 without one.
    ASSERT_TRUE(net.AdjustOnce());
    Recorder reports;
    std::vector<KxNetWeakPoint> weak;
    KxNetwork::PredictOptions options;
    options.reports = &reports;
    options.weakPoints = &weak;
    ASSERT_EQ(net.network->Predict(options, net.feedback), 1);
    const auto& figures = net.network->GetPrognosis();
    std::size_t compared = 0;
    for (std::size_t record = 0; record < figures.size(); ++record) {
        const auto found = expected.observations.find(static_cast<std::int64_t>(record));
        // Figures must exist for exactly the records that the oracle lists; a figure too many is
        // as wrong as one too few.
        ASSERT_EQ(figures[record].has_value(), found != expected.observations.end()) << record;
        if (!figures[record]) continue;
        const KxNetObsPrognosis& a = *figures[record];
        const KxNetObsPrognosis& e = found->second;
        const std::string at = name.toStdString() + " record " + std::to_string(record);
        ExpectRelative(a.aprio, e.aprio, at + " aprio");
        ExpectRelative(a.apost, e.apost, at + " apost");
        // A redundancy near 0 is a difference of nearly equal numbers, so the relative tolerance
        // has a higher floor here: it never gets below 1e-6 * 1e-3 = 1e-9.
        EXPECT_NEAR(a.redundancy, e.redundancy, 1e-6 * std::max(std::fabs(e.redundancy), 1e-3)) << at;
        EXPECT_EQ(a.quality, e.quality) << at;
        ExpectRelative(a.nabla, e.nabla, at + " nabla");
        EXPECT_EQ(a.infinite, e.infinite) << at;
        ++compared;
    }
    // The loop sees only records that the network has; the count also catches oracle entries
    // beyond its last record.
    EXPECT_EQ(compared, expected.observations.size());
    const KxNetAdjustment& engine = *net.network->GetEngine();
    const int d = net.oracle.input.dimension;
    ASSERT_EQ(expected.points.size(), static_cast<std::size_t>(net.network->GetNetPointCount()));
    for (std::size_t i = 0; i < expected.points.size(); ++i)
        for (int c = 0; c < 3; ++c) {
            // A levelling network is compared in the height only, a plan network in the two plan
            // components only, a spatial one in all three.
            if ((d == 1 && c < 2) || (d == 2 && c == 2)) continue;
            const double e = expected.points[i][static_cast<std::size_t>(c)];
            // The oracle keeps the height in column 2, but in a levelling network it is the
            // engine's only component and has index 0. A component without an unknown is reported
            // as exactly -1, on both sides.
            const double a = engine.ComponentSigma(static_cast<std::int64_t>(i), d == 1 ? 0 : c,
                                                   net.oracle.input.sigma0, net.feedback);
            if (e < 0)
                EXPECT_EQ(a, -1) << i << ' ' << c;
            else
                ExpectRelative(a, e, name.toStdString() + " point " + std::to_string(i));
        }
    // The lists of the prognosis, in their order, begin with the title of the dimension.
    ASSERT_FALSE(reports.rows.isEmpty());
    const char* suffix = d == 1 ? "1D" : d == 2 ? "2D" : "3D";
    // Rows begin with the name of their template. The title carries the dimension, as in
    // PredictTitle2D, while the rules use the bare name followed by a colon, so the two prefixes
    // cannot be confused.
    EXPECT_TRUE(reports.rows[0].startsWith(QStringLiteral("Network.PredictTitle") + QLatin1String(suffix)));
    const QString rules = reports.rows.value(1);
    EXPECT_TRUE(rules.startsWith(QStringLiteral("Network.PredictTitle:"))) << "then the accuracy rules";
    EXPECT_EQ(Trimmed(rules, QStringLiteral("$RULE")).size(), d == 1 ? 2 : d == 2 ? 2 : 6)
        << "one rule per observation kind of the dimension: " << rules.toStdString();
    // A completed Predict moves the network on to this state.
    EXPECT_EQ(net.network->GetState(), KxNetwork::kTested);
}

// Each name selects two fixtures, the network itself in <name>.txt and the expected figures in
// prognosis-<name>.txt.
INSTANTIATE_TEST_SUITE_P(Networks, KxNetPrognosisOracleTest, ::testing::Values("levelling", "plan", "spatial", "free"));

TEST(KxNetPrognosisFigures, RedundancyClampsQualityAndDetectableError)
{
    struct Case
    {
        // Solved for the redundancy, r = 1 - q * sigma0^2 / sigma^2. With sigma 0.002 and sigma0
        // 0.001 the quotient of the squares is 4, so q = 2 gives r = 0.5 and q = 3.8 gives 0.05. A
        // sigma may be negative; only its magnitude counts.
        double sigma, q; // sigma0 0.001
        double redundancy;
        int quality;
        bool infinite;
    };
    // q = (1 - r) sigma^2 / sigma0^2.
    const Case cases[] = {
        {0.002, 4 * 0.5, 0.5, 3, false},     {0.002, 4 * 0.75, 0.25, 2, false}, {0.002, 4 * 0.95, 0.05, 1, false},
        {0.002, 4 * 0.995, 0.005, 0, false}, {-0.002, 4 * 1.0005, 0, 0, true},  {0.002, 4 * 1.01, -0.01, 0, true},
        {0.002, -4 * 20, 9.99, 3, false},
    };
    for (const Case& c : cases) {
        // The cases past the ends: r = -0.0005 is taken as 0, while -0.01 is kept as it is, and
        // both count as infinite. A q of -80 would give r = 21 and is held at 9.99.
        const KxNetObsPrognosis p = KxNetPrognosis::Statistics(c.sigma, 0.001, c.q, 3.29);
        EXPECT_DOUBLE_EQ(p.aprio, std::fabs(c.sigma));
        EXPECT_NEAR(p.redundancy, c.redundancy, 1e-12) << c.q;
        EXPECT_EQ(p.quality, c.quality) << c.q;
        EXPECT_EQ(p.infinite, c.infinite) << c.q;
        // A negative q gives an a posteriori value of 0 instead of the root of a negative number.
        EXPECT_NEAR(p.apost, std::sqrt(std::max(0.0, c.q)) * 0.001, 1e-15);
        // The redundancy under the root is at least 1e-6, so nabla stays finite even when the
        // infinite flag is set: 4.13 * 0.002 / 0.001 = 8.26. With r = 0.5 it is about 0.0117.
        EXPECT_NEAR(p.nabla, 4.13 * std::fabs(c.sigma) / std::sqrt(std::max(c.redundancy, 1e-6)), 1e-12) << c.q;
    }
}

TEST(KxNetPrognosisFigures, WeakClassesAndRemarks)
{
    constexpr double inf = KxNetPrognosis::kInfinite;
    struct Case
    {
        // The class is the whole part of reliability over error, 0 below 3 and at most 18. In the
        // plan that is plan / major, in height vertical / (heightError * factor): 0.07 / (0.01 *
        // 2) = 3.5 gives 3. A spatial point takes the larger of its two classes, here 5 from the
        // plan against 4 from the height.
        int dimension;
        double vertical, heightError, factor, plan, major;
        int weakClass;
        const char* remark;
    };
    const Case cases[] = {
        {2, 0, 0, 1, 0.029, 0.01, 0, ""},        // ratio 2.9: no entry
        {2, 0, 0, 1, 0.030, 0.01, 3, "!"},       // ratio 3.0
        {2, 0, 0, 1, inf, 0.01, 18, "!!!!!!"},   // infinite plan reliability
        {2, 0, 0, 1, 0.5, 0.01, 18, "!!!!!!"},   // ratio 50 capped
        {1, 0.07, 0.01, 1, 0, 0, 7, "!!!"},      // vertical only
        {1, 0.07, 0.01, 2, 0, 0, 3, "!"},        // the confidence factor widens the height error
        {2, 0.5, 0.01, 1, 0.02, 0.01, 0, ""},    // a plan network ignores heights
        {3, 0.04, 0.01, 1, 0.05, 0.01, 5, "!!"}, // spatial: the larger class
        {3, inf, 0.01, 1, 0.05, 0.01, 18, "!!!!!!"},
    };
    for (const Case& c : cases) {
        const int k = KxNetPrognosis::WeakClass(c.dimension, c.vertical, c.heightError, c.factor, c.plan, c.major);
        EXPECT_EQ(k, c.weakClass) << c.dimension << ' ' << c.plan << ' ' << c.vertical;
        // Class 0 makes no entry in the list, so a remark is compared only for the weak classes.
        if (k > 0) {
            EXPECT_EQ(KxNetPrognosis::Remark(k), QLatin1String(c.remark));
        }
    }
}

/// A planned plan network of five points over a project: P1 and P2 fixed, P3 and P4 well tied, P5 hanging on one
/// distance from P1 (its reliability is infinite), its bearing from P1 (north-west) given by a direction and a gyro
/// azimuth.
struct HangingNet
{
    HangingNet()
    {
        // East and north in metres. P5 lies 300 m west and 300 m north of P1, which is a bearing
        // of -50 gon, or 350 gon when counted from 0 to 400.
        const double xy[5][2] = {{1000, 1000}, {1600, 1100}, {1400, 1700}, {1100, 1400}, {700, 1300}};
        std::vector<std::int64_t> stores;
        for (int i = 0; i < 5; ++i)
            stores.push_back(project.Add(QStringLiteral("P%1").arg(i + 1), xy[i][0], xy[i][1], 0));
        network.SetFeedback(&feedback);
        network.SetNetPoints(stores.data(), 5);
        // Points in the records count from 1, unlike the net point indices, which count from 0.
        // Both axes of P1 and P2 are fixed, which makes four control records ahead of all the
        // others; the numbering in the lists depends on them.
        for (const std::int64_t p : {1, 2})
            for (const std::int64_t axis : {1, 2})
                network.InsertObs(network.GetObsCount(), {kxNetFixed, 0, p, axis, 0, 0}, 0, nullptr);
        const std::pair<int, int> distances[] = {{1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {3, 4}};
        for (const auto& [a, b] : distances)
            network.InsertObs(network.GetObsCount(), {kxNetDistance, 0, a, b, 1, 0.002}, 0, nullptr);
        // Each set names its station first and then its targets, 4 + 3 + 3 + 3 = 13 directions in
        // all.
        const std::vector<std::vector<int>> sets = {{1, 2, 3, 4, 5}, {2, 1, 3, 4}, {3, 1, 2, 4}, {4, 1, 2, 3}};
        std::int64_t set = 0;
        for (const std::vector<int>& s : sets) {
            ++set;
            for (std::size_t k = 1; k < s.size(); ++k)
                network.InsertObs(network.GetObsCount(), {kxNetDirection, 0, s[0], s[k], 0, 0.0003},
                                  k == 1 ? set : -set, nullptr);
        }
        // A second determination of the bearing from P1 to P5 besides the direction in the first
        // set.
        network.InsertObs(network.GetObsCount(), {kxNetBearing, 0, 1, 5, 0, 0.001}, 0, nullptr);
        network.SetSigma0(0.001);
        network.SetMeasured(0);
    }
    bool Adjust()
    {
        KxNetRunOptions options;
        return network.Adjust(options, feedback) == 1;
    }

    KxNetTestProject project;
    KxRecordingFeedback feedback;
    // Declared last because its initialiser uses the project, and because it has to be destroyed
    // before the project and the feedback it refers to.
    KxNetwork2 network{project, KxCoreServices::Get()};
};

TEST(KxNetPrognosisPredict, HangingPointIsTheWeakestAndListsShowItsValues)
{
    HangingNet net;
    ASSERT_TRUE(net.Adjust());
    Recorder reports;
    std::vector<KxNetWeakPoint> weak;
    KxNetwork::PredictOptions options;
    options.reports = &reports;
    options.weakPoints = &weak;
    ASSERT_EQ(net.network.Predict(options, net.feedback), 1);
    ASSERT_FALSE(weak.empty());
    // The index counts from 0, so 4 is P5; its infinite reliability gives the highest class, 18.
    EXPECT_EQ(weak.front().point, 4);
    EXPECT_EQ(weak.front().weakClass, 18);
    // The weak points come sorted, the weakest first; equal classes may follow each other in
    // either order.
    for (std::size_t k = 1; k < weak.size(); ++k)
        EXPECT_GE(weak[k - 1].weakClass, weak[k].weakClass);
    // A list that was not written gives an empty row here, and the comparisons below then fail
    // without reading past the end.
    const QString bad = reports.rows.filter(QStringLiteral("Network.PredictBadPoints:")).value(0);
    EXPECT_EQ(Trimmed(bad, QStringLiteral("$NAME")).value(0), QStringLiteral("P5"));
    EXPECT_EQ(Trimmed(bad, QStringLiteral("$REMARK")).value(0), QStringLiteral("!!!!!!"));
    // Standard ellipses without a level; the gyro azimuth to the north-west is negative, the direction to the same
    // target lies between 200 and 400 gon.
    EXPECT_EQ(reports.rows.filter(QStringLiteral("Network.PredictPoints2:")).size(), 1);
    const QString gyros = reports.rows.filter(QStringLiteral("Network.PredictHzGyros:")).value(0);
    const double gyro = Trimmed(gyros, QStringLiteral("VALUE")).value(0).toDouble();
    EXPECT_LT(gyro, 0);
    EXPECT_GT(gyro, -200);
    const QString directions = reports.rows.filter(QStringLiteral("Network.PredictHzAzims:")).value(0);
    const QStringList targets = Trimmed(directions, QStringLiteral("$NAME2"));
    const QStringList values = Trimmed(directions, QStringLiteral("VALUE"));
    const QStringList stations = Trimmed(directions, QStringLiteral("$NAME1"));
    ASSERT_EQ(targets.size(), 13);
    // The station is printed only on the first line of its set; P1 has four targets, so three
    // blanks follow before P2.
    EXPECT_EQ(stations.mid(0, 5),
              (QStringList{QStringLiteral("P1"), QString(), QString(), QString(), QStringLiteral("P2")}));
    const int toP5 = static_cast<int>(targets.indexOf(QStringLiteral("P5")));
    ASSERT_GE(toP5, 0);
    // Both values come from the same coordinates and differ only in their range: about -50 gon as
    // an azimuth and 350 gon as a direction.
    EXPECT_NEAR(values[toP5].toDouble(), gyro + 400, 1e-5);
    EXPECT_GT(values[toP5].toDouble(), 200);
    // The distance to P5 is uncontrolled: its detectable error is infinite. Numbers count the records after the
    // four fixed control records from 1.
    const QString distances = reports.rows.filter(QStringLiteral("Network.PredictHzDists:")).value(0);
    EXPECT_EQ(Trimmed(distances, QStringLiteral("NABLA")).value(2), QStringLiteral("infinite"));
    EXPECT_EQ(Trimmed(distances, QStringLiteral("$GOOD")).value(2), QStringLiteral("Schlecht"));
    EXPECT_EQ(Trimmed(distances, QStringLiteral("$GOOD")).value(5), QStringLiteral("Gut"));
    // The first distance is the fifth record, and without the four control records it gets number
    // 1.
    EXPECT_EQ(Trimmed(distances, QStringLiteral("NR")).value(0), QStringLiteral("1"));
    const QString points = reports.rows.filter(QStringLiteral("Network.PredictPoints3:")).value(0);
    EXPECT_EQ(Trimmed(points, QStringLiteral("$EFIX")).value(0), QStringLiteral("<==="));
    EXPECT_EQ(Trimmed(points, QStringLiteral("$EFIX")).value(2), QString());
    // P1: two control records, three distances, its set of four directions, three directions to it, the gyro.
    EXPECT_EQ(Trimmed(points, QStringLiteral("OBS2D")).value(0), QStringLiteral("13"));
    // A plan network leaves the spatial count blank.
    EXPECT_EQ(Trimmed(points, QStringLiteral("OBS3D")).value(0), QString());
}

TEST(KxNetPrognosisPredict, StopOrMissingAdjustmentReturnsZero)
{
    HangingNet net;
    KxNetwork::PredictOptions options;
    // This call has to come before Adjust; once the network is adjusted, the 0 further down can
    // only come from the stop.
    EXPECT_EQ(net.network.Predict(options, net.feedback), 0); // not adjusted yet
    ASSERT_TRUE(net.Adjust());
    KxRecordingFeedback stop;
    stop.StopAtProgress(1);
    EXPECT_EQ(net.network.Predict(options, stop), 0);
    KxNetTestProject project;
    // A network of the base class, without one of the dimension classes, gives 0 as well.
    KxNetwork base(project, KxNetwork::kPlan, KxCoreServices::Get());
    EXPECT_EQ(base.Predict(options, net.feedback), 0);
}

TEST(KxNetPrognosisPredict, OtherHeightDifferencesAloneUseTheirOwnTemplate)
{
    KxNetTestProject project;
    KxRecordingFeedback feedback;
    KxNetwork1 network(project, KxCoreServices::Get());
    network.SetFeedback(&feedback);
    std::vector<std::int64_t> stores;
    for (int i = 0; i < 3; ++i)
        stores.push_back(project.Add(QStringLiteral("H%1").arg(i + 1), 100.0 * i, 0, 10.0 + i));
    network.SetNetPoints(stores.data(), 3);
    // Fixes axis 3, the height, of H1 at its own 10 m; the heights of the others follow from the
    // differences.
    network.InsertObs(0, {kxNetFixed, 0, 1, 3, 10, 0}, 0, nullptr);
    // The value 1 in each record is a mere placeholder: the list shows H1 to H3 as 12 - 10 = 2,
    // taken from the heights of the points and not from the record.
    for (const auto& [a, b] : {std::pair{1, 2}, {2, 3}, {1, 3}})
        network.InsertObs(network.GetObsCount(), {kxNetHeight, 0, a, b, 1, 0.002}, 0, nullptr);
    network.SetMeasured(0);
    ASSERT_EQ(network.Adjust(KxNetRunOptions{}, feedback), 1);
    Recorder reports;
    KxNetwork::PredictOptions options;
    options.reports = &reports;
    ASSERT_EQ(network.Predict(options, feedback), 1);
    EXPECT_EQ(reports.rows.filter(QStringLiteral("Network.PredictHeights:")).size(), 1);
    // A template without any records is left out altogether instead of being written as an empty
    // list.
    EXPECT_TRUE(reports.rows.filter(QStringLiteral("Network.PredictHeightsL:")).isEmpty());
    EXPECT_TRUE(reports.rows.filter(QStringLiteral("Network.PredictHeightsX:")).isEmpty());
    const QString heights = reports.rows.filter(QStringLiteral("Network.PredictHeights:")).value(0);
    EXPECT_EQ(Trimmed(heights, QStringLiteral("VALUE")).value(2), QStringLiteral("2.000000"));
    EXPECT_EQ(Trimmed(heights, QStringLiteral("$NAME1")),
              (QStringList{QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("H1")}));
}
} // namespace kxnetprognosistest
