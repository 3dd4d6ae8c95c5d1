/*
 * Fills the hatch-pattern table from its files and answers look-ups by name. Construction with
 * load runs LoadPatternData, which reads the sections through LoadDataSet and then adds the
 * built-ins; SaveDataSet leaves the built-ins out. Patterns made here enter through the
 * AddNewPattern pair, which takes ownership, while file patterns go to PutLoaded. GetPattern can
 * make a placeholder for a missing name and counts it in m_missingCount, which also decides
 * whether the user is told.
 */
#include "objects/KxPatterns.h"

#include "app/KxCoreServices.h"
#include "files/KxFile.h"
#include "objects/KxPattern.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
const KxDataSetTableString kStringsPatterns[] = {
    {5150, "Das Flächenmuster %s ist unbekannt.\n\nDas Muster wird mit der Standarddarstellung SOLID temporär "
           "angelegt. Mit dem Editor für Flächenmuster können Sie die Darstellung des Musters ändern.\n\nAlle "
           "weiteren unbekannten Muster werden ebenso behandelt."},
    {5151, "Gleichmäßige Farbfüllung"},
    {5152, "Unbekanntes Flächenmuster"},
    {5153, "Waagrechte Schraffen 1 cm"},
};

constexpr unsigned kPatternsFileIndex = 26;
constexpr unsigned kPatternsUnknownId = 5150;
constexpr unsigned kPatternsSolidCommentId = 5151;
constexpr unsigned kPatternsUnknownCommentId = 5152;
constexpr unsigned kPatternsStandardCommentId = 5153;
constexpr int kPatternsKeepBlanks = 2;

/// The name of a "[name]" line: its section text made DXF-safe (the pattern's rule), "L" when it is blank or
/// nothing is left of it.
QString PatternsSectionName(const QString& line)
{
    const QString name = KxSectionText(line);
    // The blank test must come first, since MakeDxfName turns a blank name into "HATCH": "[ ]"
    // would then open a pattern HATCH instead of L.
    const QString converted = name.trimmed().isEmpty() ? QString() : KxPattern::MakeDxfName(name);
    return converted.isEmpty() ? QStringLiteral("L") : converted;
}
} // namespace

KXW_REGISTER_RESOURCES(KxPatterns)
{
    KxRegisterTableStrings(r, kStringsPatterns);
}

KxPatterns::KxPatterns(int load, KxFeedback* feedback) : KxDataSetTable(&KxPattern::CopyPattern)
{
    SetFeedback(feedback);
    SetFileScopes();
    // Without load the table gets no file names and no built-ins; CopyPatterns starts from this
    // state and takes everything from its source.
    if (!load) return;
    // Without a configured name the files are PATTERN.DAT.
    NameScopeFiles(kPatternsFileIndex, QStringLiteral("PATTERN.DAT"));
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
    // Angle 0, origin 0/0, offset 0/1: undashed horizontal lines one unit apart. AddLine drops
    // invalid text silently, and without a family STANDARD would become a solid fill.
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
    if (KxDataSet* set = GetDataSet(name, scope)) return ItemOf(set->GetData());
    if (!create) return nullptr;
    // The string is its own help id.
    if (m_missingCount == 0) TellUnknownName(QStringLiteral("Pattern"), kPatternsUnknownId, kPatternsUnknownId, name);
    // Raised after the test above, so only the first miss is reported. A later look-up of the
    // visible name finds the placeholder, but one limited to another scope misses and counts
    // again.
    ++m_missingCount;
    KxPattern* pattern = AddNewPattern(name, GetDefaultScope(1));
    if (pattern) pattern->SetComment(kxw::StringTable::Load(kPatternsUnknownCommentId));
    return pattern;
}

KxPattern* KxPatterns::GetStandardPattern()
{
    return GetPattern(QStringLiteral("STANDARD"), 0, -1);
}

KxPattern* KxPatterns::SeekBestPattern(const QString& name)
{
    const QString trimmed = name.trimmed();
    // MakeDxfName would give "HATCH" for a blank name, and the search could then answer an
    // unrelated pattern.
    if (trimmed.isEmpty()) return nullptr;
    KxDataSet* set = SeekBestDataSet(KxPattern::MakeDxfName(trimmed));
    return set ? ItemOf(set->GetData()) : nullptr;
}

KxPattern* KxPatterns::AddNewPattern(const QString& name, int scope)
{
    auto* pattern = new KxPattern(name);
    pattern->SetComment(
        kxw::StringTable::Load(KxPattern::IsStandardName(name) ? kPatternsSolidCommentId : kPatternsUnknownCommentId));
    return AddNewPattern(pattern, scope);
}

// Callers must go on with the returned pointer: on a duplicate name the pattern passed in is
// already freed.
KxPattern* KxPatterns::AddNewPattern(KxPattern* pattern, int scope)
{
    const int target = scope < 0 ? GetDefaultScope(0) : scope;
    const QString name = pattern->GetName();
    const int added = target == kTemporary ? AddTempDataSet(name, pattern, 1) : AddDataSet(name, target, pattern, 1);
    if (added) return pattern;
    // The name is held in that scope already: that pattern stays.
    delete pattern;
    return ItemOf(GetData(name, target));
}

int KxPatterns::GetDefaultScope(int withTemporary) const
{
    return withTemporary ? kTemporary : kLocal;
}

// ---- Data-set operations ----------------------------------------------------------------------------------

int KxPatterns::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    // The first function makes the pattern from the section's head line, the second feeds it the
    // lines that follow. AddLine ignores invalid families, so a section without a valid one loads
    // as a solid pattern.
    std::unique_ptr<KxPattern> pattern(ReadBracketSection(
        file, line, [](const QString& text) { return new KxPattern(PatternsSectionName(text)); },
        [](KxPattern& pattern, const QString& text) { pattern.AddLine(text); }));
    // A file pattern named like a built-in is dropped: the built-in stays.
    if (pattern && pattern->IsStandard()) return 0;
    return PutLoaded(set, std::move(pattern));
}

void KxPatterns::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    const KxPattern* pattern = ItemOf(set->GetData());
    if (pattern->IsStandard()) return;
    if (!file.Write(u'[' + pattern->GetName() + u']', 0)) return;
    if (!file.Write(QStringLiteral("! ") + pattern->GetComment(), kPatternsKeepBlanks)) return;
    // A family without dashes is written with a trailing separator, as in "0., 0., 0., 0., 1., ";
    // the parser stops at the empty item behind it and reads the same five numbers.
    for (std::int64_t i = 0; i < pattern->GetLineCount(); ++i)
        if (!file.Write(pattern->GetLineString(i), kPatternsKeepBlanks)) return;
}
