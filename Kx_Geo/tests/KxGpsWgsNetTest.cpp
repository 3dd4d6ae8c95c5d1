// The WGS network of GNSS baselines: chained positions against PROJ's geocentric coordinates of ETRS89 / UTM 32
// points (tests/data/gps/g2_wgsnet_points.txt, written by g2_wgsnet_points.sh beside it with cs2cs), networks of
// unconnected groups, rovers reached twice, the L1 stage against a spoiled baseline, and the refinement's hand-over.

#include "gps/KxGpsWgsNet.h"
#include "KxObsListFiles.h"
#include "KxObsTestPoints.h"
#include "KxTestEnv.h"
#include "KxUtmTestDatum.h"
#include "gps/KxGpsData.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace kxgpswgsnettest
{
// Added to the eastings of the points file before they enter the document, so that they carry the
// zone number in front: 600000 becomes 32600000. The geocentric coordinates are used as they are
// read.
constexpr double kZone = 32000000.0;
constexpr double kOracleTol = 1e-4; // 0.1 mm

struct OraclePoint
{
    double east, north, height;
    std::array<double, 3> xyz;
};

// Reads one point per line after a heading line: name, easting, northing, height, then X, Y, Z. A
// file that cannot be opened gives an empty map, and UtmProject then fails in oracle.at() with
// std::out_of_range when it looks up its first document point.
std::map<QString, OraclePoint> ReadOracle()
{
    std::map<QString, OraclePoint> points;
    QFile file(kxtest::DataFolder() + QStringLiteral("/gps/g2_wgsnet_points.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return points;
    QTextStream in(&file);
    in.readLine();
    while (!in.atEnd()) {
        QString name;
        OraclePoint p{};
        in >> name >> p.east >> p.north >> p.height >> p.xyz[0] >> p.xyz[1] >> p.xyz[2];
        // The line break after the last point leaves the stream short of its end, so the loop runs
        // once more and reads an empty name. Without this check the map would gain a ninth entry
        // and the count of 8 in the first test would fail.
        if (!name.isEmpty()) points[name] = p;
    }
    return points;
}

// The vector points from the station to the rover, so position plus d gives the rover. Exact
// coordinates go in, which means that a chain built from these vectors adds no error beyond
// rounding; tests that need a bad baseline change d afterwards.
KxGpsTarget WgsBaseline(const QString& rover, const std::array<double, 3>& from, const std::array<double, 3>& to)
{
    KxGpsTarget t;
    t.name = rover;
    t.flags = kxGpsVector | kxGpsSigmas;
    for (int k = 0; k < 3; ++k) {
        t.d[k] = to[k] - from[k];
        t.s[k] = 0.003;
    }
    return t;
}

// With no position given the record keeps its vector flag unset. Such a station can enter a
// network only through a document point of its name or through a baseline that reaches it.
KxGpsStation Station(const KxObsPoints* points, const QString& name, const std::optional<std::array<double, 3>>& wgs,
                     const QList<KxGpsTarget>& targets)
{
    KxGpsStationRecord record;
    record.name = name;
    if (wgs) {
        record.flags = kxGpsVector;
        record.x = (*wgs)[0], record.y = (*wgs)[1], record.z = (*wgs)[2];
    }
    KxGpsStation station(points, record);
    // Each target is inserted at the current end, so the station keeps the order of the list.
    // Several tests rely on that order when they check the sequence of points and rows.
    for (const KxGpsTarget& t : targets)
        station.InsertTarget(station.GetTargetCount(), t);
    return station;
}

// Holds all oracle points but puts only those named in inDocument into the document. The rest can
// be reached by baselines alone, and their oracle coordinates serve for building the vectors and
// for the comparison.
struct UtmProject
{
    UtmProject(const QStringList& inDocument)
    {
        SetUtmTestDatum(datum);
        oracle = ReadOracle();
        QList<KxObsTestPoints::Point> list;
        for (const QString& name : inDocument) {
            const OraclePoint& p = oracle.at(name);
            list.append({name, -1, p.east + kZone, p.north, p.height});
        }
        points = std::make_unique<KxObsTestPoints>(list);
        // The test points keep the address of the member datum, so a UtmProject must stay where it
        // was built: a copy or move would leave points looking at the datum of the old object.
        // Because points is declared after datum, it is also destroyed first.
        points->datum = &datum;
    }
    std::array<double, 3> Xyz(const QString& name) const { return oracle.at(name).xyz; }
    KxGpsTarget To(const QString& from, const QString& to) const { return WgsBaseline(to, Xyz(from), Xyz(to)); }

    KxDatum datum;
    std::map<QString, OraclePoint> oracle;
    std::unique_ptr<KxObsTestPoints> points;
};

// Returns the nth point of that name, counted from 0, or null. The countdown stands behind the &&
// and therefore runs only on a name match. Asking for nth = 1 proves that a name occurs once. The
// pointer goes into the vector and ends with its next change.
const KxGpsWgsPoint* FindPoint(const std::vector<KxGpsWgsPoint>& points, const QString& name, int nth = 0)
{
    for (const KxGpsWgsPoint& p : points)
        if (p.name == name && nth-- == 0) return &p;
    return nullptr;
}
} // namespace kxgpswgsnettest
using namespace kxgpswgsnettest;

TEST(KxGpsWgsNet, ChainedPositionsReproduceTheGeocentricCoordinates)
{
    // Only A and F have document coordinates, and no baseline joins their groups, hence two
    // networks. C, D and E hang on A through the chain A to C to D to E, so E shows the sum of
    // three vectors and any error in the start position.
    UtmProject project({QStringLiteral("A"), QStringLiteral("F")});
    ASSERT_EQ(project.oracle.size(), 8u);
    KxGpsData data(project.points.get());
    const QString A = QStringLiteral("A"), B = QStringLiteral("B"), C = QStringLiteral("C"), D = QStringLiteral("D"),
                  E = QStringLiteral("E"), F = QStringLiteral("F"), G = QStringLiteral("G"), H = QStringLiteral("H");
    ASSERT_TRUE(data.AddStation(Station(project.points.get(), A, {}, {project.To(A, B), project.To(A, C)})));
    // B is reached a second time here, after A. Both ways agree, so B must stay a single point;
    // the check with nth = 1 below would find a second one.
    ASSERT_TRUE(data.AddStation(Station(project.points.get(), C, {}, {project.To(C, D), project.To(C, B)})));
    ASSERT_TRUE(data.AddStation(Station(project.points.get(), D, {}, {project.To(D, E)})));
    ASSERT_TRUE(data.AddStation(Station(project.points.get(), F, {}, {project.To(F, G), project.To(F, H)})));

    KxRecordingFeedback feedback;
    KxGpsWgsNet net(data, feedback);
    std::vector<KxGpsWgsPoint> out;
    ASSERT_EQ(net.Build(out, {}), 2);

    const struct
    {
        QString name;
        int network;
    } expected[] = {{A, 1}, {B, 1}, {C, 1}, {D, 1}, {E, 1}, {F, 2}, {G, 2}, {H, 2}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name.toStdString());
        const KxGpsWgsPoint* p = FindPoint(out, e.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->network, e.network);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(p->xyz[k], project.Xyz(e.name)[k], kOracleTol);
        EXPECT_EQ(FindPoint(out, e.name, 1), nullptr);
    }
    // Together with the loop above this rules out points under unexpected names: eight names are
    // found once each, and there are eight points.
    EXPECT_EQ(out.size(), 8u);
    // The derived positions of the stations A and F are stored; C and D were reached by baselines only.
    EXPECT_TRUE(data.GetStation(0)->IsKnown());
    EXPECT_FALSE(data.GetStation(1)->IsKnown());
    EXPECT_TRUE(data.GetStation(3)->IsKnown());

    // The list: A first central of network 1, then C and D as new centrals; F first central of network 2.
    QStringList centrals;
    // Rows of rovers are left out, so the list shows just the order in which stations became
    // centrals. The index counts centrals within a network and starts again at 1 for F.
    for (const KxGpsWgsNetRow& row : net.GetRows())
        if (row.central)
            centrals.append(QStringLiteral("%1:%2:%3:%4").arg(row.network).arg(row.index).arg(row.name, row.remark));
    EXPECT_EQ(centrals, QStringList({QStringLiteral("1:1:A:Erste Zentrale"), QStringLiteral("1:2:C:Neue Zentrale"),
                                     QStringLiteral("1:3:D:Neue Zentrale"), QStringLiteral("2:1:F:Erste Zentrale")}));
}

TEST(KxGpsWgsNet, BuildOnConstDataStoresNothing)
{
    UtmProject project({QStringLiteral("A")});
    KxGpsData data(project.points.get());
    data.AddStation(
        Station(project.points.get(), QStringLiteral("A"), {}, {project.To(QStringLiteral("A"), QStringLiteral("B"))}));
    // The net is built from a const reference to the same object, while the first test passes the
    // data as non-const and finds the derived position of A stored. Looking at data afterwards
    // shows that this way leaves the station unknown, although both points are still delivered.
    const KxGpsData& constData = data;
    KxGpsWgsNet net(constData, KxFeedback::Silent());
    std::vector<KxGpsWgsPoint> out;
    EXPECT_EQ(net.Build(out, {}), 1);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_FALSE(data.GetStation(0)->IsKnown());
}

TEST(KxGpsWgsNet, NoStationWithPositionGivesNoNetwork)
{
    // The document is empty and the station has no position of its own, so there is nothing to
    // start from: the baseline alone gives only a difference. The result is 0 networks and no
    // points, not a network at the origin.
    KxObsTestPoints points({});
    KxGpsData data(&points);
    data.AddStation(
        Station(&points, QStringLiteral("S"), {}, {WgsBaseline(QStringLiteral("R"), {0, 0, 0}, {10, 0, 0})}));
    KxGpsWgsNet net(data, KxFeedback::Silent());
    std::vector<KxGpsWgsPoint> out;
    EXPECT_EQ(net.Build(out, {}), 0);
    EXPECT_TRUE(out.empty());
}

// S1 reaches R directly and also places S2, from which R is reached again with an error in X. At
// 0.3 m the second result counts as the same point; at 0.6 m the row is marked and a second point
// R is added. The limit thus lies between the two.
TEST(KxGpsWgsNet, RoverReachedTwice)
{
    struct Case
    {
        double offset;
        const char* ok;
        std::size_t roverPoints;
    };
    const std::array<double, 3> s1{3933923.1711, 623072.2197, 4965057.7664};
    const std::array<double, 3> s2{s1[0] + 800, s1[1] - 300, s1[2] + 200};
    const std::array<double, 3> r{s1[0] + 1500, s1[1] + 900, s1[2] - 400};
    for (const Case& c : {Case{0.3, "", 1}, Case{0.6, "??", 2}}) {
        SCOPED_TRACE(c.offset);
        KxObsTestPoints points({});
        KxGpsData data(&points);
        KxGpsTarget spoiled = WgsBaseline(QStringLiteral("R"), s2, r);
        // Only X is changed, so the distance between the two positions of R equals the offset
        // itself, for instance sqrt(0.6^2 + 0 + 0) = 0.6, which row.diff must show.
        spoiled.d[0] += c.offset;
        data.AddStation(Station(&points, QStringLiteral("S1"), s1,
                                {WgsBaseline(QStringLiteral("R"), s1, r), WgsBaseline(QStringLiteral("S2"), s1, s2)}));
        data.AddStation(Station(&points, QStringLiteral("S2"), {}, {spoiled}));
        KxGpsWgsNet net(data, KxFeedback::Silent());
        std::vector<KxGpsWgsPoint> out;
        ASSERT_EQ(net.Build(out, {}), 1);
        // The last row is R as seen from S2, the second central, hence index 2. GetRows() belongs
        // to the net, so the net must outlive this reference.
        const KxGpsWgsNetRow& row = net.GetRows().last();
        EXPECT_EQ(row.name, QStringLiteral("R"));
        EXPECT_EQ(row.index, 2);
        ASSERT_TRUE(row.hasDiff);
        EXPECT_NEAR(row.diff, c.offset, 1e-6);
        EXPECT_EQ(row.ok, QString::fromLatin1(c.ok));
        // When the positions are merged the row shows the first one, not a mean: at 0.3 m a mean
        // would lie 0.15 m away from r. When they are kept apart it shows the position reached
        // from S2.
        EXPECT_NEAR(row.xyz[0], r[0] + (c.roverPoints == 2 ? c.offset : 0), 1e-6);
        std::size_t rovers = 0;
        for (const KxGpsWgsPoint& p : out)
            rovers += p.name == QStringLiteral("R");
        EXPECT_EQ(rovers, c.roverPoints);
        // FindPoint gives the first R, the one from S1. It must be untouched in both cases,
        // whatever the second baseline says.
        EXPECT_NEAR(FindPoint(out, QStringLiteral("R"))->xyz[0], r[0], 1e-6);
    }
}

TEST(KxGpsWgsNet, RowsAreThoseOfTheLatestBuild)
{
    const std::array<double, 3> s1{3933923.1711, 623072.2197, 4965057.7664};
    const std::array<double, 3> r{s1[0] + 1500, s1[1] + 900, s1[2] - 400};
    const std::array<double, 3> s2{s1[0] + 9000, s1[1] - 3000, s1[2] + 2000};
    const std::array<double, 3> q{s2[0] - 700, s2[1] + 250, s2[2] + 120};
    KxObsTestPoints points({});
    KxGpsData data(&points);
    data.AddStation(Station(&points, QStringLiteral("S1"), s1, {WgsBaseline(QStringLiteral("R"), s1, r)}));
    // The net is made before S2 exists and is used for both builds. It must therefore read the
    // stations at each Build, and it must drop the earlier rows: the second build gives four rows,
    // where adding to the old ones would give six.
    KxGpsWgsNet net(data, KxFeedback::Silent());
    std::vector<KxGpsWgsPoint> out;
    ASSERT_EQ(net.Build(out, {}), 1);
    ASSERT_EQ(net.GetRows().size(), 2);
    // A second station of its own position, not tied to the first: a second network in the next build.
    data.AddStation(Station(&points, QStringLiteral("S2"), s2, {WgsBaseline(QStringLiteral("Q"), s2, q)}));
    ASSERT_EQ(net.Build(out, {}), 2);
    QStringList rows;
    for (const KxGpsWgsNetRow& row : net.GetRows())
        rows.append(QStringLiteral("%1:%2:%3").arg(row.network).arg(row.name, row.remark));
    EXPECT_EQ(rows, QStringList({QStringLiteral("1:S1:Erste Zentrale"), QStringLiteral("1:R:"),
                                 QStringLiteral("2:S2:Erste Zentrale"), QStringLiteral("2:Q:")}));
    const KxGpsWgsNetRow& rover = net.GetRows().last();
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(rover.xyz[k], q[k], 1e-6);
    // Q was reached by one baseline only, so there is no second position to compare with and no
    // difference may be reported.
    EXPECT_FALSE(rover.hasDiff);
}

TEST(KxGpsWgsNet, ManyRoversOfTwoStationsAreEachOnePointUnderTheirOwnName)
{
    // Far more names than stations, names that differ only in case or by a trailing character: every rover is
    // reached from both stations and merged into one point, the second station placed from the first's rovers.
    const std::array<double, 3> s1{3933923.1711, 623072.2197, 4965057.7664};
    const std::array<double, 3> s2{s1[0] + 400, s1[1] - 250, s1[2] + 120};
    // Neighbouring rovers lie at least 3 m apart in X, so two of them cannot pass for one point by
    // position. Example: k = 20 gives X + 60, Y - 2 * 3 = -6 and Z + 0.
    const auto roverAt = [&s1](int k) {
        return std::array<double, 3>{s1[0] + 3.0 * k, s1[1] - 2.0 * (k % 17), s1[2] + 0.5 * (k % 5)};
    };
    // Three names come from each number: k = 0, 1, 2 give "r0", "R0" and "r0 " with a trailing
    // blank. A lookup that ignores case or trims names would join different rovers and lose
    // points.
    const auto roverName = [](int k) {
        const QString base = QStringLiteral("r%1").arg(k / 3);
        return k % 3 == 0 ? base : k % 3 == 1 ? base.toUpper() : base + u' ';
    };
    constexpr int kRovers = 300;
    KxObsTestPoints points({});
    KxGpsData data(&points);
    // S2 stands first among the targets of S1, which puts it at out[1], ahead of the rovers.
    QList<KxGpsTarget> fromOne{WgsBaseline(QStringLiteral("S2"), s1, s2)}, fromTwo;
    for (int k = 0; k < kRovers; ++k) {
        fromOne.append(WgsBaseline(roverName(k), s1, roverAt(k)));
        fromTwo.append(WgsBaseline(roverName(k), s2, roverAt(k)));
    }
    data.AddStation(Station(&points, QStringLiteral("S1"), s1, fromOne));
    data.AddStation(Station(&points, QStringLiteral("S2"), {}, fromTwo));
    KxGpsWgsNet net(data, KxFeedback::Silent());
    std::vector<KxGpsWgsPoint> out;
    ASSERT_EQ(net.Build(out, {}), 1);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(kRovers + 2));
    EXPECT_EQ(out[0].name, QStringLiteral("S1"));
    EXPECT_EQ(out[1].name, QStringLiteral("S2"));
    for (int k = 0; k < kRovers; ++k) {
        SCOPED_TRACE(k);
        // Points come in the order in which they were first reached: S1, S2, then the rovers, so
        // rover k is at k + 2. For k = 299 that is out[301], the last of the 302. The second pass
        // from S2 must add nothing.
        const KxGpsWgsPoint& p = out[static_cast<std::size_t>(k) + 2];
        EXPECT_EQ(p.name, roverName(k));
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p.xyz[c], roverAt(k)[c], 1e-6);
    }
}

TEST(KxGpsWgsNet, L1StageIgnoresASpoiledBaseline)
{
    // Six points, each with at least three baselines; P0..P2 are given. The chain reached P3 and P4 through the
    // baseline P3→P4 that is 0.3 m off, so their working positions carry its error.
    const std::vector<std::array<double, 3>> truth = {
        {3933923.171, 623072.220, 4965057.766}, {3932614.312, 625240.829, 4965843.050},
        {3934204.908, 627269.925, 4964304.884}, {3932155.038, 629629.197, 4965678.476},
        {3929950.574, 631569.610, 4967100.654}, {3931500.000, 627000.000, 4966500.000}};
    const std::vector<std::pair<int, int>> edges = {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 4},
                                                    {3, 4}, {4, 5}, {3, 5}, {1, 5}, {2, 5}, {0, 4}};
    std::vector<KxNetObs> baselines;
    for (const auto& [from, to] : edges) {
        // One baseline becomes three observations in a row, for X, Y and Z. Point numbers in
        // observations start at 1, while edges and truth count from 0, hence the + 1.
        for (int k = 0; k < 3; ++k) {
            double value = truth[to][k] - truth[from][k];
            if (from == 3 && to == 4) value += 0.3;
            baselines.push_back({kxNetBaseline, 0, from + 1, to + 1, value, 0.003});
        }
    }
    std::vector<KxGpsWgsPoint> points;
    for (std::size_t i = 0; i < truth.size(); ++i)
        points.push_back({QStringLiteral("P%1").arg(i), truth[i], 1, {}});
    // Indexes 4 and 5 start 0.3 m off in each coordinate, as if placed through the bad vector. The
    // fit has to pull them back; index 3 starts at its true place but is free to move as well.
    for (int k = 0; k < 3; ++k) {
        points[4].xyz[k] += 0.3;
        points[5].xyz[k] += 0.3;
    }
    const std::vector<bool> fixed = {true, true, true, false, false, false};

    // A limit of 64 is too small for this network. The fit must then return false and leave the
    // positions alone, and it runs on a copy so that the real fit below starts from the same
    // values.
    std::vector<KxGpsWgsPoint> tooLarge = points;
    EXPECT_FALSE(KxGpsWgsNet::FitL1(tooLarge, baselines, fixed, 64));
    EXPECT_EQ(tooLarge[4].xyz, points[4].xyz);

    ASSERT_TRUE(KxGpsWgsNet::FitL1(points, baselines, fixed, KxGpsWgsNet::kTableauLimit));
    // A least squares fit would spread the 0.3 m over the neighbouring baselines. The smallest sum
    // of absolute residuals leaves it whole on the one bad baseline, so the free points come back
    // to within 1 mm.
    for (std::size_t i = 0; i < truth.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(points[i].xyz[k], truth[i][k], 1e-3) << i << " " << k;
}

TEST(KxGpsWgsNet, RefinementHandsTheL1PositionsToTheAdjustment)
{
    const QString A = QStringLiteral("A"), B = QStringLiteral("B"), C = QStringLiteral("C"), D = QStringLiteral("D");
    UtmProject project({A, B, C});
    KxGpsData data(project.points.get());
    KxGpsTarget spoiled = project.To(C, D);
    spoiled.d[2] += 0.2;
    data.AddStation(Station(project.points.get(), A, {}, {project.To(A, B), project.To(A, C), project.To(A, D)}));
    data.AddStation(Station(project.points.get(), B, {}, {project.To(B, C), project.To(B, D)}));
    data.AddStation(Station(project.points.get(), C, {}, {spoiled}));

    std::vector<KxNetObs> handed;
    std::vector<KxGpsWgsPoint> working;
    // The return value of the adjustment decides what Build delivers: after 0 the points changed
    // by the callback are dropped, after 1 they are taken over. Either way the network count stays
    // 1.
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        KxGpsWgsNet::Options options;
        options.refine = true;
        options.adjust = [&](std::vector<KxGpsWgsPoint>& points, const std::vector<KxNetObs>& baselines) {
            // The copies are taken before the points are moved, so they show what the L1 stage
            // handed over. The shift of 1000 m is far beyond every tolerance here and makes it
            // plain whose positions end up in out.
            working = points;
            handed = baselines;
            for (KxGpsWgsPoint& p : points)
                p.xyz[0] += 1000;
            return answer;
        };
        KxGpsWgsNet net(data, KxFeedback::Silent());
        std::vector<KxGpsWgsPoint> out;
        ASSERT_EQ(net.Build(out, options), 1);
        ASSERT_EQ(out.size(), 4u);
        ASSERT_EQ(working.size(), 4u);
        ASSERT_EQ(handed.size(), 6u * 3u);
        // Working points in name order; the L1 fit took D from the three good baselines.
        EXPECT_EQ(working[3].name, D);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(working[3].xyz[k], project.Xyz(D)[k], 1e-3);
        // The good baselines fit the L1 positions almost exactly, yet their sigma must not fall
        // towards zero: it stays at 1 mm or more.
        for (const KxNetObs& obs : handed) {
            EXPECT_EQ(obs.type, kxNetBaseline);
            EXPECT_GE(obs.sigma, 0.001);
        }
        // The spoiled baseline C→D carries its misclosure as standard error.
        const KxNetObs& bad = handed[5 * 3];
        EXPECT_EQ(bad.from, 3);
        EXPECT_EQ(bad.to, 4);
        EXPECT_NEAR(bad.sigma, 0.2, 1e-3);
        EXPECT_NEAR(out[0].xyz[0], project.Xyz(A)[0] + (answer == 1 ? 1000 : 0), 1e-3);
    }
}

TEST(KxGpsWgsNet, PointArrayCarriesTheNetworkNumber)
{
    std::vector<KxGpsWgsPoint> points = {{QStringLiteral("N1"), {3933923.0, 623072.0, 4965057.0}, 1, {}},
                                         {QStringLiteral("N2"), {3913685.0, 650253.0, 4977415.0}, 2, {}}};
    KxPointArray array(100, 0);
    KxGpsWgsNet::ToPointArray(points, array);
    // Each point stores its network number in user data 0. The two points have networks 1 and 2,
    // so the value expected is the index plus 1.
    ASSERT_EQ(array.GetCount(), 2);
    for (std::int64_t i = 0; i < 2; ++i)
        EXPECT_EQ(array.GetUserData(i, 0), static_cast<std::uint64_t>(i + 1));
    EXPECT_EQ(KxGpsWgsNet::ToPositions(points).value(QStringLiteral("N2"))[2], 4977415.0);
}

// The build lists through the program's standard templates: every field has its place (any question of the report
// writer fails the test), a rover reached 0.6 m off is marked.
class KxGpsWgsNetTemplates : public KxObsListFiles
{
};

TEST_F(KxGpsWgsNetTemplates, BuildListsThroughTheProgramTemplates)
{
    const std::array<double, 3> s1{3933923.1711, 623072.2197, 4965057.7664};
    const std::array<double, 3> s2{s1[0] + 800, s1[1] - 300, s1[2] + 200};
    const std::array<double, 3> r{s1[0] + 1500, s1[1] + 900, s1[2] - 400};
    KxObsTestPoints points({});
    KxGpsData data(&points);
    KxGpsTarget spoiled = WgsBaseline(QStringLiteral("R"), s2, r);
    spoiled.d[0] += 0.6;
    data.AddStation(Station(&points, QStringLiteral("S1"), s1,
                            {WgsBaseline(QStringLiteral("R"), s1, r), WgsBaseline(QStringLiteral("S2"), s1, s2)}));
    data.AddStation(Station(&points, QStringLiteral("S2"), {}, {spoiled}));
    KxGpsWgsNet::Options options;
    options.reports = &Reports();
    std::vector<KxGpsWgsPoint> out;
    EXPECT_EQ(KxGpsWgsNet(data, KxFeedback::Silent()).Build(out, options), 1);
    const QString text = ListText();
    for (const char* shown :
         {"Aufbau des WGS-Netzes", "Erste Zentrale", "Neue Zentrale", "3933923.1711", "??", "0.600000"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
}
