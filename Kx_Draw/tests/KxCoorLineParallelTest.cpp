// Parallels of project polylines: exact arcs on a point store of their own, the expanded form and the check.

#include "coorbase/KxCoorLine.h"

#include "KxCoorLineTestSupport.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingDC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Supplies each test with a polyline of two straight legs joined by a half circle around (10, 5).
// Members are destroyed in reverse order, so the line goes before the point store it refers to,
// and both go before the services. Keep that order when adding members.
class CoorLineParallelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The services have to be installed before the line is built, since the constructor is
        // handed KxCoreServices::Get(). The earlier instance is kept so that TearDown can put it
        // back.
        previous = KxCoreServices::Install(&services);
        // (0, 0) to (10, 0), a half circle of radius 5 counter-clockwise to (10, 10), back to (0, 10).
        store = kxcoorlinetest::MakeStore({{0, 0, 1, 7}, {10, 0, 2, 7}, {10, 10, 3, 7}, {0, 10, 4, 7}});
        line = std::make_unique<KxCoorLine>(0, QStringLiteral("L1"), store.get(), nullptr, 0, KxCoreServices::Get());
        line->AddPoint(0);
        line->AddPoint(1);
        // The radius is added between the two points it joins and applies to the leg from point 1
        // to point 2. Those points are 10 apart, twice the radius, which makes the arc a half
        // circle. The negative radius here comes out as a positive bulge, meaning
        // counter-clockwise.
        line->AddRadius(-5.0, 0);
        line->AddPoint(2);
        line->AddPoint(3);
        // A line that could not be finished would make every later check meaningless, so the
        // fixture stops here with an assertion.
        ASSERT_EQ(line->EndLine(nullptr, 1, nullptr), 1);
    }
    void TearDown() override { KxCoreServices::Install(previous); }

    KxCoreServices services;
    KxCoreServices* previous = nullptr;
    std::unique_ptr<KxPointArray> store;
    std::unique_ptr<KxCoorLine> line;
};
} // namespace

TEST_F(CoorLineParallelTest, ParallelLineKeepsTheArcExactOnItsOwnStore)
{
    // A positive distance lies to the right of the direction, which is outside this
    // counter-clockwise arc, and a negative one inside. The radius therefore becomes 5 + distance:
    // 5 - 2 = 3 and 5 + 1.5 = 6.5.
    struct Case
    {
        double distance;
        double radius; // of the offset arc
    };
    const Case cases[] = {{-2.0, 3.0}, {1.5, 6.5}};
    for (const Case& c : cases) {
        std::vector<tagPOLYVERTEX> input;
        // The source line is read again for each case, so the second round also shows that making
        // a parallel left its four vertices as they were.
        line->GetPolyVertices(input, nullptr, 1);
        ASSERT_EQ(input.size(), 4u);
        ASSERT_GT(input[1].bulge, 0.0) << "counter-clockwise";
        // The unique_ptr takes over the line given back, so the caller owns it and it is deleted
        // at the end of each round.
        const std::unique_ptr<KxCoorLine> parallel(line->GetParallelLine(c.distance));
        ASSERT_TRUE(parallel) << c.distance;
        EXPECT_EQ(parallel->GetName(0), QStringLiteral("Parallel"));
        // The offset points belong to a store of the parallel's own, so the project's points are
        // not added to or moved.
        EXPECT_NE(parallel->GetPointArray(), store.get());
        std::vector<tagPOLYVERTEX> vertices;
        parallel->GetPolyVertices(vertices, nullptr, 1);
        ASSERT_EQ(vertices.size(), 4u) << c.distance;
        // Right of the direction is south on the first leg, outside the arc.
        EXPECT_NEAR(vertices[1].x, 10.0, 1e-9);
        // The centre stays at (10, 5), so the arc's ends lie one new radius below and above it.
        // For 1.5 these are y = -1.5 and 11.5, for -2 they are y = 2 and 8.
        EXPECT_NEAR(vertices[1].y, 5.0 - c.radius, 1e-9);
        EXPECT_NEAR(vertices[2].y, 5.0 + c.radius, 1e-9);
        double radius = 0.0;
        unsigned large = 0;
        // Ends and bulge are turned back into a radius, which proves that the arc itself was kept
        // and not only its end points. Only the size is compared, as the sign depends on the
        // turning direction.
        KxDrawBase::BulgeToRadius(vertices[1].x, vertices[1].y, vertices[2].x, vertices[2].y, vertices[1].bulge,
                                  &radius, &large);
        EXPECT_NEAR(std::fabs(radius), c.radius, 1e-9) << c.distance;
    }
    // A distance of zero gives no line at all, so callers must be ready for a null result.
    EXPECT_EQ(line->GetParallelLine(0.0), nullptr);
}

TEST_F(CoorLineParallelTest, ExpandedParallelHasItsArcPointsOnTheOffsetCircle)
{
    std::vector<tagPOLYVERTEX> input;
    line->GetPolyVertices(input, nullptr, 1);
    std::vector<tagPOLYVERTEX> raw, expanded;
    // The fifth argument decides the form: 1 keeps an arc as one vertex with a bulge, 0 lays it
    // out as points. The run starts, the map and the problem index are optional and may be passed
    // as null.
    ASSERT_EQ(KxCoorLine::CalcParallel(input, 1.0, &raw, nullptr, 1, nullptr, nullptr, KxCoreServices::Get()), 1);
    ASSERT_EQ(KxCoorLine::CalcParallel(input, 1.0, &expanded, nullptr, 0, nullptr, nullptr, KxCoreServices::Get()), 1);
    EXPECT_EQ(raw.size(), 4u);
    ASSERT_GT(expanded.size(), raw.size());
    // The arc points come from the polyline cache, which lays a half circle out within 4e-4 of its radius.
    int arcPoints = 0;
    for (const tagPOLYVERTEX& v : expanded) {
        // The straight legs end at x = 10 and the arc bulges beyond it, so this picks out the
        // points inside the arc. The small margin drops the arc's two ends, which would otherwise
        // count or not depending on rounding.
        if (v.x <= 10.0 + 1e-9) continue;
        ++arcPoints;
        // One metre to the right is outside the arc, so the points must lie 5 + 1 = 6 from the
        // unchanged centre.
        EXPECT_NEAR(std::hypot(v.x - 10.0, v.y - 5.0), 6.0, 4e-4) << v.x << " " << v.y;
    }
    // Without a minimum count the loop would also pass if no arc point had been produced.
    EXPECT_GT(arcPoints, 10);
    // A single vertex has no leg to offset, and the call reports that with 0.
    EXPECT_EQ(KxCoorLine::CalcParallel(std::vector<tagPOLYVERTEX>(1), 1.0, &raw, nullptr, 1, nullptr, nullptr,
                                       KxCoreServices::Get()),
              0);
}

TEST_F(CoorLineParallelTest, CanParallelNamesTheArcThatShrinksToAPoint)
{
    // The start value 7 is neither of the expected results, so the checks show that the call
    // really writes the index, including the -1 for no problem.
    std::int64_t problem = 7;
    EXPECT_EQ(line->CanParallel(-3.0, &problem), 1);
    EXPECT_EQ(problem, -1);
    // At -3 the arc still has radius 2. At -5 nothing is left of it, so the parallel is refused
    // and the index names vertex 1, where the arc begins.
    EXPECT_EQ(line->CanParallel(-5.0, &problem), 0);
    EXPECT_EQ(problem, 1);
}

TEST_F(CoorLineParallelTest, ExpandedParallelThatFallsApartKeepsItsRunsAndMapInStepWithTheArcPoints)
{
    // A clockwise half circle around (5, 0) of radius 5 from (0, 0) to (10, 0), north to (10, 2), west to (-1, 2)
    // through the circle twice: 0.1 to the left the parallel falls into an open run and two loops that start at
    // the crossings of the offset arc with y = 1.9, x = 5 -+ sqrt(5.1^2 - 1.9^2).
    std::vector<tagPOLYVERTEX> input(4);
    const double xy[4][2] = {{0, 0}, {10, 0}, {10, 2}, {-1, 2}};
    for (std::size_t i = 0; i < 4; ++i) {
        input[i].x = xy[i][0];
        input[i].y = xy[i][1];
    }
    // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle; the minus
    // sign makes it clockwise.
    input[0].bulge = -1.0;
    // Half the chord that y = 1.9 cuts from the offset circle of radius 5.1: the root of 26.01 -
    // 3.61 = 22.4, about 4.733. The crossings are therefore near x = 0.267 and x = 9.733.
    const double half = std::sqrt(5.1 * 5.1 - 1.9 * 1.9);
    std::vector<tagPOLYVERTEX> raw, expanded;
    std::vector<std::int64_t> rawStarts, starts, rawMap, map;
    // The same input is offset twice, once with arcs kept and once laid out. Laying out adds
    // points, so run starts and map entries move to other indices but must still describe the same
    // places.
    ASSERT_EQ(KxCoorLine::CalcParallel(input, -0.1, &raw, &rawStarts, 1, &rawMap, nullptr, KxCoreServices::Get()), 1);
    ASSERT_EQ(KxCoorLine::CalcParallel(input, -0.1, &expanded, &starts, 0, &map, nullptr, KxCoreServices::Get()), 1);
    ASSERT_EQ(rawStarts.size(), 3u);
    ASSERT_EQ(starts.size(), 3u);
    ASSERT_GT(expanded.size(), raw.size() + 10) << "the arcs laid out";
    // The map needs one entry for each vertex given out, the added arc points included. This is
    // also what keeps the lookups below inside the vector.
    EXPECT_EQ(map.size(), expanded.size());
    // The open run starts at (0, 0) moved 0.1 to the left. The line heads north there, so left is
    // west and x becomes -0.1.
    const double loopStarts[3][2] = {{-0.1, 0.0}, {5 - half, 1.9}, {5 + half, 1.9}};
    for (std::size_t r = 0; r < 3; ++r) {
        const auto at = static_cast<std::size_t>(starts[r]);
        EXPECT_NEAR(expanded[at].x, loopStarts[r][0], 1e-9) << r;
        EXPECT_NEAR(expanded[at].y, loopStarts[r][1], 1e-9) << r;
        // The start of a run has different indices in the two forms but must come from the same
        // input vertex in both.
        EXPECT_EQ(map[at], rawMap[static_cast<std::size_t>(rawStarts[r])]) << r;
        // A run reaches up to the start of the next one; the last has no successor and ends with
        // the vertices.
        const std::size_t end = r + 1 < 3 ? static_cast<std::size_t>(starts[r + 1]) : expanded.size();
        // Run 0 is the open one, so only the two loops are checked for ending where they began.
        if (r > 0) {
            EXPECT_NEAR(expanded[end - 1].x, expanded[at].x, 1e-9) << r << ": the loop closes";
            EXPECT_NEAR(expanded[end - 1].y, expanded[at].y, 1e-9) << r;
        }
    }
    for (std::size_t k = 0; k < expanded.size(); ++k) {
        // The input has a single arc, which belongs to vertex 0 because a bulge describes the leg
        // that follows its vertex. Points laid out on any run must therefore lead back to 0.
        if (expanded[k].arcPoint) {
            EXPECT_EQ(map[k], 0) << k << ": arc points come from the arc of input vertex 0";
        }
    }
}

TEST_F(CoorLineParallelTest, GentleCurveAtProjectCoordinatesGetsTheMitredParallelOnBothSides)
{
    // The road edge BORD-N of the sample project (21 vertices 20 m apart at easting 385220 to 385620, northing
    // about 5712500, turning by 0.2 to 1.5 degrees at each vertex, first right, then left). At these coordinates
    // a coordinate rounds to about 1e-9, a hundred times the bound to which the offset legs are met at small
    // coordinates; a meeting refused for that would get a round join instead of the mitre, and the line would be
    // refused or come back with a loop at every inner vertex.
    // The expected vertices are shapely's offset curves with mitre joins (tests/data/parallel/bord_n_offset.py).
    const std::unique_ptr<KxPointArray> road = kxcoorlinetest::MakeStore({
        {385219.9989, 5712503.2516, 114.034}, {385240.0032, 5712505.2310, 114.288},
        {385259.9966, 5712507.0782, 114.496}, {385279.9910, 5712508.6959, 114.735},
        {385299.9907, 5712509.9910, 114.917}, {385319.9903, 5712510.8350, 115.096},
        {385340.0025, 5712511.2377, 115.264}, {385359.9915, 5712511.1151, 115.362},
        {385380.0062, 5712510.5148, 115.441}, {385400.0032, 5712509.4810, 115.510},
        {385419.9959, 5712508.0409, 115.594}, {385440.0000, 5712506.3072, 115.668},
        {385459.9906, 5712504.3778, 115.867}, {385480.0018, 5712502.3775, 116.098},
        {385500.0098, 5712500.4493, 116.373}, {385520.0018, 5712498.6679, 116.746},
        {385540.0055, 5712497.1924, 117.108}, {385559.9901, 5712496.0945, 117.449},
        {385580.0078, 5712495.4305, 117.791}, {385600.0060, 5712495.2538, 118.074},
        {385619.9919, 5712495.5783, 118.337},
    });
    // The line refers to the points by their index in the store, so the store has to outlive it.
    // The 21 points are added in store order, which lets the map be compared with plain indices
    // below.
    KxCoorLine edge(0, QStringLiteral("BORD-N"), road.get(), nullptr, 0, KxCoreServices::Get());
    for (std::int64_t k = 0; k < 21; ++k)
        edge.AddPoint(k);
    ASSERT_EQ(edge.EndLine(nullptr, 1, nullptr), 1);
    struct Case
    {
        double distance;
        double expected[21][2];
    };
    // Each side is tried at 2, 10 and 50 m, so a bend is on the inner side in one case and on the
    // outer side in another. Positive is right, which is south for this eastward line: at 2 m the
    // first vertex moves by about (0.197, -1.990), a length of 2.
    const Case cases[] = {
        {2.0,
         {
             {385220.195835716, 5712501.261319537}, {385240.193668536, 5712503.240079617},
             {385260.169248379, 5712505.085633204}, {385280.136274159, 5712506.701118420},
             {385300.097497457, 5712507.993726824}, {385320.052589527, 5712508.835848552},
             {385340.016487795, 5712509.237576590}, {385359.955382153, 5712509.115283906},
             {385379.924582128, 5712508.516348586}, {385399.879713380, 5712507.484713106},
             {385419.837702902, 5712506.047113348}, {385439.817583136, 5712504.315512407},
             {385459.795067114, 5712502.387378305}, {385479.806408890, 5712500.387064134},
             {385499.825116686, 5712498.457832208}, {385519.839475064, 5712496.674439949},
             {385539.877072585, 5712495.196439623}, {385559.902082635, 5712494.096319603},
             {385579.965805944, 5712493.430792981}, {385600.013400010, 5712493.253656545},
             {385620.024368614, 5712493.578563570},
         }},
        {-2.0,
         {
             {385219.801964284, 5712505.241880463}, {385239.812731464, 5712507.221920382},
             {385259.823951621, 5712509.070766796}, {385279.845725841, 5712510.690681580},
             {385299.883902543, 5712511.988273176}, {385319.928010473, 5712512.834151448},
             {385339.988512205, 5712513.237823411}, {385360.027617847, 5712513.114916094},
             {385380.087817872, 5712512.513251414}, {385400.126686620, 5712511.477286893},
             {385420.154097098, 5712510.034686653}, {385440.182416864, 5712508.298887593},
             {385460.186132887, 5712506.368221695}, {385480.197191110, 5712504.367935867},
             {385500.194483314, 5712502.440767793}, {385520.164124936, 5712500.661360051},
             {385540.133927415, 5712499.188360377}, {385560.078117365, 5712498.092680397},
             {385580.049794056, 5712497.430207019}, {385599.998599990, 5712497.253943455},
             {385619.959431386, 5712497.578036430},
         }},
        {10.0,
         {
             {385220.983578581, 5712493.300197682}, {385240.955542682, 5712495.276398086},
             {385260.859842059, 5712497.115366036}, {385280.717370679, 5712498.721992093},
             {385300.524687244, 5712500.004634118}, {385320.301747718, 5712500.839242762},
             {385340.072439012, 5712501.237082949}, {385359.810910646, 5712501.116019533},
             {385379.598110725, 5712500.522542927}, {385399.385766852, 5712499.499565535},
             {385419.204914640, 5712498.071966726}, {385439.087915680, 5712496.348762037},
             {385459.012935571, 5712494.425691525}, {385479.024844973, 5712492.425320615},
             {385499.086383047, 5712490.491961073}, {385519.190175320, 5712488.700599750},
             {385539.363363075, 5712487.212598104}, {385559.550013134, 5712486.103598018},
             {385579.797829643, 5712485.431964906}, {385600.043000086, 5712485.253082726},
             {385620.154243070, 5712485.579617850},
         }},
        {-10.0,
         {
             {385219.014221419, 5712513.203002318}, {385239.050857318, 5712515.185601913},
             {385259.133357941, 5712517.041033965}, {385279.264629321, 5712518.669807906},
             {385299.456712756, 5712519.977365883}, {385319.678852282, 5712520.830757238},
             {385339.932560988, 5712521.238317052}, {385360.172089354, 5712521.114180467},
             {385380.414289275, 5712520.507057073}, {385400.620633148, 5712519.462434464},
             {385420.786885360, 5712518.009833274}, {385440.912084320, 5712516.265637962},
             {385460.968264429, 5712514.329908474}, {385480.978755027, 5712512.329679386},
             {385500.933216953, 5712510.406638928}, {385520.813424680, 5712508.635200250},
             {385540.647636925, 5712507.172201896}, {385560.430186866, 5712506.085401981},
             {385580.217770357, 5712505.429035094}, {385599.968999914, 5712505.254517274},
             {385619.829556930, 5712505.576982150},
         }},
        {50.0,
         {
             {385224.922292907, 5712453.494588410}, {385244.764913555, 5712455.457990444},
             {385264.312810379, 5712457.264030188}, {385283.622853339, 5712458.826360465},
             {385302.660636135, 5712460.059170583}, {385321.547538591, 5712460.856213807},
             {385340.352195093, 5712461.234614742}, {385359.088553310, 5712461.119697661},
             {385377.965753498, 5712460.553514642}, {385396.916034445, 5712459.573827666},
             {385416.040972944, 5712458.196233649}, {385435.439578401, 5712456.515010185},
             {385455.102278393, 5712454.617257573}, {385475.117025385, 5712452.616603020},
             {385495.392714719, 5712450.662605410}, {385515.943676659, 5712448.831398747},
             {385536.794815525, 5712447.293390509}, {385557.789665499, 5712446.139990101},
             {385578.957948216, 5712445.437824531}, {385600.191000469, 5712445.250213630},
             {385620.803615349, 5712445.584889253},
         }},
        {-50.0,
         {
             {385215.075507093, 5712553.008611590}, {385235.241486445, 5712555.004009555},
             {385255.680389621, 5712556.892369812}, {385276.359146661, 5712558.565439534},
             {385297.320763865, 5712559.922829418}, {385318.433061409, 5712560.813786193},
             {385339.652804907, 5712561.240785259}, {385360.894446690, 5712561.110502339},
             {385382.046646502, 5712560.476085358}, {385403.090365555, 5712559.388172333},
             {385423.950827056, 5712557.885566352}, {385444.560421599, 5712556.099389815},
             {385464.878921607, 5712554.138342427}, {385484.886574615, 5712552.138396981},
             {385504.626885281, 5712550.235994590}, {385524.059923341, 5712548.504401253},
             {385543.216184475, 5712547.091409491}, {385562.190534501, 5712546.049009899},
             {385581.057651784, 5712545.423175468}, {385599.820999531, 5712545.257386371},
             {385619.180184651, 5712545.571710748},
         }},
    };
    for (const Case& c : cases) {
        // Set anew to a value that is not expected, so a -1 must have been written in this round
        // and not left over from the last.
        std::int64_t problem = 7;
        EXPECT_EQ(edge.CanParallel(c.distance, &problem), 1) << c.distance;
        EXPECT_EQ(problem, -1) << c.distance;
        std::vector<tagPOLYVERTEX> input, parallel;
        std::vector<std::int64_t> starts, map;
        edge.GetPolyVertices(input, nullptr, 1);
        // Arcs are kept as they are in this call, so any additional vertex could only come from a
        // join or a cut.
        ASSERT_EQ(
            KxCoorLine::CalcParallel(input, c.distance, &parallel, &starts, 1, &map, &problem, KxCoreServices::Get()),
            1)
            << c.distance;
        EXPECT_EQ(problem, -1) << c.distance;
        // A single run starting at 0 means the parallel was not split and no loop was separated
        // from it.
        EXPECT_EQ(starts, std::vector<std::int64_t>{0}) << c.distance;
        ASSERT_EQ(parallel.size(), 21u) << c.distance << ": one vertex per input vertex, no joins";
        for (std::size_t k = 0; k < 21; ++k) {
            // The bound is far above the rounding of about 1e-9 at these coordinates, yet far
            // below any shift that a round join would cause.
            EXPECT_NEAR(parallel[k].x, c.expected[k][0], 1e-6) << c.distance << " vertex " << k;
            EXPECT_NEAR(parallel[k].y, c.expected[k][1], 1e-6) << c.distance << " vertex " << k;
            EXPECT_EQ(parallel[k].bulge, 0.0) << c.distance << " vertex " << k;
            EXPECT_EQ(map[k], static_cast<std::int64_t>(k)) << c.distance;
        }
        // A new recorder for each distance, otherwise the lines of the earlier cases would be
        // counted as well.
        kxw::RecordingDC dc;
        EXPECT_EQ(edge.DrawParallel(&dc, 1.0, 385200.0, 1.0, 5712600.0, c.distance, true), 1) << c.distance;
        // An ellipse is how a problem vertex would show in the drawing, so none may appear when
        // the check found no problem.
        EXPECT_TRUE(dc.OpsOf(kxw::RecordingDC::Op::Ellipse).isEmpty()) << c.distance << ": no problem vertex marked";
        // 21 vertices joined by straight legs give 20 lines; more would point to joins, fewer to a
        // lost leg.
        EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Line).size(), 20) << c.distance;
    }
}
