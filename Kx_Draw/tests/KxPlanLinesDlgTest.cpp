// The line options offscreen on the site-plan fixture with polylines of two object types: rows per type with their
// numbers and layers for the area and mask settings, paired check marks written at once as draw flags, invisible
// types appended and removed, the name label stored as "0.0" when off, Cancel putting the draw flags back, the layer
// preview with its press, and the layout of a resized dialog with its stored size.

#include "KxPlanDialogProbes.h"
#include "KxPlanTestSupport.h"

#include "app/ui/KxCoreApp.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "plangen/ui/KxPlanLinesDlg.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QTemporaryDir>
#include <QWidget>

namespace kxplanlinesdlgtest
{
using namespace kxplantest;

// Drives the real dialog over a project whose visible types A and C and hidden type B share the
// polylines L1 to L4. A test first sets its state, as stored keys or in plan, then calls Run,
// whose script works on the open dialog and closes it with OK or Cancel. The dialog works on the
// fixture's own lineRows, so the draw flags can be read both inside the script and after it.
// Options and the dialog's size are checked through the persistent store instead.
class KxPlanLinesDlgTest : public KxPlanFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // The main window and the data folders are set up before the base fixture, so that the
        // application is complete when the project is filled and a dialog opens.
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        KxPlanFixture::SetUp();
        // Type A: one closed and one open line; type C: one open line; type B (hidden): one open line.
        kxcoortest::AddLine(
            project, QStringLiteral("L1"), kTypeA,
            {QStringLiteral("P10045"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("P10045")});
        kxcoortest::AddLine(project, QStringLiteral("L2"), kTypeA, {QStringLiteral("2"), QStringLiteral("3")});
        kxcoortest::AddLine(project, QStringLiteral("L3"), kTypeC, {QStringLiteral("3"), QStringLiteral("4")});
        kxcoortest::AddLine(project, QStringLiteral("L4"), kTypeB, {QStringLiteral("4"), QStringLiteral("2")});
        // The type is hidden before the row tables are built below. Its line L4 stays in the
        // project, which gives the tests one invisible type that still has something to draw.
        project.SetObjTypeVisibility(Row(kTypeB), 0);
        KxPlanTypeTables::CalcPointTypes(pointRows, project, -2, 1.0, 1, 1);
        // The line table is built last, from the finished project. A line added after this point
        // would be missing from the counts that the dialog lists.
        lineRows = KxPlanTypeTables::BuildLineTable(project);
    }
    // Writes one dialog option into the section that the dialog reads its options from. It has to
    // be called before Run, because Run creates a new dialog and the option must be there by then.
    void Store(const QString& key, int value)
    {
        app.GetPersist()->SaveKey(1, QStringLiteral("PlanLinesDialog"), key, &value);
    }
    // Opens a new dialog and returns the result of DoModal. The script is registered for the
    // dialog's template before DoModal blocks and runs while the dialog is open, so it has to
    // click IDOK or IDCANCEL itself to let the call return. The dialog is gone afterwards, and a
    // script must copy out whatever is needed later.
    int Run(const std::function<void(kxw::test::UiProbe&, KxPlanLinesDlg&)>& script)
    {
        KxPlanLinesDlg dialog(&project, geometry.scale, nullptr, nullptr, plan, pointRows, lineRows, feedback);
        kxw::test::ModalDriver modal;
        modal.onModal(KxPlanLinesDlg::kTemplateId, [&](kxw::test::UiProbe& ui) { script(ui, dialog); });
        return dialog.DoModal();
    }
    // Joins the first three columns of a row, type, layer and number of lines, with bars, for
    // example "*|L_LINIEN|2", so that one comparison covers the content and the order of the list.
    static QStringList Rows(KxListCtrl& list)
    {
        QStringList rows;
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows << list.GetItemText(row, 0) + u'|' + list.GetItemText(row, 1) + u'|' + list.GetItemText(row, 2);
        return rows;
    }
    /// Sets the row's check as a click into its box does: the list tells its owner.
    static void ClickCheck(KxPlanLinesDlg& dialog, int row)
    {
        KxListCtrl& list = *dialog.GetList();
        // The check is turned over first, so that the message built next carries the new state.
        // The message is sent, not posted: the dialog has handled it when this method returns, and
        // the callers can read the draw flags at once.
        list.SetCheck(row, list.GetCheck(row) ? 0 : 1);
        const kxw::ListCheck check{row, list.GetCheck(row), 1, false};
        dialog.SendMessage(kxm::ListCheck, check.encode(), reinterpret_cast<kxw::LPARAM>(&list));
    }

    // Declared first and so destroyed last of these members: the folder outlasts the application
    // and the window that use the files in it.
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxtest::DataFolders folders;
    KxPlanSettings plan;
};
} // namespace kxplanlinesdlgtest

using kxplanlinesdlgtest::KxPlanLinesDlgTest;

// The numbers count what is drawn, not the lines of the project. The closed L1 counts as an area
// when AREA is 1, and once more as a border line when AREAONLY is 0. With masks, lines and areas
// have a row each, 2 and 1 or 3 and 1; without masks both fall into one row, 2 + 1 = 3 or 3 + 1 =
// 4. With AREA 0 the closed line is an ordinary one, which gives 3 lines and no area row.
TEST_F(KxPlanLinesDlgTest, NumbersAndLayersFollowTheAreaAndMaskSettings)
{
    // Without distinction: visible types A and C, 3 lines, 2 open, 1 closed.
    const struct
    {
        int area;
        int useMask;
        int areaOnly;
        QStringList rows;
    } cases[] = {
        {1, 1, 1, {QStringLiteral("*|L_LINIEN|2"), QStringLiteral("*|F_LINIEN|1")}},
        {1, 1, 0, {QStringLiteral("*|L_LINIEN|3"), QStringLiteral("*|F_LINIEN|1")}},
        {1, 0, 0, {QStringLiteral("*|LINIEN|4")}},
        {1, 0, 1, {QStringLiteral("*|LINIEN|3")}},
        {0, 1, 1, {QStringLiteral("*|L_LINIEN|3")}},
        {0, 0, 0, {QStringLiteral("*|LINIEN|3")}},
    };
    for (const auto& c : cases) {
        Store(QStringLiteral("AREA"), c.area);
        Store(QStringLiteral("AREAONLY"), c.areaOnly);
        // The mask setting comes from the plan settings that are handed to the dialog, the two
        // area settings from the store.
        plan.useMask[KxPlanSettings::Lines] = c.useMask;
        Run([&](kxw::test::UiProbe& ui, KxPlanLinesDlg& dialog) {
            // LINIEN stands for the layer that the layer table gives for it.
            const QString layer = dialog.Params().layer;
            // A copy, because replaceInStrings changes the list in place and the table is const.
            // The prefixes L_ and F_ stay in front of the inserted layer name.
            QStringList rows = c.rows;
            rows.replaceInStrings(QStringLiteral("LINIEN"), layer);
            EXPECT_EQ(Rows(*dialog.GetList()), rows) << c.area << c.useMask << c.areaOnly;
            // The area mask can be edited in just the cases that have a separate F_ row, the first
            // two of the table.
            EXPECT_EQ(ui.enabled(KxPlanLinesDlg::kAreaMaskEdit), c.area && c.useMask);
            ui.click(IDCANCEL);
        });
    }
}

// With types distinguished and masks on, each visible type has a line row and an area row, but the
// line table has one draw flag per type. The two checks therefore have to move together, whichever
// of them is clicked.
TEST_F(KxPlanLinesDlgTest, PairedRowsCheckTogetherAndWriteTheDrawFlagsAtOnce)
{
    plan.distinguish[KxPlanSettings::Lines] = 1;
    plan.useMask[KxPlanSettings::Lines] = 1;
    // These are indexes into lineRows, not list rows: in the list, type A has rows 0 and 1 and
    // type C rows 2 and 3.
    const std::size_t a = std::size_t(Row(kxplantest::kTypeA));
    const std::size_t c = std::size_t(Row(kxplantest::kTypeC));
    Run([&](kxw::test::UiProbe& ui, KxPlanLinesDlg& dialog) {
        KxListCtrl& list = *dialog.GetList();
        ASSERT_EQ(list.GetItemCount(), 4);
        // No area option is stored here, so the defaults show in the numbers: the closed L1 counts
        // in the area row alone, otherwise the line row of type A would read 2. Type C has no
        // closed line and keeps its area row with 0.
        EXPECT_EQ(
            Rows(list),
            (QStringList{kxplantest::kTypeA + QStringLiteral("|L_PLG_") + kxplantest::kTypeA + QStringLiteral("|1"),
                         kxplantest::kTypeA + QStringLiteral("|F_PLG_") + kxplantest::kTypeA + QStringLiteral("|1"),
                         kxplantest::kTypeC + QStringLiteral("|L_PLG_") + kxplantest::kTypeC + QStringLiteral("|1"),
                         kxplantest::kTypeC + QStringLiteral("|F_PLG_") + kxplantest::kTypeC + QStringLiteral("|0")}));
        ClickCheck(dialog, 1); // the area row of type A
        EXPECT_EQ(list.GetCheck(0), 0);
        EXPECT_EQ(lineRows[a].draw, 0);
        EXPECT_EQ(lineRows[c].draw, 1);
        ui.click(IDOK);
    });
    // OK leaves the flags as the click wrote them; compare the Cancel case in the name label test.
    EXPECT_EQ(lineRows[a].draw, 0);
    EXPECT_EQ(lineRows[c].draw, 1);
}

// Without masks a type has a single row, so A and C give two rows and the hidden B makes a third.
TEST_F(KxPlanLinesDlgTest, InvisibleTypesAreAppendedAndRemoved)
{
    plan.distinguish[KxPlanSettings::Lines] = 1;
    const std::size_t b = std::size_t(Row(kxplantest::kTypeB));
    Run([&](kxw::test::UiProbe& ui, KxPlanLinesDlg& dialog) {
        KxListCtrl& list = *dialog.GetList();
        ASSERT_TRUE(ui.enabled(KxPlanLinesDlg::kAllCheck));
        const QStringList before = Rows(list);
        ASSERT_EQ(before.size(), 2);
        ui.click(KxPlanLinesDlg::kAllCheck);
        ASSERT_EQ(list.GetItemCount(), 3);
        // The key of a list row is the type's index in lineRows. It identifies the appended type
        // even though its position in the list differs from that index.
        EXPECT_EQ(list.GetKey(2), std::uint64_t(b));
        // The hidden type goes to the end and the rows before it keep their order and content, so
        // the second click only has to take the tail away again.
        EXPECT_EQ(Rows(list).mid(0, 2), before);
        ui.click(KxPlanLinesDlg::kAllCheck);
        EXPECT_EQ(Rows(list), before);
        ui.click(IDCANCEL);
    });
}

// The name label has no stored switch of its own: its check mark follows from the stored size.
// "2.0" opens as checked, "0.0" as unchecked, and switching it off with OK writes "0.0" over the
// former size.
TEST_F(KxPlanLinesDlgTest, TheNameLabelOffStoresZeroAndCancelRestoresTheFlags)
{
    QString size = QStringLiteral("2.0");
    app.GetPersist()->SaveKey(1, QStringLiteral("PlanLinesDialog"), QStringLiteral("NAMESIZE"), &size);
    Run([&](kxw::test::UiProbe& ui, KxPlanLinesDlg&) {
        EXPECT_EQ(ui.check(KxPlanLinesDlg::kNameCheck), 1);
        ui.click(KxPlanLinesDlg::kNameCheck);
        EXPECT_FALSE(ui.enabled(KxPlanLinesDlg::kNameSizeEdit));
        ui.click(IDOK);
    });
    app.GetPersist()->LoadKey(1, QStringLiteral("PlanLinesDialog"), QStringLiteral("NAMESIZE"), &size);
    EXPECT_EQ(size.trimmed(), QStringLiteral("0.0"));
    // A second dialog proves the way back, from the stored "0.0" to the cleared check.
    Run([&](kxw::test::UiProbe& ui, KxPlanLinesDlg&) {
        EXPECT_EQ(ui.check(KxPlanLinesDlg::kNameCheck), 0);
        ui.click(IDCANCEL);
    });

    plan.distinguish[KxPlanSettings::Lines] = 1;
    const std::size_t a = std::size_t(Row(kxplantest::kTypeA));
    // The flag drops to 0 while the dialog is still open, so Cancel has to put back the value from
    // before the dialog, here 1.
    Run([&](kxw::test::UiProbe& ui, KxPlanLinesDlg& dialog) {
        ClickCheck(dialog, 0);
        EXPECT_EQ(lineRows[a].draw, 0);
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(lineRows[a].draw, 1);
}

// The preview stands for the one layer of all lines and is therefore empty while types are
// distinguished. A press into the empty preview must neither ask for a layer nor change the stored
// one.
TEST_F(KxPlanLinesDlgTest, ThePreviewShowsTheLayerOfAllLinesAndAPressIntoItChoosesAnother)
{
    KxLayer* stored = kxplantest::DrawingLayer(QStringLiteral("LINIEN"));
    KxLayer* chosen = kxplantest::DrawingLayer(QStringLiteral("GEWAEHLT"));
    // With equal layers the checks below could not tell a choice from no choice.
    ASSERT_NE(stored, chosen);
    int choices = 0;
    kxplantest::AnswerLayerChoices(feedback, chosen, choices);
    const struct
    {
        int distinguish;
        bool shown;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        QString name = stored->GetName();
        // Stored again in each pass, and the counter is reset with it, so that the second pass
        // starts from the same layer and not from the first one's choice.
        app.GetPersist()->SaveKey(1, QStringLiteral("PlanLinesDialog"), QStringLiteral("LAYER0"), &name);
        plan.distinguish[KxPlanSettings::Lines] = c.distinguish;
        choices = 0;
        Run([&](kxw::test::UiProbe& ui, KxPlanLinesDlg& dialog) {
            EXPECT_EQ(kxplantest::ShowsMoreThanTheButtonFace(ui, KxPlanLinesDlg::kPreview), c.shown) << c.distinguish;
            kxplantest::PressInto(ui, KxPlanLinesDlg::kPreview);
            EXPECT_EQ(choices, c.shown ? 1 : 0) << c.distinguish;
            EXPECT_EQ(dialog.Params().layer, c.shown ? chosen->GetName() : stored->GetName()) << c.distinguish;
            if (c.shown) EXPECT_EQ(dialog.GetList()->GetItemText(0, 1), chosen->GetName());
            // Turning the distinction over has to show or clear the preview at once, in both
            // directions over the two passes.
            ui.click(KxPlanLinesDlg::kDistinguishCheck);
            EXPECT_EQ(kxplantest::ShowsMoreThanTheButtonFace(ui, KxPlanLinesDlg::kPreview), !c.shown);
            ui.click(IDCANCEL);
        });
    }
}

// All positions are taken before the window grows and compared with those after it. The list takes
// up the whole gain: one of 300 x 150 would have to become 500 x 240. The controls below it move
// down by 90 and, where they belong to the right edge, also 200 to the right.
TEST_F(KxPlanLinesDlgTest, AWiderAndTallerDialogGrowsTheListKeepsTheRowsApartAndIsStoredEvenOnCancel)
{
    const int dx = 200;
    const int dy = 90;
    QSize size;
    Run([&](kxw::test::UiProbe& ui, KxPlanLinesDlg&) {
        const QRect list = ui.rect(KxPlanLinesDlg::kList);
        const QRect ok = ui.rect(IDOK);
        const QRect options = ui.rect(KxPlanLinesDlg::kOptionsButton);
        const QRect edit = ui.rect(KxPlanLinesDlg::kNameSizeEdit);
        const QRect areaMask = ui.rect(KxPlanLinesDlg::kAreaMaskEdit);
        const int right = ui.window()->GetClientRect().right();
        kxplantest::Enlarge(ui, dx, dy);
        EXPECT_EQ(ui.rect(KxPlanLinesDlg::kList).size(), list.size() + QSize(dx, dy));
        // The fields at a row's end move along with the dialog's right edge and keep their sizes.
        EXPECT_EQ(ui.rect(KxPlanLinesDlg::kNameSizeEdit), edit.translated(dx, dy));
        EXPECT_EQ(ui.rect(KxPlanLinesDlg::kAreaMaskEdit), areaMask.translated(dx, dy));
        EXPECT_EQ(ui.rect(KxPlanLinesDlg::kPreview).right(), ui.rect(KxPlanLinesDlg::kAreaMaskEdit).right());
        // The distance of OK to the right edge of the client area stays the same, while the
        // options button moves down only and so keeps to the left.
        EXPECT_EQ(ui.window()->GetClientRect().right() - ui.rect(IDOK).right(), right - ok.right());
        EXPECT_EQ(ui.rect(IDOK).size(), ok.size());
        EXPECT_EQ(ui.rect(KxPlanLinesDlg::kOptionsButton), options.translated(0, dy));
        kxplantest::ExpectInsideAndApart(ui, {KxPlanLinesDlg::kList,
                                              KxPlanLinesDlg::kAllCheck,
                                              KxPlanLinesDlg::kGapsCheck,
                                              KxPlanLinesDlg::kNameCheck,
                                              KxPlanLinesDlg::kNameSizeEdit,
                                              KxPlanLinesDlg::kSplineCheck,
                                              KxPlanLinesDlg::kAreaCheck,
                                              KxPlanLinesDlg::kAreaOnlyCheck,
                                              KxPlanLinesDlg::kAreaTurnCheck,
                                              KxPlanLinesDlg::kDistinguishCheck,
                                              KxPlanLinesDlg::kLayerButton,
                                              KxPlanLinesDlg::kPreview,
                                              KxPlanLinesDlg::kUseMaskCheck,
                                              KxPlanLinesDlg::kLineMaskLabel,
                                              KxPlanLinesDlg::kLineMaskEdit,
                                              KxPlanLinesDlg::kAreaMaskLabel,
                                              KxPlanLinesDlg::kAreaMaskEdit,
                                              KxPlanLinesDlg::kOptionsButton,
                                              IDOK,
                                              IDCANCEL});
        // Taken while the window still exists; after Run there is no dialog left to ask.
        size = ui.window()->GetWidget()->size();
        ui.click(IDCANCEL);
    });
    long width = 0;
    long height = 0;
    // The size has a section of its own, apart from the options in PlanLinesDialog, and is written
    // on Cancel too, although Cancel discards the changed draw flags.
    app.GetPersist()->LoadKey(1, QStringLiteral("PlanLinesDlgSize"), QStringLiteral("WIDTH"), &width);
    app.GetPersist()->LoadKey(1, QStringLiteral("PlanLinesDlgSize"), QStringLiteral("HEIGHT"), &height);
    EXPECT_EQ(QSize(int(width), int(height)), size);
}
