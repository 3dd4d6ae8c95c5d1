#pragma once
// KxDirList: the directory list as a control of a dialog (the list part of the file dialogs), put by the pane
// in place of a placeholder control of the dialog's template. It shows the pane's rows (the pane widget
// without its folder box, which the dialog has of its own) and carries the file commands on its keys
// (KxDirListCommands). Keys for dialogs: Tab moves on to the next control; Enter, Esc and the arrows reach
// the list: Esc closes the dialog, Enter opens a folder row and tells the dialog of a file row with message
// 1035 (WM_USER + 11, wParam the row, lParam 2).

#include "platform/KxCtrl.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class KxDirListCommands;
class KxDirPaneWidget;
class KxDirSpace;
class KxFeedback;
class QTreeView;

class KxDirList : public kxw::Ctrl
{
public:
    /// The message that tells the owner of an opened file row.
    static constexpr unsigned kOpenedMessage = 0x0400 + 11;

    KxDirList();
    ~KxDirList() override;

    /// Takes the place of control id of parent (its rectangle, tab position and id); 0 when parent has no such
    /// control. The pane must outlive the list; feedback reaches the user for the file commands. allowIcons
    /// offers the icon style (style 0) in the list's options, which the list then starts with.
    int Create(int id, KxDirSpace* pane, kxw::Wnd* parent, KxFeedback& feedback, int paneNumber = 0,
               int allowIcons = 0);

    /// Lies over host as its child, filling it (a list that shows the pane's rows in place of the host's own);
    /// otherwise as Create. The list's messages (kOpenedMessage, Esc's WM_CLOSE) go to host.
    int CreateOver(kxw::Wnd* host, KxDirSpace* pane, KxFeedback& feedback, int allowIcons);

    QTreeView* GetListView() const;
    KxDirPaneWidget* GetPaneWidget() const { return m_pPaneWidget.data(); }
    KxDirListCommands* GetCommands() const { return m_pCommands.data(); }
    KxDirSpace* GetDirSpace() const { return m_pPane; }

    /// A reply of the companion (its fields): refreshes the list when it names the pane's folder. Always 1.
    int OnCopyData(const QStringList& reply);
    /// Enter on a row: folders, the up-folder row and archives are opened in the list, a file row is told to
    /// the owner (kOpenedMessage).
    void OnOpen(int row);
    /// Esc: closes the owner window (the dialog).
    void OnEscape();

    int GetDlgCode() const override;
    QWidget* FocusWidget() const override;

protected:
    QWidget* CreateWidget() override;

private:
    /// The commands, the keys and the rows of the list once its window is made.
    void Attach(KxDirSpace* pane, KxFeedback& feedback, int paneNumber, int allowIcons);

    KxDirSpace* m_pPane = nullptr;
    QPointer<KxDirPaneWidget> m_pPaneWidget;
    QPointer<KxDirListCommands> m_pCommands;
    QObject* m_pKeys = nullptr;
};
