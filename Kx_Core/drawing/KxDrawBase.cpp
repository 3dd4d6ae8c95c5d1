#include "drawing/KxDrawBase.h"

#include "app/KxCoreServices.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxInvalidArgument.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

KxDrawBase::KxDrawBase()
{
    // The application's tables, so that a drawing made outside a document reads its symbols and line types
    // as a document's does; the symbol table is taken when it is first needed (GetSymbols).
    UpdateLayers();
    m_pDrawFonts = Services().GetDrawFonts();
    m_pLineTypes = Services().GetLineTypes();
    Init();
}

KxDrawBase::~KxDrawBase()
{
    DeleteContents(1);
}

KxCoreServices& KxDrawBase::Services() const
{
    return KxCoreServices::Get();
}

KxSymbols* KxDrawBase::GetSymbols() const
{
    return m_bAppSymbols ? Services().GetSymbols() : m_pSymbols;
}

void KxDrawBase::SetSymbols(KxSymbols* symbols)
{
    m_pSymbols = symbols;
    m_bAppSymbols = 0;
}

void KxDrawBase::LoadViewParams(const QString&) {}

void KxDrawBase::LoadMetaDatum(const QString&) {}

void KxDrawBase::SetElements(tagDRAWDESC* head)
{
    ++m_nEditStamp;
    m_pFirst = head;
    m_pLast = head;
    while (m_pLast && m_pLast->pNext)
        m_pLast = m_pLast->pNext;
}

void KxDrawBase::Clear(int free)
{
    ++m_nEditStamp;
    if (free) DeleteDrawItems(m_pFirst, 1);
    m_pFirst = nullptr;
    m_pLast = nullptr;
    FreeSymbolSort();
}

void KxDrawBase::DeleteContents(int withImages)
{
    ++m_nEditStamp;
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
    ++m_nEditStamp;
    tagDRAWDESC* e = m_pFirst;
    m_pFirst = nullptr;
    m_pLast = nullptr;
    while (e) {
        tagDRAWDESC* next = e->pNext;
        if (e->nType == type) {
            FreeElement(e);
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
    // Sorted by (first coordinate, list position): of equal first coordinates the element earlier in the list
    // comes first, as a stable sort would give, without reading the records again while sorting.
    std::vector<std::pair<double, std::size_t>> keys;
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext)
        if (type == 0 || e->nType == type) {
            keys.emplace_back(KxDrawDesc::Slots(e)[0], m_pSort.size());
            m_pSort.push_back(e);
        }
    std::sort(keys.begin(), keys.end());
    std::vector<tagDRAWDESC*> sorted(m_pSort.size());
    for (std::size_t k = 0; k < keys.size(); ++k)
        sorted[k] = m_pSort[keys[k].second];
    m_pSort.swap(sorted);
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

namespace kxdrawbase
{
/// An element that is compared through both coordinates: the cell of its first coordinate, its second
/// coordinate and its rank in the order of the first.
struct RedundantCandidate
{
    std::int64_t cell = 0;
    double y = 0.0;
    std::int64_t rank = 0;
    bool operator<(const RedundantCandidate& other) const
    {
        if (cell != other.cell) return cell < other.cell;
        if (y != other.y) return y < other.y;
        return rank < other.rank;
    }
};

/// Coordinates beyond this are found through the first coordinate alone.
constexpr double kCellLimit = 1e12;

/// True when IsEqualElement compares the second slot within the tolerance (symbols, texts, lines with a
/// vertex) and both coordinates can be put into cells.
bool ComparesSecond(const tagDRAWDESC* e)
{
    const bool second = e->nType == kDrawSymbol || e->nType == kDrawText ||
                        (KxDrawDesc::IsLine(e->nType) && KxDrawDesc::VertexCount(e) > 0);
    if (!second) return false;
    const double* d = KxDrawDesc::Slots(e);
    return std::isfinite(d[0]) && std::isfinite(d[1]) && std::fabs(d[0]) < kCellLimit && std::fabs(d[1]) < kCellLimit;
}

/// The cell of a first coordinate: four tolerances wide, so that a later element of the window lies in the
/// same cell or the next one.
std::int64_t Cell(double x, double tolerance)
{
    return static_cast<std::int64_t>(std::floor(x / (4.0 * tolerance)));
}
} // namespace kxdrawbase

void KxDrawBase::RemoveRedundant(unsigned type, KxFeedback* progress)
{
    using kxdrawbase::RedundantCandidate;
    constexpr double kSame = 1e-4;
    if (progress) {
        progress->Progress(QStringLiteral("..."));
        progress->Progress(0.0);
    }
    FreeSymbolSort();
    // The elements in the order SortSymbols gives, as (first coordinate, list position) keys, so that the
    // window of each element is found without reading the records; a record is read only when it is a
    // candidate.
    // What the sorted walks need of each record is taken in list order, which reads the records forwards.
    std::vector<tagDRAWDESC*> items;
    std::vector<char> itemGone;
    std::vector<char> itemPlanar;
    std::vector<double> itemY;
    std::vector<std::pair<double, std::size_t>> keys;
    bool marked = false;
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        marked = marked || e->nType == kDrawNone;
        if (type != 0 && e->nType != type) continue;
        keys.emplace_back(KxDrawDesc::Slots(e)[0], items.size());
        items.push_back(e);
        itemGone.push_back(e->nType == kDrawNone ? 1 : 0);
        const bool planar = kxdrawbase::ComparesSecond(e);
        itemPlanar.push_back(planar ? 1 : 0);
        itemY.push_back(planar ? KxDrawDesc::Slots(e)[1] : 0.0);
    }
    std::sort(keys.begin(), keys.end());
    const auto n = static_cast<std::int64_t>(keys.size());
    std::vector<char> gone(keys.size(), 0);
    for (std::size_t k = 0; k < keys.size(); ++k)
        gone[k] = itemGone[keys[k].second];
    // Elements whose comparison covers their second coordinate are found through both coordinates, so that
    // many elements on one first coordinate are not compared pairwise; the others through the first alone.
    std::vector<RedundantCandidate> planar;
    std::vector<std::int64_t> linear;
    std::vector<char> isPlanar(keys.size(), 0);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (itemPlanar[keys[k].second]) {
            isPlanar[k] = 1;
            planar.push_back(
                {kxdrawbase::Cell(keys[k].first, kSame), itemY[keys[k].second], static_cast<std::int64_t>(k)});
        } else {
            linear.push_back(static_cast<std::int64_t>(k));
        }
    }
    std::sort(planar.begin(), planar.end());
    const double total = static_cast<double>(n) * (static_cast<double>(n) / 2.0 + 1.0);
    std::int64_t comparisons = 0;
    bool cancelled = false;
    // Compares element i with the later element j of its window; false when the user cancelled.
    auto compare = [&](std::int64_t i, std::int64_t j) {
        const tagDRAWDESC* a = items[keys[static_cast<std::size_t>(i)].second];
        const double x = keys[static_cast<std::size_t>(i)].first;
        const double bx = keys[static_cast<std::size_t>(j)].first;
        tagDRAWDESC* b = items[keys[static_cast<std::size_t>(j)].second];
        if (b->nType == a->nType && std::fabs(bx - x) < kSame && IsEqualElement(a, b, nullptr, kSame)) {
            b->nType = kDrawNone;
            gone[static_cast<std::size_t>(j)] = 1;
            marked = true;
        }
        return !(++comparisons % 500 == 0 && progress &&
                 !progress->Progress(static_cast<double>(comparisons) / total * 100.0));
    };
    for (std::int64_t i = 0; i < n && !cancelled; ++i) {
        if (gone[static_cast<std::size_t>(i)]) continue;
        const double x = keys[static_cast<std::size_t>(i)].first;
        if (!isPlanar[static_cast<std::size_t>(i)]) {
            for (std::int64_t j = i + 1; j < n && !cancelled; ++j) {
                if (keys[static_cast<std::size_t>(j)].first > x + kSame) break;
                cancelled = !compare(i, j);
            }
            continue;
        }
        // The later elements of the window lie in the element's cell or the next one, within the tolerance of
        // its second coordinate (searched a little wider).
        const double y = itemY[keys[static_cast<std::size_t>(i)].second];
        const std::int64_t cell = kxdrawbase::Cell(x, kSame);
        for (std::int64_t c = cell; c <= cell + 1 && !cancelled; ++c) {
            auto it = std::lower_bound(planar.begin(), planar.end(), RedundantCandidate{c, y - 2.0 * kSame, -1});
            for (; it != planar.end() && it->cell == c && it->y <= y + 2.0 * kSame && !cancelled; ++it) {
                const std::int64_t j = it->rank;
                if (j <= i || keys[static_cast<std::size_t>(j)].first > x + kSame) continue;
                cancelled = !compare(i, j);
            }
        }
        const auto from = std::upper_bound(linear.begin(), linear.end(), i);
        for (auto it = from; it != linear.end() && !cancelled; ++it) {
            if (keys[static_cast<std::size_t>(*it)].first > x + kSame) break;
            cancelled = !compare(i, *it);
        }
    }
    // Relinking writes every record: only when something is marked (here or before).
    if (marked) RemoveItems(kDrawNone);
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

void KxDrawBase::DumpItems(const tagDRAWDESC* first, const QString& name, const tagDRAWDESC* last)
{
    if (!kxw::IsTraceOn()) return;
    kxw::Trace(QStringLiteral("DrawBase.Dump(): Name %s"), name);
    for (const tagDRAWDESC* e = first; e; e = e->pNext) {
        kxw::Trace(QStringLiteral("DrawBase.Dump(): pItem %p Layer %p Pen %08X Type %d Style %p Count %5d pPrev %p "
                                  "pNext %p"),
                   e, e->pLayer, e->dwPen, e->nType, e->pResource, e->nInfo, e->pPrev, e->pNext);
        if (e == last) break;
    }
}
