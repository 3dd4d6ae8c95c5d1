#pragma once
// kxw::Dialog: the CDialog role on a Qt window made from a DialogTemplate.
//
//   - The template (from the ResourceRegistry by id, or given directly) becomes a top-level widget whose
//     client size is the template size in dialog units, with one control object per template entry
//     (ControlFactory), in the template's tab order. Controls without coordinates are placed by AutoLayout.
//   - DoModal: the window is made, OnInitDialog runs (DDX into the controls; messages it posts, such as
//     1033, arrive after the window shows), the window shows and ModalLoop runs until EndDialog. The
//     result is EndDialog's value, -1 when the window was destroyed without it.
//   - Create: the same without a loop (modeless). OnOK/OnCancel of a modeless dialog destroy its window;
//     the C++ object lives on (its owner deletes it, typically on a notification message).
//   - Both place the window before OnInitDialog centred on the top-level window of its owner, or of the
//     application's main window when it has no owner, or on the primary screen; OnInitDialog may move it.
//   - Keyboard (IsDialogMessage): Tab/Shift+Tab walk the WS_TABSTOP controls in tab order, arrows move in
//     a group (and check an automatic radio button), Enter sends WM_COMMAND of the focused push button or
//     of the default button (DM_GETDEFID), Esc sends WM_COMMAND(IDCANCEL); WM_CLOSE calls OnCancel.
//   - GetDlgItem(id) is null for an id the dialog does not have. ReplaceControl puts a control made in
//     code onto a placeholder: rectangle, id and tab position are taken over, the placeholder goes.
//   - UpdateData: see DataExchange.

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxModalLoop.h"
#include "platform/KxWnd.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kxw
{
class Dialog : public Wnd
{
public:
    /// A dialog on the registered template `templateId` (ResourceRegistry).
    explicit Dialog(unsigned templateId, Wnd* parent = nullptr);
    /// A dialog on a template given directly (tests, dialogs built in code).
    explicit Dialog(const DialogTemplate& tpl, Wnd* parent = nullptr);
    ~Dialog() override;

    // --- life ---------------------------------------------------------------------------------------
    /// Runs the dialog modally; returns the EndDialog value (IDOK, IDCANCEL, ...), -1 when the template is
    /// missing or the window went without EndDialog.
    virtual std::int64_t DoModal();
    using Wnd::Create;
    /// Creates the dialog modeless and shows it; false when the template is missing.
    bool Create(Wnd* parent = nullptr);
    bool Create(unsigned templateId, Wnd* parent);
    /// Ends a modal dialog with result; a modeless dialog is hidden (Windows' EndDialog).
    virtual void EndDialog(std::int64_t result);
    bool IsModal() const { return m_modal; }
    /// The value given to EndDialog (also after DoModal has returned).
    std::int64_t GetResult() const { return m_result; }

    // --- overridables (CDialog) ----------------------------------------------------------------------
    /// After the controls exist, before the window shows. Default: UpdateData(false). Return true to put
    /// the focus on the first tab-stop control, false when the handler has placed it.
    virtual bool OnInitDialog();
    /// IDOK: UpdateData(true), then EndDialog(IDOK) (modeless: DestroyWindow).
    virtual void OnOK();
    /// IDCANCEL, Esc and WM_CLOSE: EndDialog(IDCANCEL) (modeless: DestroyWindow).
    virtual void OnCancel();
    virtual void DoDataExchange(DataExchange& dx);
    /// false: members → controls; true: controls → members with validation (stops at the first failure).
    bool UpdateData(bool saveAndValidate = true);

    // --- controls ---------------------------------------------------------------------------------------
    /// The first control with this id, null when there is none.
    Ctrl* GetDlgItem(int id) const;
    template <class T>
    T* GetDlgItemAs(int id) const
    {
        return dynamic_cast<T*>(GetDlgItem(id));
    }
    /// The controls in tab (Z) order.
    std::vector<Ctrl*> GetControls() const;
    /// The controls of the group that contains ctrl (WS_GROUP to the next WS_GROUP), in order.
    std::vector<Ctrl*> GetGroupOf(const Ctrl* ctrl) const;
    /// The next (previous) WS_TABSTOP control that is visible and enabled, cycling; null when none.
    Ctrl* GetNextDlgTabItem(const Ctrl* from, bool previous = false) const;
    /// The next (previous) visible, enabled control of from's group, cycling inside the group.
    Ctrl* GetNextDlgGroupItem(const Ctrl* from, bool previous = false) const;
    /// Moves the focus to ctrl as the dialog manager does (an edit's text is selected).
    void GotoDlgCtrl(Wnd* ctrl);
    void NextDlgCtrl();
    void PrevDlgCtrl();
    /// The control that has (or, while the window is inactive, would get) the focus; null when none.
    Ctrl* GetFocusCtrl() const;

    /// The default push button's id (DM_GETDEFID), IDOK when none has BS_DEFPUSHBUTTON.
    int GetDefID() const;
    /// Makes id the default push button (the old one loses BS_DEFPUSHBUTTON).
    void SetDefID(int id);

    /// Puts ctrl on the placeholder: it takes the placeholder's rectangle, id and tab position (created
    /// with `style` when it has no window yet; 0: the placeholder's style), the placeholder is destroyed.
    /// The caller keeps ctrl. False when there is no such placeholder.
    bool ReplaceControl(int placeholderId, Ctrl* ctrl, std::uint32_t style = 0);
    /// The same, the dialog owning the control.
    bool ReplaceControl(int placeholderId, std::unique_ptr<Ctrl> ctrl, std::uint32_t style = 0);
    /// Makes ctrl the dialog's control `id` (DDX_Control / SubclassDlgItem): it gets a window of its own class
    /// at the same place, with the same id, tab position and user-visible state; the old control goes.
    bool SubclassDlgItem(int id, Ctrl* ctrl);
    /// Adds a control made in code to the tab order (at the end, or before `before`).
    void AddControl(Ctrl* ctrl, const Ctrl* before = nullptr);

    // --- convenience (CWnd) ------------------------------------------------------------------------------
    void SetDlgItemText(int id, const QString& text);
    QString GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, std::int64_t value, bool isSigned = true);
    /// The control's text as an integer (MFC's reader); *ok false when it is none.
    std::int64_t GetDlgItemInt(int id, bool* ok = nullptr, bool isSigned = true) const;
    void CheckDlgButton(int id, int state);
    int IsDlgButtonChecked(int id) const;
    /// Checks `id` and unchecks the other buttons first..last.
    void CheckRadioButton(int first, int last, int id);
    /// The checked button of first..last, 0 when none.
    int GetCheckedRadioButton(int first, int last) const;

    // --- template and units ----------------------------------------------------------------------------
    unsigned GetTemplateId() const { return m_template.id; }
    /// The template as laid out (every control with a rectangle).
    const DialogTemplate& GetTemplate() const { return m_template; }
    /// The dialog units of the template's font (fixed when the window is made).
    const DialogUnits& Units() const { return m_units; }
    /// MapDialogRect: DLU → pixels.
    QRect MapDialogRect(const QRect& dlu) const { return m_units.MapDialogRect(dlu); }

    // --- keyboard and messages ---------------------------------------------------------------------------
    /// The dialog manager's keyboard handling of one WM_KEYDOWN; true when it took the key.
    bool IsDialogMessage(Msg& msg);
    /// Default: IsDialogMessage.
    bool PreTranslateMessage(Msg& msg) override;
    bool DestroyWindow() override;

    /// Whether the dialog's own key filter runs (default true). An application object that walks
    /// PreTranslateMessage itself for every key switches it off.
    static void SetOwnKeyFilter(bool on);

    KXW_DECLARE_MAP();

protected:
    void OnDestroy() override;
    /// WM_CLOSE: OnCancel.
    void OnClose();
    LRESULT OnGetDefID();
    void OnSetDefID(WPARAM id);
    void OnNextDlgCtl(WPARAM wParam, LPARAM lParam);

private:
    class KeyFilter;
    bool LoadTemplate();
    bool CreateDialogWindow(Wnd* parent, bool modal);
    void RegisterControl(Ctrl* ctrl, int position);
    void PlaceInitialFocus();
    void CenterOverOwner();

    DialogTemplate m_template;
    bool m_templateLoaded = false;
    Handle m_parentHandle;
    DialogUnits m_units{6, 13};
    std::vector<std::unique_ptr<Ctrl>> m_owned; ///< controls made from the template or given with ownership
    std::vector<Handle> m_order;                 ///< controls in tab order
    bool m_modal = false;
    ModalSession* m_session = nullptr;
    bool m_endedEarly = false;
    std::int64_t m_result = -1;
    KeyFilter* m_keyFilter = nullptr;
};
} // namespace kxw
