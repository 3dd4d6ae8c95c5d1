#pragma once
// KxUndoMemory: the undo and redo store of the suite. A linear history of typed records; the records
// saved while a group is open form one step (they share one stamp), and Undo and Redo always move by
// whole steps: undo from the newest record of the step to the oldest, redo the other way.
//
// The memory does not know what a record means. A derived class applies a record to its data
// (UndoRecord, RedoRecord) and releases what the record holds (FreeRecord). Beside the history it
// counts the changes per record type, which gives the owners a "modified" state per kind of data
// that follows undo and redo (SetModified / GetModified).
//
// Long steps (at least the wait threshold of records) report their progress to the feedback that
// MakeStepFeedback makes (the list's memory shows a wait pane there); the user may stop there, and the
// step then stays partly undone (or redone). Questions and notices go to the memory's feedback
// (SetFeedback; KxFeedback::Silent() unless one is set). A group announced with more single
// steps than the group size asks first whether the operation shall be undoable; going on without
// undo keeps no records and drops the whole history when the outermost group closes, since the
// history before the operation no longer fits the data. A group opened inside another belongs to the
// enclosing operation: it keeps that operation's undo id unless it brings one of its own, asks no question once
// the operation was asked, and the operation runs without undo until its outermost group closes.
//
// Undo trace: TraceInit starts the file "Undo.REC" in the user folder (written in the system code
// page, Windows-1252, lines ended by CR LF); from then on every SaveRecord, StartGroup, CloseGroup, Undo
// and Redo appends a line to that file: the time since TraceInit ("HH:MM:SS" on kxw::Clock), two
// blanks and the text, indented by the nesting level of the groups. A line that cannot be written is
// dropped without a message.
//
// Data blocks: the memory owns the block given to SaveRecord. The base FreeRecord releases it with
// ::operator delete (blocks made with ::operator new); a derived class that stores other objects
// overrides FreeRecord and calls Free() in its own destructor, since a base destructor reaches only
// the base release.
//
// UI thread only. The trace switch is process-wide.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;

/// One record of the history (owned by the memory).
struct tagUNDORECORD
{
    std::uint64_t nPos = 0;     ///< where the change happened (an index, a text position; the derived class decides)
    std::int64_t nBefore = 0;   ///< first value of the change (by convention the state before)
    std::int64_t nAfter = 0;    ///< second value of the change (by convention the state after)
    void* pData = nullptr;      ///< data block owned by the memory, released through FreeRecord
    std::uint32_t nType = 0;    ///< record type; changes are counted per type
    std::int64_t iStamp = 0;    ///< step stamp: all records of one step carry the same stamp
    std::uint64_t nUndoID = 0;  ///< the undo id current when the record was saved
};

/// The change count of one record type.
struct tagTYPETRACK
{
    std::uint32_t nType = 0;
    std::int32_t nChanges = 0;  ///< +1 per saved or redone record, -1 per undone record
    std::int32_t nSaved = 0;    ///< nChanges when last marked not modified; -1 when marked modified
};

class KxUndoMemory
{
public:
    /// Undo and redo steps of at least waitThreshold records show a wait pane (0 or less: never).
    explicit KxUndoMemory(int waitThreshold);
    /// Releases what is left through the base FreeRecord (see the header comment).
    virtual ~KxUndoMemory();
    KxUndoMemory(const KxUndoMemory&) = delete;
    KxUndoMemory& operator=(const KxUndoMemory&) = delete;

    // ---- Overridables --------------------------------------------------------------------------

    /// Opens a group of about `size` single steps for the operation `undoID`. 1: go on (perhaps
    /// without undo, see GetException); 0: the user cancelled, the group is closed again.
    virtual int StartGroup(std::int64_t size, std::uint64_t undoID);
    /// Closes a group. 1 when an outermost group closed that saved at least one record; else 0.
    virtual int CloseGroup();
    /// Applies the undo of one record; progress is the feedback of a long step or null. A position hint
    /// for the owner (an index, a text position), or -1. Base: -1.
    virtual std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback* progress);
    /// Applies the redo of one record, as UndoRecord. Base: -1.
    virtual std::int64_t RedoRecord(tagUNDORECORD* record, KxFeedback* progress);
    /// Releases the record's data block and sets pData to null; nothing for a null record.
    virtual void FreeRecord(tagUNDORECORD* record);
    /// Asks whether a very large operation shall be undoable: 1 with undo, 2 without, 0 cancel.
    virtual int ConfirmStart();
    /// Tells the user that the running operations can no longer be undone (derived classes call it
    /// when their own limits are exceeded).
    virtual void NotifyOverflow();

    // ---- History -------------------------------------------------------------------------------

    /// Appends a record; the memory takes over `data` in every case (released at once while the
    /// operation runs without undo).
    void SaveRecord(std::uint64_t pos, std::int64_t before, std::int64_t after, void* data, unsigned type);
    int CanUndo() const;
    int CanRedo() const;
    /// Undoes one step: -1 when there is nothing to undo, else the last non-negative UndoRecord result
    /// of the step (or -1).
    std::int64_t Undo();
    /// Redoes one step, as Undo.
    std::int64_t Redo();
    /// Empties the history (the type counts stay); with notify (and NotifyUser on) tells the user
    /// that the running operation can no longer be undone.
    void Clear(int notify);
    void Free() { Clear(0); }

    void SetGroupSize(std::int64_t size) { m_nGroupSize = size; }
    void NotifyUser(int notify) { m_bNotifyUser = notify; }
    /// The feedback that asks the questions and shows the notices (not owned; null: KxFeedback::Silent()).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    /// 1 while the current operation runs without undo.
    int GetException() const { return m_bException; }

    std::int64_t GetCount() const { return static_cast<std::int64_t>(m_aRecords.size()); }
    /// The number of done records: records before it can be undone, from it on redone.
    std::int64_t GetPos() const { return m_nPos; }
    /// The record at index 0 .. GetCount() - 1; kx::InvalidArgument outside.
    tagUNDORECORD* GetRecord(std::int64_t index) const;

    int WasChanged() const { return m_bWasChanged; }
    void ResetChanged() { m_bWasChanged = 0; }
    /// Counts as changed since the last backup (content that came in from outside the memory, such as a
    /// recovered backup).
    void MarkChanged() { m_bWasChanged = 1; }

    // ---- Modified state per record type ----------------------------------------------------------

    /// 1 when a selected track (types[0..n-1]; all when types is null or n <= 0) differs from its
    /// last "not modified" mark.
    int GetModified(const int* types, int n) const;
    /// Marks the selected tracks as modified (1) or takes their counts as not modified (0). Marking
    /// as modified creates the track of types[0] (of type 0 without types) when none was selected.
    void SetModified(int modified, const int* types, int n);

    // ---- Undo ids ------------------------------------------------------------------------------

    /// Sets the undo id given to new records.
    void SetID(std::uint64_t id);
    /// The undo id of the record at index; a negative index: of the record at GetPos(). An index
    /// beyond the records raises kx::InvalidArgument.
    std::uint64_t GetID(std::int64_t index) const;
    /// How many steps must be undone (redone) before the step carrying id is the next one; -1 when
    /// there is none or id is 0.
    std::int64_t GetUndoPos(std::uint64_t id) const;
    std::int64_t GetRedoPos(std::uint64_t id) const;

    // ---- Undo trace ----------------------------------------------------------------------------

    /// Starts "Undo.REC" in the user folder anew and switches the undo trace on for the process;
    /// false (trace stays off) when the file cannot be created.
    static bool TraceInit();
    /// The undo trace file: the one TraceInit started, else "Undo.REC" in the user folder of the
    /// running application (empty without one).
    static QString TraceFileName();

protected:
    /// The progress of a long step (of at least the wait threshold of records), titled by string
    /// `titleId` (undo or redo); null shows none. Base: null.
    virtual std::unique_ptr<KxFeedback> MakeStepFeedback(unsigned titleId);
    /// Writes one line (time, two blanks, text) to "Undo.REC" while the undo trace is on.
    static void TraceMessage(const QString& text);

private:
    tagTYPETRACK* GetTrackOfType(unsigned type, int create);
    int Init();
    void SetException();
    void DropRedoPart();
    /// Undoes (redoes) the n records of the step before (at) the position, with the step feedback for
    /// long steps; stops early when the user stops it.
    std::int64_t RunStep(bool undo, std::int64_t n);
    /// The first index of the step that ends at index `last` (records sharing its stamp).
    std::int64_t StepStart(std::int64_t last) const;
    /// The index after the last record of the step that starts at index `first`.
    std::int64_t StepEnd(std::int64_t first) const;
    bool TrackSelected(const tagTYPETRACK& track, const int* types, int n) const;
    /// "0x<address> <level blanks> <name><10 - level blanks>": nested groups appear indented.
    QString TraceIndent(int level, const char* name) const;
    void TraceStep(const char* what, std::int64_t count) const;
    void TraceRecord(const char* what, std::int64_t index, unsigned type) const;
    KxFeedback& Feedback() const;

    int m_bNotifyUser = 1;
    int m_bWasChanged = 0;
    std::vector<tagTYPETRACK> m_aTypeTracks;
    std::uint64_t m_nUndoID = 0;
    std::vector<std::unique_ptr<tagUNDORECORD>> m_aRecords;
    int m_bInitialised = 0;
    std::int64_t m_nPos = 0;
    std::int64_t m_iStamp = 1;
    std::int32_t m_iStep = 1;
    std::int32_t m_nLevel = 0;
    std::int64_t m_nGroupSize = 2048;
    int m_bException = 0;
    /// The open operation was asked whether it shall be undoable: its inner groups do not ask again.
    int m_bAsked = 0;
    int m_nWaitThreshold = 0;
    KxFeedback* m_pFeedback = nullptr;
};
