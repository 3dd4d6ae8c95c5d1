#pragma once
// The view commands that open the program's own line tools live on a view.
//
// UI thread only.

class KxEditView;
class KxFeedback;
class KxRecordEvent;

namespace kxw
{
class Wnd;
}

namespace tavero
{
/// Runs the tool of the command; false for a command that is none of these tools.
bool RunToolCommand(KxEditView& view, unsigned id, KxFeedback& feedback);
/// Edits a recorded step of these tools in its dialog: 1 OK (the step holds the values), 0 cancelled, -1 when
/// the step is none of these tools.
int EditToolStep(KxRecordEvent& step, kxw::Wnd* parent);
/// Whether the tool of the command can run on the view now.
bool IsToolCommandEnabled(KxEditView& view, unsigned id);
} // namespace tavero
