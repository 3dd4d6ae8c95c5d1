#pragma once
// KxSlopeExtraction: slope elements of a drawing sheet turned back into ordinary polylines - the upper and lower
// edge of each slope, its strokes as two-vertex lines with the slope's line factor, or both - and optionally the
// slope elements deleted. All changes of one run form one undo group; the new lines go after the sheet's last
// element in slope order (edges first, then strokes in stroke order). Locked slopes are never deleted.
//
// No state; UI thread (it changes the sheet).

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class KxDrawSheet;
class KxFeedback;
struct tagDRAWDESC;

class KxSlopeExtraction
{
public:
    /// Puts the task's layer, pen and line type on a new line made from the slope.
    using Attributes = std::function<void(tagDRAWDESC* line, const tagDRAWDESC* slope)>;

    /// The selected slope elements of the sheet in selection order.
    static std::vector<tagDRAWDESC*> SelectedSlopes(KxDrawSheet& sheet);
    /// The count text ("1 Böschung", "3 Böschungen"; empty for none).
    static QString CountText(std::int64_t count);
    /// The caption of the delete check box ("Böschungselement löschen" or "Böschungselemente löschen"; empty for
    /// none).
    static QString DeleteText(std::int64_t count);
    /// The strokes of a slope as {x1, y1, z1, x2, y2, z2} each.
    static std::vector<std::vector<double>> Strokes(const tagDRAWDESC* slope);
    /// New polylines (the caller's) of the slopes; a line that cannot be made ends the strokes of its slope.
    static std::vector<tagDRAWDESC*> BuildLines(const std::vector<tagDRAWDESC*>& slopes, bool edges, bool strokes,
                                                const Attributes& attributes);
    /// Deletes the slopes (with `deleteSlopes`; locked ones stay) and appends the lines, which the sheet takes, in
    /// one undo group (its question goes to `feedback`). The number of lines written; 0 when there are none or
    /// the group could not be started (the lines are freed, nothing changed).
    static std::int64_t Commit(KxDrawSheet& sheet, const std::vector<tagDRAWDESC*>& slopes,
                               std::vector<tagDRAWDESC*> lines, bool deleteSlopes, KxFeedback& feedback);
};
