#include "TaveroMacroHook.h"

#include "KxRecordData.h"
#include "KxRecordKeyEvent.h"
#include "KxRecordTabStopEvent.h"
#include "TaveroMacroCommands.h"
#include "TaveroView.h"

namespace tavero
{
void TaveroMacroHook::RecordKey(TaveroView& view, int code, int parameter)
{
    TaveroMacroCommands::RecordEvent(
        view, new KxRecordKeyEvent(static_cast<std::uint8_t>(code), static_cast<std::uint16_t>(parameter)), 1);
}

void TaveroMacroHook::RecordTabStop(TaveroView& view, std::int64_t column, int flag)
{
    TaveroMacroCommands::RecordEvent(view, new KxRecordTabStopEvent(flag, column), 1);
}

void TaveroMacroHook::RecordEvent(TaveroView& view, KxRecordEvent* event, int flag)
{
    TaveroMacroCommands::RecordEvent(view, event, flag);
}

int TaveroMacroHook::RecordedCount() const
{
    const KxRecordData* macro = TaveroMacroCommands::Macro();
    return macro ? static_cast<int>(macro->GetCount()) : 0;
}

int TaveroMacroHook::TakeBackStep(TaveroView& view, bool redo)
{
    // The recorder takes the step back together with its change of the text and restores the editing state of
    // the step before, so nothing is left for the view to undo in the text.
    const bool taken = redo ? TaveroMacroCommands::RecorderRedo(view) : TaveroMacroCommands::RecorderUndo(view);
    return taken ? 0 : -1;
}

void TaveroMacroHook::ReturnToStepState(TaveroView&) {}

void TaveroMacroHook::ViewClosing(TaveroView& view)
{
    if (TaveroMacroCommands::Macro() && TaveroMacroCommands::Macro()->GetRecordingView() == &view)
        TaveroMacroCommands::Run(TaveroMacroCommands::kStop, view);
}
} // namespace tavero
