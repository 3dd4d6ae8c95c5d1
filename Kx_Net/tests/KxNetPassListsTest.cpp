// What a pass of the loop lists beside the observations: a spatial network's adjusted points in WGS 84 when the
// wizard asks for them (PROJ's conversion of numpy's coordinates, data/netfile/baselines.txt), and the title of an
// epoch of the deformation analysis in place of the network's title and reference system report.

#include "KxNetGnssFixture.h"
#include "KxNetOracleNetwork.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace kxnetpassliststest
{
QStringList RowsOf(const QStringList& rows, const QString& name)
{
    QStringList found;
    for (const QString& row : rows)
        if (row.startsWith(name + u':')) found << row;
    return found;
}

TEST(KxNetPassListsTest, TheWgsOptionListsTheAdjustedPointsInWgs84)
{
    for (const bool wgs : {true, false}) {
        SCOPED_TRACE(wgs);
        kxnettest::GnssNetworkFixture reference; // the reference system only
        ASSERT_TRUE(reference.defined);
        kxnettest::OracleNetOf<> net(QStringLiteral("baselines.txt"), QStringLiteral("netfile"), true);
        net.project.datum = &reference.datum;
        ASSERT_TRUE(net.AdjustTwice()) << net.feedback.Messages().join(u'\n').toStdString();
        kxnettest::ListRecorder reports;
        KxNetLoop::Options options = net.LoopOptions();
        options.reports = &reports;
        options.wgs = wgs;
        ASSERT_EQ(net.network->AdjustAndTest(options, net.feedback), 1)
            << net.feedback.Messages().join(u'\n').toStdString();
        const QStringList lists = RowsOf(reports.rows, QStringLiteral("Network.List3dPoints3"));
        if (!wgs) {
            EXPECT_TRUE(lists.isEmpty());
            continue;
        }
        ASSERT_EQ(lists.size(), 1);
        // numpy's adjusted coordinates through PROJ (the "wgsadjusted" lines) within 0.5 mm: the reference
        // system's conversion differs from PROJ's by up to 0.3 mm in absolute position.
        QFile file(kxtest::DataPath(QStringLiteral("netfile/baselines.txt")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList expected;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
            if (line.startsWith(QStringLiteral("wgsadjusted "))) expected << line;
        ASSERT_EQ(expected.size(), 4);
        const QStringList names = kxnettest::Values(lists[0], QStringLiteral("$NAME"));
        ASSERT_EQ(names.size(), 4);
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const QStringList p = expected[i].split(u' ');
            EXPECT_EQ(names[i], p[1]);
            for (int k = 0; k < 3; ++k) {
                const QString key = QString(QLatin1Char("XYZ"[k])) + QStringLiteral("WGS");
                EXPECT_NEAR(kxnettest::Values(lists[0], key).value(i).toDouble(), p[2 + k].toDouble(), 5e-4)
                    << i << ' ' << k;
            }
        }
    }
}

TEST(KxNetPassListsTest, AnEpochOfTheDeformationAnalysisTitlesItsProtocol)
{
    for (const std::int64_t epoch : {0, 3}) {
        SCOPED_TRACE(epoch);
        kxnettest::GnssNetworkFixture reference;
        kxnettest::OracleNet net(QStringLiteral("plan.txt"));
        net.project.datum = &reference.datum;
        net.network->SetTitle(QStringLiteral("Lagenetz"));
        net.network->SetEpochNumber(epoch);
        ASSERT_TRUE(net.AdjustTwice());
        kxnettest::ListRecorder reports;
        ASSERT_EQ(net.network->ListTitle(reports, 0), 1);
        ASSERT_FALSE(reports.rows.isEmpty());
        const bool datumReport = std::any_of(reports.rows.begin(), reports.rows.end(), [](const QString& row) {
            return row.startsWith(QStringLiteral("Datum."));
        });
        EXPECT_EQ(datumReport, epoch == 0) << reports.rows.join(u'\n').toStdString();
        EXPECT_TRUE(reports.rows.back().startsWith(QStringLiteral("Network.TestFactor"))) << "the global test ends it";
        if (epoch)
            EXPECT_EQ(reports.rows[0], QStringLiteral("Deform.StartAdjustment: $TITLE=Lagenetz NETNO=3"));
        else
            EXPECT_TRUE(reports.rows[0].startsWith(QStringLiteral("Network.ListTitle2D: $TITLE=Lagenetz")));
    }
}
} // namespace kxnetpassliststest
