/*
 * Connects command numbers and recorded steps with the dialogs of the line tools. RunToolCommand
 * opens a dialog live on a view, after refusing an empty document and, for two of the tools, a
 * view without a column selection. EditToolStep opens a dialog on a recorded event with no view,
 * so that OK changes the step and not a text. IsToolCommandEnabled tests similar conditions
 * without opening anything. IsTool decides which commands belong here, and both command functions
 * rely on it.
 */
#include "TaveroToolCommands.h"

#include "KxBOverEvent.h"
#include "KxBlankOverDialog.h"
#include "KxCaseDialog.h"
#include "KxCaseEvent.h"
#include "KxColPackDialog.h"
#include "KxColPackEvent.h"
#include "KxConvertDialog.h"
#include "KxFreeFormatDialog.h"
#include "KxFreeFormatEvent.h"
#include "TaveroTruncateLinesDialog.h"
#include "KxLineExtDialog.h"
#include "TaveroSelectBlockDialog.h"
#include "KxSelectEvent.h"
#include "KxTaBlaEvent.h"
#include "KxTabToBlankDialog.h"
#include "KxUnixDialog.h"
#include "KxGotoDialog.h"
#include "KxGotoEvent.h"
#include "KxLiCutEvent.h"
#include "KxLiExtEvent.h"
#include "KxUnixEvent.h"
#include "KxZeroEvent.h"
#include "KxZeroRemoveDialog.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditView.h"
#include "platform/KxIds.h"
#include "utilities/KxFeedback.h"

namespace tavero
{
namespace
{
constexpr unsigned kLeadingZeros = 30097;
constexpr unsigned kTruncate = 30061;
constexpr unsigned kUnixFormat = 30099;
constexpr unsigned kExtend = 30062;
constexpr unsigned kTabToBlank = 30098;
// Unlike its neighbours this is no command number but an index for EditParam, from which the tab
// width is read.
constexpr unsigned kTabWidthParam = 9;
constexpr unsigned kSelect = 30042;
constexpr unsigned kConvert = 30079;
constexpr unsigned kPack = 30085;
constexpr unsigned kArrange = 30080;

// A new tool must be added here as well as in RunToolCommand, whose final branch takes every
// accepted number not handled earlier to be kUnixFormat.
bool IsTool(unsigned id)
{
    return id == kLeadingZeros || id == kTruncate || id == kUnixFormat || id == kExtend || id == kTabToBlank ||
           id == kSelect || id == kConvert || id == kPack || id == kArrange;
}

// The event is filled with the tab stops and tab width of the view before the dialog is built, so
// the dialog starts from the current settings of the view.
void RunTabToBlank(KxEditView& view, KxFeedback& feedback)
{
    KxTaBlaEvent event;
    for (std::int64_t i = 0; i < view.GetTabStopCount(); ++i)
        event.m_Positions.push_back(view.GetTabStop(i, 0));
    event.SetWidth(int(view.EditParam(kTabWidthParam)));
    KxTabToBlankDialog dialog(event, &view, true, nullptr, feedback);
    dialog.DoModal();
}

bool HasColumnSelection(KxEditView& view)
{
    // The low two bits hold the kind of selection, and further bits may be set beside them. Flags
    // of 18 (16 + 2) give 2 and pass; a block selection with 1 does not.
    return (view.GetSelFlags() & 3u) == 2u;
}

/// Whether the view has the column selection the column tools need; else the note how to make one.
bool ColumnSelected(KxEditView& view, KxFeedback& feedback)
{
    if (HasColumnSelection(view)) return true;
    // While a macro is replaying the note is left out, so that the replay is not interrupted; the
    // caller still gets false and stops.
    if (!view.m_bReplaying)
        feedback.Note(QStringLiteral("TavView"),
                      QStringLiteral("This task requires a selected column, which can be obtained by simultaneously "
                                     "holding the Alt key and left mouse button while dragging the mouse over a "
                                     "column."));
    return false;
}

void RunLeadingZeros(KxEditView& view, KxFeedback& feedback)
{
    view.ClearTask();
    if (!ColumnSelected(view, feedback)) return;
    KxZeroRemoveDialog dialog(nullptr, &view, nullptr);
    dialog.DoModal();
}

void RunConvert(KxEditView& view, KxFeedback& feedback)
{
    // The short circuit matters: if ClearTask reports failure, the selection is not tested and no
    // note about a missing column appears.
    if (!view.ClearTask() || !ColumnSelected(view, feedback)) return;
    KxConvertDialog dialog(&view, nullptr, nullptr);
    dialog.DoModal();
}
} // namespace

// True means the command belonged to this function, not that a tool did its work. The beep on an
// empty document, a missing column and a cancelled dialog all return true as well.
bool RunToolCommand(KxEditView& view, unsigned id, KxFeedback& feedback)
{
    if (!IsTool(id)) return false;
    if (!view.GetBase() || view.GetBase()->CharsInDoc() <= 0) {
        view.WarningBeep();
        return true;
    }
    // These four tools are handled ahead of the shared ClearTask below because each makes that
    // call itself, three of them depending on its result.
    if (id == kLeadingZeros) {
        RunLeadingZeros(view, feedback);
        return true;
    }
    if (id == kConvert) {
        RunConvert(view, feedback);
        return true;
    }
    if (id == kPack) {
        // The dialog is modeless and goes on after this function returns, so it is created with
        // new; a local object would be destroyed at once.
        if (view.ClearTask()) (new KxColPackDialog(nullptr, &view, feedback))->CreateModeless();
        return true;
    }
    if (id == kArrange) {
        if (view.ClearTask()) (new KxFreeFormatDialog(nullptr, &view, feedback))->CreateModeless();
        return true;
    }
    view.ClearTask();
    if (id == kTruncate) {
        TaveroTruncateLinesDialog dialog(nullptr, &view, nullptr, feedback);
        dialog.DoModal();
    } else if (id == kSelect) {
        // The selection is read after ClearTask and before the dialog exists, since the dialog
        // takes its starting values from this event in its constructor.
        KxSelectEvent event;
        TaveroSelectBlockDialog::FromSelection(view, event);
        TaveroSelectBlockDialog dialog(event, &view, true, nullptr, feedback);
        dialog.DoModal();
    } else if (id == kTabToBlank) {
        RunTabToBlank(view, feedback);
    } else if (id == kExtend) {
        KxLineExtDialog dialog(nullptr, &view, nullptr, feedback);
        dialog.DoModal();
    } else {
        KxUnixDialog dialog(nullptr, &view, nullptr, feedback);
        dialog.DoModal();
    }
    return true;
}

namespace
{
// For dialogs that take the event as a pointer. The null view together with a given event puts
// them in step mode. The cast is unchecked, so the caller must have matched m_Type to Event first.
template <typename Dialog, typename Event>
int EditStep(KxRecordEvent& step, kxw::Wnd* parent)
{
    Dialog dialog(static_cast<Event*>(&step), nullptr, parent, KxFeedback::Default());
    return dialog.DoModal() == IDOK ? 1 : 0;
}

// For dialogs that need an event in both modes and take it by reference; here the false argument,
// not a null pointer, selects step mode.
template <typename Dialog, typename Event>
int EditEventStep(KxRecordEvent& step, kxw::Wnd* parent)
{
    Dialog dialog(static_cast<Event&>(step), nullptr, false, parent, KxFeedback::Default());
    return dialog.DoModal() == IDOK ? 1 : 0;
}
} // namespace

int EditToolStep(KxRecordEvent& step, kxw::Wnd* parent)
{
    // The type code guards the casts: each case must name the event class that belongs to its
    // code. The dialogs constructed in place take other arguments than the two templates supply.
    switch (step.m_Type) {
    case KxCaseEvent::kType: {
        KxCaseDialog dialog(static_cast<KxCaseEvent*>(&step), nullptr, 0);
        return dialog.DoModal() == IDOK ? 1 : 0;
    }
    case KxBOverEvent::kType: {
        KxBlankOverDialog dialog(static_cast<KxBOverEvent*>(&step), nullptr, 0);
        return dialog.DoModal() == IDOK ? 1 : 0;
    }
    case KxZeroEvent::kType: {
        KxZeroRemoveDialog dialog(static_cast<KxZeroEvent*>(&step), nullptr, parent);
        return dialog.DoModal() == IDOK ? 1 : 0;
    }
    case KxGotoEvent::kType:
        return EditStep<KxGotoDialog, KxGotoEvent>(step, parent);
    case KxUnixEvent::kType:
        return EditStep<KxUnixDialog, KxUnixEvent>(step, parent);
    case KxLiCutEvent::kType:
        return EditStep<TaveroTruncateLinesDialog, KxLiCutEvent>(step, parent);
    case KxLiExtEvent::kType:
        return EditStep<KxLineExtDialog, KxLiExtEvent>(step, parent);
    case KxTaBlaEvent::kType:
        return EditEventStep<KxTabToBlankDialog, KxTaBlaEvent>(step, parent);
    case KxColPackEvent::kType: {
        // This dialog and the free format dialog run modally here, although they are modeless on a
        // view, because the result must be known before returning.
        KxColPackDialog dialog(static_cast<KxColPackEvent*>(&step), nullptr, KxFeedback::Default());
        return dialog.DoModal() == IDOK ? 1 : 0;
    }
    case KxFreeFormatEvent::kType: {
        KxFreeFormatDialog dialog(static_cast<KxFreeFormatEvent*>(&step), nullptr, KxFeedback::Default());
        return dialog.DoModal() == IDOK ? 1 : 0;
    }
    case KxSelectEvent::kType:
        return EditEventStep<TaveroSelectBlockDialog, KxSelectEvent>(step, parent);
    default:
        // -1 is kept apart from 0 so that the caller can tell a step of another kind from a
        // cancelled dialog.
        return -1;
    }
}

bool IsToolCommandEnabled(KxEditView& view, unsigned id)
{
    // These two tools depend on the column selection and not on the length of the text, matching
    // the check made when they run.
    if (id == kLeadingZeros || id == kConvert) return HasColumnSelection(view);
    return IsTool(id) && view.GetBase() && view.GetBase()->CharsInDoc() > 0;
}
} // namespace tavero
