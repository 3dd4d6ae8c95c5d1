// The triangulation core against CGAL's constrained Delaunay triangulation of the same points and
// break lines (CGAL works with exact predicates on the same rounded coordinates). Both nets must join
// the same points (exact twins once), have the same convex hull, the same numbers of lines and
// triangles (V - E + F = 1 over the finite triangles), cover the same area, and hold every break line
// as an edge. The nets themselves may differ: the core chooses diagonals by length or triangle quality,
// not by the empty-circle test, so Delaunay-ness is not compared.
//
// Degenerate input (twins, collinear points, crossing break lines, a break line through a point or to
// a point left out of the net) must give a clear result: a planar net or a reported failure, never a
// crash or a hang.

#include "KxDtmFixture.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace
{
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, CGAL::Default, CGAL::Exact_predicates_tag>;
using Segment = std::pair<std::int64_t, std::int64_t>;

// What both triangulations are compared by; points are our point numbers.
struct NetSummary
{
    std::set<std::int64_t> points;
    std::vector<std::int64_t> hull; // cyclic, from its smallest number, towards the smaller neighbour
    std::int64_t edges = 0;
    std::int64_t triangles = 0;
    double area = 0.0; // m²
    std::set<Segment> forced;
};

std::vector<std::int64_t> NormalisedCycle(std::vector<std::int64_t> cycle)
{
    if (cycle.size() < 3)
        return cycle;
    std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
    if (cycle.back() < cycle[1])
        std::reverse(cycle.begin() + 1, cycle.end());
    return cycle;
}

Segment Ordered(std::int64_t a, std::int64_t b)
{
    return {std::min(a, b), std::max(a, b)};
}

bool Same(const KxPoint& p, const KxPoint& q)
{
    return p.x == q.x && p.y == q.y;
}

Kernel::Point_2 Cgal(const KxPoint& p)
{
    return {p.x, p.y};
}

double DistanceToSegment(const KxPoint& p, const KxPoint& a, const KxPoint& b)
{
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
    return std::hypot(p.x - a.x - t * ex, p.y - a.y - t * ey);
}

// The distance (m) from the segment between the points numbered a and b to the nearest other point.
double Clearance(const std::vector<KxPoint>& points, std::int64_t a, std::int64_t b)
{
    const KxPoint pa = points[a - 1], pb = points[b - 1];
    double nearest = 1e100;
    for (const KxPoint& p : points)
        if (!Same(p, pa) && !Same(p, pb))
            nearest = std::min(nearest, DistanceToSegment(p, pa, pb));
    return nearest;
}

// Exactly: p lies on the segment a-b between its ends.
bool InsideSegment(const KxPoint& p, const KxPoint& a, const KxPoint& b)
{
    return CGAL::collinear(Cgal(a), Cgal(p), Cgal(b)) &&
           CGAL::collinear_are_strictly_ordered_along_line(Cgal(a), Cgal(p), Cgal(b));
}

// Exactly: the segments cross in the interior of both.
bool CrossProperly(const KxPoint& a, const KxPoint& b, const KxPoint& c, const KxPoint& d)
{
    const auto side = [](const KxPoint& p, const KxPoint& q, const KxPoint& r) {
        return static_cast<int>(CGAL::orientation(Cgal(p), Cgal(q), Cgal(r)));
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// CGAL's constrained Delaunay triangulation of the model points (index = point number - 1) with the
// segments as constraints. A vertex stands for the first point number at its position.
NetSummary CgalNet(const std::vector<KxPoint>& points, const std::vector<Segment>& segments)
{
    std::map<std::pair<double, double>, std::int64_t> numberAt;
    std::vector<Kernel::Point_2> input;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (numberAt.emplace(std::pair{points[k].x, points[k].y}, std::int64_t(k + 1)).second)
            input.emplace_back(points[k].x, points[k].y);
    }
    Cdt cdt;
    cdt.insert(input.begin(), input.end());
    const auto number = [&](Cdt::Vertex_handle v) { return numberAt.at({v->point().x(), v->point().y()}); };
    std::map<std::int64_t, Cdt::Vertex_handle> vertex;
    for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v)
        vertex[number(v)] = v;
    for (const auto& [a, b] : segments)
        cdt.insert_constraint(vertex.at(a), vertex.at(b));

    NetSummary net;
    for (const auto& [n, v] : vertex)
        net.points.insert(n);
    auto around = cdt.incident_vertices(cdt.infinite_vertex());
    const auto first = around;
    do {
        net.hull.push_back(number(around));
    } while (++around != first);
    net.hull = NormalisedCycle(net.hull);
    for (auto e = cdt.finite_edges_begin(); e != cdt.finite_edges_end(); ++e) {
        ++net.edges;
        if (cdt.is_constrained(*e)) {
            const auto face = e->first;
            net.forced.insert(Ordered(number(face->vertex(Cdt::cw(e->second))),
                                      number(face->vertex(Cdt::ccw(e->second)))));
        }
    }
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
        ++net.triangles;
        net.area += std::fabs(cdt.triangle(f).area());
    }
    return net;
}

enum class Layout
{
    Random,         // uniform over 1 km at Gauss-Krüger coordinates
    Grid,           // 10 m grid, 40 x 25
    GridTwice,      // the grid with every point entered twice
    RotatedGrid,    // the grid turned by 30 gon, rounded to 0.1 mm
    Circle,         // on a circle of 100 m, rounded, with its centre
    LineAndApex,    // 300 points on one line and one point beside it
    Clusters,       // tight clusters of 0.5 m far apart
    Dense,          // uniform over 5 m, so that the 0.1 mm rounding makes near-collinear triples common
    Twins,          // uniform over 1 km, every third point entered three times
};

struct OracleCase
{
    const char* name;
    Layout layout;
    int count;
    unsigned seed;
    int chains;       // break-line polylines of up to five legs
    double clearance; // m a break line keeps from other points; 0: it only passes through none
    int mode;         // swap criterion
};

void PrintTo(const OracleCase& c, std::ostream* os)
{
    *os << c.name << " mode " << c.mode;
}

class KxDtmCgalTest : public KxDtmFixture
{
protected:
    void Add(double x, double y)
    {
        const std::u16string name = QString::number(++m_number).toStdU16String();
        store.AddPoint(name.c_str(), x, y, 0.0, 0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
    }

    void AddLayout(Layout layout, int count, std::mt19937_64& random)
    {
        const double e0 = 3500000.0, n0 = 5400000.0;
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        store.InitFastLoad();
        switch (layout) {
        case Layout::Random:
        case Layout::Dense:
        case Layout::Twins: {
            const double size = layout == Layout::Dense ? 5.0 : 1000.0;
            for (int k = 0; k < count; ++k) {
                const double x = e0 + size * unit(random), y = n0 + size * unit(random);
                for (int copy = 0; copy < (layout == Layout::Twins && k % 3 == 0 ? 3 : 1); ++copy)
                    Add(x, y);
            }
            break;
        }
        case Layout::Grid:
        case Layout::GridTwice:
        case Layout::RotatedGrid: {
            const double turn = layout == Layout::RotatedGrid ? 30.0 * std::numbers::pi / 200.0 : 0.0;
            for (int copy = 0; copy < (layout == Layout::GridTwice ? 2 : 1); ++copy)
                for (int i = 0; i < 40; ++i)
                    for (int j = 0; j < 25; ++j)
                        Add(e0 + 10.0 * (i * std::cos(turn) - j * std::sin(turn)),
                            n0 + 10.0 * (i * std::sin(turn) + j * std::cos(turn)));
            break;
        }
        case Layout::Circle:
            Add(e0, n0);
            for (int k = 0; k < count; ++k) {
                const double angle = 2.0 * std::numbers::pi * k / count;
                Add(e0 + 100.0 * std::cos(angle), n0 + 100.0 * std::sin(angle));
            }
            break;
        case Layout::LineAndApex:
            for (int k = 0; k < count; ++k)
                Add(e0 + 3.0 * k, n0 + 2.0 * k);
            Add(e0 + 200.0, n0 + 500.0);
            break;
        case Layout::Clusters:
            for (int k = 0; k < count; ++k) {
                const double cx = 200.0 * (k % 5), cy = 300.0 * (k % 3);
                Add(e0 + cx + 0.5 * unit(random), n0 + cy + 0.5 * unit(random));
            }
            break;
        }
        store.FinishFastLoad(KxFeedback::Default());
    }

    std::vector<KxPoint> ModelPoints()
    {
        std::vector<KxPoint> points;
        for (std::int64_t k = 0; k < store.DtmSubset().GetCount(); ++k)
            points.push_back(model.GetPoint(k));
        return points;
    }

    // Break-line polylines between joined points: no leg crosses another, none passes through or within
    // the clearance of a point other than its ends, and legs are at most a tenth of the extent long.
    std::vector<Segment> BreakLines(int chains, double clearance, std::mt19937_64& random)
    {
        const std::vector<KxPoint> points = ModelPoints();
        std::vector<std::int64_t> joined;
        for (std::int64_t p = 1; p <= static_cast<std::int64_t>(points.size()); ++p)
            if (model.GetLineIndex(p))
                joined.push_back(p);
        KxRect extent;
        store.DtmSubset().GetMinMaxRect(&extent);
        const double reach = 0.1 * std::max(extent.Width(), extent.Height());
        std::uniform_int_distribution<std::size_t> pick(0, joined.size() - 1);
        std::vector<Segment> segments;
        const auto fits = [&](std::int64_t a, std::int64_t b) {
            const KxPoint pa = points[a - 1], pb = points[b - 1];
            if (a == b || pa.DistTo(pb) > reach || std::count(segments.begin(), segments.end(), Ordered(a, b)))
                return false;
            const auto runsThrough = [&](const KxPoint& p) {
                return !Same(p, pa) && !Same(p, pb) && InsideSegment(p, pa, pb);
            };
            if (Clearance(points, a, b) < clearance || std::any_of(points.begin(), points.end(), runsThrough))
                return false;
            return std::none_of(segments.begin(), segments.end(), [&](const Segment& s) {
                return CrossProperly(pa, pb, points[s.first - 1], points[s.second - 1]);
            });
        };
        for (int chain = 0; chain < chains; ++chain) {
            std::int64_t from = joined[pick(random)];
            for (int leg = 0; leg < 5; ++leg) {
                std::int64_t to = 0;
                for (int attempt = 0; attempt < 2000 && !to; ++attempt) {
                    const std::int64_t candidate = joined[pick(random)];
                    to = fits(from, candidate) ? candidate : 0;
                }
                if (!to)
                    break;
                segments.push_back(Ordered(from, to));
                from = to;
            }
        }
        return segments;
    }

    // Forces the segments in turn and marks them as break lines, as the terrain model does. A segment
    // that passes a point closer than the coordinate tolerance runs through it: it is reported and left
    // out. Every other one is built without a message. The built segments are returned.
    std::vector<Segment> Force(const std::vector<Segment>& segments)
    {
        const std::vector<KxPoint> points = ModelPoints();
        const double tol = app.GetTolerance(0, 0);
        std::vector<Segment> built;
        modal.onAnyBox(1);
        for (const auto& [a, b] : segments) {
            const auto boxes = modal.boxes().size();
            EXPECT_EQ(model.TriangulateLine(a, b, nullptr, 1, nullptr, KxFeedback::Default()), 1) << a << "-" << b;
            const std::int64_t line = model.GetLineIndex(a, b);
            if (!line) {
                EXPECT_EQ(modal.boxes().size(), boxes + 1) << a << "-" << b << " is neither built nor reported";
                EXPECT_LT(Clearance(points, a, b), tol) << a << "-" << b << " keeps clear of every point";
                continue;
            }
            EXPECT_EQ(modal.boxes().size(), boxes) << a << "-" << b << " is built with a message";
            model.SetLineInfo(line, model.GetLineInfo(line) | KxDtmCore::kBreakLine);
            built.emplace_back(a, b);
        }
        return built;
    }

    NetSummary OurNet()
    {
        NetSummary net;
        const std::int64_t n = store.DtmSubset().GetCount();
        for (std::int64_t p = 1; p <= n; ++p)
            if (model.GetLineIndex(p))
                net.points.insert(p);
        KxIntArray hull;
        EXPECT_EQ(model.GetHull(&hull, 1, 0, 0), 1);
        net.hull.assign(hull.GetData(), hull.GetData() + hull.GetSize());
        net.hull = NormalisedCycle(net.hull);
        std::int64_t stats[5];
        net.edges = model.GetLineCount(stats);
        net.triangles = stats[4];
        std::int64_t a, b, c;
        for (std::int64_t run = model.GetNextTriangle(&a, &b, &c, 1, nullptr); run;
             run = model.GetNextTriangle(&a, &b, &c, 0, nullptr))
            net.area += std::fabs(model.GetTriangleArea(a + 1, b + 1, c + 1));
        for (const auto& line : TableOf())
            if (line[4] & KxDtmCore::kBreakLine)
                net.forced.insert({line[0], line[1]});
        return net;
    }

    static void ExpectSameNet(const NetSummary& ours, const NetSummary& cgal)
    {
        EXPECT_EQ(ours.points, cgal.points);
        EXPECT_EQ(ours.hull, cgal.hull);
        EXPECT_EQ(ours.edges, cgal.edges);
        EXPECT_EQ(ours.triangles, cgal.triangles);
        const auto v = static_cast<std::int64_t>(ours.points.size());
        EXPECT_EQ(v - ours.edges + ours.triangles, 1) << "Euler count";
        EXPECT_NEAR(ours.area, cgal.area, 1e-9 * cgal.area);
        EXPECT_EQ(ours.forced, cgal.forced);
    }

    int m_number = 0;
};

class KxDtmCgalOracleTest : public KxDtmCgalTest, public ::testing::WithParamInterface<OracleCase>
{
};
} // namespace

TEST_P(KxDtmCgalOracleTest, SameInvariantsAsCgal)
{
    const OracleCase& c = GetParam();
    std::mt19937_64 random(c.seed);
    AddLayout(c.layout, c.count, random);
    ASSERT_EQ(model.TriangulateAll(c.mode, KxFeedback::Default(), 0.0, 0), 1);
    const std::vector<Segment> segments = BreakLines(c.chains, c.clearance, random);
    ASSERT_EQ(c.chains > 0, !segments.empty());
    const std::vector<Segment> built = Force(segments);
    const NetSummary ours = OurNet();
    ExpectSameNet(ours, CgalNet(ModelPoints(), built));
    ExpectPlanarNet(static_cast<std::int64_t>(ours.points.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Sets, KxDtmCgalOracleTest,
    ::testing::Values(OracleCase{"random", Layout::Random, 3000, 1, 0, 1e-3, 0},
                      OracleCase{"random", Layout::Random, 3000, 2, 40, 1e-3, 0},
                      OracleCase{"random", Layout::Random, 3000, 3, 40, 1e-3, 1},
                      OracleCase{"random", Layout::Random, 3000, 4, 40, 1e-3, 2},
                      OracleCase{"dense", Layout::Dense, 3000, 5, 0, 0.0, 0},
                      OracleCase{"dense", Layout::Dense, 3000, 6, 40, 0.0, 1},
                      OracleCase{"dense", Layout::Dense, 10000, 15, 40, 0.0, 2},
                      OracleCase{"twins", Layout::Twins, 2000, 16, 30, 1e-3, 0},
                      // Sets on which a forced segment once removed the outer border, or a break line,
                      // behind one of its ends.
                      OracleCase{"dense", Layout::Dense, 4000, 123, 80, 0.0, 0},
                      OracleCase{"twins", Layout::Twins, 1500, 150, 60, 0.0, 0},
                      // A set on which a segment through a point within the tolerance once lost two
                      // triangles.
                      OracleCase{"rotated grid", Layout::RotatedGrid, 0, 137, 60, 0.0, 2},
                      OracleCase{"grid", Layout::Grid, 0, 7, 0, 0.0, 0},
                      OracleCase{"grid", Layout::Grid, 0, 8, 30, 0.0, 0},
                      OracleCase{"grid", Layout::Grid, 0, 9, 30, 0.0, 1},
                      OracleCase{"grid twice", Layout::GridTwice, 0, 10, 30, 0.0, 0},
                      OracleCase{"rotated grid", Layout::RotatedGrid, 0, 11, 30, 0.0, 2},
                      OracleCase{"circle", Layout::Circle, 400, 12, 10, 0.0, 0},
                      OracleCase{"line and apex", Layout::LineAndApex, 300, 13, 0, 0.0, 1},
                      OracleCase{"clusters", Layout::Clusters, 2000, 14, 30, 0.0, 0}),
    [](const ::testing::TestParamInfo<OracleCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name + "_" + std::to_string(info.param.seed) + "_mode" + std::to_string(info.param.mode);
    });

TEST_F(KxDtmCgalTest, CollinearInputIsReportedAndBuildsNothing)
{
    struct Case
    {
        const char* name;
        int count;
        double dx, dy; // m between neighbours
        int copies;
    };
    const Case cases[] = {
        {"east-west", 50, 1.0, 0.0, 1},         {"north-south", 50, 0.0, 1.0, 1}, {"diagonal", 20000, 3.0, 2.0, 1},
        {"twins on a line", 30, 0.5, 0.25, 2}, {"one spot", 20, 0.0, 0.0, 1},
    };
    modal.onAnyBox(1);
    for (const Case& c : cases) {
        KxPointArray points(1000, 0);
        KxTestDtm net(&points);
        points.InitFastLoad();
        for (int k = 0; k < c.count; ++k)
            for (int copy = 0; copy < c.copies; ++copy)
                points.AddPoint(QString::number(c.copies * k + copy + 1).toStdU16String().c_str(), 100.0 + c.dx * k,
                                200.0 + c.dy * k, 0.0, 0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
        points.FinishFastLoad(KxFeedback::Default());
        const auto boxes = modal.boxes().size();
        EXPECT_EQ(net.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 0) << c.name;
        EXPECT_EQ(net.GetLineCount(), 0) << c.name;
        EXPECT_EQ(modal.boxes().size(), boxes + 1) << c.name << ": one internal-error message";
        EXPECT_EQ(points.DtmSubset().GetCount(), c.count * c.copies) << c.name << ": the subset stays";
    }
}

TEST_F(KxDtmCgalTest, ALaterBreakLineThatCrossesAnEarlierOneReplacesIt)
{
    // (0,10)-(40,20) and (10,0)-(20,40) cross between the grid points; neither passes through one.
    MakeGrid(5, 5);
    const Segment first = Ordered(P(0, 1), P(4, 2)), second = Ordered(P(1, 0), P(2, 4));
    Force({first});
    ASSERT_EQ(model.TriangulateLine(second.first, second.second, nullptr, 1, nullptr, KxFeedback::Default()), 1);
    EXPECT_GT(model.GetLineIndex(second.first, second.second), 0);
    EXPECT_EQ(model.GetLineIndex(first.first, first.second), 0);
    EXPECT_EQ(CountWith(KxDtmCore::kBreakLine), 0) << "no other line takes over the break-line word";
    EXPECT_TRUE(modal.boxes().isEmpty());
    ExpectPlanarNet(25);
}

TEST_F(KxDtmCgalTest, BreakLineThroughAPointIsReportedAndTheNetStaysWhole)
{
    // Each segment runs exactly through grid points between its ends, so it cannot be one line.
    MakeGrid(5, 5);
    const Segment cases[] = {Ordered(P(0, 0), P(4, 4)), Ordered(P(0, 2), P(4, 2)), Ordered(P(1, 0), P(3, 4)),
                             Ordered(P(2, 0), P(2, 4))};
    modal.onAnyBox(1);
    for (const auto& [a, b] : cases) {
        ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
        const auto boxes = modal.boxes().size();
        EXPECT_EQ(model.TriangulateLine(a, b, nullptr, 1, nullptr, KxFeedback::Default()), 1) << a << "-" << b;
        EXPECT_EQ(model.GetLineIndex(a, b), 0) << a << "-" << b;
        ASSERT_EQ(modal.boxes().size(), boxes + 1) << a << "-" << b;
        EXPECT_TRUE(modal.boxes().back().text.startsWith(
            QStringLiteral("Die Linie von Punkt %1 nach Punkt %2 kann nicht eingebaut werden").arg(a).arg(b)));
        ExpectPlanarNet(25);
    }
}

TEST_F(KxDtmCgalTest, BreakLineToATwinOutsideTheNetIsReportedAndChangesNothing)
{
    // A second point on the spot of grid point (20,20) stays out of the net; a segment to it, from
    // either side or from its twin, cannot be built and leaves the net as it was.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            AddDtmPoint(store, 5 * i + j + 1, 10.0 * i, 10.0 * j);
    AddDtmPoint(store, 26, 20.0, 20.0);
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    std::vector<std::int64_t> atSpot;
    for (std::int64_t p = 1; p <= store.DtmSubset().GetCount(); ++p)
        if (model.GetPoint(p - 1).x == 20.0 && model.GetPoint(p - 1).y == 20.0)
            atSpot.push_back(p);
    ASSERT_EQ(atSpot.size(), 2u);
    const std::int64_t joined = model.GetLineIndex(atSpot[0]) ? atSpot[0] : atSpot[1];
    const std::int64_t twin = atSpot[0] + atSpot[1] - joined;
    ASSERT_EQ(model.GetLineIndex(twin), 0);
    const Lines before = TableOf();
    modal.onAnyBox(2);
    for (const std::int64_t other : {std::int64_t(1), store.DtmSubset().GetCount(), joined}) {
        const auto boxes = modal.boxes().size();
        EXPECT_EQ(model.TriangulateLine(other, twin, nullptr, 1, nullptr, KxFeedback::Default()), 0) << other;
        ASSERT_EQ(modal.boxes().size(), boxes + 1) << other;
        EXPECT_TRUE(modal.boxes().back().text.contains(QStringLiteral("kann nicht eingebaut werden"))) << other;
        EXPECT_EQ(TableOf(), before) << other;
    }
}

TEST_F(KxDtmCgalTest, LinesBehindTheEndsOfASegmentStayWhenItIsForced)
{
    // Small sets found by a search over random ones, where the line that closes the fan behind an end
    // of the last segment joins the two sides of its crossing polygon without crossing it: once taken
    // for a line in the way, a hull edge there removed every outer border (with message), and a break
    // line there was swapped away.
    struct Case
    {
        std::vector<std::pair<double, double>> positions; // m
        std::vector<Segment> segments;
    };
    const Case cases[] = {
        {{{16, 29}, {21, 25}, {32, 55}, {51, 94}, {53, 81}, {53, 90}, {75, 78}}, {{2, 6}, {2, 3}, {1, 6}}},
        {{{13, 99}, {19, 63}, {25, 63}, {29, 70}, {56, 29}, {71, 44}, {72, 86}, {76, 55}, {77, 22}, {80, 0}, {87, 0},
          {88, 60}, {91, 96}, {94, 63}, {96, 27}},
         {{6, 14}, {2, 12}, {5, 6}}},
    };
    for (const Case& c : cases) {
        KxPointArray points(1000, 0);
        KxTestDtm net(&points);
        int number = 0;
        for (const auto& [x, y] : c.positions)
            AddDtmPoint(points, ++number, x, y);
        ASSERT_EQ(net.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
        std::int64_t hullEdges = 0;
        for (std::int64_t k = 1; k <= net.GetLineCount(); ++k)
            hullEdges += net.GetLineInfo(k) == KxDtmCore::kOuterBorder ? 1 : 0;
        for (const auto& [a, b] : c.segments) {
            ASSERT_EQ(net.TriangulateLine(a, b, nullptr, 1, nullptr, KxFeedback::Default()), 1) << a << "-" << b;
            const std::int64_t line = net.GetLineIndex(a, b);
            ASSERT_GT(line, 0) << a << "-" << b;
            net.SetLineInfo(line, net.GetLineInfo(line) | KxDtmCore::kBreakLine);
        }
        for (const auto& [a, b] : c.segments) {
            const std::int64_t line = net.GetLineIndex(a, b);
            ASSERT_GT(line, 0) << a << "-" << b << " went";
            EXPECT_EQ(net.GetLineInfo(line) & KxDtmCore::kBreakLine, KxDtmCore::kBreakLine) << a << "-" << b;
        }
        std::int64_t borders = 0;
        for (std::int64_t k = 1; k <= net.GetLineCount(); ++k)
            borders += (net.GetLineInfo(k) & KxDtmCore::kOuterBorder) ? 1 : 0;
        EXPECT_EQ(borders, hullEdges);
        std::int64_t stats[5];
        EXPECT_EQ(number - net.GetLineCount(stats) + stats[4], 1) << "Euler count";
        EXPECT_TRUE(modal.boxes().isEmpty());
    }
}
