#pragma once
// KxDialog: the base class of the suite's dialogs, modal and modeless, on the platform's kxw::Dialog.
//
// It adds to the platform dialog:
//   - persistence of dialog values over the application's KxPersistence: a derived dialog registers its
//     variables (LoadINI(key, &variable)), then loads their section (LoadINI(scope, section)) before it
//     calls KxDialog::OnInitDialog, and saves with SaveINI(1) when the user confirms. The window position
//     goes under "XPOS"/"YPOS" into the first section, in pixels relative to the client area of the
//     application's main frame (screen coordinates without one); (0, 0) means "no position stored". The
//     restored window is kept on the screen (ForceToScreen).
//   - a protocol for long operations run from one of the dialog's handlers: StartProcess, then
//     ShowProcess/ContinueProcess regularly (each dispatches at most one waiting message and tests
//     Escape and Pause; the operation stops when a call returns 0), EndProcess at the end, also after an
//     abort. While a process runs, the dialog takes only Cancel (and Escape, the close box) of its own
//     commands; a close asked for after an abort is carried out by EndProcess, so that no window goes
//     away under the running operation.
//   - the mouse pointer onto the default button after the dialog opens (message 1033), when the user's
//     mouse option asks for it; Page Up and Page Down move the focus as Shift+Tab and Tab.
//   - the feedback its computations get (Feedback): the dialog's own KxDialogFeedback, which shows progress in
//     this dialog, unless a caller (a host handing its own, a test recording questions) set another with
//     SetFeedback.
//   - small operations on controls by id, dialog units to pixels, resizing bands (KxSizeBandSet) and a
//     tab mode that makes the dialog's controls the first page of a tab control with further
//     KxPropertyPage pages.
//
// UI thread only.

#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxSizeBandSet.h"
#include "platform/KxAccelTable.h"
#include "platform/KxDialog.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class KxPropertyPage;
class KxWinApp;

namespace kxw
{
class TabCtrl;
}

class QWindow;

class KxDialog : public kxw::Dialog
{
public:
    /// Control id of the tab control of tab mode.
    static constexpr int kTabCtrlId = 1350;
    /// String id of the default process question.
    static constexpr unsigned kProcessQuestionId = 1353;

    KxDialog();
    /// A dialog on template `id` (also its help number).
    explicit KxDialog(unsigned id, kxw::Wnd* parent = nullptr);
    /// A dialog on a template given directly (dialogs built in code, tests); the help number is its id.
    explicit KxDialog(const kxw::DialogTemplate& tpl, kxw::Wnd* parent = nullptr);
    ~KxDialog() override;

    // ---- persistence -----------------------------------------------------------------------------------
    /// Appends the section; with the first section registers "XPOS"/"YPOS"; binds and loads every
    /// registration not yet bound (KxPersistence::LoadINI). Scope 1 the user's file, 2 the whole chain.
    virtual int LoadINI(int scope, const QString& section);
    /// Registers a variable (QString, char16_t buffer, int, unsigned int, long, unsigned long, qint64,
    /// quint64, float, double) under a key for the next section loaded; nothing is read yet. Any other
    /// type does not compile.
    template <KxPersistType T> int LoadINI(const QString& key, T* value)
    {
        return m_pPersist ? m_pPersist->LoadINI(key, value) : 0;
    }
    /// Takes the position from the window, writes every section (the last result; 0 without section);
    /// with `release` the registrations are released and the section list emptied.
    int SaveINI(int release);

    // ---- process protocol ------------------------------------------------------------------------------
    /// StartProcess with string `questionId` as the question (0: keep the current one).
    void StartProcess(unsigned questionId, int swapButtons);
    /// Process running and continue flag 1; a non-empty `question` (a QueryBox text with its buttons)
    /// becomes the process question; with `swapButtons` Cancel is shown and OK hidden. Escape or Pause
    /// pressed before the start is forgotten (ForgetBreakKeys).
    void StartProcess(const QString& question, int swapButtons);
    /// Forgets presses of the break keys Escape and Pause made before a process starts: only a key
    /// pressed while the process runs asks whether to break it.
    static void ForgetBreakKeys();
    /// Shows a progress text (derived dialogs) and calls ContinueProcess; 0 when the process is aborted.
    virtual int ShowProcess(const QString& text);
    /// Shows a progress in percent (derived dialogs) and calls ContinueProcess.
    virtual int ShowProcess(double percent);
    /// Dispatches at most one waiting message, tests Escape and Pause while the dialog is topmost;
    /// returns the continue flag (1 go on, 0 aborted).
    int ContinueProcess();
    /// Asks the process question (picture 1075, with `serious` 1095) while a process may go on and this
    /// dialog or the main window is in front; "first button" clears the continue flag.
    void ConfirmAbort(int serious);
    /// Process running and continue flag 0; with `swapButtons` OK is shown and Cancel hidden. A close
    /// asked for during the process is carried out now.
    void EndProcess(int swapButtons);
    int IsProcessRunning() const { return m_nProcessRunning; }
    int GetContinueFlag() const { return m_nContinue; }
    const QString& GetProcessQuestion() const { return m_strProcessQuestion; }

    /// While a process may go on: asks the process question instead of closing. Otherwise closes
    /// (deferred to EndProcess while the process has not ended yet).
    void OnCancel() override;

    // ---- feedback --------------------------------------------------------------------------------------
    /// The feedback the dialog's computations get from now on instead of the dialog's own (not owned; it
    /// must outlive the dialog); null gives the dialog's own back.
    void SetFeedback(KxFeedback& feedback) { m_pSetFeedback = &feedback; }
    void SetFeedback(KxFeedback* feedback) { m_pSetFeedback = feedback; }
    /// The feedback set with SetFeedback, else the dialog's own.
    /// (The feedback is no part of the dialog's state: a const dialog still asks and reports through it.)
    KxFeedback& Feedback() const { return m_pSetFeedback ? *m_pSetFeedback : m_ownFeedback; }

    // ---- public helpers --------------------------------------------------------------------------------
    /// Sets the mouse placement; OnInitDialog then leaves it unchanged.
    void PresetMouse(int placement);
    int GetMousePlacement() const { return m_nMousePlacement; }
    void SetHelpID(unsigned helpId) { m_nHelpId = helpId; }
    unsigned GetHelpID() const { return m_nHelpId; }
    /// The help at the dialog's help number (KxWinApp::ShowHelp): F1, the help commands and WM_HELP.
    void OnHelp();
    /// 1 when `msg` is a WM_KEYDOWN whose key an entry of `table` has with a modifier that is down (left
    /// Control with FCONTROL, left Alt with FALT, Shift with FSHIFT); entries without modifiers never match.
    static int HasAccelerator(const kxw::AccelTable* table, const kxw::Msg* msg);
    const kxw::AccelTable* GetAcceleratorTable() const { return m_pAccelTable; }
    /// A colour set by a derived dialog, -1 for none.
    int GetBackgroundColor() const { return m_nBackgroundColor; }
    /// Whether visual styles are active (the current application's test; `refresh` tests again).
    static int IsThemed(int refresh);

    // ---- tab mode --------------------------------------------------------------------------------------
    /// 1 in tab mode.
    int HasTabMode() const { return m_pTabCtrl ? 1 : 0; }
    /// Turns the dialog into the first tab (titled `title`) of a tab control with `margin` points around it.
    void EnableTabMode(const QString& title, int margin);
    /// Creates `page` as a child and adds its tab at `index` (1 or more; negative appends); a null title
    /// takes the page's window text. The dialog does not own the page.
    void AddTabPage(KxPropertyPage* page, const QString& title, int index);
    /// The client size without the tab frame (what SetSize takes).
    QSize GetDialogSizeForSave() const;
    int GetCurrentTab() const { return m_nCurrentTab; }
    int GetTabMargin() const { return m_nTabMargin; }
    kxw::TabCtrl* GetTabCtrl() const { return m_pTabCtrl.get(); }

    // ---- platform overrides ----------------------------------------------------------------------------
    bool OnInitDialog() override;
    bool PreTranslateMessage(kxw::Msg& msg) override;
    bool OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam) override;

    KXW_DECLARE_MAP();

protected:
    // ---- activation ------------------------------------------------------------------------------------
    /// Follows the application's focus window from now on: when this dialog loses the activation,
    /// OnActivationLost is called with the window that took it (null: none of this program's).
    void WatchActivation();
    virtual void OnActivationLost(const kxw::Wnd* /*other*/) {}

    // ---- controls by id --------------------------------------------------------------------------------
    /// The control's text; empty when there is no such control.
    QString GetTextOf(int id) const;
    void SetTextOf(int id, const QString& text);
    /// Sets string `stringId` (0: empty text).
    void SetTextOf(int id, unsigned stringId);
    /// The text read as an integer (GetInt).
    std::int64_t GetIntOf(int id) const;
    /// The text read as a number, comma allowed as decimal separator (GetDouble).
    double GetDoubleOf(int id) const;
    int GetCheckOf(int id) const;
    void SetCheckOf(int id, int state);
    /// The 0-based index of the checked radio button of the group starting at `firstId`, -1 when none.
    int GetRadioOf(int firstId) const;
    /// The combo box's selected index, -1 when none.
    int GetIndexOf(int id) const;
    /// The control's window rectangle in the dialog's client coordinates; empty when there is none.
    QRect GetRectOf(int id) const;
    using kxw::Dialog::GotoDlgCtrl;
    /// Moves the focus to control `id`; with `placeMouse` then the pointer onto it.
    void GotoDlgCtrl(int id, int placeMouse);
    /// Puts the pointer two thirds across and two thirds down the control (with mouse placement on).
    void SetCursorPos(int id);
    /// Dialog units to pixels.
    int xPixel(int x) const;
    int yPixel(int y) const;
    /// 1 when `child` is null; otherwise a warning beep, the focus to `child`, and 0.
    int IsClearSubDialog(KxDialog* child);

    // ---- position --------------------------------------------------------------------------------------
    /// Stores (x, y), client coordinates of `relativeTo` (screen without), as the position for SetSize.
    void SetTopLeft(int x, int y, kxw::Wnd* relativeTo);
    /// Moves the window to the stored position with the client size cx × cy (negative: keep the size), on
    /// screen; without a stored position (XPOS and YPOS 0) the window keeps its centre.
    void SetSize(int cx, int cy);
    /// Moves a window rectangle (screen coordinates) onto the virtual screen and, when it starts on the
    /// primary monitor, into its work area (a task bar is respected).
    static void ForceToScreen(QRect& rect);
    long GetXPos() const { return m_nXPos; }
    long GetYPos() const { return m_nYPos; }

    // ---- bands -----------------------------------------------------------------------------------------
    int AddResizingBand(int kind) { return m_sizeBands.AddResizingBand(kind); }
    int AddResizingCtrl(int band, unsigned id, int mode) { return m_sizeBands.AddResizingCtrl(band, id, mode); }
    void SetResizingCtrl(int band, unsigned id, kxw::Wnd* window) { m_sizeBands.SetResizingCtrl(band, id, window); }
    void SetBandShift(int band, int dx, int dy) { m_sizeBands.SetBandShift(band, dx, dy); }
    /// Measures bands added after OnInitDialog (a dialog that adds them once its own controls exist) and lays
    /// them out, as OnInitDialog does for bands added before it; without this they were never measured and the
    /// first resize squeezed their controls.
    void InitialiseBands();
    int InitBands(int height, int width) { return m_sizeBands.InitBands(height, width); }
    /// Lays the bands out for the current client size (in tab mode: the page area).
    void ResizeBands();
    void RemoveAllBands() { m_sizeBands.RemoveAllBands(); }

    // ---- handlers --------------------------------------------------------------------------------------
    void OnSize(int type, kxw::LPARAM size);
    /// Message 1033: the pointer onto the default button.
    kxw::LRESULT OnSetActive();
    void OnKickIdle();
    void OnTabChanged(kxw::NMHDR* hdr, kxw::LRESULT* result);
    void OnSysColorChange();
    /// WM_HELP: OnHelp; TRUE.
    int OnHelpInfo();

    /// The feedback set with SetFeedback, or null (sub-dialogs are handed the same choice).
    KxFeedback* GetSetFeedback() const { return m_pSetFeedback; }
    /// The dialog's own feedback, whatever SetFeedback chose.
    KxDialogFeedback& OwnFeedback() { return m_ownFeedback; }

    KxPersistence* m_pPersist = nullptr;
    QStringList m_sections;
    int m_nProcessRunning = 0;
    int m_nContinue = 0;
    QString m_strProcessQuestion;
    int m_nMousePlacement = 0;
    int m_nMousePreset = 0;
    const kxw::AccelTable* m_pAccelTable = nullptr;
    unsigned m_nHelpId = 0;
    KxSizeBandSet m_sizeBands;
    long m_nXPos = 0;
    long m_nYPos = 0;
    std::unique_ptr<kxw::TabCtrl> m_pTabCtrl;
    int m_nCurrentTab = 0;
    std::map<kxw::Handle, int> m_visibility;
    std::vector<KxPropertyPage*> m_pages;
    int m_nTabMargin = 0;
    int m_nInitialised = 0;
    int m_nBackgroundColor = -1;
    KxWinApp* m_pApp = nullptr;

private:
    void OnFocusWindow(QWindow* window);
    bool m_bHoldsActivation = false;
    void Construct();
    int ConfirmQuestion(unsigned picture);
    void ShowButtons(int showOk, int showCancel);
    int PointsY(int points) const;
    int PointsX(int points) const;
    QRect TabPageArea() const;
    void LayoutTabMode();
    KxPropertyPage* PageOfTab(int tab) const;
    void LeaveTab(int tab);
    void EnterTab(int tab);
    /// Whether the window is shown within its parent (also while the dialog itself is not yet shown).
    static bool IsShown(const kxw::Wnd* window);
    static void MakeTransparentIfButton(kxw::Wnd* child);
    void EnforceMinimumSize();
    void PlaceWindow(const QRect& rect, bool repaint);

    int m_nClosePending = 0; ///< Cancel chosen after an abort while the process still ran
    mutable KxDialogFeedback m_ownFeedback{this};
    KxFeedback* m_pSetFeedback = nullptr;
};
