#include "drawing/KxDrawBase.h"

#include "app/KxCoreServices.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxInvalidArgument.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

KxDrawBase::KxDrawBase()
{
    UpdateLayers();
    m_pDrawFonts = KxCoreServices::Get().GetDrawFonts();
    m_pLineTypes = KxCoreServices::Get().GetLineTypes();
    Init();
}

KxDrawBase::~KxDrawBase()
{
    DeleteContents(1);
}

void KxDrawBase::LoadViewParams(const QString&) {}

void KxDrawBase::LoadMetaDatum(const QString&) {}

void KxDrawBase::SetElements(tagDRAWDESC* head)
{
    m_pFirst = head;
    m_pLast = head;
    while (m_pLast && m_pLast->pNext)
        m_pLast = m_pLast->pNext;
}

void KxDrawBase::Clear(int free)
{
    if (free) DeleteDrawItems(m_pFirst, 1);
    m_pFirst = nullptr;
    m_pLast = nullptr;
    FreeSymbolSort();
}

void KxDrawBase::DeleteContents(int withImages)
{
    DeleteDrawItems(m_pFirst, withImages);
    m_pFirst = nullptr;
    m_pLast = nullptr;
    FreeSymbolSort();
    FreePolyBuffer();
    m_rcClip.SetRectEmpty();
    DeletePendingLayer();
    m_pCurLayer = nullptr;
}

void KxDrawBase::RemoveItems(unsigned type)
{
    tagDRAWDESC* e = m_pFirst;
    m_pFirst = nullptr;
    m_pLast = nullptr;
    while (e) {
        tagDRAWDESC* next = e->pNext;
        if (e->nType == type) {
            std::free(e);
        } else {
            e->pPrev = m_pLast;
            e->pNext = nullptr;
            (m_pLast ? m_pLast->pNext : m_pFirst) = e;
            m_pLast = e;
        }
        e = next;
    }
    // The sort array may point at freed records.
    FreeSymbolSort();
}

std::int64_t KxDrawBase::SortSymbols(unsigned type)
{
    if (!m_pSort.empty()) return static_cast<std::int64_t>(m_pSort.size());
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext)
        if (type == 0 || e->nType == type) m_pSort.push_back(e);
    // Stable, so that of equal first coordinates the element earlier in the list comes first.
    std::stable_sort(m_pSort.begin(), m_pSort.end(), [](const tagDRAWDESC* a, const tagDRAWDESC* b) {
        return KxDrawDesc::Slots(a)[0] < KxDrawDesc::Slots(b)[0];
    });
    return static_cast<std::int64_t>(m_pSort.size());
}

void KxDrawBase::FreeSymbolSort()
{
    m_pSort.clear();
    m_pSort.shrink_to_fit();
}

int KxDrawBase::QuickComp(double value, std::int64_t index) const
{
    const double x = KxDrawDesc::Slots(m_pSort[static_cast<std::size_t>(index)])[0];
    if (std::fabs(value - x) <= 1e-5) return 0;
    return value < x ? -1 : 1;
}

void KxDrawBase::RemoveRedundant(unsigned type, KxFeedback* progress)
{
    constexpr double kSame = 1e-4;
    if (progress) {
        progress->Progress(QStringLiteral("..."));
        progress->Progress(0.0);
    }
    FreeSymbolSort();
    const std::int64_t n = SortSymbols(type);
    const double total = static_cast<double>(n) * (static_cast<double>(n) / 2.0 + 1.0);
    std::int64_t comparisons = 0;
    bool cancelled = false;
    for (std::int64_t i = 0; i < n && !cancelled; ++i) {
        const tagDRAWDESC* a = m_pSort[static_cast<std::size_t>(i)];
        if (a->nType == kDrawNone) continue;
        const double x = KxDrawDesc::Slots(a)[0];
        for (std::int64_t j = i + 1; j < n; ++j) {
            tagDRAWDESC* b = m_pSort[static_cast<std::size_t>(j)];
            const double bx = KxDrawDesc::Slots(b)[0];
            if (bx > x + kSame) break;
            if (b->nType == a->nType && std::fabs(bx - x) < kSame && IsEqualElement(a, b, nullptr, kSame))
                b->nType = kDrawNone;
            if (++comparisons % 500 == 0 && progress &&
                !progress->Progress(static_cast<double>(comparisons) / total * 100.0)) {
                cancelled = true;
                break;
            }
        }
    }
    RemoveItems(kDrawNone);
    FreeSymbolSort();
    if (progress) progress->EndProgress();
}

int KxDrawBase::HasTextWithAlign(int align) const
{
    for (const tagDRAWDESC* e = m_pFirst; e; e = e->pNext)
        if (e->nType == kDrawText && static_cast<int>(e->nInfo) == align) return 1;
    return 0;
}

void KxDrawBase::SetName(const QString& name)
{
    m_strName = name.isNull() ? QStringLiteral(" ") : name;
}

KxPeephole* KxDrawBase::GetPeephole(std::int64_t index) const
{
    if (index < 0 || index >= GetPeepholeCount())
        throw kx::InvalidArgument("KxDrawBase::GetPeephole: index out of range");
    return m_arrPeepholes[static_cast<std::size_t>(index)];
}

std::int64_t KxDrawBase::GetPeepholeIndex(const KxPeephole* peephole) const
{
    const auto it = std::find(m_arrPeepholes.begin(), m_arrPeepholes.end(), peephole);
    return it == m_arrPeepholes.end() ? -1 : static_cast<std::int64_t>(it - m_arrPeepholes.begin());
}
