#include "objects/KxPatterns.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "files/KxFile.h"
#include "objects/KxPattern.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxDataFiles.h"
#include "utilities/KxServices.h"

#include <QFileInfo>

namespace
{
struct PatternsString
{
    unsigned id;
    const char* text;
};

const PatternsString kStringsPatterns[] = {
    {5150, "Das Flächenmuster %s ist unbekannt.\n\nDas Muster wird mit der Standarddarstellung SOLID temporär "
           "angelegt. Mit dem Editor für Flächenmuster können Sie die Darstellung des Musters ändern.\n\nAlle "
           "weiteren unbekannten Muster werden ebenso behandelt."},
    {5151, "Gleichmäßige Farbfüllung"},
    {5152, "Unbekanntes Flächenmuster"},
    {5153, "Waagrechte Schraffen 1 cm"},
};

constexpr unsigned kPatternsFileIndex = 26;
constexpr int kPatternsFileScopes = 2 | 4 | 8;
constexpr unsigned kPatternsUnknownId = 5150;
constexpr unsigned kPatternsSolidCommentId = 5151;
constexpr unsigned kPatternsUnknownCommentId = 5152;
constexpr unsigned kPatternsStandardCommentId = 5153;
constexpr unsigned kPatternsInfoPicture = 1050;
constexpr int kPatternsKeepBlanks = 2;

void RegisterStringsPatterns(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const PatternsString& s : kStringsPatterns)
        registry.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

KxPattern* PatternOfData(const void* data)
{
    return static_cast<KxPattern*>(const_cast<void*>(data));
}

/// The name of a "[name]" line: all leading "[" and trailing "]" stripped, made DXF-safe, "L" when
/// nothing is left.
QString PatternsSectionName(const QString& line)
{
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && line[first] == u'[')
        ++first;
    while (last > first && line[last - 1] == u']')
        --last;
    const QString name = line.mid(first, last - first);
    const QString converted = name.trimmed().isEmpty() ? QString() : KxPattern::MakeDxfName(name);
    return converted.isEmpty() ? QStringLiteral("L") : converted;
}
} // namespace

KXW_REGISTER_RESOURCES(KxPatterns)
{
    RegisterStringsPatterns(r);
}

KxPatterns::KxPatterns(int load)
{
    SetIgnoreCase(1);
    SetScopes(kPatternsFileScopes);
    SetTempScope();
    SetWrite(kPatternsFileScopes);
    if (!load) return;
    if (KxServices::IsInstalled()) {
        const QString fileName = QFileInfo(GetFileNameOf(kPatternsFileIndex)).fileName();
        SetFileNames(fileName.isEmpty() ? QStringLiteral("PATTERN.DAT") : fileName, 1, 0);
    }
    LoadPatternData();
}

KxPatterns::~KxPatterns()
{
    CleanUp(1);
}

void KxPatterns::LoadPatternData()
{
    LoadData(0);
    AddStandardPattern();
    SetModified(0);
}

void KxPatterns::AddStandardPattern()
{
    AddNewPattern(QStringLiteral("SOLID"), kBuiltIn);
    auto* standard = new KxPattern(QStringLiteral("STANDARD"));
    standard->SetComment(kxw::StringTable::Load(kPatternsStandardCommentId));
    standard->AddLine(QStringLiteral("0, 0,0, 0,1"));
    AddNewPattern(standard, kBuiltIn);
}

std::unique_ptr<KxPatterns> KxPatterns::CopyPatterns()
{
    auto copy = std::make_unique<KxPatterns>(0);
    copy->Copy(*this);
    copy->SetModified(0);
    copy->SetVisibilityModified(0);
    return copy;
}

// ---- Look-ups ---------------------------------------------------------------------------------------------

KxPattern* KxPatterns::GetPattern(const QString& name, int create, int scope)
{
    if (KxDataSet* set = GetDataSet(name, scope)) return PatternOfData(set->GetData());
    if (!create) return nullptr;
    if (m_missingCount == 0) ReportMissing(name);
    ++m_missingCount;
    KxPattern* pattern = AddNewPattern(name, GetDefaultScope(1));
    if (pattern) pattern->SetComment(kxw::StringTable::Load(kPatternsUnknownCommentId));
    return pattern;
}

void KxPatterns::ReportMissing(const QString& name)
{
    KxReports* reports = GetSilentMode() ? KxCoreServices::Get().GetReports(1) : nullptr;
    if (reports) {
        reports->WriteError(2, QStringLiteral("Pattern"), kxw::Format(kxw::StringTable::Load(kPatternsUnknownId), name));
        return;
    }
    InfoBox(QStringLiteral("Pattern"), kPatternsUnknownId, kPatternsInfoPicture, 0, kPatternsUnknownId, name);
}

KxPattern* KxPatterns::GetStandardPattern()
{
    return GetPattern(QStringLiteral("STANDARD"), 0, -1);
}

KxPattern* KxPatterns::SeekBestPattern(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return nullptr;
    KxDataSet* set = SeekBestDataSet(KxPattern::MakeDxfName(trimmed));
    return set ? PatternOfData(set->GetData()) : nullptr;
}

KxPattern* KxPatterns::AddNewPattern(const QString& name, int scope)
{
    auto* pattern = new KxPattern(name);
    pattern->SetComment(kxw::StringTable::Load(KxPattern::IsStandardName(name) ? kPatternsSolidCommentId
                                                                                 : kPatternsUnknownCommentId));
    return AddNewPattern(pattern, scope);
}

KxPattern* KxPatterns::AddNewPattern(KxPattern* pattern, int scope)
{
    const int target = scope < 0 ? GetDefaultScope(0) : scope;
    const QString name = pattern->GetName();
    const int added = target == kTemporary ? AddTempDataSet(name, pattern, 1) : AddDataSet(name, target, pattern, 1);
    if (added) return pattern;
    // The name is held in that scope already: that pattern stays.
    delete pattern;
    return PatternOfData(GetData(name, target));
}

int KxPatterns::GetDefaultScope(int withTemporary) const
{
    return withTemporary ? kTemporary : kLocal;
}

// ---- Data-set operations ----------------------------------------------------------------------------------

void KxPatterns::DeleteData(void* data)
{
    delete PatternOfData(data);
}

void* KxPatterns::CopyData(const void* data) const
{
    return KxPattern::CopyPattern(PatternOfData(data));
}

int KxPatterns::CompareData(const void* a, const void* b) const
{
    return PatternOfData(a)->CompareTo(*PatternOfData(b));
}

int KxPatterns::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    std::unique_ptr<KxPattern> pattern;
    QString text;
    for (;;) {
        if (file.Read(text, static_cast<uint64_t>(line), 0) < 0) {
            line = -1;
            break;
        }
        ++line;
        if (text.isEmpty()) continue;
        if (text.startsWith(u'[')) {
            if (pattern) {
                --line; // the next call opens the next pattern at this line
                break;
            }
            pattern = std::make_unique<KxPattern>(PatternsSectionName(text));
            continue;
        }
        if (pattern) pattern->AddLine(text);
    }
    // A file pattern named like a built-in is dropped: the built-in stays.
    if (!pattern || pattern->IsStandard()) return 0;
    set->SetName(pattern->GetName());
    set->SetData(pattern.release());
    return 1;
}

void KxPatterns::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    const KxPattern* pattern = PatternOfData(set->GetData());
    if (pattern->IsStandard()) return;
    if (!file.Write(u'[' + pattern->GetName() + u']', 0)) return;
    if (!file.Write(QStringLiteral("! ") + pattern->GetComment(), kPatternsKeepBlanks)) return;
    for (std::int64_t i = 0; i < pattern->GetLineCount(); ++i)
        if (!file.Write(pattern->GetLineString(i), kPatternsKeepBlanks)) return;
}
