#pragma once
// TaveroView: the editor view of one document of the editor program, on the engine's view (KxEditView). It shows
// the document's text buffer, tells the document after every edit (so that its title shows the modified state) and
// lives in its child frame, which owns it.
//
// Commands reach the view from the engine's key table (1800 to 1890, pressed in the view), from the program's menus
// and keys (30000 up and the framework's 57600 up, through RunCommand) and from the context menu. Every editing step
// of the key table runs the engine's operation and, while a macro is recorded, hands its key event to the
// recorder's hook (TaveroRecordHook). UpdateCommand gives a command's enabled and checked state. The view shares the
// column selection mode with all views through the main frame.
//
// UI thread only.

#include "editor/ui/KxEditView.h"

#include <QString>

class ChildFrame;
class TaveroDoc;
class TaveroRecordHook;

class TaveroView : public KxEditView
{
public:
    explicit TaveroView(TaveroDoc& doc);
    ~TaveroView() override;

    TaveroDoc* GetTaveroDoc() const;
    ChildFrame* GetChildFrame() const;

    /// Prepares the window on the text once the document was loaded.
    void OnInitialUpdate() override;
    void UpdateViews(int64 hint) override;

    /// The frame shows the document's title.
    void ShowTitle(const QString& title);
    /// The frame maximised and active, the view focused (before the question whether to save).
    void ActivateMaximised();

    // ---- commands ------------------------------------------------------------------------------------------
    /// The recorder's hook for all views (null: none; not owned).
    static void SetRecordHook(TaveroRecordHook* hook);
    static TaveroRecordHook* GetRecordHook();

    /// Whether the view has a command for the id (key table, menus, keys of the program).
    static bool IsViewCommand(unsigned id);
    /// Carries out a command of the view; false for an id it does not know or a disabled one.
    bool RunCommand(unsigned id);
    /// The command's enabled and checked state into ui; false for an id the view does not know.
    bool UpdateCommand(unsigned id, kxw::CmdUI* ui);
    /// Whether the command is enabled now.
    bool IsCommandEnabled(unsigned id);

    bool OnViewCmdMsg(uint id, int code, kxw::CmdUI* ui, kxw::CmdHandlerInfo* info) override;
    bool OnViewMessage(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam, kxw::LRESULT* result) override;
    void RecordEvent(KxRecordEvent* event, int flag) override;
    /// A command chosen in the engine's context menu runs as the same command from a menu would.
    int RunContextCommand(int id) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// Records a key event (code, parameter) while a macro is recorded.
    void RecordKey(int code, int parameter);
    /// Inserts the text in place of the selection (at the caret without one), the caret behind it.
    void InsertAtSelection(const QString& text);
    /// The text of the page pane: "Page %d" at the mouse pointer while page breaks are shown, else the pane's
    /// initial text.
    QString PagePaneText();
    /// The page of a text position counted from 1 with the page lengths of the print layout (first page, further
    /// pages): form feeds left of the column in the position's line count.
    int PageAt(int64 line, int64 column, int firstLines, int pageLines);

    /// The greatest line length of the range (1 the selection, 2 the marked lines, else the whole text); 0 when
    /// the range holds no line.
    int64 GetMaxLineLength(int range);
    /// The whole text lines that fit into the text area.
    int64 GetVisibleLineCount() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    /// A step of the key table: the engine's operation, then the key event while recording.
    void RunStep(unsigned engineId, int code);
    void ToggleColumnMode();
    void ToggleInsertMode();
    void ToggleTraceEdit();
    void OnUndoRedo(bool redo);
    void ToggleTabStop();
    void RemoveTabStops();
    void InsertNamed(unsigned id);
    void InsertPageBreak();
    void ShowContextMenuAt(const QPoint& screen);
    /// The font dialog: the chosen font becomes the editor's font in every view.
    void ChooseViewFont();
    bool RunPrintCommand(unsigned id);
    bool RunDisplayCommand(unsigned id);
    bool RunEngineTool(unsigned id);
    /// The column mode of the main frame copied in (from true) or back (from false).
    void CopyColumnMode(bool fromFrame);
    /// The print configuration texts of the menu entries 30014 to 30021 and 30026 to 30033.
    void UpdatePrintText(unsigned id, kxw::CmdUI* ui);
};
