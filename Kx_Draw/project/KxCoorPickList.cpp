// KxCoorPickList: the objects near a click for the project's pick list.

#include "project/KxCoorPickList.h"

#include "api/KxAxes.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "api/KxDtm.h"
#include "api/KxObjects3D.h"
#include "api/KxProfiles.h"
#include "project/KxCoorInteractionTexts.h"

#include <bit>

namespace
{
/// The single-kind positions of the wanted bits: point, polyline, alignment, profile, 3D object.
constexpr unsigned kCoorPickBits[6] = {0x01, 0x02, 0, 0x04, 0x08, 0x10};
} // namespace

// Terrain-model lines have no bit of their own: their table entry is 0, so they are taken only
// when all five bits are set. With wanted 0x1F a terrain-model line counts, with 0x0F it does not.
// Wanted 0 matches no kind.
int KxCoorPickList::IsWanted(unsigned kind, unsigned wanted)
{
    // The table has six entries, so a larger kind must leave before it is used as an index.
    if (kind > 5) return 0;
    if (kind == KxCoorBase::kActiveDtmLine) return (wanted & kAllKinds) == kAllKinds ? 1 : 0;
    return (wanted & kCoorPickBits[kind]) ? 1 : 0;
}

std::vector<KxCoorPickList::Candidate> KxCoorPickList::Search(KxCoorBase& base, double x, double y, double distance,
                                                              unsigned wanted)
{
    // The old activation is dropped before the first search step, so the walk starts from a clean
    // state.
    base.ClearActivated();
    std::vector<Candidate> found;
    unsigned kind = 0;
    std::int64_t index = -1;
    // kind and index are handed back in on every round and not reset here, so the filter below
    // must leave them unchanged. Unwanted hits are skipped without ending the walk.
    while (base.FindNextItem(x, y, distance, &kind, &index, 0) == 1) {
        if (IsWanted(kind, wanted)) found.push_back(Candidate{kind, index});
    }
    return found;
}

int KxCoorPickList::IsTwoColumns(unsigned wanted)
{
    // The bound 0x10 keeps out single bits above the known kinds: 0x04 gives 1, 0x05 and 0x20 give
    // 0.
    return wanted == 0 || (std::has_single_bit(wanted) && wanted <= 0x10) ? 1 : 0;
}

QString KxCoorPickList::Caption(unsigned wanted)
{
    // Zero is taken here as well, because the bit position below has a meaning only when a bit is
    // set. For 0x08 the count of trailing zeros is 3, which picks part 3 of the captions.
    if (wanted == 0 || !IsTwoColumns(wanted)) return QStringLiteral("Objektauswahl");
    return kxcoorinteraction::Part(kxcoorinteraction::kPickCaptions, std::countr_zero(wanted));
}

static QString CoorPickFacadeInfo(const KxCoorFacade* facade, std::int64_t index, int part)
{
    return facade ? facade->GetInfo(index, part) : QString();
}

QStringList KxCoorPickList::RowColumns(KxCoorBase& base, const Candidate& c, unsigned wanted)
{
    QString name;
    QString last;
    switch (c.kind) {
    case KxCoorBase::kActivePoint:
        name = base.GetPointName(c.index, 0);
        last = base.GetObjTypeDesc(base.GetObjTypeIndex(c.index));
        break;
    case KxCoorBase::kActiveLine: {
        const KxCoorLine* line = base.GetLine(c.index);
        name = line->GetName(0);
        last = base.GetObjTypeDesc(line->GetObjType());
        break;
    }
    case KxCoorBase::kActiveDtmLine:
        name = CoorPickFacadeInfo(base.GetDtm(0), c.index, 0);
        last = CoorPickFacadeInfo(base.GetDtm(0), c.index, 6);
        break;
    case KxCoorBase::kActiveAxis:
        name = CoorPickFacadeInfo(base.GetAxes(0), c.index, 0);
        // Alignments have no last column of their own; a blank fills it.
        last = QStringLiteral(" ");
        break;
    case KxCoorBase::kActiveProfile:
        name = CoorPickFacadeInfo(base.GetProfiles(0), c.index, 0);
        last = CoorPickFacadeInfo(base.GetProfiles(0), c.index, 6);
        break;
    // Reached by 3D objects, whose last column stays empty.
    default:
        name = CoorPickFacadeInfo(base.GetObjects3D(0), c.index, 0);
        break;
    }
    if (IsTwoColumns(wanted)) return {name, last};
    // The kind number itself is the part number, so the parts of the string must stay in the order
    // of the kinds.
    return {kxcoorinteraction::Part(kxcoorinteraction::kPickKinds, int(c.kind)), name, last};
}
