/*
 * Holds the state behind one folder pane and fills its list from a real folder, an archive or a
 * virtual place. Navigation by text path is resolved to an identifier list plus a path inside the
 * archive; the second SetFolder overload then sets the place, and FillDirList chooses the filler,
 * appends the ".." item, sorts, takes a snapshot, selects and queues icon requests, in that order.
 * The items form a linked chain whose ids are positions in m_ItemsById, which is how icon results
 * find their item again. m_pZip being set means that the place lies in an archive, and many
 * methods branch on it. The snapshot is exchanged under a lock, and IsChangedContent compares it
 * with the folder's present content.
 */
#include "dirview/KxDirSpace.h"

#include "dirview/KxDirCore.h"
#include "dirview/KxDirFileOps.h"
#include "dirview/KxDirListLink.h"
#include "dirview/KxDirObserver.h"
#include "dirview/KxFolder.h"
#include "dirview/KxIconFinder.h"
#include "files/KxDirectory.h"
#include "files/KxFileAPI.h"
#include "files/KxFileName.h"
#include "files/KxFolders.h"
#include "files/KxFullName.h"
#include "files/KxPathName.h"
#include "files/KxZip.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"

#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSettings>
#include <QUrl>
#include <QStandardPaths>
#include <QStorageInfo>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

KXW_REGISTER_RESOURCES(KxDirSpace)
{
    const QString module = QStringLiteral("Kx_Base");
    // GetSumReport replaces %d and %s by plain text substitution, so both placeholders must stay
    // spelled exactly like this in a changed wording.
    r.AddString(module, 2140, QStringLiteral("%d Dateien (insgesamt %s) gewählt"));
    r.AddString(module, 2141, QStringLiteral("Das Unterverzeichnis %s gibt es bereits."));
    r.AddString(module, 2142, QStringLiteral("Die gefundene Datei kann mit der aktuellen Filtereinstellung nicht "
                                             "angezeigt werden.|&Filter anpassen|&Abbrechen"));
    r.AddString(module, 2143, QStringLiteral("Die Verknüpfung zeigt auf ein Verzeichnis, das es nicht gibt. Die "
                                             "Operation wird daher abgebrochen."));
    r.AddString(module, 2144, QStringLiteral("Desktop"));
    r.AddString(module, 2145, QStringLiteral("Computer"));
}

namespace KxDirSpacePaths
{
// Removes repeated separators too ("/a/b//" gives "/a/b"), but the length test keeps the root "/"
// from becoming empty.
QString WithoutSeparator(const QString& path)
{
    QString bare = path;
    while (bare.size() > 1 && bare.endsWith(QLatin1Char('/')))
        bare.chop(1);
    return bare;
}

// An empty path becomes "/", so callers have to sort out the empty case first if it means
// something else to them.
QString WithSeparator(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

/// The folder one level above a path ("/a/b/" -> "/a/"); the root stays the root.
QString ParentOf(const QString& path)
{
    const QString bare = WithoutSeparator(path);
    const qsizetype slash = bare.lastIndexOf(QLatin1Char('/'));
    // A slash at 0 ("/a") and no slash at all (-1) both give the root. For "/a/b/" the bare path
    // is "/a/b", the slash is at 2, and left(3) gives "/a/".
    return slash <= 0 ? QStringLiteral("/") : bare.left(slash + 1);
}

// Gives "b" for "/a/b/". Without a slash lastIndexOf is -1, so mid(0) returns the whole text; the
// root and an empty path both give an empty name, which GetFileName passes on.
QString LastPart(const QString& path)
{
    const QString bare = WithoutSeparator(path);
    return bare.mid(bare.lastIndexOf(QLatin1Char('/')) + 1);
}

/// An archive entry that lies in no folder inside the archive: its path is empty, absolute or climbs above the
/// archive's top level, or it names no folder on its way ("", "." or ".." between its separators).
bool LeadsOutside(const KxZipInfo& entry)
{
    QString safe;
    // The comparison matters as much as the return value: a path that the helper accepts but has
    // to rewrite also counts as leading outside.
    return !KxZip::MakeSafeRelativePath(entry.m_Path, safe) || safe != entry.m_Path;
}

/// The tick count of the listing's trace lines, in milliseconds.
long long Ticks()
{
    // The steady clock does not follow changes of the system time, so differences between two
    // trace lines stay valid; a single value is not a time of day.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// The end trace of one icon finder: its runs ended and queued.
void TraceFinderRuns(const KxIconFinder& finder, const QString& format)
{
    int ended = 0;
    int queued = 0;
    finder.GetRuns(ended, queued);
    kxw::Trace(format, ended, queued);
}

/// The processor clock in seconds.
double ProcessorSeconds()
{
    // Counts processor time used by the process, not elapsed time, so time spent waiting for a
    // slow volume hardly shows in the trace.
    return double(std::clock()) / CLOCKS_PER_SEC;
}

QString DesktopPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}
} // namespace KxDirSpacePaths

namespace KxDirSpaceRead
{
/// One entry of a folder as the directory search reports it (KxFillFileData), read relative to the open folder.
bool FillEntry(int folder, const QByteArray& encoded, const QString& name, KX_FILE_DATA& data)
{
    struct stat info;
    if (::fstatat(folder, encoded.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
    uint32_t attributes = 0;
    // For a link the target's status replaces the link's own, so a link to a folder is listed
    // among the folders and a link to a file shows the target's size and time. If the target is
    // missing, the second call fails and the link's own status stays, which makes it a file entry.
    // The directory test below therefore has to come after this step.
    if (S_ISLNK(info.st_mode)) {
        attributes |= KX_ATTR_REPARSE_POINT;
        struct stat target;
        if (::fstatat(folder, encoded.constData(), &target, 0) == 0) info = target;
    }
    if (S_ISDIR(info.st_mode)) attributes |= KX_ATTR_DIRECTORY;
    if (name.startsWith(QLatin1Char('.'))) attributes |= KX_ATTR_HIDDEN;
    // Looks at the owner's write bit alone; it does not say whether the current user may write the
    // file.
    if (!(info.st_mode & S_IWUSR)) attributes |= KX_ATTR_READONLY;
    data.name = name;
    data.attributes = attributes;
    data.size = S_ISDIR(info.st_mode) ? 0.0 : double(info.st_size);
    // File times count steps of 100 ns: 1.5 s after the Unix epoch gives 10000000 + 5000000 =
    // 15000000, to which the epoch's own tick count is added. The sum stays signed until the end
    // so that times before 1970, with negative seconds, come out right.
    const int64_t ticks = int64_t(info.st_mtim.tv_sec) * 10000000 + int64_t(info.st_mtim.tv_nsec) / 100;
    data.lastWriteTime.ticks = uint64_t(int64_t(KxFileTime::kUnixEpochTicks) + ticks);
    return true;
}

/// The folders and the files of a folder in the order of the directory search (KxDirectory: the names
/// upper-cased, then exactly), read in one pass with one status call per entry (two for a link) and each name
/// folded once.
void ReadFolder(const QString& path, int showAll, std::vector<KX_FILE_DATA>& folders, std::vector<KX_FILE_DATA>& files)
{
    DIR* dir = ::opendir(QFile::encodeName(path).constData());
    // A folder that can't be opened leaves both vectors as they were, so the caller sees it as an
    // empty folder and gets no error.
    if (!dir) return;
    struct Entry
    {
        // The upper-cased name, built once per entry so that the sort need not fold names again at
        // each comparison.
        std::u16string key;
        KX_FILE_DATA data;
    };
    std::vector<Entry> entries;
    // The descriptor belongs to dir: closedir closes it, so it must not be closed separately or
    // used after the loop.
    const int handle = ::dirfd(dir);
    while (const dirent* found = ::readdir(dir)) {
        const QByteArray encoded(found->d_name);
        if (encoded == "." || encoded == "..") continue;
        Entry entry;
        const QString name = QFile::decodeName(encoded);
        if (!FillEntry(handle, encoded, name, entry.data)) continue; // removed since the folder was read
        if (!showAll && (entry.data.attributes & KX_ATTR_HIDDEN)) continue;
        entry.key.resize(size_t(name.size()));
        for (qsizetype i = 0; i < name.size(); ++i)
            entry.key[size_t(i)] = ToUpper(name.at(i).unicode());
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    // "a.txt" comes before "B.txt" because the keys are compared. "b.txt" and "B.txt" share the
    // key "B.TXT", so the exact names decide and "B.txt" comes first; this keeps the order
    // definite where two names differ just in case.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int folded = a.key.compare(b.key);
        if (folded != 0) return folded < 0;
        return a.data.name.compare(b.data.name, Qt::CaseSensitive) < 0;
    });
    // Splitting after the sort keeps both vectors in sorted order. The data is moved out, so
    // entries is of no use afterwards.
    for (Entry& entry : entries)
        ((entry.data.attributes & KX_ATTR_DIRECTORY) ? folders : files).push_back(std::move(entry.data));
}
} // namespace KxDirSpaceRead

// A nonzero findContainer makes this a holder of search results: Refresh and RefreshDir then do
// nothing, and IsFileSystem answers 1 whatever the place is. Of the two icon finders the first
// serves the list, the second the folder box.
KxDirSpace::KxDirSpace(int findContainer)
    : m_pCore(std::make_unique<KxDirCore>()), m_Filter(QStringLiteral("*.*")), m_FindContainer(findContainer)
{
    m_pCore->SetDirSpace(this);
    m_pCore->SetUpDirIndex(KxIconFinder::DefaultIcon(QString(), KX_ITEM_UPDIR));
    m_pIconFinder = std::make_unique<KxIconFinder>(0);
    m_pBoxIconFinder = std::make_unique<KxIconFinder>(1);
}

KxDirSpace::~KxDirSpace()
{
    kxw::Trace(QStringLiteral("KxDirSpace.Destructor: Name=%s"), m_FolderName);
    // From here on IsChangedContent answers 0 and leaves the items alone.
    m_Busy = 1;
    // The run counts have to be read before the finders are reset below.
    KxDirSpacePaths::TraceFinderRuns(*m_pIconFinder,
                                     QStringLiteral("KxDirSpace.Destructor: Thread Ran = %d Queued = %d"));
    KxDirSpacePaths::TraceFinderRuns(*m_pBoxIconFinder,
                                     QStringLiteral("KxDirSpace.Destructor: BoxThread Ran = %d Queued = %d"));
    // The observer was given a pointer to this object, so it goes first, while the snapshot and
    // the items still exist. The finders follow, and the items are freed last.
    m_pObserver.reset();
    m_pIconFinder.reset();
    m_pBoxIconFinder.reset();
    ClearChain();
    m_pCore->FreeListItems();
}

// ---- the list on screen -----------------------------------------------------------------------------

int KxDirSpace::RunListCommand(int id)
{
    // This and the other methods that go through m_pDirList answer 0 or nullptr while no list is
    // attached, so the space can also be used without one.
    return m_pDirList ? m_pDirList->RunListCommand(id) : 0;
}

QObject* KxDirSpace::GetListCtrl() const
{
    return m_pDirList ? m_pDirList->GetListObject() : nullptr;
}

int KxDirSpace::HasFocus() const
{
    return m_pDirList ? m_pDirList->HasFocus() : 0;
}

int KxDirSpace::CanPaste() const
{
    // IsFileSystem(0) is also 1 inside an archive, whose place is the archive file's own, so
    // m_pZip has to be tested as well.
    if (!m_pDirList || !IsFileSystem(0) || m_pZip) return 0;
    return m_pDirList->CanPaste();
}

int KxDirSpace::EditFile(const QString& file, unsigned statusText, int encoding)
{
    return m_pDirList ? m_pDirList->EditFile(file, statusText, 1, encoding) : 0;
}

int KxDirSpace::ViewFile(const QString& file, unsigned statusText, int encoding)
{
    return m_pDirList ? m_pDirList->ViewFile(file, statusText, 1, encoding) : 0;
}

QStringList KxDirSpace::GetSelFiles(int* count, int withFolders)
{
    const QStringList names = KxDirFileOps(*this, GetFeedback()).ConcatenateFileNames(0, withFolders);
    if (count) *count = int(names.size());
    return names;
}

// ---- navigation -------------------------------------------------------------------------------------

void KxDirSpace::ShowDesktop(const QString& select)
{
    SetFolder(KxItemIdList(), select, 1, QString());
}

// Walks the path from its root downwards and stops at the first part that is neither a folder nor
// an archive, so an outdated path shows its deepest folder that still exists. An empty or invalid
// path, an unwanted UNC path or a missing root shows the Desktop. The result is 1 in each case and
// does not tell whether the wanted folder was reached.
int KxDirSpace::SetFolder(const QString& path, const QString& select, int allowUNC)
{
    kxw::Trace(QStringLiteral("DirSpace.SetFolder: Folder=%s UNCStart=%d"), path, allowUNC);
    if (path.isEmpty()) {
        ShowDesktop(QString());
        return 1;
    }
    KxPathName name(path, 0, 1);
    if (!name.IsValid() || (name.IsUNC() && !allowUNC)) {
        ShowDesktop(QString());
        return 1;
    }
    const QString root = name.GetRoot(1);
    const int level = name.GetLevel();
    if (level < 0 || !KxFileAPI::IsDirectoryASync(root, 1)) {
        ShowDesktop(QString());
        return 1;
    }
    QString folder = root;
    QStringList inner;
    for (int i = 1; i <= level; ++i) {
        const QString part = name.GetPart(i, 0);
        if (KxFileAPI::IsDirectoryASync(folder + part + QLatin1Char('/'), 1)) {
            folder += part + QLatin1Char('/');
            continue;
        }
        // With the root "/" and "/data/a.zip/docs/x", folder is "/data/" when the part "a.zip"
        // fails as a directory but proves to be an archive. folder then becomes "/data/a.zip", and
        // the remaining parts join to the inner path "docs/x". They are not checked against the
        // archive's content here.
        const QString archive = folder + part;
        if (KxFileAPI::IsExistingASync(archive) && KxFileAPI::GetFileType(archive) == KX_ITEM_ARCHIVE) {
            folder = archive;
            for (int j = i + 1; j <= level; ++j)
                inner << name.GetPart(j, 0);
        }
        break;
    }
    return SetFolder(KxItemIdList::GetPidFromFullName(folder), select, 1, inner.join(QLatin1Char('/')));
}

// The other ways to a new place end here. zipPath is the folder inside the archive and is empty at
// its top level or outside archives; with fill 0 the place changes but the list keeps its items.
int KxDirSpace::SetFolder(const KxItemIdList& idl, const QString& select, int fill, const QString& zipPath)
{
    // Must come first: a leftover m_pZip would make the other methods treat the new place as part
    // of the old archive. FillArchive opens the archive again if the place needs it.
    FreeZipItem();
    m_Idl = idl;
    m_FolderName.clear();
    m_ZipPath = zipPath;
    // Two or more elements make a place in the file system. A single element is an ancestor of
    // such places and is filled as a virtual folder, but its children may still be volumes.
    m_IsFileSystem = idl.GetCount() >= 2 ? 1 : 0;
    m_IsFileAncestor = idl.GetCount() >= 1 ? 1 : 0;
    if (m_IsFileSystem) {
        m_FolderName = idl.GetPath();
        if (!zipPath.isEmpty()) m_FolderName += zipPath;
        m_FolderName = KxDirSpacePaths::WithSeparator(m_FolderName);
        // The current folder is the last history entry, which CanGoBack and GoBack rely on. A
        // refresh sets the same folder again and adds nothing; virtual places are not entered.
        if (m_History.isEmpty() || m_History.last() != m_FolderName) m_History << m_FolderName;
    }
    m_DirBox.SetFolder(idl, zipPath, m_Friendly);
    if (fill) FillDirList(select, 1, zipPath);
    // Has to follow the fill, since FolderChanged looks at m_pZip, which FillArchive sets, to keep
    // an archive from becoming the current directory.
    FolderChanged();
    return 1;
}

int KxDirSpace::ShowDirBoxEntry(int index, int onIcon)
{
    if (index < 0 || index >= m_DirBox.GetCount()) return 0;
    // Taken as a copy because SetFolder changes the box while the entry's fields are still in use
    // as its arguments.
    const FOLDERINFO entry = m_DirBox.GetItem(index);
    KxFolders* folders = KxServices::Get().GetFolders();
    // On the icon of a root the folder recorded for that root is opened. If this is the root
    // itself (level 0), the entry's own place is shown below.
    if (onIcon && entry.bRoot && folders) {
        const QString last = folders->GetDirOfRoot(entry.FullName);
        if (KxPathName(last, 0, 1).GetLevel() > 0) return SetFolder(last);
    }
    if (!entry.bInArchive) return SetFolder(entry.pIDL, QString(), 1, QString());
    if (!m_pZip) return 0;
    // An entry inside an archive carries the path within it, so the archive's file name is put in
    // front and the whole path is resolved again.
    return SetFolder(KxDirSpacePaths::WithSeparator(m_pZip->GetFileName(0)) + entry.FullName, QString(), 1);
}

int KxDirSpace::GotoUpFolder(int noSelect)
{
    QString name;
    // The folder being left is selected in its parent, so the user keeps the position. At level 0
    // the root path serves as the name.
    if (!noSelect && m_IsFileSystem) {
        KxPathName path(m_FolderName, 0, 1);
        name = path.GetLevel() == 0 ? path.GetRoot(1) : KxDirSpacePaths::LastPart(m_FolderName);
    }
    if (m_Idl.GetCount() < 2) {
        ShowDesktop(QString());
        return 1;
    }
    // Inside an archive the parent is worked out from the text: "/data/a.zip/docs/" leads to
    // "/data/a.zip/", and this in turn to "/data/", which leaves the archive.
    if (m_pZip) return SetFolder(KxDirSpacePaths::ParentOf(m_FolderName), name, 1);
    SetFolder(m_Idl.GetParent(), name, 1, QString());
    return 1;
}

int KxDirSpace::CanGoBack() const
{
    // In the file system the last entry is the current folder, so at least two are needed. In a
    // virtual place the last entry is already the previous folder, so one is enough.
    return m_History.size() > IsFileSystem(0) ? 1 : 0;
}

int KxDirSpace::GoBack()
{
    if (!CanGoBack()) return 0;
    // With "/a/" and "/b/" in the history and "/b/" on screen, "/b/" is dropped and "/a/" is taken
    // out; SetFolder then enters "/a/" again as the current folder. There is no way forward
    // afterwards.
    if (IsFileSystem(0)) m_History.removeLast();
    const QString path = m_History.takeLast();
    return SetFolder(path, QString(), 1);
}

int KxDirSpace::SetSubFolder(const tagITEMINFO* item)
{
    if (!item) return 0;
    // Within an archive FullName is a path relative to the archive and can't be opened by itself.
    if (m_pZip) return SetFolder(KxDirSpacePaths::WithSeparator(m_pZip->GetFileName(0)) + item->FullName, QString(), 1);
    // A folder link opens the target's own path, so going up from there leads to the target's
    // parent and not back to the folder that holds the link.
    if (item->Type == KX_ITEM_FOLDERLINK) {
        const QString target = item->pidlLink.GetPath();
        if (target.isEmpty() || !KxFileAPI::IsDirectory(target, 1)) {
            GetFeedback().Ask(QStringLiteral("DirSpace"), 1130, 1090, 0, kxw::LoadString(2143));
            return 0;
        }
        return SetFolder(target, QString(), 1);
    }
    // A shell item need not have a path, so its identifier list is used.
    if (item->Type == KX_ITEM_SHELL) return SetFolder(item->pidl, QString(), 1, QString());
    return SetFolder(item->FullName, QString(), 1);
}

int KxDirSpace::SetZipFile(const tagITEMINFO* item)
{
    if (!item) return 0;
    return SetFolder(KxItemIdList::GetPidFromFullName(item->FullName), QString(), 1, QString());
}

void KxDirSpace::Refresh(const QString& select, int full, int mode)
{
    // Search results come in through AddFindFile and can't be read again from a folder.
    if (m_FindContainer) return;
    // If the archive has gone, the folder that held it is shown, and the refresh goes on from
    // there.
    if (m_pZip && !KxFileAPI::IsExisting(m_pZip->GetFileName(0)))
        SetFolder(KxDirSpacePaths::ParentOf(m_pZip->GetFileName(0)), QString(), 1);
    // A null select keeps the current item, while an empty but non-null one does not. The name has
    // to be fetched now, because the fill frees the items.
    const QString name = select.isNull() ? m_pCore->GetItemName(-1, 0) : select;
    m_Busy = 1;
    // The folder inside an archive is kept: shown again from the place alone, a refresh would fall back
    // to the archive's top level.
    if (full) {
        FillDirBox();
        SetFolder(m_Idl, name, 1, m_ZipPath);
    } else
        FillDirList(name, mode, m_ZipPath);
    m_Busy = 0;
}

void KxDirSpace::RefreshDir()
{
    if (m_FindContainer) return;
    const QString name = m_pCore->GetItemName(-1, 0);
    m_Busy = 1;
    FillDirBox();
    SetFolder(m_Idl, name, 1, m_ZipPath);
    m_Busy = 0;
}

void KxDirSpace::FillDirBox()
{
    // Waiting requests carry ids of the entries that are about to be replaced, so they are dropped
    // before the box is rebuilt.
    m_pBoxIconFinder->Empty();
    m_DirBox.FillDirBox(m_Friendly, m_FillVirtual);
}

void KxDirSpace::CreateDirBox()
{
    kxw::Trace(QStringLiteral("DirSpace.CreateDirBox: StartTime(sec)=%f"), KxDirSpacePaths::ProcessorSeconds());
    FillDirBox();
    kxw::Trace(QStringLiteral("DirSpace.CreateDirBox: EndTime(sec)=%f"), KxDirSpacePaths::ProcessorSeconds());
}

// Finds icons on demand. The first call stores a quick icon by kind and queues a request for the
// real one; as the entry is then no longer -1, later calls return at once and queue nothing.
// ApplyFoundBoxIcons puts in the results.
int KxDirSpace::GetIcon(int boxIndex)
{
    if (boxIndex < 0 || boxIndex >= m_DirBox.GetCount()) return 0;
    const FOLDERINFO& entry = m_DirBox.GetItem(boxIndex);
    if (entry.iIcon != -1) return entry.iIcon;
    const bool archive = KxFileAPI::GetFileType(KxDirSpacePaths::WithoutSeparator(entry.FullName)) == KX_ITEM_ARCHIVE;
    const int type = archive ? int(KX_ITEM_ARCHIVE) : (entry.bRoot ? int(KX_ITEM_DRIVE) : int(KX_ITEM_FOLDER));
    const int icon = KxIconFinder::DefaultIcon(QString(), entry.pIDL.IsComputer() ? int(KX_ITEM_SHELL) : type);
    m_DirBox.SetIconAt(boxIndex, icon);
    // For archives, entries inside them and the computer entry the quick icon is final.
    if (archive || entry.bInArchive || entry.pIDL.IsComputer()) return icon;
    // The Desktop entry is the Desktop folder's place.
    const QString path = entry.pIDL.IsNamespaceRoot() ? KxDirSpacePaths::DesktopPath() : entry.FullName;
    m_pBoxIconFinder->Add(entry.Id, path, type);
    return icon;
}

int KxDirSpace::ApplyFoundBoxIcons()
{
    int changed = 0;
    for (const KxIconFinder::Result& result : m_pBoxIconFinder->TakeResults())
        changed += m_DirBox.SetIcon(result.itemId, result.icon);
    return changed;
}

int KxDirSpace::CanMakeSubDir() const
{
    return m_pZip || !IsFileSystem(0) ? 0 : 1;
}

void KxDirSpace::FreeZipItem()
{
    m_pZip.reset();
}

void KxDirSpace::FolderChanged()
{
    KxFolders* folders = KxServices::Get().GetFolders();
    // Virtual places and archives leave the current directory unchanged, since neither is a
    // directory that could be entered.
    if (m_IsFileSystem && !m_pZip && folders) folders->SetCurrentDir(m_FolderName, 0);
    kxw::Trace(QStringLiteral("DirSpace.FolderChanged: FolderName=%s"), m_FolderName);
    if (m_FolderChanged) m_FolderChanged();
}

KxFeedback& KxDirSpace::GetFeedback() const
{
    // One silent object serves the spaces without a feedback of their own, so callers can use the
    // reference without a test.
    static KxSilentFeedback silent;
    return m_pFeedback ? *m_pFeedback : silent;
}

// Returns 1 when the folder was made, 0 when the place does not allow it, and -1 when the name was
// refused or the creation failed; a message is given just for -1. A feedback passed in takes
// precedence over the pane's own.
int KxDirSpace::MakeSubDir(const QString& name, KxFeedback* feedback)
{
    if (!CanMakeSubDir()) return 0;
    KxFeedback& messages = feedback ? *feedback : GetFeedback();
    const QString trimmed = name.trimmed();
    // Both kinds of separator are refused, so the new folder lies directly below the current one
    // and can't lead elsewhere.
    if (trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String("..") ||
        trimmed.contains(QLatin1Char('/')) || trimmed.contains(QLatin1Char('\\'))) {
        messages.Ask(QStringLiteral("DirSpace"), 1220, 1075, 1, kxframework::Text(2116), trimmed);
        return -1;
    }
    const QString folder = GetFolderName(0);
    const QString path = folder + trimmed;
    const QFileInfo info(path);
    // exists() follows links and is false for one whose target is missing, so isSymLink() is
    // needed to notice that the name is taken.
    if (info.exists() || info.isSymLink()) {
        messages.Ask(QStringLiteral("DirSpace"), 1220, 1075, 1, kxw::LoadString(2141), trimmed);
        return -1;
    }
    if (!QDir().mkdir(path)) {
        messages.Ask(QStringLiteral("DirSpace"), 1220, 1075, 1, kxframework::Text(2117), trimmed);
        return -1;
    }
    SetFolder(folder, trimmed);
    return 1;
}

int KxDirSpace::ShowFoundFile(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    int filterChanged = 0;
    if (!m_Filter.MatchFile(name)) {
        // Any answer but 1 leaves filter and folder as they are.
        if (GetFeedback().Ask(QStringLiteral("DirSpace"), 1180, 1075, 0, kxw::LoadString(2142)) != 1) return 0;
        m_Filter.SetFilter(QStringLiteral("*.*"));
        filterChanged = 1;
    }
    const QString folder = KxDirSpacePaths::WithSeparator(info.absolutePath());
    // After a filter change the list is filled again even in the same folder, because it was built
    // with the old filter and lacks the file. Otherwise selecting in the present list is enough.
    if (filterChanged || !KxFullName::IsEqualName(folder, m_FolderName, 1)) return SetFolder(folder, name);
    return SelectListItem(name, 1, 0);
}

int KxDirSpace::SelectListItem(const QString& name, int mode, int flags)
{
    return m_pCore->SelectItem(name, mode, flags, 0);
}

// ---- shortcuts --------------------------------------------------------------------------------------

bool KxDirSpace::IsShortCutFolder(const QString& folderPath, KxItemIdList& target)
{
    // With a trailing "/" the system would look at the link's target instead of the link, so the
    // separator has to go. target is written just before true is returned.
    const QFileInfo info(KxDirSpacePaths::WithoutSeparator(folderPath));
    if (!info.isSymLink()) return false;
    const QString resolved = info.canonicalFilePath();
    if (resolved.isEmpty() || !QFileInfo(resolved).isDir()) return false;
    target = KxItemIdList::GetPidFromFullName(resolved);
    return true;
}

int KxDirSpace::IsShortCutName(const QString& name)
{
    // The extension compared without case, as KxFileAPI::IsShortCutFile does for ".lnk".
    return name.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive) ||
                   name.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)
               ? 1
               : 0;
}

// A symbolic link gives its final target. A .desktop file gives a local path for type Link, and a
// program for type Application, with its arguments after a tab. An empty result stands for a
// dangling link, a non-local URL, another type or a program that can't be found.
QString KxDirSpace::GetShortCutPath(const QString& file, int)
{
    const QFileInfo info(file);
    if (info.isSymLink()) return info.canonicalFilePath();
    if (!file.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive) || !info.isFile()) return QString();
    QSettings link(file, QSettings::IniFormat);
    link.beginGroup(QStringLiteral("Desktop Entry"));
    const QString type = link.value(QStringLiteral("Type")).toString();
    if (type == QLatin1String("Link")) {
        const QUrl url(link.value(QStringLiteral("URL")).toString());
        return url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : QString();
    }
    if (type != QLatin1String("Application")) return QString();
    QStringList words = QProcess::splitCommand(link.value(QStringLiteral("Exec")).toString());
    // Field codes (%f, %u, ...) stand for the files a launcher hands over: none here.
    words.erase(std::remove_if(words.begin(), words.end(), [](const QString& word) { return word.startsWith(QLatin1Char('%')); }),
                words.end());
    // For "viewer --wait %f" the words left are "viewer" and "--wait". A program without a slash
    // is looked up on the search path, so the result may be "/usr/bin/viewer", a tab and "--wait".
    if (words.isEmpty()) return QString();
    QString program = words.takeFirst();
    if (!program.contains(QLatin1Char('/'))) program = QStandardPaths::findExecutable(program);
    if (program.isEmpty()) return QString();
    return words.isEmpty() ? program : program + QLatin1Char('\t') + words.join(QLatin1Char(' '));
}

// ---- listing ----------------------------------------------------------------------------------------

void KxDirSpace::ClearChain()
{
    // Forgets the items without deleting them; callers follow up with the core's FreeListItems.
    m_pFirstItem = nullptr;
    m_pLastItem = nullptr;
    m_ItemsById.clear();
}

tagITEMINFO* KxDirSpace::NewListItem()
{
    auto* item = new tagITEMINFO;
    // The ".." item keeps this icon, as QueueIcons skips it. The SetListItem overloads set their
    // own value.
    item->iIcon = m_pCore->GetUpDirIndex();
    if (!m_pFirstItem) {
        // Numbering starts again with an empty chain, so an id always equals the item's index in
        // m_ItemsById. Ids are therefore reused from one listing to the next.
        m_NextId = 0;
        m_ItemsById.clear();
        m_pFirstItem = item;
    } else {
        m_pLastItem->pNext = item;
    }
    m_pLastItem = item;
    item->Id = m_NextId++;
    m_ItemsById.push_back(item);
    return item;
}

int KxDirSpace::AddItem(tagITEMINFO* item)
{
    // A result of 0 makes the fillers stop, which leaves a shortened list.
    return m_pCore->InsertListItem(item);
}

void KxDirSpace::FillDirList(const QString& select, int mode, const QString& zipPath)
{
    m_Busy = 1;
    // Requests of the old list must be gone before the new items reuse their ids. The hold lasts
    // until Release below, after the new requests are queued.
    m_pIconFinder->Empty();
    m_pIconFinder->Hold();
    ClearChain();
    m_pCore->FreeListItems();
    // A copy, because FillFileSystem replaces a mask by the name of the first file that matches
    // it.
    QString name = select;
    using KxDirSpacePaths::Ticks;
    kxw::Trace(QStringLiteral("%lld KxDirSpace.FillDirList: Start %s"), Ticks(), m_FolderName);
    const QString archive = KxDirSpacePaths::WithoutSeparator(m_Idl.GetPath());
    // The directory test keeps a folder that is merely named like an archive from being opened as
    // one.
    if (m_IsFileSystem && KxFileAPI::GetFileType(archive) == KX_ITEM_ARCHIVE && !KxFileAPI::IsDirectory(archive, 1)) {
        kxw::Trace(QStringLiteral("%lld KxDirSpace.FillDirList: ZIP Archive"), Ticks());
        FillArchive(zipPath);
    } else if (m_IsFileSystem) {
        FillFileSystem(name);
    } else {
        kxw::Trace(QStringLiteral("%lld KxDirSpace.FillDirList: Virtual"), Ticks());
        FillVirtual();
    }
    if (CanGotoUpFolder()) {
        tagITEMINFO* up = NewListItem();
        up->DispName = QStringLiteral("..");
        AddItem(up);
    }
    kxw::Trace(QStringLiteral("%lld KxDirSpace.FillDirList: Sort    %s"), Ticks(), m_FolderName);
    m_pCore->SortItems(IsFileSystem(1));
    // The snapshot is taken before the observer is reset, so that it starts from the new listing.
    // Selecting waits until the sort has settled the positions.
    TakeSnapshot();
    if (m_pObserver) m_pObserver->Reset();
    m_pCore->SelectItem(name, mode, 0, 0);
    QueueIcons();
    m_pIconFinder->Release();
    kxw::Trace(QStringLiteral("%lld KxDirSpace.FillDirList: End     %s"), Ticks(), m_FolderName);
    m_Busy = 0;
}

void KxDirSpace::QueueIcons()
{
    // Quick icons first, by kind or by extension (one look-up per extension); then the files are queued for
    // the finder, which looks at each file itself.
    QHash<QString, int> byExtension;
    // Collected first and handed over in one call. Requests go out for items with a type of 0 or
    // above and for folder links; other types keep the quick icon, as does everything inside an
    // archive, where FullName names no file on disk.
    std::vector<KxIconFinder::Request> requests;
    for (tagITEMINFO* item = m_pFirstItem; item; item = item->pNext) {
        if (item->Type == KX_ITEM_UPDIR) continue;
        if (item->Type != KX_ITEM_FILE) {
            item->iIcon = KxIconFinder::DefaultIcon(item->DispName, item->Type);
        } else {
            const qsizetype dot = item->DispName.lastIndexOf(QLatin1Char('.'));
            // The key includes the dot and ignores case: "A.TXT" and "b.txt" share ".txt". Names
            // without a dot share the empty key.
            const QString extension = dot < 0 ? QString() : item->DispName.mid(dot).toLower();
            auto found = byExtension.find(extension);
            if (found == byExtension.end())
                found = byExtension.insert(extension, KxIconFinder::DefaultIcon(item->DispName, item->Type));
            item->iIcon = found.value();
        }
        // An archive keeps the archive icon: it is never queued.
        if ((item->Type >= 0 || item->Type == KX_ITEM_FOLDERLINK) && item->Type != KX_ITEM_ARCHIVE && !m_pZip)
            requests.push_back({0, item->Id, item->FullName, IsShortCutName(item->FileName) ? int(KX_ITEM_ICONFILE) : item->Type});
    }
    m_pIconFinder->Add(std::move(requests));
}

int KxDirSpace::ApplyFoundIcons()
{
    int changed = 0;
    for (const KxIconFinder::Result& result : m_pIconFinder->TakeResults()) {
        // A slot is null when RemoveFindFile has deleted the item after its icon was requested.
        if (result.itemId < 0 || result.itemId >= int(m_ItemsById.size()) || !m_ItemsById[size_t(result.itemId)])
            continue;
        tagITEMINFO* item = m_ItemsById[size_t(result.itemId)];
        // Adds 1 for a differing icon, so the result is the number of items that really changed
        // and 0 means that nothing needs repainting.
        changed += item->iIcon != result.icon;
        item->iIcon = result.icon;
    }
    return changed;
}

void KxDirSpace::FillFileSystem(QString& select)
{
    m_DriveLocked = 0;
    const QString folder = m_Idl.GetPath();
    if (!KxFileAPI::IsDirectory(folder, 1)) {
        // A folder that can't be reached leaves the list without entries; m_DriveLocked records
        // that it was on a CD drive.
        if (KxFileAPI::IsCDdrive(folder)) m_DriveLocked = 1;
        return;
    }
    const bool mask = !select.isEmpty() && KxFileName(select).IsMask();
    // Built before select is cleared, since it needs the mask text. With "*.txt" the first listed
    // file that matches becomes the selection, counted in directory order and not in the order on
    // screen; without a match select stays empty.
    const KxFileFilter selectMask(mask ? select : QString());
    if (mask) select.clear();
    std::vector<KX_FILE_DATA> folders, files;
    KxDirSpaceRead::ReadFolder(folder, m_ShowAll, folders, files);
    kxw::Trace(QStringLiteral("%lld KxDirSpace.FillDirList (FOLDERS): Filesys=%s"), KxDirSpacePaths::Ticks(), folder);
    // The file filter does not apply to folders, so they stay reachable under a narrow filter.
    for (const KX_FILE_DATA& entry : folders)
        if (!SetListItem(entry, QString(), QString())) return;
    kxw::Trace(QStringLiteral("%lld KxDirSpace.FillDirList (FILES): Filesys=%s"), KxDirSpacePaths::Ticks(), folder);
    files.erase(std::remove_if(files.begin(), files.end(),
                               [this](const KX_FILE_DATA& file) { return !m_Filter.MatchFile(file.name); }),
                files.end());
    for (const KX_FILE_DATA& file : files) {
        if (mask && select.isEmpty() && selectMask.MatchFile(file.name)) select = file.name;
        if (!SetListItem(file, QString(), QString())) return;
    }
    kxw::Trace(QStringLiteral("%lld KxDirSpace.FillDirList (ready): Filesys=%s"), KxDirSpacePaths::Ticks(), folder);
}

QString KxDirSpace::ContentName(const QString& archive)
{
    // The name shown for an archive's unnamed content: "report.txt.gz" gives "report.txt". For
    // ".gz" nothing precedes the last dot, so the library's fixed name is used.
    const QString name = QFileInfo(archive).completeBaseName();
    return name.isEmpty() ? KxZip::ContentFileName() : name;
}

void KxDirSpace::FillArchive(const QString& zipPath)
{
    m_DriveLocked = 0;
    m_pZip = std::make_unique<KxZip>(KxDirSpacePaths::WithoutSeparator(m_Idl.GetPath()));
    std::vector<KxZipInfo> entries;
    if (zipPath.isEmpty())
        m_pZip->GetRoot(entries);
    else
        m_pZip->GetContent(zipPath, entries, 0);
    // Names of the folders already listed. AddMissingArchiveFolders goes on with the same list, so
    // a folder is not added a second time there.
    QStringList folders;
    for (const KxZipInfo& entry : entries) {
        if (KxDirSpacePaths::LeadsOutside(entry)) continue;
        if (entry.m_bFolder && folders.contains(entry.m_Name)) continue; // a folder stored twice is one folder
        if (entry.m_bFolder) folders << entry.m_Name;
        if (!SetListItem(entry)) return;
    }
    if (!AddMissingArchiveFolders(zipPath, folders) || !zipPath.isEmpty()) return;
    // Entries that lie in no folder inside the archive are listed at the top level under their whole stored path
    // (extraction refuses those that lead out and puts the others where their path leads).
    for (KxZipInfo entry : m_pZip->GetItems()) {
        // The loop works on copies: m_Name is changed for display, while m_Path stays as stored
        // and becomes the item's FullName.
        if (entry.m_bFolder || !KxDirSpacePaths::LeadsOutside(entry)) continue;
        entry.m_Name = entry.m_Path.isEmpty() ? ContentName(m_pZip->GetFileName(0)) : entry.m_Path;
        if (!SetListItem(entry)) return;
    }
}

int KxDirSpace::AddMissingArchiveFolders(const QString& zipPath, QStringList& folders)
{
    // An archive that stores some of its folders need not store all of them: a folder that only the paths of
    // deeper entries name is listed too, so that those entries can be reached.
    const QString prefix = zipPath.isEmpty() ? QString() : KxDirSpacePaths::WithSeparator(zipPath);
    // The prefix ends in a separator, so entries of "docs2/" do not count as part of "docs".
    for (const KxZipInfo& entry : m_pZip->GetItems()) {
        if (KxDirSpacePaths::LeadsOutside(entry) || !entry.m_Path.startsWith(prefix)) continue;
        // With zipPath "docs" the prefix is "docs/" (5 characters). In "docs/img/a.png" the next
        // slash is at 8, so the name is mid(5, 3) = "img"; "docs/a.txt" has no further slash and
        // names no folder.
        const qsizetype slash = entry.m_Path.indexOf(QLatin1Char('/'), prefix.size());
        if (slash < 0) continue;
        const QString name = entry.m_Path.mid(prefix.size(), slash - prefix.size());
        if (name.isEmpty() || folders.contains(name)) continue;
        folders << name;
        KxZipInfo folder;
        folder.m_Path = prefix + name;
        folder.m_Name = name;
        // The archive stores no time for such a folder, so it takes that of the first entry found
        // below it.
        folder.m_Time = entry.m_Time;
        folder.m_bFolder = true;
        if (!SetListItem(folder)) return 0;
    }
    return 1;
}

void KxDirSpace::FillVirtual()
{
    m_DriveLocked = 0;
    KxFolder folder(&m_Idl, m_IsFileAncestor);
    folder.SetFilter(m_Idl.GetCount() <= 1 && !m_FillVirtual ? 1 : 3, m_ShowAll);
    KxItemIdList child;
    while (folder.FindNext(m_FillVirtual, child)) {
        const unsigned attributes = folder.GetAttributes(child, KxFolder::AttrFolder);
        QString name = folder.GetFileName(child);
        if (name.isEmpty()) name = folder.GetDisplayNameFromPid(child, 0);
        // Folders pass whatever the filter says; other children need a matching name.
        const bool wanted = (attributes & KxFolder::AttrFolder) || m_Filter.MatchFile(name);
        if (wanted && !SetListItem(folder, child)) return;
        KxFolder::FreePidl(child);
    }
}

int KxDirSpace::SetListItem(const KxFolder& folder, const KxItemIdList& child)
{
    tagITEMINFO* item = NewListItem();
    item->pidl = folder.GetAbsolute(child);
    // The type starts as the general one and becomes more specific below if the child belongs to
    // the file system. SetSubFolder depends on this: it opens shell items by identifier list and
    // other folders by path.
    item->Type = KX_ITEM_SHELL;
    item->iIcon = -1;
    const unsigned attributes =
        folder.GetAttributes(child, KxFolder::AttrFolder | KxFolder::AttrFileSystem | KxFolder::AttrLink);
    const bool fileSystem = attributes & KxFolder::AttrFileSystem;
    const QString display = folder.GetDisplayNameFromPid(child, 0);
    KxItemIdList target;
    bool link = false;
    KX_FILE_DATA data;
    item->FileName = folder.GetFileName(child);
    item->FullName = folder.GetFullPath(child);
    if (attributes & KxFolder::AttrFolder) {
        item->DispName = m_Friendly || item->FileName.isEmpty() ? display : item->FileName;
        if (fileSystem) item->Type = KX_ITEM_FOLDER;
        if (attributes & KxFolder::AttrLink) link = IsShortCutFolder(item->FullName, target);
        // If the status can't be read, the item is still listed, but without a time.
        if (!item->FullName.isEmpty() && KxFileAPI::GetFileData(KxDirSpacePaths::WithoutSeparator(item->FullName), &data))
            item->Time = data.lastWriteTime;
    } else if (fileSystem) {
        item->DispName = item->FileName.isEmpty() ? display : item->FileName;
        item->Type = KxFileAPI::GetFileType(item->FullName);
        if (KxFileAPI::GetFileData(item->FullName, &data)) {
            item->Size = data.size;
            item->Time = data.lastWriteTime;
        }
    }
    if (m_IsFileAncestor && fileSystem) {
        // The link test comes first, so a link stays a link even directly below the computer
        // folder.
        if (link) {
            item->pidlLink = target;
            item->Type = KX_ITEM_FOLDERLINK;
        } else if (m_Idl.IsComputer()) {
            // The children of the computer folder are the roots of the volumes.
            item->Type = KX_ITEM_DRIVE;
            if (!m_Friendly) item->DispName = item->FullName;
        }
    }
    return AddItem(item);
}

int KxDirSpace::SetListItem(const KX_FILE_DATA& data, const QString& fullName, const QString& foundIn)
{
    tagITEMINFO* item = NewListItem();
    // A given fullName marks a search result: the whole path is shown, since results may come from
    // different folders. Otherwise the item belongs to the current folder, whose name already ends
    // in a separator.
    if (!fullName.isEmpty()) {
        item->DispName = item->FileName = item->FullName = fullName;
    } else {
        item->FullName = GetFolderName(0) + data.name;
        item->DispName = item->FileName = data.name;
    }
    item->Type = (data.attributes & KX_ATTR_DIRECTORY) ? int(KX_ITEM_FOLDER) : KxFileAPI::GetFileType(item->FileName);
    // The link mark is tested first so that targets are resolved for linked folders alone. The
    // call also fills pidlLink, which SetSubFolder opens later. Search results stay plain folders.
    if (fullName.isEmpty() && (data.attributes & KX_ATTR_DIRECTORY) && (data.attributes & KX_ATTR_REPARSE_POINT) &&
        IsShortCutFolder(item->FullName, item->pidlLink))
        item->Type = KX_ITEM_FOLDERLINK;
    item->Size = (data.attributes & KX_ATTR_DIRECTORY) ? 0.0 : data.size;
    item->Time = data.lastWriteTime;
    item->iIcon = -1;
    item->FoundIn = foundIn;
    return AddItem(item);
}

int KxDirSpace::SetListItem(const KxZipInfo& entry)
{
    tagITEMINFO* item = NewListItem();
    item->Type = entry.m_bFolder ? int(KX_ITEM_FOLDER) : KxFileAPI::GetFileType(entry.m_Name);
    item->iIcon = -1;
    // A path inside the archive, not on disk; SetSubFolder puts the archive's file name in front
    // of it.
    item->FullName = entry.m_Path;
    item->DispName = item->FileName = entry.m_Name;
    item->Size = double(entry.m_Size);
    item->Time.ticks = entry.m_Time;
    return AddItem(item);
}

void KxDirSpace::TakeSnapshot()
{
    // An archive is recorded by its file name alone, a real folder with its entries and the
    // settings that chose them. For virtual places and search results the snapshot stays empty.
    auto listing = std::make_shared<KxDirListingSnapshot>();
    if (m_pZip) {
        listing->archive = m_pZip->GetFileName(0);
    } else if (m_IsFileSystem && !m_FindContainer) {
        listing->folder = m_Idl.GetPath();
        listing->filter = m_Filter;
        listing->showAll = m_ShowAll;
        // The ".." item has no counterpart on disk and would look like a difference, so it is left
        // out.
        for (const tagITEMINFO* item = m_pFirstItem; item; item = item->pNext)
            if (item->Type != KX_ITEM_UPDIR)
                listing->entries.push_back({item->FileName, item->Size, item->Type < 0 ? 1 : 0, item->Id});
    }
    // The listing is built before the lock is taken, so the lock covers just the exchange. A
    // reader that holds the previous snapshot keeps it alive through its own pointer.
    std::lock_guard<std::mutex> guard(m_SnapshotLock);
    m_Snapshot = std::move(listing);
}

std::shared_ptr<const KxDirListingSnapshot> KxDirSpace::GetSnapshot() const
{
    std::lock_guard<std::mutex> guard(m_SnapshotLock);
    return m_Snapshot;
}

// ---- queries ----------------------------------------------------------------------------------------

QString KxDirSpace::GetFolderName(int desktopPath)
{
    if (!m_FolderName.isEmpty() || !m_Idl.IsNamespaceRoot() || m_FindContainer) return m_FolderName;
    if (desktopPath) {
        // The path is also stored, so later calls return it even with desktopPath 0, until
        // SetFolder clears the name.
        m_FolderName = KxDirSpacePaths::WithSeparator(KxDirSpacePaths::DesktopPath());
        return m_FolderName;
    }
    return m_FillVirtual ? kxw::LoadString(2144) : QString();
}

int KxDirSpace::IsFileSystem(int desktopToo) const
{
    // Search results count as file system items wherever the pane stands. desktopToo adds the
    // Desktop, provided that its virtual content is shown.
    if (m_FindContainer || m_IsFileSystem) return 1;
    return desktopToo && m_FillVirtual && m_Idl.IsNamespaceRoot() ? 1 : 0;
}

QString KxDirSpace::GetFullName(int index) const
{
    if (!IsFileSystem(0)) return QString();
    const tagITEMINFO* item = m_pCore->GetFocusData(index);
    // Items with a negative type give an empty string, as do places outside the file system.
    return item && item->Type >= 0 ? item->FullName : QString();
}

QString KxDirSpace::GetFileName(int index) const
{
    return KxDirSpacePaths::LastPart(GetFullName(index));
}

tagITEMINFO* KxDirSpace::GetFocusFile() const
{
    if (!IsFileSystem(0)) return nullptr;
    tagITEMINFO* item = m_pCore->GetFocusData(-1);
    if (!item) return nullptr;
    switch (item->Type) {
    case KX_ITEM_UPDIR:
    case KX_ITEM_SHELL:
    case KX_ITEM_FOLDERLINK:
    case -2:
    case -1:
        return nullptr;
    // Types not named above are returned as files, so a new type that is no file has to be added
    // to the cases.
    default:
        return item;
    }
}

int KxDirSpace::CountDirsInDir() const
{
    // Asks the member and not IsFileSystem(), which would also say yes for a search result pane.
    // Folder links have a type of their own and are not counted.
    if (!m_IsFileSystem) return 0;
    int count = 0;
    for (const tagITEMINFO* item = m_pFirstItem; item; item = item->pNext)
        count += item->Type == KX_ITEM_FOLDER;
    return count;
}

int KxDirSpace::CountFilesInDir() const
{
    if (!m_IsFileSystem) return 0;
    int count = 0;
    for (const tagITEMINFO* item = m_pFirstItem; item; item = item->pNext)
        count += item->Type >= 0;
    return count;
}

double KxDirSpace::GetSizeOfDir() const
{
    if (!m_IsFileSystem) return 0.0;
    double size = 0.0;
    for (const tagITEMINFO* item = m_pFirstItem; item; item = item->pNext)
        if (item->Type == KX_ITEM_FILE) size += item->Size;
    return size;
}

int KxDirSpace::CountSelFileItems(unsigned kind) const
{
    return IsFileSystem(0) ? m_pCore->CountSelFileItems(kind, nullptr) : 0;
}

int KxDirSpace::GetSizeOfSel(double& size) const
{
    // Set first, so that the caller gets a defined value outside the file system too.
    size = 0.0;
    return IsFileSystem(0) ? m_pCore->CountSelFileItems(1, &size) : 0;
}

int KxDirSpace::GetSumReport(QString& text) const
{
    if (!IsFileSystem(0)) return 0;
    double size = 0.0;
    const int count = m_pCore->CountSelFileItems(1, &size);
    // One file is reported by its name, several by count and total size; with none selected, text
    // keeps its old value.
    if (count == 1)
        text = m_pCore->GetItemName(-1, 1);
    else if (count > 1)
        text = kxw::LoadString(2140)
                   .replace(QLatin1String("%d"), QString::number(count))
                   .replace(QLatin1String("%s"), KxFileAPI::FormatSize(size));
    return count;
}

// ---- filter and options -----------------------------------------------------------------------------

void KxDirSpace::SetFileFilter(const QString& filter, int refresh)
{
    m_Filter.SetFilter(filter);
    // The null name makes Refresh keep the current item selected, if it still passes the new
    // filter.
    if (refresh && (m_IsFileSystem || m_FillVirtual)) Refresh(QString(), 0, 1);
}

void KxDirSpace::SetFilterActive(int active)
{
    m_Filter.SetActive(active);
    if (m_IsFileSystem) Refresh(QString(), 0, 1);
}

void KxDirSpace::SetListStyle(int value, int what, int bothPanes)
{
    // Cases 2 and 3 just store the value; it shows in the list at the next fill.
    switch (what) {
    case 0:
        m_pCore->SetListStyle(value);
        break;
    case 1:
        // An unchanged value needs no rebuilding of the folder box.
        if (value == m_FillVirtual) break;
        m_FillVirtual = value;
        // The folder box's base tree follows at once (the folders of the Desktop folder come or go).
        if (m_DirBox.GetCount() > 0) {
            FillDirBox();
            m_DirBox.SetFolder(m_Idl, m_ZipPath, m_Friendly);
        }
        break;
    case 2:
        m_Friendly = value;
        break;
    case 3:
        m_ShowAll = value;
        break;
    case 4:
        m_pCore->SetShowKB(value);
        break;
    default:
        break;
    }
    // bothPanes is passed as 0, so the other pane does not send the change back and the two can't
    // call each other endlessly.
    if (bothPanes && m_pOther) m_pOther->SetListStyle(value, what, 0);
}

int KxDirSpace::GetListStyle() const
{
    return m_pCore->GetListStyle();
}

void KxDirSpace::SetSortModus(int mode)
{
    m_pCore->SetSortModus(mode, IsFileSystem(1));
}

int KxDirSpace::GetSortModus() const
{
    return m_pCore->GetSortModus();
}

// ---- find results -----------------------------------------------------------------------------------

int KxDirSpace::AddFindFile(const KX_FILE_DATA& data, const QString& fullName, int first, const QString& foundIn)
{
    // A nonzero first starts a new result list; the chain is emptied before the items are freed,
    // as in FillDirList.
    if (first) {
        ClearChain();
        m_pCore->FreeListItems();
    }
    if (!SetListItem(data, fullName, foundIn)) return 0;
    m_pCore->SelectItem(fullName, 1, 0, 0);
    return 1;
}

int KxDirSpace::RemoveFindFile(const QString& fullName)
{
    // Returns the removed item's position in the chain, counted from 0 in the order of insertion,
    // or -1 if no item has this name.
    tagITEMINFO* previous = nullptr;
    int position = 0;
    for (tagITEMINFO* item = m_pFirstItem; item; previous = item, item = item->pNext, ++position) {
        if (!KxFullName::IsEqualName(item->FullName, fullName, 1)) continue;
        (previous ? previous->pNext : m_pFirstItem) = item->pNext;
        // When the sole item goes, both ends become null, and NewListItem starts a new chain with
        // id 0.
        if (m_pLastItem == item) m_pLastItem = previous;
        // The core has to let go of the item before it is deleted below.
        m_pCore->RemoveListItem(item);
        // The slot is cleared and not erased, because erasing would shift the later items away
        // from their ids.
        if (item->Id >= 0 && item->Id < int(m_ItemsById.size())) m_ItemsById[size_t(item->Id)] = nullptr;
        delete item;
        return position;
    }
    return -1;
}

// ---- change observer --------------------------------------------------------------------------------

void KxDirSpace::StartObserver()
{
    // Created at the first start and kept by StopObserver, so it can be started again.
    if (!m_pObserver) m_pObserver = std::make_unique<KxDirObserver>(this);
    m_pObserver->Start();
}

void KxDirSpace::StopObserver()
{
    if (m_pObserver) m_pObserver->Stop();
}

int KxDirSpace::GetObserverChanged() const
{
    return m_pObserver ? m_pObserver->GetChanged() : 0;
}

void KxDirSpace::ResetObserver()
{
    if (m_pObserver) m_pObserver->Reset();
}

int KxDirSpace::IsChangedContent(int* rebuild)
{
    if (rebuild) *rebuild = 0;
    const std::shared_ptr<const KxDirListingSnapshot> listing = GetSnapshot();
    // While a fill is running the chain is incomplete, so no change is reported.
    if (m_Busy || !listing) return 0;
    std::vector<KxDirObserver::SizeChange> sizes;
    const int changed = KxDirObserver::IsChangedContent(*listing, rebuild, &sizes);
    // change.entry is an index into the snapshot, whose id leads to the item. Size and time are
    // corrected in place, so such a change by itself needs no new listing.
    for (const KxDirObserver::SizeChange& change : sizes)
        for (tagITEMINFO* item = m_pFirstItem; item; item = item->pNext)
            if (item->Id == listing->entries[change.entry].id) {
                item->Size = change.size;
                item->Time.ticks = change.time;
            }
    // Without a fresh snapshot the same size differences would be found again at the next call.
    if (!sizes.empty()) TakeSnapshot();
    return changed;
}
