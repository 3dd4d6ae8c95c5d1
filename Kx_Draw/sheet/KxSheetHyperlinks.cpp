// KxSheetHyperlinks: the list of the hyperlink markers drawn in the last pass, for tips and double clicks.

#include "sheet/KxSheetHyperlinks.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawDesc.h"
#include "files/KxFileAPI.h"
#include "objects/KxLayers.h"
#include "objects/KxSymbols.h"
#include "platform/KxDC.h"

#include <QStringList>
#include <cmath>

namespace kxsheethyperlinks
{
/// Pixels of the marker, and the direction (radians) in which it sits beside its symbol.
constexpr int kMarkerSize = 15;
constexpr double kMarkerAngle = 0.7853981635767779;

/// The first hyperlink among the attribute values of a symbol's text (parts 2 .. `parts`, each split at ">").
bool HasHyperlink(const QString& text, int parts)
{
    // Values 0 and 1 are skipped. For "a|b|c>d" with `parts` 2, the split gives three values, and
    // the entries "c" and "d" of value 2 are tested.
    const QStringList values = text.split(u'|');
    for (int part = 2; part <= parts && part < values.size(); ++part)
        for (const QString& entry : values[part].split(u'>'))
            if (KxFileAPI::IsHyperlink(entry)) return true;
    return false;
}
} // namespace kxsheethyperlinks

void KxSheetHyperlinks::DrawHypSymbol(const tagDRAWDESC* symbol, const KxSymbols* symbols, const double* view,
                                      KxCoreServices& core)
{
    using namespace KxDrawDesc;
    if (!symbol || symbol->nType != kDrawSymbol || !symbols || !view) return;
    if (!core.GetSetting(KxCoreServices::kListHyperlinks)) return;
    const double* d = Slots(symbol);
    const double size = d[3];
    KxLayers* layers = core.GetLayers();
    kxw::DC* dc = symbols->GetDC();
    if (size < 1e-6 || !layers || !layers->GetViewHyperlink() || !dc || dc->IsPrinting() || !dc->GetPainter()) return;
    // The rounded pixel size decides, along both axes: size 2 at scale 2.7 gives 5.4, rounds to 5
    // and is skipped, while scale 2.8 gives 5.6, rounds to 6 and goes on.
    if (std::lround(size * view[2]) <= 5 || std::lround(size * view[3]) <= 5) return;
    const QString text = QString::fromUtf16(TextAt(symbol, kSymbolSlots));
    if (text.isEmpty()) return;
    // The number of separators equals the index of the last value, so it serves as the upper bound
    // for `parts`, capped by the setting.
    const int parts = std::min<int>(static_cast<int>(text.count(u'|')), core.GetSetting(KxCoreServices::kMaxAtt));
    if (!kxsheethyperlinks::HasHyperlink(text, parts)) return;
    double centre[2] = {d[0], d[1]};
    KxLayers::DrawHyperlinkSymbol(dc->GetPainter(), d[0], d[1], kxsheethyperlinks::kMarkerSize, size,
                                  kxsheethyperlinks::kMarkerAngle, view, centre);
    AddHypSymbol(symbol, centre[0], centre[1]);
    if (!m_pLastLink) return;
    // The comparison uses the original symbol, not the remembered copy, because the copy's
    // position has already been moved to the marker.
    const bool selected = std::any_of(m_setSelection.begin(), m_setSelection.end(), [symbol](const tagDRAWDESC* e) {
        return IsEqualElement(e, symbol, nullptr, 1e-4) != 0;
    });
    m_pLastLink->nMark = selected ? 1 : 0;
}

void KxSheetHyperlinks::AddHypSymbol(const tagDRAWDESC* symbol, double x, double y)
{
    if (!symbol) return;
    tagDRAWDESC* copy = CopyElement(symbol, 0);
    if (!copy) return;
    // The copy starts unmarked whatever the source's mark was; DrawHypSymbol sets the mark after
    // appending.
    copy->nMark = 0;
    double* d = KxDrawDesc::Slots(copy);
    d[0] = x;
    d[1] = y;
    copy->pNext = nullptr;
    copy->pPrev = m_pLastLink;
    if (m_pLastLink)
        m_pLastLink->pNext = copy;
    else
        m_pFirstLink = copy;
    m_pLastLink = copy;
}

void KxSheetHyperlinks::DeleteHypDrawElements()
{
    // Drawing only appends, so markers of an earlier pass stay in the list until this runs. Both
    // pointers must be reset together, as AddHypSymbol links a new copy behind m_pLastLink
    // whenever that is set.
    DeleteDrawItems(m_pFirstLink, 1);
    m_pFirstLink = nullptr;
    m_pLastLink = nullptr;
}

tagDRAWDESC* KxSheetHyperlinks::GetHypSymbol(double x, double y, double tolerance) const
{
    tagDRAWDESC* nearest = nullptr;
    // With tolerance 5 and distances 5, 5 and 3 in list order, the first marker is taken, the
    // second is passed over as no nearer, and the third replaces the first.
    double best = tolerance;
    for (tagDRAWDESC* e = m_pFirstLink; e; e = e->pNext) {
        const double* d = KxDrawDesc::Slots(e);
        const double distance = std::hypot(d[0] - x, d[1] - y);
        // Within the tolerance, the first that is strictly nearer than those before.
        if (distance > best || (nearest && distance >= best)) continue;
        nearest = e;
        best = distance;
    }
    return nearest;
}
