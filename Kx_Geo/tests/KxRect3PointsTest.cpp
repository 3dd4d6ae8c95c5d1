// The rectangle through three measured corners without a dialog: the seven completions against the numpy and scipy
// values of data/linecons/rect3/rect3_oracle.py (rect3_oracle.out), the numbered solution labels, the storing into a
// test project in one undo group (new and moved points, the closed polyline in corner order), the message when two
// corners become one project point with nothing left in the project, and the list "Geo.Rect3P".

#include "linecons/KxRect3Points.h"
#include "linecons/KxRect3PointsReport.h"
#include "linecons/KxRect3PointsStore.h"

#include "KxObsListFiles.h"
#include "api/KxGeometry.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "points/KxPointClashDecision.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxrect3pointstest
{
/// The measured corners P15, P16, P17 of the oracle.
const KxPoint kMeasured[3] = {{500120.789, 200211.997}, {500100.002, 200200.001}, {500093.747, 200210.830}};

/// One line of rect3_oracle.out: per measured point its adjusted position and the length of its shift, then the
/// fourth corner.
struct OracleRow
{
    // Equals the row's index in kOracle, and the rows must stay in that order: the store test
    // constructs solution 4 and reads its expected positions from kOracle[4].
    int solution;
    // Row i belongs to measured point i, not to rectangle corner i, and holds x, y and the shift
    // length. In solution 0, P17 moves by (0.004258, 0.002458), which gives sqrt(0.004258^2 +
    // 0.002458^2) = 0.004917.
    double target[3][3];
    // Closes the parallelogram of the adjusted points, P15 + P17 - P16. In solution 0, x is
    // 500120.789 + 500093.751258 - 500100.002 = 500114.538258. An error in one adjusted point
    // therefore shows up here too.
    double fourth[2];
};

// /usr/bin/python3 rect3_oracle.py (numpy 1.24.2, scipy 1.10.1)
const OracleRow kOracle[] = {
    {0,
     {{500120.789000000, 200211.997000000, 0.000000000},
      {500100.002000000, 200200.001000000, 0.000000000},
      {500093.751258459, 200210.832457520, 0.004916694}},
     {500114.538258459, 200222.828457520}},
    {1,
     {{500120.789000000, 200211.997000000, 0.000000000},
      {500099.999870770, 200199.999771240, 0.002458347},
      {500093.749129229, 200210.831228760, 0.002458347}},
     {500114.538258459, 200222.828457520}},
    {2,
     {{500120.789000000, 200211.997000000, 0.000000000},
      {500099.997741541, 200199.998542480, 0.004916694},
      {500093.747000000, 200210.830000000, 0.000000000}},
     {500114.538258459, 200222.828457520}},
    {3,
     {{500120.784280481, 200212.005170691, 0.009435785},
      {500100.002000000, 200200.001000000, 0.000000000},
      {500093.747000000, 200210.830000000, 0.000000000}},
     {500114.529280481, 200222.834170691}},
    {4,
     {{500120.786640241, 200212.001085345, 0.004717893},
      {500100.004359759, 200199.996914655, 0.004717893},
      {500093.747000000, 200210.830000000, 0.000000000}},
     {500114.529280481, 200222.834170691}},
    {5,
     {{500120.789000000, 200211.997000000, 0.000000000},
      {500100.006719519, 200199.992829309, 0.009435785},
      {500093.747000000, 200210.830000000, 0.000000000}},
     {500114.529280481, 200222.834170691}},
    {6,
     {{500120.788496394, 200211.997872543, 0.001007447},
      {500100.000829049, 200199.999161049, 0.002180107},
      {500093.748674562, 200210.830966424, 0.001933426}},
     {500114.536341907, 200222.829677918}},
};

// Gives each test a fresh project and a feedback that records messages and questions. The helpers
// add points, read plan positions, solve for the measured corners and fill the corner array for
// the store.
class KxRect3PointsTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        project.SetUndoFeedback(&feedback);
    }
    void TearDown() override
    {
        // The setting lives in the shared KxCoreServices object and outlasts the fixture. Two
        // tests switch it to 1; without this reset the tests after them would run under unique
        // names. Googletest calls TearDown even when an ASSERT has ended the test early.
        KxCoreServices::Get().SetSetting(0, KxCoreServices::kUnique);
        KxObsListFiles::TearDown();
    }
    // The default 1e100 marks a point without a height: z is stored as 0.0 and the validity is 3
    // instead of 7. A real height of 0 can still be passed and gets validity 7. The result is the
    // point index, which the callers check for >= 0 or use as a picked corner.
    std::int64_t Add(const char* name, const KxPoint& p, double z = 1e100)
    {
        int mode = 0;
        return project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(p.x, p.y, z == 1e100 ? 0.0 : z),
                                     z == 1e100 ? 3 : 7, tag_OBJINFO(), &mode, KxFeedback::Silent());
    }
    KxPoint At(std::int64_t index) const
    {
        // The height is dropped, so comparisons through At cover the plan position; heights and
        // validity need their own checks.
        const KxPoint3D p = project->GetPoint3D(index);
        return KxPoint(p.x, p.y);
    }
    static KxRect3Points::Result Solve(int solution)
    {
        const std::optional<KxRect3Points::Result> r =
            KxRect3Points::Compute(solution, kMeasured, KxFeedback::Silent());
        // The function returns a value, so an ASSERT, which returns without one, would not compile
        // here. The expectation records the failure, and value_or then hands back a default result
        // instead of reading an empty optional.
        EXPECT_TRUE(r.has_value());
        return r.value_or(KxRect3Points::Result());
    }
    /// Corners 1 to 3 as the measured points (picked: the project points to move), corner 4 new.
    void Corners(KxRect3PointsStore::Corner corners[4], const KxRect3Points::Result& r, const std::int64_t picked[3],
                 const char* fourth)
    {
        const char* names[3] = {"P15", "P16", "P17"};
        for (int i = 0; i < 3; ++i) {
            corners[i].name = QString::fromLatin1(names[i]);
            // The typed position is the measured one, not the adjusted one. The store receives the
            // result separately and has to find the shifted position itself.
            corners[i].typed = kMeasured[i];
            corners[i].picked = picked[i];
        }
        // Corner 4 gets a name and the computed position, but its picked index stays at the
        // default of Corner. Which project point it becomes is thus decided by its name, which the
        // callers choose to provoke a clash or a refusal.
        corners[3].name = QString::fromLatin1(fourth);
        corners[3].typed = r.fourth;
    }

    KxTestProject project;
    KxRecordingFeedback feedback;
};

TEST_F(KxRect3PointsTest, SevenSolutionsAreGetRect3PAndMoveThePointsAsTheOracle)
{
    for (const OracleRow& o : kOracle) {
        SCOPED_TRACE(o.solution);
        const KxRect3Points::Result r = Solve(o.solution);
        KxPoint c[4];
        KxLine shifts[3];
        // The same solution is computed directly by the geometry routine, with the points in the
        // same order. The result object must pass on its four corners and three shifts unchanged,
        // hence the exact comparison below; the tolerance applies to the oracle, whose values are
        // rounded to nine decimals.
        ASSERT_EQ(KxGeometry::GetRect3P(o.solution, kMeasured[0], kMeasured[1], kMeasured[2], c[0], c[1], c[2], c[3],
                                        shifts, KxFeedback::Silent()),
                  1);
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(r.corners[k] == c[k]) << k;
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(r.shifts[k] == shifts[k]) << k;
        EXPECT_NEAR(r.fourth.x, o.fourth[0], 1e-6);
        EXPECT_NEAR(r.fourth.y, o.fourth[1], 1e-6);
        // Counts the measured points that have a shift in this solution, to be compared with the
        // number the kind of solution allows.
        int moved = 0;
        for (int i = 0; i < 3; ++i) {
            // Target is asked with the measured point, not with an index, because the rectangle's
            // corners need not be in the order of input. A point without a shift has to come back
            // at its own position, which the oracle rows state with a shift of 0.
            const KxPoint target = KxRect3Points::Target(r, kMeasured[i]);
            EXPECT_NEAR(target.x, o.target[i][0], 1e-6) << "point " << i + 1;
            EXPECT_NEAR(target.y, o.target[i][1], 1e-6) << "point " << i + 1;
            EXPECT_NEAR(target.DistTo(kMeasured[i]), o.target[i][2], 1e-6) << "point " << i + 1;
            moved += KxRect3Points::ShiftOf(r, kMeasured[i]) ? 1 : 0;
        }
        // One point moves onto the other side, two by half, or (the best fit) all three.
        const int expected = o.solution == KxRect3Points::kFittedSolution ? 3 : o.solution % 3 == 1 ? 2 : 1;
        // Solutions 1 and 4 have remainder 1 and share the shift between two points; 0, 2, 3 and 5
        // move one. The fitted solution has to be tested first: 6 % 3 is 0 and would otherwise be
        // expected to move a single point.
        EXPECT_EQ(moved, expected);
    }
}

TEST_F(KxRect3PointsTest, ExactRightAngleMovesNothingInAnySolution)
{
    // The sides are 30 and 20 long and meet at a right angle in (1030, 2000). The fourth corner is
    // (1000 + 1030 - 1030, 2000 + 2020 - 2000) = (1000, 2020), whichever solution is asked for.
    const KxPoint points[3] = {{1000, 2000}, {1030, 2000}, {1030, 2020}};
    for (int solution = 0; solution < KxRect3Points::kSolutionCount; ++solution) {
        const std::optional<KxRect3Points::Result> r = KxRect3Points::Compute(solution, points, KxFeedback::Silent());
        ASSERT_TRUE(r.has_value()) << solution;
        // The bound is 1e-9 rather than equality, so rounding in the computation is allowed while
        // a real shift is not.
        for (const KxPoint& p : points)
            EXPECT_LT(KxRect3Points::Target(*r, p).DistTo(p), 1e-9) << solution;
        EXPECT_LT(r->fourth.DistTo(KxPoint(1000, 2020)), 1e-9) << solution;
    }
}

TEST_F(KxRect3PointsTest, EqualOrUnsetPointsHaveNoSolution)
{
    // The first two points coincide, so the side between them has length 0 and no direction to set
    // a right angle on.
    const KxPoint equal[3] = {{10, 10}, {10, 10}, {40, 10}};
    // A default-constructed point stands for a corner not yet entered. It is tried with the fitted
    // solution, the equal points with solution 0, so both kinds of solution must refuse rather
    // than return numbers.
    const KxPoint unset[3] = {{10, 10}, KxPoint(), {40, 10}};
    EXPECT_FALSE(KxRect3Points::Compute(0, equal, KxFeedback::Silent()));
    EXPECT_FALSE(KxRect3Points::Compute(6, unset, KxFeedback::Silent()));
    // Without a rectangle there are no point numbers to put in, and the list must come back empty
    // instead of holding raw templates.
    EXPECT_TRUE(KxRect3Points::Labels(QStringLiteral("a|b"), unset).isEmpty());
}

TEST_F(KxRect3PointsTest, LabelsNameTheCornerAndTheFarPointsOfBothSides)
{
    // P16 is the right-angle corner, P15 ends the long side, P17 the short side.
    const QString parts = QStringLiteral("L %d|L m|L %d|K %d|K m|K %d|A");
    // The long side P15-P16 is about 24.0 long, the short one P16-P17 about 12.5. Compared with
    // the oracle, the number names the point of the turned side that stays: solution 0 (L 2) keeps
    // P16 and moves P17, solution 2 (L 3) does the reverse, and solutions 3 and 5 do the same with
    // P16 and P15.
    EXPECT_EQ(KxRect3Points::Labels(parts, kMeasured).join(u'|'), QStringLiteral("L 2|L m|L 3|K 2|K m|K 1|A"));
    // The same three points in the order P17, P15, P16: the right angle is now at input 3, the
    // short side ends at 1 and the long side at 2. The numbers must follow the geometry and not
    // the order of entry.
    const KxPoint turned[3] = {kMeasured[2], kMeasured[0], kMeasured[1]};
    EXPECT_EQ(KxRect3Points::Labels(parts, turned).join(u'|'), QStringLiteral("L 3|L m|L 1|K 3|K m|K 2|A"));
}

TEST_F(KxRect3PointsTest, StoreMovesPickedPointsAddsNewOnesAndClosesTheLineInOneUndoGroup)
{
    // P15 starts with a height (validity 7) and P16 without one (validity 3), so the store is
    // tested both on keeping a height and on adding one.
    const std::int64_t p15 = Add("P15", kMeasured[0], 101.5);
    const std::int64_t p16 = Add("P16", kMeasured[1]);
    ASSERT_GE(p15, 0);
    ASSERT_GE(p16, 0);
    // Solution 4 shares its shift between P15 and P16 and leaves P17 alone, so both picked points
    // must really move.
    const KxRect3Points::Result r = Solve(4);
    KxRect3PointsStore::Corner corners[4];
    // The -1 makes P17 a new point although its coordinates are measured ones. Two points are
    // moved and two are added in the same call.
    const std::int64_t picked[3] = {p15, p16, -1};
    Corners(corners, r, picked, "P18");
    corners[0].heightText = QString(); // emptied: P15 keeps its height
    corners[1].heightText = QStringLiteral("99.25");
    const KxRect3PointsStore::Stored stored =
        KxRect3PointsStore::Store(*project, corners, r, QStringLiteral("L-000001"), tag_OBJINFO(), 22540, feedback);
    ASSERT_EQ(stored.outcome, KxRect3PointsStore::Outcome::Stored);
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    // The two points from before plus the new P17 and P18. A moved point that was added again
    // would raise the count.
    ASSERT_EQ(project->GetPointCount(), 4);
    EXPECT_EQ(stored.points[0], p15);
    EXPECT_EQ(stored.points[1], p16);
    // stored.points follows the order of the corner array, P15, P16, P17 and then the fourth, so
    // it can be compared with the oracle row by index. The line further down is compared with
    // r.corners instead, which has the rectangle's own order.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(At(stored.points[i]).x, kOracle[4].target[i][0], 1e-6) << i;
        EXPECT_NEAR(At(stored.points[i]).y, kOracle[4].target[i][1], 1e-6) << i;
    }
    EXPECT_DOUBLE_EQ(project->GetPoint3D(p15).z, 101.5);
    EXPECT_DOUBLE_EQ(project->GetPoint3D(p16).z, 99.25);
    // Typing a height turns validity 3 into 7. The fourth corner has no height text and is
    // expected at 3.
    EXPECT_EQ(project->GetPointValidity(p16), 7u);
    EXPECT_EQ(project->GetPointValidity(stored.points[3]), 3u);
    EXPECT_EQ(project->GetPointName(stored.points[3], 0).trimmed(), QStringLiteral("P18"));
    // The closed line runs c1, c2, c3, c4, c1 through the points at those corners.
    ASSERT_EQ(stored.line, 0);
    EXPECT_EQ(project->GetLineName(0), QStringLiteral("L-000001"));
    // Four corners need five vertices, because the closed line repeats its first point. The k % 4
    // below compares vertex 4 with corner 0 again.
    ASSERT_EQ(project->GetLineVertexCount(0), 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_LT(At(project->GetLineVertex(0, k)).DistTo(r.corners[k % 4]), 1e-6) << k;
    EXPECT_EQ(project->GetActiveLineIndex(), 0);

    // A single undo must take back the moves, both new points, the line and the typed height.
    // Positions are compared exactly, so the old coordinates have to be restored rather than
    // computed back, and the validity of P16 returns from 7 to 3.
    project.Undo();
    EXPECT_EQ(project->GetPointCount(), 2);
    EXPECT_EQ(project->GetLineCount(0), 0);
    EXPECT_TRUE(At(p15) == kMeasured[0]);
    EXPECT_TRUE(At(p16) == kMeasured[1]);
    EXPECT_EQ(project->GetPointValidity(p16), 3u);
}

TEST_F(KxRect3PointsTest, TwoCornersAsOneProjectPointAskAndLeaveTheProjectAsItWas)
{
    // Earlier work of the user that must survive the undo of the refused construction.
    ASSERT_GE(Add("X1", {10, 10}), 0);
    const std::int64_t p15 = Add("P15", kMeasured[0]);
    const std::int64_t p16 = Add("P16", kMeasured[1]);
    const std::int64_t p17 = Add("P17", kMeasured[2]);
    // Under unique names the fourth corner named P15 is taken as the existing point. The point store's own list of
    // the decision is not part of this task.
    KxCoreServices::Get().SetSetting(1, KxCoreServices::kUnique);
    // Receives what the reports raise during this test, which keeps the fixture's feedback to the
    // questions of the store. It is a local object, so templateFeedback is put back at the end.
    KxRecordingFeedback storeReport;
    Reports().SetFeedback(&storeReport);
    // Answers the name clash with keeping the old point, so corner 4 resolves to the existing P15
    // and two corners share one project point. Other decisions return false and are left unhandled
    // here.
    feedback.DecideWith([](KxDecision& decision) {
        auto* clash = dynamic_cast<KxPointClashDecision*>(&decision);
        if (!clash) return false;
        clash->choice = KxPointClashDecision::kKeepOld;
        return true;
    });
    // Solution 0 moves one picked point and solution 6 moves all three, so the refusal has
    // different amounts of work to take back. The second pass runs on the project the first one
    // left, and remains of the first would show in its counts and positions.
    for (const int solution : {0, 6}) {
        SCOPED_TRACE(solution);
        const KxRect3Points::Result r = Solve(solution);
        KxRect3PointsStore::Corner corners[4];
        const std::int64_t picked[3] = {p15, p16, p17};
        Corners(corners, r, picked, "P15");
        const KxRect3PointsStore::Stored stored =
            KxRect3PointsStore::Store(*project, corners, r, QStringLiteral("L-1"), tag_OBJINFO(), 22540, feedback);
        EXPECT_EQ(stored.outcome, KxRect3PointsStore::Outcome::SamePoint);
        ASSERT_FALSE(feedback.Questions().isEmpty());
        EXPECT_EQ(feedback.Questions().back().question.Message(),
                  QStringLiteral("Mindestens ein Punktname wird im neuen Rechteck doppelt verwendet. Der Vorgang "
                                 "wird daher abgebrochen."));
        EXPECT_EQ(feedback.Questions().back().question.module, QStringLiteral("LineDlg"));
        EXPECT_EQ(feedback.Questions().back().question.picture, 1085u);
        // X1, P15, P16 and P17: neither a fourth corner nor a line may remain, and the picked
        // points must be back at exactly their measured positions.
        EXPECT_EQ(project->GetPointCount(), 4);
        EXPECT_EQ(project->GetLineCount(0), 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(At(picked[i]) == kMeasured[i]) << i;
        // X1 was added before the construction. If it were gone, the undo would have reached past
        // the store's own group.
        EXPECT_GE(project->GetPointIndex(QStringLiteral("X1"), nullptr), 0);
    }
    Reports().SetFeedback(&templateFeedback);
}

TEST_F(KxRect3PointsTest, RefusalThatChangedNothingUndoesNoEarlierWork)
{
    // An exact rectangle: the picked corners stay, and the fourth, named as corner 1, is the existing point; the
    // group records nothing, so the undo must not reach back to the point added before.
    const KxPoint square[3] = {{1000, 2000}, {1030, 2000}, {1030, 2020}};
    const std::int64_t a = Add("A", square[0]), b = Add("B", square[1]), c = Add("C", square[2]);
    // X1 is the latest change before the store call, so it would be the first thing lost to an
    // undo too many.
    ASSERT_GE(Add("X1", {10, 10}), 0);
    KxCoreServices::Get().SetSetting(1, KxCoreServices::kUnique);
    KxRecordingFeedback storeReport;
    Reports().SetFeedback(&storeReport);
    feedback.DecideWith([](KxDecision& decision) {
        auto* clash = dynamic_cast<KxPointClashDecision*>(&decision);
        if (!clash) return false;
        clash->choice = KxPointClashDecision::kKeepOld;
        return true;
    });
    // Solution 1 normally moves two points by half. With an exact right angle the shifts are zero,
    // and no picked point has to change.
    const std::optional<KxRect3Points::Result> r = KxRect3Points::Compute(1, square, KxFeedback::Silent());
    ASSERT_TRUE(r.has_value());
    KxRect3PointsStore::Corner corners[4];
    const std::int64_t picked[3] = {a, b, c};
    // The fourth name repeats the first, and its picked index below is -1. The clash therefore
    // arises through the name lookup and not through picking the same point twice.
    const char* names[4] = {"A", "B", "C", "A"};
    for (int i = 0; i < 4; ++i) {
        corners[i].name = QString::fromLatin1(names[i]);
        corners[i].typed = i < 3 ? square[i] : r->fourth;
        corners[i].picked = i < 3 ? picked[i] : -1;
    }
    const KxRect3PointsStore::Stored stored =
        KxRect3PointsStore::Store(*project, corners, *r, QStringLiteral("L-1"), tag_OBJINFO(), 22540, feedback);
    EXPECT_EQ(stored.outcome, KxRect3PointsStore::Outcome::SamePoint);
    // The four points are A, B, C and X1, the same as before the call.
    EXPECT_EQ(project->GetPointCount(), 4);
    EXPECT_GE(project->GetPointIndex(QStringLiteral("X1"), nullptr), 0);
    Reports().SetFeedback(&templateFeedback);
}

TEST_F(KxRect3PointsTest, RefusedNewPointUndoesThePointsMovedBefore)
{
    const std::int64_t p15 = Add("P15", kMeasured[0]);
    const KxRect3Points::Result r = Solve(3);
    KxRect3PointsStore::Corner corners[4];
    // One point is moved and three are to be added. Solution 3 is the one that shifts P15, by
    // 0.0094, so there is a visible move to take back.
    const std::int64_t picked[3] = {p15, -1, -1};
    // A name of blanks is what makes the fourth corner fail, after valid names for the first
    // three.
    Corners(corners, r, picked, "   ");
    const KxRect3PointsStore::Stored stored =
        KxRect3PointsStore::Store(*project, corners, r, QStringLiteral("L-1"), tag_OBJINFO(), 22540, feedback);
    EXPECT_EQ(stored.outcome, KxRect3PointsStore::Outcome::Failed);
    // The count of 1 shows that P16 and P17 are gone as well, not just that the fourth corner was
    // refused.
    EXPECT_EQ(project->GetPointCount(), 1);
    EXPECT_TRUE(At(p15) == kMeasured[0]);
    EXPECT_EQ(project->GetLineCount(0), 0);
}

TEST_F(KxRect3PointsTest, ListShowsTypedAndAdjustedCornersWithShiftsAndSigmas)
{
    const KxRect3Points::Result r = Solve(6);
    // The fourth row has no measured position, so the computed one is entered as typed and its
    // shifts print as 0.0000. The other shifts are adjusted minus measured: P15 has 500120.788496
    // - 500120.789 = -0.0005.
    KxRect3PointsReport::Row rows[4] = {{QStringLiteral("P15"), kMeasured[0]},
                                        {QStringLiteral("P16"), kMeasured[1]},
                                        {QStringLiteral("P17"), kMeasured[2]},
                                        {QStringLiteral("P18"), r.fourth}};
    ASSERT_EQ(KxRect3PointsReport::Write(Reports(), rows, r, KxCoreServices::Get().GetDecimals(0)), 1);
    // Adjusted positions and shifts (m) from rect3_oracle.out; SIGMAE = sqrt(sum dE^2 / 4) = 0.00105,
    // SIGMAN = sqrt(sum dN^2 / 4) = 0.00113, SIGMA = 0.00154.
    EXPECT_EQ(ListText().toStdString(),
              "  Rechteck durch 3 Punkte\n"
              "  Punkt             Rechtswert      Hochwert        Rechtswert      Hochwert        Klaffe R    "
              "Klaffe H\n"
              "                    (gemessen)                      (Rechteck)                      [m]         [m]\n"
              "  P15                   500120.789      200211.997      500120.788      200211.998    -0.0005      "
              "0.0009\n"
              "  P16                   500100.002      200200.001      500100.001      200199.999    -0.0012     "
              "-0.0018\n"
              "  P17                   500093.747      200210.830      500093.749      200210.831     0.0017      "
              "0.0010\n"
              "  P18                   500114.536      200222.830      500114.536      200222.830     0.0000      "
              "0.0000\n"
              "  Mittlere Klaffe    0.0015 m (Rechtswert    0.0011 m, Hochwert    0.0011 m)\n");
}

TEST_F(KxRect3PointsTest, ListOfAnExactRightAngleHasZeroShiftsAndSigmas)
{
    const KxPoint points[3] = {{1000, 2000}, {1030, 2000}, {1030, 2020}};
    const std::optional<KxRect3Points::Result> r = KxRect3Points::Compute(6, points, KxFeedback::Silent());
    ASSERT_TRUE(r.has_value());
    const KxRect3PointsReport::Row rows[4] = {{QStringLiteral("A"), points[0]},
                                              {QStringLiteral("B"), points[1]},
                                              {QStringLiteral("C"), points[2]},
                                              {QStringLiteral("D"), r->fourth}};
    ASSERT_EQ(KxRect3PointsReport::Write(Reports(), rows, *r, KxCoreServices::Get().GetDecimals(0)), 1);
    const QString list = ListText();
    // The pattern includes the line end, so it counts the four point rows and not the summary
    // line. It also fixes the column spacing.
    EXPECT_EQ(list.count(QStringLiteral("     0.0000      0.0000\n")), 4) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Mittlere Klaffe    0.0000 m (Rechtswert    0.0000 m, Hochwert    "
                                             "0.0000 m)")))
        << list.toStdString();
    // Names, headings and coordinates contain no minus here, so any minus would come from a tiny
    // negative remainder printed as -0.0000.
    EXPECT_FALSE(list.contains(u'-')) << list.toStdString();
}

} // namespace kxrect3pointstest
