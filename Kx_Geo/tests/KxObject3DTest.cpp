// The 3D objects' records, frames, transformations and geometry: the record layout of the five kinds, the frame
// rule over a grid of directions, and positions against numpy (tests/data/objects3d/oracle.py).

#include "KxO3DOracle.h"
#include "api/KxGeoO3Dline.h"
#include "api/KxGeoObject3D.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "objects3d/KxO3Dcircle.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/KxO3Dsphere.h"
#include "obs/KxObsTarget.h"
#include "testsupport/KxRecordingFeedback.h"
#include "tests/KxRecordingReports.h"
#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// The default precision serves twice in these tests: its decimals shape the text of Format, and
// its tolerances decide IsEqual. Records that are compared with Format output must therefore be
// written with its digits, such as 100.0000 for a position and 50.00000 for a height or an angle.
const KxO3DPrecision kStandard; // decimals 4, 5, 4, 5

// The first field of the record picks the class. Whatever is not 1 to 4 ends up as a sphere,
// including a field that toInt cannot read and turns into 0, so a mistyped record does not fail
// here. The caller has to check IsValid where it matters.
std::unique_ptr<KxObject3D> MakeObject(const QString& record, KxFeedback* feedback = nullptr)
{
    switch (record.section(u'|', 0, 0).toInt()) {
    case 1: return std::make_unique<KxO3Dline>(record, feedback);
    case 2: return std::make_unique<KxO3Dplane>(record, feedback);
    case 3: return std::make_unique<KxO3Dcircle>(record, feedback);
    case 4: return std::make_unique<KxO3Dcylinder>(record, feedback);
    default: return std::make_unique<KxO3Dsphere>(record, feedback);
    }
}

// Builds a record at the origin whose only varying parts are the kind and the two angles in gon. A
// plane needs ten fields after the axes mode, eight for its corners and two more; the other kinds
// get two, which covers the cylinder, the longest of them. Six decimals hold the 37.5 and 12.5 gon
// steps of the grid test without rounding.
QString Direction(int kind, double azimuth, double zenith)
{
    const QString own = kind == 2 ? QStringLiteral("0|0|0|0|0|0|0|0|0|0|") : QStringLiteral("1|2|");
    return QStringLiteral("%1|D|0|0|0|%2|%3|0|").arg(kind).arg(azimuth, 0, 'f', 6).arg(zenith, 0, 'f', 6) + own;
}

double Dot(const double* a, const double* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Compares only as many components as the list has, so the array must be at least that long, and a
// longer one is not checked to its end. A tolerance of 0.0 asks for exact equality.
void ExpectVector(const double* actual, std::initializer_list<double> expected, double tolerance)
{
    int i = 0;
    // EXPECT_NEAR evaluates its arguments once, so the index advances once per value, and the
    // message, built afterwards, has to name i - 1.
    for (const double value : expected) EXPECT_NEAR(actual[i++], value, tolerance) << "component " << i - 1;
}

// Reads the similarity that numpy used for the expected positions, so both sides apply the same
// numbers. Its scale is 1.5, as the expected lengths and radii show. The size check is an EXPECT
// because an ASSERT returns without a value and cannot stand in a function that returns one.
KxTransformation Similarity()
{
    const std::vector<double> m = kxo3dtest::Oracle(QStringLiteral("matrix"));
    const std::vector<double> t = kxo3dtest::Oracle(QStringLiteral("shift"));
    EXPECT_EQ(m.size(), 9u);
    KxTransformation transformation;
    // The parameters do not follow the matrix row by row: after the shift come the four plan
    // elements m0, m1, m3, m4, then the height element m8, then the rest of the third column and
    // of the third row. The diagonal thus sits at indexes 3, 6 and 7; a plain copy of m would mix
    // the axes.
    const double params[12] = {t[0], t[1], t[2], m[0], m[1], m[3], m[4], m[8], m[2], m[5], m[6], m[7]};
    transformation.SetParams(params, 12);
    transformation.SetType(4);
    return transformation;
}
} // namespace

TEST(KxObject3DTest, TheLineRecordReadsAndWritesBackItsFields)
{
    // Each number already has the decimals of kStandard, otherwise the comparison with Format
    // below would fail although the values agree.
    const QString record = QStringLiteral("1|L1|100.0000|200.0000|50.00000|50.00000|100.00000|0|25.0000|");
    const KxO3Dline line(record, nullptr);
    ASSERT_TRUE(line.IsValid());
    double params[5];
    EXPECT_EQ(line.GetBaseParameters(params), 0);
    ExpectVector(params, {100.0, 200.0, 50.0, 50.0, 100.0}, 0.0);
    EXPECT_EQ(line.GetLength(), 25.0);
    EXPECT_EQ(line.GetName(), QStringLiteral("L1"));
    EXPECT_EQ(line.Format(kStandard), record);
    double end[3];
    line.GetEndPoint(end);
    // 63.66197723 gon per radian, as the objects convert, is good to 1e-10 of the length.
    ExpectVector(end, {100.0 + 25.0 * std::sqrt(0.5), 200.0 + 25.0 * std::sqrt(0.5), 50.0}, 1e-8);
}

// The eighth field, the axes mode, decides validity: left empty, it makes the object invalid
// without a question to the user. An empty name is only reported and a missing length reads as 0;
// both leave the line valid.
TEST(KxObject3DTest, RecordsWithoutAxesModeAreRejectedAndEmptyNamesReported)
{
    KxRecordingFeedback feedback;
    const KxO3Dplane rejected(QStringLiteral("2|P|1|2|3|0|100||1|1|1|1|1|1|1|1|0|0|"), &feedback);
    EXPECT_FALSE(rejected.IsValid());
    // Has to be checked before the unnamed line is read, since both objects report to the same
    // feedback.
    EXPECT_TRUE(feedback.Questions().isEmpty());
    const KxO3Dline unnamed(QStringLiteral("1||1|2|3|0|100|0|5|"), &feedback);
    EXPECT_TRUE(unnamed.IsValid());
    EXPECT_TRUE(unnamed.GetName().isEmpty());
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 24562u);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("Object"));
    const KxO3Dline shortRecord(QStringLiteral("1|S|1|2|3|0|100|0|"), nullptr);
    EXPECT_TRUE(shortRecord.IsValid());
    EXPECT_EQ(shortRecord.GetLength(), 0.0);
}

// CheckName changes the string it is given: the bar separates the fields of a record, so a name
// that kept it would shift the fields behind it, and "a|b" becomes "a!b". Names of nothing but
// white space are refused and left as they were, while " x" passes with its leading blank.
TEST(KxObject3DTest, NamesLoseTheirSeparatorsAndBlankNamesAreRefused)
{
    struct Case
    {
        const char* name;
        int accepted;
        const char* stored;
    } const cases[] = {{"a|b", 1, "a!b"}, {"   ", 0, "   "}, {"", 0, ""}, {"\t ", 0, "\t "}, {" x", 1, " x"}};
    for (const Case& c : cases) {
        // A fresh feedback for each name, so that the count of questions below belongs to this
        // name alone.
        KxRecordingFeedback feedback;
        QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(KxObject3D::CheckName(name, &feedback), c.accepted) << c.name;
        EXPECT_EQ(name, QString::fromUtf8(c.stored));
        EXPECT_EQ(feedback.Questions().size(), c.accepted ? 0 : 1);
    }
}

// Runs 17 azimuths by 17 zenith angles for each of the five kinds. The azimuths go beyond 0 to 400
// gon on both sides, and the zenith angles include 0 and 200, where the main axis is vertical and
// its plan direction vanishes, so that u has to come from the azimuth.
TEST(KxObject3DTest, TheFrameIsOrthonormalWithAHorizontalUAndAnUpwardV)
{
    for (int kind = 1; kind <= 5; ++kind)
        for (double azimuth = -100.0; azimuth <= 500.0; azimuth += 37.5)
            for (double zenith = 0.0; zenith <= 200.0; zenith += 12.5) {
                const auto object = MakeObject(Direction(kind, azimuth, zenith));
                double u[3], v[3], w[3];
                object->GetUVector(u);
                object->GetVVector(v);
                object->GetMainVector(w);
                SCOPED_TRACE(testing::Message() << kind << " " << azimuth << " " << zenith);
                EXPECT_NEAR(Dot(u, u), 1.0, 1e-12);
                EXPECT_NEAR(Dot(v, v), 1.0, 1e-12);
                EXPECT_NEAR(Dot(w, w), 1.0, 1e-12);
                EXPECT_NEAR(Dot(u, v), 0.0, 1e-12);
                EXPECT_NEAR(Dot(u, w), 0.0, 1e-12);
                EXPECT_NEAR(Dot(v, w), 0.0, 1e-12);
                // Exact on purpose: u has no height part at all, not merely a small one.
                EXPECT_EQ(u[2], 0.0);
                // At zenith angles 0 and 200 gon v is horizontal, and rounding may leave its
                // height part a trace below zero.
                EXPECT_GE(v[2], -1e-8);
                const double cross[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
                // The kinds differ in handedness: u x v gives w for plane, circle and sphere, but
                // -w for line and cylinder. For a line with azimuth 0 and zenith angle 100, u is
                // (1, 0, 0) and v is (0, 0, 1), so u x v is (0, -1, 0) while w is (0, 1, 0).
                const double handed = kind == 2 || kind == 3 || kind == 5 ? 1.0 : -1.0;
                EXPECT_NEAR(Dot(cross, w), handed, 1e-12);
                double params[5];
                object->GetBaseParameters(params);
                EXPECT_GE(params[3], 0.0);
                EXPECT_LE(params[3], 400.0);
            }
}

// Fixes the signs that the orthonormality test leaves open. For the same direction the plane's u
// points opposite to the line's, and a level plane, zenith angle 0, still has a definite u and v
// taken from its azimuth.
TEST(KxObject3DTest, TheFrameOfTheNamedCases)
{
    struct Case
    {
        int kind;
        double azimuth, zenith;
        std::initializer_list<double> u, v, w;
    } const cases[] = {
        {1, 0.0, 100.0, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {2, 0.0, 100.0, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {2, 0.0, 0.0, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const auto object = MakeObject(Direction(c.kind, c.azimuth, c.zenith));
        double u[3], v[3], w[3];
        object->GetUVector(u);
        object->GetVVector(v);
        object->GetMainVector(w);
        ExpectVector(u, c.u, 1e-9);
        ExpectVector(v, c.v, 1e-9);
        ExpectVector(w, c.w, 1e-9);
    }
    // Azimuths are brought into the full circle when the record is read: 450 - 400 = 50 and -100 +
    // 400 = 300.
    for (const auto& [given, kept] : {std::pair{450.0, 50.0}, std::pair{-100.0, 300.0}}) {
        const auto object = MakeObject(Direction(1, given, 100.0));
        double params[5];
        object->GetBaseParameters(params);
        EXPECT_NEAR(params[3], kept, 1e-9);
    }
}

// The transformation taken from an object must give the same point as its LocalToGlobal, and
// GlobalToLocal must lead back to the start. The third local coordinate runs along the main axis,
// so it is the distance from the plane.
TEST(KxObject3DTest, TheFrameAsTransformationIsLocalToGlobal)
{
    const auto plane = MakeObject(QStringLiteral("2|P|20|10|5|75|30|0|0|0|0|0|0|0|0|0|0|0|"));
    KxTransformation transformation;
    plane->GetTransformation(&transformation);
    for (const auto& local : {std::array{0.0, 0.0, 0.0}, std::array{3.0, -2.0, 1.5}, std::array{-7.5, 4.0, -0.25}}) {
        double p[3], x, y, z;
        transformation.TransPoint(local[0], local[1], local[2], p, 7);
        plane->LocalToGlobal(local[0], local[1], local[2], &x, &y, &z);
        ExpectVector(p, {x, y, z}, 1e-12);
        double a, b, c;
        plane->GlobalToLocal(x, y, z, &a, &b, &c);
        ExpectVector(std::array{a, b, c}.data(), {local[0], local[1], local[2]}, 1e-12);
    }
}

// Both rounds expect the same reference points, because a position moves with the full similarity,
// scale included. The flag governs the objects' own sizes: the line's length is 40.25 without it
// and 40.25 * 1.5 = 60.375 with it, and the line's end point follows.
TEST(KxObject3DTest, ASimilarityMovesEveryKindWhereNumpyPutsIt)
{
    const KxTransformation transformation = Similarity();
    for (const int withScale : {0, 1}) {
        SCOPED_TRACE(withScale);
        KxO3Dline line(QStringLiteral("1|T1|12.5|-7.25|3|37.5|70|0|40.25|"), nullptr);
        line.Transform(transformation, withScale);
        double point[3];
        line.GetStartingPoint(point);
        const std::vector<double> start = kxo3dtest::Oracle(QStringLiteral("line start"));
        ExpectVector(point, {start[0], start[1], start[2]}, 1e-9);
        line.GetEndPoint(point);
        const std::vector<double> end =
            kxo3dtest::Oracle(withScale ? QStringLiteral("end scaled") : QStringLiteral("end unscaled"));
        ExpectVector(point, {end[0], end[1], end[2]}, 1e-9);
        EXPECT_NEAR(line.GetLength(), withScale ? 40.25 * 1.5 : 40.25, 1e-9);

        KxO3Dplane plane(QStringLiteral("2|T2|20|10|5|75|30|0|-5|-2.5|5|-2.5|5|2.5|-5|2.5|1|1|"), nullptr);
        plane.Transform(transformation, withScale);
        // The same corners are expected in both rounds, so the outline of a plane does not depend
        // on withScale, unlike a length or a radius.
        const std::vector<double> corners = kxo3dtest::Oracle(QStringLiteral("plane corners"));
        // GetCorners needs room for nine values: four pairs of u and v, then one more value that
        // the track test reads at index 8.
        double local[9];
        EXPECT_EQ(plane.GetCorners(local), 0);
        for (int i = 0; i < 4; ++i) {
            plane.LocalToGlobal(local[2 * i], local[2 * i + 1], 0.0, &point[0], &point[1], &point[2]);
            ExpectVector(point, {corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]}, 1e-9);
        }

        KxO3Dcircle circle(QStringLiteral("3|T3|30|40|2|10|20|0|2.75|"), nullptr);
        circle.Transform(transformation, withScale);
        const std::vector<double> centre = kxo3dtest::Oracle(QStringLiteral("circle centre"));
        const std::vector<double> normal = kxo3dtest::Oracle(QStringLiteral("normal"));
        double params[5], w[3];
        circle.GetBaseParameters(params);
        circle.GetMainVector(w);
        ExpectVector(params, {centre[0], centre[1], centre[2]}, 1e-9);
        ExpectVector(w, {normal[0], normal[1], normal[2]}, 1e-12);
        EXPECT_NEAR(circle.GetRadius(), withScale ? 2.75 * 1.5 : 2.75, 1e-9);

        KxO3Dcylinder cylinder(QStringLiteral("4|T4|50|60|1|120|100|0|0.6|15|"), nullptr);
        cylinder.Transform(transformation, withScale);
        cylinder.GetStartingPoint(point);
        const std::vector<double> first = kxo3dtest::Oracle(QStringLiteral("cylinder start"));
        ExpectVector(point, {first[0], first[1], first[2]}, 1e-9);
        EXPECT_NEAR(cylinder.GetRadius(), withScale ? 0.9 : 0.6, 1e-9);
        EXPECT_NEAR(cylinder.GetLength(), withScale ? 22.5 : 15.0, 1e-9);
        if (withScale) {
            // The reference output uses the label "end scaled" for the line and again for the
            // cylinder; the index 1 asks for the second of them.
            const std::vector<double> last = kxo3dtest::Oracle(QStringLiteral("end scaled"), 1);
            cylinder.GetEndPoint(point);
            ExpectVector(point, {last[0], last[1], last[2]}, 1e-9);
        }

        KxO3Dsphere sphere(QStringLiteral("5|T5|-4|8|2|0|0|0|1.5|"), nullptr);
        sphere.Transform(transformation, withScale);
        sphere.GetCenter(point);
        const std::vector<double> middle = kxo3dtest::Oracle(QStringLiteral("sphere centre"));
        ExpectVector(point, {middle[0], middle[1], middle[2]}, 1e-9);
        EXPECT_NEAR(sphere.GetRadius(), withScale ? 2.25 : 1.5, 1e-9);
    }
}

// The base transformation moves the base point, turns the axes and returns the scale; it leaves
// the size to the derived class. With scale 2 the point (10, 20, 3) goes to (20, 40, 6) while the
// angles stay 50 and 70 gon.
TEST(KxObject3DTest, TheBaseAnswersTheScaleAlongTheMainAxis)
{
    for (const double scale : {1.0, 2.0}) {
        KxTransformation transformation;
        const double params[12] = {0, 0, 0, scale, 0, 0, scale, scale, 0, 0, 0, 0};
        transformation.SetParams(params, 12);
        transformation.SetType(4);
        KxO3Dcircle circle(QStringLiteral("3|C|10|20|3|50|70|0|1|"), nullptr);
        // The qualified name bypasses the circle's own Transform, which would otherwise be called.
        EXPECT_NEAR(circle.KxObject3D::Transform(transformation, 1), scale, 1e-12);
        double after[5];
        circle.GetBaseParameters(after);
        ExpectVector(after, {10 * scale, 20 * scale, 3 * scale, 50.0, 70.0}, 1e-9);
    }
}

// Azimuths are compared around the circle: 0.00001 and 399.99999 gon lie 0.00002 apart, not
// 399.99998. A difference equal to the tolerance still counts as equal, and half that tolerance
// rejects it. A length 0.001 longer fails with the standard tolerances, and names are compared
// with their case.
TEST(KxObject3DTest, EqualityAllowsTheToleranceAcrossTheFullCircle)
{
    KxO3DPrecision precision;
    precision.tolerances[3] = 0.00002;
    const KxO3Dline a(QStringLiteral("1|L|1|2|3|0.00001|100|0|5|"), nullptr);
    const KxO3Dline b(QStringLiteral("1|L|1|2|3|399.99999|100|0|5|"), nullptr);
    EXPECT_TRUE(a.IsEqual(b, precision));
    precision.tolerances[3] = 0.00001;
    EXPECT_FALSE(a.IsEqual(b, precision));
    const KxO3Dline longer(QStringLiteral("1|L|1|2|3|0.00001|100|0|5.001|"), nullptr);
    EXPECT_FALSE(a.IsEqual(longer, kStandard));
    const KxO3Dline renamed(QStringLiteral("1|l|1|2|3|0.00001|100|0|5|"), nullptr);
    EXPECT_FALSE(a.IsEqual(renamed, kStandard));
}

TEST(KxObject3DTest, CopiesKeepKindAndRecordAndDropSelection)
{
    const QString records[] = {
        QStringLiteral("1|L|1.0000|2.0000|3.00000|4.00000|50.00000|1|5.0000|"),
        QStringLiteral("2|P|1.0000|2.0000|3.00000|4.00000|50.00000|2|-1.0000|-1.0000|1.0000|-1.0000|1.0000|1.0000|"
                       "-1.0000|1.0000|1|0.5000|"),
        QStringLiteral("3|C|1.0000|2.0000|3.00000|4.00000|50.00000|3|5.0000|"),
        QStringLiteral("4|Z|1.0000|2.0000|3.00000|4.00000|50.00000|0|5.0000|6.0000|"),
        QStringLiteral("5|K|1.0000|2.0000|3.00000|4.00000|50.00000|1|5.0000|"),
    };
    for (const QString& record : records) {
        auto object = MakeObject(record);
        object->Select(1);
        // The shift is given in millionths of the height's unit, so 1500 turns 3.00000 into
        // 3.00150. It comes before the copy, which shows that the copy takes the current state and
        // not the record that was read.
        object->ShiftLevel(1500);
        const auto copy = object->Copy();
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetType(), object->GetType());
        EXPECT_EQ(copy->IsSelected(), 0);
        // The text 3.00000 occurs once in each record, as the height, so the replacement cannot
        // touch another field.
        EXPECT_EQ(copy->Format(kStandard), QString(record).replace(QStringLiteral("3.00000"), QStringLiteral("3.00150")));
        EXPECT_TRUE(copy->IsEqual(*object, kStandard));
    }
    // An object without an axes mode is invalid, and its copy is null; callers have to test the
    // result.
    EXPECT_FALSE(KxO3Dline(QStringLiteral("1|X|1|2|3|0|100||"), nullptr).Copy());
}

// Each row holds the five values of the ellipse, the point and the distance found by a search
// along the ellipse. The second check ties the returned foot to the returned distance, so the two
// cannot drift apart.
TEST(KxObject3DTest, TheEllipseNearestPositionMatchesAOneDimensionalMinimum)
{
    const auto rows = kxo3dtest::OracleRows();
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& r : rows) {
        double nx, ny;
        const double distance = KxObject3D::GetNearestPos(r[0], r[1], r[2], r[3], r[4], r[5], r[6], &nx, &ny);
        EXPECT_NEAR(distance, r[7], 1e-6);
        EXPECT_NEAR(std::hypot(r[5] - nx, r[6] - ny), distance, 1e-12);
    }
    int iterations = 0;
    double nx, ny;
    // A point on the first axis outside: the start is the vertex, the first step ends the iteration.
    EXPECT_NEAR(KxObject3D::GetNearestPos(1, 2, 3, 1, 100, 10, 2, &nx, &ny, &iterations), 6.0, 1e-12);
    EXPECT_EQ(iterations, 1);
    EXPECT_NEAR(nx, 4.0, 1e-8);
    EXPECT_NEAR(ny, 2.0, 1e-8);
    // With both half axes 0 the ellipse shrinks to its centre: from (1, 2) to (4, 6) is 3 by 4,
    // hence 5. The foot must be the centre exactly, without a division by an axis.
    EXPECT_NEAR(KxObject3D::GetNearestPos(1, 2, 0, 0, 30, 4, 6, &nx, &ny, &iterations), 5.0, 1e-12);
    EXPECT_EQ(nx, 1.0);
    EXPECT_EQ(ny, 2.0);
}

// The foot of the perpendicular is held within the segment from (0, 0) to (10, 0). For (-3, 4) it
// would fall at x -3, so the start is taken and the distance is 5; for (13, -4) the end at 10 is
// taken, again 3 by 4.
TEST(KxObject3DTest, TheSegmentNearestPositionEndsAtTheSegment)
{
    struct Case
    {
        double px, py, nx, ny, distance;
    } const cases[] = {{-3, 4, 0, 0, 5}, {5, 2, 5, 0, 2}, {13, -4, 10, 0, 5}, {7, 0, 7, 0, 0}};
    for (const Case& c : cases) {
        double nx, ny;
        EXPECT_NEAR(KxObject3D::GetNearestPos(0, 0, 10, 0, c.px, c.py, &nx, &ny), c.distance, 1e-12);
        EXPECT_NEAR(nx, c.nx, 1e-12);
        EXPECT_NEAR(ny, c.ny, 1e-12);
    }
}

TEST(KxObject3DTest, LinesFromPointsReverseAndMoveTheirEnds)
{
    // Two equal points define no direction; the line then gets both angles 0 and length 0 instead
    // of an undefined angle.
    const KxO3Dline point(5, 6, 7, 5, 6, 7, nullptr, 0, nullptr);
    double params[5];
    point.GetBaseParameters(params);
    ExpectVector(params, {5, 6, 7, 0, 0}, 0.0);
    EXPECT_EQ(point.GetLength(), 0.0);

    // The differences 3, 4 and 12 give the length 13, which keeps the expected lengths below easy
    // to follow.
    KxO3Dline line(1, 2, 3, 4, 6, 15, nullptr, 0, nullptr);
    EXPECT_NEAR(line.GetLength(), 13.0, 1e-12);
    line.Reverse();
    double start[3];
    line.GetStartingPoint(start);
    ExpectVector(start, {4, 6, 15}, 1e-12);
    line.Reverse();
    double again[5];
    line.GetBaseParameters(again);
    KxO3Dline fresh(1, 2, 3, 4, 6, 15, nullptr, 0, nullptr);
    double original[5];
    fresh.GetBaseParameters(original);
    // The suite's 63.66197723 gon per radian leaves a reversed direction 1e-10 off its opposite.
    ExpectVector(again, {original[0], original[1], original[2], original[3], original[4]}, 1e-8);

    // The value given selects the coordinate that places the moved end on the line: 1 is x, 2 is
    // y, 3 is z. Entering z 9 for the start gives (9 - 3) / 12 = 0.5, so half of the 13 remains.
    // In the last two cases the entered value equals the start's own coordinate, the line would
    // have no length, and MovePoint answers 0 and changes nothing.
    struct Case
    {
        double x, y, z;
        int given, atEnd, result;
        double length;
    } const cases[] = {
        {4, 0, 0, 1, 1, 1, 13.0 * 3 / 3},  // the end point entered by its x
        {0, 0, 9, 3, 0, 1, 13.0 / 2},      // the start moved halfway by its z
        {0, 2, 0, 2, 1, 0, 13.0},          // the end before the start
        {1, 2, 3, 1, 1, 0, 13.0},          // the end onto the start
    };
    for (const Case& c : cases) {
        KxO3Dline moved(1, 2, 3, 4, 6, 15, nullptr, 0, nullptr);
        EXPECT_EQ(moved.MovePoint(c.x, c.y, c.z, c.given, c.atEnd), c.result);
        EXPECT_NEAR(moved.GetLength(), c.length, 1e-9);
    }
    KxO3Dline horizontal(0, 0, 0, 10, 0, 0, nullptr, 0, nullptr);
    // The height is 0 all along this line, so no point on it has height 5 and the move is refused.
    EXPECT_EQ(horizontal.MovePoint(0, 0, 5, 3, 1), 0);
    // With 0 as the given value the point is dropped onto the line: (6, 3) lands at x 6, which
    // becomes the new length. The vertical line below refuses its point, which yields no end apart
    // from the start.
    EXPECT_EQ(horizontal.MovePoint(6, 3, 0, 0, 1), 1);
    EXPECT_NEAR(horizontal.GetLength(), 6.0, 1e-12);
    KxO3Dline vertical(0, 0, 0, 0, 0, 10, nullptr, 0, nullptr);
    EXPECT_EQ(vertical.MovePoint(3, 3, 0, 0, 1), 0);
}

// The large coordinates are deliberate test data: the tolerance of 1e-6 holds only if the
// intersection does not lose digits at values in the millions.
TEST(KxObject3DTest, PlanesMeetRaysAndOtherPlanesAsNumpySays)
{
    const KxO3Dplane plane(QStringLiteral("2|P1|4567100|5432100|120.5|75|30|0|-5|-2.5|5|-2.5|5|2.5|-5|2.5|0|0|"),
                           nullptr);
    const KxO3Dline ray(QStringLiteral("1|9|4567001.25|5432001.5|101.125|12.5|99.75|0|12|"), nullptr);
    const KxPoint met = plane.IntersectLine(ray);
    const std::vector<double> expected = kxo3dtest::Oracle(QStringLiteral("ray meets plane at"));
    EXPECT_NEAR(met.x, expected[0], 1e-6);
    EXPECT_NEAR(met.y, expected[1], 1e-6);

    const KxO3Dplane flat(QStringLiteral("2|F|0|0|0|0|0|0|-1|-1|1|-1|1|1|-1|1|0|0|"), nullptr);
    // Runs level at height 1 above the plane at height 0, so the two never meet and the returned
    // point is invalid.
    const KxO3Dline alongside(0, 0, 1, 5, 3, 1, nullptr, 0, nullptr);
    EXPECT_FALSE(flat.IntersectLine(alongside).Valid());

    const KxO3Dplane other(QStringLiteral("2|Q|4567105|5432098|121|210|80|0|-4|-3|4|-3|4|3|-4|3|0|0|"), nullptr);
    double angle = 0.0;
    const auto line = plane.IntersectPlane(other, 0.0, 0.0, &angle);
    ASSERT_TRUE(line);
    const std::vector<double> direction = kxo3dtest::Oracle(QStringLiteral("plane-plane direction"));
    double w[3];
    line->GetMainVector(w);
    // The common line of two planes may point either way, so only the absolute value of the
    // product with numpy's direction is compared.
    EXPECT_NEAR(std::fabs(Dot(w, direction.data())), 1.0, 1e-12);
    EXPECT_NEAR(angle, kxo3dtest::Oracle(QStringLiteral("angle"))[0], 1e-9);
    double start[3], a, b, c;
    line->GetStartingPoint(start);
    // The start point may lie anywhere along the common line; what counts is that its third local
    // coordinate, the distance from the plane, vanishes in both planes.
    plane.GlobalToLocal(start[0], start[1], start[2], &a, &b, &c);
    EXPECT_NEAR(c, 0.0, 1e-6);
    other.GlobalToLocal(start[0], start[1], start[2], &a, &b, &c);
    EXPECT_NEAR(c, 0.0, 1e-6);

    const KxO3Dplane wall(QStringLiteral("2|W|0|0|0|100|100|0|-1|-1|1|-1|1|1|-1|1|0|0|"), nullptr);
    EXPECT_TRUE(flat.IntersectPlane(wall, 0.5, 0.0, &angle));
    EXPECT_NEAR(angle, 100.0, 1e-9);
    // A plane has no single common line with itself, and the result is null.
    EXPECT_FALSE(flat.IntersectPlane(flat, 0.0, 1.0, &angle));
}

TEST(KxObject3DTest, PlaneTracksSpanTheOutlineAndTransformsSwitchThemOff)
{
    KxO3Dplane tilted(QStringLiteral("2|T|0|0|10|0|50|0|-3|-2|3|-2|3|2|-3|2|1|7|"), nullptr);
    EXPECT_NEAR(tilted.GetTrackUMin(), -3.0, 1e-12);
    EXPECT_NEAR(tilted.GetTrackUMax(), 3.0, 1e-12);
    // All four corners lie at v = 1, so the outline has no area. The minimum is then greater than
    // the maximum, which a caller has to take as an empty span.
    const KxO3Dplane degenerate(QStringLiteral("2|D|0|0|10|0|50|0|-3|1|-1|1|1|1|3|1|1|0|"), nullptr);
    EXPECT_GT(degenerate.GetTrackUMin(), degenerate.GetTrackUMax());
    double v[3];
    tilted.GetVVector(v);
    // Height 11 is 1 above the plane's base point at 10. Measured along the slope that is 1 /
    // v[2], about 1.414 at a zenith angle of 50 gon.
    EXPECT_NEAR(tilted.HeightToTrack(11.0), 1.0 / v[2], 1e-12);
    const KxO3Dplane flat(QStringLiteral("2|F|0|0|10|0|0|0|-1|-1|1|-1|1|1|-1|1|0|0|"), nullptr);
    // In a level plane v has no height part to divide by, so the height comes back unchanged.
    EXPECT_EQ(flat.HeightToTrack(42.0), 42.0);
    KxTransformation identity;
    tilted.Transform(identity, 1);
    double corners[9];
    EXPECT_EQ(tilted.GetCorners(corners), 0);
    // Even an identity transformation switches the tracks off, although the record had them on.
    EXPECT_EQ(corners[8], 0.0);
}

TEST(KxObject3DTest, CylinderDeviationsAndReversal)
{
    KxO3Dcylinder cylinder(QStringLiteral("4|Z|10|20|5|70|60|0|0.8|6|"), nullptr);
    double x, y, z, t;
    cylinder.LocalToGlobal(0, 0, 2.5, &x, &y, &z);
    // The deviation is the distance from the axis minus the radius, so a point on the axis gives 0
    // - 0.8 = -0.8, and points inside are negative. The last argument receives the position along
    // the axis and may be null.
    EXPECT_NEAR(cylinder.GetRadialDeviation(x, y, z, &t), -0.8, 1e-12);
    EXPECT_NEAR(t, 2.5, 1e-12);
    cylinder.GetPointOnSurface(4.0, 130.0, 0.0, &x, &y, &z);
    EXPECT_NEAR(cylinder.GetRadialDeviation(x, y, z, &t), 0.0, 1e-12);
    cylinder.GetPointOnSurface(4.0, 330.0, 0.25, &x, &y, &z);
    EXPECT_NEAR(cylinder.GetRadialDeviation(x, y, z, nullptr), 0.25, 1e-12);
    double start[3], end[3];
    cylinder.GetStartingPoint(start);
    cylinder.GetEndPoint(end);
    cylinder.Reverse();
    double after[3];
    cylinder.GetStartingPoint(after);
    // The new start is the old end itself, hence the tight tolerance; the new end is computed from
    // the reversed angles, whose conversion from gon costs some digits.
    ExpectVector(after, {end[0], end[1], end[2]}, 1e-12);
    cylinder.GetEndPoint(after);
    ExpectVector(after, {start[0], start[1], start[2]}, 1e-8);
    EXPECT_EQ(cylinder.GetRadius(), 0.8);
    EXPECT_EQ(cylinder.GetLength(), 6.0);
}

TEST(KxObject3DTest, CirclesAndSpheresHaveSquareBoxesAndPlanCircles)
{
    KxRect box;
    const KxO3Dcircle tilted(QStringLiteral("3|C|10|20|0|50|70|0|2|"), nullptr);
    // The box uses the full radius whatever the tilt: 10 - 2 = 8 and 20 + 2 = 22, although the
    // tilted circle is narrower in plan. The top is the larger y.
    EXPECT_EQ(tilted.GetMinMaxBox(&box), 1);
    EXPECT_EQ(box.left, 8.0);
    EXPECT_EQ(box.top, 22.0);
    const KxO3Dsphere sphere(1, 2, 3, 1.5);
    double params[5];
    sphere.GetBaseParameters(params);
    ExpectVector(params, {1, 2, 3, 0, 0}, 0.0);
    EXPECT_EQ(sphere.Format(kStandard), QStringLiteral("5||1.0000|2.0000|3.00000|0.00000|0.00000|0|1.5000|"));
    double nx, ny;
    EXPECT_NEAR(sphere.GetNearestPos(1, 6, &nx, &ny), 2.5, 1e-9);
    EXPECT_NEAR(ny, 3.5, 1e-9);
    // An upright circle appears in plan as a segment, here along x from -2 to 2. From (0, 3) the
    // foot is the middle, from (5, 0) the end at 2, and both distances are 3. The pointers for the
    // foot may be null.
    const KxO3Dcircle upright(QStringLiteral("3|V|0|0|0|0|100|0|2|"), nullptr);
    EXPECT_NEAR(upright.GetNearestPos(0, 3, nullptr, nullptr), 3.0, 1e-9);
    EXPECT_NEAR(upright.GetNearestPos(5, 0, nullptr, nullptr), 3.0, 1e-9);
}

// The number selects one line of the information: 0 the bare name, 1 the kind with the name, 2 to
// 4 the position, 5 the size. A number past the last line gives an empty string, and so does 5 for
// a plane, which has no single size.
TEST(KxObject3DTest, TheInformationNamesTheKindThePositionAndTheSize)
{
    const KxO3Dline line(QStringLiteral("1|L1|100|200|50|50|100|0|25|"), nullptr);
    EXPECT_EQ(line.GetInfo(0, kStandard), QStringLiteral("L1"));
    EXPECT_EQ(line.GetInfo(1, kStandard), QStringLiteral("3D-Objekt \tLinie 'L1'"));
    EXPECT_TRUE(line.GetInfo(2, kStandard).startsWith(QStringLiteral("Rechtswert \t100")));
    EXPECT_TRUE(line.GetInfo(3, kStandard).startsWith(QStringLiteral("Hochwert \t200")));
    EXPECT_TRUE(line.GetInfo(4, kStandard).startsWith(QStringLiteral("Höhe \t50")));
    EXPECT_EQ(line.GetInfo(5, kStandard), QStringLiteral("Länge \t25.0000"));
    EXPECT_TRUE(line.GetInfo(6, kStandard).isEmpty());
    const KxO3Dplane plane(QStringLiteral("2|P|1|2|3|0|0|0|0|0|0|0|0|0|0|0|0|0|"), nullptr);
    EXPECT_EQ(plane.GetInfo(1, kStandard), QStringLiteral("3D-Objekt \tEbene 'P'"));
    EXPECT_TRUE(plane.GetInfo(5, kStandard).isEmpty());
    EXPECT_EQ(KxO3Dsphere(1, 2, 3, 1.5).GetInfo(5, kStandard), QStringLiteral("Radius \t1.5000"));
    EXPECT_EQ(plane.GetToolTip(), QStringLiteral("Ebene: P"));
}

TEST(KxObject3DTest, AnObservationMeetsAWallWithAndWithoutCurvature)
{
    const KxO3Dplane wall(QStringLiteral("2|W|100|500|90|0|100|0|-50|-50|50|-50|50|50|-50|50|0|0|"), nullptr);
    KxObsTarget target;
    target.name = QStringLiteral("T1");
    target.flags = kxObsDirection | kxObsZenith | kxObsHeights;
    target.hz = 20.0;
    // Together with the zenith flag this field holds the zenith angle in gon, not a height
    // difference; 98 gon points slightly upwards.
    target.dH = 98.0;
    target.sigmaE = 0.13;
    target.ih = 1.5;
    target.th = 1.2;
    // The wall counts as unbounded: the bearing of 20 gon reaches y 500 at x = 500 * tan(20 gon),
    // about 162.5, beyond the corners at x 50 to 150, and still yields a point.
    const KxPoint plain = wall.IntersectObservation(target, 0, 0, 100, 0, 0, 6383000.0, nullptr);
    const std::vector<double> expected = kxo3dtest::Oracle(QStringLiteral("observation plain"));
    EXPECT_NEAR(plain.x, expected[0], 1e-6);
    EXPECT_NEAR(plain.y, expected[1], 1e-6);
    KxRecordingReports reports;
    const KxPoint curved = wall.IntersectObservation(target, 0, 0, 100, 0, 1, 6383000.0, &reports);
    const std::vector<double> bent = kxo3dtest::Oracle(QStringLiteral("observation curved"));
    EXPECT_NEAR(curved.x, bent[0], 1e-6);
    EXPECT_NEAR(curved.y, bent[1], 1e-6);
    EXPECT_TRUE(reports.log.contains(QStringLiteral("Load O3D.IntersectPlaneObs3 0")));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$NAME=T1")));
    // If the log has no such line, value(0) is an empty string that converts to 0, so the
    // comparison fails instead of the test reading past the list. The 8 skips the length of
    // "ZENITH2=", as the 6 below skips "HCORR=".
    const QString zenith = reports.log.filter(QStringLiteral("ZENITH2=")).value(0);
    EXPECT_NEAR(zenith.mid(8).toDouble(), kxo3dtest::Oracle(QStringLiteral("zenith2"))[0], 1e-9);
    const QString hc = reports.log.filter(QStringLiteral("HCORR=")).value(0);
    EXPECT_NEAR(hc.mid(6).toDouble(), kxo3dtest::Oracle(QStringLiteral("hcorr"))[0], 1e-6);
    // A distance alone gives no ray to intersect, so the result is an invalid point.
    target.flags = kxObsDistance;
    EXPECT_FALSE(wall.IntersectObservation(target, 0, 0, 100, 0, 1, 6383000.0, nullptr).Valid());
}
