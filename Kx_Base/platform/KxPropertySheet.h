#pragma once
// kxw::PropertySheet: a dialog with a row of tabs, one page per tab, and the buttons OK, Cancel, Apply
// and Help below them (the CPropertySheet role, with Win32's property-sheet behaviour).
//
//   - Pages are added with AddPage before the window is made; they stay the caller's. A page's window is
//     made when the page is first activated and then kept (hidden while another page is shown).
//   - The sheet takes the size of its largest page (template sizes), with the tab control 4 dialog units
//     from the edges and the buttons (50 × 14 dialog units, 4 apart) right-aligned below it; the sheet's
//     own dialog units come from its font (the pages' font, "Microsoft Sans Serif" 8).
//   - Buttons: OK (IDOK, the default button), Cancel (IDCANCEL), Apply (ID_APPLY_NOW, 12321; missing with
//     NoApplyNow; disabled until a page is modified) and Help (IDHELP; only with HasHelp). A button the
//     sheet does not have is no control of it (GetDlgItem gives null).
//   - Switching pages (tab click, Ctrl+Tab, SetActivePage): the active page's OnKillActive may refuse; then
//     the new page is made if needed, shown and asked OnSetActive (a refusal brings the old page back).
//   - OK: OnKillActive of the active page, OnApply of every page made so far (a page that refuses becomes
//     active and the sheet stays), then EndDialog(IDOK) (modeless: the window goes). Apply: the same
//     without ending; the modified marks are cleared and Apply is disabled. Cancel, Esc and the close box:
//     OnQueryCancel of the active page, OnReset of every page made so far, EndDialog(IDCANCEL).
//   - Keyboard: Tab and Shift+Tab walk the tab control, the active page's controls and the buttons;
//     Ctrl+Tab and Ctrl+Shift+Tab switch pages; arrows move within a group of the page; Return presses
//     the focused push button or the default button; Esc cancels.
//   - Create(parent, style) with ws::Child makes the sheet a child window of parent (a sheet embedded in a
//     dialog); otherwise a modeless top-level window. DoModal runs it modal. The modal session carries the
//     template id given to the constructor (tests script it with ModalDriver::onModal).
//   - A top-level sheet opens centred, with its size, over the window of its owner (or the application's main
//     window), inside the work area of the screen.

#include "platform/KxCtrl.h"
#include "platform/KxDialog.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kxw
{
class PropertyPage;

class PropertySheet : public Dialog
{
public:
    /// Sheet flags (PROPSHEETHEADER's dwFlags).
    enum : unsigned
    {
        NoApplyNow = 0x0080, ///< PSH_NOAPPLYNOW: no Apply button
        HasHelp = 0x0200,    ///< PSH_HASHELP: a Help button
    };
    /// Control id of the tab control (AFX_IDC_TAB_CONTROL).
    static constexpr int TabControlId = 0x3020;
    /// Template id of sheets that are given none (the id of their modal session).
    static constexpr unsigned DefaultTemplateId = 0x3000;
    /// Extended window styles that the sheet keeps for its callers (WS_EX_*).
    static constexpr std::uint32_t ExControlParent = 0x00010000, ExContextHelp = 0x00000400;

    /// caption: the window title; selectPage: the page active when the window is made.
    explicit PropertySheet(const QString& caption, Wnd* parent = nullptr, int selectPage = 0,
                           unsigned templateId = DefaultTemplateId);
    ~PropertySheet() override;

    // --- pages ---------------------------------------------------------------------------------------
    /// Appends a page (records the sheet in it, taking it off another sheet); after the window exists its
    /// tab is added at once.
    void AddPage(PropertyPage* page);
    /// Takes the page off the sheet (its tab goes; its window stays the page's). A page that is destroyed
    /// first takes itself off; a sheet destroyed first lets go of its pages.
    void RemovePage(PropertyPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    /// The page at index, null outside the range.
    PropertyPage* GetPage(int index) const;
    /// The index of the page, -1 when it is not one of this sheet's.
    int GetPageIndex(const PropertyPage* page) const;
    /// The active page (before the window exists: the one that will be active), null without pages.
    PropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_active; }
    /// Makes the page at index active (PSM_SETCURSEL); false when the active page refuses to be left, the
    /// new one refuses to be shown, or the index is out of range.
    bool SetActivePage(int index);
    bool SetActivePage(PropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
    /// The tab control (PSM_GETTABCONTROL); null before the window exists.
    TabCtrl* GetTabControl() const { return m_tab.get(); }

    // --- appearance ------------------------------------------------------------------------------------
    void SetSheetFlags(unsigned flags) { m_flags = flags; }
    unsigned GetSheetFlags() const { return m_flags; }
    /// Stacked tabs (several rows) or one row that scrolls; Qt's tab bar has one row only and scrolls
    /// in both cases.
    void EnableStackedTabs(bool stacked) { m_stackedTabs = stacked; }
    bool HasStackedTabs() const { return m_stackedTabs; }
    /// Window style bits (ws::Child, ws::TabStop ...) and extended style bits, as given to Create and
    /// changed by ModifyStyle/ModifyStyleEx.
    std::uint32_t GetStyle() const { return m_style; }
    std::uint32_t GetExStyle() const { return m_exStyle; }
    void ModifyStyle(std::uint32_t remove, std::uint32_t add) { m_style = (m_style & ~remove) | add; }
    /// ExContextHelp shows the "?" button in the caption of a top-level sheet.
    void ModifyStyleEx(std::uint32_t remove, std::uint32_t add);
    bool IsChildSheet() const { return m_style & ws::Child; }

    // --- life ------------------------------------------------------------------------------------------
    using Dialog::Create;
    /// Makes the sheet modeless: with ws::Child in style as a child window of parent, otherwise as a
    /// top-level window owned by it. False when the window cannot be made.
    bool Create(Wnd* parent, std::uint32_t style, std::uint32_t exStyle = 0);
    /// Makes the tab control, the buttons and the first page, and sizes the sheet.
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    /// The Apply button; false when a page refuses.
    virtual bool OnApplyNow();
    bool PreTranslateMessage(Msg& msg) override;

    /// A page's modified mark changed: Apply is enabled while any page is modified.
    void PageChanged();
    /// The rectangle that pages take, in the sheet's client coordinates: the tab control's display area.
    virtual QRect GetPageRect() const;

    KXW_DECLARE_MAP();

protected:
    int OnCreate() override;
    /// Kills the active page and applies every page made so far; false when a page refuses.
    bool ApplyPages();
    void OnTabChanging(NMHDR* hdr, LRESULT* result);
    void OnTabChanged();
    void OnApplyCommand();

private:
    void CreateControls();
    Button* AddButton(int id, const QString& text, std::uint32_t style);
    void LayoutSheet();
    /// Centres the top-level sheet again now that it has its size (it was placed before, by a default size).
    void CenterWithItsSize();
    bool ShowPage(int index);
    bool CanLeaveActivePage();
    bool MoveFocus(bool previous);
    std::vector<Ctrl*> TabWalkOrder() const;

    std::vector<PropertyPage*> m_pages;
    std::unique_ptr<TabCtrl> m_tab;
    std::vector<std::unique_ptr<Button>> m_buttons;
    int m_active = 0;
    unsigned m_flags = 0;
    bool m_stackedTabs = true;
    std::uint32_t m_style = 0;
    std::uint32_t m_exStyle = 0;
};
} // namespace kxw
