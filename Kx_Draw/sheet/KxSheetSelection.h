#pragma once
// KxSheetSelection: the selection of a drawing sheet - the selected elements (walked in the order of their addresses),
// the snapshot that access by index reads and the link that lets the layer box follow the selection.
//
// The lowest of the family layers of KxDrawSheet, right above the element store KxDrawBase; every layer above
// builds on the ones below it, and KxDrawSheet, the only class derived from the chain, completes the sheet.
// Sheet() is the whole sheet, for handing it on. Plan units.

#include "drawing/KxDrawBase.h"
#include "geometry/KxRect.h"
#include "sheet/KxSelectionSet.h"
#include "sheet/KxSheetStore.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxDrawSheet;
class KxFeedback;
class KxLayer;
class KxPoint;

class KxSheetSelection : public KxDrawBase
{
public:
    // ---- Selection ----------------------------------------------------------------------------------------
    // Selecting elements singly, by layer and all at once; what the selection holds and where it lies.
    //
    // The selection is walked in the order of element addresses: every walk (drawing, deleting, copying, counting)
    // runs in that order, not in the order of selecting. Access by index reads a snapshot of the set that is rebuilt
    // when index 0 is asked for after a change, so that a walk from 0 upward may change the selection. Every
    // change sets the layer link: while it is set, the layer box shows the layer of the selected elements.

    /// Toggles the element: selects it when it is not selected, else unselects it.
    void SelectElement(tagDRAWDESC* e);
    int IsSelectedElement(const tagDRAWDESC* e) const;
    /// Selects the element unless it is selected; 1 when it was not (one look-up instead of a test and a toggle).
    int AddToSelection(tagDRAWDESC* e);
    /// Unselects the element when it is selected; 1 when it was.
    int RemoveFromSelection(tagDRAWDESC* e);
    /// Starts loading what AddToSelection or RemoveFromSelection of the element will read first (a hint).
    void PrefetchSelected(const tagDRAWDESC* e) const { m_setSelection.Prefetch(e); }
    // ---- The state the layers share (m_store) ---------------------------------------------------------------

    KxDrawData* GetData() const { return m_store.m_pData; }
    KxProfileSet* GetProfileSet() const { return m_store.m_pProfileSet; }
    int HasProfile() const { return m_store.m_pProfileSet ? 1 : 0; }
    KxParams* GetFrameLayout() const { return m_store.m_pFrameLayout.get(); }
    /// The element that the next screen drawing shows alone, in the selection colour.
    void SetSelWaiting(tagDRAWDESC* e) { m_store.m_pWaitingElement = e; }
    tagDRAWDESC* GetSelWaiting() const { return m_store.m_pWaitingElement; }

    /// 1 for an element on a locked layer, or a generated element of the shown profile plan.
    int IsLockedItem(const tagDRAWDESC* e) const;
    /// Without skipLocked and excludedType (0: none) the size of the selection; otherwise the selected
    /// elements that are not locked (with skipLocked) and not of the excluded type. With a message, the text
    /// "%Id Elemente ausgewählt" for a count of 1 or more, else empty.
    std::int64_t GetSelectedCount(QString* message, int skipLocked, unsigned excludedType) const;
    /// The selected elements of the type.
    std::int64_t GetSelectedCount(unsigned type) const;
    /// The selected elements whose bounding box overlaps the rectangle (plan units).
    std::int64_t GetSelectedCount(const KxRect& rect) const;
    /// The element at the index of the snapshot; null outside 0 .. count - 1. Index 0 rebuilds a stale snapshot.
    tagDRAWDESC* GetSelectedElement(std::int64_t index);
    /// The only selected element not of the excluded type (0: any type), else null.
    tagDRAWDESC* GetFocusElement(unsigned excludedType = 0) const;
    /// The only selected raster image; with no image selected the sheet's only raster image; else null.
    tagDRAWDESC* GetSelectedImage() const;
    /// The mean of the selected elements' box centres weighted by box area (plan units); the plain mean of the
    /// centres when the boxes have no area; (0, 0) for an empty selection.
    KxPoint GetSelectedCentroid() const;
    /// The diagonal of the box around all selected elements' boxes (plan units); 0 for an empty selection.
    double GetSelectedLength() const;
    int HasSelType(unsigned type) const;
    int HasSelSymbol() const { return HasSelType(kDrawSymbol); }
    int HasSelText() const { return HasSelType(kDrawText); }
    /// Selects every element on a visible layer (and nothing else). 1.
    int SelectAll();
    /// 0 when nothing was selected; else empties the selection, 1.
    int ClearSelection();
    /// Selected elements become unselected, unselected ones on visible layers selected. 1.
    int InvertSelection();
    /// Unselects the elements whose layer is no longer visible.
    void UpdateSelection();
    /// Unselects the elements on the layer of that index in the drawing's layer table.
    void SetInvisibleLayer(int layerIndex);
    /// The layer of the first selected element (set order), with *mixed 1 when another selected element lies
    /// on a different layer; null with *mixed 0 for an empty selection. `mixed` may be null.
    KxLayer* GetLayerOfSelected(int* mixed) const;
    void ConnectSelLayer(int connect) { m_bLayerLink = connect; }
    int IsConnectedSelLayer() const { return m_bLayerLink; }

protected:
    KxSheetSelection() = default;

    /// The sheet this family is part of (defined with the sheet).
    KxDrawSheet& Sheet();
    const KxDrawSheet& Sheet() const;

    /// The selection changed: the snapshot is stale and the layer link set.
    void SelectionChanged();
    void SelectForReplace(tagDRAWDESC* e);
    void UnselectForReplace(tagDRAWDESC* e);
    /// Empties the selection and its snapshot.
    void DropSelection();
    /// 1 for an element without layer or on a visible layer.
    static int IsOnVisibleLayer(const tagDRAWDESC* e);
    /// Adds mode (1) or removes mode (0) of the drawing settings; adds without settings.
    int GetSelectionMode() const;
    /// The box of each selected element (view scale 0), in set order.
    std::vector<KxRect> GetSelectedBoxes() const;

    KxSelectionSet m_setSelection; ///< walked by address
    /// The drawing settings, profile set, plan-frame parameters and waiting element, which every layer reads.
    KxSheetStore m_store;

private:
    std::vector<tagDRAWDESC*> m_arrSelection;
    int m_bSelectionStale = 1;
    int m_bLayerLink = 1;
};
