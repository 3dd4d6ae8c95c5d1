// KxParamTransTask on a project of the project database: the chosen points in name order, the change of only the
// chosen points in one undo group, heights left alone by plane parameters, report rows only for the points the
// parameters change, and the arcs of polylines through the chosen points following the change.

#include "partrans/KxParamTransTask.h"

#include "KxParamTransFixture.h"
#include "transform/KxCollocation.h"
#include "transform/KxTransformation.h"

#include <cmath>
#include <gtest/gtest.h>

// Runs the task without a dialog on three points that differ in what they hold: "30" has position
// and height, "10" a position only and "20" a height only.
class KxParamTransTaskTest : public KxParamTransFixture
{
protected:
    void SetUp() override
    {
        KxParamTransFixture::SetUp();
        // The points are added out of name order, so that a list in index order would fail the
        // test for name order.
        AddPoint("30", 7, 100.0, 200.0, 50.0);
        AddPoint("10", 3, 10.0, 20.0);
        AddPoint("20", 4, 0.0, 0.0, 12.0);
        m_task.SetFeedback(&m_feedback);
    }
    // Sets a pure shift. The eight values are the three shifts, the plane matrix row by row and
    // the height factor, here the identity matrix and 1.
    static void Shift(KxTransformation& trans, double dx, double dy, double dz = 0.0)
    {
        const double params[8] = {dx, dy, dz, 1.0, 0.0, 0.0, 1.0, 1.0};
        trans.SetParams(params, 8);
    }
    // Initialised from m_project, which as a base class member is built earlier and destroyed
    // later than the task.
    KxParamTransTask m_task{m_project.get()};
};

TEST_F(KxParamTransTaskTest, ChoosesPointsInNameOrder)
{
    // Without an active point that scope is empty. Once there is one it is the whole choice, but
    // it does not count as a selection.
    EXPECT_TRUE(m_task.ChosenPoints(KxParamTransTask::kActivePoint).empty());
    m_project.ActivateItem(0, Find("20"));
    EXPECT_EQ(m_task.ChosenPoints(KxParamTransTask::kActivePoint), std::vector<std::int64_t>{Find("20")});
    EXPECT_FALSE(m_task.HasSelection());
    // Selected in the order "30", "10", while the result has to be "10", "30": the order comes
    // from the names and not from the selecting.
    m_project->SetPointSel(Find("30"), 1);
    m_project->SetPointSel(Find("10"), 1);
    EXPECT_TRUE(m_task.HasSelection());
    EXPECT_EQ(m_task.ChosenPoints(KxParamTransTask::kSelectedPoints),
              (std::vector<std::int64_t>{Find("10"), Find("30")}));
    EXPECT_EQ(m_task.ChosenPoints(KxParamTransTask::kAllPoints),
              (std::vector<std::int64_t>{Find("10"), Find("20"), Find("30")}));
}

TEST_F(KxParamTransTaskTest, ChangesOnlyTheSelectedPointsInOneUndoGroup)
{
    m_project->SetPointSel(Find("30"), 1);
    KxTransformation trans;
    Shift(trans, 1.0, 2.0, 3.0);
    const auto points = m_task.ChosenPoints(KxParamTransTask::kSelectedPoints);
    // The last two arguments say whether the residual interpolation is applied and whether the
    // caller has already settled the arc question through CheckArcs.
    ASSERT_EQ(m_task.Apply(trans, KxParamTransTask::kSelectedPoints, points, false, false), 1);
    EXPECT_DOUBLE_EQ(At("30").x, 101.0);
    EXPECT_DOUBLE_EQ(At("30").y, 202.0);
    EXPECT_DOUBLE_EQ(At("30").z, 53.0);
    // Neighbours outside the selection keep their values, although the same shift would have
    // changed them.
    EXPECT_DOUBLE_EQ(At("10").x, 10.0);
    EXPECT_DOUBLE_EQ(At("20").z, 12.0);
    m_project.Undo();
    EXPECT_DOUBLE_EQ(At("30").x, 100.0);
    EXPECT_DOUBLE_EQ(At("30").z, 50.0);
}

TEST_F(KxParamTransTaskTest, AllPointsChangeTheirOwnComponentsOnly)
{
    KxTransformation trans;
    Shift(trans, 1.0, 2.0, 3.0);
    // For the whole project the list of points may stay empty; the scope alone decides.
    ASSERT_EQ(m_task.Apply(trans, KxParamTransTask::kAllPoints, {}, false, false), 1);
    EXPECT_DOUBLE_EQ(At("10").x, 11.0);
    EXPECT_DOUBLE_EQ(At("10").y, 22.0);
    // "10" moves in the plane but must not gain a height from the shift of 3, while "20", which
    // has nothing but a height, goes from 12 to 15.
    EXPECT_EQ(m_project->GetPointValidity(Find("10")) & KxPointArray::kHeight, 0u);
    EXPECT_DOUBLE_EQ(At("20").z, 15.0);
    EXPECT_DOUBLE_EQ(At("30").z, 53.0);
    m_project.Undo();
    EXPECT_DOUBLE_EQ(At("10").x, 10.0);
    EXPECT_DOUBLE_EQ(At("20").z, 12.0);
}

TEST_F(KxParamTransTaskTest, ReportListsOnlyThePointsTheParametersChange)
{
    // A pure height shift changes the points with a height only.
    KxTransformation trans;
    Shift(trans, 0.0, 0.0, 3.0);
    // The rows are worked out from the parameters and the stored coordinates; nothing has been
    // applied. "30" is listed with 50 + 3 and "20" with 12 + 3, and "10" has no height to change.
    m_task.ReportByParameters(Reports(), trans, m_task.ChosenPoints(KxParamTransTask::kAllPoints), false);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("\n  20 "))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("\n  30 "))) << list.toStdString();
    EXPECT_FALSE(list.contains(QStringLiteral("\n  10 "))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("53.000"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("15.000"))) << list.toStdString();
}

TEST_F(KxParamTransTaskTest, IdentityReportsNoRow)
{
    // A transformation without parameters set is the identity, so no point differs and no row may
    // appear.
    KxTransformation identity;
    m_task.ReportByParameters(Reports(), identity, m_task.ChosenPoints(KxParamTransTask::kAllPoints), false);
    const QString list = ListText();
    for (const char* name : {"10", "20", "30"})
        EXPECT_FALSE(list.contains(QStringLiteral("\n  ") + QString::fromLatin1(name) + u' ')) << list.toStdString();
}

// A loaded set's residual interpolation adds its east and north values at the transformed position; with equal
// residuals at both control points every position gets them.
TEST_F(KxParamTransTaskTest, ResidualInterpolationCorrectsEastAndNorth)
{
    KxTransformation trans;
    Shift(trans, 1.0, 2.0, 3.0);
    ASSERT_EQ(trans.SetCollocation(2, 2, 1), 1);
    KxCollocation* residuals = trans.GetCollocation();
    residuals->SetCtrlPoint(KxPoint(0.0, 0.0), 0);
    residuals->SetCtrlPoint(KxPoint(500.0, 500.0), 1);
    // Component 0 is the east residual and component 1 the north residual. Heights have none, so z
    // follows the parameters alone.
    for (std::int64_t i = 0; i < 2; ++i) {
        residuals->SetCtrlValue(0.05, i, 0);
        residuals->SetCtrlValue(-0.07, i, 1);
    }
    ASSERT_EQ(KxParamTransTask::HasResiduals(trans), 1);
    const KxPoint3D moved = KxParamTransTask::NewCoordinates(trans, 100.0, 200.0, 50.0, true);
    // Shift plus residual: 100 + 1 + 0.05 = 101.05 and 200 + 2 - 0.07 = 201.93.
    EXPECT_NEAR(moved.x, 101.05, 1e-12);
    EXPECT_NEAR(moved.y, 201.93, 1e-12);
    EXPECT_DOUBLE_EQ(moved.z, 53.0);
    ASSERT_EQ(m_task.Apply(trans, KxParamTransTask::kAllPoints, m_task.ChosenPoints(KxParamTransTask::kAllPoints), true,
                           false),
              1);
    EXPECT_NEAR(At("30").x, 101.05, 1e-9);
    // "10" gets 20 + 2 - 0.07 = 21.93 on the way through the project. "20" has no position to
    // correct and takes just the height shift, 12 + 3 = 15.
    EXPECT_NEAR(At("10").y, 21.93, 1e-9);
    EXPECT_DOUBLE_EQ(At("20").z, 15.0);
    m_project.Undo();
    EXPECT_DOUBLE_EQ(At("30").x, 100.0);
    EXPECT_DOUBLE_EQ(At("10").y, 20.0);
}

namespace kxparamtranstasktest
{
/// A conformal transformation: scale 2, turned by 50 gon, shifted by (1000, 2000).
void Conformal(KxTransformation& trans)
{
    // The divisor is 200/pi, the gon in one radian, so 50 gon is pi/4 and c and s are both
    // 2*0.7071 = 1.4142. The point (10, 0) then goes to (1000 + 14.142, 2000 - 14.142) =
    // (1014.142, 1985.858).
    const double c = 2.0 * std::cos(50.0 / 63.66197723675813);
    const double s = 2.0 * std::sin(50.0 / 63.66197723675813);
    const double params[8] = {1000.0, 2000.0, 0.0, c, s, -s, c, 1.0};
    trans.SetParams(params, 8);
    trans.SetType(2);
}

/// Equal residuals at both control points: every position gets (0.05, -0.07).
void AddResiduals(KxTransformation& trans)
{
    // A failed ASSERT leaves only this function, so the caller checks HasResiduals afterwards.
    ASSERT_EQ(trans.SetCollocation(2, 2, 1), 1);
    KxCollocation* residuals = trans.GetCollocation();
    residuals->SetCtrlPoint(KxPoint(0.0, 0.0), 0);
    // The control points lie far enough apart to enclose the positions after the shift by (1000,
    // 2000), where the interpolation is evaluated.
    residuals->SetCtrlPoint(KxPoint(5000.0, 5000.0), 1);
    for (std::int64_t i = 0; i < 2; ++i) {
        residuals->SetCtrlValue(0.05, i, 0);
        residuals->SetCtrlValue(-0.07, i, 1);
    }
}

/// The radius of the circle through three points.
double Circumradius(const KxPoint3D& a, const KxPoint3D& b, const KxPoint3D& c)
{
    const double ab = std::hypot(b.x - a.x, b.y - a.y);
    const double bc = std::hypot(c.x - b.x, c.y - b.y);
    const double ca = std::hypot(a.x - c.x, a.y - c.y);
    // This is twice the triangle's area, and the radius is the product of the sides over four
    // times the area. For (0, 0), (10, 10), (20, 0) the sides multiply to 4000 and area2 is 200,
    // so the result is 4000/400 = 10. Points on one straight line would divide by zero.
    const double area2 = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    return ab * bc * ca / (2.0 * area2);
}

// Copy of a line's entries and radii, held by value so that the states before and after a change
// can be compared. Three points give two radii, one for each segment.
struct LineState
{
    std::vector<std::int64_t> entries;
    std::vector<double> radii;
};

LineState StateOf(const KxProject& project, std::int64_t line)
{
    LineState state;
    project.GetLineEntries(line, state.entries, state.radii);
    return state;
}
} // namespace kxparamtranstasktest

// The polyline A-B-C is rounded at B by two arcs on the circle through the three points (centre (10, 0), radius 10);
// D-E-F the same 100 m further east. Only A, B and C are selected: their arcs follow the conformal transformation
// (radii doubled) exactly as when a project of only these points is transformed whole, D-E-F keeps its arcs, and one
// undo brings back every point and every radius.
TEST_F(KxParamTransTaskTest, ArcsThroughTheSelectedPointsFollowAsOnTheAllPointsPath)
{
    using namespace kxparamtranstasktest;
    // dx and dy are what the residuals add to the conformal position, zero in the plain case.
    struct Case
    {
        const char* name;
        bool residuals;
        double dx, dy;
    };
    const Case cases[] = {{"plain", false, 0.0, 0.0}, {"with residuals", true, 0.05, -0.07}};
    const char* names[] = {"A", "B", "C"};
    const double corners[3][2] = {{0.0, 0.0}, {10.0, 10.0}, {20.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both projects are new in each pass, so the second case does not start from the points,
        // arcs or undo steps of the first.
        KxTestProject partial;
        KxTestProject whole;
        std::int64_t a[3], d[3];
        int mode = 0;
        // Does the same as the fixture's AddPoint, but for whichever of the two projects it is
        // given; the view stays locked while the point array is changed.
        auto add = [&mode](KxTestProject& p, const char* name, double x, double y) {
            const QString n = QString::fromLatin1(name);
            p->LockView(1);
            const std::int64_t index = p->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(n.utf16()), 3, x,
                                                                    y, 1e100, nullptr, nullptr, -1, &mode, 1);
            p->LockView(0);
            return index;
        };
        // A, B and C go first into both empty projects and so get the same indices. The array a is
        // used for both from here on, which would fail if D, E and F were added earlier.
        for (int k = 0; k < 3; ++k) {
            a[k] = add(partial, names[k], corners[k][0], corners[k][1]);
            add(whole, names[k], corners[k][0], corners[k][1]);
        }
        const char* far[] = {"D", "E", "F"};
        for (int k = 0; k < 3; ++k)
            d[k] = add(partial, far[k], corners[k][0] + 100.0, corners[k][1]);
        ASSERT_EQ(partial->AddPolyline(QStringLiteral("L1"), a, 3), 0);
        ASSERT_EQ(partial->AddPolyline(QStringLiteral("L2"), d, 3), 1);
        ASSERT_EQ(whole->AddPolyline(QStringLiteral("L1"), a, 3), 0);
        for (KxTestProject* p : {&partial, &whole})
            ASSERT_EQ(p->SetLineArc(0, 1), 1);
        ASSERT_EQ(partial.SetLineArc(1, 1), 1);
        const LineState before = StateOf(*partial, 0);
        ASSERT_EQ(before.radii.size(), 2u);
        EXPECT_NEAR(std::fabs(before.radii[0]), 10.0, 1e-9);
        // Taken over all points, including D, E and F, so that the undo is checked on the whole
        // project.
        std::vector<KxPoint3D> old;
        for (std::int64_t i = 0; i < partial->GetPointCount(); ++i)
            old.push_back(partial->GetPoint3D(i));

        KxTransformation trans;
        Conformal(trans);
        if (c.residuals) AddResiduals(trans);
        ASSERT_EQ(KxParamTransTask::HasResiduals(trans), c.residuals ? 1 : 0);
        for (int k = 0; k < 3; ++k)
            partial->SetPointSel(a[k], 1);
        KxRecordingFeedback feedback;
        KxParamTransTask task(partial.get());
        task.SetFeedback(&feedback);
        const auto points = task.ChosenPoints(KxParamTransTask::kSelectedPoints);
        ASSERT_EQ(points.size(), 3u);
        // Both ends of both arcs are selected, so the check must pass without a question.
        ASSERT_EQ(task.CheckArcs(trans, KxParamTransTask::kSelectedPoints, points), 1);
        // The arcs were checked just above, hence true here. The whole project was not checked by
        // the caller, so its call passes false and leaves that to Apply; the shared feedback shows
        // that neither path asked.
        ASSERT_EQ(task.Apply(trans, KxParamTransTask::kSelectedPoints, points, c.residuals, true), 1);
        KxParamTransTask all(whole.get());
        all.SetFeedback(&feedback);
        ASSERT_EQ(all.Apply(trans, KxParamTransTask::kAllPoints, {}, c.residuals, false), 1);
        EXPECT_TRUE(feedback.Questions().isEmpty()) << "no arc is lost";

        const LineState moved = StateOf(*partial, 0);
        const LineState reference = StateOf(*whole, 0);
        EXPECT_EQ(moved.entries, before.entries);
        ASSERT_EQ(moved.radii.size(), 2u);
        ASSERT_EQ(reference.radii.size(), 2u);
        for (std::size_t r = 0; r < 2; ++r) {
            // The radii are compared with their signs: a scale of 2 with a turn doubles the size,
            // 10 to 20, and must not flip the side on which the arc bulges.
            EXPECT_NEAR(moved.radii[r], 2.0 * before.radii[r], 1e-9);
            EXPECT_NEAR(moved.radii[r], reference.radii[r], 1e-9);
        }
        for (int k = 0; k < 3; ++k) {
            const KxPoint3D p = partial->GetPoint3D(a[k]);
            const KxPoint3D q = whole->GetPoint3D(a[k]);
            EXPECT_NEAR(p.x, q.x, 1e-9);
            EXPECT_NEAR(p.y, q.y, 1e-9);
            // Computed without residuals on purpose; the expected 0.05 and -0.07 are added by
            // hand, so the check does not lean on the interpolation it tests.
            const KxPoint3D expected =
                KxParamTransTask::NewCoordinates(trans, corners[k][0], corners[k][1], 0.0, false);
            EXPECT_NEAR(p.x, expected.x + c.dx, 1e-9);
            EXPECT_NEAR(p.y, expected.y + c.dy, 1e-9);
        }
        // The arcs still lie on the circle through their moved points.
        EXPECT_NEAR(std::fabs(moved.radii[0]),
                    Circumradius(partial->GetPoint3D(a[0]), partial->GetPoint3D(a[1]), partial->GetPoint3D(a[2])),
                    1e-9);
        const LineState untouched = StateOf(*partial, 1);
        ASSERT_EQ(untouched.radii.size(), 2u);
        // D-E-F is not selected and keeps its radius of 10, and E stays at 10 + 100 = 110.
        EXPECT_NEAR(std::fabs(untouched.radii[0]), 10.0, 1e-9);
        EXPECT_DOUBLE_EQ(partial->GetPoint3D(d[1]).x, 110.0);

        // One undo has to restore points and radii together; arcs left at the doubled radius would
        // no longer fit the restored points.
        partial.Undo();
        for (std::int64_t i = 0; i < partial->GetPointCount(); ++i) {
            EXPECT_NEAR(partial->GetPoint3D(i).x, old[std::size_t(i)].x, 1e-9);
            EXPECT_NEAR(partial->GetPoint3D(i).y, old[std::size_t(i)].y, 1e-9);
        }
        const LineState undone = StateOf(*partial, 0);
        EXPECT_EQ(undone.entries, before.entries);
        ASSERT_EQ(undone.radii.size(), 2u);
        for (std::size_t r = 0; r < 2; ++r)
            EXPECT_NEAR(undone.radii[r], before.radii[r], 1e-9);
    }
}

// An arc with only one end among the chosen points cannot follow: the project asks first (11419); declining changes
// nothing, going on drops the arcs of that corner and moves the point.
TEST_F(KxParamTransTaskTest, AnArcWithOneChosenEndIsAskedAbout)
{
    AddPoint("40", 3, 200.0, 0.0);
    // "30" is the rounded corner in the middle. Both arcs have it as one end and an unselected
    // point as the other, so neither can follow the change.
    const std::int64_t line[3] = {Find("10"), Find("30"), Find("40")};
    ASSERT_EQ(m_project->AddPolyline(QStringLiteral("L1"), line, 3), 0);
    ASSERT_EQ(m_project.SetLineArc(0, 1), 1);
    ASSERT_EQ(m_project->GetLineArcCount(0), 2);
    m_project->SetPointSel(Find("30"), 1);
    KxTransformation trans;
    kxparamtranstasktest::Conformal(trans);
    const auto points = m_task.ChosenPoints(KxParamTransTask::kSelectedPoints);
    m_feedback.AnswerNext(2);
    EXPECT_EQ(m_task.CheckArcs(trans, KxParamTransTask::kSelectedPoints, points), 0);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_TRUE(m_feedback.Questions()[0].question.Message().contains(QStringLiteral("insgesamt 2 Bögen in 1 Linien")))
        << m_feedback.Questions()[0].question.Message().toStdString();
    // With false as the last argument Apply puts the question itself. It returns 0 and has changed
    // neither the point nor the arcs.
    EXPECT_EQ(m_task.Apply(trans, KxParamTransTask::kSelectedPoints, points, false, false), 0);
    EXPECT_EQ(m_feedback.Questions().size(), 2) << "asked again when the caller did not ask";
    EXPECT_DOUBLE_EQ(At("30").x, 100.0);
    EXPECT_EQ(m_project->GetLineArcCount(0), 2);

    m_feedback.AnswerNext(1);
    ASSERT_EQ(m_task.CheckArcs(trans, KxParamTransTask::kSelectedPoints, points), 1);
    // True carries the answer just given to CheckArcs into Apply, which then drops the arcs
    // without a fourth question.
    ASSERT_EQ(m_task.Apply(trans, KxParamTransTask::kSelectedPoints, points, false, true), 1);
    EXPECT_EQ(m_feedback.Questions().size(), 3) << "asked once";
    EXPECT_EQ(m_project->GetLineArcCount(0), 0);
    // The new east is 1000 + 1.4142*(100 + 200) = 1424.26; here it is enough that the point moved.
    // "10" at the other end of the dropped arc stays where it was.
    EXPECT_NE(At("30").x, 100.0);
    EXPECT_DOUBLE_EQ(At("10").x, 10.0);
}
