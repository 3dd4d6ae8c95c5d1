#include "objects/KxSymbol.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "files/KxData.h"
#include "objects/KxLayer.h"
#include "objects/KxSymbols.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace
{
constexpr unsigned kSymbolHelpId = 5350;
constexpr unsigned kSymbolStopPicture = 1085;
constexpr unsigned kSymbolSelfReferenceId = 5353;

const KxSymbol* SymbolOfItem(const tagDRAWDESC* e)
{
    return e->nType == kDrawSymbol ? static_cast<const KxSymbol*>(e->pResource) : nullptr;
}

/// The shapes a built-in symbol is drawn from (by magnitude); up to two numbers, 0 for none.
struct SymbolNestedRow
{
    int from;
    int to;
    int nested[2];
};

const SymbolNestedRow kSymbolNestedRows[] = {
    {30, 30, {2, 0}},  {31, 31, {3, 0}},  {32, 32, {4, 0}},   {34, 34, {33, 0}}, {36, 36, {35, 0}},
    {38, 38, {5, 0}},  {39, 39, {5, 6}},  {40, 40, {5, 7}},   {41, 41, {5, 8}},  {42, 42, {6, 8}},
    {45, 45, {1, 7}},  {76, 76, {1, 7}},  {46, 47, {9, 0}},   {51, 52, {9, 0}},  {48, 48, {9, 10}},
    {49, 49, {9, 11}}, {50, 50, {9, 12}}, {53, 53, {9, 21}},  {54, 54, {9, 53}}, {55, 60, {13, 0}},
    {62, 62, {13, 15}}, {63, 63, {14, 16}}, {64, 65, {25, 0}}, {66, 66, {25, 26}}, {67, 67, {25, 27}},
    {68, 68, {1, 25}}, {69, 69, {1, 27}}, {72, 72, {1, 21}},  {73, 73, {1, 0}},  {81, 81, {1, 0}},
    {74, 74, {1, 3}},  {75, 75, {1, 5}},  {77, 77, {1, 9}},   {78, 78, {1, 11}}, {79, 79, {1, 13}},
    {80, 80, {1, 15}}, {95, 95, {28, 0}}, {98, 98, {21, 0}},
};

const SymbolNestedRow* SymbolNestedRowOf(int magnitude)
{
    for (const SymbolNestedRow& row : kSymbolNestedRows)
        if (magnitude >= row.from && magnitude <= row.to) return &row;
    return nullptr;
}

/// A user-defined symbol is a point when all its items are symbol items of points. A symbol met again on
/// the way (a cycle) adds nothing that is not a point.
bool SymbolIsPointWalk(const KxSymbol* symbol, std::set<const KxSymbol*>& path)
{
    if (symbol->IsInternal()) return std::abs(symbol->GetNumber()) == KxSymbol::kPointNumber;
    if (!path.insert(symbol).second) return true;
    bool point = true;
    for (const tagDRAWDESC* e = symbol->GetDrawItems(); e && point; e = e->pNext) {
        const KxSymbol* nested = SymbolOfItem(e);
        point = nested && SymbolIsPointWalk(nested, path);
    }
    path.erase(symbol);
    return point;
}
} // namespace

KxSymbol::KxSymbol() = default;

KxSymbol::KxSymbol(const QString& name) : m_name(name) {}

KxSymbol::~KxSymbol()
{
    KxDrawBase::DeleteDrawItems(m_pItems, 1);
}

void KxSymbol::SetNumber(int number)
{
    m_number = number;
    m_name = QString::number(number);
    const int magnitude = std::abs(number);
    if (magnitude < 1 || magnitude > kBuiltInCount) return;
    m_box = GetBuiltInBox(magnitude);
    m_boxDirty = 0;
}

int KxSymbol::IsPoint() const
{
    std::set<const KxSymbol*> path;
    return SymbolIsPointWalk(this, path) ? 1 : 0;
}

// ---- Draw items ---------------------------------------------------------------------------------------

int KxSymbol::AddDrawItem(tagDRAWDESC* chain, int check, KxFeedback* feedback)
{
    if (!chain) return 0;
    for (const tagDRAWDESC* e = chain; check && e; e = e->pNext) {
        const KxSymbol* referred = SymbolOfItem(e);
        if (!referred || !CheckSelfReference(referred, this)) continue;
        KxFeedback& ask = feedback ? *feedback : KxFeedback::Silent();
        ask.Ask(QStringLiteral("Symbol"), kSymbolHelpId, kSymbolStopPicture, 0, kSymbolSelfReferenceId,
                referred->GetName(), m_name);
        return 0;
    }
    tagDRAWDESC* last = m_pItems;
    while (last && last->pNext)
        last = last->pNext;
    if (last)
        last->pNext = chain;
    else
        m_pItems = chain;
    chain->pPrev = last;
    m_boxDirty = 1;
    return 1;
}

int KxSymbol::DeleteDrawItem(tagDRAWDESC* item)
{
    tagDRAWDESC* previous = nullptr;
    for (tagDRAWDESC* e = m_pItems; e; previous = e, e = e->pNext) {
        if (e != item) continue;
        if (previous)
            previous->pNext = e->pNext;
        else
            m_pItems = e->pNext;
        if (e->pNext) e->pNext->pPrev = previous;
        e->pNext = nullptr;
        KxDrawBase::DeleteDrawItems(e, 1);
        m_boxDirty = 1;
        return 1;
    }
    return 0;
}

void KxSymbol::DeleteDrawItems()
{
    KxDrawBase::DeleteDrawItems(m_pItems, 1);
    m_pItems = nullptr;
    m_boxDirty = 1;
}

// ---- Nesting ------------------------------------------------------------------------------------------

int KxSymbol::HasNested(const KxSymbol* other) const
{
    if (IsInternal()) return 0;
    for (const tagDRAWDESC* e = m_pItems; e; e = e->pNext)
        if (SymbolOfItem(e) == other && other) return 1;
    return 0;
}

std::int64_t KxSymbol::GetNestedSymbols(std::vector<KxSymbol*>* list) const
{
    if (!list) return 0;
    std::vector<const KxSymbol*> path;
    return CollectNested(list, path);
}

std::int64_t KxSymbol::CollectNested(std::vector<KxSymbol*>* list, std::vector<const KxSymbol*>& path) const
{
    // A symbol that is already being walked further up is listed by its caller but not entered again.
    if (std::find(path.begin(), path.end(), this) != path.end()) return 0;
    path.push_back(this);
    const std::size_t start = list->size();
    if (!IsInternal()) {
        for (const tagDRAWDESC* e = m_pItems; e; e = e->pNext) {
            auto* nested = const_cast<KxSymbol*>(SymbolOfItem(e));
            if (!nested) continue;
            list->push_back(nested);
            nested->CollectNested(list, path);
        }
    } else if (const SymbolNestedRow* row = SymbolNestedRowOf(std::abs(m_number))) {
        KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
        for (int number : row->nested)
            if (KxSymbol* shape = number && symbols ? symbols->GetSymbol(number) : nullptr) list->push_back(shape);
        // Then the shapes of those shapes. Each shape's own walk is complete already, so the entries it
        // appends are not walked again (which, through a cycle, would let the list grow without end).
        const std::size_t shapes = list->size();
        for (std::size_t i = start; i < shapes; ++i)
            (*list)[i]->CollectNested(list, path);
    }
    path.pop_back();
    return static_cast<std::int64_t>(list->size() - start);
}

int KxSymbol::CheckSelfReference(const KxSymbol* symbol, const KxSymbol* target)
{
    if (!symbol) return 0;
    if (!target)
        target = symbol;
    else if (symbol == target)
        return 1;
    std::vector<const KxSymbol*> visited;
    return ReachesTarget(symbol, target, visited);
}

int KxSymbol::ReachesTarget(const KxSymbol* symbol, const KxSymbol* target, std::vector<const KxSymbol*>& visited)
{
    // Each symbol is searched once, so that a cycle elsewhere among the symbols cannot make this run for ever.
    if (std::find(visited.begin(), visited.end(), symbol) != visited.end()) return 0;
    visited.push_back(symbol);
    for (const tagDRAWDESC* e = symbol->m_pItems; e; e = e->pNext) {
        const KxSymbol* referred = SymbolOfItem(e);
        if (!referred || referred->IsInternal()) continue;
        if (referred == target || ReachesTarget(referred, target, visited)) return 1;
    }
    return 0;
}

// ---- Copies, comparison, names ------------------------------------------------------------------------

KxSymbol* KxSymbol::CopySymbol(const KxSymbol* symbol)
{
    if (!symbol) return nullptr;
    auto* copy = new KxSymbol(symbol->m_name);
    copy->m_number = symbol->m_number;
    copy->m_pSymbolDC = symbol->m_pSymbolDC;
    copy->m_box = symbol->m_box;
    copy->m_boxDirty = symbol->m_boxDirty;
    for (const tagDRAWDESC* e = symbol->m_pItems; e; e = e->pNext) {
        tagDRAWDESC* item = KxDrawBase::CopyElement(e, 1);
        if (!item) {
            delete copy;
            return nullptr;
        }
        item->pNext = nullptr;
        item->pPrev = nullptr;
        if (!copy->AddDrawItem(item, 1)) KxDrawBase::DeleteDrawItems(item, 1);
    }
    return copy;
}

int KxSymbol::CompareTo(const KxSymbol& other) const
{
    const int names = KxData::CompareKeys(m_name, other.m_name, 1);
    if (names != 0) return names;
    // Layers and line types are not compared, symbol items by the names of their symbols (below), so that a
    // copy bound to another table compares equal.
    const int modes[4] = {-1, -1, -1, 1};
    if (!KxDrawBase::IsEqual(m_pItems, other.m_pItems, modes, 1e-4)) return -1;
    for (const tagDRAWDESC *a = m_pItems, *b = other.m_pItems; a && b; a = a->pNext, b = b->pNext) {
        const KxSymbol* sa = SymbolOfItem(a);
        const KxSymbol* sb = SymbolOfItem(b);
        if ((sa == nullptr) != (sb == nullptr)) return -1;
        if (sa && KxData::CompareKeys(sa->GetName(), sb->GetName(), 1) != 0) return -1;
    }
    return 0;
}

QString KxSymbol::MakeDxfName(const QString& name)
{
    return name.trimmed().isEmpty() ? QStringLiteral("SYMBOL") : KxLayer::MakeDxfName(name);
}
