// KxDrawSheet: layer changes of the selection, moves of every element of a layer, scaling the whole drawing,
// merging sheets and back scenes, and the exact-display questions before the first area or image.

#include "sheet/KxDrawSheet.h"

#include "data/KxDrawData.h"
#include "objects/KxLayer.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

int KxDrawSheet::SetLayerOfSelected(KxLayer* layer, int record)
{
    if (m_setSelection.empty() || m_bEditLock) return 0;
    std::vector<tagDRAWDESC*> elements;
    std::vector<KxLayer*> previous;
    for (tagDRAWDESC* e : m_setSelection) {
        if ((e->pLayer && e->pLayer->IsLocked()) || e->pLayer == layer) continue;
        elements.push_back(e);
        previous.push_back(e->pLayer);
    }
    if (elements.empty()) return 0;
    const std::size_t n = elements.size();
    // The record block: the n previous layers, then the n elements.
    void* block = ::operator new(2 * n * sizeof(void*), std::nothrow);
    if (!block) return 0;
    std::memcpy(block, previous.data(), n * sizeof(void*));
    std::memcpy(static_cast<char*>(block) + n * sizeof(void*), elements.data(), n * sizeof(void*));
    SetElementLayers(elements.data(), previous.data(), static_cast<std::int64_t>(n), layer, 1);
    KxDrawUndo* undo = record ? GetUndo(1) : nullptr;
    if (!undo) {
        ::operator delete(block);
        return 1;
    }
    undo->SaveRecord(reinterpret_cast<std::uint64_t>(layer), static_cast<std::int64_t>(n), 0, block, kUndoLayer);
    AddUndoEvent(kUndoEventSheet);
    return 1;
}

void KxDrawSheet::SetElementLayers(tagDRAWDESC* const* elements, KxLayer* const* layers, std::int64_t n,
                                   KxLayer* layer, int all)
{
    if (m_bEditLock) return;
    DropSelection();
    for (std::int64_t i = 0; i < n; ++i) {
        if (!elements[i]) continue;
        elements[i]->pLayer = all ? layer : layers[i];
        SelectForReplace(elements[i]);
    }
    InvalidateMinMax();
}

int KxDrawSheet::MoveElements(double dx, double dy, const KxLayer* layer)
{
    return MoveAndRotateElements(dx, dy, 0.0, 0.0, 0.0, layer);
}

int KxDrawSheet::MoveAndRotateElements(double dx, double dy, double cx, double cy, double angle,
                                       const KxLayer* layer)
{
    int moved = 0;
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        if (layer && e->pLayer != layer) continue;
        ShiftElement(e, dx, dy, 0.0, 0, 0);
        if (angle != 0.0) RotateBaseElement(e, cx, cy, angle, 1, 1);
        if (e->nType == kDrawSymbol) FreeSymbolSort();
        moved = 1;
    }
    return moved;
}

int KxDrawSheet::Factor(double factor, KxFeedback& feedback)
{
    if (std::fabs(factor - 1.0) < 1e-8) return 1;
    KxDrawUndo* undo = GetUndo(1);
    if (!undo) return 0;
    undo->SetFeedback(&feedback);
    const int go = undo->StartGroup(GetElementCount(nullptr, 1), 0);
    undo->SetFeedback(nullptr);
    if (!go) return 0;
    int result = 1;
    for (tagDRAWDESC* e = m_pFirst; e;) {
        tagDRAWDESC* next = e->pNext;
        tagDRAWDESC* copy = CopyElement(e, 0);
        if (!copy) {
            result = 0;
            break;
        }
        PlanToUtm(copy, 0);
        ScaleElement(copy, factor, factor, 1.0, 0.0, 0.0, 0.0, 0, 1);
        UtmToPlan(copy, 0);
        EditReplace(e->pPrev, e, copy, 1);
        e = next;
    }
    undo->CloseGroup();
    ClearSelection();
    return result;
}

int KxDrawSheet::AddSheet(const KxDrawSheet* other, int ask, KxFeedback& feedback)
{
    if (!other || !other->GetElements()) return 1;
    if (ask && !ClearUndo(1, feedback)) return 0;
    for (const tagDRAWDESC* e = other->GetElements(); e; e = e->pNext) {
        tagDRAWDESC* copy = CopyElement(e, 1);
        if (!copy) break;
        AddElement(copy, 0);
    }
    return 1;
}

int KxDrawSheet::AddScene(const KxDrawSheet* scene, KxFeedback& feedback)
{
    if (!scene || !scene->GetElements() || !ClearUndo(1, feedback)) return 0;
    for (const tagDRAWDESC* e = scene->GetElements(); e; e = e->pNext) {
        tagDRAWDESC* copy = CopyElement(e, 1);
        if (!copy) break;
        if (!scene->IsUtm()) scene->PlanToUtm(copy, 0);
        if (!IsUtm()) UtmToPlan(copy, 0);
        AddElement(copy, 0);
    }
    return 1;
}

int KxDrawSheet::EnsureExactDisplay(std::initializer_list<unsigned> kinds, unsigned textId, KxFeedback& feedback)
{
    if (!m_store.m_pData || m_store.m_pData->GetExact(0)) return 1;
    for (const tagDRAWDESC* e = m_pFirst; e; e = e->pNext)
        if (std::find(kinds.begin(), kinds.end(), e->nType) != kinds.end()) return 1;
    const std::int64_t answer =
        feedback.Ask(kxsheet::kModule, 0, kxsheet::kExactPicture, 0, QStringLiteral("%s"), kxsheet::Text(textId));
    if (answer == 1) m_store.m_pData->SetExact(1, 0);
    return answer == 1 || answer == -2 ? 1 : 0;
}

int KxDrawSheet::EnsureVisibleAreas(KxFeedback& feedback)
{
    return EnsureExactDisplay({kDrawArea}, kxsheet::kExactAreasQuestion, feedback);
}

int KxDrawSheet::EnsureVisibleImage(KxFeedback& feedback)
{
    return EnsureExactDisplay({kDrawImage, kDrawWMS}, kxsheet::kExactImagesQuestion, feedback);
}
