#include "objects/KxSymbols.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "files/KxFile.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbolDC.h"
#include "platform/KxClock.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

namespace
{
const KxDataSetTableString kStringsSymbols[] = {
    {5307, "Der Block %s verweist auf den nicht gültig definierten oder nicht zum Import markierten Block %s. "
           "Daher wird der Block %s als Standardsymbol angelegt."},
    {5308, "Der Block %s referenziert sich selbst. Die Selbstreferenz wurde aus seiner Definition entfernt."},
    {5309, "Der Block %s enthält keine für ORTELA auswertbaren Elemente. Daher wurde ihm das Standardsymbol "
           "hinzugefügt."},
    {5310, "Der Block %s existiert bereits und wird deshalb nicht importiert."},
    {5351, "Fehler in Datei %s Zeile %Id: Bitte korrigieren Sie den Fehler und laden Sie die Symbole erneut."},
    {5352, "Das Symbol %s ist unbekannt.\n\nDas Symbol wird mit der Standarddarstellung temporär angelegt. Mit "
           "dem Symboleditor können Sie die Darstellung des Symbols anpassen.\n\nAlle weiteren unbekannten Symbole "
           "werden ebenso behandelt."},
    {5353, "Das neue Symbol %s verursacht eine (indirekte) Selbstreferenzierung im aktuellen Symbol %s.\nDas "
           "Symbol wird nicht zum aktuellen Symbol hinzugefügt!"},
    {5354, "Aktueller Vorgang: Laden der Symbole"},
    {5355, "Lade Symbole..."},
    {5356, "Importiere DXF Blöcke..."},
    {5357, "Eine in Symbol %s enthaltene Schraffurumgrenzung schneidet sich selbst."},
};

constexpr unsigned kSymbolsFileIndex = 1;
constexpr unsigned kSymbolsHelpId = 5350;
constexpr unsigned kSymbolsFileErrorId = 5351;
constexpr unsigned kSymbolsUnknownId = 5352;
constexpr unsigned kSymbolsLoadingId = 5355;
constexpr unsigned kSymbolsErrorPicture = 1090;
constexpr int kSymbolsKeepBlanks = 2;
/// Old-layout header numbers above this are an error.
constexpr long kSymbolsLargestNumber = 999;

/// The name of a "[name]" line: its section text made DXF-safe; "L" when empty or blank.
QString SymbolsSectionName(const QString& line)
{
    const QString name = KxSectionText(line);
    return name.trimmed().isEmpty() ? QStringLiteral("L") : KxLayer::MakeDxfName(name);
}

std::int64_t SymbolsTick()
{
    return kxw::Clock::Current().Milliseconds();
}
} // namespace

KXW_REGISTER_RESOURCES(KxSymbols)
{
    KxRegisterTableStrings(r, kStringsSymbols);
}

KxSymbols::KxSymbols(int load, KxFeedback* feedback) : KxDataSetTable(&KxSymbol::CopySymbol), m_pDC(new KxSymbolDC())
{
    SetFeedback(feedback);
    SetFileScopes();
    if (!load) return;
    NameScopeFiles(kSymbolsFileIndex);
    LoadSymbolData();
}

KxSymbols::KxSymbols(const void*) : KxDataSetTable(&KxSymbol::CopySymbol), m_pDC(new KxSymbolDC()) {}

KxSymbols::~KxSymbols()
{
    CleanUp(1);
    ReleaseSymbolDC();
}

int KxSymbols::IsOldFormat(int scope) const
{
    return scope >= 0 && scope < kFileScopeCount ? m_oldFormat[scope] : 0;
}

void KxSymbols::LoadSymbolData()
{
    const int anyOld = FindOldLayouts(m_oldFormat);
    LoadData(kSymbolsLoadingId);
    MakeBuiltInSymbols();
    // A file of the old layout is written in the current layout by the next save.
    SetModified(anyOld);
}

void KxSymbols::MakeBuiltInSymbols()
{
    for (int number = 1; number <= KxSymbol::kBuiltInCount; ++number) {
        AddBuiltIn(number);
        if (KxSymbol::HasCenter(number)) AddBuiltIn(-number);
    }
}

void KxSymbols::AddBuiltIn(int number)
{
    auto* symbol = new KxSymbol();
    symbol->SetNumber(number);
    symbol->SetSymbolDC(m_pDC);
    // A file symbol of a built-in name gives way to the built-in symbol, in every scope: one left in a
    // lower scope would still hide the built-in symbol.
    if (!ReplaceDataSetsOfKey(symbol->GetName(), kBuiltIn, symbol, 1)) delete symbol;
}

// ---- Look-ups ---------------------------------------------------------------------------------------------

KxSymbol* KxSymbols::FindVisible(const QString& name)
{
    if (kxw::IsTraceOn())
        kxw::Trace(QStringLiteral("KxSymbols.GetSymbol():  map size=%6d TickCount=%10Id Name=%s"),
                   static_cast<std::int64_t>(GetDataSets().size()), SymbolsTick(), name);
    KxDataSet* set = GetDataSet(name, -1);
    if (kxw::IsTraceOn())
        kxw::Trace(QStringLiteral("KxSymbols.GetSymbol(): Symbol searched  TickCount=%10Id"), SymbolsTick());
    return set ? ItemOf(set->GetData()) : nullptr;
}

KxSymbol* KxSymbols::GetSymbol(const QString& name, int create)
{
    if (KxSymbol* symbol = FindVisible(name)) return symbol;
    if (!create) return nullptr;
    if (!name.trimmed().isEmpty()) return AddNewSymbol(name, 1);
    return FindVisible(QString::number(KxSymbol::kPointNumber));
}

KxSymbol* KxSymbols::GetSymbol(int number)
{
    if (number < 0 && !KxSymbol::HasCenter(-number)) number = -number;
    KxDataSet* set = GetDataSet(QString::number(number), -1);
    return set ? ItemOf(set->GetData()) : nullptr;
}

KxSymbol* KxSymbols::SeekBestSymbol(const QString& name)
{
    QString trimmed = name;
    while (!trimmed.isEmpty() && trimmed.back().isSpace())
        trimmed.chop(1);
    if (trimmed.isEmpty()) return nullptr;
    KxDataSet* set = SeekBestDataSet(KxSymbol::MakeDxfName(trimmed));
    return set ? ItemOf(set->GetData()) : nullptr;
}

int KxSymbols::GetCount(int scope)
{
    if (scope < 0 || scope >= kScopeCount) return 0;
    int counts[kScopeCount] = {};
    KxData::GetCount(0, counts);
    return counts[scope];
}

KxSymbol* KxSymbols::HasNested(const KxSymbol* symbol)
{
    for (KxSymbol* candidate : AllItems())
        if (candidate->HasNested(symbol)) return candidate;
    return nullptr;
}

// ---- Changes ----------------------------------------------------------------------------------------------

KxSymbol* KxSymbols::AddNewSymbol(const QString& name, int message)
{
    if (kxw::IsTraceOn())
        kxw::Trace(QStringLiteral("KxSymbols.AddNewSymbol(): Start         TickCount=%10Id"), SymbolsTick());
    if (name.trimmed().isEmpty()) return nullptr;
    if (message) {
        if (m_placeholderCount == 0) TellUnknownName(QStringLiteral("Symbol"), kSymbolsHelpId, kSymbolsUnknownId, name);
        ++m_placeholderCount;
    }
    if (kxw::IsTraceOn())
        kxw::Trace(QStringLiteral("KxSymbols.AddNewSymbol(): Create symbol TickCount=%10Id"), SymbolsTick());
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 0);
    if (!e) return nullptr;
    KxDataSet* point = GetDataSet(QString::number(KxSymbol::kPointNumber), kBuiltIn);
    e->pResource = point ? point->GetData() : nullptr;
    KxDrawDesc::Slots(e)[3] = 1.0;
    // The layers are not made for this: a placeholder made while they are read stays on no layer.
    KxLayers* layers = KxCoreServices::Get().FindLayers();
    e->pLayer = layers ? layers->GetLayer(QString(), 0) : nullptr;
    auto* symbol = new KxSymbol(name);
    symbol->AddDrawItem(e, 1, &Feedback());
    symbol->SetSymbolDC(m_pDC);
    if (kxw::IsTraceOn())
        kxw::Trace(QStringLiteral("KxSymbols.AddNewSymbol():   size=%6d TickCount=%10Id Name=%s"),
                   static_cast<std::int64_t>(GetDataSets().size()), SymbolsTick(), name);
    if (!AddTempDataSet(name, symbol, 1)) {
        // A temporary symbol of the name exists already: that one stays.
        delete symbol;
        return ItemOf(GetData(name, kTemporary));
    }
    // Only this name's visibility changes; the whole table need not be looked at again.
    UpdateVisibilityOfKey(name);
    SetVisibilityModified(0);
    if (kxw::IsTraceOn())
        kxw::Trace(QStringLiteral("KxSymbols.AddNewSymbol(): Symbol added  TickCount=%10Id"), SymbolsTick());
    return symbol;
}

int KxSymbols::AddSymbol(KxSymbol* symbol, int scope)
{
    if (!symbol) return 0;
    if (kxw::IsTraceOn())
        kxw::Trace(QStringLiteral("KxSymbols.AddSymbol(): map size=%6d  TickCount=%10Id Name=%s"),
                   static_cast<std::int64_t>(GetDataSets().size()), SymbolsTick(), symbol->GetName());
    symbol->SetSymbolDC(m_pDC);
    if (scope < 0) scope = GetDefaultScope(0);
    if (scope == kTemporary) return AddTempDataSet(symbol->GetName(), symbol, 1);
    return AddDataSet(symbol->GetName(), scope, symbol, 1);
}

void KxSymbols::DeleteSymbol(KxSymbol* symbol)
{
    if (symbol) DeleteDataSet(symbol->GetName(), -1, 0);
}

void KxSymbols::DeleteSymbolsTillScope(const QStringList& names, int scope, std::vector<KxSymbol*>* removed)
{
    const int order[] = {kTemporary, kLocal, kRegional, kGlobal};
    for (const QString& name : names) {
        for (int from : order) {
            if (from != kTemporary && from < scope) break;
            KxDataSet* set = GetDataSet(name, from);
            if (!set) continue;
            // The symbol of the data set removed is handed over (not the one visible at that moment, which
            // may be another scope's and would be handed over twice).
            if (removed) removed->push_back(ItemOf(set->GetData()));
            DeleteDataSet(name, from, 0);
        }
    }
}

std::unique_ptr<KxSymbols> KxSymbols::CopySymbols()
{
    auto copy = std::make_unique<KxSymbols>(0);
    copy->Copy(*this);
    copy->m_expanded = m_expanded;
    std::copy(std::begin(m_oldFormat), std::end(m_oldFormat), std::begin(copy->m_oldFormat));
    copy->ExpandGeometry();
    copy->UpdateSymbolPointers();
    copy->SetVisibilityModified(0);
    copy->SetModified(0);
    return copy;
}

// ---- Data-set operations ----------------------------------------------------------------------------------

int KxSymbols::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    std::unique_ptr<KxSymbol> symbol(IsOldFormat(set->GetScope()) ? LoadOldFormat(file, line)
                                                                  : LoadCurrent(file, line));
    // A symbol without lines (or whose name was nothing but characters a name cannot hold) is left out.
    if (!symbol || symbol->GetKeptLines().isEmpty() || symbol->GetName().isEmpty()) return 0;
    symbol->SetSymbolDC(m_pDC);
    return PutLoaded(set, std::move(symbol));
}

KxSymbol* KxSymbols::LoadCurrent(KxFile& file, int64_t& line)
{
    return ReadBracketSection(
        file, line, [](const QString& text) { return new KxSymbol(SymbolsSectionName(text)); },
        [](KxSymbol& symbol, const QString& text) {
            if (!text.startsWith(u'!')) symbol.AddMetaString(text);
        });
}

KxSymbol* KxSymbols::LoadOldFormat(KxFile& file, int64_t& line)
{
    return ReadSection(
        file, line, [](const QString& text) { return KxOldLayoutHeaderNumber(text, KxSymbol::kBuiltInCount) != 0; },
        [this, &file, &line](const QString& text) -> KxSymbol* {
            const long number = KxOldLayoutHeaderNumber(text, KxSymbol::kBuiltInCount);
            if (number > kSymbolsLargestNumber) {
                // No symbol for this header; its lines are skipped, as no symbol is open.
                Feedback().Ask(QStringLiteral("Symbol"), kSymbolsHelpId, kSymbolsErrorPicture, 1, kSymbolsFileErrorId,
                               file.GetName(), static_cast<std::int64_t>(line - 1));
                return nullptr;
            }
            return new KxSymbol(QString::number(number));
        },
        [](KxSymbol& symbol, const QString& text) { symbol.AddMetaString(text); });
}

void KxSymbols::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    const KxSymbol* symbol = ItemOf(set->GetData());
    if (symbol->IsInternal()) return;
    file.Write(u'[' + symbol->GetName() + u']', 0);
    if (!m_expanded) {
        for (const QString& text : symbol->GetKeptLines())
            file.Write(text, kSymbolsKeepBlanks);
        return;
    }
    KxDrawBase::SaveMetaFile(&file, symbol->GetDrawItems(), nullptr, 1.0, 1, 0, 0, 0, Feedback());
}

// ---- Drawing context --------------------------------------------------------------------------------------

void KxSymbols::SetSymbolDC(KxSymbolDC* dc)
{
    if (dc == m_pDC) return;
    ReleaseSymbolDC();
    m_pDC = dc;
    for (KxSymbol* symbol : AllItems())
        symbol->SetSymbolDC(dc);
}

void KxSymbols::ReleaseSymbolDC()
{
    if (m_ownsDC) delete m_pDC;
    m_pDC = nullptr;
    m_ownsDC = 0;
}

kxw::DC* KxSymbols::GetDC() const
{
    return m_pDC ? m_pDC->GetDC() : nullptr;
}

void KxSymbols::SetDC(kxw::DC* dc, int crossPoints)
{
    if (m_pDC) m_pDC->SetDC(dc, crossPoints);
}
