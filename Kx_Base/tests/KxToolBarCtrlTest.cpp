// Tests of the tool-bar control: styles passed unchanged and the themed background taken from the
// property page or tab-mode dialog it sits on.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxPropertyPage.h"
#include "framework/ui/KxToolBarCtrl.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxSysInfo.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace kxw;

namespace
{
/// Common controls of the given version (6.0 draws with themes).
class ThemeSysInfo : public SysInfo
{
public:
    // Registers itself as the current SysInfo and keeps what SetCurrent gives back, so that the
    // destructor can restore it. Declare it before the KxWinApp of the same scope: locals die in
    // reverse order, so the application is then torn down while the faked version still holds.
    explicit ThemeSysInfo(unsigned comctl) : m_comctl(comctl), m_previous(SetCurrent(this)) {}
    ~ThemeSysInfo() override { SetCurrent(m_previous); }
    unsigned DllVersion(const QString& library) const override
    {
        // The major version sits in the upper 16 bits, so 6.0 is 6 << 16. A library other than
        // comctl32.dll reports 0.
        return library.compare(QStringLiteral("comctl32.dll"), Qt::CaseInsensitive) == 0 ? m_comctl : 0;
    }

private:
    unsigned m_comctl;
    SysInfo* m_previous;
};

DialogTemplate TemplateToolBarCtrl(unsigned id)
{
    return Dlg(id, u"Seite").size(200, 100).label(-1, u"x");
}
} // namespace

TEST(KxToolBarCtrl, StylesPassUnchanged)
{
    KxWinApp app;
    KxToolBarCtrl ctrl;
    ASSERT_TRUE(ctrl.CreateEx(nullptr, 0x0100, 0x0200, 1700));
    EXPECT_EQ(ctrl.GetCtrlStyle(), 0x0100u);  // no TBSTYLE_TRANSPARENT added
    EXPECT_EQ(ctrl.GetBarStyle(), 0x0200u);
    KxToolBar bar;
    ASSERT_TRUE(bar.CreateEx(nullptr, 0x0100, 0x0200, 1701));
    // Unlike the plain control, the bar adds a bit to the style it is given: 0x0100 | 0x8000 gives
    // 0x8100.
    EXPECT_EQ(bar.GetCtrlStyle(), 0x8100u);
}

TEST(KxToolBarCtrl, ThemedBackgroundOfPagesAndTabModeDialogsOnly)
{
    for (const unsigned comctl : {6u << 16, 5u << 16}) {
        ThemeSysInfo info(comctl);
        KxWinApp app;
        const bool themed = comctl >= (6u << 16);
        KxDialog dialog(TemplateToolBarCtrl(64202));
        ASSERT_TRUE(dialog.Create(static_cast<Wnd*>(nullptr)));
        KxToolBarCtrl onDialog;
        ASSERT_TRUE(onDialog.Create(&dialog, 0, 1700));
        EXPECT_FALSE(KxToolBarCtrl::BackgroundOf(&dialog).isValid());  // no tab mode: the default
        EXPECT_FALSE(onDialog.GetWidget()->autoFillBackground());

        // The page is a child of the same dialog that has just given no colour, so a colour found
        // below comes from the page.
        KxPropertyPage page(TemplateToolBarCtrl(64201));
        ASSERT_TRUE(page.Create(&dialog));
        KxToolBarCtrl onPage;
        ASSERT_TRUE(onPage.Create(&page, 0, 1700));
        // Without themes the result is an invalid colour, which equals a default QColor, and the
        // control leaves its background unfilled.
        EXPECT_EQ(KxToolBarCtrl::BackgroundOf(&page), themed ? GetSysColor(COLOR_WINDOW) : QColor()) << comctl;
        EXPECT_EQ(onPage.GetWidget()->autoFillBackground(), themed);
    }
}
