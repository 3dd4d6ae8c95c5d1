// KxAreaOutlines: the polyline record of an area outline and the commit of one run.

#include "elements/KxAreaOutlines.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"

#include <cstring>

tagDRAWDESC* KxAreaOutlines::MakeLine(const tagDRAWDESC* area)
{
    if (!area || area->nType != kDrawArea) return nullptr;
    return CopyOutline(area, kDrawPolyline);
}

// The source must not be null. The type decides where the arc count and the text lie, so blocks
// are copied between slots worked out separately for each kind. The pattern values of a new area
// are not filled here; KxAreaFill::MakeArea writes them afterwards.
tagDRAWDESC* KxAreaOutlines::CopyOutline(const tagDRAWDESC* source, unsigned type)
{
    const std::int64_t v = KxDrawDesc::VertexCount(source);
    const std::int64_t stored = KxDrawDesc::BulgeCount(source);
    // A negative stored count is taken as no arcs, so that it cannot make the sizes below
    // negative.
    const std::int64_t b = stored < 0 ? 0 : stored;
    const std::int64_t t = KxDrawDesc::TextCount(source);
    tagDRAWDESC* copy = KxDrawBase::AllocElement(type, v, int(b), t);
    if (!copy) return nullptr;
    copy->pResource = source->pResource;
    copy->pLayer = source->pLayer;
    copy->dwPen = source->dwPen;
    copy->nInfo = source->nInfo;
    copy->nType = type;
    const double* from = KxDrawDesc::Slots(source);
    double* to = KxDrawDesc::Slots(copy);
    // Vertices (x, y, z and a slot that areas leave empty) and the line factor.
    std::memcpy(to, from, sizeof(double) * std::size_t(4 * v + 1));
    // The fourth slot is cleared whatever the source held there; the arcs travel in the triples
    // copied below.
    for (std::int64_t i = 0; i < v; ++i)
        to[4 * i + 3] = 0.0;
    const std::int64_t bulgeFrom = KxDrawDesc::BulgeCountSlot(source->nType, v);
    const std::int64_t bulgeTo = KxDrawDesc::BulgeCountSlot(type, v);
    // The arc count with its triples and the text count.
    std::memcpy(to + bulgeTo, from + bulgeFrom, sizeof(double) * std::size_t(1 + 3 * b + 1));
    // The text begins behind the arc count, the triples and the text count: with 2 arcs that is 2
    // + 6 = 8 slots after the arc count. Its length is counted in char16_t units, not slots.
    if (t > 0)
        std::memcpy(KxDrawDesc::TextAt(copy, bulgeTo + 2 + 3 * b), KxDrawDesc::TextAt(source, bulgeFrom + 2 + 3 * b),
                    sizeof(char16_t) * std::size_t(t));
    return copy;
}

std::int64_t KxAreaOutlines::Run(KxDrawSheet& sheet, const std::vector<tagDRAWDESC*>& areas, bool replace,
                                 const Attributes& attributes, KxFeedback& feedback)
{
    std::vector<tagDRAWDESC*> lines;
    for (const tagDRAWDESC* area : areas) {
        tagDRAWDESC* line = MakeLine(area);
        // One area that gives no line ends the run before the sheet is changed, and the lines made
        // so far are freed.
        if (!line) {
            for (tagDRAWDESC* made : lines)
                KxDrawBase::FreeElement(made);
            return -1;
        }
        lines.push_back(line);
    }
    KxDrawUndo* undo = sheet.GetUndo(1);
    if (!undo) return -1;
    undo->SetFeedback(&feedback);
    const int go = undo->StartGroup(static_cast<std::int64_t>(areas.size()), 0);
    undo->SetFeedback(nullptr);
    if (!go) {
        for (tagDRAWDESC* made : lines)
            KxDrawBase::FreeElement(made);
        return -1;
    }
    sheet.LockEdit(0);
    sheet.ClearSelection();
    for (std::size_t i = 0; i < areas.size(); ++i) {
        tagDRAWDESC* area = areas[i];
        // The callback runs after the layer and pen were copied from the area, so what it sets
        // takes precedence.
        if (attributes) attributes(lines[i], area);
        // The last element is asked for in each pass. After the first append it is the line just
        // added, so appended lines keep the order of their areas.
        if (replace && !sheet.IsLockedItem(area))
            sheet.EditReplace(sheet.GetPrevOfElement(area), area, lines[i], 1);
        else
            sheet.EditReplace(sheet.GetLastElement(), nullptr, lines[i], 1);
    }
    undo->CloseGroup();
    return static_cast<std::int64_t>(lines.size());
}
