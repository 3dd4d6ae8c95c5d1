/*
 * Keeps one line pattern: its name, number, period and an owned chain of draw items, which can
 * refer to other line types in turn. Because of these references, AddDrawItem searches a new chain
 * and refuses it if it leads back to this type. Comparing and copying work on the same chain,
 * while the device context is only a borrowed pointer.
 */
#include "objects/KxLineType.h"

#include "drawing/KxDrawBase.h"
#include "files/KxData.h"
#include "objects/KxLayer.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <set>

namespace
{
constexpr unsigned kLineTypeSelfReferenceId = 5372;
constexpr unsigned kLineTypeHelpId = 5370;
constexpr unsigned kLineTypeStopPicture = 1085;

// The type test must come before the cast, since pResource holds other kinds of objects for other
// items, such as a symbol.
const KxLineType* LineTypeOfItem(const tagDRAWDESC* e)
{
    return KxDrawDesc::IsLine(e->nType) ? static_cast<const KxLineType*>(e->pResource) : nullptr;
}

/// Searches the line types that `type` refers to for `target`, each type visited once, so that a cycle
/// elsewhere in the table cannot make the search run for ever.
bool LineTypeRefersTo(const KxLineType* type, const KxLineType* target, std::set<const KxLineType*>& visited)
{
    if (!visited.insert(type).second) return false;
    for (const tagDRAWDESC* e = type->GetDrawItems(); e; e = e->pNext) {
        const KxLineType* referred = LineTypeOfItem(e);
        if (!referred) continue;
        // The target is compared before the visited set is asked, so a path back to the starting
        // type is found although that type was entered first.
        if (referred == target || LineTypeRefersTo(referred, target, visited)) return true;
    }
    return false;
}
} // namespace

KxLineType::KxLineType() = default;

KxLineType::KxLineType(const QString& name, double period) : m_name(name), m_period(period) {}

KxLineType::~KxLineType()
{
    DeleteDrawItems();
}

// This also replaces the name, which is the key in the table, so it has to be called before the
// type is added there.
void KxLineType::SetNumber(int number)
{
    m_number = number;
    m_name = QString::number(number);
}

void KxLineType::DeleteDrawItems()
{
    KxDrawBase::DeleteDrawItems(m_pItems, 1);
    m_pItems = nullptr;
}

// Without a target the question is whether the type reaches itself; with one, whether it is the
// target or reaches it.
int KxLineType::CheckSelfReference(const KxLineType* type, const KxLineType* target)
{
    if (!type) return 0;
    if (!target)
        target = type;
    else if (type == target)
        return 1;
    std::set<const KxLineType*> visited;
    return LineTypeRefersTo(type, target, visited) ? 1 : 0;
}

// On 1 the chain belongs to this type and is freed with it. On 0 nothing was linked and the caller
// still owns the chain. The whole chain is tested before the first link changes, so a refusal
// leaves the existing items untouched.
int KxLineType::AddDrawItem(tagDRAWDESC* chain, KxFeedback* feedback)
{
    if (!chain) return 0;
    for (const tagDRAWDESC* e = chain; e; e = e->pNext) {
        const KxLineType* referred = LineTypeOfItem(e);
        if (!referred || (referred != this && !CheckSelfReference(referred, this))) continue;
        KxFeedback& ask = feedback ? *feedback : KxFeedback::Silent();
        ask.Ask(QStringLiteral("LineType"), kLineTypeHelpId, kLineTypeStopPicture, 0, kLineTypeSelfReferenceId,
                referred->GetName(), m_name);
        return 0;
    }
    tagDRAWDESC* last = m_pItems;
    while (last && last->pNext)
        last = last->pNext;
    if (last) {
        last->pNext = chain;
        chain->pPrev = last;
    } else {
        m_pItems = chain;
        chain->pPrev = nullptr;
    }
    return 1;
}

// Only the name comparison gives an order. Differences in period or items return -1 in both
// directions, so beyond the names the result says just equal or unequal. Periods of 0.5 and
// 0.50005 count as equal, 0.5 and 0.5002 do not.
int KxLineType::CompareTo(const KxLineType& other) const
{
    const int names = KxData::CompareKeys(m_name, other.m_name, 1);
    if (names != 0) return names;
    if (std::fabs(m_period - other.m_period) > 1e-4) return -1;
    // Layers and line types by their names, so that a copy bound to other tables compares equal.
    const int modes[4] = {1, 1, 2, 0};
    if (!KxDrawBase::IsEqual(m_pItems, other.m_pItems, modes, 1e-4)) return -1;
    for (const tagDRAWDESC *a = m_pItems, *b = other.m_pItems; a && b; a = a->pNext, b = b->pNext) {
        const KxLineType* ta = LineTypeOfItem(a);
        const KxLineType* tb = LineTypeOfItem(b);
        if ((ta == nullptr) != (tb == nullptr)) return -1;
        if (ta && KxData::CompareKeys(ta->GetName(), tb->GetName(), 1) != 0) return -1;
    }
    return 0;
}

KxLineType* KxLineType::CopyLineType(const KxLineType* type)
{
    if (!type) return nullptr;
    auto* copy = new KxLineType(type->m_name, type->m_period);
    // Set directly, because SetNumber would overwrite the copied name.
    copy->m_number = type->m_number;
    // The copy shares the source's device context until its own table sets another.
    copy->m_pLineTypeDC = type->m_pLineTypeDC;
    if (type->m_pItems) {
        copy->m_pItems = KxDrawBase::CopyElementList(type->m_pItems);
        if (!copy->m_pItems) {
            delete copy;
            return nullptr;
        }
    }
    return copy;
}

QString KxLineType::MakeDxfName(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("LINE") : KxLayer::MakeDxfName(name);
}
