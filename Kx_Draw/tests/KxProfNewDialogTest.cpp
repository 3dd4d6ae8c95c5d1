// The new profile line task: the reference mask by the line kind, "Zu Punkt" forcing "Über Punkt", the chooser
// opening while no project is chosen, a new horizon placed by a reference point in the ticked stations, a horizon in
// use refused with 11654 and an Elling position in use taking the next free sub-number with 11655.

#include "profile/ui/KxProfNewDialog.h"

#include "KxEditProfTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxprofnewdialogtest
{
using kxeditproftest::KxEditProfileSet;

// Sets up three stations that share one project and opens the dialog on the first sheet. Tests
// fill the controls, run ChooseAndCommit and compare what every set has recorded, so a change that
// reaches just some stations is noticed.
class KxProfNewDialogTest : public kxeditproftest::KxEditProfFixture
{
protected:
    void SetUp() override
    {
        KxEditProfFixture::SetUp();
        project.SetName(QStringLiteral("Musterhausen"), 1, 0);
        sets = ThreeStations();
        for (KxEditProfileSet* set : sets)
            set->chosen = &project;
        dialog = std::make_unique<KxProfNewDialog>(nullptr, sets[0]->sheet, &doc);
        dialog->SetFeedback(&feedback);
        ASSERT_TRUE(dialog->Create(KxProfNewDialog::kDialogId, nullptr));
    }
    void TearDown() override
    {
        // The dialog works on the sheet and the document of the base fixture, so it is destroyed
        // before they are torn down.
        dialog.reset();
        KxEditProfFixture::TearDown();
    }
    kxw::ComboBox* Combo(unsigned id) const { return dialog->GetDlgItemAs<kxw::ComboBox>(int(id)); }
    /// OK without a project opens the chooser, which answers the project; the second OK commits.
    void ChooseAndCommit()
    {
        dialog->OnOK();
        ASSERT_TRUE(dialog->GetSafeHwnd());
        // The stations are ticked between the two OKs, while the dialog is still open. The second
        // OK then works on all three.
        CheckAllRows(*dialog);
        dialog->OnOK();
    }
    // Gives one entry per station in the order of `sets`; a station that received no line
    // contributes an empty list.
    std::vector<QStringList> Lines() const
    {
        std::vector<QStringList> lines;
        for (const KxEditProfileSet* set : sets)
            lines.push_back(set->lines);
        return lines;
    }

    KxCoorBase project;
    std::vector<KxEditProfileSet*> sets;
    std::unique_ptr<KxProfNewDialog> dialog;
};
} // namespace kxprofnewdialogtest

using namespace kxprofnewdialogtest;

TEST_F(KxProfNewDialogTest, ANewHorizonIsPlacedByAReferencePointInTheTickedStations)
{
    kxw::ComboBox* distModes = Combo(KxEditProfDialog::kDistModeCombo);
    kxw::ComboBox* elevModes = Combo(KxEditProfDialog::kElevModeCombo);
    ASSERT_NE(distModes, nullptr);
    ASSERT_NE(elevModes, nullptr);
    EXPECT_EQ(Combo(KxEditProfDialog::kRefMaskCombo)->GetText(), QStringLiteral("L1"));
    ASSERT_EQ(distModes->GetCount(), 2);
    // Choosing the second distance mode refills the elevation modes: one entry is left, so
    // distance and elevation are both taken from a point.
    distModes->UserSelect(1);
    ASSERT_EQ(elevModes->GetCount(), 1);
    EXPECT_EQ(elevModes->GetLBText(0), QStringLiteral("Über Punkt"));
    dialog->SetDlgItemText(int(KxEditProfDialog::kDistEdit), QStringLiteral("1.5"));
    dialog->SetDlgItemText(int(KxEditProfDialog::kElevEdit), QStringLiteral("-0.5"));
    EXPECT_EQ(dialog->GetLastPoint().x, 11.5);
    // The preview already exists before any OK, so typing into the fields is enough to produce it.
    EXPECT_NE(dialog->GetPreview(3), nullptr);

    ChooseAndCommit();
    const QStringList line{QStringLiteral("5/-1 1.5 -0.5 2/2 0/-1 L1 1")};
    EXPECT_EQ(Lines(), (std::vector<QStringList>{line, line, line}));
    EXPECT_EQ(Points(sets), (std::vector<int>{1, 1, 1}));
}

TEST_F(KxProfNewDialogTest, AHorizonInUseInATickedStationIsRefused)
{
    // Only the second station uses horizon 5, yet none of the three may receive a point. The check
    // has to cover all ticked stations before the first one is changed.
    sets[1]->usedHorizon = 5;
    ChooseAndCommit();
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.textId, KxEditProfDialog::kHorizonUsedText);
    EXPECT_EQ(Points(sets), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(dialog->GetSafeHwnd());
}

TEST_F(KxProfNewDialogTest, AnEllingPositionInUseTakesTheNextFreeSubNumber)
{
    dialog->CheckRadioButton(KxEditProfDialog::kHorizonRadio, KxEditProfDialog::kEllingRadio,
                             KxEditProfDialog::kEllingRadio);
    // CheckRadioButton sets the buttons without telling the dialog, so the handler is called by
    // hand.
    dialog->OnLineKind();
    EXPECT_EQ(dialog->GetLineKind(), 1);
    // Only the third station has position 2, with sub-numbers 1 and 2. The next free one, 3, is
    // used in all three stations so that the line carries the same number throughout, hence -2/3
    // everywhere.
    sets[2]->usedPosition = 2;
    sets[2]->usedSubs = {1, 2};
    ChooseAndCommit();
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.textId, KxEditProfDialog::kEllingUsedText);
    const QStringList line{QStringLiteral("-2/3 0 0 0/0 0/-1 L1 1")};
    EXPECT_EQ(Lines(), (std::vector<QStringList>{line, line, line}));
}
