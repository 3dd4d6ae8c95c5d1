// KxDrawBase: the plan-frame viewports of a drawing - finding one by point or focus, and reading their
// blocks from the text metafile. The drawing keeps the viewports in its list; their owner deletes them.

#include "drawing/KxDrawBase.h"

#include "drawing/KxPeephole.h"
#include "geometry/KxRect.h"

#include <memory>

KxPeephole* KxDrawBase::GetPeephole(double x, double y) const
{
    for (KxPeephole* peephole : m_arrPeepholes) {
        KxRect box;
        if (peephole->GetMinMaxBox(&box, 1) && box.PtInRect(x, y)) return peephole;
    }
    return nullptr;
}

KxPeephole* KxDrawBase::GetActivePeephole() const
{
    for (KxPeephole* peephole : m_arrPeepholes)
        if (peephole->HasFocus()) return peephole;
    return nullptr;
}

std::int64_t KxDrawBase::LoadPeephole(KxFile* file, std::int64_t number, const QString& header)
{
    auto peephole = std::make_unique<KxPeephole>(this, nullptr);
    const std::int64_t last = peephole->LoadMetaFile(file, number, header);
    if (last < 0) return number;
    peephole->RememberTrans();
    m_arrPeepholes.push_back(peephole.release());
    AddNewPolyLine();
    return last;
}
