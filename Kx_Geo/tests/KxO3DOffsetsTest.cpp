// Offsets of points from a spatial line, a plane and a cylinder against numpy (data/objects3d/offsets_reference.py,
// whose line station and height come from the plan geometry, not from the formulas of the code), a vertical line
// without station and height, a point on the cylinder's axis, and the foot-point name patterns with their refusals.

#include "objects3d/KxO3DOffsets.h"

#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxo3doffsetstest
{
// Absolute tolerance. Doubles near 2000 lie about 2e-13 apart, so rounding stays far below it
// there; near 4.5e6 the spacing is already about 1e-9, which is why the plane's foot gets a wider
// bound.
constexpr double kTight = 1e-9;

TEST(KxO3DOffsets, PointsOffASlopingLineGetTheStationsAndOffsetsNumpyGives)
{
    // The line runs 30 east, 40 north and 12.5 up: 50 long in plan, slope 0.25. The first point is
    // (12.5, 21.25, 8) from the start, so stathz is (12.5 * 30 + 21.25 * 40) / 50 = 24.5 and hdiff
    // is 8 - 24.5 * 0.25 = 1.875. The second point lies before the start (-18) and the third
    // beyond the end (62.6 of 50), so stations must not be clipped to the line.
    const double start[3] = {1000.0, 2000.0, 100.0}, end[3] = {1030.0, 2040.0, 112.5};
    const double points[3][3] = {{1012.5, 2021.25, 108.0}, {990.0, 1985.0, 97.5}, {1041.0, 2047.5, 121.25}};
    // lambda, mu, nu, lamhz, radius, stathz, hdiff
    const double expected[3][7] = {
        {25.708776253851298, -2.7500000000000018, 1.8190171877724985, 24.941176470588236, 3.2971690174165746, 24.5,
         1.875},
        {-18.068904065206809, 1.0000000000000018, 1.9402850002906633, -17.529411764705884, 2.1828206253269973, -18, 2},
        {65.884802541119853, 4.3000000000000007, 5.4327980008138628, 63.917647058823526, 6.9285852897721556,
         62.599999999999994, 5.6000000000000014},
    };
    const KxO3DOffsets line(start, end);
    for (int i = 0; i < 3; ++i) {
        const KxO3DLineOffset o = line.OfLine(points[i][0], points[i][1], points[i][2]);
        // The order has to follow the columns of expected.
        const double got[7] = {o.lambda, o.mu, o.nu, o.lamhz, o.radius, o.stathz, o.hdiff};
        for (int k = 0; k < 7; ++k) EXPECT_NEAR(got[k], expected[i][k], kTight) << "point " << i << " value " << k;
    }
}

TEST(KxO3DOffsets, AVerticalLineLeavesStationAndHeightUnset)
{
    // Without a plan direction only height and distance are left: lambda is 12 - 5 = 7 and the
    // radius is the length of (3, 4) = 5.
    const double start[3] = {10.0, 20.0, 5.0}, end[3] = {10.0, 20.0, 25.0};
    const KxO3DOffsets line(start, end);
    const KxO3DLineOffset o = line.OfLine(13.0, 24.0, 12.0);
    EXPECT_NEAR(o.lambda, 7.0, kTight);
    EXPECT_NEAR(o.radius, 5.0, kTight);
    EXPECT_NEAR(o.lamhz, 0.0, kTight);
    // 1e100 marks a value that does not exist, so it is compared exactly, unlike the computed
    // ones.
    EXPECT_EQ(o.stathz, 1e100);
    EXPECT_EQ(o.hdiff, 1e100);
}

TEST(KxO3DOffsets, PointsOffAPlaneGetTheirLocalPlaceAndFootAsNumpyGives)
{
    const KxO3Dplane plane(QStringLiteral("2|Dach|4567100|5432100|120.5|75|30|0|-5|-2.5|5|-2.5|5|2.5|-5|2.5|0|0|"),
                           nullptr);
    // The foot is the point less w along the normal, so the first point is 1.3418 from its foot,
    // the value of w. The second w is negative: that point lies on the other side of the plane and
    // its foot comes out higher than the point, 121.23 against 118.
    const double points[2][3] = {{4567101.25, 5432101.5, 121.125}, {4567095.0, 5432104.0, 118.0}};
    // u, v, w, foot east, north, height
    const double expected[2][6] = {
        {0.90746500852678569, -1.2566944536882498, 1.3417717050112032, 4567100.687217298, 5432101.2668877728,
         119.92947265689413},
        {5.6089352914843191, 1.6170434665084752, -3.6297403933840728, 4567096.5224311985, 5432104.6306116497,
         121.23412237153283},
    };
    for (int i = 0; i < 2; ++i) {
        const KxO3DSurfaceOffset o = KxO3DOffsets::OfPlane(plane, points[i][0], points[i][1], points[i][2]);
        const double got[6] = {o.u, o.v, o.w, o.foot[0], o.foot[1], o.foot[2]};
        // The foot's coordinates near 4.5e6 m carry about 1e-9 m of rounding.
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(got[k], expected[i][k], k < 3 ? kTight : 1e-8) << i << " " << k;
    }
}

TEST(KxO3DOffsets, PointsOffACylinderGetAngleRadialDistanceAndMantleFootAsNumpyGives)
{
    const KxO3Dcylinder cylinder(QStringLiteral("4|Rohr|100|200|50|30|70|0|1.5|20|"), nullptr);
    struct Case
    {
        double x, y, z;
        double u, v, w, angle, radial, foot[3];
    };
    // radial is the distance from the axis less the radius: the length of the first (u, v) is
    // 0.9351, less 1.5 gives -0.5649, negative inside the mantle. The angle is in gon, counted
    // from the v axis towards u: atan2(-0.4710, 0.8079) is -33.60 gon, brought into the circle as
    // 366.40. The second point has a negative w, and its foot keeps it.
    const Case cases[] = {
        {101.0, 203.0, 52.5, -0.47096497518670122, 0.80788344552312941, 3.9211626248597575, 366.39939933044565,
         -0.56486168434667738, {100.64594535791279, 202.93175420705759, 52.934806329996611}},
        {99.2, 198.5, 49.0, -0.031819469656343968, -0.11935787955319066, -1.9684362366963652, 216.58583331658042,
         -1.3764735572411924, {99.158204098892469, 199.19897645677241, 47.814941153649862}},
    };
    for (const Case& c : cases) {
        const KxO3DSurfaceOffset o = KxO3DOffsets::OfCylinder(cylinder, c.x, c.y, c.z);
        EXPECT_NEAR(o.u, c.u, kTight);
        EXPECT_NEAR(o.v, c.v, kTight);
        EXPECT_NEAR(o.w, c.w, kTight);
        // Near the axis a small shift turns the angle strongly: the second point is only 0.12 away
        // from it, so an error in u or v counts about 500 times in gon.
        EXPECT_NEAR(o.angle, c.angle, 1e-8);
        EXPECT_NEAR(o.radial, c.radial, kTight);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(o.foot[k], c.foot[k], kTight) << k;
    }
    // A point on the axis, 4 m along it: its foot is local (r, 0, w).
    double x, y, z;
    // On the axis no direction leads to the mantle, so a fixed one along u is expected. After the
    // way to global and back, u and v may differ from zero by rounding, and that must still count
    // as on the axis.
    cylinder.LocalToGlobal(0.0, 0.0, 4.0, &x, &y, &z);
    const KxO3DSurfaceOffset axis = KxO3DOffsets::OfCylinder(cylinder, x, y, z);
    EXPECT_NEAR(axis.radial, -1.5, kTight);
    // The squared distance of this foot from the cylinder's origin (100, 200, 50) is 18.25 = 1.5 *
    // 1.5 + 4 * 4.
    const double expected[3] = {102.95454377525347, 202.49458475501669, 51.815961998542178};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(axis.foot[k], expected[k], kTight) << k;
}

TEST(KxO3DOffsets, AFootNameTakesTheSourceNameAtTheFirstPlaceholderAndDropsTheOthers)
{
    struct Case
    {
        const char* pattern;
        const char* name;
        const char* built;
    };
    // Both * and ? are placeholders, and whichever comes first takes the name: in a?b*c? the first
    // ? becomes N, the * and the last ? vanish, and aNbc is left. A pattern without a placeholder
    // comes back as it stands.
    const Case cases[] = {{"*-F-*", "P7", "P7-F-"}, {"?x", "A", "Ax"},      {"Dach-*", "12", "Dach-12"},
                          {"Fuss", "A", "Fuss"},     {"*", "1001", "1001"}, {"a?b*c?", "N", "aNbc"}};
    for (const Case& c : cases)
        EXPECT_EQ(KxO3DOffsets::BuildFootName(QString::fromUtf8(c.pattern), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.built))
            << c.pattern;
}

TEST(KxO3DOffsets, FootNamePatternsAreRefusedWhenTheyRepeatNamesUnderUniqueOrGrowTooLong)
{
    const int most = KxPointArray::GetNameMaxLen();
    struct Case
    {
        const char* pattern;
        int longest;
        bool unique;
        int accepted;
        unsigned message; ///< the text id asked, 0 none, 1 the point store's own
    };
    // Under unique, * would repeat the source's own name and P1 would give every foot the same
    // one; without unique both pass. *-F adds two characters: a longest name of most - 1 makes
    // most + 1 and is refused, most - 2 makes exactly most and passes. A,* is refused even without
    // unique.
    const Case cases[] = {
        {"*", 4, true, 0, KxO3DOffsets::kSameName},   {"*", 4, false, 1, 0},
        {"P1", 4, true, 0, KxO3DOffsets::kSameName},  {"P1", 4, false, 1, 0},
        {"Dach-*", 4, true, 1, 0},                    {"*-F-*", 4, true, 1, 0},
        {"*-F", most - 1, true, 0, KxO3DOffsets::kNamesTooLong},
        {"*-F", most - 2, true, 1, 0},                {"A,*", 4, false, 0, 1},
    };
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        EXPECT_EQ(KxO3DOffsets::CheckFootNames(QString::fromUtf8(c.pattern), c.longest, c.unique, 24730, feedback),
                  c.accepted)
            << c.pattern;
        if (c.message == 0) {
            EXPECT_TRUE(feedback.Questions().isEmpty()) << c.pattern;
            continue;
        }
        // ASSERT, because the next line reads the first entry.
        ASSERT_EQ(feedback.Questions().size(), 1) << c.pattern;
        const KxQuestion& q = feedback.Questions()[0].question;
        // For the store's own refusal it is enough that exactly one question was put.
        if (c.message == 1) continue;
        EXPECT_EQ(q.textId, c.message) << c.pattern;
        EXPECT_EQ(q.module, QStringLiteral("O3Ddlgs"));
        EXPECT_EQ(q.helpId, 24730u);
        if (c.message == KxO3DOffsets::kNamesTooLong)
            EXPECT_EQ(q.Formatted(), QStringLiteral("Die Namen der Fußpunkte haben eine Länge bis zu %1 Zeichen und "
                                                    "übersteigen damit die zulässige Länge von %2.")
                                         .arg(most + 1)
                                         .arg(most));
    }
}
} // namespace kxo3doffsetstest
