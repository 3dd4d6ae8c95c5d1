// KxSlopeExtraction: the edges and strokes of slope elements as polylines and their commit.

#include "elements/KxSlopeExtraction.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"

namespace kxslopeextraction
{
/// A two-vertex polyline of the stroke with the slope's line factor.
tagDRAWDESC* StrokeLine(const std::vector<double>& stroke, double lineFactor)
{
    tagDRAWDESC* line = KxDrawBase::AllocElement(kDrawPolyline, 2, 0, 0);
    if (!line) return nullptr;
    // Allocating room for two vertices is followed by setting the count explicitly; LineFactorSlot
    // below is asked with the same count.
    KxDrawBase::SetVertexCount(line, 2);
    double* d = KxDrawDesc::Slots(line);
    for (int i = 0; i < 2; ++i) {
        // A stroke has three values per point, the record four slots per vertex. The second point
        // is therefore read from indices 3 to 5 and written to slots 4 to 6, with slot 7 set to 0.
        d[4 * i] = stroke[std::size_t(3 * i)];
        d[4 * i + 1] = stroke[std::size_t(3 * i + 1)];
        d[4 * i + 2] = stroke[std::size_t(3 * i + 2)];
        d[4 * i + 3] = 0.0;
    }
    d[KxDrawDesc::LineFactorSlot(2)] = lineFactor;
    return line;
}

void FreeLines(std::vector<tagDRAWDESC*>& lines)
{
    for (tagDRAWDESC* line : lines)
        KxDrawBase::FreeElement(line);
    // Emptying the vector keeps the freed pointers from being used again.
    lines.clear();
}
} // namespace kxslopeextraction

std::vector<tagDRAWDESC*> KxSlopeExtraction::SelectedSlopes(KxDrawSheet& sheet)
{
    std::vector<tagDRAWDESC*> slopes;
    // The pointers collected here can be given to Commit, which deletes these elements through the
    // sheet; they must not be used after that.
    const std::int64_t n = sheet.GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i)
        if (tagDRAWDESC* e = sheet.GetSelectedElement(i); e && e->nType == kDrawSlope) slopes.push_back(e);
    return slopes;
}

QString KxSlopeExtraction::CountText(std::int64_t count)
{
    if (count <= 0) return QString();
    return count == 1 ? QStringLiteral("1 Böschung") : QStringLiteral("%1 Böschungen").arg(count);
}

QString KxSlopeExtraction::DeleteText(std::int64_t count)
{
    if (count <= 0) return QString();
    return count == 1 ? QStringLiteral("Böschungselement löschen") : QStringLiteral("Böschungselemente löschen");
}

std::vector<std::vector<double>> KxSlopeExtraction::Strokes(const tagDRAWDESC* slope)
{
    std::vector<std::vector<double>> strokes;
    if (!slope || slope->nType != kDrawSlope) return strokes;
    const double* d = KxDrawDesc::Slots(slope);
    // The position of the stroke block is itself stored in a slot: d[ih] holds the stroke count
    // and the coordinates follow, six per stroke. Stroke index 2 thus occupies slots ih + 13 to ih
    // + 18. The values are copied, so the result outlives the record.
    const auto ih = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeIHSlot]);
    const auto count = static_cast<std::int64_t>(d[ih]);
    for (std::int64_t i = 0; i < count; ++i) {
        const double* s = d + ih + 1 + 6 * i;
        strokes.emplace_back(s, s + 6);
    }
    return strokes;
}

std::vector<tagDRAWDESC*> KxSlopeExtraction::BuildLines(const std::vector<tagDRAWDESC*>& slopes, bool edges,
                                                        bool strokes, const Attributes& attributes)
{
    std::vector<tagDRAWDESC*> lines;
    const auto add = [&](tagDRAWDESC* line, const tagDRAWDESC* slope) {
        // The callback may be empty; the line then keeps the attributes it was made with.
        if (attributes) attributes(line, slope);
        lines.push_back(line);
    };
    for (const tagDRAWDESC* slope : slopes) {
        if (edges)
            for (int which : {1, 2})
                if (tagDRAWDESC* edge = KxDrawBase::GetSlopeLine(slope, which)) add(edge, slope);
        if (!strokes) continue;
        // Slot 0 of the slope holds the line factor that StrokeLine passes on. The slope is read
        // without a null check, so the vector must hold valid slope records.
        const double lineFactor = KxDrawDesc::Slots(slope)[0];
        for (const std::vector<double>& stroke : Strokes(slope)) {
            tagDRAWDESC* line = kxslopeextraction::StrokeLine(stroke, lineFactor);
            // Only the inner loop ends. Lines already made stay in the result and the next slope
            // is still processed.
            if (!line) break;
            add(line, slope);
        }
    }
    return lines;
}

std::int64_t KxSlopeExtraction::Commit(KxDrawSheet& sheet, const std::vector<tagDRAWDESC*>& slopes,
                                       std::vector<tagDRAWDESC*> lines, bool deleteSlopes, KxFeedback& feedback)
{
    // Without lines nothing is deleted either, even when deleteSlopes is set.
    if (lines.empty()) return 0;
    KxDrawUndo* undo = sheet.GetUndo(1);
    if (!undo) {
        // The lines are consumed on this path too, so the caller must not free or use them after
        // the call, whatever it returns.
        kxslopeextraction::FreeLines(lines);
        return 0;
    }
    // The feedback is attached just for StartGroup and detached again before the result is tested,
    // so the undo object keeps no pointer to the caller's feedback on either path.
    undo->SetFeedback(&feedback);
    const int go = undo->StartGroup(static_cast<std::int64_t>(lines.size()), 0);
    undo->SetFeedback(nullptr);
    if (!go) {
        kxslopeextraction::FreeLines(lines);
        return 0;
    }
    sheet.LockEdit(0);
    // The deletion below works from the caller's vector, so clearing the selection does not lose
    // the slopes. Both deletions and insertions come after StartGroup so that they belong to the
    // group.
    sheet.ClearSelection();
    if (deleteSlopes)
        for (tagDRAWDESC* slope : slopes)
            sheet.DeleteElement(slope);
    // The last element is looked up anew for each line. A position fetched once could be a slope
    // just deleted, and inserting repeatedly after it would reverse the order of the lines.
    for (tagDRAWDESC* line : lines)
        sheet.EditReplace(sheet.GetLastElement(), nullptr, line, 1);
    undo->CloseGroup();
    return static_cast<std::int64_t>(lines.size());
}
