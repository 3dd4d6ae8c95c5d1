#pragma once
// kxw::Ctrl and the basic controls: Static, Button (push, check, radio, group box), Edit, ComboBox,
// SpinCtrl (up-down), ProgressCtrl and TabCtrl, on Qt widgets, with the Win32 control API (member functions
// and the BM_/EM_/CB_/UDM_/PBM_/TCM_ messages) and Win32-exact notifications to the parent's message map:
//
//   WM_COMMAND(MAKEWPARAM(id, code), control handle) for BN_CLICKED, EN_CHANGE, CBN_SELCHANGE, ...
//   WM_NOTIFY(id, NMHDR*) for UDN_DELTAPOS, TCN_SELCHANGING/TCN_SELCHANGE.
//
// What only the user does notifies; what code does through the API does not (SetCheck sends no BN_CLICKED,
// SetCurSel no CBN_SELCHANGE, TabCtrl::SetCurSel no TCN_SELCHANGE), with Win32's one exception: setting
// an edit's text sends EN_UPDATE and EN_CHANGE. Orders (as Windows, after Wine's user32 where the
// documentation leaves it open):
//   check box click:       state toggles, then BN_CLICKED
//   auto radio click:      it is checked, the others of its group unchecked, then BN_CLICKED (only the
//                          clicked one)
//   edit typing / SetWindowText: EN_UPDATE, then EN_CHANGE
//   combo list pick:       CBN_DROPDOWN when the list opens; on a pick CBN_SELENDOK, CBN_CLOSEUP,
//                          CBN_SELCHANGE; on a cancel CBN_SELENDCANCEL, CBN_CLOSEUP
//   combo edit typing:     CBN_EDITUPDATE, then CBN_EDITCHANGE
//   up-down arrow:         UDN_DELTAPOS (nonzero result vetoes), position and buddy text set (the buddy
//                          sends its EN_UPDATE/EN_CHANGE), then WM_VSCROLL/WM_HSCROLL(SB_THUMBPOSITION, pos),
//                          then SB_ENDSCROLL
//   tab click:             TCN_SELCHANGING (GetCurSel still the old tab; nonzero result vetoes), then
//                          TCN_SELCHANGE (GetCurSel the new tab)
//   focus:                 the losing control's *_KILLFOCUS before the gaining control's *_SETFOCUS
//
// Reflection (ON_CONTROL_REFLECT / ON_NOTIFY_REFLECT): before the parent's map sees a control's WM_COMMAND
// or WM_NOTIFY, the parent (any kxw::Wnd) offers it to the control's OnChildNotify; a control that handles
// it there keeps it from the parent.
//
// Controls of a dialog are made from its template (Dialog), or in code with CreateCtrl. ControlFactory
// makes the basic kinds and the list view; other kinds (date/time ...) plug in through it.

#include "platform/KxCtrlMessages.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxWnd.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QTabBar;
class QAbstractButton;

namespace kxw
{
class Ctrl : public Wnd
{
public:
    explicit Ctrl(Kind kind);
    ~Ctrl() override;

    /// Creates the control window as a child of parent at rect (pixels, parent's client coordinates).
    /// style holds Win32 bits (kxw::ws); WS_VISIBLE shows it, WS_DISABLED disables it. The height of a drop-down
    /// combo box includes its open list, so the box keeps the height of its closed field.
    bool CreateCtrl(std::uint32_t style, const QRect& rect, Wnd* parent, int id, const QString& text = QString());

    Kind GetKind() const { return m_kind; }
    std::uint32_t GetStyle() const { return m_style; }
    std::uint32_t GetExStyle() const { return m_exStyle; }
    void SetExStyle(std::uint32_t exStyle) { m_exStyle = exStyle; }
    /// Changes style bits and applies what the control can show (ModifyStyle); returns whether anything changed.
    bool ModifyStyle(std::uint32_t remove, std::uint32_t add);
    /// The control's WM_GETDLGCODE answer (DLGC_*).
    virtual int GetDlgCode() const;

    /// Sends WM_COMMAND(MAKEWPARAM(id, code), handle) to the parent. Returns false when this control was
    /// destroyed by the handler (the caller must not touch it then).
    bool NotifyParent(int code);
    /// Sends WM_NOTIFY(id, &hdr) to the parent (hwndFrom, idFrom and code filled in); the parent's result.
    /// *alive (when given) tells whether this control still exists afterwards.
    LRESULT NotifyParent(NMHDR& hdr, int code, bool* alive = nullptr);

    /// Takes over the user-visible state of another control of the same kind (DDX_Control): text, enabled,
    /// visible, and what the kind adds (check state, items, range, ...).
    virtual void CopyStateFrom(Ctrl& other);

    /// Window text as the control keeps it ("&" mnemonics included).
    virtual QString GetText() const;
    virtual void SetText(const QString& text);

    LRESULT WindowProc(uint message, WPARAM wParam, LPARAM lParam) override;

    /// The widget that takes the keyboard focus for this control (the widget itself, or its inner edit).
    virtual QWidget* FocusWidget() const;

protected:
    /// Makes the Qt widget for the control's kind and style (parentless; Create reparents it).
    virtual QWidget* CreateWidget() = 0;
    /// Applies style bits to the widget (after creation and ModifyStyle).
    virtual void ApplyStyle();
    /// Called once after the window exists: connect the widget's signals here (context: Context()).
    virtual void ConnectWidget();

    /// True while code (not the user) changes the widget, so signal handlers do not notify.
    bool m_programmatic = false;
    /// True while the window is being made (or takes over another's state): no notifications at all.
    bool m_creating = false;
    struct Programmatic
    {
        explicit Programmatic(Ctrl& c) : c(c), was(c.m_programmatic) { c.m_programmatic = true; }
        ~Programmatic() { c.m_programmatic = was; }
        Ctrl& c;
        bool was;
    };

private:
    /// The rectangle a new control takes: a drop-down combo box's without the height of its list.
    QRect DroppedListCut(const QRect& rect, const QWidget* widget) const;

    Kind m_kind;
    std::uint32_t m_style = 0;
    std::uint32_t m_exStyle = 0;
    QString m_text;
};

/// A control of a kind that has no class of its own yet, and dialog placeholders: a plain frame widget.
class GenericCtrl : public Ctrl
{
public:
    explicit GenericCtrl(Kind kind = Kind::Custom) : Ctrl(kind) {}

protected:
    QWidget* CreateWidget() override;
};

/// Static text, picture or frame (SS_*). Without SS_NOPREFIX "&x" marks a mnemonic that moves the focus to
/// the next control in the tab order, as in Windows.
class Static : public Ctrl
{
public:
    Static() : Ctrl(Kind::Static) {}
    explicit Static(Kind kind) : Ctrl(kind) {}
    void SetText(const QString& text) override;
    int GetDlgCode() const override;
    /// Gives the label a mnemonic buddy (Dialog sets the next control in tab order).
    void SetBuddy(Wnd* buddy);

protected:
    QWidget* CreateWidget() override;
    void ApplyStyle() override;

private:
    QLabel* label() const;
};

/// Push button, check box, radio button or group box, after the button type in the style (BS_*).
class Button : public Ctrl
{
public:
    Button() : Ctrl(Kind::Button) {}
    explicit Button(Kind kind) : Ctrl(kind) {}

    /// BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE; no notification.
    int GetCheck() const;
    void SetCheck(int state);
    /// BM_CLICK: as the user's click (push: BN_CLICKED; check/radio: state change, then BN_CLICKED).
    void Click();
    /// BM_SETSTYLE: the button type bits (BS_DEFPUSHBUTTON makes the default look).
    void SetButtonStyle(std::uint32_t style, bool redraw = true);
    std::uint32_t GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    bool IsRadio() const;
    bool IsCheckBox() const;
    bool IsPushButton() const;
    bool IsGroupBox() const;

    void SetText(const QString& text) override;
    int GetDlgCode() const override;
    void CopyStateFrom(Ctrl& other) override;
    LRESULT WindowProc(uint message, WPARAM wParam, LPARAM lParam) override;

protected:
    QWidget* CreateWidget() override;
    void ApplyStyle() override;
    void ConnectWidget() override;

private:
    QAbstractButton* button() const;
    void UserClicked();
    int m_check = 0;
};

/// Edit field: one line (QLineEdit) or ES_MULTILINE (QPlainTextEdit).
class Edit : public Ctrl
{
public:
    Edit() : Ctrl(Kind::Edit) {}

    void SetText(const QString& text) override; ///< sends EN_UPDATE, EN_CHANGE
    QString GetText() const override;
    void SetLimitText(int maxChars); ///< EM_LIMITTEXT; 0 = no limit
    int GetLimitText() const { return m_limit; }
    void SetSel(int start, int end); ///< EM_SETSEL (-1 end = to the end)
    void GetSel(int& start, int& end) const;
    void ReplaceSel(const QString& text); ///< as typing: notifies
    void SetReadOnly(bool readOnly = true);
    bool GetModify() const { return m_modified; }
    void SetModify(bool modified = true) { m_modified = modified; }
    int GetLineCount() const;

    /// Types text as the user would: replaces the selection and notifies (EN_UPDATE, EN_CHANGE).
    void UserType(const QString& text);
    int GetDlgCode() const override;
    void CopyStateFrom(Ctrl& other) override;
    LRESULT WindowProc(uint message, WPARAM wParam, LPARAM lParam) override;
    QWidget* FocusWidget() const override;

protected:
    QWidget* CreateWidget() override;
    void ApplyStyle() override;
    void ConnectWidget() override;

private:
    QLineEdit* line() const;
    QPlainTextEdit* multi() const;
    void UserChanged();
    void UpdateValidator();
    int m_limit = 0;
    bool m_modified = false;
};

/// Combo box: CBS_DROPDOWN (editable) or CBS_DROPDOWNLIST, CBS_SORT; 64-bit item data.
class ComboBox : public Ctrl
{
public:
    ComboBox() : Ctrl(Kind::Combo) {}

    int AddString(const QString& text);               ///< index; sorted with CBS_SORT
    int InsertString(int index, const QString& text); ///< -1 appends
    int DeleteString(int index);                      ///< remaining count, CB_ERR when out of range
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;    ///< CB_ERR (-1) when none
    int SetCurSel(int index); ///< no notification; CB_ERR when out of range (selection cleared)
    QString GetLBText(int index) const;
    int GetLBTextLen(int index) const;
    std::int64_t GetItemData(int index) const; ///< CB_ERR for a bad index
    int SetItemData(int index, std::int64_t data);
    int FindString(int startAfter, const QString& prefix) const;    ///< case-insensitive prefix
    int FindStringExact(int startAfter, const QString& text) const; ///< case-insensitive whole text
    int SelectString(int startAfter, const QString& prefix);        ///< no notification
    bool GetDroppedState() const { return m_dropped; }
    void ShowDropDown(bool show = true);
    void SetDroppedWidth(int pixels);
    int GetDroppedWidth() const;
    void LimitText(int maxChars);

    void SetText(const QString& text) override; ///< edit part (or the matching item of a drop list)
    QString GetText() const override;

    // The user's actions, with Win32's notifications (used by UiProbe and by the widget's signals).
    /// Opens the list, picks index and closes it: CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE.
    void UserSelect(int index);
    /// Opens the list and closes it without a pick: CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP.
    void UserCancelDropDown();
    /// Types into the edit part: CBN_EDITUPDATE, CBN_EDITCHANGE.
    void UserType(const QString& text);

    int GetDlgCode() const override;
    void CopyStateFrom(Ctrl& other) override;
    LRESULT WindowProc(uint message, WPARAM wParam, LPARAM lParam) override;
    QWidget* FocusWidget() const override;

protected:
    QWidget* CreateWidget() override;
    void ApplyStyle() override;
    void ConnectWidget() override;

private:
    friend class ComboWidget;
    QComboBox* combo() const;
    void PopupShown();
    void PopupHidden();
    void PopupPicked(int index);
    void FinishClose(bool picked, bool changed);
    bool m_dropped = false;
    bool m_closing = false;
    int m_indexAtDrop = -1;
};

/// Up-down control (msctls_updown32) with a buddy window (UDS_AUTOBUDDY: the control before it).
class SpinCtrl : public Ctrl
{
public:
    SpinCtrl() : Ctrl(Kind::Spin) {}

    /// Range lower..upper (Win32's default is 100..0: the up arrow counts down).
    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos);       ///< previous position; no notification; buddy text updated (UDS_SETBUDDYINT)
    int GetPos() const;        ///< from the buddy's text when it has UDS_SETBUDDYINT, as Win32
    Wnd* SetBuddy(Wnd* buddy); ///< previous buddy
    Wnd* GetBuddy() const;

    /// The user presses an arrow: up = +1 toward upper, down = -1 (see the header for the order).
    void UserStep(int delta);
    void CopyStateFrom(Ctrl& other) override;
    LRESULT WindowProc(uint message, WPARAM wParam, LPARAM lParam) override;

protected:
    QWidget* CreateWidget() override;
    void ConnectWidget() override;

private:
    void UpdateBuddy();
    int m_lower = 100;
    int m_upper = 0;
    int m_pos = 0;
    Handle m_buddy;
};

/// Progress bar (msctls_progress32): range (default 0..100), position, step (default 10).
class ProgressCtrl : public Ctrl
{
public:
    ProgressCtrl() : Ctrl(Kind::Progress) {}
    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos); ///< previous position
    int GetPos() const;
    int OffsetPos(int delta); ///< previous position
    int SetStep(int step);    ///< previous step
    int StepIt();             ///< previous position; wraps to the lower end past the upper one
    void CopyStateFrom(Ctrl& other) override;
    LRESULT WindowProc(uint message, WPARAM wParam, LPARAM lParam) override;

protected:
    QWidget* CreateWidget() override;

private:
    QProgressBar* bar() const;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    int m_step = 10;
};

/// Tab control (SysTabControl32): a row of tabs only; pages are the owner's windows.
class TabCtrl : public Ctrl
{
public:
    TabCtrl() : Ctrl(Kind::Tab) {}
    int InsertItem(int index, const QString& text, std::int64_t param = 0); ///< index, -1 on failure
    bool DeleteItem(int index);
    bool DeleteAllItems();
    int GetItemCount() const;
    int GetCurSel() const;    ///< -1 when none
    int SetCurSel(int index); ///< previous selection; no notification
    QString GetItemText(int index) const;
    bool SetItemText(int index, const QString& text);
    std::int64_t GetItemData(int index) const;
    /// The client area for pages below the tabs, in this control's client coordinates (TCM_ADJUSTRECT role).
    QRect GetDisplayRect() const;

    /// The user clicks tab index: TCN_SELCHANGING (veto), then TCN_SELCHANGE.
    void UserSelect(int index);
    int GetDlgCode() const override;
    LRESULT WindowProc(uint message, WPARAM wParam, LPARAM lParam) override;

protected:
    QWidget* CreateWidget() override;
    void ConnectWidget() override;

private:
    QTabBar* bar() const;
    void TabClicked(int index);
    int m_current = -1;
};

/// Makes the control object for a template entry. Later classes register themselves (date/time picker,
/// ...) by kind or by class name; the basic kinds and the list view are built in.
class ControlFactory
{
public:
    using Maker = std::function<std::unique_ptr<Ctrl>(const ControlSpec&)>;
    /// A control object for a control spec (placeholders: a GenericCtrl of that kind).
    static std::unique_ptr<Ctrl> Make(const ControlSpec& spec);
    static void Register(Kind kind, Maker maker);
    static void RegisterClass(const QString& className, Maker maker);
};
} // namespace kxw
