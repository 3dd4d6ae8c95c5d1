// The observations of a network against the project's coordinates: the check of one record (the observation
// editor's test), and the observation check list of every kind with its warning marks, written through the suite's
// templates and compared with a list worked by hand (the values from the point coordinates below, the columns from
// the templates' fields); a network with baselines and no reference system lists nothing unless one is defined.

#include "KxNetFacadeFixture.h"
#include "KxNetListFile.h"
#include "KxNetTestNetworks.h"
#include "api/KxDatum.h"
#include "api/KxTaskCall.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace kxnetworkchecktest
{
// Sets up three points with known coordinates and catches the written list, so that a test can
// compare observations with values worked out by hand. SetUp adds the points, MakeChecked or a
// test's own MakeNetwork then puts a network over them, and the facade or the network does the
// checking. Until one of these is called the facade has no network, which some tests use on
// purpose.
class KxNetworkCheckTest : public KxNetFacadeFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since adding the points relies on it.
        KxNetFacadeFixture::SetUp();
        // Without the installed list output the text comparisons below would mean nothing, so the
        // test stops here.
        ASSERT_TRUE(list.installed);
        // B lies 100.012 m east of A, C 100.020 m north of it; heights 100, 100.5 and 99.
        points = AddPoints({{"A", 1000.0, 1000.0, 100.0}, {"B", 1100.012, 1000.0, 100.5}, {"C", 1000.0, 1100.020, 99.0}});
    }
    // Makes one network with horizontal and slope distances, directions, a bearing, height
    // differences and a zenith angle. The values miss the coordinates by chosen amounts: A-B is 12
    // mm short at 2 mm standard error, 6 times, and gets one mark; A-C is 20 mm short, 10 times,
    // and gets two. From and to count the points from 1 in the order of SetUp.
    void MakeChecked()
    {
        MakeNetwork(KxNetwork::kSpatial, points,
                    {{kxNetSlopeDistance, 0, 1, 2, 100.013, 0.003},
                     {kxNetDistance, 0, 1, 2, 100.000, 0.002},
                     {kxNetDistance, 0, 1, 3, 100.000, 0.002},
                     {kxNetDirection, 0, 1, 2, 100.0, 0.0005},
                     {kxNetDirection, 0, 1, 3, 0.001, 0.0005},
                     {kxNetBearing, 0, 1, 3, 399.999, 0.001},
                     {kxNetLevelled, 0, 1, 2, 0.503, 0.001},
                     {kxNetHeight, 0, 1, 3, -0.94, 0.01},
                     {kxNetZenith, 0, 1, 2, 99.68, 0.001}});
        // The title reappears in the heading of the list.
        facade.GetNetwork()->SetTitle(QStringLiteral("Probe"));
    }

    kxnettest::NetListFile list;
    // In the order A, B, C, so that the numbers 1, 2 and 3 in an observation refer to them.
    std::vector<std::int64_t> points;
};

TEST_F(KxNetworkCheckTest, ARecordPassesWithinTheFactorTimesItsStandardError)
{
    MakeChecked();
    const KxNetwork& network = *facade.GetNetwork();
    // The limit is the factor times the standard error: the distance misses by 12 mm, which fails
    // against 5 x 2 = 10 mm and passes against 6.5 x 2 = 13 mm. The bearing of 399.999 gon lies
    // 0.001 below 0, not 399.999 above it. The levelled difference runs from B to A, so its
    // computed value is -0.5 m.
    const struct
    {
        KxNetObs record;
        double factor;
        bool passes;
        double difference; // value minus computed; 99 when none is given
    } cases[] = {
        {{kxNetDistance, 0, 1, 2, 100.000, 0.002}, 5.0, false, -0.012},
        {{kxNetDistance, 0, 1, 2, 100.000, 0.002}, 6.5, true, -0.012},
        {{kxNetDistance, 0, 1, 2, 100.000, -0.002}, 6.5, true, -0.012}, // a deweighted one: its magnitude
        {{kxNetBearing, 0, 1, 3, 399.999, 0.001}, 0.5, false, -0.001},  // across 0/400
        {{kxNetLevelled, 0, 2, 1, -0.503, 0.001}, 2.0, false, -0.003},
        {{kxNetDirection, 0, 1, 2, 250.0, 0.0005}, 1.0, true, 99},      // directions always pass
        {{kxNetFixed, 0, 1, 1, 5000.0, 0.01}, 1.0, true, 99},           // and control coordinates
    };
    for (const auto& c : cases) {
        // Set anew for each record; a kind that passes without a comparison must leave the 99 in
        // place.
        double difference = 99;
        EXPECT_EQ(network.CheckObs(c.record, &difference, c.factor), c.passes) << c.record.type << " " << c.factor;
        EXPECT_NEAR(difference, c.difference, 1e-9) << c.record.type;
    }
}

TEST_F(KxNetworkCheckTest, TheCheckListShowsEachKindAgainstTheCoordinatesWithItsWarnings)
{
    MakeChecked();
    ASSERT_EQ(facade.ReportResiduals(feedback), 1);
    // Four empty lines stand before the title and before each section.
    const QString head = QStringLiteral("\n\n\n\n");
    // The list gives computed minus measured, so the 100.000 m appear with +0.0120, the opposite
    // sign of CheckObs. The sections follow the kinds and not the order of insertion, and a
    // station repeated from the row above is left blank. The directions are oriented first: their
    // offsets 0 and -0.001 gon have the mean -0.0005, which makes 100.0000 into 99.9995. The cross
    // deviation is the angle over the distance: 0.0005 / 63.662 x 100.012 m = 0.0008 m.
    const QString expected =
        head + QStringLiteral("  Beobachtungen gegen die Koordinaten des Projekts: Probe\n"
                              "  Warnung: ? ab 5, ?? ab 10 Standardabweichungen (GNSS-Basislinien: ab 10 und 20)\n") +
        head +
        QStringLiteral("  Horizontalstrecken\n"
                       "  Standpunkt        Zielpunkt         gemessen [m]  berechnet [m]  Diff. [m]  Std.abw. [m]\n"
                       "  A                 B                     100.0000       100.0120     0.0120       0.00200  ?\n"
                       "                    C                     100.0000       100.0200     0.0200       0.00200  ??\n") +
        head +
        QStringLiteral("  Richtungssätze\n"
                       "  Standpunkt        Zielpunkt         gemessen [gon]  orientiert [gon]  berechnet [gon]  "
                       "Diff. [gon]  quer [m]  Std.abw. [gon]\n"
                       "  A                 B                       100.0000           99.9995         100.0000       "
                       "0.0005    0.0008         0.00050\n"
                       "                    C                         0.0010            0.0005           0.0000      "
                       "-0.0005   -0.0008         0.00050\n") +
        head +
        QStringLiteral("  Kreiselazimute\n"
                       "  Standpunkt        Zielpunkt         gemessen [gon]  berechnet [gon]  Diff. [gon]  quer [m]  "
                       "Std.abw. [gon]\n"
                       "  A                 C                       399.9990           0.0000       0.0010    0.0016  "
                       "       0.00100\n") +
        head +
        QStringLiteral("  Höhenunterschiede\n"
                       "  Von               Nach              gemessen [m]  berechnet [m]  Diff. [m]  Std.abw. [m]  Art\n"
                       "  A                 B                       0.5030         0.5000    -0.0030       0.00100  Lev.\n"
                       "                    C                      -0.9400        -1.0000    -0.0600       0.01000        ?\n") +
        head +
        QStringLiteral("  Schrägstrecken\n"
                       "  Standpunkt        Zielpunkt         gemessen [m]  berechnet [m]  Diff. [m]  Std.abw. [m]\n"
                       "  A                 B                     100.0130       100.0132     0.0002       0.00300\n") +
        head +
        QStringLiteral("  Zenitwinkel\n"
                       "  Standpunkt        Zielpunkt         gemessen [gon]  berechnet [gon]  Diff. [gon]  Std.abw. [gon]\n"
                       "  A                 B                        99.68000         99.68173      0.00173         0.00100\n");
    // Compared as one text, so a shifted column or a missing blank line fails as well.
    EXPECT_EQ(list.Text().toStdString(), expected.toStdString());
    // The list must be written without asking the user anything.
    EXPECT_TRUE(list.writer.Questions().isEmpty()) << list.writer.Messages().join(u'\n').toStdString();
}

TEST_F(KxNetworkCheckTest, TheProjectsCommandWritesTheCheckListWithoutADialog)
{
    // Runs the same report through the command interface. The one call object serves both runs, so
    // its result has to change from 0 to 1.
    KxTaskCall call;
    call.function = QStringLiteral("ReportResiduals");
    call.feedback = &feedback;
    EXPECT_EQ(facade.RunTask(call), nullptr);
    // The command counts as available even without a network; only its result tells that nothing
    // was written.
    EXPECT_TRUE(call.available);
    EXPECT_EQ(call.result, 0) << "no network";
    EXPECT_EQ(list.Text(), QString());
    MakeChecked();
    EXPECT_EQ(facade.RunTask(call), nullptr);
    EXPECT_TRUE(call.available);
    EXPECT_EQ(call.result, 1);
    EXPECT_TRUE(list.Text().contains(QStringLiteral("Beobachtungen gegen die Koordinaten des Projekts: Probe")))
        << list.Text().toStdString();
}

TEST_F(KxNetworkCheckTest, BaselinesWithoutAReferenceSystemListNothingUnlessTheUserDefinesOne)
{
    // A baseline is three records in a row between the same points, one for each component of the
    // vector.
    MakeNetwork(KxNetwork::kSpatial, points,
                {{kxNetBaseline, 0, 1, 2, 100.0, 0.01}, {kxNetBaseline, 0, 1, 2, 0.0, 0.01},
                 {kxNetBaseline, 0, 1, 2, 0.0, 0.01}});
    // Stands for a user who declines to define a reference system. The question must be put
    // exactly once, and the report then ends with 0 and an empty list.
    project.reductionAnswer = 0;
    EXPECT_EQ(facade.ReportResiduals(feedback), 0);
    EXPECT_EQ(project.reductionQueries, 1);
    EXPECT_EQ(list.Text(), QString()) << "nothing listed";
}

TEST_F(KxNetworkCheckTest, BaselineRowsCompareTheObservedVectorsWithTheWgsCoordinatesAsProjGivesThem)
{
    // The GNSS network of the set-up tests in DHDN / Gauss-Krueger zone 3: its points, baselines and PROJ's WGS 84
    // coordinates of the stored points ("wgs" lines, make-network-files.py).
    const kxnettest::OracleNetwork oracle = kxnettest::ReadOracleNetwork(QStringLiteral("baselines.txt"),
                                                                          QStringLiteral("netfile"));
    // The expected coordinates by point name; they come from the file and not from the conversion
    // under test.
    std::map<QString, std::array<double, 3>> wgs;
    QFile file(kxtest::DataPath(QStringLiteral("netfile/baselines.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    for (QTextStream in(&file); !in.atEnd();) {
        // Only lines of the form "wgs name X Y Z" are taken; the others in the file are passed
        // over.
        const QStringList p = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (p.size() == 5 && p[0] == u"wgs") wgs[p[1]] = {p[2].toDouble(), p[3].toDouble(), p[4].toDouble()};
    }
    // Guards the lookups below: operator[] on the map would quietly create zero coordinates for a
    // missing name.
    ASSERT_EQ(wgs.size(), 4u);
    // Added in the order of the names, because the from and to of the baselines are positions in
    // that order, counted from 1.
    std::vector<std::int64_t> stores;
    for (std::size_t i = 0; i < oracle.input.names.size(); ++i)
        stores.push_back(project.Add(oracle.input.names[i], oracle.input.east[i], oracle.input.north[i],
                                     oracle.input.height[i]));
    const std::vector<KxNetObs> baselines(oracle.input.Block(kxNetBaseline).begin(),
                                          oracle.input.Block(kxNetBaseline).end());
    // Five baselines of three components.
    ASSERT_EQ(baselines.size(), 15u);
    std::unique_ptr<KxNetwork> network = KxNetFacade::CreateNetwork(project, KxNetwork::kSpatial);
    network->SetNetPoints(stores.data(), static_cast<std::int64_t>(stores.size()));
    // Inserted at the end one by one, which keeps the three records of a baseline next to each
    // other and in order.
    for (const KxNetObs& b : baselines)
        ASSERT_TRUE(network->InsertObs(network->GetObsCount(), b, 0, nullptr));
    KxDatum datum;
    // The project gets a pointer to the local datum, which therefore has to live until the report
    // is done.
    project.datum = &datum;
    // Must succeed before the report; without a valid definition the project would be asked for
    // one, and the count of questions below would not stay 0.
    ASSERT_EQ(datum.SetDefinition(QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|"
                                                 "1.000000000|9.000000000|3.000000000|3500000.000|0.000||0.000|"
                                                 "0.000|6371000|0.13|"),
                                  QString()),
              1);
    // Records the rows with their field names and values, so the numbers can be read without the
    // layout of a template.
    kxnettest::ListRecorder reports;
    ASSERT_EQ(network->ReportResiduals(reports, feedback), 1);
    EXPECT_EQ(project.reductionQueries, 0) << "the reference system is valid";
    // One recorded line carries the fields of the five baselines one after the other.
    const auto row = std::find_if(reports.rows.begin(), reports.rows.end(),
                                  [](const QString& r) { return r.startsWith(u"Network.CheckB:"); });
    ASSERT_NE(row, reports.rows.end());
    // The fields of each baseline, in the order they are set.
    std::vector<std::map<QString, QString>> rows(1);
    for (const QString& field : row->mid(row->indexOf(u':') + 1).split(u' ', Qt::SkipEmptyParts)) {
        const QString key = field.section(u'=', 0, 0);
        // A key that is already there marks the start of the next baseline. This works because the
        // fields are set in the same order for each baseline.
        if (rows.back().count(key)) rows.emplace_back();
        rows.back()[key] = field.section(u'=', 1);
    }
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t b = 0; b < rows.size(); ++b) {
        // The first of the baseline's three records; c[0], c[1] and c[2] are X, Y and Z.
        const KxNetObs* c = &baselines[3 * b];
        const QString from = oracle.input.names[static_cast<std::size_t>(c->from - 1)];
        const QString to = oracle.input.names[static_cast<std::size_t>(c->to - 1)];
        SCOPED_TRACE(from.toStdString() + "-" + to.toStdString());
        EXPECT_EQ(rows[b][QStringLiteral("$NAME1")], from);
        EXPECT_EQ(rows[b][QStringLiteral("$NAME2")], to);
        // Sums the squares of the component differences; the root is taken where it is compared.
        double length = 0;
        for (int k = 0; k < 3; ++k) {
            const QString axis = QString(QLatin1Char("XYZ"[k]));
            // The computed vector runs from the start point to the end point, and the difference
            // is computed minus observed, as in the other sections of the list.
            const double calc = wgs[to][static_cast<std::size_t>(k)] - wgs[from][static_cast<std::size_t>(k)];
            // Within 0.1 mm: PROJ's conversion against the reference system's.
            EXPECT_NEAR(rows[b][axis + QStringLiteral("CALC")].toDouble(), calc, 1e-4) << k;
            EXPECT_NEAR(rows[b][axis + QStringLiteral("DIFF")].toDouble(), calc - c[k].value, 1e-4) << k;
            EXPECT_NEAR(rows[b][axis + QStringLiteral("VALUE")].toDouble(), c[k].value, 1e-6) << k;
            length += (calc - c[k].value) * (calc - c[k].value);
        }
        EXPECT_NEAR(rows[b][QStringLiteral("DIFF")].toDouble(), std::sqrt(length), 1e-4);
        // The standard error of the whole vector from three components of 3 mm each: sqrt(3) x 3 =
        // 5.2 mm. The marks therefore start at 52 mm and 104 mm.
        EXPECT_NEAR(rows[b][QStringLiteral("SIGMA")].toDouble(), std::sqrt(3.0) * 0.003, 1e-6);
        // The stored points lie some centimetres off the true ones: the marks at 10 and 20 S.
        const double s = std::sqrt(3.0) * 0.003;
        const char* warn = std::sqrt(length) < 10 * s ? "" : std::sqrt(length) < 20 * s ? "?" : "??";
        EXPECT_EQ(rows[b][QStringLiteral("$WARN")], QString::fromLatin1(warn));
        // This part can never exceed the length of the whole difference; the small allowance
        // covers the rounding of the printed values.
        EXPECT_LE(std::fabs(rows[b][QStringLiteral("HDIFF")].toDouble()), std::sqrt(length) + 1e-6);
    }
}

TEST_F(KxNetworkCheckTest, ASpatialNetworkChecksABaselineByItsThreeComponentsInTheTable)
{
    // 60.006^2 + 80.008^2 = 100.010^2 against A-B's 100.0132 m (with the height difference of 0.5 m): -0.0032 m,
    // against the limit factor x sqrt(3) x 0.002 m.
    MakeNetwork(KxNetwork::kSpatial, points,
                {{kxNetBaseline, 0, 1, 2, 60.006, 0.002}, {kxNetBaseline, 0, 1, 2, 80.008, 0.002},
                 {kxNetBaseline, 0, 1, 2, 0.0, 0.002}});
    const KxNetwork& network = *facade.GetNetwork();
    // A reference into the network's table, not a copy: the check needs the two records that
    // follow this one to form the length.
    const KxNetObs& first = network.GetObs(0);
    const double expected = 100.010 - std::sqrt(100.012 * 100.012 + 0.5 * 0.5);
    double difference = 0;
    // The limit is 1.0 x sqrt(3) x 2 mm = 3.46 mm against a difference of 3.25 mm. With the factor
    // 0.9 it shrinks to 3.12 mm and the same baseline fails.
    EXPECT_TRUE(network.CheckObs(first, &difference, 1.0));
    EXPECT_NEAR(difference, expected, 1e-9);
    EXPECT_FALSE(network.CheckObs(first, &difference, 0.9));
    // Equal in content but without neighbours, so it fails however large the factor is. The
    // difference may be left out by passing a null pointer.
    const KxNetObs copy = first;
    EXPECT_FALSE(network.CheckObs(copy, nullptr, 100.0)) << "a baseline record outside the table has no components";
}

TEST_F(KxNetworkCheckTest, WithoutANetworkNothingIsListed)
{
    // The facade answers 0 here, as it does when a needed reference system is declined.
    EXPECT_EQ(facade.ReportResiduals(feedback), 0);
}
} // namespace kxnetworkchecktest
