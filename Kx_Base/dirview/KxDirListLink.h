#pragma once
// KxDirListLink: the list of a directory pane on screen, as the pane model (KxDirSpace) reaches it. The user
// interface attaches its list to the pane (KxDirSpace::SetDirView); the pane's commands Copy, Cut, Paste, Delete,
// Rename, the selection commands, EditFile and ViewFile then run the list's own handlers. Without a list they do
// nothing and answer 0.

#include <QString>

class QObject;

class KxDirListLink
{
public:
    virtual ~KxDirListLink() = default;

    /// Runs the list's handler of a command of its menu (2051 rename ... 2070 invert selection); 0 when the list
    /// has no such command or did nothing.
    virtual int RunListCommand(int id) = 0;
    /// Whether the clipboard holds files the list can paste into the pane's folder.
    virtual int CanPaste() const = 0;
    /// The file in the text window, editable or read-only (statusText: a string id for its status line, 0 none),
    /// then the list is rebuilt with refresh; a list of a program that edits files elsewhere edits them there.
    virtual int EditFile(const QString& file, unsigned statusText, int refresh, int encoding) = 0;
    virtual int ViewFile(const QString& file, unsigned statusText, int refresh, int encoding) = 0;
    /// 1 when the folder box has the keyboard focus, 2 when the list has it, else 0.
    virtual int HasFocus() const = 0;
    /// The list's widget (for its focus and column widths).
    virtual QObject* GetListObject() const = 0;
};
