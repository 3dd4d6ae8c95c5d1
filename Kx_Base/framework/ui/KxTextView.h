#pragma once
// KxTextView: the window that shows a text file or a text produced line by line (list and error
// files, data files, news), dialog 1620.
//
// A row of tool buttons at the top, the text in the middle, a status line with indicators and a
// Close button at the bottom. View mode shows the text read-only ("View - %s"); edit mode lets the
// user change and save it ("Edit - %s"). The controls mask chooses the buttons and indicators (bit
// table below); the size mode the placement relative to the parent and the main window (SizeRect).
// The window exists when the constructor returns. A window left open sends its parent message 1037
// with itself (its handle) as lParam when the user closes it; the parent destroys and deletes it.
//
// While the producer of the text runs (from the window's creation until EnableTopControls(1)),
// AppendLine lets the user break it with Escape or Pause; the window cannot be closed under it.
//
// The text is shown and edited by the editor control (KxEditCtrl) in place of the placeholder 1622; it takes
// the Tab key itself and reports every paint and save with message 1054, on which the title shows " *" while
// the text is changed. The buttons show their icons and tool tips; timer 1000 keeps their states and the
// indicators Line, Col, Code and Ins up to date every 200 ms. The buttons of the engine's commands that are
// not built yet (import, find, replace, task menu) are not shown. Export opens the editor's export dialog; the
// Set button its configuration menu (settings sheet, colours, maximum character width); Print prints the text
// through the editor control with the configuration that editor parameter 39 names, Ctrl+0 to Ctrl+8 with
// configuration 0 to 8. The font box shows the view font (editor parameter 1); a family chosen there becomes the
// view font. A command that cannot apply (export or print of an empty text, cut and copy that the editor refuses,
// paste without text on the clipboard, undo and redo with nothing to do) disables its button and beeps. Ctrl+E
// exports, Ctrl+S saves and Ctrl+P prints, also when their buttons are not shown; the editor's own keys (Ctrl+X,
// Ctrl+C, Ctrl+V, Ctrl+Z, Ctrl+Y, Ctrl+U ...) are the control's.
//
// Saving writes a temporary file beside the target and renames it over the target when complete; a save that
// fails says so and leaves the old file as it was.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxFontBox.h"
#include "framework/ui/KxToolTipCtrl.h"

#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class KxEditCtrl;

namespace kxw
{
class Ctrl;
class ModalSession;
} // namespace kxw

class KxTextView : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 1620;
    static constexpr uint kEndViewMessage = 1037;     ///< WM_USER + 13 to the parent
    static constexpr uint kTextChangedMessage = 1054; ///< WM_USER + 30 from the editor control
    static constexpr uint kUpdateTimer = 1000;
    static constexpr int kEditId = 1622;
    static constexpr int kStatusId = 1640;
    static constexpr int kCloseId = 1645;
    static constexpr int kMinSize = 150; ///< pixels in both directions
    static constexpr unsigned kAllControls = 0x3FFFFF;
    /// Controls of the mask that this window carries out (the others are dropped from the mask).
    static constexpr unsigned kBuiltControls = 0x3FEFFE;
    static constexpr int kFontBoxId = 1637;
    static constexpr int kSelId = 1632;
    /// Commands of Ctrl+0 to Ctrl+8: print with configuration 0 (the general one) to 8 (a stored set-up).
    static constexpr uint kPrintSetupFirst = 1665;
    /// Controls that view mode removes: Cut, Paste, Undo, Redo, Replace and the Ins indicator.
    static constexpr unsigned kEditOnlyControls = 0x1009D0;

    /// Size-mode bits (SizeRect).
    enum SizeMode : int
    {
        InsideMain = 0x01,
        InsideParent = 0x02,
        CenterXMain = 0x04,
        CenterXParent = 0x08,
        CenterYMain = 0x10,
        CenterYParent = 0x20,
        StartOnParent = 0x40,
        CoverParent = 0x80
    };

    /// Edges of the view's rectangle (its client area), screen pixels (right and bottom outside).
    struct Edges
    {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Edges&) const = default;
    };

    /// Creates and shows the window. An empty title becomes "Edit - " or "View - "; `section` (empty:
    /// "TextView") keeps the window rectangle in the user's settings.
    KxTextView(const QString& title, int viewOnly, kxw::Wnd* parent, unsigned controls, int sizeMode, int minimizeBox,
               const QString& section = QString());
    ~KxTextView() override;

    /// Runs the window modally with `firstLine` (0-based) at the top, then destroys it; IDOK when the
    /// user closed it.
    std::int64_t DoModal(std::int64_t firstLine);
    /// The dialog's own modal run (top line 0) stays reachable beside it.
    using KxDialog::DoModal;

    /// The editor control, made on first request (its window exists once the view's does).
    KxEditCtrl* GetEditCtrl();
    KxEditCtrl* GetEditCtrl() const { return m_pEditCtrl.get(); }
    /// The editor control, as the suite's dialogs name theirs.
    KxEditCtrl* GetEditor() const { return m_pEditCtrl.get(); }

    /// Loads a file in its encoding (encoding < 0: the one its bytes show); its text replaces the view's.
    /// rawAppend appends the file's text instead. A file that does not exist leaves the view unchanged and
    /// answers 1; 0 when the file cannot be read.
    int LoadFile(const QString& path, int rawAppend = 0, int encoding = -1);
    /// The text of a file's bytes in its encoding (0 ANSI, 1 UTF-8, 2 UTF-16 LE, 3 UTF-16 BE, 4 DOS; the
    /// byte-order mark left out).
    static QString DecodeFile(const QByteArray& bytes, int encoding);
    /// Adds a line at the end: width > 0 cuts it to that many characters; layout v: v % 10 == 0 trailing
    /// blanks removed and "\r\n" added, 1 blanks removed only, 2 "\r\n" added only, 3 to 9 unchanged;
    /// v / 10 empty lines before it. followEnd moves the caret to the last line. 0 when appending failed or
    /// the producer is to stop (the user broke it), else 1.
    int AppendLine(const QString& line, int width, int layout, int followEnd);
    /// The same without repaint; the caret follows only when it stood on the last line.
    int CatchLine(const QString& line, int width, int layout);
    /// The line as AppendLine adds it.
    static QString LayoutLine(const QString& line, int width, int layout);

    /// The file's outside changes are no longer watched and the text is repainted.
    void Redraw();
    /// Enables the shown top buttons; enabling ends the producer's progress.
    void EnableTopControls(int enable);
    /// Applies the size mode to the stored rectangle and moves the window there.
    void RecalcPosition();
    /// The rectangle for a stored one under the size mode, given the parent's and the main window's
    /// client areas (screen pixels); at least 150 x 150.
    static Edges SizeRect(Edges stored, int sizeMode, const Edges& parent, const Edges& main);

    void SetStatusBar(int show);
    void SetStatusText(const QString& text);
    void SetStatusText(unsigned stringId);
    void SetCloseButtonText(const QString& text);
    void SetCloseButtonText(unsigned stringId);

    /// 1 when the view may close: view mode, or the text unchanged, or the user's answer (save, don't
    /// save); 0 when the user cancels.
    virtual int SaveModified();
    /// Closing by the Close button, Escape or the close box.
    void OnEndView();
    /// The editor's export (its export dialog); the view keeps its own file. 1 when the export ran.
    int OnExport();
    /// The configuration menu of the Set button: the editor's settings sheet, its colour dialog and the switch
    /// of the maximum character width (editor parameter 41).
    void OnSetButton();
    /// The task menu "Spezialaufgaben" under its button (F4), and one of its commands on the editor control.
    void OnTaskButton();
    void RunTask(unsigned id);
    /// A command of the configuration menu (1656 settings, 1659 colours, 1674 maximum character width); others
    /// do nothing.
    void RunConfigCommand(unsigned command);
    /// The accelerators of the view (Ctrl+E export, Ctrl+S save, Ctrl+P print, Ctrl+0 to Ctrl+8 print with a
    /// configuration), then the dialog's keys.
    bool PreTranslateMessage(kxw::Msg& msg) override;
    /// Commands 1665 to 1673: the editor prints with configuration 0 to 8 (the focus stays where it is).
    void OnPrintSetup(uint id);
    /// The font box's family becomes the view font (editor parameter 1) and the editor's font; an
    /// unsuitable font is commented first (CommentFontType).
    void OnFontBox();
    /// The comment on a chosen font's type (bit 0 not an OEM font, bit 1 outline font): nothing with
    /// both bits, else text 1901 (bit 0 alone) or 1907.
    static void CommentFontType(unsigned type);
    KxFontBox& GetFontBox() { return m_FontBox; }
    /// The buttons' tool tips.
    const KxToolTipCtrl& GetToolTip() const { return m_ToolTip; }
    /// The state last given to a top-row button by SetButtonState (1 after EnableTopControls).
    int GetButtonState(int id) const;
    void OnCancel() override;
    /// Enter outside the editor (the dialog's IDOK) ends the view as Escape does; the base would destroy the window
    /// under a running modal loop.
    void OnOK() override;

    unsigned GetControls() const { return m_Controls; }
    QString GetTitle() const { return m_Title; }
    QString GetFileName() const { return m_FileName; }

    KXW_DECLARE_MAP();

protected:
    bool OnInitDialog() override;
    void OnViewSize(int type, kxw::LPARAM size);
    void OnTimer(uint id);
    void OnDestroy() override;
    /// Message 1054: the editor control painted or saved; the title's change mark follows its text.
    kxw::LRESULT OnTextChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// Writes the text to its file. 1 when written.
    int SaveText();
    /// Stores the window rectangle in the settings (unless the size mode keeps none).
    void SaveSize();

private:
    /// Lays out the top row, the bottom panel and the editor for the client size.
    void Layout();
    /// Makes the font box over its placeholder and gives the editor the view font (editor parameters
    /// 1, 32 and 33).
    void CreateFontBox();
    /// Enables (state nonzero) or disables a top-row button unless it has that state already (force 1:
    /// always).
    void SetButtonState(int id, int state, int force);
    /// A command that cannot apply: its button is disabled and a warning sounds.
    void Refuse(int id);
    /// The index of a top-row button in the table, or -1.
    static int TopIndex(int id);
    /// The export dialog: the chosen file, empty when cancelled.
    static QString ChooseExportFile();
    /// Gives the shown buttons of the top row their icons and tool tips.
    void SetUpButtons();
    /// Appends a file's text in pieces of at most 64000 characters; 1 when all was appended.
    int AppendFile(const QString& path, int encoding);
    /// The editor's command with its id, the focus back on the editor.
    void RunEditorCommand(int command);
    /// Places the shown buttons of the top row; the row height.
    int LayoutTop();
    /// Places the bottom panel; its top.
    int LayoutBottom(int clientWidth, int clientHeight);
    /// The control of a table entry when the mask shows it (null when missing); one that the mask
    /// leaves out is hidden.
    kxw::Ctrl* ShownControl(int id, unsigned bit);
    /// Shows a text in the status line while the panel is shown.
    void ShowStatusLine(const QString& text);
    static Edges AreaOf(const kxw::Wnd* wnd);
    int AddText(const QString& text, bool repaint, bool followEnd);
    /// Whether a top-row command can apply now (the rules of the buttons' states and of the refusals).
    bool CanApply(int id);
    bool KeepsRectangle() const;
    Edges ParentArea() const;
    void OnButton(uint id);
    void ShowTitle();

    QString m_Section;
    QString m_FileName;
    int m_bFixedTitle = 0;
    QString m_Title;
    int m_bStatusBar = 1;
    QString m_StatusText;
    QString m_CloseText;
    int m_bViewOnly = 0;
    unsigned m_Controls = 0;
    int m_SizeMode = 0;
    int m_Top = 0;
    int m_Bottom = 0;
    int m_Left = 0;
    int m_Right = 0;
    int m_bMinimizeBox = 0;
    int m_bModal = 0;
    std::array<int, 26> m_ButtonState{};
    std::unique_ptr<KxEditCtrl> m_pEditCtrl;
    KxFontBox m_FontBox;
    KxToolTipCtrl m_ToolTip;
    kxw::ModalSession* m_pSession = nullptr;
};
