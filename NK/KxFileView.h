#pragma once
// KxFileView: one file pane of the file manager (1 the left, 2 the right), the directory pane on screen with
// its list commands and what the file manager adds: its own settings (section "KxFileView" or "KxFileView2":
// list style, sort mode, column widths and the last folder), the start folder of the command line, editing a
// file in the editor, opening a file by double-click (the launch-with list decides which files always go to the
// editor), the summary of its folder in its status pane, the go-to-folder dialog and the new directory dialog.
// F4 edits the focused file, F7 and Ctrl+F7 open the new directory dialog, Backspace and Ctrl+PageUp go to the
// folder above with the folder left selected; the other keys are the list's.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class CMainFrame;
class KxDirListCommands;
class KxDirPaneWidget;
class KxDirSpace;
class KxPersistBinding;
class QTimer;

class KxFileView : public QWidget
{
public:
    /// The frame and the pane model must outlive the view.
    KxFileView(CMainFrame& frame, KxDirSpace& pane, int paneNumber, QWidget* parent = nullptr);
    /// Saves the pane's settings.
    ~KxFileView() override;

    /// The first initial update: settings, start folder and file of the command line, the folder shown.
    void InitialUpdate();
    void SaveSettings(int scope);

    KxDirSpace& GetDirSpace() const { return m_Pane; }
    KxDirPaneWidget* GetPaneWidget() const { return m_pWidget; }
    KxDirListCommands* GetCommands() const { return m_pCommands; }
    int GetPaneNumber() const { return m_PaneNumber; }
    const QString& GetSection() const { return m_Section; }
    const QString& GetFolder() const { return m_Folder; }

    /// The pane model's folder name (with desktopPath its closing separator).
    QString GetPaneFolder(int desktopPath) const;
    /// The full names of the selected file items; their number.
    int GetPaneSelection(QStringList& names) const;
    int IsFileSystemPane() const;
    /// Makes the pane's folder the program's current folder; 1 on success.
    int MakePaneFolderCurrent();
    /// The pane's folder changed or the pane was activated: it takes the folder as its own and current one.
    void TakeFolder();

    /// Starts the editor with the file (an archive entry is extracted first and edited read-only); flag 1 skips
    /// a second start within 3 seconds.
    void EditFile(const QString& fullName, int flag);
    /// F4: the focused file in the editor.
    int OnEdit();
    /// A double-click or Enter on the row of a file.
    void ExecuteTheFile(int index);
    /// Ctrl+G: asks for a folder until it exists or the user cancels.
    int GotoFolder();
    /// F7: the new directory dialog on the pane's folder.
    int MakeNewDir();

    /// Ctrl+F5: packs the selected files and folders into an archive (proposed in the other pane's folder).
    int ZipFiles();
    /// Ctrl+Shift+F5: unpacks the selected entries of the archive shown, or the selected archive files, into
    /// the other pane's folder (else the pane's own).
    int UnZipFiles();
    /// Whether a selected item other than the up-folder row is an archive file.
    int HasSelectedArchive() const;

    /// The summary of the folder or the selection as the status pane shows it.
    QString SummaryText() const;
    /// Refreshes the counts and writes the summary into the pane's status pane.
    void UpdateCounts();

    /// The edit of the go-to-folder dialog (tests answer it).
    using FolderAsker = std::function<bool(QString& folder)>;
    static void SetFolderAsker(FolderAsker asker);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadSettings();
    /// The other pane's folder when it shows a file-system folder, else empty.
    QString OtherFolder() const;
    void ApplyColumnWidths();

    CMainFrame& m_Frame;
    KxDirSpace& m_Pane;
    KxDirPaneWidget* m_pWidget;
    KxDirListCommands* m_pCommands;
    QTimer* m_pCountTimer;
    std::unique_ptr<KxPersistBinding> m_pBinding;
    int m_PaneNumber;
    QString m_Section;
    QString m_Folder;
    QString m_Filter = QStringLiteral("*.*");
    QString m_StartFile;
    int m_ListStyle = 2;
    int m_SortMode = 0;
    int m_ShowNet = 0;
    int m_ColWidth[4] = {0, 0, 0, 0};
    int m_FirstUpdate = 1;
    int m_FileSystem = 0;
    int m_DirCount = 0;
    int m_FileCount = 0;
    double m_DirSize = 0.0;
    int m_SelDirs = 0;
    int m_SelFiles = 0;
    double m_SelSize = 0.0;
};
