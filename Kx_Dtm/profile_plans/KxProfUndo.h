#pragma once
// KxProfUndo: the undo memory of one profile plan (KxDtmProfileSet). It records what an edit of the plan replaced
// and puts it back on request; the same record serves any number of undo and redo steps, since each step hands back
// what it displaced.
//
// Records (position, first value, second value, data, type):
// - type 1, profile: the list position concerned, the index given to the edit (-1 for an insertion), the index of the
//   profile after the edit (-1 after a removal); the data holds the profile that is outside the plan (null while
//   the plan holds it) with the band that its removal took out of the plan, so that an undone removal puts the band
//   back at its place.
// - type 2, layout file: position 0, 1 when the old layout file name was not empty (else 0), the new layout-file
//   flag; the data holds the old and the new file name.
//
// Every step of the plan's memory is one undo event of kind 2 on the plan's drawing sheet (the sheet of the last
// drawing), which puts the plan's steps into the sheet's order of undo: inside a group only the first record adds
// one. The drawing sheets live in the drawing library, so the sheet is reached through its profile face.
//
// UI thread only.

#include "framework/KxUndoMemory.h"

#include "api/KxProfBand.h"

#include <QString>

class KxDtmProfileSet;
class KxProfile;

class KxProfUndo : public KxUndoMemory
{
public:
    /// The record types.
    enum RecordType : unsigned
    {
        kProfileRecord = 1,
        kLayoutFileRecord = 2
    };
    /// The group size that the plan's memory asks about.
    static constexpr std::int64_t kGroupSize = 500;

    /// A band that a removal took out of the plan: its index (-1: none) and its contents.
    struct RemovedBand
    {
        int index = -1;
        tagPROFBAND band;
    };
    /// The data of a profile record.
    struct ProfileEntry
    {
        KxProfile* profile = nullptr;
        RemovedBand band;
    };
    /// The data of a layout-file record.
    struct LayoutFileEntry
    {
        QString oldName;
        QString newName;
    };

    explicit KxProfUndo(KxDtmProfileSet* plan);
    ~KxProfUndo() override;

    int StartGroup(std::int64_t size, std::uint64_t undoID) override;
    int CloseGroup() override;
    /// Type 1 gives the profile back to the plan and keeps what it displaced, type 2 sets the old layout file; the
    /// record's position (-1 for other types).
    std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback* progress) override;
    std::int64_t RedoRecord(tagUNDORECORD* record, KxFeedback* progress) override;
    void FreeRecord(tagUNDORECORD* record) override;

    /// Records a profile replacement (the profile and band belong to the record) with the sheet's undo event.
    void SaveProfileRecord(std::uint64_t position, std::int64_t index, std::int64_t insertAt, KxProfile* old,
                           const RemovedBand& band);
    /// Records a change of the layout file with the sheet's undo event.
    void SaveLayoutFileRecord(const QString& oldName, const QString& newName, int newFlag);

    KxDtmProfileSet* GetPlan() const { return m_plan; }

private:
    /// Undo (set) or redo of one record.
    std::int64_t ApplyRecord(tagUNDORECORD* record, bool undo);
    /// Swaps the profile of the record with the plan's: index is the slot the plan's profile leaves.
    std::int64_t SwapProfileRecord(tagUNDORECORD* record, std::int64_t index);
    /// The sheet's undo event of kind 2, one per outermost group.
    void AddSheetEvent();

    KxDtmProfileSet* m_plan = nullptr; ///< not owned
    int m_depth = 0;
    int m_groupEvent = 0;
};
