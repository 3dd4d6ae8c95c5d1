#pragma once
// TaveroCaseTools: the execution of the blank-overwrite and upper/lower case steps on an editor view, each as one
// undo step of the text buffer. A read-only text beeps; an empty range or (while replaying) a missing selection or
// missing marked lines change nothing. The view's caret and scroll position survive the run.
//
// UI thread only.

#include <cstdint>
#include <string>

class KxBOverEvent;
class KxCaseEvent;
class KxEditBase;
class KxEditView;
class KxFeedback;

class TaveroCaseTools
{
public:
    /// The engine's selection flags of a tool range: 0 entire file, 1 selected area (3), 2 marked lines (16).
    static unsigned ScopeOf(int range);
    /// The text of a line without its line end.
    static std::u16string LineText(KxEditBase& base, std::int64_t line);
    /// Whether a line of a range is worked on: every line, or with markedOnly the marked ones.
    static bool InScope(KxEditBase& base, std::int64_t line, bool markedOnly);
    /// 1 when the step ran (or had nothing to do), 0 when the text buffer failed.
    static int ExecuteBOverEvent(KxEditView& view, const KxBOverEvent& event, KxFeedback* progress);
    static int ExecuteCaseEvent(KxEditView& view, const KxCaseEvent& event, KxFeedback* progress);
    /// The view's case command: beeps on an empty text, else ends a running modeless tool and runs the dialog
    /// live; after OK a new event is recorded while the view records.
    static void RunCaseCommand(KxEditView& view);
    /// The view's blank-overwrite command, as the case command.
    static void RunBOverCommand(KxEditView& view);

private:
    /// The buffer's scope mode and bounds; false when the tool is not to run.
    struct Range
    {
        int mode = 0;
        std::int64_t line1 = 0, col1 = 0, line2 = 0, col2 = 0;
    };
    static bool StartTool(KxEditView& view, int range, Range& out);
    /// Whether a tool may open: a text with characters (else a beep) and no modeless tool left running.
    static bool MayOpen(KxEditView& view);
};
