#pragma once
// The view commands that open the program's own line tools live on a view.
//
// UI thread only.

class KxEditView;
class KxFeedback;

namespace tavero
{
/// Runs the tool of the command; false for a command that is none of these tools.
bool RunToolCommand(KxEditView& view, unsigned id, KxFeedback& feedback);
/// Whether the tool of the command can run on the view now.
bool IsToolCommandEnabled(KxEditView& view, unsigned id);
} // namespace tavero
