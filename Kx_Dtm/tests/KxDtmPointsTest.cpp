// Single points joining and leaving a triangulated model: after every step the line table keeps its invariants
// (rows sorted by point pair, first below second, third points that close triangles with existing sides, every
// model point used, the structural check clean, V - E + F = 1) and the covered area is that of the hull.

#include "model/KxDtmBase.h"

#include "framework/KxUndoMemory.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxArrays.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <set>

namespace
{
// The x * y term makes the ground curved, so the plane of a triangle generally misses it between
// the corners. A height that matches at an inserted point therefore shows that the point has
// become a corner itself.
double PointsGround(double x, double y)
{
    return 50.0 + 0.2 * x + 0.01 * x * y;
}

class KxDtmPointsTest : public ::testing::Test
{
protected:
    /// Corners of a 100 m square and random points inside (0.1 mm grid), triangulated.
    void SetUp() override
    {
        // The corners take the store indices 0 to 3 and the 40 random points follow, 44 in all.
        std::vector<std::pair<double, double>> positions{{0, 0}, {100, 0}, {0, 100}, {100, 100}};
        // The fixed seed gives the same points on each run, so a failure can be repeated.
        std::mt19937 random(31);
        // Keeping 5 m away from the sides leaves the four corners as the only hull points, so the
        // covered area starts at exactly 100 x 100 = 10000.
        std::uniform_real_distribution<double> coordinate(5.0, 95.0);
        for (int k = 0; k < 40; ++k)
            positions.emplace_back(std::round(coordinate(random) * 1e4) / 1e4, std::round(coordinate(random) * 1e4) / 1e4);
        for (const auto& [x, y] : positions)
            Add(x, y, true);
        // The triangulation reports to the default feedback, not to the fixture's own, which is
        // therefore still empty when a test starts to count notes, questions or percentages.
        ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    }

    // Returns the zero-based store index. The name is the count before adding plus one, so the
    // point at index 44 is named "45". With modelPoint false the point is only stored, and it is
    // left to ConnectPoint to bring it into the model.
    std::int64_t Add(double x, double y, bool modelPoint)
    {
        const std::u16string name = QString::number(store.GetCount() + 1).toStdU16String();
        return store.AddPoint(name.c_str(), 0x7 | (modelPoint ? KxPointArray::kDtmPoint : 0u), x, y, PointsGround(x, y),
                              nullptr, nullptr, -1, nullptr, 1);
    }

    /// Makes the first inner line a breakline and adds a store point (no model point) at its middle: x on the
    /// store's grid, y the line's there (returned, the store may keep it rounded).
    std::int64_t AddOnInnerBreakline(double* y)
    {
        std::int64_t count = 0;
        // A row has five values: the two end points, the third point of the triangle on either
        // side (0 where there is none) and the info bits. Point numbers in the table start at 1,
        // whereas GetPoint counts from 0.
        const std::int64_t* table = model.GetLineTable(&count);
        std::int64_t r = 0;
        // Looks for a line with a triangle on both sides, so that splitting it affects two
        // triangles. The inner points of the fixture ensure that there is one.
        while (table[5 * r + 2] == 0 || table[5 * r + 3] == 0)
            ++r;
        const KxPoint a = model.GetPoint(table[5 * r] - 1);
        const KxPoint b = model.GetPoint(table[5 * r + 1] - 1);
        // Lines are numbered from 1 here, while r counts rows from 0.
        model.SetLineInfo(r + 1, KxDtmBase::kBreakLine);
        // The ends have at most four decimals, so their middle lies on the 0.1 mm grid or halfway
        // between two steps, and rounding shifts x by 0.05 mm at most. The height on the line is
        // then worked out in y for the shifted x, which keeps the point on the line instead of
        // beside it.
        const double x = std::round((a.x + b.x) / 2 * 1e4) / 1e4;
        *y = a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
        return Add(x, *y, false);
    }

    /// The defects of the table's invariants; empty when it is sound.
    QStringList Defects()
    {
        // Collects the defects as texts instead of stopping at the first, so that a failed
        // comparison with "" prints them together.
        QStringList found;
        std::int64_t count = 0;
        const std::int64_t* table = model.GetLineTable(&count);
        std::set<std::int64_t> used;
        // A triangle turns up in the rows of all three of its sides; as a sorted triple it enters
        // the set once, which makes the size of the set the F of the Euler check.
        std::set<std::array<std::int64_t, 3>> triangles;
        const std::int64_t points = store.DtmSubset().GetCount();
        for (std::int64_t r = 0; r < count; ++r) {
            const std::int64_t* row = table + 5 * r;
            if (row[0] >= row[1] || row[0] < 1 || row[1] > points)
                found << QStringLiteral("row %1 numbers").arg(r);
            // The offsets -5 and -4 reach back to the point pair of the previous row. Using >=
            // also catches duplicates: after (2, 5) both (2, 3) and a second (2, 5) are reported.
            if (r > 0 && std::make_pair(row[-5], row[-4]) >= std::make_pair(row[0], row[1]))
                found << QStringLiteral("row %1 order").arg(r);
            used.insert(row[0]);
            used.insert(row[1]);
            for (int side = 2; side < 4; ++side) {
                const std::int64_t t = row[side];
                // A zero third point marks a side without a triangle, as on the hull, so there is
                // nothing to look up.
                if (t == 0)
                    continue;
                // GetLineIndex gives 0 for a pair without a line; a triangle needs its other two
                // sides in the table as well.
                if (model.GetLineIndex(row[0], t) == 0 || model.GetLineIndex(row[1], t) == 0)
                    found << QStringLiteral("row %1 third %2 without sides").arg(r).arg(t);
                std::array<std::int64_t, 3> tri{row[0], row[1], t};
                std::sort(tri.begin(), tri.end());
                triangles.insert(tri);
            }
            // The same third point on both sides would be one triangle entered twice. The set
            // above would hide that, so it is tested by row.
            if (row[2] != 0 && row[2] == row[3])
                found << QStringLiteral("row %1 twice the same third").arg(r);
        }
        // A model point that is no end of any line would otherwise go unnoticed, since the loop
        // only meets points named in rows.
        if (static_cast<std::int64_t>(used.size()) != points)
            found << QStringLiteral("%1 of %2 points used").arg(used.size()).arg(points);
        // The outer face is not counted, hence 1 and not 2. The starting model has 44 points, 4 of
        // them on the hull, which gives 125 lines and 82 triangles: 44 - 125 + 82 = 1. A hole or a
        // separate part would change the sum.
        if (points - count + static_cast<std::int64_t>(triangles.size()) != 1)
            found << QStringLiteral("V - E + F = %1").arg(points - count + static_cast<std::int64_t>(triangles.size()));
        QStringList checked;
        // The structural check gets its own feedback, so that calling Defects does not disturb the
        // notes and questions a test counts in the fixture's feedback.
        KxRecordingFeedback quiet;
        model.Check(0, 0.001, quiet, &checked);
        return found + checked;
    }

    // Sums the triangles without regard to their orientation. Gaps lower the sum and overlaps
    // raise it, so comparing it with the area of the hull reveals both.
    double CoveredArea()
    {
        double area = 0.0;
        std::int64_t a = 0, b = 0, c = 0;
        // The restart flag is 1 for the first call only; left at 1, the walk would begin anew each
        // time. The walk yields numbers from 0 and GetTriangleArea takes them from 1, hence the +
        // 1.
        for (int restart = 1; model.GetNextTriangle(&a, &b, &c, restart, nullptr) != 0; restart = 0)
            area += std::fabs(model.GetTriangleArea(a + 1, b + 1, c + 1));
        return area;
    }

    std::int64_t Triangles()
    {
        std::int64_t stats[5] = {};
        model.GetLineCount(stats);
        // Of the five statistics of the line count, the last is the number of triangles.
        return stats[4];
    }

    /// The table (third points in ascending order, as undo may enter them the other way round) and the store's
    /// terrain-model flags.
    std::vector<std::int64_t> State()
    {
        std::vector<std::int64_t> state;
        std::int64_t count = 0;
        const std::int64_t* table = model.GetLineTable(&count);
        for (std::int64_t r = 0; r < count; ++r) {
            const std::int64_t* row = table + 5 * r;
            // Third points (7, 3) and (3, 7) describe the same two triangles; both are stored as
            // 3, 7, so a swap of sides does not count as a difference.
            state.insert(state.end(), {row[0], row[1], std::min(row[2], row[3]), std::max(row[2], row[3]), row[4]});
        }
        // There is one flag for each store point, model point or not. Two states are therefore
        // comparable only if no point was added to the store between them.
        for (std::int64_t k = 0; k < store.GetCount(); ++k)
            state.push_back((store.GetValidity(k) & KxPointArray::kDtmPoint) ? 1 : 0);
        return state;
    }

    /// Undoes every record of the memory, last first, or redoes them in order.
    void Replay(const KxUndoMemory& undo, bool redo)
    {
        for (std::int64_t k = 0; k < undo.GetCount(); ++k) {
            // Later records build on the result of earlier ones. With three records, undo runs 2,
            // 1, 0 and redo 0, 1, 2.
            const tagUNDORECORD* record = undo.GetRecord(redo ? k : undo.GetCount() - 1 - k);
            // A failed assertion leaves only this function, not the calling test, which goes on to
            // compare the states.
            ASSERT_EQ(model.ReplayUndoRecord(*record, redo), 1) << "record " << k << " kind " << record->nType;
        }
    }

    // The store must be declared before the model, which is given its address: members are built
    // in this order and destroyed in reverse, so the store outlives the model.
    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
    KxRecordingFeedback feedback;
};

TEST_F(KxDtmPointsTest, PointInsideATriangleJoinsWithTwoMoreTriangles)
{
    const std::int64_t triangles = Triangles();
    const std::int64_t index = Add(37.1234, 61.4321, false);
    ASSERT_EQ(model.ConnectPoint(index, nullptr, false, feedback), 1);
    EXPECT_TRUE(store.GetValidity(index) & KxPointArray::kDtmPoint);
    EXPECT_EQ(Defects().join(QStringLiteral("; ")).toStdString(), "");
    // The triangle around the new point is replaced by three, one for each of its sides, so the
    // count grows by 2 while the covered area stays at 10000.
    EXPECT_EQ(Triangles(), triangles + 2);
    EXPECT_NEAR(CoveredArea(), 10000.0, 1e-6);
    double z = 0.0;
    EXPECT_EQ(model.InterpolateElevation(37.1234, 61.4321, &z, 0.001), 0);
    EXPECT_NEAR(z, PointsGround(37.1234, 61.4321), 1e-9);
}

TEST_F(KxDtmPointsTest, PointOnABreaklineSplitsItAndBothHalvesKeepTheBit)
{
    double y = 0.0;
    const std::int64_t index = AddOnInnerBreakline(&y);
    // Read back from the store, because a rounded y could put the point beside the line, and then
    // the test would no longer be about splitting it.
    const double stored = store.GetPoint(index, static_cast<char16_t*>(nullptr)).y;
    // Only a point that lies on the line within the search's tolerance splits it.
    ASSERT_LT(std::fabs(stored - y), 1e-6);
    ASSERT_EQ(model.ConnectPoint(index, nullptr, false, feedback), 1);
    EXPECT_EQ(Defects().join(QStringLiteral("; ")).toStdString(), "");
    // Table numbers are positions among the model points plus 1, not store indices, so the index
    // has to be translated. This works only after ConnectPoint has made the point a model point.
    const std::int64_t g = store.DtmSubset().GetIndex(index) + 1;
    int breakHalves = 0;
    KxIntArray ring;
    ASSERT_EQ(model.GetSurroundingPoints(g, ring, 0, 0), 1);
    // Stopping before the last entry keeps a ring that ends with its first point from counting
    // that neighbour twice.
    for (std::int64_t k = 0; k + 1 < ring.GetSize(); ++k) {
        const std::int64_t info = model.GetLineInfo(model.GetLineIndex(g, ring[k]));
        breakHalves += (info & KxDtmBase::kBreakLine) ? 1 : 0;
    }
    EXPECT_EQ(breakHalves, 2) << "the two halves of the breakline, not the cross lines";
}

TEST_F(KxDtmPointsTest, PointOutsideJoinsTheHull)
{
    // Only the side x = 100 faces this point. The new triangle has this side of 100 m as its base
    // and a height of 20 m, which adds 100 * 20 / 2 = 1000.
    const std::int64_t index = Add(120.0, 50.0, false);
    ASSERT_EQ(model.ConnectPoint(index, nullptr, false, feedback), 1);
    EXPECT_EQ(Defects().join(QStringLiteral("; ")).toStdString(), "");
    // The hull gains the triangle (100,0), (120,50), (100,100).
    EXPECT_NEAR(CoveredArea(), 10000.0 + 1000.0, 1e-6);
}

TEST_F(KxDtmPointsTest, PointOnAModelPointIsRefusedAndNoted)
{
    // The corner (100, 100) is already a model point, so the store now holds two points at this
    // position, only one of them in the model.
    const std::int64_t index = Add(100.0, 100.0, false);
    // The rows are copied because the pointer refers to the model's own table, which would show a
    // change on both sides of the comparison.
    const std::vector<std::int64_t> before = [&] {
        std::int64_t count = 0;
        const std::int64_t* t = model.GetLineTable(&count);
        return std::vector<std::int64_t>(t, t + 5 * count);
    }();
    EXPECT_EQ(model.ConnectPoint(index, nullptr, true, feedback), 0);
    std::int64_t count = 0;
    const std::int64_t* t = model.GetLineTable(&count);
    EXPECT_EQ(std::vector<std::int64_t>(t, t + 5 * count), before);
    ASSERT_EQ(feedback.Notes().size(), 1);
    // The note calls the point by its name, which Add made from the store index plus 1.
    EXPECT_TRUE(feedback.Notes().front().contains(QStringLiteral("Der Punkt '%1' konnte nicht ins DGM eingebaut werden!")
                                                      .arg(index + 1)));
    ASSERT_EQ(feedback.Questions().size(), 1) << "with report the user is told";
    const KxQuestion& notice = feedback.Questions().front().question;
    EXPECT_EQ(notice.module, QStringLiteral("DtmBase"));
    EXPECT_EQ(notice.picture, 1050u);
    EXPECT_EQ(notice.textId, 1004u) << "the notice that nothing was done, not the note a second time: "
                                    << notice.Message().toStdString();
    // A refused point stays in the store but must not be left flagged as a model point.
    EXPECT_FALSE(store.GetValidity(index) & KxPointArray::kDtmPoint);
}

TEST_F(KxDtmPointsTest, PointOnAModelPointWithoutReportIsOnlyNoted)
{
    const std::int64_t index = Add(100.0, 100.0, false);

    // The same refusal as in the test before, with report false: the note remains and the question
    // to the user is dropped.
    EXPECT_EQ(model.ConnectPoint(index, nullptr, false, feedback), 0);

    EXPECT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxDtmPointsTest, RemovingPointsKeepsTheTableSound)
{
    // Inner points and a hull corner, one after the other.
    for (const auto& [x, y] : {std::pair{50.0, 50.0}, std::pair{20.0, 70.0}, std::pair{0.0, 0.0}}) {
        const std::int64_t triangles = Triangles();
        // Gives a position among the model points, negative if none lies within the 200 m.
        // RemovePoint wants the store index, which GetRealIndex supplies. The position has to be
        // looked up anew for each removal, as it is tied to the current set of model points.
        const std::int64_t n = model.GetNearestPoint(x, y, 200.0);
        ASSERT_GE(n, 0);
        const std::int64_t index = model.GetRealIndex(n);
        // Position and area must be read before the removal, while n still denotes this point.
        const KxPoint p = model.GetPoint(n);
        const bool corner = p.x == 0.0 && p.y == 0.0;
        const double area = CoveredArea();
        ASSERT_EQ(model.RemovePoint(index, nullptr, feedback), 1) << x << " " << y;
        EXPECT_FALSE(store.GetValidity(index) & KxPointArray::kDtmPoint);
        EXPECT_EQ(Defects().join(QStringLiteral("; ")).toStdString(), "") << x << " " << y;
        // Without the corner the hull shrinks by an amount that depends on the random points, so
        // only the direction is checked.
        if (corner) {
            EXPECT_LT(CoveredArea(), area);
        } else {
            // An inner point with k neighbours has k triangles around it, and the hole they leave
            // is filled by k - 2. With six neighbours, 6 triangles become 4 and the area stays the
            // same.
            EXPECT_EQ(Triangles(), triangles - 2);
            EXPECT_NEAR(CoveredArea(), area, 1e-6);
        }
    }
}

TEST_F(KxDtmPointsTest, InsertionAndRemovalRecordTheirSteps)
{
    KxUndoMemory undo(0);
    ASSERT_EQ(undo.StartGroup(0, 0), 1);
    const std::int64_t index = Add(61.5, 33.25, false);
    ASSERT_EQ(model.ConnectPoint(index, &undo, false, feedback), 1);
    ASSERT_EQ(model.RemovePoint(index, &undo, feedback), 1);
    undo.CloseGroup();
    EXPECT_EQ(Defects().join(QStringLiteral("; ")).toStdString(), "");
    std::set<unsigned> kinds;
    std::vector<std::int64_t> pointRecords;
    for (std::int64_t k = 0; k < undo.GetCount(); ++k) {
        const tagUNDORECORD* record = undo.GetRecord(k);
        kinds.insert(record->nType);
        if (record->nType == KxDtmBase::kUndoPoint) {
            // Point records carry the store index, not the number in the line table.
            EXPECT_EQ(record->nPos, static_cast<std::uint64_t>(index));
            pointRecords.push_back(record->nBefore);
        }
    }
    // The value is 1 for joining the model and -1 for leaving it, in the order of the two calls.
    EXPECT_EQ(pointRecords, (std::vector<std::int64_t>{1, -1}));
    EXPECT_TRUE(kinds.count(KxDtmBase::kUndoTriangle));
    EXPECT_TRUE(kinds.count(KxDtmCore::kUndoLine));
}

TEST_F(KxDtmPointsTest, ManyPointsLeaveAtOnce)
{
    // The inner points within 30 m of the centre (one connected group), a hull corner and a point that is no model
    // point.
    std::vector<std::int64_t> selection;
    // At this time the store holds only the points of the fixture, all of them in the model. The
    // corners are about 70.7 m from the centre, so no hull point gets into the group.
    for (std::int64_t k = 0; k < store.GetCount(); ++k) {
        const KxPoint p = store.GetPoint(k, static_cast<char16_t*>(nullptr));
        if (std::hypot(p.x - 50.0, p.y - 50.0) < 30.0)
            selection.push_back(k);
    }
    // Counted before the corner and the loose point are appended, as the expected results below
    // are built on the inner points alone.
    const std::size_t inner = selection.size();
    ASSERT_GE(inner, 5u);
    selection.push_back(model.GetRealIndex(model.GetNearestPoint(100.0, 100.0, 1.0)));
    // This point is stored without the model flag. It must not count as removed, so inner + 2
    // indices go in and inner + 1 is expected back.
    selection.push_back(Add(10.0, 90.0, false));
    const std::int64_t before = store.DtmSubset().GetCount();
    const double area = CoveredArea();

    EXPECT_EQ(model.RemovePoints(selection.data(), static_cast<std::int64_t>(selection.size()), feedback),
              static_cast<std::int64_t>(inner) + 1);

    EXPECT_EQ(store.DtmSubset().GetCount(), before - static_cast<std::int64_t>(inner) - 1);
    // The last entry is left out because it never was a model point.
    for (std::size_t k = 0; k + 1 < selection.size(); ++k)
        EXPECT_FALSE(store.GetValidity(selection[k]) & KxPointArray::kDtmPoint) << k;
    EXPECT_EQ(Defects().join(QStringLiteral("; ")).toStdString(), "");
    // The corner (100, 100) went; the triangles fill their hull without gaps or overlaps.
    EXPECT_LT(CoveredArea(), area);
    KxIntArray hull;
    ASSERT_EQ(model.GetHull(&hull, 1, 1, 0), 1);
    // The new hull is not known beforehand, so the area is compared with the hull taken from the
    // model itself. The sign of a polygon's area depends on its direction, hence fabs.
    EXPECT_NEAR(CoveredArea(), std::fabs(model.AreaOfPolygon(&hull)), 1e-6);
    double z = 0.0;
    EXPECT_EQ(model.InterpolateElevation(50.0, 50.0, &z, 0.001), 0) << "the hole is triangulated";
    // Only the corner left singly (the single removals report from 50 %); the group went in one cut.
    EXPECT_EQ(std::count_if(feedback.Percents().begin(), feedback.Percents().end(), [](double p) { return p >= 50.0; }),
              1);
}

TEST_F(KxDtmPointsTest, UndoRestoresTheModelAndRedoRepeatsTheChange)
{
    // Each case: one insertion or removal with its own undo memory; undoing its records gives the table and flags
    // before, redoing them those after.
    double y = 0.0;
    // The three points are stored ahead of the cases, because State holds a flag for each store
    // point and must keep its length. None of them is in the model until its case connects it.
    const std::int64_t onLine = AddOnInnerBreakline(&y);
    const std::int64_t inside = Add(61.5, 33.25, false);
    const std::int64_t outside = Add(-15.0, 40.0, false);
    // Evaluated when a case runs, not when the table of cases is built, so it finds the nearest
    // point of the model as the earlier cases left it.
    const auto nearest = [&](double px, double py) { return model.GetRealIndex(model.GetNearestPoint(px, py, 200.0)); };
    struct Case
    {
        const char* name;
        std::function<int(KxUndoMemory*)> change;
    };
    const Case cases[] = {
        {"inside a triangle", [&](KxUndoMemory* u) { return model.ConnectPoint(inside, u, false, feedback); }},
        {"on a breakline", [&](KxUndoMemory* u) { return model.ConnectPoint(onLine, u, false, feedback); }},
        {"outside", [&](KxUndoMemory* u) { return model.ConnectPoint(outside, u, false, feedback); }},
        {"an inner point leaves", [&](KxUndoMemory* u) { return model.RemovePoint(nearest(50, 50), u, feedback); }},
        {"a corner leaves", [&](KxUndoMemory* u) { return model.RemovePoint(nearest(100, 100), u, feedback); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh memory for each case lets Replay run through all its records without touching
        // those of another change.
        KxUndoMemory undo(0);
        ASSERT_EQ(undo.StartGroup(0, 0), 1);
        const std::vector<std::int64_t> before = State();
        ASSERT_EQ(c.change(&undo), 1);
        undo.CloseGroup();
        const std::vector<std::int64_t> after = State();
        // Without a real change the comparisons after undo and redo would hold trivially.
        ASSERT_NE(after, before);
        Replay(undo, false);
        EXPECT_EQ(State(), before);
        EXPECT_EQ(Defects().join(QStringLiteral("; ")).toStdString(), "");
        // The redo also leaves the change in place, so each case starts from the model that the
        // previous one produced.
        Replay(undo, true);
        EXPECT_EQ(State(), after);
        EXPECT_EQ(Defects().join(QStringLiteral("; ")).toStdString(), "");
    }
}

TEST(KxDtmPointsSmall, UndoAfterRemovingFromThreePointsRestoresTheTriangle)
{
    KxPointArray store(10, 0);
    KxDtmBase model(nullptr, &store);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{10.0, 0.0}, std::pair{0.0, 10.0}})
        store.AddPoint(QString::number(x + y).toStdU16String().c_str(), 0x87, x, y, 1.0, nullptr, nullptr, -1, nullptr, 1);
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    // Copied before the removal empties the table: three rows of five values, compared below in
    // full and without sorting the third points.
    const std::vector<std::int64_t> before(table, table + 5 * count);
    KxUndoMemory undo(0);
    ASSERT_EQ(undo.StartGroup(0, 0), 1);
    // Store index 1 is the point (10, 0). The two points left cannot form a triangle, so the model
    // loses all its lines.
    ASSERT_EQ(model.RemovePoint(1, &undo, KxFeedback::Default()), 1);
    undo.CloseGroup();
    ASSERT_EQ(model.GetLineCount(), 0);
    // Last record first, as each one is undone against the state that followed it.
    for (std::int64_t k = undo.GetCount() - 1; k >= 0; --k)
        ASSERT_EQ(model.ReplayUndoRecord(*undo.GetRecord(k), false), 1) << k;
    // All three points are model points again, not just the one that was named in the removal.
    EXPECT_EQ(store.DtmSubset().GetCount(), 3);
    table = model.GetLineTable(&count);
    EXPECT_EQ(std::vector<std::int64_t>(table, table + 5 * count), before);
}

TEST(KxDtmPointsSmall, RemovingFromThreePointsEmptiesTheModel)
{
    KxPointArray store(10, 0);
    KxDtmBase model(nullptr, &store);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{10.0, 0.0}, std::pair{0.0, 10.0}})
        store.AddPoint(QString::number(x + y).toStdU16String().c_str(), 0x87, x, y, 1.0, nullptr, nullptr, -1, nullptr, 1);
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    ASSERT_EQ(model.RemovePoint(1, nullptr, KxFeedback::Default()), 1);
    EXPECT_EQ(model.GetLineCount(), 0);
    // The two points that were not named leave the model as well, since no triangle is left to
    // hold them.
    EXPECT_EQ(store.DtmSubset().GetCount(), 0);
}

TEST(KxDtmPointsSmall, RemovingTheCentreOfThreeNeighboursLeavesOneTriangle)
{
    KxPointArray store(10, 0);
    KxDtmBase model(nullptr, &store);
    // The third point, (10, 8) at store index 2, lies inside the triangle of the other three. That
    // gives three outer sides and three lines to the centre, 6 in all.
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{30.0, 0.0}, std::pair{10.0, 8.0}, std::pair{15.0, 30.0}})
        store.AddPoint(QString::number(x * 100 + y).toStdU16String().c_str(), 0x87, x, y, 1.0, nullptr, nullptr, -1,
                       nullptr, 1);
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    ASSERT_EQ(model.GetLineCount(), 6);
    ASSERT_EQ(model.RemovePoint(2, nullptr, KxFeedback::Default()), 1);
    // The three lines to the centre go and the outer sides stay; the hole is already a triangle
    // and needs no new line.
    ASSERT_EQ(model.GetLineCount(), 3);
    std::int64_t a = 0, b = 0, c = 0;
    ASSERT_NE(model.GetNextTriangle(&a, &b, &c, 1, nullptr), 0);
    EXPECT_EQ(model.GetNextTriangle(&a, &b, &c, 0, nullptr), 0) << "exactly one triangle";
}
} // namespace
