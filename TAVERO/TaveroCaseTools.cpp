/*
 * Runs a blank-overwrite or a case step on the file, the selection or the marked lines of an
 * editor view. Both steps go through StartTool, which refuses a read-only text and turns the
 * event's range into the bounds the text buffer takes; the buffer then makes the change between
 * RememberState and RestoreState. The two commands open a dialog on the view instead and hand an
 * event to the view's recorder. ScopeOf, LineText and InScope also serve the column packing.
 */
#include "TaveroCaseTools.h"

#include "KxBOverEvent.h"
#include "KxBlankOverDialog.h"
#include "KxCaseDialog.h"
#include "KxCaseEvent.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditView.h"
#include "platform/KxIds.h"

#include <memory>

unsigned TaveroCaseTools::ScopeOf(int range)
{
    switch (range) {
    case 1:
        return 3;
    case 2:
        return 16;
    default:
        return 0;
    }
}

std::u16string TaveroCaseTools::LineText(KxEditBase& base, std::int64_t line)
{
    std::u16string text(size_t(base.LineLength(line, 0)), u' ');
    base.GetText(base.LineStart(line), text.data(), std::int64_t(text.size()));
    return text;
}

bool TaveroCaseTools::InScope(KxEditBase& base, std::int64_t line, bool markedOnly)
{
    return !markedOnly || base.Marks().GetLineMark(line);
}

bool TaveroCaseTools::StartTool(KxEditView& view, int range, Range& out)
{
    KxEditBase* base = view.GetBase();
    if (!base) return false;
    if (base->GetReadOnly()) {
        view.WarningBeep();
        return false;
    }
    const unsigned scope = ScopeOf(range);
    std::int64_t first = 0, last = 0;
    // A count of zero or less or a refused selection ends the tool before anything changes; the
    // callers answer 1 for it, as for a finished step.
    if (view.GetExecuteCount(scope, &first, &last, 1) <= 0 || !view.CheckSelection(scope)) return false;
    out = Range{int(scope), first, 0, last, 0};
    // For the whole file (0) and the marked lines (16) the scope itself is the mode, with columns
    // 0; a selection needs its own mode and columns.
    if (scope != 3) return true;
    KxEditView::SelRecord record;
    const unsigned flags = view.GetSelFlags(&record);
    // The two lowest flag bits decide: exactly 1 gives mode 1, anything else mode 2.
    out = Range{(flags & 3) == 1 ? 1 : 2, record.line1, record.col1, record.line2, record.col2};
    return true;
}

int TaveroCaseTools::ExecuteBOverEvent(KxEditView& view, const KxBOverEvent& event, KxFeedback* progress)
{
    Range range;
    if (!StartTool(view, event.GetRange(), range)) return 1;
    // Mode 1 passes -1, which no character code equals, in place of the event's character.
    const int character = event.GetMode() == 1 ? -1 : int(event.GetChar());
    std::int64_t state[5];
    view.RememberState(state, 1);
    const int result =
        view.GetBase()->BlankOver(range.mode, range.line1, range.col1, range.line2, range.col2, character, 1, progress);
    view.RestoreState(state);
    return result;
}

int TaveroCaseTools::ExecuteCaseEvent(KxEditView& view, const KxCaseEvent& event, KxFeedback* progress)
{
    Range range;
    if (!StartTool(view, event.GetRange(), range)) return 1;
    std::int64_t state[5];
    view.RememberState(state, 1);
    const int result = view.GetBase()->LowerUpper(range.mode, range.line1, range.col1, range.line2, range.col2,
                                                  event.GetCase(), 1, progress);
    view.RestoreState(state);
    return result;
}

bool TaveroCaseTools::MayOpen(KxEditView& view)
{
    if (!view.GetBase() || view.GetBase()->CharsInDoc() <= 0) {
        view.WarningBeep();
        return false;
    }
    view.ClearTask();
    return true;
}

void TaveroCaseTools::RunCaseCommand(KxEditView& view)
{
    if (!MayOpen(view)) return;
    KxCaseDialog dialog(nullptr, &view, 1);
    if (dialog.DoModal() != IDOK || !view.IsRecording()) return;
    auto event = std::make_unique<KxCaseEvent>();
    dialog.FillEvent(*event);
    // release() gives the event away, so the view has to own it from here on.
    view.RecordEvent(event.release(), 1);
}

void TaveroCaseTools::RunBOverCommand(KxEditView& view)
{
    if (!MayOpen(view)) return;
    KxBlankOverDialog dialog(nullptr, &view, 1);
    if (dialog.DoModal() != IDOK || !view.IsRecording()) return;
    auto event = std::make_unique<KxBOverEvent>();
    dialog.FillEvent(*event);
    view.RecordEvent(event.release(), 1);
}
