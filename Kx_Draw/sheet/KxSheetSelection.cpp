// Selection of a drawing sheet: toggling, counting and reading the selected elements, selecting all, none or
// the inverse, following layer visibility, and the snapshot that access by index reads.
#include "sheet/KxSheetSelection.h"

#include "api/KxProfileSet.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawImages.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>

namespace
{
constexpr unsigned kSelectionCountText = 12467;
// Summed box areas up to this give no weights for the centroid.
constexpr double kSelectionNoArea = 1e-16;

QString SelectionCountText()
{
    return kxframework::Text(kSelectionCountText);
}
} // namespace

// ---- Selection ----------------------------------------------------------------------------------------------

void KxSheetSelection::SelectElement(tagDRAWDESC* e)
{
    if (!e) return;
    // Erase reports whether the element was there, so one call both tests and unselects; Insert
    // follows only when nothing was erased.
    if (!m_setSelection.Erase(e)) m_setSelection.Insert(e);
    SelectionChanged();
}

int KxSheetSelection::IsSelectedElement(const tagDRAWDESC* e) const
{
    return m_setSelection.Contains(e) ? 1 : 0;
}

int KxSheetSelection::AddToSelection(tagDRAWDESC* e)
{
    // Insert reports whether the element is new. Selecting one twice therefore gives 0 and leaves
    // the snapshot and the layer link as they were.
    if (!e || !m_setSelection.Insert(e)) return 0;
    SelectionChanged();
    return 1;
}

int KxSheetSelection::RemoveFromSelection(tagDRAWDESC* e)
{
    if (!e || !m_setSelection.Erase(e)) return 0;
    SelectionChanged();
    return 1;
}

// The layer lock is asked first and is enough by itself. Without a profile set it is the only
// thing that locks; with one, an element that is not an additional item counts as locked too.
int KxSheetSelection::IsLockedItem(const tagDRAWDESC* e) const
{
    if (!e) return 0;
    if (m_pLayers && e->pLayer && m_pLayers->IsLayerLocked(e->pLayer)) return 1;
    const KxProfileSet* profile = m_store.m_pProfileSet;
    return profile && !profile->IsAdditionalItem(e) ? 1 : 0;
}

std::int64_t KxSheetSelection::GetSelectedCount(QString* message, int skipLocked, unsigned excludedType) const
{
    auto count = static_cast<std::int64_t>(m_setSelection.size());
    if (skipLocked || excludedType != 0) {
        count = 0;
        for (const tagDRAWDESC* e : m_setSelection) {
            // An element that is both locked and of the excluded type is left out once. Of 10
            // selected, with 3 locked and 2 others of the excluded type, 5 are counted.
            if ((skipLocked && IsLockedItem(e)) || (excludedType != 0 && e->nType == excludedType)) continue;
            ++count;
        }
    }
    if (message) *message = count < 1 ? QString() : kxw::Format(SelectionCountText(), count);
    return count;
}

std::int64_t KxSheetSelection::GetSelectedCount(unsigned type) const
{
    return std::count_if(m_setSelection.begin(), m_setSelection.end(),
                         [type](const tagDRAWDESC* e) { return e->nType == type; });
}

// Elements with an empty box are missing from GetSelectedBoxes and so are not counted, wherever
// the rectangle lies.
std::int64_t KxSheetSelection::GetSelectedCount(const KxRect& rect) const
{
    const std::vector<KxRect> boxes = GetSelectedBoxes();
    return std::count_if(boxes.begin(), boxes.end(), [&rect](const KxRect& box) { return rect.IsOverlappedBy(box); });
}

tagDRAWDESC* KxSheetSelection::GetSelectedElement(std::int64_t index)
{
    // Only index 0 refreshes the snapshot. A walk from 0 upward can unselect elements as it goes
    // without shifting the later indices; a walk that starts at another index reads the state of
    // the last refresh.
    if (index == 0 && m_bSelectionStale) {
        kxw::Trace(QStringLiteral("KxDrawSheet::GetSelectedElement(): Build selectedVector"));
        m_arrSelection.assign(m_setSelection.begin(), m_setSelection.end());
        m_bSelectionStale = 0;
    }
    if (index < 0 || index >= static_cast<std::int64_t>(m_arrSelection.size())) return nullptr;
    return m_arrSelection[static_cast<std::size_t>(index)];
}

tagDRAWDESC* KxSheetSelection::GetFocusElement(unsigned excludedType) const
{
    tagDRAWDESC* focus = nullptr;
    for (tagDRAWDESC* e : m_setSelection) {
        if (excludedType != 0 && e->nType == excludedType) continue;
        // A second match makes the choice ambiguous, so the walk ends with null instead of taking
        // the first.
        if (focus) return nullptr;
        focus = e;
    }
    return focus;
}

tagDRAWDESC* KxSheetSelection::GetSelectedImage() const
{
    tagDRAWDESC* image = nullptr;
    int images = 0;
    for (tagDRAWDESC* e : m_setSelection) {
        if (e->nType == kDrawImage && ++images == 1) image = e;
    }
    // Several selected images give null here and do not fall through to the search of the whole
    // sheet, which is meant for a selection without images.
    if (images > 0) return images == 1 ? image : nullptr;
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        if (e->nType != kDrawImage) continue;
        if (image) return nullptr;
        image = e;
    }
    return image;
}

// A box of area 4 centred at (0, 0) and one of area 12 centred at (4, 0) give x = 48 / 16 = 3, so
// the larger box pulls the point towards itself.
KxPoint KxSheetSelection::GetSelectedCentroid() const
{
    const std::vector<KxRect> boxes = GetSelectedBoxes();
    if (boxes.empty()) return KxPoint(0.0, 0.0);
    double area = 0.0;
    double x = 0.0;
    double y = 0.0;
    for (const KxRect& box : boxes) {
        const double weight = box.Width() * box.Height();
        const KxPoint centre = box.Center();
        area += weight;
        x += weight * centre.x;
        y += weight * centre.y;
    }
    // The limit also keeps the division away from a sum of zero.
    if (area > kSelectionNoArea) return KxPoint(x / area, y / area);
    // Boxes without area (straight horizontal or vertical lines, points) weigh nothing: the plain mean.
    x = 0.0;
    y = 0.0;
    for (const KxRect& box : boxes) {
        const KxPoint centre = box.Center();
        x += centre.x;
        y += centre.y;
    }
    const auto count = static_cast<double>(boxes.size());
    return KxPoint(x / count, y / count);
}

double KxSheetSelection::GetSelectedLength() const
{
    KxRect all;
    for (const KxRect& box : GetSelectedBoxes()) {
        // The first box replaces the empty start value instead of being joined to it. Boxes from
        // (0, 0) to (1, 1) and from (2, 3) to (3, 4) join to 3 by 4, so the length is 5.
        if (all.IsRectEmpty())
            all = box;
        else
            all.AddRect(box);
    }
    return all.IsRectEmpty() ? 0.0 : all.Diagonale();
}

int KxSheetSelection::HasSelType(unsigned type) const
{
    return std::any_of(m_setSelection.begin(), m_setSelection.end(),
                       [type](const tagDRAWDESC* e) { return e->nType == type; })
               ? 1
               : 0;
}

int KxSheetSelection::SelectAll()
{
    m_setSelection.Clear();
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        if (IsOnVisibleLayer(e)) m_setSelection.Insert(e);
    }
    SelectionChanged();
    return 1;
}

int KxSheetSelection::ClearSelection()
{
    // With nothing selected the method stops before SelectionChanged, so a layer link that was
    // switched off stays off.
    if (m_setSelection.empty()) return 0;
    DropSelection();
    return 1;
}

int KxSheetSelection::InvertSelection()
{
    // The result is collected in a second set because the walk keeps asking the old one. Selected
    // elements on invisible layers drop out like any other selected element.
    KxSelectionSet inverse;
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        if (!m_setSelection.Contains(e) && IsOnVisibleLayer(e)) inverse.Insert(e);
    }
    m_setSelection.Swap(inverse);
    SelectionChanged();
    return 1;
}

void KxSheetSelection::UpdateSelection()
{
    // The change is reported only when an element was really removed, so calling this without
    // effect does not set the layer link again.
    const auto removed = m_setSelection.EraseIf([](const tagDRAWDESC* e) { return !IsOnVisibleLayer(e); });
    if (removed != 0) SelectionChanged();
}

// Elements are matched by layer pointer, and the visibility of the layer is neither read nor
// changed here.
void KxSheetSelection::SetInvisibleLayer(int layerIndex)
{
    if (!m_pLayers || layerIndex < 0 || layerIndex >= m_pLayers->GetLayerCount(0)) return;
    const KxLayer* layer = m_pLayers->GetLayer(layerIndex, 0);
    const auto removed = m_setSelection.EraseIf([layer](const tagDRAWDESC* e) { return e->pLayer == layer; });
    if (removed != 0) SelectionChanged();
}

KxLayer* KxSheetSelection::GetLayerOfSelected(int* mixed) const
{
    if (mixed) *mixed = 0;
    if (m_setSelection.empty()) return nullptr;
    // The set is walked by address, so which layer a mixed selection yields does not depend on the
    // order of selecting. The check for an empty set above must come first, as begin() is
    // dereferenced.
    KxLayer* layer = (*m_setSelection.begin())->pLayer;
    if (mixed) {
        *mixed = std::any_of(m_setSelection.begin(), m_setSelection.end(),
                             [layer](const tagDRAWDESC* e) { return e->pLayer != layer; })
                     ? 1
                     : 0;
    }
    return layer;
}

// ---- Helpers of selection and fence selection ---------------------------------------------------------------

int KxSheetSelection::IsOnVisibleLayer(const tagDRAWDESC* e)
{
    // An element without a layer counts as visible, and the test for it keeps the null pointer
    // from being followed.
    return !e->pLayer || e->pLayer->GetVisible() ? 1 : 0;
}

int KxSheetSelection::GetSelectionMode() const
{
    const KxDrawData* data = GetData();
    return data ? data->GetSelectMode() : 1;
}

std::vector<KxRect> KxSheetSelection::GetSelectedBoxes() const
{
    std::vector<KxRect> boxes;
    boxes.reserve(m_setSelection.size());
    for (const tagDRAWDESC* e : m_setSelection) {
        KxRect box;
        GetMinMaxOfElement(e, &box, 0.0);
        // Empty boxes are dropped, so the result can be shorter than the selection and its indices
        // do not stand for selected elements.
        if (!box.IsRectEmpty()) boxes.push_back(box);
    }
    return boxes;
}

// Every method here that alters the set has to end in this call, or index 0 would keep serving the
// old snapshot. It also overrides an earlier ConnectSelLayer(0).
void KxSheetSelection::SelectionChanged()
{
    m_bSelectionStale = 1;
    m_bLayerLink = 1;
}

// The element must not be null, as it goes to the set untested; DeletePeephole calls this only
// when there is a border.
void KxSheetSelection::SelectForReplace(tagDRAWDESC* e)
{
    if (m_setSelection.Insert(e)) SelectionChanged();
}

void KxSheetSelection::UnselectForReplace(tagDRAWDESC* e)
{
    if (m_setSelection.Erase(e)) SelectionChanged();
}

void KxSheetSelection::DropSelection()
{
    m_setSelection.Clear();
    // Emptying the snapshot as well makes indices above 0 give null at once, not elements of the
    // dropped selection.
    m_arrSelection.clear();
    SelectionChanged();
}
