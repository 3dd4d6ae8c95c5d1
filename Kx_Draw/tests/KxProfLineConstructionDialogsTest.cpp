// The construction tasks on a profile line: covering and shifting in place or as a copy (the merge question with its
// three answers, the Elling line made a horizon, a range of one point), the boundary whose reference switch keeps it
// in place and whose unnamed points take their default names, and the coupling of two horizons, which needs the
// second horizon clicked and a course before it writes anything.

#include "profile/ui/KxProfBoundaryDialog.h"
#include "profile/ui/KxProfConnectDialog.h"
#include "profile/ui/KxProfCoverShiftDialog.h"

#include "KxEditProfTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "drawing/KxDrawBase.h"
#include "files/KxPersistence.h"
#include "geometry/KxRect.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "utilities/KxServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxproflineconstructiontest
{
/// A plan that records the constructions and answers the previews: its value range, the boundary beside the
/// reference point at offset refX, and a course of two points.
class KxConstructionSet : public kxeditproftest::KxEditProfileSet
{
public:
    using KxEditProfileSet::KxEditProfileSet;
    // Notes the arguments as one line of text and reports success, so a test compares the whole
    // call with a single string. The order is source line, "copy" or "in place", target line,
    // operation, the two amounts, the range mask and the merge flag, for example "0/-1 copy 5/1
    // op0 0.3 0 L1-R1 merge0". The profile, the reports and the last argument are not recorded.
    int CopyCoverShiftProfileLine(KxProfile*, int h, int l, KxCoorBase* target, int targetH, int targetL,
                                  int operation, double value1, double value2, const QString& mask, int merge,
                                  KxReports*, int) override
    {
        // Each arg() fills the lowest-numbered marker still left, so the order of the calls must
        // follow the numbering. %10 is read as marker ten, not as %1 followed by a zero. The
        // amounts print in their short form: 0.3 as "0.3" and 0.0 as "0".
        covered << QStringLiteral("%1/%2 %3 %4/%5 op%6 %7 %8 %9 merge%10")
                       .arg(h)
                       .arg(l)
                       .arg(target ? QStringLiteral("copy") : QStringLiteral("in place"))
                       .arg(targetH)
                       .arg(targetL)
                       .arg(operation)
                       .arg(value1)
                       .arg(value2)
                       .arg(mask)
                       .arg(merge);
        Step();
        return 1;
    }
    // Fails without recording when there is no project, so an empty list after OnOK can mean that
    // no call came or that one came without a target. The last part is the reference line with its
    // mask, or "axis" when no reference profile is passed: "HZ5 1 1 2 0/-1 R1" against "HZ5 -5 0.1
    // 0.2 axis".
    int AddBoundary(KxCoorBase* project, int h, double dx, const QString& bottom, const QString& top, tag_OBJINFO*,
                    KxProfile* reference, int refH, int refL, const QString& refMask, KxReports*, int) override
    {
        if (!project) return 0;
        bounded << QStringLiteral("HZ%1 %2 %3 %4 %5").arg(h).arg(dx).arg(bottom, top).arg(
                       reference ? QStringLiteral("%1/%2 %3").arg(refH).arg(refL).arg(refMask) : QStringLiteral("axis"));
        Step();
        return 1;
    }
    // Records both horizons with their shifts, the priority flag and the target. The second
    // profile must not be null, but that expectation is not fatal, so the call is still recorded
    // when it fails.
    int ConnectProfiles(KxProfile*, int h1, double shift1, KxProfile* p2, int h2, double shift2, int lower,
                        KxCoorBase* target, int targetHorizon, KxReports*, int) override
    {
        connected << QStringLiteral("HZ%1+%2 HZ%3+%4 lower%5 %6 %7")
                         .arg(h1)
                         .arg(shift1)
                         .arg(h2)
                         .arg(shift2)
                         .arg(lower)
                         .arg(target ? QStringLiteral("new") : QStringLiteral("in place"))
                         .arg(targetHorizon);
        EXPECT_NE(p2, nullptr);
        Step();
        return 1;
    }
    int GetMinMaxValues(KxRect* box) override
    {
        *box = KxRect(-10.0, lowest, 10.0, highest);
        // Both vertical limits are set again by member name, so the result does not depend on how
        // the constructor orders its second and fourth arguments.
        box->bottom = lowest;
        box->top = highest;
        return 1;
    }
    // The line and the mask are ignored: the reference point is at refX whatever the dialog asks
    // for. With refX 4 and dx 1 the bottom point is (5, 98) and the top point (5, 104). On failure
    // the caller's point stays untouched.
    int CalcBoundaryPoint(KxProfile*, int, int, const QString&, double dx, KxPoint* point, int top,
                          KxReports*) override
    {
        if (!calculates) return 0;
        *point = KxPoint(refX + dx, top ? highest : lowest);
        return 1;
    }
    // Appends a level course of three points at offsets -4, 0 and 4. The first shift alone sets
    // the height, so a shift of 0.5 gives 100.5 throughout, and the second shift has no effect on
    // the preview. The points already in the vector are kept.
    int GetConnection(KxProfile*, int, double shift1, KxProfile*, int, double, int, std::vector<PTPROF>& points,
                      KxReports*) override
    {
        if (!connects) return 0;
        for (double x : {-4.0, 0.0, 4.0}) {
            PTPROF point{};
            point.offset = x;
            point.elevation = 100.0 + shift1;
            points.push_back(point);
        }
        return 1;
    }
    // Any click resolves to the plan's own first profile. A test therefore tells the coupled
    // horizons apart by the HZ code it sets on the clicked element, not by the profile.
    KxProfile* IdentifyHorizon(KxDrawSheet*, tagDRAWDESC*) override { return GetProfile(0); }

    // One entry per call in each of the three lists. Comparing with a list of one string thus also
    // proves that the station was written exactly once.
    QStringList covered;
    QStringList bounded;
    QStringList connected;
    double lowest = 98.0;
    double highest = 104.0;
    /// The offset of the reference point R1 of the fixture's horizon.
    double refX = 4.0;
    // Read at each call, so a test can start with 0 for "no course" and switch to 1 while the
    // dialog is open.
    int connects = 1;
};

// Draws plans into the inherited document and opens a dialog on the sheet of one of them. The
// tests work the dialog through its controls and handlers, then read the strings the plans have
// recorded.
class KxProfLineConstructionTest : public kxeditproftest::KxEditProfFixture
{
protected:
    // The dialogs were given pointers to the document, a sheet and the feedback, so they are
    // destroyed before the base fixture tears down. Left to the member destructors, they would
    // still exist while the base TearDown runs.
    void TearDown() override
    {
        cover.reset();
        boundary.reset();
        connect.reset();
        KxEditProfFixture::TearDown();
    }
    // Builds a plan with one profile, draws it and returns a pointer that does not own it. The
    // defaults give a line with its peak of 100.5 on the axis; the Elling test passes position 2
    // and its own points.
    KxConstructionSet* Plan(const QString& name, double station,
                            const std::vector<KxPoint>& points = {{-4.0, 100.0}, {0.0, 100.5}, {4.0, 100.0}},
                            int position = 0)
    {
        auto set = std::make_unique<KxConstructionSet>(name, station);
        set->profiles.push_back(kxeditproftest::Section(&axes, station, points, position));
        KxConstructionSet* raw = set.get();
        // release() gives up ownership with this call, which is why the raw pointer was taken
        // before it. The sheet is looked up afterwards, by the plan that has just been drawn.
        EXPECT_EQ(doc.DrawProfile(set.release(), feedback), 1);
        raw->sheet = doc.GetSheet(doc.GetSheetIndex(raw));
        return raw;
    }
    // Three stations 20 apart. The elements of a braced list are evaluated from left to right, so
    // they are drawn in ascending order and sets[0] is km 0+100.
    std::vector<KxConstructionSet*> Stations()
    {
        return {Plan(QStringLiteral("km 0+100"), 100.0), Plan(QStringLiteral("km 0+120"), 120.0),
                Plan(QStringLiteral("km 0+140"), 140.0)};
    }
    // Writes a single value to the section the profile dialogs share. Call it before opening a
    // dialog, since the tests expect the stored value to show in the state right after opening.
    template <class T>
    void Store(const char* key, T value)
    {
        app.GetPersist()->SaveKey(1, KxEditProfDialog::Section(), QString::fromLatin1(key), &value);
    }
    // The defaults address the horizon line, which the recorder shows as "0/-1". The feedback is
    // attached before Create, so that anything reported during creation reaches it too.
    KxProfCoverShiftDialog& OpenCover(KxConstructionSet* set, int lineNo = 0, int lineSub = -1)
    {
        cover = std::make_unique<KxProfCoverShiftDialog>(nullptr, set->sheet, set->GetProfile(0), lineNo, lineSub, &doc);
        cover->SetFeedback(&feedback);
        EXPECT_TRUE(cover->Create(KxProfCoverShiftDialog::kDialogId, nullptr));
        return *cover;
    }
    KxProfBoundaryDialog& OpenBoundary(KxConstructionSet* set)
    {
        boundary = std::make_unique<KxProfBoundaryDialog>(nullptr, set->sheet, &doc);
        boundary->SetFeedback(&feedback);
        EXPECT_TRUE(boundary->Create(KxProfBoundaryDialog::kDialogId, nullptr));
        return *boundary;
    }
    KxProfConnectDialog& OpenConnect(KxConstructionSet* set)
    {
        connect = std::make_unique<KxProfConnectDialog>(nullptr, set->sheet, &doc, set->GetProfile(0), 0);
        connect->SetFeedback(&feedback);
        EXPECT_TRUE(connect->Create(KxProfConnectDialog::kDialogId, nullptr));
        return *connect;
    }
    // Sets the state of the box and nothing more; the tests call the matching handler, such as
    // OnCopyChanged, themselves. The ASSERT leaves this helper and not the calling test, which
    // goes on after a failure.
    static void Check(KxEditProfDialog& d, unsigned id, int check)
    {
        auto* box = d.GetDlgItemAs<kxw::Button>(id);
        ASSERT_NE(box, nullptr);
        box->SetCheck(check);
    }
    /// The vertices (plan coordinates) of a preview element.
    static std::vector<double> Vertices(const tagDRAWDESC* e)
    {
        std::vector<double> values;
        // A missing preview gives an empty vector, so the size checks in the tests fail instead of
        // a null pointer being read.
        if (!e) return values;
        // Slots wants a non-const element, hence the cast; the values are only read here. Each
        // vertex takes four doubles with x and y in front, so vertex 1 is at d[4] and d[5].
        const double* d = KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(e));
        for (int i = 0; i < KxDrawBase::GetVertexCount(e); ++i) {
            values.push_back(d[4 * i]);
            values.push_back(d[4 * i + 1]);
        }
        return values;
    }
    static QStringList Covered(const std::vector<KxConstructionSet*>& sets)
    {
        QStringList all;
        for (const KxConstructionSet* set : sets)
            all << set->covered;
        return all;
    }

    // The tests put its address into a plan's chosen member as the answer of the project chooser.
    // The recorders above check the target for null and look at nothing inside it.
    KxCoorBase project;
    std::unique_ptr<KxProfCoverShiftDialog> cover;
    std::unique_ptr<KxProfBoundaryDialog> boundary;
    std::unique_ptr<KxProfConnectDialog> connect;
};
} // namespace kxproflineconstructiontest

using namespace kxproflineconstructiontest;

// ---- Cover and shift ----------------------------------------------------------------------------------------------

TEST_F(KxProfLineConstructionTest, AStoredOperationOutsideTheTwoOpensWithTheCoverAndOnlyItsAmount)
{
    // The combo has the entries 0 and 1, so a stored 2 matches neither and the dialog must fall
    // back to the cover.
    Store("PARTYPE", 2);
    KxProfCoverShiftDialog& d = OpenCover(Plan(QStringLiteral("km 0+100"), 100.0));
    EXPECT_EQ(d.GetOperation(), KxProfCoverShiftDialog::kCover);
    auto* combo = d.GetDlgItemAs<kxw::ComboBox>(KxProfCoverShiftDialog::kOperationCombo);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(combo->GetLBText(0), QStringLiteral("Andeckung (m)"));
    EXPECT_EQ(combo->GetLBText(1), QStringLiteral("Verschiebung (m)"));
    EXPECT_EQ(d.GetDlgItemText(int(KxProfCoverShiftDialog::kLineGroup)), QStringLiteral("Horizontlinie HZ00"));
    EXPECT_EQ(KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("HZ00"), 0, 0), nullptr)
        << "the mixed horizon makes no type of its own";
    EXPECT_TRUE(d.GetDlgItem(int(KxProfCoverShiftDialog::kVerticalEdit))->IsWindowVisible());
    // A cover has one amount, so the horizontal field and both labels stay hidden. Selecting the
    // shift below brings them in, and the visible field is then labelled as the vertical one.
    for (unsigned id : {KxProfCoverShiftDialog::kHorizontalEdit, KxProfCoverShiftDialog::kVerticalLabel,
                        KxProfCoverShiftDialog::kHorizontalLabel})
        EXPECT_FALSE(d.GetDlgItem(int(id))->IsWindowVisible()) << id;
    combo->UserSelect(1);
    EXPECT_EQ(d.GetDlgItemText(int(KxProfCoverShiftDialog::kVerticalLabel)), QStringLiteral("vertikal"));
    EXPECT_TRUE(d.GetDlgItem(int(KxProfCoverShiftDialog::kHorizontalEdit))->IsWindowVisible());
}

TEST_F(KxProfLineConstructionTest, AShiftInPlacePreviewsEveryPointMovedAndGoesToTheTickedStations)
{
    std::vector<KxConstructionSet*> sets = Stations();
    KxProfCoverShiftDialog& d = OpenCover(sets[0]);
    d.GetDlgItemAs<kxw::ComboBox>(KxProfCoverShiftDialog::kOperationCombo)->UserSelect(1);
    EXPECT_EQ(d.GetPreview(1), nullptr) << "both amounts 0: nothing to preview";
    d.SetDlgItemText(int(KxProfCoverShiftDialog::kVerticalEdit), QStringLiteral("-0.5"));
    d.SetDlgItemText(int(KxProfCoverShiftDialog::kHorizontalEdit), QStringLiteral("0.2"));
    ASSERT_NE(d.GetPreview(1), nullptr);
    const std::vector<double> shown = Vertices(d.GetPreview(1));
    // The vertical amount -0.5 is added to the elevation and the horizontal 0.2 to the offset:
    // (-4, 100) becomes (-3.8, 99.5).
    const std::vector<KxPoint> moved = {{-3.8, 99.5}, {0.2, 100.0}, {4.2, 99.5}};
    ASSERT_EQ(shown.size(), 2 * moved.size());
    for (std::size_t k = 0; k < moved.size(); ++k) {
        // The preview is stored in plan coordinates, so the expected points go through the sheet's
        // own conversion before they are compared.
        const KxPoint plan = sets[0]->sheet->UtmToPlan(moved[k].x, moved[k].y);
        EXPECT_NEAR(shown[2 * k], plan.x, 1e-9) << k;
        EXPECT_NEAR(shown[2 * k + 1], plan.y, 1e-9) << k;
    }
    CheckAllRows(d);
    d.OnOK();
    // All rows are ticked, so each of the three stations must hold the call, not just the one the
    // dialog was opened on. The vertical amount comes before the horizontal one, and without a
    // range the mask is the whole line, L1-R1.
    for (const KxConstructionSet* set : sets)
        EXPECT_EQ(set->covered, QStringList{QStringLiteral("0/-1 in place 0/1 op1 -0.5 0.2 L1-R1 merge0")});
}

TEST_F(KxProfLineConstructionTest, ACopyIntoAHorizonInUseUnitesReplacesOrClearsTheStationsAsAnswered)
{
    struct Case
    {
        // The reply given to the merge question.
        std::int64_t answer;
        // The call each station must then record, or null when nothing may be written.
        const char* call;
    };
    // Reply 1 passes merge flag 0 and reply -2 passes merge flag 1. Reply 3 makes no call at all
    // and leaves the dialog without target sheets.
    const Case cases[] = {{1, "0/-1 copy 5/1 op0 0.3 0 L1-R1 merge0"},
                          {-2, "0/-1 copy 5/1 op0 0.3 0 L1-R1 merge1"},
                          {3, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each round starts from an empty document. Otherwise the stations of the previous round
        // would stand beside the new ones with the same names.
        doc.DeleteContents();
        std::vector<KxConstructionSet*> sets = Stations();
        for (KxConstructionSet* set : sets) {
            set->chosen = &project;
            // The copies go to horizon 5, as the expected calls show. Marking 5 as used in every
            // station is what leads to the merge question.
            set->usedHorizon = 5;
        }
        KxProfCoverShiftDialog& d = OpenCover(sets[0]);
        Check(d, KxProfCoverShiftDialog::kCopyCheck, 1);
        d.OnCopyChanged();
        // The chooser supplies the project and the target horizon of the copy, so chosen has to be
        // set before this call.
        d.OnSelectLineId();
        d.SetDlgItemText(int(KxProfCoverShiftDialog::kVerticalEdit), QStringLiteral("0.3"));
        CheckAllRows(d);
        // The reply is queued before OnOK because the question is asked and answered while OnOK
        // runs.
        feedback.AnswerNext(c.answer);
        d.OnOK();
        ASSERT_FALSE(feedback.Questions().isEmpty());
        EXPECT_EQ(feedback.Questions().back().question.textId, KxEditProfDialog::kHorizonMergeText);
        EXPECT_TRUE(feedback.Messages().back().contains(QStringLiteral("100.000")));
        const QStringList expected = c.call ? QStringList{QString::fromLatin1(c.call)} : QStringList();
        for (const KxConstructionSet* set : sets)
            EXPECT_EQ(set->covered, expected);
        if (!c.call) EXPECT_TRUE(d.GetTargetSheets().empty()) << "the stations are cleared";
        // Closes the dialog before the next round deletes the document contents that it points to.
        cover.reset();
    }
}

TEST_F(KxProfLineConstructionTest, AnEllingLineCopiedToAHorizonIsAskedAboutFirst)
{
    KxConstructionSet* set =
        Plan(QStringLiteral("km 0+100"), 100.0, {{-4.0, 100.0}, {0.0, 101.0}, {4.0, 100.0}}, 2);
    set->chosen = &project;
    // Line -2 with sub-number 1 is the Elling line that the dialog shows as EP02 (1). Its
    // whole-line range is S1-E1 and not L1-R1, as the recorded call shows.
    KxProfCoverShiftDialog& d = OpenCover(set, -2, 1);
    EXPECT_EQ(d.GetDlgItemText(int(KxProfCoverShiftDialog::kLineGroup)), QStringLiteral("Elling-Linie EP02 (1)"));
    Check(d, KxProfCoverShiftDialog::kCopyCheck, 1);
    d.OnCopyChanged();
    d.OnSelectLineId();
    d.SetDlgItemText(int(KxProfCoverShiftDialog::kVerticalEdit), QStringLiteral("0.3"));
    // Reply 2 ends OnOK without a call, and reply 1 lets it go on. The dialog keeps its entries
    // after the refusal, so the second OnOK needs nothing filled in again.
    feedback.AnswerNext(2);
    d.OnOK();
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.textId, KxProfCoverShiftDialog::kEllingToHorizonText);
    EXPECT_TRUE(set->covered.isEmpty());
    feedback.AnswerNext(1);
    d.OnOK();
    EXPECT_EQ(set->covered, QStringList{QStringLiteral("-2/1 copy 5/1 op0 0.3 0 S1-E1 merge0")});
}

TEST_F(KxProfLineConstructionTest, ARangeThatFindsFewerThanTwoPointsIsAskedAbout)
{
    struct Case
    {
        const char* range;
        bool asked;
    };
    // An empty text with the range box ticked is asked about just like the single point L2; it
    // does not fall back to the whole line. L2-R1 finds enough points and passes without a
    // question.
    const Case cases[] = {{"L2", true}, {"", true}, {"L2-R1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        doc.DeleteContents();
        KxConstructionSet* set = Plan(QStringLiteral("km 0+100"), 100.0);
        set->chosen = &project;
        KxProfCoverShiftDialog& d = OpenCover(set);
        Check(d, KxProfCoverShiftDialog::kCopyCheck, 1);
        d.OnCopyChanged();
        d.OnSelectLineId();
        Check(d, KxProfCoverShiftDialog::kRangeCheck, 1);
        d.OnRangeFlagChanged();
        d.SetDlgItemText(int(KxEditProfDialog::kRangeEdit), QString::fromLatin1(c.range));
        d.SetDlgItemText(int(KxProfCoverShiftDialog::kVerticalEdit), QStringLiteral("0.3"));
        // The questions add up over the rounds, so the count taken before OnOK is also the index
        // of the first new question.
        const qsizetype before = feedback.Questions().size();
        feedback.AnswerNext(2);
        d.OnOK();
        // The size is compared first, since indexing at "before" is valid only when a question has
        // been added.
        const bool asked = feedback.Questions().size() > before &&
                           feedback.Questions()[before].question.textId == KxProfCoverShiftDialog::kNoRangePointText;
        EXPECT_EQ(asked, c.asked);
        // The reply is 2 whenever the question comes, so a station asked about records nothing and
        // the one not asked about records its call.
        EXPECT_EQ(set->covered.isEmpty(), c.asked);
        if (asked) EXPECT_TRUE(feedback.Messages()[before].contains(QStringLiteral("km 0+100")));
        cover.reset();
    }
}

TEST_F(KxProfLineConstructionTest, PreviewRangesAndWholeLines)
{
    EXPECT_EQ(KxProfCoverShiftDialog::WholeLineRange(0), QStringLiteral("L1-R1"));
    EXPECT_EQ(KxProfCoverShiftDialog::WholeLineRange(1), QStringLiteral("S1-E1"));
    // A ticked but empty range becomes a single blank, which keeps it distinct from the empty text
    // returned when no range is in use. With the flag at 0 a typed range is dropped.
    EXPECT_EQ(KxProfCoverShiftDialog::PreviewRange(1, QString()), QStringLiteral(" "));
    EXPECT_EQ(KxProfCoverShiftDialog::PreviewRange(1, QStringLiteral("L2")), QStringLiteral("L2"));
    EXPECT_EQ(KxProfCoverShiftDialog::PreviewRange(0, QStringLiteral("L2")), QString());
}

// ---- Boundary -----------------------------------------------------------------------------------------------------

TEST_F(KxProfLineConstructionTest, SwitchingTheReferenceKeepsTheBoundaryInPlace)
{
    KxConstructionSet* set = Plan(QStringLiteral("km 0+100"), 100.0);
    KxProfBoundaryDialog& d = OpenBoundary(set);
    d.SetDlgItemText(int(KxEditProfDialog::kDistEdit), QStringLiteral("5"));
    const std::vector<double> atAxis = Vertices(d.GetPreview(1));
    // Two vertices with two coordinates each: the bottom first, at the lowest value 98, then the
    // top at the highest value 104.
    ASSERT_EQ(atAxis.size(), 4u);
    const KxPoint bottom = set->sheet->UtmToPlan(5.0, 98.0);
    const KxPoint top = set->sheet->UtmToPlan(5.0, 104.0);
    EXPECT_NEAR(atAxis[0], bottom.x, 1e-9);
    EXPECT_NEAR(atAxis[1], bottom.y, 1e-9);
    EXPECT_NEAR(atAxis[3], top.y, 1e-9);

    auto* modes = d.GetDlgItemAs<kxw::ComboBox>(KxEditProfDialog::kDistModeCombo);
    ASSERT_NE(modes, nullptr);
    ASSERT_EQ(modes->GetCount(), 2);
    EXPECT_EQ(modes->GetLBText(1), QStringLiteral("Zu Punkt"));
    d.SetDlgItemText(int(KxEditProfDialog::kRefLineEdit), QStringLiteral("HZ00"));
    d.GetDlgItemAs<kxw::ComboBox>(KxEditProfDialog::kRefMaskCombo)->SetWindowText(QStringLiteral("R1"));
    // The reference must be known before the mode changes, because the distance is converted with
    // its offset. Setting the texts is followed by the handler call that takes them over.
    d.OnRefPointChanged();
    modes->UserSelect(1);
    EXPECT_EQ(d.GetRefMode(), KxProfBoundaryDialog::kFromPoint);
    // The boundary stays at offset 5 and the reference is at 4, so the distance becomes 5 - 4 = 1.
    // Switching back adds the 4 again. These numbers are exact in binary, so the vertices can be
    // compared without a tolerance.
    EXPECT_EQ(d.GetDlgItemText(int(KxEditProfDialog::kDistEdit)), QStringLiteral("1.0000"));
    EXPECT_EQ(Vertices(d.GetPreview(1)), atAxis);
    EXPECT_NE(d.GetPreview(0), nullptr) << "the reference point is marked";
    modes->UserSelect(0);
    EXPECT_EQ(d.GetDlgItemText(int(KxEditProfDialog::kDistEdit)), QStringLiteral("5.0000"));
    EXPECT_EQ(Vertices(d.GetPreview(1)), atAxis);
}

TEST_F(KxProfLineConstructionTest, UnnamedBoundaryPointsTakeTheirDefaultsInEveryTickedStation)
{
    std::vector<KxConstructionSet*> sets = {Plan(QStringLiteral("km 0+100"), 100.0),
                                            Plan(QStringLiteral("km 0+120"), 120.0)};
    for (KxConstructionSet* set : sets)
        set->chosen = &project;
    KxProfBoundaryDialog& d = OpenBoundary(sets[0]);
    d.OnSelectLineId();
    d.SetDlgItemText(int(KxEditProfDialog::kDistEdit), QStringLiteral("-5"));
    // An empty name and one of blanks alone both count as unnamed. The bottom then becomes 0.1 and
    // the top 0.2.
    d.SetDlgItemText(int(KxEditProfDialog::kPointNameEdit), QString());
    d.SetDlgItemText(int(KxProfBoundaryDialog::kTopNameEdit), QStringLiteral("  "));
    CheckAllRows(d);
    d.OnOK();
    for (const KxConstructionSet* set : sets)
        EXPECT_EQ(set->bounded, QStringList{QStringLiteral("HZ5 -5 0.1 0.2 axis")});
}

TEST_F(KxProfLineConstructionTest, ABoundaryWithoutProjectOpensTheChooserAndAListedMaskIsAsked)
{
    KxConstructionSet* set = Plan(QStringLiteral("km 0+100"), 100.0);
    KxProfBoundaryDialog& d = OpenBoundary(set);
    // No plan has a chosen project yet, so OnOK ends in the chooser and nothing is written.
    d.OnOK();
    EXPECT_TRUE(set->bounded.isEmpty()) << "the chooser gave no project";

    set->chosen = &project;
    d.OnSelectLineId();
    d.GetDlgItemAs<kxw::ComboBox>(KxEditProfDialog::kDistModeCombo)->UserSelect(1);
    // The fixture has no horizon 9, so this reference cannot be found. The mask names two points,
    // which raises a question of its own before the missing reference is noticed.
    d.SetDlgItemText(int(KxEditProfDialog::kRefLineEdit), QStringLiteral("HZ09"));
    d.GetDlgItemAs<kxw::ComboBox>(KxEditProfDialog::kRefMaskCombo)->SetWindowText(QStringLiteral("L1,R1"));
    d.OnRefPointChanged();
    d.SetDlgItemText(int(KxEditProfDialog::kDistEdit), QStringLiteral("1"));
    feedback.AnswerNext(2);
    d.OnOK();
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.textId, KxProfBoundaryDialog::kManyPointsText);
    EXPECT_TRUE(feedback.Messages().back().contains(QStringLiteral("'L1,R1'")));
    EXPECT_TRUE(set->bounded.isEmpty()) << "corrected";
    // Two replies for two questions: the first accepts the mask with several points, the second
    // meets the question about the missing reference point. Even then no boundary is recorded.
    feedback.AnswerNext(1);
    feedback.AnswerNext(1);
    d.OnOK();
    EXPECT_EQ(feedback.Questions().back().question.textId, KxProfBoundaryDialog::kNoRefPointText);
    EXPECT_TRUE(set->bounded.isEmpty()) << "no reference line: nothing measured from the axis instead";

    // A line that exists and a mask of one point remove both causes, so this OnOK needs no reply.
    // The name fields were never touched and give 1 and 2, unlike the 0.1 and 0.2 of emptied
    // fields.
    d.SetDlgItemText(int(KxEditProfDialog::kRefLineEdit), QStringLiteral("HZ00"));
    d.GetDlgItemAs<kxw::ComboBox>(KxEditProfDialog::kRefMaskCombo)->SetWindowText(QStringLiteral("R1"));
    d.OnRefPointChanged();
    ASSERT_NE(d.GetPreview(1), nullptr);
    d.OnOK();
    EXPECT_EQ(set->bounded, QStringList{QStringLiteral("HZ5 1 1 2 0/-1 R1")});
}

TEST_F(KxProfLineConstructionTest, TheDistanceInEachModeKeepsTheBoundary)
{
    const KxPoint reference(4.0, 100.0);
    const KxPoint unset;
    double distance = 0.0;
    // Mode 0 gives the offset from the axis, mode 1 the offset from the reference: 5 and 5 - 4 =
    // 1. The elevations 98 and 100 play no part. A default-constructed reference point is refused
    // in mode 1.
    EXPECT_TRUE(KxProfBoundaryDialog::DistanceInMode(0, KxPoint(5.0, 98.0), &reference, &distance));
    EXPECT_EQ(distance, 5.0);
    EXPECT_TRUE(KxProfBoundaryDialog::DistanceInMode(1, KxPoint(5.0, 98.0), &reference, &distance));
    EXPECT_EQ(distance, 1.0);
    EXPECT_FALSE(KxProfBoundaryDialog::DistanceInMode(1, KxPoint(5.0, 98.0), &unset, &distance));
    EXPECT_TRUE(KxProfBoundaryDialog::IsManyPointMask(QStringLiteral("L1-R2")));
    EXPECT_FALSE(KxProfBoundaryDialog::IsManyPointMask(QStringLiteral("A2")));
}

// ---- Coupling -----------------------------------------------------------------------------------------------------

TEST_F(KxProfLineConstructionTest, CouplingWaitsForTheSecondHorizonClickedOnTheSheet)
{
    Store("CONPREF", 2);
    std::vector<KxConstructionSet*> sets = Stations();
    KxProfConnectDialog& d = OpenConnect(sets[0]);
    EXPECT_EQ(d.GetPriority(), KxProfConnectDialog::kUpper);
    EXPECT_EQ(d.GetDlgItemText(int(KxProfConnectDialog::kHorizonGroup)), QStringLiteral("Horizont Gemischt"));
    EXPECT_FALSE(d.GetDlgItem(int(KxProfConnectDialog::kDefineButton))->IsWindowEnabled());
    EXPECT_FALSE(d.GetDlgItem(int(KxProfConnectDialog::kNewHorizonText))->IsWindowEnabled());
    EXPECT_TRUE(d.GetDlgItemText(int(KxProfConnectDialog::kNewHorizonText)).isEmpty());
    EXPECT_FALSE(d.GetDlgItem(int(KxProfConnectDialog::kSecondShiftEdit))->IsWindowVisible());
    EXPECT_EQ(d.GetPreview(1), nullptr);
    CheckAllRows(d);
    // Ticked stations are not enough: without a second horizon OnOK reports the missing choice and
    // stops.
    d.OnOK();
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.textId, KxProfConnectDialog::kNoHorizonText);
    EXPECT_TRUE(Covered(sets).isEmpty());

    // A click on a horizon line of number 3.
    tagDRAWDESC* line = KxDrawBase::AllocElement(kDrawPolyline, 2);
    KxDrawBase::SetVertexCount(line, 2);
    // The code on the element is what makes this horizon 3, as the profile found by the click is
    // the plan's own.
    KxDrawBase::SetHZCode(line, 3);
    sets[0]->sheet->AddElement(line, 0);
    d.CatchCoords(0.0, 0.0, 1.0, 1, nullptr, 0.0, line);
    EXPECT_EQ(d.GetCoupledHorizon(), 3);
    EXPECT_EQ(d.GetDlgItemText(int(KxProfConnectDialog::kCoupledEdit)), QStringLiteral("3"));
    EXPECT_TRUE(d.GetDlgItem(int(KxProfConnectDialog::kSecondShiftEdit))->IsWindowVisible());
    EXPECT_EQ(d.GetDlgItemText(int(KxProfConnectDialog::kSecondShiftLabel)),
              QStringLiteral("Vertikale Verschiebung 'HZ03' (m)"));
    ASSERT_NE(d.GetPreview(1), nullptr);
    // Three points of the course with two coordinates each.
    EXPECT_EQ(Vertices(d.GetPreview(1)).size(), 6u);
    d.SetDlgItemText(int(KxProfConnectDialog::kFirstShiftEdit), QStringLiteral("0.5"));
    // The first course point lies at offset -4, and the first shift lifts it from 100 to 100.5.
    // Index 1 is its y value.
    const KxPoint raised = sets[0]->sheet->UtmToPlan(-4.0, 100.5);
    EXPECT_NEAR(Vertices(d.GetPreview(1))[1], raised.y, 1e-9) << "a shift recomputes the course";
    d.GetDlgItemAs<kxw::ComboBox>(KxProfConnectDialog::kPriorityCombo)->UserSelect(1);
    d.SetDlgItemText(int(KxProfConnectDialog::kSecondShiftEdit), QStringLiteral("-0.25"));
    d.OnOK();
    // The plus sign belongs to the recorder's format, so a shift of -0.25 reads "+-0.25". Entry 1
    // of the priority combo arrives as lower1, and without a new horizon the target is "in place
    // 0".
    for (const KxConstructionSet* set : sets)
        EXPECT_EQ(set->connected, QStringList{QStringLiteral("HZ0+0.5 HZ3+-0.25 lower1 in place 0")});
}

TEST_F(KxProfLineConstructionTest, WithoutACourseCouplingAsksAndANewHorizonNeedsItsProject)
{
    KxConstructionSet* set = Plan(QStringLiteral("km 0+100"), 100.0);
    // Set before the dialog opens, so the course fails as soon as the second horizon is clicked.
    set->connects = 0;
    KxProfConnectDialog& d = OpenConnect(set);
    tagDRAWDESC* line = KxDrawBase::AllocElement(kDrawPolyline, 2);
    KxDrawBase::SetVertexCount(line, 2);
    KxDrawBase::SetHZCode(line, 0);
    set->sheet->AddElement(line, 0);
    d.CatchCoords(0.0, 0.0, 1.0, 1, nullptr, 0.0, line);
    // Code 0 is the mixed horizon, which is shown as "*" and not as a number.
    EXPECT_EQ(d.GetDlgItemText(int(KxProfConnectDialog::kCoupledEdit)), QStringLiteral("*"));
    EXPECT_EQ(d.HasCourse(), 0);
    feedback.AnswerNext(2);
    d.OnOK();
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.textId, KxProfConnectDialog::kNoCourseText);
    EXPECT_TRUE(set->connected.isEmpty());

    // Changing the flag alone does not refresh the dialog; the new shift in the next line makes it
    // compute the course again.
    set->connects = 1;
    d.SetDlgItemText(int(KxProfConnectDialog::kFirstShiftEdit), QStringLiteral("0.1"));
    ASSERT_EQ(d.HasCourse(), 1);
    Check(d, KxProfConnectDialog::kNewHorizonCheck, 1);
    d.OnNewHorizon();
    EXPECT_TRUE(d.GetDlgItem(int(KxProfConnectDialog::kDefineButton))->IsWindowEnabled());
    d.OnOK();
    EXPECT_TRUE(set->connected.isEmpty()) << "the chooser gave no project";
    set->chosen = &project;
    set->horizon = 7;
    // With a new horizon still undefined, this OnOK goes to the chooser and takes over horizon 7
    // without writing. The next OnOK does the coupling, so the user sees the target first.
    d.OnOK();
    EXPECT_TRUE(set->connected.isEmpty()) << "the chooser ran instead";
    EXPECT_EQ(d.GetDlgItemText(int(KxProfConnectDialog::kNewHorizonText)), QStringLiteral(" (HZ07)"));
    d.OnOK();
    EXPECT_EQ(set->connected, QStringList{QStringLiteral("HZ0+0.1 HZ0+0 lower0 new 7")});
}
