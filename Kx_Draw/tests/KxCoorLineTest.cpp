// KxCoorLine: building and ending polylines, names, entry and arc access, the coordinate cache with its arcs,
// the renumbering after changes of the point store, the height readers and the vertex file records.
// Expected arc figures are hand calculations: a chord of 12 m under a radius of 10 m has its centre 8 m off the
// chord's midpoint and a central angle of 2 asin(0.6).

#include "coorbase/KxCoorLine.h"

#include "KxCoorLineTestSupport.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "stdfile/KxStdFile.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"
#include "utilities/KxInvalidArgument.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cmath>
#include <numbers>

using kxcoorlinetest::Arc;
using kxcoorlinetest::At;
using kxcoorlinetest::Entries;
using kxcoorlinetest::MakeLine;
using kxcoorlinetest::MakeStore;
using kxcoorlinetest::Step;
using kxcoorlinetest::StorePoint;

namespace
{
using Ints = std::vector<std::int64_t>;

/// A line file that keeps the records written and fails the write numbered failAt (from 1).
class CoorLineRecordingFile : public KxStdFile
{
public:
    // The object info is reduced to its attribute text, so a record stays readable after the
    // written line is gone.
    struct Record
    {
        QString name;
        double x;
        double y;
        double z;
        // Holds the validity argument of Write as it was passed. The header record and the vertex
        // records of a line differ in it.
        std::uint32_t flags;
        QString attributes;
    };

    // Takes the place of real output. A refused write returns 0 and stores nothing, so the records
    // always show exactly what was accepted.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString*) override
    {
        // The record about to be written has the number size + 1. With failAt = 3 two records are
        // kept and the third call returns 0; as the list no longer grows, further calls fail too.
        if (static_cast<int>(records.size()) + 1 == failAt) return 0;
        // The explicit length of 16 keeps the padding blanks and needs no terminator. A null info
        // gives empty attributes.
        records.push_back({QString::fromUtf16(name, 16), x, y, z, validity, info ? info->attributes : QString()});
        return 1;
    }

    std::vector<Record> records;
    // Numbers start at 1, so 0 lets each write succeed.
    int failAt = 0;
};

/// A line of nine points 0..8 on the x axis every 10 m, heights 100 + x / 10, point 4 without a height.
std::unique_ptr<KxPointArray> CoorLineAxisStore()
{
    std::vector<StorePoint> points;
    // Validity 7 against 3 differs in the bit 4, the height. Point 4 still gets z = 104 in the
    // store, so a reader that ignores the validity would show up in the height tests.
    for (int i = 0; i < 9; ++i)
        points.push_back({10.0 * i, 0.0, 100.0 + i, i == 4 ? 3u : 7u});
    // The names in the store run one above the index: the tests below expect "5" for index 4 and
    // "2" for index 1.
    return MakeStore(points);
}

// ---- Building and ending ----------------------------------------------------------------------------------------

struct CoorLineBuildCase
{
    const char* what;
    std::vector<Step> steps;
    Ints entries;
    std::int64_t arcs;
};

TEST(KxCoorLineTest, AddPointAndAddRadiusKeepTheInvariants)
{
    // Expected entries are point indexes, with -2 for an arc marker. A marker stands between two
    // different vertices: it needs a vertex before it, a repeated vertex after it removes it, and
    // a second marker in a row is dropped.
    const std::vector<CoorLineBuildCase> cases = {
        {"repeated point stored once", {At(1), At(1), At(2)}, {1, 2}, 0},
        {"radius then the same point drops the radius", {At(1), Arc(10), At(1), At(2)}, {1, 2}, 0},
        {"radius before the first point ignored", {Arc(10), At(1), At(2)}, {1, 2}, 0},
        {"second radius in a row ignored", {At(1), Arc(10), Arc(20), At(2)}, {1, -2, 2}, 1},
        {"arc between two vertices", {At(1), Arc(-5, 1), At(2), At(3)}, {1, -2, 2, 3}, 1},
    };
    auto store = CoorLineAxisStore();
    for (const CoorLineBuildCase& c : cases) {
        auto line = MakeLine(store.get(), c.steps);
        EXPECT_EQ(Entries(*line), c.entries) << c.what;
        EXPECT_EQ(line->GetArcCount(), c.arcs) << c.what;
    }
    // The entry list shows only that one marker was left. The radius tells which: 10, the first
    // one.
    auto line = MakeLine(store.get(), {At(1), Arc(10), Arc(20), At(2)});
    EXPECT_DOUBLE_EQ(line->GetRadius(0, nullptr), 10.0);
}

struct CoorLineEndCase
{
    // `distinct` is passed as EndLine's second argument, `valid` is its expected return value, and
    // `entries` is what remains in the polyline, also when it is rejected.
    const char* what;
    std::vector<Step> steps;
    int distinct;
    int valid;
    Ints entries;
};

TEST(KxCoorLineTest, EndLineStripsTrailingArcsAndChecksDistinctness)
{
    // The check asks for two different points, not for different ends, so the closed A, B, A
    // passes. Trailing arcs go before the check: A plus an arc is judged as A alone. An empty
    // polyline is rejected even with the check off.
    const std::vector<CoorLineEndCase> cases = {
        {"one vertex with the check", {At(1)}, 1, 0, {1}},
        {"one vertex without the check", {At(1)}, 0, 1, {1}},
        {"A, B, A with the check", {At(1), At(2), At(1)}, 1, 1, {1, 2, 1}},
        {"trailing arc removed", {At(1), At(2), Arc(10)}, 1, 1, {1, 2}},
        {"arc removed, one vertex left", {At(1), Arc(10)}, 1, 0, {1}},
        {"empty polyline rejected", {}, 0, 0, {}},
    };
    auto store = CoorLineAxisStore();
    for (const CoorLineEndCase& c : cases) {
        auto line = MakeLine(store.get(), c.steps);
        EXPECT_EQ(line->EndLine(nullptr, c.distinct, nullptr), c.valid) << c.what;
        EXPECT_EQ(Entries(*line), c.entries) << c.what;
        // The arcs in these cases are all trailing ones, so none may be left.
        EXPECT_EQ(line->GetArcCount(), 0) << c.what;
    }
    auto holed = MakeLine(store.get(), {At(1), At(2)});
    // Only the polyline is told of the deletion; its entries become [1, -1] while the store keeps
    // its nine points.
    holed->UpdatePoints(2, -1);
    EXPECT_EQ(holed->EndLine(nullptr, 1, nullptr), 0) << "one point and a hole are not two points";
}

TEST(KxCoorLineTest, EndLineTracesAndTakesTheObjectTypeOfTheFirstPoint)
{
    auto store = CoorLineAxisStore();
    KxObjectType type;
    tag_OBJINFO code;
    // The polyline is expected to hand back this very pointer, so the type is compared by address.
    code.pObjType = &type;
    code.attributes = QStringLiteral("a|b");
    store->SetPointCode(2, &code);
    // The arguments are index, value and slot. Slot 0 of the first point is where the polyline's
    // object type number comes from, here 7.
    store->SetUserData(2, 7, 0);
    // The recorder has to exist before EndLine runs, or the trace line would not be caught.
    KxRecordingTrace trace;
    auto line = MakeLine(store.get(), {At(2), At(3)});
    ASSERT_EQ(line->EndLine(nullptr, 1, nullptr), 1);
    EXPECT_TRUE(trace.Lines().contains(QStringLiteral("CoorLine.EndLine: Count=2 OK=1")));
    EXPECT_EQ(line->GetCode()->pObjType, &type);
    EXPECT_TRUE(line->GetCode()->attributes.isEmpty()) << "the attributes stay the polyline's own";
    EXPECT_EQ(line->GetObjType(), 7);
}

TEST(KxCoorLineTest, DirectionLineHasTwoCachePositions)
{
    auto store = CoorLineAxisStore();
    auto line = MakeLine(store.get(), {At(1), At(2)});
    // Directions are in gon, clockwise from north, so 100 points due east.
    double direction = 100.0;
    EXPECT_EQ(line->EndLine(&direction, 1, nullptr), 0) << "a direction line holds exactly one vertex";

    line = MakeLine(store.get(), {At(1)});
    ASSERT_EQ(line->EndLine(&direction, 1, nullptr), 1);
    // EndLine leaves the cache released. This call with index -1 renumbers nothing and fills the
    // cache, which the position checks below read.
    ASSERT_EQ(line->UpdatePoints(-1, 0), 1);
    // The single vertex and the end of the direction line, which lies 100 m away as no other
    // length was given.
    ASSERT_EQ(line->GetCoordCount(), 2);
    // The gon-to-radian factor 63.66197723 has ten digits.
    EXPECT_NEAR(line->GetCoordPoint(1).x, 110.0, 1e-6) << "100 m east of point 1 at (10, 0)";
    EXPECT_NEAR(line->GetCoordPoint(1).y, 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(line->GetLength(), 100.0);
}

// ---- Names ----------------------------------------------------------------------------------------------------------

TEST(KxCoorLineTest, NamesAreRightAlignedIn16)
{
    KxCoorLine fromStart(0, QStringLiteral("ABCDEFGHIJKLMNOPQRST"), nullptr, nullptr, 0, KxCoreServices::Get());
    EXPECT_EQ(fromStart.GetName(0), QStringLiteral("ABCDEFGHIJKLMNOP")) << "the constructor keeps the first 16";
    fromStart.SetName(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(fromStart.GetName(0), QStringLiteral("EFGHIJKLMNOPQRST")) << "SetName keeps the last 16";

    // Trailing blanks are cut before the name is aligned: two characters get 14 blanks in front.
    // GetName(1) returns the padded form, GetName(0) the trimmed one.
    KxCoorLine two(0, QStringLiteral("L7  "), nullptr, nullptr, 0, KxCoreServices::Get());
    EXPECT_EQ(two.GetName(1), QString(14, u' ') + QStringLiteral("L7"));
    EXPECT_EQ(two.GetName(0), QStringLiteral("L7"));

    KxCoreServices& services = KxCoreServices::Get();
    // The services are shared by the whole process. The old value is kept here and put back at the
    // end, otherwise later tests would get names cut to 8 characters.
    const int max8 = services.GetSetting(KxCoreServices::kMax8);
    services.SetSetting(1, KxCoreServices::kMax8);
    KxCoorLine ten(0, QStringLiteral("0123456789"), nullptr, nullptr, 0, KxCoreServices::Get());
    // With the setting on, the constructor keeps the last 8 characters, so "01" is lost at the
    // front; without it the constructor cuts at the end.
    EXPECT_EQ(ten.GetName(0), QStringLiteral("23456789"));
    services.SetSetting(max8, KxCoreServices::kMax8);
}

TEST(KxCoorLineTest, CheckNameRejectsEmptyNamesAndFourSpecialCharacters)
{
    // Blanks alone count as empty, while blanks around a real name are accepted. The vertical bar
    // is allowed.
    const std::vector<std::pair<QString, int>> cases = {
        {QString(), 0},
        {QStringLiteral("   "), 0},
        {QStringLiteral("a,b"), 0},
        {QStringLiteral("a;b"), 0},
        {QStringLiteral("a?b"), 0},
        {QStringLiteral("a*b"), 0},
        {QStringLiteral("A|B"), 1},
        {QStringLiteral(" L1 "), 1},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(KxCoorLine::CheckName(name, 0, KxFeedback::Default(), KxCoreServices::Get()), valid)
            << name.toStdString();

    // With the second argument 1 the rejection is reported through the feedback, and the recorder
    // keeps the question for the checks below.
    KxRecordingFeedback feedback;
    EXPECT_EQ(KxCoorLine::CheckName(QStringLiteral("  a;b  "), 1, feedback, KxCoreServices::Get()), 0);
    // Stops the test here if nothing was recorded, since the next line reads element 0.
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& q = feedback.Questions()[0].question;
    EXPECT_EQ(q.module, QStringLiteral("CoorLine"));
    EXPECT_EQ(q.helpId, 11510u);
    EXPECT_EQ(q.picture, 1095u);
    EXPECT_TRUE(q.Message().startsWith(QStringLiteral("Der Linienname 'a;b' ist ung"))) << q.Message().toStdString();
}

// ---- Entry and arc access
// ---------------------------------------------------------------------------------------------

TEST(KxCoorLineTest, VertexAndArcAccess)
{
    auto store = CoorLineAxisStore();
    // The entries are [3, -2, 5, 7, -2, 8]: six entries, but only four vertices, numbered 0 to 3.
    // The calls below mix point indexes, vertex numbers and entry indexes, and both kinds of
    // number differ after the first arc.
    auto line = MakeLine(store.get(), {At(3), Arc(10, 1), At(5), At(7), Arc(-20), At(8)});
    EXPECT_EQ(line->GetVertexCount(), 4);
    EXPECT_EQ(line->GetIndexOfVertex(2), 7);
    // Vertex numbers end at 3, so 4 gives -1.
    EXPECT_EQ(line->GetIndexOfVertex(4), -1);
    EXPECT_EQ(line->GetVertexOfIndex(7), 2);
    // Point 6 is in the store but not on this polyline.
    EXPECT_EQ(line->GetVertexOfIndex(6), -1);
    // Point 0 is not on the line, so only 5 and 8 count.
    EXPECT_EQ(line->CountVertices({0, 5, 8}), 2);
    // An entry index addresses the first marker at or after it.
    EXPECT_DOUBLE_EQ(line->GetRadius(0, nullptr), 10.0);
    // Starts at a value that is no kind, so the 0 below proves that it was written.
    unsigned kind = 9;
    // Entry 2 is a vertex; the next marker is entry 4 with radius -20.
    EXPECT_DOUBLE_EQ(line->GetRadius(2, &kind), -20.0);
    EXPECT_EQ(kind, 0u);
    EXPECT_EQ(line->GetArcType(1), 1u);
    // No marker follows entry 5, the last vertex, so there is nothing to return and the call
    // throws.
    EXPECT_THROW(line->GetRadius(5, nullptr), kx::InvalidArgument);
    // Valid entry indexes are 0 to 5.
    EXPECT_THROW(line->GetValueInArray(6), kx::InvalidArgument);
    EXPECT_EQ(line->HasRadius(0), 1);
    EXPECT_EQ(line->HasRadius(1), 0);
    EXPECT_DOUBLE_EQ(line->GetRadiusOfVertex(2), -20.0);
    // The last vertex has no arc after it; by vertex number this gives 0 instead of throwing.
    EXPECT_DOUBLE_EQ(line->GetRadiusOfVertex(3), 0.0);
    line->SetArcTypeOfVertex(2, 1);
    EXPECT_EQ(line->GetArcTypeOfVertex(2), 1u);
    // Vertex 1 is followed by a straight leg, which reads as kind 0 and must not be touched by the
    // change at vertex 2.
    EXPECT_EQ(line->GetArcTypeOfVertex(1), 0u);
}

TEST(KxCoorLineTest, SelectedPointsAndClosedLines)
{
    auto store = CoorLineAxisStore();
    auto line = MakeLine(store.get(), {At(1), At(2), At(1)});
    EXPECT_EQ(line->IsClosed(), 1);
    EXPECT_EQ(MakeLine(store.get(), {At(1), At(2)})->IsClosed(), 0);
    // Argument 0 asks whether at least one point is selected, 1 whether all are.
    EXPECT_EQ(line->HasSelectedPoints(0), 0);
    // Slot 1 of the user data is the selection flag.
    store->SetUserData(2, 1, 1);
    EXPECT_EQ(line->HasSelectedPoints(0), 1);
    EXPECT_EQ(line->HasSelectedPoints(1), 0);
    // Point 1 is both the first and the last vertex, so this one change completes the selection.
    store->SetUserData(1, 1, 1);
    EXPECT_EQ(line->HasSelectedPoints(1), 1);
    EXPECT_EQ(MakeLine(store.get(), {})->HasSelectedPoints(0), 0);
}

TEST(KxCoorLineTest, GetVertexReadsTheStoreOrTheCache)
{
    auto store = CoorLineAxisStore();
    // Vertex 1 is point 4, although entry 1 is the arc marker.
    auto line = MakeLine(store.get(), {At(2), Arc(30), At(4)});
    double x = 0.0, y = 0.0, z = 0.0;
    // Room for the 16 characters and a terminator.
    char16_t name[17];
    EXPECT_EQ(line->GetVertex(1, &x, &y, &z, name), 3u) << "point 4 has no height";
    EXPECT_DOUBLE_EQ(x, 40.0);
    EXPECT_EQ(QString::fromUtf16(name, 16), QString(15, u' ') + QStringLiteral("5"));
    // The same vertex must come out with the same validity when neither height nor name is asked
    // for.
    EXPECT_EQ(line->GetVertex(1, &x, &y, nullptr, nullptr), 3u);
    EXPECT_DOUBLE_EQ(x, 40.0);
    EXPECT_EQ(line->GetVertex(0, &x, &y, &z, nullptr), 7u);
    EXPECT_DOUBLE_EQ(z, 102.0);
    // The line has vertices 0 and 1; a number past the end returns validity 0.
    EXPECT_EQ(line->GetVertex(2, &x, &y, &z, nullptr), 0u);
}

// ---- Arcs in the cache ----------------------------------------------------------------------------------------------

struct CoorLineArcCase
{
    double radius;
    unsigned kind;
    double centreY; ///< the centre lies at x = 6
    double apexY;   ///< the arc's point farthest from the chord, at x = 6
    double length;
};

TEST(KxCoorLineTest, ArcSideFollowsRadiusSignAndKind)
{
    // Half the chord over the radius is 6 / 10, so the central angle is 2 asin(0.6) and the arc
    // 12.87 m long. The long arc is the rest of the circumference, 62.83 - 12.87 = 49.96 m.
    const double shortArc = 20.0 * std::asin(0.6);
    const double longArc = 20.0 * std::numbers::pi - shortArc;
    // The sign of the radius sets the turning direction and the kind picks the short or long arc;
    // together they place the centre. The apex is 10 m from it: -8 + 10 = 2, 8 + 10 = 18, 8 - 10 =
    // -2, -8 - 10 = -18.
    const std::vector<CoorLineArcCase> cases = {
        {10.0, 0, -8.0, 2.0, shortArc},   // clockwise, short: centre right of the chord (0,0) -> (12,0)
        {10.0, 1, 8.0, 18.0, longArc},    // clockwise, long
        {-10.0, 0, 8.0, -2.0, shortArc},  // counter-clockwise, short
        {-10.0, 1, -8.0, -18.0, longArc}, // counter-clockwise, long
    };
    auto store = MakeStore({{0.0, 0.0}, {12.0, 0.0}});
    for (const CoorLineArcCase& c : cases) {
        auto line = MakeLine(store.get(), {At(0), Arc(c.radius, c.kind), At(1)});
        ASSERT_EQ(line->EndLine(nullptr, 1, nullptr), 1);
        // The arc conversion works with pi to ten digits.
        EXPECT_NEAR(line->GetLength(), c.length, 1e-6) << c.radius << " " << c.kind;
        double fx = 0.0, fy = 0.0;
        EXPECT_LT(line->GetNearestPos(6.0, c.apexY, &fx, &fy), 1e-3) << c.radius << " " << c.kind;
        // The point opposite the apex on the same circle, for the first case 2 * -8 - 2 = -18. It
        // must be off the line, which rules out that the other part of the circle was drawn.
        EXPECT_GT(line->GetNearestPos(6.0, 2.0 * c.centreY - c.apexY, nullptr, nullptr), 1.0);
        // Interpolated points lie slightly outside the circle, at (w^2 / 12 + 1) |r|; w < 0.05 here.
        for (std::int64_t i = 1; i + 1 < line->GetCoordCount(); ++i) {
            const KxPoint p = line->GetCoordPoint(i);
            const double d = std::hypot(p.x - 6.0, p.y - c.centreY);
            EXPECT_GE(d, 10.0 - 1e-9) << i;
            EXPECT_LT(d, 10.0021) << i;
        }
    }
}

TEST(KxCoorLineTest, HalfCircleOfRadiusTen)
{
    auto store = MakeStore({{0.0, 0.0}, {20.0, 0.0}});
    auto line = MakeLine(store.get(), {At(0), Arc(10.0), At(1)});
    ASSERT_EQ(line->EndLine(nullptr, 1, nullptr), 1);
    EXPECT_NEAR(line->GetLength(), 31.41592653589793, 1e-6) << "the bulge conversion's pi has ten digits";
    // Filling the cache also writes the number of arc points into the marker, as a negative value.
    ASSERT_EQ(line->UpdatePoints(-1, 0), 1);
    // The rule gives 20 / sqrt(10 * 1.3333e-3) = 173 points, cut to the upper limit.
    EXPECT_EQ(line->GetValueInArray(1), -120) << "the marker holds the point count, at most 120";
    // 120 arc points and the two vertices.
    EXPECT_EQ(line->GetCoordCount(), 122);
    KxRect box;
    ASSERT_EQ(line->GetMinMaxBox(&box), 1);
    EXPECT_NEAR(box.top, 10.0, 1e-3) << "clockwise from west to east runs over the north";
    EXPECT_NEAR(box.bottom, 0.0, 1e-12);
}

TEST(KxCoorLineTest, ArcPointCountFollowsChordAndRadius)
{
    // n = chord / sqrt(|r| k), k = 8 * (5e-5 * 1e-4) / 3e-5, clamped to 2 ... 120.
    auto store = MakeStore({{0.0, 0.0}, {1.0, 0.0}, {12.0, 0.0}});
    auto flat = MakeLine(store.get(), {At(0), Arc(1000.0), At(1)});
    flat->UpdatePoints(-1, 0);
    // 1 / sqrt(1000 * 1.3333e-3) = 0.87 is raised to 2. The lower limit also keeps a marker at -2
    // or below, apart from -1, which stands for a hole.
    EXPECT_EQ(flat->GetValueInArray(1), -2);
    auto medium = MakeLine(store.get(), {At(0), Arc(10.0), At(2)});
    medium->UpdatePoints(-1, 0);
    EXPECT_EQ(medium->GetValueInArray(1), -104) << "12 / sqrt(10 * 1.3333e-3) = 103.9";
}

TEST(KxCoorLineTest, ChordLongerThanTheDiameterGivesAHalfCircle)
{
    kxw::RecordingBeep beep;
    // A radius of 5 spans at most 10 m. The chord of 10.05 m is 0.5 % too long, the one of 10.2 m
    // is 2 % too long.
    auto store = MakeStore({{0.0, 0.0}, {10.05, 0.0}, {10.2, 0.0}});
    auto slightly = MakeLine(store.get(), {At(0), Arc(5.0), At(1)});
    slightly->UpdatePoints(-1, 0);
    EXPECT_EQ(beep.Count(), 0) << "within 1 % no sound";
    double fx = 0.0, fy = 0.0;
    // The half circle uses half the chord, 5.025, in place of the given radius 5, so its apex is
    // 5.025 above the midpoint.
    EXPECT_LT(slightly->GetNearestPos(5.025, 5.025, &fx, &fy), 1e-3) << "a half circle on the chord";
    auto far = MakeLine(store.get(), {At(0), Arc(5.0), At(2)});
    far->UpdatePoints(-1, 0);
    ASSERT_EQ(beep.Types().size(), 1);
    EXPECT_EQ(beep.Types()[0], kxw::MB_ICONEXCLAMATION);
}

TEST(KxCoorLineTest, PolyVerticesCarryBulgesAndArcPoints)
{
    auto store = MakeStore({{0.0, 0.0, 5.0, 7}, {20.0, 0.0, 0.0, 3}, {20.0, -10.0, 0.0, 3}});
    auto line = MakeLine(store.get(), {At(0), Arc(10.0), At(1), At(2)});
    std::vector<tagPOLYVERTEX> bare;
    // The last argument 1 asks for the vertices alone; 0 also delivers the interpolated points of
    // the arcs.
    ASSERT_EQ(line->GetPolyVertices(bare, nullptr, 1), 1);
    ASSERT_EQ(bare.size(), 3u);
    // A bulge is the tangent of a quarter of the central angle: tan(45 degrees) = 1 for a half
    // circle, negative when clockwise.
    EXPECT_NEAR(bare[0].bulge, -1.0, 1e-8) << "a clockwise half circle";
    EXPECT_DOUBLE_EQ(bare[0].z, 5.0);
    EXPECT_DOUBLE_EQ(bare[1].z, 1e100) << "no height";
    EXPECT_DOUBLE_EQ(bare[1].bulge, 0.0);

    std::vector<tagPOLYVERTEX> expanded;
    KxStringArray names;
    ASSERT_EQ(line->GetPolyVertices(expanded, &names, 0), 1);
    // Vertex 0, the arc points 1 to 120, then the vertices 121 and 122.
    ASSERT_EQ(expanded.size(), 123u);
    EXPECT_NEAR(expanded[0].bulge, -1.0, 1e-8) << "the vertex before the arc keeps its bulge";
    EXPECT_EQ(expanded[1].arcPoint, 1);
    EXPECT_EQ(expanded[120].arcPoint, 1);
    EXPECT_EQ(expanded[121].arcPoint, 0);
    EXPECT_DOUBLE_EQ(expanded[121].x, 20.0);
    ASSERT_EQ(names.GetSize(), 123);
    EXPECT_EQ(names[0].trimmed(), QStringLiteral("1"));
    // Arc points get a blank name, so names and vertices stay in step by index.
    EXPECT_EQ(names[1], QString(16, u' '));
}

// ---- Changes of the point store
// ---------------------------------------------------------------------------------------

struct CoorLineRenumberCase
{
    const char* what;
    // The index in the point store that changed; -1 names no point.
    std::int64_t index;
    // -1 for a deleted point, 1 for an inserted one, 0 for one replaced in place.
    int mode;
    Ints after;
};

TEST(KxCoorLineTest, UpdatePointsRenumbersAfterInsertAndDelete)
{
    // Each case starts from [3, 5, 7].
    const std::vector<CoorLineRenumberCase> cases = {
        {"point 5 deleted", 5, -1, {3, -1, 6}}, {"point 0 deleted", 0, -1, {2, 4, 6}},
        {"point 4 inserted", 4, 1, {3, 6, 8}},  {"point 3 inserted", 3, 1, {4, 6, 8}},
        {"replaced in place", 5, 0, {3, 5, 7}}, {"no index", -1, -1, {3, 5, 7}},
    };
    auto store = CoorLineAxisStore();
    for (const CoorLineRenumberCase& c : cases) {
        auto line = MakeLine(store.get(), {At(3), At(5), At(7)});
        ASSERT_EQ(line->UpdatePoints(c.index, c.mode), 1) << c.what;
        EXPECT_EQ(Entries(*line), c.after) << c.what;
    }
    auto line = MakeLine(store.get(), {At(3), At(5), At(7)});
    // Gives [3, -1, 6]. The insertion at 5 then raises 6 to 7 and puts 5 into the hole, so undo
    // gets the polyline back as it was.
    line->UpdatePoints(5, -1);
    line->UpdatePoints(5, 1);
    EXPECT_EQ(Entries(*line), (Ints{3, 5, 7})) << "the insertion undoing a deletion fills the hole";
}

TEST(KxCoorLineTest, DeletedPointLeavesAHoleThenACleanCopy)
{
    auto store = CoorLineAxisStore();
    auto line = MakeLine(store.get(), {At(3), At(5), At(7)});
    ASSERT_EQ(line->EndLine(nullptr, 1, nullptr), 1);
    // The store changes first, then the polyline is told: the rebuilt cache reads coordinates by
    // the new indexes.
    store->DeletePoint(5);
    line->UpdatePoints(5, -1);
    EXPECT_EQ(Entries(*line), (Ints{3, -1, 6}));
    EXPECT_EQ(line->GetCoordCount(), 2) << "a hole places nothing";
    EXPECT_DOUBLE_EQ(line->GetCoordPoint(1).x, 70.0) << "old point 7 is now index 6";

    // This line is made after the deletion, so its indexes already follow the shortened store.
    auto fresh = MakeLine(store.get(), {At(3), At(5), At(7)});
    // Returns a new polyline that the caller owns. It has no hole, and its indexes are lowered as
    // if point 5 were already gone: 7 becomes 6.
    std::unique_ptr<KxCoorLine> clean(fresh->DeleteVertices({5}));
    ASSERT_TRUE(clean);
    EXPECT_EQ(Entries(*clean), (Ints{3, 6}));
    EXPECT_EQ(clean->GetName(0), QStringLiteral("L"));

    auto two = MakeLine(store.get(), {At(3), At(5)});
    EXPECT_EQ(two->DeleteVertices({3}), nullptr) << "one vertex left fails the distinctness check";
}

TEST(KxCoorLineTest, ReplacedPointMovesTheCache)
{
    auto store = CoorLineAxisStore();
    auto line = MakeLine(store.get(), {At(1), At(2)});
    // Fills the cache with the old position first, so the checks below see an update and not a
    // first build.
    line->UpdatePoints(-1, 0);
    store->ReplaceCoords(2, 25.0, 5.0, 1.0);
    // Changing the store does not move the cached position by itself; mode 0 passes the new
    // coordinates on.
    line->UpdatePoints(2, 0);
    EXPECT_DOUBLE_EQ(line->GetCoordPoint(1).x, 25.0);
    EXPECT_DOUBLE_EQ(line->GetCoordPoint(1).y, 5.0);
}

TEST(KxCoorLineTest, ReplaceVertexRefusesConsecutiveEqualVertices)
{
    auto store = CoorLineAxisStore();
    auto line = MakeLine(store.get(), {At(1), At(2), At(3), At(1)});
    EXPECT_EQ(line->ReplaceVertex(1, 1), 0);
    EXPECT_EQ(line->ReplaceVertex(3, 2), 0) << "2 would follow 2";
    EXPECT_EQ(line->ReplaceVertex(2, 3), 0) << "3 would follow 3";
    EXPECT_EQ(line->ReplaceVertex(8, 6), 0) << "not a vertex";
    // Both occurrences of point 1 are replaced, so the closed line stays closed. The entries below
    // also show that the refused calls changed nothing.
    EXPECT_EQ(line->ReplaceVertex(1, 6), 1);
    EXPECT_EQ(Entries(*line), (Ints{6, 2, 3, 6}));
}

// ---- Height readers and the released cache
// -------------------------------------------------------------------------------

TEST(KxCoorLineTest, HeightReadersSeeAFreshlyEndedPolyline)
{
    // A freshly ended polyline has its cache released; the readers must still see every vertex.
    auto store = CoorLineAxisStore();
    auto full = MakeLine(store.get(), {At(1), At(2), At(3)});
    ASSERT_EQ(full->EndLine(nullptr, 1, nullptr), 1);
    ASSERT_EQ(full->GetCoordCount(), 0);
    EXPECT_EQ(full->IsFull2D(), 1);
    EXPECT_EQ(full->IsFull3D(), 1);
    double low = 0.0, high = 0.0;
    ASSERT_EQ(full->GetMinMaxElevation(&low, &high), 1);
    EXPECT_DOUBLE_EQ(low, 101.0);
    EXPECT_DOUBLE_EQ(high, 103.0);
    EXPECT_DOUBLE_EQ(full->GetMeanElevation(), 102.0);
    // No height is missing, so there is nothing to interpolate.
    EXPECT_EQ(full->CanInterpolate(), 0);

    // Heights 103, none, 105. A range is refused as soon as one height is missing, while the mean
    // uses the known ones, (103 + 105) / 2 = 104. The gap lies between two known heights, so it
    // can be interpolated.
    auto gap = MakeLine(store.get(), {At(3), At(4), At(5)});
    ASSERT_EQ(gap->EndLine(nullptr, 1, nullptr), 1);
    EXPECT_EQ(gap->IsFull3D(), 0);
    EXPECT_EQ(gap->GetMinMaxElevation(&low, &high), 0);
    EXPECT_DOUBLE_EQ(gap->GetMeanElevation(), 104.0);
    EXPECT_EQ(gap->CanInterpolate(), 1);

    auto none = MakeLine(store.get(), {At(4)});
    // The value that stands for no height at all, as the only vertex has none.
    EXPECT_DOUBLE_EQ(none->GetMeanElevation(), -9999.999);
}

// ---- Vertex file records
// --------------------------------------------------------------------------------------------------

TEST(KxCoorLineTest, VertexFileRecords)
{
    auto store = CoorLineAxisStore();
    tag_OBJINFO code;
    code.attributes = QStringLiteral("x|y");
    KxCoorLine line(0, QStringLiteral("W1"), store.get(), &code, 0, KxCoreServices::Get());
    line.AddPoint(1);
    line.AddRadius(-25.5, 1);
    line.AddPoint(2);
    line.AddPoint(3);
    ASSERT_EQ(line.EndLine(nullptr, 1, nullptr), 1);
    // After the deletion and renumbering the entries are [1, arc, -1, 2].
    store->DeletePoint(2);
    line.UpdatePoints(2, -1); // a hole, written as nothing
    // Saving has to work from the entries and the store, without a filled cache.
    line.ReleaseCoords();

    CoorLineRecordingFile file;
    ASSERT_EQ(line.SaveInVfile(&file, 0), 1);
    ASSERT_EQ(file.records.size(), 4u) << "header, vertex, arc, vertex";
    EXPECT_EQ(file.records[0].name, QString(14, u' ') + QStringLiteral("W1"));
    EXPECT_EQ(file.records[0].flags, 32u);
    EXPECT_EQ(file.records[0].attributes, QStringLiteral("x|y"));
    EXPECT_EQ(file.records[1].name.trimmed(), QStringLiteral("2"));
    EXPECT_EQ(file.records[1].flags, 4u);
    // The attributes are written with the header only.
    EXPECT_TRUE(file.records[1].attributes.isEmpty());
    // An arc record has a blank name and carries the radius in x and the kind in y.
    EXPECT_EQ(file.records[2].name, QString(16, u' '));
    EXPECT_DOUBLE_EQ(file.records[2].x, -25.5);
    EXPECT_DOUBLE_EQ(file.records[2].y, 1.0);
    EXPECT_EQ(file.records[2].flags, 4u);
    EXPECT_EQ(file.records[3].name.trimmed(), QStringLiteral("4")) << "old point 3 is index 2 now";

    CoorLineRecordingFile unselected;
    // With 1 only a selected polyline is written. Leaving it out is a success, not an error.
    EXPECT_EQ(line.SaveInVfile(&unselected, 1), 1);
    EXPECT_TRUE(unselected.records.empty());
    CoorLineRecordingFile single;
    // A polyline of one vertex is skipped in the same way: no records, return value 1.
    EXPECT_EQ(MakeLine(store.get(), {At(1)})->SaveInVfile(&single, 0), 1);
    EXPECT_TRUE(single.records.empty());
    CoorLineRecordingFile failing;
    // The third record is the arc. Its failure ends the saving with 0, and the header and first
    // vertex already written stay.
    failing.failAt = 3;
    EXPECT_EQ(line.SaveInVfile(&failing, 0), 0);
    EXPECT_EQ(failing.records.size(), 2u);
}

TEST(KxCoorLineTest, InfoLines)
{
    auto store = CoorLineAxisStore();
    KxCoorLine line(0, QStringLiteral("G5"), store.get(), nullptr, 0, KxCoreServices::Get());
    line.AddPoint(1);
    line.AddPoint(3);
    EXPECT_EQ(line.GetInfo(1), QStringLiteral("Linie \tG5"));
    // The start point is shown by its name, "2" for index 1.
    EXPECT_EQ(line.GetInfo(2), QStringLiteral("Anfangspunkt \t2"));
    // From (10, 0) to (30, 0), with three decimals; the tip text below shows the same length with
    // two.
    EXPECT_EQ(line.GetInfo(3), QString::fromUtf8("Länge (2D) \t20.000"));
    EXPECT_EQ(line.GetInfo(4), QString::fromUtf8("Stützpunkte \t2"));
    EXPECT_TRUE(line.GetInfo(6).isEmpty());
    EXPECT_EQ(line.GetTipText(2), QStringLiteral("G5\r\n20.00"));
}
} // namespace
