// The profile point task: the mask of each reference, a point moved by its mask in the ticked stations, renamed in
// place with both shifts 0, the stored reference of an Elling point, the point type only on the mixed horizon, and
// the profile line removal task in the ticked stations, all or nothing.

#include "profile/ui/KxProfPointEditDialog.h"
#include "profile/ui/KxProfRemoveDialog.h"

#include "KxEditProfTestSupport.h"
#include "platform/KxCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxprofpointeditdialogtest
{
using kxeditproftest::KxEditProfileSet;

class KxProfPointEditDialogTest : public kxeditproftest::KxEditProfFixture
{
protected:
    void TearDown() override
    {
        edit.reset();
        remove.reset();
        KxEditProfFixture::TearDown();
    }
    KxProfPointEditDialog& OpenEdit(KxEditProfileSet* set, int point)
    {
        edit = std::make_unique<KxProfPointEditDialog>(nullptr, set->sheet, set->GetProfile(0), point, &doc);
        edit->SetFeedback(&feedback);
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
    const Case cases[] = {{0, 0, "L3"}, {0, 1, "A1"}, {0, 2, "R1"}, {0, 3, ""}, {1, 0, "S2"}, {1, 1, "E1"}, {1, 2, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elling << '/' << c.reference);
        EXPECT_EQ(KxProfPointEditDialog::MaskOfReference(c.elling, c.reference, QStringLiteral("L3"),
                                                         QStringLiteral("R1"), QStringLiteral("A1"),
                                                         QStringLiteral("S2"), QStringLiteral("E1")),
                  QString::fromUtf8(c.mask));
    }
}

TEST_F(KxProfPointEditDialogTest, APointMovesByItsMaskInTheTickedStations)
{
    std::vector<KxEditProfileSet*> sets = ThreeStations();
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
    for (const KxEditProfileSet* set : sets)
        EXPECT_EQ(set->replaced, QStringList{QStringLiteral("L3 0.5 -0.25 P2")});
    EXPECT_EQ(Points(sets), (std::vector<int>{1, 1, 1}));
}

TEST_F(KxProfPointEditDialogTest, WithBothShiftsZeroThePointIsRenamedInPlace)
{
    std::vector<KxEditProfileSet*> sets = ThreeStations();
    KxProfPointEditDialog& d = OpenEdit(sets[1], 0);
    d.SetDlgItemText(int(KxEditProfDialog::kPointNameEdit), QStringLiteral("  B7 "));
    d.OnOK();
    // No row ticked: the selected row's station alone.
    EXPECT_TRUE(sets[0]->replaced.isEmpty());
    EXPECT_EQ(sets[1]->replaced, QStringList{QStringLiteral("L1 0 0 B7")});
    EXPECT_TRUE(sets[2]->replaced.isEmpty());
}

TEST_F(KxProfPointEditDialogTest, AnEllingPointWithAStoredRightReferenceOpensWithStart)
{
    std::vector<KxEditProfileSet*> sets = ThreeStations();
    KxProfPointEditDialog& first = OpenEdit(sets[0], 2);
    References(first)->UserSelect(2);
    EXPECT_EQ(first.GetReference(), 2);
    EXPECT_EQ(first.GetDlgItemText(int(KxProfPointEditDialog::kMaskLabel)), QStringLiteral("R1"));
    first.OnOK();
    edit.reset();

    KxEditProfileSet* elling = AddPlan(QStringLiteral("km 0+160"), 160.0);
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
    sets[2]->refuses = 1;
    remove->OnOK();
    EXPECT_EQ(Points(sets), (std::vector<int>{0, 0, 0}));

    sets[2]->refuses = 0;
    remove = std::make_unique<KxProfRemoveDialog>(nullptr, sets[0]->sheet, sets[0]->GetProfile(0), 0, -1, &doc);
    ASSERT_TRUE(remove->Create(KxProfRemoveDialog::kDialogId, nullptr));
    CheckAllRows(*remove);
    remove->OnOK();
    EXPECT_EQ(Points(sets), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(sets[2]->removed.back(), QStringLiteral("0/-1"));
    // The plans give their profiles up after an edit: the dialog ending afterwards leaves them alone.
    sets[0]->profiles[0] = kxeditproftest::Section(&axes, 100.0, {{-4.0, 100.0}, {4.0, 100.0}});
    remove.reset();

    KxProfRemoveDialog elling(nullptr, sets[0]->sheet, sets[0]->GetProfile(0), -2, 3, &doc);
    EXPECT_EQ(elling.InfoText(),
              QStringLiteral("Bitte wählen Sie die Stationen aus, in denen die Elling-Linie EP02 (3) "
                             "gelöscht werden soll."));
}
