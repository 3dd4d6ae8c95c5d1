#pragma once
// KxPersistence: the settings of dialogs and objects in a chain of INI text files.
//
// A client registers its variables as typed keys (LoadINI with a key and a variable), binds all
// registered keys to a section and a scope and loads them (LoadINI with a scope and a section), and
// later writes the section's current values back (SaveINI). LoadKey and SaveKey read and write one
// key without registration.
//
// Scopes: 1 is the user's file "KxUser.INI" in USR only (the user's configuration folder unless
// "VALMOR.INI" names another); any other value (the callers use 2) is the chain. A chain key is taken
// from the first of these files that holds it: the project's "CONFIG.INI" (the project settings
// folder: the folder of the document opened or saved last, the working folder while there is none,
// or the folder that one's "_Config.DIR" names), the regional "CONFIG.INI" (REG), the data folder's
// "CONFIG.INI" (DAT), "KxUser.INI". A chain section is written into the project's "CONFIG.INI" and
// into "KxUser.INI" (the user's defaults for other projects). The regional and data files and
// "VALMOR.INI" are never written.
//
// INI text as read and written here (never through QSettings):
//  - A header line starts with "[", holds the section name from its second character on and a "]"
//    right after it; anything after the "]" is ignored. Names are compared with case.
//  - A key line is split at its first "=": the key is everything before it, blanks included; the
//    value everything after it, trailing blanks included. Only the first section of a name is read.
//  - Numbers are written as "%d", "%u", "%lld", "%llu"; float and double as "%-25.15g" (padded with
//    blanks to 25 characters; the blanks are part of the stored value).
//  - Written files are UTF-8 with byte-order mark and CR LF line ends. A file is written only when a
//    value differs or a key is missing. When the section is the last one of the file and only keys
//    are missing, they are appended (in the file's own encoding when every character fits it, else
//    the whole file is rewritten as UTF-8); otherwise the file is rewritten keeping every other line
//    and the line order, through a temporary file renamed over the old one.
//
// Collections: named entries kept in one section of the settings files (KxConfigData), read with
// LoadData and stored with SaveData; new entries go to "KxUser.INI". Only "KxUser.INI" and the
// project's "CONFIG.INI" are ever written.
//
// Registrations keep the address of the caller's variable until the section is released (Release,
// SaveINI with release, SaveKey into the section, or the destruction of this object). Clients hold a
// KxPersistBinding (LoadINI with a binding) so that their keys are released together with their
// variables; the binding outliving this object is harmless.
//
// Each settings file is read and parsed once (KxPersistIniFile) and kept for the following loads. A kept
// file is read again when its size or modification time changed (another writer), and it is dropped
// when this object writes it, when SaveData stored a collection, and by ResetChain and InitUser with
// force (then every kept file is dropped). Writing always reads the file afresh, so that the lines of
// other writers are kept.
//
// Questions (a file that cannot be written) go to the feedback handed to SaveINI and SaveKey, or, in their
// forms without one (the writes of destructors and of objects that hold no feedback), to the feedback the
// owner set (SetFeedback; the application hands its own, otherwise silent); traces go to kxw::Trace.
//
// UI thread only; nothing here takes a lock.

#include "files/KxConfigData.h"
#include "files/KxPersistIniFile.h"
#include "files/KxPersistValue.h"
#include "utilities/KxFeedback.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class KxFolders;
class KxPersistBinding;
namespace kxw
{
class Wnd;
}
class KxStringList;

class KxPersistence
{
public:
    /// folders: where the files lie; null takes the program's folders (KxServices::GetFolders)
    /// at each computation of the file names. The object does not own the folders.
    explicit KxPersistence(KxFolders* folders = nullptr);
    virtual ~KxPersistence();
    KxPersistence(const KxPersistence&) = delete;
    KxPersistence& operator=(const KxPersistence&) = delete;

    /// Marker section of a second registration of a key, dropped at binding.
    static constexpr const char16_t* kRemoveMarker = u"REMOVE_ALL_SECOND";

    // ---- Registration and binding (1 success, 0 failure unless said otherwise) --------------------

    /// Registers a variable under a key, unbound until the next binding LoadINI; 0 only without
    /// memory. A char16_t buffer keeps its text length: the caller fills it (with blanks) to the
    /// width it may hold before registering it.
    /// The variable is one of the ten types of KxPersistValue; any other does not compile.
    template <KxPersistType T>
    int Register(const QString& key, T* value)
    {
        return AddRegistration(key, KxPersistValue(value));
    }
    /// Register under the name the clients use.
    template <KxPersistType T>
    int LoadINI(const QString& key, T* value)
    {
        return Register(key, value);
    }

    /// Binds every unbound registration to the section and scope and loads the section: 1 when no
    /// new key was bound, else 2 when every key of the section came from the project, regional or
    /// data file, else 1. Keys found nowhere keep their variables' values. A key that the section
    /// holds already gets the first registration's value and is dropped.
    int LoadINI(int scope, const QString& section);
    /// The same, and `binding` afterwards releases exactly the keys bound now when it is destroyed.
    int LoadINI(int scope, const QString& section, KxPersistBinding& binding);

    /// Writes the current values of the section; with release non-zero the section is released
    /// afterwards. 1 written (or nothing to write), 0 failure or unknown section. A file that cannot be
    /// written keeps its old content and the feedback is asked (module "Persist"); a chain section counts
    /// as saved only when both the project file and the user file took it.
    int SaveINI(const QString& section, int release, KxFeedback& feedback);
    /// SaveINI with the store's own feedback (SetFeedback).
    int SaveINI(const QString& section, int release) { return SaveINI(section, release, Feedback()); }
    /// Removes every registration of the section; a null QString removes all. 1.
    int Release(const QString& section = QString());
    /// The registered variable of the key in the section, or null (traced).
    void* GetPointer(const QString& section, const QString& key);

    // ---- One key, no registration (results as LoadINI with scope and SaveINI) ---------------------

    template <KxPersistType T>
    int LoadKey(int scope, const QString& section, const QString& key, T* value)
    {
        return LoadOneKey(scope, section, key, KxPersistValue(value));
    }
    /// Writes one key; afterwards every registration of the section is released.
    template <KxPersistType T>
    int SaveKey(int scope, const QString& section, const QString& key, T* value,
                KxFeedback& feedback)
    {
        return SaveOneKey(scope, section, key, KxPersistValue(value), feedback);
    }
    /// SaveKey with the store's own feedback (SetFeedback).
    template <KxPersistType T>
    int SaveKey(int scope, const QString& section, const QString& key, T* value)
    {
        return SaveOneKey(scope, section, key, KxPersistValue(value), Feedback());
    }

    /// The feedback of the writes that are handed none (not owned; null: the silent one).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxFeedback& Feedback() const { return m_pFeedback ? *m_pFeedback : KxFeedback::Silent(); }

    // ---- Whole files: collections and the project-settings list ---------------------------------------

    /// 1 when the section belongs to the project-settings list (KxConfigData::GetIniProjIndex).
    static int IsIniProj(const QString& section);
    /// The four settings files as a KxConfigData (scopes: 0 data file, 1 regional file or the data file
    /// again, 2 user file, 3 project file) with the collection split; null when no folders are known.
    std::unique_ptr<KxConfigData> CreateCollection(const QString& collection);
    /// Adds the entries of the collection (the visible ones, each text once) to the list; its count.
    int64_t LoadData(const QString& collection, KxStringList* list);
    /// Stores the list's entries that the collection lacks in the user file and saves the collection
    /// (the list gains the entries the files hold). The save result; 0 when nothing could be stored.
    int SaveData(const QString& collection, KxStringList* list);
    /// The settings viewer ("Persistenz") over the four settings files, modal; the files are saved as
    /// the user decides when it closes. 0 when no folders are known (nothing shown), else 1.
    int ShowSections(kxw::Wnd* parent = nullptr);

    // ---- Files and chain ---------------------------------------------------------------------------

    /// The user file (USR + "KxUser.INI"), computed when needed.
    QString GetUserFile();
    /// The project file (project settings folder + "CONFIG.INI"), computed with the chain.
    QString GetProjectFile();
    /// Forgets the chain's file names (the working folder changed) and every kept file.
    void ResetChain();
    /// Computes the user file name unless it was computed before and force is 0; with force every kept
    /// file is forgotten too.
    void InitUser(int force);
    /// The number of times this object read and parsed a settings file (reading for a write excluded).
    int64_t GetFilesRead() const { return m_filesRead; }

private:
    friend class KxPersistBinding;

    struct Registration
    {
        Registration(const QString& name, const KxPersistValue& value) : key(name), variable(value) {}

        int scope = 0;          ///< 0 unbound, 1 user, other chain
        QString section;
        QString key;
        int loaded = 0;
        int written = 0;
        KxPersistValue variable;
        uint64_t binding = 0;   ///< id of the binding that bound it (0: none)
    };
    using RegList = QList<Registration*>;

    int AddRegistration(const QString& key, const KxPersistValue& value);
    int Bind(int scope, const QString& section, uint64_t bindingId);
    RegList SectionOf(const QString& section) const;
    int ReadChain(const QString& section, const RegList& list);
    int ReadFile(const QString& file, const QString& section, const RegList& regs);
    /// The parsed file, read when it is not kept or changed since.
    const KxPersistIniFile& Parsed(const QString& file);
    int WriteSection(const QString& section, const RegList& regs, KxFeedback& feedback);
    /// `touched` receives whether the file was read for a write (and may have changed).
    int WriteFile(const QString& file, const QString& section, const RegList& regs, KxFeedback& feedback,
                  bool& touched);
    /// True when the file's section holds every key with its value already (nothing to write).
    bool FileHoldsValues(const QString& file, const QString& section, const RegList& regs);
    /// The file as it is now for that check: parsed again only when its identity, size or times changed since it
    /// was parsed (the terms save their section whenever one of them ends, and the file seldom changes).
    const KxPersistIniFile& ParsedAsItIs(const QString& file);
    /// WriteFile, and a failure is asked (tag "Persist") and traced.
    int WriteReported(const QString& file, const QString& section, const RegList& regs, KxFeedback& feedback);
    int AppendKeys(const QString& file, const QString& section, bool withHeader, const RegList& regs,
                   KxFeedback& feedback);
    int RewriteFile(const QString& file, const QString& section, const RegList& regs, KxFeedback& feedback);
    int LoadOneKey(int scope, const QString& section, const QString& key, const KxPersistValue& value);
    int SaveOneKey(int scope, const QString& section, const QString& key, const KxPersistValue& value,
                   KxFeedback& feedback);
    void ReleaseBinding(uint64_t bindingId);
    void Forget(KxPersistBinding* binding);
    void InitChain();
    KxFolders* Folders() const;
    bool IsMainIni(const QString& file);

    std::vector<std::unique_ptr<Registration>> m_list;
    QString m_Section;
    QString m_UserFile;
    int m_bUserInit = 0;
    QString m_ProjectFile;
    QString m_RegionalFile;
    QString m_DataFile;
    int m_bChainInit = 0;
    KxFolders* m_pFolders = nullptr;
    KxFeedback* m_pFeedback = nullptr;
    std::map<QString, std::unique_ptr<KxPersistIniFile>> m_files; ///< parsed settings files by name
    /// ParsedAsItIs: a file parsed for the check before a write, with the state of the file it was parsed from.
    struct FileAsItIs
    {
        std::unique_ptr<KxPersistIniFile> parsed;
        bool existed = false;
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t modified = 0; ///< nanoseconds
        int64_t changed = 0;  ///< nanoseconds
    };
    std::map<QString, FileAsItIs> m_filesAsTheyAre;
    int64_t m_filesRead = 0;
    uint64_t m_nextBinding = 1;
    std::vector<KxPersistBinding*> m_bindings;
};

/// The keys one binding LoadINI bound: released when the binding is destroyed or reset, so that no
/// registration outlives the variables of its client. Declare it after the variables it covers.
class KxPersistBinding
{
public:
    KxPersistBinding() = default;
    ~KxPersistBinding();
    KxPersistBinding(const KxPersistBinding&) = delete;
    KxPersistBinding& operator=(const KxPersistBinding&) = delete;

    /// Releases the keys now (nothing when not bound or the persistence is gone).
    void Reset();
    /// 1 while its keys are registered with a living persistence object.
    int IsBound() const { return m_pPersist != nullptr; }
    /// The section of the binding.
    const QString& GetSection() const { return m_section; }

private:
    friend class KxPersistence;
    KxPersistence* m_pPersist = nullptr;
    QString m_section;
    uint64_t m_id = 0;
};
