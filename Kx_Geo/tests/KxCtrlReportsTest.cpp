// KxCtrlReports: the lists of the plane Helmert, height and spatial fits and of the residual compensation
// through a recording report writer, compared with expected protocols (tests/data/ctrltrans/*.log) written by
// hand for small fits whose results are exact: the Helmert set is turned by 100 gon and shifted by
// (1000, 2000), C is switched off and 0.02 m off, X has no partner; the height set is h' = h + 2.5.
// Texts compare exactly, numbers within 1e-9.

#include "ctrltrans/KxAffineFits.h"
#include "ctrltrans/KxCtrlPairs.h"
#include "ctrltrans/KxCtrlReports.h"
#include "api/KxGeometry.h"
#include "ctrltrans/KxPlaneFits.h"
#include "ctrltrans/KxResidualCompensation.h"
#include "ctrltrans/KxSpatialFits.h"

#include "KxTestEnv.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "tests/KxRecordingReports.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"

#include <QFile>

#include <gtest/gtest.h>

namespace kxctrlreportstest
{
// Checks the report texts without real templates: a small point set is fitted or given a
// transformation by hand, a KxCtrlReports writer runs on a recording writer, and the recorded
// lines are compared. ReportSet keeps stores, index lists and weights in step, and its Pairs and
// the report inputs are built from addresses, so the set must live until the report is written.
// ExpectProtocol compares a whole log with an expected file; further checks then pick out single
// rows by their position after a "Load" or "$NAME=" line, so they depend on the order in which
// fields are written.
struct ReportSet
{
    KxPointArray source{1000, 0};
    KxPointArray target{1000, 0};
    KxIntArray sourceIndices, targetIndices;
    std::vector<double> weights;

    // Appends to both index lists and the weights in one step, so entry i of all three means the
    // same pair. The validity sv applies to the source only, the target always gets 7 (position
    // and height). A weight of -1 marks a pair as switched off.
    void Pair(const char16_t* name, std::uint32_t sv, double sx, double sy, double sz, double tx, double ty,
              double tz, double weight)
    {
        sourceIndices.Add(source.AddPoint(name, sv, sx, sy, sz, nullptr, nullptr, -1, nullptr, 1));
        targetIndices.Add(target.AddPoint(name, 7, tx, ty, tz, nullptr, nullptr, -1, nullptr, 1));
        weights.push_back(weight);
    }
    KxCtrlPairs Pairs() { return KxCtrlPairs{&source, &target, &sourceIndices, &targetIndices}; }
};

// The exact image of (x, y) is (1000 + y, 2000 - x): B (100, 0) goes to (1000, 1900). C (0, 100)
// would go to (1100, 2000), and its target lies 0.02 beyond that in the first coordinate. As C has
// the weight -1, the fit through A, B and D stays exact.
void FillHelmert(ReportSet& set)
{
    set.Pair(u"A", 3, 0, 0, 0, 1000, 2000, 50, 1);
    set.Pair(u"B", 3, 100, 0, 0, 1000, 1900, 51, 1);
    set.Pair(u"C", 3, 0, 100, 0, 1100.02, 2000, 52, -1);
    set.Pair(u"D", 3, 100, 100, 0, 1100, 1900, 53, 1);
    // Added to the store directly and not through Pair, so X gets neither an index entry nor a
    // weight.
    set.source.AddPoint(u"X", 3, 50, 50, 0, nullptr, nullptr, -1, nullptr, 1);
}

/// Compares the recorded protocol with the expected one: "FIELD~number" within 1e-9, every other line exactly.
void ExpectProtocol(const QStringList& log, const QString& file)
{
    QFile in(kxtest::DataFolder() + QStringLiteral("/ctrltrans/") + file);
    // A failed ASSERT leaves only this helper, not the calling test, whose own checks still run
    // afterwards.
    ASSERT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text)) << file.toStdString();
    QStringList expected;
    // Empty lines and lines starting with "#" are dropped, so the expected files may hold remarks.
    // The line numbers in failure messages therefore count the remaining lines from 0, not the
    // lines of the file.
    for (const QByteArray& raw : in.readAll().split('\n'))
        if (!raw.isEmpty() && !raw.startsWith('#'))
            expected << QString::fromUtf8(raw);
    // Must stay fatal: the loop below uses one index for both lists and would run past the end of
    // the shorter one.
    ASSERT_EQ(log.size(), expected.size()) << log.join(u'\n').toStdString();
    for (int i = 0; i < log.size(); ++i) {
        const qsizetype tilde = expected[i].indexOf(u'~');
        // A "~" marks a number only if the line has no "=". A text such as "$NAME=a~b" is thus
        // still compared as a whole.
        if (tilde < 0 || expected[i].contains(u'=')) {
            EXPECT_EQ(log[i], expected[i]) << "line " << i;
            continue;
        }
        const QString name = expected[i].left(tilde);
        EXPECT_EQ(log[i].section(u'=', 0, 0), name) << "line " << i;
        bool ok = false;
        // Takes everything after the first "=". For an expected "OFFSET~2.5" the recorded
        // "OFFSET=2.5000000001" passes, being 1e-10 off, while an empty "OFFSET=" leaves ok false
        // and fails.
        const double actual = log[i].section(u'=', 1).toDouble(&ok);
        EXPECT_TRUE(ok) << log[i].toStdString();
        EXPECT_NEAR(actual, expected[i].mid(tilde + 1).toDouble(), 1e-9) << name.toStdString();
    }
}

TEST(KxCtrlReports, HelmertReportFillsItsBlocks)
{
    ReportSet set;
    FillHelmert(set);
    KxTransformation t;
    KxCtrlFitRecord record;
    // Fatal, because the report below is written from the t and record that this fit fills.
    ASSERT_EQ(KxGeometry::CalcHelmertParams(set.Pairs(), set.weights, 0.0, t, record), 1);
    KxRecordingReports reports;
    // The null pointer is the place of the height weights, which a plain Helmert report does not
    // need.
    const KxCtrlReportInput input{QStringLiteral("Alt"), QStringLiteral("Neu"), set.Pairs(), &set.weights, nullptr,
                                  &t, &record};
    ASSERT_EQ(KxCtrlReports::WriteHelmert(reports, input, 0), 1);
    ExpectProtocol(reports.log, QStringLiteral("helmert-report.log"));
}

TEST(KxCtrlReports, MissingTemplatesSkipTheirBlocks)
{
    ReportSet set;
    FillHelmert(set);
    KxTransformation t;
    KxCtrlFitRecord record;
    ASSERT_EQ(KxGeometry::CalcHelmertParams(set.Pairs(), set.weights, 0.0, t, record), 1);
    const KxCtrlReportInput input{QString(), QString(), set.Pairs(), &set.weights, nullptr, &t, &record};
    KxRecordingReports headless;
    // Without its first template the report gives up: it returns 0 and tries no other template.
    // The log still holds the failed attempt, as loads are recorded whether they succeed or not.
    headless.failingTemplates = {QStringLiteral("Trans.Helmert2D")};
    EXPECT_EQ(KxCtrlReports::WriteHelmert(headless, input, 0), 0);
    EXPECT_EQ(headless.log, QStringList{QStringLiteral("Load Trans.Helmert2D 1")});
    KxRecordingReports gaps;
    // Later templates are optional: their blocks drop out, the rest is written and the result is
    // still 1.
    gaps.failingTemplates = {QStringLiteral("Trans.Helmert1"), QStringLiteral("Trans.Helmert3")};
    EXPECT_EQ(KxCtrlReports::WriteHelmert(gaps, input, 1), 1);
    EXPECT_EQ(gaps.log.filter(QStringLiteral("Output")).size(), 3); // header, parameters, positions
    // The last argument of 1 in the call above selects this text for the method.
    EXPECT_TRUE(gaps.log.contains(QStringLiteral("$METHOD=Gegeben")));
    // C has the weight -1, which the reports show as "?". With these two templates gone no such
    // row may be left.
    EXPECT_FALSE(gaps.log.contains(QStringLiteral("WEIGHT=?")));
}

TEST(KxCtrlReports, HeightReportListsThePointsWithHeights)
{
    ReportSet set;
    set.Pair(u"A", 7, 0, 0, 10, 0, 0, 12.5, 1);
    set.Pair(u"B", 7, 100, 0, 20, 100, 0, 22.5, 1);
    // The shift of 2.5 would give 32.5, so C is 2 cm off; its weight of -1 keeps that out of the
    // fit.
    set.Pair(u"C", 7, 0, 100, 30, 0, 100, 32.52, -1);
    set.source.AddPoint(u"X", 7, 50, 50, 40, nullptr, nullptr, -1, nullptr, 1);
    // Y has validity 3, a position without a height, whereas X has both. Neither is in a pair, so
    // they differ for this report only in having a height.
    set.source.AddPoint(u"Y", 3, 60, 60, 0, nullptr, nullptr, -1, nullptr, 1);
    KxTransformation t;
    KxCtrlFitRecord record;
    ASSERT_EQ(CalcHeightParams(set.Pairs(), set.weights, 1.0, t, record), 1);
    KxRecordingReports reports;
    const KxCtrlReportInput input{QStringLiteral("Alt"), QString(), set.Pairs(), &set.weights, nullptr, &t, &record};
    ASSERT_EQ(KxCtrlReports::WriteHeight(reports, input), 1);
    ExpectProtocol(reports.log, QStringLiteral("height-report.log"));
}

TEST(KxCtrlReports, SpatialReportListsPairsResidualsAndNewPoints)
{
    ReportSet set;
    // The set is a pure shift by (10, 20, 30) without rotation or scale change.
    set.Pair(u"A", 7, 0, 0, 0, 10, 20, 30, 1);
    set.Pair(u"B", 7, 100, 0, 0, 110, 20, 30, 1);
    // The exact height would be 10 + 30 = 40, so C is 2 cm off in height and switched off.
    set.Pair(u"C", 7, 0, 100, 10, 10, 120, 40.02, -1);
    set.Pair(u"D", 7, 100, 100, 20, 110, 120, 50, 1);
    // E fits exactly, (50, 50, 5) to (60, 70, 35), but has the weight 0. It thus covers a third
    // case beside the used pairs and the one switched off with -1.
    set.Pair(u"E", 7, 50, 50, 5, 60, 70, 35, 0);
    set.source.AddPoint(u"X", 3, 200, 200, 0, nullptr, nullptr, -1, nullptr, 1);
    KxTransformation t;
    KxCtrlFitRecord record;
    KxSpatialRotation rotation;
    // Has to come before the report call, which reads the rotation angles and the scale from its
    // results.
    ASSERT_GT(CalcSpatialParams(set.Pairs(), set.weights, 0.0, t, record, rotation), 0);
    KxRecordingReports reports;
    const KxCtrlReportInput input{QStringLiteral("Alt"), QStringLiteral("Neu"), set.Pairs(), &set.weights, nullptr,
                                  &t, &record};
    ASSERT_EQ(KxCtrlReports::WriteSpatial7(reports, input, rotation.angles, t.GetScale(7), 0), 1);
    ExpectProtocol(reports.log, QStringLiteral("spatial7-report.log"));
}

TEST(KxCtrlReports, EightParameterReportShowsTheRolesAndTheTiedScale)
{
    // a pure shift; P has a target height only (its plan residuals stay empty), Q is a plan-and-height pair
    ReportSet set;
    set.Pair(u"A", 7, 0, 0, 0, 10, 20, 30, 1);
    set.Pair(u"B", 7, 100, 0, 0, 110, 20, 30, 1);
    set.Pair(u"C", 7, 0, 100, 10, 10, 120, 40, 1);
    set.Pair(u"D", 7, 100, 100, 20, 110, 120, 50, 1);
    // Pair cannot be used for P, since it gives every target validity 7. Here the target has
    // validity 4, height only, and both indices are appended by hand at the same position.
    const std::int64_t p = set.target.AddPoint(u"P", 4, 0, 0, 35.01, nullptr, nullptr, -1, nullptr, 1);
    set.sourceIndices.Add(set.source.AddPoint(u"P", 7, 50, 50, 5, nullptr, nullptr, -1, nullptr, 1));
    set.targetIndices.Add(p);
    // The report uses these two lists instead of set.weights, which holds only the four entries
    // made by Pair. P, the fifth pair, has the plan weight 0 and the height weight 1.
    std::vector<double> plan = {1, 1, 1, 1, 0};
    std::vector<double> height = {1, 1, 1, 1, 1};
    KxTransformation t;
    // No fit runs in this test; the transformation is set by hand, its first three values being
    // the shift. The scales below are handed over separately, so the factors in the log show that
    // the report prints what it is given.
    double params[12] = {10, 20, 30, 1, 0, 0, 1, 1, 0, 0, 0, 0};
    t.SetParams(params, 12);
    KxCtrlFitRecord record;
    const double angles[3] = {0, 0, 0};
    const double scales[2] = {1.0000021, 1.0000021};
    KxRecordingReports reports;
    const KxCtrlReportInput input{QStringLiteral("Alt"), QStringLiteral("Neu"), set.Pairs(), &plan, &height, &t,
                                  &record};
    // The last two arguments choose the method texts of the scales: 0 gives "Unbekannt" for the
    // plan and 2 gives "Wie Lage" for the height.
    ASSERT_EQ(KxCtrlReports::WriteSpatial8(reports, input, angles, scales, 0, 2), 1);
    ExpectProtocol(reports.log, QStringLiteral("spatial8-report.log"));
    const QStringList& log = reports.log;
    EXPECT_TRUE(log.contains(QStringLiteral("$METHOD1=Unbekannt")));
    EXPECT_TRUE(log.contains(QStringLiteral("$METHOD2=Wie Lage")));
    EXPECT_TRUE(log.contains(QStringLiteral("FACTOR1=1.0000021")));
    EXPECT_TRUE(log.contains(QStringLiteral("FACTOR2=1.0000021")));
    // the residual rows of P (the last listed pair) in "Trans.Spatial7"
    const qsizetype rows = log.indexOf(QStringLiteral("Load Trans.Spatial7 0"));
    ASSERT_GE(rows, 0);
    // The search starts at the residual block, so that a row of P written earlier is not taken.
    // Names are padded with blanks on the left, and the search text must hold them too.
    const qsizetype row = log.indexOf(QStringLiteral("$NAME=               P"), rows);
    ASSERT_GE(row, 0);
    // The six fields start four lines after the name. The height residual is target minus
    // transformed height: 35.01 - (5 + 30) = 0.01. The plan residuals, the total and the plan
    // weight stay empty rather than zero.
    EXPECT_EQ(log.mid(row + 4, 6), (QStringList{QStringLiteral("RESIDE="), QStringLiteral("RESIDN="),
                                                QStringLiteral("RESIDH=0.01000000"), QStringLiteral("RESID="),
                                                QStringLiteral("WEIGHT1="), QStringLiteral("WEIGHT2=1.00")}));
    // no new points: every source point is in a pair that takes part
    EXPECT_EQ(log.last(), QStringLiteral("Output 0"));
    // Together with the last line this shows that the report ends with the output of this block
    // and that nothing follows for new points.
    EXPECT_EQ(log[log.size() - 2], QStringLiteral("Load Trans.Spatial8 0"));
}

TEST(KxCtrlReports, AffineReportFillsItsBlocks)
{
    ReportSet set;
    // The exact rule is x' = 10 + 2x, y' = 20 + y, so D (100, 100) goes to (210, 120). The axes
    // have different scales, 2 and 1, which a Helmert fit with its single scale could not
    // reproduce.
    set.Pair(u"A", 3, 0, 0, 0, 10, 20, 5, 1);
    set.Pair(u"B", 3, 100, 0, 0, 210, 20, 5, 1);
    set.Pair(u"C", 3, 0, 100, 0, 10, 120, 5, 1);
    set.Pair(u"D", 3, 100, 100, 0, 210, 120, 5, 1);
    set.source.AddPoint(u"X", 3, 50, 50, 0, nullptr, nullptr, -1, nullptr, 1);
    KxTransformation t;
    KxCtrlFitRecord record;
    ASSERT_EQ(CalcAffineParams(set.Pairs(), set.weights, t, record, KxAffineMode::SixParameters), 1);
    KxRecordingReports reports;
    const KxCtrlReportInput input{QStringLiteral("Alt"), QStringLiteral("Neu"), set.Pairs(), &set.weights, nullptr,
                                  &t, &record};
    ASSERT_EQ(KxCtrlReports::WriteAffine(reports, input, 1), 1);
    ExpectProtocol(reports.log, QStringLiteral("affine-report.log"));
    // without "Trans.Affine2" the report holds only its first block
    KxRecordingReports shortened;
    // The report stops at this template but still returns 1: the failed load is the last entry,
    // and one block has been put out before it.
    shortened.failingTemplates = {QStringLiteral("Trans.Affine2")};
    ASSERT_EQ(KxCtrlReports::WriteAffine(shortened, input, 1), 1);
    EXPECT_EQ(shortened.log.last(), QStringLiteral("Load Trans.Affine2 0"));
    EXPECT_EQ(shortened.log.filter(QStringLiteral("Output")).size(), 1);
}

TEST(KxCtrlReports, PlanAndHeightReportListsBothParts)
{
    // the turned set with heights: h' = h + 2.5; C is switched off in plan (2 cm off), D in height (3 cm off)
    ReportSet set;
    set.Pair(u"A", 7, 0, 0, 10, 1000, 2000, 12.5, 1);
    set.Pair(u"B", 7, 100, 0, 11, 1000, 1900, 13.5, 1);
    set.Pair(u"C", 7, 0, 100, 12, 1100.02, 2000, 14.5, -1);
    set.Pair(u"D", 7, 100, 100, 13, 1100, 1900, 15.53, 1);
    set.source.AddPoint(u"X", 7, 50, 50, 14, nullptr, nullptr, -1, nullptr, 1);
    // Separate from set.weights, where C is the pair switched off. Each of the two pairs thus
    // takes part in one fit only: C in the height fit, D in the plan fit.
    const std::vector<double> heightWeights = {1, 1, 1, -1};
    KxTransformation t;
    KxCtrlFitRecord record;
    ASSERT_EQ(KxGeometry::CalcHelmertParams(set.Pairs(), set.weights, 0.0, t, record), 1);
    // Works on the t and record that the Helmert fit has already filled, so both inputs below can
    // point to the same objects. The report checks rely on the plan values surviving this call.
    ASSERT_EQ(CalcHeightParams(set.Pairs(), heightWeights, 1.0, t, record), 1);
    const KxCtrlReportInput plan{QStringLiteral("Alt"), QStringLiteral("Neu"), set.Pairs(), &set.weights, nullptr,
                                 &t, &record};
    const KxCtrlReportInput heights{QStringLiteral("Alt"), QStringLiteral("Neu"), set.Pairs(), &heightWeights,
                                    nullptr, &t, &record};
    KxRecordingReports reports;
    ASSERT_EQ(KxCtrlReports::WritePlanAndHeight(reports, plan, heights, 1), 1);
    ExpectProtocol(reports.log, QStringLiteral("plan-height-report.log"));
    const QStringList& log = reports.log;
    // Fixes the order of the blocks as well as their names; only the first load is recorded with a
    // 1.
    EXPECT_EQ(log.filter(QStringLiteral("Load")),
              (QStringList{QStringLiteral("Load Trans.Helmert2DH 1"), QStringLiteral("Load Trans.Helmert1 0"),
                           QStringLiteral("Load Trans.Helmert2 0"), QStringLiteral("Load Trans.Helmert3 0"),
                           QStringLiteral("Load Trans.AppendHeight 0"), QStringLiteral("Load Trans.PosAndHeight 0")}));
    // The plane task's parameter block, with the centroid shift that its template holds.
    EXPECT_EQ(log.filter(QStringLiteral("SHIFT=")).size(), 2);
    EXPECT_TRUE(log.contains(QStringLiteral("$METHOD=Gegeben")));
    // the height rows: D with its 3 cm and the weight switched off
    const qsizetype heightBlock = log.indexOf(QStringLiteral("Load Trans.AppendHeight 0"));
    // A, B and C each give a shift of exactly 2.5, for example 14.5 - 12 for C. The sigma is
    // therefore 0 although D is 3 cm off, because D does not take part.
    EXPECT_EQ(log.mid(heightBlock + 1, 4), (QStringList{QStringLiteral("OFFSET=2.5"), QStringLiteral("FACTOR=1"),
                                                        QStringLiteral("SCALE=0"), QStringLiteral("SIGMA=0")}));
    // Starts at the height block, as D can also be listed in the plan rows before it.
    const qsizetype d = log.indexOf(QStringLiteral("$NAME=               D"), heightBlock);
    // The transformed height is 13 + 2.5 = 15.5, against the given 15.53.
    EXPECT_EQ(log.mid(d + 1, 3), (QStringList{QStringLiteral("HSOURCE=13"), QStringLiteral("HDEST=15.53"),
                                              QStringLiteral("HTRANS=15.5")}));
    ASSERT_TRUE(log[d + 4].startsWith(QStringLiteral("RESIDUAL=")));
    // Compared as a number, since 15.53 - 15.5 is not exactly 0.03 in binary and its text could
    // show the rounding.
    EXPECT_NEAR(log[d + 4].section(u'=', 1).toDouble(), 0.03, 1e-12);
    EXPECT_EQ(log[d + 5], QStringLiteral("WEIGHT=?"));
    // first the points switched off in plan or height, with both deviations, then the others
    const qsizetype positions = log.indexOf(QStringLiteral("Load Trans.PosAndHeight 0"));
    // Cut off at the last block first, because the earlier blocks write names too.
    const QStringList names = log.mid(positions).filter(QStringLiteral("$NAME="));
    EXPECT_EQ(names, (QStringList{QStringLiteral("$NAME=               C"), QStringLiteral("$NAME=               D"),
                                  QStringLiteral("$NAME=               A"), QStringLiteral("$NAME=               B"),
                                  QStringLiteral("$NAME=               X")}));
    // The deviations of the switched-off points; every other row leaves them empty.
    EXPECT_EQ(log.mid(positions).filter(QStringLiteral("SIGMA=")),
              (QStringList{QStringLiteral("HZSIGMA=0.02000000"), QStringLiteral("VTSIGMA=0.00000000"),
                           QStringLiteral("HZSIGMA=0.00000000"), QStringLiteral("VTSIGMA=0.03000000"),
                           QStringLiteral("HZSIGMA="), QStringLiteral("VTSIGMA="), QStringLiteral("HZSIGMA="),
                           QStringLiteral("VTSIGMA="), QStringLiteral("HZSIGMA="), QStringLiteral("VTSIGMA=")}));
}
} // namespace kxctrlreportstest
