// kxw::PropertySheet and kxw::PropertyPage: pages made on first activation, the order of the page
// notifications on switching, OK, Apply and Cancel, refusals that keep a page or the sheet open, the
// Apply button following the modified marks, the layout after the largest page, the sheet's keyboard,
// and a sheet embedded as a child window.

#include "platform/KxDataExchange.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxIds.h"
#include "platform/KxPropertyPage.h"
#include "platform/KxPropertySheet.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QStringList>
#include <memory>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kxw;
using namespace kxw::tpl;
using kxw::test::ModalDriver;
using kxw::test::UiProbe;

namespace platform_property_sheet_test
{
// Drives a property sheet and its pages through a test driver that acts as the user, and checks
// the results in a shared log of page notifications. A callback is registered for the sheet's id
// before DoModal, runs while the sheet is open, and ends by closing it; what DoModal returns and
// what the pages logged is checked afterwards. The pages write their notifications in call order,
// so one list comparison proves both which pages were told and when. The last tests work without a
// modal loop and cover child sheets and the lifetime of pages and sheets.
constexpr unsigned kSheetId = 4300;

/// A page with one number field; it logs every notification as "<name>.<what>".
class LogPage : public PropertyPage
{
public:
    // The page keeps a reference to the list, not a copy, so the list must outlive the page. Each
    // test declares it before its pages for that reason.
    LogPage(const QString& name, unsigned id, int fieldId, QSize dlu, QStringList& log)
        : PropertyPage(Dlg(id, name).size(dlu.width(), dlu.height()).label(-1, u"&Wert:").edit(fieldId)),
          m_name(name), m_fieldId(fieldId), m_log(log)
    {
    }

    int m_value = 0;
    // The refusal flags are read at each notification, so a test can change them while the sheet
    // is open.
    bool m_refuseSetActive = false;
    bool m_refuseApply = false;
    bool m_refuseCancel = false;

    void DoDataExchange(DataExchange& dx) override { DDX_Text(dx, m_fieldId, m_value); }
    // The base class runs first, and the flag can only turn its success into a refusal. The
    // notification is logged even when the page refuses.
    bool OnSetActive() override { return Log(u"SetActive", PropertyPage::OnSetActive() && !m_refuseSetActive); }
    bool OnKillActive() override { return Log(u"KillActive", PropertyPage::OnKillActive()); }
    // The base OnApply is not called, so m_value must already hold the typed number when this
    // runs.
    bool OnApply() override { return Log(u"Apply", !m_refuseApply); }
    void OnReset() override { Log(u"Reset", true); }
    bool OnQueryCancel() override { return Log(u"QueryCancel", !m_refuseCancel); }

private:
    // Passes the result through unchanged, so a handler can log and answer in one expression.
    bool Log(const char16_t* what, bool result)
    {
        m_log << m_name + u'.' + QString::fromUtf16(what);
        return result;
    }
    QString m_name;
    int m_fieldId;
    QStringList& m_log;
};

class PropertySheetTest : public ::testing::Test
{
protected:
    // Fixes the dialog units, so pixel sizes do not depend on the font of the machine. It comes
    // first and is therefore in force while the pages and the sheet are made and destroyed.
    DialogUnits::Scoped units{6, 13};
    QStringList log;
    LogPage first{QStringLiteral("Allgemein"), 4310, 4311, QSize(180, 100), log};
    // Wider but lower than the first page, so that neither page alone gives the size of the page
    // area.
    LogPage second{QStringLiteral("Format"), 4320, 4321, QSize(220, 80), log};
    // Declared after the pages and so destroyed before them: the sheet never outlives a page it
    // holds here.
    PropertySheet sheet{QStringLiteral("Optionen"), nullptr, 0, kSheetId};

    void SetUp() override
    {
        sheet.AddPage(&first);
        sheet.AddPage(&second);
    }
};

TEST_F(PropertySheetTest, SwitchingPagesMakesThePageOnceAndNotifiesInOrder)
{
    ModalDriver modal;
    modal.onModal(kSheetId, [&](UiProbe& d) {
        EXPECT_TRUE(first.IsWindow());
        EXPECT_FALSE(second.IsWindow()); // made on its first activation
        EXPECT_EQ(d.tabSel(PropertySheet::TabControlId), 0);
        d.select(PropertySheet::TabControlId, 1);
        EXPECT_TRUE(second.IsWindowVisible());
        EXPECT_FALSE(first.IsWindowVisible());
        // Going back activates the first page again but makes nothing new.
        d.select(PropertySheet::TabControlId, 0);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Cancel sends no KillActive. Both pages exist by now, yet only the active one is asked by
    // QueryCancel, while Reset goes to both in page order.
    EXPECT_EQ(log, QStringList({"Allgemein.SetActive", "Allgemein.KillActive", "Format.SetActive", "Format.KillActive",
                                "Allgemein.SetActive", "Allgemein.QueryCancel", "Allgemein.Reset", "Format.Reset"}));
}

TEST_F(PropertySheetTest, TabTextsAndButtonsFollowThePagesAndFlags)
{
    sheet.SetSheetFlags(PropertySheet::HasHelp);
    ModalDriver modal;
    modal.onModal(kSheetId, [&](UiProbe& d) {
        // Fetched inside the callback because the sheet's controls exist while its window is open.
        TabCtrl* tab = sheet.GetTabControl();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->GetItemText(0), "Allgemein");
        EXPECT_EQ(tab->GetItemText(1), "Format");
        EXPECT_EQ(d.text(IDOK), "OK");
        EXPECT_EQ(d.text(IDCANCEL), "Abbrechen");
        EXPECT_FALSE(d.enabled(ID_APPLY_NOW)); // until a page is modified
        EXPECT_TRUE(d.has(IDHELP));
        d.click(IDCANCEL);
    });
    sheet.DoModal();

    PropertySheet plain(QStringLiteral("Ohne"), nullptr, 0, kSheetId);
    // Declared after its sheet and so destroyed before it; the page takes itself off the sheet
    // when it goes.
    LogPage only(QStringLiteral("Seite"), 4330, 4331, QSize(100, 50), log);
    plain.AddPage(&only);
    plain.SetSheetFlags(PropertySheet::NoApplyNow);
    modal.onModal(kSheetId, [](UiProbe& d) {
        EXPECT_FALSE(d.has(ID_APPLY_NOW));
        EXPECT_FALSE(d.has(IDHELP));
        d.click(IDCANCEL);
    });
    plain.DoModal();
}

TEST_F(PropertySheetTest, OkAppliesEveryPageMadeAndTakesTheData)
{
    // Set before the sheet opens: the activation of the page carries the 5 into the edit field.
    first.m_value = 5;
    ModalDriver modal;
    modal.onModal(kSheetId, [&](UiProbe& d) {
        UiProbe page(&first);
        EXPECT_EQ(page.text(4311), "5");
        page.type(4311, "42");
        d.click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(first.m_value, 42);
    // Format was never activated, so it has no window and gets neither KillActive nor Apply.
    EXPECT_EQ(log, QStringList({"Allgemein.SetActive", "Allgemein.KillActive", "Allgemein.Apply"}));
}

TEST_F(PropertySheetTest, BadDataKeepsThePageAndTheSheet)
{
    ModalDriver modal;
    // Two boxes are expected: the page switch and the first OK each meet the text that is not a
    // number. The second OK finds 12 and shows none.
    modal.onBox(DataExchange::MsgInteger(), 1, 2);
    modal.onModal(kSheetId, [&](UiProbe& d) {
        UiProbe(&first).type(4311, "zwölf");
        // The page being left is checked before the new one is made. A refusal therefore leaves
        // the index at 0, moves the tab selection back and creates no window for the second page.
        d.select(PropertySheet::TabControlId, 1);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(d.tabSel(PropertySheet::TabControlId), 0);
        EXPECT_FALSE(second.IsWindow());
        d.click(IDOK);
        EXPECT_TRUE(sheet.IsWindow());
        UiProbe(&first).type(4311, "12");
        d.click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(first.m_value, 12);
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST_F(PropertySheetTest, RefusalsKeepTheOldPageOrTheSheetOpen)
{
    // This time the new page refuses, after the old one has agreed to be left, so the sheet has to
    // bring the old page back.
    second.m_refuseSetActive = true;
    first.m_refuseApply = true;
    ModalDriver modal;
    modal.onModal(kSheetId, [&](UiProbe& d) {
        d.select(PropertySheet::TabControlId, 1);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(d.tabSel(PropertySheet::TabControlId), 0);
        EXPECT_TRUE(first.IsWindowVisible());
        EXPECT_FALSE(second.IsWindowVisible());
        d.click(IDOK);
        EXPECT_TRUE(sheet.IsWindow());
        first.m_refuseCancel = true;
        // Escape takes the same way as the Cancel button and so is stopped by OnQueryCancel.
        d.pressKey(Qt::Key_Escape);
        EXPECT_TRUE(sheet.IsWindow());
        // Has to be taken back, or the Cancel below would be refused too and DoModal would not
        // return. The refusal of Apply can stay, as Cancel does not call OnApply.
        first.m_refuseCancel = false;
        d.click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(PropertySheetTest, ApplyFollowsTheModifiedMarks)
{
    ModalDriver modal;
    modal.onModal(kSheetId, [&](UiProbe& d) {
        first.SetModified();
        EXPECT_TRUE(d.enabled(ID_APPLY_NOW));
        // Activates the second page, which makes its window before it is marked as modified.
        sheet.SetActivePage(1);
        second.SetModified();
        // The button stays enabled as long as one page is marked; here the second still is.
        first.SetModified(false);
        EXPECT_TRUE(d.enabled(ID_APPLY_NOW));
        // Drops the entries of opening and switching, so that the list starts with the Apply
        // click.
        log.clear();
        d.click(ID_APPLY_NOW);
        EXPECT_FALSE(d.enabled(ID_APPLY_NOW));
        EXPECT_FALSE(second.IsModified());
        EXPECT_TRUE(sheet.IsWindow());
        d.click(IDCANCEL);
    });
    sheet.DoModal();
    // Only the active page gets KillActive, then both pages made get Apply in page order, even the
    // first, whose mark was taken back. Only three entries are compared because the Cancel
    // afterwards logs more.
    EXPECT_EQ(log.mid(0, 3), QStringList({"Format.KillActive", "Allgemein.Apply", "Format.Apply"}));
}

TEST_F(PropertySheetTest, LayoutTakesTheLargestPageAndAlignsTheButtonsRight)
{
    ModalDriver modal;
    modal.onModal(kSheetId, [&](UiProbe& d) {
        // 6 × 13 units: buttons 50 × 14 DLU = 75 × 23 px, 4 DLU = 6 px apart and from the edges.
        const QRect ok = d.rect(IDOK), cancel = d.rect(IDCANCEL), apply = d.rect(ID_APPLY_NOW);
        EXPECT_EQ(ok.size(), QSize(75, 23));
        // QRect::right() is the last pixel inside, so the gap needs the extra 1: with OK at 100 to
        // 174 and Cancel starting at 181, 181 - 174 - 1 = 6.
        EXPECT_EQ(cancel.left() - ok.right() - 1, 6);
        EXPECT_EQ(apply.left() - cancel.right() - 1, 6);
        const QSize client = sheet.GetClientRect().size();
        EXPECT_EQ(client.width() - apply.right() - 1, 6);
        EXPECT_EQ(client.height() - ok.bottom() - 1, 7); // 4 DLU vertical at 13 px per 8 DLU
        const QRect tab = d.rect(PropertySheet::TabControlId);
        EXPECT_LT(tab.bottom(), ok.top());
        // The page area holds the widest (220 DLU = 330 px) and the highest page (100 DLU = 163 px).
        const QRect area = sheet.GetPageRect();
        // The width comes from Format and the height from Allgemein: 220 × 6 / 4 = 330 and 100 ×
        // 13 / 8 = 162.5, rounded to 163.
        EXPECT_EQ(area.size(), QSize(330, 163));
        EXPECT_TRUE(tab.contains(area));
        // The page is stretched to the whole area, although its own width is only 180 DLU = 270
        // px.
        EXPECT_EQ(first.GetWidget()->geometry(), area);
        d.click(IDCANCEL);
    });
    sheet.DoModal();
}

TEST_F(PropertySheetTest, KeysWalkPageAndButtonsAndSwitchPages)
{
    ModalDriver modal;
    modal.onModal(kSheetId, [&](UiProbe& d) {
        EXPECT_EQ(UiProbe(&first).focusId(), 4311);
        // The edit is the page's only field for the focus, so one Tab leaves the page for the
        // sheet's buttons.
        d.pressKey(Qt::Key_Tab);
        EXPECT_EQ(d.focusId(), IDOK);
        // Qt reports Shift+Tab as Key_Backtab, so the test sends that key with the modifier.
        d.pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(UiProbe(&first).focusId(), 4311);
        d.pressKey(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        UiProbe(&second).type(4321, "7");
        // The focus is in the second page's edit, so Return has to get from the page to the
        // sheet's default button.
        d.pressKey(Qt::Key_Return); // the default button: OK
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(second.m_value, 7);
}

TEST_F(PropertySheetTest, SheetOpensCentredOnItsOwnerWithItsSizeAndOnTheScreen)
{
    FakeScreenInfo screen;
    // One fixed monitor keeps the expected positions independent of the real screen.
    screen.SetMonitors({QRect(0, 0, 1600, 1000)});
    const struct
    {
        QRect frame;
        // False where centring would push the sheet off the screen. The last frame has its centre
        // at x = 1449, and a sheet more than 450 px wide would reach beyond 1599, so it is moved
        // back and only its place on the screen is checked.
        bool centred;
    } cases[] = {{QRect(400, 250, 900, 640), true}, {QRect(0, 0, 1600, 1000), true}, {QRect(1300, 800, 300, 200), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.x());
        auto* frameWidget = new QWidget;
        frameWidget->setGeometry(c.frame);
        Wnd frame;
        ASSERT_TRUE(frame.Create(frameWidget));
        frameWidget->show();
        LogPage page(QStringLiteral("Allgemein"), 4350, 4351, QSize(300, 200), log);
        PropertySheet owned(QStringLiteral("Einstellungen"), &frame, 0, kSheetId + 1);
        owned.AddPage(&page);
        QRect shown;
        QSize frameMargins;
        ModalDriver modal;
        modal.onModal(kSheetId + 1, [&](UiProbe& d) {
            // Copied out here, as the sheet's window is open only during the callback.
            shown = owned.GetWidget()->geometry();
            frameMargins = owned.GetWidget()->frameGeometry().size() - shown.size();
            d.click(IDCANCEL);
        });
        owned.DoModal();
        EXPECT_GT(shown.width(), DialogUnits(6, 13).MapX(300)) << "measured with the size of its page";
        // Within the frame, which a window gets only when it is shown, and the rounding of two centres.
        const QRect screenArea = QRect(0, 0, 1600, 1000).adjusted(0, 0, frameMargins.width(), frameMargins.height());
        EXPECT_TRUE(screenArea.contains(shown)) << shown.x() << "," << shown.y();
        const QPoint middle = frameWidget->geometry().center();
        if (c.centred) {
            EXPECT_LE(std::abs(shown.center().x() - middle.x()), 3) << shown.x() << "," << shown.y();
            EXPECT_LE(std::abs(shown.center().y() - middle.y()), 3) << shown.x() << "," << shown.y();
        }
        frame.DestroyWindow();
    }
}

TEST_F(PropertySheetTest, ChildSheetLivesInsideItsParent)
{
    Dialog parent(Dlg(4340, u"Eltern").size(400, 300).defButton(IDOK, u"OK"));
    ASSERT_TRUE(parent.Create(static_cast<Wnd*>(nullptr)));
    // Create returns at once, unlike DoModal, and the sheet stays open while the test goes on.
    ASSERT_TRUE(sheet.Create(&parent, ws::Child | ws::Visible));
    QWidget* widget = sheet.GetWidget();
    EXPECT_FALSE(widget->isWindow());
    EXPECT_EQ(widget->parentWidget(), parent.GetWidget());
    EXPECT_TRUE(first.IsWindowVisible());
    widget->resize(500, 400); // a child sheet is not held at its size
    EXPECT_EQ(widget->size(), QSize(500, 400));
    // Takes down the windows of the sheet and its page with the parent's. The C++ objects belong
    // to the fixture and live on, so they can still be asked.
    parent.DestroyWindow();
    EXPECT_FALSE(sheet.IsWindow());
    EXPECT_FALSE(first.IsWindow());
}
} // namespace platform_property_sheet_test

namespace platform_property_sheet_test
{
// Uses no fixture because the order of destruction is what is tested. No window is created: adding
// and removing pages works on the objects alone.
TEST(PropertySheetLife, PageDestroyedFirstTakesItselfOff)
{
    QStringList log;
    PropertySheet sheet(QStringLiteral("Optionen"), nullptr, 0, kSheetId);
    // Held by a pointer so that it can be destroyed while the sheet still exists.
    auto first = std::make_unique<LogPage>(QStringLiteral("Allgemein"), 4310, 4311, QSize(180, 100), log);
    LogPage second(QStringLiteral("Format"), 4320, 4321, QSize(220, 80), log);
    sheet.AddPage(first.get());
    sheet.AddPage(&second);
    first.reset(); // the pages of a derived sheet go before the sheet's base part
    EXPECT_EQ(sheet.GetPageCount(), 1);
    // The remaining page moves up from index 1 to 0.
    EXPECT_EQ(sheet.GetPage(0), &second);
    {
        PropertySheet shortLived(QStringLiteral("Kurz"), nullptr, 0, kSheetId);
        // Adding the page to a second sheet takes it off the first without a call to remove it.
        shortLived.AddPage(&second);
        EXPECT_EQ(second.GetPropertySheet(), &shortLived);
        EXPECT_EQ(sheet.GetPageCount(), 0); // a page belongs to one sheet at a time
    }
    EXPECT_EQ(second.GetPropertySheet(), nullptr); // the sheet let go of it
}
} // namespace platform_property_sheet_test
