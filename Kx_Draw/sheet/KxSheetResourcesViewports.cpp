// KxSheetResources: the viewports of a plan sheet - making one onto another sheet, inserting one with its border
// taken out of the element list, deleting one with its border given back, and removing them when the sheet is
// emptied.

#include "sheet/KxSheetResources.h"

#include "drawing/KxPeephole.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"

// The border is the one selected element. With none or several selected GetFocusElement gives
// null, and the method returns -1 before a viewport has been created, so nothing needs undoing.
int KxSheetResources::AddPeephole(KxSheetArea* child, const KxUIntArray& layers, int borderMode, int recordUndo)
{
    tagDRAWDESC* border = GetFocusElement(0);
    if (!border || border->nType != kDrawPolyline) return -1;
    auto* peephole = new KxPeephole(this, child);
    const int index = InsertPeephole(peephole, border, -1, recordUndo ? GetUndo(1) : nullptr);
    peephole->SetBorder(border, borderMode);
    peephole->SetLayerDisplay(layers);
    peephole->SetFixed(0, KxFeedback::Silent()); // loosening asks nothing
    // The centre of the child's sheet area falls on the centre of the border's box.
    double width = 0.0;
    double height = 0.0;
    child->GetSize(&width, &height);
    KxRect box;
    peephole->GetMinMaxBox(&box, 1);
    const KxPoint centre = box.Center();
    // The shift puts the middle of the child's area on the middle of the box: for a centre of (50,
    // 40) and a child of 20 by 10 it is (40, 35), at scale 1 and without rotation.
    peephole->SetTransParams(centre.x - width / 2.0, centre.y - height / 2.0, 1.0, 1.0, 0.0);
    peephole->RememberTrans();
    return index;
}

// Here the caller supplies border and placement, the selection is not consulted and no undo record
// is written.
int KxSheetResources::AddPeephole(KxSheetArea* child, tagDRAWDESC* border, int borderMode, double dx, double dy,
                                  double angle)
{
    auto* peephole = new KxPeephole(this, child);
    const int index = InsertPeephole(peephole, border, -1, nullptr);
    peephole->SetBorder(border, borderMode);
    peephole->SetLayerDefault();
    peephole->SetTransParams(dx, dy, 1.0, 1.0, angle);
    peephole->SetFixed(1, KxFeedback::Silent()); // a new peephole has no grid state to lose: nothing is asked
    return index;
}

// A sole element of the list has neither neighbour, so only the test against m_pFirst finds it. An
// element outside the list must have both links null, which is why InsertPeephole clears them.
bool KxSheetResources::IsInElementList(const tagDRAWDESC* e) const
{
    return e && (e->pPrev || e->pNext || m_pFirst == e);
}

int KxSheetResources::InsertPeephole(KxPeephole* peephole, tagDRAWDESC* border, int index, KxDrawUndo* undo)
{
    // Read before the links are cleared below: Replace needs the neighbour, and the undo record
    // keeps it as the border's old place.
    tagDRAWDESC* previous = border ? border->pPrev : nullptr;
    if (IsInElementList(border)) Replace(previous, border, nullptr, 0);
    if (border) {
        border->pNext = nullptr;
        border->pPrev = nullptr;
        peephole->SetBorder(border);
    }
    const auto count = static_cast<int>(m_arrPeepholes.size());
    // A negative or too large index appends: with 3 viewports, -1 and 7 both give 3.
    const int at = index < 0 || index > count ? count : index;
    m_arrPeepholes.insert(m_arrPeepholes.begin() + at, peephole);
    if (undo) {
        undo->SaveRecord(reinterpret_cast<std::uint64_t>(previous), reinterpret_cast<std::int64_t>(border), at, nullptr,
                         kUndoPeephole);
        AddUndoEvent(kUndoEventSheet);
    }
    InvalidateMinMax();
    return at;
}

// The viewport leaves the array but is not destroyed: the caller gets the pointer, and with undo
// the record holds it too. An index out of range changes nothing and gives null.
KxPeephole* KxSheetResources::DeletePeephole(int index, tagDRAWDESC* previous, KxDrawUndo* undo)
{
    if (index < 0 || index >= static_cast<int>(m_arrPeepholes.size())) return nullptr;
    KxPeephole* peephole = m_arrPeepholes[static_cast<std::size_t>(index)];
    m_arrPeepholes.erase(m_arrPeepholes.begin() + index);
    tagDRAWDESC* border = peephole->GetBorder(1);
    if (border) {
        Replace(previous, nullptr, border, 0);
        SelectForReplace(border);
    }
    if (undo) {
        undo->SaveRecord(reinterpret_cast<std::uint64_t>(previous), reinterpret_cast<std::int64_t>(border), index,
                         peephole, kUndoPeephole);
        AddUndoEvent(kUndoEventSheet);
    }
    InvalidateMinMax();
    return peephole;
}

// Unlike DeletePeephole this destroys the viewport, puts no border back into the element list and
// records no undo.
void KxSheetResources::RemovePeephole(int index)
{
    if (index < 0 || index >= static_cast<int>(m_arrPeepholes.size())) return;
    delete m_arrPeepholes[static_cast<std::size_t>(index)];
    m_arrPeepholes.erase(m_arrPeepholes.begin() + index);
    InvalidateMinMax();
}

void KxSheetResources::RemoveAllPeepholes()
{
    // Going from the last to the first keeps the remaining indices valid, since each erase takes
    // the end of the array.
    for (auto index = static_cast<int>(m_arrPeepholes.size()) - 1; index >= 0; --index)
        RemovePeephole(index);
}
