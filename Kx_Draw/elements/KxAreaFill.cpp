// KxAreaFill: the area record made from a polyline and the commit of all areas of one run.

#include "elements/KxAreaFill.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxAreaElement.h"
#include "elements/KxAreaOutlines.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"

#include <cstring>
#include <memory>

namespace kxareafill
{
constexpr double kFullCircle = 360.0;

/// Frees a closed copy that MakeArea made for an open polyline.
struct ClosedCopy
{
    explicit ClosedCopy(const tagDRAWDESC* line) : line(line)
    {
        // A line that is already closed is used as it stands, and owned stays null. If no closed
        // copy can be made, owned is null too, but Get then returns null because the line is still
        // open.
        if (!KxDrawBase::IsClosedLine(line)) owned = KxDrawBase::CopyAndClose(line);
    }
    ~ClosedCopy() { KxDrawBase::FreeElement(owned); }
    // A second holder of the same pointer would free the closed copy twice.
    ClosedCopy(const ClosedCopy&) = delete;
    ClosedCopy& operator=(const ClosedCopy&) = delete;
    const tagDRAWDESC* Get() const { return owned ? owned : (KxDrawBase::IsClosedLine(line) ? line : nullptr); }

    const tagDRAWDESC* line;
    tagDRAWDESC* owned = nullptr;
};
} // namespace kxareafill

std::vector<tagDRAWDESC*> KxAreaFill::FillablePolylines(const std::vector<tagDRAWDESC*>& elements)
{
    std::vector<tagDRAWDESC*> lines;
    for (tagDRAWDESC* e : elements)
        if (e && e->nType == kDrawPolyline && KxDrawDesc::VertexCount(e) > 2) lines.push_back(e);
    return lines;
}

double KxAreaFill::StoredRotation(const tagDRAWDESC* closedLine, const Options& options)
{
    if (!options.fromLongestSide) return options.rotation;
    // The closed line has to be measured, since the closing side may be the longest. For (0,0),
    // (3,0), (3,4) the open line's longest side is 4 at 90 degrees, while the closing side is 5 at
    // about 233.1.
    const double longest =
        GetLongestSegmentAngle(1, KxDrawDesc::Slots(closedLine), KxDrawDesc::VertexCount(closedLine));
    return KxAreaElement::MarkedAngle(options.rotation, longest);
}

tagDRAWDESC* KxAreaFill::MakeArea(const tagDRAWDESC* polyline, const Options& options)
{
    if (!polyline || polyline->nType != kDrawPolyline) return nullptr;
    // The holder must live until the area is finished, because line may point into the copy that
    // it frees on return.
    const kxareafill::ClosedCopy closed(polyline);
    const tagDRAWDESC* line = closed.Get();
    if (!line) return nullptr;
    tagDRAWDESC* area = KxAreaOutlines::CopyOutline(line, kDrawArea);
    if (!area) return nullptr;
    KxAreaRecord record;
    // The line factor follows the vertices, so the slot is computed from the closed line, whose
    // vertex count can differ from that of the polyline passed in.
    record.lineFactor = KxDrawDesc::Slots(line)[KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(line))];
    record.visible = options.borderVisible && !options.solid ? 1 : 0;
    record.pattern = options.pattern;
    record.patternFactor = options.factor;
    record.patternAngle = StoredRotation(line, options);
    KxAreaElement::Write(area, record);
    return area;
}

std::int64_t KxAreaFill::Commit(KxDrawSheet& sheet, const std::vector<tagDRAWDESC*>& polylines, const Options& options,
                                const Attributes& attributes, KxFeedback& feedback)
{
    std::vector<tagDRAWDESC*> areas;
    for (const tagDRAWDESC* line : polylines) {
        tagDRAWDESC* area = MakeArea(line, options);
        if (!area) {
            // The sheet is still untouched here, so dropping the areas made so far undoes the
            // whole run.
            for (tagDRAWDESC* made : areas)
                KxDrawBase::FreeElement(made);
            return 0;
        }
        areas.push_back(area);
    }
    KxDrawUndo* undo = sheet.GetUndo(1);
    if (!undo) return 0;
    // The undo object holds the caller's feedback just for the question that StartGroup may ask;
    // the pointer is taken back straight after.
    undo->SetFeedback(&feedback);
    const int go = undo->StartGroup(static_cast<std::int64_t>(polylines.size()), 0);
    undo->SetFeedback(nullptr);
    if (!go) {
        for (tagDRAWDESC* made : areas)
            KxDrawBase::FreeElement(made);
        return 0;
    }
    // This point is reached only after the group has started, so a refusal leaves the selection
    // and the edit lock as they were.
    sheet.ClearSelection();
    sheet.LockEdit(0);
    for (std::size_t i = 0; i < polylines.size(); ++i) {
        tagDRAWDESC* line = polylines[i];
        // The attributes are set before the area enters the sheet and while its polyline is still
        // there to be read. Entry i of both lists belongs together.
        if (attributes) attributes(areas[i], line);
        // The predecessor is looked up in each pass, because it may be an area that an earlier
        // pass put in place of a neighbouring polyline.
        if (options.replace && !sheet.IsLockedItem(line))
            sheet.EditReplace(sheet.GetPrevOfElement(line), line, areas[i], 1);
        else
            sheet.EditReplace(line, nullptr, areas[i], 1);
    }
    undo->CloseGroup();
    return static_cast<std::int64_t>(areas.size());
}
