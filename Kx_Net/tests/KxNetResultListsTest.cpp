// The lists of a finished run through the report templates: the global test, the low redundancy, the datum points
// and the distance unknowns, recorded field by field (values from numpy and scipy, data/adjust/).

#include "adjust/KxNetResultLists.h"
#include "KxNetTestNetworks.h"
#include "adjust/KxNetAdjustment.h"
#include "app/KxReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxnetresultliststest
{
using kxnettest::ListRecorder;

// One network read from an oracle file and adjusted once on construction. The tests hand its
// adjustment to the list functions and take the expected values from net.
struct Adjusted
{
    explicit Adjusted(const char* file, bool measured = true)
        : net(kxnettest::ReadOracleNetwork(QString::fromLatin1(file)))
    {
        // Set before the adjustment is built from net.input; false makes the same file a planned
        // network without measured values.
        net.input.measured = measured;
        adjustment = std::make_unique<KxNetAdjustment>(net.input);
        // The file counts from 1 and the call from 0, so a setting of 1 is passed as 0. All
        // settings go in before the first run.
        for (const auto& [kind, value] : net.settings)
            adjustment->Unknowns().SetAdditionalUnknown(net.input, true, static_cast<int>(value) - 1, kind);
        KxNetAdjustment::RunOptions options;
        options.defects.flags = net.defects;
        // The result is kept instead of asserted, because the ASSERT macros of GoogleTest return
        // from the function and cannot be used in a constructor.
        first = adjustment->Adjust(options, feedback);
    }
    kxnettest::OracleNetwork net;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxNetAdjustment> adjustment;
    int first = 0;
};

// Fixed notation with six decimals, the form the recorder's rows are compared in: 0.001 becomes
// 0.001000.
QString Number(double value)
{
    return QString::number(value, 'f', 6);
}

TEST(KxNetResultListsTest, TheGlobalTestListsItsVerdict)
{
    for (const char* file : {"plan.txt", "levelling.txt"}) {
        Adjusted run(file);
        ASSERT_EQ(run.first, 1);
        // The list is taken after a second run: the datum coordinates are reset first, then Adjust
        // is called with firstRun off.
        run.adjustment->ResetDatumCoordinates();
        KxNetAdjustment::RunOptions later;
        later.firstRun = false;
        ASSERT_EQ(run.adjustment->Adjust(later, run.feedback), 1);
        ListRecorder reports;
        EXPECT_EQ(KxNetResultLists::ListFactor(*run.adjustment, reports), 1);
        const kxnettest::OracleNetwork& net = run.net;
        const double ratio = net.s0 / net.input.sigma0;
        // Both bounds count as passed. The ratio is taken of the standard deviations, not of their
        // squares, and so are the bounds.
        const bool passed = net.lower <= ratio && ratio <= net.upper;
        // Fatal, since the at() calls below need both rows.
        ASSERT_EQ(reports.rows.size(), 2) << file;
        EXPECT_EQ(reports.rows.at(0), QStringLiteral("Network.ListFactor: SIGPRI=0.001000 SIGPOST=%1 POSTPRI=%2")
                                          .arg(Number(net.s0), Number(ratio)))
            << file;
        // The template name and four fields, separated by blanks; section(u'=', 1) below takes the
        // value behind the equals sign.
        const QStringList verdict = reports.rows.at(1).split(u' ');
        ASSERT_EQ(verdict.size(), 5) << file;
        EXPECT_EQ(verdict.at(0),
                  passed ? QStringLiteral("Network.TestFactor1:") : QStringLiteral("Network.TestFactor2:"));
        EXPECT_EQ(verdict.at(1), QStringLiteral("POSTPRI=") + Number(ratio));
        EXPECT_EQ(verdict.at(2), QStringLiteral("LEVEL=5.000000"));
        // The bounds within the chi-square quantile's search tolerance.
        EXPECT_NEAR(verdict.at(3).section(u'=', 1).toDouble(), net.lower, 1e-4) << file;
        EXPECT_NEAR(verdict.at(4).section(u'=', 1).toDouble(), net.upper, 1e-4) << file;
    }
}

TEST(KxNetResultListsTest, LowRedundancyAndThePredictedEllipses)
{
    Adjusted plan("plan.txt");
    ListRecorder reports;
    KxNetResultLists::ListRedundance(*plan.adjustment, reports, 0.95);
    EXPECT_EQ(reports.rows, QStringList{QStringLiteral("Network.Redundance1:")}) << "redundancy 17";
    // The recorder appends, so it is emptied before the next list is checked.
    reports.rows.clear();
    KxNetResultLists::ListRedundance(*plan.adjustment, reports, 0.05);
    EXPECT_TRUE(reports.rows.isEmpty()) << "no ellipses asked for";

    // The planned levelling network (redundancy 6): sqrt(2 F(2, 6; 0.95)) and sqrt(chi2(2; 0.95)) from scipy.
    Adjusted planned("levelling.txt", false);
    KxNetResultLists::ListRedundance(*planned.adjustment, reports, 0.95);
    ASSERT_EQ(reports.rows.size(), 1);
    const QStringList fields = reports.rows.at(0).split(u' ');
    ASSERT_EQ(fields.size(), 4);
    EXPECT_EQ(fields.at(0), QStringLiteral("Network.PredictEllipses:"));
    // F(2, 6; 0.95) is about 5.143, and the root of twice that is 3.207.
    EXPECT_NEAR(fields.at(1).section(u'=', 1).toDouble(), 3.207258, 2e-4);
    EXPECT_NEAR(fields.at(2).section(u'=', 1).toDouble(), 2.447747, 2e-4);
    // The quotient of the two factors before it: 3.207258 / 2.447747 = 1.310290.
    EXPECT_NEAR(fields.at(3).section(u'=', 1).toDouble(), 1.310290, 2e-4);

    // Without redundancy the global test lists nothing and the note says so.
    KxNetInput line;
    line.dimension = 1;
    line.names = {QStringLiteral("A"), QStringLiteral("B")};
    line.east = line.north = {0, 0};
    line.height = {100, 101};
    // The one levelled difference of 1.0 is used up by the one height left open between A and B,
    // so the redundancy is 0.
    line.obs = {{kxNetFixed, 0, 1, 3, 0, 0}, {kxNetLevelled, 0, 1, 2, 1.0, 0.001}};
    line.CountKinds();
    KxNetAdjustment exact(line);
    KxRecordingFeedback feedback;
    ASSERT_EQ(exact.Adjust({}, feedback), 1);
    reports.rows.clear();
    // Both lists write to the same recorder, so the single row expected below also proves that
    // ListFactor added none.
    KxNetResultLists::ListFactor(exact, reports);
    KxNetResultLists::ListRedundance(exact, reports, 0.95);
    EXPECT_EQ(reports.rows, QStringList{QStringLiteral("Network.Redundance3:")});
}

TEST(KxNetResultListsTest, TheDatumPointsAreListedInTheirOrder)
{
    Adjusted free("free.txt");
    ListRecorder reports;
    EXPECT_EQ(KxNetResultLists::ListDatumPoints(*free.adjustment, reports), 1);
    EXPECT_TRUE(reports.rows.isEmpty()) << "no list of datum points";
    // Indices from 0 in an order that is deliberately unsorted: 3, 0, 1 must come out as F4, F1,
    // F2.
    free.adjustment->SetDatumPoints({3, 0, 1});
    EXPECT_EQ(KxNetResultLists::ListDatumPoints(*free.adjustment, reports), 1);
    EXPECT_EQ(reports.rows, QStringList{QStringLiteral("Network.ListDatumPts: $NAME=F4 $NAME=F1 $NAME=F2 COUNT=3")});
}

TEST(KxNetResultListsTest, TheDistanceUnknownsOfEachGroup)
{
    Adjusted plan("plan.txt");
    plan.adjustment->ResetDatumCoordinates();
    KxNetAdjustment::RunOptions later;
    later.firstRun = false;
    ASSERT_EQ(plan.adjustment->Adjust(later, plan.feedback), 1);
    ListRecorder reports;
    EXPECT_EQ(KxNetResultLists::ListDistanceUnknowns(*plan.adjustment, reports, plan.feedback), 1);
    ASSERT_EQ(reports.rows.size(), 1);
    const auto& c = plan.net.constants.at(0);
    const auto& s = plan.net.scales.at(0);
    // Indexed by the significance of the oracle file, 0 being the strongest.
    const QStringList texts{QStringLiteral("hoch signifikant"), QStringLiteral("signifikant"),
                            QStringLiteral("nicht signifikant")};
    // The first argument puts %1 back in place of itself, so the group number stays open for the
    // arg() calls below. This needs the single call with all arguments: in a chain of arg() calls
    // the next one would fill the restored %1.
    QString group = QStringLiteral(" GROUP=%1 CONST=%2 SIGMAC=%3 $TEXTC=%4 SCALE=%5 SIGMAS=%6 $TEXTS=%7")
                        .arg(QStringLiteral("%1"), Number(c.value), Number(c.sigma), texts.at(c.significance),
                             Number(s.value), Number(s.sigma), texts.at(s.significance));
    // Both groups stand in one row behind a single template name and share the same constant and
    // scale, only GROUP differs.
    EXPECT_EQ(reports.rows.at(0), QStringLiteral("Network.Unknowns1:") + group.arg(0) + group.arg(1));

    Adjusted levelling("levelling.txt");
    reports.rows.clear();
    KxNetResultLists::ListDistanceUnknowns(*levelling.adjustment, reports, levelling.feedback);
    EXPECT_TRUE(reports.rows.isEmpty()) << "nothing without distance unknowns";
}
} // namespace kxnetresultliststest
