#pragma once
// TaveroRecordHook: what an editor view hands to the macro recorder while it records. The recorder installs one hook
// for all views (TaveroView::SetRecordHook) and sets the engine's recording flag of the view it records in; the view
// calls the hook only while that flag is set.
//
// UI thread only.

#include <cstdint>

class KxRecordEvent;
class TaveroView;

class TaveroRecordHook
{
public:
    virtual ~TaveroRecordHook() = default;

    /// An editing step of the key table: its code (1 to 72) and 16-bit parameter, recorded as a key event.
    virtual void RecordKey(TaveroView& view, int code, int parameter) = 0;
    /// A tab position step: the caret column and the flag 0 (set), 1 (removed) or 2 (all removed).
    virtual void RecordTabStop(TaveroView& view, std::int64_t column, int flag) = 0;
    /// An event filled by the engine or a tool dialog; the hook takes it over (the view was handed it).
    virtual void RecordEvent(TaveroView& view, KxRecordEvent* event, int flag) = 0;
    /// The number of steps recorded so far.
    virtual int RecordedCount() const = 0;
    /// Undo (redo false) or redo (true) while recording: takes back the last step (or brings the last taken-back
    /// one back). -1 when there was none, 1 when that step changed the text, else 0.
    virtual int TakeBackStep(TaveroView& view, bool redo) = 0;
    /// After TakeBackStep: puts the view into the editor state recorded with the step, when one was recorded.
    virtual void ReturnToStepState(TaveroView& view) = 0;
    /// The view goes away: a recording that runs in it stops.
    virtual void ViewClosing(TaveroView& view) = 0;
};
