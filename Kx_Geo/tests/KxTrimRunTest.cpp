// KxTrimRun on a project of its own (an in-memory target that records every change): trims with both sides, two
// trims whose removed parts meet, a trim with only an end side, extensions at both ends, the deletion of points no
// line uses any more, existing points reused or not by their height, duplicate names refused before any change,
// one undo group per run and its undoing after a refused change, and the "Geo.Trim" report against a golden list.
// Fixture lines of data/linecons/trim/trim_oracle.py (values in trim_oracle.out); lines with arcs cut inside an arc
// and extended beyond an end arc on trim_arcs_oracle.py (values in trim_arcs_oracle.out).

#include "linecons/KxTrimRun.h"

#include "KxObsListFiles.h"
#include "linecons/KxTrimSolution.h"
#include "linecons/KxTrimTarget.h"
#include "objects/KxObjectType.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace kxtrimruntest
{
using Line = KxTrimSolution::Line;

/// A project of points and polylines that keeps its changes in memory and counts the undo groups.
class MemoryTarget : public KxTrimTarget
{
public:
    // The index in `points` is the point's identity everywhere in this target, so a deleted point
    // keeps its place and is only flagged.
    struct Stored
    {
        QString name;
        KxPoint3D p;
        // 3 is position only, 7 includes the height; the bit with value 4 is the height. Without
        // it p.z is 1e100.
        std::uint32_t validity = 3;
        bool deleted = false;
    };
    struct Polyline
    {
        QString name;
        // A marker stands before the point at which its arc ends: -1 for a short arc, -2 for a
        // long one.
        std::vector<std::int64_t> points; ///< the entries: point indices and arc markers
        // One radius per marker, in the same order. The sign is the sense of turning along the
        // line: positive clockwise, negative counter-clockwise.
        std::vector<double> radii;
    };

    // Sets up the fixture and does not count as a change, unlike AddPoint, which the run calls.
    std::int64_t Add(const QString& name, double x, double y, double z = 1e100)
    {
        points.push_back({name, KxPoint3D(x, y, z), z == 1e100 ? 3u : 7u});
        return std::int64_t(points.size()) - 1;
    }
    // The radii start empty. A line with markers needs them set before it is read, or ReadLine's
    // access to them throws.
    std::int64_t AddPolyline(const QString& name, std::vector<std::int64_t> vertices)
    {
        lines.push_back({name, std::move(vertices), {}});
        return std::int64_t(lines.size()) - 1;
    }
    /// The names of the polyline's vertices.
    QStringList Names(std::int64_t line) const
    {
        QStringList names;
        for (const std::int64_t p : lines.at(std::size_t(line)).points)
            names.push_back(p < 0 ? QStringLiteral("(%1)").arg(p) : points.at(std::size_t(p)).name);
        return names;
    }
    std::int64_t Find(const QString& name) const { return FindPoint(name); }

    std::int64_t LineCount() const override { return std::int64_t(lines.size()); }
    // Turns the stored entries into vertices that carry their arc. For {M1, A, -2, B, M2} with
    // radius 12 the result has four vertices, and B gets radius 12 and `longArc`, since the arc
    // leads to B.
    std::optional<Line> ReadLine(std::int64_t index) const override
    {
        if (index < 0 || index >= LineCount()) return std::nullopt;
        Line line;
        line.index = index;
        line.name = lines[std::size_t(index)].name;
        std::size_t radius = 0;
        std::int64_t marker = 0;
        for (const std::int64_t p : lines[std::size_t(index)].points) {
            if (p < 0) {
                marker = p;
                continue;
            }
            const Stored& point = points.at(std::size_t(p));
            line.vertices.push_back({point.p.x, point.p.y, point.p.z, p});
            if (marker) {
                line.vertices.back().radius = lines[std::size_t(index)].radii.at(radius++);
                line.vertices.back().longArc = marker == -2;
            }
            // The marker holds for one leg only; without the reset every leg after an arc would
            // take a radius too.
            marker = 0;
        }
        return line;
    }
    // The markers are left out, since they are no point indices. The run can ask this of other
    // lines before it deletes a point.
    std::vector<std::int64_t> LinePoints(std::int64_t index) const override
    {
        std::vector<std::int64_t> used;
        for (const std::int64_t p : lines.at(std::size_t(index)).points)
            if (p >= 0) used.push_back(p);
        return used;
    }
    // Deleted points are not found, so their names are free again. With several points of one name
    // the first is returned; only the name asked for is trimmed.
    std::int64_t FindPoint(const QString& name) const override
    {
        for (std::size_t k = 0; k < points.size(); ++k)
            if (!points[k].deleted && points[k].name == name.trimmed()) return std::int64_t(k);
        return -1;
    }
    // A point exactly at `distance` still counts, and of two equally near points the later one
    // wins. The result is -1 if no undeleted point is near enough.
    std::int64_t NearestPoint(double x, double y, double distance) const override
    {
        std::int64_t best = -1;
        double bestDistance = distance;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const double d = std::hypot(points[k].p.x - x, points[k].p.y - y);
            if (!points[k].deleted && d <= bestDistance) {
                best = std::int64_t(k);
                bestDistance = d;
            }
        }
        return best;
    }
    KxPoint3D Point3D(std::int64_t index) const { return points.at(std::size_t(index)).p; }
    KxPoint3D Point(std::int64_t index) const override { return Point3D(index); }
    QString PointName(std::int64_t index) const override { return points.at(std::size_t(index)).name; }
    tag_OBJINFO PointInfo(std::int64_t) const override { return tag_OBJINFO(); }
    // Takes any name, even one already in use, so the check for duplicates has to happen in the
    // run. Without the height bit the z passed in is dropped and 1e100 stored.
    std::int64_t AddPoint(const QString& name, const KxPoint3D& point, std::uint32_t validity, const tag_OBJINFO&, int*,
                          KxFeedback&) override
    {
        ++changes;
        points.push_back({name, (validity & 4) ? point : KxPoint3D(point.x, point.y, 1e100), validity});
        return std::int64_t(points.size()) - 1;
    }
    int ReplaceLine(std::int64_t line, const std::vector<std::int64_t>& entries,
                    const std::vector<double>& radii) override
    {
        // Counted before the refusal, so `changes` is the number of attempts; zero means the run
        // did not even try.
        ++changes;
        if (refuseReplace) return 0;
        lines.at(std::size_t(line)).points = entries;
        lines.at(std::size_t(line)).radii = radii;
        return 1;
    }
    std::int64_t AddLine(const QString& name, const std::vector<std::int64_t>& entries,
                         const std::vector<double>& radii, const tag_OBJINFO&) override
    {
        ++changes;
        const std::int64_t added = AddPolyline(name, entries);
        // AddPolyline has stored the line without radii, so they are put in afterwards.
        lines.back().radii = radii;
        return added;
    }
    // Does not look whether a line still uses the point; that decision is the run's.
    int DeletePoint(std::int64_t index) override
    {
        ++changes;
        points.at(std::size_t(index)).deleted = true;
        return 1;
    }
    int StartGroup() override { return ++groupsStarted; }
    void CloseGroup() override { ++groupsClosed; }
    // Only counts: points and lines stay as the run left them. Tests of a failed run can therefore
    // check the group calls here, but not a restored project.
    void UndoGroup() override { ++undone; }
    // Returns the former state, so the caller can put it back. `locked` starts as 1, so a run that
    // left the edit unlocked would show.
    int LockEdit(int lock) override
    {
        const int previous = locked;
        locked = lock;
        return previous;
    }

    std::vector<Stored> points;
    std::vector<Polyline> lines;
    int changes = 0;
    int groupsStarted = 0;
    int groupsClosed = 0;
    int undone = 0;
    int locked = 1;
    bool refuseReplace = false;
};

class KxTrimRunTest : public KxObsListFiles
{
protected:
    /// trim_oracle.py: the cutting line K (index 0) and the line L crossing it twice (index 1), heights on L.
    void AddKL()
    {
        // The order fixes the indices: K1 to K3 are 0 to 2, A is 3, B is 4, C is 5 and D is 6. The
        // tests reach B as points[4].
        const std::int64_t k1 = target.Add("K1", 47.3, -12.1), k2 = target.Add("K2", 51.2, 10.4),
                           k3 = target.Add("K3", 55.6, 33.7);
        const std::int64_t a = target.Add("A", 0, 0, 100), b = target.Add("B", 100, 3, 103),
                           c = target.Add("C", 104, 21, 110), d = target.Add("D", -2, 25, 96);
        target.AddPolyline("K", {k1, k2, k3});
        target.AddPolyline("L", {a, b, c, d});
    }
    /// A vertical cutting line V (index 0) at x = 50 and a zig-zag Z (index 1) crossing it at stations 50, 170, 290.
    void AddVZ()
    {
        const std::int64_t v1 = target.Add("V1", 50, -10), v2 = target.Add("V2", 50, 50);
        std::vector<std::int64_t> z;
        int n = 1;
        // The stations follow from the legs: 50 on the first, 100 + 20 + 50 = 170 on the third and
        // 220 + 20 + 50 = 290 on the fifth.
        for (const auto& [x, y] :
             {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 20.0}, {0.0, 20.0}, {0.0, 40.0}, {100.0, 40.0}})
            z.push_back(target.Add(QStringLiteral("Z%1").arg(n++), x, y));
        target.AddPolyline("V", {v1, v2});
        target.AddPolyline("Z", z);
    }
    /// trim_arcs_oracle.py: the cutting line (index 0), V or the line y = 30, and line 1: M, a long clockwise arc of
    /// radius 12 between straight legs, or E, a straight leg and a quarter circle counter-clockwise ending northwards
    /// (reversed: starting with the arc).
    void AddArcs(bool extend, bool reversed = false)
    {
        if (!extend) {
            const std::int64_t v1 = target.Add("V1", -11.5, -20), v2 = target.Add("V2", -11.5, 30);
            const std::int64_t m1 = target.Add("M1", -30, 0), a = target.Add("A", -10, 0), b = target.Add("B", 10, 0),
                               m2 = target.Add("M2", 30, 0);
            target.AddPolyline("V", {v1, v2});
            target.AddPolyline("M", {m1, a, -2, b, m2});
            target.lines.back().radii = {12.0};
            return;
        }
        const std::int64_t h1 = target.Add("H1", -5, 30), h2 = target.Add("H2", 40, 30);
        // The arc's centre is (10, 10). It leaves E2 eastwards in line with the straight leg and
        // reaches E3 northwards, so its tangent there is the line x = 20.
        const std::int64_t e1 = target.Add("E1", 0, 0), e2 = target.Add("E2", 10, 0), e3 = target.Add("E3", 20, 10);
        target.AddPolyline("H", {h1, h2});
        target.AddPolyline("E", reversed ? std::vector<std::int64_t>{e3, -1, e2, e1}
                                         : std::vector<std::int64_t>{e1, e2, -1, e3});
        // Walking the same arc from the other end turns the sense round, so the sign of the radius
        // changes with the order of the points.
        target.lines.back().radii = {reversed ? 10.0 : -10.0};
    }
    /// A solution of a click on line 1 at (x, y) against line 0, its rows from `firstRow` on named as given.
    const KxTrimSolution* Click(double x, double y, int mode, std::initializer_list<const char*> names,
                                QString height = QString())
    {
        // The current number of rows becomes the solution's first row and the numbers of the
        // solutions count from 1. The rows of an earlier solution must therefore be complete
        // before the next click.
        auto s = std::make_unique<KxTrimSolution>(*target.ReadLine(1), *target.ReadLine(0), x, y, mode,
                                                  std::int64_t(rows.size()), std::int64_t(solutions.size()) + 1);
        EXPECT_GT(s->Search(), 0);
        // The caller gives as many names as the solution has points. An empty list leaves the rows
        // to a caller that first has to ask for PointCount().
        for (const char* name : names)
            rows.push_back({QString::fromLatin1(name), height, QString(), {}});
        solutions.push_back(std::move(s));
        // The pointer stays valid when `solutions` grows, because the vector moves only the owning
        // pointers; it ends with `solutions.clear()`.
        return solutions.back().get();
    }
    // The run object lives only in this method, so what the tests want to check afterwards is
    // copied into the members before it goes.
    int Run(KxTrimRun::Options options, KxReports* reports = nullptr)
    {
        std::vector<const KxTrimSolution*> list;
        for (const auto& s : solutions)
            list.push_back(s.get());
        KxTrimRun run(target, options, feedback);
        const int result = run.Run(list, rows, QStringLiteral("V"), reports, nullptr);
        badNames = run.BadNames();
        badRow = run.BadRow();
        deleted = run.DeletedCount();
        skipped = run.DeletionListSkipped();
        return result;
    }
    static KxTrimRun::Options Trim(bool remove = false)
    {
        KxTrimRun::Options o;
        o.mode = 1;
        o.remove = remove;
        return o;
    }

    MemoryTarget target;
    std::vector<std::unique_ptr<KxTrimSolution>> solutions;
    std::vector<KxTrimRun::Row> rows;
    KxRecordingFeedback feedback;
    QString badNames;
    std::int64_t badRow = -1;
    int deleted = 0;
    bool skipped = false;
};
} // namespace kxtrimruntest

using namespace kxtrimruntest;

// The click is about 1 m beside B-C, so the middle part goes. Keeping the start part under index 1
// means that the line still exists under its old index, and only the end part is an addition.
TEST_F(KxTrimRunTest, BothSidesKeepTheStartPartUnderTheIndexAndTheEndPartAsANewLine)
{
    AddKL();
    Click(103.0, 12.0, 1, {"SP 1", "SP 2"});
    ASSERT_EQ(Run(Trim()), KxTrimRun::kDone);
    ASSERT_EQ(target.lines.size(), 3u);
    EXPECT_EQ(target.Names(1), (QStringList{"A", "SP 1"}));
    EXPECT_EQ(target.lines[2].name, QStringLiteral("L"));
    EXPECT_EQ(target.Names(2), (QStringList{"SP 2", "D"}));
    // trim_oracle.out: the crossings of L and K.
    const KxPoint3D sp1 = target.Point3D(target.Find("SP 1"));
    EXPECT_NEAR(sp1.x, 49.655542152526, 1e-9);
    EXPECT_NEAR(sp1.y, 1.489666264576, 1e-9);
    // The rows have no height text, so the points get none, although L has heights at its
    // vertices.
    EXPECT_EQ(target.points[std::size_t(target.Find("SP 2"))].validity, 3u) << "no height: position only";
    EXPECT_EQ(target.groupsStarted, 1);
    EXPECT_EQ(target.groupsClosed, 1);
    EXPECT_EQ(target.undone, 0);
    // The target starts with 1, and the run must put that value back, whatever it sets while
    // changing the lines.
    EXPECT_EQ(target.locked, 1) << "the edit lock is set again";
}

// In the first case the clicks are on Z2-Z3 and Z4-Z5, between stations 50 and 170 and between 170
// and 290. SP 2 and SP 3 both belong to station 170, where nothing of the line remains, so neither
// is in a result. The clicks at stations 10 and 330 are outside the outer crossings and need one
// point each.
TEST_F(KxTrimRunTest, TheTableOfTrimsOnTheZigZag)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<double, double>> clicks; // each with the names its sides need
        std::vector<QStringList> lines;                // the vertices of line 1 and the new lines
    };
    const std::vector<Case> cases = {
        {"two removed parts meeting at one crossing: no point there",
         {{100, 10}, {0, 30}},
         {{"Z1", "SP 1"}, {"SP 4", "Z6"}}},
        {"only an end side: the line runs from the crossing", {{10, 0}}, {{"SP 1", "Z2", "Z3", "Z4", "Z5", "Z6"}}},
        {"only a start side: the line ends at the crossing", {{90, 40}}, {{"Z1", "Z2", "Z3", "Z4", "Z5", "SP 1"}}},
    };
    for (const Case& c : cases) {
        target = MemoryTarget();
        solutions.clear();
        rows.clear();
        AddVZ();
        int n = 0;
        for (const auto& [x, y] : c.clicks) {
            const KxTrimSolution* s = Click(x, y, 1, {});
            // How many names a click needs is known only after the search: two for a part between
            // crossings, one for a part at an end of the line. The numbering runs on over the
            // clicks of a case.
            for (int k = 0; k < s->PointCount(); ++k)
                rows.push_back({QStringLiteral("SP %1").arg(++n), QString(), QString(), {}});
        }
        ASSERT_EQ(Run(Trim()), KxTrimRun::kDone) << c.what;
        // One more than the expected lines, for the cutting line at index 0.
        ASSERT_EQ(target.lines.size(), c.lines.size() + 1) << c.what;
        for (std::size_t k = 0; k < c.lines.size(); ++k)
            EXPECT_EQ(target.Names(std::int64_t(k) + 1), c.lines[k]) << c.what;
    }
}

// The click decides which end is extended: (24, 3) is near G2, (6, 2) near G1. G rises 1 over 20,
// so it meets x = 0 at 2 - 0.25 = 1.75 and x = 30 at 3 + 0.25 = 3.25.
TEST_F(KxTrimRunTest, ExtendingAtBothEndsAddsOnePointAtEach)
{
    const std::int64_t u1 = target.Add("U1", 0, -10), u2 = target.Add("U2", 0, 10), u3 = target.Add("U3", 30, 10),
                       u4 = target.Add("U4", 30, -10), g1 = target.Add("G1", 5, 2), g2 = target.Add("G2", 25, 3);
    target.AddPolyline("U", {u1, u2, u3, u4});
    target.AddPolyline("G", {g1, g2});
    Click(24.0, 3.0, 0, {"SP 1"});
    Click(6.0, 2.0, 0, {"SP 2"});
    KxTrimRun::Options o;
    o.mode = 0;
    o.remove = true; // never in extend mode
    ASSERT_EQ(Run(o), KxTrimRun::kDone);
    ASSERT_EQ(target.lines.size(), 2u);
    // SP 1 belongs to the first click and so stands last in the line: the place follows from the
    // end that was extended, not from the order of the solutions. The line keeps its index and no
    // new one is made.
    EXPECT_EQ(target.Names(1), (QStringList{"SP 2", "G1", "G2", "SP 1"}));
    // trim_oracle.out: (0, 1.75) before the start, (30, 3.25) beyond the end.
    EXPECT_NEAR(target.Point3D(target.Find("SP 2")).y, 1.75, 1e-9);
    EXPECT_NEAR(target.Point3D(target.Find("SP 1")).y, 3.25, 1e-9);
    EXPECT_EQ(target.groupsStarted, 1);
}

// The removed part contains B and C. Both leave L, but C is still a vertex of Other, so B alone
// may be deleted.
TEST_F(KxTrimRunTest, DeletingKeepsAPointThatAnotherLineUses)
{
    AddKL();
    target.AddPolyline("Other", {target.Find("C"), target.Find("K1")});
    Click(103.0, 12.0, 1, {"SP 1", "SP 2"});
    ASSERT_EQ(Run(Trim(true)), KxTrimRun::kDone);
    EXPECT_TRUE(target.points[4].deleted) << "B";
    EXPECT_GE(target.Find("C"), 0) << "used by the line Other";
    EXPECT_GE(target.Find("SP 1"), 0) << "the end of the part that stays";
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(skipped);
}

TEST_F(KxTrimRunTest, AnExistingPointIsReusedUnlessItsHeightDiffers)
{
    struct Case
    {
        const char* what;
        double existingHeight;
        QString rowHeight;
        bool reused;
    } cases[] = {
        {"no height in the row", 100.0, QString(), true},
        {"the same height", 100.0, QStringLiteral("100.000"), true},
        {"a height 1 cm off", 100.0, QStringLiteral("100.010"), false},
    };
    for (const Case& c : cases) {
        target = MemoryTarget();
        solutions.clear();
        rows.clear();
        AddKL();
        // Placed on the first crossing of L and K, where the run would otherwise make SP 1.
        const std::int64_t existing = target.Add("E", 49.655542152526, 1.489666264576, c.existingHeight);
        Click(103.0, 12.0, 1, {"SP 1", "SP 2"}, c.rowHeight);
        const std::size_t before = target.points.size();
        ASSERT_EQ(Run(Trim()), KxTrimRun::kDone) << c.what;
        // The start part ends at the crossing, so its last entry tells whether the old point E or
        // a new one was taken.
        EXPECT_EQ(target.lines[1].points.back() == existing, c.reused) << c.what;
        // SP 2 is new in each case, as there is no point at the second crossing; SP 1 is added
        // only if E is not taken.
        EXPECT_EQ(target.points.size(), before + (c.reused ? 1 : 2)) << c.what;
    }
}

// The names are checked before a group is started, so there is nothing to undo afterwards. Of two
// equal rows the second is reported, hence row 1. A comma or an empty name is refused even when
// names need not be unique.
TEST_F(KxTrimRunTest, DuplicateOrInvalidNamesChangeNothing)
{
    struct Case
    {
        const char* what;
        const char* first;
        const char* second;
        bool unique;
        QString names;
        std::int64_t row;
    } cases[] = {
        {"two rows alike with unique names", "SP 1", "SP 1", true, QStringLiteral("SP 1  "), 1},
        {"a name the project has with unique names", "A", "SP 2", true, QStringLiteral("A  "), 0},
        {"a comma", "SP 1", "SP,2", false, QStringLiteral("SP,2  "), 1},
        {"an empty name", "", "SP 2", false, QStringLiteral("  "), 0},
    };
    for (const Case& c : cases) {
        target = MemoryTarget();
        solutions.clear();
        rows.clear();
        AddKL();
        Click(103.0, 12.0, 1, {c.first, c.second});
        KxTrimRun::Options o = Trim();
        o.uniqueNames = c.unique;
        EXPECT_EQ(Run(o), KxTrimRun::kInvalidNames) << c.what;
        // Each bad name is followed by two blanks, so an empty name leaves just the blanks.
        EXPECT_EQ(badNames, c.names) << c.what;
        EXPECT_EQ(badRow, c.row) << c.what;
        EXPECT_EQ(target.changes, 0) << c.what;
        EXPECT_EQ(target.groupsStarted, 0) << c.what;
    }
    // The sentence about unique names is added when the second argument is true.
    EXPECT_TRUE(
        KxTrimRun::InvalidNamesText(QStringLiteral("SP 1  "), true)
            .endsWith(QStringLiteral("Und die aktuellen Projekteinstellungen verlangen eindeutige Punktnamen.")));
}

// A group that fails is closed as well as undone; one left open would take in whatever is changed
// next.
TEST_F(KxTrimRunTest, ARefusedChangeUndoesTheGroup)
{
    AddKL();
    target.refuseReplace = true;
    Click(103.0, 12.0, 1, {"SP 1", "SP 2"});
    EXPECT_EQ(Run(Trim()), KxTrimRun::kFailed);
    EXPECT_EQ(target.groupsStarted, 1);
    EXPECT_EQ(target.groupsClosed, 1);
    EXPECT_EQ(target.undone, 1);
}

TEST_F(KxTrimRunTest, TheReportEqualsTheGoldenList)
{
    AddKL();
    target.AddPolyline("Other", {target.Find("C"), target.Find("K1")});
    Click(103.0, 12.0, 1, {"SP 1", "SP 2"});
    // trim_oracle.out: the heights along L at the two crossings.
    rows[0].height = QStringLiteral("101.490");
    rows[1].height = QStringLiteral("103.338");
    KxTrimRun::Options o = Trim(true);
    o.list = true;
    o.elevation = true;
    o.heightMode = 2;
    ASSERT_EQ(Run(o, &Reports()), KxTrimRun::kDone);
    // With C kept by Other and B deleted, the report covers a trim with deletion in which not all
    // points of the removed part go.
    EXPECT_EQ(ListText().toStdString(), Golden("../linecons/trim/trim-list.lst"));
}

TEST_F(KxTrimRunTest, AMissingListOfDeletedPointsSkipsTheDeletionAndSaysSo)
{
    // The program's templates without "Geo.Trim4".
    const QString path = folders.program + QStringLiteral("ORTELA.GON");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // Cuts the section out, from its heading up to the next one. The search for a line break
    // followed by a bracket finds the next heading, and `next + 1` keeps that bracket; if there is
    // none, the section was the last and everything from `at` on goes.
    const qsizetype at = text.indexOf(QStringLiteral("[Geo.Trim4]"));
    ASSERT_GE(at, 0);
    const qsizetype next = text.indexOf(QStringLiteral("\n["), at);
    text = text.left(at) + (next < 0 ? QString() : text.mid(next + 1));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    KxRecordingFeedback missing;
    // The reports get a feedback of their own, so that what they say about the template does not
    // mix with the run's messages, which are compared below.
    Reports().SetFeedback(&missing);
    AddKL();
    Click(103.0, 12.0, 1, {"SP 1", "SP 2"});
    KxTrimRun::Options o = Trim(true);
    o.list = true;
    EXPECT_EQ(Run(o, &Reports()), KxTrimRun::kDone);
    // `missing` ends with this test, so the reports must not keep it.
    Reports().SetFeedback(&templateFeedback);
    EXPECT_TRUE(skipped);
    // Without the list the deletion would leave no record of the points, so it is left out as a
    // whole. The run still ends as done, its group closed and not undone.
    EXPECT_EQ(deleted, 0);
    EXPECT_FALSE(target.points[4].deleted) << "B stays";
    EXPECT_EQ(target.lines.size(), 3u) << "the trim itself is done";
    EXPECT_EQ(target.groupsClosed, 1);
    EXPECT_EQ(target.undone, 0);
    EXPECT_EQ(feedback.Messages(), QStringList{KxTrimRun::DeletionSkippedText()});
}

// Both parts keep the radius, but each needs its own marker: the rest before the cut sweeps less
// than 180 degrees and becomes -1, the rest after it sweeps more and stays -2. Copying the old
// marker to both would put the first part on a circle with another centre.
TEST_F(KxTrimRunTest, AnArcCutAtTwoCrossingsKeepsItsCentreAndRadiusOnBothPartsWithTheKindOfEach)
{
    AddArcs(false);
    // The click on the arc between its crossings 2 and 3 with V (trim_arcs_oracle.out).
    Click(-12.0, 6.63, 1, {"SP 1", "SP 2"});
    ASSERT_EQ(Run(Trim()), KxTrimRun::kDone);
    ASSERT_EQ(target.lines.size(), 3u);
    // A..X2 sweeps 16.96 degrees (a short arc), X3..B 196.96 degrees (a long one), both clockwise with radius 12.
    EXPECT_EQ(target.Names(1), (QStringList{"M1", "A", "(-1)", "SP 1"}));
    EXPECT_EQ(target.lines[1].radii, (std::vector<double>{12.0}));
    EXPECT_EQ(target.Names(2), (QStringList{"SP 2", "(-2)", "B", "M2"}));
    EXPECT_EQ(target.lines[2].radii, (std::vector<double>{12.0}));
    const KxPoint3D sp1 = target.Point3D(target.Find("SP 1")), sp2 = target.Point3D(target.Find("SP 2"));
    EXPECT_NEAR(sp1.x, -11.5, 1e-9);
    EXPECT_NEAR(sp1.y, 3.205422280510, 1e-9);
    EXPECT_NEAR(sp2.x, -11.5, 1e-9);
    EXPECT_NEAR(sp2.y, 10.061076880911, 1e-9);
    // Read back, both parts lie on the arc's circle (centre 0, 6.633249580711 by the oracle) over their lengths.
    const auto front = target.ReadLine(1), back = target.ReadLine(2);
    ASSERT_TRUE(front && back);
    // The straight leg M1-A is 20 long and the arc 12 * 0.29600 = 3.552, together 23.552. A wrong
    // marker would show here, since the arc would then go the long way round.
    EXPECT_NEAR(front->Length(), 20.0 + 12.0 * 16.959467626 * M_PI / 180.0, 1e-8);
    EXPECT_NEAR(back->Length(), 12.0 * 196.959467626 * M_PI / 180.0 + 20.0, 1e-8);
}

// V meets the leg M1-A at (-11.5, 0), before the arc begins. The arc is therefore taken over
// whole, with its marker and radius, and one point is enough.
TEST_F(KxTrimRunTest, TrimmingTheArcsEndsKeepsTheRestOfTheLineWithItsArc)
{
    AddArcs(false);
    // Before the first crossing (on the straight leg): the line becomes the part from it to the end.
    Click(-25.0, 0.5, 1, {"SP 1"});
    ASSERT_EQ(Run(Trim()), KxTrimRun::kDone);
    ASSERT_EQ(target.lines.size(), 2u);
    EXPECT_EQ(target.Names(1), (QStringList{"SP 1", "A", "(-2)", "B", "M2"}));
    EXPECT_EQ(target.lines[1].radii, (std::vector<double>{12.0}));
}

// The extension leaves the arc along its tangent at E3, so it runs north from (20, 10) to (20,
// 30). The new leg has no marker, and the arc keeps both its ends and its radius.
TEST_F(KxTrimRunTest, AnExtensionOfAnEndArcIsAStraightLegAndTheArcStays)
{
    struct Case
    {
        const char* what;
        bool reversed;
        QStringList names;
        double radius;
    };
    const Case cases[] = {
        {"beyond the end", false, {"E1", "E2", "(-1)", "E3", "SP 1"}, -10.0},
        {"before the start", true, {"SP 1", "E3", "(-1)", "E2", "E1"}, 10.0},
    };
    for (const Case& c : cases) {
        target = MemoryTarget();
        solutions.clear();
        rows.clear();
        AddArcs(true, c.reversed);
        // The same click serves both orders, as (19, 9) is near E3: the end of E in the first
        // case, its start in the reversed one.
        Click(19.0, 9.0, 0, {"SP 1"});
        KxTrimRun::Options extend;
        extend.mode = 0;
        ASSERT_EQ(Run(extend), KxTrimRun::kDone) << c.what;
        EXPECT_EQ(target.Names(1), c.names) << c.what;
        EXPECT_EQ(target.lines[1].radii, (std::vector<double>{c.radius})) << c.what;
        // trim_arcs_oracle.out: the tangent at the arc's end meets y = 30 at (20, 30).
        const KxPoint3D sp = target.Point3D(target.Find("SP 1"));
        EXPECT_NEAR(sp.x, 20.0, 1e-9) << c.what;
        EXPECT_NEAR(sp.y, 30.0, 1e-9) << c.what;
    }
}
