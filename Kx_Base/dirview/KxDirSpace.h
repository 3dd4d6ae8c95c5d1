#pragma once
// KxDirSpace: the model behind one directory pane. It holds the current folder (as a place of the namespace
// and as a path), builds the listing from a folder, from an archive or from find results, keeps the history of
// visited folders, the file filter and the display options, and hands the rows to its list logic (KxDirCore).
// The file manager keeps two panes that know each other (SetOtherDirSpace).
//
// Linux form of the shell namespace: the root is the Desktop (the Home and Desktop folders and the computer
// folder are its children), the computer folder lists the file-system root and the mounted volumes
// (QStorageInfo), and below them the folders of the path follow (KxItemIdList). Paths end in "/". A folder
// inside an archive is named by the archive's path, "/" and the path inside the archive.
//
// The folder box, the icon finder and the list widgets sit on top of this class; it tells its owner of every
// change of folder through the folder-changed callback (the design's message 1034 to the parent window).

#include "dirview/KxDirBoxModel.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxItemIdList.h"
#include "files/KxFileFilter.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class KxDirCore;
class KxDirListLink;
class KxDirObserver;
class KxFeedback;
class KxFolder;
class KxIconFinder;
class KxZip;
class KxZipInfo;
class QObject;
struct KX_FILE_DATA;

/// What the change observer compares of a listing: taken when the listing is built, read by the worker thread.
struct KxDirListingSnapshot
{
    struct Entry
    {
        QString fileName;
        double size = 0.0;
        int folder = 0;
        int id = 0; ///< the item's Id in the listing
    };
    QString folder;      ///< the folder listed (file-system folders only)
    QString archive;     ///< the archive shown, else empty
    KxFileFilter filter; ///< the pane's filter at the time
    int showAll = 0;
    std::vector<Entry> entries; ///< folders first, then files, in the listing's creation order
};

class KxDirSpace
{
public:
    explicit KxDirSpace(int findContainer = 0);
    ~KxDirSpace();
    KxDirSpace(const KxDirSpace&) = delete;
    KxDirSpace& operator=(const KxDirSpace&) = delete;

    // ---- wiring -------------------------------------------------------------------------------------
    void SetOtherDirSpace(KxDirSpace* other) { m_pOther = other; }
    KxDirSpace* GetOtherDirSpace() const { return m_pOther; }
    /// The list logic of the pane (always present; the widgets show its rows).
    KxDirCore* GetDirCore() const { return m_pCore.get(); }
    /// The entries of the folder box; CreateDirBox builds its base tree.
    const KxDirBoxModel& GetDirBox() const { return m_DirBox; }
    void CreateDirBox();
    /// Shows the folder of a chosen folder-box entry; onIcon: the entry of a volume was clicked on its icon, which
    /// shows the folder last used on that volume (when one below its root is known). 0 when the entry leads nowhere.
    int ShowDirBoxEntry(int index, int onIcon = 0);
    int IsRootDir() const { return m_DirBox.IsRootDir(); }
    /// Called after every change of folder.
    void SetFolderChangedHandler(std::function<void()> handler) { m_FolderChanged = std::move(handler); }
    /// The feedback that shows the pane's messages; a silent one until the user interface gives its own (the pane
    /// widget gives the program's).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    int HasFeedback() const { return m_pFeedback ? 1 : 0; }
    KxFeedback& GetFeedback() const;

    // ---- the list on screen ---------------------------------------------------------------------------
    /// Attaches the list the user interface shows the pane in (not owned; null detaches it). The list control of
    /// the dialogs and the file manager's panes attach their lists when they are made.
    void SetDirView(KxDirListLink* list) { m_pDirList = list; }
    KxDirListLink* GetDirView() const { return m_pDirList; }
    /// The list's widget, else null.
    QObject* GetListCtrl() const;
    /// 1 when the folder box has the keyboard focus, 2 when the list has it, else 0 (also without a list).
    int HasFocus() const;
    /// The commands of the list: each runs the list's handler; 0 without a list.
    int Copy() { return RunListCommand(2062); }
    int Cut() { return RunListCommand(2064); }
    int Paste() { return RunListCommand(2063); }
    int Delete() { return RunListCommand(2060); }
    int Rename() { return RunListCommand(2051); }
    int CopyByMask() { return RunListCommand(2054); }
    int MoveByMask() { return RunListCommand(2055); }
    int SelectAllFiles() { return RunListCommand(2061); }
    int SelectFiles() { return RunListCommand(2067); }
    int UnselectFiles() { return RunListCommand(2068); }
    int ToggleSelect() { return RunListCommand(2065); }
    int InvertSelection() { return RunListCommand(2070); }
    /// Whether the list can paste the clipboard's files here: 0 outside the file system, in archives and without
    /// a list.
    int CanPaste() const;
    /// The file in the list's editor or text window (statusText: a string id, 0 none; encoding as the text
    /// window reads it); the list is rebuilt afterwards. 0 without a list.
    int EditFile(const QString& file, unsigned statusText, int encoding);
    int ViewFile(const QString& file, unsigned statusText, int encoding);
    /// The full paths of the selected files (with withFolders also of the folders and folder shortcuts), in the
    /// file system or a find container; count (may be null) gets their number. A selected file that vanished
    /// ends it empty (message 2106).
    QStringList GetSelFiles(int* count, int withFolders);

    // ---- navigation ---------------------------------------------------------------------------------
    /// Shows the folder of a path; a missing tail shows the deepest existing folder, an invalid path the
    /// Desktop. select names the item to select (a mask selects the first file it accepts). Result 1.
    int SetFolder(const QString& path, const QString& select = QString(), int allowUNC = 0);
    /// Shows a place of the namespace; zipPath is the path inside the archive that idl names. Result 1.
    int SetFolder(const KxItemIdList& idl, const QString& select, int fill, const QString& zipPath);
    int GotoUpFolder(int noSelect);
    int CanGotoUpFolder() const { return m_Idl.GetCount() >= 1 ? 1 : 0; }
    int GoBack();
    int CanGoBack() const;
    const QStringList& GetHistory() const { return m_History; }
    /// Opens a folder, drive, namespace item or (while an archive is shown) a folder inside the archive.
    int SetSubFolder(const tagITEMINFO* item);
    /// Shows an archive file of the listing as a folder.
    int SetZipFile(const tagITEMINFO* item);
    /// Rebuilds: full also shows the folder again; select names the item to select (null: the focused one).
    void Refresh(const QString& select, int full, int mode);
    void RefreshDir();
    int CanMakeSubDir() const;
    /// One round of the new-folder dialog with the name typed: a name that is no plain name (a separator, "."
    /// or "..") or that exists already (message 2141) or that cannot be made answers -1 (the dialog comes
    /// again); made, the folder is shown again with it selected and the answer is 1; 0 where no folder can be
    /// made. feedback: where the messages go (null: the pane's).
    int MakeSubDir(const QString& name, KxFeedback* feedback = nullptr);
    /// Goes to a file the find dialog found: when the filter hides it, question 2142 (the first button sets the
    /// filter to "*.*"); then its folder is shown with it selected, or it is selected in the list when the
    /// folder is shown already. 1 when the file was selected, 0 when the user cancelled.
    int ShowFoundFile(const QString& path);
    /// The list logic's SelectItem(name, mode, flags, 0).
    int SelectListItem(const QString& name, int mode, int flags);

    // ---- queries ------------------------------------------------------------------------------------
    QString GetFolderName(int desktopPath);
    const KxItemIdList& GetIdl() const { return m_Idl; }
    QString GetFullName(int index) const;
    QString GetFileName(int index) const;
    tagITEMINFO* GetFocusFile() const;
    tagITEMINFO* GetFirstListItem() const { return m_pFirstItem; }
    int IsFileSystem(int desktopToo) const;
    int IsFileAncestor() const { return m_IsFileAncestor; }
    int IsBusy() const { return m_Busy.load(); }
    void SetBusy(int busy) { m_Busy = busy; }
    int IsDriveLocked() const { return m_DriveLocked; }
    int IsFindContainer() const { return m_FindContainer; }
    int GetShowAll() const { return m_ShowAll; }
    /// The archive shown, or null.
    KxZip* GetZipItem() const { return m_pZip.get(); }
    void FreeZipItem();
    /// The row name of an archive's one item without a path (the stream of a gzip or bzip2 file): the archive's
    /// name without its last suffix ("content.gz" gives "content"), else the name extraction gives the item.
    static QString ContentName(const QString& archive);
    int CountDirsInDir() const;
    int CountFilesInDir() const;
    double GetSizeOfDir() const;
    int CountSelFileItems(unsigned kind) const;
    int GetSizeOfSel(double& size) const;
    /// The name of the one selected file, or "n Dateien (insgesamt size) gewählt"; result the count.
    int GetSumReport(QString& text) const;

    // ---- filter and options -------------------------------------------------------------------------
    void SetFileFilter(const QString& filter, int refresh);
    const KxFileFilter* GetFileFilter() const { return &m_Filter; }
    QString GetFilterText() const { return m_Filter.GetFilter(); }
    int IsFilterActive() const { return m_Filter.IsActive(); }
    void SetFilterActive(int active);
    /// what 0 list style, 1 FILLVIRT, 2 FRIENDLY, 3 SHOWALL, 4 SHOWKB; bothPanes also on the other pane.
    void SetListStyle(int value, int what, int bothPanes);
    int GetListStyle() const;
    void SetSortModus(int mode);
    int GetSortModus() const;

    // ---- shortcuts ----------------------------------------------------------------------------------
    /// A folder shortcut is a symbolic link to a folder: true with its target's place.
    static bool IsShortCutFolder(const QString& folderPath, KxItemIdList& target);
    /// The target of a shortcut file: a symbolic link's target, or a ".desktop" link's local URL or program
    /// (its arguments behind a TAB); empty when the file is none or its target cannot be read.
    static QString GetShortCutPath(const QString& file, int flags = 0);
    /// A shortcut file by its name (".lnk" or ".desktop").
    static int IsShortCutName(const QString& name);

    // ---- find results -------------------------------------------------------------------------------
    int AddFindFile(const KX_FILE_DATA& data, const QString& fullName, int first, const QString& foundIn);
    int RemoveFindFile(const QString& fullName);

    // ---- icons ---------------------------------------------------------------------------------------
    /// Gives the rows the icons the finder found since the last call; the number of rows changed.
    int ApplyFoundIcons();
    KxIconFinder* GetIconFinder() const { return m_pIconFinder.get(); }
    /// The icon of a folder-box entry: one not known yet gets its quick icon (the default archive icon for an
    /// archive, else the folder icon) and is queued for the box finder.
    int GetIcon(int boxIndex);
    /// Gives the folder-box entries the icons the box finder found since the last call; the number changed.
    int ApplyFoundBoxIcons();
    KxIconFinder* GetBoxIconFinder() const { return m_pBoxIconFinder.get(); }

    // ---- change observer ----------------------------------------------------------------------------
    /// Starts the polling worker of the pane (once; later calls resume it).
    void StartObserver();
    void StopObserver();
    /// The observer's flag: a change was found and not yet reset.
    int GetObserverChanged() const;
    void ResetObserver();
    /// One comparison of the listing with the folder on disk, on the calling thread; sizes changed on disk
    /// are written to the rows. 1 when the folder differs; rebuild (may be null) 1 when the list must be rebuilt.
    int IsChangedContent(int* rebuild = nullptr);
    /// The listing as the observer compares it.
    std::shared_ptr<const KxDirListingSnapshot> GetSnapshot() const;

private:
    int RunListCommand(int id);
    void ShowDesktop(const QString& select);
    void FillDirBox();
    void FillDirList(const QString& select, int mode, const QString& zipPath);
    void FillFileSystem(QString& select);
    void FillArchive(const QString& zipPath);
    int AddMissingArchiveFolders(const QString& zipPath, QStringList& folders);
    void FillVirtual();
    tagITEMINFO* NewListItem();
    int AddItem(tagITEMINFO* item);
    int SetListItem(const KX_FILE_DATA& data, const QString& fullName, const QString& foundIn);
    int SetListItem(const KxZipInfo& entry);
    int SetListItem(const KxFolder& folder, const KxItemIdList& child);
    void FolderChanged();
    void TakeSnapshot();
    void QueueIcons();
    void ClearChain();

    int m_FillVirtual = 0;
    int m_Friendly = 0;
    int m_ShowAll = 0;
    std::unique_ptr<KxDirCore> m_pCore;
    KxDirListLink* m_pDirList = nullptr;
    KxDirBoxModel m_DirBox;
    KxDirSpace* m_pOther = nullptr;
    KxItemIdList m_Idl;
    QString m_FolderName;
    int m_IsFileSystem = 0;
    int m_IsFileAncestor = 0;
    tagITEMINFO* m_pFirstItem = nullptr;
    tagITEMINFO* m_pLastItem = nullptr;
    int m_NextId = 0;
    KxFileFilter m_Filter;
    std::unique_ptr<KxZip> m_pZip;
    QString m_ZipPath;
    int m_DriveLocked = 0;
    std::atomic<int> m_Busy{0};
    QStringList m_History;
    int m_FindContainer = 0;
    std::function<void()> m_FolderChanged;
    KxFeedback* m_pFeedback = nullptr;
    mutable std::mutex m_SnapshotLock;
    std::shared_ptr<const KxDirListingSnapshot> m_Snapshot;
    std::vector<tagITEMINFO*> m_ItemsById; ///< the items of the listing by Id (null once removed)
    std::unique_ptr<KxIconFinder> m_pIconFinder;
    std::unique_ptr<KxIconFinder> m_pBoxIconFinder;
    std::unique_ptr<KxDirObserver> m_pObserver;
};
