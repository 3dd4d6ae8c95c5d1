#pragma once
// KxEditFindDialogs: the modeless find, replace and replace-by-table dialogs of one editor window: opening and
// closing them from the window's commands (one of each kind; the find and replace dialogs ask 1943 before they end
// another open task, the replace-by-table dialog ends its own kind only) and carrying out their requests
// (1025, 1026, 1027) on the window: the find through KxEditFindExec, replace and replace by table each in one
// undo group (KxEditTableExec for the table). The same dialogs edit recorded steps of these tools once
// InstallEventDialogs has run. UI thread only.

#include <QString>

class KxEditCore;
class KxFeedback;

class KxEditFindDialogs
{
public:
    enum Kind
    {
        kFind = 0,
        kReplace = 1,
        kTable = 2
    };

    /// Opens the dialog of the kind, or closes it when it is open; an empty text only beeps. feedback: the
    /// messages of the dialog and of its requests (null: the program's).
    static void Toggle(KxEditCore& core, Kind kind, KxFeedback* feedback = nullptr);
    /// A request of a dialog (message 1025, 1026 or 1027, mode 0: the dialog is gone). -1 when the dialog is not
    /// the window's open one.
    static int Request(KxEditCore& core, unsigned message, int mode, const void* dialog);
    /// The window goes: its dialogs are closed without telling it.
    static void CloseAll(KxEditCore& core);
    /// Makes the three dialogs the editors of recorded find, replace and replace-by-table steps (ShowDialog of
    /// their events opens them modal in event mode with the program's feedback).
    static void InstallEventDialogs();

private:
    static QString SelectionInOneLine(KxEditCore& core);
    static void Find(KxEditCore& core, int mode);
    static void Replace(KxEditCore& core, int mode);
    static void ReplaceByTable(KxEditCore& core, int mode);
};
