/*
 * Loads report templates, text files made of [name] sections, from a chain of up to four files and
 * writes them back. While a file is read, LoadComment and then each LoadDataSet stop at the next
 * accepted header and leave its name in m_pendingName for the following call. File 0 defines the
 * standard sections; later files may hold these and user sections, and anything else in them is
 * kept in m_unknown and written back by SaveComment. An object made from an outer one looks its
 * sections up there.
 */
#include "app/KxTplData.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "files/KxFullName.h"
#include "platform/KxTrace.h"
#include "app/KxReportTexts.h"
#include "app/KxTplSection.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>

namespace
{
const QString kTemplateName = QStringLiteral("ORTELA.TPL");
const QString kUserPrefixTplData = QStringLiteral("User.");
constexpr std::int64_t kFirstUserNumber = 99999;
constexpr QChar kCommentSeparator(0x7F);
constexpr int kWriteKept = 2; // KxFile::Write: text kept, line end written

KxTplSection* OfTplData(const KxDataSet* set)
{
    return static_cast<KxTplSection*>(set->GetData());
}

QByteArray ReadAllBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

KxTplData::KxTplData(KxReports* reports, KxCoreServices& services) : m_pReports(reports)
{
    m_nRound = services.GetSetting(KxCoreServices::kRound);
    SetScopes(15);
    SetWrite(14);
    KxServices& program = services.ProgramServices();
    KxFolders* folders = program.GetFolders();
    if (folders) {
        SetFileNames(StandardCopyPath(program), folders->GetDatFolder(1) + kTemplateName,
                     folders->GetRegFolder(1) + kTemplateName, folders->GetCurrentDir(0, 1) + kTemplateName, 0);
        Trace(QStringLiteral("KxTplData::ctor() TEMP folder ") + QFileInfo(GetFileName(0)).path());
        // Needs the file names set above and must come before Load, which reads the copy.
        RefreshStandardCopy(services, *folders);
    }
    Load();
}

// Loads nothing of its own: FindSection passes requests on to outer, which must therefore outlive
// this object.
KxTplData::KxTplData(KxTplData* outer)
    : m_pReports(outer->m_pReports), m_pOuter(outer), m_nRound(outer->m_nRound)
{
}

KxTplData::~KxTplData()
{
    CleanUp(1);
}

// Prefers the user's cache folder, with the language as the extension; GER stands unless
// GetLanguage changes it. If that folder cannot be made, the path falls back to the program
// folder.
QString KxTplData::StandardCopyPath(KxServices& program)
{
    QString language = QStringLiteral("GER");
    program.GetLanguage(language);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return folder + QStringLiteral("/ORTELA.") + language;
    }
    KxFolders* folders = program.GetFolders();
    return folders ? folders->GetExeFolder(1) + kTemplateName : QString();
}

void KxTplData::RefreshStandardCopy(KxCoreServices& services, KxFolders& folders)
{
    // The program folder holds the template for either angle unit; the copy follows the setting.
    const int unit = services.GetSetting(KxCoreServices::kAngle);
    const QString variant = unit == 2 ? QStringLiteral("ORTELA.GON") : QStringLiteral("ORTELA.DEG");
    const QString source = folders.GetExeFolder(1) + variant;
    const QString target = GetFileName(0);
    // A missing or empty source leaves the existing copy as it is; with equal paths the remove
    // below would delete the source itself.
    if (target.isEmpty() || KxFileAPI::SizeOf(source) < 0.5 || source == target)
        return;
    const QByteArray content = ReadAllBytes(source);
    if (content == ReadAllBytes(target))
        return;
    // QFile::copy does not overwrite, so an old copy has to go first.
    QFile::remove(target);
    if (!QFile::copy(source, target))
        Trace(QStringLiteral("KxTplData: standard template not copied to ") + target);
}

void KxTplData::Trace(const QString& text) const
{
    // The text goes in as an argument, so a percent sign in a path is not taken for a format.
    kxw::Trace(QStringLiteral("%s"), text);
}

KxFeedback& KxTplData::Feedback() const
{
    return m_pReports ? m_pReports->Feedback() : KxFeedback::Silent();
}

int KxTplData::IsReleasedVariable(const QString& name)
{
    static const QStringList released = {QStringLiteral("USERNAME"), QStringLiteral("COMPUTERNAME"),
                                         QStringLiteral("USERDOMAIN"), QStringLiteral("LOGNAME"),
                                         QStringLiteral("USER"), QStringLiteral("HOSTNAME")};
    return released.contains(name) ? 1 : 0;
}

// ---- Loading the chain ---------------------------------------------------------------------------------

void KxTplData::Load()
{
    if (KxFileAPI::SizeOf(GetFileName(0)) < 0.5)
        Feedback().Ask(kxreports::Module(), kxreports::kHelpId, 1090, 0, 5267u, KxFullName(GetFileName(0)).GetName(48));
    // Reading appends to the unknown blocks and takes numbers from the map and counters, so a
    // second Load must start with all of them reset.
    m_sectionMap.clear();
    m_nFileIndex = 0;
    m_nStdCount = 0;
    m_nUserCount = 0;
    for (QStringList& blocks : m_unknown)
        blocks.clear();
    LoadData(0);
    // Going upward passes a comment along the chain: if files 1 and 2 have none, file 2 gets that
    // of file 0 through file 1.
    for (int file = 1; file < 4; ++file) {
        if (m_comment[file].isEmpty())
            m_comment[file] = m_comment[file - 1];
    }
}

QString KxTplData::GetComment(int file) const
{
    return file >= 0 && file < 4 ? m_comment[file] : QString();
}

// Any line starting with a bracket is a header. "[Head]= Total " gives the name Head and the alias
// Total; the equals sign must follow the bracket directly. Without a closing bracket the rest of
// the line is the name.
bool KxTplData::ParseHeader(const QString& line, QString& name, QString& alias)
{
    if (!line.startsWith(u'['))
        return false;
    const qsizetype close = line.indexOf(u']', 1);
    name = close < 0 ? line.mid(1) : line.mid(1, close - 1);
    alias.clear();
    if (close >= 0 && close + 2 < line.size() && line[close + 1] == u'=') {
        qsizetype start = close + 2;
        while (start < line.size() && line[start] == u' ')
            ++start;
        alias = line.mid(start);
        while (!alias.isEmpty() && alias.back().isSpace())
            alias.chop(1);
    }
    return true;
}

// Accepts any non-empty name in file 0, but in later files only names already known or starting
// with "User.". An accepted name waits in m_pendingName until LoadDataSet uses it.
bool KxTplData::TakeHeader(const QString& name, const QString& alias)
{
    if (name.isEmpty())
        return false;
    const bool user = name.startsWith(kUserPrefixTplData);
    const auto known = m_sectionMap.find(name);
    if (m_nFileIndex > 0 && known == m_sectionMap.end() && !user)
        return false;
    if (known == m_sectionMap.end()) {
        // Standard sections count 1, 2, 3 in the order met, user sections 99999, 100000 and so on,
        // so user sections normally sort last. A name met again in a later file keeps its number,
        // and CompareDataSet then orders its versions by scope.
        const std::int64_t number = user ? kFirstUserNumber + m_nUserCount++ : ++m_nStdCount;
        m_sectionMap.emplace(name, number);
        if (m_nFileIndex == 0)
            Trace(QStringLiteral("Reports: StdMap, section=") + name);
    }
    m_pendingName = name;
    m_pendingAlias = alias;
    return true;
}

// Returns the line after the accepted header, or -1 at the end of the file. Lines go to the
// caller's list until a rejected header turns the sink to m_unknown, where it stays up to the next
// accepted one.
int64_t KxTplData::ReadUntilTakenHeader(KxFile& file, int64_t line, QStringList* sink)
{
    QString text;
    for (;; ++line) {
        if (file.Read(text, static_cast<uint64_t>(line), 0) < 0)
            return -1;
        QString name;
        QString alias;
        if (!ParseHeader(text, name, alias)) {
            sink->append(text);
            continue;
        }
        if (TakeHeader(name, alias))
            return line + 1;
        // A section the chain does not take: kept as it is, so that saving the file keeps it.
        sink = &m_unknown[m_nFileIndex];
        sink->append(text);
    }
}

// Must run before LoadDataSet for a file: it sets the index that TakeHeader and m_unknown depend
// on, and finds the first header.
int64_t KxTplData::LoadComment(KxFile& file, int64_t line, int scope)
{
    m_nFileIndex = scope;
    m_pendingName.clear();
    QStringList comment;
    const int64_t next = ReadUntilTakenHeader(file, line, &comment);
    m_comment[scope] = comment.join(kCommentSeparator);
    return next;
}

int KxTplData::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    if (m_pendingName.isEmpty()) {
        line = -1;
        return 0;
    }
    auto* section = new KxTplSection(m_pendingName, m_pendingAlias, m_sectionMap[m_pendingName]);
    set->SetName(m_pendingName);
    set->SetData(section);
    // Cleared before reading on, because the read stores the next header here; if there is none,
    // the empty name makes the next call return 0.
    m_pendingName.clear();
    m_pendingAlias.clear();
    QStringList lines;
    line = ReadUntilTakenHeader(file, line, &lines);
    for (const QString& text : lines)
        section->AddLine(text);
    return 1;
}

void KxTplData::SaveComment(KxFile& file, int scope)
{
    if (scope < 0 || scope > 3)
        return;
    QStringList lines;
    // Splitting an empty string would yield one empty line, hence the test.
    if (!m_comment[scope].isEmpty())
        lines = m_comment[scope].split(kCommentSeparator);
    // The kept sections must follow the comment: their first header ends it on reading, and put
    // first they would take in the comment lines.
    lines += m_unknown[scope];
    for (const QString& text : lines)
        if (!file.Write(text, kWriteKept))
            return;
}

void KxTplData::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    const KxTplSection* section = OfTplData(set);
    QString header = u'[' + section->GetName() + u']';
    if (!section->GetAlias().isEmpty())
        header += u'=' + section->GetAlias();
    if (!file.Write(header, kWriteKept))
        return;
    for (const QString& text : section->GetLines())
        if (!file.Write(text, kWriteKept))
            return;
}

// A line break inside a stored text would turn into extra lines on the next load. The result is
// false if the section, or the comment or kept lines of its scope, contain one.
bool KxTplData::ReadsBackAsSaved(const KxDataSet& set) const
{
    const auto breaks = [](const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); };
    const KxTplSection* section = OfTplData(&set);
    if (breaks(section->GetName()) || breaks(section->GetAlias()) ||
        std::any_of(section->GetLines().begin(), section->GetLines().end(), breaks))
        return false;
    const int scope = set.GetScope();
    if (scope < 0 || scope > 3)
        return true;
    return !breaks(m_comment[scope]) && std::none_of(m_unknown[scope].begin(), m_unknown[scope].end(), breaks);
}

// ---- Data-set operations -------------------------------------------------------------------------------

void KxTplData::DeleteData(void* data)
{
    delete static_cast<KxTplSection*>(data);
}

void* KxTplData::CopyData(const void* data) const
{
    const auto* section = static_cast<const KxTplSection*>(data);
    if (!section)
        return nullptr;
    auto* copy = new KxTplSection(section->GetName(), section->GetAlias(), section->GetNumber());
    copy->CopyLines(*section);
    return copy;
}

int KxTplData::CompareDataSet(const KxDataSet* a, const KxDataSet* b, int withData) const
{
    // The difference stays 64-bit and only its sign is returned, so large numbers are not cut to
    // int.
    const std::int64_t difference = OfTplData(a)->GetNumber() - OfTplData(b)->GetNumber();
    if (difference != 0)
        return difference < 0 ? -1 : 1;
    if (a->GetScope() < b->GetScope())
        return -1;
    if (a->GetScope() != b->GetScope())
        return 1;
    return withData ? CompareData(a->GetData(), b->GetData()) : 0;
}

int KxTplData::CompareData(const void* a, const void* b) const
{
    const auto* first = static_cast<const KxTplSection*>(a);
    const auto* second = static_cast<const KxTplSection*>(b);
    // Fewer lines sort first; only equal counts are compared line by line. Name and alias play no
    // part.
    if (first->GetLineCount() != second->GetLineCount())
        return first->GetLineCount() < second->GetLineCount() ? -1 : 1;
    for (std::int64_t i = 0; i < first->GetLineCount(); ++i) {
        const int order = QString::compare(first->GetLine(i), second->GetLine(i), Qt::CaseSensitive);
        if (order != 0)
            return order;
    }
    return 0;
}

// ---- Sections ------------------------------------------------------------------------------------------

KxTplSection* KxTplData::FindSection(const QString& name)
{
    // An inner object also takes over the outer's m_currentFile, the file the section came from.
    // When nothing is found, the outermost object keeps its earlier value.
    if (m_pOuter) {
        KxTplSection* section = m_pOuter->FindSection(name);
        m_currentFile = m_pOuter->m_currentFile;
        return section;
    }
    KxDataSet* set = GetDataSet(name, -1);
    if (!set)
        return nullptr;
    m_currentFile = GetFileName(set->GetScope());
    return OfTplData(set);
}

QString KxTplData::GetSectionAlias(const QString& name)
{
    KxDataSet* set = GetDataSet(name, -1);
    return set ? OfTplData(set)->GetAlias() : QString();
}
