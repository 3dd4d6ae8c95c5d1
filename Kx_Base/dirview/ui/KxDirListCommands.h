#pragma once
// KxDirListCommands: the file commands of a directory pane on screen, on the keys of the list:
//   F2 and Shift+F6 rename, F5 copy (dialog), F6 move (dialog), F7 and Ctrl+F7 new folder, Ctrl+N new file,
//   F8 and Delete delete, Ctrl+C and Ctrl+Insert copy, Ctrl+X and Shift+Delete cut, Ctrl+V and Shift+Insert
//   paste; F3 view, F4 edit, Ctrl+F find, Ctrl+A select all, Ctrl+Shift+A unselect all, numeric + select and
//   numeric - unselect by mask, numeric * invert, Ctrl+PageUp and Backspace the folder above (command 2066).
// The dialogs ask for names and targets; the pane's file operations (KxDirFileOps) check them and hand the
// jobs to the companion. The companion's replies reach every pane on screen (DeliverReply), and the pane that
// shows the affected folder shows its new rows.
//
// The commands are the list the pane model reaches (KxDirListLink): they attach themselves to the pane while they
// live, so the pane's Copy, Cut, Paste, ... run here.
//
// InstallJobRunner makes the program carry the jobs out itself (KxDirJobRunner) instead of handing them to an
// outside NKADMIN, and delivers the replies at once.

#include "dirview/KxDirFileOps.h"
#include "dirview/KxDirListLink.h"
#include "files/ui/KxViewSelection.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class KxDirListModel;
namespace kxw
{
class Menu;
}
class KxDirPaneWidget;
class KxDirSpace;
class KxFeedback;
class QAbstractItemView;
class QTreeView;
struct tagITEMINFO;

class KxDirListCommands : public QObject, public KxDirListLink
{
public:
    /// Watches the keys of the widget's list; widget and pane must outlive the object, which the widget owns.
    KxDirListCommands(KxDirPaneWidget& widget, KxDirSpace& pane, int paneNumber, KxFeedback& feedback);
    /// The same for any list of the pane's rows (a KxDirListModel); show shows the pane's rows again.
    KxDirListCommands(QTreeView* list, std::function<void()> show, KxDirSpace& pane, int paneNumber,
                      KxFeedback& feedback);
    ~KxDirListCommands() override;
    /// The icon view of the same rows (list style 0): its keys, menus and drags reach the commands as the
    /// list's do; while it is shown, the rename box and the keyboard's menu open at its cells.
    void AddIconView(QAbstractItemView* icons);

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
    /// Merge: the selected files joined into one new file of the pane's folder (KxMergeDialog); on OK the list
    /// is refreshed with the merged file selected. Only in file-system panes without an archive.
    int MergeFiles();
    /// F3 and F4: the focused file in the text window, read-only or for editing (an archive entry is
    /// extracted first and edited read-only); then the list is refreshed.
    int OnView();
    int OnEdit();
    /// Ctrl+F: the find dialog on the pane's folder; the pane goes to the file found.
    int OnFindFile();
    /// The pane's FindFile: the find dialog; mode 0 goes to the file found, 1 or 2 only answers the names.
    /// count (may be null) gets the number of files found. The names, TAB-separated, or empty after cancel.
    QString FindFile(int mode, int* count);
    /// "Eigenschaften": the attributes and times of the focused file or folder (the shell's properties).
    int OnAttribut();
    /// The properties of an item: the attribute dialog of its file or folder; 1 also when there is none.
    int ShowProperties(const tagITEMINFO* item);
    /// The list options (KxDirOptionsDialog) for both panes, which are shown again.
    int OnOptions();
    /// Numeric + and -: selects or unselects the files that match a mask (message 2081 when none does).
    int OnSelect();
    int OnUnselect();
    /// The pane's SelectFileFilter: the filter dialog with the current filter; on OK the pane is refreshed.
    int SelectFileFilter();
    /// "File Filter": switches an active filter off, else lets the user choose one.
    int OnFileFilter();
    /// Ctrl+PageUp and Backspace: the folder above (a beep at the top); noSelect 0 selects the folder left, 1
    /// (the list's own form) selects nothing.
    int OnUpDir(int noSelect = 1);
    /// The folder before (a beep when there is none).
    int OnGoBack();
    /// Our own menu of the list's commands at the screen point: with selected rows the items menu, else the
    /// folder's menu. The chosen command is carried out; its id, 0 when the menu was dismissed.
    int OnContextMenu(const QPoint& screenPos);
    /// A new file from a template (the background menu's "Neu aus Vorlage"): made by the companion, then
    /// selected with its name open for editing (rename). 1 when it was made.
    int NewFromTemplate(const QString& templatePath);
    /// Carries out a command of the list's menu (2051 rename ... 2064 cut); 0 for an unknown id.
    int RunCommand(int id);
    /// A program's own handling of menu commands, asked first; true when it carried the command out.
    void SetOwnCommand(std::function<bool(int id)> handler) { m_ownCommand = std::move(handler); }
    /// A program's own editing of files (the file manager starts its editor); else the text window edits them.
    void SetOwnEdit(std::function<int(const QString& file)> handler) { m_ownEdit = std::move(handler); }

    // ---- the list as the pane model reaches it ------------------------------------------------------------
    int RunListCommand(int id) override { return RunCommand(id); }
    int CanPaste() const override;
    int EditFile(const QString& file, unsigned statusText, int refresh, int encoding) override;
    int ViewFile(const QString& file, unsigned statusText, int refresh, int encoding) override;
    int HasFocus() const override;
    QObject* GetListObject() const override;
    /// Carries out the command of a key; false when the key is none of the list's.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);

    /// Hands a companion reply to every pane's commands and shows the panes again.
    static void DeliverReply(const QStringList& fields);
    /// Jobs are carried out in this program with the feedback's questions; replies delivered at once.
    static void InstallJobRunner(KxFeedback& feedback);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Command ids of the template entries in the background menu, one per template from here on.
    static constexpr int kFirstTemplate = 2300;

    /// Appends "Neu aus Vorlage" with the template files to the background menu; the templates offered.
    QStringList AppendTemplateMenu(kxw::Menu& menu) const;
    int CopyOrMoveWithDialog(int move);
    /// The selected files (and folders with withFolders) a dialog of the list works on, the focused row when none
    /// is selected; no paths outside the file system and in find-result and archive panes.
    KxViewSelection DialogSelection(int withFolders);
    QString ProposedTarget() const;
    QPoint KeyboardMenuPoint() const;
    /// Watches the keys, menus and drags of a view of the rows.
    void Watch(QAbstractItemView* view);
    /// The icon view while it is shown, else the list.
    QAbstractItemView* ShownView() const;
    /// Where the rename box opens (screen): beside the row being renamed.
    QPoint RenameBoxPoint(int row) const;
    /// The right button's press and release: a menu asked for at the press opens at the release, unless a drag
    /// took the button. true when the event was used.
    bool TrackRightButton(QObject* watched, QEvent* event);
    /// A right press on the shown view's empty space (no row there) clears the selection.
    void ClearSelectionBesideTheRows(QObject* watched, const QPoint& at);
    void Show();
    int ShowAfter(int result);
    int ShowFile(int edit);
    void ShowTextFile(const QString& path, int edit, unsigned statusText, int refresh, int encoding);
    int SelectByMask(int select);

    std::function<void()> m_show;
    std::function<bool(int id)> m_ownCommand;
    std::function<int(const QString& file)> m_ownEdit;
    QPointer<QWidget> m_pBox; ///< the pane's folder box, when the list has one
    QPointer<KxDirListModel> m_pModel;
    QPointer<QTreeView> m_pList;
    QPointer<QAbstractItemView> m_pIcons;
    KxDirSpace& m_pane;
    KxFeedback& m_feedback;
    KxDirFileOps m_ops;
    bool m_rightDown = false;            ///< the right button is down in the list (a drag may start)
    std::optional<QPoint> m_pendingMenu; ///< the menu the desktop asked for at that press
};
