// Identification of a plan's drawn elements and the plan services built on it: the horizon line of the profile
// with a point at every vertex wins over a line through the same vertices with more points, the nearest point
// symbol below 0.01 wins, an Elling line matches only with every vertex within 0.01; the inventory, the point lookup
// by mask, the profile line comparison, the free Elling line, the borrowed-pointer update, the point insertion, and
// the numbers in use with the choice offered for the plan.

#include "KxProfilePlanFixture.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawRecords.h"
#include "geometry/KxPoint.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectTypes.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "profile_plans/KxHorizonChoice.h"
#include "profile_plans/KxHorizonUsage.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using kxprofileplantest::MakePlan;
using kxprofileplantest::Point;
using kxprofileplantest::Projects;

namespace kxprofilesetidentifytest
{
// The members are built in the order they are declared: the line types and the draw data come
// before the sheet that receives their addresses, and the sheet is destroyed first. Moving the
// sheet up would hand it addresses of objects not yet constructed.
struct IdentifySheet
{
    explicit IdentifySheet(KxDtmProfileSet& plan) : sheet(&plan, &data) { sheet.SetLineTypes(&lineTypes); }
    KxLineTypes lineTypes{0};
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet sheet;
};

/// A cross-section plan at 1:100 (one sheet centimetre per metre) of the profiles at station 100, drawn.
std::unique_ptr<KxDtmProfileSet> DrawnPlan(IdentifySheet*& drawing)
{
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    if (!plan) return plan;
    // The first two entries are 100 and the rest start at zero, so only entries 5 and 6 still have
    // to be filled in.
    double values[23] = {100, 100};
    values[5] = 95.0;
    values[6] = 1.0;
    plan->SetLayout(values, nullptr, nullptr, nullptr, nullptr);
    kxprofileplantest::PrepareLayout(*plan->GetLayoutParams(), plan->GetBandCount(0));
    // The caller owns the new drawing and gets it even when Draw fails and the plan comes back
    // null. Callers therefore start their pointer at null and wrap it in a unique_ptr straight
    // after the call, before they assert on the plan. That unique_ptr is declared after the plan,
    // so the sheet goes before the plan it points to.
    drawing = new IdentifySheet(*plan);
    if (plan->Draw(&drawing->sheet) != 1) plan.reset();
    return plan;
}

/// The drawn lines of horizon `horizon` (polylines) or Elling position `position` (polylines and areas).
std::vector<tagDRAWDESC*> LinesOf(KxDrawSheet& sheet, int horizon, int position)
{
    // The result keeps the order of the sheet's element list, which the tests rely on when they
    // take lines[0] for the first profile. The pointers lead into the sheet, which keeps the
    // elements, so nothing here is to be deleted.
    std::vector<tagDRAWDESC*> lines;
    for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (!KxDrawDesc::IsLine(e->nType)) continue;
        // Each criterion has its own off value: horizon 0 is a real horizon, so only a negative
        // number switches that test off, while a position counts from 1 and 0 switches it off.
        // LinesOf(sheet, 3, 0) thus looks for horizon 3 alone and LinesOf(sheet, -1, 5) for
        // position 5 alone.
        if ((horizon >= 0 && KxDrawRecords::GetHZCode(e) == horizon) ||
            (position > 0 && KxDrawRecords::GetEPCode(e) == position))
            lines.push_back(e);
    }
    return lines;
}

/// The error lines written (type, sender, text).
class ErrorRecorder : public KxReports
{
public:
    int WriteError(int type, const QString& sender, const QString& text) override
    {
        lines.push_back({type, sender, text});
        return 1;
    }
    struct Line
    {
        int type;
        QString sender;
        QString text;
    };
    // The entries stay in the order they were written, so a test can check both that nothing was
    // reported and which message came first.
    std::vector<Line> lines;
};

/// A symbol of the object code at the sheet position of (offset, elevation) moved by dx sheet units.
tagDRAWDESC* SymbolAt(KxDrawSheet& sheet, const QString& code, double offset, double elevation, double dx)
{
    // The position is converted first and shifted by dx afterwards, so dx is a distance on the
    // sheet and can be compared directly with the 0.01 tolerance.
    const KxPoint at = sheet.UtmToPlan(offset, elevation);
    const QString name = QStringLiteral("S");
    // The object code travels inside the info string; without it the symbol would be a bare
    // position with no horizon or Elling position to look for.
    const QString info = KxObjectTypes::ObjInfoToString(kxprofileplantest::Info(code));
    sheet.AddSymbol(4, at.x + dx, at.y, 0.2, 0.0, 0.0, &name, &info);
    // The symbol just added is the last element, so this has to follow AddSymbol directly. The
    // sheet keeps the element.
    return sheet.GetLastElement();
}
} // namespace kxprofilesetidentifytest

using namespace kxprofilesetidentifytest;

TEST(KxDtmProfileSetIdentify, TheHorizonWithAPointAtEveryVertexWinsOverOneWithMorePoints)
{
    // The projects are declared before the plan and so outlive it. The plan starts out with
    // borrowed profile pointers, which would dangle if the projects went first.
    Projects projects(2);
    // Both horizons 3 pass through the same vertices; the second has two more points on its segments.
    KxProfile* plain = projects.AddProfile(
        0, 3, 100.0, {{"1", -4.0, 100, 100.0, "HZ03"}, {"2", 0.0, 100, 101.0, "HZ03"}, {"3", 4.0, 100, 100.0, "HZ03"}});
    // The extra points at -2 and 2 have elevation 100.5, exactly halfway between 100 and 101, so
    // they lie on the segments of the plain line and both drawn lines cover the same path.
    KxProfile* richer = projects.AddProfile(1, 3, 100.0,
                                            {{"1", -4.0, 100, 100.0, "HZ03"},
                                             {"2", -2.0, 100, 100.5, "HZ03"},
                                             {"3", 0.0, 100, 101.0, "HZ03"},
                                             {"4", 2.0, 100, 100.5, "HZ03"},
                                             {"5", 4.0, 100, 100.0, "HZ03"}});
    IdentifySheet* made = nullptr;
    std::unique_ptr<KxDtmProfileSet> plan = DrawnPlan(made);
    std::unique_ptr<IdentifySheet> drawing(made);
    ASSERT_TRUE(plan);
    std::vector<tagDRAWDESC*> lines = LinesOf(drawing->sheet, 3, 0);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(KxDrawRecords::GetVertexCount(lines[0]), 3);
    ASSERT_EQ(KxDrawRecords::GetVertexCount(lines[1]), 5);
    // Both profiles have points at -4, 0 and 4, so the vertices alone do not separate them; the
    // answer expected is the profile with exactly these three points.
    EXPECT_EQ(plan->IdentifyHorizon(&drawing->sheet, lines[0]), plain);
    EXPECT_EQ(plan->IdentifyHorizon(&drawing->sheet, lines[1]), richer)
        << "the line of fewer points matches the five vertices on its segments only";
    // A vertex 0.011 beside every line matches none.
    double* data = nullptr;
    KxDrawRecords::GetPointersOfElement(lines[0], &data);
    // The vertex data holds four values per vertex here, so data[5] is the y of the middle vertex,
    // the peak at offset 0. The segments rise 1 in 4, so even measured square to them the shift is
    // 0.011 x 0.970 = 0.0107, still over 0.01.
    data[5] += 0.011;
    EXPECT_EQ(plan->IdentifyHorizon(&drawing->sheet, lines[0]), nullptr);
    data[5] -= 0.002;
    EXPECT_EQ(plan->IdentifyHorizon(&drawing->sheet, lines[0]), plain) << "0.009 is within the tolerance";
}

TEST(KxDtmProfileSetIdentify, TheNearestPointBelowTheToleranceWins)
{
    Projects projects(2);
    KxProfile* first = projects.AddProfile(0, 3, 100.0, {{"1", 1.0, 100, 100.0, "HZ03"}, {"2", 3.0, 100, 100.0, "HZ03"}});
    // The two horizon points are 0.014 apart, less than twice the tolerance, so a symbol between
    // them can be within reach of both. Only then does the choice of the nearest one show.
    KxProfile* second =
        projects.AddProfile(1, 3, 100.0, {{"1", 1.014, 100, 100.0, "HZ03"}, {"2", 5.0, 100, 101.0, "EP02", 3}});
    IdentifySheet* made = nullptr;
    std::unique_ptr<KxDtmProfileSet> plan = DrawnPlan(made);
    std::unique_ptr<IdentifySheet> drawing(made);
    ASSERT_TRUE(plan);
    KxDrawSheet& sheet = drawing->sheet;
    struct Case
    {
        const char* code;
        double offset;
        double elevation;
        double dx;
        // Null stands for a symbol that matches no profile.
        const KxProfile* profile;
        // Position of the matched point within its profile, counted from 0, or -1 without a match.
        int index;
        // A horizon is given by its number and an Elling position by its negative, so EP02 gives
        // -2. The code is expected even without a match, as in the HZ04 case, because it comes
        // from the symbol itself.
        int code_;
        // Number of the Elling line the point belongs to; -1 for horizon symbols.
        int line;
    };
    // The extra 1e-9 in the third case keeps rounding of the sheet coordinates from bringing the
    // distance back below 0.01.
    const Case cases[] = {
        {"HZ03", 1.0, 100.0, 0.009, second, 0, 3, -1}, // 0.009 from the first, 0.005 from the second
        {"HZ03", 1.0, 100.0, -0.004, first, 0, 3, -1},
        {"HZ03", 1.0, 100.0, -0.01 - 1e-9, nullptr, -1, 3, -1}, // 0.01 is no longer a match
        {"HZ04", 1.0, 100.0, 0.0, nullptr, -1, 4, -1},   // no point of horizon 4
        {"EP02", 5.0, 101.0, 0.003, second, 1, -2, 3},
    };
    for (const Case& c : cases) {
        // The symbols of earlier cases stay on the sheet. The third one is only 0.006 from the
        // second and still has to match nothing, so distances count to the profiles' points and
        // not to other symbols.
        tagDRAWDESC* symbol = SymbolAt(sheet, QString::fromLatin1(c.code), c.offset, c.elevation, c.dx);
        int index = -1;
        // Zero is a code that none of the cases expects, so the check below also shows that the
        // call filled it in.
        int code = 0;
        int line = -1;
        EXPECT_EQ(plan->IdentifyPoint(&sheet, symbol, &index, &code, &line), c.profile) << c.code << " " << c.dx;
        EXPECT_EQ(index, c.index) << c.code << " " << c.dx;
        EXPECT_EQ(code, c.code_) << c.code;
        EXPECT_EQ(line, c.line) << c.code;
    }
}

TEST(KxDtmProfileSetIdentify, AnEllingLineMatchesWhenEveryVertexLiesWithinTheTolerance)
{
    Projects projects(1);
    KxProfile* profile = projects.AddProfile(0, 3, 100.0,
                                             {{"1", -3.0, 100, 99.0, "EP05", 2},
                                              {"2", 3.0, 100, 99.0, "EP05", 2},
                                              {"3", 3.0, 100, 100.0, "EP05", 2},
                                              {"4", -3.0, 100, 100.0, "EP05", 2},
                                              {"5", -2.999998, 100, 99.0, "EP05", 2},
                                              {"6", -6.0, 100, 98.0, "EP06", 1},
                                              {"7", 6.0, 100, 98.5, "EP06", 1}});
    IdentifySheet* made = nullptr;
    std::unique_ptr<KxDtmProfileSet> plan = DrawnPlan(made);
    std::unique_ptr<IdentifySheet> drawing(made);
    ASSERT_TRUE(plan);
    KxDrawSheet& sheet = drawing->sheet;
    std::vector<tagDRAWDESC*> rings = LinesOf(sheet, -1, 5);
    ASSERT_EQ(rings.size(), 1u) << "the hatched ring carries its position";
    EXPECT_EQ(rings[0]->nType, static_cast<std::uint32_t>(kDrawArea));
    int line = -1;
    EXPECT_EQ(plan->IdentifyElling(&sheet, rings[0], &line), profile);
    EXPECT_EQ(line, 2);
    double* data = nullptr;
    KxDrawRecords::GetPointersOfElement(rings[0], &data);
    // The shifts add up on the same vertex: 0.0099 is still within 0.01, and the further 0.0002
    // makes 0.0101. One vertex out of reach is enough to lose the match although all the others
    // still fit.
    data[8] += 0.0099;
    EXPECT_EQ(plan->IdentifyElling(&sheet, rings[0], &line), profile);
    data[8] += 0.0002;
    EXPECT_EQ(plan->IdentifyElling(&sheet, rings[0], &line), nullptr) << "one vertex 0.0101 away";
    std::vector<tagDRAWDESC*> open = LinesOf(sheet, -1, 6);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(plan->IdentifyElling(&sheet, open[0], &line), profile);
    EXPECT_EQ(line, 1);
    // The line number still holds 1 from the open line, so the 0 expected below shows that the
    // call resets it when it finds nothing.
    tagDRAWDESC* symbol = SymbolAt(sheet, QStringLiteral("HZ03"), 0.0, 99.0, 0.0);
    EXPECT_EQ(plan->IdentifyElling(&sheet, symbol, &line), nullptr);
    EXPECT_EQ(line, 0) << "an element without Elling position";
}

TEST(KxDtmProfileSetIdentify, TheInventoryCountsCompletePointsPerLine)
{
    Projects projects(2);
    projects.AddProfile(0, 3, 100.0, {{"1", -1.0, 100, 99.0, "HZ03"}, {"2", 1.0, 100, 99.0, "EP99", 1}});
    projects.AddProfile(1, 3, 100.0, {{"1", -2.0, 100, 99.0, "HZ03"}, {"2", 2.0, 100, 99.0, "HZ00"}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    ASSERT_TRUE(plan);
    // The array is not initialised and serves both inventories, so each call has to write all the
    // entries itself. The 2 left at index 3 by the horizons would otherwise pass for a second
    // Elling position.
    int counts[100];
    plan->GetHorizons(counts);
    EXPECT_EQ(counts[3], 2);
    EXPECT_EQ(counts[0], 1);
    // Horizon numbers 0 and 3 are in use. The result is the count of different numbers, not of
    // points, and number 0 is included.
    EXPECT_EQ(KxDtmProfileSet::CountHorizons(counts), 2);
    plan->GetEllingPos(counts);
    EXPECT_EQ(counts[99], 1);
    EXPECT_EQ(KxDtmProfileSet::CountEllingPositions(counts), 1) << "position 99 counts";
}

TEST(KxDtmProfileSetIdentify, ProfileLinesAreEqualByObjectHorizonAndForEllingLinesByLine)
{
    // Both profiles have the same name but are separate objects, so the comparison with b shows
    // that identity decides and not the name.
    KxProfile a(QStringLiteral("A"));
    KxProfile b(QStringLiteral("A"));
    // With a horizon number the line argument plays no part, so 1 against 5 is still equal. With a
    // negative number, an Elling position, the same pair of lines differs.
    EXPECT_EQ(KxDtmProfileSet::IsEqualProfileLine(&a, 2, 1, &a, 2, 5), 1);
    EXPECT_EQ(KxDtmProfileSet::IsEqualProfileLine(&a, -2, 1, &a, -2, 5), 0);
    EXPECT_EQ(KxDtmProfileSet::IsEqualProfileLine(&a, -2, 5, &a, -2, 5), 1);
    EXPECT_EQ(KxDtmProfileSet::IsEqualProfileLine(&a, 2, 1, &b, 2, 1), 0);
    EXPECT_EQ(KxDtmProfileSet::IsEqualProfileLine(&a, 2, 1, &a, 3, 1), 0);
}

TEST(KxDtmProfileSetIdentify, ANewEllingLineTakesTheFirstFreeNumber)
{
    Projects projects(1);
    projects.AddProfile(0, 3, 100.0,
                        {{"1", -1.0, 100, 99.0, "EP05", 1}, {"2", 0.0, 100, 99.0, "EP05", 1},
                         {"3", 2.0, 100, 99.0, "EP05", 3}, {"4", 3.0, 100, 99.0, "EP05", 3}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    ASSERT_TRUE(plan);
    KxProfile* shown = plan->GetProfile(0);
    // Offset and elevation alternate, so the four values are the two points (5, 98.0) and (6,
    // 98.5).
    const double xy[] = {5.0, 98.0, 6.0, 98.5};
    ASSERT_EQ(plan->AddEllingPos(shown, 5, xy, 2, 0, 1), 1);
    KxProfile* changed = plan->GetProfile(0);
    EXPECT_NE(changed, shown) << "the plan edits a copy";
    EXPECT_EQ(changed->HasEllingPos(5, 2), 1);
    EXPECT_EQ(changed->GetPointCount(0, -5, 2), 2);
    EXPECT_EQ(shown->HasEllingPos(5, 2), 0) << "the project's profile is untouched";
    // The call still names the project's profile although the plan now holds an edited copy, and
    // the change has to arrive in that copy. The result is therefore read through GetProfile(0)
    // again and not through a pointer kept from before.
    ASSERT_EQ(plan->RemoveEllingPos(shown, 5, 3, 1), 1);
    EXPECT_EQ(plan->GetProfile(0)->HasEllingPos(5, 3), 0);
    EXPECT_EQ(plan->GetProfile(0)->HasEllingPos(5, 1), 1);
    EXPECT_EQ(plan->RemoveEllingPos(shown, 7, 0, 1), 1) << "nothing to remove";
    EXPECT_EQ(plan->GetUndo()->GetCount(), 2);
}

TEST(KxDtmProfileSetIdentify, APointIsInsertedIntoAHorizonOrBehindAnEllingVertex)
{
    Projects projects(1);
    projects.AddProfile(0, 3, 100.0,
                        {{"1", -1.0, 100, 99.0, "HZ03"}, {"2", 1.0, 100, 99.0, "HZ03"},
                         {"3", 0.0, 100, 98.0, "EP02", 1}, {"4", 2.0, 100, 98.0, "EP02", 1}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    ASSERT_TRUE(plan);
    KxProfile* shown = plan->GetProfile(0);
    const tag_OBJINFO horizon = kxprofileplantest::Info(QStringLiteral("HZ03"));
    EXPECT_EQ(plan->InsertPoint(shown, 3, -1, QStringLiteral("N"), &horizon, KxPoint(0.0, 99.5), 0, 1, 0, 0), 1);
    EXPECT_EQ(plan->GetProfile(0)->GetPointCount(0, 3), 3);
    EXPECT_EQ(plan->InsertPoint(shown, 4, -1, QStringLiteral("N"), &horizon, KxPoint(0.0, 99.5), 0, 1, 0, 0), 0)
        << "no horizon 4";
    // A default-constructed point is refused with 0 even though horizon 3 exists.
    EXPECT_EQ(plan->InsertPoint(shown, 3, -1, QStringLiteral("N"), &horizon, KxPoint(), 0, 1, 0, 0), 0);
    ASSERT_EQ(plan->InsertPoint(shown, -2, 1, QString(), nullptr, KxPoint(1.0, 97.0), 0, 1, 11, 0), 1);
    std::vector<PTPROF> line;
    ASSERT_EQ(plan->GetProfile(0)->GetEllingLine(2, 1, line, 0), 3);
    EXPECT_DOUBLE_EQ(line[1].offset, 1.0);
    EXPECT_DOUBLE_EQ(line[1].elevation, 97.0);
    // The two refused insertions leave no entry: one for the horizon point plus two for the Elling
    // line make three.
    EXPECT_EQ(plan->GetUndo()->GetCount(), 3) << "the horizon point, then the line's removal and addition";
    // The removal and the addition belong together. Taking back only the addition would leave
    // position 2 without its line, whereas the check expects the two old points again.
    plan->UndoStep();
    EXPECT_EQ(plan->GetProfile(0)->GetEllingLine(2, 1, line, 0), 2) << "one step takes back the whole line";
}

TEST(KxDtmProfileSetIdentify, AMaskGivesOnePointOrWritesItsMessages)
{
    Projects projects(1);
    projects.AddProfile(0, 3, 100.0, {{"1", -1.0, 100, 99.0, "HZ03"}, {"2", 1.5, 100, 99.2, "HZ03"}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    ASSERT_TRUE(plan);
    ErrorRecorder reports;
    // The returned point is a heap object that the caller has to delete, hence the unique_ptr. The
    // failing calls below return null and leave nothing to release.
    std::unique_ptr<KxPoint> point(plan->GetProfilePoint(plan->GetProfile(0), 3, -1, QStringLiteral("R1"), &reports));
    ASSERT_TRUE(point);
    EXPECT_DOUBLE_EQ(point->x, 1.5);
    EXPECT_DOUBLE_EQ(point->y, 99.2);
    EXPECT_FALSE(plan->GetProfilePoint(plan->GetProfile(0), 3, -1, QStringLiteral("L1,R1"), &reports))
        << "two points";
    EXPECT_FALSE(plan->GetProfilePoint(plan->GetProfile(0), 4, -1, QStringLiteral("R1"), &reports)) << "no line";
    // An ambiguous mask and a missing line only give null. A message is written when the mask
    // names a point that does not exist, as R7 does below.
    EXPECT_TRUE(reports.lines.empty());
    EXPECT_FALSE(plan->GetProfilePoint(plan->GetProfile(0), 3, -1, QStringLiteral("R7"), &reports));
    ASSERT_EQ(reports.lines.size(), 1u) << "the mask's message goes to the error file";
    EXPECT_EQ(reports.lines[0].type, 2);
    EXPECT_EQ(reports.lines[0].sender, QStringLiteral("ProfSet"));
    EXPECT_TRUE(reports.lines[0].text.startsWith(QStringLiteral("Station 0+100"))) << reports.lines[0].text.toStdString();
}

TEST(KxDtmProfileSetIdentify, ABorrowedPlanTakesAChangedProfileOnlyAtItsPlace)
{
    Projects projects(1);
    KxProfile* shown = projects.AddProfile(0, 3, 100.0, {{"1", -1.0, 100, 99.0, "HZ03"}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->HasPtrStatus(), 1);
    // Adding a profile to the project does not bring it into the existing plan; it gets in only
    // through UpdateProfile.
    KxProfile* off = projects.AddProfile(0, 3, 100.0001, {{"1", -1.0, 100.0001, 99.0, "HZ03"}});
    EXPECT_EQ(plan->UpdateProfile(shown, off), 0);
    EXPECT_EQ(plan->GetProfileCount(), 0) << "the old one leaves, the one 1e-4 off does not come in";
    // This station is 0.00004 off the plan's 100, close enough to be accepted, while the 0.0001
    // before was too far.
    KxProfile* near = projects.AddProfile(0, 3, 100.00004, {{"1", -1.0, 100.00004, 99.0, "HZ03"}});
    // Without an old profile the call only adds, which is what the emptied plan needs here.
    plan->UpdateProfile(nullptr, near);
    ASSERT_EQ(plan->GetProfileCount(), 1);
    EXPECT_EQ(plan->GetProfile(0), near);
    // From here on the plan owns copies, and the same kind of call that emptied it before must
    // leave it alone.
    ASSERT_EQ(plan->PtrToMem(), 1);
    plan->UpdateProfile(plan->GetProfile(0), nullptr);
    EXPECT_EQ(plan->GetProfileCount(), 1) << "a plan of its own copies is not touched";
}

namespace kxprofilesetidentifytest
{
/// The request the plan handed to the chooser, and the answer it gives.
KxHorizonChoice::Request g_asked;
// The answer for the next call, not owned here. The chooser is a free function without state of
// its own, so the answer and the request pass through these globals.
KxProject* g_chosen = nullptr;

KxProject* RecordingChooser(const KxHorizonChoice::Request& request, int* number)
{
    // The request is copied so that the checks can still read it after the selecting call has
    // returned.
    g_asked = request;
    *number = 12;
    return g_chosen;
}
} // namespace kxprofilesetidentifytest

TEST(KxDtmProfileSetIdentify, TheNumbersInUseCountOverTheOpenProjectsAndTheChoiceIsOfferedForThePlan)
{
    Projects projects(2);
    projects.AddProfile(0, 3, 100.0, {{"1", -1.0, 100, 99.0, "EP99", 1}, {"2", 1.0, 100, 99.0, "HZ03"}});
    projects.AddProfile(1, 3, 100.0, {{"1", -1.0, 100, 99.0, "HZ05"}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    ASSERT_TRUE(plan);
    KxHorizonUsage usage;
    // The return value is the count of different numbers in use, while the usage object remembers
    // by project index who uses them.
    EXPECT_EQ(plan->CountUsedEllPos(usage, nullptr, nullptr), 1) << "position 99 counts";
    EXPECT_TRUE(usage.Uses(99, 0));
    EXPECT_EQ(plan->CountUsedHorNo(usage, nullptr, nullptr), 2);
    EXPECT_TRUE(usage.Uses(5, 1));
    // The filter leaves horizon 5 alone; without it, 3 from the first project and 5 from the
    // second gave 2.
    EXPECT_EQ(plan->CountUsedHorNo(usage, nullptr, projects.Project(1).get()), 1) << "only the second project's";

    // The chooser is set for the whole program, so it has to be taken out again at the end. Only
    // EXPECT checks stand in between, and a failed one does not leave the test early, so the reset
    // is still reached.
    KxHorizonChoice::SetChooser(&RecordingChooser);
    g_chosen = projects.Project(1).get();
    // The number goes both ways: 3 reaches the chooser as the proposal, and the 12 it writes comes
    // back in the same variable.
    int number = 3;
    EXPECT_EQ(plan->SelectHorizon(&number, projects.Project(0).get(), 1, nullptr, nullptr), g_chosen);
    EXPECT_EQ(number, 12);
    EXPECT_EQ(g_asked.number, 3);
    EXPECT_EQ(g_asked.mode, 0);
    EXPECT_EQ(g_asked.profileType, 3);
    EXPECT_EQ(g_asked.newMode, 1);
    EXPECT_EQ(g_asked.project, projects.Project(0).get());
    EXPECT_EQ(g_asked.axis, plan->GetBestAxis());
    g_chosen = nullptr;
    number = 4;
    // The chooser now answers null, which has to come through as the result. Mode 1 in the request
    // marks the choice of an Elling position, where the horizon choice had 0.
    EXPECT_EQ(plan->SelectEllingPos(&number, static_cast<KxProject*>(nullptr), 1, nullptr, nullptr), nullptr);
    EXPECT_EQ(g_asked.mode, 1);
    KxHorizonChoice::SetChooser(nullptr);
}

TEST(KxDtmProfileSetIdentify, TheSheetFindsTheProfileOfItsSelectedLineAndSymbol)
{
    Projects projects(1);
    KxProfile* profile = projects.AddProfile(
        0, 3, 100.0, {{"1", -4.0, 100, 100.0, "HZ03"}, {"2", 0.0, 100, 101.0, "HZ03"}, {"3", 4.0, 100, 100.0, "HZ03"}});
    IdentifySheet* made = nullptr;
    std::unique_ptr<KxDtmProfileSet> plan = DrawnPlan(made);
    std::unique_ptr<IdentifySheet> drawing(made);
    ASSERT_TRUE(plan);
    KxDrawSheet& sheet = drawing->sheet;
    std::vector<tagDRAWDESC*> lines = LinesOf(sheet, 3, 0);
    ASSERT_EQ(lines.size(), 1u);
    sheet.AddToSelection(lines[0]);
    int code = -1;
    EXPECT_EQ(sheet.IdentifyHorizon(&code, 1), profile);
    EXPECT_EQ(code, 3);
    // Without this the horizon line would stay selected next to the symbol, and the lookup would
    // no longer have the symbol alone.
    sheet.ClearSelection();
    // The symbol lies 0.002 beside the profile's second point at (0, 101), so the point index
    // expected below is 1.
    sheet.AddToSelection(SymbolAt(sheet, QStringLiteral("HZ03"), 0.0, 101.0, 0.002));
    KxUIntArray points;
    int extra = 0;
    EXPECT_EQ(sheet.IdentifyProfPt(&points, &code, &extra, 0), profile);
    ASSERT_EQ(points.GetSize(), 1);
    EXPECT_EQ(points[0], 1u);
}

TEST(KxDtmProfileSetIdentify, TheCountsOfTheNumbersInUseAgreeAtThePlansStation)
{
    Projects projects(2);
    projects.AddProfile(0, 3, 100.0,
                        {{"1", -1.0, 100, 99.0, "EP02", 1}, {"2", 1.0, 100, 99.0, "EP02", 1}, {"3", 2.0, 100, 98.0, "HZ03"},
                         {"4", 3.0, 100, 98.0, "HZ03"}, {"5", 0.0, 100, 97.0, "EP02", 2}});
    projects.AddProfile(1, 3, 100.0, {{"1", -1.0, 100, 99.0, "HZ05"}, {"2", 1.0, 100, 99.0, "HZ03"},
                                      {"3", 4.0, 100, 96.0, "EP11", 1}});
    // This profile is at station 150, outside the plan, and its numbers 9 and 7 occur nowhere
    // else. Any count that includes them has ignored the station.
    projects.AddProfile(0, 3, 150.0, {{"1", -1.0, 150, 99.0, "HZ09"}, {"2", 1.0, 150, 99.0, "EP07", 1}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    ASSERT_TRUE(plan);
    const std::vector<double> here{100.0};
    // Of all projects, of the first and of the second: the plan's own points, the projects per number as the
    // usage and as sets of indices.
    const int filters[] = {-1, 0, 1};
    for (const int filter : filters) {
        const KxAxes* axes = filter < 0 ? nullptr : &projects.Axes(filter);
        KxTestProject* project = filter < 0 ? nullptr : &projects.Project(filter);
        int points[100] = {};
        // The cast reaches the base class version, which counts over the plan's own points. Its
        // result is the reference for the two counts over the projects, which are limited to
        // station 100: 2 for all projects (3 and 5), 1 for the first and 2 for the second.
        const int ownHorizons = static_cast<const KxProfileSet&>(*plan).CountUsedHorNo(points, axes);
        KxHorizonUsage usage;
        EXPECT_EQ(plan->CountUsedHorNo(usage, &here, project ? project->get() : nullptr), ownHorizons) << filter;
        std::vector<std::set<int>> sets;
        EXPECT_EQ(plan->CountUsedHorNo(sets, &here, project ? project->base() : nullptr), ownHorizons) << filter;
        ASSERT_EQ(sets.size(), 100u);
        for (int n = 0; n < 100; ++n) {
            EXPECT_EQ(points[n] > 0, usage.IsUsed(n)) << "HZ" << n << " of " << filter;
            EXPECT_EQ(sets[static_cast<std::size_t>(n)], usage.Projects(n)) << "HZ" << n << " of " << filter;
        }
    }
    int points[100] = {};
    const int ownPositions = static_cast<const KxProfileSet&>(*plan).CountUsedEllPos(points, nullptr);
    EXPECT_EQ(ownPositions, 2);
    KxHorizonUsage usage;
    EXPECT_EQ(plan->CountUsedEllPos(usage, &here, nullptr), ownPositions);
    std::vector<std::set<int>> sets;
    EXPECT_EQ(plan->CountUsedEllPos(sets, &here, nullptr), ownPositions);
    // The comparison starts at 1, since Elling positions are counted from there.
    for (int n = 1; n < 100; ++n) {
        EXPECT_EQ(points[n] > 0, usage.IsUsed(n)) << "EP" << n;
        EXPECT_EQ(sets[static_cast<std::size_t>(n)], usage.Projects(n)) << "EP" << n;
    }
    // With a null station list, horizon 9 of the profile at 150 joins 3 and 5.
    EXPECT_EQ(plan->CountUsedHorNo(sets, nullptr, nullptr), 3) << "without stations the profile at 150 counts too";
    EXPECT_EQ(sets[9], std::set<int>{0});
}

TEST(KxDtmProfileSetIdentify, AHorizonLineIsWalkedOverItsOwnPointsOnlyBetweenPointsOfAnotherHorizon)
{
    Projects projects(1);
    // Horizon 3 at -4, 0 and 4 with the points of horizon 5 between them, lower.
    KxProfile* profile = projects.AddProfile(0, 3, 100.0,
                                             {{"1", -4.0, 100, 100.0, "HZ03"},
                                              {"2", -2.0, 100, 99.0, "HZ05"},
                                              {"3", 0.0, 100, 101.0, "HZ03"},
                                              {"4", 2.0, 100, 99.0, "HZ05"},
                                              {"5", 4.0, 100, 100.0, "HZ03"}});
    IdentifySheet* made = nullptr;
    std::unique_ptr<KxDtmProfileSet> plan = DrawnPlan(made);
    std::unique_ptr<IdentifySheet> drawing(made);
    ASSERT_TRUE(plan);
    std::vector<tagDRAWDESC*> threes = LinesOf(drawing->sheet, 3, 0);
    std::vector<tagDRAWDESC*> fives = LinesOf(drawing->sheet, 5, 0);
    ASSERT_EQ(threes.size(), 1u);
    ASSERT_EQ(fives.size(), 1u);
    ASSERT_EQ(KxDrawRecords::GetVertexCount(threes[0]), 3);
    EXPECT_EQ(plan->IdentifyHorizon(&drawing->sheet, threes[0]), profile);
    EXPECT_EQ(plan->IdentifyHorizon(&drawing->sheet, fives[0]), profile);
    // The middle vertex moved to the middle of the segment from horizon 3's first point to its second: it matches
    // that segment, not one through the point of horizon 5 between them.
    double* data = nullptr;
    KxDrawRecords::GetPointersOfElement(threes[0], &data);
    // Four values per vertex make data[4] and data[5] the middle vertex, which moves from (0, 101)
    // to the place of (-2, 100.5). No point of horizon 3 is there, so only the segment can match.
    // A walk through the horizon 5 point at (-2, 99) would pass more than 1 away from it.
    data[4] = 0.5 * (data[0] + data[4]);
    data[5] = 0.5 * (data[1] + data[5]);
    EXPECT_EQ(plan->IdentifyHorizon(&drawing->sheet, threes[0]), profile);
    // Moved 0.02 up on the sheet, 0.019 across that segment, it matches nothing.
    data[5] += 0.02;
    EXPECT_EQ(plan->IdentifyHorizon(&drawing->sheet, threes[0]), nullptr);
}

TEST(KxDtmProfileSetIdentify, OfTwoHorizonsThroughEveryVertexTheFirstOfThePlanWins)
{
    Projects projects(2);
    KxProfile* first = projects.AddProfile(
        0, 3, 100.0, {{"1", -4.0, 100, 100.0, "HZ03"}, {"2", 0.0, 100, 101.0, "HZ03"}, {"3", 4.0, 100, 100.0, "HZ03"}});
    KxProfile* second = projects.AddProfile(
        1, 3, 100.0, {{"1", -4.0, 100, 100.0, "HZ03"}, {"2", 0.0, 100, 101.0, "HZ03"}, {"3", 4.0, 100, 100.0, "HZ03"}});
    IdentifySheet* made = nullptr;
    std::unique_ptr<KxDtmProfileSet> plan = DrawnPlan(made);
    std::unique_ptr<IdentifySheet> drawing(made);
    ASSERT_TRUE(plan);
    // Both profiles have to be in the plan, or there would be no tie to decide.
    ASSERT_EQ(plan->GetProfileCount(), 2);
    // Both profiles have a point at every vertex of the drawn line.
    std::vector<tagDRAWDESC*> lines = LinesOf(drawing->sheet, 3, 0);
    ASSERT_FALSE(lines.empty());
    const KxProfile* firstOfPlan = plan->GetProfile(0);
    // The test does not assume which project's profile the plan lists first; it only requires that
    // every drawn line leads to the one at place 0, including the line drawn from the other
    // profile.
    ASSERT_TRUE(firstOfPlan == first || firstOfPlan == second);
    for (tagDRAWDESC* line : lines)
        EXPECT_EQ(plan->IdentifyHorizon(&drawing->sheet, line), firstOfPlan);
}
