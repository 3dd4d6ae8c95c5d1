#pragma once
// KxFolders: where the suite's files live. Six folders: the program folder (of the running
// executable), the folders DAT (global data), REG (regional data) and USR (user) named by the main INI
// file "VALMOR.INI" beside the program, the working folder (remembered per drive in the root-path list)
// and the project settings folder (the working folder, or the folder its "_Config.DIR" names).
//
// The project settings follow the project: once a document was opened or saved (SetProjectFolder), the project
// settings folder is that of the document's folder (the folder itself or the one its "_Config.DIR" names) instead of
// the working folder's. On Windows the shell started the program in the folder of the project it opened; here the
// program may run in any folder, and the settings of a project must not land there.
//
// One object belongs to the application (KxServices::GetFolders, created on first use); any component may
// make its own and point it at another installation with SetExeFolder. UI thread only, no locking.
//
// Linux form:
//  - Paths use "/"; a separator flag 1 answers the folder with a trailing "/", 0 without. Values of
//    "VALMOR.INI" and "_Config.DIR" may be written with "\" (Windows installations): ".\x", "..\x",
//    "./x" and "../x" are all relative to the program folder.
//  - The program folder is QCoreApplication::applicationDirPath() (the executable, not a library).
//  - The "drive" of the root-path list is the mount point that holds a folder (RootOf), so the list keeps
//    the last working folder per mounted file system; a share in the UNC form "//server/share/" is its
//    own root, as in the design.
//  - The process's current directory is QDir::currentPath()/QDir::setCurrent.
//  - The user folder USR is the user's configuration folder of the program (QStandardPaths::AppConfigLocation,
//    $XDG_CONFIG_HOME/<program>, made when missing) unless "VALMOR.INI" names one: the program folder of an
//    installation is shared and often closed to writing, and a new user starts with settings of their own. DAT and
//    REG stay the program folder when "VALMOR.INI" names none (they are only read).
//
// The root-path list (section "RootPaths") and the favourite flags of the file dialog (section
// "FolderPathsDialog") live in the user's "KxUser.INI", read and written through a KxPersistence of
// this object's own, made only while the program's services are installed (an application runs).
//
// Mended faults: a "_Config.DIR" is followed only when it names an existing folder into which files can
// be written; otherwise the project settings stay in the working folder. (A project folder received from
// elsewhere could otherwise aim the writing of settings at any folder of the machine.) SaveRootPaths
// answers 0 when the list could not be written, instead of 1. SetExeFolder lets the settings files
// of the application take the new installation's user folder and DAT/REG (the user file was computed
// from the old state before, and the chain kept the old DAT and REG files).

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class KxDirectory;
class KxFeedback;
class KxFolderListings;
class KxPersistence;
namespace kxw
{
class Wnd;
}

class KxFolders
{
public:
    /// Reads only the program folder and the process's current directory; the main INI file is
    /// evaluated by the first folder query.
    KxFolders();
    virtual ~KxFolders();
    KxFolders(const KxFolders&) = delete;
    KxFolders& operator=(const KxFolders&) = delete;

    // ---- Folders (withSeparator 1: trailing "/", 0: none) ---------------------------------------

    /// The program folder; does not evaluate the main INI file.
    QString GetExeFolder(int withSeparator) const;
    /// The global data folder DAT, environment references ("$name$") expanded at each call.
    QString GetDatFolder(int withSeparator);
    /// The regional data folder REG; the DAT folder when REG does not exist.
    QString GetRegFolder(int withSeparator);
    /// The user folder USR (created with its parents at the evaluation of the main INI file).
    QString GetUsrFolder(int withSeparator);
    /// bIniPath 0: the working folder; 1: the project settings folder of the project folder, or of the working
    /// folder while no project folder is set (cached until ResetCurINI, SetProjectFolder, a successful
    /// SetCurrentDir or EditPaths).
    QString GetCurFolder(int bIniPath, int withSeparator);
    /// sysWide 0: the working folder (root-path entry 0); 1: the system current folder as last set
    /// through SetCurrentDir.
    QString GetCurrentDir(int sysWide, int withSeparator);
    /// Makes an existing folder the working folder; setProcessDir 1 also makes it the process's current
    /// directory and the system current folder. 1 on success, 0 otherwise (list unchanged).
    int SetCurrentDir(const QString& path, int setProcessDir);
    /// Makes the folder the project folder, from which the project settings folder is taken (empty: the working
    /// folder again); the application's settings chain then takes that folder's "CONFIG.INI".
    void SetProjectFolder(const QString& folder);
    /// The folder whose "_Config.DIR" names the project settings folder: the project folder when one is set and
    /// exists, else the working folder.
    QString GetSettingsBase(int withSeparator);
    /// The remembered working folder on the drive of the path (with separator), or that drive's root.
    QString GetDirOfRoot(const QString& path);

    // ---- Data files --------------------------------------------------------------------------

    /// Search folders by index: 0 working, 1 project settings, 2 REG, 3 DAT, 4 program. From firstIndex
    /// to 4: bSearch 0 answers the path in the first usable folder at once (foundIndex stays -1);
    /// bSearch 1 answers the first file that exists and is not empty and sets foundIndex (may be null).
    /// The file's name is taken as spelled on disk when it matches without case. Empty when not found.
    QString SearchDatFile(const QString& fileName, int firstIndex, int bSearch, int* foundIndex);
    /// Makes `listings` the batch that the searches take their folders and entries from (KxFolderListings, which
    /// calls it); null ends it. False, and nothing changes, when a batch is in charge already.
    bool InstallListings(KxFolderListings* listings);
    /// The first file (hidden ones included) matching the mask in the folder of the kind: 0 program,
    /// 1 DAT, 2 REG, 3 USR, 4 working, 5 project settings. newSearch 0 repeats the last search's folder
    /// with the new mask (empty answer when there was none). Folder + name, or an empty string.
    QString FindFile(const QString& mask, int folderKind, int newSearch);

    // ---- Set-up ------------------------------------------------------------------------------

    /// Points the object at another program folder, whose "VALMOR.INI" the next query reads (for the
    /// application's own folders at once: its settings files follow the new user folder).
    void SetExeFolder(const QString& folder);
    /// Forgets the cached project settings folder.
    void ResetCurINI();
    /// Where the messages about a faulty main INI file and a user folder that cannot be made go (not
    /// owned); silent until one is set.
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    /// Shows the dialog "Datenverzeichnisse" (KxPathsDialog). After OK the favourite flags are read
    /// again and the project settings folder is computed anew. 1 when the project settings folder was
    /// changed, else 0.
    int EditPaths(kxw::Wnd* parent = nullptr);
    /// Writes the root-path list into the user's settings (section "RootPaths" of "KxUser.INI"); 1 on
    /// success, also when the list was never loaded (nothing written); 0 when the settings cannot be
    /// written or the running application is none of the suite's.
    int SaveRootPaths();

    // ---- Favourites of the file dialog -----------------------------------------------------------

    /// The favourite flag of the kind (1 working, 2 DAT, 3 REG, 4 USR, 5 program); 0 for another kind.
    /// text (may be null) receives, with mode 1, the kind's label ("- DAT-Verzeichnis", ...), with any
    /// other mode the kind's folder with separator (kind 1: the system current folder).
    int GetFavorite(uint64_t kind, unsigned mode, QString* text);
    /// Sets the flag of kind 1 to 5 in memory; other kinds are ignored.
    void SetFavorite(uint64_t kind, int value);

    // ---- Drives ------------------------------------------------------------------------------

    /// The root of the drive that holds the path, with separator: the UNC share ("//server/share/")
    /// or the mount point of the deepest existing folder of the path. Empty for an empty or relative
    /// path.
    static QString RootOf(const QString& path);
    /// Replaces the mount-point query of RootOf (tests: several "drives" in one temporary folder);
    /// an empty function restores it.
    using RootProbe = std::function<QString(const QString& path)>;
    static void SetRootProbe(RootProbe probe);

    /// The number of entries of the root-path list.
    static constexpr int kRootPaths = 12;

private:
    void InitAllFolders();
    void ReadMainIni(const QString& iniPath);
    KxFeedback& Feedback() const;
    std::int64_t MainIniMessage(unsigned id, const QString& iniPath, const QString& value = QString(),
                                const QString& kept = QString()) const;
    int AcceptMainIniLine(const QString& iniPath, int lineNumber, const QString& line);
    QString ResolveRelative(const QString& value) const;
    QString GetFolderName(const QString& stored, int withSeparator);
    /// The folder of place `index` (0 to 4) of the data-file search, with its separator.
    QString SearchFolder(int index);
    /// The entry of the folder that the search takes for the name: as spelled on disk, else the name itself.
    QString SpelledInFolder(const QString& folder, const QString& fileName);
    QString ReadConfigDir(const QString& workingFolder) const;
    QString WorkingFolder();
    int LoadRootPaths();
    int UpdateRootPath(const QString& path);
    void TraceRootPaths(const char16_t* format) const;
    void LoadFavorites();
    KxPersistence* GetPersistence();
    KxPersistence* GetAppPersistence() const;
    template <class... A>
    void Trace(const QString& format, const A&... args) const;

    std::unique_ptr<KxPersistence> m_pPersistence;
    std::unique_ptr<KxDirectory> m_pFindDir;
    KxFolderListings* m_listings = nullptr; ///< the batch of searches in charge, if any
    QString m_RootPaths[kRootPaths];
    int m_bRootPathsLoaded = 0;
    int m_Favorites[5] = {1, 1, 0, 0, 0};
    int m_bFavLoaded = 0;
    QString m_ExeFolder;
    QString m_DatFolder;
    QString m_RegFolder;
    QString m_UsrFolder;
    QString m_ProjectFolder;  ///< with separator; empty while no project was opened
    QString m_CurIniFolder;
    int m_bCurIniValid = 0;
    QString m_SysCurDir;
    int m_bInitialized = 0;
    KxFeedback* m_pFeedback = nullptr;
};
