// KxGpsToUtm: the GNSS network points in the map system equal PROJ's grid coordinates (tests/data/gps/toutm:
// toutm_points.sh), the automatic fits equal numpy's four-parameter similarity and mean height difference on the
// control pairs (toutm_oracle.py there), a network with one control point is shifted onto it, one without any
// stays unfitted, the texts and the warning name the networks, replaced fits change their kind, the new points carry
// the fits, the network build numbers separate networks, and the result report lists each network.

#include "gps/KxGpsToUtm.h"

#include "KxObsListFiles.h"
#include "KxObsTestPoints.h"
#include "KxUtmTestDatum.h"
#include "gps/KxGpsData.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>
#include <map>

namespace kxgpstoutmtest
{
// Zone 32 stands in front of the easting in the map system, while the fixture lists the easting
// without it: 500211.346 becomes 32500211.346, the form kControl and kFitted use.
constexpr double kZone = 32000000.0;
// The smallest residuals compared are near 1 mm, such as 0.00094 for N1, so this tolerance still
// tells a wrong sign or a swapped component apart.
constexpr double kOracleTol = 1e-4; // 0.1 mm

// One point in two forms: xyz goes into the code under test as the WGS position, and east, north
// and height are what must come out of it.
struct Grid
{
    double east, north, height;
    std::array<double, 3> xyz;
};

/// PROJ's points of toutm_points.txt (east with the zone).
std::map<QString, Grid> ReadGrid()
{
    std::map<QString, Grid> points;
    QFile file(kxtest::DataPath(QStringLiteral("gps/toutm/toutm_points.txt")));
    // A missing fixture gives an empty map and no message here. The tests then fail on the size
    // check or on grid.at(), which throws for an unknown name.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return points;
    QTextStream in(&file);
    // The first line is a heading. Left in, its words would be read as a point name and numbers.
    in.readLine();
    while (!in.atEnd()) {
        QString name;
        Grid p{};
        in >> name >> p.east >> p.north >> p.height >> p.xyz[0] >> p.xyz[1] >> p.xyz[2];
        p.east += kZone;
        // The line end after the last point keeps atEnd() false, so the loop runs once more and
        // reads an empty name. Without this check a point with an empty name would join the map
        // and the expected count of 6 would fail.
        if (!name.isEmpty()) points[name] = p;
    }
    return points;
}

/// The project's control points of toutm_oracle.txt (1e100: no height).
const QList<KxObsTestPoints::Point> kControl = {
    {QStringLiteral("N1"), -1, 32500211.346, 5700706.582, 100.254},
    {QStringLiteral("N2"), -1, 32501411.346, 5701006.617, 110.244},
    {QStringLiteral("N3"), -1, 32500611.317, 5702206.610, 1e100},
    {QStringLiteral("M1"), -1, 32510001.234, 5709997.655, 1e100},
};

/// numpy's fitted points and residuals (toutm_oracle.txt); residuals of 1e100 are not computed.
struct Fitted
{
    // Residuals are control point minus fitted point. For N1 dE = 32500211.346 - 32500211.34506 =
    // 0.00094 and dZ = 100.254 - 100.249 = 0.005.
    const char* name;
    double east, north, height, dE, dN, dZ;
};
// Compared with == and != below. That is exact because the marker is copied from this literal and
// never calculated.
constexpr double kNone = 1e100;
// N3 has a position residual but no dZ, as its control point lacks a height. N4 and M2 are no
// control points and have neither. M1 is its network's one control point, so the shift meets it
// exactly and its residual is 0, which differs from kNone.
const Fitted kFitted[] = {
    {"N1", 32500211.34506, 5700706.58530, 100.24900, 0.00094, -0.00330, 0.00500},
    {"N2", 32501411.34933, 5701006.61541, 110.24900, -0.00333, 0.00159, -0.00500},
    {"N3", 32500611.31460, 5702206.60829, 95.24900, 0.00240, 0.00171, kNone},
    {"N4", 32502211.32258, 5702506.64750, 120.24900, kNone, kNone, kNone},
    {"M1", 32510001.23400, 5709997.65500, 200.00000, 0, 0, kNone},
    {"M2", 32510501.23400, 5710397.65500, 210.00000, kNone, kNone, kNone},
};

/// The WGS points of both networks as the network build gives them: N1..N4 network 1, M1, M2 network 2.
std::vector<KxGpsWgsPoint> WgsPoints(const std::map<QString, Grid>& grid)
{
    std::vector<KxGpsWgsPoint> points;
    // The order fixes the indices the tests rely on: N1 to N4 are 0 to 3, M1 and M2 are 4 and 5.
    // ResidualOf(3) therefore means N4.
    for (const char* name : {"N1", "N2", "N3", "N4", "M1", "M2"}) {
        const QString n = QString::fromLatin1(name);
        // The network number comes from the first letter of the name, so these points bypass the
        // network build and the fit is tested on its own.
        points.push_back({n, grid.at(n).xyz, name[0] == 'N' ? 1 : 2, QString()});
    }
    return points;
}

// Owns what a KxGpsToUtm under test refers to: data, datum and feedback. The tests declare it
// first, so it is destroyed after the object that uses it. The points hold the address of the
// datum member, so the object has to stay where it was built.
struct ToUtmNet
{
    explicit ToUtmNet(QList<KxObsTestPoints::Point> control = kControl)
    {
        // The datum is set up before the points and the data receive pointers that lead to it.
        SetUtmTestDatum(datum);
        grid = ReadGrid();
        points = std::make_unique<KxObsTestPoints>(std::move(control));
        points->datum = &datum;
        data = std::make_unique<KxGpsData>(points.get());
    }
    // Members are destroyed from the bottom up, so data goes before the points it was given, and
    // the points go before the datum they point to. Keep this order when adding members.
    KxDatum datum;
    std::map<QString, Grid> grid;
    std::unique_ptr<KxObsTestPoints> points;
    std::unique_ptr<KxGpsData> data;
    KxRecordingFeedback feedback;
};

/// A station at its PROJ position with exact baselines to the rovers.
KxGpsStation Station(const std::map<QString, Grid>& grid, const KxObsPoints* bound, const char* name,
                     std::initializer_list<const char*> rovers)
{
    KxGpsStationRecord r;
    r.name = QString::fromLatin1(name);
    // The reference stays valid while the grid lives, since elements of a std::map do not move. A
    // station name unknown to the grid throws here.
    const std::array<double, 3>& from = grid.at(r.name).xyz;
    r.flags = kxGpsVector;
    r.x = from[0], r.y = from[1], r.z = from[2];
    KxGpsStation station(bound, r);
    for (const char* rover : rovers) {
        KxGpsTarget t;
        t.name = QString::fromLatin1(rover);
        t.flags = kxGpsVector | kxGpsSigmas;
        for (int k = 0; k < 3; ++k) {
            // Rover minus station: adding the baseline to the station's xyz gives the rover's PROJ
            // position again, so the network has no contradictions that an adjustment would have
            // to spread.
            t.d[k] = grid.at(t.name).xyz[k] - from[k];
            // Equal sigmas in the three components keep any of them from outweighing the others.
            t.s[k] = 0.003;
        }
        station.AppendTarget(t);
    }
    return station;
}

// A fixture of its own because GoogleTest does not allow TEST and TEST_F in one suite, and the
// suite KxGpsToUtm consists of plain TESTs. The base supplies Reports() and ListText().
class KxGpsToUtmListTest : public KxObsListFiles
{
};
} // namespace kxgpstoutmtest

using kxgpstoutmtest::KxGpsToUtmListTest;

TEST(KxGpsToUtm, NetworkPointsInTheMapSystemEqualProj)
{
    using namespace kxgpstoutmtest;
    ToUtmNet net;
    // Guards the loop below: with an empty grid it would run zero times and check nothing.
    ASSERT_EQ(net.grid.size(), 6u);
    KxGpsToUtm utm(*net.data, &net.datum, net.feedback);
    ASSERT_TRUE(utm.PrepareFrom(WgsPoints(net.grid), nullptr));
    ASSERT_EQ(utm.GetNetworkCount(), 2);
    ASSERT_EQ(utm.GetMapPoints().size(), 6u);
    for (const auto& [name, p] : net.grid) {
        SCOPED_TRACE(name.toStdString());
        const std::optional<std::size_t> i = utm.FindMapPoint(name);
        // The optional has to hold an index before it is dereferenced; ASSERT leaves the test
        // here, where EXPECT would go on.
        ASSERT_TRUE(i);
        const KxGpsToUtm::MapPoint& m = utm.GetMapPoints()[*i];
        EXPECT_NEAR(m.x, p.east, kOracleTol);
        EXPECT_NEAR(m.y, p.north, kOracleTol);
        EXPECT_NEAR(m.h, p.height, kOracleTol);
    }
    // Network numbers start at 1, point indices at 0. The indices refer to GetMapPoints(), in the
    // order PrepareFrom received the points.
    EXPECT_EQ(utm.NetPointIndices(1), (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(utm.NetPointIndices(2), (std::vector<std::size_t>{4, 5}));
}

TEST(KxGpsToUtm, FitsEqualNumpySimilarityAndMeanHeightDifference)
{
    using namespace kxgpstoutmtest;
    ToUtmNet net;
    KxGpsToUtm utm(*net.data, &net.datum, net.feedback);
    ASSERT_TRUE(utm.PrepareFrom(WgsPoints(net.grid), nullptr));
    const KxGpsToUtm::Network& n1 = utm.GetNetwork(1);
    // N1, N2 and N3 are control points in position, N4 is not in the project. N3 has no height
    // there, which leaves two height pairs.
    EXPECT_EQ(n1.hzCount, 3);
    EXPECT_EQ(n1.vtCount, 2);
    EXPECT_EQ(n1.hzKind, KxGpsToUtm::kAutomatic);
    EXPECT_EQ(n1.vtKind, KxGpsToUtm::kAutomatic);
    const KxGpsToUtm::Network& n2 = utm.GetNetwork(2);
    EXPECT_EQ(n2.hzCount, 1);
    EXPECT_EQ(n2.vtCount, 0);
    // One pair cannot determine a rotation or a scale, so the kind stays kNoFit although hzCount
    // is 1. The network is still shifted onto M1, which is why kFitted expects residuals of 0
    // there.
    EXPECT_EQ(n2.hzKind, KxGpsToUtm::kNoFit);
    for (const Fitted& f : kFitted) {
        SCOPED_TRACE(f.name);
        const std::optional<std::size_t> i = utm.FindMapPoint(QString::fromLatin1(f.name));
        ASSERT_TRUE(i);
        const KxGpsToUtm::Residual r = utm.ResidualOf(*i);
        EXPECT_NEAR(r.fitted[0], f.east, kOracleTol);
        EXPECT_NEAR(r.fitted[1], f.north, kOracleTol);
        EXPECT_NEAR(r.fitted[2], f.height, kOracleTol);
        // The flags have to match before the values are read: dE and dN count only with hz set, dZ
        // only with vt set.
        ASSERT_EQ(r.hz, f.dE != kNone);
        ASSERT_EQ(r.vt, f.dZ != kNone);
        if (r.hz) {
            EXPECT_NEAR(r.dE, f.dE, kOracleTol);
            EXPECT_NEAR(r.dN, f.dN, kOracleTol);
        }
        if (r.vt) {
            EXPECT_NEAR(r.dZ, f.dZ, kOracleTol);
        }
    }
}

TEST(KxGpsToUtm, FitTextsFollowTheControlCountsAndKinds)
{
    using namespace kxgpstoutmtest;
    ToUtmNet net;
    KxGpsToUtm utm(*net.data, &net.datum, net.feedback);
    ASSERT_TRUE(utm.PrepareFrom(WgsPoints(net.grid), nullptr));
    EXPECT_EQ(utm.HzFitText(1), QStringLiteral("Automatisch"));
    EXPECT_EQ(utm.VtFitText(1), QStringLiteral("Automatisch"));
    // The text is not derived from the kind alone: network 2 has kNoFit in position, and its one
    // control point makes the text name a parallel shift. Its height has no control point, hence
    // the empty text below.
    EXPECT_EQ(utm.HzFitText(2), QStringLiteral("Parallelverschiebung"));
    EXPECT_EQ(utm.VtFitText(2), QString());
    // Applied to N4, these eight values add 1.0 to the easting, 2.0 to the northing and 0.5 to the
    // height. Both setters take the same array.
    const double params[8] = {1.0, 2.0, 0.5, 1, 0, 0, 1, 1};
    utm.SetHzParams(1, params);
    utm.SetVtParams(1, params);
    EXPECT_EQ(utm.HzFitText(1), QStringLiteral("Helmert 2D"));
    EXPECT_EQ(utm.VtFitText(1), QStringLiteral("Höheneinpassung"));
    // N4 is compared with its unfitted grid position plus the shift. If the new parameters were
    // added to the automatic fit instead of replacing it, the result would be off by that fit.
    const KxGpsToUtm::Residual n4 = utm.ResidualOf(3);
    EXPECT_NEAR(n4.fitted[0], net.grid.at(QStringLiteral("N4")).east + 1.0, kOracleTol);
    EXPECT_NEAR(n4.fitted[1], net.grid.at(QStringLiteral("N4")).north + 2.0, kOracleTol);
    EXPECT_NEAR(n4.fitted[2], net.grid.at(QStringLiteral("N4")).height + 0.5, kOracleTol);
}

TEST(KxGpsToUtm, TheWarningCountsTheNetworksLackingControlPoints)
{
    using namespace kxgpstoutmtest;
    const QString noHz = kxw::LoadString(21588), parallel = kxw::LoadString(21589), noVt = kxw::LoadString(21590);
    struct Case
    {
        QList<KxObsTestPoints::Point> control;
        QString warning;
    };
    // With kControl, network 2 has one position and no height, so the parallel text and the height
    // text each count 1. Without control points both networks lack both, so the counts are 2 and
    // the parallel text is left out rather than shown with 0.
    const Case cases[] = {
        {kControl,
         kxw::Format(parallel, std::int64_t(1)) + QStringLiteral("\n\n") + kxw::Format(noVt, std::int64_t(1))},
        {{}, kxw::Format(noHz, std::int64_t(2)) + QStringLiteral("\n\n") + kxw::Format(noVt, std::int64_t(2))},
    };
    for (const Case& c : cases) {
        ToUtmNet net(c.control);
        KxGpsToUtm utm(*net.data, &net.datum, net.feedback);
        ASSERT_TRUE(utm.PrepareFrom(WgsPoints(net.grid), nullptr));
        EXPECT_EQ(utm.FitWarning(), c.warning);
    }
    // The cases above build their expectation from the same string table, so a wrong or empty
    // entry would match itself. These two checks pin the wording and the place of the number.
    EXPECT_TRUE(parallel.contains(QStringLiteral("nur parallel eingepasst werden (in %Id Netzen)")));
    EXPECT_TRUE(kxw::Format(noHz, std::int64_t(2)).contains(QStringLiteral("(in 2 Netzen)")));
}

TEST(KxGpsToUtm, WithoutControlPointsTheNewPointsAreTheConvertedOnes)
{
    using namespace kxgpstoutmtest;
    // The empty list has to be passed explicitly, because the default argument is kControl.
    ToUtmNet net(QList<KxObsTestPoints::Point>{});
    KxGpsToUtm utm(*net.data, &net.datum, net.feedback);
    ASSERT_TRUE(utm.PrepareFrom(WgsPoints(net.grid), nullptr));
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(utm.GetNetwork(n).hzKind, KxGpsToUtm::kNoFit);
        EXPECT_EQ(utm.HzFitText(n), QString());
    }
    KxPointArray out(1000, 0);
    ASSERT_TRUE(utm.FillNewPoints(out));
    ASSERT_EQ(out.GetCount(), 6);
    for (const auto& [name, p] : net.grid) {
        SCOPED_TRACE(name.toStdString());
        // The lookup takes a zero-terminated name. The buffer starts filled with zeros and is one
        // longer than kNameLength, so the terminator is there without being written; a name must
        // not exceed kNameLength.
        char16_t fixed[KxPointArray::kNameLength + 1] = {};
        for (qsizetype i = 0; i < name.size(); ++i)
            fixed[i] = name[i].unicode();
        const std::int64_t i = out.GetIndex(fixed);
        ASSERT_GE(i, 0);
        double x = 0, y = 0, z = 0;
        EXPECT_EQ(out.GetPoint(i, &x, &y, &z), 7u);
        EXPECT_NEAR(x, p.east, kOracleTol);
        EXPECT_NEAR(y, p.north, kOracleTol);
        EXPECT_NEAR(z, p.height, kOracleTol);
    }
}

TEST(KxGpsToUtm, TheBuildNumbersSeparateNetworksAndNeedsAPosition)
{
    using namespace kxgpstoutmtest;
    ToUtmNet net;
    // Without a station there is no position to start from, so Prepare returns false and leaves no
    // network behind.
    KxGpsToUtm empty(*net.data, &net.datum, net.feedback);
    EXPECT_FALSE(empty.Prepare(nullptr)) << "no station";
    EXPECT_EQ(empty.GetNetworkCount(), 0);
    // Index -1 adds a station. No baseline links an N point to an M point, so the build has to
    // find two separate networks.
    net.data->ReplaceStation(-1, Station(net.grid, net.points.get(), "N1", {"N2", "N3", "N4"}), -1, false);
    net.data->ReplaceStation(-1, Station(net.grid, net.points.get(), "M1", {"M2"}), -1, false);
    // The lines without the header's time of writing, which two calls a minute apart differ in.
    const auto lines = [&net] {
        QStringList all = net.data->FormatLines(KxFeedback::Silent());
        all.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("! Folgende Daten wurden")); });
        return all;
    };
    // Taken before Prepare, so that the comparison at the end shows a change made by the build.
    const QStringList before = lines();
    KxGpsToUtm utm(*net.data, &net.datum, net.feedback);
    ASSERT_TRUE(utm.Prepare(nullptr));
    ASSERT_EQ(utm.GetNetworkCount(), 2);
    for (const char* name : {"N1", "N2", "N3", "N4", "M1", "M2"}) {
        const std::optional<std::size_t> i = utm.FindMapPoint(QString::fromLatin1(name));
        ASSERT_TRUE(i) << name;
        // Each point is compared with the first of its letter, N3 with N1 for example. Which
        // network gets which number is left open; only equal within and different between the
        // letters is required. N1 and M1 come first in the name list, so they are known to exist
        // before they are dereferenced here.
        EXPECT_EQ(utm.GetMapPoints()[*i].network,
                  utm.GetMapPoints()[*utm.FindMapPoint(QString::fromLatin1(name).left(1) + u'1')].network);
    }
    EXPECT_NE(utm.GetMapPoints()[*utm.FindMapPoint(QStringLiteral("N1"))].network,
              utm.GetMapPoints()[*utm.FindMapPoint(QStringLiteral("M1"))].network);
    EXPECT_EQ(lines(), before) << "the GNSS data is only read";
}

TEST_F(KxGpsToUtmListTest, TheResultListsEachNetworkWithItsResiduals)
{
    using namespace kxgpstoutmtest;
    ToUtmNet net;
    KxGpsToUtm utm(*net.data, &net.datum, net.feedback);
    ASSERT_TRUE(utm.PrepareFrom(WgsPoints(net.grid), &Reports()));
    ASSERT_TRUE(utm.WriteResult(Reports()));
    // The counts of 1 below show the replacement: a second list appended to the first would give
    // 2.
    ASSERT_TRUE(utm.WriteResult(Reports())) << "a second call replaces the first";
    // The lists are closed before their text is read back.
    Reports().CloseAllTmpLists(1);
    const QString text = ListText();
    EXPECT_EQ(text.count(QStringLiteral("GNSS Basislinien ins Landessystem")), 1);
    EXPECT_EQ(text.count(QStringLiteral("Eingepasste Punkte im Landessystem")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Passpunkte im Projekt  Lage     4  Höhe     2"))) << text.toStdString();
    // numpy's values (toutm_oracle.txt) as the template shows them.
    const QString network1 = QStringLiteral(
        "  Netz     1\n"
        "  Punkt               Rechtswert       Hochwert       Höhe        dR [m]    dH [m]      d [m]    dZ [m]\n"
        "  N1                  32500211.345     5700706.585    100.249     0.0009    -0.0033     0.0034    0.00500\n"
        "  N2                  32501411.349     5701006.615    110.249    -0.0033     0.0016     0.0037   -0.00500\n"
        "  N3                  32500611.315     5702206.608     95.249     0.0024     0.0017     0.0029\n"
        "  N4                  32502211.323     5702506.648    120.249\n"
        "  Mittlere Restfehler  Rechts    0.0024  Hoch    0.0023  Lage    0.0034  Höhe   0.00500\n");
    // The mean residuals are root mean squares over the number of control points: for the easting
    // sqrt((0.00094² + 0.00333² + 0.00240²) / 3) = 0.0024, where dividing by 2 would give 0.0030.
    // The d column is the length of the two position residuals, for N1 sqrt(0.00094² + 0.00330²) =
    // 0.0034.
    EXPECT_TRUE(text.contains(network1)) << text.toStdString();
    // Network 2 is shifted onto its one control point and has no height control point: no height sigma.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "  M1                  32510001.234     5709997.655    200.000     0.0000     0.0000     0.0000\n"
        "  M2                  32510501.234     5710397.655    210.000\n"
        "  Mittlere Restfehler  Rechts    0.0000  Hoch    0.0000  Lage    0.0000  Höhe\n")))
        << text.toStdString();
}
