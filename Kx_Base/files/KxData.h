#pragma once
// KxData: the store behind the suite's parameter data sets (layers, line types, symbols, instruments,
// INI sections ...). A store reads up to four files of one name from four folders, the scopes, and
// keeps their data sets in one map ordered by data-set name, then scope. The data set of the highest
// scope of a name is the visible one. Scopes (names: string 3032 "Standard|Global|Regional|Lokal|Temporär"):
//   0 Standard  program folder                                   mask bit 1
//   1 Global    data folder (DAT)                                mask bit 2
//   2 Regional  regional folder (REG)                            mask bit 4
//   3 Lokal     project settings folder (project flag) or USR    mask bit 8
//   4 Temporär  memory only, never written                       mask bit 1024
//
// The base class knows nothing of a data set's content: a subclass supplies the payload (an untyped
// pointer owned by the store once added) and the virtual operations that read, write, copy, compare and
// free it. KxDataKey is the map key, KxDataSet the map value, KxDataIterator walks the map.
//
// Reading and writing:
//  * LoadData never writes. Duplicate data sets found while loading are handed to ReportEqual (which
//    counts them); when any were found the store is marked modified and the duplicates are traced, so
//    that the files are cleaned only by an explicit SaveData.
//  * SaveData serialises every readable and writable scope and writes a file only when its new content
//    differs from the bytes on disk (a scope left without data sets deletes its file). Writing goes
//    through a temporary file and a rename, so a failed save leaves the old file intact. A file that
//    could not be written makes SaveData answer 0 and keeps the store modified (mended: it answered 1 and
//    took the data as saved).
//  * SaveData writes nothing (and answers 1) when no program services are installed (no application
//    runs); this is traced to standard error, as there is no trace log then.
//  * The questions go to the feedback set with SetFeedback (without one they go unasked: KxFeedback::Silent()), also those
//    of the files read and written.
//
// Times are days as KxTime gives them, sizes bytes (both doubles, 0 when there is no file).
// Threads: the caller's thread only; no locks.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/KxFormat.h"

class KxData;
class KxFeedback;
class KxFile;
class KxFolderListings;
class KxFolders;

namespace kxw
{
class Wnd;
}

/// Map key: name, scope (-1 in a search key: any scope) and the store whose name order applies.
class KxDataKey
{
public:
    KxDataKey() = default;
    explicit KxDataKey(const KxData* owner);
    explicit KxDataKey(const class KxDataSet& set);
    KxDataKey(const QString& name, int scope, const KxData* owner);

    const QString& GetName() const { return m_strName; }
    int GetScope() const { return m_nScope; }
    const KxData* GetOwner() const { return m_pOwner; }

    /// Names by the owner's CompareKeys (StrCompare, numeric, case per the owner's ignore-case flag),
    /// then scopes numerically. < 0, 0, > 0.
    int CompareTo(const KxDataKey& other) const;
    /// The names alone, in StrCompare's numeric order (case-insensitive only with `ignoreCase`).
    int CompareNames(const KxDataKey& other, int ignoreCase) const;

    bool operator==(const KxDataKey& o) const { return CompareTo(o) == 0; }
    bool operator!=(const KxDataKey& o) const { return CompareTo(o) != 0; }
    bool operator<(const KxDataKey& o) const { return CompareTo(o) < 0; }
    bool operator<=(const KxDataKey& o) const { return CompareTo(o) <= 0; }
    bool operator>(const KxDataKey& o) const { return CompareTo(o) > 0; }
    bool operator>=(const KxDataKey& o) const { return CompareTo(o) >= 0; }

private:
    QString m_strName;
    int m_nScope = -1;
    const KxData* m_pOwner = nullptr;
    // The name as the numeric order reads it, read once: a key is compared with many on its way through the map.
    bool m_bNumber = true;
    double m_dNumber = 0.0;
};

/// Map value: one data set. The payload pointer is owned by the store once the set was added.
class KxDataSet
{
public:
    KxDataSet() = default;
    explicit KxDataSet(KxData* owner);
    KxDataSet(const QString& name, int scope, int visible, void* data, KxData* owner);
    KxDataSet(const KxDataSet& other) = default;
    /// An assignment may change the visible flag: counted as SetVisible is.
    KxDataSet& operator=(const KxDataSet& other);
    /// Takes the payload pointer; the source's data is null afterwards.
    KxDataSet(KxDataSet&& other) noexcept;
    KxDataSet& operator=(KxDataSet&& other) noexcept;

    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }
    int GetScope() const { return m_nScope; }
    void SetScope(int scope) { m_nScope = scope; }
    int GetVisible() const { return m_bVisible; }
    /// Sets the flag and counts the change, so that a store knows its visibility may no longer be the standard
    /// one (the store's own updates set the flag without counting).
    void SetVisible(int visible);
    void* GetData() const { return m_pData; }
    void SetData(void* data) { m_pData = data; }
    KxData* GetOwner() const { return m_pOwner; }
    void SetOwner(KxData* owner) { m_pOwner = owner; }

    /// The owner's CompareDataSet(this, other, withData); 0 without owner.
    int CompareTo(const KxDataSet& other, int withData) const;

private:
    friend class KxData;

    QString m_strName;
    int m_nScope = -1;
    int m_bVisible = 0;
    void* m_pData = nullptr;
    KxData* m_pOwner = nullptr;
};

using KxDataMap = std::map<KxDataKey, KxDataSet>;

/// Walks a store's data sets: the visible ones (negative scope) or those of one scope. Robust against
/// removals between calls (it resumes after the key it returned last).
class KxDataIterator
{
public:
    KxDataIterator(KxData* owner, int scope);
    KxDataIterator(const KxDataIterator& other) = default;
    KxDataIterator& operator=(const KxDataIterator& other) = default;

    /// Restarts; a negative scope brings the owner's visibility up to date.
    void Rewind(int scope);
    /// The next data set of the filter, or null at the end.
    KxDataSet* GetNextDataSet();
    /// Its payload, or null at the end.
    void* GetNextData();

private:
    KxData* m_pOwner = nullptr;
    std::optional<KxDataKey> m_lastKey;
    int m_nScope = -1;
};

class KxData
{
public:
    static constexpr int kScopeCount = 5;      ///< scopes 0..4
    static constexpr int kFileScopeCount = 4;  ///< scopes 0..3 have files
    static constexpr int kTempScope = 4;
    static constexpr int kTempMask = 1024;

    KxData();
    /// Scopes from the mask (SetScopes); writable = writeMask, or when 0 the scopes without scope 0;
    /// file names from the folders with the project flag and no language variant.
    KxData(const QString& fileName, int scopes, int writeMask, int projectFlag);
    /// Frees the map's entries without DeleteData (a subclass owning payloads calls CleanUp(1) first).
    virtual ~KxData();
    KxData(const KxData&) = delete;
    KxData& operator=(const KxData&) = delete;

    // ---- Virtual operations ----------------------------------------------------------------------

    virtual int GetModified() const { return m_bModified; }
    virtual void SetModified(int modified) { m_bModified = modified; }
    /// Adds a data set of scope 4. 1, or 0 when it exists.
    virtual int AddTempDataSet(const QString& name, void* data, int visible);
    /// Adds a copy of the data set (the store owns its payload from now on). While one of the same
    /// name and scope exists, ReportEqual decides: 0 there gives result 0 (nothing added). 1 on success.
    virtual int AddDataSet(KxDataSet* set);
    /// Scopes 0..3 only (else 0); adds a data set built from the values.
    virtual int AddDataSet(const QString& name, int scope, void* data, int visible);
    /// The highest readable scope of 0..3 (0..4 with temporary); -1 when none.
    virtual int GetDefaultScope(int withTemporary) const;
    /// Frees a payload; the base does nothing.
    virtual void DeleteData(void* data);
    /// A copy of a payload; the base answers null.
    virtual void* CopyData(const void* data) const;
    /// Names (StrLen without trailing blanks/tabs; non-empty after empty; CompareKeys), then scope, then
    /// with data CompareData.
    virtual int CompareDataSet(const KxDataSet* a, const KxDataSet* b, int withData) const;
    /// Payload order; the base answers 0 (equal).
    virtual int CompareData(const void* a, const void* b) const;
    /// Reads the data set that starts at line `line` (from 1) into `set` (name and payload) and leaves
    /// in `line` the line after it, or -1 when the file has no more data sets. Non-zero when a data set
    /// was produced. The base answers 1 and reads nothing.
    virtual int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line);
    /// Writes one data set; the base writes nothing.
    virtual void SaveDataSet(KxFile& file, const KxDataSet* set);
    /// Whether SaveDataSet writes the data set so that LoadDataSet reads it back as it is (a text holding a CR
    /// would end its CR LF line, one beginning with "!" read as a comment). SaveData writes nothing while a data
    /// set of a scope it writes does not. The base answers true.
    virtual bool ReadsBackAsSaved(const KxDataSet& set) const;
    /// Skips the comment block from line `line`; answers the line of the first data set (<= 0: none).
    virtual int64_t LoadComment(KxFile& file, int64_t line, int scope);
    /// Writes the comment block of a scope's file; the base writes nothing.
    virtual void SaveComment(KxFile& file, int scope);
    /// A data set of the same name and scope exists: 0 = do not add, non-zero = try again (the new set
    /// may have been renamed). The base counts it in the equal count and answers 0.
    virtual int ReportEqual(const KxDataSet* existing, KxDataSet* added);
    /// Where a scope is stored (strings 3024-3029 with the file name); cut to maxLength (-1: no limit).
    virtual QString GetOriginText(int scope, int maxLength = -1) const;

    // ---- Scopes and files ------------------------------------------------------------------------

    /// Marks every scope of the mask desired and readable; clears nothing.
    void SetScopes(int mask);
    /// Mask of the readable scopes.
    int GetScopes() const;
    /// Clears the writable flags of scopes 0..3 (not 4), then sets those of the mask.
    void SetWrite(int mask);
    /// Mask of the writable scopes.
    int GetWrite() const;
    /// Scope 4 desired, readable and writable.
    void SetTempScope();
    int IsDesiredScope(int scope) const;
    int CanReadFromScope(int scope) const;
    int CanWriteToScope(int scope) const;

    /// File names from the application's folders (program, DAT, REG, project settings folder or USR).
    void SetFileNames(const QString& fileName, int projectFlag, int languageFlag);
    /// SetFileNames of the name that `search` answers (a data-file search for its spelling), called inside one batch
    /// of data-file searches (KxFolderListings) that the file names' folders share: no folder of the chain is worked
    /// out or listed twice.
    void SetFileNamesFound(const std::function<QString()>& search, int projectFlag, int languageFlag);
    /// The four names as given (scopes 0..3), then checked.
    void SetFileNames(const QString& name0, const QString& name1, const QString& name2, const QString& name3,
                      int languageFlag);
    /// The name of scope 0..3; empty otherwise.
    QString GetFileName(int scope) const;
    void GetFileNames(QString& name0, QString& name1, QString& name2, QString& name3) const;

    /// Set before the first data set is added (the map order depends on it).
    void SetIgnoreCase(int ignoreCase);
    int GetIgnoreCase() const { return m_bIgnoreCase; }
    void SetSilentMode(int silent) { m_bSilentMode = silent; }
    int GetSilentMode() const { return m_bSilentMode; }
    void SetInfoText(const QString& text) { m_strInfoText = text; }
    /// The feedback of the store's questions (and of its files); null (the start) leaves them
    /// unasked (KxFeedback::Silent()). The feedback must outlive the store or be reset.
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    void SetInfoText(unsigned stringId);
    const QString& GetInfoText() const { return m_strInfoText; }

    // ---- Files -----------------------------------------------------------------------------------

    /// Reads all readable files and adds their data sets to the present content (never writes).
    /// With `progressTextId` not 0 the main frame shows the progress with that text (each scope a
    /// quarter of the bar, advanced by the share of its file's lines read); 0: no display. 1.
    int LoadData(unsigned progressTextId = 0);
    /// Writes the changed files of the readable and writable scopes. 1, or 0 when the user cancels or a
    /// file could not be written (said so; the store stays modified).
    int SaveData();
    /// Not modified: 0. Else asks (text, or string 3021 when empty) and saves: 1 saved, -3 save failed
    /// or box closed, -2 "Nein", -3 "Abbrechen".
    int SaveModified(const QString& question = QString());
    /// Removes all data sets (payloads freed when asked) and resets the equal count.
    void RemoveAll(int withPayload);
    /// Number of duplicates reported (ReportEqual) by the last LoadData.
    int GetEqualCount() const { return m_nEqualCount; }

    // ---- Data sets -------------------------------------------------------------------------------

    /// The data set of the name in that scope; negative scope: the visible one; null when none.
    KxDataSet* GetDataSet(const QString& name, int scope);
    /// Its payload, or null.
    void* GetData(const QString& name, int scope);
    /// All data sets of the name in scope order.
    std::vector<KxDataSet*> GetDataSetsOfKey(const QString& name);
    /// Mask of the scopes in which the name exists.
    int GetScopesOfKey(const QString& name);
    /// Iteration: with restart, from the first data set with the scope filter (negative: visible
    /// ones). Null at the end.
    KxDataSet* GetNextDataSet(int restart, int scope);
    void* GetNextData(int restart, int scope);
    KxDataIterator GetIterator(int scope);
    /// Visible data sets (visibility brought up to date) or all; `counts` (5 ints, may be null) gets
    /// the number per scope 0..4.
    int64_t GetCount(int visibleOnly, int* counts = nullptr);
    /// A new data set owned by the caller: same name, scope and visible flag, payload by CopyData.
    std::unique_ptr<KxDataSet> CopyDataSet(const KxDataSet* set) const;
    int DeleteDataSet(const KxDataSet* set, int withPayload);
    /// Negative scope: the scope of the name's visible data set.
    int DeleteDataSet(const QString& name, int scope, int withPayload);
    int DeleteDataSetsOfKey(const QString& name, int withPayload);
    /// DeleteDataSetsOfKey(name, 1) and then the new data set entered as KxData::AddDataSet(name, scope, data,
    /// visible) enters it (found in no scope now): 1, or 0 for a scope outside 0..3 (nothing entered).
    int ReplaceDataSetsOfKey(const QString& name, int scope, void* data, int visible);
    int DeleteDataSetsOfScope(int scope, int withPayload);
    /// Replaces the stored payload pointer (the old one is not freed) and sets modified. 1, 0 not found.
    int UpdateDataSet(const KxDataSet* set);
    /// 1 when renamed; 0 when missing or the new name exists in its scope.
    int RenameDataSet(const KxDataSet* set, const QString& newName);
    /// 1 when one of the same name and scope exists and compares equal (CompareDataSet with the flag).
    int SearchDataSet(const KxDataSet* set, int withData);
    /// The visible data set of exactly that name, else the first sharing the longest leading part;
    /// null when none shares a first character.
    KxDataSet* SeekBestDataSet(const QString& name);
    /// Moves the data set to a writable scope (message 3022 when not writable). 1, or 0.
    int ChangeScope(const KxDataSet* set, int scope);
    int ChangeScope(const QString& name, int oldScope, int newScope);
    const KxDataMap& GetDataSets() const { return m_map; }

    /// Name order under the store's ignore-case flag.
    int CompareKeys(const QString& a, const QString& b) const;
    /// StrCompare, numeric, leading blanks significant, case-insensitive only with ignoreCase.
    static int CompareKeys(const QString& a, const QString& b, int ignoreCase);
    /// The names of two keys under the store's ignore-case flag.
    int CompareKeys(const KxDataKey& a, const KxDataKey& b) const;

    // ---- Dialogs (KxDataDialogs.cpp) ------------------------------------------------------------

    /// Rewrites a typed name (the corrected name is returned).
    using NameFilter = QString (*)(const QString&);
    /// Asks for the name and scope of a new data set (dialog 3040). On OK a new data set of that name and
    /// scope, invisible, without payload, owned by the caller; else null. A negative scope keeps the
    /// scope chosen last. `reserved` (may be null) lists names that cannot be given.
    std::unique_ptr<KxDataSet> QueryNewDataSet(const QString& caption, const QString& name, int scope,
                                               NameFilter filter = nullptr, const QStringList* reserved = nullptr,
                                               kxw::Wnd* parent = nullptr);
    /// The storage-place menu of the data set `name` of `scope` at the screen point: copy it to another
    /// writable scope, or delete it. `scopeNames` "|"-separated (empty: string 3032). Non-zero when a
    /// choice was made that may have changed the store.
    int EditLocation(const QString& name, int scope, const QPoint& point, kxw::Wnd* parent,
                     const QString& scopeNames = QString(), int allowDelete = 1);

    // ---- Visibility and whole store --------------------------------------------------------------

    /// Copies data sets made visible below a higher one into the highest writable scope (after asking,
    /// string 3030). 0 standard visibility, 1 copied, -2 declined, -3 cancelled.
    int MakeVisibilityPersistent();
    int IsEqual(const KxData& other, int withTemporary) const;
    void Copy(KxData& other);

protected:
    /// The next record line of a data-set file from `line` (from 1) on, empty lines and "!" comments skipped;
    /// `line` is left after it. False, with `line` -1, at the end of the file.
    static bool ReadRecordLine(KxFile& file, int64_t& line, QString& text);
    void CleanUp(int withPayload);
    void UpdateVisibilityOfKey(const QString& name);
    /// Marks the highest scope of every name visible when the map changed since the last time.
    void UpdateVisibility();
    /// Whether the visible flags and count are those UpdateVisibility gave, with nothing changed since: the highest
    /// scope of every name visible.
    bool IsVisibilityCurrent() const;
    /// After AddDataSet entered the data set of the name and scope as the one change since IsVisibilityCurrent()
    /// answered true (`wasCurrent`) with `countBefore` data sets: marks that data set and the one before it as
    /// UpdateVisibility would, and counts them, so that the visibility is current again without that walk over every
    /// data set. False, and nothing done, when that was not the one change.
    bool UpdateVisibilityAfterAdding(const QString& name, int scope, bool wasCurrent, std::size_t countBefore);
    /// The same for the data set at `added`, the place AddNewNameAt answered.
    bool UpdateVisibilityAfterAdding(KxDataMap::iterator added, bool wasCurrent, std::size_t countBefore);
    /// The data sets of the name in scope order, as GetDataSetsOfKey finds them, and in `place` where the first of
    /// them lies, or where one of the name would go in when there is none.
    std::vector<KxDataSet*> GetDataSetsOfKey(const QString& name, KxDataMap::iterator& place);
    /// Enters the data set of a name that has no data set yet (of any scope) at `place`, which GetDataSetsOfKey
    /// answered for the name with nothing entered or removed since, as AddDataSet enters it but without searching
    /// the map again; the place of the entered data set.
    KxDataMap::iterator AddNewNameAt(KxDataMap::iterator place, const QString& name, int scope, void* data,
                                     int visible);
    int GetVisibilityModified() const { return m_bVisibilityModified; }
    /// A subclass that sets the flag answers for the visibility itself: it is no longer known to be current.
    void SetVisibilityModified(int modified)
    {
        m_bVisibilityModified = modified;
        m_bVisibilityWalked = 0;
    }
    void SetEqualCount(int count) { m_nEqualCount = count; }
    /// The feedback that asks the store's questions.
    KxFeedback& Feedback() const;
    /// A question whose text is the info text, "\n\n" and the string (the string alone without info text).
    template <class... A>
    std::int64_t InfoBox(const QString& module, unsigned helpId, unsigned picture, unsigned flags, unsigned textId,
                         const A&... args)
    {
        return InfoBoxV(module, helpId, picture, flags, textId, QList<kxw::FormatArg>{kxw::FormatArg(args)...});
    }
    std::int64_t InfoBoxV(const QString& module, unsigned helpId, unsigned picture, unsigned flags, unsigned textId,
                          const QList<kxw::FormatArg>& args);
    /// The origin text of a scope from its format: the scope's file name (0..3) put in for "%s",
    /// shortened to fit maxLength, and the result cut to maxLength (-1: no limit).
    QString FormatOriginText(const QString& format, int scope, int maxLength) const;
    /// Leading characters the two names share (upper case with ignore case).
    int GetCompareCount(const QString& a, const QString& b) const;
    /// Traces (kxw::Trace) when tracing is on.
    void TraceLine(const QString& text) const;

private:
    friend class KxDataIterator;

    /// SetFileNames of the application's folders; with a search, the name it finds, the search and the folders
    /// sharing one batch of folder listings.
    void SetFileNamesIn(const std::function<QString()>* search, QString fileName, int projectFlag, int languageFlag);
    void CheckFileNames();
    int IsVisibilityStandard();
    /// What saving does with one scope's file.
    struct ScopeSave
    {
        int scope = 0;
        enum Action { Keep, Delete, Write } action = Keep;
        QByteArray content;
        int written = 0;
    };
    /// Serialises the scope and decides what its file needs; 1 decided, 0 cancelled, -1 failed (said so).
    int PrepareScope(int scope, int& skipped, ScopeSave& save);
    /// Whether SaveData writes the scope's file: a file scope, readable, writable and named.
    bool IsSavedScope(int scope) const;
    /// The first data set of a scope that SaveData writes that would not read back (ReadsBackAsSaved), or null.
    const KxDataSet* FirstSetNotReadingBack() const;
    /// Writes every new content beside its file, then replaces the files, those that gain data sets first, and
    /// deletes the emptied ones last; nothing is replaced when one cannot be written (said so). 1 or -1.
    int ReplaceFiles(std::vector<ScopeSave>& saves);
    /// The key that comes before every data set of the name.
    KxDataKey NameKey(const QString& name) const;
    KxDataMap::iterator FirstOfName(const KxDataKey& nameKey);
    /// Erases every data set of the name (with its payload when asked), counting them into `removed`; the place
    /// after them.
    KxDataMap::iterator EraseSetsOfName(const QString& name, int withPayload, int& removed);
    KxDataMap::iterator NextAfter(const std::optional<KxDataKey>& last);
    KxDataMap::iterator Find(const QString& name, int scope);

    int m_nEqualCount = 0;
    QString m_strInfoText;
    int m_bSilentMode = 0;
    int m_bDesired[kScopeCount] = {};
    int m_bReadable[kScopeCount] = {};
    int m_bWritable[kScopeCount] = {};
    QString m_strFileName[kFileScopeCount];
    int m_bProject = 0;
    int m_bLanguage = 0;
    KxDataMap m_map;
    int m_bModified = 0;
    KxFeedback* m_pFeedback = nullptr;
    int m_bIgnoreCase = 0;
    int64_t m_nVisibleCount = 0;
    int m_bVisibilityModified = 0;
    /// UpdateVisibility walked every data set, at the count of visibility edits (SetVisible) then.
    int m_bVisibilityWalked = 0;
    std::uint64_t m_nVisibilityEditsAtWalk = 0;
    int m_nIterScope = -1;
    std::optional<KxDataKey> m_iterLast;
    double m_dFileTime[kFileScopeCount] = {};
    double m_dFileSize[kFileScopeCount] = {};
    /// The data sets in each scope's file as last read or written.
    int m_nFileCount[kFileScopeCount] = {};
};
