// KxCoorPointEdits: inserting, replacing, deleting and merging points, with the polylines, the selection count and the
// undo records kept in step with the point store.

#include "coorbase/KxCoorPointEdits.h"

#include "coorbase/KxCoorLineTable.h"
#include "coorbase/KxCoorObjTypes.h"
#include "coorbase/KxCoorPointAccess.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "coorbase/KxCoorSelection.h"

#include "api/KxGeo.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorEditTexts.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorSubModels.h"
#include "coorbase/KxCoorUndo.h"
#include "files/KxPersistence.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace
{
/// A replacement that moves a point further than this (m) reports the hidden polylines that move with it.
constexpr double kPointEditMoveLimit = 1e-4;

// The whole mask is compared, so a validity word with only part of the position bits does not
// count as having a position.
bool PointEditHasPosition(std::uint32_t validity)
{
    return (validity & KxPointArray::kPosition) == KxPointArray::kPosition;
}

/// The 16 characters of a name moved to the left (right with `right`), blank-padded, terminated.
void PointEditAlignName(char16_t* name, bool right)
{
    // The text is read up to its terminator, cut to 16 characters and then trimmed. "  A12"
    // becomes "A12" with 13 blanks behind it, or with 13 blanks before it when aligned right. The
    // buffer needs 17 characters because the terminator goes to place 16.
    const QString trimmed = QString::fromUtf16(name, std::char_traits<char16_t>::length(name)).left(16).trimmed();
    const QString aligned = right ? trimmed.rightJustified(16, u' ') : trimmed.leftJustified(16, u' ');
    std::copy(aligned.utf16(), aligned.utf16() + 16, name);
    name[16] = 0;
}

QString PointEditShortName(const char16_t* name)
{
    // Reads a fixed 16 characters without looking for a terminator, then drops the padding for
    // lists and messages.
    return QString::fromUtf16(name, KxPointArray::kNameLength).trimmed();
}
} // namespace

// ---- Replacing one point ---------------------------------------------------------------------------------

KxCoorPointEdits::KxCoorPointEdits(State state, Reads reads, Parts parts, Calls calls)
    : m_state(state), m_reads(reads), m_parts(parts), m_calls(std::move(calls))
{}

std::unique_ptr<tagPTITEM> KxCoorPointEdits::ReplacePoint(std::int64_t index, std::unique_ptr<tagPTITEM> item,
                                                          std::int64_t insertAt, int undo, int* mode, char16_t* newName,
                                                          std::int64_t* result, KxFeedback& feedback)
{
    // The ordinary entry: a name clash is looked into only when the project demands unique names.
    return ReplacePointDeciding(index, std::move(item), insertAt, undo, mode, newName, result,
                                NameClashes::kUnderUniqueNames, feedback);
}

void KxCoorPointEdits::RenamePoint(std::int64_t index, std::unique_ptr<tagPTITEM> renamed, KxFeedback& feedback)
{
    // A rename checks for clashes whatever the setting says. Undo is passed as 1 because the clash
    // check runs only while recording; the former state is dropped, as the undo record keeps its
    // own copy.
    ReplacePointDeciding(index, std::move(renamed), -1, 1, nullptr, nullptr, nullptr, NameClashes::kAlways, feedback);
}

// One routine for three edits: a negative index inserts the item, a null item deletes the point,
// and both given replace it. The store changes first, then polylines and observations follow, then
// the record is saved. Returns the former state of a replaced or deleted point; null also stands
// for an insertion, a failure or a clash settled elsewhere, so callers tell these apart through
// result.
std::unique_ptr<tagPTITEM> KxCoorPointEdits::ReplacePointDeciding(std::int64_t index, std::unique_ptr<tagPTITEM> item,
                                                                  std::int64_t insertAt, int undo, int* mode,
                                                                  char16_t* newName, std::int64_t* result,
                                                                  NameClashes clashes, KxFeedback& feedback)
{
    KxPointArray* store = m_reads.points.get();
    if (!store) return nullptr;
    // Set before anything can fail, so every early return after this leaves -1 unless a nested
    // edit has written an index.
    if (result) *result = -1;
    // From here each way out has to run finish, or the view stays locked and the undo group open.
    m_calls.lockView(1);
    KxCoorUndo* memory = undo ? m_parts.undo.GetUndo() : nullptr;
    if (memory) memory->StartGroup(0, 0);
    // Stays 0 when undo was asked for but there is no undo memory; the edit is then made without a
    // record.
    const int recording = memory ? 1 : 0;
    const auto finish = [&]() {
        if (memory) memory->CloseGroup();
        m_calls.lockView(0);
    };
    // True means that the clash was settled, by nested edits or by leaving things as they are, and
    // nothing is left to do here. The item goes in by reference because the decision may change
    // its name and values or pass it on.
    if (item && recording && DecideEqualName(index, item, mode, newName, result, clashes, feedback)) {
        finish();
        return nullptr;
    }

    std::int64_t resulting = -1;
    int changeMode = 0;
    bool moved = false;
    bool renamed = false;
    std::unique_ptr<tagPTITEM> before;
    if (index < 0) {
        // An item that the store would merge into a point becomes a replacement of that point.
        int identical = 0;
        // Turning the merge into a replacement gives it the former state, the polyline update and
        // the record that a replacement gets. An identical point is left to the insertion below.
        // Without recording the store does the merging itself.
        const std::int64_t merge = recording ? store->GetMergePoint(item.get(), &identical) : -1;
        if (merge >= 0 && !identical) index = merge;
    }
    if (index < 0) {
        kxw::Trace(QStringLiteral("CoorBase.ReplacePoint: 1-NewPos=%Id NewPoint->Valid=%d"),
                   insertAt < 0 ? store->GetCount() : insertAt, item->validity);
        // Sets changeMode to 1 when a point was really added and to 0 when the store merged the
        // item into an existing one.
        resulting = InsertPointItem(item, insertAt, recording, mode, &changeMode);
        if (resulting < 0) {
            finish();
            return nullptr;
        }
    } else {
        // The former state is read before the store changes; it feeds the selection count, the
        // move and rename tests, the record and the return value.
        before = std::make_unique<tagPTITEM>();
        if (!store->GetPoint(index, before.get())) {
            finish();
            return nullptr;
        }
        // The selection count is kept by taking off the old mark and adding the new one: selected
        // to selected gives -1 + 1 = 0, selected to deleted gives -1. User slot 1 is the selection
        // mark.
        m_state.selPoints -= before->userSlots[1] ? 1 : 0;
        if (item) {
            // Only a shift in east and north counts as a move, and only when both states have a
            // position; a shift of exactly 0.0001 m or a new height does not.
            if (PointEditHasPosition(before->validity) && PointEditHasPosition(item->validity))
                moved = std::hypot(item->x - before->x, item->y - before->y) > kPointEditMoveLimit;
            m_state.selPoints += item->userSlots[1] ? 1 : 0;
            // Compared up to the terminator and including the padding, so both names have to be in
            // the stored alignment.
            renamed = std::u16string_view(item->name) != std::u16string_view(before->name);
            resulting = store->Replace(index, item.get(), nullptr);
            changeMode = 0;
        } else {
            // The observations of the point have to go while the index still denotes it. Once the
            // store has deleted it, the same index belongs to the next point.
            if (KxGeo* geo = m_parts.subModels.GetGeo(0)) geo->DeletePoints({index}, recording);
            store->DeletePoint(index);
            changeMode = -1;
        }
    }
    // The index the followers are told: the new point's for an insertion, the given one for a
    // replacement or deletion, the surviving point's when an insertion was merged.
    const std::int64_t changed = changeMode == 1 ? resulting : (index >= 0 ? index : resulting);
    PointChangedInLines(changed, changeMode, moved, feedback);
    PointChangedInGeo(changed, changeMode, renamed, feedback);
    // A merged insertion is left out here (index negative, changeMode 0), because InsertPointItem
    // has already recorded it.
    if (recording && (index >= 0 || changeMode == 1)) {
        // The record's two indices tell the kind of edit: inserting at 7 saves -1 and 7, replacing
        // 4 saves 4 and 4, deleting 3 saves 3 and -1.
        const std::int64_t after = index < 0 ? resulting : (item ? index : -1);
        // A second copy is needed because the record takes over its pointer through release while
        // the original goes back to the caller.
        std::unique_ptr<tagPTITEM> kept = before ? std::make_unique<tagPTITEM>(*before) : nullptr;
        memory->SaveRecord(static_cast<std::uint64_t>(index >= 0 ? index : resulting), index, after, kept.release(),
                           kCoorUndoPoint);
    }
    if (result) *result = resulting;
    finish();
    // A point change outranks any change noted before.
    if (m_state.watch) m_state.watched = KxCoorSelection::kWatchPoints;
    return before;
}

// Settles what happens when another point already has the item's name. False lets the caller go on
// with its edit, perhaps with a changed item; true means the caller must not touch the store any
// more.
bool KxCoorPointEdits::DecideEqualName(std::int64_t index, std::unique_ptr<tagPTITEM>& item, int* mode,
                                       char16_t* newName, std::int64_t* result, NameClashes clashes,
                                       KxFeedback& feedback)
{
    if (clashes == NameClashes::kUnderUniqueNames && m_reads.app->GetSetting(KxCoreServices::kUnique) != 1)
        return false;
    // A point that finds only itself under the name is no clash, which lets an edit with an
    // unchanged name through.
    const std::int64_t clash = m_calls.pointIndexOfName(item->name, nullptr);
    if (clash < 0 || clash == index) return false;
    // Stands in when the caller passed no mode, so the decision has a place to write to.
    int localMode = 10;
    // The clash decision goes to the feedback of this edit, not to the store's own.
    m_reads.points->SetFeedback(&feedback);
    const int decision = m_reads.points->DecideOldNew(item->name, &item->x, &item->y, &item->z, &item->validity,
                                                      &item->info, mode ? mode : &localMode);
    // Taken away at once, because the feedback belongs to this call and the store lives longer.
    m_reads.points->SetFeedback(nullptr);
    // A negative decision ends the edit with nothing changed; result keeps the -1 set by the
    // caller.
    if (decision < 0) return true;
    if (decision == 1 && index >= 0) {
        // The decision asks nobody about a point equal to the one of its name as far as both are known, and keeps
        // both: a point renamed onto such a point merges into it as the store merges an added one, completed from
        // it, so that a rename under the decision never ends with two points of one name.
        const std::int64_t merge = m_reads.points->GetMergePoint(item.get(), nullptr);
        if (merge >= 0 && merge != index)
            return GiveWayToNamesake(index, merge, 2, item, mode, newName, result, feedback);
    }
    // Both points are kept. The name may have been changed in the decision, so it is handed back
    // for the caller to find the point by; newName needs room for 17 characters.
    if (decision == 1) {
        if (newName) {
            std::copy(item->name, item->name + KxPointArray::kNameLength, newName);
            newName[KxPointArray::kNameLength] = 0;
        }
        return false;
    }
    // Only 0 (the existing point stays) and 2 (the item takes its place) need the existing point;
    // for another value the edit goes on as it was.
    if (decision != 0 && decision != 2) return false;
    // The decision is about the point that holds the name now in the item: renaming in the decision may have
    // led to another point than the first clash, or back to the point being replaced, which then simply stays.
    const std::int64_t existing = m_calls.pointIndexOfName(item->name, nullptr);
    // Decision 0 about the point itself is finished, with its own index as the result. Decision 2
    // returns false, so the caller carries out the replacement as usual.
    if (existing == index) {
        if (decision == 0 && result) *result = index;
        return decision == 0;
    }
    return GiveWayToNamesake(index, existing, decision, item, mode, newName, result, feedback);
}

// Ends a clash in favour of the namesake's index. Always returns true, as even a refused deletion
// settles the edit; result then stays at -1.
bool KxCoorPointEdits::GiveWayToNamesake(std::int64_t index, std::int64_t existing, int decision,
                                         std::unique_ptr<tagPTITEM>& item, int* mode, char16_t* newName,
                                         std::int64_t* result, KxFeedback& feedback)
{
    // The point being replaced gives way to the existing one; deleting it moves the later indices down. When the
    // user refuses the deletion nothing changes.
    if (index >= 0) {
        // DeletePoint also asks about the polylines and cleans them. A new item (negative index)
        // has nothing to delete.
        if (!DeletePoint(index, 0, feedback)) return true;
        // With index 3 and the namesake at 8, the namesake stands at 7 after the deletion; a
        // namesake at 2 stays at 2.
        if (index < existing) --existing;
    }
    // The existing point stays as it is; the item is not stored.
    if (decision == 0) {
        if (result) *result = existing;
        return true;
    }
    // The edit starts over on the namesake's index. Its clash check then finds the point itself
    // under the name, unless further points carry it, and goes straight on to the replacement.
    ReplacePoint(existing, std::move(item), 0, 1, mode, newName, result, feedback);
    return true;
}

// Adds the item through the store and finds out afterwards whether it became a point of its own or
// was merged. Returns the index of the point that holds it, or -1 when the store took nothing.
std::int64_t KxCoorPointEdits::InsertPointItem(std::unique_ptr<tagPTITEM>& item, std::int64_t insertAt, int undo,
                                               int* mode, int* changeMode)
{
    KxPointArray* store = m_reads.points.get();
    const std::int64_t count = store->GetCount();
    // With 10 points, an insertAt of -1 or 12 becomes 10, which appends; 10 itself is already the
    // end.
    const std::int64_t position = insertAt < 0 || insertAt > count ? count : insertAt;
    // The points of the item's name as they are now: the store may merge the item into one of them.
    std::vector<tagPTITEM> namesakes;
    std::vector<std::int64_t> namesakeIndices;
    // Starts as an empty range (0 to -1), so the loop would not run if the look-up left it alone.
    std::int64_t range[2] = {0, -1};
    if (undo && m_calls.pointIndexOfName(item->name, range) >= 0) {
        for (std::int64_t k = range[0]; k <= range[1]; ++k) {
            // The range counts positions in name order; the store has to translate each into the
            // real index under which the point is read and later recognised.
            namesakeIndices.push_back(store->GetRealIndex(static_cast<std::uint64_t>(k), 0));
            namesakes.emplace_back();
            store->GetPoint(namesakeIndices.back(), &namesakes.back());
        }
    }

    // The last argument is 1 only without undo, the counterpart of the merge look-up that
    // ReplacePointDeciding makes only with undo.
    const std::int64_t resulting = store->AddPoint(item.get(), position, mode, undo ? 0 : 1);
    if (resulting < 0) return -1;
    // Both tests are needed: an item to be inserted at 4 may be merged into point 4, which returns
    // the expected index without the count having grown.
    if (resulting == position && store->GetCount() == count + 1) {
        m_state.selPoints += item->userSlots[1] ? 1 : 0;
        *changeMode = 1;
        return resulting;
    }
    // Merged into (or kept as) an existing point: its former state is recorded, so that undo restores it.
    *changeMode = 0;
    const auto found = std::find(namesakeIndices.begin(), namesakeIndices.end(), resulting);
    // Nothing was saved when undo is off or when the point met had another name; there is then no
    // former state to compare or record.
    if (found == namesakeIndices.end()) return resulting;
    const tagPTITEM& former = namesakes[static_cast<std::size_t>(found - namesakeIndices.begin())];
    tagPTITEM now;
    store->GetPoint(resulting, &now);
    // The merge may have changed the selection mark, so the count gets the difference: +1, 0 or
    // -1.
    m_state.selPoints += (now.userSlots[1] ? 1 : 0) - (former.userSlots[1] ? 1 : 0);
    // A point kept without change gets no record. GetUndo needs no null test here, since the
    // former states are collected only when undo is on, and that requires a memory.
    if (!KxPointArray::IsEqual(&former, &now, 1, 0))
        m_parts.undo.GetUndo()->SaveRecord(static_cast<std::uint64_t>(resulting), resulting, resulting,
                                           new tagPTITEM(former), kCoorUndoPoint);
    return resulting;
}

void KxCoorPointEdits::PointChangedInGeo(std::int64_t index, int changeMode, bool renamed, KxFeedback& feedback)
{
    KxGeo* geo = m_parts.subModels.GetGeo(0);
    if (!geo) return;
    // The observations refer to points by index: insertions and deletions move the indices behind them, and a
    // renamed point gives its observations the new name (only then: the walk covers every observation). The
    // stations' positions came from the points as they were.
    geo->InvalidatePos();
    // A replacement leaves all indices as they are; only 1 (inserted) and -1 (deleted) shift those
    // behind the point.
    if (changeMode != 0) geo->UpdatePoints(index, changeMode);
    if (renamed) geo->UpdateNames(0, feedback);
}

// Brings the polylines into step with a change already made in the store. For an insertion or
// deletion every line is told, because indices behind the point shift even in lines that do not
// use it; for a replacement only the lines with that vertex.
void KxCoorPointEdits::PointChangedInLines(std::int64_t index, int changeMode, bool moved, KxFeedback& feedback)
{
    std::int64_t hidden = 0;
    for (std::int64_t i = 0; i < m_calls.lineCount(); ++i) {
        KxCoorLine* line = m_parts.access.GetLine(i);
        if (changeMode == 0 && !line->HasVertex(index)) continue;
        line->UpdatePoints(index, changeMode);
        // Counts lines that change shape without the user seeing it. The message comes once after
        // the loop with the total, and its answer is not used.
        if (changeMode == 0 && moved && !m_parts.access.IsVisibleLine(i)) ++hidden;
    }
    if (hidden > 0)
        feedback.Ask(kxcooredit::kModule, 0, kxcooredit::kLinesPicture, 0,
                     kxcooredit::Text(kxcooredit::kHiddenLinesMoved), hidden);
}

// ---- Adding a point ----------------------------------------------------------------------------------------

std::int64_t KxCoorPointEdits::AddNewPoint(char16_t* name, double x, double y, double z, std::uint32_t validity,
                                           const tag_OBJINFO& info, int undo, int* mode, int /*keepLocalLinks*/,
                                           KxFeedback& feedback)
{
    KxPointArray* store = m_calls.pointArray();
    if (!store) return -1;
    // The name is aligned left for the check and right for the store, which keeps names
    // right-aligned. The caller's buffer is changed and must hold 17 characters.
    PointEditAlignName(name, false);
    // May fill an empty name with an automatic one, so the name is aligned again only afterwards.
    if (!m_parts.access.CheckPoint(name, &x, &y, &z, validity, 1, feedback)) return -1;
    PointEditAlignName(name, true);
    tag_OBJINFO newInfo = info;
    // A point added with the default object type takes over what a point of the same name and
    // place already knows, so adding it again does not replace a real type by the default.
    if (info.pObjType && info.pObjType->IsDefault()) {
        const std::int64_t existing = m_calls.pointIndexAt(name, x, y, z, validity);
        if (existing >= 0) {
            tag_OBJINFO existingInfo;
            m_parts.access.GetPointInfo(existing, &existingInfo);
            KxObjectTypes::CompleteInfo(&newInfo, existingInfo);
        }
    }
    std::unique_ptr<tagPTITEM> item = NewPointItem(name, x, y, z, validity, newInfo);
    char16_t renamed[KxPointArray::kNameLength + 1];
    std::fill(renamed, renamed + KxPointArray::kNameLength, u' ');
    renamed[KxPointArray::kNameLength] = 0;
    // No result index is asked for, since a clash may have merged, renamed or dropped the item;
    // the point is looked up below instead. The renamed buffer stays blank unless the decision
    // keeps both points.
    ReplacePoint(-1, std::move(item), -1, undo, mode, renamed, nullptr, feedback);

    // Only the last digit of the mode counts: 4 and 14 both end here with -1.
    if (mode && *mode % 10 == 4) return -1;
    // From the strictest look-up to the loosest: the name at the given place, then the name chosen
    // in the decision, then the name alone, as a merged point may lie at other coordinates.
    std::int64_t found = m_calls.pointIndexAt(name, x, y, z, validity);
    if (found < 0) found = m_calls.pointIndexAt(renamed, x, y, z, validity);
    if (found < 0) found = m_calls.pointIndexOfName(name, nullptr);
    if (found < 0) return -1;
    return m_parts.selection.ActivatePoint(found);
}

// The shorter way for a name the caller knows to be free: no clash decision, no merge look-up and
// no search afterwards, because the store returns the index itself. With a name already in use the
// equal-name rules would be passed by.
std::int64_t KxCoorPointEdits::AddFreshPoint(char16_t* name, double x, double y, double z, std::uint32_t validity,
                                             const tag_OBJINFO& info, int* mode, KxFeedback& feedback)
{
    KxPointArray* store = m_calls.pointArray();
    if (!store) return -1;
    // Checked left-aligned and stored right-aligned, as in AddNewPoint.
    PointEditAlignName(name, false);
    if (!m_parts.access.CheckPoint(name, &x, &y, &z, validity, 1, feedback)) return -1;
    PointEditAlignName(name, true);
    const std::unique_ptr<tagPTITEM> item = NewPointItem(name, x, y, z, validity, info);
    // ReplacePoint's insertion for a name nobody holds: the record goes in a group of its own.
    m_calls.lockView(1);
    KxCoorUndo* memory = m_parts.undo.GetUndo();
    if (memory) memory->StartGroup(0, 0);
    const std::int64_t position = store->GetCount();
    kxw::Trace(QStringLiteral("CoorBase.ReplacePoint: 1-NewPos=%Id NewPoint->Valid=%d"), position, item->validity);
    // As in InsertPointItem, the last argument is 1 only when nothing is recorded.
    const std::int64_t added = store->AddPoint(item.get(), position, mode, memory ? 0 : 1);
    if (added >= 0) {
        m_state.selPoints += item->userSlots[1] ? 1 : 0;
        PointChangedInLines(added, 1, false, feedback);
        PointChangedInGeo(added, 1, false, feedback);
        // The same record as for an insertion in ReplacePointDeciding: no former index, no former
        // state.
        if (memory) memory->SaveRecord(static_cast<std::uint64_t>(added), -1, added, nullptr, kCoorUndoPoint);
    }
    // Group and view lock are released before the failure is looked at, so a refused point leaves
    // neither open.
    if (memory) memory->CloseGroup();
    m_calls.lockView(0);
    if (added < 0) return -1;
    if (m_state.watch) m_state.watched = KxCoorSelection::kWatchPoints;
    if (mode && *mode % 10 == 4) return -1;
    return m_parts.selection.ActivatePoint(added);
}

std::unique_ptr<tagPTITEM> KxCoorPointEdits::NewPointItem(const char16_t* name, double x, double y, double z,
                                                          std::uint32_t validity, const tag_OBJINFO& info)
{
    tag_OBJINFO itemInfo = info;
    // Works on a copy of the information, handed in by pointer, and that copy goes into the item,
    // so anything the look-up changes in it is kept.
    const int entry = m_parts.objTypes.GetObjTypeIndex(&itemInfo);
    // A point just added should be seen, so its presentation entry is switched on; this also shows
    // the older points of that entry.
    if (entry >= 0) m_parts.objTypes.SetObjTypeVisibility(entry, 1);
    auto item = std::make_unique<tagPTITEM>();
    // Copies a fixed 16 characters, so the name has to be padded beforehand; both callers align it
    // first.
    std::copy(name, name + KxPointArray::kNameLength, item->name);
    item->info = itemInfo;
    // The entry goes through the signed 64-bit type, so -1 for "none" is stored with all bits set
    // and reads back as -1 in HasInvisiblePoints.
    item->userSlots[0] = static_cast<std::uint64_t>(static_cast<std::int64_t>(entry));
    item->x = x;
    item->y = y;
    item->z = z;
    item->validity = validity;
    return item;
}

// ---- Deleting points ---------------------------------------------------------------------------------------

std::int64_t KxCoorPointEdits::CountLinesOfPoint(const std::vector<std::int64_t>& sortedPoints, std::int64_t* hidden)
{
    std::int64_t lines = 0;
    *hidden = 0;
    for (std::int64_t i = 0; i < m_calls.lineCount(); ++i) {
        // A line counts once however many of the points it uses. The points must be in ascending
        // order.
        if (m_parts.access.GetLine(i)->CountVertices(sortedPoints) == 0) continue;
        ++lines;
        if (!m_parts.access.IsVisibleLine(i)) ++*hidden;
    }
    return lines;
}

bool KxCoorPointEdits::ConfirmLineChanges(std::int64_t lines, std::int64_t hidden, KxFeedback& feedback)
{
    // Without affected lines nobody is asked and the deletion goes on.
    if (lines <= 0) return true;
    const QString hiddenText =
        hidden > 0 ? kxw::Format(kxcooredit::Text(kxcooredit::kDeleteHiddenLines), hidden) : QString();
    // Only the answer 1 agrees; anything else stops the deletion before a change is made. Hidden
    // lines are named separately because the user cannot see them on the drawing.
    return feedback.Ask(kxcooredit::kModule, kxcooredit::kDeleteHelp, kxcooredit::kLinesPicture, 0,
                        kxcooredit::Text(kxcooredit::kDeleteLinesQuestion), lines, hiddenText) == 1;
}

void KxCoorPointEdits::CleanLinesOfHoles(int undo)
{
    // Runs backwards because a replacement may remove the line: those still to be visited keep
    // their indices.
    for (std::int64_t i = m_calls.lineCount() - 1; i >= 0; --i) {
        KxCoorLine* line = m_parts.access.GetLine(i);
        if (!line->HasVertex(KxCoorLine::kHole)) continue;
        // A copy without the hole; a polyline left with fewer than two distinct vertices is removed.
        KxCoorLine* copy = line->CopyLine(0, 0, 1);
        // ReplaceLine takes the copy and gives back the line it replaced, which is freed here.
        delete m_parts.lines.ReplaceLine(i, copy, 0, undo);
    }
}

bool KxCoorPointEdits::StartRemovedList()
{
    KxPersistence* persist = m_reads.app->ProgramServices().GetPersist();
    int on = 0;
    // Without a stored setting or without persistence the flag stays 0 and no list is made.
    if (persist) persist->LoadKey(1, QStringLiteral("EditPointDialog"), QStringLiteral("LIST"), &on);
    if (!on || !m_reads.reports || !m_reads.reports->LoadTemplate(QStringLiteral("CoorBase.ListRemovedPoints"), 1))
        return false;
    m_reads.reports->SetListValue(QStringLiteral("$BASE"), m_calls.name(0));
    return true;
}

void KxCoorPointEdits::AddRemovedToList(const tagPTITEM& point)
{
    // Needs a true result from StartRemovedList, since the reports are used without a further
    // test. A point without object type gets empty texts.
    const KxObjectType* type = point.info.pObjType;
    const QString code = type ? type->GetCode() : QString();
    m_reads.reports->SetListValue(QStringLiteral("$NAME"), PointEditShortName(point.name));
    m_reads.reports->SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(point.x, point.validity, 0, u'.', 0));
    m_reads.reports->SetListValue(QStringLiteral("NORTH"), KxPointArray::FormatY(point.y, point.validity, 0, u'.', 0));
    m_reads.reports->SetListValue(QStringLiteral("HEIGHT"), KxPointArray::FormatZ(point.z, point.validity, 0, u'.', 0));
    m_reads.reports->SetListValue(QStringLiteral("$INFO1"), code);
    // The code is given as a number as well: "0123" becomes 123, and a code that is no number
    // becomes 0.
    m_reads.reports->SetListValue(QStringLiteral("INFO1"), static_cast<std::int64_t>(code.toLongLong()));
    m_reads.reports->SetListValue(QStringLiteral("$TEXT"), type ? type->GetDescription() : QString());
    m_reads.reports->SetListValue(QStringLiteral("$LAYER"), type ? type->GetLayerName() : QString());
}

int KxCoorPointEdits::DeletePoint(std::int64_t index, int list, KxFeedback& feedback)
{
    KxCoorUndo* memory = m_parts.undo.GetUndo();
    KxPointArray* store = m_reads.points.get();
    tagPTITEM point;
    // Deleting a single point requires the undo memory; without it nothing happens and the result
    // is 0.
    if (!memory || !store || !store->GetPoint(index, &point)) return 0;
    std::int64_t hidden = 0;
    const std::int64_t lines = CountLinesOfPoint({index}, &hidden);
    // Asked before the group is opened, so a refusal leaves no trace in the undo memory.
    if (!ConfirmLineChanges(lines, hidden, feedback)) return 0;
    // One record for the point and one for each polyline that uses it: a point in three lines asks
    // for 4.
    if (!memory->StartGroup(lines + 1, 0)) return 0;
    if (list && StartRemovedList()) {
        AddRemovedToList(point);
        m_reads.reports->OutputList(1);
    }
    // The null item makes this a deletion. The former state comes back only on success and serves
    // as the sign of it.
    const std::unique_ptr<tagPTITEM> deleted = ReplacePoint(index, nullptr, 0, 1, nullptr, nullptr, nullptr, feedback);
    // The deletion leaves a hole in each polyline that used the point. Cleaning inside the same
    // group lets one undo bring back the point and its lines together.
    CleanLinesOfHoles(1);
    memory->CloseGroup();
    // The activated point is dropped, because the indices behind the deleted one have moved.
    m_calls.clearActivated();
    return deleted ? 1 : 0;
}

int KxCoorPointEdits::DeleteSelPoints(int list, KxFeedback& feedback)
{
    KxCoorUndo* memory = m_parts.undo.GetUndo();
    KxPointArray* store = m_reads.points.get();
    if (!memory || !store || m_state.selPoints <= 0) return 0;
    std::vector<std::int64_t> points;
    std::int64_t dtmPoints = 0;
    std::int64_t netPoints = 0;
    for (std::int64_t i = 0; i < store->GetCount(); ++i) {
        if (!store->GetUserData(i, 1)) continue;
        // Walking in index order leaves the list ascending, which the vertex counts and the
        // backward loops below rely on.
        points.push_back(i);
        const std::uint32_t validity = store->GetValidity(i);
        dtmPoints += (validity & KxPointArray::kDtmPoint) ? 1 : 0;
        netPoints += (validity & KxPointArray::kNetPoint) ? 1 : 0;
    }
    std::vector<std::int64_t> affected(static_cast<std::size_t>(m_calls.lineCount()));
    std::int64_t vertices = 0;
    for (std::int64_t i = 0; i < m_calls.lineCount(); ++i) {
        // Counted while all vertices still exist; the decision about each line below uses these
        // numbers.
        affected[static_cast<std::size_t>(i)] = m_parts.access.GetLine(i)->CountVertices(points);
        vertices += affected[static_cast<std::size_t>(i)];
    }
    std::int64_t hidden = 0;
    if (!ConfirmLineChanges(CountLinesOfPoint(points, &hidden), hidden, feedback)) return 0;
    const std::int64_t n = static_cast<std::int64_t>(points.size());
    // The size announced to the undo memory weighs terrain-model and network points more heavily:
    // 100 points, 2 of them terrain-model and 1 network, with 30 vertices give 100 + 100 + 20 + 30
    // = 250.
    if (!memory->StartGroup(n + 50 * dtmPoints + 20 * netPoints + vertices, 0)) return 0;
    // When the memory reports an exception, the deletion runs without records and takes the faster
    // way in one go.
    const int recording = memory->GetException() ? 0 : 1;
    m_calls.clearActivated();
    // The marks can go now, as the indices to delete are already in the list.
    m_parts.selection.ClearPointSel();
    feedback.Progress(kxw::Format(kxcooredit::Text(kxcooredit::kDeletingPoints), n));

    // Polylines left with at most one vertex go first. A polyline none of whose vertices is deleted stays,
    // whatever its vertex count (a direction line has one).
    const std::int64_t lineCount = m_calls.lineCount();
    // From the last line down, so that deleting line i leaves the lower indices, and with them the
    // entries of affected, valid.
    for (std::int64_t i = lineCount - 1; i >= 0; --i) {
        const std::int64_t hits = affected[static_cast<std::size_t>(i)];
        // Of 5 vertices with 4 deleted, one would remain (4 >= 4) and the line goes; with 3
        // deleted two remain and it stays for the cleaning. The test for hits > 0 protects
        // single-vertex lines, for which 0 >= 0 would hold.
        if (hits > 0 && hits >= m_parts.access.GetLine(i)->GetVertexCount() - 1) m_parts.lines.DeleteLine(i, recording);
        if (!feedback.Progress(10.0 * static_cast<double>(lineCount - i) / static_cast<double>(lineCount))) {
            memory->CloseGroup();
            return 0;
        }
    }
    // Written while the points are still in the store, because each is read again by its index.
    if (list && StartRemovedList()) {
        tagPTITEM point;
        for (const std::int64_t index : points) {
            store->GetPoint(index, &point);
            AddRemovedToList(point);
        }
        m_reads.reports->OutputList(1);
    }
    if (recording) {
        // The highest index goes first: with 2, 5 and 9 the order is 9, 5, 2, and no deletion
        // moves a point still to come. Going upwards, the old 5 would stand at 4 after the first
        // step.
        for (std::int64_t k = n - 1; k >= 0; --k) {
            if (!ReplacePoint(points[static_cast<std::size_t>(k)], nullptr, 0, 1, nullptr, nullptr, nullptr, feedback))
                break;
            // Done after each point, so the next deletion meets lines without holes.
            CleanLinesOfHoles(1);
            // The lines took the first 10 percent and the points share the other 90: after the
            // first of four points it shows 10 + 90 / 4 = 32.5. A cancel ends the loop, and the
            // group is still closed below.
            if (!feedback.Progress(10.0 + 90.0 * static_cast<double>(n - k) / static_cast<double>(n))) break;
        }
    } else {
        DeleteSelPointsWithoutUndo(points, feedback);
    }
    memory->CloseGroup();
    feedback.EndProgress();
    return 1;
}

// Deletes all points in one call to the store instead of one by one. The order matters: polylines
// and the points' observations are handled while the old indices still hold, then the store
// deletes, then the remaining observations are moved down.
void KxCoorPointEdits::DeleteSelPointsWithoutUndo(const std::vector<std::int64_t>& points, KxFeedback& feedback)
{
    m_calls.lockView(1);
    const std::int64_t lineCount = m_calls.lineCount();
    for (std::int64_t i = lineCount - 1; i >= 0; --i) {
        KxCoorLine* line = m_parts.access.GetLine(i);
        if (line->CountVertices(points) > 0) {
            // The line is replaced by one without the deleted vertices and the old one is freed.
            // Both undo arguments are 0, as nothing is recorded on this way.
            delete m_parts.lines.ReplaceLine(i, line->DeleteVertices(points), 0, 0);
        } else {
            // The polyline keeps its vertices, but their indices move down with the deleted points before them.
            for (auto k = points.rbegin(); k != points.rend(); ++k)
                line->UpdatePoints(*k, -1);
        }
        if (!feedback.Progress(10.0 + 80.0 * static_cast<double>(lineCount - i) / static_cast<double>(lineCount)))
            break;
    }
    KxGeo* geo = m_parts.subModels.GetGeo(0);
    // Removes what belongs to the deleted points, and must come before the store's deletion for
    // the indices to mean the same points.
    if (geo) geo->DeletePoints(QList<std::int64_t>(points.begin(), points.end()), 0);
    m_reads.points->DeletePoints(points.data(), static_cast<std::int64_t>(points.size()));
    if (geo) {
        // Highest index first, as for the lines. With 2 and 5 deleted, a reference to 6 goes to 5
        // and then to 4. In the other order it would go to 5 first and then be taken for the
        // deleted point 5.
        for (auto k = points.rbegin(); k != points.rend(); ++k)
            geo->UpdatePoints(*k, -1);
    }
    m_calls.lockView(0);
}

// ---- Merging points of equal names ---------------------------------------------------------------------------

int KxCoorPointEdits::MergePoints(double hzTolerance, double vtTolerance, int list, int positionsOnly,
                                  KxFeedback& feedback)
{
    KxPointArray* store = m_reads.points.get();
    if (!store) return 0;
    KxCoorUndo* memory = m_parts.undo.GetUndo();
    // Encloses the whole merge, including the groups that the single edits and the deletion open
    // themselves, so that it forms one undo step.
    memory->StartGroup(0, 0);
    // The selection marks serve as the list of points to delete further down. A selection left by
    // the user would be deleted along with them.
    m_parts.selection.ClearPointSel();
    const int listed =
        list && m_reads.reports && m_reads.reports->LoadTemplate(QStringLiteral("CoorBase.MergePoints1"), 1);
    if (listed) {
        m_reads.reports->SetListValue(QStringLiteral("TOLHZ"), hzTolerance);
        m_reads.reports->SetListValue(QStringLiteral("TOLVT"), vtTolerance);
    }
    // The runs of equal names are taken before anything changes: the edits keep the real indices.
    std::vector<std::vector<std::int64_t>> runs;
    const std::int64_t count = store->GetCount();
    tagPTITEM previous;
    tagPTITEM current;
    // In name order equal names stand next to each other, so comparing with the previous point is
    // enough. The runs hold real indices, not positions in the order.
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t index = store->GetRealIndex(static_cast<std::uint64_t>(k), 0);
        store->GetPoint(index, &current);
        if (k == 0 || KxPointArray::CompareName(previous.name, current.name, KxPointArray::kNameLength) != 0)
            runs.emplace_back();
        runs.back().push_back(index);
        // Makes the current point the previous one without copying it; the other record is
        // overwritten in the next round.
        std::swap(previous, current);
    }
    std::vector<std::vector<std::int64_t>> groups;
    bool changed = false;
    // MergeRun stands before the "or", since the other way round the first change would keep all
    // later runs from being merged.
    for (const std::vector<std::int64_t>& run : runs)
        if (run.size() >= 2)
            changed = MergeRun(run, hzTolerance, vtTolerance, listed, positionsOnly, groups, feedback) || changed;
    // Empty when only positions were adjusted, so no point is deleted in that case.
    if (!groups.empty()) {
        // The polylines are moved onto the kept point, the first of each group, before the others
        // are deleted. The other way round they would lose these vertices.
        m_parts.lines.UpdateLines(groups, nullptr, 0.0, 0.0);
        DeleteSelPoints(0, feedback);
    }
    memory->CloseGroup();
    if (listed) m_reads.reports->OutputList(changed ? 1 : 0);
    return changed ? 1 : 0;
}

bool KxCoorPointEdits::MergeRun(const std::vector<std::int64_t>& run, double hzTolerance, double vtTolerance,
                                int listed, int positionsOnly, std::vector<std::vector<std::int64_t>>& groups,
                                KxFeedback& feedback)
{
    KxPointArray* store = m_reads.points.get();
    std::vector<bool> grouped(run.size(), false);
    bool changed = false;
    // Each point not yet in a group starts one and gathers the later points that fit. In a run of
    // three where the first and third fit together, the second starts its own group next, so one
    // name can give several groups.
    for (std::size_t s = 0; s < run.size(); ++s) {
        if (grouped[s]) continue;
        grouped[s] = true;
        tagPTITEM merged;
        store->GetPoint(run[s], &merged);
        // The counts start at 1 for a part the first point has and at 0 for one it lacks;
        // MergePoint carries them on with each point added.
        double positions = PointEditHasPosition(merged.validity) ? 1.0 : 0.0;
        double heights = (merged.validity & KxPointArray::kHeight) ? 1.0 : 0.0;
        std::vector<std::int64_t> group{run[s]};
        for (std::size_t t = s + 1; t < run.size(); ++t) {
            // MergePoint changes the merged state as it accepts a point, so the next candidate is
            // compared with the result so far and not with the first point.
            if (grouped[t] ||
                !store->MergePoint(&merged, run[t], hzTolerance, vtTolerance, &positions, &heights, positionsOnly))
                continue;
            grouped[t] = true;
            group.push_back(run[t]);
        }
        if (group.size() < 2) continue;
        // Listed before any replacement, so that the list shows the points as they were and how
        // far each lies from the result.
        if (listed) ListMergeGroup(merged, group, positionsOnly);
        changed = true;
        // All points stay and each gets the common position. The item is read afresh from the
        // store, so its height, object type and other validity bits remain its own.
        if (positionsOnly) {
            for (const std::int64_t index : group) {
                auto item = std::make_unique<tagPTITEM>();
                store->GetPoint(index, item.get());
                item->x = merged.x;
                item->y = merged.y;
                item->validity |= merged.validity & KxPointArray::kPosition;
                ReplacePoint(index, std::move(item), 0, 1, nullptr, nullptr, nullptr, feedback);
            }
            // Leaves groups untouched, which tells MergePoints that there is nothing to delete.
            continue;
        }
        // The point kept: the last of the first point with a position, the first terrain-model point and the
        // first network point; the first point when none of them exists.
        std::size_t keptAt = 0;
        // Each kind of point gives the place of its first member and the largest place wins:
        // position at 0, terrain model at 2 and network at 1 keep place 2. A kind nobody has
        // changes nothing.
        for (const std::uint32_t bits : {KxPointArray::kPosition, KxPointArray::kDtmPoint, KxPointArray::kNetPoint}) {
            for (std::size_t g = 0; g < group.size(); ++g) {
                if ((store->GetValidity(group[g]) & bits) == bits) {
                    keptAt = std::max(keptAt, g);
                    break;
                }
            }
        }
        // Brings the kept point to the front and leaves the others in order: a, b, c, d with place
        // 2 becomes c, a, b, d. UpdateLines and the marking below rely on it being first.
        std::rotate(group.begin(), group.begin() + static_cast<std::ptrdiff_t>(keptAt),
                    group.begin() + static_cast<std::ptrdiff_t>(keptAt) + 1);
        auto item = std::make_unique<tagPTITEM>(merged);
        // The kept point must not carry a selection mark, or DeleteSelPoints would delete it with
        // the others.
        item->userSlots[1] = 0;
        // The kept point takes the merged values but stays at its index, so the indices in the
        // other groups remain valid.
        ReplacePoint(group[0], std::move(item), 0, 1, nullptr, nullptr, nullptr, feedback);
        for (std::size_t g = 1; g < group.size(); ++g)
            m_calls.setPointSel(group[g], 1);
        groups.push_back(std::move(group));
    }
    return changed;
}

void KxCoorPointEdits::ListMergeGroup(const tagPTITEM& merged, const std::vector<std::int64_t>& group,
                                      int positionsOnly)
{
    // The list part loaded before is put out first, then the template for this group replaces it.
    m_reads.reports->OutputList(positionsOnly ? 0 : 1);
    if (!m_reads.reports->LoadTemplate(QStringLiteral("CoorBase.MergePoints2"), 1)) return;
    const KxObjectType* type = merged.info.pObjType;
    m_reads.reports->SetListValue(QStringLiteral("$NAME"), PointEditShortName(merged.name));
    m_reads.reports->SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(merged.x, merged.validity, 0, u'.', 0));
    m_reads.reports->SetListValue(QStringLiteral("NORTH"),
                                  KxPointArray::FormatY(merged.y, merged.validity, 0, u'.', 0));
    // Height is blank when only positions are merged, as the heights are not changed then.
    m_reads.reports->SetListValue(QStringLiteral("HEIGHT"),
                                  positionsOnly ? QString()
                                                : KxPointArray::FormatZ(merged.z, merged.validity, 0, u'.', 0));
    const QString code = type ? type->GetCode() : QString();
    const QString text = type ? type->GetDescription() : QString();
    const QString layer = type ? type->GetLayerName() : QString();
    m_reads.reports->SetListValue(QStringLiteral("$INFO"), code);
    m_reads.reports->SetListValue(QStringLiteral("$TEXT"), text);
    m_reads.reports->SetListValue(QStringLiteral("$LAYER"), layer);
    double hzSum = 0.0;
    double vtSum = 0.0;
    int hzCount = 0;
    int vtCount = 0;
    tagPTITEM point;
    for (const std::int64_t index : group) {
        m_reads.points->GetPoint(index, &point);
        m_reads.reports->SetListValue(QStringLiteral("$NAMEI"), PointEditShortName(point.name));
        m_reads.reports->SetListValue(QStringLiteral("EASTI"),
                                      KxPointArray::FormatX(point.x, point.validity, 0, u'.', 0));
        m_reads.reports->SetListValue(QStringLiteral("NORTHI"),
                                      KxPointArray::FormatY(point.y, point.validity, 0, u'.', 0));
        m_reads.reports->SetListValue(QStringLiteral("HEIGHTI"),
                                      KxPointArray::FormatZ(point.z, point.validity, 0, u'.', 0));
        QString hzText;
        // A point without position gets an empty difference and is left out of the sum and the
        // count.
        if (PointEditHasPosition(point.validity)) {
            const double d = std::hypot(merged.x - point.x, merged.y - point.y);
            hzText = kxw::Format(QStringLiteral("%.8f"), d);
            hzSum += d * d;
            ++hzCount;
        }
        QString vtText;
        // The height difference keeps its sign, merged minus point; only the sum uses its square.
        if ((point.validity & KxPointArray::kHeight) && !positionsOnly) {
            const double d = merged.z - point.z;
            vtText = kxw::Format(QStringLiteral("%.8f"), d);
            vtSum += d * d;
            ++vtCount;
        }
        m_reads.reports->SetListValue(QStringLiteral("HZDIFFI"), hzText);
        m_reads.reports->SetListValue(QStringLiteral("VTDIFFI"), vtText);
        m_reads.reports->SetListValue(QStringLiteral("$INFOI"), code);
        m_reads.reports->SetListValue(QStringLiteral("$TEXTI"), text);
        m_reads.reports->SetListValue(QStringLiteral("$LAYERI"), layer);
    }
    // The standard deviation of the mean: the square root of sum / (n - 1) / n. Distances of 0.03
    // and 0.04 give a sum of 0.0025, and with n = 2 the result is 0.03535534. Below two values it
    // stays blank, which also avoids a division by zero.
    const auto sigma = [](double sum, int n) {
        return n >= 2 ? kxw::Format(QStringLiteral("%.8f"), std::sqrt(sum / (n - 1) / n)) : QString();
    };
    m_reads.reports->SetListValue(QStringLiteral("HZSIGMA"), sigma(hzSum, hzCount));
    m_reads.reports->SetListValue(QStringLiteral("VTSIGMA"), sigma(vtSum, vtCount));
}
