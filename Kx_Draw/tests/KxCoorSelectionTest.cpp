// Activation, selection and the locks of a project: the polygon selection against OGR (tests/data/coorbase/
// polygon_select_oracle.py, python3 with python3-gdal), the view lock, the edit lock and watching, the nearest
// polyline, the hot item and the cycling through items near a position.

#include "KxCoorLineTableTestSupport.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxInvalidArgument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace
{
using kxlinetabletest::Project;

// Writes x and y in turn, separated by blanks. Seventeen significant digits carry a double through
// text unchanged, so the oracle judges the very coordinates that the project holds, which matters
// for points on the boundary.
QString SelectionTestCoordinates(const std::vector<KxPoint>& points)
{
    QStringList numbers;
    for (const KxPoint& p : points)
        numbers << QString::number(p.x, 'g', 17) << QString::number(p.y, 'g', 17);
    return numbers.join(u' ');
}

// Returns the indices in ascending order, so the expected lists in the tests must be ascending
// too. While the view is locked the point count is 0 and the result is empty.
std::vector<std::int64_t> SelectionTestSelected(const KxCoorBase& base)
{
    std::vector<std::int64_t> selected;
    for (std::int64_t i = 0; i < base.GetPointCount(); ++i) {
        if (base.IsSelPoint(i)) selected.push_back(i);
    }
    return selected;
}
} // namespace

TEST(KxCoorSelectionTest, PolygonSelectionTakesTheInsideAndBoundaryPointsThatOgrFinds)
{
    // Given to the selection and also used on the oracle's distance, so both sides draw the
    // boundary band equally wide.
    const double tolerance = 1e-4;
    // A star of 40 spikes: its long edges run across many strips of x.
    std::vector<KxPoint> star;
    // Eighty steps of pi/40 make one full turn, with radius 45 at even and 18 at odd vertices. The
    // offset of 0.01 keeps the spikes from pointing exactly along an axis.
    for (int i = 0; i < 80; ++i) {
        const double angle = 0.01 + i * std::numbers::pi / 40;
        const double r = i % 2 ? 18.0 : 45.0;
        star.emplace_back(50.0 + r * std::cos(angle), 50.0 + r * std::sin(angle));
    }
    const std::vector<std::vector<KxPoint>> polygons = {
        star,
        {{10, 10}, {90, 10}, {90, 90}, {10, 90}},
        {{10, 10}, {90, 10}, {88, 90}, {72, 90}, {69, 30}, {51, 30}, {48, 90}, {32, 90}, {29, 30}, {12, 90}},
        {{50, 5}, {95, 50}, {50, 95}, {5, 50}},
        // Vertical edges, a run level with a vertex and a spike that turns back.
        {{0, 0}, {40, 0}, {40, 30}, {60, 30}, {60, 0}, {100, 0}, {70, 50}, {100, 100}, {50, 60}, {0, 100}, {30, 50}},
    };
    // A fixed seed repeats the same points from run to run, so a failing point can be found again.
    std::mt19937 random(36);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (std::size_t f = 0; f < polygons.size(); ++f) {
        SCOPED_TRACE(f);
        const std::vector<KxPoint>& polygon = polygons[f];
        std::vector<KxPoint> points;
        // Each vertex adds six points: itself, the middle of the edge to the next vertex and four
        // with its x. The star therefore tests 80 * 6 + 300 = 780 points, the square 4 * 6 + 300 =
        // 324.
        for (std::size_t k = 0; k < polygon.size(); ++k) {
            const KxPoint& v = polygon[k];
            // The modulo joins the last vertex to the first, so the closing edge gets its midpoint
            // as well.
            const KxPoint& w = polygon[(k + 1) % polygon.size()];
            points.push_back(v);
            points.emplace_back((v.x + w.x) / 2, (v.y + w.y) / 2);
            // Level with the vertex, above and below it: the cases of the turn flag.
            for (int i = 0; i < 4; ++i)
                points.emplace_back(v.x, -10.0 + 120.0 * unit(random));
        }
        for (int i = 0; i < 300; ++i)
            points.emplace_back(-10.0 + 120.0 * unit(random), -10.0 + 120.0 * unit(random));

        QString missing;
        QString error;
        // The oracle answers with one row per point: an inside flag and the distance to the
        // boundary, separated by a blank.
        const QStringList rows = kxtest::RunPythonOracle(
            kxtest::DataPath(QStringLiteral("coorbase/polygon_select_oracle.py")),
            {SelectionTestCoordinates(polygon), SelectionTestCoordinates(points)}, missing, error);
        // A machine without the oracle's tools skips the test instead of failing it. The skip
        // leaves the whole test, not just this polygon.
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // Must hold before the rows are read below by point index.
        ASSERT_EQ(rows.size(), static_cast<qsizetype>(points.size()));

        Project project;
        for (std::size_t i = 0; i < points.size(); ++i)
            project.Add(QString::number(i + 1), points[i].x, points[i].y);
        KxRecordingFeedback feedback;
        // The ring is given once open and once with its first vertex repeated at the end; both
        // must select the same points.
        std::vector<KxPoint> closed = polygon;
        closed.push_back(polygon.front());
        // The cast gives both list entries the same pointer type, without which the type of the
        // braced list cannot be deduced.
        for (const std::vector<KxPoint>* given : {&polygon, static_cast<const std::vector<KxPoint>*>(&closed)}) {
            // The second ring must start from nothing, or the points taken with the first would
            // hide a miss.
            project.base.ClearPointSel();
            const std::int64_t count = project.base.SelectPoints(*given, tolerance, nullptr, 1, feedback);
            std::int64_t expectedCount = 0;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const QStringList oracle = rows[static_cast<qsizetype>(i)].split(u' ');
                ASSERT_EQ(oracle.size(), 2);
                const double distance = oracle[1].toDouble();
                // A point counts when it is inside or strictly closer to the boundary than the
                // tolerance: outside at 0.00005 it is taken, outside at 0.0002 it is not.
                const int expected = oracle[0].toInt() == 1 || distance < tolerance ? 1 : 0;
                expectedCount += expected;
                EXPECT_EQ(project.base.IsSelPoint(static_cast<std::int64_t>(i)), expected)
                    << "point " << points[i].x << " " << points[i].y << ", boundary distance " << distance
                    << (given == &closed ? ", closed polygon" : "");
            }
            EXPECT_EQ(count, expectedCount);
            // Guards against an agreement in which next to nothing was selected.
            EXPECT_GT(count, 20);
        }
        EXPECT_TRUE(feedback.Questions().isEmpty());
    }
}

TEST(KxCoorSelectionTest, PolygonSelectionHonoursHeightsHiddenTypesAndTellsWhenNothingIsTaken)
{
    Project project;
    // The heights sit around the range 5 to 10: 4.999 is just below it, 5.0 and 10.0 are its ends
    // and count as within. Point 4 has the height 7.0, but its validity 3 marks no height, so a
    // range leaves it out.
    const std::int64_t low = project.Add(QStringLiteral("1"), 5, 5, 4.999);
    const std::int64_t bottom = project.Add(QStringLiteral("2"), 5, 6, 5.0);
    const std::int64_t top = project.Add(QStringLiteral("3"), 6, 5, 10.0);
    const std::int64_t flat = project.Add(QStringLiteral("4"), 6, 6, 7.0, 3);
    const std::vector<KxPoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const double range[2] = {5.0, 10.0};
    KxRecordingFeedback feedback;
    EXPECT_EQ(project.base.SelectPoints(square, 0.001, range, 1, feedback), 2);
    EXPECT_EQ(SelectionTestSelected(project.base), (std::vector<std::int64_t>{bottom, top}));

    // Deselecting with the same polygon and no range takes all four.
    EXPECT_EQ(project.base.SelectPoints(square, 0.001, nullptr, 0, feedback), 0);
    // Taking points away also counts as work done, so the message stays out although no point is
    // selected afterwards.
    EXPECT_TRUE(feedback.Questions().isEmpty());

    // Nothing inside: the "nothing done" message, the selection stays.
    project.base.SetPointSel(low, 1);
    const std::vector<KxPoint> away{{50, 50}, {60, 50}, {60, 60}};
    // The result is the number of selected points after the call, not the number taken. Nothing
    // lies in the far triangle, so the 1 is the point selected just before.
    EXPECT_EQ(project.base.SelectPoints(away, 0.001, nullptr, 0, feedback), 1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 1004u);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("CoorBase"));

    // Points of a hidden object type are not taken.
    project.base.SetObjTypeVisibility(project.entry, 0);
    // The four points share the hidden entry, so none is added; the 1 is again the point selected
    // earlier.
    EXPECT_EQ(project.base.SelectPoints(square, 0.001, nullptr, 1, feedback), 1);
    EXPECT_EQ(project.base.IsSelPoint(flat), 0);

    // A polyline of fewer than 3 vertices is no polygon.
    project.base.SetObjTypeVisibility(project.entry, 1);
    KxCoorLine* two = project.Line(QStringLiteral("Z"), {low, top});
    // The refusal returns 0 although a point is still selected, unlike a polygon that merely takes
    // nothing.
    EXPECT_EQ(project.base.SelectPoints(two, 0.001, 1, feedback), 0);
    KxCoorLine* triangle = project.Line(QStringLiteral("T"), {low, top, bottom, low});
    // The triangle (5,5), (6,5), (5,6) takes its three corners as boundary points. Point 4 at
    // (6,6) lies beyond the long side, where x + y is 11, and stays out.
    EXPECT_EQ(project.base.SelectPoints(triangle, 0.001, 1, feedback), 3);
    EXPECT_EQ(project.base.IsSelPoint(flat), 0);
}

TEST(KxCoorSelectionTest, PolygonSelectionTakesExactlyThePointsThatAreVisibleOneByOne)
{
    // Points of a shown and a hidden entry and without an entry, in runs and interleaved: the selection asks the
    // visibility per entry, and must take the same points as asking each point.
    Project project;
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    // The returned setting is put back right after the lookup, so it is changed for this one type
    // alone.
    const int edit = types->EditNewObjectTypes(0);
    tag_OBJINFO other;
    other.pObjType = types->GetObjectType(QStringLiteral("ZAUN"), 1, 0);
    types->EditNewObjectTypes(edit);
    const std::int64_t hidden = project.base.GetObjTypeIndex(other.pObjType, 1);
    // With one and the same entry, hiding it would hide the shown points too and the test would
    // compare nothing.
    ASSERT_NE(hidden, static_cast<std::int64_t>(project.entry));
    project.base.SetObjTypeVisibility(hidden, 0);
    KxPointArray* store = project.base.GetPointArray();
    // The third value, with all bits set, stands for a point without an entry.
    const std::uint64_t entries[3] = {static_cast<std::uint64_t>(project.entry), static_cast<std::uint64_t>(hidden),
                                      ~std::uint64_t(0)};
    // Of 18 places, 8 are shown, 6 hidden and 4 without an entry. The 90 points repeat the pattern
    // five times, which gives 40, 30 and 20 points.
    const int pattern[] = {0, 0, 1, 1, 1, 0, 2, 2, 0, 1, 2, 1, 0, 2, 0, 0, 1, 0};
    std::vector<std::int64_t> visible;
    for (int i = 0; i < 90; ++i) {
        const std::int64_t index = project.Add(QString::number(i + 1), 1.0 + i, 1.0 + (i % 7));
        // Slot 0 of a point's user data holds its object type entry, so writing it moves the point
        // to another entry.
        store->SetUserData(index, entries[pattern[i % std::size(pattern)]], 0);
    }
    // Asking point by point gives the expected list, in the ascending order of the comparison
    // below.
    for (std::int64_t i = 0; i < project.base.GetPointCount(); ++i)
        if (project.base.IsVisiblePoint(i)) visible.push_back(i);
    // The bounds admit 40 visible points, or 60 if those without an entry count as visible, and
    // rule out a pattern that shows or hides nearly everything.
    ASSERT_GT(visible.size(), 30u);
    ASSERT_LT(visible.size(), 70u);
    // The points have x from 1 to 90 and y from 1 to 7, so the rectangle holds them all and
    // visibility alone decides.
    const std::vector<KxPoint> around{{0, 0}, {100, 0}, {100, 10}, {0, 10}};
    KxRecordingFeedback feedback;
    EXPECT_EQ(project.base.SelectPoints(around, 0.001, nullptr, 1, feedback), static_cast<std::int64_t>(visible.size()));
    EXPECT_EQ(SelectionTestSelected(project.base), visible);

    // With RGB colours shown every point counts as visible.
    project.base.ClearPointSel();
    project.base.SetShowOfItem(6, 1);
    // Index 2 is the first 1 in the pattern. Its entry is still hidden, so a result of 1 comes
    // from the display switch.
    ASSERT_EQ(project.base.IsVisiblePoint(2), 1) << "a point of the hidden entry";
    EXPECT_EQ(project.base.SelectPoints(around, 0.001, nullptr, 1, feedback), 90);
}

TEST(KxCoorSelectionTest, PolygonSelectionOverManyRunsOfPointsEqualsTheSelectionsOfItsPieces)
{
    // The points are read and tested in runs of thousands: a project of 40 000 points must select what projects of
    // 5 000 of its points each (one run) select, point for point, with and without a height range; the vertices,
    // edge midpoints and points level with the vertices reach every arm of the test in every run.
    std::vector<KxPoint> star;
    // One full turn in 120 steps of pi/60, with sixty spikes reaching out to 480 and notches at
    // 140.
    for (int i = 0; i < 120; ++i) {
        const double angle = 0.003 + i * std::numbers::pi / 60;
        const double r = i % 2 ? 140.0 : 480.0;
        star.emplace_back(500.0 + r * std::cos(angle), 500.0 + r * std::sin(angle));
    }
    std::mt19937 random(199);
    std::uniform_real_distribution<double> place(0.0, 1000.0);
    struct Sample
    {
        double x, y, z;
        std::uint32_t validity;
    };
    // The points are made once and used for the whole project and the pieces, so both sides see
    // identical input.
    std::vector<Sample> samples;
    for (int i = 0; i < 40000; ++i) {
        const KxPoint& v = star[static_cast<std::size_t>(i) % star.size()];
        const KxPoint& w = star[(static_cast<std::size_t>(i) + 1) % star.size()];
        // Both numbers are drawn before the special cases replace them, so the random sequence
        // does not depend on which points are replaced.
        KxPoint p{place(random), place(random)};
        if (i % 50 == 0) p = v;
        if (i % 50 == 1) p = KxPoint((v.x + w.x) / 2, (v.y + w.y) / 2);
        if (i % 50 == 2) p.x = v.x;
        // The heights run through 0 to 19 and every seventh point gets validity 3, which has no
        // height. The range 4 to 15 thus cuts on both the height and the validity.
        samples.push_back({p.x, p.y, static_cast<double>(i % 20), i % 7 ? 7u : 3u});
    }
    const double range[2] = {4.0, 15.0};
    for (const double* heights : {static_cast<const double*>(nullptr), range}) {
        SCOPED_TRACE(heights ? "height range" : "no height range");
        Project whole;
        for (std::size_t i = 0; i < samples.size(); ++i)
            whole.Add(QString::number(i + 1), samples[i].x, samples[i].y, samples[i].z, samples[i].validity);
        KxSilentFeedback quiet;
        const std::int64_t selected = whole.base.SelectPoints(star, 0.001, heights, 1, quiet);
        const std::vector<std::int64_t> taken = SelectionTestSelected(whole.base);
        std::vector<std::int64_t> byPieces;
        // Eight pieces of 5000 points. A piece counts its points from 0, so its first index is
        // added back: point 12 of the piece starting at 10000 is point 10012 of the whole.
        for (std::size_t first = 0; first < samples.size(); first += 5000) {
            Project piece;
            for (std::size_t i = first; i < first + 5000; ++i)
                piece.Add(QString::number(i + 1), samples[i].x, samples[i].y, samples[i].z, samples[i].validity);
            piece.base.SelectPoints(star, 0.001, heights, 1, quiet);
            for (const std::int64_t i : SelectionTestSelected(piece.base))
                byPieces.push_back(static_cast<std::int64_t>(first) + i);
        }
        EXPECT_EQ(selected, static_cast<std::int64_t>(taken.size()));
        // Two empty lists would also be equal, so a real share of the points must have been taken.
        EXPECT_GT(taken.size(), 2000u);
        EXPECT_EQ(taken, byPieces);
    }
}

TEST(KxCoorSelectionTest, ViewLockHidesPointsFromCountAndSelection)
{
    Project project;
    for (int i = 0; i < 3; ++i)
        project.Add(QString::number(i + 1), i, 0);
    // Selected before the lock, to show later that the flag outlives it.
    project.base.SetPointSel(1, 1);
    ASSERT_EQ(project.base.IsSelPoint(1), 1);
    project.base.LockView(1);
    EXPECT_EQ(project.base.IsViewLocked(), 1);
    // Under the lock the project reports no points, so a loop up to GetPointCount does nothing.
    EXPECT_EQ(project.base.GetPointCount(), 0);
    for (std::int64_t i = 0; i < 3; ++i)
        EXPECT_EQ(project.base.IsSelPoint(i), 0);
    EXPECT_EQ(project.base.GetSelPointCount(), 1) << "the flags stay; only the view hides them";
    KxRecordingFeedback feedback;
    const std::vector<KxPoint> around{{-1, -1}, {5, -1}, {5, 1}, {-1, 1}};
    // The 1 is the flag set before the lock, since the result counts the selected points after the
    // call. That nothing was taken shows in the one message.
    EXPECT_EQ(project.base.SelectPoints(around, 0.001, nullptr, 1, feedback), 1) << "hidden points are not taken";
    EXPECT_EQ(feedback.Questions().size(), 1);
    project.Add(QStringLiteral("4"), 9, 9);
    // A second lock must not release the view or add a level: the count stays 0 although a point
    // was added meanwhile, and a single LockView(0) then shows 3 + 1 = 4 points.
    project.base.LockView(1);
    EXPECT_EQ(project.base.GetPointCount(), 0);
    project.base.LockView(0);
    EXPECT_EQ(project.base.GetPointCount(), 4);
    EXPECT_EQ(project.base.IsSelPoint(1), 1);
}

TEST(KxCoorSelectionTest, EditLockNestsAndUserSlotSelectionClearsIt)
{
    Project project;
    for (int i = 0; i < 4; ++i)
        project.Add(QString::number(i + 1), i, 0);
    // LockEdit returns the state before the call: 0 for the first caller, 1 for the nested ones.
    EXPECT_EQ(project.base.LockEdit(1), 0);
    EXPECT_EQ(project.base.LockEdit(1), 1) << "a nested caller learns the lock it must restore";
    EXPECT_EQ(project.base.LockEdit(1), 1);
    EXPECT_EQ(project.base.IsLocked(), 1);

    KxPointArray* points = project.base.GetPointArray();
    // The values 7 and 1 differ on purpose: a slot that is not zero is enough to select its point.
    points->SetUserData(0, 7, 4);
    points->SetUserData(3, 1, 4);
    EXPECT_EQ(project.base.SelectUserPoints(4), 2);
    // The selection releases the edit lock in one go, although it was set three times, and resets
    // the slot it read.
    EXPECT_EQ(project.base.IsLocked(), 0);
    EXPECT_EQ(SelectionTestSelected(project.base), (std::vector<std::int64_t>{0, 3}));
    EXPECT_EQ(points->GetUserData(0, 4), 0u);
    QString text;
    EXPECT_EQ(project.base.GetSelPointCount(&text), 2);
    EXPECT_EQ(text, QStringLiteral("2 Punkt(e) ausgewählt (von 4)"));
    project.base.ClearPointSel();
    EXPECT_EQ(project.base.GetSelPointCount(&text), 0);
    EXPECT_TRUE(text.isEmpty());
    // With nothing selected there is nothing to clear, and the result says so.
    EXPECT_EQ(project.base.ClearPointSel(), 0);
}

TEST(KxCoorSelectionTest, PointFlagsKeepTheCountAndNoteTheChange)
{
    Project project;
    // The names run against the indices: index 0 is "5" and index 4 is "1". The last point has
    // validity 4, which still counts as having a height.
    for (int i = 0; i < 5; ++i)
        project.Add(QString::number(5 - i), i, 0, 0, i == 4 ? 4 : 7);
    // Watching has to start before the first flag is set, so that HasWatched can report that
    // change.
    project.base.WatchEdit(1);
    EXPECT_EQ(project.base.SetPointSel(2, 1), 1);
    EXPECT_EQ(project.base.HasWatched(), 5u);
    // A result of 0 means no change, so the point is not counted twice.
    EXPECT_EQ(project.base.SetPointSel(2, 1), 0) << "already selected";
    EXPECT_EQ(project.base.SetPointSel(5, 1), 0) << "outside the store";
    EXPECT_EQ(project.base.GetSelPointCount(), 1);
    project.base.SetPointSel(0, 1);
    project.base.SetPointSel(4, 1);
    EXPECT_EQ(project.base.GetSel3DPointCount(), 3);

    std::int64_t count = 0;
    // The second argument reserves places in front of the indices. The array has 2 + 3 entries,
    // the count says 3, and the indices begin at place 2. The caller owns the array.
    std::unique_ptr<std::int64_t[]> indices = project.base.GetSelIndices(1, 2, &count, 0, 0);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(std::vector<std::int64_t>(indices.get() + 2, indices.get() + 5), (std::vector<std::int64_t>{0, 2, 4}));
    // In name order: the points are named 5, 4, 3, 2, 1.
    indices = project.base.GetSelIndices(1, 0, &count, 1, 0);
    EXPECT_EQ(std::vector<std::int64_t>(indices.get(), indices.get() + count), (std::vector<std::int64_t>{4, 2, 0}));
    // With 0 as first argument the three selected points are ignored. No point is active yet, so
    // there is no array and the count is set to 0.
    EXPECT_EQ(project.base.GetSelIndices(0, 0, &count, 0, 0), nullptr);
    EXPECT_EQ(count, 0);
    project.base.ActivatePoint(3);
    // Now the active point alone is returned, at place 1 behind the one reserved place.
    indices = project.base.GetSelIndices(0, 1, &count, 0, 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(indices[1], 3);

    // The result is the signed change: three of the five points were selected already, so 2 are
    // added, and deselecting gives -5.
    EXPECT_EQ(project.base.SelectPointsOnObjType(project.entry, 1), 2);
    EXPECT_EQ(project.base.SelectPointsOnObjType(project.entry, 0), -5);
    KxCoorLine* line = project.Line(QStringLiteral("L"), {0, 1, 2, 3});
    // With 0 as second argument the line's end points 0 and 3 are left out, so 1 and 2 remain. The
    // result tells that something changed, not how many points: it is 1 for two points and 0 on
    // the repeat.
    EXPECT_EQ(project.base.SelectPointsOnLine(line, 0, 1), 1);
    EXPECT_EQ(SelectionTestSelected(project.base), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(project.base.SelectPointsOnLine(line, 0, 1), 0);
    // With the ends included, points 0 and 3 join the two selected before.
    EXPECT_EQ(project.base.SelectPointsOnLine(line, 1, 1), 1);
    EXPECT_EQ(project.base.GetSelPointCount(), 4);
}

TEST(KxCoorSelectionTest, PointAtExactlyTheToleranceIsActivatedOnlyByActivatePoint)
{
    Project project;
    // The point lies exactly 5 from the origin, as 3, 4, 5 form a right triangle, so the tolerance
    // 5.0 meets it without rounding.
    const std::int64_t p = project.Add(QStringLiteral("1"), 3, 4);
    unsigned kind = 99;
    EXPECT_EQ(project.base.ActivateItem(0, 0, 5.0, &kind), -1);
    // A miss overwrites the kind as well, so the 99 put in before must be gone.
    EXPECT_EQ(kind, static_cast<unsigned>(-1));
    EXPECT_EQ(project.base.ActivatePoint(0, 0, 5.0), p);
    EXPECT_EQ(project.base.GetActivePoint(), p);
    // A miss also drops the activation that the call before had made.
    EXPECT_EQ(project.base.ActivatePoint(0, 0, 4.999), -1);
    EXPECT_EQ(project.base.GetActiveItem(nullptr), -1);
    EXPECT_EQ(project.base.ActivateItem(0, 0, 5.001, &kind), p);
    EXPECT_EQ(kind, 0u);
    KxRect rect;
    ASSERT_EQ(project.base.GetMinMaxOfPoint(p, &rect), 1);
    EXPECT_TRUE(rect.IsEqual(KxRect(3, 4, 3, 4)));
    // Index 1 is outside the store and gives 0, whereas a line index outside the table throws.
    EXPECT_EQ(project.base.GetMinMaxOfPoint(1, &rect), 0);
    EXPECT_THROW(project.base.GetMinMaxOfLine(0, &rect), kx::InvalidArgument);
}

TEST(KxCoorSelectionTest, NearestPolylineAndActivationFollowTheShownLines)
{
    Project project;
    // The points are (0,0), (100,0), (0,10) and (100,10), so A and C coincide at y = 0 and B runs
    // at y = 10.
    for (int i = 0; i < 4; ++i)
        project.Add(QString::number(i + 1), i % 2 ? 100.0 : 0.0, i < 2 ? 0.0 : 10.0);
    project.Line(QStringLiteral("A"), {0, 1});
    project.Line(QStringLiteral("B"), {2, 3});
    project.Line(QStringLiteral("C"), {0, 1});
    // (50, 7) lies 3 m from B and 7 m from A and C.
    EXPECT_EQ(project.base.GetNearestLine(50, 7, 8.0, -1), 1);
    // From a start index the search goes upwards and stops at the first line within the tolerance.
    // A at 7 m therefore wins over the closer B at 3 m; from 2 on, C is the first.
    EXPECT_EQ(project.base.GetNearestLine(50, 7, 8.0, 0), 0) << "with a start the first hit wins";
    EXPECT_EQ(project.base.GetNearestLine(50, 7, 8.0, 1), 1);
    EXPECT_EQ(project.base.GetNearestLine(50, 7, 8.0, 2), 2);
    EXPECT_EQ(project.base.GetNearestLine(50, 7, 3.0, -1), -1) << "strictly within the tolerance";
    unsigned kind = 0;
    EXPECT_EQ(project.base.ActivateItem(50, 7, 8.0, &kind), 1);
    EXPECT_EQ(kind, 1u);
    EXPECT_EQ(project.base.GetActiveLine(), project.base.GetLine(1));
    // (50, 9) is 1 m from the active line B and within 2 m; (50, 5) is 5 m away and is not hot.
    EXPECT_EQ(project.base.IsHotItem(50, 9, 2.0), 1);
    EXPECT_EQ(project.base.IsHotItem(50, 5, 2.0), -1);

    // Item 7 switches the polylines as a whole; the end of the test hides the same lines through
    // their object type instead.
    project.base.SetShowOfItem(7, 0);
    EXPECT_EQ(project.base.GetNearestLine(50, 7, 8.0, -1), -1);
    EXPECT_EQ(project.base.ActivateItem(50, 7, 8.0, &kind), -1);
    project.base.SetShowOfItem(7, 1);
    project.base.SetObjTypeVisibility(project.entry, 0);
    EXPECT_EQ(project.base.GetNearestLine(50, 7, 8.0, -1), -1) << "lines of a hidden object type";
}

TEST(KxCoorSelectionTest, HotItemOfAHiddenTypeBeepsAndClearsTheActivation)
{
    Project project;
    const std::int64_t p = project.Add(QStringLiteral("1"), 10, 10);
    kxw::RecordingBeep beep;
    project.base.ActivatePoint(p);
    EXPECT_EQ(project.base.IsHotItem(10.5, 10, 1.0), p);
    // Two metres away is a plain miss: no beep, and the activation stays for the steps below.
    EXPECT_EQ(project.base.IsHotItem(12, 10, 1.0), -1);
    EXPECT_EQ(beep.Count(), 0);
    // The type is hidden while its point is still active. The next IsHotItem finds nothing, beeps
    // once and clears the activation, so a hidden point does not remain active.
    project.base.SetObjTypeVisibility(project.entry, 0);
    EXPECT_EQ(project.base.IsHotItem(10.5, 10, 1.0), -1);
    EXPECT_EQ(beep.Types(), (QList<unsigned>{kxw::MB_ICONEXCLAMATION}));
    EXPECT_EQ(project.base.GetActiveItem(nullptr), -1);
}

TEST(KxCoorSelectionTest, FindNextItemCyclesThroughPointsThenLines)
{
    Project project;
    const std::int64_t a = project.Add(QStringLiteral("1"), 0, 0);
    const std::int64_t far = project.Add(QStringLiteral("2"), 50, 0);
    const std::int64_t b = project.Add(QStringLiteral("3"), 0.5, 0);
    project.Line(QStringLiteral("L"), {a, far});
    // Kind and index are both input and output: the search goes on behind the item they name. Kind
    // 0 with index -1 stands before the first point.
    unsigned kind = 0;
    std::int64_t index = -1;
    std::vector<std::pair<unsigned, std::int64_t>> visited;
    for (int step = 0; step < 4; ++step) {
        ASSERT_EQ(project.base.FindNextItem(0.2, 0.1, 1.0, &kind, &index, 1), 1);
        visited.emplace_back(kind, index);
    }
    const std::vector<std::pair<unsigned, std::int64_t>> expected{{0u, a}, {0u, b}, {1u, 0}, {0u, a}};
    EXPECT_EQ(visited, expected);
    kind = 1;
    index = 0;
    EXPECT_EQ(project.base.FindNextItem(0.2, 0.1, 1.0, &kind, &index, 0), 0) << "no extra pass: nothing after";
}

TEST(KxCoorSelectionTest, CriticalPointsAreSelectedAndLargeProjectsRefused)
{
    Project project;
    project.Add(QStringLiteral("1"), 0, 0);
    project.Add(QStringLiteral("2"), 5, 0);
    // It bears the name of the first point, which makes both of them critical.
    project.Add(QStringLiteral("1"), 10, 0);
    KxRecordingFeedback feedback;
    ASSERT_EQ(project.base.ListCriticalPoints(1, 1, 0, 0, feedback), 1);
    EXPECT_EQ(SelectionTestSelected(project.base), (std::vector<std::int64_t>{0, 2}));
    EXPECT_TRUE(feedback.Questions().isEmpty());

    Project fine;
    fine.Add(QStringLiteral("1"), 0, 0);
    fine.Add(QStringLiteral("2"), 5, 0);
    EXPECT_EQ(fine.base.ListCriticalPoints(1, 1, 0, 0, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.Message(), QStringLiteral("Es wurde kein kritischer Punkt gefunden."));

    Project large;
    // The loop includes 10000, so there are 10001 points, one more than the limit named in the
    // message.
    for (int i = 0; i <= 10000; ++i)
        large.Add(QString::number(i + 1), i, 0);
    EXPECT_EQ(large.base.ListCriticalPoints(1, 1, 0, 0, feedback), 0);
    // The feedback also served the project before, so the refusal is its second question.
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_TRUE(feedback.Questions()[1].question.Message().contains(QStringLiteral("mehr als 10000 Punkte")));
}

TEST(KxCoorSelectionTest, LineAndSubsetSelections)
{
    Project project;
    for (int i = 0; i < 5; ++i)
        project.Add(QString::number(i + 1), i, i % 2, 1.0, i == 4 ? 3 : 7);
    KxCoorLine* full = project.Line(QStringLiteral("F"), {0, 1, 2, 3});
    project.Line(QStringLiteral("P"), {3, 4});
    // The argument 0 counts all lines and 1 the selected ones. A line counts as 3D when its points
    // have heights, which rules out P with its last point of validity 3.
    EXPECT_EQ(project.base.GetSel3DLineCount(0), 1) << "point 5 has no height";
    EXPECT_EQ(project.base.GetSel3DLineCount(1), 0);
    full->Select(1);
    EXPECT_EQ(project.base.GetSel3DLineCount(1), 1);
    EXPECT_EQ(project.base.GetSelLineCount(), 1);
    EXPECT_EQ(project.base.ClearLineSel(), 1);
    EXPECT_EQ(project.base.ClearLineSel(), 0);

    KxPointArray* points = project.base.GetPointArray();
    points->DtmSubset().SetFlag(1, 1);
    points->DtmSubset().SetFlag(3, 1);
    points->NetSubset().SetFlag(4, 1);
    // The result reports a change and not a number: two points are selected and it is 1, and the
    // repeat gives 0.
    EXPECT_EQ(project.base.SelectPointsInDtm(1), 1);
    EXPECT_EQ(SelectionTestSelected(project.base), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(project.base.SelectPointsInDtm(1), 0);
    EXPECT_EQ(project.base.SelectPointsInNet(1), 1);
    // Deselecting by one subset leaves the point that came from the other.
    EXPECT_EQ(project.base.SelectPointsInDtm(0), 1);
    EXPECT_EQ(SelectionTestSelected(project.base), (std::vector<std::int64_t>{4}));
}

namespace
{
/// An alignment model that finds its alignment 6 within 2 m of (500, 500) and counts the searches.
class KxSelectionTestAxes : public KxCoorFacade
{
public:
    // Honours the start index, so that a search going on behind alignment 6 ends instead of
    // finding it again.
    std::int64_t GetNearestItem(double x, double y, double tolerance, std::int64_t start) const override
    {
        ++searches;
        return start <= 6 && std::hypot(x - 500.0, y - 500.0) < tolerance + 2.0 ? 6 : -1;
    }
    // Mutable because the search that counts here is const.
    mutable int searches = 0;
};
} // namespace

TEST(KxCoorSelectionTest, ModelsOfShownKindsAreActivatedAfterPointsAndLines)
{
    Project project;
    project.Add(QStringLiteral("1"), 0, 0);
    auto axes = std::make_unique<KxSelectionTestAxes>();
    // Taken before the move, because the project owns the model from then on and the test still
    // has to read its counter.
    KxSelectionTestAxes* model = axes.get();
    project.base.SetFacade(KxCoorFacadeKind::Axes, std::move(axes));
    // Item 12 switches the display of the alignments; without it the model is not asked.
    project.base.SetShowOfItem(12, 1);
    unsigned kind = 0;
    // (500, 501) is 1 m from the alignment's place and the model accepts less than 1 + 2 = 3 m.
    EXPECT_EQ(project.base.ActivateItem(500, 501, 1.0, &kind), 6);
    EXPECT_EQ(kind, 3u);
    EXPECT_EQ(project.base.ActivateItem(0.1, 0, 1.0, &kind), 0);
    EXPECT_EQ(kind, 0u);
    std::int64_t index = 0;
    kind = 0;
    // The search starts behind point 0 and passes the remaining points and the lines before it
    // reaches the model, without a second pass.
    EXPECT_EQ(project.base.FindNextItem(500, 501, 1.0, &kind, &index, 0), 1);
    EXPECT_EQ(kind, 3u);
    EXPECT_EQ(index, 6);

    project.base.SetShowOfItem(12, 0);
    // The searches so far are remembered, since the calls above have already raised the counter.
    const int searches = model->searches;
    EXPECT_EQ(project.base.ActivateItem(500, 501, 1.0, &kind), -1);
    EXPECT_EQ(model->searches, searches) << "a hidden kind is not searched";
}

TEST(KxCoorSelectionTest, TheProjectFaceReadsAndSetsTheLineSelection)
{
    Project project;
    for (int i = 0; i < 3; ++i)
        project.Add(QString::number(i + 1), i, i % 2, 1.0, 7);
    KxCoorLine* a = project.Line(QStringLiteral("A"), {0, 1});
    project.Line(QStringLiteral("B"), {1, 2});
    // The same object seen through its interface, so both ways must read and change one selection.
    KxProject& face = project.base;
    EXPECT_EQ(face.GetSelLineCount(), 0);
    EXPECT_EQ(face.SetLineSel(1, 1), 1);
    EXPECT_EQ(face.SetLineSel(1, 1), 0) << "already selected";
    EXPECT_EQ(face.IsSelLine(1), 1);
    EXPECT_EQ(face.IsSelLine(0), 0);
    EXPECT_EQ(face.GetSelLineCount(), 1);
    a->Select(1);
    EXPECT_EQ(face.IsSelLine(0), 1) << "the same selection as the line table's";
    EXPECT_EQ(face.GetSelLineCount(), 2);
    // There are two lines, so -1 and 2 are the nearest indices outside the table; both are refused
    // without an exception.
    for (const std::int64_t outside : {std::int64_t(-1), std::int64_t(2)}) {
        EXPECT_EQ(face.SetLineSel(outside, 1), 0);
        EXPECT_EQ(face.IsSelLine(outside), 0);
    }
    EXPECT_EQ(face.SetLineSel(1, 0), 1);
    EXPECT_EQ(project.base.ClearLineSel(), 1);
    EXPECT_EQ(face.GetSelLineCount(), 0);
}
