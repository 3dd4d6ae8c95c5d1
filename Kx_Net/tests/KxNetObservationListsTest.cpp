// The protocol lists of control coordinates, horizontal distances, gyro azimuths, zenith angles, slope distances and
// GNSS baselines, recorded field by field: their residuals are numpy's (data/adjust/plan.txt, spatial.txt,
// data/netfile/baselines-gnss.txt), the corrections of the groups' additional unknowns are taken off, stations are
// named once per block, uncontrolled control coordinates are reported, zenith angles wrap at 400 gon; the loop
// writes them in the dimension's order between the result lists and the data-snooping summary.

#include "KxNetGnssFixture.h"
#include "KxNetTestNetworks.h"
#include "adjust/KxNetLoop.h"
#include "adjust/KxNetObsTest.h"
#include "adjust/KxNetProtocolLists.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxnetobservationliststest
{
using kxnettest::Values;

/// The rows of the recorder whose template is `name`.
QStringList RowsOf(const kxnettest::ListRecorder& reports, const QString& name)
{
    QStringList rows;
    // The colon ends the template name, so that asking for Network.ListObsCoor does not also
    // return the rows of Network.ListObsCoorBrief.
    for (const QString& row : reports.rows)
        if (row.startsWith(name + u':')) rows << row;
    return rows;
}

/// The residuals of numpy for the records of a kind, in table order.
std::vector<double> OracleResiduals(const kxnettest::OracleNetwork& net, int kind)
{
    std::vector<double> values;
    // Records of one kind stand together in the table, and the residuals share its indices. A
    // block starting at 4 with 2 records yields residuals 4 and 5; at() throws if the range leaves
    // the vector.
    const std::int64_t start = net.input.BlockStart(kind);
    for (std::int64_t i = start; i < start + net.input.Count(kind); ++i)
        values.push_back(net.residuals.at(i));
    return values;
}

void ExpectValues(const QStringList& listed, const std::vector<double>& expected, double tolerance)
{
    // A differing count ends this helper only; the calling test carries on. The check also keeps
    // the loop from indexing past the listed texts. A text that is no number converts to 0 and
    // would pass only where about 0 is expected.
    ASSERT_EQ(static_cast<std::size_t>(listed.size()), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(listed[static_cast<qsizetype>(i)].toDouble(), expected[i], tolerance) << i;
}

/// An oracle network of data/<folder>/ adjusted twice as numpy does (datum components restarted between).
std::unique_ptr<kxnettest::AdjustedNetwork> Adjusted(const QString& file, const QString& folder)
{
    // Networks in data/adjust go through the shared helper; those of other folders get the same
    // two runs written out here.
    if (folder == u"adjust") return kxnettest::AdjustTwice(file);
    auto run = std::make_unique<kxnettest::AdjustedNetwork>();
    run->net = kxnettest::ReadOracleNetwork(file, folder);
    run->adjustment = std::make_unique<KxNetAdjustment>(run->net.input);
    KxNetRunOptions options;
    run->first = run->adjustment->Adjust(options, run->feedback);
    // The reset must lie between the two runs, and firstRun must be cleared before the second, so
    // that the second run is told it continues from the first.
    run->adjustment->ResetDatumCoordinates();
    options.firstRun = false;
    run->second = run->adjustment->Adjust(options, run->feedback);
    return run;
}

// Bundles an adjusted network with the objects that write its lists. run is declared before tests
// and lists, so it is destroyed after them and the adjustment they were built on outlives them.
struct Listed
{
    std::unique_ptr<kxnettest::AdjustedNetwork> run;
    std::unique_ptr<KxNetObsTest> tests;
    std::unique_ptr<KxNetProtocolLists> lists;
    kxnettest::ListRecorder reports;
    KxRecordingFeedback feedback;

    // A constructor cannot use fatal assertions, so whether the runs succeeded is left for the
    // test to check through run->second.
    explicit Listed(const QString& file, const QString& folder = QStringLiteral("adjust")) : run(Adjusted(file, folder))
    {
        tests = std::make_unique<KxNetObsTest>(*run->adjustment);
        // The statistics are reset before the lists are built on them, as the other tests here do
        // too.
        tests->Reset();
        lists = std::make_unique<KxNetProtocolLists>(*run->adjustment, *tests);
    }
};

TEST(KxNetObservationListsTest, HorizontalDistancesTakeOffTheirGroupsConstantAndScale)
{
    Listed plan(QStringLiteral("plan.txt"));
    ASSERT_EQ(plan.run->second, 1);
    ASSERT_EQ(plan.lists->ListHzDist(&plan.reports, plan.feedback), 1);
    ASSERT_FALSE(plan.reports.rows.isEmpty());
    // The opening template carries no fields, so its row is just the name and the colon.
    EXPECT_EQ(plan.reports.rows[0], QStringLiteral("Network.ListHzDist1:"));
    const QStringList blocks = RowsOf(plan.reports, QStringLiteral("Network.ListHzDist2"));
    QStringList residuals;
    QStringList corrections;
    QStringList distances;
    for (const QString& block : blocks) {
        EXPECT_EQ(Values(block, QStringLiteral("$NAME1")).size(), 1) << "one station per block";
        residuals << Values(block, QStringLiteral("ADD"));
        corrections << Values(block, QStringLiteral("CORR"));
        distances << Values(block, QStringLiteral("DIST2"));
    }
    // The residuals were gathered block after block; matching the table order proves that
    // splitting them by station neither drops nor reorders a distance.
    ExpectValues(residuals, OracleResiduals(plan.run->net, kxNetDistance), 1e-6);
    // numpy's constant (m) and scale (ppm) of group 0 on each adjusted distance.
    ASSERT_FALSE(plan.run->net.constants.empty());
    ASSERT_FALSE(plan.run->net.scales.empty());
    const double constant = plan.run->net.constants[0].value;
    const double scale = plan.run->net.scales[0].value;
    // Both lists are read with one index below, so their lengths must agree first.
    ASSERT_EQ(corrections.size(), distances.size());
    // The scale is in ppm, hence the division by 1e6. With a scale of 10 and a constant of 0.002,
    // a distance of 300 m would be corrected by 0.003 + 0.002 = 0.005 m.
    for (qsizetype i = 0; i < corrections.size(); ++i)
        EXPECT_NEAR(corrections[i].toDouble(), distances[i].toDouble() * scale / 1e6 + constant, 2e-6) << i;
}

TEST(KxNetObservationListsTest, GyroAzimuthsAndControlCoordinatesAreNumpysResiduals)
{
    // The recorder writes six decimals: angles are compared to 1e-6 gon.
    Listed withGyro(QStringLiteral("plan.txt"), QStringLiteral("netfile"));
    ASSERT_EQ(withGyro.run->second, 1);
    ASSERT_EQ(withGyro.lists->ListGyro(&withGyro.reports, withGyro.feedback), 1);
    const QStringList gyro = RowsOf(withGyro.reports, QStringLiteral("Network.ListGyro"));
    ASSERT_EQ(gyro.size(), 1);
    ExpectValues(Values(gyro[0], QStringLiteral("ADD")), OracleResiduals(withGyro.run->net, kxNetBearing), 1e-6);
    EXPECT_EQ(Values(gyro[0], QStringLiteral("$NAME1")).size(), 2);

    // This network has the same file name as the one above but comes from data/adjust, not
    // data/netfile, so the two objects hold different adjustments.
    Listed plan(QStringLiteral("plan.txt"));

    ASSERT_EQ(plan.lists->ListObsCoor(&plan.reports, true, plan.feedback), 1);
    const QStringList control = RowsOf(plan.reports, QStringLiteral("Network.ListObsCoor"));
    ASSERT_EQ(control.size(), 1);
    // P3 is weighted in easting and northing (records 4 and 5); its name stands in its first row.
    EXPECT_EQ(Values(control[0], QStringLiteral("$NAME")), QStringList({"P3", ""}));
    EXPECT_EQ(Values(control[0], QStringLiteral("$AXIS")), QStringList({"E", "N"}));
    EXPECT_EQ(Values(control[0], QStringLiteral("NR")), QStringList({"1", "2"}));
    ExpectValues(Values(control[0], QStringLiteral("ADD")),
                 {plan.run->net.residuals.at(4), plan.run->net.residuals.at(5)}, 1e-6);
    // The brief list puts a point's coordinates into one row, so the two rows E and N of P3 become
    // a single one here.
    const QStringList brief = RowsOf(plan.reports, QStringLiteral("Network.ListObsCoorBrief"));
    ASSERT_EQ(brief.size(), 1);
    ASSERT_EQ(Values(brief[0], QStringLiteral("EADD")).size(), 1);
    EXPECT_NEAR(Values(brief[0], QStringLiteral("EADD"))[0].toDouble(), plan.run->net.residuals.at(4), 1e-7);
    // One blank value, not an absent key: the height field stays in the row although P3 has no
    // height control.
    EXPECT_EQ(Values(brief[0], QStringLiteral("HADD")), QStringList{QString()});
    ASSERT_EQ(Values(brief[0], QStringLiteral("ADD")).size(), 1);
    // ADD is the length of the horizontal residual vector, so it carries no sign: residuals of
    // 0.003 and -0.004 would give 0.005.
    EXPECT_NEAR(Values(brief[0], QStringLiteral("ADD"))[0].toDouble(),
                std::hypot(plan.run->net.residuals.at(4), plan.run->net.residuals.at(5)), 1e-7);
    EXPECT_TRUE(plan.feedback.Questions().isEmpty()) << "the control is controlled";
}

TEST(KxNetObservationListsTest, AnUncontrolledControlCoordinateIsNotedAndToldOnce)
{
    // P3's control weighted with 10 micrometres: its redundancy numbers fall below 0.01.
    auto run = std::make_unique<kxnettest::AdjustedNetwork>();
    // The network is adjusted by hand here because the standard deviations must be changed before
    // the adjustment is built from the input.
    run->net = kxnettest::ReadOracleNetwork(QStringLiteral("plan.txt"));
    // Control records with a standard deviation of practically zero are the fixed ones and must
    // stay so; the threshold picks out just the weighted ones.
    for (KxNetObs& o : run->net.input.obs)
        if (o.type == kxNetFixed && std::fabs(o.sigma) > 1e-6) o.sigma = 1e-5;
    run->adjustment = std::make_unique<KxNetAdjustment>(run->net.input);
    // A setting packs a switch and a number: 2 is passed on as true and 1, while 0 becomes false
    // and -1.
    for (const auto& [kind, value] : run->net.settings)
        run->adjustment->Unknowns().SetAdditionalUnknown(run->net.input, value > 0, static_cast<int>(value) - 1, kind);
    ASSERT_EQ(run->adjustment->Adjust({}, run->feedback), 1);
    KxNetObsTest tests(*run->adjustment);
    tests.Reset();
    KxNetProtocolLists lists(*run->adjustment, tests);
    KxRecordingFeedback feedback;
    // Without a recorder no list is written, but the check of the control still runs and reports
    // through the feedback.
    ASSERT_EQ(lists.ListObsCoor(nullptr, false, feedback), 1);
    const QStringList notes = feedback.Notes();
    ASSERT_EQ(notes.size(), 2) << notes.join(u'\n').toStdString();
    EXPECT_TRUE(notes[0].contains(QStringLiteral("Nicht kontrollierter Ostwert des Anschlusspunkts P3: ")))
        << notes[0].toStdString();
    EXPECT_TRUE(notes[1].contains(QStringLiteral("Nicht kontrollierter Nordwert des Anschlusspunkts P3: ")));
    const QStringList messages = feedback.Messages();
    // Two coordinates are noted one by one, yet the user gets a single message for both.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Nicht kontrollierte Koordinaten von Anschlusspunkten wurden gefunden (siehe "
                                          "ERR-Datei)\n\nBitte die ausgegebenen Koordinaten sorgfältig "
                                          "prüfen.\n\nWeniger Zusatzunbekannte können die Kontrolle verbessern."));
}

TEST(KxNetObservationListsTest, SlopeDistancesAndZenithAnglesAreNumpysResiduals)
{
    Listed spatial(QStringLiteral("spatial.txt"));
    ASSERT_EQ(spatial.run->second, 1);
    // Both lists go into the same recorder; RowsOf separates them again by template name.
    ASSERT_EQ(spatial.lists->ListSlopeDist(&spatial.reports, spatial.feedback), 1);
    ASSERT_EQ(spatial.lists->ListZenithAngles(&spatial.reports, spatial.feedback), 1);
    QStringList slope;
    QStringList stations;
    for (const QString& block : RowsOf(spatial.reports, QStringLiteral("Network.ListSlopeDist2"))) {
        slope << Values(block, QStringLiteral("ADD"));
        stations << Values(block, QStringLiteral("$NAME1"));
    }
    ExpectValues(slope, OracleResiduals(spatial.run->net, kxNetSlopeDistance), 1e-6);
    // If a station were split over two blocks, its name would be collected twice and removed once
    // here, leaving fewer names than blocks.
    stations.removeDuplicates();
    EXPECT_EQ(RowsOf(spatial.reports, QStringLiteral("Network.ListSlopeDist2")).size(), stations.size())
        << "one block per station";
    const QStringList zenith = RowsOf(spatial.reports, QStringLiteral("Network.ListZenithAngles"));
    ASSERT_EQ(zenith.size(), 1);
    // The recorder writes six decimals.
    ExpectValues(Values(zenith[0], QStringLiteral("ADD")), OracleResiduals(spatial.run->net, kxNetZenith), 1e-6);
}

TEST(KxNetObservationListsTest, AZenithAngleNear400IsComparedNextToTheComputedOne)
{
    // A and B fixed, B almost straight above A (computed zenith 0.0010 gon); the angle was read as 399.9990.
    KxNetInput input;
    input.dimension = 3;
    // The factor 63.66197723 is 200 / pi, the gon in one radian. An angle of 0.001 gon is
    // 0.0000157 rad, which over the height of 100 m puts B about 1.6 mm east of the vertical
    // through A.
    const struct
    {
        const char* name;
        double e, n, h;
    } points[] = {
        {"A", 0, 0, 0}, {"B", 100 * std::tan(0.001 / 63.66197723), 0, 100}, {"C", 60, 40, 10}, {"D", 100, 0, 0}};
    for (const auto& p : points) {
        input.names.push_back(QString::fromLatin1(p.name));
        input.east.push_back(p.e);
        input.north.push_back(p.n);
        input.height.push_back(p.h);
    }
    // Points 1, 2 and 4 (A, B and D) are held in all three coordinates by a standard deviation of
    // 0, which leaves C as the one point to be determined.
    for (const std::int64_t p : {1, 2, 4})
        for (const std::int64_t c : {1, 2, 3})
            input.obs.push_back({kxNetFixed, 0, p, c, 0, 0});
    // The three distances to C are computed from its nominal coordinates 60, 40, 10, so they agree
    // with each other and C stays where it was put. Point numbers start at 1, the array at 0,
    // hence p - 1.
    for (const std::int64_t p : {1, 2, 4}) {
        const double de = 60 - points[p - 1].e, dn = 40 - points[p - 1].n, dh = 10 - points[p - 1].h;
        input.obs.push_back({kxNetSlopeDistance, 0, p, 3, std::sqrt(de * de + dn * dn + dh * dh), 0.002});
    }
    // C lies 10 m above A, so this height difference fits the distances and gives a fourth
    // observation for the three unknowns of C.
    input.obs.push_back({kxNetLevelled, 0, 1, 3, 10, 0.001});
    // Both ends of this angle are fixed, so it cannot move any point, and its residual is purely
    // the computed angle minus the observed one.
    input.obs.push_back({kxNetZenith, 0, 1, 2, 399.9990, 0.001});
    // The counts per kind must be taken after the last record is added and before the adjustment
    // is built from the input.
    input.CountKinds();
    KxNetAdjustment adjustment(input);
    KxRecordingFeedback feedback;
    ASSERT_EQ(adjustment.Adjust({}, feedback), 1) << feedback.Messages().join(u'\n').toStdString();
    KxNetObsTest tests(adjustment);
    tests.Reset();
    KxNetProtocolLists lists(adjustment, tests);
    kxnettest::ListRecorder reports;
    ASSERT_EQ(lists.ListZenithAngles(&reports, feedback), 1);
    ASSERT_EQ(reports.rows.size(), 1);
    // The computed 0.0010 gon is lifted by a full circle to 400.0010 before comparing, and
    // 400.0010 - 399.9990 = 0.0020. Without that step the residual would be 0.0010 - 399.9990 =
    // -399.9980.
    EXPECT_EQ(Values(reports.rows[0], QStringLiteral("ADD")), QStringList{QStringLiteral("0.002000")});
    EXPECT_EQ(Values(reports.rows[0], QStringLiteral("ANGLE2")), QStringList{QStringLiteral("400.001000")});
    EXPECT_EQ(Values(reports.rows[0], QStringLiteral("$NAME1")), QStringList{QStringLiteral("A")});
}

TEST(KxNetObservationListsTest, BaselineComponentsAreNumpysResidualsWithTheirGroupsCorrections)
{
    kxnettest::GnssNetworkFixture fixture;
    ASSERT_TRUE(fixture.defined);
    const kxnettest::OracleNetwork& net = fixture.net;
    KxNetAdjustment adjustment(net.input);
    KxRecordingFeedback feedback;
    std::vector<std::pair<int, int>> asked;
    // The additional unknowns have to be set up before the two runs, since the runs estimate them
    // along with the coordinates.
    fixture.UseFixtureUnknowns(adjustment.Unknowns(), feedback, asked);
    ASSERT_TRUE(kxnettest::GnssNetworkFixture::AdjustTwice(adjustment, feedback));
    KxNetObsTest tests(adjustment);
    tests.Reset();
    KxNetProtocolLists lists(adjustment, tests);
    kxnettest::ListRecorder reports;
    ASSERT_EQ(lists.ListBaselines(&reports, feedback), 1);
    ASSERT_FALSE(reports.rows.isEmpty());
    EXPECT_EQ(reports.rows[0], QStringLiteral("Network.ListBaselines1:"));
    QStringList add[3];
    QStringList numbers;
    double largestCorrection = 0;
    for (const QString& block : RowsOf(reports, QStringLiteral("Network.ListBaselines2"))) {
        for (int k = 0; k < 3; ++k) {
            // The axis letter is the prefix of the keys: k = 1 reads YADD, YNR, YCORR and $YMODI.
            const QString axis(QLatin1Char("XYZ"[k]));
            add[k] << Values(block, axis + QStringLiteral("ADD"));
            numbers << Values(block, axis + QStringLiteral("NR"));
            for (const QString& c : Values(block, axis + QStringLiteral("CORR")))
                largestCorrection = std::max(largestCorrection, std::fabs(c.toDouble()));
            // The marker must be present for each listed component, even where its text is blank,
            // or the columns would no longer line up with the observations.
            EXPECT_EQ(Values(block, QStringLiteral("$") + axis + QStringLiteral("MODI")).size(),
                      Values(block, axis + QStringLiteral("OBS")).size());
        }
    }
    const std::vector<double> residuals = OracleResiduals(net, kxNetBaseline);
    for (int k = 0; k < 3; ++k) {
        std::vector<double> expected;
        // A baseline takes three consecutive records in the order X, Y, Z, so a stride of 3 from k
        // picks one axis: k = 1 reads the residuals 1, 4, 7 and so on.
        for (std::size_t i = static_cast<std::size_t>(k); i < residuals.size(); i += 3)
            expected.push_back(residuals[i]);
        ExpectValues(add[k], expected, 1e-5);
    }
    // 9 baselines: components numbered 10 to 36 (after 9 control records, 3 of them fixed).
    numbers.sort();
    EXPECT_EQ(numbers.size(), 27);
    // Guards the comparison above against passing trivially: with corrections near zero, a list
    // that failed to take them off could hardly be told from a right one.
    EXPECT_GT(largestCorrection, 0.01) << "the planted scales and rotations reach centimetres over a kilometre";
}

TEST(KxNetObservationListsTest, TheLoopWritesTheProtocolInTheDimensionsOrderBeforeTheSummary)
{
    auto run = Adjusted(QStringLiteral("plan.txt"), QStringLiteral("netfile"));
    ASSERT_EQ(run->second, 1);
    KxNetLoop loop(run->net.input, *run->adjustment);
    kxnettest::ListRecorder reports;
    KxNetLoop::Options options;
    options.reports = &reports;
    options.observationLists = true;
    ASSERT_EQ(loop.AdjustAndTest(options, run->feedback), 1) << run->feedback.Messages().join(u'\n').toStdString();
    QStringList order;
    for (const QString& row : reports.rows) {
        const QString name = row.left(row.indexOf(u':'));
        // Only neighbouring repeats are merged: one Network.ListHzDist2 row per station counts
        // once, but a template that came back after another one would be entered again and break
        // the expected order.
        if (order.isEmpty() || order.back() != name) order << name;
    }
    // A plan network has no slope distance or zenith angle lists in this sequence; the title opens
    // it and the summary follows directly after the gyro azimuths.
    const QStringList expected = {"Network.ListObsTitle", "Network.ListObsCoor", "Network.ListObsCoorBrief",
                                  "Network.ListHzDist1",  "Network.ListHzDist2", "Network.ListAzimuth1",
                                  "Network.ListAzimuth2", "Network.ListGyro",    "Network.ListBaarda1"};
    // The protocol may go on after the summary's first template, so the beginning alone is
    // compared; the length check comes first because mid would return a shorter list without
    // complaint.
    ASSERT_GE(order.size(), expected.size());
    EXPECT_EQ(order.mid(0, expected.size()), expected);

    // A fresh recorder is needed, since the first one already holds title rows that would hide
    // whether the switch works.
    kxnettest::ListRecorder summaries;
    options.reports = &summaries;
    options.observationLists = false;
    KxNetLoop quiet(run->net.input, *run->adjustment);
    ASSERT_EQ(quiet.AdjustAndTest(options, run->feedback), 1);
    // With the observation lists switched off the loop must still succeed, but not even their
    // title may appear.
    EXPECT_TRUE(RowsOf(summaries, QStringLiteral("Network.ListObsTitle")).isEmpty());
}
} // namespace kxnetobservationliststest
