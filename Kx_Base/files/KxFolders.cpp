// KxFolders: program, data, user, working and project settings folders. Linux forms and the
// mended "_Config.DIR" check: see KxFolders.h.

#include "files/KxFolders.h"

#include "files/KxDirectory.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "files/KxFileName.h"
#include "files/KxFolderListings.h"
#include "files/KxPathName.h"
#include "files/KxPersistence.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStringList>

#include <algorithm>
#include <new>

namespace
{
const QString kModuleFolders = QStringLiteral("Folders");
const QString kMainIni = QStringLiteral("VALMOR.INI");
const QString kConfigDir = QStringLiteral("_Config.DIR");
const QString kRootPathsSection = QStringLiteral("RootPaths");
const QString kFavoritesSection = QStringLiteral("FolderPathsDialog");
constexpr int kLineBuffer = 1024;  ///< characters of one line of the main INI file, terminator included

// Shared by every KxFolders object; while it is empty, RootOf asks the system for the mount point.
KxFolders::RootProbe g_RootProbe;

QString WithSeparatorFolders(const QString& folder)
{
    // An empty folder becomes "/", so callers that must tell "no folder" from the root test for
    // empty first, as ProcessCurrentDir does.
    if (!folder.isEmpty() && IsDirSeparator(folder.back()))
        return folder;
    return folder + QLatin1Char('/');
}

QString Separated(const QString& folderWithSeparator, int withSeparator)
{
    // Cuts the last character without looking at it, so the text must end in a separator:
    // "/opt/x/" becomes "/opt/x". The root "/" is left whole, since cutting it would leave an
    // empty name.
    if (withSeparator || folderWithSeparator.size() <= 1)
        return folderWithSeparator;
    return folderWithSeparator.left(folderWithSeparator.size() - 1);
}

QString ProcessCurrentDir()
{
    const QString current = QDir::currentPath();
    return current.isEmpty() ? QString() : WithSeparatorFolders(current);
}

QString ProgramFolder()
{
    // applicationDirPath needs the application object. For a KxFolders made before it exists, the
    // link to the running executable is resolved and its folder taken.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

/// The user's configuration folder of the program ($XDG_CONFIG_HOME/<program>), the user folder unless the main INI
/// file names another: the program folder may be shared by users and closed to writing. The program folder when the
/// platform names none.
QString UserConfigFolder(const QString& programFolder)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return config.isEmpty() ? programFolder : QDir::cleanPath(config);
}

/// The deepest folder of the path that exists ("/" at the latest).
QString ExistingAncestorFolders(const QString& path)
{
    QString current = QDir::cleanPath(path);
    // Climbs one level per turn: with only "/mnt" existing, "/mnt/a/b.txt" goes to "/mnt/a" and
    // then to "/mnt". A parent equal to the path itself means the top was reached, which ends the
    // loop.
    while (!QFileInfo(current).isDir()) {
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            return QStringLiteral("/");
        current = parent;
    }
    return current;
}

} // namespace

KxFeedback& KxFolders::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Silent();
}

std::int64_t KxFolders::MainIniMessage(unsigned id, const QString& iniPath, const QString& value,
                                       const QString& kept) const
{
    return Feedback().Ask(kModuleFolders, 3000, 1105, 0, kxframework::Text(id), iniPath, value, kept);
}

template <class... A>
void KxFolders::Trace(const QString& format, const A&... args) const
{
    kxw::Trace(format, args...);
}

KxFolders::KxFolders()
{
    // Stored without a trailing separator, except for the root. ResolveRelative depends on this,
    // because the parent of "/opt/app/" would be "/opt/app" and not "/opt".
    m_ExeFolder = Separated(WithSeparatorFolders(QDir::cleanPath(ProgramFolder())), 0);
    m_DatFolder = m_RegFolder = m_ExeFolder;
    m_UsrFolder = UserConfigFolder(m_ExeFolder);
    QString current = ProcessCurrentDir();
    if (current.isEmpty())
        current = WithSeparatorFolders(m_ExeFolder);
    // Entry 0 of the list is the working folder. Filling it here gives WorkingFolder an answer
    // even while the stored list cannot be loaded.
    m_RootPaths[0] = m_SysCurDir = current;
    Trace(QStringLiteral("Folders.Constuctor"));
}

KxFolders::~KxFolders()
{
    Trace(QStringLiteral("Folders.Destructor"));
}

// ---- The main INI file --------------------------------------------------------------------------

void KxFolders::InitAllFolders()
{
    // Evaluated once, at the first query that needs it; SetExeFolder clears the flag to have it
    // done again.
    if (m_bInitialized)
        return;
    // 1. to 4.
    ReadMainIni(WithSeparatorFolders(m_ExeFolder) + kMainIni);
    // 5. The user folder, expanded and made.
    QString usr = m_UsrFolder.trimmed();
    while (usr.size() > 1 && IsDirSeparator(usr.back()))
        usr.chop(1);
    Trace(QStringLiteral("Folders.InitAllFolders: 1. m_UsrFolder=%s"), usr);
    // USR is expanded once and stored expanded, unlike DAT and REG, whose references GetFolderName
    // resolves at each query. A later change of an environment variable therefore does not move
    // the user folder.
    m_UsrFolder = KxFileAPI::FolderByEnvironment(usr);
    Trace(QStringLiteral("Folders.InitAllFolders: 2. m_UsrFolder=%s"), m_UsrFolder);
    if (!KxFileAPI::IsDirectory(m_UsrFolder, 1))
        KxFileAPI::CreateFolder(m_UsrFolder, 1, Feedback());
    // 6.
    m_bInitialized = 1;
}

void KxFolders::ReadMainIni(const QString& iniPath)
{
    KxFile file;
    file.SetFeedback(&Feedback());
    if (!QFileInfo(iniPath).isFile() || !file.Open(iniPath, 0, 13, 26)) {
        m_bInitialized = 1;  // no main INI file: every folder is the program folder (no user folder made)
        return;
    }
    QString line;
    if (file.Read(line, 1, 0) < 0) {
        MainIniMessage(3003, iniPath);
        file.Close(1);
        return;
    }
    int accepted = 0;
    // accepted counts the lines that set a folder. Each line is cut to 1023 characters before it
    // is parsed. If none was accepted, the same message 3003 is given as for a file without lines.
    for (int number = 1; file.Read(line, uint64_t(number), 0) >= 0; ++number)
        accepted += AcceptMainIniLine(iniPath, number, line.left(kLineBuffer - 1));
    if (!accepted) MainIniMessage(3003, iniPath);
    file.Close(1);
}

// Answers 1 when the line set a folder and 0 when it was passed over or refused. A refused value
// leaves the folder as it was, and the message names the folder kept. Of several accepted lines
// for one key the last one stands.
int KxFolders::AcceptMainIniLine(const QString& iniPath, int lineNumber, const QString& line)
{
    if (line.startsWith(u'!'))
        return 0;
    const QString key = line.section(u'=', 0, 0).trimmed();
    QString value = line.section(u'=', 1, 1).trimmed();
    if (key.isEmpty() || value.isEmpty())
        return 0;
    value = ResolveRelative(value);
    Trace(QStringLiteral("Folders.InitAllFolders: line=%d text=%s"), lineNumber, line);
    // A value with a "$" is stored unexpanded and, for DAT and REG, not tested as a directory,
    // since what it names can change between queries.
    const bool hasReference = value.contains(u'$');
    if (key.compare(QLatin1String("DAT"), Qt::CaseInsensitive) == 0) {
        if (hasReference || KxFileAPI::IsDirectory(value, 1)) {
            m_DatFolder = value;
            return 1;
        }
        MainIniMessage(3004, iniPath, value, m_DatFolder);
    } else if (key.compare(QLatin1String("REG"), Qt::CaseInsensitive) == 0) {
        if (hasReference || KxFileAPI::IsDirectory(value, 1)) {
            m_RegFolder = value;
            return 1;
        }
        MainIniMessage(3005, iniPath, value, m_RegFolder);
    } else if (key.compare(QLatin1String("USR"), Qt::CaseInsensitive) == 0) {
        // USR need only be a valid path name, not an existing folder, because InitAllFolders makes
        // it afterwards. The expansion serves this test alone; the stored value keeps its
        // references until then.
        if (KxPathName(hasReference ? KxFileAPI::FolderByEnvironment(value) : value, 0, 1).IsValid()) {
            m_UsrFolder = value;
            return 1;
        }
        MainIniMessage(3006, iniPath, value, m_UsrFolder);
    }
    return 0;
}

QString KxFolders::ResolveRelative(const QString& value) const
{
    if (!value.startsWith(u'.'))
        return value;
    const auto isDotSlash = [](const QString& text, qsizetype at) {
        return text.size() > at + 1 && text.at(at) == u'.' && IsDirSeparator(text.at(at + 1));
    };
    const auto isDotDotSlash = [](const QString& text, qsizetype at) {
        return text.size() > at + 2 && text.at(at) == u'.' && text.at(at + 1) == u'.' && IsDirSeparator(text.at(at + 2));
    };
    // The results are cleaned of "." and ".." levels, which Windows ignores in a path and Linux
    // path names refuse.
    if (isDotSlash(value, 0))
        return QDir::cleanPath(WithSeparatorFolders(m_ExeFolder) + value.mid(2));
    // A leading dot without a separator after it is taken as a name in the program folder: with
    // "/opt/app", ".data" becomes "/opt/app/.data", and ".." alone is cleaned to "/opt".
    if (!isDotDotSlash(value, 0))
        return QDir::cleanPath(WithSeparatorFolders(m_ExeFolder) + value);
    QString folder = m_ExeFolder;
    qsizetype at = 0;
    // Each "../" or "..\" takes one level off the program folder and three characters off the
    // value: from "/opt/app/bin", "../../data" reaches "/opt" with at = 6, which gives
    // "/opt/data". The parent of "/" is "/" again, so surplus steps stay there.
    while (isDotDotSlash(value, at)) {
        folder = QFileInfo(folder).path();
        at += 3;
    }
    return QDir::cleanPath(WithSeparatorFolders(folder) + value.mid(at));
}

QString KxFolders::GetFolderName(const QString& stored, int withSeparator)
{
    // stored refers to a member (m_DatFolder or m_RegFolder) that this call may change, and it is
    // read only afterwards. Passed by value, the first query would answer the folder from before
    // the INI file was read.
    InitAllFolders();
    const QString expanded = KxFileAPI::FolderByEnvironment(stored.trimmed());
    return KxPathName(expanded, 0, 1).GetName(-1, withSeparator, 0);
}

// ---- Folders ------------------------------------------------------------------------------------

QString KxFolders::GetExeFolder(int withSeparator) const
{
    return Separated(WithSeparatorFolders(m_ExeFolder), withSeparator);
}

QString KxFolders::GetDatFolder(int withSeparator)
{
    return GetFolderName(m_DatFolder, withSeparator);
}

QString KxFolders::GetRegFolder(int withSeparator)
{
    const QString folder = GetFolderName(m_RegFolder, withSeparator);
    return KxFileAPI::FindFolder(folder) ? folder : GetDatFolder(withSeparator);
}

QString KxFolders::GetUsrFolder(int withSeparator)
{
    InitAllFolders();
    return Separated(WithSeparatorFolders(m_UsrFolder), withSeparator);
}

QString KxFolders::WorkingFolder()
{
    // The flag stays 0 while there is no persistence, so loading is tried again at the next call.
    if (!m_bRootPathsLoaded)
        LoadRootPaths();
    // The remembered folder may have been removed or unmounted since; then the process's current
    // directory serves, and the user folder if even that cannot be told.
    if (KxFileAPI::IsDirectory(m_RootPaths[0], 1))
        return m_RootPaths[0];
    const QString current = ProcessCurrentDir();
    return current.isEmpty() ? GetUsrFolder(1) : current;
}

QString KxFolders::ReadConfigDir(const QString& workingFolder) const
{
    const QString name = workingFolder + kConfigDir;
    if (QFileInfo(name).size() <= 0)
        return QString();
    KxFile file;
    file.SetFeedback(&Feedback());
    if (!file.Open(name, 0, 13, 26))
        return QString();
    QString line;
    QString path;
    for (uint64_t number = 1; file.Read(line, number, 0) >= 0; ++number) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'!'))
            continue;
        path = line;
        break;
    }
    file.Close(1);
    // One character or none is no usable target. As with the other refusals, the empty answer
    // makes GetCurFolder keep the base folder.
    if (path.size() < 2)
        return QString();
    // Followed only into an existing folder that can take the project's settings.
    KxPathName folder(path, 0, 1);
    if (!folder.IsValid() || !KxFileAPI::IsDirectory(path, 1) || KxFileAPI::IsReadOnlyDir(path)) {
        Trace(QStringLiteral("Folders.GetCurFolder: %s names no writable folder: %s"), name, path);
        return QString();
    }
    return folder.GetName(-1, 1, 0);
}

QString KxFolders::GetSettingsBase(int withSeparator)
{
    // A project folder that no longer exists is passed over but not forgotten; it counts again
    // once it is back.
    const bool project = !m_ProjectFolder.isEmpty() && KxFileAPI::IsDirectory(m_ProjectFolder, 1);
    return Separated(project ? m_ProjectFolder : WorkingFolder(), withSeparator);
}

void KxFolders::SetProjectFolder(const QString& folder)
{
    // Brought to one form before the comparison, so "/p/a" and "/p/a/" count as the same project
    // and leave cache and chain alone.
    const QString project = folder.isEmpty() ? QString() : WithSeparatorFolders(QDir::cleanPath(folder));
    if (project == m_ProjectFolder)
        return;
    m_ProjectFolder = project;
    // Cleared before the chain is reset, so that a query for the project settings folder made
    // during the reset gets the new one.
    m_bCurIniValid = 0;
    Trace(QStringLiteral("Folders.SetProjectFolder: %s"), m_ProjectFolder);
    if (KxPersistence* persist = GetAppPersistence())
        persist->ResetChain();
}

QString KxFolders::GetCurFolder(int bIniPath, int withSeparator)
{
    QString folder = WorkingFolder();
    if (bIniPath) {
        // The cache holds the outcome of the redirection. A "_Config.DIR" edited while the flag is
        // set has no effect until one of the places that clear the flag runs.
        if (!m_bCurIniValid) {
            const QString base = GetSettingsBase(1);
            const QString redirected = ReadConfigDir(base);
            m_CurIniFolder = redirected.isEmpty() ? base : redirected;
            m_bCurIniValid = 1;
        }
        folder = m_CurIniFolder;
    }
    Trace(QStringLiteral("Folders.GetCurFolder: bIniPath=%d CurDir=%s"), bIniPath, folder);
    return Separated(folder, withSeparator);
}

QString KxFolders::GetCurrentDir(int sysWide, int withSeparator)
{
    QString folder;
    if (!sysWide) {
        folder = WorkingFolder();
    } else if (KxFileAPI::IsDirectory(m_SysCurDir, 1)) {
        folder = m_SysCurDir;
    } else {
        folder = ProcessCurrentDir();
        if (folder.isEmpty())
            folder = GetUsrFolder(1);
    }
    Trace(QStringLiteral("Folders.GetCurrentDir: Syswide=%d CurDir=%s"), sysWide, folder);
    return Separated(folder, withSeparator);
}

int KxFolders::SetCurrentDir(const QString& path, int setProcessDir)
{
    // A name of one character is no folder's full path, except the root of the file system.
    if (path.size() <= 1 && path != QLatin1String("/"))
        return 0;
    if (!m_bRootPathsLoaded)
        LoadRootPaths();
    if (!UpdateRootPath(path))
        return 0;
    if (setProcessDir) {
        if (!QDir::setCurrent(m_RootPaths[0]))
            return 0;
        m_SysCurDir = m_RootPaths[0];
        if (KxPersistence* persist = GetAppPersistence())
            persist->ResetChain();
    }
    m_bCurIniValid = 0;
    return 1;
}

// ---- Root-path list -----------------------------------------------------------------------------

QString KxFolders::RootOf(const QString& path)
{
    if (g_RootProbe)
        return g_RootProbe(path);
    if (KxPathName::IsUNC(path))
        return KxPathName(path, 0, 1).GetRoot(1);
    if (!KxPathName::IsDrive(path))
        return QString();
    // The path need not exist: the mount point is asked of its deepest existing folder.
    // Backslashes are turned first so that the climb sees the levels.
    const QStorageInfo storage(ExistingAncestorFolders(QString(path).replace(u'\\', u'/')));
    return storage.isValid() ? WithSeparatorFolders(storage.rootPath()) : QStringLiteral("/");
}

void KxFolders::SetRootProbe(RootProbe probe)
{
    g_RootProbe = std::move(probe);
}

void KxFolders::TraceRootPaths(const char16_t* format) const
{
    for (int i = 0; i < kRootPaths; ++i) {
        if (!m_RootPaths[i].isEmpty())
            Trace(QString::fromUtf16(format), i, m_RootPaths[i]);
    }
}

int KxFolders::LoadRootPaths()
{
    KxPersistence* persist = GetPersistence();
    if (!persist)
        return 0;
    QString known[kRootPaths];
    for (int i = 0; i < kRootPaths; ++i) {
        known[i] = m_RootPaths[i];
        persist->LoadINI(kxw::Format(QStringLiteral("PATH%d"), i + 1), &m_RootPaths[i]);
    }
    persist->LoadINI(1, kRootPathsSection);
    m_bRootPathsLoaded = 1;
    // The folders known before (the start-up directory) stay in front.
    for (int i = kRootPaths - 1; i >= 0; --i) {
        // Runs from the last entry to the first because each call puts its folder in front: with A
        // and B known, B goes first and A before it, which restores A, B.
        if (!known[i].isEmpty())
            UpdateRootPath(known[i]);
    }
    TraceRootPaths(u"Folders.LoadRootPaths: i=%d RootPath=%s");
    return 1;
}

int KxFolders::UpdateRootPath(const QString& path)
{
    KxPathName folder(path, 0, 1);
    if (!folder.IsValid() || !KxFileAPI::IsDirectory(path, 1))
        return 0;
    const QString full = folder.GetName(-1, 1, 0);
    const QString root = RootOf(full);
    if (root.isEmpty())
        return 0;
    // Keeps one entry per root, newest first. From A1, B1, C1 a new B2 on B1's root finds last =
    // 1, moves A1 to place 1 and gives B2, A1, C1. For an unknown root last stays 11, and the
    // twelfth entry drops out.
    int last = kRootPaths - 1;
    for (int i = 0; i < kRootPaths && !m_RootPaths[i].isEmpty(); ++i) {
        if (RootOf(m_RootPaths[i]) == root) {
            last = i;
            break;
        }
    }
    for (int i = last; i > 0; --i)
        m_RootPaths[i] = m_RootPaths[i - 1];
    m_RootPaths[0] = full;
    TraceRootPaths(u"Folders.UpdateRootPath: i=%d RootPath=%s");
    return 1;
}

QString KxFolders::GetDirOfRoot(const QString& path)
{
    if (!m_bRootPathsLoaded)
        LoadRootPaths();
    const QString root = RootOf(path);
    Trace(QStringLiteral("Folders.GetDirOfRoot: Path=%s Root=%s"), path, root);
    for (int i = 0; i < kRootPaths && !m_RootPaths[i].isEmpty(); ++i) {
        const QString& entry = m_RootPaths[i];
        // The prefix alone is not enough: "/mnt/usb/x/" begins with "/" but can lie on another
        // mount. It is tested first because it spares the mount query for entries that cannot
        // match.
        if (entry.size() >= root.size() && entry.startsWith(root) && RootOf(entry) == root)
            return entry;
    }
    return root;
}

int KxFolders::SaveRootPaths()
{
    // An unloaded list must not be written: it lacks the stored entries and would replace them.
    if (!m_bRootPathsLoaded)
        return 1;
    KxPersistence* persist = GetPersistence();
    if (!persist)
        return 0;
    return persist->SaveINI(kRootPathsSection, 0) ? 1 : 0;
}

KxPersistence* KxFolders::GetPersistence()
{
    // Made at first need. Without installed services, or when memory for it runs out, the answer
    // is null and the next call tries again; callers must test for it.
    if (!m_pPersistence && KxServices::IsInstalled())
        m_pPersistence.reset(new (std::nothrow) KxPersistence(this));
    return m_pPersistence.get();
}

KxPersistence* KxFolders::GetAppPersistence() const
{
    KxServices& services = KxServices::Get();
    // Null for an object that is not the application's own, so a component that points its
    // KxFolders elsewhere does not reset the application's settings chain.
    return services.GetFolders() == this ? services.GetPersist() : nullptr;
}

// ---- Data files ---------------------------------------------------------------------------------

QString KxFolders::SearchDatFile(const QString& fileName, int firstIndex, int bSearch, int* foundIndex)
{
    Trace(QStringLiteral("Folders.SearchDatFile FileName=%s, bSearch=%d"), fileName, bSearch);
    if (foundIndex)
        *foundIndex = -1;
    // The folders of the chain are often one and the same (the data and settings folders are the program's
    // unless set otherwise): a folder searched in vain before holds the file no more the second time.
    QStringList searched;
    for (int index = std::max(firstIndex, 0); index <= 4; ++index) {
        const QString folder =
            m_listings ? m_listings->Folder(index, [this, index] { return SearchFolder(index); }) : SearchFolder(index);
        // Skips empty names and a bare "/". If REG, DAT and program are one folder, a search tries
        // it at index 2 and passes over it at 3 and 4, so foundIndex names the first place that
        // led to it.
        if (folder.size() <= 1 || (bSearch && searched.contains(folder)))
            continue;
        searched << folder;
        const QString spelled = SpelledInFolder(folder, fileName);
        const QString full = folder + spelled;
        // The file itself need not exist here; when no entry matches, the name comes back as
        // given.
        if (!bSearch)
            return full;
        // A name the batch's listing of the folder lacks is not there: no need to ask the file system.
        const bool absent = m_listings && m_listings->Lacks(folder, spelled);
        if (!absent && KxFileAPI::SizeOf(full) > 0.5) {
            if (foundIndex)
                *foundIndex = index;
            return full;
        }
    }
    return QString();
}

QString KxFolders::SearchFolder(int index)
{
    switch (index) {
    case 0: return GetCurFolder(0, 1);
    case 1: return GetCurFolder(1, 1);
    case 2: return GetRegFolder(1);
    case 3: return GetDatFolder(1);
    default: return GetExeFolder(1);
    }
}

QString KxFolders::SpelledInFolder(const QString& folder, const QString& fileName)
{
    KxDirectory directory(folder);
    directory.SetFilter(2, 1);
    directory.SetFilter(fileName);
    if (m_listings) {
        const QStringList* entries = m_listings->Entries(folder);
        if (!entries)
            return fileName;
        directory.UseListing(*entries);
    }
    KX_FILE_DATA entry;
    return directory.FindNext(&entry) ? entry.name : fileName;
}

bool KxFolders::InstallListings(KxFolderListings* listings)
{
    // Null is accepted without a check, so only the batch in charge may send it. KxFolderListings
    // ensures this by keeping no pointer to the folders when it was refused.
    if (listings && m_listings)
        return false;
    m_listings = listings;
    return true;
}

QString KxFolders::FindFile(const QString& mask, int folderKind, int newSearch)
{
    if (newSearch) {
        QString folder;
        switch (folderKind) {
        case 0: folder = GetExeFolder(1); break;
        case 1: folder = GetDatFolder(1); break;
        case 2: folder = GetRegFolder(1); break;
        case 3: folder = GetUsrFolder(1); break;
        case 4: folder = GetCurFolder(0, 1); break;
        case 5: folder = GetCurFolder(1, 1); break;
        default: break;
        }
        m_pFindDir = std::make_unique<KxDirectory>(folder);
    }
    if (!m_pFindDir || m_pFindDir->GetFolder().isEmpty())
        return QString();
    m_pFindDir->SetFilter(2, 1);
    m_pFindDir->SetFilter(mask);
    KX_FILE_DATA entry;
    if (!m_pFindDir->FindNext(&entry))
        return QString();
    // Ends the listing but not the object: its folder is read below and serves again when the next
    // call passes newSearch 0.
    m_pFindDir->Close();
    const QString full = WithSeparatorFolders(m_pFindDir->GetFolder()) + entry.name;
    Trace(QStringLiteral("Folders.FindFile FileName=%s, FullName=%s"), mask, full);
    return full;
}

// ---- Set-up -------------------------------------------------------------------------------------

void KxFolders::SetExeFolder(const QString& folder)
{
    // Stored without separator as in the constructor. DAT, REG and USR go back to their defaults
    // so that nothing from the old installation's INI file remains.
    m_ExeFolder = KxPathName(folder, 0, 1).GetName(-1, 0, 0);
    m_DatFolder = m_RegFolder = m_ExeFolder;
    m_UsrFolder = UserConfigFolder(m_ExeFolder);
    // Not evaluated before the settings files are told, so that they take the new installation's
    // folders (the user file is computed at once).
    m_bInitialized = 0;
    if (KxPersistence* persist = GetAppPersistence()) {
        persist->InitUser(1);
        persist->ResetChain();
    }
    // The object's own persistence follows too if it was made already; one made later starts from
    // the new folders.
    if (m_pPersistence)
        m_pPersistence->InitUser(1);
}

void KxFolders::ResetCurINI()
{
    m_bCurIniValid = 0;
}

// ---- Favourites ---------------------------------------------------------------------------------

void KxFolders::LoadFavorites()
{
    static const char16_t* const keys[5] = {u"FAVCUR", u"FAVDAT", u"FAVREG", u"FAVUSR", u"FAVEXE"};
    const int defaults[5] = {1, 1, 0, 0, 0};
    KxPersistence* persist = GetPersistence();
    for (int i = 0; i < 5; ++i) {
        m_Favorites[i] = defaults[i];
        if (persist)
            persist->LoadKey(1, kFavoritesSection, QString::fromUtf16(keys[i]), &m_Favorites[i]);
    }
    // Set even without persistence, so unlike the root-path list the flags are not tried again.
    m_bFavLoaded = 1;
}

int KxFolders::GetFavorite(uint64_t kind, unsigned mode, QString* text)
{
    if (!m_bFavLoaded)
        LoadFavorites();
    // Tested in 64 bits before the cast to int; a kind of 4294967297 would otherwise turn into 1.
    if (kind < 1 || kind > 5)
        return 0;
    const int index = int(kind) - 1;
    // Text 3008 holds the labels between "|" in the order of the kinds: kind 2 takes section 1.
    if (text && mode == 1) {
        *text = kxframework::Text(3008).section(u'|', index, index);
    } else if (text) {
        switch (kind) {
        case 1: *text = GetCurrentDir(1, 1); break;
        case 2: *text = GetDatFolder(1); break;
        case 3: *text = GetRegFolder(1); break;
        case 4: *text = GetUsrFolder(1); break;
        default: *text = GetExeFolder(1); break;
        }
    }
    return m_Favorites[index];
}

void KxFolders::SetFavorite(uint64_t kind, int value)
{
    // kind - 1 is the array place, so 0 must be kept out: it would wrap to a huge index.
    if (kind >= 1 && kind <= 5)
        m_Favorites[kind - 1] = value;
}
