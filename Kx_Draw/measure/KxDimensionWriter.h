#pragma once
// KxDimensionWriter: puts the labels a dimensioning task built into a sheet as one undo step - behind the sheet's
// last element, the selection cleared - under the undo group id that an action over several plans shares.

#include <cstdint>
#include <vector>

class KxDrawSheet;
class KxDrawUndo;
class KxFeedback;
struct tagDRAWDESC;

class KxDimensionWriter
{
public:
    /// Writes the elements (the sheet takes them) in one undo group with `groupId` (0: one plan). When the group
    /// cannot be opened nothing is written, the elements are freed and 0 is returned; else the number written.
    /// The group-size question goes to `feedback`.
    static std::int64_t Write(KxDrawSheet& sheet, std::vector<tagDRAWDESC*>& elements, std::uint64_t groupId,
                              KxFeedback& feedback);
    /// Writes the elements (the sheet takes them and the list is emptied) behind the sheet's last element in one
    /// undo group of their own, the selection cleared, the sheet's edit lock as it was; the group-size question goes
    /// to `feedback`. False when the group cannot be opened: nothing is written, the elements stay the caller's.
    static bool Append(KxDrawSheet& sheet, std::vector<tagDRAWDESC*>& elements, KxFeedback& feedback);
    /// Frees the elements and empties the list.
    static void Free(std::vector<tagDRAWDESC*>& elements);
    /// Opens the sheet's undo group for `count` elements with `groupId`, the group-size question to `feedback`, the
    /// sheet unlocked and its selection cleared; null when refused. The caller closes the group.
    static KxDrawUndo* OpenGroup(KxDrawSheet& sheet, std::int64_t count, std::uint64_t groupId, KxFeedback& feedback);
};
