// The element panel of the alignment editor: every element type and input mode fills in the fields it does not give
// as the independent reference computes them (data/axistasks/panel/panel_reference.py: numpy for straights and arcs,
// scipy's fresnel for the clothoid, quad of the heading for the other laws), never rewriting the field typed in;
// ">>" proposes the next element and moves the following ones; jumps and deletions keep the alignment connected.

#include "axistasks/KxAxisPanel.h"

#include "KxDtmRegisterResources.h"
#include "axis/KxAxis.h"
#include "axistasks/KxAxisEdit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace kxaxispaneltest
{
using P = KxAxisPanel;

// Short names for the panel's field indices, to keep the case table readable. The enumeration is
// unscoped with int beneath, so the names go into the int lists of ModeCase without a cast; the
// test casts them back to P::Field.
enum : int
{
    tA = P::kStartDirection,
    rA = P::kStartRadius,
    len = P::kLength,
    ex = P::kEndX,
    ey = P::kEndY,
    tE = P::kEndDirection,
    rE = P::kEndRadius,
};

/// One case: type, mode and the fields typed (at the panel's decimals), and the fields expected: start x, y,
/// direction, curvature, length, end x, y, direction, curvature (the radius fields compared as curvatures).
struct ModeCase
{
    // Printed with each failure, since all cases run in one loop.
    const char* name;
    // The first two entries are type and mode, the rest are field indices in the order of typing.
    // The last one is the field whose text must survive the calculation.
    std::vector<int> given;
    // Indexed by P::Field. The same row supplies the input and the result: a given field is typed
    // from its entry here, and afterwards every shown field is compared with its entry.
    std::array<double, P::kFieldCount> expected;
};

// Printed by panel_reference.py (python3 with numpy 1.24 and scipy 1.10): every element starts at (1000, 2000);
// straights and arcs in closed form, the clothoid from zero curvature by scipy's fresnel, the other laws by quad of
// the heading; a given end point is the reference's end rounded to the panel's 4 decimals, and the values it leaves
// open are solved anew for it (scipy's fsolve). The S-shaped law given its end point and end direction has the rows
// of the script's last block: its halves meet in the middle unless the curvatures have opposite signs, so a target
// out of a straight (or into one) is met within the panel's tolerances by that curvature held at 0 (scipy's
// least_squares), and one between reverse arcs by the halves meeting at zero curvature.
const std::vector<ModeCase> kCases = {
    {"straight A, tA, Länge",
     {0, 0, tA, len},
     {1000.0000, 2000.0000, 50.000000, 0.000000000e+00, 120.000000, 1084.852814, 2084.852814, 50.000000,
      0.000000000e+00}},
    {"straight A, E",
     {0, 1, ex, ey},
     {1000.0000, 2000.0000, 50.000000, 0.000000000e+00, 119.999981, 1084.852800, 2084.852800, 50.000000,
      0.000000000e+00}},
    {"right arc A, tA, R, Länge",
     {1, 0, tA, rA, len},
     {1000.0000, 2000.0000, 50.000000, 5.000000000e-03, 80.000000, 1066.235731, 2043.908409, 75.464791,
      5.000000000e-03}},
    {"right arc A, E, R",
     {1, 1, rA, ex, ey},
     {1000.0000, 2000.0000, 49.999997, 5.000000000e-03, 79.999968, 1066.235700, 2043.908400, 75.464778,
      5.000000000e-03}},
    {"right arc A, tA, E",
     {1, 2, tA, ex, ey},
     {1000.0000, 2000.0000, 50.000000, 4.999998851e-03, 79.999968, 1066.235700, 2043.908400, 75.464775,
      4.999998851e-03}},
    {"right arc A, E, tE",
     {1, 3, ex, ey, tE},
     {1000.0000, 2000.0000, 49.999985, 5.000004709e-03, 79.999969, 1066.235700, 2043.908400, 75.464790,
      5.000004709e-03}},
    {"right arc A, tA, tE, Länge",
     {1, 4, tA, len, tE},
     {1000.0000, 2000.0000, 50.000000, 4.999999824e-03, 80.000000, 1066.235731, 2043.908409, 75.464790,
      4.999999824e-03}},
    {"left arc A, tA, R, Länge",
     {1, 0, tA, rA, len},
     {1000.0000, 2000.0000, 50.000000, -6.666666667e-03, 60.000000, 1032.931307, 2049.676799, 24.535209,
      -6.666666667e-03}},
    {"left arc A, E, tE",
     {1, 3, ex, ey, tE},
     {1000.0000, 2000.0000, 49.999986, -6.666662993e-03, 59.999997, 1032.931300, 2049.676800, 24.535210,
      -6.666662993e-03}},
    {"clothoid A, tA, RA, RE, Länge",
     {2, 0, tA, rA, rE, len},
     {1000.0000, 2000.0000, 50.000000, 0.000000000e+00, 90.000000, 1067.243276, 2059.624178, 61.459156,
      4.000000000e-03}},
    {"clothoid A, E, tA, RA",
     {2, 1, tA, rA, ex, ey},
     {1000.0000, 2000.0000, 50.000000, 0.000000000e+00, 90.000033, 1067.243300, 2059.624200, 61.459155,
      3.999998251e-03}},
    {"clothoid A, E, tA, tE",
     {2, 2, tA, ex, ey, tE},
     {1000.0000, 2000.0000, 50.000000, -1.730127940e-09, 90.000033, 1067.243300, 2059.624200, 61.459160,
      4.000001708e-03}},
    {"sshape A, tA, RA, RE, Länge",
     {3, 0, tA, rA, rE, len},
     {1000.0000, 2000.0000, 50.000000, 0.000000000e+00, 90.000000, 1066.788410, 2060.122364, 61.459156,
      4.000000000e-03}},
    {"sshape A, E, tA, RA",
     {3, 1, tA, rA, ex, ey},
     {1000.0000, 2000.0000, 50.000000, 0.000000000e+00, 90.000015, 1066.788400, 2060.122400, 61.459073,
      3.999970421e-03}},
    {"sfirst A, tA, RA, RE, Länge",
     {4, 0, tA, rA, rE, len},
     {1000.0000, 2000.0000, 50.000000, 0.000000000e+00, 90.000000, 1065.481551, 2061.666838, 57.639437,
      4.000000000e-03}},
    {"sfirst A, E, tA, RA",
     {4, 1, tA, rA, ex, ey},
     {1000.0000, 2000.0000, 50.000000, 0.000000000e+00, 90.000012, 1065.481600, 2061.666800, 57.639612,
      4.000090751e-03}},
    {"sfirst A, E, tA, tE",
     {4, 2, tA, ex, ey, tE},
     {1000.0000, 2000.0000, 50.000000, 2.991959749e-08, 90.000009, 1065.481600, 2061.666800, 57.639440,
      3.999941181e-03}},
    {"ssecond A, tA, RA, RE, Länge",
     {5, 0, tA, rA, rE, len},
     {1000.0000, 2000.0000, 50.000000, 0.000000000e+00, 90.000000, 1068.911069, 2057.506508, 65.278875,
      4.000000000e-03}},
    {"ssecond A, E, tA, RA",
     {5, 1, tA, rA, ex, ey},
     {1000.0000, 2000.0000, 50.000000, 0.000000000e+00, 90.000020, 1068.911100, 2057.506500, 65.278924,
      4.000012045e-03}},
    {"ssecond A, E, tA, tE",
     {5, 2, tA, ex, ey, tE},
     {1000.0000, 2000.0000, 50.000000, 2.820040301e-08, 90.000018, 1068.911100, 2057.506500, 65.278870,
      3.999983911e-03}},
    {"sshape A, E, tA, tE out of a straight",
     {3, 2, tA, ex, ey, tE},
     {1000.0000, 2000.0000, 50.000000, 0.000000000e+00, 90.000017, 1066.788400, 2060.122400, 61.459160,
      4.000000634e-03}},
    {"sshape A, E, tA, tE out of a straight to the left",
     {3, 2, tA, ex, ey, tE},
     {1000.0000, 2000.0000, 50.000000, 0.000000000e+00, 69.999963, 1047.754600, 2051.119800, 42.572770,
      -3.333334853e-03}},
    {"sshape A, E, tA, tE out of an arc to a straight",
     {3, 2, tA, ex, ey, tE},
     {1000.0000, 2000.0000, 50.000000, 4.000000962e-03, 90.000008, 1071.108100, 2054.945700, 61.459160,
      0.000000000e+00}},
    {"sshape A, E, tA, RA out of an arc to a straight",
     {3, 1, tA, rA, ex, ey},
     {1000.0000, 2000.0000, 50.000000, 4.000000000e-03, 90.000005, 1071.108100, 2054.945700, 61.459157,
      0.000000000e+00}},
    {"sshape A, E, tA, tE between reverse arcs",
     {3, 2, tA, ex, ey, tE},
     {1000.0000, 2000.0000, 50.000000, -2.499991996e-03, 89.999968, 1062.606300, 2064.551900, 55.729580,
      3.999993061e-03}},
    {"bloss A, tA, RA, RE, Länge",
     {6, 0, tA, rA, rE, len},
     {1000.0000, 2000.0000, 50.000000, 0.000000000e+00, 90.000000, 1066.880080, 2060.023336, 61.459156,
      4.000000000e-03}},
    {"bloss A, E, tA, RA",
     {6, 1, tA, rA, ex, ey},
     {1000.0000, 2000.0000, 50.000000, 0.000000000e+00, 89.999993, 1066.880100, 2060.023300, 61.459251,
      4.000033491e-03}},
    {"bloss A, E, tA, tE",
     {6, 2, tA, ex, ey, tE},
     {1000.0000, 2000.0000, 50.000000, 2.378019995e-08, 89.999991, 1066.880100, 2060.023300, 61.459160,
      3.999978056e-03}},
};

// The smallest alignment a panel can be opened on: 10 m from the origin at direction 0. The mode
// cases overwrite its start and shape, and the deletion test uses it as an alignment whose single
// element must stay.
std::unique_ptr<KxAxis> OneStraight()
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("A1"));
    axis->AddHzElement(0.0, 0.0, 0.0, 0.0, 10.0, 0.0, 0.0, kHzLinear);
    return axis;
}

double Number(const QString& text)
{
    return text.toDouble();
}

// Directions are typed with 5 decimals instead of 4 and have a tolerance of their own, so they are
// told apart here from lengths and coordinates.
bool IsDirection(P::Field field)
{
    return field == P::kStartDirection || field == P::kEndDirection;
}

class KxAxisPanelTest : public ::testing::Test
{
protected:
    void SetUp() override { KxDtmRegisterResources(); }
};

// Types the given fields of each case one after another into a fresh panel, then compares the
// shown fields, the last typed text and the clothoid parameter with the reference row.
TEST_F(KxAxisPanelTest, EveryTypeAndModeFillsInTheOtherFieldsAsTheReferenceAndKeepsTheTypedOne)
{
    for (const ModeCase& c : kCases) {
        const int type = c.given[0], mode = c.given[1];
        // A new panel for each case, so no field or mode of the previous case can influence the
        // next.
        P panel(OneStraight(), false);
        // The type comes before the mode, because a mode number has a meaning only within the list
        // of modes of its type: mode 1 is "A, E, R" for an arc but "A, E, tA, RA" for a clothoid.
        panel.SelectType(type);
        panel.SelectMode(mode);
        ASSERT_EQ(panel.GetType(), type) << c.name;
        ASSERT_EQ(panel.GetMode(), mode) << c.name;
        panel.SetText(P::kStartX, QStringLiteral("1000"));
        panel.SetText(P::kStartY, QStringLiteral("2000"));
        bool built = false;
        QString typed;
        // Starts at 2 to skip type and mode.
        for (std::size_t i = 2; i < c.given.size(); ++i) {
            const auto field = static_cast<P::Field>(c.given[i]);
            EXPECT_TRUE(P::IsEditable(type, mode, field)) << c.name << " field " << field;
            const double value = c.expected[field];
            // The table holds curvatures but the user types radii, so the reciprocal is entered:
            // -6.666666667e-03 becomes "-150.0000". A curvature of zero is typed as radius
            // "0.0000", the panel's way to write a straight end, which also avoids a division by
            // zero.
            if (field == P::kStartRadius || field == P::kEndRadius)
                typed = QString::number(value == 0.0 ? 0.0 : 1.0 / value, 'f', 4);
            else
                typed = QString::number(value, 'f', IsDirection(field) ? 5 : 4);
            // Overwritten on each pass, so the check after the loop looks at the last field alone.
            // Before that the element may still lack a value it needs.
            built = panel.SetText(field, typed);
        }
        ASSERT_TRUE(built) << c.name;
        // Compared as text, not as a number: even a rewrite to an equal value with other digits
        // would fail here.
        EXPECT_EQ(panel.Text(static_cast<P::Field>(c.given.back())), typed) << c.name << ": the typed field stays";
        // The element builder solves a transition for a given end by Newton steps that stop within 1e-4 m and
        // 1e-5 gon of it, so the values it solves for (end direction, curvatures, A) hold to 1e-4 gon and 5e-8 1/m.
        const bool solved = type >= P::kClothoid && mode > 0;
        const double directionTolerance = solved ? 1e-4 : 1e-5;
        const double curvatureTolerance = solved ? 5e-8 : 1e-8;
        for (int f = 0; f < P::kFieldCount; ++f) {
            const auto field = static_cast<P::Field>(f);
            // Fields the type does not show are skipped, such as the end direction of a straight,
            // whose row still carries a value for it.
            if (!P::IsShown(type, field)) continue;
            if (field == P::kStartRadius || field == P::kEndRadius) {
                const double radius = Number(panel.Text(field));
                // Comparing curvatures keeps almost straight ends comparable. A solved start
                // curvature of -1.73e-9 is a radius of about -578,000 km, far from the 0 that
                // stands for straight, yet as curvatures the two differ by much less than 5e-8.
                EXPECT_NEAR(radius == 0.0 ? 0.0 : 1.0 / radius, c.expected[f], curvatureTolerance)
                    << c.name << " field " << f;
                continue;
            }
            EXPECT_NEAR(Number(panel.Text(field)), c.expected[f], IsDirection(field) ? directionTolerance : 1e-4)
                << c.name << " field " << f;
        }
        // The entries at the radius indices are curvatures, so this is the change of curvature
        // along the element, without its sign.
        const double change = std::fabs(c.expected[P::kEndRadius] - c.expected[P::kStartRadius]);
        // Straights and arcs have constant curvature and therefore no clothoid parameter. Leaving
        // here also keeps the division below from meeting a change of zero.
        if (type < P::kClothoid) {
            EXPECT_EQ(panel.ClothoidText(), QString()) << c.name;
            continue;
        }
        // A is the root of length over change of curvature. For the first clothoid that is 90 /
        // 0.004 = 22500, so the text must read "A=150.0000".
        const QString expectedA = QString::asprintf("A=%.4f", std::sqrt(c.expected[P::kLength] / change));
        if (!solved) EXPECT_EQ(panel.ClothoidText(), expectedA) << c.name;
        ASSERT_TRUE(panel.ClothoidText().startsWith(QStringLiteral("A="))) << c.name;
        // mid(2) cuts off "A=". A tolerance of 0.0 is valid for EXPECT_NEAR and asks for equal
        // numbers; solved curvatures carry the error of the iteration into A and get 0.002.
        EXPECT_NEAR(panel.ClothoidText().mid(2).toDouble(), expectedA.mid(2).toDouble(), solved ? 0.002 : 0.0)
            << c.name;
    }
}

// Walks through each mode of each type and derives from the element flags which fields must be
// editable, so a new mode is covered without a new case.
TEST_F(KxAxisPanelTest, TheModesMakeReadOnlyWhatTheyDoNotGive)
{
    for (int type = 0; type < P::kTypeCount; ++type) {
        for (int mode = 0; mode < P::ModeTexts(type).size(); ++mode) {
            const unsigned flags = P::Flags(type, mode);
            EXPECT_EQ(P::IsEditable(type, mode, P::kEndX), (flags & kHzGivenEndPoint) != 0) << type << "/" << mode;
            // Mode 0 of a straight is the exception: its length can be typed whether or not the
            // flags contain kHzGivenLength.
            EXPECT_EQ(P::IsEditable(type, mode, P::kLength), (flags & kHzGivenLength) != 0 || (type == 0 && mode == 0))
                << type << "/" << mode;
            // The start point is an input in every mode; the modes differ in what else is given.
            EXPECT_TRUE(P::IsEditable(type, mode, P::kStartX));
        }
    }
    // Fixed numbers on purpose. The checks above use the flag names on both sides and would follow
    // a changed bit value unnoticed, whereas 18 (16 + 2) and 53 (32 + 16 + 4 + 1) would not.
    EXPECT_EQ(P::Flags(P::kArc, 1), 18u);
    EXPECT_EQ(P::Flags(P::kBloss, 0), 53u);
    // Both fields would repeat another one: a straight ends in its start direction, and an arc
    // ends with its start radius.
    EXPECT_FALSE(P::IsShown(P::kStraight, P::kEndDirection));
    EXPECT_FALSE(P::IsShown(P::kArc, P::kEndRadius));
}

// ---- ">>" --------------------------------------------------------------------------------------------------------

struct ProposalCase
{
    const char* name;
    double k1, k2;   ///< the last element's curvatures
    int kind;        ///< display kind of the proposal
    double pk1, pk2; ///< its curvatures
};

// Opens the panel on an alignment of one element with the curvatures of the case and checks type,
// shape and connection of the element that Next appends.
TEST_F(KxAxisPanelTest, NextProposesTheElementThatFollowsTheLastOne)
{
    // From curvature 0 the proposal runs to 1/100 = 0.01. From an arc of -0.004, which is R 250 to
    // the left, it runs back to 0 and keeps the sign. After a clothoid ending at 0.005 it is an
    // arc of R 200.
    const std::vector<ProposalCase> cases = {
        {"after a straight: a clothoid into R 100", 0.0, 0.0, 3, 0.0, 0.01},
        {"after an arc: a clothoid out to a straight", -0.004, -0.004, 3, -0.004, 0.0},
        {"after a clothoid: an arc of its end radius", 0.0, 0.005, 2, 0.005, 0.005},
    };
    for (const ProposalCase& c : cases) {
        auto axis = std::make_unique<KxAxis>(QStringLiteral("A1"));
        axis->AddHzElement(0.0, 0.0, 100.0, 0.0, 50.0, c.k1, c.k2, kHzLinear);
        KxPoint end;
        // Read before the alignment is moved into the panel; afterwards the local pointer is
        // empty.
        const double phi = axis->GetHzElement(std::int64_t{0})->GetEnd(&end);
        P panel(std::move(axis), false);
        ASSERT_TRUE(panel.Next()) << c.name;
        // The proposal is already an element of the alignment, not just a preview, so the count
        // rises at once.
        ASSERT_EQ(panel.Axis().GetHzElementCount(), 2) << c.name;
        EXPECT_EQ(panel.Current(), 1);
        const KxHzElement& proposal = *panel.Axis().GetHzElement(std::int64_t{1});
        EXPECT_EQ(proposal.GetKind(), c.kind) << c.name;
        EXPECT_NEAR(proposal.GetStartCurvature(), c.pk1, 1e-12) << c.name;
        EXPECT_NEAR(proposal.GetEndCurvature(), c.pk2, 1e-12) << c.name;
        EXPECT_NEAR(proposal.GetLength(), 100.0, 1e-9) << c.name;
        // The single element ends at station 50, and the proposal continues from there without a
        // gap.
        EXPECT_NEAR(proposal.GetStartStation(), 50.0, 1e-9) << c.name;
        KxPoint start;
        EXPECT_NEAR(proposal.GetStart(&start), phi, 1e-9) << c.name << ": tangential";
        EXPECT_NEAR(start.x, end.x, 1e-9);
        EXPECT_NEAR(start.y, end.y, 1e-9);
        // The element exists but its row in the list stays blank, which marks it as a proposal
        // nobody has touched yet. The row of the finished first element must be complete.
        EXPECT_EQ(panel.Rows().back(), P::BlankRow()) << c.name << ": the proposal shows an empty row";
        EXPECT_TRUE(P::IsRowComplete(panel.Rows().front()));
    }
}

// The law of the next transition follows the transitions already present: if they are Bloss curves
// throughout, a Bloss curve is proposed; a single clothoid among them is enough to fall back to
// the clothoid.
TEST_F(KxAxisPanelTest, InAnAlignmentOfBlossCurvesTheNextTransitionIsOfferedAsBlossCurve)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("A1"));
    axis->AddHzElement(0.0, 0.0, 100.0, 0.0, 50.0, 0.0, 0.0, kHzLinear);
    KxPoint end;
    double phi = axis->GetHzElement(std::int64_t{0})->GetEnd(&end);
    axis->AddHzElement(end.x, end.y, phi, 50.0, 110.0, 0.0, 0.005, kHzBloss);
    phi = axis->GetHzElement(std::int64_t{1})->GetEnd(&end);
    axis->AddHzElement(end.x, end.y, phi, 110.0, 150.0, 0.005, 0.0, kHzBloss);
    phi = axis->GetHzElement(std::int64_t{2})->GetEnd(&end);
    axis->AddHzElement(end.x, end.y, phi, 150.0, 200.0, 0.0, 0.0, kHzLinear);
    P panel(std::move(axis), false);
    bool beep = false;
    // Goto counts from 1, unlike GetHzElement and Current, so 4 is the last of the four elements.
    // Next has to start there to append a proposal instead of stepping to an existing element.
    ASSERT_TRUE(panel.Goto(4, &beep));
    ASSERT_TRUE(panel.Next());
    EXPECT_EQ(panel.GetType(), P::kBloss);
    EXPECT_EQ(P::TypeTexts().at(panel.GetType()), QStringLiteral("Blosskurve"));
    // The new element itself must follow the Bloss law, not just the type shown in the panel.
    // Index 4 is the fifth element.
    EXPECT_EQ(panel.Axis().GetHzElement(std::int64_t{4})->GetType(), kHzBloss);

    // The counterexample: a clothoid leads in and a Bloss curve leads out, so no common law
    // exists.
    auto mixed = std::make_unique<KxAxis>(QStringLiteral("A2"));
    mixed->AddHzElement(0.0, 0.0, 100.0, 0.0, 60.0, 0.0, 0.005, kHzLinear);
    phi = mixed->GetHzElement(std::int64_t{0})->GetEnd(&end);
    mixed->AddHzElement(end.x, end.y, phi, 60.0, 120.0, 0.005, 0.0, kHzBloss);
    phi = mixed->GetHzElement(std::int64_t{1})->GetEnd(&end);
    mixed->AddHzElement(end.x, end.y, phi, 120.0, 170.0, 0.0, 0.0, kHzLinear);
    P other(std::move(mixed), false);
    ASSERT_TRUE(other.Goto(3, &beep));
    ASSERT_TRUE(other.Next());
    EXPECT_EQ(other.GetType(), P::kClothoid) << "clothoids among the transitions: no family offered";
}

/// Straight east 0..100, arc R 100 over 50 m, straight 80 m.
std::unique_ptr<KxAxis> ThreeElements(double startStation)
{
    // The arc turns right by 50/100 = 0.5 rad, about 31.83 gon, so the last straight runs at about
    // 131.83 gon. The start station shifts the stations but not the geometry.
    auto axis = std::make_unique<KxAxis>(QStringLiteral("A1"));
    axis->AddHzElement(0.0, 0.0, 100.0, startStation, startStation + 100.0, 0.0, 0.0, kHzLinear);
    KxPoint end;
    double phi = axis->GetHzElement(std::int64_t{0})->GetEnd(&end);
    axis->AddHzElement(end.x, end.y, phi, startStation + 100.0, startStation + 150.0, 0.01, 0.01, kHzLinear);
    phi = axis->GetHzElement(std::int64_t{1})->GetEnd(&end);
    axis->AddHzElement(end.x, end.y, phi, startStation + 150.0, startStation + 230.0, 0.0, 0.0, kHzLinear);
    return axis;
}

// Lengthens the first straight by 1 m and compares each later element with a copy of the old
// alignment. As the straight runs due east, the expected shift is exactly 1 m in x and 0 in y.
TEST_F(KxAxisPanelTest, LengtheningAnElementAndNextMovesEveryLaterElementToTheNewEnd)
{
    auto axis = ThreeElements(0.0);
    // The copy is taken before the move, since the panel takes over the alignment and changes it.
    auto before = KxAxis::CopyAxis(*axis, 0, 0.0);
    P panel(std::move(axis), false);
    ASSERT_EQ(panel.GetMode(), 0) << "A, tA, Länge";
    panel.SetText(P::kLength, QStringLiteral("101"));
    // With a later element present, Next steps to it instead of appending a proposal, so the
    // current index becomes 1.
    ASSERT_TRUE(panel.Next());
    EXPECT_EQ(panel.Current(), 1);
    for (std::int64_t i = 1; i < 3; ++i) {
        const KxHzElement& moved = *panel.Axis().GetHzElement(i);
        const KxHzElement& old = *before->GetHzElement(i);
        KxPoint a, b, c, d;
        moved.GetStart(&a);
        old.GetStart(&b);
        moved.GetEnd(&c);
        old.GetEnd(&d);
        EXPECT_NEAR(a.x, b.x + 1.0, 1e-9) << "element " << i << " moves 1 m east";
        EXPECT_NEAR(a.y, b.y, 1e-9);
        // With start and end shifted alike, the element has been moved without being turned or
        // stretched.
        EXPECT_NEAR(c.x, d.x + 1.0, 1e-9);
        EXPECT_NEAR(c.y, d.y, 1e-9);
        EXPECT_NEAR(moved.GetStartStation(), old.GetStartStation() + 1.0, 1e-9);
        EXPECT_NEAR(moved.GetEndStation(), old.GetEndStation() + 1.0, 1e-9);
    }
    double s1 = 0.0, s2 = 0.0;
    // Gives the stations of the current element, here the arc that formerly ran from 100 to 150.
    panel.Stations(&s1, &s2);
    EXPECT_NEAR(s1, 101.0, 1e-9);
    EXPECT_NEAR(s2, 151.0, 1e-9);
}

TEST_F(KxAxisPanelTest, AJumpToAnotherElementMovesTheFollowingElementsToo)
{
    P panel(ThreeElements(0.0), false);
    panel.SetText(P::kLength, QStringLiteral("100.5"));
    bool beep = false;
    // Number 3 is the last element, so this jump is within the list and must not beep.
    ASSERT_TRUE(panel.Goto(3, &beep));
    EXPECT_FALSE(beep);
    KxPoint start;
    // Looks at the element between the edited one and the target, which the jump passes over and
    // which must have moved as well.
    panel.Axis().GetHzElement(std::int64_t{1})->GetStart(&start);
    EXPECT_NEAR(start.x, 100.5, 1e-9) << "a jump moves the following elements too";
}

TEST_F(KxAxisPanelTest, DeletingAnInnerElementAttachesTheRestTangentiallyAndTheFirstCarriesItsSuccessorsStation)
{
    P panel(ThreeElements(1000.0), false);
    // DeleteElement counts from 0, so 1 is the arc between the two straights.
    ASSERT_TRUE(panel.DeleteElement(1));
    ASSERT_EQ(panel.Axis().GetHzElementCount(), 2);
    const KxHzElement& rest = *panel.Axis().GetHzElement(std::int64_t{1});
    KxPoint start;
    // Before the deletion this straight started near (147.94, -12.24) at about 131.83 gon. It must
    // now start where the first one ends, at (100, 0), and run on at 100 gon with its 80 m kept.
    EXPECT_NEAR(rest.GetStart(&start), 100.0, 1e-9) << "turned to the end direction of the element before";
    EXPECT_NEAR(start.x, 100.0, 1e-6);
    EXPECT_NEAR(start.y, 0.0, 1e-6);
    EXPECT_NEAR(rest.GetLength(), 80.0, 1e-9);
    // The selection goes to the element that took the place of the deleted one.
    EXPECT_EQ(panel.Current(), 1);

    P first(ThreeElements(1000.0), false);
    ASSERT_TRUE(first.DeleteElement(0));
    // The remaining alignment keeps its stationing: the arc started at 1000 + 100 = 1100, written
    // as kilometres plus metres.
    EXPECT_EQ(first.StartStationText(), QStringLiteral("1+100"));
    double s1 = 0.0;
    first.Stations(&s1, nullptr);
    EXPECT_NEAR(s1, 1100.0, 1e-9);
    P single(OneStraight(), false);
    EXPECT_FALSE(single.DeleteElement(0)) << "the only element stays";
    // Index 0 stays and what follows it goes. Of the two elements left after the first deletion,
    // one remains.
    ASSERT_TRUE(first.DeleteFollowing(0));
    EXPECT_EQ(first.Axis().GetHzElementCount(), 1);
}

TEST_F(KxAxisPanelTest, AJumpOutsideTheListIsCorrectedWithABeepAndDropsAnUnfinishedProposal)
{
    P panel(ThreeElements(0.0), false);
    bool beep = false;
    // A number past the end is not refused: the jump still succeeds and lands on the last element,
    // index 2.
    ASSERT_TRUE(panel.Goto(99, &beep));
    EXPECT_TRUE(beep);
    EXPECT_EQ(panel.Current(), 2);
    ASSERT_TRUE(panel.Next());
    // Next on the last element has appended a proposal, which is left untouched so that the
    // following jump can drop it.
    EXPECT_EQ(panel.Axis().GetHzElementCount(), 4);
    ASSERT_TRUE(panel.Goto(0, &beep));
    EXPECT_TRUE(beep);
    EXPECT_EQ(panel.Current(), 0);
    EXPECT_EQ(panel.Axis().GetHzElementCount(), 3) << "the untouched proposal is dropped";
}

// Covers the start of a new alignment: the proposed straight depends on the visible extent, and
// picked points then replace its ends.
TEST_F(KxAxisPanelTest, ANewAlignmentStartsWithAnEmptyRowInModeAEAndTwoPicksGiveItsEnds)
{
    const KxRect extent(0.0, 0.0, 300.0, 200.0);
    // Other panels of this test are built with false as second argument. Here it is true, and the
    // first row is blank although the fields already show proposed values.
    P panel(KxAxisEdit::NewAxis(QStringLiteral("Achse 01"), &extent), true);
    EXPECT_EQ(panel.Rows().front(), P::BlankRow());
    EXPECT_EQ(panel.GetMode(), 1) << "A, E";
    // 300 / 3 = 100 for x and 200 / 2 = 100 for y; the end lies 100 m further east at x = 200.
    EXPECT_EQ(panel.Text(P::kStartX), QStringLiteral("100.0000")) << "a third of the width";
    EXPECT_EQ(panel.Text(P::kStartY), QStringLiteral("100.0000")) << "half the height";
    EXPECT_EQ(panel.Text(P::kEndX), QStringLiteral("200.0000")) << "100 m east";
    // The return value tells which end the pick has set: 1 for the start, 2 for the end, 0 if no
    // point was taken.
    EXPECT_EQ(panel.TakePoint(10.0, 20.0, false), 1);
    EXPECT_EQ(panel.TakePoint(40.0, 60.0, true), 2);
    // The picks differ by 30 in x and 40 in y, which gives a length of 50.
    EXPECT_EQ(panel.Text(P::kLength), QStringLiteral("50.0000"));
    EXPECT_TRUE(P::IsRowComplete(panel.Rows().front()));
    ASSERT_TRUE(panel.Next());
    EXPECT_EQ(panel.GetMode(), 0) << "the proposal starts in mode 0";
    // In this mode the clothoid is defined by direction, radii and length, so its end point is
    // calculated and cannot be picked.
    EXPECT_EQ(panel.TakePoint(1.0, 1.0, false), 0) << "a clothoid proposal in mode 0 takes no point";
}
} // namespace kxaxispaneltest
