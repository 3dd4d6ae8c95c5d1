// KxRailProfile: profiles made by a forward model of the track measuring staff (tests/data/rail/staff_model.py)
// evaluate back to the staff's bearing, cant, superelevation, the axis point and its deviations within 0.01 mm;
// the staff length check refuses 2.1 cm and passes exactly 2 cm; a counter end higher by more than 0.01 mm swaps
// the ends; refused points and missing ends give their error lines; the list rows follow the report templates.

#include "rail/KxRailProfile.h"
#include "KxDtmListFileFixture.h"
#include "KxDtmTargetProject.h"
#include "app/KxReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <array>

namespace kxrailprofiletest
{
using P = KxRailProfile;

// One profile of the forward model: the staff, the measured prisms and what Evaluate must return
// for them. Coordinates are in metres, the staff values in millimetres. A staff starts with its
// length, then the heights of the contact and the counter prism, and ends with the eccentricity.
// In "unequalPrismsHigher" the contact prism at 250.1497 less 150 mm times the cosine of the cant
// gives a rail height of 250.0.
struct ModelCase
{
    const char* name;
    tagRAILSTAFF staff;
    // Slope distance in millimetres that turns the cant into the superelevation: in
    // "contactHigherLower" 1500 times the sine of 5.09296 gon gives 119.872 mm.
    double distance;
    // Rail that the new height refers to: 0 the lower, 1 the higher, 2 the mean. The height starts
    // at the middle of the rail line and moves down or up by half the distance times the sine of
    // the cant. In "contactHigherLower" this is 49.94262 - 0.75 * 0.07991 = 49.88268.
    int reference;
    // 7 gives the axis point position and height, 3 only the position. With 3 the height
    // difference stays 0, even though "axisPositionOnly" passes a z value.
    std::uint32_t axisValidity; ///< 0: no axis point
    std::array<double, 3> contact;
    std::array<double, 3> counter;
    std::array<double, 3> axis;
    // Without an axis point the first length holds the whole 1.436 m and the second is 0. With
    // one, both lengths add up to 1.436 m and the two lateral deviations differ only in sign.
    std::array<double, 12> expected; ///< the twelve results in their order
    // 1 when the counter rail end is the higher one, so that the ends change roles. The value
    // doubles as the expected number of notes. In "counterHigherSwaps" the bearing of 390 gon
    // still runs from A1 to G1, which makes cant and superelevation negative.
    int swapped;
};

// Output of staff_model.py (/usr/bin/python3 staff_model.py, numpy 1.24.2).
const ModelCase kModel[] = {
    {"level",
     {1436, 160, 160, 160, 0},
     1500,
     2,
     0,
     {1000, 2000, 100.16},
     {1001.0154053377839, 2001.0154053377839, 100.16},
     {1000.507702668892, 2000.5077026688919, 100.16},
     {1000.507702668892, 2000.5077026688919, 100, 50, -0, -0, 0, 0, 0, 0, 1.4359999999999999, 0},
     0},
    {"contactHigherLower",
     {1436, 160, 160, 160, 0},
     1500,
     0,
     0,
     {5000.012160542472, 1199.9960488002341, 50.159488273008421},
     {5001.3735097352946, 1199.5537196340351, 50.044730772468689},
     {5000.6928351388833, 1199.7748842171347, 50.102109522738559},
     {5000.6806745964113, 1199.7788354169006, 49.882685229253255, 120, 5.0929581789406511, 119.87204095375904, 0, 0, 0,
      0, 1.4359999999999999, 0},
     0},
    {"unequalPrismsHigher",
     {1436, 150, 170, 160, 0},
     1800,
     1,
     0,
     {-300.00888386250824, 4400.0014070655916, 250.14973008099028},
     {-301.42583662358237, 4400.2258303356202, 250.08358577848449},
     {-300.71736024304528, 4400.1136187006059, 250.11665792973739},
     {-300.70788412303648, 4400.1121178306421, 250.01091344917924, 310, 3.8197186342054881, 107.93521166300027, 0, 0, 0,
      0, 1.4359999999999999, 0},
     0},
    {"axisWithHeight",
     {1436, 160, 160, 160, 25},
     1500,
     2,
     7,
     {700.01475744804816, 800.00611273512754, 90.159200666444491},
     {701.33482052772786, 800.55290076591882, 90.015839880139652},
     {700.68690354153, 800.26071213453747, 90.089520273292067},
     {700.67848450601798, 800.28103748425269, 89.92831960684758, 75, 6.366197723675814, 149.75012497024224,
      -0.019973346663490044, 0.019973346663490044, -0.0012006664444841313, 0.0030000000000000001, 0.73807363120727143,
      0.69792636879272851},
     0},
    {"axisPositionOnly",
     {1436, 165, 155, 170, 30},
     2400,
     0,
     3,
     {11.995334339652548, 33.995334339652544, 5.1648680175990611},
     {10.98102398512855, 32.981023985128552, 5.0974513326404454},
     {11.464561871317608, 33.514059346000664, 5.1411516761863636},
     {11.489310608659135, 33.489310608659139, 4.9233004570300363, 250, 2.5464790894703255, 95.974402047921984,
      -0.0047981868117286108, 0.0047981868117286108, 0, -0.0050000000000000001, 0.72280202792187709,
      0.71319797207812285},
     0},
    {"counterHigherSwaps",
     {1436, 160, 160, 160, 0},
     1500,
     0,
     0,
     {2500.0012509543371, 2499.9921017851584, 10.159800041663194},
     {2499.7768918039092, 2501.4086497110052, 10.231570128735889},
     {2499.8890713791229, 2500.7003757480816, 10.195685085199541},
     {2499.8878204247858, 2500.7082739629232, 9.998400666583338, 390, -3.183098861837907, -74.968753906017497, 0, 0, 0,
      0, 1.4359999999999999, 0},
     1},
};

// Brings the result fields into the order of ModelCase::expected, so that one loop index serves
// the values, the expectations and the tolerances. A change of order here has to be made in the
// model table and the tolerance array as well.
std::array<double, 12> Values(const tagRAILRESULT& r)
{
    return {r.east,     r.north,    r.height,     r.bearing,    r.cant,    r.superelevation,
            r.lateral1, r.lateral2, r.heightDiff, r.lengthDiff, r.length1, r.length2};
}

class KxRailProfileTest : public ::testing::Test
{
protected:
    // Returns the index of the new point, which is what SetPoint takes and GetPointIndex gives
    // back.
    std::int64_t Add(const char16_t* name, std::uint32_t validity, const std::array<double, 3>& at)
    {
        return project.points.AddPoint(name, validity, at[0], at[1], at[2], nullptr, nullptr, -1, nullptr, 1);
    }

    KxDtmTargetProject project;
    KxRecordingFeedback feedback;
};

// Each case sets the ends and, if there is one, the axis point, evaluates once, then compares the
// returned results, the kept results and the stored point indices.
TEST_F(KxRailProfileTest, ForwardModelProfilesEvaluateBackWithinATenthOfAMillimetre)
{
    // Metres and gon within 0.01 mm (an angle: 1e-5 gon is 0.02 mm over the staff); the superelevation in mm.
    const std::array<double, 12> tolerance{1e-5, 1e-5, 1e-5, 1e-5, 1e-5, 1e-2, 1e-5, 1e-5, 1e-5, 1e-5, 1e-5, 1e-5};
    for (const ModelCase& c : kModel) {
        // The names A1 and G1 come back in each case, so the points of the case before have to go
        // first.
        project.points.Empty();
        // A recorder for this case alone, so that the note count below does not include lines of
        // earlier cases.
        KxRecordingFeedback notes;
        const std::int64_t contact = Add(u"A1", 7, c.contact);
        const std::int64_t counter = Add(u"G1", 7, c.counter);
        KxRailProfile profile(project, notes);
        EXPECT_EQ(profile.SetPoint(contact, P::kContact), 1) << c.name;
        EXPECT_EQ(profile.SetPoint(counter, P::kCounter), 1) << c.name;
        if (c.axisValidity) {
            EXPECT_EQ(profile.SetPoint(Add(u"M1", c.axisValidity, c.axis), P::kAxis), 1) << c.name;
        }
        tagRAILRESULT result;
        // The last argument is the profile number, which the swap note prints as "Profil 3". A
        // failed evaluation stops the test, since the comparisons below need its results.
        ASSERT_EQ(profile.Evaluate(c.staff, result, c.distance, c.reference, 3), 1) << c.name;
        EXPECT_EQ(profile.IsEvaluated(), 1);
        const std::array<double, 12> got = Values(result);
        for (std::size_t k = 0; k < got.size(); ++k)
            EXPECT_NEAR(got[k], c.expected[k], tolerance[k]) << c.name << " result " << k + 1;
        tagRAILRESULT kept;
        EXPECT_EQ(profile.GetResults(kept), 1);
        // Compared without a tolerance: GetResults has to hand out the very values that Evaluate
        // returned.
        EXPECT_EQ(Values(kept), got);
        // A swap exchanges the indices held by the profile, so after it the contact role names G1
        // and the counter role A1.
        EXPECT_EQ(profile.GetPointIndex(P::kContact), c.swapped ? counter : contact) << c.name;
        EXPECT_EQ(profile.GetPointIndex(P::kCounter), c.swapped ? contact : counter) << c.name;
        ASSERT_EQ(notes.Notes().size(), c.swapped) << c.name;
        if (c.swapped) {
            // The counter prism at 10.231570 less the contact prism at 10.159800 gives the 71.77
            // mm of the text.
            EXPECT_TRUE(notes.Notes()[0].startsWith(QStringLiteral("RailDlgs: Profil 3: Der Anlegepunkt (Punktname A1) "
                                                                   "liegt um 71.77 mm tiefer als der Gegenpunkt")))
                << notes.Notes()[0].toStdString();
        }
    }
}

// The nominal length is the 1.436 m of a default tagRAILSTAFF. Prisms 1.457 m apart miss it by
// 0.021 m and are refused, while 1.456 m lies on the limit and has to pass in spite of the
// rounding in the coordinate differences.
TEST_F(KxRailProfileTest, StaffLengthAndSwapLimits)
{
    // A level staff with equal prism heights: the rail ends lie 0.16 m below the prisms, the cant is 0.
    struct Case
    {
        const char* what;
        double apart;  ///< the prisms' distance (m)
        double higher; ///< the counter prism above the contact prism (m)
        int evaluated;
        // The complete expected line, or null when the profile has to stay silent. A refused
        // length and a swap both write one line, but only the refusal makes Evaluate return 0.
        const char* note;
    };
    const Case cases[] = {
        {"exact", 1.436, 0.0, 1, nullptr},
        {"two centimetres long", 1.456, 0.0, 1, nullptr},
        {"two centimetres short", 1.416, 0.0, 1, nullptr},
        {"2.1 centimetres long", 1.457, 0.0, 0,
         "RailDlgs: Das Messprofil mit Anlegepunkt A1 und Gegenpunkt G1 kann nicht ausgewertet werden, da der Abstand "
         "der äußeren Prismen um 0.021 m vom Sollwert abweicht."},
        {"2.1 centimetres short", 1.415, 0.0, 0,
         "RailDlgs: Das Messprofil mit Anlegepunkt A1 und Gegenpunkt G1 kann "
         "nicht ausgewertet werden, da der Abstand der äußeren Prismen um "
         "-0.021 m vom Sollwert abweicht."},
        {"counter 0.009 mm higher", 1.436, 0.000009, 1, nullptr},
        {"counter 0.011 mm higher", 1.436, 0.000011, 1,
         "RailDlgs: Profil 7: Der Anlegepunkt (Punktname A1) liegt um 0.01 mm tiefer als der Gegenpunkt (Punktname "
         "G1). Anlege- und Gegenpunkt werden getauscht."},
    };
    for (const Case& c : cases) {
        project.points.Empty();
        KxRecordingFeedback notes;
        KxRailProfile profile(project, notes);
        profile.SetPoint(Add(u"A1", 7, {1000.0, 2000.0, 100.0}), P::kContact);
        // The staff runs due north, so the prism distance appears in the north coordinate alone
        // and the new point can be checked there.
        profile.SetPoint(Add(u"G1", 7, {1000.0, 2000.0 + c.apart, 100.0 + c.higher}), P::kCounter);
        tagRAILRESULT result;
        EXPECT_EQ(profile.Evaluate(tagRAILSTAFF(), result, 1500.0, P::kMeanRail, 7), c.evaluated) << c.what;
        EXPECT_EQ(profile.IsEvaluated(), c.evaluated) << c.what;
        // Stops the test on a wrong count, because the text check below reads the first note.
        ASSERT_EQ(notes.Notes().size(), c.note ? 1 : 0) << c.what;
        if (c.note) {
            EXPECT_EQ(notes.Notes()[0], QString::fromUtf8(c.note)) << c.what;
        }
        if (!c.evaluated) continue;
        // The tolerance leaves room for the small tilt of the last cases: 0.011 mm over 1.436 m is
        // about 0.0005 gon.
        EXPECT_NEAR(result.cant, 0.0, 1e-3) << c.what;
        // The mean rail is the middle of both ends, so a counter prism that is higher by some
        // amount lifts the result by half of it, whatever the distance of 1500 mm.
        EXPECT_NEAR(result.height, 100.0 - 0.16 + c.higher / 2.0, 1e-9) << c.what;
        // The new point lies half the staff length from the contact end, whatever the prisms' distance.
        EXPECT_NEAR(result.north, 2000.0 + 0.718, 1e-5) << c.what;
    }
}

// Runs one profile through a series of refusals. The order of the calls matters, as each step
// builds on the roles filled before it and the notes are compared as one ordered list.
TEST_F(KxRailProfileTest, RefusedPointsAndMissingEndsGiveTheirErrorLines)
{
    const std::int64_t contact = Add(u"4711", 7, {0.0, 0.0, 10.0});
    const std::int64_t second = Add(u"4712", 7, {0.0, 0.01, 10.0});
    const std::int64_t flat = Add(u"4713", 3, {0.0, 1.4, 0.0});
    const std::int64_t placed = Add(u"4714", 3, {0.0, 0.7, 0.0});
    KxRailProfile profile(project, feedback);
    tagRAILRESULT result;
    // With no point set at all, Evaluate returns 0 without a note. The line about a missing
    // counter point needs a contact point to name.
    EXPECT_EQ(profile.Evaluate(tagRAILSTAFF(), result, 1500.0, P::kLowerRail, 1), 0);
    EXPECT_TRUE(feedback.Notes().isEmpty());
    EXPECT_EQ(profile.SetPoint(contact, P::kContact), 1);
    // Setting the same index again is accepted silently; only a different point for a filled role
    // counts as measured twice.
    EXPECT_EQ(profile.SetPoint(contact, P::kContact), 1);
    // The refused point does not replace the first one, as the index check that follows shows.
    EXPECT_EQ(profile.SetPoint(second, P::kContact), 0);
    EXPECT_EQ(profile.GetPointIndex(P::kContact), contact);
    // Validity 3 has no height, which a rail end needs. The role stays empty at -1.
    EXPECT_EQ(profile.SetPoint(flat, P::kCounter), 0);
    EXPECT_EQ(profile.GetPointIndex(P::kCounter), -1);
    // The same validity is enough for the axis point, because its height is optional.
    EXPECT_EQ(profile.SetPoint(placed, P::kAxis), 1);
    // Contact and axis point are set but the counter point was refused, so this call adds the
    // third expected line.
    EXPECT_EQ(profile.Evaluate(tagRAILSTAFF(), result, 1500.0, P::kLowerRail, 1), 0);
    EXPECT_EQ(profile.IsEvaluated(), 0);
    const QStringList expected{
        QStringLiteral("RailDlgs: Der Anlegepunkt (Punktname 4712) wurde mehrfach gemessen. Gleiche Messpunkte sollten "
                       "vorher gemittelt werden."),
        QStringLiteral("RailDlgs: Die Koordinaten des Gegenpunkts (Punktname 4713) müssen in Lage und in Höhe gegeben "
                       "sein.\nDer Punkt wird nicht für die Berechnung verwendet."),
        QStringLiteral(
            "RailDlgs: Der Gegenpunkt zu Anlegepunkt 4711 wurde nicht gefunden. Das Messprofil kann nicht ausgewertet "
            "werden."),
    };
    EXPECT_EQ(feedback.Notes(), expected);
}

class KxRailProfileListTest : public dtmlistfile::Fixture
{
protected:
    KxDtmTargetProject project;
    KxRecordingFeedback feedback;
};

TEST_F(KxRailProfileListTest, RowsWithAndWithoutAxisPointFollowTheTemplates)
{
    // The points get the indices 0, 1 and 2 in the order they are added, and the SetPoint calls
    // below rely on that.
    project.points.AddPoint(u"A1", 7, 1000.0, 2000.0, 100.16, nullptr, nullptr, -1, nullptr, 1);
    project.points.AddPoint(u"G1", 7, 1000.0, 2001.436, 100.16, nullptr, nullptr, -1, nullptr, 1);
    // Lies 10 mm east of the rail line and has no height, so its list row ends after the two
    // position values.
    project.points.AddPoint(u"M1", 3, 1000.01, 2000.72, 0.0, nullptr, nullptr, -1, nullptr, 1);
    KxRailProfile plain(project, feedback);
    plain.SetPoint(0, P::kContact);
    plain.SetPoint(1, P::kCounter);
    KxRailProfile withAxis(project, feedback);
    withAxis.SetPoint(0, P::kContact);
    withAxis.SetPoint(1, P::kCounter);
    withAxis.SetPoint(2, P::kAxis);
    KxReports& reports = *app.GetReports(1);
    // Before an evaluation there is nothing to list, and WriteList returns 0.
    EXPECT_EQ(plain.WriteList(reports, 1), 0);
    tagRAILRESULT result;
    ASSERT_EQ(plain.Evaluate(tagRAILSTAFF(), result, 1500.0, P::kMeanRail, 1), 1);
    // Both calls fill the same variable, yet each profile keeps its own results, and WriteList
    // later prints those.
    ASSERT_EQ(withAxis.Evaluate(tagRAILSTAFF(), result, 1500.0, P::kMeanRail, 2), 1);
    // The name appears in the row of the new point, so it has to be set before WriteList.
    plain.SetName(QStringLiteral("A1_A"));
    withAxis.SetName(QStringLiteral("A1_B"));
    // The template is loaded and the output started before the first row is written.
    ASSERT_EQ(reports.LoadTemplate(QStringLiteral("Rail.ByProfiles2"), 1), 1);
    reports.OutputList(1);
    EXPECT_EQ(plain.WriteList(reports, 1), 1);
    EXPECT_EQ(withAxis.WriteList(reports, 2), 1);
    const QString written = Written(QStringLiteral("rail_rows.lst"));
    // The second profile traces as follows: the axis point splits 1.4360 into 0.7200 and 0.7160,
    // half their difference gives -0.0020 and 0.0020 across, and the 10 mm to the east gives
    // -0.0100 along the track. The new height is 100.16 less the prism height of 0.16. Each row is
    // searched on its own, so the order of the rows is not checked.
    for (const char* line : {
             "       1  Anlegepunkt  A1                      1000.0000        2000.0000    100.1600",
             "          Gegenpunkt   G1                      1000.0000        2001.4360    100.1600",
             "          Richtung [gon]   0.00000  Überhöhung [m]   0.0000  Betrag [m]   0.0000",
             "          Länge [m]   1.4360  Restlänge [m]   0.0000",
             "          Neuer Punkt  A1_A                    1000.0000        2000.7180    100.0000",
             "       2  Achspunkt    M1                      1000.0100        2000.7200",
             "          Länge 1 [m]   0.7200  Länge 2 [m]   0.7160  quer 1 [m]  -0.0020  quer 2 [m]   0.0020  dH [m]   "
             "0.0000  längs [m]  -0.0100",
             "          Neuer Punkt  A1_B                    1000.0000        2000.7200    100.0000",
         })
        EXPECT_TRUE(written.contains(QString::fromUtf8(line))) << line << "\n" << written.toStdString();
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace kxrailprofiletest
