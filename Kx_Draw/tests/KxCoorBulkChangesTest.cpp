// Bulk point changes of a project: plane and spatial transformations, axis exchange, coordinate corrections and
// object information, each undone to the model before it (within 1e-9 m for coordinates and radii) and redone,
// with the polylines' arcs following the points and nothing asked while undoing.
//
// The fixture is the small project of KxCoorTestSupport.h with an arc of radius 8 m on the leg 3 -> 4 of L1.

#include "KxCoorTestSupport.h"
#include "KxDatumTestSupport.h"

#include "api/KxDatum.h"
#include "api/KxDtm.h"
#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "coorbase/KxCoorUndo.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

namespace
{
/// Positions, heights and validities of all points, and every radius of every polyline.
struct KxBulkSnapshot
{
    // Three values per point in array order, x, y, z, followed by one radius per arc entry in
    // polyline order. A removed arc makes the vector shorter, so a lost arc shows up as a
    // different size before any number is compared.
    std::vector<double> values;
    // The return value of GetPoint for each point. Kept apart from the values because validities
    // must match exactly even where coordinates are given a tolerance.
    std::vector<std::uint32_t> validities;
};

// The tests build a new one per case, so undo steps, queued answers and recorded questions of one
// case cannot reach the next.
struct KxBulkProject
{
    KxCoorBase base;
    KxRecordingFeedback feedback;

    KxBulkProject()
    {
        // Questions for which a test queues no answer are answered with 1, so a change that asks
        // unexpectedly still runs through. Tests that care about a question count it or queue
        // their own answer with AnswerNext.
        feedback.SetDefaultAnswer(1);
        // The undo gets the same feedback object that the tests pass to the changes, so a question
        // raised while undoing lands in the same list and can be counted.
        base.GetUndo()->SetProjectFeedback(&feedback);
        kxcoortest::AddPoints(base, kxcoortest::SmallProjectPoints());
        // Added first, so this is GetLine(0) in the tests, and L2 below is GetLine(1). Changing
        // the order of the two calls would make those tests check the wrong polyline.
        kxcoortest::AddLine(base, QStringLiteral("L1"), QStringLiteral("GEB"),
                            {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")},
                            {0.0, 8.0});
        kxcoortest::AddLine(base, QStringLiteral("L2"), QStringLiteral("ZAUN"),
                            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
    }
    std::int64_t Index(const char* name) { return base.GetPointIndex(QString::fromLatin1(name)); }
    // Keeps the order of the names. An empty list gives an empty vector, which several case tables
    // use to mean all points.
    std::vector<std::int64_t> Indices(const std::vector<const char*>& names)
    {
        std::vector<std::int64_t> points;
        for (const char* name : names)
            points.push_back(Index(name));
        return points;
    }
    KxBulkSnapshot Snapshot()
    {
        KxBulkSnapshot snapshot;
        for (std::int64_t i = 0; i < base.GetPointArray()->GetCount(); ++i) {
            char16_t name[17] = {};
            double x = 0, y = 0, z = 0;
            // GetPoint returns the validity bits and fills the coordinates through the pointers.
            // Both are recorded for points without a height too, so an undo must also bring back
            // what is stored under an invalid coordinate.
            snapshot.validities.push_back(base.GetPoint(i, name, &x, &y, &z, nullptr));
            snapshot.values.insert(snapshot.values.end(), {x, y, z});
        }
        for (std::int64_t l = 0; l < base.GetLineCount(); ++l) {
            KxCoorLine* line = base.GetLine(l);
            for (std::int64_t i = 0; i < line->GetCountInArray(); ++i) {
                unsigned kind = 0;
                // Entries of -2 or less in a polyline's array mark arcs, and the others have no
                // radius to record. The radius is taken with its sign, so an arc bent to the other
                // side counts as a difference.
                if (line->GetValueInArray(i) <= -2) snapshot.values.push_back(line->GetRadius(i, &kind));
            }
        }
        return snapshot;
    }
};

// Compares two snapshots, coordinates and radii within the tolerance and validities exactly. The
// reported number leads back to the point: with value 7, 7 / 3 = 2 and 7 % 3 = 1, so it is the y
// of the point at index 2. Numbers from three times the point count on are radii.
void ExpectSameModel(const KxBulkSnapshot& actual, const KxBulkSnapshot& expected, double tolerance)
{
    // Must stop here on different sizes, since the loop below indexes both vectors by the length
    // of the first. The assertion leaves only this function, and the calling test goes on.
    ASSERT_EQ(actual.values.size(), expected.values.size());
    EXPECT_EQ(actual.validities, expected.validities);
    for (std::size_t i = 0; i < actual.values.size(); ++i)
        EXPECT_NEAR(actual.values[i], expected.values[i], tolerance) << "value " << i;
}

/// Plane parameters tx, ty, tz, a11, a12, a21, a22, a33 of a similarity: scale, rotation (rad), shift.
std::vector<double> BulkHelmert(double scale, double angle, double tx, double ty)
{
    // The map is x' = tx + c * x - s * y and y' = ty + s * x + c * y. Because the four factors are
    // built from one scale and one angle, circles stay circles and an arc can be kept with its
    // radius times the scale. Scale 1 and angle 0 give a pure shift.
    const double c = scale * std::cos(angle);
    const double s = scale * std::sin(angle);
    return {tx, ty, 0.0, c, -s, s, c, 1.0};
}
} // namespace

// Covers the arc in its possible situations: transformed with all points, left alone because its
// ends are not listed, transformed because both ends are listed, and removed by an affine map.
TEST(KxCoorBulkChangesTest, APlaneTransformationUndoneIsTheIdentityAndRedoneTheSameAgain)
{
    struct Case
    {
        const char* name;
        std::vector<double> params;
        // Names of the points to transform; empty means all points.
        std::vector<const char*> points;
        // Expected radius afterwards, without sign; 0 stands for an arc that has been removed.
        double radius;
        bool undoable;
    };
    // The arc follows when both of its ends move by a similarity: with 3 and 4 listed and scale 2
    // the radius becomes 8 * 2 = 16. With only 1 and 2 listed neither end moves, so it stays 8
    // although the scale is 1.5.
    const std::vector<Case> cases = {
        {"shift of 50 km", BulkHelmert(1.0, 0.0, 50000.0, -25000.0), {}, 8.0, true},
        {"Helmert 1.0002 with rotation", BulkHelmert(1.0002, 0.3, 385000.0, 5712000.0), {}, 8.0 * 1.0002, true},
        {"listed points off the arc", BulkHelmert(1.5, 1.0, 10.0, 20.0), {"1", "2"}, 8.0, true},
        {"listed points at both arc ends", BulkHelmert(2.0, 0.5, 0.0, 0.0), {"3", "4"}, 16.0, true},
        // An affine map removes the arc; what went before cannot be undone afterwards.
        {"affine", {5.0, 7.0, 0.0, 1.1, 0.2, -0.1, 0.9, 1.0}, {}, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxBulkProject project;
        const KxBulkSnapshot before = project.Snapshot();
        std::vector<std::int64_t> points;
        for (const char* name : c.points)
            points.push_back(project.Index(name));
        // A null list with count 0 stands for all points, so null is passed explicitly instead of
        // the data pointer of an empty vector. The next argument selects the forward direction,
        // and the one after it makes the change undoable, as the inverse test below shows by
        // passing 0.
        ASSERT_EQ(project.base.TransCoords(c.params.data(), points.empty() ? nullptr : points.data(),
                                           static_cast<std::int64_t>(points.size()), 1, 1, project.feedback),
                  1);
        const KxBulkSnapshot after = project.Snapshot();
        const KxCoorLine* l1 = project.base.GetLine(0);
        EXPECT_EQ(l1->GetArcCount(), c.radius > 0 ? 1 : 0);
        if (c.radius > 0) {
            unsigned kind = 0;
            EXPECT_NEAR(std::abs(l1->GetRadius(0, &kind)), c.radius, 1e-9);
        }
        // Point 3 (1000, 2010) moves by the map when it is transformed; point 6 stays unless all points move.
        const bool threeMoves = c.points.empty() || c.points.back() == std::string("4");
        // The points are looked up by name again after the transformation, so the check does not
        // rely on indices taken before it.
        const KxPoint three = project.base.GetPoint(project.Index("3"));
        // For the affine case this expects x = 5 + 1.1 * 1000 + 0.2 * 2010 = 1507 and y = 7 - 0.1
        // * 1000 + 0.9 * 2010 = 1716. The tolerance is wider than for the undo because northings
        // near 5,712,000 are stored in steps of about 1e-9 already.
        EXPECT_NEAR(three.x, threeMoves ? c.params[0] + c.params[3] * 1000.0 + c.params[4] * 2010.0 : 1000.0, 1e-6);
        EXPECT_NEAR(three.y, threeMoves ? c.params[1] + c.params[5] * 1000.0 + c.params[6] * 2010.0 : 2010.0, 1e-6);
        const KxPoint six = project.base.GetPoint(project.Index("6"));
        // Point 6 is in none of the lists, so its x must be exactly 1020 whenever a list was
        // given, and different when all points were moved.
        EXPECT_EQ(six.x == 1020.0, !c.points.empty());

        EXPECT_EQ(project.base.CanUndo(), c.undoable ? 1 : 0);
        if (!c.undoable) continue;
        // Counted after the transformation, so that questions asked by the change itself are not
        // charged to the undo.
        const auto asked = project.feedback.Questions().size();
        project.base.Undo();
        ExpectSameModel(project.Snapshot(), before, 1e-9);
        EXPECT_EQ(project.feedback.Questions().size(), asked) << "undo asks nothing";
        project.base.Redo();
        // Redo is compared with the state the transformation produced, not with the formula, so
        // arcs, heights and validities are covered as well.
        ExpectSameModel(project.Snapshot(), after, 1e-9);
    }
}

TEST(KxCoorBulkChangesTest, ATransformationThatRemovesArcsAsksFirstAndARefusalChangesNothing)
{
    const std::vector<double> affine = {5.0, 7.0, 0.0, 1.1, 0.2, -0.1, 0.9, 1.0};
    // -2 declines the question and 1 accepts it.
    for (const std::int64_t answer : {std::int64_t{-2}, std::int64_t{1}}) {
        SCOPED_TRACE(answer);
        KxBulkProject project;
        const std::int64_t one = project.Index("1");
        const double correction[1] = {1.0};
        // Adds 1 m to the x of point 1 to create an undo step before the transformation. Without
        // it, CanUndo could not tell whether a refusal keeps the history and an accepted removal
        // of arcs clears it.
        project.base.CorrectValues(0, &one, correction, 1, 1, 1);
        // Taken after the correction, because a refusal must return to this state and not to that
        // of the new project.
        const KxBulkSnapshot before = project.Snapshot();
        // The queued answer applies to the next question, and the correction above must therefore
        // not ask anything. The count of one question below confirms it.
        project.feedback.AnswerNext(answer);
        EXPECT_EQ(project.base.TransCoords(affine.data(), nullptr, 0, 1, 1, project.feedback), answer == 1 ? 1 : 0);
        ASSERT_EQ(project.feedback.Questions().size(), 1);
        if (answer != 1) {
            // Tolerance 0, since a refusal must leave the numbers untouched. A transformation that
            // was carried out and then reversed could differ in the last digits.
            ExpectSameModel(project.Snapshot(), before, 0.0);
            EXPECT_TRUE(project.base.CanUndo()) << "the correction before stays undoable";
            continue;
        }
        EXPECT_EQ(project.base.GetLine(0)->GetArcCount(), 0);
        EXPECT_FALSE(project.base.CanUndo());
    }
}

TEST(KxCoorBulkChangesTest, ASpatialTransformationUndoneRestoresPositionsHeightsAndArcs)
{
    KxBulkProject project;
    const KxBulkSnapshot before = project.Snapshot();
    // Rotation about z by 0.2 rad, scale 1.0001 in all axes and a shift in all three.
    const double c = 1.0001 * std::cos(0.2);
    const double s = 1.0001 * std::sin(0.2);
    // The first eight values have the same order as the plane parameters, tx, ty, tz, a11, a12,
    // a21, a22, a33, and the last four are 0 here. Since the rotation is about z only and the
    // scale is equal in all axes, the map is still a similarity in plan and the arc survives.
    const double params[12] = {100.0, 200.0, 5.0, c, -s, s, c, 1.0001, 0.0, 0.0, 0.0, 0.0};
    ASSERT_EQ(project.base.TransSpatial(params, nullptr, 0, 1, 1, project.feedback), 1);
    const std::int64_t one = project.Index("1");
    char16_t name[17] = {};
    double x = 0, y = 0, z = 0;
    project.base.GetPoint(one, name, &x, &y, &z, nullptr);
    // The height of point 1 is 100, so 5 + 1.0001 * 100 = 105.01 is expected. A plane
    // transformation with tz = 0 and a33 = 1 would not show whether heights are included.
    EXPECT_NEAR(z, 5.0 + 1.0001 * 100.0, 1e-9);
    unsigned kind = 0;
    EXPECT_NEAR(project.base.GetLine(0)->GetRadius(0, &kind), 8.0 * 1.0001, 1e-9);
    project.base.Undo();
    ExpectSameModel(project.Snapshot(), before, 1e-9);
}

TEST(KxCoorBulkChangesTest, InverseTransformationOfTheSameParametersReturnsThePoints)
{
    KxBulkProject project;
    const KxBulkSnapshot before = project.Snapshot();
    const std::vector<double> params = BulkHelmert(0.9998, -0.7, -1234.5, 987.25);
    // The fifth argument is 0, so no undo step is recorded. The return to the old coordinates
    // below can then come only from the inverse map.
    project.base.TransCoords(params.data(), nullptr, 0, 1, 0, project.feedback);
    EXPECT_FALSE(project.base.CanUndo());
    // The same parameters with direction 0: the inverse is derived from them by the call, and the
    // test does not invert them itself.
    project.base.TransCoords(params.data(), nullptr, 0, 0, 0, project.feedback);
    ExpectSameModel(project.Snapshot(), before, 1e-9);
}

TEST(KxCoorBulkChangesTest, SwappingXAndYMirrorsTheArcsAndIsUndone)
{
    KxBulkProject project;
    const KxBulkSnapshot before = project.Snapshot();
    // Mode 0 exchanges x and y, and the null list takes all points.
    ASSERT_EQ(project.base.ExchangeCoords(0, nullptr, 0, 1, project.feedback), 1);
    EXPECT_EQ(project.base.GetPoint(project.Index("1")).x, 2000.0);
    unsigned kind = 0;
    // Exchanging the axes is a reflection, which turns the sense of rotation around. The arc keeps
    // its size, but its signed radius goes from 8 to -8.
    EXPECT_EQ(project.base.GetLine(0)->GetRadius(0, &kind), -8.0);
    project.base.Undo();
    // An exchange moves numbers without calculating, so the undo has to give back identical values
    // and tolerance 0 is right.
    ExpectSameModel(project.Snapshot(), before, 0.0);

    // Point 3 alone moves one end of the arc: the arc goes, and with it everything before the exchange.
    KxBulkProject partly;
    // Moves point 2 from x = 1010 to 1010.5 first, so that there is an older undo step whose fate
    // can be observed after the exchange.
    const double corrections[1] = {0.5};
    const std::int64_t two[1] = {partly.Index("2")};
    partly.base.CorrectValues(0, two, corrections, 1, 1, 1);
    const std::int64_t three[1] = {partly.Index("3")};
    partly.base.ExchangeCoords(0, three, 1, 1, partly.feedback);
    EXPECT_EQ(partly.base.GetLine(0)->GetArcCount(), 0);
    // Takes back the exchange itself. The step before it has been dropped together with the arc,
    // so point 2 keeps its corrected x of 1010.5 below.
    partly.base.Undo();
    EXPECT_EQ(partly.base.GetPoint(three[0]).x, 1000.0);
    EXPECT_FALSE(partly.base.CanUndo()) << "the correction before the exchange is no longer undoable";
    EXPECT_EQ(partly.base.GetPoint(two[0]).x, 1010.5);
}

TEST(KxCoorBulkChangesTest, CorrectionsAreAddedAndTakenBackPerAxis)
{
    // Axis 0 is x, 1 is y and 2 is the height.
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        KxBulkProject project;
        const KxBulkSnapshot before = project.Snapshot();
        // A7 has no height, so for axis 2 the list contains a point whose height is not valid. The
        // undo must restore this point as well.
        const std::int64_t points[2] = {project.Index("1"), project.Index("A7")};
        const double corrections[2] = {0.25, -1.5};
        project.base.CorrectValues(axis, points, corrections, 2, 1, 1);
        char16_t name[17] = {};
        double v[3] = {};
        project.base.GetPoint(points[0], name, &v[0], &v[1], &v[2], nullptr);
        // Expects 1000.25, 2000.25 or 100.25 for point 1, depending on the axis. The second
        // correction is not checked here, only its removal by the undo in the snapshot.
        EXPECT_DOUBLE_EQ(v[axis], (axis == 0 ? 1000.0 : axis == 1 ? 2000.0 : 100.0) + 0.25);
        project.base.Undo();
        ExpectSameModel(project.Snapshot(), before, 1e-12);
    }
}

TEST(KxCoorBulkChangesTest, PointInformationIsSetForListedOrAllPointsAndUndone)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> points;
        QString attributes;
        // The attributes of point 1 afterwards; its old text is expected where only the type is
        // replaced.
        QString expectedOfOne;
    };
    const std::vector<Case> cases = {
        {"whole information", {"1", "3"}, QStringLiteral("Hecke|2"), QStringLiteral("Hecke|2")},
        {"only the type keeps the attributes", {"1"}, QString(), QStringLiteral("Eiche|0.4|")},
        {"all points", {}, QStringLiteral("X"), QStringLiteral("X")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxBulkProject project;
        const std::vector<std::int64_t> points = project.Indices(c.points);
        const std::int64_t one = project.Index("1");
        const std::int64_t three = project.Index("3");
        const std::int64_t five = project.Index("5");
        // The entry is remembered as an index, since the undo must lead the point back to its
        // former entry. Comparing the code alone would also accept a newly created entry with the
        // same code.
        const std::int64_t fiveEntry = project.base.GetObjTypeIndex(five);
        const tag_OBJINFO info = kxcoortest::InfoOf(QStringLiteral("HECKE"), c.attributes);
        ASSERT_EQ(project.base.SetPointInfo(points, info, 1), 1);
        EXPECT_EQ(project.base.GetPointCode(one), QStringLiteral("HECKE"));
        EXPECT_EQ(project.base.GetPointInfo(one), c.expectedOfOne);
        // The type is reachable through the point and through the type entry the point refers to.
        // Both ways are checked because a change that updated only one would leave them
        // contradicting each other.
        EXPECT_EQ(project.base.GetObjTypeCode(project.base.GetObjTypeIndex(one)), QStringLiteral("HECKE"));
        // Point 5 is in none of the lists, so it shows whether the change reached beyond the
        // listed points.
        EXPECT_EQ(project.base.GetPointCode(five), points.empty() ? QStringLiteral("HECKE") : QStringLiteral("GEB"));

        project.base.Undo();
        EXPECT_EQ(project.base.GetPointCode(one), QStringLiteral("BAUM"));
        EXPECT_EQ(project.base.GetPointInfo(one), QStringLiteral("Eiche|0.4|"));
        EXPECT_EQ(project.base.GetPointCode(three), QStringLiteral("GEB"));
        EXPECT_EQ(project.base.GetObjTypeIndex(five), fiveEntry);
        EXPECT_EQ(project.base.GetObjTypeCode(project.base.GetObjTypeIndex(one)), QStringLiteral("BAUM"));
        project.base.Redo();
        EXPECT_EQ(project.base.GetPointCode(one), QStringLiteral("HECKE"));
        EXPECT_EQ(project.base.GetPointInfo(one), c.expectedOfOne);
    }
}

TEST(KxCoorBulkChangesTest, ObjectInformationOfPointsAndPolylinesIsReplacedAndUndone)
{
    KxBulkProject project;
    const std::int64_t two = project.Index("2");
    // The pointer is kept over the replacement, the undo and the redo, so the checks below read
    // the same polyline object throughout.
    KxCoorLine* l2 = project.base.GetLine(1);
    const tag_OBJINFO pointInfo = kxcoortest::InfoOf(QStringLiteral("HP"), QStringLiteral("gemessen"));
    const tag_OBJINFO lineInfo = kxcoortest::InfoOf(QStringLiteral("BORD"));
    // The information list covers both kinds of object, the points first and then the polylines:
    // the first entry goes to point 2 and the second to the polyline with index 1.
    ASSERT_EQ(project.base.ReplaceObjInfo({two}, {1}, {pointInfo, lineInfo}, 1), 1);
    EXPECT_EQ(project.base.GetPointCode(two), QStringLiteral("HP"));
    EXPECT_EQ(project.base.GetPointInfo(two), QStringLiteral("gemessen"));
    EXPECT_EQ(l2->GetCode()->pObjType->GetCode(), QStringLiteral("BORD"));
    EXPECT_EQ(project.base.GetObjTypeCode(l2->GetObjType()), QStringLiteral("BORD"));

    project.base.Undo();
    EXPECT_EQ(project.base.GetPointCode(two), QStringLiteral("BAUM"));
    EXPECT_EQ(project.base.GetPointInfo(two), QString());
    EXPECT_EQ(l2->GetCode()->pObjType->GetCode(), QStringLiteral("ZAUN"));
    EXPECT_EQ(project.base.GetObjTypeCode(l2->GetObjType()), QStringLiteral("ZAUN"));
    project.base.Redo();
    EXPECT_EQ(l2->GetCode()->pObjType->GetCode(), QStringLiteral("BORD"));
    EXPECT_EQ(project.base.GetPointCode(two), QStringLiteral("HP"));
}

TEST(KxCoorBulkChangesTest, SquareNamesRenameThePointsOfTheChosenSquaresAndAreUndone)
{
    KxCoorBase base;
    KxRecordingFeedback feedback;
    base.GetUndo()->SetProjectFeedback(&feedback);
    // "b" and "a" in one square kilometre, "c" in the next one east, "d" in the first but not selected.
    kxcoortest::AddPoints(base, {{QStringLiteral("b"), 385210.0, 5712310.0, 0.0, 3, {}, {}},
                                 {QStringLiteral("a"), 385700.0, 5712900.0, 0.0, 3, {}, {}},
                                 {QStringLiteral("c"), 386100.0, 5712500.0, 0.0, 3, {}, {}},
                                 {QStringLiteral("d"), 385500.0, 5712500.0, 0.0, 3, {}, {}}});
    // Names in array order, so each position keeps referring to the same point as it was added: 0
    // is "b", 1 is "a", 2 is "c" and 3 is "d".
    const auto names = [&base] {
        QStringList list;
        for (std::int64_t i = 0; i < base.GetPointArray()->GetCount(); ++i)
            list << base.GetPointName(i, 0);
        return list;
    };
    // The square name is handled as exactly 10 characters, and the length is passed along so that
    // no terminating zero is needed.
    const auto square = [&base](std::int64_t index) {
        char16_t text[10];
        base.GetPointArray()->GetSquareName(index, text);
        return QString::fromUtf16(text, 10);
    };
    // Preconditions for the numbering below: "a" and "b" must share a square to compete for the
    // start number, and "c" must lie in another one.
    ASSERT_EQ(square(0), square(1));
    ASSERT_NE(square(0), square(2));
    for (std::int64_t i : {0, 1, 2})
        base.SetPointSel(i, 1);
    const QStringList before = names();
    // Squares and start numbers belong together by position: the first square starts at 5, the one
    // of "c" at 1.
    ASSERT_EQ(base.SquareNames({square(0), square(2)}, {5, 1}, {0, 0}, 1, 0, 1), 1);
    const QStringList after = names();
    // "a" comes first in name order, so it takes the start number 5 and "b" 6; "d" is not chosen.
    char16_t expected[16];
    char16_t own[10];
    // Index 1 is "a", and "b" has the same square, so this name serves for both expected values.
    base.GetPointArray()->GetSquareName(1, own);
    KxPointArray::GetNameFromSquare(own, 5, expected, 0);
    // The generated name fills 16 characters, so padding is trimmed before it is compared with the
    // name of the point.
    EXPECT_EQ(after[1], QString::fromUtf16(expected, 16).trimmed());
    KxPointArray::GetNameFromSquare(own, 6, expected, 0);
    EXPECT_EQ(after[0], QString::fromUtf16(expected, 16).trimmed());
    // For "c" it is enough that the name has changed; its exact form is covered by the two checks
    // above.
    EXPECT_NE(after[2], before[2]);
    EXPECT_EQ(after[3], QStringLiteral("d"));

    EXPECT_EQ(base.Undo(), 1) << "names changed";
    EXPECT_EQ(names(), before);
    base.Redo();
    EXPECT_EQ(names(), after);
    // A square without chosen points renames nothing and records nothing.
    base.ClearPointSel();
    EXPECT_EQ(base.SquareNames({square(0)}, {1}, {0}, 1, 0, 1), 0);
    // Takes back the renaming that was redone above. If the empty call had recorded a step, this
    // undo would be spent on it and the names would still be the new ones.
    base.Undo();
    EXPECT_EQ(names(), before);
    EXPECT_FALSE(base.CanUndo());
}

TEST(KxCoorBulkChangesTest, PositionsAndHeightsOfChosenPointsAreRemovedValidatedAndUndone)
{
    struct Case
    {
        const char* name;
        // A plain function pointer, which the lambdas in the table convert to because they capture
        // nothing. It lets one loop run methods with different parameters.
        int (*change)(KxCoorBase&);
        // 0 means that nothing was changed, and then no undo step may exist either.
        int result;
        // Only the lowest three bits are compared. A point with position and height has 7;
        // removing the position clears bit 2 and leaves 5, removing the height clears bit 4 and
        // leaves 3. A7 starts with 3, so without its position it has 1.
        std::vector<std::uint32_t> validities; ///< of 1, 2, 3 and A7 after the change
    };
    // 1, 2 and A7 are selected; A7 has no height.
    const std::vector<Case> cases = {
        // A removed position stays provisional (bit 1 alone).
        {"remove positions", [](KxCoorBase& b) { return b.RemovePosition(1, 1); }, 1, {5, 5, 7, 1}},
        {"remove heights", [](KxCoorBase& b) { return b.RemoveElevation(1, 1); }, 1, {3, 3, 7, 3}},
        {"remove heights of all", [](KxCoorBase& b) { return b.RemoveElevation(2, 1); }, 1, {3, 3, 3, 3}},
        {"validate heights", [](KxCoorBase& b) { return b.ValidateElevation(1, 1); }, 1, {7, 7, 7, 7}},
        {"validate positions: none lacks one", [](KxCoorBase& b) { return b.ValidatePosition(1, 1); }, 0, {7, 7, 7, 3}},
        {"set height", [](KxCoorBase& b) { return b.SetElevation(1, 55.5, 1); }, 1, {7, 7, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxBulkProject project;
        // Point 3 stays unselected. It must keep 7 with scope 1, the selected points, and loses
        // its height only with scope 2, all points.
        for (const char* name : {"1", "2", "A7"})
            project.base.SetPointSel(project.Index(name), 1);
        const KxBulkSnapshot before = project.Snapshot();
        EXPECT_EQ(c.change(project.base), c.result);
        std::vector<std::uint32_t> validities;
        for (const char* name : {"1", "2", "3", "A7"})
            validities.push_back(project.base.GetPointValidity(project.Index(name)) & 7u);
        EXPECT_EQ(validities, c.validities);
        if (c.result == 0) {
            EXPECT_FALSE(project.base.CanUndo());
            continue;
        }
        const KxBulkSnapshot after = project.Snapshot();
        project.base.Undo();
        // Tolerance 0, because removing and validating must not cost the stored coordinates any
        // digit: the undo brings back the same numbers along with the validities.
        ExpectSameModel(project.Snapshot(), before, 0.0);
        project.base.Redo();
        ExpectSameModel(project.Snapshot(), after, 0.0);
    }
}

TEST(KxCoorBulkChangesTest, TaskRemovalOfListedPointsWorksUnderTheEditLockAndIsUndone)
{
    struct Case
    {
        const char* name;
        // 0 removes the positions, 1 the heights.
        int heights;
        std::vector<const char*> points;
        // Stays 1 for valid points that have nothing to remove; 0 is returned for a list with an
        // invalid index, as the end of the test shows.
        int result;
        std::vector<std::uint32_t> validities; ///< of 1, 2, 3 and A7 after the removal
    };
    // A7 has no height.
    const std::vector<Case> cases = {
        {"positions", 0, {"1", "A7"}, 1, {5, 7, 7, 1}},
        {"heights", 1, {"1", "A7"}, 1, {3, 7, 7, 3}},
        {"nothing to remove", 1, {"A7"}, 1, {7, 7, 7, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxBulkProject project;
        const std::vector<std::int64_t> points = project.Indices(c.points);
        const KxBulkSnapshot before = project.Snapshot();
        // The removal has to work although editing is locked, and it must leave the lock as it
        // found it. The lock is therefore read again after the group is closed.
        project.base.LockEdit(1);
        // The group is opened by the caller, here the test, and must be closed before the undo
        // below, which then takes it back as one step.
        ASSERT_EQ(project.base.StartUndoGroup(0, 0), 1);
        EXPECT_EQ(project.base.RemoveTaskPointValues(points, c.heights), c.result);
        project.base.CloseUndoGroup();
        EXPECT_EQ(project.base.IsLocked(), 1) << "the task's edit lock is restored";
        // Released before the undo, so the check of the undo does not depend on how it behaves
        // under a lock.
        project.base.LockEdit(0);
        std::vector<std::uint32_t> validities;
        for (const char* name : {"1", "2", "3", "A7"})
            validities.push_back(project.base.GetPointValidity(project.Index(name)) & 7u);
        EXPECT_EQ(validities, c.validities);
        project.base.Undo();
        ExpectSameModel(project.Snapshot(), before, 0.0);
    }
    // An index that is no point changes nothing.
    KxBulkProject project;
    const KxBulkSnapshot before = project.Snapshot();
    // The point count is one past the last index. The valid point 1 stands before it in the list
    // and must keep its position too, so the list is refused as a whole.
    EXPECT_EQ(project.base.RemoveTaskPointValues({project.Index("1"), project.base.GetPointCount()}, 0), 0);
    ExpectSameModel(project.Snapshot(), before, 0.0);
}

TEST(KxCoorBulkChangesTest, RemoveZ0TakesOnlyHeightsBelowTheTolerance)
{
    KxBulkProject project;
    // The test heights are multiples of the configured tolerance, so the test holds for whatever
    // value is set.
    const double tolerance = KxCoreServices::Get().GetTolerance(1, 0);
    // With a tolerance of 0 the three heights would all be 0 and the test would distinguish
    // nothing.
    ASSERT_GT(tolerance, 0.0);
    kxcoortest::AddPoints(project.base, {{QStringLiteral("z1"), 5.0, 5.0, 0.4 * tolerance, 7, {}, {}},
                                         {QStringLiteral("z2"), 6.0, 5.0, 2.0 * tolerance, 7, {}, {}},
                                         {QStringLiteral("z3"), 7.0, 5.0, -0.4 * tolerance, 7, {}, {}}});
    // No point is selected in this project, so scope 2 has to reach unselected points.
    EXPECT_EQ(project.base.RemoveZ0(2, 1, project.feedback), 1);
    EXPECT_EQ(project.base.GetPointValidity(project.Index("z1")) & 4u, 0u);
    EXPECT_EQ(project.base.GetPointValidity(project.Index("z2")) & 4u, 4u);
    // The height of z3 is negative, so its size counts and not its sign. A plain "less than" would
    // also remove a height of -50 m.
    EXPECT_EQ(project.base.GetPointValidity(project.Index("z3")) & 4u, 0u);
    EXPECT_EQ(project.base.GetPointValidity(project.Index("1")) & 4u, 4u);
    // Nothing left to take: the message that nothing was done.
    const auto asked = project.feedback.Questions().size();
    EXPECT_EQ(project.base.RemoveZ0(2, 1, project.feedback), 0);
    EXPECT_EQ(project.feedback.Questions().size(), asked + 1);
}

TEST(KxCoorBulkChangesTest, ShiftedAndGivenNamesAreUndoneAndRedone)
{
    KxBulkProject project;
    const auto names = [&project] {
        QStringList list;
        for (std::int64_t i = 0; i < project.base.GetPointArray()->GetCount(); ++i)
            list << project.base.GetPointName(i, 0);
        return list;
    };
    const QStringList before = names();
    // All points: the numeric names move by 1000, "A7" keeps its letter.
    ASSERT_EQ(project.base.ShiftNames(0, 1000, {}, 0, 1), 1);
    const QStringList shifted = names();
    // Only the first six points are compared here. A7 stands behind them in the array.
    EXPECT_EQ(shifted.mid(0, 6), (QStringList{"1001", "1002", "1003", "1004", "1005", "1006"}));
    // Two listed points get given names.
    ASSERT_EQ(project.base.SetNames({0, 2}, {QStringLiteral("Nord"), QStringLiteral(" Süd ")}, 1), 1);
    const QStringList given = names();
    EXPECT_EQ(given[0], QStringLiteral("Nord"));
    // The blanks around the given name are removed before it is stored.
    EXPECT_EQ(given[2], QStringLiteral("Süd"));
    EXPECT_EQ(given[1], QStringLiteral("1002"));

    // The two changes are separate steps and come back in reverse order: first the given names,
    // then the shift.
    EXPECT_EQ(project.base.Undo(), 1);
    EXPECT_EQ(names(), shifted);
    EXPECT_EQ(project.base.Undo(), 1);
    EXPECT_EQ(names(), before);
    project.base.Redo();
    EXPECT_EQ(names(), shifted);
    project.base.Redo();
    EXPECT_EQ(names(), given);
    // The polylines follow their points, whatever their names.
    EXPECT_EQ(project.base.GetPointName(project.base.GetLine(1)->GetIndexOfVertex(0), 0), QStringLiteral("Nord"));
}

namespace
{
/// A geodetic part whose two-point dialog gives a shift of 100 m east and 50 m north, or is cancelled.
class KxTwoPointGeo : public KxGeo
{
public:
    // Stands in for the dialog. The call is counted before the answer is looked at, so a cancelled
    // dialog also counts as asked, and the parameters are written only when it is confirmed.
    int Trans2Point(KxProject&, double params[8], KxFeedback&) override
    {
        ++asked;
        if (!confirm) return 0;
        const std::vector<double> shift = BulkHelmert(1.0, 0.0, 100.0, 50.0);
        std::copy(shift.begin(), shift.end(), params);
        return 1;
    }
    // Static because the project creates the object through the installed maker and the tests hold
    // no pointer to it. The values outlive a test and are therefore reset by KxTwoPointMaker.
    static inline int asked = 0;
    static inline bool confirm = true;
};

std::unique_ptr<KxCoorFacade> BulkMakeTwoPointGeo(KxProject&)
{
    return std::make_unique<KxTwoPointGeo>();
}

/// Installs the geodetic part for a test and removes it again.
struct KxTwoPointMaker
{
    // Resets the shared values before installing the maker, so each test or block starts its count
    // at 0.
    explicit KxTwoPointMaker(bool confirm)
    {
        KxTwoPointGeo::asked = 0;
        KxTwoPointGeo::confirm = confirm;
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Geo, BulkMakeTwoPointGeo);
    }
    // The maker is registered for the whole class, so it has to be taken out again or later tests
    // would get this part too.
    ~KxTwoPointMaker() { KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Geo, nullptr); }
};
} // namespace

TEST(KxCoorBulkChangesTest, TheTwoPointTransformationMovesEveryPointAndIsUndone)
{
    // Declared before the project, so it is installed before the project can ask for its geodetic
    // part and is removed only after the project has been destroyed.
    KxTwoPointMaker maker(true);
    KxBulkProject project;
    const KxBulkSnapshot before = project.Snapshot();
    ASSERT_EQ(project.base.Trans2Point(project.feedback), 1);
    EXPECT_EQ(KxTwoPointGeo::asked, 1);
    double x = 0, y = 0, z = 0;
    char16_t name[17] = {};
    // Point 1 goes from (1000, 2000) to (1100, 2050) by the shift the dialog returns.
    project.base.GetPoint(project.Index("1"), name, &x, &y, &z, nullptr);
    EXPECT_NEAR(x, 1100.0, 1e-9);
    EXPECT_NEAR(y, 2050.0, 1e-9);
    project.base.GetPoint(project.Index("A7"), name, &x, &y, &z, nullptr);
    EXPECT_NEAR(x, 1130.0, 1e-9) << "every point, also one without height";
    project.base.Undo();
    ExpectSameModel(project.Snapshot(), before, 1e-9);
}

TEST(KxCoorBulkChangesTest, TheTwoPointTransformationNeedsTwoPositionsUniqueNamesAndTheParameters)
{
    {
        // Cancelled dialog: it is reached, but no coordinate changes and no undo step is left
        // behind.
        KxTwoPointMaker maker(false);
        KxBulkProject project;
        const KxBulkSnapshot before = project.Snapshot();
        EXPECT_EQ(project.base.Trans2Point(project.feedback), 0);
        EXPECT_EQ(KxTwoPointGeo::asked, 1);
        ExpectSameModel(project.Snapshot(), before, 0.0);
        EXPECT_EQ(project.base.CanUndo(), 0);
    }
    {
        KxTwoPointMaker maker(true);
        KxCoorBase one;
        // Point 2 has validity 4, a height without a position. Two points exist, but only one
        // counts, and the refusal must come before the dialog is opened.
        kxcoortest::AddPoints(
            one, {{QStringLiteral("1"), 10.0, 20.0, 5.0, 7, {}, {}}, {QStringLiteral("2"), 0.0, 0.0, 6.0, 4, {}, {}}});
        KxRecordingFeedback feedback;
        EXPECT_EQ(one.Trans2Point(feedback), 0) << "one point with a position";
        EXPECT_EQ(KxTwoPointGeo::asked, 0);
    }
    {
        KxTwoPointMaker maker(true);
        KxCoorBase equal;
        kxcoortest::AddPoints(equal, {{QStringLiteral("1"), 10.0, 20.0, 5.0, 7, {}, {}},
                                      {QStringLiteral("1"), 30.0, 20.0, 6.0, 7, {}, {}}});
        KxRecordingFeedback feedback;
        // Declines the question about the equal names, so the transformation ends there without
        // reaching the dialog.
        feedback.AnswerNext(-2);
        EXPECT_EQ(equal.Trans2Point(feedback), 0) << "equal names kept";
        EXPECT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(KxTwoPointGeo::asked, 0);
    }
}

TEST(KxCoorBulkChangesTest, AnAttributeExchangeSwapsTheTextAndItsUndoRecordReplaysIt)
{
    KxBulkProject project;
    const std::int64_t tree = project.Index("1");
    QString text = QStringLiteral("Buche");
    // The text is an in-out parameter: the new attribute goes in and the old one comes back.
    // Attributes are numbered from 1, so in "Eiche|0.4|" number 1 is "Eiche" and number 2 is
    // "0.4".
    project.base.ExchangeAttribute(tree, 1, text);
    EXPECT_EQ(text, QStringLiteral("Eiche"));
    EXPECT_EQ(project.base.GetPointAttribute(tree, 1), QStringLiteral("Buche"));
    EXPECT_EQ(project.base.GetPointAttribute(tree, 2), QStringLiteral("0.4")) << "the other attributes stay";
    // Recorded as the exchange records it: the point, the attribute number and the old text.
    project.base.GetUndo()->SaveRecord(static_cast<std::uint64_t>(tree), 1, 0, new QString(text), kCoorUndoAttribute);
    // The record holds "Eiche", which goes back to the point. "Buche" must remain available in
    // exchange, since the redo below has to restore it.
    project.base.Undo();
    EXPECT_EQ(project.base.GetPointAttribute(tree, 1), QStringLiteral("Eiche"));
    project.base.Redo();
    EXPECT_EQ(project.base.GetPointAttribute(tree, 1), QStringLiteral("Buche"));
}

TEST(KxCoorBulkChangesTest, MovingAllPointsDropsTheLocalPlacementFittedToTheOldCoordinates)
{
    struct Case
    {
        const char* what;
        int all;
        // Whether the local placement is still there after the shift. It is fitted to the project
        // coordinates, so it goes when all points move and stays when a single listed point does.
        bool kept;
    };
    const Case cases[] = {{"all points shifted", 1, false}, {"one listed point shifted", 0, true}};
    for (const Case& c : cases) {
        KxBulkProject project;
        // A local system placed by two GNSS points named like the project points 1 and 2.
        KxDatum* datum = project.base.GetDatum(1);
        datum->SetDefinition(kxdatumtest::Utm32Definition(), QString());
        const double p[6] = {1.0, 9.0, 0.0, 0.0, 0.0, 0.0};
        datum->SetParams(datum->GetRefSystem(), 7, p);
        // A separate array for the GNSS points. They are matched to the project points by name,
        // which is why they are called "1" and "2".
        KxPointArray wgs(1000, 0);
        for (const auto& [name, lon, lat] : {std::tuple{u"1", 9.0, 50.0}, std::tuple{u"2", 9.0001, 50.0}}) {
            // Longitude and latitude in degrees and the height, converted below to the geocentric
            // coordinates that the GNSS array holds.
            double geo[3] = {lon, lat, 100.0}, cartesian[3] = {};
            datum->GeoToCartesian(geo, cartesian, 1);
            wgs.AddPoint(name, cartesian[0], cartesian[1], cartesian[2], 7, nullptr, nullptr);
        }
        ASSERT_EQ(datum->ValidateLocal(wgs, *project.base.GetPointArray()), 1);
        double placement[8] = {};
        // A precondition: without a placement before the shift, the case that expects it to be
        // gone would pass without testing anything.
        ASSERT_TRUE(datum->GetLocalPlacement(placement)) << c.what;
        const std::vector<double> shift = BulkHelmert(1.0, 0.0, 100.0, 50.0);
        const std::int64_t one = project.Index("1");
        ASSERT_EQ(project.base.TransCoords(shift.data(), c.all ? nullptr : &one, c.all ? 0 : 1, 1, 1, project.feedback),
                  1);
        EXPECT_EQ(datum->GetLocalPlacement(placement), c.kept) << c.what;
    }
}

namespace
{
/// A terrain model that counts the new point orders it is given.
class KxOrderedDtm : public KxDtm
{
public:
    int IsValid() const override { return valid; }
    // Only counts; the new order itself is not checked.
    void UpdateIndices(const std::int64_t*) override { ++renewed; }
    // Set by the test before the project exists, because the model is created inside the project.
    static inline int valid = 1;
    static inline int renewed = 0;
};

std::unique_ptr<KxCoorFacade> BulkMakeOrderedDtm(KxProject&)
{
    return std::make_unique<KxOrderedDtm>();
}

/// Installs the terrain model for a test and removes it again.
struct KxOrderedDtmMaker
{
    KxOrderedDtmMaker() { KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Dtm, BulkMakeOrderedDtm); }
    ~KxOrderedDtmMaker() { KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Dtm, nullptr); }
};
} // namespace

TEST(KxCoorBulkChangesTest, AValidTerrainModelTakesThePointOrderAfterEachTransformationAndItsUndo)
{
    KxOrderedDtmMaker maker;
    for (const int valid : {1, 0}) {
        KxOrderedDtm::valid = valid;
        KxOrderedDtm::renewed = 0;
        KxBulkProject project;
        // Fetches the model once before the transformations, so that there is one to be informed.
        ASSERT_NE(project.base.GetDtm(1), nullptr);
        const std::vector<double> shift = BulkHelmert(1.0, 0.1, 100.0, 50.0);
        ASSERT_EQ(project.base.TransCoords(shift.data(), nullptr, 0, 1, 1, project.feedback), 1);
        // A shift of (1, 2, 3) m: tx, ty, tz, a11, a12, a21, a22, a33 and four more of 0.
        const std::vector<double> spatial = {1, 2, 3, 1, 0, 0, 1, 1, 0, 0, 0, 0};
        ASSERT_EQ(project.base.TransSpatial(spatial.data(), nullptr, 0, 1, 1, project.feedback), 1);
        project.base.Undo();
        // One renewal each for the plane transformation, the spatial one and the undo gives 3. A
        // model that is not valid must not be informed at all.
        EXPECT_EQ(KxOrderedDtm::renewed, valid ? 3 : 0) << "valid " << valid;
    }
}

namespace
{
/// A valid network over some project points that counts what the project asks of it.
class KxFollowedNet : public KxNet
{
public:
    int IsValid() const override { return 1; }
    int IsObsReduced() const override { return reduced; }
    // Answers from the list the test fills in. With an empty list the network contains no point,
    // as in the test on reduced observations.
    int ContainsPoint(std::int64_t index) const override
    {
        return std::find(points.begin(), points.end(), index) != points.end() ? 1 : 0;
    }
    void Invalidate() override { ++invalidated; }
    // Records the mode instead of deleting, so one comparison of the list checks both how often it
    // was called and with what.
    int DeleteContents(int mode, KxFeedback&) override
    {
        deleted.push_back(mode);
        return 1;
    }
    std::vector<std::int64_t> points;
    int reduced = 0;
    int invalidated = 0;
    std::vector<int> deleted;
};
} // namespace

TEST(KxCoorBulkChangesNetTest, TransformingNetworkPointsDiscardsTheNetworksResults)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> moved; // empty: all points
        int spatial;
        int invalidated;
    };
    // A plane transformation affects the network only if it moves one of its points, 1 or 2. The
    // spatial one discards the results even for point 5, which lies outside.
    const Case cases[] = {
        {"a point outside the network", {"5"}, 0, 0},
        {"a network point", {"5", "1"}, 0, 1},
        {"all points", {}, 0, 1},
        {"spatially, a point outside", {"5"}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxBulkProject project;
        auto owned = std::make_unique<KxFollowedNet>();
        // The project takes over ownership below, so a plain pointer is kept for reading the
        // counters. It is valid only while the project holds this network.
        KxFollowedNet* net = owned.get();
        net->points = project.Indices({"1", "2"});
        project.base.SetFacade(KxCoorFacadeKind::Net, std::move(owned));
        const std::vector<std::int64_t> moved = project.Indices(c.moved);
        const std::int64_t* list = moved.empty() ? nullptr : moved.data();
        const std::int64_t count = static_cast<std::int64_t>(moved.size());
        if (c.spatial) {
            const double spatial[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
            ASSERT_EQ(project.base.TransSpatial(spatial, list, count, 1, 1, project.feedback), 1);
        } else {
            const std::vector<double> small = BulkHelmert(1.0, 0.0, 0.5, 0.5);
            ASSERT_EQ(project.base.TransCoords(small.data(), list, count, 1, 1, project.feedback), 1);
        }
        EXPECT_EQ(net->invalidated, c.invalidated);
    }
}

TEST(KxCoorBulkChangesNetTest, ANetworkOfReducedObservationsMayBeRemovedAfterTheCoordinatesMoved)
{
    struct Case
    {
        int reduced;
        std::int64_t answer;
        // The question appears only for reduced observations. In the last case an answer is queued
        // as well, but it must not be needed.
        bool asked;
        bool removed;
    };
    const Case cases[] = {{1, 1, true, true}, {1, -2, true, false}, {0, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reduced " << c.reduced << " answer " << c.answer);
        KxBulkProject project;
        auto owned = std::make_unique<KxFollowedNet>();
        KxFollowedNet* net = owned.get();
        net->reduced = c.reduced;
        project.base.SetFacade(KxCoorFacadeKind::Net, std::move(owned));
        project.feedback.AnswerNext(c.answer);
        const std::vector<double> shift = BulkHelmert(1.0, 0.0, 100.0, 50.0);
        // Returns 1 in all cases: declining keeps the network but does not stop the
        // transformation.
        ASSERT_EQ(project.base.TransCoords(shift.data(), nullptr, 0, 1, 1, project.feedback), 1);
        const QStringList messages = project.feedback.Messages();
        // The question is recognised by the beginning of its text, so changing that wording in the
        // program means changing it here too.
        const bool asked = std::any_of(messages.begin(), messages.end(), [](const QString& m) {
            return m.startsWith(QStringLiteral("Das Netz wird möglicherweise von reduzierten Beobachtungen"));
        });
        EXPECT_EQ(asked, c.asked);
        // Accepted, the network is deleted exactly once with mode 0; otherwise the list stays
        // empty.
        EXPECT_EQ(net->deleted, c.removed ? std::vector<int>{0} : std::vector<int>{});
    }
}

// The task face's transformation of listed points: the arc between the listed points 3 and 4 follows the similarity,
// the corrections are added to the listed points, and one undo takes back the transformation and the corrections
// together; an empty list, corrections that do not match the points and a declined arc question change nothing.
TEST(KxCoorBulkChangesTest, TheTaskFaceTransformsListedPointsWithCorrectionsInOneUndoGroup)
{
    KxBulkProject project;
    // The calls go through the base class, as a task would make them. The polylines and the undo
    // are still reached through the project itself.
    KxProject& face = project.base;
    const KxBulkSnapshot before = project.Snapshot();
    const std::vector<double> similarity = BulkHelmert(2.0, 0.5, 10.0, 20.0);
    const std::vector<std::int64_t> listed = project.Indices({"3", "4"});
    const std::vector<double> east = {0.01, 0.02};
    const std::vector<double> north = {-0.03, 0.04};
    // Read before the change, because the expected position is calculated from the old
    // coordinates.
    const KxPoint3D three = face.GetPoint3D(listed[0]);

    const std::vector<std::int64_t> none;
    // A pointer to an empty list means no points and is refused. It must not be taken like the
    // null list of TransCoords, which stands for all points.
    EXPECT_EQ(face.TransformTaskPointList(similarity.data(), 8, &none, {}, {}, 0, project.feedback), 0);
    // One correction per axis for two points does not match, so the call must refuse before it
    // moves anything.
    EXPECT_EQ(face.TransformTaskPointList(similarity.data(), 8, &listed, {0.01}, {0.02}, 0, project.feedback), 0);
    ExpectSameModel(project.Snapshot(), before, 0.0);

    ASSERT_EQ(face.TransformTaskPointList(similarity.data(), 8, &listed, east, north, 1, project.feedback), 1);
    // The arc has both ends in the list and the map is a similarity, so nothing is lost and
    // nothing needs asking.
    EXPECT_TRUE(project.feedback.Questions().isEmpty());
    unsigned kind = 0;
    EXPECT_NEAR(std::abs(project.base.GetLine(0)->GetRadius(0, &kind)), 16.0, 1e-9);
    KxTransformation transformation;
    transformation.SetParams(similarity.data(), 8);
    const KxPoint moved = transformation.TransPoint(three.x, three.y);
    // The correction is added after the map and is not transformed with it. Applied before, 0.01
    // would be rotated by 0.5 rad and doubled by the scale.
    EXPECT_NEAR(face.GetPoint3D(listed[0]).x, moved.x + 0.01, 1e-9);
    EXPECT_NEAR(face.GetPoint3D(listed[0]).y, moved.y - 0.03, 1e-9);
    // A single undo must be enough. Separate steps would leave the transformed points standing
    // after only the corrections were removed.
    project.base.Undo();
    ExpectSameModel(project.Snapshot(), before, 1e-9);

    // An affine map of point 3 alone drops the arc: asked first here (11419), declined.
    const std::vector<double> affine = {5.0, 7.0, 0.0, 1.1, 0.2, -0.1, 0.9, 1.0};
    const std::vector<std::int64_t> threeOnly = {listed[0]};
    project.feedback.AnswerNext(2);
    // The check alone returns 0 when the question is declined. The transformation asks again on
    // its own, which is why an answer is queued twice and two questions are expected.
    EXPECT_EQ(face.CheckTaskArcs(affine.data(), 8, &threeOnly, project.feedback), 0);
    project.feedback.AnswerNext(2);
    EXPECT_EQ(face.TransformTaskPointList(affine.data(), 8, &threeOnly, {}, {}, 0, project.feedback), 0);
    EXPECT_EQ(project.feedback.Questions().size(), 2);
    // Compared within 1e-9 and not exactly, since the points have already been transformed and
    // brought back once in this test.
    ExpectSameModel(project.Snapshot(), before, 1e-9);
}
