#pragma once
// KxDirListCommands: the file commands of a directory pane on screen, on the keys of the list:
//   F2 and Shift+F6 rename, F5 copy (dialog), F6 move (dialog), F7 and Ctrl+F7 new folder, Ctrl+N new file,
//   F8 and Delete delete, Ctrl+C and Ctrl+Insert copy, Ctrl+X and Shift+Delete cut, Ctrl+V and Shift+Insert
//   paste.
// The dialogs ask for names and targets; the pane's file operations (KxDirFileOps) check them and hand the
// jobs to the companion. The companion's replies reach every pane on screen (DeliverReply), and the pane that
// shows the affected folder shows its new rows.
//
// InstallJobRunner makes the program carry the jobs out itself (KxDirJobRunner) instead of handing them to an
// outside NKADMIN, and delivers the replies at once.

#include "dirview/KxDirFileOps.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <functional>

class KxDirListModel;
class KxDirPaneWidget;
class KxDirSpace;
class KxFeedback;
class QTreeView;

class KxDirListCommands : public QObject
{
public:
    /// Watches the keys of the widget's list; widget and pane must outlive the object, which the widget owns.
    KxDirListCommands(KxDirPaneWidget& widget, KxDirSpace& pane, int paneNumber, KxFeedback& feedback);
    /// The same for any list of the pane's rows (a KxDirListModel); show shows the pane's rows again.
    KxDirListCommands(QTreeView* list, std::function<void()> show, KxDirSpace& pane, int paneNumber,
                      KxFeedback& feedback);
    ~KxDirListCommands() override;

    KxDirFileOps& GetFileOps() { return m_ops; }

    int OnRename();
    int OnCopyRen();
    int OnMove();
    int OnMkDir();
    int OnNewFile();
    int OnDelete();
    int OnCopy();
    int OnCut();
    int OnPaste();
    int OnListToClipboard();
    /// Our own menu of the list's commands at the screen point: with selected rows the items menu, else the
    /// folder's menu. The chosen command is carried out; its id, 0 when the menu was dismissed.
    int OnContextMenu(const QPoint& screenPos);
    /// Carries out a command of the list's menu (2051 rename ... 2064 cut); 0 for an unknown id.
    int RunCommand(int id);
    /// Carries out the command of a key; false when the key is none of the list's.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);

    /// Hands a companion reply to every pane's commands and shows the panes again.
    static void DeliverReply(const QStringList& fields);
    /// Jobs are carried out in this program with the feedback's questions; replies delivered at once.
    static void InstallJobRunner(KxFeedback& feedback);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int CopyOrMoveWithDialog(int move);
    QString ProposedTarget() const;
    QPoint KeyboardMenuPoint() const;
    void Show();

    std::function<void()> m_show;
    QPointer<KxDirListModel> m_pModel;
    QPointer<QTreeView> m_pList;
    KxDirSpace& m_pane;
    KxFeedback& m_feedback;
    KxDirFileOps m_ops;
};
