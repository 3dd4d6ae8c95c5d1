#pragma once
// KxEditCtrl: the editor as a child control of a dialog or window. It owns its text buffer (made on first use by
// GetBase, deleted with the control) and adds to the editor window (KxEditCore) what the rest of the suite calls:
// loading and saving, lines, selection and appearance.
//
// The control's window is a window object of the platform (GetWnd: id, handle, parent) whose frame holds the text
// area (this widget) and the two scroll bars. Create makes it at a rectangle of the parent, Initialize in place of a
// dialog item. The window may be destroyed before the control (with its dialog): the control object stays, without a
// window, until its owner deletes it; deleting the control destroys its window.
//
// Messages to the parent window (lParam the control's handle; FromLParam gives the control back):
//   WM_COMMAND (id, EN_SETFOCUS / EN_KILLFOCUS)   the control got / lost the keyboard focus
//   1053                                          the left mouse button was released in it (wParam the mouse flags)
//   1054                                          after every paint and after every SaveFile (wParam 0)
//
// With the tab mode off (the default) the Tab key moves the focus in the dialog; with it on the editor takes Tab.
// SetSel is ignored while the left button is held. The control never records macros.
//
// UI thread only.

#include "editor/ui/KxEditCore.h"

#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>

class KxEditBase;
class KxWinApp;

namespace kxw
{
class Wnd;
}

class KxEditCtrl : public KxEditCore
{
public:
    /// The left mouse button was released in the control (wParam the mouse flags, lParam the control).
    static constexpr unsigned kMouseUpMessage = 1053;
    /// The control painted or saved (wParam 0, lParam the control).
    static constexpr unsigned kTextWrittenMessage = 1054;
    /// Styles of a control made by Initialize: child, visible, tab stop.
    static constexpr std::uint32_t kDefaultStyle = 0x50010000u;
    /// The extended style that gives the control a sunken edge.
    static constexpr std::uint32_t kClientEdge = 0x200u;

    /// app: the application object (null: the running one, if any). No window and no buffer yet.
    explicit KxEditCtrl(KxWinApp* app = nullptr);
    ~KxEditCtrl() override;

    /// The control of a 1053 or 1054 message (its lParam), or null.
    static KxEditCtrl* FromLParam(std::intptr_t lParam);

    // ---- creation ----------------------------------------------------------------------------------
    /// The text buffer, made when there is none yet.
    KxEditBase* GetBase();
    /// Makes the window at rect (parent's client coordinates) with the Win32 style bits and the id; the font kind
    /// becomes 1 (the control font of the editor parameters) in a text view, else 2 (the font of SetFont). 0 when
    /// the window cannot be made.
    virtual int Create(std::uint32_t style, const QRect& rect, kxw::Wnd* parent, int id);
    /// Makes the window in place of the parent's item id (its rectangle, id and tab position; the item goes) and
    /// adds exStyle to its extended style; the parent becomes the editor's parent and dialog parent. 0 when the
    /// item is missing or the window cannot be made.
    virtual int Initialize(unsigned id, kxw::Wnd* parent, std::uint32_t exStyle);
    /// The control's window object (null before Create and after its window was destroyed).
    kxw::Wnd* GetWnd() const;
    /// The control's id in its parent (0 without window).
    int GetDlgCtrlID() const;

    // ---- appearance and behaviour (members only; the caller repaints or calls InitView) -------------
    void SetFont(const QString& name, int size, int bold);
    void SetTabMode(int mode) { m_bTabMode = mode; }
    int GetTabMode() const { return m_bTabMode; }
    /// markBar nonzero: left margin 17 and mark bar 14 pixels, else 1 and 0; the ruler lines.
    void SetMargins(int markBar, int rulerLines);
    void SetLineDisplay(int show) { m_LineDisplay = show; }
    void CanUseClipboard(int allow) { m_bClipboard = allow; }
    /// Repaints and sets the buffer's read-only flag; 1.
    int SetReadOnly(int readOnly);

    // ---- text ----------------------------------------------------------------------------------------
    /// Replaces the text by the file read in the encoding (0 ANSI, 1 UTF-8, 2 UTF-16 LE, 3 UTF-16 BE, 4 DOS,
    /// 5 mixed): the first block shows at once, the rest follows. 1 when all was read, 0 on failure.
    int LoadFile(const QString& path, int encoding);
    /// Writes the text (KxEditBase::WriteFile: a temporary file beside the target, renamed when complete), then
    /// message 1054; the write result (0: the old file is as it was).
    int SaveFile(const QString& path, int flags);
    /// Appends the text; gotoEnd puts the caret to column 0 of the last line, redraw repaints. 0 when the buffer
    /// refused.
    int LoadText(const char16_t* text, int64 length, int gotoEnd, int redraw);
    int LoadText(const QString& text, int gotoEnd, int redraw);
    /// An empty text with the caret at its start; 0 when the buffer cannot be made empty.
    int Empty();
    int TestLastLine(int kind);
    int GetEOLText(char16_t* buffer, int flag);
    /// The line's text (withEnd: with its line end); empty without a buffer.
    QString GetLineText(int64 line, int withEnd);
    /// The whole text as it stands, line ends included (also the control's window text).
    QString GetText();
    /// The whole text with each line end as one LF, as a plain text edit gives it.
    QString toPlainText();
    /// Replaces the line's characters (not its line end) by text; 1 at once, without an undo step, when the line
    /// reads text already. 0 without a buffer or when the buffer refused.
    int SetLineText(int64 line, const QString& text);
    /// Sets the line's bookmark when it has none.
    void SetBookMark(int64 line);
    /// Keeps " *" at the end of the window's title while the text is modified, and takes it away when not.
    void UpdateAsterisk(kxw::Wnd* window);

    // ---- caret, view and selection --------------------------------------------------------------------
    using KxEditCore::GotoLineCol;
    void GotoLineCol(int64 line, int64 column);
    int64 GetTopLine() const { return m_TopLine; }
    /// Scrolls by line lines (a line at or beyond the line count counts 0) and puts the caret at the start of the
    /// line reached; on a control whose top line is 0 the line comes to the top.
    void SetTopLine(int64 line);
    /// The core's SetSel, ignored while the left button is held.
    void SetSel(int64 start, int64 end);
    void SetSel(int64 line1, int64 column1, int64 line2, int64 column2, int kind, int toEnd);
    int IsLMouseDown() const { return m_bLMouseDown; }
    /// Prints the text (command 1852) with the configuration that editor parameter 39 names (KxEditPrintJob); a
    /// warning sound on an empty text.
    void OnFilePrint();
    /// Prints the text with print configuration 0 (the general one) to 8 (a stored set-up); a warning sound on an
    /// empty text. The pages sent to the printer.
    int PrintWithSetup(int configuration);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class Window;
    class TabGuard;
    friend class Window;
    void NotifyParent(unsigned message, std::intptr_t wParam);
    void NotifyFocus(int code);
    void Trace(const QString& text);
    /// Reads the rest of a file after its first block; 1 when that read ended well.
    int ReadRest(const QString& path);

    std::unique_ptr<KxEditBase> m_pOwnBase;
    std::unique_ptr<Window> m_pWindow;
    std::unique_ptr<TabGuard> m_pTabGuard;
    int m_bTabMode = 0;
    int m_bLMouseDown = 0;
};
