// The profile point task: the mask of each reference, a point moved by its mask in the ticked stations, renamed in
// place with both shifts 0, the stored reference of an Elling point, the point type only on the mixed horizon, and
// the profile line removal task in the ticked stations, all or nothing.

#include "profile/ui/KxProfPointEditDialog.h"
#include "profile/ui/KxProfDelPointsDialog.h"
#include "profile/ui/KxProfRemoveDialog.h"
#include "profile/ui/KxProfRenameDialog.h"

#include "KxEditProfTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxprofpointeditdialogtest
{
using kxeditproftest::KxEditProfileSet;

class KxProfPointEditDialogTest : public kxeditproftest::KxEditProfFixture
{
protected:
    // Both dialogs were given `&doc`, and the pointer to `feedback` where it was set, so they are
    // destroyed before the base fixture takes its own state down.
    void TearDown() override
    {
        edit.reset();
        remove.reset();
        KxEditProfFixture::TearDown();
    }
    // `point` is the zero-based index in the profile, while the masks count from one: index 2
    // opens as "L3", index 0 as "L1". The reference returned points into `edit` and dangles after
    // the next OpenEdit or `edit.reset()`. The new dialog is constructed before the assignment
    // destroys the old one, so a test that needs the first one gone beforehand has to reset `edit`
    // itself.
    KxProfPointEditDialog& OpenEdit(KxEditProfileSet* set, int point)
    {
        edit = std::make_unique<KxProfPointEditDialog>(nullptr, set->sheet, set->GetProfile(0), point, &doc);
        edit->SetFeedback(&feedback);
        // EXPECT and not ASSERT, because the fatal form of gtest returns without a value and does
        // not compile in a function that returns a reference.
        EXPECT_TRUE(edit->Create(KxProfPointEditDialog::kDialogId, nullptr));
        return *edit;
    }
    static kxw::ComboBox* References(KxProfPointEditDialog& d)
    {
        return d.GetDlgItemAs<kxw::ComboBox>(KxProfPointEditDialog::kReferenceCombo);
    }

    std::unique_ptr<KxProfPointEditDialog> edit;
    std::unique_ptr<KxProfRemoveDialog> remove;
};
} // namespace kxprofpointeditdialogtest

using namespace kxprofpointeditdialogtest;

TEST_F(KxProfPointEditDialogTest, EachReferenceGivesItsMask)
{
    struct Case
    {
        int elling, reference;
        const char* mask;
    };
    // The reference is a position in the list offered for that kind of line, so the same number
    // means different things: 1 is "A1" on a horizon but "E1" on an Elling line. A horizon has
    // three references and an Elling line two. The first number past the end, 3 or 2, gives an
    // empty mask.
    const Case cases[] = {{0, 0, "L3"}, {0, 1, "A1"}, {0, 2, "R1"}, {0, 3, ""}, {1, 0, "S2"}, {1, 1, "E1"}, {1, 2, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elling << '/' << c.reference);
        // The names are passed in the order left, right, axis, start, end, which is not the order
        // of the reference numbers. Reference 1 of a horizon therefore has to pick the third name,
        // "A1", and reference 2 the second, "R1". Five distinct texts make a mix-up visible.
        EXPECT_EQ(KxProfPointEditDialog::MaskOfReference(c.elling, c.reference, QStringLiteral("L3"),
                                                         QStringLiteral("R1"), QStringLiteral("A1"),
                                                         QStringLiteral("S2"), QStringLiteral("E1")),
                  QString::fromUtf8(c.mask));
    }
}

TEST_F(KxProfPointEditDialogTest, APointMovesByItsMaskInTheTickedStations)
{
    std::vector<KxEditProfileSet*> sets = ThreeStations();
    // Nothing is typed before the checks below, so they describe the state the dialog opens in:
    // the left reference, the mask of the third point from the left, its old distance of 4.0 and a
    // shift of zero.
    KxProfPointEditDialog& d = OpenEdit(sets[0], 2);
    kxw::ComboBox* references = References(d);
    ASSERT_NE(references, nullptr);
    ASSERT_EQ(references->GetCount(), 3);
    EXPECT_EQ(references->GetLBText(references->GetCurSel()), QStringLiteral("Links"));
    EXPECT_EQ(d.GetDlgItemText(int(KxProfPointEditDialog::kMaskLabel)), QStringLiteral("L3"));
    EXPECT_EQ(d.GetOldPosition().x, 4.0);
    EXPECT_EQ(d.GetDlgItemText(int(KxProfPointEditDialog::kDistShiftEdit)), QStringLiteral("0.0000"));
    EXPECT_EQ(d.GetDlgItemText(int(KxProfPointEditDialog::kDistShiftLabel)),
              QStringLiteral("&Verschiebung des Abstands (m)"));
    EXPECT_TRUE(d.GetDlgItem(int(KxEditProfDialog::kPointTypeButton))->IsWindowEnabled());
    EXPECT_NE(d.GetPreview(3), nullptr);

    d.SetDlgItemText(int(KxProfPointEditDialog::kDistShiftEdit), QStringLiteral("0.5"));
    d.SetDlgItemText(int(KxProfPointEditDialog::kHeightShiftEdit), QStringLiteral("-0.25"));
    CheckAllRows(d);
    d.OnOK();
    // One entry for each station, made of the mask, the distance shift, the height shift and the
    // point name. "P2" was not typed in here; it is the name already standing in the dialog. The
    // same mask "L3" is handed to all three stations, not a point index.
    for (const KxEditProfileSet* set : sets)
        EXPECT_EQ(set->replaced, QStringList{QStringLiteral("L3 0.5 -0.25 P2")});
    // Points gives one number per station, in the order of `sets`. In these tests it rises by one
    // with an OK that goes through and stays as it was when the OK is refused or declined.
    EXPECT_EQ(Points(sets), (std::vector<int>{1, 1, 1}));
}

TEST_F(KxProfPointEditDialogTest, WithBothShiftsZeroThePointIsRenamedInPlace)
{
    std::vector<KxEditProfileSet*> sets = ThreeStations();
    KxProfPointEditDialog& d = OpenEdit(sets[1], 0);
    // The blanks around the name are deliberate: the station has to receive "B7" without them. The
    // two shift fields are left alone and go through as 0, which the entry "L1 0 0 B7" shows.
    d.SetDlgItemText(int(KxEditProfDialog::kPointNameEdit), QStringLiteral("  B7 "));
    d.OnOK();
    // No row ticked: the selected row's station alone.
    EXPECT_TRUE(sets[0]->replaced.isEmpty());
    EXPECT_EQ(sets[1]->replaced, QStringList{QStringLiteral("L1 0 0 B7")});
    EXPECT_TRUE(sets[2]->replaced.isEmpty());
}

// The reference confirmed in one dialog outlives it and is offered to the next. Here the stored
// number 2 is valid for the three references of a horizon but lies past the two of an Elling line,
// so the second dialog has to fall back to its first entry, "Start", instead of selecting nothing.
TEST_F(KxProfPointEditDialogTest, AnEllingPointWithAStoredRightReferenceOpensWithStart)
{
    std::vector<KxEditProfileSet*> sets = ThreeStations();
    KxProfPointEditDialog& first = OpenEdit(sets[0], 2);
    References(first)->UserSelect(2);
    EXPECT_EQ(first.GetReference(), 2);
    // It is still the point with index 2, now counted from the other end: the last of three points
    // is "L3" from the left and "R1" from the right.
    EXPECT_EQ(first.GetDlgItemText(int(KxProfPointEditDialog::kMaskLabel)), QStringLiteral("R1"));
    first.OnOK();
    // The first dialog is destroyed here, before the second is built, so the reference can't come
    // from an object that is still open.
    edit.reset();

    KxEditProfileSet* elling = AddPlan(QStringLiteral("km 0+160"), 160.0);
    // The section is put in place before OpenEdit, which hands the set's profile 0 to the dialog.
    // Index 1, the middle point, then counts as "S2" from the start.
    elling->profiles[0] = kxeditproftest::Section(&axes, 160.0, {{0.0, 100.0}, {2.0, 101.0}, {4.0, 100.0}}, 2);
    KxProfPointEditDialog& d = OpenEdit(elling, 1);
    kxw::ComboBox* references = References(d);
    ASSERT_EQ(references->GetCount(), 2);
    EXPECT_EQ(references->GetLBText(references->GetCurSel()), QStringLiteral("Start"));
    EXPECT_EQ(d.GetDlgItemText(int(KxProfPointEditDialog::kMaskLabel)), QStringLiteral("S2"));
    EXPECT_FALSE(d.GetDlgItem(int(KxEditProfDialog::kPointTypeButton))->IsWindowEnabled());
}

TEST_F(KxProfPointEditDialogTest, ALineIsRemovedInTheTickedStationsOrInNone)
{
    std::vector<KxEditProfileSet*> sets = ThreeStations();
    remove = std::make_unique<KxProfRemoveDialog>(nullptr, sets[0]->sheet, sets[0]->GetProfile(0), 0, -1, &doc);
    remove->SetFeedback(&feedback);
    ASSERT_TRUE(remove->Create(KxProfRemoveDialog::kDialogId, nullptr));
    EXPECT_EQ(remove->GetDlgItemText(int(KxProfRemoveDialog::kInfoText)),
              QStringLiteral("Bitte wählen Sie die Stationen aus, in denen die Horizontlinie HZ00 gelöscht werden "
                             "soll."));
    CheckAllRows(*remove);
    // The last of the three stations is the one that refuses, so the two before it would show a
    // change if the stations were edited one by one without regard to the others. All three have
    // to stay at 0.
    sets[2]->refuses = 1;
    remove->OnOK();
    EXPECT_EQ(Points(sets), (std::vector<int>{0, 0, 0}));

    sets[2]->refuses = 0;
    // The task is run again with a new dialog on the same line, now with no station refusing. The
    // assignment destroys the earlier dialog once the new one has been constructed.
    remove = std::make_unique<KxProfRemoveDialog>(nullptr, sets[0]->sheet, sets[0]->GetProfile(0), 0, -1, &doc);
    ASSERT_TRUE(remove->Create(KxProfRemoveDialog::kDialogId, nullptr));
    CheckAllRows(*remove);
    remove->OnOK();
    EXPECT_EQ(Points(sets), (std::vector<int>{1, 1, 1}));
    // The entry holds the line number and the sub-line, the same 0 and -1 the dialog was
    // constructed with.
    EXPECT_EQ(sets[2]->removed.back(), QStringLiteral("0/-1"));
    // The plans give their profiles up after an edit: the dialog ending afterwards leaves them alone.
    sets[0]->profiles[0] = kxeditproftest::Section(&axes, 100.0, {{-4.0, 100.0}, {4.0, 100.0}});
    remove.reset();

    KxProfRemoveDialog elling(nullptr, sets[0]->sheet, sets[0]->GetProfile(0), -2, 3, &doc);
    EXPECT_EQ(elling.InfoText(),
              QStringLiteral("Bitte wählen Sie die Stationen aus, in denen die Elling-Linie EP02 (3) "
                             "gelöscht werden soll."));
}

namespace kxprofpointeditdialogtest
{
/// The rename task on the first plan's horizon line (or Elling line).
class KxProfRenameDialogTest : public KxProfPointEditDialogTest
{
protected:
    void SetUp() override
    {
        KxProfPointEditDialogTest::SetUp();
        project.SetName(QStringLiteral("Musterhausen"), 1, 0);
        sets = ThreeStations();
        // `chosen` and `horizon` are what a test prepares on a station before OnDefine is called;
        // the project is the same for all three.
        for (KxEditProfileSet* set : sets)
            set->chosen = &project;
    }
    void TearDown() override
    {
        rename.reset();
        KxProfPointEditDialogTest::TearDown();
    }
    // A second call replaces `rename`, so a reference from an earlier call must not be used
    // afterwards.
    KxProfRenameDialog& Open(int lineNo, int lineSub)
    {
        rename = std::make_unique<KxProfRenameDialog>(nullptr, sets[0]->sheet, &doc, sets[0]->GetProfile(0), lineNo,
                                                      lineSub);
        rename->SetFeedback(&feedback);
        EXPECT_TRUE(rename->Create(KxProfRenameDialog::kDialogId, nullptr));
        return *rename;
    }
    // Reads the dialog held in `rename`, so Open must have run first.
    bool OkEnabled() const { return rename->GetDlgItem(IDOK)->IsWindowEnabled(); }

    KxCoorBase project;
    std::vector<KxEditProfileSet*> sets;
    std::unique_ptr<KxProfRenameDialog> rename;
};
} // namespace kxprofpointeditdialogtest

TEST_F(KxProfRenameDialogTest, OkWaitsForTheChoiceOfTheKindShown)
{
    KxProfRenameDialog& d = Open(0, -1);
    EXPECT_FALSE(OkEnabled());
    EXPECT_TRUE(d.GetDlgItemText(int(KxEditProfDialog::kHorizonText)).isEmpty());
    EXPECT_TRUE(d.GetDlgItemText(int(KxEditProfDialog::kPositionText)).isEmpty());
    // The choice is prepared on the station first and fetched by OnDefine. Until then both texts
    // are empty and OK is disabled.
    sets[0]->horizon = 0;
    d.OnDefine();
    EXPECT_EQ(d.GetDlgItemText(int(KxEditProfDialog::kHorizonText)), QStringLiteral("Gemischt"));
    EXPECT_TRUE(OkEnabled());
    d.CheckRadioButton(KxEditProfDialog::kHorizonRadio, KxEditProfDialog::kEllingRadio, KxEditProfDialog::kEllingRadio);
    // The handler is called by hand after the radio buttons are set. The Elling kind has no choice
    // yet, so OK goes off; going back to the horizon turns it on again without another OnDefine,
    // so the earlier choice has to survive the switch.
    d.OnRenameLineKind();
    EXPECT_FALSE(OkEnabled());
    d.CheckRadioButton(KxEditProfDialog::kHorizonRadio, KxEditProfDialog::kEllingRadio,
                       KxEditProfDialog::kHorizonRadio);
    d.OnRenameLineKind();
    EXPECT_TRUE(OkEnabled());
}

TEST_F(KxProfRenameDialogTest, AHorizonIsRenamedWithoutAQuestionAnEllingLineAfterOne)
{
    sets[0]->horizon = 0;
    KxProfRenameDialog& d = Open(0, -1);
    d.OnDefine();
    CheckAllRows(d);
    d.OnOK();
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(Points(sets), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(sets[2]->renamed, QStringList{QStringLiteral("0/-1")});

    KxProfRenameDialog& elling = Open(-2, 1);
    EXPECT_EQ(elling.GetDlgItemText(int(KxProfRenameDialog::kKindLabel)), QStringLiteral("Elling-Position"));
    // A new dialog starts without a choice, so OnDefine is needed again although the first dialog
    // already had one.
    elling.OnDefine();
    CheckAllRows(elling);
    // The answer -2 declines the question: the counts stay at 1 from the horizon run and the
    // dialog keeps its window, so OK can be pressed again.
    feedback.AnswerNext(-2);
    elling.OnOK();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().back().question.textId, KxProfRenameDialog::kEllingToHorizonText);
    EXPECT_EQ(Points(sets), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(elling.GetSafeHwnd());
    // "&Weiter": the position's lines, all sub-lines of it, become the horizon.
    feedback.AnswerNext(1);
    elling.OnOK();
    EXPECT_EQ(sets[2]->renamed.back(), QStringLiteral("-1/2"));
    EXPECT_EQ(Points(sets), (std::vector<int>{2, 2, 2}));
}

namespace kxprofpointeditdialogtest
{
/// The point deletion task on a horizon of five points (L1 .. L5 from the left) in three stations.
class KxProfDelPointsDialogTest : public KxProfPointEditDialogTest
{
protected:
    void SetUp() override
    {
        KxProfPointEditDialogTest::SetUp();
        // With five points, index i is L(i+1) from the left and R(5-i) from the right: index 1 is
        // L2 and R4, index 3 is L4 and R2.
        const std::vector<KxPoint> five{{-4.0, 100.0}, {-2.0, 100.2}, {0.0, 100.5}, {2.0, 100.2}, {4.0, 100.0}};
        for (double station : {100.0, 120.0, 140.0})
            sets.push_back(AddPlan(QStringLiteral("km 0+%1").arg(station), station, five));
    }
    void TearDown() override
    {
        deletion.reset();
        KxProfPointEditDialogTest::TearDown();
    }
    // `point` is the zero-based index of the picked point, or -1 for none, in which case the pick
    // mask starts at "L1".
    KxProfDelPointsDialog& Open(std::int64_t point)
    {
        deletion = std::make_unique<KxProfDelPointsDialog>(nullptr, sets[0]->sheet, sets[0]->GetProfile(0), 0, -1, &doc,
                                                           point);
        deletion->SetFeedback(&feedback);
        EXPECT_TRUE(deletion->Create(KxProfDelPointsDialog::kDialogId, nullptr));
        return *deletion;
    }
    // One list per station in the order of `sets`, so a single comparison covers what was deleted
    // and where.
    std::vector<QStringList> Deleted() const
    {
        std::vector<QStringList> deleted;
        for (const KxEditProfileSet* set : sets)
            deleted.push_back(set->deleted);
        return deleted;
    }

    std::vector<KxEditProfileSet*> sets;
    std::unique_ptr<KxProfDelPointsDialog> deletion;
};
} // namespace kxprofpointeditdialogtest

TEST_F(KxProfDelPointsDialogTest, APickedPointIsCopiedIntoTheRangeByTheFirstOkAndDeletedByTheSecond)
{
    KxProfDelPointsDialog& d = Open(1);
    EXPECT_EQ(d.GetDlgItemText(int(KxProfDelPointsDialog::kLineGroup)), QStringLiteral("Horizontlinie HZ00"));
    EXPECT_EQ(d.GetPickMask(), QStringLiteral("L2"));
    EXPECT_TRUE(d.GetRange().isEmpty());
    CheckAllRows(d);
    d.OnOK();
    EXPECT_EQ(d.GetRange(), QStringLiteral("L2"));
    EXPECT_EQ(d.GetPointList().GetSize(), 1);
    // The first OK found the range empty and only filled it with the pick mask; no station has
    // changed although all rows are ticked.
    EXPECT_EQ(Points(sets), (std::vector<int>{0, 0, 0}));
    d.OnOK();
    const QStringList one{QStringLiteral("L2")};
    EXPECT_EQ(Deleted(), (std::vector<QStringList>{one, one, one}));
}

TEST_F(KxProfDelPointsDialogTest, ALowerCaseRangeDeletesItsPointsAndARangeWithoutPointsIsAskedAbout)
{
    KxProfDelPointsDialog& d = Open(-1);
    EXPECT_EQ(d.GetPickMask(), QStringLiteral("L1"));
    // "l9" is well formed but lies beyond the five points. The point list follows the text at
    // once, without an OK, and is empty.
    d.SetDlgItemText(int(KxEditProfDialog::kRangeEdit), QStringLiteral("l9"));
    EXPECT_EQ(d.GetPointList().GetSize(), 0);
    feedback.AnswerNext(-2);
    d.OnOK();
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.textId, KxProfDelPointsDialog::kNoRangePointText);
    EXPECT_EQ(Points(sets), (std::vector<int>{0, 0, 0}));

    d.SetDlgItemText(int(KxEditProfDialog::kRangeEdit), QStringLiteral("l2-r2"));
    // "l2-r2" runs from index 1 to index 3, the second point from the right of five, so it covers
    // 1, 2 and 3. The stations receive the range in capitals, as "L2-R2".
    ASSERT_EQ(d.GetPointList().GetSize(), 3);
    EXPECT_EQ(d.GetPointList()[0], 1u);
    EXPECT_EQ(d.GetPointList()[2], 3u);
    CheckAllRows(d);
    d.OnOK();
    const QStringList range{QStringLiteral("L2-R2")};
    EXPECT_EQ(Deleted(), (std::vector<QStringList>{range, range, range}));
}
