#pragma once
// The execution of the program's own recordable line tools on a view: go to, select, truncate, extend, tab/blank
// replacement, line ends and leading zeros. The live dialogs call them with themselves as progress, the macro
// replay with none.
//
// UI thread only.

#include <cstdint>
#include <memory>

class QString;

class KxEditView;
class KxFeedback;
class KxGotoEvent;
class KxLiCutEvent;
class KxLiExtEvent;
class KxRecordEvent;
class KxSelectEvent;
class KxTaBlaEvent;
class KxUnixEvent;
class KxZeroEvent;

namespace tavero
{
/// An empty event of these tools with the type code; null for any other code.
std::unique_ptr<KxRecordEvent> AllocToolEvent(int code);
/// The tool event a macro line describes; null when none accepts it.
std::unique_ptr<KxRecordEvent> ParseToolEvent(const QString& line, const QString& mainFile);
/// Records a copy of the event of a live run while the view records a macro.
void RecordToolRun(KxEditView& view, const KxRecordEvent& event);
/// Replays a tool event with the step's success; -1 when the code is none of these tools.
int ReplayToolEvent(KxEditView& view, const KxRecordEvent& step);
/// The engine's selection flags of a tool's range (0 entire file, 1 selected area, 2 marked lines).
unsigned RangeFlags(int range);
/// 1 when the caret stands exactly at the asked place.
int ExecuteGotoEvent(KxEditView& view, const KxGotoEvent& event);
void ExecuteSelectEvent(KxEditView& view, const KxSelectEvent& event);
/// The number of lines changed.
std::int64_t ExecuteLiCutEvent(KxEditView& view, const KxLiCutEvent& event, KxFeedback* progress);
std::int64_t ExecuteLiExtEvent(KxEditView& view, const KxLiExtEvent& event, KxFeedback* progress);
int ExecuteTaBlaEvent(KxEditView& view, const KxTaBlaEvent& event, KxFeedback* progress);
int ExecuteUnixEvent(KxEditView& view, const KxUnixEvent& event, KxFeedback* progress);
int ExecuteZeroEvent(KxEditView& view, const KxZeroEvent& event, KxFeedback* progress);
} // namespace tavero
