// The difference model of a cut-and-fill run over stores of their own: heights of the difference (a tilted plane
// against a horizontal one is exact on any triangulation, so every point pins it), the zero line as a breakline,
// the prisms of the difference model against the run's totals, the names its points take, a breakline carried
// over, an L-shaped outer border of the earlier survey bounding the model, and the path and ring pieces.

#include "model/KxDtmDifference.h"

#include "app/KxCoreServices.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmVolumes.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numeric>

namespace kxdtmdifferencetest
{
using Ground = std::function<double(double, double)>;

/// A survey over its own store: the positions with heights on the ground, named prefix + running number.
struct Survey
{
    // Triangulates in the constructor, so a finished Survey is ready for line marking. A result
    // other than 1 leaves built false, which the tests assert before they rely on the model.
    Survey(const std::vector<std::pair<double, double>>& positions, const Ground& ground, const QString& prefix)
    {
        for (const auto& [x, y] : positions) {
            // The count is read before the point is added, so numbers start at 1 and follow the
            // order of the positions: with prefix A the fifth position becomes "A5", a name one of
            // the tests looks for.
            const std::u16string name = QStringLiteral("%1%2").arg(prefix).arg(store.GetCount() + 1).toStdU16String();
            store.AddPoint(name.c_str(), 0x7 | KxPointArray::kDtmPoint, x, y, ground(x, y), nullptr, nullptr, -1,
                           nullptr, 1);
        }
        built = Base().TriangulateAll(0, feedback, 0.0, 0) == 1;
    }
    KxDtmBase& Base() { return *facade.GetDtmBase(); }
    /// The model point number at the position (within 1 mm).
    std::int64_t Number(double x, double y) { return Base().GetNearestPoint(x, y, 0.001) + 1; }

    // Declared before the facade, which is given its address: members are constructed in
    // declaration order and destroyed in reverse.
    KxPointArray store{1000, 0};
    KxDtmFacade facade{&store};
    KxRecordingFeedback feedback;
    bool built = false;
};

/// The grid of positions over [0, side]² at the step.
std::vector<std::pair<double, double>> Grid(double side, double step)
{
    std::vector<std::pair<double, double>> positions;
    // The 1e-9 margin keeps the last row and column when adding up the step overshoots the side by
    // a rounding error. Grid(30, 10) yields 4 x 4 = 16 positions, row by row with y as the outer
    // loop.
    for (double y = 0.0; y <= side + 1e-9; y += step)
        for (double x = 0.0; x <= side + 1e-9; x += step)
            positions.emplace_back(x, y);
    return positions;
}

/// A run of the later survey against the earlier one (null: the plane at options.earlierHeight) and its difference
/// model in a store of its own.
struct DifferenceModel
{
    // Does the whole job in a fixed order: volume run, points of the difference into the target,
    // merge, triangulation, shaping. The flags ran, added and built keep the outcome of the steps,
    // since a constructor cannot return it, and the tests assert them before looking at the model.
    DifferenceModel(Survey* earlier, Survey& later, const KxDtmVolumes::Options& volumes,
                    const KxDtmDifference::Options& options)
        : run(later.Base(), earlier ? &earlier->Base() : nullptr, volumes)
    {
        ran = run.Run(feedback) == 1;
        KxDtmDifference difference(earlier ? &earlier->Base() : nullptr, later.Base(), run, options);
        added = difference.AddPoints(target, feedback) == 1;
        // Merging comes before the triangulation, so the model is built on the merged points. It
        // also clears the ranks that AddPoints left in user slot 3.
        KxDtmDifference::MergePoints(target, KxCoreServices::Get().GetTolerance(0, 0), feedback);
        // Sized after the merge, so the indices 0 to count - 1 match what the store holds by then.
        std::vector<std::int64_t> all(static_cast<std::size_t>(target.GetCount()));
        std::iota(all.begin(), all.end(), 0);
        // The selection has to run first and find at least three points, the least a triangle
        // needs; with fewer, the && skips Triangulate and built stays false.
        built = model.SelectDtmPoints(0, feedback) > 2 &&
                model.Triangulate(all.data(), static_cast<std::int64_t>(all.size()), 0, feedback) == 1;
        // Shape works on the lines of the finished triangulation, so it is left out when there is
        // none.
        if (built) failed = difference.Shape(Base(), feedback);
    }
    KxDtmBase& Base() { return *model.GetDtmBase(); }
    /// Each model line's two ends and its info word.
    struct Line
    {
        KxPoint a;
        KxPoint b;
        std::int64_t info;
        double Length() const { return std::hypot(b.x - a.x, b.y - a.y); }
        // The tests use the midpoint to tell which region a line runs through. The ends would not
        // do, as a line across a notch or hole can have both of them on its border.
        KxPoint Mid() const { return KxPoint(0.5 * (a.x + b.x), 0.5 * (a.y + b.y)); }
    };
    // Copies the line table into plain values. A row has five words: the first two are the point
    // numbers of the ends, counted from 1, hence the - 1 for GetPoint, and the fifth is the info
    // word.
    std::vector<Line> Lines()
    {
        std::vector<Line> lines;
        std::int64_t count = 0;
        const std::int64_t* table = Base().GetLineTable(&count);
        for (std::int64_t r = 0; r < count; ++r)
            lines.push_back({Base().GetPoint(table[5 * r] - 1), Base().GetPoint(table[5 * r + 1] - 1), table[5 * r + 4]});
        return lines;
    }
    /// The prism volume between the difference model's visible triangles and 0 (the balance of fill and cut).
    double Balance()
    {
        double volume = 0.0;
        std::int64_t a = 0, b = 0, c = 0;
        // The first call passes restart 1 to begin at the first triangle, later calls pass 0 to go
        // on from there. A result of 0 ends the loop.
        for (int restart = 1; Base().GetNextTriangle(&a, &b, &c, restart, nullptr) != 0; restart = 0) {
            double x[3], y[3], z[3];
            const std::int64_t p[3] = {a, b, c};
            // The iteration delivers indices from 0, while the visibility query takes point
            // numbers from 1. Skipping invisible triangles keeps notches and holes out of the
            // balance.
            if (Base().IsInvisibleTriangle(a + 1, b + 1, c + 1) != 0) continue;
            for (int i = 0; i < 3; ++i)
                Base().GetPoint(p[i], &x[i], &y[i], &z[i], nullptr, nullptr);
            // Area times mean height, which is exact for a plane triangle. The absolute value
            // makes the area independent of the direction of the corners, so the sign comes from
            // the heights alone: 200 m² at -2 m adds -400 m³, a cut.
            volume += 0.5 * std::fabs((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0])) *
                      (z[0] + z[1] + z[2]) / 3.0;
        }
        return volume;
    }

    KxRecordingFeedback feedback;
    KxDtmVolumes run;
    // Has to stand before the facade below, which is constructed with its address.
    KxPointArray target{1000, 0};
    KxDtmFacade model{&target};
    bool ran = false;
    bool added = false;
    bool built = false;
    // Stays -1 when Shape was not reached, so a test that expects 0 also proves that the shaping
    // took place.
    std::int64_t failed = -1;
};

// Options for a run without an earlier survey, where the horizontal plane at this height takes its
// place.
KxDtmVolumes::Options PlaneAt(double height)
{
    KxDtmVolumes::Options options;
    options.earlierHeight = height;
    return options;
}

// The difference is 5 + 0.1 x - 6.5 = 0.1 x - 1.5, from -1.5 m at x = 0 to +1.5 m at x = 30, so
// the zero line is x = 15, midway between two grid columns.
TEST(KxDtmDifference, ATiltedPlaneAgainstAPlaneGivesTheDifferenceEverywhereAndItsZeroLineAsBreakline)
{
    Survey later(Grid(30.0, 10.0), [](double x, double) { return 5.0 + 0.1 * x; }, QStringLiteral("B"));
    ASSERT_TRUE(later.built);
    // A breakline of the later survey along y = 10 is carried over, split where the zero line crosses it.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(later.Base().SetLineInfoAt(later.Number(10.0 * i, 10.0), later.Number(10.0 * (i + 1), 10.0),
                                             KxDtmCore::kBreakLine, nullptr),
                  1);
    DifferenceModel d(nullptr, later, PlaneAt(6.5), {});
    ASSERT_TRUE(d.ran && d.added && d.built);
    EXPECT_EQ(d.failed, 0);
    int named = 0, made = 0;
    for (std::int64_t k = 0; k < d.target.GetCount(); ++k) {
        double x = 0, y = 0, z = 0;
        // The three lowest validity bits stand for x, y and z, so a point lacking its height fails
        // here before the height is compared.
        ASSERT_EQ(d.target.GetPoint(k, &x, &y, &z) & 0x7u, 0x7u);
        EXPECT_NEAR(z, 0.1 * x - 1.5, 1e-9) << "the later surface less the plane, at " << x << " " << y;
        const QString name = d.target.GetName(k).trimmed();
        // Looking at x is enough, because the survey's columns lie at multiples of 10 and the zero
        // line at 15: there round(1.5) gives 2, and 15 is 5 m away from 20.
        const bool onSurveyPoint = std::abs(x - 10.0 * std::round(x / 10.0)) < 1e-9;
        EXPECT_EQ(name.startsWith(u'B'), onSurveyPoint) << name.toStdString();
        EXPECT_EQ(name.startsWith(QStringLiteral("DM ")), !onSurveyPoint) << name.toStdString();
        (onSurveyPoint ? named : made) += 1;
        if (!onSurveyPoint) {
            EXPECT_NEAR(x, 15.0, 1e-9) << "new points only on the zero line";
        }
    }
    EXPECT_EQ(named, 16);
    // A lower bound only, since the zero line can also meet diagonals of the triangulation between
    // the grid rows.
    EXPECT_GE(made, 4) << "the zero line crosses the grid at y = 0, 10, 20, 30 at least";
    double zeroLine = 0.0, carried = 0.0;
    for (const auto& line : d.Lines()) {
        if (std::abs(line.a.x - 15.0) < 1e-9 && std::abs(line.b.x - 15.0) < 1e-9) {
            // The whole info word is compared, so a zero line may carry no other flag. The carried
            // breakline below is tested for its one bit.
            EXPECT_EQ(line.info, KxDtmCore::kBreakLine) << "a zero line is a breakline";
            zeroLine += line.Length();
        }
        if (std::abs(line.a.y - 10.0) < 1e-9 && std::abs(line.b.y - 10.0) < 1e-9) {
            EXPECT_TRUE(line.info & KxDtmCore::kBreakLine) << line.a.x << " " << line.b.x;
            carried += line.Length();
        }
    }
    // The sum of the pieces over the full 30 m shows that the line has neither gaps nor doubled
    // pieces. The carried line reaches the same length although its middle piece is cut in two at
    // x = 15.
    EXPECT_NEAR(zeroLine, 30.0, 1e-9);
    EXPECT_NEAR(carried, 30.0, 1e-9);
    const KxDtmVolumeTotals& totals = d.run.Totals();
    // Fill and cut mirror each other about x = 15, so both sides come to about 0. The next check
    // therefore pins the fill by itself: a wedge 15 m wide, 30 m long and 1.5 m high at its edge
    // holds 337.5 m³.
    EXPECT_NEAR(d.Balance(), totals.plusVolume - totals.minusVolume, 1e-9) << "the model's prisms are the run's";
    EXPECT_NEAR(totals.plusVolume, 15.0 * 30.0 * 1.5 / 2.0, 1e-9);
}

TEST(KxDtmDifference, AnAddedPointCarriesTheHighestRankOfItsLinesUntilTheMerge)
{
    // The later survey above the plane everywhere (no zero line), with a breakline along y = 10: its inner points
    // keep rank 3 (breakline), the other inner points rank 1 (ordinary lines), in user slot 3 until the merge.
    Survey later(Grid(30.0, 10.0), [](double x, double) { return 5.0 + 0.1 * x; }, QStringLiteral("B"));
    ASSERT_TRUE(later.built);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(later.Base().SetLineInfoAt(later.Number(10.0 * i, 10.0), later.Number(10.0 * (i + 1), 10.0),
                                             KxDtmCore::kBreakLine, nullptr),
                  1);
    KxRecordingFeedback feedback;
    // The steps are called one by one here, because DifferenceModel merges in its constructor and
    // the ranks would be gone before they could be read.
    KxDtmVolumes run(later.Base(), nullptr, PlaneAt(1.0));
    ASSERT_EQ(run.Run(feedback), 1);
    KxDtmDifference difference(nullptr, later.Base(), run, {});
    KxPointArray target(1000, 0);
    ASSERT_EQ(difference.AddPoints(target, feedback), 1);
    ASSERT_EQ(target.GetCount(), 16);
    // Searches by position, so the test does not depend on the order in which AddPoints stores the
    // points. The result -1 for a position without a point differs from the ranks expected below.
    const auto rankAt = [&target](double x, double y) -> std::int64_t {
        for (std::int64_t k = 0; k < target.GetCount(); ++k) {
            double px = 0, py = 0, pz = 0;
            target.GetPoint(k, &px, &py, &pz);
            if (std::abs(px - x) < 1e-9 && std::abs(py - y) < 1e-9)
                return static_cast<std::int64_t>(target.GetUserData(k, 3));
        }
        return -1;
    };
    // The points at y = 10 lie on the breakline and those at y = 20 touch ordinary lines only.
    // Points on the hull are left out.
    const struct
    {
        double x, y;
        std::int64_t rank;
    } inner[] = {{10.0, 10.0, 3}, {20.0, 10.0, 3}, {10.0, 20.0, 1}, {20.0, 20.0, 1}};
    for (const auto& point : inner)
        EXPECT_EQ(rankAt(point.x, point.y), point.rank) << point.x << " " << point.y;
    KxDtmDifference::MergePoints(target, KxCoreServices::Get().GetTolerance(0, 0), feedback);
    for (std::int64_t k = 0; k < target.GetCount(); ++k)
        EXPECT_EQ(target.GetUserData(k, 3), 0u) << "the merge clears the ranks, point " << k;
}

TEST(KxDtmDifference, WithoutNewPointsOnlyTheSurveysPointsAreTaken)
{
    Survey later(Grid(30.0, 10.0), [](double x, double) { return 5.0 + 0.1 * x; }, QStringLiteral("B"));
    KxDtmDifference::Options options;
    options.newPoints = false;
    // Has to exist before the model, whose constructor does all the work, so that the lines
    // written during the run are recorded.
    KxRecordingTrace trace;
    // The plane at 6.5 m is the one whose zero line at x = 15 yields new points under the default
    // options. That just the 16 survey points remain is therefore the effect of newPoints = false.
    DifferenceModel d(nullptr, later, PlaneAt(6.5), options);
    ASSERT_TRUE(d.ran && d.added && d.built);
    ASSERT_EQ(d.target.GetCount(), 16);
    // While tracing the points are listed before and after they are merged.
    const QStringList& lines = trace.Lines();
    // indexOf looks for the complete line and returns -1 when it is absent. The assertion after it
    // also guards the index before + 1 used further down.
    const qsizetype before = lines.indexOf(QStringLiteral("Dtm.BuildDifferenceModel() List points before Merge 16"));
    ASSERT_GE(before, 0) << lines.join(u'\n').toStdString();
    // One heading and 16 point lines make up the first list, so the second begins 17 lines later.
    // Its count of 16 shows that the merge dropped no point.
    EXPECT_EQ(lines.indexOf(QStringLiteral("Dtm.BuildDifferenceModel() List points 16")), before + 17);
    EXPECT_TRUE(lines[before + 1].endsWith(QStringLiteral("0.0000         0.0000     -1.50000")))
        << lines[before + 1].toStdString();
    for (std::int64_t k = 0; k < d.target.GetCount(); ++k)
        EXPECT_TRUE(d.target.GetName(k).trimmed().startsWith(u'B')) << d.target.GetName(k).toStdString();
}

TEST(KxDtmDifference, PointsTakeTheLaterSurveysNameThenTheEarliersThenANewOne)
{
    // Both surveys share the corners (the later's taken first); only the earlier has the middle point, and the
    // later's diagonal crosses the earlier's diagonals in new points. 10 m against 12 m: the difference is -2.
    Survey earlier({{0, 0}, {20, 0}, {0, 20}, {20, 20}, {10, 10}}, [](double, double) { return 12.0; },
                   QStringLiteral("A"));
    Survey later({{0, 0}, {20, 0}, {0, 20}, {20, 20}}, [](double, double) { return 10.0; }, QStringLiteral("B"));
    ASSERT_TRUE(earlier.built && later.built);
    DifferenceModel d(&earlier, later, {}, {});
    ASSERT_TRUE(d.ran && d.added && d.built);
    int fromLater = 0, fromEarlier = 0, made = 0;
    for (std::int64_t k = 0; k < d.target.GetCount(); ++k) {
        double x = 0, y = 0, z = 0;
        d.target.GetPoint(k, &x, &y, &z);
        EXPECT_NEAR(z, -2.0, 1e-9);
        const QString name = d.target.GetName(k).trimmed();
        // The mask covers the seven lowest bits, so besides having x, y and z set, the point must
        // have the next four bits clear.
        EXPECT_EQ(d.target.GetValidity(k) & 0x7fu, 0x7u) << "position and height: " << name.toStdString();
        if (name.startsWith(u'B')) {
            ++fromLater;
            EXPECT_TRUE((x == 0.0 || x == 20.0) && (y == 0.0 || y == 20.0)) << name.toStdString();
        } else if (name == QStringLiteral("A5")) {
            ++fromEarlier;
            EXPECT_EQ(x, 10.0);
            EXPECT_EQ(y, 10.0);
        } else {
            ++made;
            EXPECT_TRUE(name.startsWith(QStringLiteral("DM "))) << name.toStdString();
        }
    }
    EXPECT_EQ(fromLater, 4);
    EXPECT_EQ(fromEarlier, 1);
    // Either diagonal of the 20 m square passes through (10, 10), so this holds whichever one the
    // triangulation picks.
    EXPECT_EQ(made, 0) << "the later diagonal runs through the middle point, where the overlaps meet";
    // 20 m x 20 m x -2 m = -800 m³.
    EXPECT_NEAR(d.Balance(), -800.0, 1e-9);
}

TEST(KxDtmDifference, ADifferenceBelowHalfAMillimetreBecomesExactlyZero)
{
    // The first two shifts lie below 0.5 mm on either side of zero and have to vanish, while 0.6
    // mm lies just above and has to be kept.
    for (const double shift : {0.0004, -0.0004, 0.0006}) {
        SCOPED_TRACE(shift);
        Survey later(Grid(20.0, 10.0), [shift](double, double) { return 10.0 + shift; }, QStringLiteral("B"));
        DifferenceModel d(nullptr, later, PlaneAt(10.0), {});
        ASSERT_TRUE(d.ran && d.built);
        for (std::int64_t k = 0; k < d.target.GetCount(); ++k) {
            // z starts at 1.0, so a height that was not written cannot pass for the expected zero.
            double x = 0, y = 0, z = 1.0;
            d.target.GetPoint(k, &x, &y, &z);
            if (std::abs(shift) < 5e-4)
                EXPECT_EQ(z, 0.0);
            else
                EXPECT_NEAR(z, shift, 1e-9);
        }
    }
}

TEST(KxDtmDifference, TheEarlierSurveysLShapedBorderHidesTheNotchAndBordersTheRest)
{
    // The earlier survey covers [0, 20]² on a 5 m grid, its outer border the L without the notch x > 10, y > 10.
    Survey earlier(Grid(20.0, 5.0), [](double, double) { return 10.0; }, QStringLiteral("A"));
    ASSERT_TRUE(earlier.built);
    // The margin keeps lines that run along x = 10 or y = 10 out of the notch, as those form its
    // border.
    auto inNotch = [](const KxPoint& p) { return p.x > 10.0 + 1e-9 && p.y > 10.0 + 1e-9; };
    // Recognises the six sides of the L. At x = 10 and y = 10 the farther end decides: the grid
    // line from (10, 5) to (10, 10) has ymax = 10 and lies inside the L, the one from (10, 10) to
    // (10, 15) is border.
    auto onRing = [](const KxPoint& a, const KxPoint& b) {
        const bool vertical = std::abs(a.x - b.x) < 1e-9, horizontal = std::abs(a.y - b.y) < 1e-9;
        const double x = a.x, y = a.y, ymax = std::max(a.y, b.y), xmax = std::max(a.x, b.x);
        return (vertical && (x == 0.0 || (x == 20.0 && ymax <= 10.0) || (x == 10.0 && ymax > 10.0))) ||
               (horizontal && (y == 0.0 || (y == 20.0 && xmax <= 10.0) || (y == 10.0 && xmax > 10.0)));
    };
    std::int64_t count = 0;
    const std::int64_t* table = earlier.Base().GetLineTable(&count);
    for (std::int64_t r = 0; r < count; ++r) {
        const KxPoint a = earlier.Base().GetPoint(table[5 * r] - 1), b = earlier.Base().GetPoint(table[5 * r + 1] - 1);
        const KxPoint mid(0.5 * (a.x + b.x), 0.5 * (a.y + b.y));
        if (onRing(a, b))
            earlier.Base().SetLineInfo(r + 1, KxDtmCore::kOuterBorder);
        else if (inNotch(mid))
            earlier.Base().SetLineInfo(r + 1, KxDtmCore::kOutside);
    }
    Survey later({{0, 0}, {20, 0}, {0, 20}, {20, 20}, {3.3, 6.1}, {7.7, 2.9}, {16.2, 4.4}, {4.1, 16.8}},
                 [](double, double) { return 8.0; }, QStringLiteral("B"));
    KxDtmVolumes::Options volumes;
    // The run and the difference model take separate flags for the border. Both are set so that
    // volumes and model cover the same area.
    volumes.borderEarlier = true;
    KxDtmDifference::Options options;
    options.borderEarlier = true;
    DifferenceModel d(&earlier, later, volumes, options);
    ASSERT_TRUE(d.ran && d.built);
    EXPECT_EQ(d.failed, 0);
    double border = 0.0;
    int hidden = 0;
    for (const auto& line : d.Lines()) {
        if (inNotch(line.Mid())) {
            // Comparing with the constant, instead of testing for non-zero, demands all the bits
            // of kOutside.
            EXPECT_EQ(line.info & KxDtmCore::kOutside, KxDtmCore::kOutside) << line.a.x << " " << line.a.y;
            // Counted so that the checks on the notch cannot pass merely because no line runs
            // through it.
            ++hidden;
        } else {
            EXPECT_FALSE(line.info & KxDtmCore::kHidden) << line.a.x << " " << line.a.y << " " << line.b.x << " "
                                                         << line.b.y;
        }
        if (line.info & KxDtmCore::kOuterBorder) {
            EXPECT_TRUE(onRing(line.a, line.b)) << line.a.x << " " << line.a.y << " " << line.b.x << " " << line.b.y;
            border += line.Length();
        }
    }
    EXPECT_GT(hidden, 0) << "the hull of the L's points spans the notch";
    // 20 + 10 + 10 + 10 + 10 + 20 = 80 m. Together with the test of the position above, this shows
    // the border to be complete.
    EXPECT_NEAR(border, 80.0, 1e-9) << "the L's perimeter";
    // The L covers 400 - 100 = 300 m² and the difference is 8 - 10 = -2 m, which gives -600 m³.
    EXPECT_NEAR(d.Balance(), -2.0 * 300.0, 1e-6) << "hidden triangles hold no difference";
}

TEST(KxDtmDifference, TheLaterSurveysHoleStaysAHoleWhenHolesAreExcluded)
{
    // The later survey on a 10 m grid over [0, 30]² with its middle cell as a hole, 1 m above the plane at 4 m.
    Survey later(Grid(30.0, 10.0), [](double, double) { return 5.0; }, QStringLiteral("B"));
    ASSERT_TRUE(later.built);
    auto inCell = [](const KxPoint& p) { return p.x > 10.0 + 1e-9 && p.x < 20.0 - 1e-9 && p.y > 10.0 + 1e-9 &&
                                                p.y < 20.0 - 1e-9; };
    // Exact comparisons work here because the grid's coordinates are sums of whole tens, which a
    // double holds without rounding.
    auto onCell = [](const KxPoint& a, const KxPoint& b) {
        const double lo = 10.0, hi = 20.0;
        const bool vertical = a.x == b.x && (a.x == lo || a.x == hi) && std::min(a.y, b.y) >= lo && std::max(a.y, b.y) <= hi;
        const bool horizontal = a.y == b.y && (a.y == lo || a.y == hi) && std::min(a.x, b.x) >= lo && std::max(a.x, b.x) <= hi;
        return vertical || horizontal;
    };
    std::int64_t count = 0;
    const std::int64_t* table = later.Base().GetLineTable(&count);
    for (std::int64_t r = 0; r < count; ++r) {
        const KxPoint a = later.Base().GetPoint(table[5 * r] - 1), b = later.Base().GetPoint(table[5 * r + 1] - 1);
        // The four sides of the cell become the hole's border. What remains with its midpoint
        // strictly inside is the cell's diagonal.
        if (onCell(a, b))
            later.Base().SetLineInfo(r + 1, KxDtmCore::kHoleBorder);
        else if (inCell(KxPoint(0.5 * (a.x + b.x), 0.5 * (a.y + b.y))))
            later.Base().SetLineInfo(r + 1, KxDtmCore::kInHole);
    }
    // Both passes use the same survey with its marks in place, so the second shows that a marked
    // hole has no effect unless the options ask for it.
    for (const bool exclude : {true, false}) {
        SCOPED_TRACE(exclude);
        KxDtmVolumes::Options volumes = PlaneAt(4.0);
        volumes.excludeHolesLater = exclude;
        KxDtmDifference::Options options;
        options.holesLater = exclude;
        DifferenceModel d(nullptr, later, volumes, options);
        ASSERT_TRUE(d.ran && d.built);
        double ring = 0.0;
        int inside = 0;
        for (const auto& line : d.Lines()) {
            if (inCell(line.Mid())) {
                ++inside;
                EXPECT_EQ(line.info & KxDtmCore::kInHole, exclude ? KxDtmCore::kInHole : 0);
            }
            if (line.info & KxDtmCore::kHoleBorder) {
                EXPECT_TRUE(onCell(line.a, line.b)) << line.a.x << " " << line.a.y << " " << line.b.x << " " << line.b.y;
                ring += line.Length();
            }
        }
        EXPECT_GT(inside, 0);
        // The ring is four sides of 10 m. Without exclusion the model may have no hole border at
        // all.
        EXPECT_NEAR(ring, exclude ? 40.0 : 0.0, 1e-9);
        // At a height of 1 m the volume equals the area: 30 x 30 = 900, less the 10 x 10 cell when
        // the hole is excluded.
        EXPECT_NEAR(d.Balance(), exclude ? 800.0 : 900.0, 1e-9);
    }
}

TEST(KxDtmDifference, APathGainsThePointsOnItInOrderAndARingMapsOntoTheModel)
{
    // Model points at x = 0..4 on y = 0 (and two off the line); the path from the first to the last.
    Survey m({{0, 0}, {1, 0.0004}, {2, -0.0006}, {3, 0}, {3.0003, 0}, {4, 0}, {2, 3}, {2, -3}},
             [](double, double) { return 0.0; }, QStringLiteral("P"));
    ASSERT_TRUE(m.built);
    KxDtmBase& base = m.Base();
    struct Case
    {
        double tolerance;
        std::vector<double> expectedX;
    } const cases[] = {
        {5e-4, {0, 1, 3, 4}},     // 2 lies 0.6 mm off the line, 3.0003 within 0.5 mm of 3 along it
        {1e-3, {0, 1, 2, 3, 4}},  // 2 within 1 mm
        {-1.0, {0, 3, 3.0003, 4}}, // a negative tolerance is 1e-6 m
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tolerance);
        // Built anew for each tolerance, because InsertPointsOnPath changes the path in place.
        std::vector<std::int64_t> path{m.Number(0, 0), m.Number(4, 0)};
        // Index 0 means that no model line joins the two points. This is a precondition of the
        // cases: a path along an existing line gains no points, as the check after the loop shows.
        ASSERT_EQ(base.GetLineIndex(path[0], path[1]), 0);
        base.InsertPointsOnPath(path, c.tolerance);
        // Asserted first, as the loop below uses one index for both lists.
        ASSERT_EQ(path.size(), c.expectedX.size());
        for (std::size_t k = 0; k < path.size(); ++k)
            EXPECT_NEAR(base.GetPoint(path[k] - 1).x, c.expectedX[k], 1e-3) << k;
    }
    std::vector<std::int64_t> joined{m.Number(0, 0), m.Number(2, 3)};
    ASSERT_NE(base.GetLineIndex(joined[0], joined[1]), 0);
    base.InsertPointsOnPath(joined, 1e-3);
    EXPECT_EQ(joined.size(), 2u) << "a model line is left as it is";

    // A ring of another model: a vertex on a model point becomes it, one twice in a row once, one elsewhere free.
    Survey other({{0, 0.0005}, {0.0004, 0}, {2, 3}, {9, 9}}, [](double, double) { return 0.0; }, QStringLiteral("Q"));
    std::vector<KxDtmPoint> ring{KxDtmPoint(1), KxDtmPoint(2), KxDtmPoint(3), KxDtmPoint(4)};
    // Vertices 1 and 2 both lie within 1 mm of the model point at the origin and collapse into
    // one. Vertex 3 falls on (2, 3), vertex 4 stays free, and the first is repeated at the end, so
    // four entries come back.
    ASSERT_EQ(base.MapRingToModel(ring, other.Base(), 0.001), 4);
    EXPECT_EQ(ring[0].index, m.Number(0, 0));
    EXPECT_EQ(ring[1].index, m.Number(2, 3));
    // Index 0 marks a vertex that is not a model point, so its position has to carry the place,
    // here (9, 9).
    EXPECT_EQ(ring[2].index, 0);
    EXPECT_NEAR(ring[2].position.x, 9.0, 1e-9);
    EXPECT_EQ(ring[3].index, ring[0].index) << "closed again";
}
} // namespace kxdtmdifferencetest
