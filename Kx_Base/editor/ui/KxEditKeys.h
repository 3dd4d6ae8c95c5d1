#pragma once
// KxEditKeys: the keyboard and editing commands of the editor window: typed characters, codes typed as digits with Alt,
// insert and overwrite, caret moves, line commands, deletion, undo and redo, marks and the go-to and tool dialogs, by
// their command ids. Owned by the window (KxEditCore::Keys); UI thread only.
//
// A key press goes first through the accelerator table of the editor (KxEditCommands::IdForKey) and runs the command
// of its id; any other key with a text is typed (OnChar with the keyboard flag). While Alt is held the digit keys
// collect a character code that is typed when Alt goes up. Tab and Shift+Tab reach the window as commands, not as focus
// moves, once this family exists (it watches the window's key events from then on).
//
// Every refused key or command gives the warning sound and changes nothing.

#include <QObject>
#include <QPoint>
#include <QString>
#include <cstdint>

class KxEditCore;
class QKeyEvent;

class KxEditKeys
{
public:
    using int64 = std::int64_t;

    /// Flags of OnChar: a character typed on the keyboard (control characters are refused).
    static constexpr unsigned kKeyboard = 1;
    /// The dialog ids of the tools that the editor commands open.
    enum ToolDialog
    {
        kSortDialog = 2300,
        kColWriteDialog = 2320,
        kColFormDialog = 2340,
        kColCalcDialog = 2360,
        kMarkLinesDialog = 2380,
        kColSumDialog = 2400,
        kAlignDialog = 2470,
        kReformatDialog = 2520,
        kExportDialog = 2260,
        kImportDialog = 2280,
        kBinCharDialog = 1380,
        kExtCharDialog = 1390,
    };

    explicit KxEditKeys(KxEditCore& core);
    ~KxEditKeys();
    KxEditKeys(const KxEditKeys&) = delete;
    KxEditKeys& operator=(const KxEditKeys&) = delete;

    // ---- dispatch ------------------------------------------------------------------------------------
    /// Runs the command of an id of the table (1800 to 1890); 0 for an id without a command.
    int OnCommand(int id);
    /// A key press as the window receives it: 1 when the editor took it.
    int KeyPress(QKeyEvent* event);
    /// A key release: Alt going up types the collected character code.
    void KeyRelease(QKeyEvent* event);

    // ---- character input ---------------------------------------------------------------------------
    /// Types a character (repeat: a carriage return inserts the line end when not 0, else the single 13; flags:
    /// kKeyboard for a key typed).
    void OnChar(char32_t character, int repeat, unsigned flags);
    /// A digit typed while Alt is held adds to the character code (other characters are no digits of it).
    void OnSysChar(char32_t character);
    /// A key going up (virtual key): Alt (18) types the collected code as a character of the text's code page.
    void OnKeyUp(int virtualKey);
    /// A character from the tool dialog beside the editor (message 1029): -1 when dialog is not that one, else 0.
    int OnCharInsert(char32_t character, const void* dialog);
    /// The tool dialog beside the editor closes (message 1028): -1 when dialog is not that one, else 0.
    int OnEndEditDialog(const void* dialog);
    /// Insert mode (1) or overwrite mode (0) of all editors of the application.
    int IsInsertMode();

    // ---- commands ----------------------------------------------------------------------------------
    void OnBackSpace();
    void OnCharDelete();
    /// Copy (forSpreadsheet 1: for a spreadsheet), copy appending (copy 0: cut appending), cut and paste.
    void OnEditCopy(int forSpreadsheet);
    void OnCopyPlus(int copy);
    void OnEditCut();
    void OnEditPaste();
    void OnEditTab();
    void OnEditBackTab();
    void OnTabStop();
    void OnEditInsert();
    void OnEditHome();
    void OnEditEnd();
    void OnEditTop();
    void OnEditBottom();
    void OnEditUndo();
    void OnEditRedo();
    void OnLineInsert();
    void OnLineBefore();
    void OnLineCutOff();
    void OnLineDelete();
    void OnInsertFF();
    void OnClearBookMarks();
    void OnLineMarkClear();
    void OnLineMarkDelete();
    void OnLineMarkInvert();
    void OnLineMarkCopy();
    void OnLineMarkCut();
    void OnLineCopyPlus();
    void OnLineCutPlus();
    void OnMarkLines();
    void OnGotoLine();
    void OnGotoMarkedLine();
    /// The caret to the n-th marked line counted from 1 (the last one for n <= 0; KxEditLineExec); 0 when there is
    /// no such line.
    int ExecuteGotoMarkedLine(int64 n);
    void OnGotoBrace();
    /// The tool commands: the shared guard, then the tool's dialog; 1 when the tool ran.
    int OnEditFormLr();
    int OnEditCalcCol();
    int OnColWrite();
    int OnEditFormNum();
    int OnEditColSum();
    int OnEditSort();
    int OnEditFormLin();
    /// The binary (or extended) character window beside the editor, modeless; it becomes the editor's tool dialog.
    int OpenCharDialog(bool extended);
    int OnFileExport();
    int OnFileImport();
    /// The modeless find and replace dialogs: open, or close when open.
    void OnEditFind();
    void OnEditReplace();
    /// A request of the find or replace dialog (messages 1025 and 1026): -1 when dialog is not the open one.
    int OnEditFindDlg(unsigned request, const void* dialog);
    int OnEditReplaceDlg(unsigned request, const void* dialog);
    /// The binary-character and extended-character dialogs beside the editor.
    void OnBinChar();
    void OnExtChar();

private:
    /// Watches the window's key events: Tab and Shift+Tab as commands, key releases for the Alt code input.
    class KeyWatcher : public QObject
    {
    public:
        explicit KeyWatcher(KxEditKeys& keys) : m_keys(keys) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        KxEditKeys& m_keys;
    };

    bool IsReadOnly() const;
    bool SelectionShown() const;
    /// The shown selection normalised, or the empty range at the caret.
    void TargetRange(int64& line1, int64& column1, int64& line2, int64& column2);
    /// Repaints the caret line (without erasing) or, with whole, the window.
    void RepaintLine(int64 line, bool whole);
    /// Repaints from the line down (the whole window when whole is set).
    void RepaintFrom(int64 line, bool whole);
    /// After an edit: the font metrics again with dynamic width, the scroll bar when lines came or went.
    void AfterEdit(int64 lineDelta);
    bool LineNumberWidthChanged();
    int64 SmallestTabStop();
    /// The character as the text's code page holds it (unchanged for the Unicode encodings); -1 when none.
    int64 InCodePage(char32_t character);
    void TypeReturn(int repeat);
    void TypeCharacter(char32_t character, bool insert);
    void OverwriteReturn();
    void DeleteSelection();
    void DeleteAtCaret();
    /// Deletes the marked lines when there are any (message 1926 otherwise); 1 when deleted.
    int DeleteMarkedLines();
    int NoMarkedLines();
    void AfterUndoStep(int64 line, int64 column);
    /// The guard of the tool commands: text, open tasks, column selection; 1 when the tool may run.
    int ToolGuard(unsigned dialogId, bool needsColumn);
    /// Runs the tool dialog (those that are not part of the editor engine say so); 1 when it ran.
    int RunTool(unsigned dialogId);
    /// The tool command of a dialog: the guard (with a column selected for the column tools), then the dialog.
    int RunGuardedTool(unsigned dialogId);
    void ToggleFindDialog(bool replace);
    QPoint MiniDialogPosition() const;
    int ShowLineMessage(unsigned helpId);
    /// A command whose work is not part of this window yet: says so (silent while a macro is replayed).
    void Unavailable();

    KxEditCore& m_core;
    KeyWatcher m_watcher;
};
