// The profile options offscreen over two alignments ("A1", "B2") with cross sections and a longitudinal profile, and
// a cross section whose alignment was deleted: the lists show the listed alignments' profiles with their
// selection, OK writes the checks into the profiles, OK with nothing checked says so and stays open, decimals above
// five fall back to five, distinguished alignment names disable the layer, and a mask differing only in letter
// case replaces the stored one.

#include "KxPlanAxisDoubles.h"

#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "plangen/ui/KxPlanProfilesDlg.h"
#include "platform/KxIds.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <functional>

namespace kxplanprofilesdlgtest
{
using kxplanaxisdoubles::AxisShape;
using kxplanaxisdoubles::MakeProfile;

// Each test passes Run a script that works the dialog while it is open. Run copies the dialog's
// results into the members below, so they can be checked once the dialog is gone.
class KxPlanProfilesDlgTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        for (const char* name : {"A1", "B2"}) {
            AxisShape axis;
            axis.name = QString::fromLatin1(name);
            content.axes.push_back(axis);
        }
        // The doubles installed below are made without arguments and work on the content this
        // global points to, so it is set before they are handed to the project.
        kxplanaxisdoubles::g_content = &content;
        // The tests address these profiles by position: 0 is B2, 1 is A1, 2 is the long section
        // and 3 belongs to WEG, which is not among the alignments. B2 stands before A1 so that
        // sorting in the list is visible.
        content.profiles.push_back(MakeProfile(QStringLiteral("B2"), KxProfile::kCrossSection, 12.5, {{-3, 12.5}, {3, 12.5}}));
        // Station 1010 differs from the 10 in the points, so the text 1+010.000 in the list can
        // only come from the profile's station.
        content.profiles.push_back(MakeProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 1010.0, {{-3, 10}, {3, 10}}));
        content.profiles.push_back(MakeProfile(QStringLiteral("A1"), KxProfile::kLongSection, 2.24, {{2.24, 0}, {2.24, 30}}));
        content.profiles.push_back(MakeProfile(QStringLiteral("WEG"), KxProfile::kCrossSection, 5.0, {{-3, 5}, {3, 5}}));
        // One profile starts deselected, so the lists have to show both states of the check.
        content.profiles[1]->Select(0);
        project.SetFacade(KxCoorFacadeKind::Axes, std::make_unique<kxplanaxisdoubles::ShapeAxes>());
        project.SetFacade(KxCoorFacadeKind::Profiles, std::make_unique<kxplanaxisdoubles::HeldProfiles>());
    }
    void TearDown() override
    {
        // Events still queued by the dialog are handled while the global still points to content;
        // only then is it cleared.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        kxplanaxisdoubles::g_content = nullptr;
    }
    // Opens the dialog, lets the script act on it and returns the result of DoModal. The script
    // has to end with a click that closes the dialog, because DoModal returns only then.
    int Run(const std::function<void(kxw::test::UiProbe&, KxPlanProfilesDlg&)>& script)
    {
        KxPlanProfilesDlg dialog(&project, nullptr, nullptr, plan, feedback);
        kxw::test::ModalDriver modal;
        // Registered before DoModal, which blocks: the script can only run from inside the modal
        // loop.
        modal.onModal(KxPlanProfilesDlg::kTemplateId, [&](kxw::test::UiProbe& ui) { script(ui, dialog); });
        const int result = dialog.DoModal();
        // Read after closing but before the dialog, a local object, is destroyed at the end of
        // this method.
        distinguish = dialog.GetDistinguish();
        masks = dialog.GetMasks();
        stored = dialog.Params();
        return result;
    }
    // Joins both columns and the check to one text per row, such as "B2|0+012.500|1", so a whole
    // list is compared at once, including its order.
    static QStringList Rows(KxListCtrl& list)
    {
        QStringList rows;
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows << list.GetItemText(row, 0) + u'|' + list.GetItemText(row, 1) + u'|' +
                        QString::number(list.GetCheck(row));
        return rows;
    }

    kxplanaxisdoubles::Content content;
    KxCoorBase project;
    KxPlanSettings plan;
    KxRecordingFeedback feedback;
    // -1 is neither off nor on, so a value that was not taken from the dialog is noticed.
    int distinguish = -1;
    std::array<QString, 3> masks;
    KxPlanProfilesParams stored;
};
} // namespace kxplanprofilesdlgtest

using kxplanprofilesdlgtest::KxPlanProfilesDlgTest;

TEST_F(KxPlanProfilesDlgTest, TheListsShowTheListedAlignmentsProfilesAndOkWritesTheirChecks)
{
    QStringList cross;
    QStringList lengthwise;
    const int result = Run([&](kxw::test::UiProbe& ui, KxPlanProfilesDlg& dialog) {
        // The rows are taken before the checks change, so they show the selection as it was loaded
        // from the profiles.
        cross = Rows(*dialog.GetCrossList());
        lengthwise = Rows(*dialog.GetLongList());
        // Rows are sorted by name and the profiles are not: row 0 is A1, profile 1, and row 1 is
        // B2, profile 0. Both checks are turned round, so writing them back by row number instead
        // of by profile would fail.
        dialog.GetCrossList()->SetCheck(0, 1);
        dialog.GetCrossList()->SetCheck(1, 0);
        ui.click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(cross, (QStringList{"A1|1+010.000|0", "B2|0+012.500|1"})) << "sorted by name; WEG has no alignment";
    EXPECT_EQ(lengthwise, (QStringList{"A1|2.2|1"})) << "the first point's offset, %.1f";
    EXPECT_EQ(content.profiles[1]->IsSelected(), 1);
    EXPECT_EQ(content.profiles[0]->IsSelected(), 0);
    EXPECT_EQ(content.profiles[3]->IsSelected(), 1) << "a profile without its alignment keeps its selection";
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxPlanProfilesDlgTest, NothingCheckedIsRefusedTheDialogStaysAndTheProfilesAreDeselected)
{
    bool stayed = false;
    const int result = Run([&](kxw::test::UiProbe& ui, KxPlanProfilesDlg& dialog) {
        // Both lists have to be cleared, since one checked row in either of them is enough for OK.
        for (KxListCtrl* list : {dialog.GetCrossList(), dialog.GetLongList()})
            for (int row = 0; row < list->GetItemCount(); ++row)
                list->SetCheck(row, 0);
        ui.click(IDOK);
        // Recorded inside the script, while the dialog is still open: OK must have left it
        // standing and brought exactly one message.
        stayed = ui.has(IDOK) && feedback.Questions().size() == 1;
        // The refused OK left the dialog open, so a second click has to end it.
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("PlanDlg"));
    // The selection was already written by the refused OK, and Cancel does not bring it back. The
    // loop stops before profile 3, which has no row in the lists.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(content.profiles[std::size_t(i)]->IsSelected(), 0) << i;
}

TEST_F(KxPlanProfilesDlgTest, DecimalsAboveFiveFallBackAndTheSettingsAreStored)
{
    Run([&](kxw::test::UiProbe& ui, KxPlanProfilesDlg&) {
        ui.type(KxPlanProfilesDlg::kDecimalsEdit, QStringLiteral("6"));
        // The edit corrects itself while typing; the value is already 5 before OK is pressed.
        EXPECT_EQ(ui.text(KxPlanProfilesDlg::kDecimalsEdit), QStringLiteral("5"));
        ui.select(KxPlanProfilesDlg::kPlacementCombo, 1);
        ui.type(KxPlanProfilesDlg::kSizeEdit, QStringLiteral("2.5"));
        // OK is accepted because B2 and the long section are still checked from SetUp.
        ui.click(IDOK);
    });
    EXPECT_EQ(stored.fractal, 5);
    EXPECT_EQ(stored.typet, 1);
    // 0 and the empty text differ from the expected values, so a key that was not stored fails the
    // test. The decimals are stored as a number, the size as text.
    int fractal = 0;
    QString size;
    app.GetPersist()->LoadKey(1, QStringLiteral("PlanProfilesDialog"), QStringLiteral("FRACTAL"), &fractal);
    app.GetPersist()->LoadKey(1, QStringLiteral("PlanProfilesDialog"), QStringLiteral("SIZE"), &size);
    EXPECT_EQ(fractal, 5);
    EXPECT_EQ(size, QStringLiteral("2.5"));
}

TEST_F(KxPlanProfilesDlgTest, DistinguishedNamesDisableTheLayerAndAMaskOfOtherCaseReplacesTheStoredOne)
{
    plan.useMask[KxPlanSettings::Profiles] = 1;
    // Differs from the text typed below in letter case only. A comparison that ignores case would
    // take the two as equal and keep the old mask.
    plan.masks[KxPlanSettings::ProfileTextMask] = QStringLiteral("st_*");
    Run([&](kxw::test::UiProbe& ui, KxPlanProfilesDlg& dialog) {
        EXPECT_TRUE(ui.enabled(KxPlanProfilesDlg::kLayerButton));
        // "PROFILE" is not in the fixture's layer table: the table's substitute is shown.
        EXPECT_FALSE(ui.text(KxPlanProfilesDlg::kPreview).isEmpty());
        // With distinguished names each alignment determines its own layer, so the choice of a
        // single layer is disabled and its preview emptied, while the masks stay open for editing.
        ui.click(KxPlanProfilesDlg::kDistinguishCheck);
        EXPECT_FALSE(ui.enabled(KxPlanProfilesDlg::kLayerButton));
        EXPECT_EQ(ui.text(KxPlanProfilesDlg::kPreview), QString());
        EXPECT_TRUE(ui.enabled(KxPlanProfilesDlg::kMaskList));
        // Row 1 is the mask for the texts, the same index as in masks below; column 1 holds its
        // editable text.
        dialog.GetMaskList()->SetItemText(1, 1, QStringLiteral("ST_*"));
        ui.click(IDOK);
    });
    EXPECT_EQ(distinguish, 1);
    EXPECT_EQ(masks[1], QStringLiteral("ST_*"));
}
