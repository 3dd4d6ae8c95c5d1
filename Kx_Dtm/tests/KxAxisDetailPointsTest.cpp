// Detail points along an alignment without a window: the height texts (their modes, the split of a reference height
// and difference, the heights they give), the heights of the gradient and of a pavement book they refer to, the
// positions by station and offset on a mixed alignment and by Lambda, Mue and Nue along a rounded gradient against
// scipy (data/axistasks/detail/make_detail.py, values in detail_reference.txt), clicks, the listing with its fields
// and with the program's templates, and the storing as new points in one undo group; a row the alignment gives no
// position for is neither listed nor stored after message 16845.

#include "axistasks/KxAxisDetailPoints.h"

#include "KxAxisListFixture.h"
#include "KxDtmListFileFixture.h"
#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/KxUndoMemory.h"
#include "geometry/KxPoint3D.h"
#include "points/KxPointArray.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace kxaxisdetailpointstest
{
using Points = KxAxisDetailPoints;
using Row = KxAxisDetailPoints::Row;

/// The plan alignment of make_detail.py: straight, right arc R 200, clothoid to a straight, straight.
std::unique_ptr<KxAxis> MixedAxis()
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("M"));
    // Curvatures are signed and positive to the right. The value 0 stands for a straight, and a
    // change from k to 0 within one element makes the clothoid.
    const double k = 1.0 / 200.0;
    // Each row holds length, curvature at the start and curvature at the end. The lengths add up
    // to 250 m, so stations run from 0 to 250; the tests use 250.5, 300 and -0.5 as positions that
    // do not exist.
    const double law[4][3] = {{60.0, 0.0, 0.0}, {60.0, k, k}, {60.0, k, 0.0}, {70.0, 0.0, 0.0}};
    double x = 1000.0, y = 2000.0, phi = 50.0, s = 0.0;
    // Every element starts at the end point, end bearing and end station of the one before, so the
    // alignment has no gap or kink and a wrong element shifts all later reference points.
    for (const auto& e : law) {
        // A refused element yields a null alignment instead of a shortened one; the fixture's
        // SetUp stops the test on it.
        if (!axis->AddHzElement(x, y, phi, s, s + e[0], e[1], e[2], 1)) return nullptr;
        KxPoint end, tangent;
        // The end bearing comes back in gon and is the next start bearing. The arc turns 60/200 =
        // 0.3 rad and the clothoid half as much, 0.45 rad or 28.648 gon together, which takes 50
        // to the 78.648 expected on the last straight.
        phi = axis->GetElementEnd(axis->GetHzElementCount() - 1, &end, &tangent, nullptr);
        x = end.x;
        y = end.y;
        s += e[0];
    }
    axis->SetDescription(QStringLiteral("Gemischt"));
    return axis;
}

/// The spatial alignment of make_detail.py: due east from (500, 800) at 1000..1300, +4 % / -4 % with a parabola of
/// R 2000 m at 1150.
std::unique_ptr<KxAxis> GradientAxis()
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("G"), 500.0, 800.0, 800.0, 800.0, 1000.0, 0.0, 0);
    // The 106 is where the two grades meet, not a height of the gradient. A grade change of 8 % at
    // R 2000 rounds 2000 * 0.08 / 2 = 80 m to each side, stations 1070 to 1230, and at 1150 the
    // gradient runs 80 * 80 / 4000 = 1.6 m lower, at 104.4.
    axis->AddVtElement(100.0, 106.0, 1000.0, 1150.0, 0.0, 1.0 / 2000.0);
    // The second half of the parabola: its curvature at 1150 has to match the end of the first
    // element, and both share the height 106 there.
    axis->AddVtElement(106.0, 100.0, 1150.0, 1300.0, 1.0 / 2000.0, 0.0);
    return axis;
}

// Builds a row from texts as they would be typed. For spatial rows the same three fields carry
// Lambda, Mue and Nue, so the height text is then the Nue; left empty in a standard row it means
// no height.
Row MakeRow(const char* name, const char* station, const char* offset, const char* height = "")
{
    Row row;
    row.name = QString::fromUtf8(name);
    row.station = QString::fromUtf8(station);
    row.offset = QString::fromUtf8(offset);
    row.height = QString::fromUtf8(height);
    return row;
}

// Shared set-up: a plan alignment without a gradient, a straight one with a gradient, an
// empty-handed project and recorders in place of dialogs and report output. Every test gets fresh
// objects, so counts of questions and undo steps start at zero.
class KxAxisDetailPointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        // Stops here when the plan alignment could not be built, because the tests dereference it
        // without asking again.
        ASSERT_TRUE(mixed);
    }
    // The result works with the fixture's project and feedback, so questions raised through
    // several of these objects in one test add up in the same recorder.
    Points On(const KxAxis& axis) { return Points(axis, project.get(), feedback); }

    std::unique_ptr<KxAxis> mixed = MixedAxis();
    std::unique_ptr<KxAxis> gradient = GradientAxis();
    KxTestProject project;
    KxRecordingFeedback feedback;
    axislists::RecordingReports reports;
};

// The mode is read from the text alone: a letter before "=" selects one of four modes, upper case
// for the height itself and lower case for a height above a reference. Without a letter, a sign
// further inside the text makes it a reference height with a difference.
TEST_F(KxAxisDetailPointsTest, HeightTextsAreClassifiedSplitAndReadAsTheirModeSays)
{
    struct Case
    {
        const char* text;
        int mode;
        // No value means that no height was given, which has to stay distinct from a height of 0.
        std::optional<double> height;
    };
    // The position of the minus decides: in "12-3" it stands at index 2 and splits the text into
    // 12 and -3, giving 9, while "1-2" stays one number. For that one the expectation is whatever
    // GetDouble reads, which the storing test shows to be -12.
    const Case cases[] = {
        {"", Points::kPlain, std::nullopt},
        {"101.25", Points::kPlain, 101.25},
        {"-0.5", Points::kPlain, -0.5},
        {"1-2", Points::kPlain, GetDouble(QStringLiteral("1-2"))}, // a "-" at index 1 only: a plain number
        {"100.000+0.500", Points::kReference, 100.5},
        {"100.000-0.300", Points::kReference, 99.7},
        {"-100.000-0.300", Points::kReference, -100.3}, // two minus signs: both parts negative
        {"12-3", Points::kReference, 9.0},
        {"A=123.456", Points::kAxis, 123.456},
        {"D=99.000", Points::kSurface, 99.0},
        {"a=104.000", Points::kAboveAxis, 104.0},
        {"d=-2.500", Points::kAboveSurface, -2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Points::Classify(QString::fromUtf8(c.text)), c.mode);
        const std::optional<double> h = Points::HeightOfText(QString::fromUtf8(c.text));
        // Compared first and fatal, since the next step dereferences both optionals.
        ASSERT_EQ(h.has_value(), c.height.has_value());
        if (h) {
            EXPECT_NEAR(*h, *c.height, 1e-9);
        }
    }
    double base = 0.0, difference = 0.0;
    // The leading minus belongs to the base and the second one to the difference, so the parts are
    // -100 and -0.3 and their plain sum is the height.
    Points::SplitReference(QStringLiteral("-100.000-0.300"), &base, &difference);
    EXPECT_NEAR(base, -100.0, 1e-12);
    EXPECT_NEAR(difference, -0.3, 1e-12);
}

// RowHeight turns the dialog's field into the text kept in the row, and FieldHeight goes the
// opposite way. Station and offset matter only where the mode refers to the gradient or the road
// surface.
TEST_F(KxAxisDetailPointsTest, TheHeightFieldBecomesTheRowsTextAndBackInEachMode)
{
    const Points g = On(*gradient);
    struct Case
    {
        int mode;
        const char* field;
        double station;
        // For the modes above a reference this holds the finished height, not the typed
        // difference: 0.25 at station 1020 becomes 100.8 + 0.25 = 101.050.
        const char* text;       // the row's height text
        const char* fieldAfter; // what the field shows afterwards
    };
    // Gradient heights from make_detail.py: 1100 103.775, 1020 100.800.
    const Case cases[] = {
        {Points::kPlain, "99.5", 1100.0, "99.5", "99.5"},
        {Points::kReference, "0.5", 1100.0, "100.000+0.500", "0.5"},
        {Points::kReference, "-0.3", 1100.0, "100.000-0.300", "-0.3"},
        {Points::kReference, "0", 1100.0, "", "0"},
        {Points::kReference, "0.000009", 1100.0, "", "0.000009"}, // below 1e-5: no height
        {Points::kAxis, "", 1100.0, "A=103.775", "103.775"},
        {Points::kAboveAxis, "0.25", 1020.0, "a=101.050", "0.25"},
        {Points::kAxis, "7", 1400.0, "7", "7"},         // beyond the gradient: the field's text stays
        {Points::kSurface, "", 1100.0, "", ""},         // no road surface
        {Points::kAboveSurface, "1", 1100.0, "1", "1"}, // no road surface
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.mode).arg(QString::fromUtf8(c.field)).toStdString());
        // A fresh copy for each case, because RowHeight also writes to the field: mode kAxis
        // replaces its content by the gradient height.
        QString field = QString::fromUtf8(c.field);
        // The 100.0 is the base height and is used by mode kReference only; the other cases show
        // no trace of it.
        EXPECT_EQ(g.RowHeight(c.mode, 100.0, field, c.station, 0.0), QString::fromUtf8(c.text));
        EXPECT_EQ(field, QString::fromUtf8(c.fieldAfter));
    }
    // Back from the row: the mode, the base of mode 1, and the field's number.
    int mode = -1;
    double reference = 0.0;
    // The base comes back through the last argument and the field receives just the difference, so
    // both inputs of the dialog can be refilled from one text.
    EXPECT_EQ(g.FieldHeight(QStringLiteral("100.000+0.500"), 1100.0, 0.0, &mode, &reference), QStringLiteral("0.500"));
    EXPECT_EQ(mode, Points::kReference);
    EXPECT_DOUBLE_EQ(reference, 100.0);
    // The gradient height at this station is taken off again: 101.050 - 100.8 = 0.250.
    EXPECT_EQ(g.FieldHeight(QStringLiteral("a=101.050"), 1020.0, 0.0, &mode, &reference), QStringLiteral("0.250"));
    EXPECT_EQ(mode, Points::kAboveAxis);
    // The number stored in the row is shown as it stands, although the gradient has 100.8 here;
    // reading a row back does not recalculate it.
    EXPECT_EQ(g.FieldHeight(QStringLiteral("A=123.456"), 1020.0, 0.0, &mode, &reference), QStringLiteral("123.456"));
    EXPECT_EQ(mode, Points::kAxis);
    // An imported mode-4 text is the height as the list holds it (an exported row comes back unchanged, not
    // raised by the gradient height once more); in mode 2 the gradient height replaces the number.
    EXPECT_EQ(g.ImportedHeight(QStringLiteral("a=101.05"), 1020.0, 0.0, &mode), QStringLiteral("a=101.050"));
    EXPECT_EQ(mode, Points::kAboveAxis);
    EXPECT_EQ(g.ImportedHeight(QStringLiteral("A=1"), 1100.0, 0.0, &mode), QStringLiteral("A=103.775"));
    EXPECT_EQ(mode, Points::kAxis);
}

// Covers a straight grade (1020), both halves of the parabola and its middle. At 1200.5 the
// falling grade gives 106 - 50.5 * 0.04 = 103.98, less 29.5 * 29.5 / 4000 = 0.2175625 for the
// rounding, hence 103.7624375.
TEST_F(KxAxisDetailPointsTest, TheGradientHeightsAreTheOnesOfTheRoundedGradient)
{
    const Points g = On(*gradient);
    // make_detail.py: height(s) of the gradient with its parabola.
    for (const auto& [station, height] :
         {std::pair{1020.0, 100.8}, {1100.0, 103.775}, {1150.0, 104.4}, {1200.5, 103.7624375}}) {
        SCOPED_TRACE(station);
        // The offset of 3 m must not change the result, as the gradient height belongs to the
        // alignment itself.
        const std::optional<double> h = g.ReferenceHeight(Points::kAxis, station, 3.0);
        ASSERT_TRUE(h);
        EXPECT_NEAR(*h, height, 1e-9);
    }
    // The gradient ends at 1300, so half a metre further there is no height at all rather than an
    // extended grade.
    EXPECT_FALSE(g.ReferenceHeight(Points::kAxis, 1300.5, 0.0)) << "no gradient element there";
    EXPECT_FALSE(On(*mixed).ReferenceHeight(Points::kAxis, 10.0, 0.0)) << "no gradient";
}

// A positive offset lies to the right of the direction of stationing: at station 0 the bearing is
// 50 gon, north-east, so 2.5 m go 1.768 east and 1.768 south. Stations may be written plainly or
// with a "+", so "0+010.000" is 10 m.
TEST_F(KxAxisDetailPointsTest, StationAndOffsetGiveThePointsOfTheAlignmentModel)
{
    // make_detail.py, plan alignment M: station offset, alignment point, point, bearing (gon).
    struct Case
    {
        const char *station, *offset;
        double axisE, axisN, e, n, bearing;
    };
    // The cases touch the first straight, the arc, the clothoid and the last straight. At 75.5 the
    // arc has turned 15.5 / 200 = 0.0775 rad, 4.934 gon, which gives the bearing 54.934.
    const Case cases[] = {
        {"0.000", "2.5", 1000.000000000, 2000.000000000, 1001.767766953, 1998.232233047, 50.000000000},
        {"0+010.000", "5", 1007.071067812, 2007.071067812, 1010.606601718, 2003.535533906, 50.000000000},
        {"75.5", "-3.25", 1053.800087181, 2052.951100223, 1051.686812447, 2055.420223529, 54.933803236},
        {"0+130.000", "12", 1099.487442749, 2082.357997503, 1104.593991198, 2071.498754300, 72.016433794},
        {"165.25", "-7.5", 1132.165879005, 2095.538573770, 1129.633192584, 2102.598000056, 78.070787301},
        {"200", "0", 1164.964801354, 2107.018415023, 1164.964801354, 2107.018415023, 78.647889757},
        {"0+250.000", "-1", 1212.178767900, 2123.475673694, 1211.849622727, 2124.419953025, 78.647889757},
    };
    const Points m = On(*mixed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.station);
        const std::optional<Points::Position> p = m.Locate(MakeRow("P", c.station, c.offset), Points::kStandard);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->axisX, c.axisE, 1e-6);
        EXPECT_NEAR(p->axisY, c.axisN, 1e-6);
        EXPECT_NEAR(p->x, c.e, 1e-6);
        EXPECT_NEAR(p->y, c.n, 1e-6);
        EXPECT_NEAR(p->azimuth, c.bearing, 1e-7);
    }
    // Stations outside the alignment give no position; the end elements are not prolonged.
    EXPECT_FALSE(m.Locate(MakeRow("P", "250.5", "0"), Points::kStandard)) << "beyond the end";
    EXPECT_FALSE(m.Locate(MakeRow("P", "-0.5", "0"), Points::kStandard)) << "before the start";
}

// Lambda is measured along the sloping gradient, so 50 m on the 4 % grade cover 50 / sqrt(1.0016)
// = 49.960 m in plan. Mue is a level offset to the right. Nue stands square to the gradient, so it
// moves the point along the alignment as well as in height.
TEST_F(KxAxisDetailPointsTest, LambdaMueAndNueGiveThePointsAlongTheRoundedGradient)
{
    // make_detail.py, spatial alignment G: lambda mue nue, station, alignment point and height, offset point, point.
    struct Case
    {
        const char *lambda, *mue, *nue;
        double station, axisE, axisZ, offE, offN, e, n, z;
    };
    // The last case shows the tilt best: on the falling 4 % grade a Nue of 2 m shifts the point
    // 0.080 m forward, from 749.885 to 749.965, and raises it by 1.998 m instead of 2.
    const Case cases[] = {
        {"50", "2", "0", 1049.960047936, 549.960047936, 101.998401917, 549.960047936, 798.0, 549.960047936, 798.0,
         101.998401917},
        {"150", "-3.5", "0.5", 1149.922694166, 649.922694166, 104.399998506, 649.922694166, 803.5, 649.922674839, 803.5,
         104.899998506},
        {"160.123", "4", "-1.25", 1160.045651926, 660.045651926, 104.374771219, 660.045651926, 796.0, 660.039373473,
         796.0, 103.124786987},
        {"250", "0", "2", 1249.885463937, 749.885463937, 102.004581443, 749.885463937, 800.0, 749.965400013, 800.0,
         104.002983360},
    };
    const Points g = On(*gradient);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lambda);
        // Station, offset and height of the row are read as Lambda, Mue and Nue here, because the
        // mode is kSpatial.
        const std::optional<Points::Position> p = g.Locate(MakeRow("P", c.lambda, c.mue, c.nue), Points::kSpatial);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->station, c.station, 1e-6);
        EXPECT_NEAR(p->axisX, c.axisE, 1e-6);
        EXPECT_NEAR(p->axisY, 800.0, 1e-6);
        // The offset point has only Mue applied and therefore still lies beside the alignment
        // point; the final point differs from it by Nue.
        EXPECT_NEAR(p->offsetX, c.offE, 1e-6);
        EXPECT_NEAR(p->offsetY, c.offN, 1e-6);
        EXPECT_NEAR(p->x, c.e, 1e-6);
        EXPECT_NEAR(p->y, c.n, 1e-6);
        EXPECT_NEAR(p->z, c.z, 1e-6);
    }
    EXPECT_FALSE(On(*mixed).Locate(MakeRow("P", "10", "0", "0"), Points::kSpatial)) << "no gradient";
}

// The inverse of Locate for a point picked in the plan. In the spatial mode the first value is
// converted from the station to the length along the gradient, while the offset stays the distance
// in plan with its sign.
TEST_F(KxAxisDetailPointsTest, AClickGivesStationOrLambdaAndOffsetWithin200Metres)
{
    const Points g = On(*gradient);
    double first = 0.0, second = 0.0;
    ASSERT_TRUE(g.Click(540.0, 795.0, Points::kStandard, &first, &second));
    EXPECT_NEAR(first, 1040.0, 1e-6);
    EXPECT_NEAR(second, 5.0, 1e-6) << "south of an eastward alignment is right";
    // make_detail.py: the length in space to 1180 is 180.078430796.
    ASSERT_TRUE(g.Click(680.0, 810.0, Points::kSpatial, &first, &second));
    EXPECT_NEAR(first, 180.078430796, 1e-6);
    EXPECT_NEAR(second, -10.0, 1e-6);
    EXPECT_FALSE(g.Click(650.0, 1001.0, Points::kStandard, &first, &second)) << "201 m to the side";
    EXPECT_FALSE(g.Click(1001.0, 800.0, Points::kStandard, &first, &second)) << "201 m beyond the end";
}

// Four rows cover the outcomes: two are listed, the one without a name is passed over silently,
// and P2 at 300 lies beyond the end at 250 and raises the one question. The failure does not stop
// the rows after it.
TEST_F(KxAxisDetailPointsTest, TheListingHasEveryNamedRowWithAPositionAndReportsTheOthers)
{
    const Points m = On(*mixed);
    std::vector<Row> rows{MakeRow("P1", "0+010.000", "5", "100.000+0.500"), MakeRow("", "20", "1"),
                          MakeRow("P2", "0+300.000", "0"), MakeRow("P3", "75.5", "-3.25", "A=123.456")};
    ASSERT_EQ(m.Report(reports, rows, {}, Points::kStandard), 1);
    EXPECT_EQ(reports.loaded, QStringList{QStringLiteral("Axis.CalcPoints")});
    EXPECT_EQ(reports.Field(QStringLiteral("$NAME")), (QStringList{"P1", "P3"}));
    EXPECT_EQ(reports.Field(QStringLiteral("$AXIS")), QStringList{"M"});
    EXPECT_EQ(reports.Field(QStringLiteral("$AXISDESC")), QStringList{"Gemischt"});
    // A reference text is listed as its calculated sum, whereas a text with a mode letter keeps
    // its letter.
    EXPECT_EQ(reports.Field(QStringLiteral("HEIGHT")), (QStringList{"100.500000", "A=123.456"}));
    EXPECT_EQ(reports.Field(QStringLiteral("EAST")), (QStringList{"1010.606602", "1051.686812"}));
    EXPECT_EQ(reports.Field(QStringLiteral("EASTL")), (QStringList{"1007.071068", "1053.800087"}));
    // RADIUSA is the radius of the alignment and RADIUSP that of the parallel through the point.
    // P3 lies on the outer side of the right arc, so its radius grows to 200 + 3.25; on a straight
    // both read "unendlich".
    EXPECT_EQ(reports.Field(QStringLiteral("RADIUSA")), (QStringList{QString::fromUtf8("unendlich"), "200.000"}));
    EXPECT_EQ(reports.Field(QStringLiteral("RADIUSP")), (QStringList{QString::fromUtf8("unendlich"), "203.250"}))
        << "the parallel 3.25 m left of a right arc";
    EXPECT_EQ(reports.outputs, 1);
    // Fatal, because the first question is accessed right after.
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& q = feedback.Questions()[0].question;
    EXPECT_EQ(q.textId, Points::kFailedText);
    EXPECT_EQ(q.picture, 1095u);
    EXPECT_EQ(q.module, QStringLiteral("AxisDlg"));
    EXPECT_TRUE(q.Message().startsWith(QStringLiteral("Der Punkt P2 konnte nicht berechnet werden.")))
        << q.Message().toStdString();
}

// The length in space and the station in plan are separate fields here: Lambda 150 stands in
// XLENGTH, and 1149.92269 in XSTATHZ. HEIGHT is the height of the point with its Nue, not that of
// the gradient.
TEST_F(KxAxisDetailPointsTest, TheSpatialListingSetsTheSpatialFieldsAndTheGradientStart)
{
    const Points g = On(*gradient);
    ASSERT_EQ(g.Report(reports, {MakeRow("R1", "150", "-3.5", "0.5")}, {}, Points::kSpatial), 1);
    EXPECT_EQ(reports.loaded, QStringList{QStringLiteral("Axis.CalcPoints3D")});
    EXPECT_EQ(reports.Field(QStringLiteral("START")), QStringList{"1000.000000"});
    EXPECT_EQ(reports.Field(QStringLiteral("XSTATHZ")), QStringList{"1149.92269"});
    EXPECT_EQ(reports.Field(QStringLiteral("XLENGTH")), QStringList{"150.00000"});
    EXPECT_EQ(reports.Field(QStringLiteral("HEIGHT")), QStringList{"104.899999"});
    EXPECT_EQ(reports.Field(QStringLiteral("$AXIS1")), QStringList{"G"});
    // Nothing to list: the row beyond the gradient is reported and the list is not output as written.
    axislists::RecordingReports none;
    // Lambda 400 exceeds the gradient, which is only about 300.16 m long in space. The single
    // question counted next also proves that the successful listing before raised none.
    EXPECT_EQ(g.Report(none, {MakeRow("R2", "400", "0", "0")}, {}, Points::kSpatial), 0);
    EXPECT_EQ(feedback.Questions().size(), 1);
    // Without its template nothing is listed.
    axislists::RecordingReports missing;
    // Makes loading the template fail, so the row must not reach any field even though its
    // position is valid.
    missing.loadable = 0;
    EXPECT_EQ(g.Report(missing, {MakeRow("R1", "150", "0", "0")}, {}, Points::kSpatial), 0);
    EXPECT_TRUE(missing.Field(QStringLiteral("$NAME")).isEmpty());
}

// Rows with a blank name are skipped, and a row without a position is reported while the rest is
// still stored. Height texts end up as plain numbers in the points, and a missing height leaves
// the height marked invalid instead of storing a 0 as if it were measured.
TEST_F(KxAxisDetailPointsTest, StoringAddsTheRowsWithTheirHeightsAsOneUndoStep)
{
    const Points m = On(*mixed);
    // The mixed alignment has no gradient, yet N3 gets a height: the number after "A=" is stored
    // as written. The last name has 18 characters and is found under its first 16, and its height
    // "1-2" is read as -12.
    const std::vector<Row> rows{MakeRow("N1", "10", "5", "100.000+0.500"),
                                MakeRow("N2", "75.5", "-3.25"),
                                MakeRow("N3", "0+130.000", "12", "A=123.456"),
                                MakeRow("   ", "20", "1", "5"),
                                MakeRow("N4", "300", "0", "5"),
                                MakeRow("ABCDEFGHIJKLMNOPQR", "200", "0", "1-2")};
    const std::int64_t before = project->GetPointCount();
    const Points::Stored stored = m.Store(*project, rows, {}, Points::kStandard);
    EXPECT_EQ(stored.added, 4u);
    // Stays true although N4 could not be calculated; a row without a position does not count
    // against it.
    EXPECT_TRUE(stored.complete);
    ASSERT_EQ(project->GetPointCount(), before + 4);
    struct Case
    {
        const char* name;
        double x, y, z;
        std::uint32_t validity;
    };
    for (const Case& c :
         {Case{"N1", 1010.606601718, 2003.535533906, 100.5, 7}, Case{"N2", 1051.686812447, 2055.420223529, 0.0, 3},
          Case{"N3", 1104.593991198, 2071.498754300, 123.456, 7},
          Case{"ABCDEFGHIJKLMNOP", 1164.964801354, 2107.018415023, -12.0, 7}}) {
        SCOPED_TRACE(c.name);
        const std::int64_t i = project->GetPointIndex(QString::fromLatin1(c.name), nullptr);
        ASSERT_GE(i, 0);
        const KxPoint3D p = project->GetPoint3D(i);
        EXPECT_NEAR(p.x, c.x, 1e-6);
        EXPECT_NEAR(p.y, c.y, 1e-6);
        // The low three bits mark the valid coordinates: 7 for a point with height, 3 for N2,
        // which has position only.
        EXPECT_EQ(project->GetPointValidity(i) & 7u, c.validity);
        // Without a valid height z carries no meaning, so it is not compared.
        if (c.validity == 7) {
            EXPECT_NEAR(p.z, c.z, 1e-9);
        }
    }
    EXPECT_LT(project->GetPointIndex(QStringLiteral("N4"), nullptr), 0) << "beyond the end: not stored";
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, Points::kFailedText);
    EXPECT_EQ(project->GetUndoMemory()->CanUndo(), 1);
    project.Undo();
    EXPECT_EQ(project->GetPointCount(), before) << "one step takes all rows back";
    EXPECT_EQ(project->GetUndoMemory()->CanUndo(), 0);
}

TEST_F(KxAxisDetailPointsTest, SpatialRowsAreStoredAtTheirPointInSpaceAndNothingStoredLeavesNoStep)
{
    const Points g = On(*gradient);
    const Points::Stored stored = g.Store(*project, {MakeRow("S1", "160.123", "4", "-1.25")}, {}, Points::kSpatial);
    ASSERT_EQ(stored.added, 1u);
    const std::int64_t i = project->GetPointIndex(QStringLiteral("S1"), nullptr);
    ASSERT_GE(i, 0);
    EXPECT_NEAR(project->GetPoint3D(i).x, 660.039373473, 1e-6);
    EXPECT_NEAR(project->GetPoint3D(i).y, 796.0, 1e-6);
    EXPECT_NEAR(project->GetPoint3D(i).z, 103.124786987, 1e-6);
    EXPECT_EQ(project->GetPointValidity(i) & 7u, 7u);
    // Takes the first step back, so that the undo count at the end speaks for the second call
    // alone.
    project.Undo();
    const Points::Stored none = g.Store(*project, {MakeRow("S2", "900", "0", "0")}, {}, Points::kSpatial);
    EXPECT_EQ(none.added, 0u);
    EXPECT_EQ(project->GetUndoMemory()->CanUndo(), 0) << "no empty step";
}

// With a pavement book the surface height is the gradient height plus the rise at the offset. At
// station 1100 and 2 m to the right this is 103.775 - 0.05 = 103.725, and a further 0.3 m above
// the surface gives 104.025.
TEST_F(KxAxisDetailPointsTest, TheSurfaceModesAddTheRiseOfThePavementBook)
{
    // The book belongs to the project's alignment of its name, made before it.
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    ASSERT_TRUE(axes);
    // The project takes over ownership, so the alignment is fetched again by name for use below.
    axes->AddAxis(GradientAxis(), 0);
    const KxAxis* inProject = axes->GetAxis(QStringLiteral("G"));
    ASSERT_TRUE(inProject);
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    ASSERT_TRUE(profiles);
    KxSurface* book = profiles->GetSurface(QStringLiteral("G"), 1);
    ASSERT_TRUE(book);
    // One right lane of 3.5 m falling by 2.5 % outwards along the whole alignment.
    ASSERT_GE(book->AddPoint(1, 3.5, 1000.0, -2.5, 7, 0.0, 0.0), 0);
    ASSERT_GE(book->AddPoint(1, 3.5, 1300.0, -2.5, 7, 0.0, 0.0), 0);
    // Called once both points of the lane are in the book and before the first rise is asked for.
    book->UpdateCrossfalls();
    double rise = 0.0;
    ASSERT_TRUE(book->GetRise(1100.0, 2.0, rise, 0.0, 1, 0));
    EXPECT_NEAR(rise, -0.05, 1e-9) << "2 m at -2.5 %";
    // Ensures that the alignment finds this very book through the project; otherwise the surface
    // modes below would have nothing to refer to.
    ASSERT_EQ(inProject->GetSurface(*project), book);
    const Points g = On(*inProject);
    // The gradient height at 1100 is 103.775 (make_detail.py).
    QString field;
    EXPECT_EQ(g.RowHeight(Points::kSurface, 0.0, field, 1100.0, 2.0), QStringLiteral("D=103.725"));
    EXPECT_EQ(field, QStringLiteral("103.725"));
    field = QStringLiteral("0.3");
    EXPECT_EQ(g.RowHeight(Points::kAboveSurface, 0.0, field, 1100.0, 2.0), QStringLiteral("d=104.025"));
    // The lane is 3.5 m wide, so 10 m to the side there is no surface height, and the gradient
    // height does not stand in for it.
    EXPECT_FALSE(g.ReferenceHeight(Points::kSurface, 1100.0, 10.0)) << "beyond the lane's edge";
    const std::optional<double> axis = g.ReferenceHeight(Points::kAxis, 1100.0, 10.0);
    ASSERT_TRUE(axis) << "the gradient modes need no surface";
    EXPECT_NEAR(*axis, 103.775, 1e-9);
}

/// The listing through the program's own templates: every field set has its place (no complaint).
class KxAxisDetailPointsListTest : public dtmlistfile::Fixture
{
protected:
    // The base fixture is set up first, then the resources of this module are registered on top.
    void SetUp() override
    {
        dtmlistfile::Fixture::SetUp();
        KxDtmRegisterResources();
    }
};

TEST_F(KxAxisDetailPointsListTest, TheProgramsTemplatesTakeBothListings)
{
    // A warning of the report writer would end in the error file and its box, which fails the test here.
    kxw::test::ModalDriver modal;
    std::unique_ptr<KxAxis> mixed = MixedAxis();
    std::unique_ptr<KxAxis> gradient = GradientAxis();
    KxRecordingFeedback complaints;
    KxReports* reports = app.GetReports(1);
    // The report writer comes from the application while the recorder is local, so the recorder is
    // detached again before the test ends.
    reports->SetFeedback(&complaints);
    KxRecordingFeedback feedback;
    // No project is passed: plain heights and spatial rows need only the alignment itself.
    ASSERT_EQ(Points(*mixed, nullptr, feedback)
                  .Report(*reports, {MakeRow("P1", "0+075.500", "-3.25", "101.5")}, {}, Points::kStandard),
              1);
    reports->CloseAllTmpLists(1);
    ASSERT_EQ(Points(*gradient, nullptr, feedback)
                  .Report(*reports, {MakeRow("R1", "150", "-3.5", "0.5")}, {}, Points::kSpatial),
              1);
    reports->CloseAllTmpLists(1);
    reports->SetFeedback(nullptr);
    EXPECT_EQ(complaints.Messages().join(u'\n').toStdString(), "");
    // Read after both lists have been closed; the one file holds the standard as well as the
    // spatial listing.
    const QString written = Written(QStringLiteral("detail_points.txt"));
    EXPECT_TRUE(written.contains(QStringLiteral("1051.6868"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("203.250"))) << "the point's radius in its place";
    EXPECT_TRUE(written.contains(QStringLiteral("649.9227"))) << written.toStdString();
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_TRUE(modal.boxes().isEmpty());
    EXPECT_FALSE(Read(folders.work + QStringLiteral("ORTELA.ERR")).contains(QStringLiteral("Platzhalter")));
}
} // namespace kxaxisdetailpointstest
