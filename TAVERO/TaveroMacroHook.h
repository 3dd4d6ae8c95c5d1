#pragma once
// TaveroMacroHook: the recorder's side of the views' record hook. While a view records, its editing steps (key
// events), tab positions and the engine's events go into the main frame's macro, undo and redo take recorded steps
// back and bring them back, and a view that goes away ends the recording that runs in it. The main frame installs
// one for all views.
//
// UI thread only.

#include "TaveroRecordHook.h"

namespace tavero
{
class TaveroMacroHook : public TaveroRecordHook
{
public:
    void RecordKey(TaveroView& view, int code, int parameter) override;
    void RecordTabStop(TaveroView& view, std::int64_t column, int flag) override;
    /// Takes the event over (the macro keeps it).
    void RecordEvent(TaveroView& view, KxRecordEvent* event, int flag) override;
    int RecordedCount() const override;
    int TakeBackStep(TaveroView& view, bool redo) override;
    void ReturnToStepState(TaveroView& view) override;
    void ViewClosing(TaveroView& view) override;
};
} // namespace tavero
