/*
 * Keeps named data sets of several scopes in one ordered map, fills it from up to four files,
 * answers lookups by name and writes changed files back. Subclasses supply the syntax and the
 * payload handling through the virtual load, save, copy, compare and delete methods, while the
 * base handles order, visibility and file replacement. Scopes and write rights are set first, then
 * the file names, since checking the names only takes rights away; loading comes after that.
 * Methods that add, remove or move a data set mark the store modified and its visibility stale.
 * Visibility is worked out again when a lookup next needs it, and a successful save clears the
 * modified flag unless a file was skipped.
 */
#include "files/KxData.h"

#include "files/KxDataLoadProgress.h"
#include "files/KxDataScratch.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "files/KxFolderListings.h"
#include "files/KxFolders.h"
#include "files/KxFullName.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrNumbers.h"
#include "utilities/KxStrings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <cmath>
#include <utility>

namespace
{
const QString kModule = QStringLiteral("Data");
constexpr unsigned kHelpId = 3040;

// One text holds the names of the scopes separated by "|", and the scope number picks the part.
QString ScopeName(int scope)
{
    return StrPart(kxframework::Text(3032), scope, u'|');
}

int ScopeBit(int scope)
{
    // File scopes take the bit of their number, so scope 3 is 8; the temporary scope has a mask
    // constant of its own.
    return scope == KxData::kTempScope ? KxData::kTempMask : 1 << scope;
}

/// The file's size (bytes) and time (KxTime days); both 0 when it does not exist.
void ReadFileStamp(const QString& name, double& size, double& time)
{
    size = time = 0;
    // Called for the two output values only; whether the file differs is of no interest here, so
    // the result is dropped.
    KxFileAPI::IsDifferentFile(name, -1, 0, &size, &time);
}

QByteArray FileBytes(const QString& name)
{
    // A file that cannot be opened gives the same empty array as an empty file, so a caller that
    // must tell them apart checks for existence itself, as PrepareScope does.
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
/// The message that the data file `name` cannot be written.
/// Visible flags set from outside the stores (KxDataSet::SetVisible, an assignment), counted over all of them.
std::atomic<std::uint64_t>& VisibilityEdits()
{
    // A function-local static exists from its first use on, whatever the order in which other
    // static objects are built. Stores only compare the count with one they remembered, and it
    // orders no other memory, so relaxed access is enough.
    static std::atomic<std::uint64_t> edits{0};
    return edits;
}

void AskDataFileNotWritable(KxFeedback& feedback, const QString& name)
{
    feedback.Ask(kModule, kHelpId, 1085, 0, kxframework::Text(3020), name);
}
} // namespace

// ---- KxDataKey ---------------------------------------------------------------------------------------

KxDataKey::KxDataKey(const KxData* owner) : m_pOwner(owner)
{
}

// The name is tested for being a number once, when the key is made; the many comparisons of a tree
// search then use the stored result instead of reading the text again.
KxDataKey::KxDataKey(const KxDataSet& set) : m_strName(set.GetName()), m_nScope(set.GetScope()), m_pOwner(set.GetOwner())
{
    m_bNumber = StrReadsAsNumber(m_strName, m_dNumber);
}

KxDataKey::KxDataKey(const QString& name, int scope, const KxData* owner)
    : m_strName(name), m_nScope(scope), m_pOwner(owner)
{
    m_bNumber = StrReadsAsNumber(m_strName, m_dNumber);
}

// Orders by name first and scope second, so the sets of one name stand side by side with the
// highest scope last. Visibility, name lookups and insertion hints all build on this order. The
// owner of either key supplies the case rule; without an owner names compare case-sensitively.
int KxDataKey::CompareTo(const KxDataKey& other) const
{
    const KxData* owner = m_pOwner ? m_pOwner : other.m_pOwner;
    const int byName = owner ? owner->CompareKeys(*this, other) : CompareNames(other, 0);
    if (byName != 0)
        return byName;
    return m_nScope < other.m_nScope ? -1 : (m_nScope > other.m_nScope ? 1 : 0);
}

int KxDataKey::CompareNames(const KxDataKey& other, int ignoreCase) const
{
    // KxData::CompareKeys of the names with the numbers the keys read.
    return StrCompareNumbersRead(m_strName, m_bNumber, m_dNumber, other.m_strName, other.m_bNumber, other.m_dNumber,
                                 ignoreCase ? 0 : 1);
}

// ---- KxDataSet ---------------------------------------------------------------------------------------

KxDataSet::KxDataSet(KxData* owner) : m_pOwner(owner)
{
}

KxDataSet::KxDataSet(const QString& name, int scope, int visible, void* data, KxData* owner)
    : m_strName(name), m_nScope(scope), m_bVisible(visible), m_pData(data), m_pOwner(owner)
{
}

// The data pointer passes to the new object and the source is left with null, so that one payload
// is not held by two sets. No visibility edit is counted, because no flag of an existing set
// changes.
KxDataSet::KxDataSet(KxDataSet&& other) noexcept
    : m_strName(std::move(other.m_strName)), m_nScope(other.m_nScope), m_bVisible(other.m_bVisible),
      m_pData(std::exchange(other.m_pData, nullptr)), m_pOwner(other.m_pOwner)
{
}

// Copies the pointer, not the payload: afterwards both sets refer to the same data.
// KxData::CopyDataSet is the way to a set with a payload of its own.
KxDataSet& KxDataSet::operator=(const KxDataSet& other)
{
    m_strName = other.m_strName;
    m_nScope = other.m_nScope;
    m_bVisible = other.m_bVisible;
    m_pData = other.m_pData;
    m_pOwner = other.m_pOwner;
    // The assigned set may sit in a store's map, where its flag now differs from the last walk;
    // the count lets IsVisibilityCurrent notice that.
    VisibilityEdits().fetch_add(1, std::memory_order_relaxed);
    return *this;
}

KxDataSet& KxDataSet::operator=(KxDataSet&& other) noexcept
{
    VisibilityEdits().fetch_add(1, std::memory_order_relaxed);
    m_strName = std::move(other.m_strName);
    m_nScope = other.m_nScope;
    m_bVisible = other.m_bVisible;
    m_pData = std::exchange(other.m_pData, nullptr);
    m_pOwner = other.m_pOwner;
    return *this;
}

// For changes from outside the store. The store's own walks write m_bVisible directly, since going
// through here would count as an edit and make their fresh result look outdated.
void KxDataSet::SetVisible(int visible)
{
    m_bVisible = visible;
    VisibilityEdits().fetch_add(1, std::memory_order_relaxed);
}

int KxDataSet::CompareTo(const KxDataSet& other, int withData) const
{
    // A set without an owner has nobody to compare by and reports 0, the same as equal.
    return m_pOwner ? m_pOwner->CompareDataSet(this, &other, withData) : 0;
}

// ---- KxDataIterator ----------------------------------------------------------------------------------

KxDataIterator::KxDataIterator(KxData* owner, int scope) : m_pOwner(owner)
{
    Rewind(scope);
}

void KxDataIterator::Rewind(int scope)
{
    m_lastKey.reset();
    m_nScope = scope;
    // A negative scope walks the visible sets, so their flags must be up to date first. This
    // happens on rewinding only, not at each step.
    if (scope < 0 && m_pOwner)
        m_pOwner->UpdateVisibility();
}

KxDataSet* KxDataIterator::GetNextDataSet()
{
    if (!m_pOwner)
        return nullptr;
    // The position is kept as a key, not as a map iterator, so the set returned last may be
    // deleted before the next call: the walk goes on with the next greater key.
    for (auto it = m_pOwner->NextAfter(m_lastKey); it != m_pOwner->m_map.end(); ++it) {
        const bool match = m_nScope < 0 ? it->second.GetVisible() == 1 : it->first.GetScope() == m_nScope;
        if (match) {
            m_lastKey = it->first;
            return &it->second;
        }
    }
    // Parks the position on the last key, so further calls keep returning null until a set that
    // sorts behind it is added. In an empty store the walk starts from the front again.
    m_lastKey = m_pOwner->m_map.empty() ? std::nullopt : std::optional<KxDataKey>(m_pOwner->m_map.rbegin()->first);
    return nullptr;
}

void* KxDataIterator::GetNextData()
{
    KxDataSet* set = GetNextDataSet();
    return set ? set->GetData() : nullptr;
}

// ---- KxData: construction ----------------------------------------------------------------------------

KxData::KxData() = default;

// A write mask of 0 stands for the desired scopes without scope 0: scopes 15 give 15 & ~1 = 14, so
// scopes 1 to 3 are writable. Rights come before the names because CheckFileNames withdraws some
// of them.
KxData::KxData(const QString& fileName, int scopes, int writeMask, int projectFlag) : KxData()
{
    SetScopes(scopes);
    SetWrite(writeMask != 0 ? writeMask : (scopes & ~1));
    SetFileNames(fileName, projectFlag, 0);
}

KxData::~KxData() = default;

void KxData::TraceLine(const QString& text) const
{
    // The text is passed as an argument, not as the format, so a percent sign in it is printed as
    // it stands.
    kxw::Trace(QStringLiteral("%s"), text);
}

KxFeedback& KxData::Feedback() const
{
    // Without a feedback object of its own the store uses the silent one, so callers can ask
    // without testing for null.
    return m_pFeedback ? *m_pFeedback : KxFeedback::Silent();
}

// ---- Virtual operations (base behaviour) -------------------------------------------------------------

int KxData::AddTempDataSet(const QString& name, void* data, int visible)
{
    // Goes to the pointer overload directly, because the overload with a scope number accepts file
    // scopes only.
    KxDataSet set(name, kTempScope, visible, data, this);
    return AddDataSet(&set);
}

// Answers 1 when the store has taken the set's data pointer and 0 when the set was refused; the
// payload then remains the caller's to free, as LoadData does.
int KxData::AddDataSet(KxDataSet* set)
{
    KxDataKey key(set->GetName(), set->GetScope(), this);
    // The place a key would take is looked for once: a free place is where the new set goes in, without a
    // second search of the tree.
    auto place = m_map.lower_bound(key);
    while (place != m_map.end() && !(key < place->first)) {
        // ReportEqual may settle a clash by giving the added set another name or scope and
        // answering non-zero. It must really change one of them, or the loop meets the same
        // existing set again.
        if (!ReportEqual(&place->second, set))
            return 0;
        // The key was built from the old name and scope, so both the key and its place are worked
        // out anew after a change.
        key = KxDataKey(set->GetName(), set->GetScope(), this);
        place = m_map.lower_bound(key);
    }
    // The stored set always gets this store as its owner, whatever owner the passed set had, so
    // that its comparisons follow this store's rules.
    KxDataSet copy(set->GetName(), set->GetScope(), set->GetVisible(), set->GetData(), this);
    m_map.emplace_hint(place, key, std::move(copy));
    m_bVisibilityModified = 1;
    SetModified(1);
    return 1;
}

int KxData::AddDataSet(const QString& name, int scope, void* data, int visible)
{
    // Anything but a file scope is refused, and the data stay with the caller.
    if (scope < 0 || scope >= kFileScopeCount)
        return 0;
    KxDataSet set(name, scope, visible, data, this);
    return AddDataSet(&set);
}

// The highest readable scope wins, starting with the temporary one if asked for; -1 means that no
// scope can be read.
int KxData::GetDefaultScope(int withTemporary) const
{
    for (int scope = withTemporary ? kTempScope : kFileScopeCount - 1; scope >= 0; --scope) {
        if (m_bReadable[scope])
            return scope;
    }
    return -1;
}

// The base does not know the payload's type and frees nothing. A store that owns its data
// overrides this, since the withPayload paths of the removing methods end here.
void KxData::DeleteData(void*)
{
}

void* KxData::CopyData(const void*) const
{
    // Without an override copied data sets carry no payload, which concerns CopyDataSet, Copy and
    // MakeVisibilityPersistent.
    return nullptr;
}

int KxData::CompareDataSet(const KxDataSet* a, const KxDataSet* b, int withData) const
{
    const bool aNamed = StrLen(a->GetName()) > 0;
    const bool bNamed = StrLen(b->GetName()) > 0;
    if (aNamed && bNamed) {
        const int byName = CompareKeys(a->GetName(), b->GetName());
        if (byName != 0)
            return byName;
    } else if (aNamed != bNamed) {
        // A set without a name sorts before a named one; two unnamed sets go on to the scope
        // comparison.
        return aNamed ? 1 : -1;
    }
    if (a->GetScope() != b->GetScope())
        return a->GetScope() < b->GetScope() ? -1 : 1;
    return withData ? CompareData(a->GetData(), b->GetData()) : 0;
}

int KxData::CompareData(const void*, const void*) const
{
    return 0;
}

int KxData::LoadDataSet(KxFile&, KxDataSet*, int64_t& line)
{
    // The base class knows no syntax: it reads nothing and ends the file (a subclass overrides this).
    line = -1;
    return 0;
}

void KxData::SaveDataSet(KxFile&, const KxDataSet*)
{
}

// A subclass whose syntax cannot hold certain names or values answers false for such a set, and
// SaveData then refuses the whole save before any file is touched.
bool KxData::ReadsBackAsSaved(const KxDataSet&) const
{
    return true;
}

bool KxData::ReadRecordLine(KxFile& file, int64_t& line, QString& text)
{
    for (;;) {
        if (file.Read(text, static_cast<uint64_t>(line), 0) < 0) {
            line = -1;
            return false;
        }
        ++line;
        if (!text.isEmpty() && text.front() != u'!') return true;
    }
}

int64_t KxData::LoadComment(KxFile&, int64_t line, int)
{
    // Returning the line unchanged means there is no leading comment, so the data sets begin right
    // there.
    return line;
}

void KxData::SaveComment(KxFile&, int)
{
}

int KxData::ReportEqual(const KxDataSet* existing, KxDataSet*)
{
    // LoadData reads this count afterwards to decide whether the store differs from its files; the
    // 0 returned tells AddDataSet to drop the newcomer.
    ++m_nEqualCount;
    kxw::Trace(QStringLiteral("Data.ReportEqual: Name=%s Scope=%d"), existing->GetName(),
               existing->GetScope());
    return 0;
}

QString KxData::GetOriginText(int scope, int maxLength) const
{
    QString format;
    switch (scope) {
    case 0:
        format = kxframework::Text(3024);
        break;
    case 1:
        format = kxframework::Text(3025);
        break;
    case 2:
        format = kxframework::Text(3026);
        break;
    case 3:
        // The same flag selects the project or the user folder for scope 3 in SetFileNamesIn, so
        // the wording follows the folder.
        format = m_bProject ? kxframework::Text(3027) : kxframework::Text(3028);
        break;
    case kTempScope:
        format = kxframework::Text(3029);
        break;
    default:
        return QString();
    }
    return FormatOriginText(format, scope, maxLength);
}

QString KxData::FormatOriginText(const QString& format, int scope, int maxLength) const
{
    QString text = format;
    if (scope >= 0 && scope < kFileScopeCount) {
        QString name = m_strFileName[scope];
        // The name gets what the format leaves of the limit: with a limit of 60 and a format of 20
        // characters that is 40. The placeholder counts as format text, and the final cut keeps
        // the limit in any case.
        if (maxLength > 0 && format.length() < maxLength)
            name = KxFullName(name).GetName(maxLength - int(format.length()));
        text = kxw::Format(format, name);
    }
    return maxLength > 0 ? text.left(maxLength) : text;
}

// ---- Scopes and files --------------------------------------------------------------------------------

void KxData::SetScopes(int mask)
{
    // Only adds scopes: one that is missing from the mask keeps its present state, unlike in
    // SetWrite.
    for (int scope = 0; scope < kScopeCount; ++scope) {
        if (mask & ScopeBit(scope))
            m_bDesired[scope] = m_bReadable[scope] = 1;
    }
}

int KxData::GetScopes() const
{
    int mask = 0;
    for (int scope = 0; scope < kScopeCount; ++scope)
        mask |= m_bReadable[scope] ? ScopeBit(scope) : 0;
    return mask;
}

void KxData::SetWrite(int mask)
{
    // Clears the file scopes only, so a temporary scope opened by SetTempScope stays writable
    // whatever the mask says.
    for (int scope = 0; scope < kFileScopeCount; ++scope)
        m_bWritable[scope] = 0;
    for (int scope = 0; scope < kScopeCount; ++scope) {
        if (mask & ScopeBit(scope))
            m_bWritable[scope] = 1;
    }
}

int KxData::GetWrite() const
{
    int mask = 0;
    for (int scope = 0; scope < kScopeCount; ++scope)
        mask |= m_bWritable[scope] ? ScopeBit(scope) : 0;
    return mask;
}

void KxData::SetTempScope()
{
    m_bDesired[kTempScope] = m_bReadable[kTempScope] = m_bWritable[kTempScope] = 1;
}

int KxData::IsDesiredScope(int scope) const
{
    // A number outside the scopes answers 0 instead of reading past the array; the two methods
    // below do the same.
    return scope >= 0 && scope < kScopeCount ? m_bDesired[scope] : 0;
}

int KxData::CanReadFromScope(int scope) const
{
    return scope >= 0 && scope < kScopeCount ? m_bReadable[scope] : 0;
}

int KxData::CanWriteToScope(int scope) const
{
    return scope >= 0 && scope < kScopeCount ? m_bWritable[scope] : 0;
}

void KxData::SetFileNames(const QString& fileName, int projectFlag, int languageFlag)
{
    SetFileNamesIn(nullptr, fileName, projectFlag, languageFlag);
}

void KxData::SetFileNamesFound(const std::function<QString()>& search, int projectFlag, int languageFlag)
{
    SetFileNamesIn(&search, QString(), projectFlag, languageFlag);
}

void KxData::SetFileNamesIn(const std::function<QString()>* search, QString fileName, int projectFlag,
                            int languageFlag)
{
    KxFolders* folders = KxServices::Get().GetFolders();
    // A search of the file's spelling shares its folder listings with the file names' folders.
    std::optional<KxFolderListings> listings;
    if (search) {
        // The listings must exist before the search runs, and they live until the end of the
        // method, so the folder calls below can use what the search has already listed.
        listings.emplace(folders);
        fileName = (*search)();
    }
    KxFolderListings* batch = listings ? &*listings : nullptr;
    m_bProject = projectFlag;
    m_bLanguage = languageFlag;
    // Without a folder service the four names stay equal, and CheckFileNames then leaves only the
    // lowest readable scope in use.
    for (QString& name : m_strFileName)
        name = fileName;
    if (folders) {
        // The places of the folders in the chain of the data-file searches: 1 the project's settings folder,
        // 2 the regional, 3 the data and 4 the program folder.
        const auto chain = [batch](int place, const std::function<QString()>& make) {
            return batch ? batch->Folder(place, make) : make();
        };
        // Scope numbers run against the places of the search chain: scope 0 is place 4 and scope 3
        // is place 1. The user folder has no place in the chain and is asked for directly.
        m_strFileName[0] = chain(4, [folders] { return folders->GetExeFolder(1); }) + fileName;
        m_strFileName[1] = chain(3, [folders] { return folders->GetDatFolder(1); }) + fileName;
        m_strFileName[2] = chain(2, [folders] { return folders->GetRegFolder(1); }) + fileName;
        m_strFileName[3] =
            (projectFlag ? chain(1, [folders] { return folders->GetCurFolder(1, 1); }) : folders->GetUsrFolder(1)) +
            fileName;
    }
    CheckFileNames();
}

// Takes four complete names and adds no folder. The project flag keeps its earlier value. An empty
// name switches its scope off for loading and saving.
void KxData::SetFileNames(const QString& name0, const QString& name1, const QString& name2, const QString& name3,
                          int languageFlag)
{
    m_strFileName[0] = name0;
    m_strFileName[1] = name1;
    m_strFileName[2] = name2;
    m_strFileName[3] = name3;
    m_bLanguage = languageFlag;
    CheckFileNames();
    for (int scope = 0; scope < kFileScopeCount; ++scope)
        kxw::Trace(QStringLiteral("Data.SetFileNames: i=%d, Filename=%s"), scope, m_strFileName[scope]);
}

QString KxData::GetFileName(int scope) const
{
    return scope >= 0 && scope < kFileScopeCount ? m_strFileName[scope] : QString();
}

void KxData::GetFileNames(QString& name0, QString& name1, QString& name2, QString& name3) const
{
    name0 = m_strFileName[0];
    name1 = m_strFileName[1];
    name2 = m_strFileName[2];
    name3 = m_strFileName[3];
}

// Settles the language variant first, because it can change the name of scope 3, then removes
// double files and last tests for write protection. Rights are withdrawn here and not given back,
// so reusing the store with other files needs SetScopes and SetWrite again.
void KxData::CheckFileNames()
{
    if (m_bLanguage && !m_strFileName[3].isEmpty()) {
        QString code;
        KxServices::Get().GetLanguage(code);
        const QString plain = m_strFileName[3];
        const QFileInfo info(plain);
        // The language code replaces the suffix: "texts.dat" has 9 characters and a suffix of 3,
        // so 9 - 3 - 1 = 5 are kept, and the code "de" gives "texts.de". A name without a suffix
        // just gets the code appended.
        const QString stem = info.suffix().isEmpty() ? plain : plain.left(plain.length() - info.suffix().length() - 1);
        const QString variant = stem + u'.' + code;
        const bool sharedName = plain == m_strFileName[0] || plain == m_strFileName[1] || plain == m_strFileName[2];
        // The variant is used when it has at least one byte, or when the plain file has none to
        // offer.
        if (KxFileAPI::SizeOf(variant) >= 0.5 || KxFileAPI::SizeOf(plain) < 0.5)
            m_strFileName[3] = variant;
        else if (!sharedName && KxFileAPI::RenameTheFile(plain, variant, 0, Feedback()))
            m_strFileName[3] = variant;
    }
    // The same file under two scopes would load each of its sets twice and could be written from
    // both. The lowest readable scope keeps it. Names are compared as text, so two spellings of
    // one file count as two files.
    for (int i = 0; i < kFileScopeCount - 1; ++i) {
        if (!m_bReadable[i])
            continue;
        for (int j = i + 1; j < kFileScopeCount; ++j) {
            if (m_strFileName[i] != m_strFileName[j])
                continue;
            kxw::Trace(QStringLiteral("Data.CheckFileNames: i=%d j=%d Filename=%s"), i, j, m_strFileName[j]);
            m_bReadable[j] = m_bWritable[j] = 0;
        }
    }
    for (int scope = 0; scope < kFileScopeCount; ++scope) {
        // A zero stamp means that nothing has been loaded under this name yet; PrepareScope then
        // does not ask about changes made by others.
        m_dFileTime[scope] = m_dFileSize[scope] = 0;
        if (!m_bWritable[scope] || m_strFileName[scope].isEmpty())
            continue;
        const QString folder = QFileInfo(m_strFileName[scope]).absolutePath();
        if (KxFileAPI::IsReadOnlyDir(folder) || KxFileAPI::IsReadOnly(m_strFileName[scope]))
            m_bWritable[scope] = 0;
    }
}

// The order inside m_map rests on this flag, so it has to be set before the first data set goes
// in.
void KxData::SetIgnoreCase(int ignoreCase)
{
    m_bIgnoreCase = ignoreCase;
}

void KxData::SetInfoText(unsigned stringId)
{
    m_strInfoText = kxw::LoadString(stringId);
}

// ---- Loading and saving ------------------------------------------------------------------------------

int KxData::LoadData(unsigned progressTextId)
{
    KxDataLoadProgress progress(progressTextId);
    // Sets already in the store are not removed. A set from a file that meets one of the same name
    // and scope goes through ReportEqual like a duplicate within the file.
    m_nEqualCount = 0;
    for (int scope = 0; scope < kFileScopeCount; ++scope) {
        if (!m_bReadable[scope] || m_strFileName[scope].isEmpty())
            continue;
        KxFile file;
        file.SetFeedback(m_pFeedback);
        // A file that cannot be opened is no error: its scope simply contributes nothing.
        if (!file.Open(m_strFileName[scope], 0, 13, 26))
            continue;
        kxw::Trace(QStringLiteral("KxData.Load(): From file %s"), m_strFileName[scope]);
        m_nFileCount[scope] = 0;
        // The stamp is kept so that the next save can tell whether somebody else has changed the
        // file in the meantime.
        ReadFileStamp(m_strFileName[scope], m_dFileSize[scope], m_dFileTime[scope]);
        progress.BeginScope(scope, progressTextId ? KxFileAPI::LinesInFile(m_strFileName[scope], nullptr, 1, 0) : 0);
        int64_t line = LoadComment(file, 1, scope);
        while (line > 0) {
            const int64_t before = line;
            KxDataSet set(QString(), scope, 0, nullptr, this);
            // The reader moves `line` behind what it has read and makes it zero or negative at the
            // end of the file. Its result is judged separately, because the last set can arrive
            // together with the end.
            const int read = LoadDataSet(file, &set, line);
            // Counts what the file held, dropped duplicates included; ReplaceFiles measures growth
            // against this number.
            m_nFileCount[scope] += read ? 1 : 0;
            // A refused set still has its payload, which nobody else would free.
            if (read && !AddDataSet(&set))
                DeleteData(set.GetData());
            if (line > 0 && line <= before)
                break;  // a reader that does not advance would loop for ever
            progress.ShowLines(line > 0 ? line - 1 : INT64_MAX);
        }
        file.Close(1);
    }
    // Duplicates were left out of the store: the files are cleaned by the next explicit save only.
    if (m_nEqualCount > 0) {
        kxw::Trace(QStringLiteral("Data.LoadData: %d equal data sets left out, files not written"),
                   m_nEqualCount);
        SetModified(1);
        return 1;
    }
    // AddDataSet marked the store modified for each set that was read, but what came from the
    // files is no change.
    SetModified(0);
    return 1;
}

// Answers 1 when saving went through, also if the user had a file skipped, and 0 when it was
// refused, cancelled or failed. All contents are prepared first, and only then does ReplaceFiles
// touch the data files.
int KxData::SaveData()
{
    if (!KxServices::IsInstalled()) {
        qWarning("Data.SaveData: no suite application running, nothing written");
        return 1;
    }
    // A data set that would not read back would be lost on the next load: nothing is written, so that the files
    // keep what they hold, and the store stays modified.
    if (const KxDataSet* set = FirstSetNotReadingBack()) {
        Feedback().Ask(kModule, kHelpId, 1085, 0, kxframework::Text(3035), set->GetName(),
                       m_strFileName[set->GetScope()]);
        return 0;
    }
    // All scopes or none: a data set moved between two files must never be lost on disk because the second file
    // could not be written after the first was replaced.
    int skipped = 0;
    bool failed = false;
    std::vector<ScopeSave> saves;
    for (int scope = 0; scope < kFileScopeCount; ++scope) {
        if (!IsSavedScope(scope))
            continue;
        ScopeSave save;
        const int prepared = PrepareScope(scope, skipped, save);
        // The user cancelled. No data file has been replaced at this point, so leaving at once
        // changes nothing on disk.
        if (prepared == 0)
            return 0;
        // A failure does not end the loop: the remaining files are still prepared, so their
        // problems are reported too, but none of them is replaced.
        failed = failed || prepared < 0;
        if (prepared > 0)
            saves.push_back(std::move(save));
    }
    // A file that could not be written keeps the store modified, so that its data are not taken as saved.
    if (failed || ReplaceFiles(saves) < 0)
        return 0;
    // A skipped file still differs from the store, so the store stays modified.
    if (!skipped)
        SetModified(0);
    return 1;
}

// Readable is required along with writable: writing a scope that was never read would replace its
// file with a content that lacks the file's own sets.
bool KxData::IsSavedScope(int scope) const
{
    return scope >= 0 && scope < kFileScopeCount && m_bReadable[scope] && m_bWritable[scope] &&
           !m_strFileName[scope].isEmpty();
}

const KxDataSet* KxData::FirstSetNotReadingBack() const
{
    for (const auto& [key, set] : m_map) {
        // Sets that go into no file, such as temporary ones, cannot block a save.
        if (IsSavedScope(key.GetScope()) && !ReadsBackAsSaved(set)) return &set;
    }
    return nullptr;
}

// Answers 1 when `save` says what to do with the file, 0 when the user cancels and -1 when the
// content could not be produced. The data file itself is only read here.
int KxData::PrepareScope(int scope, int& skipped, ScopeSave& save)
{
    const QString& name = m_strFileName[scope];
    kxw::Trace(QStringLiteral("Data.SaveData: i=%d file=%s"), scope, name);
    save.scope = scope;

    // Serialise into a scratch file first, so that an unchanged file is never touched.
    const KxDataScratch scratch;
    if (!scratch.IsOpen()) {
        AskDataFileNotWritable(Feedback(), name);
        return -1;
    }
    {
        // The inner block ends the file object's life before the scratch file is read back below.
        KxFile file;
        file.SetFeedback(m_pFeedback);
        // Nobody reads the scratch file while it is written: its lines go out in blocks, not one write each,
        // straight into it (it is this store's own and only read back below, so no copy beside it is made,
        // synchronised to the disk and renamed over it).
        file.SetWriteBuffered(true);
        file.SetWriteInPlace(true);
        if (!file.Open(scratch.FileName(), 4, 13, 26)) {
            AskDataFileNotWritable(Feedback(), name);
            return -1;
        }
        file.SetEncoding(1);
        SaveComment(file, scope);
        for (const auto& [key, set] : m_map) {
            // The map is ordered by name first, so the sets of one scope are scattered over it and
            // the whole map is walked.
            if (key.GetScope() != scope)
                continue;
            SaveDataSet(file, &set);
            ++save.written;
        }
        file.SetEOF();
        // A scratch file that was not written whole is no content for the data file.
        if (!file.Close(1)) {
            AskDataFileNotWritable(Feedback(), name);
            return -1;
        }
    }
    const bool exists = QFileInfo::exists(name);
    save.content = FileBytes(scratch.FileName());
    // With no set left, a missing file is already right, while an existing one goes on to be
    // deleted, even if SaveComment wrote lines. With sets, an existing file with the same bytes is
    // left alone.
    if (save.written == 0 ? !exists : (exists && save.content == FileBytes(name))) {
        // The content agrees although the time may have changed; taking the present stamp avoids a
        // needless question at the next save.
        ReadFileStamp(name, m_dFileSize[scope], m_dFileTime[scope]);
        m_nFileCount[scope] = save.written;
        save.action = ScopeSave::Keep;
        return 1;
    }

    // Both values are above 0.5 only if a real, non-empty file was stamped before. If it now
    // differs, somebody else has written it, and the user decides.
    if (m_dFileTime[scope] > 0.5 && m_dFileSize[scope] > 0.5
        && KxFileAPI::IsDifferentFile(name, m_dFileSize[scope], m_dFileTime[scope])) {
        const std::int64_t answer = Feedback().Ask(kModule, kHelpId, 1085, 0, kxframework::Text(3023), name);
        // Answer -2 leaves this file as it is and goes on with the others, 1 overwrites it, and
        // any other answer cancels the whole save.
        if (answer == -2) {
            skipped = 1;
            save.action = ScopeSave::Keep;
            return 1;
        }
        if (answer != 1)
            return 0;
    }
    save.action = save.written == 0 ? ScopeSave::Delete : ScopeSave::Write;
    return 1;
}

// Works in two passes: every new content is first written beside its target, then the targets are
// replaced one by one. Returning early in the first pass drops the pending QSaveFile objects,
// which discard their temporary files, so the old files remain.
int KxData::ReplaceFiles(std::vector<ScopeSave>& saves)
{
    // Deletions come last, and among the rest the file that gains most sets comes first. If one
    // set moved from scope 2 to scope 3, scope 3 has +1 and scope 2 has -1, so scope 3 is replaced
    // first; an interruption in between leaves the set in both files rather than in neither.
    std::stable_sort(saves.begin(), saves.end(), [this](const ScopeSave& a, const ScopeSave& b) {
        if ((a.action == ScopeSave::Delete) != (b.action == ScopeSave::Delete))
            return b.action == ScopeSave::Delete;
        return a.written - m_nFileCount[a.scope] > b.written - m_nFileCount[b.scope];
    });
    // Runs parallel to `saves`, so it is filled after the sorting; entries that are not written
    // stay null.
    std::vector<std::unique_ptr<QSaveFile>> targets(saves.size());
    for (std::size_t i = 0; i < saves.size(); ++i) {
        if (saves[i].action != ScopeSave::Write)
            continue;
        const QString& name = m_strFileName[saves[i].scope];
        targets[i] = std::make_unique<QSaveFile>(name);
        // Flushing here brings out a full disk before the first target has been replaced.
        if (!targets[i]->open(QIODevice::WriteOnly) ||
            targets[i]->write(saves[i].content) != saves[i].content.size() || !targets[i]->flush()) {
            AskDataFileNotWritable(Feedback(), name);
            return -1;
        }
    }
    int result = 1;
    for (std::size_t i = 0; i < saves.size(); ++i) {
        const int scope = saves[i].scope;
        const QString& name = m_strFileName[scope];
        if (saves[i].action == ScopeSave::Write && !targets[i]->commit()) {
            AskDataFileNotWritable(Feedback(), name);
            result = -1;
            continue;
        }
        if (saves[i].action == ScopeSave::Delete) {
            KxFileAPI::DeleteTheFile(name, 0, 0, Feedback());
            // The file is to be gone, so there is no loaded state left that a later save could
            // compare with.
            m_dFileTime[scope] = m_dFileSize[scope] = 0;
        } else if (saves[i].action == ScopeSave::Write) {
            ReadFileStamp(name, m_dFileSize[scope], m_dFileTime[scope]);
        }
        // For an unchanged file PrepareScope has set the count already; for a skipped one the
        // count of the last load or save stays valid.
        if (saves[i].action != ScopeSave::Keep)
            m_nFileCount[scope] = saves[i].written;
    }
    return result;
}

// Answers 0 when there is nothing to save, 1 after a successful save, and -3 for answer 2 as well
// as for a save that did not succeed. Other answers are passed through.
int KxData::SaveModified(const QString& question)
{
    if (!GetModified())
        return 0;
    const QString text = question.isEmpty() ? kxframework::Text(3021) : question;
    const std::int64_t answer = Feedback().Ask(kModule, kHelpId, 1075, 0, text);
    if (answer == 1)
        return SaveData() == 1 ? 1 : -3;
    if (answer == 2)
        return -3;
    return int(answer);
}

void KxData::RemoveAll(int withPayload)
{
    CleanUp(withPayload);
}

// Payloads are freed before the map is cleared, because the map holds the only pointers the store
// has to them. Without withPayload they stay alive and belong to the caller. The modified flag is
// not touched.
void KxData::CleanUp(int withPayload)
{
    if (withPayload) {
        for (auto& [key, set] : m_map)
            DeleteData(set.GetData());
    }
    m_map.clear();
    m_nEqualCount = 0;
    m_nVisibleCount = 0;
    m_bVisibilityModified = 1;
    m_iterLast.reset();
}

// ---- Lookups -----------------------------------------------------------------------------------------

KxDataKey KxData::NameKey(const QString& name) const
{
    // No real scope is as low as INT_MIN, so this key sorts before every set of its name: with "A"
    // in scopes 1 and 3, its lower bound is the set of scope 1.
    return KxDataKey(name, INT_MIN, this);
}

KxDataMap::iterator KxData::FirstOfName(const KxDataKey& nameKey)
{
    auto it = m_map.lower_bound(nameKey);
    // If the name is missing, the lower bound is the first set of a later name; that is reported
    // as end.
    if (it != m_map.end() && CompareKeys(it->first, nameKey) != 0)
        return m_map.end();
    return it;
}

KxDataMap::iterator KxData::NextAfter(const std::optional<KxDataKey>& last)
{
    // The search needs only the key, so it works even if the set with that key has been removed.
    return last ? m_map.upper_bound(*last) : m_map.begin();
}

KxDataMap::iterator KxData::Find(const QString& name, int scope)
{
    return m_map.find(KxDataKey(name, scope, this));
}

// A scope of 0 or more asks for exactly that scope, a negative one for the visible set of the
// name.
KxDataSet* KxData::GetDataSet(const QString& name, int scope)
{
    UpdateVisibility();
    const KxDataKey nameKey = NameKey(name);
    for (auto it = FirstOfName(nameKey); it != m_map.end() && CompareKeys(it->first, nameKey) == 0; ++it) {
        if (scope >= 0 ? it->first.GetScope() == scope : it->second.GetVisible() != 0)
            return &it->second;
    }
    return nullptr;
}

void* KxData::GetData(const QString& name, int scope)
{
    KxDataSet* set = GetDataSet(name, scope);
    return set ? set->GetData() : nullptr;
}

std::vector<KxDataSet*> KxData::GetDataSetsOfKey(const QString& name)
{
    KxDataMap::iterator place;
    return GetDataSetsOfKey(name, place);
}

// `place` is filled even when no set has the name: it is then where a set of that name belongs and
// can be handed to AddNewNameAt. It stays usable as long as the set it points to is not erased.
std::vector<KxDataSet*> KxData::GetDataSetsOfKey(const QString& name, KxDataMap::iterator& place)
{
    std::vector<KxDataSet*> sets;
    const KxDataKey nameKey = NameKey(name);
    place = m_map.lower_bound(nameKey);
    for (auto it = place; it != m_map.end() && CompareKeys(it->first, nameKey) == 0; ++it)
        sets.push_back(&it->second);
    return sets;
}

// Does not go through ReportEqual, so the caller must know that the name is free. With an existing
// key the map would keep its old entry and `data` would not be stored.
KxDataMap::iterator KxData::AddNewNameAt(KxDataMap::iterator place, const QString& name, int scope, void* data,
                                         int visible)
{
    // The name has no data set: the lower bound of its name key is where the new key goes.
    const auto entered = m_map.emplace_hint(place, KxDataKey(name, scope, this),
                                            KxDataSet(name, scope, visible, data, this));
    m_bVisibilityModified = 1;
    SetModified(1);
    return entered;
}

// Sets in scopes 0 and 3 give 1 | 8 = 9; an unknown name gives 0.
int KxData::GetScopesOfKey(const QString& name)
{
    int mask = 0;
    for (KxDataSet* set : GetDataSetsOfKey(name))
        mask |= ScopeBit(set->GetScope());
    return mask;
}

// The store has one such position, so two nested walks would disturb each other; GetIterator gives
// independent ones. `scope` counts only together with restart, later calls keep the scope of the
// start.
KxDataSet* KxData::GetNextDataSet(int restart, int scope)
{
    if (restart) {
        m_iterLast.reset();
        m_nIterScope = scope;
    }
    if (m_nIterScope < 0)
        UpdateVisibility();
    for (auto it = NextAfter(m_iterLast); it != m_map.end(); ++it) {
        const bool match = m_nIterScope < 0 ? it->second.GetVisible() == 1 : it->first.GetScope() == m_nIterScope;
        if (match) {
            m_iterLast = it->first;
            return &it->second;
        }
    }
    if (!m_map.empty())
        m_iterLast = m_map.rbegin()->first;
    return nullptr;
}

void* KxData::GetNextData(int restart, int scope)
{
    KxDataSet* set = GetNextDataSet(restart, scope);
    return set ? set->GetData() : nullptr;
}

KxDataIterator KxData::GetIterator(int scope)
{
    return KxDataIterator(this, scope);
}

// `counts` needs room for kScopeCount numbers and receives all sets of each scope, hidden ones
// too, whatever visibleOnly says.
int64_t KxData::GetCount(int visibleOnly, int* counts)
{
    if (counts) {
        for (int scope = 0; scope < kScopeCount; ++scope)
            counts[scope] = 0;
        for (const auto& [key, set] : m_map) {
            if (key.GetScope() >= 0 && key.GetScope() < kScopeCount)
                ++counts[key.GetScope()];
        }
    }
    if (!visibleOnly)
        return int64_t(m_map.size());
    UpdateVisibility();
    return m_nVisibleCount;
}

// The copy belongs to this store and has its own payload as far as the subclass's CopyData makes
// one; the caller must store or free that payload.
std::unique_ptr<KxDataSet> KxData::CopyDataSet(const KxDataSet* set) const
{
    return std::make_unique<KxDataSet>(set->GetName(), set->GetScope(), set->GetVisible(), CopyData(set->GetData()),
                                       const_cast<KxData*>(this));
}

// ---- Removing and changing ---------------------------------------------------------------------------

int KxData::DeleteDataSet(const KxDataSet* set, int withPayload)
{
    // The passed set serves only as name and scope; the payload freed is that of the stored set.
    // It may be the stored set itself, as nothing reads it after the erase.
    auto it = Find(set->GetName(), set->GetScope());
    if (it == m_map.end())
        return 0;
    if (withPayload)
        DeleteData(it->second.GetData());
    m_map.erase(it);
    m_bVisibilityModified = 1;
    SetModified(1);
    return 1;
}

int KxData::DeleteDataSet(const QString& name, int scope, int withPayload)
{
    // A negative scope removes the visible set. With "A" in scopes 0 and 3, the set of scope 3
    // goes and that of scope 0 becomes visible at the next update.
    if (scope < 0) {
        const KxDataSet* visible = GetDataSet(name, -1);
        if (!visible)
            return 0;
        scope = visible->GetScope();
    }
    const KxDataSet key(name, scope, 0, nullptr, this);
    return DeleteDataSet(&key, withPayload);
}

// Returns the position behind the last erased set, which is exactly where a new set of the same
// name belongs; ReplaceDataSetsOfKey inserts there.
KxDataMap::iterator KxData::EraseSetsOfName(const QString& name, int withPayload, int& removed)
{
    const KxDataKey nameKey = NameKey(name);
    auto it = m_map.lower_bound(nameKey);
    while (it != m_map.end() && CompareKeys(it->first, nameKey) == 0) {
        if (withPayload)
            DeleteData(it->second.GetData());
        it = m_map.erase(it);
        SetModified(1);
        ++removed;
    }
    m_bVisibilityModified = 1;
    return it;
}

int KxData::DeleteDataSetsOfKey(const QString& name, int withPayload)
{
    int removed = 0;
    EraseSetsOfName(name, withPayload, removed);
    return removed;
}

// The payloads of the old sets are freed on the way, so `data` must not be one of them.
int KxData::ReplaceDataSetsOfKey(const QString& name, int scope, void* data, int visible)
{
    int removed = 0;
    // The sets of the name are gone, the new one takes their place in the tree: no search for it.
    const auto place = EraseSetsOfName(name, 1, removed);
    if (scope < 0 || scope >= kFileScopeCount)
        return 0;
    // EraseSetsOfName has already marked the visibility as stale, so only the modified flag is
    // left to set.
    m_map.emplace_hint(place, KxDataKey(name, scope, this), KxDataSet(name, scope, visible, data, this));
    SetModified(1);
    return 1;
}

int KxData::DeleteDataSetsOfScope(int scope, int withPayload)
{
    int removed = 0;
    for (auto it = m_map.begin(); it != m_map.end();) {
        if (it->first.GetScope() != scope) {
            ++it;
            continue;
        }
        if (withPayload)
            DeleteData(it->second.GetData());
        // Erasing hands back the next position; the erased iterator itself can no longer be
        // advanced.
        it = m_map.erase(it);
        SetModified(1);
        ++removed;
    }
    m_bVisibilityModified = 1;
    return removed;
}

// Name and scope stay the same, so neither order nor visibility changes. No payload is freed here:
// the old one is the caller's concern.
int KxData::UpdateDataSet(const KxDataSet* set)
{
    auto it = Find(set->GetName(), set->GetScope());
    if (it == m_map.end())
        return 0;
    it->second.SetData(set->GetData());
    SetModified(1);
    return 1;
}

int KxData::RenameDataSet(const KxDataSet* set, const QString& newName)
{
    // Read before anything is erased, since `set` may be the stored set itself.
    const int scope = set->GetScope();
    auto it = Find(set->GetName(), scope);
    // An occupied name is refused, so a rename cannot overwrite another set. If case is ignored, a
    // new name that differs only in case finds the set itself and is refused too.
    if (it == m_map.end() || Find(newName, scope) != m_map.end())
        return 0;
    // A key in the map cannot be changed in place, so the set is taken out, renamed and entered
    // again; its payload pointer moves along untouched.
    KxDataSet moved = std::move(it->second);
    m_map.erase(it);
    moved.SetName(newName);
    m_map.emplace(KxDataKey(newName, scope, this), std::move(moved));
    m_bVisibilityModified = 1;
    SetModified(1);
    return 1;
}

int KxData::SearchDataSet(const KxDataSet* set, int withData)
{
    auto it = Find(set->GetName(), set->GetScope());
    // Without withData the name and scope found are enough; with it the payloads must compare
    // equal too.
    return it != m_map.end() && CompareDataSet(&it->second, set, withData) == 0 ? 1 : 0;
}

// Without an exact match the set with the longest common beginning wins: for "Wall12", "Wall1"
// counts 5 and "Wand" 2. On a tie the first in key order stays, hidden sets take part, and null is
// returned if not even the first character agrees.
KxDataSet* KxData::SeekBestDataSet(const QString& name)
{
    if (KxDataSet* exact = GetDataSet(name, -1))
        return exact;
    KxDataSet* best = nullptr;
    int bestCount = 0;
    for (auto& [key, set] : m_map) {
        const int count = GetCompareCount(key.GetName(), name);
        if (count > bestCount) {
            bestCount = count;
            best = &set;
        }
    }
    return best;
}

int KxData::ChangeScope(const KxDataSet* set, int scope)
{
    if (!CanWriteToScope(scope)) {
        Feedback().Ask(kModule, kHelpId, 1085, 0, kxframework::Text(3022));
        return 0;
    }
    // A copy, because `set` may be the stored set, and the name is still needed for the new key
    // after the erase.
    const QString name = set->GetName();
    auto it = Find(name, set->GetScope());
    if (it == m_map.end())
        return 0;
    if (it->first.GetScope() == scope)
        return 1;
    // A data set of this name in the target scope is never overwritten here.
    if (Find(name, scope) != m_map.end())
        return 0;
    KxDataSet moved = std::move(it->second);
    m_map.erase(it);
    moved.SetScope(scope);
    m_map.emplace(KxDataKey(name, scope, this), std::move(moved));
    m_bVisibilityModified = 1;
    SetModified(1);
    return 1;
}

int KxData::ChangeScope(const QString& name, int oldScope, int newScope)
{
    const KxDataSet key(name, oldScope, 0, nullptr, this);
    return ChangeScope(&key, newScope);
}

int KxData::CompareKeys(const QString& a, const QString& b) const
{
    return CompareKeys(a, b, m_bIgnoreCase);
}

int KxData::CompareKeys(const QString& a, const QString& b, int ignoreCase)
{
    // The case flag is turned round, as this comparison takes 1 for case-sensitive. It has to
    // order names like KxDataKey::CompareNames, because the map sorts by that one and
    // CompareDataSet by this one.
    return StrCompare(a, b, ignoreCase ? 0 : 1, 1, 0);
}

int KxData::CompareKeys(const KxDataKey& a, const KxDataKey& b) const
{
    return a.CompareNames(b, m_bIgnoreCase);
}

int KxData::GetCompareCount(const QString& a, const QString& b) const
{
    const qsizetype length = std::min(a.length(), b.length());
    int count = 0;
    for (qsizetype i = 0; i < length; ++i, ++count) {
        char16_t ca = a[i].unicode();
        char16_t cb = b[i].unicode();
        if (m_bIgnoreCase) {
            ca = ToUpper(ca);
            cb = ToUpper(cb);
        }
        if (ca != cb)
            break;
    }
    return count;
}

// ---- Visibility --------------------------------------------------------------------------------------

void KxData::UpdateVisibility()
{
    // Visible is the last set of each name, which by the key order has the highest scope. "A" in
    // scopes 0 and 2 and "B" in scope 1 give the flags 0, 1, 1 and a count of 2. A due walk also
    // overwrites flags that were set by hand.
    if (!m_bVisibilityModified)
        return;
    m_nVisibleCount = 0;
    for (auto it = m_map.begin(); it != m_map.end(); ++it) {
        const auto next = std::next(it);
        const int visible = next == m_map.end() || CompareKeys(next->first, it->first) != 0;
        it->second.m_bVisible = visible;
        m_nVisibleCount += visible;
    }
    m_bVisibilityModified = 0;
    m_bVisibilityWalked = 1;
    // Remembering the edit count lets IsVisibilityCurrent see whether a flag was set from outside
    // after this walk.
    m_nVisibilityEditsAtWalk = VisibilityEdits().load(std::memory_order_relaxed);
}

void KxData::UpdateVisibilityOfKey(const QString& name)
{
    bool changed = false;
    const KxDataKey nameKey = NameKey(name);
    for (auto it = FirstOfName(nameKey); it != m_map.end() && CompareKeys(it->first, nameKey) == 0; ++it) {
        const auto next = std::next(it);
        const int visible = next == m_map.end() || CompareKeys(next->first, nameKey) != 0;
        const int before = it->second.GetVisible();
        // Corrects the total by the difference only: a set that turns visible adds 1, one that
        // turns hidden takes 1 away.
        m_nVisibleCount += visible - (before ? 1 : 0);
        it->second.m_bVisible = visible;
        changed = changed || visible != before;
    }
    // Compared with the name rather than each with the next, and counted from flags that may predate the last walk:
    // what this changes is not taken for the walk's result.
    if (changed)
        m_bVisibilityWalked = 0;
}

// The edit counter is shared by all stores, so an edit in another store also answers false here;
// that costs a needless walk but never hides a change.
bool KxData::IsVisibilityCurrent() const
{
    return !m_bVisibilityModified && m_bVisibilityWalked &&
           m_nVisibilityEditsAtWalk == VisibilityEdits().load(std::memory_order_relaxed);
}

// `wasCurrent` and `countBefore` must be taken before the set is added, because adding marks the
// visibility as stale.
bool KxData::UpdateVisibilityAfterAdding(const QString& name, int scope, bool wasCurrent, std::size_t countBefore)
{
    if (!wasCurrent)
        return false;
    const auto added = Find(name, scope);
    return added != m_map.end() && UpdateVisibilityAfterAdding(added, wasCurrent, countBefore);
}

bool KxData::UpdateVisibilityAfterAdding(KxDataMap::iterator added, bool wasCurrent, std::size_t countBefore)
{
    // Exactly one set more than before is required; with anything else the short cut would miss
    // changes, and the full walk stays due.
    if (!wasCurrent || m_map.size() != countBefore + 1 ||
        m_nVisibilityEditsAtWalk != VisibilityEdits().load(std::memory_order_relaxed))
        return false;
    // Only these two follow another data set than at the walk: the added one, and the one before it.
    const auto mark = [this](KxDataMap::iterator it, int before) {
        const auto next = std::next(it);
        const int visible = next == m_map.end() || CompareKeys(next->first, it->first) != 0;
        m_nVisibleCount += visible - before;
        it->second.m_bVisible = visible;
    };
    // The new set is not in the count yet, so it starts from 0 whatever flag it carries. Adding
    // "A" in scope 2 above a visible "A" in scope 0 gives +1 here and -1 for the one before it, so
    // the total stays the same.
    mark(added, 0);
    if (added != m_map.begin())
        mark(std::prev(added), std::prev(added)->second.m_bVisible);
    m_bVisibilityModified = 0;
    return true;
}

// Looks for a visible set that is followed by another of the same name, which only a flag set by
// hand produces. It does not update first, as that would wipe out the very flags it looks for.
int KxData::IsVisibilityStandard()
{
    for (auto it = m_map.begin(); it != m_map.end(); ++it) {
        const auto next = std::next(it);
        if (it->second.GetVisible() && next != m_map.end()
            && CompareKeys(next->first, it->first) == 0)
            return 0;
    }
    return 1;
}

// A set that was made visible by hand below a higher scope is copied into the highest writable
// scope, where the normal rule makes it visible.
int KxData::MakeVisibilityPersistent()
{
    if (IsVisibilityStandard())
        return 0;
    int target = kTempScope;
    while (target >= 0 && !m_bWritable[target])
        --target;
    if (target < 0)
        return -3;
    const std::int64_t answer = Feedback().Ask(kModule, kHelpId, 1075, 0, kxframework::Text(3030), ScopeName(target));
    if (answer == -2) {
        // The stale mark makes the next update return to the normal rule, which drops the choice
        // made by hand.
        m_bVisibilityModified = 1;
        return -2;
    }
    if (answer != 1)
        return -3;
    // Copies are gathered first, since deleting and adding during the walk would change the map
    // being walked.
    std::vector<std::unique_ptr<KxDataSet>> copies;
    for (auto it = m_map.begin(); it != m_map.end(); ++it) {
        const auto next = std::next(it);
        if (it->second.GetVisible() && next != m_map.end()
            && CompareKeys(next->first, it->first) == 0)
            copies.push_back(CopyDataSet(&it->second));
    }
    for (auto& copy : copies) {
        copy->SetScope(target);
        // A set of that name already in the target scope must go first, or AddDataSet would meet
        // it as a duplicate.
        DeleteDataSet(copy->GetName(), target, 1);
        if (!AddDataSet(copy.get()))
            DeleteData(copy->GetData());
    }
    m_bVisibilityModified = 1;
    return 1;
}

// ---- Whole store -------------------------------------------------------------------------------------

int KxData::IsEqual(const KxData& other, int withTemporary) const
{
    for (int scope = 0; scope < kScopeCount; ++scope) {
        if (scope == kTempScope && !withTemporary)
            break;
        // Rights count as well: two stores with the same sets but different readable or writable
        // scopes are not equal.
        if (m_bDesired[scope] != other.m_bDesired[scope] || m_bReadable[scope] != other.m_bReadable[scope]
            || m_bWritable[scope] != other.m_bWritable[scope])
            return 0;
        // Times are in days, so the factor 86400 turns the difference into seconds: 0.00001 days
        // are 0.864 seconds and still count as equal. Sizes may not differ by a whole byte.
        if (scope < kFileScopeCount
            && (m_strFileName[scope] != other.m_strFileName[scope]
                || std::abs(m_dFileTime[scope] - other.m_dFileTime[scope]) * 86400.0 > 0.9
                || std::abs(m_dFileSize[scope] - other.m_dFileSize[scope]) > 0.9))
            return 0;
    }
    if (m_bIgnoreCase != other.m_bIgnoreCase)
        return 0;
    // Temporary sets are stepped over on both sides, so that they cannot shift the pairs being
    // compared.
    auto counted = [withTemporary](const KxDataMap::value_type& entry) {
        return withTemporary || entry.first.GetScope() != kTempScope;
    };
    auto a = m_map.begin();
    auto b = other.m_map.begin();
    while (true) {
        while (a != m_map.end() && !counted(*a))
            ++a;
        while (b != other.m_map.end() && !counted(*b))
            ++b;
        // Equal only if both stores run out of sets together.
        if (a == m_map.end() || b == other.m_map.end())
            return a == m_map.end() && b == other.m_map.end() ? 1 : 0;
        if (CompareDataSet(&a->second, &b->second, 1) != 0)
            return 0;
        ++a;
        ++b;
    }
}

// Merges rather than replaces: a set already here keeps its data when the other store has one of
// the same name and scope. Payloads are copied through CopyData, so the stores do not share them.
void KxData::Copy(KxData& other)
{
    other.UpdateVisibility();
    for (const auto& [key, set] : other.m_map) {
        if (Find(key.GetName(), key.GetScope()) != m_map.end())
            continue;
        KxDataSet copy(set.GetName(), set.GetScope(), set.GetVisible(), CopyData(set.GetData()), this);
        m_map.emplace(KxDataKey(set.GetName(), set.GetScope(), this), std::move(copy));
    }
    m_bModified = other.m_bModified;
    m_bIgnoreCase = other.m_bIgnoreCase;
    m_nVisibleCount = other.m_nVisibleCount;
    // The merged map may hold more than the other's: its visible count is recomputed before use.
    m_bVisibilityModified = 1;
    for (int scope = 0; scope < kScopeCount; ++scope) {
        m_bDesired[scope] = other.m_bDesired[scope];
        m_bReadable[scope] = other.m_bReadable[scope];
        m_bWritable[scope] = other.m_bWritable[scope];
    }
    for (int scope = 0; scope < kFileScopeCount; ++scope) {
        // File names and stamps come along with the rights, so a later save of this store goes to
        // the same files and checks them against the other store's last known state.
        m_strFileName[scope] = other.m_strFileName[scope];
        m_dFileTime[scope] = other.m_dFileTime[scope];
        m_dFileSize[scope] = other.m_dFileSize[scope];
    }
}

std::int64_t KxData::InfoBoxV(const QString& module, unsigned helpId, unsigned picture, unsigned flags,
                              unsigned textId, const QList<kxw::FormatArg>& args)
{
    const QString text = kxw::LoadString(textId);
    // The store's info text, if there is one, stands above the message, separated by a blank line.
    return Feedback().Ask(KxQuestion{module, helpId, picture, flags, 0,
                                     m_strInfoText.isEmpty() ? text : m_strInfoText + QStringLiteral("\n\n") + text,
                                     args});
}
