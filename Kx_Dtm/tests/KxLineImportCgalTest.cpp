// The line import against CGAL's constrained Delaunay triangulation of the same points and constraints. The fixture:
// 600 points at random over 200 m x 200 m (seed 106, rounded to 1 mm, none within 0.01 m of a line), three
// breaklines whose long legs cross many triangles and one closed hole, built into the model through
// KxLineImportDialog (one run per kind) with its default insertion tolerance TOL 0.002 m. Beside them lie a point on
// a breakline leg, one 1 mm beside a 74 m leg (less than TOL beside it, so it splits the leg, though a cross product
// bound of TOL would take only points 0.027 mm beside it) and one 0.04 mm beside a 72 m leg (within TOL and the
// coordinate tolerance both).
//
// The model's net is no Delaunay net: its free lines come from the sweep with its diagonal swaps (by the shorter
// diagonal or the triangle quality), and forcing a leg swaps or re-triangulates the crossed lines without the
// empty-circle test. So the nets are compared by what both must share: the point set (every model point joined),
// the convex hull, the numbers of lines and triangles (2V - B - 2 for B hull points), the covered area, a planar net
// (each inner line between two triangles on its two sides, each hull line at one), and the constrained edges: every
// split leg is an edge of the model with the bit of its kind, and no other line carries one.

#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxProject.h"
#include "dtm/KxDtmCore.h"
#include "facade/KxDtmFacade.h"
#include "framework/ui/KxWinApp.h"
#include "linetasks/ui/KxLineImportDialog.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmBase.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace kxlineimportcgaltest
{
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, CGAL::Default, CGAL::Exact_predicates_tag>;
using Edge = std::pair<std::int64_t, std::int64_t>;

struct Position
{
    double x, y;
};

// The polylines of the fixture (m). No two cross; the hole keeps clear of the breaklines.
const std::vector<std::vector<Position>> kBreaklines = {
    {{5, 20}, {60, 35}, {120, 25}, {195, 40}},
    {{10, 180}, {80, 150}, {150, 175}, {190, 140}},
    {{170, 60}, {185, 130}},
};
const std::vector<Position> kHole = {{80, 80}, {130, 75}, {140, 120}, {100, 135}, {70, 110}, {80, 80}};
constexpr double kTolerance = 0.002;           // m, the task's default TOL
constexpr double kPositionTolerance = 0.00005; // m, the program's coordinate tolerance

Edge Ordered(std::int64_t a, std::int64_t b)
{
    return {std::min(a, b), std::max(a, b)};
}

double Orientation(const KxPoint& a, const KxPoint& b, const KxPoint& c)
{
    return static_cast<int>(
        CGAL::orientation(Kernel::Point_2(a.x, a.y), Kernel::Point_2(b.x, b.y), Kernel::Point_2(c.x, c.y)));
}

// Distance of p from the segment a-b and its position along it (m from a).
std::pair<double, double> OffsetAlong(const KxPoint& p, const KxPoint& a, const KxPoint& b)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double dx = (b.x - a.x) / length, dy = (b.y - a.y) / length;
    return {std::abs((p.y - a.y) * dx - (p.x - a.x) * dy), (p.x - a.x) * dx + (p.y - a.y) * dy};
}

// What both nets are compared by; points are model point numbers (from 1).
struct Net
{
    std::set<std::int64_t> points;
    std::set<std::int64_t> hull;
    std::set<Edge> edges;
    std::int64_t triangles = 0;
    double area = 0.0; // m²
    std::set<Edge> forced;
};

class KxLineImportCgalTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        KxDtmRegisterResources();
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        app.GetPersist()->ResetChain();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
    }
    void TearDown() override
    {
        delete host.task;
        host.task = nullptr;
        app.SetMainWnd(nullptr);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QDir::setCurrent(previousFolder);
    }

    /// A project point (and later model point) with a height on a gentle slope; its project index.
    std::int64_t Add(double x, double y)
    {
        const std::u16string text = QStringLiteral("P%1").arg(++m_number).rightJustified(16, u' ').toStdU16String();
        project->GetPointArray()->AddPoint(text.c_str(), 7, x, y, 100.0 + 0.01 * x + 0.02 * y, nullptr, nullptr, -1,
                                           nullptr, 1);
        return project->GetPointArray()->GetCount() - 1;
    }
    std::vector<std::pair<Position, Position>> Legs() const
    {
        std::vector<std::pair<Position, Position>> legs;
        for (const auto& line : kBreaklines)
            for (std::size_t k = 1; k < line.size(); ++k)
                legs.emplace_back(line[k - 1], line[k]);
        for (std::size_t k = 1; k < kHole.size(); ++k)
            legs.emplace_back(kHole[k - 1], kHole[k]);
        return legs;
    }
    /// The polyline vertices, the random points clear of every leg and the three points at legs; the model of all.
    void BuildModel()
    {
        const auto polyline = [this](const std::vector<Position>& vertices, bool closed) {
            std::vector<std::int64_t> indices;
            for (std::size_t k = 0; k + (closed ? 1 : 0) < vertices.size(); ++k)
                indices.push_back(Add(vertices[k].x, vertices[k].y));
            if (closed) indices.push_back(indices.front());
            ASSERT_GE(project->AddPolyline(QString(), indices.data(), std::int64_t(indices.size())), 0);
        };
        for (const auto& line : kBreaklines)
            polyline(line, false);
        polyline(kHole, true);
        std::mt19937_64 random(106);
        std::uniform_real_distribution<double> place(0.0, 200.0);
        const auto legs = Legs();
        for (int added = 0; added < 600;) {
            const KxPoint p{std::round(1000.0 * place(random)) / 1000.0, std::round(1000.0 * place(random)) / 1000.0};
            const bool clear = std::none_of(legs.begin(), legs.end(), [&](const auto& leg) {
                const auto [offset, along] = OffsetAlong(p, {leg.first.x, leg.first.y}, {leg.second.x, leg.second.y});
                return offset < 0.01 && along > -0.01 &&
                       along < std::hypot(leg.second.x - leg.first.x, leg.second.y - leg.first.y) + 0.01;
            });
            if (!clear) continue;
            Add(p.x, p.y);
            ++added;
        }
        // On the leg (60, 35)-(120, 25), at its middle; 1 mm beside (80, 150)-(150, 175) at its first quarter; 0.04 mm
        // beside (170, 60)-(185, 130) at two fifths of it.
        Add(90.0, 30.0);
        const auto beside = [this](Position a, Position b, double share, double offset) {
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            Add(a.x + share * (b.x - a.x) - offset * (b.y - a.y) / length,
                a.y + share * (b.y - a.y) + offset * (b.x - a.x) / length);
        };
        beside({80, 150}, {150, 175}, 0.25, 0.001);
        beside({170, 60}, {185, 130}, 0.4, 0.00004);
        dtm = dynamic_cast<KxDtmFacade*>(project->MakeFacade(KxCoorFacadeKind::Dtm));
        ASSERT_NE(dtm, nullptr);
        const std::int64_t count = project->GetPointArray()->GetCount();
        std::vector<std::int64_t> all(static_cast<std::size_t>(count));
        for (std::int64_t k = 0; k < count; ++k)
            all[std::size_t(k)] = k;
        KxRecordingFeedback silent;
        ASSERT_EQ(dtm->Triangulate(all.data(), count, 0, silent), 1);
    }
    /// The import of the project's polylines `lines` (0-based) as `kind` by OK.
    void Import(int kind, std::initializer_list<int> lines)
    {
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        host.ended = false;
        auto* dialog = new KxLineImportDialog(&host, project.base(), *dtm, kind);
        host.task = dialog;
        dialog->SetFeedback(&feedback);
        KxListCtrl* list = dialog->LineList();
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->GetItemCount(); ++row)
            list->SetCheck(row, 0);
        for (const int line : lines)
            list->SetCheck(line, 1);
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
        QStringList asked;
        for (const auto& q : feedback.Questions())
            asked << q.question.Formatted();
        ASSERT_TRUE(host.ended) << asked.join(u'\n').toStdString() << feedback.Notes().join(u'\n').toStdString();
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'\n').toStdString();
        EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
    }

    KxDtmBase& Model() { return *dtm->GetDtmBase(); }
    std::int64_t ModelPointCount() { return project->GetPointArray()->DtmSubset().GetCount(); }
    std::vector<KxPoint> ModelPoints()
    {
        std::vector<KxPoint> points;
        for (std::int64_t k = 0; k < ModelPointCount(); ++k)
            points.push_back(Model().GetPoint(k));
        return points;
    }
    /// The model point at a position (0 when none).
    std::int64_t At(const std::vector<KxPoint>& points, Position p)
    {
        for (std::size_t k = 0; k < points.size(); ++k)
            if (points[k].x == p.x && points[k].y == p.y) return std::int64_t(k + 1);
        return 0;
    }
    /// The legs of a polyline split, in their order along it, at every model point that touches the leg (less than
    /// TOL beside it and more than TOL from both ends) or that lies within the coordinate tolerance of it, where
    /// forcing the leg runs it through the point.
    std::vector<Edge> SplitLegs(const std::vector<KxPoint>& points, const std::vector<Position>& line)
    {
        std::vector<Edge> pieces;
        for (std::size_t k = 1; k < line.size(); ++k) {
            const std::int64_t a = At(points, line[k - 1]), b = At(points, line[k]);
            EXPECT_GT(a, 0);
            EXPECT_GT(b, 0);
            const KxPoint pa = points[a - 1], pb = points[b - 1];
            const double length = pa.DistTo(pb);
            std::vector<std::pair<double, std::int64_t>> on{{0.0, a}, {length, b}};
            for (std::size_t n = 0; n < points.size(); ++n) {
                if (std::int64_t(n + 1) == a || std::int64_t(n + 1) == b) continue;
                const auto [offset, along] = OffsetAlong(points[n], pa, pb);
                const bool touching = offset < kTolerance && along > kTolerance && along < length - kTolerance;
                const bool through = offset < kPositionTolerance && along > 0.0 && along < length;
                if (touching || through) on.emplace_back(along, std::int64_t(n + 1));
            }
            std::sort(on.begin(), on.end());
            for (std::size_t n = 1; n < on.size(); ++n)
                pieces.push_back(Ordered(on[n - 1].second, on[n].second));
        }
        return pieces;
    }

    Net OurNet(std::int64_t forcedBits)
    {
        Net net;
        std::int64_t count = 0;
        const std::int64_t* table = Model().GetLineTable(&count);
        for (std::int64_t k = 0; k < count; ++k) {
            const std::int64_t* line = table + 5 * k;
            net.points.insert(line[0]);
            net.points.insert(line[1]);
            net.edges.insert(Ordered(line[0], line[1]));
            if (line[4] & forcedBits) net.forced.insert(Ordered(line[0], line[1]));
        }
        KxIntArray hull;
        EXPECT_EQ(Model().GetHull(&hull, 1, 0, 0), 1);
        net.hull.insert(hull.GetData(), hull.GetData() + hull.GetSize());
        std::int64_t a, b, c;
        for (std::int64_t run = Model().GetNextTriangle(&a, &b, &c, 1, nullptr); run;
             run = Model().GetNextTriangle(&a, &b, &c, 0, nullptr)) {
            ++net.triangles;
            net.area += std::fabs(Model().GetTriangleArea(a + 1, b + 1, c + 1));
        }
        return net;
    }

    static Net CgalNet(const std::vector<KxPoint>& points, const std::vector<Edge>& constraints)
    {
        std::map<std::pair<double, double>, std::int64_t> numberAt;
        Cdt cdt;
        std::map<std::int64_t, Cdt::Vertex_handle> vertex;
        for (std::size_t k = 0; k < points.size(); ++k) {
            numberAt.emplace(std::pair{points[k].x, points[k].y}, std::int64_t(k + 1));
            vertex[std::int64_t(k + 1)] = cdt.insert(Kernel::Point_2(points[k].x, points[k].y));
        }
        for (const auto& [a, b] : constraints)
            cdt.insert_constraint(vertex.at(a), vertex.at(b));
        const auto number = [&](Cdt::Vertex_handle v) { return numberAt.at({v->point().x(), v->point().y()}); };
        Net net;
        for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v)
            net.points.insert(number(v));
        auto around = cdt.incident_vertices(cdt.infinite_vertex());
        const auto first = around;
        do {
            net.hull.insert(number(around));
        } while (++around != first);
        for (auto e = cdt.finite_edges_begin(); e != cdt.finite_edges_end(); ++e) {
            const Edge edge =
                Ordered(number(e->first->vertex(Cdt::cw(e->second))), number(e->first->vertex(Cdt::ccw(e->second))));
            net.edges.insert(edge);
            if (cdt.is_constrained(*e)) net.forced.insert(edge);
        }
        for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
            ++net.triangles;
            net.area += std::fabs(cdt.triangle(f).area());
        }
        return net;
    }

    /// Every triangle turns one way round; each line borders one triangle on each side, a hull line one only.
    void ExpectPlanarNet(const std::vector<KxPoint>& points, std::int64_t hullPoints)
    {
        std::map<Edge, std::vector<double>> sides; // the sides of the line the line's triangles lie on
        std::int64_t a, b, c;
        for (std::int64_t run = Model().GetNextTriangle(&a, &b, &c, 1, nullptr); run;
             run = Model().GetNextTriangle(&a, &b, &c, 0, nullptr)) {
            const std::int64_t corner[3] = {a + 1, b + 1, c + 1};
            EXPECT_NE(Orientation(points[a], points[b], points[c]), 0.0) << a + 1 << " " << b + 1 << " " << c + 1;
            for (int k = 0; k < 3; ++k) {
                const Edge edge = Ordered(corner[k], corner[(k + 1) % 3]);
                sides[edge].push_back(
                    Orientation(points[edge.first - 1], points[edge.second - 1], points[corner[(k + 2) % 3] - 1]));
            }
        }
        std::int64_t single = 0;
        for (const auto& [edge, side] : sides) {
            ASSERT_LE(side.size(), 2u) << edge.first << "-" << edge.second << " borders more than two triangles";
            if (side.size() == 1)
                ++single;
            else
                EXPECT_LT(side[0] * side[1], 0.0) << edge.first << "-" << edge.second << ": overlapping triangles";
        }
        EXPECT_EQ(single, hullPoints) << "hull lines";
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    KxDtmTaskHost host;
    KxTestProject project;
    KxDtmFacade* dtm = nullptr;
    KxRecordingFeedback feedback;
    int m_number = 0;
};

TEST_F(KxLineImportCgalTest, ImportedBreaklinesAndHoleAreTheConstrainedEdgesOfCgalsNet)
{
    BuildModel();
    ASSERT_EQ(ModelPointCount(), 600 + 3 + 10 + 5);
    Import(KxLineImportDialog::kRidges, {0, 1, 2});
    Import(KxLineImportDialog::kHoles, {3});

    const std::vector<KxPoint> points = ModelPoints();
    std::vector<Edge> breaklines, hole;
    for (const auto& line : kBreaklines)
        for (const Edge& edge : SplitLegs(points, line))
            breaklines.push_back(edge);
    hole = SplitLegs(points, kHole);
    ASSERT_EQ(breaklines.size(), 3u + 3u + 1u + 3u) << "each leg once, three of them split by one point";
    ASSERT_EQ(hole.size(), 5u);
    std::vector<Edge> constraints = breaklines;
    constraints.insert(constraints.end(), hole.begin(), hole.end());

    const Net ours = OurNet(KxDtmCore::kBreakLine | KxDtmCore::kHoleBorder);
    const Net cgal = CgalNet(points, constraints);
    for (const Edge& edge : breaklines) {
        const std::int64_t line = Model().GetLineIndex(edge.first, edge.second);
        ASSERT_GT(line, 0) << edge.first << "-" << edge.second << " is no edge of the model";
        EXPECT_EQ(Model().GetLineInfo(line) & KxDtmCore::kBreakLine, KxDtmCore::kBreakLine);
    }
    for (const Edge& edge : hole) {
        const std::int64_t line = Model().GetLineIndex(edge.first, edge.second);
        ASSERT_GT(line, 0) << edge.first << "-" << edge.second << " is no edge of the model";
        EXPECT_EQ(Model().GetLineInfo(line) & KxDtmCore::kHoleBorder, KxDtmCore::kHoleBorder);
    }
    EXPECT_EQ(ours.forced, cgal.forced);
    EXPECT_EQ(ours.points, cgal.points);
    EXPECT_EQ(static_cast<std::int64_t>(ours.points.size()), ModelPointCount()) << "every model point joined";
    EXPECT_EQ(ours.hull, cgal.hull);
    const auto v = static_cast<std::int64_t>(ours.points.size());
    const auto hullPoints = static_cast<std::int64_t>(cgal.hull.size());
    EXPECT_EQ(ours.triangles, 2 * v - hullPoints - 2);
    EXPECT_EQ(ours.triangles, cgal.triangles);
    EXPECT_EQ(ours.edges.size(), cgal.edges.size());
    EXPECT_NEAR(ours.area, cgal.area, 1e-9 * cgal.area);
    ExpectPlanarNet(points, hullPoints);
}
} // namespace kxlineimportcgaltest
