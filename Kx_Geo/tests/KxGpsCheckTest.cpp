// KxGpsCheck: the misclosures of GNSS baselines against their WGS network equal numpy's (check_oracle.py beside the
// fixture) in X, Y, Z and east, north, up; the network points in the map system equal PROJ's grid coordinates; the
// stored station positions against the network with their remarks; the remarks' limits; and the lists of the check
// and its report.

#include "gps/KxGpsCheck.h"

#include "KxGpsCheckTestNet.h"
#include "KxObsListFiles.h"
#include "KxObsTestPoints.h"
#include "KxUtmTestDatum.h"
#include "gps/KxGpsData.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

// The tests stand in the fixture's namespace: a using-directive would make its names ambiguous beside another
// test file's in the same unity batch.
namespace kxgpschecktest
{
constexpr double kOracleTol = 1e-4; // 0.1 mm

/// The net on a project that holds P1 with position and height and P2 with a position only.
struct CheckNet
{
    CheckNet()
    {
        SetUtmTestDatum(datum);
        oracle = ReadOraclePoints();
        const OraclePoint& p1 = oracle.at(QStringLiteral("P1"));
        const OraclePoint& p2 = oracle.at(QStringLiteral("P2"));
        points = std::make_unique<KxObsTestPoints>(
            QList<KxObsTestPoints::Point>{{QStringLiteral("P1"), -1, p1.east + kZone, p1.north, p1.height},
                                          {QStringLiteral("P2"), -1, p2.east + kZone, p2.north, 1e100}});
        points->datum = &datum;
        data = std::make_unique<KxGpsData>(points.get());
        for (const KxGpsStation& s : NetStations(oracle, points.get()))
            data->ReplaceStation(-1, s, -1, false);
    }
    KxDatum datum;
    std::map<QString, OraclePoint> oracle;
    std::unique_ptr<KxObsTestPoints> points;
    std::unique_ptr<KxGpsData> data;
    KxRecordingFeedback feedback;
};

class KxGpsCheckListTest : public KxObsListFiles
{
};

TEST(KxGpsCheck, MisclosuresEqualNumpyInWgsAndLocalComponents)
{
    CheckNet net;
    ASSERT_EQ(net.oracle.size(), 4u);
    KxGpsCheck check(*net.data, &net.datum, net.feedback);
    ASSERT_TRUE(check.Prepare(nullptr));
    const std::vector<KxGpsCheck::Row>& rows = check.GetRows();
    ASSERT_EQ(rows.size(), std::size(kExpected) + 1);
    for (std::size_t n = 0; n < std::size(kExpected); ++n) {
        SCOPED_TRACE(n);
        const KxGpsCheck::Row& row = rows[n];
        const Expected& e = kExpected[n];
        EXPECT_EQ(check.FromName(row), QString::fromLatin1(kBaselines[n].from));
        EXPECT_EQ(check.ToName(row), QString::fromLatin1(kBaselines[n].to));
        ASSERT_TRUE(row.placed);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(row.wgs[k], e.wgs[k], kOracleTol);
            EXPECT_NEAR(row.local[k], e.local[k], kOracleTol);
        }
        const double sigma = std::sqrt(3.0) * kBaselines[n].sigma;
        EXPECT_EQ(KxGpsCheck::SigmaRemark(
                      std::sqrt(row.wgs[0] * row.wgs[0] + row.wgs[1] * row.wgs[1] + row.wgs[2] * row.wgs[2]), sigma),
                  QString::fromLatin1(e.remark));
        EXPECT_EQ(KxGpsCheck::SigmaRemark(std::hypot(row.local[0], row.local[1]), sigma),
                  QString::fromLatin1(e.hintHz));
        EXPECT_EQ(KxGpsCheck::SigmaRemark(std::abs(row.local[2]), sigma), QString::fromLatin1(e.hintVt));
    }
    // Q and R have no network position: the row keeps its number and vector, without misclosure.
    EXPECT_FALSE(rows.back().placed);
    EXPECT_EQ(check.RowText(rows.back()), QStringLiteral("Q|R||||10.000|-20.000|5.000"));
    EXPECT_EQ(check.RowText(rows[4]).section(u'|', 0, 4), QStringLiteral("P2|P4|-0.151|0.319|-0.126"));
}

TEST(KxGpsCheck, NetworkPointsInTheMapSystemEqualProj)
{
    CheckNet net;
    KxGpsCheck check(*net.data, &net.datum, net.feedback);
    ASSERT_TRUE(check.Prepare(nullptr));
    ASSERT_EQ(check.GetMapPoints().size(), 4u);
    for (const auto& [name, p] : net.oracle) {
        SCOPED_TRACE(name.toStdString());
        const KxGpsCheck::MapPoint* map = check.FindMapPoint(name);
        ASSERT_NE(map, nullptr);
        EXPECT_NEAR(map->x, p.east + kZone, kOracleTol);
        EXPECT_NEAR(map->y, p.north, kOracleTol);
        EXPECT_NEAR(map->h, p.height, kOracleTol);
        EXPECT_EQ(check.FindWgsPoint(name)->network, 1);
    }
    EXPECT_EQ(check.FindMapPoint(QStringLiteral("Q")), nullptr);
    EXPECT_EQ(check.GetPlanCount(), 2) << "P1 and P2";
    EXPECT_EQ(check.GetHeightCount(), 1) << "P1";
}

TEST(KxGpsCheck, StoredStationPositionsAgainstTheNetwork)
{
    CheckNet net;
    KxGpsCheck check(*net.data, &net.datum, net.feedback);
    ASSERT_TRUE(check.Prepare(nullptr));
    // P2 had no position: the build stored the one of its project point (plan only, so at height 0).
    ASSERT_TRUE(net.data->GetStation(1)->IsKnown());
    const std::vector<KxGpsCheck::StationRow>& stations = check.GetStationRows();
    ASSERT_EQ(stations.size(), 3u) << "Q has neither a stored nor a network position";
    const struct
    {
        const char* name;
        double distance, tolerance;
        const char* remark;
    } expected[] = {{"P1", 0.0, kOracleTol, ""}, {"P2", 110.0, 0.01, "?"}, {"P3", 600.0, kOracleTol, "??"}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        const KxGpsCheck::StationRow& row = stations[i];
        EXPECT_EQ(row.name, QString::fromLatin1(expected[i].name));
        EXPECT_NEAR(std::sqrt(row.diff[0] * row.diff[0] + row.diff[1] * row.diff[1] + row.diff[2] * row.diff[2]),
                    expected[i].distance, expected[i].tolerance);
        EXPECT_EQ(row.remark, QString::fromLatin1(expected[i].remark));
    }
    const double offset[3] = {400, 400, 200};
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(stations[2].diff[k], -offset[k], kOracleTol);
}

TEST(KxGpsCheck, RemarksGrowWithTheMisclosure)
{
    const struct
    {
        double m, sigma;
        const char* remark;
    } sigmaCases[] = {{0.1, 0.001, ""},    {0.1001, 0.001, "??"},   {0.25, 0.001, "??"}, {0.2501, 0.001, "???"},
                      {0.5, 0.001, "???"}, {0.5001, 0.001, "????"}, {0.0, 0.0, ""},      {1e-6, 0.0, "????"}};
    for (const auto& c : sigmaCases)
        EXPECT_EQ(KxGpsCheck::SigmaRemark(c.m, c.sigma), QString::fromLatin1(c.remark)) << c.m << " " << c.sigma;
    const struct
    {
        double d;
        const char* remark;
    } distanceCases[] = {{100.0, ""},      {100.01, "?"},   {500.0, "?"},     {500.01, "??"},
                         {1000.01, "???"}, {2000.0, "???"}, {2000.01, "????"}};
    for (const auto& c : distanceCases)
        EXPECT_EQ(KxGpsCheck::DistanceRemark(c.d), QString::fromLatin1(c.remark)) << c.d;
}

TEST(KxGpsCheck, WithoutAnyPositionThereIsNoNetwork)
{
    CheckNet net;
    KxGpsData unplaced(nullptr);
    KxGpsStation q(nullptr, KxGpsStationRecord{QStringLiteral("Q"), QString(), 0, 0, 0, 0});
    q.AppendTarget(NetTarget(net.oracle, kBaselines[0]));
    unplaced.ReplaceStation(-1, q, -1, false);
    KxGpsCheck check(unplaced, &net.datum, net.feedback);
    EXPECT_FALSE(check.Prepare(nullptr));
    EXPECT_TRUE(check.GetRows().empty());
    EXPECT_TRUE(check.GetMapPoints().empty());
}

TEST_F(KxGpsCheckListTest, TheListsOfTheCheckAndItsReport)
{
    CheckNet net;
    KxGpsCheck check(*net.data, &net.datum, net.feedback);
    ASSERT_TRUE(check.Prepare(&Reports()));
    ASSERT_TRUE(check.WriteReport(Reports()));
    Reports().CloseAllTmpLists(1);
    const QString text = ListText();
    const QStringList lines = text.split(u'\n');
    const auto line = [&](const QString& part) {
        for (const QString& l : lines)
            if (l.contains(part)) return l.trimmed();
        return QString();
    };
    // In list order: the report's head, the network build, the network points, the stations, the misclosures.
    const QStringList heads{QStringLiteral("Prüfung der GNSS-Basislinien am WGS-Netz"),
                            QStringLiteral("Aufbau des WGS-Netzes aus GNSS-Basislinien"),
                            QStringLiteral("Punkte des WGS-Netzes"),
                            QStringLiteral("Gespeicherte WGS-Positionen der Referenzpunkte gegen das WGS-Netz"),
                            QStringLiteral("Widersprüche der GNSS-Basislinien gegen das WGS-Netz [m]")};
    qsizetype at = -1;
    for (const QString& head : heads) {
        const qsizetype next = text.indexOf(head);
        EXPECT_GT(next, at) << head.toStdString() << "\n" << text.toStdString();
        at = next;
    }
    EXPECT_EQ(text.count(heads[0]), 1);
    EXPECT_EQ(line(QStringLiteral("Passpunkte im Projekt")),
              QStringLiteral("Passpunkte im Projekt  Lage     2  Höhe     1"));
    EXPECT_TRUE(line(QStringLiteral("-400.0000     -400.0000     -200.0000")).startsWith(QStringLiteral("P3 ")));
    EXPECT_TRUE(line(QStringLiteral("-400.0000     -400.0000     -200.0000")).endsWith(QStringLiteral("  ??")));
    // The station's name on its first baseline only; the remarks against the sigmas, four for sigmas of 0.
    EXPECT_TRUE(line(QStringLiteral("-0.0120     0.0080    -0.0200     0.0098    -0.0042    -0.0222  ??          ??"))
                    .startsWith(QStringLiteral("P2                P3 ")))
        << text.toStdString();
    EXPECT_TRUE(
        line(QStringLiteral("-0.1505     0.3186    -0.1260  ????  ????  ????")).startsWith(QStringLiteral("P4 ")));
    // The baseline without network positions keeps its line, without misclosure.
    EXPECT_EQ(line(QStringLiteral("Q                 R ")),
              QStringLiteral("Q                 R                      10.0000      -20.0000        5.0000"));
}
} // namespace kxgpschecktest
