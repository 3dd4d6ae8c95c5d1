// KxPersistence: registrations, the chain of settings files, reading and writing INI sections.
//
// Deviations from the design, each mending a fault:
//  - Appending to an existing file uses the file's own encoding when every appended character fits
//    it; otherwise the whole file is rewritten as UTF-8 with byte-order mark (appending UTF-8 bytes
//    to an ANSI file made a file of mixed encodings, read back garbled).
//  - A file whose last line has no line end is rewritten rather than appended to (the first
//    appended key would have been glued to that line).
//  - Bindings (KxPersistBinding) release their keys with the client's variables, so no registration
//    points at a destroyed variable.

#include "files/KxPersistence.h"

#include "files/KxCfgSection.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "files/KxFullName.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxServices.h"
#include "utilities/KxStringList.h"
#include "utilities/KxStrings.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>
#include <new>
#include <set>
#include <sys/stat.h>

namespace
{
const QString kModulePersistence = QStringLiteral("Persist");
/// How long a writer waits for another program that writes the same settings file (ms).
constexpr int kPersistLockWait = 10000;

/// True when the file's bytes (without end-of-file characters and zero bytes) end with a line end,
/// or the file is empty.
bool PersistEndsWithLineEnd(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    while (!bytes.isEmpty() && (bytes.back() == '\x1a' || bytes.back() == '\0'))
        bytes.chop(1);
    return bytes.isEmpty() || bytes.back() == '\n' || bytes.back() == '\r';
}

/// The question when the settings would go into the program's own INI file: string 1320, else the
/// built-in text.
QString PersistMainIniText()
{
    QString text;
    if (kxw::StringTable::Load(1320, text))
        return text;
    return QStringLiteral("Einstellungen können nicht auf INI-Datei gespeichert werden.\n\nDas Arbeitsverzeichnis "
                          "ist möglicherweise das BIN-Verzeichnis.");
}
} // namespace

// ---- Construction ---------------------------------------------------------------------------------

KxPersistence::KxPersistence(KxFolders* folders) : m_pFolders(folders)
{
}

KxPersistence::~KxPersistence()
{
    kxw::Trace(QStringLiteral("Persist.Destructor:"));
    for (const auto& reg : m_list)
        kxw::Trace(QStringLiteral("Persis.Destructor: Element Section=%s IDname=%s was still allocated"), reg->section,
                   reg->key);
    for (KxPersistBinding* binding : m_bindings)
        binding->m_pPersist = nullptr;
}

KxFolders* KxPersistence::Folders() const
{
    if (m_pFolders)
        return m_pFolders;
    return KxServices::Get().GetFolders();
}

// ---- Registration ---------------------------------------------------------------------------------

int KxPersistence::AddRegistration(const QString& key, const KxPersistValue& value)
{
    auto reg = std::unique_ptr<Registration>(new (std::nothrow) Registration(key, value));
    if (!reg)
        return 0;
    m_list.push_back(std::move(reg));
    return 1;
}

int KxPersistence::LoadINI(int scope, const QString& section)
{
    return Bind(scope, section, 0);
}

int KxPersistence::LoadINI(int scope, const QString& section, KxPersistBinding& binding)
{
    if (binding.m_pPersist != this || binding.m_section != section) {
        binding.Reset();
        binding.m_pPersist = this;
        binding.m_section = section;
        binding.m_id = m_nextBinding++;
        m_bindings.push_back(&binding);
    }
    return Bind(scope, section, binding.m_id);
}

int KxPersistence::Bind(int scope, const QString& section, uint64_t bindingId)
{
    m_Section = section;
    int newKeys = 0;
    for (const auto& reg : m_list) {
        if (reg->scope != 0)
            continue;
        reg->scope = scope;
        reg->binding = bindingId;
        const auto first = std::find_if(m_list.begin(), m_list.end(), [&](const auto& other) {
            return other.get() != reg.get() && other->section == section && other->key == reg->key;
        });
        if (first == m_list.end()) {
            reg->section = section;
            ++newKeys;
        } else {
            reg->variable.Assign((*first)->variable.ToString());
            reg->section = QString::fromUtf16(kRemoveMarker);
        }
        kxw::Trace(QStringLiteral("Persist.LoadINI: Section=%s IDname=%s"), section, reg->key);
    }
    Release(QString::fromUtf16(kRemoveMarker));
    if (newKeys == 0)
        return 1;
    return ReadChain(section, SectionOf(section));
}

KxPersistence::RegList KxPersistence::SectionOf(const QString& section) const
{
    RegList list;
    for (const auto& reg : m_list) {
        if (reg->section == section)
            list.append(reg.get());
    }
    return list;
}

int KxPersistence::Release(const QString& section)
{
    if (section.isNull()) {
        m_list.clear();
        return 1;
    }
    std::erase_if(m_list, [&](const auto& reg) { return reg->section == section; });
    return 1;
}

void KxPersistence::ReleaseBinding(uint64_t bindingId)
{
    std::erase_if(m_list, [&](const auto& reg) { return reg->binding == bindingId; });
}

void KxPersistence::Forget(KxPersistBinding* binding)
{
    std::erase(m_bindings, binding);
}

void* KxPersistence::GetPointer(const QString& section, const QString& key)
{
    for (const auto& reg : m_list) {
        if (reg->section == section && reg->key == key)
            return reg->variable.Address();
    }
    kxw::Trace(QStringLiteral("Persist.GetPointer: WARNING! Pointer of Section=%s IDname=%s not found"), section, key);
    return nullptr;
}

// ---- Files and chain ------------------------------------------------------------------------------

void KxPersistence::InitUser(int force)
{
    if (m_bUserInit && !force)
        return;
    if (force) {
        m_files.clear();
        m_filesAsTheyAre.clear();
    }
    KxFolders* folders = Folders();
    m_UserFile = folders ? folders->GetUsrFolder(1) + QStringLiteral("KxUser.INI") : QString();
    m_bUserInit = folders ? 1 : 0;
}

void KxPersistence::InitChain()
{
    if (m_bChainInit)
        return;
    KxFolders* folders = Folders();
    if (!folders)
        return;
    m_ProjectFile = folders->GetCurFolder(1, 1) + QStringLiteral("CONFIG.INI");
    const QString dat = folders->GetDatFolder(1);
    m_DataFile = dat.isEmpty() ? QString() : dat + QStringLiteral("CONFIG.INI");
    const QString reg = folders->GetRegFolder(1);
    m_RegionalFile = reg.isEmpty() ? QString() : reg + QStringLiteral("CONFIG.INI");
    if (m_RegionalFile == m_DataFile)
        m_RegionalFile.clear();
    m_bChainInit = 1;
}

QString KxPersistence::GetUserFile()
{
    InitUser(0);
    return m_UserFile;
}

QString KxPersistence::GetProjectFile()
{
    InitChain();
    return m_ProjectFile;
}

void KxPersistence::ResetChain()
{
    m_ProjectFile.clear();
    m_RegionalFile.clear();
    m_DataFile.clear();
    m_bChainInit = 0;
    m_files.clear();
    m_filesAsTheyAre.clear();
}

// ---- Reading --------------------------------------------------------------------------------------

int KxPersistence::ReadChain(const QString& section, const RegList& list)
{
    if (list.isEmpty()) {
        kxw::Trace(QStringLiteral("Persist.LoadProfileStrings: WARNING! Section=%s not found in the List"), section);
        return 0;
    }
    const int scope = list.first()->scope;
    kxw::Trace(QStringLiteral("Persist.LoadProfileStrings: section=%s Scope=%d"), section, scope);
    InitUser(0);
    if (scope != 1) {
        InitChain();
        for (const QString& file : {m_ProjectFile, m_RegionalFile, m_DataFile}) {
            if (!file.isEmpty() && ReadFile(file, section, list))
                return 2;
        }
    }
    if (ReadFile(m_UserFile, section, list))
        return 1;
    for (Registration* reg : list)
        reg->loaded = 1;
    return 1;
}

const KxPersistIniFile& KxPersistence::Parsed(const QString& file)
{
    std::unique_ptr<KxPersistIniFile>& kept = m_files[file];
    if (kept && kept->IsCurrent())
        return *kept;
    kept = std::make_unique<KxPersistIniFile>(file);
    if (!file.isEmpty())
        ++m_filesRead;
    return *kept;
}

int KxPersistence::ReadFile(const QString& file, const QString& section, const RegList& regs)
{
    kxw::Trace(QStringLiteral("Persist.LoadProfileStrings: section=%s FileName=%s"), section, file);
    const KxPersistIniFile::Entries* entries = Parsed(file).FindSection(section);
    // Entries by pair, not by structured binding: clang before 16 cannot capture a binding in the lambda.
    for (const std::pair<QString, QString>& entry : entries ? *entries : KxPersistIniFile::Entries()) {
        const QString& key = entry.first;
        const auto found = std::find_if(regs.begin(), regs.end(), [&](const Registration* reg) {
            return reg->section == section && reg->key == key;
        });
        if (found == regs.end()) {
            kxw::Trace(QStringLiteral("Persist.GetElement: List Element section=%s Key=%s not found"), section, key);
            continue;
        }
        if (!(*found)->loaded) {
            (*found)->variable.Assign(entry.second);
            (*found)->loaded = 1;
        }
    }
    return std::none_of(regs.begin(), regs.end(),
                        [&](const Registration* reg) { return reg->section == section && !reg->loaded; })
               ? 1
               : 0;
}

// ---- Writing --------------------------------------------------------------------------------------

int KxPersistence::SaveINI(const QString& section, int release, KxFeedback& feedback)
{
    if (m_list.empty()) {
        kxw::Trace(QStringLiteral("Persist.SaveINI: WARNING! Section %s was already released earlier!"), section);
        return 0;
    }
    const int result = WriteSection(section, SectionOf(section), feedback);
    if (release)
        Release(section);
    return result;
}

int KxPersistence::WriteSection(const QString& section, const RegList& regs, KxFeedback& feedback)
{
    if (regs.isEmpty())
        return 0;
    InitUser(0);
    if (regs.first()->scope == 1)
        return WriteReported(m_UserFile, section, regs, feedback);
    InitChain();
    // Both files must take the section: a project file left unwritten is a failed save, even when the
    // user's defaults were written.
    const int project = WriteReported(m_ProjectFile, section, regs, feedback);
    const int user = WriteReported(m_UserFile, section, regs, feedback);
    return project && user ? 1 : 0;
}

int KxPersistence::WriteReported(const QString& file, const QString& section, const RegList& regs,
                                 KxFeedback& feedback)
{
    if (file.isEmpty())
        return 0;
    bool touched = false;
    const int written = WriteFile(file, section, regs, feedback, touched);
    // Whatever came of a write, the kept text of the file is read again when it is needed. A save that found its
    // values in the file wrote nothing: the kept text still is the file's (and is checked against it on use).
    if (touched) {
        m_files.erase(file);
        m_filesAsTheyAre.erase(file);
    }
    if (written)
        return 1;
    kxw::Trace(QStringLiteral("Persist.SaveINI: WARNING! Section %s not saved in %s"), section, file);
    feedback.Ask(kModulePersistence, 1320, 1090, 1, kxframework::Text(1043), section, file);
    return 0;
}

bool KxPersistence::IsMainIni(const QString& file)
{
    KxFolders* folders = Folders();
    if (!folders)
        return false;
    return KxFullName::IsEqualName(file, folders->GetExeFolder(1) + QStringLiteral("VALMOR.INI"), 0) != 0;
}

/// True when the first section of the name in the file holds every key with its value (the first line of each key
/// counts, as in the merge).
const KxPersistIniFile& KxPersistence::ParsedAsItIs(const QString& file)
{
    FileAsItIs now;
    struct stat info{};
    now.existed = ::stat(QFile::encodeName(file).constData(), &info) == 0;
    if (now.existed) {
        now.device = static_cast<uint64_t>(info.st_dev);
        now.inode = static_cast<uint64_t>(info.st_ino);
        now.size = static_cast<int64_t>(info.st_size);
        now.modified = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        now.changed = static_cast<int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    }
    FileAsItIs& kept = m_filesAsTheyAre[file];
    if (kept.parsed && kept.existed == now.existed && kept.device == now.device && kept.inode == now.inode &&
        kept.size == now.size && kept.modified == now.modified && kept.changed == now.changed)
        return *kept.parsed;
    now.parsed = std::make_unique<KxPersistIniFile>(file);
    kept = std::move(now);
    return *kept.parsed;
}

bool KxPersistence::FileHoldsValues(const QString& file, const QString& section, const RegList& regs)
{
    const KxPersistIniFile::Entries* entries = ParsedAsItIs(file).FindSection(section);
    if (!entries)
        return false;
    for (const Registration* reg : regs) {
        const auto first = std::find_if(entries->begin(), entries->end(),
                                        [&](const auto& entry) { return entry.first == reg->key; });
        if (first == entries->end() || first->second != reg->variable.ToString())
            return false;
    }
    return true;
}

int KxPersistence::WriteFile(const QString& file, const QString& section, const RegList& regs, KxFeedback& feedback,
                            bool& touched)
{
    if (file.isEmpty())
        return 0;
    if (IsMainIni(file)) {
        feedback.Ask(kModulePersistence, 1320, 1090, 1, PersistMainIniText());
        return 1;
    }
    RegList own;
    for (Registration* reg : regs) {
        if (reg->section == section) {
            reg->written = 0;
            own.append(reg);
        }
    }
    // Values the file holds already are nothing to write, on any drive: that check comes before the drive's kind,
    // which reads the system's table of mounts.
    if (own.isEmpty() || FileHoldsValues(file, section, own) || KxFileAPI::IsCDdrive(file))
        return 1;

    touched = true;
    // Other programs of the suite may write the same file at the same moment: reading, merging and writing run
    // under a lock file beside it, so that no writer loses the keys of another. A folder where no lock file can be
    // made is written without one (the write itself decides then). Values the file holds already need no lock:
    // clients save their sections far more often than they change them.
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(kPersistLockWait) && lock.error() != QLockFile::PermissionError)
        return 0;

    // Scan the file as it is now (not as kept): which keys hold their value already, and may the
    // missing ones be appended?
    QStringList lines;
    const bool opened = KxPersistIniFile::ReadLines(file, lines);
    if (!opened && QFileInfo::exists(file))
        return 0; // a file that exists but cannot be read now (locked) would lose its other sections
    bool found = false;
    bool canAppend = false;
    bool followed = false;
    int equal = 0;
    for (const QString& line : std::as_const(lines)) {
        if (KxPersistIniFile::IsHeader(line)) {
            if (found) {
                followed = true;
                break;
            }
            if (KxPersistIniFile::IsHeaderOf(line, section))
                found = canAppend = true;
            continue;
        }
        if (!found)
            continue;
        const QString key = KxPersistIniFile::KeyOf(line);
        const auto reg = std::find_if(own.begin(), own.end(), [&](const Registration* r) { return r->key == key; });
        if (reg == own.end() || (*reg)->written)
            continue;
        if (KxPersistIniFile::ValueOf(line) == (*reg)->variable.ToString()) {
            (*reg)->written = 1;
            ++equal;
        } else {
            canAppend = false;
        }
    }
    if (equal == own.size())
        return 1;
    if (!opened || !found || (canAppend && !followed)) {
        if (!opened || PersistEndsWithLineEnd(file))
            return AppendKeys(file, section, !found, own, feedback);
    }
    return RewriteFile(file, section, own, feedback);
}

int KxPersistence::AppendKeys(const QString& file, const QString& section, bool withHeader, const RegList& regs,
                              KxFeedback& feedback)
{
    QStringList text;
    if (withHeader)
        text.append(QLatin1Char('[') + section + QLatin1Char(']'));
    for (const Registration* reg : regs) {
        if (!reg->written)
            text.append(reg->key + QLatin1Char('=') + reg->variable.ToString());
    }
    const bool existed = QFileInfo::exists(file);
    const qint64 oldSize = existed ? QFileInfo(file).size() : 0;
    KxFile out;
    out.SetFeedback(&feedback);
    if (!out.Open(file, 5, 13, 26))
        return 0;
    const int detected = out.GetDetectedEncoding();
    if (out.GetSize() == 0) {
        out.SetEncoding(1);
    } else if (detected == 0) {
        int lost = 0;
        EncodeCodePage(text.join(QString()), static_cast<unsigned>(GetCodePageID(0)), &lost);
        if (lost) {
            out.Close(1);
            return RewriteFile(file, section, regs, feedback);
        }
    }
    int ok = 1;
    for (const QString& line : std::as_const(text))
        ok = ok && out.Write(line, 2);
    if (out.Close(1) && ok)
        return 1;
    // Appending writes in place: what came of it is cut off again, so the old file stays as it was.
    if (existed)
        QFile::resize(file, oldSize);
    else
        QFile::remove(file);
    return 0;
}

int KxPersistence::RewriteFile(const QString& file, const QString& section, const RegList& regs, KxFeedback& feedback)
{
    QStringList lines;
    KxPersistIniFile::ReadLines(file, lines);
    QStringList out;
    out.reserve(lines.size() + regs.size() + 1);
    const auto missingKeys = [&]() {
        for (Registration* reg : regs) {
            if (!reg->written) {
                out.append(reg->key + QLatin1Char('=') + reg->variable.ToString());
                reg->written = 1;
            }
        }
    };
    bool inside = false;
    bool seen = false;
    for (const QString& line : std::as_const(lines)) {
        if (KxPersistIniFile::IsHeader(line)) {
            if (inside)
                missingKeys();
            inside = !seen && KxPersistIniFile::IsHeaderOf(line, section);
            seen = seen || inside;
            out.append(line);
            continue;
        }
        if (inside) {
            const QString key = KxPersistIniFile::KeyOf(line);
            const auto reg = std::find_if(regs.begin(), regs.end(),
                                          [&](const Registration* r) { return r->key == key && !r->written; });
            if (reg != regs.end()) {
                out.append(key + QLatin1Char('=') + (*reg)->variable.ToString());
                (*reg)->written = 1;
                continue;
            }
        }
        out.append(line);
    }
    if (!seen)
        out.append(QLatin1Char('[') + section + QLatin1Char(']'));
    missingKeys();

    KxFile target;
    target.SetFeedback(&feedback);
    if (!target.Open(file, 4, 13, 26))
        return 0;
    target.SetEncoding(1);
    int ok = 1;
    for (const QString& line : std::as_const(out))
        ok = ok && target.Write(line, 2);
    return target.Close(1) && ok ? 1 : 0;
}

// ---- One key --------------------------------------------------------------------------------------

int KxPersistence::LoadOneKey(int scope, const QString& section, const QString& key, const KxPersistValue& value)
{
    Registration reg(key, value);
    reg.scope = scope;
    reg.section = section;
    return ReadChain(section, RegList{&reg});
}

int KxPersistence::SaveOneKey(int scope, const QString& section, const QString& key, const KxPersistValue& value,
                              KxFeedback& feedback)
{
    Registration reg(key, value);
    reg.scope = scope;
    reg.section = section;
    const int result = WriteSection(section, RegList{&reg}, feedback);
    Release(section);
    return result;
}

// ---- Collections ----------------------------------------------------------------------------------

int KxPersistence::IsIniProj(const QString& section)
{
    return KxConfigData::GetIniProjIndex(section) >= 0 ? 1 : 0;
}

std::unique_ptr<KxConfigData> KxPersistence::CreateCollection(const QString& collection)
{
    InitUser(0);
    InitChain();
    if (!m_bUserInit || !m_bChainInit)
        return nullptr;
    auto data = std::make_unique<KxConfigData>(collection);
    data->SetFeedback(m_pFeedback);
    data->Load(m_DataFile, m_RegionalFile.isEmpty() ? m_DataFile : m_RegionalFile, m_UserFile, m_ProjectFile);
    return data;
}

namespace
{
/// The entry text of a visible collection item, or a null string for any other data set.
QString EntryOf(const KxDataSet* set)
{
    const auto* section = static_cast<const KxCfgSection*>(set->GetData());
    if (!section || section->GetIndex() != KxCfgSection::kCollectionItem || section->GetLineCount() < 1)
        return QString();
    return section->GetLineText(0);
}
} // namespace

int64_t KxPersistence::LoadData(const QString& collection, KxStringList* list)
{
    if (!list)
        return 0;
    const std::unique_ptr<KxConfigData> data = CreateCollection(collection);
    if (!data)
        return list->GetCount();
    KxDataIterator items = data->GetIterator(-1);
    while (const KxDataSet* set = items.GetNextDataSet()) {
        const QString entry = EntryOf(set);
        if (!entry.isNull() && list->IndexOfString(entry, 1) < 0)
            break;
    }
    return list->GetCount();
}

int KxPersistence::SaveData(const QString& collection, KxStringList* list)
{
    if (!list)
        return 0;
    const std::unique_ptr<KxConfigData> data = CreateCollection(collection);
    if (!data)
        return 0;
    // Entries by text, not by position: adding to a sorted list moves the positions of later entries.
    std::set<QString> stored;
    KxDataIterator items = data->GetIterator(-1);
    while (const KxDataSet* set = items.GetNextDataSet()) {
        const QString entry = EntryOf(set);
        if (entry.isNull())
            continue;
        list->IndexOfString(entry, 1);
        stored.insert(entry);
    }
    for (int64_t i = 0; i < list->GetCount(); ++i) {
        const QString entry = list->GetString(i);
        if (stored.count(entry))
            continue;
        const QString name = StrPart(entry, 0, char16_t(127));
        // Only collection items of that name give way: a section of the same name is kept.
        for (const int scope : {2, 3}) {
            const KxDataSet* old = data->GetDataSet(name, scope);
            if (old && !EntryOf(old).isNull())
                data->DeleteDataSet(old, 1);
        }
        auto* item = new KxCfgSection(name, KxCfgSection::kCollectionItem);
        item->AddLine(entry, nullptr);
        if (!data->AddDataSet(name, 2, item, 0)) {
            delete item;
            return 0;
        }
    }
    const int saved = data->Save();
    // The collection wrote the user file (and may have written the project file): read them again.
    m_files.clear();
    m_filesAsTheyAre.clear();
    return saved;
}

// ---- Binding --------------------------------------------------------------------------------------

KxPersistBinding::~KxPersistBinding()
{
    Reset();
}

void KxPersistBinding::Reset()
{
    if (!m_pPersist)
        return;
    m_pPersist->ReleaseBinding(m_id);
    m_pPersist->Forget(this);
    m_pPersist = nullptr;
    m_id = 0;
}
