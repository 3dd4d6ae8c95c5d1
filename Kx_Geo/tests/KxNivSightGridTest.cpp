// The rules of the levelling sight grid without a dialog: three-wire readings and stadia distances, the outer wires
// of a stored reading and the staff-constant deviation against the values of
// tests/data/niv/editors/editor_values.py (numpy); rows made of sights and back; the counting of sections with the
// name rule of back sights; a time needs a date; the line rebuilt from sights, one section per named fore sight.

#include "KxNivSightGridTestSupport.h"

#include "app/KxCoreServices.h"
#include "niv/KxNivSightRules.h"
#include "staves/KxStaff.h"
#include "platform/KxIds.h"

namespace kxnivsightgridtest
{
using Rules = KxNivSightRules;

// With both outer wires filled the distance is 100 times their difference, (1.600 - 1.400) * 100 =
// 20.0; with the middle and one outer wire the half interval counts twice, 2 * (1.600 - 1.500) *
// 100 = 20.0. The reading is the mean of all three wires, (1.600 + 1.503 + 1.400) / 3 = 1.501, or
// the middle wire when an outer one is empty.
TEST(KxNivSightRules, ThreeWireReadingsAndDistancesFollowTheFilledWires)
{
    struct Case
    {
        const char *upper, *middle, *lower;
        double reading, distance;
        // False in two ways: the middle wire lies too far from the mean of the outer ones, which
        // still yields a reading, or a lone outer wire gives no reading at all. In the last two
        // rows no interval can be formed and the distance stays at 20.0.
        bool valid;
    };
    // numpy: [1.6, 1.5, 1.4] -> 1.5000, 20.0, valid; [1.6, 1.503, 1.4] -> 1.5010, 20.0, middle off 0.0030, not valid.
    const Case cases[] = {
        {"1.600", "1.500", "1.400", 1.5, 20.0, true}, {"1.600", "1.503", "1.400", 1.501, 20.0, false},
        {"1.600", "", "1.400", 1.5, 20.0, true},      {"1.600", "1.500", "", 1.5, 20.0, true},
        {"", "1.500", "1.400", 1.5, 20.0, true},      {"", "1.500", "", 1.5, 20.0, true},
        {"1.600", "", "", 0.0, 20.0, false},
    };
    for (const Case& c : cases) {
        const Rules::ThreeWire w = Rules::ComputeThreeWire(QString::fromLatin1(c.upper), QString::fromLatin1(c.middle),
                                                           QString::fromLatin1(c.lower), 1.0);
        EXPECT_NEAR(w.reading, c.reading, 1e-9) << c.upper << "/" << c.middle << "/" << c.lower;
        EXPECT_NEAR(w.distance, c.distance, 1e-9) << c.upper << "/" << c.middle << "/" << c.lower;
        EXPECT_EQ(w.valid, c.valid) << c.upper << "/" << c.middle << "/" << c.lower;
    }
}

TEST(KxNivSightRules, TheOuterWiresOfAStoredReadingAndTheStaffConstant)
{
    double upper = 0, lower = 0;
    // The inverse of the stadia formula: each outer wire lies distance / 200 from the reading,
    // 30.0 / 200 = 0.15, hence 1.65 and 1.35.
    Rules::WireReadings(1.5, 30.0, 1.0, upper, lower);
    EXPECT_NEAR(upper, 1.65, 1e-12); // numpy: 1.6500
    EXPECT_NEAR(lower, 1.35, 1e-12); // numpy: 1.3500

    KxRecordingFeedback feedback;
    KxStaff staff;
    staff.SetScales(2);
    staff.SetConstCheck(0.2);
    // The second scale starts 3.0155 above the first, and this offset is the staff constant
    // expected below.
    staff.SetDivision(1, {{3.0155, 0.0}, {6.0155, 0.0}}, feedback);
    staff.SetDivision(0, {{0.0, 0.0}, {3.0, 0.0}}, feedback);
    double constant = 0;
    const double passing = Rules::StaffConstantDeviation(1.2345, 4.2500, staff, &constant);
    EXPECT_NEAR(constant, 3.0155, 1e-12);
    EXPECT_NEAR(passing, 0.0, 1e-9); // numpy: 0.00000
    EXPECT_TRUE(Rules::StaffConstantPasses(passing, staff));
    // The constant is an optional output, so nullptr is accepted. Here 4.2503 - 1.2345 = 3.0158
    // lies 0.0003 m above the constant; that is 0.3 mm against the permitted 0.2 mm, so the check
    // fails.
    const double failing = Rules::StaffConstantDeviation(1.2345, 4.2503, staff, nullptr);
    EXPECT_NEAR(failing, 0.0003, 1e-9); // numpy: 0.00030
    EXPECT_FALSE(Rules::StaffConstantPasses(failing, staff));
}

TEST(KxNivSightRules, RowsAndSightsConvertBothWays)
{
    const Rules rules(1, KxCoreServices::Get().GetTolerance(4, 0));
    // A profile sight uses the fields differently: distance carries the station along the axis
    // (12.345) and reading2 the offset from it (-3.5). The row shows them under kStation and
    // kDistance, as the cell checks below confirm.
    NIVSIGHT profile = Sight(NIVSIGHT::kProfile, "", 12.345, 1.25, -3.5);
    profile.axis = Rules::NameField(QStringLiteral("A1"));
    // Sight() sets twoScale as soon as reading2 is not zero; here reading2 is an offset and no
    // second scale reading, so the flag has to be cleared again.
    profile.twoScale = 0;
    profile.info = QStringLiteral("BAUM|Eiche|");
    NIVSIGHT fore = Sight(NIVSIGHT::kFore, "0", 35.0, 0.8125);
    fore.staff = 12;
    fore.temperature = 18;
    fore.pressure = 1013;
    for (const NIVSIGHT& s : {profile, fore}) {
        const QString row = rules.RowFromSight(s);
        const NIVSIGHT back = rules.SightFromRow(row);
        EXPECT_TRUE(KxNivPart::IsSameSight(s, back, KxCoreServices::Get().GetTolerance(4, 0))) << row.toStdString();
        // Compared on its own, with a text that itself contains '|', so that separators inside the
        // info must survive the way through the row.
        EXPECT_EQ(back.info, s.info) << row.toStdString();
    }
    const QString profileRow = rules.RowFromSight(profile);
    EXPECT_EQ(Rules::Cell(profileRow, Rules::kName), QStringLiteral("A1"));
    EXPECT_EQ(Rules::Cell(profileRow, Rules::kStation), QStringLiteral("12.345"));
    EXPECT_EQ(Rules::Cell(profileRow, Rules::kDistance), QStringLiteral("-3.5"));
    EXPECT_EQ(Rules::RowKind(profileRow), NIVSIGHT::kProfile);
    EXPECT_TRUE(Rules::Cell(rules.RowFromSight(fore), Rules::kName).isEmpty()) << "a change point shows no name";
}

TEST(KxNivSightRules, ATimeNeedsADate)
{
    const Rules rules(0, KxCoreServices::Get().GetTolerance(4, 0));
    QString row = rules.FirstRowText();
    row = Rules::WithCell(row, Rules::kName, QStringLiteral("A"));
    row = Rules::WithCell(row, Rules::kBack, QStringLiteral("1.2"));
    // No date cell is filled before this, so the time is dropped and the sight keeps 0.0 although
    // 10:30 is a readable time.
    row = Rules::WithCell(row, Rules::kTime, QStringLiteral("10:30"));
    EXPECT_EQ(rules.SightFromRow(row).time, 0.0);
}

TEST(KxNivSightRules, SectionsCountNamedForeSightsAndBackSightsMustFollowThem)
{
    using S = NIVSIGHT;
    struct Case
    {
        QList<NIVSIGHT> sights;
        int sections;
        // The name the offending back sight should have borne, empty when the line is in order. In
        // the second case X follows the fore sight on B, so B is reported and the count is 0 in
        // spite of two named fore sights.
        const char* expected;
    };
    const Case cases[] = {
        {{Sight(S::kBack, "A", 20, 1), Sight(S::kFore, "0", 20, 1), Sight(S::kBack, "0", 20, 1),
          Sight(S::kFore, "B", 20, 1), Sight(S::kBack, "B", 20, 1), Sight(S::kFore, "C", 20, 1)},
         2,
         ""},
        {{Sight(S::kBack, "A", 20, 1), Sight(S::kFore, "B", 20, 1), Sight(S::kBack, "X", 20, 1),
          Sight(S::kFore, "C", 20, 1)},
         0,
         "B"},
    };
    for (const Case& c : cases) {
        QString expected;
        EXPECT_EQ(Rules::CountSections(c.sights, &expected), c.sections);
        EXPECT_EQ(expected, QString::fromLatin1(c.expected));
    }
    // The cut comes after each named fore sight: A, 0, 0, B form the first section and B, C the
    // second. The change point "0" does not end a section, hence 4 and 2 sights.
    const std::unique_ptr<KxNivLine> line =
        Rules::BuildLine(QStringLiteral("L7"), QStringLiteral("NI2"), cases[0].sights, 2);
    ASSERT_EQ(line->GetPartCount(), 2);
    EXPECT_EQ(line->GetPart(0)->GetSightCount(), 4);
    EXPECT_EQ(line->GetPart(1)->GetSightCount(), 2);
    EXPECT_EQ(line->GetName().trimmed(), QStringLiteral("L7"));
    EXPECT_EQ(line->GetPart(1)->GetInstrument(), QStringLiteral("NI2"));
}

// Adds nothing to the base class; it gives these tests a suite name of their own while keeping the
// application, main window and staff table.
class KxNivSightGridTest : public KxNivEditorTest
{
};

TEST_F(KxNivSightGridTest, TheFieldbookRunsTheEditorOfTheTypeAndGetsTheChangedLine)
{
    struct Case
    {
        int type;
        unsigned templateId;
    };
    for (const Case& c : {Case{0, 22170}, Case{1, 22190}, Case{2, 22200}}) {
        // For type 1 the second readings fit the staff constant exactly: 4.5155 - 1.5 and 4.2655 -
        // 1.25 are both 3.0155.
        auto working = Line({Sight(NIVSIGHT::kBack, "A", 20, 1.5, c.type == 1 ? 4.5155 : 0),
                             Sight(NIVSIGHT::kFore, "B", 20, 1.25, c.type == 1 ? 4.2655 : 0)});
        // Replaces the table of the previous pass. The lines hold only a plain pointer to it, so
        // they must not outlive the pass; both are declared inside the loop for that reason.
        LinkStaves(*working);
        // A driver per pass, so that dialogs() lists just the one template opened for this type.
        kxw::test::ModalDriver driver;
        driver.onModal(c.templateId, [](kxw::test::UiProbe& d) {
            Grid(d).SetCurSel(1);
            d.type(KxNivSightGrid::kNameId, QStringLiteral("C"));
            d.click(IDOK);
        });
        std::unique_ptr<KxNivLine> changed;
        EXPECT_EQ(KxNivSightGrid::RunEditor(nullptr, c.type, *working, changed, 0, 0), IDOK) << c.type;
        EXPECT_EQ(driver.dialogs(), QList<unsigned>{c.templateId});
        ASSERT_NE(changed, nullptr) << c.type;
        EXPECT_EQ(changed->GetSight(1)->name.trimmed(), QStringLiteral("C")) << c.type;
        // The editor must work on a copy: the new name C appears in the line handed back, while
        // the line passed in still ends on B.
        EXPECT_EQ(working->GetSight(1)->name.trimmed(), QStringLiteral("B")) << c.type;
        EXPECT_EQ(changed->GetPart(0)->GetStaves(), staves.get()) << "the staff table stays linked";
    }
}

} // namespace kxnivsightgridtest
