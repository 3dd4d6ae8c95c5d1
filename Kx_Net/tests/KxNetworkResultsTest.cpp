// The result lists of the dimension networks on networks small enough to adjust by hand: a plan point P3 tied by two
// exact distances to the fixed points P1 and P2, and a levelling line from a fixed height over two new points. The
// recorded template values are compared with the figures worked out below each network.

#include "KxNetListFile.h"
#include "KxNetTestNetworks.h"
#include "KxNetTestProject.h"
#include "app/KxCoreServices.h"
#include "network/KxNetwork1.h"
#include "network/KxNetwork2.h"
#include "network/KxNetwork3.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kxnetworkresultstest
{
struct Point
{
    const char* name;
    double east, north, height;
};

/// Builds the network over the points, inserts the records in their order, adjusts three times: the cofactors
/// belong to the last linearisation, which is then at the converged coordinates to far below the listed digits.
bool BuildAndAdjust(KxNetTestProject& project, KxNetwork& network, std::initializer_list<Point> points,
                    const std::vector<KxNetObs>& records, KxFeedback& feedback)
{
    std::vector<std::int64_t> stores;
    for (const Point& p : points)
        stores.push_back(project.Add(QString::fromLatin1(p.name), p.east, p.north, p.height));
    network.SetNetPoints(stores.data(), static_cast<std::int64_t>(stores.size()));
    for (const KxNetObs& record : records)
        network.InsertObs(network.GetObsCount(), record, 0, nullptr);
    network.SetTitle(QStringLiteral("Probe"));
    KxNetRunOptions options;
    if (network.Adjust(options, feedback) != 1) return false;
    options.firstRun = false;
    return network.Adjust(options, feedback) == 1 && network.Adjust(options, feedback) == 1;
}

/// The value of key in the recorded row of the list (the n-th occurrence, from 0), or "?" when it is missing.
QString Value(const QStringList& rows, const QString& list, const QString& key, int n = 0)
{
    for (const QString& row : rows) {
        if (!row.startsWith(list + u':')) continue;
        const QStringList parts = row.mid(list.size() + 1).split(u' ', Qt::SkipEmptyParts);
        for (const QString& part : parts)
            if (part.startsWith(key + u'=') && n-- == 0) return part.mid(key.size() + 1);
        if (row.endsWith(u' ' + key + u'=') && n == 0) return QString();
    }
    return QStringLiteral("?");
}

/// The records of the plan network: P1 and P2 fixed (and, with heights, their heights), the extra control
/// records, the two exact distances to P3.
std::vector<KxNetObs> PlanRecords(bool heights, std::initializer_list<KxNetObs> control = {})
{
    std::vector<KxNetObs> records;
    for (std::int64_t point = 1; point <= 2; ++point)
        for (std::int64_t mark = 1; mark <= (heights ? 3 : 2); ++mark)
            records.push_back({kxNetFixed, 0, point, mark, 0, 0});
    records.insert(records.end(), control);
    records.push_back({kxNetDistance, 0, 1, 3, 100.0, 0.003});
    records.push_back({kxNetDistance, 0, 2, 3, 100.0, 0.002});
    return records;
}

/// P1 (0, 0) and P2 (160, 80) fixed, P3 (60, 80) stored at (60.03, 79.98), two exact distances to P3.
bool BuildPlanNetwork(KxNetTestProject& project, KxNetwork& network, KxFeedback& feedback)
{
    return BuildAndAdjust(project, network, {{"P1", 0, 0, 0}, {"P2", 160, 80, 0}, {"P3", 60.03, 79.98, 0}},
                          PlanRecords(false), feedback);
}

/// A fixed at 100 m, B and C stored 1 cm off; A-B +1.000 m (1 mm), A-C +3.003 m (2 mm), B-C +2.000 m (2 mm).
bool BuildLevellingNetwork(KxNetTestProject& project, KxNetwork& network, KxFeedback& feedback)
{
    return BuildAndAdjust(project, network, {{"A", 0, 0, 100}, {"B", 0, 0, 101.01}, {"C", 0, 0, 102.99}},
                          {{kxNetFixed, 0, 1, 3, 0, 0},
                           {kxNetLevelled, 0, 1, 2, 1.0, 0.001},
                           {kxNetLevelled, 0, 1, 3, 3.003, 0.002},
                           {kxNetLevelled, 0, 2, 3, 2.0, 0.002}},
                          feedback);
}

/// The plan network in space: S1 and S2 fixed in all three components, S3 (60, 80, 102.5) stored at (60.03, 79.98,
/// 102.49) and tied by the two distances and a levelled +2.500 m (1 mm) from S1: the plan figures of
/// BuildPlanNetwork and a height error of 1 mm, no redundancy.
bool BuildSpatialNetwork(KxNetTestProject& project, KxNetwork& network, KxFeedback& feedback)
{
    std::vector<KxNetObs> records = PlanRecords(true);
    records.push_back({kxNetLevelled, 0, 1, 3, 2.5, 0.001});
    return BuildAndAdjust(project, network, {{"S1", 0, 0, 100}, {"S2", 160, 80, 101}, {"S3", 60.03, 79.98, 102.49}},
                          records, feedback);
}

QStringList ListNames(const QStringList& rows)
{
    QStringList names;
    for (const QString& row : rows)
        names << row.section(u':', 0, 0);
    return names;
}

TEST(KxNetworkResultsTest, ThePlanListsCarryTheFiguresWorkedByHand)
{
    // P3 (60, 80) stored 3 cm east and 2 cm south; d(P1, P3) = 100 m (3 mm), d(P2, P3) = 100 m (2 mm), sigma0 1 mm.
    // Rows of P3 at its true place: (0.6, 0.8) and (-1, 0), weights 1/9 and 1/4; Qxx = A^-1 diag(9, 4) A^-T with
    // A^-1 = [[0, -1], [1.25, 0.75]]: qee = 4, qen = -3, qnn = 16.3125. No redundancy: s = sigma0, standard ellipses.
    // sE = 2 mm, sN = sqrt(16.3125) mm = 4.03887361 mm, sP = sqrt(20.3125) mm = 4.50693909 mm;
    // w = sqrt(4 * 9 + 12.3125^2) = 13.69662938, a = sqrt((20.3125 + w) / 2) mm = 4.12365914 mm,
    // b = sqrt((20.3125 - w) / 2) mm = 1.81877302 mm; bearing = atan2(-6, 12.3125) + 400 gon, halved = 185.56643297.
    KxNetTestProject project;
    KxNetwork2 network(project, KxCoreServices::Get());
    KxRecordingFeedback feedback;
    ASSERT_TRUE(BuildPlanNetwork(project, network, feedback)) << feedback.Messages().join(u'\n').toStdString();
    kxnettest::ListRecorder reports;
    ASSERT_EQ(network.ListResults(0, &reports, feedback), 1);
    const QStringList& rows = reports.rows;
    EXPECT_EQ(ListNames(rows), (QStringList{"Network.ListTitle2D", "Network.Statistics2D", "Network.ListHzPoints1",
                                            "Network.ListHzPoints3", "Network.ListHzPoints4", "Network.ListAveMax2D"}))
        << "no redundancy: no global test; standard ellipses: no low-redundancy note";
    EXPECT_EQ(Value(rows, "Network.ListTitle2D", "$TITLE"), "Probe");
    EXPECT_EQ(Value(rows, "Network.ListTitle2D", "$ADJMODE"), "Gezwängt");
    const struct
    {
        const char* key;
        const char* value;
    } statistics[] = {{"NEDIFF", "2"},  {"NRDIFF", "0"},  {"NKDIFF", "0"}, {"NFIXCOR", "4"},
                      {"NOBSCOR", "0"}, {"NDATUM", "3"},  {"NCOR", "2"},   {"NADD", "0"},
                      {"NSCALE", "0"},  {"NORIENT", "0"}, {"REDUND", "0"}};
    for (const auto& [key, value] : statistics)
        EXPECT_EQ(Value(rows, "Network.Statistics2D", key), value) << key;
    // Given coordinates and corrections: the fixed points "fix", P3 adjusted less given.
    EXPECT_EQ(Value(rows, "Network.ListHzPoints1", "$NAME", 2), "P3");
    EXPECT_EQ(Value(rows, "Network.ListHzPoints1", "EADD", 0), "fix");
    EXPECT_EQ(Value(rows, "Network.ListHzPoints1", "NADD", 1), "fix");
    EXPECT_EQ(Value(rows, "Network.ListHzPoints1", "EADD", 2), "-0.03000000");
    EXPECT_EQ(Value(rows, "Network.ListHzPoints1", "NADD", 2), "0.02000000");
    EXPECT_EQ(Value(rows, "Network.ListHzPoints1", "$EFIXED", 0), "") << "fixed, not weighted: no mark";
    const QString given = Value(rows, "Network.ListHzPoints1", "EAST", 2);
    const QString adjusted = Value(rows, "Network.ListHzPoints4", "EAST", 2);
    EXPECT_EQ(given.toDouble(), 60.03) << given.toStdString();
    EXPECT_EQ(adjusted.toDouble(), 60.0) << adjusted.toStdString();
    EXPECT_EQ(Value(rows, "Network.ListHzPoints4", "NORTH", 2).toDouble(), 80.0);
    const struct
    {
        const char* key;
        const char* value;
    } accuracy[] = {{"ESIGMA", "0.00200000"}, {"NSIGMA", "0.00403887"}, {"SIGMA", "0.00450694"},
                    {"MAJOR", "0.00412366"},  {"MINOR", "0.00181877"},  {"BEARING", "185.56643297"}};
    for (const auto& [key, value] : accuracy) {
        EXPECT_EQ(Value(rows, "Network.ListHzPoints4", key, 2), value) << key;
        EXPECT_EQ(Value(rows, "Network.ListHzPoints4", key, 0), "") << key << ": a fixed point has none";
    }
    EXPECT_EQ(Value(rows, "Network.ListAveMax2D", "SIGAVE"), "0.004507");
    EXPECT_EQ(Value(rows, "Network.ListAveMax2D", "SIGMAX"), "0.004507");
    EXPECT_EQ(Value(rows, "Network.ListAveMax2D", "$NAME"), "P3");

    // At 95 % the confidence list with the factor sqrt(chi2(2; 0.95)) = sqrt(-2 ln 0.05) = 2.44774683 (no
    // redundancy), the axes scaled: a = 10.09367359 mm.
    reports.rows.clear();
    ASSERT_EQ(network.ListResults(0.95, &reports, feedback), 1);
    EXPECT_EQ(Value(reports.rows, "Network.ListHzPoints2", "NIVEAU"), "95.000000");
    EXPECT_NEAR(Value(reports.rows, "Network.ListHzPoints2", "FACTOR").toDouble(), 2.44774683, 2e-6)
        << "the quantile's own tolerance";
    EXPECT_EQ(Value(reports.rows, "Network.ListHzPoints4", "MAJOR", 2), "0.01009367");
    EXPECT_EQ(Value(reports.rows, "Network.ListHzPoints4", "ESIGMA", 2), "0.00200000") << "not scaled";
    EXPECT_TRUE(ListNames(reports.rows).contains("Network.Redundance3")) << "no redundancy with ellipses asked";
}

TEST(KxNetworkResultsTest, TheLevellingListCarriesTheFiguresWorkedByHand)
{
    // A fixed at 100 m; A-B +1.000 m (1 mm), A-C +3.003 m (2 mm), B-C +2.000 m (2 mm); B stored at 101.010, C at
    // 102.990. Weights 1, 1/4, 1/4 (sigma0 1 mm): N = [[1.25, -0.25], [-0.25, 0.5]], n = [100.5, 26.25075], det
    // 0.5625: hB = 56.8126875 / 0.5625 = 101.00033333, hC = 57.9384375 / 0.5625 = 103.00166667; residuals
    // +1/3 mm, -4/3 mm, +4/3 mm: [pvv] = (1/9 + 4/9 + 4/9) mm^2 = 1e-6 m^2, r = 1, s0 = 1 mm (ratio 1: passed);
    // Qxx = [[8/9, 4/9], [4/9, 20/9]]: sB = sqrt(8/9) mm = 0.94280904 mm, sC = sqrt(20/9) mm = 1.49071198 mm.
    KxNetTestProject project;
    KxNetwork1 network(project, KxCoreServices::Get());
    KxRecordingFeedback feedback;
    ASSERT_TRUE(BuildLevellingNetwork(project, network, feedback)) << feedback.Messages().join(u'\n').toStdString();
    kxnettest::ListRecorder reports;
    ASSERT_EQ(network.ListResults(0, &reports, feedback), 1);
    const QStringList& rows = reports.rows;
    EXPECT_EQ(ListNames(rows), (QStringList{"Network.ListTitle1D", "Network.ListFactor", "Network.TestFactor1",
                                            "Network.Statistics1D", "Network.ListPoints", "Network.ListAveMax1D"}));
    EXPECT_EQ(Value(rows, "Network.Statistics1D", "NLDIFF"), "3");
    EXPECT_EQ(Value(rows, "Network.Statistics1D", "NCOR"), "2");
    EXPECT_EQ(Value(rows, "Network.Statistics1D", "REDUND"), "1");
    EXPECT_EQ(Value(rows, "Network.Statistics1D", "NEDIFF"), "?") << "no plan keys";
    EXPECT_EQ(Value(rows, "Network.ListFactor", "SIGPOST"), "0.001000");
    EXPECT_EQ(Value(rows, "Network.ListFactor", "POSTPRI"), "1.000000");
    EXPECT_EQ(Value(rows, "Network.ListPoints", "HADD", 0), "fix");
    EXPECT_EQ(Value(rows, "Network.ListPoints", "HADD", 1), "-0.00966667");
    EXPECT_EQ(Value(rows, "Network.ListPoints", "HADD", 2), "0.01166667");
    EXPECT_EQ(Value(rows, "Network.ListPoints", "HOLD", 2).toDouble(), 102.99);
    EXPECT_NEAR(Value(rows, "Network.ListPoints", "HNEW", 2).toDouble(), 103.00166667, 0.0005);
    EXPECT_EQ(Value(rows, "Network.ListPoints", "HSIGMA", 1), "0.00094281");
    EXPECT_EQ(Value(rows, "Network.ListPoints", "HSIGMA", 2), "0.00149071");
    EXPECT_EQ(Value(rows, "Network.ListPoints", "HSIGMA", 0), "");
    EXPECT_EQ(Value(rows, "Network.ListAveMax1D", "SIGAVE"), "0.001217") << "(0.94281 + 1.49071) / 2 mm";
    EXPECT_EQ(Value(rows, "Network.ListAveMax1D", "SIGMAX"), "0.001491");
    EXPECT_EQ(Value(rows, "Network.ListAveMax1D", "$NAME"), "C");
}

TEST(KxNetworkResultsTest, AWeightedControlComponentIsMarkedAndKeepsItsCorrection)
{
    // P3's easting also a weighted control coordinate (1 cm): an unknown with a correction, marked "*" in both
    // lists; its northing stays unmarked; the fixed points show "fix" without a mark.
    KxNetTestProject project;
    KxNetwork2 network(project, KxCoreServices::Get());
    KxRecordingFeedback feedback;
    ASSERT_TRUE(BuildAndAdjust(project, network, {{"P1", 0, 0, 0}, {"P2", 160, 80, 0}, {"P3", 60.03, 79.98, 0}},
                               PlanRecords(false, {{kxNetFixed, 0, 3, 1, 0, 0.01}}), feedback));
    kxnettest::ListRecorder reports;
    ASSERT_EQ(network.ListResults(0, &reports, feedback), 1);
    EXPECT_EQ(Value(reports.rows, "Network.ListTitle2D", "$ADJMODE"), "Gezwängt");
    EXPECT_EQ(Value(reports.rows, "Network.Statistics2D", "NOBSCOR"), "1");
    EXPECT_EQ(Value(reports.rows, "Network.Statistics2D", "REDUND"), "1");
    for (const char* list : {"Network.ListHzPoints1", "Network.ListHzPoints4"}) {
        EXPECT_EQ(Value(reports.rows, list, "$EFIXED", 2), "*") << list;
        EXPECT_EQ(Value(reports.rows, list, "$NFIXED", 2), "") << list;
        EXPECT_EQ(Value(reports.rows, list, "$EFIXED", 0), "") << list;
    }
    EXPECT_NE(Value(reports.rows, "Network.ListHzPoints1", "EADD", 2), "fix");
    EXPECT_EQ(Value(reports.rows, "Network.ListHzPoints1", "EADD", 1), "fix");
}

TEST(KxNetworkResultsTest, NothingIsListedWithoutAnAdjustment)
{
    KxNetTestProject project;
    KxNetwork2 network(project, KxCoreServices::Get());
    KxRecordingFeedback feedback;
    kxnettest::ListRecorder reports;
    EXPECT_EQ(network.ListResults(0, nullptr, feedback), 1) << "no list file: nothing to do";
    EXPECT_EQ(network.ListResults(0, &reports, feedback), 0);
    EXPECT_TRUE(reports.rows.isEmpty());
}

TEST(KxNetworkResultsTest, TheListsRenderThroughTheStandardTemplatesAsTheGoldenLists)
{
    // The networks above at 95 % through the program's standard templates (data/ORTELA.GON beside the program), a
    // list file without version, time, user and page lines; any question of the report writer (a key without a
    // field, a missing template) fails. The golden lists' figures are the hand-worked ones above (plan axes times
    // sqrt(chi2(2; 0.95)) = 2.44774683: a = 10.09367 mm, b = 4.45189 mm; the levelling at 95 % with r = 1:
    // confidence factor sqrt(2 F(2, 1; 0.95)) = 19.97498 on the height errors).
    const struct
    {
        const char* golden;
        unsigned kind;
        bool (*build)(KxNetTestProject&, KxNetwork&, KxFeedback&);
    } cases[] = {{"plan.lst", KxNetwork::kPlan, BuildPlanNetwork},
                 {"levelling.lst", KxNetwork::kVertical, BuildLevellingNetwork},
                 {"spatial.lst", KxNetwork::kSpatial, BuildSpatialNetwork}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        kxnettest::NetListFile list;
        ASSERT_TRUE(list.installed);
        KxNetTestProject project;
        std::unique_ptr<KxNetwork> network =
            c.kind == KxNetwork::kPlan ? std::make_unique<KxNetwork2>(project, KxCoreServices::Get())
            : c.kind == KxNetwork::kVertical
                ? std::unique_ptr<KxNetwork>(std::make_unique<KxNetwork1>(project, KxCoreServices::Get()))
                : std::make_unique<KxNetwork3>(project, KxCoreServices::Get());
        KxRecordingFeedback feedback;
        ASSERT_TRUE(c.build(project, *network, feedback)) << feedback.Messages().join(u'\n').toStdString();
        EXPECT_EQ(network->ListResults(0.95, &list.Reports(), feedback), 1);
        const QString written = list.Text();
        EXPECT_EQ(list.writer.Messages().join(u'\n').toStdString(), "");
        const QString golden = QStringLiteral("results/") + QString::fromLatin1(c.golden);
        EXPECT_EQ(written.toStdString(), list.Read(kxtest::DataPath(golden)).toStdString());
    }
}
} // namespace kxnetworkresultstest
