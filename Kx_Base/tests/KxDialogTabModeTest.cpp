// Tab mode of KxDialog: a finished dialog becomes the first tab of a tab control with further property
// pages. Screen of 96 dots per inch (points × 96 / 72, rounded), dialog units pinned to 4 × 8 so that the
// template's rectangles are the controls' pixels.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxPropertyPage.h"
#include "framework/ui/KxSizeBand.h"
#include "framework/ui/KxWinApp.h"

#include "platform/KxCtrl.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kxw;

namespace
{
constexpr int kTabs = KxDialog::kTabCtrlId;

DialogTemplate TabTemplate()
{
    return Dlg(4800, u"Element")
        .size(300, 200)
        .edit(4801).at(10, 10, 100, 12)
        .check(4802, u"&Sichtbar").at(10, 30, 80, 10)
        .label(4803, u"Hinweis", tpl::Hidden).at(10, 50, 80, 10)
        .defButton(IDOK, u"OK").at(60, 170, 80, 20)
        .button(IDCANCEL, u"Abbrechen").at(160, 170, 80, 20);
}

class TabDialog : public KxDialog
{
public:
    explicit TabDialog(bool withButtonBand = false) : KxDialog(TabTemplate())
    {
        if (!withButtonBand)
            return;
        const int buttons = AddResizingBand(KxSizeBand::Fixed);
        AddResizingCtrl(buttons, IDOK, 0);
        AddResizingCtrl(buttons, IDCANCEL, 0);
    }
    using KxDialog::SetSize;
    using KxDialog::SetTopLeft;
    QRect RectOf(int id) const { return ScreenToClient(GetDlgItem(id)->GetWindowRect()); }
    QRect TabRect() const { return ScreenToClient(GetTabCtrl()->GetWindowRect()); }
};

class KxDialogTabModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The templates of the property pages.
        ResourceRegistry& registry = ResourceRegistry::Instance();
        registry.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                           Dlg(4850, u"Attribute").size(200, 100).edit(4851).at(10, 10, 100, 12));
        registry.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                           Dlg(4860, u"Linien").size(200, 100).check(4861, u"&Gestrichelt").at(10, 10, 100, 10));
    }

    FakeScreenInfo screen;  // 96 dpi, before the application measures it
    KxWinApp app;
    DialogUnits::Scoped units{4, 8};
    test::ModalDriver modal;
};
} // namespace

TEST_F(KxDialogTabModeTest, FrameMarginAndButtonsBelowTheTabControl)
{
    TabDialog dlg(true);
    ASSERT_TRUE(dlg.Create());
    const QSize before = dlg.GetWindowRect().size();
    dlg.EnableTabMode(QStringLiteral("Allgemein"), 6);
    ASSERT_EQ(dlg.HasTabMode(), 1);

    EXPECT_EQ(dlg.GetTabMargin(), 8);                             // 6 pt × 96 / 72
    EXPECT_EQ(dlg.GetWindowRect().size(), before + QSize(16, 96)); // 2 × 8, 60 pt + 2 × 8
    // Tab control: margin all round, its bottom 40 pt (53 px) above the client's bottom: 296 − 53 = 243.
    EXPECT_EQ(dlg.TabRect(), QRect(8, 8, 300, 235));
    // OK and Cancel: 8 pt (11 px) below the tab control, moved right by the margin.
    EXPECT_EQ(dlg.RectOf(IDOK), QRect(68, 254, 80, 20));
    EXPECT_EQ(dlg.RectOf(IDCANCEL), QRect(168, 254, 80, 20));
    // The first tab's controls: right by the margin, down by 20 pt + margin = 35.
    EXPECT_EQ(dlg.RectOf(4801), QRect(18, 45, 100, 12));
    EXPECT_EQ(dlg.RectOf(4802), QRect(18, 65, 80, 10));

    test::UiProbe ui(&dlg);
    EXPECT_EQ(ui.tabSel(kTabs), 0);
    EXPECT_EQ(dlg.GetTabCtrl()->GetItemText(0), "Allgemein");
    EXPECT_TRUE(dlg.GetDlgItemAs<Ctrl>(4802)->GetExStyle() & 0x20);       // check box: transparent
    EXPECT_FALSE(dlg.GetDlgItemAs<Ctrl>(IDCANCEL)->GetExStyle() & 0x20);  // plain push button: not

    // The bands now lay out in the page area with the shift: a later size change keeps the buttons.
    dlg.MoveWindow(dlg.GetWindowRect().x(), dlg.GetWindowRect().y(), before.width() + 16, before.height() + 96);
    EXPECT_EQ(dlg.RectOf(IDOK), QRect(68, 254, 80, 20));
    dlg.DestroyWindow();
}

TEST_F(KxDialogTabModeTest, PagesGetTabsInOrderAndTabZeroKeepsItsHiddenControls)
{
    TabDialog dlg;
    KxPropertyPage attributes(4850), lines(4860);
    ASSERT_TRUE(dlg.Create());
    dlg.EnableTabMode(QStringLiteral("Allgemein"), 6);
    dlg.AddTabPage(&attributes, QString(), -1);
    dlg.AddTabPage(&lines, QString(), -1);
    ASSERT_EQ(dlg.GetTabCtrl()->GetItemCount(), 3);
    EXPECT_EQ(dlg.GetTabCtrl()->GetItemText(1), "Attribute");
    EXPECT_EQ(dlg.GetTabCtrl()->GetItemText(2), "Linien");
    // Pages lie on the tab control, 20 pt lower, 1 pt in from the right and the bottom.
    EXPECT_EQ(dlg.ScreenToClient(attributes.GetWindowRect()), QRect(8, 35, 299, 207));

    test::UiProbe ui(&dlg);
    dlg.GetDlgItem(4802)->ShowWindow(kxm::SW_HIDE);  // the dialog hides a control of its own
    ui.select(kTabs, 2);
    EXPECT_EQ(dlg.GetCurrentTab(), 2);
    EXPECT_TRUE(lines.IsWindowVisible());
    EXPECT_TRUE(lines.IsWindowEnabled());
    EXPECT_FALSE(ui.visible(4801));
    ui.select(kTabs, 1);
    EXPECT_FALSE(lines.IsWindowVisible());
    EXPECT_FALSE(lines.IsWindowEnabled());
    EXPECT_TRUE(attributes.IsWindowVisible());
    ui.select(kTabs, 0);
    EXPECT_FALSE(attributes.IsWindowVisible());
    EXPECT_TRUE(ui.visible(4801));
    EXPECT_FALSE(ui.visible(4802));  // hidden when tab 0 was left: stays hidden
    EXPECT_FALSE(ui.visible(4803));  // hidden by the template
    EXPECT_TRUE(ui.visible(IDOK));   // the buttons belong to every tab
    dlg.DestroyWindow();
}

TEST_F(KxDialogTabModeTest, SizeForSaveGivenToSetSizeKeepsTheWindow)
{
    TabDialog dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.EnableTabMode(QStringLiteral("Allgemein"), 6);
    dlg.MoveWindow(dlg.GetWindowRect().translated(100, 80));
    const QRect window = dlg.GetWindowRect();
    const QSize forSave = dlg.GetDialogSizeForSave();
    EXPECT_EQ(forSave, dlg.GetWidget()->size() - QSize(16, 96)) << "the client size without the tab frame";
    dlg.SetTopLeft(window.x(), window.y(), nullptr);
    dlg.SetSize(forSave.width(), forSave.height());
    EXPECT_EQ(dlg.GetWindowRect(), window);
    dlg.SetSize(-1, -1);  // a negative size keeps the window's own, without the frame added twice
    EXPECT_EQ(dlg.GetWindowRect(), window);
    dlg.DestroyWindow();
}

TEST_F(KxDialogTabModeTest, TabModeInOnInitDialogBeforeTheWindowShows)
{
    class InitTabDialog : public TabDialog
    {
    public:
        InitTabDialog() : TabDialog(true) {}
        bool OnInitDialog() override
        {
            const bool result = KxDialog::OnInitDialog();
            EnableTabMode(QStringLiteral("Allgemein"), 6);
            return result;
        }
    };
    modal.onModal(4800, [](test::UiProbe& d) {
        auto* dlg = static_cast<InitTabDialog*>(d.dialog());
        EXPECT_EQ(dlg->TabRect(), QRect(8, 8, 300, 235));
        EXPECT_EQ(d.rect(IDOK), QRect(68, 254, 80, 20));
        EXPECT_TRUE(d.visible(4801));
        d.click(IDCANCEL);
    });
    InitTabDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(KxDialogTabModeTest, PageWithoutTabModeIsNotAdded)
{
    TabDialog dlg;
    KxPropertyPage page(4850);
    ASSERT_TRUE(dlg.Create());
    dlg.AddTabPage(&page, QStringLiteral("Attribute"), 1);
    EXPECT_FALSE(page.IsWindow());
    EXPECT_EQ(dlg.HasTabMode(), 0);
    dlg.DestroyWindow();
}

TEST_F(KxDialogTabModeTest, ASizeKeptBeforeTheWindowShowsIsTheSameOnceItShows)
{
    // Dialogs apply their kept size in OnInitDialog, before the window has a frame: showing must not add it.
    class SizedDialog : public TabDialog
    {
    public:
        bool OnInitDialog() override
        {
            const bool result = KxDialog::OnInitDialog();
            SetSize(320, 240);
            return result;
        }
    };
    SizedDialog dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.ShowWindow(kxm::SW_SHOW);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.GetDialogSizeForSave(), QSize(320, 240));
    dlg.SetSize(dlg.GetDialogSizeForSave().width(), dlg.GetDialogSizeForSave().height());
    EXPECT_EQ(dlg.GetDialogSizeForSave(), QSize(320, 240)) << "kept again once shown";
    dlg.DestroyWindow();
}

TEST_F(KxDialogTabModeTest, TheFirstTabsControlsLieAboveTheTabControlAndTakeTheClicks)
{
    TabDialog dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.EnableTabMode(QStringLiteral("Allgemein"), 6);
    for (const int id : {4801, 4802}) {
        QWidget* control = dlg.GetDlgItem(id)->GetWidget();
        QWidget* hit = dlg.GetWidget()->childAt(dlg.RectOf(id).center());
        ASSERT_NE(hit, nullptr) << id;
        EXPECT_TRUE(hit == control || control->isAncestorOf(hit)) << id << " is covered by the tab control";
    }
    dlg.DestroyWindow();
}
