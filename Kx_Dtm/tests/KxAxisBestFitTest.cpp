// The best-fit line and circle: against numpy's orthogonal fit and scipy's geometric circle
// (tests/data/axistasks/bestfit/bestfit_oracle.py, its output beside it), the offset iteration from four trial
// starts, the messages, the report fields and the circle stored with its centre in one undo step.

#include "axistasks/KxAxisBestFit.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace kxaxisbestfittest
{
/// The tolerances the program hands a fit.
KxAxisBestFit::Tolerances FitTolerances()
{
    // Both values are read from the services at each call, so the fits in these tests run with the
    // same tolerances as the program's and not with numbers of their own.
    return {KxCoreServices::Get().GetTolerance(0, 0), KxCoreServices::Get().GetTolerance(2, 0)};
}
// Here x runs east and y north, and directions count clockwise from north in gon, so a bearing
// comes from atan2(dx, dy) and not from the usual atan2(dy, dx).
struct Xy
{
    double x, y;
};
// The points stand in their order along the line, so the first one gives the start and the last
// one the end. From first to last dx is 60.567 and dy 40.479, which already gives about 62.49 gon
// and 72.85 long. The report test relies on this order too.
const Xy kLinePoints[] = {{505.4447, 803.6506}, {509.4406, 806.3040}, {513.2112, 808.8241}, {514.7502, 809.8460},
                          {517.3617, 811.5990}, {530.4300, 820.3256}, {530.5326, 820.4133}, {532.5761, 821.7734},
                          {546.1596, 830.8518}, {549.1304, 832.8121}, {556.6946, 837.8801}, {566.0118, 844.1295}};
// Clockwise round roughly half the circle, beginning a little east of north. The report test needs
// the first point in the eastern half, where its angle from north is positive.
const Xy kCirclePoints[] = {{1006.7224, 2024.4053}, {1009.4162, 2023.4834}, {1011.8846, 2022.3432},
                            {1021.4055, 2013.4828}, {1021.9327, 2012.5960}, {1025.2104, 2002.1921},
                            {1023.6751, 1991.0828}, {997.7170, 1974.8049},  {996.3169, 1974.9810},
                            {990.7413, 1976.4705}};

// N is deduced from the table, so a point added there is taken without a count to keep in step.
// Each row starts as used and with offset 0; a test that needs other rows changes the returned
// copy.
template <std::size_t N> std::vector<KxBestFitRow> Rows(const Xy (&points)[N])
{
    std::vector<KxBestFitRow> rows;
    for (std::size_t i = 0; i < N; ++i)
        rows.push_back({QStringLiteral("P%1").arg(i + 1), points[i].x, points[i].y, 0.0, true});
    return rows;
}

/// Records the fields a report receives.
class RecordingReports : public KxReports
{
public:
    // Always reports success, so WriteReport goes on to fill the fields; the name kept is that of
    // the last template loaded.
    int LoadTemplate(const QString& name, int) override
    {
        templ = name;
        return 1;
    }
    // The three overloads append to one map, so a field written once per row becomes a list in row
    // order, and its size tells how often it was written.
    void SetListValue(const QString& name, const QString& text) override { fields[name].push_back(text); }
    void SetListValue(const QString& name, double value) override
    {
        // Six decimals round by at most 5e-7, which stays inside the 1e-6 that the tests allow
        // when they read a station back.
        fields[name].push_back(QString::number(value, 'f', 6));
    }
    void SetListValue(const QString& name, std::int64_t value) override
    {
        fields[name].push_back(QString::number(value));
    }
    // Returns the running count: 1 for the first output, 2 for a second on the same object.
    int OutputList(int) override { return ++outputs; }
    QString templ;
    std::map<QString, QStringList> fields;
    int outputs = 0;
};
} // namespace kxaxisbestfittest

using namespace kxaxisbestfittest;

TEST(KxAxisBestFit, LineEqualsTheOrthogonalFitOfNumpy)
{
    KxRecordingFeedback feedback;
    KxAxisBestFit fit(KxAxisBestFit::kLine, kxaxisbestfittest::FitTolerances(), feedback);
    // Compute returns 1 on success and 0 when it refuses; the assertion ends the test before
    // values of a failed fit are compared.
    ASSERT_EQ(fit.Compute(Rows(kLinePoints), QStringLiteral("G1")), 1);
    // bestfit_oracle.py: bearing 62.494123757 gon, sigma 0.009216702315, start 505.451371340 803.640617630,
    // length 72.848575461.
    EXPECT_NEAR(fit.Direction(), 62.494123757, 1e-6);
    // The bound is relative, about 9e-9 here; a fixed 1e-6 would let the sigma be off by a
    // ten-thousandth of its size.
    EXPECT_NEAR(fit.Sigma(), 0.009216702315, 1e-6 * 0.009216702315);
    // The start is the foot of the first point on the fitted line, not the point itself: 505.4447,
    // 803.6506 moves about 0.012 at right angles to the direction.
    EXPECT_NEAR(fit.StartX(), 505.451371340, 1e-6);
    EXPECT_NEAR(fit.StartY(), 803.640617630, 1e-6);
    EXPECT_NEAR(fit.Length(), 72.848575461, 1e-6);
    EXPECT_EQ(fit.FitCount(), 1) << "without offsets one direct fit";
    ASSERT_NE(fit.Result(), nullptr);
    EXPECT_EQ(fit.Result()->GetHzElementCount(), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxAxisBestFit, CircleEqualsScipyLeastSquaresFreeAndWithTargetRadius)
{
    struct Case
    {
        bool target;
        double cx, cy, r, s0, se, sn, sr;
    };
    // bestfit_oracle.py: scipy.optimize.least_squares of the geometric distances.
    const Case cases[] = {
        {false, 1000.000334559, 2000.007177727, 25.298361389, 0.007173262772, 0.005738622504, 0.003470804458,
         0.003210996718},
        {true, 1000.369461254, 1999.903663467, 25.0, 0.238245135257, 0.136070332210, 0.108705188894, 0.0},
    };
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        KxAxisBestFit fit(KxAxisBestFit::kCircle, kxaxisbestfittest::FitTolerances(), feedback);
        // The radius is handed over in both cases and the flag alone decides: without it the fit
        // finds 25.298, with it the radius stays at 25.
        fit.SetTargetRadius(c.target, 25.0);
        ASSERT_EQ(fit.Compute(Rows(kCirclePoints), QStringLiteral("K1")), 1) << c.target;
        EXPECT_NEAR(fit.CentreX(), c.cx, 1e-6) << c.target;
        EXPECT_NEAR(fit.CentreY(), c.cy, 1e-6) << c.target;
        EXPECT_NEAR(fit.Radius(), c.r, 1e-6) << c.target;
        EXPECT_NEAR(fit.Sigma(), c.s0, 1e-6 * c.s0) << c.target;
        EXPECT_NEAR(fit.SigmaE(), c.se, 1e-6 * c.se) << c.target;
        EXPECT_NEAR(fit.SigmaN(), c.sn, 1e-6 * c.sn) << c.target;
        // With a target radius the expected value is 0 and the relative part of the bound
        // vanishes; the added 1e-15 keeps a usable bound.
        EXPECT_NEAR(fit.SigmaR(), c.sr, 1e-6 * c.sr + 1e-15) << c.target;
        // One clockwise full circle from the northern point.
        const KxAxis& axis = *fit.Result();
        double first = 0.0, last = 0.0;
        axis.GetMinMaxStation(&first, &last, 1);
        // The stations cover the circumference once: 2 pi times 25.298361 is about 158.954 for the
        // free circle.
        EXPECT_NEAR(last - first, 2.0 * std::numbers::pi * c.r, 1e-6);
        double x = 0.0, y = 0.0, direction[4];
        // A quarter of the length on from north, a clockwise circle is at its easternmost point,
        // centre x plus radius; a counterclockwise one would be at centre x minus radius.
        axis.GetPosition(first + (last - first) / 4.0, 0.0, &x, &y, direction, 1);
        EXPECT_NEAR(x, c.cx + c.r, 1e-6) << "a quarter on lies east of the centre";
        EXPECT_NEAR(y, c.cy, 1e-6);
    }
}

TEST(KxAxisBestFit, WithOffsetsEveryPointEndsAtItsOffset)
{
    // Points placed exactly at their offsets from a known line (bearing 130 gon through (100, 200)) and circle
    // (centre (50, 60), R 12): after the four trial starts every deviation is 0.000.
    const double offsets[] = {1.5, -0.75, 0.0, 2.25, -1.2, 0.4};
    // The circle runs twice, since with a target radius only the centre is left to be found.
    struct Case
    {
        KxAxisBestFit::Shape shape;
        bool target;
    };
    const Case cases[] = {
        {KxAxisBestFit::kLine, false}, {KxAxisBestFit::kCircle, false}, {KxAxisBestFit::kCircle, true}};
    for (const Case& c : cases) {
        std::vector<KxBestFitRow> rows;
        const double rho = 130.0 * std::numbers::pi / 200.0;
        for (int i = 0; i < 6; ++i) {
            const double o = offsets[i];
            KxBestFitRow row;
            row.name = QStringLiteral("O%1").arg(i);
            row.offset = o;
            if (c.shape == KxAxisBestFit::kLine) {
                const double t = 10.0 * i; // o to the right of the direction
                // The unit vector to the right of the direction is (cos rho, -sin rho). For i = 0
                // and o = 1.5 at 130 gon the point lies at about (99.319, 198.664). With the signs
                // turned the offsets would count to the left.
                row.x = 100.0 + t * std::sin(rho) + o * std::cos(rho);
                row.y = 200.0 + t * std::cos(rho) - o * std::sin(rho);
            } else {
                const double a = 0.9 * i; // o outside the circle
                // The angle counts clockwise from north, and a positive offset lengthens the
                // radius: 1.5 puts the first point 13.5 from the centre, -0.75 the second one
                // 11.25.
                row.x = 50.0 + (12.0 + o) * std::sin(a);
                row.y = 60.0 + (12.0 + o) * std::cos(a);
            }
            rows.push_back(row);
        }
        KxRecordingFeedback feedback;
        KxAxisBestFit fit(c.shape, kxaxisbestfittest::FitTolerances(), feedback);
        // The target equals the radius the points were built with; with another one the deviations
        // could not all come to 0.
        fit.SetTargetRadius(c.target, 12.0);
        ASSERT_EQ(fit.Compute(rows, QStringLiteral("A")), 1) << c.shape << c.target;
        EXPECT_GT(fit.FitCount(), 4) << "trial starts, then the final run";
        // An unused row has NaN as its deviation, and a comparison with NaN fails, so this loop
        // also demands that all six rows took part.
        for (double d : fit.Deviations(rows))
            EXPECT_NEAR(d, 0.0, 5e-4) << c.shape << c.target;
        if (c.shape == KxAxisBestFit::kLine) {
            // The bounds here are wider than the 1e-6 of the direct fits, because offsets make the
            // fit approach its result in several runs.
            EXPECT_NEAR(fit.Direction(), 130.0, 1e-5);
        } else {
            EXPECT_NEAR(fit.CentreX(), 50.0, 1e-4);
            EXPECT_NEAR(fit.CentreY(), 60.0, 1e-4);
            EXPECT_NEAR(fit.Radius(), 12.0, 1e-4);
        }
    }
}

TEST(KxAxisBestFit, TooFewPointsOrNoTargetRadiusAreRefusedWithTheirMessages)
{
    // All ten rows stay in the list but only two remain used, so the refusal shows that the used
    // rows count and not the length of the list.
    auto rows = Rows(kCirclePoints);
    for (std::size_t i = 2; i < rows.size(); ++i)
        rows[i].used = false;
    std::vector<KxBestFitRow> one(rows.begin(), rows.begin() + 1);
    struct Case
    {
        KxAxisBestFit::Shape shape;
        // Points to the vectors above, which must outlive the table.
        const std::vector<KxBestFitRow>* rows;
        QString text;
    };
    const Case cases[] = {
        {KxAxisBestFit::kLine, &one, QStringLiteral("mindestens 2 Punkte")},
        {KxAxisBestFit::kCircle, &rows, QStringLiteral("ungeeignete Stützpunkte für einen Kreis")},
    };
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        KxAxisBestFit fit(c.shape, kxaxisbestfittest::FitTolerances(), feedback);
        EXPECT_EQ(fit.Compute(*c.rows, QStringLiteral("X")), 0) << c.shape;
        EXPECT_FALSE(fit.HasResult());
        // Exactly one message per refusal; the assertion also guards the access to the first entry
        // below.
        ASSERT_EQ(feedback.Questions().size(), 1) << c.shape;
        EXPECT_TRUE(feedback.Questions()[0].question.Formatted().contains(c.text)) << c.shape;
    }
    KxRecordingFeedback feedback;
    KxAxisBestFit fit(KxAxisBestFit::kCircle, kxaxisbestfittest::FitTolerances(), feedback);
    // The ten points would do for a circle, so the target radius of 0 alone causes the refusal.
    fit.SetTargetRadius(true, 0.0);
    EXPECT_EQ(fit.Compute(Rows(kCirclePoints), QStringLiteral("X")), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions()[0].question.Formatted().contains(QStringLiteral("Soll-Radius größer Null")));
    // Collinear points give no circle.
    fit.SetTargetRadius(false, 0.0);
    // Three used rows are enough by number and the target is switched off again, so only their
    // position on one straight line makes the fit fail.
    const std::vector<KxBestFitRow> straight = {{QStringLiteral("a"), 0.0, 0.0, 0.0, true},
                                                {QStringLiteral("b"), 1.0, 1.0, 0.0, true},
                                                {QStringLiteral("c"), 2.0, 2.0, 0.0, true}};
    EXPECT_EQ(fit.Compute(straight, QStringLiteral("X")), 0);
    EXPECT_FALSE(fit.HasResult());
    // The feedback object is the same as for the refusal before, so the messages add up and the
    // new one is at index 1.
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[1].question.picture, 1090u) << "a failed circle stops";
    EXPECT_EQ(feedback.Questions()[1].question.helpId, KxAxisBestFit::kCircleTemplate);
}

TEST(KxAxisBestFit, StartNeedsASelectionInALargeProject)
{
    struct Case
    {
        KxAxisBestFit::Shape shape;
        std::int64_t selected, points, rows;
        unsigned message;
    };
    // In a project of 2500 points two selected ones let the line start but not the circle, while
    // 2000 points pass without a selection. The last two rows have few points in the project and
    // fail on the number of rows instead: one for a line, two for a circle.
    const Case cases[] = {
        {KxAxisBestFit::kLine, 0, 2500, 0, KxAxisBestFit::kTooManyPoints},
        {KxAxisBestFit::kCircle, 2, 2500, 0, KxAxisBestFit::kTooManyPoints},
        {KxAxisBestFit::kLine, 2, 2500, 2, 0},
        {KxAxisBestFit::kCircle, 0, 2000, 2000, 0},
        {KxAxisBestFit::kLine, 0, 1, 1, KxAxisBestFit::kLineFailed},
        {KxAxisBestFit::kCircle, 0, 2, 2, KxAxisBestFit::kCircleFailed},
    };
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        KxAxisBestFit fit(c.shape, kxaxisbestfittest::FitTolerances(), feedback);
        // CheckStart returns the message it has shown, or 0 when the fit may start; the next check
        // ties the two together.
        EXPECT_EQ(fit.CheckStart(c.selected, c.points, c.rows), c.message) << c.points;
        EXPECT_EQ(feedback.Questions().size(), c.message ? 1 : 0);
        if (c.message == KxAxisBestFit::kTooManyPoints) {
            EXPECT_TRUE(feedback.Questions()[0].question.Formatted().contains(QStringLiteral("2500 Punkte")));
        }
    }
}

TEST(KxAxisBestFit, ReportsCarryTheFieldsAndTheStarOnlyWithATargetRadius)
{
    for (bool target : {false, true}) {
        KxRecordingFeedback feedback;
        KxAxisBestFit fit(KxAxisBestFit::kCircle, kxaxisbestfittest::FitTolerances(), feedback);
        fit.SetTargetRadius(target, 25.0);
        auto rows = Rows(kCirclePoints);
        // Nine of the ten rows remain, which the point count and the number of names below must
        // both follow.
        rows[3].used = false;
        ASSERT_EQ(fit.Compute(rows, QStringLiteral("K1")), 1);
        RecordingReports reports;
        ASSERT_EQ(fit.WriteReport(reports, rows, 100.0, QStringLiteral("K1"), QStringLiteral("M1"), false), 1);
        EXPECT_EQ(reports.templ, QStringLiteral("Axis.CreateCircle"));
        // The field is written once in either case; only its text depends on the target.
        EXPECT_EQ(reports.fields["$RADAST"], QStringList{target ? QStringLiteral("*") : QString()});
        EXPECT_EQ(reports.fields["PTCOUNT"], QStringList{QStringLiteral("9")});
        EXPECT_EQ(reports.fields["$NAME"].size(), 9);
        EXPECT_EQ(reports.fields["$CNAME"], QStringList{QStringLiteral("M1")});
        // Stations count from the typed start station: the first point lies a little east of north.
        const double first = reports.fields["STATION"][0].toDouble();
        // Angle from north times radius gives the arc from the northern point, added to the start
        // station: for the free circle about 0.269 times 25.3, so roughly 106.8. West of north
        // atan2 would be negative and a full turn would have to be added.
        const double expected = 100.0 + std::atan2(1006.7224 - fit.CentreX(), 2024.4053 - fit.CentreY()) * fit.Radius();
        EXPECT_NEAR(first, expected, 1e-5);
    }
    KxRecordingFeedback feedback;
    KxAxisBestFit line(KxAxisBestFit::kLine, kxaxisbestfittest::FitTolerances(), feedback);
    auto rows = Rows(kLinePoints);
    ASSERT_EQ(line.Compute(rows, QStringLiteral("G1")), 1);
    RecordingReports reports;
    ASSERT_EQ(line.WriteReport(reports, rows, 1000.0, QStringLiteral("G1"), QString(), false), 1);
    EXPECT_EQ(reports.templ, QStringLiteral("Axis.CreateLine"));
    // Looked up with find, because the index operator would create the missing field.
    EXPECT_TRUE(reports.fields.find("$RADAST") == reports.fields.end());
    EXPECT_NEAR(reports.fields["STATION"][0].toDouble(), 1000.0, 1e-3) << "the first point starts the line";
    // The length reaches from the foot of the first point to that of the last, so the last station
    // is about 1072.849.
    EXPECT_NEAR(reports.fields["STATION"].last().toDouble(), 1000.0 + line.Length(), 1e-6);
}

TEST(KxAxisBestFit, CircleAndItsCentreAreOneUndoStep)
{
    KxTestProject project;
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    ASSERT_NE(axes, nullptr);
    KxRecordingFeedback feedback;
    KxAxisBestFit fit(KxAxisBestFit::kCircle, kxaxisbestfittest::FitTolerances(), feedback);
    ASSERT_EQ(fit.Compute(Rows(kCirclePoints), QStringLiteral("K1")), 1);
    // Taken before storing, this count is also the index at which the centre is expected, as a new
    // point is appended.
    const std::int64_t points = project->GetPointCount();
    // The name given here is the one stored, in place of the name from Compute, and 50 becomes the
    // station of the northern point.
    const std::int64_t index =
        fit.Store(*project, *axes, QStringLiteral("Kreis"), 50.0, true, true, QStringLiteral("Mittelpunkt"));
    ASSERT_EQ(index, 0);
    EXPECT_EQ(axes->GetCount(), 1);
    EXPECT_EQ(axes->GetName(0), QStringLiteral("Kreis"));
    double first = 0.0, last = 0.0;
    axes->GetAxis(std::int64_t(0))->GetMinMaxStation(&first, &last, 1);
    EXPECT_NEAR(first, 50.0, 1e-9);
    ASSERT_EQ(project->GetPointCount(), points + 1);
    const KxPoint3D centre = project->GetPoint3D(points);
    EXPECT_NEAR(centre.x, 1000.000334559, 1e-6);
    EXPECT_NEAR(centre.y, 2000.007177727, 1e-6);
    EXPECT_EQ(project->GetPointName(points, 0), QStringLiteral("Mittelpunkt"));
    // Storing uses up the result, so anything needed from the fit's axis has to be read before.
    EXPECT_FALSE(fit.HasResult());
    // A single call: if the alignment and the centre were stored as separate steps, one of the two
    // counts below would not return to its old value.
    project.Undo();
    EXPECT_EQ(axes->GetCount(), 0) << "one undo takes the alignment and the centre back";
    EXPECT_EQ(project->GetPointCount(), points);
}
