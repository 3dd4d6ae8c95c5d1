// The layer-name options offscreen: values taken from the plan settings and from a calling theme dialog, the
// flags and masks given back with their change flags, a mask edited for one theme kept over a theme switch, and
// the numbers of possible layers.

#include "KxPlanTestSupport.h"

#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "list/ui/KxListCtrl.h"
#include "plangen/ui/KxPlanCotesDlg.h"
#include "plangen/ui/KxPlanDialog.h"
#include "plangen/ui/KxPlanLinesDlg.h"
#include "plangen/ui/KxPlanOptionDlg.h"
#include "plangen/ui/KxPlanPointsDlg.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QWidget>
#include <vector>

namespace kxplanoptiondlgtest
{
// Drives the layer-name options dialog without a visible desktop and compares what it shows with
// what it hands back. A test changes the plan settings, builds a dialog from them with the project
// and its two row tables, and passes a script to Run, which plays it on the open dialog. The
// script reads or edits the lists and ends the dialog with a click. After that the change flags,
// Settings and WritePlanWide tell which values left the dialog. The last test reaches this dialog
// and three others through the buttons of the plan dialog instead.
class KxPlanOptionDlgTest : public kxplantest::KxPlanFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because both row tables are computed from its project.
        KxPlanFixture::SetUp();
        KxPlanTypeTables::CalcPointTypes(pointRows, project, -2, 1.0, 1, 1);
        lineRows = KxPlanTypeTables::BuildLineTable(project);
    }
    /// Runs the dialog of the mode; its result.
    int Run(KxPlanOptionDlg& dialog, const std::function<void(kxw::test::UiProbe&)>& script)
    {
        // The script has to be registered before DoModal, which returns only once the dialog has
        // ended. A script therefore has to click a button such as IDOK or IDCANCEL, and that click
        // decides the result.
        kxw::test::ModalDriver modal;
        modal.onModal(KxPlanOptionDlg::kTemplateId, script);
        return dialog.DoModal();
    }
    // Starts with the default values in each test, as gtest builds a new fixture object per test.
    // Tests rely on some of them, such as the line flag 0 and the line mask "L_*".
    KxPlanSettings plan;
};
} // namespace kxplanoptiondlgtest

using kxplanoptiondlgtest::KxPlanOptionDlgTest;

TEST_F(KxPlanOptionDlgTest, ThemesShowTheirFlagsAndNumbersOfLayers)
{
    // The two flags belong to different themes, so a dialog that mixed up the theme list and the
    // mask-use list would fail the check marks below.
    plan.distinguish[KxPlanSettings::Cotes] = 1;
    plan.useMask[KxPlanSettings::Surf] = 1;
    KxPlanOptionDlg dialog(nullptr, KxPlanOptionDlg::PlanMode, plan, &project, &pointRows, &lineRows);
    Run(dialog, [&](kxw::test::UiProbe& ui) {
        KxListCtrl& themes = *dialog.GetThemeList();
        // The rows are read by index below, so their number is asserted first. A failed ASSERT
        // leaves this lambda, not the test body.
        ASSERT_EQ(themes.GetItemCount(), 7);
        EXPECT_EQ(themes.GetItemText(0, 0), QStringLiteral("Punkte"));
        EXPECT_EQ(themes.GetItemText(0, 1), QStringLiteral("3 Objektarten")); // three types with points
        EXPECT_EQ(themes.GetItemText(2, 0), QStringLiteral("Linien"));
        EXPECT_EQ(themes.GetItemText(2, 1), QStringLiteral("0 Objektarten"));
        EXPECT_EQ(themes.GetItemText(3, 1), QStringLiteral("0 Achsen")); // no axes: 0 for axes and profiles
        EXPECT_EQ(themes.GetItemText(4, 1), QStringLiteral("0 Achsen"));
        EXPECT_EQ(themes.GetCheck(1), 1);
        EXPECT_EQ(themes.GetCheck(0), 0);
        // One row fewer than the theme list: theme 6 has no masks, so there is no use of masks to
        // switch for it.
        EXPECT_EQ(dialog.GetMaskUseList()->GetItemCount(), 6);
        EXPECT_EQ(dialog.GetMaskUseList()->GetCheck(5), 1);
        // No theme has been chosen yet, and the mask list is already filled with four rows, the
        // third one for the height.
        EXPECT_EQ(dialog.GetMaskList()->GetItemCount(), 4);
        EXPECT_EQ(dialog.GetMaskList()->GetItemText(2, 0), QString::fromUtf8("Höhe"));
        EXPECT_EQ(ui.check(KxPlanOptionDlg::kProtectCheck), 1);
        EXPECT_EQ(ui.text(KxPlanOptionDlg::kOverlapEdit), QStringLiteral("40.0"));
        ui.click(IDCANCEL);
    });
}

TEST_F(KxPlanOptionDlgTest, ACallersUnconfirmedFlagIsShownButNotReportedAsAChange)
{
    ASSERT_EQ(plan.distinguish[KxPlanSettings::Lines], 0);
    KxPlanOptionDlg dialog(nullptr, KxPlanOptionDlg::LinesMode, plan, &project, &pointRows, &lineRows);
    const QString masks[2] = {QStringLiteral("LL_*"), QStringLiteral("FF_*")};
    // The values are handed over before the dialog runs. The first argument is the flag shown in
    // the theme list, the second the use of masks. In this mode the theme is 2, whose masks begin
    // at element 5, so "LL_*" becomes the line mask and "FF_*" the area mask.
    dialog.SetCallerValues(1, 0, masks, 2);
    EXPECT_EQ(Run(dialog,
                  [&](kxw::test::UiProbe& ui) {
                      EXPECT_EQ(dialog.GetThemeList()->GetCheck(2), 1);
                      ui.click(IDOK);
                  }),
              IDOK);
    // A change is measured against the caller's values, not against the plan: the flag is shown as
    // 1 while the plan holds 0, yet OK without an edit reports nothing.
    EXPECT_FALSE(dialog.DistinguishChanged());
    EXPECT_FALSE(dialog.UseMaskChanged());
    EXPECT_FALSE(dialog.MasksChanged());
    KxPlanSettings after = plan;
    // Written into a copy, so the check sees what the dialog adds. With no change reported, the
    // plan keeps its flag 0 and "L_*" although the dialog held 1 and "LL_*".
    dialog.WritePlanWide(after);
    EXPECT_EQ(after.distinguish[KxPlanSettings::Lines], 0);
    EXPECT_EQ(after.masks[KxPlanSettings::LineMask], QStringLiteral("L_*"));
    // The caller takes its own theme's values back from the dialog.
    EXPECT_EQ(dialog.Settings().masks[KxPlanSettings::AreaMask], QStringLiteral("FF_*"));
}

// One mask list serves all themes and is refilled by ShowTheme, so the dialog has to take the
// edited text out of the rows before it replaces them.
TEST_F(KxPlanOptionDlgTest, AMaskEditedForAreasSurvivesAThemeSwitch)
{
    KxPlanOptionDlg dialog(nullptr, KxPlanOptionDlg::PlanMode, plan, &project, &pointRows, &lineRows);
    EXPECT_EQ(Run(dialog,
                  [&](kxw::test::UiProbe& ui) {
                      KxListCtrl& masks = *dialog.GetMaskList();
                      dialog.ShowTheme(2);
                      ASSERT_EQ(masks.GetItemCount(), 2);
                      EXPECT_EQ(masks.GetItemText(1, 0), QString::fromUtf8("Flächen"));
                      masks.SetItemText(1, 1, QStringLiteral("AREA_*"));
                      dialog.ShowTheme(0); // "Punkte" clicked in the mask-use list
                      EXPECT_EQ(masks.GetItemText(0, 1), QStringLiteral("S_*"));
                      dialog.ShowTheme(2);
                      EXPECT_EQ(masks.GetItemText(1, 1), QStringLiteral("AREA_*"));
                      // Row 1 of the mask-use list is the theme of the spot heights, row 0 of the
                      // theme list that of the points. Using two themes shows that the flags are
                      // written back separately.
                      dialog.GetMaskUseList()->SetCheck(1, 1);
                      dialog.GetThemeList()->SetCheck(0, 1);
                      ui.type(KxPlanOptionDlg::kOverlapEdit, QStringLiteral("25"));
                      ui.click(IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(dialog.MasksChanged());
    EXPECT_TRUE(dialog.UseMaskChanged());
    EXPECT_TRUE(dialog.DistinguishChanged());
    KxPlanSettings after = plan;
    dialog.WritePlanWide(after);
    // The edited area mask is written while its neighbour in the same theme, the line mask, keeps
    // its old text.
    EXPECT_EQ(after.masks[KxPlanSettings::AreaMask], QStringLiteral("AREA_*"));
    EXPECT_EQ(after.masks[KxPlanSettings::LineMask], QStringLiteral("L_*"));
    EXPECT_EQ(after.useMask[KxPlanSettings::Cotes], 1);
    EXPECT_EQ(after.distinguish[KxPlanSettings::Points], 1);
    EXPECT_EQ(after.overlap, QStringLiteral("25"));
}

TEST_F(KxPlanOptionDlgTest, EachModeOwnsItsThemesMasks)
{
    // The columns are mode, theme, first mask and number of masks. The mask ranges follow each
    // other without a gap: theme 3 has elements 7 to 10, theme 4 has 11 to 13, theme 5 has 14.
    // Theme 6 has none and gets 15, one past the last. The theme is not simply the mode less one,
    // since modes 6 and 7 lead to themes 6 and 5.
    const struct
    {
        int mode;
        int theme;
        int first;
        int count;
    } cases[] = {{1, 0, 0, 4}, {2, 1, 4, 1}, {3, 2, 5, 2}, {4, 3, 7, 4}, {5, 4, 11, 3}, {6, 6, 15, 0}, {7, 5, 14, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(KxPlanOptionDlg::ThemeOfMode(c.mode), c.theme);
        EXPECT_EQ(KxPlanOptionDlg::FirstMask(c.theme), c.first);
        EXPECT_EQ(KxPlanOptionDlg::MaskCount(c.theme), c.count);
    }
    // Opened from the spot-height options, the caller's mask is element 4.
    KxPlanOptionDlg dialog(nullptr, KxPlanOptionDlg::CotesMode, plan, &project, &pointRows, &lineRows);
    // A single string passed by address serves as an array of one, matching the mask count of
    // theme 1.
    const QString mask = QStringLiteral("KOT_*");
    dialog.SetCallerValues(1, 1, &mask, 1);
    Run(dialog, [&](kxw::test::UiProbe& ui) {
        dialog.ShowTheme(1);
        ASSERT_EQ(dialog.GetMaskList()->GetItemCount(), 1);
        EXPECT_EQ(dialog.GetMaskList()->GetItemText(0, 1), QStringLiteral("KOT_*"));
        EXPECT_EQ(dialog.GetMaskUseList()->GetCheck(1), 1);
        ui.click(IDOK);
    });
    EXPECT_EQ(dialog.Settings().masks[KxPlanSettings::CoteMask], QStringLiteral("KOT_*"));
}

namespace kxplanoptiondlgtest
{
/// The project view of the plan task: it takes the task's redraw and end messages.
class PlanOptionsView : public kxw::Wnd
{
public:
    kxw::LRESULT OnTaskDraw() { return 0; }
    kxw::LRESULT OnTaskEnded() { return 0; }
    KXW_DECLARE_MAP();
};

KXW_MAP(PlanOptionsView, kxw::Wnd)
    .on(kxm::TaskDraw, &PlanOptionsView::OnTaskDraw)
    .on(kxm::TaskEnded, &PlanOptionsView::OnTaskEnded);
} // namespace kxplanoptiondlgtest

TEST_F(KxPlanOptionDlgTest, ThePlanDialogsButtonsOpenTheOptionDialogsAtTheirCheckBoxes)
{
    kxplanoptiondlgtest::PlanOptionsView view;
    view.Create(new QWidget);
    KxDrawDoc doc{KxCoreServices::Get()};
    // This local pointer hides the fixture's settings of the same name. The dialog is created on
    // the heap and deleted at the end of the test, so it outlives the handlers' use of it.
    auto* plan = new KxPlanDialog(&project, &view, -1, &doc);
    plan->SetFeedback(feedback);
    kxw::test::UiProbe ui(plan);
    std::vector<unsigned> opened;
    kxw::test::ModalDriver modal;
    // The handler runs long after cancelAt has returned, so id and check are captured by value;
    // the test's own locals live on and can be captured by reference.
    auto cancelAt = [&](unsigned id, int check) {
        modal.onModal(id, [&, id, check](kxw::test::UiProbe& dialog) {
            opened.push_back(id);
            // At the corner; a tall dialog is moved up only as far as the screen needs.
            const QPoint corner = plan->GetCtrlCorner(check);
            const QPoint at = dialog.window()->GetWindowRect().topLeft();
            EXPECT_EQ(at.x(), corner.x()) << id;
            EXPECT_LE(at.y(), corner.y()) << id;
            if (id == KxPlanCotesDlg::kTemplateId) EXPECT_EQ(at.y(), corner.y());
            dialog.click(IDCANCEL);
        });
    };
    cancelAt(KxPlanPointsDlg::kTemplateId, KxPlanDialog::kPointsCheck);
    cancelAt(KxPlanCotesDlg::kTemplateId, KxPlanDialog::kCotesCheck);
    cancelAt(KxPlanLinesDlg::kTemplateId, KxPlanDialog::kLinesCheck);
    // The click turns the protection off, and OK, unlike the cancelled dialogs above, hands that
    // back to the plan dialog.
    modal.onModal(KxPlanOptionDlg::kTemplateId, [&](kxw::test::UiProbe& dialog) {
        opened.push_back(KxPlanOptionDlg::kTemplateId);
        dialog.click(KxPlanOptionDlg::kProtectCheck);
        dialog.click(IDOK);
    });
    ui.click(KxPlanDialog::kPointsOptions);
    ui.click(KxPlanDialog::kCotesOptions);
    ui.click(KxPlanDialog::kLinesOptions);
    // Makes sure the protection is still on before the dialog opens, so the 0 found afterwards
    // comes from that click.
    ASSERT_EQ(plan->GetSettings().overwriteProtection, 1);
    ui.click(KxPlanDialog::kPlanOptions);
    // Comparing the whole sequence shows that each button opened its own dialog, once and in the
    // order of the clicks.
    EXPECT_EQ(opened, (std::vector<unsigned>{KxPlanPointsDlg::kTemplateId, KxPlanCotesDlg::kTemplateId,
                                             KxPlanLinesDlg::kTemplateId, KxPlanOptionDlg::kTemplateId}));
    EXPECT_EQ(plan->GetSettings().overwriteProtection, 0);
    ui.click(IDCANCEL);
    delete plan;
}
